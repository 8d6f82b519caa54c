// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/language.h"
#include "model/addcommand.h"
#include "model/captioncommand.h"
#include "model/commandtexts.h"
#include "model/deletecommand.h"
#include "model/editcommand.h"
#include "model/listhistory.h"
#include "model/movecommand.h"
#include "model/picturelist.h"
#include "model/replacelistcommand.h"

namespace {

// The settings an opened project changes, standing in for the program's.
Settings s_settings;

// What a person sees of the list: names in order with their edits and edited sizes, the
// selection, the minima, whether New would ask, and the sheet settings in force.
struct Snapshot
{
    // One line per entry: name and edited size, then any turns, mirroring, crop and caption.
    QStringList rows;
    // Empty when no row is selected; describe prints -1 for it.
    std::optional<int> selected;
    int minWidth = 0;
    int minHeight = 0;
    bool hasPictures = false;
    ProjectSheet sheet;
    // The defaulted comparison lets undo and redo be checked against a whole state at once.
    bool operator==(const Snapshot &) const = default;
};

// The sheet part comes from the shared settings, not from the list, so changes a command makes to
// those settings count as part of the state.
Snapshot snapshotOf(const PictureList &list)
{
    Snapshot s;
    for (const PictureEntry &e : list.entries()) {
        const imaging::PictureSize size = e.editedSize();
        s.rows << QStringLiteral("%1 %2x%3").arg(e.fileName).arg(size.width).arg(size.height);
        // Only edited entries get the extra text, so an untouched picture shows just its name and
        // size.
        if (!e.edits.isIdentity())
            s.rows.last() += QStringLiteral(" turned %1%2%3")
                                 .arg(e.edits.quarterTurns())
                                 .arg(e.edits.mirrored() ? " mirrored" : "")
                                 .arg(e.edits.crop() ? " cropped" : "");
        if (!e.caption.isEmpty())
            s.rows.last() += QStringLiteral(" “%1”").arg(e.caption);
    }
    s.selected = list.selected();
    s.minWidth = list.minWidth();
    s.minHeight = list.minHeight();
    s.hasPictures = list.hasPictures();
    s.sheet = sheetFromSettings(s_settings);
    return s;
}

// Builds the message QVERIFY2 prints when a snapshot does not match.
char *describe(const Snapshot &s)
{
    return QTest::toString(s.rows.join(QStringLiteral(", ")) +
                           QStringLiteral(" | selected %1 | min %2x%3 | has %4 | gap %5, "
                                          "frame %6, caption %7, font %8")
                               .arg(s.selected.value_or(-1))
                               .arg(s.minWidth)
                               .arg(s.minHeight)
                               .arg(s.hasPictures)
                               .arg(s.sheet.gap)
                               .arg(s.sheet.frame)
                               .arg(s.sheet.caption)
                               .arg(s.sheet.captionFont));
}

void addNamed(PictureList &list, const QString &name, int w, int h)
{
    list.addPicture(imaging::Bitmap(w, h), name, nullptr);
}

// Three pictures, the middle one selected.
void fillThree(PictureList &list)
{
    // a, b and c differ in width and height, so minima and edited sizes change visibly with the
    // edits.
    addNamed(list, QStringLiteral("a"), 40, 30);
    addNamed(list, QStringLiteral("b"), 50, 20);
    addNamed(list, QStringLiteral("c"), 20, 60);
    list.setSelected(1);
}

// Gives the command both ends of the edit: the entry's current edits and the result of applying
// kind to them against the source size.
std::unique_ptr<ListCommand> editOf(const PictureList &list, int index, EditKind kind)
{
    const PictureEntry &e = list.entry(index);
    return std::make_unique<EditCommand>(index, kind, e.edits,
                                         EditCommand::edited(e.edits, kind, e.sourceSize()));
}

// Does one change the way the main window does: through the history, or done by the list and
// then recorded.
void change(const QString &what, PictureList &list, ListHistory &history)
{
    // Open and Paste change the list first and then record; recording stores the step without
    // doing it again.
    if (what == u"add") {
        const int first = list.count();
        addNamed(list, QStringLiteral("d"), 10, 90);
        addNamed(list, QStringLiteral("e"), 90, 10);
        list.setSelected(first); // as Open leaves it
        history.record(std::make_unique<AddCommand>(first, 2, commandtexts::Open));
    } else if (what == u"paste") {
        addNamed(list, QStringLiteral("Clipboard 1"), 15, 15);
        // The pasted picture is the last entry, so its index is count - 1.
        history.record(std::make_unique<AddCommand>(list.count() - 1, 1, commandtexts::Paste));
    } else if (what.startsWith(u"delete ")) {
        // perform applies the command and stores it; the index follows the space in "delete N".
        history.perform(list, std::make_unique<DeleteCommand>(what.section(u' ', 1).toInt()));
    } else if (what == u"new") {
        history.perform(list, std::make_unique<ReplaceListCommand>(std::vector<PictureEntry>(),
                                                                   commandtexts::New));
    } else if (what == u"open project") {
        std::vector<PictureEntry> other(1);
        other[0].picture = imaging::Bitmap(7, 8);
        other[0].fileName = QStringLiteral("p");
        // Its sheet settings come with it and go with its undo.
        ProjectSheet sheet = sheetFromSettings(s_settings);
        sheet.gap = 9;
        sheet.frame = 3;
        sheet.caption = 2;
        sheet.captionFont = QStringLiteral("DejaVu Serif");
        history.perform(list, std::make_unique<ReplaceListCommand>(
                                  std::move(other), commandtexts::OpenProject, sheet, s_settings));
    } else if (what.startsWith(u"move ")) {
        // The from and to indices follow the first and second spaces, as in "move 1 0".
        history.perform(list, std::make_unique<MoveCommand>(what.section(u' ', 1, 1).toInt(),
                                                            what.section(u' ', 2, 2).toInt()));
    } else if (what == u"turn right") {
        // Each edit targets a fixed row, so these changes need the three pictures fillThree adds.
        history.perform(list, editOf(list, 0, EditKind::TurnRight));
    } else if (what == u"turn left") {
        history.perform(list, editOf(list, 2, EditKind::TurnLeft));
    } else if (what == u"mirror") {
        history.perform(list, editOf(list, 1, EditKind::MirrorTopBottom));
    } else if (what == u"crop") {
        imaging::PictureEdits cropped;
        // The crop is checked against c's source size; QVERIFY returns from change early if
        // setCrop refuses it.
        QVERIFY(cropped.setCrop({1, 1, 5, 4}, list.entry(2).sourceSize()));
        history.perform(
            list, std::make_unique<EditCommand>(2, EditKind::Crop, list.entry(2).edits, cropped));
    } else if (what == u"caption") {
        history.perform(list, std::make_unique<CaptionCommand>(1, list.entry(1).caption,
                                                               QStringLiteral("Пирс на закате")));
    } else if (what == u"clear caption") {
        history.perform(list,
                        std::make_unique<CaptionCommand>(1, list.entry(1).caption, QString()));
    } else if (what == u"reset") {
        history.perform(list, editOf(list, 0, EditKind::Reset));
    } else {
        // QFAIL stops the test for a change name this helper does not know.
        QFAIL("unknown change");
    }
}

} // namespace

class TestListHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRedo_data();
    void undoRedo();
    void editsChangeMinimaAndThumbnail();
    void newChangeForgetsRedo();
    void memoryLimitDropsOldest();
    void oversizedStepIsNotKept();
    void namesForTheMenu();
    void typedCaption_data();
    void typedCaption();
};

void TestListHistory::undoRedo_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("startEmpty");
    // The row the user selects before the change; undo selects the row the change touched.
    QTest::addColumn<int>("selected");

    QTest::newRow("add") << "add" << false << 2;
    // -1 leaves nothing selected; with startEmpty the list has no pictures before the change.
    QTest::newRow("add to an empty list") << "add" << true << -1;
    QTest::newRow("paste") << "paste" << false << 2;
    QTest::newRow("delete first") << "delete 0" << false << 0;
    QTest::newRow("delete last") << "delete 2" << false << 2;
    QTest::newRow("new") << "new" << false << 1;
    QTest::newRow("new with nothing selected") << "new" << false << -1;
    QTest::newRow("open project") << "open project" << false << 2;
    QTest::newRow("open project into an empty list") << "open project" << true << -1;
    QTest::newRow("move up") << "move 1 0" << false << 1;
    QTest::newRow("move down") << "move 1 2" << false << 1;
    QTest::newRow("move first to last") << "move 0 2" << false << 0;
    QTest::newRow("turn right") << "turn right" << false << 0;
    QTest::newRow("turn left") << "turn left" << false << 2;
    QTest::newRow("mirror") << "mirror" << false << 1;
    QTest::newRow("crop") << "crop" << false << 2;
    // Reset follows a turn, since resetting an unedited picture would change nothing and fail the
    // check that the state differs.
    QTest::newRow("reset") << "turn right, reset" << false << 0;
    QTest::newRow("caption") << "caption" << false << 1;
    // Clearing needs a caption set first, for the same reason.
    QTest::newRow("caption cleared") << "caption, clear caption" << false << 1;
    QTest::newRow("delete keeps the caption") << "caption, delete 1" << false << 1;
    QTest::newRow("move keeps the caption") << "caption, move 1 0" << false << 1;
}

void TestListHistory::undoRedo()
{
    QFETCH(QString, what);
    QFETCH(bool, startEmpty);
    QFETCH(int, selected);

    PictureList list;
    if (!startEmpty)
        fillThree(list);
    // The shared settings are reset for every row, with a gap of 4, so a sheet opened in an
    // earlier row cannot carry over and the project's gap of 9 is a visible change.
    s_settings = Settings();
    s_settings.gap = 4;
    ListHistory history;
    // "first, then": the first change is made before the one under test.
    if (what.contains(QStringLiteral(", "))) {
        change(what.section(QStringLiteral(", "), 0, 0), list, history);
        what = what.section(QStringLiteral(", "), 1);
    }
    // The selection is set after any first change, since that change may have moved it.
    list.setSelected(selected < 0 ? std::nullopt : std::optional<int>(selected));
    const Snapshot before = snapshotOf(list);
    change(what, list, history);
    const Snapshot after = snapshotOf(list);
    // The change must show in the snapshot, or the undo checks below would prove nothing.
    QVERIFY2(!(after == before), describe(after));
    QVERIFY(history.canUndo());
    QVERIFY(!history.canRedo());

    history.undo(list);
    QVERIFY2(snapshotOf(list) == before, describe(snapshotOf(list)));
    QVERIFY(history.canRedo());
    // Redo must rebuild exactly the after state, selection and sheet included, and a second undo
    // must return to before again.
    history.redo(list);
    QVERIFY2(snapshotOf(list) == after, describe(snapshotOf(list)));
    history.undo(list);
    QVERIFY2(snapshotOf(list) == before, describe(snapshotOf(list)));
    // Undone additions are kept for redo; an undone New put its pictures back.
    QCOMPARE(history.heldBytes() > 0,
             what == u"add" || what == u"paste" || what == u"open project");
}

void TestListHistory::editsChangeMinimaAndThumbnail()
{
    PictureList list;
    addNamed(list, QStringLiteral("wide"), 200, 100);
    addNamed(list, QStringLiteral("square"), 150, 150);
    // The minimum height is the smaller of 100 and 150.
    QCOMPARE(list.minHeight(), 100);
    ListHistory history;
    history.perform(list, editOf(list, 0, EditKind::TurnRight));
    // Turning the wide picture right makes it 100 x 200, so the minimum width drops to 100 and the
    // minimum height rises to 150.
    QCOMPARE(list.minWidth(), 100);
    QCOMPARE(list.minHeight(), 150);
    // The thumbnail shows the turned picture: taller than wide.
    QVERIFY(list.entry(0).thumbnail.height() > list.entry(0).thumbnail.width());
    history.undo(list);
    QVERIFY(list.entry(0).thumbnail.height() < list.entry(0).thumbnail.width());
    QCOMPARE(list.minHeight(), 100);
}

void TestListHistory::newChangeForgetsRedo()
{
    PictureList list;
    fillThree(list);
    ListHistory history;
    change(QStringLiteral("delete 0"), list, history);
    // After the undo, the deleted picture is back in the list and the delete waits as a redo step.
    history.undo(list);
    change(QStringLiteral("move 1 0"), list, history);
    // A new change after an undo drops the redo step and frees what it held, leaving only the move
    // to undo.
    QVERIFY(!history.canRedo());
    QCOMPARE(history.undoCount(), 1);
    QCOMPARE(history.heldBytes(), std::uint64_t(0));
}

void TestListHistory::memoryLimitDropsOldest()
{
    PictureList list;
    fillThree(list);
    const std::uint64_t oneOfEach =
        list.entry(0).pixelBytes() + list.entry(1).pixelBytes() + list.entry(2).pixelBytes();
    // Room for the two newest deletes (b then c, after a), not for all three.
    ListHistory history(oneOfEach - list.entry(0).pixelBytes());
    change(QStringLiteral("move 0 1"), list, history); // b a c
    change(QStringLiteral("delete 1"), list, history); // a gone
    change(QStringLiteral("delete 0"), list, history); // b gone
    QCOMPARE(history.undoCount(), 3);
    // Holding a, b and c together passes the limit, so the oldest steps are dropped: a's delete,
    // and the move before it even though the move holds no pixels.
    change(QStringLiteral("delete 0"), list, history); // c gone: the move and a's delete go
    QCOMPARE(history.undoCount(), 2);
    QCOMPARE(list.count(), 0);
    history.undo(list);
    history.undo(list);
    // Undoing c's delete and then b's puts both back in their order.
    QCOMPARE(snapshotOf(list).rows,
             QStringList({QStringLiteral("b 50x20"), QStringLiteral("c 20x60")}));
    QVERIFY(!history.canUndo());
}

void TestListHistory::oversizedStepIsNotKept()
{
    PictureList list;
    fillThree(list);
    // A limit of 100 bytes is less than the three pictures New would have to keep.
    ListHistory history(100);
    change(QStringLiteral("move 0 1"), list, history);
    change(QStringLiteral("new"), list, history);
    // The New step is not kept, and the move before it is gone as well, so nothing is left to
    // undo.
    QVERIFY(!history.canUndo());
    QCOMPARE(history.heldBytes(), std::uint64_t(0));
}

void TestListHistory::namesForTheMenu()
{
    PictureList list;
    fillThree(list);
    ListHistory history;
    // With nothing done there is no undo name.
    QVERIFY(!history.undoName());
    change(QStringLiteral("turn right"), list, history);
    change(QStringLiteral("delete 0"), list, history);
    // uiText's second argument picks the language: 0 gives the English text and 1 the Cyrillic one
    // in these checks.
    QCOMPARE(uiText(*history.undoName(), 0), QStringLiteral("Delete"));
    history.undo(list);
    // Undoing the delete makes the turn the next undo and the delete the next redo.
    QCOMPARE(uiText(*history.undoName(), 1), QStringLiteral("поворот вправо"));
    QCOMPARE(uiText(*history.redoName(), 0), QStringLiteral("Delete"));
    change(QStringLiteral("caption"), list, history);
    QCOMPARE(uiText(*history.undoName(), 0), QStringLiteral("Caption"));
    QCOMPARE(uiText(*history.undoName(), 1), QStringLiteral("изменение подписи"));
}

void TestListHistory::typedCaption_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // CaptionCommand::typed cleans what was typed, comparing it with the entry's file name.
    QTest::newRow("plain") << "Sunset"
                           << "Sunset";
    QTest::newRow("ends trimmed") << "  Sunset \t"
                                  << "Sunset";
    // CR and LF each become a space, so the pair gives two.
    QTest::newRow("line breaks become spaces") << "Sunset\r\nat the pier"
                                               << "Sunset  at the pier";
    QTest::newRow("blank keeps none") << "   "
                                      << "";
    // A caption equal to the file name, even with spaces around it, leaves no caption.
    QTest::newRow("the list name keeps none") << "b.png"
                                              << "";
    QTest::newRow("the list name with spaces keeps none") << " b.png "
                                                          << "";
    QTest::newRow("cyrillic") << "Пирс"
                              << "Пирс";
}

void TestListHistory::typedCaption()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(CaptionCommand::typed(typed, QStringLiteral("b.png")), kept);
}

QTEST_APPLESS_MAIN(TestListHistory)
#include "tst_listhistory.moc"

// SPDX-License-Identifier: MIT
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "core/progress.h"
#include "core/settings.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/colourtransform.h"
#include "model/picturelist.h"

namespace {

// Paths name their picture: "w x h" decodes to a bitmap of that size, "bad" fails, "0 x 5"
// gives an empty picture. Every opened path is recorded.
class FakeFiles
{
public:
    // Paths are parsed as follows. The last path segment has any "#tag" dropped and is split on
    // 'x'. For example, "/p/5x5#a" becomes "5x5", which gives a 5 by 5 bitmap; the tag only keeps
    // equal sizes apart as distinct paths. "bad" throws a DecodeError, and a zero size returns a
    // default Bitmap. Each call is recorded under the mutex because addFiles may decode several
    // paths at once.
    imaging::Bitmap decode(const QString &path)
    {
        {
            // The inner scope releases the lock before decoding, so parallel decodes only contend
            // on the insert.
            std::lock_guard lock(m_mutex);
            m_opened.insert(path);
        }
        const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('#'), 0, 0);
        if (name == u"bad")
            throw imaging::DecodeError("damaged data");
        const auto parts = name.split(QLatin1Char('x'));
        const int w = parts.value(0).trimmed().toInt();
        const int h = parts.value(1).trimmed().toInt();
        // toInt yields 0 for a missing or non-numeric part, so "0x5", "5x0" or a bare name all
        // give an empty bitmap.
        if (w == 0 || h == 0)
            return {};
        return imaging::Bitmap(w, h);
    }
    // The decoder captures this, so FakeFiles must outlive every addFiles call that uses it.
    PictureDecoder decoder()
    {
        return [this](const QString &p) { return decode(p); };
    }
    bool opened(const QString &path) const
    {
        std::lock_guard lock(m_mutex);
        return m_opened.count(path) != 0;
    }

private:
    // It is mutable so the const opened() can lock it.
    mutable std::mutex m_mutex;
    std::set<QString> m_opened;
};

// Records the order of the listener callbacks: each appended index, and each path reported as
// failed.
class Recorder : public PictureListListener
{
public:
    void entryAppended(int index) override { appended << index; }
    void loadFailed(const QString &path, const QString &) override { failures << path; }
    QList<int> appended;
    QStringList failures;
};

// Counts progress steps, which tests compare with the number of paths processed.
class CountingProgress : public ProgressReporter
{
public:
    void step() override { ++steps; }
    int steps = 0;
};

// Holds the list's visible state so a failed add can be shown to leave it exactly as before; the
// defaulted == compares every field.
struct Snapshot
{
    QStringList paths;
    std::optional<int> selected;
    int minWidth = 0;
    int minHeight = 0;
    bool hasPictures = false;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const PictureList &list)
{
    Snapshot s;
    for (const auto &e : list.entries())
        s.paths << e.filePath;
    s.selected = list.selected();
    s.minWidth = list.minWidth();
    s.minHeight = list.minHeight();
    s.hasPictures = list.hasPictures();
    return s;
}

} // namespace

class tst_PictureList : public QObject
{
    Q_OBJECT

private slots:
    void addKeepsOrderAndMinima_data();
    void addKeepsOrderAndMinima();
    void failureRestoresList_data();
    void failureRestoresList();
    void laterPathsNotOpened_data();
    void laterPathsNotOpened();
    void windowStaysLiveWhileDecoding();
    void deletesSelected();
    void moves_data();
    void moves();
    void predicates();
    void savedThenAdded();
    void pastedPictureAppended();
    void thumbnailsMadeWhenLoaded();
    void thumbnailsAtTheScreensRatio();
    void skippingFailuresKeepsTheRest_data();
    void skippingFailuresKeepsTheRest();
    void realFiles_data();
    void realFiles();
    void infoReadWithColourManagement_data();
    void infoReadWithColourManagement();
    void thumbnailsShownInSrgb();
};

// Minima are taken over all entries separately. For example, with 100x900, 700x50 and 300x300, the
// width 100 comes from the first entry and the height 50 from the second.
void tst_PictureList::addKeepsOrderAndMinima_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("parallel");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("minHeight");

    const QStringList two = {"/p/800x600", "/p/640x480"};
    QTest::newRow("800x600 and 640x480") << two << 2 << 640 << 480;
    QTest::newRow("one at a time") << two << 1 << 640 << 480;
    QTest::newRow("minima from different entries")
        << QStringList{"/p/100x900", "/p/700x50", "/p/300x300"} << 2 << 100 << 50;
    QStringList many;
    // For i = 0 the width is 50 + 0 and the height 60 + 0, the smallest either formula gives, so
    // both minima are 50 and 60. The "#i" suffix keeps all twelve paths distinct.
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("/p/%1x%2#%3").arg(50 + (i * 7) % 13).arg(60 + (i * 5) % 11).arg(i);
    QTest::newRow("twelve, four at a time") << many << 4 << 50 << 60;
    // A repeated path is added twice, not merged.
    QTest::newRow("same file twice") << QStringList{"/p/10x20", "/p/10x20"} << 2 << 10 << 20;
}

void tst_PictureList::addKeepsOrderAndMinima()
{
    QFETCH(QStringList, paths);
    QFETCH(int, parallel);
    QFETCH(int, minWidth);
    QFETCH(int, minHeight);

    FakeFiles files;
    PictureList list;
    Recorder rec;
    CountingProgress progress;
    // Parallel decoding must still append entries in path order, with one appended call and one
    // progress step per path.
    const auto result = list.addFiles(paths, &rec, progress, files.decoder(), parallel);

    QVERIFY(result.added);
    QCOMPARE(list.count(), paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        QCOMPARE(list.entry(i).filePath, paths[i]);
        QCOMPARE(list.entry(i).fileName, paths[i].section(QLatin1Char('/'), -1));
        QCOMPARE(rec.appended.value(i, -1), i);
    }
    QCOMPARE(progress.steps, paths.size());
    QCOMPARE(list.minWidth(), minWidth);
    QCOMPARE(list.minHeight(), minHeight);
    // Horizontal merging targets the smallest height and vertical merging the smallest width.
    QCOMPARE(list.targetSizeFor(MergeDirection::Horizontal), minHeight);
    QCOMPARE(list.targetSizeFor(MergeDirection::Vertical), minWidth);
    // After adding to an empty list, the first entry becomes selected.
    QCOMPARE(list.selected(), std::optional<int>(0));
    QVERIFY(list.hasPictures());
    QVERIFY(rec.failures.isEmpty());
}

// failedIndex is the first path that cannot be added. A zero-width or zero-height picture counts
// as a failure, just like a decode error.
void tst_PictureList::failureRestoresList_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<std::optional<int>>("selectBefore");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("failedIndex");

    QTest::newRow("empty list, second of three fails")
        << QStringList{} << std::optional<int>() << false
        << QStringList{"/p/800x600", "/p/bad", "/p/640x480"} << 1;
    QTest::newRow("earlier pictures survive")
        << QStringList{"/a/300x200", "/a/500x100", "/a/90x400"} << std::optional<int>(1) << false
        << QStringList{"/p/20x10", "/p/bad", "/p/640x480"} << 1;
    QTest::newRow("first path fails")
        << QStringList{"/a/300x200", "/a/500x100"} << std::optional<int>(0) << false
        << QStringList{"/p/bad", "/p/1x1"} << 0;
    QTest::newRow("last path fails, nothing selected")
        << QStringList{"/a/300x200", "/a/500x100"} << std::optional<int>() << false
        << QStringList{"/p/5x5", "/p/6x6", "/p/bad"} << 2;
    QTest::newRow("saved list stays saved")
        << QStringList{"/a/300x200", "/a/500x100"} << std::optional<int>(1) << true
        << QStringList{"/p/5x5", "/p/bad"} << 1;
    QTest::newRow("zero-width picture") << QStringList{"/a/300x200"} << std::optional<int>(0)
                                        << false << QStringList{"/p/0x5", "/p/5x5"} << 0;
    QTest::newRow("zero-height picture") << QStringList{"/a/300x200"} << std::optional<int>(0)
                                         << false << QStringList{"/p/7x7", "/p/5x0"} << 1;
}

// Adding is all-or-nothing: one failure must undo everything the call added and leave the earlier
// state untouched.
void tst_PictureList::failureRestoresList()
{
    QFETCH(QStringList, before);
    QFETCH(std::optional<int>, selectBefore);
    QFETCH(bool, savedBefore);
    QFETCH(QStringList, paths);
    QFETCH(int, failedIndex);

    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    if (!before.isEmpty())
        QVERIFY(list.addFiles(before, nullptr, quiet, files.decoder()).added);
    // Set after the setup add, so it replaces whatever selection that add made, including no
    // selection at all.
    list.setSelected(selectBefore);
    if (savedBefore)
        list.markSaved();
    const Snapshot old = snapshot(list);

    Recorder rec;
    CountingProgress progress;
    const auto result = list.addFiles(paths, &rec, progress, files.decoder());

    QVERIFY(!result.added);
    QCOMPARE(result.failed, std::optional<int>(failedIndex));
    QCOMPARE(result.failedPath, paths[failedIndex]);
    QCOMPARE(rec.failures, QStringList{paths[failedIndex]});
    // Progress counts the failing path too, but none after it.
    QCOMPARE(progress.steps, failedIndex + 1);
    // Entries decoded before the failure were announced as appended and are then taken back out.
    QCOMPARE(rec.appended.size(), failedIndex);
    // The snapshot includes hasPictures, so the "saved list stays saved" row checks that the saved
    // state also survives.
    QVERIFY(snapshot(list) == old);
}

// With n decodes at a time, paths 0 through n must all have been opened and none after. For
// example, with 2, the paths "4x4", "bad" and "5x5#a" are opened and "5x5#b" onward is not.
void tst_PictureList::laterPathsNotOpened_data()
{
    QTest::addColumn<int>("parallel");
    QTest::addColumn<int>("lastOpened");

    QTest::newRow("one at a time") << 1 << 1;
    QTest::newRow("two at a time") << 2 << 2;
    QTest::newRow("three at a time") << 3 << 3;
}

void tst_PictureList::laterPathsNotOpened()
{
    QFETCH(int, parallel);
    QFETCH(int, lastOpened);

    // The '#' tags make four distinct paths of the same size, so opened() can tell them apart.
    const QStringList paths = {"/p/4x4", "/p/bad", "/p/5x5#a", "/p/5x5#b", "/p/5x5#c", "/p/5x5#d"};
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    const auto result = list.addFiles(paths, nullptr, quiet, files.decoder(), parallel);
    QCOMPARE(result.failed, std::optional<int>(1));
    // Only the paths already being decoded beside the failing one may have been opened.
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(files.opened(paths[i]), i <= lastOpened);
    // The one good picture before the failure is removed as well.
    QCOMPARE(list.count(), 0);
}

// The decoder blocks until the listener's waiting() has run. So addFiles must call waiting() while
// a decode is still in progress; otherwise the decode times out after 20 seconds and throws, and
// the add fails.
void tst_PictureList::windowStaysLiveWhileDecoding()
{
    // The decode finishes only after the window has been given a chance to handle its input.
    class Live : public Recorder
    {
    public:
        void waiting() override
        {
            // exchange lets only the first call set the promise, because a second set_value would
            // throw.
            if (!called.exchange(true))
                handled.set_value();
        }
        std::atomic<bool> called{false};
        std::promise<void> handled;
    } live;
    std::future<void> handled = live.handled.get_future();
    FakeFiles files;
    // It captures handled and files by reference; both live until the end of the test.
    const PictureDecoder slow = [&](const QString &path) {
        if (handled.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            throw imaging::DecodeError("the window was never given a turn");
        return files.decode(path);
    };
    PictureList list;
    NoProgress quiet;
    const auto result = list.addFiles({"/p/8x8"}, &live, quiet, slow);
    // On failure, the list's reason is printed alongside the check.
    QVERIFY2(result.added, qPrintable(result.reason));
    QVERIFY(live.called);
}

void tst_PictureList::deletesSelected()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(
        list.addFiles({"/p/800x600", "/p/640x480", "/p/900x700"}, nullptr, quiet, files.decoder())
            .added);

    // With nothing selected, deleting does nothing.
    list.setSelected(std::nullopt);
    list.deleteSelected();
    QCOMPARE(list.count(), 3);

    // Deleting the smallest raises both minima.
    list.setSelected(1);
    list.deleteSelected();
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.minWidth(), 800);
    QCOMPARE(list.minHeight(), 600);
    // The selection stays at index 1, which now names 900x700.
    QCOMPARE(list.selected(), std::optional<int>(1));

    // The selected last entry gives way to the new last.
    list.deleteSelected();
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.selected(), std::optional<int>(0));
    QCOMPARE(list.entry(0).filePath, QStringLiteral("/p/800x600"));

    list.deleteSelected();
    QCOMPARE(list.count(), 0);
    // An empty list has no selection and both minima at zero.
    QCOMPARE(list.selected(), std::nullopt);
    QCOMPARE(list.minWidth(), 0);
    QCOMPARE(list.minHeight(), 0);
    QVERIFY(!list.hasPictures());
}

// The letters are the '#' tags of the three entries. The selection follows the moved entry, and
// moving past either end changes nothing.
void tst_PictureList::moves_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("middle up") << 1 << true << "BAC" << 0;
    QTest::newRow("middle down") << 1 << false << "ACB" << 2;
    QTest::newRow("first up does nothing") << 0 << true << "ABC" << 0;
    QTest::newRow("last down does nothing") << 2 << false << "ABC" << 2;
    QTest::newRow("last up") << 2 << true << "ACB" << 1;
}

void tst_PictureList::moves()
{
    QFETCH(int, selected);
    QFETCH(bool, up);
    QFETCH(QString, order);
    QFETCH(int, selectedAfter);

    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({"/p/10x20#A", "/p/30x5#B", "/p/7x40#C"}, nullptr, quiet, files.decoder())
                .added);
    list.setSelected(selected);
    if (up)
        list.moveSelectedUp();
    else
        list.moveSelectedDown();
    QString got;
    for (const auto &e : list.entries())
        got += e.filePath.section(QLatin1Char('#'), -1);
    QCOMPARE(got, order);
    QCOMPARE(list.selected(), std::optional<int>(selectedAfter));
    // Reordering leaves the minima alone: the width 7 comes from C and the height 5 from B.
    QCOMPARE(list.minWidth(), 7);
    QCOMPARE(list.minHeight(), 5);
}

// Viewing and moving need at least two entries. The newly added second entry is selected, so it
// can move up but not down; with no selection it can move neither way.
void tst_PictureList::predicates()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({"/p/3x3"}, nullptr, quiet, files.decoder()).added);
    QVERIFY(!list.canView());
    QVERIFY(!list.canMove());
    QVERIFY(!list.canMoveUp());
    QVERIFY(!list.canMoveDown());
    QVERIFY(list.addFiles({"/p/4x4"}, nullptr, quiet, files.decoder()).added);
    QVERIFY(list.canView());
    QVERIFY(list.canMove());
    QCOMPARE(list.selected(), std::optional<int>(1));
    QVERIFY(list.canMoveUp());
    QVERIFY(!list.canMoveDown());
    list.setSelected(std::nullopt);
    QVERIFY(!list.canMoveUp());
    QVERIFY(!list.canMoveDown());
    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.canView());
}

// After markSaved, hasPictures is false even though both entries remain. Adding another picture
// makes it true again and selects the new entry.
void tst_PictureList::savedThenAdded()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({"/p/3x3", "/p/4x4"}, nullptr, quiet, files.decoder()).added);
    list.markSaved();
    QVERIFY(!list.hasPictures());
    QCOMPARE(list.count(), 2);
    QVERIFY(list.addFiles({"/p/5x5"}, nullptr, quiet, files.decoder()).added);
    QVERIFY(list.hasPictures());
    QCOMPARE(list.selected(), std::optional<int>(2));
    // An empty path list counts as not added and leaves the selection as it was.
    QVERIFY(!list.addFiles({}, nullptr, quiet, files.decoder()).added);
    QCOMPARE(list.selected(), std::optional<int>(2));
}

// A pasted picture is appended with a display name and an empty path, then selected. The minima
// now mix sources: the width 10 comes from the pasted picture and the height 20 from the file.
void tst_PictureList::pastedPictureAppended()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    Recorder recorder;
    QVERIFY(list.addFiles({"/p/30x20"}, nullptr, quiet, files.decoder()).added);
    list.markSaved();
    list.addPicture(imaging::Bitmap(10, 40), QStringLiteral("Clipboard 1"), &recorder);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.entry(1).fileName, QStringLiteral("Clipboard 1"));
    QVERIFY(list.entry(1).filePath.isEmpty());
    QCOMPARE(list.selected(), std::optional<int>(1));
    QCOMPARE(list.minWidth(), 10);
    QCOMPARE(list.minHeight(), 20);
    QVERIFY(list.hasPictures());
    QCOMPARE(recorder.appended, QList<int>{1});
    QCOMPARE(list.entry(1).thumbnail.height(), 40); // not enlarged
}

// The 640x480 picture is scaled to the thumbnail side across its width, and its height keeps the
// 4:3 ratio.
void tst_PictureList::thumbnailsMadeWhenLoaded()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({"/p/640x480", "/p/8x4"}, nullptr, quiet, files.decoder()).added);
    QCOMPARE(list.entry(0).thumbnail.width(), kThumbnailSide);
    QCOMPARE(list.entry(0).thumbnail.height(), kThumbnailSide * 3 / 4);
    // Small pictures are not enlarged.
    QCOMPARE(list.entry(1).thumbnail.width(), 8);
    QCOMPARE(list.entry(1).thumbnail.height(), 4);
}

void tst_PictureList::thumbnailsAtTheScreensRatio()
{
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    // The 640x480 picture gives a 128x96 thumbnail at twice the side. The pasted 300x600 picture
    // is taller than wide, so its height takes the full 128.
    list.setThumbnailSide(kThumbnailSide * 2); // device pixel ratio 2
    QVERIFY(list.addFiles({"/p/640x480"}, nullptr, quiet, files.decoder()).added);
    QCOMPARE(list.entry(0).thumbnail.width(), 128);
    QCOMPARE(list.entry(0).thumbnail.height(), 96);
    list.addPicture(imaging::Bitmap(300, 600), QStringLiteral("pasted"), nullptr);
    QCOMPARE(list.entry(1).thumbnail.height(), 128);
}

// Each row lists the new paths, the expected list contents afterwards, and the indexes of the
// paths expected to be skipped. "0x5" is skipped like a decode error.
void tst_PictureList::skippingFailuresKeepsTheRest_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("added"); // after /p/5x5, which the list held before
    QTest::addColumn<QList<int>>("skipped");
    QTest::newRow("a bad one between good ones")
        << QStringList{"/p/30x20", "/p/bad", "/p/40x10"}
        << QStringList{"/p/5x5", "/p/30x20", "/p/40x10"} << QList<int>{1};
    QTest::newRow("first and last bad") << QStringList{"/p/bad", "/p/30x20", "/p/0x5"}
                                        << QStringList{"/p/5x5", "/p/30x20"} << QList<int>{0, 2};
    QTest::newRow("all bad") << QStringList{"/p/bad", "/p/bad#2"} << QStringList{"/p/5x5"}
                             << QList<int>{0, 1};
}

// Unlike addFiles, addFilesSkippingFailures keeps each good picture and reports every failure as a
// skipped index, path and library text. It adds no loadFailed calls and removes nothing. Each path
// still gets a progress step, and added is true only when at least one new entry arrived.
void tst_PictureList::skippingFailuresKeepsTheRest()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, added);
    QFETCH(QList<int>, skipped);
    FakeFiles files;
    PictureList list;
    NoProgress quiet;
    QVERIFY(list.addFiles({"/p/5x5"}, nullptr, quiet, files.decoder()).added);
    list.markSaved();
    Recorder rec;
    CountingProgress progress;
    const auto result = list.addFilesSkippingFailures(paths, &rec, progress, files.decoder());
    // The paths are compared in full, including the earlier "/p/5x5", so the check also proves
    // that the good pictures keep their order.
    QCOMPARE(snapshot(list).paths, added);
    QCOMPARE(result.added, added.size() > 1);
    QList<int> indexes;
    for (const SkippedFile &file : result.skipped) {
        indexes << file.index;
        QCOMPARE(file.path, paths.at(file.index));
        QVERIFY(!file.failure.libraryText.isEmpty());
    }
    QCOMPARE(indexes, skipped);
    QVERIFY(rec.failures.isEmpty()); // the rows stay: nothing is put back
    QCOMPARE(rec.appended.size(), added.size() - 1);
    QCOMPARE(progress.steps, paths.size());
    // The first new picture is selected; with none, the list is as it was.
    QCOMPARE(list.selected(), std::optional<int>(added.size() > 1 ? 1 : 0));
    QCOMPARE(list.hasPictures(), added.size() > 1);
}

// Each row is a path under the shared image directory and whether adding it should succeed.
void tst_PictureList::realFiles_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("loads");

    QTest::newRow("bmp 24-bit") << "bmp/hat.bmp" << true;
    QTest::newRow("bmp bad width") << "bmp/invalid/Bad_width.bmp" << false;
    QTest::newRow("missing file") << "no/such/file.png" << false;
    QTest::newRow("unknown extension") << "MANIFEST.tsv" << false;
}

void tst_PictureList::realFiles()
{
    QFETCH(QString, relative);
    QFETCH(bool, loads);
    const QDir images(QStringLiteral(QUILTORA_TESTIMAGES_DIR));
    // Only the directory is checked, not the file, because the "missing file" row needs a path
    // that does not exist.
    if (!images.exists())
        QSKIP("the shared test images are missing");

    PictureList list;
    NoProgress quiet;
    const QString path = images.filePath(relative);
    const auto result = list.addFiles({path}, nullptr, quiet);
    QCOMPARE(result.added, loads);
    QCOMPARE(list.count(), loads ? 1 : 0);
    if (!loads)
        QVERIFY(loadFailureText(path).startsWith(path + QLatin1Char('\r')));
}

// Each row sets colour management on or off and checks whether a loaded picture keeps the
// resolution stored in its file.
void tst_PictureList::infoReadWithColourManagement_data()
{
    QTest::addColumn<bool>("managed");
    QTest::newRow("on: the resolution is kept") << true;
    QTest::newRow("off: nothing is read") << false;
}

void tst_PictureList::infoReadWithColourManagement()
{
    QFETCH(bool, managed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("dpi.png"));
    imaging::PictureInfo stated;
    stated.resolution = imaging::Resolution{150, 150};
    // Writes a 4x3 PNG into a temporary directory and states a resolution of 150 by 150 in it.
    imaging::writePng(imaging::Bitmap(4, 3), QFile::encodeName(path).toStdString(), 6, true,
                      stated);

    // The global setting goes back to 1 even if a check returns early.
    const auto restore = qScopeGuard([] { g_settings.colourManagement = 1; });
    // The setting is global and is read while adding, so it must be set before addFiles.
    g_settings.colourManagement = managed ? 1 : 0;
    PictureList list;
    NoProgress quiet;
    // The same file is added twice, and both entries are checked.
    QVERIFY(list.addFiles({path, path}, nullptr, quiet).added);
    for (const auto &entry : list.entries()) {
        // The resolution is present exactly when colour management is on.
        QCOMPARE(bool(entry.info.resolution), managed);
        if (managed)
            QCOMPARE(qRound(entry.info.resolution->horizontal), 150);
    }
}

void tst_PictureList::thumbnailsShownInSrgb()
{
    // The list shows a picture in a wide-gamut profile as an sRGB screen should: its
    // thumbnail converted, its pixels kept. The rotated-colour profile makes the difference
    // plain (blue where red belongs when ignored).
    const QString path =
        QStringLiteral(QUILTORA_TESTIMAGES_DIR "/jpeg/icc-red-at-12-oclock-with-color-profile.jpg");
    if (!QFileInfo::exists(path))
        QSKIP("the shared test images are missing");
    const auto restore = qScopeGuard([] { g_settings.colourManagement = 1; });
    NoProgress quiet;
    // Each list is filled under a different setting, so the same file is loaded once unmanaged and
    // once managed.
    g_settings.colourManagement = 0;
    PictureList off;
    QVERIFY(off.addFiles({path}, nullptr, quiet).added);
    g_settings.colourManagement = 1;
    PictureList on;
    QVERIFY(on.addFiles({path}, nullptr, quiet).added);

    const PictureEntry &plain = off.entries().front();
    const PictureEntry &managed = on.entries().front();
    // File information is read only under colour management.
    QVERIFY(!plain.infoRead);
    QVERIFY(managed.infoRead);
    QVERIFY(plain.picture.pixel(400, 60) == managed.picture.pixel(400, 60)); // pixels as stored
    // Converts the unmanaged thumbnail with the profile read from the file; the managed thumbnail
    // must match it pixel for pixel.
    imaging::Bitmap converted = plain.thumbnail;
    imaging::convertToSrgb(converted, readPictureInfo(path).profile);
    QCOMPARE(managed.thumbnail.width(), converted.width());
    bool differs = false;
    for (int y = 0; y < converted.height(); ++y) {
        for (int x = 0; x < converted.width(); ++x) {
            QCOMPARE(managed.thumbnail.pixel(x, y), converted.pixel(x, y));
            differs = differs || converted.pixel(x, y) != plain.thumbnail.pixel(x, y);
        }
    }
    // Requires the conversion to have changed something, so the match above cannot pass just
    // because both thumbnails are unconverted.
    QVERIFY(differs);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_PictureList)
#include "tst_picturelist.moc"

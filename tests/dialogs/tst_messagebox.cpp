// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "dialogs/messagetext.h"
#include "look/hoverbutton.h"
#include "look/windowconventions.h"
#include "platform/sounds.h"

// Registers OwnerRect with the meta-type system so that placement_data can use it as a QTest data
// column and QFETCH can copy it back out.
Q_DECLARE_METATYPE(OwnerRect)

namespace {
// Frame metrics as the start-up would find them.
constexpr int Caption = 18;
constexpr int Edge = 2;
// The client size the box is expected to have when its text is small: the outer minimum is 218 by
// 114, so this is 218 - 8 = 210 wide and 114 - 18 - 8 = 88 high. The sizing test compares
// box.size() against it.
const QSize minClient(218 - 4 * Edge, 114 - Caption - 4 * Edge);
} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void buttonsAndSounds_data();
    void buttonsAndSounds();
    void answers_data();
    void answers();
    void keyboardAnswers_data();
    void keyboardAnswers();
    void focusMarkShows();
    void sizing_data();
    void sizing();
    void placement_data();
    void placement();
    void stressedFont();
    void entryOperation();

private:
    // Collects the names of the sounds that are played, so rows can compare them as text. It is
    // installed once for the whole run and emptied before each row.
    RecordingSounds m_sounds;
};

void TestMessageBox::initTestCase()
{
    // Frame metrics go into the globals before any box is built, so that the expected sizes follow
    // from Caption and Edge alone and not from the desktop in use.
    g_captionHeight = Caption;
    g_edgeWidth = g_edgeHeight = Edge;
    setSoundService(&m_sounds);
}

void TestMessageBox::init()
{
    // init runs before every row, so each row's sound list holds only what its own box played.
    // English is restored because most rows expect English captions.
    m_sounds.played.clear();
    g_settings.language = 0;
}

void TestMessageBox::cleanupTestCase()
{
    // Unhooks the recorder, which this test object owns, before that object is destroyed.
    setSoundService(nullptr);
}

void TestMessageBox::buttonsAndSounds_data()
{
    // Each row gives the kind byte and the language, whether Yes is visible and its caption, the
    // caption on the right-hand button, whether an icon is loaded and the sounds played as one
    // comma-joined string, empty when nothing plays.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("yesShown");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("sound");
    QTest::newRow("0 information") << 0 << 0 << false << "Yes"
                                   << "Close" << true << "system 2";
    QTest::newRow("1 error") << 1 << 0 << false << "Yes"
                             << "Close" << true << "system 2";
    QTest::newRow("1 error, Russian") << 1 << 1 << false << "Да"
                                      << "Закрыть" << true << "system 2";
    QTest::newRow("2 warning") << 2 << 0 << true << "Yes"
                               << "Cancel" << true << "system 1";
    QTest::newRow("2 warning, Russian") << 2 << 1 << true << "Да"
                                        << "Отменить" << true << "system 1";
    QTest::newRow("3 question") << 3 << 0 << true << "Yes"
                                << "No" << true << "system 1";
    QTest::newRow("3 question, Russian") << 3 << 1 << true << "Да"
                                         << "Нет" << true << "system 1";
    // Kind 4 is the only row that expects a sound from the program's resources instead of a system
    // sound.
    QTest::newRow("4 confirm plays its own sound") << 4 << 0 << true << "Yes"
                                                   << "Cancel" << true << "resource mistake";
    QTest::newRow("5 alert") << 5 << 0 << false << "Yes"
                             << "Close" << true << "system 1";
    QTest::newRow("6 stressed question") << 6 << 1 << true << "Да"
                                         << "Нет" << true << "system 1";
    QTest::newRow("7 stressed warning") << 7 << 0 << false << "Yes"
                                        << "Close" << true << "system 1";
    // Although language 1 is set, kind 9 is expected to keep English captions and to show no icon
    // and play no sound.
    QTest::newRow("9 stays English, silent, no icon") << 9 << 1 << true << "Yes"
                                                      << "Cancel" << false << "";
    // A kind far above the named ones is expected to behave like kind 9: English, Yes shown,
    // Cancel, silent and without an icon.
    QTest::newRow("255") << 255 << 0 << true << "Yes"
                         << "Cancel" << false << "";
}

void TestMessageBox::buttonsAndSounds()
{
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(bool, yesShown);
    QFETCH(QString, yes);
    QFETCH(QString, right);
    QFETCH(bool, icon);
    QFETCH(QString, sound);
    // The language is set before the box is built, and the captions are read right after show.
    g_settings.language = static_cast<std::uint8_t>(language);
    // The two trailing arguments give a box that is not kept on top and an empty owner rectangle.
    MessageBox box(QStringLiteral("Text"), static_cast<std::uint8_t>(kind), false, {});
    box.show();
    QCOMPARE(box.m_okButton->isVisible(), yesShown);
    if (yesShown)
        QCOMPARE(box.m_okButton->text(), yes);
    QCOMPARE(box.m_closeButton->text(), right);
    QVERIFY(box.m_closeButton->isVisible());
    // The right-hand button keeps the same rectangle in its panel whether Yes is hidden or not.
    QCOMPARE(box.m_closeButton->geometry(), QRect(80, 0, 90, 25)); // stays where it is
    // The icon counts as present exactly when the icon label holds a non-null pixmap.
    QCOMPARE(!box.m_iconImage->pixmap().isNull(), icon);
    // Joining with commas makes two sounds read "a,b", and no sound at all gives the empty string
    // that the silent rows expect.
    QCOMPARE(m_sounds.played.join(QLatin1Char(',')), sound);
    // Both take the focus; neither is a default that Return would press without it.
    QVERIFY(box.m_okButton->focusPolicy() & Qt::TabFocus);
    QVERIFY(box.m_closeButton->focusPolicy() & Qt::TabFocus);
    QVERIFY(!box.m_okButton->isDefault() && !box.m_closeButton->isDefault());
    // Closes the box so that it leaves no window behind for the next row.
    box.reject();
}

void TestMessageBox::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    // how chooses the action: "yes" and "right" click a button, "close" closes the window and
    // anything else presses Esc. Only Yes is expected to give a true result.
    QTest::newRow("3 Yes") << 3 << "yes" << true;
    QTest::newRow("3 No") << 3 << "right" << false;
    QTest::newRow("3 close box") << 3 << "close" << false;
    QTest::newRow("3 Esc") << 3 << "esc" << false;
    QTest::newRow("1 Close") << 1 << "right" << false;
    QTest::newRow("1 Esc") << 1 << "esc" << false;
    QTest::newRow("9 Yes") << 9 << "yes" << true;
    QTest::newRow("4 Cancel") << 4 << "right" << false;
}

void TestMessageBox::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(bool, result);
    MessageBox box(QStringLiteral("Sure?"), static_cast<std::uint8_t>(kind), false, {});
    box.show();
    // Waits until the window is exposed so that the synthesized clicks and keys reach the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (how == QLatin1String("yes"))
        QTest::mouseClick(box.m_okButton, Qt::LeftButton);
    else if (how == QLatin1String("right"))
        QTest::mouseClick(box.m_closeButton, Qt::LeftButton);
    else if (how == QLatin1String("close"))
        box.close();
    else
        QTest::keyClick(&box, Qt::Key_Escape);
    // QTRY_VERIFY keeps processing events until the box hides, since hiding can come after the
    // click has been handled.
    QTRY_VERIFY(!box.isVisible());
    // QDialog::result() is an int; true compares equal to 1, which the Yes rows expect, and false
    // to 0.
    QCOMPARE(box.result(), result);
}

void TestMessageBox::keyboardAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("result");
    // keys is a space-separated list of the names in the table below; each key goes to whichever
    // widget holds the focus at that moment.
    QTest::newRow("3 Return presses Yes, focused at the start") << 3 << "Return" << true;
    QTest::newRow("3 keypad Enter") << 3 << "Enter" << true;
    QTest::newRow("3 Space") << 3 << "Space" << true;
    QTest::newRow("3 Tab, Return: No") << 3 << "Tab Return" << false;
    QTest::newRow("3 Tab, Tab wraps to Yes") << 3 << "Tab Tab Return" << true;
    QTest::newRow("3 Shift+Tab, Space: No") << 3 << "Backtab Space" << false;
    QTest::newRow("3 Right, Return: No") << 3 << "Right Return" << false;
    QTest::newRow("3 Right, Left, Return: Yes") << 3 << "Right Left Return" << true;
    QTest::newRow("3 Down, Up, Return: Yes") << 3 << "Down Up Return" << true;
    QTest::newRow("4 exit question: Return exits") << 4 << "Return" << true;
    // Kind 1 hides Yes, so Close alone holds the focus, and Tab has nowhere else to go.
    QTest::newRow("1 error: Close alone has the focus") << 1 << "Return" << false;
    QTest::newRow("1 error: Tab stays on Close") << 1 << "Tab Space" << false;
}

void TestMessageBox::keyboardAnswers()
{
    QFETCH(int, kind);
    QFETCH(QString, keys);
    QFETCH(bool, result);
    MessageBox box(QStringLiteral("Sure?"), static_cast<std::uint8_t>(kind), false, {});
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The focus is expected on Yes at the start, or on Close when Yes is hidden.
    QWidget *first = box.m_okButton->isHidden() ? static_cast<QWidget *>(box.m_closeButton)
                                                : static_cast<QWidget *>(box.m_okButton);
    QCOMPARE(QApplication::focusWidget(), first);
    // Maps the key names used in the data rows to Qt keys.
    const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Return"), Qt::Key_Return},   {QStringLiteral("Enter"), Qt::Key_Enter},
        {QStringLiteral("Space"), Qt::Key_Space},     {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Backtab"), Qt::Key_Backtab}, {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},     {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down}};
    // The sequence is split on single spaces, so the data rows must not contain doubled spaces.
    const QStringList sequence = keys.split(QLatin1Char(' '));
    for (const QString &name : sequence) {
        // Every key but the last must leave the box open. A sequence that answers too early fails
        // here rather than sending keys to a closed box.
        QVERIFY(box.isVisible());
        const Qt::Key key = named.value(name);
        // Backtab is sent with Shift and Enter with the keypad modifier, which is how a real
        // keyboard delivers those keys.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier
                                                : key == Qt::Key_Enter ? Qt::KeypadModifier
                                                                       : Qt::NoModifier;
        // The key goes to the focused button, so Tab and the arrow keys move the focus and the
        // later keys press the button that now holds it.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QTRY_VERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
}

void TestMessageBox::focusMarkShows()
{
    // The focused button looks different from itself without the focus.
    MessageBox box(QStringLiteral("Sure?"), MessageQuestion, false, {});
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(box.m_okButton->hasFocus());
    // Captures Yes while it holds the focus, then again after the focus moves to Close. Any
    // difference in pixels shows that a focus mark is drawn.
    const QImage focused = box.m_okButton->grab().toImage();
    box.m_closeButton->setFocus();
    QVERIFY(!box.m_okButton->hasFocus());
    const QImage unfocused = box.m_okButton->grab().toImage();
    QVERIFY(focused != unfocused);
    box.reject();
}

void TestMessageBox::sizing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wider");
    QTest::addColumn<bool>("taller");
    QTest::newRow("one short line: minimum size") << "Done." << false << false;
    // Carriage returns alone break the lines here, giving six lines and a taller box.
    QTest::newRow("six lines: taller only") << "a\rb\rc\rd\re\rf" << false << true;
    QTest::newRow("one very long line: wider only") << QString(400, u'W') << true << false;
    // CR LF makes one break, so two short lines still fit within the minimum height.
    QTest::newRow("CR LF counts once") << "a\r\nb" << false << false;
}

void TestMessageBox::sizing()
{
    QFETCH(QString, text);
    QFETCH(bool, wider);
    QFETCH(bool, taller);
    MessageBox box(text, 0, false, {});
    box.show();
    // This is the client size, which the checks below compare with minClient.
    const QSize size = box.size();
    QCOMPARE(size.width() > minClient.width(), wider);
    QCOMPARE(size.height() > minClient.height(), taller);
    if (!wider)
        QCOMPARE(size.width(), minClient.width());
    if (!taller)
        QCOMPARE(size.height(), minClient.height());
    // When the text forces a wider box, the width is the label's left offset of 48, plus the
    // label, plus a right margin of 8.
    if (wider)
        QCOMPARE(size.width(), 48 + box.m_titleLabel->width() + 8);
    // When the text forces a taller box, the height is a top offset of 10, plus the label, plus 40
    // below it for the buttons.
    if (taller)
        QCOMPARE(size.height(), 10 + box.m_titleLabel->height() + 40);
    // The buttons sit in the bottom right corner.
    QCOMPARE(box.m_buttonPanel->geometry().bottomRight(), box.m_generalPanel->rect().bottomRight());
    // Tabs expand instead of counting as one character.
    MessageBox tabbed(QStringLiteral("\tx"), 0, false, {});
    // A leading tab has to widen the label to at least eight average character widths, far more
    // than a single character would take.
    QVERIFY(tabbed.m_titleLabel->width() >=
            8 * tabbed.m_titleLabel->fontMetrics().averageCharWidth());
    box.reject();
}

void TestMessageBox::placement_data()
{
    QTest::addColumn<OwnerRect>("owner");
    QTest::addColumn<bool>("overOwner");
    // The third field of OwnerRect is the height and the fourth the width. For a 600 by 400 owner
    // at 100,100 the box lands at x = (600 - 218) / 2 + 100 = 291 and y = (400 - 114) / 2 + 100 =
    // 243.
    QTest::newRow("large owner: centred over it") << OwnerRect{100, 100, 400, 600} << true;
    // An owner rectangle with zero height counts as no owner.
    QTest::newRow("no owner: work area") << OwnerRect{100, 100, 0, 600} << false;
    // An owner exactly as high as the box, 114, is not enough: it has to be strictly larger before
    // the box centres over it.
    QTest::newRow("owner as high as the box: work area") << OwnerRect{100, 100, 114, 600} << false;
    QTest::newRow("owner narrower than the box: work area")
        << OwnerRect{100, 100, 400, 200} << false;
}

void TestMessageBox::placement()
{
    QFETCH(OwnerRect, owner);
    QFETCH(bool, overOwner);
    MessageBox box(QStringLiteral("Where am I?"), 0, false, owner);
    box.show();
    const WorkArea area = WindowConventions::workAreaFor(&box);
    // Both cases use the outer size of 218 by 114 and integer division, so an odd leftover rounds
    // the offset down.
    const QPoint expected =
        overOwner ? QPoint((600 - 218) / 2 + 100, (400 - 114) / 2 + 100)
                  : QPoint(area.left + (area.width - 218) / 2, area.top + (area.height - 114) / 2);
    QCOMPARE(box.pos(), expected);
    box.reject();
}

void TestMessageBox::stressedFont()
{
    MessageBox plain(QStringLiteral("x"), 0, false, {});
    MessageBox confirm(QStringLiteral("x"), 4, false, {});
    // Kind 4 gets a 14-point bold purple title, while the plain kind is set in pixels, 16 px, and
    // in blue.
    QCOMPARE(confirm.m_titleLabel->font().pointSize(), 14);
    QVERIFY(confirm.m_titleLabel->font().bold());
    QCOMPARE(confirm.m_titleLabel->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    QCOMPARE(plain.m_titleLabel->font().pixelSize(), 16);
    QCOMPARE(plain.m_titleLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    MessageBox alert(QStringLiteral("x"), 5, false, {});
    // Kind 5 gets a 24-point red title.
    QCOMPARE(alert.m_titleLabel->font().pointSize(), 24);
    QCOMPARE(alert.m_titleLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A true third argument keeps the box above other windows, and false leaves the flag unset.
    MessageBox onTop(QStringLiteral("x"), 0, true, {});
    QVERIFY(onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestMessageBox::entryOperation()
{
    // The modal loop ends by a click on Yes made from a timer.
    QTimer::singleShot(0, this, [] {
        // The zero-delay timer fires inside the modal loop of showMessageBoxOver, so the box can
        // be found as the active modal widget.
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        // A failure here only returns from the lambda. Without the click that follows, the modal
        // loop would not end.
        QVERIFY(box);
        box->m_okButton->click();
    });
    // Clicking Yes ends the modal call with true.
    QVERIFY(showMessageBoxOver({}, QStringLiteral("Go on?"), MessageQuestion, false));
    QTimer::singleShot(0, this, [] {
        // The if lets the timer do nothing when no modal box is up.
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget()))
            box->m_closeButton->click();
    });
    // Clicking the right-hand button of the exit question makes confirmExit return false.
    QVERIFY(!confirmExit({}));
}

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"

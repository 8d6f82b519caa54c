// SPDX-License-Identifier: MIT
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/shortcutswindow.h"
#include "look/hoverbutton.h"

namespace {
const QColor light3D(0xE3, 0xE3, 0xE3);

// Indexed by language, 0 for English and 1 for Russian. The English new-list hint has a leading
// space and the view hint a trailing one, so rows() can check that the window trims them.
const QString NewHint[2] = {QStringLiteral(" create new list"),
                            QStringLiteral(" создать новый список")};
const QString ViewHint[2] = {QStringLiteral("browsing merged images "),
                             QStringLiteral("просмотр объединённых изображений")};
const QString CalculatorHint[2] = {QStringLiteral("graphing calculator"),
                                   QStringLiteral("графический калькулятор")};
} // namespace

// Each slot builds its own ShortcutsWindow and inspects its private members m_listView, m_keyLabel
// and m_actionLabel directly.
class TestUKeyboardKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rows_data();
    void rows();
    void columnFonts();
    void width_data();
    void width();
    void escCloses();
};

// QTest calls init before every test function and every data row, so each starts in English with
// striped rows and no border allowance, whatever the previous one set.
void TestUKeyboardKeys::init()
{
    g_settings.language = g_currentLanguage = 0;
    g_settings.stripedRows = 1;
    g_borderAllowance = 0;
}

// Each language is tried with stripes on and off, because the tint pattern is checked for both
// settings.
void TestUKeyboardKeys::rows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("line");
    QTest::addColumn<QString>("exitAction");
    QTest::addColumn<QString>("keyHeader");
    QTest::addColumn<QString>("title");
    const QString en = QStringLiteral("Close the program and “Exit”");
    const QString ru = QStringLiteral("Закрыть программу и “Выйти”");
    QTest::newRow("English, striped") << 0 << true << en << "Key"
                                      << "Available keyboard shortcuts";
    QTest::newRow("English, plain") << 0 << false << en << "Key"
                                    << "Available keyboard shortcuts";
    QTest::newRow("Russian, striped, no leading space") << 1 << true << ru << "Клавиша"
                                                        << "Доступные сочетания клавиш";
    QTest::newRow("Russian, plain") << 1 << false << ru << "Клавиша"
                                    << "Доступные сочетания клавиш";
}

// Switches the globals to the row's language and stripe setting before building the window,
// because the window reads them when it is constructed.
void TestUKeyboardKeys::rows()
{
    QFETCH(int, language);
    QFETCH(bool, line);
    QFETCH(QString, exitAction);
    QFETCH(QString, keyHeader);
    QFETCH(QString, title);
    g_settings.language = g_currentLanguage = std::uint8_t(language);
    g_settings.stripedRows = line ? 1 : 0;
    ShortcutsWindow window({}, NewHint[language], ViewHint[language], CalculatorHint[language]);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.m_listView->headerItem()->text(0), keyHeader);
    QTreeWidget *list = window.m_listView;
    // The list holds 38 rows in either language.
    QCOMPARE(list->topLevelItemCount(), 38);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Alt+Enter"));
    QCOMPARE(list->topLevelItem(1)->text(1), exitAction);
    // Row 2 is the blank separator row, so its key cell is empty.
    QVERIFY(list->topLevelItem(2)->text(0).isEmpty());
    QCOMPARE(list->topLevelItem(7)->text(0), QStringLiteral("Ctrl+N"));
    // The main window's hints, trimmed and capitalised.
    QCOMPARE(list->topLevelItem(5)->text(1), upperFirst(CalculatorHint[language]));
    // The view hint is trimmed before it is compared, because its trailing space must not reach
    // the list. The calculator hint above has no surrounding space, so it is compared as it is.
    QCOMPARE(list->topLevelItem(6)->text(1), upperFirst(ViewHint[language].trimmed()));
    QCOMPARE(list->topLevelItem(7)->text(1), upperFirst(NewHint[language].trimmed()));
    QCOMPARE(list->topLevelItem(12)->text(0), QStringLiteral("Ctrl+Up"));

    // Both columns of every row are checked, so a tint on one cell only, or on the blank row, also
    // fails.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // 1-based even rows (Alt+F4, Ctrl+Del, ...) are tinted, the blank third row is not.
        const bool tinted = line && row % 2 == 1;
        for (int column = 0; column < 2; ++column) {
            const QBrush brush = list->topLevelItem(row)->background(column);
            // A cell counts as tinted only with a real brush in light3D. With stripes off, every
            // cell must fail this test, whether it has no brush or another colour.
            QCOMPARE(brush.style() != Qt::NoBrush && brush.color() == light3D, tinted);
        }
    }
}

// The list items must use the same fonts as the two labels, and both labels must stay hidden.
void TestUKeyboardKeys::columnFonts()
{
    ShortcutsWindow window({}, NewHint[0], ViewHint[0], CalculatorHint[0]);
    const QTreeWidgetItem *item = window.m_listView->topLevelItem(0);
    QCOMPARE(item->font(0), window.m_keyLabel->font());
    QCOMPARE(item->font(1), window.m_actionLabel->font());
    QVERIFY(item->font(0).bold());
    QVERIFY(!item->font(1).bold());
    // Key text is dark red and action text is blue.
    QCOMPARE(item->foreground(0).color(), QColor(0x80, 0x00, 0x00));
    QCOMPARE(item->foreground(1).color(), QColor(0x00, 0x00, 0xFF));
    QVERIFY(window.m_keyLabel->isHidden());
    QVERIFY(window.m_actionLabel->isHidden());
    // 85 pixels at least, more when the widest key needs it in the fonts at hand.
    const int keyColumn = window.m_listView->header()->sectionSize(0);
    QVERIFY(keyColumn >= 85);
    QVERIFY(keyColumn >
            QFontMetrics(item->font(0)).horizontalAdvance(QStringLiteral("Ctrl+Space")));
}

// Three rows use the stock hints. The last passes a much longer new-list hint, which must still
// fit without being cut.
void TestUKeyboardKeys::width_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<QString>("newHint");
    QTest::newRow("English") << 0 << 0 << NewHint[0];
    QTest::newRow("Russian") << 1 << 0 << NewHint[1];
    QTest::newRow("Russian with border allowance") << 1 << 4 << NewHint[1];
    QTest::newRow("a long menu hint widens the window")
        << 0 << 0 << QStringLiteral("create a new list and forget every picture in the old one");
}

// The window must be at least the language's design width plus the border allowance. With an
// allowance, it must be exactly that much wider than the same window built without one.
void TestUKeyboardKeys::width()
{
    QFETCH(int, language);
    QFETCH(int, allowance);
    QFETCH(QString, newHint);
    g_settings.language = g_currentLanguage = std::uint8_t(language);
    g_borderAllowance = std::int8_t(allowance);
    ShortcutsWindow window({}, newHint, ViewHint[language], CalculatorHint[language]);
    QVERIFY(window.width() >= ShortcutsWindow::designWidth(std::uint8_t(language)) + allowance);
    if (allowance > 0) {
        // Cleared before the second window is built, so it is the plain reference. init restores
        // it anyway for the next row.
        g_borderAllowance = 0;
        ShortcutsWindow plain({}, newHint, ViewHint[language], CalculatorHint[language]);
        // With allowance 4, a plain width of, say, 500 must give exactly 504.
        QCOMPARE(window.width(), plain.width() + allowance);
    }
    // The minimum height is fixed at 121, whatever the language or hints.
    QCOMPARE(window.minimumHeight(), 121);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // All the rows fit without scrolling, and none is cut short with "...".
    QTreeWidget *list = window.m_listView;
    QVERIFY(!list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // One focus-frame margin plus one pixel on each side. A margin of 2 takes 6 pixels from each
    // column's width.
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        for (int column = 0; column < 2; ++column) {
            // Fractional advances are used so that rounding cannot hide text that is a fraction of
            // a pixel too wide.
            const qreal text =
                QFontMetricsF(item->font(column)).horizontalAdvance(item->text(column));
            // On failure, the message names the text that did not fit.
            QVERIFY2(text <= list->header()->sectionSize(column) - margins,
                     qPrintable(item->text(column)));
        }
    }
}

// QTRY_VERIFY polls until the window is hidden or the macro's timeout runs out, so the check waits
// for the close the key press starts.
void TestUKeyboardKeys::escCloses()
{
    ShortcutsWindow window({}, NewHint[0], ViewHint[0], CalculatorHint[0]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

// QTEST_MAIN supplies main() with an application object, which these widget tests need.
QTEST_MAIN(TestUKeyboardKeys)
#include "tst_shortcutswindow.moc"

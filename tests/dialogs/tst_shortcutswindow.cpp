// SPDX-License-Identifier: MIT
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/shortcutswindow.h"
#include "look/hoverbutton.h"

namespace {
const QColor Light3D(0xE3, 0xE3, 0xE3);

const QString NewHint[2] = {QStringLiteral(" create new list"),
                            QStringLiteral(" создать новый список")};
const QString ViewHint[2] = {QStringLiteral("browsing merged images "),
                             QStringLiteral("просмотр объединённых изображений")};
const QString CalculatorHint[2] = {QStringLiteral("graphing calculator"),
                                   QStringLiteral("графический калькулятор")};
} // namespace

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

void TestUKeyboardKeys::init()
{
    Settings.Language = CurrentLanguage = 0;
    Settings.Line = 1;
    BorderAllowance = 0;
}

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

void TestUKeyboardKeys::rows()
{
    QFETCH(int, language);
    QFETCH(bool, line);
    QFETCH(QString, exitAction);
    QFETCH(QString, keyHeader);
    QFETCH(QString, title);
    Settings.Language = CurrentLanguage = std::uint8_t(language);
    Settings.Line = line ? 1 : 0;
    TfrmKeys window({}, NewHint[language], ViewHint[language], CalculatorHint[language]);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.ListView->headerItem()->text(0), keyHeader);
    QTreeWidget *list = window.ListView;
    QCOMPARE(list->topLevelItemCount(), 20);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Alt+Enter"));
    QCOMPARE(list->topLevelItem(1)->text(1), exitAction);
    QVERIFY(list->topLevelItem(2)->text(0).isEmpty());
    QCOMPARE(list->topLevelItem(7)->text(0), QStringLiteral("Ctrl+N"));
    // The main window's hints, trimmed and capitalised.
    QCOMPARE(list->topLevelItem(5)->text(1), UpperFirst(CalculatorHint[language]));
    QCOMPARE(list->topLevelItem(6)->text(1), UpperFirst(ViewHint[language].trimmed()));
    QCOMPARE(list->topLevelItem(7)->text(1), UpperFirst(NewHint[language].trimmed()));
    QCOMPARE(list->topLevelItem(12)->text(0), QStringLiteral("Ctrl+Up"));

    for (int row = 0; row < 20; ++row) {
        // 1-based even rows (Alt+F4, Ctrl+Del, ...) are tinted, the blank third row is not.
        const bool tinted = line && row % 2 == 1;
        for (int column = 0; column < 2; ++column) {
            const QBrush brush = list->topLevelItem(row)->background(column);
            QCOMPARE(brush.style() != Qt::NoBrush && brush.color() == Light3D, tinted);
        }
    }
}

void TestUKeyboardKeys::columnFonts()
{
    TfrmKeys window({}, NewHint[0], ViewHint[0], CalculatorHint[0]);
    const QTreeWidgetItem *item = window.ListView->topLevelItem(0);
    QCOMPARE(item->font(0), window.Label_Key->font());
    QCOMPARE(item->font(1), window.Label_Action->font());
    QVERIFY(item->font(0).bold());
    QVERIFY(!item->font(1).bold());
    QCOMPARE(item->foreground(0).color(), QColor(0x80, 0x00, 0x00));
    QCOMPARE(item->foreground(1).color(), QColor(0x00, 0x00, 0xFF));
    QVERIFY(window.Label_Key->isHidden());
    QVERIFY(window.Label_Action->isHidden());
    // 85 pixels at least, more when the widest key needs it in the fonts at hand.
    const int keyColumn = window.ListView->header()->sectionSize(0);
    QVERIFY(keyColumn >= 85);
    QVERIFY(keyColumn >
            QFontMetrics(item->font(0)).horizontalAdvance(QStringLiteral("Ctrl+Space")));
}

void TestUKeyboardKeys::width_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("width");
    QTest::newRow("English") << 0 << 0 << 312;
    QTest::newRow("Russian") << 1 << 0 << 403;
    QTest::newRow("Russian with border allowance") << 1 << 4 << 407;
}

void TestUKeyboardKeys::width()
{
    QFETCH(int, language);
    QFETCH(int, allowance);
    QFETCH(int, width);
    Settings.Language = CurrentLanguage = std::uint8_t(language);
    BorderAllowance = std::int8_t(allowance);
    TfrmKeys window({}, NewHint[language], ViewHint[language], CalculatorHint[language]);
    QCOMPARE(window.width(), width);
    QCOMPARE(window.minimumHeight(), 121);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // All the rows fit without scrolling.
    QVERIFY(!window.ListView->verticalScrollBar()->isVisible());
}

void TestUKeyboardKeys::escCloses()
{
    TfrmKeys window({}, NewHint[0], ViewHint[0], CalculatorHint[0]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

QTEST_MAIN(TestUKeyboardKeys)
#include "tst_shortcutswindow.moc"

// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/language.h"
#include "core/settings.h"
#include "look/hoverbutton.h"
#include "windows/captiondialog.h"

// Checks CaptionDialog's starting text and selection, its quoted prompt, acceptance with Return,
// and its Russian texts.
class TestCaptionDialog : public QObject
{
    Q_OBJECT

private slots:
    // The chained assignment resets both language values to English before each case, since
    // russianTexts changes the current language.
    void init() { g_settings.language = g_currentLanguage = 0; }
    void startsFromWhatTheSheetShows_data();
    void startsFromWhatTheSheetShows();
    void returnTakesTheText();
    void russianTexts();
};

void TestCaptionDialog::startsFromWhatTheSheetShows_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    // With no caption typed, the dialog starts from the picture's list name; otherwise it starts
    // from the earlier caption.
    QTest::newRow("none typed: the list name") << QString() << "IMG_0042.jpg";
    QTest::newRow("typed before") << "Пирс на закате" << "Пирс на закате";
}

void TestCaptionDialog::startsFromWhatTheSheetShows()
{
    QFETCH(QString, current);
    QFETCH(QString, shown);
    // The arguments are an empty owner area, the picture's list name and the current caption.
    CaptionDialog dialog({}, QStringLiteral("IMG_0042.jpg"), current);
    QCOMPARE(dialog.text(), shown);
    // All of it is selected, so that typing replaces it.
    QCOMPARE(dialog.m_textEdit->selectedText(), shown);
    // The prompt quotes the list name in typographic quotes.
    QVERIFY(dialog.m_promptLabel->text().contains(QStringLiteral("“IMG_0042.jpg”")));
}

void TestCaptionDialog::returnTakesTheText()
{
    CaptionDialog dialog({}, QStringLiteral("a.png"), QString());
    dialog.show();
    // The dialog must be active so the typed keys reach its focused field.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.m_textEdit->setFocus();
    QTest::keyClicks(dialog.m_textEdit, QStringLiteral("Harbour"));
    QTest::keyClick(dialog.m_textEdit, Qt::Key_Return);
    // Return in the field accepts the dialog exactly once and keeps the typed text.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.text(), QStringLiteral("Harbour"));
}

void TestCaptionDialog::russianTexts()
{
    // Only the current language is switched; the dialog's texts follow it.
    g_currentLanguage = 1;
    CaptionDialog dialog({}, QStringLiteral("a.png"), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Подпись"));
    QCOMPARE(dialog.m_promptLabel->text(), QStringLiteral("Подпись к “a.png”:"));
    QCOMPARE(dialog.m_buttons.close->text(), QStringLiteral("Закрыть"));
}

QTEST_MAIN(TestCaptionDialog)
#include "tst_captiondialog.moc"

// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "core/settings.h"
#include "windows/formatoptionspanel.h"

// The parameters beside the save dialog from the keyboard alone.
class TestFormatOptionsPanel : public QObject
{
    Q_OBJECT

private slots:
    // Code 2 shows the JPEG quality bar and code 5 shows the WebP one.
    void qualityFromTheKeyboard_data()
    {
        QTest::addColumn<int>("formatCode");
        QTest::newRow("JPEG") << 2;
        QTest::newRow("WebP") << 5;
    }
    void qualityFromTheKeyboard()
    {
        QFETCH(int, formatCode);
        // Both qualities start at 80, so each key step is counted from a known value.
        g_settings.jpegQuality = 80;
        g_settings.webpQuality = 80;
        FormatOptionsPanel panel;
        panel.showImageParams(formatCode);
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QScrollBar *bar = formatCode == 2 ? panel.m_jpegQualityBar : panel.m_webpQualityBar;
        // Activated, the window puts the focus on its first control: the quality.
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(bar->value(), 80);
        const auto quality = [formatCode] {
            return int(formatCode == 2 ? g_settings.jpegQuality : g_settings.webpQuality);
        };
        // Each key moves the bar and writes the setting at once: Right gives 81, two Lefts give
        // 79, PageUp adds 10 for 89, and End goes to the maximum, 100.
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(quality(), 81);
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(quality(), 79);
        QTest::keyClick(bar, Qt::Key_PageUp);
        QCOMPARE(quality(), 89);
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(quality(), 100);
        // Hides the panel so it is not left up after the case.
        panel.hideImageParams();
    }
};

QTEST_MAIN(TestFormatOptionsPanel)
#include "tst_formatoptionspanel.moc"

// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/messagebox.h"
#include "dialogs/aboutinfo.h"
#include "dialogs/messagetext.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "look/shadowlabel.h"
#include "look/windowconventions.h"
#include "platform/sounds.h"

namespace {

// Fixed system facts in which only the 64-bit flag, the FPU flag and the processor count vary. The
// parts 6, 1 and 55 are what the version label check expects to read back as "6.1.55".
SystemFacts facts(bool wow64, bool fpu, int count)
{
    SystemFacts f;
    f.productName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    f.major = 6;
    f.minor = 1;
    f.build = 55;
    f.wow64 = wow64;
    f.processorModel = QStringLiteral("Model X");
    f.hasFpu = fpu;
    f.processorCount = count;
    return f;
}

// The seconds value selects the kind of entrance and exit. A clock of 3190 MHz is supplied so
// that, as the first test states, nothing is measured.
AboutInputs inputs(int seconds)
{
    AboutInputs in;
    in.version = QStringLiteral("1.3");
    in.year = QStringLiteral("2013");
    in.seconds = seconds;
    in.facts = facts(true, false, 1);
    in.clockMHz = 3190.0;
    return in;
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void processorLineFromGivenFacts_data();
    void processorLineFromGivenFacts();
    void versionAndBeta();
    void startGeometry_data();
    void startGeometry();
    void entranceEndsInPlaceAndDoesNotReplay_data();
    void entranceEndsInPlaceAndDoesNotReplay();
    void closingRunsTheExit_data();
    void closingRunsTheExit();
    void pulledBackAfterAMove();
    void hintsFollowTheLanguageSetting_data();
    void hintsFollowTheLanguageSetting();
    void linksOpenThroughTheOpener();
    void linkFailureShowsTheMessage_data();
    void linkFailureShowsTheMessage();
    void entryOperationShowsOneWindow();

private:
    // Collects the names of played sounds instead of playing them. It is installed before each
    // test and removed after it.
    RecordingSounds m_sounds;
};

// Caption and edge sizes are fixed so that window frames come out the same on every run.
void TestAboutDialog::initTestCase()
{
    g_programTitle = QStringLiteral("Quiltora");
    g_captionHeight = 18;
    g_edgeWidth = g_edgeHeight = 2;
}

// Every test starts from English, no border allowance and an empty sound record.
void TestAboutDialog::init()
{
    g_settings.language = g_currentLanguage = 0;
    g_borderAllowance = 0;
    m_sounds.played.clear();
    setSoundService(&m_sounds);
}

void TestAboutDialog::cleanup()
{
    setSoundService(nullptr);
}

void TestAboutDialog::processorLineFromGivenFacts_data()
{
    QTest::addColumn<bool>("wow64");
    QTest::addColumn<bool>("fpu");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mhz");
    QTest::newRow("one processor, no fpu, 64-bit") << true << false << 1 << 3190.0;
    QTest::newRow("four processors with fpu") << false << true << 4 << 2400.0;
}

void TestAboutDialog::processorLineFromGivenFacts()
{
    QFETCH(bool, wow64);
    QFETCH(bool, fpu);
    QFETCH(int, count);
    QFETCH(double, mhz);
    AboutInputs in = inputs(3);
    in.facts = facts(wow64, fpu, count);
    in.clockMHz = mhz;
    AboutDialog window(in);
    // Given a clock, nothing is measured and the line is there at once.
    QCOMPARE(window.m_infoLabel->text(), processorLine(*in.facts, mhz));
    // The "(64) " prefix must appear exactly when wow64 is set, and be absent otherwise.
    QCOMPARE(window.m_infoLabel->text().startsWith(QLatin1String("(64) ")), wow64);
    QCOMPARE(window.m_windowsLabel->text(), in.facts->productName);
    QCOMPARE(window.m_systemVersionLabel->text().trimmed(), QStringLiteral("6.1.55"));
    QVERIFY(!window.m_systemVersionPanel->isHidden());
    // Building the dialog plays exactly one sound, even though the dialog is never shown.
    QCOMPARE(m_sounds.played, QStringList{QStringLiteral("resource about")});
}

void TestAboutDialog::versionAndBeta()
{
    AboutInputs in = inputs(3);
    AboutDialog plain(in);
    QCOMPARE(plain.m_titleLabel->text(), g_programTitle);
    QCOMPARE(plain.m_versionLabel->text(), QStringLiteral("1.3"));
    QVERIFY(plain.m_betaLabel->isHidden());
    QVERIFY(plain.m_copyrightLabel->text().contains(QLatin1String("2013")));
    // The beta label depends only on the inputs, so a second dialog is built from the changed
    // copy.
    in.beta = true;
    AboutDialog beta(in);
    QVERIFY(!beta.m_betaLabel->isHidden());
}

void TestAboutDialog::startGeometry_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("second 0 unrolls from a 1-pixel client") << 0;
    QTest::newRow("second 5 slides up from below") << 5;
    QTest::newRow("second 35 slides up from below") << 35;
}

void TestAboutDialog::startGeometry()
{
    QFETCH(int, seconds);
    AboutDialog window(inputs(seconds));
    const AboutMotionPlan &plan = window.motionPlan();
    const WorkArea area = WindowConventions::workAreaFor(&window);
    // The final frame must equal the frame centred on the work area with zero offsets.
    const WindowPos centred = alignOnWorkArea(plan.final.width, plan.final.height, 0, 0, area);
    QCOMPARE(plan.final.left, centred.left);
    QCOMPARE(plan.final.top, centred.top);
    QVERIFY(plan.animated);
    // A seconds value that is a multiple of 10 selects the unroll: the window starts at the
    // centred spot with a 1-pixel height. Any other value, 5 or 35 (35 % 10 = 5), starts at full
    // size with its top at the work area's bottom, out of sight.
    if (seconds % 10 == 0) {
        QCOMPARE(window.pos(), QPoint(centred.left, centred.top));
        QCOMPARE(window.size(), QSize(plan.final.width, 1));
    } else {
        QCOMPARE(window.pos(), QPoint(centred.left, area.bottom()));
        QCOMPARE(window.size(), QSize(plan.final.width, plan.final.height));
    }
}

void TestAboutDialog::entranceEndsInPlaceAndDoesNotReplay_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("unroll") << 0;
    QTest::newRow("slide from the top-right corner") << 2;
    QTest::newRow("slide up") << 5;
    QTest::newRow("grow") << 9;
}

void TestAboutDialog::entranceEndsInPlaceAndDoesNotReplay()
{
    QFETCH(int, seconds);
    AboutDialog window(inputs(seconds));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits up to 10 seconds for the entrance to finish before checking that the window rests
    // exactly on its final frame.
    QTRY_VERIFY_WITH_TIMEOUT(!window.entranceRunning(), 10000);
    const AboutFrame final = window.motionPlan().final;
    QCOMPARE(window.currentFrame(), final);
    QCOMPARE(window.size(), QSize(final.width, final.height));
    QCOMPARE(window.pos(), QPoint(final.left, final.top));

    // Switching away and back again: a new activation, and the window stays put.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QVERIFY(!window.entranceRunning());
    QCOMPARE(window.currentFrame(), final);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral(" About for «")));
    QVERIFY(window.windowTitle().endsWith(QStringLiteral("» ...")));
}

void TestAboutDialog::closingRunsTheExit_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("how");
    QTest::newRow("kind 0 by Close") << 0 << "button";
    QTest::newRow("kind 5 by Esc") << 5 << "esc";
    QTest::newRow("kind 7 by the close box") << 7 << "close";
}

void TestAboutDialog::closingRunsTheExit()
{
    QFETCH(int, seconds);
    QFETCH(QString, how);
    AboutDialog window(inputs(seconds));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.entranceRunning(), 10000);
    // The three rows close the dialog through the Close button, the Esc key and close(), which
    // stands for the close box.
    if (how == QLatin1String("button"))
        QTest::mouseClick(window.m_closeButton, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
    // The window stays up while it leaves.
    QVERIFY(window.isVisible());
    // Closing must not hide the window at once. The exit animation runs first, and only then does
    // the window disappear.
    QVERIFY(window.exitRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    const AboutFrame last = window.currentFrame();
    // Seconds 0 exits by rolling up to a height of 1. Seconds 5 and 7 leave with the top at or
    // below the work area's bottom.
    if (seconds % 10 == 0)
        QCOMPARE(last.height, 1);
    else
        QVERIFY(last.top >= WindowConventions::workAreaFor(&window).bottom());
    // Every closing path ends with the Rejected result.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestAboutDialog::pulledBackAfterAMove()
{
    AboutDialog window(inputs(3));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.entranceRunning(), 10000);
    const WorkArea area = WindowConventions::workAreaFor(&window);
    // The window is moved 100 pixels above and left of the work area. It must pull itself back to
    // the work area's top-left corner within QTRY_COMPARE's default timeout.
    window.move(area.left - 100, area.top - 100);
    QTRY_COMPARE(window.pos(), QPoint(area.left, area.top));
}

void TestAboutDialog::hintsFollowTheLanguageSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("closeHint");
    QTest::addColumn<QString>("homeHint");
    QTest::newRow("English setting") << 0 << " click here to close "
                                     << " open the homepage ";
    QTest::newRow("Russian setting, English texts") << 1 << " нажмите здесь, чтобы закрыть "
                                                    << " открыть домашнюю страницу ";
}

void TestAboutDialog::hintsFollowTheLanguageSetting()
{
    QFETCH(int, setting);
    QFETCH(QString, closeHint);
    QFETCH(QString, homeHint);
    // The setting and the current language are set apart on purpose. The row named "Russian
    // setting, English texts" expects hints that follow the setting while the current language
    // stays 0.
    g_settings.language = std::uint8_t(setting);
    g_currentLanguage = 0;
    AboutDialog window(inputs(3));
    QCOMPARE(window.m_closeButton->toolTip(), closeHint);
    QCOMPARE(window.m_copyrightLabel->toolTip(), homeHint);
    // The captions stay English either way.
    QCOMPARE(window.m_closeButton->text(), QStringLiteral("Close"));
    QCOMPARE(window.m_systemInfoButton->text(), QStringLiteral("SysInfo..."));
}

void TestAboutDialog::linksOpenThroughTheOpener()
{
    AboutDialog window(inputs(3));
    QList<QUrl> opened;
    // The opener records each URL and reports success, so clicking a link never starts a real
    // browser or mail program.
    window.setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.m_copyrightLabel, Qt::LeftButton);
    QTest::mouseClick(window.m_telephoneLabel, Qt::LeftButton);
    QCOMPARE(opened, (QList<QUrl>{QUrl(makerHomePage()), QUrl(makerMailLink(g_programTitle))}));
    QCOMPARE(opened.last().scheme(), QStringLiteral("mailto"));
}

void TestAboutDialog::linkFailureShowsTheMessage_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("start");
    QTest::newRow("English") << 0 << "Unable to start «Load Page»";
    QTest::newRow("Russian") << 1 << "Невозможно запустить";
}

void TestAboutDialog::linkFailureShowsTheMessage()
{
    QFETCH(int, setting);
    QFETCH(QString, start);
    g_settings.language = g_currentLanguage = std::uint8_t(setting);
    AboutDialog window(inputs(3));
    // An opener that always fails makes the click raise the error message box.
    window.setUrlOpener([](const QUrl &) { return false; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString shown;
    // The modal message box would block mouseClick. The 10 ms timer fires inside the box's own
    // event loop, copies its title and rejects it, which lets the click return.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&shown] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown = box->m_titleLabel->text();
        box->reject();
    });
    watcher.start(10);
    QTest::mouseClick(window.m_copyrightLabel, Qt::LeftButton);
    watcher.stop();
    // If no box ever appeared, shown stays empty and the check fails; the message prints whatever
    // title was seen.
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
}

void TestAboutDialog::entryOperationShowsOneWindow()
{
    int windows = 0;
    // Inside the showing, F1 asks for the About window again and gets nothing new.
    QTimer::singleShot(0, this, [&windows] {
        showAboutWindow(QStringLiteral("1.3"), QStringLiteral("2013"), false);
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *w : tops)
            windows += qobject_cast<AboutDialog *>(w) && w->isVisible() ? 1 : 0;
        if (auto *about = qobject_cast<AboutDialog *>(QApplication::activeModalWidget()))
            about->reject();
    });
    showAboutWindow(QStringLiteral("1.3"), QStringLiteral("2013"), false);
    // Exactly one About dialog was visible during the nested request.
    QCOMPARE(windows, 1);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"

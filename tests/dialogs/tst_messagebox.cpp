// SPDX-License-Identifier: MIT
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

Q_DECLARE_METATYPE(TOwnerRect)

namespace {
// Frame metrics as the start-up would find them.
constexpr int Caption = 18;
constexpr int Edge = 2;
const QSize MinClient(218 - 4 * Edge, 114 - Caption - 4 * Edge);
} // namespace

class TestZolvMessages : public QObject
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
    void sizing_data();
    void sizing();
    void placement_data();
    void placement();
    void stressedFont();
    void entryOperation();

private:
    RecordingSounds m_sounds;
};

void TestZolvMessages::initTestCase()
{
    CaptionHeight = Caption;
    EdgeWidth = EdgeHeight = Edge;
    SetSoundService(&m_sounds);
}

void TestZolvMessages::init()
{
    m_sounds.played.clear();
    Settings.Language = 0;
}

void TestZolvMessages::cleanupTestCase()
{
    SetSoundService(nullptr);
}

void TestZolvMessages::buttonsAndSounds_data()
{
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
    QTest::newRow("4 confirm plays its own sound") << 4 << 0 << true << "Yes"
                                                   << "Cancel" << true << "resource ZolvIncorrec";
    QTest::newRow("5 alert") << 5 << 0 << false << "Yes"
                             << "Close" << true << "system 1";
    QTest::newRow("6 stressed question") << 6 << 1 << true << "Да"
                                         << "Нет" << true << "system 1";
    QTest::newRow("7 stressed warning") << 7 << 0 << false << "Yes"
                                        << "Close" << true << "system 1";
    QTest::newRow("9 stays English, silent, no icon") << 9 << 1 << true << "Yes"
                                                      << "Cancel" << false << "";
    QTest::newRow("255") << 255 << 0 << true << "Yes"
                         << "Cancel" << false << "";
}

void TestZolvMessages::buttonsAndSounds()
{
    QFETCH(int, kind);
    QFETCH(int, language);
    QFETCH(bool, yesShown);
    QFETCH(QString, yes);
    QFETCH(QString, right);
    QFETCH(bool, icon);
    QFETCH(QString, sound);
    Settings.Language = static_cast<std::uint8_t>(language);
    TfrmZolvMsg box(QStringLiteral("Text"), static_cast<std::uint8_t>(kind), false, {});
    box.show();
    QCOMPARE(box.btnOk->isVisible(), yesShown);
    if (yesShown)
        QCOMPARE(box.btnOk->text(), yes);
    QCOMPARE(box.btnClose->text(), right);
    QVERIFY(box.btnClose->isVisible());
    QCOMPARE(box.btnClose->geometry(), QRect(80, 0, 90, 25)); // stays where it is
    QCOMPARE(!box.imgIcon->pixmap().isNull(), icon);
    QCOMPARE(m_sounds.played.join(QLatin1Char(',')), sound);
    QVERIFY(box.btnOk->focusPolicy() == Qt::NoFocus && !box.btnClose->isDefault());
    box.reject();
}

void TestZolvMessages::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("result");
    QTest::newRow("3 Yes") << 3 << "yes" << true;
    QTest::newRow("3 No") << 3 << "right" << false;
    QTest::newRow("3 close box") << 3 << "close" << false;
    QTest::newRow("3 Esc") << 3 << "esc" << false;
    QTest::newRow("1 Close") << 1 << "right" << false;
    QTest::newRow("1 Esc") << 1 << "esc" << false;
    QTest::newRow("9 Yes") << 9 << "yes" << true;
    QTest::newRow("4 Cancel") << 4 << "right" << false;
}

void TestZolvMessages::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(bool, result);
    TfrmZolvMsg box(QStringLiteral("Sure?"), static_cast<std::uint8_t>(kind), false, {});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (how == QLatin1String("yes"))
        QTest::mouseClick(box.btnOk, Qt::LeftButton);
    else if (how == QLatin1String("right"))
        QTest::mouseClick(box.btnClose, Qt::LeftButton);
    else if (how == QLatin1String("close"))
        box.close();
    else
        QTest::keyClick(&box, Qt::Key_Escape);
    QTRY_VERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
}

void TestZolvMessages::sizing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wider");
    QTest::addColumn<bool>("taller");
    QTest::newRow("one short line: minimum size") << "Done." << false << false;
    QTest::newRow("six lines: taller only") << "a\rb\rc\rd\re\rf" << false << true;
    QTest::newRow("one very long line: wider only") << QString(400, u'W') << true << false;
    QTest::newRow("CR LF counts once") << "a\r\nb" << false << false;
}

void TestZolvMessages::sizing()
{
    QFETCH(QString, text);
    QFETCH(bool, wider);
    QFETCH(bool, taller);
    TfrmZolvMsg box(text, 0, false, {});
    box.show();
    const QSize size = box.size();
    QCOMPARE(size.width() > MinClient.width(), wider);
    QCOMPARE(size.height() > MinClient.height(), taller);
    if (!wider)
        QCOMPARE(size.width(), MinClient.width());
    if (!taller)
        QCOMPARE(size.height(), MinClient.height());
    if (wider)
        QCOMPARE(size.width(), 48 + box.lblTitle->width() + 8);
    if (taller)
        QCOMPARE(size.height(), 10 + box.lblTitle->height() + 40);
    // The buttons sit in the bottom right corner.
    QCOMPARE(box.pnlButton->geometry().bottomRight(), box.pnlGeneralPanel->rect().bottomRight());
    // Tabs expand instead of counting as one character.
    TfrmZolvMsg tabbed(QStringLiteral("\tx"), 0, false, {});
    QVERIFY(tabbed.lblTitle->width() >= 8 * tabbed.lblTitle->fontMetrics().averageCharWidth());
    box.reject();
}

void TestZolvMessages::placement_data()
{
    QTest::addColumn<TOwnerRect>("owner");
    QTest::addColumn<bool>("overOwner");
    QTest::newRow("large owner: centred over it") << TOwnerRect{100, 100, 400, 600} << true;
    QTest::newRow("no owner: work area") << TOwnerRect{100, 100, 0, 600} << false;
    QTest::newRow("owner as high as the box: work area") << TOwnerRect{100, 100, 114, 600} << false;
    QTest::newRow("owner narrower than the box: work area")
        << TOwnerRect{100, 100, 400, 200} << false;
}

void TestZolvMessages::placement()
{
    QFETCH(TOwnerRect, owner);
    QFETCH(bool, overOwner);
    TfrmZolvMsg box(QStringLiteral("Where am I?"), 0, false, owner);
    box.show();
    const WorkArea area = WindowConventions::workAreaFor(&box);
    const QPoint expected =
        overOwner ? QPoint((600 - 218) / 2 + 100, (400 - 114) / 2 + 100)
                  : QPoint(area.left + (area.width - 218) / 2, area.top + (area.height - 114) / 2);
    QCOMPARE(box.pos(), expected);
    box.reject();
}

void TestZolvMessages::stressedFont()
{
    TfrmZolvMsg plain(QStringLiteral("x"), 0, false, {});
    TfrmZolvMsg confirm(QStringLiteral("x"), 4, false, {});
    QCOMPARE(confirm.lblTitle->font().pointSize(), 14);
    QVERIFY(confirm.lblTitle->font().bold());
    QCOMPARE(confirm.lblTitle->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    QCOMPARE(plain.lblTitle->font().pixelSize(), 16);
    QCOMPARE(plain.lblTitle->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    TfrmZolvMsg alert(QStringLiteral("x"), 5, false, {});
    QCOMPARE(alert.lblTitle->font().pointSize(), 24);
    QCOMPARE(alert.lblTitle->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    TfrmZolvMsg onTop(QStringLiteral("x"), 0, true, {});
    QVERIFY(onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestZolvMessages::entryOperation()
{
    // The modal loop ends by a click on Yes made from a timer.
    QTimer::singleShot(0, this, [] {
        auto *box = qobject_cast<TfrmZolvMsg *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->btnOk->click();
    });
    QVERIFY(ShowMessageBoxOver({}, QStringLiteral("Go on?"), mkQuestion, false));
    QTimer::singleShot(0, this, [] {
        if (auto *box = qobject_cast<TfrmZolvMsg *>(QApplication::activeModalWidget()))
            box->btnClose->click();
    });
    QVERIFY(!ConfirmExit({}));
}

QTEST_MAIN(TestZolvMessages)
#include "tst_messagebox.moc"

// SPDX-License-Identifier: MIT
#include <QEnterEvent>
#include <QTest>
#include <QToolButton>

#include "look/hoverbutton.h"
#include "look/hovercheckbox.h"
#include "look/cursors.h"
#include "look/hoverlabel.h"
#include "look/hovershadowlabel.h"
#include "look/widgetstyle.h"

namespace {

// The local, scene and global positions are all (2, 2). The event is sent directly, so the hover
// code runs without a real pointer.
void enter(QWidget *w)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

// Sets the normal colour on the given role and a 13-pixel font with the given boldness, both set
// explicitly on the widget. The leave checks then compare the widget's font, its resolve mask and
// its palette with these values.
template <typename Control>
Control *makeControl(QWidget *parent, QPalette::ColorRole role, const QColor &normal, bool bold)
{
    auto *control = new Control(parent);
    QPalette p = control->palette();
    p.setColor(role, normal);
    control->setPalette(p);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(13);
    f.setBold(bold);
    control->setFont(f);
    return control;
}

} // namespace

class TestHoverControls : public QObject
{
    Q_OBJECT

private slots:
    void restoredOnLeave_data();
    void restoredOnLeave();
    void changeMadeInsideIsUndone();
    void changeMadeOutsideLasts();
    void disabledButtonLooksDisabled();
    void shadowLabel();
    void copiesHoverButton();
    void copiesSpeedButton();
};

// styleMove is cast to FontStyle, and the row names give 0 as no style, 1 as bold and 4 as
// underline. A bold button with an empty hover style is not bold under the mouse: the hover style
// replaces the font's own style and is not added to it.
void TestHoverControls::restoredOnLeave_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("styleMove");
    QTest::addColumn<bool>("boldInside");
    QTest::newRow("button, empty style: bold is lost inside") << "button" << true << 0 << false;
    QTest::newRow("button, bold style: stays bold") << "button" << true << 1 << true;
    QTest::newRow("check box, underline inside") << "check" << false << 4 << false;
    QTest::newRow("label, same style: no change") << "label" << false << 0 << false;
    QTest::newRow("shadow label, bold inside") << "rx" << false << 1 << true;
}

// Only the button uses ButtonText; the other three controls colour WindowText. Each branch repeats
// the setters because they are called on each control's own class. The font's pixel size stays 13
// under the mouse.
void TestHoverControls::restoredOnLeave()
{
    QFETCH(QString, control);
    QFETCH(bool, bold);
    QFETCH(int, styleMove);
    QFETCH(bool, boldInside);
    QWidget form;
    QWidget *w = nullptr;
    QPalette::ColorRole role = QPalette::WindowText;
    const QColor normal(0, 128, 0);
    const QColor move(0, 128, 128);
    const FontStyles styles(static_cast<FontStyle>(styleMove));
    if (control == QLatin1String("button")) {
        role = QPalette::ButtonText;
        auto *c = makeControl<HoverButton>(&form, role, normal, bold);
        c->setFontColorMove(move);
        c->setFontStyleMove(styles);
        w = c;
    } else if (control == QLatin1String("check")) {
        auto *c = makeControl<HoverCheckBox>(&form, role, normal, bold);
        c->setFontColorMove(move);
        c->setFontStyleMove(styles);
        w = c;
    } else if (control == QLatin1String("label")) {
        auto *c = makeControl<HoverLabel>(&form, role, normal, bold);
        c->setFontColorMove(move);
        c->setFontStyleMove(styles);
        w = c;
    } else {
        auto *c = makeControl<HoverShadowLabel>(&form, role, normal, bold);
        c->setFontColorMove(move);
        c->setFontStyleMove(styles);
        w = c;
    }
    const QFont fontBefore = w->font();
    const QPalette paletteBefore = w->palette();

    enter(w);
    QCOMPARE(w->palette().color(role), move);
    QCOMPARE(w->font().bold(), boldInside);
    QCOMPARE(w->font().underline(), styles.testFlag(FontStyle::Underline));
    QCOMPARE(w->font().pixelSize(), 13);

    leave(w);
    QCOMPARE(w->palette().color(role), normal);
    QCOMPARE(w->font(), fontBefore);
    QCOMPARE(w->font().resolveMask(), fontBefore.resolveMask());
    QCOMPARE(w->palette(), paletteBefore);
    // A second leave without entry changes nothing.
    leave(w);
    QCOMPARE(w->font(), fontBefore);
}

// A font set while the mouse is inside is thrown away on leave. The label gets back the 11-pixel
// font it had on entry, not the 20-pixel one.
void TestHoverControls::changeMadeInsideIsUndone()
{
    HoverLabel label;
    label.setFontColorMove(Qt::red);
    QFont f = label.font();
    f.setPixelSize(11);
    label.setFont(f);
    enter(&label);
    QFont bigger = label.font();
    bigger.setPixelSize(20);
    label.setFont(bigger);
    leave(&label);
    QCOMPARE(label.font().pixelSize(), 11);
}

// A palette changed between two hovers is kept, so each entry saves the state it finds at that
// moment. Leaving then brings back blue, not the colour saved on the first entry.
void TestHoverControls::changeMadeOutsideLasts()
{
    HoverButton button;
    enter(&button);
    leave(&button);
    QPalette p = button.palette();
    p.setColor(QPalette::ButtonText, Qt::blue);
    button.setPalette(p);
    enter(&button);
    // Nothing stored on the form: white under the mouse.
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::white));
    leave(&button);
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::blue));
}

// setTextColour sets the active caption colour and also a grey (128, 128, 128) for the disabled
// group. Entering a disabled button does not touch that disabled colour.
void TestHoverControls::disabledButtonLooksDisabled()
{
    HoverButton button;
    setTextColour(&button, QColor(0, 128, 0), QPalette::ButtonText);
    QCOMPARE(button.palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 128, 0));
    const QColor grey(128, 128, 128);
    QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText), grey);
    // Even under the mouse the disabled caption stays grey.
    button.setEnabled(false);
    enter(&button);
    QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText), grey);
    leave(&button);
}

// Defaults are a white shadow and a black shadow under the mouse. While hovered, shadowColor()
// reports the hover colour, and leaving brings back the yellow.
void TestHoverControls::shadowLabel()
{
    HoverShadowLabel label;
    QCOMPARE(label.shadowColor(), QColor(Qt::white));
    QCOMPARE(label.shadowColorMove(), QColor(Qt::black));
    label.setShadowColor(QColor(255, 255, 0));
    label.setShadowColorMove(QColor(0, 0, 128));
    enter(&label);
    QCOMPARE(label.shadowColor(), QColor(0, 0, 128));
    leave(&label);
    QCOMPARE(label.shadowColor(), QColor(255, 255, 0));
}

// The copy takes over the hover colour and style, the enabled state, the focus policy and the
// original's clicked connections: clicking the copy runs the lambda connected to english. The
// tooltip argument's trailing "|" is not part of the resulting tooltip. The copy is enabled before
// click() because a disabled button ignores click().
void TestHoverControls::copiesHoverButton()
{
    QWidget form;
    auto *english = new HoverButton(&form);
    auto *russian = new HoverButton(&form);
    english->setFontColorMove(QColor(0, 128, 128));
    english->setFontStyleMove(FontStyle::Bold);
    english->setEnabled(false);
    english->setFocusPolicy(Qt::NoFocus);
    int clicks = 0;
    connect(english, &QAbstractButton::clicked, &form, [&clicks] { ++clicks; });
    copyHoverButton(russian, english, QStringLiteral("Закрыть"),
                    QStringLiteral(" нажмите здесь, чтобы закрыть |"));
    QCOMPARE(russian->text(), QStringLiteral("Закрыть"));
    QCOMPARE(russian->toolTip(), QStringLiteral(" нажмите здесь, чтобы закрыть "));
    QCOMPARE(russian->fontColorMove(), QColor(0, 128, 128));
    QCOMPARE(russian->fontStyleMove(), FontStyles(FontStyle::Bold));
    QVERIFY(!russian->isEnabled());
    QCOMPARE(russian->focusPolicy(), Qt::NoFocus);
    russian->setEnabled(true);
    russian->click();
    QCOMPARE(clicks, 1);
}

// Cursors are installed so that programCursor(CursorHand) comes from the program's table; the copy
// gets that cursor, which the test checks by its hot spot. restoreCursors at the end puts the
// process-wide cursor state back. The hidden state, auto-raise and text-under-icon style are
// copied as well.
void TestHoverControls::copiesSpeedButton()
{
    installCursors();
    QWidget bar;
    auto *english = new QToolButton(&bar);
    auto *russian = new QToolButton(&bar);
    english->setAutoRaise(true);
    english->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    english->hide();
    int clicks = 0;
    connect(english, &QAbstractButton::clicked, &bar, [&clicks] { ++clicks; });
    copySpeedButton(russian, english, QStringLiteral("Выход"),
                    QStringLiteral(" нажмите здесь для выхода |"));
    QCOMPARE(russian->text(), QStringLiteral("Выход"));
    QVERIFY(russian->autoRaise());
    QCOMPARE(russian->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(russian->isHidden());
    QCOMPARE(russian->cursor().hotSpot(), programCursor(CursorHand).hotSpot());
    russian->click();
    QCOMPARE(clicks, 1);
    restoreCursors();
}

QTEST_MAIN(TestHoverControls)
#include "tst_hovercontrols.moc"

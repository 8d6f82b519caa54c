// SPDX-License-Identifier: MIT
#include "look/hoverbutton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

#include "core/language.h"
#include "look/cursors.h"
#include "look/focusmark.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"

namespace {

// A source given a program slot carries it in the cursorSlot property. The twin joins the same
// slot so it is tracked and animated on its own; otherwise it gets a plain copy of the source's
// QCursor.
void copyCursor(QWidget *target, const QWidget *source)
{
    const int slot = source->property("cursorSlot").toInt();
    if (slot > 0)
        setProgramCursor(target, slot);
    else
        target->setCursor(source->cursor());
}

} // namespace

// Seeding the hover style from the current font means that, until setFontStyleMove is called,
// hovering changes only the colour.
HoverButton::HoverButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = fontStylesOf(font());
}

void HoverButton::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void HoverButton::setFontStyleMove(FontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void HoverButton::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QPushButton::leaveEvent(event);
}

// State_HasFocus is cleared so the style draws no focus look of its own. The dotted mark is then
// drawn 3 pixels inside the edge in the button's text colour.
void HoverButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus())
        drawFocusMark(painter, rect().adjusted(3, 3, -3, -3),
                      palette().color(QPalette::ButtonText));
}

// Return or Enter with no modifier except the keypad flag is consumed even when the button is
// disabled, so it never reaches the dialog. Auto-repeats are dropped, so holding the key clicks
// once.
void HoverButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (isEnabled() && !event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void copyHoverButton(HoverButton *target, const HoverButton *source, const QString &caption,
                     const QString &hint)
{
    copyCursor(target, source);
    target->setEnabled(source->isEnabled());
    target->setFont(source->font());
    target->setPalette(source->palette());
    target->setFontColorMove(source->fontColorMove());
    target->setFontStyleMove(source->fontStyleMove());
    target->setFocusPolicy(source->focusPolicy());
    // isHidden rather than isVisible: a source in a window not yet shown still passes on its own
    // explicit visibility.
    target->setVisible(!source->isHidden());
    // Re-emitting the source's signal runs whatever handlers the source has.
    QObject::connect(target, &QAbstractButton::clicked, source, &QAbstractButton::clicked);
    target->setText(caption);
    setHint(target, hint);
    target->setIcon(source->icon());
    target->setIconSize(source->iconSize());
}

void copySpeedButton(QToolButton *target, const QToolButton *source, const QString &caption,
                     const QString &hint)
{
    // Unlike copyHoverButton, the source's cursor is not copied; the target always joins the hand
    // slot.
    setProgramCursor(target, CursorHand);
    target->setEnabled(source->isEnabled());
    target->setAutoRaise(source->autoRaise());
    target->setFont(source->font());
    target->setPalette(source->palette());
    target->setToolButtonStyle(source->toolButtonStyle());
    target->setVisible(!source->isHidden());
    QObject::connect(target, &QAbstractButton::clicked, source, &QAbstractButton::clicked);
    target->setText(caption);
    setHint(target, hint);
    target->setIcon(source->icon());
    target->setIconSize(source->iconSize());
}

// The layout becomes panel's own layout, with a 3-pixel top margin. The stretch pushes the button
// to the right, top-aligned, and the size grip follows it in the bottom right corner.
HoverButton *addCloseButtonRow(QWidget *panel, int leftMargin)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(leftMargin, 3, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    HoverButton *button = makeCloseButton(panel);
    row->addWidget(button, 0, Qt::AlignTop);
    row->addWidget(new QSizeGrip(panel), 0, Qt::AlignBottom | Qt::AlignRight);
    return button;
}

HoverButton *makeCloseButton(QWidget *parent)
{
    auto *button = new HoverButton(parent);
    button->setObjectName(QStringLiteral("closeButton"));
    button->setFixedSize(90, 25);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    button->setFont(font);
    setTextColour(button, QColor(0xFF, 0x00, 0x00), QPalette::ButtonText);
    button->setFontColorMove(QColor(0xFF, 0x00, 0xFF));
    // Taken after setFont, so hovering keeps the 11-pixel font's style and changes only the
    // colour.
    button->setFontStyleMove(fontStylesOf(button->font()));
    button->setIcon(buttonGlyphIcon(GlyphAbort));
    button->setIconSize(QSize(18, 18));
    // NoFocus keeps the button out of the Tab chain, and with autoDefault off it never becomes the
    // dialog's default button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

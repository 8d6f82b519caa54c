// SPDX-License-Identifier: MIT
#include "look/hoverbutton.h"

#include <QToolButton>

#include "core/language.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"

namespace {

void copyCursor(QWidget *target, const QWidget *source)
{
    const int slot = source->property("zolvCursorSlot").toInt();
    if (slot > 0)
        SetZolvCursor(target, slot);
    else
        target->setCursor(source->cursor());
}

void setHint(QWidget *target, const QString &hint)
{
    target->setToolTip(HintTooltip(hint));
    target->setStatusTip(HintStatus(hint));
}

} // namespace

TZolvBitBtn::TZolvBitBtn(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_hover.fontStyleMove = FontStylesOf(font());
}

void TZolvBitBtn::setFontColorMove(const QColor &colour)
{
    m_hover.fontColorMove = colour;
    update();
}

void TZolvBitBtn::setFontStyleMove(TFontStyles styles)
{
    m_hover.fontStyleMove = styles;
    update();
}

void TZolvBitBtn::enterEvent(QEnterEvent *event)
{
    m_hover.enter(this);
    QPushButton::enterEvent(event);
}

void TZolvBitBtn::leaveEvent(QEvent *event)
{
    m_hover.leave(this);
    QPushButton::leaveEvent(event);
}

void CopyHoverButton(TZolvBitBtn *target, const TZolvBitBtn *source, const QString &caption,
                     const QString &hint)
{
    copyCursor(target, source);
    target->setEnabled(source->isEnabled());
    target->setFont(source->font());
    target->setPalette(source->palette());
    target->setFontColorMove(source->FontColorMove());
    target->setFontStyleMove(source->FontStyleMove());
    target->setFocusPolicy(source->focusPolicy());
    target->setVisible(!source->isHidden());
    // Re-emitting the source's signal runs whatever handlers the source has.
    QObject::connect(target, &QAbstractButton::clicked, source, &QAbstractButton::clicked);
    target->setText(caption);
    setHint(target, hint);
    target->setIcon(source->icon());
    target->setIconSize(source->iconSize());
}

void CopySpeedButton(QToolButton *target, const QToolButton *source, const QString &caption,
                     const QString &hint)
{
    SetZolvCursor(target, CUR3DHAND);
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

TZolvBitBtn *MakeCloseButton(QWidget *parent)
{
    auto *button = new TZolvBitBtn(parent);
    button->setObjectName(QStringLiteral("btnClose"));
    button->setFixedSize(90, 25);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    button->setFont(font);
    SetTextColour(button, QColor(0xFF, 0x00, 0x00), QPalette::ButtonText);
    button->setFontColorMove(QColor(0xFF, 0x00, 0xFF));
    button->setFontStyleMove(FontStylesOf(button->font()));
    button->setIcon(ButtonGlyphIcon(BBABORT));
    button->setIconSize(QSize(18, 18));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

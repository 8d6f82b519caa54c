// SPDX-License-Identifier: MIT
#include "look/widgetstyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include "core/language.h"
#include "look/cursors.h"
#include "look/shadowlabel.h"

// A pixel size, unlike a point size, is not converted through the screen's resolution, so the text
// keeps the same height on every display.
QFont pixelFont(const char *family, int pixels, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour, QPalette::ColorRole role)
{
    // Starting from the widget's own palette changes only the one role and keeps every colour the
    // widget already had.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    // A disabled button says so: its caption goes grey whatever its colour.
    if (role == QPalette::ButtonText)
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    // The widget takes a copy of the palette, so later changes to it need another setPalette call.
    widget->setPalette(palette);
}

QScrollArea *clipArea(QWidget *parent, const char *name)
{
    auto *clip = new QScrollArea(parent);
    clip->setObjectName(QString::fromLatin1(name));
    clip->setFrameShape(QFrame::NoFrame);
    clip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable content grows with the area but not below its own minimum size, so a smaller
    // area clips it rather than squeezing it.
    clip->setWidgetResizable(true);
    // Only its content takes the focus: a stop on the area itself would show nothing.
    clip->setFocusPolicy(Qt::NoFocus);
    return clip;
}

QLabel *colouredLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font)
{
    auto *label = new QLabel(parent);
    // The object name lets findChild and style sheets find this label.
    label->setObjectName(QString::fromLatin1(name));
    setTextColour(label, colour);
    label->setFont(font);
    return label;
}

void setHint(QWidget *widget, const QString &hint)
{
    // Both tips come from the one hint text, so the tooltip and the status line always describe
    // the same thing.
    widget->setToolTip(hintTooltip(hint));
    widget->setStatusTip(hintStatus(hint));
}

ShadowLabel *makeInformationLabel(QWidget *parent)
{
    auto *label = new ShadowLabel(parent);
    label->setObjectName(QStringLiteral("informationLabel"));
    label->setShadowColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    // Word wrap lets the long message in a 64-pixel face break over several lines in a narrow
    // window.
    label->setWordWrap(true);
    label->setFont(pixelFont("Times New Roman", 64, true, true));
    setTextColour(label, QColor(0xC0, 0xC0, 0xC0));
    setProgramCursor(label, CursorWait);
    return label;
}

// SPDX-License-Identifier: MIT
#include "look/widgetstyle.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include "core/language.h"
#include "look/cursors.h"
#include "look/shadowlabel.h"

QFont PixelFont(const char *family, int pixels, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetTextColour(QWidget *widget, const QColor &colour, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    // A disabled button says so: its caption goes grey whatever its colour.
    if (role == QPalette::ButtonText)
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    widget->setPalette(palette);
}

QScrollArea *ClipArea(QWidget *parent, const char *name)
{
    auto *clip = new QScrollArea(parent);
    clip->setObjectName(QString::fromLatin1(name));
    clip->setFrameShape(QFrame::NoFrame);
    clip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setWidgetResizable(true);
    return clip;
}

QLabel *ColouredLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    SetTextColour(label, colour);
    label->setFont(font);
    return label;
}

void SetHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(HintTooltip(hint));
    widget->setStatusTip(HintStatus(hint));
}

TRxLabel *MakeInformationLabel(QWidget *parent)
{
    auto *label = new TRxLabel(parent);
    label->setObjectName(QStringLiteral("lblInformation"));
    label->setShadowColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(PixelFont("Times New Roman", 64, true, true));
    SetTextColour(label, QColor(0xC0, 0xC0, 0xC0));
    SetZolvCursor(label, CUR3DWAIT);
    return label;
}

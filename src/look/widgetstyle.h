// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QLabel;
class QScrollArea;
class ShadowLabel;
class QWidget;

// The small styling steps every window of the program repeats while building itself.

// A font of the given face and height in pixels.
QFont pixelFont(const char *family, int pixels, bool bold = false, bool italic = false);
// The widget's text in a colour.
void setTextColour(QWidget *widget, const QColor &colour,
                   QPalette::ColorRole role = QPalette::WindowText);
// A borderless area without scroll bars that shows content at no less than its minimum size:
// made smaller, it cuts the content off at its right and bottom edges instead of squeezing
// the content's children on top of each other. Tab passes over the area to its content.
QScrollArea *clipArea(QWidget *parent, const char *name);
// A named label in a colour and font.
QLabel *colouredLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font);
// A hint in the program's form: the tooltip before "|", the status-line text after it.
void setHint(QWidget *widget, const QString &hint);

// The large silver "select a picture" text that fills a window while it shows no picture.
ShadowLabel *makeInformationLabel(QWidget *parent);

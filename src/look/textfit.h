// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFont;
class QIcon;
class QLabel;

// Width in pixels of text drawn in font on the screen.
int measureTextWidth(const QString &text, const QFont &font);

// A path shortened with "..." in the middle to fit maxWidth pixels in font.
QString shortenFileName(const QString &fileName, const QFont &font, int maxWidth);

// "word: name" for a window title of at most maxWidth pixels in font: the name is shortened
// in the middle when needed, the word before it never.
QString titleWithName(const QString &word, const QString &name, const QFont &font, int maxWidth);

// The largest pixel size from font's own down to minimumPixels at which text is at most
// width pixels wide; minimumPixels when even that is too wide.
int fittingPixelSize(const QString &text, const QFont &font, int width, int minimumPixels);

// Pads text with spaces to about width pixels in font (see PadToWidth).
QString padToWidthInFont(const QString &text, int width, const QFont &font, int mode);

// Shows icon in image scaled to the label's height, proportions kept.
void drawIconScaled(const QIcon &icon, QLabel *image, bool transparent);

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFont;
class QIcon;
class QLabel;

// Width in pixels of text drawn in font on the screen.
int MeasureTextWidth(const QString &text, const QFont &font);

// A path shortened with "..." in the middle to fit maxWidth pixels in font.
QString ShortenFileName(const QString &fileName, const QFont &font, int maxWidth);

// Pads text with spaces to about width pixels in font (see PadToWidth).
QString PadToWidthInFont(const QString &text, int width, const QFont &font, int mode);

// Shows icon in image scaled to the label's height, proportions kept.
void DrawIconScaled(const QIcon &icon, QLabel *image, bool transparent);

// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QColor;

// The menu pictures, addressed by index as the windows expect them.
enum MenuImageIndex : int
{
    imExit = 0,
    imDescription = 1,
    imInformation = 2,
    imKeyboard = 3,
    imAbout = 4,
    imEnglish = 5,
    imRussian = 6,
    imRedBall = 7,
    imGreenBall = 8,
    imNew = 9,
    imOpen = 10,
    imView = 11,
    imProperties = 12,
    imDelete = 13,
    imMove = 14,
    imMoveUp = 15,
    imMoveDown = 16,
    imOptions = 17,
    imSave = 18,
    imClose = 19,
    imResizeHeight = 20,
    imResizeWidth = 21,
    imResize = 22,
    imCalculator = 23,
};

// The program's 16 x 16 menu image list, drawn from our SVG pictures at any pixel ratio.
class TImageList
{
public:
    static constexpr int Count = 24;
    QSize imageSize() const { return {16, 16}; }
    int count() const { return Count; }
    // An empty icon for an index out of range.
    QIcon icon(int index) const;
    QPixmap pixmap(int index, qreal devicePixelRatio = 1.0) const;
};

const TImageList &ImageMenu();

// The standard button glyphs.
enum ButtonGlyphIndex : int
{
    BBABORT = 0,
    BBALL = 1,
    BBCANCEL = 2,
    BBCLOSE = 3,
    BBHELP = 4,
    BBIGNORE = 5,
    BBNO = 6,
    BBOK = 7,
    BBRETRY = 8,
    BBYES = 9,
};

// The glyph pair side by side, normal then disabled: 36 x 18 (BBALL 36 x 19) logical pixels
// at the given pixel ratio. A null pixmap for an unknown index.
QPixmap ButtonGlyph(int index, qreal devicePixelRatio = 1.0);
// The same pair as an icon whose disabled mode is the glyph's own disabled picture.
QIcon ButtonGlyphIcon(int index);

// The Stop button's octagon, side x side logical pixels.
QIcon StopSignIcon();
// A flat silhouette of picture in colour (disabled menu pictures): its white and transparent
// pixels become transparent, every other pixel takes the colour.
QPixmap FlatSilhouette(const QPixmap &picture, const QColor &colour);
// Any SVG of the resources rendered at a logical size and pixel ratio.
QPixmap RenderSvg(const QString &path, QSize logicalSize, qreal devicePixelRatio);

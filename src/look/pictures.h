// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QColor;

// The menu pictures, addressed by index as the windows expect them.
enum MenuImageIndex : int
{
    MenuImageExit = 0,
    MenuImageDescription = 1,
    MenuImageInformation = 2,
    MenuImageKeyboard = 3,
    MenuImageAbout = 4,
    MenuImageEnglish = 5,
    MenuImageRussian = 6,
    MenuImageRedBall = 7,
    MenuImageGreenBall = 8,
    MenuImageNew = 9,
    MenuImageOpen = 10,
    MenuImageView = 11,
    MenuImageProperties = 12,
    MenuImageDelete = 13,
    MenuImageMove = 14,
    MenuImageMoveUp = 15,
    MenuImageMoveDown = 16,
    MenuImageOptions = 17,
    MenuImageSave = 18,
    MenuImageClose = 19,
    MenuImageResizeHeight = 20,
    MenuImageResizeWidth = 21,
    MenuImageResize = 22,
    MenuImageCalculator = 23,
    MenuImageFitPreview = 24,
    MenuImageTurnLeft = 25,
    MenuImageTurnRight = 26,
    MenuImageMirrorLeftRight = 27,
    MenuImageMirrorTopBottom = 28,
    MenuImageCrop = 29,
    MenuImageResetEdits = 30,
};

// The program's 16 x 16 menu image list, drawn from our SVG pictures at any pixel ratio.
class MenuImageList
{
public:
    static constexpr int Count = 31;
    QSize imageSize() const { return {16, 16}; }
    int count() const { return Count; }
    // An empty icon for an index out of range.
    QIcon icon(int index) const;
    QPixmap pixmap(int index, qreal devicePixelRatio = 1.0) const;
};

const MenuImageList &imageMenu();

// The standard button glyphs.
enum ButtonGlyphIndex : int
{
    GlyphAbort = 0,
    GlyphAll = 1,
    GlyphCancel = 2,
    GlyphClose = 3,
    GlyphHelp = 4,
    GlyphIgnore = 5,
    GlyphNo = 6,
    GlyphOk = 7,
    GlyphRetry = 8,
    GlyphYes = 9,
};

// The glyph pair side by side, normal then disabled: 36 x 18 (GlyphAll 36 x 19) logical pixels
// at the given pixel ratio. A null pixmap for an unknown index.
QPixmap buttonGlyph(int index, qreal devicePixelRatio = 1.0);
// The same pair as an icon whose disabled mode is the glyph's own disabled picture.
QIcon buttonGlyphIcon(int index);

// The Stop button's octagon, side x side logical pixels.
QIcon stopSignIcon();
// A flat silhouette of picture in colour (disabled menu pictures): its white and transparent
// pixels become transparent, every other pixel takes the colour.
QPixmap flatSilhouette(const QPixmap &picture, const QColor &colour);
// Any SVG of the resources rendered at a logical size and pixel ratio.
QPixmap renderSvg(const QString &path, QSize logicalSize, qreal devicePixelRatio);

// SPDX-License-Identifier: MIT
#pragma once

#include "compose/captions.h"

// Draws captions with Qt's own text engine on an image, for the desktop program and
// quiltora-merge alike. Needs a QGuiApplication (quiltora-merge starts the offscreen one).
// Hinting and sub-pixel colour are off, so the result depends on the fonts alone, not on the
// screen or the desktop's font settings.
class CaptionPainter : public CaptionRasterizer
{
public:
    CaptionMask draw(const QString &text, std::int32_t width, std::int32_t height,
                     std::int32_t pixelSize, const QString &font) const override;

    // The family used when none is chosen; fonts-dejavu-core provides it, and the system's
    // font fallback covers scripts it lacks.
    static QString defaultFamily();
};

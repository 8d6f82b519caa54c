// SPDX-License-Identifier: MIT
#include "compose/captions.h"

#include <algorithm>

#include <QFileInfo>

namespace {
// Not owned, and null until a front end sets it, so callers of captionRasterizer must handle null.
const CaptionRasterizer *g_rasterizer = nullptr;
}

std::int32_t CaptionStyle::pixelSizeFor(std::int32_t targetSize) const
{
    if (size > 0)
        return size;
    // Four percent, rounded half up in 64 bits: a common size of 1000 gives (4000 + 50) / 100 =
    // 40, while 100 gives 4 and is raised to 10.
    const std::int64_t fourPercent = (std::int64_t(targetSize) * 4 + 50) / 100;
    return std::int32_t(std::clamp<std::int64_t>(fourPercent, 10, 255));
}

void setCaptionRasterizer(const CaptionRasterizer *rasterizer)
{
    g_rasterizer = rasterizer;
}

const CaptionRasterizer *captionRasterizer()
{
    return g_rasterizer;
}

QString captionText(CaptionKind kind, std::size_t index, const QString &path,
                    const QString &ownText)
{
    switch (kind) {
    case CaptionKind::Name:
        return QFileInfo(path).completeBaseName();
    case CaptionKind::Number:
        // index counts from 0, so the first picture reads 1.
        return QString::number(index + 1);
    case CaptionKind::Text:
        // Unlike Name, the fallback keeps the extension.
        return ownText.isEmpty() ? QFileInfo(path).fileName() : ownText;
    case CaptionKind::None:
        break;
    }
    return {};
}

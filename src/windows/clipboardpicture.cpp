// SPDX-License-Identifier: MIT
#include "windows/clipboardpicture.h"

#include <QImage>

#include "imaging/encode.h"
#include "look/qtbitmap.h"

namespace {

const QString kPng = QStringLiteral("image/png");
const QString kQtImage = QStringLiteral("application/x-qt-image");

// zlib's fastest level that still deflates: the file is read at once and thrown away.
constexpr int kClipboardPngLevel = 1;

} // namespace

ClipboardPicture::ClipboardPicture(imaging::Bitmap picture) : m_picture(std::move(picture)) {}

QStringList ClipboardPicture::formats() const
{
    return {kPng, kQtImage};
}

bool ClipboardPicture::hasFormat(const QString &mimeType) const
{
    return mimeType == kPng || mimeType == kQtImage;
}

QVariant ClipboardPicture::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (m_picture.isNull())
        return {};
    if (mimeType == kPng && type.id() != QMetaType::QImage) {
        if (m_png.isEmpty()) {
            const auto bytes = imaging::encodePng(m_picture, kClipboardPngLevel);
            m_png = QByteArray(reinterpret_cast<const char *>(bytes.data()),
                               qsizetype(bytes.size()));
        }
        return m_png;
    }
    if (mimeType == kPng || mimeType == kQtImage)
        return wrapBitmap(m_picture).copy();
    return {};
}

// SPDX-License-Identifier: MIT
#include "windows/clipboardpicture.h"

#include <algorithm>
#include <exception>

#include <QColorSpace>
#include <QImage>

#include "imaging/pngwriter.h"
#include "look/qtbitmap.h"

namespace {

const QString kPng = QStringLiteral("image/png");
const QString kQtImage = QStringLiteral("application/x-qt-image");

// Stored, not deflated: the file is read at once and thrown away, and handing twice the
// bytes to another program costs far less than deflating them (the 8-photo sheet: 163 MB
// made in 0.4 s of CPU and handed over in about 0.8 s, against 78 MB in 3 s and 0.4 s at
// level 1).
constexpr int kClipboardPngLevel = 0;
// Rows handed to the writer at a time: a replaced clipboard stops the PNG this soon.
constexpr std::int32_t kBandRows = 64;

// The PNG, or nothing once cancelled is set.
QByteArray quickPng(const imaging::Bitmap &picture, const imaging::PictureInfo &info,
                    const std::atomic<bool> &cancelled)
{
    QByteArray png;
    // Stored rows take their own size and a little: one allocation instead of a growing copy.
    const qsizetype stored = qsizetype(picture.height()) * (qsizetype(picture.width()) * 3 + 1);
    png.reserve(stored + stored / 256 + 65536);
    imaging::PngWriter writer(
        picture.width(), picture.height(), kClipboardPngLevel, picture.transparentColour(),
        [&png](const std::uint8_t *data, std::size_t size) {
            png.append(reinterpret_cast<const char *>(data), qsizetype(size));
        },
        0, info, imaging::PngWriter::Effort::Quick);
    for (std::int32_t y = 0; y < picture.height(); y += kBandRows) {
        if (cancelled)
            return {};
        writer.writeRows(picture.row(y), picture.stride(),
                         std::min(kBandRows, picture.height() - y));
    }
    writer.finish();
    return png;
}

} // namespace

ClipboardPicture::ClipboardPicture(imaging::Bitmap picture, imaging::PictureInfo info)
    : m_picture(std::move(picture)), m_info(std::move(info))
{
    if (!m_picture.isNull())
        m_pending = std::async(std::launch::async, quickPng, std::cref(m_picture),
                               std::cref(m_info), std::cref(m_cancelled));
}

ClipboardPicture::~ClipboardPicture()
{
    m_cancelled = true;
    if (m_pending.valid())
        m_pending.wait();
}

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
        if (m_pending.valid()) {
            try {
                m_png = m_pending.get();
            } catch (const std::exception &) {
                // Out of memory for the PNG: the other program gets nothing, as from a
                // clipboard without a picture.
            }
        }
        return m_png;
    }
    if (mimeType == kPng || mimeType == kQtImage) {
        QImage image = wrapBitmap(m_picture).copy();
        if (!m_info.profile.isEmpty()) {
            const auto bytes = m_info.profile.bytes();
            image.setColorSpace(QColorSpace::fromIccProfile(
                QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()))));
        }
        return image;
    }
    return {};
}

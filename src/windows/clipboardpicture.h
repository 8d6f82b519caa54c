// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <future>

#include <QByteArray>
#include <QMimeData>

#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"

// The merged picture on the clipboard. It is offered at once, and its PNG is made from that
// moment on a thread of its own by our writer, stored rather than deflated (Qt's own encoder
// takes many seconds on a large sheet, during which the clipboard still holds the old
// picture): a program asking a moment later gets it sooner, and one asking at once waits
// for it. This program itself gets an image.
// A sheet in a profile that is not sRGB keeps its pixels and carries the profile (an iCCP
// chunk, the image's colour space), as its saved file does: converting would cost the copy
// most of its time and clip the colours outside sRGB.
class ClipboardPicture : public QMimeData
{
    Q_OBJECT

public:
    explicit ClipboardPicture(imaging::Bitmap picture, imaging::PictureInfo info = {});
    // Stops an unfinished PNG at its next band of rows.
    ~ClipboardPicture() override;

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    imaging::Bitmap m_picture;
    imaging::PictureInfo m_info;
    std::atomic<bool> m_cancelled = false;
    mutable std::future<QByteArray> m_pending; // the PNG being made
    mutable QByteArray m_png;                  // taken from m_pending at the first request
};

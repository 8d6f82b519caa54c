// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QByteArray>
#include <QMimeData>

#include "imaging/bitmap.h"

// The merged picture on the clipboard. It is offered at once and encoded only when another
// program asks: as PNG by our own writer on every core at a fast level (Qt's own encoder
// takes many seconds on a large sheet, during which the clipboard still holds the old
// picture), and as an image to this program itself.
class ClipboardPicture : public QMimeData
{
    Q_OBJECT

public:
    explicit ClipboardPicture(imaging::Bitmap picture);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    imaging::Bitmap m_picture;
    mutable QByteArray m_png; // made at the first request
};

// SPDX-License-Identifier: MIT
#include <QImage>
#include <QTest>

#include "imaging/decode.h"
#include "look/qtbitmap.h"
#include "windows/clipboardpicture.h"

// What another program and this one read back from the clipboard's picture.
class tst_ClipboardPicture : public QObject
{
    Q_OBJECT

private slots:
    void readsBackTheSamePixels();
};

void tst_ClipboardPicture::readsBackTheSamePixels()
{
    imaging::Bitmap picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, imaging::rgb(std::uint32_t(x * 50), std::uint32_t(y * 80), 7));
    const ClipboardPicture data(picture);
    QVERIFY(data.hasFormat(QStringLiteral("image/png")));
    QVERIFY(data.hasImage());

    const QByteArray png = data.data(QStringLiteral("image/png"));
    QVERIFY(png.startsWith("\x89PNG"));
    const imaging::Bitmap back =
        imaging::decodeMemory(png.constData(), size_t(png.size()), imaging::Format::Png);
    QCOMPARE(back.width(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(back.pixel(x, y), picture.pixel(x, y));

    const QImage image = qvariant_cast<QImage>(data.imageData());
    QCOMPARE(image.size(), QSize(5, 3));
    QCOMPARE(image.pixel(4, 2), picture.pixel(4, 2));
}

QTEST_MAIN(tst_ClipboardPicture)

#include "tst_clipboardpicture.moc"

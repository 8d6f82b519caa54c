// SPDX-License-Identifier: MIT
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTest>

#include "cli/rowsource.h"
#include "imaging/decode.h"
#include "imaging/errors.h"

// The streaming reader must see every file exactly as the desktop program's decoder does:
// the same failures, the same size and the same pixels, row by row.
class tst_RowSource : public QObject
{
    Q_OBJECT

private slots:
    void sameAsWholeDecode_data();
    void sameAsWholeDecode();
    // quiltora-merge plans the sheet from the headers alone and decodes a picture only when
    // its rows are drawn: every picture the desktop program can load must give the same size.
    void headersGiveTheDecodedSize_data();
    void headersGiveTheDecodedSize();
};

namespace {

// The shared test pictures whose manifest path starts with prefix (all with an empty one).
void addSharedPictures(const QString &prefix)
{
    QTest::addColumn<QString>("path");
    const QDir images(QStringLiteral(QUILTORA_TESTIMAGES_DIR));
    QFile manifest(images.filePath(QStringLiteral("MANIFEST.tsv")));
    if (!manifest.open(QIODevice::ReadOnly)) {
        QTest::newRow("no test images") << QString();
        return;
    }
    manifest.readLine(); // header
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        const QString relative = line.section(QLatin1Char('\t'), 0, 0);
        if (!relative.isEmpty() && relative.startsWith(prefix))
            QTest::newRow(qPrintable(relative)) << images.filePath(relative);
    }
}

} // namespace

void tst_RowSource::sameAsWholeDecode_data()
{
    addSharedPictures(QStringLiteral("jpeg/"));
}

void tst_RowSource::sameAsWholeDecode()
{
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("the shared test images are missing");

    imaging::Bitmap whole;
    bool wholeFails = false;
    try {
        whole = imaging::decodeFile(QFile::encodeName(path).toStdString());
    } catch (const imaging::Error &) {
        wholeFails = true;
    }

    // A damaged stream may only fail at its first row (a whole decode fails at once).
    bool streamFails = false;
    QString differs;
    try {
        auto source = openRowSource(path);
        for (int y = 0; y < source->height(); ++y) {
            const imaging::Pixel *row = source->row(y);
            if (!wholeFails && differs.isEmpty() && source->width() == whole.width() &&
                y < whole.height() &&
                std::memcmp(row, whole.row(y), size_t(whole.width()) * sizeof(imaging::Pixel)) != 0)
                differs = QStringLiteral("row %1 differs").arg(y);
        }
        if (!wholeFails) {
            QCOMPARE(source->width(), whole.width());
            QCOMPARE(source->height(), whole.height());
            QCOMPARE(source->transparentColour(), whole.transparentColour());
        }
    } catch (const imaging::Error &) {
        streamFails = true;
    }
    QCOMPARE(streamFails, wholeFails);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void tst_RowSource::headersGiveTheDecodedSize_data()
{
    addSharedPictures(QString());
}

void tst_RowSource::headersGiveTheDecodedSize()
{
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("the shared test images are missing");
    imaging::Bitmap whole;
    try {
        whole = imaging::decodeFile(QFile::encodeName(path).toStdString());
    } catch (const imaging::Error &) {
        return; // refused either way: by the headers, or when its rows are drawn
    }
    PictureSize size;
    try {
        size = readPictureSize(path);
    } catch (const imaging::Error &e) {
        QFAIL(qPrintable(
            QStringLiteral("the headers are refused: %1").arg(QString::fromUtf8(e.what()))));
    }
    QCOMPARE(size.width, whole.width());
    QCOMPARE(size.height, whole.height());
}

QTEST_APPLESS_MAIN(tst_RowSource)
#include "tst_rowsource.moc"

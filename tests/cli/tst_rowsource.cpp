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
};

void tst_RowSource::sameAsWholeDecode_data()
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
        if (relative.startsWith(u"jpeg/"))
            QTest::newRow(qPrintable(relative)) << images.filePath(relative);
    }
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

QTEST_APPLESS_MAIN(tst_RowSource)
#include "tst_rowsource.moc"

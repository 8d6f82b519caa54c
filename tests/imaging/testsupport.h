// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "imaging/bitmap.h"

// Helpers shared by the imaging tests: the shared picture set and ImageMagick as a reference.
namespace testsupport {

struct ManifestRow
{
    QString path;
    QString format;
    QString expected; // valid, invalid or either
    int width = 0;
    int height = 0;
    QString transparent;
};

inline QString testImagesDir()
{
    return QDir::cleanPath(QStringLiteral(QUILTORA_TESTIMAGES_DIR));
}

inline QList<ManifestRow> readManifest()
{
    QList<ManifestRow> rows;
    QFile file(testImagesDir() + QStringLiteral("/MANIFEST.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    file.readLine(); // column names
    while (!file.atEnd()) {
        const QList<QByteArray> cols = file.readLine().trimmed().split('\t');
        if (cols.size() < 6)
            continue;
        rows.append({QString::fromUtf8(cols[0]), QString::fromUtf8(cols[1]),
                     QString::fromUtf8(cols[2]), cols[3].toInt(), cols[4].toInt(),
                     QString::fromUtf8(cols[5])});
    }
    return rows;
}

inline QString convertTool()
{
    // ImageMagick's own program: a workplace may put a wrapper of its own first in PATH.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("convert"),
                                                          {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("convert")) : system;
}

// ImageMagick's reading of the file as 8-bit RGB over white; empty when it fails.
// ignoreGamma: ImageMagick takes a PNG with gAMA 1.0 (and some grey GIFs) as linear light and
// converts it on output; we, like most viewers without colour management, take the samples as they are.
inline QByteArray referenceRgb(const QString &path, bool autoOrient, bool ignoreGamma)
{
    QStringList args{path + QStringLiteral("[0]")};
    if (ignoreGamma)
        args << QStringLiteral("-set") << QStringLiteral("colorspace") << QStringLiteral("sRGB");
    if (autoOrient)
        args << QStringLiteral("-auto-orient");
    args << QStringLiteral("-background") << QStringLiteral("white") << QStringLiteral("-flatten")
         << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("rgb:-");
    QProcess process;
    process.start(convertTool(), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace testsupport

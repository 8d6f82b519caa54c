// SPDX-License-Identifier: MIT
#include "compose/saving.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include <QFileInfo>
#include <QStringList>

#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/encode.h"
#include "look/placement.h"

std::int32_t SaveFilterIndex = 2;
std::uint8_t SaveFormat = 0;
QString LastSavedPath;

namespace {

struct FilterRow
{
    const char *name;
    const char *shown;
    const char *patterns;
};

// The save filter's rows in format-code order; the open filter shows ".jpeg" too.
constexpr std::array<FilterRow, 4> saveRows = {{
    {"Graphics Interchange Format", "(*.gif)", "*.gif"},
    {"Joint Photographic Experts Group", "(*.jpg)", "*.jpg"},
    {"Bitmap Picture", "(*.bmp)", "*.bmp"},
    {"Portable Network Graphics", "(*.png)", "*.png"},
}};
constexpr std::array<FilterRow, 4> openRows = {{
    {"Graphics Interchange Format", "(*.gif)", "*.gif"},
    {"Joint Photographic Experts Group", "(*.jpg; *.jpeg)", "*.jpg;*.jpeg"},
    {"Bitmap Picture", "(*.bmp)", "*.bmp"},
    {"Portable Network Graphics", "(*.png)", "*.png"},
}};

QString buildFilter(const std::array<FilterRow, 4> &rows, int margin,
                    const std::function<int(const QString &)> &measure)
{
    const int width = measure(QString::fromLatin1(saveRows[1].name)) + margin;
    QStringList parts;
    for (const auto &row : rows) {
        parts << PadToWidth(QString::fromLatin1(row.name), width, 0, measure) +
                     QString::fromLatin1(row.shown)
              << QString::fromLatin1(row.patterns);
    }
    return parts.join(QLatin1Char('|'));
}

void writeAll(QIODevice &out, const std::vector<std::uint8_t> &bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
        throw std::runtime_error(out.errorString().toStdString());
}

} // namespace

QString WithSaveExtension(const QString &path, int formatCode)
{
    if (formatCode < 0 || formatCode >= static_cast<int>(SaveExtensions.size()))
        return path;
    const auto nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + QString::fromLatin1(SaveExtensions[static_cast<size_t>(formatCode)]);
}

QString ConfirmSaveDialog(const QString &dialogPath, int selectedType)
{
    SaveFilterIndex = selectedType;
    SaveFormat = static_cast<std::uint8_t>(selectedType);
    LastSavedPath = WithSaveExtension(dialogPath, selectedType);
    return LastSavedPath;
}

SaveFormatCode SaveFormatFromPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"gif")
        return sfGif;
    if (suffix == u"jpg" || suffix == u"jpeg")
        return sfJpeg;
    if (suffix == u"bmp")
        return sfBmp;
    if (suffix == u"png")
        return sfPng;
    if (suffix == u"webp")
        return sfWebp;
    return sfNone;
}

QString BuildSaveFilter(int margin, const std::function<int(const QString &)> &measure)
{
    return buildFilter(saveRows, margin, measure);
}

QString BuildOpenFilter(int margin, const std::function<int(const QString &)> &measure)
{
    return QStringLiteral("|*.gif;*.jpg;*.jpeg;*.bmp;*.png|") +
           buildFilter(openRows, margin, measure);
}

SaveParameters SaveParameters::fromSettings()
{
    return {Settings.GIF_Color, Settings.JPG_Quality, Settings.PNG_Level, Settings.PNG_Color};
}

imaging::WebpOptions WebpOptionsOf(const SaveParameters &parameters)
{
    return {parameters.WEBP_Quality, parameters.WEBP_Lossless != 0, parameters.WEBP_Color != 0};
}

SaveResult WritePictureFile(const imaging::Bitmap &bitmap, const QString &path, int formatCode,
                            const SaveParameters &parameters)
{
    if (formatCode < sfGif || formatCode > sfWebp)
        return {false, QStringLiteral("Unknown picture format")};
    return WriteFileAtomically(path, [&](QIODevice &out) {
        switch (formatCode) {
        case sfGif:
            writeAll(out, imaging::encodeGif(bitmap, parameters.GIF_Color != 0));
            break;
        case sfJpeg:
            writeAll(out, imaging::encodeJpeg(bitmap, parameters.JPG_Quality));
            break;
        case sfBmp:
            writeAll(out, imaging::encodeBmp(bitmap));
            break;
        case sfPng:
            writeAll(out,
                     imaging::encodePng(bitmap, parameters.PNG_Level, parameters.PNG_Color != 0));
            break;
        case sfWebp:
            writeAll(out, imaging::encodeWebp(bitmap, WebpOptionsOf(parameters)));
            break;
        default:
            break;
        }
    });
}

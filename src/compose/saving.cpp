// SPDX-License-Identifier: MIT
#include "compose/saving.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include <QFileInfo>
#include <QStringList>

#include "compose/composetexts.h"
#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/colourtransform.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "imaging/jpegwriter.h"
#include "imaging/pngwriter.h"
#include "imaging/formats.h"
#include "look/placement.h"

// Starts at 2, the code of SaveAsJpeg. Each confirmed dialog overwrites it with the chosen row,
// and that row is then preselected.
std::int32_t g_saveFilterIndex = 2;
// Stays 0 (NoSaveFormat) until a save dialog is confirmed. confirmSaveDialog then sets it to the
// chosen row, which is also the format code.
std::uint8_t g_saveFormat = 0;
QString g_lastSavedPath;

namespace {

// The explicit length means a string_view that is not null-terminated is read only up to its size.
// Each byte becomes one character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "*.jpg;*.jpeg", or only "*.jpg" for saving, which writes a format's first extension.
QString patternsOf(const imaging::FormatEntry &entry, bool firstOnly)
{
    // For extensions {"jpg", "jpeg"}, this gives "*.jpg;*.jpeg", or just "*.jpg" when firstOnly is
    // set. An entry without extensions gives an empty string.
    QStringList patterns;
    for (const auto ext : entry.extensions) {
        patterns << QStringLiteral("*.") + latin1(ext);
        if (firstOnly)
            break;
    }
    return patterns.join(QLatin1Char(';'));
}

// One row per format of the table, in its order: the save filter's rows are the writable
// formats in format-code order; the open filter lists every extension.
QString buildFilter(bool saving, int margin, const std::function<int(const QString &)> &measure)
{
    // This description's measured width plus margin is the column every format name is padded to,
    // so the patterns after the names start at one position.
    const int width = measure(QStringLiteral("Joint Photographic Experts Group")) + margin;
    QStringList parts;
    for (const auto &entry : imaging::formatTable()) {
        // Skipping unwritable entries makes the n-th remaining row the n-th writable format. The
        // 1-based filter index equals the format code only because of that order.
        if (saving && !entry.writable)
            continue;
        const QString patterns = patternsOf(entry, saving);
        // Only the shown label gets "; " separators, so "*.jpg;*.jpeg" appears as "(*.jpg;
        // *.jpeg)". The pattern entry keeps the compact form.
        QString shown = patterns;
        shown.replace(QLatin1Char(';'), QStringLiteral("; "));
        // Each format adds two entries, its label and then its patterns, so the joined text
        // alternates "label|patterns|label|patterns".
        parts << padToWidth(latin1(entry.description), width, 0, measure) + QLatin1Char('(') +
                     shown + QLatin1Char(')')
              << patterns;
    }
    return parts.join(QLatin1Char('|'));
}

void writeAll(QIODevice &out, const std::vector<std::uint8_t> &bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    // Any count other than the full size, including -1 on error, throws with the device's own
    // message, which ends the write.
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
        throw std::runtime_error(out.errorString().toStdString());
}

} // namespace

QString withSaveExtension(const QString &path, int formatCode)
{
    // Codes outside the table's range return the path unchanged.
    if (formatCode < 0 || formatCode >= static_cast<int>(SaveExtensions.size()))
        return path;
    // nameStart is one past the last '/', or 0 when there is none. A dot counts only inside the
    // file name: "/a.b/c" with code 4 becomes "/a.b/c.png", and "/a/c.tar.gz" becomes
    // "/a/c.tar.png".
    const auto nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const auto dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + QString::fromLatin1(SaveExtensions[static_cast<size_t>(formatCode)]);
}

QString confirmSaveDialog(const QString &dialogPath, int selectedType)
{
    // The same number serves as the filter index and as the format code, because the save filter's
    // rows follow the format codes.
    g_saveFilterIndex = selectedType;
    g_saveFormat = static_cast<std::uint8_t>(selectedType);
    // For codes 1..5, the remembered and returned path always ends in the chosen format's
    // extension, whatever the user typed.
    g_lastSavedPath = withSaveExtension(dialogPath, selectedType);
    return g_lastSavedPath;
}

bool FormatLimit::holds(std::int64_t width, std::int64_t height) const
{
    // The sign checks come first, so the unsigned product cannot wrap: both sides are at most
    // about 2^31, so the product stays under 2^62. With maxPixels at the largest uint64, the pixel
    // test always passes.
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide &&
           std::uint64_t(width) * std::uint64_t(height) <= maxPixels;
}

// streamed changes only JPEG and PNG, whose writers take rows in strips and so need no single
// bitmap of every pixel. All other formats always get kMaxPixels.
FormatLimit formatLimit(int formatCode, bool streamed)
{
    constexpr std::uint64_t any = std::numeric_limits<std::uint64_t>::max();
    constexpr std::int64_t int32Side = std::numeric_limits<std::int32_t>::max();
    switch (formatCode) {
    case SaveAsJpeg:
        // libjpeg stops a little under the frame header's 16-bit sides.
        return {imaging::kJpegMaxSide, streamed ? any : imaging::kMaxPixels};
    case SaveAsPng:
        return {int32Side, streamed ? any : imaging::kMaxPixels}; // 31-bit sides in IHDR
    case SaveAsGif:
        return {65535, imaging::kMaxPixels}; // 16-bit logical screen
    case SaveAsBmp:
        return {int32Side, imaging::kMaxPixels};
    case sfWebp:
        return {16383, imaging::kMaxPixels}; // 14-bit sides
    default:
        return {int32Side, imaging::kMaxPixels}; // no file: one bitmap in memory
    }
}

const char *formatShortName(int formatCode)
{
    // Index 0 holds "", so NoSaveFormat and out-of-range codes both give an empty name.
    static constexpr std::array<const char *, 6> names = {"", "GIF", "JPEG", "BMP", "PNG", "WebP"};
    return formatCode >= 0 && formatCode < int(names.size()) ? names[size_t(formatCode)] : "";
}

SaveFormatCode saveFormatFromPath(const QString &path)
{
    // suffix() is the text after the last '.' of the file name. Lowercasing makes "PHOTO.JPEG"
    // JPEG, while "a.tar.gz" gives "gz" and so NoSaveFormat.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"gif")
        return SaveAsGif;
    if (suffix == u"jpg" || suffix == u"jpeg")
        return SaveAsJpeg;
    if (suffix == u"bmp")
        return SaveAsBmp;
    if (suffix == u"png")
        return SaveAsPng;
    if (suffix == u"webp")
        return sfWebp;
    return NoSaveFormat;
}

QString buildSaveFilter(int margin, const std::function<int(const QString &)> &measure)
{
    return buildFilter(true, margin, measure);
}

QString buildOpenFilter(int margin, const std::function<int(const QString &)> &measure)
{
    QStringList all;
    for (const auto &entry : imaging::formatTable())
        all << patternsOf(entry, false);
    // The leading '|' gives an empty label before the combined pattern of every extension. The
    // per-format rows follow it.
    return QLatin1Char('|') + all.join(QLatin1Char(';')) + QLatin1Char('|') +
           buildFilter(false, margin, measure);
}

SaveParameters SaveParameters::fromSettings()
{
    // Aggregate order must match SaveParameters' member order; reordering either side silently
    // swaps values.
    return {g_settings.gifTransparency, g_settings.jpegQuality, g_settings.pngLevel,
            g_settings.pngTransparency, g_settings.webpQuality, g_settings.webpLossless,
            g_settings.webpTransparency};
}

imaging::WebpOptions webpOptionsOf(const SaveParameters &parameters)
{
    // Any nonzero flag counts as on.
    return {parameters.webpQuality, parameters.webpLossless != 0, parameters.webpTransparency != 0};
}

bool formatCarriesProfile(int formatCode)
{
    return formatCode == SaveAsJpeg || formatCode == SaveAsPng || formatCode == sfWebp;
}

bool needsSrgbFor(int formatCode, const imaging::PictureInfo &info)
{
    // All three conditions are needed. A sheet with no stated profile is written with its pixels
    // as they are.
    return !formatCarriesProfile(formatCode) && !info.profile.isEmpty() &&
           !imaging::isSrgb(info.profile);
}

imaging::PictureInfo infoForFormat(int formatCode, const imaging::PictureInfo &info)
{
    // Starts from a default PictureInfo, so only the profile (where the format holds one) and the
    // resolution carry over.
    imaging::PictureInfo stated;
    if (formatCarriesProfile(formatCode))
        stated.profile = info.profile;
    stated.resolution = info.resolution;
    return stated;
}

SaveResult writePictureFile(const imaging::Bitmap &bitmapShown, const QString &path, int formatCode,
                            const SaveParameters &parameters, const SaveProgress &progress,
                            const imaging::PictureInfo &sheetInfo)
{
    // Unknown codes are rejected before writeFileAtomically is called, so no file is touched.
    if (formatCode < SaveAsGif || formatCode > sfWebp)
        return {false, QStringLiteral("Unknown picture format")};
    // Refused before anything is encoded or written: WebP would first make a copy of the
    // whole picture only to fail.
    const FormatLimit limit = formatLimit(formatCode, false);
    // A null bitmap passes this check and fails later, inside the write, with the empty-picture
    // error. For example, 20000 x 10000 as WebP is refused here, since its sides are capped at
    // 16383.
    if (!bitmapShown.isNull() && !limit.holds(bitmapShown.width(), bitmapShown.height()))
        return {false, uiText(composetexts::TooLargeForFormat)
                           .arg(bitmapShown.width())
                           .arg(bitmapShown.height())
                           .arg(QString::fromLatin1(formatShortName(formatCode)))
                           .arg(limit.maxSide)};
    // Anything thrown inside this callback ends the save: a short write, an encoder error, or the
    // progress callback.
    return writeFileAtomically(path, [&](QIODevice &out) {
        // A copy in sRGB for a format without a profile; the shown picture stays as it is.
        imaging::Bitmap converted;
        // The converted copy exists only when needed, since it doubles the memory used for that
        // save.
        if (needsSrgbFor(formatCode, sheetInfo) && !bitmapShown.isNull()) {
            converted = bitmapShown;
            imaging::convertToSrgb(converted, sheetInfo.profile);
        }
        const imaging::Bitmap &bitmap = converted.isNull() ? bitmapShown : converted;
        const imaging::PictureInfo info = infoForFormat(formatCode, sheetInfo);
        // Each chunk must be written whole. Otherwise the device's error is thrown.
        const imaging::ByteOutput toFile = [&out](const std::uint8_t *data, std::size_t size) {
            if (out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
                throw std::runtime_error(out.errorString().toStdString());
        };
        const auto report = [&progress](std::int64_t done, std::int64_t total) {
            if (progress)
                progress(done, total);
        };
        if (bitmap.isNull())
            throw imaging::WriteError("cannot save an empty picture");
        // Rows go to the streaming writers in strips of about 1 MiB, the progress between.
        const std::int32_t height = bitmap.height();
        // Height is at least 1 here, because the limit check passed, so the clamp's bounds are
        // ordered. For example, width 4000 gives 1048576 / 16001 = 65 rows per strip. Widths over
        // 262143 give 0, which is raised to 1.
        const auto strip = std::int32_t(std::clamp<std::int64_t>(
            (1 << 20) / (std::int64_t(bitmap.width()) * 4 + 1), 1, height));
        const auto feed = [&](auto &writer) {
            for (std::int32_t y = 0; y < height; y += strip) {
                // The last strip is cut to the rows left. Height 100 with strip 65 writes 65 rows,
                // then 35, and reports 65/100 and then 100/100.
                writer.writeRows(bitmap.row(y), bitmap.stride(), std::min(strip, height - y));
                report(std::min(y + strip, height), height);
            }
            writer.finish();
        };
        switch (formatCode) {
        case SaveAsGif:
            // GIF is encoded whole in memory, so progress can only be reported as 0 of 1 and then
            // 1 of 1.
            report(0, 1);
            writeAll(out, imaging::encodeGif(bitmap, parameters.gifTransparency != 0));
            report(1, 1);
            break;
        case SaveAsJpeg: {
            imaging::JpegWriter writer(bitmap.width(), height, parameters.jpegQuality, toFile,
                                       info);
            feed(writer);
            break;
        }
        case SaveAsBmp: {
            // The total is 3 bytes per pixel. Bytes beyond that estimate are capped by the min
            // below, so progress never passes the total.
            const std::int64_t total = std::int64_t(bitmap.width()) * 3 * height;
            std::int64_t done = 0;
            imaging::writeBmp(
                bitmap,
                [&](const std::uint8_t *data, std::size_t size) {
                    toFile(data, size);
                    done += std::int64_t(size);
                    report(std::min(done, total), total);
                },
                info);
            break;
        }
        case SaveAsPng: {
            // The same bytes as encodePng: PNG_Color does not change the file.
            imaging::PngWriter writer(bitmap.width(), height, parameters.pngLevel,
                                      bitmap.transparentColour(), toFile, 0, info);
            feed(writer);
            break;
        }
        case sfWebp:
            // WebP is also encoded whole, and this branch reports no progress.
            writeAll(out, imaging::encodeWebp(bitmap, webpOptionsOf(parameters), info));
            break;
        // Codes outside 1..5 returned earlier, so this branch is never taken with a valid file
        // open.
        default:
            break;
        }
    });
}

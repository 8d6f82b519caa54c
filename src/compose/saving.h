// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "core/filewrite.h"

#include "imaging/pictureinfo.h"

namespace imaging {
class Bitmap;
struct WebpOptions;
} // namespace imaging

// Format codes: the 1-based index in the save filter. 0 is never selected.
enum SaveFormatCode : std::uint8_t
{
    NoSaveFormat = 0,
    SaveAsGif = 1,
    SaveAsJpeg = 2,
    SaveAsBmp = 3,
    SaveAsPng = 4,
    sfWebp = 5
};

// The extension written for each format code; code 0 has " ".
constexpr std::array<const char *, 6> SaveExtensions = {" ",    ".gif", ".jpg",
                                                        ".bmp", ".png", ".webp"};

// The file type of the last confirmed save dialog, preselected next time; 2 (JPEG) at start.
extern std::int32_t g_saveFilterIndex;
// The format code of the save under way.
extern std::uint8_t g_saveFormat;
// Full path of the last file written in this run; empty at start.
extern QString g_lastSavedPath;

// The path with the extension of the format code: the part of the file name from its last "."
// is replaced, a name without "." gets the extension appended. Folders are left alone.
QString withSaveExtension(const QString &path, int formatCode);

// After a confirmed save dialog: remembers the type and the path (with its extension replaced)
// and returns the path to write.
QString confirmSaveDialog(const QString &dialogPath, int selectedType);

// The format code for a file name's extension (".jpeg" counts as JPEG), NoSaveFormat if unknown.
SaveFormatCode saveFormatFromPath(const QString &path);

// Filter texts "Name   (*.ext)|*.ext|...", each name padded to the width of "Joint
// Photographic Experts Group" + margin pixels. measure gives a text's width in pixels in the
// message font.
QString buildSaveFilter(int margin, const std::function<int(const QString &)> &measure);
// The same for opening, every format of the imaging format table with all its extensions, led
// by "|*.gif;*.jpg;*.jpeg;*.bmp;*.png;*.webp;...|" for the "All Supported Files" entry that
// the dialog puts in front.
QString buildOpenFilter(int margin, const std::function<int(const QString &)> &measure);

// The largest picture a format can be written at: its own limit on a side, and the pixels
// one bitmap can hold where the writer needs the whole picture. JPEG and PNG streamed as they
// are encoded hold any number of pixels.
struct FormatLimit
{
    std::int64_t maxSide = 0;
    std::uint64_t maxPixels = 0;
    bool holds(std::int64_t width, std::int64_t height) const;
};
FormatLimit formatLimit(int formatCode, bool streamed);
// "GIF", "JPEG", "BMP", "PNG", "WebP".
const char *formatShortName(int formatCode);

// The writers' parameters, as kept in the settings.
struct SaveParameters
{
    std::uint8_t gifTransparency = 1;
    std::uint8_t jpegQuality = 100;
    std::uint8_t pngLevel = 6;
    std::uint8_t pngTransparency = 1;
    std::uint8_t webpQuality = 90; // 0..100: lossy quality, or lossless effort
    std::uint8_t webpLossless = 0;
    std::uint8_t webpTransparency = 1; // keep the transparent colour as alpha

    static SaveParameters fromSettings();
};

// The WebP writer's options from the parameters; the desktop program and quiltora-merge both
// go through here, so they write the same bytes.
imaging::WebpOptions webpOptionsOf(const SaveParameters &parameters);

// Told how far a save has got (done of total, rows or bytes) between pieces of the file, on
// the saving thread. It may throw to stop the save, which then leaves nothing behind.
using SaveProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Writes bitmap to path in the format of formatCode (1..5) through writeFileAtomically: the
// file appears complete or not at all. JPEG, PNG (on every core) and BMP are written as they
// are encoded, the same bytes as quiltora-merge writes for the same picture.
//
// info is what the file states beside the pixels (the sheet plan's): JPEG, PNG and WebP carry
// its profile, JPEG, PNG and BMP its resolution. GIF and BMP hold no profile, so a picture in
// another colour space is written converted to sRGB (on a copy: the caller's stays as shown).
SaveResult writePictureFile(const imaging::Bitmap &bitmap, const QString &path, int formatCode,
                            const SaveParameters &parameters, const SaveProgress &progress = {},
                            const imaging::PictureInfo &info = {});

// Whether the format stores a colour profile: JPEG, PNG and WebP.
bool formatCarriesProfile(int formatCode);
// Whether a sheet stating info must be converted to sRGB (imaging::convertToSrgb with
// info.profile) before it is written in the format: the format holds no profile and the sheet
// is in another colour space. The desktop and quiltora-merge both ask here.
bool needsSrgbFor(int formatCode, const imaging::PictureInfo &info);
// What a file of the format states: info, without the profile where it holds none.
imaging::PictureInfo infoForFormat(int formatCode, const imaging::PictureInfo &info);

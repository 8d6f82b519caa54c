// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <lcms2.h>

#include "imaging/decode.h"
#include "imaging/pictureinfo.h"
#include "testsupport.h"

// Helpers shared by the colour and picture-information tests.
namespace colourtest {

using namespace imaging;

using Bytes = std::vector<std::uint8_t>;

// Joins a file name onto the shared test-picture directory.
inline QString sharedPicture(const QString &name)
{
    return testsupport::testImagesDir() + QLatin1Char('/') + name;
}

inline std::filesystem::path fsPath(const QString &path)
{
    // The path is encoded with Qt's local 8-bit file-name encoding before it reaches
    // std::filesystem.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The decoder fills info through the pointer in options, so info must stay alive until decodeFile
// returns.
inline Bitmap decodeWithInfo(const QString &path, PictureInfo &info)
{
    DecodeOptions options;
    options.info = &info;
    return decodeFile(fsPath(path), options);
}

// The decoded bitmap is discarded; only the colour profile read into info is kept.
inline ColourProfile profileOf(const QString &sharedName)
{
    PictureInfo info;
    decodeWithInfo(sharedPicture(sharedName), info);
    return info.profile;
}

// The largest difference of one channel over all pixels; 256 for different sizes.
inline int largestDifference(const Bitmap &a, const Bitmap &b, QPoint *where = nullptr)
{
    // 256 is larger than any channel difference can be (at most 255), so a size mismatch always
    // ranks as the worst result.
    if (a.width() != b.width() || a.height() != b.height())
        return 256;
    int most = 0;
    for (std::int32_t y = 0; y < a.height(); ++y) {
        for (std::int32_t x = 0; x < a.width(); ++x) {
            // Shifts 0, 8 and 16 compare the three low bytes, so the top byte is never compared.
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(int((a.pixel(x, y) >> shift) & 0xFF) -
                                       int((b.pixel(x, y) >> shift) & 0xFF));
                if (d > most) {
                    most = d;
                    // Only a strictly larger difference moves where, so it ends on the first pixel
                    // that reaches the maximum.
                    if (where)
                        *where = QPoint(x, y);
                }
            }
        }
    }
    return most;
}

// APP2 payloads carrying profile bytes in chunks of at most chunkSize.
inline std::vector<Bytes> iccChunks(const Bytes &profile, std::size_t chunkSize)
{
    std::vector<Bytes> chunks;
    // Rounds up. 1000 profile bytes in chunks of 400 give 3 chunks, of 400, 400 and 200 bytes.
    const std::size_t count = (profile.size() + chunkSize - 1) / chunkSize;
    for (std::size_t i = 0; i < count; ++i) {
        // Each payload starts with a 12-byte marker that includes its NUL, then a 1-based sequence
        // number and the chunk count, one byte each.
        Bytes p = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0};
        p.push_back(std::uint8_t(i + 1));
        p.push_back(std::uint8_t(count));
        const auto begin = profile.begin() + std::ptrdiff_t(i * chunkSize);
        p.insert(p.end(), begin,
                 begin + std::ptrdiff_t(std::min(chunkSize, profile.size() - i * chunkSize)));
        chunks.push_back(std::move(p));
    }
    return chunks;
}

inline Bytes saveProfile(cmsHPROFILE handle)
{
    cmsUInt32Number size = 0;
    // The first call, with no buffer, only reports the size; the second call writes the bytes.
    cmsSaveProfileToMem(handle, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(handle, bytes.data(), &size);
    // Closes the handle passed in, so the caller must not use it after this call.
    cmsCloseProfile(handle);
    return bytes;
}

} // namespace colourtest

// Expands to an if followed by QSKIP, so it belongs at the start of a test function.
#define SKIP_WITHOUT_SHARED_PICTURES()                                                             \
    if (!QFileInfo::exists(testsupport::testImagesDir()))                                          \
    QSKIP("skipped: the shared test pictures are missing")

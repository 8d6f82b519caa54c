// SPDX-License-Identifier: MIT
#include "model/picturelist.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <future>
#include <new>

#include <QFile>
#include <QFileInfo>

#include "core/progress.h"
#include "imaging/decode.h"
#include "imaging/smoothscale.h"
#include "model/listtexts.h"

std::int32_t g_targetSize = 0;

namespace {

struct Decoded
{
    imaging::Bitmap picture;
    imaging::Bitmap thumbnail;
    imaging::PictureInfo info;
    QString reason; // empty when the picture was decoded
};

imaging::Bitmap thumbnailOf(const imaging::Bitmap &picture)
{
    return imaging::makeThumbnail(picture, kThumbnailSide, kThumbnailSide, imaging::kWhite);
}

Decoded decodeCatching(const PictureInfoDecoder &decode, const QString &path)
{
    Decoded out;
    try {
        out.picture = decode(path, &out.info);
        if (out.picture.isNull() || out.picture.width() < 1 || out.picture.height() < 1)
            out.reason = QStringLiteral("the picture has no pixels");
        else
            out.thumbnail = thumbnailOf(out.picture);
    } catch (const std::bad_alloc &) {
        out.reason = QStringLiteral("out of memory");
    } catch (const std::exception &e) {
        out.reason = QString::fromUtf8(e.what());
    } catch (...) {
        out.reason = QStringLiteral("unknown failure");
    }
    if (out.reason.isEmpty())
        return out;
    out.picture = imaging::Bitmap();
    return out;
}

} // namespace

imaging::Bitmap decodePictureFile(const QString &path)
{
    return decodePictureFileWithInfo(path, nullptr);
}

imaging::Bitmap decodePictureFileWithInfo(const QString &path, imaging::PictureInfo *info)
{
    imaging::DecodeOptions options;
    options.info = info;
    // The file system's own encoding of the name, not UTF-16 converted by the C++ library.
    return imaging::decodeFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                               options);
}

QString loadFailureText(const QString &path)
{
    return path + QLatin1Char('\r') + uiText(listtexts::ErrorLoading);
}

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, int parallel)
{
    if (g_settings.colourManagement == 0)
        return addFiles(paths, listener, progress,
                        PictureDecoder([](const QString &path) { return decodePictureFile(path); }),
                        parallel);
    return addFiles(paths, listener, progress,
                    PictureInfoDecoder([](const QString &path, imaging::PictureInfo *info) {
                        return decodePictureFileWithInfo(path, info);
                    }),
                    parallel);
}

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, const PictureDecoder &decode,
                                     int parallel)
{
    return addFiles(paths, listener, progress,
                    PictureInfoDecoder([&decode](const QString &path, imaging::PictureInfo *) {
                        return decode(path);
                    }),
                    parallel);
}

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, const PictureInfoDecoder &decode,
                                     int parallel)
{
    AddFilesResult result;
    if (paths.isEmpty())
        return result;

    // Everything the call may change, so that a failure can put it back.
    const size_t firstNew = m_entries.size();
    const auto oldSelected = m_selected;
    const auto oldMinWidth = m_minWidth;
    const auto oldMinHeight = m_minHeight;
    const bool oldHasPictures = m_hasPictures;

    const int total = static_cast<int>(paths.size());
    const int ahead = std::max(1, parallel);
    std::deque<std::future<Decoded>> pending;
    int started = 0;
    auto startNext = [&] {
        const QString path = paths.at(started++);
        pending.push_back(std::async(std::launch::async,
                                     [&decode, path] { return decodeCatching(decode, path); }));
    };
    while (started < total && started < ahead)
        startNext();

    for (int i = 0; i < total; ++i) {
        progress.step();
        auto &future = pending.front();
        while (future.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
            if (listener)
                listener->waiting();
        }
        Decoded decoded = future.get();
        pending.pop_front();

        if (!decoded.reason.isEmpty()) {
            // Decodes still running finish on their own; their pictures are dropped unseen.
            pending.clear();
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(firstNew),
                            m_entries.end());
            m_selected = oldSelected;
            m_minWidth = oldMinWidth;
            m_minHeight = oldMinHeight;
            m_hasPictures = oldHasPictures;
            result.failed = i;
            result.failedPath = paths.at(i);
            result.reason = decoded.reason;
            if (listener)
                listener->loadFailed(result.failedPath, result.reason);
            return result;
        }
        if (started < total)
            startNext();

        takeMinima(decoded.picture);
        PictureEntry entry;
        entry.picture = std::move(decoded.picture);
        entry.thumbnail = std::move(decoded.thumbnail);
        entry.info = std::move(decoded.info);
        entry.filePath = paths.at(i);
        entry.fileName = QFileInfo(entry.filePath).fileName();
        m_entries.push_back(std::move(entry));
        m_selected = count() - 1;
        if (listener)
            listener->entryAppended(count() - 1);
    }

    m_hasPictures = true;
    m_selected = static_cast<int>(firstNew);
    result.added = true;
    return result;
}

void PictureList::addPicture(imaging::Bitmap picture, const QString &name,
                             PictureListListener *listener, int bitDepth)
{
    takeMinima(picture);
    PictureEntry entry;
    entry.thumbnail = thumbnailOf(picture);
    entry.picture = std::move(picture);
    entry.fileName = name;
    entry.bitDepth = bitDepth;
    m_entries.push_back(std::move(entry));
    m_selected = count() - 1;
    m_hasPictures = true;
    if (listener)
        listener->entryAppended(count() - 1);
}

void PictureList::takeMinima(const imaging::Bitmap &picture)
{
    if (m_minWidth == 0) {
        m_minWidth = picture.width();
        m_minHeight = picture.height();
    } else {
        m_minWidth = std::min(m_minWidth, picture.width());
        m_minHeight = std::min(m_minHeight, picture.height());
    }
}

void PictureList::recomputeMinima()
{
    m_minWidth = 0;
    m_minHeight = 0;
    for (const auto &e : m_entries)
        takeMinima(e.picture);
}

void PictureList::deleteSelected()
{
    if (!m_selected)
        return;
    int i = *m_selected;
    m_entries.erase(m_entries.begin() + i);
    if (m_entries.empty()) {
        clear();
        return;
    }
    i = std::min(i, count() - 1);
    m_selected = i;
    recomputeMinima();
}

void PictureList::moveSelectedUp()
{
    if (!canMoveUp())
        return;
    const int i = *m_selected;
    std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i - 1)]);
    m_selected = i - 1;
}

void PictureList::moveSelectedDown()
{
    if (!canMoveDown())
        return;
    const int i = *m_selected;
    std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i + 1)]);
    m_selected = i + 1;
}

void PictureList::clear()
{
    while (!m_entries.empty())
        m_entries.pop_back();
    m_selected.reset();
    m_minWidth = 0;
    m_minHeight = 0;
    m_hasPictures = false;
}

std::int32_t PictureList::targetSizeFor(MergeDirection direction) const
{
    return direction == MergeDirection::Vertical ? m_minWidth : m_minHeight;
}

void PictureList::setSelected(std::optional<int> index)
{
    if (index && (*index < 0 || *index >= count()))
        index.reset();
    m_selected = index;
}

bool PictureList::canView() const
{
    return count() >= 2 && m_minWidth != 0 && m_minHeight != 0;
}

bool PictureList::canMove() const
{
    return count() >= 2;
}

bool PictureList::canMoveUp() const
{
    return canMove() && m_selected && *m_selected > 0;
}

bool PictureList::canMoveDown() const
{
    return canMove() && m_selected && *m_selected < count() - 1;
}

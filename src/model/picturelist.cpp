// SPDX-License-Identifier: MIT
#include "model/picturelist.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <future>
#include <new>

#include <QFile>
#include <QFileInfo>

#include "core/progress.h"
#include "imaging/colourtransform.h"
#include "imaging/decode.h"
#include "imaging/errors.h"
#include "imaging/smoothscale.h"
#include "model/listtexts.h"

// The one definition of the extern the header declares; nothing in this file sets it, so it stays
// 0 until code elsewhere does.
std::int32_t g_targetSize = 0;

namespace {

// What one worker decode hands back through its std::future: on success both bitmaps and the info,
// on failure null bitmaps, failed set and failure filled in.
struct Decoded
{
    imaging::Bitmap picture;
    imaging::Bitmap thumbnail;
    bool failed = false;
    LoadFailure failure;
    imaging::PictureInfo info;
};

// Shown on an sRGB screen: a picture in another profile is converted, the small copy only.
imaging::Bitmap thumbnailOf(const imaging::Bitmap &picture, std::int32_t side,
                            const imaging::ColourProfile &profile)
{
    imaging::Bitmap thumbnail = imaging::makeThumbnail(picture, side, side, imaging::kWhite);
    // Scaling comes first, so the colour conversion touches only the small copy and never the
    // full-size picture.
    imaging::convertToSrgb(thumbnail, profile);
    return thumbnail;
}

// Runs on a worker thread and turns every exception into a failure, so future.get() in addDecoded
// never throws. An empty reason after the try block means success. Example: a decoder that returns
// a 0 by 0 bitmap gives the reason "the picture has no pixels" with allocation false, which
// describeLoadFailure then classifies.
Decoded decodeCatching(const PictureInfoDecoder &decode, const QString &path,
                       std::int32_t thumbnailSide)
{
    Decoded out;
    QString reason;
    bool allocation = false;
    try {
        out.picture = decode(path, &out.info);
        // Pictures without pixels count as failures: a zero width reaching takeMinima would look
        // like "no minimum yet" and be overwritten by the next picture.
        if (out.picture.isNull() || out.picture.width() < 1 || out.picture.height() < 1)
            reason = QStringLiteral("the picture has no pixels");
        else
            out.thumbnail = thumbnailOf(out.picture, thumbnailSide, out.info.profile);
    } catch (const std::bad_alloc &) {
        reason = QStringLiteral("out of memory");
        allocation = true;
    } catch (const imaging::AllocationError &e) {
        reason = QString::fromUtf8(e.what());
        allocation = true;
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("unknown failure");
    }
    if (reason.isEmpty())
        return out;
    // The bitmaps are dropped so a failed decode frees its memory on the worker thread.
    // describeLoadFailure also looks at the file there.
    out.picture = imaging::Bitmap();
    out.thumbnail = imaging::Bitmap();
    out.failed = true;
    out.failure = describeLoadFailure(path, reason, allocation);
    return out;
}

} // namespace

// Counts bytesPerLine rather than width, so any row padding is included. Each factor is widened to
// 64 bits before multiplying, so a large picture cannot overflow int. A null bitmap adds 0.
std::uint64_t PictureEntry::pixelBytes() const
{
    const auto bytes = [](const imaging::Bitmap &b) {
        return b.isNull() ? 0 : std::uint64_t(b.bytesPerLine()) * std::uint64_t(b.height());
    };
    return bytes(picture) + bytes(thumbnail);
}

imaging::Bitmap thumbnailOf(const imaging::Bitmap &picture, const imaging::PictureEdits &edits,
                            std::int32_t side, const imaging::ColourProfile &profile)
{
    // Identity edits skip applyEdits, so no edited copy of the full picture is made.
    if (edits.isIdentity())
        return thumbnailOf(picture, side, profile);
    return thumbnailOf(imaging::applyEdits(picture, edits), side, profile);
}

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

imaging::PictureInfo readPictureInfo(const QString &path)
{
    imaging::PictureInfo info;
    try {
        imaging::readInfo(std::filesystem::path(QFile::encodeName(path).toStdString()), &info);
    } catch (const std::exception &) {
        return {}; // gone or changed since: its pixels are taken as sRGB
    }
    return info;
}

QString loadFailureText(const QString &path)
{
    return path + QLatin1Char('\r') + uiText(listtexts::ErrorLoading);
}

QString loadFailureText(const QString &path, const LoadFailure &failure)
{
    return loadFailureText(path) + QLatin1Char('\r') + loadFailureReason(failure);
}

PictureInfoDecoder fileDecoder()
{
    // The setting is read once here, not at each decode: a decoder obtained before colour
    // management is switched on keeps ignoring info. Neither lambda captures anything.
    if (g_settings.colourManagement == 0)
        return [](const QString &path, imaging::PictureInfo *) { return decodePictureFile(path); };
    return [](const QString &path, imaging::PictureInfo *info) {
        return decodePictureFileWithInfo(path, info);
    };
}

namespace {

// decode is captured by reference, so the caller's decoder must outlive every call of the returned
// function. addDecoded waits for all its tasks before it returns, which keeps that true for
// addFiles.
PictureInfoDecoder withoutInfo(const PictureDecoder &decode)
{
    return [&decode](const QString &path, imaging::PictureInfo *) { return decode(path); };
}

} // namespace

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, int parallel)
{
    // readsInfo follows the same setting fileDecoder reads, so infoRead matches what the decoder
    // actually filled in.
    return addDecoded(paths, listener, progress, fileDecoder(), parallel, false,
                      g_settings.colourManagement != 0);
}

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, const PictureDecoder &decode,
                                     int parallel)
{
    // A plain PictureDecoder never fills info, so entries are marked as not having read it.
    return addDecoded(paths, listener, progress, withoutInfo(decode), parallel, false, false);
}

AddFilesResult PictureList::addFiles(const QStringList &paths, PictureListListener *listener,
                                     ProgressReporter &progress, const PictureInfoDecoder &decode,
                                     int parallel)
{
    return addDecoded(paths, listener, progress, decode, parallel, false, true);
}

AddFilesResult PictureList::addFilesSkippingFailures(const QStringList &paths,
                                                     PictureListListener *listener,
                                                     ProgressReporter &progress, int parallel)
{
    return addDecoded(paths, listener, progress, fileDecoder(), parallel, true,
                      g_settings.colourManagement != 0);
}

AddFilesResult PictureList::addFilesSkippingFailures(const QStringList &paths,
                                                     PictureListListener *listener,
                                                     ProgressReporter &progress,
                                                     const PictureDecoder &decode, int parallel)
{
    return addDecoded(paths, listener, progress, withoutInfo(decode), parallel, true, false);
}

// Keeps at most `ahead` decodes running in a deque of futures and takes results only from its
// front, so entries arrive in path order whatever order the workers finish in. Each result taken
// starts the next path. Example: parallel 2 with 5 paths starts paths 0 and 1; taking 0 starts 2,
// taking 1 starts 3, and so on.
AddFilesResult PictureList::addDecoded(const QStringList &paths, PictureListListener *listener,
                                       ProgressReporter &progress, const PictureInfoDecoder &decode,
                                       int parallel, bool skipFailures, bool readsInfo)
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
    // A parallel of 0 or less still decodes one at a time.
    const int ahead = std::max(1, parallel);
    std::deque<std::future<Decoded>> pending;
    int started = 0;
    // Copied into each task, so workers never read the list itself.
    const std::int32_t side = m_thumbnailSide;
    auto startNext = [&] {
        const QString path = paths.at(started++);
        // The path is copied into the task. decode is referenced, which holds because every future
        // is waited for before addDecoded returns.
        pending.push_back(std::async(std::launch::async, [&decode, path, side] {
            return decodeCatching(decode, path, side);
        }));
    };
    while (started < total && started < ahead)
        startNext();

    for (int i = 0; i < total; ++i) {
        // The progress step comes before the wait, on this thread, so each path counts once even
        // if it then fails or is skipped.
        progress.step();
        auto &future = pending.front();
        // Without a listener this loop simply waits. With one, waiting() runs about every 30 ms
        // until the front decode is done.
        while (future.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
            if (listener)
                listener->waiting();
        }
        Decoded decoded = future.get();
        pending.pop_front();

        if (decoded.failed && skipFailures) {
            result.skipped.append({i, paths.at(i), decoded.failure});
            // A new decode is still started after a skip, so skipping does not shrink the number
            // of decodes in flight.
            if (started < total)
                startNext();
            continue;
        }
        if (decoded.failed) {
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
            result.reason = decoded.failure.libraryText;
            result.failure = decoded.failure;
            if (listener)
                listener->loadFailed(result.failedPath, result.reason);
            return result;
        }
        // A new decode starts only after the failure check above, so no path is opened after the
        // first failure is seen.
        if (started < total)
            startNext();

        takeMinima({decoded.picture.width(), decoded.picture.height()});
        PictureEntry entry;
        entry.picture = std::move(decoded.picture);
        entry.thumbnail = std::move(decoded.thumbnail);
        entry.info = std::move(decoded.info);
        entry.infoRead = readsInfo;
        entry.filePath = paths.at(i);
        entry.fileName = QFileInfo(entry.filePath).fileName();
        m_entries.push_back(std::move(entry));
        // Each appended entry is selected in turn so the listener can preview it.
        m_selected = count() - 1;
        if (listener)
            listener->entryAppended(count() - 1);
    }

    if (m_entries.size() == firstNew)
        return result; // every path skipped: nothing changed
    m_hasPictures = true;
    // After the run the first new entry is selected. Example: a list of 3 given 2 more paths ends
    // with index 3 selected.
    m_selected = static_cast<int>(firstNew);
    result.added = true;
    return result;
}

void PictureList::addPicture(imaging::Bitmap picture, const QString &name,
                             PictureListListener *listener, int bitDepth)
{
    takeMinima({picture.width(), picture.height()});
    PictureEntry entry;
    // The thumbnail is made before the picture is moved into the entry. The empty profile takes
    // the pasted pixels as they are.
    entry.thumbnail = thumbnailOf(picture, m_thumbnailSide, {});
    entry.picture = std::move(picture);
    entry.fileName = name;
    entry.bitDepth = bitDepth;
    m_entries.push_back(std::move(entry));
    m_selected = count() - 1;
    m_hasPictures = true;
    if (listener)
        listener->entryAppended(count() - 1);
}

// A width of 0 means no entry has been counted yet. Width and height are kept apart, so they may
// come from different pictures. Example: 800x600 then 640x900 gives 640x600.
void PictureList::takeMinima(imaging::PictureSize edited)
{
    if (m_minWidth == 0) {
        m_minWidth = edited.width;
        m_minHeight = edited.height;
    } else {
        m_minWidth = std::min(m_minWidth, edited.width);
        m_minHeight = std::min(m_minHeight, edited.height);
    }
}

// Uses edited sizes, so crops and turns count; it is called after every removal, insertion or
// edit.
void PictureList::recomputeMinima()
{
    m_minWidth = 0;
    m_minHeight = 0;
    for (const auto &e : m_entries)
        takeMinima(e.editedSize());
}

void PictureList::insertEntries(int at, std::vector<PictureEntry> entries)
{
    if (entries.empty())
        return;
    // Any at is accepted: -3 inserts at the front, and anything past count() appends.
    at = std::clamp(at, 0, count());
    m_entries.insert(m_entries.begin() + at, std::make_move_iterator(entries.begin()),
                     std::make_move_iterator(entries.end()));
    m_selected = at;
    m_hasPictures = true;
    recomputeMinima();
}

// A count past the end is cut to what remains. Example: with 5 entries, at 3 and count 10 take 2,
// and the selection becomes min(3, 2) = 2. Emptying the list goes through clear(), which also
// resets the minima and the unsaved-work flag.
std::vector<PictureEntry> PictureList::takeEntries(int at, int count)
{
    std::vector<PictureEntry> taken;
    if (at < 0 || count <= 0 || at >= this->count())
        return taken;
    const auto first = m_entries.begin() + at;
    const auto last = first + std::min(count, this->count() - at);
    taken.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    m_entries.erase(first, last);
    if (m_entries.empty()) {
        clear();
        return taken;
    }
    m_selected = std::min(at, this->count() - 1);
    recomputeMinima();
    return taken;
}

// Both indices must be in the current list. The entry is erased first and then inserted at to, so
// [A, B, C] with from 0 and to 2 gives [B, C, A]. The minima are unchanged.
void PictureList::moveEntry(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count())
        return;
    PictureEntry moving = std::move(m_entries[static_cast<size_t>(from)]);
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, std::move(moving));
    m_selected = to;
}

void PictureList::setEdits(int index, const imaging::PictureEdits &edits)
{
    if (index < 0 || index >= count())
        return;
    PictureEntry &entry = m_entries[static_cast<size_t>(index)];
    // The thumbnail and minima are remade only when the edits really change, but the entry is
    // selected either way.
    if (!(entry.edits == edits)) {
        entry.thumbnail = thumbnailOf(entry.picture, edits, m_thumbnailSide, entry.info.profile);
        entry.edits = edits;
        recomputeMinima();
    }
    m_selected = index;
}

void PictureList::setCaption(int index, const QString &caption)
{
    if (index < 0 || index >= count())
        return;
    m_entries[static_cast<size_t>(index)].caption = caption;
    m_selected = index;
}

// Relies on m_selected being in range, which setSelected and the other changes keep. After the
// erase the same index stays selected, or the new last one.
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
    // canMoveUp ensures i > 0, so i - 1 is a valid index.
    if (!canMoveUp())
        return;
    const int i = *m_selected;
    std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i - 1)]);
    m_selected = i - 1;
}

void PictureList::moveSelectedDown()
{
    // canMoveDown ensures i + 1 < count().
    if (!canMoveDown())
        return;
    const int i = *m_selected;
    std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i + 1)]);
    m_selected = i + 1;
}

// Resets everything except the thumbnail side.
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
    // Stacked pictures share a width, so the narrowest edited width is the target; side by side
    // they share the lowest height.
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
    // Both minima must be nonzero as well, because a zero minimum leaves no size to scale to.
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

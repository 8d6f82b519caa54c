// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/settings.h"
#include "imaging/bitmap.h"
#include "imaging/pictureinfo.h"
#include "imaging/pictureedits.h"
#include "model/loadfailure.h"
#include "model/picturelistlistener.h"

class ProgressReporter;

// The common height (side by side) or width (stacked) of the merge; set by the main window
// before the viewer opens, changed by the viewer's Resize.
extern std::int32_t g_targetSize;

// One source picture: the decoded bitmap (with its transparent colour, if the file names one),
// the path as the file dialog returned it and its last component.
struct PictureEntry
{
    imaging::Bitmap picture;
    // The list row's small picture of the edited picture (kThumbnailSide), made again after
    // every edit.
    imaging::Bitmap thumbnail;
    // Turns, mirrors and crop, kept here only: the file is never changed.
    imaging::PictureEdits edits;
    QString filePath;
    QString fileName;
    // Bits per pixel the picture came with, where no file tells it (pasted); 0 when unknown.
    int bitDepth = 0;
    // Its colour profile and resolution, read when colour management is on; empty otherwise.
    imaging::PictureInfo info;
    // The caption the user typed for it, kept here only; empty: none, the list name serves.
    QString caption;
    // Whether info was read with the pixels. A picture loaded while colour management was off
    // has its file's headers read again when a colour-managed sheet needs them.
    bool infoRead = false;

    imaging::PictureSize sourceSize() const { return {picture.width(), picture.height()}; }
    imaging::PictureSize editedSize() const { return edits.editedSize(sourceSize()); }
    // Bytes of decoded pixels the entry holds, picture and thumbnail.
    std::uint64_t pixelBytes() const;
};

// Thumbnails fit a square of this many pixels (times the screen's device pixel ratio); list
// rows show them at their icon size.
constexpr std::int32_t kThumbnailSide = 64;

// Turns a path into a picture; throws on any failure. Must be safe to call from a worker thread.
using PictureDecoder = std::function<imaging::Bitmap(const QString &path)>;

// The same, also giving what the file says beside its pixels; info may be nullptr.
using PictureInfoDecoder =
    std::function<imaging::Bitmap(const QString &path, imaging::PictureInfo *info)>;

// Decodes by the file's extension with the imaging library.
imaging::Bitmap decodePictureFile(const QString &path);
// The same; info, when not nullptr, receives the colour profile and resolution (and a CMYK
// JPEG goes through its profile).
imaging::Bitmap decodePictureFileWithInfo(const QString &path, imaging::PictureInfo *info);
// The decoder addFiles uses: with each file's information when colour management is on
// (g_settings at the call), without it otherwise.
PictureInfoDecoder fileDecoder();
// The profile and resolution of a picture file from its headers alone; empty when the file
// cannot be read any more.
imaging::PictureInfo readPictureInfo(const QString &path);

// The message of a load failure: the full path, a carriage return, "Error loading" in
// g_currentLanguage; with a failure, a carriage return and its reason follow.
QString loadFailureText(const QString &path);
QString loadFailureText(const QString &path, const LoadFailure &failure);

// A path addFilesSkippingFailures could not load.
struct SkippedFile
{
    int index = 0; // into the paths
    QString path;
    LoadFailure failure;
};

struct AddFilesResult
{
    bool added = false;        // every path became an entry (skipping: at least one did)
    std::optional<int> failed; // index into the paths of the one that failed
    QString failedPath;
    QString reason; // the decoder's words, in English
    LoadFailure failure;
    QList<SkippedFile> skipped; // addFilesSkippingFailures only, in path order
};

// A thumbnail of the picture as its edits show it, converted to sRGB from its profile.
imaging::Bitmap thumbnailOf(const imaging::Bitmap &picture, const imaging::PictureEdits &edits,
                            std::int32_t side, const imaging::ColourProfile &profile = {});

// The ordered pictures to merge, their running minima (of the edited sizes) and the selection. No
// widgets: the main window shows it and calls these operations.
class PictureList
{
public:
    // Decodes the paths in order and appends one entry each. Pictures are decoded up to
    // `parallel` at a time on worker threads; entries, selection, progress steps (one per path,
    // before its picture is taken, on this thread) and failures happen in path order. On the
    // first failure the list returns to what it held before the call and no later path is
    // opened beyond those already being decoded (at most parallel - 1).
    // With colour management on (g_settings) each entry's info is read too.
    AddFilesResult addFiles(const QStringList &paths, PictureListListener *listener,
                            ProgressReporter &progress, int parallel = 2);
    // The same with another decoder (tests, the command-line companion).
    AddFilesResult addFiles(const QStringList &paths, PictureListListener *listener,
                            ProgressReporter &progress, const PictureDecoder &decode,
                            int parallel = 2);
    // The same with a decoder that fills each entry's info.
    AddFilesResult addFiles(const QStringList &paths, PictureListListener *listener,
                            ProgressReporter &progress, const PictureInfoDecoder &decode,
                            int parallel = 2);
    // As addFiles, but a path that fails is left out and the rest are still added (files
    // given on the command line); loadFailed is not called, the result lists the skipped.
    AddFilesResult addFilesSkippingFailures(const QStringList &paths, PictureListListener *listener,
                                            ProgressReporter &progress, int parallel = 2);
    AddFilesResult addFilesSkippingFailures(const QStringList &paths, PictureListListener *listener,
                                            ProgressReporter &progress,
                                            const PictureDecoder &decode, int parallel = 2);

    // The side of the square new thumbnails fit, in device pixels: kThumbnailSide times the
    // screen's device pixel ratio.
    void setThumbnailSide(std::int32_t side) { m_thumbnailSide = side; }
    std::int32_t thumbnailSide() const { return m_thumbnailSide; }

    // Appends a picture that is already decoded (pasted from the clipboard) under name, with
    // no file behind it (an empty FilePath), and selects it.
    void addPicture(imaging::Bitmap picture, const QString &name, PictureListListener *listener,
                    int bitDepth = 0);

    void deleteSelected();
    void moveSelectedUp();
    void moveSelectedDown();
    void clear();

    // The changes the undoable commands make: whole entries go out and come back, their
    // pictures moved, never copied. Each keeps the minima and the unsaved-work flag right.
    // Inserts before index at (at most count()) and selects the first one inserted.
    void insertEntries(int at, std::vector<PictureEntry> entries);
    // Takes count entries from at; the row at the same place is selected, or the last one.
    std::vector<PictureEntry> takeEntries(int at, int count);
    // Moves one entry to index to (in the list without it) and selects it.
    void moveEntry(int from, int to);
    // Gives the entry new edits, remakes its thumbnail and selects it.
    void setEdits(int index, const imaging::PictureEdits &edits);
    // Gives the entry a typed caption (empty: none) and selects it.
    void setCaption(int index, const QString &caption);
    // After New was undone: the list held unsaved work again only if it did before.
    void setHasPictures(bool has) { m_hasPictures = has && !m_entries.empty(); }

    // The common height (MergeDirection::Horizontal) or width (MergeDirection::Vertical) the
    // composition scales to.
    std::int32_t targetSizeFor(MergeDirection direction) const;

    int count() const { return static_cast<int>(m_entries.size()); }
    const PictureEntry &entry(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    const std::vector<PictureEntry> &entries() const { return m_entries; }

    std::optional<int> selected() const { return m_selected; }
    // The window's row selection; an index out of range selects nothing.
    void setSelected(std::optional<int> index);

    std::int32_t minWidth() const { return m_minWidth; }
    std::int32_t minHeight() const { return m_minHeight; }

    bool hasPictures() const { return m_hasPictures; }
    // The viewer saved the merged picture: the list no longer holds unsaved work.
    void markSaved() { m_hasPictures = false; }

    bool canView() const;
    bool canMove() const;
    bool canMoveUp() const;
    bool canMoveDown() const;

private:
    AddFilesResult addDecoded(const QStringList &paths, PictureListListener *listener,
                              ProgressReporter &progress, const PictureInfoDecoder &decode,
                              int parallel, bool skipFailures, bool readsInfo);
    void takeMinima(imaging::PictureSize edited);
    void recomputeMinima();

    std::vector<PictureEntry> m_entries;
    std::optional<int> m_selected;
    std::int32_t m_minWidth = 0;
    std::int32_t m_minHeight = 0;
    bool m_hasPictures = false;
    std::int32_t m_thumbnailSide = kThumbnailSide;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/settings.h"
#include "imaging/pictureedits.h"
#include "model/picturelist.h"

class ProgressReporter;

// The version this program writes and the newest it reads. Version 1 had no frames or
// captions; read now, it gets their defaults.
constexpr int kProjectVersion = 2;

// The extension of project files, without the dot; their MIME type,
// application/x-quiltora-project, is declared by the package for this name alone.
QString projectFileSuffix();
// Whether a file is named as a project (any case of the extension).
bool isProjectFileName(const QString &path);

// The settings that shape the sheet, as a project keeps them: every merge setting that
// changes what is drawn where. Defaults are the settings' own.
struct ProjectSheet
{
    MergeDirection direction = MergeDirection::Horizontal;
    std::int32_t size = 0; // the common height (width when stacked); 0: the smallest picture's
    std::int32_t gap = 0;
    std::uint32_t gapColor = 0xFFFFFF; // 0x00BBGGRR, as in the settings
    std::uint8_t perLine = 0;
    std::uint8_t align = 0;
    std::uint8_t scale = 1;
    std::uint8_t margin = 0;
    // [Frames]
    std::int32_t frame = 0;
    std::uint32_t frameColor = 0x000000;
    std::int32_t radius = 0;
    std::int32_t lineGap = -1; // -1: as the gap
    // [Captions]
    std::uint8_t caption = 0; // CaptionKind
    std::uint8_t captionPlace = 0;
    std::int32_t captionSize = 0; // 0: from the common size
    std::uint32_t captionColor = 0x000000;
    QString captionFont; // empty: the default family
    // [Stitching]
    std::uint8_t stitch = 0; // scrolling screenshots' overlaps and repeated bars removed
    friend bool operator==(const ProjectSheet &, const ProjectSheet &) = default;
};

ProjectSheet sheetFromSettings(const Settings &settings, std::int32_t size = 0);
void applySheet(const ProjectSheet &sheet, Settings &settings);

// One picture as a project keeps it.
struct ProjectPicture
{
    QString path;               // absolute; for a pasted picture, its PNG beside the project
    QString pastedName;         // a pasted picture's list name ("Clipboard 1"); empty for a file
    int bitDepth = 0;           // a pasted picture's depth
    imaging::PictureSize size;  // of the decoded picture when the project was saved
    std::int64_t fileSize = -1; // -1: not recorded
    std::int64_t modified = -1; // milliseconds since 1970 (UTC); -1: not recorded
    int quarterTurns = 0;
    bool mirrored = false;
    std::optional<imaging::Rect> crop;
    QString caption;
    friend bool operator==(const ProjectPicture &, const ProjectPicture &) = default;
};

struct Project
{
    ProjectSheet sheet;
    std::vector<ProjectPicture> pictures;
    friend bool operator==(const Project &, const Project &) = default;
};

// A project that cannot be read or written; what() is the message in the user's language,
// naming the reason.
class ProjectError : public std::runtime_error
{
public:
    explicit ProjectError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The JSON text of a project saved at projectPath: picture paths below the project's folder
// are written relative to it, others absolute.
QByteArray projectToJson(const Project &project, const QString &projectPath);
// The project in json, read from projectPath (relative paths are taken from its folder).
// Throws ProjectError: not JSON, not a project, a newer version, a field of the wrong kind.
Project projectFromJson(const QByteArray &json, const QString &projectPath);

// Saves the list as a project: pasted pictures as PNG files beside it ("<name>-pasted-1.png",
// ...), then the project file, each written whole or not at all. Throws ProjectError.
void saveProject(const QString &projectPath, const PictureList &list, const ProjectSheet &sheet);

// A project read and its pictures decoded, ready to replace the list.
struct LoadedProject
{
    ProjectSheet sheet;
    std::vector<PictureEntry> entries; // edits applied, thumbnails made
    QStringList leftOut;               // "path: reason" of the pictures not opened
    QStringList changed;               // "path: what changed" of pictures opened all the same
};

// Reads and checks a project file. Throws ProjectError when the file cannot be read or is
// refused.
Project readProjectFile(const QString &projectPath);
// Decodes the project's pictures in order (one progress step each). A picture that is
// missing or cannot be decoded is named in leftOut and skipped; one whose file changed since
// is kept and named in changed (its edits are dropped when they no longer fit its size).
// Thumbnails fit thumbnailSide (the list's, which follows the screen's pixel ratio). With
// decodeWithInfo each entry's colour profile and resolution are read as well, as the list
// does for files added with colour management on.
LoadedProject loadProjectPictures(const Project &project, const PictureInfoDecoder &decode,
                                  ProgressReporter &progress,
                                  std::int32_t thumbnailSide = kThumbnailSide);
LoadedProject loadProjectPictures(const Project &project, const PictureDecoder &decode,
                                  ProgressReporter &progress,
                                  std::int32_t thumbnailSide = kThumbnailSide);
// Both at once. (quiltora-merge reads the project with readProjectFile and its pictures'
// headers alone, and streams their rows.)
LoadedProject loadProject(const QString &projectPath, const PictureDecoder &decode,
                          ProgressReporter &progress);

// The full message of a LoadedProject's leftOut and changed lists; empty when both are empty.
QString projectProblemsText(const LoadedProject &loaded);

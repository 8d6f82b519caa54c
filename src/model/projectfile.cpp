// SPDX-License-Identifier: MIT
#include "model/projectfile.h"

#include <new>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include "core/filewrite.h"
#include "core/progress.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "model/projecttexts.h"

using namespace projecttexts;

namespace {

// A list of thousands of pictures stays far below this.
constexpr qint64 kMaxProjectBytes = 64 * 1024 * 1024;

// Never returns: it always throws a ProjectError carrying the CannotOpen text with the path and
// the reason. Callers need no code after it.
[[noreturn]] void refuse(const QString &projectPath, const QString &reason)
{
    throw ProjectError(uiText(CannotOpen).arg(QDir::toNativeSeparators(projectPath), reason));
}

// Puts the PNG beside the project. Example: /a/trip.quiltora and 2 give /a/trip-pasted-2.png.
// completeBaseName drops only the last suffix, so trip.v2.quiltora gives trip.v2.
QString pastedFileName(const QString &projectPath, int number)
{
    const QFileInfo project(projectPath);
    return project.absolutePath() + QLatin1Char('/') + project.completeBaseName() +
           QStringLiteral("-pasted-%1.png").arg(number);
}

} // namespace

QString projectFileSuffix()
{
    return QStringLiteral("quiltora");
}

// The comparison ignores case, so Trip.QUILTORA matches as well.
bool isProjectFileName(const QString &path)
{
    return QFileInfo(path).suffix().compare(projectFileSuffix(), Qt::CaseInsensitive) == 0;
}

// size comes from the caller rather than from settings; every other field is copied from settings.
ProjectSheet sheetFromSettings(const Settings &settings, std::int32_t size)
{
    ProjectSheet sheet;
    sheet.direction = settings.direction;
    sheet.size = size;
    sheet.gap = settings.gap;
    sheet.gapColor = settings.gapColor;
    sheet.perLine = settings.perLine;
    sheet.align = settings.align;
    sheet.scale = settings.scale;
    sheet.margin = settings.margin;
    sheet.frame = settings.frame;
    sheet.frameColor = settings.frameColor;
    sheet.radius = settings.radius;
    sheet.lineGap = settings.lineGap;
    sheet.stitch = settings.stitch;
    sheet.caption = settings.caption;
    sheet.captionPlace = settings.captionPlace;
    sheet.captionSize = settings.captionSize;
    sheet.captionColor = settings.captionColor;
    sheet.captionFont = settings.captionFont;
    return sheet;
}

// Writes back every sheet field except size.
void applySheet(const ProjectSheet &sheet, Settings &settings)
{
    settings.direction = sheet.direction;
    settings.gap = sheet.gap;
    settings.gapColor = sheet.gapColor;
    settings.perLine = sheet.perLine;
    settings.align = sheet.align;
    settings.scale = sheet.scale;
    settings.margin = sheet.margin;
    settings.frame = sheet.frame;
    settings.frameColor = sheet.frameColor;
    settings.radius = sheet.radius;
    settings.lineGap = sheet.lineGap;
    settings.stitch = sheet.stitch;
    settings.caption = sheet.caption;
    settings.captionPlace = sheet.captionPlace;
    settings.captionSize = sheet.captionSize;
    settings.captionColor = sheet.captionColor;
    settings.captionFont = sheet.captionFont;
}
// Pasted entries, which have no file path, are first written as PNGs numbered from 1 in list
// order; then the JSON is written atomically. Any failure throws a ProjectError with the
// CannotSave text.
void saveProject(const QString &projectPath, const PictureList &list, const ProjectSheet &sheet)
{
    const auto fail = [&projectPath](const QString &reason) {
        throw ProjectError(uiText(CannotSave).arg(QDir::toNativeSeparators(projectPath), reason));
    };
    Project project;
    project.sheet = sheet;
    int pasted = 0;
    for (const PictureEntry &e : list.entries()) {
        ProjectPicture p;
        p.size = e.sourceSize();
        p.quarterTurns = e.edits.quarterTurns();
        p.mirrored = e.edits.mirrored();
        p.crop = e.edits.crop();
        p.caption = e.caption;
        if (e.filePath.isEmpty()) {
            p.path = pastedFileName(projectPath, ++pasted);
            p.pastedName = e.fileName;
            p.bitDepth = e.bitDepth;
            std::vector<std::uint8_t> png;
            try {
                png = imaging::encodePng(e.picture, 6);
            } catch (const imaging::Error &error) {
                fail(QString::fromUtf8(error.what()));
            } catch (const std::bad_alloc &) {
                fail(uiText(OutOfMemory));
            }
            const SaveResult saved = writeFileAtomically(p.path, [&png](QIODevice &out) {
                out.write(reinterpret_cast<const char *>(png.data()), qint64(png.size()));
            });
            if (!saved)
                fail(QDir::toNativeSeparators(p.path) + QStringLiteral(": ") + saved.reason);
        } else {
            // Stored as an absolute path. Size and modification time are recorded only for a file
            // that exists; loadProjectPictures compares them only when they are not negative.
            p.path = QFileInfo(e.filePath).absoluteFilePath();
            const QFileInfo file(p.path);
            if (file.exists()) {
                p.fileSize = file.size();
                p.modified = file.lastModified().toMSecsSinceEpoch();
            }
        }
        project.pictures.push_back(std::move(p));
    }
    const QByteArray json = projectToJson(project, projectPath);
    const SaveResult saved =
        writeFileAtomically(projectPath, [&json](QIODevice &out) { out.write(json); });
    if (!saved)
        fail(saved.reason);
}

// Requires a regular file that opens, refuses files over 64 MiB before reading them, and checks
// for a read error after readAll. Each refusal throws through refuse.
Project readProjectFile(const QString &projectPath)
{
    QFile file(projectPath);
    if (!QFileInfo(projectPath).isFile() || !file.open(QIODevice::ReadOnly))
        refuse(projectPath, uiText(NotReadable));
    if (file.size() > kMaxProjectBytes)
        refuse(projectPath, uiText(TooLarge));
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        refuse(projectPath, uiText(NotReadable));
    return projectFromJson(json, projectPath);
}

LoadedProject loadProject(const QString &projectPath, const PictureDecoder &decode,
                          ProgressReporter &progress)
{
    return loadProjectPictures(readProjectFile(projectPath), decode, progress);
}

// Adapts a PictureDecoder; each entry's info then stays at its default.
LoadedProject loadProjectPictures(const Project &project, const PictureDecoder &decode,
                                  ProgressReporter &progress, std::int32_t thumbnailSide)
{
    return loadProjectPictures(
        project, [&decode](const QString &path, imaging::PictureInfo *) { return decode(path); },
        progress, thumbnailSide);
}

// A missing file or a failed decode leaves the picture out and lists it, so one bad file never
// stops the load. Saved edits are kept only when the size still matches and fromParts accepts
// them. Example: saved 800x600 with a turn, now 600x400, reports EditsDropped; a file with the
// same size but a new modification time reports FileChanged. A pasted picture whose size changed
// and that had no edits is reported under neither.
LoadedProject loadProjectPictures(const Project &project, const PictureInfoDecoder &decode,
                                  ProgressReporter &progress, std::int32_t thumbnailSide)
{
    LoadedProject loaded;
    loaded.sheet = project.sheet;
    for (const ProjectPicture &p : project.pictures) {
        progress.step();
        const QString shown = QDir::toNativeSeparators(p.path);
        const QFileInfo info(p.path);
        if (!info.exists()) {
            loaded.leftOut << shown + QStringLiteral(": ") + uiText(Missing);
            continue;
        }
        PictureEntry entry;
        try {
            entry.picture = decode(p.path, &entry.info);
        } catch (const std::exception &) {
            entry.picture = imaging::Bitmap();
        }
        if (entry.picture.isNull() || entry.picture.width() < 1 || entry.picture.height() < 1) {
            loaded.leftOut << shown + QStringLiteral(": ") + uiText(NotPicture);
            continue;
        }
        const auto edits = imaging::PictureEdits::fromParts(p.quarterTurns, p.mirrored, p.crop,
                                                            entry.sourceSize());
        const bool sameSize = entry.sourceSize() == p.size;
        if (edits && sameSize)
            entry.edits = *edits;
        if (!sameSize && !(p.quarterTurns == 0 && !p.mirrored && !p.crop))
            loaded.changed << shown + QStringLiteral(": ") + uiText(EditsDropped);
        else if (p.pastedName.isEmpty() &&
                 ((p.fileSize >= 0 && info.size() != p.fileSize) ||
                  (p.modified >= 0 && info.lastModified().toMSecsSinceEpoch() != p.modified) ||
                  !sameSize))
            loaded.changed << shown + QStringLiteral(": ") + uiText(FileChanged);
        // Made from the kept edits and the profile, which only the decoder fills in.
        entry.thumbnail =
            thumbnailOf(entry.picture, entry.edits, thumbnailSide, entry.info.profile);
        entry.caption = p.caption;
        // Pasted entries get no filePath, so the next saveProject writes them out as PNGs again.
        if (p.pastedName.isEmpty()) {
            entry.filePath = p.path;
            entry.fileName = info.fileName();
        } else {
            entry.fileName = p.pastedName;
            entry.bitDepth = p.bitDepth;
        }
        loaded.entries.push_back(std::move(entry));
    }
    return loaded;
}

// Returns an empty string when nothing was left out or changed. Otherwise each section is a
// heading followed by its lines, all separated by carriage returns, with a blank line between the
// two sections.
QString projectProblemsText(const LoadedProject &loaded)
{
    QStringList parts;
    if (!loaded.leftOut.isEmpty())
        parts << uiText(SomeLeftOut) + QLatin1Char('\r') + loaded.leftOut.join(QLatin1Char('\r'));
    if (!loaded.changed.isEmpty())
        parts << uiText(SomeChanged) + QLatin1Char('\r') + loaded.changed.join(QLatin1Char('\r'));
    return parts.join(QStringLiteral("\r\r"));
}

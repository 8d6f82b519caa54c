// SPDX-License-Identifier: MIT
#include "model/projectfile.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/filewrite.h"
#include "core/progress.h"
#include "imaging/encode.h"
#include "imaging/errors.h"
#include "model/projecttexts.h"

using namespace projecttexts;

namespace {

// The type mark every project carries, so that another JSON file is not taken for one.
const QString kFormatName = QStringLiteral("quiltora-project");
// A list of thousands of pictures stays far below this.
constexpr qint64 kMaxProjectBytes = 64 * 1024 * 1024;

const char *const kAlignNames[] = {"start", "centre", "end"};
// In the order of CaptionKind and CaptionPlace.
const char *const kCaptionKindNames[] = {"none", "name", "number", "text"};
const char *const kCaptionPlaceNames[] = {"below", "over"};

// The index of text among names, or nothing.
template <std::size_t N>
std::optional<std::uint8_t> nameIndex(const char *const (&names)[N], const QString &text)
{
    const auto found = std::find_if(std::begin(names), std::end(names),
                                    [&](const char *n) { return text == QLatin1String(n); });
    if (found == std::end(names))
        return std::nullopt;
    return std::uint8_t(found - std::begin(names));
}

[[noreturn]] void refuse(const QString &projectPath, const QString &reason)
{
    throw ProjectError(uiText(CannotOpen).arg(QDir::toNativeSeparators(projectPath), reason));
}

// Reads the fields of one JSON object, naming the first one that is missing or wrong.
class FieldReader
{
public:
    FieldReader(const QJsonObject &object, QString where, QString projectPath)
        : m_object(object), m_where(std::move(where)), m_projectPath(std::move(projectPath))
    {
    }

    [[noreturn]] void fail(const QString &key, const CatalogueText &what) const
    {
        refuse(m_projectPath, uiText(Damaged).arg(m_where + QLatin1Char('.') + key +
                                                  QStringLiteral(": ") + uiText(what)));
    }

    std::int64_t integer(const QString &key, std::int64_t low, std::int64_t high,
                         std::optional<std::int64_t> fallback = std::nullopt) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() && fallback)
            return *fallback;
        if (!v.isDouble())
            fail(key, NumberExpected);
        const double d = v.toDouble();
        if (d != std::floor(d) || d < double(low) || d > double(high))
            fail(key, OutOfRange);
        return std::int64_t(d);
    }

    bool boolean(const QString &key, bool fallback) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(key, BooleanExpected);
        return v.toBool();
    }

    QString text(const QString &key, std::optional<QString> fallback = std::nullopt) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() && fallback)
            return *fallback;
        if (!v.isString())
            fail(key, TextExpected);
        return v.toString();
    }

    const QJsonObject &object() const { return m_object; }

private:
    QJsonObject m_object;
    QString m_where;
    QString m_projectPath;
};

QString colourName(std::uint32_t bgr)
{
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

std::optional<std::uint32_t> colourFromName(const QString &name)
{
    if (name.size() != 7 || name.at(0) != u'#')
        return std::nullopt;
    bool ok = false;
    const std::uint32_t rgb = name.mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

QString storedPath(const QString &path, const QDir &projectDir)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = projectDir.relativeFilePath(absolute);
    if (relative.startsWith(QStringLiteral("../")) || relative == u".." ||
        QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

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

bool isProjectFileName(const QString &path)
{
    return QFileInfo(path).suffix().compare(projectFileSuffix(), Qt::CaseInsensitive) == 0;
}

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
    sheet.caption = settings.caption;
    sheet.captionPlace = settings.captionPlace;
    sheet.captionSize = settings.captionSize;
    sheet.captionColor = settings.captionColor;
    sheet.captionFont = settings.captionFont;
    return sheet;
}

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
    settings.caption = sheet.caption;
    settings.captionPlace = sheet.captionPlace;
    settings.captionSize = sheet.captionSize;
    settings.captionColor = sheet.captionColor;
    settings.captionFont = sheet.captionFont;
}

QByteArray projectToJson(const Project &project, const QString &projectPath)
{
    const QDir projectDir = QFileInfo(projectPath).absoluteDir();
    QJsonObject sheet;
    sheet[QStringLiteral("direction")] = project.sheet.direction == MergeDirection::Vertical
                                             ? QStringLiteral("vertical")
                                             : QStringLiteral("horizontal");
    sheet[QStringLiteral("size")] = project.sheet.size;
    sheet[QStringLiteral("gap")] = project.sheet.gap;
    sheet[QStringLiteral("gapColour")] = colourName(project.sheet.gapColor);
    sheet[QStringLiteral("perLine")] = project.sheet.perLine;
    sheet[QStringLiteral("align")] = QLatin1String(kAlignNames[project.sheet.align % 3]);
    sheet[QStringLiteral("scale")] = project.sheet.scale != 0;
    sheet[QStringLiteral("margin")] = project.sheet.margin;
    sheet[QStringLiteral("frame")] = project.sheet.frame;
    sheet[QStringLiteral("frameColour")] = colourName(project.sheet.frameColor);
    sheet[QStringLiteral("radius")] = project.sheet.radius;
    sheet[QStringLiteral("lineGap")] = project.sheet.lineGap;
    QJsonObject captions;
    captions[QStringLiteral("kind")] = QLatin1String(kCaptionKindNames[project.sheet.caption % 4]);
    captions[QStringLiteral("place")] =
        QLatin1String(kCaptionPlaceNames[project.sheet.captionPlace % 2]);
    captions[QStringLiteral("size")] = project.sheet.captionSize;
    captions[QStringLiteral("colour")] = colourName(project.sheet.captionColor);
    captions[QStringLiteral("font")] = project.sheet.captionFont;
    sheet[QStringLiteral("captions")] = captions;

    QJsonArray pictures;
    for (const ProjectPicture &p : project.pictures) {
        QJsonObject o;
        o[QStringLiteral("path")] = storedPath(p.path, projectDir);
        if (!p.pastedName.isEmpty()) {
            o[QStringLiteral("pastedName")] = p.pastedName;
            if (p.bitDepth > 0)
                o[QStringLiteral("bitDepth")] = p.bitDepth;
        }
        o[QStringLiteral("width")] = p.size.width;
        o[QStringLiteral("height")] = p.size.height;
        if (p.fileSize >= 0)
            o[QStringLiteral("fileSize")] = double(p.fileSize);
        if (p.modified >= 0)
            o[QStringLiteral("modified")] = double(p.modified);
        o[QStringLiteral("turns")] = p.quarterTurns;
        o[QStringLiteral("mirrored")] = p.mirrored;
        if (p.crop)
            o[QStringLiteral("crop")] =
                QJsonArray({p.crop->x, p.crop->y, p.crop->width, p.crop->height});
        o[QStringLiteral("caption")] = p.caption;
        pictures.append(o);
    }

    QJsonObject root;
    root[QStringLiteral("format")] = kFormatName;
    root[QStringLiteral("version")] = kProjectVersion;
    root[QStringLiteral("sheet")] = sheet;
    root[QStringLiteral("pictures")] = pictures;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Project projectFromJson(const QByteArray &json, const QString &projectPath)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        refuse(projectPath, uiText(NotJson).arg(parseError.errorString() +
                                                QStringLiteral(", @%1").arg(parseError.offset)));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormatName)
        refuse(projectPath, uiText(NotProject));
    const FieldReader top(root, QStringLiteral("project"), projectPath);
    const std::int64_t version = top.integer(QStringLiteral("version"), 1, 1 << 30);
    if (version > kProjectVersion)
        refuse(projectPath, uiText(NewerVersion).arg(version).arg(kProjectVersion));

    Project project;
    const QJsonValue sheetValue = root.value(QStringLiteral("sheet"));
    if (!sheetValue.isObject())
        top.fail(QStringLiteral("sheet"), ObjectExpected);
    const FieldReader sheet(sheetValue.toObject(), QStringLiteral("sheet"), projectPath);
    const QString direction = sheet.text(QStringLiteral("direction"));
    if (direction != u"horizontal" && direction != u"vertical")
        sheet.fail(QStringLiteral("direction"), DirectionExpected);
    project.sheet.direction =
        direction == u"vertical" ? MergeDirection::Vertical : MergeDirection::Horizontal;
    project.sheet.size = std::int32_t(sheet.integer(QStringLiteral("size"), 0, 0x7FFFFFFF, 0));
    project.sheet.gap = std::int32_t(sheet.integer(QStringLiteral("gap"), 0, 255));
    const auto colour = colourFromName(sheet.text(QStringLiteral("gapColour")));
    if (!colour)
        sheet.fail(QStringLiteral("gapColour"), ColourExpected);
    project.sheet.gapColor = *colour;
    project.sheet.perLine = std::uint8_t(sheet.integer(QStringLiteral("perLine"), 0, 99, 0));
    const auto align =
        nameIndex(kAlignNames, sheet.text(QStringLiteral("align"), QStringLiteral("start")));
    if (!align)
        sheet.fail(QStringLiteral("align"), AlignExpected);
    project.sheet.align = *align;
    project.sheet.scale = sheet.boolean(QStringLiteral("scale"), true) ? 1 : 0;
    project.sheet.margin = std::uint8_t(sheet.integer(QStringLiteral("margin"), 0, 255, 0));
    // Frames and captions came with version 2; left out, they take the settings' defaults.
    const Settings defaults;
    const auto colourField = [](const FieldReader &reader, const QString &key,
                                std::uint32_t fallback) {
        const auto colour = colourFromName(reader.text(key, colourName(fallback)));
        if (!colour)
            reader.fail(key, ColourExpected);
        return *colour;
    };
    project.sheet.frame =
        std::int32_t(sheet.integer(QStringLiteral("frame"), 0, 255, defaults.frame));
    project.sheet.frameColor =
        colourField(sheet, QStringLiteral("frameColour"), defaults.frameColor);
    project.sheet.radius =
        std::int32_t(sheet.integer(QStringLiteral("radius"), 0, 255, defaults.radius));
    project.sheet.lineGap =
        std::int32_t(sheet.integer(QStringLiteral("lineGap"), -1, 255, defaults.lineGap));
    const QJsonValue captionsValue = sheetValue.toObject().value(QStringLiteral("captions"));
    if (!captionsValue.isUndefined() && !captionsValue.isObject())
        sheet.fail(QStringLiteral("captions"), ObjectExpected);
    const FieldReader captions(captionsValue.toObject(), QStringLiteral("sheet.captions"),
                               projectPath);
    const auto kind = nameIndex(
        kCaptionKindNames,
        captions.text(QStringLiteral("kind"), QLatin1String(kCaptionKindNames[defaults.caption])));
    if (!kind)
        captions.fail(QStringLiteral("kind"), CaptionKindExpected);
    project.sheet.caption = *kind;
    const auto place =
        nameIndex(kCaptionPlaceNames,
                  captions.text(QStringLiteral("place"),
                                QLatin1String(kCaptionPlaceNames[defaults.captionPlace])));
    if (!place)
        captions.fail(QStringLiteral("place"), CaptionPlaceExpected);
    project.sheet.captionPlace = *place;
    // 0 takes the size from the common size; letters smaller than 6 pixels cannot be read.
    const auto captionSize =
        std::int32_t(captions.integer(QStringLiteral("size"), 0, 255, defaults.captionSize));
    if (captionSize > 0 && captionSize < 6)
        captions.fail(QStringLiteral("size"), OutOfRange);
    project.sheet.captionSize = captionSize;
    project.sheet.captionColor =
        colourField(captions, QStringLiteral("colour"), defaults.captionColor);
    project.sheet.captionFont = captions.text(QStringLiteral("font"), defaults.captionFont);

    const QJsonValue picturesValue = root.value(QStringLiteral("pictures"));
    if (!picturesValue.isArray())
        top.fail(QStringLiteral("pictures"), ListExpected);
    const QDir projectDir = QFileInfo(projectPath).absoluteDir();
    const QJsonArray pictures = picturesValue.toArray();
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QString where = QStringLiteral("pictures[%1]").arg(i);
        if (!pictures.at(i).isObject())
            top.fail(where, ObjectExpected);
        const FieldReader f(pictures.at(i).toObject(), where, projectPath);
        ProjectPicture p;
        const QString path = f.text(QStringLiteral("path"));
        if (path.isEmpty())
            f.fail(QStringLiteral("path"), EmptyPath);
        p.path = QDir::cleanPath(projectDir.absoluteFilePath(path));
        p.pastedName = f.text(QStringLiteral("pastedName"), QString());
        p.bitDepth = int(f.integer(QStringLiteral("bitDepth"), 0, 64, 0));
        p.size.width = std::int32_t(f.integer(QStringLiteral("width"), 1, 0x7FFFFFFF));
        p.size.height = std::int32_t(f.integer(QStringLiteral("height"), 1, 0x7FFFFFFF));
        constexpr std::int64_t kLargest = std::int64_t(1) << 53; // exact in a JSON number
        p.fileSize = f.integer(QStringLiteral("fileSize"), -1, kLargest, -1);
        p.modified = f.integer(QStringLiteral("modified"), -1, kLargest, -1);
        p.quarterTurns = int(f.integer(QStringLiteral("turns"), 0, 3, 0));
        p.mirrored = f.boolean(QStringLiteral("mirrored"), false);
        const QJsonValue crop = f.object().value(QStringLiteral("crop"));
        if (!crop.isUndefined()) {
            const QJsonArray r = crop.toArray();
            if (!crop.isArray() || r.size() != 4)
                f.fail(QStringLiteral("crop"), CropExpected);
            const FieldReader rect(QJsonObject{{QStringLiteral("x"), r.at(0)},
                                               {QStringLiteral("y"), r.at(1)},
                                               {QStringLiteral("width"), r.at(2)},
                                               {QStringLiteral("height"), r.at(3)}},
                                   where + QStringLiteral(".crop"), projectPath);
            p.crop =
                imaging::Rect{std::int32_t(rect.integer(QStringLiteral("x"), 0, 0x7FFFFFFF)),
                              std::int32_t(rect.integer(QStringLiteral("y"), 0, 0x7FFFFFFF)),
                              std::int32_t(rect.integer(QStringLiteral("width"), 1, 0x7FFFFFFF)),
                              std::int32_t(rect.integer(QStringLiteral("height"), 1, 0x7FFFFFFF))};
            if (!imaging::PictureEdits::fromParts(p.quarterTurns, p.mirrored, p.crop, p.size))
                f.fail(QStringLiteral("crop"), CropOutside);
        }
        p.caption = f.text(QStringLiteral("caption"), QString());
        project.pictures.push_back(std::move(p));
    }
    return project;
}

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

LoadedProject loadProjectPictures(const Project &project, const PictureDecoder &decode,
                                  ProgressReporter &progress, std::int32_t thumbnailSide)
{
    return loadProjectPictures(
        project, [&decode](const QString &path, imaging::PictureInfo *) { return decode(path); },
        progress, thumbnailSide);
}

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
        entry.thumbnail = thumbnailOf(entry.picture, entry.edits, thumbnailSide);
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

QString projectProblemsText(const LoadedProject &loaded)
{
    QStringList parts;
    if (!loaded.leftOut.isEmpty())
        parts << uiText(SomeLeftOut) + QLatin1Char('\r') + loaded.leftOut.join(QLatin1Char('\r'));
    if (!loaded.changed.isEmpty())
        parts << uiText(SomeChanged) + QLatin1Char('\r') + loaded.changed.join(QLatin1Char('\r'));
    return parts.join(QStringLiteral("\r\r"));
}

// SPDX-License-Identifier: MIT
// The JSON text of a project: written and read back, every field checked.
#include "model/projectfile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/projecttexts.h"

using namespace projecttexts;

namespace {

// The type mark every project carries, so that another JSON file is not taken for one.
const QString kFormatName = QStringLiteral("quiltora-project");

// The index of each name is the value kept in ProjectSheet::align, and files store the name alone.
// Reordering this array would change what existing files mean.
const char *const kAlignNames[] = {"start", "centre", "end"};
// In the order of CaptionKind and CaptionPlace.
const char *const kCaptionKindNames[] = {"none", "name", "number", "text"};
// Index 0 is "below" and 1 is "over". projectToJson writes captionPlace % 2 through this array,
// and projectFromJson reads it back with nameIndex.
const char *const kCaptionPlaceNames[] = {"below", "over"};

// The index of text among names, or nothing.
template <std::size_t N>
std::optional<std::uint8_t> nameIndex(const char *const (&names)[N], const QString &text)
{
    // A linear, case-sensitive search that compares each name as Latin-1. "end" gives 2, while
    // "End" or "center" gives nothing. The arrays hold at most four names, so the position always
    // fits in a uint8_t.
    const auto found = std::find_if(std::begin(names), std::end(names),
                                    [&](const char *n) { return text == QLatin1String(n); });
    if (found == std::end(names))
        return std::nullopt;
    return std::uint8_t(found - std::begin(names));
}

// Every refusal ends here. %1 of CannotOpen gets the project path in the platform's separators and
// %2 gets the reason. Being [[noreturn]], it lets callers use a failed check as the end of the
// path.
[[noreturn]] void refuse(const QString &projectPath, const QString &reason)
{
    throw ProjectError(uiText(CannotOpen).arg(QDir::toNativeSeparators(projectPath), reason));
}

// Reads the fields of one JSON object, naming the first one that is missing or wrong.
class FieldReader
{
public:
    // where names the object in messages ("sheet", "pictures[3]", "pictures[3].crop"), so a
    // failure reads like "pictures[3].width: a whole number is expected".
    FieldReader(const QJsonObject &object, QString where, QString projectPath)
        : m_object(object), m_where(std::move(where)), m_projectPath(std::move(projectPath))
    {
    }

    // Wraps "where.key: what" in the Damaged text and hands it to refuse. The first bad field
    // therefore ends the whole read.
    [[noreturn]] void fail(const QString &key, const CatalogueText &what) const
    {
        refuse(m_projectPath, uiText(Damaged).arg(m_where + QLatin1Char('.') + key +
                                                  QStringLiteral(": ") + uiText(what)));
    }

    // JSON keeps every number as a double, so only a whole value within [low, high] passes. With
    // low 0, a value of 2.5 or -1 fails OutOfRange, and a text "3" fails NumberExpected. The
    // fallback is used only when the key is absent, so a null value still fails.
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

    // An absent key gives the fallback. Any other kind, such as the number 1, fails
    // BooleanExpected.
    bool boolean(const QString &key, bool fallback) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(key, BooleanExpected);
        return v.toBool();
    }

    // Without a fallback the key is required. Any fallback, even an empty QString, makes it
    // optional.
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
    // Held by value, so a reader built over a temporary object, as the crop's is, keeps its
    // fields.
    QJsonObject m_object;
    QString m_where;
    QString m_projectPath;
};

// Settings keep colours as 0x00BBGGRR, but the file shows #RRGGBB, so the low byte is written
// first. For example, 0x0000FF gives "#ff0000", in lower-case hex.
QString colourName(std::uint32_t bgr)
{
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// The inverse of colourName. It needs exactly '#' and six more characters, and either case of hex
// is accepted. For example, "#FF0000" gives rgb 0xFF0000, whose bytes are swapped to 0x0000FF.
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

// For a project in /a, /a/img/x.png is stored as "img/x.png". /b/y.png gives "../b/y.png" and so
// stays absolute, as does a path that cannot be made relative at all (relativeFilePath then
// returns it absolute).
QString storedPath(const QString &path, const QDir &projectDir)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = projectDir.relativeFilePath(absolute);
    if (relative.startsWith(QStringLiteral("../")) || relative == u".." ||
        QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

} // namespace

// Builds the sheet object with its nested captions object, then one object per picture, then the
// root carrying the format mark and kProjectVersion. Every key written here is one projectFromJson
// reads.
QByteArray projectToJson(const Project &project, const QString &projectPath)
{
    const QDir projectDir = QFileInfo(projectPath).absoluteDir();
    QJsonObject sheet;
    // Any direction other than Vertical is written as "horizontal".
    sheet[QStringLiteral("direction")] = project.sheet.direction == MergeDirection::Vertical
                                             ? QStringLiteral("vertical")
                                             : QStringLiteral("horizontal");
    sheet[QStringLiteral("size")] = project.sheet.size;
    sheet[QStringLiteral("gap")] = project.sheet.gap;
    sheet[QStringLiteral("gapColour")] = colourName(project.sheet.gapColor);
    sheet[QStringLiteral("perLine")] = project.sheet.perLine;
    // The modulo keeps the index within the three names, so any stored value is written as one of
    // them.
    sheet[QStringLiteral("align")] = QLatin1String(kAlignNames[project.sheet.align % 3]);
    // scale and stitch are uint8_t in the sheet but JSON booleans in the file. Reading maps them
    // back to 1 or 0.
    sheet[QStringLiteral("scale")] = project.sheet.scale != 0;
    sheet[QStringLiteral("margin")] = project.sheet.margin;
    sheet[QStringLiteral("frame")] = project.sheet.frame;
    sheet[QStringLiteral("frameColour")] = colourName(project.sheet.frameColor);
    sheet[QStringLiteral("radius")] = project.sheet.radius;
    sheet[QStringLiteral("lineGap")] = project.sheet.lineGap;
    sheet[QStringLiteral("stitch")] = project.sheet.stitch != 0;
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
        // Only pasted pictures get these keys, and bitDepth only when it is known. A file picture
        // then reads back with an empty name and depth 0.
        if (!p.pastedName.isEmpty()) {
            o[QStringLiteral("pastedName")] = p.pastedName;
            if (p.bitDepth > 0)
                o[QStringLiteral("bitDepth")] = p.bitDepth;
        }
        o[QStringLiteral("width")] = p.size.width;
        o[QStringLiteral("height")] = p.size.height;
        // A value of -1 is left out, and reading an absent key gives -1 again. Stored as doubles,
        // these stay exact up to 2^53, the bound the reader checks.
        if (p.fileSize >= 0)
            o[QStringLiteral("fileSize")] = double(p.fileSize);
        if (p.modified >= 0)
            o[QStringLiteral("modified")] = double(p.modified);
        o[QStringLiteral("turns")] = p.quarterTurns;
        o[QStringLiteral("mirrored")] = p.mirrored;
        // Written only when there is a crop, as the array [x, y, width, height] that the reader
        // expects.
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
    // Indented, so the saved project can be read and compared as text.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The document's type and version are checked before any field. A file from a newer version is
// therefore reported as newer rather than as damaged by fields this version does not know. Nothing
// partly read is returned, because the first bad field throws.
Project projectFromJson(const QByteArray &json, const QString &projectPath)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The parser's message gets the byte offset of the error appended after "@".
    if (parseError.error != QJsonParseError::NoError)
        refuse(projectPath, uiText(NotJson).arg(parseError.errorString() +
                                                QStringLiteral(", @%1").arg(parseError.offset)));
    const QJsonObject root = document.object();
    // For a non-object document, object() gives an empty object, so the format lookup is harmless
    // before isObject is tested. The mark must match exactly.
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormatName)
        refuse(projectPath, uiText(NotProject));
    const FieldReader top(root, QStringLiteral("project"), projectPath);
    // version is required and must be whole, from 1 to 2^30. A missing version or 0 refuses the
    // file.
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
    // size may be absent (0, the smallest picture's), but gap, gapColour and direction are
    // required in every version.
    project.sheet.size = std::int32_t(sheet.integer(QStringLiteral("size"), 0, 0x7FFFFFFF, 0));
    project.sheet.gap = std::int32_t(sheet.integer(QStringLiteral("gap"), 0, 255));
    const auto colour = colourFromName(sheet.text(QStringLiteral("gapColour")));
    if (!colour)
        sheet.fail(QStringLiteral("gapColour"), ColourExpected);
    project.sheet.gapColor = *colour;
    project.sheet.perLine = std::uint8_t(sheet.integer(QStringLiteral("perLine"), 0, 99, 0));
    // A missing align reads as "start".
    const auto align =
        nameIndex(kAlignNames, sheet.text(QStringLiteral("align"), QStringLiteral("start")));
    if (!align)
        sheet.fail(QStringLiteral("align"), AlignExpected);
    project.sheet.align = *align;
    project.sheet.scale = sheet.boolean(QStringLiteral("scale"), true) ? 1 : 0;
    project.sheet.margin = std::uint8_t(sheet.integer(QStringLiteral("margin"), 0, 255, 0));
    // Frames, captions and stitching came with version 2; left out, they take the settings' defaults.
    const Settings defaults;
    // A missing key falls back to the default colour turned into its name, so the same decoding
    // checks both a written and a defaulted colour.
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
    project.sheet.stitch = sheet.boolean(QStringLiteral("stitch"), defaults.stitch != 0) ? 1 : 0;
    // A missing captions object reads as an empty one, and every caption field then takes its
    // default. A captions value of any other kind fails ObjectExpected.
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
    // Sizes from 1 to 5 are refused, while 0 and 6 to 255 pass.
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
    // Pictures keep the file's order, and each one's index goes into its messages.
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QString where = QStringLiteral("pictures[%1]").arg(i);
        if (!pictures.at(i).isObject())
            top.fail(where, ObjectExpected);
        const FieldReader f(pictures.at(i).toObject(), where, projectPath);
        ProjectPicture p;
        const QString path = f.text(QStringLiteral("path"));
        if (path.isEmpty())
            f.fail(QStringLiteral("path"), EmptyPath);
        // A relative path is taken from the project's folder, and an absolute one is kept.
        // cleanPath then folds "." and "..", so "img/../x.png" in /a becomes /a/x.png.
        p.path = QDir::cleanPath(projectDir.absoluteFilePath(path));
        p.pastedName = f.text(QStringLiteral("pastedName"), QString());
        p.bitDepth = int(f.integer(QStringLiteral("bitDepth"), 0, 64, 0));
        // The saved width and height are required and at least 1. They are the size the crop is
        // checked against below.
        p.size.width = std::int32_t(f.integer(QStringLiteral("width"), 1, 0x7FFFFFFF));
        p.size.height = std::int32_t(f.integer(QStringLiteral("height"), 1, 0x7FFFFFFF));
        constexpr std::int64_t kLargest = std::int64_t(1) << 53; // exact in a JSON number
        // The lower bound -1 lets an explicit -1 mean "not recorded", just as an absent key does.
        p.fileSize = f.integer(QStringLiteral("fileSize"), -1, kLargest, -1);
        p.modified = f.integer(QStringLiteral("modified"), -1, kLargest, -1);
        p.quarterTurns = int(f.integer(QStringLiteral("turns"), 0, 3, 0));
        p.mirrored = f.boolean(QStringLiteral("mirrored"), false);
        const QJsonValue crop = f.object().value(QStringLiteral("crop"));
        // A crop that is not an array gives an empty array from toArray, so it fails on its size
        // along with one of the wrong length.
        if (!crop.isUndefined()) {
            const QJsonArray r = crop.toArray();
            if (!crop.isArray() || r.size() != 4)
                f.fail(QStringLiteral("crop"), CropExpected);
            // The four elements are put into an object so that FieldReader checks each one and
            // names it, as in "pictures[2].crop.width".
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
            // The turns and mirror are read before this point because PictureEdits::fromParts
            // judges the crop together with them and the saved size. When it gives nothing, the
            // crop is refused as outside the picture.
            if (!imaging::PictureEdits::fromParts(p.quarterTurns, p.mirrored, p.crop, p.size))
                f.fail(QStringLiteral("crop"), CropOutside);
        }
        p.caption = f.text(QStringLiteral("caption"), QString());
        project.pictures.push_back(std::move(p));
    }
    return project;
}

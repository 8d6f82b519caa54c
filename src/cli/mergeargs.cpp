// SPDX-License-Identifier: MIT
#include "cli/mergeargs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include <QFile>

namespace {

bool allOf(QStringView text, bool (*accepted)(char16_t))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [accepted](QChar c) { return accepted(c.unicode()); });
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A whole decimal number within [low, high]: ASCII digits only. Qt's own parsing also takes
// blanks around the number, a sign and other scripts' digits.
std::optional<std::int64_t> parseNumber(const QString &text, std::int64_t low, std::int64_t high)
{
    if (!allOf(text, isDigit) || text.size() > 18)
        return std::nullopt;
    const qlonglong value = text.toLongLong(nullptr, 10);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// "#RRGGBB" to 0x00BBGGRR.
std::optional<std::uint32_t> parseColour(const QString &text)
{
    if (text.size() != 7 || !text.startsWith(u'#') || !allOf(QStringView(text).mid(1), isHexDigit))
        return std::nullopt;
    const uint rgb = text.mid(1).toUInt(nullptr, 16);
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

std::optional<LineAlign> parseAlign(const QString &text)
{
    if (text == u"start")
        return LineAlign::Start;
    if (text == u"center")
        return LineAlign::Center;
    if (text == u"end")
        return LineAlign::End;
    return std::nullopt;
}

std::optional<CaptionKind> parseCaptionKind(const QString &text)
{
    if (text == u"none")
        return CaptionKind::None;
    if (text == u"name")
        return CaptionKind::Name;
    if (text == u"number")
        return CaptionKind::Number;
    if (text == u"text")
        return CaptionKind::Text;
    return std::nullopt;
}

// "I:rest" of --rotate, --flip and --crop: the position from 1 and the rest.
std::optional<std::pair<int, QString>> splitPosition(const QString &value)
{
    const auto colon = value.indexOf(u':');
    if (colon < 1)
        return std::nullopt;
    const auto position =
        parseNumber(value.left(colon), 1, std::numeric_limits<std::int32_t>::max());
    if (!position)
        return std::nullopt;
    return std::pair(int(*position), value.mid(colon + 1));
}

// "X,Y,W,H" in whole pixels.
std::optional<std::array<std::int64_t, 4>> parseRectangle(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<std::int64_t, 4> numbers{};
    for (int i = 0; i < 4; ++i) {
        const auto n = parseNumber(parts[i], 0, std::numeric_limits<std::int32_t>::max());
        if (!n)
            return std::nullopt;
        numbers[size_t(i)] = *n;
    }
    return numbers;
}

// One --rotate, --flip or --crop into the edits; an error message, or empty.
QString addEdit(std::map<int, EditRequest> &edits, const QString &name, const QString &value)
{
    const auto split = splitPosition(value);
    if (split && edits[split->first].firstOption.isEmpty())
        edits[split->first].firstOption = name + u' ' + value;
    if (name == u"--rotate") {
        const int turns = !split                    ? 0
                          : split->second == u"90"  ? 1
                          : split->second == u"180" ? 2
                          : split->second == u"270" ? 3
                                                    : 0;
        if (turns == 0)
            return QStringLiteral("--rotate must be I:90, I:180 or I:270 (I the picture's "
                                  "position from 1; a quarter turn clockwise, a half turn, or "
                                  "three quarters), not \"%1\"")
                .arg(value);
        EditRequest &request = edits[split->first];
        if (request.quarterTurns != 0)
            return QStringLiteral(
                       "--rotate %1: picture %2 is already turned by an earlier --rotate")
                .arg(value)
                .arg(split->first);
        request.quarterTurns = turns;
    } else if (name == u"--flip") {
        if (!split || (split->second != u"h" && split->second != u"v"))
            return QStringLiteral("--flip must be I:h (left to right) or I:v (top to bottom), I "
                                  "the picture's position from 1, not \"%1\"")
                .arg(value);
        EditRequest &request = edits[split->first];
        bool &flip = split->second == u"h" ? request.flipLeftRight : request.flipTopBottom;
        if (flip)
            return QStringLiteral("--flip %1 is given twice").arg(value);
        flip = true;
    } else {
        const auto numbers = split ? parseRectangle(split->second) : std::nullopt;
        if (!numbers)
            return QStringLiteral("--crop must be I:X,Y,W,H in whole pixels (I the picture's "
                                  "position from 1), not \"%1\"")
                .arg(value);
        const auto &[x, y, w, h] = *numbers;
        if (w == 0 || h == 0)
            return QStringLiteral("--crop %1: the rectangle is empty (its width and height must "
                                  "be at least 1)")
                .arg(value);
        EditRequest &request = edits[split->first];
        if (request.crop)
            return QStringLiteral("--crop %1: picture %2 is already cropped by an earlier --crop")
                .arg(value)
                .arg(split->first);
        request.crop =
            imaging::Rect{std::int32_t(x), std::int32_t(y), std::int32_t(w), std::int32_t(h)};
        request.cropOption = QStringLiteral("--crop ") + value;
    }
    return {};
}

// Options that shape the sheet, which a project brings with it.
bool shapesTheSheet(const QString &name)
{
    static const QStringList names = {
        "--vertical",     "--horizontal",    "--no-scale",     "--gap",           "--color",
        "--per-line",     "--align",         "--margin",       "--frame",         "--frame-color",
        "--radius",       "--line-gap",      "--caption",      "--captions-from", "--caption-place",
        "--caption-size", "--caption-color", "--caption-font", "--stitch"};
    return names.contains(name);
}

} // namespace

ParsedArguments parseMergeArguments(const QStringList &arguments)
{
    ParsedArguments parsed;
    MergeOptions &o = parsed.options;
    auto fail = [&parsed](const QString &message) {
        parsed.error = message;
        return parsed;
    };

    bool optionsEnded = false;
    QString sheetOption; // the first option given that a project would override
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            o.inputs << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = arg;
        std::optional<QString> value;
        if (const auto eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        if (sheetOption.isEmpty() && shapesTheSheet(name))
            sheetOption = name;
        if (name == u"--help" || name == u"-h") {
            o.help = true;
            continue;
        }
        if (name == u"--lossless") {
            if (value)
                return fail(QStringLiteral("%1 takes no value").arg(name));
            o.lossless = true;
            continue;
        }
        if (name == u"--vertical" || name == u"--horizontal" || name == u"--no-scale") {
            if (value)
                return fail(QStringLiteral("%1 takes no value").arg(name));
            if (name == u"--no-scale")
                o.layout.scale = false;
            else
                o.direction =
                    name == u"--vertical" ? MergeDirection::Vertical : MergeDirection::Horizontal;
            continue;
        }
        if (name == u"--smooth" || name == u"--null" || name == u"--quiet" || name == u"-q" ||
            name == u"--no-colour-management" || name == u"--verbose" || name == u"--stitch") {
            if (value)
                return fail(QStringLiteral("%1 takes no value").arg(name));
            if (name == u"--smooth")
                o.smooth = true;
            else if (name == u"--no-colour-management")
                o.colourManagement = false;
            else if (name == u"--verbose")
                o.verbose = true;
            else if (name == u"--stitch")
                o.stitch = true;
            else if (name == u"--null")
                o.nullSeparated = true;
            else
                o.quiet = true;
            continue;
        }
        const bool known =
            name == u"--gap" || name == u"--color" || name == u"--size" || name == u"--quality" ||
            name == u"--level" || name == u"-o" || name == u"--output" || name == u"--per-line" ||
            name == u"--align" || name == u"--margin" || name == u"--files-from" ||
            name == u"--frame" || name == u"--frame-color" || name == u"--radius" ||
            name == u"--line-gap" || name == u"--caption" || name == u"--captions-from" ||
            name == u"--caption-place" || name == u"--caption-size" || name == u"--caption-color" ||
            name == u"--caption-font" || name == u"--rotate" || name == u"--flip" ||
            name == u"--crop" || name == u"--project";
        if (!known)
            return fail(QStringLiteral("unknown option %1").arg(arg));
        if (!value) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        }
        if (name == u"--gap") {
            const auto n = parseNumber(*value, 0, 255);
            if (!n)
                return fail(QStringLiteral("--gap must be a whole number from 0 to 255, not \"%1\"")
                                .arg(*value));
            o.gap = static_cast<std::int32_t>(*n);
        } else if (name == u"--color") {
            const auto c = parseColour(*value);
            if (!c)
                return fail(QStringLiteral("--color must be #RRGGBB in hexadecimal, not \"%1\"")
                                .arg(*value));
            o.color = *c;
        } else if (name == u"--size") {
            const auto n = parseNumber(*value, 1, std::numeric_limits<std::int32_t>::max());
            if (!n)
                return fail(
                    QStringLiteral("--size must be a whole number of pixels from 1, not \"%1\"")
                        .arg(*value));
            o.size = static_cast<std::int32_t>(*n);
        } else if (name == u"--per-line") {
            const auto n = parseNumber(*value, 0, 99);
            if (!n)
                return fail(
                    QStringLiteral("--per-line must be a whole number from 0 to 99, not \"%1\"")
                        .arg(*value));
            o.layout.perLine = static_cast<std::int32_t>(*n);
        } else if (name == u"--align") {
            const auto align = parseAlign(*value);
            if (!align)
                return fail(
                    QStringLiteral("--align must be start, center or end, not \"%1\"").arg(*value));
            o.layout.align = *align;
        } else if (name == u"--margin") {
            const auto n = parseNumber(*value, 0, 255);
            if (!n)
                return fail(
                    QStringLiteral("--margin must be a whole number from 0 to 255, not \"%1\"")
                        .arg(*value));
            o.layout.margin = static_cast<std::int32_t>(*n);
        } else if (name == u"--frame" || name == u"--radius" || name == u"--line-gap") {
            const auto n = parseNumber(*value, 0, 255);
            if (!n)
                return fail(QStringLiteral("%1 must be a whole number from 0 to 255, not \"%2\"")
                                .arg(name, *value));
            const auto pixels = static_cast<std::int32_t>(*n);
            if (name == u"--frame")
                o.layout.frame = pixels;
            else if (name == u"--radius")
                o.radius = pixels;
            else
                o.layout.lineGap = pixels;
        } else if (name == u"--frame-color") {
            const auto c = parseColour(*value);
            if (!c)
                return fail(
                    QStringLiteral("--frame-color must be #RRGGBB in hexadecimal, not \"%1\"")
                        .arg(*value));
            o.frameColor = *c;
        } else if (name == u"--caption") {
            const auto kind = parseCaptionKind(*value);
            if (!kind)
                return fail(
                    QStringLiteral("--caption must be none, name, number or text, not \"%1\"")
                        .arg(*value));
            o.caption.kind = *kind;
        } else if (name == u"--captions-from") {
            if (value->isEmpty())
                return fail(QStringLiteral("--captions-from needs a file name"));
            o.captionsFrom = *value;
        } else if (name == u"--caption-place") {
            if (*value != u"below" && *value != u"over")
                return fail(QStringLiteral("--caption-place must be below or over, not \"%1\"")
                                .arg(*value));
            o.caption.place = *value == u"over" ? CaptionPlace::Over : CaptionPlace::Below;
        } else if (name == u"--caption-size") {
            const auto n = parseNumber(*value, 6, 255);
            if (!n)
                return fail(QStringLiteral(
                                "--caption-size must be a whole number from 6 to 255, not \"%1\"")
                                .arg(*value));
            o.caption.size = static_cast<std::int32_t>(*n);
        } else if (name == u"--caption-color") {
            const auto c = parseColour(*value);
            if (!c)
                return fail(
                    QStringLiteral("--caption-color must be #RRGGBB in hexadecimal, not \"%1\"")
                        .arg(*value));
            o.caption.color = *c;
        } else if (name == u"--caption-font") {
            if (value->isEmpty())
                return fail(QStringLiteral("--caption-font needs a font family"));
            o.caption.font = *value;
        } else if (name == u"--rotate" || name == u"--flip" || name == u"--crop") {
            const QString error = addEdit(o.edits, name, *value);
            if (!error.isEmpty())
                return fail(error);
        } else if (name == u"--project") {
            if (value->isEmpty())
                return fail(QStringLiteral("--project needs a file name"));
            o.project = *value;
        } else if (name == u"--files-from") {
            if (value->isEmpty())
                return fail(
                    QStringLiteral("--files-from needs a file name, or - for standard input"));
            o.filesFrom = *value;
        } else if (name == u"--quality") {
            const auto n = parseNumber(*value, 0, 100);
            if (!n)
                return fail(
                    QStringLiteral("--quality must be a whole number from 0 to 100, not \"%1\"")
                        .arg(*value));
            o.quality = static_cast<int>(*n);
            o.qualityGiven = true;
        } else if (name == u"--level") {
            const auto n = parseNumber(*value, 0, 9);
            if (!n)
                return fail(QStringLiteral("--level must be a whole number from 0 to 9, not \"%1\"")
                                .arg(*value));
            o.level = static_cast<int>(*n);
        } else {
            if (value->isEmpty())
                return fail(QStringLiteral("-o needs a file name"));
            o.output = *value;
        }
    }
    if (o.help)
        return parsed;
    if (o.output.isEmpty())
        return fail(QStringLiteral("no output file: give -o OUT"));
    o.format = saveFormatFromPath(o.output);
    if (o.format == NoSaveFormat)
        return fail(
            QStringLiteral("%1: the output must end in .gif, .jpg, .jpeg, .bmp, .png or .webp")
                .arg(o.output));
    if (!o.project.isEmpty()) {
        // The project is the whole list and its sheet: nothing may add to it or change it.
        if (!o.inputs.isEmpty() || !o.filesFrom.isEmpty())
            return fail(QStringLiteral("--project takes its pictures from the project: give no "
                                       "input pictures and no --files-from"));
        if (!o.edits.empty())
            return fail(QStringLiteral("--project takes each picture's turns, flips and crop "
                                       "from the project: give no --rotate, --flip or --crop"));
        if (!sheetOption.isEmpty())
            return fail(QStringLiteral("--project takes the sheet's settings from the project: "
                                       "%1 cannot be given with it")
                            .arg(sheetOption));
        return parsed;
    }
    if (!o.captionsFrom.isEmpty() && o.caption.kind == CaptionKind::None)
        o.caption.kind = CaptionKind::Text;
    if (o.caption.kind == CaptionKind::Text && o.captionsFrom.isEmpty())
        return fail(QStringLiteral("--caption text needs --captions-from FILE"));
    if (o.nullSeparated && o.filesFrom.isEmpty())
        return fail(QStringLiteral("--null needs --files-from"));
    if (o.inputs.isEmpty() && o.filesFrom.isEmpty())
        return fail(QStringLiteral("no input pictures"));
    return parsed;
}

QStringList splitFileList(const QByteArray &list, bool nullSeparated)
{
    QStringList paths;
    const char separator = nullSeparated ? '\0' : '\n';
    for (QByteArray piece : list.split(separator)) {
        if (!nullSeparated && piece.endsWith('\r'))
            piece.chop(1);
        if (!piece.isEmpty())
            paths << QFile::decodeName(piece);
    }
    return paths;
}

QString mergeUsage()
{
    return QStringLiteral(
        "Usage: quiltora-merge [--vertical] [--gap N] [--color #RRGGBB] [--size N]\n"
        "                      [--per-line N] [--align start|center|end] [--no-scale]\n"
        "                      [--margin N] [--line-gap N] [--frame N]\n"
        "                      [--frame-color #RRGGBB] [--radius N]\n"
        "                      [--caption none|name|number|text] [--captions-from FILE]\n"
        "                      [--caption-place below|over] [--caption-size PX]\n"
        "                      [--caption-color #RRGGBB] [--caption-font FAMILY] [--smooth]\n"
        "                      [--stitch]\n"
        "                      [--quality Q] [--level L] [--lossless]\n"
        "                      [--files-from LIST [--null]] [--quiet]\n"
        "                      [--no-colour-management] [--verbose]\n"
        "                      [--rotate I:90|180|270] [--flip I:h|v] [--crop I:X,Y,W,H]\n"
        "                      -o OUT IN...\n"
        "   or: quiltora-merge --project FILE [--size N] [--smooth] [--quality Q]\n"
        "                      [--level L] [--lossless] [--quiet]\n"
        "                      [--no-colour-management] [--verbose] -o OUT\n"
        "\n"
        "Joins the pictures IN (BMP, JPEG, GIF, PNG, WebP, TIFF, HEIC or AVIF, in this\n"
        "order) into one picture OUT.\n"
        "Every picture is scaled, proportions kept, nearest pixel (or smoothly with\n"
        "--smooth), to one common height and set side by side, or to one common width and\n"
        "stacked.\n"
        "\n"
        "  --vertical        stack the pictures top to bottom at a common width\n"
        "  --horizontal      set them side by side, left to right, at a common height\n"
        "                    (the default)\n"
        "  --gap N           pixels between neighbours, 0 to 255 (default 0)\n"
        "  --color #RRGGBB   colour of the gaps (default #FFFFFF)\n"
        "  --size N          the common height (or width with --vertical) in pixels\n"
        "                    (default: the smallest height (width) among the pictures)\n"
        "  --per-line N      N pictures to a row (a column with --vertical), 0 to 99; the\n"
        "                    rows are stacked (the columns set side by side) gap pixels\n"
        "                    apart (default 0: all in one row or column)\n"
        "  --align A         where a shorter row (column) sits on the sheet, and with\n"
        "                    --no-scale a smaller picture in its row (column): start (left\n"
        "                    or top), center or end (right or bottom) (default start)\n"
        "  --no-scale        keep every picture's own size; --size is then not used\n"
        "  --margin N        a border of N pixels in the gap colour around the whole\n"
        "                    picture, 0 to 255 (default 0)\n"
        "  --line-gap N      pixels between rows (columns with --vertical) of a grid, 0 to\n"
        "                    255 (default: the gap)\n"
        "  --frame N         a frame of N pixels around each picture, 0 to 255; the frame\n"
        "                    is part of the picture's place, the gap lies between frames\n"
        "                    (default 0)\n"
        "  --frame-color #RRGGBB\n"
        "                    colour of the frames (default #000000)\n"
        "  --radius N        round each framed picture's corners with a radius of N\n"
        "                    pixels, 0 to 255; what is cut off shows the gap colour\n"
        "                    (default 0)\n"
        "  --caption C       a caption on each picture: none, name (its file name without\n"
        "                    the extension), number (1, 2, ... in input order) or text\n"
        "                    (from --captions-from) (default none); a caption too wide\n"
        "                    for its picture is shortened with an ellipsis\n"
        "  --captions-from FILE\n"
        "                    the captions' texts, one a line (UTF-8) in input order; a\n"
        "                    blank or missing line gives its picture's file name, as the\n"
        "                    desktop program does; it implies --caption text\n"
        "  --caption-place P below: in a band below each picture that adds to its place;\n"
        "                    over: over its bottom edge on a translucent strip of the gap\n"
        "                    colour (default below)\n"
        "  --caption-size PX letter size in pixels, 6 to 255 (default: 4 % of the common\n"
        "                    size, at least 10)\n"
        "  --caption-color #RRGGBB\n"
        "                    colour of the captions (default #000000)\n"
        "  --caption-font FAMILY\n"
        "                    the captions' font family (default DejaVu Sans); letters it\n"
        "                    lacks come from the system's other fonts\n"
        "  --smooth          scale smoothly instead of by nearest pixel: pictures that\n"
        "                    shrink are area-averaged, pictures that grow are bilinearly\n"
        "                    interpolated, both in linear light; transparent parts are\n"
        "                    mixed with white, never with the transparent colour\n"
        "  --stitch          join screenshots taken while scrolling into one page: between\n"
        "                    neighbours of one width (height side by side) in a row or\n"
        "                    column, the status and navigation bars every one of them\n"
        "                    shares are kept from the first and last only, and the rows\n"
        "                    two neighbours share are kept once, with no gap between\n"
        "                    them; pictures that share nothing are joined as they are\n"
        "  --quality Q       JPEG quality, 0 to 100 (default 100); for WebP the lossy\n"
        "                    quality, or with --lossless the effort (default 90)\n"
        "  --level L         PNG compression level, 0 to 9 (default 6)\n"
        "  --lossless        WebP: lossless instead of lossy\n"
        "  --rotate I:A      turn picture I (its position among the inputs, from 1) by A\n"
        "                    degrees clockwise: 90, 180 or 270\n"
        "  --flip I:h|v      mirror picture I left to right (h) or top to bottom (v)\n"
        "  --crop I:X,Y,W,H  keep only the W x H pixels of picture I whose top left corner\n"
        "                    is at X,Y; measured on the picture as flipped and turned\n"
        "                    Each of the three may be given for any number of pictures.\n"
        "                    Whatever their order, a picture is flipped first, then turned,\n"
        "                    then cropped, as the desktop program's edits are; a position\n"
        "                    with no input, an angle that is not a quarter turn or a crop\n"
        "                    that is empty or does not lie inside the picture is refused\n"
        "                    before anything is written\n"
        "  --project FILE    merge a project saved by the desktop program (.quiltora): its\n"
        "                    pictures in its order, with their edits, captions and the\n"
        "                    sheet's settings, the same pixels as the desktop's merge after\n"
        "                    Open project; only OUT and the options of the second usage\n"
        "                    line may be given with it (--size replaces the common size).\n"
        "                    A picture that is missing, cannot be read or changed since the\n"
        "                    project was saved is named and nothing is written; a damaged\n"
        "                    project or one of a newer version is refused\n"
        "  -o OUT            the merged picture; its extension chooses the format:\n"
        "                    .gif, .jpg or .jpeg, .bmp, .png, .webp\n"
        "  --files-from LIST more pictures, after those named as arguments: one path a\n"
        "                    line in the file LIST (- reads standard input), so that any\n"
        "                    number of pictures passes the system's argument limit\n"
        "  --null            the paths in LIST end in NUL bytes instead (find -print0)\n"
        "  -q, --quiet       no progress line; without it a run that takes more than a\n"
        "                    second shows one on standard error when that is a terminal\n"
        "  --no-colour-management\n"
        "                    join the pictures' samples as they are stored: embedded\n"
        "                    colour profiles and resolutions are not read or written\n"
        "  --verbose         list each picture's colour profile and resolution, why a\n"
        "                    damaged one was left out, and what OUT states, on standard\n"
        "                    output (no colours with --no-colour-management); with\n"
        "                    --stitch, each series' bars and each neighbour pair's\n"
        "                    overlap or why it was joined whole\n"
        "  -h, --help        show this text\n"
        "\n"
        "Colour: pictures that share one colour profile are joined as they are and OUT\n"
        "carries it (GIF and BMP, which hold none, are converted to sRGB); pictures in\n"
        "different colour spaces are all converted to sRGB. OUT states the pictures'\n"
        "resolution when they agree on one, 300 dpi otherwise.\n"
        "\n"
        "JPEG (up to 65,500 pixels a side) and PNG (up to 2,147,483,647) are written a strip\n"
        "of rows at a time, in memory that depends on one row of pictures, not on the merged\n"
        "picture; GIF, BMP and WebP need the whole merged picture in memory (at most\n"
        "536,870,912 pixels; GIF at most 65,535 and WebP 16,383 pixels a side). Every\n"
        "picture is opened only while its rows are drawn; a turned one is held decoded\n"
        "meanwhile, only the part its crop keeps.\n"
        "A JPEG over 536,870,912 pixels carries a restart marker after every 16 rows, so\n"
        "that it is encoded on every core.\n"
        "\n"
        "OUT appears only when it is complete; on any failure an existing OUT is left as it\n"
        "was. A bad argument or a picture that cannot be read gives one line on standard\n"
        "error naming it, and exit status 2 (arguments) or 1 (pictures, writing).\n");
}

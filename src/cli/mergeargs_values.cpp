// SPDX-License-Identifier: MIT
// The values options take: numbers, colours, names and the edits of single pictures.
#include "cli/mergeargs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "cli/mergeargs_p.h"

using namespace argvalues;

namespace {

// True only for a non-empty text whose every UTF-16 unit passes accepted. An empty string fails,
// so "--gap=" is refused rather than read as zero.
bool allOf(QStringView text, bool (*accepted)(char16_t))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [accepted](QChar c) { return accepted(c.unicode()); });
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// ASCII hexadecimal digits in either case.
bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

namespace argvalues {

// A whole decimal number within [low, high]: ASCII digits only. Qt's own parsing also takes
// blanks around the number, a sign and other scripts' digits.
std::optional<std::int64_t> parseNumber(const QString &text, std::int64_t low, std::int64_t high)
{
    // Digits only means no sign and no blanks. The 18-digit cap keeps toLongLong from overflowing,
    // since eighteen nines is below 2^63. Leading zeros count toward the cap, and "007" parses as
    // 7.
    if (!allOf(text, isDigit) || text.size() > 18)
        return std::nullopt;
    // After the checks above this conversion cannot fail, so the ok flag is not requested.
    const qlonglong value = text.toLongLong(nullptr, 10);
    // Both bounds are inclusive.
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// "#RRGGBB" to 0x00BBGGRR.
std::optional<std::uint32_t> parseColour(const QString &text)
{
    // Exactly seven characters, "#" and six hexadecimal digits; "#fff" and "ff0000" are refused.
    if (text.size() != 7 || !text.startsWith(u'#') || !allOf(QStringView(text).mid(1), isHexDigit))
        return std::nullopt;
    const uint rgb = text.mid(1).toUInt(nullptr, 16);
    // Swaps the red and blue bytes: "#112233" reads as 0x112233 and becomes 0x332211.
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// Exact, case-sensitive match: "Center" is refused.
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

} // namespace argvalues

namespace {

// "I:rest" of --rotate, --flip and --crop: the position from 1 and the rest.
std::optional<std::pair<int, QString>> splitPosition(const QString &value)
{
    const auto colon = value.indexOf(u':');
    // Refuses both a missing colon (index -1) and an empty position such as ":90".
    if (colon < 1)
        return std::nullopt;
    // Positions start at 1, so "0:90" is refused.
    const auto position =
        parseNumber(value.left(colon), 1, std::numeric_limits<std::int32_t>::max());
    if (!position)
        return std::nullopt;
    // The rest is everything after the first colon; any further colons stay in it.
    return std::pair(int(*position), value.mid(colon + 1));
}

// "X,Y,W,H" in whole pixels.
std::optional<std::array<std::int64_t, 4>> parseRectangle(const QString &text)
{
    // Exactly four comma-separated parts, each a non-negative number: "1,2,3" and "1,2,3,4,5" both
    // fail.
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

} // namespace

namespace argvalues {

// One --rotate, --flip or --crop into the edits; an error message, or empty.
QString addEdit(std::map<int, EditRequest> &edits, const QString &name, const QString &value)
{
    // splitPosition runs once for all three options. If it fails, each option's own message below
    // reports the failure.
    const auto split = splitPosition(value);
    // Only the first edit option that names a position is kept, as typed, in firstOption.
    // edits[...] creates the entry for that position if it is new.
    if (split && edits[split->first].firstOption.isEmpty())
        edits[split->first].firstOption = name + u' ' + value;
    if (name == u"--rotate") {
        // A value without a position, or any rest other than 90, 180 or 270, maps to 0 and so
        // fails. "2:180" gives picture 2 two quarter turns.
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
        // A second --rotate for the same picture is refused, not added to the first.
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
        // The two flips are separate flags, so "1:h" and "1:v" may both be given, but neither may
        // be given twice.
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
        // X and Y may be 0 but W and H may not; whether the rectangle fits the picture is not
        // checked here.
        if (w == 0 || h == 0)
            return QStringLiteral("--crop %1: the rectangle is empty (its width and height must "
                                  "be at least 1)")
                .arg(value);
        EditRequest &request = edits[split->first];
        if (request.crop)
            return QStringLiteral("--crop %1: picture %2 is already cropped by an earlier --crop")
                .arg(value)
                .arg(split->first);
        // The casts keep the values, because parseRectangle bounds each one to the int32 maximum.
        request.crop =
            imaging::Rect{std::int32_t(x), std::int32_t(y), std::int32_t(w), std::int32_t(h)};
        request.cropOption = QStringLiteral("--crop ") + value;
    }
    return {};
}

// Options that shape the sheet, which a project brings with it.
bool shapesTheSheet(const QString &name)
{
    // Built once, on the first call. The lookup is an exact match on the name as split off before
    // any "=".
    static const QStringList names = {
        "--vertical",     "--horizontal",    "--no-scale",     "--gap",           "--color",
        "--per-line",     "--align",         "--margin",       "--frame",         "--frame-color",
        "--radius",       "--line-gap",      "--caption",      "--captions-from", "--caption-place",
        "--caption-size", "--caption-color", "--caption-font", "--stitch"};
    return names.contains(name);
}

} // namespace argvalues

// SPDX-License-Identifier: MIT
#include "cli/mergeargs.h"

#include <limits>

#include <QFile>

#include "cli/mergeargs_p.h"

using namespace argvalues;

namespace {

// The options that take a whole number within a range, and where each goes.
struct NumberOption
{
    // Compared with the whole option name after any "=value" has been split off; a QStringView
    // over a UTF-16 literal, so the table can be constexpr.
    QStringView name;
    // Inclusive bounds passed to parseNumber, which refuses anything outside them. They also
    // appear in the error message: "--quality 101" fails with "from 0 to 100".
    std::int64_t low;
    std::int64_t high;
    // Receives a value that is already range-checked. Every high bound fits in 32 bits, so the
    // narrowing casts in the lambdas keep the value.
    void (*set)(MergeOptions &, std::int64_t);
};

// Each entry both checks and applies its option. parseMergeArguments looks a name up here before
// its other value branches, so a name listed here needs no branch of its own. --caption-size
// starts at 6, --threads at 1, and the rest at 0.
constexpr NumberOption kNumberOptions[] = {
    {u"--gap", 0, 255, [](MergeOptions &o, std::int64_t n) { o.gap = std::int32_t(n); }},
    {u"--per-line", 0, 99,
     [](MergeOptions &o, std::int64_t n) { o.layout.perLine = std::int32_t(n); }},
    {u"--margin", 0, 255,
     [](MergeOptions &o, std::int64_t n) { o.layout.margin = std::int32_t(n); }},
    {u"--frame", 0, 255, [](MergeOptions &o, std::int64_t n) { o.layout.frame = std::int32_t(n); }},
    {u"--radius", 0, 255, [](MergeOptions &o, std::int64_t n) { o.radius = std::int32_t(n); }},
    {u"--line-gap", 0, 255,
     [](MergeOptions &o, std::int64_t n) { o.layout.lineGap = std::int32_t(n); }},
    {u"--caption-size", 6, 255,
     [](MergeOptions &o, std::int64_t n) { o.caption.size = std::int32_t(n); }},
    {u"--quality", 0, 100,
     [](MergeOptions &o, std::int64_t n) {
         // qualityGiven records that the user chose a quality, apart from the value itself,
         // because the default quality is also a valid value.
         o.quality = int(n);
         o.qualityGiven = true;
     }},
    {u"--level", 0, 9, [](MergeOptions &o, std::int64_t n) { o.level = int(n); }},
    {u"--threads", 1, 256, [](MergeOptions &o, std::int64_t n) { o.threads = int(n); }},
};

// Linear search over the ten entries. It returns null for any name not in the table, and the
// caller reads that as "not a number option", not as an error.
const NumberOption *numberOption(const QString &name)
{
    for (const NumberOption &option : kNumberOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

// Walks the arguments once, left to right, writing each recognised option into parsed.options. A
// later value option overwrites an earlier one, but a repeated edit is refused by addEdit. The
// first bad argument ends the walk, and the result carries the error along with whatever options
// were read so far. After the walk come the rules that involve more than one option: an output
// with a known extension, the --project exclusions, and the needs of captions, --null and inputs.
ParsedArguments parseMergeArguments(const QStringList &arguments)
{
    ParsedArguments parsed;
    MergeOptions &o = parsed.options;
    // Sets the message and returns a copy of parsed, so each "return fail(...)" yields the error
    // together with the options gathered up to that point.
    auto fail = [&parsed](const QString &message) {
        parsed.error = message;
        return parsed;
    };

    // Once "--" is seen, every later argument is an input, even one that starts with "-".
    bool optionsEnded = false;
    QString sheetOption; // the first option given that a project would override
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A lone "-" is an input, not an option: "a.png - b.png" gives three inputs.
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            o.inputs << arg;
            continue;
        }
        // The "--" itself is not kept as an input.
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = arg;
        std::optional<QString> value;
        // Only long options split at "=". eq > 0 excludes a leading "=". A short option such as
        // "-o=x" keeps its whole text as its name and is then reported as unknown. "--gap=" yields
        // an empty but present value, which parseNumber refuses.
        if (const auto eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        // Every sheet-shaping name is noted here, including flags such as --vertical that the
        // branches below handle. Only the first is kept, so the --project error names it.
        if (sheetOption.isEmpty() && shapesTheSheet(name))
            sheetOption = name;
        // Parsing goes on after --help, so a later unknown option or bad value is still reported.
        // Only the checks after the loop are skipped for help.
        if (name == u"--help" || name == u"-h") {
            o.help = true;
            continue;
        }
        // A flag never takes the next argument: "--lossless x.png" leaves x.png as an input. Only
        // the "--lossless=..." form can carry a value, and that is refused.
        if (name == u"--lossless") {
            if (value)
                return fail(QStringLiteral("%1 takes no value").arg(name));
            o.lossless = true;
            continue;
        }
        // The last of --vertical and --horizontal wins.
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
        // -q and --quiet are the only names that reach the final else below.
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
        // Each remaining option needs a value. Checking "known" first makes an unknown name fail
        // before the next argument is swallowed as its value.
        const NumberOption *number = numberOption(name);
        const bool known =
            number || name == u"--color" || name == u"--size" || name == u"-o" ||
            name == u"--output" || name == u"--align" || name == u"--files-from" ||
            name == u"--frame-color" || name == u"--caption" || name == u"--captions-from" ||
            name == u"--caption-place" || name == u"--caption-color" || name == u"--caption-font" ||
            name == u"--rotate" || name == u"--flip" || name == u"--crop" || name == u"--project";
        if (!known)
            return fail(QStringLiteral("unknown option %1").arg(arg));
        // Without "=", the value is the next argument, whatever it looks like: "-o --gap" makes
        // "--gap" the output name. The loop index then skips that argument.
        if (!value) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        }
        // For example, "--gap 300" fails with "from 0 to 255" because the entry's high is 255.
        if (number) {
            const auto n = parseNumber(*value, number->low, number->high);
            if (!n)
                return fail(QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                                .arg(name)
                                .arg(number->low)
                                .arg(number->high)
                                .arg(*value));
            number->set(o, *n);
        } else if (name == u"--color") {
            const auto c = parseColour(*value);
            if (!c)
                return fail(QStringLiteral("--color must be #RRGGBB in hexadecimal, not \"%1\"")
                                .arg(*value));
            o.color = *c;
        } else if (name == u"--size") {
            // Bounded by the int32 maximum, so the cast below keeps the value.
            const auto n = parseNumber(*value, 1, std::numeric_limits<std::int32_t>::max());
            if (!n)
                return fail(
                    QStringLiteral("--size must be a whole number of pixels from 1, not \"%1\"")
                        .arg(*value));
            o.size = static_cast<std::int32_t>(*n);
        } else if (name == u"--align") {
            const auto align = parseAlign(*value);
            if (!align)
                return fail(
                    QStringLiteral("--align must be start, center or end, not \"%1\"").arg(*value));
            o.layout.align = *align;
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
            // An empty value such as "--captions-from=" is refused here, so an empty string is
            // never stored as a file name.
            if (value->isEmpty())
                return fail(QStringLiteral("--captions-from needs a file name"));
            o.captionsFrom = *value;
        } else if (name == u"--caption-place") {
            if (*value != u"below" && *value != u"over")
                return fail(QStringLiteral("--caption-place must be below or over, not \"%1\"")
                                .arg(*value));
            o.caption.place = *value == u"over" ? CaptionPlace::Over : CaptionPlace::Below;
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
            // addEdit checks the value and records the edit under the picture's position. Any
            // message it returns is passed on unchanged.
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
        } else {
            // Only -o and --output reach this branch, because every other known name has its own
            // branch above.
            if (value->isEmpty())
                return fail(QStringLiteral("-o needs a file name"));
            o.output = *value;
        }
    }
    // Help skips every check below, so "--help" alone succeeds.
    if (o.help)
        return parsed;
    if (o.output.isEmpty())
        return fail(QStringLiteral("no output file: give -o OUT"));
    // The format comes only from the output's extension; NoSaveFormat means none of the listed
    // extensions matched.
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
        // Any edit is refused here, even one for a position the project has no picture for.
        if (!o.edits.empty())
            return fail(QStringLiteral("--project takes each picture's turns, flips and crop "
                                       "from the project: give no --rotate, --flip or --crop"));
        // sheetOption holds the first such option in argument order: "--gap 4 --frame 2 --project
        // p" names --gap.
        if (!sheetOption.isEmpty())
            return fail(QStringLiteral("--project takes the sheet's settings from the project: "
                                       "%1 cannot be given with it")
                            .arg(sheetOption));
        // The caption and input checks below are not reached for a project.
        return parsed;
    }
    // --captions-from alone turns on text captions. With --caption name or number, the file name
    // is kept but the kind stays as given.
    if (!o.captionsFrom.isEmpty() && o.caption.kind == CaptionKind::None)
        o.caption.kind = CaptionKind::Text;
    // "--caption text" without a file is an error, whatever order the options came in.
    if (o.caption.kind == CaptionKind::Text && o.captionsFrom.isEmpty())
        return fail(QStringLiteral("--caption text needs --captions-from FILE"));
    if (o.nullSeparated && o.filesFrom.isEmpty())
        return fail(QStringLiteral("--null needs --files-from"));
    // The --files-from list is not opened here; naming one counts as having inputs.
    if (o.inputs.isEmpty() && o.filesFrom.isEmpty())
        return fail(QStringLiteral("no input pictures"));
    return parsed;
}

// Example: "a.png\r\n\r\nb.png\n" splits on "\n" into "a.png\r", "\r", "b.png" and "". The
// carriage returns are chopped and the two empty pieces dropped, which gives two paths.
QStringList splitFileList(const QByteArray &list, bool nullSeparated)
{
    QStringList paths;
    const char separator = nullSeparated ? '\0' : '\n';
    // Each piece is taken by value so that chop can shorten it.
    for (QByteArray piece : list.split(separator)) {
        // In NUL mode a trailing "\r" is part of the name and is kept.
        if (!nullSeparated && piece.endsWith('\r'))
            piece.chop(1);
        if (!piece.isEmpty())
            paths << QFile::decodeName(piece);
    }
    return paths;
}

// SPDX-License-Identifier: MIT
#include "model/loadfailure.h"

#include <array>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/language.h"
#include "imaging/decode.h"
#include "model/listtexts.h"

namespace {

// The decoders' words for a file that stops early (ours, libgif's, libheif's, libjpeg's).
constexpr std::array kTruncatedMarks = {"truncated", "cut short", "end of file", "eof detected",
                                        "premature end"};
// The decoders' words for a kind of a format they do not read.
constexpr std::array kUnsupportedMarks = {"unsupported", "not supported", "lacks", "can not handle",
                                          "cannot handle"};
// Allocation refused by us ("too large", "cannot allocate"), libtiff and libheif.
constexpr std::array kMemoryMarks = {"too large", "cannot allocate", "out of memory",
                                     "memory allocation"};

template <std::size_t N>
bool containsAny(const QString &text, const std::array<const char *, N> &marks)
{
    for (const char *mark : marks) {
        if (text.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// "damaged PNG file: the file is truncated" -> "the file is truncated".
QString detailOf(const QString &libraryText)
{
    const qsizetype colon = libraryText.indexOf(QLatin1String(": "));
    return colon < 0 ? libraryText : libraryText.mid(colon + 2);
}

} // namespace

LoadFailure classifyLoadFailure(const QString &libraryText, bool allocationFailed,
                                const LoadFileFacts &facts)
{
    LoadFailure failure;
    failure.libraryText = libraryText;
    const auto is = [&failure](LoadFailureKind kind) {
        failure.kind = kind;
        return failure;
    };
    if (allocationFailed || containsAny(libraryText, kMemoryMarks))
        return is(LoadFailureKind::TooLarge);
    if (!facts.readable)
        return is(LoadFailureKind::NoPermission);
    if (libraryText.startsWith(QLatin1String("the file is empty")))
        return is(LoadFailureKind::Empty);
    if (libraryText.startsWith(QLatin1String("unsupported file extension")))
        return is(facts.startsLikePicture ? LoadFailureKind::UnknownExtension
                                          : LoadFailureKind::NotAPicture);
    if (!facts.startsLikePicture)
        return is(LoadFailureKind::NotAPicture);
    if (containsAny(libraryText, kTruncatedMarks))
        return is(LoadFailureKind::Truncated);
    if (containsAny(libraryText, kUnsupportedMarks))
        return is(LoadFailureKind::UnsupportedVariant);
    return failure;
}

LoadFailure describeLoadFailure(const QString &path, const QString &libraryText,
                                bool allocationFailed)
{
    LoadFileFacts facts;
    QFile file(path);
    // A file that is gone, or a folder, is not a question of permission: the decoder's
    // words say it.
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && !file.open(QIODevice::ReadOnly))
        facts.readable = info.isReadable();
    if (file.isOpen()) {
        // The longest signature the format table tests is an ISO "ftyp" box with its brands.
        const QByteArray start = file.read(64);
        facts.startsLikePicture =
            start.isEmpty() || imaging::sniffFormat(start.constData(), std::size_t(start.size()));
    }
    return classifyLoadFailure(libraryText, allocationFailed, facts);
}

QString loadFailureReason(const LoadFailure &failure)
{
    using namespace listtexts;
    switch (failure.kind) {
    case LoadFailureKind::Truncated:
        return uiText(ReasonTruncated);
    case LoadFailureKind::Empty:
        return uiText(ReasonEmpty);
    case LoadFailureKind::NotAPicture:
        return uiText(ReasonNotAPicture);
    case LoadFailureKind::UnknownExtension:
        return uiText(ReasonUnknownExtension);
    case LoadFailureKind::UnsupportedVariant:
        return uiText(ReasonUnsupportedVariant).arg(detailOf(failure.libraryText));
    case LoadFailureKind::TooLarge: {
        // Our own cap names the size: "the picture is too large (6 x 2147483647 pixels)".
        static const QRegularExpression size(QStringLiteral("\\((\\d+) x (\\d+) pixels\\)"));
        const QRegularExpressionMatch match = size.match(failure.libraryText);
        if (match.hasMatch())
            return uiText(ReasonTooManyPixels).arg(match.captured(1), match.captured(2));
        return uiText(ReasonTooLarge);
    }
    case LoadFailureKind::NoPermission:
        return uiText(ReasonNoPermission);
    case LoadFailureKind::Other:
        break;
    }
    return failure.libraryText;
}

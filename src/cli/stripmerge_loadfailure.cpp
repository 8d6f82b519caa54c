// SPDX-License-Identifier: MIT
// Which picture a failed merge names: the first one, in list order, that cannot be loaded, as
// the desktop program would report it.
#include "cli/stripmerge.h"

#include <new>

#include <QFile>

#include "cli/stripmerge_p.h"
#include "imaging/decode.h"

namespace strips {

// Turns a caught exception into the reason text shown with a failed picture: bad_alloc gets its
// own wording, other standard exceptions their what() text, and anything else a fixed phrase.
QString reasonOf(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory");
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Walks the pictures before upTo in list order and decodes each one not marked in readWhole; an
// index past the end of readWhole counts as not read whole. The first picture that throws, or that
// decodes to zero width or height, is returned with its path and reason.
std::optional<StreamMergeResult> earlierLoadFailure(const QStringList &inputs, int upTo,
                                                    const std::vector<std::uint8_t> &readWhole)
{
    for (int i = 0; i < upTo; ++i) {
        if (i < int(readWhole.size()) && readWhole[size_t(i)])
            continue;
        try {
            const auto b = imaging::decodeFile(QFile::encodeName(inputs[i]).toStdString());
            if (b.width() < 1 || b.height() < 1)
                return StreamMergeResult{StreamMergeResult::Status::LoadFailed, inputs[i],
                                         QStringLiteral("the picture has no pixels")};
        } catch (...) {
            return StreamMergeResult{StreamMergeResult::Status::LoadFailed, inputs[i],
                                     reasonOf(std::current_exception())};
        }
    }
    return std::nullopt;
}

// A picture that failed while streaming is reported only if every picture before it decodes. For
// example, with failed = 3 and picture 1 unreadable, picture 1 is named with its own reason
// instead.
StreamMergeResult firstLoadFailure(const QStringList &inputs, int failed, const QString &reason,
                                   const std::vector<std::uint8_t> &readWhole)
{
    if (auto earlier = earlierLoadFailure(inputs, failed, readWhole))
        return *earlier;
    return {StreamMergeResult::Status::LoadFailed, inputs[failed], reason};
}

} // namespace strips

// SPDX-License-Identifier: MIT
#include "compose/backgroundsave.h"

#include <stdexcept>

#include "imaging/bitmap.h"

namespace {

// Thrown from the progress report to end a save the user stopped.
struct SaveStopped : std::runtime_error
{
    SaveStopped() : std::runtime_error("stopped") {}
};

} // namespace

BackgroundSave::BackgroundSave(const imaging::Bitmap &picture, const QString &path, int formatCode,
                               const SaveParameters &parameters, const imaging::PictureInfo &info)
{
    // The lambda holds picture by reference, so the caller must keep it alive until finished();
    // path, parameters and info are copied.
    m_worker = std::thread([this, &picture, path, formatCode, parameters, info] {
        m_result = writePictureFile(
            picture, path, formatCode, parameters,
            [this](std::int64_t done, std::int64_t total) {
                // The total is kept at least 1, so fraction() never divides by zero. Throwing
                // SaveStopped from this report is how stop() ends the save.
                m_total.store(total > 0 ? total : 1);
                m_done.store(done);
                if (m_stop.load())
                    throw SaveStopped();
            },
            info);
        // m_stopped is written before m_finished is set, so a caller that has seen finished()
        // return true reads its final value.
        m_stopped = !m_result.saved && m_stop.load();
        m_finished.store(true);
    });
}

BackgroundSave::~BackgroundSave()
{
    if (m_worker.joinable()) {
        // An unfinished save is stopped first, so destruction waits only for the next progress
        // report.
        if (!m_finished.load())
            stop();
        m_worker.join();
    }
}

double BackgroundSave::fraction() const
{
    // Both fields start as 0 and 1, so the share is 0 before the first report.
    return double(m_done.load()) / double(m_total.load());
}

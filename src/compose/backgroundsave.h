// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include <QString>

#include "compose/saving.h"

namespace imaging {
class Bitmap;
}

// Runs writePictureFile on a worker thread, so that the window that asked for the save can
// show how far it has got and offer to stop it. The picture must stay unchanged until the
// save has finished. Stopping leaves nothing written and an existing file as it was.
class BackgroundSave
{
public:
    BackgroundSave(const imaging::Bitmap &picture, const QString &path, int formatCode,
                   const SaveParameters &parameters, const imaging::PictureInfo &info = {});
    // Stops the save if it is still running and waits for the worker.
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave &) = delete;
    BackgroundSave &operator=(const BackgroundSave &) = delete;

    bool finished() const { return m_finished.load(); }
    // The share written so far, 0..1.
    double fraction() const;
    // Asks the save to stop at its next piece; it then ends unsaved.
    void stop() { m_stop.store(true); }
    // After finished(): the outcome, and whether it ended because of stop().
    const SaveResult &result() const { return m_result; }
    bool stopped() const { return m_stopped; }

private:
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_total{1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    SaveResult m_result;
    bool m_stopped = false;
    std::thread m_worker;
};

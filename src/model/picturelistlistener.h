// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What addFiles tells the window while it runs. Called on the thread that called addFiles.
class PictureListListener
{
public:
    virtual ~PictureListListener() = default;
    // Entry `index` was appended and selected: add its row, scroll to it, preview it.
    virtual void entryAppended(int index) = 0;
    // `path` could not be loaded (reason in English, for the log). The list already holds
    // exactly what it held before the call: rows from count() on must go. The window shows
    // loadFailureText(path).
    virtual void loadFailed(const QString &path, const QString &reason) = 0;
    // Called about every 30 ms while a picture is still being decoded, so that a window can
    // handle pending input and repaint.
    virtual void waiting() {}
};

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QFileDialog;
class QWidget;
class SharedDialogs;

namespace imaging {
class Bitmap;
struct PictureInfo;
} // namespace imaging

// Runs the shared save dialog with the format parameters window beside it and writes the
// picture in the chosen type, the extension forced to match. Returns true when the user
// confirmed the dialog and the file was written; a write that failed has been reported over
// owner, leaves any older file untouched and returns false; a cancelled dialog returns false.
// A save that lasts shows its progress in the waiting window; stopped there, it returns false
// with nothing written and no message. info is what the file states beside the pixels (the
// sheet plan's colour profile and resolution); nullptr states nothing.
bool savePicture(const imaging::Bitmap &picture, QWidget *owner, SharedDialogs &dialogs,
                 const imaging::PictureInfo *info = nullptr);

// How the save dialog runs: modally by default. Tests put a runner in its place that plays
// the user on a shown dialog and returns the dialog's result code.
using SaveDialogRunner = std::function<int(QFileDialog *dialog)>;
void setSaveDialogRunner(SaveDialogRunner runner);

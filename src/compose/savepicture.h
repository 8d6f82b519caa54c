// SPDX-License-Identifier: MIT
#pragma once

class QWidget;
class TSharedDialogs;

namespace imaging {
class Bitmap;
}

// The save dialog with the format parameters beside it, then the write. True when the user
// confirmed the dialog and the file was written; a failed write has been reported already.
bool SavePicture(const imaging::Bitmap &picture, QWidget *owner, TSharedDialogs &dialogs);

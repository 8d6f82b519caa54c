// SPDX-License-Identifier: MIT
#pragma once

class HoverButton;
class QDialog;

// The OK and Close pair of the program's small dialogs: green OK with a tick (the default
// button, accepting), red Close with a cross (rejecting), each at least 75 x 25 with the hand
// cursor. The caller places them.
struct OkCloseButtons
{
    HoverButton *ok = nullptr;
    HoverButton *close = nullptr;

    static OkCloseButtons makeFor(QDialog *dialog);
    // Their captions and hints in the current language.
    void applyTexts() const;
};

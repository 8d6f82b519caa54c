// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QString>

#include "look/placement.h"

// What a message box shows besides its text: icon, sound, buttons and text style.
enum TMessageKind : std::uint8_t {
    mkInformation = 0,
    mkError = 1,
    mkWarning = 2,
    mkQuestion = 3,
    mkConfirm = 4,
    mkAlert = 5,
    mkQuestionStressed = 6,
    mkWarningStressed = 7,
};

// Modal; true only when the user answered Yes.
bool ShowMessageBox(const QString &text, std::uint8_t kind, bool onTop);
bool ShowMessageBoxOver(const TOwnerRect &owner, const QString &text, std::uint8_t kind,
                        bool onTop);
bool ConfirmExit(const TOwnerRect &owner);

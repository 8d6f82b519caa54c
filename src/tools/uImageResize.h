// SPDX-License-Identifier: MIT
#pragma once

class QWidget;
class TSharedDialogs;

// The resize tool for one picture, modal over owner.
void ShowResizeTool(QWidget *owner, TSharedDialogs &dialogs);

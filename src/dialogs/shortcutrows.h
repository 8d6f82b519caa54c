// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// One row of the keyboard shortcuts list.
struct ShortcutRow
{
    QString key;
    QString action;
    friend bool operator==(const ShortcutRow &, const ShortcutRow &) = default;
};

// The rows in g_currentLanguage: the menu keys, after a blank row the zoom and clipboard
// keys, after another the undo, picture edit and project keys, after a last one the keys of
// the crop frame on the preview. Three actions are the main window's menu hints as they
// stand (New, View, Calculator); they and most others are trimmed and get a capital first
// letter.
QList<ShortcutRow> keyboardShortcutRows(const QString &newHint, const QString &viewHint,
                                        const QString &calculatorHint);

// Rows tinted when the Line setting is on: those with an odd index (0-based).
bool shortcutRowTinted(int row, bool lineSetting);

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "look/placement.h"

class QLabel;
class QTreeWidget;
class HoverButton;

// The list of keyboard shortcuts, modal, centred over owner. Three actions are the main
// window's menu hints as they stand.
void showKeyboardShortcuts(const OwnerRect &owner, const QString &newHint, const QString &viewHint,
                           const QString &calculatorHint);

// The keyboard shortcuts window: the thirteen rows in the current language, the key column
// in the font of m_keyLabel, the action column in that of m_actionLabel, striped by Line.
class ShortcutsWindow : public QDialog
{
    Q_OBJECT

public:
    ShortcutsWindow(const OwnerRect &owner, const QString &newHint, const QString &viewHint,
                    const QString &calculatorHint, QWidget *parent = nullptr);

    // Width of the window in each language, before the border allowance; it opens wider
    // when its longest row needs more in the fonts at hand.
    static int designWidth(std::uint8_t language);

    QTreeWidget *m_listView = nullptr;
    QLabel *m_keyLabel = nullptr;
    QLabel *m_actionLabel = nullptr;
    QWidget *m_buttonPanel = nullptr;
    HoverButton *m_closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts();
    void fillRows(const QString &newHint, const QString &viewHint, const QString &calculatorHint);
    void onActivated();
    int fittingHeight() const;
    int fittingWidth() const;

    bool m_activated = false;
};

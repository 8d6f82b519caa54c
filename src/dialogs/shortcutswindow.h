// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "look/placement.h"

class QLabel;
class QTreeWidget;
class TZolvBitBtn;

// The list of keyboard shortcuts, modal, centred over owner. Three actions are the main
// window's menu hints as they stand.
void ShowKeyboardShortcuts(const TOwnerRect &owner, const QString &newHint, const QString &viewHint,
                           const QString &calculatorHint);

// The keyboard shortcuts window: the thirteen rows in the current language, the key column
// in the font of Label_Key, the action column in that of Label_Action, striped by Line.
class TfrmKeys : public QDialog
{
    Q_OBJECT

public:
    TfrmKeys(const TOwnerRect &owner, const QString &newHint, const QString &viewHint,
             const QString &calculatorHint, QWidget *parent = nullptr);

    // Width of the window in each language, before the border allowance.
    static int designWidth(std::uint8_t language);

    QTreeWidget *ListView = nullptr;
    QLabel *Label_Key = nullptr;
    QLabel *Label_Action = nullptr;
    QWidget *pnlButton = nullptr;
    TZolvBitBtn *btnClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts();
    void fillRows(const QString &newHint, const QString &viewHint, const QString &calculatorHint);
    void FormActivate();
    int fittingHeight() const;

    bool m_activated = false;
};

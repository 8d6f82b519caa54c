// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QLineEdit;
class QLabel;
class HoverButton;

// The small dialog that changes g_targetSize, the common size of the merge.
class TargetSizeDialog : public QDialog
{
    Q_OBJECT

public:
    TargetSizeDialog(const OwnerRect &owner, QWidget *parent = nullptr);

    // The text of the field as typed or pasted.
    QLineEdit *sizeField() const { return m_sizeEdit; }
    void onOkClicked();
    // Return or keypad Enter in the field.
    void onEnterPressed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void onSizeEdited();

    bool m_activated = false;
    QLabel *m_resizeLabel = nullptr;
    QLineEdit *m_sizeEdit = nullptr;
    HoverButton *m_okButton = nullptr;
    HoverButton *m_closeButton = nullptr;
    QWidget *m_workingPanel = nullptr;

    friend class TestViewer;
    friend class TestTargetSizeDialog;
};

// Opens the dialog over owner; true when OK stored a new g_targetSize.
bool showTargetSizeDialog(const OwnerRect &owner, QWidget *parent = nullptr);

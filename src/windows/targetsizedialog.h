// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QLineEdit;
class QLabel;
class TZolvBitBtn;

// The small dialog that changes TargetSize, the common size of the merge.
class TargetSizeDialog : public QDialog
{
    Q_OBJECT

public:
    TargetSizeDialog(const TOwnerRect &owner, QWidget *parent = nullptr);

    // The text of the field as typed or pasted.
    QLineEdit *sizeField() const { return edSize; }
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void edSizeChange();

    bool m_activated = false;
    QLabel *lblResize = nullptr;
    QLineEdit *edSize = nullptr;
    TZolvBitBtn *btnOk = nullptr;
    TZolvBitBtn *btnClose = nullptr;
    QWidget *pnlWorkingPanel = nullptr;

    friend class TestViewer;
};

// Opens the dialog over owner; true when OK stored a new TargetSize.
bool ShowTargetSizeDialog(const TOwnerRect &owner, QWidget *parent = nullptr);

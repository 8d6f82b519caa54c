// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QLabel;
class TClickLabel;
class TRxLabel;
class TRxSwitch;
class TZolvBitBtn;

// Asks before unsaved pictures are thrown away. True only for Yes; Yes also stores the
// "Show this message again" switch into Settings.Message (the caller writes the file).
// Cancel and Esc leave Settings.Message alone.
bool ShowWarning(const TOwnerRect &owner, const QString &title, const QString &message);

// The warning dialog window; ShowWarning runs it.
class TfrmRWarn : public QDialog
{
    Q_OBJECT

public:
    TfrmRWarn(const TOwnerRect &owner, const QString &title, const QString &message,
              QWidget *parent = nullptr);

    bool result() const { return m_result; }
    // The outer width the texts ask for: the widest of the button row, title and message.
    int wantedWidth() const { return m_wantedWidth; }

    QLabel *imgTitle = nullptr;
    TRxLabel *lblTitle = nullptr;
    QLabel *lblMessage = nullptr;
    QWidget *pnlShow = nullptr;
    TRxSwitch *Switch = nullptr;
    TClickLabel *lblShow = nullptr;
    TZolvBitBtn *btnYes = nullptr;
    TZolvBitBtn *btnCancel = nullptr;

private:
    void buildUi();
    void applyTexts(const QString &title, const QString &message);
    void updateHints();
    void btnYesClick();

    bool m_result = false;
    int m_wantedWidth = 0;
};

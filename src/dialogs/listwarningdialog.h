// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QLabel;
class ClickLabel;
class ShadowLabel;
class BallSwitch;
class HoverButton;

// Asks before unsaved pictures are thrown away. True only for Yes; Yes also stores the
// "Show this message again" switch into Settings.Message (the caller writes the file).
// Cancel and Esc leave Settings.Message alone.
bool showWarning(const OwnerRect &owner, const QString &title, const QString &message);

// The warning dialog window; showWarning runs it.
class ListWarningDialog : public QDialog
{
    Q_OBJECT

public:
    ListWarningDialog(const OwnerRect &owner, const QString &title, const QString &message,
                      QWidget *parent = nullptr);

    bool result() const { return m_result; }
    // The outer width the texts ask for: the widest of the button row, title and message.
    int wantedWidth() const { return m_wantedWidth; }

    QLabel *m_titleImage = nullptr;
    ShadowLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_showPanel = nullptr;
    BallSwitch *m_showAgainSwitch = nullptr;
    ClickLabel *m_showLabel = nullptr;
    HoverButton *m_yesButton = nullptr;
    HoverButton *m_cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts(const QString &title, const QString &message);
    void updateHints();
    void onYesClicked();

    bool m_result = false;
    bool m_shown = false;
    int m_wantedWidth = 0;
};

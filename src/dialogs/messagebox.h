// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "look/pictures.h"
#include "look/placement.h"

class QFrame;
class QLabel;
class TMessageText;
class TZolvBitBtn;

// What a message box shows besides its text: icon, sound, buttons and text style. Kinds 8
// to 255 show no icon, play nothing and ask "Yes"/"Cancel" in English.
enum TMessageKind : std::uint8_t
{
    mkInformation = 0,
    mkError = 1,
    mkWarning = 2,
    mkQuestion = 3,
    mkConfirm = 4,
    mkAlert = 5,
    mkQuestionStressed = 6,
    mkWarningStressed = 7,
};

// Modal; true only when the user answered Yes. ShowMessageBox centres the box on the work
// area, ShowMessageBoxOver over owner when the box fits inside it.
bool ShowMessageBox(const QString &text, std::uint8_t kind, bool onTop);
bool ShowMessageBoxOver(const TOwnerRect &owner, const QString &text, std::uint8_t kind,
                        bool onTop);
// The exit question (kind 4) in the language of the Language setting.
bool ConfirmExit(const TOwnerRect &owner);

// 0 simple beep, 1 asterisk, 2 exclamation, 3 hand, 4 question, 5 default; never blocks.
void SystemBeep(int sound);
// Plays the wave resource name from memory; false when missing or it cannot start.
bool PlaySoundResource(const QString &name);
// ButtonGlyph(index) and the BB... indexes come from look/pictures.h.

// The message box window. Built for one showing; the entry operations above run it.
class TfrmZolvMsg : public QDialog
{
    Q_OBJECT

public:
    TfrmZolvMsg(const QString &text, std::uint8_t kind, bool onTop, const TOwnerRect &owner,
                QWidget *parent = nullptr);

    // True once Yes was pressed.
    bool result() const { return m_result; }
    // Sizes the box to its text, puts the buttons at the bottom right and places it; runs
    // on the first showing.
    void FormActivate();

    TZolvBitBtn *btnOk = nullptr;
    TZolvBitBtn *btnClose = nullptr;
    QLabel *imgIcon = nullptr;
    TMessageText *lblTitle = nullptr;
    QFrame *pnlGeneralPanel = nullptr;
    QWidget *pnlButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyKind(std::uint8_t kind);
    void btnOkClick();

    TOwnerRect m_owner;
    bool m_result = false;
    bool m_activated = false;
};

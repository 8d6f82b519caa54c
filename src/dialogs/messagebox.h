// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

#include "look/pictures.h"
#include "look/placement.h"

class QFrame;
class QLabel;
class MessageText;
class HoverButton;

// What a message box shows besides its text: icon, sound, buttons and text style. Kinds 8
// to 255 show no icon, play nothing and ask "Yes"/"Cancel" in English.
enum MessageKind : std::uint8_t
{
    MessageInformation = 0,
    MessageError = 1,
    MessageWarning = 2,
    MessageQuestion = 3,
    MessageConfirm = 4,
    MessageAlert = 5,
    MessageQuestionStressed = 6,
    MessageWarningStressed = 7,
};

// Modal; true only when the user answered Yes. showMessageBox centres the box on the work
// area, showMessageBoxOver over owner when the box fits inside it.
bool showMessageBox(const QString &text, std::uint8_t kind, bool onTop);
bool showMessageBoxOver(const OwnerRect &owner, const QString &text, std::uint8_t kind, bool onTop);
// The exit question (kind 4) in the language of the Language setting.
bool confirmExit(const OwnerRect &owner);

// 0 simple beep, 1 asterisk, 2 exclamation, 3 hand, 4 question, 5 default; never blocks.
void systemBeep(int sound);
// Plays the wave resource name from memory; false when missing or it cannot start.
bool playSoundResource(const QString &name);
// buttonGlyph(index) and the Glyph... indexes come from look/pictures.h.

// The message box window. Built for one showing; the entry operations above run it. It opens
// with the focus on its first button.
class MessageBox : public QDialog
{
    Q_OBJECT

public:
    MessageBox(const QString &text, std::uint8_t kind, bool onTop, const OwnerRect &owner,
               QWidget *parent = nullptr);

    // True once Yes was pressed.
    bool result() const { return m_result; }
    // Sizes the box to its text, puts the buttons at the bottom right and places it; runs
    // on the first showing.
    void onActivated();

    HoverButton *m_okButton = nullptr;
    HoverButton *m_closeButton = nullptr;
    QLabel *m_iconImage = nullptr;
    MessageText *m_titleLabel = nullptr;
    QFrame *m_generalPanel = nullptr;
    QWidget *m_buttonPanel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyKind(std::uint8_t kind);
    void onOkClicked();

    OwnerRect m_owner;
    bool m_result = false;
    bool m_activated = false;
};

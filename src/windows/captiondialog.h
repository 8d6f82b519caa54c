// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QDialog>

#include "look/placement.h"
#include "windows/okclosebuttons.h"

class QLabel;
class QLineEdit;
class HoverButton;

// One picture's own caption, typed in a line. It starts with the caption typed before, or
// with the list name when there is none.
class CaptionDialog : public QDialog
{
    Q_OBJECT

public:
    CaptionDialog(const OwnerRect &owner, const QString &listName, const QString &current,
                  QWidget *parent = nullptr);

    QString text() const;

private:
    void buildUi();
    void applyTexts();

    QString m_listName;
    QLabel *m_promptLabel = nullptr;
    QLineEdit *m_textEdit = nullptr;
    QLabel *m_noteLabel = nullptr;
    OkCloseButtons m_buttons;

    friend class TestCaptionDialog;
};

// Opens the dialog over owner; the text as typed, or nothing when the user closed it.
std::optional<QString> askCaption(const OwnerRect &owner, QWidget *parent, const QString &listName,
                                  const QString &current);

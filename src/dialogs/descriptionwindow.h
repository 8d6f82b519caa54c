// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QFrame;
class QTextBrowser;
class HoverButton;

// The brief description of the program, modal, centred over owner.
void showDescription(const OwnerRect &owner);

// The description window. Creating it writes the page file into the work folder; closing or
// destroying it removes the file again.
class DescriptionWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DescriptionWindow(const OwnerRect &owner, QWidget *parent = nullptr);
    ~DescriptionWindow() override;

    QFrame *m_generalPanel = nullptr;
    QTextBrowser *m_browser = nullptr;
    QWidget *m_buttonPanel = nullptr;
    HoverButton *m_closeButton = nullptr;

public slots:
    void done(int result) override;

private:
    void buildUi();
    void applyTexts();
    void writePage();
    void removePage();
};

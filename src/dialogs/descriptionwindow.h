// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include "look/placement.h"

class QFrame;
class QTextBrowser;
class TZolvBitBtn;

// The brief description of the program, modal, centred over owner.
void ShowDescription(const TOwnerRect &owner);

// The description window. Creating it writes the page file into the work folder; closing or
// destroying it removes the file again.
class TfrmDesc : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDesc(const TOwnerRect &owner, QWidget *parent = nullptr);
    ~TfrmDesc() override;

    QFrame *pnlGeneralPanel = nullptr;
    QTextBrowser *WebBrowser = nullptr;
    QWidget *pnlButton = nullptr;
    TZolvBitBtn *btnClose = nullptr;

public slots:
    void done(int result) override;

private:
    void buildUi();
    void applyTexts();
    void writePage();
    void removePage();
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>

#include "look/placement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class KeyFilterEdit;
class TZolvBitBtn;

// The pixel and centimetre calculator, modal, centred over owner. Its only lasting effect is
// the DPI setting.
void ShowCalculator(const TOwnerRect &owner);

// The calculator window. Converts on every edit once it has been activated.
class CalculatorWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CalculatorWindow(const TOwnerRect &owner, QWidget *parent = nullptr);

    // 1 pixels to centimetres, 0 centimetres to pixels.
    std::uint8_t mode() const { return m_mode; }

    // Runs once, after the window first shows; edits convert from then on.
    void FormActivate();
    void ComponentChange();
    void ButtonModeClick();

    QPushButton *btnPixelCm = nullptr;
    QPushButton *btnCmPixel = nullptr;
    QLabel *lblSize = nullptr;
    QLineEdit *edSize = nullptr;
    QLabel *Image = nullptr;
    QLineEdit *edResult = nullptr;
    QLabel *lblDpi = nullptr;
    QLineEdit *edDpi = nullptr;
    TZolvBitBtn *btnClose = nullptr;

    // Stores the DPI setting, whatever closes the window.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts();
    void setSizeTag(int tag);

    KeyFilterEdit *m_sizeFilter = nullptr;
    QWidget *m_imagePanel = nullptr;
    std::uint8_t m_mode = 1;
    bool m_activated = false;
    bool m_busy = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QDialog>
#include <QFont>

#include "look/placement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class KeyFilterEdit;
class HoverButton;

// The pixel and centimetre calculator, modal, centred over owner. Its only lasting effect is
// the DPI setting.
void showCalculator(const OwnerRect &owner);

// The calculator window. Converts on every edit once it has been activated.
class CalculatorWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CalculatorWindow(const OwnerRect &owner, QWidget *parent = nullptr);

    // 1 pixels to centimetres, 0 centimetres to pixels.
    std::uint8_t mode() const { return m_mode; }

    // Runs once, after the window first shows; edits convert from then on.
    void onActivated();
    void updateCommandStates();
    void onModeClicked();

    QPushButton *m_pixelToCmButton = nullptr;
    QPushButton *m_cmToPixelButton = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QLineEdit *m_sizeEdit = nullptr;
    QLabel *m_handPicture = nullptr;
    QLineEdit *m_resultEdit = nullptr;
    QLabel *m_dpiLabel = nullptr;
    QLineEdit *m_dpiEdit = nullptr;
    HoverButton *m_closeButton = nullptr;

    // Stores the DPI setting, whatever closes the window.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyTexts();
    void setSizeTag(int tag);
    void showResult(const QString &text);

    // The line edit's frame and text margins, in pixels; the smallest size still readable.
    static constexpr int ResultMargins = 8;
    static constexpr int MinimumResultPixels = 8;

    KeyFilterEdit *m_sizeFilter = nullptr;
    QFont m_resultFont;
    QWidget *m_imagePanel = nullptr;
    std::uint8_t m_mode = 1;
    bool m_activated = false;
    bool m_busy = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QDialog>

#include "look/placement.h"
#include "windows/optionsmodel.h"

class QColorDialog;
class QComboBox;
class QLabel;
class TZolvBitBtn;
class HoverLabel;

// Which settings the last confirmed options dialog changed (TOptionsChange bits).
extern std::uint8_t OptionsChanged;

// The options dialog over owner; true when the user confirmed it with OK (the settings are
// then written).
bool ShowOptionsDialog(const TOwnerRect &owner, QColorDialog *colorDialog);

// The options dialog: edits a working copy of the settings; only OK applies and writes it.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(const TOwnerRect &owner, QColorDialog *colorDialog, QWidget *parent = nullptr);

    bool okPressed() const { return m_ok; }
    const OptionsModel &working() const { return m_model; }

    // Runs once after the window first shows; edits re-evaluate from then on.
    void FormActivate();
    void ComponentChange();
    void MergingClick(int tag);
    void SettingClick(int tag);
    void ColorBoxChange();
    void AlignClick(int align);
    void ScaleClick();
    void btnOkClick();

    QLabel *lblMerging = nullptr;
    QLabel *imgHor = nullptr;
    QLabel *imgVer = nullptr;
    HoverLabel *lblHor = nullptr;
    HoverLabel *lblVer = nullptr;
    // The toggle rows by tag - 1: Line, Dialog, Clear, View (close after saving), Message.
    std::array<QLabel *, 5> imgToggle{};
    std::array<HoverLabel *, 5> lblToggle{};
    QLabel *lblDelimiter = nullptr;
    QComboBox *cmbPixel = nullptr;
    QLabel *lblPixel = nullptr;
    QComboBox *cmbColor = nullptr;
    QLabel *lblColor = nullptr;
    // The layout group.
    QLabel *layoutHeading = nullptr;
    QComboBox *perLineBox = nullptr;
    QLabel *perLineLabel = nullptr;
    QLabel *alignTitle = nullptr;
    std::array<QLabel *, 3> alignMarks{}; // start, centre, end
    std::array<HoverLabel *, 3> alignLabels{};
    QLabel *scaleMark = nullptr;
    HoverLabel *scaleLabel = nullptr;
    QComboBox *marginBox = nullptr;
    QLabel *marginLabel = nullptr;
    QWidget *pnlButton = nullptr;
    TZolvBitBtn *btnOk = nullptr;
    TZolvBitBtn *btnClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void applyTexts();
    void showDirection();
    void showToggle(int tag);
    // The layout group's marks and its words, which follow the direction.
    void showLayout();
    void selectColorRow(std::uint32_t colour);

    OptionsModel m_model;
    QColorDialog *m_colorDialog;
    QWidget *m_panel = nullptr;
    bool m_ok = false;
    bool m_activated = false;
};

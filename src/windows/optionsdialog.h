// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QDialog>

#include "look/placement.h"
#include "tools/optionsmodel.h"

class QColorDialog;
class QComboBox;
class QLabel;
class HoverButton;
class HoverLabel;

// Which settings the last confirmed options dialog changed (OptionsChange bits).
extern std::uint8_t g_optionsChanged;

// The options dialog over owner; true when the user confirmed it with OK (the settings are
// then written).
bool showOptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog);

// The options dialog: edits a working copy of the settings; only OK applies and writes it.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog, QWidget *parent = nullptr);

    bool okPressed() const { return m_ok; }
    const OptionsModel &working() const { return m_model; }

    // Runs once after the window first shows; edits re-evaluate from then on.
    void onActivated();
    void updateCommandStates();
    void onDirectionClicked(int tag);
    void onToggleClicked(int tag);
    void onColorChanged();
    void onAlignClicked(int align);
    void onScaleClicked();
    void onOkClicked();

    QLabel *m_mergingLabel = nullptr;
    QLabel *m_horizontalImage = nullptr;
    QLabel *m_verticalImage = nullptr;
    HoverLabel *m_horizontalLabel = nullptr;
    HoverLabel *m_verticalLabel = nullptr;
    // The toggle rows by tag - 1: Line, Dialog, Clear, View (close after saving), Message, then
    // the viewing group's Smooth and LargeThumbnails, then the colour group's one.
    std::array<QLabel *, OptionsModel::ToggleCount> m_toggleImage{};
    std::array<HoverLabel *, OptionsModel::ToggleCount> m_toggleLabel{};
    QLabel *m_delimiterLabel = nullptr;
    QComboBox *m_pixelCombo = nullptr;
    QLabel *m_pixelLabel = nullptr;
    QComboBox *m_colorCombo = nullptr;
    QLabel *m_colorLabel = nullptr;
    // The layout group.
    QLabel *m_layoutHeading = nullptr;
    QComboBox *m_perLineBox = nullptr;
    QLabel *m_perLineLabel = nullptr;
    QLabel *m_alignTitle = nullptr;
    std::array<QLabel *, 3> m_alignMarks{}; // start, centre, end
    std::array<HoverLabel *, 3> m_alignLabels{};
    QLabel *m_scaleMark = nullptr;
    HoverLabel *m_scaleLabel = nullptr;
    QComboBox *m_marginBox = nullptr;
    QLabel *m_marginLabel = nullptr;
    QLabel *m_viewingLabel = nullptr;
    QLabel *m_colourLabel = nullptr; // heading of the colour group (toggle tag 8)
    QWidget *m_buttonPanel = nullptr;
    HoverButton *m_okButton = nullptr;
    HoverButton *m_closeButton = nullptr;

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

// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include <QDialog>
#include <QMargins>

#include "look/placement.h"
#include "tools/optionsmodel.h"

class QColorDialog;
class QComboBox;
class QKeyEvent;
class QLabel;
class QVBoxLayout;
class HoverButton;
class HoverLabel;

// Which settings the last confirmed options dialog changed (OptionsChange bits).
extern std::uint8_t g_optionsChanged;

// The options dialog over owner; true when the user confirmed it with OK (the settings are
// then written).
bool showOptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog);

// The options dialog: edits a working copy of the settings; only OK applies and writes it.
// From the keyboard: Tab visits every switch, choice, list and button in reading order, Space
// turns a switch or takes a choice, the arrows move within a group of choices, Return is OK.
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
    void onFrameColorChanged();
    void onCaptionColorChanged();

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
    // The frames group.
    QLabel *m_framesHeading = nullptr;
    QComboBox *m_lineGapBox = nullptr; // row 0: as the gap, then 0 to 255
    QLabel *m_lineGapLabel = nullptr;
    QComboBox *m_frameBox = nullptr;
    QLabel *m_frameLabel = nullptr;
    QComboBox *m_frameColorCombo = nullptr;
    QLabel *m_frameColorLabel = nullptr;
    QComboBox *m_radiusBox = nullptr;
    QLabel *m_radiusLabel = nullptr;
    // The captions group.
    QLabel *m_captionsHeading = nullptr;
    QComboBox *m_captionKindBox = nullptr;
    QLabel *m_captionKindLabel = nullptr;
    QComboBox *m_captionPlaceBox = nullptr;
    QLabel *m_captionPlaceLabel = nullptr;
    QComboBox *m_captionFontBox = nullptr; // row 0: the default family
    QLabel *m_captionFontLabel = nullptr;
    QComboBox *m_captionSizeBox = nullptr; // row 0: from the image size, then 6 to 255
    QLabel *m_captionSizeLabel = nullptr;
    QComboBox *m_captionColorCombo = nullptr;
    QLabel *m_captionColorLabel = nullptr;
    QLabel *m_colourLabel = nullptr; // heading of the colour group (toggle tag 8)
    QWidget *m_buttonPanel = nullptr;
    HoverButton *m_okButton = nullptr;
    HoverButton *m_closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The controls, in the order Tab visits them (optionsdialog_ui.cpp).
    void buildUi();
    QLabel *makeHeading(const char *name);
    // The blue caption of a switch or choice; tag says which.
    HoverLabel *makeCaption(const char *name, int tag);
    // The mark beside a caption: a ball for a switch, a tick for the choice taken.
    QLabel *makeMark(const char *name, int tag);
    // A box of the numbers 0 to last.
    QComboBox *makeNumberBox(const char *name, int last, int current);
    // A box of rows empty rows, texted by applyTexts().
    QComboBox *makeChoiceBox(const char *name, int rows, int current);
    // A colour box of "Custom..." and the named colours, showing colour.
    QComboBox *makeNamedColorBox(const char *name, std::uint32_t colour);
    // A row of box and its label, indented under a heading; returns the label.
    QLabel *addBoxRow(QVBoxLayout *column, QComboBox *box, const char *labelName);
    // Switches tagged firstTag, firstTag + 1, ...: a mark and a caption a row, named as given.
    struct SwitchNames
    {
        const char *mark;
        const char *caption;
    };
    void addSwitchRows(QVBoxLayout *column, int firstTag, std::initializer_list<SwitchNames> names,
                       const QMargins &margins);
    // The frames and captions column at the right (optionsdialog_frames.cpp).
    void buildFramesColumn(QVBoxLayout *side);
    void applyFramesTexts();
    void showLineGapText(bool rows);
    // The column's boxes into the working copy, and what they enable.
    void takeFramesColumn();
    void updateFramesStates();
    // Space and the arrows on the caption of a switch or choice; true when the key was used.
    bool onCaptionKey(QWidget *caption, QKeyEvent *event);
    void applyTexts();
    void showDirection();
    void showToggle(int tag);
    // The layout group's marks and its words, which follow the direction.
    void showLayout();
    void selectColorRow(std::uint32_t colour);
    // Runs the colour dialog from colour; the chosen one, or colour when cancelled.
    std::uint32_t chooseColor(std::uint32_t colour);
    // A colour box's choice into the model: a named colour, or one chosen in the colour dialog.
    void takeNamedColour(QComboBox *box, std::uint32_t (OptionsModel::*get)() const,
                         void (OptionsModel::*set)(std::uint32_t));

    OptionsModel m_model;
    QColorDialog *m_colorDialog;
    QWidget *m_panel = nullptr;
    bool m_ok = false;
    bool m_activated = false;
};

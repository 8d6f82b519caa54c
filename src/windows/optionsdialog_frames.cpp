// SPDX-License-Identifier: MIT
// The options dialog's frames and captions column: line spacing, frame, corners and captions.
#include "windows/optionsdialog.h"

#include <algorithm>
#include <array>

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "core/language.h"
#include "dialogs/shareddialogs.h"
#include "tools/tooltexts.h"
#include "windows/optionsdialog_p.h"

using namespace tooltexts;
using namespace optionscontrols;

// Builds the column from top to bottom: the frames heading with four rows, then the captions
// heading with five rows. Each addBoxRow adds a box under the heading together with its label.
void OptionsDialog::buildFramesColumn(QVBoxLayout *side)
{
    m_framesHeading = makeHeading("framesHeading");
    side->addWidget(m_framesHeading);
    // The list holds 0 to 256 and row 0 is relabelled "=", so the model's lineGap -1 lands on row
    // 0. For example, lineGap 10 selects row 11, showing "10". takeFramesColumn subtracts the 1
    // again.
    m_lineGapBox = makeNumberBox("lineGapBox", 256, m_model.lineGap() + 1);
    m_lineGapBox->setItemText(0, QStringLiteral("="));
    m_lineGapLabel = addBoxRow(side, m_lineGapBox, "lineGapLabel");
    m_frameBox = makeNumberBox("frameBox", 255, m_model.frame());
    m_frameLabel = addBoxRow(side, m_frameBox, "frameLabel");
    m_frameColorCombo = makeNamedColorBox("frameColorCombo", m_model.frameColor());
    // A frame colour applies only to a frame wider than 0; updateFramesStates keeps the same rule.
    m_frameColorCombo->setEnabled(m_model.frame() > 0);
    // activated is emitted only for a choice the user makes, so the setCurrentIndex in
    // takeNamedColour does not call back here.
    connect(m_frameColorCombo, &QComboBox::activated, this, &OptionsDialog::onFrameColorChanged);
    m_frameColorLabel = addBoxRow(side, m_frameColorCombo, "frameColorLabel");
    m_radiusBox = makeNumberBox("radiusBox", 255, m_model.radius());
    m_radiusLabel = addBoxRow(side, m_radiusBox, "radiusLabel");

    m_captionsHeading = makeHeading("captionsHeading");
    side->addWidget(m_captionsHeading);
    m_captionKindBox = makeChoiceBox("captionKindBox", 4, m_model.captionKind());
    m_captionKindLabel = addBoxRow(side, m_captionKindBox, "captionKindLabel");
    m_captionPlaceBox = makeChoiceBox("captionPlaceBox", 2, m_model.captionPlace());
    m_captionPlaceLabel = addBoxRow(side, m_captionPlaceBox, "captionPlaceLabel");
    // Row 0 is the default-family row, texted by applyFramesTexts. Each installed family follows
    // with its name as the data.
    m_captionFontBox = makeChoiceBox("captionFontBox", 1, 0);
    m_captionFontBox->setMaxVisibleItems(17);
    for (const QString &family : QFontDatabase::families())
        m_captionFontBox->addItem(family, family);
    // An empty stored family leaves row 0 selected.
    if (!m_model.captionFont().isEmpty()) {
        // A family the system no longer has still shows, so that OK keeps it.
        if (m_captionFontBox->findData(m_model.captionFont()) < 0)
            m_captionFontBox->addItem(m_model.captionFont(), m_model.captionFont());
        m_captionFontBox->setCurrentIndex(m_captionFontBox->findData(m_model.captionFont()));
    }
    m_captionFontLabel = addBoxRow(side, m_captionFontBox, "captionFontLabel");
    // Size 0 ("from the image size") and sizes below 6 select row 0. Sizes 6 to 255 select row
    // size - 5; for example, 12 selects row 7, which shows "12".
    m_captionSizeBox = makeNumberBox("captionSizeBox", 250,
                                     m_model.captionSize() >= 6 ? m_model.captionSize() - 5 : 0);
    m_captionSizeBox->setItemText(0, QStringLiteral("="));
    for (int i = 1; i <= 250; ++i)
        m_captionSizeBox->setItemText(i, QString::number(i + 5));
    m_captionSizeLabel = addBoxRow(side, m_captionSizeBox, "captionSizeLabel");
    m_captionColorCombo = makeNamedColorBox("captionColorCombo", m_model.captionColor());
    connect(m_captionColorCombo, &QComboBox::activated, this,
            &OptionsDialog::onCaptionColorChanged);
    m_captionColorLabel = addBoxRow(side, m_captionColorCombo, "captionColorLabel");
    // Place, font, size and colour are enabled only when the caption kind is not 0.
    for (QComboBox *box :
         {m_captionPlaceBox, m_captionFontBox, m_captionSizeBox, m_captionColorCombo})
        box->setEnabled(m_model.captionKind() != 0);
}

void OptionsDialog::applyFramesTexts()
{
    m_framesHeading->setText(uiText(FramesHeading));
    m_frameLabel->setText(uiText(FrameInPixel));
    m_frameColorLabel->setText(uiText(FrameColor));
    m_radiusLabel->setText(uiText(RadiusInPixel));
    m_captionsHeading->setText(uiText(CaptionsHeading));
    // The kind and place lists were made with 4 and 2 empty rows; these loops fill them from
    // CaptionKinds and CaptionPlaces.
    for (size_t i = 0; i < CaptionKinds.size(); ++i)
        m_captionKindBox->setItemText(int(i), uiText(CaptionKinds[i]));
    for (size_t i = 0; i < CaptionPlaces.size(); ++i)
        m_captionPlaceBox->setItemText(int(i), uiText(CaptionPlaces[i]));
    m_captionFontBox->setItemText(0, uiText(CaptionFontDefault));
    m_captionKindLabel->setText(uiText(CaptionKindLabel));
    m_captionPlaceLabel->setText(uiText(CaptionPlaceLabel));
    m_captionFontLabel->setText(uiText(CaptionFontLabel));
    m_captionSizeLabel->setText(uiText(CaptionSizeLabel));
    m_captionColorLabel->setText(uiText(CaptionColorLabel));
    for (QComboBox *box : {m_frameColorCombo, m_captionColorCombo}) {
        box->setItemText(0, uiText(CustomColorText));
        for (size_t i = 0; i < NamedColors.size(); ++i)
            box->setItemText(int(i) + 1, uiText(NamedColors[i].name));
    }
    // The column's lists share one width: that of their longest text in this language. The
    // font list is left out, since a long family name would widen the whole window.
    const std::array<QComboBox *, 4> measured = {m_frameColorCombo, m_captionKindBox,
                                                 m_captionPlaceBox, m_captionColorCombo};
    int width = 0;
    for (QComboBox *box : measured) {
        // AdjustToContents makes each sizeHint follow its longest item text in the current
        // language. The largest of the four hints becomes the common width.
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        width = std::max(width, box->sizeHint().width());
    }
    for (QComboBox *box : measured)
        box->setFixedWidth(width);
    // The font list is given the same width, so its long family names do not set the size.
    m_captionFontBox->setFixedWidth(width);
}

void OptionsDialog::showLineGapText(bool rows)
{
    m_lineGapLabel->setText(uiText(rows ? LineGapRows : LineGapColumns));
}

void OptionsDialog::takeFramesColumn()
{
    // This reverses the build mapping: row 0 becomes -1 and row n becomes n - 1.
    m_model.setLineGap(m_lineGapBox->currentIndex() - 1);
    m_model.setFrame(m_frameBox->currentIndex());
    m_model.setRadius(m_radiusBox->currentIndex());
    m_model.setCaptionKind(m_captionKindBox->currentIndex());
    m_model.setCaptionPlace(m_captionPlaceBox->currentIndex());
    m_model.setCaptionFont(m_captionFontBox->currentData().toString());
    // Row 0 is "from the image size", then 6 to 255 pixels.
    m_model.setCaptionSize(
        m_captionSizeBox->currentIndex() > 0 ? m_captionSizeBox->currentIndex() + 5 : 0);
}

void OptionsDialog::updateFramesStates()
{
    // These are the same enabling rules as at build time, applied again after every edit.
    m_frameColorCombo->setEnabled(m_model.frame() > 0);
    const bool captioned = m_model.captionKind() != 0;
    for (QComboBox *box :
         {m_captionPlaceBox, m_captionFontBox, m_captionSizeBox, m_captionColorCombo})
        box->setEnabled(captioned);
}

std::uint32_t OptionsDialog::chooseColor(std::uint32_t colour)
{
    // Without a colour dialog the colour is returned unchanged. The byte order is the same as
    // gapColor's: red lowest, then green, then blue.
    if (!m_colorDialog)
        return colour;
    m_colorDialog->setCurrentColor(
        QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    applyColorDialogTexts(m_colorDialog, dialogLanguage());
    // Cancelling returns the colour passed in, so callers can always store the result.
    if (m_colorDialog->exec() != QDialog::Accepted)
        return colour;
    return toSettingsColour(m_colorDialog->currentColor());
}

void OptionsDialog::takeNamedColour(QComboBox *box, std::uint32_t (OptionsModel::*get)() const,
                                    void (OptionsModel::*set)(std::uint32_t))
{
    const qint64 value = box->currentData().toLongLong();
    (m_model.*set)(value == CustomColorMarker ? chooseColor((m_model.*get)())
                                              : std::uint32_t(value));
    box->setCurrentIndex(OptionsModel::colorRow((m_model.*get)()));
    updateCommandStates();
}

void OptionsDialog::onFrameColorChanged()
{
    // Both colour lists share takeNamedColour and differ only in the model getter and setter
    // passed in as member pointers.
    takeNamedColour(m_frameColorCombo, &OptionsModel::frameColor, &OptionsModel::setFrameColor);
}

void OptionsDialog::onCaptionColorChanged()
{
    takeNamedColour(m_captionColorCombo, &OptionsModel::captionColor,
                    &OptionsModel::setCaptionColor);
}

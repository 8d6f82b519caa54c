// SPDX-License-Identifier: MIT
#include "windows/cropdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/edittexts.h"
#include "core/language.h"
#include "core/menutexts.h"
#include "look/cursors.h"
#include "look/hoverbutton.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"
#include "look/windowconventions.h"
#include "windows/okclosebuttons.h"

using namespace edittexts;

// Builds the fields, fills in their texts, loads the rectangle and only then sizes the window, so
// that adjustSize measures the final texts; the size is fixed after placing, so the dialog cannot
// be resized.
CropDialog::CropDialog(const OwnerRect &owner, imaging::PictureSize oriented,
                       std::optional<imaging::Rect> current, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_oriented(oriented)
{
    setObjectName(QStringLiteral("cropDialog"));
    buildUi();
    applyTexts();
    // With no current rectangle the whole picture is loaded: a 640 by 480 picture gives {0, 0,
    // 640, 480}.
    setRectangle(current.value_or(imaging::Rect{0, 0, oriented.width, oriented.height}));
    adjustSize();
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
    setFixedSize(size());
}

void CropDialog::buildUi()
{
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 8, 8, 8);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    setTextColour(m_sizeLabel, QColor(0x80, 0, 0), QPalette::WindowText);
    rows->addWidget(m_sizeLabel);

    auto *grid = new QGridLayout;
    // Makes one label and spin box pair in two neighbouring grid columns; the label is the box's
    // buddy, so its shortcut letter focuses the box.
    const auto field = [this, grid](QLabel *&label, QSpinBox *&edit, const char *name, int row,
                                    int column) {
        label = new QLabel(this);
        edit = new QSpinBox(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(80);
        edit->setAccelerated(true);
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        // Any change of any field narrows the others' ranges again, so moving one field can clamp
        // another.
        connect(edit, &QSpinBox::valueChanged, this, &CropDialog::updateLimits);
    };
    field(m_leftLabel, m_leftEdit, "leftEdit", 0, 0);
    field(m_topLabel, m_topEdit, "topEdit", 1, 0);
    field(m_widthLabel, m_widthEdit, "widthEdit", 0, 2);
    field(m_heightLabel, m_heightEdit, "heightEdit", 1, 2);
    grid->setColumnMinimumWidth(2, 0);
    grid->setHorizontalSpacing(8);
    rows->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    m_wholeButton = new HoverButton(this);
    m_wholeButton->setObjectName(QStringLiteral("wholeButton"));
    connect(m_wholeButton, &QPushButton::clicked, this, [this] {
        setRectangle({0, 0, m_oriented.width, m_oriented.height});
    });
    buttons->addWidget(m_wholeButton);
    buttons->addStretch();
    m_buttons = OkCloseButtons::makeFor(this);
    m_wholeButton->setMinimumSize(75, 25);
    // Not auto-default, so that focusing this button does not make it the default one that takes
    // Enter.
    m_wholeButton->setAutoDefault(false);
    setProgramCursor(m_wholeButton, CursorHand);
    buttons->addWidget(m_buttons.ok);
    buttons->addWidget(m_buttons.close);
    rows->addLayout(buttons);
    setProgramCursor(this, CursorArrow);
}

void CropDialog::applyTexts()
{
    setWindowTitle(uiText(CropTitle));
    m_sizeLabel->setText(uiText(CropPictureSize).arg(m_oriented.width).arg(m_oriented.height));
    m_leftLabel->setText(uiText(CropLeft));
    m_topLabel->setText(uiText(CropTop));
    m_widthLabel->setText(uiText(CropWidth));
    m_heightLabel->setText(uiText(CropHeight));
    m_wholeButton->setText(uiText(CropWhole));
    m_buttons.applyTexts();
}

void CropDialog::updateLimits()
{
    // The rectangle stays inside the picture: a field's range is what the others leave.
    m_leftEdit->setRange(0, m_oriented.width - 1);
    m_topEdit->setRange(0, m_oriented.height - 1);
    m_widthEdit->setRange(1, m_oriented.width - m_leftEdit->value());
    m_heightEdit->setRange(1, m_oriented.height - m_topEdit->value());
}

imaging::Rect CropDialog::rectangle() const
{
    return {m_leftEdit->value(), m_topEdit->value(), m_widthEdit->value(), m_heightEdit->value()};
}

void CropDialog::setRectangle(const imaging::Rect &r)
{
    // From the top left corner the whole picture is in range, so that a wider rectangle
    // further left is not cut by the limits of the one before.
    m_leftEdit->setValue(0);
    m_topEdit->setValue(0);
    // The ranges are set here too, since before the first updateLimits the boxes still have
    // QSpinBox's default range of 0 to 99.
    m_widthEdit->setRange(1, m_oriented.width);
    m_heightEdit->setRange(1, m_oriented.height);
    m_widthEdit->setValue(r.width);
    m_heightEdit->setValue(r.height);
    m_leftEdit->setRange(0, m_oriented.width - 1);
    m_topEdit->setRange(0, m_oriented.height - 1);
    // A rectangle that does not fit is clamped: {100, 0, 600, 480} in a 640 wide picture loads
    // left 100, and updateLimits then cuts the width to 540.
    m_leftEdit->setValue(r.x);
    m_topEdit->setValue(r.y);
    updateLimits();
}

std::optional<imaging::Rect> askCropRectangle(const OwnerRect &owner, QWidget *parent,
                                              imaging::PictureSize oriented,
                                              std::optional<imaging::Rect> current)
{
    // Modal: exec returns when OK or Close ends the dialog, which lives on this stack frame;
    // anything but Accepted gives no rectangle.
    CropDialog dialog(owner, oriented, current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.rectangle();
}

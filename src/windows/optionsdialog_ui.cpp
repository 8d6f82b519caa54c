// SPDX-License-Identifier: MIT
// The options dialog's controls and the left-hand column; the frames and captions column is
// in optionsdialog_frames.cpp.
#include "windows/optionsdialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "core/settings.h"
#include "look/cursors.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/widgetstyle.h"
#include "windows/optionsdialog_p.h"

using namespace optionscontrols;

// Each heading is a plain label on the panel, named so it can be found by object name, in maroon
// 16-pixel Times New Roman.
QLabel *OptionsDialog::makeHeading(const char *name)
{
    auto *l = new QLabel(m_panel);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(pixelFont("Times New Roman", 16, true));
    setTextColour(l, Maroon, QPalette::WindowText);
    return l;
}

// Captions are created with the panel as parent, blue text that turns teal under the mouse.
HoverLabel *OptionsDialog::makeCaption(const char *name, int tag)
{
    auto *l = new HoverLabel(m_panel);
    l->setObjectName(QString::fromLatin1(name));
    setTextColour(l, Blue, QPalette::WindowText);
    l->setFontColorMove(Teal);
    // The tag is kept as a dynamic property and the dialog watches the label's events through its
    // own eventFilter. The tag is the same number the matching mark from makeMark carries, so a
    // caption and its mark can stand for one item.
    l->setProperty("tag", tag);
    l->installEventFilter(this);
    setProgramCursor(l, CursorHand);
    // The caption stands for its switch or choice in the tab order; a click leaves the
    // focus where it was.
    l->setFocusPolicy(Qt::TabFocus);
    return l;
}

// Marks are fixed 18 by 18 squares with centred content, carrying the same tag property and event
// filter as their caption.
QLabel *OptionsDialog::makeMark(const char *name, int tag)
{
    auto *l = new QLabel(m_panel);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(18, 18);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("tag", tag);
    l->installEventFilter(this);
    setProgramCursor(l, CursorHand);
    return l;
}

// Builds a number box in the same way as the gap box in buildUi, with one row per whole number
// from 0 to last inclusive. Each row's item data equals its row, so the value and the index agree.
QComboBox *OptionsDialog::makeNumberBox(const char *name, int last, int current)
{
    auto *box = new GapComboBox(m_panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(pixelFont("Tahoma", 13, true));
    box->setItemDelegate(new GapRowDelegate(box));
    // Eleven rows open at a time; the rest of the list scrolls.
    box->setMaxVisibleItems(11);
    box->setFixedWidth(70);
    QPalette tint = box->palette();
    // The edit field and the button area both take the palette's tooltip background, so the box
    // matches the gap box.
    tint.setColor(QPalette::Base, tint.color(QPalette::ToolTipBase));
    tint.setColor(QPalette::Button, tint.color(QPalette::ToolTipBase));
    box->setPalette(tint);
    // QWidget::setStyle does not take ownership of the style, so parenting it to the box makes the
    // box delete it. Each box gets its own proxy for that reason.
    auto *dropDown = new DropDownListStyle;
    dropDown->setParent(box);
    box->setStyle(dropDown);
    box->installEventFilter(this);
    setProgramCursor(box, CursorHand);
    // Because last is inclusive, last 99 gives 100 rows and last 255 gives 256.
    for (int i = 0; i <= last; ++i)
        box->addItem(QString::number(i), i);
    // A current value outside 0..last selects row 0 rather than no row. For example, perLine 120
    // with last 99 shows 0.
    box->setCurrentIndex(current >= 0 && current <= last ? current : 0);
    // Connected after filling, so the rows added above and the initial selection do not call
    // updateCommandStates.
    connect(box, &QComboBox::currentIndexChanged, this, &OptionsDialog::updateCommandStates);
    return box;
}

// A box of rows empty rows with the fixed row height. An out-of-range current falls back to row 0,
// as in makeNumberBox.
QComboBox *OptionsDialog::makeChoiceBox(const char *name, int rows, int current)
{
    auto *box = new QComboBox(m_panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setItemDelegate(new ColorRowDelegate(box));
    auto *dropDown = new DropDownListStyle;
    dropDown->setParent(box);
    box->setStyle(dropDown);
    box->installEventFilter(this);
    setProgramCursor(box, CursorHand);
    for (int i = 0; i < rows; ++i)
        box->addItem(QString());
    box->setCurrentIndex(current >= 0 && current < rows ? current : 0);
    connect(box, &QComboBox::currentIndexChanged, this, &OptionsDialog::updateCommandStates);
    return box;
}

// The first row is "Custom..." and carries CustomColorMarker (-2) as its data. The next rows
// follow NamedColors in order, each with a swatch icon and its 0x00BBGGRR value as item data.
QComboBox *OptionsDialog::makeNamedColorBox(const char *name, std::uint32_t colour)
{
    auto *box = new QComboBox(m_panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setItemDelegate(new ColorRowDelegate(box));
    box->setMaxVisibleItems(17);
    auto *dropDown = new DropDownListStyle;
    dropDown->setParent(box);
    box->setStyle(dropDown);
    box->installEventFilter(this);
    setProgramCursor(box, CursorHand);
    box->addItem(QString(), CustomColorMarker);
    for (const NamedColor &c : NamedColors)
        box->addItem(swatch(c.value), QString(), qint64(c.value));
    // colorRow maps a named colour to its row 1 to 16 and any other colour to row 0. An unnamed
    // colour therefore opens on "Custom...".
    box->setCurrentIndex(OptionsModel::colorRow(colour));
    return box;
}

// Lays out one mark and caption pair per entry in names, on consecutive grid rows. The tags count
// up from firstTag.
void OptionsDialog::addSwitchRows(QVBoxLayout *column, int firstTag,
                                  std::initializer_list<SwitchNames> names, const QMargins &margins)
{
    auto *rows = new QGridLayout;
    rows->setContentsMargins(margins);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(2);
    int row = 0;
    for (const SwitchNames &switchNames : names) {
        const int tag = firstTag + row;
        // The toggle arrays are indexed by tag - 1. firstTag must be at least 1, and the arrays
        // must have room for every tag passed in. The first call, with tags 1 to 5, fills indices
        // 0 to 4.
        const size_t i = size_t(tag - 1);
        m_toggleImage[i] = makeMark(switchNames.mark, tag);
        m_toggleLabel[i] = makeCaption(switchNames.caption, tag);
        rows->addWidget(m_toggleImage[i], row, 0);
        rows->addWidget(m_toggleLabel[i], row, 1);
        ++row;
    }
    // Only the caption column stretches, so the marks stay at their fixed width at the left edge.
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
}

// Puts an existing box and a new label on one row, indented 16 pixels and 3 pixels apart. The
// label takes the spare width. Returns the label so the caller can keep it.
QLabel *OptionsDialog::addBoxRow(QVBoxLayout *column, QComboBox *box, const char *labelName)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(3);
    auto *label = new QLabel(m_panel);
    label->setObjectName(QString::fromLatin1(labelName));
    row->addWidget(box);
    row->addWidget(label, 1);
    column->addLayout(row);
    return label;
}

void OptionsDialog::buildUi()
{
    // The dialog's outer layout has no margins, so the clip area fills the window.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made smaller than its contents, the window cuts them off at its edges rather than
    // squeezing them on top of each other.
    QScrollArea *clip = clipArea(this, "clip");
    outer->addWidget(clip);
    m_panel = new QFrame(clip);
    m_panel->setObjectName(QStringLiteral("generalPanel"));
    clip->setWidget(m_panel);
    // The frames and captions groups stand in a column of their own at the right, so that
    // the window stays low enough for small screens.
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    panelLayout->setSpacing(3);
    auto *sides = new QHBoxLayout;
    sides->setSpacing(16);
    // The two columns get all the extra height, so the bottom button row keeps its natural size.
    panelLayout->addLayout(sides, 1);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    sides->addLayout(column);
    auto *side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(3);
    sides->addLayout(side);

    m_mergingLabel = makeHeading("mergingLabel");
    column->addWidget(m_mergingLabel);
    auto *directions = new QGridLayout;
    // The direction grid is indented 16 pixels under its heading and leaves 4 pixels before the
    // switch rows.
    directions->setContentsMargins(16, 0, 0, 4);
    directions->setHorizontalSpacing(6);
    directions->setVerticalSpacing(2);
    m_horizontalImage = makeMark("horizontalImage", 0);
    m_horizontalLabel = makeCaption("horizontalLabel", 0);
    m_verticalImage = makeMark("verticalImage", 1);
    m_verticalLabel = makeCaption("verticalLabel", 1);
    // Tags 0 and 1 are reused by the align and scale rows. These four widgets therefore also carry
    // a "direction" property, which sets them apart from those rows.
    for (QWidget *w :
         {static_cast<QWidget *>(m_horizontalImage), static_cast<QWidget *>(m_horizontalLabel),
          static_cast<QWidget *>(m_verticalImage), static_cast<QWidget *>(m_verticalLabel)})
        w->setProperty("direction", true);
    directions->addWidget(m_horizontalImage, 0, 0);
    directions->addWidget(m_horizontalLabel, 0, 1);
    directions->addWidget(m_verticalImage, 1, 0);
    directions->addWidget(m_verticalLabel, 1, 1);
    directions->setColumnStretch(1, 1);
    column->addLayout(directions);

    // Five switch rows with tags 1 to 5, stored at toggle indices 0 to 4.
    addSwitchRows(column, 1,
                  {{"lineImage", "lineLabel"},
                   {"dialogImage", "dialogLabel"},
                   {"clearImage", "clearLabel"},
                   {"closeImage", "closeLabel"},
                   {"messageImage", "messageRowLabel"}},
                  {0, 0, 0, 4});

    m_delimiterLabel = makeHeading("delimiterLabel");
    column->addWidget(m_delimiterLabel);
    auto *gapRow = new QHBoxLayout;
    gapRow->setContentsMargins(16, 0, 0, 0);
    gapRow->setSpacing(3);
    // The gap box is built here by hand with the same settings makeNumberBox uses. It is filled
    // only after its signal is connected, further down.
    m_pixelCombo = new GapComboBox(m_panel);
    m_pixelCombo->setObjectName(QStringLiteral("cmbPixel"));
    m_pixelCombo->setFont(pixelFont("Tahoma", 13, true));
    m_pixelCombo->setItemDelegate(new GapRowDelegate(m_pixelCombo));
    m_pixelCombo->setMaxVisibleItems(11);
    m_pixelCombo->setFixedWidth(70);
    QPalette tip = m_pixelCombo->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Button, tip.color(QPalette::ToolTipBase));
    m_pixelCombo->setPalette(tip);
    m_pixelLabel = new QLabel(m_panel);
    m_pixelLabel->setObjectName(QStringLiteral("pixelLabel"));
    gapRow->addWidget(m_pixelCombo);
    gapRow->addWidget(m_pixelLabel, 1);
    column->addLayout(gapRow);
    auto *colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(16, 0, 0, 0);
    colorRow->setSpacing(3); // m_colorLabel stands 3 pixels right of the box
    m_colorCombo = new QComboBox(m_panel);
    m_colorCombo->setObjectName(QStringLiteral("cmbColor"));
    m_colorCombo->setItemDelegate(new ColorRowDelegate(m_colorCombo));
    m_colorCombo->setMaxVisibleItems(17);
    m_colorCombo->setEnabled(false);
    m_colorLabel = new QLabel(m_panel);
    m_colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorRow->addWidget(m_colorCombo);
    colorRow->addWidget(m_colorLabel, 1);
    column->addLayout(colorRow);
    // Both boxes get their own style proxy, owned by the box, plus the dialog's event filter and
    // the hand cursor.
    for (QComboBox *box : {m_pixelCombo, m_colorCombo}) {
        auto *dropDown = new DropDownListStyle;
        dropDown->setParent(box);
        box->setStyle(dropDown);
        box->installEventFilter(this);
        setProgramCursor(box, CursorHand);
    }
    connect(m_pixelCombo, &QComboBox::currentIndexChanged, this,
            &OptionsDialog::updateCommandStates);
    // activated fires only when the user picks a row. The selectColorRow call at the end of
    // buildUi therefore does not reach onColorChanged, while the gap box reacts to every index
    // change.
    connect(m_colorCombo, &QComboBox::activated, this, &OptionsDialog::onColorChanged);

    m_layoutHeading = makeHeading("layoutHeading");
    column->addWidget(m_layoutHeading);
    // The per-line box holds 0 to 99, opening on the model's value.
    m_perLineBox = makeNumberBox("perLineBox", 99, m_model.perLine());
    m_perLineLabel = addBoxRow(column, m_perLineBox, "perLineLabel");

    auto *alignRow = new QHBoxLayout;
    alignRow->setContentsMargins(16, 2, 0, 0);
    alignRow->setSpacing(6);
    m_alignTitle = new QLabel(m_panel);
    m_alignTitle->setObjectName(QStringLiteral("alignTitle"));
    alignRow->addWidget(m_alignTitle);
    // Each pair names a mark and its caption. Their array position becomes the alignment tag 0, 1
    // or 2.
    static constexpr std::array<std::array<const char *, 2>, 3> alignNames = {{
        {"alignStartMark", "alignStartLabel"},
        {"alignCenterMark", "alignCenterLabel"},
        {"alignEndMark", "alignEndLabel"},
    }};
    for (int align = 0; align < 3; ++align) {
        const size_t i = size_t(align);
        m_alignMarks[i] = makeMark(alignNames[i][0], align);
        m_alignLabels[i] = makeCaption(alignNames[i][1], align);
        for (QWidget *w :
             {static_cast<QWidget *>(m_alignMarks[i]), static_cast<QWidget *>(m_alignLabels[i])})
            w->setProperty("align", true);
        // Adds 6 pixels before the second and third pairs, on top of the row spacing of 6. Pairs
        // stand 12 pixels apart and a mark stands 6 from its caption.
        alignRow->addSpacing(align == 0 ? 0 : 6);
        alignRow->addWidget(m_alignMarks[i]);
        alignRow->addWidget(m_alignLabels[i]);
    }
    alignRow->addStretch(1);
    column->addLayout(alignRow);

    auto *scaleRow = new QHBoxLayout;
    scaleRow->setContentsMargins(16, 0, 0, 0);
    scaleRow->setSpacing(6);
    // Tag 0 again; the "scale" property keeps it apart from the direction and align widgets with
    // the same tag.
    m_scaleMark = makeMark("scaleMark", 0);
    m_scaleLabel = makeCaption("scaleLabel", 0);
    for (QWidget *w : {static_cast<QWidget *>(m_scaleMark), static_cast<QWidget *>(m_scaleLabel)})
        w->setProperty("scale", true);
    scaleRow->addWidget(m_scaleMark);
    scaleRow->addWidget(m_scaleLabel, 1);
    column->addLayout(scaleRow);

    // The margin box holds 0 to 255.
    m_marginBox = makeNumberBox("marginBox", 255, m_model.margin());
    m_marginLabel = addBoxRow(column, m_marginBox, "marginLabel");
    // A single switch at OptionsModel::StitchTag, indented 16 pixels like the boxes above it.
    addSwitchRows(column, OptionsModel::StitchTag, {{"stitchMark", "stitchLabel"}}, {16, 2, 0, 0});

    m_viewingLabel = makeHeading("viewingHeading");
    column->addWidget(m_viewingLabel);
    // Tags 6 and 7, so toggle indices 5 and 6.
    addSwitchRows(column, 6,
                  {{"smoothMark", "smoothLabel"}, {"largeThumbnailsMark", "largeThumbnailsLabel"}},
                  {0, 0, 0, 4});

    m_colourLabel = makeHeading("colourHeading");
    column->addWidget(m_colourLabel);
    addSwitchRows(column, OptionsModel::ColourManagementTag,
                  {{"colourManagementMark", "colourManagementLabel"}}, {0, 0, 0, 4});
    // The right-hand column is filled by buildFramesColumn. The stretches below keep both columns
    // packed at the top.
    buildFramesColumn(side);
    side->addStretch(1);
    column->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    m_buttonPanel = new QWidget(m_panel);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    auto *buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    m_okButton = new HoverButton(m_buttonPanel);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_closeButton = new HoverButton(m_buttonPanel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_okButton->setIcon(buttonGlyphIcon(GlyphYes));
    m_closeButton->setIcon(buttonGlyphIcon(GlyphAbort));
    // OK has green text that turns teal on hover. Close has red text that turns magenta on hover.
    setTextColour(m_okButton, QColor(0, 0x80, 0), QPalette::ButtonText);
    setTextColour(m_closeButton, Qt::red, QPalette::ButtonText);
    m_okButton->setFontColorMove(Teal);
    m_closeButton->setFontColorMove(QColor(0xFF, 0, 0xFF));
    for (HoverButton *b : {m_okButton, m_closeButton}) {
        b->setFixedSize(85, 25);
        b->setIconSize(QSize(18, 18));
        // With autoDefault off, focusing a button does not make it the dialog's default, so Enter
        // does not press OK or Close.
        b->setAutoDefault(false);
        setProgramCursor(b, CursorHand);
        buttons->addWidget(b);
    }
    // OK starts disabled and stays so until updateCommandStates finds something to apply.
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::onOkClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_buttonPanel);
    // The size grip sits in the bottom-right corner, aligned to the bottom of the button row.
    auto *resizeImage = new QSizeGrip(m_panel);
    resizeImage->setObjectName(QStringLiteral("resizeImage"));
    bottom->addWidget(resizeImage, 0, Qt::AlignBottom);
    panelLayout->addLayout(bottom);

    // The dialog and panel use the arrow cursor, while marks, captions, boxes and buttons set the
    // hand cursor themselves.
    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_panel, CursorArrow);

    for (int i = 0; i <= 255; ++i)
        m_pixelCombo->addItem(QString::number(i), i);
    // Row i holds gap i, so gap 12 selects row 12. A gap outside 0..255 selects index -1, leaving
    // the box with no row shown.
    m_pixelCombo->setCurrentIndex(g_settings.gap >= 0 && g_settings.gap <= 255 ? g_settings.gap
                                                                               : -1);
    m_colorCombo->setEnabled(m_model.colorBoxEnabled());
    // The colour box gets the same row set as makeNamedColorBox builds: "Custom..." first, then
    // the named swatches.
    m_colorCombo->addItem(QString(), CustomColorMarker);
    for (const NamedColor &c : NamedColors)
        m_colorCombo->addItem(swatch(c.value), QString(), qint64(c.value));
    selectColorRow(m_model.color());
}

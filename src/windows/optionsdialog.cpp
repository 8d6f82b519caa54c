// SPDX-License-Identifier: MIT
#include "windows/optionsdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagetexts.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/hoverlabel.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"
#include "tools/tooltexts.h"
#include "dialogs/shareddialogs.h"

using namespace tooltexts;

std::uint8_t g_optionsChanged = 0;

namespace {

constexpr int RowHeight = 18;
const QColor Blue(0, 0, 0xFF);
const QColor teal(0, 0x80, 0x80);
const QColor Maroon(0x80, 0, 0);

// Rows of the gap list: the number right-aligned 4 pixels from the edge, "0" in red.
class GapRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(option.font);
        // Red for the first row, black for the others, selected or not.
        painter->setPen(index.row() == 0 ? QColor(Qt::red) : QColor(Qt::black));
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignTop,
                          index.data().toString().trimmed());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

// The closed gap list shows its row as the list draws it: right-aligned, "0" in red.
// Drop-down lists that open below the box with their set number of rows; the application
// style would otherwise open them over the box as tall as the screen allows.
class DropDownListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class GapComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        painter.setPen(currentIndex() == 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
        painter.drawText(field.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         currentText().trimmed());
    }
};

// Rows of the colour box at the fixed height.
class ColorRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

QIcon swatch(std::uint32_t bgr)
{
    QPixmap p(14, 14);
    p.fill(QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

std::uint32_t toSettingsColour(const QColor &c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

} // namespace

OptionsDialog::OptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(g_settings), m_colorDialog(colorDialog)
{
    setObjectName(QStringLiteral("optionsDialog"));
    if (m_colorDialog)
        m_colorDialog->setCurrentColor(QColor(int(g_settings.gapColor & 0xFF),
                                              int((g_settings.gapColor >> 8) & 0xFF),
                                              int((g_settings.gapColor >> 16) & 0xFF)));
    buildUi();
    applyTexts();
    setMinimumSize(181, 88);
    // The clip area's own hint stops at a fixed height; the panel knows what it holds.
    const QSize wanted = sizeHint().expandedTo(m_panel->sizeHint());
    const int width = std::max(
        wanted.width(), measureTextWidth(m_toggleLabel[2]->text(), m_toggleLabel[2]->font()) + 50);
    resize(width, wanted.height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

void OptionsDialog::buildUi()
{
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
    panelLayout->addLayout(sides, 1);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    sides->addLayout(column);
    auto *side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(3);
    sides->addLayout(side);

    const QFont headingFont = pixelFont("Times New Roman", 16, true);
    const auto heading = [this, &headingFont](const char *name) {
        auto *l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(headingFont);
        setTextColour(l, Maroon, QPalette::WindowText);
        return l;
    };
    const auto hoverLabel = [this](const char *name, int tag) {
        auto *l = new HoverLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        setTextColour(l, Blue, QPalette::WindowText);
        l->setFontColorMove(teal);
        l->setProperty("tag", tag);
        l->installEventFilter(this);
        setProgramCursor(l, CursorHand);
        // The caption stands for its switch or choice in the tab order; a click leaves the
        // focus where it was.
        l->setFocusPolicy(Qt::TabFocus);
        return l;
    };
    const auto picture = [this](const char *name, int tag) {
        auto *l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedSize(18, 18);
        l->setAlignment(Qt::AlignCenter);
        l->setProperty("tag", tag);
        l->installEventFilter(this);
        setProgramCursor(l, CursorHand);
        return l;
    };

    m_mergingLabel = heading("mergingLabel");
    column->addWidget(m_mergingLabel);
    auto *directions = new QGridLayout;
    directions->setContentsMargins(16, 0, 0, 4);
    directions->setHorizontalSpacing(6);
    directions->setVerticalSpacing(2);
    m_horizontalImage = picture("horizontalImage", 0);
    m_horizontalLabel = hoverLabel("horizontalLabel", 0);
    m_verticalImage = picture("verticalImage", 1);
    m_verticalLabel = hoverLabel("verticalLabel", 1);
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

    auto *toggles = new QGridLayout;
    toggles->setContentsMargins(0, 0, 0, 4);
    toggles->setHorizontalSpacing(6);
    toggles->setVerticalSpacing(2);
    static constexpr std::array<std::array<const char *, 2>, 5> names = {{
        {"lineImage", "lineLabel"},
        {"dialogImage", "dialogLabel"},
        {"clearImage", "clearLabel"},
        {"closeImage", "closeLabel"},
        {"messageImage", "messageRowLabel"},
    }};
    for (int tag = 1; tag <= 5; ++tag) {
        const size_t i = size_t(tag - 1);
        m_toggleImage[i] = picture(names[i][0], tag);
        m_toggleLabel[i] = hoverLabel(names[i][1], tag);
        toggles->addWidget(m_toggleImage[i], tag - 1, 0);
        toggles->addWidget(m_toggleLabel[i], tag - 1, 1);
    }
    toggles->setColumnStretch(1, 1);
    column->addLayout(toggles);

    m_delimiterLabel = heading("delimiterLabel");
    column->addWidget(m_delimiterLabel);
    auto *gapRow = new QHBoxLayout;
    gapRow->setContentsMargins(16, 0, 0, 0);
    gapRow->setSpacing(3);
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
    for (QComboBox *box : {m_pixelCombo, m_colorCombo}) {
        auto *dropDown = new DropDownListStyle;
        dropDown->setParent(box);
        box->setStyle(dropDown);
        box->installEventFilter(this);
        setProgramCursor(box, CursorHand);
    }
    connect(m_pixelCombo, &QComboBox::currentIndexChanged, this,
            &OptionsDialog::updateCommandStates);
    connect(m_colorCombo, &QComboBox::activated, this, &OptionsDialog::onColorChanged);

    m_layoutHeading = heading("layoutHeading");
    column->addWidget(m_layoutHeading);
    const auto numberBox = [this](const char *name, int last, int current) {
        auto *box = new GapComboBox(m_panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(pixelFont("Tahoma", 13, true));
        box->setItemDelegate(new GapRowDelegate(box));
        box->setMaxVisibleItems(11);
        box->setFixedWidth(70);
        QPalette tint = box->palette();
        tint.setColor(QPalette::Base, tint.color(QPalette::ToolTipBase));
        tint.setColor(QPalette::Button, tint.color(QPalette::ToolTipBase));
        box->setPalette(tint);
        auto *dropDown = new DropDownListStyle;
        dropDown->setParent(box);
        box->setStyle(dropDown);
        box->installEventFilter(this);
        setProgramCursor(box, CursorHand);
        for (int i = 0; i <= last; ++i)
            box->addItem(QString::number(i), i);
        box->setCurrentIndex(current >= 0 && current <= last ? current : 0);
        connect(box, &QComboBox::currentIndexChanged, this, &OptionsDialog::updateCommandStates);
        return box;
    };
    const auto boxRow = [this, column](QComboBox *box, QLabel **label, const char *name) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 0, 0);
        row->setSpacing(3);
        *label = new QLabel(m_panel);
        (*label)->setObjectName(QString::fromLatin1(name));
        row->addWidget(box);
        row->addWidget(*label, 1);
        column->addLayout(row);
    };
    m_perLineBox = numberBox("perLineBox", 99, m_model.perLine());
    boxRow(m_perLineBox, &m_perLineLabel, "perLineLabel");

    auto *alignRow = new QHBoxLayout;
    alignRow->setContentsMargins(16, 2, 0, 0);
    alignRow->setSpacing(6);
    m_alignTitle = new QLabel(m_panel);
    m_alignTitle->setObjectName(QStringLiteral("alignTitle"));
    alignRow->addWidget(m_alignTitle);
    static constexpr std::array<std::array<const char *, 2>, 3> alignNames = {{
        {"alignStartMark", "alignStartLabel"},
        {"alignCenterMark", "alignCenterLabel"},
        {"alignEndMark", "alignEndLabel"},
    }};
    for (int align = 0; align < 3; ++align) {
        const size_t i = size_t(align);
        m_alignMarks[i] = picture(alignNames[i][0], align);
        m_alignLabels[i] = hoverLabel(alignNames[i][1], align);
        for (QWidget *w :
             {static_cast<QWidget *>(m_alignMarks[i]), static_cast<QWidget *>(m_alignLabels[i])})
            w->setProperty("align", true);
        alignRow->addSpacing(align == 0 ? 0 : 6);
        alignRow->addWidget(m_alignMarks[i]);
        alignRow->addWidget(m_alignLabels[i]);
    }
    alignRow->addStretch(1);
    column->addLayout(alignRow);

    auto *scaleRow = new QHBoxLayout;
    scaleRow->setContentsMargins(16, 0, 0, 0);
    scaleRow->setSpacing(6);
    m_scaleMark = picture("scaleMark", 0);
    m_scaleLabel = hoverLabel("scaleLabel", 0);
    for (QWidget *w : {static_cast<QWidget *>(m_scaleMark), static_cast<QWidget *>(m_scaleLabel)})
        w->setProperty("scale", true);
    scaleRow->addWidget(m_scaleMark);
    scaleRow->addWidget(m_scaleLabel, 1);
    column->addLayout(scaleRow);

    m_marginBox = numberBox("marginBox", 255, m_model.margin());
    boxRow(m_marginBox, &m_marginLabel, "marginLabel");

    m_viewingLabel = heading("viewingHeading");
    column->addWidget(m_viewingLabel);
    auto *viewing = new QGridLayout;
    viewing->setContentsMargins(0, 0, 0, 4);
    viewing->setHorizontalSpacing(6);
    viewing->setVerticalSpacing(2);
    static constexpr std::array<std::array<const char *, 2>, 2> viewingNames = {{
        {"smoothMark", "smoothLabel"},
        {"largeThumbnailsMark", "largeThumbnailsLabel"},
    }};
    for (int tag = 6; tag <= 7; ++tag) {
        const size_t i = size_t(tag - 1);
        m_toggleImage[i] = picture(viewingNames[i - 5][0], tag);
        m_toggleLabel[i] = hoverLabel(viewingNames[i - 5][1], tag);
        viewing->addWidget(m_toggleImage[i], tag - 6, 0);
        viewing->addWidget(m_toggleLabel[i], tag - 6, 1);
    }
    viewing->setColumnStretch(1, 1);
    column->addLayout(viewing);

    m_colourLabel = heading("colourHeading");
    column->addWidget(m_colourLabel);
    auto *colour = new QGridLayout;
    colour->setContentsMargins(0, 0, 0, 4);
    colour->setHorizontalSpacing(6);
    {
        constexpr int tag = OptionsModel::ColourManagementTag;
        const size_t i = size_t(tag - 1);
        m_toggleImage[i] = picture("colourManagementMark", tag);
        m_toggleLabel[i] = hoverLabel("colourManagementLabel", tag);
        colour->addWidget(m_toggleImage[i], 0, 0);
        colour->addWidget(m_toggleLabel[i], 0, 1);
    }
    colour->setColumnStretch(1, 1);
    column->addLayout(colour);
    const auto sideRow = [this, side](QComboBox *box, QLabel **label, const char *name) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 0, 0);
        row->setSpacing(3);
        *label = new QLabel(m_panel);
        (*label)->setObjectName(QString::fromLatin1(name));
        row->addWidget(box);
        row->addWidget(*label, 1);
        side->addLayout(row);
    };
    m_framesHeading = heading("framesHeading");
    side->addWidget(m_framesHeading);
    m_lineGapBox = numberBox("lineGapBox", 256, m_model.lineGap() + 1);
    m_lineGapBox->setItemText(0, QStringLiteral("="));
    sideRow(m_lineGapBox, &m_lineGapLabel, "lineGapLabel");
    m_frameBox = numberBox("frameBox", 255, m_model.frame());
    sideRow(m_frameBox, &m_frameLabel, "frameLabel");
    m_frameColorCombo = namedColorBox("frameColorCombo", m_model.frameColor());
    m_frameColorCombo->setEnabled(m_model.frame() > 0);
    connect(m_frameColorCombo, &QComboBox::activated, this, &OptionsDialog::onFrameColorChanged);
    sideRow(m_frameColorCombo, &m_frameColorLabel, "frameColorLabel");
    m_radiusBox = numberBox("radiusBox", 255, m_model.radius());
    sideRow(m_radiusBox, &m_radiusLabel, "radiusLabel");

    m_captionsHeading = heading("captionsHeading");
    side->addWidget(m_captionsHeading);
    const auto choiceBox = [this](const char *name, int rows, int current) {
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
    };
    m_captionKindBox = choiceBox("captionKindBox", 4, m_model.captionKind());
    sideRow(m_captionKindBox, &m_captionKindLabel, "captionKindLabel");
    m_captionPlaceBox = choiceBox("captionPlaceBox", 2, m_model.captionPlace());
    sideRow(m_captionPlaceBox, &m_captionPlaceLabel, "captionPlaceLabel");
    m_captionFontBox = choiceBox("captionFontBox", 1, 0);
    m_captionFontBox->setMaxVisibleItems(17);
    for (const QString &family : QFontDatabase::families())
        m_captionFontBox->addItem(family, family);
    if (!m_model.captionFont().isEmpty()) {
        // A family the system no longer has still shows, so that OK keeps it.
        if (m_captionFontBox->findData(m_model.captionFont()) < 0)
            m_captionFontBox->addItem(m_model.captionFont(), m_model.captionFont());
        m_captionFontBox->setCurrentIndex(m_captionFontBox->findData(m_model.captionFont()));
    }
    sideRow(m_captionFontBox, &m_captionFontLabel, "captionFontLabel");
    m_captionSizeBox = numberBox("captionSizeBox", 250,
                                 m_model.captionSize() >= 6 ? m_model.captionSize() - 5 : 0);
    m_captionSizeBox->setItemText(0, QStringLiteral("="));
    for (int i = 1; i <= 250; ++i)
        m_captionSizeBox->setItemText(i, QString::number(i + 5));
    sideRow(m_captionSizeBox, &m_captionSizeLabel, "captionSizeLabel");
    m_captionColorCombo = namedColorBox("captionColorCombo", m_model.captionColor());
    connect(m_captionColorCombo, &QComboBox::activated, this,
            &OptionsDialog::onCaptionColorChanged);
    sideRow(m_captionColorCombo, &m_captionColorLabel, "captionColorLabel");
    for (QComboBox *box :
         {m_captionPlaceBox, m_captionFontBox, m_captionSizeBox, m_captionColorCombo})
        box->setEnabled(m_model.captionKind() != 0);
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
    setTextColour(m_okButton, QColor(0, 0x80, 0), QPalette::ButtonText);
    setTextColour(m_closeButton, Qt::red, QPalette::ButtonText);
    m_okButton->setFontColorMove(teal);
    m_closeButton->setFontColorMove(QColor(0xFF, 0, 0xFF));
    for (HoverButton *b : {m_okButton, m_closeButton}) {
        b->setFixedSize(85, 25);
        b->setIconSize(QSize(18, 18));
        b->setAutoDefault(false);
        setProgramCursor(b, CursorHand);
        buttons->addWidget(b);
    }
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::onOkClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_buttonPanel);
    auto *resizeImage = new QSizeGrip(m_panel);
    resizeImage->setObjectName(QStringLiteral("resizeImage"));
    bottom->addWidget(resizeImage, 0, Qt::AlignBottom);
    panelLayout->addLayout(bottom);

    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_panel, CursorArrow);

    for (int i = 0; i <= 255; ++i)
        m_pixelCombo->addItem(QString::number(i), i);
    m_pixelCombo->setCurrentIndex(g_settings.gap >= 0 && g_settings.gap <= 255 ? g_settings.gap
                                                                               : -1);
    m_colorCombo->setEnabled(m_model.colorBoxEnabled());
    m_colorCombo->addItem(QString(), CustomColorMarker);
    for (const NamedColor &c : NamedColors)
        m_colorCombo->addItem(swatch(c.value), QString(), qint64(c.value));
    selectColorRow(m_model.color());
}

void OptionsDialog::applyTexts()
{
    m_mergingLabel->setText(uiText(Merging));
    m_horizontalLabel->setText(uiText(Horizontally));
    m_verticalLabel->setText(uiText(Vertically));
    constexpr std::array<const CatalogueText *, OptionsModel::ToggleCount> toggleTexts = {
        &Line,
        &Dialog,
        &ClearList,
        &CloseAfterSave,
        &ShowMessage,
        &displaytexts::Smooth,
        &displaytexts::LargeThumbnails,
        &displaytexts::ColourManagement};
    for (int tag = 1; tag <= OptionsModel::ToggleCount; ++tag) {
        m_toggleLabel[size_t(tag - 1)]->setText(uiText(*toggleTexts[size_t(tag - 1)]));
        showToggle(tag);
    }
    m_delimiterLabel->setText(uiText(Delimiter));
    m_pixelLabel->setText(uiText(WidthInPixel));
    m_colorLabel->setText(uiText(Color));
    m_colorCombo->setItemText(0, uiText(CustomColorText));
    for (size_t i = 0; i < NamedColors.size(); ++i)
        m_colorCombo->setItemText(int(i) + 1, uiText(NamedColors[i].name));
    m_colorCombo->setFixedWidth(140 + (g_currentLanguage == 1 ? 60 : 0));
    m_okButton->setText(uiText(Ok));
    m_okButton->setToolTip(displayText(hintTooltip(uiText(OkHint))));
    m_closeButton->setText(uiText(Close));
    m_closeButton->setToolTip(displayText(hintTooltip(uiText(CloseNoSaveHint))));
    m_layoutHeading->setText(uiText(Layout));
    m_alignTitle->setText(uiText(AlignTitle));
    m_marginLabel->setText(uiText(MarginInPixel));
    m_viewingLabel->setText(uiText(displaytexts::Viewing));
    m_colourLabel->setText(uiText(displaytexts::Colour));
    m_framesHeading->setText(uiText(FramesHeading));
    m_frameLabel->setText(uiText(FrameInPixel));
    m_frameColorLabel->setText(uiText(FrameColor));
    m_frameColorCombo->setItemText(0, uiText(CustomColorText));
    for (size_t i = 0; i < NamedColors.size(); ++i)
        m_frameColorCombo->setItemText(int(i) + 1, uiText(NamedColors[i].name));
    m_frameColorCombo->setFixedWidth(140 + (g_currentLanguage == 1 ? 60 : 0));
    m_radiusLabel->setText(uiText(RadiusInPixel));
    m_captionsHeading->setText(uiText(CaptionsHeading));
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
    m_captionColorCombo->setItemText(0, uiText(CustomColorText));
    for (size_t i = 0; i < NamedColors.size(); ++i)
        m_captionColorCombo->setItemText(int(i) + 1, uiText(NamedColors[i].name));
    for (QComboBox *box :
         {m_captionKindBox, m_captionPlaceBox, m_captionFontBox, m_captionColorCombo})
        box->setFixedWidth(140 + (g_currentLanguage == 1 ? 60 : 0));
    showDirection();
}

void OptionsDialog::showDirection()
{
    const QPixmap mark = buttonGlyphIcon(GlyphYes).pixmap(QSize(18, 18), devicePixelRatioF());
    m_horizontalImage->setPixmap(m_model.direction() == 0 ? mark : QPixmap());
    m_verticalImage->setPixmap(m_model.direction() == 1 ? mark : QPixmap());
    showLayout();
}

void OptionsDialog::showLayout()
{
    const bool rows = m_model.direction() == 0;
    m_perLineLabel->setText(uiText(rows ? PerRow : PerColumn));
    const QPixmap mark = buttonGlyphIcon(GlyphYes).pixmap(QSize(18, 18), devicePixelRatioF());
    const QString alignHint = hintTooltip(uiText(rows ? AlignRowHint : AlignColumnHint));
    for (size_t i = 0; i < m_alignLabels.size(); ++i) {
        m_alignLabels[i]->setText(uiText(rows ? AlignInRow[i] : AlignInColumn[i]));
        m_alignMarks[i]->setPixmap(m_model.align() == int(i) ? mark : QPixmap());
        m_alignLabels[i]->setToolTip(alignHint);
        m_alignMarks[i]->setToolTip(alignHint);
    }
    m_alignTitle->setToolTip(alignHint);
    m_scaleLabel->setText(uiText(rows ? ScaleToHeight : ScaleToWidth));
    m_scaleMark->setPixmap(
        imageMenu().pixmap(MenuImageRedBall + (m_model.scale() ? 1 : 0), devicePixelRatioF()));
    const QString scaleHint = hintTooltip(
        uiText(messagetexts::ClickToSet)
            .replace(QLatin1String("%s"),
                     uiText(m_model.scale() ? messagetexts::SetNo : messagetexts::SetYes)));
    m_scaleMark->setToolTip(scaleHint);
    m_scaleLabel->setToolTip(scaleHint);
    m_lineGapLabel->setText(uiText(rows ? LineGapRows : LineGapColumns));
}

void OptionsDialog::showToggle(int tag)
{
    const std::uint8_t value = m_model.toggle(tag);
    QLabel *img = m_toggleImage[size_t(tag - 1)];
    img->setPixmap(imageMenu().pixmap(MenuImageRedBall + value, devicePixelRatioF()));
    // The hint names the value a click sets.
    const QString hint =
        hintTooltip(uiText(messagetexts::ClickToSet)
                        .replace(QLatin1String("%s"),
                                 uiText(value ? messagetexts::SetNo : messagetexts::SetYes)));
    img->setToolTip(hint);
    m_toggleLabel[size_t(tag - 1)]->setToolTip(hint);
}

void OptionsDialog::selectColorRow(std::uint32_t colour)
{
    m_colorCombo->setCurrentIndex(OptionsModel::colorRow(colour));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &OptionsDialog::onActivated);
}

void OptionsDialog::onActivated()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(uiText(OptionsTitle));
    QApplication::processEvents();
    m_closeButton->setFocus();
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        w->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        const QVariant tag = w->property("tag");
        if (tag.isValid() && !qobject_cast<QComboBox *>(w)) {
            if (w->property("direction").toBool())
                onDirectionClicked(tag.toInt());
            else if (w->property("align").toBool())
                onAlignClicked(tag.toInt());
            else if (w->property("scale").toBool())
                onScaleClicked();
            else
                onToggleClicked(tag.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && qobject_cast<HoverLabel *>(w) &&
        onCaptionKey(w, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool OptionsDialog::onCaptionKey(QWidget *caption, QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int tag = caption->property("tag").toInt();
    const int key = event->key();
    if (key == Qt::Key_Space) {
        if (event->isAutoRepeat())
            return true;
        if (caption->property("direction").toBool())
            onDirectionClicked(tag);
        else if (caption->property("align").toBool())
            onAlignClicked(tag);
        else if (caption->property("scale").toBool())
            onScaleClicked();
        else
            onToggleClicked(tag);
        return true;
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (!back && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    // In a group of choices the arrows choose the neighbour, round the group as in a set of
    // radio buttons; on a switch they step through the dialog as Tab does.
    if (caption->property("direction").toBool()) {
        const int next = 1 - tag;
        onDirectionClicked(next);
        (next == 0 ? m_horizontalLabel : m_verticalLabel)->setFocus(Qt::TabFocusReason);
    } else if (caption->property("align").toBool()) {
        const int count = int(m_alignLabels.size());
        const int next = (tag + (back ? count - 1 : 1)) % count;
        onAlignClicked(next);
        m_alignLabels[size_t(next)]->setFocus(Qt::TabFocusReason);
    } else {
        focusNextPrevChild(!back);
    }
    return true;
}

void OptionsDialog::keyPressEvent(QKeyEvent *event)
{
    // Return is OK from anywhere but a focused button, which presses itself; with nothing
    // changed there is nothing to apply and the dialog just closes.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (m_okButton->isEnabled())
            onOkClicked();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OptionsDialog::updateCommandStates()
{
    if (!m_activated || g_reevaluationGuard)
        return;
    ReevaluationScope scope;
    m_model.setGap(m_pixelCombo->currentIndex());
    m_model.setPerLine(m_perLineBox->currentIndex());
    m_model.setMargin(m_marginBox->currentIndex());
    m_model.setLineGap(m_lineGapBox->currentIndex() - 1);
    m_model.setFrame(m_frameBox->currentIndex());
    m_model.setRadius(m_radiusBox->currentIndex());
    m_frameColorCombo->setEnabled(m_model.frame() > 0);
    m_model.setCaptionKind(m_captionKindBox->currentIndex());
    m_model.setCaptionPlace(m_captionPlaceBox->currentIndex());
    m_model.setCaptionFont(m_captionFontBox->currentData().toString());
    m_model.setCaptionSize(
        m_captionSizeBox->currentIndex() > 0 ? m_captionSizeBox->currentIndex() + 5 : 0);
    const bool captioned = m_model.captionKind() != 0;
    for (QComboBox *box :
         {m_captionPlaceBox, m_captionFontBox, m_captionSizeBox, m_captionColorCombo})
        box->setEnabled(captioned);
    m_colorCombo->setEnabled(m_model.colorBoxEnabled());
    const bool okEnabled = m_model.reevaluate();
    if (!m_colorCombo->isEnabled())
        selectColorRow(m_model.color());
    // Focus on a button goes to OK while it can be pressed, else to Close; on a switch, choice
    // or list it stays, so a keyboard user carries on where they are.
    QWidget *focused = focusWidget();
    const bool onButton = !focused || focused == m_okButton || focused == m_closeButton;
    m_okButton->setEnabled(okEnabled);
    if (onButton)
        (okEnabled ? m_okButton : m_closeButton)->setFocus();
}

void OptionsDialog::onDirectionClicked(int tag)
{
    if (tag == m_model.direction())
        return;
    m_model.flipDirection();
    showDirection();
    updateCommandStates();
}

void OptionsDialog::onToggleClicked(int tag)
{
    if (tag < 1 || tag > OptionsModel::ToggleCount)
        return;
    m_model.flipToggle(tag);
    showToggle(tag);
    updateCommandStates();
}

void OptionsDialog::onAlignClicked(int align)
{
    if (align < 0 || align > 2 || align == m_model.align())
        return;
    m_model.setAlign(align);
    showLayout();
    updateCommandStates();
}

void OptionsDialog::onScaleClicked()
{
    m_model.flipScale();
    showLayout();
    updateCommandStates();
}

void OptionsDialog::onColorChanged()
{
    const qint64 value = m_colorCombo->currentData().toLongLong();
    if (value == CustomColorMarker) {
        if (!m_colorDialog)
            return;
        applyColorDialogTexts(m_colorDialog, dialogLanguage());
        if (m_colorDialog->exec() != QDialog::Accepted)
            return;
        m_model.setColor(toSettingsColour(m_colorDialog->currentColor()));
        selectColorRow(m_model.color());
    } else {
        m_model.setColor(std::uint32_t(value));
    }
    updateCommandStates();
}

QComboBox *OptionsDialog::namedColorBox(const char *name, std::uint32_t colour)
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
    box->setCurrentIndex(OptionsModel::colorRow(colour));
    return box;
}

std::uint32_t OptionsDialog::chooseColor(std::uint32_t colour)
{
    if (!m_colorDialog)
        return colour;
    m_colorDialog->setCurrentColor(
        QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    applyColorDialogTexts(m_colorDialog, dialogLanguage());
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
    takeNamedColour(m_frameColorCombo, &OptionsModel::frameColor, &OptionsModel::setFrameColor);
}

void OptionsDialog::onCaptionColorChanged()
{
    takeNamedColour(m_captionColorCombo, &OptionsModel::captionColor,
                    &OptionsModel::setCaptionColor);
}

void OptionsDialog::onOkClicked()
{
    m_model.setGap(m_pixelCombo->currentIndex());
    m_model.setPerLine(m_perLineBox->currentIndex());
    m_model.setMargin(m_marginBox->currentIndex());
    const std::uint8_t colourBefore = g_settings.colourManagement;
    m_model.setLineGap(m_lineGapBox->currentIndex() - 1);
    m_model.setFrame(m_frameBox->currentIndex());
    m_model.setRadius(m_radiusBox->currentIndex());
    m_model.setCaptionKind(m_captionKindBox->currentIndex());
    m_model.setCaptionPlace(m_captionPlaceBox->currentIndex());
    m_model.setCaptionFont(m_captionFontBox->currentData().toString());
    m_model.setCaptionSize(
        m_captionSizeBox->currentIndex() > 0 ? m_captionSizeBox->currentIndex() + 5 : 0);
    g_optionsChanged = m_model.apply(g_settings);
    m_ok = true;
    writeParameters();
    writeLayout();
    if (g_optionsChanged & (SmoothChanged | LargeThumbnailsChanged))
        writeViewing();
    writeFrames();
    writeCaptions();
    if (g_settings.colourManagement != colourBefore)
        writeColour();
    accept();
}

bool showOptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog)
{
    OptionsDialog dialog(owner, colorDialog, QApplication::activeWindow());
    dialog.exec();
    return dialog.okPressed();
}

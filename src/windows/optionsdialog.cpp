// SPDX-License-Identifier: MIT
#include "windows/optionsdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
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
#include "windows/tooltexts.h"
#include "dialogs/shareddialogs.h"

using namespace tooltexts;

std::uint8_t OptionsChanged = 0;

namespace {

constexpr int RowHeight = 18;
const QColor Blue(0, 0, 0xFF);
const QColor Teal(0, 0x80, 0x80);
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

OptionsDialog::OptionsDialog(const TOwnerRect &owner, QColorDialog *colorDialog, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(Settings), m_colorDialog(colorDialog)
{
    setObjectName(QStringLiteral("frmSetOpt"));
    if (m_colorDialog)
        m_colorDialog->setCurrentColor(QColor(int(Settings.Color & 0xFF),
                                              int((Settings.Color >> 8) & 0xFF),
                                              int((Settings.Color >> 16) & 0xFF)));
    buildUi();
    applyTexts();
    setMinimumSize(181, 88);
    // The clip area's own hint stops at a fixed height; the panel knows what it holds.
    const QSize wanted = sizeHint().expandedTo(m_panel->sizeHint());
    const int width =
        std::max(wanted.width(), MeasureTextWidth(lblToggle[2]->text(), lblToggle[2]->font()) + 50);
    resize(width, wanted.height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

void OptionsDialog::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Made smaller than its contents, the window cuts them off at its edges rather than
    // squeezing them on top of each other.
    QScrollArea *clip = ClipArea(this, "clip");
    outer->addWidget(clip);
    m_panel = new QFrame(clip);
    m_panel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    clip->setWidget(m_panel);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(3);

    const QFont headingFont = PixelFont("Times New Roman", 16, true);
    const auto heading = [this, &headingFont](const char *name) {
        auto *l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(headingFont);
        SetTextColour(l, Maroon, QPalette::WindowText);
        return l;
    };
    const auto hoverLabel = [this](const char *name, int tag) {
        auto *l = new HoverLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        SetTextColour(l, Blue, QPalette::WindowText);
        l->setFontColorMove(Teal);
        l->setProperty("tag", tag);
        l->installEventFilter(this);
        SetZolvCursor(l, CUR3DHAND);
        return l;
    };
    const auto picture = [this](const char *name, int tag) {
        auto *l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedSize(18, 18);
        l->setAlignment(Qt::AlignCenter);
        l->setProperty("tag", tag);
        l->installEventFilter(this);
        SetZolvCursor(l, CUR3DHAND);
        return l;
    };

    lblMerging = heading("lblMerging");
    column->addWidget(lblMerging);
    auto *directions = new QGridLayout;
    directions->setContentsMargins(16, 0, 0, 4);
    directions->setHorizontalSpacing(6);
    directions->setVerticalSpacing(2);
    imgHor = picture("imgHor", 0);
    lblHor = hoverLabel("lblHor", 0);
    imgVer = picture("imgVer", 1);
    lblVer = hoverLabel("lblVer", 1);
    for (QWidget *w : {static_cast<QWidget *>(imgHor), static_cast<QWidget *>(lblHor),
                       static_cast<QWidget *>(imgVer), static_cast<QWidget *>(lblVer)})
        w->setProperty("direction", true);
    directions->addWidget(imgHor, 0, 0);
    directions->addWidget(lblHor, 0, 1);
    directions->addWidget(imgVer, 1, 0);
    directions->addWidget(lblVer, 1, 1);
    directions->setColumnStretch(1, 1);
    column->addLayout(directions);

    auto *toggles = new QGridLayout;
    toggles->setContentsMargins(0, 0, 0, 4);
    toggles->setHorizontalSpacing(6);
    toggles->setVerticalSpacing(2);
    static constexpr std::array<std::array<const char *, 2>, 5> names = {{
        {"imgLine", "lblLine"},
        {"imgDlg", "lblDlg"},
        {"imgClear", "lblClear"},
        {"imgClose", "lblClose"},
        {"imgMsg", "lblMsg"},
    }};
    for (int tag = 1; tag <= 5; ++tag) {
        const size_t i = size_t(tag - 1);
        imgToggle[i] = picture(names[i][0], tag);
        lblToggle[i] = hoverLabel(names[i][1], tag);
        toggles->addWidget(imgToggle[i], tag - 1, 0);
        toggles->addWidget(lblToggle[i], tag - 1, 1);
    }
    toggles->setColumnStretch(1, 1);
    column->addLayout(toggles);

    lblDelimiter = heading("lblDelimiter");
    column->addWidget(lblDelimiter);
    auto *gapRow = new QHBoxLayout;
    gapRow->setContentsMargins(16, 0, 0, 0);
    gapRow->setSpacing(3);
    cmbPixel = new GapComboBox(m_panel);
    cmbPixel->setObjectName(QStringLiteral("cmbPixel"));
    cmbPixel->setFont(PixelFont("Tahoma", 13, true));
    cmbPixel->setItemDelegate(new GapRowDelegate(cmbPixel));
    cmbPixel->setMaxVisibleItems(11);
    cmbPixel->setFixedWidth(70);
    QPalette tip = cmbPixel->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Button, tip.color(QPalette::ToolTipBase));
    cmbPixel->setPalette(tip);
    lblPixel = new QLabel(m_panel);
    lblPixel->setObjectName(QStringLiteral("lblPixel"));
    gapRow->addWidget(cmbPixel);
    gapRow->addWidget(lblPixel, 1);
    column->addLayout(gapRow);
    auto *colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(16, 0, 0, 0);
    colorRow->setSpacing(3); // lblColor stands 3 pixels right of the box
    cmbColor = new QComboBox(m_panel);
    cmbColor->setObjectName(QStringLiteral("cmbColor"));
    cmbColor->setItemDelegate(new ColorRowDelegate(cmbColor));
    cmbColor->setMaxVisibleItems(17);
    cmbColor->setEnabled(false);
    lblColor = new QLabel(m_panel);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    colorRow->addWidget(cmbColor);
    colorRow->addWidget(lblColor, 1);
    column->addLayout(colorRow);
    for (QComboBox *box : {cmbPixel, cmbColor}) {
        auto *dropDown = new DropDownListStyle;
        dropDown->setParent(box);
        box->setStyle(dropDown);
        box->installEventFilter(this);
        SetZolvCursor(box, CUR3DHAND);
    }
    connect(cmbPixel, &QComboBox::currentIndexChanged, this, &OptionsDialog::ComponentChange);
    connect(cmbColor, &QComboBox::activated, this, &OptionsDialog::ColorBoxChange);

    layoutHeading = heading("layoutHeading");
    column->addWidget(layoutHeading);
    const auto numberBox = [this](const char *name, int last, int current) {
        auto *box = new GapComboBox(m_panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(PixelFont("Tahoma", 13, true));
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
        SetZolvCursor(box, CUR3DHAND);
        for (int i = 0; i <= last; ++i)
            box->addItem(QString::number(i), i);
        box->setCurrentIndex(current >= 0 && current <= last ? current : 0);
        connect(box, &QComboBox::currentIndexChanged, this, &OptionsDialog::ComponentChange);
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
    perLineBox = numberBox("perLineBox", 99, m_model.perLine());
    boxRow(perLineBox, &perLineLabel, "perLineLabel");

    auto *alignRow = new QHBoxLayout;
    alignRow->setContentsMargins(16, 2, 0, 0);
    alignRow->setSpacing(6);
    alignTitle = new QLabel(m_panel);
    alignTitle->setObjectName(QStringLiteral("alignTitle"));
    alignRow->addWidget(alignTitle);
    static constexpr std::array<std::array<const char *, 2>, 3> alignNames = {{
        {"alignStartMark", "alignStartLabel"},
        {"alignCenterMark", "alignCenterLabel"},
        {"alignEndMark", "alignEndLabel"},
    }};
    for (int align = 0; align < 3; ++align) {
        const size_t i = size_t(align);
        alignMarks[i] = picture(alignNames[i][0], align);
        alignLabels[i] = hoverLabel(alignNames[i][1], align);
        for (QWidget *w :
             {static_cast<QWidget *>(alignMarks[i]), static_cast<QWidget *>(alignLabels[i])})
            w->setProperty("align", true);
        alignRow->addSpacing(align == 0 ? 0 : 6);
        alignRow->addWidget(alignMarks[i]);
        alignRow->addWidget(alignLabels[i]);
    }
    alignRow->addStretch(1);
    column->addLayout(alignRow);

    auto *scaleRow = new QHBoxLayout;
    scaleRow->setContentsMargins(16, 0, 0, 0);
    scaleRow->setSpacing(6);
    scaleMark = picture("scaleMark", 0);
    scaleLabel = hoverLabel("scaleLabel", 0);
    for (QWidget *w : {static_cast<QWidget *>(scaleMark), static_cast<QWidget *>(scaleLabel)})
        w->setProperty("scale", true);
    scaleRow->addWidget(scaleMark);
    scaleRow->addWidget(scaleLabel, 1);
    column->addLayout(scaleRow);

    marginBox = numberBox("marginBox", 255, m_model.margin());
    boxRow(marginBox, &marginLabel, "marginLabel");
    column->addStretch(1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    pnlButton = new QWidget(m_panel);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    auto *buttons = new QHBoxLayout(pnlButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    btnOk = new TZolvBitBtn(pnlButton);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnClose = new TZolvBitBtn(pnlButton);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnOk->setIcon(ButtonGlyphIcon(BBYES));
    btnClose->setIcon(ButtonGlyphIcon(BBABORT));
    SetTextColour(btnOk, QColor(0, 0x80, 0), QPalette::ButtonText);
    SetTextColour(btnClose, Qt::red, QPalette::ButtonText);
    btnOk->setFontColorMove(Teal);
    btnClose->setFontColorMove(QColor(0xFF, 0, 0xFF));
    for (TZolvBitBtn *b : {btnOk, btnClose}) {
        b->setFixedSize(85, 25);
        b->setIconSize(QSize(18, 18));
        b->setAutoDefault(false);
        SetZolvCursor(b, CUR3DHAND);
        buttons->addWidget(b);
    }
    btnOk->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, &OptionsDialog::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(pnlButton);
    auto *imgResize = new QSizeGrip(m_panel);
    imgResize->setObjectName(QStringLiteral("imgResize"));
    bottom->addWidget(imgResize, 0, Qt::AlignBottom);
    column->addLayout(bottom);

    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(m_panel, CUR3DARROW);

    for (int i = 0; i <= 255; ++i)
        cmbPixel->addItem(QString::number(i), i);
    cmbPixel->setCurrentIndex(Settings.Size >= 0 && Settings.Size <= 255 ? Settings.Size : -1);
    cmbColor->setEnabled(cmbPixel->currentIndex() > 0);
    cmbColor->addItem(QString(), CustomColorMarker);
    for (const NamedColor &c : NamedColors)
        cmbColor->addItem(swatch(c.value), QString(), qint64(c.value));
    selectColorRow(m_model.color());
}

void OptionsDialog::applyTexts()
{
    lblMerging->setText(Tx(Merging));
    lblHor->setText(Tx(Horizontally));
    lblVer->setText(Tx(Vertically));
    constexpr std::array<const TLangText *, 5> toggleTexts = {&Line, &Dialog, &ClearList,
                                                              &CloseAfterSave, &ShowMessage};
    for (int tag = 1; tag <= 5; ++tag) {
        lblToggle[size_t(tag - 1)]->setText(Tx(*toggleTexts[size_t(tag - 1)]));
        showToggle(tag);
    }
    lblDelimiter->setText(Tx(Delimiter));
    lblPixel->setText(Tx(WidthInPixel));
    lblColor->setText(Tx(Color));
    cmbColor->setItemText(0, Tx(CustomColorText));
    for (size_t i = 0; i < NamedColors.size(); ++i)
        cmbColor->setItemText(int(i) + 1, Tx(NamedColors[i].name));
    cmbColor->setFixedWidth(140 + (CurrentLanguage == 1 ? 60 : 0));
    btnOk->setText(Tx(Ok));
    btnOk->setToolTip(DisplayText(HintTooltip(Tx(OkHint))));
    btnClose->setText(Tx(Close));
    btnClose->setToolTip(DisplayText(HintTooltip(Tx(CloseNoSaveHint))));
    layoutHeading->setText(Tx(Layout));
    alignTitle->setText(Tx(AlignTitle));
    marginLabel->setText(Tx(MarginInPixel));
    showDirection();
}

void OptionsDialog::showDirection()
{
    const QPixmap mark = ButtonGlyphIcon(BBYES).pixmap(QSize(18, 18), devicePixelRatioF());
    imgHor->setPixmap(m_model.direction() == 0 ? mark : QPixmap());
    imgVer->setPixmap(m_model.direction() == 1 ? mark : QPixmap());
    showLayout();
}

void OptionsDialog::showLayout()
{
    const bool rows = m_model.direction() == 0;
    perLineLabel->setText(Tx(rows ? PerRow : PerColumn));
    const QPixmap mark = ButtonGlyphIcon(BBYES).pixmap(QSize(18, 18), devicePixelRatioF());
    const QString alignHint = HintTooltip(Tx(rows ? AlignRowHint : AlignColumnHint));
    for (size_t i = 0; i < alignLabels.size(); ++i) {
        alignLabels[i]->setText(Tx(rows ? AlignInRow[i] : AlignInColumn[i]));
        alignMarks[i]->setPixmap(m_model.align() == int(i) ? mark : QPixmap());
        alignLabels[i]->setToolTip(alignHint);
        alignMarks[i]->setToolTip(alignHint);
    }
    alignTitle->setToolTip(alignHint);
    scaleLabel->setText(Tx(rows ? ScaleToHeight : ScaleToWidth));
    scaleMark->setPixmap(
        ImageMenu().pixmap(imRedBall + (m_model.scale() ? 1 : 0), devicePixelRatioF()));
    const QString scaleHint =
        HintTooltip(Tx(messagetexts::ClickToSet)
                        .replace(QLatin1String("%s"),
                                 Tx(m_model.scale() ? messagetexts::SetNo : messagetexts::SetYes)));
    scaleMark->setToolTip(scaleHint);
    scaleLabel->setToolTip(scaleHint);
}

void OptionsDialog::showToggle(int tag)
{
    const std::uint8_t value = m_model.toggle(tag);
    QLabel *img = imgToggle[size_t(tag - 1)];
    img->setPixmap(ImageMenu().pixmap(imRedBall + value, devicePixelRatioF()));
    // The hint names the value a click sets.
    const QString hint = HintTooltip(
        Tx(messagetexts::ClickToSet)
            .replace(QLatin1String("%s"), Tx(value ? messagetexts::SetNo : messagetexts::SetYes)));
    img->setToolTip(hint);
    lblToggle[size_t(tag - 1)]->setToolTip(hint);
}

void OptionsDialog::selectColorRow(std::uint32_t colour)
{
    cmbColor->setCurrentIndex(OptionsModel::colorRow(colour));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &OptionsDialog::FormActivate);
}

void OptionsDialog::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(Tx(OptionsTitle));
    QApplication::processEvents();
    btnClose->setFocus();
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
                MergingClick(tag.toInt());
            else if (w->property("align").toBool())
                AlignClick(tag.toInt());
            else if (w->property("scale").toBool())
                ScaleClick();
            else
                SettingClick(tag.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox *>(w)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::ComponentChange()
{
    if (!m_activated || ReevaluationGuard)
        return;
    ReevaluationScope scope;
    m_model.setGap(cmbPixel->currentIndex());
    m_model.setPerLine(perLineBox->currentIndex());
    m_model.setMargin(marginBox->currentIndex());
    cmbColor->setEnabled(m_model.colorBoxEnabled());
    const bool okEnabled = m_model.reevaluate();
    if (!cmbColor->isEnabled())
        selectColorRow(m_model.color());
    btnOk->setEnabled(okEnabled);
    (okEnabled ? btnOk : btnClose)->setFocus();
}

void OptionsDialog::MergingClick(int tag)
{
    if (tag == m_model.direction())
        return;
    m_model.flipDirection();
    showDirection();
    ComponentChange();
}

void OptionsDialog::SettingClick(int tag)
{
    if (tag < 1 || tag > 5)
        return;
    m_model.flipToggle(tag);
    showToggle(tag);
    ComponentChange();
}

void OptionsDialog::AlignClick(int align)
{
    if (align < 0 || align > 2 || align == m_model.align())
        return;
    m_model.setAlign(align);
    showLayout();
    ComponentChange();
}

void OptionsDialog::ScaleClick()
{
    m_model.flipScale();
    showLayout();
    ComponentChange();
}

void OptionsDialog::ColorBoxChange()
{
    const qint64 value = cmbColor->currentData().toLongLong();
    if (value == CustomColorMarker) {
        if (!m_colorDialog)
            return;
        ApplyColorDialogTexts(m_colorDialog, DialogLanguage());
        if (m_colorDialog->exec() != QDialog::Accepted)
            return;
        m_model.setColor(toSettingsColour(m_colorDialog->currentColor()));
        selectColorRow(m_model.color());
    } else {
        m_model.setColor(std::uint32_t(value));
    }
    ComponentChange();
}

void OptionsDialog::btnOkClick()
{
    m_model.setGap(cmbPixel->currentIndex());
    m_model.setPerLine(perLineBox->currentIndex());
    m_model.setMargin(marginBox->currentIndex());
    OptionsChanged = m_model.apply(Settings);
    m_ok = true;
    WriteParameters();
    WriteLayout();
    accept();
}

bool ShowOptionsDialog(const TOwnerRect &owner, QColorDialog *colorDialog)
{
    OptionsDialog dialog(owner, colorDialog, QApplication::activeWindow());
    dialog.exec();
    return dialog.okPressed();
}

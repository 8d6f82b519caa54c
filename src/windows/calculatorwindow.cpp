// SPDX-License-Identifier: MIT
#include "windows/calculatorwindow.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"
#include "tools/calcconversion.h"
#include "windows/keyfilteredit.h"
#include "tools/tooltexts.h"

using namespace tooltexts;

namespace {

// A hand pointing right, from the length towards the result.
QPixmap handPicture(qreal ratio)
{
    // The pixmap is sized in device pixels and given the ratio, so it draws as 16 x 16 logical
    // pixels at any screen scale.
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x40, 0), 1));
    p.setBrush(QColor(0xFF, 0xD8, 0xA0));
    p.drawRoundedRect(QRectF(1.5, 5.5, 7, 7), 1.5, 1.5);     // palm
    p.drawRoundedRect(QRectF(7.5, 5.5, 7.5, 2.6), 1.2, 1.2); // pointing finger
    p.setPen(QPen(QColor(0x80, 0x40, 0), 0.8));
    // Three short strokes below the pointing finger mark the folded fingers.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(8.5, 8.8 + 1.3 * i), QPointF(10.0, 8.8 + 1.3 * i));
    return pixmap;
}

// FieldTag1 marks the size field as holding pixels, FieldTag2 as holding centimetres; setSizeTag
// uses the tag to pick the size field's number filter (2 instead of 0) and the tooltips.
constexpr int FieldTag1 = 1;
constexpr int FieldTag2 = 2;

} // namespace

CalculatorWindow::CalculatorWindow(const OwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("calculatorWindow"));
    buildUi();
    applyTexts();
    // Wide enough that the window manager shows the whole title beside its buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QSize wanted = sizeHint();
    // The fixed width is the layout's width or the bold title text plus 110 pixels, whichever is
    // larger; the height is the layout's.
    setFixedSize(std::max(wanted.width(), measureTextWidth(uiText(CalcTitle), titleFont) + 110),
                 wanted.height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

void CalculatorWindow::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(6);

    auto *modes = new QHBoxLayout;
    modes->setSpacing(2);
    const QFont modeFont = pixelFont("Times New Roman", 15, true);
    auto *group = new QButtonGroup(this);
    // Both mode buttons are built the same way; the QButtonGroup is exclusive by default, so only
    // one of them stays checked.
    for (QPushButton **b : {&m_pixelToCmButton, &m_cmToPixelButton}) {
        *b = new QPushButton(this);
        (*b)->setCheckable(true);
        (*b)->setFixedSize(121, 24);
        (*b)->setFont(modeFont);
        (*b)->setAutoDefault(false);
        (*b)->setFocusPolicy(Qt::TabFocus);
        setTextColour(*b, QColor(0x80, 0, 0x80), QPalette::ButtonText);
        setProgramCursor(*b, CursorHand);
        group->addButton(*b);
        modes->addWidget(*b);
    }
    m_pixelToCmButton->setObjectName(QStringLiteral("pixelToCmButton"));
    m_cmToPixelButton->setObjectName(QStringLiteral("cmToPixelButton"));
    // Pixel-to-centimetre is checked at the start, matching m_mode's initial 1.
    m_pixelToCmButton->setChecked(true);
    modes->insertStretch(0, 1);
    modes->addStretch(1);
    connect(m_pixelToCmButton, &QPushButton::clicked, this, &CalculatorWindow::onModeClicked);
    connect(m_cmToPixelButton, &QPushButton::clicked, this, &CalculatorWindow::onModeClicked);
    column->addLayout(modes);

    const QFont fieldFont = pixelFont("Tahoma", 15, true);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    auto *colon = new QLabel(QStringLiteral(": "), this);
    m_sizeEdit = new QLineEdit(this);
    m_sizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    m_sizeEdit->setFont(fieldFont);
    m_sizeEdit->setFixedWidth(80);
    setTypingLimit(m_sizeEdit, 7);
    setTextColour(m_sizeEdit, QColor(0, 0, 0x80), QPalette::Text);
    m_imagePanel = new QWidget(this);
    m_imagePanel->setMinimumWidth(24);
    m_handPicture = new QLabel(m_imagePanel);
    m_handPicture->setObjectName(QStringLiteral("Image"));
    m_handPicture->setFixedSize(16, 16);
    m_handPicture->setPixmap(handPicture(devicePixelRatioF()));
    m_resultEdit = new QLineEdit(this);
    m_resultEdit->setObjectName(QStringLiteral("resultEdit"));
    m_resultFont = fieldFont;
    m_resultEdit->setFont(fieldFont);
    m_resultEdit->setFixedWidth(80);
    m_resultEdit->setReadOnly(true);
    // The result is read-only and takes focus only by click, so Tab never stops on it.
    m_resultEdit->setFocusPolicy(Qt::ClickFocus);
    QPalette tip = m_resultEdit->palette();
    // Its background takes the tooltip colour, setting it apart from the typed field.
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_resultEdit->setPalette(tip);
    sizeRow->addWidget(m_sizeLabel);
    sizeRow->addWidget(colon);
    sizeRow->addWidget(m_sizeEdit);
    // The image panel takes the spare width between the two fields; the hand is centred in it in
    // onActivated, once the sizes are final.
    sizeRow->addWidget(m_imagePanel, 1);
    sizeRow->addWidget(m_resultEdit);
    column->addLayout(sizeRow);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    m_dpiLabel = new QLabel(this);
    m_dpiLabel->setObjectName(QStringLiteral("dpiLabel"));
    auto *dpiColon = new QLabel(QStringLiteral(": "), this);
    m_dpiEdit = new QLineEdit(this);
    m_dpiEdit->setObjectName(QStringLiteral("dpiEdit"));
    m_dpiEdit->setFont(pixelFont("Tahoma", 16, true));
    m_dpiEdit->setFixedWidth(60);
    setTypingLimit(m_dpiEdit, 5);
    m_dpiEdit->setFocusPolicy(Qt::ClickFocus);
    m_closeButton = new HoverButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setIcon(imageMenu().icon(MenuImageClose));
    m_closeButton->setFixedHeight(25);
    m_closeButton->setAutoDefault(false);
    setTextColour(m_closeButton, Qt::red, QPalette::ButtonText);
    m_closeButton->setFontColorMove(QColor(0xFF, 0, 0xFF));
    setProgramCursor(m_closeButton, CursorHand);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_dpiLabel);
    bottom->addWidget(dpiColon);
    bottom->addWidget(m_dpiEdit);
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton);
    column->addLayout(bottom);

    m_sizeFilter = KeyFilterEdit::install(m_sizeEdit);
    // Enter moves the focus to the next field instead of closing the dialog.
    m_sizeFilter->setEnterHandler([this] { focusNextChild(); });
    auto *dpiFilter = KeyFilterEdit::install(m_dpiEdit, KeyFilterEdit::numberFilter(0));
    dpiFilter->setEnterHandler([this] { focusNextChild(); });
    // Every edit of the size or DPI reconverts; updateCommandStates ignores these signals until
    // activation and while m_busy is set.
    connect(m_sizeEdit, &QLineEdit::textChanged, this, &CalculatorWindow::updateCommandStates);
    connect(m_dpiEdit, &QLineEdit::textChanged, this, &CalculatorWindow::updateCommandStates);

    setProgramCursor(this, CursorArrow);
    // Tab goes from the size field to Close and then to the two mode buttons; the DPI field is
    // left out of the chain by its click-only focus.
    setTabOrder(m_sizeEdit, m_closeButton);
    setTabOrder(m_closeButton, m_pixelToCmButton);
    setTabOrder(m_pixelToCmButton, m_cmToPixelButton);
}

void CalculatorWindow::applyTexts()
{
    m_pixelToCmButton->setText(uiText(PixelCm));
    m_cmToPixelButton->setText(uiText(CmPixel));
    m_sizeLabel->setText(uiText(Size));
    m_dpiLabel->setText(uiText(Dpi));
    m_dpiLabel->setToolTip(hintTooltip(uiText(DotsPerInch)));
    m_dpiEdit->setToolTip(hintTooltip(uiText(DotsPerInch)));
    m_closeButton->setText(uiText(Close));
    m_closeButton->setToolTip(hintTooltip(uiText(CloseButtonHint)));
    // Language 1 gets a wider Close button, 85 pixels instead of 75.
    m_closeButton->setFixedWidth(g_currentLanguage == 1 ? 85 : 75);
    // These setText calls emit textChanged, but nothing converts yet because m_activated is still
    // false.
    m_sizeEdit->setText(QStringLiteral("0"));
    m_resultEdit->setText(QStringLiteral("0"));
    m_dpiEdit->setText(QString::number(g_settings.dpi));
    // Starts in pixel mode, matching the checked button.
    setSizeTag(FieldTag1);
}

void CalculatorWindow::setSizeTag(int tag)
{
    m_sizeEdit->setProperty("tag", tag);
    m_sizeFilter->setFilter(KeyFilterEdit::numberFilter(tag == FieldTag2 ? 2 : 0));
    m_sizeEdit->setToolTip(hintTooltip(uiText(tag == FieldTag2 ? SizeInCm : SizeInPixel)));
    m_resultEdit->setToolTip(hintTooltip(uiText(tag == FieldTag2 ? SizeInPixel : SizeInCm)));
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero-delay timer runs onActivated after the pending show and layout events, once the
    // window is on screen.
    if (!m_activated)
        QTimer::singleShot(0, this, &CalculatorWindow::onActivated);
}

void CalculatorWindow::onActivated()
{
    // Guards against running twice when more than one show event queued the timer.
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(uiText(CalcTitle));
    // Lets pending layout events run, so the panel's size is final before the hand is centred in
    // it.
    QApplication::processEvents();
    // Centres the hand in the panel, with each offset clamped at 0 when the panel is smaller than
    // the hand.
    m_handPicture->move(std::max(0, (m_imagePanel->width() - m_handPicture->width()) / 2),
                std::max(0, (m_imagePanel->height() - m_handPicture->height()) / 2));
    // The field takes the focus with its "0" selected, so that typing replaces it.
    m_sizeEdit->setFocus(Qt::TabFocusReason);
    m_sizeEdit->selectAll();
}

void CalculatorWindow::showResult(const QString &text)
{
    // A long result ("26,246.6", "11811022...") gets a smaller font rather than being cut.
    const int room = m_resultEdit->width() - ResultMargins;
    QFont font = m_resultFont;
    font.setPixelSize(fittingPixelSize(text, m_resultFont, room, MinimumResultPixels));
    m_resultEdit->setFont(font);
    m_resultEdit->setText(text);
    // Shows the start of the number when it still overflows.
    m_resultEdit->setCursorPosition(0);
}

void CalculatorWindow::updateCommandStates()
{
    // m_busy keeps onModeClicked's swap of texts from triggering a conversion.
    if (!m_activated || m_busy)
        return;
    m_busy = true;
    const CalcMode mode = m_mode == 1 ? CalcMode::PixelToCm : CalcMode::CmToPixel;
    // When there is no result (a DPI of 0), the previous result stays shown.
    if (const auto result = convertLength(mode, m_sizeEdit->text(), m_dpiEdit->text(), QLocale()))
        showResult(*result);
    m_busy = false;
}

void CalculatorWindow::onModeClicked()
{
    // pressed is 1 for pixel-to-centimetre; clicking the button already in force changes nothing.
    const std::uint8_t pressed = m_pixelToCmButton->isChecked() ? 1 : 0;
    if (pressed == m_mode)
        return;
    m_mode = pressed;
    // The two texts already correspond: they change places without a new conversion.
    m_busy = true;
    // The old size goes to the result field and the old result to the size field, so the pair
    // stays consistent in the new direction.
    const QString size = m_sizeEdit->text();
    m_sizeEdit->setText(m_resultEdit->text());
    showResult(size);
    setSizeTag(m_mode == 1 ? FieldTag1 : FieldTag2);
    m_sizeEdit->selectAll();
    m_busy = false;
}

void CalculatorWindow::done(int result)
{
    // The DPI is stored however the window closes, whether by Close, Escape or the title bar;
    // unreadable text stores 1.
    g_settings.dpi = dpiToStore(m_dpiEdit->text());
    QDialog::done(result);
}

void showCalculator(const OwnerRect &owner)
{
    // Parented to the active window and run modally; the dialog is destroyed when exec returns.
    CalculatorWindow dialog(owner, QApplication::activeWindow());
    dialog.exec();
}

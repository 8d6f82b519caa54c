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
#include "windows/calcconversion.h"
#include "windows/keyfilteredit.h"
#include "windows/tooltexts.h"

using namespace tooltexts;

namespace {

// A hand pointing right, from the length towards the result.
QPixmap handPicture(qreal ratio)
{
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
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(8.5, 8.8 + 1.3 * i), QPointF(10.0, 8.8 + 1.3 * i));
    return pixmap;
}

constexpr int FieldTag1 = 1;
constexpr int FieldTag2 = 2;

} // namespace

CalculatorWindow::CalculatorWindow(const TOwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCalc"));
    buildUi();
    applyTexts();
    // Wide enough that the window manager shows the whole title beside its buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QSize wanted = sizeHint();
    setFixedSize(std::max(wanted.width(), MeasureTextWidth(Tx(CalcTitle), titleFont) + 110),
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
    const QFont modeFont = PixelFont("Times New Roman", 15, true);
    auto *group = new QButtonGroup(this);
    for (QPushButton **b : {&btnPixelCm, &btnCmPixel}) {
        *b = new QPushButton(this);
        (*b)->setCheckable(true);
        (*b)->setFixedSize(121, 24);
        (*b)->setFont(modeFont);
        (*b)->setAutoDefault(false);
        (*b)->setFocusPolicy(Qt::TabFocus);
        SetTextColour(*b, QColor(0x80, 0, 0x80), QPalette::ButtonText);
        SetZolvCursor(*b, CUR3DHAND);
        group->addButton(*b);
        modes->addWidget(*b);
    }
    btnPixelCm->setObjectName(QStringLiteral("btnPixelCm"));
    btnCmPixel->setObjectName(QStringLiteral("btnCmPixel"));
    btnPixelCm->setChecked(true);
    modes->insertStretch(0, 1);
    modes->addStretch(1);
    connect(btnPixelCm, &QPushButton::clicked, this, &CalculatorWindow::ButtonModeClick);
    connect(btnCmPixel, &QPushButton::clicked, this, &CalculatorWindow::ButtonModeClick);
    column->addLayout(modes);

    const QFont fieldFont = PixelFont("Tahoma", 15, true);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    lblSize = new QLabel(this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    auto *colon = new QLabel(QStringLiteral(": "), this);
    edSize = new QLineEdit(this);
    edSize->setObjectName(QStringLiteral("edSize"));
    edSize->setFont(fieldFont);
    edSize->setFixedWidth(80);
    SetTypingLimit(edSize, 7);
    SetTextColour(edSize, QColor(0, 0, 0x80), QPalette::Text);
    m_imagePanel = new QWidget(this);
    m_imagePanel->setMinimumWidth(24);
    Image = new QLabel(m_imagePanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(16, 16);
    Image->setPixmap(handPicture(devicePixelRatioF()));
    edResult = new QLineEdit(this);
    edResult->setObjectName(QStringLiteral("edResult"));
    edResult->setFont(fieldFont);
    edResult->setFixedWidth(80);
    edResult->setReadOnly(true);
    edResult->setFocusPolicy(Qt::ClickFocus);
    QPalette tip = edResult->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    edResult->setPalette(tip);
    sizeRow->addWidget(lblSize);
    sizeRow->addWidget(colon);
    sizeRow->addWidget(edSize);
    sizeRow->addWidget(m_imagePanel, 1);
    sizeRow->addWidget(edResult);
    column->addLayout(sizeRow);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    lblDpi = new QLabel(this);
    lblDpi->setObjectName(QStringLiteral("lblDpi"));
    auto *dpiColon = new QLabel(QStringLiteral(": "), this);
    edDpi = new QLineEdit(this);
    edDpi->setObjectName(QStringLiteral("edDpi"));
    edDpi->setFont(PixelFont("Tahoma", 16, true));
    edDpi->setFixedWidth(60);
    SetTypingLimit(edDpi, 5);
    edDpi->setFocusPolicy(Qt::ClickFocus);
    btnClose = new TZolvBitBtn(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(ImageMenu().icon(imClose));
    btnClose->setFixedHeight(25);
    btnClose->setAutoDefault(false);
    SetTextColour(btnClose, Qt::red, QPalette::ButtonText);
    btnClose->setFontColorMove(QColor(0xFF, 0, 0xFF));
    SetZolvCursor(btnClose, CUR3DHAND);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(lblDpi);
    bottom->addWidget(dpiColon);
    bottom->addWidget(edDpi);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    column->addLayout(bottom);

    m_sizeFilter = KeyFilterEdit::install(edSize);
    m_sizeFilter->setEnterHandler([this] { focusNextChild(); });
    auto *dpiFilter = KeyFilterEdit::install(edDpi, KeyFilterEdit::numberFilter(0));
    dpiFilter->setEnterHandler([this] { focusNextChild(); });
    connect(edSize, &QLineEdit::textChanged, this, &CalculatorWindow::ComponentChange);
    connect(edDpi, &QLineEdit::textChanged, this, &CalculatorWindow::ComponentChange);

    SetZolvCursor(this, CUR3DARROW);
    setTabOrder(edSize, btnClose);
    setTabOrder(btnClose, btnPixelCm);
    setTabOrder(btnPixelCm, btnCmPixel);
}

void CalculatorWindow::applyTexts()
{
    btnPixelCm->setText(Tx(PixelCm));
    btnCmPixel->setText(Tx(CmPixel));
    lblSize->setText(Tx(Size));
    lblDpi->setText(Tx(Dpi));
    lblDpi->setToolTip(HintTooltip(Tx(DotsPerInch)));
    edDpi->setToolTip(HintTooltip(Tx(DotsPerInch)));
    btnClose->setText(Tx(Close));
    btnClose->setToolTip(HintTooltip(Tx(CloseButtonHint)));
    btnClose->setFixedWidth(CurrentLanguage == 1 ? 85 : 75);
    edSize->setText(QStringLiteral("0"));
    edResult->setText(QStringLiteral("0"));
    edDpi->setText(QString::number(Settings.DPI));
    setSizeTag(FieldTag1);
}

void CalculatorWindow::setSizeTag(int tag)
{
    edSize->setProperty("tag", tag);
    m_sizeFilter->setFilter(KeyFilterEdit::numberFilter(tag == FieldTag2 ? 2 : 0));
    edSize->setToolTip(HintTooltip(Tx(tag == FieldTag2 ? SizeInCm : SizeInPixel)));
    edResult->setToolTip(HintTooltip(Tx(tag == FieldTag2 ? SizeInPixel : SizeInCm)));
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &CalculatorWindow::FormActivate);
}

void CalculatorWindow::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(Tx(CalcTitle));
    QApplication::processEvents();
    Image->move(std::max(0, (m_imagePanel->width() - Image->width()) / 2),
                std::max(0, (m_imagePanel->height() - Image->height()) / 2));
    // The field takes the focus with its "0" selected, so that typing replaces it.
    edSize->setFocus(Qt::TabFocusReason);
    edSize->selectAll();
}

void CalculatorWindow::ComponentChange()
{
    if (!m_activated || m_busy)
        return;
    m_busy = true;
    const CalcMode mode = m_mode == 1 ? CalcMode::PixelToCm : CalcMode::CmToPixel;
    if (const auto result = ConvertLength(mode, edSize->text(), edDpi->text(), QLocale())) {
        edResult->setText(*result);
        // A result wider than the field shows its beginning, not its last digits.
        edResult->setCursorPosition(0);
    }
    m_busy = false;
}

void CalculatorWindow::ButtonModeClick()
{
    const std::uint8_t pressed = btnPixelCm->isChecked() ? 1 : 0;
    if (pressed == m_mode)
        return;
    m_mode = pressed;
    // The two texts already correspond: they change places without a new conversion.
    m_busy = true;
    const QString size = edSize->text();
    edSize->setText(edResult->text());
    edResult->setText(size);
    edResult->setCursorPosition(0);
    setSizeTag(m_mode == 1 ? FieldTag1 : FieldTag2);
    edSize->selectAll();
    m_busy = false;
}

void CalculatorWindow::done(int result)
{
    Settings.DPI = DpiToStore(edDpi->text());
    QDialog::done(result);
}

void ShowCalculator(const TOwnerRect &owner)
{
    CalculatorWindow dialog(owner, QApplication::activeWindow());
    dialog.exec();
}

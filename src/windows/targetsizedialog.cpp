// SPDX-License-Identifier: MIT
#include "windows/targetsizedialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "windows/viewtexts.h"
#include "core/language.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"
#include "model/picturelist.h"
#include "windows/keyfilteredit.h"
#include "windows/numericentry.h"

using namespace viewtexts;

namespace {

// A click on the working panel's empty background closes the dialog without a change.
class BackgroundClick : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> clicked;

protected:
    // Only the bare background counts: labels ignore presses and disabled buttons pass them
    // on, and both would otherwise land here.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && clicked && !childAt(event->position().toPoint()))
            clicked();
    }
};

} // namespace

TargetSizeDialog::TargetSizeDialog(const TOwnerRect &owner, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmV_R"));
    buildUi();
    // As wide as the caption, the separator and the field need.
    const int width = MeasureTextWidth(lblResize->text(), lblResize->font()) + 12 + 70 + 4 * 5 + 24;
    resize(std::max(width, 260), 77);
    setFixedHeight(height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

void TargetSizeDialog::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *panel = new BackgroundClick(this);
    panel->clicked = [this] { reject(); };
    pnlWorkingPanel = panel;
    pnlWorkingPanel->setObjectName(QStringLiteral("pnlWorkingPanel"));
    auto *rows = new QVBoxLayout(pnlWorkingPanel);
    rows->setContentsMargins(5, 5, 5, 5);

    auto *top = new QHBoxLayout;
    lblResize = new QLabel(pnlWorkingPanel);
    lblResize->setObjectName(QStringLiteral("lblResize"));
    QPalette maroon = lblResize->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    lblResize->setPalette(maroon);
    const bool horizontal = Settings.Direction == mdHorizontal;
    lblResize->setText(
        Tx(TargetCaption)
            .replace(QLatin1String("%s"), Tx(horizontal ? VerticallyWord : HorizontallyWord)));
    auto *limit = new QLabel(QStringLiteral(": "), pnlWorkingPanel);
    limit->setFont(PixelFont("MS Sans Serif", 13, true));
    edSize = new QLineEdit(pnlWorkingPanel);
    edSize->setObjectName(QStringLiteral("edSize"));
    SetTypingLimit(edSize, 5);
    edSize->setFixedSize(70, 24);
    edSize->setFont(PixelFont("Tahoma", 19, true));
    QPalette navy = edSize->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    navy.setColor(QPalette::Base, Qt::white);
    edSize->setPalette(navy);
    KeyFilterEdit::install(edSize, KeyFilterEdit::textFilter())->setEnterHandler([this] {
        focusNextChild();
    });
    connect(edSize, &QLineEdit::textChanged, this, &TargetSizeDialog::edSizeChange);
    top->addWidget(lblResize);
    top->addWidget(limit);
    top->addWidget(edSize);
    top->addStretch();
    rows->addLayout(top);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new TZolvBitBtn(pnlWorkingPanel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setText(Tx(Ok));
    btnOk->setIcon(ButtonGlyphIcon(BBYES));
    btnOk->setToolTip(DisplayText(HintTooltip(Tx(OkHint))));
    btnOk->setFixedSize(75, 25);
    SetTextColour(btnOk, QColor(0, 0x80, 0), QPalette::ButtonText);
    btnClose = new TZolvBitBtn(pnlWorkingPanel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setText(Tx(Close));
    btnClose->setIcon(ButtonGlyphIcon(BBABORT));
    btnClose->setToolTip(DisplayText(HintTooltip(Tx(CloseNoSaveHint))));
    btnClose->setFixedSize(80, 25);
    SetTextColour(btnClose, Qt::red, QPalette::ButtonText);
    for (TZolvBitBtn *b : {btnOk, btnClose}) {
        b->setAutoDefault(false);
        SetZolvCursor(b, CUR3DHAND);
        buttons->addWidget(b);
    }
    connect(btnOk, &QPushButton::clicked, this, &TargetSizeDialog::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    rows->addLayout(buttons);
    column->addWidget(pnlWorkingPanel);
    SetZolvCursor(pnlWorkingPanel, CUR3DARROW);

    btnOk->setEnabled(false);
    edSize->setText(QString::number(TargetSize));
    btnOk->setEnabled(false);
}

void TargetSizeDialog::edSizeChange()
{
    btnOk->setEnabled(TargetSizeOkEnabled(edSize->text(), TargetSize));
}

void TargetSizeDialog::btnOkClick()
{
    TargetSize = ReadWholeNumber(edSize->text());
    accept();
}

void TargetSizeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(Tx(TargetTitle));
    edSize->selectAll();
    edSize->setFocus();
}

bool ShowTargetSizeDialog(const TOwnerRect &owner, QWidget *parent)
{
    TargetSizeDialog dialog(owner, parent);
    return dialog.exec() == QDialog::Accepted;
}

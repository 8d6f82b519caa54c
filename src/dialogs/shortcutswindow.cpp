// SPDX-License-Identifier: MIT
#include "dialogs/shortcutswindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/language.h"
#include "core/settings.h"
#include "dialogs/helptexts.h"
#include "dialogs/shortcutrows.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"

namespace {

using namespace helptexts;

constexpr int EnglishWidth = 312;
constexpr int RussianWidth = 403;
constexpr int MinimumHeight = 121;
constexpr int KeyColumnWidth = 85;
constexpr int MinimumColumnWidth = 22;
constexpr int KeyColumnPadding = 10; // the cell's margins on both sides
constexpr int ButtonRowHeight = 32;

const QColor Light3D(0xE3, 0xE3, 0xE3);

QLabel *fontHolder(QWidget *parent, const char *name, const char *family, bool bold,
                   const QColor &colour)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(13);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->hide();
    return l;
}

} // namespace

TfrmKeys::TfrmKeys(const TOwnerRect &owner, const QString &newHint, const QString &viewHint,
                   const QString &calculatorHint, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKeys"));
    buildUi();
    applyTexts();
    fillRows(newHint, viewHint, calculatorHint);
    resize(designWidth(CurrentLanguage), fittingHeight());
    setMinimumHeight(MinimumHeight);
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

int TfrmKeys::fittingHeight() const
{
    // All rows and the header without a scroll bar, then the button row.
    const int rows = ListView->topLevelItemCount();
    const int list = 2 * ListView->frameWidth() + ListView->header()->sizeHint().height() +
                     rows * ListView->sizeHintForRow(0);
    return list + ButtonRowHeight + 2;
}

int TfrmKeys::designWidth(std::uint8_t language)
{
    return language == 1 ? RussianWidth : EnglishWidth;
}

void TfrmKeys::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Label_Key = fontHolder(this, "Label_Key", "Tahoma", true, QColor(0x80, 0x00, 0x00));
    Label_Action =
        fontHolder(this, "Label_Action", "MS Sans Serif", false, QColor(0x00, 0x00, 0xFF));

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setColumnCount(2);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setItemsExpandable(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setFocusPolicy(Qt::ClickFocus);
    QPalette tip = ListView->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    ListView->setPalette(tip);
    QHeaderView *header = ListView->header();
    header->setMinimumSectionSize(MinimumColumnWidth);
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->resizeSection(0, KeyColumnWidth);
    outer->addWidget(ListView, 1);

    pnlButton = new QWidget(this);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    pnlButton->setFixedHeight(ButtonRowHeight);
    auto *row = new QHBoxLayout(pnlButton);
    row->setContentsMargins(5, 3, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    btnClose = MakeCloseButton(pnlButton);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(btnClose, 0, Qt::AlignTop);
    row->addWidget(new QSizeGrip(pnlButton), 0, Qt::AlignBottom | Qt::AlignRight);
    outer->addWidget(pnlButton);

    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(ListView->viewport(), CUR3DARROW);
    SetZolvCursor(pnlButton, CUR3DARROW);
    SetZolvCursor(btnClose, CUR3DHAND);
}

void TfrmKeys::applyTexts()
{
    setWindowTitle(Tx(KeysTitle));
    ListView->setHeaderLabels({Tx(KeyColumn), Tx(ActionColumn)});
    btnClose->setText(Tx(Close));
    btnClose->setToolTip(HintTooltip(Tx(CloseHint)));
    btnClose->setStatusTip(HintStatus(Tx(CloseHint)));
}

void TfrmKeys::fillRows(const QString &newHint, const QString &viewHint,
                        const QString &calculatorHint)
{
    const QList<ShortcutRow> rows = KeyboardShortcutRows(newHint, viewHint, calculatorHint);
    const QColor keyColour = Label_Key->palette().color(QPalette::WindowText);
    const QColor actionColour = Label_Action->palette().color(QPalette::WindowText);
    int widest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        auto *item = new QTreeWidgetItem(ListView, {rows[i].key, rows[i].action});
        item->setFont(0, Label_Key->font());
        item->setFont(1, Label_Action->font());
        item->setForeground(0, keyColour);
        item->setForeground(1, actionColour);
        if (ShortcutRowTinted(i, Settings.Line != 0)) {
            item->setBackground(0, Light3D);
            item->setBackground(1, Light3D);
        }
        widest = std::max(widest, MeasureTextWidth(rows[i].key, Label_Key->font()));
    }
    // The key column is 85 pixels unless a key needs more in the fonts at hand.
    ListView->header()->resizeSection(0, std::max(KeyColumnWidth, widest + KeyColumnPadding));
}

void TfrmKeys::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmKeys::FormActivate()
{
    ListView->setFocus();
}

void ShowKeyboardShortcuts(const TOwnerRect &owner, const QString &newHint, const QString &viewHint,
                           const QString &calculatorHint)
{
    TfrmKeys window(owner, newHint, viewHint, calculatorHint);
    window.exec();
}

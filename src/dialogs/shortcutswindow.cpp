// SPDX-License-Identifier: MIT
#include "dialogs/shortcutswindow.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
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

// Window widths per language; designWidth gives RussianWidth for language 1 and EnglishWidth for
// any other value.
constexpr int EnglishWidth = 312;
constexpr int RussianWidth = 403;
// Set after the first resize, so the user may shrink the window down to this height but no lower.
constexpr int MinimumHeight = 121;
// The key column's default width. Any extra width fillRows gives it is added to the window width
// in the constructor.
constexpr int KeyColumnWidth = 85;
constexpr int MinimumColumnWidth = 22;
constexpr int KeyColumnPadding = 10; // the cell's margins on both sides
// Used both as the button panel's fixed height and in fittingHeight, so the two stay in step.
constexpr int ButtonRowHeight = 32;

// Background of the tinted rows.
const QColor light3D(0xE3, 0xE3, 0xE3);

// Makes a hidden label whose only job is to carry a font and a text colour; fillRows copies both
// onto the list items. The SansSerif style hint lets Qt substitute a font when the named family is
// missing.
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

ShortcutsWindow::ShortcutsWindow(const OwnerRect &owner, const QString &newHint,
                                 const QString &viewHint, const QString &calculatorHint,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Order matters. buildUi creates the widgets that applyTexts and fillRows use, and fillRows
    // sets the key column width that the resize reads. For example, a key column widened to 95
    // makes the English window 312 + 95 - 85 = 322 wide.
    setObjectName(QStringLiteral("shortcutsWindow"));
    buildUi();
    applyTexts();
    fillRows(newHint, viewHint, calculatorHint);
    // A key column wider than designed widens the window by as much, so that the actions
    // keep the room they were given.
    resize(designWidth(g_currentLanguage) + m_listView->header()->sectionSize(0) - KeyColumnWidth,
           fittingHeight());
    setMinimumHeight(MinimumHeight);
    // The placement is done after the final size is known, so centring uses the real size.
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

// Uniform row heights are on, so row 0's height times the row count gives every row. For example,
// frame 1, header 20, 40 rows of 16: 2 + 20 + 640 = 662, and then 662 + 32 + 2 = 696.
int ShortcutsWindow::fittingHeight() const
{
    // All rows and the header without a scroll bar, then the button row.
    const int rows = m_listView->topLevelItemCount();
    const int list = 2 * m_listView->frameWidth() + m_listView->header()->sizeHint().height() +
                     rows * m_listView->sizeHintForRow(0);
    return list + ButtonRowHeight + 2;
}

int ShortcutsWindow::designWidth(std::uint8_t language)
{
    return language == 1 ? RussianWidth : EnglishWidth;
}

void ShortcutsWindow::buildUi()
{
    // With no margins and no spacing the list runs to the window edges and the button panel sits
    // directly under it.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_keyLabel = fontHolder(this, "Label_Key", "Tahoma", true, QColor(0x80, 0x00, 0x00));
    m_actionLabel =
        fontHolder(this, "Label_Action", "MS Sans Serif", false, QColor(0x00, 0x00, 0xFF));

    // A flat, read-only two-column list with whole-row selection; it takes focus on a click but
    // not on Tab.
    m_listView = new QTreeWidget(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setColumnCount(2);
    m_listView->setRootIsDecorated(false);
    m_listView->setUniformRowHeights(true);
    m_listView->setItemsExpandable(false);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setFocusPolicy(Qt::ClickFocus);
    // The list's background takes the tooltip colour from its own palette.
    QPalette tip = m_listView->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_listView->setPalette(tip);
    QHeaderView *header = m_listView->header();
    header->setMinimumSectionSize(MinimumColumnWidth);
    // The action column takes whatever width is left. The key column starts at KeyColumnWidth and
    // may be widened by fillRows.
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->resizeSection(0, KeyColumnWidth);
    outer->addWidget(m_listView, 1);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    m_buttonPanel->setFixedHeight(ButtonRowHeight);
    // Clicking Close rejects the dialog, which ends exec in showKeyboardShortcuts.
    m_closeButton = addCloseButtonRow(m_buttonPanel, 5);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(m_buttonPanel);

    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_listView->viewport(), CursorArrow);
    setProgramCursor(m_buttonPanel, CursorArrow);
    setProgramCursor(m_closeButton, CursorHand);
}

void ShortcutsWindow::applyTexts()
{
    // The close button must already exist, so this runs after buildUi.
    setWindowTitle(uiText(KeysTitle));
    m_listView->setHeaderLabels({uiText(KeyColumn), uiText(ActionColumn)});
    m_closeButton->setText(uiText(Close));
    m_closeButton->setToolTip(hintTooltip(uiText(CloseHint)));
    m_closeButton->setStatusTip(hintStatus(uiText(CloseHint)));
}

void ShortcutsWindow::fillRows(const QString &newHint, const QString &viewHint,
                               const QString &calculatorHint)
{
    const QList<ShortcutRow> rows = keyboardShortcutRows(newHint, viewHint, calculatorHint);
    const QColor keyColour = m_keyLabel->palette().color(QPalette::WindowText);
    const QColor actionColour = m_actionLabel->palette().color(QPalette::WindowText);
    int widest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        auto *item = new QTreeWidgetItem(m_listView, {rows[i].key, rows[i].action});
        item->setFont(0, m_keyLabel->font());
        item->setFont(1, m_actionLabel->font());
        item->setForeground(0, keyColour);
        item->setForeground(1, actionColour);
        // The index i includes blank rows, so the tint alternates through the separators too.
        if (shortcutRowTinted(i, g_settings.stripedRows != 0)) {
            item->setBackground(0, light3D);
            item->setBackground(1, light3D);
        }
        // Keys are measured in the key label's bold font, the same font the cells use.
        widest = std::max(widest, measureTextWidth(rows[i].key, m_keyLabel->font()));
    }
    // The key column is 85 pixels unless a key needs more in the fonts at hand.
    m_listView->header()->resizeSection(0, std::max(KeyColumnWidth, widest + KeyColumnPadding));
}

void ShortcutsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag limits onActivated to the first show; later shows leave the focus alone.
    if (!m_activated) {
        m_activated = true;
        onActivated();
    }
}

void ShortcutsWindow::onActivated()
{
    // setFocus works despite the ClickFocus policy, so the list can be scrolled from the keyboard
    // straight away.
    m_listView->setFocus();
}

void showKeyboardShortcuts(const OwnerRect &owner, const QString &newHint, const QString &viewHint,
                           const QString &calculatorHint)
{
    // The window lives on the stack with no parent. exec blocks until it is closed, and the window
    // is destroyed on return.
    ShortcutsWindow window(owner, newHint, viewHint, calculatorHint);
    window.exec();
}

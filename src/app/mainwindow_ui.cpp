// SPDX-License-Identifier: MIT
// The main window's controls: menus, toolbar, work area and status line.
#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/language.h"
#include "look/cursors.h"
#include "look/menustyle.h"
#include "look/hovershadowlabel.h"
#include "look/pictures.h"
#include "look/pictureview.h"
#include "look/widgetstyle.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "core/mergetexts.h"

using namespace mergetexts;

namespace {

QFrame *bevel(QWidget *parent, int height)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    line->setFixedHeight(height);
    return line;
}

// With the Line setting on, rows with an odd index get the light 3-D colour.
class StripedRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (Settings.Line && index.row() % 2 == 1)
            painter->fillRect(option.rect, QColor(0xE3, 0xE3, 0xE3)); // the light 3-D colour
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// The list's popup menu draws itself: 22-pixel items with a white picture strip, an aqua
// framed highlight with teal text, thin separators.
class ListPopupStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            result.setHeight(item && item->menuItemType == QStyleOptionMenuItem::Separator ? 3
                                                                                           : 22);
            if (item)
                result.setWidth(std::max(
                    result.width(),
                    27 + item->fontMetrics.horizontalAdvance(QString(item->text).remove(u'&')) +
                        16));
        }
        return result;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuItem || !item) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = item->rect;
        painter->save();
        painter->fillRect(r, item->palette.color(QPalette::Window));
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            painter->setPen(item->palette.color(QPalette::Disabled, QPalette::Text));
            painter->drawLine(r.left() + 26, r.top() + 1, r.right(), r.top() + 1);
            painter->restore();
            return;
        }
        const bool selected = item->state & State_Selected;
        QColor text(0, 0, 0x80); // navy
        if (selected) {
            painter->fillRect(r, QColor(0, 0xFF, 0xFF));
            painter->setPen(Qt::blue);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            text = QColor(0, 0x80, 0x80); // teal
        } else {
            painter->fillRect(QRect(r.left(), r.top(), 25, r.height()), Qt::white);
        }
        if (!item->icon.isNull())
            item->icon.paint(painter, QRect(r.left() + 3, r.top() + 3, 16, 16));
        painter->setPen(text);
        painter->setFont(item->font);
        painter->drawText(QRect(r.left() + 27, r.top() + 3, r.width() - 27, r.height() - 3),
                          Qt::AlignLeft | Qt::AlignTop, QString(item->text).remove(u'&'));
        painter->restore();
    }
};

} // namespace

void MainWindow::buildUi()
{
    buildMenus();

    auto *pnlGeneralPanel = new QWidget(this);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    auto *column = new QVBoxLayout(pnlGeneralPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bevel(pnlGeneralPanel, 1)); // BevelMenu
    buildToolbar(pnlGeneralPanel);
    column->addWidget(bevel(pnlGeneralPanel, 2)); // BevelForm
    buildWorkArea(pnlGeneralPanel);
    buildStatusLine(pnlGeneralPanel);
    setCentralWidget(pnlGeneralPanel);
    SetZolvCursor(this, CUR3DARROW);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    const auto action = [this](QMenu *menu, const char *name, const QKeySequence &keys,
                               void (MainWindow::*slot)(), int icon = -1) {
        QAction *a = menu->addAction(QString());
        if (icon >= 0)
            a->setIcon(ImageMenu().icon(icon));
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };

    mnFile = bar->addMenu(QString());
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnNew =
        action(mnFile, "mnNew", QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::mnNewClick, imNew);
    mnFile->addSeparator();
    mnOpen = action(mnFile, "mnOpen", QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::mnOpenClick,
                    imOpen);
    mnView = action(mnFile, "mnView", QKeySequence(Qt::CTRL | Qt::Key_G), &MainWindow::mnViewClick,
                    imView);
    mnFile->addSeparator();
    mnProperties = action(mnFile, "mnProperties", QKeySequence(Qt::ALT | Qt::Key_Return),
                          &MainWindow::mnPropertiesClick, imProperties);
    mnFile->addSeparator();
    mnExit = action(mnFile, "mnExit", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr, imExit);
    connect(mnExit, &QAction::triggered, this, &QWidget::close);

    mnLanguage = bar->addMenu(QString());
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    mnEnglish = action(mnLanguage, "mnEnglish", {}, nullptr, imEnglish);
    mnRussian = action(mnLanguage, "mnRussian", {}, nullptr, imRussian);
    // The language in force shows checked (and disabled) in the menu.
    mnEnglish->setCheckable(true);
    mnRussian->setCheckable(true);
    connect(mnEnglish, &QAction::triggered, this, [this] { SwitchLanguage(0); });
    connect(mnRussian, &QAction::triggered, this, [this] { SwitchLanguage(1); });

    mnEdit = bar->addMenu(QString());
    mnEdit->setObjectName(QStringLiteral("mnEdit"));
    mnDelete = action(mnEdit, "mnDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                      &MainWindow::mnDeleteClick, imDelete);
    buildClipboardCommands(mnEdit);
    mnMove = mnEdit->addMenu(QString());
    mnMove->setIcon(ImageMenu().icon(imMove));
    mnMove->setObjectName(QStringLiteral("mnMove"));
    mnMoveUp = action(mnMove, "mnMoveUp", QKeySequence(Qt::CTRL | Qt::Key_Up), nullptr, imMoveUp);
    mnMoveDown =
        action(mnMove, "mnMoveDown", QKeySequence(Qt::CTRL | Qt::Key_Down), nullptr, imMoveDown);
    connect(mnMoveUp, &QAction::triggered, this, [this] { mnMoveClick(0); });
    connect(mnMoveDown, &QAction::triggered, this, [this] { mnMoveClick(1); });

    mnTools = bar->addMenu(QString());
    mnTools->setObjectName(QStringLiteral("mnTools"));
    mnOptions = action(mnTools, "mnOptions", QKeySequence(Qt::CTRL | Qt::Key_Space),
                       &MainWindow::mnOptionsClick, imOptions);
    mnTools->addSeparator();
    mnResize = action(mnTools, "mnResize", QKeySequence(Qt::CTRL | Qt::Key_R),
                      &MainWindow::mnResizeClick, imResize);
    mnTools->addSeparator();
    mnCalculator = action(mnTools, "mnCalculator", QKeySequence(Qt::CTRL | Qt::Key_Return),
                          &MainWindow::mnCalculatorClick, imCalculator);
    mnTools->addSeparator();
    m_fitPreviewAction = action(mnTools, "fitPreviewAction", QKeySequence(Qt::CTRL | Qt::Key_0),
                                nullptr, -1);
    m_fitPreviewAction->setCheckable(true);
    m_fitPreviewAction->setChecked(Settings.FitPreview != 0);
    m_smoothAction = action(mnTools, "smoothAction", {}, nullptr, -1);
    m_smoothAction->setCheckable(true);
    m_smoothAction->setChecked(Settings.Smooth != 0);
    connect(m_smoothAction, &QAction::toggled, this, [this](bool smooth) {
        Settings.Smooth = smooth ? 1 : 0;
        m_preview->setSmooth(smooth);
    });
    connect(m_fitPreviewAction, &QAction::toggled, this, [this](bool fit) {
        Settings.FitPreview = fit ? 1 : 0;
        m_preview->setFitting(fit);
        if (!fit)
            m_preview->zoomToActualSize();
    });

    mnHelp = bar->addMenu(QString());
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnDescription =
        action(mnHelp, "mnDescription", {}, &MainWindow::mnDescriptionClick, imDescription);
    mnInfo = action(mnHelp, "mnInfo", {}, &MainWindow::mnInfoClick, imInformation);
    mnKeyboard = action(mnHelp, "mnKeyboard", {}, &MainWindow::mnKeyboardClick, imKeyboard);
    mnAbout = action(mnHelp, "mnAbout", {}, nullptr, imAbout);
    connect(mnAbout, &QAction::triggered, this, [] { ShowAbout(); });

    pmListview = new QMenu(this);
    pmListview->setObjectName(QStringLiteral("pmListview"));
    auto *popupStyle = new ListPopupStyle;
    popupStyle->setParent(pmListview);
    pmListview->setStyle(popupStyle);
    pmDelete = action(pmListview, "pmDelete", {}, &MainWindow::mnDeleteClick, imDelete);
    pmMoveUp = action(pmListview, "pmMoveUp", {}, nullptr, imMoveUp);
    pmMoveDown = action(pmListview, "pmMoveDown", {}, nullptr, imMoveDown);
    connect(pmMoveUp, &QAction::triggered, this, [this] { mnMoveClick(0); });
    connect(pmMoveDown, &QAction::triggered, this, [this] { mnMoveClick(1); });
    pmListview->addSeparator();
    pmProperties =
        action(pmListview, "pmProperties", {}, &MainWindow::mnPropertiesClick, imProperties);
    // A popup menu is a window of its own: Qt hands its hints to it, not to us.
    const auto tell = [this](const QString &tip) {
        QStatusTipEvent hint(tip);
        QCoreApplication::sendEvent(this, &hint);
    };
    connect(pmListview, &QMenu::hovered, this, [tell](QAction *a) { tell(a->statusTip()); });
    connect(pmListview, &QMenu::aboutToHide, this, [tell] { tell(QString()); });

    // Each drop-down menu gets its own renderer: aqua selection on white, the menu font.
    RightJustifyMenuItem(bar, mnHelp->menuAction(), true);
    SharedMenuRenderer()->HookMenu(bar);
    for (QMenu *menu : {mnFile, mnLanguage, mnEdit, mnTools, mnHelp})
        CreateWindowMenuRenderer(this)->HookItemTree(menu->menuAction());
}

void MainWindow::buildToolbar(QWidget *parent)
{
    auto *pnlToolbar = new QWidget(parent);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(26);
    auto *row = new QHBoxLayout(pnlToolbar);
    row->setContentsMargins(0, 2, 4, 2);
    row->setSpacing(0);
    auto *strip = new QFrame(pnlToolbar);
    strip->setObjectName(QStringLiteral("pnlToolbarBevel"));
    strip->setFrameShape(QFrame::VLine);
    strip->setFrameShadow(QFrame::Raised);
    strip->setFixedWidth(10);
    row->addWidget(strip);

    _Notebook = new QStackedWidget(pnlToolbar);
    _Notebook->setObjectName(QStringLiteral("_Notebook"));
    const auto page = [this](const char *name, const std::array<int, 3> &widths,
                             const std::array<const char *, 3> &texts,
                             const std::array<QString, 3> &hints) {
        auto *pnl = new QWidget(_Notebook);
        pnl->setObjectName(QString::fromLatin1(name));
        auto *buttons = new QHBoxLayout(pnl);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(2);
        const QColor colours[] = {Qt::red, QColor(0, 0, 0x80), QColor(0, 0x80, 0)};
        std::array<QToolButton *, 3> made{};
        for (int i = 0; i < 3; ++i) {
            auto *b = new QToolButton(pnl);
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFixedSize(widths[size_t(i)], 22);
            b->setText(QString::fromUtf8(texts[size_t(i)]));
            b->setToolTip(HintTooltip(hints[size_t(i)]));
            b->setStatusTip(HintStatus(hints[size_t(i)]));
            SetZolvCursor(b, CUR3DHAND);
            b->setIcon(ImageMenu().icon(std::array{imExit, imOpen, imView}[size_t(i)]));
            SetTextColour(b, colours[i], QPalette::ButtonText);
            buttons->addWidget(b);
            made[size_t(i)] = b;
        }
        buttons->addStretch();
        _Notebook->addWidget(pnl);
        return made;
    };
    const auto english =
        page("pnlEnglish", {58, 68, 83}, {"Exit", "Open", "Browsing"},
             {Tx(ExitButtonHint, 0), ClickHint(Tx(ClickHereTo, 0) + Tx(OpenHint, 0)),
              Tx(ViewButtonHint, 0)});
    const auto russian =
        page("pnlRussian", {68, 83, 88}, {"Выйти", "Открыть", "Просмотр"},
             {Tx(ExitButtonHint, 1), ClickHint(Tx(ClickHereTo, 1) + Tx(OpenHint, 1)),
              Tx(ViewButtonHint, 1)});
    btnExit_E = english[0];
    btnOpen_E = english[1];
    btnView_E = english[2];
    btnExit_R = russian[0];
    btnOpen_R = russian[1];
    btnView_R = russian[2];
    for (QToolButton *b : {btnExit_E, btnExit_R})
        connect(b, &QToolButton::clicked, this, &QWidget::close);
    for (QToolButton *b : {btnOpen_E, btnOpen_R})
        connect(b, &QToolButton::clicked, this, &MainWindow::mnOpenClick);
    for (QToolButton *b : {btnView_E, btnView_R})
        connect(b, &QToolButton::clicked, this, &MainWindow::mnViewClick);
    row->addWidget(_Notebook, 1);

    lblPicture = ColouredLabel(pnlToolbar, "lblPicture", Qt::gray, PixelFont("MS Sans Serif", 13));
    lblPicture->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(lblPicture);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(pnlToolbar);
}

void MainWindow::buildWorkArea(QWidget *parent)
{
    pnlBody = new QStackedWidget(parent);
    lblInformation = MakeInformationLabel(pnlBody);
    pnlBody->addWidget(lblInformation);

    pnlWorkingPanel = new QFrame(pnlBody);
    pnlWorkingPanel->setObjectName(QStringLiteral("pnlWorkingPanel"));
    auto *row = new QHBoxLayout(pnlWorkingPanel);
    row->setContentsMargins(5, 5, 5, 5);
    Splitter = new QSplitter(Qt::Horizontal, pnlWorkingPanel);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setOpaqueResize(true);
    Splitter->setHandleWidth(3);
    Splitter->setChildrenCollapsible(false);

    ListView = new QListWidget(Splitter);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setMinimumWidth(66);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setItemDelegate(new StripedRows(ListView));
    if (Settings.LargeThumbnails)
        ListView->setIconSize(QSize(48, 48));
    ListView->setDragDropMode(QAbstractItemView::InternalMove);
    ListView->setDefaultDropAction(Qt::MoveAction);
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette tip = ListView->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    ListView->setPalette(tip);
    connect(ListView, &QListWidget::currentRowChanged, this, &MainWindow::ListViewSelectItem);
    // The user can take the highlight away (Ctrl+click, a click below the rows) and give it
    // back to the current row: the commands follow what the list shows as selected.
    connect(ListView, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_selectionGuard)
            return;
        const QList<QListWidgetItem *> selected = ListView->selectedItems();
        if (selected.isEmpty()) {
            if (m_list.Selected()) {
                m_list.setSelected(std::nullopt);
                ComponentChange();
            }
            return;
        }
        const int row = ListView->row(selected.first());
        if (m_list.Selected() != row)
            ListViewSelectItem(row);
    });
    connect(ListView, &QWidget::customContextMenuRequested, this, &MainWindow::ListViewMouseDown);
    // Rows dragged within the list reorder it as Move does.
    connect(ListView->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { syncRowsFromList(); }, Qt::QueuedConnection);
    });

    m_preview = new PictureView(Splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setMinimumWidth(66);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setFitting(Settings.FitPreview != 0);
    m_preview->setSmooth(Settings.Smooth != 0);

    Splitter->addWidget(ListView);
    Splitter->addWidget(m_preview);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({222, 400});
    SetZolvCursor(Splitter->handle(1), CUR3DSIZEWE);
    SetZolvCursor(m_preview, CUR3DARROW);
    row->addWidget(Splitter);
    pnlBody->addWidget(pnlWorkingPanel);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(pnlBody, 1);
}

void MainWindow::buildStatusLine(QWidget *parent)
{
    auto *pnlStatusBar = new QFrame(parent);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlStatusBar->setFixedHeight(20);
    auto *holder = new QHBoxLayout(pnlStatusBar);
    holder->setContentsMargins(1, 1, 1, 1);
    _nbStatusBar = new QStackedWidget(pnlStatusBar);
    _nbStatusBar->setObjectName(QStringLiteral("_nbStatusBar"));
    holder->addWidget(_nbStatusBar);

    const QColor maroon(0x80, 0, 0), navy(0, 0, 0x80);
    auto *pnlInfo = new QWidget(_nbStatusBar);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    auto *info = new QHBoxLayout(pnlInfo);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(0);
    const QFont titleFont = PixelFont("MS Sans Serif", 11);
    const QFont valueFont = PixelFont("Tahoma", 15, true);
    lblTotalTitle = ColouredLabel(pnlInfo, "lblTotalTitle", maroon, titleFont);
    lblTotal = ColouredLabel(pnlInfo, "lblTotal", navy, valueFont);
    auto *divider = new QFrame(pnlInfo);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Raised);
    lblWidthTitle = ColouredLabel(pnlInfo, "lblWidthTitle", maroon, titleFont);
    lblWidth = ColouredLabel(pnlInfo, "lblWidth", Qt::black, valueFont);
    lblHeightTitle = ColouredLabel(pnlInfo, "lblHeightTitle", maroon, titleFont);
    lblHeight = ColouredLabel(pnlInfo, "lblHeight", Qt::black, valueFont);
    const QFont grey = PixelFont("Times New Roman", 12);
    lblMinimum = ColouredLabel(pnlInfo, "lblMinimum", Qt::gray, grey);
    QFont colonFont = titleFont;
    colonFont.setBold(true);
    info->addWidget(lblTotalTitle);
    info->addWidget(lblTotal);
    info->addSpacing(6);
    info->addWidget(divider);
    info->addSpacing(6);
    info->addWidget(lblWidthTitle);
    info->addWidget(ColouredLabel(pnlInfo, "lblWidthColon", Qt::black, colonFont));
    info->addWidget(lblWidth);
    auto *comma = ColouredLabel(pnlInfo, "lblComma", Qt::black, titleFont);
    comma->setText(QStringLiteral(", "));
    info->addWidget(comma);
    info->addWidget(lblHeightTitle);
    info->addWidget(ColouredLabel(pnlInfo, "lblHeightColon", Qt::black, colonFont));
    info->addWidget(lblHeight);
    auto *open = ColouredLabel(pnlInfo, "lblOpen", Qt::gray, grey);
    open->setText(QStringLiteral("("));
    auto *close = ColouredLabel(pnlInfo, "lblClose", Qt::gray, grey);
    close->setText(QStringLiteral(")"));
    info->addSpacing(4);
    info->addWidget(open);
    info->addWidget(lblMinimum);
    info->addWidget(close);
    info->addStretch();
    auto *imgResize = new QSizeGrip(pnlInfo);
    imgResize->setObjectName(QStringLiteral("imgResize"));
    info->addWidget(imgResize, 0, Qt::AlignBottom | Qt::AlignRight);
    for (QLabel *colon :
         pnlInfo->findChildren<QLabel *>(QRegularExpression(QStringLiteral("Colon$"))))
        colon->setText(QStringLiteral(":"));
    // Narrower than its texts, the line cuts them off at the right instead of stacking them.
    QScrollArea *infoClip = ClipArea(_nbStatusBar, "infoClip");
    infoClip->setWidget(pnlInfo);
    _nbStatusBar->addWidget(infoClip);

    lblHint = ColouredLabel(_nbStatusBar, "lblHint", Qt::blue,
                            PixelFont("Times New Roman", 15, false, true));
    lblHint->setAlignment(Qt::AlignCenter);
    _nbStatusBar->addWidget(lblHint);

    auto *pnlStart = new QWidget(_nbStatusBar);
    pnlStart->setObjectName(QStringLiteral("pnlStart"));
    auto *start = new QHBoxLayout(pnlStart);
    start->setContentsMargins(4, 0, 0, 0);
    lblStatusStart =
        ColouredLabel(pnlStart, "lblStatusStart", QColor(0x80, 0, 0x80), PixelFont("Tahoma", 13));
    lblStatusStart->setAlignment(Qt::AlignCenter);
    start->addWidget(lblStatusStart, 1);
    auto *imgStartResize = new QSizeGrip(pnlStart);
    imgStartResize->setObjectName(QStringLiteral("imgStartResize"));
    start->addWidget(imgStartResize, 0, Qt::AlignBottom | Qt::AlignRight);
    _nbStatusBar->addWidget(pnlStart);

    static_cast<QVBoxLayout *>(parent->layout())->addWidget(pnlStatusBar);
}

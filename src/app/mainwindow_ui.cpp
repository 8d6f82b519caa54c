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
#include <QScrollArea>
#include <QSplitter>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/edittexts.h"
#include "look/cropoverlay.h"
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
        if (g_settings.stripedRows && index.row() % 2 == 1)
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

    auto *generalPanel = new QWidget(this);
    generalPanel->setObjectName(QStringLiteral("generalPanel"));
    auto *column = new QVBoxLayout(generalPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bevel(generalPanel, 1)); // BevelMenu
    buildToolbar(generalPanel);
    column->addWidget(bevel(generalPanel, 2)); // BevelForm
    buildWorkArea(generalPanel);
    buildStatusLine(generalPanel);
    setCentralWidget(generalPanel);
    setProgramCursor(this, CursorArrow);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    const auto action = [this](QMenu *menu, const char *name, const QKeySequence &keys,
                               void (MainWindow::*slot)(), int icon = -1) {
        QAction *a = menu->addAction(QString());
        if (icon >= 0)
            a->setIcon(imageMenu().icon(icon));
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };

    m_fileMenu = bar->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_newAction = action(m_fileMenu, "newAction", QKeySequence(Qt::CTRL | Qt::Key_N),
                         &MainWindow::onNewTriggered, MenuImageNew);
    m_fileMenu->addSeparator();
    m_openAction = action(m_fileMenu, "openAction", QKeySequence(Qt::CTRL | Qt::Key_O),
                          &MainWindow::onOpenTriggered, MenuImageOpen);
    m_viewAction = action(m_fileMenu, "viewAction", QKeySequence(Qt::CTRL | Qt::Key_G),
                          &MainWindow::onViewTriggered, MenuImageView);
    m_fileMenu->addSeparator();
    buildProjectCommands(m_fileMenu);
    m_fileMenu->addSeparator();
    m_propertiesAction =
        action(m_fileMenu, "propertiesAction", QKeySequence(Qt::ALT | Qt::Key_Return),
               &MainWindow::onPropertiesTriggered, MenuImageProperties);
    m_fileMenu->addSeparator();
    m_exitAction = action(m_fileMenu, "exitAction", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr,
                          MenuImageExit);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_languageMenu = bar->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    m_englishAction = action(m_languageMenu, "englishAction", {}, nullptr, MenuImageEnglish);
    m_russianAction = action(m_languageMenu, "russianAction", {}, nullptr, MenuImageRussian);
    // The language in force shows checked (and disabled) in the menu.
    m_englishAction->setCheckable(true);
    m_russianAction->setCheckable(true);
    connect(m_englishAction, &QAction::triggered, this, [this] { switchLanguage(0); });
    connect(m_russianAction, &QAction::triggered, this, [this] { switchLanguage(1); });

    m_editMenu = bar->addMenu(QString());
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    buildHistoryCommands(m_editMenu);
    m_editMenu->addSeparator();
    m_deleteAction = action(m_editMenu, "deleteAction", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                            &MainWindow::onDeleteTriggered, MenuImageDelete);
    buildClipboardCommands(m_editMenu);
    m_moveAction = m_editMenu->addMenu(QString());
    m_moveAction->setIcon(imageMenu().icon(MenuImageMove));
    m_moveAction->setObjectName(QStringLiteral("moveAction"));
    m_moveUpAction = action(m_moveAction, "moveUpAction", QKeySequence(Qt::CTRL | Qt::Key_Up),
                            nullptr, MenuImageMoveUp);
    m_moveDownAction = action(m_moveAction, "moveDownAction", QKeySequence(Qt::CTRL | Qt::Key_Down),
                              nullptr, MenuImageMoveDown);
    connect(m_moveUpAction, &QAction::triggered, this, [this] { onMoveTriggered(0); });
    connect(m_moveDownAction, &QAction::triggered, this, [this] { onMoveTriggered(1); });
    m_editMenu->addSeparator();
    buildEditCommands(m_editMenu);

    m_toolsMenu = bar->addMenu(QString());
    m_toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
    m_optionsAction = action(m_toolsMenu, "optionsAction", QKeySequence(Qt::CTRL | Qt::Key_Space),
                             &MainWindow::onOptionsTriggered, MenuImageOptions);
    m_toolsMenu->addSeparator();
    m_resizeAction = action(m_toolsMenu, "resizeAction", QKeySequence(Qt::CTRL | Qt::Key_R),
                            &MainWindow::onResizeTriggered, MenuImageResize);
    m_toolsMenu->addSeparator();
    m_calculatorAction =
        action(m_toolsMenu, "calculatorAction", QKeySequence(Qt::CTRL | Qt::Key_Return),
               &MainWindow::onCalculatorTriggered, MenuImageCalculator);
    m_toolsMenu->addSeparator();
    m_fitPreviewAction =
        action(m_toolsMenu, "fitPreviewAction", QKeySequence(Qt::CTRL | Qt::Key_0), nullptr,
               MenuImageFitPreview);
    m_fitPreviewAction->setCheckable(true);
    m_fitPreviewAction->setChecked(g_settings.fitPreview != 0);
    m_smoothAction = action(m_toolsMenu, "smoothAction", {}, nullptr, -1);
    m_smoothAction->setCheckable(true);
    m_smoothAction->setChecked(g_settings.smooth != 0);
    connect(m_smoothAction, &QAction::toggled, this, [this](bool smooth) {
        g_settings.smooth = smooth ? 1 : 0;
        m_preview->setSmooth(smooth);
    });
    connect(m_fitPreviewAction, &QAction::toggled, this, [this](bool fit) {
        g_settings.fitPreview = fit ? 1 : 0;
        for (QToolButton *b : {m_fitEnglishButton, m_fitRussianButton})
            b->setChecked(fit);
        m_preview->setFitting(fit);
        if (!fit)
            m_preview->zoomToActualSize();
    });

    m_helpMenu = bar->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_descriptionAction = action(m_helpMenu, "descriptionAction", {},
                                 &MainWindow::onDescriptionTriggered, MenuImageDescription);
    m_infoAction =
        action(m_helpMenu, "infoAction", {}, &MainWindow::onInfoTriggered, MenuImageInformation);
    m_keyboardAction = action(m_helpMenu, "keyboardAction", {}, &MainWindow::onKeyboardTriggered,
                              MenuImageKeyboard);
    m_aboutAction = action(m_helpMenu, "aboutAction", {}, nullptr, MenuImageAbout);
    connect(m_aboutAction, &QAction::triggered, this, [] { showAbout(); });

    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("listPopup"));
    auto *popupStyle = new ListPopupStyle;
    popupStyle->setParent(m_listPopup);
    m_listPopup->setStyle(popupStyle);
    m_popupDeleteAction = action(m_listPopup, "popupDeleteAction", {},
                                 &MainWindow::onDeleteTriggered, MenuImageDelete);
    m_popupMoveUpAction = action(m_listPopup, "popupMoveUpAction", {}, nullptr, MenuImageMoveUp);
    m_popupMoveDownAction =
        action(m_listPopup, "popupMoveDownAction", {}, nullptr, MenuImageMoveDown);
    connect(m_popupMoveUpAction, &QAction::triggered, this, [this] { onMoveTriggered(0); });
    connect(m_popupMoveDownAction, &QAction::triggered, this, [this] { onMoveTriggered(1); });
    m_listPopup->addSeparator();
    m_popupPropertiesAction = action(m_listPopup, "popupPropertiesAction", {},
                                     &MainWindow::onPropertiesTriggered, MenuImageProperties);
    buildCaptionCommands(m_editMenu, m_listPopup);
    // A popup menu is a window of its own: Qt hands its hints to it, not to us.
    const auto tell = [this](const QString &tip) {
        QStatusTipEvent hint(tip);
        QCoreApplication::sendEvent(this, &hint);
    };
    connect(m_listPopup, &QMenu::hovered, this, [tell](QAction *a) { tell(a->statusTip()); });
    connect(m_listPopup, &QMenu::aboutToHide, this, [tell] { tell(QString()); });

    // Each drop-down menu gets its own renderer: aqua selection on white, the menu font.
    rightJustifyMenuItem(bar, m_helpMenu->menuAction(), true);
    sharedMenuRenderer()->hookMenu(bar);
    for (QMenu *menu : {m_fileMenu, m_languageMenu, m_editMenu, m_toolsMenu, m_helpMenu})
        createWindowMenuRenderer(this)->hookItemTree(menu->menuAction());
}

void MainWindow::buildToolbar(QWidget *parent)
{
    auto *toolbarPanel = new QWidget(parent);
    toolbarPanel->setObjectName(QStringLiteral("toolbarPanel"));
    toolbarPanel->setFixedHeight(26);
    auto *row = new QHBoxLayout(toolbarPanel);
    row->setContentsMargins(0, 2, 4, 2);
    row->setSpacing(0);
    auto *strip = new QFrame(toolbarPanel);
    strip->setObjectName(QStringLiteral("toolbarBevelPanel"));
    strip->setFrameShape(QFrame::VLine);
    strip->setFrameShadow(QFrame::Raised);
    strip->setFixedWidth(10);
    row->addWidget(strip);

    m_languagePages = new QStackedWidget(toolbarPanel);
    m_languagePages->setObjectName(QStringLiteral("_Notebook"));
    // Exit, Open and Browsing, then the Fit toggle, which mirrors the menu item.
    const auto page = [this](const char *name, const std::array<int, 4> &widths,
                             const std::array<QString, 4> &texts,
                             const std::array<QString, 4> &hints) {
        auto *buttonPage = new QWidget(m_languagePages);
        buttonPage->setObjectName(QString::fromLatin1(name));
        auto *buttons = new QHBoxLayout(buttonPage);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(2);
        const QColor colours[] = {Qt::red, QColor(0, 0, 0x80), QColor(0, 0x80, 0),
                                  QColor(0, 0x80, 0x80)};
        constexpr std::array icons{MenuImageExit, MenuImageOpen, MenuImageView,
                                   MenuImageFitPreview};
        std::array<QToolButton *, 4> made{};
        for (size_t i = 0; i < made.size(); ++i) {
            auto *b = new QToolButton(buttonPage);
            b->setAutoRaise(true);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFixedSize(widths[i], 22);
            b->setText(texts[i]);
            b->setToolTip(hintTooltip(hints[i]));
            b->setStatusTip(hintStatus(hints[i]));
            setProgramCursor(b, CursorHand);
            b->setIcon(imageMenu().icon(icons[i]));
            setTextColour(b, colours[i], QPalette::ButtonText);
            buttons->addWidget(b);
            made[i] = b;
        }
        buttons->addStretch();
        m_languagePages->addWidget(buttonPage);
        return made;
    };
    const auto fitHint = [](std::uint8_t language) {
        return uiText(displaytexts::FitButtonHint, language);
    };
    const auto english =
        page("englishPanel", {58, 68, 83, 52},
             {QStringLiteral("Exit"), QStringLiteral("Open"), QStringLiteral("Browsing"),
              uiText(displaytexts::FitButton, 0)},
             {uiText(ExitButtonHint, 0), clickHint(uiText(ClickHereTo, 0) + uiText(OpenHint, 0)),
              uiText(ViewButtonHint, 0), fitHint(0)});
    const auto russian =
        page("russianPanel", {68, 83, 88, 80},
             {QStringLiteral("Выйти"), QStringLiteral("Открыть"), QStringLiteral("Просмотр"),
              uiText(displaytexts::FitButton, 1)},
             {uiText(ExitButtonHint, 1), clickHint(uiText(ClickHereTo, 1) + uiText(OpenHint, 1)),
              uiText(ViewButtonHint, 1), fitHint(1)});
    m_exitEnglishButton = english[0];
    m_openEnglishButton = english[1];
    m_viewEnglishButton = english[2];
    m_fitEnglishButton = english[3];
    m_exitRussianButton = russian[0];
    m_openRussianButton = russian[1];
    m_viewRussianButton = russian[2];
    m_fitRussianButton = russian[3];
    for (QToolButton *b : {m_exitEnglishButton, m_exitRussianButton})
        connect(b, &QToolButton::clicked, this, &QWidget::close);
    for (QToolButton *b : {m_openEnglishButton, m_openRussianButton})
        connect(b, &QToolButton::clicked, this, &MainWindow::onOpenTriggered);
    for (QToolButton *b : {m_viewEnglishButton, m_viewRussianButton})
        connect(b, &QToolButton::clicked, this, &MainWindow::onViewTriggered);
    for (QToolButton *b : {m_fitEnglishButton, m_fitRussianButton}) {
        b->setObjectName(QStringLiteral("fitPreviewButton"));
        b->setCheckable(true);
        b->setChecked(g_settings.fitPreview != 0);
        connect(b, &QToolButton::clicked, this,
                [this](bool fit) { m_fitPreviewAction->setChecked(fit); });
    }
    // The page is as wide as its buttons (applyTexts), the edit buttons follow it and give
    // way first when the window is narrow.
    row->addWidget(m_languagePages);
    buildEditButtons(toolbarPanel);
    row->addWidget(m_editButtonsPanel, 1);

    m_pictureLabel =
        colouredLabel(toolbarPanel, "pictureLabel", Qt::gray, pixelFont("MS Sans Serif", 13));
    m_pictureLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_pictureLabel);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(toolbarPanel);
}

void MainWindow::buildWorkArea(QWidget *parent)
{
    m_bodyPanel = new QStackedWidget(parent);
    m_informationLabel = makeInformationLabel(m_bodyPanel);
    m_bodyPanel->addWidget(m_informationLabel);

    m_workingPanel = new QFrame(m_bodyPanel);
    m_workingPanel->setObjectName(QStringLiteral("workingPanel"));
    auto *row = new QHBoxLayout(m_workingPanel);
    row->setContentsMargins(5, 5, 5, 5);
    m_splitter = new QSplitter(Qt::Horizontal, m_workingPanel);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setOpaqueResize(true);
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);

    m_listView = new QListWidget(m_splitter);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setMinimumWidth(66);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setItemDelegate(new StripedRows(m_listView));
    applyThumbnailSize();
    m_listView->setDragDropMode(QAbstractItemView::InternalMove);
    m_listView->setDefaultDropAction(Qt::MoveAction);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette tip = m_listView->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_listView->setPalette(tip);
    connect(m_listView, &QListWidget::currentRowChanged, this, &MainWindow::listViewSelectItem);
    // The user can take the highlight away (Ctrl+click, a click below the rows) and give it
    // back to the current row: the commands follow what the list shows as selected.
    connect(m_listView, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_selectionGuard)
            return;
        const QList<QListWidgetItem *> selected = m_listView->selectedItems();
        if (selected.isEmpty()) {
            if (m_list.selected()) {
                m_list.setSelected(std::nullopt);
                updateCommandStates();
            }
            return;
        }
        const int row = m_listView->row(selected.first());
        if (m_list.selected() != row)
            listViewSelectItem(row);
    });
    connect(m_listView, &QWidget::customContextMenuRequested, this, &MainWindow::listViewMouseDown);
    // Rows dragged within the list reorder it as Move does.
    connect(m_listView->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { syncRowsFromList(); }, Qt::QueuedConnection);
    });

    m_preview = new PictureView(m_splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setMinimumWidth(66);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setFitting(g_settings.fitPreview != 0);
    m_preview->setSmooth(g_settings.smooth != 0);
    m_cropOverlay = new CropOverlay(m_preview);
    connect(m_cropOverlay, &CropOverlay::applied, this, [this](const imaging::Rect &frame) {
        leaveCropFrame();
        if (m_list.selected() == m_cropIndex)
            applyCrop(m_cropIndex, frame);
    });
    connect(m_cropOverlay, &CropOverlay::cancelled, this, [this] {
        leaveCropFrame();
        if (const std::optional<int> selected = m_list.selected())
            showPreview(*selected);
    });
    // Another picture in the preview (a selection, an edit, an undo) ends the frame.
    connect(m_preview, &PictureView::pictureChanged, this, [this] {
        if (!cropFrameShown() && m_hintLabel->text() == uiText(edittexts::CropFrameHint))
            showStatusPage(m_statusDefaultPage);
    });

    m_splitter->addWidget(m_listView);
    m_splitter->addWidget(m_preview);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({222, 400});
    setProgramCursor(m_splitter->handle(1), CursorSizeHorizontal);
    setProgramCursor(m_preview, CursorArrow);
    row->addWidget(m_splitter);
    m_bodyPanel->addWidget(m_workingPanel);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(m_bodyPanel, 1);
}

void MainWindow::applyThumbnailSize()
{
    // An invalid size is the style's small icon size: the row height the list always had.
    m_listView->setIconSize(g_settings.largeThumbnails ? QSize(48, 48) : QSize());
}

void MainWindow::buildStatusLine(QWidget *parent)
{
    auto *statusBarPanel = new QFrame(parent);
    statusBarPanel->setObjectName(QStringLiteral("statusBarPanel"));
    statusBarPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBarPanel->setFixedHeight(20);
    auto *holder = new QHBoxLayout(statusBarPanel);
    holder->setContentsMargins(1, 1, 1, 1);
    m_statusPages = new QStackedWidget(statusBarPanel);
    m_statusPages->setObjectName(QStringLiteral("_nbStatusBar"));
    holder->addWidget(m_statusPages);

    const QColor maroon(0x80, 0, 0), navy(0, 0, 0x80);
    auto *infoPanel = new QWidget(m_statusPages);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    auto *info = new QHBoxLayout(infoPanel);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(0);
    const QFont titleFont = pixelFont("MS Sans Serif", 11);
    const QFont valueFont = pixelFont("Tahoma", 15, true);
    m_totalTitleLabel = colouredLabel(infoPanel, "totalTitleLabel", maroon, titleFont);
    m_totalLabel = colouredLabel(infoPanel, "totalLabel", navy, valueFont);
    auto *divider = new QFrame(infoPanel);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Raised);
    m_widthTitleLabel = colouredLabel(infoPanel, "widthTitleLabel", maroon, titleFont);
    m_widthLabel = colouredLabel(infoPanel, "widthLabel", Qt::black, valueFont);
    m_heightTitleLabel = colouredLabel(infoPanel, "heightTitleLabel", maroon, titleFont);
    m_heightLabel = colouredLabel(infoPanel, "heightLabel", Qt::black, valueFont);
    const QFont grey = pixelFont("Times New Roman", 12);
    m_minimumLabel = colouredLabel(infoPanel, "minimumLabel", Qt::gray, grey);
    QFont colonFont = titleFont;
    colonFont.setBold(true);
    info->addWidget(m_totalTitleLabel);
    info->addWidget(m_totalLabel);
    info->addSpacing(6);
    info->addWidget(divider);
    info->addSpacing(6);
    info->addWidget(m_widthTitleLabel);
    auto *widthColon = colouredLabel(infoPanel, "widthColonLabel", Qt::black, colonFont);
    widthColon->setText(QStringLiteral(":"));
    info->addWidget(widthColon);
    info->addWidget(m_widthLabel);
    auto *comma = colouredLabel(infoPanel, "commaLabel", Qt::black, titleFont);
    comma->setText(QStringLiteral(", "));
    info->addWidget(comma);
    info->addWidget(m_heightTitleLabel);
    auto *heightColon = colouredLabel(infoPanel, "heightColonLabel", Qt::black, colonFont);
    heightColon->setText(QStringLiteral(":"));
    info->addWidget(heightColon);
    info->addWidget(m_heightLabel);
    auto *open = colouredLabel(infoPanel, "openLabel", Qt::gray, grey);
    open->setText(QStringLiteral("("));
    auto *close = colouredLabel(infoPanel, "closeLabel", Qt::gray, grey);
    close->setText(QStringLiteral(")"));
    info->addSpacing(4);
    info->addWidget(open);
    info->addWidget(m_minimumLabel);
    info->addWidget(close);
    info->addStretch();
    auto *resizeImage = new QSizeGrip(infoPanel);
    resizeImage->setObjectName(QStringLiteral("resizeImage"));
    info->addWidget(resizeImage, 0, Qt::AlignBottom | Qt::AlignRight);
    // Narrower than its texts, the line cuts them off at the right instead of stacking them.
    QScrollArea *infoClip = clipArea(m_statusPages, "infoClip");
    infoClip->setWidget(infoPanel);
    m_statusPages->addWidget(infoClip);

    m_hintLabel = colouredLabel(m_statusPages, "hintLabel", Qt::blue,
                                pixelFont("Times New Roman", 15, false, true));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_statusPages->addWidget(m_hintLabel);

    auto *startPanel = new QWidget(m_statusPages);
    startPanel->setObjectName(QStringLiteral("startPanel"));
    auto *start = new QHBoxLayout(startPanel);
    start->setContentsMargins(4, 0, 0, 0);
    m_statusStartLabel = colouredLabel(startPanel, "statusStartLabel", QColor(0x80, 0, 0x80),
                                       pixelFont("Tahoma", 13));
    m_statusStartLabel->setAlignment(Qt::AlignCenter);
    start->addWidget(m_statusStartLabel, 1);
    auto *startResizeImage = new QSizeGrip(startPanel);
    startResizeImage->setObjectName(QStringLiteral("startResizeImage"));
    start->addWidget(startResizeImage, 0, Qt::AlignBottom | Qt::AlignRight);
    m_statusPages->addWidget(startPanel);

    static_cast<QVBoxLayout *>(parent->layout())->addWidget(statusBarPanel);
}

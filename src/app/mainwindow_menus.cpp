// SPDX-License-Identifier: MIT
// The main window's menus: the menu bar, its drop-down menus and the list's popup menu.
#include "app/mainwindow.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QStyleOptionMenuItem>
#include <QToolButton>

#include "core/programvalues.h"
#include "core/settings.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/pictureview.h"

namespace {

// The list's popup menu draws itself: 22-pixel items with a white picture strip, an aqua
// framed highlight with teal text, thin separators.
class ListPopupStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Only menu items are resized; every other content type keeps the base style's size. The width
    // is at least the item's text without its mnemonic ampersand, plus 27 pixels before it (where
    // drawControl starts the text) and 16 after. For example, a text measuring 40 pixels gives at
    // least 83.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            // Separators are 3 pixels high and every other item is 22. If the option is not a
            // menu-item option, the height is still 22.
            result.setHeight(item && item->menuItemType == QStyleOptionMenuItem::Separator ? 3
                                                                                           : 22);
            // Without a menu-item option there is no text to measure, so the base style's width
            // stands.
            if (item)
                result.setWidth(std::max(
                    result.width(),
                    27 + item->fontMetrics.horizontalAdvance(QString(item->text).remove(u'&')) +
                        16));
        }
        return result;
    }

    // Only CE_MenuItem with a menu-item option is painted here; all other elements go to the base
    // style. The painter is saved and restored on both of these paths, so the caller's pen and
    // font come back unchanged.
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
        // The window colour is laid under every item first, separators included, so nothing of the
        // base style shows through.
        painter->fillRect(r, item->palette.color(QPalette::Window));
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            painter->setPen(item->palette.color(QPalette::Disabled, QPalette::Text));
            // The line starts at 26, just right of the 25-pixel white picture strip, and sits one
            // pixel below the top of the 3-pixel separator item.
            painter->drawLine(r.left() + 26, r.top() + 1, r.right(), r.top() + 1);
            painter->restore();
            return;
        }
        // A selected item's aqua fill covers the whole row, the strip included. The blue frame is
        // shrunk by one pixel on the right and bottom so that its outline stays inside the item's
        // rectangle.
        const bool selected = item->state & State_Selected;
        QColor text(0, 0, 0x80); // navy
        if (selected) {
            painter->fillRect(r, QColor(0, 0xFF, 0xFF));
            painter->setPen(Qt::blue);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            text = QColor(0, 0x80, 0x80); // teal
        } else {
            // Only unselected items get the white strip, 25 pixels wide, behind the icon.
            painter->fillRect(QRect(r.left(), r.top(), 25, r.height()), Qt::white);
        }
        // A null icon is skipped, leaving the strip empty. Otherwise the icon is painted at 16 by
        // 16, 3 pixels in from the item's top left.
        if (!item->icon.isNull())
            item->icon.paint(painter, QRect(r.left() + 3, r.top() + 3, 16, 16));
        painter->setPen(text);
        painter->setFont(item->font);
        // The text starts at 27, the same offset sizeFromContents reserves. Ampersands are
        // stripped because the text is drawn as plain text, so no mnemonic is underlined.
        painter->drawText(QRect(r.left() + 27, r.top() + 3, r.width() - 27, r.height() - 3),
                          Qt::AlignLeft | Qt::AlignTop, QString(item->text).remove(u'&'));
        painter->restore();
    }
};

} // namespace

// Creates the menu bar's five drop-down menus and the list's popup menu. Every action gets an
// empty text here; the object names are what tell them apart. The bar shows the menus in the order
// addMenu is called.
void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    // Adds one action with an empty text to the menu. It sets an icon only when the index is not
    // negative (the default of -1 means no icon) and a shortcut only when the key sequence is not
    // empty. It connects triggered only when a slot is given; callers that pass nullptr connect a
    // lambda or another receiver themselves.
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
    // The project commands are inserted where this call stands, between the two separators.
    buildProjectCommands(m_fileMenu);
    m_fileMenu->addSeparator();
    m_propertiesAction =
        action(m_fileMenu, "propertiesAction", QKeySequence(Qt::ALT | Qt::Key_Return),
               &MainWindow::onPropertiesTriggered, MenuImageProperties);
    m_fileMenu->addSeparator();
    m_exitAction = action(m_fileMenu, "exitAction", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr,
                          MenuImageExit);
    // Exit has no MainWindow slot, so it closes the window directly.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_languageMenu = bar->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    m_englishAction = action(m_languageMenu, "englishAction", {}, nullptr, MenuImageEnglish);
    m_russianAction = action(m_languageMenu, "russianAction", {}, nullptr, MenuImageRussian);
    // The language in force shows checked (and disabled) in the menu.
    m_englishAction->setCheckable(true);
    m_russianAction->setCheckable(true);
    // Language 0 is English and 1 is Russian, the same numbering the toolbar passes to uiText.
    connect(m_englishAction, &QAction::triggered, this, [this] { switchLanguage(0); });
    connect(m_russianAction, &QAction::triggered, this, [this] { switchLanguage(1); });

    m_editMenu = bar->addMenu(QString());
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    buildHistoryCommands(m_editMenu);
    m_editMenu->addSeparator();
    m_deleteAction = action(m_editMenu, "deleteAction", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                            &MainWindow::onDeleteTriggered, MenuImageDelete);
    buildClipboardCommands(m_editMenu);
    // Move is a submenu; its menu action carries the icon and the object name. Up and down pass 0
    // and 1 to onMoveTriggered, as the popup's items do.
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
    m_fitPreviewAction = action(m_toolsMenu, "fitPreviewAction", QKeySequence(Qt::CTRL | Qt::Key_0),
                                nullptr, MenuImageFitPreview);
    // Both switches take their state from the settings before their toggled handlers are
    // connected, so this first setChecked neither writes the settings back nor touches m_preview.
    // buildUi calls this before the preview or the toolbar buttons exist.
    m_fitPreviewAction->setCheckable(true);
    m_fitPreviewAction->setChecked(g_settings.fitPreview != 0);
    m_smoothAction = action(m_toolsMenu, "smoothAction", {}, nullptr, -1);
    m_smoothAction->setCheckable(true);
    m_smoothAction->setChecked(g_settings.smooth != 0);
    // toggled, not triggered: a setChecked from code (onOptionsTriggered, the toolbar's Fit
    // buttons) also stores the setting and updates the preview.
    connect(m_smoothAction, &QAction::toggled, this, [this](bool smooth) {
        g_settings.smooth = smooth ? 1 : 0;
        m_preview->setSmooth(smooth);
    });
    // Stores the setting and checks both Fit buttons to match. setChecked does not emit clicked,
    // so the buttons do not call back here. Turning fit off also returns the preview to actual
    // size.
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

    // The popup is a child of the main window. The style is parented to the popup because setStyle
    // does not take ownership, so it is deleted along with the popup.
    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("listPopup"));
    auto *popupStyle = new ListPopupStyle;
    popupStyle->setParent(m_listPopup);
    m_listPopup->setStyle(popupStyle);
    // Delete and Properties reuse the same slots as the Edit and File items, and the move items
    // use the same 0 and 1 as the Move submenu.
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
    // The caption commands are added to both the Edit menu and the popup.
    buildCaptionCommands(m_editMenu, m_listPopup);
    // A popup menu is a window of its own: Qt hands its hints to it, not to us.
    const auto tell = [this](const QString &tip) {
        // The status tip is sent to the main window as an event, so the window's own status-tip
        // handling shows it. aboutToHide sends an empty tip, which clears the hint when the popup
        // closes.
        QStatusTipEvent hint(tip);
        QCoreApplication::sendEvent(this, &hint);
    };
    connect(m_listPopup, &QMenu::hovered, this, [tell](QAction *a) { tell(a->statusTip()); });
    connect(m_listPopup, &QMenu::aboutToHide, this, [tell] { tell(QString()); });

    // Each drop-down menu gets its own renderer: aqua selection on white, the menu font.
    rightJustifyMenuItem(bar, m_helpMenu->menuAction(), true);
    sharedMenuRenderer()->hookMenu(bar);
    // Only the five bar menus are hooked; the list popup keeps its ListPopupStyle. Each drop-down
    // gets a fresh renderer rather than one shared renderer.
    for (QMenu *menu : {m_fileMenu, m_languageMenu, m_editMenu, m_toolsMenu, m_helpMenu})
        createWindowMenuRenderer(this)->hookItemTree(menu->menuAction());
}

// SPDX-License-Identifier: MIT
// The resize tool's controls: menus, toolbar, picture area, button row and status bar.
#include "windows/resizetoolwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/hoverlabel.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/qtbitmap.h"
#include "look/shadowlabel.h"
#include "look/ballswitch.h"
#include "look/widgetstyle.h"
#include "windows/keyfilteredit.h"
#include "tools/tooltexts.h"
#include "core/mergetexts.h"

using namespace tooltexts;
namespace mt = mergetexts;

namespace {

// The displayed picture at its real size, painted straight from the bitmap (no copy, so a
// large result costs its memory once).
class BitmapView : public QWidget
{
public:
    // Keeps a reference to the bitmap, not a copy, so the bitmap must outlive the view; in the
    // window it is m_displayed, which lives as long as the window that owns the view.
    BitmapView(QWidget *parent, const imaging::Bitmap &bitmap) : QWidget(parent), m_bitmap(bitmap)
    {
    }

protected:
    // Paints at 1:1 with no scaling, so the widget's size must be set to the bitmap's size
    // elsewhere for the whole picture to be reachable by scrolling.
    void paintEvent(QPaintEvent *event) override
    {
        // A null bitmap paints nothing and leaves the background showing, which is the empty state
        // before any picture is opened.
        if (m_bitmap.isNull())
            return;
        QPainter painter(this);
        // Clips the exposed rectangle to the bitmap's bounds. For example, with a 300×200 bitmap
        // and an exposed rect at (250,150) of size 100×100, the area becomes (250,150) of size
        // 50×50, so nothing is read past the pixels.
        const QRect area = event->rect() & QRect(0, 0, m_bitmap.width(), m_bitmap.height());
        // The same rectangle is used as target and source, so each widget pixel maps to the same
        // bitmap pixel and only the damaged part is repainted.
        painter.drawImage(area, wrapBitmap(m_bitmap), area);
    }

private:
    const imaging::Bitmap &m_bitmap;
};

} // namespace

// Builds the window from top to bottom: menu bar, a two-page body, the button row and the status
// bar. buildStatusBar appends to this column through layout(), so the column must exist before it
// runs, and the call order here sets the vertical order.
void ResizeToolWindow::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildMenus creates m_mainMenu, so it has to run before setMenuBar is given the pointer.
    buildMenus();
    column->setMenuBar(m_mainMenu);

    // The body stack's page 0 is the information label and page 1 is the general panel with the
    // toolbar and the picture; the add order fixes these indices.
    m_bodyPanel = new QStackedWidget(this);
    m_bodyPanel->setObjectName(QStringLiteral("bodyPanel"));
    m_informationLabel = makeInformationLabel(m_bodyPanel);
    m_bodyPanel->addWidget(m_informationLabel);

    m_generalPanel = new QWidget(m_bodyPanel);
    m_generalPanel->setObjectName(QStringLiteral("generalPanel"));
    // This layout must be set on m_generalPanel before buildToolbar runs, because buildToolbar
    // casts parent->layout() to QVBoxLayout and adds its toolbar to it.
    auto *general = new QVBoxLayout(m_generalPanel);
    general->setContentsMargins(0, 0, 0, 0);
    general->setSpacing(0);
    buildToolbar(m_generalPanel);
    m_scrollBox = new QScrollArea(m_generalPanel);
    m_scrollBox->setObjectName(QStringLiteral("scrollBox"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    // Without widget resizing, the scroll area leaves the view at whatever size it is given and
    // scrolls over it instead of stretching it to the viewport.
    m_scrollBox->setWidgetResizable(false);
    m_modifiedImage = new BitmapView(m_scrollBox, m_displayed);
    m_modifiedImage->setObjectName(QStringLiteral("modifiedImage"));
    // Starts at 0×0 so that, before a picture is shown, there is nothing to scroll.
    m_modifiedImage->resize(0, 0);
    m_scrollBox->setWidget(m_modifiedImage);
    setProgramCursor(m_scrollBox, CursorArrow);
    // Stretch 1 gives the picture area all the height the toolbar does not use.
    general->addWidget(m_scrollBox, 1);
    m_bodyPanel->addWidget(m_generalPanel);
    column->addWidget(m_bodyPanel, 1);

    // buildButtons creates m_buttonsPages, so it must run before the stack is added to the column.
    buildButtons();
    column->addWidget(m_buttonsPages);
    buildStatusBar();
    setProgramCursor(this, CursorArrow);
}

void ResizeToolWindow::buildMenus()
{
    m_mainMenu = new QMenuBar(this);
    m_mainMenu->setObjectName(QStringLiteral("mainMenu"));
    // Creates one menu item with an icon and an empty caption; applyTexts fills in captions and
    // hints later. A null slot leaves the item unconnected, and the caller may wire it in another
    // way.
    const auto action = [this](QMenu *menu, const char *name, const QKeySequence &keys,
                               void (ResizeToolWindow::*slot)(), int icon) {
        QAction *a = menu->addAction(imageMenu().icon(icon), QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_fileMenu = m_mainMenu->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_openAction = action(m_fileMenu, "openAction", QKeySequence(Qt::CTRL | Qt::Key_O),
                          &ResizeToolWindow::onOpenTriggered, MenuImageOpen);
    m_saveAction = action(m_fileMenu, "saveAction", QKeySequence(Qt::CTRL | Qt::Key_S),
                          &ResizeToolWindow::onSaveTriggered, MenuImageSave);
    m_fileMenu->addSeparator();
    m_propertiesAction =
        action(m_fileMenu, "propertiesAction", QKeySequence(Qt::ALT | Qt::Key_Return),
               &ResizeToolWindow::onPropertiesTriggered, MenuImageProperties);
    m_fileMenu->addSeparator();
    m_closeAction = action(m_fileMenu, "closeAction", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr,
                           MenuImageClose);
    // Close has no member slot, so it is connected straight to reject and ends the dialog as a
    // cancel.
    connect(m_closeAction, &QAction::triggered, this, &QDialog::reject);

    m_toolsMenu = m_mainMenu->addMenu(QString());
    m_toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
    // Calculator and Keyboard are created with no slot and have no connection in this file.
    m_calculatorAction =
        action(m_toolsMenu, "calculatorAction", QKeySequence(Qt::CTRL | Qt::Key_Return), nullptr,
               MenuImageCalculator);
    m_toolsMenu->addSeparator();
    m_smoothAction = m_toolsMenu->addAction(QString());
    m_smoothAction->setObjectName(QStringLiteral("smoothAction"));
    m_smoothAction->setCheckable(true);
    // The checked state is set before the toggled connection exists, so loading the setting does
    // not write it back. After that, every toggle stores 1 or 0 in g_settings.resizeSmooth.
    m_smoothAction->setChecked(g_settings.resizeSmooth != 0);
    connect(m_smoothAction, &QAction::toggled, this,
            [](bool smooth) { g_settings.resizeSmooth = smooth ? 1 : 0; });
    m_helpMenu = m_mainMenu->addMenu(QString());
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_keyboardAction = action(m_helpMenu, "keyboardAction", {}, nullptr, MenuImageKeyboard);
    m_aboutAction = action(m_helpMenu, "aboutAction", {}, nullptr, MenuImageAbout);
    connect(m_aboutAction, &QAction::triggered, this, [] { showAbout(); });

    // The three drop-down menus and the bar itself are each passed to hookMenu separately.
    for (QMenu *menu : {m_fileMenu, m_toolsMenu, m_helpMenu})
        createWindowMenuRenderer(this)->hookMenu(menu);
    createWindowMenuRenderer(this)->hookMenu(m_mainMenu);
    rightJustifyMenuItem(m_mainMenu, m_helpMenu->menuAction(), true);
}

void ResizeToolWindow::buildToolbar(QWidget *parent)
{
    auto *toolbarPanel = new QFrame(parent);
    toolbarPanel->setObjectName(QStringLiteral("toolbarPanel"));
    toolbarPanel->setFrameShape(QFrame::StyledPanel);
    // The toolbar keeps a fixed 32-pixel height, and its contents are centred vertically in the
    // row below.
    toolbarPanel->setFixedHeight(32);
    auto *row = new QHBoxLayout(toolbarPanel);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(3);
    const QFont font = pixelFont("Times New Roman", 16, true);
    m_modifiedLabel = colouredLabel(toolbarPanel, "modifiedLabel", QColor(0x80, 0, 0x80), font);
    auto *colon = colouredLabel(toolbarPanel, "colonLabel", Qt::black, font);
    colon->setText(QStringLiteral(": "));
    // Builds a clickable caption in blue with a teal hover colour. The font is captured by
    // reference, which is only valid because every call happens before this function returns. Each
    // label's events also pass through this window's eventFilter.
    const auto hover = [toolbarPanel, &font, this](const char *name) {
        auto *l = new HoverLabel(toolbarPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        l->setFontColorMove(QColor(0, 0x80, 0x80));
        l->installEventFilter(this);
        setProgramCursor(l, CursorHand);
        return l;
    };
    m_widthLabel = hover("widthLabel");
    // The switch starts unchecked, and each click goes to onSwitchClicked.
    m_heightSwitch = new BallSwitch(toolbarPanel);
    m_heightSwitch->setObjectName(QStringLiteral("RxSwitch"));
    m_heightSwitch->setChecked(false);
    m_heightSwitch->setFixedSize(16, 16);
    setProgramCursor(m_heightSwitch, CursorHand);
    connect(m_heightSwitch, &QAbstractButton::clicked, this, &ResizeToolWindow::onSwitchClicked);
    m_heightLabel = hover("heightLabel");
    m_modifiedEdit = new QLineEdit(toolbarPanel);
    m_modifiedEdit->setObjectName(QStringLiteral("modifiedEdit"));
    m_modifiedEdit->setFont(pixelFont("Tahoma", 16, true));
    // Typing is capped at 6 characters. The width is measured for seven 9s plus 8 pixels, so a
    // full entry fits with room to spare.
    setTypingLimit(m_modifiedEdit, 6);
    m_modifiedEdit->setFixedWidth(
        m_modifiedEdit->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 8);
    // The key filter also makes Return act like the goto button, so both paths run onGotoClicked.
    auto *filter = KeyFilterEdit::install(m_modifiedEdit, KeyFilterEdit::numberFilter(0));
    filter->setSelectOnEntry(false);
    filter->setEnterHandler([this] { onGotoClicked(); });
    // Every edit reruns updateCommandStates, so the commands follow the number as it is typed.
    connect(m_modifiedEdit, &QLineEdit::textChanged, this, &ResizeToolWindow::updateCommandStates);
    m_gotoButton = new QToolButton(toolbarPanel);
    m_gotoButton->setObjectName(QStringLiteral("gotoButton"));
    m_gotoButton->setAutoRaise(true);
    m_gotoButton->setIcon(imageMenu().icon(MenuImageResize));
    m_gotoButton->setIconSize(QSize(16, 16));
    m_gotoButton->setFixedSize(24, 24);
    // Without focus, clicking the button leaves the keyboard focus in the edit.
    m_gotoButton->setFocusPolicy(Qt::NoFocus);
    setProgramCursor(m_gotoButton, CursorHand);
    connect(m_gotoButton, &QToolButton::clicked, this, &ResizeToolWindow::onGotoClicked);
    // The widgets are added left to right in this order, and the trailing stretch keeps them
    // packed to the left.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_modifiedLabel, colon, m_widthLabel, m_heightSwitch,
                                          m_heightLabel, m_modifiedEdit, m_gotoButton})
        row->addWidget(w, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setProgramCursor(m_modifiedLabel, CursorHand);
    // This relies on parent having a QVBoxLayout, which buildUi sets on m_generalPanel before
    // calling this.
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(toolbarPanel);
}

void ResizeToolWindow::buildButtons()
{
    // Page 0 is English and page 1 is Russian, in the order the page calls below create them.
    // applyTexts selects the page by this index.
    m_buttonsPages = new QStackedWidget(this);
    m_buttonsPages->setObjectName(QStringLiteral("buttonsPages"));
    m_buttonsPages->setFixedHeight(35);
    const auto page = [this](const char *name) {
        auto *pnl = new QWidget(m_buttonsPages);
        pnl->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(pnl);
        row->setContentsMargins(5, 5, 5, 5);
        row->setSpacing(5);
        m_buttonsPages->addWidget(pnl);
        return row;
    };
    QHBoxLayout *english = page("englishPanel");
    QHBoxLayout *russian = page("russianPanel");
    // The buttons have a fixed size, are not auto-default and take no focus, so Return in the edit
    // does not press a button and a click does not move the focus.
    const auto button = [](QHBoxLayout *row, const char *name, int width) {
        auto *b = new HoverButton(row->parentWidget());
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 25);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    // The Russian buttons get their own widths (90/85/85 against 75) to fit their captions. The
    // stretch pushes Close to the right edge on both pages.
    m_saveEnglishButton = button(english, "saveEnglishButton", 75);
    m_openEnglishButton = button(english, "openEnglishButton", 75);
    english->addStretch(1);
    m_closeEnglishButton = button(english, "closeEnglishButton", 75);
    m_saveRussianButton = button(russian, "saveRussianButton", 90);
    m_openRussianButton = button(russian, "openRussianButton", 85);
    russian->addStretch(1);
    m_closeRussianButton = button(russian, "closeRussianButton", 85);

    const QFont font = pixelFont("MS Sans Serif", 11);
    // glyphs and colours are matched by index: Save is green, Open is navy and Close is red.
    const std::array<std::pair<HoverButton *, int>, 3> glyphs = {
        {{m_saveEnglishButton, MenuImageSave},
         {m_openEnglishButton, MenuImageOpen},
         {m_closeEnglishButton, MenuImageClose}}};
    const std::array<QColor, 3> colours = {QColor(0, 0x80, 0), QColor(0, 0, 0x80), Qt::red};
    // Only the English buttons are styled and connected here. The Russian ones are filled below by
    // copyHoverButton from their English counterparts.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        HoverButton *b = glyphs[i].first;
        b->setIcon(imageMenu().icon(glyphs[i].second));
        b->setFont(font);
        setTextColour(b, colours[i], QPalette::ButtonText);
        b->setFontColorMove(QColor(0, 0x80, 0x80));
        setProgramCursor(b, CursorHand);
    }
    connect(m_saveEnglishButton, &QPushButton::clicked, this, &ResizeToolWindow::onSaveTriggered);
    connect(m_openEnglishButton, &QPushButton::clicked, this, &ResizeToolWindow::onOpenTriggered);
    connect(m_closeEnglishButton, &QPushButton::clicked, this, &QDialog::reject);
    // The texts are fixed to language 0 and language 1 rather than the current language, so both
    // pages are complete and applyTexts only has to switch between them.
    m_saveEnglishButton->setText(uiText(Save, 0));
    setHint(m_saveEnglishButton, clickHint(uiText(mt::ClickHereTo, 0) + uiText(SaveHint, 0)));
    m_openEnglishButton->setText(uiText(mt::Open, 0));
    setHint(m_openEnglishButton, clickHint(uiText(mt::ClickHereTo, 0) + uiText(mt::OpenHint, 0)));
    m_closeEnglishButton->setText(uiText(Close, 0));
    setHint(m_closeEnglishButton, uiText(CloseButtonHint, 0));
    copyHoverButton(m_saveRussianButton, m_saveEnglishButton, uiText(Save, 1),
                    clickHint(uiText(mt::ClickHereTo, 1) + uiText(SaveHint, 1)));
    copyHoverButton(m_openRussianButton, m_openEnglishButton, uiText(mt::Open, 1),
                    clickHint(uiText(mt::ClickHereTo, 1) + uiText(mt::OpenHint, 1)));
    copyHoverButton(m_closeRussianButton, m_closeEnglishButton, uiText(Close, 1),
                    uiText(CloseButtonHint, 1));
}

void ResizeToolWindow::buildStatusBar()
{
    auto *statusBarPanel = new QFrame(this);
    statusBarPanel->setObjectName(QStringLiteral("statusBarPanel"));
    // The status bar keeps a fixed 22-pixel height, with a size grip at its bottom-right corner so
    // the dialog can be resized.
    statusBarPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBarPanel->setFixedHeight(22);
    auto *holder = new QHBoxLayout(statusBarPanel);
    holder->setContentsMargins(1, 1, 1, 1);
    holder->setSpacing(0);
    // Page 0 holds the size and path, page 1 the hint and page 2 the start text. m_statusPage
    // starts at 2, which is the start text.
    m_statusBarPages = new QStackedWidget(statusBarPanel);
    m_statusBarPages->setObjectName(QStringLiteral("statusBarPages"));
    holder->addWidget(m_statusBarPages, 1);
    holder->addWidget(new QSizeGrip(statusBarPanel), 0, Qt::AlignBottom | Qt::AlignRight);

    auto *infoPanel = new QWidget(m_statusBarPages);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    auto *info = new QHBoxLayout(infoPanel);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(6);
    m_sizeLabel =
        colouredLabel(infoPanel, "sizeLabel", QColor(0, 0, 0x80), pixelFont("Tahoma", 13, true));
    m_sizeLabel->setMinimumWidth(110);
    auto *divider = new QFrame(infoPanel);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_pathPanel = new QWidget(infoPanel);
    m_pathPanel->setObjectName(QStringLiteral("pathPanel"));
    // Events on the path panel go through this window's eventFilter as well.
    m_pathPanel->installEventFilter(this);
    auto *pathRow = new QHBoxLayout(m_pathPanel);
    pathRow->setContentsMargins(0, 0, 0, 0);
    m_pathLabel =
        colouredLabel(m_pathPanel, "pathLabel", QColor(0x80, 0, 0), pixelFont("Tahoma", 12));
    // With an ignored horizontal size policy and a minimum width of 1, a long path is cut off
    // instead of widening the window.
    m_pathLabel->setMinimumWidth(1);
    m_pathLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathRow->addWidget(m_pathLabel);
    info->addWidget(m_sizeLabel);
    info->addWidget(divider);
    info->addWidget(m_pathPanel, 1);
    m_statusBarPages->addWidget(infoPanel);

    m_hintLabel = colouredLabel(m_statusBarPages, "hintLabel", Qt::blue,
                                pixelFont("Times New Roman", 15, false, true));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_statusBarPages->addWidget(m_hintLabel);
    m_statusStartLabel = colouredLabel(m_statusBarPages, "statusStartLabel", QColor(0x80, 0, 0x80),
                                       pixelFont("Tahoma", 13));
    m_statusStartLabel->setAlignment(Qt::AlignCenter);
    m_statusBarPages->addWidget(m_statusStartLabel);
    // layout() is the column built in buildUi, so the status bar goes below the button row.
    layout()->addWidget(statusBarPanel);
}

void ResizeToolWindow::applyTexts()
{
    // When g_settings.language is 1, the items marked padded get eight trailing spaces. Close,
    // Smooth, Keyboard and About are never padded.
    const QString suffix = g_settings.language == 1 ? QStringLiteral("        ") : QString();
    const auto menu = [](QMenu *m, const CatalogueText &caption, const CatalogueText &hint) {
        m->setTitle(uiText(caption));
        m->menuAction()->setStatusTip(hintStatus(uiText(hint)));
    };
    const auto item = [&suffix](QAction *a, const QString &caption, const QString &hint,
                                bool padded) {
        a->setText(caption + (padded ? suffix : QString()));
        a->setStatusTip(hintStatus(hint));
    };
    menu(m_fileMenu, mt::File, mt::FileHint);
    item(m_openAction, uiText(mt::Open), uiText(mt::OpenHint), true);
    item(m_saveAction, uiText(SaveMenu), uiText(SaveHint), true);
    item(m_propertiesAction, uiText(mt::Properties), uiText(mt::PropertiesHint), true);
    item(m_closeAction, uiText(Close), uiText(CloseHint), false);
    menu(m_toolsMenu, mt::Tools, mt::ToolsHint);
    item(m_calculatorAction, uiText(mt::Calculator), lowerFirst(uiText(CalcTitle)), true);
    // The Smooth hint's carriage returns become spaces, and simplified collapses the runs of
    // whitespace, so it fits on a single status line.
    item(m_smoothAction, uiText(displaytexts::Smooth),
         hintTooltip(uiText(displaytexts::SmoothHint)).replace(u'\r', u' ').simplified(), false);
    menu(m_helpMenu, mt::Help, mt::HelpHint);
    item(m_keyboardAction, uiText(mt::Keyboard), uiText(mt::KeyboardHint), false);
    // %s in the About caption is replaced with the program title.
    item(m_aboutAction, uiText(mt::About).replace(QLatin1String("%s"), g_programTitle), uiText(mt::AboutHint),
         false);

    m_informationLabel->setText(uiText(mt::Information));
    m_modifiedLabel->setText(uiText(Modification));
    m_widthLabel->setText(uiText(Width));
    m_heightLabel->setText(uiText(Height));
    setHint(m_widthLabel, uiText(WidthHint));
    setHint(m_heightLabel, uiText(HeightHint));
    setHint(m_modifiedEdit, uiText(ModifHint));
    setHint(m_gotoButton, uiText(GotoHint));
    setHint(m_sizeLabel, uiText(mt::PictureSizeHint));
    m_statusStartLabel->setText(uiText(mt::StatusStart));
    // Shows the Russian button page only when g_currentLanguage is 1; any other value shows the
    // English page.
    m_buttonsPages->setCurrentIndex(g_currentLanguage == 1 ? 1 : 0);
}

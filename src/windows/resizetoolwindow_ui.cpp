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
#include "windows/tooltexts.h"
#include "core/mergetexts.h"

using namespace tooltexts;
namespace mt = mergetexts;

namespace {

// The displayed picture at its real size, painted straight from the bitmap (no copy, so a
// large result costs its memory once).
class BitmapView : public QWidget
{
public:
    BitmapView(QWidget *parent, const imaging::Bitmap &bitmap) : QWidget(parent), m_bitmap(bitmap)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_bitmap.isNull())
            return;
        QPainter painter(this);
        const QRect area = event->rect() & QRect(0, 0, m_bitmap.width(), m_bitmap.height());
        painter.drawImage(area, WrapBitmap(m_bitmap), area);
    }

private:
    const imaging::Bitmap &m_bitmap;
};

} // namespace

void ResizeToolWindow::buildUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildMenus();
    column->setMenuBar(MainMenu);

    pnlBody = new QStackedWidget(this);
    pnlBody->setObjectName(QStringLiteral("pnlBody"));
    lblInformation = MakeInformationLabel(pnlBody);
    pnlBody->addWidget(lblInformation);

    pnlGeneralPanel = new QWidget(pnlBody);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    auto *general = new QVBoxLayout(pnlGeneralPanel);
    general->setContentsMargins(0, 0, 0, 0);
    general->setSpacing(0);
    buildToolbar(pnlGeneralPanel);
    ScrollBox = new QScrollArea(pnlGeneralPanel);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(false);
    imgModif = new BitmapView(ScrollBox, m_displayed);
    imgModif->setObjectName(QStringLiteral("imgModif"));
    imgModif->resize(0, 0);
    ScrollBox->setWidget(imgModif);
    SetZolvCursor(ScrollBox, CUR3DARROW);
    general->addWidget(ScrollBox, 1);
    pnlBody->addWidget(pnlGeneralPanel);
    column->addWidget(pnlBody, 1);

    buildButtons();
    column->addWidget(nbButtons);
    buildStatusBar();
    SetZolvCursor(this, CUR3DARROW);
}

void ResizeToolWindow::buildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto action = [this](QMenu *menu, const char *name, const QKeySequence &keys,
                               void (ResizeToolWindow::*slot)(), int icon) {
        QAction *a = menu->addAction(ImageMenu().icon(icon), QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnFile = MainMenu->addMenu(QString());
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnOpen = action(mnFile, "mnOpen", QKeySequence(Qt::CTRL | Qt::Key_O), &ResizeToolWindow::mnOpenClick,
                    imOpen);
    mnSave = action(mnFile, "mnSave", QKeySequence(Qt::CTRL | Qt::Key_S), &ResizeToolWindow::mnSaveClick,
                    imSave);
    mnFile->addSeparator();
    mnProperties = action(mnFile, "mnProperties", QKeySequence(Qt::ALT | Qt::Key_Return),
                          &ResizeToolWindow::mnPropertiesClick, imProperties);
    mnFile->addSeparator();
    mnClose = action(mnFile, "mnClose", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr, imClose);
    connect(mnClose, &QAction::triggered, this, &QDialog::reject);

    mnTools = MainMenu->addMenu(QString());
    mnTools->setObjectName(QStringLiteral("mnTools"));
    mnCalculator = action(mnTools, "mnCalculator", QKeySequence(Qt::CTRL | Qt::Key_Return), nullptr,
                          imCalculator);
    mnTools->addSeparator();
    m_smoothAction = mnTools->addAction(QString());
    m_smoothAction->setObjectName(QStringLiteral("smoothAction"));
    m_smoothAction->setCheckable(true);
    m_smoothAction->setChecked(Settings.ResizeSmooth != 0);
    connect(m_smoothAction, &QAction::toggled, this,
            [](bool smooth) { Settings.ResizeSmooth = smooth ? 1 : 0; });
    mnHelp = MainMenu->addMenu(QString());
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    mnKeyboard = action(mnHelp, "mnKeyboard", {}, nullptr, imKeyboard);
    mnAbout = action(mnHelp, "mnAbout", {}, nullptr, imAbout);
    connect(mnAbout, &QAction::triggered, this, [] { ShowAbout(); });

    for (QMenu *menu : {mnFile, mnTools, mnHelp})
        CreateWindowMenuRenderer(this)->HookMenu(menu);
    CreateWindowMenuRenderer(this)->HookMenu(MainMenu);
    RightJustifyMenuItem(MainMenu, mnHelp->menuAction(), true);
}

void ResizeToolWindow::buildToolbar(QWidget *parent)
{
    auto *pnlToolbar = new QFrame(parent);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFrameShape(QFrame::StyledPanel);
    pnlToolbar->setFixedHeight(32);
    auto *row = new QHBoxLayout(pnlToolbar);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(3);
    const QFont font = PixelFont("Times New Roman", 16, true);
    lblModif = ColouredLabel(pnlToolbar, "lblModif", QColor(0x80, 0, 0x80), font);
    auto *colon = ColouredLabel(pnlToolbar, "lblColon", Qt::black, font);
    colon->setText(QStringLiteral(": "));
    const auto hover = [pnlToolbar, &font, this](const char *name) {
        auto *l = new HoverLabel(pnlToolbar);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        l->setFontColorMove(QColor(0, 0x80, 0x80));
        l->installEventFilter(this);
        SetZolvCursor(l, CUR3DHAND);
        return l;
    };
    lblWidth = hover("lblWidth");
    RxSwitch = new TRxSwitch(pnlToolbar);
    RxSwitch->setObjectName(QStringLiteral("RxSwitch"));
    RxSwitch->setChecked(false);
    RxSwitch->setFixedSize(16, 16);
    SetZolvCursor(RxSwitch, CUR3DHAND);
    connect(RxSwitch, &QAbstractButton::clicked, this, &ResizeToolWindow::RxSwitchClick);
    lblHeight = hover("lblHeight");
    edModif = new QLineEdit(pnlToolbar);
    edModif->setObjectName(QStringLiteral("edModif"));
    edModif->setFont(PixelFont("Tahoma", 16, true));
    SetTypingLimit(edModif, 6);
    edModif->setFixedWidth(edModif->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 8);
    auto *filter = KeyFilterEdit::install(edModif, KeyFilterEdit::numberFilter(0));
    filter->setSelectOnEntry(false);
    filter->setEnterHandler([this] { btnGotoClick(); });
    connect(edModif, &QLineEdit::textChanged, this, &ResizeToolWindow::ComponentChange);
    btnGoto = new QToolButton(pnlToolbar);
    btnGoto->setObjectName(QStringLiteral("btnGoto"));
    btnGoto->setAutoRaise(true);
    btnGoto->setIcon(ImageMenu().icon(imResize));
    btnGoto->setIconSize(QSize(16, 16));
    btnGoto->setFixedSize(24, 24);
    btnGoto->setFocusPolicy(Qt::NoFocus);
    SetZolvCursor(btnGoto, CUR3DHAND);
    connect(btnGoto, &QToolButton::clicked, this, &ResizeToolWindow::btnGotoClick);
    for (QWidget *w : std::initializer_list<QWidget *>{lblModif, colon, lblWidth, RxSwitch,
                                                       lblHeight, edModif, btnGoto})
        row->addWidget(w, 0, Qt::AlignVCenter);
    row->addStretch(1);
    SetZolvCursor(lblModif, CUR3DHAND);
    static_cast<QVBoxLayout *>(parent->layout())->addWidget(pnlToolbar);
}

void ResizeToolWindow::buildButtons()
{
    nbButtons = new QStackedWidget(this);
    nbButtons->setObjectName(QStringLiteral("nbButtons"));
    nbButtons->setFixedHeight(35);
    const auto page = [this](const char *name) {
        auto *pnl = new QWidget(nbButtons);
        pnl->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(pnl);
        row->setContentsMargins(5, 5, 5, 5);
        row->setSpacing(5);
        nbButtons->addWidget(pnl);
        return row;
    };
    QHBoxLayout *english = page("pnlEnglish");
    QHBoxLayout *russian = page("pnlRussian");
    const auto button = [](QHBoxLayout *row, const char *name, int width) {
        auto *b = new TZolvBitBtn(row->parentWidget());
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 25);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    btnSave_E = button(english, "btnSave_E", 75);
    btnOpen_E = button(english, "btnOpen_E", 75);
    english->addStretch(1);
    btnClose_E = button(english, "btnClose_E", 75);
    btnSave_R = button(russian, "btnSave_R", 90);
    btnOpen_R = button(russian, "btnOpen_R", 85);
    russian->addStretch(1);
    btnClose_R = button(russian, "btnClose_R", 85);

    const QFont font = PixelFont("MS Sans Serif", 11);
    const std::array<std::pair<TZolvBitBtn *, int>, 3> glyphs = {
        {{btnSave_E, imSave}, {btnOpen_E, imOpen}, {btnClose_E, imClose}}};
    const std::array<QColor, 3> colours = {QColor(0, 0x80, 0), QColor(0, 0, 0x80), Qt::red};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        TZolvBitBtn *b = glyphs[i].first;
        b->setIcon(ImageMenu().icon(glyphs[i].second));
        b->setFont(font);
        SetTextColour(b, colours[i], QPalette::ButtonText);
        b->setFontColorMove(QColor(0, 0x80, 0x80));
        SetZolvCursor(b, CUR3DHAND);
    }
    connect(btnSave_E, &QPushButton::clicked, this, &ResizeToolWindow::mnSaveClick);
    connect(btnOpen_E, &QPushButton::clicked, this, &ResizeToolWindow::mnOpenClick);
    connect(btnClose_E, &QPushButton::clicked, this, &QDialog::reject);
    btnSave_E->setText(Tx(Save, 0));
    SetHint(btnSave_E, ClickHint(Tx(mt::ClickHereTo, 0) + Tx(SaveHint, 0)));
    btnOpen_E->setText(Tx(mt::Open, 0));
    SetHint(btnOpen_E, ClickHint(Tx(mt::ClickHereTo, 0) + Tx(mt::OpenHint, 0)));
    btnClose_E->setText(Tx(Close, 0));
    SetHint(btnClose_E, Tx(CloseButtonHint, 0));
    CopyHoverButton(btnSave_R, btnSave_E, Tx(Save, 1),
                    ClickHint(Tx(mt::ClickHereTo, 1) + Tx(SaveHint, 1)));
    CopyHoverButton(btnOpen_R, btnOpen_E, Tx(mt::Open, 1),
                    ClickHint(Tx(mt::ClickHereTo, 1) + Tx(mt::OpenHint, 1)));
    CopyHoverButton(btnClose_R, btnClose_E, Tx(Close, 1), Tx(CloseButtonHint, 1));
}

void ResizeToolWindow::buildStatusBar()
{
    auto *pnlStatusBar = new QFrame(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlStatusBar->setFixedHeight(22);
    auto *holder = new QHBoxLayout(pnlStatusBar);
    holder->setContentsMargins(1, 1, 1, 1);
    holder->setSpacing(0);
    nbStatusBar = new QStackedWidget(pnlStatusBar);
    nbStatusBar->setObjectName(QStringLiteral("nbStatusBar"));
    holder->addWidget(nbStatusBar, 1);
    holder->addWidget(new QSizeGrip(pnlStatusBar), 0, Qt::AlignBottom | Qt::AlignRight);

    auto *pnlInfo = new QWidget(nbStatusBar);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    auto *info = new QHBoxLayout(pnlInfo);
    info->setContentsMargins(4, 0, 4, 0);
    info->setSpacing(6);
    lblSize = ColouredLabel(pnlInfo, "lblSize", QColor(0, 0, 0x80), PixelFont("Tahoma", 13, true));
    lblSize->setMinimumWidth(110);
    auto *divider = new QFrame(pnlInfo);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    pnlPath = new QWidget(pnlInfo);
    pnlPath->setObjectName(QStringLiteral("pnlPath"));
    pnlPath->installEventFilter(this);
    auto *pathRow = new QHBoxLayout(pnlPath);
    pathRow->setContentsMargins(0, 0, 0, 0);
    lblPath = ColouredLabel(pnlPath, "lblPath", QColor(0x80, 0, 0), PixelFont("Tahoma", 12));
    lblPath->setMinimumWidth(1);
    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathRow->addWidget(lblPath);
    info->addWidget(lblSize);
    info->addWidget(divider);
    info->addWidget(pnlPath, 1);
    nbStatusBar->addWidget(pnlInfo);

    lblHint = ColouredLabel(nbStatusBar, "lblHint", Qt::blue,
                            PixelFont("Times New Roman", 15, false, true));
    lblHint->setAlignment(Qt::AlignCenter);
    nbStatusBar->addWidget(lblHint);
    lblStatusStart = ColouredLabel(nbStatusBar, "lblStatusStart", QColor(0x80, 0, 0x80),
                                   PixelFont("Tahoma", 13));
    lblStatusStart->setAlignment(Qt::AlignCenter);
    nbStatusBar->addWidget(lblStatusStart);
    layout()->addWidget(pnlStatusBar);
}

void ResizeToolWindow::applyTexts()
{
    const QString suffix = Settings.Language == 1 ? QStringLiteral("        ") : QString();
    const auto menu = [](QMenu *m, const TLangText &caption, const TLangText &hint) {
        m->setTitle(Tx(caption));
        m->menuAction()->setStatusTip(HintStatus(Tx(hint)));
    };
    const auto item = [&suffix](QAction *a, const QString &caption, const QString &hint,
                                bool padded) {
        a->setText(caption + (padded ? suffix : QString()));
        a->setStatusTip(HintStatus(hint));
    };
    menu(mnFile, mt::File, mt::FileHint);
    item(mnOpen, Tx(mt::Open), Tx(mt::OpenHint), true);
    item(mnSave, Tx(SaveMenu), Tx(SaveHint), true);
    item(mnProperties, Tx(mt::Properties), Tx(mt::PropertiesHint), true);
    item(mnClose, Tx(Close), Tx(CloseHint), false);
    menu(mnTools, mt::Tools, mt::ToolsHint);
    item(mnCalculator, Tx(mt::Calculator), LowerFirst(Tx(CalcTitle)), true);
    item(m_smoothAction, Tx(displaytexts::Smooth), HintTooltip(Tx(displaytexts::SmoothHint)).replace(u'\r', u' ').simplified(),
         false);
    menu(mnHelp, mt::Help, mt::HelpHint);
    item(mnKeyboard, Tx(mt::Keyboard), Tx(mt::KeyboardHint), false);
    item(mnAbout, Tx(mt::About).replace(QLatin1String("%s"), ProgramTitle), Tx(mt::AboutHint),
         false);

    lblInformation->setText(Tx(mt::Information));
    lblModif->setText(Tx(Modification));
    lblWidth->setText(Tx(Width));
    lblHeight->setText(Tx(Height));
    SetHint(lblWidth, Tx(WidthHint));
    SetHint(lblHeight, Tx(HeightHint));
    SetHint(edModif, Tx(ModifHint));
    SetHint(btnGoto, Tx(GotoHint));
    SetHint(lblSize, Tx(mt::PictureSizeHint));
    lblStatusStart->setText(Tx(mt::StatusStart));
    nbButtons->setCurrentIndex(CurrentLanguage == 1 ? 1 : 0);
}

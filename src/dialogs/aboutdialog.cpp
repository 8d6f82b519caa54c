// SPDX-License-Identifier: MIT
#include "dialogs/aboutdialog.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "dialogs/aboutinfo.h"
#include "dialogs/helptexts.h"
#include "look/hoverbutton.h"
#include "look/cursors.h"
#include "look/hoverlabel.h"
#include "look/pictures.h"
#include "look/shadowlabel.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "look/widgetstyle.h"

namespace {

using namespace helptexts;

// The smallest window the window system draws with a caption: kind 9 grows from here.
constexpr int MinimumWindowWidth = 136;
constexpr int MinimumWindowHeight = 39;
constexpr int PanelBorder = 5;
constexpr int DesignWidth = 400;

// The texts stay stored until the next showing; one About window at a time.
QString g_version;
QString g_year;
bool g_showing = false;

void setButtonText(QWidget *w, const QColor &colour)
{
    SetTextColour(w, colour, QPalette::ButtonText);
}

} // namespace

TfrmAbout::TfrmAbout(const AboutInputs &inputs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_entranceTimer(new QTimer(this)), m_exitTimer(new QTimer(this)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(QApplication::windowIcon());
    PlaySoundResource(QStringLiteral("ZolvAbout"));

    m_facts = inputs.facts ? *inputs.facts : ReadSystemFacts();
    buildUi();
    applyTexts(inputs);
    // Room for the line with the widest clock, so the measured one fits when it arrives.
    lblInfo->setMinimumWidth(
        MeasureTextWidth(ProcessorLine(m_facts, 88888.0) + u' ', lblInfo->font()));
    if (inputs.clockMHz)
        showProcessorLine(*inputs.clockMHz);
    else
        startClockMeasurement();

    // The full client size: what the contents ask for, plus the border allowance.
    pnlGeneralPanel->adjustSize();
    const int allowance = std::max<int>(0, BorderAllowance);
    const int width = std::max(DesignWidth, pnlGeneralPanel->width()) + allowance;
    const int height = pnlGeneralPanel->height() + allowance;
    pnlGeneralPanel->setGeometry(0, 0, width, height);

    const int seconds = inputs.seconds ? *inputs.seconds : QTime::currentTime().second();
    m_plan = PlanAboutMotion(seconds, width, height, WindowConventions::workAreaFor(this),
                             MinimumWindowWidth, MinimumWindowHeight);
    // The window places itself; the conventions still pull it back after the user moves it.
    WindowConventions::install(this, true)->place(WindowPlacement::Keep);
    showFrame(EntranceStart(m_plan));

    m_entranceTimer->setInterval(AboutStepInterval(m_plan.kind));
    m_exitTimer->setInterval(AboutStepInterval(m_plan.kind));
    connect(m_entranceTimer, &QTimer::timeout, this, &TfrmAbout::entranceTick);
    connect(m_exitTimer, &QTimer::timeout, this, &TfrmAbout::exitTick);
}

TfrmAbout::~TfrmAbout()
{
    // The measurement writes into this window; it ends within its 500 ms.
    if (m_clockThread)
        m_clockThread->wait();
}

void TfrmAbout::buildUi()
{
    pnlGeneralPanel = new QFrame(this);
    pnlGeneralPanel->setObjectName(QStringLiteral("pnlGeneralPanel"));
    pnlGeneralPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *general = new QVBoxLayout(pnlGeneralPanel);
    general->setContentsMargins(PanelBorder + 3, PanelBorder + 3, PanelBorder + 3, PanelBorder + 3);
    general->setSpacing(4);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    imgIcon = new QLabel(pnlGeneralPanel);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(64, 64);
    DrawIconScaled(QIcon(QStringLiteral(":/icons/quiltora.svg")), imgIcon, true);
    head->addWidget(imgIcon, 0, Qt::AlignTop);

    auto *titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(0);
    lblTitle = new TRxLabel(pnlGeneralPanel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(37);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    QPalette purple = lblTitle->palette();
    purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    lblTitle->setPalette(purple);
    lblTitle->setShadowColor(Qt::white);
    lblTitle->setShadowSize(2);
    lblTitle->setAlignment(Qt::AlignCenter);
    titleColumn->addWidget(lblTitle);

    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(2);
    versionRow->addStretch(1);
    lblVM =
        ColouredLabel(pnlGeneralPanel, "lblVM", QColor(0x80, 0x00, 0x00), PixelFont("Tahoma", 13));
    lblVersion = ColouredLabel(pnlGeneralPanel, "lblVersion", QColor(0x00, 0x00, 0x80),
                               PixelFont("Tahoma", 13, true));
    lblBeta = ColouredLabel(pnlGeneralPanel, "lblBeta", QColor(0x80, 0x80, 0x00),
                            PixelFont("Tahoma", 13, true));
    versionRow->addWidget(lblVM);
    versionRow->addWidget(lblVersion);
    versionRow->addWidget(lblBeta);
    titleColumn->addLayout(versionRow);
    head->addLayout(titleColumn, 1);
    general->addLayout(head);

    // The two links, each centred in its row.
    auto linkLabel = [this](const char *name, const QColor &colour) {
        auto *l = new HoverLabel(pnlGeneralPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(PixelFont("Tahoma", 13, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->setFontColorMove(colour);
        l->setFontStyleMove(TFontStyle::Bold | TFontStyle::Underline);
        l->installEventFilter(this);
        SetZolvCursor(l, CUR3DHAND);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(l);
        row->addStretch(1);
        return std::pair{l, row};
    };
    auto [copyright, copyrightRow] = linkLabel("lblCopyright", QColor(0x00, 0x00, 0xFF));
    lblCopyright = copyright;
    general->addLayout(copyrightRow);
    auto [telephone, telephoneRow] = linkLabel("lblTelephone", QColor(0x00, 0x00, 0x80));
    lblTelephone = telephone;
    general->addLayout(telephoneRow);

    auto *rule = new QFrame(pnlGeneralPanel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Raised);
    general->addSpacing(2);
    general->addWidget(rule);
    general->addSpacing(2);

    const QFont lineFont = PixelFont("Tahoma", 13);
    auto *systemRow = new QHBoxLayout;
    systemRow->setSpacing(0);
    lblWindows = ColouredLabel(pnlGeneralPanel, "lblWindows", QColor(0x00, 0x00, 0xFF), lineFont);
    systemRow->addWidget(lblWindows);
    pnlCSDV = new QWidget(pnlGeneralPanel);
    pnlCSDV->setObjectName(QStringLiteral("pnlCSDV"));
    auto *csdv = new QHBoxLayout(pnlCSDV);
    csdv->setContentsMargins(0, 0, 0, 0);
    lblCSDV = ColouredLabel(pnlCSDV, "lblCSDV", QColor(0x80, 0x80, 0x00), lineFont);
    csdv->addWidget(lblCSDV);
    systemRow->addWidget(pnlCSDV);
    systemRow->addStretch(1);
    general->addLayout(systemRow);

    lblInfo = ColouredLabel(pnlGeneralPanel, "lblInfo", QColor(0x00, 0x00, 0x80), lineFont);
    // Room for the line before the clock is known, so the window keeps its size.
    lblInfo->setMinimumHeight(lblInfo->fontMetrics().height());
    general->addWidget(lblInfo);
    general->addSpacing(4);

    pnlButton = new QWidget(pnlGeneralPanel);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    pnlButton->setFocusPolicy(Qt::StrongFocus);
    auto *buttons = new QHBoxLayout(pnlButton);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addStretch(1);
    btnSysInfo = new TZolvBitBtn(pnlButton);
    btnSysInfo->setObjectName(QStringLiteral("btnSysInfo"));
    btnSysInfo->setFont(PixelFont("MS Sans Serif", 11, true));
    setButtonText(btnSysInfo, QColor(0x00, 0x00, 0xFF));
    btnSysInfo->setFontColorMove(QColor(0x00, 0x80, 0x80));
    btnSysInfo->setIcon(ButtonGlyphIcon(BBHELP));
    btnClose = new TZolvBitBtn(pnlButton);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFont(PixelFont("MS Sans Serif", 11, true));
    setButtonText(btnClose, QColor(0xFF, 0x00, 0x00));
    btnClose->setFontColorMove(QColor(0xFF, 0x00, 0xFF));
    btnClose->setIcon(ButtonGlyphIcon(BBABORT));
    for (TZolvBitBtn *b : {btnSysInfo, btnClose}) {
        b->setFixedSize(90, 25);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setIconSize(QSize(18, 18));
        b->setFontStyleMove(FontStylesOf(b->font()));
        SetZolvCursor(b, CUR3DHAND);
        buttons->addWidget(b);
    }
    connect(btnSysInfo, &QPushButton::clicked, this, &TfrmAbout::btnSysInfoClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    general->addWidget(pnlButton);

    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(pnlGeneralPanel, CUR3DARROW);
    SetZolvCursor(pnlButton, CUR3DARROW);
}

void TfrmAbout::applyTexts(const AboutInputs &inputs)
{
    // This window's hints follow the Language setting; its button captions stay English.
    const std::uint8_t language = Settings.Language;
    lblTitle->setText(ProgramTitle);
    lblVM->setText(QStringLiteral("v.m"));
    lblVersion->setText(inputs.version);
    lblBeta->setText(QStringLiteral(" BETA"));
    lblBeta->setVisible(inputs.beta);

    lblCopyright->setText(CopyrightLine(inputs.year));
    SetHint(lblCopyright, u' ' + Tx(HomePageHint, language) + QStringLiteral(" |"));
    lblTelephone->setText(MakerTelephone());
    SetHint(lblTelephone, u' ' + Tx(SendMailHint, language) + QStringLiteral(" |"));

    lblWindows->setText(m_facts.productName);
    const QString version = VersionLine(m_facts);
    lblCSDV->setText(QStringLiteral("  ") + version);
    pnlCSDV->setVisible(!version.trimmed().isEmpty());

    btnSysInfo->setText(QStringLiteral("SysInfo..."));
    SetHint(btnSysInfo, u' ' + Tx(SysInfoHint, language) + QStringLiteral(" |"));
    btnClose->setText(QStringLiteral("Close"));
    SetHint(btnClose, Tx(CloseHint, language));
}

void TfrmAbout::startClockMeasurement()
{
    // The measurement sleeps 500 ms; on a worker thread the window paints meanwhile.
    double *result = &m_measuredMHz;
    m_clockThread = QThread::create([result] { *result = MeasureProcessorClockMHz(); });
    m_clockThread->setParent(this);
    connect(m_clockThread, &QThread::finished, this, [this] { showProcessorLine(m_measuredMHz); });
    m_clockThread->start();
}

void TfrmAbout::showProcessorLine(double clockMHz)
{
    lblInfo->setText(ProcessorLine(m_facts, clockMHz));
}

bool TfrmAbout::entranceRunning() const
{
    return m_entranceTimer->isActive();
}

bool TfrmAbout::exitRunning() const
{
    return m_exitTimer->isActive();
}

void TfrmAbout::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_openUrl = std::move(opener);
}

void TfrmAbout::showFrame(const AboutFrame &frame)
{
    m_frame = frame;
    setFixedSize(frame.width, frame.height);
    move(frame.left, frame.top);
}

bool TfrmAbout::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        setWindowTitle(QStringLiteral(" About for «") +
                       QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                       QStringLiteral("» ..."));
    return QDialog::event(event);
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmAbout::FormActivate()
{
    setWindowTitle(QStringLiteral(" About for «") +
                   QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                   QStringLiteral("» ..."));
    // Once per showing: a later activation finds the window in place.
    showFrame(m_frame);
    if (m_frame == m_plan.final)
        return;
    m_entranceTimer->start();
}

void TfrmAbout::entranceTick()
{
    AboutFrame next = m_frame;
    const bool more = EntranceStep(m_plan, next);
    showFrame(next);
    if (m_plan.kind == 0)
        repaint();
    if (!more)
        m_entranceTimer->stop();
}

void TfrmAbout::done(int result)
{
    if (m_exitDone || !isVisible()) {
        m_exitTimer->stop();
        m_entranceTimer->stop();
        QDialog::done(result);
        return;
    }
    m_result = result;
    if (!m_exitTimer->isActive()) {
        m_entranceTimer->stop();
        m_exitTimer->start();
    }
}

void TfrmAbout::exitTick()
{
    AboutFrame next = m_frame;
    if (ExitStep(m_plan, next)) {
        showFrame(next);
        if (m_plan.kind == 0)
            repaint();
        return;
    }
    m_exitTimer->stop();
    m_exitDone = true;
    QDialog::done(m_result);
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblCopyright)
            lblCopyrightClick();
        else if (watched == lblTelephone)
            lblTelephoneClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::lblCopyrightClick()
{
    openLink(QUrl(MakerHomePage()));
}

void TfrmAbout::lblTelephoneClick()
{
    openLink(QUrl(MakerMailLink(ProgramTitle)));
}

void TfrmAbout::openLink(const QUrl &url)
{
    if (!m_openUrl(url))
        ShowMessageBox(Tx(LoadPageFailed, Settings.Language), mkError, false);
}

void TfrmAbout::btnSysInfoClick()
{
    pnlButton->setFocus();
    // A desktop without such a program simply shows nothing.
    StartSystemInformation();
}

void ShowAboutWindow(const QString &version, const QString &year, bool beta)
{
    // F1 inside the About window asks for it again; one is enough.
    if (g_showing)
        return;
    g_showing = true;
    struct Showing
    {
        ~Showing() { g_showing = false; }
    } showing;
    g_version = version;
    g_year = year;
    AboutInputs inputs;
    inputs.version = g_version;
    inputs.year = g_year;
    inputs.beta = beta;
    TfrmAbout window(inputs);
    window.exec();
}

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
// Together with MinimumWindowWidth, this is the smallest frame passed to planAboutMotion.
constexpr int MinimumWindowHeight = 39;
constexpr int PanelBorder = 5;
constexpr int DesignWidth = 400;

// The texts stay stored until the next showing; one About window at a time.
QString g_version;
QString g_year;
// Set while showAboutWindow's exec() runs; further calls return at once.
bool g_showing = false;

void setButtonText(QWidget *w, const QColor &colour)
{
    setTextColour(w, colour, QPalette::ButtonText);
}

} // namespace

AboutDialog::AboutDialog(const AboutInputs &inputs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_entranceTimer(new QTimer(this)), m_exitTimer(new QTimer(this)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowIcon(QApplication::windowIcon());
    playSoundResource(QStringLiteral("about"));

    // Facts, clock and seconds given in the inputs replace what would be read, measured or taken
    // from the clock. The contents and motion then follow the inputs alone.
    m_facts = inputs.facts ? *inputs.facts : readSystemFacts();
    buildUi();
    applyTexts(inputs);
    // Room for the line with the widest clock, so the measured one fits when it arrives.
    m_infoLabel->setMinimumWidth(
        measureTextWidth(processorLine(m_facts, 88888.0) + u' ', m_infoLabel->font()));
    if (inputs.clockMHz)
        showProcessorLine(*inputs.clockMHz);
    else
        startClockMeasurement();

    // The full client size: what the contents ask for, plus the border allowance.
    m_generalPanel->adjustSize();
    // A negative allowance counts as zero. For example, a panel 372 by 250 with an allowance of 4
    // gives a window 404 by 254, since the width is at least DesignWidth.
    const int allowance = std::max<int>(0, g_borderAllowance);
    const int width = std::max(DesignWidth, m_generalPanel->width()) + allowance;
    const int height = m_generalPanel->height() + allowance;
    m_generalPanel->setGeometry(0, 0, width, height);

    const int seconds = inputs.seconds ? *inputs.seconds : QTime::currentTime().second();
    // The plan is computed once from the final size. Every frame shown afterwards comes from it.
    m_plan = planAboutMotion(seconds, width, height, WindowConventions::workAreaFor(this),
                             MinimumWindowWidth, MinimumWindowHeight);
    // The window places itself; the conventions still pull it back after the user moves it.
    WindowConventions::install(this, true)->place(WindowPlacement::Keep);
    // The window starts at the first entrance frame. The motion itself waits for the first
    // showing, in onActivated.
    showFrame(entranceStart(m_plan));

    // Entrance and exit step at the same pace, set by the plan's kind.
    m_entranceTimer->setInterval(aboutStepInterval(m_plan.kind));
    m_exitTimer->setInterval(aboutStepInterval(m_plan.kind));
    connect(m_entranceTimer, &QTimer::timeout, this, &AboutDialog::entranceTick);
    connect(m_exitTimer, &QTimer::timeout, this, &AboutDialog::exitTick);
}

AboutDialog::~AboutDialog()
{
    // The measurement writes into this window; it ends within its 500 ms.
    if (m_clockThread)
        m_clockThread->wait();
}

void AboutDialog::buildUi()
{
    // Every widget lives on this panel, and the constructor later sizes the window from the
    // panel's size.
    m_generalPanel = new QFrame(this);
    m_generalPanel->setObjectName(QStringLiteral("generalPanel"));
    m_generalPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *general = new QVBoxLayout(m_generalPanel);
    general->setContentsMargins(PanelBorder + 3, PanelBorder + 3, PanelBorder + 3, PanelBorder + 3);
    general->setSpacing(4);

    // The head row: the 64-pixel icon at the top left, and beside it a column with the title above
    // the version row.
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    m_iconImage = new QLabel(m_generalPanel);
    m_iconImage->setObjectName(QStringLiteral("iconImage"));
    m_iconImage->setFixedSize(64, 64);
    drawIconScaled(QIcon(QStringLiteral(":/icons/quiltora.svg")), m_iconImage, true);
    head->addWidget(m_iconImage, 0, Qt::AlignTop);

    auto *titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(0);
    m_titleLabel = new ShadowLabel(m_generalPanel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(37);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    QPalette purple = m_titleLabel->palette();
    purple.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    m_titleLabel->setPalette(purple);
    m_titleLabel->setShadowColor(Qt::white);
    m_titleLabel->setShadowSize(2);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    titleColumn->addWidget(m_titleLabel);

    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(2);
    // The stretch pushes the version labels to the right end of the row.
    versionRow->addStretch(1);
    m_virtualMachineLabel = colouredLabel(m_generalPanel, "virtualMachineLabel",
                                          QColor(0x80, 0x00, 0x00), pixelFont("Tahoma", 13));
    m_versionLabel = colouredLabel(m_generalPanel, "versionLabel", QColor(0x00, 0x00, 0x80),
                                   pixelFont("Tahoma", 13, true));
    m_betaLabel = colouredLabel(m_generalPanel, "betaLabel", QColor(0x80, 0x80, 0x00),
                                pixelFont("Tahoma", 13, true));
    versionRow->addWidget(m_virtualMachineLabel);
    versionRow->addWidget(m_versionLabel);
    versionRow->addWidget(m_betaLabel);
    titleColumn->addLayout(versionRow);
    head->addLayout(titleColumn, 1);
    general->addLayout(head);

    // The two links, each centred in its row.
    auto linkLabel = [this](const char *name, const QColor &colour) {
        auto *l = new HoverLabel(m_generalPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(pixelFont("Tahoma", 13, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->setFontColorMove(colour);
        l->setFontStyleMove(FontStyle::Bold | FontStyle::Underline);
        // Clicks on the links reach this window through eventFilter, which opens the matching
        // link.
        l->installEventFilter(this);
        setProgramCursor(l, CursorHand);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(l);
        row->addStretch(1);
        return std::pair{l, row};
    };
    auto [copyright, copyrightRow] = linkLabel("copyrightLabel", QColor(0x00, 0x00, 0xFF));
    m_copyrightLabel = copyright;
    general->addLayout(copyrightRow);
    auto [telephone, telephoneRow] = linkLabel("telephoneLabel", QColor(0x00, 0x00, 0x80));
    m_telephoneLabel = telephone;
    general->addLayout(telephoneRow);

    auto *rule = new QFrame(m_generalPanel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Raised);
    general->addSpacing(2);
    general->addWidget(rule);
    general->addSpacing(2);

    const QFont lineFont = pixelFont("Tahoma", 13);
    auto *systemRow = new QHBoxLayout;
    systemRow->setSpacing(0);
    m_windowsLabel =
        colouredLabel(m_generalPanel, "windowsLabel", QColor(0x00, 0x00, 0xFF), lineFont);
    systemRow->addWidget(m_windowsLabel);
    // A separate panel so applyTexts can hide the system version as a whole when there is none.
    m_systemVersionPanel = new QWidget(m_generalPanel);
    m_systemVersionPanel->setObjectName(QStringLiteral("systemVersionPanel"));
    auto *csdv = new QHBoxLayout(m_systemVersionPanel);
    csdv->setContentsMargins(0, 0, 0, 0);
    m_systemVersionLabel = colouredLabel(m_systemVersionPanel, "systemVersionLabel",
                                         QColor(0x80, 0x80, 0x00), lineFont);
    csdv->addWidget(m_systemVersionLabel);
    systemRow->addWidget(m_systemVersionPanel);
    systemRow->addStretch(1);
    general->addLayout(systemRow);

    m_infoLabel = colouredLabel(m_generalPanel, "infoLabel", QColor(0x00, 0x00, 0x80), lineFont);
    // Room for the line before the clock is known, so the window keeps its size.
    m_infoLabel->setMinimumHeight(m_infoLabel->fontMetrics().height());
    general->addWidget(m_infoLabel);
    general->addSpacing(4);

    m_buttonPanel = new QWidget(m_generalPanel);
    m_buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    // The panel takes focus while the buttons never do. Clicking SysInfo moves focus to the panel
    // instead.
    m_buttonPanel->setFocusPolicy(Qt::StrongFocus);
    auto *buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addStretch(1);
    m_systemInfoButton = new HoverButton(m_buttonPanel);
    m_systemInfoButton->setObjectName(QStringLiteral("systemInfoButton"));
    m_systemInfoButton->setFont(pixelFont("MS Sans Serif", 11, true));
    setButtonText(m_systemInfoButton, QColor(0x00, 0x00, 0xFF));
    m_systemInfoButton->setFontColorMove(QColor(0x00, 0x80, 0x80));
    m_systemInfoButton->setIcon(buttonGlyphIcon(GlyphHelp));
    m_closeButton = new HoverButton(m_buttonPanel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFont(pixelFont("MS Sans Serif", 11, true));
    setButtonText(m_closeButton, QColor(0xFF, 0x00, 0x00));
    m_closeButton->setFontColorMove(QColor(0xFF, 0x00, 0xFF));
    m_closeButton->setIcon(buttonGlyphIcon(GlyphAbort));
    // Both buttons are 90 by 25 and never become the default button. On hover they keep their own
    // font style, so only the colour changes.
    for (HoverButton *b : {m_systemInfoButton, m_closeButton}) {
        b->setFixedSize(90, 25);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setIconSize(QSize(18, 18));
        b->setFontStyleMove(fontStylesOf(b->font()));
        setProgramCursor(b, CursorHand);
        buttons->addWidget(b);
    }
    connect(m_systemInfoButton, &QPushButton::clicked, this, &AboutDialog::onSystemInfoClicked);
    // Close goes through reject() to done(), which plays the exit motion before the dialog really
    // closes.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    general->addWidget(m_buttonPanel);

    setProgramCursor(this, CursorArrow);
    setProgramCursor(m_generalPanel, CursorArrow);
    setProgramCursor(m_buttonPanel, CursorArrow);
}

void AboutDialog::applyTexts(const AboutInputs &inputs)
{
    // This window's hints follow the Language setting; its button captions stay English.
    const std::uint8_t language = g_settings.language;
    m_titleLabel->setText(g_programTitle);
    m_virtualMachineLabel->setText(QStringLiteral("v.m"));
    m_versionLabel->setText(inputs.version);
    m_betaLabel->setText(QStringLiteral(" BETA"));
    // The " BETA" label is always filled but shown only when the inputs ask for it.
    m_betaLabel->setVisible(inputs.beta);

    m_copyrightLabel->setText(copyrightLine(inputs.year));
    setHint(m_copyrightLabel, u' ' + uiText(HomePageHint, language) + QStringLiteral(" |"));
    m_telephoneLabel->setText(makerTelephone());
    setHint(m_telephoneLabel, u' ' + uiText(SendMailHint, language) + QStringLiteral(" |"));

    m_windowsLabel->setText(m_facts.productName);
    const QString version = versionLine(m_facts);
    m_systemVersionLabel->setText(QStringLiteral("  ") + version);
    // A version line of only spaces hides the whole panel, not just the label.
    m_systemVersionPanel->setVisible(!version.trimmed().isEmpty());

    m_systemInfoButton->setText(QStringLiteral("SysInfo..."));
    setHint(m_systemInfoButton, u' ' + uiText(SystemInfoHint, language) + QStringLiteral(" |"));
    m_closeButton->setText(QStringLiteral("Close"));
    setHint(m_closeButton, uiText(CloseHint, language));
}

void AboutDialog::startClockMeasurement()
{
    // The measurement sleeps 500 ms; on a worker thread the window paints meanwhile.
    double *result = &m_measuredMHz;
    m_clockThread = QThread::create([result] { *result = measureProcessorClockMHz(); });
    m_clockThread->setParent(this);
    // finished is emitted on the worker, and with this window as context the slot runs on the
    // window's thread, after the value is written.
    connect(m_clockThread, &QThread::finished, this, [this] { showProcessorLine(m_measuredMHz); });
    m_clockThread->start();
}

void AboutDialog::showProcessorLine(double clockMHz)
{
    m_infoLabel->setText(processorLine(m_facts, clockMHz));
}

bool AboutDialog::entranceRunning() const
{
    return m_entranceTimer->isActive();
}

bool AboutDialog::exitRunning() const
{
    return m_exitTimer->isActive();
}

void AboutDialog::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_openUrl = std::move(opener);
}

void AboutDialog::showFrame(const AboutFrame &frame)
{
    // The frame is stored so that the next entrance or exit step starts from it.
    m_frame = frame;
    setFixedSize(frame.width, frame.height);
    move(frame.left, frame.top);
}

bool AboutDialog::event(QEvent *event)
{
    // The title is set again on every activation, not only on the first.
    if (event->type() == QEvent::WindowActivate)
        setWindowTitle(QStringLiteral(" About for «") +
                       QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                       QStringLiteral("» ..."));
    return QDialog::event(event);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // onActivated runs on the first showing only. Later show events change nothing.
    if (!m_activated) {
        m_activated = true;
        onActivated();
    }
}

void AboutDialog::onActivated()
{
    setWindowTitle(QStringLiteral(" About for «") +
                   QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                   QStringLiteral("» ..."));
    // Once per showing: a later activation finds the window in place.
    showFrame(m_frame);
    // When the plan already starts at its final frame, there is no entrance motion.
    if (m_frame == m_plan.final)
        return;
    m_entranceTimer->start();
}

void AboutDialog::entranceTick()
{
    AboutFrame next = m_frame;
    // The frame is advanced in place, and more stays true while steps remain. The last frame is
    // shown before the timer stops.
    const bool more = entranceStep(m_plan, next);
    showFrame(next);
    // Only plan kind 0 repaints at once after each step.
    if (m_plan.kind == 0)
        repaint();
    if (!more)
        m_entranceTimer->stop();
}

void AboutDialog::done(int result)
{
    // Once the exit motion has finished, or while the window is hidden, done closes immediately
    // and stops both timers.
    if (m_exitDone || !isVisible()) {
        m_exitTimer->stop();
        m_entranceTimer->stop();
        QDialog::done(result);
        return;
    }
    // A later done call while the exit runs only replaces the result. The motion is not restarted,
    // and the latest result is the one returned.
    m_result = result;
    if (!m_exitTimer->isActive()) {
        m_entranceTimer->stop();
        m_exitTimer->start();
    }
}

void AboutDialog::exitTick()
{
    AboutFrame next = m_frame;
    // While steps remain, each tick shows the next frame. The step that ends the motion closes the
    // dialog with the stored result.
    if (exitStep(m_plan, next)) {
        showFrame(next);
        if (m_plan.kind == 0)
            repaint();
        return;
    }
    m_exitTimer->stop();
    // Marked first, so that any done call reaching this window during the close goes straight to
    // QDialog::done.
    m_exitDone = true;
    QDialog::done(m_result);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on either link label opens its link. The event is still passed on to
    // the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_copyrightLabel)
            onCopyrightClicked();
        else if (watched == m_telephoneLabel)
            onTelephoneClicked();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::onCopyrightClicked()
{
    openLink(QUrl(makerHomePage()));
}

void AboutDialog::onTelephoneClicked()
{
    openLink(QUrl(makerMailLink(g_programTitle)));
}

void AboutDialog::openLink(const QUrl &url)
{
    // The opener defaults to QDesktopServices::openUrl and can be replaced through setUrlOpener. A
    // false result shows an error message.
    if (!m_openUrl(url))
        showMessageBox(uiText(LoadPageFailed, g_settings.language), MessageError, false);
}

void AboutDialog::onSystemInfoClicked()
{
    m_buttonPanel->setFocus();
    // A desktop without such a program simply shows nothing.
    startSystemInformation();
}

void showAboutWindow(const QString &version, const QString &year, bool beta)
{
    // F1 inside the About window asks for it again; one is enough.
    if (g_showing)
        return;
    g_showing = true;
    // The guard clears g_showing on every way out of this function, including an exception from
    // exec().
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
    AboutDialog window(inputs);
    window.exec();
}

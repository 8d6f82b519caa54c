// SPDX-License-Identifier: MIT
#include "app/mainwindow.h"

#include <exception>
#include <utility>

#include <QApplication>
#include <QFileInfo>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "compose/saving.h"
#include "app/splashwindow.h"
#include "core/displaytexts.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/messagebox.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "platform/workfolder.h"
#include "core/mergetexts.h"
#include "dialogs/shareddialogs.h"

using namespace mergetexts;

// Set at the very start of construction, so code that runs from initialize() can already reach
// this window.
MainWindow *g_mainWindow = nullptr;

namespace {

// The emblem the description page shows: the program's icon as a 32 x 32 JPEG.
void writeEmblem(const QString &path)
{
    // RGB32 has no alpha, so the white fill is the background the SVG is drawn over. JPEG would
    // drop transparency anyway.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/icons/quiltora.svg")).render(&painter);
    // Painting must finish before the image is saved. A failed save is not reported.
    painter.end();
    image.save(path, "JPG", 90);
}

} // namespace

MainWindow::MainWindow(SplashWindow *splash) : m_splash(splash)
{
    g_mainWindow = this;
    setObjectName(QStringLiteral("mainWindow"));
    initialize();
}

MainWindow::~MainWindow()
{
    // The global is cleared only while it still points to this window, so destroying one window
    // cannot unregister a newer one.
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void MainWindow::initialize()
{
    buildUi();

    g_showAboutSlot = [] { showAboutWindow(QStringLiteral("1.3"), QStringLiteral("2013"), false); };

    // Every tooltip of the program: navy serif on yellow.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0x00));
    tips.setColor(QPalette::ToolTipText, QColor(0x00, 0x00, 0x80));
    QToolTip::setPalette(tips);
    QFont tipFont(QStringLiteral("Times New Roman"));
    tipFont.setPointSize(10);
    QToolTip::setFont(tipFont);

    // An empty display name stops Qt from appending a program name to window titles.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));

    resize(666, 443);
    setMinimumSize(343, 131);
    WindowConventions::install(this, false)->place(WindowPlacement::WorkArea);

    // Ordering: the work folder is prepared before the shared dialogs and filters are built. A
    // failure only clears m_workFolderReady and construction continues; the caller must check
    // workFolderReady().
    prepareWorkFolder();
    m_dialogs = std::make_unique<SharedDialogs>(this);
    g_saveFilterIndex = 2;
    const QFont messageFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The font is captured by value, so the measuring lambda does not depend on this function's
    // locals.
    const auto measure = [messageFont](const QString &t) {
        return measureTextWidth(t, messageFont);
    };
    m_openFilter = buildOpenFilter(7, measure);
    m_dialogs->saveFilter = buildSaveFilter(7, measure);

    setAcceptDrops(true);
    // The empty state comes first, then the texts, then the status page (2 by default). This way
    // the texts apply to the widgets that state shows.
    enterEmptyState();
    applyTexts();
    showStatusPage(m_statusDefaultPage);
}

void MainWindow::prepareWorkFolder()
{
    // Named after the program file, so that a renamed copy keeps a folder of its own.
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        program = QStringLiteral("quiltora");
    g_workFolder = defaultWorkFolder(program);
    const WorkFolderResult result = setUpWorkFolder(g_workFolder);
    // On failure, the description page and picture paths stay unset and no emblem is written.
    if (!result.ok) {
        m_workFolderReady = false;
        showMessageBox(g_workFolder + QStringLiteral("\r\rDirectory not created.\r\r") +
                           result.error,
                       MessageError, false);
        return;
    }
    // The folder path and the file name are joined with no separator added here.
    g_descriptionPagePath = g_workFolder + g_programTitle + QStringLiteral(".html");
    g_descriptionPicturePath = g_workFolder + g_programTitle + QStringLiteral(".jpg");
    writeEmblem(g_descriptionPicturePath);
}

void MainWindow::applyTexts()
{
    g_currentLanguage = g_settings.language;
    // With language 1, items built with padding get eight trailing spaces on their captions.
    // Language 0 gets none.
    const QString suffix = g_currentLanguage == 1 ? QStringLiteral("        ") : QString();
    // Before the first activation the title is left alone; firstActivation sets it.
    if (m_activated)
        setWindowTitle(uiText(Title));

    // A menu's status tip and an item's status tip and tooltip are all built from the same hint
    // text, through hintStatus and hintTooltip.
    const auto menu = [](QMenu *m, const CatalogueText &caption, const CatalogueText &hint) {
        m->setTitle(uiText(caption));
        m->menuAction()->setStatusTip(hintStatus(uiText(hint)));
    };
    const auto item = [&suffix](QAction *a, const CatalogueText &caption, const QString &hint,
                                bool padded) {
        a->setText(uiText(caption) + (padded ? suffix : QString()));
        a->setStatusTip(hintStatus(hint));
        a->setToolTip(hintTooltip(hint));
    };
    menu(m_fileMenu, File, FileHint);
    item(m_newAction, New, uiText(NewHint), true);
    item(m_openAction, Open, uiText(OpenHint), true);
    item(m_viewAction, View, uiText(ViewHint), true);
    item(m_propertiesAction, Properties, uiText(PropertiesHint), true);
    item(m_exitAction, Exit, uiText(ExitHint), true);
    menu(m_languageMenu, Language, LanguageHint);
    item(m_englishAction, English, QString(), false);
    item(m_russianAction, Russian, QString(), false);
    // The item for the language in force is disabled and checked, the other enabled and unchecked.
    // With language 1, English is enabled and unchecked, and Russian is disabled and checked.
    m_englishAction->setEnabled(g_settings.language != 0);
    m_russianAction->setEnabled(g_settings.language != 1);
    m_englishAction->setChecked(g_settings.language == 0);
    m_russianAction->setChecked(g_settings.language == 1);
    menu(m_editMenu, Edit, EditHint);
    item(m_deleteAction, Delete, uiText(DeleteHint), false);
    item(m_pasteAction, displaytexts::Paste, uiText(displaytexts::PasteHint), false);
    // The Move entry is a submenu, so it takes a title. Its status tip is set raw, without
    // hintStatus.
    m_moveAction->setTitle(uiText(Move));
    m_moveAction->menuAction()->setStatusTip(uiText(MoveHint));
    item(m_moveUpAction, MoveUp, uiText(MoveUpHint), false);
    item(m_moveDownAction, MoveDown, uiText(MoveDownHint), false);
    menu(m_toolsMenu, Tools, ToolsHint);
    item(m_optionsAction, Options, uiText(OptionsHint), true);
    item(m_resizeAction, Resize, uiText(ResizeHint), true);
    item(m_calculatorAction, Calculator, lowerFirst(uiText(CalculatorHint)), true);
    item(m_fitPreviewAction, displaytexts::FitPreview, uiText(displaytexts::FitPreviewHint), false);
    // The Smooth hint is flattened first: carriage returns become spaces and runs of whitespace
    // collapse. item() then builds its status tip and tooltip from that single line.
    item(m_smoothAction, displaytexts::Smooth,
         hintTooltip(uiText(displaytexts::SmoothHint)).replace(u'\r', u' ').simplified(), false);
    menu(m_helpMenu, Help, HelpHint);
    item(m_descriptionAction, Description, lowerFirst(uiText(DescriptionHint)), false);
    item(m_infoAction, Info, uiText(InfoHint), false);
    item(m_keyboardAction, Keyboard, uiText(KeyboardHint), false);
    // A "%s" in the catalogue text is replaced by the program title.
    m_aboutAction->setText(uiText(About).replace(QLatin1String("%s"), g_programTitle));
    m_aboutAction->setStatusTip(uiText(AboutHint));

    // The list's popup menu reuses the Edit and File texts without padding.
    item(m_popupDeleteAction, Delete, uiText(DeleteHint), false);
    item(m_popupMoveUpAction, MoveUp, uiText(MoveUpHint), false);
    item(m_popupMoveDownAction, MoveDown, uiText(MoveDownHint), false);
    item(m_popupPropertiesAction, Properties, uiText(PropertiesHint), false);

    // An empty tooltip means the label holds the word Picture. Otherwise it holds a picture's
    // size, so only its tooltip is retranslated and the size stays shown.
    if (m_pictureLabel->toolTip().isEmpty())
        m_pictureLabel->setText(uiText(Picture));
    else
        m_pictureLabel->setToolTip(
            hintTooltip(uiText(PictureSizeHint))); // the size stays, in the new language
    m_informationLabel->setText(uiText(Information));
    m_totalTitleLabel->setText(uiText(TotalTitle));
    m_widthTitleLabel->setText(uiText(WidthTitle));
    m_heightTitleLabel->setText(uiText(HeightTitle));
    m_minimumLabel->setText(uiText(Minimum));
    m_statusStartLabel->setText(uiText(StatusStart));
    // The page index is the language number. The width is capped to the visible page's size hint,
    // so a wider hidden page does not widen the area.
    m_languagePages->setCurrentIndex(g_currentLanguage);
    m_languagePages->setMaximumWidth(m_languagePages->currentWidget()->sizeHint().width());
    applyHistoryTexts();
    applyCaptionTexts();
}

void MainWindow::switchLanguage(int language)
{
    // g_currentLanguage is updated even when the setting already matches. In that case nothing is
    // written or re-applied.
    g_currentLanguage = static_cast<std::uint8_t>(language);
    if (g_settings.language == language)
        return;
    // The setting is changed before it is written and before applyTexts, which reads it back.
    g_settings.language = static_cast<std::uint8_t>(language);
    writeLanguage();
    applyTexts();
}

QString MainWindow::newHint() const
{
    // Returns the status tip as applyTexts left it, after hintStatus.
    return m_newAction->statusTip();
}

QString MainWindow::viewHint() const
{
    return m_viewAction->statusTip();
}

QString MainWindow::calculatorHint() const
{
    return m_calculatorAction->statusTip();
}

void MainWindow::showStatusPage(int page)
{
    m_statusPages->setCurrentIndex(page);
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The first activation runs from a zero timer, after this event is processed. Activations
        // that arrive before it runs may queue more calls, and firstActivation's own check makes
        // those return early.
        if (!m_activated)
            QTimer::singleShot(0, this, &MainWindow::firstActivation);
        break;
    case QEvent::StatusTip: {
        // The hint hook: a hint shows on the Hint page until it is empty again.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        // The tip is consumed here, so QMainWindow never puts it in a status bar. An empty tip
        // brings back the crop hint while the frame shows, otherwise the default page.
        if (!tip.isEmpty()) {
            m_hintLabel->setText(tip);
            showStatusPage(1);
        } else if (cropFrameShown()) {
            showCropFrameHint();
        } else {
            showStatusPage(m_statusDefaultPage);
        }
        return true;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    if (m_splash) {
        m_splash->hide();
        // The splash is deleted later, not at once, because this runs from the event loop. The
        // pointer is cleared so it is never touched again.
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    setWindowTitle(uiText(Title));
    // Lets the title and pending paints show before start files load or the open dialog appears.
    QApplication::processEvents();
    updateCommandStates();
    // std::exchange empties the start list first, so the files are opened once. Start files take
    // precedence over the open dialog at start.
    if (!m_startFiles.isEmpty())
        openStartFiles(std::exchange(m_startFiles, {}));
    else if (g_settings.openDialogAtStart)
        onOpenTriggered();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only a bare Escape asks to exit. The key is consumed whether or not the user confirms.
        if (confirmExit(WindowConventions::ownerRectOf(this)))
            close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeOnRequest()
{
    m_closeRequested = true;
    // The active modal windows are closed one after another, at most 16. A modal that refuses to
    // close is hidden, so the next pass moves on.
    for (int open = 0; open < 16; ++open) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == this)
            break;
        if (!modal->close())
            modal->hide();
    }
    close();
}

void MainWindow::endSession()
{
    // The folder is removed before the settings are written, so a throwing write still leaves it
    // removed.
    removeWorkFolder(g_workFolder);
    writeParameters();
}

bool MainWindow::closeQuery()
{
    // No question is asked for an external request, an empty list, or when confirmation is off.
    if (m_closeRequested || !m_list.hasPictures() || !g_settings.confirmDiscard)
        return true;
    const bool confirmed = askDiscard(uiText(WarningClose));
    // confirmDiscard was true on entry, so it is false here only if the dialog turned it off. That
    // choice is written at once, and a write error is dropped.
    if (confirmed && !g_settings.confirmDiscard) {
        // A refused write must not keep the program open: the close writes the settings
        // once more and reports a failure then.
        try {
            writeParameters();
        } catch (const SettingsWriteError &) {
        }
    }
    return confirmed;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Second pass, after the fade: the close is accepted.
    if (m_fadedOut) {
        event->accept();
        return;
    }
    // The event is ignored first, so every early return keeps the window open. m_closing stops a
    // second close from starting another fade.
    event->ignore();
    if (m_closing || !closeQuery())
        return;
    m_closing = true;
    m_activated = false;
    // A settings file that cannot be written is reported, but does not keep the program open.
    std::exception_ptr failure;
    // An endSession failure is held back and rethrown only after the close is arranged. The window
    // closes and the failure still escapes to notify.
    try {
        endSession();
    } catch (...) {
        failure = std::current_exception();
    }
    if (m_closeRequested) {
        // A logout or a termination signal has half a second at most: no fade.
        m_fadedOut = true;
        event->accept();
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    // Fade out over 500 ms, then close for real. Without a compositor the window simply
    // stays until then.
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(500);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this] {
        m_fadedOut = true;
        close();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    if (failure)
        std::rethrow_exception(failure);
}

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

MainWindow *frmMerge = nullptr;

namespace {

// The emblem the description page shows: the program's icon as a 32 x 32 JPEG.
void writeEmblem(const QString &path)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/icons/quiltora.svg")).render(&painter);
    painter.end();
    image.save(path, "JPG", 90);
}

} // namespace

MainWindow::MainWindow(SplashWindow *splash) : m_splash(splash)
{
    frmMerge = this;
    setObjectName(QStringLiteral("frmMerge"));
    FormCreate();
}

MainWindow::~MainWindow()
{
    if (frmMerge == this)
        frmMerge = nullptr;
}

void MainWindow::FormCreate()
{
    buildUi();

    ShowAboutSlot = [] { ShowAboutWindow(QStringLiteral("1.3"), QStringLiteral("2013"), false); };

    // Every tooltip of the program: navy serif on yellow.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0x00));
    tips.setColor(QPalette::ToolTipText, QColor(0x00, 0x00, 0x80));
    QToolTip::setPalette(tips);
    QFont tipFont(QStringLiteral("Times New Roman"));
    tipFont.setPointSize(10);
    QToolTip::setFont(tipFont);

    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));

    resize(666, 443);
    setMinimumSize(343, 131);
    WindowConventions::install(this, false)->place(WindowPlacement::WorkArea);

    prepareWorkFolder();
    m_dialogs = std::make_unique<TSharedDialogs>(this);
    SaveFilterIndex = 2;
    const QFont messageFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const auto measure = [messageFont](const QString &t) {
        return MeasureTextWidth(t, messageFont);
    };
    m_openFilter = BuildOpenFilter(7, measure);
    m_dialogs->SaveFilter = BuildSaveFilter(7, measure);

    setAcceptDrops(true);
    EnterEmptyState();
    applyTexts();
    showStatusPage(m_statusDefaultPage);
}

void MainWindow::prepareWorkFolder()
{
    // Named after the program file, so that a renamed copy keeps a folder of its own.
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (program.isEmpty())
        program = QStringLiteral("quiltora");
    WorkFolder = DefaultWorkFolder(program);
    const WorkFolderResult result = PrepareWorkFolder(WorkFolder);
    if (!result.ok) {
        m_workFolderReady = false;
        ShowMessageBox(WorkFolder + QStringLiteral("\r\rDirectory not created.\r\r") + result.error,
                       mkError, false);
        return;
    }
    DescriptionPagePath = WorkFolder + ProgramTitle + QStringLiteral(".html");
    DescriptionPicturePath = WorkFolder + ProgramTitle + QStringLiteral(".jpg");
    writeEmblem(DescriptionPicturePath);
}

void MainWindow::applyTexts()
{
    CurrentLanguage = Settings.Language;
    const QString suffix = CurrentLanguage == 1 ? QStringLiteral("        ") : QString();
    if (m_activated)
        setWindowTitle(Tx(Title));

    const auto menu = [](QMenu *m, const TLangText &caption, const TLangText &hint) {
        m->setTitle(Tx(caption));
        m->menuAction()->setStatusTip(HintStatus(Tx(hint)));
    };
    const auto item = [&suffix](QAction *a, const TLangText &caption, const QString &hint,
                                bool padded) {
        a->setText(Tx(caption) + (padded ? suffix : QString()));
        a->setStatusTip(HintStatus(hint));
        a->setToolTip(HintTooltip(hint));
    };
    menu(mnFile, File, FileHint);
    item(mnNew, New, Tx(NewHint), true);
    item(mnOpen, Open, Tx(OpenHint), true);
    item(mnView, View, Tx(ViewHint), true);
    item(mnProperties, Properties, Tx(PropertiesHint), true);
    item(mnExit, Exit, Tx(ExitHint), true);
    menu(mnLanguage, Language, LanguageHint);
    item(mnEnglish, English, QString(), false);
    item(mnRussian, Russian, QString(), false);
    mnEnglish->setEnabled(Settings.Language != 0);
    mnRussian->setEnabled(Settings.Language != 1);
    mnEnglish->setChecked(Settings.Language == 0);
    mnRussian->setChecked(Settings.Language == 1);
    menu(mnEdit, Edit, EditHint);
    item(mnDelete, Delete, Tx(DeleteHint), false);
    item(m_pasteAction, displaytexts::Paste, Tx(displaytexts::PasteHint), false);
    mnMove->setTitle(Tx(Move));
    mnMove->menuAction()->setStatusTip(Tx(MoveHint));
    item(mnMoveUp, MoveUp, Tx(MoveUpHint), false);
    item(mnMoveDown, MoveDown, Tx(MoveDownHint), false);
    menu(mnTools, Tools, ToolsHint);
    item(mnOptions, Options, Tx(OptionsHint), true);
    item(mnResize, Resize, Tx(ResizeHint), true);
    item(mnCalculator, Calculator, LowerFirst(Tx(CalculatorHint)), true);
    item(m_fitPreviewAction, displaytexts::FitPreview, Tx(displaytexts::FitPreviewHint), false);
    item(m_smoothAction, displaytexts::Smooth,
         HintTooltip(Tx(displaytexts::SmoothHint)).replace(u'\r', u' ').simplified(), false);
    menu(mnHelp, Help, HelpHint);
    item(mnDescription, Description, LowerFirst(Tx(DescriptionHint)), false);
    item(mnInfo, Info, Tx(InfoHint), false);
    item(mnKeyboard, Keyboard, Tx(KeyboardHint), false);
    mnAbout->setText(Tx(About).replace(QLatin1String("%s"), ProgramTitle));
    mnAbout->setStatusTip(Tx(AboutHint));

    item(pmDelete, Delete, Tx(DeleteHint), false);
    item(pmMoveUp, MoveUp, Tx(MoveUpHint), false);
    item(pmMoveDown, MoveDown, Tx(MoveDownHint), false);
    item(pmProperties, Properties, Tx(PropertiesHint), false);

    if (lblPicture->toolTip().isEmpty())
        lblPicture->setText(Tx(Picture));
    else
        lblPicture->setToolTip(
            HintTooltip(Tx(PictureSizeHint))); // the size stays, in the new language
    lblInformation->setText(Tx(Information));
    lblTotalTitle->setText(Tx(TotalTitle));
    lblWidthTitle->setText(Tx(WidthTitle));
    lblHeightTitle->setText(Tx(HeightTitle));
    lblMinimum->setText(Tx(Minimum));
    lblStatusStart->setText(Tx(StatusStart));
    _Notebook->setCurrentIndex(CurrentLanguage);
}

void MainWindow::SwitchLanguage(int language)
{
    CurrentLanguage = static_cast<std::uint8_t>(language);
    if (Settings.Language == language)
        return;
    Settings.Language = static_cast<std::uint8_t>(language);
    WriteLanguage();
    applyTexts();
}

QString MainWindow::newHint() const
{
    return mnNew->statusTip();
}

QString MainWindow::viewHint() const
{
    return mnView->statusTip();
}

QString MainWindow::calculatorHint() const
{
    return mnCalculator->statusTip();
}

void MainWindow::showStatusPage(int page)
{
    _nbStatusBar->setCurrentIndex(page);
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (!m_activated)
            QTimer::singleShot(0, this, &MainWindow::firstActivation);
        break;
    case QEvent::StatusTip: {
        // The hint hook: a hint shows on the Hint page until it is empty again.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty()) {
            lblHint->setText(tip);
            showStatusPage(1);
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
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    setWindowTitle(Tx(Title));
    QApplication::processEvents();
    ComponentChange();
    if (!m_startFiles.isEmpty())
        openStartFiles(std::exchange(m_startFiles, {}));
    else if (Settings.Dialog)
        mnOpenClick();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ConfirmExit(WindowConventions::ownerRectOf(this)))
            close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeOnRequest()
{
    m_closeRequested = true;
    for (int open = 0; open < 16; ++open) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == this)
            break;
        if (!modal->close())
            modal->hide();
    }
    close();
}

bool MainWindow::closeQuery()
{
    if (m_closeRequested || !m_list.HasPictures() || !Settings.Message)
        return true;
    const bool confirmed = askDiscard(Tx(WarningClose));
    if (confirmed && !Settings.Message) {
        // A refused write must not keep the program open: the close writes the settings
        // once more and reports a failure then.
        try {
            WriteParameters();
        } catch (const SettingsWriteError &) {
        }
    }
    return confirmed;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_fadedOut) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_closing || !closeQuery())
        return;
    m_closing = true;
    m_activated = false;
    RemoveWorkFolder(WorkFolder);
    // A settings file that cannot be written is reported, but does not keep the program open.
    std::exception_ptr failure;
    try {
        WriteParameters();
    } catch (...) {
        failure = std::current_exception();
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

// SPDX-License-Identifier: MIT
#include "workspace/uQuiltora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include "core/ZolvLoading.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/ZolvMessages.h"
#include "look/ZolvCursor.h"
#include "look/ZolvMenus.h"
#include "look/pictures.h"
#include "look/windowconventions.h"
#include "platform/workfolder.h"
#include "workspace/mergetexts.h"

using namespace mergetexts;

// Set by the constructor; the destructor clears it only while it still points to the window being
// destroyed.
TfrmMerge *frmMerge = nullptr;

namespace {

// The emblem the description page shows: the program's icon as a 32 x 32 JPEG.
void writeEmblem(const QString &path)
{
    // A Format_RGB32 image starts with undefined pixels and has no alpha, so it is filled white
    // before the icon is rendered onto it; the result is saved as JPEG at quality 90.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/icons/quiltora.svg")).render(&painter);
    painter.end();
    image.save(path, "JPG", 90);
}

} // namespace

TfrmMerge::TfrmMerge(TfrmLoading *splash) : m_splash(splash)
{
    frmMerge = this;
    setObjectName(QStringLiteral("frmMerge"));
    FormCreate();
}

TfrmMerge::~TfrmMerge()
{
    if (frmMerge == this)
        frmMerge = nullptr;
}

void TfrmMerge::FormCreate()
{
    // buildUi must run before applyTexts, which writes into the menus and the label that buildUi
    // creates; the size limits are set before the window is placed in the work area.
    buildUi();
    resize(666, 443);
    setMinimumSize(343, 131);
    WindowConventions::install(this, false)->place(Placement::WorkArea);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiltora.svg")));
    prepareWorkFolder();
    applyTexts();
}

void TfrmMerge::buildUi()
{
    // Menus and actions start with empty texts; applyTexts gives them their captions in the
    // current language.
    mnFile = menuBar()->addMenu(QString());
    mnExit = mnFile->addAction(QString());
    mnExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(mnExit, &QAction::triggered, this, &QWidget::close);

    mnLanguage = menuBar()->addMenu(QString());
    mnEnglish = mnLanguage->addAction(QString());
    mnRussian = mnLanguage->addAction(QString());
    connect(mnEnglish, &QAction::triggered, this, [this] { SwitchLanguage(0); });
    connect(mnRussian, &QAction::triggered, this, [this] { SwitchLanguage(1); });

    mnHelp = menuBar()->addMenu(QString());
    mnAbout = mnHelp->addAction(QString());
    connect(mnAbout, &QAction::triggered, this, [] { ShowAbout(); });

    mnExit->setIcon(ImageMenu().icon(imExit));
    mnEnglish->setIcon(ImageMenu().icon(imEnglish));
    mnRussian->setIcon(ImageMenu().icon(imRussian));
    mnAbout->setIcon(ImageMenu().icon(imAbout));
    RightJustifyMenuItem(menuBar(), mnHelp->menuAction(), true);
    SharedMenuRenderer()->HookMenu(menuBar());
    for (QMenu *menu : {mnFile, mnLanguage, mnHelp})
        CreateWindowMenuRenderer(this)->HookItemTree(menu->menuAction());

    lblInformation = new QLabel(this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setAlignment(Qt::AlignCenter);
    lblInformation->setWordWrap(true);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(48);
    font.setBold(true);
    font.setItalic(true);
    lblInformation->setFont(font);
    QPalette palette = lblInformation->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    lblInformation->setPalette(palette);
    setCentralWidget(lblInformation);
    SetZolvCursor(this, CUR3DARROW);
    SetZolvCursor(lblInformation, CUR3DWAIT);
}

void TfrmMerge::prepareWorkFolder()
{
    WorkFolder = DefaultWorkFolder(QStringLiteral("quiltora"));
    const WorkFolderResult result = PrepareWorkFolder(WorkFolder);
    // On failure m_workFolderReady turns false and the description paths stay unset; the message
    // names the folder and the reason.
    if (!result.ok) {
        m_workFolderReady = false;
        ShowMessageBox(WorkFolder + QStringLiteral("\r\rDirectory not created.\r\r") + result.error,
                       mkError, false);
        return;
    }
    // The file names are appended to WorkFolder directly, with no separator added here.
    DescriptionPagePath = WorkFolder + ProgramTitle + QStringLiteral(".html");
    DescriptionPicturePath = WorkFolder + ProgramTitle + QStringLiteral(".jpg");
    writeEmblem(DescriptionPicturePath);
}

void TfrmMerge::applyTexts()
{
    // CurrentLanguage is reloaded from Settings.Language on every call, so the texts follow the
    // saved choice.
    CurrentLanguage = Settings.Language;
    const auto setMenu = [](QMenu *menu, const TLangText &caption, const TLangText &hint) {
        menu->setTitle(Tx(caption));
        menu->menuAction()->setStatusTip(HintStatus(Tx(hint)));
    };
    setMenu(mnFile, File, FileHint);
    setMenu(mnLanguage, Language, LanguageHint);
    setMenu(mnHelp, Help, HelpHint);
    // Only the Russian Exit caption gets eight trailing spaces.
    const QString pad = CurrentLanguage == 1 ? QStringLiteral("        ") : QString();
    mnExit->setText(Tx(Exit) + pad);
    mnExit->setStatusTip(Tx(ExitHint));
    mnEnglish->setText(Tx(English));
    mnRussian->setText(Tx(Russian));
    // The item of the language in use is disabled, so only the other one can be chosen.
    mnEnglish->setEnabled(CurrentLanguage != 0);
    mnRussian->setEnabled(CurrentLanguage != 1);
    mnAbout->setText(Tx(About).replace(QLatin1String("%s"), ProgramTitle));
    mnAbout->setStatusTip(Tx(AboutHint));
    lblInformation->setText(Tx(Information));
    // Before the first activation the title is left alone; firstActivation sets it then.
    if (m_activated)
        setWindowTitle(ProgramTitle);
}

void TfrmMerge::ComponentChange()
{
    mnEnglish->setEnabled(CurrentLanguage != 0);
    mnRussian->setEnabled(CurrentLanguage != 1);
}

void TfrmMerge::SwitchLanguage(int language)
{
    // CurrentLanguage is set even when the choice is unchanged; in that case nothing is written or
    // retexted.
    CurrentLanguage = static_cast<std::uint8_t>(language);
    if (Settings.Language == language)
        return;
    Settings.Language = static_cast<std::uint8_t>(language);
    // Settings.Language is updated before applyTexts, which copies it back into CurrentLanguage.
    WriteLanguage();
    applyTexts();
    if (m_activated)
        ComponentChange();
}

bool TfrmMerge::event(QEvent *event)
{
    // Activation can arrive several times before the queued call runs, so firstActivation may be
    // queued more than once and checks m_activated itself. The zero timer lets the activation
    // event finish first.
    if (event->type() == QEvent::WindowActivate && !m_activated)
        QTimer::singleShot(0, this, &TfrmMerge::firstActivation);
    return QMainWindow::event(event);
}

void TfrmMerge::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    // The splash is hidden and scheduled for deletion only once; m_splash becomes null so it is
    // not touched again.
    if (m_splash) {
        m_splash->hide();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    setWindowTitle(ProgramTitle);
    // Pending events, such as the splash's hiding and the new title, are handled before the
    // commands are re-evaluated.
    QApplication::processEvents();
    ComponentChange();
}

void TfrmMerge::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape asks to quit; with modifiers the key goes to QMainWindow. A refusal
    // keeps the window open, and the key is still consumed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ConfirmExit(WindowConventions::ownerRectOf(this)))
            close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmMerge::closeEvent(QCloseEvent *event)
{
    // Every close, whether from Exit, Alt+F4 or Escape, removes the work folder and writes the
    // parameters; the close is always accepted.
    RemoveWorkFolder(WorkFolder);
    WriteParameters();
    m_activated = false;
    event->accept();
}

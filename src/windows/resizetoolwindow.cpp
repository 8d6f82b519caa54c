// SPDX-License-Identifier: MIT
#include "windows/resizetoolwindow.h"

#include <algorithm>
#include <exception>
#include <new>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "windows/savedialog.h"
#include "compose/saving.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "dialogs/shortcutswindow.h"
#include "imaging/errors.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "look/shadowlabel.h"
#include "look/ballswitch.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "platform/fileproperties.h"
#include "windows/numericentry.h"
#include "windows/resizerule.h"
#include "windows/tooltexts.h"
#include "windows/calculatorwindow.h"
#include "dialogs/filepropertiesdialog.h"
#include "core/filterlist.h"
#include "core/mergetexts.h"
#include "model/picturelist.h"
#include "dialogs/shareddialogs.h"

using namespace tooltexts;
namespace mt = mergetexts;

QString ResizePictureFileName;

ResizeToolWindow::ResizeToolWindow(QWidget *owner, TSharedDialogs &dialogs)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmResize"));
    setSizeGripEnabled(false);
    buildUi();
    applyTexts();
    connect(mnCalculator, &QAction::triggered, this,
            [this] { ShowCalculator(WindowConventions::ownerRectOf(this)); });
    connect(mnKeyboard, &QAction::triggered, this, [this] {
        ShowKeyboardShortcuts(WindowConventions::ownerRectOf(this), Tx(mt::NewHint),
                              Tx(mt::ViewHint), LowerFirst(Tx(mt::CalculatorHint)));
    });
    resize(620, 440);
    setMinimumSize(343, 161);
    WindowConventions::install(this, true)->place(WindowPlacement::WorkArea);
    enterNoPicture();
}

void ResizeToolWindow::enterNoPicture()
{
    pnlBody->setCurrentWidget(lblInformation);
    setSaveEnabled(false);
    mnProperties->setEnabled(false);
    m_statusPage = 2;
    showStatusPage(2);
}

void ResizeToolWindow::setSaveEnabled(bool enabled)
{
    mnSave->setEnabled(enabled);
    btnSave_E->setEnabled(enabled);
    btnSave_R->setEnabled(enabled);
}

void ResizeToolWindow::showStatusPage(int page)
{
    nbStatusBar->setCurrentIndex(page);
}

void ResizeToolWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, &ResizeToolWindow::FormActivate);
}

void ResizeToolWindow::FormActivate()
{
    if (m_activated)
        return;
    updatePath();
    setWindowTitle(UpperFirst(Tx(ResizeTitle)));
    QApplication::processEvents();
    m_activated = true;
    ComponentChange();
    if (Settings.Dialog)
        mnOpenClick();
}

bool ResizeToolWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // The hint hook: a hint shows on the Hint page until it is empty again.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty()) {
            lblHint->setText(tip);
            showStatusPage(1);
        } else {
            showStatusPage(m_statusPage);
        }
        return true;
    }
    return QDialog::event(event);
}

bool ResizeToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlPath && event->type() == QEvent::Resize)
        updatePath();
    if ((watched == lblWidth || watched == lblHeight) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const bool height = watched == lblHeight;
        if (RxSwitch->isChecked() != height) {
            RxSwitch->setChecked(height);
            RxSwitchClick();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResizeToolWindow::updatePath()
{
    const int width = std::max(0, pnlPath->width() - 4);
    const QString shown = ShortenFileName(ResizePictureFileName, lblPath->font(), width);
    lblPath->setText(shown);
    lblPath->setToolTip(
        shown != ResizePictureFileName ? HintTooltip(ClickHint(ResizePictureFileName)) : QString());
}

QString ResizeToolWindow::openPath()
{
    QFileDialog *dialog = m_dialogs.OpenDialog;
    const std::uint8_t language = DialogLanguage();
    dialog->setWindowTitle(Tx(mt::Information, language));
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!ResizePictureFileName.isEmpty())
        dialog->setDirectory(QFileInfo(ResizePictureFileName).absolutePath());
    ClearFileName(dialog);
    const QFont messageFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QStringList filters = DialogFilterList(
        Tx(mt::AllSupportedFiles, language) + BuildOpenFilter(7, [&messageFont](const QString &t) {
            return MeasureTextWidth(t, messageFont);
        }));
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.value(m_dialogs.OpenTypeIndex - 1, filters.value(0)));
    ApplyOpenDialogTexts(dialog, language);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    m_dialogs.OpenTypeIndex = std::max(1, FilterIndexOf(filters, dialog->selectedNameFilter()));
    return dialog->selectedFiles().first();
}

void ResizeToolWindow::mnOpenClick()
{
    QApplication::processEvents();
    const QString path = chooseFile ? chooseFile() : openPath();
    if (!path.isEmpty())
        OpenFile(path);
}

void ResizeToolWindow::OpenFile(const QString &path)
{
    ResizePictureFileName = path;
    m_statusPage = 0;
    showStatusPage(0);
    pnlBody->setCurrentWidget(pnlGeneralPanel);
    updatePath();
    QApplication::processEvents();

    bool failed = false;
    {
        ProgressSession progress(WindowConventions::ownerRectOf(this), this, pkWaitingPlain, 100,
                                 true);
        m_displayed = imaging::Bitmap();
        showPicture(m_displayed);
        lblSize->setText(QStringLiteral("0x0"));
        edModif->setText(QStringLiteral("0"));
        imaging::Bitmap picture;
        try {
            picture = DecodePictureFile(path);
        } catch (const std::exception &) {
            failed = true;
        }
        if (failed || picture.width() == 0 || picture.height() == 0) {
            failed = true;
            m_targetWidth = 0;
            m_targetHeight = 0;
        } else {
            m_targetWidth = picture.width();
            m_targetHeight = picture.height();
            m_source = std::move(picture);
            m_displayed = m_source;
            showPicture(m_displayed);
            showSize();
            edModif->setText(
                QString::number(RxSwitch->isChecked() ? m_targetHeight : m_targetWidth));
            setSaveEnabled(true);
            mnProperties->setEnabled(true);
        }
    }
    if (failed)
        loadFailure();
    edModif->selectAll();
    edModif->setFocus();
}

void ResizeToolWindow::loadFailure()
{
    m_displayed = imaging::Bitmap();
    showPicture(m_displayed);
    const QPoint corner = imgModif->mapToGlobal(QPoint(0, 0));
    ShowMessageBoxOver({corner.x(), corner.y(), imgModif->height(), imgModif->width()},
                       LoadFailureText(ResizePictureFileName), mkError, false);
    enterNoPicture();
}

void ResizeToolWindow::showPicture(const imaging::Bitmap &bitmap)
{
    imgModif->resize(bitmap.width(), bitmap.height());
    imgModif->update();
}

void ResizeToolWindow::showSize()
{
    lblSize->setText(FormatNumber(m_targetWidth, 0) + QStringLiteral(" x ") +
                     FormatNumber(m_targetHeight, 0));
}

void ResizeToolWindow::ComponentChange()
{
    if (!m_activated || m_changing)
        return;
    m_changing = true;
    const int value = ReadWholeNumber(edModif->text());
    (RxSwitch->isChecked() ? m_targetHeight : m_targetWidth) = value;
    m_changing = false;
}

void ResizeToolWindow::RxSwitchClick()
{
    edModif->setText(QString::number(RxSwitch->isChecked() ? m_targetHeight : m_targetWidth));
    edModif->selectAll();
    edModif->setFocus();
}

void ResizeToolWindow::btnGotoClick()
{
    if (m_source.isNull())
        return;
    const bool heightGiven = RxSwitch->isChecked();
    const ResizeTarget target =
        ResizedSize(m_source.width(), m_source.height(),
                    heightGiven ? m_targetHeight : m_targetWidth, heightGiven);
    imaging::Bitmap result;
    try {
        result = ResampleBitmap(m_source, target, Settings.ResizeSmooth != 0);
    } catch (const imaging::AllocationError &e) {
        // The tool keeps the picture it shows; only this size is refused.
        const double megabytes = double(e.bytes()) / (1024.0 * 1024.0);
        ShowMessageBox(DisplayText(Tx(NoMemory))
                           .arg(FormatNumber(target.width, 0), FormatNumber(target.height, 0),
                                FormatNumber(std::max(1.0, megabytes), 0)),
                       mkError, false);
        return;
    } catch (const std::bad_alloc &) {
        const double megabytes =
            double(target.width) * double(target.height) * 4.0 / (1024.0 * 1024.0);
        ShowMessageBox(DisplayText(Tx(NoMemory))
                           .arg(FormatNumber(target.width, 0), FormatNumber(target.height, 0),
                                FormatNumber(std::max(1.0, megabytes), 0)),
                       mkError, false);
        return;
    }
    m_targetWidth = target.width;
    m_targetHeight = target.height;
    m_displayed = std::move(result);
    showPicture(m_displayed);
    showSize();
    setSaveEnabled(target.saveable());
}

void ResizeToolWindow::mnSaveClick()
{
    if (m_displayed.isNull())
        return;
    QApplication::processEvents();
    SavePicture(m_displayed, this, m_dialogs);
}

void ResizeToolWindow::mnPropertiesClick()
{
    const QString name = ResizePictureFileName.trimmed();
    if (name.endsWith(u'/') || name.endsWith(u'\\')) {
        if (!QFileInfo(name).isDir()) {
            ShowMessageBox(Tx(mt::PathNotFound), mkError, false);
            return;
        }
    } else if (name.isEmpty() || !QFileInfo::exists(name)) {
        ShowMessageBox(Tx(mt::FileNotFound), mkError, false);
        return;
    }
    if (!ShowDesktopFileProperties(name))
        ShowFilePropertiesDialog(this, name, m_source.width(), m_source.height());
}

void ResizeToolWindow::done(int result)
{
    m_displayed = imaging::Bitmap();
    showPicture(m_displayed);
    m_source = imaging::Bitmap();
    QDialog::done(result);
}

void ShowResizeTool(QWidget *owner, TSharedDialogs &dialogs)
{
    // One picture at a time: the shared open dialog loses its multi-select while the tool
    // is shown, also when the showing fails.
    struct SingleSelect
    {
        QFileDialog *dialog;
        QFileDialog::FileMode mode;
        ~SingleSelect() { dialog->setFileMode(mode); }
    } restore{dialogs.OpenDialog, dialogs.OpenDialog->fileMode()};
    dialogs.OpenDialog->setFileMode(QFileDialog::ExistingFile);
    ResizeToolWindow tool(owner, dialogs);
    tool.exec();
}

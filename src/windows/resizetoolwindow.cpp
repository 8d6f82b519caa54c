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
#include "tools/numericentry.h"
#include "tools/resizerule.h"
#include "tools/tooltexts.h"
#include "windows/calculatorwindow.h"
#include "dialogs/filepropertiesdialog.h"
#include "core/filterlist.h"
#include "core/mergetexts.h"
#include "model/picturelist.h"
#include "dialogs/shareddialogs.h"

using namespace tooltexts;
namespace mt = mergetexts;

// The picture path shared by the whole tool. It sets the open dialog's starting folder, is
// shortened for the path label and is checked by the properties command.
QString g_resizePictureFileName;

ResizeToolWindow::ResizeToolWindow(QWidget *owner, SharedDialogs &dialogs)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("resizeToolWindow"));
    setSizeGripEnabled(false);
    // buildUi creates the actions, so the connects must follow it. enterNoPicture comes last, once
    // every widget it touches exists.
    buildUi();
    applyTexts();
    connect(m_calculatorAction, &QAction::triggered, this,
            [this] { showCalculator(WindowConventions::ownerRectOf(this)); });
    connect(m_keyboardAction, &QAction::triggered, this, [this] {
        showKeyboardShortcuts(WindowConventions::ownerRectOf(this), uiText(mt::NewHint),
                              uiText(mt::ViewHint), lowerFirst(uiText(mt::CalculatorHint)));
    });
    // Starts at 620 by 440; the window can shrink to 343 by 161.
    resize(620, 440);
    setMinimumSize(343, 161);
    WindowConventions::install(this, true)->place(WindowPlacement::WorkArea);
    enterNoPicture();
}

void ResizeToolWindow::enterNoPicture()
{
    m_bodyPanel->setCurrentWidget(m_informationLabel);
    setSaveEnabled(false);
    m_propertiesAction->setEnabled(false);
    // m_statusPage is the page to return to once a hint clears: 0 with a picture, 2 without one.
    // Page 1 is kept for hints.
    m_statusPage = 2;
    showStatusPage(2);
}

void ResizeToolWindow::setSaveEnabled(bool enabled)
{
    m_saveAction->setEnabled(enabled);
    m_saveEnglishButton->setEnabled(enabled);
    m_saveRussianButton->setEnabled(enabled);
}

void ResizeToolWindow::showStatusPage(int page)
{
    m_statusBarPages->setCurrentIndex(page);
}

void ResizeToolWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first activation is deferred to the event loop, so the window is on screen before it
    // runs. Showing the window again after that does not schedule it again.
    if (!m_activated)
        QTimer::singleShot(0, this, &ResizeToolWindow::onActivated);
}

void ResizeToolWindow::onActivated()
{
    // Guards against a second queued call running the activation twice.
    if (m_activated)
        return;
    updatePath();
    setWindowTitle(upperFirst(uiText(ResizeTitle)));
    // Lets the title and path paint before a blocking open dialog may appear.
    QApplication::processEvents();
    // Set before updateCommandStates, which does nothing while m_activated is false.
    m_activated = true;
    updateCommandStates();
    if (g_settings.openDialogAtStart)
        onOpenTriggered();
}

bool ResizeToolWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // The hint hook: a hint shows on the Hint page until it is empty again.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (!tip.isEmpty()) {
            m_hintLabel->setText(tip);
            showStatusPage(1);
        } else {
            // An empty tip restores whichever page the tool was on before the hint.
            showStatusPage(m_statusPage);
        }
        return true;
    }
    return QDialog::event(event);
}

bool ResizeToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the path panel re-shortens the path but is not consumed, so the panel still
    // handles it.
    if (watched == m_pathPanel && event->type() == QEvent::Resize)
        updatePath();
    // A left-button release on the width or height caption selects that dimension. It only flips
    // the switch and reloads the edit when the choice changes; the release is consumed either way.
    if ((watched == m_widthLabel || watched == m_heightLabel) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const bool height = watched == m_heightLabel;
        if (m_heightSwitch->isChecked() != height) {
            m_heightSwitch->setChecked(height);
            onSwitchClicked();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResizeToolWindow::updatePath()
{
    // Leaves 4 pixels of the panel free and never passes a negative width on a very narrow panel.
    const int width = std::max(0, m_pathPanel->width() - 4);
    const QString shown = shortenFileName(g_resizePictureFileName, m_pathLabel->font(), width);
    m_pathLabel->setText(shown);
    // The tooltip with the full path appears only when the label shows a shortened form.
    m_pathLabel->setToolTip(
        shown != g_resizePictureFileName ? hintTooltip(clickHint(g_resizePictureFileName)) : QString());
}

QString ResizeToolWindow::openPath()
{
    QFileDialog *dialog = m_dialogs.openDialog;
    const std::uint8_t language = dialogLanguage();
    dialog->setWindowTitle(uiText(mt::Information, language));
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The dialog opens in the folder of the last picture, if there was one.
    if (!g_resizePictureFileName.isEmpty())
        dialog->setDirectory(QFileInfo(g_resizePictureFileName).absolutePath());
    clearFileName(dialog);
    const QFont messageFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QStringList filters = dialogFilterList(
        uiText(mt::AllSupportedFiles, language) + buildOpenFilter(7, [&messageFont](const QString &t) {
            return measureTextWidth(t, messageFont);
        }));
    dialog->setNameFilters(filters);
    // openTypeIndex is 1-based. When it points past the list, or is 0, value(index - 1, ...) falls
    // back to the first filter.
    dialog->selectNameFilter(filters.value(m_dialogs.openTypeIndex - 1, filters.value(0)));
    applyOpenDialogTexts(dialog, language);
    // Returns an empty string on cancel or when no file is selected; the caller then does nothing.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    // Remembers the chosen filter's 1-based position, never lower than 1.
    m_dialogs.openTypeIndex = std::max(1, filterIndexOf(filters, dialog->selectedNameFilter()));
    return dialog->selectedFiles().first();
}

void ResizeToolWindow::onOpenTriggered()
{
    QApplication::processEvents();
    // When chooseFile is set, it supplies the path in place of the open dialog.
    const QString path = chooseFile ? chooseFile() : openPath();
    if (!path.isEmpty())
        openFile(path);
}

void ResizeToolWindow::openFile(const QString &path)
{
    // The name is stored and shown before decoding starts, so a failure message refers to it.
    g_resizePictureFileName = path;
    m_statusPage = 0;
    showStatusPage(0);
    m_bodyPanel->setCurrentWidget(m_generalPanel);
    updatePath();
    QApplication::processEvents();

    bool failed = false;
    LoadFailure failure;
    {
        // The progress session belongs to this block, which closes before loadFailure shows its
        // message.
        ProgressSession progress(WindowConventions::ownerRectOf(this), this, ProgressWaitingPlain,
                                 100, true);
        // The previous picture and its size are cleared first, so a failed load shows nothing left
        // over from before.
        m_displayed = imaging::Bitmap();
        showPicture(m_displayed);
        m_sizeLabel->setText(QStringLiteral("0x0"));
        m_modifiedEdit->setText(QStringLiteral("0"));
        imaging::Bitmap picture;
        // The handlers are tried in order, most specific first. The third argument to
        // describeLoadFailure is true only for the two out-of-memory cases.
        try {
            picture = decodePictureFile(path);
        } catch (const imaging::AllocationError &e) {
            failure = describeLoadFailure(path, QString::fromUtf8(e.what()), true);
            failed = true;
        } catch (const std::bad_alloc &) {
            failure = describeLoadFailure(path, QStringLiteral("out of memory"), true);
            failed = true;
        } catch (const std::exception &e) {
            failure = describeLoadFailure(path, QString::fromUtf8(e.what()), false);
            failed = true;
        }
        // A picture that decodes but has zero width or height counts as a failure with its own
        // reason. Both target dimensions fall back to 0.
        if (failed || picture.width() == 0 || picture.height() == 0) {
            if (!failed)
                failure =
                    describeLoadFailure(path, QStringLiteral("the picture has no pixels"), false);
            failed = true;
            m_targetWidth = 0;
            m_targetHeight = 0;
        } else {
            m_targetWidth = picture.width();
            m_targetHeight = picture.height();
            m_source = std::move(picture);
            // The displayed picture starts as the loaded one until a resize replaces it.
            m_displayed = m_source;
            showPicture(m_displayed);
            showSize();
            // The edit shows whichever dimension the height switch selects.
            m_modifiedEdit->setText(
                QString::number(m_heightSwitch->isChecked() ? m_targetHeight : m_targetWidth));
            setSaveEnabled(true);
            m_propertiesAction->setEnabled(true);
        }
    }
    if (failed)
        loadFailure(failure);
    // The edit gets focus with its text selected after success and failure alike.
    m_modifiedEdit->selectAll();
    m_modifiedEdit->setFocus();
}

void ResizeToolWindow::loadFailure(const LoadFailure &failure)
{
    m_displayed = imaging::Bitmap();
    showPicture(m_displayed);
    const QPoint corner = m_modifiedImage->mapToGlobal(QPoint(0, 0));
    showMessageBoxOver(
        {corner.x(), corner.y(), m_modifiedImage->height(), m_modifiedImage->width()},
        loadFailureText(g_resizePictureFileName, failure), MessageError, false);
    // Failure leaves the tool in the same state as at start: information page, save and properties
    // disabled.
    enterNoPicture();
}

void ResizeToolWindow::showPicture(const imaging::Bitmap &bitmap)
{
    m_modifiedImage->resize(bitmap.width(), bitmap.height());
    m_modifiedImage->update();
}

void ResizeToolWindow::showSize()
{
    m_sizeLabel->setText(formatNumber(m_targetWidth, 0) + QStringLiteral(" x ") +
                         formatNumber(m_targetHeight, 0));
}

void ResizeToolWindow::updateCommandStates()
{
    // Runs only after activation. m_changing stops a nested call from re-entering while the value
    // is stored.
    if (!m_activated || m_changing)
        return;
    m_changing = true;
    const int value = readWholeNumber(m_modifiedEdit->text());
    (m_heightSwitch->isChecked() ? m_targetHeight : m_targetWidth) = value;
    m_changing = false;
}

void ResizeToolWindow::onSwitchClicked()
{
    m_modifiedEdit->setText(
        QString::number(m_heightSwitch->isChecked() ? m_targetHeight : m_targetWidth));
    m_modifiedEdit->selectAll();
    m_modifiedEdit->setFocus();
}

void ResizeToolWindow::onGotoClicked()
{
    // Goto does nothing until a picture has loaded.
    if (m_source.isNull())
        return;
    const bool heightGiven = m_heightSwitch->isChecked();
    // The given dimension and the switch are passed to resizedSize, which works out the full
    // target size.
    const ResizeTarget target =
        resizedSize(m_source.width(), m_source.height(),
                    heightGiven ? m_targetHeight : m_targetWidth, heightGiven);
    imaging::Bitmap result;
    try {
        // Resampling always starts from m_source, not from the last result, so repeated resizes do
        // not build up loss.
        result = resampleBitmap(m_source, target, g_settings.resizeSmooth != 0);
    } catch (const imaging::AllocationError &e) {
        // The tool keeps the picture it shows; only this size is refused.
        const double megabytes = double(e.bytes()) / (1024.0 * 1024.0);
        showMessageBox(displayText(uiText(NoMemory))
                           .arg(formatNumber(target.width, 0), formatNumber(target.height, 0),
                                formatNumber(std::max(1.0, megabytes), 0)),
                       MessageError, false);
        return;
    } catch (const std::bad_alloc &) {
        // std::bad_alloc carries no size, so it is estimated at 4 bytes per pixel. For example,
        // 10000 x 10000 gives 400,000,000 bytes, about 381 MB.
        const double megabytes =
            double(target.width) * double(target.height) * 4.0 / (1024.0 * 1024.0);
        showMessageBox(displayText(uiText(NoMemory))
                           .arg(formatNumber(target.width, 0), formatNumber(target.height, 0),
                                formatNumber(std::max(1.0, megabytes), 0)),
                       MessageError, false);
        return;
    }
    m_targetWidth = target.width;
    m_targetHeight = target.height;
    m_displayed = std::move(result);
    showPicture(m_displayed);
    showSize();
    // Saving is allowed only when the target says it can be saved.
    setSaveEnabled(target.saveable());
}

void ResizeToolWindow::onSaveTriggered()
{
    // With nothing displayed there is nothing to save.
    if (m_displayed.isNull())
        return;
    QApplication::processEvents();
    savePicture(m_displayed, this, m_dialogs);
}

void ResizeToolWindow::onPropertiesTriggered()
{
    const QString name = g_resizePictureFileName.trimmed();
    // A name ending in a slash or backslash is checked as a folder; any other name must exist as a
    // file.
    if (name.endsWith(u'/') || name.endsWith(u'\\')) {
        if (!QFileInfo(name).isDir()) {
            showMessageBox(uiText(mt::PathNotFound), MessageError, false);
            return;
        }
    } else if (name.isEmpty() || !QFileInfo::exists(name)) {
        showMessageBox(uiText(mt::FileNotFound), MessageError, false);
        return;
    }
    // When the desktop's own properties window cannot be shown, the tool's dialog is used instead,
    // with the source picture's size.
    if (!showDesktopFileProperties(name))
        showFilePropertiesDialog(this, name, m_source.width(), m_source.height());
}

void ResizeToolWindow::done(int result)
{
    // Both pictures are released before the dialog closes, and the image widget is resized to the
    // empty bitmap.
    m_displayed = imaging::Bitmap();
    showPicture(m_displayed);
    m_source = imaging::Bitmap();
    QDialog::done(result);
}

void showResizeTool(QWidget *owner, SharedDialogs &dialogs)
{
    // One picture at a time: the shared open dialog loses its multi-select while the tool
    // is shown, also when the showing fails.
    struct SingleSelect
    {
        QFileDialog *dialog;
        QFileDialog::FileMode mode;
        ~SingleSelect() { dialog->setFileMode(mode); }
    } restore{dialogs.openDialog, dialogs.openDialog->fileMode()};
    dialogs.openDialog->setFileMode(QFileDialog::ExistingFile);
    ResizeToolWindow tool(owner, dialogs);
    // Modal: the tool runs and is destroyed before the function returns, and then the guard
    // restores the mode.
    tool.exec();
}

// SPDX-License-Identifier: MIT
#include "windows/savedialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include "windows/formatoptionspanel.h"
#include "compose/composetexts.h"
#include "compose/backgroundsave.h"
#include "compose/saving.h"
#include "windows/viewtexts.h"
#include "core/language.h"
#include "dialogs/progresswindow.h"
#include "dialogs/messagebox.h"
#include "imaging/bitmap.h"
#include "look/windowconventions.h"
#include "core/filterlist.h"
#include "dialogs/shareddialogs.h"

namespace {

// How often the waiting window looks at a running save, and how long a save runs before the
// window shows its bar.
constexpr int kSavePollMs = 15;
constexpr qint64 kShowSaveProgressAfterMs = 500;

QString extensionOf(int formatCode)
{
    const int last = int(SaveExtensions.size()) - 1;
    return QString::fromLatin1(SaveExtensions.at(size_t(std::clamp(formatCode, 0, last)))).mid(1);
}

// While the dialog runs, the parameters window is its child: an application-modal dialog
// lets no other top-level window take input.
class ParamsBesideDialog
{
public:
    explicit ParamsBesideDialog(QFileDialog *dialog)
        : m_window(g_formatOptionsPanel), m_parent(m_window ? m_window->parentWidget() : nullptr),
          m_flags(m_window ? m_window->windowFlags() : Qt::WindowFlags())
    {
        if (m_window)
            m_window->setParent(dialog, m_flags);
    }
    ~ParamsBesideDialog()
    {
        if (!m_window)
            return;
        m_window->hideImageParams();
        m_window->setParent(m_parent, m_flags);
    }
    ParamsBesideDialog(const ParamsBesideDialog &) = delete;
    ParamsBesideDialog &operator=(const ParamsBesideDialog &) = delete;

private:
    FormatOptionsPanel *m_window;
    QWidget *m_parent;
    Qt::WindowFlags m_flags;
};

void placeBeside(QFileDialog *dialog)
{
    if (!g_formatOptionsPanel || !g_formatOptionsPanel->isVisible())
        return;
    // Beside the dialog where there is room: right, left, below, above; else at the right
    // edge of the work area.
    const QRect d = dialog->frameGeometry();
    const QSize own = g_formatOptionsPanel->frameGeometry().size();
    const WorkArea area = WindowConventions::workAreaFor(dialog);
    constexpr int gap = 8;
    QPoint at(area.right() - own.width(), d.top());
    if (d.right() + gap + own.width() <= area.right())
        at = {d.right() + gap, d.top()};
    else if (d.left() - gap - own.width() >= area.left)
        at = {d.left() - gap - own.width(), d.top()};
    else if (d.bottom() + gap + own.height() <= area.bottom())
        at = {d.right() - own.width(), d.bottom() + gap};
    else if (d.top() - gap - own.height() >= area.top)
        at = {d.right() - own.width(), d.top() - gap - own.height()};
    g_formatOptionsPanel->move(at);
}

SaveDialogRunner &dialogRunner()
{
    static SaveDialogRunner runner;
    return runner;
}

} // namespace

void setSaveDialogRunner(SaveDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

bool savePicture(const imaging::Bitmap &picture, QWidget *owner, SharedDialogs &dialogs,
                 const imaging::PictureInfo *info)
{
    QApplication::processEvents();
    const std::uint8_t language = dialogLanguage();
    QFileDialog *dialog = dialogs.saveDialog;
    dialog->setWindowTitle(uiText(viewtexts::SelectSourceFile, language));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!g_lastSavedPath.isEmpty())
        dialog->setDirectory(QFileInfo(g_lastSavedPath).absolutePath());
    clearFileName(dialog);
    const QStringList filters = dialogFilterList(dialogs.saveFilter);
    dialog->setNameFilters(filters);
    const int start = std::clamp(g_saveFilterIndex, 1, int(filters.size()));
    dialog->selectNameFilter(filters.value(start - 1));
    dialog->setDefaultSuffix(extensionOf(start));
    g_saveFormat = static_cast<std::uint8_t>(start);
    applySaveDialogTexts(dialog, language);

    ParamsBesideDialog beside(dialog);
    const QMetaObject::Connection typeChanged = QObject::connect(
        dialog, &QFileDialog::filterSelected, dialog, [dialog, filters](const QString &f) {
            const int code = filterIndexOf(filters, f);
            g_saveFormat = static_cast<std::uint8_t>(code);
            dialog->setDefaultSuffix(extensionOf(code));
            selectImageParams(code);
            placeBeside(dialog);
        });
    const auto stopFollowingType =
        qScopeGuard([&typeChanged] { QObject::disconnect(typeChanged); });
    // The name is asked again while the format's extension would silently replace another
    // existing file: the dialog only asked about the name as typed.
    QString path;
    for (;;) {
        // The dialog tells no "shown" event: the window appears once the dialog runs.
        QTimer::singleShot(0, dialog, [dialog] {
            showImageParams(g_saveFormat);
            placeBeside(dialog);
            dialog->activateWindow();
        });
        const int code = dialogRunner() ? dialogRunner()(dialog) : dialog->exec();
        if (code != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        const QString chosen = dialog->selectedFiles().first();
        const int type = std::max(1, filterIndexOf(filters, dialog->selectedNameFilter()));
        // The folder must exist: the question comes before anything is written.
        const QString folder = QFileInfo(chosen).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            showMessageBoxOver(WindowConventions::ownerRectOf(owner),
                               uiText(composetexts::NoSuchFolder).replace(QLatin1String("%s"), folder),
                               MessageWarning, false);
            dialog->selectFile(QFileInfo(chosen).fileName());
            continue;
        }
        path = withSaveExtension(chosen, type);
        // A folder of that name cannot be replaced; the write reports it.
        const QFileInfo target(path);
        if (path == chosen || !target.exists() || target.isDir() ||
            showMessageBoxOver(WindowConventions::ownerRectOf(owner),
                               uiText(composetexts::ReplaceExisting)
                                   .replace(QLatin1String("%s"), QFileInfo(path).fileName()),
                               MessageQuestion, false)) {
            confirmSaveDialog(chosen, type);
            break;
        }
        dialog->selectFile(QFileInfo(chosen).fileName());
    }
    // The dialog is gone: its parameters go with it, before the writing and any message.
    if (g_formatOptionsPanel)
        g_formatOptionsPanel->hideImageParams();
    QApplication::processEvents();

    SaveResult result;
    bool stopped = false;
    {
        ProgressSession progress(WindowConventions::ownerRectOf(owner), owner, ProgressWaitingPlain,
                                 100, true);
        // The picture is written on a worker thread while this one keeps the waiting window
        // alive; a save that lasts shows its bar, and Stop ends it with nothing written.
        BackgroundSave save(picture, path, g_saveFormat, SaveParameters::fromSettings(),
                            info ? *info : imaging::PictureInfo());
        QElapsedTimer clock;
        clock.start();
        while (!save.finished()) {
            QEventLoop pause;
            QTimer::singleShot(kSavePollMs, &pause, &QEventLoop::quit);
            pause.exec();
            if (clock.elapsed() >= kShowSaveProgressAfterMs)
                showProgressShare(save.fraction());
            if (g_stopRequested)
                save.stop();
        }
        result = save.result();
        stopped = save.stopped();
    }
    if (stopped)
        return false;
    if (!result) {
        showMessageBoxOver(WindowConventions::ownerRectOf(owner),
                           uiText(composetexts::UnableToSave) + QStringLiteral("\r") + path +
                               QStringLiteral("\r") + result.reason,
                           MessageError, false);
        return false;
    }
    return true;
}

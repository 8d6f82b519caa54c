// SPDX-License-Identifier: MIT
// The main window's undo and redo, the picture edits and the project files.
#include "app/mainwindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

#include "core/edittexts.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/settings.h"
#include "dialogs/messagebox.h"
#include "dialogs/progresswindow.h"
#include "dialogs/shareddialogs.h"
#include "look/pictures.h"
#include "look/windowconventions.h"
#include "model/commandtexts.h"
#include "model/projectfile.h"
#include "model/replacelistcommand.h"

namespace {

// The window holds the action too, as it holds Paste, so that its keys work wherever the
// focus is in the window.
QAction *commandAction(QWidget *window, QMenu *menu, const char *name,
                       const QList<QKeySequence> &keys)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    return a;
}

} // namespace

void MainWindow::buildHistoryCommands(QMenu *edit)
{
    m_undoAction = commandAction(this, edit, "undoAction", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_redoAction = commandAction(
        this, edit, "redoAction",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::onUndoTriggered);
    connect(m_redoAction, &QAction::triggered, this, &MainWindow::onRedoTriggered);
}

void MainWindow::buildEditCommands(QMenu *edit)
{
    const auto editAction = [this, edit](const char *name, const QKeySequence &keys,
                                         EditKind kind) {
        QAction *a = commandAction(this, edit, name, {keys});
        connect(a, &QAction::triggered, this, [this, kind] { onEditTriggered(kind); });
        return a;
    };
    const auto withIcon = [](QAction *a, int icon) {
        a->setIcon(imageMenu().icon(icon));
        // Off until a picture is selected; the toolbar's buttons follow.
        a->setEnabled(false);
    };
    m_turnRightAction = editAction("turnRightAction", QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
                                   EditKind::TurnRight);
    m_turnLeftAction = editAction("turnLeftAction", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft),
                                  EditKind::TurnLeft);
    m_mirrorLeftRightAction = editAction(
        "mirrorLeftRightAction", QKeySequence(Qt::CTRL | Qt::Key_H), EditKind::MirrorLeftRight);
    m_mirrorTopBottomAction =
        editAction("mirrorTopBottomAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
                   EditKind::MirrorTopBottom);
    m_cropAction =
        commandAction(this, edit, "cropAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)});
    connect(m_cropAction, &QAction::triggered, this, &MainWindow::onCropTriggered);
    m_cropNumbersAction = commandAction(this, edit, "cropNumbersAction", {});
    connect(m_cropNumbersAction, &QAction::triggered, this, &MainWindow::onCropNumbersTriggered);
    m_resetEditsAction =
        editAction("resetEditsAction", QKeySequence(Qt::CTRL | Qt::Key_Backspace), EditKind::Reset);
    withIcon(m_turnRightAction, MenuImageTurnRight);
    withIcon(m_turnLeftAction, MenuImageTurnLeft);
    withIcon(m_mirrorLeftRightAction, MenuImageMirrorLeftRight);
    withIcon(m_mirrorTopBottomAction, MenuImageMirrorTopBottom);
    withIcon(m_cropAction, MenuImageCrop);
    withIcon(m_resetEditsAction, MenuImageResetEdits);
    m_cropNumbersAction->setEnabled(false);
}

void MainWindow::buildProjectCommands(QMenu *file)
{
    m_openProjectAction = commandAction(this, file, "openProjectAction",
                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
    m_saveProjectAction = commandAction(this, file, "saveProjectAction",
                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    m_recentProjectsMenu = file->addMenu(QString());
    m_recentProjectsMenu->setObjectName(QStringLiteral("recentProjectsMenu"));
    connect(m_openProjectAction, &QAction::triggered, this, &MainWindow::onOpenProjectTriggered);
    connect(m_saveProjectAction, &QAction::triggered, this, &MainWindow::onSaveProjectTriggered);
    m_recentProjects = readRecentProjects();
    fillRecentProjects();
}

void MainWindow::fillRecentProjects()
{
    m_recentProjectsMenu->clear();
    for (int i = 0; i < m_recentProjects.size(); ++i) {
        const QString path = m_recentProjects.at(i);
        // The number is the item's key; a path's own ampersands are shown as they are.
        QAction *a = m_recentProjectsMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&"))));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] { openProject(path); });
    }
    m_recentProjectsMenu->menuAction()->setEnabled(!m_recentProjects.isEmpty());
}

void MainWindow::rememberProject(const QString &path)
{
    m_lastProjectPath = path;
    m_recentProjects = withRecentProject(m_recentProjects, QFileInfo(path).absoluteFilePath());
    fillRecentProjects();
    // The list is a convenience: a settings file that cannot be written costs only that.
    try {
        writeRecentProjects(m_recentProjects);
    } catch (const SettingsWriteError &) {
    }
}

void MainWindow::applyHistoryTexts()
{
    using namespace edittexts;
    const auto item = [](QAction *a, const CatalogueText &caption, const CatalogueText &hint) {
        a->setText(uiText(caption));
        a->setStatusTip(hintStatus(uiText(hint)));
        a->setToolTip(hintTooltip(uiText(hint)));
    };
    item(m_turnRightAction, TurnRight, TurnRightHint);
    item(m_turnLeftAction, TurnLeft, TurnLeftHint);
    item(m_mirrorLeftRightAction, MirrorLeftRight, MirrorLeftRightHint);
    item(m_mirrorTopBottomAction, MirrorTopBottom, MirrorTopBottomHint);
    item(m_cropAction, Crop, CropHint);
    item(m_cropNumbersAction, CropNumbers, CropNumbersHint);
    item(m_resetEditsAction, ResetEdits, ResetEditsHint);
    // File menu items are padded in Russian, as their neighbours are.
    const QString suffix = g_currentLanguage == 1 ? QStringLiteral("        ") : QString();
    item(m_openProjectAction, OpenProject, OpenProjectHint);
    item(m_saveProjectAction, SaveProject, SaveProjectHint);
    m_openProjectAction->setText(m_openProjectAction->text() + suffix);
    m_saveProjectAction->setText(m_saveProjectAction->text() + suffix);
    m_recentProjectsMenu->setTitle(uiText(RecentProjects));
    m_recentProjectsMenu->menuAction()->setStatusTip(hintStatus(uiText(RecentProjectsHint)));
    m_undoAction->setStatusTip(hintStatus(uiText(UndoHint)));
    m_redoAction->setStatusTip(hintStatus(uiText(RedoHint)));
    applyEditButtonTexts();
    updateHistoryStates();
}

void MainWindow::updateHistoryStates()
{
    using namespace commandtexts;
    const auto named = [](const CatalogueText &plain, const CatalogueText &pattern,
                          const std::optional<CatalogueText> &change) {
        return change ? uiText(pattern).arg(uiText(*change)) : uiText(plain);
    };
    m_undoAction->setText(named(Undo, UndoNamed, m_history.undoName()));
    m_redoAction->setText(named(Redo, RedoNamed, m_history.redoName()));
    m_undoAction->setEnabled(m_history.canUndo());
    m_redoAction->setEnabled(m_history.canRedo());
    const bool selected = m_list.selected().has_value();
    for (QAction *a : {m_turnRightAction, m_turnLeftAction, m_mirrorLeftRightAction,
                       m_mirrorTopBottomAction, m_cropAction, m_cropNumbersAction})
        a->setEnabled(selected);
    m_resetEditsAction->setEnabled(selected &&
                                   !m_list.entry(*m_list.selected()).edits.isIdentity());
    m_saveProjectAction->setEnabled(m_list.count() > 0);
}

void MainWindow::onUndoTriggered()
{
    if (!m_history.canUndo())
        return;
    m_history.undo(m_list);
    showListAfterChange();
}

void MainWindow::onRedoTriggered()
{
    if (!m_history.canRedo())
        return;
    m_history.redo(m_list);
    showListAfterChange();
}

void MainWindow::onEditTriggered(EditKind kind)
{
    if (!m_list.selected())
        return;
    const int index = *m_list.selected();
    const PictureEntry &entry = m_list.entry(index);
    const imaging::PictureEdits before = entry.edits;
    const imaging::PictureEdits after = EditCommand::edited(before, kind, entry.sourceSize());
    if (after == before)
        return;
    m_history.perform(m_list, std::make_unique<EditCommand>(index, kind, before, after));
    showListAfterChange();
}

std::optional<QString> MainWindow::chooseProjectPathWithDialog(bool save)
{
    using namespace edittexts;
    QFileDialog *dialog = m_dialogs->projectDialog;
    const std::uint8_t language = dialogLanguage();
    dialog->setWindowTitle(uiText(save ? SaveProject : OpenProject, language).remove(u'.'));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(projectFileSuffix());
    dialog->setNameFilters({uiText(ProjectFilter, language), uiText(AllFilesFilter, language)});
    if (!m_lastProjectPath.isEmpty())
        dialog->setDirectory(QFileInfo(m_lastProjectPath).absolutePath());
    else if (!m_lastOpenFolder.isEmpty())
        dialog->setDirectory(QFileInfo(m_lastOpenFolder).absolutePath());
    clearFileName(dialog);
    if (save)
        applySaveDialogTexts(dialog, language);
    else
        applyOpenDialogTexts(dialog, language);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

void MainWindow::onSaveProjectTriggered()
{
    if (m_list.count() == 0)
        return;
    const std::optional<QString> chosen =
        m_chooseProjectPath ? m_chooseProjectPath(true) : chooseProjectPathWithDialog(true);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + projectFileSuffix();
    try {
        saveProject(path, m_list, sheetFromSettings(g_settings));
    } catch (const ProjectError &e) {
        showMessageBoxOver(WindowConventions::ownerRectOf(this), e.message(), MessageError, false);
        return;
    }
    rememberProject(path);
}

void MainWindow::onOpenProjectTriggered()
{
    const std::optional<QString> chosen =
        m_chooseProjectPath ? m_chooseProjectPath(false) : chooseProjectPathWithDialog(false);
    if (chosen && !chosen->isEmpty())
        openProject(*chosen);
}

void MainWindow::openProject(const QString &path)
{
    QApplication::processEvents();
    LoadedProject loaded;
    Project project;
    try {
        project = readProjectFile(path);
        ProgressSession progress(
            WindowConventions::ownerRectOf(this), this, ProgressLoading,
            static_cast<long long>(std::max<size_t>(1, project.pictures.size())), false);
        // As pictures added by Open: thumbnails for this screen, colour as the option says.
        useScreenThumbnailSide();
        loaded = loadProjectPictures(project, fileDecoder(), progress, m_list.thumbnailSide());
    } catch (const ProjectError &e) {
        showMessageBoxOver(WindowConventions::ownerRectOf(this), e.message(), MessageError, false);
        return;
    }
    const QString problems = projectProblemsText(loaded);
    // A project none of whose pictures could be opened leaves the list as it is.
    if (loaded.entries.empty() && !project.pictures.empty()) {
        showMessageBoxOver(WindowConventions::ownerRectOf(this), problems, MessageError, false);
        return;
    }
    // The command sets the project's sheet settings, and its undo puts back those before.
    m_history.perform(m_list, std::make_unique<ReplaceListCommand>(std::move(loaded.entries),
                                                                   commandtexts::OpenProject,
                                                                   loaded.sheet, g_settings));
    showListAfterChange();
    rememberProject(path);
    if (!problems.isEmpty())
        showMessageBoxOver(WindowConventions::ownerRectOf(this), problems, MessageWarning, false);
}

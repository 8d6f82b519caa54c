// SPDX-License-Identifier: MIT
// The main window's commands that open other windows: the picture's properties, the Tools
// menu's options, resize tool and calculator, and the Help menu.
#include "app/mainwindow.h"

#include <QFileInfo>
#include <QListWidget>

#include "core/language.h"
#include "core/mergetexts.h"
#include "core/settings.h"
#include "dialogs/descriptionwindow.h"
#include "dialogs/filepropertiesdialog.h"
#include "dialogs/messagebox.h"
#include "dialogs/shareddialogs.h"
#include "dialogs/shortcutswindow.h"
#include "look/windowconventions.h"
#include "platform/fileproperties.h"
#include "windows/calculatorwindow.h"
#include "windows/optionsdialog.h"
#include "windows/resizetoolwindow.h"

using namespace mergetexts;

void MainWindow::onPropertiesTriggered()
{
    if (!m_list.selected())
        return;
    const PictureEntry &entry = m_list.entry(*m_list.selected());
    // The size shown is the edited picture's, as in the list's totals.
    const imaging::PictureSize size = entry.editedSize();
    // A pasted picture has no file: what it has is its name, size and depth.
    if (entry.filePath.isEmpty()) {
        showPicturePropertiesDialog(this, entry.fileName, QSize(size.width, size.height),
                                    entry.bitDepth);
        return;
    }
    if (!QFileInfo::exists(entry.filePath)) {
        showMessageBox(uiText(FileNotFound), MessageError, false);
        return;
    }
    if (!showDesktopFileProperties(entry.filePath))
        showFilePropertiesDialog(this, entry.filePath, size.width, size.height);
}

void MainWindow::onOptionsTriggered()
{
    if (!showOptionsDialog(WindowConventions::ownerRectOf(this), m_dialogs->colorDialog))
        return;
    if (g_optionsChanged & LineChanged)
        m_listView->viewport()->update();
    // The menu's switch shows the new value and passes it on to the preview.
    if (g_optionsChanged & SmoothChanged)
        m_smoothAction->setChecked(g_settings.smooth != 0);
    if (g_optionsChanged & LargeThumbnailsChanged)
        applyThumbnailSize();
}

void MainWindow::onResizeTriggered()
{
    // The main window waits out of sight while the tool is open. Hidden, not moved off the
    // screen: window managers that keep windows on the screen (openbox) pulled it back into
    // view. It comes back where it was.
    const QPoint place = pos();
    hide();
    showResizeTool(this, *m_dialogs);
    move(place);
    show();
    activateWindow();
}

void MainWindow::onCalculatorTriggered()
{
    showCalculator(WindowConventions::ownerRectOf(this));
}

void MainWindow::onDescriptionTriggered()
{
    showDescription(WindowConventions::ownerRectOf(this));
}

void MainWindow::onInfoTriggered()
{
    showMessageBoxOver(WindowConventions::ownerRectOf(this), uiText(InfoMessage),
                       MessageInformation, false);
}

void MainWindow::onKeyboardTriggered()
{
    showKeyboardShortcuts(WindowConventions::ownerRectOf(this), newHint(), viewHint(),
                          calculatorHint());
}

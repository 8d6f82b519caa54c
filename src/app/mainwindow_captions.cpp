// SPDX-License-Identifier: MIT
// The main window's typed captions: the command, its dialog and the rows that show them.
#include "app/mainwindow.h"

#include <QListWidget>
#include <QMenu>

#include "core/captiontexts.h"
#include "core/language.h"
#include "look/windowconventions.h"
#include "model/captioncommand.h"
#include "windows/captiondialog.h"

void MainWindow::buildCaptionCommands(QMenu *edit, QMenu *popup)
{
    m_captionAction = edit->addAction(QString());
    m_captionAction->setObjectName(QStringLiteral("captionAction"));
    m_captionAction->setShortcut(QKeySequence(Qt::Key_F2));
    // Held by the window too, as the other Edit commands are, so that F2 works wherever the
    // focus is in the window.
    m_captionAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_captionAction);
    connect(m_captionAction, &QAction::triggered, this, &MainWindow::onCaptionTriggered);
    // In the list's own menu it stands with Properties, the other command on one picture.
    m_popupCaptionAction = new QAction(popup);
    m_popupCaptionAction->setObjectName(QStringLiteral("popupCaptionAction"));
    popup->insertAction(m_popupPropertiesAction, m_popupCaptionAction);
    connect(m_popupCaptionAction, &QAction::triggered, this, &MainWindow::onCaptionTriggered);
}

void MainWindow::applyCaptionTexts()
{
    using namespace captiontexts;
    for (QAction *a : {m_captionAction, m_popupCaptionAction}) {
        a->setText(uiText(Caption));
        a->setStatusTip(hintStatus(uiText(CaptionHint)));
        a->setToolTip(hintTooltip(uiText(CaptionHint)));
    }
}

void MainWindow::updateCaptionStates()
{
    const bool selected = m_list.selected().has_value();
    m_captionAction->setEnabled(selected);
    m_popupCaptionAction->setVisible(selected);
}

void MainWindow::onCaptionTriggered()
{
    if (!m_list.selected())
        return;
    const int index = *m_list.selected();
    const QString listName = m_list.entry(index).fileName;
    const QString before = m_list.entry(index).caption;
    const std::optional<QString> typed =
        m_askCaption ? m_askCaption(listName, before)
                     : askCaption(WindowConventions::ownerRectOf(this), this, listName, before);
    if (!typed)
        return;
    const QString after = CaptionCommand::typed(*typed, listName);
    if (after == before)
        return;
    m_history.perform(m_list, std::make_unique<CaptionCommand>(index, before, after));
    showListAfterChange();
}

void MainWindow::showRowCaption(QListWidgetItem *row, const PictureEntry &entry)
{
    // A typed caption stands on a second line under the name; rows without one look as
    // they always did.
    if (entry.caption.isEmpty()) {
        row->setText(entry.fileName);
        row->setToolTip(QString());
        return;
    }
    row->setText(entry.fileName + QLatin1Char('\n') + entry.caption);
    row->setToolTip(entry.caption);
}

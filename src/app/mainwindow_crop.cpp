// SPDX-License-Identifier: MIT
// The main window's crop frame on the preview, the exact-numbers crop and the toolbar's
// edit buttons.
#include "app/mainwindow.h"

#include <memory>

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "core/edittexts.h"
#include "core/language.h"
#include "core/menutexts.h"
#include "look/buttonrow.h"
#include "look/cropoverlay.h"
#include "look/cursors.h"
#include "look/pictures.h"
#include "look/pictureview.h"
#include "look/windowconventions.h"
#include "windows/cropdialog.h"

bool MainWindow::cropFrameShown() const
{
    return m_cropOverlay && m_cropOverlay->isActive();
}

void MainWindow::onCropTriggered()
{
    if (cropFrameShown())
        onCropNumbersTriggered();
    else
        startCropFrame();
}

void MainWindow::startCropFrame()
{
    if (!m_list.selected())
        return;
    const int index = *m_list.selected();
    const PictureEntry &entry = m_list.entry(index);
    // The frame stands on the turned and mirrored picture, uncropped, and starts at the crop
    // in force.
    imaging::PictureEdits oriented = entry.edits;
    oriented.clearCrop();
    const imaging::PictureSize size = oriented.orientedSize(entry.sourceSize());
    m_previewPicture = imaging::applyEdits(entry.picture, oriented);
    showForScreen(m_previewPicture, entry);
    m_preview->setPicture(&m_previewPicture);
    m_previewed = index;
    m_cropIndex = index;
    m_cropOverlay->start(size,
                         entry.edits.crop().value_or(imaging::Rect{0, 0, size.width, size.height}));
    showCropFrameHint();
}

void MainWindow::showCropFrameHint()
{
    m_hintLabel->setText(uiText(edittexts::CropFrameHint));
    showStatusPage(1);
}

void MainWindow::leaveCropFrame()
{
    showStatusPage(m_statusDefaultPage);
    m_listView->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onCropNumbersTriggered()
{
    if (!m_list.selected())
        return;
    const int index = *m_list.selected();
    const imaging::PictureSize source = m_list.entry(index).sourceSize();
    const imaging::PictureEdits edits = m_list.entry(index).edits;
    const bool fromFrame = cropFrameShown() && m_cropIndex == index;
    const std::optional<imaging::Rect> start =
        fromFrame ? std::optional(m_cropOverlay->frame()) : edits.crop();
    const std::optional<imaging::Rect> chosen = askCropRectangle(
        WindowConventions::ownerRectOf(this), this, edits.orientedSize(source), start);
    if (!chosen) {
        if (fromFrame && cropFrameShown())
            m_cropOverlay->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (cropFrameShown())
        m_cropOverlay->finish();
    applyCrop(index, *chosen);
}

void MainWindow::applyCrop(int index, const imaging::Rect &frame)
{
    if (index < 0 || index >= m_list.count())
        return;
    const imaging::PictureSize source = m_list.entry(index).sourceSize();
    const imaging::PictureEdits before = m_list.entry(index).edits;
    imaging::PictureEdits after = before;
    if (after.setCrop(frame, source) && after != before)
        m_history.perform(m_list,
                          std::make_unique<EditCommand>(index, EditKind::Crop, before, after));
    // Unchanged, the preview still shows the picture as the frame saw it.
    showListAfterChange();
}

void MainWindow::buildEditButtons(QWidget *parent)
{
    auto *row = new ButtonRow(parent, 0);
    row->setObjectName(QStringLiteral("editButtonsPanel"));
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Raised);
    separator->setFixedSize(10, 22);
    row->addWidget(separator);
    const std::pair<QAction *, int> commands[] = {
        {m_turnLeftAction, MenuImageTurnLeft},
        {m_turnRightAction, MenuImageTurnRight},
        {m_mirrorLeftRightAction, MenuImageMirrorLeftRight},
        {m_mirrorTopBottomAction, MenuImageMirrorTopBottom},
        {m_cropAction, MenuImageCrop},
        {m_resetEditsAction, MenuImageResetEdits},
    };
    for (const auto &[action, icon] : commands) {
        auto *b = new QToolButton;
        b->setObjectName(
            action->objectName().replace(QStringLiteral("Action"), QStringLiteral("Button")));
        b->setAutoRaise(true);
        b->setFixedSize(24, 22);
        b->setIcon(imageMenu().icon(icon));
        b->setEnabled(action->isEnabled());
        setProgramCursor(b, CursorHand);
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, b, &QWidget::setEnabled);
        row->addWidget(b);
        m_editButtons.append(b);
    }
    m_editButtonsPanel = row;
}

void MainWindow::applyEditButtonTexts()
{
    using namespace edittexts;
    const CatalogueText *hints[] = {&TurnLeftHint,        &TurnRightHint, &MirrorLeftRightHint,
                                    &MirrorTopBottomHint, &CropHint,      &ResetEditsHint};
    const QAction *actions[] = {m_turnLeftAction,        m_turnRightAction, m_mirrorLeftRightAction,
                                m_mirrorTopBottomAction, m_cropAction,      m_resetEditsAction};
    // A tooltip only, as the toolbar's other buttons have, naming the key that does the same.
    for (qsizetype i = 0; i < m_editButtons.size(); ++i) {
        const QString keys = actions[i]->shortcut().toString(QKeySequence::NativeText);
        const QString hint = clickHint(uiText(menutexts::ClickHereTo) + uiText(*hints[i]) +
                                       QStringLiteral(" (") + keys + QLatin1Char(')'));
        m_editButtons.at(i)->setToolTip(hintTooltip(hint));
        m_editButtons.at(i)->setStatusTip(hintStatus(hint));
    }
    if (cropFrameShown())
        showCropFrameHint();
}

// SPDX-License-Identifier: MIT
#include "windows/optionsdialog.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/programvalues.h"
#include "core/settings.h"
#include "core/stitchtexts.h"
#include "dialogs/messagetexts.h"
#include "dialogs/shareddialogs.h"
#include "look/hoverbutton.h"
#include "look/hoverlabel.h"
#include "look/menustyle.h"
#include "look/pictures.h"
#include "look/textfit.h"
#include "look/windowconventions.h"
#include "tools/tooltexts.h"
#include "windows/optionsdialog_p.h"

using namespace tooltexts;

using namespace optionscontrols;

// Written only by onOkClicked, from the model's apply(). A dialog closed without OK leaves the
// previous value in place.
std::uint8_t g_optionsChanged = 0;

OptionsDialog::OptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_model(g_settings), m_colorDialog(colorDialog)
{
    setObjectName(QStringLiteral("optionsDialog"));
    // gapColor keeps red in its lowest byte, green in the next and blue in the third. For example,
    // 0x00FF8040 gives QColor(0x40, 0x80, 0xFF). The colour dialog therefore opens on the current
    // gap colour.
    if (m_colorDialog)
        m_colorDialog->setCurrentColor(QColor(int(g_settings.gapColor & 0xFF),
                                              int((g_settings.gapColor >> 8) & 0xFF),
                                              int((g_settings.gapColor >> 16) & 0xFF)));
    // buildUi must come first, since applyTexts fills the labels and list rows that buildUi
    // creates.
    buildUi();
    applyTexts();
    setMinimumSize(181, 88);
    // The clip area's own hint stops at a fixed height; the panel knows what it holds.
    const QSize wanted = sizeHint().expandedTo(m_panel->sizeHint());
    // The window is at least as wide as the third toggle caption's text plus 50 pixels, even when
    // the layout's hint is narrower.
    const int width = std::max(
        wanted.width(), measureTextWidth(m_toggleLabel[2]->text(), m_toggleLabel[2]->font()) + 50);
    resize(width, wanted.height());
    WindowConventions::install(this, true)->place(WindowPlacement::OverOwner, owner);
}

void OptionsDialog::applyTexts()
{
    m_mergingLabel->setText(uiText(Merging));
    m_horizontalLabel->setText(uiText(Horizontally));
    m_verticalLabel->setText(uiText(Vertically));
    // The entries follow the toggle tags: entry tag - 1 captions m_toggleLabel[tag - 1], so the
    // order must match the model's tag numbers.
    constexpr std::array<const CatalogueText *, OptionsModel::ToggleCount> toggleTexts = {
        &Line,
        &Dialog,
        &ClearList,
        &CloseAfterSave,
        &ShowMessage,
        &displaytexts::Smooth,
        &displaytexts::LargeThumbnails,
        &displaytexts::ColourManagement,
        &stitchtexts::RemoveOverlaps};
    for (int tag = 1; tag <= OptionsModel::ToggleCount; ++tag) {
        m_toggleLabel[size_t(tag - 1)]->setText(uiText(*toggleTexts[size_t(tag - 1)]));
        // showToggle also sets each row's mark and its "click to set" hint.
        showToggle(tag);
    }
    {
        // This runs after the loop because showToggle has just given the stitch row the generic
        // hint. Here it is replaced with the hint for the stitch toggle itself.
        const QString hint = hintTooltip(uiText(stitchtexts::RemoveOverlapsHint));
        const size_t i = size_t(OptionsModel::StitchTag - 1);
        m_toggleLabel[i]->setToolTip(hint);
        m_toggleImage[i]->setToolTip(hint);
    }
    m_delimiterLabel->setText(uiText(Delimiter));
    m_pixelLabel->setText(uiText(WidthInPixel));
    m_colorLabel->setText(uiText(Color));
    m_colorCombo->setItemText(0, uiText(CustomColorText));
    for (size_t i = 0; i < NamedColors.size(); ++i)
        m_colorCombo->setItemText(int(i) + 1, uiText(NamedColors[i].name));
    // Language 1 gets a colour list 60 pixels wider than the other languages.
    m_colorCombo->setFixedWidth(140 + (g_currentLanguage == 1 ? 60 : 0));
    m_okButton->setText(uiText(Ok));
    m_okButton->setToolTip(displayText(hintTooltip(uiText(OkHint))));
    m_closeButton->setText(uiText(Close));
    m_closeButton->setToolTip(displayText(hintTooltip(uiText(CloseNoSaveHint))));
    m_layoutHeading->setText(uiText(Layout));
    m_alignTitle->setText(uiText(AlignTitle));
    m_marginLabel->setText(uiText(MarginInPixel));
    m_viewingLabel->setText(uiText(displaytexts::Viewing));
    m_colourLabel->setText(uiText(displaytexts::Colour));
    applyFramesTexts();
    showDirection();
}

void OptionsDialog::showDirection()
{
    // Direction 0 ticks the horizontal row and 1 the vertical. The other row gets an empty pixmap,
    // so only one tick shows.
    const QPixmap mark = buttonGlyphIcon(GlyphYes).pixmap(QSize(18, 18), devicePixelRatioF());
    m_horizontalImage->setPixmap(m_model.direction() == 0 ? mark : QPixmap());
    m_verticalImage->setPixmap(m_model.direction() == 1 ? mark : QPixmap());
    // The layout group's words depend on the direction, so they are redrawn with it.
    showLayout();
}

void OptionsDialog::showLayout()
{
    const bool rows = m_model.direction() == 0;
    m_perLineLabel->setText(uiText(rows ? PerRow : PerColumn));
    const QPixmap mark = buttonGlyphIcon(GlyphYes).pixmap(QSize(18, 18), devicePixelRatioF());
    const QString alignHint = hintTooltip(uiText(rows ? AlignRowHint : AlignColumnHint));
    // Each of the three alignment captions gets its row or column wording. Only the one at index
    // m_model.align() gets the tick.
    for (size_t i = 0; i < m_alignLabels.size(); ++i) {
        m_alignLabels[i]->setText(uiText(rows ? AlignInRow[i] : AlignInColumn[i]));
        m_alignMarks[i]->setPixmap(m_model.align() == int(i) ? mark : QPixmap());
        m_alignLabels[i]->setToolTip(alignHint);
        m_alignMarks[i]->setToolTip(alignHint);
    }
    m_alignTitle->setToolTip(alignHint);
    m_scaleLabel->setText(uiText(rows ? ScaleToHeight : ScaleToWidth));
    // The mark image is MenuImageRedBall when scaling is off and the next image when it is on.
    m_scaleMark->setPixmap(
        imageMenu().pixmap(MenuImageRedBall + (m_model.scale() ? 1 : 0), devicePixelRatioF()));
    // The hint names the opposite of the current state. With scaling on it offers "set no".
    const QString scaleHint = hintTooltip(
        uiText(messagetexts::ClickToSet)
            .replace(QLatin1String("%s"),
                     uiText(m_model.scale() ? messagetexts::SetNo : messagetexts::SetYes)));
    m_scaleMark->setToolTip(scaleHint);
    m_scaleLabel->setToolTip(scaleHint);
    // The line-gap caption also changes between rows and columns.
    showLineGapText(rows);
}

void OptionsDialog::showToggle(int tag)
{
    const std::uint8_t value = m_model.toggle(tag);
    QLabel *img = m_toggleImage[size_t(tag - 1)];
    // The toggle's value is added to MenuImageRedBall, so 0 shows the red ball and 1 shows the
    // image after it.
    img->setPixmap(imageMenu().pixmap(MenuImageRedBall + value, devicePixelRatioF()));
    // The hint names the value a click sets.
    const QString hint =
        hintTooltip(uiText(messagetexts::ClickToSet)
                        .replace(QLatin1String("%s"),
                                 uiText(value ? messagetexts::SetNo : messagetexts::SetYes)));
    img->setToolTip(hint);
    m_toggleLabel[size_t(tag - 1)]->setToolTip(hint);
}

void OptionsDialog::selectColorRow(std::uint32_t colour)
{
    // OptionsModel::colorRow turns the colour value into the list row that is shown.
    m_colorCombo->setCurrentIndex(OptionsModel::colorRow(colour));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show queues onActivated on a zero-delay timer, so it runs after the show has been
    // processed. The check here, and the one in onActivated, make later shows and any second
    // queued call do nothing.
    if (!m_activated)
        QTimer::singleShot(0, this, &OptionsDialog::onActivated);
}

void OptionsDialog::onActivated()
{
    if (m_activated)
        return;
    m_activated = true;
    setWindowTitle(uiText(OptionsTitle));
    // Pending events are handled before focus is placed on Close.
    QApplication::processEvents();
    m_closeButton->setFocus();
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QDialog::eventFilter(watched, event);
    // A click counts only when the left button is released inside the widget. Pressing and then
    // dragging off the widget does nothing.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        w->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        const QVariant tag = w->property("tag");
        // Combo boxes are skipped even when tagged, so they keep their own mouse handling. For
        // other tagged widgets the direction, align and scale properties are checked in that
        // order; any other tagged widget is treated as a toggle. Returning true swallows the
        // release.
        if (tag.isValid() && !qobject_cast<QComboBox *>(w)) {
            if (w->property("direction").toBool())
                onDirectionClicked(tag.toInt());
            else if (w->property("align").toBool())
                onAlignClicked(tag.toInt());
            else if (w->property("scale").toBool())
                onScaleClicked();
            else
                onToggleClicked(tag.toInt());
            return true;
        }
    }
    // Key presses on captions go to onCaptionKey. Keys it does not use carry on to normal
    // handling.
    if (event->type() == QEvent::KeyPress && qobject_cast<HoverLabel *>(w) &&
        onCaptionKey(w, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool OptionsDialog::onCaptionKey(QWidget *caption, QKeyEvent *event)
{
    // Any modifier other than the keypad one leaves the key unhandled, so Shift+Tab-like
    // combinations and Ctrl+Space pass through.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int tag = caption->property("tag").toInt();
    const int key = event->key();
    if (key == Qt::Key_Space) {
        // Repeats of a held Space are swallowed, so holding it turns a switch only once.
        if (event->isAutoRepeat())
            return true;
        if (caption->property("direction").toBool())
            onDirectionClicked(tag);
        else if (caption->property("align").toBool())
            onAlignClicked(tag);
        else if (caption->property("scale").toBool())
            onScaleClicked();
        else
            onToggleClicked(tag);
        return true;
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (!back && key != Qt::Key_Right && key != Qt::Key_Down)
        return false;
    // In a group of choices the arrows choose the neighbour, round the group as in a set of
    // radio buttons; on a switch they step through the dialog as Tab does.
    if (caption->property("direction").toBool()) {
        // Direction has only two choices, so 1 - tag is the other one and every arrow swaps
        // between 0 and 1.
        const int next = 1 - tag;
        onDirectionClicked(next);
        (next == 0 ? m_horizontalLabel : m_verticalLabel)->setFocus(Qt::TabFocusReason);
    } else if (caption->property("align").toBool()) {
        const int count = int(m_alignLabels.size());
        // The index wraps around the group. With count 3: tag 0 going back gives (0 + 2) % 3 = 2,
        // and tag 2 going forward gives 3 % 3 = 0.
        const int next = (tag + (back ? count - 1 : 1)) % count;
        onAlignClicked(next);
        m_alignLabels[size_t(next)]->setFocus(Qt::TabFocusReason);
    } else {
        // Scale and the toggles are single switches, so arrows move focus forward (right, down) or
        // back (left, up).
        focusNextPrevChild(!back);
    }
    return true;
}

void OptionsDialog::keyPressEvent(QKeyEvent *event)
{
    // Return is OK from anywhere but a focused button, which presses itself; with nothing
    // changed there is nothing to apply and the dialog just closes.
    const int key = event->key();
    // Both Return and keypad Enter count, with no modifier except the keypad one.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (m_okButton->isEnabled())
            onOkClicked();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OptionsDialog::updateCommandStates()
{
    // Does nothing before onActivated has run or while g_reevaluationGuard is set. The scope
    // object below lives for the whole method.
    if (!m_activated || g_reevaluationGuard)
        return;
    ReevaluationScope scope;
    // The three boxes and the frames column are read into the model first, so reevaluate works on
    // what is currently chosen.
    m_model.setGap(m_pixelCombo->currentIndex());
    m_model.setPerLine(m_perLineBox->currentIndex());
    m_model.setMargin(m_marginBox->currentIndex());
    takeFramesColumn();
    updateFramesStates();
    m_colorCombo->setEnabled(m_model.colorBoxEnabled());
    // reevaluate's result decides whether OK can be pressed. While the colour list is disabled,
    // its row is reset to the model's colour so it shows the colour that applies.
    const bool okEnabled = m_model.reevaluate();
    if (!m_colorCombo->isEnabled())
        selectColorRow(m_model.color());
    // Focus on a button goes to OK while it can be pressed, else to Close; on a switch, choice
    // or list it stays, so a keyboard user carries on where they are.
    QWidget *focused = focusWidget();
    // Having no focus widget at all counts as being on a button.
    const bool onButton = !focused || focused == m_okButton || focused == m_closeButton;
    m_okButton->setEnabled(okEnabled);
    if (onButton)
        (okEnabled ? m_okButton : m_closeButton)->setFocus();
}

void OptionsDialog::onDirectionClicked(int tag)
{
    // Clicking the direction already chosen changes nothing and skips the reevaluation.
    if (tag == m_model.direction())
        return;
    m_model.flipDirection();
    showDirection();
    updateCommandStates();
}

void OptionsDialog::onToggleClicked(int tag)
{
    // Tags outside 1 to ToggleCount are ignored, so an unknown tag cannot index past the arrays.
    if (tag < 1 || tag > OptionsModel::ToggleCount)
        return;
    m_model.flipToggle(tag);
    showToggle(tag);
    updateCommandStates();
}

void OptionsDialog::onAlignClicked(int align)
{
    // Only alignments 0 to 2 are accepted, matching the three marks. Choosing the current one does
    // nothing.
    if (align < 0 || align > 2 || align == m_model.align())
        return;
    m_model.setAlign(align);
    showLayout();
    updateCommandStates();
}

void OptionsDialog::onScaleClicked()
{
    // There is no tag here; each call flips scaling.
    m_model.flipScale();
    showLayout();
    updateCommandStates();
}

void OptionsDialog::onColorChanged()
{
    const qint64 value = m_colorCombo->currentData().toLongLong();
    // The "Custom..." row opens the colour dialog. Cancelling returns without touching the model
    // or reevaluating. Accepting stores the chosen colour and reselects the row that colorRow
    // gives for it.
    if (value == CustomColorMarker) {
        if (!m_colorDialog)
            return;
        applyColorDialogTexts(m_colorDialog, dialogLanguage());
        if (m_colorDialog->exec() != QDialog::Accepted)
            return;
        m_model.setColor(toSettingsColour(m_colorDialog->currentColor()));
        selectColorRow(m_model.color());
    } else {
        // Every other row's data is the colour value itself.
        m_model.setColor(std::uint32_t(value));
    }
    updateCommandStates();
}

void OptionsDialog::onOkClicked()
{
    m_model.setGap(m_pixelCombo->currentIndex());
    m_model.setPerLine(m_perLineBox->currentIndex());
    m_model.setMargin(m_marginBox->currentIndex());
    // Colour management and stitch are read before apply, so their own writes run only when apply
    // changed them. The viewing write uses the g_optionsChanged bits instead.
    const std::uint8_t colourBefore = g_settings.colourManagement;
    const std::uint8_t stitchBefore = g_settings.stitch;
    takeFramesColumn();
    g_optionsChanged = m_model.apply(g_settings);
    // m_ok is set before anything is written, so okPressed reports true once OK has applied the
    // settings.
    m_ok = true;
    // Parameters, layout, frames and captions are written on every OK.
    writeParameters();
    writeLayout();
    if (g_optionsChanged & (SmoothChanged | LargeThumbnailsChanged))
        writeViewing();
    writeFrames();
    writeCaptions();
    if (g_settings.colourManagement != colourBefore)
        writeColour();
    if (g_settings.stitch != stitchBefore)
        writeStitching();
    accept();
}

bool showOptionsDialog(const OwnerRect &owner, QColorDialog *colorDialog)
{
    // The dialog lives on the stack with the active window as parent. exec() blocks until OK or
    // Close, and okPressed is read afterwards.
    OptionsDialog dialog(owner, colorDialog, QApplication::activeWindow());
    dialog.exec();
    return dialog.okPressed();
}

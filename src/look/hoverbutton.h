// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

#include "look/hoverlook.h"

class QToolButton;

// A push button with a glyph that changes its text colour and style under the mouse. With the
// focus it shows the program's focus mark, and Return or Enter presses it as Space does: the
// program's dialogs have no fixed default button, so Return acts on the focused one.
class HoverButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HoverButton(QWidget *parent = nullptr);

    QColor fontColorMove() const { return m_hover.fontColorMove; }
    void setFontColorMove(const QColor &colour);
    FontStyles fontStyleMove() const { return m_hover.fontStyleMove; }
    void setFontStyleMove(FontStyles styles);
    bool hovered() const { return m_hover.hovered(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    HoverLook m_hover{QPalette::ButtonText};
};

// Gives target (the other language's twin) source's cursor, enabled state, font, hover look,
// tab stop, visibility, click handler and picture, with its own caption and hint
// ("tooltip|status text").
void copyHoverButton(HoverButton *target, const HoverButton *source, const QString &caption,
                     const QString &hint);
// The same for flat tool-bar buttons; target shows the CursorHand cursor.
void copySpeedButton(QToolButton *target, const QToolButton *source, const QString &caption,
                     const QString &hint);

// The red "Close" button of the help windows: 90 x 25, the abort glyph, fuchsia under the
// mouse, outside the focus chain. Its caption comes with the window's texts.
HoverButton *makeCloseButton(QWidget *parent);
// Lays out a help window's bottom row on panel: the Close button at the right (leftMargin is
// the row's own left margin) and a size grip in the corner. Returns the button.
HoverButton *addCloseButtonRow(QWidget *panel, int leftMargin);

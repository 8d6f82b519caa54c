// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

#include "look/hoverlook.h"

// A label that changes its text colour and style under the mouse. Where a window lets it take
// the focus (it acts as a switch or a choice), it shows the program's focus mark.
class HoverLabel : public QLabel
{
    Q_OBJECT

public:
    explicit HoverLabel(QWidget *parent = nullptr);

    QColor fontColorMove() const { return m_hover.fontColorMove; }
    void setFontColorMove(const QColor &colour);
    FontStyles fontStyleMove() const { return m_hover.fontStyleMove; }
    void setFontStyleMove(FontStyles styles);
    bool hovered() const { return m_hover.hovered(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    HoverLook m_hover{QPalette::WindowText};
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

#include "look/hoverlook.h"

// A label that changes its text colour and style under the mouse.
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

private:
    HoverLook m_hover{QPalette::WindowText};
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>

#include "look/hoverlook.h"

// A check box that changes its text colour and style under the mouse.
class HoverCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit HoverCheckBox(QWidget *parent = nullptr);

    QColor FontColorMove() const { return m_hover.fontColorMove; }
    void setFontColorMove(const QColor &colour);
    TFontStyles FontStyleMove() const { return m_hover.fontStyleMove; }
    void setFontStyleMove(TFontStyles styles);
    bool hovered() const { return m_hover.hovered(); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    HoverLook m_hover{QPalette::WindowText};
};

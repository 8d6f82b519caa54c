// SPDX-License-Identifier: MIT
#pragma once

#include "look/shadowlabel.h"

#include "look/hoverlook.h"

// A shadow label that also changes its shadow colour under the mouse: white normally,
// black under the mouse unless told otherwise.
class HoverShadowLabel : public ShadowLabel
{
    Q_OBJECT

public:
    explicit HoverShadowLabel(QWidget *parent = nullptr);

    QColor fontColorMove() const { return m_hover.fontColorMove; }
    void setFontColorMove(const QColor &colour);
    FontStyles fontStyleMove() const { return m_hover.fontStyleMove; }
    void setFontStyleMove(FontStyles styles);
    bool hovered() const { return m_hover.hovered(); }

    QColor shadowColorMove() const { return m_shadowColorMove; }
    void setShadowColorMove(const QColor &colour);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    HoverLook m_hover{QPalette::WindowText};
    QColor m_shadowColorMove = Qt::black;
    QColor m_savedShadow;
};

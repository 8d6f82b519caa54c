// SPDX-License-Identifier: MIT
#pragma once

#include "look/shadowlabel.h"

#include "look/hoverlook.h"

// A shadow label that also changes its shadow colour under the mouse: white normally,
// black under the mouse unless told otherwise.
class TZolvRxLabel : public TRxLabel
{
    Q_OBJECT

public:
    explicit TZolvRxLabel(QWidget *parent = nullptr);

    QColor FontColorMove() const { return m_hover.fontColorMove; }
    void setFontColorMove(const QColor &colour);
    TFontStyles FontStyleMove() const { return m_hover.fontStyleMove; }
    void setFontStyleMove(TFontStyles styles);
    bool hovered() const { return m_hover.hovered(); }

    QColor ShadowColorMove() const { return m_shadowColorMove; }
    void setShadowColorMove(const QColor &colour);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    HoverLook m_hover{QPalette::WindowText};
    QColor m_shadowColorMove = Qt::black;
    QColor m_savedShadow;
};

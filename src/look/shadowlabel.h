// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLabel>

// A label whose text carries a shadow, drawn by us: the shadow first, shadowSize pixels away
// in the direction of shadowPos, then the text.
class ShadowLabel : public QLabel
{
    Q_OBJECT

public:
    enum class ShadowPos
    {
        LeftTop,
        RightTop,
        RightBottom,
        LeftBottom
    };

    explicit ShadowLabel(QWidget *parent = nullptr);
    explicit ShadowLabel(const QString &text, QWidget *parent = nullptr);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &colour);
    int shadowSize() const { return m_shadowSize; }
    void setShadowSize(int pixels);
    ShadowPos shadowPos() const { return m_shadowPos; }
    void setShadowPos(ShadowPos pos);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint shadowOffset() const;

    QColor m_shadowColor = Qt::white;
    int m_shadowSize = 1;
    ShadowPos m_shadowPos = ShadowPos::RightBottom;
};

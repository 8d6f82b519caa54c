// SPDX-License-Identifier: MIT
#include "look/buttonrow.h"

#include <algorithm>

#include <QFrame>

ButtonRow::ButtonRow(QWidget *parent, int spacing) : QWidget(parent), m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ButtonRow::addWidget(QWidget *widget)
{
    // The row becomes the widget's parent. It never resizes its widgets, so their current sizes
    // drive both sizeHint and arrange.
    widget->setParent(this);
    m_widgets.append(widget);
    // The hint grows with each widget, so any layout holding the row must ask again.
    updateGeometry();
    arrange();
}

QList<QWidget *> ButtonRow::shownWidgets() const
{
    QList<QWidget *> shown;
    for (QWidget *w : m_widgets)
        if (!w->isHidden())
            shown.append(w);
    return shown;
}

QSize ButtonRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QWidget *w : m_widgets) {
        // Hidden widgets count too, and spacing goes only between widgets. Widths 20 and 20 with
        // spacing 4 give 44.
        width += (width > 0 ? m_spacing : 0) + w->width();
        height = std::max(height, w->height());
    }
    return {width, height};
}

QSize ButtonRow::minimumSizeHint() const
{
    // A minimum width of 0 lets layouts squeeze the row, and arrange then hides what does not fit.
    return {0, sizeHint().height()};
}

void ButtonRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ButtonRow::arrange()
{
    // How many fit whole, then without a separator at the end.
    int x = 0;
    qsizetype fitting = 0;
    for (const QWidget *w : m_widgets) {
        // Only the widget's own width must fit, not the spacing after it. In a 44-pixel row,
        // widgets of 20 and 20 with spacing 4 both fit, because 24 + 20 = 44.
        if (x + w->width() > width())
            break;
        x += w->width() + m_spacing;
        ++fitting;
    }
    // Any widget derived from QFrame counts as a separator here. The loop repeats, so a run of
    // them at the cut is dropped whole.
    while (fitting > 0 && qobject_cast<const QFrame *>(m_widgets.at(fitting - 1)))
        --fitting;
    x = 0;
    for (qsizetype i = 0; i < m_widgets.size(); ++i) {
        QWidget *w = m_widgets.at(i);
        // Every widget keeps its place whether shown or not, so the shown ones never shift when
        // others hide. Each is centred vertically.
        w->move(x, (height() - w->height()) / 2);
        w->setVisible(i < fitting);
        x += w->width() + m_spacing;
    }
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

// A row of fixed-size widgets (buttons and separators) laid out from the left, a few pixels
// apart. When the row gets less room than it asks for, the widgets that do not fit whole are
// hidden from the right, so a narrow window keeps its other controls as they were; a
// separator with nothing after it is hidden too.
class ButtonRow : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonRow(QWidget *parent = nullptr, int spacing = 0);

    // Takes widget as a child, after those added before.
    void addWidget(QWidget *widget);
    // The widgets shown now (in order).
    QList<QWidget *> shownWidgets() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    int m_spacing;
    QList<QWidget *> m_widgets;
};

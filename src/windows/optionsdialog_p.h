// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

// The options dialog's own list rows, boxes and colours, shared by the sources it spreads over.
namespace optionscontrols {

constexpr int RowHeight = 18;
inline const QColor Blue(0, 0, 0xFF);
inline const QColor Teal(0, 0x80, 0x80);
inline const QColor Maroon(0x80, 0, 0);

// Rows of the gap list: the number right-aligned 4 pixels from the edge, "0" in red.
class GapRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(option.font);
        // Red for the first row, black for the others, selected or not.
        painter->setPen(index.row() == 0 ? QColor(Qt::red) : QColor(Qt::black));
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignTop,
                          index.data().toString().trimmed());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

// Drop-down lists that open below the box with their set number of rows; the application
// style would otherwise open them over the box as tall as the screen allows.
class DropDownListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The closed gap list shows its row as the list draws it: right-aligned, "0" in red.
class GapComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        painter.setPen(currentIndex() == 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
        painter.drawText(field.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         currentText().trimmed());
    }
};

// Rows of the colour box at the fixed height.
class ColorRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

inline QIcon swatch(std::uint32_t bgr)
{
    QPixmap p(14, 14);
    p.fill(QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

inline std::uint32_t toSettingsColour(const QColor &c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

} // namespace optionscontrols

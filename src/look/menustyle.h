// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>

#include "look/menumetrics.h"

class QAction;
class QMenu;
class QMenuBar;

QColor toQColor(PackedColor colour);
PackedColor fromQColor(const QColor &colour);

// The menu renderer: measures and draws the items of the menus it is set on in the flat
// style (a white picture column, framed highlight, bold default items, grey disabled items
// with flat silhouettes). Qt hands menu drawing to a widget's style, so the renderer is a
// proxy style set on each hooked menu; a menu bar's style does not reach its menus, so
// every pop-up, sub-menus included, is hooked by itself.
class MenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuStyle(QObject *owner = nullptr);

    QFont menuFont;
    QColor gutterColor;
    QColor menuColor;
    QColor selectedColor;
    QColor checkedColor;
    int minItemWidth = 0;
    int minItemHeight = 18;
    // The size of the menus' image list; empty when the menus carry no pictures.
    QSize imageListSize;

    void setMenuFont(const QFont &font) { menuFont = font; }
    // Also makes CheckedColor the colour blended 75 % to white.
    void setSelectedColor(const QColor &colour);

    // The renderer serves item's sub-menu (if any).
    void hookItem(QAction *item);
    // hookItem for every item under menu, depth first in item order.
    void hookChildren(QMenu *menu);
    // The menu and everything under it; nothing for null.
    void hookMenu(QMenu *menu);
    void hookMenu(QMenuBar *menuBar);
    // item itself and everything under it; nothing for null.
    void hookItemTree(QAction *item);

    // The measuring rules as the renderer applies them, for an item of the given kind.
    MenuItemMetricsInput metricsFor(bool separator, int textWidth) const;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    void drawPopupItem(const QStyleOption *option, QPainter *painter) const;
    void drawBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};

// Puts item and the items after it at the right end of the menu bar (on), or back (off).
// Alt and the item's accelerator still open it.
void rightJustifyMenuItem(QMenuBar *menuBar, QAction *item, bool on);

// The renderer shared by all windows, made at module start-up and freed at shutdown.
void menuModuleStartup();
void menuModuleShutdown();
MenuStyle *sharedMenuRenderer();
// A window's renderer for one top-level menu: aqua selection, white background, the menu
// font, items at least 50 pixels wide; owned by owner.
MenuStyle *createWindowMenuRenderer(QObject *owner);

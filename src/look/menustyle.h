// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QProxyStyle>

#include "look/menumetrics.h"

class QAction;
class QMenu;
class QMenuBar;

QColor ToQColor(TColor colour);
TColor FromQColor(const QColor &colour);

// The menu renderer: measures and draws the items of the menus it is set on in the flat
// style (a white picture column, framed highlight, bold default items, grey disabled items
// with flat silhouettes). Qt hands menu drawing to a widget's style, so the renderer is a
// proxy style set on each hooked menu; a menu bar's style does not reach its menus, so
// every pop-up, sub-menus included, is hooked by itself.
class tZolvMenu : public QProxyStyle
{
    Q_OBJECT

public:
    explicit tZolvMenu(QObject *owner = nullptr);

    QFont Font;
    QColor GutterColor;
    QColor MenuColor;
    QColor SelectedColor;
    QColor CheckedColor;
    int MinItemWidth = 0;
    int MinItemHeight = 18;
    // The size of the menus' image list; empty when the menus carry no pictures.
    QSize ImageSize;

    void SetFont(const QFont &font) { Font = font; }
    // Also makes CheckedColor the colour blended 75 % to white.
    void SetSelectedColor(const QColor &colour);

    // The renderer serves item's sub-menu (if any).
    void HookItem(QAction *item);
    // HookItem for every item under menu, depth first in item order.
    void HookChildren(QMenu *menu);
    // The menu and everything under it; nothing for null.
    void HookMenu(QMenu *menu);
    void HookMenu(QMenuBar *menuBar);
    // item itself and everything under it; nothing for null.
    void HookItemTree(QAction *item);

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
void RightJustifyMenuItem(QMenuBar *menuBar, QAction *item, bool on);

// The renderer shared by all windows, made at module start-up and freed at shutdown.
void MenuModuleStartup();
void MenuModuleShutdown();
tZolvMenu *SharedMenuRenderer();
// A window's renderer for one top-level menu: aqua selection, white background, the menu
// font, items at least 50 pixels wide; owned by owner.
tZolvMenu *CreateWindowMenuRenderer(QObject *owner);

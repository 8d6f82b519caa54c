// SPDX-License-Identifier: MIT
#include "look/menustyle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "look/pictures.h"

namespace {

// Property name that rightJustifyMenuItem sets on the separators it inserts, so that it can later
// find and remove only those separators and leave any other separator on the bar alone.
const char *const JustifyMarker = "rightJustify";
// The shared renderer. menuModuleStartup creates it with the application object as its QObject
// parent. menuModuleShutdown deletes it and resets the pointer, so a later start-up builds a new
// one.
MenuStyle *g_shared = nullptr;

// Reads the application palette's Active group on every call. Colours drawn through these helpers
// follow the palette at the time of drawing, but colours stored in the constructor keep the
// palette as it was then.
QColor systemColour(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}
QColor buttonFace()
{
    return systemColour(QPalette::Button);
}
QColor highlight()
{
    return systemColour(QPalette::Highlight);
}
QColor buttonShadow()
{
    return systemColour(QPalette::Dark);
}

// Both helpers go through PackedColor and back. That keeps only red, green and blue, so the result
// is opaque whatever the alpha of c.
QColor darken(const QColor &c, int amount)
{
    return toQColor(darkened(fromQColor(c), amount));
}
QColor blend(const QColor &c, int percent)
{
    return toQColor(blendedToWhite(fromQColor(c), percent));
}

// The caption without its accelerator marks, as it is measured.
// Shortcut texts as the keyboard labels them: the Enter key, whatever Qt calls it.
QString shortcutLabel(const QString &shortcut)
{
    QString label = shortcut;
    label.replace(QLatin1String("Return"), QLatin1String("Enter"));
    return label;
}

// Each '&' that has a character after it is dropped and that next character is kept as it is. So
// "Save &As" gives "Save As", "&&" gives a single "&", and a lone '&' at the very end stays.
QString plainCaption(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        out.append(text.at(i));
    }
    return out;
}

// Paints the 12 x 12 mask one pixel at a time with (x, y) as its top-left corner. Only the black
// cells are filled, so whatever was painted before shows between them.
void drawCheckGlyph(QPainter *p, int x, int y)
{
    const CheckGlyphBits bits = menuCheckGlyph();
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col)
            if (bits[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                p->fillRect(x + col, y + row, 1, 1, Qt::black);
}

} // namespace

// The QColor is built from the three channels only, so it is always fully opaque.
QColor toQColor(PackedColor colour)
{
    return {redOf(colour), greenOf(colour), blueOf(colour)};
}

PackedColor fromQColor(const QColor &colour)
{
    return rgbColor(colour.red(), colour.green(), colour.blue());
}

// The base style is a freshly created Fusion style. The menu, selection and check colours are
// snapshots of the palette at construction: button face 85 % toward white, highlight 65 % and
// highlight 75 %.
MenuStyle::MenuStyle(QObject *owner) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // Makes the QObject parent own the renderer, so it is deleted with owner.
    setParent(owner);
    menuFont = QApplication::font("QMenu");
    gutterColor = Qt::white;
    menuColor = blend(buttonFace(), 85);
    selectedColor = blend(highlight(), 65);
    checkedColor = blend(highlight(), 75);
}

// Keeps checkedColor in step with the selection. Assigning selectedColor directly leaves
// checkedColor as it was.
void MenuStyle::setSelectedColor(const QColor &colour)
{
    selectedColor = colour;
    checkedColor = blend(colour, 75);
}

// Styles only the item's own sub-menu, not the menus below it; hookChildren does the recursion.
void MenuStyle::hookItem(QAction *item)
{
    if (!item)
        return;
    if (QMenu *sub = item->menu())
        sub->setStyle(this);
}

// Walks depth first: a sub-menu gets the style before its own items are visited.
void MenuStyle::hookChildren(QMenu *menu)
{
    if (!menu)
        return;
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        hookItem(action);
        if (QMenu *sub = action->menu())
            hookChildren(sub);
    }
}

// The items below are hooked first, then the menu itself.
void MenuStyle::hookMenu(QMenu *menu)
{
    if (!menu)
        return;
    hookChildren(menu);
    menu->setStyle(this);
}

// Each top-level action goes through hookItemTree rather than hookItem, so it also records this
// renderer as its owner; drawBarItem reads that owner to colour the item when it is hot on the
// bar.
void MenuStyle::hookMenu(QMenuBar *menuBar)
{
    if (!menuBar)
        return;
    const auto actions = menuBar->actions();
    for (QAction *action : actions)
        hookItemTree(action);
    menuBar->setStyle(this);
}

namespace {
// The renderer that hooked a top-level item's tree; it colours that item on the bar too.
constexpr const char *OwnerProperty = "menuRenderer";
} // namespace

// The owner is stored as a plain QObject pointer property. Hooking the same item with another
// renderer overwrites it, so the last renderer to hook the item decides its colour on the bar.
void MenuStyle::hookItemTree(QAction *item)
{
    if (!item)
        return;
    item->setProperty(OwnerProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    hookItem(item);
    if (QMenu *sub = item->menu())
        hookChildren(sub);
}

// hasImages is true only when both sides of imageListSize are positive. letterHeight is taken as
// the full line height of menuFont.
MenuItemMetricsInput MenuStyle::metricsFor(bool separator, int textWidth) const
{
    MenuItemMetricsInput in;
    in.separator = separator;
    in.hasImages = !imageListSize.isEmpty();
    in.imageWidth = imageListSize.width();
    in.imageHeight = imageListSize.height();
    in.letterHeight = QFontMetrics(menuFont).height();
    in.textWidth = textWidth;
    in.minItemWidth = minItemWidth;
    in.minItemHeight = minItemHeight;
    return in;
}

// Only pop-up items and menu-bar items are re-measured in menuFont; every other size comes from
// the base style.
QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type == CT_MenuItem && item) {
        // The size the Fusion base proposes is passed on; measurePopupItem keeps or replaces it
        // per its own rules.
        const QSize proposed = QProxyStyle::sizeFromContents(type, option, size, widget);
        const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
        // The caption, then the shortcut 10 pixels after it, both in the renderer's font. The
        // menu itself adds the shortcut column it reserved (measured in its own font) to
        // every item; taking it off here keeps the item from growing twice.
        const qsizetype tab = item->text.indexOf(u'\t');
        const QFontMetrics fm(menuFont);
        // Example: for "Open\tCtrl+O", with "Open" 30 pixels wide and "Ctrl+O" 40, textWidth = 30
        // + 10 + 40 = 80. Only the part before the tab goes through plainCaption.
        int textWidth =
            fm.horizontalAdvance(plainCaption(tab < 0 ? item->text : item->text.left(tab)));
        if (tab >= 0)
            textWidth += 10 + fm.horizontalAdvance(shortcutLabel(item->text.mid(tab + 1)));
        MenuItemSize measured = measurePopupItem(metricsFor(separator, textWidth),
                                                 {proposed.width(), proposed.height()});
        // The floor of 1 keeps the width positive when the menu's reserved shortcut column is
        // wider than the measured item.
        if (tab >= 0)
            measured.width = std::max(1, measured.width - item->reservedShortcutWidth);
        return {measured.width, measured.height};
    }
    // A bar item is as wide as its caption plus 14 pixels: a 22-pixel "File" gives 36. The height
    // stays as the base proposes.
    if (type == CT_MenuBarItem && item) {
        const QSize proposed = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The caption's width and some air on both sides.
        return {QFontMetrics(menuFont).horizontalAdvance(plainCaption(item->text)) + 14,
                proposed.height()};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// The 1-pixel panel width and vertical margin match the 1-pixel frame drawn for PE_FrameMenu. With
// no horizontal margin, item backgrounds and the gutter reach the frame. Bar items sit with no gap
// between them.
int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
    case PM_MenuVMargin:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuBarItemSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    // A separator in the menu bar pushes the items after it to the right end.
    if (hint == SH_DrawMenuBarSeparator)
        return 1;
    // Alt alone takes the keyboard to the menu bar, as on Windows.
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// The frame rectangle is shrunk by one pixel on the right and bottom so that the 1-pixel outline
// lies inside option->rect.
void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelMenu:
        painter->fillRect(option->rect, menuColor);
        return;
    case PE_FrameMenu:
        painter->save();
        painter->setPen(buttonShadow());
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, buttonFace());
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

// Pop-up and bar items go to this renderer's own painters. The empty parts of the menu and bar are
// filled to match the panels around them.
void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    switch (element) {
    case CE_MenuItem:
        drawPopupItem(option, painter);
        return;
    case CE_MenuBarItem:
        drawBarItem(option, painter, widget);
        return;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, buttonFace());
        return;
    case CE_MenuEmptyArea:
        painter->fillRect(option->rect, menuColor);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

// Painting proceeds in layers, each over the last: background (selection, or gutter plus body),
// check box, picture or check glyph, then either the separator line or the texts. save and restore
// bracket every exit after this point.
void MenuStyle::drawPopupItem(const QStyleOption *option, QPainter *p) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    p->save();
    const QRect r = item->rect;
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    const bool enabled = item->state & State_Enabled;
    // A separator is never drawn as selected, even when the menu marks it so.
    const bool selected = (item->state & State_Selected) && !separator;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const bool isDefault = item->menuItemType == QStyleOptionMenuItem::DefaultItem;
    // The gutter does not depend on text, so it is measured with a text width of 0.
    const int gutter = menuGutterWidth(metricsFor(separator, 0), r.height());
    // Highlight darkened by 50 per channel; the selection frame and the check box share it.
    const QColor outline = darken(highlight(), 50);

    if (selected) {
        p->setPen(outline);
        p->setBrush(selectedColor);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        // Unselected items show the gutter column in gutterColor and the rest in menuColor. A
        // selected item covers both with selectedColor, so its gutter is not seen.
        p->fillRect(QRect(r.left(), r.top(), gutter, r.height()), gutterColor);
        p->fillRect(QRect(r.left() + gutter, r.top(), r.width() - gutter, r.height()), menuColor);
    }
    if (checked) {
        p->setPen(outline);
        p->setBrush(checkedColor);
        // Leaves one pixel of margin on each side inside the gutter. With gutter 24 and an item 22
        // pixels high at top 0, the box runs from (1, 1) to (22, 20).
        p->drawRect(QRect(QPoint(r.left() + 1, r.top() + 1),
                          QPoint(r.left() + gutter - 2, r.bottom() - 1)));
    }

    // Icons are drawn at 16 x 16 when the renderer has no image list.
    const QSize imageSize = imageListSize.isEmpty() ? QSize(16, 16) : imageListSize;
    if (!separator && !item->icon.isNull()) {
        // Centred in the gutter less its last pixel: gutter 24 and width 16 give an offset of (24
        // - 1 - 16) / 2 = 3.
        const int x = r.left() + (gutter - 1 - imageSize.width()) / 2;
        const int y = r.top() + (r.height() - imageSize.height()) / 2;
        // Rendered at the paint device's pixel ratio so the picture stays sharp on high-density
        // screens.
        QPixmap picture = item->icon.pixmap(imageSize, p->device()->devicePixelRatioF());
        // Disabled pictures become a flat silhouette in the button-shadow colour rather than the
        // icon's own disabled mode.
        if (!enabled)
            picture = flatSilhouette(picture, buttonShadow());
        p->drawPixmap(x, y, picture);
    } else if (checked) {
        drawCheckGlyph(p, r.left() + (gutter - 1 - 12) / 2, r.top() + (r.height() - 12) / 2);
    }

    QRect textRect = r.adjusted(gutter + 5, 0, 0, 0);
    if (separator) {
        // Separators draw a line across the middle, from the text start to the right edge, and
        // return before any font is set.
        const int y = r.top() + r.height() / 2;
        p->setPen(buttonShadow());
        p->drawLine(textRect.left(), y, textRect.right(), y);
        p->restore();
        return;
    }

    QFont font = menuFont;
    font.setBold(isDefault);
    p->setFont(font);
    p->setPen(enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    const QFontMetrics fm(font);
    const qsizetype tab = item->text.indexOf(u'\t');
    const QString caption = tab < 0 ? item->text : item->text.left(tab);
    const QString shortcut = tab < 0 ? QString() : shortcutLabel(item->text.mid(tab + 1));
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // The base style draws the arrow in a 10-pixel strip ending 3 pixels before the right edge.
    // The pen colour is passed as ButtonText so the arrow greys out with the text. The text area
    // then loses 14 pixels.
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *option;
        arrow.rect = QRect(r.right() - 13, r.top(), 10, r.height());
        arrow.palette.setColor(QPalette::ButtonText, p->pen().color());
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, p, nullptr);
        textRect.setRight(textRect.right() - 14);
    }
    // With a shortcut, it is right-aligned 5 pixels in from the text area, and the caption stops
    // 10 pixels before it, the same gap that sizeFromContents measured. Example: right edge 200
    // gives 195, and a 40-pixel shortcut puts captionRight at 145.
    int captionRight = textRect.right();
    if (!shortcut.isEmpty()) {
        textRect.setRight(textRect.right() - 5);
        p->drawText(textRect, flags | Qt::AlignRight, shortcut);
        captionRight = textRect.right() - fm.horizontalAdvance(shortcut) - 10;
    }
    const QRect captionRect(textRect.left(), textRect.top(), captionRight - textRect.left(),
                            textRect.height());
    // TextShowMnemonic keeps the '&' marks from counting toward the width. A caption that does not
    // fit is cut with an ellipsis.
    const QString shown =
        fm.elidedText(caption, Qt::ElideRight, captionRect.width(), Qt::TextShowMnemonic);
    p->drawText(captionRect, flags | Qt::AlignLeft, shown);
    p->restore();
}

void MenuStyle::drawBarItem(const QStyleOption *option, QPainter *p, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    // A hot item takes the selection colour of the renderer that owns its menu.
    QColor selected = selectedColor;
    // The action under the item's centre identifies which top-level item this is, so its recorded
    // owner renderer can be consulted.
    if (const auto *bar = qobject_cast<const QMenuBar *>(widget)) {
        if (const QAction *action = bar->actionAt(item->rect.center())) {
            const auto *owner =
                qobject_cast<const MenuStyle *>(action->property(OwnerProperty).value<QObject *>());
            if (owner)
                selected = owner->selectedColor;
        }
    }
    p->save();
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    // Open means the item's menu is dropped down (selected and sunken); hot means selected but not
    // sunken.
    const bool open = (item->state & State_Selected) && (item->state & State_Sunken);
    const bool hot = (item->state & State_Selected) && !open;
    if (open) {
        // An open item is filled with button face 50 % toward white and outlined on its left, top
        // and right; the bottom edge is left undrawn.
        p->fillRect(r, blend(buttonFace(), 50));
        p->setPen(darken(buttonShadow(), 50));
        p->drawPolyline(
            QPolygon({QPoint(r.left(), r.bottom()), r.topLeft(), r.topRight(), r.bottomRight()}));
    } else if (hot) {
        p->setPen(darken(highlight(), 50));
        p->setBrush(selected);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p->fillRect(r, buttonFace());
    }
    // A checked, checkable bar item shows the glyph 2 pixels from its left edge, under the text.
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked)
        drawCheckGlyph(p, r.left() + 2, r.top() + (r.height() - 12) / 2);
    p->setFont(menuFont);
    p->setPen(enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    // The whole caption is centred in the item with no eliding; sizeFromContents sized the item to
    // fit it.
    p->drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, item->text);
    p->restore();
}

// The right-justify state is a marked separator directly before item, which
// SH_DrawMenuBarSeparator turns into the push to the right. Switching on when already justified,
// or off when not, changes nothing. An item that is not on the bar is ignored.
void rightJustifyMenuItem(QMenuBar *menuBar, QAction *item, bool on)
{
    if (!menuBar || !item)
        return;
    const auto actions = menuBar->actions();
    const qsizetype at = actions.indexOf(item);
    if (at < 0)
        return;
    QAction *before = at > 0 ? actions.at(at - 1) : nullptr;
    const bool justified = before && before->property(JustifyMarker).toBool();
    if (on && !justified) {
        QAction *separator = menuBar->insertSeparator(item);
        separator->setProperty(JustifyMarker, true);
    } else if (!on && justified) {
        menuBar->removeAction(before);
        // Only a separator carrying JustifyMarker is removed, and it is deleted so it does not
        // linger once off the bar.
        delete before;
    }
}

// A second call does nothing while the shared renderer exists.
void menuModuleStartup()
{
    if (!g_shared)
        g_shared = new MenuStyle(qApp);
}

// Calling this again deletes nothing, since the pointer is already null.
void menuModuleShutdown()
{
    delete g_shared;
    g_shared = nullptr;
}

// Creates the shared renderer on first use if start-up has not run.
MenuStyle *sharedMenuRenderer()
{
    menuModuleStartup();
    return g_shared;
}

// setSelectedColor comes first so that the checked colour is derived from aqua. The menu colour is
// then overridden, and the image list size lets the gutter make room for the 16 x 16 pictures.
MenuStyle *createWindowMenuRenderer(QObject *owner)
{
    auto *renderer = new MenuStyle(owner);
    renderer->setSelectedColor(QColor(0, 255, 255));
    renderer->menuColor = Qt::white;
    renderer->gutterColor = Qt::white;
    renderer->menuFont = QApplication::font("QMenu");
    renderer->minItemWidth = 50;
    renderer->imageListSize = imageMenu().imageSize();
    return renderer;
}

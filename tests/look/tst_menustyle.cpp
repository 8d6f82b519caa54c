// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>

#include "look/menustyle.h"
#include "look/pictures.h"

class TestMenuStyle : public QObject
{
    Q_OBJECT

private slots:
    void hookReachesSubMenus();
    void itemHeights_data();
    void itemHeights();
    void drawing();
    void silhouetteLeavesWhiteOut();
    void captionsFitBesideShortcuts();
    void helpStandsAtTheRight();
    void hotBarItemTakesItsMenusColour();
    void selectedColourSetsChecked();
};

// Hooking the bar reaches every nested menu, down to the third level. Hooking a second renderer on
// File's action tree later takes over that subtree, so the last hook wins. The cast selects the
// QMenu * overload for the null call.
void TestMenuStyle::hookReachesSubMenus()
{
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *recent = file->addMenu(QStringLiteral("Recent"));
    QMenu *deeper = recent->addMenu(QStringLiteral("Deeper"));
    MenuStyle renderer(&window);
    renderer.hookMenu(window.menuBar());
    QCOMPARE(window.menuBar()->style(), &renderer);
    QCOMPARE(file->style(), &renderer);
    QCOMPARE(recent->style(), &renderer);
    QCOMPARE(deeper->style(), &renderer);
    MenuStyle other(&window);
    other.hookItemTree(file->menuAction());
    QCOMPARE(deeper->style(), &other);
    other.hookMenu(static_cast<QMenu *>(nullptr)); // nothing happens
}

void TestMenuStyle::itemHeights_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("separator");
    QTest::newRow("16-pixel images, MinItemHeight 18") << true << 18 << 5;
    QTest::newRow("16-pixel images, MinItemHeight 24") << true << 24 << 11;
    QTest::newRow("no images") << false << 18 << 5;
}

// An empty QSize stands for no images. The letter height comes from the renderer's own font, not
// the menu's.
void TestMenuStyle::itemHeights()
{
    QFETCH(bool, images);
    QFETCH(int, minHeight);
    QFETCH(int, separator);
    MenuStyle renderer;
    renderer.minItemHeight = minHeight;
    renderer.imageListSize = images ? QSize(16, 16) : QSize();
    QMenu menu;
    QAction *open = menu.addAction(imageMenu().icon(MenuImageOpen), QStringLiteral("&Open"));
    QAction *line = menu.addSeparator();
    menu.addAction(QStringLiteral("E&xit")); // a trailing separator would be collapsed
    renderer.hookMenu(&menu);
    menu.show();
    const int letter = QFontMetrics(renderer.menuFont).height();
    const int expected =
        images ? std::max(minHeight, std::max(letter, 16) + 4) : std::max(minHeight, letter + 4);
    QCOMPARE(menu.actionGeometry(open).height(), expected);
    QCOMPARE(menu.actionGeometry(line).height(), separator);
}

// The gutter is measured with the plain item's height. The 12 x 12 check glyph is centred in the
// gutter less one pixel: with a 21-pixel gutter, (21 − 1 − 12) / 2 = 4. The 16-pixel disabled
// picture sits at (gutter − 17) / 2.
void TestMenuStyle::drawing()
{
    MenuStyle renderer;
    renderer.imageListSize = QSize(16, 16);
    renderer.menuColor = QColor(250, 250, 240);
    QMenu menu;
    QAction *plain = menu.addAction(QStringLiteral("Plain"));
    QAction *checked = menu.addAction(QStringLiteral("Checked"));
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction *disabled = menu.addAction(imageMenu().icon(MenuImageSave), QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    renderer.hookMenu(&menu);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QImage image = menu.grab().toImage();

    const QRect p = menu.actionGeometry(plain);
    // The pixel at left + 3 is inside the white picture column, and the pixel one past the gutter
    // is in the menu colour.
    const int gutter = menuGutterWidth(renderer.metricsFor(false, 0), p.height());
    // The white picture column, then the menu colour.
    QCOMPARE(QColor(image.pixel(p.left() + 3, p.center().y())), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(p.left() + gutter + 1, p.top() + 1)), renderer.menuColor);

    // The check mark's tip: row 3, column 8 of the glyph, black.
    const QRect c = menu.actionGeometry(checked);
    const int cx = c.left() + (gutter - 1 - 12) / 2;
    const int cy = c.top() + (c.height() - 12) / 2;
    QCOMPARE(QColor(image.pixel(cx + 8, cy + 3)), QColor(Qt::black));
    // Just inside the glyph's corner, away from the tick, the checked item's background shows the
    // renderer's checked colour.
    QCOMPARE(QColor(image.pixel(cx + 1, cy + 1)), renderer.checkedColor);

    // A disabled picture is a flat silhouette: a single colour wherever it is drawn.
    const QRect d = menu.actionGeometry(disabled);
    QSet<QRgb> colours;
    for (int y = d.top() + (d.height() - 16) / 2; y < d.top() + (d.height() - 16) / 2 + 16; ++y)
        for (int x = d.left() + (gutter - 17) / 2; x < d.left() + (gutter - 17) / 2 + 16; ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    colours.remove(QColor(Qt::white).rgb() & 0xFFFFFF);
    QVERIFY(colours.size() <= 8); // the shadow colour and its anti-aliased edges on white
    QVERIFY(colours.contains(QApplication::palette().color(QPalette::Dark).rgb() & 0xFFFFFF));
}

// Opaque dark pixels take the given colour, the white fill becomes fully transparent, and
// transparent pixels stay transparent.
void TestMenuStyle::silhouetteLeavesWhiteOut()
{
    // A dark frame around a white fill, transparent outside.
    QImage picture(6, 6, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            picture.setPixelColor(
                x, y, (x == 1 || x == 4 || y == 1 || y == 4) ? QColor(20, 40, 60) : Qt::white);
    const QImage out = flatSilhouette(QPixmap::fromImage(picture), QColor(128, 128, 128))
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(out.pixelColor(1, 1), QColor(128, 128, 128));
    QCOMPARE(out.pixelColor(2, 2).alpha(), 0);
    QCOMPARE(out.pixelColor(0, 0).alpha(), 0);
}

// The required width is gutter + 5 + caption + 10 + shortcut + 5, with both texts measured in the
// renderer's 22-pixel font. The check measures the shortcut text with Return written as Enter.
void TestMenuStyle::captionsFitBesideShortcuts()
{
    // A renderer font larger than the menu's own: the shortcut column Qt reserves is too
    // narrow for it, and the captions must still fit whole.
    MenuStyle renderer;
    renderer.imageListSize = QSize(16, 16);
    renderer.menuFont = QFont(QStringLiteral("DejaVu Sans"));
    renderer.menuFont.setPixelSize(22);
    QMenu menu;
    QAction *remove = menu.addAction(QStringLiteral("Delete"));
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QAction *properties = menu.addAction(QStringLiteral("Properties..."));
    properties->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    renderer.hookMenu(&menu);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QFontMetrics fm(renderer.menuFont);
    for (QAction *action : {remove, properties}) {
        const QRect r = menu.actionGeometry(action);
        const int gutter = menuGutterWidth(renderer.metricsFor(false, 0), r.height());
        const QString shortcut = action->shortcut()
                                     .toString(QKeySequence::NativeText)
                                     .replace(QStringLiteral("Return"), QStringLiteral("Enter"));
        QVERIFY2(r.width() >= gutter + 5 + fm.horizontalAdvance(action->text()) + 10 +
                                  fm.horizontalAdvance(shortcut) + 5,
                 qPrintable(action->text()));
    }
}

// Right-justifying adds one separator before Help, and a repeat call adds no second one, so the
// bar holds 3 actions. Passing false removes the separator again, leaving 2.
void TestMenuStyle::helpStandsAtTheRight()
{
    QMainWindow window;
    window.resize(600, 300);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    rightJustifyMenuItem(window.menuBar(), help->menuAction(), true);
    rightJustifyMenuItem(window.menuBar(), help->menuAction(), true); // only one separator
    QCOMPARE(window.menuBar()->actions().size(), 3);
    MenuStyle renderer(&window);
    renderer.hookMenu(window.menuBar());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect helpRect = window.menuBar()->actionGeometry(help->menuAction());
    const QRect fileRect = window.menuBar()->actionGeometry(file->menuAction());
    QVERIFY(fileRect.left() < 10);
    QVERIFY(helpRect.right() > window.menuBar()->width() - 10);
    rightJustifyMenuItem(window.menuBar(), help->menuAction(), false);
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

// Two renderers: shared is hooked on the bar, and own, set to cyan, on File's tree. The image is
// filled with white first, so a cyan pixel can only come from the drawn hot item.
void TestMenuStyle::hotBarItemTakesItsMenusColour()
{
    QMainWindow window;
    window.resize(400, 200);
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("New"));
    MenuStyle shared(&window);
    shared.hookMenu(window.menuBar());
    MenuStyle own(&window);
    own.setSelectedColor(QColor(0, 255, 255));
    own.hookItemTree(file->menuAction());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The bar asks the shared renderer to draw the hot item: it draws it in the owner's colour.
    const QRect r = window.menuBar()->actionGeometry(file->menuAction());
    QStyleOptionMenuItem option;
    option.rect = r;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.text = file->title();
    QImage bar(window.menuBar()->size(), QImage::Format_RGB32);
    bar.fill(Qt::white);
    QPainter painter(&bar);
    shared.drawControl(QStyle::CE_MenuBarItem, &option, &painter, window.menuBar());
    painter.end();
    QCOMPARE(QColor(bar.pixel(r.left() + 3, r.top() + 3)), QColor(0, 255, 255));
}

// Setting the selected colour also sets the checked colour to it blended toward white. Cyan gives
// (191, 255, 255), the same value the aqua-at-75 row expects from blendedToWhite.
void TestMenuStyle::selectedColourSetsChecked()
{
    MenuStyle renderer;
    renderer.setSelectedColor(QColor(0, 255, 255));
    QCOMPARE(renderer.checkedColor, QColor(191, 255, 255));
}

// Menus and main windows are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestMenuStyle)
#include "tst_menustyle.moc"

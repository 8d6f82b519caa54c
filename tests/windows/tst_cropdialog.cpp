// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "core/language.h"
#include "core/settings.h"
#include "look/hoverbutton.h"
#include "windows/cropdialog.h"

// Lets imaging::Rect be used as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(imaging::Rect)

class TestCropDialog : public QObject
{
    Q_OBJECT

private slots:
    // Resets both language values to English before each case, since russianTexts switches them.
    void init() { g_settings.language = g_currentLanguage = 0; }
    void fieldsKeepTheRectangleInside_data();
    void fieldsKeepTheRectangleInside();
    void wholePictureButton();
    void russianTexts();
};

void TestCropDialog::fieldsKeepTheRectangleInside_data()
{
    QTest::addColumn<imaging::Rect>("start");
    QTest::addColumn<int>("left");
    QTest::addColumn<imaging::Rect>("result");

    // A picture of 300 x 200 pixels.
    QTest::newRow("moving right narrows the width")
        << imaging::Rect{0, 0, 300, 200} << 100 << imaging::Rect{100, 0, 200, 200};
    // The rectangles are x, y, width, height in a 300 x 200 picture. Here 250 + 50 = 300, so the
    // rectangle still fits and keeps its width.
    QTest::newRow("a narrow rectangle moves freely")
        << imaging::Rect{10, 20, 50, 60} << 250 << imaging::Rect{250, 20, 50, 60};
    // Left is clamped to 299, the last column, and the width shrinks to 1, so the rectangle
    // neither leaves the picture nor becomes empty.
    QTest::newRow("left stops a pixel short of the edge")
        << imaging::Rect{10, 20, 50, 60} << 400 << imaging::Rect{299, 20, 1, 60};
    // A rectangle already touching the right edge stays as it is.
    QTest::newRow("a rectangle at the right edge")
        << imaging::Rect{250, 150, 50, 50} << 250 << imaging::Rect{250, 150, 50, 50};
}

void TestCropDialog::fieldsKeepTheRectangleInside()
{
    QFETCH(imaging::Rect, start);
    QFETCH(int, left);
    QFETCH(imaging::Rect, result);
    // The arguments are an empty owner area, the picture size and an optional starting rectangle.
    CropDialog dialog({}, {300, 200}, start);
    QCOMPARE(dialog.rectangle(), start);
    // Setting the value from code runs the same update that the field's edits trigger.
    dialog.m_leftEdit->setValue(left);
    // The first row shows the right edge holding: 100 + 200 = 300.
    QCOMPARE(dialog.rectangle(), result);
}

void TestCropDialog::wholePictureButton()
{
    CropDialog dialog({}, {300, 200}, imaging::Rect{280, 190, 20, 10});
    dialog.m_wholeButton->click();
    // The button resets the rectangle to the whole picture, whatever it was before.
    QCOMPARE(dialog.rectangle(), (imaging::Rect{0, 0, 300, 200}));
}

void TestCropDialog::russianTexts()
{
    g_settings.language = g_currentLanguage = 1;
    CropDialog dialog({}, {300, 200}, std::nullopt);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Обрезка"));
    // The size line is built from the picture's dimensions, 300 x 200.
    QCOMPARE(dialog.m_sizeLabel->text(), QStringLiteral("Размер изображения 300 x 200 пикселей."));
    QCOMPARE(dialog.m_widthLabel->text(), QStringLiteral("Ширина:"));
}

QTEST_MAIN(TestCropDialog)
#include "tst_cropdialog.moc"

// SPDX-License-Identifier: MIT
#include "dialogs/shortcutrows.h"

#include "core/captiontexts.h"
#include "core/displaytexts.h"
#include "core/stitchtexts.h"
#include "core/edittexts.h"
#include "core/language.h"
#include "core/menutexts.h"

namespace {
// Entries read only by the rows below. Several begin in lower case and get their capital from
// capitalised.
constexpr CatalogueText Properties = {"Display file properties", "Отобразить свойства файла"};
// This one passes through capitalised, which also drops the leading space of its second form.
constexpr CatalogueText Exit = {"close the program and “Exit”", " закрыть программу и “Выйти”"};
constexpr CatalogueText Delete = {"Delete selected", "Удалить выделеное"};
constexpr CatalogueText MoveDown = {"move selected item down",
                                    "переместить выбранный элемент вниз"};
constexpr CatalogueText Open = {"open source graphics file", "открыть исходный графический файл"};
constexpr CatalogueText Resize = {"changing the image size", "изменение размера изображения"};
constexpr CatalogueText Save = menutexts::SaveHint;
constexpr CatalogueText Options = {"setting options of processing",
                                   "настройка параметров обработки"};
constexpr CatalogueText MoveUp = {"move selected item up", "переместить выбранный элемент вверх"};

// Whitespace is trimmed first, so the first letter raised is the first visible one. A leading
// space would otherwise take the capital and leave the word in lower case.
QString capitalised(const QString &text)
{
    return upperFirst(text.trimmed());
}

// A menu caption as a row's action: the dots that promise a dialog are left out, the short
// caption fits the column where a hint would be cut off.
QString caption(const CatalogueText &entry)
{
    // Only three literal dots are removed: "Crop..." becomes "Crop". A single ellipsis character
    // would be kept.
    QString text = uiText(entry);
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}
} // namespace

// The order here is the display order. Each empty pair is a blank separator row and still counts
// as a row index, which matters for tinting. Hints passed in and most catalogue hints go through
// capitalised. Undo, redo and crop-frame key texts are used as they stand. Picture-edit and
// project rows use the menu caption without its dots. For arrow keys the key column itself comes
// from the catalogue.
QList<ShortcutRow> keyboardShortcutRows(const QString &newHint, const QString &viewHint,
                                        const QString &calculatorHint)
{
    return {
        {QStringLiteral("Alt+Enter"), uiText(Properties)},
        {QStringLiteral("Alt+F4"), capitalised(uiText(Exit))},
        {QString(), QString()},
        {QStringLiteral("Ctrl+Del"), uiText(Delete)},
        {QStringLiteral("Ctrl+Down"), capitalised(uiText(MoveDown))},
        {QStringLiteral("Ctrl+Enter"), capitalised(calculatorHint)},
        {QStringLiteral("Ctrl+G"), capitalised(viewHint)},
        {QStringLiteral("Ctrl+N"), capitalised(newHint)},
        {QStringLiteral("Ctrl+O"), capitalised(uiText(Open))},
        {QStringLiteral("Ctrl+R"), capitalised(uiText(Resize))},
        {QStringLiteral("Ctrl+S"), capitalised(uiText(Save))},
        {QStringLiteral("Ctrl+Space"), capitalised(uiText(Options))},
        {QStringLiteral("Ctrl+Up"), capitalised(uiText(MoveUp))},
        {QString(), QString()},
        {QStringLiteral("Ctrl++"), capitalised(uiText(displaytexts::ZoomInHint))},
        {QStringLiteral("Ctrl+-"), capitalised(uiText(displaytexts::ZoomOutHint))},
        {QStringLiteral("Ctrl+0"), capitalised(uiText(displaytexts::FitToWindowHint))},
        {QStringLiteral("Ctrl+1"), capitalised(uiText(displaytexts::ActualSizeHint))},
        {QStringLiteral("Ctrl+M"), capitalised(uiText(stitchtexts::ShowSeamsHint))},
        {QStringLiteral("Ctrl+C"), capitalised(uiText(displaytexts::CopyHint))},
        {QStringLiteral("Ctrl+V"), capitalised(uiText(displaytexts::PasteHint))},
        {QString(), QString()},
        {QStringLiteral("Ctrl+Z"), uiText(edittexts::UndoKey)},
        {QStringLiteral("Ctrl+Shift+Z"), uiText(edittexts::RedoKey)},
        {QStringLiteral("Ctrl+Y"), uiText(edittexts::RedoKey)},
        {QStringLiteral("Ctrl+]"), caption(edittexts::TurnRight)},
        {QStringLiteral("Ctrl+["), caption(edittexts::TurnLeft)},
        {QStringLiteral("Ctrl+H"), caption(edittexts::MirrorLeftRight)},
        {QStringLiteral("Ctrl+Shift+H"), caption(edittexts::MirrorTopBottom)},
        {QStringLiteral("Ctrl+Shift+X"), caption(edittexts::Crop)},
        {QStringLiteral("Ctrl+Backspace"), caption(edittexts::ResetEdits)},
        {QStringLiteral("F2"), capitalised(uiText(captiontexts::CaptionHint))},
        {QStringLiteral("Ctrl+Shift+O"), caption(edittexts::OpenProject)},
        {QStringLiteral("Ctrl+Shift+S"), caption(edittexts::SaveProject)},
        {QString(), QString()},
        {QStringLiteral("Enter"), uiText(edittexts::CropFrameEnterKey)},
        {QStringLiteral("Esc"), uiText(edittexts::CropFrameEscapeKey)},
        {uiText(edittexts::ArrowKeys), uiText(edittexts::CropFrameArrowKeys)},
        {uiText(edittexts::ShiftArrowKeys), uiText(edittexts::CropFrameShiftArrowKeys)},
        {QStringLiteral("Ctrl+Shift+X"), uiText(edittexts::CropFrameNumbersKey)},
    };
}

// The index is 0-based and counts blank rows too: with the setting on, rows 1, 3, 5 … are tinted.
// A negative row never is, since -1 % 2 is -1 in C++.
bool shortcutRowTinted(int row, bool lineSetting)
{
    return lineSetting && row % 2 == 1;
}

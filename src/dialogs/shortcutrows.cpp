// SPDX-License-Identifier: MIT
#include "dialogs/shortcutrows.h"

#include "core/displaytexts.h"
#include "core/language.h"
#include "core/menutexts.h"

namespace {
constexpr TLangText Properties = {"Display file properties", "Отобразить свойства файла"};
constexpr TLangText Exit = {"close the program and “Exit”", " закрыть программу и “Выйти”"};
constexpr TLangText Delete = {"Delete selected", "Удалить выделеное"};
constexpr TLangText MoveDown = {"move selected item down", "переместить выбранный элемент вниз"};
constexpr TLangText Open = {"open source graphics file", "открыть исходный графический файл"};
constexpr TLangText Resize = {"changing the image size", "изменение размера изображения"};
constexpr TLangText Save = menutexts::SaveHint;
constexpr TLangText Options = {"setting options of processing", "настройка параметров обработки"};
constexpr TLangText MoveUp = {"move selected item up", "переместить выбранный элемент вверх"};

QString capitalised(const QString &text)
{
    return UpperFirst(text.trimmed());
}
} // namespace

QList<ShortcutRow> KeyboardShortcutRows(const QString &newHint, const QString &viewHint,
                                        const QString &calculatorHint)
{
    return {
        {QStringLiteral("Alt+Enter"), Tx(Properties)},
        {QStringLiteral("Alt+F4"), capitalised(Tx(Exit))},
        {QString(), QString()},
        {QStringLiteral("Ctrl+Del"), Tx(Delete)},
        {QStringLiteral("Ctrl+Down"), capitalised(Tx(MoveDown))},
        {QStringLiteral("Ctrl+Enter"), capitalised(calculatorHint)},
        {QStringLiteral("Ctrl+G"), capitalised(viewHint)},
        {QStringLiteral("Ctrl+N"), capitalised(newHint)},
        {QStringLiteral("Ctrl+O"), capitalised(Tx(Open))},
        {QStringLiteral("Ctrl+R"), capitalised(Tx(Resize))},
        {QStringLiteral("Ctrl+S"), capitalised(Tx(Save))},
        {QStringLiteral("Ctrl+Space"), capitalised(Tx(Options))},
        {QStringLiteral("Ctrl+Up"), capitalised(Tx(MoveUp))},
        {QString(), QString()},
        {QStringLiteral("Ctrl++"), capitalised(Tx(displaytexts::ZoomInHint))},
        {QStringLiteral("Ctrl+-"), capitalised(Tx(displaytexts::ZoomOutHint))},
        {QStringLiteral("Ctrl+0"), capitalised(Tx(displaytexts::FitToWindowHint))},
        {QStringLiteral("Ctrl+1"), capitalised(Tx(displaytexts::ActualSizeHint))},
        {QStringLiteral("Ctrl+C"), capitalised(Tx(displaytexts::CopyHint))},
        {QStringLiteral("Ctrl+V"), capitalised(Tx(displaytexts::PasteHint))},
    };
}

bool ShortcutRowTinted(int row, bool lineSetting)
{
    return lineSetting && row % 2 == 1;
}

// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue texts of the message box, the warning dialog and the progress window.
namespace messagetexts {

constexpr TLangText Yes = {"Yes", "Да"};
constexpr TLangText No = {"No", "Нет"};
constexpr TLangText Cancel = {"Cancel", "Отменить"};
constexpr TLangText Close = {"Close", "Закрыть"};

constexpr TLangText ExitQuestion = {
    "Are you sure do you want to close this application\r\n\t     and Exit from program?",
    "Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"};

constexpr TLangText ShowAgain = {"Show this message again", "Показывать это сообщение вновь"};
constexpr TLangText ClickToSet = {" click me to set %s |", " нажмите здесь, чтобы установить %s |"};
constexpr TLangText SetNo = {"“NO”", "“НЕТ”"};
constexpr TLangText SetYes = {"“YES”", "“ДА”"};

constexpr TLangText Scanning = {"Scanning...", "Сканирование..."};
constexpr TLangText Loading = {"Loading...", "Загрузка..."};
constexpr TLangText Processing = {"Processing...", "Обработка..."};
constexpr TLangText Saving = {"Saving...", "Сохранение..."};
constexpr TLangText Searching = {"Search...", "Поиск..."};
constexpr TLangText Deleting = {"Delete...", "Удаление..."};
constexpr TLangText PleaseWait = {"Please wait...", "Пожалуйста, подождите..."};
constexpr TLangText Sorting = {"Sorting...", "Сортировка..."};
constexpr TLangText ScanWord = {"Scanning", "Сканирование"};
constexpr TLangText FoundWord = {"found", "найдено"};
constexpr TLangText FilesHint = {" number of files |", " количество файлов |"};
constexpr TLangText FoldersHint = {" number of folders |", " количество папок |"};
constexpr TLangText Remained = {"Remained for processing", "Осталось для обработки"};
constexpr TLangText StopHint = {" click here to stop scanning |",
                                " нажмите здесь, чтобы остановить сканирование |"};
constexpr TLangText AbortQuestion = {"Are you sure you want to abort this process?",
                                     "Вы уверены, что хотите прервать этот процесс?"};

} // namespace messagetexts

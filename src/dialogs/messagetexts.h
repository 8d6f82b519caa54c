// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue texts of the message box, the warning dialog and the progress window.
namespace messagetexts {

// Each entry pairs the English wording with its Russian one. The Yes, No, Cancel and Close
// captions are for the message box buttons.
constexpr CatalogueText Yes = {"Yes", "Да"};
constexpr CatalogueText No = {"No", "Нет"};
constexpr CatalogueText Cancel = {"Cancel", "Отменить"};
constexpr CatalogueText Close = {"Close", "Закрыть"};

// The CR LF and tab are kept on purpose. MessageText breaks the line there and starts the second
// line at the first tab stop. The spaces after the tab then push it further to stand roughly
// centred under the first line, so the two languages use different space counts.
constexpr CatalogueText ExitQuestion = {
    "Are you sure do you want to close this application\r\n\t     and Exit from program?",
    "Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"};

constexpr CatalogueText ShowAgain = {"Show this message again", "Показывать это сообщение вновь"};
// Both languages keep the %s placeholder. Like the other hints, it opens with a space and ends
// with " |".
constexpr CatalogueText ClickToSet = {" click me to set %s |",
                                      " нажмите здесь, чтобы установить %s |"};
constexpr CatalogueText SetNo = {"“NO”", "“НЕТ”"};
constexpr CatalogueText SetYes = {"“YES”", "“ДА”"};

// The first eight progress titles are indexed by ProgressKind through the Titles table in
// progresswindow.cpp, so their order matters there. PleaseWait serves two kinds.
constexpr CatalogueText Scanning = {"Scanning...", "Сканирование..."};
constexpr CatalogueText Loading = {"Loading...", "Загрузка..."};
constexpr CatalogueText Processing = {"Processing...", "Обработка..."};
constexpr CatalogueText Saving = {"Saving...", "Сохранение..."};
constexpr CatalogueText Searching = {"Search...", "Поиск..."};
constexpr CatalogueText Deleting = {"Delete...", "Удаление..."};
constexpr CatalogueText PleaseWait = {"Please wait...", "Пожалуйста, подождите..."};
constexpr CatalogueText Sorting = {"Sorting...", "Сортировка..."};
// ScanWord and FoundWord build the scanning row "Scanning: n(m), found: k" from separate labels,
// so they carry no punctuation of their own.
constexpr CatalogueText ScanWord = {"Scanning", "Сканирование"};
constexpr CatalogueText FoundWord = {"found", "найдено"};
constexpr CatalogueText FilesHint = {" number of files |", " количество файлов |"};
constexpr CatalogueText FoldersHint = {" number of folders |", " количество папок |"};
constexpr CatalogueText Remained = {"Remained for processing", "Осталось для обработки"};
constexpr CatalogueText StopHint = {" click here to stop scanning |",
                                    " нажмите здесь, чтобы остановить сканирование |"};
// Asked when Stop or Esc is used in the progress window. Yes sets g_stopRequested.
constexpr CatalogueText AbortQuestion = {"Are you sure you want to abort this process?",
                                         "Вы уверены, что хотите прервать этот процесс?"};

} // namespace messagetexts

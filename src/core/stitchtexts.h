// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

// Catalogue entries for stitching screenshots taken while scrolling: the options switch, the
// viewer's report and its seam marks.
namespace stitchtexts {
constexpr CatalogueText RemoveOverlaps = {"Remove overlaps between screenshots",
                                          "Убирать перекрытия между снимками экрана"};
constexpr CatalogueText RemoveOverlapsHint = {
    "join screenshots taken while scrolling into one page: repeated bars and overlapping rows "
    "are kept once",
    "склеивать снимки, сделанные при прокрутке, в одну страницу: повторяющиеся панели и "
    "перекрытия остаются один раз"};
// The viewer's status line: "Overlaps removed: 3, rows: 2,140".
constexpr CatalogueText OverlapsRemovedRows = {"Overlaps removed: %1, rows: %2",
                                               "Убрано перекрытий: %1, строк: %2"};
constexpr CatalogueText OverlapsRemovedColumns = {"Overlaps removed: %1, columns: %2",
                                                  "Убрано перекрытий: %1, столбцов: %2"};
constexpr CatalogueText NoOverlaps = {"No overlaps found", "Перекрытий не найдено"};
constexpr CatalogueText ShowSeams = {"Show Seams", "Показать швы"};
constexpr CatalogueText ShowSeamsHint = {"mark where overlapping screenshots were joined",
                                         "отметить места, где склеены перекрывающиеся снимки"};
} // namespace stitchtexts

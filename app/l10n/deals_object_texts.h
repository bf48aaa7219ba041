#pragma once
// Texts of the deals object: its kinds and orders, the panel, its chips and notes, and the rows.
// Russian only.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::dealsObjectTexts {

using objectTexts::s;

// ---- kinds and orders ----
inline constexpr const char* kKindArbitrage = "Арбитраж";
inline constexpr const char* kKindSweep = "Стакан выкупили";
inline constexpr const char* kKindCycle = "Цикл роста";
inline constexpr const char* kKindPump = "Перед ростом";
inline constexpr const char* kKindFlip = "Выкуп на маркете";
inline constexpr const char* kKindSwap = "Обмен через Tradeit";
inline constexpr const char* kOrderBest = "Лучшее";
inline constexpr const char* kOrderPercent = "По проценту";
inline constexpr const char* kOrderPerCopy = "С копии";
inline constexpr const char* kOrderWeekly = "В неделю";
inline constexpr const char* kOrderFastest = "Быстрее продаётся";
inline constexpr const char* kOrderCheap = "Сначала дешёвые";
inline constexpr const char* kOrderDear = "Сначала дорогие";
inline constexpr const char* kOrderPopular = "Ходовые";

}  // namespace quandrel::dealsObjectTexts

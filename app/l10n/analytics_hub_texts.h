#pragma once
// Texts of the analytics hub beyond the section rows it shares (section_texts.h).
#include "l10n/app_localizations.h"

namespace quandrel::analyticsHubTexts {

inline constexpr Text kTitle{"Аналитика", "Insights"};
inline constexpr Text kHealth{"Здоровье продаж", "Selling health"};
inline constexpr Text kHealthAbout{"Стратегии, бенчмарк, залежавшиеся лоты и время продаж",
                                   "Strategy, benchmark, stale listings, and sales timing"};
inline constexpr Text kCrafts{"Крафты", "Crafts"};
inline constexpr Text kCraftsAbout{"Какие контракты выгодно крафтить", "Which trade-up contracts are worth crafting"};

}  // namespace quandrel::analyticsHubTexts

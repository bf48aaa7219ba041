#pragma once
// Texts of the business report's sections beyond those of business_screen_texts.h. The report
// speaks Russian in every language, so both halves of each pair are the Russian text.
#include "l10n/app_localizations.h"

namespace quandrel::businessSectionTexts {

// ---- calendar ----
inline constexpr Text kMonday{"пн", "пн"};
inline constexpr Text kWednesday{"ср", "ср"};
inline constexpr Text kFriday{"пт", "пт"};
inline constexpr Text kSunday{"вс", "вс"};
inline constexpr Text kTipJoin{": ", ": "};
inline constexpr Text kTipSales{" прод., ", " прод., "};
inline constexpr Text kTipNoSales{"продаж не было", "продаж не было"};
inline constexpr Text kToday{"сегодня", "сегодня"};

}  // namespace quandrel::businessSectionTexts

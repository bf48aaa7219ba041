/*
 * Supplies the labels and messages of the period recap as pairs of one Russian and one English
 * wording in a Text, Russian first. Some entries are whole phrases, others are endings that read
 * properly only straight after a number.
 */
#pragma once
// Texts of the period recap and its slides (the title is the dashboard pill's, kRecap).
#include "l10n/app_localizations.h"

namespace quandrel::recapTexts {

// The leading space belongs to the text because it follows a bare number: 30 gives "30 дн." or "30
// d.". The abbreviation also spares the Russian plural forms.
inline constexpr Text kDaysFace{" дн.", " d."};
inline constexpr Text kDays7{"7 дней", "7 days"};
inline constexpr Text kDays30{"30 дней", "30 days"};
inline constexpr Text kDays90{"90 дней", "90 days"};
inline constexpr Text kYear{"Год", "Year"};
// A failed load has its own message, apart from the "nothing to show" pair below, which tells the
// user that the period had no sales.
inline constexpr Text kFailed{"Не удалось загрузить итоги", "Failed to load the recap"};
inline constexpr Text kNothingTitle{"Пока нечего показать", "Nothing to show yet"};
inline constexpr Text kNothingText{"За выбранный период не было продаж — загляните позже.",
                                   "No sales in the selected period — check back later."};

// ---- slides ----
inline constexpr Text kYourRecap{"Ваши итоги", "Your recap"};
inline constexpr Text kItemsSold{"Продано предметов", "Items sold"};
inline constexpr Text kRevenue{"Пришло на баланс (после 5% маркета)", "Total revenue"};
inline constexpr Text kBestSeller{"Хит продаж", "Best seller"};
// Goes straight after the count, so 3 reads "3 шт. продано" or "3 sold"; without the leading space
// the number would stick to the word.
inline constexpr Text kSoldCount{" шт. продано", " sold"};
inline constexpr Text kBiggestSale{"Самая крупная продажа", "Biggest single sale"};
// In both languages.
inline constexpr Text kOfLast50{" (из последних 50)", " (из последних 50)"};
// Says why a change cannot be given, so it takes the place of a figure and not of a zero.
inline constexpr Text kShortHistory{"Пока недостаточно истории портфеля, чтобы посчитать изменение.",
                                    "Not enough portfolio history yet to compute a change."};
inline constexpr Text kPortfolioChange{"Изменение портфеля за период", "Portfolio change over the period"};

}  // namespace quandrel::recapTexts

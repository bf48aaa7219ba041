/*
 * Holds the sheet's wording as compile-time pairs, Russian first and English second, so one
 * constant serves both languages. Single constants name the filters and their answers, and three
 * arrays hold the longer choice lists in a fixed order. Nothing here picks a language or joins a
 * label to its value.
 */
#pragma once
// Texts of the skin filter sheet, Russian and English.
#include "l10n/app_localizations.h"

namespace quandrel::skinFilterTexts {

inline constexpr Text kTitle{"Фильтры", "Filters"};
inline constexpr Text kReset{"Сбросить", "Reset"};
// Ends in a colon and a space so that a value can follow directly: 12 gives "Show: 12".
inline constexpr Text kShow{"Показать: ", "Show: "};
inline constexpr Text kAny{"Любые", "Any"};

inline constexpr Text kState{"Состояние", "State"};
inline constexpr Text kSelling{"Продажа", "Selling"};
inline constexpr Text kType{"Тип", "Type"};
inline constexpr Text kWear{"Качество (износ)", "Quality (wear)"};
inline constexpr Text kRarity{"Редкость", "Rarity"};
inline constexpr Text kStatTrak{"StatTrak™", "StatTrak™"};
inline constexpr Text kSouvenir{"Сувенирные", "Souvenir"};
inline constexpr Text kListed{"Копии на продаже", "Copies on sale"};
inline constexpr Text kSold{"Продажи за месяц", "Sales this month"};
inline constexpr Text kProfit{"Прибыль с продажи по текущей цене", "Profit per sale at the current ask"};

inline constexpr Text kSellingYes{"Включена", "On"};
inline constexpr Text kSellingNo{"На паузе", "Paused"};
// kOnly and kWithout name no filter, so the same two words fit both StatTrak and souvenir; the
// other answers are worded for one filter each.
inline constexpr Text kOnly{"Только", "Only"};
inline constexpr Text kWithout{"Без", "Without"};
inline constexpr Text kListedYes{"Есть", "Some"};
inline constexpr Text kListedNo{"Нет", "None"};
inline constexpr Text kSoldYes{"Были", "Sold"};
inline constexpr Text kSoldNo{"Не было", "Not sold"};
inline constexpr Text kProfitYes{"В плюс", "Profit"};
inline constexpr Text kProfitNo{"В минус", "Loss"};

// Only the position ties an entry to its category: 0 is Rifle, 6 is Knife, 7 is Gloves. A new
// entry in the middle shifts the index of the ones after it. kOther stays outside, so a loop over
// the array gives the eight named categories without it.
inline constexpr Text kCategories[] = {
    {"Винтовка", "Rifle"},     {"Снайперская винтовка", "Sniper rifle"}, {"Пистолет-пулемёт", "SMG"},
    {"Пистолет", "Pistol"},    {"Дробовик", "Shotgun"},                  {"Пулемёт", "Machine gun"},
    {"Нож", "Knife"},          {"Перчатки", "Gloves"},
};
inline constexpr Text kOther{"Другое (стикеры, кейсы…)", "Other (stickers, cases…)"};
// Runs from least to most worn, 0 for Factory New to 4 for Battle-Scarred.
inline constexpr Text kExteriors[] = {
    {"Прямо с завода", "Factory New"}, {"Немного поношенное", "Minimal Wear"}, {"После полевых", "Field-Tested"},
    {"Поношенное", "Well-Worn"},       {"Закалённое в боях", "Battle-Scarred"},
};
// Runs upwards from Consumer Grade at 0 to Contraband at 6.
inline constexpr Text kRarities[] = {
    {"Ширпотреб", "Consumer Grade"}, {"Промышленное качество", "Industrial Grade"},
    {"Армейское качество", "Mil-Spec Restricted"}, {"Запрещённое", "Restricted"},
    {"Засекреченное", "Classified"}, {"Тайное", "Covert"}, {"Контрабанда", "Contraband"},
};

// The two price fields stand on one line: "Наша цена" and a blank before the lower bound.
inline constexpr Text kPriceFrom{"Наша цена от", "Our price from"};
inline constexpr Text kTo{"до", "to"};
inline constexpr Text kMinDays{"На продаже не меньше, дней", "Listed for at least, days"};

}  // namespace quandrel::skinFilterTexts

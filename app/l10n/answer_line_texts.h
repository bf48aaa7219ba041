/*
 * Holds fixed Russian fragments that prices, counts and venue names are set between to make an
 * answer line or a buy block. Fragments that join onto a value carry their own spaces, brackets or
 * colons, so a change at either edge of a string changes how the joined line reads. The strings
 * are plain char pointers and not Text pairs, so tx() does not apply to them.
 */
#pragma once
// The words of answer lines: their text forms, the labels of the buy block, the plan summary,
// the fold, folded text and footnotes. Russian in both languages, like the cards they stand in:
// the card language re-words finished cards.
namespace quandrel::lineTexts {

// ---- text forms ----
inline constexpr const char* kDash = " — ";
// The spaces on both sides are part of the separator. Code that joins two parts with it adds none
// of its own, or the gap doubles.
inline constexpr const char* kDot = " · ";
inline constexpr const char* kIndent = "   ";
inline constexpr const char* kBulletMark = "• ";
inline constexpr const char* kBuyWord = "купить ";
inline constexpr const char* kSellWord = "продать ";
inline constexpr const char* kTradeArrow = " → ";
inline constexpr const char* kLimitWord = ": предел ";
inline constexpr const char* kOnShelf = " на витрине";
// Opens a bracket that this string does not close, so whatever prints the amount must add the
// closing one.
inline constexpr const char* kPayOpen = " (к оплате ";
inline constexpr const char* kPerCopy = " за шт.";
inline constexpr const char* kShelfAfter = ", на витрине ";
inline constexpr const char* kLotsAtPrice = " · лотов в цене ";
inline constexpr const char* kAtLeast = "не меньше ";
inline constexpr const char* kUpToLimit = " · до предела ";
inline constexpr const char* kTakeWord = " · взять ";
inline constexpr const char* kTakePay = ", к оплате ";
inline constexpr const char* kMoreBefore = "ещё ";
inline constexpr const char* kMoreAfter = " дороже: ";
// One, few and many forms for Russian counting: 1 площадка, 3 площадки, 5 площадок. Counts from 11
// to 14 take the many form, and 21 goes back to the first.
inline constexpr const char* kVenueOne = "площадка";
inline constexpr const char* kVenueFew = "площадки";
inline constexpr const char* kVenueMany = "площадок";
inline constexpr const char* kEachAfterWithdraw = " с копии после вывода";
inline constexpr const char* kByFact = " по факту";
inline constexpr const char* kForTwoWeeks = " за 2 недели";
inline constexpr const char* kForecastWord = "прогноз ";
inline constexpr const char* kSellableWord = "можно с ";
inline constexpr const char* kSpendWord = "Потратите ";
// Closes the spending part and opens the profit part in one string, so it needs an amount on each
// side: spending before it, profit after it.
inline constexpr const char* kWithFees = " (с комиссиями площадок) · прибыль по факту ";
inline constexpr const char* kForecastPart = " · прогноз ";
inline constexpr const char* kCopiesPart = " · копий ";
inline constexpr const char* kLeftPart = " · останется ";

// ---- buy block ----
inline constexpr const char* kBuyLead = "Купить ";
inline constexpr const char* kCopiesUnit = " шт.";
inline constexpr const char* kOutlayOn = " на ";
inline constexpr const char* kWhereToBuy = "Где купить";
inline constexpr const char* kLimitHead = "Предел";
inline constexpr const char* kPayHead = "К оплате";
inline constexpr const char* kLotsHead = "Лотов";
inline constexpr const char* kLimitInline = "предел ";
inline constexpr const char* kAtMost = "≤ ";
inline constexpr const char* kAtLeastMark = "≥ ";
inline constexpr const char* kPieces = " шт";
// A bare dash that can fill a cell by itself; kDash has spaces around it and is for joining words.
inline constexpr const char* kNoCount = "—";
inline constexpr const char* kOpenVenue = "Открыть ";
inline constexpr const char* kToLimit = "до предела: ";
inline constexpr const char* kTake = "Взять ";
inline constexpr const char* kTakePayInline = " · к оплате ";
inline constexpr const char* kMoreVenues = "Ещё ";
inline constexpr const char* kDearer = " дороже";
inline constexpr const char* kSell = "Продать";
inline constexpr const char* kEach = "С копии";
// Lower-case twin of kEach for use inside a line, so a new wording belongs in both. kFact,
// kForecast and kSellFrom have such twins too.
inline constexpr const char* kEachInline = "с копии";
inline constexpr const char* kTwoWeeks = "Всего за 2 нед.";
inline constexpr const char* kTwoWeeksInline = "за 2 нед.";
inline constexpr const char* kFact = "По факту";
inline constexpr const char* kFactInline = "по факту";
inline constexpr const char* kForecast = "Прогноз";
inline constexpr const char* kForecastInline = "прогноз";
inline constexpr const char* kSellFrom = "Продажа с";
inline constexpr const char* kSellFromInline = "продажа с";
inline constexpr const char* kChartTip = "График продаж на маркете";

// ---- plan summary and fold ----
inline constexpr const char* kSpend = "Потратите";
inline constexpr const char* kCopies = "Копий";
inline constexpr const char* kProfitFact = "Прибыль по факту";
inline constexpr const char* kReturn = "Доходность";
inline constexpr const char* kPick = "Подбор: ";
inline constexpr const char* kPickLeftGap = "  ·  ";
inline constexpr const char* kLeft = "останется ";
inline constexpr const char* kHowItWorks = "Как это работает";

// ---- folded text and footnotes ----
inline constexpr const char* kMore = "Ещё";
inline constexpr const char* kLess = "Свернуть";
inline constexpr const char* kShowAll = "Показать полностью";
inline constexpr const char* kWhereFrom = "Откуда числа";

}  // namespace quandrel::lineTexts

/*
 * Gives the wording for three calculations: a sale alone, the break-even for a purchase, and a
 * purchase paired with a sale. Titles and labels are cut where an amount or a percentage goes. The
 * step constants are short captions, and the ask constants are the matching questions in full or
 * in part.
 */
#pragma once
// The texts of the deal calculator's cards. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::calculatorTexts {

inline constexpr const char* kSaleTitle = "Продать за ";
inline constexpr const char* kOnBalance = ": на балансе ";
inline constexpr const char* kKeptLabel = "На балансе маркета (−";
inline constexpr const char* kCardLabel = "Если вывести (ещё −";
// Closes the brackets opened by the labels that end in a minus sign, giving for example «На
// балансе маркета (−5%)», so the number goes in without a sign.
inline constexpr const char* kPercentClose = "%)";
inline constexpr const char* kSaleNote = "Прибыль — это ещё минус закупка: «купил за 800 продам за 1000».";
inline constexpr const char* kStepExample = "Пример с закупкой";
// Uses the same 800 and 1000 as the sale note above; keep them equal so that the example matches
// the sentence.
inline constexpr const char* kAskExample = "купил за 800 продам за 1000";
inline constexpr const char* kStepFees = "Комиссии";
inline constexpr const char* kAskFees = "комиссии";

inline constexpr const char* kBoughtTitle = "Купил за ";
inline constexpr const char* kBreakEvenTitle = ": безубыток ";
inline constexpr const char* kWithWithdrawal = " с выводом";
inline constexpr const char* kOutlayLabel = "Закупка на ";
inline constexpr const char* kOutlayFee = " с комиссией (";
// Closes a bracket without adding a percent sign, unlike the earlier closing piece, so a
// percentage before it must bring its own.
inline constexpr const char* kClose = ")";
inline constexpr const char* kBreakEvenHeading = "Выйти в ноль";
inline constexpr const char* kKeepFrom = "Деньги остаются на маркете — продавать от";
inline constexpr const char* kOutFrom = "С выводом — продавать от";
// Break-even divides by the share left after the fee. With a 5% fee, 800 ÷ 0.95 is about 842,
// which leaves 800; adding 5% gives 840, which leaves only 798.
inline constexpr const char* kDivide = " ÷ ";
inline constexpr const char* kBreakEvenNote =
    "Ниже этой цены бот копию не продаёт: его порог — безубыток с первого дня. Без учёта изменения цены за 7 дней лока.";
inline constexpr const char* kStepCountSale = "Посчитать продажу";
inline constexpr const char* kAskBought = "купил за ";
// Joined after the piece above and a price, it rebuilds the example's form, «купил за 800 продам
// за 1000»; the spaces on both sides keep the words and numbers apart.
inline constexpr const char* kAskSell = " продам за ";

inline constexpr const char* kBuyTitle = "Купить за ";
inline constexpr const char* kSellArrow = " → продать за ";
inline constexpr const char* kKeepGain = "Деньги остаются на маркете (−";
inline constexpr const char* kOutGain = "Вывести (ещё −";
inline constexpr const char* kDot = " · ";
// For a purchase at 800 that brings 950 to the balance, the profit is 150 and the service fee
// 9.50. If it brings 820, the profit of 20 is 2.5% of the cost, below the 3% limit, so no fee is
// taken.
inline constexpr const char* kPairNote =
    "Без комиссии сервиса (1% от того, что продажа принесла на баланс, не больше прибыли; не берётся, если прибыль "
    "меньше 3% от затрат или в минус) и без учёта изменения цены за 7 дней лока.";
inline constexpr const char* kStepWhatBreakEven = "Что такое безубыток";
inline constexpr const char* kStepBestDeals = "Лучшие сделки";
inline constexpr const char* kAskBestDeals = "лучшие сделки";

}  // namespace quandrel::calculatorTexts

/*
 * Words two kinds of answer card, one estimating what selling all stock would bring and one
 * telling how much inventory space is left. The strings are Russian C strings without markers, so
 * a sentence is built by joining pieces and values in order. Edge spaces, commas and quotation
 * marks in the pieces are what keep the result readable.
 */
#pragma once
// The Russian words of the what-if-sell and inventory room cards (card texts are Russian; the
// card language re-words finished cards).
namespace quandrel::insightSaleTexts {

// ---- what if everything were sold ----
inline constexpr const char* kSaleLooking = "Считаю, что будет, если продать всё…";
inline constexpr const char* kSaleName = "Расчёт «продать всё»";
inline constexpr const char* kPortfolio = "Портфель";
// Limited to skins that have a market price, so it does not say that the stock is empty.
inline constexpr const char* kNothingToSell = "Продавать нечего: в стоке нет скинов с ценой рынка";
inline constexpr const char* kFailedAccounts = "Не прочитан инвентарь аккаунтов: ";
// Closes the list of accounts begun by kFailedAccounts and warns that the totals are partial.
// Without it, a sum that lacks an account would pass for the full one.
inline constexpr const char* kFailedAccountsTail = " — их сток не учтён";
inline constexpr const char* kMonthTitle = "Продавая месяц, получите ≈";
// Ends with the approximation sign because the sum that follows is an estimate; kMonthTitle does
// the same for the slower sale.
inline constexpr const char* kWeekTitle = "Продав всё за неделю, получите ≈";
inline constexpr const char* kAtMarket = "По цене рынка: ";
inline constexpr const char* kSellWeek = "Продать за неделю";
inline constexpr const char* kSellMonth = "Продавать месяц";
inline constexpr const char* kNet = "На руки после комиссий маркета: за неделю ";
// Continues kNet, with the comma at its start: "На руки после комиссий маркета: за неделю 80, за
// месяц 92".
inline constexpr const char* kNetMonth = ", за месяц ";
// Starts with a space because what cannot be sold is named in front of it.
inline constexpr const char* kBeyondMonth = " не продать за месяц по цене рынка: их пришлось бы ставить ниже";
inline constexpr const char* kMostMoney = "Больше всего денег в «";
// Closes the quotation mark opened by kMostMoney, then a share and kMostMoneyTail follow: "Больше
// всего денег в «…» — 40% стока".
inline constexpr const char* kMostMoneyMid = "» — ";
inline constexpr const char* kMostMoneyTail = " стока";
inline constexpr const char* kUnknownDemand = "Спрос не измерен у ";
inline constexpr const char* kUnknownDemandTail = ": они оценены со скидкой";
inline constexpr const char* kOtherIn = "В ";
// Follows kOtherIn and a name, and takes the market value; kOtherNetMonth then adds the monthly
// net.
inline constexpr const char* kOtherAtMarket = ": по цене рынка ";
inline constexpr const char* kOtherNetMonth = ", за месяц на руки ";
inline constexpr const char* kOnlyCalculation = "Это расчёт: по вопросу бот ничего не продаёт.";
inline constexpr const char* kWhereMoney = "Где стоят деньги";
inline constexpr const char* kWhereMoneyAsk = "сколько денег заморожено";

// ---- inventory room ----
inline constexpr const char* kRoomLooking = "Смотрю, сколько места в инвентарях…";
inline constexpr const char* kRoomName = "Место в инвентаре";
inline constexpr const char* kAccounts = "Аккаунты";
inline constexpr const char* kNoAccounts = "Аккаунтов пока нет";
inline constexpr const char* kFullTitle = "Инвентарь заполнен: ";
inline constexpr const char* kNearlyFullTitle = "Почти заполнен инвентарь: ";
// Gives the free space directly and names no account. When accounts are compared, kRoomLeastTitle,
// the name, kRoomLeastMid and the free count point to the tightest one.
inline constexpr const char* kRoomOneTitle = "Места хватает: свободно ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kRoomLeastTitle = "Места хватает: меньше всего свободно у «";
inline constexpr const char* kRoomLeastMid = "» — ";
inline constexpr const char* kFreeWord = "свободно ";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kFullLine =
    "Купленное на заполненный аккаунт Steam не доставит: покупайте на другой или продайте лишнее.";
inline constexpr const char* kNearlyFullLine = "Не берите на него больше копий, чем осталось места.";
// Admits that part of the figures comes from the bot's own records and not from a recent Steam
// reading, so they may differ from the real inventory.
inline constexpr const char* kRecordsLine = "Где Steam давно не читался — по учёту копий бота.";
// The limit itself is inserted before kCapLineTail and is not written here, so the sentence
// follows whatever number the calculation uses.
inline constexpr const char* kCapLine = "Steam принимает в инвентарь CS2 не больше ";
inline constexpr const char* kCapLineTail = " предметов.";
inline constexpr const char* kArbitrage = "Арбитраж";

}  // namespace quandrel::insightSaleTexts

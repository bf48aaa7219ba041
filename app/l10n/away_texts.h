/*
 * Holds the wording of the card shown after an absence: a title with its length, sales, warnings,
 * and what came out of hold or lock meanwhile. Strings ending in Ask are phrased like typed
 * questions and sit beside the label they belong to. Counted nouns come in One, Few and Many
 * forms, to be chosen by the number before them.
 */
#pragma once
// The Russian words of the card on what happened while the user was away.
namespace quandrel::awayTexts {

inline constexpr const char* kLooking = "Смотрю, что было, пока вас не было…";
// Leaves its bracket open: the length of the absence and the closing bracket come after it, as in
// «Пока вас не было (3 дня)».
inline constexpr const char* kTitle = "Пока вас не было (";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kHours = " ч";
inline constexpr const char* kAtLeast = "не меньше ";
inline constexpr const char* kSold = "Продано ";
inline constexpr const char* kItemOne = "предмет";
inline constexpr const char* kItemFew = "предмета";
inline constexpr const char* kItemMany = "предметов";
inline constexpr const char* kFor = " на ";
inline constexpr const char* kNoSales = "Продаж не было";
inline constexpr const char* kAnItem = "предмет";
inline constexpr const char* kNewWarnings = "Новых предупреждений: ";
inline constexpr const char* kNoNewWarnings = "Новых предупреждений нет";
inline constexpr const char* kWhatToDo = "Что делать";
inline constexpr const char* kWhatToDoAsk = "что делать с ошибкой";
inline constexpr const char* kSales = "Продажи";
// The same question for three periods, differing only in the span, so the one asked can fit the
// length of the absence.
inline constexpr const char* kSalesDay = "продажи за сутки";
inline constexpr const char* kSalesWeek = "продажи за неделю";
inline constexpr const char* kSalesMonth = "продажи за месяц";
inline constexpr const char* kBalance = "Баланс";
inline constexpr const char* kBalanceAsk = "сколько денег";
inline constexpr const char* kPortfolio = "Портфель";
inline constexpr const char* kPortfolioAsk = "портфель";

inline constexpr const char* kReleased = "Освободилось из удержания";
// Counts sales and not items: 1 продажа, 2 продажи, 5 продаж.
inline constexpr const char* kSaleOne = "продажа";
inline constexpr const char* kSaleFew = "продажи";
inline constexpr const char* kSaleMany = "продаж";
inline constexpr const char* kUnlocked = "Вышло из лока";
inline constexpr const char* kCopyOne = "копия";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";
// The colon and space are included, so the item's name can follow directly.
inline constexpr const char* kRose = "Подорожал: ";
inline constexpr const char* kFell = "Подешевел: ";
inline constexpr const char* kBell = "🔔 ";

}  // namespace quandrel::awayTexts

/*
 * Keeps short Russian phrases as char literals, cut where a price, a count or a wait is to be
 * inserted. The pieces are joined in reading order; the spaces at their edges belong to them, so
 * trimming one would run a word into a figure. The site notes are complete phrases and need no
 * joining.
 */
#pragma once
// The Russian words of the stock advice reasons, the unlock wait and the trade-site notes (card
// texts are Russian; the card language re-words finished cards).
namespace quandrel::marketAnswerTexts {

inline constexpr const char* kBlocked = "передачи покупателям срываются — бот остановил продажу";
inline constexpr const char* kStaleTail = " на продаже, за месяц ни одной продажи";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
// With the next two pieces it reads: наша 110 выше самой дешёвой 100 на 10, the last figure being
// the gap between the two prices.
inline constexpr const char* kOursBefore = "наша ";
inline constexpr const char* kAboveCheapest = " выше самой дешёвой ";
inline constexpr const char* kBy = " на ";
inline constexpr const char* kSellingOffFree = "продажа выключена, свободно ";
inline constexpr const char* kPieces = " шт";
inline constexpr const char* kBelowCost = "рынок ниже закупки: ";
inline constexpr const char* kPerSale = " с продажи";
// Leads into the wait: 5 шт в локе, откроются скоро, or откроются через 3 дня. kHours brings its
// own space, the day words do not.
inline constexpr const char* kLockedOpen = " шт в локе, откроются ";
inline constexpr const char* kSoldInMonth = " · за месяц продано ";

inline constexpr const char* kSoon = "скоро";
inline constexpr const char* kIn = "через ";
inline constexpr const char* kHours = " ч";

inline constexpr const char* kSiteMarket = "здесь бот продаёт";
inline constexpr const char* kSiteLis = "здесь обычно выгоднее закупать";
inline constexpr const char* kSiteSteam = "официальная торговая площадка";
inline constexpr const char* kSiteFloat = "флоаты, паттерны, наклейки";
inline constexpr const char* kSiteTradeit = "обмен скин на скин";
inline constexpr const char* kSiteTrade = "покупка и продажа";
inline constexpr const char* kSiteBuff = "крупнейший китайский рынок, ориентир цен";
inline constexpr const char* kSiteExchange = "обмен и продажа";
inline constexpr const char* kSitePrices = "сравнение цен по площадкам";
inline constexpr const char* kSiteCatalogue = "все скины, кейсы и коллекции";

}  // namespace quandrel::marketAnswerTexts

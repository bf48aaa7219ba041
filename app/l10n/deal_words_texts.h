/*
 * Provides short words for deal figures, sales periods and settlement days, and in a second
 * namespace the one-line names of objects such as balances or the portfolio. Figures are framed by
 * a lead and a tail piece, while days and months are picked by number. The tables hold Russian
 * UTF-8 literals, converted by dw in the first namespace and ol in the second. Some constant names
 * also occur in sibling text namespaces, for example kSpike, so importing several at once can make
 * a name ambiguous.
 */
#pragma once
// The texts of the deal figures, the sales period words and the settlement day words. Russian
// in both languages: they name market facts the bot reports in Russian.
#include <QString>

namespace quandrel::dealWordsTexts {

// Has the same body as ol under another name, so importing both namespaces leaves calls to either
// unambiguous.
[[nodiscard]] inline QString dw(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kKindPump = "Перед ростом";
inline constexpr const char* kKindCycle = "Цикл роста";
inline constexpr const char* kKindSweep = "Стакан выкупили";
inline constexpr const char* kKindFlip = "Выкуп на маркете";
inline constexpr const char* kKindSwap = "Обмен через Tradeit";
inline constexpr const char* kKindOther = "Арбитраж";
inline constexpr const char* kNoteJoin = " · ";
// Lead and tail enclose a value with no space of their own after the sign: a value of 300 ₽ gives
// "≈300 ₽ за 2 нед.".
inline constexpr const char* kScoreLead = "≈";
inline constexpr const char* kScoreTail = " за 2 нед.";
inline constexpr const char* kDemandLead = "~";
inline constexpr const char* kDemandTail = " продаж/нед.";
inline constexpr const char* kCashLead = "деньги через ~";
inline constexpr const char* kCashTail = " дн.";
inline constexpr const char* kSpike = "всплеск спроса";
inline constexpr const char* kFalling = "спрос падает";

inline constexpr const char* kPeriodDay = "за 24 часа";
inline constexpr const char* kPeriodWeek = "за 7 дней";
inline constexpr const char* kPeriodMonth = "за 30 дней";
inline constexpr const char* kPeriodYear = "за год";
// For periods without a fixed phrase, followed by the number, a space and the day word that agrees
// with it: "за 21 день", "за 3 дня", "за 11 дней".
inline constexpr const char* kPeriodLead = "за ";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";

inline constexpr const char* kToday = "Сегодня";
inline constexpr const char* kTomorrow = "Завтра";
// Genitive forms, as they follow a day number: "5 марта". The index starts at zero, so March is 2
// and a calendar month from 1 to 12 has to be reduced by one. QDate::month() gives 0 for an
// invalid date, which must not reach this table.
inline constexpr const char* kMonthsGenitive[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                                    "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

}  // namespace quandrel::dealWordsTexts

namespace quandrel::objectLineTexts {

[[nodiscard]] inline QString ol(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kDealsText = "Сделки — список «Арбитража»";
inline constexpr const char* kSteam = "Арбитраж через Steam: лис → Steam → Steam → маркет";
inline constexpr const char* kSalesWeek = "Продажи за 7 дней";
inline constexpr const char* kAnalytics = "Аналитика: продажи за 30 дней и отчёты";
inline constexpr const char* kPerformance = "Доходность за 30 дней";
inline constexpr const char* kSummary = "Сводка: прибыль, холд и тихие потери";
inline constexpr const char* kBusiness = "Бизнес за 30 дней";
inline constexpr const char* kOverview = "Обзор";
inline constexpr const char* kSellingHealth =
    "Здоровье продаж: стратегии, бенчмарк, залежалось, когда продаём, разница цен";
inline constexpr const char* kCrafts = "Крафты: какие контракты выгодно крафтить";
// Ends in a colon and a space so that the searched words can follow directly.
inline constexpr const char* kSkinsSearch = "Скины: ";
inline constexpr const char* kSkinsOnSale = "Скины на продаже";
inline constexpr const char* kPortfolio = "Портфель";
inline constexpr const char* kTrades = "торгует";
inline constexpr const char* kStopped = "остановлен";
inline constexpr const char* kWithdraw = "Вывод";
inline constexpr const char* kBalances = "Балансы";
inline constexpr const char* kBalancesText = "Балансы аккаунтов";

}  // namespace quandrel::objectLineTexts

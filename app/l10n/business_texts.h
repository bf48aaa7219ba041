/*
 * Gives the analytics lines and the business panel their wording as UTF-8 literals, which bt
 * decodes one at a time. Sentences are assembled from openings, joins and endings around numbers,
 * so the spaces, dots and brackets inside the literals are part of the layout. Small joins such as
 * kOf, kClose and kPieces are general enough to fit several sentences, and a change to one reaches
 * each place that uses it. Russian number agreement is left to the code that picks the word.
 */
#pragma once
// Texts of the business report: the price bands and stock turns lines of the analytics screens,
// and the business object. Object panels speak Russian.
#include <QString>

namespace quandrel::businessTexts {

// Decodes as UTF-8 whatever the system locale is, and returns a fresh string each time. The input
// must be zero-terminated, as the literals below are.
[[nodiscard]] inline QString bt(const char* text) { return QString::fromUtf8(text); }

// ---- price bands and stock turns ----
inline constexpr const char* kBandUpTo = "до ";
// For a band with no upper limit, as kBandUpTo is for one with no lower limit; a band with both
// limits takes kBandDash, as in "500 – 1000".
inline constexpr const char* kBandFrom = "от ";
inline constexpr const char* kBandDash = " – ";
inline constexpr const char* kTurnsFast = "Склад оборачивается быстрее, чем за неделю.";
inline constexpr const char* kTurnsAbout = "Склад оборачивается примерно раз в ";
// Carries its own leading space and suits a fraction, which takes the genitive singular: "2,5
// недели". The three whole-week words below have no space, so the number before them must be
// followed by one.
inline constexpr const char* kWeeksHalf = " недели";
// Accusative singular, used without a number for one week: "раз в неделю".
inline constexpr const char* kWeekOne = "неделю";
// For 2 to 4, and for larger numbers ending in those digits except 12 to 14. So 3 and 22 take this
// form, while 5, 12 and 20 take kWeekMany.
inline constexpr const char* kWeekFew = "недели";
inline constexpr const char* kWeekMany = "недель";
inline constexpr const char* kDot = ".";

// ---- the object ----
inline constexpr const char* kTitle = "Бизнес";
inline constexpr const char* kCounting = "Считаю отчёт…";
inline constexpr const char* kNotLoaded = "Отчёт не загрузился";
inline constexpr const char* kDays7 = "7 дней";
inline constexpr const char* kDays30 = "30 дней";
inline constexpr const char* kDays90 = "90 дней";
inline constexpr const char* kProfitFor = "Прибыль за ";
// The abbreviation stays the same for any number, so 1, 2 and 30 need no choice of word form.
inline constexpr const char* kDaysShort = " дн.";
inline constexpr const char* kJoin = " · ";
inline constexpr const char* kLanded = "Пришло на маркет";
inline constexpr const char* kSales = "Продаж";
inline constexpr const char* kMargin = "Маржа к закупке";
inline constexpr const char* kCountedAt = "посчитано в ";
inline constexpr const char* kPerSale = "с продажи ";
// Opens a bracket around the earlier value, and kClose ends it: "с продажи 120 (было 95)".
inline constexpr const char* kWasOpen = " (было ";
inline constexpr const char* kClose = ")";
// Pairs with kFxSkins to split one profit into two parts: a total of 1000 may read "в том числе
// курсовая разница 300 · сами скины 700".
inline constexpr const char* kFxBefore = "в том числе курсовая разница ";
inline constexpr const char* kFxSkins = " · сами скины ";
inline constexpr const char* kNoCostBefore = "без закупки: ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kEstimatedCost = " · закупка по оценке: ";
inline constexpr const char* kProfitByDay = "Прибыль по дням, ";
inline constexpr const char* kBestDay = "Лучший день: ";
inline constexpr const char* kWorstDay = "худший: ";
inline constexpr const char* kDash = " — ";
inline constexpr const char* kDaysWithSales = "дней с продажами ";

inline constexpr const char* kFlow = "Путь денег";
inline constexpr const char* kFlowBought = "куплено ";
inline constexpr const char* kFlowSold = " → продано ";
inline constexpr const char* kBoughtFor = "Куплено за ";
inline constexpr const char* kUncostedOpen = " (";
// Already contains the closing bracket, so kClose must not follow: 5 gives " (5 без цены)".
inline constexpr const char* kUncostedClose = " без цены)";
inline constexpr const char* kInStock = "На складе сейчас";
inline constexpr const char* kListed = "выставлено";
inline constexpr const char* kLocked = "в трейд-локе";
inline constexpr const char* kIdle = "не выставлено";
inline constexpr const char* kFrozen = "на остановленных аккаунтах";
inline constexpr const char* kSoldFor = "Продано за ";
inline constexpr const char* kInHold = "В холде маркета";
inline constexpr const char* kSalesShort = " прод.";
inline constexpr const char* kSpendable = "На балансе";
inline constexpr const char* kByAccounts = "по ";
inline constexpr const char* kAccounts = " аккаунтов";
// A whole phrase that replaces "по 3 из 10 аккаунтов", which is built from kByAccounts, kOf and
// kAccounts.
inline constexpr const char* kAllAccounts = "все аккаунты";
inline constexpr const char* kPieces = " шт.";

inline constexpr const char* kTurnover = "Оборот капитала";
inline constexpr const char* kTurnsPerYear = "Оборотов в год";
// The multiplication sign, not the letter x.
inline constexpr const char* kTimes = "×";
inline constexpr const char* kStockLasts = "Хватит склада";
inline constexpr const char* kCogs = "Закупка проданного";
inline constexpr const char* kAvgStock = "Средний склад по закупке";

inline constexpr const char* kBands = "По цене закупки";
inline constexpr const char* kVenues = "По площадке закупки";
inline constexpr const char* kRounds = " сделок";
inline constexpr const char* kHeld = " · держали ";
inline constexpr const char* kInMinus = " · в минус ";
inline constexpr const char* kPercent = "%";
inline constexpr const char* kEstimated = " · по оценке: ";
// Includes the percent sign, so adding kPercent as well would print it twice: 0.8 gives "0.8% в
// день".
inline constexpr const char* kPerDay = "% в день";

inline constexpr const char* kCohorts = "Закупки по неделям";
inline constexpr const char* kWeekFrom = "Неделя с ";
// Says that a week's purchases have had no sale yet, which a bare zero return would not tell.
inline constexpr const char* kNotSoldYet = "ещё не продавали";
// Sits between a count and a sum: "12 шт. на 3400".
inline constexpr const char* kPiecesFor = " шт. на ";
inline constexpr const char* kSoldPart = " · продано ";
inline constexpr const char* kOpen = " (";
inline constexpr const char* kOnHands = " · на руках ";
inline constexpr const char* kRoi = " · доходность ";

inline constexpr const char* kSkins = "Кто заработал и кто потерял";
inline constexpr const char* kBest = "Принесли больше всего";
inline constexpr const char* kWorst = "Потеряли";
inline constexpr const char* kOneSkin = "один скин — ";
inline constexpr const char* kOfPeriod = " итога периода";

inline constexpr const char* kForecast = "Сбылись ли прогнозы";
inline constexpr const char* kCameTrue = "сбылось ";
inline constexpr const char* kOfPromised = " обещанного";
// Follows the number of deals and leads into kMade: "8 сделок: обещано 1000, получено 900".
inline constexpr const char* kPromised = " сделок: обещано ";
inline constexpr const char* kMade = ", получено ";
inline constexpr const char* kNoForecasts = "Прогнозов с исходом за период пока нет.";
inline constexpr const char* kByWeek = "Сбылось по неделям, %";

// Claims that every purchase is exact, so it excludes the estimate wording of the next lines; a
// single estimated purchase makes it untrue.
inline constexpr const char* kExact = "Рубли точные: все закупки посчитаны по вашим пополнениям.";
inline constexpr const char* kEstimatedRub = "Рубли закупок — по оценке курса";
// Leaves its bracket open. kClose has to come before kDeposits, which itself starts with the full
// stop: "… (точно по пополнениям: 60%). Внесите пополнения…".
inline constexpr const char* kExactShare = " (точно по пополнениям: ";
inline constexpr const char* kDeposits =
    ". Внесите пополнения в «Пополнения и курс» — и закупка будет в рублях до копейки.";
// The leading space separates it from a finished sentence before it, and kSalesOfPeriod supplies
// the ending and the full stop.
inline constexpr const char* kMarketEstimate = " Закупка по оценке рынка у ";
inline constexpr const char* kSalesOfPeriod = " продаж периода.";

inline constexpr const char* kCapital = "Капитал и риск";
inline constexpr const char* kProject = "Расходы проекта";

}  // namespace quandrel::businessTexts

/*
 * Supplies the wording for one screen object as compile-time UTF-8 constants, with no logic and no
 * state. Some constants are whole sentences. Others, such as kDepartedA and kDepartedB, are
 * fragments to be joined around a name or a figure known at run time. The spaces, brackets and
 * full stops at the edges of a fragment belong to the finished sentence, so trimming one joins
 * words together or leaves a bracket open. The using-declaration also lets code name s through
 * this namespace.
 */
#pragma once
// Texts of the deals object: its kinds and orders, the panel, its chips and notes, and the rows.
// Russian only.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::dealsObjectTexts {

using objectTexts::s;

// ---- kinds and orders ----
inline constexpr const char* kKindArbitrage = "Арбитраж";
inline constexpr const char* kKindSweep = "Стакан выкупили";
inline constexpr const char* kKindCycle = "Цикл роста";
inline constexpr const char* kKindPump = "Перед ростом";
inline constexpr const char* kKindFlip = "Выкуп на маркете";
inline constexpr const char* kKindSwap = "Обмен через Tradeit";
inline constexpr const char* kOrderBest = "Лучшее";
inline constexpr const char* kOrderPercent = "По проценту";
inline constexpr const char* kOrderPerCopy = "С копии";
inline constexpr const char* kOrderWeekly = "В неделю";
inline constexpr const char* kOrderFastest = "Быстрее продаётся";
inline constexpr const char* kOrderCheap = "Сначала дешёвые";
inline constexpr const char* kOrderDear = "Сначала дорогие";
inline constexpr const char* kOrderPopular = "Ходовые";

// ---- rows ----
inline constexpr const char* kPerCopy = " с шт.";
inline constexpr const char* kHeadSkin = "Скин";
inline constexpr const char* kHeadBuy = "Купить";
inline constexpr const char* kHeadSell = "Продать";
// Same text as kOrderPerCopy but a separate constant, so the column heading can change without
// renaming the sort order.
inline constexpr const char* kHeadPerCopy = "С копии";
inline constexpr const char* kHeadPercent = "%";
inline constexpr const char* kHeadWeekly = "В нед.";
inline constexpr const char* kHeadTake = "Взять";

// ---- the panel ----
inline constexpr const char* kTitle = "Арбитраж";
inline constexpr const char* kFnFilters = "Все фильтры и сортировки";
inline constexpr const char* kFnVenues = "Площадки, их деньги и балансы";
inline constexpr const char* kFnClear = "Сбросить фильтры";
inline constexpr const char* kFnRefresh = "Обновить список";
inline constexpr const char* kFnSteam = "Арбитраж через Steam";
inline constexpr const char* kFnPlan = "План закупки на бюджет";
inline constexpr const char* kFnShadow = "Тень претендентов (создатель)";
inline constexpr const char* kFnWindow = "Весь «Арбитраж» во весь экран";
// Worded like a request a user would type, in lower case, while kFnSteam is the label for the same
// thing. The two can be edited apart.
inline constexpr const char* kAskSteam = "арбитраж стим";
// The sum is written as bare digits inside the request, with no thousands separator or currency
// sign.
inline constexpr const char* kAskPlan = "что купить на 10000";
inline constexpr const char* kSearchHint = "Найти скин в списке";
inline constexpr const char* kAllVenues = "Все площадки";
inline constexpr const char* kPrice = "Цена";
// The trailing space takes a price after it: "до " and 500 give "до 500".
inline constexpr const char* kPriceUpTo = "до ";
inline constexpr const char* kAnyPrice = "Любая цена";
inline constexpr const char* kWatched = "Избранное";
inline constexpr const char* kFilters = "Фильтры";
inline constexpr const char* kByAsk = "По запросу: ";
inline constexpr const char* kDropAsk = "Убрать";
// Russian needs three noun forms after a number: 1 and 21 take kSkin1, 2 to 4 and 22 take kSkin2,
// while 0, 5 to 20 and 25 take kSkin5. The teens are the trap, because 11 takes kSkin5 although it
// ends in 1.
inline constexpr const char* kSkin1 = "скин";
inline constexpr const char* kSkin2 = "скина";
inline constexpr const char* kSkin5 = "скинов";
// Starts with a space because it follows the counted noun, as in "5 скинов из ответа".
inline constexpr const char* kFromAnswer = " из ответа";
// The bracket opened here is closed by kDepartedB, so the two must be used together with the
// earlier figure between them: "… было 120): ". The verb and pronoun are feminine, so the subject
// put in front must be a feminine noun such as "сделка".
inline constexpr const char* kDepartedA = " ушла из списка (вы открывали её, было ";
inline constexpr const char* kDepartedB = "): ";
inline constexpr const char* kOpen = "Открыть";
inline constexpr const char* kOpenVenue = "Открыть площадку";
inline constexpr const char* kVenue = "Площадка";
// Ends in a dash and is not a full sentence; the text that answers it has to follow.
inline constexpr const char* kSwapNote = "Обмен через Tradeit: что брать за отдаваемый скин — ";
// The compiler joins these adjacent literals into one string, so the space that ends each inner
// piece is what separates the words. The text promises that the bot buys nothing by itself and
// that the button opens the order book, so it must change if that behaviour does.
inline constexpr const char* kFlipNote =
    "«Выкуп на маркете»: самые дешёвые лоты маркета ниже цены, по которой их реально покупали в этом месяце. "
    "Выкупить деньгами с баланса маркета и выставить на уровень следующего предложения. Бот ничего не покупает "
    "сам — кнопка открывает стакан.";
// Joined with kOf around two figures: 950 and 1000 give "Инвентарь почти полон: 950 из 1000".
inline constexpr const char* kRoomNote = "Инвентарь почти полон: ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kNotLoaded = "Сделки не загрузились";
inline constexpr const char* kLoading = "Ищу сделки…";
// Can be followed directly by kNoneNarrowedEnd, which begins with the full stop, or have the
// kWithoutFilters aside placed between them.
inline constexpr const char* kNoneNarrowed = "По этим фильтрам сделок нет";
// Opens a bracket that neither this text nor kNoneNarrowedEnd closes. The joining code has to add
// ")" after the figure, as in "(без фильтров — 12)".
inline constexpr const char* kWithoutFilters = " (без фильтров — ";
inline constexpr const char* kNoneNarrowedEnd = ". Снимите фильтр или выберите другую цену.";
// Wraps the number of skins checked so far: "проверено 300 скинов. Список наполнится сам." The
// noun in kSweepingB is fixed in one form and does not follow the number.
inline constexpr const char* kSweepingA = "Бот ещё просматривает рынок: проверено ";
inline constexpr const char* kSweepingB = " скинов. Список наполнится сам.";
// States a one-minute check as plain text, so it has to be edited by hand if that interval
// changes.
inline constexpr const char* kNoneNow = "Сейчас выгодных сделок нет — бот проверяет рынок каждую минуту.";
inline constexpr const char* kMore = "Ещё ";
// Leaves its bracket open; the count and ")" must be added after it.
inline constexpr const char* kPageA = "Показать ещё (показано ";
inline constexpr const char* kStale = "не обновилось: ";
inline constexpr const char* kPrices = "цены ";
inline constexpr const char* kForecast = "прогноз ";
inline constexpr const char* kHiddenSpiked = "скрыто со всплеском ";
inline constexpr const char* kFigDeals = "Сделок";
// Marks a figure as a lower bound: "≥ 40" reads as forty or more.
inline constexpr const char* kAtLeast = "≥ ";
inline constexpr const char* kFigInDeals = "В выгодных скинах · ";
inline constexpr const char* kPcs = " шт.";
inline constexpr const char* kFigBest = "Лучшая сделка";

}  // namespace quandrel::dealsObjectTexts

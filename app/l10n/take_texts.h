/*
 * Supplies the wording for advice on how many copies of a skin to buy, in several lengths: badges
 * and chips, short forms, one-line sentences and a longer tooltip. The tooltip is built from
 * sentences that bring their own leading space or closing mark. Placeholders are numbered anew in
 * each string, so %1 may be a count in one and a price in the next. Filling them in one pass
 * matters because an inserted text may itself contain a percent sign and a digit, which a second
 * pass would take for a placeholder.
 */
#pragma once
// Texts of the take verdict on a buy recommendation: the chip labels, the sentence and the
// tooltip. Russian only; %1, %2… stand for figures and texts filled in one pass.
namespace quandrel::take_texts {

// ---- figures ----
inline constexpr const char* aboutDays = "~%1 дн.";
// A duration has three forms: a number of days, not measured, and over a year. shortUnknownDays
// and shortOverAYear are the narrow versions of the last two.
inline constexpr const char* paceUnmeasured = "темп не измерен";
inline constexpr const char* overAYear = "дольше года";
inline constexpr const char* shortUnknownDays = "?";
inline constexpr const char* shortOverAYear = ">1 г.";

// ---- sentences of the tooltip ----
inline constexpr const char* market = "Рынок: ~%1 продаж в неделю (столбец «Продаж/нед.»).";
// In "%2%" the second percent sign is literal: 35 prints "35%". %1 is the break-even price of a
// new copy, and the leading space joins the sentence to the one before.
inline constexpr const char* marketClear = " По цене не ниже безубытка %1 новой копии из них прошло %2% продаж за месяц.";
inline constexpr const char* marketCredited =
    " Бот рассчитывает продать ~%1 шт. в неделю — свою долю стакана по этой цене.";
// Opens a bracket that queueTail closes. With 12 in all, 5 own and 7 of others the three read
// "Очередь бота по скину: 12 шт. (ваших 5, других пользователей 7 — те же покупатели).". The
// sentence stays whole without queueOthers, but not without the tail.
inline constexpr const char* queueHead = "Очередь бота по скину: %1 шт. (ваших %2";
inline constexpr const char* queueOthers = ", других пользователей %1 — те же покупатели";
inline constexpr const char* queueTail = ").";
// Ends in a semicolon and needs one of the two endings after it, beyondUnknown or beyondDays.
// Nothing separates %1 from %2, so the text for %2 has to bring any space it needs.
inline constexpr const char* beyondHead =
    "Можно ещё %1%2 — выгодные копии на площадках сверх темпа (в пределах +5% от самой дешёвой и не меньше %3 "
    "прибыли после всех комиссий); ";
inline constexpr const char* beyondUnknown =
    "когда продастся последняя, сказать нельзя: темп продаж бота по скину не измерен.";
inline constexpr const char* beyondDays = "последняя продастся примерно через %1 после недели трейд-лока при нынешнем темпе.";

// ---- verdict "skip" ----
inline constexpr const char* skipNoSales = "за месяц рынок ни разу не заплатил безубыток новой копии";
// Contains a placeholder of its own, the least profit accepted, which has to be filled as well
// when this reason goes into the %1 of a longer line.
inline constexpr const char* skipBelowBar = "ни одна копия не даёт %1 после всех комиссий по сегодняшней цене";
inline constexpr const char* skipNothing = "выгодных копий на площадках нет";
// %1 takes a reason as text, not a figure. The skip reasons start in lower case and have no
// period, so they fit after the dash here and after the colon in skipLine.
inline constexpr const char* skipBadge = "не брать — %1";
inline constexpr const char* skipShortNoSales = "не брать: нет продаж по БУ";
inline constexpr const char* skipShortBelowBar = "не брать: < %1";
inline constexpr const char* skipShort = "не брать";
inline constexpr const char* skipLine = "Не брать: %1.";

// ---- the other verdicts ----
inline constexpr const char* paceChipStock = "в темпе: %1 шт. (все на площадках)";
// The mark in brackets tells why the count is what it is: here a single trial copy, in
// paceChipStock everything on offer.
inline constexpr const char* paceChipCaution = "в темпе: %1 шт. (проба)";
inline constexpr const char* paceChip = "в темпе: %1 шт.";
inline constexpr const char* beyondChip = "можно ещё %1%2 (%3)";
inline constexpr const char* chipJoin = " · ";
inline constexpr const char* shortPace = "в темпе %1";
// The plus sign is in the string, so %2 is a bare number: 4 and 3 give "в темпе 4 · +3".
inline constexpr const char* shortPaceBeyond = "в темпе %1 · +%2";
inline constexpr const char* shortNothing = "в темпе 0";
inline constexpr const char* shortBeyond = "ещё %1 · %2";
inline constexpr const char* lineNothing = "В темпе ничего";
inline constexpr const char* lineTake = "Взять %1 шт. в темпе";
// Continues lineNothing or lineTake, hence the leading comma; it cannot stand alone.
inline constexpr const char* lineBeyond = ", можно ещё %1%2 (%3)";

// Gives the rule behind the "in pace" count: expected sales over the 10 days after the trade lock,
// less the copies already queued. If 8 would sell and 5 are queued, 3 remain.
inline constexpr const char* explainInPace =
    "В темпе — столько бот продаст за 10 дней после трейд-лока по цене не ниже безубытка %1 новой копии, за вычетом "
    "своей очереди по скину.";
inline constexpr const char* explainStock =
    "В темпе — все копии, что сейчас есть на площадках по этой цене: рынок взял бы больше.";
inline constexpr const char* explainCaution =
    "Цена не подтверждена (всплеск или мало продаж) — в темпе одна копия на пробу.";
inline constexpr const char* explainQueueOwn =
    "В темпе — ничего: ваших копий уже хватает на 10 дней продаж бота по скину.";
// Differs from explainQueueOwn in whose copies fill the queue: the user's own would not cover 10
// days, but together with those of other users they do.
inline constexpr const char* explainQueueFleet =
    "В темпе — ничего: ваших копий не хватило бы, но вместе с копиями других пользователей бота очередь уже на 10 "
    "дней продаж.";
// One copy in 20 days is half a copy over the 10 days that explainInPace counts, so a slower pace
// leaves nothing to take.
inline constexpr const char* explainSlowAtBar =
    "В темпе — ничего: по цене не ниже безубытка %1 бот продаёт этот скин медленнее, чем копия за 20 дней.";
inline constexpr const char* explainPaceUnknown = "Темп продаж бота по скину не измерен.";

// ---- servers that send no verdict ----
inline constexpr const char* olderHeld = "Уже держим достаточно для двух недель наших продаж этого скина";
inline constexpr const char* olderHeldQueue =
    "Очередь бота по скину уже на 10 дней его продаж по цене не ниже своего порога";
inline constexpr const char* olderStock = "Столько копий сейчас есть по этой цене";
inline constexpr const char* olderCaution = "Цена не подтверждена (всплеск или мало продаж) — одна копия на пробу";
inline constexpr const char* olderPace = "Две недели наших продаж этого скина, за вычетом того, что уже держим";
inline constexpr const char* olderPaceQueue =
    "Столько бот продаст за 10 дней по цене не ниже своего порога, за вычетом своей очереди по скину";
inline constexpr const char* olderEnoughBadge = "не брать — хватает";
inline constexpr const char* olderTakeBadge = "взять %1 шт.";
inline constexpr const char* olderAll = " (все)";
inline constexpr const char* olderTrial = " (проба)";
inline constexpr const char* olderTakeShort = "взять %1";
// %1 is the count and %2 the reason as text; the period is already here, and the older reasons
// above end without one.
inline constexpr const char* olderTakeLine = "Взять %1 шт.: %2.";

}  // namespace quandrel::take_texts

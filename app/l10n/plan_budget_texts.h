#pragma once
// The texts a buying plan itself carries: why part of the budget is left, and the stretch and
// pace warnings on a pick. Russian in both languages: the card language re-words finished cards
// later. %1, %2… stand for figures.
namespace quandrel::planBudgetTexts {

// ---- why the rest is left ----
inline constexpr const char* kRoomFull =
    "В Steam на аккаунтах места на %1 %2 — больше класть некуда, остальное лучше не тратить.";
inline constexpr const char* kCopyOne = "копию";
inline constexpr const char* kCopyFew = "копии";
inline constexpr const char* kCopyMany = "копий";
inline constexpr const char* kAllTakenHead =
    "Взяты все выгодные копии, что сейчас есть (от +%1% после всех комиссий по цене сейчас)";
inline constexpr const char* kAllTakenOverShare = ", кроме тех, что сверх доли одного скина в бюджете";
inline constexpr const char* kAllTakenDearer = "; одна копия дороже остатка";
inline constexpr const char* kAllTakenTail = " — остаток %1 лучше не тратить.";
inline constexpr const char* kPickLimit =
    "В плане %1 лучших скинов — на остаток %2 сделки ещё есть, они в «Арбитраже» ниже этих.";
inline constexpr const char* kGoodDealsHead =
    "Хороших сделок хватило на %1 — остальное лучше не тратить: другие скины списка либо уже дают меньше +%2% "
    "после всех комиссий, либо их у вас столько, сколько рынок продаст за две недели";
inline constexpr const char* kGoodDealsDearer = ", либо одна копия дороже остатка";
inline constexpr const char* kGoodDealsTail = ".";

// ---- pick warnings ----
inline constexpr const char* kStretchShare = "больше пятой части бюджета: продаётся дольше";
inline constexpr const char* kStretchBelowBar = "ниже порога +%1%: прибыль меньше";
inline constexpr const char* kPastPaceDays = "сверх темпа рынка: продастся за ~%1 %2";
inline constexpr const char* kPastPaceUnknown = "сверх темпа рынка: продаётся медленно, срок не известен";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";

// ---- the pace of a row ----
inline constexpr const char* kPaceSeparator = " · ";
inline constexpr const char* kDemandSpike = "всплеск спроса";
inline constexpr const char* kDemandFalling = "спрос падает";

}  // namespace quandrel::planBudgetTexts

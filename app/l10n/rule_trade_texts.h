/*
 * Words the cards for sales, deal search, balances and single accounts. Most lines are assembled
 * from short pieces whose spaces and punctuation are part of the text, so a caller adds only
 * numbers, names and periods. Account rows instead pair a label with a state, such as "Бот" and
 * "торгует".
 */
#pragma once
// Texts of the sales, deal, account and money cards the rule chain builds. Cards are made in
// Russian whatever the language; the card language re-words finished cards.
#include <QString>

namespace quandrel::rule_trade_texts {

// Decodes the constants as UTF-8, which their Cyrillic letters need; decoding them as Latin-1
// would garble them.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

// ---- sales ----
inline constexpr const char* monthLabel = "месяц";
// Precedes a period without a preposition of its own: with monthLabel it gives "за месяц".
inline constexpr const char* periodFor = "за ";
inline constexpr const char* countingYesterday = "Считаю вчерашние продажи…";
// Uses a dash before the period, while countingPeriod runs straight into it: "Считаю продажи за
// месяц…". Both leave the closing dots to the ellipsis constant, whereas countingYesterday already
// has them.
inline constexpr const char* countingWindow = "Считаю продажи — ";
inline constexpr const char* countingPeriod = "Считаю продажи ";
inline constexpr const char* ellipsis = "…";

// ---- deal search ----
inline constexpr const char* searching = "Ищу";
// Follows "Ищу" and brings its own space; barFrom may come next, so the pieces can read "Ищу
// лучшие сделки от 10%…".
inline constexpr const char* searchingBest = " лучшие сделки";
inline constexpr const char* searchingAny = " сделки";
inline constexpr const char* barFrom = " от ";
// Has no leading space, unlike barFrom, so it can open a phrase: "от 100 до 500" still needs a
// space before "до".
inline constexpr const char* priceFrom = "от ";
inline constexpr const char* priceTo = "до ";
inline constexpr const char* noDeals = "Сейчас нет сделок";
// Turns the plain statement in noDeals into a question; without it noDeals stands as a finished
// title.
inline constexpr const char* showAnyQuestion = " — показать любые?";
inline constexpr const char* bestDeals = "Лучшие сделки";
inline constexpr const char* anyDeals = "Сделки";
inline constexpr const char* atLeast = "не меньше ";
// The three forms follow Russian counting: 1 and 21 take "сделка", 2 to 4 take "сделки", and 0, 5
// to 20 and 11 to 14 take "сделок".
inline constexpr const char* dealOne = "сделка";
inline constexpr const char* dealFew = "сделки";
inline constexpr const char* dealMany = "сделок";
inline constexpr const char* oneColourTip =
    "Один цвет на весь список я не выбираю — назовите цвет или соберите сет «в одном цвете».";
inline constexpr const char* arbitrageOrder = "Как в «Арбитраже»: ожидаемый % за 2 недели";
// Here the percentage is that of a single sale and selects the deals, while arbitrageOrder speaks
// of the percentage expected over 2 weeks. The two notes describe different figures and cannot
// replace each other.
inline constexpr const char* bestOrder = "Процент — с одной продажи, по нему и отобрано; порядок — как в «Арбитраже»";
// The 50–100% band is part of the sentence, so it must agree with the filter that picks risky
// deals.
inline constexpr const char* riskyNote =
    "Рискованные: прибыль 50–100% с одной продажи по сегодняшней цене, но такие скины продаются редко (смотрите "
    "продажи в неделю), и цена продажи может не удержаться до конца трейд-лока. Брать понемногу; бот сам не покупает.";
inline constexpr const char* perWeek = " продаж/нед";
// The number of deals left out goes between this and moreAfter: 7 gives "И ещё 7 — в разделе
// «Арбитраж»".
inline constexpr const char* moreBefore = "И ещё ";
inline constexpr const char* moreAfter = " — в разделе «Арбитраж»";
inline constexpr const char* showAny = "Показать любые";
inline constexpr const char* bestDealsAsk = "лучшие сделки";
inline constexpr const char* openBuying = "Открыть арбитраж";
inline constexpr const char* howCounted = "Как посчитано";
inline constexpr const char* bestHeading = "Как «Лучшее» в «Арбитраже»";
inline constexpr const char* percentHeading = "По проценту с одной продажи";

// ---- balances and money ----
inline constexpr const char* balanceLoadingBefore = "Баланс «";
// Closes the quotation and says the balance is still loading, so that a missing figure is not
// shown as zero.
inline constexpr const char* balanceLoadingAfter = "» ещё загружается";
inline constexpr const char* balanceOnBefore = "На «";
// Ends in a space because the amount follows the account name: "На «Main» 500".
inline constexpr const char* balanceOnAfter = "» ";
inline constexpr const char* inHold = "В удержании, придёт позже";
inline constexpr const char* onAllAccounts = "На всех аккаунтах";
inline constexpr const char* withdraw = "Вывести";
inline constexpr const char* balancesStep = "Балансы";
inline constexpr const char* balancesLoading = "Балансы ещё загружаются";
inline constexpr const char* onMarket = "На маркете ";
inline constexpr const char* totalInBefore = "Всего в ";
inline constexpr const char* totalInAfter = ": ";

// ---- one account ----
inline constexpr const char* accountBefore = "Аккаунт «";
inline constexpr const char* accountAfter = "»";
inline constexpr const char* bot = "Бот";
inline constexpr const char* trading = "торгует";
inline constexpr const char* stopped = "остановлен";
inline constexpr const char* steam = "Steam";
inline constexpr const char* signInAgain = "нужно войти снова";
inline constexpr const char* steamGuard = "Steam Guard";
// A state that also gives its consequence: without the authenticator, trades have to be confirmed
// by hand.
inline constexpr const char* guardMissing = "не подключён — трейды подтверждать вручную";
inline constexpr const char* noProblems = "Проблем не видно";
inline constexpr const char* accountsStep = "Аккаунты";
inline constexpr const char* attentionStep = "Внимание";
inline constexpr const char* startStep = "Запустить";

}  // namespace quandrel::rule_trade_texts

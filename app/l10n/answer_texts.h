/*
 * Gives the cards their headings, their lines for loading, failed and empty results, and the
 * fragments that go around amounts and counts. Next steps can come as a pair: the kStep string is
 * a short label, and the kAsk string beside it is phrased like a message the user would type. If
 * such a phrase is sent back as a question, it has to stay one the router understands, so it
 * should not be reworded for looks alone.
 */
#pragma once
// The texts of the router's own answer cards: total money, journal lines, the trading course,
// the sales, accounts and hold cards and the help card. Russian in both languages: the card
// language re-words finished cards later.
namespace quandrel::answerTexts {

// ---- total money ----
inline constexpr const char* kTotalCounting = "Считаю все деньги…";
inline constexpr const char* kTotalFailed = "Не получилось посчитать все деньги";
inline constexpr const char* kTotalFailedLine =
    "Сервер сейчас не ответил — попробуйте через минуту. Части по отдельности:";
inline constexpr const char* kTotalNothing = "Всего денег: ничего";
inline constexpr const char* kTotalNothingLine = "На аккаунтах пока ничего нет — ни на балансах, ни в скинах.";
inline constexpr const char* kTotalTitle = "Всего денег: ";
inline constexpr const char* kTotalIfSold = "Если продать все скины по рынку сейчас, после 5% маркета";
inline constexpr const char* kTotalIn = "Всего в ";  // + code + ": " + money
inline constexpr const char* kSaidOn = "На ";
// Pairs with kSaidOn, with the name of a place between them. The text says the balance comes from
// the user's own words, so it suits only figures the bot did not read itself.
inline constexpr const char* kSaidTail = " — по вашим словам (бот этот баланс не видит)";
inline constexpr const char* kSaidTogether = "Вместе с тем, что вы сказали";
inline constexpr const char* kStepBalances = "Балансы";
inline constexpr const char* kStepWhenMoney = "Когда придут деньги";
inline constexpr const char* kAskWhenMoney = "когда придут деньги";
inline constexpr const char* kStepInLock = "Что в локе";
inline constexpr const char* kAskInLock = "что в локе";
inline constexpr const char* kStepPortfolio = "Портфель";

// ---- journal lines ----
inline constexpr const char* kJournalReading = "Разбираю строку журнала…";
inline constexpr const char* kJournalUnknown = "Эту строку журнала я пока не знаю";
inline constexpr const char* kJournalUnknownLine = "Опишите своими словами, что не так, — разберусь.";
inline constexpr const char* kJournalYouAct = "Нужно ваше действие";
// This line and the next both tell the user to do nothing, but only this one promises a retry; the
// other presents the outcome as a decision.
inline constexpr const char* kJournalBotRetries = "Делать ничего не нужно: бот повторит сам";
inline constexpr const char* kJournalBotDecided = "Делать ничего не нужно: это решение бота";
inline constexpr const char* kStepAccounts = "Аккаунты";
inline constexpr const char* kStepConfirmations = "Подтверждения";
inline constexpr const char* kAskConfirmSale = "как подтвердить продажу в steam";

// ---- trading course ----
inline constexpr const char* kLessonTitle = "Урок %1 из %2: %3";
inline constexpr const char* kCourseNext = "Дальше";
inline constexpr const char* kCourseBack = "Назад";
inline constexpr const char* kCourseAgain = "Пройти заново";
// The trailing space keeps the lesson number a separate word: with 3 appended the phrase is «курс
// урок 3».
inline constexpr const char* kAskLesson = "курс урок ";
inline constexpr const char* kAskCourseAgain = "курс заново";

// ---- sales card ----
inline constexpr const char* kSalesLoading = "Продажи ещё загружаются";
inline constexpr const char* kSalesSold = " продано ";
inline constexpr const char* kSalesOn = " на ";
// Forms for one, few and many: 1 предмет, 2 предмета, 5 предметов. The choice follows the last
// digits of the count, so 21 takes the first form and 11 the third.
inline constexpr const char* kItemOne = "предмет";
inline constexpr const char* kItemFew = "предмета";
inline constexpr const char* kItemMany = "предметов";
inline constexpr const char* kNetProfit = "Чистая прибыль ";
inline constexpr const char* kThisDay = "Это сутки ";
inline constexpr const char* kThisIs = "Это ";
inline constexpr const char* kWeekProfit = "Чистая прибыль за 7 дней";
inline constexpr const char* kSoldAtLoss = "Продано в минус";
inline constexpr const char* kAtLeast = "не меньше ";
inline constexpr const char* kPieces = " шт";
inline constexpr const char* kPiecesJoin = " шт · ";
inline constexpr const char* kNoLossSales = "Среди последних продаж убыточных нет";
inline constexpr const char* kLossWhy = "Чаще всего это закупка: весь рынок уже был ниже её цены.";
inline constexpr const char* kOfThem = "Из них";
inline constexpr const char* kLastSales = "Последние продажи";
inline constexpr const char* kSaleItem = "предмет";
inline constexpr const char* kNoSuchSales = "Таких продаж ";
// Second half of the sentence begun by kNoSuchSales. It limits the claim to the latest sales, so
// it does not say that none ever happened.
inline constexpr const char* kNoSuchSalesTail = " нет среди последних";
inline constexpr const char* kStepSalesStats = "Статистика продаж";
inline constexpr const char* kStepReport = "Отчёт";
inline constexpr const char* kWindowFrom = "с ";
inline constexpr const char* kWindowTo = " по ";

// ---- accounts card ----
inline constexpr const char* kTrading = "Торгуют ";
// Joins two counts, as in «Торгуют 3 из 5»; kAllWell can follow directly because it starts with
// its own separator.
inline constexpr const char* kOf = " из ";
inline constexpr const char* kAllWell = " · всё в порядке";
inline constexpr const char* kNoAccounts = "Аккаунтов пока нет";
inline constexpr const char* kStopped = "остановлен";
inline constexpr const char* kStepAttention = "Внимание";

// ---- hold card ----
inline constexpr const char* kBalancesLoading = "Балансы ещё загружаются";
inline constexpr const char* kNoHold = "В удержании денег нет";
inline constexpr const char* kInHold = "В удержании ";
// Tells the user that held money is already counted in profit, so that it is not added a second
// time. If profit ever leaves held money out, this line has to change with it.
inline constexpr const char* kHoldWhy = "Продано, деньги придут на баланс маркета позже. Они уже ваши и учтены в прибыли.";
inline constexpr const char* kAvailableNow = "Доступно сейчас";
inline constexpr const char* kStepWhenArrives = "Когда придут";

// ---- help card ----
inline constexpr const char* kHelpTitle = "Что я умею";
inline constexpr const char* kHelpPrices =
    "Цены любого скина на lis-skins, маркете и в Steam со ссылками — пишите как удобно: «азимов авп фт», «керамбит допплер».";
inline constexpr const char* kHelpDeals = "Сделки, как в «Арбитраже»: лучшие, ножи до 10к, дешёвые от 20%, по проценту.";
inline constexpr const char* kHelpMarket =
    "Рынок: что растёт и что дешевеет. Ваши продажи, прибыль, портфель, лок, балансы, аккаунты.";
inline constexpr const char* kHelpCount =
    "Посчитать сделку с комиссиями, найти сайты CS, объяснить флоат, лок, комиссии и как работает бот.";
inline constexpr const char* kHelpTip = "Понимаю сленг, опечатки, английский и украинский. Нажмите пример:";
// The array takes its size from the initialisers, so an example can be added or dropped without
// touching a count. Each entry is a complete phrase in the user's own style, since kHelpTip ends
// in a colon and invites a tap on one of them.
inline constexpr const char* kHelpExamples[] = {
    "лучшие сделки",     "сколько стоит азимов авп фт", "что растёт", "продажи за неделю",
    "самые прибыльные скины", "что в локе",          "портфель",   "купил за 1000 продам за 1300",
    "сайты для торговли", "что такое флоат",
};

}  // namespace quandrel::answerTexts

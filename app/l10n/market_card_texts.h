/*
 * Gives the cards their wording as static char literals, with no logic of its own. Whole sentences
 * stand beside fragments that open or close with a space and are meant to be joined around names,
 * prices and counts. The kStep entries are short labels, and a matching kAsk entry puts the same
 * topic as a typed request. Several sentences quote calculation limits as plain words, so a
 * changed rule leaves them untouched until they are edited by hand.
 */
#pragma once
// The texts of the market-wide cards (top skins, movers, sites), the deal explanations, the
// price histories and the buying preferences. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::marketCardTexts {

// ---- top skins ----
inline constexpr const char* kTopCounting = "Считаю продажи за месяц…";
// The 20 is part of the sentence, not a marker, so it has to agree with the number of skins taken
// into the ranking.
inline constexpr const char* kTopAmongTwenty = "Среди 20 скинов, что принесли больше всего";
inline constexpr const char* kTopPieces = " шт · ";
inline constexpr const char* kTopNoSales = "Продаж за месяц ещё нет";
inline constexpr const char* kTopByCount = "Чаще всего продаются (30 дней)";
inline constexpr const char* kTopByProfit = "Самые прибыльные скины (30 дней)";
inline constexpr const char* kStepSalesStats = "Статистика продаж";
inline constexpr const char* kStepBestDeals = "Лучшие сделки";
inline constexpr const char* kAskBestDeals = "лучшие сделки";

// ---- movers ----
inline constexpr const char* kMoversLooking = "Смотрю, что ";
// Lower case because it finishes kMoversLooking: Смотрю, что дешевеет. kMoversFalling is the title
// form of the same thought.
inline constexpr const char* kMoversFallingWord = "дешевеет";
inline constexpr const char* kMoversRisingWord = "растёт";
inline constexpr const char* kMoversNone = "Заметных движений сейчас нет";
inline constexpr const char* kMoversBoth = "Что движется на рынке";
inline constexpr const char* kMoversFalling = "Что дешевеет";
inline constexpr const char* kMoversRising = "Что растёт";
inline constexpr const char* kMoversRisersHead = "Растут:";
inline constexpr const char* kMoversFallersHead = "Дешевеют:";
inline constexpr const char* kStepArbitrage = "Арбитраж";
inline constexpr const char* kAskRising = "что растёт";
inline constexpr const char* kAskFalling = "что дешевеет";

// ---- sites ----
inline constexpr const char* kSitesTitle = "Сайты для торговли CS2";

// ---- deal explanations ----
inline constexpr const char* kExplainTitle = "Как посчитано";
inline constexpr const char* kExplainFormulaLabel = "Ожидаемо за 2 недели";
// Worked through: a 12% deal with reliability 0.5 and a 21-day cycle gives 12 × 0.5 × 14 ÷ 21 =
// 4%. The 14 is the two weeks of the label, so the two must change together.
inline constexpr const char* kExplainFormula = "% сделки × надёжность × 14 ÷ дней цикла";
// Explains the inputs of the formula: a cycle of 21 days may be 7 locked, 6 on the shelf and 8 of
// held money. It also tells the reader that fees and the fall in price are already inside the
// percentage and must not be subtracted again.
inline constexpr const char* kExplainNote =
    "Цикл — 7 дней лока, время на полке и удержание денег маркетом. Процент сделки — после всех комиссий: "
    "площадки при покупке и 5% маркета при продаже; падение цены за время лока уже вычтено.";
inline constexpr const char* kExplainOneDeal = "Сделка";
inline constexpr const char* kExplainDeals = "Сделки";
inline constexpr const char* kKindArbitrage = "обычная закупка";
inline constexpr const char* kKindSweep = "стакан выкупили";
inline constexpr const char* kKindCycle = "цикл роста";
inline constexpr const char* kKindPump = "перед ростом";
inline constexpr const char* kKindFlip = "выкуп на маркете";
inline constexpr const char* kKindSwap = "обмен через Tradeit";
inline constexpr const char* kKindOther = "сделка";
inline constexpr const char* kChipCycle = "цикл ";
inline constexpr const char* kChipDays = " дн.";
inline constexpr const char* kSaleOne = "продажа";
inline constexpr const char* kSaleFew = "продажи";
inline constexpr const char* kSaleMany = "продаж";
inline constexpr const char* kPerWeek = " в неделю";
inline constexpr const char* kFigureTwoWeeks = "Ожидаемо за 2 недели";
inline constexpr const char* kFigurePerDay = "В день";
inline constexpr const char* kAbout = "≈";
inline constexpr const char* kFigureSale = "Продажа";
// Takes a number after the tilde. The next two entries replace the whole phrase when no such
// number can be given: no sales at our price, or a wait beyond four months.
inline constexpr const char* kSellsIn = "продастся за ~";
inline constexpr const char* kNotAtOurPrice = "по нашей цене не продаётся";
inline constexpr const char* kSellsLonger = "продастся дольше 4 мес.";
inline constexpr const char* kFigureLockFall = "За лок цена падает — уже учтено";
inline constexpr const char* kFigureCopies = "Копий";
inline constexpr const char* kStepWhatArbitrage = "Что такое арбитраж";
inline constexpr const char* kAskWhatArbitrage = "что такое арбитраж";
inline constexpr const char* kStepFees = "Комиссии";
inline constexpr const char* kAskFees = "комиссии";
// Example: a market that sells 3 a day takes 42 in two weeks; with 12 already held the answer is
// 30.
inline constexpr const char* kWhyDemand = "Столько рынок продаёт за две недели, за вычетом того, что вы уже держите.";
// Counts the bot's own pace over 10 days, not the market's over 14: 2 a day gives 20, and less the
// 8 copies the bot has, 12 remain.
inline constexpr const char* kWhyDemandPaced =
    "Столько бот продаст за 10 дней по цене не ниже своего порога, за вычетом всех копий этого скина у бота.";
inline constexpr const char* kWhyStock = "Все копии, что сейчас есть по этой цене.";
inline constexpr const char* kWhyCaution = "Одна на пробу: цена не подтверждена — всплеск или мало продаж.";
inline constexpr const char* kWhyHeld = "Вы уже держите достаточно на две недели продаж.";
// The paced counterpart of kWhyHeld: its 10 days match kWhyDemandPaced, and the pace it speaks of
// is for sales at break-even plus 5% or above.
inline constexpr const char* kWhyHeldPaced =
    "В темпе ничего: очередь бота уже на 10 дней продаж этого скина по цене не ниже безубытка +5%.";
inline constexpr const char* kWhyOther = "Столько, сколько рынок продаёт без обвала цены и позволяет бюджет.";
// Begins with a space since it follows a finished sentence, and kWhyOnBudget goes on from it:
// Список советует 10, на бюджет — 4.
inline constexpr const char* kWhyListAdvises = " Список советует ";
inline constexpr const char* kWhyOnBudget = ", на бюджет — ";

// ---- price history ----
inline constexpr const char* kSourceMarket = "самая дешёвая цена на маркете, не наша";
inline constexpr const char* kSourceOwn = "цена, которую ставил бот";
inline constexpr const char* kSourceSales = "ваши продажи";
// The spans stand in the accusative, as they follow за: за сутки, за неделю, за 3 месяца. A
// nominative here would break those joins.
inline constexpr const char* kSpanDay = "сутки";
inline constexpr const char* kSpanWeek = "неделю";
inline constexpr const char* kSpanMonth = "месяц";
inline constexpr const char* kSpanQuarter = "3 месяца";
inline constexpr const char* kHistoryPrice = "Цена ";
inline constexpr const char* kHistoryFor = " за ";
inline constexpr const char* kHistoryWhichWear = " — какой износ?";
inline constexpr const char* kHistoryWearLine = "Цена у каждого износа своя, и история тоже. Выберите износ:";
inline constexpr const char* kHistoryAsk = "как менялась цена ";
inline constexpr const char* kHistoryLooking = "Смотрю, как менялась цена ";
inline constexpr const char* kStepPricesNow = "Цены сейчас";
inline constexpr const char* kStepSalesChart = "График продаж";
inline constexpr const char* kStepFor = "За ";
inline constexpr const char* kHistoryBy = "По ";
inline constexpr const char* kHistoryNone = " истории нет";
inline constexpr const char* kHistoryOnePoint = "Есть один замер: ";
inline constexpr const char* kHistoryBotRecords =
    "Бот записывает цену скинов, которые торгует или отслеживает. Что он стоит сейчас — на карточке скина.";
inline constexpr const char* kHistoryToNow = " → сейчас";
inline constexpr const char* kHistoryChartPrice = "Цена за ";
inline constexpr const char* kHistoryLowest = "Минимум";
inline constexpr const char* kHistoryHighest = "Максимум";
inline constexpr const char* kHistoryPath = "Путь цены";
inline constexpr const char* kHistoryYourSales = "Ваши продажи за ";
inline constexpr const char* kHistoryAverage = " шт · в среднем ";
inline constexpr const char* kHistorySource = "По данным: ";
inline constexpr const char* kPointOne = "замер";
inline constexpr const char* kPointFew = "замера";
inline constexpr const char* kPointMany = "замеров";

// ---- buying preferences ----
inline constexpr const char* kPrefsRemembering = "Запоминаю…";
inline constexpr const char* kPrefsNotRead = "Не разобрала, что запомнить";
inline constexpr const char* kPrefsExample =
    "Скажите, например: «запомни: беру только ножи, бюджет 30к, площадки lis-skins и tradeit».";
inline constexpr const char* kPrefsNone = "Предпочтений нет";
inline constexpr const char* kPrefsKept = "Мои заметки о вас";
inline constexpr const char* kStepWhatToBuy = "Что купить";
inline constexpr const char* kAskWhatToBuy = "что купить";
inline constexpr const char* kStepForget = "Забыть";
inline constexpr const char* kAskForget = "забудь мои предпочтения";
// Plural forms that read the same as a heading and after на, so kPlanOn and kPlanAnd can build на
// ножи и перчатки.
inline constexpr const char* kKindKnife = "ножи";
inline constexpr const char* kKindGloves = "перчатки";
inline constexpr const char* kKindSticker = "наклейки";
inline constexpr const char* kKindCase = "кейсы";
inline constexpr const char* kPlanOn = "на ";
inline constexpr const char* kPlanAnd = " и ";

}  // namespace quandrel::marketCardTexts

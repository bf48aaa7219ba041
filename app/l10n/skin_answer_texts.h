/*
 * Holds the phrases of the skin answer cards as UTF-8 constants, from which a card is put together
 * around a skin name, a price, a percentage or a count. Pieces are written to be joined in reading
 * order and carry their own spaces and punctuation. The constants whose names begin with kAsk are
 * worded as a user would type the request, in lower case, and stay separate from the button
 * labels. There is no state and no conversion here, so the text has to be decoded as UTF-8 before
 * it is shown. The name kAt also exists in setupTexts with another value, so importing both
 * namespaces makes it ambiguous.
 */
#pragma once
// The texts of the skin answer cards: a skin's prices, watching it, why the bot holds its price,
// two skins side by side and where a skin drops from. Russian in both languages: the card
// language re-words finished cards later.
namespace quandrel::skinTexts {

// ---- skin price card ----
inline constexpr const char* kLookingWears = " — смотрю цены по износам…";
inline constexpr const char* kGathering = " — собираю цены…";
inline constexpr const char* kNoLisWears = "Цен lis-skins по нему сейчас нет — назовите износ, посмотрю остальное.";
inline constexpr const char* kLisByWear = "Цена на lis-skins по износам. Нажмите износ — покажу всё по нему:";
inline constexpr const char* kLis = "lis-skins";
// Leaves out our own lots; otherwise the bot's own lowest price would be shown as a competitor's.
// kRivalPrice makes the same distinction on the price explanation card.
inline constexpr const char* kMarketRival = "Маркет: самая дешёвая не наша";
inline constexpr const char* kMarketSells = "Маркет: продаётся по";
inline constexpr const char* kSteam = "Steam";
inline constexpr const char* kArbitrage = "Арбитраж: купить → продать";
inline constexpr const char* kExpected = "Ожидаемо за 2 недели";
inline constexpr const char* kYours = "У вас";
inline constexpr const char* kPieces = " шт";
inline constexpr const char* kInLock = " в локе";
// The number comes after this piece, and kAt adds the price: «на продаже » 3 « по » price.
// kListedTail on the other card takes the number first, so the two are not interchangeable.
inline constexpr const char* kOnSale = "на продаже ";
inline constexpr const char* kAt = " по ";
inline constexpr const char* kNoPrices = "Цен по нему сейчас нет нигде — проверьте износ или название.";
inline constexpr const char* kStepChart = "График продаж";
inline constexpr const char* kStepMarket = "Маркет";
inline constexpr const char* kStepLis = "lis-skins";
inline constexpr const char* kStepSteam = "Steam";
inline constexpr const char* kStepToArbitrage = "В арбитраж";
inline constexpr const char* kStepWatch = "Следить";
inline constexpr const char* kAskWatch = "следи за ";

// ---- watch card ----
inline constexpr const char* kWhichWear = "За каким износом «";
inline constexpr const char* kWhichWearTail = "» следить?";
inline constexpr const char* kWatchTitle = "Следить за ";
// The threshold is inserted as a bare number, since the tail begins with the percent sign. The
// text promises one message per crossing: with a threshold of 5, a rise to 6 sends one, staying at
// 6 sends nothing, and a fall to 4 followed by a return to 5 sends another.
inline constexpr const char* kWatchLine = "Напишу в Telegram один раз, когда покупка и продажа на маркете дадут от ";
inline constexpr const char* kWatchLineTail = "% чистыми; упадёт ниже — снова при следующем выходе на порог.";
// Has no tail with a percent sign, unlike kWatchLine and kWatchingFrom, so the sign must come with
// the number here.
inline constexpr const char* kStepWatchFrom = "Следить от ";
inline constexpr const char* kWatching = "Слежу за ";
inline constexpr const char* kWatchingFrom = " от ";
inline constexpr const char* kWatchingTail = "%. Он отмечен звездой в «Арбитраже».";
inline constexpr const char* kStepCancel = "Отмена";

// ---- why this price ----
inline constexpr const char* kWhyLooking = "Смотрю, почему у ";
inline constexpr const char* kWhyLookingTail = " такая цена…";
inline constexpr const char* kNotYours = "У вас нет ";
inline constexpr const char* kNotYoursLine = "Бот ставит цену только своим копиям. Что он стоит на рынке — на карточке скина.";
inline constexpr const char* kStepPrices = "Цены";
inline constexpr const char* kSeveralTail = " износа";
inline constexpr const char* kSeveralYours = " — у вас ";
inline constexpr const char* kWhichOne = "Про какой рассказать?";
inline constexpr const char* kAskWhyPrice = "почему такая цена у ";
inline constexpr const char* kPriceOf = "Цена ";
inline constexpr const char* kStepSkins = "Скины";
inline constexpr const char* kStepHistory = "История цены";
inline constexpr const char* kAskHistory = "как менялась цена ";
inline constexpr const char* kAskHistoryTail = " за месяц";

// This text and the ones down to kLeadingHolds are rival explanations of one price, and they
// contradict each other if shown together. A manual pause, a block after failed deliveries and a
// lack of stock mean that the bot is not competing at all, so the comparisons with a rival do not
// apply to them.
inline constexpr const char* kStatePaused = "Продажу этого скина выключили вручную — бот его цену не трогает.";
inline constexpr const char* kStateBlocked =
    "Бот остановил продажу: передачи покупателям срываются. Подробности — в разделе «Скины».";
inline constexpr const char* kStateNoStock = "Сейчас выставить нечего: копии проданы или ещё в локе.";
// Takes two prices: the rival's inside the bracket and our floor before kUndercutTail.
// kUndercutPlain says the same without numbers, for when one of them is not available.
inline constexpr const char* kUndercutAt = "Конкурент дешевле (";
inline constexpr const char* kUndercutFloor = "), но идти за ним вниз не даёт порог ";
inline constexpr const char* kUndercutTail =
    " — безубыток копии (или, пока ожидается рост, порог первой недели). Ждём, пока его лоты раскупят.";
inline constexpr const char* kUndercutPlain = "Конкурент дешевле, а ниже порога бот не идёт.";
// The tail starts with a colon, so it can follow directly or after an inserted duration. Its 14
// days and its promise to stop at the floor describe the price rule and must change along with it.
inline constexpr const char* kStuck = "Мы самые дешёвые, но скин не продаётся";
inline constexpr const char* kStuckTail = ": после 14 дней без продаж цена понемногу снижается — до порога, не ниже.";
inline constexpr const char* kStateUnknown =
    "Копии выставлены, но цену на маркете бот ещё не прочитал — ответ будет после следующего круга.";
// Four texts for a price that leads: a step below the rival, with the step in the bracket; above
// the rival, on the strength of recent sales; no rival at all; and kLeadingHolds, which makes no
// claim about the distance.
inline constexpr const char* kLeadingBelow = "Бот стоит на шаг дешевле самого дешёвого конкурента (на ";
inline constexpr const char* kLeadingBelowTail = "): покупатели берут самое дешёвое.";
inline constexpr const char* kLeadingAbove =
    "Бот стоит выше самого дешёвого конкурента — так он делает, только когда ваши недавние продажи показали, что по такой цене покупают.";
inline constexpr const char* kLeadingAlone = "Других предложений на маркете сейчас нет — цена держится не ниже порога.";
inline constexpr const char* kLeadingHolds = "Бот держит самую дешёвую цену на маркете.";

inline constexpr const char* kOurPrice = "Наша цена";
inline constexpr const char* kNotRead = "ещё не прочитана";
inline constexpr const char* kRivalPrice = "Самая дешёвая не наша";
// The floor is not one fixed number: kUndercutTail describes it as the break-even of the copy or,
// while growth is expected, a first-week threshold. kAggressive says that quick sale lets the bot
// go down to break-even.
inline constexpr const char* kFloor = "Порог — ниже бот не опускает";
inline constexpr const char* kCost = "Закупка";
// Goes after the purchase price when it is an estimate and not a receipt. Leaving it out would
// present a guess as the amount paid.
inline constexpr const char* kEstimated = " (оценка)";
inline constexpr const char* kOneSale = "С одной продажи по этой цене";
inline constexpr const char* kCopies = "Копий";
inline constexpr const char* kListedTail = " на продаже";
inline constexpr const char* kSoldMonth = " · продано за месяц ";
inline constexpr const char* kAtFloor = "Цена стоит на пороге — ниже бот не опустит.";
inline constexpr const char* kAggressive = "Включена быстрая продажа: бот может опускаться до безубытка.";
inline constexpr const char* kBotNote = "Бот: ";
inline constexpr const char* kWhyNot = "Почему не продаётся: ";
inline constexpr const char* kAlso = "Ещё: ";
inline constexpr const char* kTodo = "Что можно сделать: ";
inline constexpr const char* kDecisionsHead = "Что бот делал с ценой";
// The trailing space matters if the start of a line is compared with these: «По » does not match
// «Порог» or «После», while «По» without it would match both.
inline constexpr const char* kDecisionsSkip1 = "Решения бота по ";
inline constexpr const char* kDecisionsSkip2 = "По ";

// ---- comparison ----
inline constexpr const char* kNotKnown = "Не узнал ";
inline constexpr const char* kFirst = "первый";
inline constexpr const char* kSecond = "второй";
inline constexpr const char* kSkinWord = " скин";
// The example in the tail is the same phrase as kAskExample. Keep them equal, so that the example
// button asks what the text shows.
inline constexpr const char* kOnlyKnew = "Узнал только ";
inline constexpr const char* kOnlyKnewTail = ". Напишите оба, например: «сравни азимов авп фт и редлайн калаш фт».";
inline constexpr const char* kStepExample = "Пример";
inline constexpr const char* kAskExample = "сравни азимов авп фт и редлайн калаш фт";
inline constexpr const char* kCompare = "Сравнить ";
inline constexpr const char* kAnd = " и ";
inline constexpr const char* kWhichWearTitle = " — в каком износе?";
inline constexpr const char* kPickWear = "Цены у износов разные. Выберите износ для обоих:";
// Together with kAnd it builds a request of the same shape as kAskExample: «сравни » + first + « и
// » + second.
inline constexpr const char* kAskCompare = "сравни ";
inline constexpr const char* kOr = " или ";
inline constexpr const char* kComparing = "Сравниваю ";
inline constexpr const char* kNoDeals = "Сделки ни по одному сейчас нет в «Арбитраже» — прибыль сравнить не из чего, только цены.";
// With a deal for one skin only, the sign decides the wording. At 7% it reads «Выгоднее X: сделка
// есть только по нему, 7%»; at −2% kOnlyDealFor is used instead: «Сделка есть только по X, и та
// −2% — не в плюс.» Calling a losing deal the better one would mislead, and «не в плюс» also
// covers exactly zero.
inline constexpr const char* kBetter = "Выгоднее ";
inline constexpr const char* kOnlyDeal = ": сделка есть только по нему, ";
inline constexpr const char* kOnlyDealFor = "Сделка есть только по ";
inline constexpr const char* kOnlyDealMinus = ", и та ";
inline constexpr const char* kNotPlus = " — не в плюс.";
// Both this and kAlmostSame are followed by two percentages joined with kAgainst, for example «Оба
// сейчас не в плюс: −1% против −3%». Neither names a winner.
inline constexpr const char* kBothMinus = "Оба сейчас не в плюс: ";
inline constexpr const char* kAgainst = " против ";
inline constexpr const char* kAlmostSame = "Почти одинаково: ";
// Says openly that a wear given for one skin was applied to both, since prices differ between
// wears and the user may have meant something else.
inline constexpr const char* kWearOnce = "Износ назван один раз — сравниваю оба в ";
inline constexpr const char* kRowMarket = "Маркет";
inline constexpr const char* kRowArbitrage = "Арбитраж, % с продажи";
inline constexpr const char* kRowPace = "Продаж в неделю";
inline constexpr const char* kVerdict = "Итог: ";
inline constexpr const char* kStepArbitrage = "Арбитраж";

// ---- origin card ----
inline constexpr const char* kLookingRelease = "Смотрю, когда вышел ";
inline constexpr const char* kLookingOrigin = "Смотрю, откуда ";
inline constexpr const char* kUnknownOrigin = "Не знаю, откуда ";
inline constexpr const char* kUnknownOriginLine = "В справочнике кейсов и коллекций его нет.";
// Follows the skin name in a title and takes a date, while kFrom takes the source instead.
// kReleased is the same fact as a row label, hence the capital letter and no dash.
inline constexpr const char* kCameOut = " — вышел ";
inline constexpr const char* kFrom = " — из ";
inline constexpr const char* kSouvenirPacks = "сувенирные наборы";
inline constexpr const char* kReleased = "Вышел";
inline constexpr const char* kCase = "Кейс";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kPacks = "Сувенирные наборы";
inline constexpr const char* kForExample = " — например, ";
inline constexpr const char* kCollection = "Коллекция";
inline constexpr const char* kRarity = "Редкость";
inline constexpr const char* kTrakSouvenir = "StatTrak / Souvenir";
inline constexpr const char* kExists = "бывает";
inline constexpr const char* kNone = "нет";
inline constexpr const char* kWears = "Износы";
// Comes after a wear name and marks a wear that the skin does not exist in, which is different
// from a wear that merely has no price now.
inline constexpr const char* kNeverWear = " не бывает";
inline constexpr const char* kFloat = "float ";
inline constexpr const char* kWhatIn = "Что в ";
// A label and its request, both ending in a space for the name of the case or collection. They
// need different prepositions, «в» and «из», so one cannot be derived from the other.
inline constexpr const char* kAskDrops = "что выпадает из ";
inline constexpr const char* kWholeCollection = "Вся коллекция";
inline constexpr const char* kInArbitrage = "В арбитраже";

}  // namespace quandrel::skinTexts

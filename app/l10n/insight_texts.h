/*
 * Supplies the wording for cards about sales, stock and prices. Many constants are pieces of a
 * sentence, and their leading or trailing spaces, commas and quotes belong to the text: the value
 * goes straight between two pieces, and trimming one would glue words together. Shared pieces
 * stand first and serve the sections below them, which otherwise keep their own loading, empty and
 * detail lines. The literals hold Cyrillic text, so reading them as Latin-1 would garble them.
 */
#pragma once
// The texts of the server-insight cards. Russian in both languages: the card language re-words
// finished cards later.
namespace quandrel::insightTexts {

// ---- shared cards and words ----
inline constexpr const char* kFailedTitle = "Не получилось спросить сервер";
// Follows a name directly, since its space and dash are included: kSatName gives "Насыщение рынка
// — пока недоступно". It speaks of a calculation the server can't do yet, whereas kFailedTitle
// speaks of a question that didn't get through.
inline constexpr const char* kUnavailableSuffix = " — пока недоступно";
inline constexpr const char* kUnavailableLine =
    "Сервер ещё не умеет так считать: расчёт появится с обновлением бота.";
inline constexpr const char* kOpen = "Открыть";
// Russian counts need three forms, chosen by the last digits: One for 1, 21, 31; Few for 2–4,
// 22–24; Many for 0, 5–20, 25–30. So it is "21 скин", "3 скина", but "12 скинов". The other
// One/Few/Many triples follow the same rule.
inline constexpr const char* kSkinOne = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
inline constexpr const char* kSaleOne = "продажа";
inline constexpr const char* kSaleFew = "продажи";
inline constexpr const char* kSaleMany = "продаж";
inline constexpr const char* kAccountOne = "аккаунт";
inline constexpr const char* kAccountFew = "аккаунта";
inline constexpr const char* kAccountMany = "аккаунтов";
inline constexpr const char* kPieces = " шт";
inline constexpr const char* kSkippedHead = "Не учтено: ";
inline constexpr const char* kSkippedTail = " — закупка известна только по сегодняшней цене lis-skins";
inline constexpr const char* kAndMore = "И ещё ";
inline constexpr const char* kUnnamedSkin = "скин";

// ---- briefing ----
inline constexpr const char* kBriefFrozen = "Заморожено в стоке без продаж";
inline constexpr const char* kBriefAwaiting = "Жду для вас: ";
inline constexpr const char* kEventOne = "событие";
inline constexpr const char* kEventFew = "события";
inline constexpr const char* kEventMany = "событий";

// ---- sections and their buttons ----
inline constexpr const char* kStepSkins = "Скины";
inline constexpr const char* kStepAnalytics = "Аналитика";
inline constexpr const char* kStepPortfolio = "Портфель";
inline constexpr const char* kStepAccounts = "Аккаунты";
inline constexpr const char* kStepSales = "Статистика продаж";

// ---- saturation ----
inline constexpr const char* kSatLooking = "Смотрю, где рынок перенасыщается…";
inline constexpr const char* kSatName = "Насыщение рынка";
inline constexpr const char* kSatNone = "Перенасыщения не видно";
// The three-day window is written out here and again in kSatClosing, so a different window needs
// both lines reworded.
inline constexpr const char* kSatNoneLine =
    "Ни по одному вашему скину за три дня не прибавилось заметно продавцов дешевле вас.";
inline constexpr const char* kSatTitle = "Рынок наполняется: ";
// The noun stands before the numbers, which lets one form serve whatever the counts are:
// "продавцов 1 → 5".
inline constexpr const char* kSatSellers = "продавцов ";
inline constexpr const char* kArrow = " → ";
inline constexpr const char* kSatMoreTail = " — в «Скинах»";
inline constexpr const char* kSatClosing = "За три дня: сколько продавцов стало у вашей цены и как сдвинулось дно.";

// ---- craft ----
inline constexpr const char* kCraftLooking = "Смотрю, что можно скрафтить…";
inline constexpr const char* kCraftName = "Советник по крафту";
// Kept apart from kCraftNone because data that is still loading says nothing about whether a
// profitable contract exists.
inline constexpr const char* kCraftLoading = "База контрактов ещё загружается — спросите чуть позже";
inline constexpr const char* kCraftNone = "Выгодных контрактов сейчас нет";
// Two different reasons for an empty result: no ten matching copies at all, or, through the next
// two pieces, contracts that exist but don't pay, as in "Из 7 возможных ни один не окупает свои
// десять копий." The ten is repeated in kCraftTimes.
inline constexpr const char* kCraftNoCopies = "Нет десяти копий одного скина подходящей редкости.";
inline constexpr const char* kCraftFromHead = "Из ";
inline constexpr const char* kCraftFromTail = " возможных ни один не окупает свои десять копий.";
inline constexpr const char* kCraftOne = "выгодный контракт";
inline constexpr const char* kCraftFew = "выгодных контракта";
inline constexpr const char* kCraftMany = "выгодных контрактов";
inline constexpr const char* kCraftBest = ", лучший ";
inline constexpr const char* kCraftTimes = " ×10";
inline constexpr const char* kCraftOwned = "есть ";
inline constexpr const char* kCraftClosing = "Цены — оценка по внешнему справочнику; бот ничего не крафтит сам.";

// ---- pricing loss ----
inline constexpr const char* kPlLooking = "Смотрю, где вас вытесняют…";
inline constexpr const char* kPlName = "Вытеснение и упущенная цена";
inline constexpr const char* kPlFront = "На первой позиции";
inline constexpr const char* kPlFrontTail = " выставленных денег";
// Two reasons for not being first: the floor stops the price from going lower, or something else
// does. Merging them would hide the case that the floor explains.
inline constexpr const char* kPlBehindFloor = "Позади — держит пол";
inline constexpr const char* kPlBehindOther = "Позади по другой причине";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kPlPushed = "Вытеснили: ";
inline constexpr const char* kPlOn = " на ";
inline constexpr const char* kPlCheaper = " дешевле вас";
inline constexpr const char* kPlMissed = "Недобрали за 7 дней";
// Opens a quote that kQuoteClose must close after the name; leaving the closing piece out
// unbalances the line.
inline constexpr const char* kPlMostHead = " · больше всего «";
inline constexpr const char* kQuoteClose = "»";
inline constexpr const char* kPlTitle = "Вытеснили на ";
inline constexpr const char* kPlTitleMissed = ", недобрали ";
inline constexpr const char* kPlNone = "Вас нигде не вытесняют";
inline constexpr const char* kStepPriceWars = "Ценовые войны";
// Lower case and worded like a typed question, unlike the button label above it. The two can be
// reworded separately.
inline constexpr const char* kAskPriceWars = "ценовые войны";

// ---- capital ----
inline constexpr const char* kCapLooking = "Смотрю, где стоят деньги…";
inline constexpr const char* kCapName = "Замороженные деньги";
inline constexpr const char* kCapIn = "в ";
inline constexpr const char* kCapDead = "без продаж 30 дней";
// Already ends in "≈", as kCapBest does, so adding kApprox would double the sign. With a sum and
// kPerWeek it reads "упускаете ≈500 ₽/нед".
inline constexpr const char* kCapForegone = "упускаете ≈";
inline constexpr const char* kPerWeek = "/нед";
inline constexpr const char* kCapStockout = "Скоро кончится: ";
inline constexpr const char* kCapAndMore = " и ещё ";
inline constexpr const char* kApprox = "≈";
inline constexpr const char* kDays = " дн";
inline constexpr const char* kCapGaps = "Зарабатывают, но нет в наличии: ";
inline constexpr const char* kCapBest = "лучший ≈";
inline constexpr const char* kCapForecast = "Сток на руках за неделю принесёт";
// Means that there is no calculation to show yet, while kCapNone is a finished calculation that
// found no frozen money.
inline constexpr const char* kCapEmpty = "Расчёт капитала пока пуст";
inline constexpr const char* kCapNone = "Замороженных денег нет";
inline constexpr const char* kCapTitle = "Заморожено ";

// ---- profit by account ----
inline constexpr const char* kPnlLooking = "Сравниваю аккаунты…";
inline constexpr const char* kPnlName = "Прибыль по аккаунтам";
// The period words stand in the case that "за" requires, which shows in kWeek: "За неделю". They
// don't fit as free-standing headings.
inline constexpr const char* kMonth = "месяц";
inline constexpr const char* kWeek = "неделю";
inline constexpr const char* kThreeMonths = "3 месяца";
// Begins both warnings. The full one reads "Инвентарь «A» заполнен: 50 из 50", then the tail; the
// near-full one uses kRoomNearMid and gives the free places instead of the two totals.
inline constexpr const char* kRoomFullHead = "Инвентарь «";
inline constexpr const char* kRoomFullMid = "» заполнен: ";
inline constexpr const char* kRoomOf = " из ";
inline constexpr const char* kRoomFullTail = " — купленное на него не будет доставлено";
inline constexpr const char* kRoomNearMid = "» почти заполнен: свободно ";
inline constexpr const char* kPnlFor = "За ";
inline constexpr const char* kPnlNoSales = " продаж ни на одном аккаунте не было";
inline constexpr const char* kPnlNothing = "По аккаунтам пока нечего сравнить";
inline constexpr const char* kQuoteOpen = "«";
inline constexpr const char* kPnlOneFor = "» за ";
inline constexpr const char* kColon = ": ";
inline constexpr const char* kPnlBestHead = "Лучше всех за ";
inline constexpr const char* kPnlBestMid = " — «";
inline constexpr const char* kPnlBestTail = "»: ";
inline constexpr const char* kPnlRoi = ", ROI ";
// Sums in different currencies can't be ranked against each other, so the line limits "best" to
// accounts of one currency and ends where that currency is named.
inline constexpr const char* kPnlCurrencies =
    "Аккаунты в разных валютах сравниваются каждый со своими: «лучше всех» — среди тех, что в ";
inline constexpr const char* kPnlTurnover = "оборот ";
inline constexpr const char* kPnlMonthShown = "По аккаунтам сервер считает 7 и 30 дней — показан месяц.";
inline constexpr const char* kPnlIdle = "Без продаж за ";
inline constexpr const char* kJoin = ", ";
inline constexpr const char* kPnlUncosted = "Не в прибыли, закупка неизвестна: ";
inline constexpr const char* kEstimated = "Закупка оценена приблизительно: ";
inline constexpr const char* kPnlCancelled = "Отменено маркетом: ";
// Worked through: a profit of 500 against stock worth 4000 and 1000 on hold is 500 ÷ 5000, an ROI
// of 10%.
inline constexpr const char* kPnlRoiNote = "ROI — прибыль к капиталу аккаунта: сток по ценам портфеля и деньги в удержании.";
inline constexpr const char* kStepForMonth = "За месяц";
inline constexpr const char* kAskForMonth = "прибыль по аккаунтам за месяц";
inline constexpr const char* kStepForWeek = "За неделю";
inline constexpr const char* kAskForWeek = "прибыль по аккаунтам за неделю";

// ---- loss causes ----
inline constexpr const char* kLossLooking = "Смотрю, где уходят деньги…";
inline constexpr const char* kLossName = "Причины убытков";
inline constexpr const char* kLossNoneTail = " убыточных продаж нет";
inline constexpr const char* kLossGone = " ушло ";
// Feminine nouns take a nominative adjective after 2–4 ("2 убыточные продажи"), unlike the
// masculine kCraftFew ("2 выгодных контракта"), so the triples can't be built from one pattern.
inline constexpr const char* kLossOne = "убыточная продажа";
inline constexpr const char* kLossFew = "убыточные продажи";
inline constexpr const char* kLossMany = "убыточных продаж";
inline constexpr const char* kCauseFx = "Курс доллара";
inline constexpr const char* kCausePurchase = "Дорогая закупка";
inline constexpr const char* kCauseLockFall = "Падение за трейд-лок";
inline constexpr const char* kCauseAvoidable = "Продано дешевле, чем могли";
inline constexpr const char* kCauseUnknown = "Без данных о рынке";
inline constexpr const char* kLossSaved = "Продавая дороже, как позволял рынок, сберегли бы";
inline constexpr const char* kLossOtherHead = "В ";
inline constexpr const char* kLossOtherGone = ": ушло ";
// The count comes after the dash, which avoids choosing a plural form.
inline constexpr const char* kLossOtherSales = ", убыточных продаж — ";
inline constexpr const char* kStepWorstSkin = "Худший скин";
inline constexpr const char* kStepLosingSales = "Убыточные продажи";
inline constexpr const char* kAskLosingSales = "сколько я потерял";

}  // namespace quandrel::insightTexts

/*
 * Keeps the wording of the buying board, from the facts about a skin to the filters, venue cards
 * and watch dialog. Constants ending in Ru and En are two versions of one text; those without a
 * suffix have a single form. Some texts carry numbered %1 and %2 places to fill, while others are
 * fragments that are joined around values and hold their own spaces and punctuation. Limits such
 * as +5%, 5 sales or 90 days are written into the sentences, so they must be kept equal to the
 * limits used in the calculations.
 */
#pragma once
// Texts of the buying board: its kinds and facts, the body's states and status, the rows, the
// table and the keys. Most exist only in Russian and show so in both languages.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::buyBoardTexts {

using objectTexts::s;

// ---- the screen ----
inline constexpr const char* kTitleRu = "Арбитраж";
inline constexpr const char* kTitleEn = "Arbitrage";

// ---- facts ----
inline constexpr const char* kVenuePrice = "Цена на площадке: ";
inline constexpr const char* kToPay = "К оплате ";
inline constexpr const char* kWithFee = " с комиссией ";
inline constexpr const char* kPerCopy = " с шт.";
inline constexpr const char* kNoArbitrage = "Сейчас на lis-skins не дешевле — арбитража нет";
// The tilde marks an approximate rate and touches the number: "Продаётся ~12 в неделю". kSells is
// the form for a rate given without that reserve.
inline constexpr const char* kSellsAbout = "Продаётся ~";
inline constexpr const char* kSells = "Продаётся ";
inline constexpr const char* kPerWeek = " в неделю";
inline constexpr const char* kSamplesFor = " за ";
inline constexpr const char* kDaysShort = " дн.";
// Repeats " в неделю" itself, so it takes the place of kPerWeek: "Продаётся 12 в неделю (данные
// маркета на 3 дн. назад)".
inline constexpr const char* kMarketDataAgo = " в неделю (данные маркета на ";
inline constexpr const char* kDaysAgoClose = " дн. назад)";
// The 5% limit is also spelled out in kPoolPill and kVenueCardsLead; a new limit means editing all
// three. With the pieces below it can read "До +5% к цене: 40 шт. на 3 площадках".
inline constexpr const char* kPoolUpTo = "До +5% к цене: ";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kOnVenues = " на ";
inline constexpr const char* kVenuesWord = " площадках";
inline constexpr const char* kBuyAll = " · выкупить всё: ";
// A complete sentence for exactly one copy. Larger counts go between kOnLis and kAtThisPrice.
inline constexpr const char* kOnlyOneAtPrice = "На lis-skins: только 1 шт. по этой цене";
inline constexpr const char* kOnLis = "На lis-skins: ";
inline constexpr const char* kAtThisPrice = " шт. по этой цене";
inline constexpr const char* kWhyRu = "Почему: ";
inline constexpr const char* kWhyEn = "Why: ";
// The reasons start in lower case and have no full stop because they continue "Почему: " or "Why:
// ".
inline constexpr const char* kWhyOwnRu = "мы уже продаём этот скин";
inline constexpr const char* kWhyOwnEn = "we already sell this skin";
inline constexpr const char* kWhyProfitRu = "высокая прибыль с одной штуки";
inline constexpr const char* kWhyProfitEn = "high profit per copy";
inline constexpr const char* kWhyFastRu = "быстро продаётся";
inline constexpr const char* kWhyFastEn = "sells quickly";
inline constexpr const char* kWhyFewRu = "мало продавцов — легче встать первым";
inline constexpr const char* kWhyFewEn = "few sellers — easier to hold the bottom";
inline constexpr const char* kWhyRisingRu = "цена растёт";
inline constexpr const char* kWhyRisingEn = "price is rising";
inline constexpr const char* kExpected = " · ожидаемо ≈ ";
// The two-week span is fixed text, so the expected value beside it must be worked out for that
// span.
inline constexpr const char* kInTwoWeeks = " за 2 недели";
inline constexpr const char* kByLastSales = " по последним продажам";
// Stands between two values, today's first and the expected one second: "1200 сейчас, к продаже
// ждём 1100".
inline constexpr const char* kNowExpect = " сейчас, к продаже ждём ";
// %1 is the number that match and %2 the number that cleared the list's bar, so %1 should not
// exceed %2. Both languages need the same numbering.
inline constexpr const char* kMatchedRu = "Подходит %1 из %2 скинов, прошедших порог прибыли и продаж списка";
inline constexpr const char* kMatchedEn = "%1 of %2 skins that clear the list's profit and sales bar match";
// Names 5 twice, as the current lower limit and as the number to go below, and quotes the label of
// kFieldMinSales. A change to the limit or to that label has to be made here too.
inline constexpr const char* kSlowHint =
    " · показаны скины от 5 продаж в неделю в среднем по истории; чтобы увидеть более медленные, впишите в "
    "«Продаж/нед. от» число меньше 5";
inline constexpr const char* kScoreHead = "Прогноз против факта ";
// Starts with a colon that closes the heading, and kScorePromised brings the percent sign: 82
// gives ": вышло 82% от обещанной прибыли."
inline constexpr const char* kScoreCame = ": вышло ";
inline constexpr const char* kScorePromised = "% от обещанной прибыли.";
inline constexpr const char* kScoreSale = " Продажа: обещали за ";
// Ends without a unit, so after the actual number of days kDaysShort is still needed: "обещали за
// 7 дн., вышло 9 дн."
inline constexpr const char* kScoreSaleCame = " дн., вышло ";
// True only when the list's figures have already been lowered by the correction. Shown with raw
// figures, it would make a reader trust them too much.
inline constexpr const char* kScoreFactor = " Цифры в списке уже занижены на эту поправку.";

// ---- the body ----
inline constexpr const char* kFailedRu = "Не удалось загрузить";
inline constexpr const char* kFailedEn = "Failed to load";
// First of three different reasons for an empty body: the scan is unfinished, the list has no rows
// yet, or rows exist but the filters hide them. Only the last can be solved by clearing filters.
inline constexpr const char* kScanningRu = "Каталог ещё сканируется";
inline constexpr const char* kScanningEn = "Still scanning the catalog";
inline constexpr const char* kScanningTextRu =
    "Проверено %1 из %2 скинов — рекомендации появятся по мере сканирования, это не значит, что подходящих скинов нет";
// %1 is the number checked and %2 the total. Adjacent literals are joined with nothing between
// them, so the space at the end of a piece is what separates the words.
inline constexpr const char* kScanningTextEn =
    "Checked %1 of %2 skins so far — recommendations will appear as the sweep continues, this doesn't mean there "
    "aren't any";
inline constexpr const char* kNoneYetRu = "Пока нет рекомендаций";
inline constexpr const char* kNoneYetEn = "No recommendations yet";
inline constexpr const char* kNoneYetTextRu =
    "Появятся, когда наберётся достаточно данных о реальных продажах ликвидных, востребованных скинов, которых нет в "
    "вашем портфеле";
inline constexpr const char* kNoneYetTextEn =
    "These appear once there's enough real market sale data on liquid, in-demand skins you don't already own";
inline constexpr const char* kNothingMatchesRu = "Под фильтры ничего не подошло";
inline constexpr const char* kNothingMatchesEn = "Nothing matches these filters";
// %1 counts the whole list before filtering, which shows the reader that rows do exist. The
// bracketed ending avoids choosing a Russian word form for the number, as "row(s)" does in
// English.
inline constexpr const char* kNothingTextRu = "Всего в списке %1 позиц(ий). Измените или сбросьте фильтры выше.";
inline constexpr const char* kNothingTextEn = "The list holds %1 row(s). Adjust or clear the filters above.";
inline constexpr const char* kClearFiltersRu = "Сбросить фильтры";
inline constexpr const char* kClearFiltersEn = "Clear filters";
// Continued by kPrices or kForecast and a pair of counts: "не обновилось: цены 3 из 40".
inline constexpr const char* kNotRefreshed = "не обновилось: ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kPrices = "цены ";
inline constexpr const char* kForecast = "прогноз ";
// Promises particular keys, and kOpenTip, kCloseTip and kSearchHintColumn repeat some of them.
// Rebinding a key means updating all of these texts.
inline constexpr const char* kKeysHint = "Ctrl+F — поиск · ↑ ↓ — строка · Enter — подробнее · Esc — свернуть";

// ---- rows ----
inline constexpr const char* kMore = "Показать ещё (показано %1 из %2)";
// For the point where the row limit is reached: it offers no further rows and points to the
// filters instead, while kMore invites another step.
inline constexpr const char* kMoreCapped = "Показано %1 из %2 — больше за раз не показать, уточните фильтр или поиск";
inline constexpr const char* kPerWeekPill = " продаж/нед.";
inline constexpr const char* kMoneyThrough = "деньги через ";
inline constexpr const char* kMoneyThroughAbout = "деньги через ~";
inline constexpr const char* kPoolPill = " шт. до +5%";
inline constexpr const char* kOursPill = "у нас ";
inline constexpr const char* kOthersPill = "у других ";
inline constexpr const char* kWeeklyRu = "/нед";
inline constexpr const char* kWeeklyEn = "/wk";
// Adds the dollar sign to the unit, so it goes after a bare number. kWeeklyRu has no currency and
// suits an amount that already shows one.
inline constexpr const char* kWeeklyUsdRu = " $/нед";
inline constexpr const char* kWeeklyUsdEn = " $/week";
inline constexpr const char* kOpen = "подробнее";
inline constexpr const char* kClose = "свернуть";
inline constexpr const char* kOpenTip = "Подробнее (Enter)";
inline constexpr const char* kCloseTip = "Свернуть (Esc)";
inline constexpr const char* kMarketFrom = "Маркет от ";
// %1 is the number of copies and %2 what they cost together. The last sentence refers to the row
// below, so the tip depends on that row being there.
inline constexpr const char* kFlipTip =
    "Выкуп на маркете: %1 самых дешёвых шт. за %2 с баланса маркета. Купить на площадке выгоды нет — подробности в "
    "строке ниже.";
inline constexpr const char* kResaleTip = "Цена перевыставления";
// The 5% fee is part of the wording and must agree with the fee taken off in the profit shown.
inline constexpr const char* kFlipPerCopyTip = "С копии выкупа после 5% комиссии маркета";
inline constexpr const char* kHeadSkin = "Скин";
inline constexpr const char* kHeadBuy = "Купить";
inline constexpr const char* kHeadSell = "Продать";
inline constexpr const char* kHeadProfit = "Прибыль/шт.";
inline constexpr const char* kHeadPercent = "%";
inline constexpr const char* kHeadSales = "Продаж/нед.";
inline constexpr const char* kHeadWeekly = "В неделю";
inline constexpr const char* kHeadSortTip = "Сортировать по этой колонке";
inline constexpr const char* kHeadBack = "Деньги через";
inline constexpr const char* kHeadTake = "Взять";
inline constexpr const char* kSearchHint = "Поиск по названию — например «ak fire»";
// A shorter form of the hint above; kSearchHintColumn drops the example and gives the shortcut
// instead.
inline constexpr const char* kSearchHintFolded = "Поиск: «ak fire»";
inline constexpr const char* kSearchHintColumn = "Поиск · Ctrl+F";
inline constexpr const char* kClearSearch = "Очистить";

// ---- controls ----
inline constexpr const char* kSortBest = "лучшее — всё вместе";
inline constexpr const char* kSortPercentRu = "процент прибыли";
inline constexpr const char* kSortPercentEn = "profit percent";
inline constexpr const char* kSortPerCopyRu = "прибыль с одной штуки";
inline constexpr const char* kSortPerCopyEn = "profit per copy";
inline constexpr const char* kSortWeeklyRu = "прибыль за неделю";
inline constexpr const char* kSortWeeklyEn = "profit per week";
inline constexpr const char* kSortFastestRu = "быстрее продаётся";
inline constexpr const char* kSortFastestEn = "sells fastest";
inline constexpr const char* kShowFirstRu = "Сначала показывать";
inline constexpr const char* kShowFirstEn = "Show first";
// Describes a joint ranking, not a first key with tie-breaks: a skin that is good on both chosen
// measures should stand above one that is excellent on one and poor on the other.
inline constexpr const char* kSeveralRu =
    "Сортировка по нескольким сразу: сверху те, что хороши одновременно по всем выбранным";
inline constexpr const char* kSeveralEn = "Ranked by several at once: on top are the ones good at all chosen measures together";
inline constexpr const char* kKindsUnderBest = "В «лучшем» показывать:";
// The bracketed words warn that choosing one of these kinds also switches the order to "лучшее".
inline constexpr const char* kKindsOther = "Виды сделок (включают «лучшее»):";
inline constexpr const char* kToggleSpiked = "Скрыть убыточные при откате цены";
// Appended to the switch label with the number of rows it removes: "… · скрыто 12".
inline constexpr const char* kHiddenCount = " · скрыто ";
inline constexpr const char* kToggleRisingRu = "Только растущие в цене";
inline constexpr const char* kToggleRisingEn = "Only skins rising in price";
inline constexpr const char* kToggleTrackedRu = "Скрыть те, что уже торгую";
inline constexpr const char* kToggleTrackedEn = "Hide the ones I already trade";
inline constexpr const char* kToggleWatched = "Избранное";
inline constexpr const char* kFieldMinPrice = "Цена от";
// The one upper bound in this group; the fields around it set lower bounds.
inline constexpr const char* kFieldMaxPrice = "Цена до";
inline constexpr const char* kFieldMinSales = "Продаж/нед. от";
inline constexpr const char* kFieldMinPerCopy = "Прибыль с шт. от";
inline constexpr const char* kFieldMinPercent = "Прибыль % от";
inline constexpr const char* kAskPrefix = "По запросу: ";
// Explains why the request line shows only part of what was asked: price, percent and words have
// moved to the filter fields and are edited there.
inline constexpr const char* kAskTip = "Цена, процент и слова — в полях фильтров";
inline constexpr const char* kAskDrop = "Убрать";
inline constexpr const char* kAskCheap = "сначала дешёвые";
inline constexpr const char* kAskDear = "сначала дорогие";
inline constexpr const char* kAskPopular = "сначала ходовые";
inline constexpr const char* kFoldOpen = "Скрыть фильтры";
inline constexpr const char* kFoldClosed = "Качество и фильтры по цене, спросу и прибыли";
// Added to the fold's label so that filters still in force are noticed while their fields are
// hidden.
inline constexpr const char* kFoldSet = " · заданы";
inline constexpr const char* kMarketNoteRu =
    "Реальные данные о продажах по всему рынку (не только аккаунтам этого приложения) по ликвидным скинам, которых нет "
    "в вашем портфеле — сигнал для собственной проверки, а не рекомендация к покупке";
inline constexpr const char* kMarketNoteEn =
    "Real market-wide sale data (not just this app's own accounts) for liquid skins that aren't in your portfolio — a "
    "signal to check yourself, not a buy order";
inline constexpr const char* kOrderPillBest = "Лучшее";
inline constexpr const char* kAllVenues = "Все площадки";
inline constexpr const char* kAllFilters = "Все фильтры";
// Takes a count at the end, as in "Все фильтры · задано: 3"; with nothing set, kAllFilters is the
// complete label.
inline constexpr const char* kAllFiltersSet = "Все фильтры · задано: ";
inline constexpr const char* kHeadOrder = "Порядок";
inline constexpr const char* kHeadShow = "Показывать";
inline constexpr const char* kHeadVenues = "Площадки";
inline constexpr const char* kHeadQuality = "Качество";
inline constexpr const char* kHeadNumbers = "Цена, спрос и прибыль";
inline constexpr const char* kDone = "Готово";

// ---- venues ----
inline constexpr const char* kToPayLower = "к оплате ";
inline constexpr const char* kWithHold = "с холдом: ";
// Follows the held price in the same line: "с холдом: 900, к оплате 940".
inline constexpr const char* kHoldToPay = ", к оплате ";
inline constexpr const char* kOpenColon = "Открыть: ";
inline constexpr const char* kCopiedColon = "Скопировано: ";
inline constexpr const char* kVenueCardsLead =
    "Где покупать — деньги в выгодных скинах по площадкам (всё до +5% к цене). Нажмите на площадку, чтобы считать "
    "только по ней:";
// Offers the way back to all venues while stating that only the chosen ones count now.
inline constexpr const char* kAllVenuesChosen = "Все площадки (сейчас: выбранные)";
inline constexpr const char* kBuyOutHead = "выкуп ";
inline constexpr const char* kVenueNotChosen = "не выбрана — нажмите, чтобы добавить";
inline constexpr const char* kRecordTipHead = "Копии бота с ";
inline constexpr const char* kGoneColon = ": пропало при проверке";
// With the next two constants it tells what was there before the check: " — было 5 шт. по 1200".
inline constexpr const char* kGoneWas = " — было ";
inline constexpr const char* kGonePieces = " шт.";
inline constexpr const char* kGoneAt = " по ";
inline constexpr const char* kGoneShort = " пропало";
// Opens with the full stop of the sentence before it, so the text it is added to must not end with
// one.
inline constexpr const char* kLeadsTo = ". Ведёт на ";
inline constexpr const char* kOpenBook = "Открыть стакан на маркете";
inline constexpr const char* kSkinNameChip = "Имя скина";
inline constexpr const char* kSwapLabel = "Обмен:";
inline constexpr const char* kTakeOnTradeit = "Что взять — на Tradeit";
inline constexpr const char* kTakeOnMarket = "Что взять — на маркете";
inline constexpr const char* kThisOnTradeit = "Этот скин — оценка Tradeit";
inline constexpr const char* kTakeNameChip = "Имя того, что взять";
// Says that the loss mark neither removes nor lowers the row. If the ranking ever starts to use
// this result, the sentence becomes false; kRecordTipTail makes a similar promise.
inline constexpr const char* kOwnLossTip =
    "Чистый итог ваших проданных копий этого скина за 90 дней, после всех комиссий. Только отметка: строка не убрана "
    "и не опущена в списке.";
inline constexpr const char* kRecordTipTail = ". Только отметка: на список и цены не влияет";

// ---- the watch star ----
inline constexpr const char* kWatchedTip = "В избранном: сообщим при прибыли от %1%. Нажмите, чтобы изменить или убрать";
inline constexpr const char* kWatchTip = "В избранное: сообщить в Telegram, когда прибыль выйдет на ваш порог";
inline constexpr const char* kWatchLabel = "Следить";
inline constexpr const char* kWatchedLabel = "В избранном";
inline constexpr const char* kWatchTitle = "Избранное";
// Describes one message per crossing, not per refresh. With a threshold of 10, a rise to 12 sends
// a message, 14 stays silent, a drop to 8 arms it again and 11 sends the next.
inline constexpr const char* kWatchText =
    "Бот напишет в Telegram один раз, когда покупка этого скина и продажа на маркете даст не меньше указанной чистой "
    "прибыли. Упадёт ниже — и при следующем выходе на порог напишет снова.";
inline constexpr const char* kWatchField = "Порог прибыли, %";
inline constexpr const char* kWatchRemove = "Убрать из избранного";
inline constexpr const char* kWatchCancel = "Отмена";
inline constexpr const char* kWatchSave = "Сохранить";
// Gives the accepted range in words, so it must match the check on the field: 10 fits, while 600
// or a word does not.
inline constexpr const char* kWatchBadThreshold = "Порог — число от 0 до 500";

}  // namespace quandrel::buyBoardTexts

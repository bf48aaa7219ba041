/*
 * Serves as the source of wording for skins on sale, both for the skins object and for the board,
 * whose header takes many of these strings by name. Languages are separate constants here: names
 * ending in Ru and En are two forms of one text, and a name with no such ending is mostly Russian
 * alone. A final A, B or C marks pieces of one sentence, with a name or number placed between
 * them. Renaming or removing a constant can break the board's header, and changing its spaces or
 * quotes alters the joined sentences on both screens.
 */
#pragma once
// Texts of the skins object: the list of skins on sale, its rows, the selling actions and the
// opened skin. Russian first; the English form where the object speaks both.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::skinsObjectTexts {

using objectTexts::s;

// ---- the object ----
inline constexpr const char* kTitle = "Скины";
// Reads "on sale", although its name says all. The tabs after it have their own empty-list texts
// further down, such as kNoPaused for kTabPaused.
inline constexpr const char* kTabAll = "На продаже";
inline constexpr const char* kTabAttention = "Внимание";
inline constexpr const char* kTabSelling = "Продаются";
inline constexpr const char* kTabPaused = "На паузе";
inline constexpr const char* kTabLocked = "В локе";
inline constexpr const char* kSortLook = "Сначала требующие внимания";
inline constexpr const char* kSortDear = "Сначала дорогие";
inline constexpr const char* kSortCheap = "Сначала дешёвые";
inline constexpr const char* kSortProfit = "По прибыли с продажи";
inline constexpr const char* kSortRival = "По цене конкурента";
inline constexpr const char* kSortListed = "Больше всего на продаже";
inline constexpr const char* kSortSold = "Больше всего продано за месяц";
inline constexpr const char* kSortDays = "Дольше всего на витрине";
inline constexpr const char* kSortName = "По названию";
inline constexpr const char* kFigListed = "Выставлено";
inline constexpr const char* kFigSkins = "Скинов";
inline constexpr const char* kFigAttention = "Требуют внимания";
inline constexpr const char* kFigLocked = "В локе";
// The abbreviation stays the same after any number, which avoids the three Russian plural forms: 1
// шт., 3 шт., 5 шт.
inline constexpr const char* kPcs = " шт.";
// Explains an empty or partial list just after a start, so that it isn't taken for having nothing
// on sale.
inline constexpr const char* kColdRu = "Бот только запустился — данные о выставленных копиях появятся в течение минуты.";
inline constexpr const char* kColdEn = "The bot has just started — live listing data appears within a minute.";
inline constexpr const char* kCaption =
    "Переключатель у каждого скина — единственное ручное управление: снятый скин бот не выставляет.";
inline constexpr const char* kFnRefresh = "Обновить";
inline constexpr const char* kFnFilters = "Фильтры скинов";
inline constexpr const char* kFiltersChip = "Фильтры";
inline constexpr const char* kFnBulkPause = "Остановить все по фильтру";
inline constexpr const char* kFnBulkResume = "Включить все по фильтру";
inline constexpr const char* kFnPortfolio = "Портфель: сколько стоит сток";
inline constexpr const char* kFnStuck = "Застрявший товар";
inline constexpr const char* kFnLock = "Что в локе и когда откроется";
// Short lower-case requests that match the longer kFn labels: kFnPortfolio with this one, kFnStuck
// with kAskStuck and kFnLock with kAskLock.
inline constexpr const char* kAskPortfolio = "портфель";
inline constexpr const char* kAskStuck = "застрявший товар";
inline constexpr const char* kAskLock = "что в локе";
inline constexpr const char* kSearchRu = "Поиск по названию";
inline constexpr const char* kSearchEn = "Search by name";
// The count comes last, after the colon, so neither language needs a plural form: "Skins matching:
// 12".
inline constexpr const char* kBulkRu = "По фильтру скинов: ";
inline constexpr const char* kBulkEn = "Skins matching: ";
inline constexpr const char* kPauseAllRu = "Остановить все";
inline constexpr const char* kPauseAllEn = "Pause all";
inline constexpr const char* kResumeAllRu = "Включить все";
inline constexpr const char* kResumeAllEn = "Resume all";
inline constexpr const char* kReset = "Сбросить";
inline constexpr const char* kNotLoaded = "Скины не загрузились";
inline constexpr const char* kReading = "Читаю скины…";
// Means there is no stock at all, unlike the texts below for an empty tab or a filter without
// matches. Showing it for a filter would wrongly tell the user that they own nothing to sell.
inline constexpr const char* kNothingRu = "Пока нечего продавать";
inline constexpr const char* kNothingEn = "Nothing to sell yet";
// The halves go around kMarketSite. English needs its own split, since " account" comes after the
// host there while the Russian word comes before it.
inline constexpr const char* kConnectRuA = "Подключите аккаунт ";
inline constexpr const char* kConnectRuB = " — бот сам возьмёт скины из инвентаря под управление.";
inline constexpr const char* kConnectEnA = "Connect a ";
inline constexpr const char* kConnectEnB = " account — the bot picks up your inventory on its own.";
inline constexpr const char* kMarketSite = "market.csgo.com";
// An empty attention list is good news, so this text says that the skins hold their price and not
// only that nothing was found.
inline constexpr const char* kNoAttention = "Ничего не требует внимания: все скины держат цену.";
inline constexpr const char* kNoPaused = "На паузе ничего нет.";
inline constexpr const char* kNoLocked = "В трейд-локе ничего нет.";
inline constexpr const char* kNoMatch = "По фильтру ничего не найдено.";
inline constexpr const char* kNoneOnSale = "Сейчас на продаже ничего нет.";
// Joined with kOf and two numbers: 20 and 143 give "Ещё 20 из 143".
inline constexpr const char* kMore = "Ещё ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kColSkin = "Скин";
inline constexpr const char* kColHeld = "Всего";
inline constexpr const char* kColHeldTip = "Копий на аккаунтах, вместе с теми, что в локе";
inline constexpr const char* kColOur = "Наша цена";
inline constexpr const char* kColOurTip = "Наша цена на маркете";
inline constexpr const char* kColRival = "Конкурент";
inline constexpr const char* kColRivalTip = "Самый дешёвый чужой лот на маркете";
inline constexpr const char* kColFloor = "Пол";
// The floor is a limit on the price, not a forecast: with a floor of 10.00 and a rival at 9.50,
// the bot doesn't follow the rival down.
inline constexpr const char* kColFloorTip = "Ниже этой цены бот не продаёт";
inline constexpr const char* kColProfit = "Прибыль";
// The figure is for one more sale at our present price with all fees taken off, so it changes
// whenever that price does.
inline constexpr const char* kColProfitTip = "Что принесёт ещё одна продажа по нашей цене, после всех комиссий";

// ---- rows ----
inline constexpr const char* kOnSale = " на продаже";
// Ends where the time begins. kInRu, 3 and kDaysRu complete it as "откроется через 3 дн.", and
// kSoonRu alone as "откроется скоро".
inline constexpr const char* kLockedRu = " в локе · откроется ";
inline constexpr const char* kLockedEn = " locked · unlocks ";
inline constexpr const char* kDays = " дн.";
// Brings its own separator in front, so a row without a rival can leave out the whole piece and no
// stray dot remains. kFloor is built the same way.
inline constexpr const char* kRival = "  ·  соперник ";
inline constexpr const char* kFloor = "  ·  пол ";
inline constexpr const char* kPerSale = " с продажи";
// Replaces the entire "через ..." phrase, not just the number; placed after kInRu it would read
// "через скоро".
inline constexpr const char* kSoonRu = "скоро";
inline constexpr const char* kSoonEn = "soon";
inline constexpr const char* kInRu = "через ";
inline constexpr const char* kInEn = "in ";
inline constexpr const char* kDaysRu = " дн.";
// A single letter after a space, the same for one day or many: "in 1 d", "in 6 d".
inline constexpr const char* kDaysEn = " d";
inline constexpr const char* kHoursRu = " ч";
inline constexpr const char* kHoursEn = " h";
inline constexpr const char* kSwitchOff = "Продажа выключена — включить";
inline constexpr const char* kSwitchOn = "Продаётся — выключить продажу этого скина";
// Short label for selling at break-even, where the sale returns the purchase price and the fees
// but earns nothing.
inline constexpr const char* kZero = "в 0";
inline constexpr const char* kZeroOnTip = "Продаётся в 0 (до безубытка) — нажмите, чтобы выключить";
inline constexpr const char* kZeroOffTip = "Продавать в 0: до безубытка, без прибыли";
// The name follows directly. Unlike kStopTitleB, no piece here carries a question mark.
inline constexpr const char* kResumeTitle = "Снова продавать ";
inline constexpr const char* kResumeText = "Бот выставит копии этого скина сам и сам назначит цену.";
inline constexpr const char* kResumeYes = "Продавать";
inline constexpr const char* kStopTitleA = "Снять ";
inline constexpr const char* kStopTitleB = " с продажи?";
// Opens a bracket that kStopTextB closes after the count: "(4 шт.)". One half without the other
// leaves the bracket unbalanced.
inline constexpr const char* kStopTextA = "Бот снимет лоты этого скина (";
inline constexpr const char* kStopTextB =
    " шт.) и перестанет их выставлять, пока вы не включите продажу снова. Остальные скины продолжат торговаться.";
inline constexpr const char* kStopYes = "Снять с продажи";
inline constexpr const char* kResumedRuA = "«";
inline constexpr const char* kResumedRuB = "» снова продаётся — бот выставит копии сам.";
// Has no first half, because the English sentence begins with the skin's name. The leading space
// separates the two.
inline constexpr const char* kResumedEn = " is selling again — the bot will list the copies itself.";
// For a partial result: the first gap takes the copies removed, the second those that could not be
// removed. The closing advice to try again makes sense only if the second number is above zero.
inline constexpr const char* kPartRuA = "Снято ";
inline constexpr const char* kPartRuB = ", не удалось снять ";
inline constexpr const char* kPartRuC = " — попробуйте ещё раз.";
inline constexpr const char* kPartEnA = "Took down ";
inline constexpr const char* kPartEnB = ", failed on ";
inline constexpr const char* kPartEnC = " — try again.";
// The colon form keeps the grammar right for any number: 1 and 4 both fit after "копий: ".
inline constexpr const char* kStoppedRuA = "Снято с продажи копий: ";
inline constexpr const char* kStoppedRuB = ". Скин остаётся у вас — играйте сколько нужно.";
inline constexpr const char* kStoppedEnA = "Taken off sale: ";
inline constexpr const char* kStoppedEnB = " copies. The skin stays yours — play as long as you like.";
inline constexpr const char* kFailed = "Не получилось: ";
inline constexpr const char* kBulkResumeTitle = "Включить продажу ";
// A title and the text below it may start with the same words, yet they are separate constants:
// this one has only a head, while kBulkStopRuA needs kBulkStopRuB after the count.
inline constexpr const char* kBulkStopTitle = "Остановить продажу ";
inline constexpr const char* kBulkResumeRuA = "Включить продажу ";
// Says that copies return in the bot's next cycle, not at once, so the user shouldn't expect them
// on sale as soon as the dialog closes.
inline constexpr const char* kBulkResumeRuB =
    " скинов по фильтру? Бот сам выставит копии по рыночной цене в ближайшем цикле.";
inline constexpr const char* kBulkResumeEnA = "Resume selling for ";
inline constexpr const char* kBulkResumeEnB =
    " skins matching the filter? The bot lists the copies at the market price in its next cycle.";
inline constexpr const char* kBulkStopRuA = "Остановить продажу ";
inline constexpr const char* kBulkStopRuB =
    " скинов по фильтру? Их копии будут сняты с продажи, и бот перестанет их выставлять. Включить обратно можно так же.";
inline constexpr const char* kBulkStopEnA = "Pause selling for ";
inline constexpr const char* kBulkStopEnB =
    " skins matching the filter? Their copies are taken off sale and the bot stops listing them. You can resume the same way.";
inline constexpr const char* kBulkResumedRuA = "Включено скинов: ";
inline constexpr const char* kBulkResumedRuB = ". Копии вернутся на продажу в ближайшем цикле.";
inline constexpr const char* kBulkResumedEnA = "Resumed ";
inline constexpr const char* kBulkResumedEnB = " skins. Copies return to sale in the next cycle.";
inline constexpr const char* kBulkPausedRuA = "Остановлено скинов: ";
// In the present tense, as taking the copies down may still be going on when the notice appears.
inline constexpr const char* kBulkPausedRuB = ". Копии снимаются с продажи.";
inline constexpr const char* kBulkPausedEnA = "Paused ";
inline constexpr const char* kBulkPausedEnB = " skins. Copies are being taken off sale.";
inline constexpr const char* kZeroTitle = "Продавать в 0?";
inline constexpr const char* kZeroTextA = "«";
// Spells out the rules of this mode: price just under the cheapest rival, floor at break-even, at
// most 3 copies at the low price. They are plain words, not read from settings, so a changed rule
// needs a changed text. As an example, with 5% as the only fee, a copy bought for 9.50 breaks even
// at 10.00, since 0.50 goes to the fee.
inline constexpr const char* kZeroTextB =
    "» будет продаваться агрессивно: цена — сразу под самого дешёвого конкурента, порог — безубыток (закупка и все "
    "комиссии возвращаются, прибыли нет, в минус не уйдёт), даже пока ожидается рост. Внизу стоит не больше 3 копий, "
    "остальные ждут за ними.";
inline constexpr const char* kZeroYes = "Продавать в 0";
inline constexpr const char* kZeroOnA = "«";
inline constexpr const char* kZeroOnB = "»: агрессивная продажа включена — до безубытка.";
// Tells what returns when the mode is off: the floor is break-even again, but while growth is
// expected it isn't lowered during the first week. It closes the quote opened by kZeroOnA, so it
// can't be shown by itself.
inline constexpr const char* kZeroOffB =
    "»: агрессивная продажа выключена — порог снова обычный: безубыток, а пока ожидается рост, в первую неделю он не "
    "опускается.";

}  // namespace quandrel::skinsObjectTexts

namespace quandrel::skinsObjectTexts {
// ---- the opened skin ----
inline constexpr const char* kOurPrice = "Наша цена";
// This block reopens the namespace used above, so a name may be defined only once across the two;
// that is why the lines of the opened skin have names such as kFloorLine beside the row's kFloor.
inline constexpr const char* kCheapestRival = "Самый дешёвый конкурент";
inline constexpr const char* kNoRivals = "Конкурентов нет";
inline constexpr const char* kFloorLine = "Нижний порог (ниже бот не продаёт)";
inline constexpr const char* kSteamLine = "Цена в Steam";
inline constexpr const char* kCostLine = "Закупка";
// Follows the amount when the cost is estimated: "12.50 (оценка)". kCostUnknown replaces the
// amount altogether when there isn't even an estimate.
inline constexpr const char* kCostGuess = " (оценка)";
inline constexpr const char* kCostUnknown = "Неизвестна";
inline constexpr const char* kCostEdit = "Изменить";
inline constexpr const char* kCostSavedRu = "Цена закупки сохранена";
inline constexpr const char* kCostSavedEn = "Purchase price saved";
inline constexpr const char* kListedLine = "Копий на продаже";
inline constexpr const char* kHeldLine = "Всего копий";
inline constexpr const char* kLockLine = "В трейд-локе";
// Lower case, to continue the trade-lock line with the moment of unlocking.
inline constexpr const char* kOpensAt = "откроется ";
inline constexpr const char* kSoldLine = "Продаж за месяц";
inline constexpr const char* kDaysLine = "Дней на витрине";
inline constexpr const char* kWhyTitle = "Разбор бота";
// Fills the place of the bot's explanation until it arrives, so the section isn't blank while the
// user waits.
inline constexpr const char* kWhyWaiting = "Бот разбирает, почему так…";
}  // namespace quandrel::skinsObjectTexts

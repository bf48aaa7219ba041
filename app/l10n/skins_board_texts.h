/*
 * Assembles the board's wording mostly by reference: single strings from the skins object become
 * either language pairs or plain Russian constants under local names. A change in the skins
 * object's texts therefore shows on both screens, while a literal written here affects the board
 * alone. Messages with a number or a name are split into A, B, C pieces or before and after halves
 * that must be joined in that order, in the same language throughout. Each source constant has to
 * be constexpr, or the constants built from it here would not compile.
 */
#pragma once
// Texts of the skins board screen, its rows and table and the skin's detail sheet. The ones the
// skins object already says are taken from its texts; where only one text is given it is shown
// in both languages.
#include "l10n/app_localizations.h"
#include "l10n/item_tools_texts.h"
#include "l10n/skins_object_texts.h"

namespace quandrel::skinsBoardTexts {

namespace skt = skinsObjectTexts;

// ---- the board ----
inline constexpr Text kTitle{"Скины", "Skins"};
inline constexpr Text kLoadFailed{"Не удалось загрузить скины", "Could not load skins"};
inline constexpr Text kNothing{skt::kNothingRu, skt::kNothingEn};
// Around the market's host.
inline constexpr Text kConnectBefore{skt::kConnectRuA, skt::kConnectEnA};
// The host goes between the halves in both languages: "Connect a ", the host, " account — ...". It
// is not part of either string, so it has to be supplied when they are joined.
inline constexpr Text kConnectAfter{skt::kConnectRuB, skt::kConnectEnB};
inline constexpr Text kCold{skt::kColdRu, skt::kColdEn};
inline constexpr Text kMatching{skt::kBulkRu, skt::kBulkEn};
inline constexpr Text kPauseAll{skt::kPauseAllRu, skt::kPauseAllEn};
inline constexpr Text kResumeAll{skt::kResumeAllRu, skt::kResumeAllEn};
inline constexpr Text kReset{"Сбросить", "Reset"};
inline constexpr Text kSearch{skt::kSearchRu, skt::kSearchEn};
inline constexpr Text kFilters{"Фильтры", "Filters"};
inline constexpr Text kCheapFirst{"Сначала дешёвые", "Cheapest first"};
inline constexpr Text kDearFirst{"Сначала дорогие", "Most expensive first"};

// The pills: the label before the count, and their tooltips (Russian in both languages).
inline constexpr Text kPillOnSale{"На продаже · ", "On sale · "};
// This pill and the paused one put only a space before the count, while the on-sale and locked
// ones use a dot: "Attention 3" but "On sale · 12".
inline constexpr Text kPillAttention{"Внимание ", "Attention "};
inline constexpr Text kPillPaused{"На паузе ", "Paused "};
inline constexpr Text kPillLocked{"В локе · ", "Trade-locked · "};
inline constexpr const char* kPillOnSaleTip = "Копии, которые можно продать сейчас";
inline constexpr const char* kPillAttentionTip =
    "Перебили, застряли или заблокированы — скины, на которые стоит взглянуть";
inline constexpr const char* kPillPausedTip = "Скины, продажу которых вы выключили";
inline constexpr const char* kPillLockedTip = "Копии в семидневном трейд-локе Steam";

// The selling switch's notices.
inline constexpr Text kResumedBefore{skt::kResumedRuA, "\""};
// The English closes the quote that kResumedBefore opens. The skins object's own English text has
// no quotes, so it isn't reused here; joining it to that opening quote would leave the quote
// unclosed.
inline constexpr Text kResumedAfter{skt::kResumedRuB, "\" is selling again — the bot will list the copies itself."};
// Two numbers fill the gaps, copies taken down and then copies that failed: 3 and 1 give "Took
// down 3, failed on 1 — try again."
inline constexpr Text kPartA{skt::kPartRuA, skt::kPartEnA};
inline constexpr Text kPartB{skt::kPartRuB, skt::kPartEnB};
inline constexpr Text kPartC{skt::kPartRuC, skt::kPartEnC};
inline constexpr Text kStoppedA{skt::kStoppedRuA, skt::kStoppedEnA};
inline constexpr Text kStoppedB{skt::kStoppedRuB, skt::kStoppedEnB};

// The bulk dialog and its notices; N between the halves.
inline constexpr Text kBulkResumeA{skt::kBulkResumeRuA, skt::kBulkResumeEnA};
// Begins with a space and carries the question mark, so the count goes in bare: "Resume selling
// for 12 skins matching the filter? ...".
inline constexpr Text kBulkResumeB{skt::kBulkResumeRuB, skt::kBulkResumeEnB};
// The board says Pause where the skins object says Stop; the texts are the same.
inline constexpr Text kBulkPauseA{skt::kBulkStopRuA, skt::kBulkStopEnA};
inline constexpr Text kBulkPauseB{skt::kBulkStopRuB, skt::kBulkStopEnB};
inline constexpr Text kBulkResumedA{skt::kBulkResumedRuA, skt::kBulkResumedEnA};
inline constexpr Text kBulkResumedB{skt::kBulkResumedRuB, skt::kBulkResumedEnB};
inline constexpr Text kBulkPausedA{skt::kBulkPausedRuA, skt::kBulkPausedEnA};
inline constexpr Text kBulkPausedB{skt::kBulkPausedRuB, skt::kBulkPausedEnB};
// Copied from the shared item tools pair, so the board's button follows any rewording there.
inline constexpr Text kCancel = itemToolsTexts::kCancel;

// Aggressive sale, Russian in both languages.
inline constexpr const char* kZeroTitle = skt::kZeroTitle;
// The skin's name goes between A and B, inside the « » quotes that they open and close.
inline constexpr const char* kZeroTextA = skt::kZeroTextA;
inline constexpr const char* kZeroTextB = skt::kZeroTextB;
inline constexpr const char* kZeroYes = skt::kZeroYes;
// A plain string, as the rest of this dialog is Russian in both languages; kCancel would switch to
// English in the middle of it.
inline constexpr const char* kZeroCancel = "Отмена";
inline constexpr const char* kZeroOnA = skt::kZeroOnA;
inline constexpr const char* kZeroOnB = skt::kZeroOnB;
// There is no separate opening for the off notice: kZeroOnA starts both, and only the tail tells
// on from off.
inline constexpr const char* kZeroOffB = skt::kZeroOffB;

// ---- rows and table ----
inline constexpr Text kOnSale{skt::kOnSale, " on sale"};
// The lock sign, a count, kLockedMid and a time form one line: "🔒 3 locked · unlocks in 2 d".
inline constexpr Text kLockedHead{"🔒 ", "🔒 "};
inline constexpr Text kLockedMid{skt::kLockedRu, skt::kLockedEn};
inline constexpr const char* kTitleTip = "Нажмите, чтобы скопировать название · правый клик или долгое нажатие — действия";
inline constexpr const char* kZero = skt::kZero;
inline constexpr const char* kZeroOnTip = "Агрессивная продажа включена: до безубытка. Нажмите, чтобы выключить";
inline constexpr const char* kZeroOffTip = "Продавать агрессивно — в 0 (до безубытка)";
// Named after the present state, not the result of a click: the tip for a switch that is on tells
// how to turn the selling off.
inline constexpr const char* kSwitchOnTip = skt::kSwitchOn;
inline constexpr const char* kSwitchOffTip = skt::kSwitchOff;
inline constexpr const char* kVenueLis = "Lis";
inline constexpr const char* kVenueMarket = "Маркет";
inline constexpr const char* kVenueSteam = "Steam";
inline constexpr Text kOpenLis{"Открыть на lis-skins", "Open on lis-skins"};
inline constexpr Text kOpenMarket{"Открыть на ", "Open on "};
inline constexpr const char* kOpenSteam = "Открыть в Steam";
inline constexpr const char* kSweepA = "Выкуп: ";
// With kSweepA in front, 3 copies for 40 read "Выкуп: 3 шт. на 40".
inline constexpr const char* kSweepB = " шт. на ";
// The pieces run A to G. The count of other sellers' copies under our price follows A, their total
// cost follows B and the resale profit follows C.
inline constexpr const char* kSweepTextA = "Выкуп на маркете: под нашей ценой ";
inline constexpr const char* kSweepTextB = " чужих шт. на ";
inline constexpr const char* kSweepTextC = ". Перепродажа по нашей цене: +";
// Begins with a closing bracket that no earlier piece opens, so the text placed after C has to
// contain the opening one. The 5% is fixed wording and doesn't follow a fee held elsewhere.
inline constexpr const char* kSweepTextD = ") после 5% комиссии, деньги остаются на балансе маркета. ";
// E and F enclose a number of days and belong together. D already ends with a space, so G can
// follow it directly when the market's pace is unknown.
inline constexpr const char* kSweepTextE = "Без выкупа рынок возьмёт их за ~";
inline constexpr const char* kSweepTextF = " дн. ";
// Promises that a click opens the order book, so it is true only on an element that does so.
inline constexpr const char* kSweepTextG = "Купленное неделю в трейд-локе. Нажмите — откроется стакан.";
inline constexpr const char* kNothingFound = "По фильтру ничего не найдено";
inline constexpr const char* kSortTip = "Нажмите, чтобы отсортировать";

// The table's heads and their tips, Russian in both languages.
inline constexpr const char* kColSkin = skt::kColSkin;
inline constexpr const char* kColWear = "Износ";
inline constexpr const char* kColHeld = skt::kColHeld;
// The count includes locked copies, so it can be higher than the listed one: 5 held with 2 locked
// leaves at most 3 to list.
inline constexpr const char* kColHeldTip = skt::kColHeldTip;
inline constexpr const char* kColListed = "Прод.";
inline constexpr const char* kColListedTip = "Копий выставлено сейчас";
inline constexpr const char* kColLocked = "Лок";
inline constexpr const char* kColLockedTip = "Копий в семидневном трейд-локе";
inline constexpr const char* kColSold = "Продано";
inline constexpr const char* kColSoldTip = "Продано за 30 дней";
inline constexpr const char* kColLis = "Lis";
inline constexpr const char* kColLisTip = "Самая дешёвая копия на lis-skins";
inline constexpr const char* kColSteam = "Steam";
inline constexpr const char* kColSteamTip = "Средняя продажа в Steam за сутки";
// Two heads, this and kColRival, set our price beside the cheapest other one, and the floor below
// which the bot doesn't sell comes next.
inline constexpr const char* kColOurs = skt::kColOur;
inline constexpr const char* kColRival = skt::kColRival;
inline constexpr const char* kColRivalTip = skt::kColRivalTip;
inline constexpr const char* kColFloor = skt::kColFloor;
inline constexpr const char* kColFloorTip = skt::kColFloorTip;
inline constexpr const char* kColProfit = skt::kColProfit;
inline constexpr const char* kColProfitTip = skt::kColProfitTip;
inline constexpr const char* kColSelling = "Продажа";

// ---- the detail sheet ----
inline constexpr const char* kMarks = "Отметки";
inline constexpr Text kOurPrice{"Наша цена", "Our price"};
inline constexpr Text kCheapestRival{"Самый дешёвый конкурент", "Cheapest rival"};
// Takes the place of a price when nobody else sells the skin, so that a missing rival isn't shown
// as zero.
inline constexpr Text kNoRivals{"Конкурентов нет", "No rivals"};
inline constexpr Text kPriceFloor{"Нижний порог", "Price floor"};
inline constexpr const char* kSteamPrice = skt::kSteamLine;
inline constexpr Text kCost{"Закупка", "Cost"};
inline constexpr Text kCostUnknown{"Неизвестна", "Unknown"};
// Follows the cost when it is an estimate: "12.50 ≈". The leading space belongs to the string.
inline constexpr const char* kEstimated = " ≈";
inline constexpr Text kCopiesOnSale{"Копий на продаже", "Copies on sale"};
inline constexpr Text kSalesMonth{"Продаж за месяц", "Sales this month"};
inline constexpr Text kDaysShelf{"Дней на витрине", "Days on the shelf"};
inline constexpr const char* kHistory = "Закупки и продажи — вся история скина";
inline constexpr const char* kCopies = "Копии на складе — у каждой своя цена";
inline constexpr Text kBotRead{"Разбор бота", "The bot's read"};
// Reuses the notice of the skins object, so saving a cost is confirmed in the same words in both
// places.
inline constexpr Text kCostSaved{skt::kCostSavedRu, skt::kCostSavedEn};

}  // namespace quandrel::skinsBoardTexts

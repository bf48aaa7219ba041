/*
 * Words the sales statistics panel, from its totals and breakdowns to the list of single sales.
 * Panel lines are mostly Russian pieces joined around numbers, spans and names, while texts with
 * paired Ru and En constants exist in both languages. Spans such as "за год" are shared by several
 * sentences, so they have to keep a form that fits after each opening.
 */
#pragma once
// Texts of the sales object and its list of sales. Object panels speak Russian; the few texts
// said outside the panel (dialogs, notices, tooltips) follow the current language.
#include <QString>

#include "l10n/object_text_pick.h"

namespace quandrel::salesObjectTexts {

using objectTexts::s;

// ---- counts and spans ----
inline constexpr const char* kDay1 = "день";
// The digit in these names is a sample count: 1 день, 2 дня, 5 дней. By the same rule 21 takes the
// first form, 22 the second and 11 the third.
inline constexpr const char* kDay2 = "дня";
inline constexpr const char* kDay5 = "дней";
inline constexpr const char* kSale1 = "продажа";
inline constexpr const char* kSale2 = "продажи";
inline constexpr const char* kSale5 = "продаж";
// Capitalised twins of the three forms above, for a count's noun at the start of a line or label.
inline constexpr const char* kSaleCap1 = "Продажа";
inline constexpr const char* kSaleCap2 = "Продажи";
inline constexpr const char* kSaleCap5 = "Продаж";
inline constexpr const char* kSpanAll = "за всё время";
inline constexpr const char* kSpanDay = "за 24 часа";
inline constexpr const char* kSpanYear = "за год";
// Needs a number and a day form after it: 30 gives "за 30 дней". The day, year and whole-time
// spans are complete already.
inline constexpr const char* kSpanN = "за ";
// The chips name the period without the preposition "за", so they cannot stand in for the spans
// inside a sentence.
inline constexpr const char* kChipDay = "24 часа";
inline constexpr const char* kChipAll = "Всё время";
inline constexpr const char* kChipYear = "Год";

// ---- the object ----
inline constexpr const char* kTitle = "Статистика продаж";
inline constexpr const char* kNet = "Чистая прибыль";
inline constexpr const char* kCameIn = "Пришло ";
// The lower-case word without a trailing space, for use on its own. kCameIn is capitalised and
// kCameInLine is lower-case, and both end in a space for the sum that follows.
inline constexpr const char* kCameInLow = "пришло";
inline constexpr const char* kInHold = "В холде";
inline constexpr const char* kInHoldN = "В холде · ";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kNetSpan = "чистыми ";
// Together with kOf and kOfSales it shows how many sales a profit rests on: 12 and 15 give " · по
// 12 из 15 продаж". The rest have no known purchase cost.
inline constexpr const char* kBy = " · по ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kOfSales = " продаж";
inline constexpr const char* kCostUnknown = "закупка неизвестна";
inline constexpr const char* kApprox = " · ~ ";
inline constexpr const char* kRounds = "Круги сделок: прогноз против факта";
inline constexpr const char* kTax = "Налоговый отчёт";
inline constexpr const char* kCsv = "Экспорт продаж в CSV";
inline constexpr const char* kCsvBusy = "Сохраняю CSV…";
inline constexpr const char* kRefresh = "Обновить";
inline constexpr const char* kNotLoaded = "Продажи не загрузились";
inline constexpr const char* kCounting = "Считаю продажи…";
// A whole sentence for the one-day period, where an empty result is common; it suggests waiting or
// choosing a longer period.
inline constexpr const char* kEmptyDay =
    "За сутки продаж ещё не было. Бот продаёт дальше — загляните позже или выберите период длиннее.";
// For other spans the text is assembled: kEmptyA, "за 30 дней" and kEmptyB give "Продаж за 30 дней
// нет."
inline constexpr const char* kEmptyA = "Продаж ";
inline constexpr const char* kEmptyB = " нет.";
inline constexpr const char* kOtherNet = " чистыми · ";
inline constexpr const char* kOtherCame = " · пришло ";
// Takes a span before the tail: "Прибыль за год, продажа за продажей".
inline constexpr const char* kCurve = "Прибыль ";
inline constexpr const char* kCurveTail = ", продажа за продажей";
inline constexpr const char* kHowTitle = "Как посчитано";
inline constexpr const char* kHowSummary = "пришло, прибыль, комиссии, холд";
inline constexpr const char* kCurrencies = " валюты · ";
inline constexpr const char* kAccountsTitle = "По аккаунтам";
inline constexpr const char* kAccountsSummary = "продано, оборот, прибыль, капитал, отмены";
inline constexpr const char* kLossTitle = "Где теряются деньги";
inline constexpr const char* kLossSummary = "убыточные продажи по причинам";
inline constexpr const char* kTopTitle = "Топ по выручке";
// The sum already has the 5% selling fee taken off, as the label states, so kSaleFee must not be
// subtracted from it again.
inline constexpr const char* kTotalCame = "Пришло на маркет (после 5% комиссии за продажу)";
inline constexpr const char* kToOutlay = " к закупке";
// Marks the part of the profit whose purchase cost is an estimate; it is a share of the profit
// above it, not an addition to it.
inline constexpr const char* kEstimated = "Из неё по оценке закупки";
inline constexpr const char* kOutlay = "Закупка проданного";
inline constexpr const char* kBeforeFees = "Прибыль до комиссий";
inline constexpr const char* kSaleFee = "Комиссия маркета за продажу";
// "Из них" refers to the money that came in, so held money is part of that total and the row has
// to follow it.
inline constexpr const char* kStillHeld = "Из них ещё в холде";
inline constexpr const char* kFx = "Курсовая разница (USDT, BestChange)";
// Says which sales the profit covers: 12 gives "Посчитано по 12 продаж с известной закупкой."
// Sales without a known cost are outside that count.
inline constexpr const char* kCountedA = "Посчитано по ";
inline constexpr const char* kCountedB = " продаж с известной закупкой.";
// Starts with a space to follow the sentence above; a count and kBatchB complete it, as in " У 3
// закупка по партии."
inline constexpr const char* kBatchA = " У ";
inline constexpr const char* kBatchB = " закупка по партии.";
inline constexpr const char* kTopNet = " · чистыми ";
inline constexpr const char* kTopUnknown = " · закупка неизвестна";
// Needs both wordings, as a save dialog is outside the panel; the same goes for the confirmation
// below.
inline constexpr const char* kSaveTitleRu = "Сохранить отчёт по продажам";
inline constexpr const char* kSaveTitleEn = "Save sales report";
inline constexpr const char* kSavedRu = "Отчёт сохранён";
inline constexpr const char* kSavedEn = "Report saved";

// ---- the list ----
inline constexpr const char* kNoList = "Списка продаж за этот период сервер не прислал.";
// Ends in a space for a number, while kMoreSales is complete and needs none.
inline constexpr const char* kMore = "Ещё ";
inline constexpr const char* kMoreSales = "Ещё продажи";
// Tells the user that the sorting covers only the sales loaded so far; the ending offers to load
// the rest, since the true order may change with them.
inline constexpr const char* kSortedA = "Отсортированы ";
inline constexpr const char* kSortedB = " — загрузить все";
inline constexpr const char* kColSkin = "Скин";
inline constexpr const char* kColSold = "Продано за";
inline constexpr const char* kColCost = "Закупка";
inline constexpr const char* kColProfit = "Прибыль";
inline constexpr const char* kColWhen = "Когда";
inline constexpr const char* kItem = "предмет";
inline constexpr const char* kBuyerPaid = "Покупатель заплатил";
inline constexpr const char* kCameToMarket = "Пришло на маркет";
inline constexpr const char* kNetLow = "чистыми";
// The tilde marks the purchase price as approximate. With kSold it reads "купил ~80 → продал 100",
// and the sale price has no such mark.
inline constexpr const char* kBought = "купил ~";
inline constexpr const char* kSold = " → продал ";
inline constexpr const char* kCameInLine = "пришло ";
// Used without a number, where the minute form would say "0 мин назад".
inline constexpr const char* kJustNow = "только что";
inline constexpr const char* kMinAgo = " мин назад";
inline constexpr const char* kHoursAgo = " ч назад";
inline constexpr const char* kDisputeTip = "Экспорт для спора";
// Ends in a colon and a space because the buyer or a detail follows; the repeat-buyer texts end
// the same way for their count.
inline constexpr const char* kBlackRu = "Покупатель в чёрном списке: ";
inline constexpr const char* kBlackEn = "Blacklisted buyer: ";
inline constexpr const char* kRepeatRu = "Продаж этому покупателю: ";
inline constexpr const char* kRepeatEn = "Sales to this buyer: ";
inline constexpr const char* kDisputeRu = "Экспорт сделки для спора";
inline constexpr const char* kDisputeEn = "Trade export for dispute";
inline constexpr const char* kClose = "Закрыть";
inline constexpr const char* kCopy = "Скопировать";
inline constexpr const char* kCopied = "Экспорт скопирован в буфер обмена";

}  // namespace quandrel::salesObjectTexts

/*
 * Holds the wording of the sales statistics screen as constant pairs, the Russian half first and
 * the English half second. Many entries are fragments, not sentences: a number, a sum or a period
 * goes between two of them, so their leading and trailing spaces, dots and brackets are part of
 * the layout. Pieces named with A and B belong together and have to be taken in the same language,
 * because word order may differ between the halves. Fee rates are written out as plain text and do
 * not follow a rate changed elsewhere.
 */
#pragma once
// Texts of the sales statistics screen, its pieces and its sale lines. Many exist only in
// Russian and read the same in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::salesStatsTexts {

// ---- frame ----
inline constexpr Text kFailedStats{"Не удалось загрузить статистику", "Failed to load stats"};
// The 5%, 5% and 1% are typed in here and again in kCameHint, kCameTip, kOutlayHint,
// kBeforeFeesHint and kCardNote, so a changed fee means editing each of them in both halves.
inline constexpr Text kFeesHint{"Что остаётся на руках после всех комиссий: 5% маркета за продажу и 5% за вывод. "
                                "Закупка посчитана с 1% за пополнение lis-skins.",
                                "What is left after every fee: the market’s 5% on the sale and 5% on withdrawal. "
                                "Purchases include lis-skins’ 1% top-up."};
inline constexpr Text kMore{"Ещё", "Ещё"};

// ---- periods ----
inline constexpr Text kDay{"Сутки", "Сутки"};
inline constexpr Text kWeek{"7 дней", "7 дней"};
inline constexpr Text kMonth{"30 дней", "30 дней"};
inline constexpr Text kAll{"Всё", "Всё"};
inline constexpr Text kQuarter{"90 дней", "90 дней"};
inline constexpr Text kYear{"Год", "Год"};
inline constexpr Text kOtherPeriod{"Другой период", "Другой период"};
inline constexpr Text kForDay{"за сутки", "за сутки"};
inline constexpr Text kForAllTime{"за всё время", "за всё время"};
inline constexpr Text kForYear{"за год", "за год"};
// Needs a number and a day word after it, while kForDay, kForAllTime and kForYear are complete
// phrases. The day words carry no space, so "за 7 дней" needs one added after the 7.
inline constexpr Text kFor{"за ", "за "};
// Russian picks the day word by the number's last digits: 1 and 21 take kDayOne, 2 to 4 and 23
// take kDayFew, and 5, 11 to 14 and 20 take kDayMany.
inline constexpr Text kDayOne{"день", "день"};
inline constexpr Text kDayFew{"дня", "дня"};
inline constexpr Text kDayMany{"дней", "дней"};

// ---- headline ----
inline constexpr Text kNoSalesDay{"За сутки продаж ещё не было. Бот продаёт дальше — загляните позже или выберите "
                                  "период длиннее.",
                                  "За сутки продаж ещё не было. Бот продаёт дальше — загляните позже или выберите "
                                  "период длиннее."};
inline constexpr Text kNoSales{"За этот период продаж нет.", "За этот период продаж нет."};
// The empty table and the empty top page read the other way round.
inline constexpr Text kNoPeriodSales{"Продаж за этот период нет.", "Продаж за этот период нет."};
inline constexpr Text kNetFor{"чистыми ", "чистыми "};
// Follows a percentage whose base is the purchase cost, not the revenue: a profit of 120 on
// purchases of 1,000 reads "12% к закупке".
inline constexpr Text kOnCost{" к закупке", " к закупке"};
inline constexpr Text kBy{" · по ", " · по "};
inline constexpr Text kOf{" из ", " из "};
// The genitive, used after kOf: "из 21 продажи" but "из 22 продаж". Numbers ending in 1, except
// those ending in 11, take this form and the rest take kSalesGen, so the three forms from kSaleOne
// on cannot stand in here.
inline constexpr Text kSaleGen{"продажи", "продажи"};
inline constexpr Text kSalesGen{"продаж", "продаж"};
inline constexpr Text kCameFor{"пришло ", "пришло "};
inline constexpr Text kCostUnknown{" · закупка неизвестна", " · закупка неизвестна"};
// Three forms for a plain count: 1 продажа, 3 продажи, 5 or 11 продаж.
inline constexpr Text kSaleOne{"продажа", "продажа"};
inline constexpr Text kSaleFew{"продажи", "продажи"};
inline constexpr Text kSaleMany{"продаж", "продаж"};
inline constexpr Text kCame{"пришло", "пришло"};
// Only the sale fee is off this sum, not the withdrawal fee: a sale at 1,000 comes in as 950.
inline constexpr Text kCameHint{"Сумма продаж после 5% комиссии маркета за продажу.",
                                "Сумма продаж после 5% комиссии маркета за продажу."};
inline constexpr Text kHeld{"в холде", "в холде"};
inline constexpr Text kHeldPieces{"в холде · ", "в холде · "};
inline constexpr Text kPieces{" шт.", " шт."};
// The holder's name goes between this and kHeldHintB. Both languages use a singular verb after it,
// so the name must be singular too. The English half says "the profit above", which ties the hint
// to a place below the profit figure.
inline constexpr Text kHeldHintA{"Эти продажи уже посчитаны в прибыли — деньги за них ",
                                 "These sales are already counted in the profit above — "};
inline constexpr Text kHeldHintB{" пока держит у себя.", " is just still holding the money."};
inline constexpr Text kNetDot{" чистыми · ", " чистыми · "};
inline constexpr Text kCameDot{" · пришло ", " · пришло "};

// ---- trace ----
inline constexpr Text kTraceDay{"Прибыль за сутки, продажа за продажей", "Прибыль за сутки, продажа за продажей"};
// With a period between, kTraceA and kTraceB give "Прибыль за 7 дней, продажа за продажей".
// Putting kForDay there yields exactly kTraceDay, so a rewording of one has to be repeated in the
// other.
inline constexpr Text kTraceA{"Прибыль ", "Прибыль "};
inline constexpr Text kTraceB{", продажа за продажей", ", продажа за продажей"};
inline constexpr Text kNow{"сейчас", "сейчас"};
inline constexpr Text kHoursBack{" ч", " ч"};

// ---- reports ----
inline constexpr Text kRounds{"Круги сделок", "Круги сделок"};
inline constexpr Text kByAccount{"По аккаунтам", "По аккаунтам"};
inline constexpr Text kLosses{"Где теряются деньги", "Где теряются деньги"};
inline constexpr Text kTop{"Топ по выручке", "Top by revenue"};
inline constexpr Text kTax{"Налоговый отчёт", "Tax report"};
inline constexpr Text kCsv{"CSV", "CSV"};
inline constexpr Text kExportCsv{"Экспорт в CSV", "Export to CSV"};
inline constexpr Text kSaveSales{"Сохранить отчёт по продажам", "Save sales report"};
inline constexpr Text kSaved{"Отчёт сохранён", "Report saved"};

// ---- dispute ----
inline constexpr Text kDispute{"Экспорт для спора", "Export for dispute"};
inline constexpr Text kDisputeTitle{"Экспорт сделки для спора", "Trade export for dispute"};
inline constexpr Text kClose{"Закрыть", "Close"};
inline constexpr Text kCopy{"Скопировать", "Copy"};
inline constexpr Text kCopied{"Экспорт скопирован в буфер обмена", "Export copied to clipboard"};

// ---- buyer ----
inline constexpr Text kBlacklisted{"Покупатель в чёрном списке: ", "Blacklisted buyer: "};
// The colon keeps the count out of the grammar, so 1, 2 and 5 all fit without choosing a plural
// form.
inline constexpr Text kRepeat{"Продаж этому покупателю: ", "Sales to this buyer: "};

// ---- history ----
inline constexpr Text kDaySales{"Продажи за сутки · ", "Продажи за сутки · "};
inline constexpr Text kAllSales{"Все продажи · ", "All sales · "};
// Russian puts "осталось" before the number and English puts "left" after it: "(осталось 40)"
// against "(40 left)". Mixing languages between the two parts would lose the word or double it.
inline constexpr Text kShowMoreA{"Показать ещё (осталось ", "Show more ("};
inline constexpr Text kShowMoreB{")", " left)"};
inline constexpr Text kSortedA{"Отсортированы ", "Отсортированы "};
inline constexpr Text kSortedB{" — загрузить все", " — загрузить все"};
inline constexpr Text kBought{"купил ", "купил "};
inline constexpr Text kSold{"продал ", "продал "};
inline constexpr Text kArrow{" → ", " → "};
// The line break is part of the text and makes it two lines high. kCostUnknown says the same in
// one line and starts with a dot, to be appended to other text.
inline constexpr Text kCostUnknownTwo{"закупка\nнеизвестна", "закупка\nнеизвестна"};
inline constexpr Text kNet{"чистыми", "чистыми"};
inline constexpr Text kPaidTip{"Сколько заплатил покупатель", "Сколько заплатил покупатель"};
// Differs from kPaidTip by the sale fee: a buyer who paid 1,000 brings 950 to the market.
inline constexpr Text kCameTip{"Пришло на маркет (после 5% за продажу)", "Пришло на маркет (после 5% за продажу)"};

// ---- table head ----
inline constexpr Text kColSkin{"Скин", "Скин"};
inline constexpr Text kColSold{"Продано за", "Продано за"};
inline constexpr Text kColCost{"Закупка", "Закупка"};
inline constexpr Text kColProfit{"Прибыль", "Прибыль"};
inline constexpr Text kColWhen{"Когда", "Когда"};

// ---- top skins ----
inline constexpr Text kNoCostSet{" шт. · цена закупки не указана", " pcs. · purchase price not set"};
inline constexpr Text kPiecesNet{" шт. · чистыми ", " шт. · чистыми "};

// ---- total card ----
inline constexpr Text kHowCounted{"Как посчитано", "Как посчитано"};
inline constexpr Text kCameToMarket{"Пришло на маркет · ", "Пришло на маркет · "};
// Opens a bracket after a count of sales; the code that adds the bracket's contents has to close
// it.
inline constexpr Text kSalesOf{" продаж (", " sales ("};
inline constexpr Text kNetProfit{"Чистая прибыль", "Чистая прибыль"};
inline constexpr Text kOfEstimated{"Из неё по оценке закупки", "Из неё по оценке закупки"};
// Ends in a dash and a space, so the profit from known purchase prices must follow. The estimated
// part is inside the net profit, not on top of it: with 1,000 net and 300 estimated, the sum to
// append is 700.
inline constexpr Text kEstimatedHint{"Прибыль продаж, у которых цена закупки не из чека, а по оценке рынка. Уже входит "
                                     "в чистую прибыль; по известной закупке — ",
                                     "Прибыль продаж, у которых цена закупки не из чека, а по оценке рынка. Уже входит "
                                     "в чистую прибыль; по известной закупке — "};
inline constexpr Text kOutlay{"Закупка проданного", "Закупка проданного"};
// The cost includes the top-up fee and is the base of the percentage: a copy priced at 1,000
// counts as 1,010, and a profit of 101 on it is 10%.
inline constexpr Text kOutlayHint{"Цена закупки проданных копий с 1% за пополнение lis-skins — от неё считается процент.",
                                  "Цена закупки проданных копий с 1% за пополнение lis-skins — от неё считается процент."};
inline constexpr Text kBeforeFees{"Прибыль до комиссий", "Прибыль до комиссий"};
// Buyers' payments minus purchases: 1,500 paid against a cost of 1,000 gives 500, with neither 5%
// fee taken off.
inline constexpr Text kBeforeFeesHint{"Сколько заплатили покупатели минус закупка, без 5% за продажу и 5% за вывод.",
                                      "Сколько заплатили покупатели минус закупка, без 5% за продажу и 5% за вывод."};
inline constexpr Text kSaleFee{"Комиссия маркета за продажу", "Комиссия маркета за продажу"};
// "Из них" refers back to a sum already named, so this row makes sense only beneath that sum.
inline constexpr Text kStillHeld{"Из них ещё в холде", "Из них ещё в холде"};
inline constexpr Text kCardNote{"Чистая прибыль — после 5% за продажу и 5% за вывод, закупка с 1% за пополнение. "
                                "Процент — от закупки проданного.",
                                "Чистая прибыль — после 5% за продажу и 5% за вывод, закупка с 1% за пополнение. "
                                "Процент — от закупки проданного."};
// The number between the halves counts the sales whose purchase price is known: 18 when 2 of 20
// lack one.
inline constexpr Text kCountedA{"Посчитано по ", "Посчитано по "};
inline constexpr Text kCountedB{" продаж: у остальных закупка неизвестна.", " продаж: у остальных закупка неизвестна."};
// Legend for the "~" mark. It explains something only if the estimated figures carry this same
// character.
inline constexpr Text kTildeA{"«~» — у ", "«~» — у "};
inline constexpr Text kTildeB{" продаж закупка по оценке lis-skins.", " продаж закупка по оценке lis-skins."};
// Takes a bare number of copies. The Russian kBatchB adds "шт." itself and the English one adds no
// unit: "(3 шт.)" against "(3)".
inline constexpr Text kBatchA{"Цена закупки взята с lis-skins на момент продажи первой позиции текущей партии (",
                              "Cost taken from the lis-skins price when the current batch first sold ("};
inline constexpr Text kBatchB{" шт.) — точной цены закупки не указано.", ") — no exact purchase price entered."};

}  // namespace quandrel::salesStatsTexts

/*
 * Gives the money and operator panels their wording, in two forms that are not interchangeable.
 * Plain C strings are Russian only and are mostly fragments to be joined with values, while Text
 * constants carry both languages and take values through numbered markers. A line made from
 * fragments has a fixed order, usually Head, value, Tail, and the spaces, separators and brackets
 * at their edges belong to the finished sentence. Several texts also state fee rates, day limits
 * or definitions, so they must stay in step with the code that computes the figures.
 */
#pragma once
// Texts of the money-insight, feedback and operator panels. Most are Russian in both languages;
// the market intel cards and the hosts' titles carry both.
#include "l10n/app_localizations.h"

namespace quandrel::insightPanelTexts {

// ---- shared ----
inline constexpr const char* kRetry = "Повторить";
// In lower case and without a full stop, so that it can follow a prefix such as kPnlFailed: "Не
// удалось загрузить: ответ сервера не прочитался".
inline constexpr const char* kUnreadable = "ответ сервера не прочитался";
// The abbreviation fits any count, where the full Russian word would change its form: 1 день, 2
// дня, 5 дней. kPieces works the same way.
inline constexpr const char* kDays = " дн.";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kDash = "—";

// ---- profit by account ----
inline constexpr const char* kPnlTitle = "По аккаунтам";
inline constexpr const char* kPnlFailed = "Не удалось загрузить: ";
inline constexpr const char* kPnlNone = "Аккаунтов пока нет.";
// Defines the columns for the reader. A sale at 100 adds 95 to turnover, and a profit of 200 on a
// capital of 1000 is a ROI of 20%. Sales without a known purchase price count in turnover but not
// in profit, so the two figures may cover different sets of sales.
inline constexpr const char* kPnlNote =
    "Оборот — что пришло на маркет после 5% за продажу. Прибыль — после всех комиссий, только по продажам с "
    "известной закупкой. ROI — прибыль к капиталу аккаунта сейчас: скины по ценам портфеля плюс деньги в холде.";
// The same rates are spelled out again in kLossFeeNote, and the sale fee also in kPnlNote. A
// change of rate has to reach all three.
inline constexpr const char* kPnlFeeTip = "После 5% за продажу, 5% за вывод и 1% за пополнение.";
inline constexpr const char* kColAccount = "Аккаунт";
inline constexpr const char* kColSold = "Продано";
inline constexpr const char* kColTurnover = "Оборот";
inline constexpr const char* kColProfit = "Прибыль";
inline constexpr const char* kColCapital = "Капитал";
inline constexpr const char* kColRoi = "ROI";
inline constexpr const char* kColCancels = "Отмены";
// The first link of a one-line card: count, this, turnover, kCardCapital, capital, kCardCancels,
// cancellations. With sample values: "12 продано · оборот 300 · капитал 900 · отмен 1".
inline constexpr const char* kCardSold = " продано · оборот ";
inline constexpr const char* kCardCapital = " · капитал ";
inline constexpr const char* kCardCancels = " · отмен ";

// ---- loss causes ----
inline constexpr const char* kLossTitle = "Где теряются деньги · ";
inline constexpr const char* kLossFailed = "Не удалось посчитать: ";
// Speaks only of sales whose purchase price is known. It must not be shortened to "no losses",
// since sales without that price are not judged here.
inline constexpr const char* kLossNone = "Убыточных продаж с известной закупкой за этот период нет.";
inline constexpr const char* kLossSkippedHead = "Не учтено ";
// Follows kLossSkippedHead and a count. It explains the gap in the totals: a cost taken from
// today's price is not what was paid, so such sales say nothing reliable about a loss.
inline constexpr const char* kLossSkippedTail = " продаж, у которых закупка известна только по сегодняшней цене lis-skins.";
inline constexpr const char* kLossSkinsNote = "Скины, на которых потеряно больше всего. Нажмите — откроется вся история скина.";
inline constexpr const char* kLossShowAll = "Показать все ";
inline constexpr const char* kLossFold = "Свернуть";
inline constexpr const char* kLossByMonth = "По месяцам:";
inline constexpr const char* kLossCaptionHead = "Потеряно на ";
inline constexpr const char* kLossCaptionTail = " убыточных продажах";
// Has no Tail: the amount closes the sentence. kLossCaptionHead, by contrast, needs its count and
// then kLossCaptionTail.
inline constexpr const char* kLossAvoidableHead =
    "Если бы дешёвые продажи прошли по цене, которую платили покупатели, сохранилось бы ";
// Shows why a sale above the purchase price can still be a loss. Bought at 100, a copy counts as
// 101; sold at 110 it leaves 104.50, and about 99.28 once the payout fee is taken from that, so
// about 1.7 is lost.
inline constexpr const char* kLossFeeNote = "Убыток — закупка с 1% за пополнение против продажи после 5% за продажу и 5% за вывод.";
inline constexpr const char* kLossEstimatedHead = "У ";
inline constexpr const char* kLossEstimatedTail = " продаж закупка по оценке.";

// ---- stuck stock ----
inline constexpr const char* kStuckTitle = "Застрявший товар";
// Starts a sentence that runs through the kStuckSummary pieces in the order they are declared.
// With 14 days, 6 copies and 120 it reads "Разблокированы 14+ дн. назад и не проданы: 6 копий на
// 120 по закупке". kStuckSummaryShort and the missing amount can be added at the end.
inline constexpr const char* kStuckSummaryHead = "Разблокированы ";
inline constexpr const char* kStuckSummaryDays = "+ дн. назад и не проданы: ";
inline constexpr const char* kStuckSummaryCopies = " копий на ";
inline constexpr const char* kStuckSummaryOutlay = " по закупке";
inline constexpr const char* kStuckSummaryShort = " — до безубытка по стакану не хватает ";
// Says the same as kStuckSummaryShort but opens its own sentence, hence the capital letter and no
// leading dash. kStuckShort is the short form for use inside a line.
inline constexpr const char* kStuckCauseShort = "До безубытка не хватает ";
// Takes the number of copies before kStuckDoorsClearMid and the extra money before
// kStuckDoorsClearTail. The comparison is with the purchase price first and the order book second,
// so swapping the two values changes the meaning.
inline constexpr const char* kStuckDoorsClearHead = "Другая дверь (ордер маркета, waxpeer) взяла бы не ниже закупки ";
inline constexpr const char* kStuckDoorsClearMid = " копий — на ";
inline constexpr const char* kStuckDoorsClearTail = " больше стакана. Только расчёт: бот там не продаёт.";
// The counterpart for when no other place would cover the purchase price. It needs no figures, and
// it points to the buying price as the cause.
inline constexpr const char* kStuckDoorsNone =
    "Другие двери (ордер маркета, waxpeer) тоже ниже закупки: дело в цене покупки, а не в том, где продавать.";
inline constexpr const char* kStuckFoldOpen = "Свернуть";
// Leaves a bracket open for the count, so the caller adds the number and the closing bracket:
// "Скины (6)". kStuckFoldOpen is complete as it stands.
inline constexpr const char* kStuckFoldClosed = "Скины (";
inline constexpr const char* kStuckMore = "Ещё ";
inline constexpr const char* kStuckClosing =
    "Только расчёт: бот не продаёт в других местах и ничего не меняет — двери показаны, чтобы было видно, где "
    "копия дороже стакана.";
inline constexpr const char* kStuckCopiesOn = " шт. на ";
inline constexpr const char* kStuckShort = "не хватает ";
inline constexpr const char* kStuckRateHead = "рынок берёт ~";
inline constexpr const char* kStuckRateTail = " в нед.";
// Stands between a price and its verdict: "12 за копию — не ниже закупки". kStuckClears and
// kStuckBelow are the two possible endings.
inline constexpr const char* kStuckPerCopy = " за копию — ";
inline constexpr const char* kStuckClears = "не ниже закупки";
inline constexpr const char* kStuckBelow = "тоже ниже закупки";
inline constexpr const char* kStuckSwapHead = "Обмен на tradeit за ";
inline constexpr const char* kStuckSwapInstead = " вместо ";
inline constexpr const char* kStuckSwapClears = ", не ниже закупки";
// Closes a bracket that none of the swap pieces opens, so the text before kStuckSwapHead has to
// open it. kStuckSwapClears starts with its own comma and can be left out without breaking the
// sentence.
inline constexpr const char* kStuckSwapTail = "; у взятого скина ещё неделя лока)";

// ---- feedback lines ----
inline constexpr const char* kBuyAsk = "Не купили? Почему:";
// Replaces the question once an answer exists, as kMonthAnswered does for the report; the chosen
// answer follows the colon.
inline constexpr const char* kBuyAnswered = "Ваш ответ:";
inline constexpr const char* kMonthAsk = "Довольны отчётом?";
inline constexpr const char* kMonthAnswered = "Ваша оценка:";
inline constexpr const char* kMonthGood = "👍 Да";
inline constexpr const char* kMonthBad = "👎 Нет";
inline constexpr const char* kMonthWhat = "Что не так:";

// ---- challenger shadow ----
inline constexpr const char* kShadowClosed = "Тень претендентов: как поставил бы learned-v1";
inline constexpr const char* kShadowOpen = "Скрыть тень претендентов";
// A fixed sentence that is not built from the setting it mentions. If CHALLENGER_ORDER were
// switched on, the claim that the order is not used would become untrue and the text would have to
// change.
inline constexpr const char* kShadowFixed =
    "Порядок претендента в тени: список им не ставится (CHALLENGER_ORDER выключен), покупок нет. Смотрите на смысл до "
    "первой победы: место правил, причины выбора.";
inline constexpr const char* kShadowFailed = "Не удалось загрузить — ";
inline constexpr const char* kShadowPicksOn = " выборов на ";
// Opens a bracket that the other shadow pieces do not close. The closing one is added after the
// last value that belongs inside.
inline constexpr const char* kShadowRules = " (правила — ";
inline constexpr const char* kShadowOverlap = " · совпало с правилами ";
inline constexpr const char* kShadowLeading = "Чаще всего в причинах: ";
inline constexpr const char* kShadowRulesOnly = "Правила взяли, претендент — нет: ";
inline constexpr const char* kShadowNoneHead = "У ";
inline constexpr const char* kShadowNoneTail = " ещё нет выборов в тени.";
inline constexpr const char* kShadowPromise = " · обещание ";
inline constexpr const char* kShadowRulesToo = "правила взяли тоже";
inline constexpr const char* kShadowNoDayRow = "строки дня нет";
inline constexpr const char* kShadowRulesPlaceHead = "у правил ";
// The ending is glued to the number without a space: 3 gives "у правил 3-е место". It agrees with
// the noun, so it suits any place number.
inline constexpr const char* kShadowRulesPlaceTail = "-е место";
inline constexpr const char* kShadowWhy = "Почему: ";

// ---- win-back ----
inline constexpr const char* kWinBackFailed = "Тихие клиенты: не удалось загрузить — ";
inline constexpr const char* kWinBackTitle = "Тихие клиенты · ";
// Joins the two counts after kWinBackTitle: "Тихие клиенты · 3 из 20".
inline constexpr const char* kWinBackOf = " из ";
inline constexpr const char* kWinBackNone = "Тихих клиентов нет";
// Breaks off before the interval, which the caller appends, so the minimum gap between messages is
// not fixed in the text. The 14 days are fixed, both here and in kWinBackNoneNote, and have to
// match the rule that selects quiet clients.
inline constexpr const char* kWinBackNote =
    "Бот не работает 14+ дней: ни продаж, ни заходов. Сообщение уходит только по вашей кнопке, одному человеку не "
    "чаще раза в ";
inline constexpr const char* kWinBackNoneNote =
    "У всех одобренных клиентов бот работает, или они заходили и продавали за последние 14 дней.";
inline constexpr const char* kWinBackQuiet = "тихо ";
inline constexpr const char* kWinBackStopped = "стоят ";
inline constexpr const char* kWinBackWritten = "писали ";
inline constexpr const char* kWinBackField = "Текст сообщения";
inline constexpr const char* kWinBackNotSent = "Не отправлено: ";
// Names the channel that was used, as kWinBackMail does. The choice therefore has to rest on how
// the message went out, not on what was planned.
inline constexpr const char* kWinBackTelegram = "Отправлено в Telegram.";
inline constexpr const char* kWinBackMail = "Отправлено на почту.";
inline constexpr const char* kWinBackLock = "Следующее сообщение — не раньше ";
// Begins the confirmation question: this, then kWinBackOwnText or kWinBackDraft, then
// kWinBackAskTail, as in "Отправить черновик? Через Telegram…". Both inserts read the same in the
// accusative, so they fit without changing form.
inline constexpr const char* kWinBackAsk = "Отправить ";
inline constexpr const char* kWinBackOwnText = "ваш текст";
inline constexpr const char* kWinBackDraft = "черновик";
inline constexpr const char* kWinBackAskTail = "? Через Telegram, если он подключён, иначе на почту.";
inline constexpr const char* kWinBackYes = "Да, отправить";
inline constexpr const char* kWinBackCancel = "Отмена";
inline constexpr const char* kWinBackSend = "Отправить";
inline constexpr const char* kWinBackRestore = "Вернуть черновик";

// ---- investor summary ----
inline constexpr const char* kShowcaseTitle = "Сводка для инвестора";
// A promise about content: weekly figures for all clients together, with no people, accounts or
// deals. A more detailed column in the exported page or table would contradict it.
inline constexpr const char* kShowcaseNote =
    "Оборот, продажи, комиссия, прибыль торговли, доля проданного и время до продажи — по неделям, по всем клиентам "
    "вместе, без людей, аккаунтов и сделок.";
inline constexpr const char* kShowcaseHtml = "Страница для встречи";
inline constexpr const char* kShowcaseCsv = "Таблица CSV";
inline constexpr const char* kShowcaseBusy = "Готовлю…";
inline constexpr const char* kShowcaseDialog = "Сохранить сводку для инвестора";
inline constexpr const char* kShowcaseSaved = "Сводка сохранена";
inline constexpr const char* kShowcaseFileHead = "dezudada-vodave-";
inline constexpr const char* kFileNotSaved = "Не удалось сохранить файл: ";

// ---- service heartbeat ----
inline constexpr const char* kPulseTitle = "Пульс служб";
// Ends in a colon without a space, unlike kFileNotSaved, so a list placed on the same line needs
// its own gap.
inline constexpr const char* kPulseDeferred = "Не видны бэкенду (свои журналы на серверах):";

// ---- market intel ----
inline constexpr Text kDecisionsNone{
    "Бот ещё не принял ни одного автоматического решения, которое можно оценить. Каждое проверяется через неделю "
    "после того, как оно принято.",
    "The bot has not yet made an automatic decision old enough to judge. Each one is scored a week after it was made."};
// The last per cent sign is literal: QString::arg replaces a per cent sign only where a digit
// follows it. With 12 and 75 the English line is "12 decisions · worked 75%".
inline constexpr Text kDecisionsWorked{"%1 решений · сработало %2%", "%1 decisions · worked %2%"};
inline constexpr Text kDecisionsPending{"Ждут оценки: %1", "Awaiting evaluation: %1"};
inline constexpr Text kHourQuiet{"Суточные пересчёты идут в %1:00 UTC — это действительно один из самых тихих часов.",
                                 "Daily sweeps run at %1:00 UTC, which really is one of the quietest hours."};
// Takes the sweep hour first and the quietest hour second, both as bare hours because ":00 UTC" is
// in the text. It contradicts itself if both are equal; kHourQuiet covers that case and needs only
// the sweep hour.
inline constexpr Text kHourLoud{"Суточные пересчёты идут в %1:00 UTC, но самый тихий час — %2:00 UTC.",
                                "Daily sweeps run at %1:00 UTC, but the quietest hour is %2:00 UTC."};
// The kind and direction labels are lower-case fragments for use inside a line about a decision,
// not headings.
inline constexpr Text kKindAutoFloor{"по цене продаж", "tracking sale prices"};
inline constexpr Text kKindColdStock{"залежавшийся товар", "stock that stopped moving"};
inline constexpr Text kKindSellThrough{"по скорости продаж", "tracking sell-through"};
inline constexpr Text kDirectionRaise{"подъём порога", "floor raised"};
inline constexpr Text kDirectionLower{"снижение порога", "floor lowered"};
inline constexpr Text kRevenueLine{"Выручка: %1 → %2", "Revenue: %1 → %2"};
// Holds two before-and-after pairs: margin in %1 and %2, then the number of sales behind each in
// %3 and %4. The counts matter because a margin resting on 3 sales says far less than one resting
// on 40.
inline constexpr Text kMarginLine{"Маржа: %1 → %2 (продаж с известной ценой закупки: %3 → %4)",
                                  "Margin: %1 → %2 (sales with a known cost: %3 → %4)"};
// %1 is the change in the comparison group and sits inside the brackets, while %2 is the result
// against that group. Any minus sign has to come with the value, as the text adds only the per
// cent sign after %1.
inline constexpr Text kControlLine{"Против похожих скинов без решений (те же недели, та же цена, у них %1%): %2",
                                   "Against similar untouched skins (same weeks, same price band, they moved %1%): %2"};
inline constexpr Text kPremiumHeading{"Наценку мы почти не проверяли", "We have barely tested a premium"};
// The 1.1 limit is part of both texts, with a decimal comma in Russian and a point in English. The
// share passed as %2 has to be counted against that same limit.
inline constexpr Text kPremiumText{
    "Обычно бот стоит ×%1 к самому дешёвому предложению, а выше ×1,1 держался всего %2% дней. Пока мы не просили "
    "дороже, никакая история не скажет, сколько покупатель готов заплатить.",
    "The bot normally sits at x%1 of the cheapest competing offer, and spent only %2% of days above x1.1. Until we "
    "ask for more, no amount of history can say what a buyer would pay."};
// 100 means that asking more costs no sales; 80 means that skins sell at four fifths of the usual
// rate.
inline constexpr Text kRetention{"Когда просим дороже — продаём %1% от обычного темпа",
                                 "Asking more, we sell at %1% of the usual rate"};
inline constexpr Text kCompared{"Сравнимых скинов: %1 из %2", "Comparable skins: %1 of %2"};
// Price multiples come first and sales per day second, each as before and after: "x1.00 → x1.12 ·
// 0.5 → 0.4 sales/day".
inline constexpr Text kElasticityRow{"×%1 → ×%2 · %3 → %4 продаж в день", "x%1 → x%2 · %3 → %4 sales/day"};
inline constexpr Text kVerdictInsensitive{"Цена не мешает", "Price no obstacle"};
inline constexpr Text kVerdictSensitive{"Цена мешает", "Price hurts"};
// Keeps missing evidence apart from kVerdictInsensitive. Too little data must not be shown as
// proof that price does not matter.
inline constexpr Text kVerdictUntested{"Не проверено", "Untested"};
inline constexpr Text kForecast{"С того, что уже на складе: %1 выручки, %2 прибыли.",
                                "From stock already on hand: %1 revenue, %2 profit."};
// Order of values: money, copies, distinct skins. One skin can have several copies, so the third
// number cannot exceed the second.
inline constexpr Text kIdleFrozen{"%1 лежит в %2 копиях (%3 скинов), которые не продались ни разу.",
                                  "%1 sits in %2 copies (%3 skins) that never sold once."};
// Prices the idle stock at what the moving stock earns. If 300 is frozen and working stock returns
// 2% a week, the figure is 6 a week.
inline constexpr Text kIdleForegone{"При доходности работающего склада это %1 в неделю мимо кассы.",
                                    "At the return the working stock earns, that is %1 a week given up."};
// Days of stock first, pieces left second, money at risk third. kStockGap is about buying instead:
// %2 there is the highest price worth paying.
inline constexpr Text kStockout{"склада на %1 дн. (%2 шт.) · мимо %3", "%1 days of stock (%2 left) · %3 at risk"};
inline constexpr Text kStockGap{"%1 в неделю мимо · брать до %2", "%1 a week missed · buy up to %2"};

// ---- hosts ----
inline constexpr Text kSalesTitle{"Статистика продаж", "Sales stats"};
inline constexpr Text kPortfolioTitle{"Портфель", "Portfolio"};
inline constexpr Text kPerformanceTitle{"Доходность", "Performance"};
inline constexpr Text kSectionPrice{"Цена и спрос", "Price and demand"};
inline constexpr Text kSectionNextWeek{"Следующая неделя", "Next week"};
inline constexpr Text kSectionFrozen{"Замороженные деньги", "Frozen capital"};
inline constexpr Text kSectionDecisions{"Решения бота", "The bot's own decisions"};
// Complete without a reason, unlike kPnlFailed, so nothing should be appended to it.
inline constexpr Text kPerformanceFailed{"Не удалось загрузить отчёт", "Could not load the report"};
inline constexpr const char* kResultsTitle = "Мои результаты";
inline constexpr const char* kResultsReport = "Отчёт за месяц";
inline constexpr const char* kResultsNoReport = "Отчёта нет.";
inline constexpr Text kAdminUsersTitle{"Пользователи", "Users"};
inline constexpr Text kRefresh{"Обновить", "Refresh"};
inline constexpr Text kDataHeading{"Данные", "Data"};

}  // namespace quandrel::insightPanelTexts

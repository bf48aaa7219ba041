/*
 * Holds the fixed wording of two panels, the summary and the performance report, as compile-time
 * constants with no logic. An entry is a Text pair, the Russian string first and the string for
 * the English interface second; where the halves are equal, Russian shows in both. Longer lines
 * are cut into pieces ending in A, B, C and D, meant to be joined in that order with figures
 * between them. Spaces, dots and percent signs belong to the pieces, so the figures go in bare.
 */
#pragma once
// Texts of the summary and performance objects. A single form is shown in every language.
#include "l10n/app_localizations.h"

namespace quandrel::summaryObjectTexts {

// ---- the summary ----
inline constexpr Text kReportTitle{"Сводка", "Сводка"};
inline constexpr Text kReportGathering{"Собираю сводку…", "Собираю сводку…"};
inline constexpr Text kReportFailed{"Сводка не загрузилась", "Сводка не загрузилась"};
inline constexpr Text kRefresh{"Обновить", "Обновить"};
inline constexpr Text kEarnedWeek{"заработано за 7 дней", "earned in the last 7 days"};
inline constexpr Text kFromStock{"Со склада за следующую неделю", "Со склада за следующую неделю"};
inline constexpr Text kInHold{"В холде у площадки", "In the platform’s settlement hold"};
// Ends with its own separator, so the amount follows directly, as in "Заморожено · 40".
inline constexpr Text kFrozenFigure{"Заморожено · ", "Заморожено · "};
inline constexpr Text kPieces{" шт.", " шт."};
inline constexpr Text kJoin{" · ", " · "};
// Joined with two counts, A, B and C read "посчитано по 3 из 5 аккаунтов — остальные ещё не
// опрашивались". The wording fits only a partial count, since it says the rest are unread; for a
// full one there is the pair kAllA and kAllB.
inline constexpr Text kCountedA{"посчитано по ", "counted across "};
inline constexpr Text kCountedB{" из ", " of "};
inline constexpr Text kCountedC{" аккаунтов — остальные ещё не опрашивались",
                                " accounts — the rest have not been read yet"};
inline constexpr Text kAllA{"по всем ", "across all "};
inline constexpr Text kAllB{" аккаунтам", " accounts"};
inline constexpr Text kLegacy{"старый запас до бота: ", "pre-bot stock: "};
// A and B wrap one amount into a full sentence, and B brings the closing period.
inline constexpr Text kOnHandA{"С того, что реально на складе: ", "From stock actually on hand: "};
inline constexpr Text kOnHandB{" за следующую неделю.", " next week."};
// B opens with the percent sign, so the figure between must come without one: 12 gives "Теряем 12%
// заработка…".
inline constexpr Text kStockoutA{"Теряем ", "Losing "};
inline constexpr Text kStockoutB{"% заработка просто потому, что полки пустые.", "% of the earnings simply to empty shelves."};
// The leading space shows that an amount goes in front: "40 заморожено в 6 копиях, которые не
// продаются". The count of copies goes between A and B.
inline constexpr Text kFrozenA{" заморожено в ", " frozen in "};
inline constexpr Text kFrozenB{" копиях, которые не продаются", " copies that are not selling"};
// Puts a weekly price on the frozen sum: what the same money would bring at the rate of the stock
// that does sell. The amount goes between A and B.
inline constexpr Text kFrozenCostA{"При доходности работающего склада это ", "At the return the working stock earns, that is "};
inline constexpr Text kFrozenCostB{" в неделю мимо кассы.", " a week given up."};
inline constexpr Text kQuietLosses{"Тихие потери", "Quiet losses"};
inline constexpr Text kFellThrough{"Сорвавшиеся сделки", "Sales that fell through"};
// The count stands after the label in Russian but before the words in English, so the halves of
// one piece are not translations of each other. Edit A and B together and read the joined line in
// both languages.
inline constexpr Text kStaleOffersA{"Обменов не принято: ", ""};
inline constexpr Text kStaleOffersB{" — выручкой они больше не считаются", " trade offers never accepted — no longer counted as revenue"};
inline constexpr Text kMissedPrice{"Недобрали до конкурента (7 дн.)", "Price not asked for (7d)"};
inline constexpr Text kPushedOutLine{"Вытеснены из стакана", "Pushed out of the book"};
inline constexpr Text kContested{"Спорные скины", "Contested skins"};
// Explains a stop, not an error: opposite rules moved the same price up and down, and the bot now
// leaves these skins alone.
inline constexpr Text kContestedText{"Правила толкали цену в обе стороны — бот перестал их трогать",
                                     "The rules pushed the price both ways, so the bot stopped touching them"};
inline constexpr Text kBehaviour{"Что делал бот", "What the bot did"};
// Three figures fit between the four pieces: those that worked, the total judged against, and
// those still waiting. The languages cut the sentence at different points; in kHoldC the Russian
// half introduces the third figure while the English half closes the phrase of the second. Moving
// a word from one piece to another in one language must not change the order of the figures.
inline constexpr Text kHoldA{"Удержание дна: сработало ", "Holding the bottom: "};
inline constexpr Text kHoldB{" из ", " of "};
inline constexpr Text kHoldC{", ждут оценки ", " worked, "};
inline constexpr Text kHoldD{"", " awaiting judgement"};
// Same scheme as the kHold pieces with two figures, first the changes already judged and then
// those pending.
inline constexpr Text kFloorsA{"Автокоррекций порога оценено ", ""};
inline constexpr Text kFloorsB{", ждут ", " automatic floor changes judged, "};
inline constexpr Text kFloorsC{"", " pending"};
// The opposite of kQuietHour. The two contradict each other, so only one of them can be shown for
// a given schedule.
inline constexpr Text kLoudHour{"Суточные пересчёты идут не в самый тихий час — стоит перенести.",
                                "The daily sweeps are not running in the quietest hour — worth moving."};
inline constexpr Text kQuietHour{"Суточные пересчёты идут в действительно тихий час.",
                                 "The daily sweeps run in a genuinely quiet hour."};
// Takes a share and then the total it was measured on: 30 of 250 prices reads "выставлено 12% цен
// (из 250)". The percent sign is in B and the closing bracket in C.
inline constexpr Text kBlindA{"Без реальных данных о продажах выставлено ", ""};
inline constexpr Text kBlindB{"% цен (из ", "% of prices set with no real sales data (of "};
inline constexpr Text kBlindC{")", ")"};
// The names of the venues go between A and B. B starts with the period that ends the list, so the
// list itself must not bring one.
inline constexpr Text kSourcesA{"Источники цен не отвечают: ", "Price sources not answering: "};
inline constexpr Text kSourcesB{". Сравнение с этими площадками сейчас не работает.",
                                ". Comparison against those venues is not working right now."};
inline constexpr Text kPushedFold{"Рынок ушёл от нас", "The market moved away"};
// Three figures in a row: cheaper offers, all offers, own copies. With 3, 20 and 5 the Russian
// line reads "дешевле нас 3 из 20 предложений, у нас 5 копий".
inline constexpr Text kPushedA{"дешевле нас ", ""};
inline constexpr Text kPushedB{" из ", " of "};
inline constexpr Text kPushedC{" предложений, у нас ", " offers are cheaper than us, we hold "};
inline constexpr Text kPushedD{" копий", ""};
inline constexpr Text kFailingFold{"Сделки срываются", "Sales falling through"};
// The third figure is the first two as a percentage: 3 of 20 reads "3 из 20 продаж не дошли
// (15%)". C carries both the sign and the bracket.
inline constexpr Text kFailingA{" из ", " of "};
inline constexpr Text kFailingB{" продаж не дошли (", " sales never completed ("};
inline constexpr Text kFailingC{"%)", "%)"};
inline constexpr Text kCrossFold{"Дешевле, чем на других площадках", "Cheaper than other venues"};
// Order of the parts: own price, the dearer venues, own copies. The Russian "дороже на" could also
// mean "dearer by", but the English "dearer on" shows that a venue follows kCrossB, not an amount.
inline constexpr Text kCrossA{"мы просим ", "we ask "};
inline constexpr Text kCrossB{" · дороже на ", " · dearer on "};
inline constexpr Text kCrossC{" · у нас ", " · we hold "};
inline constexpr Text kCrossD{" шт.", ""};

// ---- performance ----
inline constexpr Text kPerfTitle{"Доходность", "Доходность"};
inline constexpr Text kPerfCounting{"Считаю доходность…", "Считаю доходность…"};
inline constexpr Text kPerfFailed{"Отчёт не загрузился", "Отчёт не загрузился"};
// The labels 7, 30 and 90 name the report windows. The number is part of the text, so a changed
// window needs a changed label.
inline constexpr Text kDays7{"7 дней", "7 дней"};
inline constexpr Text kDays30{"30 дней", "30 дней"};
inline constexpr Text kDays90{"90 дней", "90 дней"};
// The window length goes between A and B, as in "Прибыль в неделю · окно 30 дн."; the profit stays
// a weekly figure whichever window is named.
inline constexpr Text kPerWeekA{"Прибыль в неделю · окно ", "Прибыль в неделю · окно "};
inline constexpr Text kPerWeekB{" дн.", " дн."};
inline constexpr Text kEarning{"зарабатывают", "earning"};
inline constexpr Text kRestock{"докупить", "restock"};
inline constexpr Text kNotSelling{"не продаются", "not selling"};
inline constexpr Text kEarnersHeading{"Зарабатывают — докупить", "Зарабатывают — докупить"};
inline constexpr Text kNoEarners{"За это окно скинов с прибылью нет.", "За это окно скинов с прибылью нет."};
// The count of copies sits inside the fold's heading: 14 gives "Не продаются (14 копий)".
inline constexpr Text kDeadFoldA{"Не продаются (", "Not selling ("};
inline constexpr Text kDeadFoldB{" копий)", " copies)"};
inline constexpr Text kPowerFold{"Ценовая власть", "Pricing power"};
inline constexpr Text kElasticityFold{"Цена и спрос", "Price and demand"};
inline constexpr Text kForecastFold{"Следующая неделя", "Next week"};
inline constexpr Text kForecastProfit{"прибыль ~", "прибыль ~"};
inline constexpr Text kIdleFold{"Замороженные деньги", "Frozen capital"};
inline constexpr Text kDecisionsFold{"Решения бота", "The bot's own decisions"};
inline constexpr Text kHoursFold{"Когда покупают", "When buyers buy"};
// Tells the reader how to take the percentage in this fold: it is the premium over the cheapest
// offer that buyers really paid, so a value near zero means sales come from low price alone.
inline constexpr Text kPowerNote{
    "Насколько выше самого дешёвого предложения у нас реально покупают. Около нуля значит, что продаёмся мы только "
    "дешевизной.",
    "How far above the cheapest offer buyers actually pay us. Near zero means we only sell by being cheapest."};
// Two figures, the number of sales and the share sold above market: 40 and 25 read "40 сделок ·
// выше рынка ушло 25%". The words about the market stand in A in Russian and in B in English.
inline constexpr Text kPowerA{" сделок · выше рынка ушло ", " sales · "};
inline constexpr Text kPowerB{"%", "% went above market"};
inline constexpr Text kBuyButton{"Докупить", "Restock"};
// The same words as kBuyButton, but kept apart: this one is a verdict beside kBadgeStop,
// kBadgeReduce and kBadgeHold, while the other labels an action.
inline constexpr Text kBadgeBuyMore{"Докупить", "Restock"};
inline constexpr Text kBadgeStop{"Не брать", "Stop"};
inline constexpr Text kBadgeReduce{"Сократить", "Reduce"};
inline constexpr Text kBadgeHold{"Держать", "Hold"};
// Sales per week, stock on hand and days to clear. At 3 a week with 6 in stock the line ends in 14
// days: "3 прод./нед · на складе 6 · разойдётся за 14 дн."
inline constexpr Text kPaceA{" прод./нед · на складе ", " sales/wk · "};
inline constexpr Text kPaceB{" · разойдётся за ", " in stock · clears in "};
inline constexpr Text kPaceC{" дн.", " d"};
// Stands for a time without a number, so the day unit of kPaceC does not belong after it.
inline constexpr Text kNever{"никогда", "never"};
// The tilde marks the market's pace as an estimate: 12 gives "рынок ~12/нед".
inline constexpr Text kMarketA{"рынок ~", "market ~"};
inline constexpr Text kMarketB{"/нед", "/wk"};
inline constexpr Text kPerWeek{" в неделю", " per week"};
inline constexpr Text kWorthA{"Сейчас выгодно: ", "Сейчас выгодно: "};
inline constexpr Text kWorthB{" · на lis-skins брать до ", " · на lis-skins брать до "};
// Counterpart of kWorthA. The figure after A is a price that sales fetch, and the one after B is
// the highest purchase price that still pays off.
inline constexpr Text kNotWorthA{"Сейчас покупать невыгодно: продаётся ~", "Сейчас покупать невыгодно: продаётся ~"};
inline constexpr Text kNotWorthB{", на lis-skins окупается только до ", ", на lis-skins окупается только до "};
inline constexpr Text kSuggestA{"На lis-skins брать до ", "На lis-skins брать до "};
inline constexpr Text kRestockPaceA{" продаж/нед · покупатели платят ", " sales/wk · buyers pay "};
inline constexpr Text kBuyUpTo{"покупать до", "buy up to"};
// States that the hours are UTC, so the chart's hours must not be shifted to local time while this
// note stands beside them.
inline constexpr Text kHoursNote{
    "Продажи по часам (UTC). Суточные пересчёты цен идут в самый тихий час, чтобы не дёргать цены в пик.",
    "Sales by hour (UTC). The daily repricing sweeps run in the quietest hour so prices are not churned at peak."};

}  // namespace quandrel::summaryObjectTexts

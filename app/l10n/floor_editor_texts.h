/*
 * Provides the wording for setting a price limit, testing it against past sales and undoing a
 * change. Each Text holds Russian first and English second, and the fragments named Before and
 * After enclose a value known at run time. The same pieces must suit both languages, so the value
 * has to fall in the same place in each. Several sentences state limits in figures, such as 3
 * units or once a day, and have to be edited when those rules change.
 */
#pragma once
// Texts of the floor and policy editor, its back-test and comparison, and the settings history.
#include "l10n/app_localizations.h"

namespace quandrel::floorEditorTexts {

// ---- editor ----
inline constexpr Text kTitleBefore{"Порог «", "Floor — “"};
// Closes the quotes opened by kTitleBefore. Each language has its own marks, so the pair must be
// taken in the same language.
inline constexpr Text kTitleAfter{"»", "”"};
inline constexpr Text kHistory{"История настроек", "Settings history"};
inline constexpr Text kNote{"Минимальная цена, ниже которой бот не будет снижать при автоматическом перебивании.",
                            "The minimum price the bot won't undercut below during automatic pricing."};
// The currency goes between this and kFloorLabelAfter: ₽ gives "Minimum price (₽), e.g. 100.00".
inline constexpr Text kFloorLabelBefore{"Минимальная цена (", "Minimum price ("};
inline constexpr Text kFloorLabelAfter{"), напр. 100.00", "), e.g. 100.00"};
inline constexpr Text kPurchaseLabelBefore{"Цена закупки (", "Purchase price ("};
inline constexpr Text kPurchaseLabelAfter{"), опционально", "), optional"};
// Leaving the purchase price empty is allowed and costs the user the profit figure; revenue is
// still shown.
inline constexpr Text kPurchaseNote{
    "Для расчёта прибыли в статистике продаж — если не указано, там будет видна только выручка.",
    "Used to calculate profit in sales stats — if left blank, only revenue will be shown there."};
inline constexpr Text kCancel{"Отмена", "Cancel"};
inline constexpr Text kSave{"Сохранить", "Save"};
inline constexpr Text kSaved{"Порог обновлён", "Floor updated"};

inline constexpr Text kHoldTitle{"Не продавать в убыток", "Never sell at a loss"};
// The purchase price works beside the floor and does not replace it, so the higher of the two
// decides. With a floor of 70 and a purchase price of 80, the bot stops at 80 even if a competitor
// asks 75.
inline constexpr Text kHoldSub{
    "Цена закупки станет дополнительным полом — бот не опустит цену ниже неё, даже если конкурент дешевле",
    "Purchase price becomes an extra floor — the bot won't reprice below it, even if a competitor is cheaper"};
inline constexpr Text kAutoFloorTitle{"Автокоррекция минимальной цены", "Auto-adjust the floor price"};
// Promises three limits on automatic changes: at most one a day, no floor below the purchase
// price, and a Telegram notice for each change. The sentence has to follow the behaviour if one of
// them is altered.
inline constexpr Text kAutoFloorSub{
    "Бот сам будет чуть поднимать или понижать порог по реальным продажам на рынке (не более раза в сутки, не ниже "
    "цены закупки, с уведомлением в Telegram при каждом изменении)",
    "The bot will slightly raise or lower the floor based on real market sales (at most once a day, never below "
    "purchase price, with a Telegram notification for every change)"};
inline constexpr Text kLastAutoFloor{"Последнее автоизменение: ", "Last auto-adjustment: "};
inline constexpr Text kHideTitle{"Скрывать реальное количество", "Hide the real quantity"};
// The 3 visible units are counted across all accounts together, not per account. With 10 copies on
// two accounts, 3 show at the low price and 7 are parked higher.
inline constexpr Text kHideSub{
    "Видно только 3 шт. по низкой цене суммарно на все аккаунты, остальные припаркованы дороже.",
    "Only 3 units show at the low price across all accounts combined; the rest are parked higher."};
// Labels the number of copies kept in front, which kCountError requires to be a whole number from
// 1 up.
inline constexpr Text kFrontLabel{"Сколько копий на первом месте", "How many copies stay in front"};
inline constexpr Text kGapTitle{"Групповой порог разрыва цены", "Bulk price-gap threshold"};
// Applies to this item and takes the place of the shared default; it does not add to it.
inline constexpr Text kGapSub{"Свой порог разрыва цены для этого предмета вместо общего значения по умолчанию.",
                              "A custom price-gap threshold for this item instead of the shared default."};
inline constexpr Text kGapLabel{"Порог разрыва, напр. 1.7", "Gap threshold, e.g. 1.7"};
inline constexpr Text kAutoBuyTitle{"Автопокупка по выгодной цене", "Auto-buy at a good price"};
// "2x+ below" means half the market price or less: for an item at 100, an offer of 50 or lower.
// The second sentence matters too, because without a spend cap on the account this switch is not
// enough.
inline constexpr Text kAutoBuySub{
    "Купить автоматически, если конкурент явно ошибся в цене (в 2+ раза ниже рынка). Нужен также лимит трат в "
    "настройках аккаунта.",
    "Buy automatically when a competitor is clearly mispriced (2x+ below market). Also needs a spend cap set in "
    "account settings."};
// Ends in a comma and a space so the currency can follow, as in "No higher than, ₽".
inline constexpr Text kAutoBuyLabel{"Не дороже, ", "No higher than, "};

// Begins a sentence built from three fragments and two prices, the suggested one first: "try 120
// instead of the current 100 for this skin". Russian names the skin here, while English names it
// at the end, so the order of the pieces works for both.
inline constexpr Text kSuggestBefore{"Судя по глубине рынка, для этого скина стоит попробовать ",
                                     "Based on market depth, try "};
inline constexpr Text kSuggestMiddle{" вместо текущих ", " instead of the current "};
inline constexpr Text kSuggestAfter{"", " for this skin"};
inline constexpr Text kApply{"Применить", "Apply"};

inline constexpr Text kFloorError{"Укажите порог числом, например 100.00", "Enter a floor as a number, e.g. 100.00"};
// An empty purchase price is valid and must not raise this message; zero, a negative number or
// text should. kFloorError has no such exception, since the floor is required.
inline constexpr Text kPurchaseError{"Цена закупки: введите число больше нуля или оставьте поле пустым",
                                     "Purchase price: enter a number above zero or leave it empty"};
inline constexpr Text kAutoBuyError{"Укажите максимальную цену для автопокупки", "Enter a maximum price for auto-buy"};
// Asks for a whole number, unlike kGapError, which accepts a fraction such as 1.7 as long as it is
// above zero.
inline constexpr Text kCountError{"Введите целое число от 1", "Enter a whole number of at least 1"};
inline constexpr Text kGapError{"Введите число больше нуля", "Enter a number greater than zero"};

// ---- back-test and comparison ----
inline constexpr Text kBacktest{"Проверить на истории", "Test against history"};
inline constexpr Text kCompareHeading{"Сравнить варианты", "Compare scenarios"};
// The scenarios are compared on the same price history, so differences between them come from the
// floor and the step and not from the period.
inline constexpr Text kCompareNote{
    "Добавьте несколько сочетаний порога и шага подрезки и сравните их оценку на этой же истории цен.",
    "Add a few floor/undercut-step combinations and compare their estimate against the same price history."};
// Wraps the currency in brackets like the price labels, but gives no example value after it.
inline constexpr Text kStepLabelBefore{"Шаг перебивания (", "Undercut step ("};
inline constexpr Text kStepLabelAfter{")", ")"};
inline constexpr Text kRemoveScenario{"Удалить вариант", "Remove scenario"};
inline constexpr Text kAddScenario{"Добавить вариант", "Add scenario"};
// The limit of 3 is written into both strings and must match the number of scenarios that can be
// added.
inline constexpr Text kAddScenarioTip{"Максимум 3 вариантов", "Up to 3 scenarios"};
inline constexpr Text kCompare{"Сравнить", "Compare"};
// One message covers all scenarios and does not say which one is wrong.
inline constexpr Text kCompareError{"Проверьте значения порога и шага во всех вариантах — введите числа.",
                                    "Check the floor and step values in every scenario — enter numbers."};

inline constexpr Text kEstimateBadge{"Оценка", "Estimate"};
inline constexpr Text kEstimateTitle{"Оценка по истории", "Historical estimate"};
// With kWindowAfter it encloses the number of days: 30 gives "Over the last 30 day(s)". The
// shortened "дн." and "day(s)" avoid choosing a plural form.
inline constexpr Text kWindowBefore{"За последние ", "Over the last "};
inline constexpr Text kWindowAfter{" дн.", " day(s)"};
inline constexpr Text kSnapshots{"Точек истории цен конкурентов: ", "Competitor price history points: "};
// A price the bot would set now under the tested values, not one it has set.
inline constexpr Text kHypothetical{"Текущая гипотетическая цена бота: ", "Current hypothetical bot price: "};
inline constexpr Text kSalesConsidered{"Продаж за период рассмотрено: ", "Sales considered in this window: "};
// Without sales there is nothing to count as cleared or priced out, so just the hypothetical price
// remains. This is a limited result and not an error.
inline constexpr Text kNoSales{
    "Продаж этого предмета за период не найдено — доступна только гипотетическая цена, без оценки выручки.",
    "No sales of this item found in this window — only a hypothetical price is available, with no revenue "
    "estimate."};
// Counts past sales that would still have happened under the tested values; kPricedOut counts
// those lost to competitors. If 15 of 20 would have happened, the share for kClearRate is 75%.
inline constexpr Text kCleared{"Состоялись бы: ", "Would still have cleared: "};
inline constexpr Text kPricedOut{"Были бы вытеснены конкурентами: ", "Would have been priced out: "};
inline constexpr Text kClearRate{"Доля состоявшихся: ", "Clear rate: "};
inline constexpr Text kEstRevenue{"Оценка выручки: ", "Estimated revenue: "};
// The real revenue of the time, placed beside the estimate in kEstRevenue so the two can be
// compared. The words "estimated" and "actual" keep a guess from being read as a result.
inline constexpr Text kActualRevenue{"Фактическая выручка тогда: ", "Actual revenue at the time: "};
inline constexpr Text kEstMargin{"Оценка прибыли: ", "Estimated margin: "};

// A chance of sale needs a competitor price to compare with. kNotEnoughHistory is the other reason
// for a missing estimate: too few observations of the bot's own prices and sales.
inline constexpr Text kNoMarketPrice{
    "Нет текущей цены конкурентов по этому предмету — оценка вероятности продажи недоступна.",
    "No current competitor price for this item — sale-probability estimate unavailable."};
inline constexpr Text kNotEnoughHistory{
    "Пока недостаточно истории цен и продаж бота для оценки вероятности продажи.",
    "Not enough of this bot's own price/sale history yet to estimate a sale probability."};
// The number of days goes between this and kChanceAfter, which ties the chance to the price
// entered: "Chance of selling within 7 day(s) at this price".
inline constexpr Text kChanceBefore{"Вероятность продажи в течение ", "Chance of selling within "};
inline constexpr Text kChanceAfter{" дн. по этой цене", " day(s) at this price"};
inline constexpr Text kSampleBefore{"На основе ", "Based on "};
inline constexpr Text kSampleAfter{" наблюдений", " observations"};
// Warns that the chance was drawn from other items as well, for lack of data on this one.
// kScopeItem marks the narrower and more fitting basis, so mixing them up would overstate the
// estimate.
inline constexpr Text kScopeMarket{"по всем предметам — мало данных именно по этому",
                                   "across all items — not enough data for this one specifically"};
inline constexpr Text kScopeItem{"по этому предмету", "for this item"};
// A score marked available that carries no percentage: the figure is left as a dash.
inline constexpr Text kNoScore{"—", "—"};

// Takes the scenario's number after the space: "Scenario 2".
inline constexpr Text kScenario{"Вариант ", "Scenario "};
inline constexpr Text kBest{"Лучший", "Best"};
inline constexpr Text kCardFloor{"Порог ", "Floor "};
// Continues the line begun by kCardFloor, so one card reads "Floor 100 · step 1".
inline constexpr Text kCardStep{" · шаг ", " · step "};

// ---- settings history ----
inline constexpr Text kHistoryFailed{"Не удалось загрузить историю — попробуйте ещё раз",
                                     "Не удалось загрузить историю — попробуйте ещё раз"};
// An empty history is a normal state and is worded apart from kHistoryFailed, which asks the user
// to try again.
inline constexpr Text kHistoryEmpty{"Изменений пока нет", "No changes yet"};
// Ends in a colon without a space, unlike most labels here, so the spacing before the value has to
// come from where it is shown.
inline constexpr Text kHistoryFloor{"Порог:", "Floor:"};
// Stands in place of a value for a setting that was switched off. The Russian form is feminine and
// suits a feminine noun such as "автопокупка".
inline constexpr Text kDisabled{"Отключена", "Disabled"};
inline constexpr Text kRestore{"Восстановить", "Restore"};
inline constexpr Text kRestored{"Настройки восстановлены", "Settings restored"};

}  // namespace quandrel::floorEditorTexts

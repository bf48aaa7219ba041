/*
 * Holds fixed screen wording as compile-time Text pairs, Russian in the first slot and the other
 * language's wording in the second. Some entries are whole labels or paragraphs; others are pieces
 * that stand before, between or after values supplied by the caller, so their leading and trailing
 * spaces belong to the sentence. The pieces of one sentence are split so that the values come in
 * the same order in both languages. Several entries carry identical Russian words in both slots,
 * and an edit to one of those has to be made twice.
 */
#pragma once
// Texts of the selling-health and crafts screens, the results page and the performance page.
// The tab, tile and title texts the objects show in Russian only come here in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::healthScreenTexts {

// ---- selling health ----
inline constexpr Text kHealthTitle{"Здоровье продаж", "Selling health"};
inline constexpr Text kTabStrategies{"Стратегии", "Strategies"};
inline constexpr Text kTabBenchmark{"Бенчмарк", "Benchmark"};
inline constexpr Text kTabStale{"Залежалось", "Stale"};
inline constexpr Text kTabHeatmap{"Когда продаём", "When we sell"};
inline constexpr Text kTabGaps{"Разница цен", "Price gaps"};

// ---- crafts ----
inline constexpr Text kCraftsTitle{"Крафты", "Crafts"};
inline constexpr Text kCancel{"Отмена", "Cancel"};

// ---- results ----
inline constexpr Text kGoalHintNone{
    "Поставьте цель на месяц — например, 20 000 ₽ чистой прибыли, — и здесь будет видно, сколько уже есть и в каком "
    "вы темпе.",
    "Поставьте цель на месяц — например, 20 000 ₽ чистой прибыли, — и здесь будет видно, сколько уже есть и в каком "
    "вы темпе."};
// The same Russian word fills both slots, as in the rest of this group, so switching the language
// leaves the goal and vacation wording unchanged.
inline constexpr Text kChange{"Изменить", "Изменить"};
inline constexpr Text kStandingNote{"По доходности на вложенное за 30 дней. Обезличенно: чужих цифр бот не показывает.",
                                    "По доходности на вложенное за 30 дней. Обезличенно: чужих цифр бот не показывает."};
inline constexpr Text kGoalDialogTitle{"Цель на месяц", "Цель на месяц"};
// Neighbouring literals are joined with nothing between them, so the space that closes the first
// piece is what separates "путь:" from "на цены". The comma after the second piece ends the first
// slot; without it all four pieces would become one string.
inline constexpr Text kGoalDialogText{
    "Сколько чистой прибыли вы хотите за месяц — после всех комиссий и комиссии сервиса. Цель только показывает путь: "
    "на цены и закупки она не влияет.",
    "Сколько чистой прибыли вы хотите за месяц — после всех комиссий и комиссии сервиса. Цель только показывает путь: "
    "на цены и закупки она не влияет."};
inline constexpr Text kGoalField{"Сумма, ₽", "Сумма, ₽"};
inline constexpr Text kSave{"Сохранить", "Сохранить"};
inline constexpr Text kOnVacationUntil{"Вы в отпуске до ", "Вы в отпуске до "};
inline constexpr Text kVacationBack{"Вернуться из отпуска", "Вернуться из отпуска"};
inline constexpr Text kWelcomeBack{"С возвращением", "С возвращением"};
inline constexpr Text kUnderstood{"Понятно", "Понятно"};
// Differs from kCancel only in the second slot. Swapping in kCancel would put an English button
// among wording that stays Russian.
inline constexpr Text kCancelRu{"Отмена", "Отмена"};

// ---- performance ----
inline constexpr Text kDaysShort{" дн.", " d."};
// The number is part of the label, so the noun form is already settled. 7, 30 and 90 all take
// "дней", but a period of 21 would need "день".
inline constexpr Text kDays7{"7 дней", "7 days"};
inline constexpr Text kDays30{"30 дней", "30 days"};
inline constexpr Text kDays90{"90 дней", "90 days"};
inline constexpr Text kEarners{"Зарабатывают — докупить", "Зарабатывают — докупить"};
// Opens a bracket that kNotSellingB closes, with the count between them: 12 gives "Не продаются
// (12 копий)" and "Not selling (12 copies)".
inline constexpr Text kNotSellingA{"Не продаются (", "Not selling ("};
inline constexpr Text kNotSellingB{" копий)", " copies)"};
inline constexpr Text kPricingPower{"Ценовая власть", "Pricing power"};
inline constexpr Text kPricingPowerNote{
    "Насколько выше самого дешёвого предложения у нас реально покупают. Около нуля значит, что продаёмся мы только "
    "дешевизной.",
    "How far above the cheapest offer buyers actually pay us. Near zero means we only sell by being cheapest."};
inline constexpr Text kWhenBuyersBuy{"Когда покупают", "When buyers buy"};
inline constexpr Text kWeeklyAverage{"прибыль в среднем за неделю", "profit, weekly average"};
// The window's suffix reads in Russian in both languages.
inline constexpr Text kWindowA{" (окно ", " (окно "};
inline constexpr Text kWindowB{" дней)", " дней)"};
inline constexpr Text kEarning{"зарабатывают", "earning"};
inline constexpr Text kRestock{"докупить", "restock"};
inline constexpr Text kDead{"не продаются", "not selling"};
inline constexpr Text kVerdictBuyMore{"Докупить", "Restock"};
inline constexpr Text kVerdictStop{"Не брать", "Stop"};
inline constexpr Text kVerdictReduce{"Сократить", "Reduce"};
inline constexpr Text kVerdictHold{"Держать", "Hold"};
// The pace line takes weekly sales, stock and days to clear, in that order. With 3, 12 and 28 it
// reads "3 прод./нед · на складе 12 · разойдётся за 28 дн." or "3 sales/wk · 12 in stock · clears
// in 28 d". The words for stock come before the number in Russian and after it in English, so
// kPaceA and kPaceB must be edited together.
inline constexpr Text kPaceA{" прод./нед · на складе ", " sales/wk · "};
inline constexpr Text kPaceB{" · разойдётся за ", " in stock · clears in "};
// Has no unit of its own, and adding kPaceC after it would give "never d".
inline constexpr Text kPaceNever{"никогда", "never"};
inline constexpr Text kPaceC{" дн.", " d"};
inline constexpr Text kPaceMarketA{"рынок ~", "market ~"};
inline constexpr Text kPaceMarketB{"/нед", "/wk"};
inline constexpr Text kPerWeek{" в неделю", " per week"};
inline constexpr Text kAdviseCeiling{"На lis-skins брать до ", "На lis-skins брать до "};
inline constexpr Text kAdviseWorth{"Сейчас выгодно: ", "Сейчас выгодно: "};
// Continues a line already begun by kAdviseWorth, hence the leading separator; kAdviseCeiling has
// the same wording capitalised to open a line.
inline constexpr Text kAdviseWorthB{" · на lis-skins брать до ", " · на lis-skins брать до "};
inline constexpr Text kAdviseNotWorth{"Сейчас покупать невыгодно: продаётся ~", "Сейчас покупать невыгодно: продаётся ~"};
inline constexpr Text kAdviseNotWorthB{", на lis-skins окупается только до ", ", на lis-skins окупается только до "};
inline constexpr Text kRestockButton{"Докупить", "Restock"};
inline constexpr Text kRestockRowA{" прод./нед · покупают за ", " sales/wk · buyers pay "};
inline constexpr Text kRestockRowB{" · брать до ", " · buy up to "};
// The percent sign sits in kPowerB because the two languages place the explanation on different
// sides of the number: 40 and 25 give "40 сделок · выше рынка ушло 25%" and "40 sales · 25% went
// above market".
inline constexpr Text kPowerA{" сделок · выше рынка ушло ", " sales · "};
inline constexpr Text kPowerB{"%", "% went above market"};
inline constexpr Text kHistogramNote{
    "Продажи по часам (UTC). Суточные пересчёты цен идут в самый тихий час, чтобы не дёргать цены в пик.",
    "Sales by hour (UTC). The daily repricing sweeps run in the quietest hour so prices are not churned at peak."};

}  // namespace quandrel::healthScreenTexts

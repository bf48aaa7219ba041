/*
 * Holds the wording of two screens: the self-employment report, and the trade rounds, where a
 * purchase is compared with its later sale. Entries are Text pairs. In the tax part the halves
 * differ by language; in the rounds part the same Russian text stands twice and must be edited
 * twice. Most lines on rounds are built from pieces joined with figures, and the pieces carry the
 * dots, brackets and units.
 */
#pragma once
// Texts of the tax report screen (Russian and English) and of the trade rounds screen (Russian
// in both languages).
#include "l10n/app_localizations.h"

namespace quandrel::taxRoundsTexts {

// ---- tax report ----
inline constexpr Text kTaxTitle{"Отчёт для самозанятости", "Self-employment report"};
inline constexpr Text kRevenue{"Выручка: ", "Revenue: "};
// Goes after a count and opens a bracket that no text of this section closes, so the closing one
// has to come with what follows.
inline constexpr Text kSalesOf{" продаж (", " sales ("};
inline constexpr Text kBeforeFees{"До комиссий: ", "Before fees: "};
inline constexpr Text kNetProfit{"Чистая прибыль: ", "Net profit: "};
inline constexpr Text kByMonth{"По месяцам", "By month"};
inline constexpr Text kNoConfirmed{"Пока нет подтверждённых продаж", "No confirmed sales yet"};
inline constexpr Text kNoConfirmedText{"Статистика появится, как только бот подтвердит первую сделку.",
                                       "Stats will appear once the bot confirms its first sale."};
inline constexpr Text kSaveTax{"Сохранить налоговый отчёт", "Save tax report"};

// ---- trade rounds ----
inline constexpr Text kRoundsTitle{"Круги сделок", "Круги сделок"};
inline constexpr Text kDaysShort{" дн.", " дн."};
inline constexpr Text kDays30{"30 дней", "30 дней"};
inline constexpr Text kDays60{"60 дней", "60 дней"};
inline constexpr Text kDays90{"90 дней", "90 дней"};
inline constexpr Text kYear{"Год", "Год"};
inline constexpr Text kBySkin{"По скинам", "По скинам"};
inline constexpr Text kAllRounds{"Все круги", "Все круги"};
inline constexpr Text kFailed{"Не удалось загрузить", "Не удалось загрузить"};
inline constexpr Text kRetry{"Повторить", "Повторить"};
inline constexpr Text kNone{"Кругов пока нет", "Кругов пока нет"};
// Defines a round: a copy bought with a receipt and already sold. Copies still in the trade lock
// or unsold do not count, so the list can be empty even after purchases.
inline constexpr Text kNoneText{"Круг — это купленная по чеку копия, которая уже продана. Они появятся, когда первые "
                                "такие копии выйдут из трейд-лока и продадутся.",
                                "Круг — это купленная по чеку копия, которая уже продана. Они появятся, когда первые "
                                "такие копии выйдут из трейд-лока и продадутся."};
// Goes after the number of rounds: with kDaysDot and kNet it reads "12 кругов за 30 дн. · 84
// чистыми".
inline constexpr Text kTotalRounds{" кругов за ", " кругов за "};
inline constexpr Text kDaysDot{" дн. · ", " дн. · "};
inline constexpr Text kNet{" чистыми", " чистыми"};
inline constexpr Text kRoiFact{"ROI факт ", "ROI факт "};
inline constexpr Text kForecast{" · прогноз ", " · прогноз "};
// Tells how many rounds a figure rests on; 8 gives " (по 8 кругам)". The dative ending fits after
// "по" only.
inline constexpr Text kByRoundsA{" (по ", " (по "};
inline constexpr Text kByRoundsB{" кругам)", " кругам)"};
inline constexpr Text kToSale{" · до продажи ~", " · до продажи ~"};
// Spells out the fee rates and where a forecast comes from. The rates are words here, not values
// read from settings, so a changed fee makes the text wrong until both halves are edited.
inline constexpr Text kHowText{"Все суммы чистые: продажа после 5% маркета и 5% вывода, закупка с 1% пополнения "
                               "lis-skins. Прогноз — то, что показывал арбитраж, когда вы пошли покупать (нажатие «Lis» "
                               "или добавление в очередь). Если такой записи нет — прогноз списка покупок в тот момент, "
                               "цена рынка или наши продажи этого скина за неделю до покупки.",
                               "Все суммы чистые: продажа после 5% маркета и 5% вывода, закупка с 1% пополнения "
                               "lis-skins. Прогноз — то, что показывал арбитраж, когда вы пошли покупать (нажатие «Lis» "
                               "или добавление в очередь). Если такой записи нет — прогноз списка покупок в тот момент, "
                               "цена рынка или наши продажи этого скина за неделю до покупки."};
// Promises an order by profit per day that the money was tied up, not by total profit: 6 earned in
// 3 days is 2 a day and stands above 10 earned in 10 days, which is 1 a day. The sorting of the
// list has to agree with it.
inline constexpr Text kOrderText{"Сверху — что больше заработало на каждый день, пока деньги были в обороте. Это "
                                 "история, а не приговор: на рынке у любой вещи бывают и плюс, и минус.",
                                 "Сверху — что больше заработало на каждый день, пока деньги были в обороте. Это "
                                 "история, а не приговор: на рынке у любой вещи бывают и плюс, и минус."};
inline constexpr Text kRecent{"последние круги: ", "последние круги: "};
// The shortened "круг." spares a choice of ending after the count. The forecast follows in
// brackets through kSkinForecastA and kSkinForecastB.
inline constexpr Text kSkinRounds{" круг. · ROI факт ", " круг. · ROI факт "};
inline constexpr Text kSkinForecastA{" (прогноз ", " (прогноз "};
inline constexpr Text kSkinForecastB{")", ")"};
inline constexpr Text kAboutDays{" · ~", " · ~"};
inline constexpr Text kPerDay{" в день", " в день"};
// Compares result with forecast as a share: 95% reads "продали на 95% от прогноза", so a value
// under 100% means less than was forecast.
inline constexpr Text kAccuracyA{" · продали на ", " · продали на "};
inline constexpr Text kAccuracyB{" от прогноза", " от прогноза"};
inline constexpr Text kLossA{" · в минус ", " · в минус "};
inline constexpr Text kLossB{" кругов", " кругов"};
// Needs a place in the prepositional case after it, which is why kVenueOwn and kVenueOther are
// written as "своём аккаунте" and "другом сайте".
inline constexpr Text kBoughtOn{"купил на ", "купил на "};
// Marks a cost estimated from the venue's price at purchase, hence the ≈ sign; kTopUpCost only
// says that the 1% is included.
inline constexpr Text kListCost{" (≈ цена площадки при покупке, с 1%)", " (≈ цена площадки при покупке, с 1%)"};
inline constexpr Text kTopUpCost{" (с 1% пополнения)", " (с 1% пополнения)"};
inline constexpr Text kSoldFor{" · продал ", " · продал "};
// Used for a figure seen in arbitrage, while kBuySaid introduces a forecast made at purchase. With
// kPerPiece and kFact it reads "арбитраж показывал: 1.20 с шт. → факт: 0.95".
inline constexpr Text kSeenSaid{"арбитраж показывал: ", "арбитраж показывал: "};
inline constexpr Text kBuySaid{"прогноз при покупке: ", "прогноз при покупке: "};
inline constexpr Text kPerPiece{" с шт.", " с шт."};
inline constexpr Text kFact{" → факт: ", " → факт: "};
inline constexpr Text kRoiForecast{"ROI прогноз ", "ROI прогноз "};
inline constexpr Text kFactRoi{"факт ", "факт "};
inline constexpr Text kDaysToSale{" дн. до продажи", " дн. до продажи"};
inline constexpr Text kVenueOwn{"своём аккаунте", "своём аккаунте"};
inline constexpr Text kVenueOther{"другом сайте", "другом сайте"};
// First of five notes on the source of the forecast. They follow the sources in kHowText: what
// arbitrage showed, then the shopping list, the market price or own sales of that week, and lastly
// no forecast. Each starts with a dot, so it is added to the end of a line.
inline constexpr Text kNoteSeen{" · прогноз — как показывал арбитраж при покупке",
                                " · прогноз — как показывал арбитраж при покупке"};
inline constexpr Text kNoteList{" · прогноз списка покупок", " · прогноз списка покупок"};
inline constexpr Text kNoteMarket{" · прогноз по цене рынка", " · прогноз по цене рынка"};
inline constexpr Text kNoteHistory{" · прогноз по нашим продажам той недели", " · прогноз по нашим продажам той недели"};
inline constexpr Text kNoteNone{" · прогноза нет", " · прогноза нет"};

}  // namespace quandrel::taxRoundsTexts

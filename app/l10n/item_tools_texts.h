/*
 * Holds the wording of four tools: the purchase price, the meaning of a log line, the listing of
 * copies and the bar that leads through a buying run. Bilingual texts are Russian first, English
 * second, with values entering at %1 to %4, and a translation may move a placeholder but not
 * renumber it. The explanation part is Russian in both languages. The listing part covers where a
 * prefilled price came from, the field labels, and the errors that stop a submission.
 */
#pragma once
// Texts of the purchase price dialog and chip, the line explanation, the listing dialog and the
// buy-queue bar.
#include "l10n/app_localizations.h"

namespace quandrel::itemToolsTexts {

// ---- purchase price ----
inline constexpr Text kChipNone{"закупка не указана", "cost not set"};
inline constexpr Text kChipEstimated{"закупка ≈ %1 · авто, по lis-skins", "cost ≈ %1 · auto, from lis-skins"};
inline constexpr Text kChipExact{"закупка %1", "cost %1"};
inline constexpr Text kPriceTitle{"Цена закупки", "Purchase price"};
inline constexpr Text kPriceLabel{"Цена закупки за штуку (%1)", "Purchase price per unit (%1)"};
// Tells the user that an entered price outranks the estimate and affects profit figures only. A
// change to either rule must be made in both languages.
inline constexpr Text kPriceNote{
    "Точная цена, за которую вы купили эту партию. Она всегда важнее той, что бот подобрал сам, и делает "
    "прибыль в статистике точной. На цену продажи не влияет — бот считает её сам.",
    "What you actually paid for this batch. It always outranks the figure the bot works out on its own and "
    "makes the profit stats exact. It does not affect the selling price — the bot sets that itself."};
// Zero is refused as a price, since an unknown cost has its own state, kChipNone.
inline constexpr Text kPriceAboveZero{"Введите цену больше нуля", "Enter a price above zero"};
inline constexpr Text kCancel{"Отмена", "Cancel"};
inline constexpr Text kSave{"Сохранить", "Save"};

// ---- line explanation (Russian in both languages) ----
inline constexpr const char* kExplainTitle = "Что это значит";
// Three verdicts on a line: the user must act, the bot will retry by itself, or the bot decided so
// and nothing is pending. The last two both ask for no action but differ in whether something will
// still happen.
inline constexpr const char* kExplainPerson = "Нужно ваше действие";
inline constexpr const char* kExplainWait = "Делать ничего не нужно: бот повторит сам";
inline constexpr const char* kExplainNone = "Делать ничего не нужно: это решение бота";
// The line isn't known, so asking again the same way won't help; kExplainFailed is for a server
// that couldn't be asked, where a retry may.
inline constexpr const char* kExplainUnknown =
    "Эту строку zirudorа пока не знает. Спросите её словами — она разберётся.";
inline constexpr const char* kExplainFailed = "Не удалось спросить сервер — попробуйте ещё раз.";
inline constexpr const char* kExplainClose = "Понятно";

// ---- listing ----
inline constexpr Text kListTitle{"Выставить «%1»", "List “%1”"};
// This and the next notes tell the user where a filled-in number came from: the item's existing
// floor, a listing on another account, or the lowest market price. The number stays editable in
// each case.
inline constexpr Text kListTrackedFloor{
    "У этого предмета уже есть порог %1 — подставлен автоматически, можно изменить.",
    "This item already has a floor of %1 — filled in automatically, you can change it."};
inline constexpr Text kListChecking{"Проверяем, выставлено ли уже на других ваших аккаунтах…",
                                    "Checking whether it's already listed on your other accounts…"};
inline constexpr Text kListAlready{"Уже выставлено", "Already listed"};
// Continues kListAlready and therefore starts with a space: "Already listed at 130.50 — the price
// was filled in…". kListAlready also reads as a complete phrase without it.
inline constexpr Text kListAlreadyAt{" по %1 — цена подставлена автоматически, можно изменить.",
                                     " at %1 — the price was filled in automatically, you can change it."};
// One unit is a kopeck in the Russian text: with the lowest offer at 130.50 the field gets 130.49.
inline constexpr Text kListBelowLowest{
    "Подставлена цена на копейку ниже текущей самой низкой на рынке — можно изменить.",
    "Filled in one unit below the current lowest market price — you can change it."};
inline constexpr Text kListStart{"Начальная цена (%1), напр. 130.50", "Starting price (%1), e.g. 130.50"};
inline constexpr Text kListFloor{"Минимальная цена — пол (%1)", "Minimum price — floor (%1)"};
inline constexpr Text kListPercentTip{"Задать порог процентом от текущей цены",
                                      "Set the floor as a % of the current price"};
inline constexpr Text kListCost{"Цена закупки (%1), опционально — для прибыли в статистике",
                                "Purchase price (%1), optional — for profit in stats"};
inline constexpr Text kListForecast{"Обычно продаётся за ~%1 дн. (по %2 сделкам)",
                                    "Usually sells in ~%1 days (based on %2 sales)"};
inline constexpr Text kListHide{"Скрывать реальное количество", "Hide the real quantity"};
// With ten copies at 100, three show at 100 and the other seven stand at 1000 or more; when a
// front copy sells, one of the seven moves forward.
inline constexpr Text kListHideNote{
    "В продаже видно только 3 шт. по этой цене, остальные стоят минимум в 10× дороже и подтягиваются по "
    "одной, когда передние продаются.",
    "Only 3 units show at this price; the rest are priced at least 10× higher and pull forward one at a time "
    "as the front ones sell."};
// The field errors begin with the field's name, so they make sense even when shown away from the
// field.
inline constexpr Text kListNoStart{"Начальная цена: введите число, например 130.50",
                                   "Starting price: enter a number, e.g. 130.50"};
inline constexpr Text kListNoFloor{"Минимальная цена (пол): введите число, например 130.50",
                                   "Minimum price (floor): enter a number, e.g. 130.50"};
inline constexpr Text kListNoQuantity{"Количество: введите целое число больше нуля",
                                      "Quantity: enter a whole number greater than zero"};
// The cost is optional, so empty is accepted while zero is not; the starting price, the floor and
// the quantity have no such exception.
inline constexpr Text kListBadCost{"Цена закупки: введите число больше нуля или оставьте поле пустым",
                                   "Purchase price: enter a number above zero or leave it empty"};
inline constexpr Text kListSubmit{"Выставить", "List"};
inline constexpr Text kPercentTitle{"Задать порог процентом от текущей цены",
                                    "Set the floor as a % of the current price"};
// The bare "%" is followed by a space, not a digit, so it isn't a placeholder. Entering 80 at a
// current price of 150 means a floor of 120.
inline constexpr Text kPercentLabel{"Порог, % от текущей цены, напр. 80", "Floor, % of current price, e.g. 80"};
inline constexpr Text kPercentApply{"Применить", "Apply"};

// ---- buy-queue bar ----
inline constexpr Text kQueueFinished{"Закупка закончена: куплено %1, пропущено %2.",
                                     "Run finished: bought %1, skipped %2."};
inline constexpr Text kQueueClear{"Очистить", "Clear"};
// Two modes of moving on: for lis-skins the next skin opens after the purchase is seen, while
// elsewhere (kQueueNotWatched) the user must press the button. That text quotes the label of
// kQueueBought, so both change together.
inline constexpr Text kQueueWatching{
    "Слежу за покупками на lis-skins — как купите, сразу откроется следующий скин",
    "Watching your lis-skins purchases — the next skin opens as soon as you buy"};
inline constexpr Text kQueueNotWatched{
    "Покупки на %1 бот не видит — как купите, нажмите «Куплено → дальше»",
    "The bot cannot see purchases on %1 — once bought, press “Bought → next”"};
// Values go in as quantity, current price, highest price without a loss, and profit per copy:
// "Take 3 · now 120 · no more than 150 (a loss above) · profit per copy 12".
inline constexpr Text kQueueTarget{
    "Взять %1 шт. · сейчас %2 · не дороже %3 (дальше в минус) · прибыль с шт. %4",
    "Take %1 · now %2 · no more than %3 (a loss above) · profit per copy %4"};
inline constexpr Text kQueueOpen{"Открыть", "Open"};
inline constexpr Text kQueueBought{"Куплено → дальше", "Bought → next"};
inline constexpr Text kQueueSkip{"Пропустить", "Skip"};
inline constexpr Text kQueuePause{"Пауза", "Pause"};

}  // namespace quandrel::itemToolsTexts

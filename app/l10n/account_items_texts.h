/*
 * Holds the wording of the inventory tab, the float check, the two dialogs for listing and
 * tracking, and the copies screen. Every entry is a Text pair, Russian first and English second,
 * so both forms need the same markers for the same values. Prices, currencies, names and counts
 * come in through %1 and %2, while sample figures such as 130.50 are fixed text. Labels, notes and
 * error messages of one field repeat each other's wording and have to be changed together.
 */
#pragma once
// Texts of one account's inventory and items tabs and of the copies screen of one skin.
#include "l10n/app_localizations.h"

namespace quandrel::accountItemsTexts {

// ---- the inventory tab ----
inline constexpr Text kSearchHint{"Поиск по названию предмета", "Search by item name"};
inline constexpr Text kSortTip{"Сортировка", "Sort"};
inline constexpr Text kSortQuantity{"По количеству", "By quantity"};
inline constexpr Text kSortUnlisted{"Сначала невыставленные", "By unlisted"};
inline constexpr Text kSortPrice{"По цене", "By price"};
inline constexpr Text kSortName{"По названию (А-Я)", "By name (A–Z)"};
inline constexpr Text kRefresh{"Обновить", "Refresh"};
inline constexpr Text kLoadFailed{"Не удалось загрузить инвентарь", "Failed to load inventory"};
// For an account with nothing to sell; kNothingFound is for a search that matches nothing, where
// another query may help.
inline constexpr Text kInventoryEmpty{"Инвентарь пуст", "Inventory is empty"};
inline constexpr Text kInventoryEmptyText{"Ничего продаваемого не нашлось на этом аккаунте.",
                                          "Nothing sellable was found on this account."};
inline constexpr Text kNothingFound{"Ничего не найдено", "Nothing found"};
inline constexpr Text kNothingFoundText{"Попробуйте другой запрос.", "Try a different search."};
inline constexpr Text kFloatTip{"Проверить float/паттерн", "Check float/pattern"};
inline constexpr Text kList{"Выставить", "List"};

// ---- the float check ----
inline constexpr Text kAskingCoordinator{"Запрашиваем у Game Coordinator…", "Asking the Game Coordinator…"};
// One text covers three causes, an item without a float, no inspector and a late answer from
// Steam, so it must not claim any single one of them.
inline constexpr Text kFloatUnavailable{
    "Недоступно — либо у предмета нет float (кейс, наклейка), либо инспектор сейчас не подключён, либо Steam не "
    "ответил вовремя.",
    "Not available — either this item has no float (a case, a sticker), the inspector isn't connected right now, or "
    "Steam didn't answer in time."};
// Both forms are alike on purpose of the term: "Float" is what players call it in either language,
// and the value goes in as %1.
inline constexpr Text kFloatLine{"Float: %1", "Float: %1"};
inline constexpr Text kSeedLine{"Паттерн (seed): %1", "Pattern (seed): %1"};
inline constexpr Text kKillsLine{"StatTrak™ убийств: %1", "StatTrak™ kills: %1"};
// The marker takes the whole price, so a currency sign has to come with the value; the text has
// none.
inline constexpr Text kSuggestionLine{"Цена по похожим лотам на CSFloat: %1", "Price from similar CSFloat listings: %1"};
inline constexpr Text kListAtPrice{"Выставить по этой цене", "List at this price"};
inline constexpr Text kConfirm{"Подтвердить", "Confirm"};

// ---- the inventory's list dialog ----
inline constexpr Text kListTitle{"Выставить «%1»", "List “%1”"};
// Order matters: the unlisted copies come first and the total second, so 3 and 5 give "Not listed:
// 3 of 5".
inline constexpr Text kNotListedOf{"Не выставлено: %1 из %2", "Not listed: %1 of %2"};
// The marker takes the currency, not a price. The sample 130.50 stays the same whatever the
// currency is and shows the point as the decimal separator.
inline constexpr Text kStartField{"Начальная цена (%1), напр. 130.50", "Starting price (%1), e.g. 130.50"};
inline constexpr Text kFloorField{"Минимальная цена — пол (%1)", "Minimum price — floor (%1)"};
inline constexpr Text kAllAccounts{"Выставить сразу на всех аккаунтах", "List on all accounts at once"};
// Describes the switch when it is off: the listing then concerns this account alone.
inline constexpr Text kAllAccountsNote{"Иначе только на этом; другие аккаунты его не тронут",
                                       "Otherwise only on this one; other accounts won't touch it"};
// Repeats the field's name and sample, so the message tells which of the two prices could not be
// read.
inline constexpr Text kBadStart{"Начальная цена: введите число, например 130.50",
                                "Starting price: enter a number, e.g. 130.50"};
inline constexpr Text kBadFloor{"Минимальная цена (пол): введите число, например 130.50",
                                "Minimum price (floor): enter a number, e.g. 130.50"};
inline constexpr Text kCancel{"Отмена", "Cancel"};

// ---- the items tab ----
inline constexpr Text kNoItemsManual{
    "Добавьте предмет по его market hash name — бот начнёт держать цену ниже конкурентов.",
    "Add an item by its market hash name — the bot will start keeping the price below competitors."};
inline constexpr Text kAddItem{"Добавить предмет", "Add item"};
inline constexpr Text kMoveToInventory{"Убрать в инвентарь", "Move to inventory"};
inline constexpr Text kStopTracking{"Убрать из отслеживания", "Убрать из отслеживания"};
inline constexpr Text kUnlistTitle{"Убрать в инвентарь?", "Move back to inventory?"};
// Takes the item as %1 and the account as %2 in both languages; swapped, the sentence would
// announce the delisting of an account.
inline constexpr Text kUnlistText{"«%1» будет снят с продажи на «%2» и вернётся в инвентарь.",
                                  "\"%1\" will be delisted on \"%2\" and moved back to inventory."};
inline constexpr Text kUnlistAction{"Убрать", "Remove"};
// Written as a label with a count, so the wording need not agree with the number: 1 and 5 both
// fit.
inline constexpr Text kUnlisted{"Снято с продажи: %1 шт.", "Delisted: %1"};
inline constexpr Text kItemAdded{"Предмет добавлен", "Item added"};

// ---- the add dialog ----
inline constexpr Text kTrackTitle{"Отслеживать предмет", "Track item"};
inline constexpr Text kNameField{"Название предмета (как на маркете)", "Market hash name"};
// The same in both languages because a market hash name is an English identifier: the skin after
// the bar, the wear in brackets.
inline constexpr Text kNameHint{"AK-47 | Redline (Field-Tested)", "AK-47 | Redline (Field-Tested)"};
inline constexpr Text kMinField{"Минимальная цена (%1), напр. 130.50", "Minimum price (%1), e.g. 130.50"};
// An amount in the currency given as %1, not a percentage.
inline constexpr Text kStepField{"Шаг перебивания (%1)", "Undercut step (%1)"};
inline constexpr Text kSharedPolicy{"Общая политика на все аккаунты", "Shared policy across all accounts"};
// Like kAllAccountsNote, explains the switch in its off position, where the policy stays with this
// account.
inline constexpr Text kSharedPolicyNote{"Иначе действует только на этом аккаунте", "Otherwise applies only to this account"};
inline constexpr Text kAdd{"Добавить", "Add"};
inline constexpr Text kNeedName{"Укажите market hash name", "Enter a market hash name"};
inline constexpr Text kNeedMin{"Укажите минимальную цену числом, например 130.50",
                               "Enter a minimum price as a number, e.g. 130.50"};
// Zero is refused along with text that is no number, since a step of zero would undercut nobody.
inline constexpr Text kBadStep{"Шаг перебивания: введите число больше нуля", "Undercut step: enter a number above zero"};
// This text and the next one tell where a prefilled floor came from, own sales or the lis-skins
// reference price; the source has to match the number shown. Both say the value can still be
// changed.
inline constexpr Text kFloorFromSales{"На основе истории ваших продаж: %1 — подставлено автоматически, можно изменить.",
                                      "Based on your own sale history: %1 — filled in automatically, you can change it."};
inline constexpr Text kFloorFromLis{
    "По справочной цене lis-skins: %1 — подставлено автоматически, можно изменить.",
    "Based on the lis-skins reference price: %1 — filled in automatically, you can change it."};

// ---- the copies screen ----
inline constexpr Text kSelectAll{"Выбрать всё", "Select all"};
inline constexpr Text kDeselectAll{"Снять выбор", "Deselect all"};
inline constexpr Text kCopiesFailed{"Не удалось загрузить", "Failed to load"};
inline constexpr Text kNotAvailable{"Недоступно", "Not available"};
inline constexpr Text kStickers{"Наклейки", "Stickers"};

}  // namespace quandrel::accountItemsTexts

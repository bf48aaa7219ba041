/*
 * Holds the wording of an account's item, log and copy pages and of the purchase run. A Text pairs
 * the Russian string with the English one, in that order, and both must carry the same numbered
 * placeholders, or a value is lost in one language. Plain strings are Russian whichever language
 * is chosen.
 */
#pragma once
// Texts of the account pages that open the item dialogs and of the buy board's purchase run.
#include "l10n/app_localizations.h"

namespace quandrel::itemHostsTexts {

// ---- an account's items ----
inline constexpr Text kFloorLine{"Пол: %1  ·  шаг: %2", "Floor: %1  ·  step: %2"};
inline constexpr Text kScopeShared{"На всех аккаунтах", "On all accounts"};
inline constexpr Text kScopeOwn{"Только этот аккаунт", "This account only"};
inline constexpr Text kCostTip{"Цена закупки", "Purchase price"};
inline constexpr Text kCostSaved{"Цена закупки сохранена", "Purchase price saved"};
inline constexpr Text kChange{"Изменить", "Change"};
inline constexpr Text kNoItems{"Нет отслеживаемых предметов", "No tracked items"};
// Explains the empty list under kNoItems, so that the user doesn't look for a way to add items by
// hand.
inline constexpr Text kNoItemsAuto{
    "Бот сам возьмёт предметы в работу, когда они появятся в инвентаре аккаунта. Вручную добавлять ничего не нужно.",
    "The bot picks items up by itself once they appear in this account's inventory. Nothing needs adding by hand."};

// ---- an account's logs ----
inline constexpr const char* kLogMenuTip = "Что это значит";
inline constexpr const char* kExplain = "Объяснить";
inline constexpr Text kNoEvents{"Пока нет событий", "No events yet"};

// ---- copies of one skin on an account ----
inline constexpr Text kCopiesTitle{"Копии «%1»", "Copies of “%1”"};
inline constexpr Text kCopy{"Копия %1", "Copy %1"};
inline constexpr Text kListSelected{"Выставить выбранное (%1)", "List selected (%1)"};
inline constexpr Text kWillList{"Будет выставлено: %1 шт.", "Will list: %1 pcs."};
// Says that listing has begun, not that it has succeeded; the outcome is to be found in the logs
// tab, whose label is kTabLogs.
inline constexpr Text kListingNow{"Выставляется — прогресс смотрите во вкладке «Логи»",
                                  "Listing now — check the “Logs” tab for progress"};
inline constexpr Text kSeeCopies{"Смотреть копии по отдельности", "View copies individually"};
// The Russian text has a unit after %1 and the English has none, so the value must be the bare
// number: "7 · not listed: 2".
inline constexpr Text kCopiesCount{"%1 шт. · не выставлено: %2", "%1 · not listed: %2"};

// ---- the least accounts window ----
inline constexpr Text kTabInventory{"Инвентарь", "Inventory"};
inline constexpr Text kTabItems{"Предметы", "Items"};
inline constexpr Text kTabLogs{"Логи", "Logs"};

// ---- the buy board's purchase run ----
inline constexpr Text kQueueAdd{"В закупку", "Add to the run"};
inline constexpr Text kQueueRemove{"Убрать из закупки", "Remove from the run"};
// %1 is what remains, not what is done: "3 of 5 left" means that two are already behind.
inline constexpr Text kDockLine{"В закупке: осталось %1 из %2", "Purchase run: %1 of %2 left"};
inline constexpr Text kDockStart{"Начать закупку", "Start buying"};
inline constexpr Text kDockContinue{"Продолжить", "Continue"};
inline constexpr Text kDockClear{"Очистить", "Clear"};

}  // namespace quandrel::itemHostsTexts

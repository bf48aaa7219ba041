/*
 * Supplies ready phrases and sentence fragments for showing a skin, its venues and the free space
 * in a Steam inventory. Texts with two languages are pairs, and plain strings show the same
 * Russian whatever the language is. Many strings are heads or tails around a name or number, so
 * their leading and trailing spaces are part of the wording and the pieces have to be joined in
 * reading order.
 */
#pragma once
// Texts of the skin views: names, actions, venue links, badges, filters and icons.
#include "l10n/app_localizations.h"

namespace quandrel::skin_kit_texts {

inline constexpr Text consumerGrade{"Ширпотреб", "Consumer Grade"};
inline constexpr Text industrialGrade{"Промышленное качество", "Industrial Grade"};
inline constexpr Text milSpec{"Армейское качество", "Mil-Spec Restricted"};
inline constexpr Text restricted{"Запрещённое", "Restricted"};
inline constexpr Text classified{"Засекреченное", "Classified"};
inline constexpr Text covert{"Тайное", "Covert"};
inline constexpr Text contraband{"Контрабанда", "Contraband"};
// The filter sheet's rarity array has no such entry; the seven grades above repeat its wording as
// separate constants, so rewording one side leaves the other as it was.
inline constexpr Text extraordinary{"Исключительное", "Extraordinary"};

inline constexpr Text rifle{"Винтовка", "Rifle"};
inline constexpr Text sniperRifle{"Снайперская винтовка", "Sniper rifle"};
inline constexpr Text smg{"Пистолет-пулемёт", "SMG"};
inline constexpr Text pistol{"Пистолет", "Pistol"};
inline constexpr Text shotgun{"Дробовик", "Shotgun"};
inline constexpr Text machineGun{"Пулемёт", "Machine gun"};
inline constexpr Text knife{"Нож", "Knife"};
inline constexpr Text gloves{"Перчатки", "Gloves"};

// Russian in both languages.
inline constexpr const char* qualityHead = "Качество:";
// Neuter, to agree with "Качество". The gap between the two is in neither string.
inline constexpr const char* qualityAny = "любое";

// %1 is the place marker that QString::arg fills, and the % after it is the printed percent sign:
// 5 gives "Top 5% lowest float".
inline constexpr Text floatTopMin{"Топ %1% минимального float", "Top %1% lowest float"};
inline constexpr Text floatTopMax{"Топ %1% максимального float", "Top %1% highest float"};

// Skin actions; the menu reads Russian in both languages.
inline constexpr const char* nameTip =
    "Нажмите, чтобы скопировать название · правый клик или долгое нажатие — действия";
inline constexpr const char* menuChart = "График продаж";
inline constexpr const char* menuHistory = "История скина";
inline constexpr const char* menuWhy = "Почему такая цена";
inline constexpr const char* menuMarket = "На маркете";
inline constexpr const char* menuLis = "На lis-skins";
inline constexpr const char* menuSteam = "В Steam";
inline constexpr const char* menuCopy = "Копировать название";
inline constexpr Text copied{"Скопировано: ", "Copied: "};

inline constexpr Text openOnLis{"Открыть на lis-skins", "Open on lis-skins"};
// Takes a venue name after it, while Steam has a whole phrase of its own because Russian uses "в"
// there, not "на".
inline constexpr Text openOn{"Открыть на ", "Open on "};
inline constexpr const char* openInSteam = "Открыть в Steam";
inline constexpr const char* skinPageTail = " — страница скина";
// Already in the case that "Открыть на " requires, so it can stand where a venue's name would.
inline constexpr const char* venueWord = "площадке";
inline constexpr const char* buyWord = "Купить";
inline constexpr const char* purchaseTitle = "Покупка";
inline constexpr const char* linkTipTail = " · правый клик — скопировать ссылку";
inline constexpr const char* linkOpen = "Открыть";
inline constexpr const char* linkCopy = "Скопировать ссылку";
// Head and tail enclose the venue: "Ссылка на " + "Steam" + " скопирована".
inline constexpr const char* linkCopiedHead = "Ссылка на ";
inline constexpr const char* linkCopiedTail = " скопирована";
inline constexpr const char* lisLabel = "Lis";
inline constexpr const char* marketLabel = "Маркет";
inline constexpr const char* steamLabel = "Steam";

// Inventory room; Russian in both languages.
inline constexpr const char* roomHead = "Свободно места в инвентаре Steam (лимит ";
// The head before this one opens a bracket at the limit, and none of the room pieces closes it.
inline constexpr const char* roomOf = " из ";
inline constexpr const char* roomItems = " предметов";
// This tail and the next tell where the count comes from: what Steam last returned, or the
// program's own record of copies.
inline constexpr const char* roomBySteam = " — по последнему чтению Steam";
inline constexpr const char* roomByRecords = " — по нашему учёту копий";
// The account's name goes between head and tail. The near-full warning works the same way but puts
// the name after a colon, so it needs no agreement with the sentence.
inline constexpr const char* roomFullHead = "Аккаунт ";
inline constexpr const char* roomFullTail = " заполнен: купленное на него не будет доставлено. Покупайте на другой аккаунт.";
inline constexpr const char* roomNearHead = "Почти заполнен: ";
inline constexpr const char* roomNearTail = " — не берите на него больше копий, чем осталось места.";

}  // namespace quandrel::skin_kit_texts

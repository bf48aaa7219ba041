/*
 * Holds the wording of an inventory panel: search and filters, loading states, the row of one
 * skin, the switch that turns its sale on or off, and a copy's float. Constants ending in A, B and
 * C are consecutive pieces of one sentence with values between them. kPieces and kJoin also exist
 * in insightTexts with other values, so importing both namespaces wholesale makes these names
 * ambiguous.
 */
#pragma once
// Texts of one account's inventory panel. This panel speaks Russian.
#include "l10n/object_text_pick.h"

namespace quandrel::inventoryObjectTexts {

using objectTexts::s;

inline constexpr const char* kSearch = "Поиск";
inline constexpr const char* kSearchHint = "Название скина";
inline constexpr const char* kAll = "Все ";
inline constexpr const char* kOnSale = "На продаже ";
inline constexpr const char* kNotListed = "Не выставлены ";
inline constexpr const char* kNotRead = "Инвентарь не прочитался";
inline constexpr const char* kReading = "Читаю инвентарь…";
// Three empty lists are told apart: the account has nothing the market sees, the search or filter
// matched nothing (kNothingFound), or reading failed (kNotRead).
inline constexpr const char* kEmpty = "На аккаунте пока нет предметов, которые видит маркет.";
inline constexpr const char* kNothingFound = "Ничего не нашлось — попробуйте другое название или другой фильтр.";
inline constexpr const char* kMore = "Показать ещё ";
inline constexpr const char* kLocked = "В локе Steam";
inline constexpr const char* kLockedNote =
    "Купленное Steam держит под защитой обмена 7 дней: маркет этих копий не видит, бот выставит их сам, как только "
    "лок кончится.";
inline constexpr const char* kLockedMoreA = "И ещё ";
inline constexpr const char* kLockedMoreB = " скинов в локе — уточните поиск.";
inline constexpr const char* kPieces = " шт.";
inline constexpr const char* kReadingShort = "читаю…";
// Carries its own separator, and kInLock and kUpdating begin with theirs, so kJoin between them
// would double the dot: "35 скинов · 120 копий · в локе 8 · обновляю…".
inline constexpr const char* kSkins = " скинов · ";
inline constexpr const char* kCopies = " копий";
inline constexpr const char* kInLock = " · в локе ";
inline constexpr const char* kUpdating = " · обновляю…";
inline constexpr const char* kJoin = " · ";

inline constexpr const char* kStatusOnSale = "на продаже ";
inline constexpr const char* kStatusNotListed = "не выставлено ";
inline constexpr const char* kSellingOff = "продажа выключена";
inline constexpr const char* kBotPrice = "цена бота";
// The three pieces give "На этом аккаунте: 5 шт., на продаже 3, не выставлено 2".
inline constexpr const char* kHereA = "На этом аккаунте: ";
inline constexpr const char* kHereB = " шт., на продаже ";
inline constexpr const char* kHereC = ", не выставлено ";
inline constexpr const char* kBoardPrice = "Цена бота ";
inline constexpr const char* kRival = "дешевле всех у других ";
inline constexpr const char* kSoldMonth = "продано за месяц: ";
inline constexpr const char* kLockedAll = "в локе на всех аккаунтах: ";
inline constexpr const char* kSwitch = "Продавать этот скин";
// The panel shows one account, yet the switch acts on all of the user's accounts. This note and
// both confirmation bodies say so and must stay in agreement.
inline constexpr const char* kSwitchNote = "На всех ваших аккаунтах. Выключенный скин бот снимает с продажи и не трогает";

inline constexpr const char* kOnTitleA = "Снова продавать ";
inline constexpr const char* kOnBody =
    "На всех ваших аккаунтах бот снова выставит копии этого скина по цене, которую посчитает сам.";
inline constexpr const char* kOnConfirm = "Продавать";
inline constexpr const char* kOffTitleA = "Снять ";
inline constexpr const char* kOffTitleB = " с продажи?";
inline constexpr const char* kOffBody =
    "На всех ваших аккаунтах бот снимет копии этого скина с продажи и не будет их трогать, пока вы не включите продажу "
    "снова.";
inline constexpr const char* kOffConfirm = "Снять с продажи";
inline constexpr const char* kSwitchedOn = "Продажа включена";
// Allows for partial success: with kFailedPart it reads "Снято с продажи: 4, не вышло: 1".
inline constexpr const char* kSwitchedOff = "Снято с продажи: ";
inline constexpr const char* kFailedPart = ", не вышло: ";

inline constexpr const char* kFloatAsk = "Узнать флоат";
inline constexpr const char* kFloat = "флоат ";
inline constexpr const char* kPattern = "паттерн ";
inline constexpr const char* kStatTrak = "StatTrak™: ";
inline constexpr const char* kNoFloat = "Steam не отдал флоат этой копии";
// Ends in a colon because a reason follows, while kNoFloat is complete by itself.
inline constexpr const char* kFloatFailed = "Флоат не прочитался: ";

}  // namespace quandrel::inventoryObjectTexts

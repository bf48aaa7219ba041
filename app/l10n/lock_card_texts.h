/*
 * Supplies wording as compile-time char literals, so there is nothing to allocate or free. Several
 * entries are fragments that carry spaces or dots at their edges, ready to stand beside a count or
 * a name. Nouns come in threes because Russian bends the noun to the number, and whoever prints
 * the count picks the form.
 */
#pragma once
// The texts of the trade-lock and price-war cards. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::lockCardTexts {

// ---- trade lock ----
inline constexpr const char* kLockLooking = "Смотрю, что в локе…";
inline constexpr const char* kLockTotal = "В локе ";
inline constexpr const char* kPieces = " шт";
inline constexpr const char* kPiecesDot = " шт · ";
inline constexpr const char* kLockEmpty = "В локе ничего нет";
inline constexpr const char* kFirstOpen = "Первые откроются";
inline constexpr const char* kAndMore = "И ещё ";
// One fits 1 and 21 but not 11, Few fits 2–4 and 22–24 but not 12–14, Many fits the rest: 21 скин,
// 3 скина, 12 скинов.
inline constexpr const char* kSkinOne = "скин";
inline constexpr const char* kSkinFew = "скина";
inline constexpr const char* kSkinMany = "скинов";
inline constexpr const char* kStepPortfolio = "Портфель";
inline constexpr const char* kStepSkins = "Скины";
inline constexpr const char* kStepWhatLock = "Что такое лок";
inline constexpr const char* kAskWhatLock = "что такое трейд лок";

// ---- price wars ----
inline constexpr const char* kWarsLooking = "Смотрю ценовые войны…";
inline constexpr const char* kWarsNone = "Ценовых войн не видно";
inline constexpr const char* kWarsNoneLine =
    "Ни на одном лоте бот и другой продавец сейчас не перебивают друг друга раз за разом.";
// The adjective changes with the noun, so the whole phrase is stored per form: 1 ценовая война, 3
// ценовые войны, 5 ценовых войн.
inline constexpr const char* kWarOne = "ценовая война";
inline constexpr const char* kWarFew = "ценовые войны";
inline constexpr const char* kWarMany = "ценовых войн";
inline constexpr const char* kMoveOne = "перестановка";
inline constexpr const char* kMoveFew = "перестановки";
inline constexpr const char* kMoveMany = "перестановок";
inline constexpr const char* kDot = " · ";
inline constexpr const char* kHours = " ч";
inline constexpr const char* kDayOne = "день";
inline constexpr const char* kDayFew = "дня";
inline constexpr const char* kDayMany = "дней";
inline constexpr const char* kHeld = " · держим порог";
inline constexpr const char* kWarsClosing = "Ниже порога бот не идёт: в войне он держит цену, а не гонится за ней вниз.";
inline constexpr const char* kStepWhyPrice = "Почему такая цена";
// Ends in a preposition and a space, so the phrase is complete once a name follows.
inline constexpr const char* kAskWhyPrice = "почему такая цена у ";

}  // namespace quandrel::lockCardTexts

/*
 * Supplies the briefing card's status lines and its ready questions as plain UTF-8 literals, so
 * each still needs decoding as UTF-8 before display.
 */
#pragma once
// The texts of the opening briefing card. Russian in both languages: the card language re-words
// finished cards later.
namespace quandrel::briefingTexts {

inline constexpr const char* kTitle = "Коротко о главном";
inline constexpr const char* kListening = "Слушаю. Спросите что угодно о боте или рынке CS2";
// Opens a sentence that kSoldFor continues: 12 copies and a sum of 3400 read "За сутки продано 12
// на 3400".
inline constexpr const char* kSoldLead = "За сутки продано ";
inline constexpr const char* kSoldFor = " на ";
inline constexpr const char* kOnMarket = "На маркете";
inline constexpr const char* kNeedsCare = "Требует внимания: ";
inline constexpr const char* kBestDeal = "Лучшая сделка: ";

inline constexpr const char* kStepDeals = "Лучшие сделки";
inline constexpr const char* kAskDeals = "лучшие сделки";
inline constexpr const char* kStepWrong = "Что не так";
// Not a lower-case copy of kStepWrong, unlike the deals pair above, so a change to one wording
// does not carry over to the other.
inline constexpr const char* kAskWrong = "что с аккаунтами";
inline constexpr const char* kStepNext = "Что сделать";
inline constexpr const char* kAskNext = "что мне сделать дальше";
inline constexpr const char* kStepRising = "Что растёт";
inline constexpr const char* kAskRising = "что растёт";
inline constexpr const char* kStepAbilities = "Что ты умеешь";
inline constexpr const char* kAskAbilities = "что ты умеешь";

}  // namespace quandrel::briefingTexts

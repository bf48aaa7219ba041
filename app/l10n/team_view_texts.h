/*
 * Holds small texts shared by the team room's views: day headings, ages such as «5 мин назад», and
 * sentences that ask the user to sign in. Ages are joined from a number, a unit and an ending.
 */
#pragma once
// Texts of the team room's shared views. Most are Russian only; the day words have both forms.
#include "l10n/app_localizations.h"

namespace quandrel::teamViewTexts {

// The header includes no Qt header itself, so QString reaches it through app_localizations.h.
[[nodiscard]] inline QString tv(const char* text) { return QString::fromUtf8(text); }

inline constexpr Text kToday{"Сегодня", "Today"};
inline constexpr Text kYesterday{"Вчера", "Yesterday"};
inline constexpr const char* kNoDay = "—";
inline constexpr const char* kJustNow = "только что";
// The shortened units do not change with the number, so minutes and hours need one form each: 1
// and 5 both take « мин назад».
inline constexpr const char* kMinutesAgo = " мин назад";
inline constexpr const char* kHoursAgo = " ч назад";
// Russian picks the word by the number: 1 and 21 take «день», 2 to 4 and 22 take «дня», 5 to 20
// and 25 take «дней». 11 to 14 belong to the last group, so looking at the final digit alone is
// not enough. None of the three starts with a space, unlike the units above.
inline constexpr const char* kDay = "день";
inline constexpr const char* kDays2 = "дня";
inline constexpr const char* kDays5 = "дней";
inline constexpr const char* kAgo = " назад";
inline constexpr const char* kDefaultTeam = "Rivud";
// The site's name goes after this, then one of two endings: kOnceAt expects something after its
// colon, while kOnceInGit finishes the sentence itself.
inline constexpr const char* kSignInFirst = "Сначала войдите в «";
inline constexpr const char* kOnceAt = "» один раз: ";
inline constexpr const char* kOnceInGit = "» один раз — в git команды";
inline constexpr const char* kCannotOpen = "Не удалось открыть ";

}  // namespace quandrel::teamViewTexts

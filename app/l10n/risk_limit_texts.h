/*
 * Words the risk limit panel: its current share, its limit, the state between the two and the
 * result of saving. The state sentences are cut where a number goes and are joined from left to
 * right. The texts promise a warning only, with nothing blocked.
 */
#pragma once
// Texts of the risk limit object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::riskLimitTexts {

// Builds a new QString from the UTF-8 bytes on each call; the constants themselves stay plain
// pointers.
[[nodiscard]] inline QString rl(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "доля волатильных скинов в портфеле — только предупреждение, ничего не блокируется";
inline constexpr const char* kVolatileNow = "Волатильные сейчас";
inline constexpr const char* kLimit = "Лимит";
inline constexpr const char* kReading = "Читаю лимит…";
// Takes the share and then kExceededB: 31 gives "Лимит превышен: волатильные скины занимают 31%
// портфеля."
inline constexpr const char* kExceededA = "Лимит превышен: волатильные скины занимают ";
inline constexpr const char* kExceededB = "% портфеля.";
inline constexpr const char* kApproachingA = "Близко к лимиту: ";
// Shares its endings with kApproachingA. Share 12 and limit 25 join through kOf and kPctEnd as "В
// пределах лимита: 12% из 25%.", so the numbers must come without a percent sign.
inline constexpr const char* kWithinA = "В пределах лимита: ";
inline constexpr const char* kOf = "% из ";
inline constexpr const char* kPctEnd = "%.";
inline constexpr const char* kSwitch = "Задать лимит";
inline constexpr const char* kSwitchNote =
    "Сильный размах цены за 30 дней. Бот только скажет, когда доля выше лимита или близко к нему.";
inline constexpr const char* kField = "Наибольшая доля портфеля, %";
inline constexpr const char* kHint = "25";
inline constexpr const char* kRange = "От 1 до 100.";
// Repeats the bounds of kRange, so a change of the allowed range has to reach both texts.
inline constexpr const char* kBadNumber = "Введите число от 1 до 100";
inline constexpr const char* kNoShareYet = "Текущую долю бот посчитает после нескольких проходов переоценки.";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kSaving = "Сохраняю…";
inline constexpr const char* kRemoved = "Лимит снят";
inline constexpr const char* kSaved = "Лимит сохранён: ";

}  // namespace quandrel::riskLimitTexts

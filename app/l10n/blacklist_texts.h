/*
 * Holds the wording of the blacklist panel as UTF-8 literals, which bl turns into a QString at the
 * point of use. Those that end in a space are openings that need a value after them.
 */
#pragma once
// Texts of the buyer blacklist object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::blacklistTexts {

// Builds a new QString on each call, reading up to the terminating zero. A null pointer gives a
// null QString.
[[nodiscard]] inline QString bl(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "покупатели, которым бот не отдаёт проданное";
inline constexpr const char* kReading = "Читаю список…";
inline constexpr const char* kEmpty =
    "Список пуст. Продажа покупателю из списка не передаётся: она остаётся на маркете и видна среди проблем.";
inline constexpr const char* kListed = "В списке";
inline constexpr const char* kAdded = "добавлен ";
inline constexpr const char* kRemove = "Убрать";
inline constexpr const char* kAddGroup = "Добавить покупателя";
inline constexpr const char* kSteamId = "SteamID64 покупателя";
inline constexpr const char* kSteamIdHint = "7656119…";
inline constexpr const char* kReason = "Причина (необязательно)";
inline constexpr const char* kBadSteamId = "Введите SteamID64 покупателя (17 цифр)";
inline constexpr const char* kAdd = "Добавить в список";
inline constexpr const char* kAdding = "Добавляю…";
inline constexpr const char* kAddedNotice = "Покупатель в чёрном списке";
inline constexpr const char* kRemoveTitle = "Убрать из списка?";
// Not a whole sentence: the buyer has to be appended, and the final space keeps the two apart.
inline constexpr const char* kRemoveBodyA = "Бот снова будет отдавать проданное покупателю ";

}  // namespace quandrel::blacklistTexts

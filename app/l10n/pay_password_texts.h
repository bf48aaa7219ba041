#pragma once
// Texts of one account's payment password object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::payPasswordTexts {

[[nodiscard]] inline QString p(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kRejected = "неверный";
inline constexpr const char* kVerified = "проверен";
inline constexpr const char* kUnverified = "не проверен";
inline constexpr const char* kNotSet = "не задан";
inline constexpr const char* kSubtitle = "Платёжный пароль: ";
inline constexpr const char* kNoteRejected = "Маркет не принял сохранённый пароль";
inline constexpr const char* kNoteVerified = "Проверен переводом 1 ₽ туда и обратно.";
inline constexpr const char* kNoteSaved = "Сохранён, проверка ещё не прошла";
inline constexpr const char* kNoteNotSet = "Не задан. Он нужен для переводов между аккаунтами и списания комиссии.";
inline constexpr const char* kNoteSep = ": ";
inline constexpr const char* kOwnerSets = "Платёжный пароль задаёт владелец аккаунта.";
inline constexpr const char* kNewPassword = "Новый платёжный пароль";
inline constexpr const char* kSaveShort = "Сохранить";
inline constexpr const char* kRecheck = "Проверить ещё раз";
inline constexpr const char* kChecking = "Проверяю…";
inline constexpr const char* kCheckPassed = "Пароль проверен: 1 ₽ ушёл и вернулся";
inline constexpr const char* kCheckFailed = "Проверка не прошла";

}  // namespace quandrel::payPasswordTexts

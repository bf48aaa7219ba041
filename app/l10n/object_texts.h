/*
 * Carries the labels, confirmations and input errors that object panels have in common, with w()
 * to decode them. It adds to the namespace that object_text_pick.h also fills, so a function
 * defined here must not repeat a signature from there.
 */
#pragma once
// Texts of the object frame, its places, pieces and forms. Object panels speak Russian.
#include <QString>

namespace quandrel::objectTexts {

[[nodiscard]] inline QString w(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kRefresh = "Обновить";
inline constexpr const char* kFullScreen = "Во весь экран";
inline constexpr const char* kMoreTip = "Ещё ";
inline constexpr const char* kBack = "К zirudorе  ·  Esc";
inline constexpr const char* kBackHandheld = "К zirudorе";
inline constexpr const char* kClose = "Закрыть";
inline constexpr const char* kCancel = "Отмена";
// Wraps the word the user must type: «Введите «Main», чтобы подтвердить». The quotation marks
// belong to the two halves, so the word is passed bare.
inline constexpr const char* kTypeBackBefore = "Введите «";
inline constexpr const char* kTypeBackAfter = "», чтобы подтвердить";
inline constexpr const char* kFieldEmpty = "Поле пустое";
inline constexpr const char* kTooShort = "Слишком коротко — проверьте, что скопировано целиком";
// Joined around a field's label, with kFillAfter closing the quotation mark.
inline constexpr const char* kFillBefore = "Заполните поле «";
inline constexpr const char* kFillAfter = "»";
inline constexpr const char* kCopied = "Скопировано";
inline constexpr const char* kMaFileExport = "Экспорт .maFile";
inline constexpr const char* kMaFileSaved = ".maFile сохранён — храните его в надёжном месте";

}  // namespace quandrel::objectTexts

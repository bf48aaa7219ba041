/*
 * Holds the Russian wording of three settings blocks as compile-time UTF-8 literals, plus one
 * helper that turns such a literal into a QString. Sentences that carry a number or a name are cut
 * into pieces for the calling code to join around the value, so the spaces and punctuation at the
 * cut ends belong to the text. The two Text entries repeat the same Russian in both places, so the
 * choice of language does not change them.
 */
#pragma once
// Texts of the setup checklist, the message kinds block and the bank statement import. These
// views speak Russian only.
#include "l10n/app_localizations.h"

namespace quandrel::settingsBlocksTexts {

// ---- setup checklist ----
inline constexpr const char* checklistName = "Проверка шагов настройки";
inline constexpr const char* checklistFinished = "Всё готово: бот работает";
inline constexpr const char* checklistDoneBefore = "Проверено сервером: ";
inline constexpr const char* checklistDoneOf = " из ";
// Brings its own separator, so it can be left off when there is no next step: «Проверено сервером:
// 3 из 7 · дальше: Telegram».
inline constexpr const char* checklistNext = " · дальше: ";
inline constexpr const char* stepRecommended = " (рекомендуем)";
inline constexpr const char* stepOptional = " (необязательно)";
inline constexpr const char* nudgesOff = "Не напоминать о настройке";
inline constexpr const char* nudgesOn = "Напоминать о следующем шаге раз в день";

// ---- message kinds ----
inline constexpr const char* kindsHeading = "Какие сообщения присылать";
inline constexpr Text quietTitle{"Тихие часы", "Тихие часы"};
// Takes two whole hours, because the :00 is fixed in the text: 23 and 8 give «С 23:00 до 8:00 по
// Москве…».
inline constexpr const char* quietFrom = "С ";
inline constexpr const char* quietTo = ":00 до ";
inline constexpr const char* quietAfter = ":00 по Москве обычные сообщения ждут утренней сводки. Срочное — сразу.";

// ---- bank statement import ----
inline constexpr const char* statementUnreadable = "Не удалось прочитать файл выписки — выберите другой файл";
// The limit in megabytes stands between the two halves.
inline constexpr const char* statementTooBigBefore = "Файл выписки больше ";
inline constexpr const char* statementTooBigAfter = " МБ — выгрузите выписку за меньший срок";
// Two values go in: the number of operations read after this piece, and one more venue name
// between the next two.
inline constexpr const char* statementNothingBefore = "В выписке нет платежей площадкам (прочитано операций: ";
inline constexpr const char* statementNothingAfter = "). Узнаём lis-skins, tradeit, waxpeer, avan и ";
inline constexpr const char* statementNothingEnd = " по описанию платежа.";
inline constexpr const char* sheetTitle = "Платежи площадкам в выписке";
// Promises that the rate hint is never stored by itself, so a guessed sum must not be saved as if
// the user had typed it.
inline constexpr const char* sheetNote =
    "Отметьте свои пополнения и впишите, сколько долларов зачислила площадка (в её истории пополнений). "
    "Подсказка — курс площадки в тот момент, как его знает бот; сохраняется только то, что вы впишете.";
inline constexpr const char* sheetOthersBefore = " Других платежей в выписке: ";
inline constexpr const char* sheetOthersAfter = " — они не показаны.";
inline constexpr const char* alreadyAdded = "уже добавлено";
inline constexpr Text usdField{"Зачислено, $", "Зачислено, $"};
inline constexpr const char* guessBefore = "≈ ";
inline constexpr const char* guessRate = " по курсу ";
inline constexpr const char* guessAfter = " — проверьте";
inline constexpr const char* saving = "Сохраняю…";
inline constexpr const char* addMarkedBefore = "Добавить отмеченные (";
inline constexpr const char* addMarkedAfter = ")";
inline constexpr const char* markFirst = "Отметьте платёж и впишите доллары";
inline constexpr const char* depositNote = "из выписки банка";
inline constexpr const char* otherVenue = "Другое";

// Decodes explicitly as UTF-8, since a Latin-1 conversion would garble the Cyrillic. Each call
// builds a new QString.
[[nodiscard]] inline QString ru(const char* text) { return QString::fromUtf8(text); }

}  // namespace quandrel::settingsBlocksTexts

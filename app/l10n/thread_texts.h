/*
 * Words what a conversation says when it is restored or when an answer is lost, in Russian and
 * English. The restore texts cover figures computed anew and a plan that could not be rebuilt,
 * with its reason, advice and button.
 */
#pragma once
// Texts of the conversation thread: the restore marks and the chat parts' notices.
#include "l10n/app_localizations.h"

namespace quandrel::thread_texts {

// ---- restore ----
inline constexpr Text telegramMark{" · Telegram", " · Telegram"};
inline constexpr Text recomputed{"Пересчитано по текущим данным, когда чат открылся снова.",
                                 "Recomputed from today's figures when the chat opened again."};
// A reason follows the colon, so reasons start in lower case and have no full stop: with
// listSilent it reads «The plan could not be rebuilt: the buying list did not answer».
inline constexpr Text planNotRebuiltTitle{"План не удалось пересобрать: ", "The plan could not be rebuilt: "};
inline constexpr Text listSilent{"список закупки не ответил", "the buying list did not answer"};
// Quotes the label held in buildAgain. The two are separate literals, so renaming the button means
// changing this note too, in both languages.
inline constexpr Text planNotRebuiltNote{"Нажмите «Собрать заново» — план будет подобран по текущему списку.",
                                         "Press “Build again” — the plan will be picked from the current list."};
inline constexpr Text buildAgain{"Собрать заново", "Build again"};

// ---- chat parts ----
inline constexpr Text closedWhilePending{"Ответ убрали, пока он собирался, — спросите ещё раз.",
                                         "The answer was closed while it was coming — ask again."};

}  // namespace quandrel::thread_texts

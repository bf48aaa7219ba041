/*
 * Holds the two-language notices for a question that got no ordinary answer: the server could not
 * be asked, the model was busy, down or late, or nothing was found. Those ending in a colon lead
 * into related material, so they need something after them; the others can stand alone.
 */
#pragma once
// Texts of the conversation's request pipeline and model road.
#include "l10n/app_localizations.h"

namespace quandrel::model_road_texts {

inline constexpr Text askFailed{"Не получилось спросить сервер", "Could not ask the server"};
inline constexpr Text modelBusy{"Модель ещё отвечает на прошлый вопрос — спросите через полминуты.",
                                "The model is still answering your last question — ask again in half a minute."};
// The leading space lets this follow a finished sentence such as modelBusy. modelDown and
// modelLateMeanwhile already contain the same tail, so adding it to them would say it twice.
inline constexpr Text meanwhile{" Пока — что есть по теме:", " Meanwhile, here is what there is on it:"};
inline constexpr Text modelDown{"Модель сейчас недоступна — спросите чуть позже. Пока — что есть по теме:",
                                "The model is not available now — ask a little later. Meanwhile, here is what there is on it:"};
// Has no full stop, so meanwhile cannot simply be appended; modelLateMeanwhile is the joined form.
inline constexpr Text modelLate{"Модель не успела ответить — спросите ещё раз",
                                "The model did not answer in time — ask again"};
inline constexpr Text modelLateMeanwhile{"Модель не успела ответить — спросите ещё раз. Пока — что есть по теме:",
                                         "The model did not answer in time — ask again. Meanwhile, here is what there is on it:"};
inline constexpr Text notInOwnWords{"Своими словами ответить не вышло — вот что есть по теме:",
                                    "No answer in its own words — here is what there is on it:"};
inline constexpr Text noAnswer{"Не нашёлся ответ — спросите иначе или нажмите «Знаки».",
                               "No answer found — ask another way or press “Signs”."};

}  // namespace quandrel::model_road_texts

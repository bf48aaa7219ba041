#pragma once
// Texts of the stream look of the conversation: its stage, heads, composer, chips and entries.
#include "l10n/app_localizations.h"

namespace quandrel::stream_texts {

inline constexpr Text listening{"Слушаю", "Listening"};
inline constexpr Text name{"Zirudorа", "Zirudorа"};
inline constexpr Text writing{"пишет ответ…", "writing an answer…"};
inline constexpr Text ready{"на связи · спросите что угодно", "online · ask anything"};
inline constexpr Text listeningLow{"слушаю", "listening"};
inline constexpr Text hint{"Спросите zirudorу…", "Ask zirudor…"};
inline constexpr Text shot{"Вопрос снимком экрана", "Ask with a screenshot"};
inline constexpr Text hintsHide{"Скрыть подсказки", "Hide the hints"};
inline constexpr Text hintsShow{"Подсказки и прошлые вопросы", "Hints and past questions"};
inline constexpr Text send{"Спросить", "Ask"};
inline constexpr Text forgetTip{"Удерживайте или правый клик — забыть", "Hold or right-click to forget"};
inline constexpr Text understood{"Понял: ", "Understood: "};
inline constexpr Text fix{"исправить", "fix"};
inline constexpr Text understoodTip{"Не то? Нажмите — вопрос вернётся в строку",
                                    "Not it? Tap and the question goes back to the input"};

}  // namespace quandrel::stream_texts

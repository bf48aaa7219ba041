/*
 * Provides paired Russian and English wording for an answer and the line where the next question
 * is typed. In each Text the Russian string comes first and the English second; both are plain
 * strings, so swapping them would still compile.
 */
#pragma once
// Texts of the desk's answer card, offers, input line and waiting page.
#include "l10n/app_localizations.h"

namespace quandrel::desk_card_texts {

inline constexpr Text understood{"Понял: ", "Understood: "};
// The leading spaces and the dot set this apart from the question that understood introduces on
// the same line.
inline constexpr Text fix{"  ·  исправить", "  ·  fix"};
inline constexpr Text understoodTip{"Не то? Нажмите — вопрос вернётся в строку", "Not it? Tap — the question goes back to the line"};
inline constexpr Text useful{"Полезно?", "Useful?"};
inline constexpr Text moreNone{"Ещё: копировать, убрать", "More: copy, remove"};
// Forms one tip with a count, a noun and moreAfter: "Ещё 3 действия, копировать, убрать". The
// space between the number and the noun is in none of these constants. moreNone is the full
// sentence for when there are no actions to count.
inline constexpr Text moreBefore{"Ещё ", "More "};
inline constexpr Text moreAfter{", копировать, убрать", ", copy, remove"};
// Russian takes this form after 1 and 21, actionFew after 2 to 4, and actionMany after 5 to 20.
// English has one plural, so the last two share it.
inline constexpr Text actionOne{"действие", "action"};
inline constexpr Text actionFew{"действия", "actions"};
inline constexpr Text actionMany{"действий", "actions"};
inline constexpr Text planEdits{"Изменить план", "Change the plan"};
inline constexpr Text forgetTip{"Удерживайте или правый клик — забыть", "Hold or right-click to forget"};

inline constexpr Text hintAsk{"Спросите zirudorу…", "Ask anything…"};
// The quoted example commands stay Russian in the English string as well.
inline constexpr Text hintPlan{"Изменить план: «добавь нож», «на 50к»…", "Change the plan: «добавь нож», «на 50к»…"};
inline constexpr Text shotTip{"Вопрос снимком экрана", "Ask with a screenshot"};
inline constexpr Text hintsHide{"Скрыть подсказки", "Hide hints"};
inline constexpr Text hintsShow{"Подсказки и прошлые вопросы", "Hints and past questions"};
inline constexpr Text sendTip{"Спросить", "Ask"};

inline constexpr Text skeletonClose{"Убрать — ответ не нужен", "Remove — no answer needed"};
inline constexpr Text gathering{"Собираю ответ", "Gathering the answer"};

}  // namespace quandrel::desk_card_texts

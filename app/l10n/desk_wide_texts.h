/*
 * Provides paired Russian and English wording, Russian first, for showing several answers side by
 * side and moving them about. Several tips include their keyboard shortcut as plain text, so the
 * strings and the real key bindings have to be changed together.
 */
#pragma once
// Texts of the desk chat's computer layout: panes, the layout menu, the column and the "more" menu.
#include "l10n/app_localizations.h"

namespace quandrel::desk_wide_texts {

inline constexpr Text layoutOne{"Один", "One"};
inline constexpr Text layoutTwo{"Два рядом", "Two side by side"};
inline constexpr Text layoutThree{"Три колонки", "Three columns"};
inline constexpr Text layoutGrid{"Сетка 2×2", "Grid 2×2"};
inline constexpr Text layoutTip{"Раскладка: один ответ или несколько рядом", "Layout: one answer or several side by side"};
inline constexpr Text layoutBeside{"Открывать ответ рядом", "Open answers beside"};

// Doubles as an instruction: an empty pane is filled by dragging an answer into it.
inline constexpr Text emptyPane{"Перетащите сюда ответ из разговора", "Drag an answer here from the conversation"};
inline constexpr Text paneMore{"Ещё: действия, рядом, копировать, убрать", "More: actions, beside, copy, remove"};
inline constexpr Text paneAlone{"Один на сцене", "Alone on the stage"};
// Says that closing a pane does not remove the answer, unlike moreClose, which is worded as
// removal. The two must not be swapped.
inline constexpr Text paneClose{"Закрыть панель (ответ останется в разговоре)",
                                "Close the pane (the answer stays in the conversation)"};

inline constexpr Text dropLeft{"Слева", "Left"};
inline constexpr Text dropRight{"Справа", "Right"};
// Names the outcome as well as the side, because a drop below leads to the grid, while dropLeft
// and dropRight name just a side.
inline constexpr Text dropBottom{"Снизу — сетка", "Below — grid"};

// Hide and show share one shortcut, so Ctrl+B is described as a toggle. A new key has to be put
// into four strings, two here and two in columnShow.
inline constexpr Text columnHide{"Скрыть разговор (Ctrl+B)", "Hide the conversation (Ctrl+B)"};
inline constexpr Text columnShow{"Показать разговор (Ctrl+B)", "Show the conversation (Ctrl+B)"};
// The arrow is part of the text and names the key, matching next, which shows the opposite one.
inline constexpr Text previous{"Предыдущий ответ (←)", "Previous answer (←)"};
inline constexpr Text next{"Следующий ответ (→)", "Next answer (→)"};

inline constexpr Text status{"Zirudorа собирает ответ…", "Zirudora is putting the answer together…"};

inline constexpr Text markName{"Шаблоны вопросов", "Question templates"};
inline constexpr Text markTip{"Шаблоны вопросов · Ctrl+/", "Question templates · Ctrl+/"};

inline constexpr Text moreBeside{"Открыть рядом", "Open beside"};
// The same action as moreBeside with its shortcut added after wide spacing. moreClose and
// moreCloseHint pair up in the same way, so a renamed action needs both constants changed.
inline constexpr Text moreBesideHint{"Открыть рядом   ·   Ctrl+клик", "Open beside   ·   Ctrl+click"};
inline constexpr Text moreCopy{"Копировать", "Copy"};
inline constexpr Text moreClose{"Убрать", "Remove"};
inline constexpr Text moreCloseHint{"Убрать   ·   Ctrl+W", "Remove   ·   Ctrl+W"};
// Ends in a space because whoever answered is named after it.
inline constexpr Text moreAnswered{"Ответили ", "Answered by "};
// Copying has two outcomes with a text for each, so a failed copy need not pass silently.
inline constexpr Text copied{"Скопировано", "Copied"};
inline constexpr Text copyFailed{"Не получилось скопировать", "Could not copy"};

}  // namespace quandrel::desk_wide_texts

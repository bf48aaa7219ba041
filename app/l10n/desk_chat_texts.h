/*
 * Provides paired Russian and English wording for removing answers, returning to them and
 * labelling their figures, with the Russian string first in each pair.
 */
#pragma once
// Texts of the desk chat's pages, rows and ribbon.
#include "l10n/app_localizations.h"

namespace quandrel::desk_chat_texts {

inline constexpr Text removed{"Убрано", "Removed"};
inline constexpr Text putBack{"Вернуть", "Undo"};
inline constexpr Text removeTitle{"Убрать", "Remove"};
// Tells the user that removal reaches no further than this device, so it must stay true to what
// removing does.
inline constexpr Text removeNote{"из разговора на этом устройстве", "from the conversation on this device"};
// Names the shortcut in both languages; rebinding the key means editing both strings.
inline constexpr Text removeTip{"Убрать (Ctrl+W)", "Remove (Ctrl+W)"};
inline constexpr Text gathering{"Собираю ответ…", "Putting the answer together…"};
inline constexpr Text wholeTitle{"Разговор", "Conversation"};
inline constexpr Text backToAnswer{"К ответу", "Back to the answer"};
inline constexpr Text wholeRibbon{"Вся лента разговора", "The whole conversation"};
inline constexpr Text spend{"Потратите", "You spend"};
inline constexpr Text actualProfit{"Прибыль по факту", "Actual profit"};
inline constexpr Text forecast{"Прогноз", "Forecast"};

}  // namespace quandrel::desk_chat_texts

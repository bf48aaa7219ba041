#pragma once
// Texts of the console look of the conversation: the status line, the start screen, the side
// column, the key hints, the prompt and the palette.
#include "l10n/app_localizations.h"

namespace quandrel::console_texts {

inline constexpr Text name{"Zirudorа", "Zirudorа"};
inline constexpr Text hello{"Zirudorа слушает", "Zirudorа is listening"};
inline constexpr Text session{"Сессия · ", "Session · "};
inline constexpr Text thinking{"думает · ", "thinking · "};
inline constexpr Text readyAfter{"готова · ", "ready · "};
inline constexpr Text ready{"готова", "ready"};

// The key hints: the cap, then its word.
inline constexpr Text capEnter{"Enter", "Enter"};
inline constexpr Text capShiftEnter{"Shift+Enter", "Shift+Enter"};
inline constexpr Text capUp{"↑", "↑"};
inline constexpr Text capTab{"Tab", "Tab"};
inline constexpr Text capAlt{"Alt+1…9", "Alt+1…9"};
inline constexpr Text capWipe{"Ctrl+L", "Ctrl+L"};
inline constexpr Text keyAsk{"спросить", "ask"};
inline constexpr Text keyLine{"строка", "new line"};
inline constexpr Text keyLast{"прошлый", "last one"};
inline constexpr Text keyComplete{"дописать", "complete"};
inline constexpr Text keyStep{"действие", "action"};
inline constexpr Text keyWipe{"очистить", "clear"};

inline constexpr Text hintComputer{"Спросите или дайте команду — Enter, ↑ прошлый вопрос",
                                   "Ask or give a command — Enter, ↑ last question"};
inline constexpr Text hintHandheld{"Спросите или дайте команду…", "Ask or give a command…"};
inline constexpr Text hintsHide{"Скрыть подсказки", "Hide the hints"};
inline constexpr Text hintsShow{"Подсказки и прошлые вопросы", "Hints and past questions"};
inline constexpr Text shot{"Вопрос снимком экрана", "Ask with a screenshot"};
inline constexpr Text send{"Спросить (Enter)", "Ask (Enter)"};
inline constexpr Text forgetTip{"Удерживайте или правый клик — забыть", "Hold or right-click to forget"};

}  // namespace quandrel::console_texts

/*
 * Labels the controls of the conversation view, each as a Russian and English pair in that order.
 * Nothing is assembled here: every entry is a complete label.
 */
#pragma once
// Texts of the classic conversation look and its answer cards.
#include "l10n/app_localizations.h"

namespace quandrel::classic_chat_texts {

inline constexpr Text pin{"Закрепить на рабочем столе", "Pin to the desktop"};
inline constexpr Text related{"По теме:", "Related:"};
inline constexpr Text good{"Хороший ответ", "Good answer"};
inline constexpr Text copy{"Копировать", "Copy"};
inline constexpr Text wipe{"Очистить чат", "Clear the chat"};
inline constexpr Text close{"Закрыть", "Close"};
inline constexpr Text closeEsc{"Закрыть (Esc)", "Close (Esc)"};
// Names the Tab key, while the entry below has the same words without it, for a place where the
// key does not apply.
inline constexpr Text completeFirst{"Дописать (Tab)", "Complete (Tab)"};
inline constexpr Text complete{"Дописать", "Complete"};
inline constexpr Text hint{"Спросите zirudorу…", "Ask zirudor…"};
inline constexpr Text shooting{"Читаю снимок…", "Reading the screenshot…"};
inline constexpr Text shot{"Вопрос снимком экрана", "Ask with a screenshot"};
inline constexpr Text send{"Спросить", "Ask"};
inline constexpr Text talk{"Говорить", "Talk"};
inline constexpr Text signs{"Знаки", "Signs"};

}  // namespace quandrel::classic_chat_texts

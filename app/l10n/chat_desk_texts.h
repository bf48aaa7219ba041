#pragma once
// Texts of the desk chat and its section list.
#include "l10n/app_localizations.h"

namespace quandrel::chat_desk_texts {

inline constexpr Text sectionsTitle{"Разделы", "Sections"};
inline constexpr Text sectionsBack{"К zirudorе", "To zirudora"};
inline constexpr Text startsHereTitle{"Открывать приложение со списка", "Open the app on this list"};
inline constexpr Text startsHereSub{"на этом устройстве", "on this device"};
inline constexpr Text backEsc{"Esc", "Esc"};

}  // namespace quandrel::chat_desk_texts

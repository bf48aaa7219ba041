#pragma once
// Texts of the desk chat and its section list.
#include "l10n/app_localizations.h"

namespace quandrel::chat_desk_texts {

inline constexpr Text sectionsTitle{"Разделы", "Sections"};
inline constexpr Text sectionsBack{"Назад", "Back"};

}  // namespace quandrel::chat_desk_texts

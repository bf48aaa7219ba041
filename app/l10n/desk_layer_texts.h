#pragma once
// Texts of the desk's layers: the tagline under the wordmark and the compact heading's hint.
#include "l10n/app_localizations.h"

namespace quandrel::desk_layer_texts {

inline constexpr Text tagline{"ordo ab chao · всевидящее око рынка", "ordo ab chao · всевидящее око рынка"};
inline constexpr Text tapToAsk{"Нажмите на zirudorу — спросите", "Нажмите на zirudorу — спросите"};

}  // namespace quandrel::desk_layer_texts

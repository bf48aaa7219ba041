/*
 * Provides paired Russian and English wording for choosing, pinning and sending a ready-made
 * question, with the Russian string first in each pair.
 */
#pragma once
// Texts of the question templates panel.
#include "l10n/app_localizations.h"

namespace quandrel::desk_template_texts {

inline constexpr Text title{"Шаблоны", "Templates"};
inline constexpr Text subtitle{"Выберите — zirudorа спросит сама", "Pick one — zirudora asks it herself"};
// Repeats subtitle and adds the keys, so a change of wording has to be made in both. ask and
// askKeys form the same kind of pair.
inline constexpr Text subtitleKeys{"Выберите — zirudorа спросит сама · ↑↓ Enter · Esc",
                                   "Pick one — zirudora asks it herself · ↑↓ Enter · Esc"};
inline constexpr Text close{"Закрыть (Esc)", "Close (Esc)"};
inline constexpr Text pinned{"Мои шаблоны", "My templates"};
inline constexpr Text recent{"Недавние", "Recent"};
inline constexpr Text unpin{"Открепить", "Unpin"};
// Quotes the heading held in pinned; renaming that group means changing this tip too, in both
// languages.
inline constexpr Text pin{"Закрепить в «Мои шаблоны»", "Pin to «My templates»"};
inline constexpr Text ownSum{"своя сумма", "own sum"};
inline constexpr Text ask{"Спросить", "Ask"};
inline constexpr Text askKeys{"Спросить · Enter", "Ask · Enter"};

}  // namespace quandrel::desk_template_texts

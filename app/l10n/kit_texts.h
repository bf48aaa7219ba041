/*
 * Gives shared visual elements their wording: the outdoor switch, the load failure with its retry,
 * and the empty states of the live feed and the sparkline. The switch uses plain strings and the
 * rest use Russian–English pairs.
 */
#pragma once
// Texts of the visual kit.
#include "l10n/app_localizations.h"

namespace quandrel::kit_texts {

// The outdoor switch reads Russian in both languages.
inline constexpr const char* outdoorTitle = "Режим «на улице»";
inline constexpr const char* outdoorSubtitle =
    "Выше контраст в том же виде: фон темнее, текст и неон ярче — читается на солнце. Действует на этом "
    "устройстве.";

inline constexpr Text failedTitle{"Не удалось загрузить", "Failed to load"};
inline constexpr Text retry{"Повторить", "Retry"};
inline constexpr Text liveFeed{"Живая лента", "Live feed"};
inline constexpr Text liveQuiet{"Пока тихо — здесь появятся события в реальном времени по всем аккаунтам.",
                                "Quiet for now — real-time events across every account will show up here."};
// Tells the user that a missing chart means too little history, not an error, so no retry is
// offered.
inline constexpr Text sparklineTooFew{"Пока недостаточно точек — история портфеля копится постепенно.",
                                      "Not enough points yet — portfolio history builds up gradually."};

}  // namespace quandrel::kit_texts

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
inline constexpr Text copied{"Скопировано: ", "Copied: "};
inline constexpr Text liveFeed{"Живая лента", "Live feed"};
inline constexpr Text liveQuiet{"Пока тихо — здесь появятся события в реальном времени по всем аккаунтам.",
                                "Quiet for now — real-time events across every account will show up here."};
inline constexpr Text sparklineTooFew{"Пока недостаточно точек — история портфеля копится постепенно.",
                                      "Not enough points yet — portfolio history builds up gradually."};
inline constexpr Text openOnLis{"Открыть на lis-skins", "Open on lis-skins"};
inline constexpr Text openOn{"Открыть на ", "Open on "};
inline constexpr Text floatTopMin{"Топ %1% минимального float", "Top %1% lowest float"};
inline constexpr Text floatTopMax{"Топ %1% максимального float", "Top %1% highest float"};
inline constexpr Text floatTip{
    "Оценка по позиции float в диапазоне модели (при допущении равномерного распределения) — не "
    "паттерн/сид редкости («блю гем» и т. п.)",
    "Estimated from float position within this skin's real range (assuming an even spread) — not "
    "pattern/seed rarity (e.g. \"blue gem\")"};

}  // namespace quandrel::kit_texts

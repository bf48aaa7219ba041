#pragma once
// Texts of the charts and figure views.
#include "l10n/app_localizations.h"

namespace quandrel::charts_texts {

// The sparkline's caption reads Russian in both languages.
inline constexpr const char* sparkCaption = "Стоимость скинов, без денег в холде";
inline constexpr const char* sparkPeriodDays = "за %1 дн.";
inline constexpr const char* sparkPeriodHours = "за %1 ч";
inline constexpr const char* sparkSkipped = "без %1 неполных чтений";

}  // namespace quandrel::charts_texts

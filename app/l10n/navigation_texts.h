/*
 * Holds the notice for a section that failed to load, with its retry label, and the titles of
 * several sections in two languages.
 */
#pragma once
#include "l10n/app_localizations.h"

namespace quandrel::texts {

// Russian in both languages, as the section loader has always said it.
inline constexpr Text kSectionFailedTitle{"Раздел не загрузился", "Раздел не загрузился"};
inline constexpr Text kSectionFailedLine{"Попробуйте ещё раз.", "Попробуйте ещё раз."};
inline constexpr Text kSectionRetry{"Ещё раз", "Ещё раз"};

// From here down the two forms differ, so their order matters: Russian first, English second.
inline constexpr Text kAdminUsersTitle{"Пользователи", "Users"};
inline constexpr Text kGuideTitle{"Гид новичка", "Newcomer guide"};
inline constexpr Text kTaxReportTitle{"Налоговый отчёт", "Tax report"};
inline constexpr Text kTeamTitle{"Команда", "Team"};
inline constexpr Text kVenueDepositsTitle{"Депозиты площадок", "Venue deposits"};
inline constexpr Text kVpnCabinetTitle{"Кабинет VPN", "VPN cabinet"};

}  // namespace quandrel::texts

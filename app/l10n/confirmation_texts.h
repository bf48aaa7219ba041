#pragma once
// Texts of the Steam confirmations screen and of the Steam Guard tab that opens it.
#include "l10n/app_localizations.h"

namespace quandrel::confirmationTexts {

inline constexpr Text title{"Ожидающие подтверждения", "Pending confirmations"};
inline constexpr Text allConfirmedTitle{"Всё подтверждено", "All confirmed"};
inline constexpr Text allConfirmedText{"Нет действий, ожидающих ручного подтверждения через мобильный аутентификатор.",
                                       "Nothing is waiting for manual mobile authenticator confirmation."};

// ---- the question before an answer ----
inline constexpr Text acceptTitle{"Подтвердить действие?", "Confirm this action?"};
inline constexpr Text declineTitle{"Отклонить действие?", "Decline this action?"};
// The headline stands between the two pieces.
inline constexpr Text askBefore{"«", "\""};
inline constexpr Text askAfter{"» — это действие будет подтверждено в Steam.", "\" — this action will be confirmed on Steam."};
inline constexpr Text cancel{"Отмена", "Cancel"};
inline constexpr Text confirm{"Подтвердить", "Confirm"};
inline constexpr Text decline{"Отклонить", "Decline"};

// ---- the Steam Guard tab ----
inline constexpr Text steamGuardTab{"Steam Guard", "Steam Guard"};

}  // namespace quandrel::confirmationTexts

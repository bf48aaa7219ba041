#pragma once
// Texts of the audit log page. The chips and the actor words are Russian in both languages.
#include "l10n/app_localizations.h"

namespace quandrel::auditLogTexts {

inline constexpr Text kTitle{"Журнал действий", "Audit log"};
inline constexpr const char* kPeople = "Люди";
inline constexpr const char* kBot = "Бот";
inline constexpr const char* kSecurity = "Безопасность";
inline constexpr Text kFailed{"Не удалось загрузить", "Failed to load"};
inline constexpr Text kRetry{"Повторить", "Retry"};
inline constexpr Text kEmpty{"Пока пусто", "Nothing yet"};
inline constexpr Text kEmptyNote{"Здесь появятся ваши действия — изменения политик, переводы, импорт.",
                                 "Your actions will show up here — policy changes, transfers, imports."};

}  // namespace quandrel::auditLogTexts

#pragma once
#include "l10n/app_localizations.h"

namespace quandrel::texts {

inline constexpr Text kSecureStoreUnavailable{
    "Системное хранилище паролей недоступно — вход сохранится только до закрытия приложения.",
    "The system's password storage is unavailable — you will stay signed in only until the app closes."};

}  // namespace quandrel::texts

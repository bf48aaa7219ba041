#pragma once
// Texts of an account's Steam Guard tab and its password sign-in.
#include "l10n/app_localizations.h"

namespace quandrel::steamGuardTabTexts {

inline constexpr Text kInvalidSession{
    "Сессия недействительна — mafile не содержит рабочую сессию Steam. Нужен один разовый вход.",
    "Session invalid — the maFile doesn't contain a working Steam session. A one-time login is needed."};
inline constexpr Text kByPassword{"Паролем", "By password"};
inline constexpr Text kLoginCode{"Код входа", "Login code"};
inline constexpr Text kCodeCopied{"Код скопирован", "Code copied"};
inline constexpr Text kAutoConfirmA{
    "Автоматическое подтверждение трейдов включено: бот сам подтверждает только те сделки, которые сам создал при "
    "продаже на ",
    "Automatic trade confirmation is on: the bot only confirms trades it created itself when selling on "};
inline constexpr Text kAutoConfirmB{". Остальные подтверждения — как обычно, через мобильное приложение Steam.",
                                    ". Everything else is confirmed as usual, through the Steam mobile app."};
inline constexpr Text kPending{"Ожидающие подтверждения", "Pending confirmations"};
inline constexpr Text kExport{"Выгрузить .maFile на устройство", "Save .maFile to this device"};
inline constexpr Text kRemove{"Отключить Steam Guard", "Disconnect Steam Guard"};
inline constexpr Text kSessionTitle{"Сессия подключена", "Session connected"};
inline constexpr Text kSessionText{
    "Бот теперь сам отправляет сделки по этому аккаунту. Подтверждение каждой сделки придёт в приложение Steam на "
    "телефоне — нажмите «Подтвердить» там.",
    "The bot now sends trades for this account itself. Each one will need a tap to confirm in the Steam app on your "
    "phone."};
inline constexpr Text kImport{"Импортировать .maFile", "Import .maFile"};
inline constexpr Text kWithoutFile{"Включить без файла", "Enable without a file"};
inline constexpr Text kNotConnectedTitle{"Steam Guard не подключён", "Steam Guard not connected"};
inline constexpr Text kNotConnectedText{
    "Файл .maFile не обязателен. Если его нет — «Включить без файла»: вход по логину и паролю, бот сам создаст "
    "аутентификатор (нужен привязанный телефон, придёт SMS).",
    "A .maFile is not required. Without one, use \"Enable without a file\": sign in with the login and password and "
    "the bot creates the authenticator itself (needs a phone on the account — Steam texts a code)."};
inline constexpr Text kSessionOnly{"Только сессия (подтверждать на телефоне)", "Session only (confirm on phone)"};
inline constexpr Text kFileSaved{"Файл сохранён", "File saved"};
inline constexpr Text kGuardConnected{"Steam Guard подключён", "Steam Guard connected"};
inline constexpr Text kImportFailed{"Не удалось импортировать mafile", "Failed to import the maFile"};
inline constexpr Text kTooLarge{"Файл больше 1 МБ — это не тот файл", "The file is over 1 MB — it is not a .maFile"};
inline constexpr Text kNotText{"Файл не читается как текст — это не тот файл",
                               "The file does not read as text — it is not a .maFile"};
inline constexpr Text kRemoveTitle{"Отключить Steam от аккаунта?", "Disconnect Steam from this account?"};
inline constexpr Text kRemoveText{
    "Бот перестанет подтверждать продажи и принимать покупки по этому аккаунту, пока Steam не подключат снова. "
    "Сессия, .maFile-данные и код восстановления будут удалены с сервера. ВАЖНО: если аутентификатор создавал бот, "
    "его ключи есть только здесь — без выгруженного .maFile отключить нельзя. Чтобы просто войти в Steam заново, "
    "отключать ничего не нужно: используйте вход в Steam в этой карточке.",
    "The bot will stop confirming sales and accepting purchases for this account until Steam is connected again. The "
    "session, .maFile data and revocation code will be removed from the server — export the .maFile first if you need "
    "it."};
inline constexpr Text kCancel{"Отмена", "Cancel"};
inline constexpr Text kViewOnly{"Только просмотр: коды, файл и вход в Steam этого аккаунта доступны его владельцу.",
                                "View only: this account's codes, file and Steam sign-in are its owner's."};
// ---- the password sign-in ----
inline constexpr Text kPasswordTitle{"Вход паролем", "Password login"};
inline constexpr Text kPasswordOnce{"Пароль используется один раз для этого входа и нигде не сохраняется.",
                                    "The password is used once for this login and never stored."};
inline constexpr Text kLogIn{"Войти", "Log in"};
inline constexpr Text kSessionRestored{"Сессия восстановлена", "Session restored"};

}  // namespace quandrel::steamGuardTabTexts

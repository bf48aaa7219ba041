/*
 * Provides the Russian wording for confirming an e-mail address, for connecting, replacing or
 * turning off an authenticator, and for the recovery codes. The texts are raw UTF-8 literals, and
 * a small helper turns them into Qt strings. Several of them state which proof an action needs,
 * the password, the current code or both, so hints, field notes and error messages have to agree
 * with one another.
 */
#pragma once
// Texts of the security object (e-mail confirmation, second factor, recovery codes). Russian
// only: the panel has no English form.
#include <QString>

namespace quandrel::securityObjectTexts {

// Decodes UTF-8 into a new QString on each call: "Код" is 6 bytes in the literal and 3 characters
// in the result. The literals must therefore be compiled as UTF-8, or the Cyrillic comes out
// garbled.
[[nodiscard]] inline QString secw(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSubtitle = "вход в Vovuzuro: почта и второй фактор";
inline constexpr const char* kEmailCodeSent = "Код отправлен на почту";
inline constexpr const char* kEmailConfirmed = "Почта подтверждена";
inline constexpr const char* kEmailCodeMissing = "Введите код из письма";
inline constexpr const char* kPasswordMissing = "Введите пароль от аккаунта";
inline constexpr const char* kCurrentCodeMissing = "Введите код из нынешнего аутентификатора";
inline constexpr const char* kNewCodeMissing = "Введите код из приложения";
// New recovery codes take both the password and the current code, while turning the authenticator
// off takes the password alone, as kDisablePasswordMissing says.
inline constexpr const char* kRenewMissing = "Для новых кодов нужны пароль и код из аутентификатора";
inline constexpr const char* kDisablePasswordMissing = "Введите пароль от аккаунта, чтобы отключить";
inline constexpr const char* kEnabled = "Аутентификатор подключён";
inline constexpr const char* kDisabled = "Аутентификатор отключён";
inline constexpr const char* kDisableTitle = "Отключить аутентификатор?";
inline constexpr const char* kDisableText =
    "Вход снова будет только по паролю — его хватит, чтобы войти в ваш аккаунт.";
inline constexpr const char* kDisableConfirm = "Отключить";
inline constexpr const char* kConfirmCode = "Подтвердить код";
inline constexpr const char* kChecking = "Проверяю…";
inline constexpr const char* kReplace = "Заменить аутентификатор";
inline constexpr const char* kSetup = "Подключить аутентификатор";
inline constexpr const char* kEmailNotConfirmed = "Почта не подтверждена";
inline constexpr const char* kEmailWhy = "Без неё не вернуть доступ, если пароль забыт: на почту приходят коды.";
inline constexpr const char* kEmailCodeField = "Код из письма";
inline constexpr const char* kEmailSend = "Отправить код";
inline constexpr const char* kEmailConfirm = "Подтвердить";
inline constexpr const char* kTwoFactorOn = "Второй фактор включён";
inline constexpr const char* kTwoFactorOnText = "Вход подтверждается кодом из приложения.";
// Starts with a space because it continues the sentence in kTwoFactorOnText; with 7 codes left it
// ends "Кодов восстановления: 7 из 10." The total of 10 is fixed in kCodesLeftAfter and has to
// match the number of codes issued.
inline constexpr const char* kCodesLeftBefore = " Кодов восстановления: ";
inline constexpr const char* kCodesLeftAfter = " из 10.";
inline constexpr const char* kTwoFactorOff = "Второй фактор выключен";
inline constexpr const char* kTwoFactorOffText =
    "Сейчас вход только по паролю. Подключите приложение-аутентификатор (Google Authenticator, Aegis и т. п.).";
inline constexpr const char* kNewAuthenticator = "Новый аутентификатор";
inline constexpr const char* kNewAuthenticatorNote =
    "Добавьте ключ в приложение-аутентификатор — кнопкой ниже или вручную — и введите код, который оно покажет.";
inline constexpr const char* kOpenInApp = "Открыть в аутентификаторе";
// This and kAppNotOpened both send the user to manual entry, so the key has to stay visible or
// copyable when the button fails.
inline constexpr const char* kAddressUnclear = "Адрес ключа непонятен — добавьте ключ вручную";
inline constexpr const char* kAppNotOpened = "Приложение-аутентификатор не открылось — добавьте ключ вручную";
inline constexpr const char* kCopyKey = "Скопировать ключ";
inline constexpr const char* kKeyCopied = "Ключ скопирован";
inline constexpr const char* kNewCodeField = "Код из приложения";
// Shows only the form of a code, six digits; it is not a value to submit.
inline constexpr const char* kNewCodeHint = "123456";
inline constexpr const char* kPasswordField = "Пароль от аккаунта";
// Explains why a signed-in user is asked for the password again: an open session alone is not
// meant to be enough to attach an authenticator.
inline constexpr const char* kPasswordWhy =
    "Подключить аутентификатор можно только с паролем: угнанный сеанс не привяжет свой.";
inline constexpr const char* kCurrentCodeField = "Код из нынешнего аутентификатора";
// Has to agree with kRenewHint and kDisableHint, which repeat the same requirements beside the
// buttons.
inline constexpr const char* kCurrentCodeWhy = "Для замены, новых кодов восстановления; для отключения хватит пароля.";
inline constexpr const char* kNotNow = "Не подключать сейчас";
inline constexpr const char* kRenew = "Новые коды восстановления";
// Says "выше", as kDisableHint does, so the password and code fields must stay above these
// buttons. It also warns that renewing cancels the earlier codes.
inline constexpr const char* kRenewHint = "Нужны пароль и код выше; прежние перестанут действовать";
inline constexpr const char* kDisable = "Отключить аутентификатор";
inline constexpr const char* kDisableHint = "Нужен пароль выше";
inline constexpr const char* kCodesHeading = "Коды восстановления";
inline constexpr const char* kCodesNote =
    "Сохраните их сейчас — больше они не покажутся. Каждый один раз заменяет код из аутентификатора, если "
    "телефон потеряется. Храните отдельно от телефона.";
inline constexpr const char* kCopyAll = "Скопировать все";
inline constexpr const char* kCodesCopied = "Коды скопированы";
// The user's confirmation that the codes are stored. As kCodesNote says they will not be shown
// again, it belongs after the chance to copy them.
inline constexpr const char* kCodesSaved = "Я сохранил коды";

}  // namespace quandrel::securityObjectTexts

/*
 * Provides the wording for the steps by which a user gets into the app. Most entries are Text
 * pairs with Russian first and English second; those declared as const char* have a single Russian
 * string and do not change with the language. Time limits and the minimum password length are
 * written into the sentences, some of them more than once. Changing such a rule therefore means
 * finding each sentence that states it.
 */
#pragma once
// Texts of the way in: sign-in, second factor, sign-up, password reset, terms and the settings
// a signed-out user can reach.
#include "l10n/app_localizations.h"

namespace quandrel::entry_texts {

// ---- fields and checks shared by the forms
inline constexpr Text kEmail{"Email", "Email"};
inline constexpr Text kPassword{"Пароль", "Password"};
inline constexpr Text kBadEmail{"Введите корректный email", "Enter a valid email"};
// The minimum of 8 characters is stated again in kAtLeast8 and kCodeAndPassword. The three must
// agree, or the forms would ask for different passwords.
inline constexpr Text kMin8{"Минимум 8 символов", "At least 8 characters"};
inline constexpr Text kForgot{"Забыли пароль?", "Forgot password?"};
inline constexpr Text kSixDigitCode{"Код из шести цифр", "Six-digit code"};
// For a code from an authenticator app, which is produced on the user's device. kMailedCode covers
// the other case, where the code arrives by email, so the second step has to show the one that
// fits.
inline constexpr Text kTotpExplain{"Откройте приложение-аутентификатор и введите код для Vovuzuro",
                                   "Open your authenticator app and enter the Vovuzuro code"};

// ---- sign-in, first step
// The signed-out settings hold the look, the language and the feedback, not the server address.
inline constexpr Text kSettingsTip{"Тема, язык и отклик", "Theme, language and feedback"};
inline constexpr Text kWelcome{"С возвращением", "Welcome back"};
inline constexpr Text kWelcomeSub{"Войдите, чтобы управлять ботом", "Log in to manage the bot"};
inline constexpr Text kLogIn{"Войти", "Log in"};
inline constexpr Text kCreateAccount{"Создать аккаунт", "Create account"};
// A plain string, not a Text pair, so it cannot be passed where a Text is required and reads
// Russian in both languages.
inline constexpr const char* kTryDemo = "Попробовать без аккаунта";

// ---- sign-in, second step
inline constexpr Text kConfirmSignIn{"Подтвердите вход", "Confirm sign-in"};
// The mailed sign-in code is said to last 10 minutes, while the reset code in kResetSent is said
// to last 30. The two lifetimes are separate and should not be evened out by mistake.
inline constexpr Text kMailedCode{"Код отправлен на почту. Он действует 10 минут",
                                  "We sent a code to your email. It is valid for 10 minutes"};
inline constexpr Text kConfirm{"Подтвердить", "Confirm"};
inline constexpr Text kResend{"Отправить код ещё раз", "Send the code again"};
// Confirms that kResend worked and says the code is a new one, so the user knows to look for the
// latest email.
inline constexpr Text kCodeResent{"Новый код отправлен на почту", "A new code has been sent to your email"};
// The way on for a user who has lost the authenticator device and holds a recovery code.
inline constexpr const char* kUseRecoveryCode = "Нет телефона? Ввести код восстановления";
inline constexpr Text kOtherAccount{"Войти другим аккаунтом", "Use another account"};

// ---- sign-up
inline constexpr Text kRegisterTitle{"Регистрация", "Register"};
inline constexpr Text kRepeatPassword{"Повторите пароль", "Repeat password"};
// Shown for a difference between kPassword and kRepeatPassword; it says nothing about length,
// which has its own message.
inline constexpr Text kMismatch{"Пароли не совпадают", "Passwords do not match"};
inline constexpr Text kReferral{"Реферальный код", "Referral code"};
// Tells the user that a field may be left empty, as the referral code can be.
inline constexpr Text kOptional{"Необязательно", "Optional"};
inline constexpr Text kSignInInstead{"Войти вместо регистрации", "Sign in instead"};
inline constexpr Text kRegister{"Зарегистрироваться", "Register"};
inline constexpr Text kRegistered{"Регистрация прошла успешно", "Registered successfully"};

// ---- password reset
inline constexpr Text kResetTitle{"Забыли пароль", "Forgot password"};
// Opens the first of two reset steps: the user gives an address and presses kSendCode, then enters
// the code and a new password and presses kChangeAndSignIn.
inline constexpr Text kResetAsk{
    "Укажите почту, на которую зарегистрирован аккаунт. Мы пришлём на неё код для смены пароля.",
    "Enter the email the account is registered to. We will send a code to it."};
// The wording is conditional on purpose of meaning: it does not say whether the address has an
// account. Turning it into a plain "code sent" would claim something the screen cannot promise.
inline constexpr Text kResetSent{
    "Если такой аккаунт есть, код уже отправлен на эту почту. Он действует 30 минут. Проверьте и папку «Спам».",
    "If such an account exists, a code has been sent to that address. It is valid for 30 minutes. Check the spam "
    "folder too."};
inline constexpr Text kCodeFromMail{"Код из письма", "Code from the email"};
inline constexpr Text kNewPassword{"Новый пароль", "New password"};
inline constexpr Text kAtLeast8{"Не меньше 8 символов", "At least 8 characters"};
inline constexpr Text kSendCode{"Прислать код", "Send the code"};
// Names two results of one press, the changed password and the sign-in, so no separate login is
// expected afterwards.
inline constexpr Text kChangeAndSignIn{"Сменить пароль и войти", "Change the password and sign in"};
// Leads back from the code step to the address step, for a mistyped email.
inline constexpr Text kOtherAddress{"Указать другую почту", "Use a different address"};
inline constexpr Text kCheckEmail{"Проверьте адрес почты", "Check the email address"};
// One message covers both fields of the second step, so it names the code as well as the length
// rule.
inline constexpr Text kCodeAndPassword{"Введите код из письма и новый пароль не короче 8 символов",
                                       "Enter the code from the email and a new password of at least 8 characters"};

// ---- terms (Russian in both languages)
inline constexpr const char* kTermsTitle = "Условия использования";
// Tells the user why accepting is not yet possible: the text has to be scrolled to its end first.
inline constexpr const char* kScrollToEnd = "Пролистайте до конца, чтобы принять.";
inline constexpr const char* kAccept = "Принимаю";
// Loading and accepting fail separately. Here there is no agreement to read, while with
// kTermsAcceptFailed the text was shown but the consent was not recorded.
inline constexpr const char* kTermsLoadFailed = "Не удалось загрузить соглашение.";
inline constexpr const char* kTermsAcceptFailed = "Не удалось принять соглашение.";

// ---- settings, signed-out form
inline constexpr Text kSettingsTitle{"Настройки", "Settings"};
inline constexpr Text kServerHeading{"Сервер", "Server"};
inline constexpr Text kServerField{"Адрес сервера (https://…)", "Server address (https://…)"};
inline constexpr Text kSave{"Сохранить", "Save"};
inline constexpr Text kServerSaved{"Адрес сервера сохранён", "Server address saved"};
inline constexpr Text kThemeHeading{"Тема", "Theme"};
inline constexpr Text kThemeDark{"Тёмная", "Dark"};
inline constexpr Text kThemeLight{"Светлая", "Light"};
// Follows the system's theme, so it is a third choice next to dark and light and not a colour of
// its own.
inline constexpr Text kThemeSystem{"Системная", "System"};
inline constexpr Text kLanguageHeading{"Язык", "Language"};
inline constexpr Text kFeedbackHeading{"Обратная связь", "Feedback"};
inline constexpr Text kHapticsTitle{"Тактильная обратная связь", "Haptic feedback"};
// Lists the events that vibrate, so a newly added event should be named here in both languages.
inline constexpr Text kHapticsSub{"Вибрация при продажах, проблемах и завершении массовых действий",
                                  "Vibrate on sales, warnings, and bulk actions completing"};
// The app-look block reads Russian in both languages.
inline constexpr Text kAppLookHeading{"Вид приложения", "Вид приложения"};
// Both halves hold the same Russian string on purpose of form: a Text needs two values, and this
// keeps the block usable wherever a Text is expected.
inline constexpr Text kClassicTitle{"Классический вид", "Классический вид"};
inline constexpr Text kClassicSub{"Одна страница со списком разделов вместо zirudorы и окон. Действует на этом устройстве.",
                                  "Одна страница со списком разделов вместо zirudorы и окон. Действует на этом устройстве."};

}  // namespace quandrel::entry_texts

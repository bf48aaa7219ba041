#pragma once
// Texts of the Steam sign-in relayed by the server, its dialog, the Steam Guard codes sheet and
// the pending Steam set-up card. The dialog and the sheet speak Russian only: both halves match.
#include "l10n/app_localizations.h"

namespace quandrel::steamLoginTexts {

// ---- the sign-in form ----
inline constexpr Text relayNotice{
    "Вход выполняется через наш сервер, потому что браузеру Steam отвечать не станет. Steam увидит вход с адреса "
    "сервера, а не с вашего — в редких случаях он может попросить подтверждение или временно ограничить аккаунт. "
    "Если у вас есть компьютер или Android, надёжнее войти в установленном приложении. Пароль на сервере не "
    "сохраняется.",
    "This sign-in runs through our server, because Steam will not answer a browser. Steam will see the login "
    "coming from the server address rather than yours, and may occasionally ask for confirmation or restrict the "
    "account for a while. If you have a computer or an Android phone, signing in from the installed app is safer. "
    "The password is never stored on the server."};
inline constexpr Text login{"Логин Steam", "Steam login"};
inline constexpr Text password{"Пароль Steam", "Steam password"};
inline constexpr Text next{"Далее", "Next"};
inline constexpr Text waiting{"Ждём подтверждения от Steam. Не закрывайте страницу.",
                              "Waiting for Steam to confirm. Keep this page open."};
inline constexpr Text orTypeCode{"Или введите код из приложения Steam Guard:",
                                 "Or type the code from the Steam Guard app:"};
inline constexpr Text emailPromptBefore{"Steam отправил код на почту ", "Steam sent a code to "};
inline constexpr Text emailPromptAfter{". Введите его.", ". Enter it."};
inline constexpr Text appPrompt{"Введите код из приложения Steam Guard.", "Enter the code from your Steam Guard app."};
inline constexpr Text code{"Код Steam Guard", "Steam Guard code"};

// ---- the approval steps ----
inline constexpr Text approveOnlyTitle{
    "Для этого аккаунта Steam принимает только подтверждение в приложении — код не нужен",
    "For this account Steam only takes an approval in its app — no code is needed"};
inline constexpr Text approveTitle{"Steam прислал запрос на вход — подтвердите его в приложении Steam",
                                   "Steam sent a sign-in request — approve it in the Steam app"};
inline constexpr Text approveStep1{
    "Откройте приложение Steam на телефоне — придёт уведомление о входе (или откройте вкладку Steam Guard).",
    "Open the Steam app on your phone — a sign-in notification arrives (or open the Steam Guard tab)."};
inline constexpr Text approveStep2{
    "Нажмите «Подтвердить вход». Если не подтвердить, Steam через пару минут отклонит вход.",
    "Tap «Approve sign in». If you do not, Steam turns the sign-in down within a couple of minutes."};
inline constexpr Text approveStep3{
    "Эта страница сама увидит подтверждение и продолжит — здесь ничего нажимать не нужно.",
    "This page notices the approval by itself and carries on — nothing to press here."};
inline constexpr Text approveWarning{
    "Если вместо кнопки Steam покажет «Unusual sign in attempt» с вопросами — ничего не выбирайте и закройте окно, "
    "затем войдите через .maFile или установленное приложение.",
    "If Steam shows «Unusual sign in attempt» with questions instead of the button — pick nothing, close it, then "
    "sign in with a .maFile or the installed app."};

// ---- the dialog of one account (Russian only) ----
inline constexpr Text dialogTitleBefore{"Вход в Steam — «", "Вход в Steam — «"};
inline constexpr Text dialogTitleAfter{"»", "»"};
inline constexpr Text dialogText{
    "Введите логин и пароль от Steam. Код Steam Guard бот подставит сам — аутентификатор у него. Пароль нигде не "
    "сохраняется.",
    "Введите логин и пароль от Steam. Код Steam Guard бот подставит сам — аутентификатор у него. Пароль нигде не "
    "сохраняется."};
inline constexpr Text close{"Закрыть", "Закрыть"};

// ---- the code card's new sign-in ----
inline constexpr Text signInAgain{"Войти в Steam заново", "Sign in to Steam again"};

// ---- the codes sheet (Russian only) ----
inline constexpr Text sheetTitle{"Коды Steam Guard", "Коды Steam Guard"};
inline constexpr Text sheetText{"Нажмите на код, чтобы скопировать. Коды обновляются каждые 30 секунд.",
                                "Нажмите на код, чтобы скопировать. Коды обновляются каждые 30 секунд."};
inline constexpr Text sheetEmpty{"Нет аккаунтов с подключённым Steam Guard.", "Нет аккаунтов с подключённым Steam Guard."};
inline constexpr Text sheetRetry{"Повторить", "Повторить"};
inline constexpr Text sheetSeconds{"с", "с"};
inline constexpr Text sheetCopiedBefore{"Код ", "Код "};
inline constexpr Text sheetCopiedAfter{" скопирован", " скопирован"};

// ---- the pending set-up card ----
inline constexpr Text tagPhone{"аутентификатор на телефоне", "authenticator on the phone"};
inline constexpr Text tagBot{"аутентификатор в боте", "authenticator in the bot"};
inline constexpr Text holdOver{
    "15 дней прошли — маркет принимает ссылку для обмена. Добавьте аккаунт маркета, Steam подключится к нему сам.",
    "The 15 days are over -- the market takes the trade link. Add the market account and Steam attaches by itself."};
inline constexpr Text holdBefore{"Steam подключён. Маркет примет ссылку для обмена с ",
                                 "Steam connected. The market takes the trade link from "};
inline constexpr Text holdDaysBefore{" (осталось ", " ("};
inline constexpr Text holdDaysAfter{
    " дн.) — тогда добавьте аккаунт маркета, Steam подключится к нему сам.",
    " days left) -- then add the market account and Steam attaches by itself."};
inline constexpr Text connectMarket{"Подключить маркет", "Connect the market"};
inline constexpr Text guardCode{"Код Steam Guard", "Steam Guard code"};

}  // namespace quandrel::steamLoginTexts

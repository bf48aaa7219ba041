#pragma once
// Texts of the Steam first steps screen. Where a text names the market's site, the host stands
// between the two halves.
#include "l10n/app_localizations.h"
#include "l10n/wizard_texts.h"

namespace quandrel::steamFirstScreenTexts {

// ---- hero ----
inline constexpr Text heroTitle{"Сначала — Steam", "Steam comes first"};
inline constexpr Text heroText{
    "Без мобильного аутентификатора маркет не примет ссылку для обмена. Бот создаст его сам за пару минут — прямо "
    "здесь, без сторонних программ.",
    "Without the mobile authenticator the market will not accept a trade link. The bot creates one itself in a couple "
    "of minutes — right here, no third-party tools."};
inline constexpr Text pillSignIn{"Вход в Steam", "Steam sign-in"};
inline constexpr Text pillGuard{"Аутентификатор", "Authenticator"};
inline constexpr Text pillMarket{"Маркет", "Market"};

// ---- sign-in ----
inline constexpr Text signInHeading{"Шаг 1. Войдите в Steam", "Step 1. Sign in to Steam"};
inline constexpr Text signInText{
    "Логин — это имя аккаунта Steam, не почта и не ник. Пароль нигде не сохраняется. Steam пришлёт код на почту — "
    "введите его здесь.",
    "The login is the Steam account name, not the email or the nickname. The password is never stored. Steam emails "
    "you a code — type it here."};

// ---- mobile authenticator ----
inline constexpr Text onSteamHeading{"Аутентификатор уже включён в Steam", "An authenticator is already on in Steam"};
inline constexpr Text newHeading{"Шаг 2. Мобильный аутентификатор", "Step 2. Mobile authenticator"};
inline constexpr Text onSteamText{
    "На этом аккаунте Steam уже есть мобильный аутентификатор, но его ключей у бота нет. Перенесите его в бот: Steam "
    "пришлёт SMS на привязанный номер, и бот получит новые ключи и новый код восстановления. Прежнее устройство (если "
    "оно было) перестанет работать.",
    "This Steam account already has a mobile authenticator, but the bot does not hold its keys. Move it onto the bot: "
    "Steam texts the linked number, and the bot receives new keys and a new recovery code. The previous device, if "
    "any, stops working."};
inline constexpr Text phoneText{
    "К аккаунту Steam должен быть привязан номер телефона: Steam пришлёт на него SMS с кодом. Если номера нет — "
    "добавьте его в Steam (Настройки аккаунта → Добавить телефон) и вернитесь сюда.",
    "The Steam account needs a linked phone number: Steam sends an SMS code to it. If there is none, add it in Steam "
    "(Account details → Add a phone number) and come back."};
inline constexpr Text moveBySms{"Перенести аутентификатор в бот по SMS", "Move the authenticator onto the bot by SMS"};
inline constexpr Text sendSms{"Отправить SMS", "Send the SMS"};
inline constexpr Text sessionOffer{
    "Не хотите менять устройство? Можно оставить аутентификатор на своём телефоне и дать боту только сессию. Бот "
    "будет выставлять и продавать, а каждую продажу вы подтверждаете в приложении Steam (вкладка «Подтверждения»). "
    "Задержки обменов на 15 дней при этом не будет.",
    "Rather not switch devices? Keep the authenticator on your phone and give the bot the session alone. The bot "
    "lists and sells, and you confirm each sale in the Steam app (Confirmations tab). No 15-day trade hold either."};
inline constexpr Text sessionOnlyOn{"Оставить телефон — дать боту только сессию",
                                    "Keep my phone — give the bot the session only"};
inline constexpr Text smsSent{"SMS отправлено", "SMS sent"};
inline constexpr Text smsSentTail{". Введите код из сообщения.", ". Type the code from it."};
inline constexpr Text smsField{"Код из SMS", "SMS code"};
inline constexpr Text confirm{"Подтвердить", "Confirm"};
// The seconds stand between the halves.
inline constexpr Text resendIn{"Отправить ещё раз через ", "Send again in "};
inline constexpr Text resendInTail{" с", " s"};
inline constexpr Text resend{"Отправить SMS ещё раз", "Send the SMS again"};
inline constexpr Text startOver{"Начать с другим аккаунтом Steam", "Start with another Steam account"};
// The same question the wizard asks before it drops a Steam setup.
inline constexpr Text startOverAsk = wizardTexts::forgetSteam;
inline constexpr Text cancel{"Отмена", "Cancel"};
inline constexpr Text goOn{"Продолжить", "Continue"};

// ---- session only ----
inline constexpr Text sessionTitle{"Steam подключён — аутентификатор остался на вашем телефоне",
                                   "Steam connected — the authenticator stays on your phone"};
inline constexpr Text sessionText{
    "Бот получил сессию Steam. Когда кто-то купит скин, бот отправит обмен, а вы подтвердите его в приложении Steam на "
    "телефоне (вкладка «Подтверждения») — без подтверждения маркет отменит сделку. Дальше — аккаунт маркета.",
    "The bot has your Steam session. When someone buys a skin, the bot sends the trade and you confirm it in the Steam "
    "app on your phone (Confirmations tab) — unconfirmed, the market cancels the deal. Next: the market account."};
inline constexpr Text sessionOnlyOff{"Всё-таки перенести аутентификатор в бот (сделки будут подтверждаться сами)",
                                     "Move the authenticator into the bot after all (trades then confirm themselves)"};

// ---- authenticator ready ----
inline constexpr Text recoveryTitle{"Код восстановления", "Recovery code"};
inline constexpr Text recoveryText{
    "Запишите его и храните отдельно. Только им можно вернуть доступ к Steam, если аутентификатор потеряется. Steam "
    "показывает его один раз.",
    "Write it down and keep it apart. It is the only way back into Steam if the authenticator is lost. Steam shows it "
    "once."};
inline constexpr Text copy{"Копировать", "Copy"};
inline constexpr Text recoveryNoted{"Я записал код восстановления", "I have written down the recovery code"};
inline constexpr Text readyTitle{"Steam готов", "Steam is ready"};
inline constexpr Text readyHead{"Мобильный аутентификатор работает, ключи у бота и в вашем .maFile. Дальше:",
                                "The mobile authenticator works; the bot and your .maFile hold its keys. Next:"};
inline constexpr Text readyOne{"1. Войдите на ", "1. Sign in to "};
inline constexpr Text readyOneTail{" через Steam и укажите ссылку для обмена — теперь она заработает.",
                                   " through Steam and set the trade link — it works now."};
inline constexpr Text readyTwo{"2. Возьмите там API-ключ и положите на баланс хотя бы 1 ₽.",
                               "2. Take the API key there and put at least 1 RUB on the balance."};
inline constexpr Text readyThree{"3. Добавьте аккаунт маркета в боте — этот Steam подключится к нему сам.",
                                 "3. Add the market account in the bot — this Steam attaches to it by itself."};
inline constexpr Text readyStop{
    "СТОП НА 15 ДНЕЙ. После создания или переноса аутентификатора Steam 15 дней не даёт обмениваться: маркет не примет "
    "ссылку для обмена, аккаунт маркета не добавить. Не идите дальше по инструкции и ничего не пересоздавайте — это "
    "только продлит ожидание. Дата, когда можно продолжить, показана на странице ожидания одобрения. Код Steam Guard "
    "для входа в Steam там же.",
    "STOP FOR 15 DAYS. After an authenticator is created or moved, Steam blocks trading for 15 days: the market will "
    "not accept the trade link and the market account cannot be added. Do not continue the guide and do not recreate "
    "anything — that only restarts the wait. The date to come back is on the waiting-for-approval page, with the Steam "
    "Guard code for signing in to Steam."};
inline constexpr Text saveMaFile{"Сохранить .maFile", "Save the .maFile"};
inline constexpr Text fileSaved{"Файл сохранён", "File saved"};

// ---- attached ----
inline constexpr Text attached{"Steam подключён к аккаунту маркета.", "Steam is attached to the market account."};

}  // namespace quandrel::steamFirstScreenTexts

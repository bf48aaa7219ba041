#pragma once
// Texts of the Steam-first wizard and of the card of Steam accounts waiting for their market
// account. Most are Russian only; the pairs follow the interface language.
#include "l10n/object_text_pick.h"

namespace quandrel::steamFirstTexts {

using objectTexts::s;

// The wizard's frame and steps.
inline constexpr const char* kSubtitle = "Steam до аккаунта маркета: вход и аутентификатор";
inline constexpr const char* kReading = "Читаю, где вы остановились…";
inline constexpr const char* kStepSignIn = "Вход в Steam";
inline constexpr const char* kStepGuard = "Аутентификатор";
inline constexpr const char* kStepMarket = "Аккаунт маркета";

// Sign-in.
inline constexpr const char* kLoginNote[] = {
    "Логин — это имя аккаунта Steam, не почта и не ник. Пароль нигде не сохраняется. Steam пришлёт код на почту — "
    "введите его здесь.",
    "The login is the Steam account name, not the email or the nickname. The password is never stored. Steam emails "
    "you a code — type it here."};

// Authenticator.
inline constexpr const char* kOnSteamHeading[] = {"Аутентификатор уже включён в Steam",
                                                  "An authenticator is already on in Steam"};
inline constexpr const char* kNewHeading = "Мобильный аутентификатор";
inline constexpr const char* kOnSteamNote[] = {
    "На этом аккаунте Steam уже есть мобильный аутентификатор, но его ключей у бота нет. Перенесите его в бот: Steam "
    "пришлёт SMS на привязанный номер, и бот получит новые ключи и новый код восстановления. Прежнее устройство (если "
    "оно было) перестанет работать.",
    "This Steam account already has a mobile authenticator, but the bot does not hold its keys. Move it onto the bot: "
    "Steam texts the linked number, and the bot receives new keys and a new recovery code. The previous device, if "
    "any, stops working."};
inline constexpr const char* kPhoneNote[] = {
    "К аккаунту Steam должен быть привязан номер телефона: Steam пришлёт на него SMS с кодом. Если номера нет — "
    "добавьте его в Steam (Настройки аккаунта → Добавить телефон) и вернитесь сюда.",
    "The Steam account needs a linked phone number: Steam sends an SMS code to it. If there is none, add it in Steam "
    "(Account details → Add a phone number) and come back."};
inline constexpr const char* kSmsField[] = {"Код из SMS", "SMS code"};
inline constexpr const char* kSmsSentTo = "SMS отправлено на ";
inline constexpr const char* kSmsSentLinked = "SMS отправлено на номер, привязанный к Steam";
inline constexpr const char* kConfirm = "Подтвердить";
inline constexpr const char* kResend = "Отправить SMS ещё раз";
inline constexpr const char* kResendInA = "Ещё раз через ";
inline constexpr const char* kResendInB = " с";
inline constexpr const char* kNeedSms = "Введите код из SMS";
inline constexpr const char* kMoveBySms = "Перенести аутентификатор по SMS";
inline constexpr const char* kSendSms = "Отправить SMS";
inline constexpr const char* kSessionNote[] = {
    "Не хотите менять устройство? Можно оставить аутентификатор на своём телефоне и дать боту только сессию. Бот "
    "будет выставлять и продавать, а каждую продажу вы подтверждаете в приложении Steam (вкладка «Подтверждения»). "
    "Задержки обменов на 15 дней при этом не будет.",
    "Rather not switch devices? Keep the authenticator on your phone and give the bot the session alone. The bot "
    "lists and sells, and you confirm each sale in the Steam app (Confirmations tab). No 15-day trade hold either."};
inline constexpr const char* kSessionOnly = "Только сессия";
inline constexpr const char* kReset = "Начать с другим аккаунтом Steam";
inline constexpr const char* kResetTitle = "Начать с другим аккаунтом Steam?";
inline constexpr const char* kResetText =
    "Вход в этот аккаунт Steam будет забыт. Если ключи аутентификатора есть только у бота, сервер не даст их забыть — "
    "сначала сохраните .maFile.";
inline constexpr const char* kResetButton = "Забыть вход";

// Session only.
inline constexpr const char* kSessionTitle[] = {"Steam подключён — аутентификатор остался на вашем телефоне",
                                                "Steam connected — the authenticator stays on your phone"};
inline constexpr const char* kSessionLine = "Продажи вы подтверждаете в приложении Steam.";
inline constexpr const char* kSessionText[] = {
    "Бот получил сессию Steam. Когда кто-то купит скин, бот отправит обмен, а вы подтвердите его в приложении Steam на "
    "телефоне (вкладка «Подтверждения») — без подтверждения маркет отменит сделку. Дальше — аккаунт маркета.",
    "The bot has your Steam session. When someone buys a skin, the bot sends the trade and you confirm it in the Steam "
    "app on your phone (Confirmations tab) — unconfirmed, the market cancels the deal. Next: the market account."};
inline constexpr const char* kNext = "Дальше: аккаунт маркета";
inline constexpr const char* kSessionUndo = "Перенести аутентификатор в бот";
inline constexpr const char* kSessionUndoHint[] = {
    "Всё-таки перенести аутентификатор в бот (сделки будут подтверждаться сами)",
    "Move the authenticator into the bot after all (trades then confirm themselves)"};

// Ready.
inline constexpr const char* kReadyTitle = "Steam готов";
inline constexpr const char* kReadyLine = "Аутентификатор у бота и в вашем .maFile.";
inline constexpr const char* kAttachedTitle = "Steam подключён к аккаунту маркета";
inline constexpr const char* kRecoveryNote[] = {
    "Запишите его и храните отдельно. Только им можно вернуть доступ к Steam, если аутентификатор потеряется. Steam "
    "показывает его один раз.",
    "Write it down and keep it apart. It is the only way back into Steam if the authenticator is lost. Steam shows it "
    "once."};
inline constexpr const char* kRecoverySaved[] = {"Я записал код восстановления", "I have written down the recovery code"};
inline constexpr const char* kHoldA = "Обмены в Steam откроются ";
inline constexpr const char* kHoldB =
    ": до этой даты маркет не примет ссылку для обмена. Ничего не пересоздавайте — это только продлит ожидание.";
inline constexpr const char* kGuideHead[] = {"Мобильный аутентификатор работает, ключи у бота и в вашем .maFile. Дальше:",
                                             "The mobile authenticator works; the bot and your .maFile hold its keys. Next:"};
// The market's site stands between the two halves.
inline constexpr const char* kGuideOneA[] = {"1. Войдите на ", "1. Sign in to "};
inline constexpr const char* kGuideOneB[] = {" через Steam и укажите там ссылку для обмена — теперь она заработает.",
                                             " through Steam and set the trade link there — it works now."};
inline constexpr const char* kGuideTwo[] = {"2. Возьмите там API-ключ и положите на баланс хотя бы 1 ₽.",
                                            "2. Take the API key there and put at least 1 RUB on the balance."};
inline constexpr const char* kGuideThree[] = {"3. Добавьте аккаунт маркета в боте — этот Steam подключится к нему сам.",
                                              "3. Add the market account in the bot — this Steam attaches to it by itself."};
inline constexpr const char* kGuideStop[] = {
    "СТОП НА 15 ДНЕЙ. После создания или переноса аутентификатора Steam 15 дней не даёт обмениваться: маркет не "
    "примет ссылку для обмена, аккаунт маркета не добавить. Не идите дальше по инструкции и ничего не пересоздавайте "
    "— это только продлит ожидание. Дата, когда можно продолжить, показана на странице ожидания одобрения. Код Steam "
    "Guard для входа в Steam там же.",
    "STOP FOR 15 DAYS. After an authenticator is created or moved, Steam blocks trading for 15 days: the market will "
    "not accept the trade link and the market account cannot be added. Do not continue the guide and do not recreate "
    "anything — that only restarts the wait. The date to come back is on the waiting-for-approval page, with the "
    "Steam Guard code for signing in to Steam."};
inline constexpr const char* kTradeLink = "Ссылка для обмена";
inline constexpr const char* kTradeLinkCopied[] = {"Ссылка для обмена скопирована", "Trade link copied"};
inline constexpr const char* kRelogin = "Вход в Steam заново";
inline constexpr const char* kReloginNote = "Логин и пароль; код Steam Guard бот подставит сам.";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kReloginDone = "Вход в Steam выполнен";
inline constexpr const char* kSaveMaFile = "Сохранить .maFile";
inline constexpr const char* kCopyCode = "Скопировать код";
inline constexpr const char* kGetLink[] = {"Получить ссылку для обмена", "Get the trade link"};
inline constexpr const char* kReadLinkAgain = "Прочитать ссылку для обмена заново";
inline constexpr const char* kLinkHint = "Steam отдаст её по сессии бота — входить не нужно";
inline constexpr const char* kNextHint = "Сначала запишите код восстановления";
inline constexpr const char* kSignInAgain = "Войти в Steam заново";
inline constexpr const char* kSignInAgainHint = "Если Steam отказал боту во входе";
inline constexpr const char* kCodeStillReading = "Код ещё читается";
inline constexpr const char* kCodeCopied = "Код скопирован";
inline constexpr const char* kAddAccountAsk = "добавить аккаунт";
inline constexpr const char* kNextNotice =
    "Дальше — добавьте аккаунт маркета в «Аккаунтах»: этот Steam подключится к нему сам";

// The card of waiting set-ups.
inline constexpr const char* kNotMarketYet = " · ещё не аккаунт маркета";
inline constexpr const char* kAddMarket = "Добавить аккаунт маркета";
inline constexpr const char* kContinue = "Продолжить подключение";
inline constexpr const char* kShowCode = "Код Steam Guard";
inline constexpr const char* kHideCode = "Скрыть код";
inline constexpr const char* kExportMaFile = "Экспорт .maFile";
inline constexpr const char* kCodeForA = "Этот код — для входа в этот Steam, например на ";
inline constexpr const char* kCodeForB = ", когда добавляете аккаунт маркета.";
inline constexpr const char* kOnlyCopy =
    "Удалить его нельзя: это единственная копия ключей аутентификатора. Добавьте аккаунт маркета этого Steam — ключи "
    "перейдут на него сами — или сохраните .maFile.";

// A Russian-only text, or a pair by the interface language.
[[nodiscard]] inline QString s(const char* const (&pair)[2]) { return s(pair[0], pair[1]); }

}  // namespace quandrel::steamFirstTexts

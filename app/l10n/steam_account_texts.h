#pragma once
// Texts of the Steam account object, its Guard code clock and its sign-in flows. Most are
// Russian only; the pairs follow the interface language.
#include "l10n/object_text_pick.h"

namespace quandrel::steamAccountTexts {

using objectTexts::s;

// The code clock.
inline constexpr const char* kCodeNotRead = "Код Steam Guard не прочитался: ";
inline constexpr const char* kCodeReading = "Читаю код Steam Guard…";
inline constexpr const char* kCodeNoteA = "Код Steam Guard · ещё ";
inline constexpr const char* kCodeNoteB = " с · нажмите, чтобы скопировать";
inline constexpr const char* kCodeCopied = "Код скопирован";
inline constexpr const char* kCodeStillReading = "Код ещё читается";
inline constexpr const char* kViewerNoCode = "Код Steam Guard не показывается: у вас только просмотр";

// The sign-in flows.
inline constexpr const char* kFlowSession = "Только сессия Steam";
inline constexpr const char* kFlowGuard = "Steam Guard в боте";
inline constexpr const char* kFlowRelogin = "Вход в Steam заново";
inline constexpr const char* kStepSignIn = "Вход в Steam";
inline constexpr const char* kStepCode = "Код Steam Guard";
inline constexpr const char* kStepSms = "Код из SMS";
inline constexpr const char* kStepRevocation = "Код восстановления";
inline constexpr const char* kStepA = "Шаг ";
inline constexpr const char* kStepOf = " из ";
inline constexpr const char* kStepDot = " · ";
inline constexpr const char* kNeedLogin = "Введите логин и пароль от Steam";
inline constexpr const char* kBeginFailed = "Не удалось войти в Steam. Проверьте логин и пароль.";
inline constexpr const char* kNeedCode = "Введите код";
inline constexpr const char* kCodeRefused = "Steam не принял код — введите свежий.";
inline constexpr const char* kDeadline = "Steam не дождался кода или подтверждения — войдите снова.";
inline constexpr const char* kNeedSms = "Введите код из SMS";
inline constexpr const char* kDoneRelogin = "Вход в Steam выполнен — бот снова подтверждает продажи";
inline constexpr const char* kDoneSession = "Сессия Steam подключена: продажи подтверждайте в приложении Steam";
inline constexpr const char* kDoneGuard = "Steam Guard у бота — он сам подтверждает продажи";
inline constexpr const char* kReloginNote =
    "Введите логин и пароль от Steam. Код Steam Guard бот подставит сам — аутентификатор у него. Пароль нигде не "
    "сохраняется.";
inline constexpr const char* kLoginLabel = "Логин Steam";
inline constexpr const char* kLoginHint = "имя аккаунта, не почта и не ник";
inline constexpr const char* kPasswordLabel = "Пароль Steam";
inline constexpr const char* kSignIn = "Войти";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kConfirm = "Подтвердить";
inline constexpr const char* kSmsSending = "Steam отправляет SMS…";
inline constexpr const char* kSmsAgain = "Отправить SMS ещё раз";
inline constexpr const char* kReady = "Готово";
inline constexpr const char* kDoneNote = "Готово.";
inline constexpr const char* kCodeLineApp = "Или подтвердите вход в приложении Steam — бот увидит это сам.";
inline constexpr const char* kWaitApproval = "Жду подтверждения в приложении Steam…";
inline constexpr const char* kCopy = "Скопировать";
inline constexpr const char* kRevocationCopied = "Код восстановления скопирован";
inline constexpr const char* kDemoRefused = "В демо-режиме вход в Steam не выполняется";

// The Steam account object.
inline constexpr const char* kHeadA = "Steam аккаунта «";
inline constexpr const char* kHeadB = "»";
inline constexpr const char* kHeadViewer = " · только просмотр";
inline constexpr const char* kReadingAccount = "Читаю аккаунт…";
inline constexpr const char* kAccountGone = "Этого аккаунта нет среди ваших — возможно, он удалён из бота.";
inline constexpr const char* kReloginTitle = "Steam просит войти заново";
inline constexpr const char* kReloginGuard = "Пока вы не войдёте, бот не подтверждает продажи.";
inline constexpr const char* kReloginSession = "Пока вы не войдёте, бот не отправляет обмены.";
inline constexpr const char* kGuardTitle = "Guard у бота";
inline constexpr const char* kGuardText = "Бот сам подтверждает продажи этого аккаунта.";
inline constexpr const char* kSessionTitle = "Только сессия Steam";
inline constexpr const char* kSessionText = "Продажи вы подтверждаете сами в приложении Steam — около 6 минут на каждую.";
inline constexpr const char* kNoSteamTitle = "Steam не подключён";
inline constexpr const char* kNoSteamText = "Бот не может передавать проданное.";
inline constexpr const char* kTwoWays =
    "Два способа: .maFile от аутентификатора — бот подтверждает продажи сам; или вход логином и паролем с кодом "
    "Steam Guard / подтверждением в приложении Steam. Входа по QR нет и не будет.";
inline constexpr const char* kMaFileBonus =
    "С .maFile бот подтверждает продажи сам. Переход этого аккаунта на .maFile — месяц без комиссии сервиса (один раз "
    "на аккаунт).";
inline constexpr const char* kMaFilePlain = "С .maFile бот подтверждает продажи сам — без отмен за неподтверждённый вовремя обмен.";
inline constexpr const char* kLogIn = "Войти в Steam";
inline constexpr const char* kCopyCode = "Скопировать код";
inline constexpr const char* kImport = "Импорт .maFile";
inline constexpr const char* kImportHint = "Заменит то, что сейчас у бота";
inline constexpr const char* kReloginAct = "Войти в Steam заново";
inline constexpr const char* kReloginHint = "Логин и пароль; код Steam Guard или подтверждение в приложении Steam";
inline constexpr const char* kMoveGuard = "Перенести Guard в бота";
inline constexpr const char* kEnableGuard = "Войти и включить Guard";
inline constexpr const char* kGuardHint = "Бот сам создаст аутентификатор: вход, затем код из SMS";
inline constexpr const char* kSessionOnly = "Только сессия";
inline constexpr const char* kSessionOnlyHint = "Guard остаётся на вашем телефоне, продажи подтверждаете там";
inline constexpr const char* kExport = "Экспорт .maFile";
inline constexpr const char* kExportHint = "Копия ключей аутентификатора — храните надёжно";
inline constexpr const char* kReloadConfirmations = "Обновить подтверждения";
inline constexpr const char* kDisconnect = "Отключить Steam";
inline constexpr const char* kDisconnectHint = "Сначала сохраните .maFile";
inline constexpr const char* kConfirmationsFailed = "Подтверждения не прочитались: ";
inline constexpr const char* kReadingConfirmations = "Читаю подтверждения Steam…";
inline constexpr const char* kNothingWaits = "Ничего не ждёт подтверждения: обмены бота подтверждаются сами.";
inline constexpr const char* kWaiting = "Ждут подтверждения";
inline constexpr const char* kNotByBot = "Это сделано не ботом — подтверждайте только то, что делали сами.";
inline constexpr const char* kDecline = "Отклонить";
inline constexpr const char* kAcceptTitle = "Подтвердить в Steam?";
inline constexpr const char* kAcceptBodyB = "» — Steam выполнит это сразу. Подтверждайте только то, что делали сами.";
inline constexpr const char* kDeclineTitle = "Отклонить в Steam?";
inline constexpr const char* kDeclineBodyB = "» будет отклонено в Steam. Вернуть это нельзя.";
inline constexpr const char* kAccepted = "Подтверждено";
inline constexpr const char* kDeclined = "Отклонено";
inline constexpr const char* kImported = "Steam Guard подключён из .maFile";
inline constexpr const char* kDisconnectTitleA = "Отключить Steam от «";
inline constexpr const char* kDisconnectTitleB = "»?";
inline constexpr const char* kDisconnectButton = "Отключить";
inline constexpr const char* kDisconnectGuard =
    "Бот перестанет подтверждать продажи этого аккаунта. Сначала сохраните .maFile («⋯» → «Экспорт .maFile»): если "
    "аутентификатор создан ботом, его ключи больше нигде не хранятся.";
inline constexpr const char* kDisconnectSession = "Бот забудет сессию Steam и перестанет отправлять обмены этого аккаунта.";
inline constexpr const char* kDisconnected = "Steam отключён";

struct Pair final {
    const char* ru;
    const char* en;
};
[[nodiscard]] inline QString s(Pair p) { return s(p.ru, p.en); }

inline constexpr Pair kIntroGuard{
    "Войдите в Steam по логину и паролю этого аккаунта — бот сам включит мобильный аутентификатор, без сторонних "
    "программ. Код для входа Steam пришлёт на почту.",
    "Sign in to Steam with this account's login and password — the bot enables the mobile authenticator itself, no "
    "third-party tool needed. Steam emails the sign-in code."};
inline constexpr Pair kIntroSession{
    "Для аккаунтов, где Steam Guard уже включён на телефоне, но mafile доставать не хочется. Войдите по логину и "
    "паролю и введите код из приложения Steam — бот сможет сам создавать и отправлять сделки, а подтверждать их нужно "
    "будет вручную в приложении Steam на телефоне, как обычно.",
    "For accounts that already have Steam Guard enabled on a phone, but you'd rather not pull a .maFile off it. Sign "
    "in with the login and password and type the code from the Steam app — the bot can then create and send trades "
    "itself, and you confirm each one manually in the Steam app on your phone, same as usual."};
inline constexpr Pair kPasswordNote{
    "Пароль остаётся на этом устройстве: он шифруется ключом Steam и уходит только в Steam. На наш сервер он не "
    "отправляется никогда — туда попадает лишь ключ сессии.",
    "The password stays on this device: it is encrypted with Steam own key and goes only to Steam. It is never sent "
    "to our server — only the resulting session key is."};
inline constexpr Pair kSmsNoHint{"Код отправлен по SMS на номер, привязанный к аккаунту. Введите его ниже.",
                                 "A code was texted to the number on file for this account. Enter it below."};
inline constexpr Pair kSmsHintA{"Код отправлен по SMS на номер ", "A code was texted to "};
inline constexpr Pair kSmsHintB{". Введите его ниже.", ". Enter it below."};
inline constexpr Pair kSmsField{"Код из SMS", "SMS code"};
inline constexpr Pair kRevocationNote{
    "Steam показывает этот код восстановления только один раз. Сохраните его сейчас — он нужен, если аутентификатор "
    "когда-нибудь потеряется.",
    "Steam only shows this recovery code once. Save it now — you'll need it if the authenticator is ever lost."};
inline constexpr Pair kSavedSwitch{"Я сохранил(а) этот код", "I've saved this code"};
inline constexpr Pair kSentCodeA{"Steam отправил код на ", "Steam sent a code to "};
inline constexpr Pair kCodeFieldApp{"Код из приложения Steam Guard", "Code from the Steam Guard app"};
inline constexpr Pair kCodeFieldMail{"Код из письма Steam", "Code from the Steam e-mail"};

}  // namespace quandrel::steamAccountTexts

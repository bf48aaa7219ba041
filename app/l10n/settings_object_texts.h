/*
 * Supplies the wording for the settings object: Telegram link, security, appearance, personal
 * items, data, creator tools, keys and sign-out. The entries are plain UTF-8 literals, so a phrase
 * that exists in two languages takes two constants, ending in Ru and En, and the caller has to
 * choose between them. Phrases with a value inside are split into pieces marked A and B. Some
 * names, such as kDone and kKinds, are common enough to clash with other text headers, so qualify
 * them with the namespace instead of importing several of these namespaces at once.
 */
#pragma once
// Texts of the settings object and its pieces. Russian, with English only where the panel has it.
#include "l10n/object_text_pick.h"

namespace quandrel::settingsObjectTexts {

using objectTexts::s;

inline constexpr const char* kTelegram = "Telegram";
inline constexpr const char* kLinked = "подключён";
inline constexpr const char* kNo = "нет";
inline constexpr const char* kSecondFactor = "Второй фактор";
inline constexpr const char* kOn = "включён";
inline constexpr const char* kOff = "выключен";
inline constexpr const char* kEnable2fa = "Включить второй фактор";
inline constexpr const char* kLogout = "Выйти из аккаунта";
inline constexpr const char* kLogoutAll = "Выйти на всех устройствах";

// Works with or without the chat piece, because this part ends without a space and kLinkedNoteB
// opens with the colon. With chat 42 it reads «Подключён (чат 42): бот пишет…», without it
// «Подключён: бот пишет…».
inline constexpr const char* kLinkedNoteA = "Подключён";
inline constexpr const char* kLinkedChatA = " (чат ";
inline constexpr const char* kLinkedChatB = ")";
inline constexpr const char* kLinkedNoteB = ": бот пишет о продажах, проблемах и коды входа.";
inline constexpr const char* kSendTest = "Прислать проверочное";
inline constexpr const char* kTestSent = "Проверочное сообщение отправлено";
// The Russian and English forms are separate constants here, so a change of meaning has to be made
// in both.
inline constexpr const char* kTestFailedRu = "Не удалось отправить сообщение";
inline constexpr const char* kTestFailedEn = "Failed to send the message";
inline constexpr const char* kUnlink = "Отключить";
inline constexpr const char* kUnlinkTitle = "Отключить Telegram?";
inline constexpr const char* kUnlinkText = "Сообщения бота будут только на почте и в «Уведомлениях».";
inline constexpr const char* kUnlinked = "Telegram отключён";
inline constexpr const char* kMute = "Только важное";
// The switch silences routine messages only. Anything that needs the user's action is still
// promised, so muting must not hold it back.
inline constexpr const char* kMuteLine = "Рядовые сообщения не присылать — только то, что требует вас";
inline constexpr const char* kKinds = "Какие сообщения присылать";
inline constexpr const char* kTgLabel = "Токен бота из @BotFather";
// The order matters to the user: the bot learns the chat from a message already sent to it, so
// writing to the bot comes before entering the token. The password is asked for because sign-in
// codes will go to that chat.
inline constexpr const char* kTgHelp =
    "Сначала напишите своему боту в Telegram любое сообщение (например /start) — так он узнает, куда писать. "
    "Пароль нужен, потому что в этот чат придут коды входа.";
inline constexpr const char* kTgButton = "Подключить";
inline constexpr const char* kTgPassword = "Пароль от аккаунта Vovuzuro";
inline constexpr const char* kTgDone = "Telegram подключён — в него пришло проверочное сообщение";
inline constexpr const char* kTgFailedRu = "Не удалось подключить Telegram";
inline constexpr const char* kTgFailedEn = "Failed to connect Telegram";

inline constexpr const char* kSecurity = "Безопасность";
// This and the next text are lowercase because they read as a short state beside other words,
// while kSecOnLine and kSecOffLine are full sentences for the row itself.
inline constexpr const char* kSecAppCode = "код из приложения";
inline constexpr const char* kSecNone = "без второго фактора";
inline constexpr const char* kSecRow = "Второй фактор — код из приложения";
inline constexpr const char* kSecOnLine = "Включён. Заменить, отключить, коды восстановления";
inline constexpr const char* kSecOffLine = "Выключен. Вход по паролю и коду из приложения-аутентификатора";
inline constexpr const char* kManage = "Управлять";
inline constexpr const char* kEnable = "Включить";
inline constexpr const char* kMailRow = "Почта не подтверждена";
// Gives the reason for confirming: codes are sent to this address, so an unconfirmed one may leave
// the user without them.
inline constexpr const char* kMailLine = "Подтвердите её — на неё приходят коды";
inline constexpr const char* kConfirm = "Подтвердить";
inline constexpr const char* kPwLabel = "Текущий пароль";
inline constexpr const char* kPwButton = "Сменить пароль";
inline constexpr const char* kPwNew = "Новый пароль";
// Other devices are signed out when they next contact the server, not at the moment of the change,
// so they may look signed in for a while.
inline constexpr const char* kPwDone = "Пароль изменён. Остальные устройства выйдут при следующем запросе.";

inline constexpr const char* kLook = "Вид и устройство";
inline constexpr const char* kTheme = "Оформление";
inline constexpr const char* kDark = "Тёмное";
inline constexpr const char* kLight = "Светлое";
inline constexpr const char* kSystem = "Как в системе";
inline constexpr const char* kLanguage = "Язык";
inline constexpr const char* kHaptics = "Вибрация";
inline constexpr const char* kHapticsLine = "Лёгкий отклик на нажатия";

inline constexpr const char* kMe = "Моё";
inline constexpr const char* kNameLabel = "Имя для других пользователей бота";
inline constexpr const char* kNameHint = "как вас подписывать в сообщениях";
inline constexpr const char* kNameButton = "Сохранить имя";
inline constexpr const char* kNameDone = "Имя сохранено";
inline constexpr const char* kMyResults = "Мои результаты";
inline constexpr const char* kSupport = "Поддержка";
inline constexpr const char* kAskSupport = "поддержка";
inline constexpr const char* kBlacklist = "Чёрный список покупателей";
inline constexpr const char* kConsolidation = "Сбор денег на один аккаунт";
inline constexpr const char* kRiskLimit = "Лимит риска";

inline constexpr const char* kData = "Данные";
// Covers two files of very different weight: the policies hold prices, thresholds and switches,
// while the Steam Guard backup holds the keys of the accounts. Keep the warning if the note is
// shortened.
inline constexpr const char* kDataNote =
    "Политики — цены, пороги и переключатели скинов. Резервная копия Steam Guard — ключи всех аккаунтов: храните только у себя.";
inline constexpr const char* kExport = "Сохранить политики";
inline constexpr const char* kImport = "Восстановить политики";
inline constexpr const char* kBackup = "Резервная копия Steam Guard";
// Used with a state after it, as in «Вебхук продаж: задан». kWebhookNone already contains the same
// opening words, so it stands alone and must not be joined to this piece.
inline constexpr const char* kWebhookA = "Вебхук продаж: ";
inline constexpr const char* kWebhookSet = "задан";
inline constexpr const char* kWebhookNone = "Вебхук продаж: бот пришлёт POST на ваш адрес при каждой продаже.";
inline constexpr const char* kHookLabel = "Адрес вебхука (https)";
inline constexpr const char* kHookHint = "https://…";
inline constexpr const char* kReplace = "Заменить";
inline constexpr const char* kSave = "Сохранить";
inline constexpr const char* kHookDone = "Вебхук сохранён";
inline constexpr const char* kHookRemove = "Убрать вебхук";
inline constexpr const char* kHookRemoved = "Вебхук убран";
inline constexpr const char* kPoliciesTitle = "Политики бота";
// kNotPolicies spells this name out for the user, so renaming the file means editing that message
// too.
inline constexpr const char* kPoliciesFile = "quandrel-policies.json";
inline constexpr const char* kPoliciesSaved = "Политики сохранены";
inline constexpr const char* kNotPolicies = "Это не файл политик бота — нужен quandrel-policies.json";
// For a restore with nothing left out, with the count at the end: «Восстановлено политик: 5». When
// some entries were skipped, the A and B pieces take two counts instead: «Восстановлено 5,
// пропущено: 2».
inline constexpr const char* kImported = "Восстановлено политик: ";
inline constexpr const char* kImportedA = "Восстановлено ";
inline constexpr const char* kImportedB = ", пропущено: ";
// Says plainly that whoever holds the file can confirm trades for the user, so it belongs before
// the file is written, while the user can still back out.
inline constexpr const char* kBackupText =
    "Файл с ключами Steam Guard всех ваших аккаунтов. Кто его получит, сможет подтверждать обмены за вас — храните его только у себя.";
inline constexpr const char* kBackupFile = "steam-guard-backup.json";
inline constexpr const char* kBackupSaved = "Резервная копия сохранена";

inline constexpr const char* kCreator = "Для создателя";
inline constexpr const char* kLisLabel = "lis-skins (сервиса)";
inline constexpr const char* kLisFailed = "Не удалось проверить ключ lis-skins";
inline constexpr const char* kCsfloat = "CSFloat";
inline constexpr const char* kCsfloatFailed = "Не удалось проверить ключ CSFloat";
// The ellipsis that opens kDevKeyB marks a cut-off key: after this piece comes only the beginning
// of the key, then «… (API: /api/v1)». kDevKeyNone is a whole sentence and replaces the pieces
// when no key exists.
inline constexpr const char* kDevKeyA = "Ключ разработчика: ";
inline constexpr const char* kDevKeyIssued = "выпущен";
inline constexpr const char* kDevKeyB = "… (API: /api/v1)";
inline constexpr const char* kDevKeyNone = "Ключ разработчика не выпущен.";
inline constexpr const char* kDevNew = "Выпустить новый";
inline constexpr const char* kDevIssue = "Выпустить ключ";
inline constexpr const char* kDevRevoke = "Отозвать";
inline constexpr const char* kDevRevoked = "Ключ отозван";
inline constexpr const char* kDevTitle = "Ключ разработчика";
// The full key cannot be seen again after this dialog, so kCopy has to be within reach before the
// user closes it with kDone.
inline constexpr const char* kDevShown = "Ключ показывается один раз — сохраните его:";
inline constexpr const char* kCopy = "Копировать";
inline constexpr const char* kCopied = "Скопировано";
inline constexpr const char* kDone = "Готово";
inline constexpr const char* kCollaborators = "Соавторы";
inline constexpr const char* kUrlLabel = "Адрес сервера бота";
// Plain http is accepted for the user's own computer only, so the check on the entered address has
// to agree with this help line.
inline constexpr const char* kUrlHelp = "Только https (http — лишь для своего компьютера).";
inline constexpr const char* kUrlButton = "Сохранить адрес";
inline constexpr const char* kUrlDone = "Адрес сохранён";

// Starts two different phrases around a key's name. With kKeyStoredSep it shows a state, «Ключ
// CSFloat: сохранён», or «…» while the state is not yet known; with kKeySavedB it confirms a save,
// «Ключ CSFloat сохранён».
inline constexpr const char* kKeyA = "Ключ ";
inline constexpr const char* kKeyStoredSep = ": ";
inline constexpr const char* kKeyWaiting = "…";
inline constexpr const char* kKeyStored = "сохранён";
inline constexpr const char* kKeySavedB = " сохранён";
// Ends in a space because the key's name follows it directly.
inline constexpr const char* kKeyRemove = "Убрать ключ ";

inline constexpr const char* kLogoutTitle = "Выйти из аккаунта?";
// Promises that neither the sign-in nor the saved figures stay on the device, so signing out has
// to clear locally stored data as well as the session.
inline constexpr const char* kLogoutText = "На этом устройстве не останется ни входа, ни сохранённых цифр.";
inline constexpr const char* kLogoutYes = "Выйти";
inline constexpr const char* kLogoutAllTitle = "Выйти на всех устройствах?";
// Despite the button's wording, this device stays signed in and only the other sessions are
// closed. The server may answer with a request for a confirmation code, so the action is not
// finished until that step has been dealt with.
inline constexpr const char* kLogoutAllText =
    "Все остальные входы в бота — на телефонах, в браузерах и на компьютерах — будут закрыты. Это устройство "
    "останется в аккаунте. Сервер может попросить код подтверждения.";
inline constexpr const char* kLogoutAllYes = "Выйти везде";
inline constexpr const char* kLogoutAllDone = "Готово: остальные входы закрыты. Смените пароль, если вход был не ваш.";

}  // namespace quandrel::settingsObjectTexts

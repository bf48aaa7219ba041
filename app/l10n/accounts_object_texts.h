/*
 * Supplies the panel's wording as raw UTF-8 constants, which ac() turns into a QString. Many of
 * them are pieces of a sentence rather than whole ones: a value goes between two pieces, and the
 * pieces carry the spaces, colons and quotes around it. Changing one piece therefore means reading
 * the sentence it makes with its neighbours.
 */
#pragma once
// Texts of the accounts panel, its add-account form and the Steam step after it. Russian only:
// the panel has no English form.
#include <QString>

namespace quandrel::accountsObjectTexts {

// Decodes the bytes as UTF-8, so the compiler must also store the literals as UTF-8; otherwise the
// Cyrillic comes out garbled. Each call builds a new QString, and a null pointer gives a null
// QString.
[[nodiscard]] inline QString ac(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSep = " · ";
inline constexpr const char* kTrading = "Торгуют";
// Goes between two numbers and brings both spaces, so 3 and 5 give "3 из 5".
inline constexpr const char* kOf = " из ";
inline constexpr const char* kNeedYou = "Требуют вас";
inline constexpr const char* kWeekProfit = "Прибыль за 7 дней";
inline constexpr const char* kRefreshing = "обновляю…";
inline constexpr const char* kTapHint = "нажмите на аккаунт — всё о нём";
// Starts with a space because a count comes before it, and ends with the separator, so more text
// is expected after it: "2 под трейд-баном · …".
inline constexpr const char* kTradeBanned = " под трейд-баном · ";
inline constexpr const char* kReading = "Читаю аккаунты…";

inline constexpr const char* kRunning = "Работает";
inline constexpr const char* kStopped = "Остановлен";
inline constexpr const char* kCycle = "цикл ";
inline constexpr const char* kGuard = "Guard у бота";
inline constexpr const char* kSessionOnly = "только сессия Steam";
inline constexpr const char* kNoSteam = "Steam не подключён";
inline constexpr const char* kViewer = "просмотр";
inline constexpr const char* kCoAuthor = "соавтор";
inline constexpr const char* kWeek = "7 дн.";
inline constexpr const char* kStopTip = "Остановить бота на этом аккаунте";
inline constexpr const char* kStartTip = "Запустить бота на этом аккаунте";

inline constexpr const char* kStartAllTitle = "Запустить все аккаунты?";
inline constexpr const char* kStopAllTitle = "Остановить все аккаунты?";
inline constexpr const char* kStartAllBody = "Бот начнёт держать цены на всех ваших аккаунтах по очереди.";
// Warns of the side effect that matters here: stopping also takes the lots off sale, and they stay
// off until the bot is started again.
inline constexpr const char* kStopAllBody = "Лоты всех ваших аккаунтов будут сняты с продажи, пока бота не запустят снова.";
inline constexpr const char* kStartAll = "Запустить все";
inline constexpr const char* kStopAll = "Остановить все";
inline constexpr const char* kStartedAll = "Запущено ";
inline constexpr const char* kStoppedAll = "Остановлено ";

// The minute and a half is plain text, repeated in kCheckAllHint. If the time a check may take
// changes, both must be edited.
inline constexpr const char* kChecking = "Проверяю каждый аккаунт — это до полутора минут…";
inline constexpr const char* kCheckPassed = "Проверка пройдена";
inline constexpr const char* kCheckFound = "Нашлось: ";
// A, B and C wrap two numbers, the count and then the score: 4 and 85 read "Проверено аккаунтов: 4
// · оценка 85 из 100". The scale of 100 is part of C.
inline constexpr const char* kCheckedA = "Проверено аккаунтов: ";
inline constexpr const char* kCheckedB = " · оценка ";
inline constexpr const char* kCheckedC = " из 100";
inline constexpr const char* kUnderstood = "Понятно";

inline constexpr const char* kAddFirst = "Добавить первый аккаунт";
inline constexpr const char* kFoldForm = "Свернуть форму";
inline constexpr const char* kAdd = "Добавить аккаунт";

inline constexpr const char* kSteamFirst = "Начать со Steam";
inline constexpr const char* kSteamFirstHint = "Новый Steam-аккаунт: вход и аутентификатор до аккаунта маркета";
inline constexpr const char* kSetup = "Мастер подключения";
inline constexpr const char* kSetupHint = "Steam, маркет, Guard и ключ lis-skins по шагам";
inline constexpr const char* kAskFirst = "Спрошу перед этим";
inline constexpr const char* kCheckAll = "Проверить все аккаунты";
inline constexpr const char* kCheckAllHint = "Ключи, Steam, инвентарь — до полутора минут";
inline constexpr const char* kCollaborators = "Соавторы";
inline constexpr const char* kCollaboratorsHint = "Кто ещё управляет вашими аккаунтами и с какими правами";
inline constexpr const char* kActivity = "Журнал действий";
inline constexpr const char* kActivityHint = "Кто что делал с вашими аккаунтами";
inline constexpr const char* kBlacklist = "Чёрный список покупателей";
inline constexpr const char* kConsolidation = "Собирать деньги на один аккаунт";
inline constexpr const char* kRiskLimit = "Лимит риска";

inline constexpr const char* kGapsA = "Не настроено: ";
// Ends in a colon and a space like kGapsA, so the names of what is missing follow it directly.
inline constexpr const char* kGapsRequired = "обязательно: ";
inline constexpr const char* kHowToFix = "Как исправить";
// Worded in lower case as a question, not as a button label.
inline constexpr const char* kAskGaps = "что не настроено";
// Promises a reminder in a week, which kLaterShort does not. The two can't be swapped without
// changing what the user is told.
inline constexpr const char* kLater = "Позже — напомнить через неделю";

// The add-account form.
inline constexpr const char* kFormTitle = "Новый аккаунт маркета";
// Ends in a space for the name that follows; kFormTitle is the whole title when there is no name
// to show.
inline constexpr const char* kFormTitleFor = "Аккаунт маркета для ";
// The hint is A + market account + B + Steam account + C, with kForSetupGuard optionally before C.
// C opens with the full stop, so the sentence closes properly with or without the bracketed part.
inline constexpr const char* kForSetupA = "Ключ API — с аккаунта ";
inline constexpr const char* kForSetupB = ", привязанного именно к ";
// Quotes the label of another row, «Код Steam Guard», so a new name for that row has to be
// repeated here.
inline constexpr const char* kForSetupGuard = " (код Steam Guard для входа — на его строке, «Код Steam Guard»)";
inline constexpr const char* kForSetupC =
    ". Steam перейдёт на этот аккаунт сам, как только маркет подтвердит, что ключ от этого Steam.";
// The place where the key is found goes between A and B; B starts with a space and an arrow and
// carries on the path from there.
inline constexpr const char* kKeyNoteA = "API-ключ: ";
inline constexpr const char* kKeyNoteB =
    " → настройки → API. Платёжный пароль бот проверит переводом 1 ₽ туда и обратно. Всё хранится зашифрованным.";
inline constexpr const char* kLabelField = "Название в боте";
inline constexpr const char* kLabelHint = "например, «основа»";
// The trailing space, here and in kPayField, leaves room for a name after the words.
inline constexpr const char* kKeyField = "API-ключ ";
inline constexpr const char* kPayField = "Платёжный пароль ";
inline constexpr const char* kRub = "Рубли";
inline constexpr const char* kUsd = "Доллары";
inline constexpr const char* kEur = "Евро";
inline constexpr const char* kSubmit = "Добавить";
inline constexpr const char* kCancel = "Отмена";
inline constexpr const char* kNoLabel = "Назовите аккаунт — так он будет подписан в боте";
inline constexpr const char* kShortKey = "Вставьте API-ключ маркета целиком";
inline constexpr const char* kNoPay = "Нужен платёжный пароль маркета";
// The reason goes between A and B, and B supplies the full stop, so a reason that ends in its own
// would show two. The wording tells the user that the account stays added and only the password
// has to be entered again.
inline constexpr const char* kPayRefusedA = "Аккаунт добавлен, но платёжный пароль не принят: ";
inline constexpr const char* kPayRefusedB = ". Введите его снова в карточке аккаунта.";
// Begins with the closing quote, so the text before it must already hold « and the account's
// label: «основа» добавлен, платёжный пароль проверен.
inline constexpr const char* kAddedB = "» добавлен, платёжный пароль проверен";
inline constexpr const char* kSteamJoinedA = " · ";
inline constexpr const char* kSteamJoinedB = " подключён к нему";
// Sits between a name and a reason, with a space at both ends, so neither value needs padding.
inline constexpr const char* kNotMoved = " пока не перенесён: ";

// The Steam step after an account added without Steam.
inline constexpr const char* kNextTitleA = "«";
// Closes the quote that kNextTitleA opens; the label goes between them, giving "«основа» добавлен
// — теперь Steam".
inline constexpr const char* kNextTitleB = "» добавлен — теперь Steam";
inline constexpr const char* kNextNote =
    "Без Steam бот не передаст проданное. .maFile от аутентификатора — бот подтверждает продажи сам; вход логином и "
    "паролем — с кодом Steam Guard или подтверждением в приложении Steam.";
inline constexpr const char* kImport = "Импорт .maFile";
inline constexpr const char* kSignIn = "Войти в Steam";
inline constexpr const char* kLaterShort = "Позже";
inline constexpr const char* kGuardOn = "Steam Guard подключён";
inline constexpr const char* kImportFailed = "Не удалось импортировать mafile";

}  // namespace quandrel::accountsObjectTexts

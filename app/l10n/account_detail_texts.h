/*
 * Holds the wording of the account detail screen as compile-time constants of two kinds: Text
 * pairs, with the Russian form first and the English one second, and plain literals with a single
 * form. Many are templates or fragments, where %1 and %2 are the place markers of QString::arg and
 * a leading or trailing space belongs to the sentence being joined. The plain literals are narrow
 * strings with Cyrillic in them, so they have to be decoded as UTF-8 on the way to a QString.
 * Being inline, each constant is one object for the whole program, however many sources include
 * the header.
 */
#pragma once
// Texts of one account's detail screen: its frame, header chips, load card, venue keys, automatic
// mode card and payment password tab. Plain strings exist in Russian only.
#include "l10n/app_localizations.h"

namespace quandrel::accountDetailTexts {

// ---- the frame ----
inline constexpr Text kAccounts{"Аккаунты", "Accounts"};
inline constexpr Text kLoadFailed{"Не удалось загрузить аккаунты", "Could not load the accounts"};
inline constexpr Text kNotFound{"Аккаунт не найден", "Account not found"};
inline constexpr Text kNotFoundText{"Его могли удалить или передать. Вернитесь к списку аккаунтов.",
                                    "It may have been removed or handed over. Go back to the list of accounts."};
inline constexpr Text kTabPayPassword{"Платёжный пароль", "Pay password"};
inline constexpr Text kDelete{"Удалить аккаунт", "Delete account"};
inline constexpr Text kDeleteTitle{"Удалить аккаунт?", "Delete account?"};
// Names everything the user loses, the Steam Guard data included; both language forms have to
// change together if deletion starts to keep or drop something else.
inline constexpr Text kDeleteText{"Бот остановится, все настройки и Steam Guard данные для этого аккаунта будут удалены.",
                                  "The bot will stop, and all settings and Steam Guard data for this account will be deleted."};
inline constexpr Text kRemove{"Убрать", "Remove"};
inline constexpr Text kCancel{"Отмена", "Cancel"};

// ---- the header ----
inline constexpr const char* kCollapse = "Свернуть";
inline constexpr const char* kExpand = "Подробнее: нагрузка, ключи, режим";
// The spaces inside these fragments are the only gaps around the values: 4 before kSeconds reads
// "4 с", and 2 after kErrors reads " · ошибок 2".
inline constexpr const char* kApi = "API ";
inline constexpr const char* kSeconds = " с";
inline constexpr const char* kErrors = " · ошибок ";
inline constexpr const char* kLoadTip = "Нагрузка на API маркета и длительность последнего цикла";
inline constexpr const char* kLisSkins = "lis-skins";
// The lis-skins tips carry the venue's name in the text, so they are complete as they stand and
// take no value.
inline constexpr const char* kLisReplaceTip = "Ключ lis-skins: заменить";
inline constexpr const char* kLisAddTip = "Ключ lis-skins не добавлен — нажмите, чтобы добавить";
// Opens a tip that one of the two B parts closes, with the key's name between them: "waxpeer" and
// kKeyReplaceTipB give "Ключ waxpeer: заменить". The colon follows the name directly, while
// kKeyAddTipB begins with a space because a word comes next.
inline constexpr const char* kKeyTipA = "Ключ ";
inline constexpr const char* kKeyReplaceTipB = ": заменить";
inline constexpr const char* kKeyAddTipB = " не добавлен — нажмите, чтобы добавить";
inline constexpr const char* kModeAuto = "Авто";
inline constexpr const char* kModeManual = "Ручной";
inline constexpr const char* kModeAutoTip = "Автоматический режим включён";
inline constexpr const char* kModeManualTip = "Ручной режим";

// ---- the load card ----
inline constexpr Text kLoadTitle{"Нагрузка на API маркета", "Marketplace API load"};
inline constexpr Text kThrottled{"Троттлинг маркета — темп запросов снижен автоматически",
                                 "Throttled by marketplace — request pace lowered automatically"};
// Follows a number, so both forms begin with a space: 2.5 gives "2.5 запросов/с" or "2.5 req/s".
inline constexpr Text kPerSecond{" запросов/с", " req/s"};
inline constexpr Text kQueued{"В очереди: ", "Queued: "};
// The unit is part of the template, so the value goes in bare: 12 gives "Последний цикл: 12 с" and
// "Last cycle: 12s". The two neighbours have no marker and take their count at the end instead.
inline constexpr Text kLastCycle{"Последний цикл: %1 с", "Last cycle: %1s"};
inline constexpr Text kErrorsInRow{"Ошибок подряд: ", "Errors in a row: "};

// ---- the venue keys ----
inline constexpr const char* kMarketKeyHint =
    "Нужен, когда маркет перестал принимать старый ключ или вы перевыпустили его сами. Откройте %1 → профиль → «API "
    "ключ», при необходимости нажмите «Сгенерировать новый» (старый после этого перестаёт работать), скопируйте ключ "
    "целиком и вставьте ниже.";
inline constexpr const char* kAimKeyHint =
    "Зайдите на %1 через Steam тем же Steam-аккаунтом, что подключён к этому аккаунту бота, откройте в профиле раздел "
    "«API» и скопируйте ключ целиком.";
// Takes two values: %1 is the site to sign in to and %2 stands in brackets after the word for the
// profile. Chained QString::arg calls fill the lowest number first, so the site has to be given
// first. The pieces are joined by the compiler, and the space ending each one is the only gap
// between their words.
inline constexpr const char* kWaxpeerKeyHint =
    "Зайдите на %1 через Steam тем же Steam-аккаунтом, что подключён к этому аккаунту бота, откройте профиль (%2), "
    "скопируйте API-ключ целиком и вставьте ниже.";
// The three "connected" texts start in lower case because they read as the tail of kKeyConnected,
// its %2.
inline constexpr const char* kMarketConnected = "бот торгует с этим ключом";
// Has a %1 of its own, so it has to be filled before it goes into another template; put in
// unfilled as the last argument, it would leave a bare %1 on the screen.
inline constexpr const char* kAimConnected = "цены и покупки %1 учитываются";
inline constexpr const char* kWaxpeerConnected = "покупки waxpeer считаются по точной цене";
inline constexpr const char* kAimRemoveWarning = "Бот перестанет читать цены и покупки этого аккаунта на %1.";
inline constexpr const char* kWaxpeerRemoveWarning = "Новые покупки на waxpeer перестанут считаться по точной цене.";
inline constexpr const char* kMarketSaved = "Ключ %1 проверен и заменён. Бот уже работает с новым.";
// The venue appears twice, yet one value is enough: QString::arg replaces every occurrence of the
// lowest marker.
inline constexpr const char* kAimSaved = "Ключ %1 проверен и сохранён. Цены %1 появятся в арбитраже через минуту.";
// Has no marker, unlike the two texts above. Calling QString::arg on it would leave the text as it
// is and log a warning about a missing argument.
inline constexpr const char* kWaxpeerSaved =
    "Ключ waxpeer проверен и сохранён. Покупки waxpeer считаются по тому, что вы заплатили.";
// Promises that a key from another account is refused and that cost basis, settings and Steam
// Guard stay untouched; the wording holds only while key replacement behaves that way.
inline constexpr const char* kMarketKeyNote =
    "Бот проверит, что маркет принимает ключ и что он от этого же аккаунта: ключ от другого аккаунта не сохранится. "
    "Себестоимость, настройки и Steam Guard остаются как были. Хранится в зашифрованном виде.";
// Describes a read-only use of the key, which is why the marketplace key, the one the bot trades
// with, has a note of its own above.
inline constexpr const char* kDefaultKeyNote =
    "Ключ нужен только для чтения цен, баланса и истории ваших покупок. Бот ничего не покупает и не выводит с %1. "
    "Хранится в зашифрованном виде.";
inline constexpr const char* kWaxpeer = "waxpeer";
inline constexpr const char* kKeyMissing = "Ключ %1 не добавлен";
// Says more than kKeyStopped because the effect is greater: without a working marketplace key the
// account does not trade at all.
inline constexpr const char* kMarketRejects = "Маркет отвергает ключ %1 — замените его, без него аккаунт не торгует";
inline constexpr const char* kKeyStopped = "Ключ %1 перестал работать — замените его";
inline constexpr const char* kKeyConnected = "Ключ %1 подключён — %2";
// Ends with the currency sign, so the amount follows with no space: 12.50 gives " · баланс
// $12.50".
inline constexpr const char* kBalance = " · баланс $";
inline constexpr const char* kLisMissing = "Ключ lis-skins не добавлен — цены закупки по оценке рынка";
inline constexpr const char* kLisStopped = "Ключ lis-skins перестал работать — замените его";
inline constexpr const char* kLisConnected = "Ключ lis-skins подключён — цены закупки по вашим покупкам";
inline constexpr const char* kLisBalance = " · баланс на lis-skins $";
inline constexpr const char* kReplace = "Заменить";
inline constexpr const char* kAdd = "Добавить";
inline constexpr const char* kRemoveKeyTip = "Удалить ключ";
inline constexpr const char* kRemoveKeyTitle = "Удалить ключ %1?";
inline constexpr const char* kRemoveLisTitle = "Удалить ключ lis-skins?";
inline constexpr const char* kRemoveLisText = "Новые покупки на этом аккаунте снова будут считаться по оценке рынка.";
inline constexpr const char* kRemoveKey = "Удалить";
inline constexpr const char* kKeyCancel = "Отмена";
// Both markers need a value, in this order: the key's name before the dash, then what the dialog
// adds after it.
inline constexpr const char* kKeyDialogTitle = "Ключ %1 — %2";
inline constexpr const char* kKeyField = "Ключ API %1";
inline constexpr const char* kKeySave = "Сохранить";
inline constexpr const char* kKeyChecking = "Проверяю…";

// ---- the automatic mode card ----
inline constexpr Text kTrackTitle{"Автоматический режим", "Automatic mode"};
// Refers to the other switch by its visible title and by its place "below". Renaming kListTitle or
// moving the switches means changing this text too, in both languages.
inline constexpr Text kTrackText{
    "Бот сам заводит новые предметы из инвентаря под наблюдение и считает для них порог по рынку — вручную ничего "
    "указывать не нужно. Само выставление на продажу управляется отдельным переключателем ниже («Автовыставление»)",
    "The bot starts tracking new inventory items on its own and prices the floor from the market — nothing to set by "
    "hand. Actually listing them for sale is controlled by the separate switch below (\"Auto-listing\")"};
inline constexpr Text kListTitle{"Автовыставление", "Auto-listing"};
// Points back to the switch above and limits what turning this one off does: new listings stop,
// while lots already listed go on being repriced.
inline constexpr Text kListText{
    "Бот сам выставляет на продажу предметы, которые уже взяты под наблюдение (см. «Автоматический режим» выше), но "
    "ещё не выставлены. Выключите, если подозреваете, что это перегружает подтверждение сделок — переоценка уже "
    "выставленных лотов продолжит работать как обычно",
    "The bot automatically lists items already being tracked (see \"Auto mode\" above) that aren't listed yet. Turn "
    "off if you suspect this is overloading trade confirmations — repricing of already-listed items keeps working as "
    "usual"};

// ---- the payment password tab ----
inline constexpr Text kPayNotSet{"Платёжный пароль не указан", "Payment password not set"};
// Tells that the password is stored but that no test transfer will follow, so it must not be read
// as proven.
inline constexpr Text kPayCreator{"Пароль сохранён. Аккаунты создателя сервиса не проверяются",
                                  "Password saved. The creator's accounts are not tested"};
// The only status here with a marker; %1 is the side that refused the password, and both forms
// begin with it.
inline constexpr Text kPayRejected{"%1 отклонил этот пароль — укажите правильный",
                                   "%1 rejected this password — enter the right one"};
inline constexpr Text kPayProven{"Пароль подтверждён контрольным переводом 1 ₽", "Password proven by a 1 RUB test transfer"};
// The state between saved and proven: the transfer needs free funds on the balance, as kPayExplain
// says.
inline constexpr Text kPayLater{"Платёжный пароль сохранён, проверка пройдёт позже",
                                "Pay password saved, verification will follow"};
// Says that access does not wait for the test transfer and that the amount goes out and comes
// back; the 1 RUB here and in kPayProven has to stay the same figure.
inline constexpr Text kPayExplain{
    "Задаётся в настройках %1. Сохраните его здесь — бот проверит пароль контрольным переводом 1 ₽ туда и обратно, "
    "когда на балансе появятся свободные деньги. Ждать этого не нужно: доступ открывают и без проверки. Дальше пароль "
    "используется только для удержания комиссии с прибыли.",
    "Set it in your %1 settings. Save it here and the bot proves it with a 1 RUB transfer out and straight back, as soon "
    "as there are free funds on the balance. You do not have to wait for that: access is granted without it. After "
    "that the password is only used to collect the fee on profit."};
inline constexpr Text kPayChange{"Изменить платёжный пароль", "Change pay password"};
inline constexpr Text kPaySet{"Указать платёжный пароль", "Set pay password"};
inline constexpr Text kPayCheck{"Проверить платёжный пароль", "Check pay password"};
inline constexpr Text kPayField{"Платёжный пароль", "Payment password"};
inline constexpr Text kSave{"Сохранить", "Save"};

// ---- the logs tab ----
inline constexpr Text kLogsFailed{"Не удалось загрузить", "Failed to load"};
inline constexpr Text kNoEventsText{"Здесь появится лента действий бота в реальном времени.",
                                    "The bot's live activity feed will show up here."};

}  // namespace quandrel::accountDetailTexts

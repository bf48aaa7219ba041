/*
 * Supplies the wording for the classic settings page and the pages it leads to: risk limit,
 * sign-in protection and service fee. A Text constant holds Russian first and English second, and
 * swapping them would show the wrong language without any compile error. A plain const char* marks
 * a string with a single form, either because it is Russian only or because it is the same in both
 * languages, such as a file name or a list of API calls. Sentences with values are split into
 * Before, Middle and After pieces whose edge spaces and brackets must survive edits, and the
 * values go in the same order in both languages.
 */
#pragma once
// Texts of the classic settings page's blocks: sign-in protection, Telegram, webhook, keys,
// data, backups and the account.
#include "l10n/app_localizations.h"

namespace quandrel::settingsScreenTexts {

// ---- sign-in protection tile ----
inline constexpr Text protectionTitle{"Защита входа", "Sign-in protection"};
// One of this pair is shown under the tile's title, depending on whether a second factor is on.
inline constexpr Text protectionOn{"Вход подтверждается кодом из приложения", "Sign-in is confirmed with a code from your app"};
inline constexpr Text protectionOff{"Сейчас вход только по паролю", "Sign-in currently needs only a password"};

// ---- Telegram ----
inline constexpr Text tgHeading{"Telegram-уведомления", "Telegram notifications"};
inline constexpr Text tgExplain{
    "Сообщения о подтверждённых продажах и о том, что Steam Guard нужно перелогинить. Создайте бота через "
    "@BotFather в Telegram и укажите его токен и свой chat id.",
    "Messages about confirmed sales and when Steam Guard needs a relogin. Create a bot via @BotFather in Telegram "
    "and enter its token and your chat id."};
// Opens a bracket that no constant here closes, so the code that appends the chat id has to add
// the closing one.
inline constexpr Text tgLinkedBefore{"Подключено (chat id: ", "Connected (chat id: "};
inline constexpr Text tgTest{"Тест", "Test"};
inline constexpr Text tgUnlink{"Отключить", "Disconnect"};
inline constexpr Text tgMuteTitle{"Только важные уведомления", "Critical notifications only"};
// Neighbouring literals are glued together with nothing between them, so each broken line has to
// keep its trailing space; the single comma after the Russian part is what separates the two
// languages.
inline constexpr Text tgMuteSub{
    "Отключить рассылку сводок, трендов цен и рутинных подтверждений — оставить только то, что требует действия "
    "(Steam-сессия, трейд-холд, остановка бота)",
    "Turn off the digest, price trends, and routine confirmations — keep only what needs action (Steam session, "
    "trade hold, bot stopped)"};
inline constexpr Text tgToken{"Токен бота", "Bot token"};
inline constexpr Text tgPassword{"Пароль от аккаунта", "Account password"};
// The chat id is found from a message the user has sent to the bot, so connecting depends on that
// message having been written first.
inline constexpr Text tgHint{
    "Нужен только токен бота. Напишите своему боту в Telegram любое сообщение — chat id определится сам.",
    "The bot token is all you need. Send your bot any message in Telegram and the chat id is worked out for you."};
inline constexpr Text tgConnect{"Подключить", "Connect"};
// Connecting also sends a test message, so success here means the chat was reached and not just
// that the token was accepted. tgTestSent is for the separate test button.
inline constexpr Text tgConnected{"Telegram подключён, отправлено тестовое сообщение",
                                  "Telegram connected, a test message was sent"};
inline constexpr Text tgTestSent{"Тестовое сообщение отправлено", "Test message sent"};

// ---- webhook ----
inline constexpr Text hookHeading{"Webhook о продажах", "Sale webhook"};
// Describes a contract with the receiver, who computes HMAC-SHA256 over the request body and
// compares it with the X-Signature header. A change of header, algorithm or signed content has to
// be reflected in both languages.
inline constexpr Text hookExplain{
    "POST-запрос на этот адрес при каждом подтверждении продажи, с подписью в заголовке X-Signature (HMAC-SHA256 "
    "от тела запроса).",
    "A POST request to this URL every time a sale confirms, signed via an X-Signature header (HMAC-SHA256 of the "
    "request body)."};
inline constexpr Text hookField{"URL webhook", "Webhook URL"};
inline constexpr Text save{"Сохранить", "Save"};
inline constexpr Text hookRemove{"Удалить", "Remove"};

// ---- venue keys ----
inline constexpr Text lisHeading{"lis-skins — реальная себестоимость", "lis-skins — real cost basis"};
// Makes a promise about the key: it is used to read purchase history and never to buy or spend.
// Using it for anything else would make this text untrue.
inline constexpr Text lisExplain{
    "Ключ из вашего профиля на lis-skins. Нужен ровно для одного: прочитать вашу историю покупок, чтобы "
    "себестоимость была той, что вы заплатили, а не оценкой. Бот только читает — ничего не покупает и не тратит.",
    "The key from your lis-skins profile. Used for exactly one thing: reading your own purchase history so a cost "
    "basis is what you actually paid rather than an estimate. The bot only reads — it never buys or spends."};
inline constexpr Text lisSet{"lis-skins подключён", "lis-skins connected"};
inline constexpr Text lisField{"Ключ API lis-skins", "lis-skins API key"};
inline constexpr Text csHeading{"CSFloat", "CSFloat"};
// One key serves all of the user's accounts, so it is stored for the user and not asked for per
// account.
inline constexpr Text csExplain{
    "Личный API-ключ CSFloat — используется, чтобы подсказывать цену по флоату на основе реальных похожих лотов. "
    "Ключ общий для всех ваших аккаунтов, ни к одному из них он не привязан.",
    "Your personal CSFloat API key — used to suggest a price based on real comparable listings for this item's "
    "float. One key serves all your accounts; it is not tied to any of them."};
inline constexpr Text csSet{"Ключ подключён", "Key connected"};
inline constexpr Text csField{"API-ключ CSFloat", "CSFloat API key"};
inline constexpr Text collaborators{"Соавторы", "Collaborators"};

// ---- developer API ----
inline constexpr Text apiHeading{"API для разработчиков", "Developer API"};
inline constexpr Text apiExplain{
    "Ключ для доступа сторонних приложений к вашим данным только для чтения (аккаунты, политики, продажи).",
    "A key for third-party apps to read your data (accounts, policies, sales) -- read-only."};
// Followed by the first characters of the key only, since the full key is shown once, when it is
// created.
inline constexpr Text apiActive{"Активен ключ, начинающийся на ", "Active key starting with "};
inline constexpr Text apiNone{"Ключ не создан", "No key generated"};
inline constexpr Text apiGenerate{"Создать ключ", "Generate key"};
inline constexpr Text apiRevoke{"Отозвать ключ", "Revoke key"};
inline constexpr Text apiBase{"Базовый адрес: ", "Base URL: "};
// The angle brackets are part of the visible text. Show it as plain text, because a rich-text
// widget may take the placeholder for a tag and drop it.
inline constexpr Text apiAuth{"Заголовок авторизации: Authorization: Bearer <ключ>",
                              "Auth header: Authorization: Bearer <key>"};
// Has a single form because the methods and paths are the same in both languages. The paths are
// relative to the address shown after apiBase.
inline constexpr const char* apiCalls = "GET /accounts, GET /accounts/:id/items, GET /accounts/:id/sales";
inline constexpr Text apiCreatedTitle{"Ключ создан", "Key generated"};
// Leaves the user one chance to keep the key, so the copy button has to be offered in the same
// dialog.
inline constexpr Text apiCreatedText{"Он показывается только один раз — сохраните его сейчас:",
                                     "This is shown only once -- save it now:"};
inline constexpr Text copy{"Скопировать", "Copy"};
inline constexpr Text cancel{"Отмена", "Cancel"};

// ---- data ----
inline constexpr Text wizard{"Мастер настройки", "Setup wizard"};
inline constexpr const char* myResults = "Мои результаты: цель, отчёт, отпуск";
inline constexpr const char* support = "Поддержка и частые проблемы";
inline constexpr Text auditLog{"Журнал действий", "Audit log"};
inline constexpr Text blacklist{"Чёрный список покупателей", "Blocked buyers"};
inline constexpr Text consolidation{"Автоконсолидация балансов", "Balance auto-consolidation"};
inline constexpr Text riskLimit{"Лимит риска по волатильным скинам", "High-volatility risk limit"};

// ---- backups ----
inline constexpr Text guardBackup{"Резервная копия Steam Guard", "Steam Guard backup"};
inline constexpr Text exportPolicies{"Экспорт ценовых политик", "Export pricing policies"};
inline constexpr Text importPolicies{"Восстановить политики из файла", "Restore policies from a file"};
inline constexpr Text guardAskTitle{"Экспорт секретов Steam Guard", "Export Steam Guard secrets"};
inline constexpr Text guardAskText{
    "Файл будет содержать расшифрованные секреты двухфакторки всех аккаунтов — храните его так же бережно, как "
    "пароли. Передача идёт по обычному http, не открывайте это в публичном Wi-Fi.",
    "The file will contain decrypted two-factor secrets for every account — keep it as carefully as a password. "
    "It's transferred over plain http, so don't do this on public Wi-Fi."};
inline constexpr Text proceed{"Продолжить", "Continue"};
inline constexpr Text guardSaveTitle{"Сохранить резервную копию Steam Guard", "Save Steam Guard backup"};
inline constexpr const char* guardFile = "steam-guard-backup.json";
inline constexpr Text backupSaved{"Резервная копия сохранена", "Backup saved"};
inline constexpr Text policiesSaveTitle{"Сохранить резервную копию политик", "Save policies backup"};
// The name is repeated inside both languages of notPolicies, so a rename has to be made there too.
inline constexpr const char* policiesFile = "quandrel-policies.json";
inline constexpr Text policiesSaved{"Политики сохранены", "Policies saved"};
// For a restore with nothing skipped, as in «Restored policies: 5». If some policies belong to
// accounts the user does not have, restoredSome and restoredSkipped form the message instead:
// «Restored: 5, skipped (no such account): 2».
inline constexpr Text restoredAll{"Восстановлено политик: ", "Restored policies: "};
inline constexpr Text restoredSome{"Восстановлено: ", "Restored: "};
inline constexpr Text restoredSkipped{", пропущено (нет такого аккаунта): ", ", skipped (no such account): "};
// Quotes both the default file name and the caption in exportPolicies, so that the user can find
// the right button. If either of those changes, this message has to follow.
inline constexpr Text notPolicies{
    "Это не копия политик бота: выберите файл quandrel-policies.json, сохранённый кнопкой «Экспорт ценовых политик»",
    "This is not a copy of the bot's policies: choose the quandrel-policies.json file saved with «Export pricing "
    "policies»"};
// The file's name stands between the two halves.
inline constexpr Text restoreAskBefore{"Восстановить политики из «", "Restore policies from «"};
inline constexpr Text restoreAskAfter{"»?", "»?"};
// Restoring overwrites the current skin policies, which is why it is confirmed first, with the
// chosen file's name in the question.
inline constexpr Text restoreAskText{"Политики скинов из файла заменят нынешние.",
                                     "The skin policies in the file will replace the current ones."};
inline constexpr Text restore{"Восстановить", "Restore"};

// ---- account ----
inline constexpr Text changePassword{"Сменить пароль", "Change password"};
// The whole dialog for signing out elsewhere is Russian only, so it has its own cancel caption
// instead of the two-language one, which could put an English button under a Russian question.
inline constexpr const char* logoutAll = "Выйти на всех устройствах";
inline constexpr Text logout{"Выйти", "Log out"};
inline constexpr Text currentPassword{"Текущий пароль", "Current password"};
inline constexpr Text newPassword{"Новый пароль", "New password"};
inline constexpr Text wrongPassword{"Неверный текущий пароль", "Incorrect current password"};
// Changing the password also ends the user's other sessions, while the one that made the change
// goes on.
inline constexpr Text passwordChanged{"Пароль изменён. Все другие сеансы входа отключены.",
                                      "Password changed. Every other signed-in session has been logged out."};
inline constexpr const char* logoutAllTitle = "Выйти на всех устройствах?";
// Closes the other sessions and keeps this one. The advice to change the password comes second
// because closing sessions does not stop someone who knows the password from signing in again.
inline constexpr const char* logoutAllText =
    "Все остальные входы в бота — на телефонах, в браузерах и на компьютерах — будут закрыты. Это устройство "
    "останется в аккаунте. Если вход был не ваш, после этого смените пароль.";
inline constexpr const char* logoutAllCancel = "Отмена";
inline constexpr const char* logoutAllYes = "Выйти везде";
inline constexpr const char* logoutAllDone = "Готово: остальные входы закрыты. Смените пароль, если вход был не ваш.";

// ---- risk limit page ----
inline constexpr Text riskExplain{
    "Задайте предел того, сколько от стоимости портфеля может занимать скины с высокой волатильностью (сильный "
    "размах цены за последние 30 дней). Только предупреждение — покупки и продажи никогда не блокируются, вы просто "
    "получите сигнал, когда превысите лимит (или приближаетесь к нему), здесь и среди остальных проблем в разделе "
    "здоровья.",
    "Set a cap on how much of your portfolio's value may sit in skins classified high-volatility (a big price swing "
    "over the last 30 days). Advisory only — it never blocks a purchase or a listing, it just warns you when you're "
    "over (or close to) the line, here and among your other health issues."};
inline constexpr Text riskSwitch{"Задать лимит", "Set a limit"};
inline constexpr Text riskField{"Максимальная доля портфеля, %", "Maximum share of portfolio, %"};
// An empty field is a valid input that switches the limit off, so it has to be told apart from a
// bad number before riskBadNumber is shown. Both ends of the range, 1 and 100, are allowed.
inline constexpr Text riskFieldNote{"От 1 до 100. Пусто = функция выключена.", "1–100. Cleared = feature off."};
// Takes the current share and then the limit. With 12 and 20 the English reads «Right now: 12% of
// your portfolio is in high-volatility skins (limit 20%)». The percent signs are already in the
// pieces, so pass bare numbers.
inline constexpr Text riskNowBefore{"Сейчас высоковолатильные скины занимают ", "Right now: "};
inline constexpr Text riskNowMiddle{"% портфеля (лимит ", "% of your portfolio is in high-volatility skins (limit "};
inline constexpr Text riskNowAfter{"%)", "%)"};
// Replaces the current-share sentence while the share cannot be computed. Showing 0% instead would
// wrongly tell the user that there is no risky holding.
inline constexpr Text riskNoData{
    "Пока недостаточно данных, чтобы посчитать текущую долю — загляните позже, когда бот пройдёт несколько циклов "
    "переоценки.",
    "Not enough data yet to compute your current share — check back once the bot has priced a few cycles."};
inline constexpr Text riskBadNumber{"Введите число от 1 до 100", "Enter a number from 1 to 100"};
inline constexpr Text riskSaved{"Лимит сохранён", "Limit saved"};

// ---- sign-in protection page ----
inline constexpr Text secEmailHeading{"Подтвердите почту", "Confirm your email"};
inline constexpr Text secEmailWhy{"Без подтверждённой почты вы не сможете вернуть доступ к аккаунту",
                                  "Without a confirmed email you cannot recover access to the account"};
inline constexpr Text secSendCode{"Отправить код", "Send code"};
inline constexpr Text secSixDigits{"Код из шести цифр", "Six-digit code"};
inline constexpr Text secConfirm{"Подтвердить", "Confirm"};
inline constexpr Text secEmailDone{"Почта подтверждена", "Email confirmed"};
inline constexpr Text secCodeSent{"Код отправлен на почту", "The code is on its way to your email"};
// States the rule for the forms below: a first authenticator needs the password, and a replacement
// needs the password and a code from the current one. Without the second check, someone holding
// only a signed-in session and the password could swap the device.
inline constexpr Text secNote{
    "Подключить или заменить аутентификатор можно только с паролем, а замену — ещё и с кодом из нынешнего: угнанный "
    "сеанс не привяжет свой.",
    "An authenticator is connected or replaced only with the password, and a replacement also needs a code of the "
    "current one: a stolen session cannot attach its own."};
inline constexpr Text secCurrentCode{"Код из нынешнего аутентификатора", "Code from the current authenticator"};
inline constexpr Text secDisable{"Отключить", "Turn off"};
inline constexpr Text secReplace{"Заменить", "Replace"};
inline constexpr Text secSetup{"Подключить аутентификатор", "Set up authenticator"};
// The QR code, the link under secOpen and the key under secByHand are three ways to hand over the
// same setup, and each ends with the user typing the code the authenticator shows.
inline constexpr Text secScan{"Отсканируйте QR-код в Google Authenticator и введите код из приложения",
                              "Scan the QR code in Google Authenticator and enter the code it shows"};
inline constexpr Text secOpen{"Открыть в аутентификаторе", "Open in authenticator"};
inline constexpr Text secByHand{"Или введите ключ вручную", "Or enter the key by hand"};
// Sends the user to the manual key when the link is not opened, so that key has to stay on the
// screen at that point.
inline constexpr Text secNotOpened{"Эту ссылку приложение не открывает — введите ключ вручную",
                                   "The app does not open this link — enter the key by hand"};
inline constexpr Text secCopied{"Скопировано", "Copied"};
// The recovery code texts from here to the end of the block are Russian only, unlike the rest of
// this page, so they cannot be passed where a Text is expected.
inline constexpr const char* secCodesHeading = "Коды восстановления";
inline constexpr const char* secCodesLost = "Если телефон с аутентификатором потеряется, войти можно кодом восстановления.";
// The number of unused codes goes between the two halves, while the total of 10 is written into
// the second: 7 gives «Осталось кодов восстановления: 7 из 10». Issuing a different number of
// codes means changing that text.
inline constexpr const char* secCodesLeftBefore = "Осталось кодов восстановления: ";
inline constexpr const char* secCodesLeftAfter = " из 10. Каждый действует один раз вместо кода из аутентификатора.";
// Refers to the password and code fields by position, so they have to stay above this button.
inline constexpr const char* secCodesRenew = "Выпустить новые коды (пароль и код выше)";
// The codes are not shown a second time, so the user needs to copy them or confirm with
// secCodesSaved before this view goes away.
inline constexpr const char* secCodesSaveNow =
    "Сохраните их сейчас — больше они не покажутся. Каждый код один раз заменяет код из аутентификатора, если "
    "телефон потеряется. Храните отдельно от телефона.";
inline constexpr const char* secCodesCopyAll = "Скопировать все";
inline constexpr const char* secCodesCopied = "Коды скопированы";
inline constexpr const char* secCodesSaved = "Я сохранил коды";

// ---- service fee page ----
inline constexpr Text feeTitle{"Комиссия сервиса", "Service fee"};
inline constexpr Text feeRefresh{"Обновить", "Refresh"};
inline constexpr Text feeExempt{"Для вас комиссия не взимается", "You are not charged a fee"};
// The rate is inserted as a value here, but feeHow has it written into its text, so a new rate
// changes this line by itself and leaves that one to be edited by hand.
inline constexpr Text feeRateBefore{"Ставка: ", "Rate: "};
inline constexpr Text feeRateAfter{" от того, что продажа принесла на баланс маркета",
                                   " of what a sale brings to the market balance"};
// The sums hang together: 120,000 less 5% is 114,000, and 5% off for withdrawal leaves 108,300.
// Topping up enough to have 100,000 after a 1% charge costs about 101,010, so the profit is 7,290.
// That is over 3% of the cost, about 3,030, so the fee of 1,140 is due, and it stays below the
// profit. If a percentage changes, recompute the example in both languages.
inline constexpr Text feeHow{
    "Плата — 1% от того, что продажа принесла на баланс маркета. Пример: купили за 100 000, продали за 120 000 — на "
    "баланс пришло 114 000 (маркет взял 5%), прибыль 7 290, плата 1% от 114 000, то есть 1 140. Прибыль (поступило − "
    "5% за вывод − цена закупки − 1% пополнения) лишь решает, есть ли плата: с продажи в минус или с прибылью меньше "
    "3% от затрат её нет, и плата никогда не больше этой прибыли. Если цена закупки неизвестна, плата берётся, кроме "
    "случая, когда по оценке продажа ушла в минус или принесла меньше 3%. Пока деньги в холде, плата не начисляется.",
    "The fee is 1% of what a sale brings to the market balance. Example: bought for 100,000, sold for 120,000 — "
    "114,000 reaches the balance (the market takes 5%), the profit is 7,290, the fee is 1% of 114,000, i.e. 1,140. "
    "The profit (received − 5% withdrawal − purchase price − 1% top-up) only decides whether a fee is due: a sale at a "
    "loss, or with a profit under 3% of its cost, pays none, and the fee is never more than that profit. When the "
    "purchase price is unknown the fee is still taken, unless an estimate shows the sale lost money or made under 3%. "
    "No fee accrues while the money is still on hold."};
// The threshold amount goes between the two pieces. What is taken is also limited by the account's
// balance, so reaching the threshold does not guarantee that the whole sum is collected.
inline constexpr Text feeThresholdBefore{"Удержание — когда набирается ", "Collected once "};
inline constexpr Text feeThresholdAfter{", в пределах баланса аккаунта.", " has built up, within the account balance."};
inline constexpr Text feeCollect{"Удержать сейчас", "Collect now"};
inline constexpr Text feeCharges{"Начисления", "Charges"};
inline constexpr Text feeNoCharges{"Начислений пока нет.", "No charges yet."};
// Starts a charge's summary line. The cost and profit pieces bring their own leading separators,
// so either can be dropped when its value is unknown without leaving a stray dot.
inline constexpr Text feeReceived{"поступило ", "received "};
inline constexpr Text feeCost{" · себестоимость ", " · cost "};
inline constexpr Text feeProfit{" · прибыль ", " · profit "};
// The account's label stands between the two halves.
inline constexpr Text feeAskBefore{"Удержать комиссию с «", "Collect the fee from «"};
inline constexpr Text feeAskAfter{"» сейчас?", "» now?"};
// No answer does not mean that nothing was collected: the request may have gone through and only
// the reply been lost. The user is therefore sent to the charges list and not invited to try
// again.
inline constexpr Text feeNoAnswer{"Ответ не пришёл — проверьте начисления", "No answer came — check the charges"};
inline constexpr Text feeSettled{"Удержано", "Collected"};
inline constexpr Text feeWaived{"Аннулировано", "Waived"};
// The visible wording says the charge is being checked, so it fits a collection whose outcome is
// not yet known, as opposed to feeSettled, where the money has been taken.
inline constexpr Text feeSending{"Проверяется", "Being checked"};
// Names a refund entry, while feeCredited says that the refund has been made. They are easy to mix
// up in English, where only the ending differs.
inline constexpr Text feeCredit{"Возврат", "Refund"};
inline constexpr Text feeCredited{"Возвращено", "Refunded"};
inline constexpr Text feeAccrued{"Начислено", "Accrued"};

}  // namespace quandrel::settingsScreenTexts

/*
 * Holds wording as compile-time constants, with no logic and no state. A Text is written with the
 * Russian string first and the string for the English interface second, so swapping the two
 * compiles and shows the wrong language. Being inline constexpr, the constants can be included
 * from many source files and still name one object each. Some strings are complete, some end open
 * and expect a value after them, and some carry numbered markers (%1, %2) in the style of
 * QString::arg. Whoever shows a string has to know which of the three kinds it is.
 */
#pragma once
// Texts of the home shell, the first-run slides, the splash and the demo frame.
#include "l10n/app_localizations.h"

namespace quandrel::home_texts {

// ---- the display-name prompt ----
inline constexpr Text nameTitle{"Как к вам обращаться?", "What should we call you?"};
// The comma between the two strings is what separates the languages. Adjacent literals are joined
// by the compiler, so losing that comma would run the English text into the Russian one.
inline constexpr Text nameBody{
    "Это имя увидят другие пользователи бота в списке лотов и в сообщениях — вместо ника из Steam.",
    "Other bot users will see this name in the listing board and in messages — instead of your Steam nickname."};
inline constexpr Text nameField{"Ник или имя", "Nickname or name"};
inline constexpr Text nameSave{"Сохранить", "Save"};
// Ends with a colon and a space because the reason for the failure is appended directly. Shown
// alone it would read as cut off.
inline constexpr Text nameNotSaved{"Имя не сохранилось: ", "The name was not saved: "};

// ---- the first-run slides ----
inline constexpr Text skip{"Пропустить", "Skip"};
inline constexpr Text next{"Далее", "Next"};
inline constexpr Text getStarted{"Начать", "Get started"};

inline constexpr Text slideWelcomeTitle{"Добро пожаловать", "Welcome"};
// The market's address stands between the two halves.
inline constexpr Text slideWelcomeBefore{"Бот торгует вашими скинами на", "The bot trades your skins on"};
// Neither half has a space at the edge that meets the address, so the code that joins them
// supplies both gaps. The line reads as Before, address, After; the second half starts in lower
// case because it continues the same sentence.
inline constexpr Text slideWelcomeAfter{
    "сам — круглосуточно, по всем аккаунтам сразу, без вашего участия.",
    "by itself — around the clock, across every account at once, with nothing for you to do."};
inline constexpr Text slidePriceTitle{"Цену считает бот", "The bot works out the price"};
// Each language is built from several literals, and a piece that ends mid-sentence keeps its
// trailing space; without it two words would fuse at the join. The text also promises that the
// price never goes below cost, so a change to the pricing rule has to be carried into both
// languages.
inline constexpr Text slidePriceBody{
    "Задавать пороги и шаги не нужно. Бот читает стакан и реальные продажи, встаёт под конкурента там, где "
    "это нужно, поднимает цену там, где рынок платит больше, и никогда не уходит ниже закупки.",
    "No thresholds or steps to set. It reads the order book and real sales, goes under the cheapest rival "
    "where that is what sells, raises the price where the market pays more, and never goes below what the copy "
    "cost."};
inline constexpr Text slideTradesTitle{"Мгновенные трейды", "Instant trades"};
// Promises automatic confirmation within seconds of a sale. It describes behaviour that lives
// elsewhere, so the slide has to be reworded if confirmation ever becomes manual.
inline constexpr Text slideTradesBody{
    "Steam Guard подтверждается автоматически при продаже — предмет уходит покупателю за секунды, а не после "
    "того, как вы вручную откроете телефон.",
    "Steam Guard confirms automatically the moment something sells — the item reaches the buyer in seconds, not "
    "whenever you next open your phone."};
inline constexpr Text slideControlTitle{"Всё под контролем", "Everything in one view"};
inline constexpr Text slideControlBody{
    "Живая лента событий, здоровье аккаунтов и статистика продаж — на одном экране, по всему флоту сразу.",
    "A live activity feed, account health, and sales stats — all in one screen, across your whole fleet."};
inline constexpr Text slideTalkTitle{"Общайтесь с другими", "Talk to other sellers"};
inline constexpr Text slideTalkBody{
    "Видите лот другого пользователя этого бота — можете написать прямо из списка, без обмена контактами.",
    "See another bot user's listing? Message them straight from the list — no need to exchange contacts."};

// ---- the demo frame (Russian in both languages) ----
inline constexpr Text demoBar{"Демо: выдуманные аккаунты и цифры, ничего не сохраняется",
                              "Демо: выдуманные аккаунты и цифры, ничего не сохраняется"};
inline constexpr Text demoExit{"Выйти из демо", "Выйти из демо"};

// ---- the home screen ----
inline constexpr Text homeSettings{"Настройки", "Settings"};
inline constexpr Text homeSections{"Разделы", "Sections"};
inline constexpr Text homeMessages{"Сообщения", "Messages"};
inline constexpr Text homeSkins{"Скины", "Skins"};
inline constexpr Text homeAttention{"Требует внимания", "Needs attention"};
inline constexpr Text homeMarkAllRead{"Прочитать всё", "Mark all read"};

// ---- the hero panel ----
inline constexpr Text heroOffline{"Нет связи с сервером", "No connection to the server"};
inline constexpr Text heroNoAccounts{"Аккаунтов пока нет", "No accounts yet"};
inline constexpr Text heroStopped{"Бот остановлен", "Bot is stopped"};
inline constexpr Text heroRunning{"Бот работает", "Bot is running"};
// The first number is the running count and the second the total: 2 and 5 give "Running on 2 of
// 5". heroRunning is the form without numbers.
inline constexpr Text heroRunningOn{"Работает на %1 из %2", "Running on %1 of %2"};
// The seven days are part of the wording, not a marker. The sum shown beside it has to cover
// exactly that span, and a different span needs a new text.
inline constexpr Text heroEarned{"Заработано за 7 дней", "Earned in 7 days"};
inline constexpr Text heroInHold{"В холде", "In hold"};
inline constexpr Text heroPotential{"Потенциал недели", "Week potential"};
inline constexpr Text heroReport{"Подробный отчёт", "Full report"};

// ---- the attention list ----
inline constexpr Text attentionUnknown{
    "Не удалось проверить состояние — это не значит, что всё в порядке. Потяните вниз, чтобы повторить.",
    "Could not run the health check — that is not the same as all clear. Pull down to retry."};
inline constexpr Text attentionClear{"Проблем не найдено — бот работает сам", "Nothing found — the bot is handling it"};
inline constexpr Text attentionClearNote{"Всё идёт своим чередом — заходить сюда каждый день не нужно.",
                                         "Everything is running as it should — you do not need to check in daily."};
inline constexpr Text attentionMarkRead{"Отметить прочитанным", "Mark as read"};
// The number follows the word in Russian and precedes it in English: 4 gives "Ещё 4" and "4 more".
// That is why it goes in through the marker; appending it would suit only one language.
inline constexpr Text attentionMore{"Ещё %1", "%1 more"};

// ---- the skins summary ----
inline constexpr Text skinsListed{"Выставлено", "Listed"};
inline constexpr Text skinsPaused{"На паузе", "Paused"};
// Starts in lower case, unlike its neighbours, because it is worded as a caption to continue a
// figure or phrase and not as a heading.
inline constexpr Text skinsWorked{"в работе у бота", "being worked by the bot"};

// ---- the sections grid ----
inline constexpr Text tileAccounts{"Аккаунты", "Accounts"};
inline constexpr Text tileBalances{"Балансы и вывод", "Balances and payouts"};
inline constexpr Text tileWithdraw{"Вывод денег", "Withdraw"};
inline constexpr Text tileArbitrage{"Арбитраж", "Arbitrage"};
inline constexpr Text tileSteamArbitrage{"Арбитраж Steam", "Арбитраж Steam"};
inline constexpr Text tileAnalytics{"Аналитика", "Analytics"};
inline constexpr Text tileMessages{"Сообщения", "Messages"};
inline constexpr Text tileGuide{"Инструкция", "Guide"};
inline constexpr Text tileVpn{"Мои устройства VPN", "My VPN devices"};
// No browser took the cabinet: the address (without its sign-on part) to open by hand.
inline constexpr Text vpnNotOpened{"Браузер не открылся. Откройте кабинет VPN сами: %1",
                                   "The browser did not open. Open the VPN cabinet yourself: %1"};
inline constexpr Text vpnCopy{"Копировать", "Copy"};
inline constexpr Text tileUsers{"Пользователи", "Users"};
inline constexpr Text tileFee{"Комиссия сервиса", "Service fee"};

}  // namespace quandrel::home_texts

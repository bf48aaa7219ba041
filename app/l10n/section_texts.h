/*
 * Names and describes the desktop sections for navigation, as pairs with the Russian half first. A
 * section has a title and a description, and some also have a short label for where the title is
 * too long. The analytics hub's rows follow the same pattern at the end, with a fallback text for
 * a section without a screen. Where both halves are equal, the English interface shows Russian, so
 * translating an entry means changing its second half only.
 */
#pragma once
// Titles, short labels and descriptions of the desktop sections. A row without an English
// title keeps its Russian one in every language; descriptions are Russian but for the team's
// and the analytics rows'.
#include "l10n/app_localizations.h"

namespace quandrel::section_texts {

inline constexpr Text overviewTitle{"Обзор", "Обзор"};
inline constexpr Text overviewAbout{"Работает ли бот, сколько заработал и что требует внимания",
                                    "Работает ли бот, сколько заработал и что требует внимания"};
inline constexpr Text buyingTitle{"Арбитраж", "Арбитраж"};
inline constexpr Text buyingAbout{"Что купить сейчас, где дешевле и сколько это принесёт",
                                  "Что купить сейчас, где дешевле и сколько это принесёт"};
inline constexpr Text analyticsTitle{"Аналитика", "Analytics"};
// Russian in both halves even though its title is translated. The translated analytics
// descriptions are those of the hub's rows further down, not this one.
inline constexpr Text analyticsAbout{"Продажи, портфель, эффективность — как идут дела в цифрах",
                                     "Продажи, портфель, эффективность — как идут дела в цифрах"};
inline constexpr Text skinsTitle{"Скины", "Skins"};
inline constexpr Text skinsAbout{"Что стоит на продаже, по какой цене и почему",
                                 "Что стоит на продаже, по какой цене и почему"};
inline constexpr Text accountsTitle{"Аккаунты", "Accounts"};
inline constexpr Text accountsAbout{"Ваши аккаунты маркета: запуск, ключи, Steam Guard",
                                    "Ваши аккаунты маркета: запуск, ключи, Steam Guard"};
inline constexpr Text balancesTitle{"Балансы и вывод", "Balances and payouts"};
// Takes the place of the longer title and drops the payouts half of it. It has no English form, so
// in English the title and the short label appear in different languages.
inline constexpr Text balancesShort{"Балансы", "Балансы"};
inline constexpr Text balancesAbout{"Сколько денег на каждом аккаунте и сколько в холде",
                                    "Сколько денег на каждом аккаунте и сколько в холде"};
inline constexpr Text depositsTitle{"Пополнения и курс", "Пополнения и курс"};
// Keeps the second half of the title, the rate, rather than the deposits. Someone looking for this
// section by its short label has to know that both names lead to one place.
inline constexpr Text depositsShort{"Курс", "Курс"};
// The rate entered for a top-up is what turns platform prices and purchases into roubles, so this
// description promises exactness only for top-ups whose rate is known.
inline constexpr Text depositsAbout{
    "По какому курсу вы пополняли площадки — чтобы цены и закупки были в рублях до копейки; отчёт для бухгалтера",
    "По какому курсу вы пополняли площадки — чтобы цены и закупки были в рублях до копейки; отчёт для бухгалтера"};
inline constexpr Text marketsTitle{"Маркеты", "Маркеты"};
inline constexpr Text marketsAbout{"Сами сайты — маркет, lis-skins и другие — окном, под нужным аккаунтом",
                                   "Сами сайты — маркет, lis-skins и другие — окном, под нужным аккаунтом"};
inline constexpr Text reportTitle{"Отчёт", "Отчёт"};
inline constexpr Text reportAbout{"Прибыль за период: откуда она взялась и где потеряна",
                                  "Прибыль за период: откуда она взялась и где потеряна"};
inline constexpr Text withdrawTitle{"Вывод денег", "Withdraw"};
inline constexpr Text withdrawShort{"Вывод", "Вывод"};
inline constexpr Text withdrawAbout{"Вывести заработанное с маркета", "Вывести заработанное с маркета"};
inline constexpr Text steamTitle{"Арбитраж Steam", "Арбитраж Steam"};
inline constexpr Text steamShort{"Steam", "Steam"};
// Tells the user that the section only calculates and buys nothing. The wording has to change if
// buying is ever added there.
inline constexpr Text steamAbout{"Круг через торговую площадку Steam: расчёт, без покупок",
                                 "Круг через торговую площадку Steam: расчёт, без покупок"};
inline constexpr Text messagesTitle{"Сообщения", "Messages"};
inline constexpr Text messagesAbout{"Переписка с другими пользователями бота",
                                    "Переписка с другими пользователями бота"};
inline constexpr Text notificationsTitle{"Уведомления", "Уведомления"};
// Equal to the title, which is already a single word. They are separate constants, so a rename has
// to touch both.
inline constexpr Text notificationsShort{"Уведомления", "Уведомления"};
// The 30 days are plain text and do not follow the period the list really covers; a different
// period needs an edit in both halves.
inline constexpr Text notificationsAbout{"Всё, что бот писал вам в Telegram и на почту, за 30 дней",
                                         "Всё, что бот писал вам в Telegram и на почту, за 30 дней"};
// Reads "Внимание" on screen despite the constant's name. The selling-health object has a title of
// its own, kTitle in sellingHealthTexts, and the two are unrelated strings.
inline constexpr Text healthTitle{"Внимание", "Внимание"};
inline constexpr Text healthAbout{"Всё, что бот просит проверить или исправить",
                                  "Всё, что бот просит проверить или исправить"};
inline constexpr Text guideTitle{"Инструкция", "Guide"};
inline constexpr Text guideAbout{"Как всем этим пользоваться, по шагам", "Как всем этим пользоваться, по шагам"};
inline constexpr Text teamTitle{"Команда", "Team"};
// Translated in full, unlike the descriptions of the sections around it, so an edit to the Russian
// text needs a matching one in English.
inline constexpr Text teamAbout{
    "Предложения команды, задачи, лента и люди — что войдёт в бот и кто над чем работает",
    "The team's proposals, tasks, feed and people — what goes into the bot and who works on what"};
inline constexpr Text adminTitle{"Пользователи", "Users"};
inline constexpr Text adminAbout{"Кто пользуется ботом: одобрить, отозвать, посмотреть",
                                 "Кто пользуется ботом: одобрить, отозвать, посмотреть"};
// What the service itself charges the user. The market's 5% on a sale is a different fee, named by
// kSaleFee in the sales statistics texts.
inline constexpr Text feeTitle{"Комиссия сервиса", "Service fee"};
inline constexpr Text feeShort{"Комиссия", "Комиссия"};
inline constexpr Text feeAbout{"Что сервис начислил вам и за что", "Что сервис начислил вам и за что"};
// An abbreviation that reads the same in both languages, so the equal halves here are not a
// missing translation.
inline constexpr Text vpnTitle{"VPN", "VPN"};
inline constexpr Text vpnAbout{"Zodorov: подписка, устройства и подключение — прямо в окне",
                               "Zodorov: подписка, устройства и подключение — прямо в окне"};
inline constexpr Text settingsTitle{"Настройки", "Settings"};
inline constexpr Text settingsAbout{"Уведомления, безопасность, вид приложения",
                                    "Уведомления, безопасность, вид приложения"};

// ---- the analytics hub's rows ----
inline constexpr Text salesTitle{"Статистика продаж", "Sales stats"};
inline constexpr Text salesAbout{"Выручка и продажи за период", "Revenue and sales over a period"};
inline constexpr Text portfolioTitle{"Портфель", "Portfolio"};
inline constexpr Text portfolioAbout{"Стоимость инвентаря во времени", "Inventory value over time"};
inline constexpr Text performanceTitle{"Доходность", "Performance"};
inline constexpr Text performanceAbout{"Что зарабатывает, что лежит и что докупить",
                                       "What earns, what sits, and what to buy more of"};
inline constexpr Text businessTitle{"Бизнес", "Бизнес"};
// The one description among the hub's rows that is Russian in both halves; the sales, portfolio,
// performance and summary rows have English ones.
inline constexpr Text businessAbout{
    "Оборот капитала, доходность по площадкам и ценам, календарь прибыли, путь денег",
    "Оборот капитала, доходность по площадкам и ценам, календарь прибыли, путь денег"};
// In the English interface "Overview" is this row of the analytics hub, while the section held in
// overviewTitle still shows as "Обзор". Translating that title the obvious way would give two
// entries the same name.
inline constexpr Text summaryTitle{"Сводка", "Overview"};
inline constexpr Text summaryAbout{"Что бот сделал за сутки и что это дало", "What the bot did today and what it got us"};
// The page of a section whose screen this build lacks.
inline constexpr Text pageMissing{"Раздел недоступен в этой версии", "This section is not available in this version"};

}  // namespace quandrel::section_texts

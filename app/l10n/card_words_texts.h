/*
 * Pairs Russian wording with its English and Ukrainian forms so that a finished text can be
 * exchanged as a whole. One table covers fixed texts, a second covers periods, and the loose
 * pieces below rebuild titles that carry numbers or names. The tables are plain constant arrays
 * with no lookup of their own, so the code that reads them has to search by the Russian column.
 */
#pragma once
// The card language's word table: whole Russian card texts (titles, labels, short lines) with
// their English and Ukrainian wording, and the period words of the sales title.
namespace quandrel::cardWordsTexts {

// Members are filled by position, so every row must keep the order Russian, English, Ukrainian:
// swapped columns still compile. A row with a column left out also compiles and leaves that
// pointer null. The pointers refer to string literals, which live as long as the program, so
// nothing has to be freed.
struct CardWord {
    const char* ru;
    const char* en;
    const char* uk;
};

// The Russian column is the key and must equal the card's text to the last character, including
// guillemets and the colon in «Последние продажи:». Several keys repeat constants of other
// headers, such as «Лучшие сделки» and «Что такое безубыток» from the calculator texts, so
// rewording one side alone ends the match. Compare contents, not pointers, since equal literals
// may have different addresses. Each Russian text stands here once; a second row with the same key
// would make the result depend on search order. The array size follows from the rows, so adding
// one needs no count.
inline constexpr CardWord kCardWords[] = {
    {"Аккаунты", "Accounts", "Акаунти"},
    {"Скины", "Skins", "Скіни"},
    {"Балансы", "Balances", "Баланси"},
    {"Внимание", "Attention", "Увага"},
    {"Отмена", "Cancel", "Скасувати"},
    {"Лучшие сделки", "Best deals", "Найкращі угоди"},
    {"Статистика продаж", "Sales statistics", "Статистика продажів"},
    {"Инструкция", "Guide", "Інструкція"},
    {"Портфель", "Portfolio", "Портфель"},
    {"Что ты умеешь", "What can you do", "Що ти вмієш"},
    {"В арбитраже", "In arbitrage", "В арбітражі"},
    {"Настройки", "Settings", "Налаштування"},
    {"Запустить", "Start", "Запустити"},
    {"Арбитраж", "Arbitrage", "Арбітраж"},
    {"Открыть арбитраж", "Open arbitrage", "Відкрити арбітраж"},
    {"Что в локе", "What is locked", "Що в локу"},
    {"Аналитика", "Analytics", "Аналітика"},
    {"Что делать", "What to do", "Що робити"},
    {"Цены", "Prices", "Ціни"},
    {"Комиссии", "Fees", "Комісії"},
    {"Как посчитано", "How it is counted", "Як пораховано"},
    {"Что растёт", "What is rising", "Що росте"},
    {"Продажи за неделю", "Sales this week", "Продажі за тиждень"},
    {"Почему такая цена", "Why this price", "Чому така ціна"},
    {"Открыть маркет", "Open the market", "Відкрити маркет"},
    {"Открыть «Скины»", "Open «Skins»", "Відкрити «Скіни»"},
    {"Открыть lis-skins", "Open lis-skins", "Відкрити lis-skins"},
    {"Маркет", "Market", "Маркет"},
    {"Когда придут деньги", "When the money arrives", "Коли прийдуть гроші"},
    {"График продаж", "Sales chart", "Графік продажів"},
    {"Вывести", "Withdraw", "Вивести"},
    {"Отчёт", "Report", "Звіт"},
    {"Подробнее", "More", "Детальніше"},
    {"Что продать", "What to sell", "Що продати"},
    {"Самые прибыльные", "Most profitable", "Найприбутковіші"},
    {"Ходовые", "Fast sellers", "Ходові"},
    {"Следить", "Watch", "Стежити"},
    {"Уведомления", "Notifications", "Сповіщення"},
    {"Ценовые войны", "Price wars", "Цінові війни"},
    {"Что с аккаунтами", "What is up with the accounts", "Що з акаунтами"},
    {"Что такое безубыток", "What break-even is", "Що таке беззбиток"},
    {"Что такое лок", "What the lock is", "Що таке лок"},
    {"Что такое арбитраж", "What arbitrage is", "Що таке арбітраж"},
    {"Что такое удержание", "What the hold is", "Що таке утримання"},
    {"Убыточные продажи", "Sales at a loss", "Збиткові продажі"},
    {"Скины на продаже", "Skins on sale", "Скіни на продажу"},
    {"С чего начать", "Where to start", "З чого почати"},
    {"Бот", "Bot", "Бот"},
    {"торгует", "trading", "торгує"},
    {"остановлен", "stopped", "зупинений"},
    {"Проблем не видно", "No problems seen", "Проблем не видно"},
    {"В удержании, придёт позже", "In hold, arrives later", "В утриманні, прийде пізніше"},
    {"Выручка", "Revenue", "Виручка"},
    {"Продаж в неделю", "Sales a week", "Продажів на тиждень"},
    {"Минимум", "Minimum", "Мінімум"},
    {"Максимум", "Maximum", "Максимум"},
    {"Чистая прибыль за сутки", "Net profit, last day", "Чистий прибуток за добу"},
    {"Чистая прибыль за неделю", "Net profit, last week", "Чистий прибуток за тиждень"},
    {"Чистая прибыль за месяц", "Net profit, last month", "Чистий прибуток за місяць"},
    {"Последние продажи:", "Latest sales:", "Останні продажі:"},
    {"Балансы ещё загружаются", "Balances are still loading", "Баланси ще завантажуються"},
    {"Продажи ещё загружаются", "Sales are still loading", "Продажі ще завантажуються"},
    {"В удержании денег нет", "Nothing in hold", "В утриманні грошей немає"},
    {"Сейчас предупреждений нет", "No warnings now", "Зараз попереджень немає"},
    {"Не получилось спросить сервер", "Could not ask the server", "Не вдалося запитати сервер"},
};

// The periods of "За неделю продано …": the Russian word, then as the English and Ukrainian titles say it.
inline constexpr CardWord kPeriodWords[] = {
    {"сутки", "the last day", "добу"},
    {"неделю", "the last week", "тиждень"},
    {"месяц", "the last month", "місяць"},
    {"год", "the last year", "рік"},
};

// The title patterns' fixed words.
inline constexpr const char* kSoldEn = "Sold ";
// The singular fits a count of 1 only: «Sold 1 item», but «Sold 0 items» and «Sold 3 items». Both
// forms carry no spaces, because the pieces around them bring their own.
inline constexpr const char* kItemEn = "item";
inline constexpr const char* kItemsEn = "items";
// Goes before a period from the table above, whose English column already has its article: « in »
// and «the last week».
inline constexpr const char* kInEn = " in ";
inline constexpr const char* kForEn = " for ";
// The Ukrainian title puts the period first: «За тиждень продано 3 шт. на …». The English one
// opens with the count, so the pieces cannot be swapped one for one. The Ukrainian period words
// are in the accusative to suit this opening.
inline constexpr const char* kForUk = "За ";
inline constexpr const char* kSoldUk = " продано ";
// The abbreviation «шт.» stays the same for every count, so Ukrainian needs no counterpart to the
// item and items pair.
inline constexpr const char* kPiecesOnUk = " шт. на ";
inline constexpr const char* kOnMarketEn = "On the market: ";
// Has no colon, unlike the English piece above, so punctuation must not be added in shared code.
inline constexpr const char* kOnMarketUk = "На маркеті ";
inline constexpr const char* kInHoldEn = "In hold: ";
inline constexpr const char* kInHoldUk = "В утриманні ";
inline constexpr const char* kAccountEn = "Account «";
inline constexpr const char* kAccountUk = "Акаунт «";
// Closes the name in both languages, since both account pieces open with the same guillemet.
inline constexpr const char* kAccountEnd = "»";

}  // namespace quandrel::cardWordsTexts

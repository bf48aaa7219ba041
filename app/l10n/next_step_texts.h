/*
 * Words a list of things the user should do next, from connecting the first account to adding an
 * optional key, and the card shown once setup is done. A step pairs a short title with a detail
 * that gives the reason or the way to do it; some also have a button label and a lowercase phrase
 * ending in Ask. The strings need an account label, a count or a host name filled in by the
 * caller.
 */
#pragma once
// Texts of the next-step list and its card. "%1" stands for the market's host name; a title
// ending in "«" continues with the account's label and "»".
// Cards are made in Russian; the card language re-words finished cards.
namespace quandrel::next_step_texts {

inline constexpr const char* accountsLabel = "Аккаунты";
// Must follow the label after titles such as keyTitle or payTitle, which leave their quote open.
inline constexpr const char* closeQuote = "»";

inline constexpr const char* firstTitle = "Добавьте первый аккаунт";
// The placeholder has to be filled before display, or the user sees a bare "%1"; keyDetail needs
// the same.
inline constexpr const char* firstDetail =
    "Сначала Steam: подключите его (.maFile или логин и пароль с кодом Steam Guard), затем добавьте аккаунт %1 с его API-ключом.";
inline constexpr const char* howBotWorks = "Как работает бот";
inline constexpr const char* howBotWorksAsk = "как работает бот";

inline constexpr const char* keyTitle = "Замените API-ключ на «";
inline constexpr const char* keyDetail =
    "%1 не принимает ключ этого аккаунта. Выпустите новый на маркете и вставьте в карточке аккаунта.";
inline constexpr const char* keyPage = "Ключ на маркете";

// For a saved password that was refused, while payTitle is for one not saved yet. The two titles
// differ by one word, so they are easy to mix up.
inline constexpr const char* payFailedTitle = "Сохраните верный платёжный пароль «";
inline constexpr const char* payFailedDetail = "Маркет отверг сохранённый пароль — доступ закрыт, пока он неверный.";

inline constexpr const char* reloginTitle = "Войдите в Steam снова на «";
inline constexpr const char* reloginDetail =
    "Сессия Steam истекла. Войдите через .maFile или логин и пароль с кодом — не по QR.";

// For a login that still works but ends soon; reloginTitle covers one that has already expired.
inline constexpr const char* expiringTitle = "Войдите в Steam заранее на «";
inline constexpr const char* expiringDetail =
    "Вход в Steam скоро истечёт. Войдите через .maFile или логин и пароль с кодом — не по QR.";

inline constexpr const char* guardTitle = "Подключите Steam Guard на «";
inline constexpr const char* guardDetail =
    "Импортируйте .maFile — тогда бот сам передаёт проданное и подтверждает обмены.";
inline constexpr const char* guardWhat = "Что такое Steam Guard";
inline constexpr const char* guardWhatAsk = "что такое steam guard";

inline constexpr const char* payTitle = "Сохраните платёжный пароль «";
inline constexpr const char* payDetail =
    "Он нужен для одобрения доступа и переводов. Бот проверит его переводом в 1 ₽ туда и обратно.";

inline constexpr const char* startOneTitle = "Запустите бота на «";
// Used with a count, as in "Запустите бота на остановленных (3)", while startOneTitle takes a
// label and closeQuote.
inline constexpr const char* startManyBefore = "Запустите бота на остановленных (";
inline constexpr const char* startManyAfter = ")";
inline constexpr const char* startDetail = "Пока бот остановлен, он не держит цены и не передаёт проданное.";
inline constexpr const char* startLabel = "Запустить";

inline constexpr const char* errorsBefore = "Разберите ";
// The noun follows a verb, so the form for one is accusative: 1 and 21 take "ошибку", 3 takes
// "ошибки", 5 and 11 take "ошибок".
inline constexpr const char* errorOne = "ошибку";
inline constexpr const char* errorFew = "ошибки";
inline constexpr const char* errorMany = "ошибок";
inline constexpr const char* errorsColon = ": ";
inline constexpr const char* errorsDetail = "В «Внимании» то, что мешает торговать. Zirudorа объяснит каждую.";
inline constexpr const char* errorsWhat = "Что делать";
inline constexpr const char* errorsAsk = "что делать с ошибкой";
inline constexpr const char* healthLabel = "Внимание";

inline constexpr const char* lisTitle = "Добавьте ключ lis-skins на «";
inline constexpr const char* lisDetail = "Тогда прибыль считается по настоящим чекам покупок, а не по оценке.";

// The card.
inline constexpr const char* doneBefore = "Всё настроено — бот торгует на ";
inline constexpr const char* doneOf = " из ";
inline constexpr const char* doneLine =
    "Теперь главное — что купить. Бот сам не покупает: выгодные закупки — в «Арбитраже».";
inline constexpr const char* dealsBefore = "Сделок от ";
inline constexpr const char* dealsMiddle = "% сейчас: ";
// A number rather than text, placed between dealsBefore and dealsMiddle: "Сделок от 15% сейчас:
// 4". The deals counted must use this same threshold, or the line states a wrong figure.
inline constexpr int dealsFromPercent = 15;
inline constexpr const char* bestDeals = "Лучшие сделки";
inline constexpr const char* bestDealsAsk = "лучшие сделки";
inline constexpr const char* weekSales = "Продажи за неделю";
inline constexpr const char* weekSalesAsk = "продажи за неделю";
inline constexpr const char* rising = "Что растёт";
inline constexpr const char* risingAsk = "что растёт";
inline constexpr const char* later = "Потом:";
inline constexpr const char* bullet = "• ";
// Takes the number of steps not listed: "И ещё 2".
inline constexpr const char* moreBefore = "И ещё ";
inline constexpr const char* whatElse = "Что ещё";
inline constexpr const char* whatElseAsk = "что мне сделать дальше";

}  // namespace quandrel::next_step_texts

/*
 * Supplies the Russian phrases from which the schedule cards build their sentences around days, a
 * time and the user's question. Fragments bring their own spaces and quotation marks, so they join
 * without extra separators.
 */
#pragma once
// The Russian words of the schedule cards: confirming a schedule, its creation, the list and
// its removals.
namespace quandrel::scheduleTexts {

// Joined with a day phrase, kAt and a time it reads "Присылать в Telegram по будням в 9:00".
inline constexpr const char* kTitle = "Присылать в Telegram ";
inline constexpr const char* kWorkdays = "по будням";
inline constexpr const char* kWeekend = "по выходным";
inline constexpr const char* kEveryDay = "каждый день";
inline constexpr const char* kAt = " в ";
inline constexpr const char* kQuestion = "Вопрос";
inline constexpr const char* kHowLine =
    "Время московское. Ответ — как на этот вопрос в Telegram: продажи, сделки и деньги из ваших цифр.";
inline constexpr const char* kYes = "Да, присылать";
inline constexpr const char* kMine = "Мои рассылки";
// The phrase to say, in lower case. kTooMany and kDoneEnd quote it word for word, so all three
// change together.
inline constexpr const char* kMineAsk = "мои рассылки";
inline constexpr const char* kDone = "Готово: ";
// Opens a quotation that kDoneEnd closes after the question.
inline constexpr const char* kDoneMiddle = " пришлю в Telegram ответ на «";
inline constexpr const char* kDoneEnd = "». Список — «мои рассылки».";
inline constexpr const char* kTooMany = "Уже пять рассылок — удалите одну в «мои рассылки».";
inline constexpr const char* kFailed = "Не получилось: ";

inline constexpr const char* kLoading = "Смотрю ваши рассылки…";
inline constexpr const char* kListTitle = "Рассылки в Telegram: ";
inline constexpr const char* kListOf = " из ";
inline constexpr const char* kNone = "Рассылок пока нет";
inline constexpr const char* kNoTelegram =
    "Telegram не подключён — подключите его в настройках, иначе отправлять некуда.";
inline constexpr const char* kExample =
    "Скажите, например: «присылай каждое утро в 9 продажи за сутки и лучшие сделки».";
// Leaves its quotation mark open, as kDeleted does; the closing one comes with the name.
inline constexpr const char* kDelete = "Удалить «";
inline constexpr const char* kDeleted = "Удалил рассылку «";

}  // namespace quandrel::scheduleTexts

/*
 * Supplies the wording of a personal results panel: a monthly profit goal, a comparison with other
 * users, a monthly report and a vacation mode. Full sentences are shown as they stand, while a few
 * pieces wait for a percentage or a date. The helper turns the UTF-8 literals into strings for
 * display. Several lines promise that the figures do not affect trading, so they hold only while
 * that stays true.
 */
#pragma once
// Texts of the "my results" object (goal, standing, monthly report, vacation). Russian only: the
// panel has no English form.
#include <QString>

namespace quandrel::myResultsTexts {

// Decodes UTF-8 up to the terminating null and allocates a new string on each call.
[[nodiscard]] inline QString resw(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSubtitle = "ваши цифры из журнала денег — на цены и закупки не влияют";
inline constexpr const char* kGoalFigure = "Цель месяца";
inline constexpr const char* kBetterFigure = "Лучше пользователей";
inline constexpr const char* kReading = "Читаю ваши результаты…";
inline constexpr const char* kNotRead = "Результаты не прочитаны";
inline constexpr const char* kNoGoal = "Цель месяца не поставлена";
inline constexpr const char* kNoGoalText =
    "Например, 20 000 ₽ чистой прибыли после всех комиссий — здесь будет видно, сколько уже есть и в каком вы темпе.";
inline constexpr const char* kGoal = "Цель месяца";
inline constexpr const char* kGoalField = "Чистая прибыль за месяц, ₽";
// A sample for the input field, not a default value. kGoalRefused shows the same number, so both
// examples should stay in a form the field accepts.
inline constexpr const char* kGoalHint = "20000";
inline constexpr const char* kGoalWhy = "Цель только показывает путь: на цены и закупки она не влияет.";
inline constexpr const char* kGoalRefused = "Введите сумму в рублях, например 20000";
// The percentage goes directly before kBetterAfter, whose percent sign has no space: "Лучше 72%
// пользователей".
inline constexpr const char* kBetterBefore = "Лучше ";
inline constexpr const char* kBetterAfter = "% пользователей";
inline constexpr const char* kAmongUsers = "Среди пользователей";
// Starts with a space because it continues an earlier sentence. It also states the basis of the
// comparison, return on invested money over 30 days, so it must match how the percentage is worked
// out.
inline constexpr const char* kStandingAfter =
    " По доходности на вложенное за 30 дней; чужих цифр бот не показывает.";
inline constexpr const char* kReportGroup = "Отчёт за месяц";
inline constexpr const char* kLastMonth = "Прошлый месяц";
inline constexpr const char* kThisMonth = "Этот месяц";
inline constexpr const char* kNoReport = "Отчёта за этот месяц нет.";
inline constexpr const char* kReport = "Отчёт";
inline constexpr const char* kMonthly = "Присылать 1-го числа";
inline constexpr const char* kMonthlyNote = "В Telegram, а без него — на почту";
// Needs the end date after it: "В отпуске до 5 мая".
inline constexpr const char* kOnVacationBefore = "В отпуске до ";
inline constexpr const char* kVacation = "Режим «отпуск»";
// Urgent messages are named as an exception, and trading goes on as before; a change to either
// behaviour makes this text untrue.
inline constexpr const char* kVacationWhat =
    "Обычные сообщения копятся в одну утреннюю сводку; срочные приходят сразу. Бот торгует как всегда.";
inline constexpr const char* kVacationStart = "Уйти в отпуск";
inline constexpr const char* kVacationEnd = "Вернуться";
inline constexpr const char* kVacationAsk = "До какого дня отпуск";
inline constexpr const char* kVacationPick = "Выбрать";
inline constexpr const char* kSaveGoal = "Сохранить цель";
inline constexpr const char* kSaving = "Сохраняю…";
inline constexpr const char* kSetGoal = "Поставить цель";
inline constexpr const char* kChangeGoal = "Изменить цель";
inline constexpr const char* kKeepGoal = "Не менять цель";
inline constexpr const char* kClearGoal = "Снять цель";

}  // namespace quandrel::myResultsTexts

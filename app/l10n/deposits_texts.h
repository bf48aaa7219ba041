/*
 * Holds the labels, prompts and notices for recording deposits and for summing up purchases over a
 * period. The texts are raw UTF-8 constants, and d() turns one into a QString when it is needed.
 * Fragments ending in a space or a colon expect a figure after them, and those starting with a
 * space or a comma expect one before.
 */
#pragma once
// Texts of the venue deposits object and its purchase cost report. Russian only: the panel has no
// English form.
#include <QString>

namespace quandrel::depositsTexts {

// Decodes up to the terminating zero and returns a new QString, so the result does not depend on
// the argument's lifetime. The name is short because it wraps constants at the point of use.
[[nodiscard]] inline QString d(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kOther = "Другое";
inline constexpr const char* kCount = "Пополнений";
inline constexpr const char* kPaid = "Заплачено";
inline constexpr const char* kAverage = "Средний курс";
inline constexpr const char* kRub = " ₽";
// Joined with kHintPerUsd around the rate: 92,50 gives "курс ЦБ сегодня 92,50 ₽ за $". kHintNone
// contains no figure and can stand when there is no rate to show.
inline constexpr const char* kHintToday = "курс ЦБ сегодня ";
inline constexpr const char* kHintPerUsd = " ₽ за $";
inline constexpr const char* kHintNone = "по каким курсам вы пополняли площадки";
inline constexpr const char* kLoadFailed = "Пополнения не прочитались";
inline constexpr const char* kLoading = "Читаю пополнения…";
// Explains what recording deposits changes: without them, rouble prices for the named venues rest
// on an estimated rate; with them, on what was really paid. The list of venues is part of the text
// and must be kept in step by hand.
inline constexpr const char* kEmpty =
    "Пополнений пока нет. Без них цены lis-skins, tradeit, waxpeer и avan в рублях — по оценке курса; с ними — по "
    "вашим реальным пополнениям, до копейки. Проще всего — загрузить выписку банка.";
inline constexpr const char* kList = "Пополнения";
// Starts in lower case, as does kHintToday, because it is made to sit inside a line.
inline constexpr const char* kRate = "курс ";
inline constexpr const char* kCbr = "ЦБ ";
inline constexpr const char* kDelete = "Удалить";
inline constexpr const char* kAdd = "Добавить пополнение";
inline constexpr const char* kFold = "Свернуть форму";
inline constexpr const char* kStatement = "Загрузить выписку банка (CSV)";
inline constexpr const char* kStatementHint = "Платежи площадкам найдутся сами — отметите нужные";
inline constexpr const char* kReport = "Отчёт о закупках для бухгалтера";
inline constexpr const char* kReportHint = "Итог за период и CSV: доллары, курс, рубли, курс ЦБ";
inline constexpr const char* kDeleteTitle = "Удалить пополнение?";
inline constexpr const char* kFromStatement = "Из выписки добавлено: ";

inline constexpr const char* kFormTitle = "Новое пополнение";
inline constexpr const char* kRubField = "Списано с карты, ₽";
inline constexpr const char* kUsdField = "Зачислено на площадку, $";
inline constexpr const char* kRateNote = "Курс этого пополнения: ";
inline constexpr const char* kNote = "Заметка";
inline constexpr const char* kNoteHint = "необязательно";
inline constexpr const char* kWhen = "Когда: ";
inline constexpr const char* kChange = "Изменить";
inline constexpr const char* kSave = "Добавить";
inline constexpr const char* kCancel = "Отмена";
// Asks for both amounts together, since a rate needs roubles and dollars: 9 300 ₽ for $100 is 93 ₽
// per dollar.
inline constexpr const char* kAmountsMissing = "Укажите, сколько рублей списано и сколько долларов зачислено";
inline constexpr const char* kAdded = "Пополнение добавлено";

inline constexpr const char* kReportTitle = "Отчёт о закупках";
inline constexpr const char* kPeriod = "Период: ";
inline constexpr const char* kShow = "Показать итог";
inline constexpr const char* kCsv = "Скачать CSV";
inline constexpr const char* kClose = "Закрыть";
// Followed by a count, then kOn and a sum: "Закупок: 12, на 3 400". The comma lives in kOn;
// kOnPlain is the same joint without it.
inline constexpr const char* kPurchases = "Закупок: ";
inline constexpr const char* kOn = ", на ";
inline constexpr const char* kInUsd = "Из них в долларах: ";
inline constexpr const char* kOnPlain = " на ";
// Introduces the same dollar purchases converted at the central bank rate, while kExact introduces
// the sum at the rates of the user's own deposits. The two figures may therefore differ for one
// set of purchases.
inline constexpr const char* kAtCbr = "По курсу ЦБ те же: ";
inline constexpr const char* kExact = "Точно по вашим пополнениям: ";
inline constexpr const char* kDeposits = "Пополнения за период: ";
// The limit of 100 000 is written into the sentence, so changing the real limit means editing this
// text too.
inline constexpr const char* kTruncated = "Показаны первые 100 000 закупок — сузьте период.";
inline constexpr const char* kSaved = "Отчёт сохранён";

}  // namespace quandrel::depositsTexts

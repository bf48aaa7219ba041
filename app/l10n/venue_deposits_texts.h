/*
 * Supplies the wording for entering what a card paid in roubles and what a venue credited in
 * dollars, and for the report on purchases. The pair of amounts sets the user's own rate, which
 * the explanations contrast with the central bank's. Texts with a leading space or separator are
 * tails for a line that is already begun.
 */
#pragma once
// Texts of the venue deposits screen. The screen exists in Russian only: every language shows
// these. Texts it shares word for word with the deposits object come from deposits_texts.h.
#include <QString>

namespace quandrel::venueDepositsTexts {

// Reads the literal as UTF-8 and returns a separate QString, so the rouble sign and the Cyrillic
// letters come out right.
[[nodiscard]] inline QString vd(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kRefresh = "Обновить";
inline constexpr const char* kExplain =
    "Lis-skins, Tradeit, Waxpeer и Avan держат баланс в долларах и не говорят, по какому курсу вы его пополнили. "
    "Укажите, сколько рублей списано с карты и сколько долларов зачислено, — и цены этих площадок в арбитраже, и "
    "закупки в отчётах будут в рублях по вашему курсу, до копейки.";
// The leading space lets it follow kExplain's last full stop. The rate goes next, and
// kExplainPerUsd completes the sentence, so the two are used together or not at all.
inline constexpr const char* kExplainToday = " Курс ЦБ сегодня: ";
inline constexpr const char* kExplainPerUsd = " ₽ за доллар.";
inline constexpr const char* kRubField = "Списано, ₽";
// Sample amounts with a decimal comma. Together with kUsdHint they show how a rate comes about:
// 8672,50 ₽ for 100,00 $ is 86,725 ₽ per dollar.
inline constexpr const char* kRubHint = "8672,50";
inline constexpr const char* kUsdField = "Зачислено, $";
inline constexpr const char* kUsdHint = "100,00";
inline constexpr const char* kNote = "Примечание";
inline constexpr const char* kNoteHint = "по желанию: карта, банк";
inline constexpr const char* kPerUsd = " ₽/$";
inline constexpr const char* kAdding = "Сохраняю…";
// Names both amounts, because a rate needs the two of them; the note is optional, as kNoteHint
// says.
inline constexpr const char* kAmountsMissing = "Укажите, сколько рублей списано и сколько долларов зачислено.";
inline constexpr const char* kLoadFailed = "Не удалось загрузить пополнения";
inline constexpr const char* kRetry = "Повторить";
// Explains what an empty list means for the figures: roubles are then an estimate from the venue's
// known rate, or from the interbank rate if there is none.
inline constexpr const char* kEmpty =
    "Пока ни одного. Без них рубли — оценка: курс площадки, где он известен, иначе межбанк.";
// Adds the central bank's rate to a deposit's row, beside the user's own rate, and brings its own
// separator.
inline constexpr const char* kRowCbr = " · ЦБ ";
inline constexpr const char* kFromStatement = "Добавлено пополнений из выписки: ";
// Lists what the saved report contains. A column added to or dropped from the report has to be
// reflected here.
inline constexpr const char* kReportExplain =
    "Каждая закупка за период: доллары, курс и откуда он взят, рубли, курс ЦБ на дату и сумма по нему; внизу — "
    "пополнения. Для бухгалтера.";
inline constexpr const char* kCounting = "Считаю…";
inline constexpr const char* kPreparing = "Готовлю…";
inline constexpr const char* kSaveReport = "Сохранить отчёт о закупках";

}  // namespace quandrel::venueDepositsTexts

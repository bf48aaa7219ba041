/*
 * Keeps the wording of the tax report panel: yearly totals, a breakdown by month, the CSV export
 * and a ready question for the chat. The strings are UTF-8 literals, and tx turns one into a
 * QString.
 */
#pragma once
// Texts of the tax report object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::taxReportTexts {

[[nodiscard]] inline QString tx(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "доход и прибыль по месяцам · не налоговая консультация";
inline constexpr const char* kRevenue = "Выручка";
inline constexpr const char* kNet = "Чистая прибыль";
inline constexpr const char* kSales = "Продаж";
inline constexpr const char* kCounting = "Считаю год…";
// Starts with a colon, so a label has to come first. The four kOther pieces each introduce a
// figure: "…: выручка 120, прибыль 30, чистыми 25 · продаж 4".
inline constexpr const char* kOtherRevenue = ": выручка ";
inline constexpr const char* kOtherProfit = ", прибыль ";
inline constexpr const char* kOtherNet = ", чистыми ";
inline constexpr const char* kOtherSales = " · продаж ";
inline constexpr const char* kGrossBefore = "Прибыль до комиссий маркета: ";
inline constexpr const char* kByMonth = "По месяцам";
// Russian needs three forms after a number: 1 and 21 take kSaleOne, 2 to 4 and 22 take kSaleFew,
// and 0, 5 and 11 to 14 take kSaleMany.
inline constexpr const char* kSaleOne = "продажа";
inline constexpr const char* kSaleFew = "продажи";
inline constexpr const char* kSaleMany = "продаж";
inline constexpr const char* kCost = " · закупка ";
inline constexpr const char* kFees = " · комиссии ";
inline constexpr const char* kNetShort = "чистыми ";
inline constexpr const char* kNoSales =
    "Продаж за этот год нет. Отчёт появится, как только бот подтвердит первую сделку.";
inline constexpr const char* kCsvBefore = "Скачать CSV за ";
inline constexpr const char* kSaving = "Сохраняю…";
inline constexpr const char* kSaveTitle = "Сохранить налоговый отчёт";
inline constexpr const char* kSaved = "Отчёт сохранён";
inline constexpr const char* kAsk = "Спросить zirudorу";
inline constexpr const char* kAskHint = "Сколько платить и когда — оценка, не совет";
// Opening of the question, completed by the period; its lower case and trailing space are part of
// the text.
inline constexpr const char* kAskBefore = "налоги с моих продаж за ";

}  // namespace quandrel::taxReportTexts

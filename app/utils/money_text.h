#pragma once
// The one way money, percentages, plain decimals and counts become text: decimal comma,
// U+202F between thousands, U+2212 for minus, U+00A0 before the currency sign. Every view
// calls these; none formats a figure through QLocale.
#include <QString>
#include <optional>

#include "utils/ru_plural.h"
#include "utils/wide_math.h"

namespace quandrel {

// Minor units in one major unit: 100 for "RUB", 1000 for every other (or empty) code.
[[nodiscard]] qint64 minorUnitDivisor(const QString& currency);
// "-", whole units, ".", two digits of hundredths (rounded half up for thousandths).
[[nodiscard]] QString minorToPlain(qint64 amountMinor, const QString& currency);
// For an input field: minorToPlain, or three decimals where the thousandths matter.
[[nodiscard]] QString minorToField(qint64 amountMinor, const QString& currency);
// The amount in major units: amount ÷ divisor.
[[nodiscard]] double minorToMajor(qint64 amountMinor, const QString& currency);
// An amount in major units as the server writes it (a JSON number's text, or a text with a
// fraction), read leniently (trimmed, "," as ".", an exponent allowed), times the divisor,
// rounded half away from zero; nothing for an empty, unreadable or negative text, or one that
// rounds to zero. Never for what a person types: that is readTypedAmount (models/money_rules).
[[nodiscard]] std::optional<qint64> parseServerAmountToMinorUnits(const QString& text, const QString& currency);
// An amount the server sends in major units (a JSON number) as minor units, rounded half away
// from zero; nothing when it is not finite or out of range.
[[nodiscard]] std::optional<qint64> majorToMinorUnits(double amount, const QString& currency);

// "₽", "$", "€", else the code itself; empty for an empty code.
[[nodiscard]] QString currencySymbol(const QString& currency);
// Digits with U+202F before every group of three from the right.
[[nodiscard]] QString groupDigits(const QString& digits);

struct MoneyStyle {
    bool exact = false;     // keep kopecks on 100 roubles and more unless they are zero
    bool showSign = false;  // "+" before a positive amount
};
[[nodiscard]] QString moneyText(qint64 amountMinor, const QString& currency, MoneyStyle style = {});
// A sum or difference of server amounts, worked out wide: moneyText when it fits in 64 bits,
// else noAmountText() (no figure is better than a wrapped one).
[[nodiscard]] QString wideMoneyText(wide::Int amountMinor, const QString& currency, MoneyStyle style = {});
// "—": the text of an amount that cannot be told.
[[nodiscard]] QString noAmountText();
// A price is never rounded to whole roubles.
[[nodiscard]] QString priceText(qint64 amountMinor, const QString& currency);

// value already in percent; "—" when it is not a finite number.
[[nodiscard]] QString percentText(double value, int digits = 1, bool showSign = true);
// percentText with its defaults, for callers that take a formatting function.
[[nodiscard]] inline QString percentTextOf(double value) { return percentText(value); }
[[nodiscard]] QString decimalText(double value, int digits = 1);
[[nodiscard]] QString countText(qint64 n);

// Whole US cents as dollars: grouped, two decimals after a comma, "−" when negative, then " $".
[[nodiscard]] QString usdText(qint64 cents);
// Roubles per dollar with two to four decimals: four rounded, trailing zeros dropped down to two.
[[nodiscard]] QString rateText(double rate);
// A typed amount in hundredths: every blank (no-break ones too) removed, a comma read as the point;
// none for an empty, unreadable, non-positive text, one under half a hundredth, or one above 2^53
// hundredths (no longer exact once sent).
[[nodiscard]] std::optional<qint64> centsOf(const QString& text);

// "~" when part of a cost figure is estimated or unknown, else "".
[[nodiscard]] QString approxMark(std::optional<qint64> sales, std::optional<qint64> costed,
                                 std::optional<qint64> estimated);
[[nodiscard]] std::optional<QString> costNote(std::optional<qint64> sales, std::optional<qint64> costed,
                                              std::optional<qint64> estimated);

// Sale fee arithmetic in minor units: the market keeps 5 %, a card withdrawal costs 5 %,
// a venue top-up 1 %.
[[nodiscard]] qint64 marketSaleFeeMinor(qint64 v);
[[nodiscard]] qint64 saleKeptMinor(qint64 v);
[[nodiscard]] qint64 saleToCardMinor(qint64 v);
[[nodiscard]] qint64 outlayFromShelfCost(qint64 c);

}  // namespace quandrel

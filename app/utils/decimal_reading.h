#pragma once
// The one reader of money amounts written as decimals, exact and strict: every digit is kept as
// typed, so a sum is never rounded on its way to minor units and a loose text reads as nothing.
#include <QString>
#include <QStringView>
#include <optional>

namespace quandrel {

// The digits of a decimal: whole part without group marks and the fraction as written.
struct DecimalDigits final {
    QString whole;
    QString fraction;
};

// How a single "," or "." with nothing else reads.
enum class SingleMark {
    decimal,  // always the decimal mark: "1,500" is one and a half (an amount field)
    guess,    // a group mark when three digits follow a whole part of 1 to 3 digits not "0"
              // ("1,500" is fifteen hundred, "0,125" an eighth): how people write in chat
};

// Blanks are dropped; with both "," and "." the later one is the decimal mark and the other
// separates groups of three; a mark that repeats separates groups of three. No sign, no
// exponent, no other character: none for anything else.
[[nodiscard]] std::optional<DecimalDigits> readDecimalDigits(QStringView text, SingleMark single);

// How a typed amount reads: blanks dropped, at most one mark ("," or "."), digits around it.
enum class TypedMarks { plain, mixed, negative, unreadable };
struct TypedDigits final {
    std::optional<DecimalDigits> digits;
    TypedMarks marks = TypedMarks::unreadable;
};
// "1 234,56" and "1234.56" read; a text with both marks ("1,234.56"), two marks of one kind, a
// sign, an exponent or any other character reads as none, a minus apart so it can be named.
[[nodiscard]] TypedDigits readTypedDigits(QStringView text);

// Minor units of one major unit of the currency: 2 decimals for "RUB", 3 for every other code.
[[nodiscard]] int currencyDecimals(const QString& currency);

// Why a decimal is no amount of a currency.
enum class AmountRefusal { none, notAmount, zero, decimals, tooLarge };
inline constexpr qint64 kMostAmountMinor = 1'000'000'000'000'000;  // 10^15 minor units

struct DecimalAmount final {
    std::optional<qint64> minor;
    AmountRefusal refusal = AmountRefusal::none;
};
// The amount in minor units, exactly: refused with more decimals than the currency has, at 0,
// or above 10^15 minor units.
[[nodiscard]] DecimalAmount minorOfDigits(const DecimalDigits& digits, const QString& currency);
// The same with that many decimals in a major unit (2 for sums kept in cents).
[[nodiscard]] DecimalAmount minorOfDigitsAt(const DecimalDigits& digits, int places);
// The same for a real number read elsewhere, its decimals taken from its shortest round-trip form.
[[nodiscard]] DecimalAmount minorOfReal(double value, const QString& currency);

}  // namespace quandrel

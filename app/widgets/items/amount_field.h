#pragma once
// How the item dialogs and the account's item tabs read a price typed into a field: exactly, by
// the money rules' reader (never through a double), with the reason of a refusal under the field.
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace quandrel {

class TextField;

// The line under an amount field for the reason its text was refused: hidden while there is
// none, and cleared when the field is edited (it spoke of the text that was there).
[[nodiscard]] QLabel* amountRefusalLine(QLineEdit* field, const QString& name, QWidget* parent = nullptr);

// The words for a refused price, in the user's language; none for a read price and for a text
// that is no number at all, which each form names in its own words.
[[nodiscard]] std::optional<QString> priceRefusalOf(const QString& typed, const QString& currency);

// The typed price in minor units of the currency (readTypedAmount); none when refused, and then
// the line (when given) shows why. A read price clears the line.
[[nodiscard]] std::optional<qint64> readPriceField(const QString& typed, const QString& currency, QLabel* line);
// The same for a kit field: the reason shows as the field's error.
[[nodiscard]] std::optional<qint64> readPriceField(TextField* field, const QString& currency);

}  // namespace quandrel

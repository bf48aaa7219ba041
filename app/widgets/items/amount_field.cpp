/*
 * Reads typed prices through readTypedAmount() for two kinds of field: each reader returns the
 * minor units and, in the same call, shows or clears the reason for a refusal.
 */
#include "widgets/items/amount_field.h"

#include <QLineEdit>

#include "models/money_rules.h"
#include "theme/metrics.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/kit/text_field.h"

namespace quandrel {

namespace {

void showRefusal(QLabel* line, const std::optional<QString>& why) {
    if (!line) return;
    line->setText(why.value_or(QString()));
    line->setVisible(why.has_value());
}

}  // namespace

QLabel* amountRefusalLine(QLineEdit* field, const QString& name, QWidget* parent) {
    auto* line = new DialogLabel(QString(), textSize::small, LabelTone::error, parent);
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setProperty(kErrorLineProperty, true);
    line->hide();
    // textEdited fires for the user's typing only: setText() from code leaves the reason standing.
    QObject::connect(field, &QLineEdit::textEdited, line, [line] { showRefusal(line, std::nullopt); });
    return line;
}

std::optional<QString> priceRefusalOf(const QString& typed, const QString& currency) {
    const TypedAmount read = readTypedAmount(typed, currency);
    if (read.minor) return std::nullopt;
    return typedAmountRefusal(read, typed);
}

std::optional<qint64> readPriceField(const QString& typed, const QString& currency, QLabel* line) {
    const TypedAmount read = readTypedAmount(typed, currency);
    // typedAmountRefusal() may give no words, and then the line is hidden though the price was
    // refused: go by the returned value, not by the line.
    showRefusal(line, read.minor ? std::nullopt : typedAmountRefusal(read, typed));
    return read.minor;
}

std::optional<qint64> readPriceField(TextField* field, const QString& currency) {
    const QString typed = field->text();
    const TypedAmount read = readTypedAmount(typed, currency);
    field->setError(read.minor ? std::nullopt : typedAmountRefusal(read, typed));
    return read.minor;
}

}  // namespace quandrel

#pragma once
// Small pieces the holdings cards share: a text constant as a QString, sums as text, a day with its weekday,
// sums of server figures that never wrap, and a wait that turns a failure into nothing.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "l10n/holdings_texts.h"
#include "shell/live/intent_step.h"
#include "utils/money_text.h"

namespace quandrel::holdings {

[[nodiscard]] inline QString word(const char* text) { return QString::fromUtf8(text); }

// A card's step: its label, what it opens or asks, and whether it is the card's first.
[[nodiscard]] inline IntentStep answerStep(const char* label, std::optional<QString> open, std::optional<QString> ask,
                                           bool primary) {
    IntentStep s;
    s.label = word(label);
    s.open = std::move(open);
    s.ask = std::move(ask);
    s.primary = primary;
    return s;
}

// A sum as the holdings and profit cards write it, and with its sign, rounded.
[[nodiscard]] inline QString money(qint64 minor, const QString& currency) { return moneyText(minor, currency); }
[[nodiscard]] inline QString signedMoney(qint64 minor, const QString& currency) {
    return moneyText(minor, currency, {.exact = false, .showSign = true});
}

// A date in local time as "dd.MM, пн".
[[nodiscard]] inline QString dayText(const QDateTime& at) {
    const QDate d = at.toLocalTime().date();
    const int weekday = d.dayOfWeek();  // 1 is Monday
    QString text = QStringLiteral("%1.%2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'));
    if (weekday >= 1 && weekday <= 7) text += QStringLiteral(", ") + word(holdingsTexts::kWeekdays[weekday - 1]);
    return text;
}

// a + b held within the 64-bit range.
[[nodiscard]] inline qint64 sumHeld(qint64 a, qint64 b) {
    qint64 out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
// a − b held within the 64-bit range.
[[nodiscard]] inline qint64 differenceHeld(qint64 a, qint64 b) {
    qint64 out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
// a × b held within the 64-bit range.
[[nodiscard]] inline qint64 productHeld(qint64 a, qint64 b) {
    qint64 out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// Waits for a started request; its failure gives nothing.
template <class T>
QCoro::Task<std::optional<T>> orNothing(QCoro::Task<T> task) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace quandrel::holdings

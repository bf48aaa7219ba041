#pragma once
// The records of the small settings blocks: the message kinds form and the venue payments the
// server found in a bank statement. Both answers are read leniently: a key of the wrong kind
// reads as absent and list entries that are not objects are skipped, so any object reads.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// One message kind: its code (the key a change is sent under), name, example and current option.
struct MessageKind {
    QString kind;
    QString title;
    QString example;
    QString choice;
};

// One option a kind can take; the same list serves every kind.
struct MessageChoice {
    QString choice;
    QString title;
};

// GET "/settings/message-kinds", and the answer of every change.
class MessageKindsForm final {
public:
    [[nodiscard]] static MessageKindsForm fromJson(const Json& answer);

    [[nodiscard]] const std::vector<MessageKind>& kinds() const { return _kinds; }
    [[nodiscard]] const std::vector<MessageChoice>& choices() const { return _choices; }
    [[nodiscard]] bool quietHours() const { return _quietHours; }
    // Moscow hours; 0 and 7 when absent.
    [[nodiscard]] qint64 quietFrom() const { return _quietFrom; }
    [[nodiscard]] qint64 quietTo() const { return _quietTo; }
    [[nodiscard]] const QString& note() const { return _note; }

    // The change bodies: one kind's option, or the quiet hours on or off.
    [[nodiscard]] static Json kindChange(const QString& kind, const QString& choice);
    [[nodiscard]] static Json quietHoursChange(bool on);

private:
    MessageKindsForm() = default;
    std::vector<MessageKind> _kinds;
    std::vector<MessageChoice> _choices;
    bool _quietHours = false;
    qint64 _quietFrom = 0;
    qint64 _quietTo = 7;
    QString _note;
};

// One venue payment found in a statement.
class StatementPayment final {
public:
    [[nodiscard]] static StatementPayment fromJson(const Json& entry);

    [[nodiscard]] const QString& clientId() const { return _clientId; }
    // "other" when absent.
    [[nodiscard]] const QString& venue() const { return _venue; }
    // The Unix epoch in local time when absent or unreadable.
    [[nodiscard]] const QDateTime& paidAt() const { return _paidAt; }
    [[nodiscard]] qint64 rubMinor() const { return _rubMinor; }
    [[nodiscard]] const QString& description() const { return _description; }
    [[nodiscard]] bool alreadyAdded() const { return _alreadyAdded; }
    [[nodiscard]] const std::optional<double>& rateGuess() const { return _rateGuess; }
    [[nodiscard]] const std::optional<qint64>& usdCentsGuess() const { return _usdCentsGuess; }
    // A copy marked as recorded (after its deposit was added here).
    [[nodiscard]] StatementPayment recorded() const;

private:
    StatementPayment() = default;
    QString _clientId;
    QString _venue = QStringLiteral("other");
    QDateTime _paidAt;
    qint64 _rubMinor = 0;
    QString _description;
    bool _alreadyAdded = false;
    std::optional<double> _rateGuess;
    std::optional<qint64> _usdCentsGuess;
};

// The answer of a statement upload.
class BankStatement final {
public:
    [[nodiscard]] static BankStatement fromJson(const Json& answer);

    [[nodiscard]] const std::vector<StatementPayment>& payments() const { return _payments; }
    [[nodiscard]] qint64 otherPayments() const { return _otherPayments; }
    // As it came ("0" when absent).
    [[nodiscard]] const QString& rowsRead() const { return _rowsRead; }

private:
    BankStatement() = default;
    std::vector<StatementPayment> _payments;
    qint64 _otherPayments = 0;
    QString _rowsRead = QStringLiteral("0");
};

}  // namespace quandrel

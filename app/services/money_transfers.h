#pragma once
// The records of money moves between the user's accounts. A move carries a key made here so
// the server can recognise a repeat; an outcome that is not known is its own failure kind.
#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

#include "utils/json.h"

namespace quandrel {

class ApiException;

// True when a failed move may still have moved the money: its outcome is not known, or the server
// failed (5xx) after taking it. A 4xx is a refusal.
[[nodiscard]] bool transferMayHaveMoved(const ApiException& failure);

// 32 characters of A-Z, a-z and 0-9 from the system's secure source, each drawn without bias.
[[nodiscard]] QString newIdempotencyKey();

// True when a move to the account needs the payment password: an outside destination always,
// an own account while the market still checks it as new (its first three days).
[[nodiscard]] bool transferNeedsPayPassword(const std::optional<QDateTime>& createdAt, bool external,
                                            const QDateTime& now);

// One source of a collection.
struct CollectLeg {
    QString fromAccountId;
    qint64 amount = 0;  // minor units of the account's currency
    QString idempotencyKey;

    [[nodiscard]] Json toJson() const;
};

// What became of one leg: "sent", "refused", "unknown" or "confirm".
struct CollectLegResult {
    QString fromAccountId;
    qint64 amount = 0;
    QString outcome;
    std::optional<QString> error;    // the server's code for this leg
    std::optional<QString> message;  // the text shown for this leg

    // Lenient: an outcome outside the four words reads "unknown".
    [[nodiscard]] static CollectLegResult fromJson(const Json& leg);
};

// The server offers no collection route; the caller moves the legs one by one instead.
class CollectRouteMissing final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "no collection route"; }
};

}  // namespace quandrel

#pragma once
// The outcome of a payment-password check as the server reports it.
#include <QString>

#include "utils/json.h"

namespace quandrel {

struct PayPasswordCheck {
    QString status = QStringLiteral("unknown");  // "failed": the market refused the password
    bool verified = false;
    QString note;

    // Typed keys only; refundPendingMinor must be a number when present and is not kept.
    [[nodiscard]] static PayPasswordCheck fromJson(const Json& object);
    bool operator==(const PayPasswordCheck&) const = default;
};

}  // namespace quandrel

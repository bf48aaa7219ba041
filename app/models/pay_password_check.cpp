/*
 * Reads a password check outcome, where an empty object still gives status unknown, not verified
 * and an empty note.
 */
#include "models/pay_password_check.h"

namespace quandrel {

PayPasswordCheck PayPasswordCheck::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("pay password check: not an object");
    PayPasswordCheck c;
    c.status = jr::optString(o, "status").value_or(QStringLiteral("unknown"));
    c.verified = jr::optBool(o, "verified", false);
    c.note = jr::optString(o, "note").value_or(QString());
    (void)jr::optNumber(o, "refundPendingMinor");
    return c;
}

}  // namespace quandrel

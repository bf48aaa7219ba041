#pragma once
// The accounts the order tests speak of, and a short form of a reading that a table row can hold.
#include <QString>
#include <optional>

#include "shell/answers/account/account_ref.h"
#include "shell/answers/account/order_reading.h"

namespace quandrel::test {

inline AccountRefs orderAccounts() {
    return {AccountRef{QStringLiteral("a1"), QStringLiteral("acc1")},
            AccountRef{QStringLiteral("a2"), QStringLiteral("acc2")},
            AccountRef{QStringLiteral("a3"), QStringLiteral("Основной")},
            AccountRef{QStringLiteral("a4"), QStringLiteral("shop77 reserve")}};
}

// "none"; else the kind, then " all", " half", " part", the amount, the count and " lis" where set.
inline QString readingForm(const std::optional<ActionRead>& r) {
    if (!r) return QStringLiteral("none");
    static const char* const names[] = {"transfer", "spend", "openOffers", "hideIssues",
                                        "withdraw", "notOffered", "itemsNotMoved", "onlyNow"};
    QString out = QString::fromLatin1(names[int(r->kind)]);
    if (r->all) out += QStringLiteral(" all");
    if (r->half) out += QStringLiteral(" half");
    if (r->part) out += QStringLiteral(" part");
    if (r->amount) out += QLatin1Char(' ') + QString::number(*r->amount, 'g', 12);
    if (r->kind == ActionKind::openOffers) out += QLatin1Char(' ') + QString::number(r->count);
    if (r->lis) out += QStringLiteral(" lis");
    return out;
}

}  // namespace quandrel::test

#include "optional_types.h"

#pragma once
// One account problem only the user can fix, as GET "/accounts/blockers" lists them, and the
// answer of that list with the server's word on whether the problems keep the user out.
#include <QList>
#include <QString>

#include "utils/json.h"

namespace quandrel {

struct Blocker {
    // Each field is the text form of the value under its key; an absent key reads "null".
    QString kind = QStringLiteral("null");
    QString accountId = QStringLiteral("null");
    QString accountLabel = QStringLiteral("null");
    QString message = QStringLiteral("null");

    [[nodiscard]] static Blocker fromJson(const Json& object);

    // What a card is known by across checks: kind, ":" and the account id.
    [[nodiscard]] QString key() const { return kind + QLatin1Char(':') + accountId; }
    [[nodiscard]] bool restrictsTrade() const { return kind == QLatin1String("trade_restricted"); }
    // A blocker without an account id names no account a fix could be sent for.
    [[nodiscard]] bool hasAccount() const {
        return !accountId.isEmpty() && accountId != QLatin1String("null");
    }
    bool operator==(const Blocker&) const = default;
};

struct BlockersAnswer {
    QList<Blocker> blockers;  // in the server's order
    bool keepsOut = false;    // only the JSON value true

    // `blockers` absent or null is none, entries that are not objects are skipped; a value of
    // another kind makes the answer unreadable.
    [[nodiscard]] static BlockersAnswer fromJson(const Json& object);
    // The server keeps the user out only with at least one blocker.
    [[nodiscard]] bool locks() const { return keepsOut && !blockers.isEmpty(); }
};

}  // namespace quandrel

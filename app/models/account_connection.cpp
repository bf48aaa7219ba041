/*
 * Turns the server's JSON about one account's connection into plain values, and those values into
 * a line of text with a colour mark. AccountConnection::fromJson is the entry and hands each
 * nested object to its own reader; the words methods then work on the stored values alone. Unknown
 * states get neutral wording instead of an error.
 */
#include "models/account_connection.h"

#include <algorithm>
#include <limits>

#include "l10n/account_connection_texts.h"

namespace quandrel {

namespace act = accountConnectionTexts;

EgressState EgressState::fromJson(const Json& o) {
    EgressState e;
    // Only the exact string "proxy" counts; another string or a value of another type reads as
    // direct.
    if (const Json* via = jr::field(o, "via")) e.viaProxy = via->is_string() && via->get<std::string>() == "proxy";
    if (const Json* health = jr::field(o, "health"); health && health->is_string()) {
        e.health = QString::fromStdString(health->get<std::string>());
    }
    if (const auto window = jr::optNumber(o, "windowMin")) {
        // 1e300 or a negative count still reads as a whole number of minutes.
        const double cut = std::clamp(*window, 0.0, double(std::numeric_limits<int>::max()));
        e.windowMin = int(cut);
    }
    return e;
}

ConnectionWords EgressState::words() const {
    // The route picks only the start of the line; health adds the ending and alone sets the tone.
    ConnectionWords w{act::c(viaProxy ? act::kViaProxy : act::kDirect), ConnectionTone::none};
    if (health == QLatin1String("healthy")) {
        w.text += act::c(act::kHealthy);
        w.tone = ConnectionTone::green;
    } else if (health == QLatin1String("timing_out")) {
        w.text += act::c(act::kTimingOut);
        w.tone = ConnectionTone::yellow;
    } else if (health == QLatin1String("refused")) {
        w.text += act::c(act::kRefused);
        w.tone = ConnectionTone::red;
    } else {
        w.text += act::c(act::kQuiet);
    }
    return w;
}

TradeLinkState TradeLinkState::fromJson(const Json& o) {
    TradeLinkState t;
    if (const Json* set = jr::field(o, "set"); set && set->is_boolean()) t.set = set->get<bool>();
    if (const Json* working = jr::field(o, "working"); working && working->is_string()) {
        t.working = QString::fromStdString(working->get<std::string>());
    }
    t.checkedAt = jr::lenTime(o, "checkedAt");
    t.workedAt = jr::lenTime(o, "workedAt");
    t.troubleSince = jr::lenTime(o, "troubleSince");
    t.alarmed = jr::trueOnly(o, "alarmed");
    return t;
}

ConnectionWords TradeLinkState::words(const QString& marketSite, const QDateTime& now) const {
    // The market's verdict outranks the set flag, which is consulted only when no known verdict
    // matched.
    if (working == QLatin1String("ok")) return {act::c(act::kLinkOk), ConnectionTone::green};
    if (working == QLatin1String("refused")) {
        QString text = act::c(act::kLinkRefused);
        if (troubleSince) text += act::c(act::kLinkSince) + connectionWhen(*troubleSince, now);
        return {text + act::c(act::kLinkCheckProfile) + marketSite, ConnectionTone::red};
    }
    if (working == QLatin1String("missing")) {
        return {act::c(act::kLinkMissingA) + marketSite + act::c(act::kLinkMissingB), ConnectionTone::red};
    }
    // An empty optional does not equal true, so both "not set" and "not reported" fall through to
    // the unknown line.
    if (set == true) return {act::c(act::kLinkSetUnseen), ConnectionTone::yellow};
    return {act::c(act::kLinkUnknown), ConnectionTone::none};
}

AccountConnection AccountConnection::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("connection: not an object");
    AccountConnection c;
    // A part that is absent or not an object stays empty, but an error thrown inside a part's
    // reader ends the whole reading.
    if (const Json* link = jr::field(o, "tradeLink"); link && link->is_object()) c.tradeLink = TradeLinkState::fromJson(*link);
    if (const Json* egress = jr::field(o, "egress"); egress && egress->is_object()) c.egress = EgressState::fromJson(*egress);
    return c;
}

QString connectionWhen(const QDateTime& time, const QDateTime& now) {
    const QDateTime local = time.toLocalTime();
    // Both times are made local before their dates are compared. At UTC+3, 22:30 UTC yesterday and
    // 06:00 UTC today share a local day, so the result is "01:30".
    if (local.date() == now.toLocalTime().date()) return local.toString(QStringLiteral("HH:mm"));
    return local.toString(QStringLiteral("dd.MM HH:mm"));
}

}  // namespace quandrel

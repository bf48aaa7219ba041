#pragma once
// One account's connection as the server reports it: how its requests reach Steam, and whether
// its Steam trade link is set and accepted by the market, with the words the panels say for them.
#include <QDateTime>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// The mark of a connection line; the panels turn it into a colour.
enum class ConnectionTone { none, green, yellow, red };

struct ConnectionWords final {
    QString text;
    ConnectionTone tone = ConnectionTone::none;
    bool operator==(const ConnectionWords&) const = default;
};

struct EgressState final {
    bool viaProxy = false;
    QString health = QStringLiteral("quiet");  // "healthy", "timing_out", "refused", "quiet"
    int windowMin = 30;

    // Only a windowMin that is present but no number fails the reading.
    [[nodiscard]] static EgressState fromJson(const Json& object);
    [[nodiscard]] ConnectionWords words() const;
    bool operator==(const EgressState&) const = default;
};

struct TradeLinkState final {
    std::optional<bool> set;
    QString working = QStringLiteral("unknown");  // "ok", "refused", "missing"
    std::optional<QDateTime> checkedAt;
    std::optional<QDateTime> workedAt;
    std::optional<QDateTime> troubleSince;
    bool alarmed = false;

    [[nodiscard]] static TradeLinkState fromJson(const Json& object);
    // The market's site address goes into two of the lines; now decides how a time reads.
    [[nodiscard]] ConnectionWords words(const QString& marketSite, const QDateTime& now) const;
    bool operator==(const TradeLinkState&) const = default;
};

struct AccountConnection final {
    std::optional<TradeLinkState> tradeLink;  // only when the answer gives an object
    std::optional<EgressState> egress;

    [[nodiscard]] static AccountConnection fromJson(const Json& object);
    bool operator==(const AccountConnection&) const = default;
};

// A short local time: HH:MM today, else DD.MM HH:MM (no year).
[[nodiscard]] QString connectionWhen(const QDateTime& time, const QDateTime& now);

}  // namespace quandrel

/*
 * Declares value records with open fields, each built by its static `fromJson` from one JSON
 * object. Reports own their rows by value, so a copy stands on its own and needs no JSON kept
 * alive. The member defaults describe an empty record, and several of them are repeated as
 * fallbacks in the readers. The two heartbeat functions turn such records into display text.
 */
#pragma once
// Administration and account-care records: win-back, heartbeats, rate limits, referral
// figures, the activity log and blocked buyers. A key holds its stated kind or is absent.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// Filled by position in `fromJson`; both fields are texts, so swapping them here would compile and
// mix them up.
struct WinBackBlocker {
    QString accountLabel;
    QString message;
    [[nodiscard]] static WinBackBlocker fromJson(const Json& object);
};

struct QuietCustomer {
    QString userId;
    QString email;
    qint64 quietDays = 0;
    qint64 accounts = 0;
    qint64 stoppedAccounts = 0;
    std::vector<WinBackBlocker> blockers;
    QString draft;
    // None when the answer holds no readable time.
    std::optional<QDateTime> sentAt;
    [[nodiscard]] static QuietCustomer fromJson(const Json& object);
};

struct WinBackReport {
    qint64 approvedWithAccount = 0;
    std::vector<QuietCustomer> quiet;
    qint64 resendDays = 7;
    [[nodiscard]] static WinBackReport fromJson(const Json& object);
};

struct WinBackSent {
    QString channel;
    QDateTime sentAt;  // the client's time when the server sent none
    [[nodiscard]] static WinBackSent fromJson(const Json& object);
};

struct HeartbeatRow {
    QString label;
    // Kept as the server's word and not checked against a list; the report's counts compare it
    // exactly, case included.
    QString status = QStringLiteral("info");
    // None is not zero: `heartbeatAge` has a text of its own for it.
    std::optional<qint64> ageMinutes;
    std::optional<QString> note;
    [[nodiscard]] bool needsLook() const;
    [[nodiscard]] static HeartbeatRow fromJson(const Json& object);
};

// The counts walk `rows` at each call, so they follow later changes to it.
struct HeartbeatReport {
    std::vector<HeartbeatRow> rows;
    QStringList deferred;
    [[nodiscard]] qint64 watched() const;
    [[nodiscard]] qint64 never() const;
    // Returns copies, which stay valid after the report is gone.
    [[nodiscard]] std::vector<HeartbeatRow> needing() const;
    [[nodiscard]] static HeartbeatReport fromJson(const Json& object);
};

[[nodiscard]] QString heartbeatSummary(const HeartbeatReport& report);
[[nodiscard]] QString heartbeatAge(std::optional<qint64> ageMinutes);

struct RateLimitStats {
    qint64 requestsInWindow = 0;
    qint64 maxPerSecond = 0;
    qint64 queueLength = 0;
    // None when the answer gives no duration, which differs from a cycle of 0 ms.
    std::optional<qint64> lastCycleDurationMs;
    qint64 recentErrorCycles = 0;
    bool breakerEngaged = false;
    // Held to 0..1, and 0 when `maxPerSecond` is below 1.
    [[nodiscard]] double loadFraction() const;
    [[nodiscard]] static RateLimitStats fromJson(const Json& object);
};

// Reading only checks the answer's shape; the record carries nothing.
struct ReferralStats {
    [[nodiscard]] static ReferralStats fromJson(const Json& object);
};

struct AuditLogEntryModel {
    QString action;
    QString details;
    QDateTime createdAt;
    // An empty text means that someone is given but has no name.
    std::optional<QString> byName;
    bool security = false;
    bool byBot = false;
    [[nodiscard]] static AuditLogEntryModel fromJson(const Json& object);
};

struct BlacklistedBuyer {
    QString id;
    QString steamId64;
    // None when no reason is given; the other three fields are required.
    std::optional<QString> reason;
    QDateTime createdAt;
    [[nodiscard]] static BlacklistedBuyer fromJson(const Json& object);
};

// The answers of GET "/accounts/activity" and GET "/settings/blacklisted-buyers": their
// required lists.
struct AuditLog {
    std::vector<AuditLogEntryModel> entries;
    [[nodiscard]] static AuditLog fromJson(const Json& answer);
};

struct BlacklistedBuyers {
    std::vector<BlacklistedBuyer> buyers;
    [[nodiscard]] static BlacklistedBuyers fromJson(const Json& answer);
};

}  // namespace quandrel

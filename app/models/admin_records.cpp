#include "models/admin_records.h"

#include <cmath>

#include "models/item_records.h"

namespace quandrel {
namespace {
qint64 cutOr(const Json& o, std::string_view key, qint64 fallback) { return jr::optCut(o, key).value_or(fallback); }
bool exactlyTrue(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}
qint64 roundHalfAway(double v) { return static_cast<qint64>(std::round(v)); }
}  // namespace

WinBackBlocker WinBackBlocker::fromJson(const Json& o) {
    (void)jr::optString(o, "kind");
    return {jr::optString(o, "accountLabel").value_or(QString()), jr::optString(o, "message").value_or(QString())};
}

QuietCustomer QuietCustomer::fromJson(const Json& o) {
    QuietCustomer c;
    c.userId = jr::reqString(o, "userId");
    c.email = jr::optString(o, "email").value_or(QString());
    c.quietDays = cutOr(o, "quietDays", 0);
    c.accounts = cutOr(o, "accounts", 0);
    c.stoppedAccounts = cutOr(o, "stoppedAccounts", 0);
    c.blockers = readObjects<WinBackBlocker>(jr::optArray(o, "blockers"), WinBackBlocker::fromJson);
    c.draft = jr::optString(o, "draft").value_or(QString());
    const auto sent = o.find("sentAt");
    if (sent != o.end() && sent->is_string()) c.sentAt = parseIsoTime(toQString(*sent));
    return c;
}

WinBackReport WinBackReport::fromJson(const Json& o) {
    WinBackReport r;
    r.approvedWithAccount = cutOr(o, "approvedWithAccount", 0);
    r.quiet = readObjects<QuietCustomer>(jr::optArray(o, "quiet"), QuietCustomer::fromJson);
    r.resendDays = cutOr(o, "resendDays", 7);
    return r;
}

WinBackSent WinBackSent::fromJson(const Json& o) {
    WinBackSent s;
    s.channel = jr::optString(o, "channel").value_or(QString());
    const auto text = jr::optString(o, "sentAt");
    const auto parsed = text ? parseIsoTime(*text) : std::nullopt;
    s.sentAt = parsed.value_or(QDateTime::currentDateTime());
    return s;
}

bool HeartbeatRow::needsLook() const {
    return status == QLatin1String("silent") || status == QLatin1String("missing") ||
           status == QLatin1String("failing") || status == QLatin1String("future");
}

HeartbeatRow HeartbeatRow::fromJson(const Json& o) {
    HeartbeatRow r;
    (void)jr::optString(o, "id");
    r.label = jr::optString(o, "label").value_or(QString());
    r.status = jr::optString(o, "status").value_or(QStringLiteral("info"));
    r.ageMinutes = jr::optCut(o, "ageMinutes");
    (void)jr::optNumber(o, "silentAfterMinutes");
    r.note = jr::optString(o, "note");
    return r;
}

qint64 HeartbeatReport::watched() const {
    qint64 n = 0;
    for (const auto& r : rows) {
        if (r.status != QLatin1String("info") && r.status != QLatin1String("off") && r.status != QLatin1String("never")) ++n;
    }
    return n;
}

qint64 HeartbeatReport::never() const {
    qint64 n = 0;
    for (const auto& r : rows) n += r.status == QLatin1String("never") ? 1 : 0;
    return n;
}

std::vector<HeartbeatRow> HeartbeatReport::needing() const {
    std::vector<HeartbeatRow> out;
    for (const auto& r : rows) {
        if (r.needsLook()) out.push_back(r);
    }
    return out;
}

HeartbeatReport HeartbeatReport::fromJson(const Json& o) {
    HeartbeatReport r;
    r.rows = readObjects<HeartbeatRow>(jr::optArray(o, "rows"), HeartbeatRow::fromJson);
    if (const Json* deferred = jr::optArray(o, "deferred")) {
        for (const Json& item : *deferred) {
            if (!item.is_object()) continue;
            const auto label = item.find("label");
            if (label != item.end() && label->is_string()) r.deferred << toQString(*label);
        }
    }
    return r;
}

QString heartbeatSummary(const HeartbeatReport& report) {
    const auto needing = report.needing();
    if (needing.empty()) {
        QString s = QStringLiteral("Пульс служб: всё по расписанию (%1)").arg(report.watched());
        if (report.never() >= 1) s += QStringLiteral("; ни разу: %1").arg(report.never());
        return s;
    }
    QStringList labels;
    for (size_t i = 0; i < needing.size() && i < 3; ++i) labels << needing[i].label;
    QString s = QStringLiteral("Пульс служб: молчат %1 из %2 — ").arg(needing.size()).arg(report.watched()) +
                labels.join(QStringLiteral(", "));
    if (needing.size() > 3) s += QStringLiteral("…");
    return s;
}

QString heartbeatAge(std::optional<qint64> minutes) {
    if (!minutes) return QStringLiteral("ни разу");
    if (*minutes < 60) return QStringLiteral("%1 мин назад").arg(*minutes);
    if (*minutes < 2880) return QStringLiteral("%1 ч назад").arg(roundHalfAway(static_cast<double>(*minutes) / 60.0));
    return QStringLiteral("%1 дн назад").arg(roundHalfAway(static_cast<double>(*minutes) / 1440.0));
}

double RateLimitStats::loadFraction() const {
    if (maxPerSecond < 1) return 0;
    return std::clamp(static_cast<double>(requestsInWindow) / static_cast<double>(maxPerSecond), 0.0, 1.0);
}

RateLimitStats RateLimitStats::fromJson(const Json& o) {
    RateLimitStats s;
    s.requestsInWindow = jr::reqInt(o, "requestsInWindow");
    s.maxPerSecond = jr::reqInt(o, "maxPerSecond");
    s.queueLength = jr::reqInt(o, "queueLength");
    (void)jr::reqInt(o, "nextSlotInMs");
    s.lastCycleDurationMs = jr::optInt(o, "lastCycleDurationMs");
    s.recentErrorCycles = jr::reqInt(o, "recentErrorCycles");
    s.breakerEngaged = jr::optBool(o, "breakerEngaged", false);
    (void)jr::optInt(o, "throttleEventsInWindow");
    return s;
}

ReferralStats ReferralStats::fromJson(const Json& o) {
    (void)jr::reqString(o, "referralCode");
    if (const Json* tiers = jr::optArray(o, "tiers")) {
        for (const Json& tier : *tiers) {
            if (!tier.is_object()) throw JsonReadError("tiers: element is not an object");
            (void)jr::reqInt(tier, "tier");
            (void)jr::reqInt(tier, "referredCount");
            (void)jr::reqInt(tier, "bonusesGranted");
        }
    }
    (void)jr::optInt(o, "totalReferredCount");
    (void)jr::optInt(o, "totalBonusesGranted");
    return {};
}

AuditLogEntryModel AuditLogEntryModel::fromJson(const Json& o) {
    AuditLogEntryModel e;
    e.action = jr::reqString(o, "action");
    e.details = jr::reqString(o, "details");
    e.createdAt = reqTime(o, "createdAt");
    const auto by = o.find("by");
    if (by != o.end() && by->is_object()) {
        const auto name = by->find("name");
        e.byName = name == by->end() || name->is_null()
                       ? QString()
                       : (name->is_string() ? toQString(*name) : QString::fromUtf8(dumpJson(*name)));
    }
    e.security = exactlyTrue(o, "security");
    const auto actor = o.find("actor");
    e.byBot = actor != o.end() && actor->is_string() && toQString(*actor) == QLatin1String("bot");
    return e;
}

BlacklistedBuyer BlacklistedBuyer::fromJson(const Json& o) {
    BlacklistedBuyer b;
    b.id = jr::reqString(o, "id");
    b.steamId64 = jr::reqString(o, "steamId64");
    b.reason = jr::optString(o, "reason");
    b.createdAt = reqTime(o, "createdAt");
    return b;
}

}  // namespace quandrel

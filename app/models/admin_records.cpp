/*
 * Reads the administration answers into plain records and words the heartbeat state for display.
 * Reading goes top down: a report's factory has its list elements read by their own factories, and
 * a failure in one ends the whole read. Some keys are read and dropped, so that their kind is
 * still checked. The heartbeat texts are worked out from the rows' status words on request, with
 * no stored totals.
 */
#include "models/admin_records.h"

#include <algorithm>

#include "l10n/record_texts.h"
#include "l10n/workspace_texts.h"
#include "utils/wide_math.h"

namespace quandrel {
namespace {
qint64 cutOr(const Json& o, std::string_view key, qint64 fallback) { return jr::optCut(o, key).value_or(fallback); }
// Minutes over a unit, rounded halves away from zero; exact for any minutes.
qint64 ageInUnits(qint64 minutes, qint64 unit) { return qint64(wide::roundedQuotient(minutes, unit)); }
}  // namespace

// `kind` is read for its check alone; the record has no place for it.
WinBackBlocker WinBackBlocker::fromJson(const Json& o) {
    (void)jr::optString(o, "kind");
    return {jr::optString(o, "accountLabel").value_or(QString()), jr::optString(o, "message").value_or(QString())};
}

// Only `userId` is required; a customer with nothing else still reads, with empty texts and zero
// counts.
QuietCustomer QuietCustomer::fromJson(const Json& o) {
    QuietCustomer c;
    c.userId = jr::reqString(o, "userId");
    c.email = jr::optString(o, "email").value_or(QString());
    c.quietDays = cutOr(o, "quietDays", 0);
    c.accounts = cutOr(o, "accounts", 0);
    c.stoppedAccounts = cutOr(o, "stoppedAccounts", 0);
    c.blockers = jr::listOf<WinBackBlocker>(o, "blockers");
    c.draft = jr::optString(o, "draft").value_or(QString());
    // Read by hand, so a value of another kind leaves `sentAt` empty here instead of failing the
    // report.
    const auto sent = o.find("sentAt");
    if (sent != o.end() && sent->is_string()) c.sentAt = parseIsoTime(toQString(*sent));
    return c;
}

WinBackReport WinBackReport::fromJson(const Json& o) {
    WinBackReport r;
    r.approvedWithAccount = cutOr(o, "approvedWithAccount", 0);
    r.quiet = jr::listOf<QuietCustomer>(o, "quiet");
    // The same 7 is the member's default in the header; change both together.
    r.resendDays = cutOr(o, "resendDays", 7);
    return r;
}

WinBackSent WinBackSent::fromJson(const Json& o) {
    WinBackSent s;
    s.channel = jr::optString(o, "channel").value_or(QString());
    // A missing or unreadable time falls back to the local clock, so `sentAt` holds a moment
    // either way.
    const auto text = jr::optString(o, "sentAt");
    const auto parsed = text ? parseIsoTime(*text) : std::nullopt;
    s.sentAt = parsed.value_or(QDateTime::currentDateTime());
    return s;
}

// A status outside these four, even an unknown one, needs no look.
bool HeartbeatRow::needsLook() const {
    return status == QLatin1String("silent") || status == QLatin1String("missing") ||
           status == QLatin1String("failing") || status == QLatin1String("future");
}

HeartbeatRow HeartbeatRow::fromJson(const Json& o) {
    HeartbeatRow r;
    (void)jr::optString(o, "id");
    r.label = jr::optString(o, "label").value_or(QString());
    // A row without a status becomes "info", which is neither watched nor in need of a look.
    r.status = jr::optString(o, "status").value_or(QStringLiteral("info"));
    r.ageMinutes = jr::optCut(o, "ageMinutes");
    (void)jr::optNumber(o, "silentAfterMinutes");
    r.note = jr::optString(o, "note");
    return r;
}

// Counts by exclusion, so an unknown status is watched. Rows with "silent", "never", "info" and
// "failing" give 2 here and 1 in `never()`.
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

// Keeps the order of the rows, which decides the labels that `heartbeatSummary` names.
std::vector<HeartbeatRow> HeartbeatReport::needing() const {
    std::vector<HeartbeatRow> out;
    for (const auto& r : rows) {
        if (r.needsLook()) out.push_back(r);
    }
    return out;
}

HeartbeatReport HeartbeatReport::fromJson(const Json& o) {
    HeartbeatReport r;
    r.rows = jr::listOf<HeartbeatRow>(o, "rows");
    // An entry that is no object or has no text label is skipped, so the list may be shorter than
    // the answer's.
    if (const Json* deferred = jr::optArray(o, "deferred")) {
        for (const Json& item : *deferred) {
            if (!item.is_object()) continue;
            const auto label = item.find("label");
            if (label != item.end() && label->is_string()) r.deferred << toQString(*label);
        }
    }
    return r;
}

// Chooses between two texts: all on time, with the jobs that never ran added when there are some,
// or the number of jobs needing a look out of those watched. Jobs that never ran are not mentioned
// in the second.
QString heartbeatSummary(const HeartbeatReport& report) {
    namespace t = workspace_texts;
    const auto needing = report.needing();
    if (needing.empty()) {
        QString s = record_texts::filled(t::heartbeatsOnTime, report.watched());
        if (report.never() >= 1) s += record_texts::filled(t::heartbeatsNeverRun, report.never());
        return s;
    }
    QStringList labels;
    // Names three jobs at most. With five in need, the text counts 5, names the first three and
    // gets the closing addition below; with exactly three it gets none.
    for (size_t i = 0; i < needing.size() && i < 3; ++i) labels << needing[i].label;
    // One pass, so a "%1" in a job's label stays as it is.
    QString s = record_texts::filled(t::heartbeatsSilent, QString::number(needing.size()),
                                     QString::number(report.watched()),
                                     labels.join(QString::fromUtf8(t::heartbeatLabelSeparator)));
    if (needing.size() > 3) s += QString::fromUtf8(t::heartbeatsMore);
    return s;
}

// 59 stays in minutes; 90 is 1.5 hours and shows as 2; 2879 shows as 48 hours; 2880 is the first
// value in days, as 2. A negative age keeps the minutes form.
QString heartbeatAge(std::optional<qint64> minutes) {
    namespace t = workspace_texts;
    if (!minutes) return QString::fromUtf8(t::ageNever);
    if (*minutes < 60) return record_texts::filled(t::ageMinutes, *minutes);
    if (*minutes < 2880) return record_texts::filled(t::ageHours, ageInUnits(*minutes, 60));
    return record_texts::filled(t::ageDays, ageInUnits(*minutes, 1440));
}

double RateLimitStats::loadFraction() const {
    // Keeps a zero or negative limit out of the division; the load then reads as none.
    if (maxPerSecond < 1) return 0;
    // Both sides become doubles first, as whole-number division would drop the fraction: 5 of 20
    // gives 0.25, and 30 of 20 is held to 1.
    return std::clamp(static_cast<double>(requestsInWindow) / static_cast<double>(maxPerSecond), 0.0, 1.0);
}

// `nextSlotInMs` is required although it is not kept: an answer without it fails.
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
            // Stricter than the `deferred` list above, where such an element is skipped.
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
    e.createdAt = jr::reqTimeText(o, "createdAt");
    // `byName` has three outcomes: none when `by` is no object, empty when it has no name, else
    // the name's text.
    if (const Json* by = jr::lenObject(o, "by")) {
        const Json* name = jr::field(*by, "name");
        e.byName = name ? textFormAnyDepth(*name) : QString();
    }
    e.security = jr::trueOnly(o, "security");
    const auto actor = o.find("actor");
    // The kind is tested before the conversion, so an actor that is not a text counts as not the
    // bot.
    e.byBot = actor != o.end() && actor->is_string() && toQString(*actor) == QLatin1String("bot");
    return e;
}

BlacklistedBuyer BlacklistedBuyer::fromJson(const Json& o) {
    BlacklistedBuyer b;
    b.id = jr::reqString(o, "id");
    b.steamId64 = jr::reqString(o, "steamId64");
    b.reason = jr::optString(o, "reason");
    b.createdAt = jr::reqTimeText(o, "createdAt");
    return b;
}

AuditLog AuditLog::fromJson(const Json& o) { return {jr::reqListOf<AuditLogEntryModel>(o, "entries")}; }

BlacklistedBuyers BlacklistedBuyers::fromJson(const Json& o) { return {jr::reqListOf<BlacklistedBuyer>(o, "buyers")}; }

}  // namespace quandrel

/*
 * Builds the health and self-check answers into read-only objects, key by key; both answers read
 * their lists through HealthIssue, so an issue and a check have one shape.
 */
#include "models/health_records.h"

namespace quandrel {

HealthIssue HealthIssue::fromJson(const Json& o) {
    HealthIssue i;
    i._type = jr::reqString(o, "type");
    i._severity = jr::reqString(o, "severity");
    i._accountId = jr::optString(o, "accountId");
    i._accountLabel = jr::optString(o, "accountLabel");
    i._assetId = jr::optString(o, "assetId");
    i._message = jr::reqString(o, "message");
    i._detectedAt = jr::reqTimeText(o, "detectedAt");
    i._fix = jr::optString(o, "fix");
    return i;
}

HealthSummary HealthSummary::fromJson(const Json& o) {
    HealthSummary s;
    s._issues = jr::reqListOf<HealthIssue>(o, "issues");
    s._healthScore = jr::reqInt(o, "healthScore");
    return s;
}

SelfCheckResult SelfCheckResult::fromJson(const Json& o) {
    SelfCheckResult r;
    r._pass = jr::reqBool(o, "pass");
    (void)jr::reqTimeText(o, "checkedAt");
    r._healthScore = jr::reqInt(o, "healthScore");
    r._accountsChecked = jr::reqInt(o, "accountsChecked");
    // The checks are read as issues, so each one needs its own type, severity, message and
    // detectedAt.
    r._checks = jr::reqListOf<HealthIssue>(o, "checks");
    return r;
}

}  // namespace quandrel

/*
 * Builds the oracle records from JSON objects, one fromJson per record, with the two answers
 * calling the row readers for their lists. Absent texts and counts are filled in here, while keys
 * read into a void cast are checked for their kind and then dropped. Schedules and proposals can
 * lose single rows without failing the answer.
 */
#include "models/oracle_schedule_records.h"

namespace quandrel {
namespace {
QString oracleText(const Json& o, std::string_view key) { return jr::optString(o, key).value_or(QString()); }
qint64 oracleCount(const Json& o, std::string_view key) { return jr::optCut(o, key).value_or(1); }
}  // namespace

OracleSchedule OracleSchedule::fromJson(const Json& o) {
    OracleSchedule s;
    s.id = oracleText(o, "id");
    s.question = oracleText(o, "question");
    (void)jr::optString(o, "time");
    s.when = oracleText(o, "when");
    return s;
}

OracleMiss OracleMiss::fromJson(const Json& o) {
    OracleMiss m;
    m.text = oracleText(o, "text");
    m.count = oracleCount(o, "count");
    m.people = oracleCount(o, "people");
    (void)jr::lenientTime(o, "lastAt");
    // Left optional, so a missing guess stays apart from an empty one.
    m.guess = jr::optString(o, "guess");
    return m;
}

OracleProposal OracleProposal::fromJson(const Json& o) {
    OracleProposal p;
    p.text = oracleText(o, "text");
    p.command = oracleText(o, "command");
    p.people = oracleCount(o, "people");
    (void)jr::lenientTime(o, "lastAt");
    return p;
}

OracleSchedules OracleSchedules::fromJson(const Json& o) {
    OracleSchedules s;
    s.max = jr::optCut(o, "max").value_or(5);
    s.schedules = jr::keptRows<OracleSchedule>(o, "schedules");
    s.telegramLinked = jr::trueOnly(o, "telegramLinked");
    return s;
}

OracleMisses OracleMisses::fromJson(const Json& o) {
    OracleMisses m;
    m.misses = jr::listOf<OracleMiss>(o, "misses");
    for (const Json* e : jr::objectsIn(o, "proposals")) {
        // Tested before fromJson, which would turn a missing command into an empty text and keep
        // the row.
        if (!jr::lenString(*e, "text") || !jr::lenString(*e, "command")) continue;
        m.proposals.push_back(OracleProposal::fromJson(*e));
    }
    m.taught = jr::optCut(o, "taught").value_or(0);
    return m;
}

}  // namespace quandrel

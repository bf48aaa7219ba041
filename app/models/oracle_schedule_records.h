#pragma once
// The assistant's scheduled questions and the requests it missed, with the lessons the server
// proposes from them. Missing or null texts are empty, missing counts 1; a key of another kind
// fails the reading of its record, and a schedule that does not read is left out of the answer.
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// A question answered on a schedule and sent to the user's messenger.
struct OracleSchedule {
    QString id;
    QString question;
    QString when;  // the server's wording, shown as it comes
    [[nodiscard]] static OracleSchedule fromJson(const Json& object);
};

// A request the assistant did not understand, over the last 30 days.
struct OracleMiss {
    QString text;
    qint64 count = 1;
    qint64 people = 1;
    std::optional<QString> guess;
    [[nodiscard]] static OracleMiss fromJson(const Json& object);
};

// A request text and the command people meant by it.
struct OracleProposal {
    QString text;
    QString command;
    qint64 people = 1;
    [[nodiscard]] static OracleProposal fromJson(const Json& object);
};

// The whole answer of GET "/oracle/schedules".
struct OracleSchedules {
    qint64 max = 5;
    std::vector<OracleSchedule> schedules;
    bool telegramLinked = false;
    [[nodiscard]] static OracleSchedules fromJson(const Json& object);
};

// The whole answer of GET "/oracle/misses"; proposals whose text or command is no text are
// left out.
struct OracleMisses {
    std::vector<OracleMiss> misses;
    std::vector<OracleProposal> proposals;
    qint64 taught = 0;
    [[nodiscard]] static OracleMisses fromJson(const Json& object);
};

}  // namespace quandrel

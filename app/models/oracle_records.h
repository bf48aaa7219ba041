#pragma once
// The assistant's answers over REST: the model job's polls and terms, the server's reading of
// a request, guide passages, screenshots and lessons.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct OracleTerm {
    QString term;
    QString says;
};

struct OracleChatPoll {
    bool done = false;
    std::optional<QString> error;
    Json footnotes;  // passed on unread
    QString text;
};

struct OracleCandidate {
    QString command;
    double score = 0;
};

struct OracleUnderstanding {
    std::vector<OracleCandidate> candidates;
    std::optional<QString> command;
};

struct OracleGuide {
    QString passage;
    double score = 0;
    QString text;
    QString title;
};

struct OracleScreenshotReading {
    QString question;
    QStringList skins;
    QString text;
};

struct OracleLearnResult {
    bool everyone = false;
    bool learned = false;
};

struct OracleLesson {
    QString command;
    QString text;
};

// The terms of model jobs in the order they were first stored; at most kMaxJobs.
class OracleChatTerms final {
public:
    static constexpr size_t kMaxJobs = 20;
    void store(const QString& jobId, std::vector<OracleTerm> terms);
    // Takes a job's terms out, when the conversation is done with the job.
    std::optional<std::vector<OracleTerm>> take(const QString& jobId);
    [[nodiscard]] const std::vector<OracleTerm>* peek(const QString& jobId) const;
    [[nodiscard]] size_t size() const { return _jobs.size(); }
    void clear() { _jobs.clear(); }

private:
    std::deque<std::pair<QString, std::vector<OracleTerm>>> _jobs;
};

}  // namespace quandrel

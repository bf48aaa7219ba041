#pragma once
// The small results of the gateway's operations, and the records they read.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "models/admin_records.h"
#include "models/app_user.h"
#include "models/assistant_records.h"
#include "models/item_records.h"
#include "models/team_records.h"
#include "utils/json.h"

namespace quandrel {

// The answer of sign-in: either a token and a user, or the pending second factor.
struct LoginResult {
    std::optional<QString> token;
    std::optional<AppUser> user;
    std::optional<QString> challenge;
    std::optional<QString> method;
    std::optional<QString> hint;

    [[nodiscard]] static LoginResult fromJson(const Json& answer);
};

struct SignedIn {
    QString token;
    AppUser user;
    [[nodiscard]] static SignedIn fromJson(const Json& answer);
};

struct PasswordChanged {
    QString token;
    AppUser user;
    std::optional<QString> passwordWarning;
};

struct TotpSetup {
    QString secret;
    QString uri;
};

struct TotpEnabled {
    AppUser user;
    QStringList recoveryCodes;
};

struct ServiceTerms {
    QString version;
    QString text;
};

struct VpnToken {
    QDateTime expiresAt;
    QString token;
};

// What a bulk switch changed of how many.
struct CountedResult {
    qint64 changed = 0;
    qint64 total = 0;
    bool operator==(const CountedResult&) const = default;
};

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

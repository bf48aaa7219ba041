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

// A figure quoted in a model answer and the line that says where it comes from.
struct Footnote {
    QString figure;
    QString line;
    bool operator==(const Footnote&) const = default;
};

// The footnotes of an answer, at most 8 in the order given: only list entries whose `figure`
// and `line` are texts, whose figure the answer contains and was not taken before. Never fails.
[[nodiscard]] std::vector<Footnote> parseFootnotes(const Json& value, const QString& answerText);

// One poll of a model job. Its terms are kept apart, by the client that polls.
struct OracleChatPoll {
    bool done = false;
    std::optional<QString> error;
    std::vector<Footnote> footnotes;  // read against the text of the same poll
    QString text;

    // `text` and `error` texts or null, `done` only when exactly true.
    [[nodiscard]] static OracleChatPoll fromJson(const Json& answer);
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

// The action the server reads in a request: an action name and its arguments. Read leniently:
// an argument of another kind counts as missing, and `args` that is no object as no arguments.
class OracleAction final {
public:
    [[nodiscard]] static OracleAction fromJson(const Json& intent);
    // The answer's `intent` when it is an object; none otherwise.
    [[nodiscard]] static std::optional<OracleAction> fromAnswer(const Json& answer);

    [[nodiscard]] const std::optional<QString>& action() const { return _action; }
    [[nodiscard]] const std::optional<double>& amount() const { return _amount; }
    [[nodiscard]] const std::optional<double>& count() const { return _count; }
    [[nodiscard]] const std::optional<QString>& account() const { return _account; }
    [[nodiscard]] const std::optional<QString>& from() const { return _from; }
    [[nodiscard]] const std::optional<QString>& skin() const { return _skin; }
    [[nodiscard]] const std::optional<QString>& section() const { return _section; }

private:
    OracleAction() = default;
    std::optional<QString> _action;
    std::optional<double> _amount;
    std::optional<double> _count;
    std::optional<QString> _account;
    std::optional<QString> _from;
    std::optional<QString> _skin;
    std::optional<QString> _section;
};

// A phrasing the assistant learned by itself. Read leniently.
class OracleLearnedLesson final {
public:
    [[nodiscard]] static OracleLearnedLesson fromJson(const Json& lesson);
    // The objects of the answer's `learned` list (which must be a list when present).
    [[nodiscard]] static std::vector<OracleLearnedLesson> listFrom(const Json& answer);

    // The id as text, whatever its kind; the key its undoing takes.
    [[nodiscard]] const QString& id() const { return _id; }
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] const QString& command() const { return _command; }
    // A lesson no longer in force carries `retired`.
    [[nodiscard]] bool active() const { return !_retired; }
    [[nodiscard]] bool everyone() const { return _everyone; }
    [[nodiscard]] const std::optional<qint64>& people() const { return _people; }

private:
    OracleLearnedLesson() = default;
    QString _id;
    QString _text;
    QString _command;
    bool _retired = false;
    bool _everyone = false;
    std::optional<qint64> _people;
};

// Yesterday's answers marked as not what was asked, by cause. Read leniently: a part of
// another kind counts as empty.
class OracleDislikes final {
public:
    struct Cause {
        QString id;
        qint64 count = 0;
    };
    struct Topic {
        QString about;
        std::optional<qint64> count;
    };

    [[nodiscard]] static OracleDislikes fromJson(const Json& answer);

    [[nodiscard]] qint64 total() const { return _total; }
    // In the order the server gave.
    [[nodiscard]] const std::vector<Cause>& byCause() const { return _byCause; }
    [[nodiscard]] const std::vector<Topic>& top() const { return _top; }
    // The cause's label, or its id when it has none.
    [[nodiscard]] QString labelOf(const QString& causeId) const;

private:
    OracleDislikes() = default;
    qint64 _total = 0;
    std::vector<std::pair<QString, QString>> _labels;
    std::vector<Cause> _byCause;
    std::vector<Topic> _top;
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

#pragma once
// The conversation's ratings, dislike reasons, typed corrections, rephrases and the lessons the
// server learns from them. The records carried between questions live on the thread.
#include <QCoro/QCoroTask>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "models/oracle_records.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"

namespace quandrel {

struct RephraseAnswer;

struct DislikeReason final {
    QString id;
    QString label;
};
// ("misunderstood", "не понял вопрос"), ("wrong_figures", …), ("wrong_view", …), ("other", "другое").
[[nodiscard]] const QList<DislikeReason>& dislikeReasons();

class DislikeLoop final {
public:
    // A new wording within this long of a dislike is a rephrase of it.
    static constexpr std::chrono::seconds kRephraseWindow{600};
    // A rephrase's answer confirmed within this long teaches a lesson.
    static constexpr std::chrono::seconds kLearnWindow{1800};

    explicit DislikeLoop(ConversationHost& host) : _host(host) {}
    DislikeLoop(const DislikeLoop&) = delete;
    DislikeLoop& operator=(const DislikeLoop&) = delete;

    // Rates an answer once; the feedback goes to the server and its id onto the entry.
    void thumb(const OracleEntryPtr& entry, bool up);
    // The dislike reason, chosen once; sent as soon as the feedback id is there.
    void reason(const OracleEntryPtr& entry, const QString& reasonId);
    // The answer a typed correction rates, or none.
    [[nodiscard]] OracleEntryPtr lastJudgeable() const;
    // The answer was used: "good" (rated up), "open" (a step that opens a section), "step".
    void used(const OracleEntryPtr& entry, const QString& signal);
    // Asks the server to learn from a confirmed rephrase; reloads the lessons when it did.
    QCoro::Task<> learn(RephraseAnswer record, QString signal);

private:
    ConversationHost& _host;
};

// A typed correction of the last answer: the rest to ask instead (possibly empty).
struct Correction final {
    QString rest;
};
[[nodiscard]] std::optional<Correction> notWhatIAsked(const QString& text);
// The correction pattern, on the lower-cased text with "ё" read as "е".
[[nodiscard]] const QRegularExpression& notThatPattern();

// Lower-cased, white space runs as one blank, trimmed.
[[nodiscard]] QString lessonWords(const QString& text);
// The first lesson whose wording compares equal to the request's; none for an empty request.
[[nodiscard]] std::optional<OracleLesson> lessonAmong(const std::vector<OracleLesson>& lessons, const QString& text);

// A number of a request: whole when it reads as one, else real.
struct LessonNumber final {
    std::optional<qint64> whole;
    double real = 0;
    [[nodiscard]] QString text() const;
    bool operator==(const LessonNumber&) const = default;
};
[[nodiscard]] QList<LessonNumber> lessonNumbers(const QString& text);
// The command with "{N}" and "{M}" filled from the request's numbers; none with too few numbers.
[[nodiscard]] std::optional<QString> fillLesson(const QString& command, const QString& text);

}  // namespace quandrel

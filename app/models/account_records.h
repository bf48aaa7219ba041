#pragma once
// The answers of the account-wide operations: bulk switches, the bot's status, the user's
// results (goal, standing, vacation) and the set-up checklist.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// What a bulk switch changed of how many.
struct CountedResult {
    qint64 changed = 0;
    qint64 total = 0;
    bool operator==(const CountedResult&) const = default;
};

// One account's bot after a start or a stop.
class BotStatus final {
public:
    // `running` is required; `lastCycleAt` is a time or null, read strictly.
    [[nodiscard]] static BotStatus fromJson(const Json& status);

    [[nodiscard]] bool running() const { return _running; }
    [[nodiscard]] const std::optional<QDateTime>& lastCycleAt() const { return _lastCycleAt; }

private:
    BotStatus() = default;
    bool _running = false;
    std::optional<QDateTime> _lastCycleAt;
};

// The vacation mode, as its three calls answer. Read leniently: a key of another kind counts
// as missing, so any object reads.
class VacationMode final {
public:
    [[nodiscard]] static VacationMode fromJson(const Json& answer);

    // Only an exact true counts.
    [[nodiscard]] bool active() const { return _active; }
    // None also when the text is no time.
    [[nodiscard]] const std::optional<QDateTime>& until() const { return _until; }
    // What the mode does, in the server's words.
    [[nodiscard]] const std::optional<QString>& what() const { return _what; }
    // The report of the last vacation, kept under `returned`.
    [[nodiscard]] const std::optional<QString>& returnedReport() const { return _returnedReport; }
    // The report in the answer to ending a vacation.
    [[nodiscard]] const std::optional<QString>& report() const { return _report; }

private:
    VacationMode() = default;
    bool _active = false;
    std::optional<QDateTime> _until;
    std::optional<QString> _what;
    std::optional<QString> _returnedReport;
    std::optional<QString> _report;
};

// The monthly profit goal. `goalMinor` is required (any number, rounded half away from zero);
// the other keys are read leniently.
class MonthlyGoal final {
public:
    [[nodiscard]] static MonthlyGoal fromJson(const Json& goal);
    // The answer's `goal` object; none when it is null or missing, a failure for another kind.
    [[nodiscard]] static std::optional<MonthlyGoal> fromAnswer(const Json& answer);

    [[nodiscard]] qint64 goalMinor() const { return _goalMinor; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    // The progress, held to 0..1.
    [[nodiscard]] double share() const { return _share; }
    [[nodiscard]] bool reached() const { return _reached; }
    [[nodiscard]] const std::optional<QString>& line() const { return _line; }

private:
    MonthlyGoal() = default;
    qint64 _goalMinor = 0;
    QString _currency = QStringLiteral("RUB");
    double _share = 0;
    bool _reached = false;
    std::optional<QString> _line;
};

// Where the user stands among all users. Read leniently.
class UserStanding final {
public:
    [[nodiscard]] static UserStanding fromJson(const Json& standing);

    [[nodiscard]] bool available() const { return _available; }
    [[nodiscard]] const std::optional<double>& betterThanPercent() const { return _betterThanPercent; }
    [[nodiscard]] const std::optional<QString>& line() const { return _line; }

private:
    UserStanding() = default;
    bool _available = false;
    std::optional<double> _betterThanPercent;
    std::optional<QString> _line;
};

// One set-up step as the server checks it.
class OnboardingStep final {
public:
    [[nodiscard]] static OnboardingStep fromJson(const Json& step);

    // The id as JSON text, so that ids compare as the JSON values they are; none when absent.
    [[nodiscard]] const std::optional<QString>& idKey() const { return _idKey; }
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] const std::optional<QString>& detail() const { return _detail; }
    [[nodiscard]] bool done() const { return _done; }
    [[nodiscard]] bool isOptional() const { return _optional; }
    [[nodiscard]] bool recommended() const { return _recommended; }

private:
    OnboardingStep() = default;
    std::optional<QString> _idKey;
    QString _title;
    std::optional<QString> _detail;
    bool _done = false;
    bool _optional = false;
    bool _recommended = false;
};

// How far the set-up has got. The server alone decides the steps; the answer is read
// leniently, so any object reads (entries of `steps` that are not objects are skipped).
class OnboardingProgress final {
public:
    [[nodiscard]] static OnboardingProgress fromJson(const Json& answer);

    [[nodiscard]] const std::vector<OnboardingStep>& steps() const { return _steps; }
    // Truncated to whole numbers; `required` is the number of steps when absent.
    [[nodiscard]] qint64 done() const { return _done; }
    [[nodiscard]] qint64 required() const { return _required; }
    [[nodiscard]] bool finished() const { return _finished; }
    // The first step whose id is the answer's `next`.
    [[nodiscard]] const OnboardingStep* nextStep() const;
    // The daily reminder: none when the answer has no `nudges` object, else whether it is on.
    [[nodiscard]] const std::optional<bool>& nudgesEnabled() const { return _nudgesEnabled; }
    // A copy whose reminder is switched as the server answered.
    [[nodiscard]] OnboardingProgress withNudgesEnabled(bool enabled) const;

private:
    OnboardingProgress() = default;
    std::vector<OnboardingStep> _steps;
    qint64 _done = 0;
    qint64 _required = 0;
    bool _finished = false;
    std::optional<QString> _nextKey;
    std::optional<bool> _nudgesEnabled;
};

}  // namespace quandrel

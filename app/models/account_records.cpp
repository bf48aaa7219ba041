/*
 * Builds the account-wide records from parsed JSON objects. A factory starts from the member
 * defaults and fills in what the answer holds; a failed required read leaves it as an exception,
 * so no half-read record gets out. The set-up progress keeps its steps and the key of the next one
 * side by side, and joins them only when asked.
 */
#include "models/account_records.h"

#include <algorithm>

namespace quandrel {
namespace {

bool exactlyTrueAt(const Json& o, std::string_view key) { return jr::lenBool(o, key).value_or(false); }

// A text that reads as a time; any other value counts as missing.
std::optional<QDateTime> lenientTimeText(const Json& o, std::string_view key) {
    const auto text = jr::lenString(o, key);
    return text ? parseIsoTime(*text) : std::nullopt;
}

}  // namespace

BotStatus BotStatus::fromJson(const Json& status) {
    BotStatus s;
    s._running = jr::reqBool(status, "running");
    s._lastCycleAt = jr::strictTime(status, "lastCycleAt");
    return s;
}

VacationMode VacationMode::fromJson(const Json& o) {
    VacationMode v;
    v._active = exactlyTrueAt(o, "active");
    v._until = lenientTimeText(o, "until");
    v._what = jr::lenString(o, "what");
    if (const Json* returned = jr::lenObject(o, "returned")) v._returnedReport = jr::lenString(*returned, "report");
    v._report = jr::lenString(o, "report");
    return v;
}

MonthlyGoal MonthlyGoal::fromJson(const Json& o) {
    MonthlyGoal g;
    // Absence is what fails here, not zero: a goal of 0 is kept.
    const auto minor = jr::optRounded(o, "goalMinor");
    if (!minor) throw JsonReadError("goalMinor: required key missing");
    g._goalMinor = *minor;
    if (auto currency = jr::lenString(o, "currency")) g._currency = std::move(*currency);
    // A share of 1.3 becomes 1.0, -0.2 becomes 0.0 and a missing one 0.
    g._share = std::clamp(jr::lenNumber(o, "share").value_or(0), 0.0, 1.0);
    g._reached = exactlyTrueAt(o, "reached");
    g._line = jr::lenString(o, "line");
    return g;
}

// A goal object without `goalMinor` still throws; it doesn't turn into none.
std::optional<MonthlyGoal> MonthlyGoal::fromAnswer(const Json& answer) {
    if (const Json* goal = jr::optObject(answer, "goal")) return fromJson(*goal);
    return std::nullopt;
}

UserStanding UserStanding::fromJson(const Json& o) {
    UserStanding s;
    s._available = exactlyTrueAt(o, "available");
    s._betterThanPercent = jr::lenNumber(o, "betterThanPercent");
    s._line = jr::lenString(o, "line");
    return s;
}

OnboardingStep OnboardingStep::fromJson(const Json& o) {
    OnboardingStep s;
    // The number 7 gives the key 7 and the text "7" keeps its quotes, so the two differ.
    if (const Json* id = jr::field(o, "id")) s._idKey = QString::fromUtf8(dumpJson(*id));
    s._title = jr::lenString(o, "title").value_or(QString());
    s._detail = jr::lenString(o, "detail");
    s._done = exactlyTrueAt(o, "done");
    s._optional = exactlyTrueAt(o, "optional");
    s._recommended = exactlyTrueAt(o, "recommended");
    return s;
}

OnboardingProgress OnboardingProgress::fromJson(const Json& o) {
    OnboardingProgress p;
    if (const Json* steps = jr::lenArray(o, "steps")) {
        for (const Json& step : *steps) {
            if (step.is_object()) p._steps.push_back(OnboardingStep::fromJson(step));
        }
    }
    p._done = jr::lenCut(o, "done").value_or(0);
    // Must come after the loop, since the fallback counts the steps kept: four entries of which
    // one is a text give 3.
    p._required = jr::lenCut(o, "required").value_or(static_cast<qint64>(p._steps.size()));
    p._finished = exactlyTrueAt(o, "finished");
    if (const Json* next = jr::field(o, "next")) p._nextKey = QString::fromUtf8(dumpJson(*next));
    // A `nudges` object without an exact true gives false, not none.
    if (const Json* nudges = jr::lenObject(o, "nudges")) p._nudgesEnabled = exactlyTrueAt(*nudges, "enabled");
    return p;
}

// The pointer leads into `_steps`, so it is good only while this object lives unchanged; null
// means no match.
const OnboardingStep* OnboardingProgress::nextStep() const {
    // Two empty optionals compare equal, so without this a missing `next` would match a step that
    // has no id.
    if (!_nextKey) return nullptr;
    const auto it = std::find_if(_steps.begin(), _steps.end(), [this](const OnboardingStep& s) { return s.idKey() == _nextKey; });
    return it == _steps.end() ? nullptr : &*it;
}

OnboardingProgress OnboardingProgress::withNudgesEnabled(bool enabled) const {
    OnboardingProgress copy = *this;
    copy._nudgesEnabled = enabled;
    return copy;
}

}  // namespace quandrel

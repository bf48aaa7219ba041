#pragma once
// The take verdict of a buy recommendation as Russian text in four lengths and a tone: the chip
// label of the buy board, a shorter chip, one sentence, and the tooltip's lines. Servers that
// send no verdict get the older wording from the suggested quantity.
#include <QString>
#include <QStringList>
#include <optional>

#include "models/assistant_records.h"

namespace quandrel {

struct TakeText {
    QString badge;
    QString shortBadge;
    QString line;
    QString tips;  // sentences separated by line breaks
    TakeTone tone = TakeTone::take;
    bool operator==(const TakeText&) const = default;
};

// The parts of a recommendation's velocity the texts read.
struct TakeVelocity {
    std::optional<double> clearShare;      // a fraction of the month's sales
    std::optional<double> creditedWeekly;  // copies a week the bot counts on
    qint64 queueCopies = 0;                // all users together
    std::optional<qint64> ownQueueCopies;
};

// What the texts read of a recommendation, with its readers' defaults.
struct TakeInputs {
    std::optional<QString> verdict;
    QStringList reasons;
    double barPercent = 5;  // profit after all fees a copy must clear
    std::optional<qint64> paceCopies;
    std::optional<qint64> beyondCopies;
    std::optional<qint64> beyondDays;
    bool exact = false;  // the beyond count is exact, not a lower bound
    qint64 ownedCopies = 0;
    double weeklySales = 0;
    std::optional<qint64> suggestedCopies;
    std::optional<QString> suggestedWhy;
    std::optional<TakeVelocity> velocity;
};

// None when there is neither a verdict nor a suggested quantity. Never fails.
[[nodiscard]] std::optional<TakeText> takeTextOf(const TakeInputs& inputs);

// The inputs of a buy recommendation record, by its field names; then its texts.
template <class Recommendation>
[[nodiscard]] TakeInputs takeInputsOf(const Recommendation& r) {
    TakeInputs in;
    in.verdict = r.takeVerdict;
    for (const auto& why : r.takeWhy) in.reasons << why;
    in.barPercent = r.takeBarPercent;
    in.paceCopies = r.paceCopies;
    in.beyondCopies = r.beyondCopies;
    in.beyondDays = r.beyondDays;
    in.exact = r.profitableExact;
    in.ownedCopies = r.ownedCopies;
    in.weeklySales = r.demandPerWeek;
    in.suggestedCopies = r.suggestedCopies;
    in.suggestedWhy = r.suggestedWhy;
    if (r.velocity)
        in.velocity = TakeVelocity{r.velocity->clearShare, r.velocity->creditedWeekly, r.velocity->queueCopies,
                                   r.velocity->ownQueueCopies};
    return in;
}
template <class Recommendation>
[[nodiscard]] std::optional<TakeText> takeTextOf(const Recommendation& r) {
    return takeTextOf(takeInputsOf(r));
}

}  // namespace quandrel

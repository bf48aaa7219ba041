#pragma once
// Step tasks: a buying request that names its own steps ("найди 4 ножа до 20к, сравни их и выбери
// лучший"). The card says which steps it does, then lists what it found, compares the rows and
// names the best one.
#include <QList>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

struct TaskPlan final {
    QString query;  // what to look for, as said, without the count word
    int count = 3;  // rows to find, 2 to 6
    bool compare = false;
    bool best = false;
    bool operator==(const TaskPlan&) const = default;
};

// None unless the request is a find step followed by a compare or pick-the-best step.
[[nodiscard]] std::optional<TaskPlan> taskPlanOf(const QString& text);
// A waiting card whose deferred builder fetches the rows through the store and finishes it; a
// failed fetch fails the builder.
[[nodiscard]] IntentAnswer taskPlanCard(const TaskPlan& task, ShellLive* live);
// The finished card's lines for the rows found.
[[nodiscard]] QList<DetailLine> taskLines(const TaskPlan& task, const QList<BuyRecommendation>& rows);
// The highest expected percent among the rows that sell within a month (all rows when none does).
[[nodiscard]] std::optional<BuyRecommendation> bestOf(const QList<BuyRecommendation>& rows);
// A row's expected percent as the card shows it: "+12,5%", "−3,0%", "—" without one.
[[nodiscard]] QString _pct(std::optional<double> percent);

}  // namespace quandrel

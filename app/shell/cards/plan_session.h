#pragma once
// One buying plan of the conversation, carried by a plan card: its first request, the cache its
// rows come from and, once built, its plan. The router reads only its links.
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace quandrel {

class PlanCache;
struct PlanState;

struct PlanSession final {
    std::shared_ptr<PlanSession> parent;    // none for a first plan
    std::shared_ptr<PlanSession> previous;  // set at most once, when a new plan keeps this one's place
    QString request;                        // the first request of the plan
    std::shared_ptr<PlanCache> cache;
    std::shared_ptr<const PlanState> built;  // once a build succeeded
    // What could be bought now: (all profitable copies, at the market pace), minor units.
    std::optional<std::pair<qint64, qint64>> canNow;
    std::optional<qint64> firstBudget;  // −1 when the request names none
};

}  // namespace quandrel

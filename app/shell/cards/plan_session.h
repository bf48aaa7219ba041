#pragma once
// One buying plan of the conversation, carried by a plan card: its recipe (the first request and
// the edits said after it), the cache its rows come from and, once built, its plan. The router
// reads only its links; the plans' own code gives the recipe's operations.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "utils/json.h"

namespace quandrel {

class PlanCache;
class PendingPlanState;
struct PlanState;

// The edits in their declaration order, which is also the order they are dispatched in.
enum class PlanOpKind { add, remove, replace, budget, copies, venues, fast, calm, fill, risk, quality, stretch, unpaced, paced };

// The picks an edit points at.
struct PlanTarget final {
    std::optional<qint64> i;  // position from 0; −1 the last pick
    std::optional<QString> k; // item-kind word
    std::optional<QString> w; // name words
    bool t = false;           // the pick the last edit touched
    bool a = false;           // every pick

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static std::optional<PlanTarget> fromJson(const Json& value);
    [[nodiscard]] QString toString() const;
    bool operator==(const PlanTarget&) const = default;
};

// One edit of a plan.
struct PlanOp final {
    PlanOpKind kind = PlanOpKind::fast;
    QString w;
    std::optional<qint64> n;
    std::optional<qint64> b;
    std::optional<qint64> x;
    std::optional<PlanTarget> t;
    QStringList v;
    QStringList vo;
    QStringList vb;
    bool va = false;
    bool c = false;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static std::optional<PlanOp> fromJson(const Json& value);
    [[nodiscard]] QString toString() const;
    bool operator==(const PlanOp&) const = default;
};

// The recipe of a plan: the same recipe gives the same plan again from the current deal list.
struct PlanSpec final {
    QString q;
    QList<PlanOp> ops;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static std::optional<PlanSpec> fromJson(const Json& value);
    [[nodiscard]] PlanSpec plus(const PlanOp& op) const;
    [[nodiscard]] PlanSpec before() const;
    // The compact JSON text: two recipes are the same plan exactly when their keys are equal.
    [[nodiscard]] QString key() const;
    bool operator==(const PlanSpec&) const = default;
};


struct PlanSession final {
    PlanSpec spec;
    std::shared_ptr<PlanSession> parent;    // the session of the recipe without its last edit; none for a root
    std::shared_ptr<PlanSession> previous;  // set at most once, when a new plan keeps this one's place
    std::shared_ptr<PlanCache> cache;
    std::shared_ptr<PendingPlanState> building;  // the one shared build
    std::shared_ptr<const PlanState> built;      // once a build succeeded
    // What could be bought now: (all profitable copies, at the market pace), minor units.
    std::optional<std::pair<qint64, qint64>> canNow;
    std::optional<qint64> firstBudget;  // −1 when the request names none

    [[nodiscard]] const QString& request() const { return spec.q; }
};

}  // namespace quandrel

#pragma once
// The answer card of a buying plan: title, the caller's lead lines, the walk through the venue
// pages, the summary, money to put on venues and who receives, warnings, one buy line per skin,
// the fold that explains the plan, and the buttons to the arbitrage list and the venue pages.
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "models/buy_recommendations.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/cards/page_walk.h"
#include "shell/live/live_records.h"
#include "shell/words/intent_query.h"

namespace quandrel {

struct PlanSession;

// How far the walk through a plan's venue pages got; each press makes a new one.
struct PlanProgress final {
    PageWalk walk;
    bool hintShown = false;
    std::optional<QString> status;

    // The plan's pages (each pick on the venues it buys on), at position 0.
    [[nodiscard]] static PlanProgress start(const BudgetPlan& plan);
    bool operator==(const PlanProgress&) const = default;
};

// The plan session's sentence on why a pick got the copies it got.
using CopiesWhy = std::function<std::optional<QString>(const BudgetPick&)>;

[[nodiscard]] IntentAnswer budgetPlanCard(const BudgetPlan& plan, const CopiesWhy& copiesWhy, const QString& how,
                                          const QList<AnswerLine>& leadLines, const DealQuery& listQuery,
                                          const QMap<QString, qint64>& venueFunds,
                                          const std::shared_ptr<PlanSession>& session,
                                          const QHash<QString, QString>& rarities,
                                          const std::optional<ReceiveOn>& receiveOn, const QSet<QString>& saidVenues,
                                          const QList<IntentStep>& extraSteps, const std::optional<QString>& title,
                                          const TradeitBatches& batches,
                                          const std::optional<PlanProgress>& progress = std::nullopt);

// The notes on one pick, joined by ". "; none without any. With the plan's budget, a pick already
// past its share cap is told by its share, not by the cap.
[[nodiscard]] std::optional<QString> pickNote(const BudgetPick& pick, bool concentrated,
                                              const std::optional<QString>& copiesWhyText,
                                              std::optional<qint64> budgetMinor = std::nullopt);
[[nodiscard]] std::optional<QString> pressedAgoNote(const BuyRecommendation& row);
// Some pick holds one copy that alone takes more than a fifth of the budget (the planner never
// refuses a skin's first copy).
[[nodiscard]] bool onePastFifth(const BudgetPlan& plan);
// What the pick's venues leave unknown; possibly empty.
[[nodiscard]] QStringList planUnknowns(const QList<DealBuy>& buys);
[[nodiscard]] std::optional<QString> receiveOnLine(const BudgetPlan& plan, const std::optional<ReceiveOn>& receiveOn);
[[nodiscard]] std::optional<QString> topUpLine(const BudgetPlan& plan, const QMap<QString, qint64>& venueFunds,
                                               const QSet<QString>& saidVenues);
// The colour of a skin's rarity from the table, or none.
[[nodiscard]] std::optional<QRgb> rarityColorOf(const QString& marketName, const QHash<QString, QString>& rarities);

}  // namespace quandrel

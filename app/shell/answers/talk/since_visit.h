#pragma once
// What happened while the user was away.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/live/live_market.h"
#include "shell/live/live_records.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;

struct VisitOptions {
    // False once the view that asked has gone.
    std::function<bool()> alive;
    // How long the short path waits for the server's since-visit answer.
    std::chrono::milliseconds sinceLimit{2000};
};

// Reads and rewrites the last visit; the away card when an hour or more has passed, deferred
// from a day on; none otherwise.
[[nodiscard]] QCoro::Task<std::optional<IntentAnswer>> visit(ShellLive* live, std::optional<QString> userId,
                                                             VisitOptions options = {});

// "type|accountId|assetId", "-" for a missing part.
[[nodiscard]] QString issueKey(const Json& issue);
// The preference keys of the last visit and the warnings then seen.
[[nodiscard]] QString visitKey(const std::optional<QString>& userId);
[[nodiscard]] QString seenKey(const std::optional<QString>& userId);

struct AwayMore {
    std::optional<SinceVisit> more;
    std::optional<SalesWindowTotals> totals;
    std::optional<std::chrono::seconds> window;
};

[[nodiscard]] IntentAnswer awayCard(const ShellLive& live, const QDateTime& since, const std::vector<RecentSale>& recent,
                                    const std::vector<Json>& newIssues, const AwayMore& more = {});
[[nodiscard]] QList<DetailLine> sinceLines(const ShellLive& live, const std::optional<SinceVisit>& since);

}  // namespace quandrel

#pragma once
// Three cards the rule chain builds itself: sales over a period, the accounts, the held money.
// They only read the live store and the figures handed to them.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "shell/words/periods.h"
#include "utils/wide_math.h"

namespace quandrel {

class LiveFigures;

// The figures a sales card shows (the builder's named arguments).
struct SalesFigures final {
    std::optional<qint64> count;    // none while still loading
    // Wide: a window's figures are differences of server sums, shown as "—" when they do not fit.
    std::optional<wide::Int> revenue;  // none counts as 0
    std::optional<wide::Int> profit;
    std::vector<RecentSale> recent;
    std::optional<QString> currency;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    std::optional<QString> approx;  // "~" before an estimated profit
};

// What the sales rule read about one request; `card` builds the sales card over it. Kept by
// value for the life of the request's answer, the deferred part included.
struct SalesQuestion final {
    const LiveFigures* live = nullptr;
    int days = 1;
    std::optional<CalendarSpan> span;
    bool exact = false;
    QString windowWords;  // of the closed window; empty when not exact
    QString periodWords;  // "за неделю"
    bool losses = false;
    std::optional<DealQuery> query;
    std::function<bool(const QString&)> fits;  // none lets every name through

    [[nodiscard]] IntentAnswer card(const SalesFigures& figures) const;
};

// "с 13.06 15:30 по 14.06 15:30", in local time.
[[nodiscard]] QString windowWords(const QDateTime& from, const QDateTime& to);
[[nodiscard]] IntentAnswer accountsCard(const LiveFigures& live);
[[nodiscard]] IntentAnswer holdCard(const LiveFigures& live);
// An issue's text under the key; empty for anything that is no text, or an issue that is no object.
[[nodiscard]] QString issueFieldText(const Json& issue, const char* key);

}  // namespace quandrel

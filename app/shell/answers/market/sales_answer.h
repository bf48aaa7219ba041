#pragma once
// The answer to a question about the user's own sales: the waiting card the rule gives at once
// and the two builders that finish it, one over a rolling period and one over a closed window
// that lies in the past.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <optional>

#include "shell/answers/market/router_cards.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"

namespace quandrel {

class ShellLive;

// Whether one sold item's name matches what the ask names; no query or no name lets it through.
[[nodiscard]] bool fits(const std::optional<DealQuery>& query, const QString& name);

// The exact-window count is held in this range whatever the two answers say.
inline constexpr qint64 kWindowCountCap = 1'000'000;

// The sales card for one ask: finished at once for today, else a waiting card whose builder
// reads the asked period. heard is the mended lower-case ask; losses: it asks about losses.
[[nodiscard]] IntentAnswer salesAnswer(const QString& heard, bool losses, ShellLive* live, const QDateTime& now);

// The question as the rule reads it, with the single past day it names, if any.
struct SalesReading final {
    SalesQuestion question;
    QString label;
    std::optional<int> daysAgo;
};
[[nodiscard]] SalesReading readSales(const QString& heard, bool losses, ShellLive* live, const QDateTime& now);

// The builders the waiting cards run: each reads the store at the moment it runs.
[[nodiscard]] QCoro::Task<IntentAnswer> salesPeriodCard(SalesQuestion question, QPointer<ShellLive> live);
[[nodiscard]] QCoro::Task<IntentAnswer> salesWindowCard(SalesQuestion question, std::optional<int> daysAgo,
                                                       QPointer<ShellLive> live);

}  // namespace quandrel

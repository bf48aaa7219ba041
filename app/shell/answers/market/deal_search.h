#pragma once
// The answer to an ask for deals to buy: a waiting card titled by what the ask searches for, and
// the builder that fetches the deals through the live store and lists them.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

#include "models/quality_data.h"
#include "shell/cards/intent_answer.h"
#include "shell/live/live_market.h"
#include "shell/words/intent_query.h"

namespace quandrel {

class ShellLive;

// What the ask searches for, read once when it is asked: a later change of the store's settings
// does not change the search of a card already shown.
struct DealAsk final {
    QString heard;
    QString raw;
    DealQuery query;
    std::optional<double> bar;  // the lowest profit percent asked for
    bool best = false;
    bool arbitrageOrder = false;
    QString barWords;     // " от 15%"
    QString searchWords;  // "Ножи, до 20 000 ₽"
};

[[nodiscard]] DealAsk readDealAsk(const QString& heard, const QString& raw);
// "сделка", "сделки" or "сделок" after the count.
[[nodiscard]] QString dealsWord(qint64 count);

// The waiting card; basis reasoned for buy advice.
[[nodiscard]] IntentAnswer dealSearchCard(const QString& heard, const QString& raw, bool buyAdvice, ShellLive& live);
[[nodiscard]] QCoro::Task<IntentAnswer> dealsFoundCard(DealAsk ask, QPointer<ShellLive> live);
// The finished card over rows already found (the builder's last step, without the requests).
[[nodiscard]] IntentAnswer dealsCardOf(const DealAsk& ask, const DealQuery& completed, const DealsPage& page,
                                       const QualityData& colours, const QString& currency);

}  // namespace quandrel

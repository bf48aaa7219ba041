#pragma once
// One-off subscriptions the server watches for the user: a skin sells, leaves trade lock or
// reaches a price, or money on hold lands. Requests are read here, confirmed with a card whose
// primary button creates the subscription, and the list can be shown and thinned out.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class LiveFigures;
class ShellLive;

// What a request asks to be told.
struct SubscriptionAsk final {
    // "sold", "unlocked", "price", "price_above", "price_below", "money_landed"; none when unsaid.
    std::optional<QString> kind;
    std::optional<double> threshold;  // major units
    bool roubles = false;
    QString skinWords;  // what is left once the service words are out; may be empty
    bool operator==(const SubscriptionAsk&) const = default;
};

// None unless the text asks to be told when something happens.
[[nodiscard]] std::optional<SubscriptionAsk> parseSubscription(const QString& text);

// The card for a subscription request, or none when the request is not one.
[[nodiscard]] std::optional<IntentAnswer> subscriptionIntent(const QString& heard, const QString& typed, ShellLive* live);

// The list of what the user waits for, with a removal button per waiting row.
[[nodiscard]] IntentAnswer subscriptionsCard(ShellLive& live);

// "Когда «AWP | Asiimov (Field-Tested)» опустится до 3 000 ₽".
[[nodiscard]] QString describeSubscription(const QString& kind, const std::optional<QString>& skinName,
                                           std::optional<qint64> thresholdMinor, const std::optional<QString>& currency,
                                           const LiveFigures& live);

// Sends the subscription and gives the text the conversation shows in the card's place.
[[nodiscard]] QCoro::Task<QString> _subscribe(QPointer<ShellLive> live, Json body, QString awaited);

}  // namespace quandrel

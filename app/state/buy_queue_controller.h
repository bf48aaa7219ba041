#pragma once
// The holder of the signed-in user's buy queue. Every change replaces the state and writes it
// to the preferences under the user's own key; nothing is ever reported. A change of user
// makes a new controller, which starts empty and then reads that user's stored queue.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "models/buy_queue.h"
#include "platform/state_scope.h"

namespace quandrel {

class Preferences;

class BuyQueueController final : public QObject {
    Q_OBJECT
public:
    static inline const QString kBase = QStringLiteral("buy_queue_v1");

    // Without a user the queue lives in memory only.
    BuyQueueController(Preferences& prefs, std::optional<QString> userId);

    [[nodiscard]] const BuyQueueState& state() const { return _state; }
    [[nodiscard]] const std::optional<QString>& userId() const { return _userId; }

    // Adds the item, or removes every item of its name when one is queued.
    void toggle(const BuyQueueItem& item);
    void start();
    void skip();
    void markBought();
    // Ends the run; the items stay.
    void stop();
    void clear();

Q_SIGNALS:
    void changed();

private:
    void restore();
    void set(BuyQueueState state);
    void save() const;
    void markCurrent(const QString& status);

    Preferences& _prefs;
    const std::optional<QString> _userId;
    BuyQueueState _state;
};

// The scope's buy queue: changed() is emitted when a new user's controller replaces the old.
class BuyQueueHolder final : public Holder {
    Q_OBJECT
public:
    explicit BuyQueueHolder(StateScope& scope);
    [[nodiscard]] BuyQueueController& controller() const { return *_controller; }

private:
    void rebuild();
    StateScope& _scope;
    std::unique_ptr<BuyQueueController> _controller;
};

}  // namespace quandrel

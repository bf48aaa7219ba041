#pragma once
// The live feed of what the bots do on every account: each live event with a text type
// becomes one line, newest first, at most 150. The feed is never saved and starts empty for
// every signed-in user.
#include <QList>
#include <functional>
#include <optional>

#include "models/log_entry.h"
#include "platform/state_scope.h"
#include "state/live_events.h"
#include "utils/json.h"

namespace quandrel {

struct TickerEvent {
    LogEntry entry;
    QString accountLabel;  // "?" when the account is not among the held accounts
};

class LiveTickerController final : public Holder {
    Q_OBJECT
public:
    static constexpr int kMaxEvents = 150;

    explicit LiveTickerController(StateScope& scope);

    [[nodiscard]] const QList<TickerEvent>& events() const { return _events; }

    // The label and currency of an account by id, from the held account list.
    struct AccountRef {
        QString label;
        QString currency;
    };
    using AccountLookup = std::function<std::optional<AccountRef>(const QString& accountId)>;
    void setAccountLookup(AccountLookup lookup) { _lookup = std::move(lookup); }

    // One decoded live event; events without a text type, or with an account id of another
    // kind, add nothing.
    void handleEvent(const Json& event);

private:
    StateScope& _scope;
    QList<TickerEvent> _events;
    LiveEvents _live;
    AccountLookup _lookup;
};

}  // namespace quandrel

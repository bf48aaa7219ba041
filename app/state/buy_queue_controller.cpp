/*
 * Keeps one user's buy queue in memory and mirrors it to the preferences. Each editing method
 * copies the state, changes the copy and passes it to set, which stores, saves and then emits. The
 * holder owns the controller, forwards its signal and builds another when the session's user id
 * changes.
 */
#include "state/buy_queue_controller.h"

#include <QDateTime>

#include "platform/preferences.h"
#include "state/auth_controller.h"

namespace quandrel {

BuyQueueController::BuyQueueController(Preferences& prefs, std::optional<QString> userId)
    : _prefs(prefs), _userId(std::move(userId)) {
    restore();
}

void BuyQueueController::restore() {
    if (!_userId) return;
    try {
        const auto stored = _prefs.string(kBase + QLatin1Char('.') + *_userId);
        // The queue was once one for everyone on this computer; that copy is dropped unread.
        if (_prefs.contains(kBase)) _prefs.remove(kBase);
        if (!stored) return;
        _state = BuyQueueState::fromJson(parseJson(stored->toUtf8()));
        // Emitted inside the constructor, before the holder has connected, so the holder does not
        // forward it. On a change of user the holder emits its own signal after the rebuild.
        Q_EMIT changed();
    } catch (...) {
        // An unreadable stored queue leaves the state as it was.
    }
}

void BuyQueueController::set(BuyQueueState state) {
    _state = std::move(state);
    save();
    Q_EMIT changed();
}

void BuyQueueController::save() const {
    if (!_userId) return;
    try {
        _prefs.setString(kBase + QLatin1Char('.') + *_userId, QString::fromUtf8(dumpJson(_state.toJson())));
    } catch (...) {
        // The previous stored queue stays.
    }
}

void BuyQueueController::toggle(const BuyQueueItem& item) {
    BuyQueueState next = _state;
    if (next.contains(item.name)) {
        std::erase_if(next.items, [&](const BuyQueueItem& i) { return i.name == item.name; });
    } else {
        next.items.push_back(item);
    }
    set(std::move(next));
}

void BuyQueueController::start() {
    BuyQueueState next = _state;
    next.running = true;
    next.since = QDateTime::currentDateTimeUtc();
    set(std::move(next));
}

void BuyQueueController::markCurrent(const QString& status) {
    // With no current item nothing is saved or emitted.
    if (!_state.current()) return;
    BuyQueueState next = _state;
    for (BuyQueueItem& item : next.items) {
        if (item.status == QLatin1String("todo")) {
            item = item.withStatus(status);
            break;
        }
    }
    // Marking the last open item ends the run by itself.
    next.running = _state.running && next.todo() > 0;
    // Restarted at every mark, so it holds the time of the latest start or mark, not the beginning
    // of the run.
    next.since = QDateTime::currentDateTimeUtc();
    set(std::move(next));
}

void BuyQueueController::skip() { markCurrent(QStringLiteral("skipped")); }
void BuyQueueController::markBought() { markCurrent(QStringLiteral("bought")); }

void BuyQueueController::stop() {
    BuyQueueState next = _state;
    next.running = false;
    set(std::move(next));
}

void BuyQueueController::clear() { set(BuyQueueState{}); }

BuyQueueHolder::BuyQueueHolder(StateScope& scope) : _scope(scope) {
    rebuild();
    connect(&scope.get<SessionUserIdHolder>(), &Holder::changed, this, [this] {
        rebuild();
        Q_EMIT changed();
    });
}

void BuyQueueHolder::rebuild() {
    // The assignment destroys the previous controller and its connections, so a reference taken
    // from controller() must not be kept across a change of user.
    _controller = std::make_unique<BuyQueueController>(_scope.get<Preferences>(), _scope.get<SessionUserIdHolder>().get());
    connect(_controller.get(), &BuyQueueController::changed, this, &Holder::changed);
}

}  // namespace quandrel

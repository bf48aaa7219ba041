/*
 * A page enters through keep() and leaves through takeOver(), which hands it on alive, or through
 * discard(), which destroys it. After takeOver() the minimised flag stays set until resumed() or
 * discard() clears it. Each path emits changed(), even when the flag keeps its value.
 */
#include "state/venue_session.h"

namespace quandrel {

VenueSession::VenueSession(StateScope& scope) {
    // Sign-out and leaving the demo both end the figures' session.
    _registration = scope.get<LastFigures>().alsoClear(QStringLiteral("venue-session"), [this] { endSession(); });
}

VenueSession::~VenueSession() { QObject::disconnect(_subscription); }

void VenueSession::endSession() {
    // This already emits changed() while title, queue flag and profile hold their old values; the
    // emit below announces the cleared ones.
    discard();
    _title.clear();
    _queue = false;
    _profile.reset();
    Q_EMIT changed();
    Q_EMIT sessionEnded();
}

void VenueSession::keep(std::optional<QString> address, std::optional<QString> profile, bool queue, QString title,
                        QMetaObject::Connection subscription, std::unique_ptr<QObject> controller) {
    // A page kept over another ends the older one.
    if (_controller && _controller != controller) QObject::disconnect(_subscription);
    _address = std::move(address);
    _profile = std::move(profile);
    _queue = queue;
    _title = std::move(title);
    _subscription = subscription;
    _controller = std::move(controller);
    setMinimised(true);
}

void VenueSession::discard() {
    QObject::disconnect(_subscription);
    _subscription = {};
    _controller.reset();
    _address.reset();
    setMinimised(false);
}

void VenueSession::resumed() { setMinimised(false); }

VenueSession::Kept VenueSession::takeOver() {
    Kept kept{std::move(_controller), _subscription};
    _controller.reset();
    // Forgets the handle without disconnecting, so the connection stays live for the caller and a
    // later discard() can't cut it.
    _subscription = {};
    Q_EMIT changed();
    return kept;
}

void VenueSession::setMinimised(bool minimised) {
    _minimised = minimised;
    Q_EMIT changed();
}

}  // namespace quandrel

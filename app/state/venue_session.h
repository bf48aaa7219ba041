#pragma once
// The one venue page that stays alive while it is minimised: the browser keeps its page here,
// the resume bar shows while a page is kept, and the browser takes it over when it opens to
// resume. Lives for the whole run, but nothing of a user outlives his session: at sign-out and
// at leaving the demo the kept page is disposed and forgotten, and open pages are told to close.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/state_scope.h"
#include "services/last_figures.h"

namespace quandrel {

class VenueSession final : public Holder {
    Q_OBJECT
public:
    explicit VenueSession(StateScope& scope);
    ~VenueSession() override;

    // The page's web view controller and its address subscription, as the browser made them.
    struct Kept {
        std::unique_ptr<QObject> controller;
        QMetaObject::Connection subscription;
    };

    // Stores the page and marks it minimised.
    void keep(std::optional<QString> address, std::optional<QString> profile, bool queue, QString title,
              QMetaObject::Connection subscription, std::unique_ptr<QObject> controller);
    // Ends the kept page: the subscription cancelled, the controller disposed, the address
    // cleared. Title, queue flag and profile stay.
    void discard();
    // The browser resumed the page.
    void resumed();
    // The browser takes the controller and the subscription over; the session holds neither.
    [[nodiscard]] Kept takeOver();

    [[nodiscard]] bool minimised() const { return _minimised; }
    [[nodiscard]] bool holdsController() const { return _controller != nullptr; }
    [[nodiscard]] const std::optional<QString>& address() const { return _address; }
    [[nodiscard]] const QString& title() const { return _title; }
    [[nodiscard]] bool queue() const { return _queue; }
    [[nodiscard]] const std::optional<QString>& profile() const { return _profile; }
    // Follows the page's address while it is kept.
    void setAddress(std::optional<QString> address) { _address = std::move(address); }
    // The session ended: the kept page goes with everything known of it, and open pages close.
    void endSession();

Q_SIGNALS:
    // Open venue pages close at this.
    void sessionEnded();

private:
    void setMinimised(bool minimised);

    LastFigures::ClearRegistration _registration;
    std::unique_ptr<QObject> _controller;
    QMetaObject::Connection _subscription;
    std::optional<QString> _address;
    QString _title;
    bool _queue = false;
    std::optional<QString> _profile;
    bool _minimised = false;
};

}  // namespace quandrel

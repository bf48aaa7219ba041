#pragma once
// The hook through which any view hands a request text to the desktop shell's assistant. The
// running shell attaches its ask function at start and detaches it at its end; views offer their
// assistant actions only while one is attached (watch changed()). Without a shell, asking does
// nothing.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/state_scope.h"

namespace quandrel {

class DorudodAsk final : public Holder {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& request)>;

    explicit DorudodAsk(StateScope&) {}

    // The handler is known by its owner: detaching another owner's leaves it, and it goes when
    // its owner is destroyed. A later attach replaces the one held.
    static void attach(QObject* owner, Handler handler);
    static void detach(QObject* owner);
    [[nodiscard]] static bool attached();
    static void ask(const QString& request);
    [[nodiscard]] static QString whyPriceOf(const QString& marketHashName);

    // The current scope's hook, for watching changed().
    [[nodiscard]] static DorudodAsk& hook();

private:
    void drop();
    QPointer<QObject> _owner;
    Handler _handler;
    QMetaObject::Connection _ownerGone;
};

}  // namespace quandrel

#pragma once
// The one in-memory cache of what object panels read: a new panel shows the last answer at once,
// an answer younger than its age is not asked again, and callers of one key share the request
// under way. Keys are scoped by the sign-out generation, and sign-out empties it, so nothing read
// under one user is served to the next. A holder of the state scope.
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <any>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/reading.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"

namespace quandrel {

// A request under way that several callers wait for.
class TradeRequest final : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::any value;
    std::exception_ptr failure;

Q_SIGNALS:
    void finished();
};

class TradeCache final : public Holder {
    Q_OBJECT
public:
    explicit TradeCache(StateScope& scope);

    static constexpr std::chrono::seconds kDefaultTtl{60};
    std::function<QDateTime()> now;  // none: the objects' clock

    // The load's answer, that of a load under way, or the stored value when younger than ttl.
    template <class T>
    QCoro::Task<T> get(QString key, std::function<QCoro::Task<T>()> load, std::chrono::milliseconds ttl = kDefaultTtl,
                       bool force = false) {
        const QString k = scoped(key);
        if (!force) {
            const auto have = _have.constFind(k);
            if (have != _have.constEnd() && have->first.msecsTo(timeNow()) < ttl.count()) {
                if (const T* v = std::any_cast<T>(&have->second)) co_return *v;
            }
        }
        std::shared_ptr<TradeRequest> request;
        const auto asking = _asking.constFind(k);
        if (!force && asking != _asking.constEnd()) {
            request = *asking;
        } else {
            request = std::make_shared<TradeRequest>();
            _asking.insert(k, request);
            run(k, request, std::move(load));
        }
        if (!request->done) co_await qCoro(request.get(), &TradeRequest::finished);
        if (request->failure) std::rethrow_exception(request->failure);
        const T* v = std::any_cast<T>(&request->value);
        if (!v) throw std::bad_any_cast();
        co_return *v;
    }

    // The key as a panel's read source (platform/reading.h): it shows the stored value at once
    // and reads through the cache, a refresh loading anew; the load is told whether it is one.
    template <class T>
    [[nodiscard]] ReadSource<T> source(QString key, std::function<QCoro::Task<T>(bool force)> load,
                                       std::chrono::milliseconds ttl = kDefaultTtl) {
        ReadSource<T> s;
        s.peek = [this, key] { return peek<T>(key); };
        s.get = [this, key, load = std::move(load), ttl](bool force) {
            std::function<QCoro::Task<T>()> loading = [load, force] { return load(force); };
            return get<T>(key, std::move(loading), ttl, force);
        };
        return s;
    }

    // The stored value of the key when it is a T, whatever its age.
    template <class T>
    [[nodiscard]] std::optional<T> peek(const QString& key) {
        const auto have = _have.constFind(scoped(key));
        if (have == _have.constEnd()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&have->second)) return *v;
        return std::nullopt;
    }

    void clear();
    [[nodiscard]] int asking() const { return int(_asking.size()); }
    [[nodiscard]] int kept() const { return int(_have.size()); }

private:
    [[nodiscard]] QString scoped(const QString& key) const;
    [[nodiscard]] QDateTime timeNow() const;

    template <class T>
    void run(QString k, std::shared_ptr<TradeRequest> request, std::function<QCoro::Task<T>()> load) {
        auto drive = [](TradeCache* self, QPointer<TradeCache> alive, QString k, std::shared_ptr<TradeRequest> request,
                        std::function<QCoro::Task<T>()> load) -> QCoro::Task<> {
            try {
                T value = co_await load();
                request->value = value;
                if (alive) alive->_have.insert(k, {alive->timeNow(), std::any(std::move(value))});
            } catch (...) {
                request->failure = std::current_exception();
            }
            if (alive && alive->_asking.value(k) == request) alive->_asking.remove(k);
            request->done = true;
            Q_EMIT request->finished();
            Q_UNUSED(self);
        };
        start(drive(this, QPointer<TradeCache>(this), std::move(k), std::move(request), std::move(load)));
    }
    static void start(QCoro::Task<> task);

    LastFigures& _figures;
    LastFigures::ClearRegistration _registration;
    QHash<QString, std::pair<QDateTime, std::any>> _have;
    QHash<QString, std::shared_ptr<TradeRequest>> _asking;
};

}  // namespace quandrel

#pragma once
// The app-wide caches of skins' icon addresses and outside reference prices, by market hash
// name. Both live for the whole run, whoever is signed in: a name is asked of the server at
// most once once it has an answer, while a name whose request failed may be asked again.
// Failed requests are silent; the views keep their placeholders.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <optional>

#include "models/external_price.h"
#include "platform/state_scope.h"

namespace quandrel {

class NameBatcher;

class IconCacheController final : public Holder {
    Q_OBJECT
public:
    using Icons = QMap<QString, std::optional<QString>>;
    static constexpr std::chrono::milliseconds kBatchInterval{50};
    static constexpr int kBatchSize = 100;

    explicit IconCacheController(StateScope& scope);
    ~IconCacheController() override;

    // Name to icon address, or none when the server knows no icon.
    [[nodiscard]] const Icons& state() const { return _icons; }
    // Asked and settled, with or without an icon.
    [[nodiscard]] bool isAnswered(const QString& name) const { return _answered.contains(name); }
    // Gathers the name into the next batch unless it is answered or on its way.
    void request(const QString& name);
    // Asks for the names that are neither answered nor on their way; ends when that request
    // settled (at once when there is nothing to ask).
    QCoro::Task<> ensureLoaded(QStringList names);
    // Cancels the batch timer; no answer changes the state afterwards.
    void dispose();

Q_SIGNALS:
    // The names the last answer settled.
    void arrived(const QStringList& names);

private:
    StateScope& _scope;
    Icons _icons;
    QSet<QString> _answered;
    QSet<QString> _inFlight;
    NameBatcher* _batcher;
    bool _disposed = false;
};

class ExternalPriceController final : public Holder {
    Q_OBJECT
public:
    using Prices = QMap<QString, std::optional<ExternalPrice>>;

    explicit ExternalPriceController(StateScope& scope);

    [[nodiscard]] const Prices& state() const { return _prices; }
    // Only the names the answer names become answered; the others may be asked again.
    QCoro::Task<> ensureLoaded(QStringList names);

private:
    StateScope& _scope;
    Prices _prices;
    QSet<QString> _answered;
    QSet<QString> _inFlight;
};

}  // namespace quandrel

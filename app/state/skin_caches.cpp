#include "state/skin_caches.h"

#include <QPointer>

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/name_batcher.h"

namespace quandrel {
namespace {

// The distinct names neither answered nor on their way, in the order given.
QStringList wantedNames(const QStringList& names, const QSet<QString>& answered, const QSet<QString>& inFlight) {
    QStringList wanted;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (answered.contains(name) || inFlight.contains(name) || seen.contains(name)) continue;
        seen.insert(name);
        wanted.append(name);
    }
    return wanted;
}

}  // namespace

IconCacheController::IconCacheController(StateScope& scope) : _scope(scope) {
    NameBatcher::Send send = [this](QStringList slice) { launch(ensureLoaded(std::move(slice))); };
    _batcher = new NameBatcher(kBatchInterval, kBatchSize, NameBatcher::Release::allSlices, std::move(send), this);
}

IconCacheController::~IconCacheController() { dispose(); }

void IconCacheController::dispose() {
    _disposed = true;
    _batcher->stop();
}

void IconCacheController::setBatchIntervalForTests(std::chrono::milliseconds interval) { _batcher->setInterval(interval); }

void IconCacheController::request(const QString& name) {
    if (_disposed || _answered.contains(name) || _inFlight.contains(name)) return;
    _batcher->add(name);
}

QCoro::Task<> IconCacheController::ensureLoaded(QStringList names) {
    const QStringList wanted = wantedNames(names, _answered, _inFlight);
    if (wanted.isEmpty() || _disposed) co_return;
    for (const QString& name : wanted) _inFlight.insert(name);
    const QPointer<IconCacheController> alive(this);
    std::optional<Icons> answer;
    try {
        auto client = _scope.get<ApiClientHolder>().get();
        answer = co_await tiedTo(this, client->getIcons(wanted));
    } catch (const ApiException&) {
        // Silent: the names stay unanswered and may be asked again.
    } catch (...) {
        // Gone with the scope: nothing of it may be touched.
        if (alive)
            for (const QString& name : wanted) _inFlight.remove(name);
        throw;
    }
    for (const QString& name : wanted) _inFlight.remove(name);
    if (!answer || _disposed) co_return;
    // Names the answer lacks count as answered too: the server knows no icon for them.
    for (const QString& name : wanted) _answered.insert(name);
    Icons next = _icons;
    for (auto it = answer->cbegin(); it != answer->cend(); ++it) next.insert(it.key(), it.value());
    _icons = std::move(next);
    Q_EMIT changed();
    Q_EMIT arrived(wanted);
}

ExternalPriceController::ExternalPriceController(StateScope& scope) : _scope(scope) {}

QCoro::Task<> ExternalPriceController::ensureLoaded(QStringList names) {
    const QStringList wanted = wantedNames(names, _answered, _inFlight);
    if (wanted.isEmpty()) co_return;
    for (const QString& name : wanted) _inFlight.insert(name);
    const QPointer<ExternalPriceController> alive(this);
    std::optional<Prices> answer;
    try {
        auto client = _scope.get<ApiClientHolder>().get();
        answer = co_await tiedTo(this, client->getExternalPrices(wanted));
    } catch (const ApiException&) {
    } catch (...) {
        if (alive)
            for (const QString& name : wanted) _inFlight.remove(name);
        throw;
    }
    for (const QString& name : wanted) _inFlight.remove(name);
    if (!answer) co_return;
    Prices next = _prices;
    for (auto it = answer->cbegin(); it != answer->cend(); ++it) {
        _answered.insert(it.key());
        next.insert(it.key(), it.value());
    }
    _prices = std::move(next);
    Q_EMIT changed();
}

}  // namespace quandrel

/*
 * Fills two caches, icons and outside prices, along one path: wantedNames() filters the names,
 * askForWantedNames() marks the rest in _inFlight, awaits the server and unmarks them, and
 * ensureLoaded() merges the answer and emits changed(). Icon names may also come singly through
 * request(), which a NameBatcher gathers into slices for ensureLoaded(). The two differ in what
 * settles a name: an icon answer settles all that was asked, a price answer only the names in it.
 */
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
    // Given A, B, A, C with B answered, this yields A, C.
    QStringList wanted;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (answered.contains(name) || inFlight.contains(name) || seen.contains(name)) continue;
        seen.insert(name);
        wanted.append(name);
    }
    return wanted;
}

// Asks for the wanted names, marked on their way meanwhile. A failed ask answers nothing: the
// names stay unanswered and may be asked again.
template <class Answer, class Ask>
QCoro::Task<std::optional<Answer>> askForWantedNames(QObject* owner, QSet<QString>& inFlight, QStringList wanted,
                                                     Ask ask) {
    // Marked before the first suspension, so a second call made while this one waits leaves these
    // names out.
    for (const QString& name : wanted) inFlight.insert(name);
    // inFlight is a member of the owner, so after a failed wait it may be touched only if the
    // owner still lives.
    const QPointer<QObject> alive(owner);
    std::optional<Answer> answer;
    try {
        answer = co_await tiedTo(owner, ask(wanted));
    } catch (const ApiException&) {
    } catch (...) {
        // Gone with the scope: nothing of it may be touched.
        if (alive)
            for (const QString& name : wanted) inFlight.remove(name);
        // Passed on, so the caller's code after its co_await, which uses its own members, does not
        // run.
        throw;
    }
    for (const QString& name : wanted) inFlight.remove(name);
    co_return answer;
}

}  // namespace

IconCacheController::IconCacheController(StateScope& scope) : _scope(scope) {
    NameBatcher::Send send = [this](QStringList slice) { launch(ensureLoaded(std::move(slice))); };
    _batcher = new NameBatcher(kBatchInterval, kBatchSize, NameBatcher::Release::allSlices, std::move(send), this);
}

IconCacheController::~IconCacheController() { dispose(); }

void IconCacheController::dispose() {
    // Also closes request() and makes ensureLoaded() drop an answer that arrives later.
    _disposed = true;
    _batcher->stop();
}

void IconCacheController::request(const QString& name) {
    if (_disposed || _answered.contains(name) || _inFlight.contains(name)) return;
    _batcher->add(name);
}

QCoro::Task<> IconCacheController::ensureLoaded(QStringList names) {
    const QStringList wanted = wantedNames(names, _answered, _inFlight);
    if (wanted.isEmpty() || _disposed) co_return;
    const std::optional<Icons> answer =
        co_await askForWantedNames<Icons>(this, _inFlight, wanted, [this](const QStringList& asked) {
            return _scope.get<ApiClientHolder>().get()->getIcons(asked);
        });
    if (!answer || _disposed) co_return;
    // Names the answer lacks count as answered too: the server knows no icon for them.
    for (const QString& name : wanted) _answered.insert(name);
    Icons next = _icons;
    for (auto it = answer->cbegin(); it != answer->cend(); ++it) next.insert(it.key(), it.value());
    _icons = std::move(next);
    // Sent once _answered and _icons both hold the new names, so a slot may call isAnswered() or
    // state() at once.
    Q_EMIT changed();
    Q_EMIT arrived(wanted);
}

ExternalPriceController::ExternalPriceController(StateScope& scope) : _scope(scope) {}

QCoro::Task<> ExternalPriceController::ensureLoaded(QStringList names) {
    const QStringList wanted = wantedNames(names, _answered, _inFlight);
    if (wanted.isEmpty()) co_return;
    const std::optional<Prices> answer =
        co_await askForWantedNames<Prices>(this, _inFlight, wanted, [this](const QStringList& asked) {
            return _scope.get<ApiClientHolder>().get()->getExternalPrices(asked);
        });
    if (!answer) co_return;
    Prices next = _prices;
    for (auto it = answer->cbegin(); it != answer->cend(); ++it) {
        // Asked for A and B and answered with A alone, B stays out of _answered and is wanted
        // again next time.
        _answered.insert(it.key());
        next.insert(it.key(), it.value());
    }
    _prices = std::move(next);
    Q_EMIT changed();
}

}  // namespace quandrel

/*
 * Fetches venue links in batches and answers lookups from what has arrived. prefetch() marks a
 * name in _asked and gives it to the batcher, whose slices go to send(); that stores the links and
 * emits changed(), or after an ApiException unmarks the names. link() reads only _links and never
 * starts a request.
 */
#include "state/venue_link_cache.h"

#include <QPointer>

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/name_batcher.h"

namespace quandrel {

VenueLinkCache::VenueLinkCache(StateScope& scope) : _scope(scope) {
    NameBatcher::Send sendSlice = [this](QStringList slice) { launch(send(std::move(slice))); };
    _batcher = new NameBatcher(kBatchInterval, kBatchSize, NameBatcher::Release::oneSlice, std::move(sendSlice), this);
}

// The batcher's callback captures this, so it is stopped before the members go.
VenueLinkCache::~VenueLinkCache() { _batcher->stop(); }

void VenueLinkCache::setBatchIntervalForTests(std::chrono::milliseconds interval) { _batcher->setInterval(interval); }

void VenueLinkCache::prefetch(const QString& name) {
    if (_links.contains(name) || _asked.contains(name)) return;
    // Marked on entering the queue rather than on sending, so a repeat while the name waits adds
    // nothing.
    _asked.insert(name);
    _batcher->add(name);
}

// None stands both for a name with no links held and for one that lacks this kind.
std::optional<QString> VenueLinkCache::link(const QString& name, const char* kind) const {
    const auto it = _links.constFind(name);
    if (it == _links.cend()) return std::nullopt;
    const auto at = it->constFind(QString::fromLatin1(kind));
    if (at == it->cend()) return std::nullopt;
    return *at;
}

QCoro::Task<> VenueLinkCache::send(QStringList names) {
    const QPointer<VenueLinkCache> alive(this);
    std::optional<QMap<QString, QMap<QString, QString>>> answer;
    try {
        // The client current at the time of sending, not at the time of asking.
        auto client = _scope.get<ApiClientHolder>().get();
        answer = co_await tiedTo(this, client->getVenueLinks(names));
    } catch (const ApiException&) {
    }
    // The wait may outlast the cache, and both branches below touch its members.
    if (!alive) co_return;
    if (!answer) {
        // Forgotten, so a later prefetch asks again; names the answer lacked stay asked.
        for (const QString& name : names) _asked.remove(name);
        co_return;
    }
    for (auto it = answer->cbegin(); it != answer->cend(); ++it) _links.insert(it.key(), it.value());
    Q_EMIT changed();
}

}  // namespace quandrel

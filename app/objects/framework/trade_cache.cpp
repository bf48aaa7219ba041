/*
 * Ties the cache to sign-out: LastFigures clears it and supplies the generation that starts each
 * key.
 */
#include "objects/framework/trade_cache.h"

#include "objects/framework/object_clock.h"
#include "platform/launcher.h"

namespace quandrel {

TradeCache::TradeCache(StateScope& scope) : _figures(scope.get<LastFigures>()) {
    _registration = _figures.alsoClear(QStringLiteral("trade-cache"), [this] { clear(); });
}

// In generation 3 the key "a" becomes "3", U+0001, "a".
QString TradeCache::scoped(const QString& key) const {
    return QString::number(_figures.signOutGeneration()) + QChar(0x0001) + key;
}

QDateTime TradeCache::timeNow() const { return now ? now() : objectNow(); }

void TradeCache::clear() {
    _have.clear();
    // Callers already waiting hold their request themselves.
    _asking.clear();
}

void TradeCache::start(QCoro::Task<> task) { launch(std::move(task)); }

}  // namespace quandrel

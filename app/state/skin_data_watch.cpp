/*
 * Loads the rarity and origin data on first use and looks skins up in it. rarities() and origins()
 * each start a coroutine once, which waits for SkinData and hands the result to the setter; the
 * setter stores it and emits changed(), after which a view can ask again. The lookups accept the
 * null those getters return before anything has loaded.
 */
#include "state/skin_data_watch.h"

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/skin_data.h"

namespace quandrel {
namespace {
QCoro::Task<> fetchRarities(SkinDataWatch* watch) {
    std::optional<RarityMap> map;
    try {
        map = rarityMapFrom(co_await tiedTo(watch, SkinData::shared().skinRarities()));
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        co_return;  // the data stays absent; views draw without it
    }
    watch->setRarities(std::move(map));
}

QCoro::Task<> fetchOrigins(SkinDataWatch* watch) {
    std::optional<SkinOriginMap> map;
    try {
        map = co_await tiedTo(watch, SkinData::shared().skinOrigins());
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        co_return;
    }
    watch->setOrigins(std::move(map));
}
}  // namespace

const RarityMap* SkinDataWatch::rarities() {
    if (!_raritiesAsked) loadRarities();
    // Points into the member, so it holds only until the next setRarities().
    return _rarities ? &*_rarities : nullptr;
}

const SkinOriginMap* SkinDataWatch::origins() {
    if (!_originsAsked) loadOrigins();
    return _origins ? &*_origins : nullptr;
}

void SkinDataWatch::loadRarities() {
    // Set before the launch and never reset: a getter called while the load runs, or after it
    // failed, starts no second one.
    _raritiesAsked = true;
    launch(fetchRarities(this));
}

void SkinDataWatch::loadOrigins() {
    _originsAsked = true;
    launch(fetchOrigins(this));
}

void SkinDataWatch::setRarities(std::optional<RarityMap> rarities) {
    // Data put in from outside counts as asked for, so a later first read does not start a load
    // over it.
    _raritiesAsked = true;
    _rarities = std::move(rarities);
    Q_EMIT changed();
}

void SkinDataWatch::setOrigins(std::optional<SkinOriginMap> origins) {
    _originsAsked = true;
    _origins = std::move(origins);
    Q_EMIT changed();
}

RarityMap rarityMapFrom(const QHash<QString, QString>& codes) {
    RarityMap map;
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
        if (auto r = SkinRarityX::fromCode(it.value())) map.insert(it.key(), *r);
    return map;
}

std::optional<SkinRarity> rarityOfSkin(const RarityMap* map, const QString& marketName) {
    if (!map) return std::nullopt;
    const auto key = SkinInfo::parse(marketName).rarityKey();
    if (!key) return std::nullopt;
    const auto it = map->constFind(*key);
    if (it == map->constEnd()) return std::nullopt;
    return *it;
}

// Looks up by the same rarityKey() as rarityOfSkin(), and returns a copy that does not depend on
// the map's life.
std::optional<SkinOrigin> originOfSkin(const SkinOriginMap* map, const QString& marketName) {
    if (!map) return std::nullopt;
    const auto key = SkinInfo::parse(marketName).rarityKey();
    if (!key) return std::nullopt;
    const SkinOrigin* o = map->find(*key);
    if (!o) return std::nullopt;
    return *o;
}

}  // namespace quandrel

#include "models/skin_filter.h"

#include "utils/money_text.h"

namespace quandrel {
namespace {
bool passes(FilterChoice c, bool value) {
    return c == FilterChoice::any || (c == FilterChoice::yes) == value;
}
}  // namespace

const SkinFilter& SkinFilter::empty() {
    static const SkinFilter f;
    return f;
}

bool SkinFilter::matches(const SkinBoardRow& row, const QString& currency, std::optional<SkinRarity> rarity) const {
    const SkinInfo info = SkinInfo::parse(row.marketHashName);
    if (!states.isEmpty() && !states.contains(row.state)) return false;
    if (!passes(selling, row.selling)) return false;
    if (!categories.isEmpty() || includeOther) {
        const auto group = info.weaponCategory();
        if (!group ? !includeOther : !categories.contains(*group)) return false;
    }
    if (!exteriors.isEmpty() && (!info.exterior || !exteriors.contains(*info.exterior))) return false;
    if (!rarities.isEmpty()) {
        const auto tier = filterTier(rarity, row.marketHashName);
        if (!tier || !rarities.contains(*tier)) return false;
    }
    if (!passes(statTrak, info.statTrak)) return false;
    if (!passes(souvenir, info.souvenir)) return false;
    if (minPrice || maxPrice) {
        if (!row.ourPriceMinor) return false;
        const double price = double(*row.ourPriceMinor) / double(minorUnitDivisor(currency));
        if (minPrice && price < *minPrice) return false;
        if (maxPrice && price > *maxPrice) return false;
    }
    if (!passes(listed, row.listed > 0)) return false;
    if (!passes(soldThisMonth, row.soldMonth > 0)) return false;
    if (profitable != FilterChoice::any) {
        if (!row.profitPerSaleMinor) return false;
        if (!passes(profitable, *row.profitPerSaleMinor >= 0)) return false;
    }
    if (minDaysListed && (!row.daysListed || *row.daysListed < *minDaysListed)) return false;
    return true;
}

int SkinFilter::activeCount() const {
    int n = 0;
    n += !states.isEmpty();
    n += selling != FilterChoice::any;
    n += !categories.isEmpty() || includeOther;
    n += !exteriors.isEmpty();
    n += !rarities.isEmpty();
    n += statTrak != FilterChoice::any;
    n += souvenir != FilterChoice::any;
    n += minPrice.has_value() || maxPrice.has_value();
    n += listed != FilterChoice::any;
    n += soldThisMonth != FilterChoice::any;
    n += profitable != FilterChoice::any;
    n += minDaysListed.has_value();
    return n;
}

SkinFilter SkinFilter::copyWith(const Changes& c) const {
    SkinFilter f = *this;
    if (c.states) f.states = *c.states;
    if (c.selling) f.selling = *c.selling;
    if (c.categories) f.categories = *c.categories;
    if (c.includeOther) f.includeOther = *c.includeOther;
    if (c.exteriors) f.exteriors = *c.exteriors;
    if (c.rarities) f.rarities = *c.rarities;
    if (c.statTrak) f.statTrak = *c.statTrak;
    if (c.souvenir) f.souvenir = *c.souvenir;
    if (c.minPrice) f.minPrice = *c.minPrice;
    if (c.maxPrice) f.maxPrice = *c.maxPrice;
    if (c.listed) f.listed = *c.listed;
    if (c.soldThisMonth) f.soldThisMonth = *c.soldThisMonth;
    if (c.profitable) f.profitable = *c.profitable;
    if (c.minDaysListed) f.minDaysListed = *c.minDaysListed;
    return f;
}

}  // namespace quandrel

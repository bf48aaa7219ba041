/*
 * Holds the fixed table of deal kinds, looks a kind up by id, and gives the default ids and the
 * rarity names. The tables are function-local statics, built on first use and shared by reference.
 */
#include "screens/buy/buy_deal_kinds.h"

#include "l10n/deals_object_texts.h"

namespace quandrel {

using namespace Qt::StringLiterals;

const QList<DealKind>& dealKinds() {
    namespace dt = dealsObjectTexts;
    using dt::s;
    // The labels are read once, when the list is first built, and kept from then on.
    static const QList<DealKind> kinds{
        {u"arbitrage"_s, s(dt::kKindArbitrage), u"trending_up"_s, 0xFF45E89A},
        {u"sweep"_s, s(dt::kKindSweep), u"local_fire_department"_s, 0xFFFF4F73},
        {u"cycle"_s, s(dt::kKindCycle), u"auto_mode"_s, 0xFF45E89A},
        {u"pump"_s, s(dt::kKindPump), u"rocket_launch"_s, 0xFF2EE6F0},
        {u"flip"_s, s(dt::kKindFlip), u"shopping_cart_checkout"_s, 0xFFF2E35C},
        {u"swap"_s, s(dt::kKindSwap), u"swap_horiz"_s, 0xFF9D7BFF},
    };
    return kinds;
}

// The match is exact and case-sensitive, with null for an unknown id. The pointer leads into the
// static list, so it stays valid and is not the caller's to delete.
const DealKind* dealKindOf(const QString& id) {
    for (const DealKind& k : dealKinds()) {
        if (k.id == id) return &k;
    }
    return nullptr;
}

const QStringList& defaultDealKinds() {
    static const QStringList kinds{u"arbitrage"_s, u"sweep"_s, u"cycle"_s};
    return kinds;
}

// With no default case, a compiler can warn when a new rarity is left out.
QString dealRarityName(SkinRarity rarity) {
    switch (rarity) {
        case SkinRarity::consumerGrade: return u"consumerGrade"_s;
        case SkinRarity::industrialGrade: return u"industrialGrade"_s;
        case SkinRarity::milSpec: return u"milSpec"_s;
        case SkinRarity::restricted: return u"restricted"_s;
        case SkinRarity::classified: return u"classified"_s;
        case SkinRarity::covert: return u"covert"_s;
        case SkinRarity::contraband: return u"contraband"_s;
        case SkinRarity::extraordinary: return u"extraordinary"_s;
    }
    return {};
}

}  // namespace quandrel

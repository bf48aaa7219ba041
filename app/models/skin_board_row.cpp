/*
 * Reads the skin board and counts its rows for summary figures. SkinBoard::fromJson reads the rows
 * through SkinBoardRow::fromJson, which hands the nested marks to their own types. The summary
 * methods go through the rows anew at each call and store nothing, so they stay right when rows
 * change.
 */
#include "models/skin_board_row.h"

#include <algorithm>
#include <limits>

namespace quandrel {

// A word not listed here falls through to leading, not to unknown, which needs its own word. A new
// server state therefore looks like leading, and stays out of needsAttentionCount, until it is
// added here.
SkinState skinStateFrom(const QString& t) {
    if (t == QLatin1String("paused")) return SkinState::paused;
    if (t == QLatin1String("blocked")) return SkinState::blocked;
    if (t == QLatin1String("no_stock")) return SkinState::noStock;
    if (t == QLatin1String("undercut")) return SkinState::undercut;
    if (t == QLatin1String("stuck")) return SkinState::stuck;
    if (t == QLatin1String("unknown")) return SkinState::unknown;
    return SkinState::leading;
}

SkinBoardRow SkinBoardRow::fromJson(const Json& o) {
    SkinBoardRow r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    // A row that does not say is taken as selling.
    r.selling = jr::optBool(o, "selling", true);
    r.aggressive = jr::optBool(o, "aggressive", false);
    // Absent counts become 0, as does the floor, while the other prices, the cost and the profits
    // stay optional so that "not known" is not shown as a price of 0.
    r.listed = jr::optInt(o, "listed").value_or(0);
    r.ourPriceMinor = jr::optInt(o, "ourPriceMinor");
    r.rivalPriceMinor = jr::optInt(o, "rivalPriceMinor");
    r.floorMinor = jr::optInt(o, "floorMinor").value_or(0);
    r.soldMonth = jr::optInt(o, "soldMonth").value_or(0);
    r.costMinor = jr::optInt(o, "costMinor");
    r.costEstimated = jr::optBool(o, "costEstimated", false);
    r.profitPerSaleMinor = jr::optInt(o, "profitPerSaleMinor");
    r.profitMinMinor = jr::optInt(o, "profitMinMinor");
    r.profitMaxMinor = jr::optInt(o, "profitMaxMinor");
    r.steamPriceMinor = jr::optInt(o, "steamPriceMinor");
    r.lisPriceMinor = jr::optInt(o, "lisPriceMinor");
    r.daysListed = jr::optInt(o, "daysListed");
    r.held = jr::optInt(o, "held").value_or(0);
    r.locked = jr::optInt(o, "locked").value_or(0);
    r.nextUnlockAt = jr::lenientTime(o, "nextUnlockAt");
    // An absent state takes the same value as an unlisted word.
    r.state = skinStateFrom(jr::optString(o, "state").value_or(QStringLiteral("leading")));
    r.note = jr::optString(o, "note").value_or(QString());
    r.sweep = jr::objectIf<MarketSweep>(o, "sweep");
    r.saturating = jr::objectIf<MarketSaturation>(o, "saturating");
    // The order itself is not kept, just its text; without the object the text stays unset.
    if (const Json* order = jr::lenObject(o, "bestBuyOrder")) r.buyOrderText = jr::optString(*order, "text");
    r.fxText = fxMarkText(jr::raw(o, "fx"));
    r.demand = DemandMark::fromJson(jr::raw(o, "demand"));
    r.wall = WallTime::fromJson(jr::raw(o, "wall"));
    r.whale = WhaleMark::fromJson(jr::raw(o, "whale"));
    r.sweepEcho = SweepEcho::fromJson(jr::raw(o, "sweepEcho"));
    r.cyclePhase = CycleMark::fromJson(jr::raw(o, "cyclePhase"));
    r.casePresence = CasePresence::fromJson(jr::raw(o, "casePresence"));
    r.orderSupport = OrderSupportMark::fromJson(jr::raw(o, "orderSupport"));
    // Accepted with their kinds, not kept.
    (void)jr::lenientTime(o, "lastSoldAt");
    (void)jr::optString(o, "costBasis");
    return r;
}

// Adds up the listed copies of the rows, or gives nothing when the sum does not fit the result
// type.
std::optional<qint64> SkinBoard::listedCopies() const {
    // Two rows of 9223372036854775807 would already overflow a qint64; the wider type holds their
    // sum, so the range check below sees the true value.
    __int128 sum = 0;
    for (const SkinBoardRow& r : rows) sum += r.listed;
    if (sum > std::numeric_limits<qint64>::max() || sum < std::numeric_limits<qint64>::min()) return std::nullopt;
    return qint64(sum);
}

// Blocked, stuck and undercut count; paused, noStock and unknown do not.
qsizetype SkinBoard::needsAttentionCount() const {
    return std::count_if(rows.begin(), rows.end(), [](const SkinBoardRow& r) {
        return r.state == SkinState::blocked || r.state == SkinState::stuck || r.state == SkinState::undercut;
    });
}

qsizetype SkinBoard::pausedCount() const {
    return std::count_if(rows.begin(), rows.end(), [](const SkinBoardRow& r) { return r.state == SkinState::paused; });
}

// Goes by listed copies and not by state, so a paused row with 3 copies listed counts both here
// and in pausedCount.
qsizetype SkinBoard::skinsOnSale() const {
    return std::count_if(rows.begin(), rows.end(), [](const SkinBoardRow& r) { return r.listed > 0; });
}

SkinBoard SkinBoard::fromJson(const Json& o) {
    SkinBoard b;
    // Assigned only when sent, so otherwise the currency the board was created with remains.
    if (auto c = jr::optString(o, "currency")) b.currency = *c;
    b.rows = jr::objectList<SkinBoardRow>(o, "rows");
    b.cold = jr::optBool(o, "cold", false);
    return b;
}

}  // namespace quandrel

#include "models/skin_board_row.h"

namespace quandrel {

SkinState skinStateFrom(const QString& t) {
    if (t == QLatin1String("paused")) return SkinState::paused;
    if (t == QLatin1String("blocked")) return SkinState::blocked;
    if (t == QLatin1String("noStock")) return SkinState::noStock;
    if (t == QLatin1String("undercut")) return SkinState::undercut;
    if (t == QLatin1String("stuck")) return SkinState::stuck;
    if (t == QLatin1String("unknown")) return SkinState::unknown;
    return SkinState::leading;
}

SkinBoardRow SkinBoardRow::fromJson(const Json& o) {
    SkinBoardRow r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    r.selling = jr::optBool(o, "selling", true);
    r.listed = jr::optRounded(o, "listed").value_or(0);
    r.ourPriceMinor = jr::optRounded(o, "ourPriceMinor");
    r.soldMonth = jr::optRounded(o, "soldMonth").value_or(0);
    r.profitPerSaleMinor = jr::optRounded(o, "profitPerSaleMinor");
    r.daysListed = jr::optRounded(o, "daysListed");
    r.state = skinStateFrom(jr::optString(o, "state").value_or(QStringLiteral("leading")));
    r.whale = jr::lenRecord<WhaleMark>(o, "whale");
    r.wall = jr::lenRecord<WallTime>(o, "wall");
    r.saturating = jr::lenRecord<MarketSaturation>(o, "saturating");
    r.demand = jr::lenRecord<DemandMark>(o, "demand");
    r.sweepEcho = jr::lenRecord<SweepEcho>(o, "sweepEcho");
    r.cyclePhase = jr::lenRecord<CycleMark>(o, "cyclePhase");
    r.casePresence = jr::lenRecord<CasePresence>(o, "casePresence");
    r.orderSupport = jr::lenRecord<OrderSupportMark>(o, "orderSupport");
    if (const Json* fx = jr::lenObject(o, "fx")) r.fxText = fxMarkText(*fx);
    return r;
}

}  // namespace quandrel

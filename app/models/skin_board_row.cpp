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
    r.whale = WhaleMark::read(jr::field(o, "whale"));
    r.wall = WallTime::read(jr::field(o, "wall"));
    r.saturating = MarketSaturation::read(jr::field(o, "saturating"));
    r.demand = DemandMark::read(jr::field(o, "demand"));
    r.sweepEcho = SweepEcho::read(jr::field(o, "sweepEcho"));
    r.cyclePhase = CycleMark::read(jr::field(o, "cyclePhase"));
    r.casePresence = CasePresence::read(jr::field(o, "casePresence"));
    r.orderSupport = OrderSupportMark::read(jr::field(o, "orderSupport"));
    r.fxText = fxMarkText(jr::field(o, "fx"));
    return r;
}

}  // namespace quandrel

#pragma once
// One row of the skins board, as far as the filter and the row marks read it.
#include <QString>
#include <optional>

#include "models/mark_records.h"
#include "utils/json.h"

namespace quandrel {

enum class SkinState { paused, blocked, noStock, undercut, stuck, unknown, leading };
[[nodiscard]] SkinState skinStateFrom(const QString& text);  // "leading" for anything unknown

struct SkinBoardRow {
    QString marketHashName;
    bool selling = true;
    qint64 listed = 0;
    std::optional<qint64> ourPriceMinor;
    qint64 soldMonth = 0;
    std::optional<qint64> profitPerSaleMinor;
    std::optional<qint64> daysListed;
    SkinState state = SkinState::leading;

    std::optional<WhaleMark> whale;
    std::optional<WallTime> wall;
    std::optional<MarketSaturation> saturating;
    std::optional<DemandMark> demand;
    std::optional<SweepEcho> sweepEcho;
    std::optional<CycleMark> cyclePhase;
    std::optional<CasePresence> casePresence;
    std::optional<OrderSupportMark> orderSupport;
    std::optional<QString> fxText;

    [[nodiscard]] static SkinBoardRow fromJson(const Json& o);
};

}  // namespace quandrel

#pragma once
// The skins board: GET "/items/board" gives one row for every skin the bot sells for the
// user, with its prices, copies, profit, sale state and marks. Every key is strict (a value of
// the stated kind or absent) and whole numbers must be JSON integers; one bad row makes the
// whole board unreadable. The marks keep their own rules.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/mark_records.h"
#include "utils/json.h"

namespace quandrel {

enum class SkinState { paused, blocked, noStock, undercut, stuck, unknown, leading };
// Exact and case-sensitive; "leading" for any text it does not know.
[[nodiscard]] SkinState skinStateFrom(const QString& text);

struct SkinBoardRow {
    QString marketHashName;
    bool selling = true;
    bool aggressive = false;
    qint64 listed = 0;
    std::optional<qint64> ourPriceMinor;
    std::optional<qint64> rivalPriceMinor;
    qint64 floorMinor = 0;
    qint64 soldMonth = 0;
    std::optional<qint64> costMinor;
    bool costEstimated = false;
    std::optional<qint64> profitPerSaleMinor;
    std::optional<qint64> profitMinMinor;
    std::optional<qint64> profitMaxMinor;
    std::optional<qint64> steamPriceMinor;
    std::optional<qint64> lisPriceMinor;
    std::optional<qint64> daysListed;
    qint64 held = 0;
    qint64 locked = 0;
    std::optional<QDateTime> nextUnlockAt;  // none for a text that is not a time
    SkinState state = SkinState::leading;
    QString note;
    std::optional<MarketSweep> sweep;
    std::optional<MarketSaturation> saturating;
    std::optional<QString> buyOrderText;
    std::optional<QString> fxText;
    std::optional<DemandMark> demand;
    std::optional<WallTime> wall;
    std::optional<WhaleMark> whale;
    std::optional<SweepEcho> sweepEcho;
    std::optional<CycleMark> cyclePhase;
    std::optional<CasePresence> casePresence;
    std::optional<OrderSupportMark> orderSupport;

    [[nodiscard]] static SkinBoardRow fromJson(const Json& object);
    friend size_t qHash(const SkinBoardRow& r, size_t seed = 0) {
        seed = hashFields(seed, r.marketHashName, r.selling, r.aggressive, r.listed, r.ourPriceMinor, r.rivalPriceMinor,
                          r.floorMinor, r.soldMonth, r.costMinor, r.costEstimated, r.profitPerSaleMinor,
                          r.profitMinMinor, r.profitMaxMinor, r.steamPriceMinor, r.lisPriceMinor, r.daysListed);
        return hashFields(seed, r.held, r.locked, r.nextUnlockAt, r.state, r.note, r.sweep, r.saturating,
                          r.buyOrderText, r.fxText, r.demand, r.wall, r.whale, r.sweepEcho, r.cyclePhase,
                          r.casePresence, r.orderSupport);
    }
};

struct SkinBoard {
    QString currency = QStringLiteral("RUB");
    QList<SkinBoardRow> rows;
    bool cold = false;  // the bot has just started: no live listing figures yet

    // Copies listed over all rows; none when the sum does not fit.
    [[nodiscard]] std::optional<qint64> listedCopies() const;
    // Rows blocked, stuck or undercut.
    [[nodiscard]] qsizetype needsAttentionCount() const;
    [[nodiscard]] qsizetype pausedCount() const;
    // Rows with a copy listed.
    [[nodiscard]] qsizetype skinsOnSale() const;

    [[nodiscard]] static SkinBoard fromJson(const Json& object);
};

}  // namespace quandrel

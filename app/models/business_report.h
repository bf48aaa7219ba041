/*
 * Plain value types for one report, nested much as the answer nests them and each filled by its
 * own static fromJson. BusinessReport owns its sections and lists by value, so it can be copied
 * and kept after the JSON is gone. Plain numbers start at 0 and keep it when their key is absent;
 * optional ones stay none, so readers must test them before use.
 */
#pragma once
// The business report of GET "/accounts/business": a period of 7, 30 or 90 days as a
// business. Read strictly: a present key of the wrong kind, or a missing required object,
// fails the whole report. Money is whole minor units of the report's currency.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct PeriodFigures {
    qint64 sold = 0;
    qint64 landedMinor = 0;
    qint64 profitMinor = 0;
    qint64 costedCount = 0;
    qint64 estimatedCostCount = 0;
    std::optional<double> marginPercent;
    // Taken from the answer and not divided out of profitMinor and sold here.
    std::optional<qint64> profitPerSaleMinor;
    qint64 fxMinor = 0;
    qint64 fxCount = 0;
    [[nodiscard]] static PeriodFigures fromJson(const Json& object);
};

struct PeriodComparison {
    PeriodFigures current;
    PeriodFigures previous;
    bool comparable = false;
    std::optional<QString> caveat;
    std::optional<double> landedChangePercent;
    std::optional<double> profitChangePercent;
    // An amount in minor units, unlike the percentages around it.
    std::optional<qint64> profitDeltaMinor;
    std::optional<double> soldChangePercent;
    [[nodiscard]] static PeriodComparison fromJson(const Json& object);
};

// Filled by position in fromJson, so reordering the fields means reordering the values there.
struct CalendarDay {
    QString day;  // ISO-8601 date, Moscow time
    qint64 sold = 0;
    qint64 profitMinor = 0;
    [[nodiscard]] static CalendarDay fromJson(const Json& object);
};

// One step of the money's path; MoneyFlow holds eight of these. Also filled by position.
struct FlowStage {
    qint64 count = 0;
    qint64 amountMinor = 0;
    qint64 uncosted = 0;
    [[nodiscard]] static FlowStage fromJson(const Json& object);
};

struct MoneyFlow {
    FlowStage bought, inStock, locked, listed, idle, frozen, sold, inHold;
    // Comes from inside the "inHold" object, though FlowStage does not carry it.
    std::optional<QDateTime> nextSettlementAt;
    // None when the amount was not sent; 0 is a sent zero and means something else.
    std::optional<qint64> spendableMinor;
    qint64 accountsCovered = 0;
    qint64 accountsTotal = 0;
    [[nodiscard]] static MoneyFlow fromJson(const Json& object);
};

// Filled by position, like FlowStage.
struct Turnover {
    qint64 cogsMinor = 0;
    qint64 avgStockMinor = 0;
    std::optional<double> turnsPerYear;
    std::optional<double> daysOfStock;
    [[nodiscard]] static Turnover fromJson(const Json& object);
};

struct RoundGroup {
    QString key;  // a price band ("500-1000", "5000+") or a venue id
    qint64 rounds = 0;
    qint64 profitMinor = 0;
    std::optional<double> roiPercent;
    std::optional<double> medianDays;
    std::optional<double> p75Days;
    std::optional<double> roiPerDayPercent;
    // Not optional: 0 stands for an absent share as well.
    double lossShare = 0;
    qint64 estimatedRounds = 0;
    [[nodiscard]] static RoundGroup fromJson(const Json& object);
};

struct Cohort {
    // Text as sent; it is not parsed or checked as a date.
    QString weekStart;
    qint64 bought = 0;
    qint64 outlayMinor = 0;
    qint64 sold = 0;
    qint64 profitMinor = 0;
    qint64 held = 0;
    qint64 goneOther = 0;
    std::optional<double> sellThroughPercent;
    std::optional<double> realisedRoiPercent;
    std::optional<double> medianDays;
    [[nodiscard]] static Cohort fromJson(const Json& object);
};

struct SkinLine {
    QString marketHashName;
    qint64 profitMinor = 0;
    std::optional<double> shareOfProfit;
    bool dominant = false;
    // Empty when the answer gives no reason.
    QString why;
    [[nodiscard]] static SkinLine fromJson(const Json& object);
};

struct ForecastWeek {
    QString weekStart;
    qint64 rounds = 0;
    std::optional<double> ratio;
    [[nodiscard]] static ForecastWeek fromJson(const Json& object);
};

// A default-made report is valid and empty: zeros, empty lists and none.
struct BusinessReport {
    qint64 days = 0;
    // Applies when the answer names no currency. The amounts carry no currency of their own, so
    // show them with this one.
    QString currency = QStringLiteral("RUB");
    std::optional<QDateTime> generatedAt;  // as sent, not moved to local time
    PeriodComparison comparison;
    std::vector<CalendarDay> calendar;
    MoneyFlow flow;
    Turnover turnover;
    std::vector<RoundGroup> bands;
    std::vector<RoundGroup> venues;
    std::vector<Cohort> cohorts;
    std::vector<SkinLine> best;
    std::vector<SkinLine> worst;
    // This list and the four forecast fields after it come from one optional object and stay at
    // their defaults together when it is absent.
    std::vector<ForecastWeek> forecastWeeks;
    qint64 forecastRounds = 0;
    qint64 forecastPromisedMinor = 0;
    qint64 forecastMadeMinor = 0;
    std::optional<double> forecastRatio;
    // None when the share was not sent, while estimatedSaleCosts next to it falls to 0.
    std::optional<double> exactRubShare;
    qint64 estimatedSaleCosts = 0;
    QStringList projectLines;
    QStringList capitalLines;
    [[nodiscard]] static BusinessReport fromJson(const Json& object);
};

}  // namespace quandrel

#pragma once
// The small signal records that rows of the skins board and the buy board carry; each is
// present only when the server sent it complete.
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct WhaleMark {
    QString text;
    [[nodiscard]] static std::optional<WhaleMark> read(const Json* v);
};
struct WallTime {
    qint64 copies = 0;
    bool atLeast = false;
    std::optional<double> perDay;
    std::optional<double> days;
    std::optional<QString> refillText;
    [[nodiscard]] static std::optional<WallTime> read(const Json* v);
};
struct MarketSaturation {
    qint64 rivalsNow = 0;
    qint64 rivalsBefore = 0;
    double priceChangePercent = 0;
    QString explanation;  // worked out by the board's derived figures
    [[nodiscard]] static std::optional<MarketSaturation> read(const Json* v);
};
struct DemandMark {
    QString regime;  // "burst" or "drought"
    QString text;
    [[nodiscard]] bool burst() const { return regime == QLatin1String("burst"); }
    [[nodiscard]] static std::optional<DemandMark> read(const Json* v);
};
struct SweepEcho {
    qint64 daysToEcho = 0;
    QString text;
    [[nodiscard]] static std::optional<SweepEcho> read(const Json* v);
};
struct CycleMark {
    QString phase;  // "low" or "high"
    QString shortText;
    QString text;
    [[nodiscard]] static std::optional<CycleMark> read(const Json* v);
};
struct CasePresence {
    QString text;
    std::optional<QString> changeText;
    QStringList sites, enteredSites, leftSites;
    [[nodiscard]] static std::optional<CasePresence> read(const Json* v);
};
struct OrderSupportMark {
    QString shortText;
    QString text;
    bool covers = false;
    [[nodiscard]] static std::optional<OrderSupportMark> read(const Json* v);
};
// The text of an fx object whose verdict is "fx" or "mixed", when it is a non-empty text.
[[nodiscard]] std::optional<QString> fxMarkText(const Json* v);

}  // namespace quandrel

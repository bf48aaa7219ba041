#pragma once
// The small signal records that rows of the skins board and the buy board carry; each is
// present only when the server sent it complete. Each reads an object (jr::lenRecord hands it
// over) by the lenient rule and is nothing when a part it needs is missing.
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct WhaleMark {
    QString text;
    [[nodiscard]] static std::optional<WhaleMark> fromJson(const Json& object);
};
struct WallTime {
    qint64 copies = 0;
    bool atLeast = false;
    std::optional<double> perDay;
    std::optional<double> days;
    std::optional<QString> refillText;
    [[nodiscard]] static std::optional<WallTime> fromJson(const Json& object);
};
struct MarketSaturation {
    qint64 rivalsNow = 0;
    qint64 rivalsBefore = 0;
    double priceChangePercent = 0;
    QString explanation;  // worked out by the board's derived figures
    [[nodiscard]] static std::optional<MarketSaturation> fromJson(const Json& object);
};
struct DemandMark {
    QString regime;  // "burst" or "drought"
    QString text;
    [[nodiscard]] bool burst() const { return regime == QLatin1String("burst"); }
    [[nodiscard]] static std::optional<DemandMark> fromJson(const Json& object);
};
struct SweepEcho {
    qint64 daysToEcho = 0;
    QString text;
    [[nodiscard]] static std::optional<SweepEcho> fromJson(const Json& object);
};
struct CycleMark {
    QString phase;  // "low" or "high"
    QString shortText;
    QString text;
    [[nodiscard]] static std::optional<CycleMark> fromJson(const Json& object);
};
struct CasePresence {
    QString text;
    std::optional<QString> changeText;
    QStringList sites, enteredSites, leftSites;
    [[nodiscard]] static std::optional<CasePresence> fromJson(const Json& object);
};
struct OrderSupportMark {
    QString shortText;
    QString text;
    bool covers = false;
    [[nodiscard]] static std::optional<OrderSupportMark> fromJson(const Json& object);
};
// The text of an fx object whose verdict is "fx" or "mixed", when it is a non-empty text.
[[nodiscard]] std::optional<QString> fxMarkText(const Json& fx);

}  // namespace quandrel

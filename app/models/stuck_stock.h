#pragma once
// Copies that left the trade lock long ago and are still unsold (GET
// "/sell-channels/stuck-stock"). Numbers are read leniently (anything but a number is 0);
// texts strictly (a text or absent).
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct StuckCauseTotal {
    QString cause;  // "under_be" when the copies are under break-even
    QString text;
    qint64 copies = 0;
    qint64 outlayMinor = 0;
    qint64 shortMinor = 0;
    [[nodiscard]] static StuckCauseTotal fromJson(const Json& object);
};

// Another sale channel for a stuck skin.
struct StuckDoor {
    QString title;
    qint64 netMinor = 0;  // per copy through that channel
    bool clears = false;  // pays not below the purchase cost
    // Any value: a door only for an object whose "title" is a text.
    [[nodiscard]] static std::optional<StuckDoor> fromJson(const Json& value);
};

// A swap through Tradeit for a stuck skin.
struct StuckSwap {
    qint64 directMinor = 0;
    qint64 viaTradeMinor = 0;
    double gainPercent = 0;
    QString takeName;  // comes with another week of trade lock
    bool clears = false;
    // Any value: a swap only for an object whose "takeName" is a text.
    [[nodiscard]] static std::optional<StuckSwap> fromJson(const Json& value);
};

struct StuckSkin {
    QString marketHashName;
    qint64 copies = 0;
    qint64 outlayMinor = 0;
    qint64 shortMinor = 0;  // short of break-even at the book price
    QString causeText;
    std::optional<double> marketSalesPerWeek;
    std::optional<StuckDoor> door;
    std::optional<StuckSwap> swap;
    [[nodiscard]] static StuckSkin fromJson(const Json& object);
};

struct StuckStockReport {
    std::optional<QString> currency;
    qint64 stuckAfterDays = 14;
    qint64 copies = 0;
    qint64 outlayMinor = 0;
    qint64 shortMinor = 0;
    std::vector<StuckCauseTotal> byCause;
    qint64 doorsClearCopies = 0;
    qint64 doorsClearOverBookMinor = 0;
    std::vector<StuckSkin> skins;

    [[nodiscard]] bool hasUnderBreakEven() const;
    [[nodiscard]] static StuckStockReport fromJson(const Json& object);
};

}  // namespace quandrel

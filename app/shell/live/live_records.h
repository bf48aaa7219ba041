#pragma once
// The small records the live data store reads or shapes itself: settlement days, price wars,
// what one skin's requests give together, the assistant's question offers, the user's buying
// preferences, Tradeit's batch rule and what happened since the last visit.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/assistant_records.h"
#include "models/buy_recommendation.h"
#include "models/skin_board_row.h"
#include "shell/live/intent_step.h"
#include "utils/json.h"

namespace quandrel {

// One day on which sale proceeds are released.
struct SettlementDay final {
    QDateTime date;
    qint64 amountMinor = 0;
    qint64 count = 0;
    // None when `date` does not read as a time (turned into text when it is none).
    [[nodiscard]] static std::optional<SettlementDay> fromJson(const Json& object);
};

struct SettlementCalendar final {
    std::optional<qint64> accountsCovered;
    std::optional<qint64> accountsTotal;
    QString currency = QStringLiteral("RUB");
    QList<SettlementDay> days;  // earliest first
    [[nodiscard]] static SettlementCalendar fromJson(const Json& answer);
};

// One listed skin caught in a race of undercutting.
struct PriceWar final {
    QString marketHashName;
    std::optional<QString> accountLabel;
    std::optional<QDateTime> since;
    qint64 sends = 0;
    bool held = false;
    // None without a text `marketHashName`.
    [[nodiscard]] static std::optional<PriceWar> fromJson(const Json& object);
    // The answer's `wars` (missing: none; other elements skipped).
    [[nodiscard]] static QList<PriceWar> listFromJson(const Json& answer);
};

// What the store learns about one skin in one go; a part whose request failed is empty.
struct SkinFacts final {
    std::optional<qint64> lisPriceMinor;
    std::optional<qint64> steamPriceMinor;
    std::optional<BuyRecommendation> bestDeal;
    std::optional<SkinBoardRow> boardRow;
    QMap<QString, QString> links;
    QString currency = QStringLiteral("RUB");
};

// A ready-made question the assistant offers.
struct DorudodOffer final {
    QString key;
    QString title;
    std::optional<QString> subtitle;
    QList<IntentStep> steps;  // the first is the primary one

    [[nodiscard]] static std::optional<DorudodOffer> fromJson(const Json& entry);
    // The valid entries of the answer's `offers` list, in order.
    [[nodiscard]] static QList<DorudodOffer> listFromJson(const Json& answer);
};

// The user's buying preferences as the assistant keeps them.
struct DorudodPreferences final {
    std::optional<qint64> budgetMinor;
    QStringList venues;
    QStringList kinds;
    QString currency = QStringLiteral("RUB");
    QString words;  // the server's own short description, beside the preferences object
    // From the answer's `preferences` object and its `words`; empty preferences when they are missing.
    [[nodiscard]] static DorudodPreferences fromJson(const Json& answer);
    // No venues, no kinds and no budget; the words do not count.
    [[nodiscard]] bool isEmpty() const { return venues.isEmpty() && kinds.isEmpty() && !budgetMinor; }
    bool operator==(const DorudodPreferences&) const = default;
};

// Tradeit's batch rule: copies of one skin per batch and minutes between two batches.
struct TradeitBatches final {
    int perSkin = 5;
    int cooldownMinutes = 10;
    // A rule only for an object with `perSkin` above 0 and `cooldownMinutes` of 0 or more.
    [[nodiscard]] static std::optional<TradeitBatches> from(const Json& value);
    bool operator==(const TradeitBatches&) const = default;
};

// What happened since the user's last visit.
struct SinceVisit final {
    struct Landed {
        qint64 amountMinor = 0;
        qint64 count = 0;
        QString currency;
    };
    QList<Landed> landed;
    qint64 unlocked = 0;
    QList<SkinMove> rises;
    QList<SkinMove> falls;
    QStringList told;
    [[nodiscard]] static SinceVisit fromJson(const Json& answer);
    [[nodiscard]] bool isEmpty() const {
        return landed.isEmpty() && unlocked == 0 && rises.isEmpty() && falls.isEmpty() && told.isEmpty();
    }
};

// The currency reinvestment offer.
struct ReinvestOffer final {
    QString ask;
    qint64 freedMinor = 0;
    QString subtitle;
    QString text;
    QString title;
    bool operator==(const ReinvestOffer&) const = default;
};

}  // namespace quandrel

#pragma once
// Small records of the assistant, the policy simulation, crafts and the support chat.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// One turn of the assistant's conversation as the server keeps it.
struct OracleTurn {
    QString role;    // "user" or "dorudod"
    QString text;
    std::optional<QString> title;
    QString source;  // "telegram" or "app"
    std::optional<QDateTime> createdAt;
    std::optional<QString> rulesAsked;
    std::optional<Json> planSpec;
    std::optional<QString> id;

    [[nodiscard]] static OracleTurn fromJson(const Json& object);
};

// A skin whose price moved since the last visit; none when the value does not give one.
struct SkinMove {
    QString name;
    double percent = 0;
    [[nodiscard]] static std::optional<SkinMove> fromJson(const Json& value);
};

struct SaleProbabilityScore {
    bool available = false;
    std::optional<QString> reason;
    std::optional<double> scorePercent;
    std::optional<QString> dataScope;
    std::optional<qint64> sampleSize;
    qint64 soldWithinDays = 0;
    QString methodology;
    [[nodiscard]] static SaleProbabilityScore fromJson(const Json& object);
};

struct PolicySimulationCurrencyResult {
    QString currency;
    qint64 estimatedClearedCount = 0;
    qint64 estimatedPricedOutCount = 0;
    std::optional<double> clearRatePercent;
    qint64 estimatedRevenue = 0;
    qint64 actualRevenue = 0;
    std::optional<qint64> estimatedMargin;
    [[nodiscard]] static PolicySimulationCurrencyResult fromJson(const Json& object);
};

struct PolicySimulationResult {
    qint64 windowDays = 0;
    qint64 snapshotCount = 0;
    qint64 salesConsidered = 0;
    std::optional<qint64> price;
    std::optional<QString> currency;
    std::optional<SaleProbabilityScore> saleProbability;
    std::vector<PolicySimulationCurrencyResult> perCurrency;
    QString caveat;
    [[nodiscard]] static PolicySimulationResult fromJson(const Json& object);
};

struct CraftPrepareResult {
    bool ready = false;
    std::optional<QString> checklistText;
    QString message;
    [[nodiscard]] static CraftPrepareResult fromJson(const Json& object);
};

struct ChatMessage {
    QString id;
    bool fromMe = false;
    QString text;
    std::optional<QString> marketHashName;
    QDateTime createdAt;
    [[nodiscard]] static ChatMessage fromJson(const Json& object);
};

enum class LossCause { fx, purchase, lockFall, avoidable, unknown };
// The keys of the money-insight answers: "fx", "purchase", "lock_fall", "avoidable", "unknown".
[[nodiscard]] QString lossCauseKey(LossCause cause);
[[nodiscard]] std::optional<LossCause> lossCauseFromKey(const QString& key);

enum class ChartPeriod { day, week, month };
enum class TakeTone { take, caution, skip, more };

}  // namespace quandrel

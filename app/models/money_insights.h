#pragma once
// The money insights the server works out over sales and stock: loss causes, profit and loss
// per account, what the stock would fetch, and the challenger ranker's shadow run. Read
// strictly: a value of the wrong kind anywhere fails the whole answer; missing keys give 0,
// none, the stated text or an empty list.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "models/assistant_records.h"
#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// The cause whose wire key is exactly the text; unknown for anything else, none included.
[[nodiscard]] LossCause lossCauseFrom(const std::optional<QString>& key);

struct CauseTotal {
    qint64 count = 0;
    qint64 lossMinor = 0;       // positive for a loss
    qint64 avoidableMinor = 0;
    [[nodiscard]] static CauseTotal fromJson(const Json& object);
    bool operator==(const CauseTotal&) const = default;
};

// Always all five causes, so views look any of them up without a check.
class CausesMap {
public:
    // Any value: an object gives each cause from its wire key (an entry that is no object is
    // all zero); anything else gives five zero totals.
    [[nodiscard]] static CausesMap fromJson(const Json& value);
    [[nodiscard]] const CauseTotal& operator[](LossCause cause) const { return _totals[size_t(cause)]; }
    [[nodiscard]] static constexpr size_t size() { return 5; }

private:
    std::array<CauseTotal, 5> _totals{};
};

struct LossTotal {
    QString currency = QStringLiteral("RUB");
    qint64 losingSales = 0;
    qint64 lossMinor = 0;
    qint64 estimatedCostSales = 0;
    CausesMap causes;
    [[nodiscard]] static LossTotal fromJson(const Json& object);
};

struct LossSkin {
    QString marketHashName = QStringLiteral("?");
    QString currency = QStringLiteral("RUB");
    qint64 losingSales = 0;
    qint64 lossMinor = 0;
    LossCause mainCause = LossCause::unknown;
    [[nodiscard]] static LossSkin fromJson(const Json& object);
};

struct LossMonth {
    QString month;
    QString currency = QStringLiteral("RUB");
    qint64 losingSales = 0;
    qint64 lossMinor = 0;
    CausesMap causes;
    [[nodiscard]] static LossMonth fromJson(const Json& object);
};

// GET "/accounts/loss-causes".
struct LossCauseReport {
    qint64 days = 0;
    std::vector<LossTotal> totals;
    std::vector<LossSkin> skins;
    std::vector<LossMonth> months;
    qint64 skippedReferenceCost = 0;
    [[nodiscard]] static LossCauseReport fromJson(const Json& object);
};

struct PnlWindow {
    qint64 days = 0;
    qint64 soldCount = 0;
    qint64 turnoverMinor = 0;
    qint64 profitMinor = 0;
    qint64 costedCount = 0;
    qint64 estimatedCostCount = 0;
    qint64 cancelledCount = 0;
    std::optional<double> roiPercent;
    [[nodiscard]] static PnlWindow fromJson(const Json& object);
};

// One account of GET "/accounts/pnl-by-account".
struct AccountPnl {
    QString accountId;
    QString label = QStringLiteral("?");
    QString currency = QStringLiteral("RUB");
    std::optional<qint64> capitalMinor;
    std::vector<PnlWindow> windows;
    // The first window of that many days.
    [[nodiscard]] std::optional<PnlWindow> window(qint64 days) const;
    [[nodiscard]] static AccountPnl fromJson(const Json& object);
};

// The whole answer of GET "/accounts/pnl-by-account": its list "accounts".
struct PnlByAccount {
    std::vector<AccountPnl> accounts;
    [[nodiscard]] static PnlByAccount fromJson(const Json& object);
};

// The week's profit of the accounts in one currency: the sum of each such account's first
// 7-day window; none when no account has one, or when the sum does not fit.
[[nodiscard]] std::optional<qint64> pnlProfitIn(const std::vector<AccountPnl>& accounts, const QString& currency);

struct Concentration {
    QString marketHashName = QStringLiteral("?");
    QString currency = QStringLiteral("RUB");
    qint64 count = 0;
    qint64 bookValueMinor = 0;
    double sharePercent = 0;
    [[nodiscard]] static Concentration fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(marketHashName, currency, count, bookValueMinor, sharePercent);
    }
};

struct RealisableTotal {
    QString currency = QStringLiteral("RUB");
    qint64 copies = 0;
    qint64 skins = 0;
    qint64 bookValueMinor = 0;
    qint64 realisableMonthMinor = 0;
    qint64 realisableNowMinor = 0;
    qint64 netMonthMinor = 0;
    qint64 netNowMinor = 0;
    std::optional<double> monthHaircutPercent;
    std::optional<double> nowHaircutPercent;
    qint64 copiesBeyondMonthDemand = 0;
    qint64 skinsWithUnknownDemand = 0;
    [[nodiscard]] static RealisableTotal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(currency, copies, skins, bookValueMinor, realisableMonthMinor, realisableNowMinor,
                        netMonthMinor, netNowMinor, monthHaircutPercent, nowHaircutPercent, copiesBeyondMonthDemand,
                        skinsWithUnknownDemand);
    }
};

// GET "/accounts/what-if-sell".
struct WhatIfSell {
    std::vector<RealisableTotal> totals;
    std::vector<Concentration> concentration;
    qint64 failedAccounts = 0;
    [[nodiscard]] std::optional<Concentration> concentrationOf(const QString& marketHashName,
                                                               const QString& currency) const;
    [[nodiscard]] static WhatIfSell fromJson(const Json& object);
};

struct ShadowInput {
    QString label;
    [[nodiscard]] static ShadowInput fromJson(const Json& object);
};

// Whole numbers of a pick are cut toward zero.
struct ShadowPick {
    qint64 rank = 0;
    QString marketHashName;
    double outlayRub = 0;
    std::optional<double> promise;
    std::optional<qint64> rulesPlace;
    bool rulesPicked = false;
    std::vector<ShadowInput> why;
    [[nodiscard]] static ShadowPick fromJson(const Json& object);
};

struct ShadowLeading {
    QString input;
    qint64 picks = 0;
};

// GET "/admin/challenger/shadow" for one ranker.
struct ChallengerShadow {
    QString ranker;
    std::optional<QString> day;
    QStringList rankers;
    std::vector<ShadowPick> rows;
    std::vector<ShadowPick> rulesOnly;
    std::optional<double> overlap;
    double laidRub = 0;
    double rulesLaidRub = 0;
    std::vector<ShadowLeading> leading;
    std::optional<QString> note;
    [[nodiscard]] static ChallengerShadow fromJson(const Json& object);
};

}  // namespace quandrel

#pragma once
// The live store's figures: the day's and the week's sales, the balances, the deals worth
// buying, the health issues, the accounts, the idle money and the offers, with the words the
// desk and the answers say them in. The store fills them; views read them and hear `changed()`.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "models/balance_records.h"
#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/market_account.h"
#include "models/sales_records.h"
#include "models/setup_gaps.h"
#include "shell/live/live_records.h"
#include "utils/json.h"
#include "utils/wide_math.h"

namespace quandrel {

// The desk's deals worth buying: at least 15 % on Lis-skins, best first.
[[nodiscard]] QList<BuyRecommendation> dealsWorthBuying(const BuyRecommendationsResult& answer);
// The digits of the list's length below 60, else "60+".
[[nodiscard]] QString dealsCountText(qsizetype count);

class LiveFigures : public QObject {
    Q_OBJECT
public:
    explicit LiveFigures(QObject* parent = nullptr);
    ~LiveFigures() override;

    // The wall clock every age and window reads; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // ---- day figures ----
    std::optional<qint64> daySold;
    std::optional<qint64> dayRevenueMinor;
    std::optional<qint64> dayProfitMinor;
    std::optional<qint64> dayCosted;
    std::optional<qint64> dayEstimated;
    QString dayCurrency = QStringLiteral("RUB");
    std::vector<RecentSale> recentSales;
    std::optional<QDateTime> dayAt;

    // ---- week figures ----
    std::optional<qint64> weekProfitMinor;
    QString weekCurrency = QStringLiteral("RUB");
    std::optional<qint64> weekSold;
    std::optional<qint64> weekCosted;
    std::optional<qint64> weekEstimated;

    // ---- balances ----
    std::vector<AccountBalance> balances;
    QString mainCurrency = QStringLiteral("RUB");
    // The sums over the accounts in the main currency: none before the balances are read and
    // none when a sum leaves the 64-bit range, which the *Unfit flag tells apart.
    std::optional<qint64> marketMinor;
    std::optional<qint64> holdMinor;
    bool marketUnfit = false;
    bool holdUnfit = false;
    QList<std::pair<QString, wide::Int>> otherCurrencyMinor;  // in order of first appearance

    // ---- deals, health and accounts ----
    QList<BuyRecommendation> deals;
    std::optional<qint64> dealsTotal;
    // Read here; written by the store and, through the setter, by the desk and tests.
    const std::vector<Json>& issues = _issues;
    void setIssues(std::vector<Json> list) { _issues = std::move(list); }
    bool issuesLoaded = false;
    std::optional<QDateTime> updatedAt;
    std::vector<MarketAccount> accounts;
    int unread = 0;
    void setAccounts(std::vector<MarketAccount> accounts, int unread);

    // ---- insight warm-up ----
    std::optional<qint64> idleMinor;
    std::optional<QString> idleCurrency;
    const std::optional<qint64>& activeAlerts = _activeAlerts;
    void setActiveAlerts(std::optional<qint64> count) { _activeAlerts = count; }
    std::optional<ReinvestOffer> reinvestOffer;
    QList<DorudodOffer> offers;

    // ---- figures ----
    void takeBalances(std::vector<AccountBalance> list);
    void takeDaySales(const SalesStats& stats, std::optional<QDateTime> at = std::nullopt);
    // A wrong-shaped answer changes nothing.
    void takeOverview(const Json& overview);
    void takeSetupGaps(std::vector<SetupGap> gaps);
    void restoreKept();
    void takeFxReinvest(const Json& answer);
    void takeDorudodOffers(const Json& answer);
    [[nodiscard]] static std::optional<CurrencyTotal> mainTotal(const std::vector<CurrencyTotal>& totals);

    [[nodiscard]] bool loaded() const;
    [[nodiscard]] int running() const;
    [[nodiscard]] int errors() const;
    [[nodiscard]] std::vector<SetupGap> setupGaps() const;
    [[nodiscard]] std::vector<SetupGap> openSetupGaps() const;
    [[nodiscard]] std::vector<SetupGap> purchaseKeyGaps() const;
    // True once the server's gap list was read in this run or restored from the kept figures.
    [[nodiscard]] bool hasServerGaps() const { return _setupGaps.has_value(); }

    // ---- figures in words ----
    [[nodiscard]] QString money(qint64 amountMinor, const std::optional<QString>& currency = std::nullopt) const;
    [[nodiscard]] QString signedMoney(qint64 amountMinor, const std::optional<QString>& currency = std::nullopt) const;
    [[nodiscard]] static QString pct(double value, int digits = 1, bool showSign = true);
    [[nodiscard]] static QString plural(qint64 count, const QString& one, const QString& few, const QString& many);
    [[nodiscard]] std::optional<QString> dayProfitText() const;
    [[nodiscard]] bool dayProfitApproximate() const;
    [[nodiscard]] std::optional<QString> dayCostNote() const;
    [[nodiscard]] std::optional<QString> weekProfitText() const;
    [[nodiscard]] bool weekProfitApproximate() const;
    [[nodiscard]] std::optional<QString> weekCostNote() const;
    [[nodiscard]] std::optional<QString> updatedAgoWords() const;
    [[nodiscard]] std::optional<QString> dayStaleWords() const;
    [[nodiscard]] QString otherBalancesWords() const;
    // A balance sum's text: none while unread, "—" for a sum that does not fit.
    [[nodiscard]] std::optional<QString> marketText() const;
    [[nodiscard]] std::optional<QString> holdText() const;
    [[nodiscard]] qint64 dealsCount() const;
    [[nodiscard]] QString dealsCountWords() const;
    [[nodiscard]] QStringList sayings() const;
    [[nodiscard]] QString factsForAi() const;
    static constexpr qsizetype kFactsLimit = 1900;

Q_SIGNALS:
    void changed();

protected:
    void _changed();
    void _fresh();
    // The object entries of a health answer's `issues`.
    [[nodiscard]] static std::vector<Json> _healthIssues(const Json& answer);

    std::vector<Json> _issues;
    std::optional<qint64> _activeAlerts;
    std::optional<std::vector<SetupGap>> _setupGaps;

private:
    // After the store closes it says nothing more.
    [[nodiscard]] virtual bool _closed() const = 0;

    bool _accountsNoticePending = false;
};

}  // namespace quandrel

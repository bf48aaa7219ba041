#pragma once
// The summaries around the dashboard's account list, drawn from what the dashboard already holds:
// the fleet line over the list, the report pills under it, the portfolio's trend and the market's
// movers. None of them asks the server.
#include <QHash>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/account_problem.h"
#include "models/buy_recommendation.h"
#include "models/history_records.h"
#include "models/market_account.h"
#include "models/market_records.h"
#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "models/sales_records.h"

class QLabel;

namespace quandrel {

class CountPill;

struct FleetFigures {
    int trading = 0;
    int total = 0;
    int needingUser = 0;
    int tradeBans = 0;
    int automatic = 0;
    std::optional<qint64> weekProfit;  // in weekCurrency
    QString weekCurrency;
    std::optional<PortfolioTotal> portfolio;
};

[[nodiscard]] FleetFigures fleetFigures(const std::vector<MarketAccount>& accounts,
                                        const QHash<QString, std::optional<AccountProblem>>& problems,
                                        const std::optional<std::vector<AccountPnl>>& pnl,
                                        const std::optional<std::vector<PortfolioTotal>>& portfolio);
// "2 из 2 торгуют".
[[nodiscard]] QString fleetHeadText(const FleetFigures& f);
// "за 7 дней +1 200 ₽ · портфель 48 000 ₽", empty without either part.
[[nodiscard]] QString fleetSubLine(const FleetFigures& f);

class FleetLine final : public QWidget {
    Q_OBJECT
public:
    FleetLine(const FleetFigures& figures, bool allAutomatic, bool compact, std::function<void()> onAutoMode,
              QWidget* parent = nullptr);
    [[nodiscard]] QString headText() const;
    // The pills in their order: "needs", "ban" (when shown) and "auto".
    [[nodiscard]] QList<CountPill*> pills() const { return _pills; }

private:
    QLabel* _head = nullptr;
    QLabel* _sub = nullptr;
    QList<CountPill*> _pills;
};

// One report pill: what it reads and where it leads.
struct SummaryPill {
    QString key;  // "health", "deals", "portfolio", "revenue", "recap", "analytics"
    QString text;
    std::optional<QRgb> colour;
    QString icon;
    bool lit = false;
    std::optional<QString> tooltip;
};

struct SummaryInputs {
    std::optional<qint64> healthScore;
    std::optional<qsizetype> issueCount;
    std::optional<std::vector<BuyRecommendation>> deals;
    std::optional<std::vector<PortfolioTotal>> portfolio;
    std::optional<std::vector<CurrencyTotal>> sales;
};

[[nodiscard]] std::vector<SummaryPill> summaryPills(const SummaryInputs& in);
// Green from 80, yellow from 50, else red.
[[nodiscard]] QRgb healthScoreColour(qint64 score);

// The portfolio's 30 days in one currency, oldest first.
class PortfolioTrendCard final : public QWidget {
    Q_OBJECT
public:
    PortfolioTrendCard(const QString& currency, const std::vector<PortfolioSnapshotPoint>& history,
                       QWidget* parent = nullptr);
    [[nodiscard]] int pointCount() const { return _points; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _points = 0;
};

// At most five movers of the last day; a tap opens the skin's history.
class MarketTrendsCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMostMovers = 5;
    MarketTrendsCard(const std::vector<MarketMover>& movers, std::optional<qint64> tracked,
                     std::function<void(const QString&)> onOpen, QWidget* parent = nullptr);
    [[nodiscard]] QList<QWidget*> lines() const { return _lines; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QWidget*> _lines;
};

}  // namespace quandrel

#pragma once
// Read-only cards that turn the server's analyses of one customer's trading into sentences:
// how the bot's price decisions worked out, whether a higher ask slows sales, what the stock on
// hand should bring, money frozen in copies that never sold, skins about to run out and
// profitable skins not in stock. They hold no state and ask nothing.
#include <QWidget>

#include "models/decision_records.h"

namespace quandrel {

class DecisionsCard final : public QWidget {
    Q_OBJECT
public:
    explicit DecisionsCard(const DecisionReport& report, QWidget* parent = nullptr);
    // The lines of one scorecard's money block.
    [[nodiscard]] static QStringList moneyLines(const DecisionMoney& money, const QString& currency);
    [[nodiscard]] static QString title(const SourceScorecard& card);
    [[nodiscard]] static QString hourLine(const QuietHourCheck& check);
};

class ElasticityRow final : public QWidget {
    Q_OBJECT
public:
    explicit ElasticityRow(const SkinElasticity& skin, QWidget* parent = nullptr);
};

class ElasticityCard final : public QWidget {
    Q_OBJECT
public:
    explicit ElasticityCard(const ElasticityReport& report, QWidget* parent = nullptr);
};

class ForecastCard final : public QWidget {
    Q_OBJECT
public:
    explicit ForecastCard(const CapitalPlan& capitalPlan, QWidget* parent = nullptr);
};

class IdleCapitalCard final : public QWidget {
    Q_OBJECT
public:
    explicit IdleCapitalCard(const IdleCapital& idle, QWidget* parent = nullptr);
};

class StockoutRow final : public QWidget {
    Q_OBJECT
public:
    StockoutRow(const StockoutRisk& risk, const QString& currency, QWidget* parent = nullptr);
};

class StockGapRow final : public QWidget {
    Q_OBJECT
public:
    StockGapRow(const StockGap& gap, const QString& currency, QWidget* parent = nullptr);
};

}  // namespace quandrel

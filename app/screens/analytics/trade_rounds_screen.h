#pragma once
// The trade rounds screen: for a chosen period, what the bought-and-sold copies earned, by
// currency, by skin and round by round with the forecast against the fact, from one paged
// report of the server.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/report_records.h"
#include "platform/app_context.h"

class QStackedLayout;
class QTabBar;

namespace quandrel {

class AppBar;
class ChoiceMenuButton;
class LazyRows;

class TradeRoundsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPage = 200;

    explicit TradeRoundsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] const std::optional<TradeRoundsReport>& report() const { return _report; }
    [[nodiscard]] const std::vector<TradeRound>& rounds() const { return _rounds; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool loadingMore() const { return _loadingMore; }
    [[nodiscard]] ChoiceMenuButton* periodMenu() const { return _period; }
    [[nodiscard]] QTabBar* tabs() const { return _tabs; }
    // Rounds the report still promises beyond the loaded ones (0 once an empty page ended paging).
    [[nodiscard]] qint64 remaining() const;

    // Sets the period, drops the report and loads its first page (the same period reloads).
    void choosePeriod(int days);
    void reload();
    QCoro::Task<> more();

    // The venue words of a round's buying venue.
    [[nodiscard]] static QString venueWord(const QString& venue);
    // Days with one decimal below 10, whole from 10 up.
    [[nodiscard]] static QString daysText(double days);
    [[nodiscard]] QWidget* roundCard(const TradeRound& round);
    [[nodiscard]] QWidget* skinCard(const SkinRecord& skin, const QString& fallbackCurrency);
    [[nodiscard]] QWidget* header(const TradeRoundsReport& report);

Q_SIGNALS:
    void redrawn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> load();
    void redraw();
    void redrawPeriod();
    void lastMade();

    AppContext _ctx;
    AppBar* _bar;
    ChoiceMenuButton* _period = nullptr;
    QTabBar* _tabs;
    QStackedLayout* _stack;
    QWidget* _status = nullptr;
    QWidget* _pages = nullptr;
    QStackedLayout* _pageStack = nullptr;
    LazyRows* _skins = nullptr;
    LazyRows* _roundList = nullptr;

    int _days = 60;
    std::optional<TradeRoundsReport> _report;
    std::vector<TradeRound> _rounds;
    std::optional<QString> _error;
    bool _loadingMore = false;
    bool _pagingEnded = false;
    quint64 _generation = 0;
};

}  // namespace quandrel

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
#include "platform/reading.h"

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
    [[nodiscard]] const std::optional<TradeRoundsReport>& report() const { return _read.value(); }
    [[nodiscard]] const std::vector<TradeRound>& rounds() const { return _rounds; }
    [[nodiscard]] std::optional<QString> error() const;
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
    // The first page's rounds start the list anew.
    void takeFirstPage();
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
    // The period is the one chosen as a read starts; a read for an earlier choice is dropped.
    Reading<TradeRoundsReport> _read{this};
    // The rounds of the first page and of every further page taken.
    std::vector<TradeRound> _rounds;
    bool _loadingMore = false;
    bool _pagingEnded = false;
};

}  // namespace quandrel

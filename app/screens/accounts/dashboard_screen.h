#pragma once
// The classic accounts screen: every account with its one problem, bot switch and week's
// profit, in one order (those that need the user first); the fleet line above, the report pills
// and trend cards below. From 1000 px the chosen (else the most urgent) account's detail stands
// beside the list. The fleet actions (start or stop all, automatic mode for all, fixes, the
// self-check) start here too.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/account_problem.h"
#include "models/blocker.h"
#include "models/buy_recommendation.h"
#include "models/health_records.h"
#include "models/history_records.h"
#include "models/market_account.h"
#include "models/market_records.h"
#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "models/sales_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "state/live_events.h"

class QLabel;

namespace quandrel {

class AccountDetailScreen;
class AppBar;
class FleetLine;
class IconButton;
class KitButton;
class KitSwitch;
class LazyRows;
class LiveTicker;
class PendingSteamSetupCard;
class PullRefreshScroll;

// The week's figure of a row: "−120 ₽ / 7 дн.", none for a week without sales or profit.
[[nodiscard]] std::optional<QString> weekProfitText(const PnlWindow& week, const QString& currency);
[[nodiscard]] QRgb weekProfitColour(const PnlWindow& week);
[[nodiscard]] QString weekProfitTip(const PnlWindow& week);
// The icon of one self-check entry.
[[nodiscard]] QString selfCheckIconFor(const HealthIssue& check);
struct AccountRowInput {
    MarketAccount account;
    std::optional<AccountProblem> problem;
    std::optional<HealthIssue> secondary;
    std::optional<PnlWindow> week;
    bool selected = false;
    std::optional<QString> missed;
    // The status line's "цикл …" age as the list was built (empty when not shown).
    QString cycleAgo;
};

// Changes whenever anything the row shows or its buttons act on does; the look counter makes
// every row anew after a change of look or language.
[[nodiscard]] quint64 accountRowStamp(const AccountRowInput& in, quint64 look);

class DashboardAccountRow final : public QWidget {
    Q_OBJECT
public:
    DashboardAccountRow(AccountRowInput input, std::function<void()> onTap, std::function<void(bool)> onSwitch,
                        std::function<void()> onFix, QWidget* parent = nullptr);
    [[nodiscard]] const AccountRowInput& input() const { return _in; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QRgb statusColour() const { return _statusColour; }
    [[nodiscard]] QString dotTip() const { return _dotTip; }
    [[nodiscard]] QString chipText() const { return _chipText; }
    [[nodiscard]] QLabel* profit() const { return _profit; }
    [[nodiscard]] KitSwitch* botSwitch() const { return _switch; }
    [[nodiscard]] KitButton* fixButton() const { return _fix; }
    [[nodiscard]] QString secondaryText() const;
    [[nodiscard]] bool hasMissedLine() const { return _missed; }
    void tap();

private:
    AccountRowInput _in;
    std::function<void()> _onTap;
    QRgb _statusColour = 0;
    QRgb _dotColour = 0;
    QString _dotTip;
    QString _chipText;
    QLabel* _status = nullptr;
    QLabel* _secondary = nullptr;
    QLabel* _profit = nullptr;
    KitSwitch* _switch = nullptr;
    KitButton* _fix = nullptr;
    bool _missed = false;
};

class DashboardScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1000;
    static constexpr int kWideListFrom = 1500;
    static constexpr int kListWide = 540;
    static constexpr int kListNarrow = 440;
    static constexpr int kListMost = 820;
    static constexpr int kCompactBelow = 560;

    explicit DashboardScreen(const AppContext& context, QWidget* parent = nullptr);

    // The loads; none fails outwards, and of one kind only the newest answer applies.
    QCoro::Task<> loadHealth();
    QCoro::Task<> loadBlockers();
    QCoro::Task<> loadPnl();
    QCoro::Task<> loadMissed();
    QCoro::Task<> loadMarketTrends();
    void loadCommandCenterSummary();
    // Pull to refresh and the retry: accounts, health, blockers and profit.
    QCoro::Task<> reloadAll();

    // The actions.
    QCoro::Task<> toggleBot(QString accountId, bool running);
    QCoro::Task<> confirmSetAllRunning(bool start);
    QCoro::Task<> openAutoMode();
    QCoro::Task<> setAllAutoMode(bool on);
    QCoro::Task<> fix(MarketAccount account, AccountProblem problem);
    QCoro::Task<> runSelfCheck();
    QCoro::Task<> openAddAccountDialog();
    QCoro::Task<> showHealthLegendDialog();
    // The menu's entries by value: "check", "legend", "all".
    void runMenu(const QString& value);
    [[nodiscard]] QStringList menuTexts() const;
    // Pushes the screen a summary pill names ("health", "deals", …).
    QCoro::Task<> openPill(QString key);

    // What is shown.
    [[nodiscard]] bool isWide() const { return _wide; }
    [[nodiscard]] bool isCompact() const;
    // The rows made now (those near the view), top to bottom; a row the list drops is deleted.
    [[nodiscard]] QList<DashboardAccountRow*> rows() const;
    // Every account's row, made or not.
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] LazyRows* rowList() const { return _rows; }
    [[nodiscard]] AccountDetailScreen* detail() const;
    [[nodiscard]] FleetLine* fleetLine() const;
    [[nodiscard]] QStringList pillTexts() const;
    [[nodiscard]] QWidget* body() const { return _bodyView; }
    [[nodiscard]] QWidget* listPane() const;
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] IconButton* menuButton() const { return _menu; }
    [[nodiscard]] PullRefreshScroll* scroll() const;
    [[nodiscard]] std::optional<std::vector<HealthIssue>> issues() const;
    [[nodiscard]] const std::optional<QList<Blocker>>& blockers() const { return _blockers.value(); }
    [[nodiscard]] QMap<QString, QString> missedLines() const { return _missed.value().value_or(QMap<QString, QString>{}); }
    [[nodiscard]] bool autoBusy() const { return _autoBusy; }
    // How many rebuilds the list took (benches and tests read it).
    [[nodiscard]] int rebuilds() const { return _rebuilds; }
    // The account's problem from what the screen holds now.
    [[nodiscard]] std::optional<AccountProblem> problemOf(const MarketAccount& account) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void scheduleRebuild();

private:
    void rebuild();
    void place();
    void setHead(const std::vector<MarketAccount>& accounts, const QHash<QString, std::optional<AccountProblem>>& problems);
    void setTail(bool any);
    DashboardAccountRow* makeRow(int index);
    void setUpReads();
    void groupIssues();
    void groupBlockers();
    void onLiveEvent(const Json& event);
    void selectAccount(const QString& id);
    void openDetail(const QString& id);
    QCoro::Task<> reread();
    QCoro::Task<> showSelfCheckResultDialog(SelfCheckResult result);
    [[nodiscard]] const std::vector<HealthIssue>& issuesFor(const QString& accountId) const;
    [[nodiscard]] const QList<Blocker>& blockersFor(const QString& accountId) const;

    AppContext _ctx;
    AppBar* _bar = nullptr;
    IconButton* _menu = nullptr;
    QWidget* _bodyView = nullptr;
    LazyRows* _rows = nullptr;
    // Above the rows: the fleet line, the pending setup card and the list's empty, failed or
    // loading view; below them: the pills, the trend cards and the live feed. Each piece is
    // made again only when what it shows changed.
    QWidget* _head = nullptr;
    QWidget* _tail = nullptr;
    PendingSteamSetupCard* _pending = nullptr;
    QPointer<FleetLine> _fleet;
    QPointer<QWidget> _state;
    QPointer<QWidget> _pills;
    QPointer<QWidget> _trend;
    QPointer<QWidget> _moversCard;
    QPointer<LiveTicker> _ticker;
    std::optional<quint64> _fleetKey;
    std::optional<quint64> _pillsKey;
    std::optional<quint64> _stateKey;
    std::optional<quint64> _trendKey;
    std::optional<quint64> _moversKey;
    std::optional<quint64> _tickerKey;
    // Bumped whenever the portfolio history or the movers are read anew.
    quint64 _trendSerial = 0;
    quint64 _moversSerial = 0;
    // Bumped by a change of look or language: every piece is made again in it.
    quint64 _look = 0;
    // The rows' records in list order, as the list's maker reads them.
    std::vector<AccountRowInput> _rowInputs;
    QStringList _rowKeys;
    QPointer<AccountDetailScreen> _detail;
    QString _detailFor;
    bool _wide = false;
    bool _compact = true;
    bool _rebuildQueued = false;
    int _rebuilds = 0;

    // The reads; a failed one keeps the figures from before. The issues and blockers are also
    // kept by account id, in the server's order, grouped once per answer.
    Reading<HealthSummary> _health{this};
    Reading<QList<Blocker>> _blockers{this};
    Reading<std::vector<AccountPnl>> _pnl{this};
    Reading<QMap<QString, QString>> _missed{this};
    Reading<MarketTrends> _trends{this};
    Reading<std::vector<PortfolioTotal>> _portfolio{this};
    Reading<std::vector<CurrencyTotal>> _sales{this};
    Reading<std::vector<PortfolioSnapshotPoint>> _history{this};
    Reading<std::vector<BuyRecommendation>> _deals{this};
    QHash<QString, std::vector<HealthIssue>> _issuesBy;
    // How many issues the last health answer had: a longer list buzzes.
    std::optional<std::size_t> _issueCount;
    QHash<QString, QList<Blocker>> _blockersBy;
    std::optional<QString> _selected;
    bool _autoBusy = false;
    LiveEvents _alerts;
};

}  // namespace quandrel

#pragma once
// The desktop's live data store: the one door through which the desktop, the assistant and the
// answer panels read server figures. It polls the summary requests (day sales and health every
// tick, the heavier ones on every fifth), shows the kept last figures at once, says its figures
// in words, and forwards the assistant's and the panels' other requests, each through the
// client current at the moment it is sent. After dispose it sends nothing.
//
// The store is made of its parts, one header each: the figures (live_figures.h, the QObject
// that says `changed()`), the assistant (live_assistant.h), the market reads and the deal
// search (live_market.h), the team (live_team.h) and the skin data (live_skin_data.h). Code
// that reads one part takes that part; this header is for code that needs the whole store.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "shell/live/live_assistant.h"
#include "shell/live/live_figures.h"
#include "shell/live/live_market.h"
#include "shell/live/live_skin_data.h"
#include "shell/live/live_team.h"

namespace quandrel {

class ApiClient;

[[nodiscard]] QCoro::Task<QList<BuyRecommendation>> fetchDealsWorthBuying(std::shared_ptr<ApiClient> client);

class ShellLive final : public LiveFigures,
                        public LiveAssistant,
                        public LiveMarket,
                        public LiveTeam,
                        public LiveSkinData {
    Q_OBJECT
public:
    using ClientFn = std::function<std::shared_ptr<ApiClient>()>;

    ShellLive(std::shared_ptr<ApiClient> client, ClientFn currentClient, QObject* parent = nullptr);
    ~ShellLive() override;

    // ---- connection and lifecycle ----
    std::shared_ptr<ApiClient> client;
    ClientFn currentClient;

    static constexpr std::chrono::milliseconds kTickInterval{120'000};
    // Tests shorten the refresh period; it takes effect at the next start or resume.
    void setTickInterval(std::chrono::milliseconds interval) { _interval = interval; }
    [[nodiscard]] int ticks() const { return _ticks; }
    [[nodiscard]] bool timerRunning() const { return _timer != nullptr; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    void start();
    QCoro::Task<> refresh();
    void pause();
    void resume();
    void dispose();

    // ---- the figures' own reads ----
    QCoro::Task<std::vector<AccountBalance>> readBalances();
    QCoro::Task<> refreshSetupGaps();
    QCoro::Task<> warmInsights();

private:
    // The figures whose answers are applied only when no later-sent one was applied before.
    enum class Figure { daySales, health, overview, balances, deals, setupGaps, capital, alerts, reinvest, offers };

    // What the parts ask of the store.
    [[nodiscard]] std::shared_ptr<ApiClient> _api() const override;
    [[nodiscard]] QObject* _owner() override { return this; }
    [[nodiscard]] QDateTime _now() const override { return now(); }
    [[nodiscard]] SkinCatalog* _catalog() const override { return catalog.get(); }
    [[nodiscard]] const LiveFigures& _figures() const override { return *this; }
    [[nodiscard]] bool _closed() const override { return _disposed; }

    void armTimer();
    void dropTimer();
    [[nodiscard]] quint64 ask(Figure figure);
    [[nodiscard]] bool answerFits(Figure figure, quint64 sent);

    // A background read of one figure's answer, handed to `take` when no later-sent one was applied
    // before; a failure keeps the last figures.
    QCoro::Task<> readFigure(Figure figure, QString path, QList<std::pair<QString, QString>> query,
                             void (ShellLive::*take)(const Json&));
    void takeHealth(const Json& answer);
    QCoro::Task<> fetchDaySales();
    QCoro::Task<> fetchBalances();
    QCoro::Task<> fetchDeals();
    QCoro::Task<> readCapital();
    QCoro::Task<> readAlerts();

    std::unique_ptr<QTimer> _timer;
    std::chrono::milliseconds _interval = kTickInterval;
    int _ticks = 0;
    bool _disposed = false;
    bool _catalogAsked = false;
    std::optional<QDateTime> _insightsAt;
    std::map<Figure, quint64> _sent;
    std::map<Figure, quint64> _applied;
};

}  // namespace quandrel

#pragma once
// The desktop's live data store: the one door through which the desktop, the assistant and the
// answer panels read server figures. It polls the summary requests (day sales and health every
// tick, the heavier ones on every fifth), shows the kept last figures at once, says its figures
// in words, and forwards the assistant's and the panels' other requests, each through the
// client current at the moment it is sent. After dispose it sends nothing.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/balance_records.h"
#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/figures_answers.h"
#include "models/history_records.h"
#include "models/line_explanation.h"
#include "models/market_account.h"
#include "models/market_records.h"
#include "models/oracle_records.h"
#include "models/oracle_schedule_records.h"
#include "models/portfolio_records.h"
#include "models/quality_data.h"
#include "models/sales_records.h"
#include "models/setup_gaps.h"
#include "models/skin_board_row.h"
#include "models/skin_origin.h"
#include "models/skin_releases.h"
#include "models/team_overview.h"
#include "models/team_proposals.h"
#include "shell/words/intent_query.h"
#include "shell/live/live_records.h"
#include "shell/words/skin_catalog.h"
#include "utils/json.h"

namespace quandrel {

class ApiClient;

// Money of the day's or a window's sales in one currency.
struct SalesWindowTotals final {
    qint64 count = 0;
    QString currency;
    qint64 profitMinor = 0;
    qint64 revenueMinor = 0;
};

struct SalesWindow final {
    std::vector<RecentSale> recent;
    std::optional<SalesWindowTotals> totals;
    std::chrono::hours window{24};
};

struct DealsPage final {
    QList<BuyRecommendation> rows;
    qint64 count = 0;
    bool more = false;
};

// The desk's deals worth buying: at least 15 % on Lis-skins, best first.
[[nodiscard]] QList<BuyRecommendation> dealsWorthBuying(const BuyRecommendationsResult& answer);
[[nodiscard]] QCoro::Task<QList<BuyRecommendation>> fetchDealsWorthBuying(std::shared_ptr<ApiClient> client);
// The digits of the list's length below 60, else "60+".
[[nodiscard]] QString dealsCountText(qsizetype count);

class ShellLive final : public QObject {
    Q_OBJECT
public:
    using ClientFn = std::function<std::shared_ptr<ApiClient>()>;

    ShellLive(std::shared_ptr<ApiClient> client, ClientFn currentClient, QObject* parent = nullptr);
    ~ShellLive() override;

    // ---- connection and lifecycle ----
    std::shared_ptr<ApiClient> client;
    ClientFn currentClient;
    std::shared_ptr<SkinCatalog> catalog;
    // The wall clock every age and window reads; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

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
    void setAccounts(std::vector<MarketAccount> accounts, int unread);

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
    std::optional<qint64> marketMinor;
    std::optional<qint64> holdMinor;
    QList<std::pair<QString, qint64>> otherCurrencyMinor;  // in order of first appearance

    // ---- deals, health, accounts and team ----
    QList<BuyRecommendation> deals;
    std::optional<qint64> dealsTotal;
    std::vector<Json> issues;  // also written from outside
    bool issuesLoaded = false;
    std::optional<QDateTime> updatedAt;
    std::vector<MarketAccount> accounts;
    int unread = 0;
    std::optional<QString> teamRole;  // written by the desktop on every build

    // ---- insight warm-up ----
    std::optional<qint64> idleMinor;
    std::optional<QString> idleCurrency;
    std::optional<qint64> activeAlerts;  // also written from outside
    std::optional<ReinvestOffer> reinvestOffer;
    QList<DorudodOffer> offers;

    // ---- assistant and deal-search state ----
    std::vector<OracleCandidate> candidates;
    std::vector<OracleLesson> lessons;
    // Answer id to its footnotes, oldest stored first; at most kMaxFootnoteIds.
    std::deque<std::pair<QString, std::vector<Footnote>>> footnotes;
    static constexpr size_t kMaxFootnoteIds = 32;
    std::optional<DorudodPreferences> prefs;
    std::vector<OracleProposal> proposals;
    QList<InventoryRoom> inventoryRoom;
    std::optional<ReceiveOn> receiveOn;
    QMap<QString, qint64> tradeitReading;
    bool tradeitReadingBegun = false;
    TradeitBatches tradeitBatches;

    // The footnotes kept for an answer id, or none.
    [[nodiscard]] const std::vector<Footnote>* footnotesOf(const QString& answerId) const;

    // ---- figures ----
    QCoro::Task<std::vector<AccountBalance>> readBalances();
    void takeBalances(std::vector<AccountBalance> list);
    void takeDaySales(const SalesStats& stats, std::optional<QDateTime> at = std::nullopt);
    // A wrong-shaped answer changes nothing.
    void takeOverview(const Json& overview);
    QCoro::Task<> refreshSetupGaps();
    void takeSetupGaps(std::vector<SetupGap> gaps);
    void restoreKept();
    QCoro::Task<> warmInsights();
    void takeFxReinvest(const Json& answer);
    void takeDorudodOffers(const Json& answer);
    [[nodiscard]] static std::optional<CurrencyTotal> mainTotal(const std::vector<CurrencyTotal>& totals);

    [[nodiscard]] bool loaded() const;
    [[nodiscard]] int running() const;
    [[nodiscard]] int errors() const;
    [[nodiscard]] bool inTeam() const;
    [[nodiscard]] std::vector<SetupGap> setupGaps() const;
    [[nodiscard]] std::vector<SetupGap> openSetupGaps() const;
    [[nodiscard]] std::vector<SetupGap> purchaseKeyGaps() const;

    // ---- requests ----
    QCoro::Task<Json> readJson(QString path, QList<std::pair<QString, QString>> query = {});
    QCoro::Task<Json> sendJson(QString method, QString path, Json data = Json::object());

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
    [[nodiscard]] qint64 dealsCount() const;
    [[nodiscard]] QString dealsCountWords() const;
    [[nodiscard]] QStringList sayings() const;
    [[nodiscard]] QString factsForAi() const;
    static constexpr qsizetype kFactsLimit = 1900;

    // ---- assistant server operations ----
    struct Understanding {
        std::vector<OracleCandidate> candidates;
        std::optional<QString> command;
    };
    struct PreferencesApplied {
        DorudodPreferences prefs;
        QString reply;
    };
    struct Misses {
        std::vector<OracleMiss> misses;
        qint64 taught = 0;
    };
    // The whole call is abandoned after this; tests shorten it.
    std::chrono::milliseconds actLimit{20'000};

    QCoro::Task<QString> aiChatStart(QString text, QString facts, Json history, std::optional<Json> plan = std::nullopt);
    QCoro::Task<QString> aiChatStartLong(QString text, QString facts, Json history, QStringList asks,
                                         std::optional<Json> plan = std::nullopt);
    QCoro::Task<OracleChatPoll> aiChatPoll(QString id);
    QCoro::Task<std::optional<Json>> aiAct(QString text);
    QCoro::Task<std::optional<QString>> aiUnderstand(QString text);
    QCoro::Task<Understanding> aiUnderstandAll(QString text);
    QCoro::Task<std::optional<OracleGuide>> aiGuide(QString text);
    QCoro::Task<std::optional<QString>> aiSummarise(QString question, QString answer, QString lang);
    QCoro::Task<std::optional<LineExplanation>> explainLine(QString text);
    QCoro::Task<std::optional<QStringList>> whyPriceDecisions(QString skinName);
    QCoro::Task<QString> aiTeach(QString text, QString command);
    using OnTurnId = std::function<void(const QString&)>;
    void aiKeepTurn(QString role, QString text, std::optional<QString> title, std::optional<QString> card = std::nullopt,
                    OnTurnId onId = {}, bool understood = false);
    QCoro::Task<std::vector<OracleTurn>> aiThread();
    QCoro::Task<> aiThreadRemove(QStringList ids);
    QCoro::Task<> aiThreadClear();
    struct FeedbackArgs {
        QString question;
        bool good = false;
        bool free = false;
        std::optional<QString> title;
        std::optional<QString> text;
        std::optional<QString> layer;
        std::optional<QString> command;
    };
    QCoro::Task<std::optional<QString>> aiFeedback(FeedbackArgs args);
    QCoro::Task<> aiFeedbackReason(QString feedbackId, QString reason);
    QCoro::Task<> aiRephrased(QString feedbackId, QString question, QString layer);
    QCoro::Task<bool> aiLearn(QString feedbackId, QString signal);
    QCoro::Task<std::vector<OracleLearnedLesson>> aiLearned();
    QCoro::Task<> aiUndoLearned(QString key);
    QCoro::Task<OracleDislikes> aiDislikes();
    QCoro::Task<Misses> aiMisses();
    QCoro::Task<> aiLoadLessons(bool force = false);
    QCoro::Task<OracleSchedules> aiSchedules();
    QCoro::Task<OracleSchedule> aiScheduleAdd(QString question, QString time, QString days);
    QCoro::Task<> aiScheduleDelete(QString id);
    QCoro::Task<std::optional<DorudodPreferences>> preferences();
    QCoro::Task<std::optional<PreferencesApplied>> applyPreferences(QString text);
    QCoro::Task<bool> screenshotsAvailable();
    QCoro::Task<OracleScreenshotReading> readScreenshot(QByteArray bytes);
    QCoro::Task<std::optional<SinceVisit>> sinceVisit(QDateTime at);
    // The full name of the skin the catalogue finds in the text, when it has two characters or more.
    [[nodiscard]] std::optional<QString> skinNamedIn(const QString& text);

    // ---- market, account and team queries ----
    std::chrono::milliseconds transferUsualLimit{3'000};
    QCoro::Task<SkinBoard> board();
    QCoro::Task<std::vector<MarketMover>> movers();
    QCoro::Task<PriceHistory> priceHistory(QString skinName, qint64 days);
    QCoro::Task<QList<PriceWar>> priceWars();
    // Every name asked, in the order asked; none where the price is unknown or the read failed.
    QCoro::Task<QList<std::pair<QString, std::optional<qint64>>>> lisPrices(QStringList skinNames);
    QCoro::Task<QMap<QString, QMap<QString, QString>>> venueLinks(QStringList skinNames);
    QCoro::Task<QMap<QString, double>> venueRates();
    QCoro::Task<SkinFacts> skinFacts(QString skinName);
    QCoro::Task<SettlementCalendar> settlementCalendar();
    QCoro::Task<std::pair<QString, QList<SettlementDay>>> settlements();
    QCoro::Task<SalesStats> salesFor(qint64 days);
    QCoro::Task<SalesStats> salesBetween(QDateTime from, QDateTime to, qint64 days);
    QCoro::Task<SalesWindow> salesWindowSince(QDateTime since);
    QCoro::Task<std::optional<PortfolioTotal>> portfolioTotal();
    QCoro::Task<std::vector<PortfolioSnapshotPoint>> portfolioHistory();
    QCoro::Task<Json> stockMoney();
    QCoro::Task<Json> totalMoney();
    QCoro::Task<Json> myVenues();
    QCoro::Task<Json> marketSlow();
    QCoro::Task<std::optional<Json>> transferUsual(qint64 amountMinor, QString currency);
    QCoro::Task<std::optional<WhyNotSelling>> whyNotSelling(QString skinName);
    QCoro::Task<> watch(QString skinName, double minPercent);
    QCoro::Task<> dismissIssue(Json issue);
    QCoro::Task<TeamOverview> teamOverview();
    QCoro::Task<Proposal> teamProposal(qint64 number);

    // ---- skin data (shared by every store of the process) ----
    QCoro::Task<SkinRarities> skinRarities();
    QCoro::Task<SkinOriginMap> skinOrigins();
    QCoro::Task<SkinReleases> skinReleases();
    QCoro::Task<QualityData> qualityData();
    [[nodiscard]] static const QualityData& qualityNow();

    // ---- deal search ----
    [[nodiscard]] static std::optional<double> barFor(const DealQuery& query);
    QCoro::Task<DealQuery> withContainer(DealQuery query);
    QCoro::Task<DealsPage> findDealsPage(DealQuery query, bool verify, qint64 limit = 500);
    QCoro::Task<DealsPage> findDeals(DealQuery query, bool verify = false);
    [[nodiscard]] QStringList tradeitStillReading(const QStringList& skinNames) const;

    // ---- holdings cards ----

    // ---- skin cards ----

    // ---- market cards ----
    // The preferences request of applyPreferences, failing with the request's own failure.
    QCoro::Task<PreferencesApplied> rememberPreferences(QString text);

    // ---- cases ----

    // ---- rules ----

Q_SIGNALS:
    void changed();

private:
    // The figures whose answers are applied only when no later-sent one was applied before.
    enum class Figure { daySales, health, overview, balances, deals, setupGaps, capital, alerts, reinvest, offers };

    [[nodiscard]] std::shared_ptr<ApiClient> _api() const;
    void _changed();
    void _fresh();
    void armTimer();
    void dropTimer();
    [[nodiscard]] quint64 ask(Figure figure);
    [[nodiscard]] bool answerFits(Figure figure, quint64 sent);
    void keepFootnotes(const QString& id, std::vector<Footnote> notes);

    QCoro::Task<> fetchDaySales();
    QCoro::Task<> fetchHealth();
    QCoro::Task<> fetchOverview();
    QCoro::Task<> fetchBalances();
    QCoro::Task<> fetchDeals();
    QCoro::Task<> readCapital();
    QCoro::Task<> readAlerts();
    QCoro::Task<> readReinvest();
    QCoro::Task<> readOffers();

    std::unique_ptr<QTimer> _timer;
    std::chrono::milliseconds _interval = kTickInterval;
    int _ticks = 0;
    bool _disposed = false;
    bool _catalogAsked = false;
    std::optional<std::vector<SetupGap>> _setupGaps;
    std::optional<QDateTime> _insightsAt;
    std::optional<QDateTime> _lessonsAt;
    std::optional<bool> _screenshots;
    std::map<Figure, quint64> _sent;
    std::map<Figure, quint64> _applied;
    bool _accountsNoticePending = false;
};

}  // namespace quandrel

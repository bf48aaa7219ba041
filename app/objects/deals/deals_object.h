#pragma once
// The deals object: the server's buy recommendations in several kinds of deal, under combinable
// server sorts or one local order, narrowed by the filters of the panel and its sheet. The state
// turns the filters into one request and one cache key, takes the answer and keeps what the
// panel, the rows, the opened row and the sheet share.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/sales_analytics.h"
#include "models/venue_offer.h"
#include "platform/reading.h"
#include "screens/buy/buy_deal_kinds.h"
#include "services/api_client.h"
#include "shell/words/intent_query.h"
#include "utils/skin_name.h"

namespace quandrel {

class ShellLive;

// One order: the first five act on the server, the last three on the rows taken.
struct DealOrder final {
    QString id;
    QString label;
    bool local = false;
};
[[nodiscard]] const QList<DealOrder>& dealOrders();
[[nodiscard]] const DealOrder* dealOrderOf(const QString& id);

// Rows the opener already holds, shown at once.
struct DealsFirstPage final {
    QList<BuyRecommendation> rows;
    qint64 count = 0;
    bool countAtLeast = false;
};

class DealsObjectState;

// One panel's descriptor; the openers make it, the state reads it once.
struct DealsObject final {
    QPointer<ShellLive> live;
    DealQuery query = defaultQuery();
    std::optional<DealsFirstPage> initial;
    int first = 8;
    std::optional<QStringList> kinds;  // given: the saved kinds are not read
    bool onlyWatched = false;

    // No words, sort "best", count 5, nothing else set.
    [[nodiscard]] static DealQuery defaultQuery();
    // A fresh state, not yet started.
    [[nodiscard]] DealsObjectState* createState(QObject* parent = nullptr) const;
};

class DealsObjectState final : public QObject {
    Q_OBJECT
public:
    explicit DealsObjectState(DealsObject descriptor, QObject* parent = nullptr);

    // The first rows, the saved kinds, then the first load (silent when rows show), with the
    // forecast score and the venue scorecard beside it.
    void start();
    [[nodiscard]] bool started() const { return _started; }
    [[nodiscard]] const DealsObject& descriptor() const { return _descriptor; }

    QCoro::Task<> restoreKinds();
    // An empty set changes nothing; the set is saved.
    QCoro::Task<> setKinds(QStringList kinds);
    // The kind chip: under "best" a kind goes out or in, under another order it comes in with "best".
    void tapKind(const QString& kind);
    // One of the five server sorts.
    void setSort(const QString& sort);
    // Any of the eight orders.
    void chooseOrder(const QString& id);
    // Applies the change, puts the paging back, closes the rows and loads.
    void change(const std::function<void(DealsObjectState&)>& apply);
    QCoro::Task<> load(bool force = false, bool silent = false);
    [[nodiscard]] QString key() const;
    // The failure of the last load while no rows show.
    [[nodiscard]] std::exception_ptr error() const { return rows ? nullptr : _read.failure(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] ApiClient::BuyFilters filters() const;
    void takeResult(const BuyRecommendationsResult& answer);
    [[nodiscard]] bool only(const QString& kind) const;
    [[nodiscard]] bool narrowed() const;
    [[nodiscard]] std::optional<qint64> scoreShare() const;
    void dropAsk();
    void clearFilters();
    [[nodiscard]] DealsObject expanded() const;
    // The first `first` clamped to 5..30.
    [[nodiscard]] int firstShown() const;
    // Paging: 20 rows more drawn, or 150 more asked for (at most 500).
    void showMore();
    void askMore();
    // Opens or closes a row (no load).
    void toggleOpen(const QString& marketHashName);
    // Redraws without a change of filters (the controls' own edits).
    void touch() { Q_EMIT changed(); }

    DealQuery q;
    QStringList sorts;
    std::optional<QString> askOrder;
    QStringList kinds;
    QStringList venues;
    std::optional<double> minPercent;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minSalesPerWeek;
    std::optional<double> minProfitPerCopy;
    QList<SkinRarity> rarities;  // a set in the order chosen
    bool excludeSpiked = true;
    bool onlyRising = false;
    bool excludeTracked = false;
    bool onlyWatched = false;
    QString search;
    int limit = 150;
    std::optional<BuyRecommendationsResult> result;
    std::optional<QList<BuyRecommendation>> rows;
    qint64 count = 0;
    bool countAtLeast = false;
    // A refresh's failure over shown rows, kept until an answer comes.
    std::optional<QString> staleError;
    int shown = 8;
    QSet<QString> openRows;
    QSet<QString> venuesExpanded;
    QHash<QString, std::optional<double>> watchEdits;
    std::optional<ForecastScore> forecast;
    std::optional<VenueScorecard> scorecard;

Q_SIGNALS:
    // Redraw.
    void changed();
    // A load has ended (taken, failed or overtaken).
    void loadEnded();

private:
    QCoro::Task<> startAsync();
    QCoro::Task<> readForecast();
    QCoro::Task<> readScorecard();
    void setUpRead();

    DealsObject _descriptor;
    bool _started = false;
    Reading<BuyRecommendationsResult> _read{this};
    // Whether the newest load was a silent one (the first over rows already shown).
    bool _silent = false;
};

}  // namespace quandrel

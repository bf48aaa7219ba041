#pragma once
// The buying board's state: its filters, sorts, kinds, venues, the taken preset, the last answer
// and its failures. Every change goes through one operation that raises the revision, so the
// board and its filter sheet redraw from the same values. It turns the filters into the request,
// applies only the newest load's answer, and polls every minute only while the board is shown.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "models/buy_recommendations.h"
#include "models/sales_analytics.h"
#include "models/venue_offer.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "services/api_client.h"
#include "utils/skin_name.h"

class QTimer;

namespace quandrel {

struct DealQuery;
class RefreshOnResume;

// The venues the board buys on, in their order.
[[nodiscard]] const QStringList& buyBoardVenues();
// A venue's name on the board ("Lis-skins", the aim market's brand); an unknown id as it is.
[[nodiscard]] QString buyVenueName(const QString& id);
// A number typed in a filter field: blanks trimmed, "," read as "."; none unless it is a finite
// real within ±10^15.
[[nodiscard]] std::optional<double> parseBuyNumber(const QString& text);
// A preset's number as a field shows it: "1500", "12.5".
[[nodiscard]] QString buyNumberFieldText(double value);

struct BuyBoardFields final {
    // The five number fields as typed, and what they read as.
    QString minPriceText, maxPriceText, minSalesText, minPerCopyText, minPercentText;
    std::optional<double> minPercent, minPrice, maxPrice, minSales, minPerCopy;
    QSet<QString> sorts{QStringLiteral("best")};
    bool onlyRising = false;
    bool excludeTracked = false;
    bool onlyWatched = false;
    std::optional<ForecastScore> forecast;
    std::optional<VenueScorecard> scorecard;
    bool excludeSpiked = true;
    QSet<QString> kinds = initialKinds();
    bool swapFromInventory = false;
    QSet<QString> openRows;
    QSet<QString> moreVenues;
    int limit = 150;
    std::optional<QString> askKind;
    std::optional<QString> askOrder;
    std::optional<QString> askLabel;
    QStringList askKindsOut;
    std::optional<QSet<QString>> askNames;
    std::optional<QString> collection;
    bool presetTaken = false;
    QString searchText;  // the box as typed
    QString search;      // applied, trimmed
    QSet<SkinRarity> rarities;
    QSet<QString> venues;
    std::shared_ptr<const BuyRecommendationsResult> result;
    std::optional<QString> error;
    std::optional<QString> refreshError;
    bool filtersOpen = false;
    std::optional<int> cursor;

    [[nodiscard]] static QSet<QString> initialKinds();
    [[nodiscard]] bool best() const { return sorts.contains(QStringLiteral("best")); }
    [[nodiscard]] bool only(const QString& kind) const { return best() && kinds.size() == 1 && kinds.contains(kind); }
    [[nodiscard]] bool onlyPump() const { return only(QStringLiteral("pump")); }
    [[nodiscard]] bool onlySwap() const { return only(QStringLiteral("swap")); }
    [[nodiscard]] bool onlyFlip() const { return only(QStringLiteral("flip")); }
    [[nodiscard]] bool onlyCycle() const { return only(QStringLiteral("cycle")); }
    // The chosen sorts in their fixed order, joined by ",".
    [[nodiscard]] QString sortParam() const;
    [[nodiscard]] bool hasAsk() const;
    [[nodiscard]] bool narrowed() const;
    [[nodiscard]] int activeFilters() const;
    [[nodiscard]] bool pumpOffered() const { return forecast && forecast->pumpShown; }
    // What the request carries for these values.
    [[nodiscard]] ApiClient::BuyFilters filters() const;
};

class BuyBoardState final : public QObject {
    Q_OBJECT
public:
    // The reload intervals, ms; tests shorten them.
    struct Intervals {
        int refreshMs = 60'000;
        int searchMs = 320;
        int numberMs = 600;
    };
    // `shown` tells whether the board can be seen now (a covered or minimised board does not poll).
    BuyBoardState(AppContext context, std::function<bool()> shown, QObject* parent = nullptr);
    ~BuyBoardState() override;

    static void setIntervalsForTests(std::optional<Intervals> intervals);
    [[nodiscard]] static Intervals intervals();

    // The preset left for the board (without a reload), the remembered venues and kinds, the
    // first load, the minute's timer, the forecast score and the venue scorecard.
    void start();

    [[nodiscard]] const BuyBoardFields& fields() const { return _f; }
    [[nodiscard]] int revision() const { return _revision; }
    [[nodiscard]] AppContext context() const { return _ctx; }

    // The one way to change the state: the change is applied, the revision raised, the board told.
    void change(const std::function<void(BuyBoardFields&)>& apply);
    // Sends the request for the current values; applies the answer when no newer load started.
    QCoro::Task<> load();
    // Starts a load as detached work.
    void reload();

    // ---- the controls ----
    void tapSort(const QString& key, bool selected);
    // A table head pressed: the board is ordered by that one measure.
    void sortByHead(const QString& key);
    void tapKind(const QString& key, bool selected);
    void setKinds(const QSet<QString>& kinds);
    void setToggle(bool BuyBoardFields::*field, bool on);
    void setRarities(const QSet<SkinRarity>& rarities);
    void setVenues(const QSet<QString>& venues);
    // A keystroke in one of the five number fields: local at once, the request after a pause.
    void typeNumber(QString BuyBoardFields::*field, const QString& text);
    void typeSearch(const QString& text);
    void clearSearch();
    void dropAsk();
    void clearFilters();
    void toggleOpen(const QString& name);
    // Unfolds a row's further venues for the rest of the board's life.
    void showMoreVenues(const QString& name);
    void closeAll();
    void showMore();
    void setSwapFromInventory(bool fromInventory);
    // Takes the preset left for the board, if any.
    void takePreset(bool reload = true);

    // The minute's tick: a load, unless the board cannot be seen now.
    void refreshTick();
    [[nodiscard]] bool refreshTimerRunning() const;
    [[nodiscard]] bool numberDebouncePending() const;
    [[nodiscard]] bool searchDebouncePending() const;

Q_SIGNALS:
    // After every change, with the new revision.
    void changed(int revision);
    // A load ended (applied, failed or overtaken).
    void loadEnded();

private:
    void applyPreset(const DealQuery& q, BuyBoardFields& f) const;
    void restoreRemembered();
    void setUpReads();
    [[nodiscard]] static QString boardFailureText(const std::exception_ptr& failure);
    void rememberKinds(const QSet<QString>& kinds);
    void rememberVenues(const QSet<QString>& venues);

    AppContext _ctx;
    std::function<bool()> _shown;
    BuyBoardFields _f;
    int _revision = 0;
    Reading<std::shared_ptr<const BuyRecommendationsResult>> _board{this};
    Reading<ForecastScore> _forecast{this};
    Reading<VenueScorecard> _scorecard{this};
    QTimer* _refreshTimer;
    QTimer* _searchDebounce;
    QTimer* _numberDebounce;
    RefreshOnResume* _resume = nullptr;
    QMetaObject::Connection _presetListener;
    bool _started = false;
};

}  // namespace quandrel

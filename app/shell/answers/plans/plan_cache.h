#pragma once
// What one conversation's plans share: the deal rows of each query for ten minutes (so a chain
// of edits asks the server once), the venue links of skins and the rarity table.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "models/buy_recommendation.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/words/intent_query.h"

namespace quandrel {

class ShellLive;

// One run that every asker shares while it runs: done once it ended, with its failure if any.
class PendingShare : public QObject {
    Q_OBJECT
public:
    bool done = false;
    std::exception_ptr error;
    void finish() {
        done = true;
        Q_EMIT finished();
    }
Q_SIGNALS:
    void finished();
};

// One search of deal rows that every asker of its query shares while it runs.
class PendingRows final : public PendingShare {
public:
    QList<BuyRecommendation> rows;
};

struct PlanSession;
struct PlanSpec;
struct PlanState;

class PlanCache final : public std::enable_shared_from_this<PlanCache> {
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 kRowsKeptSecs = 600;

    explicit PlanCache(ShellLive* live, Clock clock = {});

    // The deal rows of the query; kept per query for ten minutes unless `fresh`. A failed
    // search of the query itself fails and keeps nothing.
    QCoro::Task<QList<BuyRecommendation>> rows(DealQuery query, bool fresh = false, qint64 limit = 500,
                                               bool verify = true);
    // The cache's links after asking, in one call, for the names it does not hold; failures
    // are ignored.
    QCoro::Task<DealLinks> linksFor(QStringList names);
    // Weapon-and-finish key to rarity code, read once; empty when the read fails.
    QCoro::Task<QHash<QString, QString>> rarities();

    // The one session of this recipe in this cache (its ancestors made first); the table is emptied
    // when it holds more than 40. A session made again for a recipe built within the rows' ten
    // minutes comes with that plan.
    std::shared_ptr<PlanSession> session(const PlanSpec& spec);
    // Keeps a recipe's built plan for sessions made for it again once no card holds the first.
    void keepBuilt(const QString& recipeKey, std::shared_ptr<const PlanState> state);
    [[nodiscard]] qsizetype sessionCount() const { return qsizetype(_sessions.size()); }
    static constexpr std::size_t kSessionsKept = 40;

    [[nodiscard]] const DealLinks& links() const { return _links; }
    [[nodiscard]] ShellLive* live() const { return _live.data(); }
    // The text a query's rows are kept under.
    [[nodiscard]] static QString keyOf(const DealQuery& query, bool verify, qint64 limit);

private:
    struct Kept final {
        QDateTime at;
        std::shared_ptr<PendingRows> pending;
    };
    struct KeptPlan final {
        QDateTime at;
        std::shared_ptr<const PlanState> state;
    };
    QCoro::Task<QList<BuyRecommendation>> search(DealQuery query, bool verify, qint64 limit);
    [[nodiscard]] QDateTime now() const;

    QPointer<ShellLive> _live;
    Clock _clock;
    std::map<QString, Kept> _rows;
    DealLinks _links;
    // Held weakly: a session holds its cache, and the cards hold the sessions they show, so a
    // session no card shows any more goes, and with the last of them the cache.
    std::map<QString, std::weak_ptr<PlanSession>> _sessions;
    // Built plans by recipe, held strongly: a plan holds no session, so nothing here holds the cache.
    std::map<QString, KeptPlan> _built;
    std::optional<QHash<QString, QString>> _rarities;
};

}  // namespace quandrel

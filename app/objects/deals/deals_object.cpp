/*
 * Holds the filters, orders and rows of one deals list and keeps them in step with the server's
 * answer. An edit goes through change(), which resets the paging, redraws and starts a load;
 * askMore() loads without that reset. A load takes key() and filters() as it starts and reads
 * through the TradeCache, and takeResult() then narrows and orders the answer into rows. start()
 * works once: it shows a cached answer if there is one, restores the saved kinds before the first
 * load and reads two side figures.
 */
#include "objects/deals/deals_object.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "l10n/deals_object_texts.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace dt = dealsObjectTexts;
using dt::s;

constexpr int kDealsPageRows = 20;
constexpr int kDealsLimitStep = 150;
// askMore() climbs to this in steps from the first limit: 150, 300, 450, then 500 instead of 600.
constexpr int kDealsLimitMost = 500;
// Stands for a missing cost when rows are ordered, so that under "cheap" a row without a price
// comes after the priced ones.
constexpr qint64 kDealsNoCost = 999'999'999'999LL;
constexpr auto kDealsSideTtl = std::chrono::seconds(600);

// Shortest round-trip form with at least one decimal place: 500 → "500.0".
QString dealsDecimal(const std::optional<double>& v) {
    if (!v) return u"null"_s;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, *v);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    // Only a finite number written without a point gets the ending: 12.5 and a form with an
    // exponent stay as they are, and so do infinity and NaN.
    if (std::isfinite(*v) && !s.contains(u'.') && !s.contains(u'e')) s += u".0"_s;
    return s;
}

QString dealsFlag(bool on) { return on ? u"true"_s : u"false"_s; }

// Gives the same list for the same set, whatever order it was tapped in, and so the same request.
QStringList dealsSorted(QStringList list) {
    list.removeDuplicates();
    std::sort(list.begin(), list.end());
    return list;
}

// A bound that reads as none when it is no number.
std::optional<double> dealsBound(const std::optional<double>& v) {
    if (v && std::isfinite(*v)) return v;
    return std::nullopt;
}

// A side figure, read once for ten minutes through the cache: none when it failed, for the list
// works without it.
template <class T>
QCoro::Task<std::optional<T>> dealsSideRead(QObject* owner, QString key, QCoro::Task<T> (ApiClient::*ask)()) {
    // Without a scope there is neither a client nor a cache to ask, and the figure counts as not
    // known.
    StateScope* scope = StateScope::installed();
    if (!scope) co_return std::nullopt;
    const std::shared_ptr<ApiClient> api = scope->get<ApiClientHolder>().get();
    // The request holds the client by shared pointer and nothing of the owner, so it does not
    // depend on the owner staying alive.
    std::function<QCoro::Task<T>()> fetch = [api, ask]() -> QCoro::Task<T> { co_return co_await ((*api).*ask)(); };
    std::optional<T> got;
    try {
        QCoro::Task<T> getting = scope->get<TradeCache>().get<T>(key, std::move(fetch), kDealsSideTtl);
        got = co_await tiedTo(owner, std::move(getting));
    } catch (const OwnerGone&) {
        // This must not be swallowed with the other failures: the caller writes into the owner
        // right after its await, and the exception is what stops it once the owner is gone.
        throw;
    } catch (...) {
    }
    co_return got;
}

}  // namespace

// The last value of each entry tells a local order, applied to received rows in takeResult, from
// one sent to the server in sorts. The list is built once, so pointers to its entries stay valid.
const QList<DealOrder>& dealOrders() {
    static const QList<DealOrder> orders{
        {u"best"_s, s(dt::kOrderBest), false},          {u"percent"_s, s(dt::kOrderPercent), false},
        {u"per_copy"_s, s(dt::kOrderPerCopy), false},     {u"weekly"_s, s(dt::kOrderWeekly), false},
        {u"fastest"_s, s(dt::kOrderFastest), false}, {u"cheap"_s, s(dt::kOrderCheap), true},
        {u"dear"_s, s(dt::kOrderDear), true},  {u"popular"_s, s(dt::kOrderPopular), true},
    };
    return orders;
}

const DealOrder* dealOrderOf(const QString& id) {
    for (const DealOrder& o : dealOrders()) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

DealQuery DealsObject::defaultQuery() {
    DealQuery q;
    q.sort = u"best"_s;
    q.count = 5;
    return q;
}

DealsObjectState* DealsObject::createState(QObject* parent) const { return new DealsObjectState(*this, parent); }

DealsObjectState::DealsObjectState(DealsObject descriptor, QObject* parent)
    : QObject(parent), _descriptor(std::move(descriptor)) {
    const DealQuery& dq = _descriptor.query;
    q = dq;
    // Of the orders a query can name, only "percent" is taken over as a server order; all others
    // start from "best". "cheap", "dear" and "popular" are then laid over it as the local order.
    sorts = {dq.sort == u"percent"_s ? u"percent"_s : u"best"_s};
    if (dq.sort == u"cheap"_s || dq.sort == u"dear"_s || dq.sort == u"popular"_s) askOrder = dq.sort;
    kinds = _descriptor.kinds ? *_descriptor.kinds : defaultDealKinds();
    kinds.removeDuplicates();
    venues = dq.venues;
    venues.removeDuplicates();
    // A bound that is infinite or NaN is dropped here, so it counts as no filter in narrowed() and
    // in the key too.
    minPercent = dealsBound(dq.minPercent);
    minPrice = dealsBound(dq.minPrice);
    maxPrice = dealsBound(dq.maxPrice);
    excludeSpiked = !dq.withSpiked;
    onlyWatched = _descriptor.onlyWatched;
    search = dq.words.join(u' ');
    shown = firstShown();
    // A first page handed over by another list gives rows at once; start() then skips the look
    // into the cache, and its load is a silent one.
    if (_descriptor.initial) {
        rows = _descriptor.initial->rows;
        count = _descriptor.initial->count;
        countAtLeast = _descriptor.initial->countAtLeast;
    }
    setUpRead();
}

// However few or many rows the descriptor asks for, the first page has 5 to 30: 3 becomes 5 and
// 100 becomes 30.
int DealsObjectState::firstShown() const { return std::clamp(_descriptor.first, 5, 30); }

void DealsObjectState::start() {
    if (_started) return;
    _started = true;
    if (!_descriptor.initial) {
        if (StateScope* scope = StateScope::installed()) {
            // A kept answer is shown without waiting; the load launched below still runs and
            // replaces it.
            if (auto kept = scope->get<TradeCache>().peek<BuyRecommendationsResult>(key())) takeResult(*kept);
        }
    }
    launch(startAsync());
    launch(readForecast());
    launch(readScorecard());
}

QCoro::Task<> DealsObjectState::startAsync() {
    // The kinds are part of both the key and the request, so they have to be restored before the
    // first load; the other way round it would ask for the wrong set.
    QCoro::Task<> restoring = restoreKinds();
    co_await tiedTo(this, std::move(restoring));
    // With rows already on screen the load is silent, so a failure does not put an error over
    // them.
    QCoro::Task<> loading = load(false, rows.has_value());
    co_await std::move(loading);
}

QCoro::Task<> DealsObjectState::readForecast() {
    QCoro::Task<std::optional<ForecastScore>> reading =
        dealsSideRead<ForecastScore>(this, u"forecast-score"_s, &ApiClient::getForecastScore);
    std::optional<ForecastScore> got = co_await std::move(reading);
    if (!got) co_return;
    forecast = std::move(got);
    Q_EMIT changed();
}

QCoro::Task<> DealsObjectState::readScorecard() {
    QCoro::Task<std::optional<VenueScorecard>> reading =
        dealsSideRead<VenueScorecard>(this, u"venue-scorecard"_s, &ApiClient::getVenueScorecard);
    std::optional<VenueScorecard> got = co_await std::move(reading);
    // A scorecard that is switched off is treated like one that failed: nothing is stored and
    // nothing is redrawn.
    if (!got || !got->enabled) co_return;
    scorecard = std::move(got);
    Q_EMIT changed();
}

QCoro::Task<> DealsObjectState::restoreKinds() {
    // Kinds given by the descriptor go before the saved ones, which are then not even read.
    if (_descriptor.kinds) co_return;
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    const std::optional<QStringList> saved = scope->get<Preferences>().stringList(kDealKindsKey);
    if (saved && !saved->isEmpty()) {
        QStringList taken;
        for (const QString& s : *saved) {
            // Saved names that are no longer known, and repeats, are passed over. If nothing is
            // left, the check after this block brings in the default kinds.
            if (dealKindOf(s) && !taken.contains(s)) taken << s;
            if (taken.size() == dealKinds().size()) break;
        }
        kinds = taken;
    }
    if (kinds.isEmpty()) kinds = defaultDealKinds();
    co_return;
}

// Takes known kinds once each, switches the order to "best", where kinds have an effect, and saves
// the choice for later lists. An empty choice changes and saves nothing.
QCoro::Task<> DealsObjectState::setKinds(QStringList chosen) {
    QStringList set;
    for (const QString& k : chosen) {
        if (dealKindOf(k) && !set.contains(k)) set << k;
    }
    if (set.isEmpty()) co_return;
    change([set](DealsObjectState& s) {
        s.kinds = set;
        s.sorts = {u"best"_s};
    });
    if (StateScope* scope = StateScope::installed()) scope->get<Preferences>().setStringList(kDealKindsKey, set);
    co_return;
}

void DealsObjectState::tapKind(const QString& kind) {
    QStringList next = kinds;
    // Under another order the kinds are not in effect, so a tap adds the kind or keeps it but
    // never removes it; setKinds then brings "best" back. Under "best" it toggles, and removing
    // the last kind gives an empty set that setKinds ignores.
    if (!sorts.contains(u"best"_s)) {
        if (!next.contains(kind)) next << kind;
    } else if (next.contains(kind)) {
        next.removeAll(kind);
    } else {
        next << kind;
    }
    launch(setKinds(next));
}

void DealsObjectState::setSort(const QString& sort) {
    change([sort](DealsObjectState& s) {
        // A server order and a local one do not stay together: left in place, the local order
        // would rearrange the new answer.
        s.askOrder.reset();
        if (sort == u"best"_s) {
            s.sorts = {u"best"_s};
            return;
        }
        s.sorts.removeAll(u"best"_s);
        // From "percent" and "weekly", a tap on "percent" leaves "weekly"; a second tap on
        // "weekly" keeps it, as the last order is not removed.
        if (s.sorts.contains(sort) && s.sorts.size() >= 2) {
            s.sorts.removeAll(sort);
        } else if (!s.sorts.contains(sort)) {
            s.sorts << sort;
        }
        if (s.sorts.isEmpty()) s.sorts = {sort};
    });
}

void DealsObjectState::chooseOrder(const QString& id) {
    const DealOrder* order = dealOrderOf(id);
    if (!order) return;
    if (order->local) {
        // The server orders stay as they are beneath. The key does not change either, so the load
        // that follows can be met from the cache, and takeResult puts the rows in the new order as
        // it lands.
        change([id](DealsObjectState& s) { s.askOrder = id; });
    } else {
        setSort(id);
    }
}

// The one way for an edit to reach the list. The edit is applied first, since the load reads the
// fields through key() and filters(); a new list also starts from its first page, the first limit
// and closed rows. The redraw comes before the load so that the new filters show at once.
void DealsObjectState::change(const std::function<void(DealsObjectState&)>& apply) {
    apply(*this);
    shown = firstShown();
    limit = kDealsLimitStep;
    openRows.clear();
    Q_EMIT changed();
    launch(load(false, false));
}

void DealsObjectState::showMore() {
    if (!rows) return;
    // Reveals up to 20 more of the rows already held: with 100 rows 5 becomes 25, with 12 rows it
    // becomes 12. The inner maximum keeps the figure from shrinking when there are fewer rows than
    // are shown.
    shown = int(std::min<qint64>(qint64(shown) + kDealsPageRows, std::max<qint64>(rows->size(), shown)));
    Q_EMIT changed();
}

void DealsObjectState::askMore() {
    if (limit >= kDealsLimitMost) return;
    // The limit is part of the key, so the longer list is cached apart from the shorter one. Shown
    // and opened rows are left alone, unlike in change().
    limit = std::min(limit + kDealsLimitStep, kDealsLimitMost);
    launch(load(false, false));
}

void DealsObjectState::toggleOpen(const QString& name) {
    if (!openRows.remove(name)) openRows.insert(name);
    Q_EMIT changed();
}

// Names the cached answer, so a filter sent to the server must appear here, or two different
// requests would share one answer. The local order and the query's own names, kinds and highest
// percent stay out: they are applied after the answer is read.
QString DealsObjectState::key() const {
    QStringList rarityNames;
    for (SkinRarity r : rarities) rarityNames << dealRarityName(r);
    const QStringList parts{
        sorts.join(u','),
        kinds.join(u','),
        venues.join(u','),
        dealsDecimal(minPercent),
        dealsDecimal(minPrice),
        dealsDecimal(maxPrice),
        dealsDecimal(minSalesPerWeek),
        dealsDecimal(minProfitPerCopy),
        rarityNames.join(u','),
        dealsFlag(excludeSpiked),
        dealsFlag(onlyRising),
        dealsFlag(excludeTracked),
        dealsFlag(onlyWatched),
        search,
        QString::number(limit),
        q.container ? *q.container : u"null"_s,
    };
    return u"deals:"_s + parts.join(u'|');
}

bool DealsObjectState::only(const QString& kind) const {
    return sorts.contains(u"best"_s) && kinds.size() == 1 && kinds.first() == kind;
}

ApiClient::BuyFilters DealsObjectState::filters() const {
    ApiClient::BuyFilters f;
    f.sort = sorts.join(u',');
    f.minProfitPerCopy = dealsBound(minProfitPerCopy);
    f.minUnitCost = dealsBound(minPrice);
    f.maxUnitCost = dealsBound(maxPrice);
    f.minSalesPerWeek = dealsBound(minSalesPerWeek);
    f.minProfitPercent = dealsBound(minPercent);
    for (SkinRarity r : rarities) f.rarities << dealRarityName(r);
    f.rarities = dealsSorted(f.rarities);
    f.venues = dealsSorted(venues);
    f.onlyRising = onlyRising;
    f.excludeTracked = excludeTracked;
    f.excludeSpiked = excludeSpiked;
    // Kinds are told to the server in two ways. One lone kind of these four sets its own flag;
    // another choice smaller than the full set goes as a list. With "flip" alone the flag is set
    // and no list is sent, with "flip" and "swap" the list is sent, and with every kind neither
    // is.
    f.onlyPump = only(u"pump"_s);
    f.onlySwap = only(u"swap"_s);
    f.onlyFlip = only(u"flip"_s);
    f.onlyCycle = only(u"cycle"_s);
    const bool best = sorts.contains(u"best"_s);
    f.noSweep = best && !kinds.contains(u"sweep"_s);
    if (best && !f.onlyPump && !f.onlySwap && !f.onlyFlip && !f.onlyCycle && kinds.size() < dealKinds().size()) {
        f.kinds = dealsSorted(kinds);
    }
    if (!search.trimmed().isEmpty()) f.search = search.trimmed();
    f.onlyWatched = onlyWatched;
    if (q.container && !q.container->trimmed().isEmpty()) f.collection = q.container->trimmed();
    return f;
}

QCoro::Task<> DealsObjectState::load(bool force, bool silent) {
    // Both signals are still sent, so that whoever waits for the end of the load is not left
    // waiting.
    if (!StateScope::installed()) {
        Q_EMIT changed();
        Q_EMIT loadEnded();
        co_return;
    }
    // Set before the read starts, since the landing handler looks at it to decide whether a
    // failure is shown.
    _silent = silent;
    QCoro::Task<> reading = _read.read(force);
    co_await std::move(reading);
}

void DealsObjectState::setUpRead() {
    // The filters and the key are taken as each load starts; the load asked last wins.
    ReadSource<BuyRecommendationsResult> list;
    list.get = [this](bool force) -> QCoro::Task<BuyRecommendationsResult> {
        StateScope& scope = *StateScope::installed();
        const std::shared_ptr<ApiClient> api = scope.get<ApiClientHolder>().get();
        std::function<QCoro::Task<BuyRecommendationsResult>()> fetch =
            [api, asked = qint64(limit), f = filters()]() -> QCoro::Task<BuyRecommendationsResult> {
            co_return co_await api->getBuyRecommendations(asked, f);
        };
        co_return co_await scope.get<TradeCache>().get<BuyRecommendationsResult>(key(), std::move(fetch),
                                                                                TradeCache::kDefaultTtl, force);
    };
    _read.setSource(std::move(list));
    // A landing redraws once its answer is taken.
    _read.onShow = [this] {
        if (_read.busy()) Q_EMIT changed();
    };
    _read.onLanded = [this] {
        // A failure leaves rows and result as they were; a success also clears the error of an
        // earlier failure.
        if (!_read.failed()) {
            takeResult(*_read.value());
            staleError.reset();
        } else if (rows && !_silent) {
            // Over shown rows only a refresh asked for says it failed.
            staleError = errorTextFor(_read.failure());
        }
        Q_EMIT changed();
    };
    _read.onSettled = [this] { Q_EMIT loadEnded(); };
}

void DealsObjectState::takeResult(const BuyRecommendationsResult& answer) {
    const bool byKind = q.kind.has_value() || !q.kindsOut.isEmpty();
    QList<BuyRecommendation> kept;
    kept.reserve(answer.recommendations.size());
    for (const BuyRecommendation& r : answer.recommendations) {
        // These three checks narrow the answer by what the query asked and the request did not
        // carry, so they must run for each answer, cached ones included.
        if (byKind && !q.keeps(r.marketHashName)) continue;
        if (!q.names.isEmpty() && !q.names.contains(r.marketHashName)) continue;
        if (q.maxPercent) {
            const double p = r.lisSkinsNetProfitPercent.value_or(0);
            // A percent that is no number is above no bound and below none: it is left out.
            if (!(p <= *q.maxPercent)) continue;
        }
        kept << r;
    }
    if (askOrder) {
        const auto cost = [](const BuyRecommendation& r) { return r.unitCostMinor.value_or(kDealsNoCost); };
        if (*askOrder == u"cheap"_s) {
            // The sorts are stable: rows that compare equal stay in the order the server gave
            // them.
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
        } else if (*askOrder == u"dear"_s) {
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const auto& a, const auto& b) { return cost(a) > cost(b); });
        } else if (*askOrder == u"popular"_s) {
            // NaN sales sort as none.
            const auto sales = [](const BuyRecommendation& r) {
                return std::isfinite(r.salesPerWeek) ? r.salesPerWeek : -1.0;
            };
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const auto& a, const auto& b) { return sales(a) > sales(b); });
        }
    }
    // The whole answer is kept beside the narrowed rows; the filter sheet reads its venue totals,
    // counts and freshness from it.
    result = answer;
    const qint64 keptCount = kept.size();
    rows = std::move(kept);
    const bool local = q.kind.has_value() || !q.names.isEmpty() || !q.kindsOut.isEmpty();
    if (local) {
        count = keptCount;
        // After narrowing here the server's count no longer fits, so the kept rows are counted. If
        // the answer filled the limit, say 150 of 150, more may lie beyond it and the count is a
        // lower bound.
        countAtLeast = answer.recommendations.size() >= limit;
    } else {
        count = answer.matched.value_or(keptCount);
        countAtLeast = false;
    }
}

// Tells whether anything departs from the plain "best" list. Hiding spiked deals is the default,
// so it is showing them that counts, and the choice of kinds is not looked at.
bool DealsObjectState::narrowed() const {
    if (!sorts.contains(u"best"_s) || sorts.size() > 1) return true;
    if (askOrder || !venues.isEmpty()) return true;
    if (minPercent || minPrice || maxPrice || minSalesPerWeek || minProfitPerCopy) return true;
    if (!rarities.isEmpty() || !excludeSpiked || onlyRising || excludeTracked || onlyWatched) return true;
    if (!search.isEmpty()) return true;
    return q.kind.has_value() || !q.names.isEmpty() || q.container.has_value();
}

std::optional<qint64> DealsObjectState::scoreShare() const {
    // Below five scored deals, or with no forecast profit to divide by, there is no share.
    if (!forecast || forecast->scored < 5 || forecast->forecastNetMinor <= 0) return std::nullopt;
    // A forecast of 20000 with 17000 realised gives 85. The share is not clamped: it passes 100
    // when the fact beat the forecast and is negative after a loss.
    const double share = double(forecast->realisedNetMinor) / double(forecast->forecastNetMinor) * 100.0;
    return qint64(std::round(share));
}

// Drops what the request named, such as its words, names and container, while its bounds, sort and
// venues are carried over. The filters set on the object itself are not touched, apart from the
// search text.
void DealsObjectState::dropAsk() {
    change([](DealsObjectState& s) {
        DealQuery n = DealsObject::defaultQuery();
        n.minPercent = s.q.minPercent;
        n.minPrice = s.q.minPrice;
        n.maxPrice = s.q.maxPrice;
        n.sort = s.q.sort;
        n.venues = s.q.venues;
        s.q = n;
        s.search.clear();
    });
}

// Returns to the default kinds for this list alone; the saved choice of kinds is not overwritten.
void DealsObjectState::clearFilters() {
    change([](DealsObjectState& s) {
        s.sorts = {u"best"_s};
        s.askOrder.reset();
        s.kinds = defaultDealKinds();
        s.venues.clear();
        s.minPercent.reset();
        s.minPrice.reset();
        s.maxPrice.reset();
        s.minSalesPerWeek.reset();
        s.minProfitPerCopy.reset();
        s.rarities.clear();
        s.excludeSpiked = true;
        s.onlyWatched = false;
        s.excludeTracked = false;
        s.onlyRising = false;
        s.search.clear();
        s.q = DealsObject::defaultQuery();
    });
}

DealsObject DealsObjectState::expanded() const {
    DealsObject d;
    d.live = _descriptor.live;
    DealQuery n = DealsObject::defaultQuery();
    static const QRegularExpression blanks(u"\\s+"_s);
    // The search text is split back into words, as the new object joins them with single spaces
    // again.
    if (!search.isEmpty()) n.words = search.split(blanks, Qt::SkipEmptyParts);
    n.kind = q.kind;
    n.label = q.label;
    n.names = q.names;
    n.container = q.container;
    n.kindsOut = q.kindsOut;
    n.minPercent = minPercent;
    n.minPrice = minPrice;
    n.maxPrice = maxPrice;
    // A query holds a single sort, so the local order goes first, then "percent"; any other
    // choice, such as "weekly" alone, becomes "best".
    if (askOrder) {
        n.sort = *askOrder;
    } else if (sorts.contains(u"percent"_s)) {
        n.sort = u"percent"_s;
    } else {
        n.sort = u"best"_s;
    }
    n.withSpiked = !excludeSpiked;
    n.venues = venues;
    d.query = n;
    // The rows at hand go along, so the larger list starts filled and refreshes silently.
    if (rows) d.initial = DealsFirstPage{*rows, count, countAtLeast};
    d.first = 30;
    // Handing the kinds over also keeps the new object from replacing them with the saved ones.
    d.kinds = kinds;
    d.onlyWatched = onlyWatched;
    return d;
}

}  // namespace quandrel

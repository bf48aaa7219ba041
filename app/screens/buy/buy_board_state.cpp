/*
 * Runs the buying board's data: taps, typed text, a taken preset and server answers become edits
 * to one BuyBoardFields value, _f. Edits go through change(), apart from raw search text and the
 * preset taken during start(), which are written straight to _f. reload() builds the request from
 * the fields as they stand, and the answer or failure returns to the same fields through callbacks
 * set in setUpReads(). Typed input waits on single-shot timers, so a burst of keystrokes costs one
 * request. start() fixes the opening order: preset, remembered choices, first load.
 */
#include "screens/buy/buy_board_state.h"

#include <QTimer>
#include <charconv>
#include <cmath>

#include "l10n/app_localizations.h"
#include "platform/launcher.h"
#include "platform/preferences.h"
#include "platform/refresh_on_resume.h"
#include "screens/buy/buy_deal_kinds.h"
#include "services/api_exception.h"
#include "shell/words/intent_query.h"
#include "shell/words/section_presets.h"
#include "state/api_client_holder.h"

namespace quandrel {

using namespace Qt::StringLiterals;

namespace {

// rememberVenues() writes under this key and restoreRemembered() reads it, so a new value here
// loses the choices already saved.
const QString kBuyVenuesKey = u"arbitrage.venues"_s;
// Rows asked at first and added by showMore(): 150, 300, 450, then 500 at the cap. The starting
// limit in BuyBoardFields is written out separately and has to stay equal to this.
constexpr int kBuyLimitStep = 150;
constexpr int kBuyLimitMost = 500;
// A figure past this is a typing slip, not a filter.
constexpr double kBuyNumberMost = 1e15;

// One override shared by the whole process. A board reads it once, in its constructor, so it has
// to be set before that board is made.
std::optional<BuyBoardState::Intervals>& buyIntervalsOverride() {
    static std::optional<BuyBoardState::Intervals> v;
    return v;
}

// sortParam() walks this list, so a sort key that is missing here does not reach the request even
// when it is in the set.
const QStringList& buySortOrder() {
    static const QStringList order{u"best"_s, u"percent"_s, u"per_copy"_s, u"weekly"_s, u"fastest"_s};
    return order;
}

// A QSet has no dependable order; sorting makes the same choice produce the same request.
QStringList buySorted(const QSet<QString>& set) {
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

// The parts of a taken preset that narrow and order here.
void buyClearAsk(BuyBoardFields& f) {
    // The number limits, presetTaken and the row limit stay as they are, so dropping an ask keeps
    // a price range that came with the same preset.
    f.askNames.reset();
    f.collection.reset();
    f.askKind.reset();
    f.askKindsOut.clear();
    f.askOrder.reset();
    f.askLabel.reset();
}

}  // namespace

// Doubles as the list of accepted ids: saved, chosen and preset venues are checked against it and
// unknown ones dropped. rememberVenues() also saves in this order.
const QStringList& buyBoardVenues() {
    static const QStringList venues{u"lis-skins"_s, u"tradeit"_s, u"waxpeer"_s, u"aim-market"_s, u"avan"_s};
    return venues;
}

QString buyVenueName(const QString& id) {
    if (id == u"lis-skins"_s) return u"Lis-skins"_s;
    return venueLabel(id);
}

// The whole text must be one number: "1,5" gives 1.5 and "1e3" gives 1000, while "12a", "1 500"
// and "1,234.5" (two points after the replacement) give none. from_chars ignores the system
// locale, which is why the comma is replaced by hand.
std::optional<double> parseBuyNumber(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    if (t.isEmpty()) return std::nullopt;
    const QByteArray bytes = t.toLatin1();
    if (bytes.size() != t.size()) return std::nullopt;  // no letters of other scripts
    double v = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto res = std::from_chars(bytes.constData(), end, v);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    // from_chars also reads the words "inf" and "nan", so a successful parse still needs the
    // finite check.
    if (!std::isfinite(v) || std::fabs(v) > kBuyNumberMost) return std::nullopt;
    return v;
}

QString buyNumberFieldText(double value) {
    // Whole numbers go through qint64 because the shortest form from to_chars may use an exponent:
    // 100000 would show as "1e+05". The finite test comes first, since casting an infinity to an
    // integer is undefined.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The shortest form that reads back as the same double takes at most 24 characters, so the
    // buffer holds it and the error code is not looked at.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QSet<QString> BuyBoardFields::initialKinds() {
    const QStringList& k = defaultDealKinds();
    return {k.begin(), k.end()};
}

QString BuyBoardFields::sortParam() const {
    QStringList out;
    for (const QString& k : buySortOrder())
        if (sorts.contains(k)) out << k;
    return out.join(u',');
}

bool BuyBoardFields::hasAsk() const {
    return askLabel || askKind || askOrder || askNames || collection || !askKindsOut.isEmpty();
}

// Venues, toggles, search, label, order, names and collection do not count here, unlike in
// activeFilters(), which covers more.
bool BuyBoardFields::narrowed() const {
    return askKind || !askKindsOut.isEmpty() || minPercent || minPrice || maxPrice || minSales || minPerCopy ||
           !rarities.isEmpty();
}

// Counts departures from the starting values: a lowest price, a highest price and a sort other
// than "best" make 3. The search text is not counted.
int BuyBoardFields::activeFilters() const {
    int n = 0;
    // Tests whether a number is present, not its value, so a typed 0 counts as a filter.
    for (const auto* v : {&minPercent, &minPrice, &maxPrice, &minSales, &minPerCopy})
        if (*v) ++n;
    // Hiding spiked rows is the default, so switching that off is what counts. A set of rarities
    // or venues counts once, however many it holds.
    n += int(!excludeSpiked) + int(!rarities.isEmpty()) + int(onlyRising) + int(excludeTracked) + int(onlyWatched) +
         int(!venues.isEmpty());
    n += int(sorts != QSet<QString>{u"best"_s});
    n += int(kinds != initialKinds());
    n += int(hasAsk());
    return n;
}

ApiClient::BuyFilters BuyBoardFields::filters() const {
    ApiClient::BuyFilters f;
    f.sort = sortParam();
    f.minProfitPerCopy = minPerCopy;
    f.minUnitCost = minPrice;
    f.maxUnitCost = maxPrice;
    f.minSalesPerWeek = minSales;
    f.minProfitPercent = minPercent;
    for (SkinRarity r : rarities) f.rarities << dealRarityName(r);
    f.venues = buySorted(venues);
    f.onlyRising = onlyRising;
    f.excludeTracked = excludeTracked;
    f.excludeSpiked = excludeSpiked;
    // At most one of these four is true, since each needs "best" among the sorts and a single
    // chosen kind.
    f.onlyPump = onlyPump();
    f.onlySwap = onlySwap();
    f.onlyFlip = onlyFlip();
    f.onlyCycle = onlyCycle();
    f.noSweep = best() && !kinds.contains(u"sweep"_s);
    const bool single = f.onlyPump || f.onlySwap || f.onlyFlip || f.onlyCycle;
    // A single pump, swap, flip or cycle travels as its own flag, so the list is left unset for
    // it; a lone "sweep" has no such flag and goes in the list. With six or more kinds the list is
    // dropped too, and noSweep alone tells that sweep is out.
    if (best() && !single && kinds.size() <= 5) f.kinds = buySorted(kinds);
    if (!search.trimmed().isEmpty()) f.search = search;
    f.onlyWatched = onlyWatched;
    if (collection && !collection->trimmed().isEmpty()) f.collection = collection;
    return f;
}

void BuyBoardState::setIntervalsForTests(std::optional<Intervals> intervals) { buyIntervalsOverride() = intervals; }

BuyBoardState::Intervals BuyBoardState::intervals() { return buyIntervalsOverride().value_or(Intervals{}); }

// Sets up timers and reads but starts none of them; no request goes out before start().
BuyBoardState::BuyBoardState(AppContext context, std::function<bool()> shown, QObject* parent)
    : QObject(parent),
      _ctx(std::move(context)),
      _shown(std::move(shown)),
      _refreshTimer(new QTimer(this)),
      _searchDebounce(new QTimer(this)),
      _numberDebounce(new QTimer(this)) {
    const Intervals iv = intervals();
    _refreshTimer->setInterval(iv.refreshMs);
    _searchDebounce->setInterval(iv.searchMs);
    _searchDebounce->setSingleShot(true);
    _numberDebounce->setInterval(iv.numberMs);
    _numberDebounce->setSingleShot(true);
    connect(_refreshTimer, &QTimer::timeout, this, &BuyBoardState::refreshTick);
    // typeNumber() has already put the parsed values in the fields, so the pause only has to send
    // the request.
    connect(_numberDebounce, &QTimer::timeout, this, &BuyBoardState::reload);
    setUpReads();
    connect(_searchDebounce, &QTimer::timeout, this, [this] {
        const QString typed = _f.searchText.trimmed();
        // Typing that ends where it began, or adds just a trailing blank, sends nothing.
        if (typed == _f.search) return;
        change([&](BuyBoardFields& f) {
            f.search = typed;
            // A new search starts again from the first 150 rows instead of keeping a limit raised
            // by showMore().
            f.limit = kBuyLimitStep;
        });
        reload();
    });
}

// Cuts the outside callbacks while the members still exist; the QObject base would drop the
// connection only after they are destroyed. Both steps also cope with a board that was never
// started.
BuyBoardState::~BuyBoardState() {
    disconnect(_presetListener);
    if (_resume) _resume->dispose();
}

void BuyBoardState::start() {
    if (_started) return;
    _started = true;
    _resume = new RefreshOnResume(this, [this] { return load(); });
    // Taken before restoreRemembered(), which checks presetTaken and stands back, and without a
    // load of its own because one follows below.
    takePreset(false);
    ArbitragePreset& slot = _ctx.get<ArbitragePreset>();
    _presetListener = connect(&slot, &Holder::changed, this, [this] {
        if (_ctx.get<ArbitragePreset>().value()) takePreset(true);
    });
    restoreRemembered();
    reload();
    _refreshTimer->start();
    // The forecast and the scorecard are read once here; the refresh timer repeats the board's
    // load alone.
    launch(_forecast.read());
    launch(_scorecard.read());
}

// Edits that belong together should share one call: listeners are then told once and see them
// complete. The revision is raised before the signal, so a listener reads the new number.
void BuyBoardState::change(const std::function<void(BuyBoardFields&)>& apply) {
    apply(_f);
    ++_revision;
    Q_EMIT changed(_revision);
}

void BuyBoardState::reload() { launch(load()); }

void BuyBoardState::setUpReads() {
    // The filters are taken as each load starts; the load asked last wins.
    ReadSource<std::shared_ptr<const BuyRecommendationsResult>> board;
    board.get = [this](bool) -> QCoro::Task<std::shared_ptr<const BuyRecommendationsResult>> {
        // The shared pointer keeps this client alive across the wait, even if the holder switches
        // to another one meanwhile.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        ApiClient::BuyFilters filters = _f.filters();
        BuyRecommendationsResult answer = co_await client->getBuyRecommendations(_f.limit, std::move(filters));
        // Each answer gets its own pointer, and BuyVenueCards::sync() compares pointers to tell a
        // new answer from the one already drawn.
        co_return std::make_shared<const BuyRecommendationsResult>(std::move(answer));
    };
    _board.setSource(std::move(board));
    _board.onLanded = [this] {
        if (!_board.failed()) {
            std::shared_ptr<const BuyRecommendationsResult> shared = *_board.value();
            change([&](BuyBoardFields& f) {
                f.result = std::move(shared);
                f.error.reset();
                f.refreshError.reset();
            });
            return;
        }
        const QString text = boardFailureText(_board.failure());
        change([&](BuyBoardFields& f) {
            // With an earlier answer in hand the failure goes to refreshError and that answer
            // stays in place; error is for a board that has nothing to show yet.
            if (f.result)
                f.refreshError = text;
            else
                f.error = text;
        });
    };
    _board.onSettled = [this] { Q_EMIT loadEnded(); };
    // The board works without the forecast and the scorecard.
    _forecast.setSource(clientRead<ForecastScore>(_ctx, [](ApiClient& c) { return c.getForecastScore(); }));
    _forecast.onAnswer = [this] {
        const ForecastScore score = *_forecast.value();
        change([&](BuyBoardFields& f) { f.forecast = score; });
        // The first load may already have gone out with "pump", so the board is asked again
        // without it. A choice of pump alone falls back to the initial kinds, because an empty set
        // of kinds is not allowed.
        if (!score.pumpShown && _f.kinds.contains(u"pump"_s)) {
            // Not remembered: the pump kind comes back by itself once the forecast offers it.
            change([](BuyBoardFields& f) {
                f.kinds.remove(u"pump"_s);
                if (f.kinds.isEmpty()) f.kinds = BuyBoardFields::initialKinds();
            });
            reload();
        }
    };
    _scorecard.setSource(clientRead<VenueScorecard>(_ctx, [](ApiClient& c) { return c.getVenueScorecard(); }));
    _scorecard.onAnswer = [this] {
        // A disabled scorecard stays out of the fields, so the venue cards show no record line.
        if (!_scorecard.value()->enabled) return;
        const VenueScorecard card = *_scorecard.value();
        change([&](BuyBoardFields& f) { f.scorecard = card; });
    };
}

QString BuyBoardState::boardFailureText(const std::exception_ptr& failure) {
    const std::optional<QString> text = errorTextOf(failure, l10n().localeName());
    return text ? *text : errorTextFor(failure);
}

QCoro::Task<> BuyBoardState::load() { return _board.read(true); }

// The timer keeps running while the board is hidden and only the tick is skipped, so polling
// resumes by itself. With no _shown callback each tick loads.
void BuyBoardState::refreshTick() {
    // A board on a covered page or a minimised window does not poll.
    if (_shown && !_shown()) return;
    reload();
}

void BuyBoardState::restoreRemembered() {
    // A preset wins outright: neither the saved venues nor the saved kinds are mixed into it.
    if (_f.presetTaken) return;
    const Preferences& prefs = _ctx.get<Preferences>();
    if (const std::optional<QStringList> stored = prefs.stringList(kBuyVenuesKey)) {
        QSet<QString> venues;
        for (const QString& v : *stored)
            if (buyBoardVenues().contains(v)) venues.insert(v);
        change([&](BuyBoardFields& f) { f.venues = venues; });
    }
    if (const std::optional<QStringList> stored = prefs.stringList(kDealKindsKey)) {
        QSet<QString> kinds;
        for (const QString& k : *stored)
            if (dealKindOf(k)) kinds.insert(k);
        // An empty venue set is a valid choice meaning all venues, but kinds may not be empty, so
        // the defaults stay when no saved kind is known any more.
        if (!kinds.isEmpty()) change([&](BuyBoardFields& f) { f.kinds = kinds; });
    }
}

void BuyBoardState::rememberKinds(const QSet<QString>& kinds) {
    QStringList list;
    for (const DealKind& k : dealKinds())
        if (kinds.contains(k.id)) list << k.id;
    _ctx.get<Preferences>().setStringList(kDealKindsKey, list);
}

void BuyBoardState::rememberVenues(const QSet<QString>& venues) {
    QStringList list;
    for (const QString& v : buyBoardVenues())
        if (venues.contains(v)) list << v;
    _ctx.get<Preferences>().setStringList(kBuyVenuesKey, list);
}

void BuyBoardState::takePreset(bool withReload) {
    std::optional<DealQuery> query = _ctx.get<ArbitragePreset>().take();
    if (!query) return;
    if (withReload) {
        change([&](BuyBoardFields& f) { applyPreset(*query, f); });
        reload();
    } else {
        // Written without raising the revision; start() is the caller here and sends its own load
        // right after.
        applyPreset(*query, _f);
    }
}

// Replaces the filters as a whole so that nothing typed earlier mixes with the preset. The venues
// are kept when the preset names none, and the venues it does name are not saved to the
// preferences.
void BuyBoardState::applyPreset(const DealQuery& q, BuyBoardFields& f) const {
    const auto finite = [](const std::optional<double>& v) -> std::optional<double> {
        if (v && std::isfinite(*v) && std::fabs(*v) <= kBuyNumberMost) return v;
        return std::nullopt;
    };
    const auto fieldText = [](const std::optional<double>& v) { return v ? buyNumberFieldText(*v) : QString(); };
    f.presetTaken = true;
    f.minPercent = finite(q.minPercent);
    f.minPrice = finite(q.minPrice);
    f.maxPrice = finite(q.maxPrice);
    // The texts must match the values: typeNumber() parses all five texts again on a keystroke in
    // one field, so a limit without its text would vanish then.
    f.minPercentText = fieldText(f.minPercent);
    f.minPriceText = fieldText(f.minPrice);
    f.maxPriceText = fieldText(f.maxPrice);
    f.minSalesText.clear();
    f.minPerCopyText.clear();
    f.minSales.reset();
    f.minPerCopy.reset();
    f.searchText = q.words.join(u' ');
    f.search = f.searchText;
    f.rarities.clear();
    f.onlyRising = f.excludeTracked = f.onlyWatched = false;
    f.excludeSpiked = !q.withSpiked;
    f.kinds = BuyBoardFields::initialKinds();
    // The server is asked for "best" or "percent" only. A preset sort of "cheap" sends "percent"
    // and lands in askOrder, to be applied to the rows on this side.
    f.sorts = {q.sort == u"best"_s ? u"best"_s : u"percent"_s};
    f.askKind = q.kind;
    f.askKindsOut = q.kindsOut;
    f.askOrder.reset();
    if (q.sort == u"cheap"_s || q.sort == u"dear"_s || q.sort == u"popular"_s) f.askOrder = q.sort;
    f.askLabel.reset();
    // An empty label or name list stays unset, so hasAsk() does not count it.
    if (!q.label.isEmpty()) f.askLabel = q.label;
    f.askNames.reset();
    if (!q.names.isEmpty()) f.askNames = QSet<QString>(q.names.begin(), q.names.end());
    f.collection = q.container;
    if (!q.venues.isEmpty()) {
        QSet<QString> known;
        for (const QString& v : q.venues)
            if (buyBoardVenues().contains(v)) known.insert(v);
        f.venues = known;
    }
    // Kinds and names are filtered here after the answer arrives, so the largest page is asked for
    // to leave enough rows over.
    f.limit = (q.kind || !q.names.isEmpty() || !q.kindsOut.isEmpty()) ? kBuyLimitMost : kBuyLimitStep;
    f.filtersOpen = f.minPercent || f.minPrice || f.maxPrice;
}

// ---- the controls ----

void BuyBoardState::tapSort(const QString& key, bool selected) {
    QSet<QString> next;
    if (key == u"best"_s) {
        if (!selected) return;  // "best" goes only when another sort comes
        next = {u"best"_s};
    } else {
        next = _f.sorts;
        next.remove(u"best"_s);
        if (selected)
            next.insert(key);
        else
            next.remove(key);
    }
    if (next.isEmpty()) return;
    change([&](BuyBoardFields& f) { f.sorts = next; });
    reload();
}

void BuyBoardState::sortByHead(const QString& key) {
    if (key == u"best"_s || _f.sorts == QSet<QString>{key}) return;
    change([&](BuyBoardFields& f) { f.sorts = {key}; });
    reload();
}

void BuyBoardState::tapKind(const QString& key, bool selected) {
    QSet<QString> next = _f.kinds;
    // Under another sort the chip shows unchosen: a tap brings the kind in with "best".
    if (!_f.best() || selected)
        next.insert(key);
    else
        next.remove(key);
    setKinds(next);
}

// Choosing kinds also returns the sort to "best", since filters() sends kinds only under it. An
// empty choice is ignored, which keeps the last kind on.
void BuyBoardState::setKinds(const QSet<QString>& kinds) {
    if (kinds.isEmpty()) return;
    change([&](BuyBoardFields& f) {
        f.kinds = kinds;
        f.sorts = {u"best"_s};
    });
    reload();
    rememberKinds(kinds);
}

void BuyBoardState::setToggle(bool BuyBoardFields::*field, bool on) {
    change([&](BuyBoardFields& f) {
        f.*field = on;
        if (field == &BuyBoardFields::onlyWatched) f.limit = kBuyLimitStep;
    });
    reload();
}

void BuyBoardState::setRarities(const QSet<SkinRarity>& rarities) {
    change([&](BuyBoardFields& f) { f.rarities = rarities; });
    reload();
}

// An empty set means all venues; the "all" card and clearFilters() both pass one.
void BuyBoardState::setVenues(const QSet<QString>& venues) {
    QSet<QString> known;
    for (const QString& v : venues)
        if (buyBoardVenues().contains(v)) known.insert(v);
    change([&](BuyBoardFields& f) { f.venues = known; });
    reload();
    rememberVenues(known);
}

void BuyBoardState::typeNumber(QString BuyBoardFields::*field, const QString& text) {
    change([&](BuyBoardFields& f) {
        f.*field = text;
        // The member pointer tells which text changed but not which value belongs to it, so all
        // five are parsed again. Text that is no number switches its filter off and stays in the
        // box.
        f.minPrice = parseBuyNumber(f.minPriceText);
        f.maxPrice = parseBuyNumber(f.maxPriceText);
        f.minSales = parseBuyNumber(f.minSalesText);
        f.minPerCopy = parseBuyNumber(f.minPerCopyText);
        f.minPercent = parseBuyNumber(f.minPercentText);
    });
    _numberDebounce->start();
}

// Skips change(), so a keystroke raises no revision.
void BuyBoardState::typeSearch(const QString& text) {
    // The box keeps the text as typed; the applied search waits for a pause.
    _f.searchText = text;
    _searchDebounce->start();
}

void BuyBoardState::clearSearch() {
    _searchDebounce->stop();
    change([](BuyBoardFields& f) {
        f.searchText.clear();
        f.search.clear();
        f.limit = kBuyLimitStep;
    });
    reload();
}

void BuyBoardState::dropAsk() {
    // Read first, because the change below clears the collection.
    const bool hadCollection = _f.collection.has_value();
    change([](BuyBoardFields& f) { buyClearAsk(f); });
    // Only the collection reaches the server; the rest of the ask filters here.
    if (hadCollection) reload();
}

// The search, the row limit and the unfolded rows stay. The kinds go back to the defaults on the
// board only; the saved choice is not overwritten.
void BuyBoardState::clearFilters() {
    change([](BuyBoardFields& f) {
        f.minPriceText.clear();
        f.maxPriceText.clear();
        f.minSalesText.clear();
        f.minPerCopyText.clear();
        f.minPercentText.clear();
        f.minPercent.reset();
        f.minPrice.reset();
        f.maxPrice.reset();
        f.minSales.reset();
        f.minPerCopy.reset();
        f.onlyRising = f.excludeTracked = f.onlyWatched = false;
        f.excludeSpiked = true;
        f.sorts = {u"best"_s};
        f.rarities.clear();
        f.kinds = BuyBoardFields::initialKinds();
        buyClearAsk(f);
    });
    // setVenues() below sends the one load needed; a number pause still pending would send a
    // second.
    _numberDebounce->stop();
    setVenues({});
}

void BuyBoardState::toggleOpen(const QString& name) {
    change([&](BuyBoardFields& f) {
        // remove() answers false when the row was not open, which turns this into a toggle.
        if (!f.openRows.remove(name)) f.openRows.insert(name);
    });
}

void BuyBoardState::showMoreVenues(const QString& name) {
    change([&](BuyBoardFields& f) { f.moreVenues.insert(name); });
}

void BuyBoardState::closeAll() {
    if (_f.openRows.isEmpty()) return;
    change([](BuyBoardFields& f) { f.openRows.clear(); });
}

void BuyBoardState::showMore() {
    if (_f.limit >= kBuyLimitMost) return;
    // From 450 the next step would be 600, so it is cut to 500.
    change([](BuyBoardFields& f) { f.limit = std::min(kBuyLimitMost, f.limit + kBuyLimitStep); });
    reload();
}

// filters() does not carry this choice, so no load is needed.
void BuyBoardState::setSwapFromInventory(bool fromInventory) {
    change([&](BuyBoardFields& f) { f.swapFromInventory = fromInventory; });
}

bool BuyBoardState::refreshTimerRunning() const { return _refreshTimer->isActive(); }
bool BuyBoardState::numberDebouncePending() const { return _numberDebounce->isActive(); }
bool BuyBoardState::searchDebouncePending() const { return _searchDebounce->isActive(); }

}  // namespace quandrel

/*
 * Draws the user's skins board as a panel: figures, a head with actions, chips for search, tabs,
 * sort and filters, a bulk line, and the rows. Free functions narrow, order and count the board's
 * rows without touching a widget; the panel holds the tab, search, sort, filter and opened rows
 * and passes them in. A read through the trade cache, a user's choice, or a change of sign-in or
 * rarity data ends in render(), which works everything out again from that state and hands keyed
 * parts to a kept column. State must therefore be set before render() is called.
 */
#include "objects/money/skins_object.h"

#include "objects/money/skin_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/skins_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "screens/skins/skin_filter_sheet.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace skt = skinsObjectTexts;
using skt::s;

// The list starts at 10 rows and each «more» adds 20, so the limit runs 10, 30, 50; render() caps
// it at the number of matching rows.
constexpr int kFirstRows = 10;
constexpr int kMoreRows = 20;
// From this width on the rows are drawn as a table under a column head; 719 still gives the narrow
// form.
constexpr int kTableWidth = 720;
constexpr std::chrono::seconds kBoardTtl{30};

// The key is what the code compares, stores and puts in object names; the label is only shown. A
// new key also needs its branch in inTab() and SkinsTabCounts::of(), which both treat an unknown
// key as "all".
struct TabInfo {
    const char* key;
    const char* label;
    QRgb tone;
};
// The order here is the order of the tab chips and of skinsTabKeys().
const TabInfo kTabs[] = {{"all", skt::kTabAll, objtone::accent},
                         {"attention", skt::kTabAttention, objtone::warning},
                         {"selling", skt::kTabSelling, objtone::positive},
                         {"paused", skt::kTabPaused, objtone::violet},
                         {"locked", skt::kTabLocked, objtone::paleBlue}};

// Sort key and menu label, in menu order. A key without a branch in keyValue() or skinsSort() has
// no value for any row, so the list would fall back to price, highest first.
const QPair<const char*, const char*> kSorts[] = {
    {"look", skt::kSortLook},     {"dear", skt::kSortDear},     {"cheap", skt::kSortCheap},
    {"profit", skt::kSortProfit}, {"rival", skt::kSortRival},   {"listed", skt::kSortListed},
    {"sold", skt::kSortSold},     {"days", skt::kSortDays},     {"name", skt::kSortName}};

// Splits on any run of white space, so "  AK  Redline " gives "ak" and "redline". A blank search
// gives an empty list, which searchKeeps() lets every row pass.
QStringList searchTerms(const QString& search) {
    return search.trimmed().toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The locked tab is tested before the base set, so a row outside that set can still show there.
// The other tabs are parts of the base set, and a key not named here gives the whole of it.
bool inTab(const SkinBoardRow& row, const QString& tab) {
    if (tab == QLatin1String("locked")) return row.locked > 0;
    if (!skinInBase(row)) return false;
    if (tab == QLatin1String("attention")) return skinNeedsAttention(row);
    if (tab == QLatin1String("selling")) return row.selling;
    if (tab == QLatin1String("paused")) return !row.selling;
    return true;
}

// Every term has to match, in any order, either as a piece of the lower-cased name or as a wear.
// The wear check gets the name in its own case.
bool searchKeeps(const SkinBoardRow& row, const QStringList& terms) {
    const QString name = row.marketHashName.toLower();
    for (const QString& t : terms)
        if (!name.contains(t) && !skinWearMatches(row.marketHashName, t)) return false;
    return true;
}

// The per-sale profit wins; the top of the range stands in only when there is none. A row with
// neither has no value and sorts last.
std::optional<qint64> profitOf(const SkinBoardRow& r) { return r.profitPerSaleMinor ? r.profitPerSaleMinor : r.profitMaxMinor; }

// The compared value of a key; none sorts last whichever way the key runs.
std::optional<qint64> keyValue(const SkinBoardRow& r, const QString& sort) {
    // "dear" and "cheap" share one value; skinsSort() turns the direction round for "cheap".
    // "look" and "name" never get here, since skinsSort() handles them first.
    if (sort == QLatin1String("dear") || sort == QLatin1String("cheap")) return skinRowPrice(r);
    if (sort == QLatin1String("profit")) return profitOf(r);
    if (sort == QLatin1String("rival")) return r.rivalPriceMinor;
    if (sort == QLatin1String("listed")) return r.listed;
    if (sort == QLatin1String("sold")) return r.soldMonth;
    if (sort == QLatin1String("days")) return r.daysListed;
    return std::nullopt;
}

// -1, 0, 1: a before b, equal, after; a missing value after a present one.
int compareMissingLast(const std::optional<qint64>& a, const std::optional<qint64>& b, bool highFirst) {
    if (a && b) {
        if (*a == *b) return 0;
        // With 500 against 300 and highFirst set, true == true gives -1 and 500 goes first; with
        // highFirst off, true == false gives 1 and 300 goes first.
        return (*a > *b) == highFirst ? -1 : 1;
    }
    // highFirst is left out from here on, which keeps rows without a value at the bottom in both
    // directions.
    if (a) return -1;
    if (b) return 1;
    return 0;
}

QString searchHint() { return s(skt::kSearchRu, skt::kSearchEn); }

// The board through the trade cache; the client is the one current when the request goes out.
ReadSource<SkinBoard> skinsBoardSource() {
    // Without an installed scope there is neither a cache nor a client, so the panel gets an empty
    // source.
    StateScope* scope = StateScope::installed();
    if (!scope) return {};
    std::function<QCoro::Task<SkinBoard>(bool)> fetch = [scope](bool) -> QCoro::Task<SkinBoard> {
        // The shared pointer lives in the coroutine's frame and keeps this client alive until the
        // reply, even if the holder is given another one meanwhile. The captured scope is read
        // only before the first co_await.
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        co_return co_await client->getSkinBoard();
    };
    return scope->get<TradeCache>().source<SkinBoard>(QStringLiteral("board"), std::move(fetch), kBoardTtl);
}

}  // namespace

// The result keeps the board's order; sorting is a separate step. The rows are copies, so they
// stay valid when the board is replaced. Tab and search are tested first, and the filter with its
// rarity lookup runs only for rows that passed both.
QList<SkinBoardRow> skinsMatching(const SkinBoard& board, const QString& tab, const QString& search,
                                  const SkinFilter& filter, const RarityMap* rarities) {
    const QStringList terms = searchTerms(search);
    QList<SkinBoardRow> out;
    for (const SkinBoardRow& row : board.rows) {
        if (!inTab(row, tab) || !searchKeeps(row, terms)) continue;
        if (!filter.matches(row, board.currency, rarityOfSkin(rarities, row.marketHashName))) continue;
        out << row;
    }
    return out;
}

// Sorts in place. Each order breaks its ties by price, highest first with unpriced rows last, and
// the stable sort leaves rows that are still equal in the order they came in.
void skinsSort(QList<SkinBoardRow>& rows, const QString& sort) {
    const auto byPrice = [](const SkinBoardRow& a, const SkinBoardRow& b) {
        return compareMissingLast(skinRowPrice(a), skinRowPrice(b), true) < 0;
    };
    if (sort == QLatin1String("look")) {
        std::stable_sort(rows.begin(), rows.end(), [&](const SkinBoardRow& a, const SkinBoardRow& b) {
            // Rows that need attention form the first block, and price orders the rows within each
            // block.
            const bool la = skinNeedsAttention(a), lb = skinNeedsAttention(b);
            if (la != lb) return la;
            return byPrice(a, b);
        });
        return;
    }
    if (sort == QLatin1String("name")) {
        std::stable_sort(rows.begin(), rows.end(), [&](const SkinBoardRow& a, const SkinBoardRow& b) {
            // Only the first part of the split name is compared, so rows that share it come
            // together and run from dear to cheap. QString's < goes by character code, so capitals
            // sort before small letters.
            const QString na = splitSkinName(a.marketHashName).first, nb = splitSkinName(b.marketHashName).first;
            if (na != nb) return na < nb;
            return byPrice(a, b);
        });
        return;
    }
    // "cheap" is the one order that runs upwards; the other keys put the highest value first.
    const bool highFirst = sort != QLatin1String("cheap");
    std::stable_sort(rows.begin(), rows.end(), [&](const SkinBoardRow& a, const SkinBoardRow& b) {
        const int c = compareMissingLast(keyValue(a, sort), keyValue(b, sort), highFirst);
        if (c != 0) return c < 0;
        return byPrice(a, b);
    });
}

// The figures have different units: all and locked add up copies, while attention, selling and
// paused count rows. Each row that passes goes into exactly one of selling and paused, and may be
// in attention as well.
SkinsTabCounts skinsTabCounts(const SkinBoard& board, const QString& search) {
    SkinsTabCounts c;
    const QStringList terms = searchTerms(search);
    for (const SkinBoardRow& r : board.rows) {
        // The lock count takes neither the base set nor the search.
        c.locked += std::max<qint64>(0, r.locked);
        if (!skinInBase(r) || !searchKeeps(r, terms)) continue;
        // Listed copies count when there are any, else the held copies that are not locked: 4
        // listed adds 4, while 0 listed with 5 held and 2 locked adds 3.
        c.all += r.listed > 0 ? r.listed : r.held - r.locked;
        if (skinNeedsAttention(r)) ++c.attention;
        if (r.selling) ++c.selling;
        else ++c.paused;
    }
    return c;
}

// An unknown key gets the "all" figure, in line with inTab(), which shows the whole base set for
// it.
qint64 SkinsTabCounts::of(const QString& tab) const {
    if (tab == QLatin1String("attention")) return attention;
    if (tab == QLatin1String("selling")) return selling;
    if (tab == QLatin1String("paused")) return paused;
    if (tab == QLatin1String("locked")) return locked;
    return all;
}

// Makes a full pass over the board for a single figure. For several tabs, take skinsTabCounts()
// once and ask it by key, as render() does.
qint64 skinsTabCount(const SkinBoard& board, const QString& tab, const QString& search, const RarityMap* rarities) {
    // Counts are taken without the filter, so the rarity data does not change them.
    Q_UNUSED(rarities);
    return skinsTabCounts(board, search).of(tab);
}

// Built once on the first call and then shared, so the returned reference stays valid. The
// constructor and pick() check tabs against this list.
const QStringList& skinsTabKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const TabInfo& t : kTabs) k << QString::fromLatin1(t.key);
        return k;
    }();
    return keys;
}

// Built once from kSorts; setSort() accepts only these keys.
const QStringList& skinsSortKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const auto& p : kSorts) k << QString::fromLatin1(p.first);
        return k;
    }();
    return keys;
}

// An unknown tab falls back to "all", so _tab holds a known key from the start. The read's
// callbacks are set before startAtFirstShow(), so that no result can come in ahead of them.
SkinsObject::SkinsObject(ShellLive* live, QString tab, QString search, QWidget* parent)
    : QWidget(parent), _live(live), _read(this, skinsBoardSource()),
      _tab(skinsTabKeys().contains(tab) ? tab : QStringLiteral("all")), _search(std::move(search)),
      _filter(SkinFilter::empty()) {
    setObjectName(QStringLiteral("skins-object"));
    setProperty("quandrel.updatesInPlace", true);
    if (StateScope* scope = StateScope::installed()) {
        // Zero-profit chips follow the operator flag, rarity filters the rarity data.
        connect(&scope->get<AuthController>(), &Holder::changed, this, &SkinsObject::render);
        connect(&scope->get<SkinDataWatch>(), &SkinDataWatch::changed, this, &SkinsObject::render);
    }
    _keep = new ObjKeep(this);
    auto* column = flushColumn(this, style::objectFrame.figureGap);
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
}

SkinsObject::~SkinsObject() = default;

// Covers the case where the widget is shown before any read or resize has drawn it; a panel that
// is already drawn is left as it is.
void SkinsObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_drawn) render();
}

// Redraws only when the width crosses kTableWidth: going from 800 to 760 does nothing, going from
// 760 to 700 switches to the narrow form. _wide holds the form of the last render.
void SkinsObject::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_drawn || (event->size().width() >= kTableWidth) != _wide) render();
}

// Null when no scope is installed, so callers pass the pointer on without reading through it.
const RarityMap* SkinsObject::rarities() {
    StateScope* scope = StateScope::installed();
    return scope ? scope->get<SkinDataWatch>().rarities() : nullptr;
}

// A forced read is what the refresh button asks for; the retry after a failure goes unforced.
QCoro::Task<> SkinsObject::load(bool force) { return _read.read(force); }

// Takes the filter as an argument, so a filter other than the current one can be tried on the same
// tab and search.
QList<SkinBoardRow> SkinsObject::matching(const SkinFilter& filter) const {
    if (!board()) return {};
    return skinsMatching(*board(), _tab, _search, filter, rarities());
}

QList<SkinBoardRow> SkinsObject::visible() const {
    QList<SkinBoardRow> rows = matching(_filter);
    skinsSort(rows, _sort);
    return rows;
}

// Any tab other than "all" counts as narrowing, also with an empty search and filter. The search
// is trimmed first, because blank text keeps every row. render() offers the bulk actions only
// while this holds.
bool SkinsObject::filtering() const {
    return !_search.trimmed().isEmpty() || _tab != QLatin1String("all") || _filter.activeCount() > 0;
}

// A new tab starts again at the first rows with every row closed. The kept widgets of the opened
// rows are dropped by name, so this has to happen before _opened is cleared. An unknown key
// changes nothing.
void SkinsObject::pick(const QString& tab) {
    if (!skinsTabKeys().contains(tab)) return;
    _tab = tab;
    _shown = kFirstRows;
    for (const QString& name : std::as_const(_opened)) _keep->drop(QStringLiteral("opened-") + name);
    _opened.clear();
    render();
}

void SkinsObject::setSearch(const QString& text) {
    _search = text;
    _shown = kFirstRows;
    render();
}

// Leaves the number of shown rows alone, unlike a new tab, search or filter: the same rows match,
// only their order changes.
void SkinsObject::setSort(const QString& sort) {
    if (!skinsSortKeys().contains(sort)) return;
    _sort = sort;
    render();
}

void SkinsObject::setFilter(const SkinFilter& filter) {
    _filter = filter;
    _shown = kFirstRows;
    render();
}

QCoro::Task<> SkinsObject::openFilters() {
    // Without a board there is nothing to count, so the sheet stays shut.
    if (!board()) co_return;
    // The tab and the search stay while the sheet is open: narrow by them once, and let each
    // candidate filter only test those rows.
    auto base = std::make_shared<const QList<SkinBoardRow>>(
        skinsMatching(*board(), _tab, _search, SkinFilter::empty(), rarities()));
    const QString currency = board()->currency;
    auto count = [base, currency](const SkinFilter& f) -> qint64 {
        // The rarity data may arrive while the sheet is open: read it at each count.
        const RarityMap* rare = rarities();
        qint64 n = 0;
        for (const SkinBoardRow& row : *base)
            if (f.matches(row, currency, rarityOfSkin(rare, row.marketHashName))) ++n;
        return n;
    };
    QCoro::Task<std::optional<SkinFilter>> picking = showSkinFilterSheet(_filter, count);
    const std::optional<SkinFilter> picked = co_await tiedTo(this, std::move(picking));
    // No value means that nothing was picked, and the current filter stays.
    if (picked) setFilter(*picked);
}

// _search is cleared before the field's text. If the field reports its new text, the callback
// finds it equal to _search and does not start a second render. The sort order is kept.
void SkinsObject::reset() {
    _filter = SkinFilter::empty();
    _search.clear();
    _tab = QStringLiteral("all");
    if (auto* search = static_cast<ObjectSearch*>(_keep->find(QStringLiteral("skins-search")))) search->setText({});
    render();
}

void SkinsObject::showMore() {
    _shown += kMoreRows;
    render();
}

// Closing a row also drops its kept "opened-" widget; opening one only records the name and leaves
// the drawing to render().
void SkinsObject::flip(const QString& marketName) {
    if (_opened.contains(marketName)) {
        _opened.remove(marketName);
        _keep->drop(QStringLiteral("opened-") + marketName);
    } else {
        _opened.insert(marketName);
    }
    render();
}

// Runs in a fixed order: take the state, choose the kind of body, collect the parts, place them,
// then fill the rows. A part's look has to cover the changing values its builder reads, or the
// part could stay on screen with old content.
void SkinsObject::render() {
    _drawn = true;
    const auto act = [this](auto step) { return tiedTo(this, std::move(step)); };
    const auto bulkAct = [&act, this](bool resume) { return act([this, resume] { launch(bulk(resume)); }); };
    _wide = width() >= kTableWidth;
    const bool filteringNow = filtering();
    const QList<SkinBoardRow> rows = visible();
    // 0 is still reading, 1 is a failed read, 2 is a board with nothing to show, 3 is rows. The
    // failure only counts without a board, so a failed refresh leaves the rows on screen.
    const int kind = !board() ? int(_read.failed()) : board()->rows.isEmpty() || rows.isEmpty() ? 2 : 3;
    KeptColumn* column = objectKeptBody(this, _body, _kind, kind, _keep, style::objectFrame.figureGap);
    QList<KeptPart> parts;

    // The tab counts and the locked figure, in one pass over the board.
    const std::optional<SkinsTabCounts> counts =
        board() ? std::optional<SkinsTabCounts>(skinsTabCounts(*board(), _search)) : std::nullopt;

    // Figures.
    if (board()) {
        // The figures describe the whole board and do not move with the tab, search or filter.
        const qint64 lockedSum = counts->locked;
        const std::optional<qint64> copies = board()->listedCopies();
        const qsizetype attention = board()->needsAttentionCount();
        QList<ObjFigure> figures{
            {s(skt::kFigListed), (copies ? QString::number(*copies) : QStringLiteral("—")) + s(skt::kPcs), objtone::accent},
            {s(skt::kFigSkins), QString::number(board()->skinsOnSale()), objtone::violet},
            {s(skt::kFigAttention), QString::number(attention), attention > 0 ? objtone::warning : objtone::positive}};
        if (lockedSum > 0) figures.append({s(skt::kFigLocked), QString::number(lockedSum) + s(skt::kPcs), objtone::paleBlue});
        parts << objectFiguresPart(figures);
    }

    // Head.
    ObjectHeadSpec head;
    head.title = s(skt::kTitle);
    if (board()) head.caption = board()->cold ? s(skt::kColdRu, skt::kColdEn) : s(skt::kCaption);
    head.refresh = act([this] { launch(load(true)); });
    // Busy shows in the head only over a board that is already there; during the first read the
    // skeleton says it.
    head.busy = _read.busy() && board().has_value();
    {
        const QPointer<ShellLive> live = _live;
        const QString tab = _tab, search = _search;
        // The full view is a new panel that starts from this tab and search; the filter is not
        // carried over. The values are copied, so the closure does not read this panel.
        head.full = [live, tab, search]() -> QWidget* { return new SkinsObject(live, tab, search); };
    }
    head.fns.append(ObjectFn{QStringLiteral("refresh"), s(skt::kFnRefresh), QStringLiteral("refresh"), head.refresh});
    head.fns.append(ObjectFn{QStringLiteral("filters"), s(skt::kFnFilters), QStringLiteral("tune"),
                             act([this] { launch(openFilters()); })});
    if (filteringNow) {
        head.fns.append(ObjectFn{QStringLiteral("bulk-pause"), s(skt::kFnBulkPause), QStringLiteral("pause"),
                                 bulkAct(false), true});
        head.fns.append(ObjectFn{QStringLiteral("bulk-resume"), s(skt::kFnBulkResume), QStringLiteral("play_arrow"),
                                 bulkAct(true)});
    }
    // The questions need a chat to go to, so they appear only inside a host that can ask. The
    // function is copied into each closure, which then needs no pointer to the host.
    if (InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        const auto ask = host->services().ask;
        head.fns.append(ObjectFn{QStringLiteral("portfolio"), s(skt::kFnPortfolio), QStringLiteral("pie_chart"),
                                 [ask] { ask(s(skt::kAskPortfolio)); }});
        head.fns.append(ObjectFn{QStringLiteral("stuck"), s(skt::kFnStuck), QStringLiteral("ac_unit"),
                                 [ask] { ask(s(skt::kAskStuck)); }});
        head.fns.append(ObjectFn{QStringLiteral("lock"), s(skt::kFnLock), QStringLiteral("lock"),
                                 [ask] { ask(s(skt::kAskLock)); }});
    }
    // The tab and the search are in the look because head.full holds copies of them; with an old
    // head the full view would open on the former choice.
    parts << objectHeadPart(std::move(head), lookOf(_tab, _search));

    // Chips: search, tabs, sort.
    QList<qint64> tabCounts;
    // -1 stands for "no board yet", which keeps the look apart from that of a board whose counts
    // are really 0.
    for (const TabInfo& t : kTabs) tabCounts << (counts ? counts->of(QString::fromLatin1(t.key)) : -1);
    const int active = _filter.activeCount();
    parts << objectPart(QStringLiteral("skins-chips"), lookOf(tabCounts, _tab, _sort, active), [this, act, counts, active] {
        QList<QWidget*> chips;
        // The search, the chips and the sort menu live inside this panel: their calls find it there.
        chips << _keep->widget(QStringLiteral("skins-search"), [this, text = _search] {
            return new ObjectSearch(text, searchHint(), [this](const QString& t) {
                // Text equal to _search is passed over, so setting the field from code does not
                // reset the shown rows or draw again.
                if (t != _search) setSearch(t);
            });
    });
    for (const TabInfo& t : kTabs) {
        const QString key = QString::fromLatin1(t.key);
        QString label = s(t.label);
        if (counts) label += QStringLiteral(" · ") + QString::number(counts->of(key));
        auto* chip = new ObjectChip(label, _tab == key, act([this, key] { pick(key); }), QColor::fromRgba(t.tone));
        chip->setObjectName(QStringLiteral("skins-tab-") + key);
        chips << chip;
    }
    QList<QPair<QString, QString>> sorts;
    QString sortLabel;
    for (const auto& p : kSorts) {
        sorts.append({QString::fromLatin1(p.first), s(p.second)});
        if (_sort == QLatin1String(p.first)) sortLabel = s(p.second);
    }
    // The chip is lit for any order other than "look", which marks that order as the resting
    // state.
    ObjectChip* sortChip = objectChoiceChip(sortLabel, _sort != QLatin1String("look"), sorts,
                                            [this](const QString& key) { setSort(key); },
                                            QColor::fromRgba(objtone::accent), QStringLiteral("sort"));
    sortChip->setObjectName(QStringLiteral("skins-sort"));
    chips << sortChip;
    auto* filterChip = new ObjectChip(active > 0 ? s(skt::kFiltersChip) + QStringLiteral(" · ") + QString::number(active)
                                                 : s(skt::kFiltersChip),
                                      active > 0, act([this] { launch(openFilters()); }), QColor::fromRgba(objtone::accent), QStringLiteral("tune"));
    filterChip->setObjectName(QStringLiteral("skins-filters"));
    chips << filterChip;
    return objectChips(chips);
    });

    // Bulk line.
    if (filteringNow && board()) {
        // The count is of all matching rows, not of the drawn ones: with 45 matches and 10 on
        // screen the line says 45.
        parts << objectPart(QStringLiteral("skins-bulk"), lookOf(rows.size(), _bulkBusy), [this, act, bulkAct, count = rows.size()] {
            auto* line = new QWidget;
            line->setObjectName(QStringLiteral("skins-bulk"));
            auto* box = flushRow(line);
            auto* shown = new QLabel(s(skt::kBulkRu, skt::kBulkEn) + QString::number(count));
            shown->setObjectName(QStringLiteral("skins-bulk-count"));
            box->addWidget(shown, 1);
            if (_bulkBusy) {
                box->addWidget(new Spinner(style::objectFrame.spinner));
            } else {
                auto* pause = new InlineAction(s(skt::kPauseAllRu, skt::kPauseAllEn), QStringLiteral("pause"), bulkAct(false), QColor::fromRgba(objtone::danger), false);
                pause->setObjectName(QStringLiteral("skins-bulk-pause"));
                auto* resume = new InlineAction(s(skt::kResumeAllRu, skt::kResumeAllEn), QStringLiteral("play_arrow"), bulkAct(true), QColor::fromRgba(objtone::positive), false);
                resume->setObjectName(QStringLiteral("skins-bulk-resume"));
                box->addWidget(pause);
                box->addWidget(resume);
            }
            auto* reset = new InlineAction(s(skt::kReset), QStringLiteral("close"), act([this] { this->reset(); }), QColor::fromRgba(objtone::grey), false);
            reset->setObjectName(QStringLiteral("skins-reset"));
            box->addWidget(reset);
            return line;
        });
    }

    // Body.
    QStringList keys;
    // The text stays blank while reading and after a failure, since the body has its own wording
    // for those two.
    if (kind != 3) {
        QString empty;
        if (board() && board()->rows.isEmpty()) {
            const QString site = QString::fromLatin1(skt::kMarketSite);
            empty = AppLocalizations::current().isRu()
                        ? s(skt::kNothingRu) + QStringLiteral(". ") + s(skt::kConnectRuA) + site + s(skt::kConnectRuB)
                        : s(skt::kNothingEn) + QStringLiteral(". ") + s(skt::kConnectEnA) + site + s(skt::kConnectEnB);
        } else if (board()) {
            // A tab with its own message wins even when a search or filter emptied it. "selling"
            // has none and counts as filtering, so it says that nothing matched; the last text is
            // left for the "all" tab without search or filter.
            empty = s(_tab == QLatin1String("attention") ? skt::kNoAttention
                      : _tab == QLatin1String("paused")  ? skt::kNoPaused
                      : _tab == QLatin1String("locked")  ? skt::kNoLocked
                      : filteringNow                     ? skt::kNoMatch
                                                         : skt::kNoneOnSale);
        }
        parts << objectPart(QStringLiteral("skins-body"), lookOf(empty), [this, act, kind, empty] {
            QWidget* body = kind == 1   ? objectError(s(skt::kNotLoaded), _read.failure(), act([this] { launch(load(false)); }))
                            : kind == 0 ? objectSkeleton(5, s(skt::kReading))
                                        : inlineEmpty(empty);
            // A name the piece already carries is kept; only a nameless one gets the common name.
            body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("skins-body") : body->objectName());
            return body;
        });
    } else {
        if (_wide) {
            parts << objectPart(QStringLiteral("skins-head"), 0, [] {
                auto* headLine = new QWidget;
                headLine->setObjectName(QStringLiteral("skins-head"));
                auto* h = flushRow(headLine, kSkinTableGap);
                h->addSpacing(46);
                // A width of 0 makes the stretching column, used for the skin's name. The fixed
                // widths and end spaces add up to 628 before gaps, so at 720 the name gets 92 at
                // most. The rows line up with these columns, so a width changed here has to change
                // in the wide row too.
                const auto cap = [h](const char* text, const char* tip, int w) {
                    QLabel* l = plainLabel(s(text), QFont(), QColor::fromRgba(objtone::grey));
                    l->setWordWrap(false);
                    if (tip) l->setToolTip(s(tip));
                    if (w > 0) {
                        l->setFixedWidth(w);
                        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        h->addWidget(l);
                    } else {
                        h->addWidget(l, 1);
                    }
                };
                cap(skt::kColSkin, nullptr, 0);
                cap(skt::kColHeld, skt::kColHeldTip, 50);
                cap(skt::kColOur, skt::kColOurTip, 100);
                cap(skt::kColRival, skt::kColRivalTip, 100);
                cap(skt::kColFloor, skt::kColFloorTip, 90);
                cap(skt::kColProfit, skt::kColProfitTip, 110);
                h->addSpacing(132);
                return headLine;
            });
        }
        // _shown can be larger than the list, for instance after «more» or a narrower choice, so
        // the loop stops at the shorter of the two.
        const int drawn = std::min<int>(_shown, rows.size());
        for (int i = 0; i < drawn; ++i) keys << rows[i].marketHashName;
        // The look is constant because this part is only the container; the rows are placed into
        // it further down, each with its own look. The callback lets _keep take its widgets out of
        // a row that is going.
        parts << objectPart(QStringLiteral("rows"), 0, [keep = _keep] {
            return new KeptColumn(style::objectFrame.figureGap, [keep](QWidget* going) { keep->rescueFrom(going); });
        });
        if (drawn < rows.size()) {
            // With 45 rows and 10 drawn it offers 20 of 45; with 30 drawn it offers the last 15.
            const QString more = s(skt::kMore) + QString::number(std::min<int>(kMoreRows, rows.size() - drawn)) + s(skt::kOf) +
                                 QString::number(rows.size());
            parts << objectPart(QStringLiteral("skins-more"), lookOf(more), [this, more] {
                return new InlineMore(more, tiedTo(this, [this] { showMore(); }));
            }, true);
        }
    }
    // Must come before the rows are filled, as the container looked up next is one of these parts.
    column->place(parts);
    // Each row keeps its widget while its record and what it reads of the panel (the width, the
    // operator's chip, its busy and opened state, the time to its unlock) stay; «more» adds rows
    // under the drawn ones, and a new tab, search or order keeps the rows that stay.
    if (auto* list = static_cast<KeptColumn*>(column->part(QStringLiteral("rows")))) {
        const bool op = signedInOperator();
        // The rows part is added only for kind 3, which needs a board, so the board can be read
        // here without another check.
        const QString currency = board()->currency;
        // Taken once, so all rows measure their unlock time from the same moment.
        const QDateTime now = objectNow();
        QList<KeptPart> drawnRows;
        drawnRows.reserve(keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const SkinBoardRow& row = rows[i];
            const QString& name = row.marketHashName;
            // The text itself goes into the look, so a locked row is redrawn when its wording
            // changes and not at every tick of the clock.
            const QString unlock = row.locked > 0 ? skinUnlockIn(row.nextUnlockAt, now) : QString();
            drawnRows.append({name,
                              lookOf(row, currency, _wide, op, _busy.contains(name), _opened.contains(name), unlock),
                              [this, &row, &currency, op] { return rowView(row, currency, _wide, op); }});
        }
        list->place(drawnRows);
    }
    _keep->settle();
}

// A typed record takes precedence over the loose arguments, and the two are not mixed. A missing
// or empty filter opens "all"; any other unknown key is caught by the constructor.
QUANDREL_OBJECT_PANEL(skins, "skins", [](const ObjectPanelAsk& ask) -> QWidget* {
    const SkinsPanelArgs* args = ask.recordAs<SkinsPanelArgs>();
    QString tab = args ? args->filter : ask.args.value(QStringLiteral("filter")).toString();
    QString search = args ? args->search : ask.args.value(QStringLiteral("search")).toString();
    return new SkinsObject(ask.live, tab.isEmpty() ? QStringLiteral("all") : tab, search);
});

}  // namespace quandrel

/*
 * Shows the board of skins, narrows and sorts it on the client, and sends changes of selling and
 * aggressive sale to the server. One read holds the board; refresh() works out the visible rows as
 * pointers into it, then builds the body anew or updates its filters, header and rows in place. A
 * change of query, pill, filter or order sets its field and ends in refresh(). Requests run
 * through act(), which marks them busy, sends them, loads the board again and tells the result. A
 * new board must pass through refresh() before the visible rows are read again.
 */
#include "screens/skins/skins_screen.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/skins_board_texts.h"
#include "platform/haptics.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skin_filter_sheet.h"
#include "screens/skins/skin_rows.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/skin_caches.h"
#include "state/skin_data_watch.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/skins_board_style.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/sideways_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_badges.h"

namespace quandrel {
namespace {

namespace sbt = skinsBoardTexts;
namespace sbs = skinsBoardStyle;

QString ssU8(const char* text) { return QString::fromUtf8(text); }
QColor ssTone(QRgb argb) { return AppTheme::current().shown(argb); }

// A switch that got no answer, or a 5xx, may still have switched on the server.
bool ssOutcomeUnknown(const ApiException& e) { return !e.statusCode() || *e.statusCode() >= 500; }

// The client is the one current when the request goes out.
ReadSource<SkinBoard> ssBoardSource(const AppContext& context) {
    // The scope's address is captured, not the context reference, which may be gone by the time a
    // later read runs. The scope itself must outlive the source.
    StateScope* scope = &context.scope();
    return {{}, [scope](bool) -> QCoro::Task<SkinBoard> {
                // The shared pointer lives in the coroutine's frame, so this client stays alive
                // through the await even if the holder is given another one meanwhile.
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                co_return co_await client->getSkinBoard();
            }};
}

}  // namespace

SkinsScreen::SkinsScreen(const AppContext& context, bool embedded, QWidget* parent)
    : QWidget(parent), _ctx(context), _embedded(embedded), _read(this, ssBoardSource(context)),
      _skinFilter(SkinFilter::empty()) {
    // Tones and glyphs are resolved while the body is built, so a new look needs the body built
    // again; filling the rows anew would not recolour the filters. Before the first body there is
    // nothing to redraw.
    redrawOnLookChange(this, [this] { if (_builtKind) rebuildBody(); });
    setObjectName(QStringLiteral("SkinsScreen"));
    auto* column = flushColumn(this, 0);
    auto* inner = new QWidget;
    _host = new QVBoxLayout(inner);
    _host->setContentsMargins(0, 0, 0, 0);
    _host->setSpacing(0);
    if (embedded) {
        column->addWidget(inner, 1);
    } else {
        auto* bar = new AppBar(sbt::kTitle, this);
        column->addWidget(bar);
        bar->showOnPushedPage(this);
        column->addWidget(new GlowBackground(inner), 1);
    }
    // Row stamps are made from the board's rows alone and would not notice new rarity data.
    // Clearing _builtKind makes refresh() build the whole body again instead of comparing stamps.
    connect(&_ctx.get<SkinDataWatch>(), &SkinDataWatch::changed, this, [this] {
        _builtKind.reset();
        refresh();
    });
    // Another user may change the operator flag, which decides whether rows get an aggressive
    // handler, so the body is built again here too.
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] {
        _builtKind.reset();
        refresh();
    });
    // A start only refreshes what a failure took away; the landed board or failure is shown whole.
    _read.onShow = [this] {
        if (!_read.busy()) {
            takeBoard();
        } else if (!_builtKind || *_builtKind != body()) {
            // A start that leaves body() as it was built touches nothing, so what is on screen
            // stays put during the read.
            refresh();
        }
    };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    // Gives the screen a body before the read is started.
    refresh();
    launch(load());
}

SkinsScreen::~SkinsScreen() = default;

std::optional<QString> SkinsScreen::error() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// Without a signed-in user the answer is false.
bool SkinsScreen::isOperator() const {
    const AuthState& auth = _ctx.get<AuthController>().state();
    return auth.user && auth.user->isOperator;
}

const RarityMap* SkinsScreen::rarities() const { return _ctx.get<SkinDataWatch>().rarities(); }

// The order of the tests decides: loading wins over a failure, and a failure over a board still
// held. A board counts as a list once one row has a name, so a board whose rows all lack names is
// shown as empty.
SkinsScreen::Body SkinsScreen::body() const {
    if (loading()) return Body::loading;
    if (_read.failed()) return Body::failed;
    if (_read.value()) {
        for (const SkinBoardRow& r : _read.value()->rows)
            if (!r.marketHashName.isEmpty()) return Body::list;
    }
    return Body::empty;
}

bool SkinsScreen::wide() const { return width() >= sbs::kWideFrom; }

// The tab is left out on purpose of the count of filters: the locked pill sets the quick choice to
// "all" and so does not count as filtering, while the attention and paused pills do. A query of
// spaces does not count either.
bool SkinsScreen::filtering() const {
    return !_query.trimmed().isEmpty() || _quick != SkinsQuick::all || _skinFilter.activeCount() > 0;
}

// Gives copies, because the pointers in _visible hold only as long as the present board does.
QList<SkinBoardRow> SkinsScreen::visibleRows() const {
    QList<SkinBoardRow> out;
    out.reserve(_visible.size());
    for (const SkinBoardRow* r : _visible) out.append(*r);
    return out;
}

// Counts what a filter would leave together with the present query and pills, without touching
// _visible. The filter sheet asks this for filters that are not applied yet.
qint64 SkinsScreen::countMatching(const SkinFilter& filter) const {
    if (!_read.value()) return 0;
    return skinsRowsMatching(*_read.value(), {_query, _tab, _quick}, filter, rarities()).size();
}

// Counted from the whole board, so the numbers on the pills do not move with the query or the
// filter.
SkinsPillCounts SkinsScreen::pillCounts() const { return _read.value() ? skinsPillCounts(*_read.value()) : SkinsPillCounts{}; }

// An action that waits on the reload ends with the screen, as the read itself does.
QCoro::Task<> SkinsScreen::load() {
    QCoro::Task<> reading = _read.read(true);
    co_await tiedTo(this, std::move(reading));
}

void SkinsScreen::showBoard(SkinBoard board) {
    // A board handed over is newer than any load still under way: that load's answer is dropped.
    _read.setSource(ssBoardSource(_ctx));
    _read.setValue(std::move(board));
    takeBoard();
}

// Works out one stamp per row, in the board's own order, so that rowStamp() can find it by the
// row's place. Later refreshes for a query or a sort reuse these stamps instead of folding each
// row again.
void SkinsScreen::takeBoard() {
    _rowStamps.clear();
    const std::optional<SkinBoard>& board = _read.value();
    if (board) {
        _rowStamps.reserve(size_t(board->rows.size()));
        for (const SkinBoardRow& r : board->rows) _rowStamps.push_back(skinRowStamp(r));
    }
    // The rows shown point into the board: they are worked out again before anything else runs.
    refresh();
    // No icons are asked for after a failed read, even when an older board is still held.
    if (!board || _read.failed()) return;
    QStringList names;
    for (const SkinBoardRow& r : board->rows)
        if (!r.marketHashName.isEmpty()) names << r.marketHashName;
    launch(_ctx.get<IconCacheController>().ensureLoaded(std::move(names)));
}

void SkinsScreen::setQuery(const QString& text) {
    if (text == _query) return;
    _query = text;
    refresh();
}

// Sets tab and quick choice together, so one pill replaces another whole: going from paused to
// locked leaves the quick choice at "all". A tap on the selected pill does not switch it off; it
// sets the same pair again.
void SkinsScreen::pick(SkinsTab tab, SkinsQuick quick) {
    _tab = tab;
    _quick = quick;
    refresh();
}

void SkinsScreen::setSkinFilter(const SkinFilter& filter) {
    _skinFilter = filter;
    refresh();
}

void SkinsScreen::resetSkinFilter() { setSkinFilter(SkinFilter::empty()); }

void SkinsScreen::sortBy(SkinSortCol col) {
    _sort = skinSortAfterTap(_sort, col);
    refresh();
}

// Also drops a column picked in the wide table's heads, since the narrow layout, where this button
// stands, has no heads to show it.
void SkinsScreen::flipOrder() {
    _sort = {};
    _cheapFirst = !_cheapFirst;
    refresh();
}

QCoro::Task<> SkinsScreen::openFilters() {
    // Without a first board there is nothing to count.
    if (!_read.value()) co_return;
    // The sheet counts through the screen while it stands open, so the function is tied to the
    // screen's life.
    SkinFilterSheet::Count count = tiedTo(this, [this](const SkinFilter& f) -> qint64 { return countMatching(f); });
    auto asking = showSkinFilterSheet(_skinFilter, std::move(count), window());
    const std::optional<SkinFilter> chosen = co_await tiedTo(this, std::move(asking));
    // No value leaves the filter as it was; an empty filter is a different answer and clears it.
    if (chosen) setSkinFilter(*chosen);
}

void SkinsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a step across kWideFrom matters: refresh() then finds _builtWide out of date for a list
    // and builds the other layout. Other changes of width are left to the Qt layouts.
    if ((event->size().width() >= sbs::kWideFrom) != (event->oldSize().width() >= sbs::kWideFrom)) refresh();
}

// Works out _visible from the held board, then picks the least work that shows it. A changed kind
// of body, or a list that crossed the width limit, is built anew; an unchanged loading, failed or
// empty body is left alone; an unchanged list gets its filters, header and rows updated in place.
// Clearing comes first, so without a board no old pointers remain.
void SkinsScreen::refresh() {
    _visible.clear();
    if (_read.value()) {
        _visible = skinsRowsMatching(*_read.value(), {_query, _tab, _quick}, _skinFilter, rarities());
        skinsSortRows(_visible, _sort, _cheapFirst);
    }
    const Body kind = body();
    if (!_builtKind || *_builtKind != kind || (kind == Body::list && _builtWide != wide())) {
        rebuildBody();
        return;
    }
    if (kind != Body::list) return;
    rebuildFilters();
    rebuildHeader();
    fillRows();
}

// Gives the bodies that have no rows (loading, failed, empty) a pull to refresh as well.
QWidget* SkinsScreen::pullWrapped(QWidget* content) {
    auto* scroll = new PullRefreshScroll;
    asColumnScroll(scroll);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    // The scroll can be captured as a plain pointer: it is the signal's sender, so the connection
    // ends with it.
    connect(scroll, &PullRefreshScroll::refreshRequested, this, [this, scroll] { launch(scroll->finishPull(this, load())); });
    return scroll;
}

// Replaces the whole body with the one for the present kind and width. Pointers to parts of the
// old body are nulled first, because refresh's helpers test them to learn which layout stands, and
// the bodies without rows return early and leave them null.
void SkinsScreen::rebuildBody() {
    const Body kind = body();
    _builtKind = kind;
    _builtWide = wide();
    // Asked before the old field is hidden and let go; the new field takes the focus at the end,
    // so typing goes on through a rebuild.
    const bool hadFocus = _search && _search->hasFocus();
    // Hidden at once so that old and new do not show together, but deleted later: the rebuild may
    // have been set off by a signal from a widget inside the old body, which is then still
    // running.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    _search = nullptr;
    _filters = nullptr;
    _filterButton = nullptr;
    _orderButton = nullptr;
    _pillsHost = nullptr;
    _rarityHost = nullptr;
    _header = nullptr;
    _table = nullptr;
    _rows = nullptr;
    // The new hosts and header start empty. Were these lists kept, equal figures would make
    // rebuildFilters() and rebuildHeader() return early and leave them so.
    _filtersMadeFrom.clear();
    _headerMadeFrom.clear();
    _body = new QWidget;
    _host->addWidget(_body, 1);
    auto* column = flushColumn(_body, 0);

    if (kind == Body::loading) {
        column->addWidget(pullWrapped(new SkeletonCardList(sbs::kSkeletonCards, sbs::kSkeletonHeight)), 1);
        return;
    }
    if (kind == Body::failed) {
        auto* failed = EmptyState::failed(*error(), tiedTo(this, [this] { launch(load()); }), tx(sbt::kLoadFailed));
        failed->setObjectName(QStringLiteral("skins-failed"));
        column->addWidget(pullWrapped(failed), 1);
        return;
    }
    if (kind == Body::empty) {
        auto* empty = new EmptyState(QStringLiteral("inventory_2"), tx(sbt::kNothing),
                                     tx(sbt::kConnectBefore) + kMarketHost + tx(sbt::kConnectAfter));
        empty->setObjectName(QStringLiteral("skins-empty"));
        column->addWidget(pullWrapped(empty), 1);
        return;
    }

    // The filters block.
    const bool isWide = _builtWide;
    _filters = new QWidget;
    _filters->setObjectName(QStringLiteral("skins-filters"));
    _filtersColumn = new QVBoxLayout(_filters);
    _filtersColumn->setContentsMargins(space::l, space::s, space::l, space::s);
    _filtersColumn->setSpacing(sbs::kBlockGap);
    _filtersTop = new QHBoxLayout;
    _filtersTop->setSpacing(space::s);
    _search = new QLineEdit(_filters);
    _search->setObjectName(QStringLiteral("skins-search"));
    _search->setPlaceholderText(tx(sbt::kSearch));
    _search->setClearButtonEnabled(true);
    _search->addAction(glyphIcon(QStringLiteral("search"), AppTheme::current().role(AppTheme::current().onSurfaceVariant), 18,
                                 devicePixelRatioF()),
                       QLineEdit::LeadingPosition);
    // Set before textChanged is connected, so putting the query back into a new field does not
    // count as typing.
    _search->setText(_query);
    KitStyle::markField(_search);
    connect(_search, &QLineEdit::textChanged, this, &SkinsScreen::setQuery);
    _filterButton = new KitButton(ButtonKind::outlined, QString(), _filters);
    _filterButton->setObjectName(QStringLiteral("skins-filters-button"));
    _filterButton->setIconName(QStringLiteral("tune"));
    _filterButton->setAccent(ssTone(sbs::kCyan));
    _filterButton->setToolTip(tx(sbt::kFilters));
    _filterButton->setFixedHeight(40);
    _filterButton->setMinimumWidth(48);
    _filterButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_filterButton, &QPushButton::clicked, this, [this] { launch(openFilters()); });
    // A host with its own layout for the pills, and another below for the rarities:
    // rebuildFilters() swaps what is inside them while the search field beside them stays, with
    // its cursor and focus.
    _pillsHost = new QWidget(_filters);
    new QHBoxLayout(_pillsHost);
    _pillsHost->layout()->setContentsMargins(0, 0, 0, 0);
    _rarityHost = new QWidget(_filters);
    new QHBoxLayout(_rarityHost);
    _rarityHost->layout()->setContentsMargins(0, 0, 0, 0);
    if (isWide) {
        _search->setFixedWidth(sbs::kSearchWide);
        _filtersTop->addWidget(_search);
        _filtersTop->addWidget(_filterButton);
        _filtersTop->addWidget(_pillsHost, 1);
        _filtersTop->addSpacing(sbs::kPillsEndRoom);
        _filtersColumn->addLayout(_filtersTop);
        _filtersColumn->addWidget(_rarityHost);
    } else {
        _filtersTop->addWidget(_search, 1);
        // Only the narrow layout has this button, as the wide one sorts by its heads. There
        // _orderButton stays null, which rebuildFilters() allows for.
        auto* order = new KitButton(ButtonKind::text, QString(), _filters);
        order->setObjectName(QStringLiteral("skins-order"));
        connect(order, &QPushButton::clicked, this, &SkinsScreen::flipOrder);
        _orderButton = order;
        _filtersTop->addWidget(order);
        _filtersTop->addWidget(_filterButton);
        _filtersColumn->addLayout(_filtersTop);
        _filtersColumn->addWidget(_pillsHost);
        _filtersColumn->addWidget(_rarityHost);
    }
    column->addWidget(_filters);

    // Made empty and without a parent: the table or the list below takes it, and rebuildHeader()
    // fills it.
    _header = new QWidget;
    _header->setObjectName(QStringLiteral("skins-header"));
    auto* headerColumn = new QVBoxLayout(_header);
    headerColumn->setSpacing(sbs::kBlockGap);
    if (isWide) {
        headerColumn->setContentsMargins(0, 0, 0, 0);
        SkinTableHandlers handlers;
        handlers.sort = tiedTo(this, [this](SkinSortCol col) { sortBy(col); });
        // The table hands over a reference to a row. The coroutines called here take the row by
        // value, so they keep their own copy when a reload replaces the board.
        handlers.selling = tiedTo(this, [this](const SkinBoardRow& row, bool on) { launch(toggle(row, on)); });
        handlers.aggressive = tiedTo(this, [this](const SkinBoardRow& row) { launch(toggleAggressive(row)); });
        handlers.open = tiedTo(this, [this](const SkinBoardRow& row) {
            if (_read.value()) launch(openDetail(row, _read.value()->currency));
        });
        _table = new SkinTable(_ctx, _header, std::move(handlers));
        connect(_table, &SkinTable::refreshRequested, this,
                [this] { launch(_table->lines()->scroll()->finishPull(this, load())); });
        column->addWidget(_table, 1);
    } else {
        headerColumn->setContentsMargins(space::l, 0, space::l, sbs::kRowGap);
        // Each handler captures a copy of the row, since a tap may come after a reload has
        // replaced the board that the reference points into.
        const auto handlersOf = [this](const SkinBoardRow& row) {
            SkinRowHandlers handlers;
            handlers.selling = tiedTo(this, [this, row](bool on) { launch(toggle(row, on)); });
            // For anyone but an operator the handler stays empty, which tells the row to show the
            // mark as plain text or not at all.
            if (isOperator()) handlers.aggressive = tiedTo(this, [this, row] { launch(toggleAggressive(row)); });
            handlers.open = tiedTo(this, [this, row] {
                if (_read.value()) launch(openDetail(row, _read.value()->currency));
            });
            return handlers;
        };
        _rows = new LazyRows(tiedTo(this, [this, handlersOf](int index) -> QWidget* {
            // The list asks for views as they are needed, so the index is tested against _visible
            // as it is at the call.
            if (index < 0 || index >= _visible.size() || !_read.value()) return nullptr;
            const SkinBoardRow& row = *_visible[index];
            auto* view = new SkinRow(_ctx, row, _read.value()->currency, _busy.contains(row.marketHashName),
                                     handlersOf(row), skinsNow());
            // The room at the sides and the gap below belong to the row's own view, as margins of
            // its layout.
            view->layout()->setContentsMargins(space::l, 0, space::l, sbs::kRowGap);
            return view;
        }));
        // A row panel that left the view shows the row arriving in its stead.
        _rows->setReuse(tiedTo(this, [this, handlersOf](QWidget* view, int index) {
            auto* panel = qobject_cast<SkinRow*>(view);
            if (!panel || index < 0 || index >= _visible.size() || !_read.value()) return false;
            // A spinner's panel shows no other row: it goes rather than keep a spare's place.
            if (!panel->fitsRows(isOperator())) {
                panel->deleteLater();
                return false;
            }
            const SkinBoardRow& row = *_visible[index];
            // The handlers are made again for the arriving row, because the old ones hold a copy
            // of the row the panel showed before.
            return panel->showRow(row, _read.value()->currency, _busy.contains(row.marketHashName), handlersOf(row),
                                  skinsNow());
        }));
        _rows->setObjectName(QStringLiteral("skins-list"));
        _rows->setHeader(_header);
        connect(_rows, &LazyRows::refreshRequested, this, [this] { launch(_rows->scroll()->finishPull(this, load())); });
        column->addWidget(_rows, 1);
    }
    // These three read _visible as the last refresh() left it; the rebuild does not work it out
    // itself.
    rebuildFilters();
    rebuildHeader();
    fillRows();
    if (hadFocus) _search->setFocus();
}

QWidget* SkinsScreen::pillStrip() {
    const SkinsPillCounts c = pillCounts();
    auto* strip = new QWidget;
    auto* line = flushRow(strip, sbs::kPillGap);
    struct Pill {
        QString label;
        QRgb accent;
        const char* icon;
        bool selected;
        SkinsTab tab;
        SkinsQuick quick;
        const char* tip;
        const char* key;
    };
    // A pill stands for a pair of tab and quick choice. Three of them share the selling tab and
    // differ in the quick choice, so they are selected only when both match; the locked pill goes
    // by its tab alone.
    const bool selling = _tab == SkinsTab::selling;
    const Pill pills[] = {
        {tx(sbt::kPillOnSale) + QString::number(c.onSale), sbs::kCyan, "sell", selling && _quick == SkinsQuick::all,
         SkinsTab::selling, SkinsQuick::all, sbt::kPillOnSaleTip, "on-sale"},
        {tx(sbt::kPillAttention) + QString::number(c.attention), sbs::kYellow, "error_outline",
         selling && _quick == SkinsQuick::attention, SkinsTab::selling, SkinsQuick::attention, sbt::kPillAttentionTip,
         "attention"},
        {tx(sbt::kPillPaused) + QString::number(c.paused), sbs::kViolet, "pause", selling && _quick == SkinsQuick::paused,
         SkinsTab::selling, SkinsQuick::paused, sbt::kPillPausedTip, "paused"},
        {tx(sbt::kPillLocked) + QString::number(c.locked), sbs::kPaleBlue, "lock_clock", _tab == SkinsTab::locked,
         SkinsTab::locked, SkinsQuick::all, sbt::kPillLockedTip, "locked"},
    };
    for (const Pill& p : pills) {
        CountPill::Options o;
        o.color = ssTone(p.accent);
        o.leadingIcon = QString::fromLatin1(p.icon);
        o.selected = p.selected;
        o.tooltip = ssU8(p.tip);
        // Copied out for the handler, because the array ends with this method while the tap comes
        // later.
        const SkinsTab tab = p.tab;
        const SkinsQuick quick = p.quick;
        o.onTap = tiedTo(this, [this, tab, quick] { pick(tab, quick); });
        auto* pill = new CountPill(p.label, std::move(o));
        pill->setObjectName(QStringLiteral("skins-pill-") + QString::fromLatin1(p.key));
        line->addWidget(pill);
    }
    line->addStretch(1);
    // The pills keep their words: the strip scrolls rather than squeezes them.
    strip->setMinimumWidth(strip->sizeHint().width());
    auto* scroll = new SidewaysScroll;
    scroll->setObjectName(QStringLiteral("skins-pills"));
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false);
    // The strip may need more than kPillStrip, for instance with a large font; taking the greater
    // height keeps the pills from being cut.
    scroll->setFixedHeight(std::max(sbs::kPillStrip, strip->sizeHint().height()));
    return scroll;
}

// Makes the pills and the rarity bar again only when something they are drawn from has changed.
// The figures are put into one list of numbers and compared with the list of the last time.
void SkinsScreen::rebuildFilters() {
    if (!_filters) return;
    const SkinsPillCounts c = pillCounts();
    QList<qint64> from{c.onSale, c.attention, c.paused, c.locked, qint64(_tab), qint64(_quick), _cheapFirst,
                       _skinFilter.activeCount()};
    for (SkinRarity r : _skinFilter.rarities) from << qint64(r);
    // The first eight numbers have fixed places; only the rarities after them are sorted, since a
    // set gives its members in no fixed order and the same choice must compare equal. Rarities 5
    // and 2 end as 2, 5 whichever comes first. A number added in front must raise this offset as
    // well.
    std::sort(from.begin() + 8, from.end());
    if (from == _filtersMadeFrom) return;
    _filtersMadeFrom = std::move(from);
    emptyBox(_pillsHost->layout(), Emptied::hiddenLater);
    _pillsHost->layout()->addWidget(pillStrip());
    emptyBox(_rarityHost->layout(), Emptied::hiddenLater);
    RaritySet chosen(_skinFilter.rarities.begin(), _skinFilter.rarities.end());
    auto* bar = new RarityFilterBar(std::move(chosen), tiedTo(this, [this](RaritySet next) {
        // The change names the rarities alone, and copyWith() works on the filter held when the
        // queued call runs, not on the one from the time of the tap.
        SkinFilter::Changes change;
        change.rarities = QSet<SkinRarity>(next.begin(), next.end());
        // After the bar's own tap has returned: the bar is made again.
        QMetaObject::invokeMethod(this, [this, change] { setSkinFilter(_skinFilter.copyWith(change)); },
                                  Qt::QueuedConnection);
    }), /*compact=*/false);
    bar->setObjectName(QStringLiteral("skins-rarity"));
    _rarityHost->layout()->addWidget(bar);
    const int active = _skinFilter.activeCount();
    // Counts the whole filter, not just the rarities; with none active the button shows its icon
    // alone.
    _filterButton->setPlainText(active > 0 ? QString::number(active) : QString());
    if (auto* order = qobject_cast<KitButton*>(_orderButton)) {
        order->setIconName(_cheapFirst ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"));
        order->setToolTip(tx(_cheapFirst ? sbt::kCheapFirst : sbt::kDearFirst));
    }
}

void SkinsScreen::rebuildHeader() {
    if (!_header || !_read.value()) return;
    // The header is drawn from these numbers, and equal ones leave it as it is. Anything new that
    // the drawing depends on must join this list, or its change will not show.
    QList<qint64> from{_read.value()->cold, filtering(), _visible.size(), _bulkBusy, _skinFilter.activeCount() > 0, _builtWide};
    if (from == _headerMadeFrom) return;
    _headerMadeFrom = std::move(from);
    // The cast relies on rebuildBody() giving the header a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(_header->layout());
    emptyBox(column, Emptied::hiddenLater);
    const auto& t = AppTheme::current();
    if (_read.value()->cold) {
        auto* box = new QWidget;
        auto* line = flushRow(box);
        line->addWidget(new IconView(QStringLiteral("hourglass_top"), 18, ssTone(sbs::kYellow)), 0, Qt::AlignTop);
        QLabel* text = plainLabel(tx(sbt::kCold), t.bodySmall);
        line->addWidget(text, 1);
        auto* panel = new KitPanel(box, inset::compactPanel, {}, ssTone(sbs::kYellow));
        panel->setObjectName(QStringLiteral("skins-cold"));
        column->addWidget(panel);
    }
    if (filtering()) {
        auto* box = new QWidget;
        // Narrow, the count stands over the buttons, which keep their words.
        auto* stack = flushColumn(box, space::xxs);
        // A row without a widget of its own: addLayout() below puts it under the stack, and what
        // it holds then becomes children of the stack's widget.
        auto* line = flushRow(nullptr, space::s);
        QLabel* count = plainLabel(tx(sbt::kMatching) + QString::number(_visible.size()), t.bodyMedium.withWeight(600));
        count->setObjectName(QStringLiteral("skins-matching"));
        if (_builtWide) {
            line->addWidget(count, 1);
        } else {
            stack->addWidget(count);
        }
        stack->addLayout(line);
        // The spinner stands in for both buttons while a bulk request runs; bulk() tests the same
        // flag for a question that was already open.
        if (_bulkBusy) {
            auto* spin = new Spinner(16, 2);
            spin->setObjectName(QStringLiteral("skins-bulk-busy"));
            line->addWidget(spin);
        } else {
            auto* pause = new KitButton(ButtonKind::text, sbt::kPauseAll);
            pause->setObjectName(QStringLiteral("skins-pause-all"));
            pause->setIconName(QStringLiteral("pause"));
            pause->setAccent(ssTone(sbs::kRed));
            // With no matching rows there are no names to send, and bulk() would return at once.
            pause->setEnabled(!_visible.isEmpty());
            connect(pause, &QPushButton::clicked, this, [this] { launch(bulk(false)); });
            auto* resume = new KitButton(ButtonKind::text, sbt::kResumeAll);
            resume->setObjectName(QStringLiteral("skins-resume-all"));
            resume->setIconName(QStringLiteral("play_arrow"));
            resume->setEnabled(!_visible.isEmpty());
            connect(resume, &QPushButton::clicked, this, [this] { launch(bulk(true)); });
            line->addWidget(pause);
            line->addWidget(resume);
        }
        // Reset clears only the filter of the sheet and the rarity bar. When the query or a pill
        // alone makes filtering() true, the panel appears without this button.
        if (_skinFilter.activeCount() > 0) {
            auto* reset = new KitButton(ButtonKind::text, sbt::kReset);
            reset->setObjectName(QStringLiteral("skins-reset"));
            connect(reset, &QPushButton::clicked, this, &SkinsScreen::resetSkinFilter);
            line->addWidget(reset);
        }
        if (!_builtWide) line->addStretch(1);
        auto* panel = new KitPanel(box, inset::compactPanel, {}, ssTone(sbs::kCyan));
        panel->setObjectName(QStringLiteral("skins-filtering"));
        column->addWidget(panel);
    }
    // In the list the header stays shown even when empty. In the table an empty header is hidden
    // together with the widget around it, so neither takes room in the layout.
    _header->setVisible(column->count() > 0 || _rows);
    if (_header->parentWidget() && _table) _header->parentWidget()->setVisible(column->count() > 0);
}

// Finds the stamp by the row's place in the board: its distance from the first row is also the
// index into _rowStamps, so a pointer to the fourth row gives 3. The pointer must therefore point
// into the held board, as those in _visible do. Where no stored stamp fits, it is worked out on
// the spot.
quint64 SkinsScreen::rowStamp(const SkinBoardRow* row) const {
    const qsizetype at = _read.value() ? row - _read.value()->rows.constData() : -1;
    return at >= 0 && size_t(at) < _rowStamps.size() ? _rowStamps[size_t(at)] : skinRowStamp(*row);
}

void SkinsScreen::fillRows() {
    if (!_read.value()) return;
    const bool op = isOperator();
    if (_table) {
        // Kept in the order of _visible, so that each stamp belongs to the row at the same index.
        QList<quint64> stamps;
        stamps.reserve(_visible.size());
        for (const SkinBoardRow* r : std::as_const(_visible)) stamps.append(rowStamp(r));
        _table->setRows(_visible, _read.value()->currency, _sort, _busy, op, skinsNow(), std::move(stamps));
        return;
    }
    if (!_rows) return;
    std::vector<LazyRows::Entry> entries;
    entries.reserve(size_t(_visible.size()));
    for (const SkinBoardRow* r : std::as_const(_visible)) {
        // The row's stamp knows nothing of the busy and operator flags, so they are folded in;
        // without them a view could keep its switch where a spinner is due. The two values lie in
        // different bytes, so the four cases differ: the stamp is combined with 0, 0x51, 0xa300 or
        // 0xa351.
        const quint64 stamp = rowStamp(r) ^ (_busy.contains(r->marketHashName) ? 0x51ull : 0ull) ^ (op ? 0xa3ull << 8 : 0ull);
        entries.push_back({r->marketHashName, stamp, sbs::kRowGuess});
    }
    _rows->setEntries(std::move(entries));
}

// Runs one change from start to end: marks it busy, sends it, loads the board again and only then
// tells the result, so the words come with the new figures. An ApiException is shown as a notice
// instead, and acted() follows in both cases. Other exceptions pass on to the caller without
// acted().
QCoro::Task<> SkinsScreen::act(std::function<void(bool)> mark, SkinsStep step, bool buzz) {
    mark(true);
    refresh();
    bool reloadAfter = false;
    try {
        // The step is a coroutine lambda, and its captures live in the function object, not in the
        // coroutine's frame. The parameter is taken by value so that the object lasts until the
        // await below is over.
        auto sending = step(_ctx.get<ApiClientHolder>().get());
        // The answer is a function rather than a text: the words are put together when the notice
        // is shown, after the reload.
        const auto told = co_await tiedTo(this, std::move(sending));
        if (buzz) Haptics::sale(_ctx.get<HapticsHolder>().get());
        QCoro::Task<> reloading = load();
        co_await std::move(reloading);
        Notices::show(told());
    } catch (const ApiException& e) {
        Notices::show(e.messageIn(l10n().localeName()));
        // Only noted here, because co_await is not allowed inside a catch handler.
        reloadAfter = ssOutcomeUnknown(e);
    } catch (const OwnerGone&) {
        // Must stand before the catch-all, whose mark(false) and refresh() would touch a screen
        // that no longer exists.
        throw;
    } catch (...) {
        mark(false);
        refresh();
        throw;
    }
    mark(false);
    refresh();
    // The mark is lifted first, then the board is read to learn what the server really did. A
    // plain refusal such as 404 changes nothing there and needs no reload.
    if (reloadAfter) {
        QCoro::Task<> reloading = load();
        co_await std::move(reloading);
    }
    Q_EMIT acted();
}

// Marks by name rather than by row, so the mark outlasts a reload that replaces the rows. The
// function holds the screen as a plain pointer and may be called only while the screen lives.
std::function<void(bool)> SkinsScreen::markBusy(const QString& name) {
    return [this, name](bool on) {
        if (on) _busy.insert(name);
        else _busy.remove(name);
    };
}

QCoro::Task<> SkinsScreen::toggle(SkinBoardRow row, bool selling) {
    const QString name = row.marketHashName;
    // One request per skin at a time: act() sets the mark before its first await, so a second tap
    // ends here.
    if (_busy.contains(name)) co_return;
    SkinsStep step = [name, selling](std::shared_ptr<ApiClient> client) -> QCoro::Task<std::function<QString()>> {
        const SkinSellingResult r = co_await client->setSkinSelling(name, selling);
        co_return [name, selling, r]() -> QString {
            if (selling) return tx(sbt::kResumedBefore) + name + tx(sbt::kResumedAfter);
            // Stopping can succeed in part. With 3 unlisted and 1 failed the notice gives both
            // numbers; with none failed it gives the first alone. For a resume no numbers are
            // told.
            if (r.failed > 0)
                return tx(sbt::kPartA) + QString::number(r.unlisted) + tx(sbt::kPartB) + QString::number(r.failed) +
                       tx(sbt::kPartC);
            return tx(sbt::kStoppedA) + QString::number(r.unlisted) + tx(sbt::kStoppedB);
        };
    };
    std::function<void(bool)> mark = markBusy(name);
    auto acting = act(std::move(mark), std::move(step), true);
    co_await std::move(acting);
}

QCoro::Task<> SkinsScreen::bulk(bool selling) {
    QStringList names;
    // The names are taken before the question and sent as they are, so a reload or another filter
    // while the dialog is open does not change what the user agreed to.
    for (const SkinBoardRow* r : std::as_const(_visible)) names << r->marketHashName;
    if (names.isEmpty() || _bulkBusy) co_return;
    const QString n = QString::number(names.size());
    ConfirmAsk ask;
    ask.title = tx(selling ? sbt::kResumeAll : sbt::kPauseAll);
    ask.text = selling ? tx(sbt::kBulkResumeA) + n + tx(sbt::kBulkResumeB) : tx(sbt::kBulkPauseA) + n + tx(sbt::kBulkPauseB);
    ask.cancel = tx(sbt::kCancel);
    ask.action = ask.title;
    if (!selling) ask.actionColour = sbs::kRed;
    ask.name = QStringLiteral("skins-bulk-dialog");
    auto asking = confirmSheet(std::move(ask), window());
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Tested a second time, as another bulk request may have begun while the question was open.
    if (!yes || _bulkBusy) co_return;
    SkinsStep step = [names, selling](std::shared_ptr<ApiClient> client) -> QCoro::Task<std::function<QString()>> {
        // The notice tells the number the server gives back, which need not equal the number of
        // names sent.
        const qint64 m = co_await client->setSkinsSellingBulk(names, selling);
        co_return [selling, m]() -> QString {
            return selling ? tx(sbt::kBulkResumedA) + QString::number(m) + tx(sbt::kBulkResumedB)
                           : tx(sbt::kBulkPausedA) + QString::number(m) + tx(sbt::kBulkPausedB);
        };
    };
    std::function<void(bool)> mark = [this](bool on) { _bulkBusy = on; };
    auto acting = act(std::move(mark), std::move(step), true);
    co_await std::move(acting);
}

QCoro::Task<> SkinsScreen::toggleAggressive(SkinBoardRow row) {
    const QString name = row.marketHashName;
    // Turns the mark to the opposite of what the tapped row showed. Only switching it on asks
    // first.
    const bool on = !row.aggressive;
    if (on) {
        ConfirmAsk ask;
        ask.title = ssU8(sbt::kZeroTitle);
        ask.text = ssU8(sbt::kZeroTextA) + name + ssU8(sbt::kZeroTextB);
        ask.cancel = ssU8(sbt::kZeroCancel);
        ask.action = ssU8(sbt::kZeroYes);
        ask.actionColour = sbs::kYellow;
        ask.name = QStringLiteral("skins-zero-dialog");
        auto asking = confirmSheet(std::move(ask), window());
        const bool yes = co_await tiedTo(this, std::move(asking));
        if (!yes) co_return;
    }
    // Tested after the question, because a request for the same skin may have started while it
    // stood open.
    if (_busy.contains(name)) co_return;
    const QStringList names{name};
    SkinsStep step = [name, names, on](std::shared_ptr<ApiClient> client) -> QCoro::Task<std::function<QString()>> {
        (void)co_await client->setSkinsAggressiveSale(names, on);
        co_return [name, on]() -> QString { return ssU8(sbt::kZeroOnA) + name + ssU8(on ? sbt::kZeroOnB : sbt::kZeroOffB); };
    };
    std::function<void(bool)> mark = markBusy(name);
    // The last argument leaves out the haptic that the selling changes give.
    auto acting = act(std::move(mark), std::move(step), false);
    co_await std::move(acting);
}

// Row and currency come by value and move on into the sheet, since a change made there loads the
// board again while the sheet is still open.
QCoro::Task<> SkinsScreen::openDetail(SkinBoardRow row, QString currency) {
    SkinDetailSheet::Changed changed = tiedTo(this, [this] { return load(); });
    auto showing = showSkinDetailSheet(_ctx, std::move(row), std::move(currency), std::move(changed), window());
    co_await tiedTo(this, std::move(showing));
}

QUANDREL_SECTION_PAGE(skins, [](const AppContext& c) -> QWidget* { return new SkinsScreen(c); });

}  // namespace quandrel

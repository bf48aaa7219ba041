/*
 * Draws the buying board from the fields of its state object. State changes, resizes, being shown
 * and new skin data all lead to refresh, which picks the rows to keep, the body kind, the layout
 * and the columns, rebuilds the widget tree when one of these differs, and then fills the intros
 * and the list. Rows are made on the list's request and read through plain pointers into the
 * answer, so the pointers and the shared hold on that answer are replaced together. Weak holds on
 * the answer tell the stamps, intros and trailer when they are out of date. Taps and keys change
 * the state, and the drawing follows from its signal.
 */
#include "screens/buy/buy_board_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "l10n/buy_board_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/physical_keys.h"
#include "platform/sheets.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_intros.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_queue_dock.h"
#include "screens/buy/buy_row_facts.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/skin_data_watch.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/operator/challenger_shadow_panel.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
namespace bbs = buyBoardStyle;
using bbt::s;

namespace {

// The operators' shadow asks the client current at the moment of each load.
QCoro::Task<ChallengerShadow> bbvShadowOnCurrentClient(AppContext context, QString ranker) {
    // The local shared hold keeps this client alive across the wait, even if the holder gets
    // another one meanwhile.
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    co_return co_await client->adminChallengerShadow(std::move(ranker));
}

// What a row shows, folded into one stamp: a reload of the same figures keeps the row's view.
quint64 bbvRecordStamp(const BuyRecommendation& r) {
    // A figure drawn by a row has to take part in this stamp: showAgain hands the old view back
    // when two stamps match, so a figure left out would stay on screen with its old value.
    size_t h = qHashMulti(0, r.marketHashName, r.unitCostMinor.value_or(-1), r.netProfitMinor.value_or(-1),
                          r.expectedSaleMinor.value_or(-1), r.saleTodayMinor.value_or(-1), r.weeklyProfitMinor.value_or(-1),
                          r.demandPerWeek, r.bestKind.value_or(QString()), r.lisSkinsNetProfitPercent.value_or(-1e9),
                          r.watchMinPercent.value_or(-1), r.ownedCopies, r.fellowCopies, r.salesPerWeek);
    // The first hash seeds the second, so the stamp depends on both groups of values.
    h = qHashMulti(h, r.currency.value_or(QString()), r.flip.has_value(), r.intent.has_value(), r.venues.size(),
                   r.bestScore.value_or(-1e9), r.cycleDays.value_or(-1), r.poolTotal.has_value());
    return quint64(h);
}

// The answer shown until now is often its own last holder: its thousands of records (immutable
// values) are let go on a worker, not inside the frame that shows the next answer.
void bbvLetGo(std::shared_ptr<const BuyRecommendationsResult> old) {
    // With another holder left, dropping this one costs nothing. A refresh on the same answer ends
    // here: the old hold, the new hold and the state's fields make a count of three.
    if (!old || old.use_count() > 1) return;
    // The lambda is mutable because a captured pointer is otherwise const and could not be reset
    // on the worker.
    QThreadPool::globalInstance()->start([held = std::move(old)]() mutable { held.reset(); });
}

// The lines of an opened detail made with the row: its facts and marks.
constexpr int kBbvFirstDetailPieces = 2;

// The guarded pointer is read when the coroutine runs, and gives null if the widget has gone by
// then. The sheet's result is dropped, since its controls work on the board's state directly.
QCoro::Task<> bbvPresentSheet(ModalSheet* sheet, QPointer<QWidget> over) {
    (void)co_await ModalSheet::present(sheet, over.data());
}

// Whether `now` is the answer seen before: the weak hold keeps the owner's place from being
// reused, so a freed answer is never taken for a later one made where it was.
bool bbvSameAnswer(const std::weak_ptr<const BuyRecommendationsResult>& seen,
                   const std::shared_ptr<const BuyRecommendationsResult>& now) {
    // Neither owner ordering before the other means one shared control block. Two empty sides also
    // count as the same, so a check made before the first answer says "same" for a null answer.
    return !seen.owner_before(now) && !now.owner_before(seen);
}

}  // namespace

// The body host and the state have to exist before the first refresh, which reads the fields and
// puts the body into the host's layout.
BuyingOpportunitiesScreen::BuyingOpportunitiesScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    // The screen trail knows the buying window by this name.
    setObjectName(QStringLiteral("BuyingOpportunitiesScreen"));
    // Focus by click and by Tab lets the board itself receive the arrows, Enter and Escape handled
    // in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = flushColumn(this, 0);
    // Shown where it carries the page's title: pushed over another page, or in a desk window.
    _bar = new AppBar(Text{bbt::kTitleRu, bbt::kTitleEn}, this);
    _bar->hide();
    _bar->showOnPushedPage(this);
    column->addWidget(_bar);
    _bodyHost = new QWidget(this);
    auto* hostLayout = flushColumn(_bodyHost);
    column->addWidget(_bodyHost, 1);
    column->addWidget(new BuyQueueDock(
        _ctx, tiedTo(this, [this](const QUrl& page) { return openBuyRunPage(_ctx, this, page); }), this));

    _state = new BuyBoardState(_ctx, tiedTo(this, [this] { return seenNow(); }), this);
    connect(_state, &BuyBoardState::changed, this, [this] { refresh(); });
    connect(_state, &BuyBoardState::loadEnded, this, [this] {
        // The list is null while another body kind shows, and a load may end then.
        if (_rows) _rows->scroll()->setRefreshing(false);
    });
    connect(&_ctx.get<SkinDataWatch>(), &SkinDataWatch::changed, this, [this] { refresh(); });
    _state->start();
    // Called directly as well, so that a body stands even if starting the state gave no signal.
    refresh();
}

BuyingOpportunitiesScreen::~BuyingOpportunitiesScreen() = default;

BuyShownRows BuyingOpportunitiesScreen::shownRows() const { return {_shown, _shownFrom}; }

// Null while the failure, loading or empty view shows. With the filter column beside the table
// this is the same object as filterColumn, otherwise it is the head above or inside the list.
BuyBoardControls* BuyingOpportunitiesScreen::controls() const { return _controls.data(); }
BuyBoardControls* BuyingOpportunitiesScreen::filterColumn() const { return _column.data(); }

bool BuyingOpportunitiesScreen::seenNow() const {
    if (!isVisible()) return false;
    const QWidget* top = window();
    // Qt still reports a minimised window as visible, so its state is asked for separately.
    if (top && (top->windowState() & Qt::WindowMinimized)) return false;
    // A board wholly covered by another window of the desktop is not looked at.
    return !visibleRegion().isEmpty();
}

void BuyingOpportunitiesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width decides the layout and the table's columns. A resize that changes neither keeps
    // the widgets and goes through the fill steps, which skip what is up to date.
    refresh();
}

void BuyingOpportunitiesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Gives null for a signed-out user and for one who is no operator. The panel has no parent here;
// it goes to the controls of the cards layout, the one case that asks for it.
QWidget* BuyingOpportunitiesScreen::operatorsPanel() {
    const auto& user = _ctx.get<AuthController>().state().user;
    if (!user || !user->isOperator) return nullptr;
    // The loader holds its own copy of the context instead of the screen, so it does not depend on
    // the screen's lifetime.
    const AppContext ctx = _ctx;
    ChallengerShadowPanel::Loader loader = [ctx](QString ranker) {
        return bbvShadowOnCurrentClient(ctx, std::move(ranker));
    };
    return new ChallengerShadowPanel(std::move(loader));
}

// Works out what to show and redraws the least it can. It may be called at any moment, also from
// inside a row's constructor, which is why it checks the filling flag first.
void BuyingOpportunitiesScreen::refresh() {
    // A row being made can make a holder speak (the skin data read at first use): the board
    // redraws once the list has finished, never inside it.
    if (_filling) {
        // Several requests during one fill become a single later pass.
        if (!_refreshLater) {
            _refreshLater = true;
            QTimer::singleShot(0, this, [this] {
                _refreshLater = false;
                refresh();
            });
        }
        return;
    }
    const int width = this->width();
    const BuyLayout layout = buyLayoutFor(width);
    const BuyBoardFields& f = _state->fields();
    // The rarities are asked for only when a rarity filter is set, so an unfiltered board does not
    // touch the skin data here.
    const RarityMap* rarities = f.rarities.isEmpty() ? nullptr : _ctx.get<SkinDataWatch>().rarities();
    QList<const BuyRecommendation*> kept = buyKeptPlaces(f, rarities);
    // The kind is judged by the count before the next line empties the list. The view of swaps
    // from the own inventory drops its rows but may still be a list body, with its intros in the
    // header; clearing first would pass a count of zero.
    const BuyBodyKind kind = buyBodyKind(f, kept.size());
    if (f.onlySwap() && f.swapFromInventory) kept.clear();
    // From here until the next line the old pointers in _shown may lead into a freed answer, so
    // nothing may read them in between.
    bbvLetGo(std::exchange(_shownFrom, f.result));
    _shown = kind == BuyBodyKind::list ? kept : QList<const BuyRecommendation*>{};
    if (f.cursor && *f.cursor >= _shown.size()) {
        // A reload with fewer rows drops a cursor past the end.
        _state->change([](BuyBoardFields& s) { s.cursor.reset(); });
        // The pass stops here and leaves the drawing to the refresh that the state's changed
        // signal starts. With 9 rows left the valid cursors are 0 to 8, so a cursor at 9 is
        // dropped; with no rows every cursor is.
        return;
    }
    const BuyTableColumns columns = buyTableColumnsFor(width);
    // Columns count for the list alone. If they change under another body, the later switch to the
    // list differs in kind and takes the new columns then.
    if (!_built || kind != _kind || layout != _layout || (columns != _columns && kind == BuyBodyKind::list)) {
        _kind = kind;
        _layout = layout;
        _columns = columns;
        rebuildBody();
    }
    if (_kind == BuyBodyKind::list) {
        // The flag spans both fills, since intros and rows may each set off a signal that leads
        // back to refresh.
        _filling = true;
        fillIntros();
        fillRows();
        _filling = false;
    }
}

// Remakes the intros above the rows when the answer or one of the five view switches differs from
// the last time, and then decides which table heading shows.
void BuyingOpportunitiesScreen::fillIntros() {
    if (!_intros) return;
    const BuyBoardFields& f = _state->fields();
    const IntrosMade made{f.onlyPump(), f.onlyCycle(), f.onlySwap(), f.onlyFlip(), f.swapFromInventory};
    // A host fresh from rebuildBody has no layout yet, so it is filled even when the remembered
    // switches and answer happen to match.
    if (_intros->layout() && made == _introsMade && bbvSameAnswer(_introsOf, f.result)) return;
    _introsMade = made;
    _introsOf = f.result;
    // Qt does not install a second layout on a widget that has one, so the old one goes first.
    // Deleting a layout leaves its widgets alive, and the loop below takes those.
    delete _intros->layout();
    for (QWidget* old : _intros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden at once because the deletion waits for the event loop, and the old intros would
        // stay visible until then.
        old->hide();
        old->deleteLater();
    }
    auto* column = new QVBoxLayout(_intros);
    const bool wide = _layout == BuyLayout::table || _layout == BuyLayout::tableWithColumn;
    // In the table layouts the header around the intros already has side margins.
    column->setContentsMargins(wide ? 0 : space::l, space::xs, wide ? 0 : space::l, space::xs);
    column->setSpacing(space::s);
    const QList<QWidget*> intros = f.result ? buyIntros(_ctx, *_state, *f.result, _intros) : QList<QWidget*>{};
    for (QWidget* w : intros) column->addWidget(w);
    _intros->setVisible(!intros.isEmpty());
    // The table's heading stands above the list, or after the intros when there are some.
    const bool rows = !_shown.isEmpty();
    // Both headings are null in the compact and cards layouts. In the table, two intros and 30
    // rows show the heading inside the list; no intros and 30 rows show the one above it; without
    // rows both are hidden.
    if (_topHead) _topHead->setVisible(intros.isEmpty() && rows);
    if (_listHead) _listHead->setVisible(!intros.isEmpty() && rows);
}

// Takes the whole body down and builds the one for the current kind, layout and columns, which
// refresh has to set beforehand. The list comes out without entries and the intros empty: the fill
// steps that follow in refresh complete them.
void BuyingOpportunitiesScreen::rebuildBody() {
    _built = true;
    // Read before the old body is hidden, because hiding takes the focus away. It is given back at
    // the end, so typing in the search goes on when the filter swaps the list for the "nothing
    // matches" view.
    const bool hadSearchFocus = _controls && _controls->searchBox() && _controls->searchBox()->hasFocus();
    if (_body) {
        _body->hide();
        // Deleted later, not here: the rebuild may have been set off by a button or row inside
        // this very body, whose handler is still running.
        _body->deleteLater();
    }
    _rows = nullptr;
    // Forgetting the answer makes fillRows set the "more" item again on the new list.
    _shownResult.reset();
    _intros = nullptr;
    _topHead = nullptr;
    _listHead = nullptr;
    _introsMade = {};
    _introsOf.reset();
    _body = new QWidget(_bodyHost);
    _bodyHost->layout()->addWidget(_body);
    auto* outer = flushRow(_body, 0);
    const BuyBoardFields& f = _state->fields();
    const bool withColumn = _layout == BuyLayout::tableWithColumn;
    const bool wide = _layout == BuyLayout::table || withColumn;
    _column = nullptr;
    _controls = nullptr;

    if (_kind == BuyBodyKind::failure) {
        // The failure kind has to come with an error set, as it is read without a check. The same
        // holds for the answer in the empty and "nothing matches" bodies.
        auto* failed = EmptyState::failed(*f.error, [this] { _state->reload(); }, s(bbt::kFailedRu, bbt::kFailedEn), _body);
        failed->setObjectName(u"arbitrage-failed"_s);
        outer->addWidget(failed);
        // This early return, like the next two, leaves the list and the controls null, so the key
        // and focus code checks them before use.
        return;
    }
    if (_kind == BuyBodyKind::loading) {
        outer->addWidget(new SkeletonCardList(4, 76, inset::page, _body), 0, Qt::AlignTop);
        return;
    }
    if (_kind == BuyBodyKind::empty) {
        const BuyEmptyTexts texts = buyEmptyTexts(*f.result);
        auto* empty = new EmptyState(u"shopping_bag"_s, texts.title, texts.text, nullptr, _body);
        empty->setObjectName(u"arbitrage-empty"_s);
        outer->addWidget(empty);
        return;
    }

    if (withColumn) {
        auto* scroller = new QScrollArea(_body);
        scroller->setObjectName(u"arbitrage-filter-column"_s);
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFixedWidth(buyFilterColumnWidth(width()));
        // Made without a parent: the scroll area becomes its owner in the next line.
        _column = new BuyBoardControls(*_state, BuyBoardControls::Arrangement::column, nullptr);
        scroller->setWidget(_column);
        outer->addWidget(scroller);
    }
    auto* main = new QWidget(_body);
    auto* mainColumn = columnLayout(main, QMargins(withColumn ? space::s : 0, 0, 0, 0), 0);
    outer->addWidget(main, 1);

    BuyBoardControls* head = nullptr;
    if (!withColumn) {
        const bool folded = _layout == BuyLayout::compact || _layout == BuyLayout::table;
        // The head has no parent yet. The "nothing matches" body and each list layout below put it
        // into a layout, and that gives it one.
        head = new BuyBoardControls(*_state, folded ? BuyBoardControls::Arrangement::folded
                                                    : BuyBoardControls::Arrangement::row,
                                    folded ? nullptr : operatorsPanel());
        connect(head, &BuyBoardControls::sheetAsked, this, &BuyingOpportunitiesScreen::openSheet);
        _controls = head;
    } else {
        _controls = _column;
    }
    // The box would get its keys first and keep them, so the board looks at them through
    // eventFilter. A new box comes with each rebuild and needs the filter again.
    if (_controls && _controls->searchBox()) _controls->searchBox()->installEventFilter(this);

    if (_kind == BuyBodyKind::nothingMatches) {
        auto* scroller = new QScrollArea(main);
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* contentColumn = new QVBoxLayout(content);
        // The filters scroll together with the message here; with the filter column there is no
        // head to add.
        if (head) contentColumn->addWidget(head);
        auto* clear = new KitButton(ButtonKind::outlined, Text{bbt::kClearFiltersRu, bbt::kClearFiltersEn});
        clear->setIconName(u"close"_s);
        connect(clear, &QPushButton::clicked, this, [this] { _state->clearFilters(); });
        auto* none = new EmptyState(u"filter_alt_off"_s, s(bbt::kNothingMatchesRu, bbt::kNothingMatchesEn),
                                    buyNothingMatchesText(*f.result), clear, content);
        none->setObjectName(u"arbitrage-nothing"_s);
        contentColumn->addWidget(none);
        contentColumn->addStretch(1);
        scroller->setWidget(content);
        mainColumn->addWidget(scroller, 1);
        if (hadSearchFocus && _controls && _controls->searchBox()) _controls->searchBox()->setFocus();
        return;
    }

    // The rows and their taps may come while the board is being taken down: they do nothing then.
    _rows = new LazyRows(
        tiedTo(this, [this](int index) -> QWidget* {
            // refresh replaces _shown before the list gets its new entries, so an index from the
            // older, longer list may still arrive.
            if (index < 0 || index >= _shown.size()) return nullptr;
            const BuyRecommendation& rec = *_shown[index];
            const BuyBoardFields& f = _state->fields();
            BuyRowOptions options;
            options.layout = _layout == BuyLayout::compact ? BuyRowLayout::compact
                             : _layout == BuyLayout::cards ? BuyRowLayout::card
                                                                 : BuyRowLayout::table;
            options.opened = f.openRows.contains(rec.marketHashName);
            // The cursor is a place in the list, not a name, and is marked in the table alone.
            options.cursor = options.layout == BuyRowLayout::table && f.cursor == index;
            options.columns = _columns;
            // The list may ask for a row before its constructor has returned, when _rows is still
            // null. Such a row keeps the default width and number of detail pieces.
            if (_rows && _rows->scroll()->widget()) {
                options.width = _rows->scroll()->widget()->width();
                // An opened detail starts with its first lines; growOpenRows makes the rest as
                // they come near the view.
                options.detailPieces = kBbvFirstDetailPieces;
            }
            options.board = _state;
            options.recordStamp = recordStampAt(index);
            // The callbacks keep a copy of the name, since the record belongs to an answer that
            // may be gone when the row is tapped.
            const QString name = rec.marketHashName;
            options.toggle = tiedTo(this, [this, name] { _state->toggleOpen(name); });
            // The row may stand at another place by the time it is tapped (it is shown again
            // after a new order): its place is read then.
            options.tapped = tiedTo(this, [this, name] {
                if (!_rows) return;
                const int at = _rows->indexOf(name);
                // A record no longer listed gives a negative place, and the tap is dropped.
                if (at < 0) return;
                _state->change([at](BuyBoardFields& s) { s.cursor = at; });
                // Opening goes by name, so it still meets the right record if the cursor change
                // above has already redrawn the list.
                _state->toggleOpen(name);
                // The arrows then go on from the tapped row.
                setFocus(Qt::MouseFocusReason);
            });
            // The former value is put back instead of plain false: rows are made inside fillRows,
            // where the flag is already set, and also on their own. Clearing it in the first case
            // would open the rest of the fill to a nested refresh.
            const bool filling = _filling;
            _filling = true;
            auto* row = new BuyBoardRow(_ctx, rec, std::move(options));
            _filling = filling;
            return row;
        }),
        main);
    // No spare rows: a row is given back only to its own record, when it opens, closes or takes
    // the cursor, instead of being made again with all its lines.
    _rows->setReuse(tiedTo(this, [this](QWidget* view, int index) { return showAgain(view, index); }), 0);
    _rows->setObjectName(u"arbitrage-list"_s);
    // Each pass that makes rows may bring an opened one nearer, so its remaining lines are looked
    // at again.
    connect(_rows, &LazyRows::rowsMade, this, [this] { growOpenRowsSoon(); });
    connect(_rows, &LazyRows::refreshRequested, this, [this] { _state->reload(); });
    // In the table layouts the controls, key hints and first heading stand in a part that does not
    // scroll, while the intros and second heading scroll as the list's header.
    if (wide) {
        auto* top = new QWidget(main);
        auto* topColumn = columnLayout(top, QMargins(withColumn ? space::s : space::l, space::s, space::l, 0));
        if (head) topColumn->addWidget(head);
        if (withColumn) {
            auto* status = plainLabel(buyStatusText(f, QDateTime::currentDateTime()), AppTheme::current().bodySmall,
                                      AppTheme::current().role(AppTheme::current().onSurfaceVariant), top);
            status->setObjectName(u"arbitrage-status"_s);
            // The label is the receiver, so the connection ends with it when the body is rebuilt.
            // It is needed because most state changes do not rebuild the body.
            connect(_state, &BuyBoardState::changed, status,
                    [this, status] { status->setText(buyStatusText(_state->fields(), QDateTime::currentDateTime())); });
            topColumn->addWidget(status);
        }
        QLabel* keys = plainLabel(s(bbt::kKeysHint), AppTheme::current().bodySmall, AppTheme::current().shown(bbs::kGrey), top);
        keys->setObjectName(u"arbitrage-keys"_s);
        topColumn->addWidget(keys);
        // Two equal headings are made, here and in the list's header; fillIntros shows at most one
        // of them.
        _topHead = buyTableHeader(_columns, top, _state);
        topColumn->addWidget(_topHead);
        mainColumn->addWidget(top);
        auto* header = new QWidget;
        auto* headerColumn = columnLayout(header, QMargins(withColumn ? space::s : space::l, 0, space::l, 0));
        _intros = new QWidget(header);
        headerColumn->addWidget(_intros);
        _listHead = buyTableHeader(_columns, header, _state);
        headerColumn->addWidget(_listHead);
        _rows->setHeader(header);
    } else {
        auto* header = new QWidget;
        auto* headerColumn = flushColumn(header);
        if (_layout == BuyLayout::cards && f.result) {
            auto* fresh = plainLabel(f.result->freshnessText(QDateTime::currentDateTime()), AppTheme::current().bodySmall,
                                     AppTheme::current().role(AppTheme::current().onSurfaceVariant), header);
            fresh->setContentsMargins(space::l, space::s, space::l, 0);
            headerColumn->addWidget(fresh);
        }
        _intros = new QWidget(header);
        // Compact puts the filters before the intros, cards the other way round.
        if (_layout == BuyLayout::compact) {
            if (head) headerColumn->addWidget(head);
            headerColumn->addWidget(_intros);
        } else {
            headerColumn->addWidget(_intros);
            if (head) headerColumn->addWidget(head);
        }
        if (_layout == BuyLayout::cards && f.result) {
            if (const auto matched = buyMatchedText(*f.result, f.minSales)) {
                auto* line = plainLabel(*matched, AppTheme::current().bodySmall.withSize(12),
                                        AppTheme::current().role(AppTheme::current().onSurfaceVariant), header);
                line->setObjectName(u"arbitrage-matched"_s);
                line->setContentsMargins(space::l, 0, space::l, space::s);
                headerColumn->addWidget(line);
            }
        }
        _rows->setHeader(header);
    }
    mainColumn->addWidget(_rows, 1);
    if (hadSearchFocus && _controls && _controls->searchBox()) _controls->searchBox()->setFocus();
}

// Zero stands for "no stamp known": no answer, stamps that belong to another answer, or an index
// out of range. showAgain then refuses to reuse the view.
quint64 BuyingOpportunitiesScreen::recordStampAt(int index) const {
    const BuyBoardFields& f = _state->fields();
    if (!f.result || !bbvSameAnswer(_stampsOf, f.result) || index < 0 || index >= _shown.size()) return 0;
    // The distance between the pointers is the record's place in the whole answer. If filters
    // leave record 7 at list index 2, index 2 reads stamp 7.
    const qsizetype at = _shown[index] - f.result->recommendations.constData();
    return at >= 0 && size_t(at) < _stamps.size() ? _stamps[size_t(at)] : 0;
}

// Reuses a view when the record's name and figures are unchanged and only its open or cursor state
// may differ. False means that the view cannot serve for this entry.
bool BuyingOpportunitiesScreen::showAgain(QWidget* view, int index) {
    auto* row = qobject_cast<BuyBoardRow*>(view);
    if (!row || index < 0 || index >= _shown.size()) return false;
    const BuyRecommendation& rec = *_shown[index];
    const quint64 stamp = recordStampAt(index);
    if (row->marketName() != rec.marketHashName || stamp == 0 || row->recordStamp() != stamp) return false;
    const BuyBoardFields& f = _state->fields();
    const bool table = _layout == BuyLayout::table || _layout == BuyLayout::tableWithColumn;
    const bool filling = _filling;
    _filling = true;
    // The flag is set around this call for the same reason as when a row is made: a signal from
    // within must not redraw the board during the list's pass.
    row->showState(f.openRows.contains(rec.marketHashName), table && f.cursor == index);
    _filling = filling;
    return true;
}

void BuyingOpportunitiesScreen::growOpenRowsSoon() {
    // After the pass that placed the rows: a grown row asks for another pass of its own.
    if (_growQueued || _state->fields().openRows.isEmpty()) return;
    _growQueued = true;
    QTimer::singleShot(0, this, [this] {
        _growQueued = false;
        growOpenRows();
    });
}

// Adds one step to each opened row that ends inside the band. Growing leads to another pass of the
// list and so back here, until the details are complete or reach past the band.
void BuyingOpportunitiesScreen::growOpenRows() {
    if (!_rows) return;
    const QScrollBar* bar = _rows->scroll()->verticalScrollBar();
    const int viewH = _rows->scroll()->viewport()->height();
    // A third of a screen below the view: the rest of a long detail waits until it comes nearer.
    const int bandBottom = bar->value() + viewH + viewH / 3;
    for (const QString& name : _state->fields().openRows) {
        auto* row = qobject_cast<BuyBoardRow*>(_rows->rowWidget(name));
        // An opened name may be filtered out or lie where no row has been made; the cast then
        // gives null.
        if (!row || !row->detailPending()) continue;
        // Counted from the top of the scrolled content, like the band. Scrolled to 600 with a view
        // of 900, the band ends at 1800: a row ending at 1500 grows, one ending at 1800 waits.
        const int bottom = _rows->rowTop(_rows->indexOf(name)) + row->height();
        if (bottom < bandBottom) row->growDetail();
    }
}

// Gives the list one entry per shown record. The stamps have to be brought up to the current
// answer before the entries are made, and also before the list asks for rows, which read them
// through recordStampAt.
void BuyingOpportunitiesScreen::fillRows() {
    if (!_rows) return;
    const BuyBoardFields& f = _state->fields();
    const int guess = _layout == BuyLayout::compact ? bbs::kCompactGuess
                      : _layout == BuyLayout::cards ? bbs::kCardGuess
                                                    : bbs::kTableGuess;
    if (!bbvSameAnswer(_stampsOf, f.result)) {
        _stampsOf = f.result;
        _stamps.clear();
        if (f.result)
            for (const BuyRecommendation& r : f.result->recommendations) _stamps.push_back(bbvRecordStamp(r));
    }
    // Null without an answer, but then there are no shown rows either and the loop does not run.
    const BuyRecommendation* first = f.result ? f.result->recommendations.constData() : nullptr;
    std::vector<LazyRows::Entry> entries;
    entries.reserve(size_t(_shown.size()));
    for (int i = 0; i < _shown.size(); ++i) {
        const BuyRecommendation& rec = *_shown[i];
        const bool opened = !f.openRows.isEmpty() && f.openRows.contains(rec.marketHashName);
        // This comparison relies on both table layouts being declared after compact and cards.
        const bool cursor = _layout >= BuyLayout::table && f.cursor == i;
        // Two low places are freed for the open and cursor marks. A stamp of 10 gives 40 when
        // closed, 41 with the cursor, 42 opened and 43 with both, so a change of state alone also
        // changes the entry. The row itself keeps the plain stamp, which is how showAgain sees
        // that the figures are the same.
        const quint64 stamp = _stamps[size_t(_shown[i] - first)] * 4 + (opened ? 2 : 0) + (cursor ? 1 : 0);
        entries.push_back({rec.marketHashName, stamp, guess});
    }
    _rows->setEntries(std::move(entries));
    // The "more" item follows the answer and the limit; our own inventory's swap view has none.
    const bool ownSwaps = f.onlySwap() && f.swapFromInventory;
    if (!bbvSameAnswer(_shownResult, f.result) || ownSwaps != _trailerOwnSwaps) {
        _shownResult = f.result;
        _trailerOwnSwaps = ownSwaps;
        // The callback holds the state alone and is tied to it, as it needs nothing from the
        // screen.
        BuyBoardState* state = _state;
        _rows->setTrailer(f.result && !ownSwaps ? buyMoreItem(*f.result, f.limit, tiedTo(state, [state] { state->showMore(); }))
                                                : nullptr);
    }
}

bool BuyingOpportunitiesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && _controls && watched == _controls->searchBox()) {
        // True keeps the key from the box. Keys that handleKey leaves alone go on to it, so typing
        // works as usual.
        if (handleKey(static_cast<QKeyEvent*>(event), true)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BuyingOpportunitiesScreen::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event, false)) return;
    QWidget::keyPressEvent(event);
}

// Gives true when the key is used up. The search shortcut comes first and works in each layout;
// the other keys belong to the table layouts, with a smaller set while the search box has the
// focus.
bool BuyingOpportunitiesScreen::handleKey(QKeyEvent* event, bool fromSearch) {
    const bool wide = _layout == BuyLayout::table || _layout == BuyLayout::tableWithColumn;
    const bool down = event->key() == Qt::Key_Down;
    const bool up = event->key() == Qt::Key_Up;
    const bool repeat = event->isAutoRepeat();
    // Both modifiers are accepted because Qt on macOS reports Command as Control and the Control
    // key as Meta.
    if (!repeat && (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
        isPhysicalKey(*event, Qt::Key_F)) {
        focusSearch();
        return true;
    }
    if (fromSearch) {
        if (!wide) return false;
        // Down leaves the box and moves the cursor in one press. Up is not taken here and stays
        // with the box.
        if (down) {
            setFocus(Qt::OtherFocusReason);
            moveCursor(1);
            return true;
        }
        // From the box Escape gives up the focus and leaves opened rows open; the next press
        // reaches the branch further down.
        if (event->key() == Qt::Key_Escape && !repeat) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    if (!wide) return false;
    if (down || up) {
        moveCursor(down ? 1 : -1);
        return true;
    }
    // Held arrows keep moving the cursor, but a held Enter would open and close the row over and
    // over.
    if (repeat) return false;
    const BuyBoardFields& f = _state->fields();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!f.cursor || *f.cursor >= _shown.size()) return false;
        _state->toggleOpen(_shown[*f.cursor]->marketHashName);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape works in steps. With three rows open, one of them under the cursor, the first
        // press closes that one, the second closes the other two, and the third is left to the
        // parent widget.
        if (f.cursor && *f.cursor < _shown.size() && f.openRows.contains(_shown[*f.cursor]->marketHashName)) {
            _state->toggleOpen(_shown[*f.cursor]->marketHashName);
            return true;
        }
        if (!f.openRows.isEmpty()) {
            _state->closeAll();
            return true;
        }
        return false;
    }
    return false;
}

// Moves the cursor by one row and brings that row into view. No answer from buyMovedCursor means
// there is nothing to move to.
void BuyingOpportunitiesScreen::moveCursor(int delta) {
    const std::optional<int> next = buyMovedCursor(_state->fields().cursor, delta, int(_shown.size()));
    if (!next) return;
    _state->change([next](BuyBoardFields& f) { f.cursor = next; });
    // Checked again after the change, whose signal runs refresh and may have replaced the list or
    // its rows. The name is read after it for the same reason.
    if (!_rows || *next >= _shown.size()) return;
    const QString key = _shown[*next]->marketHashName;
    QPointer<LazyRows> rows(_rows);
    // After the next frame the row has its new look and place.
    QTimer::singleShot(0, this, [rows, key, delta] {
        // Moving down (delta 1) aims at the bottom edge and moving up (delta -1) at the top one,
        // the side from which the row comes into view.
        if (rows) rows->reveal(key, delta < 1 ? LazyRows::Edge::top : LazyRows::Edge::bottom, delta);
    });
}

void BuyingOpportunitiesScreen::focusSearch() {
    if (!_controls || !_controls->searchBox()) return;
    // The box may go with a rebuilt body before the delayed call runs, so it is held by a guarded
    // pointer.
    QPointer<QLineEdit> box(_controls->searchBox());
    const auto focus = [box] {
        if (!box) return;
        box->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next typed letter replaces it.
        box->selectAll();
    };
    // The search box of a narrow list scrolls with it: back to the top first.
    if (_rows && _rows->header() && _rows->scroll()->verticalScrollBar()->value() > 0 &&
        _rows->header()->isAncestorOf(box)) {
        _rows->scrollToTop();
        // The focus waits one turn of the event loop after the scroll. In the table layouts the
        // box is outside the list's header and takes the focus at once.
        QTimer::singleShot(0, this, focus);
        return;
    }
    focus();
}

// Shows the filters in a bottom sheet. Its controls are bound to the board's own state, so there
// is nothing to copy back at the end, and the button just closes the sheet.
void BuyingOpportunitiesScreen::openSheet(const QString& focus) {
    auto* content = new QWidget;
    content->setObjectName(u"arbitrage-sheet"_s);
    content->setMaximumWidth(760);
    auto* column = new QVBoxLayout(content);
    auto* scroller = new QScrollArea(content);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* controls = new BuyBoardControls(*_state, BuyBoardControls::Arrangement::sheet, nullptr, nullptr, focus);
    controls->setObjectName(u"arbitrage-sheet-controls"_s);
    scroller->setWidget(controls);
    // At most 88 percent of the window: 880 of 1000. Longer filters scroll inside, and the button
    // stays below them in view.
    scroller->setMaximumHeight(int(window()->height() * 0.88));
    column->addWidget(scroller, 1);
    auto* done = new KitButton(ButtonKind::filled, Text{bbt::kDone, bbt::kDone}, content);
    column->addWidget(done, 0, Qt::AlignRight);
    auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
    // The sheet is the receiver, so the button cannot call it after it is gone.
    connect(done, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    launch(bbvPresentSheet(sheet, this));
}

}  // namespace quandrel

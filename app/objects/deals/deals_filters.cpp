/*
 * Builds the sheet that picks the filters and orders of the deals list. dfShow copies the object's
 * filters into a draft, shows a view over that draft and writes it back through
 * DealsObjectState::change when the sheet closes with true; any other ending drops it. A tap on a
 * chip or venue card changes the draft and queues a rebuild of the chips and cards, while the
 * number fields and notes are built once. The draft must outlive the view, which holds it by
 * reference; the state is held weakly, since it can go first.
 */
#include "objects/deals/deals_filters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "l10n/deal_piece_texts.h"
#include "models/buy_row_display.h"
#include "models/venue_balances.h"
#include "objects/deals/deal_controls.h"
#include "objects/deals/deals_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_places.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "screens/buy/buy_board_figures.h"
#include "shell/answers/plans/plan_venues.h"
#include "state/accounts_controller.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_badges.h"

namespace quandrel {

using namespace dealPieceTexts;

namespace {

const QString kDfBest = QStringLiteral("best");
// The order here matters beyond the list itself: dealsVenueOrder sorts it stably, so venues with
// equal profit stay in this order.
const QStringList kDfVenues{QStringLiteral("waxpeer"), QStringLiteral("lis-skins"), QStringLiteral("aim-market"),
                            QStringLiteral("tradeit"), QStringLiteral("avan")};

// The totals are shown in one currency, taken from the first recommendation; roubles stand in
// while there is no result, no row or no currency on that row.
QString dfCurrency(const DealsObjectState& state) {
    if (state.result && !state.result->recommendations.isEmpty()) {
        const auto& first = state.result->recommendations.first();
        if (first.currency && !first.currency->isEmpty()) return *first.currency;
    }
    return QStringLiteral("RUB");
}

// None means either no answer yet or a venue that the answer has no total for; the card shows the
// same line for both.
std::optional<VenueTotal> dfTotalOf(const DealsObjectState& state, const QString& venue) {
    if (!state.result) return std::nullopt;
    for (const VenueTotal& t : state.result->venueTotals)
        if (t.venue == venue) return t;
    return std::nullopt;
}

QLabel* dfNote(const QString& text, QRgb colour, QWidget* parent, qreal size = 12.5) {
    auto* label = plainLabel(text, AppTheme::textFont(size), AppTheme::current().shown(colour), parent);
    return label;
}

// A profit of exactly zero is neither gain nor loss and takes the soft tone.
QRgb dfProfitColour(qint64 profit) {
    if (profit > 0) return objtone::positive;
    if (profit < 0) return objtone::danger;
    return objtone::soft;
}

// The money the user holds on one venue, summed over the owned accounts.
std::optional<VenueBalanceSummary> dfBalances(const QString& venue) {
    const auto& accounts = StateScope::current().get<AccountsHolder>().controller().state().accounts;
    return summariseVenueBalances(venueBalanceRows(QList<MarketAccount>(accounts.begin(), accounts.end()), venue));
}

// One venue card, or the card of all venues; a tap changes the draft's venues.
class DealsVenueCard final : public QWidget {
public:
    // The card is a snapshot: it reads the state and the draft here and never again, so a changed
    // mark or figure needs a new card, which rebuild() makes.
    DealsVenueCard(const DealsObjectState& state, const DealsDraft& draft, const std::optional<QString>& venue,
                   std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("deals-venue-card-") + venue.value_or(QStringLiteral("all")));
        setCursor(Qt::PointingHandCursor);
        // An empty venue list in the draft means every venue, so it marks the card of all venues;
        // with one venue listed, that venue's card is marked and the card of all is not.
        _marked = venue ? draft.venues.contains(*venue) : draft.venues.isEmpty();
        const QString cur = dfCurrency(state);
        auto* column = columnLayout(this, QMargins(12, 10, 12, 10), 3);
        QFont titleFont = AppTheme::textFont(13.5, 700);
        const AppTheme& t = AppTheme::current();
        column->addWidget(plainLabel(venue ? offerLabel(*venue) : dp(kAllVenues), titleFont,
                                     t.shown(_marked ? objtone::accent : objtone::light), this));
        // The card of all venues takes the answer's own grand total instead of adding up the five
        // cards.
        const std::optional<VenueTotal> total =
            venue ? dfTotalOf(state, *venue) : (state.result ? state.result->venueGrandTotal : std::nullopt);
        if (total) {
            column->addWidget(dfNote(dp(kVenueSkins).arg(total->skins).arg(total->copies), objtone::soft, this));
            column->addWidget(dfNote(dp(kVenueBuyOut).arg(moneyText(total->outlayMinor, cur),
                                                          moneyText(total->profitMinor, cur, MoneyStyle{false, true})),
                                     dfProfitColour(total->profitMinor), this));
            // Says how far the depth was read when it was not read for every skin, for example 12
            // of 40; at 40 of 40 the line is left out. The card of all venues never has it.
            if (venue && total->depthRead < total->skins)
                column->addWidget(dfNote(dp(kVenueDepth).arg(total->depthRead).arg(total->skins), objtone::grey, this));
        } else if (venue) {
            column->addWidget(dfNote(dp(kVenueNothing), objtone::grey, this));
        }
        // Balance and track record belong to one venue, so the card of all venues ends here.
        if (!venue) return;
        if (const auto balance = dfBalances(*venue)) {
            QLabel* line = dfNote(dp(kVenueBalance).arg(balance->total), objtone::soft, this);
            line->setObjectName(QStringLiteral("deals-venue-balance-") + *venue);
            line->setToolTip(balance->lines.join(QLatin1Char('\n')));
            column->addWidget(line);
        }
        // The scorecard arrives by its own read, possibly after the sheet was opened; until then
        // the card does without this line and gets it at the next rebuild.
        if (state.scorecard) {
            const auto record = state.scorecard->of(*venue);
            if (record && record->shown) {
                // The plus is added by hand and only above zero, so a record of exactly zero
                // carries no sign.
                const QString figure =
                    (record->perThousand > 0 ? QStringLiteral("+") : QString()) + decimalText(record->perThousand, 1);
                // The share is a fraction, so 0.25 is handed on as 25; without a share the second
                // placeholder is filled with nothing.
                const QString unsold = record->unsoldAfter14Share
                                           ? dp(kVenueUnsold).arg(dealWholeText(*record->unsoldAfter14Share * 100))
                                           : QString();
                column->addWidget(dfNote(dp(kVenueRecord).arg(figure, unsold),
                                         record->perThousand < 0 ? objtone::warning : objtone::grey, this));
            }
        }
    }
    [[nodiscard]] bool marked() const { return _marked; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const AppTheme& t = AppTheme::current();
        QColor fill = t.shown(_marked ? objtone::accent : objtone::grey);
        fill.setAlphaF(_marked ? 0.14 : 0.06);
        QPainterPath path;
        // The half pixel inset puts the one pixel edge on pixel centres and keeps it inside the
        // widget; on the bare rectangle half of the line would be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(path, fill);
        QColor edge = t.shown(_marked ? objtone::accent : objtone::grey);
        if (!_marked) edge.setAlphaF(0.4);
        p.setPen(QPen(edge, 1));
        p.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the card cancels the tap. The callback may lead to this card's
        // removal, which is why the view queues its rebuild instead of running it inside this
        // handler.
        if (rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
    bool _marked = false;
};

// The sheet's view: every edit goes into the draft and the chips are drawn again; the number
// fields keep what is typed and are refilled only by "Сбросить".
class DealsFiltersView final : public QWidget {
public:
    // Only a reference to the draft is kept, so the caller must keep the draft alive as long as
    // the view. The state is kept as a guarded pointer.
    DealsFiltersView(DealsObjectState& state, DealsDraft& draft, bool venuesOnly)
        : _state(&state), _draft(draft), _venuesOnly(venuesOnly) {
        setObjectName(QStringLiteral("deals-filters"));
        auto* column = flushColumn(this, 14);
        _chips = new QWidget(this);
        column->addWidget(_chips);
        // These two parts stay out of rebuild(): a field made anew at each tap would lose its
        // focus, its cursor and half-typed text.
        if (!venuesOnly) {
            _numbers = new QWidget(this);
            column->addWidget(_numbers);
            buildNumbers();
            _notes = new QWidget(this);
            column->addWidget(_notes);
            buildNotes();
        }
        column->addWidget(applyRow());
        rebuild();
    }

private:
    void redraw() {
        // A tap may come from a chip that this redraw removes: redraw after it.
        QMetaObject::invokeMethod(this, [self = QPointer<DealsFiltersView>(this)] {
            if (self) self->rebuild();
        }, Qt::QueuedConnection);
    }
    void rebuild() {
        if (!_state) return;
        // The old layout has to go first, as Qt does not put a second layout on a widget that
        // still has one. Deleting the layout leaves its widgets alive, so the direct children are
        // deleted next, and they take their own children with them.
        delete _chips->layout();
        for (QWidget* w : _chips->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
        auto* column = flushColumn(_chips, 14);
        const DealsObjectState& s = *_state;
        if (!_venuesOnly) {
            QList<QWidget*> sorts;
            for (const DealOrder& o : dealOrders()) {
                // Local orders only rearrange rows already received and live in askOrder, which
                // the draft does not carry, so they get no chip here.
                if (o.local) continue;
                auto* chip = new ObjectChip(o.label, _draft.sorts.contains(o.id), [this, id = o.id] {
                    _draft.tapSort(id);
                    redraw();
                }, QColor::fromRgba(objtone::accent));
                chip->setObjectName(QStringLiteral("deals-filters-sort-") + o.id);
                sorts << chip;
            }
            column->addWidget(section(dp(kSortSection), objectChips(sorts)));

            const bool best = _draft.sorts.contains(kDfBest);
            // The pump kind is offered when the forecast says so, or when the draft already holds
            // it; otherwise a chosen pump would have no chip to switch it off with.
            const bool pumpShown = (s.forecast && s.forecast->pumpShown) || _draft.kinds.contains(QStringLiteral("pump"));
            QList<QWidget*> kinds;
            for (const DealKind& k : dealKinds()) {
                if (k.id == u"pump" && !pumpShown) continue;
                // Kinds narrow the request only under "best", so under another order their chips
                // are drawn unmarked although the draft still remembers them. A tap on one brings
                // "best" back.
                auto* chip = new ObjectChip(k.label, best && _draft.kinds.contains(k.id), [this, id = k.id] {
                    _draft.tapKind(id);
                    redraw();
                }, QColor::fromRgba(k.colour), k.icon);
                chip->setObjectName(QStringLiteral("deals-filters-kind-") + k.id);
                kinds << chip;
            }
            column->addWidget(section(dp(best ? kKindsUnderBest : kKindsSection), objectChips(kinds)));

            QString spiked = dp(kHideSpiked);
            // The count comes from the last answer, not from the draft, so it does not move when
            // the flags are tapped.
            if (s.result && s.result->hiddenSpiked >= 1) spiked += dp(kHidden).arg(s.result->hiddenSpiked);
            QList<QWidget*> flags{flag(spiked, &DealsDraft::excludeSpiked, "warning_amber", objtone::warning, "spiked"),
                                  flag(tx(kOnlyRising), &DealsDraft::onlyRising, "trending_up", objtone::positive, "rising"),
                                  flag(tx(kHideTracked), &DealsDraft::excludeTracked, "visibility_off", objtone::paleBlue,
                                       "tracked"),
                                  flag(dp(kOnlyWatched), &DealsDraft::onlyWatched, "star", objtone::warning, "watched")};
            column->addWidget(section(dp(kShowSection), objectChips(flags)));
        }

        auto* cards = new QWidget;
        auto* wrap = new WrapLayout(8, 8, cards);
        wrap->addWidget(new DealsVenueCard(s, _draft, std::nullopt, [this] {
            _draft.tapVenue(std::nullopt);
            redraw();
        }, cards));
        // The cards are placed anew by profit at each rebuild, so an answer that landed in the
        // meantime can change their order.
        for (const QString& venue : dealsVenueOrder(s))
            wrap->addWidget(new DealsVenueCard(s, _draft, venue, [this, venue] {
                _draft.tapVenue(venue);
                redraw();
            }, cards));
        column->addWidget(section(dp(kVenueSection), cards));

        if (!_venuesOnly) {
            RaritySet rarities(_draft.rarities.begin(), _draft.rarities.end());
            // No redraw is asked for here, as nothing else in the sheet is drawn from the
            // rarities; the choice goes straight into the draft.
            auto* bar = new RarityFilterBar(rarities, [this](RaritySet chosen) {
                _draft.rarities = QList<SkinRarity>(chosen.begin(), chosen.end());
            }, true);
            column->addWidget(section(dp(kRaritySection), bar));
        }
    }

    // Makes one on/off chip for any bool of the draft. The member pointer lets the tap flip the
    // same field that gave the chip its mark, and the key only forms the object name.
    QWidget* flag(const QString& label, bool DealsDraft::*field, const char* icon, QRgb colour, const char* key) {
        auto* chip = new ObjectChip(label, _draft.*field, [this, field] {
            _draft.*field = !(_draft.*field);
            redraw();
        }, QColor::fromRgba(colour), QString::fromLatin1(icon));
        chip->setObjectName(QStringLiteral("deals-filters-") + QLatin1String(key));
        return chip;
    }

    static QWidget* section(const QString& title, QWidget* content) {
        auto* box = new QWidget;
        auto* column = flushColumn(box, 8);
        column->addWidget(objHeading(title));
        column->addWidget(content);
        content->setParent(box);
        return box;
    }

    // Builds the five bound fields from one table, each row tying a label to the draft member it
    // edits. A field without a suffix, such as weekly sales, passes a null widget.
    void buildNumbers() {
        struct Field {
            const char* label;
            const char* suffix;
            std::optional<double> DealsDraft::*value;
            const char* key;
        };
        const Field fields[] = {{kPriceFrom, kRoubleSuffix, &DealsDraft::minPrice, "min-price"},
                                {kPriceTo, kRoubleSuffix, &DealsDraft::maxPrice, "max-price"},
                                {kSalesFrom, nullptr, &DealsDraft::minSalesPerWeek, "min-sales"},
                                {kPerCopyFrom, kRoubleSuffix, &DealsDraft::minProfitPerCopy, "min-per-copy"},
                                {kPercentFrom, kPercentSuffix, &DealsDraft::minPercent, "min-percent"}};
        auto* column = flushColumn(_numbers);
        auto* row = new QWidget(_numbers);
        auto* wrap = new WrapLayout(10, 10, row);
        const AppTheme& t = AppTheme::current();
        for (const Field& f : fields) {
            QLabel* suffix = f.suffix ? plainLabel(dp(f.suffix), AppTheme::textFont(13), t.shown(objtone::grey)) : nullptr;
            auto* field = new ObjField(ObjFieldSpec{dp(f.label), {}, std::nullopt, false, true, 0,
                                                    QStringLiteral("deals-filters-") + QLatin1String(f.key), suffix},
                                       row);
            field->setMinimumWidth(150);
            // The text is set before the signal is connected, so filling the field does not write
            // back into the draft.
            field->setText(dealsBoundText(_draft.*(f.value)));
            // The draft follows each keystroke. The member pointer is captured by value because
            // the table is a local that is gone once this method returns.
            connect(field->editor(), &QLineEdit::textChanged, this,
                    [this, value = f.value](const QString& text) { _draft.*value = dealNumberOf(text); });
            // The pairs let the reset button refill each field from its own bound.
            _fields.append({field, f.value});
            wrap->addWidget(field);
        }
        column->addWidget(section(dp(kNumbersSection), row));
    }

    // The notes describe the answer and the forecast as they stood when the sheet was built;
    // neither taps nor reset redraw them.
    void buildNotes() {
        auto* column = flushColumn(_notes, 6);
        const DealsObjectState& s = *_state;
        if (s.result) {
            column->addWidget(dfNote(s.result->freshnessText(objectNow()), objtone::grey, _notes));
            // Shown when both counts are known, for one without the other gives no proportion.
            if (s.result->matched && s.result->totalCandidates)
                column->addWidget(dfNote(tx(kMatched).arg(*s.result->matched).arg(*s.result->totalCandidates),
                                         objtone::grey, _notes));
        }
        if (const auto score = dealsScoreText(s)) {
            const auto share = s.scoreShare();
            // From a share of 85 up the note is positive, so 85 is and 84 takes the warning tone.
            // The share is known here, as dealsScoreText gives no text without it.
            QLabel* note = dfNote(*score, share && *share >= 85 ? objtone::positive : objtone::warning, _notes);
            note->setObjectName(QStringLiteral("deals-filters-score"));
            column->addWidget(note);
        }
    }

    // Reset changes the draft alone and leaves the sheet open, so the list keeps its filters until
    // the other button closes the sheet with true.
    QWidget* applyRow() {
        auto* reset = new ObjButton(ObjButtonSpec{dp(kReset), QStringLiteral("filter_alt_off"), [this] {
            _draft.reset();
            // rebuild() does not touch the number fields, so they are refilled by hand after the
            // draft is reset. Each changed text runs its handler, which writes the fresh bound
            // into the draft once more. The sheet of venues alone has no fields and the loop does
            // nothing.
            for (const auto& [field, value] : _fields) field->setText(dealsBoundText(_draft.*value));
            redraw();
        }, false, false, false, std::nullopt, QStringLiteral("deals-filters-reset")});
        auto* show = new ObjButton(ObjButtonSpec{dp(kShow), {}, [this] { finishObjectSheet(this, true); }, true, false,
                                                 false, std::nullopt, QStringLiteral("deals-filters-apply")});
        auto* row = new QWidget(this);
        auto* line = flushRow(row);
        line->addWidget(reset);
        line->addStretch(1);
        line->addWidget(show);
        return row;
    }

    QPointer<DealsObjectState> _state;
    // Owned by the caller; in dfShow a shared pointer in the coroutine keeps it alive until the
    // sheet has ended.
    DealsDraft& _draft;
    bool _venuesOnly;
    QWidget* _chips = nullptr;
    QWidget* _numbers = nullptr;
    QWidget* _notes = nullptr;
    QList<std::pair<ObjField*, std::optional<double> DealsDraft::*>> _fields;
};

// Both pointers are guarded and taken by value, because the coroutine is suspended while the sheet
// is up and either object can be destroyed in that time.
QCoro::Task<> dfShow(QPointer<DealsObjectState> state, QPointer<QWidget> from, bool venuesOnly) {
    if (!state || !from) co_return;
    // Shared by the builder, which is moved into the sheet, and by this coroutine, which reads the
    // draft after the sheet has closed.
    auto draft = std::make_shared<DealsDraft>(DealsDraft::of(*state));
    std::function<QWidget*()> builder = [state, draft, venuesOnly]() -> QWidget* {
        // The body may be asked for after the state is gone; an empty widget then stands in, as
        // the builder has to return one.
        return state ? dealsFiltersBody(*state, *draft, venuesOnly) : new QWidget;
    };
    const QVariant result = co_await showObjectSheet(from, std::move(builder), dp(venuesOnly ? kVenuesTitle : kFiltersTitle));
    // Anything but true, an empty result included, leaves the object untouched, and so does a
    // state or an opening widget that has gone meanwhile.
    if (result.toBool() && state && from) {
        const DealsDraft taken = *draft;
        // Going through change() makes the whole draft one edit, with one paging reset, one redraw
        // and one load, however many filters differ.
        state->change([taken](DealsObjectState& s) { taken.apply(s); });
    }
}

}  // namespace

// Copies the filters that the sheet edits. The search words and the local order stay out, so a
// field added to the draft must be added both here and in apply().
DealsDraft DealsDraft::of(const DealsObjectState& s) {
    DealsDraft d;
    d.sorts = s.sorts;
    d.kinds = s.kinds;
    d.venues = s.venues;
    d.minPercent = s.minPercent;
    d.minPrice = s.minPrice;
    d.maxPrice = s.maxPrice;
    d.minSalesPerWeek = s.minSalesPerWeek;
    d.minProfitPerCopy = s.minProfitPerCopy;
    d.rarities = s.rarities;
    d.excludeSpiked = s.excludeSpiked;
    d.onlyRising = s.onlyRising;
    d.excludeTracked = s.excludeTracked;
    d.onlyWatched = s.onlyWatched;
    return d;
}

void DealsDraft::apply(DealsObjectState& s) const {
    s.sorts = sorts.isEmpty() ? QStringList{kDfBest} : sorts;
    // A local order left in place would rearrange the next answer in takeResult and hide the
    // orders just chosen.
    s.askOrder.reset();
    if (!kinds.isEmpty()) s.kinds = kinds;
    s.venues = venues;
    s.minPercent = minPercent;
    s.minPrice = minPrice;
    s.maxPrice = maxPrice;
    s.minSalesPerWeek = minSalesPerWeek;
    s.minProfitPerCopy = minProfitPerCopy;
    s.rarities = rarities;
    s.excludeSpiked = excludeSpiked;
    s.onlyRising = onlyRising;
    s.excludeTracked = excludeTracked;
    s.onlyWatched = onlyWatched;
}

// From "percent", a tap on "weekly" gives both; a tap on "percent" then leaves "weekly", and a
// further tap on "weekly" changes nothing because it is the last one.
void DealsDraft::tapSort(const QString& sort) {
    if (sort == kDfBest) {
        sorts = {kDfBest};
        return;
    }
    sorts.removeAll(kDfBest);
    if (sorts.contains(sort) && sorts.size() > 1) sorts.removeAll(sort);
    else if (!sorts.contains(sort)) sorts.append(sort);
}

void DealsDraft::tapKind(const QString& kind) {
    sorts = {kDfBest};
    // The size check keeps the set from running empty: with two kinds a tap removes one of them,
    // and a tap on the one left does nothing.
    if (kinds.contains(kind) && kinds.size() > 1) kinds.removeAll(kind);
    else if (!kinds.contains(kind)) kinds.append(kind);
}

// Unlike sorts and kinds, this list may run empty: untapping the last venue leaves none, which
// again means every venue.
void DealsDraft::tapVenue(const std::optional<QString>& venue) {
    if (!venue) {
        venues.clear();
        return;
    }
    if (venues.contains(*venue)) venues.removeAll(*venue);
    else venues.append(*venue);
}

// Names the first two members by position, so sorts and kinds must stay the first fields of the
// struct. The rest fall back to their defaults: no bounds, no venues or rarities, and spiked deals
// hidden.
void DealsDraft::reset() { *this = DealsDraft{{kDfBest}, defaultDealKinds()}; }

QString dealsBoundText(std::optional<double> bound) {
    if (!bound || !std::isfinite(*bound)) return {};
    // The fixed format keeps large bounds readable: a million is written as 1000000 and not with
    // an exponent, and 12.5 stays 12.5 without trailing zeros.
    return QString::number(*bound, 'f', QLocale::FloatingPointShortest);
}

std::optional<QString> dealsScoreText(const DealsObjectState& s) {
    const auto share = s.scoreShare();
    if (!s.forecast || !share) return std::nullopt;
    const ForecastScore& f = *s.forecast;
    QString text = dp(kScore).arg(forecastCopiesPhrase(f.scored, f.copiesHeld, f.copiesSold)).arg(*share);
    // The two day counts are compared with each other, so the part is added only when both are
    // known.
    if (f.forecastDays && f.realisedDays)
        text += dp(kScoreDays).arg(dealWholeText(*f.forecastDays), dealWholeText(*f.realisedDays));
    if (f.factor < 1) text += dp(kScoreFactor);
    return text;
}

QStringList dealsVenueOrder(const DealsObjectState& state) {
    QStringList order = kDfVenues;
    // Take totals of 500 for the fourth venue, 0 for the first and none for the others: the fourth
    // leads, the first follows and the other three keep their listed order. A venue with a loss of
    // 500 would come after those without a total, as −500 is below −1.
    std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
        const auto ta = dfTotalOf(state, a);
        const auto tb = dfTotalOf(state, b);
        return (ta ? ta->profitMinor : -1) > (tb ? tb->profitMinor : -1);
    });
    return order;
}

// The view is made without a parent, so the caller takes it over and must keep the draft alive for
// as long as the view exists.
QWidget* dealsFiltersBody(DealsObjectState& state, DealsDraft& draft, bool venuesOnly) {
    return new DealsFiltersView(state, draft, venuesOnly);
}

// Returns at once; the sheet's whole life runs in the launched coroutine, which is why the raw
// pointers are wrapped before they are handed over.
void showDealsFilters(DealsObjectState& state, QWidget* from, bool venuesOnly) {
    launch(dfShow(QPointer<DealsObjectState>(&state), QPointer<QWidget>(from), venuesOnly));
}

}  // namespace quandrel

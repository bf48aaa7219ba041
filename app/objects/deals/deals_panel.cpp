/*
 * Draws the deals list from one DealsObjectState: figures, head, chips, notes, then the rows or
 * what stands in for them. Filter taps change the state, not the widgets; its changed() signal
 * comes back to schedule(), which queues a single renderNow(). That pass describes each piece as a
 * part with a key and a look, a digest of what the piece shows, and the kept column is handed the
 * list. The free functions only read the state, so labels and looks come from the same words. The
 * state is made with the panel but started when it is first shown, before the first draw.
 */
#include "objects/deals/deals_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/deals_object_texts.h"
#include "models/buy_row_display.h"
#include "objects/deals/deal_controls.h"
#include "objects/deals/deal_rows.h"
#include "objects/deals/deals_filters.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_places.h"
#include "objects/framework/obj_pieces.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/reading.h"
#include "platform/state_scope.h"
#include "screens/common/venue_pages.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "shell/cards/object_lines.h"
#include "shell/words/venue_wish.h"
#include "state/auth_controller.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace dpt = dealsObjectTexts;
using dpt::s;

// The venue choice's options after «Все площадки», in their order.
const QStringList& dpVenueIds() {
    // None of these ids may be empty: chips() gives the empty id to the option that clears the
    // venue choice.
    static const QStringList ids{QStringLiteral("waxpeer"), QStringLiteral("lis-skins"), QStringLiteral("aim-market"),
                                 QStringLiteral("tradeit"), QStringLiteral("avan")};
    return ids;
}

// Upper bounds in whole roubles, not minor units; dpRoubles() multiplies by 100 for display, so
// 500 becomes 50000 minor units.
constexpr double dpPrices[] = {500, 1000, 5000, 20000, 100000};
// Used only to word the «more» line. The rows are added by the state's showMore(), so its step has
// to stay equal to this one, or the line promises a different number.
constexpr int dpMoreStep = 20;
// Past this limit the panel stops offering another page; it has to agree with the cap that
// askMore() keeps in the state.
constexpr int dpLimitMost = 500;

// Russian plural by the last digits, with the teens as the exception: 1 and 21 take the first
// form, 3 and 24 the second, while 5, 11, 13 and 111 take the third.
QString dpPlural(qint64 n) {
    const qint64 last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11) return s(dpt::kSkin1);
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return s(dpt::kSkin2);
    return s(dpt::kSkin5);
}

// The rouble bound as money: "—" when its minor units leave 64 bits.
QString dpRoubles(double roubles) {
    const double minor = std::round(roubles * 100);
    // Tested before the cast, because converting a double outside the range of qint64 is undefined
    // behaviour. The bound sits just under 2^63, about 9.22e18, and NaN and infinity are caught by
    // the first test.
    if (!std::isfinite(minor) || std::abs(minor) >= 9.2e18) return noAmountText();
    return moneyText(qint64(minor), QStringLiteral("RUB"));
}

// The request chip's ground: yellow at 14 %, no border.
class DealsAskGround final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor c = QColor::fromRgba(objtone::warning);
        // Replaces whatever alpha the tone carries, so only its colour is taken over.
        c.setAlphaF(0.14);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(path, c);
    }
};

}  // namespace

// Gives nothing until an answer has been taken, so rows handed over by the opener show without a
// status. With an answer the prices part is present in every case, and the others join only when
// their numbers exist. A failed refresh comes first, since it qualifies everything after it.
std::optional<QString> dealsStatus(const DealsObjectState& state, const QDateTime& now) {
    if (!state.result) return std::nullopt;
    const BuyRecommendationsResult& r = *state.result;
    QStringList parts;
    if (state.staleError) parts << s(dpt::kStale) + *state.staleError;
    if (r.matched && r.totalCandidates) parts << QString::number(*r.matched) + s(dpt::kOf) + QString::number(*r.totalCandidates);
    parts << s(dpt::kPrices) + pricesAgoText(r.marketPricesAt, now);
    if (const auto share = state.scoreShare()) parts << s(dpt::kForecast) + QString::number(*share) + QStringLiteral("%");
    if (state.excludeSpiked && r.hiddenSpiked > 0) parts << s(dpt::kHiddenSpiked) + QString::number(r.hiddenSpiked);
    return parts.join(QStringLiteral(" · "));
}

// No rows means no figures at all, while an empty list still gets its count. Later figures are
// left out when their value is missing, so the result holds from zero to three entries.
QList<ObjFigure> dealsFigures(const DealsObjectState& state) {
    QList<ObjFigure> out;
    if (!state.rows) return out;
    const BuyRecommendation* first = state.rows->isEmpty() ? nullptr : &state.rows->first();
    // The venue total is formatted in the first row's currency, with roubles when there is no row
    // or the row names none.
    const QString currency = first && first->currency ? *first->currency : QStringLiteral("RUB");
    out.append({s(dpt::kFigDeals), (state.countAtLeast ? s(dpt::kAtLeast) : QString()) + inlineCount(state.count),
                objtone::warning});
    if (state.result && state.result->venueGrandTotal && state.result->venueGrandTotal->profitMinor != 0) {
        const VenueTotal& g = *state.result->venueGrandTotal;
        MoneyStyle signedStyle;
        signedStyle.showSign = true;
        out.append({s(dpt::kFigInDeals) + QString::number(g.copies) + s(dpt::kPcs), moneyText(g.profitMinor, currency, signedStyle),
                    g.profitMinor > 0 ? objtone::positive : objtone::danger});
    }
    // A NaN or infinite percentage drops the figure instead of being printed; exactly zero is kept
    // and gets the neutral tone.
    if (first && first->lisSkinsNetProfitPercent && std::isfinite(*first->lisSkinsNetProfitPercent)) {
        const double p = *first->lisSkinsNetProfitPercent;
        out.append({s(dpt::kFigBest), percentText(p, 0), p > 0 ? objtone::positive : p < 0 ? objtone::danger : objtone::soft});
    }
    return out;
}

// The words fall through three sources: the query's own label, then a count of its names, then its
// container. An empty result means there is no request to show, and renderNow() then leaves the
// chip out.
QString dealsAskWords(const DealQuery& q) {
    if (!q.label.isEmpty()) return q.label;
    if (q.names.isEmpty()) return q.container.value_or(QString());
    return QString::number(q.names.size()) + QLatin1Char(' ') + dpPlural(q.names.size()) + s(dpt::kFromAnswer);
}

// A chosen askOrder hides the server sorts, which otherwise are joined with a plus. An id that
// dealOrderOf() does not know is skipped, so an unknown askOrder falls back to the sorts.
QString dealsOrderLabel(const DealsObjectState& state) {
    if (state.askOrder) {
        if (const DealOrder* o = dealOrderOf(*state.askOrder)) return o->label;
    }
    QStringList labels;
    for (const QString& id : state.sorts) {
        if (const DealOrder* o = dealOrderOf(id)) labels << o->label;
    }
    return labels.join(QStringLiteral(" + "));
}

QString dealsVenueLabel(const DealsObjectState& state) {
    if (state.venues.isEmpty()) return s(dpt::kAllVenues);
    QStringList labels;
    for (const QString& v : state.venues) labels << offerLabel(v);
    return labels.join(QStringLiteral(", "));
}

// Only the upper bound is worded. With just a lower bound the label stays general, though chips()
// still lights the chip.
QString dealsPriceLabel(const DealsObjectState& state) {
    if (!state.maxPrice) return s(dpt::kPrice);
    return s(dpt::kPriceUpTo) + dpRoubles(*state.maxPrice);
}

QString dealsEmptyText(const DealsObjectState& state) {
    const std::optional<BuyRecommendationsResult>& r = state.result;
    // Filters are blamed first: while any narrow the list, the sweep's progress is not mentioned.
    // The count without filters is added only when the answer carries it.
    if (state.narrowed()) {
        QString t = s(dpt::kNoneNarrowed);
        if (r && r->matched) t += s(dpt::kWithoutFilters) + QString::number(*r->matched) + QLatin1Char(')');
        return t + s(dpt::kNoneNarrowedEnd);
    }
    // Less than half swept counts as still sweeping: 400 of 1000 gives 800 < 1000 and shows the
    // progress, while 500 of 1000 falls through to the plain text. An empty dataset also falls
    // through.
    if (r && r->totalCraftDatasetSize >= 1 && r->candidatesSwept * 2 < r->totalCraftDatasetSize) {
        return s(dpt::kSweepingA) + QString::number(r->candidatesSwept) + s(dpt::kOf) +
               QString::number(r->totalCraftDatasetSize) + s(dpt::kSweepingB);
    }
    return s(dpt::kNoneNow);
}

QStringList dealsChipKinds(const DealsObjectState& state) {
    QStringList out;
    // The pump chip appears when the forecast allows it, or when that kind is already chosen,
    // because otherwise a chosen kind would have no chip to turn it off.
    const bool pump = (state.forecast && state.forecast->pumpShown) || state.kinds.contains(QStringLiteral("pump"));
    for (const DealKind& k : dealKinds()) {
        if (k.id == QLatin1String("pump") && !pump) continue;
        out << k.id;
    }
    return out;
}

// The state is created as a child of the panel but loads nothing yet; showEvent() starts it.
// Sign-in changes also schedule a redraw, since functions() offers one entry only to a signed-in
// operator.
DealsPanel::DealsPanel(DealsObject descriptor, QWidget* parent)
    : QWidget(parent), _state(descriptor.createState(this)) {
    setObjectName(QStringLiteral("deals-object"));
    setProperty(ObjectScope::kUpdatesInPlace, true);
    _keep = new ObjKeep(this);
    auto* column = flushColumn(this, 0);
    connect(_state, &DealsObjectState::changed, this, &DealsPanel::schedule);
    if (StateScope* scope = StateScope::installed()) {
        connect(&scope->get<AuthController>(), &Holder::changed, this, &DealsPanel::schedule);
    }
}

void DealsPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Started first: rows the cache holds are in the first draw.
    _state->start();
    // A widget can be shown many times. Only the first show draws here; later changes arrive
    // through schedule().
    if (!_drawnOnce) renderNow();
}

// Redraws at once only when the width crosses the table threshold. Other widths are left to the
// layout, so dragging a window edge does not rebuild on every step.
void DealsPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((event->size().width() >= kDealsTableWidth) != _table) renderNow();
}

// Several changes in one turn of the event loop become one redraw: the first sets _queued and the
// rest return. The queued call tests the flag again because a direct renderNow() clears it, and
// the waiting redraw would then repeat work already done.
void DealsPanel::schedule() {
    if (_appending || _queued) return;
    _queued = true;
    QMetaObject::invokeMethod(this, [this] {
        if (_queued) renderNow();
    }, Qt::QueuedConnection);
}

// The full-screen view is a second panel with a state of its own, made from the descriptor that
// expanded() returns. Filters changed there do not write into this panel's state.
void DealsPanel::openFull() {
    QWidget* view = new DealsPanel(_state->expanded());
    launch(openObjectFullScreen(this, view, s(dpt::kTitle)));
}

// Rebuilt on each draw, so conditional entries follow the current filters, sign-in and place.
// Actions that only need the state hold a QPointer and test it, because the menu may outlive the
// panel; those that need the panel are tied to it.
QList<ObjectFn> DealsPanel::functions() {
    QPointer<DealsObjectState> st(_state);
    QList<ObjectFn> fns;
    fns.append({QStringLiteral("filters"), s(dpt::kFnFilters), QStringLiteral("tune"),
                tiedTo(this, [this] { showDealsFilters(state(), this, false); })});
    fns.append({QStringLiteral("venues"), s(dpt::kFnVenues), QStringLiteral("storefront"),
                tiedTo(this, [this] { showDealsFilters(state(), this, true); })});
    if (_state->narrowed()) {
        fns.append({QStringLiteral("clear"), s(dpt::kFnClear), QStringLiteral("close"), [st] {
                        if (st) st->clearFilters();
                    }});
    }
    fns.append({QStringLiteral("refresh"), s(dpt::kFnRefresh), QStringLiteral("refresh"), [st] {
                    if (st) launch(st->load(true));
                }});
    if (InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        // Copied out so the two actions below keep the callback itself and not a pointer to the
        // host.
        const auto ask = host->services().ask;
        fns.append({QStringLiteral("steam"), s(dpt::kFnSteam), QStringLiteral("currency_exchange"),
                    [ask] { ask(s(dpt::kAskSteam)); }});
        fns.append({QStringLiteral("plan"), s(dpt::kFnPlan), QStringLiteral("account_balance_wallet"),
                    [ask] { ask(s(dpt::kAskPlan)); }});
    }
    if (signedInOperator()) {
        fns.append({QStringLiteral("shadow"), s(dpt::kFnShadow), QStringLiteral("insights"),
                    tiedTo(this, [this] { openDealsShadow(this); })});
    }
    // Inside a full-screen view the entry is dropped, so one such view does not open another from
    // here.
    if (!objectFullScreenInside(this)) {
        fns.append({QStringLiteral("window"), s(dpt::kFnWindow), QStringLiteral("open_in_full"),
                    tiedTo(this, [this] { openFull(); })});
    }
    return fns;
}

// Makes the whole strip anew whenever the look given in renderNow() changes. The search field is
// the exception: it is asked for by key from _keep, so that typing is not cut short by a rebuild.
QWidget* DealsPanel::chips() {
    QPointer<DealsObjectState> st(_state);
    DealsObjectState& state = *_state;
    QList<QWidget*> items;
    auto* search = qobject_cast<ObjectSearch*>(_keep->widget(QStringLiteral("deals-search"), [st, text = state.search] {
        return new ObjectSearch(text, s(dpt::kSearchHint), [st](const QString& t) {
            // Text equal to the state's is ignored. renderNow() writes the state's text back into
            // the field, and without this test an echo of that write could start another load.
            if (st && t != st->search) st->change([t](DealsObjectState& x) { x.search = t; });
        });
    }));
    items << search;

    QList<QPair<QString, QString>> orders;
    for (const DealOrder& o : dealOrders()) orders.append({o.id, o.label});
    ObjectChip* order = objectChoiceChip(dealsOrderLabel(state), true, orders, [st](const QString& id) {
        if (st) st->chooseOrder(id);
    }, QColor::fromRgba(objtone::warning), QStringLiteral("sort"));
    order->setObjectName(QStringLiteral("deals-order"));
    items << order;

    // Kinds light up only under the "best" sort. Under another order the chosen kinds stay in the
    // state but their chips are drawn unlit.
    const bool best = state.sorts.contains(QStringLiteral("best"));
    for (const QString& id : dealsChipKinds(state)) {
        const DealKind* k = dealKindOf(id);
        auto* chip = new ObjectChip(k->label, best && state.kinds.contains(id), [st, id] {
            if (st) st->tapKind(id);
        }, QColor::fromRgba(k->colour), k->icon);
        chip->setObjectName(QStringLiteral("deals-kind-") + id);
        items << chip;
    }

    QList<QPair<QString, QString>> venues{{QString(), s(dpt::kAllVenues)}};
    for (const QString& v : dpVenueIds()) venues.append({v, offerLabel(v)});
    ObjectChip* venue = objectChoiceChip(dealsVenueLabel(state), !state.venues.isEmpty(), venues, [st](const QString& v) {
        if (!st) return;
        // Each pick toggles one venue, keeping the order of choice: with waxpeer chosen, picking
        // tradeit gives both, and picking waxpeer again leaves tradeit. removeOne() returns false
        // when the id was absent, which is what leads to adding it. The empty id clears them all.
        st->change([v](DealsObjectState& x) {
            if (v.isEmpty()) x.venues.clear();
            else if (!x.venues.removeOne(v)) x.venues << v;
        });
    }, QColor::fromRgba(objtone::warning), QStringLiteral("storefront"));
    venue->setObjectName(QStringLiteral("deals-venue"));
    items << venue;

    QList<QPair<QString, QString>> prices{{QString(), s(dpt::kAnyPrice)}};
    for (double p : dpPrices) prices.append({QString::number(p, 'f', 0), s(dpt::kPriceUpTo) + dpRoubles(p)});
    ObjectChip* price = objectChoiceChip(dealsPriceLabel(state), state.maxPrice || state.minPrice, prices,
                                         [st](const QString& v) {
                                             if (!st) return;
                                             st->change([v](DealsObjectState& x) {
                                                 if (v.isEmpty()) x.maxPrice.reset();
                                                 else x.maxPrice = v.toDouble();
                                             });
                                         },
                                         QColor::fromRgba(objtone::warning));
    price->setObjectName(QStringLiteral("deals-price"));
    items << price;

    auto* watched = new ObjectChip(s(dpt::kWatched), state.onlyWatched, [st] {
        // The flag is flipped from the state's value at the moment of the tap, not from the one
        // this chip was drawn with.
        if (st) st->change([](DealsObjectState& x) { x.onlyWatched = !x.onlyWatched; });
    }, QColor::fromRgba(objtone::warning), QStringLiteral("star"));
    watched->setObjectName(QStringLiteral("deals-watched"));
    items << watched;

    auto* filters = new ObjectChip(s(dpt::kFilters), state.narrowed(), tiedTo(this, [this] {
        showDealsFilters(this->state(), this, false);
    }), QColor::fromRgba(objtone::accent), QStringLiteral("tune"));
    filters->setObjectName(QStringLiteral("deals-filters"));
    items << filters;
    return objectChips(items);
}

QWidget* DealsPanel::askChip(const QString& words) {
    QPointer<DealsObjectState> st(_state);
    auto* chip = new DealsAskGround;
    chip->setObjectName(QStringLiteral("deals-ask"));
    auto* box = rowLayout(chip, QMargins(10, 4, 4, 4), 4);
    QFont f;
    f.setWeight(QFont::DemiBold);
    QLabel* text = plainLabel(s(dpt::kByAsk) + words, f, QColor::fromRgba(objtone::light));
    text->setObjectName(QStringLiteral("deals-ask-text"));
    box->addWidget(text, 1);
    auto* drop = new HeadMarkLite(QStringLiteral("close"), s(dpt::kDropAsk), [st] {
        if (st) st->dropAsk();
    });
    drop->setObjectName(QStringLiteral("deals-ask-drop"));
    box->addWidget(drop, 0, Qt::AlignVCenter);
    // The outer line with its stretch keeps the tinted ground as wide as its words instead of the
    // whole panel.
    auto* line = new QWidget;
    auto* row = rowLayout(line, QMargins(0, 0, 0, 10));
    row->addWidget(chip);
    row->addStretch(1);
    return line;
}

// One sentence for a deal that has left the list, with its cost and percentage as they were then.
// The venue button appears only when there is an address to open; a missing venue name falls back
// to general words, and a missing currency to roubles.
QWidget* DealsPanel::departed(const DepartedDeal& d) {
    const bool hh = ChatScale::of(this).isHandheld();
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("deals-departed-") + d.marketHashName);
    auto* wrap = rowLayout(line, QMargins(0, 0, 0, 8), 8);
    const QString currency = d.currency.isEmpty() ? QStringLiteral("RUB") : d.currency;
    QFont f;
    f.setPixelSize(hh ? 13 : 12);  // 13 / 12.5 px
    const QString rest = s(dpt::kDepartedA) + priceText(d.costMinorThen, currency) + QStringLiteral(", ") +
                         percentText(d.percentThen, 0) + s(dpt::kDepartedB) + d.text + QLatin1Char('.');
    // Both values go into a single arg() call, which fills the places in one pass. With two
    // chained calls, a "%2" inside the name would itself be replaced.
    const QString text = QStringLiteral("<b>%1</b>%2").arg(d.marketHashName.toHtmlEscaped(), rest.toHtmlEscaped());
    // Rich only for the bold name: every part of it is escaped.
    QLabel* sentence = plainLabel(QString(), f, QColor::fromRgba(objtone::warning));
    sentence->setTextFormat(Qt::RichText);
    sentence->setText(text);
    sentence->setObjectName(QStringLiteral("deals-departed-text"));
    wrap->addWidget(sentence, 1);
    if (d.url) {
        const QString url = *d.url;
        const QString title = d.venue ? *d.venue : s(dpt::kVenue);
        VenueButton::Inputs in;
        in.venueLabel = d.venue ? wishVenueLabel(*d.venue) : s(dpt::kOpen);
        in.tip = s(dpt::kOpenVenue);
        in.onTap = tiedTo(this, [this, url, title] {
            // The context is made at the tap, so the scope and navigator are the current ones and
            // not those of the draw.
            const AppContext context(StateScope::current(), Navigator::root());
            openVenueInApp(context, this, QUrl(url), title);
        });
        auto* button = new VenueButton(in);
        button->setObjectName(QStringLiteral("deals-departed-open"));
        wrap->addWidget(button, 0, Qt::AlignTop);
    }
    return line;
}

// While _appending is set, schedule() ignores changed(), so a signal sent during the state's
// showMore() queues no redraw. The direct renderNow() afterwards draws the new rows once. The flag
// must be cleared again, or later changes would never reach the screen.
void DealsPanel::showMore() {
    // The rows drawn stay: the next ones go under them, and the change redraws nothing else.
    _appending = true;
    _state->showMore();
    _appending = false;
    renderNow();
}

// Gives the parts for one of four kinds: 0 loading, 1 failed, 2 an empty list, 3 rows. Kinds 2 and
// 3 require state.rows to be set, since it is dereferenced without a test below the first two
// cases.
QList<KeptPart> DealsPanel::body(int kind) {
    DealsObjectState& state = *_state;
    QPointer<DealsObjectState> st(_state);
    if (kind == 1) {
        return {objectPart(QStringLiteral("deals-error"), 0, [st, error = state.error()] {
            return objectError(s(dpt::kNotLoaded), error, [st] {
                if (st) launch(st->load());
            });
        }, true)};
    }
    if (kind == 0)
        return {objectPart(QStringLiteral("deals-loading"), 0, [] { return objectSkeleton(5, s(dpt::kLoading)); }, true)};
    const QList<BuyRecommendation>& rows = *state.rows;
    if (rows.isEmpty()) {
        const QString text = dealsEmptyText(state);
        const bool narrowed = state.narrowed();
        return {objectPart(QStringLiteral("deals-list"), lookOf(text, narrowed), [st, text, narrowed] {
            auto* list = new QWidget;
            auto* column = flushColumn(list, style::objectFrame.figureGap);
            column->addWidget(inlineEmpty(text));
            if (narrowed) {
                auto* clear = new InlineAction(s(dpt::kFnClear), QStringLiteral("close"), [st] {
                    if (st) st->clearFilters();
                }, QColor::fromRgba(objtone::accent), false);
                clear->setObjectName(QStringLiteral("deals-clear"));
                column->addWidget(clear, 0, Qt::AlignLeft);
            }
            return list;
        }, true)};
    }
    // The rows stay through «more», which adds the next ones under them; its line comes after the
    // list, as far under it as under a row.
    QList<KeptPart> parts{objectPart(QStringLiteral("deals-list"), 0, [] { return new KeptColumn(style::objectFrame.figureGap); }, true)};
    // The number shown may exceed the rows held, for example 28 against 12, so the smaller one
    // counts.
    const qsizetype drawn = std::min<qsizetype>(state.shown, rows.size());
    const qint64 total = rows.size();
    if (drawn < total) {
        // The last step may be short: with 150 rows and 8 drawn the line offers 20 of 150, with
        // 140 drawn it offers 10.
        const QString more = s(dpt::kMore) + QString::number(std::min<qint64>(total - drawn, dpMoreStep)) + s(dpt::kOf) +
                             QString::number(total);
        parts << objectPart(QStringLiteral("deals-more"), lookOf(more), [this, more] {
            return new InlineMore(more, tiedTo(this, [this] { showMore(); }));
        }, true);
    } else {
        // Another page is offered only once every held row is drawn. With 150 rows, 420 matched
        // and a limit of 150 the line appears; at a limit of 500 it does not. An answer without a
        // matched count reads as 0 and offers nothing.
        const qint64 matched = state.result && state.result->matched ? *state.result->matched : 0;
        if (total < matched && state.limit < dpLimitMost) {
            const bool busy = state.busy();
            parts << objectPart(QStringLiteral("deals-page"), lookOf(total, matched, busy), [st, total, matched, busy] {
                std::function<void()> tap;
                // While a load runs the line gets an empty callback, so a second tap cannot ask
                // again. The busy flag is in the look as well, which lets the line change when the
                // load starts and ends.
                if (!busy) tap = [st] {
                    if (st) st->askMore();
                };
                return new InlineMore(s(dpt::kPageA) + QString::number(total) + s(dpt::kOf) + QString::number(matched) +
                                          QLatin1Char(')'),
                                      std::move(tap), busy);
            }, true);
        }
    }
    return parts;
}

// The one place that draws, reached from the queue or directly. It clears _queued first, so a
// change that arrives during the draw can queue a new one.
void DealsPanel::renderNow() {
    _queued = false;
    _drawnOnce = true;
    // Remembered for resizeEvent(), which compares the next width against the layout drawn here.
    _table = width() >= kDealsTableWidth;
    DealsObjectState& state = *_state;
    QPointer<DealsObjectState> st(_state);
    // Rows win over a failure: 2 for an empty list and 3 for a filled one, from adding the bool.
    // Without rows a failure gives 1, and anything else is loading, 0.
    const int kind = state.rows ? 2 + !state.rows->isEmpty() : state.error() ? 1 : 0;
    KeptColumn* column = objectKeptBody(this, _body, _kind, kind, _keep, style::objectFrame.figureGap);
    QList<KeptPart> parts;

    // 1. Figures.
    const QList<ObjFigure> figures = dealsFigures(state);
    if (!figures.isEmpty()) parts << objectFiguresPart(figures);

    // 2. Head.
    ObjectHeadSpec head;
    head.title = s(dpt::kTitle);
    head.caption = dealsStatus(state, objectNow());
    head.refresh = [st] {
        if (st) launch(st->load(true));
    };
    // The head marks a load only over rows already shown; a first load has the skeleton in the
    // body instead.
    head.busy = state.busy() && state.rows.has_value();
    head.full = [st]() -> QWidget* { return new DealsPanel(st->expanded()); };
    head.fns = functions();
    parts << objectHeadPart(std::move(head));

    // 3. Chips.
    const bool best = state.sorts.contains(QStringLiteral("best"));
    // The look must cover everything chips() displays, or the strip stays outdated after a change.
    // Kinds count only under "best", as they are drawn unlit otherwise. The search text is left
    // out on purpose, because it is written into its field at the end of the draw.
    parts << objectPart(QStringLiteral("chips"),
                        lookOf(dealsOrderLabel(state), dealsVenueLabel(state), dealsPriceLabel(state), dealsChipKinds(state),
                               best ? state.kinds : QStringList(), state.venues.isEmpty(),
                               state.maxPrice || state.minPrice, state.onlyWatched, state.narrowed()),
                        [this] { return chips(); });

    // 4. The request's words.
    const QString words = dealsAskWords(state.q);
    if (!words.isEmpty()) parts << objectPart(QStringLiteral("ask"), lookOf(words), [this, words] { return askChip(words); });

    // The tone belongs to the look along with the text, so a note that changes only its colour is
    // replaced too.
    const auto note = [&parts](const QString& key, const QString& text, QRgb tone) {
        parts << objectPart(key, lookOf(text, tone), [text, tone] { return objectNote(text, QColor::fromRgba(tone)); });
    };
    if (state.result) {
        const BuyRecommendationsResult& r = *state.result;
        // 5. Deals that left the list.
        const bool hh = ChatScale::of(this).isHandheld();
        for (const DepartedDeal& d : r.departed) {
            // The address is entered twice, as text and as has_value(), because value_or() alone
            // makes a missing address look the same as an empty one, and only a present one gets a
            // button.
            parts << objectPart(QStringLiteral("departed-") + d.marketHashName,
                                lookOf(hh, d.marketHashName, d.text, d.currency, d.costMinorThen, d.percentThen,
                                       d.venue.value_or(QString()), d.url.value_or(QString()), d.url.has_value()),
                                [this, d] { return departed(d); });
        }
        // 6, 7. The single-kind notes.
        if (state.only(QStringLiteral("pump")) && r.pumpRecord) note(QStringLiteral("pump"), r.pumpRecord->learntText().trimmed(), objtone::accent);
        if (state.only(QStringLiteral("swap")) && !r.swapTakes.isEmpty()) {
            QStringList names;
            // At most five names are listed, however many takes the answer holds.
            for (qsizetype i = 0; i < std::min<qsizetype>(5, r.swapTakes.size()); ++i) names << r.swapTakes[i].marketHashName;
            note(QStringLiteral("swap"), s(dpt::kSwapNote) + names.join(QStringLiteral(", ")) + QLatin1Char('.'), objtone::violet);
        }
    }
    // 8. The flip note shows with or without an answer.
    if (state.only(QStringLiteral("flip"))) note(QStringLiteral("flip"), s(dpt::kFlipNote), objtone::warning);
    // 9. Inventories nearly full.
    if (state.result) {
        QStringList full;
        // Every inventory near its cap goes into one shared note, as its label with count and cap;
        // if none is near, no note is added.
        for (const InventoryRoom& room : state.result->inventoryRoom) {
            if (room.nearlyFull()) {
                full << room.label() + QStringLiteral(" — ") + QString::number(room.count()) + s(dpt::kOf) +
                            QString::number(room.cap());
            }
        }
        if (!full.isEmpty()) note(QStringLiteral("room"), s(dpt::kRoomNote) + full.join(QStringLiteral(", ")), objtone::warning);
    }
    // 10. The body.
    parts << body(kind);
    // 11. The purchase run's bar.
    parts << objectPart(QStringLiteral("queue"), 0, [] { return dealQueueLine(nullptr); });
    // The outer parts are placed before the rows, because the column that receives the rows is
    // itself one of these parts and is looked up by key below.
    column->place(parts);
    if (kind == 3) {
        // Each row keeps its widget while its deal and what it reads of the state stay the same.
        const QList<BuyRecommendation>& rows = *state.rows;
        const ChatScale scale = ChatScale::of(this);
        const bool table = _table;
        QList<KeptPart> list;
        if (table) list.append({QString(), 0, [] { return dealTableHead(); }});
        for (qsizetype i = 0; i < std::min<qsizetype>(state.shown, rows.size()); ++i) {
            // The row builder holds the state and the deal by reference, unlike the taps, which
            // hold a guarded pointer. It must therefore not be kept for use after state.rows is
            // replaced.
            const BuyRecommendation& deal = rows[i];
            list.append({deal.marketHashName, dealRowLook(state, deal, table, scale),
                         [&state, &deal, table, scale] { return dealRow(state, deal, table, scale); }});
        }
        // The cast relies on kind 3: under kind 2 the same key names a plain widget, and only the
        // branch with rows makes a KeptColumn.
        static_cast<KeptColumn*>(column->part(QStringLiteral("deals-list")))->place(list);
    }
    // Brings the field in line when the search was changed elsewhere, for example by clearing the
    // filters.
    if (auto* search = qobject_cast<ObjectSearch*>(_keep->find(QStringLiteral("deals-search")))) search->setText(state.search);
    _keep->settle();
    Q_EMIT drawn();
}

// Builds the panel from what the asker recorded; with no record of this type the descriptor keeps
// its defaults.
QUANDREL_OBJECT_PANEL(deals, "deals", [](const ObjectPanelAsk& ask) -> QWidget* {
    DealsObject d;
    d.live = ask.live;
    if (const DealsPanelArgs* args = ask.recordAs<DealsPanelArgs>()) {
        d.query = args->query;
        // An empty page is not passed on, so the panel begins with loading and not with the text
        // for an empty list.
        if (!args->initial.isEmpty()) d.initial = DealsFirstPage{args->initial, args->count, args->countAtLeast};
        // Eight rows are the least: a record asking for 3 gets 8, one asking for 12 keeps 12.
        d.first = std::max(8, args->first);
        d.kinds = args->kinds;
        d.onlyWatched = args->onlyWatched;
    }
    return new DealsPanel(std::move(d));
});

}  // namespace quandrel

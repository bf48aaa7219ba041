/*
 * Shows a 30-day overview first and fills in three explanatory lists once it has arrived. Two
 * reads drive the page: load() awaits the overview, and starts the lists only if that read neither
 * failed nor was overtaken by a newer one. Both reads end in rebuild(), which picks a skeleton, a
 * failure view or the full page from their current state. The full page is described as keyed
 * parts, so the second landing adds rows without disturbing the cards already in place.
 */
#include "screens/analytics/quiet_losses_screen.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/quiet_losses_texts.h"
#include "l10n/section_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/tied_to.h"
#include "screens/analytics/overview_cards.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "utils/money_text.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_services.h"

namespace quandrel {

namespace {
namespace ql = quietLossesTexts;
const style::QuietLossesStyle& qlSt = style::quietLosses;

// A list's request whose every failure is none: a list never fails the page. The owner's end still
// ends the wait.
template <class T>
QCoro::Task<std::optional<T>> qlOrNone(QCoro::Task<T> task) {
    // The co_await has to sit inside the try: a task's exception surfaces where it is awaited, not
    // where the task was created.
    try {
        co_return co_await std::move(task);
    } catch (const OwnerGone&) {
        // This handler must stay ahead of the catch-all. Otherwise the owner's end would become an
        // empty list and the waiting coroutine would run on for a screen that no longer exists.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace

OverviewScreen::OverviewScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("OverviewScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(section_texts::summaryTitle, this);
    _bar->hide();
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("overview-scroll"));
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] { launch(_scroll->finishPull(this, load())); });
    outer->addWidget(new GlowBackground(_scroll), 1);
    _read.setSource(clientRead<Overview>(_ctx, [](ApiClient& c) { return c.getOverview(30); }));
    _read.onShow = [this] { rebuild(); };
    // Only the failure is counted here, because a successful overview goes on to the lists, whose
    // own landing adds the one. Counting both would make a good load count twice.
    _read.onLanded = [this] {
        // A failed overview ends its load without lists.
        if (_read.failed()) ++_loadsDone;
    };
    _lists.setSource(clientRead<QuietLossLists>(_ctx, [](ApiClient& client) -> QCoro::Task<QuietLossLists> {
        // The three go out at once.
        QCoro::Task<PricingLosses> lossesAsk = client.getPricingLosses();
        // A QCoro task starts running when its function is called, so creating all three before
        // the first co_await is what makes them overlap. Awaiting each one as it is created would
        // put them in sequence.
        QCoro::Task<std::vector<SkinCompletion>> failingAsk = client.getFailingSkins();
        QCoro::Task<std::vector<CrossMarketRow>> crossAsk = client.getCrossMarket();
        QCoro::Task<std::optional<PricingLosses>> losses = qlOrNone(std::move(lossesAsk));
        QCoro::Task<std::optional<std::vector<SkinCompletion>>> failing = qlOrNone(std::move(failingAsk));
        QCoro::Task<std::optional<std::vector<CrossMarketRow>>> cross = qlOrNone(std::move(crossAsk));
        // Awaiting in turn costs no more than the slowest request, since the other two progress
        // meanwhile. A failed one gives nullopt and its field in the result stays an empty vector.
        std::optional<PricingLosses> l = co_await std::move(losses);
        std::optional<std::vector<SkinCompletion>> f = co_await std::move(failing);
        std::optional<std::vector<CrossMarketRow>> c = co_await std::move(cross);
        QuietLossLists out;
        if (l) out.pushedOut = std::move(l->pushedOut);
        if (f) out.failing = std::move(*f);
        if (c) out.crossMarket = std::move(*c);
        co_return out;
    }));
    // Redraws for the lists alone; by now the overview's cards are normally on the page already.
    _lists.onLanded = [this] {
        ++_loadsDone;
        rebuild();
    };
    rebuild();
    launch(load());
    redrawOnLookChange(this, [this] { rebuild(); });
}

// The lists are read after the overview, never beside it, so a failed overview sends no list
// requests. tiedTo binds each wait to this screen.
QCoro::Task<> OverviewScreen::load() {
    co_await tiedTo(this, _read.read(true));
    // A newer load is under way, or the overview failed: the lists wait for the one that stands.
    if (_read.busy() || _read.failed()) co_return;
    co_await tiedTo(this, _lists.read(true));
}

std::optional<QString> OverviewScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

const std::vector<PushedOutSkin>& OverviewScreen::pushedOut() const { return lists().pushedOut; }
const std::vector<SkinCompletion>& OverviewScreen::failing() const { return lists().failing; }
const std::vector<CrossMarketRow>& OverviewScreen::crossMarket() const { return lists().crossMarket; }

// Hands out a reference, so the fallback has to be a static that outlives the call. Callers can
// iterate over the result without asking whether the lists have arrived.
const QuietLossLists& OverviewScreen::lists() const {
    static const QuietLossLists none;
    return _lists.value() ? *_lists.value() : none;
}

// Called for a new read state, for landed lists and for a change of look, so it derives everything
// from the two reads and keeps no progress of its own. The busy test comes first: a reload shows
// the skeleton even if an earlier answer or failure is at hand.
void OverviewScreen::rebuild() {
    const QMargins margins = readableInsets(_scroll->viewport()->width(), inset::page, qlSt.maxWidth);
    QWidget* body = nullptr;
    if (_read.busy()) {
        body = new SkeletonCardList(qlSt.skeletonCards, qlSt.skeletonHeight, margins);
    } else if (_read.failed() || !_read.value()) {
        // Also taken when nothing has failed but no overview is there yet, which is why the error
        // text needs a fallback.
        body = EmptyState::failed(errorText().value_or(QString()), tiedTo(this, [this] { launch(load()); }), tx(ql::kFailed));
    } else {
        // The page refills in place: the lists landing under the overview leave its cards standing.
        const Overview& o = *_read.value();
        const QString& cur = o.currency;
        // The mark that tells whether a card's content is out of date. It depends on the
        // overview's answers alone, so the lists landing leaves it as it was.
        const quint64 figures = lookOf(_read.answers());
        QList<KeptPart> parts;
        int gap = 0;
        // The distance above a part is collected in gap. A title adds its own titleAbove to what
        // is pending and leaves titleBelow for the next part; a card uses that up and resets it to
        // 0. So the first card under a title sits titleBelow plus its own above, which is 0 for
        // the cards that open a section.
        const auto title = [&parts, &gap](const QString& key, const Text& text) {
            parts.append({key, 0, [text] { return overviewSectionTitle(tx(text)); }, gap + qlSt.titleAbove});
            gap = qlSt.titleBelow;
        };
        // The maker is stored and may run after rebuild() has returned, so the makers capture
        // copies of the overview, the notes and the rows, not references to locals.
        const auto card = [&parts, &gap](const QString& key, quint64 look, std::function<QWidget*()> make, int above) {
            parts.append({key, look, std::move(make), gap + above});
            gap = 0;
        };
        card(QStringLiteral("earning"), figures, [o] { return overviewEarningCard(o); }, 0);
        card(QStringLiteral("money"), figures, [o] { return overviewMoneyRow(o); }, qlSt.rowGap);
        // Either sign of frozen stock is enough: copies counted as dead with a sum of 0 still
        // bring up the card.
        if (o.frozenMinor > 0 || o.deadCopies > 0)
            card(QStringLiteral("frozen"), figures, [o] { return overviewFrozenCard(o); }, qlSt.rowGap);
        title(QStringLiteral("title-quiet"), ql::kQuietLosses);
        std::optional<QString> staleNote;
        // The note exists from one stale offer up; at 0 the row goes without it.
        if (o.staleOffers >= 1) staleNote = tx(ql::kStaleBefore) + QString::number(o.staleOffers) + tx(ql::kStaleAfter);
        card(QStringLiteral("fell-through"), figures, [o, cur, staleNote] {
                 return overviewProblemRow(QStringLiteral("handshake"), tx(ql::kFellThrough), moneyText(o.failedSalesMinor, cur),
                                           staleNote, o.failedSalesMinor > 0, QStringLiteral("overview-fell-through"));
             }, 0);
        card(QStringLiteral("missed-price"), figures, [o, cur] {
                 return overviewProblemRow(QStringLiteral("price_change"), tx(ql::kMissedPrice), moneyText(o.missedPriceMinor, cur),
                                           std::nullopt, false, QStringLiteral("overview-missed-price"));
             }, space::s);
        card(QStringLiteral("pushed-out"), figures, [o] {
                 return overviewProblemRow(QStringLiteral("low_priority"), tx(ql::kPushedOut), QString::number(o.pushedOutSkins),
                                           std::nullopt, o.pushedOutSkins > 0, QStringLiteral("overview-pushed-out"));
             }, space::s);
        std::optional<QString> contestedNote;
        if (o.contestedSkins >= 1) contestedNote = tx(ql::kContestedNote);
        card(QStringLiteral("contested"), figures, [o, contestedNote] {
                 return overviewProblemRow(QStringLiteral("sync_problem"), tx(ql::kContested), QString::number(o.contestedSkins),
                                           contestedNote, o.contestedSkins > 0, QStringLiteral("overview-contested"));
             }, space::s);
        title(QStringLiteral("title-bot"), ql::kBotDid);
        card(QStringLiteral("behaviour"), figures, [o] { return overviewBehaviourCard(o); }, 0);
        const AppContext ctx = _ctx;
        // The rows are the screen's own children, so the tap never outlives it.
        const SkinTap onSkin = [ctx, this](const QString& name) { skinServices(ctx).showSkinDive(this, name); };
        const std::size_t limit = std::size_t(qlSt.listLimit);
        const QuietLossLists& shown = lists();
        // List rows depend on both reads: on the lists for their content and on the overview for
        // the currency they are priced in. Either answer changing therefore changes their mark.
        const quint64 listed = lookOf(_read.answers(), _lists.answers());
        // An empty list leaves out its heading too. The keys are the list's name and the position,
        // such as moved:0 and moved:1, so they stay unique across the three lists. The first row
        // sits right under the heading and later ones are spaced by space::s, up to the limit.
        const auto rows = [&](const QString& key, const Text& heading, const auto& list, auto makeRow) {
            if (list.empty()) return;
            title(QStringLiteral("title-") + key, heading);
            for (std::size_t i = 0; i < list.size() && i < limit; ++i)
                card(key + QLatin1Char(':') + QString::number(i), listed,
                     [row = list[i], cur, onSkin, makeRow] { return makeRow(row, cur, onSkin); }, i ? space::s : 0);
        };
        rows(QStringLiteral("moved"), ql::kMovedAway, shown.pushedOut, overviewPushedOutRow);
        rows(QStringLiteral("failing"), ql::kFallingThrough, shown.failing, overviewFailingRow);
        rows(QStringLiteral("cheaper"), ql::kCheaperHere, shown.crossMarket, overviewCrossMarketRow);
        // The full page ends here; the code after this branch installs only the skeleton or the
        // failure view, which replace the content whole.
        _body = _scroll->placeKept(QStringLiteral("overview-body"), {margins, 0, 1}, parts);
        Q_EMIT redrawn();
        return;
    }
    body->setObjectName(QStringLiteral("overview-body"));
    body->setAutoFillBackground(false);
    _body = body;
    _scroll->replaceContent(body);
    Q_EMIT redrawn();
}

void OverviewScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Waits for the next turn of the event loop, when the layout has given the viewport its new
    // width. Only margins change, so no card is rebuilt. The conditions are checked when the timer
    // fires, because the body may have been replaced in between, and the timer is dropped if the
    // screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (_body && _body->layout() && _read.value() && !_read.busy())
            _body->layout()->setContentsMargins(readableInsets(_scroll->viewport()->width(), inset::page, qlSt.maxWidth));
    });
}

namespace {
QWidget* qlOverviewPage(const AppContext& c) { return new OverviewScreen(c); }
}  // namespace

QUANDREL_SECTION_PAGE(report, qlOverviewPage);
// The day's summary is the same page as the report.
QUANDREL_SECTION_PAGE(summary, qlOverviewPage);

}  // namespace quandrel

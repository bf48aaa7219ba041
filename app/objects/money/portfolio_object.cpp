/*
 * Draws the portfolio panel from four reads: the main answer, then the what-if sale, the stuck
 * stock and the history as side answers. Each read takes its source from the trade cache under its
 * own key and lifetime. load() waits for the main read before it starts the side ones, and a new
 * answer, a changed order or a longer list all lead to render(). That method builds a list of
 * named parts from whatever values are held at that moment, so a side answer not yet there just
 * leaves its part out. Unread, failed and empty states are finished in render(), while real data
 * goes on to content(), which adds to the same list and must place it itself.
 */
#include "objects/money/portfolio_object.h"

#include <QVBoxLayout>
#include <chrono>
#include <functional>
#include <memory>

#include "l10n/portfolio_object_texts.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/trade_cache.h"
#include "objects/money/portfolio_views.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/object_views.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "theme/portfolio_object_style.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace pt = portfolioObjectTexts;
using pt::p;
using namespace std::chrono_literals;

// The client comes in by value, so the coroutine's frame shares ownership and keeps it alive until
// the answer is in, even if the holder gets another client meanwhile.
QCoro::Task<PortfolioAnswer> portfolioRead(std::shared_ptr<ApiClient> client, bool force) {
    co_return co_await client->getPortfolio(force);
}
QCoro::Task<WhatIfSell> portfolioWhatIfRead(std::shared_ptr<ApiClient> client, bool fresh) {
    co_return co_await client->getWhatIfSell(fresh);
}
QCoro::Task<StuckStockReport> portfolioStuckRead(std::shared_ptr<ApiClient> client) {
    co_return co_await client->getStuckStock();
}
// The live store is asked first; without one, or once it is gone and the QPointer reads null, the
// history comes straight from the client.
QCoro::Task<std::vector<PortfolioSnapshotPoint>> portfolioHistoryRead(QPointer<ShellLive> live,
                                                                       std::shared_ptr<ApiClient> client) {
    if (live) co_return co_await live->portfolioHistory();
    co_return co_await client->getPortfolioHistory(30);
}

// One of the four answers through the trade cache, the client the one current as it is asked.
template <class T>
ReadSource<T> portfolioSource(const QString& key, std::function<QCoro::Task<T>(std::shared_ptr<ApiClient>, bool)> ask,
                              std::chrono::seconds ttl) {
    // With no scope installed the source is an empty one, so the object can still be constructed.
    StateScope* scope = StateScope::installed();
    if (!scope) return {};
    // The load keeps a bare pointer to the scope, so it may only run while that scope exists. The
    // client is looked up inside the load and not captured here.
    std::function<QCoro::Task<T>(bool)> load = [scope, ask](bool force) {
        return ask(scope->get<ApiClientHolder>().get(), force);
    };
    return scope->get<TradeCache>().source<T>(key, std::move(load), ttl);
}

// fromRgba keeps the alpha of the tone; the QColor constructor that takes a QRgb would make it
// opaque.
QColor portfolioTone(QRgb c) { return QColor::fromRgba(c); }

}  // namespace

// The history source copies _live during member initialisation, so _live has to be declared before
// _history in the class. The stuck stock and history adapters drop the force flag because the
// functions they call take none.
PortfolioObject::PortfolioObject(ShellLive* live, QWidget* parent)
    : QWidget(parent), _live(live),
      _read(this, portfolioSource<PortfolioAnswer>(QStringLiteral("portfolio"), portfolioRead, 120s)),
      _whatIf(this, portfolioSource<WhatIfSell>(QStringLiteral("what-if-sell"), portfolioWhatIfRead, 300s)),
      _stuck(this, portfolioSource<StuckStockReport>(
                       QStringLiteral("stuck-stock"),
                       [](std::shared_ptr<ApiClient> client, bool) { return portfolioStuckRead(std::move(client)); }, 600s)),
      _history(this, portfolioSource<std::vector<PortfolioSnapshotPoint>>(
                         QStringLiteral("portfolio-history"),
                         [live = _live](std::shared_ptr<ApiClient> client, bool) {
                             return portfolioHistoryRead(live, std::move(client));
                         },
                         600s)) {
    setObjectName(QStringLiteral("portfolio-object"));
    _keep = new ObjKeep(this);
    auto* box = flushColumn(this, 0);
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    // Each side answer is drawn as it comes; a failed one keeps the earlier value.
    _whatIf.onAnswer = [this] { render(); };
    _stuck.onAnswer = [this] { render(); };
    _history.onAnswer = [this] { render(); };
    // The first show reads all four, in order.
    _read.startAtFirstShow([this] { launch(load(false)); });
    // Gives the widget a body at construction, before load() has been started by the first show.
    render();
}

// Returns a reference in both cases, hence the static empty list for a history not read yet. A
// caller should not hold the reference across a new read, which may replace the value.
const std::vector<PortfolioSnapshotPoint>& PortfolioObject::history() const {
    static const std::vector<PortfolioSnapshotPoint> none;
    return _history.value() ? *_history.value() : none;
}

// Only busy() is tested after the main read, not failed(), so the side reads start after a failure
// too.
QCoro::Task<> PortfolioObject::load(bool force) {
    QCoro::Task<> reading = _read.read(force);
    co_await tiedTo(this, std::move(reading));
    // A newer load under way reads the side answers itself.
    if (_read.busy()) co_return;
    // QCoro tasks start running when they are called, so creating all three before the first
    // co_await lets them run side by side. Awaiting each one as it is made would put them in a
    // row.
    QCoro::Task<> a = _whatIf.read(force);
    QCoro::Task<> b = _stuck.read(force);
    QCoro::Task<> c = _history.read(force);
    co_await tiedTo(this, std::move(a));
    co_await tiedTo(this, std::move(b));
    co_await tiedTo(this, std::move(c));
    // A load that ends while another one is still reading stays silent, so settled() is emitted
    // with all four reads at rest.
    if (!_read.busy() && !_whatIf.busy() && !_stuck.busy() && !_history.busy()) Q_EMIT settled();
}

// Sorts again from the values already held, with no new read. _shown is left alone, so a list that
// was lengthened stays as long under the new order.
void PortfolioObject::setOrder(const QString& order) {
    _order = order;
    render();
}

// _shown may grow past the number of skins; content() cuts it to the count when it draws the rows.
void PortfolioObject::showMore() {
    _shown += kMoreStep;
    render();
}

void PortfolioObject::render() {
    const PortfolioObjectStyle& s = style::portfolioObject;
    const std::optional<PortfolioAnswer>& portfolio = _read.value();
    const std::optional<PortfolioTotal> main = portfolio ? portfolioMainTotal(portfolio->totals) : std::nullopt;
    // A failed account keeps the portfolio from counting as empty: with no totals and one failed
    // account, content() still runs and names that account.
    const bool empty = portfolio && portfolio->totals.empty() && portfolio->byAccount.empty() &&
                       portfolio->failedAccounts.empty();
    // The kind passed here is 0 while nothing is read, 1 when the read failed with no value held,
    // 2 for an empty portfolio and 3 for one with content. A failure while a value is held does
    // not change the kind.
    KeptColumn* column = objectKeptBody(this, _body, _kind, portfolio ? 2 + !empty : int(_read.failed()), _keep,
                                        s.sectionGap);
    QList<KeptPart> parts;
    if (portfolio && !empty && main) {
        if (const QList<ObjFigure> figures = portfolioFigures(*main); !figures.isEmpty())
            parts << objectFiguresPart(figures);
    }

    // Makes a callback and starts nothing yet. The refresh controls pass true, while the retry
    // after an error passes false.
    const auto reload = [this](bool force) { return tiedTo(this, [this, force] { launch(load(force)); }); };
    ObjectHeadSpec head;
    if (main) head.caption = portfolioCaption(*main);
    head.refresh = reload(true);
    // Busy is marked in the head only over data already drawn; during the first read the skeleton
    // part below stands for it.
    head.busy = _read.busy() && portfolio.has_value();
    // The full view is a new object with no parent, so the caller must take ownership. It has its
    // own order and row count, and a live store that has gone is passed on as null.
    head.full = [live = _live] { return new PortfolioObject(live.data()); };
    head.title = p(pt::kTitle);
    head.fns.append(ObjectFn{QStringLiteral("refresh"), p(pt::kFnRefresh), QStringLiteral("refresh"),
                             reload(true), false});
    // The three questions are offered only inside a host that can ask. The call is copied into
    // each function, so a later click does not go through the host pointer.
    if (InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        const HostCall<const QString&> ask = host->services().ask;
        head.fns.append(ObjectFn{QStringLiteral("skins"), p(pt::kFnSkins), QStringLiteral("local_offer"),
                                 [ask] { ask(p(pt::kAskSkins)); }, false});
        head.fns.append(ObjectFn{QStringLiteral("lock"), p(pt::kFnLock), QStringLiteral("lock_clock"),
                                 [ask] { ask(p(pt::kAskLock)); }, false});
        head.fns.append(ObjectFn{QStringLiteral("what-if"), p(pt::kFnWhatIf), QStringLiteral("sell"),
                                 [ask] { ask(p(pt::kAskWhatIf)); }, false});
    }
    parts << objectHeadPart(std::move(head));

    if (!portfolio) {
        const std::exception_ptr failure = _read.failure();
        parts << (_read.failed() ? objectPart(QStringLiteral("error"), 0, [failure, retry = reload(false)] {
            return objectError(p(pt::kNotRead), failure, retry);
        }) : objectPart(QStringLiteral("reading"), 0, [] { return objectSkeleton(4, p(pt::kReading)); }));
    } else if (empty) {
        parts << objectPart(QStringLiteral("empty"), 0, [] { return inlineEmpty(p(pt::kEmpty)); });
    }
    // content() places the parts itself because it needs the placed skins column afterwards;
    // placing them here as well would be a second pass.
    if (portfolio && !empty) content(column, parts, *portfolio, main);
    else column->place(parts);
    // Shown at once rather than on the next turn of the loop, so the panel never stands a
    // frame without its height and the conversation does not jump.
    if (isVisible()) _body->show();
    _keep->settle();
}

// Adds its parts after the figures and the head that render() put in. Each way out must have
// placed the column, since render() does not do it for this case.
void PortfolioObject::content(KeptColumn* column, QList<KeptPart>& parts, const PortfolioAnswer& portfolio,
                              const std::optional<PortfolioTotal>& main) {
    // The text and tone go into the factory by value, as it may run after this call. They also
    // form the look, so a changed text gets a new note.
    const auto note = [&parts](const QString& name, const QString& text, QRgb tone) {
        parts << objectPart(name, lookOf(text, tone), [text, tone] { return objectNote(text, portfolioTone(tone)); }, true);
    };
    // The main total is the first in roubles, else the first: the others are notes.
    int mainAt = -1;
    // With totals in USD and RUB and RUB as main, mainAt becomes 1 and only USD is noted. Without
    // a main total it stays -1 and every total becomes a note.
    for (int i = 0; i < int(portfolio.totals.size()) && main; ++i) {
        if (portfolio.totals[i].currency == main->currency) {
            mainAt = i;
            break;
        }
    }
    for (int i = 0; i < int(portfolio.totals.size()); ++i) {
        if (i == mainAt) continue;
        note(QStringLiteral("portfolio-other-total"), portfolioOtherTotal(portfolio.totals[i]), objtone::grey);
    }
    if (!portfolio.failedAccounts.empty()) {
        QStringList labels;
        for (const FailedAccount& a : portfolio.failedAccounts) labels << a.label;
        note(QStringLiteral("portfolio-failed"), tx(pt::kNotEstimated) + labels.join(QStringLiteral(", ")), objtone::softRed);
    }
    const QList<double> curve = portfolioCurve(history(), main ? main->currency : QStringLiteral("RUB"));
    // Two points draw no chart; three are the least that do.
    if (curve.size() >= 3) {
        parts << objectPart(QStringLiteral("portfolio-curve"), lookOf(curve),
                            [curve] { return new AnswerChart(ChartLine{curve, p(pt::kCurve), false, {}}); }, true);
    }

    // A fold's content is drawn from what it was made with: a change of that makes it anew.
    ObjKeep* keep = _keep;
    const auto fold = [&](QString title, QString summary, QRgb tone, QString id, std::function<QWidget*()> content,
                          quint64 answer) {
        parts << objectFoldPart(ObjectFoldSpec{std::move(title), std::move(summary), std::move(content), false,
                                               portfolioTone(tone), std::move(id)},
                                keep, answer);
    };
    // The total is copied because the fold's content may be made later, when the answer it came
    // from has been replaced.
    if (main) {
        const PortfolioTotal total = *main;
        fold(p(pt::kHowTitle), p(pt::kHowSummary), objtone::soft, QStringLiteral("portfolio-how"),
             [total] { return portfolioValued(total); }, lookOf(total));
    }
    if (const std::optional<WhatIfSell>& whatIf = _whatIf.value()) {
        for (const RealisableTotal& t : whatIf->totals) {
            std::vector<Concentration> mine;
            for (const Concentration& c : whatIf->concentration)
                if (c.currency == t.currency) mine.push_back(c);
            // The currency is part of the id, so folds for two currencies keep apart. Only
            // concentrations in that same currency are handed to each.
            fold(p(pt::kRealisableTitle), portfolioRealisableSummary(t), objtone::soft,
                 QStringLiteral("portfolio-realisable-") + t.currency,
                 [t, mine] { return portfolioRealisable(t, mine); }, lookOf(t, mine));
        }
    }
    // No fold appears for a report with zero copies or without a currency.
    if (const std::optional<StuckStockReport>& stuck = _stuck.value(); stuck && stuck->copies != 0 && stuck->currency) {
        const StuckStockReport report = *stuck;
        fold(p(pt::kStuckTitle), QString::number(report.copies) + p(pt::kStuckSummary), objtone::warning,
             QStringLiteral("portfolio-stuck"), [keep, report]() -> QWidget* {
                 const std::optional<AppContext> context = openerContext();
                 if (!context) return nullptr;
                 const QString key = QStringLiteral("portfolio-stuck-panel");
                 // Must be asked before keep->widget(), which creates the panel when it is
                 // missing. A new panel already has the report from its constructor; only a kept
                 // one needs setReport(). The cast relies on this key being used for no other
                 // type.
                 const bool kept = keep->find(key) != nullptr;
                 auto* panel = static_cast<StuckStockPanel*>(
                     keep->widget(key, [&] { return new StuckStockPanel(*context, report, 8); }));
                 // A kept panel takes the newer report and keeps its own folds.
                 if (kept) panel->setReport(report);
                 return panel;
             }, _stuck.answers());
    }
    if (!portfolio.byAccount.empty()) {
        const std::vector<PortfolioAccount> accounts = portfolio.byAccount;
        fold(p(pt::kAccountsTitle), portfolioAccountsSummary(int(accounts.size())), objtone::soft,
             QStringLiteral("portfolio-accounts"), [accounts] { return portfolioAccounts(accounts); }, lookOf(accounts));
    }

    const int count = int(portfolio.allSkins.size());
    // With no skins the heading, order chips and rows are left out, but the parts gathered so far
    // still have to be placed.
    if (count == 0) return column->place(parts);
    const QString heading = p(pt::kSkinsHeading) + QString::number(count) + QLatin1Char(' ') +
                            ruPlural(count, p(pt::kSkinOne), p(pt::kSkinFew), p(pt::kSkinMany));
    parts << objectPart(QStringLiteral("skins-heading"), lookOf(heading), [heading] { return objectHeading(heading); });
    parts << objectPart(QStringLiteral("portfolio-orders"), lookOf(_order), [this, order = _order] {
        // The labels run parallel to kPortfolioOrders by index, so an order added there needs its
        // label here at the same position.
        const QList<const char*> labels{pt::kOrderWorth, pt::kOrderNet, pt::kOrderMarkup, pt::kOrderCount};
        QList<QWidget*> chips;
        for (int i = 0; i < kPortfolioOrders.size(); ++i) {
            const QString next = kPortfolioOrders[i];
            auto* chip = new ObjectChip(p(labels[i]), next == order, tiedTo(this, [this, next] { setOrder(next); }),
                                        portfolioTone(objtone::violet));
            chip->setObjectName(QStringLiteral("portfolio-order-") + next);
            chips << chip;
        }
        return objectChips(chips);
    });
    // Each row keeps its widget while its skin and share read the same; «more» adds rows under the
    // drawn ones.
    parts << objectPart(QStringLiteral("portfolio-skins"), 0, [] { return new KeptColumn(0); }, true);
    // With 25 skins and 10 shown the button is drawn; once _shown reaches 25 or more it goes.
    if (_shown < count) {
        const QString more = portfolioMoreLabel(count, _shown);
        parts << objectPart(QStringLiteral("portfolio-more"), lookOf(more), [this, more] {
            return new InlineMore(more, tiedTo(this, [this] { showMore(); }));
        }, true);
    }
    // This has to come before the rows are filled: the skins column looked up at the end is made
    // by this placing.
    column->place(parts);
    // The whole list is sorted before it is cut, so the rows shown are the first ones of the
    // chosen order across all skins.
    const std::vector<PortfolioSkin> sorted = portfolioSorted(portfolio.allSkins, _order);
    QList<KeptPart> rows;
    for (int i = 0; i < std::min(_shown, count); ++i) {
        const PortfolioSkin& skin = sorted[std::size_t(i)];
        // The share stays unset until the what-if answer is there and has an entry for this name
        // and currency. As it is part of the row's look, a share that arrives later renews the
        // row.
        std::optional<double> share;
        if (whatIfSell()) {
            if (const std::optional<Concentration> c = whatIfSell()->concentrationOf(skin.marketHashName, skin.currency))
                share = c->sharePercent;
        }
        // The factory borrows the skin from the local sorted list, so it may only be called while
        // this method is running.
        rows.append({skin.marketHashName, lookOf(skin, share),
                     [this, &skin, share] { return portfolioSkinRow(skin, share, this); }});
    }
    // The cast holds because the part of this name is created above as a KeptColumn.
    static_cast<KeptColumn*>(column->part(QStringLiteral("portfolio-skins")))->place(rows);
}

// Registers the panel under the key portfolio; the object is made from the ask's live store alone
// and without a parent.
QUANDREL_OBJECT_PANEL(portfolio, "portfolio",
                      [](const ObjectPanelAsk& ask) -> QWidget* { return new PortfolioObject(ask.live); });

}  // namespace quandrel

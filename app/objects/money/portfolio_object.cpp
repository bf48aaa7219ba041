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
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/cards/chart_view.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "theme/portfolio_object_style.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "widgets/insights/stuck_stock_panel.h"

namespace quandrel {
namespace {

namespace pt = portfolioObjectTexts;
using pt::p;
using namespace std::chrono_literals;

QCoro::Task<PortfolioAnswer> portfolioRead(std::shared_ptr<ApiClient> client, bool force) {
    co_return co_await client->getPortfolio(force);
}
QCoro::Task<WhatIfSell> portfolioWhatIfRead(std::shared_ptr<ApiClient> client, bool fresh) {
    co_return co_await client->getWhatIfSell(fresh);
}
QCoro::Task<StuckStockReport> portfolioStuckRead(std::shared_ptr<ApiClient> client) {
    co_return co_await client->getStuckStock();
}
QCoro::Task<std::vector<PortfolioSnapshotPoint>> portfolioHistoryRead(QPointer<ShellLive> live,
                                                                       std::shared_ptr<ApiClient> client) {
    if (live) co_return co_await live->portfolioHistory();
    co_return co_await client->getPortfolioHistory(30);
}

// A side read: its failure is swallowed and the earlier value stays.
template <class T>
QCoro::Task<std::optional<T>> portfolioSideRead(QString key, std::function<QCoro::Task<T>()> fetch,
                                               std::chrono::seconds ttl, bool force) {
    try {
        TradeCache& cache = StateScope::current().get<TradeCache>();
        co_return co_await cache.get<T>(std::move(key), std::move(fetch), ttl, force);
    } catch (...) {
        co_return std::nullopt;
    }
}

template <class T>
std::optional<T> portfolioPeek(const QString& key) {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    return scope->get<TradeCache>().peek<T>(key);
}

QCoro::Task<> portfolioReload(QPointer<PortfolioObject> self, bool force) {
    if (!self) co_return;
    QCoro::Task<> loading = self->load(force);
    co_await std::move(loading);
}

// The sheet's anchor for the stuck-stock panel and the skin rows.
std::optional<AppContext> portfolioContext() {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    return AppContext(*scope, Navigator::root());
}

QColor portfolioTone(QRgb c) { return QColor::fromRgba(c); }

}  // namespace

PortfolioObject::PortfolioObject(ShellLive* live, QWidget* parent) : QWidget(parent), _live(live) {
    setObjectName(QStringLiteral("portfolio-object"));
    _portfolio = portfolioPeek<PortfolioAnswer>(QStringLiteral("portfolio"));
    _whatIf = portfolioPeek<WhatIfSell>(QStringLiteral("what-if-sell"));
    _stuck = portfolioPeek<StuckStockReport>(QStringLiteral("stuck-stock"));
    _history = portfolioPeek<std::vector<PortfolioSnapshotPoint>>(QStringLiteral("portfolio-history"))
                   .value_or(std::vector<PortfolioSnapshotPoint>{});
    _keep = new ObjKeep(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    render();
}

void PortfolioObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    launch(load(false));
}

QCoro::Task<> PortfolioObject::load(bool force) {
    const quint64 generation = ++_generation;
    QPointer<PortfolioObject> self(this);
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    _loading = true;
    _error = nullptr;
    render();
    try {
        std::function<QCoro::Task<PortfolioAnswer>()> fetch = [client, force] { return portfolioRead(client, force); };
        QCoro::Task<PortfolioAnswer> reading =
            StateScope::current().get<TradeCache>().get<PortfolioAnswer>(QStringLiteral("portfolio"), std::move(fetch),
                                                                         120s, force);
        PortfolioAnswer answer = co_await std::move(reading);
        if (!self) co_return;
        if (generation == _generation) _portfolio = std::move(answer);
    } catch (...) {
        if (!self) co_return;
        // With a portfolio shown the failure is kept without a word.
        if (generation == _generation) _error = std::current_exception();
    }
    if (generation == _generation) {
        _loading = false;
        render();
        Q_EMIT loaded();
    }
    QCoro::Task<> side = loadSide(generation, force);
    co_await std::move(side);
}

QCoro::Task<> PortfolioObject::loadSide(quint64 generation, bool force) {
    QPointer<PortfolioObject> self(this);
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    const QPointer<ShellLive> live = _live;
    // Each read applies its own answer as it comes: the three run side by side.
    const auto apply = [self, generation](auto&& store) {
        if (!self || generation != self->_generation) return;
        store();
        self->render();
    };
    std::function<QCoro::Task<WhatIfSell>()> whatIfFetch = [client, force] { return portfolioWhatIfRead(client, force); };
    std::function<QCoro::Task<StuckStockReport>()> stuckFetch = [client] { return portfolioStuckRead(client); };
    std::function<QCoro::Task<std::vector<PortfolioSnapshotPoint>>()> historyFetch = [live, client] {
        return portfolioHistoryRead(live, client);
    };
    const auto whatIfStep = [](auto apply, QPointer<PortfolioObject> self, std::function<QCoro::Task<WhatIfSell>()> fetch,
                               bool force) -> QCoro::Task<> {
        const std::optional<WhatIfSell> v =
            co_await portfolioSideRead<WhatIfSell>(QStringLiteral("what-if-sell"), std::move(fetch), 300s, force);
        if (v) apply([&] { self->_whatIf = *v; });
    };
    const auto stuckStep = [](auto apply, QPointer<PortfolioObject> self,
                              std::function<QCoro::Task<StuckStockReport>()> fetch, bool force) -> QCoro::Task<> {
        const std::optional<StuckStockReport> v =
            co_await portfolioSideRead<StuckStockReport>(QStringLiteral("stuck-stock"), std::move(fetch), 600s, force);
        if (v) apply([&] { self->_stuck = *v; });
    };
    const auto historyStep = [](auto apply, QPointer<PortfolioObject> self,
                                std::function<QCoro::Task<std::vector<PortfolioSnapshotPoint>>()> fetch,
                                bool force) -> QCoro::Task<> {
        const std::optional<std::vector<PortfolioSnapshotPoint>> v =
            co_await portfolioSideRead<std::vector<PortfolioSnapshotPoint>>(QStringLiteral("portfolio-history"),
                                                                            std::move(fetch), 600s, force);
        if (v) apply([&] { self->_history = *v; });
    };
    QCoro::Task<> a = whatIfStep(apply, self, std::move(whatIfFetch), force);
    QCoro::Task<> b = stuckStep(apply, self, std::move(stuckFetch), force);
    QCoro::Task<> c = historyStep(apply, self, std::move(historyFetch), force);
    co_await std::move(a);
    co_await std::move(b);
    co_await std::move(c);
    if (self && generation == self->_generation) Q_EMIT self->settled();
}

void PortfolioObject::setOrder(const QString& order) {
    _order = order;
    render();
}

void PortfolioObject::showMore() {
    _shown += kMoreStep;
    render();
}

void PortfolioObject::render() {
    const PortfolioObjectStyle& s = style::portfolioObject;
    _keep->rescue();
    if (_body) {
        layout()->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget(this);
    auto* column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.sectionGap);
    layout()->addWidget(_body);

    const std::optional<PortfolioTotal> main = _portfolio ? portfolioMainTotal(_portfolio->totals) : std::nullopt;
    const bool empty = _portfolio && _portfolio->totals.empty() && _portfolio->byAccount.empty() &&
                       _portfolio->failedAccounts.empty();
    if (_portfolio && !empty && main) {
        if (QWidget* figures = objectFigures(portfolioFigures(*main))) column->addWidget(figures);
    }

    QPointer<PortfolioObject> self(this);
    ObjectHeadSpec head;
    if (main) head.caption = portfolioCaption(*main);
    head.refresh = [self] { launch(portfolioReload(self, true)); };
    head.busy = _loading && _portfolio.has_value();
    head.full = [live = _live] { return new PortfolioObject(live.data()); };
    head.title = p(pt::kTitle);
    head.fns.append(ObjectFn{QStringLiteral("refresh"), p(pt::kFnRefresh), QStringLiteral("refresh"),
                             [self] { launch(portfolioReload(self, true)); }, false});
    if (InlineHost* host = InlineHost::of(this); host && host->services().ask) {
        const HostCall<const QString&> ask = host->services().ask;
        head.fns.append(ObjectFn{QStringLiteral("skins"), p(pt::kFnSkins), QStringLiteral("local_offer"),
                                 [ask] { ask(p(pt::kAskSkins)); }, false});
        head.fns.append(ObjectFn{QStringLiteral("lock"), p(pt::kFnLock), QStringLiteral("lock_clock"),
                                 [ask] { ask(p(pt::kAskLock)); }, false});
        head.fns.append(ObjectFn{QStringLiteral("what-if"), p(pt::kFnWhatIf), QStringLiteral("sell"),
                                 [ask] { ask(p(pt::kAskWhatIf)); }, false});
    }
    column->addWidget(new ObjectHead(std::move(head), _body));

    if (!_portfolio) {
        if (_error) {
            column->addWidget(objectError(p(pt::kNotRead), _error, [self] { launch(portfolioReload(self, false)); }));
        } else {
            column->addWidget(objectSkeleton(4, p(pt::kReading)));
        }
    } else if (empty) {
        column->addWidget(inlineEmpty(p(pt::kEmpty)));
    } else {
        buildContent(_body, *_portfolio, main);
    }
    // Shown at once rather than on the next turn of the loop, so the panel never stands a
    // frame without its height and the conversation does not jump.
    if (isVisible()) _body->show();
    _keep->settle();
}

void PortfolioObject::buildContent(QWidget* into, const PortfolioAnswer& portfolio,
                                   const std::optional<PortfolioTotal>& main) {
    QLayout* column = into->layout();
    // The main total is the first in roubles, else the first: the others are notes.
    int mainAt = -1;
    for (int i = 0; i < int(portfolio.totals.size()) && main; ++i) {
        if (portfolio.totals[i].currency == main->currency) {
            mainAt = i;
            break;
        }
    }
    for (int i = 0; i < int(portfolio.totals.size()); ++i) {
        if (i == mainAt) continue;
        QWidget* note = objectNote(portfolioOtherTotal(portfolio.totals[i]), portfolioTone(objtone::grey));
        note->setObjectName(QStringLiteral("portfolio-other-total"));
        column->addWidget(note);
    }
    if (!portfolio.failedAccounts.empty()) {
        QStringList labels;
        for (const FailedAccount& a : portfolio.failedAccounts) labels << a.label;
        QWidget* note = objectNote(tx(pt::kNotEstimated) + labels.join(QStringLiteral(", ")), portfolioTone(objtone::softRed));
        note->setObjectName(QStringLiteral("portfolio-failed"));
        column->addWidget(note);
    }
    const QList<double> curve = portfolioCurve(_history, main ? main->currency : QStringLiteral("RUB"));
    if (curve.size() >= 3) {
        auto* chart = new AnswerChart(ChartLine{curve, p(pt::kCurve), false, {}});
        chart->setObjectName(QStringLiteral("portfolio-curve"));
        column->addWidget(chart);
    }

    ObjKeep* keep = _keep;
    const auto fold = [&](QString title, QString summary, QRgb tone, QString id, std::function<QWidget*()> content) {
        column->addWidget(new ObjectFold(ObjectFoldSpec{std::move(title), std::move(summary), std::move(content), false,
                                                        portfolioTone(tone), std::move(id)},
                                         keep));
    };
    if (main) {
        const PortfolioTotal total = *main;
        fold(p(pt::kHowTitle), p(pt::kHowSummary), objtone::soft, QStringLiteral("portfolio-how"),
             [total] { return portfolioValued(total); });
    }
    if (_whatIf) {
        for (const RealisableTotal& t : _whatIf->totals) {
            std::vector<Concentration> mine;
            for (const Concentration& c : _whatIf->concentration)
                if (c.currency == t.currency) mine.push_back(c);
            fold(p(pt::kRealisableTitle), portfolioRealisableSummary(t), objtone::soft,
                 QStringLiteral("portfolio-realisable-") + t.currency,
                 [t, mine] { return portfolioRealisable(t, mine); });
        }
    }
    if (_stuck && _stuck->copies != 0 && _stuck->currency) {
        const StuckStockReport report = *_stuck;
        fold(p(pt::kStuckTitle), QString::number(report.copies) + p(pt::kStuckSummary), objtone::warning,
             QStringLiteral("portfolio-stuck"), [keep, report]() -> QWidget* {
                 const std::optional<AppContext> context = portfolioContext();
                 if (!context) return nullptr;
                 const QString key = QStringLiteral("portfolio-stuck-panel");
                 const bool kept = keep->find(key) != nullptr;
                 auto* panel = static_cast<StuckStockPanel*>(
                     keep->widget(key, [&] { return new StuckStockPanel(*context, report, 8); }));
                 // A kept panel takes the newer report and keeps its own folds.
                 if (kept) panel->setReport(report);
                 return panel;
             });
    }
    if (!portfolio.byAccount.empty()) {
        const std::vector<PortfolioAccount> accounts = portfolio.byAccount;
        fold(p(pt::kAccountsTitle), portfolioAccountsSummary(int(accounts.size())), objtone::soft,
             QStringLiteral("portfolio-accounts"), [accounts] { return portfolioAccounts(accounts); });
    }

    const int count = int(portfolio.allSkins.size());
    if (count == 0) return;
    QPointer<PortfolioObject> self(this);
    column->addWidget(objectHeading(p(pt::kSkinsHeading) + QString::number(count) + QLatin1Char(' ') +
                                    ruPlural(count, p(pt::kSkinOne), p(pt::kSkinFew), p(pt::kSkinMany))));
    const QList<const char*> labels{pt::kOrderWorth, pt::kOrderNet, pt::kOrderMarkup, pt::kOrderCount};
    QList<QWidget*> chips;
    for (int i = 0; i < kPortfolioOrders.size(); ++i) {
        const QString order = kPortfolioOrders[i];
        auto* chip = new ObjectChip(p(labels[i]), order == _order, [self, order] {
            if (self) self->setOrder(order);
        }, portfolioTone(objtone::violet));
        chip->setObjectName(QStringLiteral("portfolio-order-") + order);
        chips << chip;
    }
    column->addWidget(objectChips(chips));
    const std::vector<PortfolioSkin> sorted = portfolioSorted(portfolio.allSkins, _order);
    auto* rows = new QWidget(into);
    rows->setObjectName(QStringLiteral("portfolio-skins"));
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int i = 0; i < std::min(_shown, count); ++i) {
        const PortfolioSkin& skin = sorted[std::size_t(i)];
        std::optional<double> share;
        if (_whatIf) {
            if (const std::optional<Concentration> c = _whatIf->concentrationOf(skin.marketHashName, skin.currency))
                share = c->sharePercent;
        }
        list->addWidget(portfolioSkinRow(skin, share, this));
    }
    column->addWidget(rows);
    if (_shown < count) {
        auto* more = new InlineMore(portfolioMoreLabel(count, _shown), [self] {
            if (self) self->showMore();
        });
        more->setObjectName(QStringLiteral("portfolio-more"));
        column->addWidget(more);
    }
}

QUANDREL_OBJECT_PANEL(portfolio, "portfolio",
                      [](const ObjectPanelAsk& ask) -> QWidget* { return new PortfolioObject(ask.live); });

}  // namespace quandrel

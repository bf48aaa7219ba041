#include "screens/analytics/recap_screen.h"

#include <QEvent>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/dashboard_texts.h"
#include "l10n/recap_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/analytics/recap_slides.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace rt = recapTexts;

Text recapPeriodLabel(int days) {
    switch (days) {
        case 7: return rt::kDays7;
        case 30: return rt::kDays30;
        case 90: return rt::kDays90;
        default: return rt::kYear;
    }
}

}  // namespace

RecapScreen::RecapScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("RecapScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _bar = new AppBar(dashboardTexts::kRecap, this);
    _periodButton = new KitButton(ButtonKind::text, QString());
    _periodButton->setObjectName(QStringLiteral("recap-period"));
    _periodButton->setIconName(QStringLiteral("expand_more"));
    connect(_periodButton, &QPushButton::clicked, this, [this] { openPeriodMenu(); });
    _bar->addAction(_periodButton);
    outer->addWidget(_bar);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    _stack = new QStackedLayout(holder);
    outer->addWidget(new GlowBackground(holder), 1);
    retitle();
    rebuild();
    launch(load());
}

void RecapScreen::retitle() { _periodButton->setPlainText(QString::number(_days) + tx(rt::kDaysFace)); }

QCoro::Task<> RecapScreen::load() {
    const quint64 generation = ++_generation;
    const int days = _days;
    _loading = true;
    _error.reset();
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        QCoro::Task<SalesStats> statsAsk = client->getSalesStats(days);
        QCoro::Task<std::vector<PortfolioSnapshotPoint>> historyAsk = client->getPortfolioHistory(days);
        SalesStats stats = co_await tiedTo(this, std::move(statsAsk));
        std::vector<PortfolioSnapshotPoint> history = co_await tiedTo(this, std::move(historyAsk));
        ++_loadsEnded;
        if (generation != _generation) co_return;
        _stats = std::move(stats);
        _history = std::move(history);
    } catch (const ApiException& e) {
        ++_loadsEnded;
        if (generation != _generation) co_return;
        _error = e.messageIn(l10n().localeName());
    }
    _loading = false;
    rebuild();
}

void RecapScreen::choosePeriod(int days) {
    _days = days;
    _page = 0;
    retitle();
    launch(load());
}

QMenu* RecapScreen::openPeriodMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("recap-period-menu"));
    for (const int d : kPeriods) {
        QAction* a = menu->addAction(tx(recapPeriodLabel(d)));
        a->setCheckable(true);
        a->setChecked(d == _days);
        a->setData(d);
        connect(a, &QAction::triggered, this, [this, d] { choosePeriod(d); });
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(_periodButton->mapToGlobal(QPoint(0, _periodButton->height())));
    return menu;
}

void RecapScreen::rebuild() {
    QWidget* body = nullptr;
    _slides = nullptr;
    if (_loading) {
        body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->addStretch(1);
        col->addWidget(new Spinner(32, 3), 0, Qt::AlignCenter);
        col->addStretch(1);
    } else if (_error) {
        body = EmptyState::failed(*_error, tiedTo(this, [this] { launch(load()); }), tx(rt::kFailed));
    } else if (_stats && !_stats->totals.empty()) {
        _slides = new RecapSlides(*_stats, _history, _days, _page, [this](int page) { _page = page; });
        body = _slides;
    } else {
        body = new EmptyState(QStringLiteral("celebration"), tx(rt::kNothingTitle), tx(rt::kNothingText));
    }
    body->setAutoFillBackground(false);
    if (_body) {
        _stack->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("recap-body") : body->objectName());
    _body = body;
    _stack->addWidget(body);
    _stack->setCurrentWidget(body);
    Q_EMIT redrawn();
}

void RecapScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, [this] {
            retitle();
            rebuild();
        });
}

[[maybe_unused]] static const bool kRecapPage =
    registerNamedPage(QStringLiteral("recap"), [](const AppContext& c) -> QWidget* { return new RecapScreen(c); });

}  // namespace quandrel

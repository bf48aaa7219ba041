/*
 * Presents one chosen period as a set of slides, with a spinner, a failure view or an empty notice
 * in their place when there is nothing to show. Choosing a period stores it and starts a read that
 * takes the period from that stored value. Each state change rebuilds the single widget held in
 * the stack, while the slide position lives in the screen and so survives a rebuild.
 */
#include "screens/analytics/recap_screen.h"

#include <QEvent>
#include <QMenu>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/dashboard_texts.h"
#include "l10n/recap_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/tied_to.h"
#include "screens/analytics/recap_slides.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/kit_style.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace rt = recapTexts;

// The default covers 365, the remaining entry of kPeriods; a new period needs its own case here or
// it would be labelled as a year.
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
    auto* outer = flushColumn(this, 0);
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
    _read.setSource(clientRead<Answer>(_ctx, [this](ApiClient& client) -> QCoro::Task<Answer> {
        // Read once, so the statistics and the history are for the same period.
        const int days = _days;
        QCoro::Task<SalesStats> statsAsk = client.getSalesStats(days);
        // Both tasks are already running before the first co_await. If either throws, no Answer is
        // made and the whole read fails, so slides never mix one half with a missing other.
        QCoro::Task<std::vector<PortfolioSnapshotPoint>> historyAsk = client.getPortfolioHistory(days);
        SalesStats stats = co_await std::move(statsAsk);
        std::vector<PortfolioSnapshotPoint> history = co_await std::move(historyAsk);
        co_return Answer{std::move(stats), std::move(history)};
    }));
    _read.onShow = [this] { rebuild(); };
    _read.onSettled = [this] { ++_loadsEnded; };
    retitle();
    launch(load());
    redrawOnLookChange(this, [this] {
        retitle();
        rebuild();
    });
}

void RecapScreen::retitle() { _periodButton->setPlainText(QString::number(_days) + tx(rt::kDaysFace)); }

QCoro::Task<> RecapScreen::load() { return _read.read(); }

std::optional<SalesStats> RecapScreen::stats() const {
    return _read.value() ? std::optional<SalesStats>(_read.value()->stats) : std::nullopt;
}

std::optional<QString> RecapScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// The period and the page are set before the load, because the source reads _days when it runs and
// rebuild() passes _page to the new slides. A reader on slide 4 of 30 days starts 90 days at the
// first slide.
void RecapScreen::choosePeriod(int days) {
    _days = days;
    _page = 0;
    retitle();
    launch(load());
}

// Built anew at each opening, so the check mark follows the current _days without upkeep.
QMenu* RecapScreen::openPeriodMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("recap-period-menu"));
    KitStyle::markMenu(menu);
    for (const int d : kPeriods) {
        QAction* a = menu->addAction(tx(recapPeriodLabel(d)));
        a->setCheckable(true);
        a->setChecked(d == _days);
        a->setData(d);
        connect(a, &QAction::triggered, this, [this, d] { choosePeriod(d); });
    }
    // QMenu can hide before it emits the chosen action's triggered signal; deferred deletion keeps
    // the action alive long enough to deliver it.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(_periodButton->mapToGlobal(QPoint(0, _periodButton->height())));
    return menu;
}

// The order of the branches matters: busy wins over an old error or answer, and an error over the
// empty notice. An answer with no sales totals counts as empty even if it has portfolio history.
void RecapScreen::rebuild() {
    QWidget* body = nullptr;
    _slides = nullptr;
    const std::optional<Answer>& answer = _read.value();
    if (_read.busy()) {
        body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->addStretch(1);
        col->addWidget(new Spinner(32, 3), 0, Qt::AlignCenter);
        col->addStretch(1);
    } else if (const std::optional<QString> error = errorText()) {
        body = EmptyState::failed(*error, tiedTo(this, [this] { launch(load()); }), tx(rt::kFailed));
    } else if (answer && !answer->stats.totals.empty()) {
        // The callback records the slide being viewed, so a rebuild after a look change reopens
        // the same one.
        _slides = new RecapSlides(answer->stats, answer->history, _days, _page, [this](int page) { _page = page; });
        body = _slides;
    } else {
        body = new EmptyState(QStringLiteral("celebration"), tx(rt::kNothingTitle), tx(rt::kNothingText));
    }
    body->setAutoFillBackground(false);
    // The old body is taken out of the stack and hidden at once but deleted later, so a handler
    // still running inside it, such as its retry action, can return first.
    if (_body) {
        _stack->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // A body that already has a name keeps it; only unnamed ones get the common name.
    body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("recap-body") : body->objectName());
    _body = body;
    _stack->addWidget(body);
    _stack->setCurrentWidget(body);
    Q_EMIT redrawn();
}

// The flag exists for its initialiser, which registers the page by name during static
// initialisation.
[[maybe_unused]] static const bool kRecapPage =
    registerNamedPage(QStringLiteral("recap"), [](const AppContext& c) -> QWidget* { return new RecapScreen(c); });

}  // namespace quandrel

/*
 * Walks the user through a queue of skins to buy, one at a time, with the queue itself held by
 * BuyQueueController. The buttons change that queue, its changed signal brings rebuild(), and
 * rebuild() shows either the running view or the finished one. A timer calls check(), which starts
 * runCheck() to ask for recent Lis-skins purchases and moves the queue on when the current item is
 * among them. openCurrent() copies the name and passes the page address to the owner's callback,
 * so it must come after the step that changes the current item.
 */
#include "widgets/items/buy_queue_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/item_tools_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/buy_queue_controller.h"
#include "state/venue_link_cache.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"

namespace quandrel {

namespace itx = itemToolsTexts;

namespace {

// Shared by the whole process and read once, in the constructor: a new value reaches only bars
// built after it.
std::chrono::milliseconds gQueueCheckInterval = BuyQueueBar::kCheckInterval;

bool onKnownVenueHost(const QUrl& url) {
    const QString host = url.host().toLower();
    if (host.isEmpty()) return false;
    // The known hosts must be in lower case, since the comparison is exact. The added dot admits
    // subdomains, but not another name that merely ends in the same letters.
    for (const QString& known : skinLinkHosts())
        if (host == known || host.endsWith(QLatin1Char('.') + known)) return true;
    return false;
}

BuyQueueController& queue(const AppContext& context) { return context.get<BuyQueueHolder>().controller(); }

}  // namespace

QUrl lisSkinsUriFor(const AppContext& context, const QString& name) {
    if (auto direct = context.get<VenueLinkCache>().lis(name)) return QUrl(*direct);
    return QUrl(lisSkinsUrl(context, name));
}

QUrl buyUriFor(const AppContext& context, const BuyQueueItem& item) {
    // A stored address that fails any test below gives way to the Lis-skins address for the name,
    // so the item still has a page to open.
    if (item.buyUrl) {
        // A stored address is only trusted as https on a venue the app knows.
        const QUrl own(*item.buyUrl, QUrl::StrictMode);
        if (own.isValid() && own.scheme() == QLatin1String("https") && own.userInfo().isEmpty() &&
            onKnownVenueHost(own))
            return own;
    }
    return lisSkinsUriFor(context, item.name);
}

void BuyQueueBar::setCheckIntervalForTests(std::chrono::milliseconds interval) { gQueueCheckInterval = interval; }

BuyQueueBar::BuyQueueBar(const AppContext& context, OnOpen onOpen, QWidget* parent)
    : QWidget(parent), _ctx(context), _onOpen(std::move(onOpen)), _clock([] { return QDateTime::currentDateTimeUtc(); }) {
    setObjectName(QStringLiteral("buy-queue-bar"));
    setAttribute(Qt::WA_StyledBackground, false);
    const AppTheme& t = AppTheme::current();
    auto* outer = columnLayout(this, QMargins(space::l, space::m, space::l, space::m), 0);

    // The run: position and name, the watching line, the target line, the buttons.
    _runView = new QWidget(this);
    auto* run = flushColumn(_runView, space::xs);
    auto* head = flushRow(nullptr, space::s);
    _position = plainLabel(QString(), AppTheme::textFont(textSize::small), t.role(t.mutedText), _runView);
    _position->setObjectName(QStringLiteral("buy-queue-position"));
    _position->setWordWrap(false);
    head->addWidget(_position);
    _name = new ClampedText(QString(), AppTheme::textFont(textSize::body, QFont::Bold), {}, 1, _runView);
    _name->setObjectName(QStringLiteral("buy-queue-name"));
    head->addWidget(_name, 1);
    run->addLayout(head);
    auto* watchRow = flushRow(nullptr, space::xs);
    _watchSpinner = new Spinner(12, 1.5, _runView);
    watchRow->addWidget(_watchSpinner);
    _watching = plainLabel(QString(), AppTheme::textFont(textSize::small), t.role(t.mutedText), _runView);
    _watching->setObjectName(QStringLiteral("buy-queue-watching"));
    watchRow->addWidget(_watching, 1);
    run->addLayout(watchRow);
    _target = plainLabel(QString(), AppTheme::textFont(textSize::small), t.role(t.text), _runView);
    _target->setObjectName(QStringLiteral("buy-queue-target"));
    run->addWidget(_target);
    auto* buttons = new WrapLayout(space::s, space::s);
    _open = new KitButton(ButtonKind::outlined, itx::kQueueOpen, _runView);
    _open->setObjectName(QStringLiteral("buy-queue-open"));
    _open->setIconName(QStringLiteral("open_in_browser"));
    _bought = new KitButton(ButtonKind::raised, itx::kQueueBought, _runView);
    _bought->setObjectName(QStringLiteral("buy-queue-bought"));
    _bought->setIconName(QStringLiteral("check"));
    _skip = new KitButton(ButtonKind::text, itx::kQueueSkip, _runView);
    _skip->setObjectName(QStringLiteral("buy-queue-skip"));
    _pause = new KitButton(ButtonKind::text, itx::kQueuePause, _runView);
    _pause->setObjectName(QStringLiteral("buy-queue-pause"));
    for (KitButton* b : {_open, _bought, _skip, _pause}) buttons->addWidget(b);
    run->addLayout(buttons);
    outer->addWidget(_runView);

    // The finished run.
    _doneView = new QWidget(this);
    auto* done = flushRow(_doneView, space::s);
    done->addWidget(new IconView(QStringLiteral("check_circle"), 20, t.shown(tone::green), _doneView));
    _finished = plainLabel(QString(), AppTheme::textFont(textSize::body), t.role(t.text), _doneView);
    _finished->setObjectName(QStringLiteral("buy-queue-finished"));
    done->addWidget(_finished, 1);
    _clear = new KitButton(ButtonKind::text, itx::kQueueClear, _doneView);
    _clear->setObjectName(QStringLiteral("buy-queue-clear"));
    done->addWidget(_clear);
    outer->addWidget(_doneView);

    connect(_open, &QPushButton::clicked, this, &BuyQueueBar::openCurrent);
    connect(_bought, &QPushButton::clicked, this, [this] {
        // The order matters: markBought() moves the queue on, and openCurrent() then opens the
        // next item. The other way round would open the one just bought. Skipping works the same
        // way.
        queue(_ctx).markBought();
        openCurrent();
    });
    connect(_skip, &QPushButton::clicked, this, [this] {
        queue(_ctx).skip();
        openCurrent();
    });
    connect(_pause, &QPushButton::clicked, this, [this] { queue(_ctx).stop(); });
    connect(_clear, &QPushButton::clicked, this, [this] { queue(_ctx).clear(); });

    // The holder replaces its controller for a new user: follow whichever is current.
    auto& holder = _ctx.get<BuyQueueHolder>();
    auto follow = [this] {
        BuyQueueController* controller = &queue(_ctx);
        // The holder may signal while its controller is still the same one; UniqueConnection keeps
        // a second link from forming, so one change gives one rebuild. It needs a member function
        // as the slot, a lambda would not do.
        connect(controller, &BuyQueueController::changed, this, &BuyQueueBar::rebuild, Qt::UniqueConnection);
        rebuild();
    };
    connect(&holder, &Holder::changed, this, follow);
    follow();

    _timer = new QTimer(this);
    _timer->setInterval(gQueueCheckInterval);
    connect(_timer, &QTimer::timeout, this, &BuyQueueBar::check);
    // Ticks for the bar's whole life, also while the queue is not running; check() decides whether
    // there is anything to ask.
    _timer->start();
}

BuyQueueBar::~BuyQueueBar() = default;

void BuyQueueBar::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    // A raised bar on the high surface with a faint violet tint.
    QColor fill = t.role(t.surfaceContainerHighest);
    const QColor tint = QColor::fromRgba(tone::violet);
    const qreal a = 0.08;
    // Mixes 8 percent violet into each channel: a base of 0.5 with a tint of 1.0 gives 0.5 * 0.92
    // + 0.08 = 0.54.
    fill.setRgbF(fill.redF() * (1 - a) + tint.redF() * a, fill.greenF() * (1 - a) + tint.greenF() * a,
                 fill.blueF() * (1 - a) + tint.blueF() * a);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control, radius::control);
    p.fillPath(path, fill);
    p.setPen(QPen(t.role(t.outlineVariant), 1));
    p.drawPath(path);
}

void BuyQueueBar::prefetchNext() {
    auto& links = _ctx.get<VenueLinkCache>();
    int asked = 0;
    for (const BuyQueueItem& item : queue(_ctx).state().items) {
        if (item.status != QLatin1String("todo")) continue;
        links.prefetch(item.name);
        if (++asked == 2) break;
    }
}

void BuyQueueBar::rebuild() {
    const BuyQueueState& state = queue(_ctx).state();
    prefetchNext();
    const BuyQueueItem* current = state.current();
    _runView->setVisible(current != nullptr);
    _doneView->setVisible(current == nullptr);
    if (!current) {
        int bought = 0, skipped = 0;
        for (const BuyQueueItem& item : state.items) {
            if (item.status == QLatin1String("bought")) ++bought;
            if (item.status == QLatin1String("skipped")) ++skipped;
        }
        _finished->setText(tx(itx::kQueueFinished).arg(QString::number(bought), QString::number(skipped)));
        return;
    }
    // With done() at 2 and five items this reads "3 / 5".
    _position->setText(QString::number(state.done() + 1) + QStringLiteral(" / ") + QString::number(state.items.size()));
    _name->setText(current->name);
    _name->setToolTip(plainToolTip(current->name));
    // The check reads the Lis-skins purchases only: an item on another venue is said to be
    // the user's to mark, not one the bar watches.
    const QString venue = buyVenueOfPage(buyUriFor(_ctx, *current)).value_or(QStringLiteral("lis-skins"));
    const bool watched = venue == QLatin1String("lis-skins");
    _watching->setText(watched ? tx(itx::kQueueWatching) : tx(itx::kQueueNotWatched).arg(venueDisplayName(venue)));
    _watchSpinner->setVisible(watched);
    const auto breakEven = current->breakEvenCostMinor();
    // All four values go into one arg() call, which fills the places in a single pass: a percent
    // sign inside a value is not taken for a place.
    _target->setText(tx(itx::kQueueTarget)
                         .arg(QString::number(current->count), moneyText(current->cost, current->currency),
                              breakEven ? priceText(*breakEven, current->currency) : noAmountText(),
                              moneyText(current->profit, current->currency)));
}

// isHidden() asks whether the view itself was hidden, so the answer holds even while the bar is
// not on screen; isVisible() would be false then.
QString BuyQueueBar::positionText() const { return _runView->isHidden() ? QString() : _position->text(); }
QString BuyQueueBar::nameText() const {
    const BuyQueueItem* current = queue(_ctx).state().current();
    return current ? current->name : QString();
}
QString BuyQueueBar::watchingText() const { return _runView->isHidden() ? QString() : _watching->text(); }
QString BuyQueueBar::targetText() const { return _runView->isHidden() ? QString() : _target->text(); }
QString BuyQueueBar::finishedText() const { return _doneView->isHidden() ? QString() : _finished->text(); }
QList<KitButton*> BuyQueueBar::buttons() const {
    if (_runView->isHidden()) return {_clear};
    return {_open, _bought, _skip, _pause};
}

void BuyQueueBar::openCurrent() {
    const BuyQueueItem* current = queue(_ctx).state().current();
    if (!current) return;
    // A copy, because the callback may change the queue and leave the pointer dangling.
    const BuyQueueItem item = *current;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(item.name);
    if (_onOpen) _onOpen(item.name, buyUriFor(_ctx, item));
}

void BuyQueueBar::check() {
    const BuyQueueState& state = queue(_ctx).state();
    if (_checking || !state.running || !state.current()) return;
    // Set before the launch: a coroutine may run to its end inside launch(), and its own reset
    // must come last. While it is set, later ticks are dropped, so a slow answer never overlaps
    // with another question from this bar.
    _checking = true;
    launch(runCheck());
}

QCoro::Task<> BuyQueueBar::runCheck() {
    // Copied, since the queue can change during the wait. The next line relies on check() having
    // seen a current item.
    const BuyQueueState state = queue(_ctx).state();
    const QString name = state.current()->name;
    // A run without a start time counts from now; either time is moved back by kLookBackSeconds,
    // so purchases made slightly before it still count.
    const QDateTime since = state.since.value_or(_clock()).addSecs(-kLookBackSeconds);
    try {
        // The shared pointer keeps this client alive through the wait, even if the holder moves to
        // another one.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        QCoro::Task<QStringList> asking = client->lisPurchasesSince(since);
        const QStringList bought = co_await tiedTo(this, std::move(asking));
        const BuyQueueItem* now = queue(_ctx).state().current();
        // The user may have moved on meanwhile: a late answer marks nothing.
        if (now && now->name == name && bought.contains(name)) {
            queue(_ctx).markBought();
            openCurrent();
        }
    } catch (const OwnerGone&) {
        // The bar no longer exists here, so the coroutine must leave before it touches _checking
        // below.
        throw;
    } catch (...) {
        // Asked again on the next tick; the bar says nothing.
    }
    // Reached after other failures too; left at true, the flag would stop all later checks.
    _checking = false;
}

}  // namespace quandrel

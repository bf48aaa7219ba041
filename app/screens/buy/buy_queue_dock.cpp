/*
 * Connects the buy board to the purchase run held by BuyQueueController. The toggle adds or
 * removes one deal, and the dock shows how much is open and opens the current item's page. Neither
 * keeps the run itself: both read it afresh from the current controller whenever it signals a
 * change, and attach to the new controller when the holder signals one.
 */
#include "screens/buy/buy_queue_dock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "l10n/item_hosts_texts.h"
#include "platform/launcher.h"
#include "screens/buy/buy_board_venues.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/buy_queue_controller.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {

namespace htx = itemHostsTexts;

namespace {

// Looked up on each call and not stored, because the holder can replace its controller.
BuyQueueController& runOf(const AppContext& context) { return context.get<BuyQueueHolder>().controller(); }

}  // namespace

BuyQueueToggle::BuyQueueToggle(const AppContext& context, BuyRecommendation recommendation, QWidget* parent)
    : QToolButton(parent), _ctx(context), _rec(std::move(recommendation)) {
    setObjectName(QStringLiteral("buy-queue-toggle"));
    setAutoRaise(true);
    setIconSize(QSize(22, 22));
    // Decided once, since the toggle's recommendation never changes. A deal that yields no run
    // item keeps the button hidden.
    _usable = BuyQueueItem::fromRecommendation(_rec).has_value();
    setVisible(_usable);
    connect(this, &QToolButton::clicked, this, &BuyQueueToggle::press);
    connect(&_ctx.get<BuyQueueHolder>(), &Holder::changed, this, &BuyQueueToggle::follow);
    follow();
}

void BuyQueueToggle::follow() {
    // follow runs again at each holder change. UniqueConnection keeps a controller already
    // connected from calling refresh twice per change; it works with a member function as the
    // slot, not with a lambda.
    connect(&runOf(_ctx), &BuyQueueController::changed, this, &BuyQueueToggle::refresh, Qt::UniqueConnection);
    refresh();
}

void BuyQueueToggle::refresh() {
    // Membership goes by market hash name, so toggles of two rows with the same name show the same
    // state.
    const bool queued = runOf(_ctx).state().contains(_rec.marketHashName);
    _queued = queued;
    const AppTheme& t = AppTheme::current();
    const QColor color = queued ? t.shown(tone::green) : t.role(t.text);
    setIcon(glyphIcon(queued ? QStringLiteral("shopping_cart_checkout") : QStringLiteral("add_shopping_cart"), color, 22,
                      devicePixelRatioF()));
    setToolTip(tx(queued ? htx::kQueueRemove : htx::kQueueAdd));
}

void BuyQueueToggle::press() {
    const auto item = BuyQueueItem::fromRecommendation(_rec);
    if (!item) return;
    // The intent is recorded only when adding. It has to come before toggle, whose change signal
    // can run refresh and flip _queued.
    if (!_queued) recordBuyIntentLater(_ctx, _rec);
    runOf(_ctx).toggle(*item);
}

BuyQueueDock::BuyQueueDock(const AppContext& context, OpenPage openInApp, QWidget* parent)
    : QWidget(parent), _ctx(context), _openInApp(std::move(openInApp)) {
    setObjectName(QStringLiteral("buy-queue-dock"));
    const AppTheme& t = AppTheme::current();
    auto* row = rowLayout(this, QMargins(space::l, space::s, space::l, space::s), space::s);
    row->addWidget(new IconView(QStringLiteral("shopping_cart"), 20, t.shown(tone::violet), this));
    _line = plainLabel(QString(), AppTheme::textFont(textSize::body), t.role(t.text), this);
    _line->setObjectName(QStringLiteral("buy-queue-dock-line"));
    row->addWidget(_line, 1);
    _start = new KitButton(ButtonKind::filled, htx::kDockStart, this);
    _start->setObjectName(QStringLiteral("buy-queue-dock-start"));
    connect(_start, &QPushButton::clicked, this, &BuyQueueDock::startRun);
    row->addWidget(_start);
    _clear = new KitButton(ButtonKind::text, htx::kDockClear, this);
    _clear->setObjectName(QStringLiteral("buy-queue-dock-clear"));
    connect(_clear, &QPushButton::clicked, this, [this] { runOf(_ctx).clear(); });
    row->addWidget(_clear);
    // Captures only this, so the copy stored in the connection works after the constructor
    // returns. The inner connect names rebuild directly because UniqueConnection needs a member
    // function.
    auto follow = [this] {
        connect(&runOf(_ctx), &BuyQueueController::changed, this, &BuyQueueDock::rebuild, Qt::UniqueConnection);
        rebuild();
    };
    connect(&_ctx.get<BuyQueueHolder>(), &Holder::changed, this, follow);
    follow();
}

// isHidden reports the dock's own hidden flag, so the text is also returned while a parent window
// is not shown yet.
QString BuyQueueDock::lineText() const { return isHidden() ? QString() : _line->text(); }

void BuyQueueDock::rebuild() {
    const BuyQueueState& run = runOf(_ctx).state();
    setVisible(!run.items.empty());
    // The labels keep their previous text when the run empties, which is why lineText checks for a
    // hidden dock.
    if (run.items.empty()) return;
    // With 5 items of which 2 are still to do, the line receives 2 and 5. At 0 the start button
    // goes, while the clear button stays to empty the list.
    const int open = run.todo();
    _line->setText(tx(htx::kDockLine).arg(QString::number(open), QString::number(run.items.size())));
    _start->setVisible(open > 0);
    _start->setText(run.running ? htx::kDockContinue : htx::kDockStart);
}

// Serves both start and continue: it starts the run, then opens the page of whatever item is
// current. With no current item it stops before touching the clipboard.
void BuyQueueDock::startRun() {
    BuyQueueController& run = runOf(_ctx);
    run.start();
    const BuyQueueItem* current = run.state().current();
    if (!current) return;
    // Copied because the pointer leads into the controller's state, which the calls below might
    // change.
    const BuyQueueItem item = *current;
    const QUrl page = buyUriFor(_ctx, item);
    // The name is put on the clipboard before the page opens, ready to paste there.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(item.name);
    // The in-app opener goes first. The venue tab is used when no opener was given or it returned
    // false.
    if (!_openInApp || !_openInApp(page)) openVenueTab(_ctx, page);
}

void BuyQueueDock::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    QPainterPath path;
    // The half-pixel inset centres the 1-pixel outline on whole pixels, so it stays sharp and
    // inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control, radius::control);
    p.fillPath(path, t.role(t.surfaceContainerHighest));
    p.setPen(QPen(t.role(t.outlineVariant), 1));
    p.drawPath(path);
}

bool openBuyRunPage(const AppContext& context, QWidget* from, const QUrl& page) {
    return openBuyQueueInApp(context, from, page);
}

}  // namespace quandrel

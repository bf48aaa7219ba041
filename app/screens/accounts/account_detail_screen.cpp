#include "screens/accounts/account_detail_screen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/account_detail_texts.h"
#include "l10n/confirmation_texts.h"
#include "l10n/item_hosts_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/accounts/auto_mode_card.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/items_tab.h"
#include "screens/accounts/logs_tab.h"
#include "screens/accounts/pay_password_tab.h"
#include "screens/accounts/steam_guard_tab.h"
#include "screens/accounts/venue_keys.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "shell/core/page_hooks.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace adt = accountDetailTexts;
namespace htx = itemHostsTexts;

namespace {

QString ru(const char* text) { return QString::fromUtf8(text); }

constexpr Text kExpandTip{adt::kExpand, adt::kExpand};
// Both limits must be reached for the cards to start open: a window of 1000 by 700 starts folded,
// since 700 is under 760.
constexpr int kDetailsFromWidth = 900;
constexpr int kDetailsFromHeight = 760;

// The area owns the content once setWidget() has run, and the resizable flag makes the content
// follow the viewport's width instead of keeping its own size.
QWidget* scrolledTab(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// The gauge of the load card: a ring of the load fraction around the speed icon.
class LoadGauge final : public QWidget {
public:
    // The raw colour is kept and adapted to the theme at each paint. The 16 px icon sits at 12
    // because (40 - 16) / 2 = 12.
    LoadGauge(double fraction, QRgb colour, QWidget* parent = nullptr) : QWidget(parent), _fraction(fraction), _colour(colour) {
        setFixedSize(40, 40);
        auto* icon = new IconView(QStringLiteral("speed"), 16, QColor::fromRgba(colour), this);
        icon->setGeometry(12, 12, 16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor c = AppTheme::current().shown(_colour);
        // A pen 4 wide reaches 2 px to each side of its path, so the inset of 2 keeps the ring
        // from being cut at the widget's edge.
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(withOpacity(c, 0.15), 4));
        p.drawEllipse(ring);
        if (_fraction <= 0) return;
        p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: 90 * 16
        // starts at the top and the minus sign runs clockwise. A fraction of 0.6 gives -3456,
        // which is 216 degrees.
        p.drawArc(ring, 90 * 16, -int(std::round(_fraction * 360 * 16)));
    }

private:
    double _fraction;
    QRgb _colour;
};

}  // namespace

// Red is tested first, so the worst sign wins: 12 queued requests are red even at a fraction of
// 0.1, 3 queued are yellow, and exactly 0.6 is already yellow.
QRgb loadColour(const RateLimitStats& s) {
    const double f = s.loadFraction();
    if (s.breakerEngaged || s.queueLength >= 10 || f >= 1.0) return tone::red;
    if (s.queueLength > 0 || f >= 0.6) return tone::yellow;
    return tone::cyan;
}

QString cycleSecondsText(qint64 ms) { return decimalText(double(ms) / 1000.0, 1); }

// The request count is always there; the cycle time is added only when one is known, and the
// errors only from one upwards. The queue length is not told here, though it does affect the
// chip's colour.
QString loadChipText(const RateLimitStats& s) {
    QString text = ru(adt::kApi) + QString::number(s.requestsInWindow) + QLatin1Char('/') + QString::number(s.maxPerSecond);
    if (s.lastCycleDurationMs)
        text += QStringLiteral(" · ") + cycleSecondsText(*s.lastCycleDurationMs) + ru(adt::kSeconds);
    if (s.recentErrorCycles >= 1) text += ru(adt::kErrors) + QString::number(s.recentErrorCycles);
    return text;
}

// ---- a chip ----

HeaderChip::HeaderChip(QString icon, QRgb colour, QString label, QWidget* parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _colour(colour) {
    setText(label);
    // Reachable with the Tab key, while a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // 11.5 pt at 96 dpi, in the pixels the app's fonts are sized in.
    _font = AppTheme::textFont(11.5 * 4 / 3.0, QFont::DemiBold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Margin, icon of 14, gap of 5, text, margin: the same sums place the parts in paintEvent(), so
// the two must change together. The height never drops below 26: a font 15 high gives 23 and is
// raised, one 20 high gives 28.
QSize HeaderChip::sizeHint() const {
    const QFontMetrics fm(_font);
    return {space::s + 14 + 5 + fm.horizontalAdvance(text()) + space::s, std::max(26, fm.height() + 8)};
}

void HeaderChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    const QColor c = t.shown(_colour);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    // A press deepens the tint on every chip, but hovering does so only on those that
    // rebuildChips() marked as tappable.
    p.setBrush(withOpacity(c, isDown() ? 0.22 : (underMouse() && property("tappable").toBool() ? 0.16 : 0.10)));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    paintIcon(p, QRectF(space::s, (height() - 14) / 2.0, 14, 14), _icon, c);
    p.setPen(t.role(t.text));
    p.setFont(_font);
    // 19 is the icon's 14 plus the gap of 5. The spare pixel added below keeps a label that fits
    // exactly from being elided.
    const int room = width() - space::s * 2 - 19;
    p.drawText(QRectF(space::s + 14 + 5, 0, room + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(_font).elidedText(text(), Qt::ElideRight, room + 1));
}

// ---- the load card ----

RateLimitStatsCard::RateLimitStatsCard(RateLimitStats stats, QWidget* parent) : QWidget(parent), _stats(stats) {
    setObjectName(QStringLiteral("rate-limit-card"));
    const AppTheme& t = AppTheme::current();
    const QRgb colour = loadColour(_stats);
    auto* row = rowLayout(this, inset::compactPanel, space::m);
    _gauge = new LoadGauge(_stats.loadFraction(), colour);
    row->addWidget(_gauge, 0, Qt::AlignTop);
    auto* column = flushColumn(nullptr, space::xxs);
    column->addWidget(plainLabel(tx(adt::kLoadTitle), t.titleSmall.withWeight(QFont::Bold)));
    if (_stats.breakerEngaged) {
        auto* throttle = plainLabel(tx(adt::kThrottled), t.bodySmall.withWeight(QFont::DemiBold), t.role(t.error));
        throttle->setObjectName(QStringLiteral("rate-limit-throttle"));
        column->addWidget(throttle);
    }
    auto* figures = new QWidget;
    auto* wrap = new WrapLayout(12, space::xxs, figures);
    // The parameter hides the gauge's colour of the same name, so a figure passed without a colour
    // takes the muted text role and not the load's red, yellow or cyan.
    const auto figure = [&](const QString& text, std::optional<QColor> colour) {
        QLabel* l = plainLabel(text, t.bodySmall, colour.value_or(t.role(t.onSurfaceVariant)));
        _figures << l;
        wrap->addWidget(l);
    };
    figure(QString::number(_stats.requestsInWindow) + QLatin1Char('/') + QString::number(_stats.maxPerSecond) +
               tx(adt::kPerSecond),
           std::nullopt);
    // Figures with nothing to tell are left out: no queue, no finished cycle or no errors means no
    // label, so a quiet account shows just its rate.
    if (_stats.queueLength > 0) figure(tx(adt::kQueued) + QString::number(_stats.queueLength), std::nullopt);
    if (_stats.lastCycleDurationMs) figure(tx(adt::kLastCycle).arg(cycleSecondsText(*_stats.lastCycleDurationMs)), std::nullopt);
    if (_stats.recentErrorCycles > 0)
        figure(tx(adt::kErrorsInRow) + QString::number(_stats.recentErrorCycles), t.role(t.error));
    column->addWidget(figures);
    row->addLayout(column, 1);
}

void RateLimitStatsCard::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    // Lighter on the light look, where a deeper tint leaves its figures short of contrast.
    fill.setColorAt(0, withOpacity(t.shown(loadColour(_stats)), t.isDark ? 0.14 : 0.06));
    fill.setColorAt(1, withOpacity(t.role(t.surface), 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), radius::control, radius::control);
}

// ---- the header ----

AccountHeader::AccountHeader(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("account-header"));
    auto* column = columnLayout(this, QMargins(space::l, space::s, space::l, space::s), space::s);
    auto* row = flushRow(nullptr, space::s);
    _chipBox = new QWidget;
    _chipRow = new WrapLayout(6, 6, _chipBox);
    row->addWidget(_chipBox, 1);
    _expand = new IconButton(QStringLiteral("expand_more"), kExpandTip);
    _expand->setObjectName(QStringLiteral("header-expand"));
    connect(_expand, &QAbstractButton::clicked, this, &AccountHeader::toggle);
    row->addWidget(_expand, 0, Qt::AlignTop);
    column->addLayout(row);
    auto* detailBox = new QWidget;
    auto* details = columnLayout(detailBox, QMargins(0, 0, space::s, 0), space::s);
    _autoCard = new AutoModeCard(_ctx, _accountId);
    details->addWidget(_autoCard);
    // The stretch keeps the cards at the top when the box is taller than they are. It has to stay
    // last, which holds because setStats() inserts its card at index 0.
    details->addStretch(1);
    _details = new QScrollArea;
    _details->setObjectName(QStringLiteral("header-details"));
    _details->setWidgetResizable(true);
    _details->setFrameShape(QFrame::NoFrame);
    _details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _details->setWidget(detailBox);
    column->addWidget(_details);
}

// The final window is known only once the header is shown, and it may differ at a later showing if
// the header was moved. The filter therefore moves along with it; _window is a QPointer, so a
// destroyed window reads as null and is not touched.
void AccountHeader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != _window) {
        if (_window) _window->removeEventFilter(this);
        _window = window();
        _window->installEventFilter(this);
    }
    place();
}

// The event is only observed: the base class's answer is returned, so the window still handles its
// own resize.
bool AccountHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

// The user's choice, once made, outweighs the window's size. Before the first showing _window is
// null and the current top of the widget tree is measured instead.
bool AccountHeader::expanded() const {
    if (_expanded) return *_expanded;
    const QWidget* w = _window ? _window.data() : window();
    return w->width() >= kDetailsFromWidth && w->height() >= kDetailsFromHeight;
}

// Flips what is shown now, not what is stored. On a large window the first tap thus stores false,
// and from then on resizing no longer opens or folds the cards.
void AccountHeader::toggle() {
    _expanded = !expanded();
    place();
}

void AccountHeader::place() {
    const bool open = expanded();
    _expand->setIconName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    _expand->setToolTip(ru(open ? adt::kCollapse : adt::kExpand));
    const QWidget* w = _window ? _window.data() : window();
    _details->setMaximumHeight(std::max(80, w->height() / 2));
    // The area gets its content's height, but at most half of the window's, with that limit never
    // under 80. In a window 800 high, content of 500 gets 400 and scrolls, content of 150 gets
    // 150; in a window 120 high the limit is 80, not 60.
    const int wanted = _details->widget()->sizeHint().height();
    _details->setFixedHeight(std::min(wanted, std::max(80, w->height() / 2)));
    _details->setVisible(open);
}

void AccountHeader::setAccount(const MarketAccount& account) {
    _account = account;
    rebuildChips();
}

// May be called before setAccount(), as buildAccountView() does: rebuildChips() then makes no
// chips, and the kept figures get theirs when the account arrives.
void AccountHeader::setStats(const RateLimitStats& stats) {
    _stats = stats;
    if (!_card) {
        _card = new RateLimitStatsCard(stats);
        // The cast relies on the details' layout being the vertical one made in the constructor.
        // Index 0 puts the load card above the automatic mode card.
        static_cast<QVBoxLayout*>(_details->widget()->layout())->insertWidget(0, _card);
    }
    rebuildChips();
    // The new card changes the height the details want, so the limit is worked out again.
    place();
}

// Finds a chip by the object name rebuildChips() gave it, such as "chip-load". Null means it is
// not shown now, and a found pointer is good only until the next rebuild.
HeaderChip* AccountHeader::chip(const QString& name) const {
    for (HeaderChip* c : _chips)
        if (c->objectName() == name) return c;
    return nullptr;
}

void AccountHeader::rebuildChips() {
    // deleteLater() leaves the old chips alive until control is back in the event loop, so a
    // rebuild during a chip's own signal does not destroy its sender, and the next loop can still
    // take them out of the layout.
    for (HeaderChip* c : _chips) c->deleteLater();
    for (HeaderChip* c : _chips) _chipRow->removeWidget(c);
    _chips.clear();
    if (!_account) return;
    const MarketAccount a = *_account;
    // An empty tap makes a chip that only informs: no hand cursor and no "tappable" mark, hence no
    // hover tint.
    const auto add = [this](const QString& name, const QString& icon, QRgb colour, const QString& label,
                            const QString& tip, std::function<void()> tap) {
        auto* c = new HeaderChip(icon, colour, label, _chipBox);
        c->setObjectName(name);
        c->setToolTip(tip);
        if (tap) {
            c->setCursor(Qt::PointingHandCursor);
            c->setProperty("tappable", true);
            connect(c, &QAbstractButton::clicked, this, std::move(tap));
        }
        _chipRow->addWidget(c);
        // Needed after the first showing, since Qt leaves a child made under an already visible
        // parent hidden until it is shown.
        c->show();
        _chips << c;
    };
    if (_stats) add(QStringLiteral("chip-load"), QStringLiteral("speed"), loadColour(*_stats), loadChipText(*_stats),
                    ru(adt::kLoadTip), {});
    // The key chips are for the account's owner; for others the load and mode chips are all there
    // is.
    if (a.isOwnedByMe()) {
        // Icon and colour follow whether the key is good, the tip whether one is configured. A key
        // that is set but not good therefore shows yellow with the tip for replacing it.
        const bool lisGood = lisSkinsKeyGood(a);
        add(QStringLiteral("chip-lis-skins"), lisGood ? QStringLiteral("verified") : QStringLiteral("key"),
            lisGood ? tone::cyan : tone::yellow, ru(adt::kLisSkins),
            ru(a.lisSkinsConfigured ? adt::kLisReplaceTip : adt::kLisAddTip), [this] {
                // _account is read at the tap rather than captured with the chip, so the dialog
                // starts from the account last handed in.
                if (_account) launch(showLisSkinsKeyDialog(_ctx, QPointer<QWidget>(this), *_account));
            });
        // The taps capture the spec's address, so the objects behind these two accessors must
        // outlive the chips.
        for (const VenueKeySpec* spec : {&aimMarketKeySpec(), &waxpeerKeySpec()}) {
            const bool good = venueKeyGood(*spec, a);
            const bool configured = spec->isConfigured(a);
            add(QStringLiteral("chip-") + spec->venueLabel, good ? QStringLiteral("verified") : QStringLiteral("key"),
                good ? tone::cyan : tone::yellow, spec->venueLabel,
                ru(adt::kKeyTipA) + spec->venueLabel + ru(configured ? adt::kKeyReplaceTipB : adt::kKeyAddTipB),
                [this, spec] {
                    if (_account) launch(showVenueKeyDialog(_ctx, QPointer<QWidget>(this), *_account, *spec));
                });
        }
    }
    // Tapping this chip folds or unfolds the cards, where the automatic mode card sits; it does
    // not switch the mode itself.
    add(QStringLiteral("chip-mode"), a.autoMode ? QStringLiteral("auto_mode") : QStringLiteral("pan_tool"),
        a.autoMode ? tone::cyan : tone::yellow, ru(a.autoMode ? adt::kModeAuto : adt::kModeManual),
        ru(a.autoMode ? adt::kModeAutoTip : adt::kModeManualTip), [this] { toggle(); });
}

// ---- the screen ----

AccountDetailScreen::AccountDetailScreen(const AppContext& context, QString accountId, bool embedded, int initialTab,
                                         QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _embedded(embedded),
      _initialTab(std::clamp(initialTab, 0, kTabCount - 1)) {
    // The initial tab is already clamped to 0..4 here: a request for 9 opens the last tab and -1
    // the first.
    setObjectName(QStringLiteral("AccountDetailScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(adt::kAccounts);
    if (_embedded) _bar->setBackAllowed(false);
    _dot = new StatusDot(false);
    _dot->hide();
    _bar->setLeading(_dot);
    _delete = new IconButton(QStringLiteral("delete_outline"), adt::kDelete);
    _delete->setObjectName(QStringLiteral("account-delete"));
    connect(_delete, &QAbstractButton::clicked, this, [this] { launch(confirmDeleteAccount()); });
    _bar->addAction(_delete);
    column->addWidget(_bar);
    _pages = new QStackedWidget;
    if (_embedded)
        column->addWidget(_pages, 1);
    else
        column->addWidget(new GlowBackground(_pages), 1);
    // The signal reports only later changes, so rebuild() is also called once by hand for the
    // state already held.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AccountDetailScreen::rebuild);
    rebuild();
    // The logs tab reads the detail holder; its first read starts right after the screen is made.
    QTimer::singleShot(0, this, [this] { launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->load()); });
    launch(loadRateLimitStats());
}

// -1 as long as the account has not been found and the tabs are not built.
int AccountDetailScreen::currentTab() const { return _tabs ? _tabs->currentIndex() : -1; }

QCoro::Task<> AccountDetailScreen::loadRateLimitStats() {
    // The local shared pointer keeps the client alive while the request is pending, even if the
    // holder moves on to another one.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        RateLimitStats stats = co_await tiedTo(this, client->getRateLimitStats(_accountId));
        // Kept in the screen as well, because the header may not exist yet; buildAccountView()
        // hands the figures over when it does.
        _stats = stats;
        if (_header) _header->setStats(stats);
    } catch (const OwnerGone&) {
        // Has to stand ahead of the catch-all, which would otherwise swallow it. Passing it on
        // ends the coroutine without touching the members of a destroyed screen.
        throw;
    } catch (...) {
        // Without the figures the header shows no load chip and no load card.
    }
}

void AccountDetailScreen::buildAccountView() {
    _accountView = new QWidget;
    auto* column = flushColumn(_accountView, 0);
    // Tabs and views are joined by index alone, so both must be added in the same order:
    // inventory, items, logs, Steam Guard, pay password. A new tab also needs a view at the same
    // place and a higher kTabCount, which bounds the initial tab.
    _tabs = new QTabBar;
    _tabs->setObjectName(QStringLiteral("account-tabs"));
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setDrawBase(false);
    for (const Text& label : {htx::kTabInventory, htx::kTabItems, htx::kTabLogs})
        _tabs->addTab(tx(label));
    _tabs->addTab(tx(confirmationTexts::steamGuardTab));
    _tabs->addTab(tx(adt::kTabPayPassword));
    column->addWidget(_tabs);
    _header = new AccountHeader(_ctx, _accountId);
    if (_stats) _header->setStats(*_stats);
    column->addWidget(_header);
    _tabViews = new QStackedWidget;
    _tabViews->addWidget(new InventoryTab(_ctx, _accountId));
    _tabViews->addWidget(new AccountItemsTab(_ctx, _accountId));
    _tabViews->addWidget(new AccountLogsTab(_ctx, _accountId));
    _tabViews->addWidget(scrolledTab(new SteamGuardTab(_ctx, _accountId)));
    _tabViews->addWidget(scrolledTab(new PayPasswordTab(_ctx, _accountId)));
    column->addWidget(_tabViews, 1);
    connect(_tabs, &QTabBar::currentChanged, _tabViews, &QStackedWidget::setCurrentIndex);
    _tabs->setCurrentIndex(_initialTab);
    // QTabBar signals only a change, and its first tab has been current since it was added. For an
    // initial tab of 0 no signal comes, so the view is set directly too.
    _tabViews->setCurrentIndex(_initialTab);
    _pages->addWidget(_accountView);
}

void AccountDetailScreen::rebuild() {
    const AccountsState& s = _ctx.get<AccountsHolder>().state();
    // Points into the holder's own list and is used only within this call; the header takes a
    // copy.
    const MarketAccount* account = nullptr;
    for (const MarketAccount& a : s.accounts)
        if (a.id == _accountId) {
            account = &a;
            break;
        }
    if (account) {
        // The view is never thrown away, so if the account drops out of the list and comes back,
        // its tabs are as they were.
        if (!_accountView) buildAccountView();
        _missingState.clear();
        _bar->setPlainTitle(account->label);
        _dot->setLive(account->running);
        _dot->show();
        _delete->setVisible(account->isOwnedByMe());
        _header->setAccount(*account);
        _pages->setCurrentWidget(_accountView);
        return;
    }
    _bar->setTitle(adt::kAccounts);
    _dot->hide();
    _delete->hide();
    QString state;
    // An error counts as failed only while no account is held: after a failed reload with other
    // accounts still listed, the answer here is "missing". An empty list without an error counts
    // as loading.
    if (s.error && s.accounts.empty())
        state = QStringLiteral("failed");
    else if (s.loading || s.accounts.empty())
        state = QStringLiteral("loading");
    else
        state = QStringLiteral("missing");
    _missingState = state;
    const QString key = state + s.error.value_or(QString());
    if (!_missing || _missingFor != key) {
        if (_missing) {
            _pages->removeWidget(_missing);
            // Deleted later and not at once, since the retry button on the old page may still be
            // inside its click when the load's change leads here.
            _missing->deleteLater();
        }
        _missingFor = key;
        if (state == QLatin1String("failed")) {
            _missing = EmptyState::failed(*s.error, tiedTo(this, [this] {
                launch(_ctx.get<AccountsHolder>().controller().load());
            }), tx(adt::kLoadFailed));
        } else if (state == QLatin1String("loading")) {
            _missing = new QWidget;
            auto* l = new QVBoxLayout(_missing);
            l->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
        } else {
            _missing = new EmptyState(QStringLiteral("person_off"), tx(adt::kNotFound), tx(adt::kNotFoundText));
        }
        _missing->setObjectName(QStringLiteral("account-") + state);
        _pages->addWidget(_missing);
    }
    _pages->setCurrentWidget(_missing);
}

QCoro::Task<> AccountDetailScreen::confirmDeleteAccount() {
    ConfirmAsk ask;
    ask.title = tx(adt::kDeleteTitle);
    ask.text = tx(adt::kDeleteText);
    ask.cancel = tx(adt::kCancel);
    ask.action = tx(adt::kRemove);
    ask.name = QStringLiteral("account-delete-ask");
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    if (!yes) co_return;
    // A refusal comes back as a text, which is shown as a notice and leaves the screen open; no
    // text means that the deletion went through.
    QCoro::Task<> deleting = _ctx.get<AccountsHolder>().controller().deleteAccount(_accountId);
    if (const std::optional<QString> refused = co_await refusalOf(this, std::move(deleting))) {
        Notices::show(*refused);
        co_return;
    }
    // Only a pushed page is closed. An embedded one stays in its host and follows the holder
    // through rebuild().
    if (!_embedded) Navigator::close(this);
}

// Runs during static initialisation; the constant exists only to make the call, so nothing reads
// it. The factory makes the pushed form, with embedded set to false.
[[maybe_unused]] static const bool kAccountPage =
    registerAccountPage([](const AppContext& c, const QString& accountId, int tab) -> QWidget* {
        return new AccountDetailScreen(c, accountId, false, tab);
    });

}  // namespace quandrel

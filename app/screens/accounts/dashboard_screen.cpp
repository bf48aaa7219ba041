/*
 * Shows the accounts as a lazily made list with a head above the rows, summary cards below them
 * and, in a wide view, a detail pane beside them. Reads started after construction keep their
 * answers in members; a landed answer, a change of the accounts or a new look queues one rebuild.
 * That rebuild finds each account's problem, orders the accounts, stamps every row's record and
 * hands the stamps to the list, which asks makeRow() for widgets. Head and tail pieces are swapped
 * when the key hashed for them changes. Taps and menu choices launch coroutines that call the
 * controllers or open dialogs.
 */
#include "screens/accounts/dashboard_screen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/account_problem_texts.h"
#include "l10n/dashboard_texts.h"
#include "l10n/section_texts.h"
#include "platform/haptics.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/dashboard_summary.h"
#include "screens/accounts/health_issues_screen.h"
#include "screens/accounts/live_ticker.h"
#include "screens/analytics/recap_screen.h"
#include "screens/entry/setup_wizard_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "services/ws_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/page_registry.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/items_controller.h"
#include "state/live_ticker_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/blocker_fix.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/skin_copies.h"

namespace quandrel {

namespace dbt = dashboardTexts;

namespace {

QString dbRu(const char* text) { return QString::fromUtf8(text); }

constexpr Text kMoreTipText{dbt::kMoreTip, dbt::kMoreTip};
constexpr int kSelfCheckIcon = 20;
// What a row is taken to be until it has been made once.
constexpr int kDashRowGuess = 104;

// Mixes in whether there is a value as well as the value, so a missing text and an empty one give
// different hashes.
size_t dashMix(size_t seed, const std::optional<QString>& v) { return qHashMulti(seed, v.has_value(), v.value_or(QString())); }

// Takes a piece out of a column of pieces and puts its successor (or nothing) in its place.
template <class T>
void dashSwap(QVBoxLayout* column, QPointer<T>& slot, T* fresh, int at) {
    // deleteLater() acts only once control is back in the event loop, so the old piece is hidden
    // at once; otherwise it would still be drawn, outside the layout. The delay also lets a piece
    // be swapped from within one of its own signals.
    if (slot) {
        column->removeWidget(slot);
        slot->hide();
        slot->deleteLater();
    }
    slot = fresh;
    if (fresh) column->insertWidget(at, fresh);
}

// A dot of the legend and its text.
QWidget* legendRow(QRgb colour, const char* text) {
    const AppTheme& t = AppTheme::current();
    auto* row = new QWidget;
    auto* line = flushRow(row, space::sm);
    auto* dot = new IconView(QStringLiteral("circle"), 10, QColor::fromRgba(colour));
    line->addWidget(dot, 0, Qt::AlignTop);
    auto* label = plainLabel(dbRu(text), t.bodyMedium);
    line->addWidget(label, 1);
    return row;
}

// A dialog card: its title row, a body and one closing button.
QWidget* dialogCard(const QString& name, QWidget* titleRow, QWidget* body, KitButton** close, int maxWidth) {
    // The button goes back through `close` because the sheet it has to finish is made from this
    // card afterwards. `titleRow` may be null. The button's object name comes from the card's:
    // "health-legend" gives "health-legend-close".
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setMaximumWidth(maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    if (titleRow) column->addWidget(titleRow);
    column->addWidget(body, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    *close = new KitButton(ButtonKind::filled, dbt::kConfirm);
    (*close)->setObjectName(name + QStringLiteral("-close"));
    actions->addWidget(*close);
    column->addLayout(actions);
    return card;
}

}  // namespace

// A read of one client call; a failed one keeps what was shown.
template <class T, class Ask>
void dashReadFrom(Reading<T>& read, const AppContext& ctx, Ask ask, std::function<void()> landed) {
    // Only wires the source and what follows an answer; the load methods below start the request
    // with read().
    read.setSource(clientRead<T>(ctx, std::move(ask)));
    read.onAnswer = std::move(landed);
}

// ---- the row's figures ----

std::optional<QString> weekProfitText(const PnlWindow& week, const QString& currency) {
    // No figure when nothing was sold and the profit is zero. Two sales that cancel out to 0 still
    // show a zero, and so does a loss booked with no sale in the window.
    if (week.soldCount <= 0 && week.profitMinor == 0) return std::nullopt;
    return moneyText(week.profitMinor, currency, {.showSign = true}) + dbRu(dbt::kPerWeek);
}

QRgb weekProfitColour(const PnlWindow& week) {
    // The sign means something only when at least one sale has a known cost. With costedCount 0
    // even a profit of 500 stays muted; with one costed sale, 0 counts as green and -1 takes the
    // loss colour.
    if (week.costedCount <= 0) return tone::muted;
    return week.profitMinor >= 0 ? tone::green : 0xFFFF7591;
}

QString weekProfitTip(const PnlWindow& week) {
    QString tip = dbRu(dbt::kProfitTip);
    // Says how far the figure can be relied on: with 3 costed sales out of 5 the tip goes on to
    // name both numbers, while with 5 of 5 it stays at its first sentence.
    if (week.costedCount < week.soldCount)
        tip += dbRu(dbt::kProfitTipBy) + QString::number(week.costedCount) + dbRu(dbt::kProfitTipOf) +
               QString::number(week.soldCount) + dbRu(dbt::kProfitTipSales);
    return tip;
}

QString selfCheckIconFor(const HealthIssue& check) {
    // Built on the first call and kept. A type that is not listed still gets an icon, chosen by
    // its severity.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("self_check_api_unreachable"), QStringLiteral("cloud_off")},
        {QStringLiteral("self_check_rate_limiter_hot"), QStringLiteral("speed")},
        {QStringLiteral("bot_stopped"), QStringLiteral("stop_circle")},
        {QStringLiteral("stranded_listings"), QStringLiteral("storefront")},
        {QStringLiteral("needs_relogin"), QStringLiteral("shield")},
        {QStringLiteral("sales_cancelled_often"), QStringLiteral("cancel")},
        {QStringLiteral("skin_undeliverable"), QStringLiteral("block")},
        {QStringLiteral("steam_inventory_private"), QStringLiteral("lock")},
        {QStringLiteral("inventory_nearly_full"), QStringLiteral("inventory_2")},
        {QStringLiteral("encryption_key_not_escrowed"), QStringLiteral("key_off")},
        {QStringLiteral("trade_hold_detected"), QStringLiteral("lock_clock")},
    };
    if (auto it = icons.constFind(check.type()); it != icons.constEnd()) return *it;
    return check.severity() == QLatin1String("error") ? QStringLiteral("error") : QStringLiteral("warning");
}

// ---- one row ----

DashboardAccountRow::DashboardAccountRow(AccountRowInput input, std::function<void()> onTap,
                                         std::function<void(bool)> onSwitch, std::function<void()> onFix,
                                         QWidget* parent)
    : QWidget(parent), _in(std::move(input)), _onTap(std::move(onTap)) {
    // Refers to the stored copy, because `input` has been moved from. The row does not update
    // itself: a changed record gets a new row through a changed stamp, so whatever is shown here
    // must also go into accountRowStamp().
    const MarketAccount& a = _in.account;
    setObjectName(QStringLiteral("account-row-") + a.id);
    const AppTheme& t = AppTheme::current();
    auto* content = new QWidget;
    auto* column = flushColumn(content, space::xxs);

    auto* head = flushRow(nullptr, space::s);
    // A problem outranks the running state: a running account with a problem shows the problem's
    // colour and text, not green.
    if (_in.problem) {
        _dotColour = _in.problem->color;
        _dotTip = _in.problem->text;
    } else {
        _dotColour = a.running ? tone::green : tone::muted;
        _dotTip = dbRu(a.running ? dbt::kTrading : dbt::kStoppedDot);
    }
    auto* dot = new IconView(QStringLiteral("circle"), 10, QColor::fromRgba(_dotColour));
    // The dot has to receive mouse events for its tooltip to appear.
    dot->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    dot->setObjectName(QStringLiteral("row-dot"));
    dot->setToolTip(plainToolTip(_dotTip));
    head->addWidget(dot, 0, Qt::AlignVCenter);
    auto* label = plainLabel(QString(), t.titleSmall.withWeight(QFont::Bold), t.role(t.text));
    label->setObjectName(QStringLiteral("row-label"));
    // The ignored width keeps a long name from widening the row or pushing the switch out. The
    // text is cut at a fixed 260 pixels and the tooltip holds the whole name.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(60);
    label->setText(label->fontMetrics().elidedText(a.label, Qt::ElideRight, 260));
    label->setToolTip(plainToolTip(a.label));
    head->addWidget(label, 1);
    if (!a.isOwnedByMe()) {
        // The test for a missing owner label comes first, so the dereference on the other branch
        // always has a value. An account shared with more than viewing rights but without an owner
        // label therefore also reads as view only.
        _chipText = a.isReadOnlyForMe() || !a.ownerLabel ? tx(dbt::kViewOnly) : tx(dbt::kSharedBy) + *a.ownerLabel;
        auto* chip = new KitChip(_chipText, QColor::fromRgba(tone::blue), 2, false);
        chip->setObjectName(QStringLiteral("row-chip"));
        chip->setMaximumWidth(180);
        head->addWidget(chip, 0, Qt::AlignVCenter);
    }
    if (_in.week) {
        if (const auto text = weekProfitText(*_in.week, a.currency)) {
            _profit = plainLabel(*text, monoStyle(t.bodySmall.font()), t.shown(weekProfitColour(*_in.week)));
            _profit->setObjectName(QStringLiteral("row-profit"));
            _profit->setToolTip(weekProfitTip(*_in.week));
            head->addWidget(_profit, 0, Qt::AlignVCenter);
        }
    }
    _switch = new KitSwitch(a.running, t.shown(tone::green));
    _switch->setObjectName(QStringLiteral("row-switch"));
    _switch->setEnabled(!a.isReadOnlyForMe());
    _switch->setAccessibleName(dbRu(dbt::kSwitchNameA) + a.label + dbRu(dbt::kSwitchNameB));
    _switch->setToolTip(dbRu(a.running ? dbt::kSwitchStopTip : dbt::kSwitchStartTip));
    // Asks for the opposite of the record, not for the switch's own new position: a row built with
    // running true always asks for false. clicked is used because, unlike toggled, it does not
    // fire when code sets the state.
    connect(_switch, &QAbstractButton::clicked, this, [this, onSwitch = std::move(onSwitch)] {
        if (onSwitch) onSwitch(!_in.account.running);
    });
    head->addWidget(_switch, 0, Qt::AlignVCenter);
    column->addLayout(head);

    QString status;
    if (_in.problem) {
        status = _in.problem->text;
        // A red problem is written in the light text colour; the dot and the panel's accent still
        // carry the red.
        _statusColour = _in.problem->color == tone::red ? tone::lightText : _in.problem->color;
    } else {
        // The parts are joined in this order, and the cycle part is left out when its text is
        // empty. Of the guard texts at most one appears: Steam Guard wins, a session without it
        // gives the other, and an account with neither gets none.
        QStringList parts{dbRu(a.running ? dbt::kWorks : dbt::kStoppedDot)};
        if (!_in.cycleAgo.isEmpty()) parts << dbRu(dbt::kCycle) + _in.cycleAgo;
        if (a.steamGuardEnabled)
            parts << dbRu(dbt::kGuardOk);
        else if (a.hasSteamSession)
            parts << dbRu(dbt::kNoGuard);
        status = parts.join(QStringLiteral(" · "));
        _statusColour = tone::grey;
    }
    const TextStyle statusStyle = _in.problem ? t.bodyMedium.withWeight(QFont::DemiBold) : t.bodyMedium;
    _status = plainLabel(status, statusStyle, t.shown(_statusColour));
    _status->setObjectName(QStringLiteral("row-status"));
    _status->setWordWrap(true);
    column->addWidget(_status);
    if (!_in.problem && _in.secondary) {
        _secondary = plainLabel(_in.secondary->message(), t.bodySmall, t.shown(tone::yellow));
        _secondary->setObjectName(QStringLiteral("row-secondary"));
        _secondary->setWordWrap(true);
        column->addWidget(_secondary);
    }
    if (_in.missed) {
        column->addWidget(new AccountMissedLine(*_in.missed));
        _missed = true;
    }
    // The button needs a problem, an action label, a handler and ownership. Someone the account is
    // shared with sees the problem but gets no button.
    if (_in.problem && _in.problem->actionLabel && onFix && a.isOwnedByMe()) {
        _fix = new KitButton(ButtonKind::raised, *_in.problem->actionLabel);
        _fix->setObjectName(QStringLiteral("row-fix"));
        _fix->setIconName(_in.problem->actionIcon.value_or(QStringLiteral("build")));
        _fix->setAccent(t.shown(tone::cyan));
        connect(_fix, &QPushButton::clicked, this, std::move(onFix));
        column->addWidget(_fix, 0, Qt::AlignLeft);
    }

    std::optional<QColor> accent;
    // A problem's colour takes the accent even on the selected row; the lit glow below then still
    // marks the selection.
    if (_in.problem)
        accent = QColor::fromRgba(_in.problem->color);
    else if (_in.selected)
        accent = QColor::fromRgba(tone::cyan);
    auto* panel = new KitPanel(content, inset::compactPanel, [this] { tap(); }, accent);
    if (_in.selected) {
        auto* glow = new HoverGlow(panel, 0, radius::control, false);
        glow->setLit(true);
    }
    auto* outer = new QVBoxLayout(this);
    // The list's side margins and the gap to the next row.
    outer->setContentsMargins(space::l, 0, space::l, space::s);
    outer->addWidget(panel);
}

// Equal stamps let the list keep a row's widgets, so a field that the row shows but that is
// missing here would leave an outdated row on screen. The cycle's age goes in as its finished
// text, so a row is remade when the words change and not merely because time has passed. `look`
// rises with each change of theme or language and so changes every stamp at once.
quint64 accountRowStamp(const AccountRowInput& in, quint64 look) {
    const MarketAccount& a = in.account;
    // Three states in one number: -1 when it is not known whether the key works, 0 when it does
    // not, 1 when it does.
    const int keyWorks = a.marketKeyWorking ? int(*a.marketKeyWorking) : -1;
    // What the row shows, and what its fix reads of the record it was built with.
    size_t h = qHashMulti(look, a.id, a.label, a.role, a.currency, a.running, a.steamGuardEnabled, a.steamSessionNeedsRelogin,
                          a.hasSteamSession, keyWorks, in.selected, in.cycleAgo);
    h = dashMix(h, a.ownerLabel);
    h = dashMix(h, a.payPasswordCheckStatus);
    h = dashMix(h, a.payPasswordCheckNote);
    h = dashMix(h, in.missed);
    if (in.problem) {
        const AccountProblem& p = *in.problem;
        // The leading 1, 2 and 3 mark which optional part follows, so the same text hashed as a
        // problem and as a secondary line does not count as the same record.
        h = qHashMulti(h, 1, p.text, p.color, p.needsUser);
        h = dashMix(h, p.kind);
        h = dashMix(h, p.actionLabel);
        h = dashMix(h, p.actionIcon);
        if (p.blocker) h = qHashMulti(h, p.blocker->kind, p.blocker->accountId, p.blocker->accountLabel, p.blocker->message);
    }
    if (in.secondary) h = qHashMulti(h, 2, in.secondary->message());
    if (in.week) h = qHashMulti(h, 3, in.week->soldCount, in.week->costedCount, in.week->profitMinor);
    return quint64(h);
}

QString DashboardAccountRow::statusText() const { return _status->text(); }
QString DashboardAccountRow::secondaryText() const { return _secondary ? _secondary->text() : QString(); }

void DashboardAccountRow::tap() {
    if (_onTap) _onTap();
}

// ---- the screen ----

DashboardScreen::DashboardScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    redrawOnLookChange(this, [this] {
        ++_look;  // every piece and made row is made again in the new look or language
        scheduleRebuild();
    });
    // The screen trail knows the accounts window by this name.
    setObjectName(QStringLiteral("DashboardScreen"));
    auto* column = new QVBoxLayout(this);
    // A blank strip at the foot: the window's glass shows under the last row, as under other pages.
    column->setContentsMargins(0, 0, 0, space::xs);
    column->setSpacing(0);
    _bar = new AppBar(section_texts::accountsTitle);
    auto* add = new IconButton(QStringLiteral("add"), dbt::kAddAccount);
    add->setObjectName(QStringLiteral("dashboard-add"));
    connect(add, &QAbstractButton::clicked, this, [this] { launch(openAddAccountDialog()); });
    _bar->addAction(add);
    _menu = new IconButton(QStringLiteral("more_vert"), kMoreTipText);
    _menu->setObjectName(QStringLiteral("dashboard-menu"));
    connect(_menu, &QAbstractButton::clicked, this, [this] {
        // Made anew on each click, so its last entry and that entry's icon match the accounts as
        // they are now.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("dashboard-menu-list"));
        KitStyle::markMenu(menu);
        const QStringList texts = menuTexts();
        // Texts, values and icons are matched by index in the loop below, so the three lists must
        // keep the same length and order; menuTexts() supplies the first of them.
        const QStringList values{QStringLiteral("check"), QStringLiteral("legend"), QStringLiteral("all")};
        const bool anyRunning = std::any_of(_ctx.get<AccountsHolder>().state().accounts.begin(),
                                            _ctx.get<AccountsHolder>().state().accounts.end(),
                                            [](const MarketAccount& a) { return a.running; });
        const QStringList icons{QStringLiteral("troubleshoot"), QStringLiteral("info"),
                                anyRunning ? QStringLiteral("stop") : QStringLiteral("play_arrow")};
        for (int i = 0; i < texts.size(); ++i) {
            QAction* action = menu->addAction(texts[i]);
            action->setData(values[i]);
            action->setIcon(glyphIcon(icons[i], QColor::fromRgba(tone::grey), 18, devicePixelRatioF()));
            connect(action, &QAction::triggered, this, [this, value = values[i]] { runMenu(value); });
        }
        // popup() returns at once, so the menu has to see to its own end. It hides before the
        // chosen action fires, which is why it is deleted later and not on the spot.
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
        menu->popup(_menu->mapToGlobal(QPoint(0, _menu->height())));
    });
    _bar->addAction(_menu);
    column->addWidget(_bar);
    _bodyView = new QWidget;
    _bodyView->setObjectName(QStringLiteral("dashboard-body"));
    // Only the rows near the view are made; a rebuild keeps every made row whose record is unchanged.
    _rows = new LazyRows(tiedTo(this, [this](int index) -> QWidget* { return makeRow(index); }), _bodyView);
    _rows->setObjectName(QStringLiteral("dashboard-list"));
    _rows->scroll()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The keys given to the screen stay on its list, which outlives every row.
    _rows->scroll()->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(_rows);
    connect(_rows, &LazyRows::refreshRequested, this, [this] {
        const QPointer<PullRefreshScroll> scroll(_rows->scroll());
        // The screen and the scroll are passed as parameters and not captured: a coroutine keeps
        // its parameters in its frame, while captures would die with this temporary lambda. The
        // scroll is a guarded pointer because it is used after the wait.
        launch([](DashboardScreen* self, QPointer<PullRefreshScroll> s) -> QCoro::Task<> {
            co_await tiedTo(self, self->reloadAll());
            if (s) s->setRefreshing(false);
        }(this, scroll));
    });
    _head = new QWidget;
    _head->setObjectName(QStringLiteral("dashboard-head"));
    auto* head = columnLayout(_head, QMargins(space::l, space::m, space::l, space::m), space::m);
    // Made once: it reads the pending setup itself.
    _pending = new PendingSteamSetupCard(_ctx, [ctx = _ctx](QWidget*) -> QCoro::Task<> {
        Navigator* navigator = ctx.navigator();
        if (!navigator) co_return;
        co_await navigator->pushForResult(new SetupWizardScreen(ctx, 0), QStringLiteral("SetupWizardScreen"));
    });
    head->addWidget(_pending);
    _rows->setHeader(_head);
    _tail = new QWidget;
    _tail->setObjectName(QStringLiteral("dashboard-tail"));
    auto* tail = new QVBoxLayout(_tail);
    // The last row brings its own gap of space::s.
    tail->setContentsMargins(space::l, space::m - space::s, space::l, 0);
    tail->setSpacing(space::m);
    // setTail() inserts its pieces by index ahead of this spacing, so it stays at the end.
    tail->addSpacing(space::xxl);
    _rows->setTrailer(_tail);
    // The window or the page under the screen shows through: the dashboard paints no ground of its own.
    column->addWidget(_bodyView, 1);

    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &DashboardScreen::scheduleRebuild);
    _alerts.follow(_ctx.get<WsClientHolder>(), [this](const Json& event) { onLiveEvent(event); });
    // The sources must be in place before the timer below starts the reads. The first rebuild()
    // runs without any answers and draws whatever accounts the holder already has.
    setUpReads();
    rebuild();
    // Right after the screen is built, not inside it: the loads' changes rebuild their watchers.
    QTimer::singleShot(0, this, [this] {
        launch(_ctx.get<AccountsHolder>().controller().load());
        launch(_ctx.get<ItemsHolder>().controller().load());
        launch(loadHealth());
        launch(loadBlockers());
        launch(loadPnl());
        launch(loadMissed());
        loadCommandCenterSummary();
        launch(loadMarketTrends());
    });
}

// The order must match the values given to runMenu(). One running account is enough to turn the
// last entry into the one that stops them all.
QStringList DashboardScreen::menuTexts() const {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const bool anyRunning = std::any_of(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; });
    return {tx(dbt::kMenuCheck), dbRu(dbt::kMenuLegend), tx(anyRunning ? dbt::kMenuStopAll : dbt::kMenuStartAll)};
}

void DashboardScreen::runMenu(const QString& value) {
    if (value == QLatin1String("check")) return launch(runSelfCheck());
    if (value == QLatin1String("legend")) return launch(showHealthLegendDialog());
    if (value == QLatin1String("all")) {
        // The state is read again instead of being carried by the menu entry, since accounts may
        // have changed while the menu was open. With 1 of 3 running this asks to stop; with none
        // running it asks to start.
        const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
        const bool anyRunning =
            std::any_of(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; });
        launch(confirmSetAllRunning(!anyRunning));
    }
}

void DashboardScreen::onLiveEvent(const Json& event) {
    // Anything that is not an object with a string "type" of "healthAlert" is dropped; the type is
    // checked before toQString() reads it. The haptic alert does not wait for the health read to
    // land.
    if (!event.is_object()) return;
    const auto type = event.find("type");
    if (type == event.end() || !type->is_string() || toQString(*type) != QLatin1String("healthAlert")) return;
    launch(loadHealth());
    Haptics::alert(_ctx.get<HapticsHolder>().get());
}

// ---- loads ----

void DashboardScreen::setUpReads() {
    using Client = std::shared_ptr<ApiClient>;
    const auto rebuildSoon = [this] { scheduleRebuild(); };
    dashReadFrom(_health, _ctx, [](Client c) { return c->getHealthSummary(); }, [this] {
        // The first answer only sets the count, so opening the screen on existing issues gives no
        // warning. After that only growth warns: going from 2 to 3 does, and from 3 to 1 does not,
        // though a later step from 1 to 2 does again. The issues are grouped before the rebuild is
        // queued because rebuild() reads them by account.
        const std::size_t count = _health.value()->issues().size();
        const bool longer = _issueCount && count > *_issueCount;
        _issueCount = count;
        groupIssues();
        scheduleRebuild();
        if (longer) Haptics::warning(_ctx.get<HapticsHolder>().get());
    });
    dashReadFrom(_blockers, _ctx, [](Client c) -> QCoro::Task<QList<Blocker>> {
        const Json answer = co_await c->getJson(QStringLiteral("/accounts/blockers"));
        QList<Blocker> blockers;
        // An answer of another shape counts as no blockers, and entries that are not objects are
        // passed over. A call that throws is different: it keeps the blockers already shown.
        if (answer.is_object()) {
            const auto list = answer.find("blockers");
            if (list != answer.end() && list->is_array())
                for (const Json& entry : *list)
                    if (entry.is_object()) blockers << Blocker::fromJson(entry);
        }
        co_return blockers;
    }, [this] {
        groupBlockers();
        scheduleRebuild();
    });
    dashReadFrom(_pnl, _ctx, [](Client c) { return c->getPnlByAccount(); }, rebuildSoon);
    dashReadFrom(_missed, _ctx, [](Client c) -> QCoro::Task<QMap<QString, QString>> {
        co_return missedSalesLinesOf(co_await c->missedSales());
    }, rebuildSoon);
    dashReadFrom(_trends, _ctx, [](Client c) { return c->getMarketTrends(); }, [this] {
        // The movers card is keyed by this counter and not by its contents, so each answer that
        // lands makes the card anew.
        ++_moversSerial;
        scheduleRebuild();
    });
    // The command centre's four figures: each keeps its own answer, in any order.
    const auto trendAnew = [this] {
        // The trend card draws from two reads, the portfolio and its history. Both raise the same
        // counter, so whichever lands later redraws the card with both answers.
        ++_trendSerial;
        scheduleRebuild();
    };
    dashReadFrom(_portfolio, _ctx, [](Client c) -> QCoro::Task<std::vector<PortfolioTotal>> {
        co_return (co_await c->getPortfolio(false)).totals;
    }, trendAnew);
    dashReadFrom(_sales, _ctx, [](Client c) -> QCoro::Task<std::vector<CurrencyTotal>> {
        co_return (co_await c->getSalesStats(30)).totals;
    }, rebuildSoon);
    dashReadFrom(_history, _ctx, [](Client c) { return c->getPortfolioHistory(30); }, trendAnew);
    dashReadFrom(_deals, _ctx, [](Client c) -> QCoro::Task<std::vector<BuyRecommendation>> {
        const QList<BuyRecommendation> deals = co_await fetchDealsWorthBuying(c);
        co_return std::vector<BuyRecommendation>(deals.begin(), deals.end());
    }, rebuildSoon);
}

QCoro::Task<> DashboardScreen::loadHealth() { return _health.read(); }
QCoro::Task<> DashboardScreen::loadBlockers() { return _blockers.read(); }
QCoro::Task<> DashboardScreen::loadPnl() { return _pnl.read(); }
QCoro::Task<> DashboardScreen::loadMissed() { return _missed.read(); }
QCoro::Task<> DashboardScreen::loadMarketTrends() { return _trends.read(); }

// Starts four independent reads and returns without waiting for them; a slow or failed one holds
// back none of the others.
void DashboardScreen::loadCommandCenterSummary() {
    launch(_portfolio.read());
    launch(_sales.read());
    launch(_history.read());
    launch(_deals.read());
}

// No value means that health has not been answered yet; an empty vector means it was answered and
// there are no issues.
std::optional<std::vector<HealthIssue>> DashboardScreen::issues() const {
    if (!_health.value()) return std::nullopt;
    return _health.value()->issues();
}

QCoro::Task<> DashboardScreen::reloadAll() {
    // Started together; the spinner waits for the accounts, health, blockers and profit.
    auto accounts = _ctx.get<AccountsHolder>().controller().load();
    auto health = loadHealth();
    auto blockers = loadBlockers();
    auto pnl = loadPnl();
    loadCommandCenterSummary();
    // The accounts load belongs to the controller and can outlast the screen, so the wait is tied:
    // if the screen goes, the coroutine ends here instead of running on with a dead `this`.
    co_await tiedTo(this, std::move(accounts));
    co_await std::move(health);
    co_await std::move(blockers);
    co_await std::move(pnl);
}

// Reads again just what problemOf() depends on: the accounts, their blockers and the health
// issues. fix() uses it to learn whether a problem is gone; profit and the summary figures are
// left alone.
QCoro::Task<> DashboardScreen::reread() {
    auto accounts = _ctx.get<AccountsHolder>().controller().load();
    auto blockers = loadBlockers();
    auto health = loadHealth();
    co_await tiedTo(this, std::move(accounts));
    co_await std::move(blockers);
    co_await std::move(health);
}

// ---- what is held ----

void DashboardScreen::groupIssues() {
    // An index by account, so that rebuild() need not scan the whole list for each row. Issues
    // tied to no account are left out. The answer's order is kept within each account, and
    // rebuild() relies on it when it takes the first suitable issue as the secondary line.
    _issuesBy.clear();
    if (_health.value())
        for (const HealthIssue& i : _health.value()->issues())
            if (i.accountId()) _issuesBy[*i.accountId()].push_back(i);
}

void DashboardScreen::groupBlockers() {
    _blockersBy.clear();
    if (_blockers.value())
        for (const Blocker& b : *_blockers.value()) _blockersBy[b.accountId].append(b);
}

// Returns a reference into the index, or to a shared empty list for an account without issues. Do
// not hold it across a wait: the next health answer clears the index. The same goes for
// blockersFor().
const std::vector<HealthIssue>& DashboardScreen::issuesFor(const QString& accountId) const {
    static const std::vector<HealthIssue> none;
    const auto it = _issuesBy.constFind(accountId);
    return it == _issuesBy.constEnd() ? none : *it;
}

const QList<Blocker>& DashboardScreen::blockersFor(const QString& accountId) const {
    static const QList<Blocker> none;
    const auto it = _blockersBy.constFind(accountId);
    return it == _blockersBy.constEnd() ? none : *it;
}

std::optional<AccountProblem> DashboardScreen::problemOf(const MarketAccount& account) const {
    return accountProblem(account, blockersFor(account.id), issuesFor(account.id));
}

bool DashboardScreen::isCompact() const { return _compact; }

// Holds only rows whose widgets exist at the moment. The list makes rows near the view, so this
// can be shorter than rowCount().
QList<DashboardAccountRow*> DashboardScreen::rows() const {
    QList<DashboardAccountRow*> out;
    for (const QString& key : _rowKeys)
        if (auto* row = qobject_cast<DashboardAccountRow*>(_rows->rowWidget(key))) out << row;
    return out;
}

int DashboardScreen::rowCount() const { return _rows->count(); }

FleetLine* DashboardScreen::fleetLine() const { return _fleet.data(); }

QStringList DashboardScreen::pillTexts() const {
    QStringList out;
    if (_pills)
        for (CountPill* p : _pills->findChildren<CountPill*>(Qt::FindDirectChildrenOnly)) out << p->text();
    return out;
}

QWidget* DashboardScreen::listPane() const { return _rows; }

PullRefreshScroll* DashboardScreen::scroll() const { return _rows->scroll(); }

AccountDetailScreen* DashboardScreen::detail() const { return _detail.data(); }

// ---- the view ----

void DashboardScreen::scheduleRebuild() {
    if (_rebuildQueued) return;
    _rebuildQueued = true;
    // One rebuild for the changes of one turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        // Cleared before rebuild(), so a change raised during the rebuild can queue another one
        // instead of being lost.
        _rebuildQueued = false;
        rebuild();
    });
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void DashboardScreen::place() {
    const int w = _bodyView->width();
    const bool wide = w >= kWideFrom && !_ctx.get<AccountsHolder>().state().accounts.empty();
    // The layout and the automatic-mode pill's length follow the width.
    if (wide != _wide || (wide || w < kCompactBelow) != _compact) {
        // Crossing a threshold changes which pieces exist, not only where they stand. rebuild()
        // sets both flags from the same width and ends by calling place() again, which then finds
        // them equal and goes on to the geometry.
        rebuild();
        return;
    }
    const int h = _bodyView->height();
    if (_wide) {
        // Wide: the list takes a fixed width on the left and the detail pane takes the rest.
        const int listW = w >= kWideListFrom ? kListWide : kListNarrow;
        _rows->setGeometry(0, 0, listW, h);
        if (_detail) {
            _detail->setGeometry(listW, 0, w - listW, h);
            _detail->show();
        }
    } else {
        // Narrow: the list fills the view up to kListMost and is centred beyond that. A view 100
        // pixels wider than kListMost leaves 50 on each side.
        const int listW = std::min(w, kListMost);
        _rows->setGeometry((w - listW) / 2, 0, listW, h);
    }
}

// The choice is kept even if the account later drops out of the list; rebuild() then shows the
// first account and returns to the chosen one if it comes back.
void DashboardScreen::selectAccount(const QString& id) {
    _selected = id;
    rebuild();
}

void DashboardScreen::openDetail(const QString& id) {
    if (Navigator* navigator = _ctx.navigator())
        navigator->push(new AccountDetailScreen(_ctx, id, false, 0), QStringLiteral("AccountDetailScreen"),
                        {{QStringLiteral("accountId"), id}});
}

// The order of steps matters. The width flags come first because the rest depends on them; the
// problems come before the ordering that uses them; the detail pane is settled before the rows,
// whose selection follows it; the row records are stored before the list gets its entries, because
// makeRow() reads them by index. It can be called at any time and keeps the pieces whose key,
// stamp or account is unchanged.
void DashboardScreen::rebuild() {
    ++_rebuilds;
    const AccountsState& s = _ctx.get<AccountsHolder>().state();
    const int w = _bodyView->width();
    // Wide needs at least one account, so that there is something to show in the detail pane.
    _wide = w >= kWideFrom && !s.accounts.empty();
    _compact = _wide || w < kCompactBelow;
    QHash<QString, std::optional<AccountProblem>> problems;
    problems.reserve(qsizetype(s.accounts.size()));
    for (const MarketAccount& a : s.accounts) problems.insert(a.id, problemOf(a));
    const std::vector<MarketAccount> ordered = orderAccounts(s.accounts, problems);

    // The detail of the chosen account, else of the most urgent one.
    std::optional<QString> shown;
    if (_wide) {
        for (const MarketAccount& a : ordered)
            if (_selected && a.id == *_selected) shown = a.id;
        // front() is valid because _wide implies a non-empty list. If "b" was chosen but is no
        // longer held and the order is c, a, the pane shows c. As long as nothing has been chosen,
        // the pane follows whichever account comes first, so it can change when the order does.
        if (!shown) shown = ordered.front().id;
    }
    // The pane is replaced only when its account changes; otherwise it survives the rebuild with
    // whatever the user has open in it.
    if (!shown || *shown != _detailFor) {
        if (_detail) {
            // Keyboard focus inside the pane is moved to the list before the pane is hidden, so it
            // does not land on some arbitrary widget.
            if (QWidget* f = QApplication::focusWidget(); f && _detail->isAncestorOf(f)) _rows->scroll()->setFocus(Qt::OtherFocusReason);
            _detail->hide();
            _detail->deleteLater();
        }
        _detail = nullptr;
        _detailFor.clear();
    }
    if (shown && !_detail) {
        _detail = new AccountDetailScreen(_ctx, *shown, true, 0, _bodyView);
        _detailFor = *shown;
        _detail->show();
    }

    // The rows' records; a row whose stamp is unchanged keeps its widgets.
    QHash<QString, PnlWindow> weeks;
    if (_pnl.value())
        for (const AccountPnl& p : *_pnl.value())
            if (const auto week = p.window(7)) weeks.insert(p.accountId, *week);
    // One moment for all rows, so that their ages are measured alike.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<AccountRowInput> inputs;
    inputs.reserve(ordered.size());
    std::vector<LazyRows::Entry> entries;
    entries.reserve(ordered.size());
    QStringList keys;
    keys.reserve(qsizetype(ordered.size()));
    QSet<QString> seen;
    for (const MarketAccount& a : ordered) {
        AccountRowInput in;
        in.account = a;
        in.problem = problems.value(a.id);
        // The secondary line is looked for only when no problem is shown. Errors are skipped, and
        // so is "bot_stopped" on a stopped account, whose status line already says it. For a
        // stopped account with an error, a "bot_stopped" and a warning, in that order, the warning
        // is taken.
        if (!in.problem) {
            for (const HealthIssue& i : issuesFor(a.id)) {
                if (i.severity() == QLatin1String("error")) continue;
                if (i.type() == QLatin1String("bot_stopped") && !a.running) continue;
                in.secondary = i;
                break;
            }
        }
        if (auto it = weeks.constFind(a.id); it != weeks.constEnd()) in.week = *it;
        // Follows the pane and not _selected, so an account shown without having been chosen is
        // marked too.
        in.selected = _wide && a.id == _detailFor;
        if (a.isOwnedByMe())
            if (_missed.value())
                if (auto it = _missed.value()->constFind(a.id); it != _missed.value()->constEnd()) in.missed = *it;
        if (a.running && a.lastCycleAt) in.cycleAgo = inlineAgo(*a.lastCycleAt, now);
        // An id the answer repeats still gets a row of its own.
        QString key = a.id;
        while (seen.contains(key)) key += QLatin1Char('+');
        // Three entries with the id x get the keys x, x+ and x++.
        seen.insert(key);
        // The key is copied and the stamp computed before `key` and `in` are moved away just
        // below. Entries, keys and inputs grow together, so one index means the same account in
        // all three.
        entries.push_back({key, accountRowStamp(in, _look), kDashRowGuess});
        keys << std::move(key);
        inputs.push_back(std::move(in));
    }

    setHead(s.accounts, problems);
    setTail(!s.accounts.empty());
    QWidget* focused = QApplication::focusWidget();
    // Noted before the entries change, because afterwards a removed row can no longer tell that it
    // held the focus.
    const bool hadFocus = focused && _rows->isAncestorOf(focused);
    // Must be stored before setEntries(): the list may ask for rows right then, and makeRow()
    // looks them up here.
    _rowInputs = std::move(inputs);
    _rowKeys = std::move(keys);
    _rows->setEntries(std::move(entries));
    // A remade row took the focus with it: the keys stay on the list.
    if (QWidget* now = QApplication::focusWidget(); hadFocus && (!now || !_rows->isAncestorOf(now) || !now->isVisible()))
        _rows->scroll()->setFocus(Qt::OtherFocusReason);
    _menu->setVisible(!s.accounts.empty());
    // The list and the pane sit in _bodyView without a layout, so a newly made pane has no proper
    // geometry until this call.
    place();
}

// Called by the list for rows near the view. An index outside the stored records gives null
// instead of a row.
DashboardAccountRow* DashboardScreen::makeRow(int index) {
    if (index < 0 || std::size_t(index) >= _rowInputs.size()) return nullptr;
    const AccountRowInput& in = _rowInputs[std::size_t(index)];
    const MarketAccount& a = in.account;
    // Copied for the callbacks below: the next rebuild replaces _rowInputs, while a row with an
    // unchanged stamp lives on with the callbacks made here. The fix likewise keeps its own copies
    // of the account and the problem, which is why accountRowStamp() covers what it reads from
    // them.
    const QString id = a.id;
    std::function<void()> onFix;
    if (in.problem && in.problem->actionLabel) onFix = [this, a, p = *in.problem] { launch(fix(a, p)); };
    return new DashboardAccountRow(
        in,
        [this, id] {
            // Read at the moment of the tap, so a row kept across a resize still does what suits
            // the current width.
            if (_wide)
                selectAccount(id);
            else
                openDetail(id);
        },
        [this, id](bool on) { launch(toggleBot(id, on)); }, std::move(onFix));
}

void DashboardScreen::setHead(const std::vector<MarketAccount>& accounts,
                              const QHash<QString, std::optional<AccountProblem>>& problems) {
    const AccountsState& s = _ctx.get<AccountsHolder>().state();
    auto* column = static_cast<QVBoxLayout*>(_head->layout());
    const bool any = !accounts.empty();

    std::optional<quint64> fleetKey;
    FleetFigures figures;
    bool allAuto = false;
    if (any) {
        allAuto = std::all_of(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.autoMode; });
        figures = fleetFigures(accounts, problems, _pnl.value(), _portfolio.value());
        const PortfolioTotal* p = figures.portfolio ? &*figures.portfolio : nullptr;
        // The key takes in the figures and flags handed to the line, with a separate mark for each
        // optional one, so that a missing profit and a profit of zero differ. Without accounts it
        // stays empty, and the line is removed.
        fleetKey = qHashMulti(_look, figures.trading, figures.total, figures.needingUser, figures.tradeBans, figures.automatic,
                              figures.weekProfit.has_value(), figures.weekProfit.value_or(0), figures.weekCurrency,
                              p != nullptr, p ? p->value : 0, p ? p->currency : QString(), allAuto, isCompact());
    }
    if (fleetKey != _fleetKey) {
        _fleetKey = fleetKey;
        FleetLine* fresh =
            any ? new FleetLine(figures, allAuto, isCompact(), tiedTo(this, [this] { launch(openAutoMode()); })) : nullptr;
        dashSwap(column, _fleet, fresh, 0);
    }

    // The list's own view while there is no row: loading, failed or empty.
    enum class Body { rows, loading, failed, empty };
    // Held accounts win over everything, so a reload, even a failed one, leaves the rows on
    // screen. Without any, loading comes before an error and an error before the empty view.
    const Body body = any ? Body::rows : s.loading ? Body::loading : s.error ? Body::failed : Body::empty;
    std::optional<quint64> stateKey;
    // The error text is part of the key, so a second failure with another message redraws the
    // view.
    if (body != Body::rows) stateKey = qHashMulti(_look, int(body), s.error.value_or(QString()));
    // Returning here is fine because the state view is the last piece of the head; anything added
    // to the head must go above this line.
    if (stateKey == _stateKey) return;
    _stateKey = stateKey;
    QWidget* view = nullptr;
    if (body == Body::loading) {
        view = new QWidget;
        view->setObjectName(QStringLiteral("dashboard-loading"));
        auto* l = flushColumn(view, space::s);
        for (int i = 0; i < 4; ++i) l->addWidget(new ShimmerBox(72, view));
    } else if (body == Body::failed) {
        // The error is set here, as Body::failed is chosen only when it is.
        view = EmptyState::failed(*s.error, tiedTo(this, [this] { launch(reloadAll()); }), tx(dbt::kLoadFailedTitle));
        view->setObjectName(QStringLiteral("dashboard-failed"));
    } else if (body == Body::empty) {
        auto* add = new KitButton(ButtonKind::filled, dbt::kAddAccount);
        add->setObjectName(QStringLiteral("dashboard-empty-add"));
        connect(add, &QPushButton::clicked, this, [this] { launch(openAddAccountDialog()); });
        view = new EmptyState(QStringLiteral("storefront"), tx(dbt::kNoAccountsTitle),
                              tx(dbt::kNoAccountsA) + kMarketHost + tx(dbt::kNoAccountsB), add);
        view->setObjectName(QStringLiteral("dashboard-empty"));
    }
    // Placed relative to the pending card, because the fleet line above it may be absent: the view
    // goes to index 2 with the line and to index 1 without it.
    dashSwap(column, _state, view, column->indexOf(_pending) + 1);
}

void DashboardScreen::setTail(bool any) {
    auto* column = static_cast<QVBoxLayout*>(_tail->layout());

    std::vector<SummaryPill> pills;
    std::optional<quint64> pillsKey;
    if (any) {
        // Reads that have not landed yet stay empty here; each landing queues a rebuild that fills
        // in its figure.
        SummaryInputs in;
        if (const std::optional<HealthSummary>& health = _health.value()) {
            in.healthScore = health->healthScore();
            in.issueCount = qsizetype(health->issues().size());
        }
        in.deals = _deals.value();
        in.portfolio = _portfolio.value();
        in.sales = _sales.value();
        pills = summaryPills(in);
        // The pills are compared by what they show, so an answer that leaves every text, colour
        // and icon as it was keeps the present widgets.
        size_t h = qHashMulti(_look, pills.size());
        for (const SummaryPill& p : pills) {
            h = qHashMulti(h, p.key, p.text, p.colour.has_value(), p.colour.value_or(0), p.icon, p.lit);
            h = dashMix(h, p.tooltip);
        }
        pillsKey = quint64(h);
    }
    if (pillsKey != _pillsKey) {
        _pillsKey = pillsKey;
        QWidget* box = nullptr;
        if (any) {
            box = new QWidget;
            box->setObjectName(QStringLiteral("summary-pills"));
            auto* wrap = new WrapLayout(6, 6, box);
            for (const SummaryPill& p : pills) {
                CountPill::Options o;
                if (p.colour) o.color = QColor::fromRgba(*p.colour);
                o.leadingIcon = p.icon;
                o.selected = p.lit;
                o.tooltip = p.tooltip;
                o.trailingIcon = QStringLiteral("chevron_right");
                // The key is copied into the callback because `pills` is gone by the time of the
                // tap.
                o.onTap = tiedTo(this, [this, key = p.key] { launch(openPill(key)); });
                auto* pill = new CountPill(p.text, o, box);
                pill->setObjectName(QStringLiteral("pill-") + p.key);
                wrap->addWidget(pill);
            }
        }
        dashSwap(column, _pills, box, 0);
    }
    // The position for the next piece, counting only those present: with pills and movers but no
    // trend card, the movers stand at 1 and the ticker at 2. The order of the blocks below is thus
    // the order on screen.
    int at = _pills ? 1 : 0;

    const std::optional<std::vector<PortfolioTotal>>& portfolio = _portfolio.value();
    // The card takes its currency from the first total, so without a total there is no card. A
    // history that has not arrived counts as empty; when it lands it raises _trendSerial and the
    // card is made again with its points.
    const bool trend = portfolio && !portfolio->empty();
    const std::optional<quint64> trendKey = trend ? std::optional<quint64>(qHashMulti(_look, _trendSerial)) : std::nullopt;
    if (trendKey != _trendKey) {
        _trendKey = trendKey;
        QWidget* card = trend ? new PortfolioTrendCard(portfolio->front().currency,
                                                       _history.value().value_or(std::vector<PortfolioSnapshotPoint>{}))
                              : nullptr;
        dashSwap(column, _trend, card, at);
    }
    if (_trend) ++at;

    const std::optional<MarketTrends>& trends = _trends.value();
    const bool movers = trends && !trends->movers.empty();
    const std::optional<quint64> moversKey = movers ? std::optional<quint64>(qHashMulti(_look, _moversSerial)) : std::nullopt;
    if (moversKey != _moversKey) {
        _moversKey = moversKey;
        QWidget* card = movers ? new MarketTrendsCard(trends->movers, trends->trackedSkinsCount, [this](const QString& name) {
            skinServices(_ctx).showSkinDive(this, name);
        })
                               : nullptr;
        dashSwap(column, _moversCard, card, at);
    }
    if (_moversCard) ++at;

    // The key holds nothing but the look, so new data never remakes the ticker; it goes when the
    // accounts do.
    const std::optional<quint64> tickerKey = any ? std::optional<quint64>(_look) : std::nullopt;
    if (tickerKey != _tickerKey) {
        _tickerKey = tickerKey;
        dashSwap(column, _ticker, any ? new LiveTicker(_ctx.get<LiveTickerController>()) : nullptr, at);
    }
}

// ---- actions ----

QCoro::Task<> DashboardScreen::toggleBot(QString accountId, bool running) {
    // The switch is not touched here: the row follows the accounts holder through rebuild(). A
    // refusal gives a notice, a success only a haptic signal.
    QCoro::Task<> toggling = _ctx.get<AccountsHolder>().controller().toggleBot(accountId, running);
    if (const auto refused = co_await refusalOf(this, std::move(toggling))) Notices::show(*refused);
    else Haptics::sale(_ctx.get<HapticsHolder>().get());
}

QCoro::Task<> DashboardScreen::confirmSetAllRunning(bool start) {
    const qsizetype n = qsizetype(_ctx.get<AccountsHolder>().state().accounts.size());
    ConfirmAsk ask;
    ask.title = tx(start ? dbt::kStartAllTitle : dbt::kStopAllTitle);
    ask.text = tx(start ? dbt::kStartAllText : dbt::kStopAllText).arg(n);
    ask.cancel = tx(dbt::kCancel);
    ask.action = tx(dbt::kConfirm);
    ask.name = QStringLiteral("set-all-running-ask");
    // Nothing is sent before the user agrees. The number in the question is the count of accounts
    // at the time of asking, while the notice afterwards takes both of its numbers from the
    // answer.
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    if (!yes) co_return;
    QCoro::Task<CountedResult> setting = _ctx.get<AccountsHolder>().controller().setAllRunning(start);
    std::optional<CountedResult> r;
    // `r` is read only on the branch without a refusal, where refusalOf() has filled it.
    if (const auto refused = co_await refusalOf(this, std::move(setting), r)) Notices::show(*refused);
    else Notices::show(tx(dbt::kChanged).arg(r->changed).arg(r->total));
}

QCoro::Task<> DashboardScreen::openAutoMode() {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const qsizetype total = qsizetype(accounts.size());
    const qsizetype automatic = std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.autoMode; });
    // The banner shows on only if every account is automatic: with 3 of 5 it is off, and the
    // subtitle gives both numbers. The count must be above zero, or an empty list would read as
    // all automatic.
    const bool all = total > 0 && automatic == total;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("auto-mode-all"));
    card->setMaximumWidth(560);
    auto* column = columnLayout(card, inset::dialog);
    auto* sheet = new ModalSheet(card);
    // The sheet may already be closed when the change is reported, so it is reached through a
    // guarded pointer, as is the screen.
    const QPointer<ModalSheet> guard(sheet);
    // The change closes this dialog, then asks about the whole fleet.
    AutoModeBanner::Change change = [self = QPointer<DashboardScreen>(this), guard](bool on) {
        if (guard) guard->finish();
        if (self) launch(self->setAllAutoMode(on));
    };
    column->addWidget(new AutoModeBanner(_ctx, all, _autoBusy, std::move(change), tx(dbt::kAutoSubtitle).arg(automatic).arg(total)));
    co_await tiedTo(this, ModalSheet::present(sheet));
}

QCoro::Task<> DashboardScreen::setAllAutoMode(bool on) {
    const qsizetype n = qsizetype(_ctx.get<AccountsHolder>().state().accounts.size());
    ConfirmAsk ask;
    ask.title = tx(on ? dbt::kAutoOnTitle : dbt::kAutoOffTitle);
    ask.text = tx(on ? dbt::kAutoOnText : dbt::kAutoOffText).arg(n);
    ask.cancel = tx(dbt::kCancel);
    ask.action = tx(dbt::kConfirm);
    ask.name = QStringLiteral("set-all-auto-ask");
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    if (!yes) co_return;
    // Raised only after the user has agreed, so a cancelled question leaves no busy flag behind.
    // openAutoMode() hands the flag to each banner it makes.
    _autoBusy = true;
    scheduleRebuild();
    try {
        const CountedResult r = co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().setAllAutoMode(on));
        Notices::show(tx(dbt::kChanged).arg(r.changed).arg(r.total));
    } catch (const OwnerGone&) {
        // The screen no longer exists, so the flag must not be written; the throw skips the lines
        // that lower it.
        throw;
    } catch (const ApiException& e) {
        Notices::show(e.message());
    } catch (...) {
        // Lowered before the failure is passed on; otherwise later banners would be made busy
        // although no request is running.
        _autoBusy = false;
        scheduleRebuild();
        throw;
    }
    _autoBusy = false;
    scheduleRebuild();
}

// The account and the problem are taken by value because the row that started the fix may be
// remade during the waits. Each kind has its own route, and a kind without one does nothing.
QCoro::Task<> DashboardScreen::fix(MarketAccount account, AccountProblem problem) {
    const QString kind = problem.kind.value_or(QString());
    if (kind == QLatin1String("steam_relogin")) {
        co_await tiedTo(this, openSteamSignIn(this, account.id, account.label));
        co_await reread();
        co_return;
    }
    if (kind == QLatin1String("market_key") || kind == QLatin1String("pay_password")) {
        // Uses the blocker the problem came with. If there is none, one is put together from the
        // account and the problem's text, so the dialog has a blocker either way.
        Blocker blocker = problem.blocker.value_or(Blocker{kind, account.id, account.label, problem.text});
        // The dialog calls this once the fix is made, so the accounts are read again through the
        // callback and not after the dialog returns.
        BlockerFix::OnFixed onFixed = tiedTo(this, [this] { return reread(); });
        co_await tiedTo(this, showBlockerFixDialog(_ctx, nullptr, std::move(blocker), std::move(onFixed)));
        co_return;
    }
    if (kind == QLatin1String("steam_inventory_private")) {
        // Nothing is changed from here: the data is read again and the problem worked out afresh
        // from the new issues. The notice then says whether the inventory is still private.
        co_await reread();
        const std::optional<AccountProblem> now = problemOf(account);
        const bool stillPrivate = now && now->kind == QLatin1String("steam_inventory_private");
        Notices::show(dbRu(stillPrivate ? dbt::kStillPrivate : dbt::kNowOpen));
    }
}

QCoro::Task<> DashboardScreen::runSelfCheck() {
    const AppTheme& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("self-check-progress"));
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* row = rowLayout(card, inset::dialog, space::m);
    row->addWidget(new Spinner(20, 2), 0, Qt::AlignVCenter);
    auto* text = plainLabel(tx(dbt::kChecking), t.bodyMedium);
    row->addWidget(text, 1);
    auto* sheet = new ModalSheet(card);
    // The user cannot close the progress sheet; it goes when the check ends, whichever way it
    // ends.
    sheet->setDismissible(false);
    const QPointer<ModalSheet> progress(sheet);
    // Started but not awaited yet, so the sheet is up while the check runs. It is awaited below,
    // after finish().
    auto shown = ModalSheet::present(sheet);
    // A shared pointer of its own keeps the client alive for the whole check, even if the holder
    // changes it or the screen goes.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::optional<SelfCheckResult> result;
    std::optional<QString> refused;
    // C++ does not allow co_await inside a catch handler, so each outcome is stored and dealt with
    // after the try block, once the sheet has been closed.
    std::exception_ptr unexpected;
    // The check is waited for even when the screen goes, so that its progress sheet closes.
    try {
        result = co_await client->runSelfCheck();
    } catch (const ApiException& e) {
        refused = e.message();
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (progress) progress->finish();
    // From here on the screen is needed again; if it has gone, the coroutine ends here and no
    // result dialog opens.
    co_await tiedTo(this, std::move(shown));
    if (result) co_await tiedTo(this, showSelfCheckResultDialog(std::move(*result)));
    if (refused) Notices::show(*refused);
    if (unexpected) std::rethrow_exception(unexpected);
}

QCoro::Task<> DashboardScreen::showSelfCheckResultDialog(SelfCheckResult result) {
    const AppTheme& t = AppTheme::current();
    auto* title = new QWidget;
    auto* titleRow = flushRow(title, space::s);
    titleRow->addWidget(new IconView(result.pass() ? QStringLiteral("check_circle") : QStringLiteral("error"), 24,
                                     result.pass() ? QColor::fromRgba(tone::cyan) : t.role(t.error)));
    auto* titleText = plainLabel(tx(result.pass() ? dbt::kAllGood : dbt::kIssuesFound), t.titleMedium);
    titleText->setObjectName(QStringLiteral("self-check-title"));
    titleRow->addWidget(titleText, 1);
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::s);
    auto* counts = plainLabel(tx(dbt::kCheckCounts).arg(result.accountsChecked()).arg(result.checks().size()), t.bodyMedium);
    counts->setObjectName(QStringLiteral("self-check-counts"));
    column->addWidget(counts);
    // Without checks the dialog consists of its title and the counts.
    if (!result.checks().empty()) {
        auto* checks = new QWidget;
        auto* list = columnLayout(checks, QMargins(0, 0, space::s, 0), space::xs);
        bool first = true;
        for (const HealthIssue& c : result.checks()) {
            // A line goes between rows and not before the first: three checks get two lines.
            if (!first) {
                auto* line = new QFrame;
                line->setFrameShape(QFrame::HLine);
                line->setFixedHeight(1);
                list->addWidget(line);
            }
            first = false;
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("self-check-row"));
            auto* h = flushRow(row, space::s);
            const QColor colour = c.severity() == QLatin1String("error") ? t.role(t.error) : QColor::fromRgba(tone::yellow);
            auto* icon = new IconView(selfCheckIconFor(c), kSelfCheckIcon, colour);
            icon->setObjectName(QStringLiteral("self-check-icon"));
            h->addWidget(icon, 0, Qt::AlignTop);
            auto* message = plainLabel(c.message(), t.bodyMedium);
            h->addWidget(message, 1);
            list->addWidget(row);
        }
        list->addStretch(1);
        auto* area = new QScrollArea;
        asColumnScroll(area);
        area->setWidget(checks);
        checks->setAutoFillBackground(false);
        // Measured after the rows are in, since the height comes from them. Content 200 high asks
        // for 200; content 900 high asks for 360 and scrolls.
        area->setMinimumHeight(std::min(checks->sizeHint().height(), 360));
        column->addWidget(area, 1);
    }
    KitButton* close = nullptr;
    QWidget* card = dialogCard(QStringLiteral("self-check-result"), title, body, &close, style::sheet.maxWidth);
    // At least 320 wide even in a narrower window, but never above the sheet's maximum, which is
    // applied last.
    card->setMinimumWidth(std::min(style::sheet.maxWidth, std::max(320, window()->width() - 2 * space::xxl)));
    auto* sheet = new ModalSheet(card);
    connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    // Not tied to the screen, because nothing after this wait touches it.
    co_await ModalSheet::present(sheet);
}

QCoro::Task<> DashboardScreen::openAddAccountDialog() {
    Navigator* navigator = _ctx.navigator();
    if (!navigator) co_return;
    co_await tiedTo(this, navigator->pushForResult(new SetupWizardScreen(_ctx, 0), QStringLiteral("SetupWizardScreen")));
    // The wizard may have moved the pending Steam setup on; the card stays across rebuilds.
    _pending->reload();
    // Loaded whatever came of the wizard, as its result is not read.
    co_await tiedTo(this, _ctx.get<AccountsHolder>().controller().load());
}

QCoro::Task<> DashboardScreen::showHealthLegendDialog() {
    const AppTheme& t = AppTheme::current();
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::s);
    // Green and muted are the colours a row's dot takes from the running state, so a change in the
    // row must be carried over to this legend.
    column->addWidget(legendRow(tone::green, dbt::kLegendGreen));
    column->addWidget(legendRow(tone::red, dbt::kLegendRed));
    column->addWidget(legendRow(tone::yellow, dbt::kLegendYellow));
    column->addWidget(legendRow(tone::muted, dbt::kLegendGrey));
    KitButton* close = nullptr;
    QWidget* card = dialogCard(QStringLiteral("health-legend"), plainLabel(tx(dbt::kLegendTitle), t.titleMedium), body,
                               &close, style::sheet.maxWidth);
    auto* sheet = new ModalSheet(card);
    connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    co_await ModalSheet::present(sheet);
}

// The keys are those of the pills made in setTail(); the text is taken by value because the pill
// may be replaced while a page is open.
QCoro::Task<> DashboardScreen::openPill(QString key) {
    Navigator* navigator = _ctx.navigator();
    if (!navigator) co_return;
    if (key == QLatin1String("health")) {
        co_await tiedTo(this, navigator->pushForResult(new HealthIssuesScreen(_ctx), QStringLiteral("HealthIssuesScreen")));
        // Read again once the page has closed, so the pills and rows show the issues as they stand
        // then. The other pages are not followed by a read.
        co_await loadHealth();
        co_return;
    }
    QWidget* page = nullptr;
    QString name;
    if (key == QLatin1String("deals")) {
        page = buildSectionPage(QStringLiteral("buying"), _ctx);
        name = QStringLiteral("BuyingOpportunitiesScreen");
    } else if (key == QLatin1String("portfolio")) {
        page = buildSectionPage(QStringLiteral("portfolio"), _ctx);
        name = QStringLiteral("PortfolioScreen");
    } else if (key == QLatin1String("revenue")) {
        page = buildSectionPage(QStringLiteral("sales"), _ctx);
        name = QStringLiteral("SalesStatsScreen");
    } else if (key == QLatin1String("recap")) {
        page = new RecapScreen(_ctx);
        name = QStringLiteral("RecapScreen");
    } else if (key == QLatin1String("analytics")) {
        page = buildSectionPage(QStringLiteral("analytics"), _ctx);
        name = QStringLiteral("AnalyticsHubScreen");
    }
    // An unknown key has left the page empty, and nothing is opened.
    if (!page) co_return;
    co_await tiedTo(this, navigator->pushForResult(page, name));
}

QUANDREL_SECTION_PAGE(accounts, [](const AppContext& c) -> QWidget* { return new DashboardScreen(c); });

}  // namespace quandrel

/*
 * Builds the desk's child views once and from then on redraws them from a handful of flags and
 * figures. Signals from the controller, live feed, chat thread, pins, account holders and look
 * notifiers land in small handlers that update that state and call rebuild(), which refreshes the
 * section list, feeds the live feed and ends in relayout(), where geometry, visibility and
 * stacking are decided. User actions change `_oracleOpen`, the menu animation or the window list
 * and take the same route. Server work runs in coroutines that must outlast or notice the desk's
 * end, and dispose() silences the sources before the children go.
 */
#include "shell/desktop_shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include "l10n/desk_texts.h"
#include "platform/async_utils.h"
#include "platform/frame_governor.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/back_to_dorudod.h"
#include "shell/chat/chat_only_mode.h"
#include "shell/chat/oracle_view.h"
#include "shell/chat/section_card.h"
#include "shell/chat/steam_view.h"
#include "shell/chat_design.h"
#include "shell/desktop/desk_layout.h"
#include "shell/desktop/desk_section_list.h"
#include "shell/desktop/desk_window_box.h"
#include "shell/desktop/pin_store.h"
#include "shell/placeholder_screen.h"
#include "shell/section_presets.h"
#include "shell/shell_controller.h"
#include "shell/shell_live.h"
#include "shell/understand.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/dorudod_ask.h"
#include "state/messages_controller.h"
#include "state/preset_slots.h"
#include "theme/desk_chat_tones.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "widgets/shell_backdrop.h"
#include "widgets/status_views.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;

// Both values are read when a timer is started, so a replacement has no effect on a status timer
// or hint already waiting.
std::chrono::milliseconds gStatusInterval = DesktopShell::kStatusInterval;
std::chrono::milliseconds gTeachDelay = DesktopShell::kTeachDelay;

constexpr int kMenuForwardMs = 340;
constexpr int kMenuReverseMs = 260;

// A full-area veil that closes the conversation when tapped.
class DeskScrim final : public QWidget {
public:
    DeskScrim(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("desk-scrim"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(deskTone::scrim));
    }
    // The base handler is not called and the event stays accepted, so the press ends here and does
    // not reach the window lying under the veil. The mouse's back button does not arrive: the
    // desk's event filter takes it first.
    void mousePressEvent(QMouseEvent*) override {
        if (_onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The feed's two server actions, as plain coroutines: they hold what they need by value.
QCoro::Task<> startBotFor(AppContext ctx, QPointer<ShellLive> live, QString accountId) {
    // The shared pointer keeps this controller alive through the wait even if the holder gets
    // another one meanwhile. `live` is a guarded pointer for the same wait: it reads null once the
    // desk and its feed are gone, and the refresh is then skipped.
    std::shared_ptr<AccountsController> accounts = ctx.get<AccountsHolder>().controller().shared_from_this();
    co_await accounts->toggleBot(accountId, true);
    if (live) co_await live->refresh();
}

QCoro::Task<> dismissIssueFor(AppContext ctx, Json issue) {
    std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
    // The lambda refers to `issue`, which works because the parameter lives in the coroutine's own
    // frame. A key that is absent becomes an empty optional, so the server call can tell a missing
    // part from an empty text.
    const auto textOf = [&issue](std::string_view key) -> std::optional<QString> {
        const Json* value = jr::field(issue, key);
        if (!value) return std::nullopt;
        return textForm(*value);
    };
    const std::optional<QString> type = textOf("type");
    const std::optional<QString> accountId = textOf("accountId");
    const std::optional<QString> assetId = textOf("assetId");
    co_await client->dismissHealthIssue(accountId, assetId, type);
}

}  // namespace

// An empty argument puts the default back, so a call with two empty ones undoes an earlier
// override. Call it before the desk is made if the first status timer is to use the new interval.
void DesktopShell::setTimingsForTests(std::optional<std::chrono::milliseconds> status,
                                      std::optional<std::chrono::milliseconds> teach) {
    gStatusInterval = status.value_or(kStatusInterval);
    gTeachDelay = teach.value_or(kTeachDelay);
}

// Members are initialised in the order of their declaration, not of this list: `_prefs` has to be
// declared before `_controller` and `_pins`, which use it, and `_controller` and `_thread` before
// what relies on them. The lambdas given to the children capture `this` but run later, on a user's
// action.
DesktopShell::DesktopShell(const AppContext& context, QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _prefs(&context.get<Preferences>()),
      _controller(new ShellController(*_prefs, this)),
      _thread(new OracleThread(this)),
      _pins(new PinStore(_prefs, this)),
      _backdrop(new ShellBackdrop(this)),
      _scrim(new DeskScrim([this] { closeOracle(); }, this)),
      _back(new BackToDorudod(
          [this] {
              // Windows that are not shown keep existing; just the shown ones are closed. The flag
              // is set afterwards and needs its own rebuild(), since the controller's signals know
              // nothing of it.
              for (ShellWindow* w : _controller->shown()) _controller->close(w->id);
              _oracleOpen = true;
              rebuild();
          },
          this)),
      _launcher(new DeskSectionList([this](const ShellApp& app) { openApp(app); }, [this] { closeLauncher(); }, this)) {
    setObjectName(QStringLiteral("DesktopShell"));
    // Without a focus policy the desk could not be clicked into focus. The fallback setFocus()
    // calls below rely on the desk taking the keys when no view inside it does.
    setFocusPolicy(Qt::StrongFocus);  // the desk's own focus
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(tone::backdrop));
    setPalette(pal);
    if (const auto& user = _ctx.get<AuthController>().state().user) _userId = user->id;

    // This animation is the launcher's state as well as its fade: launcherShown() and
    // launcherWanted() read its value and run state, 0 being closed and 1 fully open. Replacing it
    // by a plain show and hide would break both questions.
    _menu = new QVariantAnimation(this);
    _menu->setStartValue(0.0);
    _menu->setEndValue(1.0);
    connect(_menu, &QVariantAnimation::stateChanged, this, [this] { onMenuStatus(); });
    connect(_menu, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { _launcher->setOpacity(v.toReal()); });

    _scrim->hide();
    _back->hide();
    _launcher->hide();

    OracleView::Actions actions;
    // In chat-only mode a section becomes a card in the conversation. Otherwise openSection()
    // decides by the look. These lambdas read `_allApps` when they run, so they see the list of
    // the latest rebuild and not the empty one of this moment.
    actions.openSection = [this](const QString& id) {
        if (ChatOnlyMode::on()) {
            inlineSection(_allApps, id);
        } else {
            openSection(_allApps, id);
        }
    };
    actions.ask = [this](const QString& text) { inlineAsk(_allApps, text); };
    actions.command = [this](QString word) { return command(std::move(word)); };
    actions.signs = [this] { signs(); };
    actions.close = [this] { closeOracle(); };
    actions.pin = [this](const QString& q) { pin(q); };
    _oracle = new OracleView(nullptr, {}, _thread, _userId, std::move(actions), this);
    _oracle->hide();

    // Keys of the focused views inside the desk reach the desk's handler first.
    qApp->installEventFilter(this);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] { rebuild(); });
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] { rebuild(); });
    connect(&_ctx.get<MessagesController>(), &Holder::changed, this, [this] { rebuild(); });

    // start() comes first because it creates `_live`, which rebuild() feeds and reads. Both come
    // after the views above, since relayout() uses each of them without a null check.
    start();
    rebuild();
}

DesktopShell::~DesktopShell() { dispose(); }

// ---------------------------------------------------------------- start and end

void DesktopShell::start() {
    DorudodAsk::attach(this, [this](const QString& text) { dorudodAsk(text); });
    ShellPerf::start(_userId);
    // The feed has to exist before the connects below, and it is started after them so that its
    // first report already finds a listener.
    ensureLive();
    connect(_live, &ShellLive::changed, this, &DesktopShell::onLive);
    connect(_thread, &OracleThread::changed, this, &DesktopShell::onThread);
    connect(_pins, &PinStore::changed, this, &DesktopShell::onShell);
    _live->start();
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, &DesktopShell::onShell);
    connect(&ShellPerf::notifier(), &ShellPerf::economyChanged, this, &DesktopShell::onShell);
    connect(_controller, &ShellController::changed, this, &DesktopShell::onShell);
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, &DesktopShell::onLifecycle);
    _foreground = quandrel::inForeground(AppLifecycle::instance().state());
    // The zero timers postpone work until the event loop runs, when the constructor has finished,
    // and `this` as context drops them if the desk is destroyed before that.
    QTimer::singleShot(0, this, [this] { _pins->load(_userId); });
    connect(&ChatOnlyMode::notifier(), &ChatOnlyMode::changed, this, &DesktopShell::onChatMode);
    QTimer::singleShot(0, this, [this] {
        // The user's choice, and always on for this run under any look but the first.
        ChatOnlyMode::begin(_userId);
        onChatMode();
    });
    QTimer::singleShot(0, this, [this] { launch(restoreThenLoad()); });
    // In the background there is no timer; onLifecycle() makes one when the application comes
    // forward.
    if (_foreground) startStatusTimer();
    // Queued after the chat mode's begin(), because teachOnce() asks whether that mode is on and
    // would otherwise see the state before this user's choice was read.
    QTimer::singleShot(0, this, [this] { teachOnce(); });
}

// Can run early and again from the destructor; the flag makes the second call a no-op. It is set
// first so that handlers fired during the teardown do not rebuild. Each source is disconnected
// before its own dispose(), so a last signal from it cannot come back into a desk that is half
// taken down.
void DesktopShell::dispose() {
    if (_disposed) return;
    _disposed = true;
    qApp->removeEventFilter(this);
    DorudodAsk::detach(this);
    disconnect(&AppLifecycle::instance(), nullptr, this, nullptr);
    _statusTimer.reset();
    disconnect(&ShellPerf::notifier(), nullptr, this, nullptr);
    disconnect(_controller, nullptr, this, nullptr);
    _controller->dispose();
    // Stopping a running menu emits a state change, so onMenuStatus() can still be entered from
    // here; `_disposed` is what keeps it from rebuilding.
    _menu->stop();
    disconnect(_live, nullptr, this, nullptr);
    disconnect(&ChatOnlyMode::notifier(), nullptr, this, nullptr);
    disconnect(_thread, nullptr, this, nullptr);
    _thread->dispose();
    disconnect(_pins, nullptr, this, nullptr);
    _pins->dispose();
    _live->dispose();
}

void DesktopShell::ensureLive() {
    if (_live) return;
    const AppContext ctx = _ctx;
    // The second argument is a getter that asks the holder again on each call, so the feed can
    // follow a replaced client. It captures a copy of the context and not the desk.
    _live = new ShellLive(_ctx.get<ApiClientHolder>().get(), [ctx] { return ctx.get<ApiClientHolder>().get(); }, this);
}

void DesktopShell::startStatusTimer() {
    // The existence of the timer object also means that polling is on: onLifecycle() tests the
    // pointer, and resetting it stops the ticks. The first tick comes after a whole interval, so a
    // caller that wants figures at once has to load them itself.
    _statusTimer = std::make_unique<QTimer>();
    _statusTimer->setInterval(gStatusInterval);
    connect(_statusTimer.get(), &QTimer::timeout, this, [this] { launch(loadStatus(false)); });
    _statusTimer->start();
}

QCoro::Task<> DesktopShell::loadStatus(bool atStart) {
    // The controller is held across the wait: a change of user replaces it in the holder.
    std::shared_ptr<AccountsController> accounts = _ctx.get<AccountsHolder>().controller().shared_from_this();
    // Nothing after the wait touches the desk, which is why the timer can launch this without
    // tying it to the desk's life. Every failure ends here, so the callers need no handling of
    // their own.
    try {
        std::optional<std::chrono::milliseconds> age;
        // The load at start passes an age limit; the periodic one and the one on return to the
        // foreground pass none.
        if (atStart) age = kStatusMaxAge;
        co_await accounts->load(age);
    } catch (...) {
        // The next tick or the return to the foreground tries again.
    }
}

QCoro::Task<> DesktopShell::restoreThenLoad() {
    // The figures saved in the preferences are put on the desk first, so there is something to
    // read while the server's answer is awaited.
    restoreStatus();
    co_await tiedTo(this, loadStatus(true));
}

void DesktopShell::restoreStatus() {
    if (!_userId) return;
    const std::optional<QString> overview = _prefs->string(QStringLiteral("home.overview.") + *_userId);
    const std::optional<QString> health = _prefs->string(QStringLiteral("home.health.") + *_userId);
    // One try covers both parts, and overview comes first: if its text cannot be read, the health
    // part is skipped as well. The rebuild below runs in either case. A key that was not saved
    // leaves its figures untouched.
    try {
        if (overview) {
            const Json o = parseJson(overview->toUtf8());
            if (!o.is_object()) throw JsonReadError("not an object");
            _figures.weekProfitMinor = jr::optRounded(o, "profitPerWeekMinor");
            _figures.weekCurrency = jr::optString(o, "currency").value_or(QStringLiteral("RUB"));
            // The text is cleared before it is made again, so a saved overview without a profit
            // leaves no text that belongs to an older amount.
            _figures.weekProfitText.reset();
            if (_figures.weekProfitMinor) {
                MoneyStyle signedStyle;
                signedStyle.showSign = true;
                _figures.weekProfitText = moneyText(*_figures.weekProfitMinor, _figures.weekCurrency, signedStyle);
            }
        }
        if (health) {
            const Json h = parseJson(health->toUtf8());
            if (!h.is_object()) throw JsonReadError("not an object");
            const Json* issues = jr::field(h, "issues");
            // A count of zero and no count are kept apart: an array of three issues gives 3, an
            // empty array gives 0, and a missing or differently typed field gives no count.
            if (issues && issues->is_array()) {
                _figures.healthCount = int(issues->size());
            } else {
                _figures.healthCount.reset();
            }
        }
    } catch (...) {
        // What was applied before the failure stays.
    }
    rebuild();
}

void DesktopShell::teachOnce() {
    if (_prefs->boolValue(kTaughtKey, false)) return;
    // This return stands before the flag is stored, so a user in chat-only mode has not used up
    // the hint and can still get it on a later run. Past this point the flag is stored at once,
    // before the delay, so the hint is not tried again even if the desk closes first.
    if (ChatOnlyMode::on()) return;
    _prefs->setBool(kTaughtKey, true);
    // A timer the desk owns: the hint goes with the desk, and nothing waits on past it.
    QTimer::singleShot(gTeachDelay, this, [this] {
        // A window opened during the delay shows that the user found the way already, so the
        // launcher stays closed.
        if (!_disposed && _controller->windows().isEmpty()) openLauncher();
    });
}

// ---------------------------------------------------------------- listeners

void DesktopShell::takeFiguresFromLive() {
    // Figures the feed does not have yet are left alone, so the restored ones stay until a live
    // value replaces them. The profit's amount, currency and text move together, so they cannot
    // come from two sources.
    if (!_live) return;
    if (_live->weekProfitMinor) {
        _figures.weekProfitMinor = _live->weekProfitMinor;
        _figures.weekCurrency = _live->weekCurrency;
        _figures.weekProfitText = _live->weekProfitText();
    }
    if (_live->issuesLoaded) _figures.healthCount = int(_live->issues.size());
}

void DesktopShell::backToChat() {
    // In chat-only mode the desk must not stand empty: with no launcher and no shown window the
    // conversation is the one thing left. Just the flag is set here; the caller has to rebuild.
    if (ChatOnlyMode::on() && !_oracleOpen && !launcherShown() && _controller->shown().isEmpty()) _oracleOpen = true;
}

void DesktopShell::onLive() {
    if (_disposed) return;
    takeFiguresFromLive();
    // The flag is remembered before backToChat() can change it, because that change is not part of
    // the reading and would otherwise go unseen.
    const bool wasOpen = _oracleOpen;
    backToChat();
    const QString reading = deskReading();
    // The reading is a text of what the desk would show; while it stays equal, a report of the
    // feed costs no rebuild. It is stored before rebuild(), which feeds the feed in turn, so a
    // report raised from inside is compared with the new text.
    if (reading != _lastReading || wasOpen != _oracleOpen) {
        _lastReading = reading;
        rebuild();
    }
}

void DesktopShell::onShell() {
    if (_disposed) return;
    takeFiguresFromLive();
    backToChat();
    rebuild();
}

void DesktopShell::onThread() {
    // The thread changes with every entry, but the desk rebuilds just when thinking starts or
    // stops. New entries are the oracle view's concern, which was given the thread itself.
    const bool thinking = _thread->thinking();
    if (thinking == _thinking) return;
    _thinking = thinking;
    if (!_disposed) rebuild();
}

void DesktopShell::onChatMode() {
    if (_disposed) return;
    if (ChatOnlyMode::on()) {
        closeLauncher();
        // In effect this opens the conversation when no window is shown. With windows on the desk
        // and the conversation closed, switching the mode on leaves it closed until the last of
        // them goes.
        if (_oracleOpen || _controller->shown().isEmpty()) _oracleOpen = true;
    }
    rebuild();
}

void DesktopShell::onMenuStatus() {
    // Runs at both ends of a fade. When a closing fade finishes, its value is already 0, so
    // launcherShown() is false here: the controller learns that the menu is gone, backToChat() may
    // open the conversation, and the rebuild hides the launcher.
    _controller->setMenuMoving(_menu->state() == QAbstractAnimation::Running);
    _controller->setMenuOpen(launcherShown());
    backToChat();
    if (!_disposed) rebuild();
}

void DesktopShell::onLifecycle(LifecycleState state) {
    const bool foreground = quandrel::inForeground(state);
    // Several lifecycle states can count as the same side, so just a real crossing acts. Coming
    // forward loads at once instead of waiting for the first tick; going back pauses the feed and
    // drops the timer.
    if (foreground == _foreground) return;
    _foreground = foreground;
    if (foreground) {
        _live->resume();
        if (!_statusTimer) startStatusTimer();
        launch(loadStatus(false));
    } else {
        _live->pause();
        _statusTimer.reset();
    }
}

// ---------------------------------------------------------------- reading

std::optional<TraceRun> DesktopShell::dayRun() const {
    if (!_live) return std::nullopt;
    // The last 24 hours of recent sales ending now, as the day strip draws them.
    const QDateTime now = _live->now();
    QList<TraceSale> sales;
    for (const RecentSale& s : _live->recentSales) sales.append(TraceSale{s.confirmedAt, s.netProfit, s.currency});
    // Both ends come from one reading of the feed's clock, so the span is exactly 24 * 3600 =
    // 86400 seconds. At 15:00 it starts at 15:00 of the day before.
    return salesRun(sales, now.addSecs(-24 * 3600), now, std::nullopt, _live->dayCurrency);
}

DeskMarks DesktopShell::marks() const { return _live ? deskMarks(*_live, dayRun()) : DeskMarks{}; }

QString DesktopShell::deskReading() const {
    // The marks belong to the launcher, so they count in the reading just while it is shown. With
    // it closed, a change in the marks alone causes no rebuild.
    std::optional<DeskMarks> shownMarks;
    if (launcherShown()) shownMarks = marks();
    const std::optional<QDateTime> updatedAt = _live ? _live->updatedAt : std::nullopt;
    const QDateTime now = _live ? _live->now() : QDateTime::currentDateTime();
    return quandrel::deskReading(_figures, updatedAt, now, shownMarks);
}

QRgb DesktopShell::fleetColor() const {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const int running = int(std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; }));
    // The total goes first, the running ones second: five accounts with two running make the call
    // fleetColor(5, 2). fleetWords() below counts the same way, and the two have to agree.
    return desk::fleetColor(int(accounts.size()), running);
}

QString DesktopShell::fleetWords() const {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const int running = int(std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; }));
    return desk::fleetWords(int(accounts.size()), running);
}

// ---------------------------------------------------------------- the build

QList<ShellApp> DesktopShell::userApps() const {
    const auto& user = _ctx.get<AuthController>().state().user;
    // Without a signed-in user the list is built for someone who is no operator and has no team
    // role.
    return shellApps(l10n(), user && user->isOperator, user ? user->teamRole : std::nullopt);
}

void DesktopShell::feedLive() {
    if (!_live || _disposed) return;
    const auto& user = _ctx.get<AuthController>().state().user;
    // The role is a plain field, so it is set before setAccounts(), which then already works with
    // the role of the present user.
    _live->teamRole = user ? user->teamRole : std::nullopt;
    _live->setAccounts(_ctx.get<AccountsHolder>().state().accounts,
                       int(_ctx.get<MessagesController>().state().totalUnread()));
}

void DesktopShell::rebuild() {
    if (_disposed) return;
    ++_rebuilds;
    const auto& user = _ctx.get<AuthController>().state().user;
    // `_allApps` holds the user's sections followed by the inner ones. Look-ups by id use this
    // full list, while the launcher and the section keys use userApps() alone.
    _allApps = userApps() + shellInnerApps(l10n());
    feedLive();
    // The user may arrive after the desk was made, so this waits for the first rebuild that has
    // one and then happens once. The restore is queued because it changes the window list, which
    // would otherwise call back into the rebuild still in progress.
    if (user && !_layoutTaken) {
        _layoutTaken = true;
        const QString key = ShellController::kSaveKeyPrefix + user->id;
        QTimer::singleShot(0, this, [this, key] {
            if (!ChatLook::redesigned()) {
                _controller->restore(key, _allApps);
            } else {
                _prefs->remove(key);  // nothing survives from an earlier run under the desk design
            }
        });
    }
    // Taken after feedLive(), so that onLive() later compares with what this build really shows.
    _lastReading = deskReading();
    _oracle->setSections(_allApps);
    if (_launcher->isVisible()) _launcher->setSections(userApps(), marks());
    relayout();
    Q_EMIT rebuilt();
}

void DesktopShell::syncWindows() {
    if (_disposed) return;
    // Boxes are made once per window and kept while the window exists.
    QList<int> ids;
    for (ShellWindow* w : _controller->windows()) {
        ids.append(w->id);
        if (!_boxes.contains(w->id)) {
            auto* box = new DeskWindowBox(w, _controller, _ctx, this);
            // Hidden until relayout() knows a rectangle for it; a new child would otherwise sit at
            // the desk's corner with a default size.
            box->hide();
            _boxes.insert(w->id, box);
        }
    }
    for (auto it = _boxes.begin(); it != _boxes.end();) {
        if (!ids.contains(it.key())) {
            // The close may have begun in a button inside this very box, whose handler is then
            // still on the stack, so the deletion waits for the event loop. With boxes 1, 2 and 3
            // and windows 1 and 3 left, box 2 goes and erase() hands back the place of box 3.
            it.value()->deleteLater();
            it = _boxes.erase(it);
        } else {
            ++it;
        }
    }
}

// Works out the whole arrangement from the size and the flags, so it can be repeated at will. The
// order of the raise() calls is the stacking order, from bottom to top: windows, scrim,
// conversation, back button, launcher. Moving a block changes what covers what.
void DesktopShell::relayout() {
    const QSizeF area = size();
    const qreal w = area.width();
    const qreal h = area.height();
    _controller->setArea(area);
    const bool compact = desk::isCompact(w, h);
    const desk::DeskOrb orb = desk::deskOrb(area);
    // The column is at most 560 wide and centred. On a compact desk 400 wide, `fw` is 376 and `lc`
    // is 12, which puts the centre at x = 12 - 4 + 46 = 54 and y = 52. A larger desk takes the
    // orb's own centre.
    const qreal fw = std::min(w - 24, 560.0);
    const qreal lc = (w - fw) / 2;
    const QPointF centre = compact ? QPointF(lc - 4 + 46, 6 + 46) : QPointF(orb.cx, orb.cy);
    // The backdrop reaches 12 beyond each edge, hence 24 more in width and height. Its own origin
    // therefore lies at -12, and the focus point needs 12 added to fall on the same spot of the
    // desk: 54 becomes 66.
    _backdrop->setGeometry(-12, -12, int(w) + 24, int(h) + 24);
    _backdrop->setFocusPoint(centre + QPointF(12, 12));
    _backdrop->setRadius((compact ? 92 : orb.size) * 0.5);

    syncWindows();
    const QList<ShellWindow*> shown = _controller->shown();
    const QList<ShellWindow*> stacked = _controller->stacked();
    const ShellWindow* focused = _controller->focused();
    for (ShellWindow* window : stacked) {
        DeskWindowBox* box = _boxes.value(window->id);
        if (!box) continue;
        const std::optional<QRectF> r = _controller->rectOf(window);
        // A window without a rectangle, or with an empty one, keeps its box but hides it, so its
        // page survives. Raising each box in the order of `stacked` leaves the last one on top.
        if (r && !r->isEmpty()) {
            box->setGeometry(r->toRect());
            box->setFocused(window == focused);
            box->show();
            box->raise();
        } else {
            box->hide();
        }
    }

    const bool someShown = !shown.isEmpty();
    _scrim->setGeometry(rect());
    // The veil belongs between the windows and an open conversation; with no window shown there is
    // nothing to cover.
    _scrim->setVisible(_oracleOpen && someShown);
    if (_scrim->isVisible()) _scrim->raise();

    const bool current = !ChatLook::redesigned();
    const desk::OracleGeometry g = desk::oracleGeometry(area, ChatOnlyMode::on());
    if (_oracleOpen && !current) {
        // Kept in the tree but hidden while a window is shown.
        _oracle->setGeometry(0, int(g.top), int(w), int(h - g.top));
        _oracle->setVisible(!someShown);
    } else if (_oracleOpen) {
        // Below 600 the slot keeps 6 free on each side, so 500 gives a width of 488. From 600 on
        // it is capped and centred: a desk of 1200 gives 680 at left 260, or 960 at left 120 in
        // chat-only mode.
        const qreal slotW = w < 600 ? w - 12 : std::min(ChatOnlyMode::on() ? 960.0 : 680.0, w - 20);
        const qreal left = w < 600 ? 6 : (w - slotW) / 2;
        const qreal bottom = w < 600 ? 4 : 8;
        _oracle->setGeometry(int(left), int(g.top), int(slotW), int(h - g.top - bottom));
        _oracle->setVisible(true);
    } else {
        _oracle->hide();
    }
    if (_oracle->isVisible()) _oracle->raise();

    _back->setVisible(!current && someShown);
    if (_back->isVisible()) {
        _back->adjustSize();
        _back->move(12, 10);
        _back->raise();
    }

    const bool menuShown = launcherShown();
    // rebuild() fills just a launcher that is already visible, and it does so before coming here.
    // One that becomes visible now has to get its sections in this branch or it would appear with
    // old ones.
    if (menuShown && !_launcher->isVisible()) {
        _launcher->setGeometry(rect());
        _launcher->show();
        _launcher->setSections(userApps(), marks());
    } else if (!menuShown) {
        _launcher->hide();
    }
    _launcher->setGeometry(rect());
    if (menuShown) _launcher->raise();
}

void DesktopShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!_disposed) {
        // A new size changes no data, so the arrangement is redone without a full rebuild.
        relayout();
        if (_launcher->isVisible()) _launcher->setSections(userApps(), marks());
    }
}

// ---------------------------------------------------------------- keys

bool DesktopShell::typing() const {
    // Focus can rest on a part inside an editor, so the parents are searched too, and the nearest
    // match decides. A read-only line edit ends the search with false, because keys pressed there
    // write nothing and may serve as shortcuts.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return !edit->isReadOnly();
        if (w->inherits("QTextEdit") || w->inherits("QPlainTextEdit") || w->inherits("QAbstractSpinBox")) return true;
    }
    return false;
}

bool DesktopShell::eventFilter(QObject* watched, QEvent* event) {
    if (_disposed) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    // An app-wide filter sees an unaccepted key again at every parent: only its first delivery counts.
    if (type == QEvent::KeyPress) {
        if (QWidget* focus = QApplication::focusWidget(); focus && watched != focus) return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application. isAncestorOf() stops at window borders,
    // so a separate dialog keeps its keys even when it has the desk as parent.
    if (!widget || (widget != this && !isAncestorOf(widget)) || !isVisible()) return false;
    if (type == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
        back();
        return true;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // The back key is handled before the shortcut table, so it works while the user is typing too.
    if (key->key() == Qt::Key_Back) {
        back();
        return true;
    }
    return handleKey(key);
}

bool DesktopShell::handleKey(QKeyEvent* event) {
    // The decision is made elsewhere from this snapshot; here it is just carried out.
    // `sectionCount` comes from userApps(), and the section number of the outcome is an index into
    // that same list, so the two must not be taken from different lists.
    DeskKeyState state;
    state.typing = typing();
    state.helpShown = _helpShown;
    state.launcherWanted = launcherWanted();
    state.designCurrent = !ChatLook::redesigned();
    state.sectionCount = int(userApps().size());
    const DeskKeyOutcome outcome = deskKeyOutcome(*event, state);
    using Action = DeskKeyOutcome::Action;
    switch (outcome.action) {
        // An undecided key goes on to the focused view untouched. For every other outcome the
        // event is accepted and true is returned, so the view does not see it.
        case Action::none: return false;
        case Action::showHelp: showHelp(); break;
        case Action::hideHelp: hideHelp(); break;
        case Action::closeLauncher: closeLauncher(); break;
        case Action::askAnywhere: askAnywhere(); break;
        case Action::openSection: {
            const QList<ShellApp> apps = userApps();
            openSection(_allApps, apps.at(outcome.section).id);
            break;
        }
    }
    event->accept();
    return true;
}

// ---------------------------------------------------------------- actions

QLineEdit* DesktopShell::askFocus() const { return _oracle ? _oracle->askField() : nullptr; }

bool DesktopShell::launcherWanted() const {
    // True while the launcher is opening or fully open, false from the moment it starts to close.
    // This is the question for deciding what a key or tap should do.
    if (!_menuForward) return false;
    return _menu->state() == QAbstractAnimation::Running || _menu->currentValue().toReal() >= 1.0;
}

bool DesktopShell::launcherShown() const {
    // Differs from launcherWanted() during a closing fade: at 0.4 on the way down the launcher is
    // still shown but no longer wanted. Layout must ask this one, or the fade would be cut off.
    return _menu->state() == QAbstractAnimation::Running || _menu->currentValue().toReal() > 0.0;
}

void DesktopShell::openLauncher() {
    if (launcherWanted()) return;
    // Set before the animation is touched, since stop() and start() emit state changes whose
    // handlers read the direction.
    _menuForward = true;
    // Starting from the present value lets a launcher caught half closed turn round without a
    // jump. The full duration applies even so: from 0.6 to 1 also takes 340 ms.
    const qreal from = _menu->currentValue().isValid() ? _menu->currentValue().toReal() : 0.0;
    _menu->stop();
    _menu->setDuration(kMenuForwardMs);
    _menu->setStartValue(from);
    _menu->setEndValue(1.0);
    _menu->start();
}

void DesktopShell::closeLauncher() {
    if (!launcherWanted()) return;
    _menuForward = false;
    const qreal from = _menu->currentValue().toReal();
    _menu->stop();
    _menu->setDuration(kMenuReverseMs);
    _menu->setStartValue(from);
    _menu->setEndValue(0.0);
    _menu->start();
}

void DesktopShell::showHelp() {
    if (_helpShown) return;
    // The check above matters for this line: a second call while help is shown would replace the
    // remembered widget with whatever has focus by then.
    _focusBeforeHelp = QApplication::focusWidget();
    _helpShown = true;
    rebuild();
}

void DesktopShell::hideHelp() {
    if (!_helpShown) return;
    _helpShown = false;
    rebuild();
    // The pointer is moved into the queued call and the member cleared, so a quick reopening of
    // help can store a new one. By the time the call runs the widget may be deleted, hidden or
    // unable to take focus; the desk then takes it, so that keys still arrive.
    QPointer<QWidget> before = _focusBeforeHelp;
    _focusBeforeHelp.clear();
    QTimer::singleShot(0, this, [this, before] {
        if (before && before->isVisible() && before->focusPolicy() != Qt::NoFocus) {
            before->setFocus();
        } else {
            setFocus();
        }
    });
}

void DesktopShell::askAnywhere() {
    closeLauncher();
    _oracleOpen = true;
    rebuild();
    // Focus is asked for after the pass that shows the conversation; a field inside a hidden view
    // could not take it.
    QTimer::singleShot(0, this, [this] {
        if (QLineEdit* field = askFocus()) field->setFocus(Qt::ShortcutFocusReason);
    });
}

void DesktopShell::closeOracle() {
    // The field gives up focus even when the next line keeps the conversation open, so single-key
    // shortcuts work again.
    if (QLineEdit* field = askFocus(); field && field->hasFocus()) field->clearFocus();
    if (ChatOnlyMode::on() && _controller->shown().isEmpty()) return;  // the desk's only content stays
    _oracleOpen = false;
    rebuild();
    QTimer::singleShot(0, this, [this] {
        // Between the request and this call the conversation may have been reopened or another
        // editor entered; taking focus then would interrupt the typing.
        if (_oracleOpen || typing()) return;
        setFocus();
    });
}

void DesktopShell::signs() {
    // The conversation makes room for the launcher. In chat-only mode it returns through
    // backToChat() when the launcher has faded out, unless a window is shown by then.
    _oracleOpen = false;
    rebuild();
    openLauncher();
}

void DesktopShell::dorudodAsk(const QString& text) {
    if (_disposed) return;
    // The question enters the thread first, so the conversation opens with it already there.
    inlineAsk(_allApps, text);
    askAnywhere();
}

void DesktopShell::back() {
    // One step per press, from the top down: an open launcher closes, then the focused window's
    // navigator goes back a page, and a window with no page to go back to is minimized, not
    // closed.
    if (launcherWanted()) {
        closeLauncher();
        return;
    }
    ShellWindow* focused = _controller->focused();
    // On a desktop there is no app to leave: a back with nothing to close does nothing.
    if (!focused) return;
    if (!focused->pop()) _controller->minimize(focused->id);
}

void DesktopShell::openApp(const ShellApp& section) {
    closeLauncher();
    _controller->open(section);
}

void DesktopShell::openById(const QList<ShellApp>& sections, const QString& id) {
    if (const std::optional<ShellApp> app = shellAppById(sections, id)) _controller->open(*app);
}

void DesktopShell::openSection(const QList<ShellApp>& sections, const QString& id) {
    if (!ChatLook::redesigned()) {
        // With the current design a section is a window, so the conversation and the launcher
        // leave before it opens. In the redesigned look the same request becomes a card in the
        // conversation.
        _oracleOpen = false;
        rebuild();
        closeLauncher();
        openById(sections, id);
    } else {
        inlineSection(sections, id);
    }
}

void DesktopShell::inlineSection(const QList<ShellApp>& sections, const QString& id) {
    // Both presets are taken whatever the section is, and one that does not fit is dropped: for
    // "buying" the deal query goes into the card and the withdraw amount is discarded.
    std::optional<DealQuery> query = _ctx.get<ArbitragePreset>().take();
    std::optional<WithdrawAmount> withdraw = _ctx.get<WithdrawPreset>().take();
    const std::optional<ShellApp> found = shellAppById(sections, id);
    SectionCardOptions options;
    if (id == QLatin1String("buying")) options.query = std::move(query);
    if (id == QLatin1String("withdraw") || id == QLatin1String("balances")) options.withdraw = std::move(withdraw);
    // The table of section cards is the sections' own; an id it lacks takes the found title.
    if (!shellAppById(_allApps, id) && found) options.title = found->title;
    _thread->append(OracleEntry::answer(sectionCard(id, _live, _allApps, _ctx, std::move(options))));
    _thread->notifyChanged();
    // An open conversation already learns of the card from the thread's signal; a rebuild is
    // needed just to bring a closed one into view.
    if (!_oracleOpen) {
        _oracleOpen = true;
        rebuild();
    }
}

void DesktopShell::inlineAsk(const QList<ShellApp>& sections, const QString& text) {
    // The memory is read before the question is added, so the answer is worked out from the
    // conversation as it stood until now.
    IntentAnswer answer = understand(text, _live, sections, _thread->memory());
    _thread->append(OracleEntry::asked(text));
    if (!answer.later) {
        OracleEntryPtr entry = OracleEntry::answer(std::move(answer));
        entry->setAnswers(text);
        _thread->append(entry);
        _thread->notifyChanged();
        return;
    }
    // The answer has a part that needs waiting for, so a pending entry holds its place under the
    // question. settleLater() fills that same entry, which keeps the order right even when a later
    // question is answered sooner.
    OracleEntryPtr pending = OracleEntry::pending();
    _thread->append(pending);
    _thread->notifyChanged();
    launch(settleLater(pending, text, answer.later));
}

QCoro::Task<> DesktopShell::settleLater(OracleEntryPtr entry, QString question,
                                        std::function<QCoro::Task<IntentAnswer>()> later) {
    // After the wait nothing of the desk is used, just this guarded pointer and the coroutine's
    // own copies. That is why it can be launched without being tied to the desk.
    QPointer<OracleThread> thread = _thread;
    std::optional<IntentAnswer> card;
    std::optional<QString> failure;
    try {
        card = co_await later();
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    // The thread may be gone, or the entry no longer in it; the late answer is then dropped
    // without a trace.
    if (!thread || !thread->holds(entry)) co_return;
    entry->setPending(false);
    if (card) {
        entry->setAnswers(question);
        entry->setAnswer(std::move(*card));
    } else {
        entry->setSaid(tx(dt::askServerFailed) + failure.value_or(QString()));
    }
    thread->notifyChanged();
}

void DesktopShell::openPinned(const QList<ShellApp>& sections, const QString& question) {
    _thread->append(OracleEntry::asked(question));
    OracleEntryPtr pending = OracleEntry::pending();
    _thread->append(pending);
    _thread->notifyChanged();
    // Unlike inlineAsk(), this opens the conversation itself, because a pinned question can be
    // started while it is closed.
    askAnywhere();
    launch(askPinnedLater(pending, question, sections));
}

QCoro::Task<> DesktopShell::askPinnedLater(OracleEntryPtr entry, QString question, QList<ShellApp> sections) {
    std::optional<IntentAnswer> card;
    std::optional<QString> failure;
    try {
        // The pinned tile's own ask: the rule engine's answer, finished when it has a later part.
        IntentAnswer answer = understand(question, _live, sections, _thread->memory());
        if (answer.later) {
            std::function<QCoro::Task<IntentAnswer>()> later = answer.later;
            // Tied to the desk because the code after the wait uses its members `_disposed`,
            // `_pins` and `_thread`.
            answer = co_await tiedTo(this, later());
        }
        card = std::move(answer);
    } catch (const OwnerGone&) {
        // Has to pass on untouched: the catch-all below would turn it into a failure text, and the
        // lines after it would then use a desk that no longer exists.
        throw;
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    if (_disposed) co_return;
    entry->setPending(false);
    if (card) {
        // Must come before the next line, which moves the card's contents away.
        _pins->remember(question, *card);
        entry->setAnswer(std::move(*card));
    } else {
        entry->setSaid(tx(dt::askFailed) + failure.value_or(QString()));
    }
    _thread->notifyChanged();
}

void DesktopShell::pin(const QString& question) {
    const PinResult result = _pins->pin(question);
    std::optional<Text> notice;
    switch (result) {
        case PinResult::added: notice = dt::pinAdded; break;
        case PinResult::already: notice = dt::pinAlready; break;
        case PinResult::full: notice = dt::pinFull; break;
        case PinResult::empty: break;
    }
    if (notice) Notices::show(tx(*notice), std::nullopt, kPinNoticeMs);
}

void DesktopShell::showObject(const ShownObject& shown) {
    IntentAnswer card;
    card.glyph = shown.section;
    card.accent = shown.accent.rgba();
    card.title = shown.title;
    card.lines.append(shown.line);
    card.basis = AnswerBasis::figures;
    _thread->append(OracleEntry::answer(std::move(card)));
    _thread->notifyChanged();
    if (!_oracleOpen) {
        _oracleOpen = true;
        rebuild();
    }
}

QCoro::Task<> DesktopShell::command(QString word) {
    // Everything needed after the waits is copied here, so the command can finish without touching
    // the desk's members again.
    std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const AppContext ctx = _ctx;
    QPointer<ShellLive> live = _live;
    QString notice;
    try {
        if (word == QLatin1String("startAll") || word == QLatin1String("stopAll")) {
            const bool start = word == QLatin1String("startAll");
            const CountedResult answer = co_await client->bulkToggleBots(start);
            notice = tx(start ? dt::startedAll : dt::stoppedAll) + QString::number(answer.changed);
        } else if (word == QLatin1String("fleetStop") || word == QLatin1String("fleetRestart")) {
            const bool stop = word == QLatin1String("fleetStop");
            const qint64 n = co_await client->fleetToggle(stop);
            notice = tx(stop ? dt::fleetStoppedBefore : dt::fleetRestartedBefore) + QString::number(n) +
                     tx(dt::fleetAccountsAfter);
        } else if (const QRegularExpressionMatch m = rx(QStringLiteral("^(start|stop):(.+)$")).match(word); m.hasMatch()) {
            // For "stop:42" the first group is "stop" and the second "42". The second takes the
            // whole rest, so an id with a colon in it stays in one piece.
            const QString id = m.captured(2);
            if (m.captured(1) == QLatin1String("start")) {
                (void)co_await client->startBot(id);
                notice = tx(dt::accountStarted);
            } else {
                (void)co_await client->stopBot(id);
                notice = tx(dt::accountStopped);
            }
        } else {
            // An unknown word ends here with no notice and no reload.
            co_return;
        }
    } catch (const ApiException& e) {
        // The server may have carried out part of the work, so the feed is refreshed after a
        // failure too. The exception goes on, so the caller can tell that the command did not
        // succeed.
        Notices::show(e.message());
        if (live) launch(live->refresh());
        throw;
    }
    // Asked from the holder after the wait, to load the controller in use now. The accounts are
    // loaded before the notice, so its words match the state on screen; if this load throws, the
    // notice is not shown.
    std::shared_ptr<AccountsController> accounts = ctx.get<AccountsHolder>().controller().shared_from_this();
    co_await accounts->load();
    Notices::show(notice);
    if (live) launch(live->refresh());
}

DeskFeedActions DesktopShell::feedActions(const QList<ShellApp>& sections) {
    DeskFeedActions actions;
    // These callbacks can be kept by views beyond the desk's life, so those that need the desk
    // check a guarded pointer. The two server actions carry copies and can run to their end
    // without it.
    QPointer<DesktopShell> self(this);
    actions.onOpen = [self, sections](const QString& id) {
        if (self) self->openSection(sections, id);
    };
    actions.onStartBot = [ctx = _ctx, live = QPointer<ShellLive>(_live)](QString accountId) {
        return startBotFor(ctx, live, std::move(accountId));
    };
    actions.onDismissIssue = [ctx = _ctx](Json issue) { return dismissIssueFor(ctx, std::move(issue)); };
    actions.onOpenAccount = [self](const QString& accountId) {
        if (self) launch(self->openAccount(accountId));
    };
    actions.onAsk = [self, sections](const QString& text) {
        if (!self) return;
        self->inlineAsk(sections, text);
        self->askAnywhere();
    };
    return actions;
}

QCoro::Task<> DesktopShell::openAccount(QString accountId) {
    if (!ChatLook::redesigned()) {
        Navigator* navigator = _ctx.navigator();
        // Checked before the page is made, so no page is left without an owner.
        if (!navigator) co_return;
        // Stands for the account screen with its Steam Guard tab until that screen exists.
        auto* page = new PlaceholderScreen(_ctx, "AccountDetailScreen", dt::someAccount);
        QVariantMap arguments;
        arguments.insert(QStringLiteral("accountId"), accountId);
        arguments.insert(QStringLiteral("tab"), 3);
        (void)co_await tiedTo(this, navigator->pushForResult(page, QStringLiteral("AccountDetailScreen"), arguments));
        // The user may have changed the account on that page, so the feed is read again once it
        // closes.
        if (_live) co_await _live->refresh();
        co_return;
    }
    QString label = tx(dt::someAccount);
    if (_live) {
        for (const MarketAccount& a : _live->accounts) {
            // An account that is not in the feed, or has no label, keeps the general wording set
            // above.
            if (a.id == accountId && !a.label.isEmpty()) label = a.label;
        }
    }
    ShownObject shown;
    shown.title = tx(dt::steamTitle) + label;
    shown.section = QStringLiteral("accounts");
    shown.accent = QColor::fromRgba(desk::kCyan);
    shown.line = steamView(accountId, label);
    showObject(shown);
}

void DesktopShell::orbTapped() {
    // One layer per tap: with the conversation and the launcher both open, the first tap closes
    // the conversation and the second the launcher.
    if (_oracleOpen) {
        closeOracle();
    } else if (launcherWanted()) {
        closeLauncher();
    } else {
        askAnywhere();
    }
}

void DesktopShell::openSettings() {
    // A user whose list has no settings section gets no reaction.
    if (const std::optional<ShellApp> settings = shellAppById(_allApps, QStringLiteral("settings"))) openApp(*settings);
}

}  // namespace quandrel

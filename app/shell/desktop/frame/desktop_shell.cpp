/*
 * Builds the desk and keeps its layers in step with one plan. Accounts, messages, the window
 * controller, live data and settings signal their changes here; most lead to rebuild, which
 * refreshes sections, titles and the reading and ends in relayout. relayout computes _plan, makes
 * the layers it wants, places them and raises them in order; animation ticks then touch fades and
 * positions alone. Flags such as _oracleOpen and _helpShown hold what is open, and a change of one
 * shows after the next rebuild. Keys and mouse presses enter through eventFilter.
 */
#include "shell/desktop/frame/desktop_shell.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QScopedValueRollback>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "l10n/desk_texts.h"
#include "platform/async_utils.h"
#include "platform/frame_governor.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/preferences.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/chat_surface.h"
#include "shell/chat/current/back_to_dorudod.h"
#include "shell/core/chat_only_mode.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/cards/section_card.h"
#include "shell/cards/chat_cards.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/cards/steam_view.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/desk/day_strip.h"
#include "shell/desktop/desk/desk_heading.h"
#include "shell/desktop/desk/desk_layout.h"
#include "shell/desktop/desk/desk_scroll.h"
#include "shell/desktop/desk/desk_wordmark.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/launcher_stage.h"
#include "widgets/call_failure.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "shell/desktop/frame/pinned_tile.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/desktop/frame/economy_media.h"
#include "shell/desktop/frame/focus_ring.h"
#include "shell/desktop/desk/eye_line.h"
#include "shell/desktop/desk/now_feed.h"
#include "shell/desktop/frame/pin_store.h"
#include "shell/desktop/frame/section_swipe.h"
#include "shell/desktop/frame/shortcuts_help.h"
#include "shell/desktop/frame/split_handle.h"
#include "shell/desktop/frame/window_frame.h"
#include "shell/desktop/frame/window_previews.h"
#include "shell/desktop/frame/economy_views.h"
#include "shell/core/page_hooks.h"
#include "shell/core/placeholder_screen.h"
#include "shell/words/section_presets.h"
#include "shell/core/shell_controller.h"
#include "shell/live/shell_live.h"
#include "shell/router/router_warm_up.h"
#include "shell/router/rule_chain.h"
#include "shell/router/understand.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/dorudod_ask.h"
#include "state/messages_controller.h"
#include "state/preset_slots.h"
#include "theme/desk_chat_tones.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "platform/paced_animation.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/wall_lamp.h"
#include "widgets/kit/scenery/wall_pointer.h"
#include "widgets/kit/scenery/wall_scene.h"
#include "widgets/kit/shell_backdrop.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;

// These copies, not the constants, are read when a timer is set up, so tests can shorten them.
// They are shared by all desks in the process.
std::chrono::milliseconds gStatusInterval = DesktopShell::kStatusInterval;
std::chrono::milliseconds gTeachDelay = DesktopShell::kTeachDelay;

// Long enough for the desk's entrance to finish: the warm-up holds the thread for a few frames.
constexpr int kRouterWarmUpMs = 1200;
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
    // The base handler, which would ignore the press, is not called, so the event stays accepted
    // and does not travel on to the desk area under the veil.
    void mousePressEvent(QMouseEvent*) override {
        if (_onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The feed's two server actions, as plain coroutines: they hold what they need by value.
QCoro::Task<> startBotFor(AppContext ctx, QPointer<ShellLive> live, QString accountId) {
    // The shared pointer lives in the coroutine's frame, so the controller survives the wait even
    // if the holder gets another one meanwhile. The live store is held weakly and may be gone
    // afterwards, hence the check before the refresh.
    std::shared_ptr<AccountsController> accounts = ctx.get<AccountsHolder>().controller().shared_from_this();
    co_await accounts->toggleBot(accountId, true);
    if (live) co_await live->refresh();
}

QCoro::Task<> dismissIssueFor(AppContext ctx, Json issue) {
    std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
    // The lambda refers to the issue by reference, which holds across the wait because issue is a
    // parameter by value and so lives in the coroutine's frame. A key the issue lacks becomes an
    // empty optional and is passed on as such, not as an empty string.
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

void DesktopShell::setTimingsForTests(std::optional<std::chrono::milliseconds> status,
                                      std::optional<std::chrono::milliseconds> teach) {
    // An empty argument brings the default back, so calling this with two empty optionals undoes
    // an earlier change. A timer that already runs keeps its interval; the new values count from
    // the next startStatusTimer or teachOnce.
    gStatusInterval = status.value_or(kStatusInterval);
    gTeachDelay = teach.value_or(kTeachDelay);
}

// Makes the layers that exist for the whole life of the desk and wires them up, then calls start
// and the first rebuild. Feeds, day strips, the pinned tiles and the help are left to makeLayers,
// which makes each when a plan first wants it. The order in which children are made here does not
// settle what covers what: placeLayers raises them afresh on each layout.
DesktopShell::DesktopShell(const AppContext& context, QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _prefs(&context.get<Preferences>()),
      _controller(new ShellController(*_prefs, this)),
      _thread(new OracleThread(this)),
      _pins(new PinStore(_prefs, this)),
      _chatOnly(&context.get<ChatOnlyMode>()),
      _scrim(nullptr),
      _back(nullptr),
      _launcher(nullptr) {
    setObjectName(QStringLiteral("DesktopShell"));
    setFocusPolicy(Qt::ClickFocus);  // the desk's own focus, which Tab passes by: it shows no ring
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(tone::backdrop));
    setPalette(pal);
    // Taken here for the stored figures, the pins, the chat mode and the performance settings.
    // Without a signed-in user it stays empty, and restoreStatus then returns at once.
    if (const auto& user = _ctx.get<AuthController>().state().user) _userId = user->id;
    _wallPointer = new WallPointer(this);

    // The outer frame: animations off below in economy mode; a column of the desk area, the
    // economy offer and the taskbar.
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    _desk = new QWidget(column);
    _desk->setObjectName(QStringLiteral("desk-area"));
    _desk->setMouseTracking(true);
    // The desk area's size decides the layout, and the filter turns its resize events into
    // relayout. The shell's own resizeEvent therefore has nothing to do.
    _desk->installEventFilter(this);
    rows->addWidget(_desk, 1);
    _offer = new EconomyOffer(column);
    rows->addWidget(_offer);
    // The taskbar, hidden by the three rules.
    _taskbar = new Taskbar(_controller, _ctx, column);
    _taskbar->setObjectName(QStringLiteral("taskbar-slot"));
    _taskbar->setFixedHeight(kTaskbarHeight);
    _taskbar->setAgeWords([live = QPointer<ShellLive>(_live)]() -> std::optional<QString> {
        return live ? live->updatedAgoWords() : std::nullopt;
    });
    connect(_taskbar, &Taskbar::orbTapped, this, [this] { orbTapped(); });
    connect(_taskbar, &Taskbar::settingsRequested, this, [this] { openSettings(); });
    // A window's button while the conversation covers the windows brings that window up.
    _taskbar->setWindowTapTaken([this](int id) {
        if (!_oracleOpen || !_controller->byId(id)) return false;
        _controller->focus(id);
        _shownIds.clear();  // counts as brought up even when it was on top already
        onShell();
        return true;
    });
    rows->addWidget(_taskbar);
    _media = new EconomyMedia(ShellPerf::economy(), column, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_media);

    // One animation drives the desk's orb, the small orb over the scrim and the launcher, so their
    // poses agree when one takes the place of another. steerTurn stops and resumes it as the plan
    // asks.
    _turn = makeDorudodTurn(this);
    _turn->forward(0);
    _deskText = new QVariantAnimation(this);
    _deskText->setDuration(PacedAnimation::scaledMs(kDeskFadeMs));
    // Both ends at 1 mean a fully shown desk. aimDesk sets real ends when the plan's target
    // changes.
    _deskText->setStartValue(1.0);
    _deskText->setEndValue(1.0);
    _deskOrb = new QVariantAnimation(this);
    _deskOrb->setDuration(PacedAnimation::scaledMs(kDeskFadeMs));
    _deskOrb->setStartValue(1.0);
    _deskOrb->setEndValue(1.0);
    connect(_deskText, &QVariantAnimation::valueChanged, this, [this] { applyFades(); });
    connect(_deskOrb, &QVariantAnimation::valueChanged, this, [this] { applyFades(); });

    // ---- the layers that always exist, bottom first ----
    _backdrop = new ShellBackdrop;
    _backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    _backdropShift = new WallShift(_wallPointer, 8, _backdrop, _desk);
    _backdropShift->setAttribute(Qt::WA_TransparentForMouseEvents);
    _economyWall = new EconomyWall(QPointF(), 0, _desk);
    _economyWall->setAttribute(Qt::WA_TransparentForMouseEvents);
    _economyWall->hide();
    _wordmark = new DeskWordmark(_desk);
    _wordmark->hide();

    _orb = new Orb(_turn, QColor::fromRgba(desk::kCyan), 96);
    _orbShift = new WallShift(_wallPointer, 0, _orb, _desk);
    _orbShift->setObjectName(QStringLiteral("desk-orb"));
    // The orb's overhang and caption let the pointer through; only its square takes taps.
    _orbHit = new QWidget(_desk);
    _orbHit->setObjectName(QStringLiteral("desk-orb-hit"));
    _orbHit->setCursor(Qt::PointingHandCursor);
    _orbHit->installEventFilter(this);
    _orbMove = new QVariantAnimation(this);
    _orbMove->setDuration(PacedAnimation::scaledMs(kOrbMoveMs));
    _orbMove->setEasingCurve(QEasingCurve::OutCubic);
    connect(_orbMove, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { placeOrbBox(v.toRectF()); });

    _lamp = new WallLamp(_wallPointer, 220, _desk);
    _lamp->hide();
    // The orb's caption stands over its dorudod and the lamp's light is added over both.
    _orbStage = new LauncherStage(
        _orb->dorudod(), [this](const QWidget* w) { return w == _orb->caption(); }, this,
        [this](const QWidget* w) { return w == _lamp; });
    connect(_orb, &Orb::captionChanged, _orbStage, &LauncherStage::overChanged);
    connect(_orbMove, &QVariantAnimation::finished, this, [this] { syncOrbStage(); });
    _scrim = new DeskScrim([this] { closeOracle(); }, _desk);
    _scrim->hide();
    _topOrb = new Orb(_turn, QColor::fromRgba(desk::kCyan), 40, 0, std::nullopt, 0, _desk);
    _topOrb->setAttribute(Qt::WA_TransparentForMouseEvents);
    _topOrb->hide();

    ChatActions actions;
    // The lambda reads _allApps when it is called, not now: the list is still to be filled by the
    // first rebuild and is replaced on each later one.
    actions.openSection = [this](const QString& id) { openNamedSection(_allApps, id); };
    actions.context = _ctx;
    actions.command = [this](StepAction action) { return command(std::move(action)); };
    actions.signs = [this] { signs(); };
    actions.close = [this] { closeOracle(); };
    actions.pin = [this](const QString& q) { pin(q); };
    actions.openInApp = [this](const QUrl& url) {
        skinServices(_ctx).openVenueInApp(_desk, url, QString());
        return true;
    };
    // The live store has to exist before the chat surface and the inline hosts below, which are
    // all handed its pointer.
    ensureLive();
    ChatSurfaceSetup chat;
    chat.live = _live;
    chat.sections = _allApps;
    chat.thread = _thread;
    chat.userId = _userId;
    chat.actions = std::move(actions);
    chat.parent = _desk;
    _chat = makeChatSurface(ChatDesign::parse(), std::move(chat));
    _oracle = _chat->view();
    _oracle->setObjectName(QStringLiteral("oracle-slot"));
    {
        // The panels in the conversation find their services here.
        InlineServices services;
        services.openSection = HostCall<const QString&>::bound(this, &DesktopShell::openFromPanel);
        services.ask = HostCall<const QString&>::bound(this, &DesktopShell::inlineAsk);
        services.showObject = HostCall<const ShownObject&>::bound(this, &DesktopShell::showObject);
        services.live = _live;
        _inlineHost = new InlineHost(std::move(services), nullptr, this);
        _inlineHost->hide();
        _inlineHost->attachTo(_oracle);
        // The panels in the windows read the same store; they ask nothing of the conversation.
        InlineServices windows;
        windows.live = _live;
        _windowHost = new InlineHost(std::move(windows), nullptr, this);
        _windowHost->hide();
    }
    _oracle->hide();
    _oracleEnter = new QVariantAnimation(this);
    _oracleEnter->setDuration(PacedAnimation::scaledMs(kOracleEnterMs));
    _oracleEnter->setStartValue(0.0);
    _oracleEnter->setEndValue(1.0);
    _oracleEnter->setEasingCurve(QEasingCurve::OutCubic);
    // Each step reads the resting place from the current plan, so a layout during the entrance is
    // followed. At t = 0.5 the view stands 12 below its place at half opacity. At t = 1 the effect
    // is taken off, so the conversation is painted directly again and not through an off-screen
    // picture.
    connect(_oracleEnter, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qreal t = v.toReal();
        const QRect rest = _plan.oracleRect.toRect();
        _oracle->move(rest.left(), rest.top() + int(std::lround(24 * (1 - t))));
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_oracle->graphicsEffect());
        if (t >= 1) {
            _oracle->setGraphicsEffect(nullptr);
            return;
        }
        if (!effect) {
            effect = new QGraphicsOpacityEffect(_oracle);
            _oracle->setGraphicsEffect(effect);
        }
        effect->setOpacity(t);
    });

    _back = new BackToDorudod(
        [this] {
            for (ShellWindow* w : _controller->shown()) _controller->close(w->id);
            // Set after the loop on purpose. Closing a window can move the focus to another one,
            // which closeOracleForRaisedWindow takes for a window brought forward and answers by
            // clearing this flag.
            _oracleOpen = true;
            rebuild();
        },
        _desk);
    // The key is offered to the window before any widget: the layers over the windows close first.
    _back->setCoveredWhile([this] { return _helpShown || launcherWanted() || oracleOverWindows(); });
    _back->hide();
    _resizePreview = new ResizePreviewLayer(_controller, _desk);
    _dropPreview = new DropPreviewLayer(_controller, _desk);
    // Made once; a change of the split's axis turns it.
    QPointer<ShellController> controller = _controller;
    _split = new SplitHandle(
        [controller](qreal d) {
            if (!controller) return;
            const QRectF room = controller->room();
            const qreal length = controller->sideBySide() ? room.width() : room.height();
            // The drag comes in pixels and the split is a share of the room along the dividing
            // axis: 50 pixels in a room 1000 wide add 0.05. The check before it keeps an empty
            // room from dividing by zero.
            if (length > 0) controller->setSplit(controller->split() + d / length);
        },
        [controller] {
            if (controller) controller->settled();
        },
        _controller->sideBySide(), _desk);
    _split->hide();
    // The launcher owns its flight; the desk opens and dismisses it and follows its progress.
    _launcher = new Launcher(_turn, _desk);
    _launcher->hide();
    connect(_launcher, &Launcher::chosen, this, [this](const ShellApp& app, QPointF) {
        closeLauncher();
        openApp(app);
    });
    connect(_launcher, &Launcher::closeAsked, this, [this] { closeLauncher(); });
    // Progress arrives on every step of the flight, so it changes opacities alone; the full
    // rebuild is left to movingChanged, through onMenuStatus.
    connect(_launcher, &Launcher::progressChanged, this, [this] { applyFades(); });
    connect(_launcher, &Launcher::movingChanged, this, [this] { onMenuStatus(); });

    _focusRing = new FocusRing(_desk);
    // Keys of the focused views inside the desk reach the desk's handler first.
    qApp->installEventFilter(this);
    // A focus that falls off the desk's controls (the control went with a rebuild) goes back to
    // the ask field, not to whatever the focus chain reaches first (the demo's exit). A control
    // beside the desk that a press gave the focus keeps it: taken away before the release, the
    // press never clicks.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Acts when the focus leaves the desk: old must lie inside it and now outside or nowhere.
        // A focus moving between two widgets of the desk, or coming in from elsewhere, is left
        // alone.
        if (_disposed || !old || !isAncestorOf(old) || (now && isAncestorOf(now))) return;
        if (now && QGuiApplication::mouseButtons() != Qt::NoButton) return;
        if (!now || (aroundDesk(now) && now->window() == window())) focusAskSoon();
    });
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, [this] { rebuild(); });
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, [this] { rebuild(); });
    connect(&_ctx.get<MessagesController>(), &Holder::changed, this, [this] { rebuild(); });
    // A drag's start and end change how windows are placed, not which sections or figures exist,
    // so laying out again is enough.
    connect(_controller, &ShellController::draggingChanged, this, [this] { relayout(); });

    start();
    rebuild();
}

DesktopShell::~DesktopShell() { dispose(); }

// ---------------------------------------------------------------- start and end

void DesktopShell::start() {
    // Connects the sources and sets off the first loads. Most loads wait for the next pass of the
    // event loop, after the constructor has done its first rebuild. The timers name this desk as
    // their context, so Qt drops them if the desk is destroyed first.
    DorudodAsk::attach(this, [this](const QString& text) { dorudodAsk(text); });
    ShellPerf::start(_userId);
    ensureLive();
    connect(_live, &ShellLive::changed, this, &DesktopShell::onLive);
    connect(_thread, &OracleThread::changed, this, &DesktopShell::onThread);
    connect(_pins, &PinStore::changed, this, &DesktopShell::onShell);
    // Started after its changed signal is connected, so a first change is not missed.
    _live->start();
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, &DesktopShell::onShell);
    connect(&ShellPerf::notifier(), &ShellPerf::economyChanged, this, &DesktopShell::onShell);
    connect(_controller, &ShellController::changed, this, &DesktopShell::onShell);
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, &DesktopShell::onLifecycle);
    _foreground = quandrel::inForeground(AppLifecycle::instance().state());
    // Pins are read a pass later; the store's changed signal, connected above, then brings the
    // tiles on screen through onShell.
    QTimer::singleShot(0, this, [this] { _pins->load(_userId); });
    connect(_chatOnly, &Holder::changed, this, &DesktopShell::onChatMode);
    QTimer::singleShot(0, this, [this] {
        // The user's choice, and always on for this run under any look but the first.
        _chatOnly->begin(_userId);
        onChatMode();
    });
    // The figures kept from an earlier run are shown first, then the accounts are loaded, so the
    // desk has numbers while the server answers.
    QTimer::singleShot(0, this, [this] { launch(restoreThenLoad()); });
    if (_foreground) startStatusTimer();
    QTimer::singleShot(0, this, [this] { teachOnce(); });
    // Warmed up with the sections as they stand when the timer fires, by which time the first
    // rebuild has filled _allApps.
    QTimer::singleShot(kRouterWarmUpMs, this, [this] {
        if (!_disposed) warmUpRouter(_live, _allApps);
    });
}

void DesktopShell::dispose() {
    // Runs once, from the destructor or from an earlier direct call. The flag goes up before
    // anything is stopped, so slots and posted lambdas that check it return at once while the
    // parts are taken down.
    if (_disposed) return;
    _disposed = true;
    qApp->removeEventFilter(this);
    DorudodAsk::detach(this);
    disconnect(&AppLifecycle::instance(), nullptr, this, nullptr);
    // The children go after this destructor: the focus they drop must not reach a desk half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    _statusTimer.reset();
    disconnect(&ShellPerf::notifier(), nullptr, this, nullptr);
    // Each source is disconnected before it is disposed of, so a signal it sends while closing
    // does not start a rebuild on a desk that is half gone. The live store goes last because the
    // parts before it were handed its pointer.
    disconnect(_controller, nullptr, this, nullptr);
    _controller->dispose();
    _deskText->stop();
    _deskOrb->stop();
    _launcher->jumpTo(0, true);
    _turn->stop();
    _orbMove->stop();
    _oracleEnter->stop();
    for (DeskWindow& view : _windows) view.move->stop();
    disconnect(_live, nullptr, this, nullptr);
    disconnect(_chatOnly, nullptr, this, nullptr);
    disconnect(_thread, nullptr, this, nullptr);
    _thread->dispose();
    disconnect(_pins, nullptr, this, nullptr);
    _pins->dispose();
    _live->dispose();
}

// Makes the live store if there is none and points the inline hosts at it. In the constructor the
// hosts do not exist yet and are given the store when they are made. The lambda looks the client
// up in the holder on each call, so the store can reach a client that has replaced the first.
void DesktopShell::ensureLive() {
    if (_live) return;
    const AppContext ctx = _ctx;
    _live = new ShellLive(_ctx.get<ApiClientHolder>().get(), [ctx] { return ctx.get<ApiClientHolder>().get(); }, this);
    if (_inlineHost) {
        InlineServices services = _inlineHost->services();
        services.live = _live;
        _inlineHost->replace(std::move(services));
    }
    if (_windowHost) {
        InlineServices windows;
        windows.live = _live;
        _windowHost->replace(std::move(windows));
    }
}

// The timer has no parent and belongs to the unique pointer: resetting that pointer stops the
// updates, and a second call here replaces the old timer rather than adding one. The first tick
// comes after a whole interval, so a caller that needs figures at once launches loadStatus itself,
// as onLifecycle does.
void DesktopShell::startStatusTimer() {
    _statusTimer = std::make_unique<QTimer>();
    _statusTimer->setInterval(gStatusInterval);
    connect(_statusTimer.get(), &QTimer::timeout, this, [this] { launch(loadStatus(false)); });
    _statusTimer->start();
}

QCoro::Task<> DesktopShell::loadStatus(bool atStart) {
    // The controller is held across the wait: a change of user replaces it in the holder.
    std::shared_ptr<AccountsController> accounts = _ctx.get<AccountsHolder>().controller().shared_from_this();
    try {
        std::optional<std::chrono::milliseconds> age;
        if (atStart) age = kStatusMaxAge;
        co_await accounts->load(age);
    } catch (...) {
        // The next tick or the return to the foreground tries again.
    }
}

QCoro::Task<> DesktopShell::restoreThenLoad() {
    restoreStatus();
    co_await tiedTo(this, loadStatus(true));
}

// Puts the figures saved under the user's id back on the desk. The overview is read before the
// health record, and both share one try block: an overview that does not parse also skips the
// health record. Nothing is reported in that case, and the rebuild at the end runs either way.
void DesktopShell::restoreStatus() {
    if (!_userId) return;
    const std::optional<QString> overview = _prefs->string(QStringLiteral("home.overview.") + *_userId);
    const std::optional<QString> health = _prefs->string(QStringLiteral("home.health.") + *_userId);
    try {
        if (overview) {
            const Json o = parseJson(overview->toUtf8());
            if (!o.is_object()) throw JsonReadError("not an object");
            _figures.weekProfitMinor = jr::optRounded(o, "profitPerWeekMinor");
            _figures.weekCurrency = jr::optString(o, "currency").value_or(QStringLiteral("RUB"));
            // Cleared before the check, so an overview without a profit leaves no text from an
            // earlier value. With a profit the text carries its sign, a plus included.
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
            if (issues && issues->is_array()) {
                // An array of two issues gives 2 and an empty array gives 0. A record without an
                // array clears the count instead, which means unknown rather than healthy.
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
    // In chat-only mode the method returns before the key is saved, so the hint is still due once
    // that mode is off. Otherwise the key is saved before the delay: a desk closed in the
    // meantime, or one that has windows by then, does not get the hint later.
    if (_prefs->boolValue(kTaughtKey, false)) return;
    if (_chatOnly->on()) return;
    _prefs->setBool(kTaughtKey, true);
    // A timer the desk owns: the hint goes with the desk, and nothing waits on past it.
    QTimer::singleShot(gTeachDelay, this, [this] {
        if (!_disposed && _controller->windows().isEmpty()) openLauncher();
    });
}

// ---------------------------------------------------------------- listeners

void DesktopShell::takeFiguresFromLive() {
    if (!_live) return;
    if (_live->weekProfitMinor) {
        _figures.weekProfitMinor = _live->weekProfitMinor;
        _figures.weekCurrency = _live->weekCurrency;
        _figures.weekProfitText = _live->weekProfitText();
    }
    if (_live->issuesLoaded) _figures.healthCount = int(_live->issues.size());
}

void DesktopShell::backToChat() {
    // In chat-only mode the conversation returns when nothing else is on screen: no launcher, not
    // even one still closing, and no shown window. This sets the flag alone; the caller has to
    // rebuild, or compare the flag as onLive does.
    if (_chatOnly->on() && !_oracleOpen && !launcherShown() && _controller->shown().isEmpty()) _oracleOpen = true;
}

void DesktopShell::onLive() {
    if (_disposed) return;
    takeFiguresFromLive();
    // The store can signal changes that do not alter what the desk shows. A rebuild follows if the
    // reading differs from the last one built, or if backToChat has just opened the conversation.
    // The fresh reading is passed along so that rebuild need not work it out again.
    const bool wasOpen = _oracleOpen;
    backToChat();
    DeskRead read = readDesk();
    if (read.reading != _lastReading || wasOpen != _oracleOpen) rebuild(std::move(read));
}

void DesktopShell::onShell() {
    if (_disposed) return;
    takeFiguresFromLive();
    // The order counts: a window brought up first closes the conversation, then backToChat may
    // reopen it, which it does when no window is shown. The other way round, a conversation opened
    // by backToChat could be closed again in the same pass.
    closeOracleForRaisedWindow();
    backToChat();
    rebuild();
}

void DesktopShell::onThread() {
    const bool thinking = _thread->thinking();
    // The thread signals each change of its entries, but the desk depends on one thing, whether an
    // answer is being worked on. Only a turn of that flag rebuilds, which changes the orb's energy
    // and the plan.
    if (thinking == _thinking) return;
    _thinking = thinking;
    if (!_disposed) rebuild();
}

void DesktopShell::onChatMode() {
    if (_disposed) return;
    if (_chatOnly->on()) {
        closeLauncher();
        // Switching the mode on opens the conversation if no window is shown. With a window on
        // screen a closed conversation stays closed, so the window is not covered. Switching the
        // mode off leaves the flag as it is.
        if (_oracleOpen || _controller->shown().isEmpty()) _oracleOpen = true;
    }
    rebuild();
}

// Runs when the launcher starts or stops moving, and directly from openLauncher. The controller is
// told both whether the launcher moves and whether any of it is on screen. When it has gone
// completely the keys return to the ask field.
void DesktopShell::onMenuStatus() {
    _controller->setMenuMoving(_launcher->moving());
    _controller->setMenuOpen(launcherShown());
    backToChat();
    if (_disposed) return;
    rebuild();
    if (!launcherShown()) focusAskSoon();
}

void DesktopShell::focusAskSoon() {
    // After this pass: the field must stand on screen to take the focus. A text field the user
    // is typing in keeps it, and so does an open sheet (the one under a sheet that closed).
    QTimer::singleShot(0, this, [this] {
        // Checked when the timer fires, not when it was set, because a sheet may have opened or
        // the user may have begun typing in between. Several requests in one pass do no harm: once
        // the field has the focus, the later ones see typing and return.
        if (_disposed || typing() || ModalSheet::around(QApplication::focusWidget())) return;
        QWidget* field = askFocus();
        if (_oracleOpen && !launcherShown() && !_helpShown && field && field->isVisible()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The field is away (the signs or the help stand over it): the desk keeps the keys
        // rather than the control beside it the chain falls on (the demo's exit).
        QWidget* now = QApplication::focusWidget();
        // The desk takes the focus when nobody has it, or when it sits on a widget beside the desk
        // on the same page. A focus already inside the desk, in another window or in a sheet is
        // left where it is.
        if (isVisible() && (!now || (now != this && !isAncestorOf(now) && aroundDesk(now)))) setFocus(Qt::OtherFocusReason);
    });
}

void DesktopShell::closeOracleForRaisedWindow() {
    // A window the user brings on screen or forward stands above the conversation.
    QList<int> shown;
    for (ShellWindow* w : _controller->shown()) shown.append(w->id);
    const ShellWindow* focused = _controller->focused();
    const std::optional<int> focusedId = focused ? std::optional<int>(focused->id) : std::nullopt;
    // Compares with the picture kept from the last call. Going from windows 1 and 2 to 1, 2 and 3
    // counts as raised. So does going from 1 and 2 to 1 alone when the focus passes from 2 to 1.
    // Losing the last focused window does not count, as there is no new id to bring forward.
    const bool raised = std::any_of(shown.begin(), shown.end(), [this](int id) { return !_shownIds.contains(id); }) ||
                        (focusedId && focusedId != _focusedId);
    // Stored before the early return, so the next call compares with what is on screen now even if
    // nothing was raised.
    _shownIds = shown;
    _focusedId = focusedId;
    if (!raised) return;
    _oracleOpen = false;
    // The keys go to the window brought up, not to whatever the focus chain falls on.
    if (focusedId) focusWindowSoon(*focusedId);
}

void DesktopShell::onLifecycle(LifecycleState state) {
    const bool foreground = quandrel::inForeground(state);
    // Several lifecycle states can count as foreground, so only a crossing between foreground and
    // background acts. In the background neither the live store nor the status timer runs; on
    // return the accounts are loaded at once, as the new timer would wait a whole interval first.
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
    return DayStrip::dayRun(*_live);
}

DeskMarks DesktopShell::marks() const { return _live ? deskMarks(*_live, dayRun()) : DeskMarks{}; }

DesktopShell::DeskRead DesktopShell::readDesk() const {
    DeskRead read;
    // Marks are worked out while the launcher is on screen. Otherwise the reading is built from
    // empty marks, so a change in the marks alone does not make onLive rebuild a desk that shows
    // none of them.
    if (launcherShown()) read.marks = marks();
    const std::optional<QDateTime> updatedAt = _live ? _live->updatedAt : std::nullopt;
    const QDateTime now = _live ? _live->now() : QDateTime::currentDateTime();
    read.reading = quandrel::deskReading(_figures, updatedAt, now, read.marks);
    return read;
}

// The pair is the number of accounts, then the number running. Both are plain ints, so a caller
// that unpacks them the other way round would still compile.
std::pair<int, int> DesktopShell::fleetNumbers() const {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const int running = int(std::count_if(accounts.begin(), accounts.end(), [](const MarketAccount& a) { return a.running; }));
    return {int(accounts.size()), running};
}

QRgb DesktopShell::fleetColor() const {
    const auto [accounts, running] = fleetNumbers();
    return desk::fleetColor(accounts, running);
}

std::optional<QString> DesktopShell::fleetCount() const {
    const auto [accounts, running] = fleetNumbers();
    return desk::fleetCount(accounts, running);
}

QString DesktopShell::fleetWords() const {
    const auto [accounts, running] = fleetNumbers();
    return desk::fleetWords(accounts, running);
}

// ---------------------------------------------------------------- the build

QList<ShellApp> DesktopShell::userApps() const {
    // Without a signed-in user the list is made for someone who is no operator and has no role.
    // The inner sections are not in this list: the digit keys count along it and the launcher
    // shows it, while _allApps adds the inner ones.
    const auto& user = _ctx.get<AuthController>().state().user;
    return shellApps(l10n(), user && user->isOperator, user ? user->teamRole : std::nullopt);
}

void DesktopShell::feedLive() {
    // Hands the store the role, the accounts and the unread count. rebuild calls this before
    // readDesk, so the reading and the layers made later in the same pass draw on the current
    // accounts.
    if (!_live || _disposed) return;
    const auto& user = _ctx.get<AuthController>().state().user;
    _live->setTeamRole(user ? user->teamRole : std::nullopt);
    _live->setAccounts(_ctx.get<AccountsHolder>().state().accounts,
                       int(_ctx.get<MessagesController>().state().totalUnread()));
}

// Refreshes everything that depends on data and then lays out. Sections come first because the
// titles, the saved window layout, the chat and the launcher use them. A reading passed in is used
// as it is; without one it is read here, after the store has been fed.
void DesktopShell::rebuild(std::optional<DeskRead> read) {
    if (_disposed) return;
    ++_rebuilds;
    const auto& user = _ctx.get<AuthController>().state().user;
    _allApps = userApps() + shellInnerApps(l10n());
    _controller->retitle(_allApps);
    feedLive();
    // The saved windows are taken up once for this desk, at the first rebuild that knows a user.
    // The flag is set now although the restore runs a pass later, so rebuilds in between do not
    // queue a second one.
    if (user && !_layoutTaken) {
        _layoutTaken = true;
        const QString key = ShellController::kSaveKeyPrefix + user->id;
        QTimer::singleShot(0, this, [this, key] {
            if (_chat->opensWindows()) {
                _controller->restore(key, _allApps);
            } else {
                _prefs->remove(key);  // nothing survives from an earlier run under the desk design
            }
        });
    }
    if (!read) read = readDesk();
    // Kept for onLive, which rebuilds when a new reading differs from this one.
    _lastReading = read->reading;
    _chat->setSections(_allApps);
    // A hidden launcher is not fed; openLauncher feeds it just before it opens. The marks are
    // moved out of the reading, so read->marks must not be used after this.
    if (_launcher->isVisible()) feedLauncher(std::move(read->marks));
    relayout();
    Q_EMIT rebuilt();
}

void DesktopShell::changeEvent(QEvent* event) {
    // The section rows carry their titles in the language they were made in.
    if (event->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(event);
}

// Brings the views in line with the controller's windows: makes the ones that are new and removes
// those whose window is gone. placeWindows calls this first and then decides what is shown and
// where.
void DesktopShell::syncWindows() {
    if (_disposed) return;
    // Each window's view is made once and kept while the window exists, shown or not.
    QList<int> ids;
    for (ShellWindow* w : _controller->windows()) {
        ids.append(w->id);
        if (_windows.contains(w->id)) continue;
        DeskWindow view;
        view.frame = new WindowFrame(w, _controller, _ctx);
        const int id = w->id;
        // The frame's callbacks hold the desk area and the controller weakly, as the frame may
        // outlive either while the shell is being taken down. Pointer positions arrive in screen
        // coordinates and are mapped to the desk area, the space in which the controller places
        // windows.
        QPointer<QWidget> desk = _desk;
        QPointer<ShellController> controller = _controller;
        view.frame->setOnCarry([desk, controller, id](QPointF global) {
            if (desk && controller) controller->carryAt(id, desk->mapFromGlobal(global));
        });
        view.frame->setOnDrop([desk, controller, id](QPointF global) {
            if (desk && controller) controller->snapAt(id, desk->mapFromGlobal(global));
        });
        // The frame sits in the entrance wrapper and that in the swipe host, a child of the desk
        // area. The host is what gets geometry, stacking and visibility. It starts hidden, and
        // placeWindows takes a hidden host straight to its place instead of letting it glide in.
        view.appear = new WindowAppear(view.frame);
        view.host = new SectionSwipe(_controller, id, view.appear, _desk);
        view.host->setProperty("deskKey", QString(QStringLiteral("w") + QString::number(id)));
        if (_windowHost) _windowHost->attachTo(view.host);
        view.host->hide();
        view.move = new QVariantAnimation(view.host);
        view.move->setDuration(PacedAnimation::scaledMs(kWindowMoveMs));
        view.move->setEasingCurve(QEasingCurve::OutCubic);
        QWidget* host = view.host;
        connect(view.move, &QVariantAnimation::valueChanged, host, [host](const QVariant& v) { host->setGeometry(v.toRect()); });
        _windows.insert(id, view);
    }
    for (auto it = _windows.begin(); it != _windows.end();) {
        if (!ids.contains(it.key())) {
            // The glide is stopped and the host hidden at once, but the host is deleted later: the
            // close may come from a button inside it whose click is still being handled. The
            // animation is the host's child and goes with it. erase gives the next iterator, so
            // this branch must not advance.
            it->move->stop();
            it->host->hide();
            it->host->deleteLater();
            it = _windows.erase(it);
        } else {
            ++it;
        }
    }
}

WindowFrame* DesktopShell::windowFrame(int windowId) const {
    // Null for an id without a view, which also happens between a window's opening and the next
    // layout. Callers check for it.
    const auto it = _windows.constFind(windowId);
    return it == _windows.cend() ? nullptr : it->frame;
}

QWidget* DesktopShell::windowHost(int windowId) const {
    const auto it = _windows.constFind(windowId);
    return it == _windows.cend() ? nullptr : it->host;
}

// True when nothing on the desk moves or is about to move. Running animations alone do not tell:
// aimDesk stores its targets now and starts the fades a pass later, so the current values are
// compared with the targets as well.
bool DesktopShell::atRest() const {
    const auto running = [](const QVariantAnimation* a) { return a->state() == QAbstractAnimation::Running; };
    // A fade is aimed on the pass after the one that wants it.
    const QVariant orb = _deskOrb->currentValue();
    if (running(_deskText) || running(_deskOrb) || deskTextValue() != _deskTextTarget ||
        (orb.isValid() ? orb.toReal() : 1.0) != _deskOrbTarget)
        return false;
    if (running(_orbMove) || running(_oracleEnter) || _launcher->moving()) return false;
    for (const DeskWindow& view : _windows) {
        if (running(view.move)) return false;
        if (view.host->isHidden()) continue;
        // A window on stage has to stand exactly at its aim, and its entrance, its swipe and its
        // frame must be done too. Hidden hosts are skipped above, once their glide is known to
        // have stopped.
        if ((view.aim && view.host->geometry() != *view.aim) || view.appear->running() || view.host->settling() ||
            !view.frame->atRest())
            return false;
    }
    return true;
}

desk::DeskInputs DesktopShell::deskInputs() const {
    // Gathers all that planDesk depends on into plain values, so the plan can be worked out
    // without widgets. The size is the desk area's, without taskbar or offer, while windowWidth is
    // that of the whole top-level window.
    desk::DeskInputs in;
    in.area = _desk->size();
    in.windowWidth = window() ? window()->width() : width();
    in.oracleOpen = _oracleOpen;
    in.shownCount = int(_controller->shown().size());
    in.windowsEmpty = _controller->windows().isEmpty();
    in.launcherClosed = !launcherShown();
    in.economy = ShellPerf::economy();
    in.designCurrent = _chat->opensWindows();
    in.chatOnly = _chatOnly->on();
    in.pinsExist = !_pins->isEmpty();
    in.thinking = _thread->thinking();
    in.mayMove = ShellPerf::mayMove();
    in.reflectionOn = WallDepth::reflection();
    in.backHeight = _back->sizeHint().height();
    return in;
}

void DesktopShell::relayout() {
    // Settles the geometry in stages: the taskbar's visibility fixes the area, the area goes to
    // the controller, and the plan is made from inputs read again after that. Planning from the
    // first inputs could count windows that the new size has just hidden or brought back.
    if (_disposed || !_live) return;
    const desk::DeskInputs in = deskInputs();
    // The taskbar leaves the column before the area is measured: the area is what stays.
    const bool barHidden = desk::taskbarHidden(in);
    if (_taskbar->isHidden() != barHidden) {
        _taskbar->setHidden(barHidden);
        // Activating the layout gives the desk area its new size now, so the lines below measure
        // the right one. That resize can bring a second relayout inside this one through
        // eventFilter; the taskbar already has its new state by then, so the nesting goes no
        // deeper.
        if (QLayout* l = _taskbar->parentWidget()->layout()) l->activate();
    }
    _controller->setOneAtATime(false);  // a desktop has no on-screen keyboard to make room for
    _controller->setArea(QSizeF(_desk->size()));
    // Read after the manager knows the size: a new size can move windows between shown and
    // hidden, and it notifies nobody.
    const desk::DeskInputs sized = deskInputs();
    _taskbar->follow();
    _plan = desk::planDesk(sized);
    _controller->setTopInset(_plan.windowsTop);
    aimDesk(_plan.deskTarget);
    steerTurn(_plan);
    _wallPointer->setArea(sized.area);
    if (!_plan.liveEffects) _wallPointer->clearPosition();
    if (_media->economy() != sized.economy) _media->setEconomy(sized.economy);
    // Layers are made before they are placed, since placeLayers skips those that do not exist.
    makeLayers(_plan);
    placeLayers(_plan);
}

void DesktopShell::aimDesk(qreal target) {
    // Layouts come often and mostly with the same target; returning here keeps a running fade from
    // being started again by each of them.
    if (target == _deskTextTarget && target == _deskOrbTarget) return;
    _deskTextTarget = target;
    _deskOrbTarget = target;
    // After this pass, and only while the desk is still there.
    QTimer::singleShot(0, this, [this] {
        if (_disposed) return;
        for (auto [anim, to] : {std::pair{_deskText, _deskTextTarget}, std::pair{_deskOrb, _deskOrbTarget}}) {
            // Each fade starts from where it stands, so one turned round halfway goes back from
            // there without a jump. The targets are read when the timer fires: if the aim goes
            // from 1 to 0 and back to 1 in one pass, both timers aim at 1.
            const qreal from = anim->currentValue().isValid() ? anim->currentValue().toReal() : 1.0;
            anim->stop();
            anim->setStartValue(from);
            anim->setEndValue(to);
            anim->start();
        }
    });
}

void DesktopShell::steerTurn(const desk::DeskPlan& plan) {
    if (!plan.turns) {
        if (_turn->isRunning()) _turn->stop();
    } else if (!_turn->isRunning()) {
        // Goes on from the pose at which it stopped: a value of 0.4 continues at 0.4, while a
        // finished turn, at 1, begins again at 0.
        _turn->forward(_turn->value() >= 1 ? 0 : _turn->value());
    }
}

qreal DesktopShell::deskTextValue() const {
    const QVariant v = _deskText->currentValue();
    return v.isValid() ? v.toReal() : 1.0;
}

qreal DesktopShell::fadeValue() const {
    // The fainter of the two wins. With the launcher at 0.3 and the desk text at 0.5 the result is
    // min(0.7, 0.5) = 0.5, so the desk's layers do not brighten while either of the two holds them
    // back.
    return std::min(1.0 - _launcher->progress(), deskTextValue());
}

namespace {

// Sets a layer's opacity; a layer faded out is hidden, so it neither paints nor ticks.
void fadeLayer(QWidget* layer, bool wanted, qreal opacity) {
    // Layers made on demand may still be null, and applyFades passes them in without checking.
    if (!layer) return;
    const bool show = wanted && opacity > 0.001;
    if (show) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect());
        // At full opacity the effect is removed, because a widget with an effect is first drawn
        // into an off-screen picture. syncOrbStage also takes a missing effect as the sign that
        // the orb is not fading.
        if (opacity >= 0.999) {
            if (effect) layer->setGraphicsEffect(nullptr);
        } else {
            if (!effect) {
                effect = new QGraphicsOpacityEffect(layer);
                layer->setGraphicsEffect(effect);
            }
            effect->setOpacity(opacity);
        }
    }
    if (layer->isVisible() != show) layer->setVisible(show);
}

// Rounds a planned rectangle to pixels. A height of zero in the plan means that the view decides:
// it is asked for its height at this width, or for its size hint if its height does not depend on
// the width. A planned width of 300.4 asks for the height at 300.
QRect heightOf(const QRectF& r, QWidget* view) {
    const int h = r.height() > 0 ? int(r.height()) : (view->hasHeightForWidth() ? view->heightForWidth(int(r.width()))
                                                                                : view->sizeHint().height());
    return QRect(int(std::lround(r.left())), int(std::lround(r.top())), int(std::lround(r.width())), h);
}

}  // namespace

// Runs on every step of the fades and the launcher's flight, so it sets opacity and visibility and
// leaves geometry alone. The headings, strips and compact column follow both the launcher and the
// desk text; the feeds and pinned tiles follow the text alone; the orb has its own fade, used when
// the plan lets it fade.
void DesktopShell::applyFades() {
    if (_disposed) return;
    const qreal fade = fadeValue();
    const qreal text = deskTextValue();
    const QVariant o = _deskOrb->currentValue();
    const qreal orb = o.isValid() ? o.toReal() : 1.0;
    const desk::DeskPlan& p = _plan;
    fadeLayer(_wordmark, p.wordmark, fade);
    fadeLayer(_eyeLine, p.eyeLine, fade);
    fadeLayer(_wideStrip, p.wideStrip, fade);
    fadeLayer(_compactHeading, p.compactHeading, fade);
    fadeLayer(_compactColumn, p.compactColumn, fade);
    fadeLayer(_centredFeed, p.feed == desk::DeskPlan::Feed::centred, text);
    fadeLayer(_sideFeed, p.feed == desk::DeskPlan::Feed::side, text);
    fadeLayer(_pinnedSlot, p.pinnedColumn, text);
    fadeLayer(_orbShift, p.orbShown, p.orbFades ? orb : 1.0);
    // The tap square follows the orb, so that no invisible square takes taps after the orb has
    // gone.
    _orbHit->setVisible(!_orbShift->isHidden());
    // A hidden dorudod makes no poses (the open launcher's own stands where it was).
    _orb->setAnimation(_orbShift->isHidden() ? nullptr : _turn);
    syncOrbStage();
}

void DesktopShell::setKeepsOrbStage(bool keep) {
    _keepsOrbStage = keep;
    syncOrbStage();
}

void DesktopShell::syncOrbStage() {
    if (_disposed || !_orbStage) return;
    const HoloDorudod* dorudod = _orb->dorudod();
    // Only a still orb with nothing but its caption and the lamp over it: a fade, a move, the
    // launcher, the conversation, the keys' help or a window over it make every frame new.
    bool on = _keepsOrbStage && !_orbShift->isHidden() && !_orbShift->graphicsEffect() && dorudod->isVisible() &&
              _orbMove->state() != QAbstractAnimation::Running && !_oracleOpen && !_helpShown && !launcherShown() &&
              !(_scrim && _scrim->isVisible());
    if (on) {
        // The dorudod's square in the desk area's coordinates, the same space as the hosts'
        // geometry and the children's positions compared with it below.
        const QRect box(dorudod->mapTo(_desk, QPoint(0, 0)), dorudod->size());
        for (const DeskWindow& view : _windows)
            if (!view.host->isHidden() && view.host->geometry().intersects(box)) on = false;
        // A change under it is seen by what Qt paints of it around the box: a layer (or a
        // piece of one) lying wholly inside the box would change unseen.
        const std::function<bool(const QWidget*, QPoint)> reachesOut = [&](const QWidget* w, QPoint at) {
            // A layer that misses the box, or covers part of it and reaches past its edge, passes;
            // one lying wholly inside fails. Children are tested in the same way at their position
            // on the desk, so a wide feed with a small label inside the box fails because of the
            // label. The tap square is let through, although it lies on the orb.
            const QRect r(at, w->size());
            if (!r.intersects(box)) return true;
            if (w != _orbHit && box.contains(r)) return false;
            for (const QObject* child : w->children()) {
                const auto* c = qobject_cast<const QWidget*>(child);
                if (c && !c->isWindow() && !c->isHidden() && !reachesOut(c, at + c->pos())) return false;
            }
            return true;
        };
        // children() lists siblings from the bottom up, so the loop ends at the orb: just the
        // layers under it are tested here. Those that can come over it are covered by the
        // conditions and the window test above.
        for (const QObject* child : _desk->children()) {
            if (child == _orbShift) break;
            const auto* w = qobject_cast<const QWidget*>(child);
            if (on && w && !w->isHidden() && !reachesOut(w, w->pos())) on = false;
        }
    }
    // This is a reference to the live child list, and stackUnder reorders it. Positions are
    // therefore looked up again after a move, and orbAt holds good only until the first one.
    const QObjectList& layers = _desk->children();
    const qsizetype orbAt = layers.indexOf(_orbShift);
    if (on) {
        // The tap square and the lamp go under the orb, which takes no pointer: nothing
        // see-through stands over the dorudod, so Qt repaints its steps alone.
        if (layers.indexOf(_orbHit) > orbAt) _orbHit->stackUnder(_orbShift);
        if (layers.indexOf(_lamp) > layers.indexOf(_orbShift)) _lamp->stackUnder(_orbShift);
    } else if (_orbStage->isOn() && layers.indexOf(_orbHit) < orbAt) {
        // Back over the orb, right above it: whatever lies under the orb stays under it.
        const auto putOver = [&layers](QWidget* layer, QWidget* under) {
            // Looks for the first widget above the given one and slips the layer just beneath it.
            // Children that are not widgets, such as layouts or timers, are passed over, as is the
            // layer itself. If nothing stands higher, raising the layer gives the same place.
            for (qsizetype i = layers.indexOf(under) + 1; i < layers.size(); ++i) {
                auto* next = qobject_cast<QWidget*>(layers[i]);
                if (next && next != layer) {
                    layer->stackUnder(next);
                    return;
                }
            }
            layer->raise();
        };
        putOver(_orbHit, _orbShift);
        if (layers.indexOf(_lamp) < layers.indexOf(_orbShift)) putOver(_lamp, _orbHit);
    }
    _orb->keepDorudodOnTop(on);
    _orbStage->setOn(on);
}

NowFeed* DesktopShell::makeFeed(int maxItems, int maxDeals, bool phone, QWidget* parent) {
    const DeskFeedActions desk = feedActions(_allApps);
    NowFeedActions actions;
    actions.open = desk.onOpen;
    actions.startBot = desk.onStartBot;
    actions.dismissIssue = desk.onDismissIssue;
    // The feed expects a coroutine here while the desk's action is a plain callback, so this wraps
    // it. The task ends as soon as the callback returns and does not wait until the account's page
    // is closed.
    actions.openAccount = [open = desk.onOpenAccount](QString accountId) -> QCoro::Task<> {
        if (open) open(accountId);
        co_return;
    };
    actions.ask = desk.onAsk;
    NowFeedSetup setup = NowFeedSetup::centredColumn(std::move(actions), _userId);
    setup.maxItems = maxItems;
    setup.maxDeals = maxDeals;
    setup.phone = phone;
    return new NowFeed(_ctx, *_live, std::move(setup), parent);
}

PinnedTiles* DesktopShell::makeTiles(QWidget* parent) {
    auto* tiles = new PinnedTiles(_pins, _live, _allApps, {}, parent);
    tiles->setObjectName(QStringLiteral("pinned-tiles-slot"));
    // A tile hands over its question alone. openPinned then writes it into the conversation and
    // has it answered again there.
    connect(tiles, &PinnedTiles::openRequested, this, [this](const QString& question) { openPinned(_allApps, question); });
    return tiles;
}

DeskScroll* DesktopShell::makeColumn(bool phone, int maxItems, int maxDeals, qreal trace) {
    auto* strip = new DayStrip(*_live, [this](const QString& id) { openSection(_allApps, id); }, true, trace);
    // The feed's factory borrows the arguments of this method by reference, so it has to be run
    // before makeColumn returns. A factory kept for later would need them by value.
    return DeskScroll::column(
        strip, [&](QWidget* parent) { return makeFeed(maxItems, maxDeals, phone, parent); },
        [this](QWidget* parent) {
            // The pinned tiles join the column, 14 below the feed, when pins exist.
            PinnedTiles* tiles = makeTiles(parent);
            tiles->setVisible(!_pins->isEmpty());
            return tiles;
        },
        phone, _desk);
}

// Makes a layer the first time a plan wants it and keeps it from then on; a plan that does not
// want it just has it hidden by fadeLayer. A desk that is never compact thus never builds the
// compact column, and a feed keeps its state when the window's width goes back and forth.
void DesktopShell::makeLayers(const desk::DeskPlan& p) {
    if (p.eyeLine && !_eyeLine) {
        _eyeLine = new EyeLine(*_live, false, _desk);
        _eyeLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (p.wideStrip && !_wideStrip) {
        _wideStrip = new DayStrip(*_live, [this](const QString& id) { openSection(_allApps, id); }, false, p.traceHeight, _desk);
    }
    if (p.compactHeading && !_compactHeading) _compactHeading = new DeskHeading(*_live, [this] { askAnywhere(); }, _desk);
    if (p.compactColumn && !_compactColumn) _compactColumn = makeColumn(true, 4, 4, 64);
    // The feed: a centred column on a desk that is not wide, the right side of a wide one.
    if (p.feed == desk::DeskPlan::Feed::centred && !_centredFeed) _centredFeed = makeColumn(false, 3, 3, 0);
    // The feed is made without a parent and handed to the scroll view that shows it.
    if (p.feed == desk::DeskPlan::Feed::side && !_sideFeed) _sideFeed = new DeskScroll(makeFeed(6, 5, false, nullptr), _desk);
    if (p.pinnedColumn && !_pinnedSlot) {
        _pinnedSlot = makeTiles(_desk);
        _pinnedSlot->setObjectName(QStringLiteral("pinned-tiles-column"));
    }
    if (_helpShown && !_help)
        _help = new ShortcutsHelp([this] { hideHelp(); }, _desk, style::shortcutsHelp, _chat->opensWindows());
}

void DesktopShell::placeBackdrop(const desk::DeskPlan& p, QList<QWidget*>& order) {
    // The still wall in economy mode, the painted one otherwise.
    const QSize area = _desk->size();
    if (ShellPerf::economy()) {
        _economyWall->setGeometry(0, 0, area.width(), area.height());
        _economyWall->setGlow(p.backdropCentre, p.backdropRadius);
        _economyWall->show();
        _backdropShift->hide();
        order.append(_economyWall);
    } else {
        _economyWall->hide();
        _backdropShift->setDepth(p.liveEffects ? 8 : 0);
        // The wall reaches 12 past each edge of the desk, so a shift after the pointer does not
        // bare the edge. Its own origin thus lies at (-12, -12), and the focus point is moved by
        // the same 12: desk point (100, 50) is (112, 62) in the backdrop.
        _backdropShift->setGeometry(-12, -12, area.width() + 24, area.height() + 24);
        _backdrop->setFocusPoint(p.backdropCentre + QPointF(12, 12));
        _backdrop->setRadius(p.backdropRadius);
        _backdrop->setScene(WallScene(!p.compact, QColor::fromRgba(fleetColor())));
        _backdropShift->show();
        order.append(_backdropShift);
    }
}

// Sets the geometry of the layers that exist and appends them to the order, bottom first. Opacity
// and visibility are not decided here; placeLayers ends with applyFades, which does that from the
// same plan.
void DesktopShell::placeDeskLayers(const desk::DeskPlan& p, QList<QWidget*>& order) {
    _wordmark->place(p, _desk->width());
    order.append(_wordmark);
    if (_eyeLine) {
        _eyeLine->setGeometry(heightOf(p.eyeLineRect, _eyeLine));
        order.append(_eyeLine);
    }
    if (_wideStrip) {
        if (p.wideStrip) _wideStrip->setTraceHeight(p.traceHeight);
        _wideStrip->setGeometry(heightOf(p.wideStripRect, _wideStrip));
        order.append(_wideStrip);
    }
    // A tap anywhere on the compact heading asks.
    if (_compactHeading) {
        _compactHeading->setGeometry(p.compactHeadingRect.toRect());
        order.append(_compactHeading);
    }
    // The compact column: the day strip, the phone feed and the tiles.
    if (_compactColumn) {
        _compactColumn->setGeometry(p.compactColumnRect.toRect());
        order.append(_compactColumn);
    }
    // The plan has a single feed rectangle, meant for the feed it names. The other feed keeps its
    // last geometry, so it is not squeezed into a place of the wrong shape while hidden.
    if (_centredFeed && p.feed == desk::DeskPlan::Feed::centred) _centredFeed->setGeometry(p.feedRect.toRect());
    if (_sideFeed && p.feed == desk::DeskPlan::Feed::side) _sideFeed->setGeometry(p.feedRect.toRect());
    if (_centredFeed) order.append(_centredFeed);
    if (_sideFeed) order.append(_sideFeed);
    // The pinned tiles' column, 300 wide at the left of a wide desk.
    if (_pinnedSlot) {
        _pinnedSlot->setGeometry(p.pinnedRect.toRect());
        order.append(_pinnedSlot);
    }
}

void DesktopShell::placeOrb(const desk::DeskPlan& p, QList<QWidget*>& order) {
    // Moves between its three placements.
    const bool thinking = _thread->thinking();
    _orb->setColor(QColor::fromRgba(fleetColor()));
    _orb->setEnergy(thinking ? 1 : 0);
    _orb->setReflection(_oracleOpen ? 0 : p.reflection);
    std::optional<OrbIdle> idle;
    if (p.caption) {
        const desk::IdleCaption c =
            desk::idleCaption(p, _desk->height(), fleetWords(), _figures.weekProfitText, _figures.weekProfitMinor);
        idle = OrbIdle{c.caption, c.figure, QColor::fromRgba(c.figureColor), c.compact};
    }
    // Layouts are frequent and mostly leave the caption alone. Comparing first keeps setIdle, and
    // the caption change it may announce, to the times when a word, figure, colour or the form
    // differs. Two empty captions count as equal.
    const auto sameIdle = [](const std::optional<OrbIdle>& a, const std::optional<OrbIdle>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->caption == b->caption && a->figure == b->figure && a->figureColor == b->figureColor &&
                      a->compact == b->compact);
    };
    if (!sameIdle(idle, _orbIdle)) {
        _orbIdle = idle;
        _orb->setIdle(idle);
    }
    _orbShift->setDepth(p.liveEffects && !_oracleOpen ? 3 : 0);
    if (_orbAim != p.orbBox) {
        const bool first = !_orbAim;
        _orbAim = p.orbBox;
        _orbMove->stop();
        // The first placement, a move from an empty box and reduced motion all go straight to the
        // place. Otherwise the orb glides from where it is now, not from its former aim, so a
        // change during a move bends the path without a jump.
        if (first || _orbNow.isEmpty() || PacedAnimation::motionReduced()) {
            placeOrbBox(p.orbBox);
        } else {
            _orbMove->setStartValue(_orbNow);
            _orbMove->setEndValue(p.orbBox);
            _orbMove->start();
        }
    } else if (_orbMove->state() != QAbstractAnimation::Running) {
        placeOrbBox(_orbNow);  // the caption may have changed the orb's height
    }
    order.append(_orbShift);
    order.append(_orbHit);
}

void DesktopShell::placeOracle(const desk::DeskPlan& p, QList<QWidget*>& order) {
    if (p.oracle != desk::DeskPlan::Oracle::none) {
        // Read before the view is shown, since afterwards every pass would look alike. It marks
        // the one pass in which the conversation appears, and that pass starts the entrance and
        // asks for the focus.
        const bool entering = _oracle->isHidden();
        _oracle->setGeometry(p.oracleRect.toRect());
        _oracle->setVisible(true);
        if (entering) focusAskSoon();
        // The slot enters rising from 24 below as it fades in; a pass on the way lets it go on.
        if (entering && p.oracle == desk::DeskPlan::Oracle::slot && !PacedAnimation::motionReduced()) {
            _oracleEnter->stop();
            _oracleEnter->start();
        } else if (_oracleEnter->state() == QAbstractAnimation::Running) {
            // setGeometry above has put the view at its resting place, so a layout during the
            // entrance must add the remaining drop again: at 0.75 the view stands 24 * 0.25 = 6
            // below. Without this it would jump up until the next step.
            _oracle->move(_oracle->x(), p.oracleRect.toRect().top() + int(std::lround(24 * (1 - _oracleEnter->currentValue().toReal()))));
        }
    } else {
        // Closing during the entrance stops it and removes the half-faded effect, so the view is
        // clean when it is next shown.
        _oracleEnter->stop();
        _oracle->setGraphicsEffect(nullptr);
        _oracle->hide();
    }
    order.append(_oracle);
}

void DesktopShell::placeSplit(const desk::DeskPlan& p, QList<QWidget*>& order) {
    // Between two windows of a small desk.
    if (!p.splitHandle) {
        _split->hide();
        return;
    }
    const bool vertical = _controller->sideBySide();
    _split->setVertical(vertical);
    const qreal split = _controller->split();
    const QRectF room = _controller->room();
    if (vertical) {
        // The strip starts 14 before the dividing line, so the line runs inside the strip and can
        // be gripped from both sides. A room 1000 wide split at 0.5 puts the left edge at 486.
        _split->setGeometry(int(room.width() * split - 14), int(room.top()), SplitHandle::kStrip, int(room.height()));
    } else {
        _split->setGeometry(0, int(room.top() + room.height() * split - 14), int(room.width()), SplitHandle::kStrip);
    }
    _split->show();
    order.append(_split);
}

void DesktopShell::placeLayers(const desk::DeskPlan& p) {
    const QSizeF area = _desk->size();
    const qreal w = area.width();
    const qreal h = area.height();
    const QColor fleet = QColor::fromRgba(fleetColor());
    _taskbar->setFleet(fleet, fleetCount());
    _taskbar->setOrbLit(launcherWanted() || _oracleOpen);
    // Every layer is appended from the bottom up and raised at the end in that order, so the place
    // of an append decides what covers what. A new layer has to be appended where it belongs; one
    // left out sinks beneath the raised ones.
    QList<QWidget*> order;
    placeBackdrop(p, order);
    placeDeskLayers(p, order);
    placeOrb(p, order);

    _lamp->setRadius(p.lampRadius);
    _lamp->setGeometry(0, 0, int(w), int(h));
    _lamp->setVisible(p.lamp);
    order.append(_lamp);

    // Comes before the loop because it makes the hosts of new windows. They are appended in the
    // controller's stacking order, so the last one ends on top of the others.
    placeWindows(p);
    for (ShellWindow* window : _controller->stacked()) {
        if (QWidget* host = windowHost(window->id)) order.append(host);
    }

    // The scrim and the orb over it.
    _scrim->setGeometry(0, 0, int(w), int(h));
    _scrim->setVisible(p.scrim);
    order.append(_scrim);
    if (p.topOrb) {
        const desk::OracleGeometry g = desk::oracleGeometry(area, _chatOnly->on());
        _topOrb->setColor(fleet);
        _topOrb->setEnergy(_thread->thinking() ? 1 : 0);
        if (_topOrb->orbSize() != g.orb) _topOrb->setOrbSize(g.orb);
        _topOrb->moveSquareTo(QPoint(int(g.orbLeft), int(g.orbTop)));
    }
    _topOrb->setVisible(p.topOrb);
    // Without the turn, the hidden small orb makes no poses.
    _topOrb->setAnimation(p.topOrb ? _turn : nullptr);
    order.append(_topOrb);

    placeOracle(p, order);

    _back->setVisible(p.backToDorudod);
    if (p.backToDorudod) {
        _back->adjustSize();
        _back->move(12, 10);  // a desktop window has no top inset
    }
    order.append(_back);

    for (QWidget* preview : {static_cast<QWidget*>(_resizePreview), static_cast<QWidget*>(_dropPreview)}) {
        preview->setGeometry(0, 0, int(w), int(h));
        order.append(preview);
    }

    placeSplit(p, order);

    // The launcher, over the whole area, shows itself while it flies or stands open.
    _launcher->setGeometry(0, 0, int(w), int(h));
    _launcher->setReflection(p.someShown ? 0 : p.reflection);
    _launcher->setSignLight(!ShellPerf::economy());
    if (launcherShown()) feedLauncher();
    order.append(_launcher);

    if (_help) {
        _help->setGeometry(0, 0, int(w), int(h));
        _help->setVisible(_helpShown);
        order.append(_help);
    }

    order.append(_focusRing);

    // Raising each in turn rebuilds the whole stack and also puts the tap square and the lamp back
    // over the orb. applyFades has to follow: through syncOrbStage it moves them under the orb
    // again when the still orb has its own stage.
    for (QWidget* layer : order) layer->raise();
    applyFades();
}

void DesktopShell::placeWindows(const desk::DeskPlan& p) {
    syncWindows();
    const QList<ShellWindow*> stacked = _controller->stacked();
    // Rectangles, covered flags and windows share one index, so every stacked window adds an
    // entry, an empty one if it has no place on the desk.
    QList<std::optional<QRectF>> rects;
    for (ShellWindow* window : stacked) rects.append(_controller->rectOf(window));
    const QList<bool> covered = desk::coveredFlags(rects);
    const ShellWindow* focused = _controller->focused();
    const bool dragging = _controller->dragging();
    for (qsizetype i = 0; i < stacked.size(); ++i) {
        ShellWindow* window = stacked[i];
        auto it = _windows.find(window->id);
        if (it == _windows.end()) continue;
        DeskWindow& view = *it;
        view.frame->setFocused(window == focused);
        view.frame->setCovered(covered[i]);
        const std::optional<QRectF>& r = rects[i];
        if (r && !r->isEmpty() && p.windowsUnder) {
            // Under the conversation: unseen where it stands, and back at its place when it goes.
            view.move->stop();
            view.aim.reset();
            view.host->hide();
        } else if (r && !r->isEmpty()) {
            // On stage: glides to its place, or follows the pointer at once while dragged.
            const QRect target = WindowFrame::geometryFor(*r);
            const bool wasHidden = view.host->isHidden();
            // A host that was hidden goes straight to its place, as its old geometry says nothing
            // about where the user last saw it. A dragged window has to stay under the pointer, so
            // it does not glide either.
            if (wasHidden || dragging || PacedAnimation::motionReduced()) {
                view.move->stop();
                view.host->setGeometry(target);
            } else if (view.aim != target) {
                // Reached when the aim differs from the last one, so further layouts during a
                // glide do not start it anew. The new glide begins at the present geometry,
                // wherever the old one had got to.
                view.move->stop();
                view.move->setStartValue(view.host->geometry());
                view.move->setEndValue(target);
                view.move->start();
            }
            view.aim = target;
            if (wasHidden) view.host->show();
        } else {
            // Off stage: kept built at its own size, hidden, so its tickers stay muted.
            view.move->stop();
            view.aim.reset();
            const QRectF own = window->rect;
            // Keeps the page at a workable size while hidden: a stored size of 200 by 5000 becomes
            // 320 by 4000.
            const int ww = int(std::clamp<qreal>(own.width(), 320, 4000));
            const int wh = int(std::clamp<qreal>(own.height(), 280, 4000));
            view.host->hide();
            view.host->setGeometry(0, 0, ww, wh);
        }
    }
}

void DesktopShell::placeOrbBox(const QRectF& box) {
    _orbNow = box;
    if (_orb->orbSize() != box.width()) _orb->setOrbSize(box.width());
    // The orb's widget is larger than its square, so it is moved back by the square's offset
    // inside it. With the box at (100, 200) and the square at (10, 20) in the widget, the widget
    // goes to (90, 180). The size is set first because the offset and the hint are read after it.
    _orbShift->setGeometry(QRect(box.topLeft().toPoint() - _orb->squareRect().topLeft(), _orb->sizeHint()));
    _orbHit->setGeometry(box.toRect());
}

void DesktopShell::orbTap() {
    // A tap on the desk's orb leads to the ask field and does not close an open conversation. The
    // taskbar's orb goes through orbTapped instead, which closes it.
    if (_oracleOpen) {
        if (QWidget* field = askFocus()) field->setFocus(Qt::MouseFocusReason);
    } else {
        askAnywhere();
    }
}

void DesktopShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);  // the desk area's own resize lays the desk out
}

// ---------------------------------------------------------------- keys

bool DesktopShell::typing() const {
    // Climbs from the focused widget to its ancestors, because an editor or spin box may have its
    // focus on an inner child. A read-only line edit counts as not typing, so shortcuts such as
    // "?" and the digits still work there.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return !edit->isReadOnly();
        if (w->inherits("QTextEdit") || w->inherits("QPlainTextEdit") || w->inherits("QAbstractSpinBox")) return true;
    }
    return false;
}

// Sees the events of the whole application, besides those of the desk area and the tap square.
// Returning true ends an event here. Down to the test for key and mouse presses the code mostly
// watches and lets events pass; after it come the shortcuts and the back button, which consume
// what they handle.
bool DesktopShell::eventFilter(QObject* watched, QEvent* event) {
    if (_disposed) return false;
    const QEvent::Type type = event->type();
    if (watched == _desk) {
        if (type == QEvent::Resize) relayout();
        if (type == QEvent::Leave) _wallPointer->clearPosition();
    }
    // The press is swallowed so that it does not reach the desk below. The tap counts on the
    // release, and with the left button alone.
    if (watched == _orbHit && type == QEvent::MouseButtonPress) return true;
    if (watched == _orbHit && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        orbTap();
        return true;
    }
    if (type == QEvent::MouseMove && _plan.liveEffects) {
        // The wall follows the pointer over the desk; the desk is not rebuilt for it.
        if (auto* w = qobject_cast<QWidget*>(watched); w && (w == _desk || _desk->isAncestorOf(w)))
            _wallPointer->setPosition(_desk->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition()));
    }
    // A sheet that goes leaves the focus wherever the focus chain puts it: back to the ask field.
    if (type == QEvent::Hide && qobject_cast<ModalSheet*>(watched)) focusAskSoon();
    // The window coming forward gives the keys to the first control of its chain (the demo's
    // exit): on the desk they belong to the field.
    if (type == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && isVisible() && !isAncestorOf(w) && aroundDesk(w))
            focusAskSoon();
    }
    // A press on a control of the conversation that takes no focus (a card's button) leaves
    // the keys with the ask field once its work is done.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && _oracle && _oracle->isAncestorOf(w) &&
                                                        !(w->focusPolicy() & Qt::ClickFocus))
            focusAskSoon();
    }
    // The same once a button reached by Tab was pressed from the keyboard (on the key that
    // clicks it: Space on its release, Enter on its press).
    if (type == QEvent::KeyRelease || type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool clicks = type == QEvent::KeyRelease ? key == Qt::Key_Space : key == Qt::Key_Return || key == Qt::Key_Enter;
        if (auto* b = qobject_cast<QAbstractButton*>(watched); clicks && b && _oracle && _oracle->isAncestorOf(b))
            focusAskSoon();
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
    // An app-wide filter sees an unaccepted key again at every parent: only its first delivery counts.
    if (type == QEvent::KeyPress) {
        if (QWidget* focus = QApplication::focusWidget(); focus && watched != focus) return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Escape closes the open launcher wherever in this window the focus is.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !_helpShown &&
        launcherWanted() && widget && isVisible() && widget->window() == window()) {
        // Reached when the help is not open. With the help over the launcher, Escape goes on to
        // handleKey, which closes the help first and leaves the launcher for the next press.
        closeLauncher();
        event->accept();
        return true;
    }
    if (!widget || !isVisible()) return false;
    if (type == QEvent::MouseButtonPress) {
        // The mouse's back button counts inside the desk only; other presses pass through
        // untouched.
        if (widget != this && !isAncestorOf(widget)) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
        back();
        return true;
    }
    if (!aroundDesk(widget)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Back) {
        back();
        return true;
    }
    // Shortcuts come before text. "/" typed on the desk opens the conversation rather than landing
    // in the field, and "1" opens the first section where sections open as windows. In a look
    // without windows no shortcut claims "1", so it goes into the ask field.
    return handleKey(key) || typeIntoField(key);
}

bool DesktopShell::aroundDesk(const QWidget* widget) const {
    if (!widget || widget->window() != window()) return false;
    // Ancestors count too, because the keys may rest on the top-level window or on a container
    // around the desk when no control has the focus.
    if (widget == this || isAncestorOf(widget) || widget->isAncestorOf(this)) return true;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const ModalSheet*>(w)) return false;
    // Beside the desk on its page: under the nearest container the two share, below the
    // navigator whose page the desk is.
    const QWidget* page = this;
    while (page->parentWidget() && !qobject_cast<const Navigator*>(page->parentWidget())) page = page->parentWidget();
    // The loop has climbed to the page the desk belongs to, or to the topmost widget if there is
    // no navigator. Whatever else lies in that page counts as beside the desk.
    if (page->isAncestorOf(widget)) return true;
    // The bar that navigator shows above its pages (the demo's) stands beside the desk too.
    const auto* nav = qobject_cast<const Navigator*>(page->parentWidget());
    const QWidget* banner = nav ? nav->banner() : nullptr;
    return banner && (banner == widget || banner->isAncestorOf(widget));
}

// Lets the user start typing with the focus on the desk or on a button: the field takes the focus
// and the first character is not lost. Shift may be held, so "A" goes through, while Ctrl+A does
// not. A space is left out, since it presses the focused button.
bool DesktopShell::typeIntoField(QKeyEvent* event) {
    const QString text = event->text();
    // The field may not take the focus (its window is not the active one): the copy handed on
    // would then come back here as a key of no focused widget, over and over.
    if (_typingIn || text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() || typing()) return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QWidget* field = askFocus();
    if (!_oracleOpen || launcherShown() || _helpShown || !field || !field->isVisible()) return false;
    field->setFocus(Qt::OtherFocusReason);
    // The original event is on its way to another widget, so a copy with the same key, text and
    // native codes is sent to the field. The original is then accepted to keep it from acting a
    // second time.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                   event->nativeModifiers(), text, event->isAutoRepeat(), ushort(event->count()));
    // Raises the guard tested at the top for as long as the copy is being delivered, and puts it
    // back on leaving the method. Should the copy come round to this filter, it is turned away
    // there.
    const QScopedValueRollback<bool> handing(_typingIn, true);
    QApplication::sendEvent(field, &copy);
    event->accept();
    return true;
}

bool DesktopShell::handleKey(QKeyEvent* event) {
    // Takes a snapshot of the desk, lets deskKeyOutcome decide and carries the decision out. A key
    // without an action returns false unaccepted, so eventFilter can offer it to the ask field.
    DeskKeyState state;
    state.typing = typing();
    state.helpShown = _helpShown;
    state.launcherWanted = launcherWanted();
    state.oracleOverWindows = oracleOverWindows();
    state.designCurrent = _chat->opensWindows();
    state.sectionCount = int(userApps().size());
    const DeskKeyOutcome outcome = deskKeyOutcome(*event, state);
    using Action = DeskKeyOutcome::Action;
    switch (outcome.action) {
        case Action::none: return false;
        case Action::showHelp: showHelp(); break;
        case Action::hideHelp: hideHelp(); break;
        case Action::closeLauncher: closeLauncher(); break;
        case Action::closeOracle: closeOracle(); break;
        case Action::askAnywhere: askAnywhere(); break;
        case Action::openSection: {
            // The index was checked against the size of this same list, so at() stays in range.
            // The section is then opened by its id from _allApps, where positions need not be
            // relied on.
            const QList<ShellApp> apps = userApps();
            openSection(_allApps, apps.at(outcome.section).id);
            break;
        }
    }
    event->accept();
    return true;
}

// ---------------------------------------------------------------- actions

QWidget* DesktopShell::askFocus() const { return _chat ? _chat->askField() : nullptr; }

OracleView* DesktopShell::oracleView() const { return qobject_cast<OracleView*>(_oracle); }

bool DesktopShell::launcherWanted() const { return _launcher->isWanted(); }

// Differs from launcherWanted while closing: a dismissed launcher is still on screen, and counts
// here until its flight has ended and its progress is back at 0.
bool DesktopShell::launcherShown() const { return _launcher->moving() || _launcher->progress() > 0.0; }

// Brings the launcher's sections, marks, badges, open windows and colour up to date. Marks that
// the caller already has are taken over, otherwise they are worked out here. Badges are keyed by
// section id and left out at zero, so no sign carries a 0.
void DesktopShell::feedLauncher(std::optional<DeskMarks> shown) {
    _launcher->setSections(userApps());
    _launcher->setMarks(shown ? std::move(*shown) : marks());
    QHash<QString, QString> badges;
    if (const int unread = int(_ctx.get<MessagesController>().state().totalUnread()); unread > 0)
        badges.insert(QStringLiteral("messages"), QString::number(unread));
    if (_figures.healthCount && *_figures.healthCount > 0)
        badges.insert(QStringLiteral("health"), QString::number(*_figures.healthCount));
    _launcher->setBadges(badges);
    QSet<QString> open;
    for (ShellWindow* window : _controller->windows()) open.insert(window->app.id);
    _launcher->setOpenIds(open);
    _launcher->setColor(QColor::fromRgba(fleetColor()));
    // Over a shown window the desk behind is shaded, so the signs' labels read over its figures.
    // A closing launcher keeps its shade: the window a choice opens must not darken as it comes.
    if (_launcher->isWanted() || !_launcher->isShownNow()) _launcher->setDim(!_controller->shown().isEmpty());
}

void DesktopShell::openLauncher() {
    if (launcherWanted()) return;
    // The geometry and contents are set before the opening starts, since the last layout may have
    // passed over a hidden launcher's contents. onMenuStatus is called at the end so that the
    // controller and the layers learn of it in this same call.
    _launcher->setGeometry(_desk->rect());
    feedLauncher();
    _launcher->open();
    // Turned back while closing, it takes the shade the windows shown now ask for.
    _launcher->setDim(!_controller->shown().isEmpty());
    onMenuStatus();
}

void DesktopShell::closeLauncher() {
    if (!launcherWanted()) return;
    _launcher->dismiss();
}

void DesktopShell::showHelp() {
    if (_helpShown) return;
    // Taken before the rebuild, which makes and shows the help and may move the focus. hideHelp
    // gives the keys back to this widget.
    _focusBeforeHelp = QApplication::focusWidget();
    _helpShown = true;
    rebuild();
}

void DesktopShell::hideHelp() {
    if (!_helpShown) return;
    _helpShown = false;
    rebuild();
    QPointer<QWidget> before = _focusBeforeHelp;
    _focusBeforeHelp.clear();
    // Waits a pass so that the help is gone. The widget from before may have been deleted, hidden
    // or barred from focus since then; in that case the desk itself takes the keys, so shortcuts
    // go on working.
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
    // The focus is set a pass later, when the rebuild has placed and shown the field. A field
    // still hidden could not take it.
    QTimer::singleShot(0, this, [this] {
        if (QWidget* field = askFocus()) field->setFocus(Qt::ShortcutFocusReason);
    });
}

void DesktopShell::closeOracle() {
    // The field lets go of the focus in every case, even if the conversation then stays because
    // chat-only mode has nothing else to show.
    if (QWidget* field = askFocus(); field && field->hasFocus()) field->clearFocus();
    if (_chatOnly->on() && _controller->shown().isEmpty()) return;  // the desk's only content stays
    _oracleOpen = false;
    rebuild();
    // The window the conversation stood over takes the keys back, so the next Escape is its.
    if (const ShellWindow* focused = _controller->focused(); focused && _controller->rectOf(focused)) {
        focusWindowSoon(focused->id);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        // By now the conversation may have been opened again, or the user may be typing elsewhere;
        // then the desk does not take the keys.
        if (_oracleOpen || typing()) return;
        setFocus();
    });
}

bool DesktopShell::oracleOverWindows() const { return _oracleOpen && !_controller->shown().isEmpty(); }

void DesktopShell::focusWindowSoon(int id) {
    QTimer::singleShot(0, this, [this, id] {
        // Everything is looked up again by id when the timer fires, as the window may have been
        // closed or covered since. If the focus already lies inside the window, it stays with that
        // control and is not pulled up to the frame.
        if (_disposed || _oracleOpen) return;
        QWidget* host = windowHost(id);
        WindowFrame* frame = windowFrame(id);
        QWidget* focus = QApplication::focusWidget();
        if (!host || !frame || !host->isVisible() || (focus && host->isAncestorOf(focus))) return;
        frame->setFocus(Qt::OtherFocusReason);
    });
}

void DesktopShell::signs() {
    // rebuild does not itself call backToChat, so even in chat-only mode the conversation stays
    // closed until the launcher has opened over the desk.
    _oracleOpen = false;
    rebuild();
    openLauncher();
}

void DesktopShell::dorudodAsk(const QString& text) {
    if (_disposed) return;
    inlineAsk(text);
    askAnywhere();
}

void DesktopShell::back() {
    // Goes back one step at a time: an open launcher closes first, then the focused window goes
    // back a page, and a window with no page to leave is minimized. The windows themselves are not
    // closed by this.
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
    if (_chat->opensWindows()) {
        // The conversation would cover the new window, so it is closed and the desk rebuilt before
        // the launcher is dismissed and the window opened. An id that is not in the list still
        // closes both but opens nothing.
        _oracleOpen = false;
        rebuild();
        closeLauncher();
        openById(sections, id);
    } else {
        inlineSection(sections, id);
    }
}

void DesktopShell::inlineSection(const QList<ShellApp>& sections, const QString& id) {
    // Both presets are taken out whatever section is opened, and dropped if they are not meant for
    // it: the query serves buying, the amount serves withdraw and balances. One left behind would
    // turn up in a section opened later for another reason.
    std::optional<DealQuery> query = _ctx.get<ArbitragePreset>().take();
    std::optional<WithdrawAmount> withdraw = _ctx.get<WithdrawPreset>().take();
    const std::optional<ShellApp> found = shellAppById(sections, id);
    SectionCardOptions options;
    const std::optional<SectionKey> key = sectionKeyOf(id);
    if (key == SectionKey::buying) options.query = std::move(query);
    if (key == SectionKey::withdraw || key == SectionKey::balances) options.withdraw = std::move(withdraw);
    // An id the chat's table lacks takes the found section's title.
    if (!chatSectionOf(id) && found) options.title = found->title;
    // append adds the entry and notifyChanged announces it, so several entries can be added under
    // one notice, as openPinned does.
    _thread->append(OracleEntry::answer(sectionCard(id, _live, std::move(options))));
    _thread->notifyChanged();
    if (!_oracleOpen) {
        _oracleOpen = true;
        rebuild();
    }
}

void DesktopShell::openFromPanel(const QString& id) {
    if (ChatLook::redesigned()) {
        inlineSection(_allApps, id);
    } else {
        openSection(_allApps, id);
    }
}

void DesktopShell::inlineAsk(const QString& text) {
    // Every request takes the conversation's own road, whoever asked it.
    if (_chat) _chat->ask(text);
}

void DesktopShell::openNamedSection(const QList<ShellApp>& sections, const QString& id) {
    // Chat-only mode keeps a named section in the conversation even under a look that opens
    // windows. With the mode off, openSection makes that choice by the look.
    if (_chatOnly->on()) {
        inlineSection(sections, id);
    } else {
        openSection(sections, id);
    }
}

void DesktopShell::openPinned(const QList<ShellApp>& sections, const QString& question) {
    _thread->append(OracleEntry::asked(question));
    // The waiting entry is shared: the thread shows it while askPinnedLater holds the same pointer
    // and later turns it into the answer or the failure. The question goes in first, so the answer
    // stands below it.
    OracleEntryPtr pending = OracleEntry::pending();
    pending->setLanguageOf(question);
    _thread->append(pending);
    _thread->notifyChanged();
    askAnywhere();
    launch(askPinnedLater(pending, question, sections));
}

QCoro::Task<> DesktopShell::askPinnedLater(OracleEntryPtr entry, QString question, QList<ShellApp> sections) {
    // Asked as the tile asks it, so the opened answer is the tile's own.
    const PinAsk ask = pinAskOver(_live, std::move(sections));
    QCoro::Task<IntentAnswer> asking = ask(question);
    std::optional<IntentAnswer> card;
    // A failed request comes back as text rather than as an exception, and a successful one fills
    // card. So card alone decides which of the two branches below finishes the entry.
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(asking), card);
    // The desk may have been taken down during the wait; its thread and pins are disposed of by
    // then, so nothing below may run.
    if (_disposed) co_return;
    entry->setPending(false);
    if (card) {
        // Remembered before the next line moves the card into the entry and leaves it empty.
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
        // An empty question pins nothing, and so no notice is shown.
        case PinResult::empty: break;
    }
    if (notice) Notices::show(tx(*notice), std::nullopt, kPinNoticeMs);
}

void DesktopShell::showObject(const ShownObject& shown) {
    // Turns the object into an answer card and adds it to the conversation, opening that if it is
    // closed. With the conversation already open the thread's own notice is enough and no rebuild
    // is made.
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
    // A word that does not parse as a step does nothing and shows no notice.
    if (std::optional<StepAction> action = StepAction::parse(word)) co_await command(std::move(*action));
}

QCoro::Task<> DesktopShell::command(StepAction action) {
    using Kind = StepAction::Kind;
    // Held as locals because the desk can go while the server answers. After the waits the code
    // works with ctx and live, not with the desk's members, and the live store is checked before
    // each refresh.
    std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const AppContext ctx = _ctx;
    QPointer<ShellLive> live = _live;
    QString notice;
    try {
        if (action.kind == Kind::startAll || action.kind == Kind::stopAll) {
            const bool start = action.kind == Kind::startAll;
            const CountedResult answer = co_await client->bulkToggleBots(start);
            notice = tx(start ? dt::startedAll : dt::stoppedAll) + QString::number(answer.changed);
        } else if (action.kind == Kind::fleetStop || action.kind == Kind::fleetRestart) {
            const bool stop = action.kind == Kind::fleetStop;
            const qint64 n = co_await client->fleetToggle(stop);
            notice = tx(stop ? dt::fleetStoppedBefore : dt::fleetRestartedBefore) + QString::number(n) +
                     tx(dt::fleetAccountsAfter);
        } else if (action.kind == Kind::startBot) {
            (void)co_await client->startBot(action.accountId);
            notice = tx(dt::accountStarted);
        } else if (action.kind == Kind::stopBot) {
            (void)co_await client->stopBot(action.accountId);
            notice = tx(dt::accountStopped);
        } else {
            co_return;
        }
    } catch (const ApiException& e) {
        // The failure is shown and the store refreshed, since the server may have carried out part
        // of the work. The exception then goes on, so whoever awaits the command learns that it
        // failed. Exceptions of other kinds pass without a notice.
        Notices::show(e.message());
        if (live) launch(live->refresh());
        throw;
    }
    // Fetched after the command's wait, so it is the controller the holder has now. The accounts
    // are reloaded before the notice appears, so the desk already shows the new state when the
    // user reads it.
    std::shared_ptr<AccountsController> accounts = ctx.get<AccountsHolder>().controller().shared_from_this();
    co_await accounts->load();
    Notices::show(notice);
    if (live) launch(live->refresh());
}

DeskFeedActions DesktopShell::feedActions(const QList<ShellApp>& sections) {
    DeskFeedActions actions;
    // The feed's callbacks may be called after the desk has gone, so those that need it hold it
    // weakly and do nothing then. Starting a bot and dismissing an issue capture the context
    // instead of the desk.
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
    actions.onAsk = [self](const QString& text) {
        if (!self) return;
        self->inlineAsk(text);
        self->askAnywhere();
    };
    return actions;
}

QCoro::Task<> DesktopShell::openAccount(QString accountId) {
    // A look that opens windows pushes the account's page on the navigator around the desk and
    // refreshes the live data when that page returns. The other looks put a card into the
    // conversation and leave the navigator alone.
    if (_chat->opensWindows()) {
        Navigator* navigator = _ctx.navigator();
        if (!navigator) co_return;
        // The account's screen on its Steam Guard tab; a plain page when no screen registered one.
        QWidget* page = buildAccountPage(_ctx, accountId, 3);
        if (!page) page = new PlaceholderScreen(_ctx, "AccountDetailScreen", dt::someAccount);
        QVariantMap arguments;
        arguments.insert(QStringLiteral("accountId"), accountId);
        // The same tab number as given to buildAccountPage above; the two have to be changed
        // together.
        arguments.insert(QStringLiteral("tab"), 3);
        (void)co_await tiedTo(this, navigator->pushForResult(page, QStringLiteral("AccountDetailScreen"), arguments));
        if (_live) co_await _live->refresh();
        co_return;
    }
    QString label = tx(dt::someAccount);
    if (_live) {
        for (const MarketAccount& a : _live->accounts) {
            // An account that is not in the list, or has an empty label, keeps the general
            // wording, so the title does not end in nothing.
            if (a.id == accountId && !a.label.isEmpty()) label = a.label;
        }
    }
    ShownObject shown;
    shown.title = tx(dt::steamTitle) + label;
    shown.section = QStringLiteral("accounts");
    shown.accent = QColor::fromRgba(desk::kCyan);
    shown.line = steamView(_live, _ctx, accountId, label);
    showObject(shown);
}

void DesktopShell::orbTapped() {
    // The taskbar's orb works as a switch: it closes the conversation if open, else an open
    // launcher, and with neither open it starts a question.
    if (_oracleOpen) {
        closeOracle();
    } else if (launcherWanted()) {
        closeLauncher();
    } else {
        askAnywhere();
    }
}

void DesktopShell::openSettings() {
    // Looked up in _allApps by its key; if the user's sections have no settings, the request does
    // nothing.
    if (const std::optional<ShellApp> settings = shellAppByKey(_allApps, SectionKey::settings)) openApp(*settings);
}

}  // namespace quandrel

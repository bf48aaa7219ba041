#pragma once
// The desktop of a signed-in user. It owns, for as long as it exists, the window manager, the
// live data store, the pin store and the conversation with the dorudod; keeps the account list
// fresh every 300 s while the app is in the foreground; takes the requests any screen hands to
// the dorudod; and lays out the desk: the backdrop, the section windows, the conversation and
// the section list. Under the desk chat design (the one built) the conversation is the desk's
// content and sections open inside it.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "platform/app_lifecycle.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/desktop/desk/desk_feed_actions.h"
#include "shell/desktop/frame/desk_keys.h"
#include "shell/desktop/desk/desk_plan.h"
#include "shell/desktop/desk/desk_reading.h"
#include "shell/core/shell_app.h"
#include "shell/core/step_action.h"
#include "widgets/kit/scenery/orb.h"

class QTimer;
class QVariantAnimation;

namespace quandrel {

class BackToDorudod;
class InlineHost;
class ChatOnlyMode;
class ChatSurface;
class DayStrip;
class DeskHeading;
class DeskScroll;
class DeskWordmark;
class Launcher;
class Taskbar;
class PinnedTiles;
class DropPreviewLayer;
class EconomyMedia;
class EconomyOffer;
class EconomyWall;
class EyeLine;
class FocusRing;
class NowFeed;
class Orb;
class OracleView;
class PacedAnimation;
class ResizePreviewLayer;
class SectionSwipe;
class ShortcutsHelp;
class SplitHandle;
class WallLamp;
class LauncherStage;
class WallPointer;
class WallShift;
class WindowAppear;
class WindowFrame;
class PinStore;
class Preferences;
class ShellBackdrop;
class ShellController;
class ShellLive;
class ShellWindow;

class DesktopShell final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopShell(const AppContext& context, QWidget* parent = nullptr);
    ~DesktopShell() override;

    static constexpr std::chrono::milliseconds kStatusInterval{300'000};
    static constexpr std::chrono::milliseconds kTeachDelay{900};
    static constexpr std::chrono::milliseconds kStatusMaxAge{30'000};
    static constexpr int kPinNoticeMs = 3000;
    inline static const QString kTaughtKey = QStringLiteral("shell.taught");
    // Tests shorten the account timer and the hint's wait; none restores the real ones.
    static void setTimingsForTests(std::optional<std::chrono::milliseconds> status,
                                   std::optional<std::chrono::milliseconds> teach);

    // ---- what the desk owns ----
    [[nodiscard]] ShellController& controller() const { return *_controller; }
    [[nodiscard]] ShellLive* live() const { return _live; }
    [[nodiscard]] PinStore& pins() const { return *_pins; }
    [[nodiscard]] OracleThread& thread() const { return *_thread; }
    // The conversation's view when the surface is today's oracle view.
    [[nodiscard]] OracleView* oracleView() const;
    [[nodiscard]] QWidget* askFocus() const;
    [[nodiscard]] const QList<ShellApp>& allApps() const { return _allApps; }
    [[nodiscard]] QList<ShellApp> userApps() const;

    // ---- its state ----
    [[nodiscard]] bool oracleOpen() const { return _oracleOpen; }
    [[nodiscard]] bool helpShown() const { return _helpShown; }
    // The conversation stands over shown windows: Escape and the way back are its first.
    [[nodiscard]] bool oracleOverWindows() const;
    [[nodiscard]] bool launcherWanted() const;
    [[nodiscard]] bool launcherShown() const;
    [[nodiscard]] bool inForeground() const { return _foreground; }
    [[nodiscard]] bool statusTimerRunning() const { return _statusTimer != nullptr; }
    [[nodiscard]] const DeskFigures& figures() const { return _figures; }
    [[nodiscard]] int rebuilds() const { return _rebuilds; }
    [[nodiscard]] DeskMarks marks() const;
    // The fleet of the accounts the store knows.
    [[nodiscard]] QRgb fleetColor() const;
    [[nodiscard]] QString fleetWords() const;
    // The taskbar's "r/n", none without accounts.
    [[nodiscard]] std::optional<QString> fleetCount() const;
    // (accounts, running).
    [[nodiscard]] std::pair<int, int> fleetNumbers() const;

    // ---- the composition, as the last layout pass left it ----
    [[nodiscard]] const desk::DeskPlan& plan() const { return _plan; }
    [[nodiscard]] QWidget* deskArea() const { return _desk; }
    [[nodiscard]] Taskbar* taskbarSlot() const { return _taskbar; }
    [[nodiscard]] Launcher* launcher() const { return _launcher; }
    [[nodiscard]] PacedAnimation* turn() const { return _turn; }
    [[nodiscard]] qreal deskTextTarget() const { return _deskTextTarget; }
    [[nodiscard]] qreal deskTextValue() const;
    [[nodiscard]] Orb* deskOrb() const { return _orb; }
    // The desk orb's dorudod laid opaque over kept pictures of what lies under and over it
    // while nothing around it moves; tests and the bench draw it afresh with it off.
    [[nodiscard]] LauncherStage* orbStage() const { return _orbStage; }
    void setKeepsOrbStage(bool keep);
    // A window's frame and the wrapper that stands on the desk for it (null when it has none).
    [[nodiscard]] WindowFrame* windowFrame(int windowId) const;
    [[nodiscard]] QWidget* windowHost(int windowId) const;
    // Nothing of the desk is on its way: no move, entrance, fade or flight runs or waits to start,
    // and every window on screen is filled. What a picture of the desk, or a look at where its
    // pieces stand, waits for.
    [[nodiscard]] bool atRest() const;
    // Moves of a window towards its rectangle, and the frames move in that many ms.
    static constexpr int kWindowMoveMs = 320;
    static constexpr int kDeskFadeMs = 180;
    static constexpr int kOrbMoveMs = 460;
    static constexpr int kTaskbarHeight = 46;
    static constexpr int kOracleEnterMs = 420;

    // ---- actions, for the keys, the conversation and the pieces the desk hosts ----
    QCoro::Task<> command(StepAction action);
    // The text form steps were written in; a text that is no action does nothing.
    QCoro::Task<> command(QString word);
    void pin(const QString& question);
    void showObject(const ShownObject& shown);
    void dorudodAsk(const QString& text);
    void askAnywhere();
    void closeOracle();
    void signs();
    void openLauncher();
    void closeLauncher();
    void showHelp();
    void hideHelp();
    void back();
    [[nodiscard]] bool typing() const;
    void openApp(const ShellApp& section);
    void openById(const QList<ShellApp>& sections, const QString& id);
    void openSection(const QList<ShellApp>& sections, const QString& id);
    void inlineSection(const QList<ShellApp>& sections, const QString& id);
    void inlineAsk(const QString& text);
    // What a panel in the conversation opens: the window in the current look, else the card.
    void openFromPanel(const QString& id);
    // A section an answer or a step names: inside the conversation in chat-only mode.
    void openNamedSection(const QList<ShellApp>& sections, const QString& id);
    void openPinned(const QList<ShellApp>& sections, const QString& question);
    // The now feed's actions over these sections.
    [[nodiscard]] DeskFeedActions feedActions(const QList<ShellApp>& sections);
    // The taskbar's orb and settings.
    void orbTapped();
    void openSettings();

Q_SIGNALS:
    // After every rebuild of the desk.
    void rebuilt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void start();
    void dispose();
    void ensureLive();
    // The reading and the marks it was made from (marks only while the launcher shows).
    struct DeskRead {
        QString reading;
        std::optional<DeskMarks> marks;
    };
    [[nodiscard]] DeskRead readDesk() const;
    // With the desk already read, nothing is read twice.
    void rebuild(std::optional<DeskRead> read = std::nullopt);
    void relayout();
    void syncWindows();
    void placeWindows(const desk::DeskPlan& plan);
    // The layers the plan wants for the first time, made before the pass places them; none is
    // made twice.
    void makeLayers(const desk::DeskPlan& plan);
    void placeLayers(const desk::DeskPlan& plan);
    void placeBackdrop(const desk::DeskPlan& plan, QList<QWidget*>& order);
    void placeDeskLayers(const desk::DeskPlan& plan, QList<QWidget*>& order);
    void placeOrb(const desk::DeskPlan& plan, QList<QWidget*>& order);
    void placeOracle(const desk::DeskPlan& plan, QList<QWidget*>& order);
    void placeSplit(const desk::DeskPlan& plan, QList<QWidget*>& order);
    void aimDesk(qreal target);
    void applyFades();
    void syncOrbStage();
    void steerTurn(const desk::DeskPlan& plan);
    [[nodiscard]] desk::DeskInputs deskInputs() const;
    [[nodiscard]] qreal fadeValue() const;
    [[nodiscard]] NowFeed* makeFeed(int maxItems, int maxDeals, bool phone, QWidget* parent);
    [[nodiscard]] PinnedTiles* makeTiles(QWidget* parent);
    [[nodiscard]] DeskScroll* makeColumn(bool phone, int maxItems, int maxDeals, qreal trace);
    void orbTap();
    void placeOrbBox(const QRectF& box);
    void takeFiguresFromLive();
    void backToChat();
    void onLive();
    void onShell();
    void onThread();
    void onChatMode();
    void onMenuStatus();
    // The ask field takes the focus after this pass, when the conversation shows.
    void focusAskSoon();
    void closeOracleForRaisedWindow();
    // After this pass, the window's frame takes the keys unless they are in it already or the
    // conversation came back.
    void focusWindowSoon(int id);
    // Hands the launcher its sections, marks, badges, open windows and the fleet colour.
    void feedLauncher(std::optional<DeskMarks> marks = std::nullopt);
    void onLifecycle(LifecycleState state);
    void startStatusTimer();
    void feedLive();
    [[nodiscard]] bool handleKey(QKeyEvent* event);
    // Whether a key or a lost focus at this widget belongs to the desk: inside it, above it (the
    // window itself when nothing has the focus) or beside it on its page (the demo's bar), but
    // not in a sheet over it.
    [[nodiscard]] bool aroundDesk(const QWidget* widget) const;
    // A printable key typed with the focus off the field goes into the field.
    [[nodiscard]] bool typeIntoField(QKeyEvent* event);
    QCoro::Task<> loadStatus(bool atStart);
    QCoro::Task<> restoreThenLoad();
    void restoreStatus();
    void teachOnce();
    QCoro::Task<> askPinnedLater(OracleEntryPtr entry, QString question, QList<ShellApp> sections);
    QCoro::Task<> openAccount(QString accountId);
    [[nodiscard]] std::optional<TraceRun> dayRun() const;

    AppContext _ctx;
    Preferences* _prefs;
    std::optional<QString> _userId;
    ShellController* _controller;
    OracleThread* _thread;
    PinStore* _pins;
    ShellLive* _live = nullptr;
    InlineHost* _inlineHost = nullptr;
    // The section windows' scope: the store alone, so a window's panel reads the desk's figures
    // without asking the conversation.
    InlineHost* _windowHost = nullptr;
    ChatOnlyMode* _chatOnly;

    bool _oracleOpen = false;
    bool _helpShown = false;
    QPointer<QWidget> _focusBeforeHelp;
    bool _layoutTaken = false;
    DeskFigures _figures;
    std::unique_ptr<QTimer> _statusTimer;
    QList<ShellApp> _allApps;
    bool _foreground = true;
    std::optional<QString> _lastReading;
    bool _thinking = false;
    bool _disposed = false;
    // A key handed on to the ask field: it passes this desk's filter again on its way in.
    bool _typingIn = false;
    int _rebuilds = 0;
    // The windows on screen and the focused one at the last change of the window manager.
    QList<int> _shownIds;
    std::optional<int> _focusedId;

    // The outer frame: the desk area, the economy offer and the taskbar's slot.
    EconomyMedia* _media = nullptr;
    QWidget* _desk = nullptr;
    EconomyOffer* _offer = nullptr;
    Taskbar* _taskbar = nullptr;

    desk::DeskPlan _plan;
    WallPointer* _wallPointer = nullptr;
    PacedAnimation* _turn = nullptr;
    QVariantAnimation* _deskText = nullptr;
    QVariantAnimation* _deskOrb = nullptr;
    qreal _deskTextTarget = 1.0;
    qreal _deskOrbTarget = 1.0;

    // The layers, bottom first; the ones that read the live store, and the help, are made when
    // the plan first wants them, so their timers and asks start only then.
    WallShift* _backdropShift = nullptr;
    ShellBackdrop* _backdrop = nullptr;
    EconomyWall* _economyWall = nullptr;
    DeskWordmark* _wordmark = nullptr;
    EyeLine* _eyeLine = nullptr;
    DayStrip* _wideStrip = nullptr;
    DeskHeading* _compactHeading = nullptr;
    DeskScroll* _compactColumn = nullptr;
    DeskScroll* _centredFeed = nullptr;
    DeskScroll* _sideFeed = nullptr;
    PinnedTiles* _pinnedSlot = nullptr;
    WallShift* _orbShift = nullptr;
    Orb* _orb = nullptr;
    QWidget* _orbHit = nullptr;
    QVariantAnimation* _orbMove = nullptr;
    std::optional<QRectF> _orbAim;
    QRectF _orbNow;
    std::optional<OrbIdle> _orbIdle;
    WallLamp* _lamp = nullptr;
    LauncherStage* _orbStage = nullptr;
    bool _keepsOrbStage = true;
    QWidget* _scrim;
    Orb* _topOrb = nullptr;
    std::unique_ptr<ChatSurface> _chat;
    QWidget* _oracle = nullptr;  // the surface's view
    QVariantAnimation* _oracleEnter = nullptr;
    BackToDorudod* _back;
    ResizePreviewLayer* _resizePreview = nullptr;
    DropPreviewLayer* _dropPreview = nullptr;
    SplitHandle* _split = nullptr;
    Launcher* _launcher;
    ShortcutsHelp* _help = nullptr;
    FocusRing* _focusRing = nullptr;

    struct DeskWindow {
        SectionSwipe* host = nullptr;  // the swipe wrapper, in its own repaint boundary
        WindowAppear* appear = nullptr;
        WindowFrame* frame = nullptr;
        QVariantAnimation* move = nullptr;
        std::optional<QRect> aim;
    };
    QHash<int, DeskWindow> _windows;
};

}  // namespace quandrel

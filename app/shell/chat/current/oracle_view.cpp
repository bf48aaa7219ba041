/*
 * Hosts one conversation: it picks the look that draws it, gives the workers a host object to act
 * through, and starts and ends the visit. Requests go from the view to the host's pipeline, and
 * results come back as thread changes, which make the host raise its revision and redraw the look.
 * Typing in the desk look redraws without raising the revision. Background work holds the host by
 * shared pointer and may outlast the view, so it checks whether the view is still shown before
 * touching it. The host and its workers must exist before the look is built, and the look before
 * the visit is opened.
 */
#include "shell/chat/current/oracle_view.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "platform/system_browser.h"
#include "services/voice_out.h"
#include "shell/answers/market/briefing_card.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/page_walk.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/console/console_chat.h"
#include "shell/chat/current/classic_chat.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/desk/desk_input.h"
#include "shell/chat/desk/section_list.h"
#include "shell/chat/kit/confirm_wipe.h"
#include "shell/chat/stream/stream_chat.h"
#include "shell/conversation/closed_turns.h"
#include "shell/conversation/answer_steps.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/model_questions.h"
#include "shell/conversation/request_pipeline.h"
#include "shell/live/shell_live.h"
#include "shell/router/section_names.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/skin_services.h"

namespace quandrel {

namespace {

// One factor for the whole process, applied to the waits that go through scaled(). Each host
// copies it when it is built, so a change reaches only views made later. At 0.5 the restore wait
// of 8000 ms becomes 4000 ms.
double& viewTimeScale() {
    static double scale = 1.0;
    return scale;
}

// How long the restore waits for the live data before it restores the stored texts alone.
constexpr std::chrono::milliseconds kRestoreWait{8000};

QString visitUser(const std::optional<QString>& userId) { return userId.value_or(QStringLiteral("-")); }

}  // namespace

// The view's side of the conversation: what the workers ask of it, and the workers themselves.
// The view marks it not shown when it closes; work in flight keeps it alive.
class OracleViewHost final : public ConversationHost {
public:
    OracleViewHost(OracleView* view, ShellLive* live, QList<ShellApp> apps, OracleThread* thread,
                   std::optional<QString> userId, ConversationHooks hooks)
        : _view(view), _live(live), _apps(std::move(apps)), _thread(thread), _userId(std::move(userId)),
          _hooks(std::move(hooks)), _scale(viewTimeScale()) {}

    // Kept out of the constructor because shared_from_this works only once a shared pointer owns
    // the host. The worker accessors below dereference these pointers unchecked, so this has to
    // run before anything asks for a worker.
    void makeWorkers() {
        _pipeline = std::make_unique<RequestPipeline>(*this);
        _model = std::make_unique<ModelQuestions>(*this);
        _history = std::make_unique<AskHistory>(*this);
        _feedback = std::make_unique<DislikeLoop>(*this);
        _steps = std::make_unique<AnswerSteps>(*this);
    }
    // One way: nothing sets the flag back, so a closed host stays closed even while running work
    // keeps it alive.
    void closed() { _shown = false; }
    void setApps(QList<ShellApp> apps) { _apps = std::move(apps); }

    [[nodiscard]] ShellLive* live() const override { return _live.data(); }
    [[nodiscard]] const QList<ShellApp>& apps() const override { return _apps; }
    [[nodiscard]] OracleThread* thread() const override { return _thread.data(); }
    [[nodiscard]] std::optional<QString> userId() const override { return _userId; }
    [[nodiscard]] const ConversationHooks& hooks() const override { return _hooks; }
    [[nodiscard]] ConversationFlags& flags() override { return _flags; }
    // Needs both parts: the flag covers a view that has closed but still exists, the pointer one
    // that is already gone.
    [[nodiscard]] bool shown() const override { return _shown && _view; }
    // The revision goes up even when nothing is shown. A look compares it with the one it last
    // built from to decide whether the entries need rebuilding, so changes to entries must come
    // through here and not straight through redrawLook().
    void redraw() override {
        ++_flags.revision;
        if (shown()) _view->redrawLook();
    }
    void toEnd(bool jump) override {
        if (shown()) _view->scrollToEnd(jump);
    }
    void toast(const QString& text) override {
        if (!shown()) return;
        // Longer texts stay up longer: 70 characters still get 3 seconds, 71 get 9.
        Notices::show(text, std::nullopt, text.size() > 70 ? 9000 : 3000);
    }
    void edit(const QString& text) override {
        if (shown()) _view->editInput(text);
    }
    void openPage(const QString& address, const QString&) override {
        // Only web pages leave the app: a known venue's in the app's own browser when there is one.
        const QUrl url(address);
        if (!isWebPage(url)) return;
        // The order matters: the hook is tried only for an address that may open in the app, and
        // the system browser takes over when the hook is unset or returns false.
        if (!(opensInApp(url) && _hooks.openInApp && _hooks.openInApp(url))) SystemBrowser::open(url);
    }
    void showSections() override {
        if (shown()) _view->showSectionList();
    }
    [[nodiscard]] std::chrono::milliseconds scaled(std::chrono::milliseconds wait) const override {
        return std::chrono::milliseconds(qint64(double(wait.count()) * _scale));
    }
    [[nodiscard]] RequestPipeline& pipeline() override { return *_pipeline; }
    [[nodiscard]] ModelQuestions& model() override { return *_model; }
    [[nodiscard]] AskHistory& history() override { return *_history; }
    [[nodiscard]] DislikeLoop& feedback() override { return *_feedback; }
    [[nodiscard]] AnswerSteps& steps() override { return *_steps; }

    // Reads the server's copy of the conversation and restores it once the live data is there.
    QCoro::Task<> restoreStored();
    void restoreWhenLive(std::vector<OracleTurn> turns);

private:
    // The view, the store and the thread are not owned here and can be destroyed while a coroutine
    // still holds the host. These pointers then turn null, which is why callers test them again
    // after every wait.
    QPointer<OracleView> _view;
    QPointer<ShellLive> _live;
    QList<ShellApp> _apps;
    QPointer<OracleThread> _thread;
    std::optional<QString> _userId;
    ConversationHooks _hooks;
    ConversationFlags _flags;
    bool _shown = true;
    double _scale;
    std::unique_ptr<RequestPipeline> _pipeline;
    std::unique_ptr<ModelQuestions> _model;
    std::unique_ptr<AskHistory> _history;
    std::unique_ptr<DislikeLoop> _feedback;
    std::unique_ptr<AnswerSteps> _steps;
};

QCoro::Task<> OracleViewHost::restoreStored() {
    // Holds the host for as long as the coroutine runs, since the view may drop its own reference
    // while the fetch is pending.
    const std::shared_ptr<ConversationHost> keep = shared_from_this();
    std::vector<OracleTurn> turns;
    try {
        if (!_live) co_return;
        ClosedTurns::load(_userId);
        turns = co_await _live->aiThread();
    } catch (...) {
        co_return;  // the thread stays as it is
    }
    restoreWhenLive(std::move(turns));
}

// Restores at once when the live data is loaded, else on the first change that finds it loaded, or
// when the wait runs out, whichever comes first. If the store is destroyed before that, the watch
// goes with it and nothing is restored.
void OracleViewHost::restoreWhenLive(std::vector<OracleTurn> turns) {
    if (!_live) return;
    // The watch lives on the store, not on the view: a restore that comes after the view
    // closed still fills the thread.
    auto* watch = new QObject(_live.data());
    // Shared rather than a plain bool because the connection and the timer each hold their own
    // copy of go; the copies must see one flag, or the thread could be restored twice.
    auto done = std::make_shared<bool>(false);
    const std::shared_ptr<OracleViewHost> self = std::static_pointer_cast<OracleViewHost>(shared_from_this());
    auto go = [self, watch, done, turns = std::move(turns)] {
        if (*done) return;
        *done = true;
        // Ends the connection and any timer still pending, and with them the reference to the host
        // that go carries. It is deferred because go may be running from the watch's own
        // connection at this moment.
        watch->deleteLater();
        OracleThread* thread = self->thread();
        ShellLive* live = self->live();
        if (!thread || thread->isDisposed()) return;
        OracleThread::Rebuild rebuild;
        // Without the live data the stored questions are not answered again.
        if (live && live->loaded()) {
            rebuild = [live, apps = self->apps(), thread](const QString& question) {
                return OracleThread::rebuildRestored(question, live, apps, thread->memory());
            };
        }
        // A stored plan is built again from its recipe whether or not the live data came.
        OracleThread::PlanRebuild planRebuild = [live, thread](const Json& spec) {
            return rebuildPlanTurn(spec, live, &thread->memory());
        };
        thread->restore(ClosedTurns::without(turns), rebuild, planRebuild);
        if (self->shown()) {
            // Tied to the store, not to the watch, which is about to be deleted and would take the
            // scroll with it. The zero delay puts the scroll after the current event.
            QTimer::singleShot(0, watch->parent(), [self] { self->toEnd(true); });
        }
    };
    QObject::connect(_live.data(), &ShellLive::changed, watch, [go, live = _live] {
        if (live && live->loaded()) go();
    });
    if (_live->loaded()) {
        go();
    } else {
        QTimer::singleShot(scaled(kRestoreWait), watch, go);
    }
}

namespace {

// Starts a background call whose failure the view ignores.
QCoro::Task<> quietly(std::function<QCoro::Task<>()> call) {
    try {
        co_await call();
    } catch (...) {
    }
}

// Removes a closed question's turns from the server's copy, looking them up there when the
// known ids are not complete.
ClosedTurns::RemovalHook closedTurnsRemoval(QPointer<ShellLive> live) {
    return [live](QString question, QDateTime at, QStringList ids, bool complete) -> QCoro::Task<> {
        if (!live) co_return;
        ClosedTurns::Lookup lookup = [live, question, at]() -> QCoro::Task<QStringList> {
            if (!live) co_return QStringList{};
            const std::vector<OracleTurn> turns = co_await live->aiThread();
            co_return ClosedTurns::idsOf(turns, question, at);
        };
        // The lookup is handed over as a function, so the thread is fetched only if it is called.
        // An empty result sends no removal, and the store is tested again because it may have gone
        // during the wait.
        const QStringList remove = co_await ClosedTurns::idsToRemove(std::move(ids), complete, std::move(lookup));
        if (!remove.isEmpty() && live) co_await live->aiThreadRemove(remove);
    };
}

QCoro::Task<> checkVisit(std::shared_ptr<ConversationHost> host) {
    ShellLive* live = host->live();
    if (!live) co_return;
    std::optional<IntentAnswer> card;
    try {
        VisitOptions options;
        // Gives the visit check a way to ask, while it runs, whether the view is still there.
        options.alive = [host] { return host->shown(); };
        card = co_await visit(live, host->userId(), std::move(options));
    } catch (...) {
        co_return;
    }
    // Read only after the wait: the view may have closed or the thread been disposed of meanwhile,
    // and the card is then dropped.
    OracleThread* thread = host->thread();
    if (!card || !thread || thread->isDisposed() || !host->shown()) co_return;
    // An answer without a question, settling half a second after it is added.
    AnswerOptions settle;
    settle.delay = 500;
    (void)host->pipeline().answer(std::move(*card), settle);
}

QCoro::Task<> checkScreenshots(std::shared_ptr<ConversationHost> host) {
    ShellLive* live = host->live();
    if (!live) co_return;
    bool available = false;
    try {
        available = co_await live->screenshotsAvailable();
    } catch (...) {
        co_return;
    }
    if (!available || !host->shown()) co_return;
    // Set only on a positive reply; a failure or a negative reply leaves the flag as it was and
    // redraws nothing.
    host->flags().shotsAvailable = true;
    host->redraw();
}

}  // namespace

OracleView::OracleView(ShellLive* live, QList<ShellApp> sections, OracleThread* thread, std::optional<QString> userId,
                       Actions actions, QWidget* parent)
    : QWidget(parent), _live(live), _thread(thread) {
    setObjectName(QStringLiteral("oracle-view"));
    _host = std::make_shared<OracleViewHost>(this, live, std::move(sections), thread, std::move(userId),
                                             std::move(actions));
    _host->makeWorkers();
    AnswerStepViews views;
    // The step callbacks are kept by a host that can outlive the view, so they hold a guarded
    // pointer and do nothing, or answer no, once the view is gone.
    const QPointer<OracleView> self(this);
    views.confirmWipe = [self]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        const qsizetype entries = self->_thread ? self->_thread->entries().size() : 0;
        std::function<void()> nothing = [] {};  // the steps wipe once it is confirmed
        co_return co_await confirmWipe(self.data(), entries, std::move(nothing));
    };
    // Without an app context the chart callback stays unset, and runs() matches this by refusing
    // chart steps. The context is copied into the callback.
    if (const std::optional<AppContext>& context = _host->hooks().context) {
        views.salesChart = [self, ctx = *context](const QString& marketName) -> QCoro::Task<> {
            if (self) skinServices(ctx).showSalesChart(self.data(), marketName);
            co_return;
        };
    }
    _host->steps().setViews(std::move(views));
    auto* outer = flushColumn(this);
    // Exactly one of _look, _classic and _desk is set from here on. The methods below test them in
    // that order and pass the call to the one they find, so a new look needs a place in each of
    // them.
    if (_host->look() == ChatDesign::console) _look = makeConsoleChat(_host, this);
    if (_host->look() == ChatDesign::stream) _look = makeStreamChat(_host, this);
    if (_look) {
        outer->addWidget(_look);
    } else if (_host->look() == ChatDesign::current) {
        _classic = new ClassicChat(_host, this);
        outer->addWidget(_classic);
    } else {
        DeskChatSetup setup;
        setup.signs = [this] {
            if (_host->hooks().signs) _host->hooks().signs();
        };
        setup.pin = _host->hooks().pin;
        setup.runs = [this](const IntentStep& step) { return runs(step); };
        _desk = new DeskChat(std::move(setup), this);
        outer->addWidget(_desk);
        connect(_desk->line(), &DeskLine::textChanged, this, [this] {
            // Typing refreshes the input and its completions, not the list.
            if (_host->shown()) redrawLook();
        });
    }
    open();
}

OracleView::~OracleView() { close(); }

// Called last in the constructor because it draws at once and starts work that uses the host's
// workers. The listener on the thread comes first, so that changes made by the later steps are
// drawn too.
void OracleView::open() {
    // 1. The thread's changes redraw the view while it is shown.
    if (_thread) {
        connect(_thread, &OracleThread::changed, this, [this] {
            if (_host->shown()) _host->redraw();
        });
    }
    // 2. A fresh thread opens with the briefing, now or once the live data comes.
    if (_thread && _thread->fresh() && _live) {
        if (_live->loaded()) {
            briefWhenLive();
        } else {
            // A separate object carries the connection, so deleting it stops the waiting without
            // touching the view's other connections.
            auto* watch = new QObject(this);
            _briefWatch = watch;
            connect(_live, &ShellLive::changed, watch, [this] { briefWhenLive(); });
        }
    }
    // 3. The input's listener is the look's own (typing redraws without raising the revision).
    // 4. The ask history.
    _host->history().loadHistory();
    launch(checkVisit(_host));
    // 5. The server's copy, once per thread in this run.
    if (_thread && _live && !_thread->restored()) {
        // Marked before the fetch starts, so that a second view on the same thread does not start
        // another one meanwhile. A failed fetch does not take the mark back.
        _thread->markRestored();
        ClosedTurns::setRemovalHook(closedTurnsRemoval(_live));
        launch(_host->restoreStored());
        if (_host->look() != ChatDesign::current && SectionList::startsHere(_host->userId())) {
            QTimer::singleShot(0, this, [this] { showSectionList(); });
        }
    }
    if (_live) {
        // 6. Screenshots: what the store knows, else asked.
        launch(checkScreenshots(_host));
        // 7. The learned lessons, for the lesson layer.
        QPointer<ShellLive> live = _live;
        std::function<QCoro::Task<>()> lessons = [live]() -> QCoro::Task<> {
            if (live) co_await live->aiLoadLessons();
        };
        launch(quietly(std::move(lessons)));
        // 8. The assistant preferences, when the store holds none yet.
        if (!_live->prefs) {
            std::function<QCoro::Task<>()> prefs = [live]() -> QCoro::Task<> {
                if (live) (void)co_await live->preferences();
            };
            launch(quietly(std::move(prefs)));
        }
    }
    redrawLook();
    // 9. After the first frame, the end of the conversation.
    QTimer::singleShot(0, this, [this] { scrollToEnd(true); });
}

// Runs on every store change until the data is loaded; until then it returns early and keeps the
// watch. A thread that is no longer fresh by that time keeps its entries and gets no briefing.
void OracleView::briefWhenLive() {
    if (!_host->shown() || !_live || !_live->loaded()) return;
    if (_briefWatch) _briefWatch->deleteLater();
    if (!_thread || !_thread->fresh()) return;
    // A copy, because removing entries from the thread while walking its own list would upset the
    // loop.
    const QList<OracleEntryPtr> old = _thread->entries();
    for (const OracleEntryPtr& e : old) _thread->remove(e);
    _thread->append(OracleEntry::answer(briefingCard(*_live)));
    _thread->notifyChanged();
}

// Called by the destructor too, and it may run more than once: a later call saves the visit again.
// The host is marked closed at the end, after which running work no longer calls into the view.
void OracleView::close() {
    if (_briefWatch) delete _briefWatch.data();
    VoiceOut::instance().stop();
    // The visit is saved only when the live data says what was seen.
    if (_live && _live->loaded()) {
        if (StateScope* scope = StateScope::installed()) {
            Preferences& prefs = scope->get<Preferences>();
            const QString user = visitUser(_host->userId());
            prefs.setInt(QStringLiteral("oracle.lastVisit.") + user, _host->now().toMSecsSinceEpoch());
            QStringList seen;
            for (const Json& issue : _live->issues) {
                // A missing or null field becomes "-" and a value that is not a string is written
                // as JSON, so each issue gives three parts: type "late", accountId 12 and no
                // assetId are kept as "late|12|-".
                auto textOf = [&issue](const char* key) {
                    const auto it = issue.find(key);
                    if (it == issue.end() || it->is_null()) return QStringLiteral("-");
                    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
                    return QString::fromStdString(it->dump());
                };
                seen << textOf("type") + QLatin1Char('|') + textOf("accountId") + QLatin1Char('|') + textOf("assetId");
            }
            prefs.setStringList(QStringLiteral("oracle.seenIssues.") + user, seen);
        }
    }
    if (_thread) disconnect(_thread, nullptr, this, nullptr);
    _host->closed();
}

// The console, stream and classic looks gather their own data; only the desk look is handed a
// finished set of parts, put together here on every call.
void OracleView::redrawLook() {
    if (_look) {
        _look->rebuild();
        return;
    }
    if (_classic) {
        _classic->rebuild();
        return;
    }
    if (!_desk) return;
    ChatPartsView view;
    view.input = _desk->askField();
    view.focus = _desk->askField();
    const QString typed = inputText();
    for (const Completion& c : completionsFor(typed)) view.completions.append({c.phrase, c.input});
    // The skin completions are a fallback, asked for only when the general ones found nothing for
    // the typed text.
    if (view.completions.isEmpty() && _live)
        view.completions = skinCompletionsFor(typed, _live->catalog.get());
    for (const Suggestion& s : classicSuggestions(typed, _host->history().items()))
        view.suggestions.append({s.text, s.fromHistory});
    // The hints fold only when all three hold: they were not opened by hand, the input is blank,
    // and something has been asked. Typing a single letter unfolds them; a space alone does not.
    view.foldHints = !_host->flags().hintsOpen && typed.trimmed().isEmpty() && ChatParts(*_host).asked();
    _desk->draw(ChatParts(*_host, std::move(view)));
}

void OracleView::scrollToEnd(bool jump) {
    if (_look) _look->toEnd(jump);
    if (_desk) _desk->toEnd(jump);
}

void OracleView::editInput(const QString& text) {
    if (_look) {
        _look->edit(text);
        return;
    }
    if (_classic) {
        _classic->edit(text);
        return;
    }
    if (!_desk) return;
    _desk->line()->edit(text);
}

void OracleView::showSectionList() {
    if (_host->look() == ChatDesign::current) return;
    const ConversationHooks& hooks = _host->hooks();
    Navigator* navigator = hooks.context ? hooks.context->navigator() : nullptr;
    launch(SectionList::show(navigator, _host->apps(), hooks.openSection, _host->userId()));
}

QString OracleView::inputText() const {
    if (_look) return _look->inputText();
    if (_classic) return _classic->inputText();
    return _desk ? _desk->line()->text() : QString();
}

void OracleView::ask(const QString& text) { _host->pipeline().ask(text); }

QWidget* OracleView::askField() const {
    if (_look) return _look->inputField();
    if (_classic) return _classic->inputField();
    return _desk ? _desk->askField() : nullptr;
}

KitButton* OracleView::signsButton() const { return _desk ? _desk->signsButton() : nullptr; }

QWidget* OracleView::entryWidget(const OracleEntryPtr& entry) const {
    if (_look) return _look->entryView(entry.get());
    if (_classic) return _classic->entryView(entry.get());
    return _desk ? _desk->entryWidget(entry.get()) : nullptr;
}

// Busy by either of two sources: the entry's own state, or the host's set of running entries. A
// null entry is never busy.
bool OracleView::isBusy(const OracleEntryPtr& entry) const {
    return entry && (entry->isBusy() || _host->flags().running.contains(entry.get()));
}

void OracleView::setSections(QList<ShellApp> sections) {
    _host->setApps(std::move(sections));
    // Goes through the host so that the revision rises; redrawing the look alone would leave
    // existing entries as they were built for the old sections.
    _host->redraw();
}

void OracleView::setTimeScaleForTests(double scale) { viewTimeScale() = scale; }

// Tells the desk look whether pressing a step can have an effect with the hooks at hand. It relies
// on pressOf() naming url or action only for a step that has one, since both are dereferenced
// unchecked. A dismiss action needs no command hook; other actions do.
bool OracleView::runs(const IntentStep& step) const {
    const ConversationHooks& hooks = _host->hooks();
    switch (pressOf(step)) {
    case StepPress::plan: return true;
    case StepPress::chart: return hooks.context.has_value();
    case StepPress::url: return isWebPage(QUrl(*step.url));
    case StepPress::ask: return true;
    case StepPress::answer: return bool(step.answer);
    case StepPress::run: return true;
    case StepPress::open: return bool(hooks.openSection);
    case StepPress::action: return step.action->kind == StepAction::Kind::dismiss || bool(hooks.command);
    default: return false;
    }
}

}  // namespace quandrel

/*
 * Holds one overview of the team and draws it as a head line with tab pills over a single tab.
 * Reads are started by the poll timer, a return to the foreground, the refresh button and finished
 * changes, and one runs at a time. rebuild() compares _drawn, the overview on screen, with the new
 * one and replaces the parts that differ, or makes the whole body again when _fullRebuild is set.
 * Changes made from the board go to the server and end with a reload, whether it accepted or
 * refused them. Task and proposal pages are pushed with callbacks tied to this screen.
 */
#include "screens/team/team_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/team_screen_texts.h"
#include "l10n/team_view_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/app_lifecycle.h"
#include "platform/first_frame.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/team/board_tab.h"
#include "screens/team/feed_people_tabs.h"
#include "screens/team/proposal_screen.h"
#include "screens/team/proposals_tab.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/words/section_presets.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace tst = teamScreenTexts;

namespace {

// A missing user, a missing role and an unknown role string all count as member, so a role the app
// does not know gets no owner or developer treatment.
TeamRole teamRoleOfUser(const std::optional<AppUser>& user) {
    if (!user || !user->teamRole) return TeamRole::member;
    if (*user->teamRole == QLatin1String("owner")) return TeamRole::owner;
    if (*user->teamRole == QLatin1String("developer")) return TeamRole::developer;
    return TeamRole::member;
}

// The client is the one current when the request goes out.
ReadSource<TeamOverview> teamOverviewSource(const AppContext& context) {
    StateScope* scope = &context.scope();
    return {{}, [scope](bool) -> QCoro::Task<TeamOverview> {
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                co_return co_await client->teamOverview();
            }};
}

}  // namespace

// The bar and its buttons are made before the first rebuild(), which already uses _gitButton and
// _column. That rebuild draws the waiting view, and load() then starts the first read.
TeamScreen::TeamScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this, teamOverviewSource(context)) {
    setObjectName(QStringLiteral("TeamScreen"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _bar = new AppBar(tst::kTeamTitle);
    auto* git = new IconButton(QStringLiteral("open_in_new"), tst::kTeamGit);
    git->setObjectName(QStringLiteral("team-git"));
    connect(git, &QAbstractButton::clicked, this, [this] { openTeamUrl(this, teamUrl()); });
    _gitButton = git;
    auto* refresh = new IconButton(QStringLiteral("refresh"), tst::kRefresh);
    refresh->setObjectName(QStringLiteral("team-refresh"));
    connect(refresh, &QAbstractButton::clicked, this, [this] { launch(load()); });
    _bar->addAction(git);
    _bar->addAction(refresh);
    _column->addWidget(_bar);

    _active = inForeground(AppLifecycle::instance().state());
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](LifecycleState state) {
        // Only the step from background to foreground ticks, so the overview is refreshed at once
        // and not at the next poll; a change between two foreground states does nothing more.
        const bool was = _active;
        _active = inForeground(state);
        if (!was && _active) tick();
    });
    connect(&boardDragNotice(), &BoardDragNotice::ended, this, [this] {
        // A rebuild put off by a drag is made up for here. The zero timer lets the drag's own
        // handlers return before the widgets under it are replaced.
        if (_rebuildPending) QTimer::singleShot(0, this, [this] { rebuild(); });
    });
    _poll.setInterval(kPollMs);
    connect(&_poll, &QTimer::timeout, this, [this] { tick(); });
    _poll.start();
    _read.onShow = [this] {
        if (!_read.busy()) landed();
    };
    rebuild();
    launch(load());
    first_frame::after(tiedTo(this, [this] {
        _presetWatch = _ctx.get<TeamPreset>().listen(this, tiedTo(this, [this](TeamTarget target) { takePreset(target); }));
    }));
    redrawOnLookChange(this, [this] {
        // A new look changes colours, which the comparison with _drawn can't see, so the flag
        // forces a full build.
        _fullRebuild = true;
        rebuild();
    });
}

TeamScreen::~TeamScreen() { QObject::disconnect(_presetWatch); }

// Before the first overview the user is pieced together from the sign-in state. The login is not
// filled in there, and the checks in TaskMenu and TaskScreen treat an empty login as not assigned,
// so a task page opened in that time doesn't offer to give the task back.
TeamMe TeamScreen::me() const {
    if (_read.value()) return _read.value()->me;
    const auto& user = _ctx.get<AuthController>().state().user;
    TeamMe me;
    me.role = teamRoleOfUser(user);
    me.name = user && user->displayName ? *user->displayName : QString();
    return me;
}

QString TeamScreen::teamName() const {
    if (_read.value()) return _read.value()->teamName;
    const auto& user = _ctx.get<AuthController>().state().user;
    if (user && !user->teamName.isEmpty()) return user->teamName;
    return QString::fromUtf8(teamViewTexts::kDefaultTeam);
}

QString TeamScreen::teamUrl() const {
    if (_read.value() && !_read.value()->url.isEmpty()) return _read.value()->url;
    const auto& user = _ctx.get<AuthController>().state().user;
    return user && user->teamUrl ? *user->teamUrl : QString();
}

void TeamScreen::setTab(TeamTab tab) {
    if (_tab == tab) return;
    _tab = tab;
    // The update in place assumes that _tabView belongs to the current tab, so a new tab has to go
    // through the full build.
    _fullRebuild = true;
    rebuild();
}

bool TeamScreen::covered() const { return !isVisible(); }

// The quiet refresh is skipped in the background, during a read and while the screen isn't
// visible. The timer itself keeps running, so a later tick tries again.
void TeamScreen::tick() {
    if (!_active || _read.busy() || covered()) return;
    launch(load(true));
}

// Returns at once while another read runs. With nothing shown yet a failure is drawn by the body,
// so the notice is kept for a load that fails over an existing overview; silent leaves it out.
QCoro::Task<> TeamScreen::load(bool silent) {
    if (_read.busy()) co_return;
    QCoro::Task<> reading = _read.read(true);
    co_await tiedTo(this, std::move(reading));
    // With an overview shown a failure only says so.
    if (_read.value() && !silent)
        if (const std::optional<QString> text = errorText()) Notices::show(tx(tst::kNotUpdated) + *text);
    Q_EMIT loadEnded();
    // The flag is cleared before the follow-up starts, so that a change arriving during that
    // reload can queue another one.
    if (_reloadQueued) {
        _reloadQueued = false;
        launch(load(true));
    }
}

std::optional<QString> TeamScreen::errorText() const { return errorTextOf(_read.failure()); }

bool TeamScreen::takeOverview(TeamOverview overview) {
    if (_read.value() && *_read.value() == overview) return false;
    _read.setValue(std::move(overview));
    rebuild();
    return true;
}

// Decides whether a finished read is worth drawing. A failure over a shown overview leaves the
// picture as it is, and an overview equal to _drawn is skipped, unless a rebuild is owed from a
// drag; a new overview is also drawn when a full build was asked for.
void TeamScreen::landed() {
    if (_read.failed()) {
        if (!_read.value() || _rebuildPending) rebuild();
        return;
    }
    if (_drawn && _read.value() && *_drawn == *_read.value() && !_rebuildPending && !_fullRebuild) return;
    rebuild();
}

QCoro::Task<> TeamScreen::actionReload() {
    if (_read.busy()) {
        // The running load may predate the change: one more follows it.
        _reloadQueued = true;
        co_return;
    }
    auto loading = load(true);
    co_await std::move(loading);
}

void TeamScreen::showActionFailure(const ApiException& error) {
    Notices::show(teamErrorText(error, _ctx.get<AuthController>().state().user));
}

std::function<QCoro::Task<>()> TeamScreen::pageReload() {
    return tiedTo(this, [this] { return load(); });
}

void TeamScreen::openTask(qint64 number) {
    Navigator* nav = _ctx.navigator();
    if (!nav) return;
    std::function<QCoro::Task<>()> reload = pageReload();
    // this-> is needed because the name openProposal inside the lambda would otherwise mean the
    // local std::function being declared here.
    std::function<void(qint64)> openProposal = tiedTo(this, [this](qint64 n) { this->openProposal(n); });
    std::optional<TeamTask> task = _read.value() ? _read.value()->task(number) : std::nullopt;
    auto* page = new TaskScreen(_ctx, number, std::move(task), me(), std::move(reload), std::move(openProposal));
    nav->push(page, QStringLiteral("TaskScreen"), {{QStringLiteral("number"), number}});
}

void TeamScreen::openProposal(qint64 number) {
    Navigator* nav = _ctx.navigator();
    if (!nav) return;
    std::function<QCoro::Task<>()> reload = pageReload();
    std::function<void(qint64)> openTask = tiedTo(this, [this](qint64 n) { this->openTask(n); });
    std::optional<Proposal> proposal = _read.value() ? _read.value()->proposal(number) : std::nullopt;
    auto* page = new ProposalScreen(_ctx, number, std::move(proposal), me(), std::move(reload), std::move(openTask));
    nav->push(page, QStringLiteral("ProposalScreen"), {{QStringLiteral("number"), number}});
}

// An event that says what it is about opens that page. Otherwise the number is looked up,
// proposals before tasks, and a number found in neither is opened as a proposal. Without a number
// nothing happens.
void TeamScreen::openEvent(const TeamEvent& event) {
    if (!event.number) return;
    const qint64 n = *event.number;
    if (event.aboutTask()) return openTask(n);
    if (event.aboutProposal()) return openProposal(n);
    if (_read.value() && _read.value()->proposal(n)) return openProposal(n);
    if (_read.value() && _read.value()->task(n)) return openTask(n);
    openProposal(n);
}

// The tab is switched first, so it is in place behind the pages. If the target names both, the
// task is pushed last and ends up on top.
void TeamScreen::takePreset(const TeamTarget& target) {
    setTab(target.tab);
    if (target.proposal) openProposal(*target.proposal);
    if (target.task) openTask(*target.task);
}

// Common tail of take() and move(): waits for the request, shows a refusal as a notice and reloads
// in either case. The reload after a refusal is what puts a card back that move() had already
// shifted.
QCoro::Task<> TeamScreen::changeThenReload(QCoro::Task<> changing) {
    try {
        co_await tiedTo(this, std::move(changing));
    } catch (const ApiException& e) {
        showActionFailure(e);
    }
    auto reloading = actionReload();
    co_await std::move(reloading);
}

// The task is taken by value because the coroutine can outlive the call: the board's callbacks
// pass references, which may be gone after the first wait.
QCoro::Task<> TeamScreen::take(TeamTask task, bool take) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> assigning = client->teamAssignTask(task.number, take);
    QCoro::Task<> running = changeThenReload(std::move(assigning));
    co_await std::move(running);
}

QCoro::Task<> TeamScreen::move(TeamTask task, QString key) {
    if (!_read.value() || !TeamRules::canMove(me().role, task.state, key)) co_return;
    // Shows the card in its new column before the server has answered; the reload in
    // changeThenReload() then replaces this guess with the server's state.
    _read.setValue(withTaskMoved(*_read.value(), task.number, key));
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> moving = client->teamMoveTask(task.number, key);
    QCoro::Task<> running = changeThenReload(std::move(moving));
    co_await std::move(running);
}

QCoro::Task<> TeamScreen::newTask() {
    auto asking = askNewTask(this);
    const std::optional<NewTaskAnswer> answer = co_await tiedTo(this, std::move(asking));
    if (!answer) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        auto creating = client->teamCreateTask(answer->title, answer->body, answer->kind);
        const qint64 number = co_await tiedTo(this, std::move(creating));
        Notices::show(tx(tst::kTaskCreatedA) + QString::number(number) + tx(tst::kTaskCreatedB));
    } catch (const ApiException& e) {
        showActionFailure(e);
    }
    auto reloading = actionReload();
    co_await std::move(reloading);
}

// Works on a copy and leaves the given overview alone. The task is taken out of its column, gets
// the new state and goes to the top of the target: with a holding 5 and 7 and b holding 9, moving
// 7 to b gives a with 5 and b with 7, 9. An unknown number changes nothing.
TeamOverview TeamScreen::withTaskMoved(const TeamOverview& overview, qint64 number, const QString& key) {
    TeamOverview out = overview;
    std::optional<TeamTask> moved;
    for (BoardColumn& column : out.columns) {
        std::vector<TeamTask> kept;
        for (const TeamTask& t : column.tasks) {
            if (t.number == number) {
                TeamTask copy = t;
                copy.state = key;
                moved = std::move(copy);
            } else {
                kept.push_back(t);
            }
        }
        column.tasks = std::move(kept);
    }
    if (moved)
        for (BoardColumn& column : out.columns)
            if (column.key == key) {
                column.tasks.insert(column.tasks.begin(), *moved);
                break;
            }
    return out;
}

namespace {

// What the counts line and the pills show of an overview.
bool teamHeadAlike(const TeamOverview& a, const TeamOverview& b) {
    const auto open = [](const TeamOverview& ov) {
        return std::count_if(ov.proposals.begin(), ov.proposals.end(),
                             [](const Proposal& p) { return p.state == QLatin1String("open"); });
    };
    // The role is compared because the first pill shows awaitingDecision to an owner and the
    // number of open proposals to the others, so the same figures can give another head.
    return a.teamName == b.teamName && a.counts == b.counts && a.me.role == b.me.role &&
           a.people.size() == b.people.size() && open(a) == open(b);
}

// Whether a tab other than the board shows anything of the overview that changed.
bool teamTabAlike(TeamTab tab, const TeamOverview& a, const TeamOverview& b) {
    // The people tab is compared on columns and proposals too, since it is built from the whole
    // overview and can open tasks and proposals. A field that a tab starts to show has to be added
    // to its line, or the tab will keep old figures.
    switch (tab) {
        case TeamTab::proposals: return a.proposals == b.proposals && a.me == b.me;
        case TeamTab::feed: return a.activity == b.activity;
        case TeamTab::people: return a.people == b.people && a.columns == b.columns && a.proposals == b.proposals;
        case TeamTab::board: return true;  // the board sorts out its own changes
    }
    return false;
}

}  // namespace

// Brings the widgets in line with the read in one of three ways: put off during a drag, patched in
// place, or built again from an empty body. The patch needs a body, a current overview and a drawn
// one to compare with; if one of these is absent the full build runs.
void TeamScreen::rebuild() {
    // A card is being dragged (Qt's drag loop): the board under it stays until the drop is done.
    if (boardDragDepth() > 0) {
        _rebuildPending = true;
        return;
    }
    _rebuildPending = false;
    _gitButton->setVisible(!teamUrl().isEmpty());
    // A new overview over the same tab changes only the parts that show what changed.
    if (!_fullRebuild && _body && _read.value() && _drawn) {
        const TeamOverview& was = *_drawn;
        const TeamOverview& ov = *_read.value();
        if (!teamHeadAlike(was, ov) && _head) {
            // replaceWidget() hands back the old layout item, which the caller has to delete, and
            // leaves the old widget alive for the deleteLater below. The new head needs show(), as
            // a child added to a visible parent starts out hidden.
            QWidget* head = makeHead(ov);
            delete _bodyColumn->replaceWidget(_head, head);
            _head->deleteLater();
            _head = head;
            _head->show();
        }
        if (_tab == TeamTab::board && _board) {
            _board->setOverview(ov);
        } else if (!teamTabAlike(_tab, was, ov)) {
            // The tab refills in place: its scroll stays, and its rows whose figures did not change.
            if (auto* proposals = qobject_cast<ProposalsTab*>(_tabView)) proposals->setOverview(ov);
            else if (auto* feed = qobject_cast<FeedTab*>(_tabView)) feed->setOverview(ov);
            else if (auto* people = qobject_cast<TeamPeopleTab*>(_tabView)) people->setOverview(ov);
        }
        _drawn = _read.value();
        return;
    }
    _fullRebuild = false;
    // The board keeps its column choice across new overviews while it stays the tab.
    QPointer<BoardTab> keptBoard;
    // The board is lifted out of the old body first, since deleting the body would delete it too.
    // The test for a value matters: the waiting view below returns early and would leave the
    // parentless board without an owner.
    if (_tab == TeamTab::board && _board && _read.value()) {
        keptBoard = _board;
        keptBoard->setParent(nullptr);
    }
    if (_body) {
        _column->removeWidget(_body);
        _body->deleteLater();
        _body = nullptr;
        _head = nullptr;
        _tabView = nullptr;
        _board = nullptr;
    }
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("team-body"));
    _bodyColumn = new QVBoxLayout(_body);
    _bodyColumn->setContentsMargins(0, 0, 0, 0);
    _bodyColumn->setSpacing(0);
    if (!_read.value()) {
        _drawn.reset();
        if (const std::optional<QString> error = errorText()) {
            auto* failed = EmptyState::failed(*error, tiedTo(this, [this] { launch(load()); }),
                                              tx(tst::kCouldNotLoad) + teamName() + QStringLiteral("»"));
            failed->setObjectName(QStringLiteral("team-failed"));
            _bodyColumn->addWidget(failed, 1);
        } else {
            auto* spinner = new Spinner(28);
            spinner->setObjectName(QStringLiteral("team-loading"));
            _bodyColumn->addStretch(1);
            _bodyColumn->addWidget(spinner, 0, Qt::AlignCenter);
            _bodyColumn->addStretch(1);
        }
        _column->addWidget(_body, 1);
        return;
    }
    const TeamOverview& ov = *_read.value();
    _head = makeHead(ov);
    _bodyColumn->addWidget(_head);
    if (_tab == TeamTab::board) {
        if (keptBoard) keptBoard->setOverview(ov);
        // The cast holds because makeTab() returns a BoardTab for the board tab, and _tab was just
        // tested.
        _board = keptBoard ? keptBoard.data() : static_cast<BoardTab*>(makeTab(ov));
        _tabView = _board;
    } else {
        _tabView = makeTab(ov);
    }
    _bodyColumn->addWidget(_tabView, 1);
    // Taking a widget out of its parent hides it, so a kept board has to be shown again.
    _tabView->show();
    _column->addWidget(_body, 1);
    _drawn = _read.value();
}

QMargins TeamScreen::headInsets() const {
    const int side = teamPhone(this) ? 10 : 16;
    const QMargins head(side, space::s, side, 0);
    return _tab == TeamTab::board ? head : readableInsets(this, head);
}

QWidget* TeamScreen::makeHead(const TeamOverview& ov) {
    const QMargins head = headInsets();
    _headInsets = head;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("team-head"));
    auto* column = flushColumn(box, 0);
    // The counts line: our own words around the server's figures.
    const QString dot = QStringLiteral("<span style=\"color:%1\">  ·  </span>").arg(teamInk(teamtone::muted).name());
    const QString awaitColor = ov.counts.awaitingDecision > 0 ? teamInk(teamtone::primary).name() : teamInk(teamtone::muted).name();
    const QString secondary = teamInk(teamtone::secondary).name();
    const QString muted = teamInk(teamtone::muted).name();
    // The label renders rich text, so the team name is escaped; markup characters in it then show
    // as text.
    QString html = QStringLiteral("<b style=\"color:%1\">%2</b>").arg(teamInk(teamtone::yellow).name(), ov.teamName.toHtmlEscaped());
    html += dot + QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3;%4\">%5</span>")
                      .arg(muted, tx(tst::kAwaiting), awaitColor,
                           ov.counts.awaitingDecision > 0 ? QStringLiteral("font-weight:700") : QString())
                      .arg(ov.counts.awaitingDecision);
    html += dot + QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
                      .arg(muted, tx(tst::kInWork), secondary)
                      .arg(ov.counts.inWork);
    html += dot + QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
                      .arg(muted, tx(tst::kTasksCount), secondary)
                      .arg(ov.counts.tasksOpen);
    auto* counts = new QLabel(html);
    counts->setObjectName(QStringLiteral("team-counts"));
    counts->setTextFormat(Qt::RichText);
    counts->setWordWrap(true);
    counts->setFont(AppTheme::textFont(textSize::note));
    counts->setAccessibleName(counts->text());
    counts->setContentsMargins(head);
    column->addWidget(counts);

    qint64 open = 0;
    for (const Proposal& p : ov.proposals)
        if (p.state == QLatin1String("open")) ++open;
    std::vector<TeamPillItem> items = {
        {int(TeamTab::proposals), tx(tst::kTabDecisions), ov.me.role == TeamRole::owner ? ov.counts.awaitingDecision : open},
        {int(TeamTab::board), tx(tst::kTabTasks), ov.counts.tasksOpen},
        {int(TeamTab::feed), tx(tst::kTabFeed), std::nullopt},
        {int(TeamTab::people), tx(tst::kTabPeople), qint64(ov.people.size())},
    };
    auto* pills = new TeamPills(std::move(items), int(_tab), [this](int v) {
        // The switch waits for the next pass of the event loop, because setTab() replaces the head
        // and with it the pills whose click handler is still running.
        QTimer::singleShot(0, this, [this, v] { setTab(TeamTab(v)); });
    }, teamtone::cyan);
    pills->setObjectName(QStringLiteral("team-tabs"));
    pills->setContentsMargins(head.left(), 0, head.right(), 0);
    column->addWidget(pills);
    return box;
}

QWidget* TeamScreen::makeTab(const TeamOverview& ov) {
    std::function<QCoro::Task<>()> refresh = pageReload();
    switch (_tab) {
        case TeamTab::proposals:
            return new ProposalsTab(ov, refresh, tiedTo(this, [this](const Proposal& p) { openProposal(p.number); }),
                                    QDateTime::currentDateTime(), this);
        case TeamTab::board: {
            BoardOps ops;
            ops.refresh = refresh;
            ops.openTask = tiedTo(this, [this](const TeamTask& task) { openTask(task.number); });
            ops.openProposal = tiedTo(this, [this](qint64 n) { openProposal(n); });
            ops.move = tiedTo(this, [this](const TeamTask& task, const QString& key) { launch(move(task, key)); });
            ops.take = tiedTo(this, [this](const TeamTask& task, bool take) { launch(this->take(task, take)); });
            ops.newTask = tiedTo(this, [this] { launch(newTask()); });
            return new BoardTab(ov, std::move(ops));
        }
        case TeamTab::feed:
            return new FeedTab(ov, refresh, tiedTo(this, [this](const TeamEvent& e) { openEvent(e); }),
                               QDateTime::currentDateTime(), this);
        case TeamTab::people:
            return new TeamPeopleTab(ov, refresh, tiedTo(this, [this](qint64 n) { openTask(n); }),
                                     tiedTo(this, [this](qint64 n) { openProposal(n); }), QDateTime::currentDateTime(),
                                     this, teamImageLoader(_ctx));
    }
    return new QWidget;
}

void TeamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The readable margins and the phone margins follow the width.
    if (_tab != TeamTab::board && _read.value()) {
        const bool phone = teamPhone(this);
        // The property is unset at first and reads as false, so the first phone-sized layout
        // counts as a change and gets a full build; after that only crossing the border does.
        if (phone != property("quandrel.phone").toBool()) {
            setProperty("quandrel.phone", phone);
            QTimer::singleShot(0, this, [this] {
                _fullRebuild = true;
                rebuild();
            });
        } else if (_head && headInsets() != _headInsets && !_refitQueued) {
            // Once for a run of resizes (a window's edge dragged), after them.
            _refitQueued = true;
            QTimer::singleShot(0, this, [this] {
                _refitQueued = false;
                refit();
            });
        }
    }
}

void TeamScreen::refit() {
    // The tests are repeated because the timer fires later, when the tab, the overview or the
    // width may have changed again.
    if (!_head || _tab == TeamTab::board || !_read.value()) return;
    const QMargins head = headInsets();
    if (head == _headInsets) return;
    _headInsets = head;
    if (auto* counts = _head->findChild<QWidget*>(QStringLiteral("team-counts"))) counts->setContentsMargins(head);
    if (auto* pills = _head->findChild<QWidget*>(QStringLiteral("team-tabs")))
        pills->setContentsMargins(head.left(), 0, head.right(), 0);
    // The tab refills in place at its new margins; its rows and scroll stay.
    const TeamOverview& ov = *_read.value();
    if (auto* proposals = qobject_cast<ProposalsTab*>(_tabView)) proposals->setOverview(ov);
    else if (auto* feed = qobject_cast<FeedTab*>(_tabView)) feed->setOverview(ov);
    else if (auto* people = qobject_cast<TeamPeopleTab*>(_tabView)) people->setOverview(ov);
}

namespace {
// The constant exists for its initialiser, which registers the factory during static
// initialisation; its value is not read here. The factory makes a new screen on each call, without
// a parent.
[[maybe_unused]] const bool kTeamScreenRegistered =
    registerDeferredScreen(QStringLiteral("team"), [](const AppContext& c) -> QWidget* { return new TeamScreen(c); });
}  // namespace

}  // namespace quandrel

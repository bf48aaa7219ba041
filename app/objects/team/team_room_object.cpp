/*
 * Draws the team's entry panel from one overview answer and leads taps on to the other team
 * panels. Construction draws a waiting frame and launches the read; when an answer comes, render()
 * turns the overview and the form flag into a new DeskObject and hands it to the frame. Row taps,
 * the tab buttons and the form's created callback meet in open(), which picks the panel. The
 * new-task form is held in _keep under a string key, so it is tied to that key and not to a single
 * draw.
 */
#include "objects/team/team_room_object.h"

#include <QVBoxLayout>
#include <algorithm>

#include "l10n/team_room_texts.h"
#include "navigation/deferred_sections.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/session_reads.h"
#include "objects/team/team_board_object.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_overview_reader.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

namespace {

namespace trm = teamRoomTexts;

// Building, finding and dropping the form must use this same key; with a different one in
// showForm() the closed form would stay kept.
const QString kRoomFormKey = QStringLiteral("team-room-form");

}  // namespace

// Works on copies, so the overview keeps its own order. Empty input gives an empty result, which
// render() turns into a note row.
std::vector<Proposal> roomProposalOrder(const std::vector<Proposal>& proposals) {
    std::vector<Proposal> open;
    for (const Proposal& p : proposals)
        if (p.state == QStringLiteral("open")) open.push_back(p);
    // The partition has to be stable, since std::partition may shuffle inside both groups. With 4,
    // 7 and 9 open, of which 7 and 9 await a decision, the result is 7, 9, 4.
    std::stable_partition(open.begin(), open.end(), [](const Proposal& p) { return p.awaitingDecision(); });
    return open;
}

// The moment is passed in so that the events of one draw are aged against the same clock reading.
QString roomEventText(const TeamEvent& e, const QDateTime& now) {
    QString text;
    // Age and separator are added together, so an event without a time doesn't open with a dot.
    if (e.at) text = inlineAgo(*e.at, now) + trm::s(trm::kDot);
    if (e.actor) text += e.actor->shown();
    text += QLatin1Char(' ') + (e.text.isEmpty() ? e.title : e.text);
    return text;
}

// QCoro tasks start running when they are called, so the callbacks are set and the waiting frame
// is drawn before load() is launched.
TeamRoomObject::TeamRoomObject(QWidget* parent) : FramedPanel(QStringLiteral("team-room-object"), parent), _read(this, teamOverviewSource()) {
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    render();
    launch(load());
}

// The answer isn't returned to the caller; it reaches the panel through _read and the callbacks
// set in the constructor.
QCoro::Task<> TeamRoomObject::load() { return _read.read(); }

// The order of the tests matters: a target that names a proposal ignores its task and its tab.
void TeamRoomObject::open(const TeamTarget& target) {
    if (target.proposal) {
        launch(showTeamProposalObject(this, *target.proposal));
    } else if (target.task) {
        launch(showTeamTaskObject(this, *target.task));
    } else if (target.tab == TeamTab::feed) {
        launch(showTeamFeedObject(this));
    } else if (target.tab == TeamTab::people) {
        launch(showTeamPeopleObject(this));
    } else {
        // Catch-all branch: the board tab and a tab without a branch of its own both end here.
        launch(showTeamBoardObject(this));
    }
}

void TeamRoomObject::showForm(bool shown) {
    if (_formShown == shown) return;
    _formShown = shown;
    // Dropped on closing, so that the next opening starts with a new form and not with the old
    // input.
    if (!shown) _keep->drop(kRoomFormKey);
    render();
}

// The cast is unchecked; it holds because render() builds a TeamTaskForm under this key.
TeamTaskForm* TeamRoomObject::form() const { return static_cast<TeamTaskForm*>(_keep->find(kRoomFormKey)); }

// Sections are closures the frame can call after render() has returned, so they capture copies and
// not references to the locals.
void TeamRoomObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    // One frame serves both the wait and a failed read. Past this point the overview is known to
    // be there and may be dereferenced.
    if (!overview()) {
        _frame->setObject(teamWaitFrame(QStringLiteral("team"), busy(), errorTextOf(_read.failure()), reload));
        return;
    }
    const TeamOverview& ov = *overview();
    DeskObject o;
    o.kind = QStringLiteral("team");
    o.busy = busy();
    o.onRefresh = reload;
    o.subtitle = ov.teamName + trm::s(trm::kYouAre) + (ov.me.name.isEmpty() ? ov.me.login : ov.me.name);
    // Taken from the overview's counts and not from the rows below. Zero is drawn grey, one or
    // more as a warning.
    const qint64 awaiting = ov.counts.awaitingDecision;
    o.figures = {ObjFigure{trm::s(trm::kAwaiting), QString::number(awaiting),
                           awaiting >= 1 ? objtone::warning : objtone::grey},
                 ObjFigure{trm::s(trm::kInWork), QString::number(ov.counts.inWork), objtone::accent},
                 ObjFigure{trm::s(trm::kTasksOpen), QString::number(ov.counts.tasksOpen)}};
    const auto openAt = tiedTo(this, [this](const TeamTarget& target) { open(target); });
    // Binds a target by value into a callback without arguments; the targets are temporaries that
    // would be gone by the time of the tap.
    const auto to = [openAt](TeamTarget target) { return [openAt, target] { openAt(target); }; };
    o.primary = ObjAct{trm::s(trm::kBoard), QStringLiteral("view_column"), to(TeamTarget::at(TeamTab::board)), false,
                       QStringLiteral("team-open"), {}};
    o.more.append(ObjAct{trm::s(trm::kNewTask), QStringLiteral("add_box"),
                         tiedTo(this, [this] { showForm(true); }), false, {}, {}});
    o.more.append(ObjAct{trm::s(trm::kFeed), QStringLiteral("notes"), to(TeamTarget::at(TeamTab::feed)), false, {}, {}});
    o.more.append(
        ObjAct{trm::s(trm::kPeople), QStringLiteral("groups"), to(TeamTarget::at(TeamTab::people)), false, {}, {}});
    if (!ov.url.isEmpty()) {
        const QString url = ov.url;
        QWidget* context = this;
        o.more.append(ObjAct{trm::s(trm::kTeamGit), QStringLiteral("open_in_new"),
                             [context, url] { openTeamUrl(context, url); }, false, {}, {}});
    }
    ObjKeep* keep = _keep;
    if (_formShown) {
        const auto cancel = tiedTo(this, [this] { showForm(false); });
        // The form is closed first, then the reread is launched without waiting for it, so the new
        // task's panel doesn't depend on the overview being fresh.
        const auto created = tiedTo(this, [this](qint64 number) {
            showForm(false);
            launch(load());
            open(TeamTarget::ofTask(number));
        });
        o.sections.append([keep, cancel, created] {
            return keep->widget(kRoomFormKey, [keep, cancel, created]() -> QWidget* {
                return new TeamTaskForm(TeamTaskForm::Style::room, cancel, created, keep);
            });
        });
    }
    {
        std::vector<Proposal> open = roomProposalOrder(ov.proposals);
        // Counted before the cut: with 11 open proposals the heading says 11 and 8 rows follow.
        // Sorting came earlier still, so the cut takes those awaiting a decision last.
        const QString count = QString::number(open.size()) + trm::s(trm::kOpenAfter);
        if (open.size() > std::size_t(kProposalsShown)) open.resize(kProposalsShown);
        QList<KeptPart> rows;
        // Made in a callback because a widget has one parent, so rows can't share a single
        // chevron.
        const auto chevron = [](ObjRowSpec& row) { row.trailing = teamChevron(); };
        if (open.empty())
            rows.append({QStringLiteral("team-no-proposals"), 0, [] {
                             return objNote(trm::s(trm::kNoOpenProposals), std::nullopt, {}, QStringLiteral("team-no-proposals"));
                         }});
        for (const Proposal& p : open) {
            ObjRowSpec spec;
            spec.key = QStringLiteral("proposal-") + QString::number(p.number);
            spec.title = trm::s(trm::kNumber) + QString::number(p.number) + trm::s(trm::kDot) + p.title;
            QStringList line{p.author.shown()};
            const bool awaits = p.awaitingDecision();
            const bool failed = p.checks.anyFailed();
            if (awaits) line << trm::s(trm::kAwaitsDecision);
            if (failed) line << trm::s(trm::kChecksFailed);
            if (p.draft) line << trm::s(trm::kDraft);
            spec.text = line.join(trm::s(trm::kDot));
            // Failed checks outrank a pending decision: a proposal with both carries both words,
            // but its dot is the danger one.
            spec.dot = failed ? objtone::danger : awaits ? objtone::warning : objtone::accent;
            spec.onTap = to(TeamTarget::ofProposal(p.number));
            rows << objRowPart(spec, keep, chevron);
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("room-proposals"), trm::s(trm::kProposals), count, rows));
    }
    {
        QList<KeptPart> rows;
        for (const BoardColumn& c : ov.columns) {
            ObjRowSpec spec;
            spec.key = QStringLiteral("column-") + c.key;
            spec.title = c.title;
            QStringList first;
            // The bound covers short columns: two tasks give two titles, none gives an empty line.
            for (std::size_t i = 0; i < std::min<std::size_t>(3, c.tasks.size()); ++i)
                first << QStringLiteral("#") + QString::number(c.tasks[i].number) + QLatin1Char(' ') + c.tasks[i].title;
            spec.text = first.join(trm::s(trm::kDot));
            const QString size = QString::number(c.tasks.size());
            spec.onTap = to(TeamTarget::at(TeamTab::board));
            // The count is drawn by the callback and isn't part of spec, so it is also passed
            // through lookOf(); the chevron above has no changing content and passes nothing.
            rows << objRowPart(spec, keep, [size](ObjRowSpec& row) { row.trailing = objNote(size); }, lookOf(size));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("room-columns"), trm::s(trm::kTasks), std::nullopt, rows));
    }
    if (!ov.activity.empty()) {
        // The smaller of the two sizes keeps the end iterator in range: 3 events copy 3, 20 copy
        // 8. The fold's count still gives the full number.
        std::vector<TeamEvent> events(ov.activity.begin(),
                                      ov.activity.begin() + std::min<std::size_t>(kEventsShown, ov.activity.size()));
        const QString count = QString::number(ov.activity.size());
        // Fixed at the draw, so a fold opened later shows the ages as they were then, until the
        // next render().
        const QDateTime now = objectNow();
        o.sections.append([events = std::move(events), count, keep, now] {
            std::function<QWidget*()> child = [events, now] {
                auto* w = new QWidget;
                auto* column = flushColumn(w, 4);
                for (const TeamEvent& e : events) column->addWidget(objNote(roomEventText(e, now)));
                return w;
            };
            return new ObjFold(ObjFoldSpec{trm::s(trm::kFeed), count, std::move(child), false, true, std::nullopt,
                                           QStringLiteral("team-feed")},
                               keep);
        });
    }
    if (!ov.people.empty()) {
        const QString text = trm::s(trm::kPeopleCount) + QString::number(ov.people.size());
        o.sections.append([text] { return objNote(text, std::nullopt, {}, QStringLiteral("team-people-count")); });
    }
    _frame->setObject(std::move(o));
}

// The request is ignored because this panel needs no arguments.
QUANDREL_OBJECT_PANEL(teamRoom, "team", [](const ObjectPanelAsk&) -> QWidget* { return new TeamRoomObject; });

}  // namespace quandrel

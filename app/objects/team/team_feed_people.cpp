/*
 * Draws two panels from the same kind of team overview: the activity feed, grouped by day, and the
 * list of people. In both, a render() puts small sort keys in order, copies the records in that
 * order and hands rows to the keep with a stable key and a look value, so unchanged rows are
 * reused. In the feed a tap goes through open(), which asks teamEventOpens() where the event
 * leads, and showMore() raises the number shown and renders again. In the people list a row
 * carries a maker for its opened part, which finds task and proposal titles in lists shared by all
 * the rows.
 */
#include "objects/team/team_feed_people.h"

#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <tuple>

#include "l10n/team_room_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_overview_reader.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

namespace tfp = teamRoomTexts;

// A missing time counts as 0, the start of 1970, so undated entries sort behind everything dated
// later.
qint64 feedMs(const std::optional<QDateTime>& at) { return at ? at->toMSecsSinceEpoch() : 0; }

// Lower ranks come first in the list. A value outside the enum falls through to the last rank,
// together with members.
int peopleRank(TeamRole role) {
    switch (role) {
        case TeamRole::owner: return 0;
        case TeamRole::developer: return 1;
        case TeamRole::member: break;
    }
    return 2;
}

// Any role besides owner and developer gets the member colour.
QRgb peopleDot(TeamRole role) {
    switch (role) {
        case TeamRole::owner: return teamtone::yellow;
        case TeamRole::developer: return teamtone::violet;
        case TeamRole::member: break;
    }
    return teamtone::cyan;
}

QWidget* feedTime(const QString& text) {
    return plainLabel(text, AppTheme::textFont(12), QColor::fromRgba(objtone::grey));
}

}  // namespace

// An event's own kind decides first. Otherwise the number is looked up, and a task is chosen only
// when the overview knows a task and no proposal by it: number 12 found only among tasks opens a
// task, while 12 found in both or in neither opens a proposal.
TeamEventOpens teamEventOpens(const TeamOverview& overview, const TeamEvent& event) {
    if (!event.number) return TeamEventOpens::nothing;
    if (event.aboutTask()) return TeamEventOpens::task;
    if (event.aboutProposal()) return TeamEventOpens::proposal;
    const qint64 k = *event.number;
    if (overview.proposal(k) || !overview.task(k)) return TeamEventOpens::proposal;
    return TeamEventOpens::task;
}

// Gives the newest events first, no more than `most` of them; `most` may exceed the size of the
// list.
std::vector<TeamEvent> teamFeedOrder(const std::vector<TeamEvent>& activity, std::size_t most) {
    // Keys and places are sorted, not the events: moving thousands of records costs a frame.
    std::vector<std::pair<qint64, std::size_t>> order;
    order.reserve(activity.size());
    // Times are negated so that an ascending sort puts the newest first, and the place breaks
    // ties. Times 100, 300, 300 give (-300, 1), (-300, 2), (-100, 0), so equal times keep the
    // order they came in.
    for (std::size_t i = 0; i < activity.size(); ++i) order.emplace_back(-feedMs(activity[i].at), i);
    std::sort(order.begin(), order.end());
    std::vector<TeamEvent> sorted;
    sorted.reserve(std::min(most, order.size()));
    for (std::size_t i = 0; i < order.size() && i < most; ++i) sorted.push_back(activity[order[i].second]);
    return sorted;
}

// Sorted by role, then by latest activity, then by the order given. Someone never active has time
// 0 and so ends up behind the active people of the same role.
std::vector<TeamPerson> teamPeopleOrder(const std::vector<TeamPerson>& people) {
    std::vector<std::tuple<int, qint64, std::size_t>> order;
    order.reserve(people.size());
    for (std::size_t i = 0; i < people.size(); ++i)
        order.emplace_back(peopleRank(people[i].role), -feedMs(people[i].lastActiveAt), i);
    std::sort(order.begin(), order.end());
    std::vector<TeamPerson> sorted;
    sorted.reserve(order.size());
    // The third field is the place in `people`; the first two served only for sorting.
    for (const auto& o : order) sorted.push_back(people[std::get<2>(o)]);
    return sorted;
}

// Built from the event's own data and not from its position, so a row is still found after newer
// events push it down. Kind «x» with number 12 and no time gives «event-x-12-null».
QString teamEventKey(const TeamEvent& e) {
    const QString null = QStringLiteral("null");
    return QStringLiteral("event-") + e.kind + QLatin1Char('-') + (e.number ? QString::number(*e.number) : null) +
           QLatin1Char('-') + (e.at ? QString::number(e.at->toMSecsSinceEpoch()) : null);
}

// ---- The feed ----

TeamFeedObject::TeamFeedObject(QWidget* parent) : TeamOverviewPanel(QStringLiteral("team-feed-object"), parent) { start(); }

// _shown may grow past the number of events; render() takes the smaller of the two.
void TeamFeedObject::showMore() {
    _shown += kPage;
    render();
}

// Decided at the moment of the tap against the current overview, which may be newer than the one
// the row was drawn from.
void TeamFeedObject::open(const TeamEvent& event) {
    if (!_reader->overview()) return;
    switch (teamEventOpens(*_reader->overview(), event)) {
        // The number can be read without a check here and in the next case, because
        // teamEventOpens() answers `nothing` for an event without one.
        case TeamEventOpens::task: launch(showTeamTaskObject(this, *event.number)); break;
        case TeamEventOpens::proposal: launch(showTeamProposalObject(this, *event.number)); break;
        case TeamEventOpens::nothing: break;
    }
}

void TeamFeedObject::render() {
    // Before the first overview there is nothing to sort, so the reader's waiting frame is shown
    // instead.
    if (!_reader->overview()) {
        _frame->setObject(_reader->waitFrame(QStringLiteral("team-feed")));
        return;
    }
    const TeamOverview& ov = *_reader->overview();
    QWidget* context = this;
    DeskObject o;
    o.kind = QStringLiteral("team-feed");
    o.subtitle = ov.teamName + tfp::s(tfp::kFeedHead);
    o.busy = _reader->loading();
    o.onRefresh = _reader->reloader();
    o.more.append(ObjAct{tfp::s(tfp::kBoard), QStringLiteral("view_column"),
                         [context] { launch(showTeamBoardObject(context)); }, false, {}, {}});
    o.more.append(ObjAct{tfp::s(tfp::kPeople), QStringLiteral("groups"),
                         [context] { launch(showTeamPeopleObject(context)); }, false, {}, {}});
    // The rest of the method still runs: with no events the loop makes no section, and the button
    // for more is left out.
    if (ov.activity.empty()) {
        o.sections.append([] { return objNote(tfp::s(tfp::kNothingYet), std::nullopt, {}, QStringLiteral("feed-empty")); });
    }
    // Only the shown events are sorted into place and drawn.
    const int total = int(ov.activity.size());
    // With 12 events and _shown at 50 this is 12, so the later test finds nothing left over.
    const int shown = std::min(total, _shown);
    std::vector<TeamEvent> events = teamFeedOrder(ov.activity, std::size_t(shown));
    ObjKeep* keep = _keep;
    // Read once, so all day headings of this drawing are judged against the same moment.
    const QDateTime now = objectNow();
    const auto openEvent = tiedTo(this, [this](const TeamEvent& e) { open(e); });
    std::size_t i = 0;
    // Each round gathers one day. This relies on the sorting, which puts events of a day next to
    // each other; the inner loop takes at least the event that named the day, so the outer one
    // moves on.
    while (i < events.size()) {
        const QString day = feedDay(this, events[i].at, now);
        std::vector<TeamEvent> group;
        while (i < events.size() && feedDay(this, events[i].at, now) == day) group.push_back(events[i++]);
        // A day's rows are kept by event: «more» or a reload makes only the rows not drawn before.
        QList<KeptPart> parts;
        parts.reserve(qsizetype(group.size()));
        for (const TeamEvent& e : group) {
            const QString text = e.text.trimmed();
            const QString title = e.actor ? e.actor->shown() + QLatin1Char(' ') + text : text;
            // Stays empty for an event without a title, even when it has a number, and the row
            // then gets no second line.
            QString detail;
            if (!e.title.isEmpty())
                detail = e.number ? tfp::s(tfp::kNumber) + QString::number(*e.number) + tfp::s(tfp::kDot) + e.title : e.title;
            const QString clock = teamClock(e.at);
            // Kind is part of the look because it sets the dot's colour, and the presence of a
            // number because it decides whether the row can be tapped.
            parts.append({teamEventKey(e), lookOf(title, detail, e.kind, clock, e.number.has_value()),
                          [e, title, detail, clock, keep, openEvent] {
                              ObjRowSpec spec;
                              spec.key = teamEventKey(e);
                              spec.title = title;
                              if (!detail.isEmpty()) spec.text = detail;
                              spec.dot = eventColor(e.kind);
                              spec.trailing = feedTime(clock);
                              // Without a number there is nothing to open, so the row gets no tap
                              // action.
                              if (e.number) spec.onTap = [openEvent, e] { openEvent(e); };
                              return new ObjRow(spec, keep);
                          }});
        }
        // The day's heading is also part of the section's key, which keeps the groups apart.
        o.sections.append(objRowsSection(keep, QStringLiteral("feed-day-") + day, day, std::nullopt, parts));
    }
    if (total > shown) {
        // The label tells how many are still hidden, not how many the next press adds: 70 events
        // with 50 shown gives 20.
        const QString label = tfp::s(tfp::kMoreEvents) + QString::number(total - shown);
        const auto more = tiedTo(this, [this] { showMore(); });
        o.sections.append([label, more] {
            return objButtons({new ObjButton(ObjButtonSpec{label, QStringLiteral("expand_more"), more,
                                                           false, false, false, std::nullopt,
                                                           QStringLiteral("feed-more")})});
        });
    }
    _frame->setObject(std::move(o));
}

// ---- The people ----

TeamPeopleObject::TeamPeopleObject(QWidget* parent) : TeamOverviewPanel(QStringLiteral("team-people-object"), parent) { start(); }

namespace {

// The login is added only when the row's title shows something else. Login «fox» with the name
// «Fox» adds «@fox», as case counts; with an empty name or the name «fox» the title is already the
// login.
QString personLine(const TeamPerson& p, const QDateTime& now) {
    QStringList parts{teamRoleWord(p.role)};
    const QString name = p.name.trimmed();
    if (!name.isEmpty() && name != p.login) parts << QStringLiteral("@") + p.login;
    if (!p.working.empty()) parts << tfp::s(tfp::kWorking) + QString::number(p.working.size());
    // This part is present for everybody, either as an age or as the text for someone never
    // active.
    parts << (p.lastActiveAt ? tfp::s(tfp::kActive) + teamAge(p.lastActiveAt, now) : tfp::s(tfp::kNeverActive));
    return parts.join(tfp::s(tfp::kDot));
}

// What an opened person shows: the tasks taken, the open proposals, the error counts, the areas.
QWidget* personOpened(const TeamPerson& p, const std::vector<TeamTask>& tasks, const std::vector<Proposal>& proposals,
                      ObjKeep* keep, QWidget* context) {
    QList<QWidget*> parts;
    // The login is in each key because the same task can appear under several people, and their
    // rows must not be confused.
    const QString prefix = QStringLiteral("person-") + p.login;
    // This speaks of tasks only; open proposals may still follow below.
    if (p.working.empty()) parts << objNote(tfp::s(tfp::kNothingTaken));
    for (qint64 t : p.working) {
        ObjRowSpec spec;
        spec.key = prefix + QStringLiteral("-task-") + QString::number(t);
        spec.title = tfp::s(tfp::kNumber) + QString::number(t);
        // Looks up the title by number. A task missing from the list keeps its bare number as the
        // title and can still be opened.
        for (const TeamTask& task : tasks)
            if (task.number == t) {
                spec.title += tfp::s(tfp::kDot) + task.title;
                break;
            }
        spec.text = tfp::s(tfp::kTaskWord);
        spec.trailing = teamChevron();
        spec.onTap = [context, t] { launch(showTeamTaskObject(context, t)); };
        parts << new ObjRow(spec, keep);
    }
    for (qint64 n : p.openProposals) {
        ObjRowSpec spec;
        spec.key = prefix + QStringLiteral("-proposal-") + QString::number(n);
        spec.title = tfp::s(tfp::kNumber) + QString::number(n);
        // The same lookup as for tasks, with the bare number standing when the proposal is not in
        // the list.
        for (const Proposal& pr : proposals)
            if (pr.number == n) {
                spec.title += tfp::s(tfp::kDot) + pr.title;
                break;
            }
        spec.text = tfp::s(tfp::kProposalWord);
        spec.trailing = teamChevron();
        spec.onTap = [context, n] { launch(showTeamProposalObject(context, n)); };
        parts << new ObjRow(spec, keep);
    }
    // The accepted count alone does not bring up the note: 0 reported, 2 accepted and 0 fixed
    // shows nothing.
    if (p.bugs && (p.bugs->reported > 0 || p.bugs->fixed > 0)) {
        const QString text = tfp::s(tfp::kBugsRu, tfp::kBugsEn) + QString::number(p.bugs->reported) +
                             tfp::s(tfp::kBugsAcceptedRu, tfp::kBugsAcceptedEn) + QString::number(p.bugs->accepted) +
                             tfp::s(tfp::kBugsFixedRu, tfp::kBugsFixedEn) + QString::number(p.bugs->fixed);
        parts << objNote(text, std::nullopt, {}, prefix + QStringLiteral("-bugs"));
    }
    if (!p.knows.isEmpty()) {
        parts << objNote(tfp::s(tfp::kKnowsRu, tfp::kKnowsEn) + p.knows.join(QStringLiteral(", ")), std::nullopt, {},
                         prefix + QStringLiteral("-knows"));
    }
    auto* w = new QWidget;
    auto* column = columnLayout(w, QMargins(0, 4, 0, 4), 4);
    // The notes were made without a parent; adding them to the layout makes `w` their owner, so
    // they go when it goes.
    for (QWidget* part : parts) column->addWidget(part);
    return w;
}

}  // namespace

void TeamPeopleObject::render() {
    if (!_reader->overview()) {
        _frame->setObject(_reader->waitFrame(QStringLiteral("team-people")));
        return;
    }
    const TeamOverview& ov = *_reader->overview();
    QWidget* context = this;
    DeskObject o;
    o.kind = QStringLiteral("team-people");
    o.subtitle = ov.teamName + tfp::s(tfp::kPeopleHead);
    o.busy = _reader->loading();
    o.onRefresh = _reader->reloader();
    o.more.append(ObjAct{tfp::s(tfp::kBoard), QStringLiteral("view_column"),
                         [context] { launch(showTeamBoardObject(context)); }, false, {}, {}});
    o.more.append(ObjAct{tfp::s(tfp::kFeed), QStringLiteral("notes"),
                         [context] { launch(showTeamFeedObject(context)); }, false, {}, {}});
    if (ov.people.empty()) {
        o.sections.append(
            [] { return objNote(tfp::s(tfp::kNobodyYet), std::nullopt, {}, QStringLiteral("people-empty")); });
    } else {
        std::vector<TeamPerson> people = teamPeopleOrder(ov.people);
        // Shared by every person's opened part, which names the tasks and proposals.
        auto tasks = std::make_shared<const std::vector<TeamTask>>(ov.tasks());
        // These are copies because a person may be opened after a reload has replaced the
        // overview. Sharing the pointers means one copy for each drawing and not one for each
        // person.
        auto proposals = std::make_shared<const std::vector<Proposal>>(ov.proposals);
        // Number and title go in together, so a renamed, added or removed task or proposal changes
        // the value made from this list.
        QStringList titles;
        for (const TeamTask& t : *tasks) titles << QString::number(t.number) + t.title;
        for (const Proposal& pr : *proposals) titles << QString::number(pr.number) + pr.title;
        // One value for all titles, used in every row's look: a single renamed task remakes all
        // the rows, but no title in an opened part is left out of date.
        const quint64 named = lookOf(titles);
        ObjKeep* keep = _keep;
        const QDateTime now = objectNow();
        QList<KeptPart> rows;
        for (const TeamPerson& p : people) {
            ObjRowSpec spec;
            spec.key = QStringLiteral("person-") + p.login;
            const QString name = p.name.trimmed();
            // A name of spaces only counts as empty, and the login takes its place.
            spec.title = name.isEmpty() ? p.login : name;
            spec.text = personLine(p, now);
            spec.dot = peopleDot(p.role);
            // Only the maker is stored here, and it holds copies of what it needs. It does not
            // refer to the loop's `p` or to `ov`, both of which may be gone when it runs.
            spec.expanded = [p, tasks, proposals, keep, context] {
                return personOpened(p, *tasks, *proposals, keep, context);
            };
            // Missing counts are taken as zeros for the look value; personOpened() draws no note
            // in either case.
            const TeamBugs bugs = p.bugs.value_or(TeamBugs{});
            const QList<qint64> taken(p.working.begin(), p.working.end());
            const QList<qint64> open(p.openProposals.begin(), p.openProposals.end());
            // A stored function cannot be compared, so what the opened part would show is put into
            // the look by hand: titles, taken tasks, open proposals, error counts and areas.
            // Anything new drawn by personOpened() has to be added here too.
            rows << objRowPart(spec, keep, {}, lookOf(named, taken, open, bugs.reported, bugs.accepted, bugs.fixed, p.knows));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("people-rows"), std::nullopt, std::nullopt, rows));
    }
    _frame->setObject(std::move(o));
}

// The panel name is the same word that render() gives as the object's kind and to the waiting
// frame; this holds for the people panel below as well.
QUANDREL_OBJECT_PANEL(teamFeed, "team-feed", [](const ObjectPanelAsk&) -> QWidget* { return new TeamFeedObject; });
QUANDREL_OBJECT_PANEL(teamPeople, "team-people", [](const ObjectPanelAsk&) -> QWidget* { return new TeamPeopleObject; });

}  // namespace quandrel

/*
 * Builds the workspace records from JSON and holds the board's rules on moving and taking tasks.
 * Each fromJson fetches its keys through teamread and leaves the defaults to those readers; larger
 * records hand their nested objects on, as TaskDetail does to TeamTask and that to TeamPersonRef.
 * Only TeamBugs reads its counts through the stricter jr::optCut. The column constants below tie
 * together the default task state, the titles and the rules, all of which compare keys as exact
 * text.
 */
#include "models/team_records.h"

#include "l10n/workspace_texts.h"
#include "models/team_readers.h"

namespace quandrel {
namespace tw = teamread;

namespace {
// TeamTask::state in the header repeats this text as its default, so the two must change together.
const QString kColumnDiscussion = QStringLiteral("обсуждение");
const QString kColumnInWork = QStringLiteral("в работе");
const QString kColumnInReview = QStringLiteral("на ревью");
const QString kColumnAccepted = QStringLiteral("принято");
const QString kColumnRejected = QStringLiteral("отклонено");

// Decides what is closed to a developer in moveTargets, and to everyone in canTake.
bool isFinalColumn(const QString& key) { return key == kColumnAccepted || key == kColumnRejected; }

// For fields that are not optional: a missing person becomes one with empty login and name. Events
// and timeline items use maybe instead and keep the difference.
TeamPersonRef personRefOr(const Json& value) { return TeamPersonRef::maybe(value).value_or(TeamPersonRef{}); }

// A name of blanks counts as missing: "  " with login "ann" shows "ann", while " Ann " shows
// "Ann".
QString shownName(const QString& name, const QString& login) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? login : trimmed;
}
}  // namespace

TeamRole teamread::roleOf(const Json& v) {
    // Must be tested first: textOrNone gives none for null as well, which would end as member
    // below.
    if (v.is_null()) return TeamRole::developer;
    // An empty optional equals neither text, so a number or an object falls through to member, the
    // role that may neither move nor take tasks.
    const auto text = tw::textOrNone(v);
    if (text == QLatin1String("owner")) return TeamRole::owner;
    if (text == QLatin1String("developer")) return TeamRole::developer;
    return TeamRole::member;
}

QString TeamPersonRef::shown() const { return shownName(name, login); }

std::optional<TeamPersonRef> TeamPersonRef::maybe(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    return fromJson(v);
}

TeamPersonRef TeamPersonRef::fromJson(const Json& o) { return {tw::text(tw::at(o, "login")), tw::text(tw::at(o, "name"))}; }

TeamBugs TeamBugs::fromJson(const Json& o) {
    TeamBugs b;
    b.reported = jr::optCut(o, "reported").value_or(0);
    b.accepted = jr::optCut(o, "accepted").value_or(0);
    b.fixed = jr::optCut(o, "fixed").value_or(0);
    return b;
}

QString TeamPerson::shown() const { return shownName(name, login); }

TeamPerson TeamPerson::fromJson(const Json& o) {
    TeamPerson p;
    p.login = tw::text(tw::at(o, "login"));
    p.name = tw::text(tw::at(o, "name"));
    p.role = tw::roleOf(tw::at(o, "role"));
    p.avatarUrl = tw::nonEmptyText(tw::at(o, "avatarUrl"));
    p.working = tw::wholes(tw::at(o, "working"));
    p.openProposals = tw::wholes(tw::at(o, "openProposals"));
    p.lastActiveAt = tw::moment(tw::at(o, "lastActiveAt"));
    // Only an object reaches the strict reader. A missing "bugs" or a plain 5 leaves the field
    // none, while an empty object gives three zeros.
    if (const Json& bugs = tw::at(o, "bugs"); bugs.is_object()) p.bugs = TeamBugs::fromJson(bugs);
    p.knows = tw::nonEmptyTexts(tw::at(o, "knows"));
    return p;
}

TeamMe TeamMe::fromJson(const Json& o) {
    // The values follow the field order in the header. Login and name are both texts, so swapping
    // them would still compile.
    return {tw::text(tw::at(o, "login")), tw::roleOf(tw::at(o, "role")), tw::text(tw::at(o, "name"))};
}

TeamCounts TeamCounts::fromJson(const Json& o) {
    return {tw::whole(tw::at(o, "proposals")), tw::whole(tw::at(o, "awaitingDecision")),
            tw::whole(tw::at(o, "tasksOpen")), tw::whole(tw::at(o, "inWork"))};
}

// The default kind "comment" is in neither this list nor aboutTask, so such an event is about
// neither.
bool TeamEvent::aboutProposal() const {
    static const QStringList kinds{QStringLiteral("proposal_opened"), QStringLiteral("proposal_updated"),
                                   QStringLiteral("review"),          QStringLiteral("accepted"),
                                   QStringLiteral("rejected"),        QStringLiteral("deployed"),
                                   QStringLiteral("check")};
    return kinds.contains(kind);
}

bool TeamEvent::aboutTask() const {
    return kind == QLatin1String("task_opened") || kind == QLatin1String("task_moved");
}

TeamEvent TeamEvent::fromJson(const Json& o) {
    TeamEvent e;
    e.at = tw::moment(tw::at(o, "at"));
    e.kind = tw::text(tw::at(o, "kind"), QStringLiteral("comment"));
    e.actor = TeamPersonRef::maybe(tw::at(o, "actor"));
    // Kept optional so that an event without a number differs from one numbered 0.
    e.number = tw::wholeOrNone(tw::at(o, "number"));
    e.title = tw::text(tw::at(o, "title"));
    e.text = tw::text(tw::at(o, "text"));
    return e;
}

bool TeamTask::assignedTo(const QString& login) const {
    for (const auto& a : assignees)
        if (a.login == login) return true;
    return false;
}

TeamTask TeamTask::fromJson(const Json& o) {
    TeamTask t;
    t.number = tw::whole(tw::at(o, "number"));
    t.title = tw::text(tw::at(o, "title"));
    t.url = tw::text(tw::at(o, "url"));
    t.kind = tw::nonEmptyText(tw::at(o, "kind"));
    // Only a missing or null state gets the default. An unknown text is kept, and the rules then
    // treat it as a column that is not final.
    t.state = tw::text(tw::at(o, "state"), kColumnDiscussion);
    t.labels = tw::texts(tw::at(o, "labels"));
    t.assignees = tw::records<TeamPersonRef>(tw::at(o, "assignees"));
    t.author = personRefOr(tw::at(o, "author"));
    t.comments = tw::whole(tw::at(o, "comments"));
    t.createdAt = tw::moment(tw::at(o, "createdAt"));
    t.updatedAt = tw::moment(tw::at(o, "updatedAt"));
    t.linkedProposals = tw::wholes(tw::at(o, "linkedProposals"));
    return t;
}

BoardColumn BoardColumn::fromJson(const Json& o) {
    return {tw::text(tw::at(o, "key")), tw::titleOrKey(o), tw::records<TeamTask>(tw::at(o, "tasks"))};
}

TimelineItem TimelineItem::fromJson(const Json& o) {
    TimelineItem i;
    i.kind = tw::text(tw::at(o, "kind"), QStringLiteral("comment"));
    i.author = TeamPersonRef::maybe(tw::at(o, "author"));
    i.body = tw::text(tw::at(o, "body"));
    i.state = tw::textOrNone(tw::at(o, "state"));
    i.at = tw::moment(tw::at(o, "at"));
    return i;
}

std::vector<TimelineItem> readTimeline(const Json& value) { return tw::records<TimelineItem>(value); }

// The task's fields stand beside "body" and "timeline" in the same object, so the whole answer
// goes to TeamTask::fromJson.
TaskDetail TaskDetail::fromJson(const Json& o) {
    return {TeamTask::fromJson(o), tw::text(tw::at(o, "body")), readTimeline(tw::at(o, "timeline"))};
}

const QStringList& TeamRules::columnKeys() {
    // moveTargets walks this list, so its order is also the order of the offered targets.
    static const QStringList keys{kColumnDiscussion, kColumnInWork, kColumnInReview, kColumnAccepted, kColumnRejected};
    return keys;
}

QString TeamRules::columnTitle(const QString& key) {
    namespace t = workspace_texts;
    static const std::pair<QString, const char*> titles[]{{kColumnDiscussion, t::columnDiscussion},
                                                          {kColumnInWork, t::columnInWork},
                                                          {kColumnInReview, t::columnInReview},
                                                          {kColumnAccepted, t::columnAccepted},
                                                          {kColumnRejected, t::columnRejected}};
    for (const auto& [k, title] : titles)
        if (k == key) return QString::fromUtf8(title);
    return key;
}

// From "в работе" a developer gets "обсуждение" and "на ревью", the owner all four other columns.
// From "принято" a developer gets nothing, while the owner may still move the task back.
QStringList TeamRules::moveTargets(TeamRole role, const QString& from) {
    QStringList out;
    if (role == TeamRole::member) return out;
    const bool developer = role == TeamRole::developer;
    if (developer && isFinalColumn(from)) return out;
    for (const QString& key : columnKeys()) {
        if (key == from || (developer && isFinalColumn(key))) continue;
        out << key;
    }
    return out;
}

// Asks moveTargets, so the check and the offered choices cannot disagree. Moving to the same
// column or to an unknown key is refused.
bool TeamRules::canMove(TeamRole role, const QString& from, const QString& to) {
    return moveTargets(role, from).contains(to);
}

// Stricter than moving for the owner, who may move a settled task but not take it.
bool TeamRules::canTake(TeamRole role, const QString& state) {
    return role != TeamRole::member && !isFinalColumn(state);
}

}  // namespace quandrel

/*
 * Reads proposals with their checks, review, preview, acceptance and passport, and derives from
 * them what may happen next. TeamChecks judges four required contexts through stateOf, and
 * Proposal and TeamRules build on its answers, so a change in stateOf reaches both the waiting
 * list and the reason that blocks acceptance. The readers give a missing state a neutral word such
 * as "none" or "pending", which the rules then compare as text.
 */
#include "models/team_proposals.h"

#include "l10n/record_texts.h"
#include "l10n/workspace_texts.h"
#include "models/team_readers.h"

namespace quandrel {
namespace tw = teamread;

namespace {
// The names stand in the order of TeamChecks::requiredContexts, and the index must be within that
// list, as nothing checks it here. A new context needs a name at the same position.
const char* checkShortName(qsizetype index) {
    namespace t = workspace_texts;
    static const char* const names[]{t::checkSecrets, t::checkBackend, t::checkApp, t::checkDemo};
    return names[index];
}
}  // namespace

TeamCheckItem TeamCheckItem::fromJson(const Json& o) {
    TeamCheckItem i;
    i.context = tw::text(tw::at(o, "context"));
    i.state = tw::text(tw::at(o, "state"), QStringLiteral("pending"));
    i.description = tw::text(tw::at(o, "description"));
    i.url = tw::textOrNone(tw::at(o, "url"));
    return i;
}

// These texts are matched exactly against the context of each item, so they have to equal what the
// server sends.
const QStringList& TeamChecks::requiredContexts() {
    static const QStringList contexts{QStringLiteral("rivud/секреты"), QStringLiteral("rivud/бэкенд"),
                                      QStringLiteral("rivud/приложение"), QStringLiteral("rivud/демо")};
    return contexts;
}

std::optional<TeamCheckItem> TeamChecks::item(const QString& context) const {
    for (const auto& i : items)
        if (i.context == context) return i;
    return std::nullopt;
}

// Gives "none" for a context without an item, so callers can compare states without handling
// absence.
QString TeamChecks::stateOf(const QString& context) const {
    const auto found = item(context);
    if (!found) return QStringLiteral("none");
    // A success set by hand rather than by the pipeline counts for nothing.
    if (found->state == QLatin1String("success") &&
        found->description.trimmed() == QStringLiteral("Статус поставлен не конвейером"))
        return QStringLiteral("error");
    return found->state;
}

// Looks at the required contexts alone. A pending or missing check is not a failure, so this and
// allGreen can both be false.
bool TeamChecks::anyFailed() const {
    for (const QString& c : requiredContexts()) {
        const QString s = stateOf(c);
        if (s == QLatin1String("failure") || s == QLatin1String("error")) return true;
    }
    return false;
}

// A missing required check prevents green just as a failed one does. The state of the whole set is
// not consulted.
bool TeamChecks::allGreen() const {
    for (const QString& c : requiredContexts())
        if (stateOf(c) != QLatin1String("success")) return false;
    return true;
}

// Goes by index because the short name is found by position. Pending and missing checks are listed
// along with failed ones.
QStringList TeamChecks::notPassed() const {
    QStringList out;
    const QStringList& contexts = requiredContexts();
    for (qsizetype i = 0; i < contexts.size(); ++i)
        if (stateOf(contexts[i]) != QLatin1String("success")) out << QString::fromUtf8(checkShortName(i));
    return out;
}

TeamChecks TeamChecks::fromJson(const Json& o) {
    // The values fill the members by position, so they must follow the order of declaration. The
    // other readers that return a braced list depend on this too.
    return {tw::text(tw::at(o, "state"), QStringLiteral("none")), tw::records<TeamCheckItem>(tw::at(o, "items"))};
}

TeamReview TeamReview::fromJson(const Json& o) {
    // An absent decision becomes "none", the value awaitingDecision takes as not yet reviewed.
    return {tw::text(tw::at(o, "decision"), QStringLiteral("none")), tw::textOrNone(tw::at(o, "by")),
            tw::moment(tw::at(o, "at"))};
}

TeamPreview TeamPreview::fromJson(const Json& o) {
    return {tw::textOrNone(tw::at(o, "url")), tw::texts(tw::at(o, "shots"))};
}

// The four tests split the state by its text: "none" is not started, two texts mean done and
// failed, and underway is whatever remains. A state the code does not know therefore counts as
// underway and blocks another acceptance.
bool TeamAccept::started() const { return state != QLatin1String("none"); }
bool TeamAccept::done() const { return state == QStringLiteral("в боте"); }
bool TeamAccept::failed() const { return state == QStringLiteral("ошибка"); }
bool TeamAccept::underway() const { return started() && !failed() && !done(); }

TeamAccept TeamAccept::fromJson(const Json& o) {
    return {tw::text(tw::at(o, "state"), QStringLiteral("none")), tw::textOrNone(tw::at(o, "version")),
            tw::textOrNone(tw::at(o, "note"))};
}

PassportArea PassportArea::fromJson(const Json& o) { return {tw::titleOrKey(o)}; }

PassportRule PassportRule::fromJson(const Json& o) { return {tw::titleOrKey(o), tw::text(tw::at(o, "why"))}; }

PassportFlag PassportFlag::fromJson(const Json& o) {
    return {tw::text(tw::at(o, "key")), tw::titleOrKey(o), tw::text(tw::at(o, "why"))};
}

Passport Passport::fromJson(const Json& o) {
    Passport p;
    p.files = tw::whole(tw::at(o, "files"));
    p.additions = tw::whole(tw::at(o, "additions"));
    p.deletions = tw::whole(tw::at(o, "deletions"));
    p.testsTouched = tw::flag(tw::at(o, "testsTouched"));
    p.areas = tw::records<PassportArea>(tw::at(o, "areas"));
    p.rules = tw::records<PassportRule>(tw::at(o, "rules"));
    // A passport without a risk reads as "low", so an absent value looks the same as a stated one.
    p.risk = tw::text(tw::at(o, "risk"), QStringLiteral("low"));
    p.riskWhy = tw::texts(tw::at(o, "riskWhy"));
    p.manualOnly = tw::texts(tw::at(o, "manualOnly"));
    p.flags = tw::records<PassportFlag>(tw::at(o, "flags"));
    p.flagsRead = tw::flag(tw::at(o, "flagsRead"));
    return p;
}

bool Proposal::isOpen() const { return state == QLatin1String("open"); }

// Pending checks do not take a proposal off the owner's waiting list, but a failed one does, as
// does a draft, a review decision or an acceptance that was ever started, even one that failed.
bool Proposal::awaitingDecision() const {
    return isOpen() && !draft && !checks.anyFailed() && review.decision == QLatin1String("none") && !accept.started();
}

Proposal Proposal::fromJson(const Json& o) {
    Proposal p;
    p.number = tw::whole(tw::at(o, "number"));
    p.title = tw::text(tw::at(o, "title"));
    p.url = tw::text(tw::at(o, "url"));
    // An unreadable author becomes an empty reference, so the proposal itself is kept.
    p.author = TeamPersonRef::maybe(tw::at(o, "author")).value_or(TeamPersonRef{});
    p.branch = tw::text(tw::at(o, "branch"));
    p.headSha = tw::text(tw::at(o, "headSha"));
    p.createdAt = tw::moment(tw::at(o, "createdAt"));
    p.updatedAt = tw::moment(tw::at(o, "updatedAt"));
    // A proposal without a state counts as open.
    p.state = tw::text(tw::at(o, "state"), QStringLiteral("open"));
    p.draft = tw::flag(tw::at(o, "draft"));
    p.comments = tw::whole(tw::at(o, "comments"));
    p.checks = TeamChecks::fromJson(tw::object(tw::at(o, "checks")));
    p.preview = TeamPreview::fromJson(tw::object(tw::at(o, "preview")));
    p.review = TeamReview::fromJson(tw::object(tw::at(o, "review")));
    p.accept = TeamAccept::fromJson(tw::object(tw::at(o, "accept")));
    p.passport = Passport::fromJson(tw::object(tw::at(o, "passport")));
    p.closesTasks = tw::wholes(tw::at(o, "closesTasks"));
    return p;
}

ChangedFile ChangedFile::fromJson(const Json& o) {
    return {tw::text(tw::at(o, "path")), tw::text(tw::at(o, "status"), QStringLiteral("modified")),
            tw::whole(tw::at(o, "additions")), tw::whole(tw::at(o, "deletions"))};
}

ProposalDetail ProposalDetail::fromJson(const Json& o) {
    // The proposal's own fields and the detail fields lie side by side in one object, so the same
    // object is read twice.
    return {Proposal::fromJson(o), tw::text(tw::at(o, "body")), tw::records<ChangedFile>(tw::at(o, "files")),
            readTimeline(tw::at(o, "timeline"))};
}

FileDiff FileDiff::fromJson(const Json& o) {
    // "path" names the file asked for and is not kept.
    return {tw::text(tw::at(o, "patch")), tw::flag(tw::at(o, "truncated"))};
}

// Returns the first reason against accepting, or none when nothing stands in the way. Finished or
// failed acceptances do not block; only one underway does.
std::optional<QString> TeamRules::acceptBlocker(const Proposal& p) {
    namespace t = workspace_texts;
    // Merged has to be tested before isOpen, which is false for it too and would give the reason
    // for closed proposals.
    if (p.state == QLatin1String("merged")) return QString::fromUtf8(t::blockMerged);
    if (!p.isOpen()) return QString::fromUtf8(t::blockClosed);
    if (p.draft) return QString::fromUtf8(t::blockDraft);
    if (p.accept.underway()) return record_texts::filled(t::blockUnderway, p.accept.state);
    if (p.checks.allGreen()) {
        // Even with all checks green, acceptance needs the head commit to be known.
        if (p.headSha.isEmpty()) return QString::fromUtf8(t::blockNoHead);
        return std::nullopt;
    }
    // One failure decides the heading, but the list names everything not passed. With the backend
    // check failed and the demo check pending, the text opens with the failed wording and names
    // both.
    const char* head = p.checks.anyFailed() ? t::blockFailed : t::blockPending;
    return record_texts::filled(t::blockChecks, QString::fromUtf8(head),
                                p.checks.notPassed().join(QString::fromUtf8(t::blockNamesSeparator)));
}

}  // namespace quandrel

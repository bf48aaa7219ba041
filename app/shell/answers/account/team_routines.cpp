/*
 * Fetches the team overview and hands it to a card builder, so that an error thrown on the way
 * ends as a red card and not in the caller. Builders can word their cards with the helpers here,
 * which work from their arguments alone. The one lasting state is the list of check names, which
 * checksSaid pairs by position with the required contexts.
 */
#include "shell/answers/account/team_routines.h"

#include <stdexcept>

#include "l10n/team_answer_texts.h"
#include "l10n/workspace_texts.h"
#include "services/api_exception.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tat = teamAnswerTexts;

QString teamWord(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QCoro::Task<IntentAnswer> _with(QPointer<ShellLive> live, TeamBuild build) {
    std::exception_ptr failure;
    try {
        // QPointer turns null once the store is destroyed; the throw sends that case down the same
        // path as a failed fetch.
        if (!live) throw std::runtime_error("the live store is gone");
        const TeamOverview overview = co_await live->teamOverview();
        // The builder runs inside the try, so a throw from it also ends in the failure card.
        co_return build(overview);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return _failed(failure);
}

IntentAnswer _failed(const std::exception_ptr& failure) {
    IntentAnswer a = figuresCard(u"team"_s, tone::red, teamWord(tat::kFailedTitle));
    a.lines = {DetailLine{errorTextFor(failure), std::nullopt}};
    a.steps = {_open(teamWord(tat::kOpenTeam), TeamTarget::at(TeamTab::proposals), true)};
    return a;
}

IntentStep _open(const QString& label, TeamTarget target, bool primary) {
    IntentStep s;
    s.label = label;
    s.open = u"team"_s;
    s.primary = primary;
    s.team = target;
    return s;
}

QString _n(qint64 n, const QString& one, const QString& few, const QString& many) {
    // The remainder of a negative n is negative in C++, so both are shifted into 0..9 and 0..99
    // first. 21 takes one, 11 takes many, 23 takes few and 13 takes many.
    const qint64 r10 = ((n % 10) + 10) % 10;
    const qint64 r100 = ((n % 100) + 100) % 100;
    const QString& form = r10 == 1 && r100 != 11                           ? one
                          : r10 >= 2 && r10 <= 4 && (r100 < 12 || r100 > 14) ? few
                                                                             : many;
    return QString::number(n) + u' ' + form;
}

QString _state(const Proposal& p) {
    // The first match wins, so the order is the priority: an accept state other than none hides
    // the review decision, and an approved draft reads as approved.
    if (p.state == "merged"_L1) return teamWord(tat::kStateMerged);
    if (p.state == "closed"_L1) return teamWord(tat::kStateClosed);
    if (p.accept.state != "none"_L1) return teamWord(tat::kStateMoving) + p.accept.state;
    if (p.review.decision == "approved"_L1) return teamWord(tat::kStateApproved);
    if (p.review.decision == "changes_requested"_L1) return teamWord(tat::kStateChanges);
    if (p.draft) return teamWord(tat::kStateDraft);
    return teamWord(tat::kStateOpen);
}

const QStringList& teamCheckNames() {
    namespace wt = workspace_texts;
    static const QStringList names{teamWord(wt::checkSecrets), teamWord(wt::checkBackend), teamWord(wt::checkApp),
                                   teamWord(wt::checkDemo)};
    return names;
}

QString checksSaid(const TeamChecks& checks) {
    const QStringList& contexts = TeamChecks::requiredContexts();
    int green = 0;
    QStringList failed;
    // Both lists are read at the same index, so teamCheckNames() needs an entry for each required
    // context.
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        const QString state = checks.stateOf(contexts.at(i));
        if (state == "success"_L1) ++green;
        else if (state == "failure"_L1 || state == "error"_L1) failed << teamCheckNames().at(i);
    }
    if (green == contexts.size()) return teamWord(tat::kChecksAllGreen);
    // A failure hides the count: with three green and one failed, only the failed name is told.
    if (!failed.isEmpty()) return teamWord(tat::kChecksFailed) + failed.join(teamWord(tat::kListSep));
    return QString::number(green) + teamWord(tat::kChecksOfFour);
}

IntentAnswer teamCardShell(const QString& title) {
    IntentAnswer a = figuresCard(u"team"_s, tone::yellow, title);
    a.topic = u"team"_s;
    return a;
}

QString teamNumbered(qint64 number, const QString& title) {
    return teamWord(tat::kNumber) + QString::number(number) + u' ' + title;
}

}  // namespace quandrel

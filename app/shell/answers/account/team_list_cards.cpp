// The team workspace cards that sum up the whole overview: feed, tasks, proposals, people and
// what awaits a decision.
#include <QPointer>
#include <algorithm>

#include "l10n/team_answer_texts.h"
#include "models/team_records.h"
#include "shell/answers/account/team_cards.h"
#include "shell/answers/account/team_routines.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tat = teamAnswerTexts;

// Turns a UTF-8 text constant into a QString, which the joins below need.
QString listWord(const char* text) { return QString::fromUtf8(text); }

// Limits on what a card shows. The proposal and awaiting lists add a line with the number left
// out; the feed, the tasks in work and the people are cut without one.
constexpr qsizetype kFeedEvents = 6;
constexpr qsizetype kTasksInWork = 5;
constexpr qsizetype kProposalRows = 7;
constexpr qsizetype kPeopleRows = 8;
constexpr qsizetype kAwaitingRows = 6;
constexpr qsizetype kAwaitingButtons = 2;

// Built once, on the first call. It has to equal the key of the board column character for
// character, or tasksAnswer would find no tasks in work to list.
const QString& inWorkKey() {
    static const QString key = u"в работе"_s;
    return key;
}

// The waiting card whose builder fetches the overview and builds on it.
IntentAnswer listWaiting(ShellLive& live, const char* title, TeamBuild build) {
    IntentAnswer a = teamCardShell(listWord(title));
    // A guarded pointer, since the card can outlive the store before its builder runs.
    QPointer<ShellLive> store(&live);
    // Captures are const inside this lambda, so the builder is copied to `own` before being moved
    // into _with. The stored one stays intact and `later` can be called again.
    a.later = [store, build] {
        TeamBuild own = build;
        return _with(store, std::move(own));
    };
    return a;
}

// Periods of 1, 7 and 30 days have wording of their own. Any other, such as 14, is written as a
// count with the matching form of the word for days.
QString periodWords(int days) {
    if (days == 1) return listWord(tat::kPeriodDay);
    if (days == 7) return listWord(tat::kPeriodWeek);
    if (days == 30) return listWord(tat::kPeriodMonth);
    return listWord(tat::kPeriodDays) + _n(days, listWord(tat::kDayOne), listWord(tat::kDayFew), listWord(tat::kDayMany));
}

// Tasks come before proposals. Someone working on tasks 12, 15 and 19 with two open proposals gets
// number 12 with its title, then two more tasks, then two proposals. With no tasks the proposals
// stand alone, and with neither the text says nothing is taken.
QString peopleWork(const TeamPerson& p, const TeamOverview& o) {
    const QString proposals = listWord(tat::kProposalsOf) + QString::number(p.openProposals.size());
    if (p.working.empty()) return p.openProposals.empty() ? listWord(tat::kNothingTaken) : proposals;
    const qint64 first = p.working.front();
    QString text = listWord(tat::kNumber) + QString::number(first);
    // The person's list holds bare task numbers. If the overview has no such task, the number is
    // shown without a title.
    if (const auto task = o.task(first)) text += u' ' + task->title;
    if (p.working.size() > 1) text += listWord(tat::kAndMoreTasks) + QString::number(p.working.size() - 1);
    if (!p.openProposals.empty()) text += listWord(tat::kDot) + proposals;
    return text;
}

// Same mapping as riskLevel in the item cards, but with the constants meant for use inside a row:
// what is neither "high" nor "medium" counts as low.
QString riskWord(const QString& risk) {
    if (risk == "high"_L1) return listWord(tat::kRiskHighWord);
    if (risk == "medium"_L1) return listWord(tat::kRiskMediumWord);
    return listWord(tat::kRiskLowWord);
}

DetailLine moreLine(qsizetype more) { return DetailLine{listWord(tat::kAndMore) + QString::number(more), std::nullopt}; }

}  // namespace

IntentAnswer feedAnswer(const TeamOverview& o) {
    // The size is unsigned and the limit signed, so the type is given to std::min explicitly.
    // Events are taken from the front, in the order the overview has them.
    const qsizetype shown = std::min<qsizetype>(qsizetype(o.activity.size()), kFeedEvents);
    IntentAnswer a = teamCardShell(shown > 0 ? QString(listWord(tat::kFeedTitle) + o.teamName + listWord(tat::kFeedTitleEnd))
                                             : listWord(tat::kFeedQuiet));
    for (qsizetype i = 0; i < shown; ++i) {
        const TeamEvent& e = o.activity.at(size_t(i));
        // An event without an actor is shown by its text alone, with no leading space.
        const QString text = (e.actor ? QString(e.actor->shown() + u' ') : QString()) + e.text;
        std::optional<QString> detail;
        if (e.number) detail = listWord(tat::kNumber) + QString::number(*e.number);
        a.lines.append(DetailLine{text, detail});
    }
    // Added even when the feed is quiet, so the card is never without lines. The figures come from
    // the overview's counts, not from the events shown.
    a.lines.append(DetailLine{listWord(tat::kFeedCounts) + QString::number(o.counts.awaitingDecision) +
                                  listWord(tat::kFeedCountsInWork) + QString::number(o.counts.inWork),
                              std::nullopt});
    a.steps = {_open(listWord(tat::kOpenFeed), TeamTarget::at(TeamTab::feed), true),
               askStep(listWord(tat::kAskAwaitingLabel), listWord(tat::kAskAwaiting))};
    return a;
}

// The title uses the overview's own count of open tasks, while the column rows below count the
// tasks each column holds. The two come from different fields.
IntentAnswer tasksAnswer(const TeamOverview& o) {
    IntentAnswer a = teamCardShell(listWord(tat::kTasksTitle) + QString::number(o.counts.tasksOpen));
    std::vector<TeamTask> inWork;
    for (const BoardColumn& c : o.columns) {
        a.lines.append(DetailLine{TeamRules::columnTitle(c.key), QString::number(c.tasks.size())});
        // Gathered during the same pass that writes the column rows, then listed after them, so
        // the summary of the whole board stays together at the top.
        if (c.key == inWorkKey()) inWork.insert(inWork.end(), c.tasks.begin(), c.tasks.end());
    }
    if (!inWork.empty()) {
        a.lines.append(DetailLine{listWord(tat::kTasksInWork), std::nullopt});
        // With eight tasks in work the first five are listed; the column row above still gives the
        // full eight.
        for (size_t i = 0; i < inWork.size() && qsizetype(i) < kTasksInWork; ++i) {
            const TeamTask& t = inWork.at(i);
            QStringList who;
            for (const TeamPersonRef& r : t.assignees) who << r.shown();
            a.lines.append(DetailLine{teamNumbered(t.number, t.title),
                                      who.isEmpty() ? listWord(tat::kNobodyTook) : who.join(listWord(tat::kListSep))});
        }
    }
    a.steps = {_open(listWord(tat::kOpenBoard), TeamTarget::at(TeamTab::board), true),
               askStep(listWord(tat::kAskPeopleLabel), listWord(tat::kAskPeople))};
    return a;
}

IntentAnswer proposalsAnswer(const TeamOverview& o, std::optional<int> periodDays, const QDateTime& now) {
    std::vector<Proposal> chosen;
    // The cast to qint64 comes before the multiplication, as seconds in an int would overflow from
    // 24856 days on. For 7 days this goes back 604800 seconds. Without a period `since` stays
    // invalid and is not read.
    const QDateTime since = periodDays ? now.addSecs(-qint64(*periodDays) * 24 * 3600) : QDateTime();
    for (const Proposal& p : o.proposals) {
        // With a period the state does not matter, so merged proposals count too, but a missing or
        // invalid creation time excludes one. The comparison is strict: a proposal made exactly at
        // `since` is left out.
        const bool in = periodDays ? p.createdAt && p.createdAt->isValid() && *p.createdAt > since
                                   : p.state == "open"_L1;
        if (in) chosen.push_back(p);
    }
    const qsizetype count = qsizetype(chosen.size());
    QString title;
    // An open list of zero still shows its number, while an empty period has a sentence of its own
    // instead of a zero.
    if (!periodDays) title = listWord(tat::kProposalsOpen) + QString::number(count);
    else if (count > 0)
        title = listWord(tat::kProposalsMade) + periodWords(*periodDays) + listWord(tat::kColon) + QString::number(count);
    else title = listWord(tat::kProposalsNone) + periodWords(*periodDays);
    IntentAnswer a = teamCardShell(title);
    for (qsizetype i = 0; i < count && i < kProposalRows; ++i) {
        const Proposal& p = chosen.at(size_t(i));
        a.lines.append(DetailLine{teamNumbered(p.number, p.title), p.author.shown() + listWord(tat::kDot) + _state(p)});
    }
    // Ten chosen proposals give seven rows and a line for the other three.
    if (count > kProposalRows) a.lines.append(moreLine(count - kProposalRows));
    if (periodDays && count > 0) {
        // Both figures cover everything chosen for the period, including proposals beyond the
        // visible rows. Those neither merged nor awaiting appear in neither, so the two need not
        // add up to the title's number.
        const auto merged = std::count_if(chosen.begin(), chosen.end(), [](const Proposal& p) { return p.state == "merged"_L1; });
        const auto awaiting = std::count_if(chosen.begin(), chosen.end(), [](const Proposal& p) { return p.awaitingDecision(); });
        a.lines.append(DetailLine{listWord(tat::kAlreadyIn) + QString::number(merged) + listWord(tat::kAwaitingToo) +
                                      QString::number(awaiting),
                                  std::nullopt});
    }
    a.steps = {_open(listWord(tat::kOpenProposals), TeamTarget::at(TeamTab::proposals), true)};
    // Looks at the whole team's count, not at the chosen proposals, so the question can be offered
    // even when the period itself was empty.
    if (o.counts.awaitingDecision > 0)
        a.steps.append(askStep(listWord(tat::kAskAwaitingLabel), listWord(tat::kAskAwaiting)));
    return a;
}

IntentAnswer peopleAnswer(const TeamOverview& o) {
    // A copy, because the overview is const and sorting works in place.
    std::vector<TeamPerson> people = o.people;
    // Busiest first, by number of tasks being worked on; open proposals do not affect the order.
    // The stable sort keeps people with equal counts in the overview's order, so the rows do not
    // shuffle between answers.
    std::stable_sort(people.begin(), people.end(),
                     [](const TeamPerson& x, const TeamPerson& y) { return x.working.size() > y.working.size(); });
    IntentAnswer a = teamCardShell(people.empty() ? listWord(tat::kPeopleNone)
                                                  : QString(listWord(tat::kPeopleTitle) + QString::number(o.counts.inWork)));
    for (size_t i = 0; i < people.size() && qsizetype(i) < kPeopleRows; ++i) {
        const TeamPerson& p = people.at(i);
        // The mark is part of the name, leaving the detail column to peopleWork.
        const QString name = p.shown() + (p.role == TeamRole::owner ? listWord(tat::kOwnerMark) : QString());
        a.lines.append(DetailLine{name, peopleWork(p, o)});
    }
    a.steps = {_open(listWord(tat::kPeopleTab), TeamTarget::at(TeamTab::people), true),
               _open(listWord(tat::kBoardTab), TeamTarget::at(TeamTab::board), false)};
    return a;
}

// Gives the risk as a bare word; the reasons behind it appear on the card of the single proposal.
DetailLine _proposalLine(const Proposal& p) {
    return DetailLine{teamNumbered(p.number, p.title), p.author.shown() + listWord(tat::kDot) + checksSaid(p.checks) +
                                                           listWord(tat::kDot) + riskWord(p.passport.risk)};
}

IntentAnswer awaitingAnswer(const TeamOverview& o) {
    std::vector<Proposal> awaiting;
    for (const Proposal& p : o.proposals)
        if (p.awaitingDecision()) awaiting.push_back(p);
    const qsizetype count = qsizetype(awaiting.size());
    // Nothing to decide is good news here: the card turns green and returns early. It counts
    // proposals that are open yet not awaiting a decision, which explains how both can hold at
    // once.
    if (count == 0) {
        const auto open = std::count_if(o.proposals.begin(), o.proposals.end(),
                                        [](const Proposal& p) { return p.state == "open"_L1; });
        IntentAnswer a = teamCardShell(listWord(tat::kAwaitingNothing));
        a.accent = tone::green;
        a.lines = {DetailLine{listWord(tat::kNothingOpen) + QString::number(open) + listWord(tat::kNothingInWork) +
                                  QString::number(o.counts.inWork) + listWord(tat::kNothingEnd),
                              std::nullopt}};
        a.steps = {_open(listWord(tat::kOpenProposals), TeamTarget::at(TeamTab::proposals), true),
                   askStep(listWord(tat::kAskPeopleLabel), listWord(tat::kAskPeople))};
        return a;
    }
    // Counted over all awaiting proposals, so with nine waiting the figure also covers the three
    // that have no row.
    const auto green = std::count_if(awaiting.begin(), awaiting.end(), [](const Proposal& p) { return p.checks.allGreen(); });
    // The owner is told the decision is theirs; anyone else is told it waits for the owner.
    const QString whose = o.me.role == TeamRole::owner ? listWord(tat::kAwaitingYours) : listWord(tat::kAwaitingOwner);
    IntentAnswer a = teamCardShell(listWord(tat::kAwaitingTitle) + whose + listWord(tat::kColon) + QString::number(count));
    for (qsizetype i = 0; i < count && i < kAwaitingRows; ++i) a.lines.append(_proposalLine(awaiting.at(size_t(i))));
    if (count > kAwaitingRows) a.lines.append(moreLine(count - kAwaitingRows));
    a.lines.append(DetailLine{listWord(tat::kGreenAt) +
                                  _n(green, listWord(tat::kGreenOne), listWord(tat::kGreenFew), listWord(tat::kGreenMany)) +
                                  listWord(tat::kGreenTail),
                              std::nullopt});
    a.steps = {_open(listWord(tat::kOpenProposals), TeamTarget::at(TeamTab::proposals), true)};
    // Direct buttons for the first two rows. They are not primary, as the button for the full list
    // already is, and a single awaiting proposal gives one.
    for (qsizetype i = 0; i < count && i < kAwaitingButtons; ++i) {
        const qint64 number = awaiting.at(size_t(i)).number;
        a.steps.append(_open(listWord(tat::kNumber) + QString::number(number), TeamTarget::ofProposal(number), false));
    }
    return a;
}

// The answer function itself serves as the builder, since it needs nothing but the overview;
// proposalsCard has to wrap its own to add the period and the clock.
IntentAnswer feedCard(ShellLive& live) { return listWaiting(live, tat::kFeedLooking, feedAnswer); }

IntentAnswer tasksCard(ShellLive& live) { return listWaiting(live, tat::kTasksLooking, tasksAnswer); }

IntentAnswer proposalsCard(ShellLive& live, std::optional<int> periodDays) {
    // Captured for the clock alone, apart from the pointer listWaiting keeps for the fetch. If the
    // store has gone by then, the system time is used in its place.
    QPointer<ShellLive> store(&live);
    // The clock is read when the overview has come, not when the question was asked.
    TeamBuild build = [store, periodDays](const TeamOverview& o) {
        return proposalsAnswer(o, periodDays, store ? store->now() : QDateTime::currentDateTime());
    };
    return listWaiting(live, tat::kProposalsLooking, std::move(build));
}

IntentAnswer peopleCard(ShellLive& live) { return listWaiting(live, tat::kPeopleLooking, peopleAnswer); }

IntentAnswer awaitingCard(ShellLive& live) { return listWaiting(live, tat::kAwaitingLooking, awaitingAnswer); }

}  // namespace quandrel

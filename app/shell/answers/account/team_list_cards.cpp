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

namespace tt = teamAnswerTexts;

QString listWord(const char* text) { return QString::fromUtf8(text); }

constexpr qsizetype kFeedEvents = 6;
constexpr qsizetype kTasksInWork = 5;
constexpr qsizetype kProposalRows = 7;
constexpr qsizetype kPeopleRows = 8;
constexpr qsizetype kAwaitingRows = 6;
constexpr qsizetype kAwaitingButtons = 2;

const QString& inWorkKey() {
    static const QString key = u"в работе"_s;
    return key;
}

// The waiting card whose builder fetches the overview and builds on it.
IntentAnswer listWaiting(ShellLive& live, const char* title, TeamBuild build) {
    IntentAnswer a = teamCardShell(listWord(title));
    QPointer<ShellLive> store(&live);
    a.later = [store, build] {
        TeamBuild own = build;
        return _with(store, std::move(own));
    };
    return a;
}

QString periodWords(int days) {
    if (days == 1) return listWord(tt::kPeriodDay);
    if (days == 7) return listWord(tt::kPeriodWeek);
    if (days == 30) return listWord(tt::kPeriodMonth);
    return listWord(tt::kPeriodDays) + _n(days, listWord(tt::kDayOne), listWord(tt::kDayFew), listWord(tt::kDayMany));
}

QString peopleWork(const TeamPerson& p, const TeamOverview& o) {
    const QString proposals = listWord(tt::kProposalsOf) + QString::number(p.openProposals.size());
    if (p.working.empty()) return p.openProposals.empty() ? listWord(tt::kNothingTaken) : proposals;
    const qint64 first = p.working.front();
    QString text = listWord(tt::kNumber) + QString::number(first);
    if (const auto task = o.task(first)) text += u' ' + task->title;
    if (p.working.size() > 1) text += listWord(tt::kAndMoreTasks) + QString::number(p.working.size() - 1);
    if (!p.openProposals.empty()) text += listWord(tt::kDot) + proposals;
    return text;
}

QString riskWord(const QString& risk) {
    if (risk == "high"_L1) return listWord(tt::kRiskHighWord);
    if (risk == "medium"_L1) return listWord(tt::kRiskMediumWord);
    return listWord(tt::kRiskLowWord);
}

DetailLine moreLine(qsizetype more) { return DetailLine{listWord(tt::kAndMore) + QString::number(more), std::nullopt}; }

}  // namespace

IntentAnswer feedAnswer(const TeamOverview& o) {
    const qsizetype shown = std::min<qsizetype>(qsizetype(o.activity.size()), kFeedEvents);
    IntentAnswer a = teamCardShell(shown > 0 ? QString(listWord(tt::kFeedTitle) + o.teamName + listWord(tt::kFeedTitleEnd))
                                             : listWord(tt::kFeedQuiet));
    for (qsizetype i = 0; i < shown; ++i) {
        const TeamEvent& e = o.activity.at(size_t(i));
        const QString text = (e.actor ? QString(e.actor->shown() + u' ') : QString()) + e.text;
        std::optional<QString> detail;
        if (e.number) detail = listWord(tt::kNumber) + QString::number(*e.number);
        a.lines.append(DetailLine{text, detail});
    }
    a.lines.append(DetailLine{listWord(tt::kFeedCounts) + QString::number(o.counts.awaitingDecision) +
                                  listWord(tt::kFeedCountsInWork) + QString::number(o.counts.inWork),
                              std::nullopt});
    a.steps = {_open(listWord(tt::kOpenFeed), TeamTarget::at(TeamTab::feed), true),
               teamAskStep(listWord(tt::kAskAwaitingLabel), listWord(tt::kAskAwaiting))};
    return a;
}

IntentAnswer tasksAnswer(const TeamOverview& o) {
    IntentAnswer a = teamCardShell(listWord(tt::kTasksTitle) + QString::number(o.counts.tasksOpen));
    std::vector<TeamTask> inWork;
    for (const BoardColumn& c : o.columns) {
        a.lines.append(DetailLine{TeamRules::columnTitle(c.key), QString::number(c.tasks.size())});
        if (c.key == inWorkKey()) inWork.insert(inWork.end(), c.tasks.begin(), c.tasks.end());
    }
    if (!inWork.empty()) {
        a.lines.append(DetailLine{listWord(tt::kTasksInWork), std::nullopt});
        for (size_t i = 0; i < inWork.size() && qsizetype(i) < kTasksInWork; ++i) {
            const TeamTask& t = inWork.at(i);
            QStringList who;
            for (const TeamPersonRef& r : t.assignees) who << r.shown();
            a.lines.append(DetailLine{teamNumbered(t.number, t.title),
                                      who.isEmpty() ? listWord(tt::kNobodyTook) : who.join(listWord(tt::kListSep))});
        }
    }
    a.steps = {_open(listWord(tt::kOpenBoard), TeamTarget::at(TeamTab::board), true),
               teamAskStep(listWord(tt::kAskPeopleLabel), listWord(tt::kAskPeople))};
    return a;
}

IntentAnswer proposalsAnswer(const TeamOverview& o, std::optional<int> periodDays, const QDateTime& now) {
    std::vector<Proposal> chosen;
    const QDateTime since = periodDays ? now.addSecs(-qint64(*periodDays) * 24 * 3600) : QDateTime();
    for (const Proposal& p : o.proposals) {
        const bool in = periodDays ? p.createdAt && p.createdAt->isValid() && *p.createdAt > since
                                   : p.state == "open"_L1;
        if (in) chosen.push_back(p);
    }
    const qsizetype count = qsizetype(chosen.size());
    QString title;
    if (!periodDays) title = listWord(tt::kProposalsOpen) + QString::number(count);
    else if (count > 0)
        title = listWord(tt::kProposalsMade) + periodWords(*periodDays) + listWord(tt::kColon) + QString::number(count);
    else title = listWord(tt::kProposalsNone) + periodWords(*periodDays);
    IntentAnswer a = teamCardShell(title);
    for (qsizetype i = 0; i < count && i < kProposalRows; ++i) {
        const Proposal& p = chosen.at(size_t(i));
        a.lines.append(DetailLine{teamNumbered(p.number, p.title), p.author.shown() + listWord(tt::kDot) + _state(p)});
    }
    if (count > kProposalRows) a.lines.append(moreLine(count - kProposalRows));
    if (periodDays && count > 0) {
        const auto merged = std::count_if(chosen.begin(), chosen.end(), [](const Proposal& p) { return p.state == "merged"_L1; });
        const auto awaiting = std::count_if(chosen.begin(), chosen.end(), [](const Proposal& p) { return p.awaitingDecision(); });
        a.lines.append(DetailLine{listWord(tt::kAlreadyIn) + QString::number(merged) + listWord(tt::kAwaitingToo) +
                                      QString::number(awaiting),
                                  std::nullopt});
    }
    a.steps = {_open(listWord(tt::kOpenProposals), TeamTarget::at(TeamTab::proposals), true)};
    if (o.counts.awaitingDecision > 0)
        a.steps.append(teamAskStep(listWord(tt::kAskAwaitingLabel), listWord(tt::kAskAwaiting)));
    return a;
}

IntentAnswer peopleAnswer(const TeamOverview& o) {
    std::vector<TeamPerson> people = o.people;
    std::stable_sort(people.begin(), people.end(),
                     [](const TeamPerson& x, const TeamPerson& y) { return x.working.size() > y.working.size(); });
    IntentAnswer a = teamCardShell(people.empty() ? listWord(tt::kPeopleNone)
                                                  : QString(listWord(tt::kPeopleTitle) + QString::number(o.counts.inWork)));
    for (size_t i = 0; i < people.size() && qsizetype(i) < kPeopleRows; ++i) {
        const TeamPerson& p = people.at(i);
        const QString name = p.shown() + (p.role == TeamRole::owner ? listWord(tt::kOwnerMark) : QString());
        a.lines.append(DetailLine{name, peopleWork(p, o)});
    }
    a.steps = {_open(listWord(tt::kPeopleTab), TeamTarget::at(TeamTab::people), true),
               _open(listWord(tt::kBoardTab), TeamTarget::at(TeamTab::board), false)};
    return a;
}

DetailLine _proposalLine(const Proposal& p) {
    return DetailLine{teamNumbered(p.number, p.title), p.author.shown() + listWord(tt::kDot) + checksSaid(p.checks) +
                                                           listWord(tt::kDot) + riskWord(p.passport.risk)};
}

IntentAnswer awaitingAnswer(const TeamOverview& o) {
    std::vector<Proposal> awaiting;
    for (const Proposal& p : o.proposals)
        if (p.awaitingDecision()) awaiting.push_back(p);
    const qsizetype count = qsizetype(awaiting.size());
    if (count == 0) {
        const auto open = std::count_if(o.proposals.begin(), o.proposals.end(),
                                        [](const Proposal& p) { return p.state == "open"_L1; });
        IntentAnswer a = teamCardShell(listWord(tt::kAwaitingNothing));
        a.accent = tone::green;
        a.lines = {DetailLine{listWord(tt::kNothingOpen) + QString::number(open) + listWord(tt::kNothingInWork) +
                                  QString::number(o.counts.inWork) + listWord(tt::kNothingEnd),
                              std::nullopt}};
        a.steps = {_open(listWord(tt::kOpenProposals), TeamTarget::at(TeamTab::proposals), true),
                   teamAskStep(listWord(tt::kAskPeopleLabel), listWord(tt::kAskPeople))};
        return a;
    }
    const auto green = std::count_if(awaiting.begin(), awaiting.end(), [](const Proposal& p) { return p.checks.allGreen(); });
    const QString whose = o.me.role == TeamRole::owner ? listWord(tt::kAwaitingYours) : listWord(tt::kAwaitingOwner);
    IntentAnswer a = teamCardShell(listWord(tt::kAwaitingTitle) + whose + listWord(tt::kColon) + QString::number(count));
    for (qsizetype i = 0; i < count && i < kAwaitingRows; ++i) a.lines.append(_proposalLine(awaiting.at(size_t(i))));
    if (count > kAwaitingRows) a.lines.append(moreLine(count - kAwaitingRows));
    a.lines.append(DetailLine{listWord(tt::kGreenAt) +
                                  _n(green, listWord(tt::kGreenOne), listWord(tt::kGreenFew), listWord(tt::kGreenMany)) +
                                  listWord(tt::kGreenTail),
                              std::nullopt});
    a.steps = {_open(listWord(tt::kOpenProposals), TeamTarget::at(TeamTab::proposals), true)};
    for (qsizetype i = 0; i < count && i < kAwaitingButtons; ++i) {
        const qint64 number = awaiting.at(size_t(i)).number;
        a.steps.append(_open(listWord(tt::kNumber) + QString::number(number), TeamTarget::ofProposal(number), false));
    }
    return a;
}

IntentAnswer feedCard(ShellLive& live) { return listWaiting(live, tt::kFeedLooking, feedAnswer); }

IntentAnswer tasksCard(ShellLive& live) { return listWaiting(live, tt::kTasksLooking, tasksAnswer); }

IntentAnswer proposalsCard(ShellLive& live, std::optional<int> periodDays) {
    QPointer<ShellLive> store(&live);
    // The clock is read when the overview has come, not when the question was asked.
    TeamBuild build = [store, periodDays](const TeamOverview& o) {
        return proposalsAnswer(o, periodDays, store ? store->now() : QDateTime::currentDateTime());
    };
    return listWaiting(live, tt::kProposalsLooking, std::move(build));
}

IntentAnswer peopleCard(ShellLive& live) { return listWaiting(live, tt::kPeopleLooking, peopleAnswer); }

IntentAnswer awaitingCard(ShellLive& live) { return listWaiting(live, tt::kAwaitingLooking, awaitingAnswer); }

}  // namespace quandrel

// The team workspace cards about one numbered item: a task of the board, a proposal, and the
// four required checks of a proposal with links to their logs.
#include <QPointer>
#include <QUrl>
#include <stdexcept>

#include "l10n/team_answer_texts.h"
#include "models/team_records.h"
#include "shell/answers/account/team_cards.h"
#include "shell/answers/account/team_routines.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "widgets/skin_services.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = teamAnswerTexts;

QString itemWord(const char* text) { return QString::fromUtf8(text); }

constexpr qsizetype kRiskReasons = 2;
constexpr qsizetype kLogButtons = 3;

QString waitingTitle(const char* head, qint64 number) {
    return itemWord(head) + QString::number(number) + itemWord(tt::kLookingEnd);
}

IntentStep openProposalStep(qint64 number, bool primary) {
    return _open(itemWord(tt::kOpenNumber) + QString::number(number), TeamTarget::ofProposal(number), primary);
}

QString riskLevel(const QString& risk) {
    if (risk == "high"_L1) return itemWord(tt::kRiskHigh);
    if (risk == "medium"_L1) return itemWord(tt::kRiskMedium);
    return itemWord(tt::kRiskLow);
}

struct CheckLog final {
    QString name;
    QString url;
};

QList<CheckLog> checkLogs(const TeamChecks& checks) {
    QList<CheckLog> logs;
    const QStringList& contexts = TeamChecks::requiredContexts();
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        if (checks.stateOf(contexts.at(i)) == "success"_L1) continue;
        const auto item = checks.item(contexts.at(i));
        if (item && item->url && item->url->startsWith("https://"_L1)) logs.append({teamCheckNames().at(i), *item->url});
    }
    return logs;
}

// The proposal from the overview, else asked for by itself; the overview's owner flag with it.
QCoro::Task<IntentAnswer> finishProposal(QPointer<ShellLive> live, qint64 number, bool onlyChecks) {
    std::exception_ptr failure;
    try {
        if (!live) throw std::runtime_error("the live store is gone");
        const TeamOverview overview = co_await live->teamOverview();
        std::optional<Proposal> proposal = overview.proposal(number);
        if (!proposal) {
            if (!live) throw std::runtime_error("the live store is gone");
            proposal = co_await live->teamProposal(number);
        }
        co_return onlyChecks ? checksAnswer(*proposal) : proposalAnswer(*proposal, overview.me.role == TeamRole::owner);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return _failed(failure);
}

}  // namespace

IntentAnswer taskAnswer(const TeamOverview& o, qint64 number) {
    const std::optional<TeamTask> task = o.task(number);
    if (!task) {
        IntentAnswer a = teamCardShell(itemWord(tt::kTaskMissing) + QString::number(number) + itemWord(tt::kTaskMissingEnd));
        a.accent = tone::muted;
        a.lines = {DetailLine{itemWord(tt::kTaskMissingLine), std::nullopt}};
        a.steps = {_open(itemWord(tt::kOpenBoard), TeamTarget::at(TeamTab::board), true)};
        return a;
    }
    IntentAnswer a = teamCardShell(teamNumbered(task->number, task->title));
    a.lines.append(DetailLine{itemWord(tt::kTaskColumn), TeamRules::columnTitle(task->state)});
    if (task->kind) a.lines.append(DetailLine{itemWord(tt::kTaskKind), *task->kind});
    QStringList who;
    for (const TeamPersonRef& r : task->assignees) who << r.shown();
    a.lines.append(DetailLine{itemWord(tt::kTaskTook), who.isEmpty() ? itemWord(tt::kTaskNobody) : who.join(itemWord(tt::kListSep))});
    if (!task->linkedProposals.empty()) {
        QStringList linked;
        for (qint64 n : task->linkedProposals) linked << itemWord(tt::kNumber) + QString::number(n);
        a.lines.append(DetailLine{itemWord(tt::kTaskProposals), linked.join(itemWord(tt::kListSep))});
    }
    a.steps = {_open(itemWord(tt::kOpenTask), TeamTarget::ofTask(task->number), true),
               _open(itemWord(tt::kBoardShort), TeamTarget::at(TeamTab::board), false)};
    return a;
}

IntentAnswer proposalAnswer(const Proposal& p, bool owner) {
    IntentAnswer a = teamCardShell(teamNumbered(p.number, p.title));
    if (!p.awaitingDecision()) a.accent = tone::cyan;
    a.lines.append(DetailLine{itemWord(tt::kAuthor), p.author.shown()});
    a.lines.append(DetailLine{itemWord(tt::kState), _state(p)});
    a.lines.append(DetailLine{itemWord(tt::kChecks), checksSaid(p.checks)});
    QString risk = riskLevel(p.passport.risk);
    if (!p.passport.riskWhy.isEmpty())
        risk += itemWord(tt::kRiskWhySep) + p.passport.riskWhy.mid(0, kRiskReasons).join(itemWord(tt::kRiskWhyJoin));
    a.lines.append(DetailLine{itemWord(tt::kRisk), risk});
    if (!p.passport.areas.empty()) {
        QStringList areas;
        for (const PassportArea& area : p.passport.areas) areas << area.title;
        a.lines.append(DetailLine{itemWord(tt::kAreas), areas.join(itemWord(tt::kListSep))});
    }
    if (!p.passport.rules.empty()) {
        QStringList rules;
        for (const PassportRule& rule : p.passport.rules) rules << rule.title;
        a.lines.append(DetailLine{itemWord(tt::kRules), rules.join(itemWord(tt::kRiskWhyJoin))});
    }
    a.lines.append(DetailLine{itemWord(tt::kSize),
                              _n(p.passport.files, itemWord(tt::kFileOne), itemWord(tt::kFileFew), itemWord(tt::kFileMany)) +
                                  itemWord(tt::kSizePlus) + QString::number(p.passport.additions) +
                                  itemWord(tt::kSizeMinus) + QString::number(p.passport.deletions)});
    if (owner && p.isOpen())
        a.lines.append(DetailLine{TeamRules::acceptBlocker(p).value_or(itemWord(tt::kCanAccept)), std::nullopt});
    a.steps = {openProposalStep(p.number, true)};
    // Only a web page with a host becomes a button; anything else the server sends is dropped.
    if (p.preview.url && isWebPage(QUrl(*p.preview.url))) {
        IntentStep preview;
        preview.label = itemWord(tt::kPreview);
        preview.url = *p.preview.url;
        a.steps.append(preview);
    }
    a.steps.append(_open(itemWord(tt::kAllProposals), TeamTarget::at(TeamTab::proposals), false));
    return a;
}

QList<AnswerLine> failedCheckLines(const TeamChecks& checks) {
    QList<AnswerLine> lines;
    const QStringList& contexts = TeamChecks::requiredContexts();
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        const QString state = checks.stateOf(contexts.at(i));
        if (state == "success"_L1) continue;
        const char* word = state == "failure"_L1 || state == "error"_L1 ? tt::kCheckFailedWord
                           : state == "pending"_L1                     ? tt::kCheckPendingWord
                                                                       : tt::kCheckNotRunWord;
        lines.append(DetailLine{teamCheckNames().at(i) + itemWord(tt::kColon) + itemWord(word), std::nullopt});
        if (const auto item = checks.item(contexts.at(i))) {
            const QString said = item->description.trimmed();
            if (!said.isEmpty()) lines.append(DetailLine{itemWord(tt::kCheckIndent) + said, std::nullopt});
        }
    }
    if (lines.isEmpty()) lines.append(DetailLine{itemWord(tt::kChecksAllGreenLine), std::nullopt});
    return lines;
}

IntentAnswer checksAnswer(const Proposal& p) {
    const bool green = p.checks.allGreen();
    const QString head = itemWord(tt::kNumber) + QString::number(p.number);
    IntentAnswer a = teamCardShell(green ? QString(head + itemWord(tt::kChecksPassed))
                                         : QString(head + itemWord(tt::kColon) + checksSaid(p.checks)));
    if (p.checks.anyFailed()) a.accent = tone::red;
    else if (green) a.accent = tone::green;
    a.lines.append(DetailLine{teamNumbered(p.number, p.title), p.author.shown()});
    a.lines.append(failedCheckLines(p.checks));
    const QList<CheckLog> logs = checkLogs(p.checks);
    for (qsizetype i = 0; i < logs.size() && i < kLogButtons; ++i) {
        IntentStep log;
        log.label = itemWord(tt::kLog) + logs.at(i).name;
        log.url = logs.at(i).url;
        a.steps.append(log);
    }
    a.steps.append(openProposalStep(p.number, logs.isEmpty()));
    return a;
}

IntentAnswer taskCard(qint64 number, ShellLive& live) {
    IntentAnswer a = teamCardShell(waitingTitle(tt::kTaskLooking, number));
    QPointer<ShellLive> store(&live);
    a.later = [store, number] {
        TeamBuild build = [number](const TeamOverview& o) { return taskAnswer(o, number); };
        return _with(store, std::move(build));
    };
    return a;
}

IntentAnswer proposalCard(qint64 number, ShellLive& live) {
    IntentAnswer a = teamCardShell(waitingTitle(tt::kProposalLooking, number));
    QPointer<ShellLive> store(&live);
    a.later = [store, number] { return finishProposal(store, number, false); };
    return a;
}

IntentAnswer checksCard(qint64 number, ShellLive& live) {
    IntentAnswer a = teamCardShell(waitingTitle(tt::kChecksLooking, number));
    QPointer<ShellLive> store(&live);
    a.later = [store, number] { return finishProposal(store, number, true); };
    return a;
}

}  // namespace quandrel

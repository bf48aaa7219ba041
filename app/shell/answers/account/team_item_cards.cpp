// The team workspace cards about one numbered item: a task of the board, a proposal, and the
// four required checks of a proposal with links to their logs.
#include <QPointer>
#include <QUrl>
#include <stdexcept>

#include "l10n/team_answer_texts.h"
#include "models/team_records.h"
#include "shell/answers/account/team_cards.h"
#include "shell/answers/account/team_routines.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "widgets/skin_services.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tat = teamAnswerTexts;

// The words in teamAnswerTexts are plain char constants in UTF-8, so each goes through this
// conversion before it is joined with a QString.
QString itemWord(const char* text) { return QString::fromUtf8(text); }

// An upper bound: a proposal with fewer reasons shows what it has, one with more shows the first
// two.
constexpr qsizetype kRiskReasons = 2;
constexpr qsizetype kLogButtons = 3;

// The number stands between the head and an ending that the three waiting cards share, so the
// title already names the item before anything is fetched.
QString waitingTitle(const char* head, qint64 number) {
    return itemWord(head) + QString::number(number) + itemWord(tat::kLookingEnd);
}

// The caller decides on `primary`, because on the checks card this button gives way to the log
// buttons when there are any.
IntentStep openProposalStep(qint64 number, bool primary) {
    return _open(itemWord(tat::kOpenNumber) + QString::number(number), TeamTarget::ofProposal(number), primary);
}

// The match is exact and case-sensitive. Whatever is neither "high" nor "medium", an empty string
// included, takes the low wording.
QString riskLevel(const QString& risk) {
    if (risk == "high"_L1) return itemWord(tat::kRiskHigh);
    if (risk == "medium"_L1) return itemWord(tat::kRiskMedium);
    return itemWord(tat::kRiskLow);
}

struct CheckLog final {
    QString name;
    QString url;
};

// Walks the required contexts in their fixed order. The same index is used in teamCheckNames(), so
// both lists must keep equal length and order, or a log would carry another check's name.
QList<CheckLog> checkLogs(const TeamChecks& checks) {
    QList<CheckLog> logs;
    const QStringList& contexts = TeamChecks::requiredContexts();
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        if (checks.stateOf(contexts.at(i)) == "success"_L1) continue;
        const auto item = checks.item(contexts.at(i));
        // A check without an item, without a link or with a link that is not https gets no button.
        // It still has its row, since failedCheckLines does not look at the link.
        if (item && item->url && item->url->startsWith("https://"_L1)) logs.append({teamCheckNames().at(i), *item->url});
    }
    return logs;
}

// The proposal from the overview, else asked for by itself; the overview's owner flag with it.
QCoro::Task<IntentAnswer> finishProposal(QPointer<ShellLive> live, qint64 number, bool onlyChecks) {
    // Whatever is thrown below is kept here and turned into a card by _failed after the handler,
    // so a failed fetch still ends as an answer in the conversation.
    std::exception_ptr failure;
    try {
        // The QPointer becomes null when the store is destroyed, which can happen between making
        // the card and running its builder.
        if (!live) throw std::runtime_error("the live store is gone");
        const TeamOverview overview = co_await live->teamOverview();
        std::optional<Proposal> proposal = overview.proposal(number);
        if (!proposal) {
            // Checked a second time because the coroutine was suspended during the fetch above and
            // the store may have gone meanwhile.
            if (!live) throw std::runtime_error("the live store is gone");
            proposal = co_await live->teamProposal(number);
        }
        // One fetch path serves two cards: checksCard passes true and proposalCard false. The role
        // comes from the overview even when the proposal itself was asked for separately.
        co_return onlyChecks ? checksAnswer(*proposal) : proposalAnswer(*proposal, overview.me.role == TeamRole::owner);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return _failed(failure);
}

}  // namespace

// Looks the task up in the overview alone, with no separate request as there is for a proposal.
IntentAnswer taskAnswer(const TeamOverview& o, qint64 number) {
    const std::optional<TeamTask> task = o.task(number);
    // An unknown number still gives a full card: muted, with one explaining line and the board as
    // its primary button.
    if (!task) {
        IntentAnswer a = teamCardShell(itemWord(tat::kTaskMissing) + QString::number(number) + itemWord(tat::kTaskMissingEnd));
        a.accent = tone::muted;
        a.lines = {DetailLine{itemWord(tat::kTaskMissingLine), std::nullopt}};
        a.steps = {_open(itemWord(tat::kOpenBoard), TeamTarget::at(TeamTab::board), true)};
        return a;
    }
    IntentAnswer a = teamCardShell(teamNumbered(task->number, task->title));
    a.lines.append(DetailLine{itemWord(tat::kTaskColumn), TeamRules::columnTitle(task->state)});
    if (task->kind) a.lines.append(DetailLine{itemWord(tat::kTaskKind), *task->kind});
    QStringList who;
    for (const TeamPersonRef& r : task->assignees) who << r.shown();
    // This row is present even when nobody took the task, unlike the kind and the linked
    // proposals, which are left out when empty.
    a.lines.append(DetailLine{itemWord(tat::kTaskTook), who.isEmpty() ? itemWord(tat::kTaskNobody) : who.join(itemWord(tat::kListSep))});
    if (!task->linkedProposals.empty()) {
        QStringList linked;
        for (qint64 n : task->linkedProposals) linked << itemWord(tat::kNumber) + QString::number(n);
        a.lines.append(DetailLine{itemWord(tat::kTaskProposals), linked.join(itemWord(tat::kListSep))});
    }
    a.steps = {_open(itemWord(tat::kOpenTask), TeamTarget::ofTask(task->number), true),
               _open(itemWord(tat::kBoardShort), TeamTarget::at(TeamTab::board), false)};
    return a;
}

// Pure builder: it reads the proposal and the owner flag and fetches nothing, so finishProposal
// can pass a proposal from either source.
IntentAnswer proposalAnswer(const Proposal& p, bool owner) {
    IntentAnswer a = teamCardShell(teamNumbered(p.number, p.title));
    // A proposal that still awaits a decision keeps the accent teamCardShell gave it.
    if (!p.awaitingDecision()) a.accent = tone::cyan;
    a.lines.append(DetailLine{itemWord(tat::kAuthor), p.author.shown()});
    a.lines.append(DetailLine{itemWord(tat::kState), _state(p)});
    a.lines.append(DetailLine{itemWord(tat::kChecks), checksSaid(p.checks)});
    QString risk = riskLevel(p.passport.risk);
    // mid() copes with a shorter list. With three reasons the first two are joined after the risk
    // level; with none the level stands alone, without the separator.
    if (!p.passport.riskWhy.isEmpty())
        risk += itemWord(tat::kRiskWhySep) + p.passport.riskWhy.mid(0, kRiskReasons).join(itemWord(tat::kRiskWhyJoin));
    a.lines.append(DetailLine{itemWord(tat::kRisk), risk});
    if (!p.passport.areas.empty()) {
        QStringList areas;
        for (const PassportArea& area : p.passport.areas) areas << area.title;
        a.lines.append(DetailLine{itemWord(tat::kAreas), areas.join(itemWord(tat::kListSep))});
    }
    if (!p.passport.rules.empty()) {
        QStringList rules;
        for (const PassportRule& rule : p.passport.rules) rules << rule.title;
        a.lines.append(DetailLine{itemWord(tat::kRules), rules.join(itemWord(tat::kRiskWhyJoin))});
    }
    // _n receives three forms of the word for files to go with the count, while additions and
    // deletions are bare numbers after their signs.
    a.lines.append(DetailLine{itemWord(tat::kSize),
                              _n(p.passport.files, itemWord(tat::kFileOne), itemWord(tat::kFileFew), itemWord(tat::kFileMany)) +
                                  itemWord(tat::kSizePlus) + QString::number(p.passport.additions) +
                                  itemWord(tat::kSizeMinus) + QString::number(p.passport.deletions)});
    // Shown to the owner of the workspace while the proposal is open. The line is the blocker's
    // text when acceptBlocker returns one, otherwise the wording that it can be accepted.
    if (owner && p.isOpen())
        a.lines.append(DetailLine{TeamRules::acceptBlocker(p).value_or(itemWord(tat::kCanAccept)), std::nullopt});
    a.steps = {openProposalStep(p.number, true)};
    // Only a web page with a host becomes a button; anything else the server sends is dropped.
    if (p.preview.url && isWebPage(QUrl(*p.preview.url))) {
        // This step carries a web address in `url`, whereas the steps around it are made by _open
        // with a TeamTarget inside the app.
        IntentStep preview;
        preview.label = itemWord(tat::kPreview);
        preview.url = *p.preview.url;
        a.steps.append(preview);
    }
    a.steps.append(_open(itemWord(tat::kAllProposals), TeamTarget::at(TeamTab::proposals), false));
    return a;
}

// Goes through the contexts in the same order as checkLogs, so rows and log buttons follow one
// sequence. With one check failed, one pending and the rest passed, it gives two state rows, plus
// an indented row for each that has a description.
QList<AnswerLine> failedCheckLines(const TeamChecks& checks) {
    QList<AnswerLine> lines;
    const QStringList& contexts = TeamChecks::requiredContexts();
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        const QString state = checks.stateOf(contexts.at(i));
        if (state == "success"_L1) continue;
        // "failure" and "error" share one word. A state that is none of the three named here reads
        // as not run.
        const char* word = state == "failure"_L1 || state == "error"_L1 ? tat::kCheckFailedWord
                           : state == "pending"_L1                     ? tat::kCheckPendingWord
                                                                       : tat::kCheckNotRunWord;
        lines.append(DetailLine{teamCheckNames().at(i) + itemWord(tat::kColon) + itemWord(word), std::nullopt});
        // The description is trimmed first, so one made of blanks adds no empty indented row.
        if (const auto item = checks.item(contexts.at(i))) {
            const QString said = item->description.trimmed();
            if (!said.isEmpty()) lines.append(DetailLine{itemWord(tat::kCheckIndent) + said, std::nullopt});
        }
    }
    // The result is never empty: when each required check has passed, a single line says so.
    if (lines.isEmpty()) lines.append(DetailLine{itemWord(tat::kChecksAllGreenLine), std::nullopt});
    return lines;
}

IntentAnswer checksAnswer(const Proposal& p) {
    const bool green = p.checks.allGreen();
    const QString head = itemWord(tat::kNumber) + QString::number(p.number);
    // Both arms are wrapped in QString so that the conditional has one type even if `+` is
    // configured to yield a string builder.
    IntentAnswer a = teamCardShell(green ? QString(head + itemWord(tat::kChecksPassed))
                                         : QString(head + itemWord(tat::kColon) + checksSaid(p.checks)));
    // Failure is tested first and wins. With checks merely pending or not run, neither branch
    // applies and the shell's accent stays.
    if (p.checks.anyFailed()) a.accent = tone::red;
    else if (green) a.accent = tone::green;
    a.lines.append(DetailLine{teamNumbered(p.number, p.title), p.author.shown()});
    a.lines.append(failedCheckLines(p.checks));
    const QList<CheckLog> logs = checkLogs(p.checks);
    // Four checks with usable logs give three buttons, the first three in context order; the
    // fourth is still named in the rows above.
    for (qsizetype i = 0; i < logs.size() && i < kLogButtons; ++i) {
        IntentStep log;
        log.label = itemWord(tat::kLog) + logs.at(i).name;
        log.url = logs.at(i).url;
        a.steps.append(log);
    }
    // The proposal button is primary when there is no log to open. Otherwise it comes last and
    // leaves the emphasis to the logs.
    a.steps.append(openProposalStep(p.number, logs.isEmpty()));
    return a;
}

IntentAnswer taskCard(qint64 number, ShellLive& live) {
    IntentAnswer a = teamCardShell(waitingTitle(tat::kTaskLooking, number));
    QPointer<ShellLive> store(&live);
    // The closure holds a QPointer and the number, not the `live` reference, because it runs after
    // this function has returned. The task is looked up when the overview arrives.
    a.later = [store, number] {
        TeamBuild build = [number](const TeamOverview& o) { return taskAnswer(o, number); };
        return _with(store, std::move(build));
    };
    return a;
}

// The trailing arguments are handed to finishProposal in its own order; `false` asks for the whole
// proposal and not just its checks.
IntentAnswer proposalCard(qint64 number, ShellLive& live) {
    return withLater(teamCardShell(waitingTitle(tat::kProposalLooking, number)), &live, finishProposal, number, false);
}

IntentAnswer checksCard(qint64 number, ShellLive& live) {
    return withLater(teamCardShell(waitingTitle(tat::kChecksLooking, number)), &live, finishProposal, number, true);
}

}  // namespace quandrel

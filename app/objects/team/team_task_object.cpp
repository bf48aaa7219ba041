/*
 * Shows one task of the team room and runs its actions: take, give back, move to another column
 * and comment. Two reads feed it: the task's detail, and the overview for the user's identity and
 * a shorter copy of the task that stands in until the detail comes. render() works out the user's
 * rights anew from both and offers buttons accordingly. Actions go through act() to the
 * TeamActions runner, which is given load() as its reread and asks for a redraw through its
 * changed callback. The reply field must be put into _keep before the first draw, because render()
 * looks it up and doesn't build it.
 */
#include "objects/team/team_task_object.h"

#include <QLabel>

#include "l10n/team_task_texts.h"
#include "models/team_overview.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "objects/team/talk_pieces.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_overview_reader.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ttaskt = teamTaskTexts;
using ttaskt::tt;

// A shorter description is shown open at first.
constexpr int kTtaskBodyOpenBelow = 400;

QString ttaskQuoted(const QString& key) { return tt(ttaskt::kMoveBefore) + TeamRules::columnTitle(key) + tt(ttaskt::kQuoteAfter); }

// The age is measured against the clock at the draw, so it moves on when the panel is redrawn.
QString ttaskCaption(qint64 number, const TeamTask& task) {
    QStringList parts{tt(ttaskt::kNumber) + QString::number(number)};
    if (task.kind) parts << *task.kind;
    parts << TeamRules::columnTitle(task.state) << task.author.shown() << teamAge(task.createdAt, objectNow());
    // Empty parts go before the join, otherwise a missing title or age would leave two separators
    // side by side.
    parts.removeAll(QString());
    return parts.join(tt(ttaskt::kJoin));
}

// Meant for a task with at least one assignee; render() shows another note for an empty list,
// where the join would leave the bare prefix.
QString ttaskTakers(const TeamTask& task) {
    QStringList names;
    for (const TeamPersonRef& p : task.assignees) names << p.shown();
    return tt(ttaskt::kTakenBy) + names.join(QStringLiteral(", "));
}

// Expects trimmed text, as render() passes it, so a description of nothing but spaces counts as
// missing.
QWidget* ttaskBodyView(const QString& body) {
    if (body.isEmpty()) return objNote(tt(ttaskt::kNoDescription));
    QLabel* text = plainLabel(body, AppTheme::textFont(style::objectPiece.body.other), QColor::fromRgba(objtone::soft));
    text->setObjectName(QStringLiteral("task-body"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

// Actions answer whether they were done; a tap has no one to tell.
QCoro::Task<> ttaskTapped(QCoro::Task<bool> running) { co_await std::move(running); }

}  // namespace

// Computed from its arguments alone, so render() can call it again whenever the identity or the
// task changes.
TeamTaskRights teamTaskRights(const TeamMe& me, const TeamTask& task) {
    TeamTaskRights r;
    // The login must not be empty, so that a user not yet identified isn't matched against the
    // assignees. A plain member doesn't count as a taker even when listed.
    r.his = me.role != TeamRole::member && !me.login.isEmpty() && task.assignedTo(me.login);
    // Excluding his own task keeps taking and giving back apart: for a non-member already
    // assigned, his is true and mayTake false, whatever canTake() says of the column.
    r.mayTake = !r.his && TeamRules::canTake(me.role, task.state);
    // Moves follow from role and column; being assigned plays no part.
    r.moves = TeamRules::moveTargets(me.role, task.state);
    return r;
}

// Callbacks and sources are set before the reads are allowed to start, so an early answer finds
// its handler in place.
TeamTaskObject::TeamTaskObject(qint64 number, QWidget* parent)
    : FramedPanel(QStringLiteral("team-task-object"), parent), _number(number), _read(this), _overview(this) {
    _actions = std::make_unique<TeamActions>(this);
    // The runner lives in this panel and calls back only while the panel is there.
    _actions->changed = [this] { render(); };
    // Built once here and not in render(), so that a redraw after a read or an action doesn't
    // replace the field while someone is typing in it.
    _keep->widget(QStringLiteral("task-reply"), [this] {
        ReplyField::Send send = [this](QString text) { return comment(std::move(text)); };
        return new ReplyField(std::move(send), QStringLiteral("task-reply"), _keep);
    });
    // The source captures the number by value and not the panel, so it stays usable on its own.
    _read.setSource(objectRead<TaskDetail>([number](ApiClient& c) { return c.teamTask(number); }));
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    _overview.setSource(teamOverviewSource());
    // Silent: the fallback identity decides meanwhile.
    _overview.onAnswer = [this] { render(); };
    // Reported apart from loaded(), since the identity and the task's detail may settle in either
    // order.
    _overview.onSettled = [this] { Q_EMIT meRead(); };
    // Both reads start together at the first show, the task first; whichever answers first
    // lets the task draw.
    _overview.startAtFirstShow();
    _read.startAtFirstShow();
    // Neither read has a value yet, so this first draw shows the loading line.
    render();
}

TeamTaskObject::~TeamTaskObject() = default;

// Rereads the detail and not the overview; the refresh button and the reread after an action both
// come here.
QCoro::Task<> TeamTaskObject::load() { return _read.read(); }

// Empty until the overview has answered. The task is looked up by number, so the result depends on
// the overview listing it.
std::optional<TeamTask> TeamTaskObject::boardTask() const {
    if (!_overview.value()) return std::nullopt;
    return _overview.value()->task(_number);
}

// Common path of the actions: the caller supplies the request and the text for success, or none
// when there is nothing to announce.
QCoro::Task<bool> TeamTaskObject::act(std::function<QCoro::Task<>()> action, std::optional<QString> doneText) {
    // The runner rereads only while this panel is there.
    std::function<QCoro::Task<>()> reread = [this] { return load(); };
    QCoro::Task<bool> running = _actions->run(std::move(action), std::move(reread), std::move(doneText));
    // The lines after this wait use the panel, hence the tie to its lifetime.
    const bool done = co_await tiedTo(this, std::move(running));
    // Sent after failures as well; whether the action was done is told by the returned bool, and
    // the reason by actionError().
    Q_EMIT acted();
    co_return done;
}

// False covers several outcomes: no task to show yet, another action running, a cancelled question
// or a failed request.
QCoro::Task<bool> TeamTaskObject::moveTask(QString target) {
    // A copy, so a reread during the question can't change the task under it; the question names
    // the column shown when it was asked.
    const std::optional<TeamTask> task = shownTask();
    if (!task || busy()) co_return false;
    const QString n = QString::number(_number);
    const QString body = tt(ttaskt::kMoveFrom) + TeamRules::columnTitle(task->state) + tt(ttaskt::kMoveTo) +
                         TeamRules::columnTitle(target) + tt(ttaskt::kMoveEnd);
    QCoro::Task<bool> asking = objConfirm(this, body, tt(ttaskt::kMoveTitleBefore) + n + tt(ttaskt::kAsk), tt(ttaskt::kMove));
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return false;
    // Copied so that the request closure doesn't need the panel.
    const qint64 number = _number;
    // A coroutine lambda reads its captures from the closure object, so the closure must outlive
    // the running request. That is why it is moved on to the runner and not called here as a
    // temporary.
    std::function<QCoro::Task<>()> action = [number, target]() -> QCoro::Task<> {
        QCoro::Task<> moving = objectClient()->teamMoveTask(number, target);
        co_await std::move(moving);
    };
    QCoro::Task<bool> acting = act(std::move(action), tt(ttaskt::kMovedBefore) + TeamRules::columnTitle(target) + tt(ttaskt::kQuoteAfter));
    co_return co_await std::move(acting);
}

// Taking and giving back share one path: the flag picks the texts and is then passed on to the
// request. Which of the two is offered is decided in render().
QCoro::Task<bool> TeamTaskObject::takeTask(bool taking) {
    // Tested before the question, so the user isn't asked to confirm something while another
    // action runs.
    if (busy()) co_return false;
    const QString n = QString::number(_number);
    QString title, body, label, done;
    if (taking) {
        title = tt(ttaskt::kTakeTitleBefore) + n + tt(ttaskt::kAsk);
        body = tt(ttaskt::kTakeText);
        label = tt(ttaskt::kTake);
        done = tt(ttaskt::kTaken);
    } else {
        title = tt(ttaskt::kGiveTitleBefore) + n + tt(ttaskt::kAsk);
        body = tt(ttaskt::kGiveText);
        label = tt(ttaskt::kGive);
        done = tt(ttaskt::kGiven);
    }
    QCoro::Task<bool> asking = objConfirm(this, body, title, label);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return false;
    const qint64 number = _number;
    std::function<QCoro::Task<>()> action = [number, taking]() -> QCoro::Task<> {
        QCoro::Task<> assigning = objectClient()->teamAssignTask(number, taking);
        co_await std::move(assigning);
    };
    QCoro::Task<bool> acting = act(std::move(action), done);
    co_return co_await std::move(acting);
}

// Asks no confirmation and passes no success text, as the reread discussion shows the new comment.
// The bool goes back to the reply field that sent it.
QCoro::Task<bool> TeamTaskObject::comment(QString text) {
    const qint64 number = _number;
    std::function<QCoro::Task<>()> action = [number, text]() -> QCoro::Task<> {
        QCoro::Task<> commenting = objectClient()->teamTaskComment(number, text);
        co_await std::move(commenting);
    };
    QCoro::Task<bool> acting = act(std::move(action), std::nullopt);
    co_return co_await std::move(acting);
}

// Means a running action. A running read is a separate state, which render() takes from _read for
// the frame.
bool TeamTaskObject::busy() const { return _actions->busy(); }

std::optional<QString> TeamTaskObject::actionError() const { return _actions->error(); }

// The cast is unchecked; it relies on the constructor having stored a ReplyField under this key.
ReplyField* TeamTaskObject::reply() const { return static_cast<ReplyField*>(_keep->find(QStringLiteral("task-reply"))); }

// Until the overview answers, the rights rest on the fallback identity; its answer triggers a
// redraw, so the buttons then follow the real role.
TeamMe TeamTaskObject::who() const { return _overview.value() ? _overview.value()->me : fallbackMe(); }

// The detail wins over the board's copy. A task from here doesn't prove that the detail has come,
// so render() tests _read again before using body or timeline.
std::optional<TeamTask> TeamTaskObject::shownTask() const {
    if (_read.value()) return _read.value()->task;
    return boardTask();
}

void TeamTaskObject::render() {
    // A sheet of further actions may outlive the panel: every callback checks it is there.
    const auto reload = tiedTo(this, [this] { launch(load()); });
    // Worked out once for two places: without a task it fills the panel with a retry, with the
    // board's copy it becomes a note under the header.
    const std::optional<QString> loadError =
        _read.failed() ? std::optional<QString>(errorTextFor(_read.failure())) : std::nullopt;
    DeskObject o;
    o.kind = QStringLiteral("team-task");
    o.onRefresh = reload;
    o.busy = _read.busy();
    const std::optional<TeamTask> shown = shownTask();
    // Without either copy there is nothing to name or act on, so the panel ends here with an error
    // or a loading line and no buttons.
    if (!shown) {
        if (loadError) {
            const QString text = tt(ttaskt::kUnreadBefore) + QString::number(_number) + QStringLiteral(": ") + *loadError;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(tt(ttaskt::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const TeamTask task = *shown;
    const TeamMe me = who();
    const TeamTaskRights rights = teamTaskRights(me, task);
    // Read once, so the buttons of one draw agree with each other; the runner's changed callback
    // brings the next draw.
    const bool busy = this->busy();
    o.subtitle = ttaskCaption(_number, task);
    o.sections.append([title = task.title] { return objHeading(title); });
    if (task.assignees.empty()) {
        o.sections.append([] { return objNote(tt(ttaskt::kNobody), objtone::grey, {}, QStringLiteral("task-takers")); });
    } else {
        o.sections.append([text = ttaskTakers(task)] { return objNote(text, objtone::soft, {}, QStringLiteral("task-takers")); });
    }
    if (me.role == TeamRole::member) {
        o.sections.append([] { return objNote(tt(ttaskt::kMemberHint), objtone::grey, {}, QStringLiteral("team-member-hint")); });
    }
    // The error of the last action, kept apart from a failed read, which has its own note further
    // down.
    if (const std::optional<QString> error = actionError()) {
        o.sections.append([text = *error] { return objNote(text, objtone::danger, QStringLiteral("error"), QStringLiteral("team-error")); });
    }
    if (!task.linkedProposals.empty()) {
        ObjKeep* keep = _keep;
        QList<KeptPart> rows;
        for (const qint64 n : task.linkedProposals) {
            ObjRowSpec spec;
            spec.key = QStringLiteral("linked-") + QString::number(n);
            spec.title = tt(ttaskt::kProposalBefore) + QString::number(n);
            spec.dot = objtone::positive;
            // The loop's number is captured by value; a reference would be dead by the time of the
            // tap.
            spec.onTap = tiedTo(this, [this, n] { launch(showTeamProposalObject(this, n)); });
            rows << objRowPart(spec, keep, [](ObjRowSpec& row) {
                row.trailing = new IconView(QStringLiteral("chevron_right"), 20, QColor::fromRgba(objtone::grey));
            });
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("task-linked"), tt(ttaskt::kLinked), std::nullopt, rows));
    }
    // Reached when the overview answered first: title, takers and buttons are already drawn from
    // the board's copy while description and discussion are still on their way.
    if (!_read.value()) {
        if (loadError) {
            o.sections.append([text = *loadError] { return objNote(text, objtone::danger, QStringLiteral("error"), QStringLiteral("task-load-error")); });
        } else {
            o.sections.append([] { return inlineLoading(tt(ttaskt::kReadingDetail)); });
        }
    } else {
        ObjKeep* keep = _keep;
        const QString body = _read.value()->body.trimmed();
        // The length is taken after trimming: 399 characters start open, 400 start closed. An
        // empty description is open too and shows its note.
        o.sections.append([body, keep] {
            return new ObjFold(ObjFoldSpec{tt(ttaskt::kDescription), std::nullopt, [body] { return ttaskBodyView(body); },
                                           body.size() < kTtaskBodyOpenBelow, false, std::nullopt,
                                           QStringLiteral("description")},
                               keep);
        });
        // Copied, because the fold builds its content later, when a reread may have replaced the
        // detail.
        const std::vector<TimelineItem> timeline = _read.value()->timeline;
        const QDateTime now = objectNow();
        o.sections.append([timeline, now, keep] {
            return new ObjFold(ObjFoldSpec{tt(ttaskt::kDiscussion), QString::number(timeline.size()),
                                           [timeline, now] { return teamTimeline(timeline, now); }, true, false,
                                           std::nullopt, QStringLiteral("discussion")},
                               keep);
        });
        // Returns the widget made in the constructor. It is offered only with the detail, below
        // the discussion it adds to.
        o.sections.append([keep] { return keep->find(QStringLiteral("task-reply")); });
    }
    // Giving back and taking share the primary place; a user with neither right gets no primary
    // action.
    if (rights.his) {
        std::function<void()> run;
        // While an action runs the button stays in place with an empty callback, so the layout
        // doesn't jump and a second tap starts nothing.
        if (!busy) run = tiedTo(this, [this] { launch(ttaskTapped(takeTask(false))); });
        o.primary = ObjAct{tt(ttaskt::kGive), QStringLiteral("person_remove"), run, false, QStringLiteral("task-give"), {}};
    } else if (rights.mayTake) {
        std::function<void()> run;
        if (!busy) run = tiedTo(this, [this] { launch(ttaskTapped(takeTask(true))); });
        o.primary = ObjAct{tt(ttaskt::kTake), QStringLiteral("person_add"), run, false, QStringLiteral("task-take"), {}};
    }
    // One entry for each permitted column, in the order moveTargets() gives; none when the role or
    // the column permits no move.
    for (const QString& key : rights.moves) {
        std::function<void()> run;
        if (!busy) run = tiedTo(this, [this, key] { launch(ttaskTapped(moveTask(key))); });
        o.more << ObjAct{ttaskQuoted(key), QStringLiteral("arrow_forward"), run, false, QStringLiteral("task-move-") + key,
                         tt(ttaskt::kMoveHint)};
    }
    if (!task.url.isEmpty()) {
        o.more << ObjAct{tt(ttaskt::kOpenSite), QStringLiteral("open_in_new"),
                         tiedTo(this, [this, url = task.url] { openTeamUrl(this, url); }),
                         false, QStringLiteral("task-open-site"), {}};
    }
    _frame->setObject(std::move(o));
}

// A missing or non-numeric argument converts to 0, and the panel is then built for task number 0.
QUANDREL_OBJECT_PANEL(teamTask, "team-task", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new TeamTaskObject(ask.args.value(QStringLiteral("number")).toLongLong());
});

}  // namespace quandrel

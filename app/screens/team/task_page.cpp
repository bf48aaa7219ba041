/*
 * Draws a team task as a card for a board and as a page of its own, and turns clicks into
 * callbacks or server requests. The card and its menu work on copies of the task and send nothing
 * themselves: they call back through BoardOps. The page starts from the task it was handed, if
 * there was one, and switches to the one it reads once that lands. Its server changes run through
 * act(), which holds the busy flag, keeps a failure for display and, after a success, rereads the
 * task. Changes in that state reach the screen through rebuild().
 */
#include "screens/team/task_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/team_screen_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tst = teamScreenTexts;

namespace {

QString taskAssignees(const TeamTask& task) {
    QStringList names;
    for (const TeamPersonRef& a : task.assignees) names << a.shown();
    return names.join(QStringLiteral(", "));
}

QString toColumnText(const QString& key) {
    return tx(tst::kToColumnA) + TeamRules::columnTitle(key) + QStringLiteral("»");
}

// A plain clickable row of the move sheet.
KitButton* taskSheetRow(const QString& text, const QString& name) {
    auto* row = new KitButton(ButtonKind::text, Text{"", ""});
    row->setPlainText(text);
    row->setObjectName(name);
    row->setMinimumHeight(48);
    return row;
}

// A badge that opens what it names.
class TaskTapBadge final : public QWidget {
public:
    TaskTapBadge(QWidget* badge, std::function<void()> tap) : _tap(std::move(tap)) {
        auto* row = flushRow(this);
        row->addWidget(badge);
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press makes this widget the one that gets the matching release. An ignored
    // press would travel up to the parent widgets, and on a card that means the panel that opens
    // the task.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A click counts on release, with the left button and the pointer still inside, so
        // pressing and then sliding off the badge cancels it. With an empty callback the click
        // does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _tap) _tap();
    }

private:
    std::function<void()> _tap;
};

}  // namespace

// The result is null for a task without a kind, so callers must test the pointer before adding it
// to a layout. The badge is made without a parent; the layout it joins gives it one.
QWidget* kindChip(const std::optional<QString>& kind) {
    if (!kind) return nullptr;
    auto* chip = new KitBadge(*kind, teamInk(kindColor(kind)));
    chip->setObjectName(QStringLiteral("task-kind"));
    return chip;
}

TaskMenu::TaskMenu(TeamTask task, TeamMe me, BoardOps ops, QWidget* parent)
    : QWidget(parent), _task(std::move(task)), _me(std::move(me)), _ops(std::move(ops)) {
    auto* row = flushRow(this);
    auto* button = new QToolButton;
    _button = button;
    button->setObjectName(QStringLiteral("task-menu-") + QString::number(_task.number));
    button->setToolTip(tx(tst::kMove));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* dots = new IconView(QStringLiteral("more_vert"), 20, teamInk(teamtone::muted), button);
    button->setFixedSize(32, 32);
    // Centres the icon by hand, as it is a child of the button and not in a layout: (32 - 20) / 2
    // = 6 on both axes.
    dots->move(6, 6);
    row->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("task-menu-list"));
        KitStyle::markMenu(menu);
        menu->setMinimumWidth(200);
        const QStringList offered = values();
        bool headed = false;
        for (const QString& value : offered) {
            if (value.startsWith(QLatin1String("move:")) && !headed) {
                headed = true;
                menu->addSeparator();
                QAction* head = menu->addAction(tx(tst::kMove));
                head->setEnabled(false);
            }
            // The last branch takes whatever is not one of the three fixed values, which by
            // values() is a move entry. Its key starts after the five characters of "move:", so
            // "move:abc" gives "abc".
            QString text;
            if (value == QLatin1String("open")) text = tx(tst::kOpen);
            else if (value == QLatin1String("take")) text = tx(tst::kTakeIt);
            else if (value == QLatin1String("give")) text = tx(tst::kGiveBack);
            else text = toColumnText(value.mid(5));
            QAction* action = menu->addAction(text);
            if (value.startsWith(QLatin1String("move:")))
                action->setObjectName(QStringLiteral("move-") + QString::number(_task.number) + QLatin1Char('-') +
                                      value.mid(5));
            connect(action, &QAction::triggered, this, [this, value] { choose(value); });
        }
        // Deletion is deferred because Qt hides a menu before it triggers the chosen action.
        // Deleting it outright here would destroy the action before its triggered signal reached
        // choose().
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
        menu->popup(_button->mapToGlobal(QPoint(0, _button->height())));
    });
}

// Whether the give entry applies. The member role does not get it, even when assigned, and an
// empty login is ruled out before the comparison because the user's login may not be known yet.
bool TaskMenu::mine() const {
    return _me.role != TeamRole::member && !_me.login.isEmpty() && _task.assignedTo(_me.login);
}

// Giving back and taking exclude each other: canTake is asked only when mine() is false. For an
// assigned developer and a single target key abc the list is open, give, move:abc.
QStringList TaskMenu::values() const {
    QStringList out{QStringLiteral("open")};
    if (mine()) out << QStringLiteral("give");
    else if (TeamRules::canTake(_me.role, _task.state)) out << QStringLiteral("take");
    for (const QString& key : TeamRules::moveTargets(_me.role, _task.state)) out << QStringLiteral("move:") + key;
    return out;
}

// Accepts the strings values() produces and ignores others. The callbacks are tested first, since
// calling an empty std::function throws std::bad_function_call. Take and give share one callback
// and differ in its bool, true for take.
void TaskMenu::choose(const QString& value) {
    if (value == QLatin1String("open")) {
        if (_ops.openTask) _ops.openTask(_task);
    } else if (value == QLatin1String("take")) {
        if (_ops.take) _ops.take(_task, true);
    } else if (value == QLatin1String("give")) {
        if (_ops.take) _ops.take(_task, false);
    } else if (value.startsWith(QLatin1String("move:"))) {
        if (_ops.move) _ops.move(_task, value.mid(5));
    }
}

// Lays the whole card out once; there is no update method, so a changed task means a new card. The
// callbacks that the lambdas need are copied out of ops, because ops is a reference that may not
// outlive the constructor.
TaskCard::TaskCard(const TeamTask& task, const TeamMe& me, const BoardOps& ops, bool withMenu, QWidget* parent)
    : QWidget(parent), _task(task) {
    const auto& t = AppTheme::current();
    setObjectName(QStringLiteral("task-") + QString::number(task.number));
    auto* content = new QWidget;
    auto* row = flushRow(content, space::s);
    auto* left = flushColumn(nullptr, space::xs);
    auto* head = new WrapLayout(space::s, space::xxs);
    QLabel* number = plainLabel(QStringLiteral("№") + QString::number(task.number),
                                monoStyle(AppTheme::textFont(textSize::caption)), teamInk(teamtone::muted));
    number->setWordWrap(false);
    head->addWidget(number);
    if (QWidget* chip = kindChip(task.kind)) head->addWidget(chip);
    left->addLayout(head);
    auto* title = new ClampedText(task.title, AppTheme::textFont(textSize::medium, 600),
                                  [] { return teamInk(teamtone::primary); }, 3);
    title->setObjectName(QStringLiteral("task-title-") + QString::number(task.number));
    left->addWidget(title);
    auto* meta = new WrapLayout(space::sm, space::xxs);
    auto* who = new QWidget;
    auto* whoRow = flushRow(who, space::xxs);
    const bool taken = !task.assignees.empty();
    whoRow->addWidget(new IconView(QStringLiteral("person_outline"), 14, teamInk(taken ? teamtone::cyan : teamtone::muted)));
    QLabel* names = plainLabel(taken ? taskAssignees(task) : tx(tst::kNobodyTook), AppTheme::textFont(textSize::small),
                               teamInk(taken ? teamtone::secondary : teamtone::muted));
    names->setObjectName(QStringLiteral("task-assignees"));
    names->setWordWrap(false);
    whoRow->addWidget(names);
    meta->addWidget(who);
    if (task.comments > 0) {
        auto* comments = new QWidget;
        comments->setObjectName(QStringLiteral("task-comments"));
        auto* cRow = flushRow(comments, space::xxs);
        cRow->addWidget(new IconView(QStringLiteral("forum"), 14, teamInk(teamtone::muted)));
        cRow->addWidget(plainLabel(QString::number(task.comments), AppTheme::textFont(textSize::small),
                                   teamInk(teamtone::muted)));
        meta->addWidget(comments);
    }
    for (qint64 p : task.linkedProposals) {
        const auto open = ops.openProposal;
        auto* badge = new TaskTapBadge(new KitBadge(tx(tst::kProposalNo) + QString::number(p), teamInk(teamtone::green),
                                                    QStringLiteral("call_merge")),
                                       [open, p] {
                                           if (open) open(p);
                                       });
        badge->setObjectName(QStringLiteral("task-") + QString::number(task.number) + QStringLiteral("-proposal-") +
                             QString::number(p));
        meta->addWidget(badge);
    }
    left->addLayout(meta);
    row->addLayout(left, 1);
    // Without the menu _menu stays null, so callers of menu() must allow for a null result.
    if (withMenu) {
        _menu = new TaskMenu(task, me, ops);
        row->addWidget(_menu, 0, Qt::AlignTop);
    }
    const auto openTask = ops.openTask;
    auto* panel = new KitPanel(content, inset::compactPanel, [openTask, task] {
        if (openTask) openTask(task);
    }, teamInk(kindColor(task.kind)));
    panel->setObjectName(QStringLiteral("task-panel-") + QString::number(task.number));
    auto* outer = flushColumn(this);
    outer->addWidget(panel);
    Q_UNUSED(t);
}

// boardTask may be empty, for instance when the overview doesn't hold the number; the page then
// shows a waiting view until its own read lands. The order matters: rebuild() uses _scroll and
// _gitButton, so these are set from the frame first, and the source and onLanded are in place
// before load() starts.
TaskScreen::TaskScreen(const AppContext& context, qint64 number, std::optional<TeamTask> boardTask, TeamMe me,
                       std::function<QCoro::Task<>()> reload, std::function<void(qint64)> openProposal,
                       QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _number(number),
      _boardTask(std::move(boardTask)),
      _me(std::move(me)),
      _reload(std::move(reload)),
      _openProposal(std::move(openProposal)),
      _read(this) {
    setObjectName(QStringLiteral("TaskScreen"));
    std::function<QCoro::Task<>()> read = [this] { return load(); };
    std::function<std::optional<QString>()> gitUrl = [this]() -> std::optional<QString> {
        if (const auto task = shownTask()) return task->url;
        return std::nullopt;
    };
    const TeamDetailFrame frame = teamDetailFrame(this, tx(tst::kTaskNo) + QString::number(number),
                                                  QStringLiteral("task"), std::move(read), std::move(gitUrl));
    _bar = frame.bar;
    _scroll = frame.scroll;
    _gitButton = frame.git;
    // The page is made again only as an answer or a failure lands.
    _read.setSource(clientRead<TaskDetail>(_ctx, [number](ApiClient& c) { return c.teamTask(number); }));
    _read.onLanded = [this] { rebuild(); };
    rebuild();
    launch(load());
    redrawOnLookChange(this, [this] { rebuild(); });
}

std::optional<TeamTask> TaskScreen::shownTask() const {
    if (_read.value()) return _read.value()->task;
    return _boardTask;
}

// Unlike the menu's check this one leaves the role out; rebuild() adds the role test before it
// offers to give the task back.
bool TaskScreen::mine() const {
    const auto task = shownTask();
    return task && !_me.login.isEmpty() && task->assignedTo(_me.login);
}

QCoro::Task<> TaskScreen::load() { return _read.read(); }

std::optional<QString> TaskScreen::loadError() const {
    return errorTextOf(_read.failure());
}

// Runs one change from click to refreshed page. The action is taken by value so that the closure,
// with the client it captured, stays in this coroutine's frame until the request has ended. False
// means that another action is running, the request failed with an ApiException or the page went
// away during it; other exceptions from the action are passed on to the caller.
QCoro::Task<bool> TaskScreen::act(std::function<QCoro::Task<>()> action) {
    // This test comes before the reset of _actionError, so a refused second call leaves the shown
    // error and the running action alone.
    if (_busy) co_return false;
    _busy = true;
    _actionError.reset();
    // Draws the busy state before the request goes out: the action row is made again with the busy
    // sign, and an older error line disappears.
    rebuild();
    try {
        auto running = action();
        co_await tiedTo(this, std::move(running));
    } catch (const OwnerGone&) {
        // The page was destroyed during the wait, so no member may be touched from here on, not
        // even _busy.
        co_return false;
    } catch (const ApiException& e) {
        const auto& user = _ctx.get<AuthController>().state().user;
        _actionError = teamErrorText(e, user);
        Notices::show(*_actionError);
        _busy = false;
        rebuild();
        co_return false;
    } catch (...) {
        // Clearing the flag before rethrowing keeps the page usable: with _busy left set, act()
        // would refuse the actions that come later.
        _busy = false;
        rebuild();
        throw;
    }
    // The owner's reload is launched and not waited for, while the page's own read is. _busy stays
    // set until that read ends, so act() starts nothing on the old state of the task.
    if (_reload) launch(_reload());
    auto reloading = load();
    co_await tiedTo(this, std::move(reloading));
    _busy = false;
    rebuild();
    co_return true;
}

QCoro::Task<> TaskScreen::assign(bool take) {
    const auto task = shownTask();
    if (!task) co_return;
    const qint64 n = task->number;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::function<QCoro::Task<>()> action = [client, n, take]() { return client->teamAssignTask(n, take); };
    auto acting = act(std::move(action));
    co_await std::move(acting);
}

// Asks for a target column in a bottom sheet and sends the move. It ends without a request if
// there is no task, no target for the role and state, or no choice made in the sheet.
QCoro::Task<> TaskScreen::move() {
    const auto task = shownTask();
    if (!task) co_return;
    const QStringList targets = TeamRules::moveTargets(_me.role, task->state);
    if (targets.isEmpty()) co_return;
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("task-move-sheet"));
    auto* column = columnLayout(card, inset::dialog, space::xxs);
    column->addWidget(plainLabel(tx(tst::kMove), t.titleMedium));
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    for (const QString& key : targets) {
        KitButton* row = taskSheetRow(toColumnText(key), QStringLiteral("sheet-move-") + key);
        connect(row, &QPushButton::clicked, sheet, [sheet, key] { sheet->finish(QVariant(key)); });
        column->addWidget(row);
    }
    auto asking = ModalSheet::present(sheet, this);
    const QVariant chosen = co_await tiedTo(this, std::move(asking));
    if (!chosen.isValid()) co_return;
    const QString key = chosen.toString();
    const qint64 n = task->number;
    // The client is fetched after the sheet has closed, so it is the one current at that moment
    // and not when the sheet opened.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    std::function<QCoro::Task<>()> action = [client, n, key]() { return client->teamMoveTask(n, key); };
    auto acting = act(std::move(action));
    co_await std::move(acting);
}

// Describes the page as a list of parts, each with a key, a look value and a function that builds
// it. The look has to cover everything the builder shows: something left out of it could change
// without the part being made anew.
void TaskScreen::rebuild() {
    const auto& t = AppTheme::current();
    const std::optional<TeamTask> task = shownTask();
    _gitButton->setVisible(task && !task->url.isEmpty());
    const QString name = QStringLiteral("task-body-view");
    if (!task) return _scroll->replaceContent(teamDetailWaiting(this, name, loadError()));
    // The page refills in place: a part is made anew only when what it shows changed.
    QList<KeptPart> parts;
    const QString by = task->author.login.isEmpty() ? QString() : tx(tst::kBy) + task->author.shown();
    const bool taken = !task->assignees.empty();
    const QString assignees = taken ? taskAssignees(*task) : tx(tst::kNobodyTook);
    // has_value() goes in beside value_or() because a missing kind and an empty one give the same
    // string but not the same page: only the second has a chip. The age goes in as text, so the
    // head is made anew when its wording changes.
    parts.append({QStringLiteral("head"),
                  lookOf(task->title, task->kind.value_or(QString()), task->kind.has_value(), task->state, by,
                         teamAge(task->createdAt), assignees, taken),
                  [&t, task, by, taken, assignees] {
                      auto* head = new QWidget;
                      QVBoxLayout* column = flushColumn(head, space::sm);
                      QLabel* title = plainLabel(task->title, AppTheme::textFont(textSize::title, 800), teamInk(teamtone::primary));
                      title->setObjectName(QStringLiteral("task-page-title"));
                      title->setTextInteractionFlags(Qt::TextSelectableByMouse);
                      column->addWidget(title);
                      auto* facts = new WrapLayout(space::s, space::xs);
                      if (QWidget* chip = kindChip(task->kind)) facts->addWidget(chip);
                      facts->addWidget(new KitBadge(TeamRules::columnTitle(task->state), teamInk(teamtone::cyan)));
                      if (!by.isEmpty()) facts->addWidget(plainLabel(by, t.bodyMedium, teamInk(teamtone::secondary)));
                      facts->addWidget(plainLabel(teamAge(task->createdAt), t.bodyMedium, teamInk(teamtone::muted)));
                      column->addLayout(facts);
                      auto* who = flushRow(nullptr, space::xs);
                      who->addWidget(new IconView(QStringLiteral("person_outline"), 16, teamInk(teamtone::muted)));
                      QLabel* names = plainLabel(assignees, t.bodyMedium, teamInk(taken ? teamtone::primary : teamtone::muted));
                      names->setObjectName(QStringLiteral("task-page-assignees"));
                      who->addWidget(names, 1);
                      column->addLayout(who);
                      return head;
                  }});
    // The actions the role allows on this task.
    const bool give = mine() && _me.role != TeamRole::member;
    const bool canTake = TeamRules::canTake(_me.role, task->state);
    const bool canMove = !TeamRules::moveTargets(_me.role, task->state).isEmpty();
    parts.append({QStringLiteral("actions"), lookOf(give, canTake, canMove, _busy), [this, give, canTake, canMove] {
                      auto* box = new QWidget;
                      auto* actions = new WrapLayout(space::s, space::s, box);
                      const auto addAction = [&](ButtonKind kind, Text text, const char* icon, const char* key,
                                                 std::function<void()> run) {
                          addTeamAction(actions, kind, text, icon, key, !_busy, this, std::move(run));
                      };
                      if (give)
                          addAction(ButtonKind::outlined, tst::kGiveBack, "person_remove", "task-give", [this] { launch(assign(false)); });
                      else if (canTake)
                          addAction(ButtonKind::filled, tst::kTakeIt, "person_add", "task-take", [this] { launch(assign(true)); });
                      if (canMove) addAction(ButtonKind::outlined, tst::kMove, "swap_horiz", "task-move", [this] { launch(move()); });
                      if (_busy) addTeamBusy(actions, QStringLiteral("task-busy"));
                      return box;
                  }});
    if (_actionError)
        parts.append({QStringLiteral("action-error"), lookOf(*_actionError), [text = *_actionError] { return new TeamErrorLine(text); }});
    if (const std::vector<qint64>& linked = task->linkedProposals; !linked.empty())
        parts.append({QStringLiteral("proposals"), lookOf(QList<qint64>(linked.begin(), linked.end())), [this, linked] {
                          auto* box = new QWidget;
                          QVBoxLayout* column = flushColumn(box, space::sm);
                          column->addWidget(new TeamHeading(tx(tst::kProposals)));
                          auto* chips = new WrapLayout(space::xs, space::xs);
                          for (qint64 p : linked) {
                              auto* chip = new KitButton(ButtonKind::outlined, Text{"", ""});
                              chip->setPlainText(QStringLiteral("№") + QString::number(p));
                              chip->setIconName(QStringLiteral("call_merge"));
                              chip->setObjectName(QStringLiteral("task-proposal-") + QString::number(p));
                              connect(chip, &QPushButton::clicked, this, [this, p] {
                                  if (_openProposal) _openProposal(p);
                              });
                              chips->addWidget(chip);
                          }
                          column->addLayout(chips);
                          return box;
                      }});
    // Until the page's own read has a value this part stands in for the description and the
    // discussion: an error line if the read failed, otherwise a spinner. Only the spinner is
    // centred.
    if (!_read.value()) {
        const std::optional<QString> error = loadError();
        // has_value() is in the look so that a spinner and an error with an empty text stay
        // distinct. The cast is needed because the two branches make different pointer types,
        // which the conditional can't join by itself.
        parts.append({QStringLiteral("reading"), lookOf(error.value_or(QString()), error.has_value()),
                      [error]() -> QWidget* { return error ? static_cast<QWidget*>(new TeamErrorLine(*error)) : new Spinner(24); }, 0, 0,
                      error ? Qt::Alignment() : Qt::AlignCenter});
    } else {
        parts.append({QStringLiteral("description-head"), 0, [] { return new TeamHeading(tx(tst::kDescription)); }});
        parts.append({QStringLiteral("description"), lookOf(_read.value()->body), [body = _read.value()->body] {
                          return teamDescription(body, QStringLiteral("task-description"));
                      }});
        const qint64 n = task->number;
        // Sending a comment goes through act() like the other changes, so it is refused while one
        // is running and a success is followed by a reread, which refreshes the timeline. The
        // returned bool tells the reply box whether the comment went through.
        TeamReplyBox::Send send = [this, n](QString text) -> QCoro::Task<bool> {
            const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
            std::function<QCoro::Task<>()> action = [client, n, text]() { return client->teamTaskComment(n, text); };
            return act(std::move(action));
        };
        addTeamDiscussion(parts, _read.value()->timeline, _reply, std::move(send));
    }
    _scroll->placeKept(name, {teamDetailInsets(this), space::sm, 1, {}, teamPartDropper(_reply)}, parts);
}

}  // namespace quandrel

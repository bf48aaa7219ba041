/*
 * Draws the task board from the overview held by the reader and hosts the form that opens a new
 * task. Each change of filter, form or data ends in render(), which builds a whole DeskObject
 * again: columnsShown() picks the columns, boardOwn() narrows them to the user's tasks, and
 * teamTaskLine() words each row. Form and rows live in the shared keep under fixed keys, so a
 * redraw finds them again instead of losing typed text. A finished save calls back into the board,
 * which closes the form, reloads the overview and opens the new task.
 */
#include "objects/team/team_board_object.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "l10n/team_room_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "objects/team/talk_pieces.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_overview_reader.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

namespace tbt = teamRoomTexts;

// The bound holds for each column, not for the whole board.
constexpr int kBoardRowsMost = 40;
// Counted after trimming, so «  ab » has two characters and is refused.
constexpr int kTitleLeast = 3;
constexpr int kBodyLines = 5;

// The first kind is the one a new form starts with. The same word is shown in the choice and sent
// to the server, so rewording an entry also changes what is sent.
const QStringList& taskKinds() {
    static const QStringList kinds = {QStringLiteral("идея"), QStringLiteral("баг"), QStringLiteral("оптимизация"),
                                      QStringLiteral("интерфейс"), QStringLiteral("zirudorа")};
    return kinds;
}

// The user's own task: taken by him or opened by him; none without a login.
bool boardOwn(const TeamTask& t, const QString& me) { return !me.isEmpty() && (t.assignedTo(me) || t.author.login == me); }

// Keys are compared exactly; a column with any other key counts as open.
bool boardFinal(const QString& key) { return key == QStringLiteral("принято") || key == QStringLiteral("отклонено"); }

// Replaces the one child of a slot.
void boardFill(QWidget* slot, QWidget* child) {
    // The slot must already have a layout, which boardSlot() gives it. place() can run from a
    // press on the very button being replaced, so the old child has to outlive its own handler.
    QLayout* box = slot->layout();
    emptyBox(box, Emptied::hiddenLater);
    box->addWidget(child);
}

// An empty holder that keeps its place in the form's layout while boardFill() swaps what is
// inside.
QWidget* boardSlot() {
    auto* w = new QWidget;
    auto* box = flushColumn(w);
    return w;
}

// Creates the task, then tells `created` (when given) of its number.
QCoro::Task<qint64> boardCreate(QString title, QString body, QString kind, std::function<void(qint64)> created) {
    // The coroutine holds its own share of the client, so the client stays alive until the answer
    // comes.
    const std::shared_ptr<ApiClient> client = objectClient();
    const qint64 number = co_await client->teamCreateTask(title, body, kind);
    // Reached only when the server took the task; a failure leaves the coroutine as an exception
    // and `created` is not called.
    if (created) created(number);
    co_return number;
}

}  // namespace

// Builds the lasting widgets and the two empty slots first and calls place() last, because place()
// fills those slots and writes to the title and body fields.
TeamTaskForm::TeamTaskForm(Style style, std::function<void()> onCancel, std::function<void(qint64)> onCreated,
                           QWidget* parent)
    : QWidget(parent),
      _style(style),
      _onCancel(std::move(onCancel)),
      _onCreated(std::move(onCreated)),
      _kind(taskKinds().front()) {
    const bool keyed = _style == Style::board;
    ObjFieldSpec title;
    title.label = tbt::s(tbt::kTitle);
    title.maxLength = kTitleMost;
    if (keyed) title.fieldKey = QStringLiteral("task-title");
    _title = new ObjField(title);
    connect(_title, &ObjField::submitted, this, [this] {
        if (!_saving) launch(save());
    });
    _body = new QPlainTextEdit;
    if (keyed) _body->setObjectName(QStringLiteral("task-body"));
    // Tab moves on to the next control instead of being typed into the text, so the buttons can be
    // reached from the keyboard.
    _body->setTabChangesFocus(true);
    _body->setFont(AppTheme::textFont(14));
    // Room for the text lines, the document margin above and below, and 6 spare pixels: with a
    // line spacing of 18 and a margin of 4 this gives 5 * 18 + 8 + 6 = 104.
    _body->setFixedHeight(kBodyLines * QFontMetrics(_body->font()).lineSpacing() +
                          2 * int(_body->document()->documentMargin()) + 6);
    connect(_body, &QPlainTextEdit::textChanged, this, [this] {
        // The bound counts characters; a paste past it keeps its first part whole.
        const QString text = _body->toPlainText();
        if (text.size() <= kBodyMost) return;
        qsizetype keep = kBodyMost;
        // When unit 5000 is the first half of a surrogate pair, the cut moves back to 4999, so
        // half a character is not left at the end.
        if (text.at(keep - 1).isHighSurrogate()) --keep;
        // setPlainText() would raise textChanged again and re-enter this handler.
        const QSignalBlocker quiet(_body);
        _body->setPlainText(text.left(keep));
        // setPlainText() puts the cursor at the start; typing should go on after the kept text.
        _body->moveCursor(QTextCursor::End);
    });
    _kinds = boardSlot();
    _buttons = boardSlot();
    QWidget* bodyLabel = plainLabel(tbt::s(tbt::kBody), AppTheme::textFont(13, 600), QColor::fromRgba(objtone::soft));
    QWidget* group = objGroup(tbt::s(tbt::kNewTask), std::nullopt, {_kinds, _title, bodyLabel, _body, _buttons});
    auto* box = flushColumn(this);
    box->addWidget(objTinted(objtone::accent, 0.06, {group}));
    place();
}

// A kind outside taskKinds() is ignored and the current one stays. A save already running keeps
// the kind it was started with, because boardCreate() took a copy.
void TeamTaskForm::setKind(const QString& kind) {
    if (!taskKinds().contains(kind)) return;
    _kind = kind;
    place();
}

void TeamTaskForm::cancel() {
    // A running save cannot be called off, so the form stays until its answer is in.
    if (_saving) return;
    // The callback may drop the form.
    std::function<void()> onCancel = _onCancel;
    if (onCancel) onCancel();
}

// Brings the form in line with _kind, _error and _saving, and must be called after any of them
// changes. The choice and the buttons are made anew, while the title and body widgets are only
// updated, so their text survives.
void TeamTaskForm::place() {
    QList<QPair<QString, QString>> kinds;
    for (const QString& k : taskKinds()) kinds.append({k, k});
    boardFill(_kinds, objChoice(kinds, _kind, tiedTo(this, [this](const QString& k) {
                                    if (!_saving) setKind(k);
                                })));
    _title->setError(_error);
    _title->setEnabled(!_saving);
    _body->setEnabled(!_saving);
    // Both stay empty during a save, so neither button can start a second one or close the form.
    std::function<void()> create;
    std::function<void()> cancel;
    if (!_saving) {
        create = tiedTo(this, [this] { launch(save()); });
        cancel = tiedTo(this, [this] { this->cancel(); });
    }
    const bool keyed = _style == Style::board;
    auto* make = new ObjButton(ObjButtonSpec{tbt::s(tbt::kCreate), QStringLiteral("check"), create, true, false,
                                             _saving, std::nullopt, keyed ? QStringLiteral("task-create") : QString()});
    auto* back = new ObjButton(ObjButtonSpec{tbt::s(tbt::kCancel), {}, cancel, false, false, false, std::nullopt, {}});
    boardFill(_buttons, objButtons({make, back}));
}

// Checks the title, locks the form, waits for the server and unlocks it again. A call during a
// running save ends at once without saveEnded; the running save emits it when it finishes.
QCoro::Task<> TeamTaskForm::save() {
    if (_saving) co_return;
    const QString title = _title->text().trimmed();
    // Stops before any request is made and before _saving is set, so the form stays open for
    // correction.
    if (title.size() < kTitleLeast) {
        _error = tbt::s(_style == Style::board ? tbt::kShortTitle : tbt::kNoTitle);
        place();
        Q_EMIT saveEnded();
        co_return;
    }
    // Copies for use after the wait: the board's callback drops this form, and a function must not
    // be destroyed while it runs.
    const Style style = _style;
    const std::function<void(qint64)> created = _onCreated;
    // Set before the first wait, so a second press or Enter in the title already finds the save
    // running.
    _saving = true;
    _error.reset();
    place();
    // The room is told of its task even when its form went meanwhile: it is told from the call's
    // own coroutine, which outlives the form.
    QCoro::Task<qint64> creating = boardCreate(title, _body->toPlainText().trimmed(), _kind,
                                               style == Style::room ? created : std::function<void(qint64)>());
    std::optional<qint64> number;
    std::exception_ptr failure;
    try {
        number = co_await tiedTo(this, std::move(creating));
    } catch (const OwnerGone&) {
        // The form no longer exists, so none of its members may be touched; rethrowing skips
        // everything below.
        throw;
    } catch (...) {
        // Kept rather than handled here, so success and failure share the same unlocking and
        // redrawing below.
        failure = std::current_exception();
    }
    _saving = false;
    if (failure) _error = style == Style::board ? teamRefusal(failure) : errorTextFor(failure);
    place();
    // Only for the board: in the room style boardCreate() has already made this call, and a second
    // one would announce the task twice.
    if (number && created && style == Style::board) created(*number);
    Q_EMIT saveEnded();
}

// The assignee part is present even when nobody took the task, so the line is not empty. A task of
// kind «баг» with no assignee, no comments and proposals 7 and 9 gives three parts: the kind, the
// nobody text and the two numbers.
QString teamTaskLine(const TeamTask& task) {
    QStringList parts;
    if (task.kind && !task.kind->isEmpty()) parts << *task.kind;
    QStringList names;
    for (const TeamPersonRef& a : task.assignees) names << a.shown();
    parts << (names.isEmpty() ? tbt::s(tbt::kNobody) : names.join(QStringLiteral(", ")));
    if (task.comments > 0) parts << tbt::s(tbt::kComments) + QString::number(task.comments);
    if (!task.linkedProposals.empty()) {
        QStringList numbers;
        for (qint64 n : task.linkedProposals) numbers << QString::number(n);
        // The first number follows the proposal text; each later one is set off by kNextNo.
        parts << tbt::s(tbt::kProposalNo) + numbers.join(tbt::s(tbt::kNextNo));
    }
    return parts.join(tbt::s(tbt::kDot));
}

// start() is called here and not in the base constructor, where a virtual call would not yet reach
// this class's render().
TeamBoardObject::TeamBoardObject(QWidget* parent) : TeamOverviewPanel(QStringLiteral("team-board-object"), parent) { start(); }

// An unknown filter name is ignored and the current filter stays.
void TeamBoardObject::setFilter(const QString& filter) {
    if (filter != QStringLiteral("open") && filter != QStringLiteral("closed") && filter != QStringLiteral("mine"))
        return;
    _filter = filter;
    render();
}

// _formShown is set before render(), which reads it to decide on the form section and on whether
// the new task action can be used.
void TeamBoardObject::showForm(bool shown) {
    if (_formShown == shown) return;
    _formShown = shown;
    // A hidden form forgets what was typed.
    if (!shown) _keep->drop(QStringLiteral("team-task-form"));
    render();
}

// The cast holds because render() makes nothing but a TeamTaskForm under this key.
TeamTaskForm* TeamBoardObject::form() const {
    return static_cast<TeamTaskForm*>(_keep->find(QStringLiteral("team-task-form")));
}

// The pointers lead into the reader's overview, so use them at once and don't keep them past a
// reload.
std::vector<const BoardColumn*> TeamBoardObject::columnsShown() const {
    std::vector<const BoardColumn*> shown;
    if (!_reader->overview()) return shown;
    for (const BoardColumn& c : _reader->overview()->columns) {
        const bool settled = boardFinal(c.key);
        // Under «open» the left side of the comparison is false, so only unsettled columns match;
        // under «closed» it is true and only settled ones do. «mine» takes every column, and
        // render() then picks the tasks.
        if (_filter == QStringLiteral("mine") || (_filter == QStringLiteral("closed")) == settled) shown.push_back(&c);
    }
    return shown;
}

void TeamBoardObject::render() {
    if (!_reader->overview()) {
        _frame->setObject(_reader->waitFrame(QStringLiteral("team-board")));
        return;
    }
    const TeamOverview& ov = *_reader->overview();
    QWidget* context = this;
    DeskObject o;
    o.kind = QStringLiteral("team-board");
    o.subtitle = ov.teamName + tbt::s(tbt::kYouAre) + teamRoleWord(ov.me.role);
    o.busy = _reader->loading();
    o.onRefresh = _reader->reloader();
    std::function<void()> newTask;
    // Left empty while the form is open, since there is one form at most.
    if (!_formShown) newTask = tiedTo(this, [this] { showForm(true); });
    o.primary = ObjAct{tbt::s(tbt::kNewTask), QStringLiteral("add_box"), newTask, false,
                       QStringLiteral("team-new-task"), {}};
    o.more.append(ObjAct{tbt::s(tbt::kFeed), QStringLiteral("notes"),
                         [context] { launch(showTeamFeedObject(context)); }, false, {},
                         tbt::s(tbt::kFeedHint)});
    o.more.append(ObjAct{tbt::s(tbt::kPeople), QStringLiteral("groups"),
                         [context] { launch(showTeamPeopleObject(context)); }, false, {},
                         tbt::s(tbt::kPeopleHint)});
    if (!ov.url.isEmpty()) {
        // Copied because `ov` refers to the reader's data, which a reload may replace before the
        // action is pressed.
        const QString url = ov.url;
        o.more.append(ObjAct{tbt::s(tbt::kOnSite), QStringLiteral("open_in_new"),
                             [context, url] { openTeamUrl(context, url); }, false, {}, {}});
    }
    if (_formShown) {
        ObjKeep* keep = _keep;
        const auto cancel = tiedTo(this, [this] { showForm(false); });
        const auto created = tiedTo(this, [this](qint64 number) {
            showForm(false);
            // The overview at hand was read before the task existed, so it is read again to bring
            // the new row in.
            launch(_reader->load());
            objSay(this, tbt::s(tbt::kCreatedBefore) + QString::number(number) + tbt::s(tbt::kCreatedAfter));
            launch(showTeamTaskObject(this, number));
        });
        // The inner maker is for the case where no form is kept yet; later redraws get the same
        // form back, with its text and any running save.
        o.sections.append([keep, cancel, created] {
            return keep->widget(QStringLiteral("team-task-form"), [keep, cancel, created]() -> QWidget* {
                return new TeamTaskForm(TeamTaskForm::Style::board, cancel, created, keep);
            });
        });
    }
    const QString filter = _filter;
    const auto pick = tiedTo(this, [this](const QString& f) { setFilter(f); });
    o.sections.append([filter, pick] {
        return objChoice({{QStringLiteral("open"), tbt::s(tbt::kFilterOpen)},
                          {QStringLiteral("closed"), tbt::s(tbt::kFilterClosed)},
                          {QStringLiteral("mine"), tbt::s(tbt::kFilterMine)}},
                         filter, pick);
    });
    // An owner gets no note, as neither branch names that role.
    if (ov.me.role == TeamRole::member) {
        o.sections.append(
            [] { return objNote(tbt::s(tbt::kMemberHint), std::nullopt, {}, QStringLiteral("team-member-hint")); });
    } else if (ov.me.role == TeamRole::developer) {
        o.sections.append([] { return objNote(tbt::s(tbt::kDeveloperHint)); });
    }
    // Only the rows drawn are copied into the sections; the rest is counted.
    struct Shown {
        QString key;
        std::vector<TeamTask> tasks;
        std::size_t total = 0;
    };
    std::vector<Shown> columns;
    for (const BoardColumn* c : columnsShown()) {
        Shown shown{c->key, {}, 0};
        const QString me = ov.me.login;
        for (const TeamTask& t : c->tasks) {
            if (filter == QStringLiteral("mine") && !boardOwn(t, me)) continue;
            // The total counts every match, but only the first 40 are copied: the 41st task finds
            // the total at 40, is left out and still raises it to 41.
            if (shown.total++ < std::size_t(kBoardRowsMost)) shown.tasks.push_back(t);
        }
        // A column without a matching task is not drawn, so an empty list here means the whole
        // board has nothing to show.
        if (shown.total > 0) columns.push_back(std::move(shown));
    }
    if (columns.empty()) {
        const char* note = filter == QStringLiteral("mine") ? tbt::kNoMine : tbt::kNoneHere;
        o.sections.append([note] { return objNote(tbt::s(note), std::nullopt, {}, QStringLiteral("team-board-empty")); });
    }
    // Each column's rows are kept by task: a filter switch or a reload makes only the rows of tasks
    // not drawn before, or drawn otherwise.
    ObjKeep* keep = _keep;
    for (const Shown& c : columns) {
        QList<KeptPart> parts;
        parts.reserve(qsizetype(c.tasks.size()));
        for (const TeamTask& t : c.tasks) {
            const QString line = teamTaskLine(t);
            // The look value must cover all that the row draws. A field shown but missing here
            // could change without the kept row being made again.
            parts.append({QStringLiteral("task-") + QString::number(t.number), lookOf(t.number, t.title, line, t.kind),
                          [t, line, keep, context] {
                              ObjRowSpec spec;
                              spec.key = QStringLiteral("task-") + QString::number(t.number);
                              spec.title = tbt::s(tbt::kNumber) + QString::number(t.number) + tbt::s(tbt::kDot) + t.title;
                              spec.text = line;
                              spec.dot = kindColor(t.kind);
                              spec.trailing = teamChevron();
                              const qint64 number = t.number;
                              spec.onTap = [context, number] { launch(showTeamTaskObject(context, number)); };
                              return new ObjRow(spec, keep);
                          }});
        }
        // With 43 matching tasks 40 rows are drawn and the note tells of 3 more.
        if (c.total > std::size_t(kBoardRowsMost)) {
            const QString more = tbt::s(tbt::kMoreBefore) + QString::number(c.total - kBoardRowsMost) + tbt::s(tbt::kMoreAfter);
            parts.append({QStringLiteral("more"), lookOf(more), [more] { return objNote(more); }});
        }
        ObjSection column = objRowsSection(keep, QStringLiteral("column-") + c.key, TeamRules::columnTitle(c.key),
                                           QString::number(c.total), parts);
        // The old maker is moved into the new one before the assignment, so the wrapper calls the
        // original and not itself. QString(...) makes a real string even where + yields a string
        // builder.
        column.make = [make = std::move(column.make), name = QString(QStringLiteral("column-") + c.key)] {
            QWidget* group = make();
            group->setObjectName(name);
            return group;
        };
        o.sections.append(std::move(column));
    }
    _frame->setObject(std::move(o));
}

// Nothing is taken from the ask: the board opens on its default filter with the form closed.
QUANDREL_OBJECT_PANEL(teamBoard, "team-board", [](const ObjectPanelAsk&) -> QWidget* { return new TeamBoardObject; });

}  // namespace quandrel

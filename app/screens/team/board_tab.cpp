/*
 * Shows the team's tasks as columns side by side, or, on a tab narrower than 600, as one page per
 * column under a row of pills. BoardTab keeps the overview and passes a change to the columns it
 * touches where it can, else it builds its whole body again. A column makes its cards, turns mouse
 * moves on them into drags and checks drops, but only reports a move through BoardOps. A drag runs
 * an event loop of its own, so a shared counter holds redraws back and a shared notice releases
 * them. A dialog for new tasks is here too.
 */
#include "screens/team/board_tab.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "l10n/team_screen_texts.h"
#include "platform/launcher.h"
#include "platform/pager.h"
#include "platform/sheets.h"
#include "screens/funds/funds_dialog.h"
#include "screens/team/team_views.h"
#include "shell/cards/chat_scale.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tst = teamScreenTexts;

namespace {

// A type of its own lets a column tell a task from other things dragged over it, such as text or
// files.
constexpr char kBoardTaskMime[] = "application/x-quandrel-team-task";

// A task being dragged: its number and the column it stands in.
std::optional<std::pair<qint64, QString>> boardDragged(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(QString::fromLatin1(kBoardTaskMime))) return std::nullopt;
    // The form startDrag() writes: number, line break, state. "42\nopen" gives 42 and "open";
    // anything that does not split into exactly two parts is refused.
    const QStringList parts = QString::fromUtf8(mime->data(QString::fromLatin1(kBoardTaskMime))).split(QLatin1Char('\n'));
    if (parts.size() != 2) return std::nullopt;
    bool ok = false;
    const qint64 n = parts[0].toLongLong(&ok);
    // A failed conversion returns 0, so the flag is needed to tell it from a real number.
    if (!ok) return std::nullopt;
    return std::make_pair(n, parts[1]);
}

// A choice chip of the new-task dialog.
class BoardKindChip final : public QAbstractButton {
public:
    // The kind serves as label, object name and accessible name at once. The dialog reads the
    // choice back from the accessible name, so it must stay the bare kind.
    explicit BoardKindChip(const QString& kind) : _kind(kind) {
        setObjectName(QStringLiteral("kind-") + kind);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(36);
        setAccessibleName(kind);
    }
    QSize sizeHint() const override {
        // Measured with the font paintEvent() draws with; the extra 28 leaves 14 on each side of
        // the text.
        return {int(QFontMetricsF(AppTheme::textFont(textSize::body, 600)).horizontalAdvance(_kind)) + 28, 36};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        // The half pixel puts the 1 wide outline on whole pixels. The 2.5 above and below make a
        // pill 31 high within a button 36 high, so the clickable area is larger than the drawing.
        const QRectF box = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
        const QColor ink = teamInk(kindColor(_kind));
        // A chosen chip is tinted with its kind's own colour, the others with a faint neutral one.
        QColor fill = isChecked() ? ink : t.onSurface;
        fill.setAlphaF(isChecked() ? 0.25 : 0.06);
        p.setPen(QPen(isChecked() ? ink : t.outlineVariant, 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(AppTheme::textFont(textSize::body, 600));
        p.setPen(isChecked() ? teamInk(teamtone::primary) : teamInk(teamtone::secondary));
        p.drawText(box, Qt::AlignCenter, _kind);
    }

private:
    QString _kind;
};

}  // namespace

// Above zero while startDrag() is inside a drag's event loop. All boards share it, so each one
// holds back its redraw, whichever board the drag began on.
int& boardDragDepth() {
    static int depth = 0;
    return depth;
}

// Made on first use and never deleted, so columns and boards can come and go around it.
BoardDragNotice& boardDragNotice() {
    static auto* notice = new BoardDragNotice;
    return *notice;
}

// The order is that of the chips, and the first is chosen when the dialog opens. The strings go
// into the answer as they stand, so a changed word reaches the callers too.
const QStringList& newTaskKinds() {
    static const QStringList kinds = {QStringLiteral("идея"), QStringLiteral("баг"), QStringLiteral("оптимизация"),
                                      QStringLiteral("интерфейс"), QStringLiteral("zirudorа")};
    return kinds;
}

// Gives nothing when the dialog is cancelled; otherwise a trimmed title of at least three
// characters, a description that may be empty, and a kind.
QCoro::Task<std::optional<NewTaskAnswer>> askNewTask(QWidget* context) {
    const auto& t = AppTheme::current();
    auto* card = new FundsDialogCard(tx(tst::kNewTask), QStringLiteral("team-new-task-dialog"), tst::kCreate);
    // Leaves 32 free beside the card: a window 400 wide gives 368, one of 512 or more gives 480.
    // With no window to measure, 480 is taken.
    const int wide = context && context->window() ? context->window()->width() - 32 : 480;
    card->setMinimumWidth(std::min(480, wide));
    card->actionButton()->setObjectName(QStringLiteral("task-create"));
    card->body()->addWidget(plainLabel(tx(tst::kKind), t.bodySmall, teamInk(teamtone::muted)));
    auto* chips = new WrapLayout(space::xs, space::xs);
    // Shared by the chip handlers and the create handler, so all of them see the latest choice.
    auto kind = std::make_shared<QString>(newTaskKinds().front());
    std::vector<BoardKindChip*> all;
    for (const QString& k : newTaskKinds()) {
        auto* chip = new BoardKindChip(k);
        chip->setChecked(k == *kind);
        all.push_back(chip);
        chips->addWidget(chip);
    }
    // A second loop because each handler copies `all`: connected in the first loop, the early
    // chips would not know the later ones.
    for (BoardKindChip* chip : all)
        QObject::connect(chip, &QAbstractButton::clicked, chip, [chip, all, kind] {
            *kind = chip->accessibleName();
            // A click on the chosen chip has already switched it off by itself. Setting every chip
            // again leaves exactly one on.
            for (BoardKindChip* c : all) c->setChecked(c == chip);
        });
    card->body()->addLayout(chips);
    auto* title = new TextField(tst::kTitleField);
    title->setObjectName(QStringLiteral("task-title"));
    card->body()->addWidget(title);
    card->body()->addWidget(plainLabel(tx(tst::kDescriptionField), t.bodySmall, teamInk(teamtone::muted)));
    auto* body = new QPlainTextEdit;
    body->setObjectName(QStringLiteral("task-body"));
    // The field grows with the font, from 3 to 8 lines: at 20 a line that is 72 to 172 high.
    const int line = body->fontMetrics().lineSpacing();
    body->setMinimumHeight(line * 3 + 12);
    body->setMaximumHeight(line * 8 + 12);
    card->body()->addWidget(body);
    auto* sheet = new ModalSheet(card);
    // An invalid QVariant is the mark for cancelled, tested after the wait below.
    QObject::connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(card->actionButton(), &QPushButton::clicked, sheet, [sheet, card, title, body, kind] {
        const QString name = title->text().trimmed();
        // Counted after trimming, so " ab " has two characters and is refused; the dialog stays
        // open with the error.
        if (name.size() < 3) {
            card->setError(tx(tst::kFewWords));
            return;
        }
        // The order is title, description, kind; the end of this function reads them back by
        // index.
        sheet->finish(QStringList{name, body->toPlainText().trimmed(), *kind});
    });
    // Runs once the event loop turns again, when the sheet has been presented. With the field as
    // context, nothing happens if it is gone by then.
    QTimer::singleShot(0, title, [title] {
        if (title->edit()) title->edit()->setFocus();
    });
    auto asking = ModalSheet::present(sheet, context);
    // From here on only the answer is used: the card and its fields may no longer exist.
    const QVariant answer = co_await std::move(asking);
    if (!answer.isValid()) co_return std::nullopt;
    const QStringList parts = answer.toStringList();
    // value() gives an empty string for a missing index.
    co_return NewTaskAnswer{parts.value(0), parts.value(1), parts.value(2)};
}

BoardColumnView::BoardColumnView(const BoardColumn& column, const TeamMe& me, const BoardOps& ops, bool compact,
                                 QWidget* parent)
    : QWidget(parent), _key(column.key), _tasks(column.tasks), _me(me), _ops(ops), _compact(compact) {
    setObjectName(QStringLiteral("team-column-view-") + column.key);
    // Cards are dragged only on the wide board and not at handheld scale. The parent is asked
    // where there is one, since the column is only now being made.
    _drags = !compact && !ChatScale::handheldAt(parent ? parent : this);
    setAcceptDrops(_drags);
    auto* outer = flushColumn(this);
    _list = new PullRefreshScroll;
    _list->setObjectName(QStringLiteral("team-column-") + column.key);
    _list->setWidgetResizable(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->viewport()->setAutoFillBackground(false);
    // The list declines drops so that a drag over the cards reaches the column, which knows the
    // rules.
    _list->setAcceptDrops(false);
    connect(_list, &PullRefreshScroll::refreshRequested, this, [this] {
        // Without a refresh operation nothing would end the pull, so its indicator is switched off
        // by hand.
        if (_ops.refresh) launch(_list->finishPull(this, _ops.refresh()));
        else _list->setRefreshing(false);
    });
    outer->addWidget(_list);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* cards = columnLayout(body, QMargins(space::sm, space::sm, space::sm, space::sm), 8);
    // In the compact form the pills already show the title and the count.
    if (!compact) {
        auto* head = new QHBoxLayout;
        QLabel* title = plainLabel(TeamRules::columnTitle(column.key), AppTheme::textFont(textSize::medium, 700),
                                   teamInk(teamtone::primary));
        title->setWordWrap(false);
        head->addWidget(title, 1);
        // Written once. It stays right because updateTasks() declines whenever the number of tasks
        // differs.
        QLabel* count = plainLabel(QString::number(column.tasks.size()), monoStyle(AppTheme::textFont(textSize::small)),
                                   teamInk(teamtone::muted));
        count->setObjectName(QStringLiteral("team-column-count-") + column.key);
        count->setWordWrap(false);
        head->addWidget(count);
        cards->addLayout(head);
    }
    // Always made but hidden; setHighlighted() shows it above the cards.
    _dropHint = plainLabel(tx(tst::kDropHere), AppTheme::textFont(textSize::small), teamInk(teamtone::cyan));
    _dropHint->setObjectName(QStringLiteral("team-drop-hint"));
    _dropHint->setAlignment(Qt::AlignCenter);
    _dropHint->hide();
    cards->addWidget(_dropHint);
    _cards = cards;
    for (const TeamTask& task : column.tasks) {
        TaskCard* card = makeCard(task);
        // Cards are kept in the order of `_tasks`, index for index, and updateTasks() depends on
        // that.
        _cardViews.push_back(card);
        cards->addWidget(card);
    }
    if (column.tasks.empty()) {
        QLabel* empty = plainLabel(tx(tst::kEmptyColumn), AppTheme::textFont(textSize::note), teamInk(teamtone::muted));
        empty->setObjectName(QStringLiteral("team-column-empty"));
        empty->setAlignment(Qt::AlignCenter);
        cards->addWidget(empty);
    }
    cards->addStretch(1);
    _list->replaceContent(body);
}

TaskCard* BoardColumnView::makeCard(const TeamTask& task) {
    auto* card = new TaskCard(task, _me, _ops, true);
    // A card the role can't move anywhere gets no filter and so can't start a drag.
    if (_drags && !TeamRules::moveTargets(_me.role, task.state).isEmpty()) {
        card->setProperty("quandrel.draggable", true);
        // A press goes to the child under the pointer and not to the card, so each child is
        // watched as well.
        for (QWidget* w : card->findChildren<QWidget*>()) w->installEventFilter(this);
        card->installEventFilter(this);
    }
    return card;
}

// On false nothing has been touched and the caller must replace the column. Tasks 4, 7 becoming 7,
// 4 or 4, 9 give false; a new text in task 7 gives true.
bool BoardColumnView::updateTasks(const BoardColumn& column) {
    if (column.key != _key || column.tasks.size() != _tasks.size() || _cardViews.size() != _tasks.size()) return false;
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i].number != column.tasks[i].number || !_cardViews[i]) return false;
    // The same tasks in the same places: only the cards whose task changed are made again.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i] == column.tasks[i]) continue;
        TaskCard* fresh = makeCard(column.tasks[i]);
        TaskCard* old = _cardViews[i];
        // replaceWidget() hands back the old layout item, which is ours to delete; the widget is
        // not deleted with it.
        delete _cards->replaceWidget(old, fresh);
        // Hidden at once because the deletion comes later; until then it would lie over the new
        // card.
        old->hide();
        old->deleteLater();
        fresh->show();
        _cardViews[i] = fresh;
    }
    _tasks = column.tasks;
    return true;
}

// Asked when a drag enters, while it moves and again at the drop, so the three can't disagree.
bool BoardColumnView::accepts(const QString& from) const {
    return _drags && TeamRules::canMove(_me.role, from, _key);
}

// Moves no card here: it only passes the wish on, and the board changes when a new overview
// arrives.
void BoardColumnView::drop(const TeamTask& task) {
    if (!accepts(task.state)) return;
    if (_ops.move) _ops.move(task, _key);
}

void BoardColumnView::setHighlighted(bool on) {
    // Showing the hint shifts the cards below it, so a repeated call does nothing.
    if (_highlighted == on) return;
    _highlighted = on;
    _dropHint->setVisible(on);
    update();
}

void BoardColumnView::dragEnterEvent(QDragEnterEvent* event) {
    const auto dragged = boardDragged(event->mimeData());
    // A column that ignores the enter gets no drop from Qt, so this answer decides whether the
    // column takes part at all.
    if (dragged && accepts(dragged->second)) {
        event->acceptProposedAction();
        setHighlighted(true);
    } else {
        event->ignore();
    }
}

void BoardColumnView::dragMoveEvent(QDragMoveEvent* event) {
    const auto dragged = boardDragged(event->mimeData());
    // Each move is answered anew, because the last answer decides whether a release here becomes a
    // drop.
    if (dragged && accepts(dragged->second)) event->acceptProposedAction();
    else event->ignore();
}

void BoardColumnView::dragLeaveEvent(QDragLeaveEvent*) { setHighlighted(false); }

void BoardColumnView::dropEvent(QDropEvent* event) {
    // Qt sends no leave event when a drag ends in a drop, so the highlight is cleared here too.
    setHighlighted(false);
    const auto dragged = boardDragged(event->mimeData());
    if (!dragged || !accepts(dragged->second)) return event->ignore();
    event->acceptProposedAction();
    // The task travels by number and column: all a move needs, and no pointer into the board.
    TeamTask task;
    // The other fields keep their defaults, so `_ops.move` can count on the number and the state
    // alone.
    task.number = dragged->first;
    task.state = dragged->second;
    drop(task);
}

bool BoardColumnView::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    TaskCard* card = qobject_cast<TaskCard*>(w);
    // Climbs from the child that got the event to the card it belongs to; the column also works
    // when the card itself was hit.
    for (QWidget* up = w; !card && up; up = up->parentWidget()) card = qobject_cast<TaskCard*>(up);
    if (!card) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            _pressed = card;
            // Stored in the card's coordinates, since the event's own position is relative to
            // whichever child was pressed.
            _pressAt = card->mapFromGlobal(me->globalPosition().toPoint());
        }
    } else if (event->type() == QEvent::MouseMove && _pressed == card) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = card->mapFromGlobal(me->globalPosition().toPoint());
        // The distance is the sum of both directions: with a start distance of 10, moving 6 across
        // and 5 down is enough. Anything shorter stays a click for the child.
        if ((me->buttons() & Qt::LeftButton) && (at - _pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            const QPoint grabbed = _pressAt;
            // Cleared before the drag, whose loop holds this call for its whole length; the
            // release may never come back through this filter.
            _pressed = nullptr;
            startDrag(card, grabbed);
            // This move is consumed; presses and releases are passed on, so buttons in the card
            // keep working.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        _pressed = nullptr;
    }
    return false;
}

void BoardColumnView::startDrag(TaskCard* card, QPoint grabbedAt) {
    const TeamTask task = card->task();
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kBoardTaskMime),
                  (QString::number(task.number) + QLatin1Char('\n') + task.state).toUtf8());
    // Qt runs a drag in a loop of its own: the board is not rebuilt under it (see BoardTab).
    auto* drag = new QDrag(window());
    drag->setMimeData(mime);
    // The copy that follows the pointer: the card without its menu, 260 wide.
    QWidget* menu = card->menu();
    if (menu) menu->hide();
    QPixmap shot = card->grab();
    if (menu) menu->show();
    if (!shot.isNull()) {
        // Turns the grabbed point into the small copy's scale: on a card 320 wide the factor is
        // 0.8125, and a grab at 100, 40 becomes 81, 32. The lower bound of 1 avoids a division by
        // zero.
        const qreal scale = 260.0 / std::max(1, card->width());
        QPixmap faded(shot.size());
        // The pixmap's size is in device pixels, so it needs the same ratio as the shot for the
        // drawing to fill it.
        faded.setDevicePixelRatio(shot.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.92);
        p.drawPixmap(0, 0, shot);
        p.end();
        // Scaled in device pixels: at a ratio of 2 that is 520, which the ratio set below shows as
        // 260.
        const QPixmap scaled = faded.scaledToWidth(int(260 * faded.devicePixelRatio()), Qt::SmoothTransformation);
        QPixmap follow = scaled;
        follow.setDevicePixelRatio(faded.devicePixelRatio());
        drag->setPixmap(follow);
        drag->setHotSpot(QPoint(int(grabbedAt.x() * scale), int(grabbedAt.y() * scale)));
    }
    auto* dim = new QGraphicsOpacityEffect(card);
    dim->setOpacity(0.35);
    card->setGraphicsEffect(dim);
    // The card can be deleted while the drag's loop runs, so it is checked before the dimming is
    // taken off.
    const QPointer<TaskCard> alive(card);
    // Must enclose exec() exactly: setOverview() reads it to learn whether it may redraw.
    ++boardDragDepth();
    drag->exec(Qt::MoveAction);
    --boardDragDepth();
    drag->deleteLater();
    if (alive) alive->setGraphicsEffect(nullptr);
    // Sent after the counter has dropped, because a waiting board rebuilds only at zero. No member
    // is read after exec(), as the column may be gone too.
    Q_EMIT boardDragNotice().ended();
}

void BoardColumnView::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor fill;
    // The highlight wins over the resting tint; a compact column at rest is not painted at all.
    if (_highlighted) {
        fill = teamInk(teamtone::cyan);
        fill.setAlphaF(0.10);
    } else if (!_compact) {
        fill = AppTheme::current().onSurface;
        fill.setAlphaF(0.025);
    } else {
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), radius::control, radius::control);
}

// Builds nothing yet: whether the board is narrow is known only at the first resizeEvent().
BoardTab::BoardTab(const TeamOverview& overview, BoardOps ops, QWidget* parent)
    : QWidget(parent), _overview(overview), _ops(std::move(ops)) {
    setObjectName(QStringLiteral("team-board"));
    connect(&boardDragNotice(), &BoardDragNotice::ended, this, [this] {
        // The notice comes while the dragging column is still inside its own event handler, so the
        // rebuild waits one turn.
        if (_rebuildPending && boardDragDepth() == 0) QTimer::singleShot(0, this, [this] { rebuild(); });
    });
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
}

void BoardTab::setOverview(const TeamOverview& overview) {
    // The new overview is stored even if the redraw has to wait, so a delayed rebuild shows the
    // newest one.
    const TeamOverview before = std::exchange(_overview, overview);
    const bool same = _built && before.me == overview.me && before.columns == overview.columns;
    if (same && !_rebuildPending) return;
    if (boardDragDepth() > 0) {
        // Left for the end of the drag; several overviews arriving meanwhile lead to one rebuild.
        _rebuildPending = true;
        return;
    }
    // A changed task rebuilds its own column (or two, for a move); the rest stay as they are.
    if (_built && !_rebuildPending && !_narrow && _row && before.me == overview.me &&
        before.columns.size() == overview.columns.size()) {
        const auto views = _row->findChildren<BoardColumnView*>(QString(), Qt::FindDirectChildrenOnly);
        // Columns added, removed or put in another order can't be patched and fall through to the
        // full rebuild.
        bool keysAlike = int(views.size()) == int(overview.columns.size());
        for (std::size_t i = 0; keysAlike && i < overview.columns.size(); ++i)
            keysAlike = before.columns[i].key == overview.columns[i].key;
        if (keysAlike) {
            auto* cols = static_cast<QHBoxLayout*>(_row->layout());
            for (std::size_t i = 0; i < overview.columns.size(); ++i) {
                if (before.columns[i] == overview.columns[i]) continue;
                BoardColumnView* old = nullptr;
                // Found by key and not by index: a column replaced earlier is now last among the
                // children, whatever its place on the board.
                for (BoardColumnView* v : views)
                    if (v->key() == overview.columns[i].key) old = v;
                // In place if the same tasks stand in the same order; a task that came, left or
                // moved means a new column.
                if (!old || old->updateTasks(overview.columns[i])) continue;
                auto* fresh = new BoardColumnView(overview.columns[i], overview.me, _ops, false, this);
                delete cols->replaceWidget(old, fresh);
                old->hide();
                old->deleteLater();
                fresh->show();
            }
            // A new column has no fixed size until this runs.
            placeColumns();
            return;
        }
    }
    rebuild();
}

// Takes off the two outer margins of 16 and the gaps of 10. At 1200 with 4 columns that is (1200 -
// 32 - 30) / 4 = 284. At 1000 with 5 it would be 185, so 250 is used and the row scrolls sideways.
int BoardTab::columnWidth(int boardWidth, int columns) {
    if (columns <= 0) return 250;
    const int w = (boardWidth - 32 - (columns - 1) * 10) / columns;
    return std::clamp(w, 250, 340);
}

BoardColumnView* BoardTab::column(const QString& key) const {
    for (auto* c : findChildren<BoardColumnView*>())
        if (c->key() == key) return c;
    return nullptr;
}

void BoardTab::pick(int index) {
    // An index out of range goes to the nearest column; with no columns it is 0.
    _current = std::clamp(index, 0, std::max(0, int(_overview.columns.size()) - 1));
    // On the wide board the choice is only remembered, ready for when the tab gets narrow.
    if (_narrow) {
        if (_pager && _pager->attached() && _pager->nearest() != _current) _pager->animateTo(_current, 260);
        rebuildPills();
    }
}

void BoardTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = width() < 600;
    // Only the first size or crossing 600 builds anew: 599 is narrow, 600 is wide. Otherwise the
    // columns just get new sizes.
    if (!_built || narrow != _narrow) {
        _narrow = narrow;
        rebuild();
    } else if (!_narrow) {
        placeColumns();
    }
}

void BoardTab::placeColumns() {
    if (!_row) return;
    const int n = int(_overview.columns.size());
    const int w = columnWidth(width(), n);
    // The 12 is the row's bottom margin, and columns never get lower than 120.
    const int h = std::max(120, (_wide ? _wide->viewport()->height() : height()) - 12);
    for (auto* c : _row->findChildren<BoardColumnView*>(QString(), Qt::FindDirectChildrenOnly)) c->setFixedSize(w, h);
    // The same margins and gaps as in columnWidth(): 4 columns of 284 make 1198. Nothing else
    // sizes the row, as neither its layout nor the scroll area does, so these numbers must stay in
    // step.
    _row->setFixedWidth(32 + n * w + std::max(0, n - 1) * 10);
    _row->setFixedHeight(h + 12);
}

void BoardTab::rebuildPills() {
    if (!_pillsSpot) return;
    std::vector<TeamPillItem> items;
    for (int i = 0; i < int(_overview.columns.size()); ++i) {
        const BoardColumn& c = _overview.columns[std::size_t(i)];
        items.push_back({i, TeamRules::columnTitle(c.key), qint64(c.tasks.size())});
    }
    // A tap lands after the pill's own click handling has ended: the row is replaced then.
    auto* pills = new TeamPills(std::move(items), _current, [this](int i) {
        QTimer::singleShot(0, this, [this, i] { pick(i); });
    }, teamtone::violet);
    pills->setObjectName(QStringLiteral("team-board-pills"));
    if (_pills) {
        // The layout hands back the old item: it is ours to delete.
        delete _pillsSpot->replaceWidget(_pills, pills);
        _pills->deleteLater();
    } else {
        // The pills go before the add button and take the spare width.
        _pillsSpot->insertWidget(0, pills, 1);
    }
    _pills = pills;
}

void BoardTab::rebuild() {
    _built = true;
    _rebuildPending = false;
    if (_body) {
        _layout->removeWidget(_body);
        _body->deleteLater();
    }
    _body = new QWidget;
    // These point into the old body, which is about to be deleted, so they are cleared before the
    // new one is built.
    _wide = nullptr;
    _row = nullptr;
    _pills = nullptr;
    _pillsSpot = nullptr;
    if (_narrow) _pager = nullptr;
    auto* column = flushColumn(_body, space::s);
    const TeamMe& me = _overview.me;
    const auto newTask = _ops.newTask;
    if (!_narrow) {
        auto* head = rowLayout(nullptr, QMargins(16, space::s, 16, 0));
        std::optional<Text> hint;
        if (me.role == TeamRole::member) hint = tst::kMemberHint;
        else if (me.role == TeamRole::developer) hint = tst::kDeveloperHint;
        if (hint) {
            QLabel* h = plainLabel(tx(*hint), AppTheme::textFont(textSize::small), teamInk(teamtone::muted));
            h->setObjectName(me.role == TeamRole::member ? QStringLiteral("team-member-hint")
                                                         : QStringLiteral("team-developer-hint"));
            head->addWidget(h, 1);
        } else {
            // Keeps the button at the right edge when there is no hint for the role.
            head->addStretch(1);
        }
        auto* add = new KitButton(ButtonKind::filled, tst::kNewTask);
        add->setIconName(QStringLiteral("add"));
        add->setObjectName(QStringLiteral("team-new-task"));
        add->setMinimumHeight(44);
        connect(add, &QPushButton::clicked, this, [newTask] {
            if (newTask) newTask();
        });
        head->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(head);
        _wide = new QScrollArea;
        _wide->setObjectName(QStringLiteral("team-board-wide"));
        _wide->setFrameShape(QFrame::NoFrame);
        _wide->setWidgetResizable(false);
        _wide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _wide->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _wide->viewport()->setAutoFillBackground(false);
        _row = new QWidget;
        _row->setAutoFillBackground(false);
        auto* cols = rowLayout(_row, QMargins(16, 0, 16, 12), 10);
        cols->setSizeConstraint(QLayout::SetNoConstraint);
        for (const BoardColumn& c : _overview.columns) cols->addWidget(new BoardColumnView(c, me, _ops, false, this), 0, Qt::AlignTop);
        _wide->setWidget(_row);
        column->addWidget(_wide, 1);
    } else {
        _pillsSpot = new QHBoxLayout;
        _pillsSpot->setContentsMargins(10, space::xs, 10, 0);
        _pillsSpot->setSpacing(space::xs);
        auto* add = new IconButton(QStringLiteral("add"), tst::kNewTask);
        add->setObjectName(QStringLiteral("team-new-task"));
        add->setFixedSize(48, 48);
        connect(add, &QAbstractButton::clicked, this, [newTask] {
            if (newTask) newTask();
        });
        _pillsSpot->addWidget(add, 0, Qt::AlignVCenter);
        rebuildPills();
        column->addLayout(_pillsSpot);
        auto* pager = new Pager;
        pager->setObjectName(QStringLiteral("team-board-pages"));
        pager->setSwipe(true);
        // Copied into the builder, so a page made later still fits the count set below even if
        // `_overview` has changed since.
        const std::vector<BoardColumn> columns = _overview.columns;
        pager->setBuild([this, columns, me](int i) -> QWidget* {
            if (i < 0 || i >= int(columns.size())) return nullptr;
            return new BoardColumnView(columns[std::size_t(i)], me, _ops, true);
        });
        pager->setCount(int(columns.size()));
        connect(pager, &Pager::pageChanged, this, [this](int i) {
            // A change that pick() started has already set `_current`, so only a page reached in
            // another way redraws the pills.
            if (i == _current) return;
            _current = i;
            rebuildPills();
        });
        _pager = pager;
        column->addWidget(pager, 1);
        // Returns to the page shown before the rebuild. With the pager as context, the jump is
        // dropped if another rebuild removes it first.
        QTimer::singleShot(0, pager, [pager, this] { pager->jumpTo(_current); });
    }
    _layout->addWidget(_body);
    placeColumns();
    // Placed a second time because the viewport gets its real height only once the new layouts
    // have run.
    QTimer::singleShot(0, this, [this] { placeColumns(); });
}

}  // namespace quandrel

#pragma once
// The desk chat's computer layout parts: the conversation column and its edge, the pane stage
// with its gutters, pane heads and free cells, the drop edges, the layout menu, the status line,
// an answer's label and its "more" menu. Each is a widget DeskChat puts in place; they act on the
// `DeskPanes` they are given and report through their callbacks.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_panes.h"

class QMimeData;
class QToolButton;
class QMenu;
class QLabel;

namespace quandrel {

// ---- run-wide column state: shared by every desk chat of the run, never stored ----

[[nodiscard]] bool deskColumnOpen();
void setDeskColumnOpen(bool open);
// 340 at the start of a run; 260..520 once dragged.
[[nodiscard]] int deskColumnWidth();
void dragDeskColumn(qreal distance);
void resetDeskColumnForTests();


enum class PaneDrop { left, right, bottom };
[[nodiscard]] QString paneDropName(PaneDrop edge);

// ---- the surface's rules over the panes ----

// The layout the head's menu shows: the panes' own on a wide window with two or more panes, else
// `one`.
[[nodiscard]] PaneLayout shownPaneLayout(const DeskPanes& panes, bool wide);
// Whether the stage shows the panes rather than the answer pages.
[[nodiscard]] bool showsPanes(const DeskPanes& panes, bool wide);
// Opens the answer beside the others: from the single-answer view the answer in view (at
// `currentIndex`) becomes the other pane.
void openBesideFrom(DeskPanes& panes, const QList<OracleEntryPtr>& answers, int currentIndex,
                    const OracleEntryPtr& entry, std::optional<int> at = std::nullopt);
// "Один на сцене": every pane closes; the answer's index among the answers becomes the chosen
// one, none when it is the last (the pages follow the newest then).
[[nodiscard]] std::optional<int> aloneOnStage(DeskPanes& panes, const QList<OracleEntryPtr>& answers,
                                              const OracleEntryPtr& entry);
// Where an answer dropped on an edge goes: first for the left edge, last for the others.
[[nodiscard]] std::optional<int> dropPosition(PaneDrop edge);
// The signature of the dorudod mark.
[[nodiscard]] QString markSignature(qreal size, qreal reflection, bool anyPending, bool handheld);
// The hero mark's size for a window height: 0.24 of it, within 110..220.
[[nodiscard]] qreal heroMarkSize(qreal windowHeight);

// ---- dragging an answer out of the conversation ----


inline const QString kDeskAnswerMime = QStringLiteral("application/x-quandrel-desk-answer");
// The drag data for an answer. The answer itself is held weakly: it may leave the thread mid-drag.
[[nodiscard]] QMimeData* deskAnswerMime(const OracleEntryPtr& entry);
// A row's drag names its answer by identity only; it is matched against the answers present,
// never followed.
inline const QString kDeskRowMime = QStringLiteral("application/x-desk-answer");
// The answer a drag carries, none when it is not an answer or the answer is gone.
[[nodiscard]] OracleEntryPtr deskAnswerOf(const QMimeData* mime, const QList<OracleEntryPtr>& present = {});
[[nodiscard]] bool carriesDeskAnswer(const QMimeData* mime);

// ---- the conversation column ----

// The edge between the column and the stage: a horizontal drag resizes the column, a double
// click hides it. Both report through `changed` after the run-wide state moved.
class DeskColumnEdge final : public QWidget {
    Q_OBJECT
public:
    explicit DeskColumnEdge(std::function<void()> changed, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    std::function<void()> _changed;
    std::optional<qreal> _pressX;
};

// The column: a row 44 high with the mark at its left, then the list filling the rest.
class DeskColumn final : public QWidget {
    Q_OBJECT
public:
    DeskColumn(QWidget* mark, QWidget* list, QWidget* parent = nullptr);
    // Puts other views in place; the previous ones are handed back to their owners unparented.
    void setViews(QWidget* mark, QWidget* list);
    [[nodiscard]] QWidget* mark() const { return _mark; }
    [[nodiscard]] QWidget* list() const { return _list; }

private:
    QPointer<QWidget> _mark;
    QPointer<QWidget> _list;
    QWidget* _markHead;
    class QHBoxLayout* _markRow;
    class QVBoxLayout* _rows;
};

// The status line: nothing while no entry is pending or streaming, else a dot and the words.
class DeskStatus final : public QWidget {
    Q_OBJECT
public:
    explicit DeskStatus(QWidget* parent = nullptr);
    void draw(const ChatParts& parts);
    [[nodiscard]] static bool shows(const ChatParts& parts);
    [[nodiscard]] QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool _shows = false;
};

// ---- the head row and the mark ----

// The dorudod mark: the emblem at the size, with the key "desk-mark", opening the templates on a
// tap; announced as "Шаблоны вопросов", with its tooltip and shortcut off the handheld scale.
[[nodiscard]] QWidget* makeDeskMark(qreal size, qreal reflection, bool anyPending, bool handheld,
                                    std::function<void()> templates);

// Where the templates panel opens: the mark's rectangle in window coordinates, none while the
// mark is not laid out.
[[nodiscard]] std::optional<QRect> markAnchor(const QWidget* mark);

struct DeskHeadState final {
    bool fresh = true;          // nothing asked yet
    bool columnShown = false;   // the column is on screen (it then holds the mark)
    int answers = 0;
    int current = 0;
    bool wide = false;
};

struct DeskHeadHooks final {
    std::function<void()> toggleColumn;
    std::function<void()> previous;
    std::function<void()> next;
};

// The head row, 44 high: the mark (without the column, once asked), the column switch (once
// asked), the status line, previous and next (two answers or more), the layout menu (wide, two
// answers or more) and the chat's corner. The mark, menu and corner are the surface's views.
class DeskWideHead final : public QWidget {
    Q_OBJECT
public:
    explicit DeskWideHead(DeskHeadHooks hooks, QWidget* parent = nullptr);
    void draw(const ChatParts& parts, const DeskHeadState& state, QWidget* mark, QWidget* layoutMenu, QWidget* corner);
    [[nodiscard]] DeskStatus* status() const { return _status; }

private:
    void put(QPointer<QWidget>& slot, QWidget* view, int at);
    void makeSwitch(bool open);
    DeskHeadHooks _hooks;
    class QHBoxLayout* _row;
    DeskStatus* _status;
    QPointer<QWidget> _mark, _menu, _corner;
    QWidget* _markGap;
    QWidget* _switch = nullptr;
    std::optional<bool> _switchOpen;
    QWidget* _previous = nullptr;
    QWidget* _next = nullptr;
    std::optional<QPair<bool, bool>> _stepsShown;  // (previous enabled, next enabled)
};

// ---- the pane stage ----

// A gutter between panes: a vertical one takes horizontal drags, a horizontal one vertical drags,
// each passing the distance moved since the last update.
class PaneGutter final : public QWidget {
    Q_OBJECT
public:
    PaneGutter(bool vertical, std::function<void(qreal distance)> drag, QWidget* parent = nullptr);
    [[nodiscard]] bool vertical() const { return _vertical; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool _vertical;
    std::function<void(qreal)> _drag;
    std::optional<QPointF> _last;
};

// A free grid cell.
class EmptyPane final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyPane(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

struct PaneActions final {
    std::function<void()> more;
    std::function<void()> alone;
    std::function<void()> close;
};

// The head row of a pane: the answer's sign, its title and the more, alone and close buttons.
class PaneHead final : public QWidget {
    Q_OBJECT
public:
    PaneHead(OracleEntryPtr entry, PaneActions actions, QWidget* parent = nullptr);
    void setFocused(bool focused);
    [[nodiscard]] bool focused() const { return _focused; }
    [[nodiscard]] QString title() const;
    // Picks up a changed card or label.
    void refresh();
    // The answer's sign: a NeonGlyph for a card, else an IconView.
    [[nodiscard]] QWidget* signView() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeSign();
    OracleEntryPtr _entry;
    PaneActions _actions;
    bool _focused = false;
    QWidget* _sign;
    QLabel* _title;
};

// What the stage asks of the surface.
struct PaneStageHooks final {
    // The answer's page view, told whether it is compact (pane narrower than 600). The stage
    // keeps the view while the answer stays in a pane and its compactness holds.
    std::function<QWidget*(const OracleEntryPtr& entry, bool compact)> view;
    // Tells a kept view that its pane crossed 600 in width; none: the view is built anew.
    std::function<void(QWidget* view, bool compact)> recompact;
    // A change of the arrangement made here: rebuild and store it.
    std::function<void()> changed;
    // "Один на сцене" and the answer's removal from the conversation.
    std::function<void(const OracleEntryPtr& entry)> alone;
    std::function<void(const OracleEntryPtr& entry)> remove;
    // The "more" menu of a pane's answer, opened from its head; none: the stage opens
    // `objectMenu` itself with the parts it was given.
    std::function<void(const OracleEntryPtr& entry, QWidget* from)> more;
};

struct ObjectMenuRequest;

// The panes of the stage laid out by the arrangement: one row under `two` and `three`, two rows
// of two under `grid`, 16 between them. A pane's widget is kept by its answer, so moving an
// answer between panes or changing the layout keeps its view and state.
// The arrangement must outlive the stage; a loaded one replaces it by assignment. A press, a
// close or a drag reports `changed` after the event that caused it, so the surface may rebuild.
class PaneStage final : public QWidget {
    Q_OBJECT
public:
    PaneStage(DeskPanes* panes, PaneStageHooks hooks, QWidget* parent = nullptr);
    ~PaneStage() override;

    // Brings the panes in line with the arrangement (call after every change of it).
    void sync();
    // Asks again for the view of every pane that has one and puts in those that are not the
    // same object any more (the answer changed, or its view was dropped elsewhere).
    void renewViews();
    [[nodiscard]] QWidget* paneAt(int index) const;
    [[nodiscard]] QWidget* paneOf(const OracleEntry* entry) const { return _panes.value(entry); }
    [[nodiscard]] QList<PaneGutter*> gutters() const { return _gutters; }
    // The focus node of pane i: focus given to it goes to the page's first focusable view.
    [[nodiscard]] QWidget* focusNode(int index) const;
    [[nodiscard]] int emptyCells() const;
    // The parts the stage's "more" menus act through.
    void setParts(const ChatParts& parts) { _parts = parts; }
    // What the "more" menu of a pane's answer lists and does.
    [[nodiscard]] ObjectMenuRequest menuRequest(const OracleEntryPtr& entry, const QWidget* from) const;

    static constexpr int kGutter = 16;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        QRect rect;
        int pane = -1;  // -1: a free cell
    };
    [[nodiscard]] QList<Cell> cells(QList<QRect>* vertical, QRect* row) const;
    void place();
    [[nodiscard]] QWidget* makePane(const OracleEntryPtr& entry);
    void setContent(QWidget* pane, const OracleEntryPtr& entry, bool compact);
    void putView(QWidget* pane, QWidget* view);
    void pressedIn(QWidget* pane);
    void openMenu(const OracleEntryPtr& entry, QWidget* from);
    void linkTabOrder();
    void followFocus();
    int _shownFocus = -1;
    QList<QPointer<QWidget>> _tabChain;

    DeskPanes* _model;
    PaneStageHooks _hooks;
    QHash<const OracleEntry*, QWidget*> _panes;
    QList<PaneGutter*> _gutters;
    QList<EmptyPane*> _empty;
    std::optional<ChatParts> _parts;
};

// ---- drop edges ----

// Three drop zones over the stage, shown while an answer is dragged on a wide window.
class PaneDropEdges final : public QWidget {
    Q_OBJECT
public:
    explicit PaneDropEdges(std::function<void(const OracleEntryPtr& entry, PaneDrop edge)> drop,
                           QWidget* parent = nullptr);
    [[nodiscard]] QRect zoneRect(PaneDrop edge) const;
    [[nodiscard]] std::optional<PaneDrop> hovered() const { return _hover; }
    // The zone at a point of this widget, none between them.
    [[nodiscard]] std::optional<PaneDrop> zoneAt(const QPoint& at) const;
    // What a drop on the zone does; also used by tests.
    void dropOn(PaneDrop edge, const OracleEntryPtr& entry);
    // The answers of the thread, against which a row's drag is matched.
    void setAnswers(QList<OracleEntryPtr> answers) { _answers = std::move(answers); }

protected:
    void paintEvent(QPaintEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    void hoverOn(std::optional<PaneDrop> zone);
    std::function<void(const OracleEntryPtr&, PaneDrop)> _drop;
    std::optional<PaneDrop> _hover;
    QList<OracleEntryPtr> _answers;
    std::optional<PaneDrop> _left;  // the zone the hover just left, fading out
    qreal _fade = 1;                // 0..1 over the change of hover
    class QVariantAnimation* _fader;
};

// ---- the layout menu ----

// The head's menu button: the four layouts, a divider and the "open beside" check.
class PaneLayoutMenu final : public QWidget {
    Q_OBJECT
public:
    PaneLayoutMenu(PaneLayout shown, bool beside, std::function<void(PaneLayout)> choose,
                   std::function<void(bool)> setBeside, QWidget* parent = nullptr);
    [[nodiscard]] QMenu* menu() const { return _menu; }
    [[nodiscard]] QToolButton* button() const { return _button; }
    [[nodiscard]] static QString signature(PaneLayout shown, bool beside);

private:
    QToolButton* _button;
    QMenu* _menu;
};

// ---- the "more" menu of an answer ----

// A scope over the stage: its open-beside action reaches the menus of the answers under it.
class PaneScope final : public QWidget {
    Q_OBJECT
public:
    explicit PaneScope(QWidget* child = nullptr, QWidget* parent = nullptr);
    void setOpenBeside(std::function<void(const OracleEntryPtr&)> openBeside) { _openBeside = std::move(openBeside); }
    [[nodiscard]] const std::function<void(const OracleEntryPtr&)>& openBeside() const { return _openBeside; }
    // The nearest scope above the view, none outside one.
    [[nodiscard]] static PaneScope* of(const QWidget* view);
    void setChild(QWidget* child);

private:
    std::function<void(const OracleEntryPtr&)> _openBeside;
};

// The stage of the computer layout: the answer pages, or on a wide window with two panes or more
// the pane stage, under a pane scope whose open-beside action exists only on a wide window, with
// the drop edges over it while an answer is dragged there.
class DeskWideStage final : public QWidget {
    Q_OBJECT
public:
    DeskWideStage(DeskPanes* panes, PaneStageHooks hooks, QWidget* parent = nullptr);

    struct Frame final {
        bool wide = false;
        bool dragging = false;
        // The surface's pages; held as a child while given, handed back unparented when replaced.
        QWidget* pages = nullptr;
        std::function<void(const OracleEntryPtr&)> openBeside;
        std::function<void(const OracleEntryPtr&, PaneDrop)> drop;
        QList<OracleEntryPtr> answers;
    };
    void draw(const Frame& frame);
    [[nodiscard]] PaneStage* paneStage() const { return _stage; }
    [[nodiscard]] PaneScope* scope() const { return _scope; }
    [[nodiscard]] PaneDropEdges* dropEdges() const { return _edges; }
    [[nodiscard]] bool showingPanes() const { return _stage && !_stage->isHidden(); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    DeskPanes* _panes;
    PaneStageHooks _hooks;
    PaneScope* _scope;
    QWidget* _holder;
    class QStackedLayout* _stack;
    PaneStage* _stage = nullptr;
    QPointer<QWidget> _pages;
    PaneDropEdges* _edges;
    std::function<void(const OracleEntryPtr&, PaneDrop)> _drop;
};

struct ObjectMenuItem final {
    QString label;
    QString value;  // "step:<n>", "beside", "copy", "close"
    QString icon;
    bool danger = false;
};

struct ObjectMenuRequest final {
    bool locked = false;
    std::optional<QString> copyText;
    OracleEntryPtr entry;
    std::function<void()> remove;
    // The answer's steps beyond its main one, in order; `firstKey` is the Alt number of the first.
    QList<IntentStep> extraSteps;
    int firstKey = 2;
};

// The items the menu lists for the request, seen from `from` (its scale and pane scope).
[[nodiscard]] QList<ObjectMenuItem> objectMenuItems(const QWidget* from, const ObjectMenuRequest& request);
// Carries out a choice of the menu (the value of one of its items).
void runObjectMenuChoice(const QWidget* from, const ChatParts& parts, const ObjectMenuRequest& request,
                         const QString& value);
// Shows the "more" menu of an answer as a sheet from the bottom and carries out the choice.
QCoro::Task<void> objectMenu(QPointer<QWidget> from, ObjectMenuRequest request, ChatParts parts);

// The copy text of an answer: its said text without the cursor, trimmed (none when empty); a
// finished card's plain text; none for a card still being built.
[[nodiscard]] std::optional<QString> deskCopyText(const OracleEntry& entry);

}  // namespace quandrel

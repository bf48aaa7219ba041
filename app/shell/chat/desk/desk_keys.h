#pragma once
// The desk chat's own keys: templates, input focus, closing and opening beside, the column, the
// current answer's steps and the arrows between answers. `DeskKeyScope` is the focus wrapper
// around the surface's content: it never takes the focus, reads what the focused view left
// unhandled and hands back the focus to the focused pane when it fell through to the scope.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/conversation/oracle_thread.h"
#include "shell/live/intent_step.h"

class QKeyEvent;

namespace quandrel {

// What the keys act on; an action left empty makes its key fall through.
struct DeskKeyActions {
    std::function<void()> templates;                  // Ctrl+/
    std::function<void()> focusInput;                 // Ctrl+K
    std::function<void(int index)> close;             // Ctrl+W, the current answer
    std::function<void(int index)> openBeside;        // Ctrl+\, the answer to open beside
    std::function<void()> flipColumn;                 // Ctrl+B
    std::function<void(int index)> go;                // the arrows
    // Alt+N: the entry's card steps, fit for the device and in the desk's order.
    std::function<QList<IntentStep>(const OracleEntryPtr& entry)> stepsOf;
    std::function<void(const OracleEntryPtr& entry, const IntentStep& step)> step;
    std::function<bool()> wide;  // the window is at least 1100 wide
    std::function<bool()> busy;  // some step of the conversation runs
    QPointer<QWidget> input;     // the chat's input line
};

// Whether the slash key's place on a US keyboard made the event, whatever the layout types there.
[[nodiscard]] bool deskSlashPosition(const QKeyEvent& event);

// The key map: true when the event was handled (it goes no further).
[[nodiscard]] bool deskKey(const QKeyEvent& event, const QList<OracleEntryPtr>& answers, int current,
                           const DeskKeyActions& actions);

// Whether the keyboard focus is in a text field other than the chat's input line.
[[nodiscard]] bool deskTypingInField(const QWidget* input);

class DeskKeyScope final : public QWidget {
    Q_OBJECT
public:
    explicit DeskKeyScope(DeskKeyActions actions, QWidget* parent = nullptr);
    ~DeskKeyScope() override;

    void setActions(DeskKeyActions actions);
    [[nodiscard]] const DeskKeyActions& actions() const { return _actions; }
    // The answers (thread order) and the current index of the latest build.
    void setAnswers(QList<OracleEntryPtr> answers, int current);
    // The input line's own key presses reach the map first (the map leaves typing alone).
    void watchInput(QWidget* input);
    // The focused pane's node while two or more panes are shown; none otherwise.
    void setPaneFocus(std::function<QWidget*()> paneFocus);
    // Stops following the application's focus: the desk calls it as its destruction begins, when
    // the actions' captures no longer point at a whole desk.
    void release();
    [[nodiscard]] bool handle(const QKeyEvent& event) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyboardLost(QWidget* old, QWidget* now);
    DeskKeyActions _actions;
    QList<OracleEntryPtr> _answers;
    int _current = 0;
    QPointer<QWidget> _watched;
    std::function<QWidget*()> _paneFocus;
};

}  // namespace quandrel

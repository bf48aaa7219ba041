#pragma once
// The application's foreground state, one for the process. The desktop toolkit reports only
// active and inactive, so the main window is read as well: minimised or not shown is hidden.
// Views that pause or refresh with the foreground connect to `changed`; tests drive it with
// `report`.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace quandrel {

enum class LifecycleState { resumed, inactive, hidden, paused, detached };

// Resumed and inactive keep the app in the foreground; the other states take it out.
[[nodiscard]] constexpr bool inForeground(LifecycleState state) {
    return state == LifecycleState::resumed || state == LifecycleState::inactive;
}

class AppLifecycle final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AppLifecycle& instance();

    [[nodiscard]] LifecycleState state() const { return _state; }

    // Reads the state from now on from this window and the application; a second call moves
    // the watch to the new window.
    void watchWindow(QWidget* window);

    // Sets the state; `changed` fires only on a change.
    void report(LifecycleState state);

Q_SIGNALS:
    void changed(quandrel::LifecycleState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppLifecycle();
    void readNow();

    LifecycleState _state = LifecycleState::resumed;
    QPointer<QWidget> _window;
};

}  // namespace quandrel

#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "platform/app_context.h"

class QStackedLayout;

namespace quandrel {

// The root navigator's first screen: picks the top-level screen from the session state.
class AuthGate final : public QWidget {
    Q_OBJECT
public:
    enum class Screen { splash, login, terms, pendingApproval, demoHome, home };

    explicit AuthGate(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] Screen screen() const { return _screen; }
    [[nodiscard]] QWidget* currentPage() const { return _page; }
    [[nodiscard]] bool restoring() const { return _restoring; }
    [[nodiscard]] static QString screenName(Screen screen);

Q_SIGNALS:
    void screenChanged(quandrel::AuthGate::Screen screen);

private:
    // Restores the session, then leaves the splash; ends with the gate when it goes first.
    QCoro::Task<> restore();
    void rebuild();
    AppContext _ctx;
    bool _restoring = true;
    Screen _screen = Screen::splash;
    QPointer<QWidget> _page;
    QStackedLayout* _stack;
};

struct AuthState;
// The gate's table: the first row whose condition holds.
[[nodiscard]] AuthGate::Screen gateScreenFor(bool restoring, const AuthState& state);

}  // namespace quandrel

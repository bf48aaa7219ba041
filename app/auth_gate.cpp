#include "auth_gate.h"

#include <QStackedLayout>
#include <QTimer>

#include "platform/launcher.h"
#include "platform/memory_trim.h"
#include "platform/navigator.h"
#include "platform/shown_caches.h"
#include "platform/tied_to.h"
#include "screens/entry/demo_frame.h"
#include "screens/home/home_shell.h"
#include "screens/entry/login_screen.h"
#include "screens/entry/pending_approval_screen.h"
#include "screens/entry/splash_screen.h"
#include "screens/entry/terms_screen.h"
#include "state/auth_controller.h"

namespace quandrel {

AuthGate::Screen gateScreenFor(bool restoring, const AuthState& s) {
    if (restoring) return AuthGate::Screen::splash;
    if (!s.token || !s.user) return AuthGate::Screen::login;
    if (!s.user->termsAcceptedAt) return AuthGate::Screen::terms;
    if (!s.user->approved) return AuthGate::Screen::pendingApproval;
    if (*s.token == kDemoToken) return AuthGate::Screen::demoHome;
    return AuthGate::Screen::home;
}

QString AuthGate::screenName(Screen screen) {
    switch (screen) {
    case Screen::splash: return QStringLiteral("SplashScreen");
    case Screen::login: return QStringLiteral("LoginScreen");
    case Screen::terms: return QStringLiteral("TermsScreen");
    case Screen::pendingApproval: return QStringLiteral("PendingApprovalScreen");
    case Screen::demoHome: return QStringLiteral("DemoFrame");
    case Screen::home: return QStringLiteral("HomeShell");
    }
    return {};
}

AuthGate::AuthGate(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("AuthGate"));
    _stack->setContentsMargins(0, 0, 0, 0);
    auto& auth = _ctx.get<AuthController>();
    connect(&auth, &Holder::changed, this, &AuthGate::rebuild);
    _page = new SplashScreen(_ctx, this);
    _stack->addWidget(_page);

    launch(restore());
}

QCoro::Task<> AuthGate::restore() {
    // The restore's own failure still ends the restoring phase, then goes on to the reporter.
    QCoro::Task<> restoring = _ctx.get<AuthController>().restoreSession();
    const std::exception_ptr failure = (co_await failureOf(this, std::move(restoring))).error;
    _restoring = false;
    rebuild();
    if (failure) std::rethrow_exception(failure);
}

void AuthGate::rebuild() {
    const Screen next = gateScreenFor(_restoring, _ctx.get<AuthController>().state());
    if (next == _screen && _page) return;
    const auto signedIn = [](Screen s) { return s == Screen::demoHome || s == Screen::home; };
    const bool sessionEnds = signedIn(_screen) && !signedIn(next);
    _screen = next;
    QWidget* page = nullptr;
    switch (next) {
    case Screen::splash: page = new SplashScreen(_ctx); break;
    case Screen::login: page = new LoginScreen(_ctx); break;
    case Screen::terms: page = new TermsScreen(_ctx); break;
    case Screen::pendingApproval: page = new PendingApprovalScreen(_ctx); break;
    case Screen::demoHome: page = new DemoFrame(_ctx, new HomeShell(_ctx)); break;
    case Screen::home: page = new HomeShell(_ctx); break;
    }
    // Pages opened above the old screen belong to it: a sign-out, an ended session or an approval
    // shows the new screen itself, not a page left over from the old one.
    if (Navigator* nav = _ctx.navigator(); nav && !nav->routes().empty() && nav->routes().front().page == this) {
        nav->popToFirst();
    }
    QWidget* old = _page;
    _page = page;
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    if (old) {
        _stack->removeWidget(old);
        // Once the session's views are gone (from the loop: a widget tells it goes before its
        // children have), so is what the caches kept of them.
        if (sessionEnds)
            connect(old, &QObject::destroyed, this, [this] {
                QTimer::singleShot(0, this, [] {
                    shown_caches::releaseAll();
                    if (MemoryTrim* trim = MemoryTrim::instance()) trim->trimNow();
                });
            });
        old->deleteLater();
    }
    Q_EMIT screenChanged(next);
}

}  // namespace quandrel

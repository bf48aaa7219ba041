#pragma once
// Signs a user in on the installed scope without a server: the holders that follow the session
// (the REST client, the per-user controllers) rebuild for this user.
#include <QString>

#include "platform/state_scope.h"
#include "state/auth_controller.h"

namespace quandrel::test {

inline void signInAs(const QString& id) {
    AppUser u;
    u.id = id;
    u.email = id + QStringLiteral("@example.test");
    AuthState s;
    s.token = QStringLiteral("tok-") + id;
    s.user = u;
    holder<AuthController>().setState(s);
}

}  // namespace quandrel::test

#pragma once
// What the settings suites share: a signed-in world on the loopback server whose settings reads
// answer as the test says, the settings page opened in it, and finders for sheets over the window.
#include <QtTest>

#include "../entry_test_support.h"
#include "platform/notices.h"
#include "screens/common/settings_screen.h"
#include "state/auth_controller.h"

namespace quandrel::test {

struct SettingsWorld : EntryWorld {
    // The page's five reads, in the unlinked, unset forms unless a test answers otherwise.
    SettingsWorld() {
        server->answerJson("GET", "/settings/telegram", Json{{"configured", false}});
        server->answerJson("GET", "/settings/webhook", Json{{"configured", false}});
        server->answerJson("GET", "/settings/lis-skins", Json{{"configured", false}});
        server->answerJson("GET", "/settings/csfloat", Json{{"configured", false}});
        server->answerJson("GET", "/settings/api-key", Json{{"configured", false}});
    }
    void signIn(bool isOperator = false, bool twoFactor = false) {
        Json u = userJson("u1");
        u["isOperator"] = isOperator;
        u["twoFactorEnabled"] = twoFactor;
        AuthState s;
        s.token = "tok-u1";
        s.user = AppUser::fromJson(u);
        auth().setState(s);
    }
    // The signed-in page, with its five reads answered.
    SettingsScreen* openSettings() {
        const qsizetype before = server->requests().size();
        SettingsScreen* s = show(new SettingsScreen(context(), true, false), QStringLiteral("SettingsScreen"));
        const auto reads = [this, before] {
            int n = 0;
            const auto& all = server->requests();
            for (qsizetype i = before; i < all.size(); ++i)
                if (all[i].method == "GET" && all[i].path.startsWith(QLatin1String("/settings/"))) ++n;
            return n;
        };
        if (!QTest::qWaitFor([&] { return reads() >= 5; })) qWarning("the settings reads did not all arrive");
        return s;
    }
    [[nodiscard]] int count(const QByteArray& method, const QString& path) const {
        int n = 0;
        for (const auto& r : server->requests())
            if (r.method == method && r.path == path) ++n;
        return n;
    }
    // A widget over the window (sheets lie on the navigator).
    template <class W = QWidget>
    [[nodiscard]] W* over(const QString& name) const {
        return navigator->findChild<W*>(name);
    }
};

}  // namespace quandrel::test

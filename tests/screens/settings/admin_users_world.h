#pragma once
// What the users administration suites share: an operator signed in against the loopback
// server, customers made from a few fields, and the screen opened once its first load ended.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "l10n/app_localizations.h"
#include "panel_fixture.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "screens/settings/admin_users_screen.h"
#include "screens/settings/fee_panel.h"
#include "widgets/kit/lazy_rows.h"

namespace quandrel::test {

inline const QDateTime kAuNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline QString auU8(const char* text) { return QString::fromUtf8(text); }

// One customer as the server writes it; `extra` adds or replaces keys.
inline Json auUser(const char* id, const char* email, Json extra = Json::object()) {
    Json u = Json::parse(R"({"createdAt":"2026-09-14T10:20:00Z","isOperator":false,"approved":true,
                             "commissionExempt":false,"credentialsComplete":true,"accounts":[]})");
    u["id"] = id;
    u["email"] = email;
    for (auto it = extra.begin(); it != extra.end(); ++it) u[it.key()] = it.value();
    return u;
}

inline Json auAccount(const char* label, Json extra = Json::object()) {
    Json a{{"label", label}, {"currency", "RUB"}, {"running", true}, {"hasPayPassword", true},
           {"payPasswordVerified", true}, {"payPasswordRejected", false}, {"hasSteamGuard", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return a;
}

inline Json auUsers(std::vector<Json> users) {
    Json list = Json::array();
    for (Json& u : users) list.push_back(std::move(u));
    return Json{{"users", list}};
}

struct AdminUsersWorld : SignedInPanels {
    void up() {
        prepareOnce();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        signedInStart(true);
        setAdminUsersClock([] { return kAuNow; });
        server().answerJson("GET", "/admin/service-fee", Json{{"recipients", Json::array()}});
        server().answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}, {"approvedWithAccount", 0}});
        Notices::hide();
    }
    void down() {
        Notices::hide();
        setAdminUsersClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    void answerUsers(std::vector<Json> users) { server().answerJson("GET", "/admin/users", auUsers(std::move(users))); }

    // The screen in the host window once its first load has ended (good or not).
    std::unique_ptr<AdminUsersScreen> open(int width = 900, int height = 1400) {
        auto s = std::make_unique<AdminUsersScreen>(_f->context(), _host.get());
        QSignalSpy ended(s.get(), &AdminUsersScreen::loadEnded);
        s->resize(width, height);
        s->show();
        if (ended.isEmpty()) ended.wait(10000);
        settleViews();
        return s;
    }
    // The made card of a user, or null.
    static QWidget* card(const AdminUsersScreen& s, const QString& id) {
        settleViews();
        return s.rows()->rowWidget(id);
    }
    [[nodiscard]] int count(const QByteArray& method, const QString& path) const { return _rest.server->count(method, path); }
};

}  // namespace quandrel::test

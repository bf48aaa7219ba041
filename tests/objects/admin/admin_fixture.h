#pragma once
// What the administration panel tests share: an operator signed in against the fake server,
// customers made from a few fields, and the panel opened once its first load has settled.
#include <QDate>
#include <QSignalSpy>
#include <QTime>
#include <memory>

#include "objects/admin/admin_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"

namespace quandrel::test {

inline const QDateTime kAdminNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline QString adU8(const char* text) { return QString::fromUtf8(text); }

// One customer as the server writes it; `extra` adds or replaces keys.
inline Json adminUserJson(const char* id, const char* email, Json extra = Json::object()) {
    Json u = Json::parse(R"({"createdAt":"2026-09-14T10:20:00Z","isOperator":false,"approved":true,
                             "commissionExempt":false,"feeEvasionCount":0,"credentialsComplete":true,"accounts":[]})");
    u["id"] = id;
    u["email"] = email;
    for (auto it = extra.begin(); it != extra.end(); ++it) u[it.key()] = it.value();
    return u;
}

inline Json adminAccountJson(const char* label, bool running, Json extra = Json::object()) {
    Json acc = Json{{"label", label}, {"currency", "RUB"}, {"running", running}, {"hasPayPassword", true},
                    {"payPasswordVerified", true}, {"payPasswordRejected", false}, {"hasSteamGuard", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) acc[it.key()] = it.value();
    return acc;
}

struct AdminPanels : SignedInPanels {
    void up() {
        prepareOnce();
        signedInStart(true);
        setObjectClock([] { return kAdminNow; });
        answerFee(Json{{"recipients", Json::array()}});
        server().answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}, {"approvedWithAccount", 0}});
    }
    void down() {
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    void answerUsers(std::vector<Json> users) {
        Json list = Json::array();
        for (Json& u : users) list.push_back(std::move(u));
        server().answerJson("GET", "/admin/users", Json{{"users", list}});
    }
    void answerFee(Json fee) { server().answerJson("GET", "/admin/service-fee", fee); }

    // The panel after its first load (good or not) has settled.
    std::unique_ptr<AdminObject> open(int width = 900) {
        auto o = std::make_unique<AdminObject>();
        QSignalSpy settled(o.get(), &AdminObject::settled);
        o->resize(width, 1400);
        o->show();
        if (o->busy()) settled.wait(10000);
        settleViews();
        return o;
    }
    static ObjRow* row(const AdminObject& o, const char* id) {
        return shownChild<ObjRow>(&o, QStringLiteral("user-") + QLatin1String(id));
    }
    // The customer's row, opened.
    static ObjRow* opened(const AdminObject& o, const char* id) {
        ObjRow* r = row(o, id);
        if (r && !r->isOpen()) r->tap();
        settleViews();
        return r;
    }
};

}  // namespace quandrel::test

#pragma once
// The settings cases of the accounts-and-settings bench, over a signed-in scope on the fake
// server: the settings object opened and painted (p50, aim ≤ 30 ms), a fold opened (≤ 10 ms), and
// the setup object hidden for 10 ticks: no request.
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "bench_frame.h"
#include "fake_server.h"
#include "objects/framework/obj_pieces.h"
#include "objects/settings/settings_object.h"
#include "objects/settings/setup_object.h"

namespace quandrel::bench {

inline void serveSettingsCases(test::FakeServer& server) {
    server.answerJson("GET", "/settings/telegram", Json{{"configured", true}, {"chatId", "42"}});
    server.answerJson("GET", "/settings/webhook", Json{{"configured", true}, {"url", "https://hooks.example.com/s"}});
    Json steps = Json::array();
    for (const char* id : {"steam", "market_key", "pay_password", "steam_on_account", "lis_skins_key", "telegram"})
        steps.push_back(Json{{"id", id}, {"title", id}, {"detail", "—"}, {"done", false}, {"recommended", true}});
    server.answerJson("GET", "/accounts/onboarding", Json{{"steps", steps}, {"next", "market_key"}});
}

// Opened (built, loaded, laid out and painted) and one fold opened, at each width.
inline void settingsOpenedAndFold() {
    for (int width : {1280, 420}) {
        std::vector<double> opened, folded;
        for (int run = 0; run < 15; ++run) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            QElapsedTimer t;
            t.start();
            auto* o = new SettingsObject;
            QSignalSpy loaded(o, &SettingsObject::loaded);
            area.setWidget(o);
            loaded.wait(10000);
            frame(area);
            opened.push_back(double(t.nsecsElapsed()) / 1e6);
            QWidget* head = o->findChild<QWidget*>(QStringLiteral("fold-set-look"));
            auto* fold = head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
            if (!fold) continue;
            t.restart();
            fold->toggle();
            frame(area);
            folded.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // The opening includes the loopback round trip of its reads.
        report(QStringLiteral("settings object opened, %1 px").arg(width), p50(opened), 30);
        report(QStringLiteral("settings object, a fold opened, %1 px").arg(width), p50(folded), 10);
    }
}

// Hidden for 10 ticks, the setup object asks nothing.
inline void setupHiddenTicks(test::FakeServer& server) {
    SetupObject o(std::chrono::milliseconds(5));
    QSignalSpy loaded(&o, &SetupObject::loaded);
    o.show();
    loaded.wait(10000);
    o.hide();
    while (o.reading()) QTest::qWait(5);
    const int before = server.count("GET", QStringLiteral("/accounts/onboarding"));
    QSignalSpy ticks(&o, &SetupObject::ticked);
    while (ticks.count() < 10) ticks.wait(1000);
    const int sent = server.count("GET", QStringLiteral("/accounts/onboarding")) - before;
    report(QStringLiteral("setup object hidden 10 ticks: requests"), sent, 0, "");
}

}  // namespace quandrel::bench

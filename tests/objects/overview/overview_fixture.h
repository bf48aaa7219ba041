#pragma once
// What the overview and health object tests share: a signed-in scope on the fake server with a
// window for dialogs and notices, the live store over the current client, a fixed object clock,
// health issues made from a few fields, an inline host with an ask service, and the confirmation
// dialog answered by a press.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <memory>

#include "object_confirm.h"
#include "async_test.h"
#include "models/market_account.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"
#include "platform/notices.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"

namespace quandrel::test {

inline const QDateTime kOverviewNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline Json issueJson(const char* type, const char* severity, const char* accountId, const char* message,
                      const char* label = nullptr, const char* fix = nullptr, const char* assetId = nullptr) {
    Json i = Json::object();
    if (type) i["type"] = type;
    if (severity) i["severity"] = severity;
    i["accountId"] = accountId ? Json(accountId) : Json();
    if (label) i["accountLabel"] = label;
    i["assetId"] = assetId ? Json(assetId) : Json();
    if (message) i["message"] = message;
    if (fix) i["fix"] = fix;
    return i;
}

inline MarketAccount accountOf(const char* id, bool running) {
    MarketAccount a;
    a.id = QString::fromLatin1(id);
    a.label = QString::fromLatin1(id);
    a.running = running;
    return a;
}

struct OverviewFixture {
    SignedInPanels panels;
    std::unique_ptr<ShellLive> live;
    QStringList asked;

    void up(bool asOperator = false) {
        SignedInPanels::prepareOnce();
        panels.signedInStart(asOperator);
        setObjectClock([] { return kOverviewNow; });
        std::shared_ptr<ApiClient> client = holder<ApiClientHolder>().get();
        live = std::make_unique<ShellLive>(client, [] { return holder<ApiClientHolder>().get(); });
        asked.clear();
    }
    void down() {
        Notices::hide();
        live.reset();
        setObjectClock({});
        panels.signedInStop();
    }
    FakeServer& server() { return *panels._rest.server; }
    QWidget* window() { return panels._host.get(); }

    // The store's health list as read, and its listeners told.
    void issues(std::vector<Json> list, bool loaded = true) {
        live->setIssues(std::move(list));
        live->issuesLoaded = loaded;
        Q_EMIT live->changed();
    }

    // A host over the panel that records what the panel asks; put in the window.
    InlineHost* hostFor(QWidget* panel, bool withAsk = true) {
        InlineServices services;
        if (withAsk) services.ask = HostCall<const QString&>::of([this](const QString& text) { asked << text; });
        auto* host = new InlineHost(services, panel, window());
        host->resize(window()->width(), 900);
        host->show();
        return host;
    }
};

}  // namespace quandrel::test

#pragma once
// The ground of the floor editor's tests: a signed-in scope talking to the fake server, a window
// the sheets open over, and the editor (or the history) opened the way the item card opens it.
#include <QtTest>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "async_test.h"
#include "fake_server.h"
#include "item_tools_fixture.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "sign_in.h"
#include "state/items_controller.h"
#include "state/session_holders.h"
#include "utils/json.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/policy_backtest.h"
#include "widgets/items/settings_history.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel::test {

inline const QString kFloorItemId = QStringLiteral("it-7");
inline const QString kFloorSkin = QStringLiteral("AK-47 | Redline (Field-Tested)");
inline const QString kFloorItemPath = QStringLiteral("/items/it-7");
inline const QString kFloorDecoyPath = QStringLiteral("/items/suggested-decoy-count");
inline const QString kFloorSimulatePath = QStringLiteral("/items/simulate-policy");
inline const QString kFloorHistoryPath = QStringLiteral("/items/it-7/settings-history");

// A tracked item of 1000.00 ₽ floor and 1.00 ₽ step at version 4, with what `extra` adds.
inline Json floorItemJson(const Json& extra = Json::object()) {
    Json item = Json::object();
    item["id"] = kFloorItemId.toStdString();
    item["marketAccountId"] = "acc-7f3a-main";
    item["marketHashName"] = kFloorSkin.toStdString();
    item["minPrice"] = 100000;
    item["undercutStep"] = 100;
    item["enabled"] = true;
    item["version"] = 4;
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().is_null() && it.key() == "version")
            item.erase("version");
        else
            item[it.key()] = it.value();
    }
    return item;
}

inline Json floorServerError(const char* code, const char* message) {
    return Json{{"error", code}, {"message", message}};
}

// The item dialogs' ground, started its own way: the floor suggestion answered empty and the
// sheets shown over the overlay host.
class FloorEditorFixture : public ItemToolsFixture {
public:
    static void prepareOnce() {
        ItemToolsFixture::prepareOnce();
        WsClient::setTimeScaleForTests(1000);
    }
    void fresh() {
        scope = std::make_unique<ScopeFixture>();
        server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(server->baseUrl());
        signInAs(QStringLiteral("u1"));
        holdOwnAccounts();
        // No suggestion unless a test gives one.
        server->answerJson("GET", kFloorDecoyPath,
                           Json{{"suggestedFrontVisibleCount", nullptr}, {"basis", "none"},
                                {"distinctCompetitorPrices", 0}, {"recentSaleCount", 0}});
        host = std::make_unique<QWidget>();
        host->resize(900, 900);
        OverlayHost::set(host.get());
        host->show();
    }
    void done() {
        Notices::hide();
        OverlayHost::set(nullptr);
        host.reset();
        scope.reset();
        server.reset();
    }

    // Opens the editor from a button of the window, as the item card does.
    std::shared_ptr<Outcome<bool>> openEditor(const Json& item = floorItemJson(), const QString& currency = "RUB") {
        auto out = test::start(showEditFloorDialog(host.get(), context(), currency, TrackedItem::fromJson(item), kFloorSkin));
        return out;
    }
    [[nodiscard]] EditFloorDialog* editor() const { return host->findChild<EditFloorDialog*>(); }
    [[nodiscard]] SettingsHistoryDialog* history() const { return host->findChild<SettingsHistoryDialog*>(); }

    // The newest request of that method and path.
    [[nodiscard]] const RecordedRequest* lastOf(const QByteArray& method, const QString& path) const {
        const auto& all = server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method && it->path == path) return &*it;
        return nullptr;
    }
    [[nodiscard]] std::vector<const RecordedRequest*> allOf(const QByteArray& method, const QString& path) const {
        std::vector<const RecordedRequest*> out;
        for (const RecordedRequest& r : server->requests())
            if (r.method == method && r.path == path) out.push_back(&r);
        return out;
    }
};

template <class T>
T* floorChild(QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

inline TextField* floorField(QWidget* root, const char* name) { return floorChild<TextField>(root, name); }
inline QCheckBox* floorOption(QWidget* root, const char* rowName) {
    QWidget* row = floorChild<QWidget>(root, rowName);
    return row ? row->findChild<QCheckBox*>() : nullptr;
}
inline QAbstractButton* floorButton(QWidget* root, const char* name) { return floorChild<QAbstractButton>(root, name); }
inline QString floorLabel(QWidget* root, const char* name) {
    auto* label = floorChild<QLabel>(root, name);
    return label && label->isVisibleTo(root) ? label->text() : QString();
}

}  // namespace quandrel::test

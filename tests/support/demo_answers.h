#pragma once
// The demo's own answers file, read once per test process, and a client answered by it (its
// server address is never reached), for the tests that prove each GET reads its demo answer.
#include <QFile>
#include <QtTest>
#include <memory>

#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "utils/json.h"

namespace quandrel::test {

inline const Json& demoFile() {
    static const Json file = [] {
        QFile f(QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + "/assets/demo/demo.json");
        if (!f.open(QIODevice::ReadOnly)) qFatal("demo answers missing");
        return parseJson(f.readAll());
    }();
    return file;
}

// The answers by "METHOD /path".
inline const Json& demoAnswers() { return demoFile().at("answers"); }

// A demo-mode client: every request goes to the demo server made from the answers file.
inline std::shared_ptr<ApiClient> demoClient(const QString& baseUrl, const QString& token = QStringLiteral("demo")) {
    DemoTransportSlot::install(DemoServer::fromJson(demoFile()));
    auto client = ApiClient::create(baseUrl, "ru", token);
    DemoTransportSlot::clear();
    return client;
}

// What a failed call says, for a test's failure message.
template <class Outcome>
QString failureSaid(const Outcome& out) {
    if (const auto api = out.template failure<ApiException>()) return api->message();
    return QStringLiteral("other failure");
}

}  // namespace quandrel::test

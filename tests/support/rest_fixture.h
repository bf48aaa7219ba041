#pragma once
// The common ground of tests that talk to the fake server through the REST client: the test
// root trusted, failures kept from the reporter, reachability and time scale fresh, and a new
// server per test function.
#include <memory>

#include "fake_server.h"
#include "platform/state_scope.h"
#include "services/client_errors_hook.h"
#include "services/http_transport.h"
#include "services/server_reach.h"

namespace quandrel::test {

struct RestFixture {
    std::unique_ptr<FakeServer> server;
    // Set before fresh(): the server answers on a thread of its own (a bench that times the UI
    // thread); the tests keep it on theirs.
    bool serverOnOwnThread = false;
    std::unique_ptr<ServerThread> serverThread;

    // From initTestCase.
    static void prepareOnce() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    // From init: a fresh server and reachability.
    void fresh() {
        if (serverOnOwnThread) {
            done();
            serverThread = std::make_unique<ServerThread>();
            server = serverThread->make();
        } else {
            server = std::make_unique<FakeServer>();
        }
        holder<ServerReach>().resetForTests();
        QtHttpTransport::setTimeScaleForTests(1.0);
    }
    void done() {
        if (serverThread) serverThread->dispose(std::move(server));
        server.reset();
        serverThread.reset();
    }
    ~RestFixture() { done(); }
};

}  // namespace quandrel::test

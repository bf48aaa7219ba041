#pragma once
// What a bench over a signed-in screen starts from: motion reduced, the test root trusted,
// background errors kept quiet, a fresh scope and the loopback server, a user signed in.
#include <QString>
#include <memory>

#include "fake_server.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/session_holders.h"

namespace quandrel::bench {

inline void startSignedIn(std::unique_ptr<test::ScopeFixture>& fixture, std::unique_ptr<test::FakeServer>& server,
                          const QString& user = QStringLiteral("u1")) {
    PacedAnimation::setMotionReduced(true);
    test::FakeServer::trustTestRoot();
    clientErrors::setReporterForTests([](std::exception_ptr) {});
    fixture = std::make_unique<test::ScopeFixture>();
    server = std::make_unique<test::FakeServer>();
    holder<ServerUrlHolder>().set(server->baseUrl());
    test::signInAs(user);
}

}  // namespace quandrel::bench

#pragma once
// The ground of the skin story tests: a fresh scope and loopback server per test function, with
// user u1 signed in against it.
#include <memory>

#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"

namespace quandrel::test {

struct SignedInStory {
    RestFixture _rest;
    std::unique_ptr<ScopeFixture> _f;

    // From init.
    void signedInStart() {
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
    }
    // From cleanup.
    void signedInStop() {
        _f.reset();
        _rest.done();
    }
};

}  // namespace quandrel::test

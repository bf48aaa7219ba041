#pragma once
// A fresh app-wide state scope for one test, installed while the fixture lives, with an
// in-memory secure store, empty preferences and no kept figures; every holder (last figures, server reach,
// skin data, deferred sections, the outdoor look, ...) starts afresh with it.
#include <memory>

#include "platform/app_context.h"
#include "platform/memory_secure_store.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "services/token_storage.h"

namespace quandrel::test {

class ScopeFixture final {
public:
    ScopeFixture()
        : scope(std::make_unique<StateScope>()), store(std::make_unique<MemorySecureStore>()),
          _previous(StateScope::installed()) {
        scope->get<Preferences>().removeWithPrefixes({QString()});
        FiguresFile(FiguresFile::defaultPath()).remove();
        TokenStorage::setSecureStore(store.get());
        StateScope::install(scope.get());
    }
    ~ScopeFixture() {
        StateScope::install(_previous);
        TokenStorage::setSecureStore(nullptr);
    }
    // What a screen under test is built with: this scope and the test's navigator (if any).
    [[nodiscard]] AppContext context(Navigator* navigator = nullptr) const { return AppContext(*scope, navigator); }

    std::unique_ptr<StateScope> scope;
    std::unique_ptr<MemorySecureStore> store;

private:
    StateScope* _previous;  // the test program's own scope
};

}  // namespace quandrel::test

#pragma once
// A fresh app-wide state scope for one test, installed while the fixture lives, with an
// in-memory secure store and empty preferences and last figures.
#include <memory>

#include "platform/memory_secure_store.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "services/token_storage.h"

namespace quandrel::test {

class ScopeFixture final {
public:
    ScopeFixture() : scope(std::make_unique<StateScope>()), store(std::make_unique<MemorySecureStore>()) {
        Preferences::instance().removeWithPrefixes({QString()});
        QCoro::waitFor(LastFigures::instance().clear());
        Preferences::instance().removeWithPrefixes({QString()});
        TokenStorage::setSecureStore(store.get());
        StateScope::install(scope.get());
    }
    ~ScopeFixture() {
        StateScope::install(nullptr);
        TokenStorage::setSecureStore(nullptr);
    }
    std::unique_ptr<StateScope> scope;
    std::unique_ptr<MemorySecureStore> store;
};

}  // namespace quandrel::test

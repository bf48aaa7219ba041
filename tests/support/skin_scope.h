#pragma once
// A state scope of a test's own for the skin views, never installed as the current one: a view
// that reached a global in place of its context would miss what the test gave it. The skin data
// starts absent (nothing is read from the shipped files) until the test sets it; the test's
// services, when given, are installed in the scope's slot.
#include "platform/app_context.h"
#include "platform/state_scope.h"
#include "state/skin_data_watch.h"
#include "widgets/skin_services.h"

namespace quandrel::test {

class SkinScope final {
public:
    explicit SkinScope(SkinServices* services = nullptr) {
        data().setRarities(std::nullopt);
        data().setOrigins(std::nullopt);
        if (services) _scope.get<SkinServicesSlot>().install(services);
    }
    [[nodiscard]] AppContext context() { return AppContext(_scope, nullptr); }
    [[nodiscard]] SkinDataWatch& data() { return _scope.get<SkinDataWatch>(); }

private:
    StateScope _scope;
};

}  // namespace quandrel::test

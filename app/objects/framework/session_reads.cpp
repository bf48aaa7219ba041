#include "objects/framework/session_reads.h"

#include <memory>

#include "platform/state_scope.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/session_holders.h"

namespace quandrel {
namespace {

QCoro::Task<> loadAccountsIf(bool onlyWhenEmpty) {
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    AccountsHolder& holder = scope->get<AccountsHolder>();
    if (onlyWhenEmpty && !holder.state().accounts.empty()) co_return;
    // The holder may swap its controller while the read runs; this one stays alive for it.
    const std::shared_ptr<AccountsController> controller = holder.controller().shared_from_this();
    try {
        QCoro::Task<> loading = controller->load();
        co_await std::move(loading);
    } catch (...) {
    }
}

}  // namespace

std::shared_ptr<ApiClient> objectClient() { return StateScope::current().get<ApiClientHolder>().get(); }

QCoro::Task<> ensureAccounts() { return loadAccountsIf(true); }

QCoro::Task<> reloadAccounts() { return loadAccountsIf(false); }

}  // namespace quandrel

#include "shell/core/page_hooks.h"

namespace quandrel {
namespace {

AccountPageBuilder& accountBuilder() {
    static AccountPageBuilder builder = nullptr;
    return builder;
}

}  // namespace

bool registerAccountPage(AccountPageBuilder builder) {
    // The first registration stays: which one would win otherwise depends on the load order.
    if (accountBuilder()) return false;
    accountBuilder() = builder;
    return true;
}

QWidget* buildAccountPage(const AppContext& context, const QString& accountId, int tab) {
    const AccountPageBuilder builder = accountBuilder();
    return builder ? builder(context, accountId, tab) : nullptr;
}

}  // namespace quandrel

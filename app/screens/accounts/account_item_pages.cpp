/*
 * Answers questions about one account from the accounts holder and the signed-in user, and picks
 * the missed-sales lines out of a JSON answer. One lookup by id serves the copy, the currency and
 * the edit check, while the right to act comes from the holder's rights. Nothing is cached, so an
 * answer holds only for the moment of the call.
 */
#include "screens/accounts/account_item_pages.h"

#include "models/money_rules.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"

namespace quandrel {

namespace {

// The pointer leads into the holder's list and may dangle once that list changes, so callers use
// it at once and pass on only copies.
const MarketAccount* itemPagesAccount(const AppContext& context, const QString& accountId) {
    for (const MarketAccount& a : context.get<AccountsHolder>().state().accounts)
        if (a.id == accountId) return &a;
    return nullptr;
}

}  // namespace

std::optional<MarketAccount> heldAccount(const AppContext& context, const QString& accountId) {
    if (const MarketAccount* a = itemPagesAccount(context, accountId)) return *a;
    return std::nullopt;
}

QString accountCurrencyOf(const AppContext& context, const QString& accountId) {
    const MarketAccount* a = itemPagesAccount(context, accountId);
    // An account that is held but has an empty currency gets "RUB" too.
    return a && !a->currency.isEmpty() ? a->currency : QStringLiteral("RUB");
}

bool accountEditable(const AppContext& context, const QString& accountId) {
    const MarketAccount* a = itemPagesAccount(context, accountId);
    const auto& user = context.get<AuthController>().state().user;
    return a && user && user->isOperator && !a->autoMode && accountActable(context, accountId);
}

bool accountActable(const AppContext& context, const QString& accountId) {
    return context.get<AccountsHolder>().state().rights().mayAct(accountId);
}

std::optional<QString> accountBarredText(const AppContext& context, const QString& accountId) {
    const AccountRights rights = context.get<AccountsHolder>().state().rights();
    if (rights.mayAct(accountId)) return std::nullopt;
    return noListingText(accountId, rights);
}

QMap<QString, QString> missedSalesLinesOf(const Json& answer) {
    QMap<QString, QString> out;
    if (!answer.is_object()) return out;
    const auto accounts = answer.find("accounts");
    if (accounts == answer.end() || !accounts->is_array()) return out;
    for (const Json& entry : *accounts) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("accountId");
        const auto line = entry.find("line");
        // One bad entry does not spoil the rest. When an id comes twice, insert() keeps the later
        // line.
        if (id == entry.end() || line == entry.end() || !id->is_string() || !line->is_string()) continue;
        out.insert(toQString(*id), toQString(*line));
    }
    return out;
}

}  // namespace quandrel

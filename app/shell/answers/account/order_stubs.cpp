// Least forms until the order reading lands: nothing reads as an order.
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"

namespace quandrel {

// The functions below share their signatures with those defined in order_reading.cpp, and a
// program can link one definition of each.
QString ActionRead::text() const { return {}; }
std::optional<ActionRead> readAction(const QString&, const std::optional<AccountRefs>&) { return std::nullopt; }
// The result has no blank at either end, whereas the full reading pads both.
QString plainOrder(const QString& text) { return text.toLower().trimmed(); }
bool asksAboutTransfer(const QString&) { return false; }
bool buysNotMoves(const QString&) { return false; }
bool movesMoney(const QString&, const std::optional<AccountRefs>&) { return false; }
std::optional<int> _countIn(const QString&) { return std::nullopt; }

AccountRefs knownAccounts(const LiveFigures&) { return {}; }
// Neither the text nor the accounts are looked at, so no target resolves.
TransferEnds resolveTransfer(const QString&, const AccountRefs&, bool) { return {}; }
QList<QRegularExpression> _namesOf(const AccountRef&, const AccountRefs&) { return {}; }
// Account names stay in the text.
QString _withoutAccounts(const QString& text, const AccountRefs&) { return plainOrder(text); }
std::optional<MarketAccount> accountByPart(const QString&, const LiveFigures&) { return std::nullopt; }

}  // namespace quandrel

#pragma once
// The money rules the chat's money panels and the classic funds screens both keep: who money
// may move from or to, how a typed amount reads, how balances are summed, when an imbalance is
// worth a hint, and the words of a transfer whose outcome is not known. Both call these.
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "utils/wide_math.h"

namespace quandrel {

// ---- who may move ----

// Money moves only from and to accounts the user may act on (AccountRights: never one shared
// with him for watching only, and none while the accounts list is not read): they are never a
// source, a recipient, a sweep leg or target, a hint's pair or a limit's account.
[[nodiscard]] bool mayMoveMoney(const QString& accountId, const AccountRights& rights);
[[nodiscard]] std::vector<AccountBalance> movableBalances(const std::vector<AccountBalance>& all,
                                                          const AccountRights& rights);
// The other accounts of the source's currency, in the given order; with rights, only movable ones
// (none when the source is not); without, of balances already kept to the movable ones.
[[nodiscard]] std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all,
                                                             const AccountBalance& source, const AccountRights& rights);
[[nodiscard]] std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all,
                                                             const AccountBalance& source);
// Every other account, of the target's currency when the target is among the balances; with
// rights, only movable ones (none when the target is not); without, of balances already kept.
[[nodiscard]] std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId,
                                                       const AccountRights& rights);
[[nodiscard]] std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId);
// Why a watched account's money buttons are off, in the user's language.
[[nodiscard]] QString viewerNoMovesText();
// Why every money and listing action is off while the accounts list is not read.
[[nodiscard]] QString accountsUnreadText();
// Why an account's money buttons are off: watched, the accounts list not read, an account it
// does not hold, or one without a role.
[[nodiscard]] QString noMovesText(const QString& accountId, const AccountRights& rights);
// Why an account's listing and item edits are off, for the same reasons.
[[nodiscard]] QString noListingText(const QString& accountId, const AccountRights& rights);

// ---- typed amounts ----

enum class TypedRefusal { none, notAmount, negative, mixedMarks, ambiguous, zero, decimals, tooLarge };
struct TypedAmount final {
    std::optional<qint64> minor;
    TypedRefusal refusal = TypedRefusal::none;
    int places = 2;  // decimals of the unit it was read in
};
// The typed amount in minor units (×100 for "RUB", ×1000 otherwise), read exactly: blanks
// dropped, one "," or "." as the decimal mark, no sign or exponent. Refused: both marks
// ("1,234.56"), more decimals than the currency has, 0, above 10^15 minor units, and, for a
// currency of three decimals, a comma followed by exactly three digits after one to three
// digits ("1,500": fifteen hundred or one and a half).
[[nodiscard]] TypedAmount readTypedAmount(const QString& typed, const QString& currency);
[[nodiscard]] std::optional<qint64> minorOfTyped(const QString& typed, const QString& currency);
// The same for a sum kept in cents (two decimals, whatever the currency): the deposits' amounts.
[[nodiscard]] TypedAmount readTypedCents(const QString& typed);
// The text an amount field is filled with for the amount (the decimal mark a comma), or with a
// point where a comma would not read back as the same amount ("12,345" of dollars).
[[nodiscard]] QString amountFieldText(const QString& pointText, const QString& currency);
// The words under an amount field for a refusal, in the user's language; none for a text that is
// no number at all, which each form names itself.
[[nodiscard]] std::optional<QString> typedAmountRefusal(const TypedAmount& amount, const QString& typed);
// The words for a text the reader could not take as an amount at all (an exponent, a currency
// sign, letters), for a form that has none of its own for it.
[[nodiscard]] QString amountUnreadText();

// ---- sums ----

// One currency's sums over the balances, wide: no sum of server amounts wraps.
struct CurrencyTotals {
    wide::Int available = 0;
    wide::Int hold = 0;
    wide::Int holdCount = 0;
    // Accounts whose hold could not be read.
    wide::Int holdUnknown = 0;
    wide::Int total = 0;
};
// By currency, in the order each currency first appears; total is money plus hold where the
// server gives none.
[[nodiscard]] std::vector<std::pair<QString, CurrencyTotals>> balanceTotalsByCurrency(const std::vector<AccountBalance>& all);

// ---- the imbalance hint, in its two forms ----

struct BalanceImbalance {
    AccountBalance poorer;
    AccountBalance richer;
};
// Within one currency, the poorest and the richest of at least two accounts, apart by at least
// the least gap, where the poorest has nothing or the richest three times as much; the widest
// such gap wins, the earlier currency on a tie. Worked out wide.
// The balances screen's form: a gap of 1 000 minor units is worth a hint.
[[nodiscard]] std::optional<BalanceImbalance> imbalanceSuggestion(const std::vector<AccountBalance>& all);
// The money panel's form: only a gap of 100 000 minor units is.
[[nodiscard]] std::optional<BalanceImbalance> moneyImbalance(const std::vector<AccountBalance>& all);

// ---- a transfer whose outcome is not known ----

// The message itself when it already tells to check the balance (in either language), else the
// general words; then that a second press of the same transfer in this session sends it under
// the same key. In the user's language.
[[nodiscard]] QString transferUnknownText(const QString& message);
// What a form says after an unconfirmed send: when the client handed over a fresh key unsent
// (the earlier send may have gone, the next press sends a new transfer) its own message, in the
// user's language; otherwise transferUnknownText.
[[nodiscard]] QString unconfirmedTransferText(const QString& message, bool newKeyUnsent);
// The words for sweep legs whose outcome is not known, in the user's language.
[[nodiscard]] QString sweepUnknownText(const QStringList& labels);

}  // namespace quandrel

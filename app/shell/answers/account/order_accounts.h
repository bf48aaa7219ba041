#pragma once
// The user's own accounts as orders name them: by label, by a word of the label, by number.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>

#include "models/market_account.h"
#include "shell/answers/account/account_ref.h"

namespace quandrel {

class LiveFigures;

// The accounts of the live account list in order, then those known only from the balances.
[[nodiscard]] AccountRefs knownAccounts(const LiveFigures& live);

struct TransferEnds final {
    std::optional<AccountRef> from;
    std::optional<AccountRef> to;
    bool operator==(const TransferEnds&) const = default;
};
// The source and target accounts a request names, roles taken from the prepositions.
[[nodiscard]] TransferEnds resolveTransfer(const QString& text, const AccountRefs& accounts, bool pair = false);
// The compiled name patterns of one account among all known accounts.
[[nodiscard]] QList<QRegularExpression> _namesOf(const AccountRef& account, const AccountRefs& all);
// Of those, the ones that name it by the stem of its words: the label declined, or its first telling word.
[[nodiscard]] QList<QRegularExpression> _declinedNamesOf(const AccountRef& account, const AccountRefs& all);
// The normalised request with every name of every known account replaced by a space.
[[nodiscard]] QString _withoutAccounts(const QString& text, const AccountRefs& accounts);
// The live account the text names (the target first, else the source), or none.
[[nodiscard]] std::optional<MarketAccount> accountByPart(const QString& text, const LiveFigures& live);

}  // namespace quandrel

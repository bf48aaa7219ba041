/*
 * Picks the single problem to show for an account and sorts accounts by how much they need the
 * user. Server blockers are tried first, then the account's own flags, then health issues, and the
 * first source with a finding wins. The kind strings tie this together: blockers, flags and
 * recognised issues all go through problemOfKind, which sets the text, colour and action.
 * orderAccounts then reads needsUser from the finished problems.
 */
#include "models/account_problem.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "l10n/account_problem_texts.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

namespace apt = accountProblemTexts;

QString pu8(const char* text) { return QString::fromUtf8(text); }

// Position is priority, the first being the most urgent, so reordering this list changes which
// blocker is shown.
constexpr std::array<const char*, 5> kProblemRanks = {"trade_restricted", "steam_relogin", "market_key", "pay_password",
                                                     "steam_inventory_private"};

int problemRank(const QString& kind) {
    for (std::size_t i = 0; i < kProblemRanks.size(); ++i)
        if (kind == QLatin1String(kProblemRanks[i])) return int(i);
    // An unlisted kind ranks 5, after every listed one, so it is shown only when the account has
    // no blocker of a listed kind.
    return int(kProblemRanks.size());
}

// Translates health issue types into the blocker kinds, so that both lead to the same wording and
// action. Empty means the type has no kind of its own; the caller may still show such an issue if
// it is an error.
std::optional<QString> problemKindOfIssue(const QString& type) {
    if (type == QLatin1String("needs_relogin") || type == QLatin1String("steam_session_relogin"))
        return QStringLiteral("steam_relogin");
    if (type == QLatin1String("api_key_revoked")) return QStringLiteral("market_key");
    if (type == QLatin1String("steam_trade_restricted")) return QStringLiteral("trade_restricted");
    if (type == QLatin1String("steam_inventory_private")) return QStringLiteral("steam_inventory_private");
    return std::nullopt;
}

AccountProblem problemOfKind(const QString& kind, const QString& message, std::optional<Blocker> blocker = std::nullopt) {
    AccountProblem p;
    p.kind = kind;
    p.blocker = std::move(blocker);
    // Sets label and icon together, which keeps the header's promise that one never comes without
    // the other. Colour and needsUser stay at their defaults, red and true.
    const auto fixable = [&p](const char* text, const char* label, const char* icon) {
        p.text = pu8(text);
        p.actionLabel = pu8(label);
        p.actionIcon = QString::fromLatin1(icon);
    };
    if (kind == QLatin1String("trade_restricted")) {
        // The day, month and four-digit year as the server writes the ban's end.
        static const QRegularExpression untilDate = rx(pu8("до (\\d{1,2}\\.\\d{1,2}\\.\\d{4})"));
        // A message without a full date, for example one with a two-digit year, gets the wording
        // that names no end.
        const QRegularExpressionMatch m = untilDate.match(message);
        p.text = m.hasMatch() ? pu8(apt::kBanUntilA) + m.captured(1) + pu8(apt::kBanUntilB)
                              : pu8(apt::kBanNoDate);
        p.color = kProblemYellow;
        // This flag, not the colour, is what moves the account to the middle group in
        // orderAccounts.
        p.needsUser = false;
    } else if (kind == QLatin1String("steam_relogin")) {
        fixable(message.contains(pu8(apt::kConfirmWord)) ? apt::kReloginConfirm
                                                       : apt::kRelogin,
                apt::kReloginAct, "login");
    } else if (kind == QLatin1String("market_key")) {
        fixable(apt::kMarketKey, apt::kMarketKeyAct, "key");
    } else if (kind == QLatin1String("pay_password")) {
        fixable(apt::kPayPassword, apt::kPayPasswordAct, "password");
    } else if (kind == QLatin1String("steam_inventory_private")) {
        fixable(apt::kPrivate, apt::kPrivateAct, "refresh");
    } else {
        // A kind unknown here still shows the server's own message, but without an action.
        p.text = message.isEmpty() ? pu8(apt::kNeedsFix) : message;
    }
    return p;
}

}  // namespace

std::optional<AccountProblem> accountProblem(const MarketAccount& account, const QList<Blocker>& blockers,
                                             const std::vector<HealthIssue>& issues) {
    const Blocker* first = nullptr;
    int firstRank = 0;
    for (const Blocker& b : blockers) {
        if (b.accountId != account.id) continue;
        // With market_key (rank 2) listed before steam_relogin (rank 1), the second replaces the
        // first.
        const int rank = problemRank(b.kind);
        // Equal ranks keep the server's order.
        if (!first || rank < firstRank) {
            first = &b;
            firstRank = rank;
        }
    }
    // Any blocker of this account ends the search, even one of an unknown kind, so the flags and
    // issues below count only when there is none.
    if (first) return problemOfKind(first->kind, first->message, *first);
    if (account.steamGuardEnabled && account.steamSessionNeedsRelogin) return problemOfKind(QStringLiteral("steam_relogin"), {});
    if (account.marketKeyWorking == false) return problemOfKind(QStringLiteral("market_key"), {});
    if (account.payPasswordRejected()) {
        return problemOfKind(QStringLiteral("pay_password"), account.payPasswordCheckNote.value_or(QString()));
    }
    const HealthIssue* firstError = nullptr;
    for (const HealthIssue& i : issues) {
        if (i.accountId() != account.id) continue;
        // Unlike blockers, issues are not ranked: the first recognised type in list order wins,
        // whatever its severity and even if a plain error came before it.
        if (const auto kind = problemKindOfIssue(i.type())) return problemOfKind(*kind, i.message());
        if (!firstError && i.severity() == QLatin1String("error")) firstError = &i;
    }
    // Reached only when no issue had a recognised type; the problem then has text but no kind or
    // action.
    if (firstError) {
        AccountProblem p;
        p.text = firstError->message();
        return p;
    }
    return std::nullopt;
}

std::vector<MarketAccount> orderAccounts(const std::vector<MarketAccount>& accounts,
                                         const QHash<QString, std::optional<AccountProblem>>& problems) {
    const auto group = [&problems](const MarketAccount& a) {
        const auto it = problems.constFind(a.id);
        if (it == problems.constEnd() || !it.value()) return 2;
        return it.value()->needsUser ? 0 : 1;
    };
    std::vector<std::pair<int, std::size_t>> keyed;
    keyed.reserve(accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) keyed.emplace_back(group(accounts[i]), i);
    // Pairs compare by group, then by original index, so std::sort keeps list order within a group
    // without being stable. Groups 2, 0, 1, 0 give the accounts at indexes 1, 3, 2, 0.
    std::sort(keyed.begin(), keyed.end());
    std::vector<MarketAccount> out;
    out.reserve(accounts.size());
    for (const auto& [g, i] : keyed) out.push_back(accounts[i]);
    return out;
}

}  // namespace quandrel

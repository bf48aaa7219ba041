#pragma once
// What the operator of the service sees of every customer (GET "/admin/users") and the service
// fee set-up (GET "/admin/service-fee", PUT "/admin/service-fee/recipient"). Read strictly: a
// key present with a value of another kind fails the whole answer; null counts as absent. Money
// is whole minor units of the record's currency.
#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "models/tax_fee_records.h"
#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct AdminAccount {
    QString label;
    QString currency = QStringLiteral("RUB");
    bool running = false;
    bool hasPayPassword = false;
    bool payPasswordVerified = false;  // proven by a test transfer
    bool payPasswordRejected = false;
    std::optional<QString> payPasswordNote;
    bool hasSteamGuard = false;  // the authenticator is held by the service
    bool serviceFeeBlocked = false;  // stopped for an unpaid service fee
    std::optional<QString> serviceFeeNote;
    [[nodiscard]] static AdminAccount fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(label, currency, running, hasPayPassword, payPasswordVerified, payPasswordRejected,
                        payPasswordNote, hasSteamGuard, serviceFeeBlocked, serviceFeeNote);
    }
};

struct BoardIssue {
    QString accountLabel;
    QString message;
    bool gate = true;  // the problem blocks the account
    [[nodiscard]] static BoardIssue fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(accountLabel, message, gate); }
};

struct BoardWindow {
    qint64 revenueMinor = 0;
    qint64 profitMinor = 0;
    qint64 count = 0;  // sales
    [[nodiscard]] static BoardWindow fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(revenueMinor, profitMinor, count); }
};

struct BoardSales {
    QString currency = QStringLiteral("RUB");
    BoardWindow d7;
    BoardWindow d30;
    [[nodiscard]] static BoardSales fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(currency, d7, d30); }
};

struct BoardFees {
    QString currency = QStringLiteral("RUB");
    qint64 owedMinor = 0;     // still to collect
    qint64 settledMinor = 0;  // collected
    qint64 waivedMinor = 0;   // cancelled
    [[nodiscard]] static BoardFees fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(currency, owedMinor, settledMinor, waivedMinor); }
};

// The summary of one customer.
struct CustomerBoard {
    std::optional<QDateTime> lastSeenAt;
    std::vector<BoardSales> sales;
    std::vector<BoardFees> fees;
    qint64 total = 0;  // accounts
    qint64 running = 0;
    qint64 stalled = 0;
    qint64 blocked = 0;
    std::vector<BoardIssue> issues;
    qint64 sortProfitMinor = 0;  // the profit the operator's list orders customers by
    [[nodiscard]] static CustomerBoard fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(lastSeenAt, sales, fees, total, running, stalled, blocked, issues, sortProfitMinor);
    }
};

struct AdminUser {
    QString id;
    QString email;
    std::optional<QString> displayName;
    QDateTime createdAt;
    bool isOperator = false;
    bool approved = false;
    bool commissionExempt = false;
    qint64 feeEvasionCount = 0;
    std::optional<QString> teamRole;  // "developer", "member" or none
    std::optional<QString> teamLogin;
    bool credentialsComplete = false;  // a market key and a working payment password are saved
    std::vector<AdminAccount> accounts;
    std::vector<FeeTotal> fees;
    std::optional<CustomerBoard> board;  // none while the server still computes it

    // "developer" or "member"; the older answer's `developer` true when "teamRole" is absent.
    [[nodiscard]] static std::optional<QString> teamRoleOf(const Json& object);
    [[nodiscard]] static AdminUser fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(id, email, displayName, createdAt, isOperator, approved, commissionExempt, feeEvasionCount,
                        teamRole, teamLogin, credentialsComplete, accounts, fees, board);
    }
};

// The answer of GET "/admin/users".
struct AdminUsers {
    std::vector<AdminUser> users;
    [[nodiscard]] static AdminUsers fromJson(const Json& answer);
};

struct OperatorAccount {
    QString id;
    QString label;
    QString currency = QStringLiteral("RUB");
    [[nodiscard]] static OperatorAccount fromJson(const Json& object);
};

// The account that receives the service fee of one currency.
struct FeeRecipient {
    QString currency = QStringLiteral("RUB");
    std::optional<QString> accountId;  // none while no account is chosen
    std::optional<QString> label;
    std::optional<QString> source;  // "env": set in the server's configuration
    [[nodiscard]] static FeeRecipient fromJson(const Json& object);
};

struct ServiceFeeConfig {
    qint64 minCollectionMinor = 5000;  // collected once this much has built up
    std::vector<OperatorAccount> operatorAccounts;
    std::vector<FeeRecipient> recipients;
    std::vector<FeeTotal> totals;  // over all customers
    [[nodiscard]] static ServiceFeeConfig fromJson(const Json& answer);
};

}  // namespace quandrel

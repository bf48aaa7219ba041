#pragma once
// The problems the server found on the user's accounts (GET "/accounts/health") and the
// answer of a full self-check (POST "/accounts/self-check").
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

class HealthIssue final {
public:
    // `type`, `severity`, `message` and `detectedAt` (read strictly) are required; the others
    // are texts or none.
    [[nodiscard]] static HealthIssue fromJson(const Json& issue);

    // The kind as a code: "needs_relogin", "api_key_revoked", "steam_trade_restricted", ….
    [[nodiscard]] const QString& type() const { return _type; }
    // "error" marks the serious ones.
    [[nodiscard]] const QString& severity() const { return _severity; }
    [[nodiscard]] const std::optional<QString>& accountId() const { return _accountId; }
    [[nodiscard]] const std::optional<QString>& accountLabel() const { return _accountLabel; }
    // The item concerned.
    [[nodiscard]] const std::optional<QString>& assetId() const { return _assetId; }
    [[nodiscard]] const QString& message() const { return _message; }
    [[nodiscard]] const QDateTime& detectedAt() const { return _detectedAt; }
    // The remedy as a code, such as "move_authenticator".
    [[nodiscard]] const std::optional<QString>& fix() const { return _fix; }

private:
    HealthIssue() = default;
    QString _type;
    QString _severity;
    std::optional<QString> _accountId;
    std::optional<QString> _accountLabel;
    std::optional<QString> _assetId;
    QString _message;
    QDateTime _detectedAt;
    std::optional<QString> _fix;
};

// The health answer: the required list "issues" and the required whole number "healthScore".
class HealthSummary final {
public:
    [[nodiscard]] static HealthSummary fromJson(const Json& answer);

    [[nodiscard]] const std::vector<HealthIssue>& issues() const { return _issues; }
    [[nodiscard]] qint64 healthScore() const { return _healthScore; }

private:
    HealthSummary() = default;
    std::vector<HealthIssue> _issues;
    qint64 _healthScore = 0;
};

class SelfCheckResult final {
public:
    // Everything is required; `checkedAt` is checked as a time and not kept.
    [[nodiscard]] static SelfCheckResult fromJson(const Json& answer);

    // Every check passed.
    [[nodiscard]] bool pass() const { return _pass; }
    [[nodiscard]] qint64 healthScore() const { return _healthScore; }
    [[nodiscard]] qint64 accountsChecked() const { return _accountsChecked; }
    [[nodiscard]] const std::vector<HealthIssue>& checks() const { return _checks; }

private:
    SelfCheckResult() = default;
    bool _pass = false;
    qint64 _healthScore = 0;
    qint64 _accountsChecked = 0;
    std::vector<HealthIssue> _checks;
};

}  // namespace quandrel

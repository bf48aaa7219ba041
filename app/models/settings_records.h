#pragma once
// The user's own settings as the server reports them. A key holds its stated kind or is
// absent; a missing required key or another kind fails the reading.
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// The user's personal API key for the service: only its first characters are ever shown.
struct ApiKeyStatus {
    bool configured = false;
    std::optional<QString> keyPrefix;
    [[nodiscard]] static ApiKeyStatus fromJson(const Json& answer);
    bool operator==(const ApiKeyStatus&) const = default;
};

struct WebhookConfig {
    std::optional<QString> url;
    bool configured = false;
    [[nodiscard]] static WebhookConfig fromJson(const Json& answer);
    bool operator==(const WebhookConfig&) const = default;
};

struct TelegramConfig {
    bool configured = false;
    std::optional<QString> chatId;
    bool muteInfoNotifications = false;
    [[nodiscard]] static TelegramConfig fromJson(const Json& answer);
    bool operator==(const TelegramConfig&) const = default;
};

// Money collected onto one treasury account once it passes a threshold.
struct ConsolidationSettings {
    bool enabled = false;
    std::optional<QString> treasuryAccountId;
    std::optional<qint64> thresholdMinor;  // minor units of the treasury account's currency
    [[nodiscard]] static ConsolidationSettings fromJson(const Json& answer);
    bool operator==(const ConsolidationSettings&) const = default;
};

}  // namespace quandrel

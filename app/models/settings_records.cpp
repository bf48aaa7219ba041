#include "models/settings_records.h"

namespace quandrel {

ApiKeyStatus ApiKeyStatus::fromJson(const Json& o) {
    return {jr::reqBool(o, "configured"), jr::optString(o, "keyPrefix")};
}

WebhookConfig WebhookConfig::fromJson(const Json& o) {
    return {jr::optString(o, "url"), jr::reqBool(o, "configured")};
}

TelegramConfig TelegramConfig::fromJson(const Json& o) {
    return {jr::reqBool(o, "configured"), jr::optString(o, "chatId"), jr::optBool(o, "muteInfoNotifications", false)};
}

ConsolidationSettings ConsolidationSettings::fromJson(const Json& o) {
    return {jr::reqBool(o, "enabled"), jr::optString(o, "treasuryAccountId"), jr::optInt(o, "thresholdMinor")};
}

}  // namespace quandrel

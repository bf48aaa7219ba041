#include "models/settings_records.h"

namespace quandrel {

ApiKeyStatus ApiKeyStatus::fromJson(const Json& o) {
    return {jr::reqBool(o, "configured"), jr::optString(o, "keyPrefix")};
}

WebhookConfig WebhookConfig::fromJson(const Json& o) {
    return {jr::optString(o, "url"), jr::reqBool(o, "configured")};
}

TelegramConfig TelegramConfig::fromJson(const Json& o) {
    // Telegram's chat ids are numbers: one sent as a whole number reads as its digits, and an id
    // of another type is left out rather than costing the whole link state.
    std::optional<QString> chatId = jr::lenString(o, "chatId");
    if (const auto it = o.find("chatId"); !chatId && it != o.end() && it->is_number_integer())
        chatId = QString::number(it->get<qint64>());
    return {jr::reqBool(o, "configured"), chatId, jr::optBool(o, "muteInfoNotifications", false)};
}

ConsolidationSettings ConsolidationSettings::fromJson(const Json& o) {
    return {jr::reqBool(o, "enabled"), jr::optString(o, "treasuryAccountId"), jr::optInt(o, "thresholdMinor")};
}

}  // namespace quandrel

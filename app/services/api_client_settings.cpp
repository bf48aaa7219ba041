// The user's own settings under "/settings", and the settings history of one tracked item.
#include "l10n/operation_texts.h"
#include "models/record_readers.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

namespace ot = operationTexts;
using namespace apiRoutines;

// Reads settings through run with a typed reader and writes them in one of two ways. Simple
// changes and removals go through direct, while saving a market key, saving the Telegram settings
// and testing them go through sendOrFallback, which pairs the request with its own failure text. A
// setting usually has one path, and the HTTP method decides whether it is read, written or
// removed. The item history at the end uses "/items" paths instead, and its entry ids are what a
// rollback needs.
QString settingsPath(const char* tail) { return QStringLiteral("/settings") + QString::fromLatin1(tail); }

// Tells only whether a key is stored; the key itself is not read back.
bool configuredOf(const Json& o) { return jr::reqBool(o, "configured"); }

// Mapper is a plain function pointer and cannot carry a captured text. Making the text a template
// parameter gives each one its own function of the right signature. The text must therefore be an
// object with static storage, not a local or a temporary.
template <const Text& Fallback>
std::exception_ptr fallbackTo(const HttpFailure& f, const QString& lang) {
    // A "message" in the error body wins over the fallback. A null message, a body that is not a
    // JSON object and a failure with no response at all lead to the fallback.
    return std::make_exception_ptr(messageOrFallback(f, Fallback, lang));
}

// The mapper sees only an HttpFailure: an ApiException passes through unchanged, and anything else
// becomes the unexpected failure. Taking the client as a shared_ptr keeps it alive until the
// exchange ends, and a successful answer is not looked at.
QCoro::Task<> sendOrFallback(std::shared_ptr<ApiClient> client, HttpRequest req, Mapper failure) {
    auto task = runMapped(std::move(client), std::move(req), failure, ignoreAnswer);
    co_await std::move(task);
}

}  // namespace

QCoro::Task<ApiKeyStatus> ApiClient::getApiKeyStatus() {
    co_return co_await run(request("GET", settingsPath("/api-key")), ApiKeyStatus::fromJson);
}

QCoro::Task<QString> ApiClient::generateApiKey() {
    // The key's text is returned by this call alone; getApiKeyStatus gives a status object. The
    // caller should show or store it at once.
    co_return co_await run(request("POST", settingsPath("/api-key")),
                           [](const Json& o) { return jr::reqString(o, "apiKey"); });
}

QCoro::Task<> ApiClient::revokeApiKey() { co_await direct(request("DELETE", settingsPath("/api-key"))); }

QCoro::Task<bool> ApiClient::getCsfloatConfigured() {
    co_return co_await run(request("GET", settingsPath("/csfloat")), configuredOf);
}

QCoro::Task<> ApiClient::setCsfloatApiKey(QString apiKey) {
    HttpRequest req = withBody("POST", settingsPath("/csfloat"), bodyWith("apiKey", fromQString(apiKey)));
    co_await sendOrFallback(shared_from_this(), std::move(req),
                            fallbackTo<ot::csfloatKeyFailed>);
}

QCoro::Task<> ApiClient::removeCsfloatApiKey() { co_await direct(request("DELETE", settingsPath("/csfloat"))); }

QCoro::Task<bool> ApiClient::getLisSkinsConfigured() {
    co_return co_await run(request("GET", settingsPath("/lis-skins")), configuredOf);
}

QCoro::Task<> ApiClient::setLisSkinsApiKey(QString apiKey) {
    HttpRequest req = withBody("POST", settingsPath("/lis-skins"), bodyWith("apiKey", fromQString(apiKey)));
    co_await sendOrFallback(shared_from_this(),
                            std::move(req),
                            fallbackTo<ot::lisSkinsKeyFailed>);
}

QCoro::Task<> ApiClient::removeLisSkinsApiKey() { co_await direct(request("DELETE", settingsPath("/lis-skins"))); }

QCoro::Task<WebhookConfig> ApiClient::getWebhookConfig() {
    co_return co_await run(request("GET", settingsPath("/webhook")), WebhookConfig::fromJson);
}

QCoro::Task<> ApiClient::setWebhookUrl(QString url) {
    HttpRequest req = withBody("POST", settingsPath("/webhook"), bodyWith("url", fromQString(url)));
    co_await direct(std::move(req));
}

QCoro::Task<> ApiClient::removeWebhook() { co_await direct(request("DELETE", settingsPath("/webhook"))); }

QCoro::Task<TelegramConfig> ApiClient::getTelegramConfig() {
    co_return co_await run(request("GET", settingsPath("/telegram")), TelegramConfig::fromJson);
}

QCoro::Task<> ApiClient::setTelegramConfig(QString botToken, QString password, std::optional<QString> chatId) {
    // This call sends the token and the password each time, even when they are empty; only the
    // chat id can be left out.
    Json body = Json::object();
    body["botToken"] = fromQString(botToken);
    // Without a chat id the server takes it from the first message the user sends the bot.
    if (chatId && !chatId->isEmpty()) body["chatId"] = fromQString(*chatId);
    body["password"] = fromQString(password);
    co_await sendOrFallback(shared_from_this(), withBody("POST", settingsPath("/telegram"), body),
                            fallbackTo<ot::telegramFailed>);
}

QCoro::Task<> ApiClient::testTelegramConfig() {
    // The request has no body, so the test concerns the settings the server already holds. Values
    // still being edited must be saved with setTelegramConfig first.
    co_await sendOrFallback(shared_from_this(), request("POST", settingsPath("/telegram/test")),
                            fallbackTo<ot::telegramTestFailed>);
}

QCoro::Task<> ApiClient::removeTelegramConfig() { co_await direct(request("DELETE", settingsPath("/telegram"))); }

QCoro::Task<> ApiClient::setTelegramMuteInfoNotifications(bool mute) {
    HttpRequest req = withBody("PUT", settingsPath("/telegram/notifications"), bodyWith("muteInfoNotifications", mute));
    co_await direct(std::move(req));
}

QCoro::Task<std::vector<BlacklistedBuyer>> ApiClient::getBlacklistedBuyers() {
    // Only the list is passed on. The lambda returns it by value, so it outlives the temporary
    // answer it is taken from.
    co_return co_await run(request("GET", settingsPath("/blacklisted-buyers")),
                           [](const Json& o) { return readBlacklistedBuyersAnswer(o).buyers; });
}

QCoro::Task<BlacklistedBuyer> ApiClient::addBlacklistedBuyer(QString steamId64, QString reason) {
    Json body = Json::object();
    body["steamId64"] = fromQString(steamId64);
    // An empty reason counts as none, and the key is left out.
    if (!reason.isEmpty()) body["reason"] = fromQString(reason);
    co_return co_await run(withBody("POST", settingsPath("/blacklisted-buyers"), body),
                           [](const Json& o) { return BlacklistedBuyer::fromJson(jr::reqObject(o, "buyer")); });
}

// Takes the id of the list entry, whereas adding takes a steamId64. Both are strings, so mixing
// them up would compile.
QCoro::Task<> ApiClient::removeBlacklistedBuyer(QString entryId) {
    co_await direct(request("DELETE", settingsPath("/blacklisted-buyers/") + segment(entryId)));
}

QCoro::Task<ConsolidationSettings> ApiClient::getConsolidationSettings() {
    co_return co_await run(request("GET", settingsPath("/consolidation")), ConsolidationSettings::fromJson);
}

QCoro::Task<> ApiClient::setConsolidationSettings(bool enabled, std::optional<QString> treasuryAccountId,
                                                  std::optional<qint64> thresholdMinor) {
    // All three keys are always sent, with null for a missing value, so a call replaces the
    // settings as a group. Switching off with no account and a threshold of 5000 sends false, null
    // and 5000. To change one value, pass the other two as they stand.
    Json body = Json::object();
    body["enabled"] = enabled;
    body["treasuryAccountId"] = treasuryAccountId ? fromQString(*treasuryAccountId) : Json(nullptr);
    // Both branches are written as Json because a conditional needs a common type. A threshold of
    // 0 is sent as 0, which differs from null.
    body["thresholdMinor"] = thresholdMinor ? Json(*thresholdMinor) : Json(nullptr);
    co_await direct(withBody("PUT", settingsPath("/consolidation"), body));
}

QCoro::Task<std::optional<qint64>> ApiClient::getRiskLimitPct() {
    // No value means that the answer holds no limit, which is not the same as a limit of 0.
    co_return co_await run(request("GET", settingsPath("/risk-limit")),
                           [](const Json& o) { return jr::optInt(o, "limitPct"); });
}

QCoro::Task<> ApiClient::setRiskLimitPct(std::optional<qint64> limitPct) {
    // The key is sent even without a limit: null goes out in its place, so clearing the limit is
    // an explicit request and not an empty body.
    HttpRequest req = withBody("PUT", settingsPath("/risk-limit"), bodyWith("limitPct", limitPct ? Json(*limitPct) : Json(nullptr)));
    co_await direct(std::move(req));
}

QCoro::Task<std::vector<TrackedItemSettingsHistoryEntry>> ApiClient::getItemSettingsHistory(QString itemId) {
    co_return co_await run(request("GET", QStringLiteral("/items/") + segment(itemId) + QStringLiteral("/settings-history")),
                           [](const Json& o) { return jr::reqListOf<TrackedItemSettingsHistoryEntry>(o, "history"); });
}

QCoro::Task<TrackedItem> ApiClient::rollbackItemSettings(QString itemId, QString entryId) {
    // The item id comes first and the entry id second; both are strings, so their order is not
    // checked by the compiler. The entry must come from this item's own history.
    const QString path = QStringLiteral("/items/") + segment(itemId) + QStringLiteral("/settings-history/") +
                         segment(entryId) + QStringLiteral("/rollback");
    // The answer carries the item, so the caller can refresh its copy without a second request.
    co_return co_await run(request("POST", path), [](const Json& o) { return TrackedItem::fromJson(jr::reqObject(o, "item")); });
}

}  // namespace quandrel

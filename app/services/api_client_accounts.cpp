// Account list and bot control operations under "/accounts".
#include "models/market_account.h"
#include "services/api_client.h"

namespace quandrel {
namespace {

// Fills the result by position, so the order here has to match CountedResult's own: an answer with
// changed 3 and total 5 becomes {3, 5}. The two bulk calls below share this reader.
CountedResult countedOf(const Json& o) { return {jr::reqInt(o, "changed"), jr::reqInt(o, "total")}; }

BotStatus botStatusOf(const Json& o) { return BotStatus::fromJson(jr::reqObject(o, "status")); }

// Unwraps the single account that createAccount and the three flag setters get back, so each of
// them returns the account as the server's answer describes it.
MarketAccount accountOf(const Json& o) { return MarketAccount::fromJson(jr::reqObject(o, "account")); }

}  // namespace

QCoro::Task<std::vector<MarketAccount>> ApiClient::getAccounts() {
    co_return co_await run(request("GET", QStringLiteral("/accounts")), [](const Json& o) {
        return readObjects<MarketAccount>(&reqArray(o, "accounts"), MarketAccount::fromJson);
    });
}

QCoro::Task<MarketAccount> ApiClient::createAccount(QString apiKey, QString currency, QString label) {
    Json body = Json::object();
    body["label"] = fromQString(label);
    body["apiKey"] = fromQString(apiKey);
    body["currency"] = fromQString(currency);
    // A fixed value for accounts created through this method; callers have no parameter to change
    // it.
    body["useLegacyPing"] = true;
    co_return co_await run(withBody("POST", QStringLiteral("/accounts"), body), accountOf);
}

QCoro::Task<> ApiClient::deleteAccount(QString accountId) {
    co_await direct(request("DELETE", accountPath(accountId)));
}

// Sends just the one flag being changed. setAutoTrackNewItems and setAutoListUnlistedItems put to
// the same path, so the key in the body is the only thing that tells the three updates apart.
QCoro::Task<MarketAccount> ApiClient::setAutoMode(QString accountId, bool value) {
    Json body = Json::object();
    body["autoMode"] = value;
    co_return co_await run(withBody("PUT", accountPath(accountId), body), accountOf);
}

QCoro::Task<MarketAccount> ApiClient::setAutoTrackNewItems(QString accountId, bool value) {
    Json body = Json::object();
    body["autoTrackNewItems"] = value;
    co_return co_await run(withBody("PUT", accountPath(accountId), body), accountOf);
}

QCoro::Task<MarketAccount> ApiClient::setAutoListUnlistedItems(QString accountId, bool value) {
    Json body = Json::object();
    body["autoListUnlistedItems"] = value;
    co_return co_await run(withBody("PUT", accountPath(accountId), body), accountOf);
}

QCoro::Task<BotStatus> ApiClient::startBot(QString accountId) {
    co_return co_await run(request("POST", accountPath(accountId, "/start")), botStatusOf);
}

QCoro::Task<BotStatus> ApiClient::stopBot(QString accountId) {
    co_return co_await run(request("POST", accountPath(accountId, "/stop")), botStatusOf);
}

QCoro::Task<CountedResult> ApiClient::bulkToggleBots(bool start) {
    Json body = Json::object();
    // One endpoint serves both directions, so the flag travels as a word: true sends start, false
    // sends stop.
    body["action"] = start ? "start" : "stop";
    co_return co_await run(withBody("POST", QStringLiteral("/accounts/bulk-toggle"), body), countedOf);
}

QCoro::Task<CountedResult> ApiClient::bulkSetAutoTrackNewItems(bool enabled) {
    Json body = Json::object();
    body["enabled"] = enabled;
    co_return co_await run(withBody("POST", QStringLiteral("/accounts/bulk-set-auto-mode"), body), countedOf);
}

QCoro::Task<> ApiClient::setDailyTradeLimit(QString accountId, std::optional<qint64> limit) {
    Json body = Json::object();
    // The test is for presence, not for the number: nullopt goes out as an explicit null, while a
    // limit of 0 goes out as 0. Both branches are wrapped in Json because the conditional needs
    // one common type.
    body["limit"] = limit ? Json(*limit) : Json(nullptr);
    co_await direct(withBody("PATCH", accountPath(accountId, "/daily-trade-limit"), body));
}

QCoro::Task<> ApiClient::setAutoBuyDailyCap(QString accountId, std::optional<qint64> dailyCapMinor) {
    Json body = Json::object();
    body["dailyCapMinor"] = dailyCapMinor ? Json(*dailyCapMinor) : Json(nullptr);
    co_await direct(withBody("PATCH", accountPath(accountId, "/auto-buy-cap"), body));
}

// The account is named in the body here, not in the path as in the calls around it, and the result
// is the count the server reports under unlisted.
QCoro::Task<qint64> ApiClient::unlistItems(QString accountId, QString marketHashName) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["accountId"] = fromQString(accountId);
    co_return co_await run(withBody("POST", QStringLiteral("/accounts/listings/unlist"), body),
                           [](const Json& o) { return jr::reqInt(o, "unlisted"); });
}

QCoro::Task<EmergencySellResult> ApiClient::emergencySell(QString accountId, bool allowUnderBreakEven,
                                                          double discountPercent) {
    Json body = Json::object();
    body["discountPercent"] = discountPercent;
    body["allowUnderBreakEven"] = allowUnderBreakEven;
    co_return co_await run(withBody("POST", accountPath(accountId, "/emergency-sell"), body),
                           EmergencySellResult::fromJson);
}

QCoro::Task<SelfCheckResult> ApiClient::runSelfCheck() {
    HttpRequest req = request("POST", QStringLiteral("/accounts/self-check"));
    // Gives this call alone a receive timeout of 90 seconds. It has to be set before the next
    // line, which moves req into run.
    req.receiveTimeout = 90s;
    co_return co_await run(std::move(req), SelfCheckResult::fromJson);
}

// Reading, starting and ending share one path and differ by HTTP method. All three parse the
// answer as VacationMode, so starting or ending needs no further GET to obtain one.
QCoro::Task<VacationMode> ApiClient::vacation() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/vacation")), VacationMode::fromJson);
}

QCoro::Task<VacationMode> ApiClient::startVacation(QDateTime until) {
    Json body = Json::object();
    body["until"] = fromQString(writeIsoTime(until));
    co_return co_await run(withBody("PUT", QStringLiteral("/accounts/vacation"), body), VacationMode::fromJson);
}

QCoro::Task<VacationMode> ApiClient::endVacation() {
    co_return co_await run(request("DELETE", QStringLiteral("/accounts/vacation")), VacationMode::fromJson);
}

// The optional makes having no goal an ordinary result. setGoal reads its answer through the same
// fromAnswer, so its callers too must check before using the value.
QCoro::Task<std::optional<MonthlyGoal>> ApiClient::goal() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/goal")), MonthlyGoal::fromAnswer);
}

QCoro::Task<std::optional<MonthlyGoal>> ApiClient::setGoal(qint64 monthlyMinor) {
    Json body = Json::object();
    body["monthlyMinor"] = monthlyMinor;
    // The currency is fixed, so monthlyMinor goes out as an amount in RUB whatever currency an
    // account was created with.
    body["currency"] = "RUB";
    co_return co_await run(withBody("PUT", QStringLiteral("/accounts/goal"), body), MonthlyGoal::fromAnswer);
}

QCoro::Task<> ApiClient::clearGoal() {
    co_await run(request("DELETE", QStringLiteral("/accounts/goal")), [](const Json&) {});
}

QCoro::Task<UserStanding> ApiClient::standing() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/standing")),
                           [](const Json& o) { return UserStanding::fromJson(jr::reqObject(o, "standing")); });
}

QCoro::Task<OnboardingProgress> ApiClient::onboarding() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/onboarding")), OnboardingProgress::fromJson);
}

QCoro::Task<Json> ApiClient::onboardingAnswer() {
    // The same GET as onboarding(), but the JSON comes back as it is. The lambda returns by value,
    // so the caller gets its own copy and not a reference into run's answer.
    co_return co_await run(request("GET", QStringLiteral("/accounts/onboarding")), [](const Json& o) { return o; });
}

QCoro::Task<bool> ApiClient::setOnboardingNudges(bool enabled) {
    Json body = Json::object();
    body["enabled"] = enabled;
    // The reader captures the parameter by reference, which holds because the parameter lives in
    // this coroutine's frame and the frame stays while run is awaited.
    co_return co_await run(withBody("PUT", QStringLiteral("/accounts/onboarding/nudges"), body),
                           [&enabled](const Json& o) {
                               const Json* nudges = jr::optObject(o, "nudges");
                               // An answer without nudges counts as the requested value having
                               // been taken: setting true then returns true.
                               if (!nudges) return enabled;
                               return jr::optBool(*nudges, "enabled", enabled);
                           });
}

QCoro::Task<> ApiClient::countArrival(QString from, std::optional<QString> open) {
    Json body = Json::object();
    body["from"] = fromQString(from);
    // Without a value the key is left out altogether, not sent as null; an empty string is still a
    // value and is sent.
    if (open) body["open"] = fromQString(*open);
    co_await unmapped(withBody("POST", QStringLiteral("/accounts/arrivals"), body));
}

QCoro::Task<std::vector<Collaborator>> ApiClient::getCollaborators() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/collaborators")), [](const Json& o) {
        return readCollaboratorsAnswer(o).collaborators;
    });
}

QCoro::Task<Collaborator> ApiClient::inviteCollaborator(QString email, std::optional<CollaboratorPermissions> permissions,
                                                        QString role) {
    Json body = Json::object();
    body["email"] = fromQString(email);
    body["role"] = fromQString(role);
    // Permissions are optional in the request, while email and role are sent each time, even when
    // empty.
    if (permissions) body["permissions"] = permissions->toJson();
    co_return co_await run(withBody("POST", QStringLiteral("/accounts/collaborators"), body),
                           [](const Json& o) { return Collaborator::fromJson(jr::reqObject(o, "collaborator")); });
}

QCoro::Task<> ApiClient::removeCollaborator(QString collaboratorId) {
    co_await direct(request("DELETE", QStringLiteral("/accounts/collaborators/") + segment(collaboratorId)));
}

}  // namespace quandrel

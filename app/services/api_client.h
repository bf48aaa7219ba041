#pragma once
// The only road from the app to the service's REST interface. One client serves one server
// address, language and token; every operation sends one request, reads the answer's JSON
// object into a record and fails only with ApiException. Callers take the current client at
// the moment of each call and keep none across a change of session.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/account_records.h"
#include "models/admin_records.h"
#include "models/app_user.h"
#include "models/assistant_records.h"
#include "models/buy_recommendation.h"
#include "models/external_price.h"
#include "models/balance_records.h"
#include "models/blocker.h"
#include "models/collaborator_records.h"
#include "models/community_post.h"
#include "models/conversation.h"
#include "models/figures_answers.h"
#include "models/health_records.h"
#include "models/history_records.h"
#include "models/item_operations.h"
#include "models/item_records.h"
#include "models/line_explanation.h"
#include "models/log_entry.h"
#include "models/money_insights.h"
#include "models/overview.h"
#include "models/portfolio_records.h"
#include "models/oracle_records.h"
#include "models/pay_password_check.h"
#include "models/person.h"
#include "models/record_readers.h"
#include "models/settings_blocks.h"
#include "models/settings_records.h"
#include "models/session_records.h"
#include "models/steam_records.h"
#include "platform/async_utils.h"
#include "services/api_exception.h"
#include "services/http_client.h"
#include "services/money_transfers.h"
#include "services/rouble_prices.h"
#include "services/server_reach.h"

namespace quandrel {

struct MarketAccount;

// A reader that holds nothing (a function, or a lambda that captures nothing) reads only the
// answer it is handed, so a large answer is read on a worker thread. A reader that touches
// anything else (a shared store) captures what it touches and is read on the calling thread.
template <class F>
concept ReadsAlone = std::is_empty_v<std::remove_cvref_t<F>> || std::is_pointer_v<std::remove_cvref_t<F>>;

class ApiClient final : public std::enable_shared_from_this<ApiClient> {
public:
    using Query = QList<std::pair<QString, QString>>;

    static std::shared_ptr<ApiClient> create(QString baseUrl, QString languageCode, std::optional<QString> token,
                                             bool reportsReach = false);
    ~ApiClient();

    [[nodiscard]] const QString& baseUrl() const { return _baseUrl; }
    [[nodiscard]] const QString& languageCode() const { return _languageCode; }
    [[nodiscard]] const std::optional<QString>& token() const { return _token; }
    [[nodiscard]] bool isClosed() const { return _closed; }
    [[nodiscard]] bool hasReachProbe() const { return _hasReachProbe; }
    // The names of the steps, in the order they run.
    [[nodiscard]] QStringList steps() const { return _http->interceptorNames(); }
    [[nodiscard]] HttpClient& http() const { return *_http; }

    // English only for exactly "en".
    [[nodiscard]] QString t(const Text& text) const;

    // Hands the client to the retirement list; it keeps serving and is closed by the first
    // later retirement that finds it at least 90 s old.
    void retire(std::optional<QDateTime> now = std::nullopt);
    // Closes every retired client whose grace has passed; gives how many still wait.
    static int closeRetired(std::optional<QDateTime> now = std::nullopt);
    [[nodiscard]] static int retiredCount();
    static constexpr qint64 kRetireGraceSeconds = 90;
    void close();

    // The shared runner of every operation: sends the request, requires a JSON object and
    // reads it with parse. Every failure leaves as ApiException. The reader owns nothing (a
    // function, a captureless lambda, or one capturing the caller's locals by reference), so
    // it can be written inside the co_await that waits for it. An answer of
    // HttpResponse::kDecodeAsideBytes or more is parsed and, by a reader that ReadsAlone, read
    // on a worker thread; only the record comes back.
    template <OwnsNothing Parse>
    auto run(HttpRequest request, Parse parse) -> QCoro::Task<std::invoke_result_t<Parse&, const Json&>>;
    // Its own request; the answer's body is not read; failures mapped as by run.
    QCoro::Task<> direct(HttpRequest request);
    // Failures reach the caller as the HTTP client raised them (HttpFailure).
    QCoro::Task<> unmapped(HttpRequest request);

    // Request builders. A path value fills exactly one segment; "." and ".." are written
    // encoded, so they stay a value and never read as the current or the parent folder.
    [[nodiscard]] static QString segment(const QString& value);
    // "/accounts/<id>" followed by tail.
    [[nodiscard]] static QString accountPath(const QString& accountId, const char* tail = "");
    [[nodiscard]] static HttpRequest request(QByteArray method, QString path, Query query = {});
    [[nodiscard]] static HttpRequest withBody(QByteArray method, QString path, const Json& body);

    // ---- Session and security ----
    QCoro::Task<LoginResult> login(QString email, QString password);
    QCoro::Task<SignedIn> verifySecondFactor(QString challenge, QString code);
    QCoro::Task<> resendLoginCode(QString challenge);
    QCoro::Task<AppUser> me();
    QCoro::Task<SignedIn> renewSession();
    QCoro::Task<> logout();
    QCoro::Task<SignedIn> logoutAll();
    QCoro::Task<SignedIn> registerUser(QString email, QString password, std::optional<QString> referralCode);
    QCoro::Task<> forgotPassword(QString email);
    QCoro::Task<SignedIn> resetPassword(QString email, QString code, QString password, std::optional<QString> totpCode);
    QCoro::Task<PasswordChanged> changePassword(QString currentPassword, QString newPassword);
    QCoro::Task<AppUser> confirmEmail(QString code);
    QCoro::Task<> sendEmailVerification();
    QCoro::Task<TotpSetup> totpSetup(std::optional<QString> currentCode, QString password);
    QCoro::Task<TotpEnabled> totpEnable(QString code, QString password);
    QCoro::Task<AppUser> totpDisable(QString password);
    QCoro::Task<QStringList> renewRecoveryCodes(QString code, QString password);
    QCoro::Task<qint64> recoveryCodesLeft();
    QCoro::Task<ServiceTerms> serviceTerms();
    QCoro::Task<AppUser> acceptTerms(QString version);
    QCoro::Task<AppUser> setDisplayName(QString displayName);
    QCoro::Task<VpnToken> vpnToken();
    QCoro::Task<ReferralStats> getReferralStats();
    // Sent directly; failures are the HTTP client's own.
    QCoro::Task<> countDemoOpen();

    // ---- Accounts and bots ----
    QCoro::Task<std::vector<MarketAccount>> getAccounts();
    QCoro::Task<MarketAccount> createAccount(QString apiKey, QString currency, QString label);
    QCoro::Task<> deleteAccount(QString accountId);
    QCoro::Task<MarketAccount> setAutoMode(QString accountId, bool value);
    QCoro::Task<MarketAccount> setAutoTrackNewItems(QString accountId, bool value);
    QCoro::Task<MarketAccount> setAutoListUnlistedItems(QString accountId, bool value);
    QCoro::Task<BotStatus> startBot(QString accountId);
    QCoro::Task<BotStatus> stopBot(QString accountId);
    QCoro::Task<CountedResult> bulkToggleBots(bool start);
    QCoro::Task<CountedResult> bulkSetAutoTrackNewItems(bool enabled);
    QCoro::Task<> setDailyTradeLimit(QString accountId, std::optional<qint64> limit);
    QCoro::Task<> setAutoBuyDailyCap(QString accountId, std::optional<qint64> dailyCapMinor);
    QCoro::Task<qint64> unlistItems(QString accountId, QString marketHashName);
    QCoro::Task<EmergencySellResult> emergencySell(QString accountId, bool allowUnderBreakEven, double discountPercent);
    // Waits up to 90 s for the answer.
    QCoro::Task<SelfCheckResult> runSelfCheck();
    QCoro::Task<VacationMode> vacation();
    QCoro::Task<VacationMode> startVacation(QDateTime until);
    QCoro::Task<VacationMode> endVacation();
    QCoro::Task<std::optional<MonthlyGoal>> goal();
    QCoro::Task<std::optional<MonthlyGoal>> setGoal(qint64 monthlyMinor);
    QCoro::Task<> clearGoal();
    QCoro::Task<UserStanding> standing();
    QCoro::Task<OnboardingProgress> onboarding();
    // The same answer as the server wrote it, for views that read its steps key by key.
    QCoro::Task<Json> onboardingAnswer();
    QCoro::Task<bool> setOnboardingNudges(bool enabled);
    QCoro::Task<> countArrival(QString from, std::optional<QString> open = std::nullopt);
    QCoro::Task<std::vector<Collaborator>> getCollaborators();
    QCoro::Task<Collaborator> inviteCollaborator(QString email, std::optional<CollaboratorPermissions> permissions,
                                                 QString role);
    QCoro::Task<> removeCollaborator(QString collaboratorId);

    // ---- Messages, support and community ----
    QCoro::Task<std::vector<Conversation>> getConversations();
    QCoro::Task<MessageThread> getThread(QString userId);
    // Sent directly: the answer is not read.
    QCoro::Task<> sendMessage(QString userId, QString text);
    QCoro::Task<std::vector<Person>> getPeople();
    // The messages as the server sent them (the views read `fromMe` and `text`).
    QCoro::Task<std::vector<Json>> supportThread();
    QCoro::Task<> sendSupportTicket(QString text, std::optional<QString> topic = std::nullopt);
    // Answers to frequent questions matching the search; an empty search sends no query.
    QCoro::Task<std::vector<Json>> supportFaq(QString search);
    QCoro::Task<std::vector<CommunityPost>> getCommunity();
    QCoro::Task<> postCommunity(QString text);
    QCoro::Task<> deleteCommunityPost(QString postId);

    // ---- Money transfers ----
    // Gets the fresh key before the one resend after "idempotency_key_reused"; the caller keeps
    // it for any later retry of the same move.
    using OnNewKey = std::function<void(const QString& key)>;
    // Gets each re-keyed leg, carrying its new key, before the resend of those legs goes out.
    using OnNewLegKey = std::function<void(const CollectLeg& leg)>;
    // The key travels as "Idempotency-Key" on every send of this move. A move whose outcome is
    // not known (no answer, 202, "unknown", 409 "in_progress") fails as TransferUnknownException.
    // keyUnconfirmed: the key went out before without a known outcome; a reused-key refusal then
    // hands over a fresh key without sending, and fails as not known.
    QCoro::Task<> transferMoney(qint64 amount, QString fromAccountId, std::optional<QString> idempotencyKey,
                                OnNewKey onNewKey, std::optional<QString> toAccountId,
                                std::optional<QString> payPassword = std::nullopt,
                                std::optional<QString> toApiKey = std::nullopt, bool keyUnconfirmed = false);
    // One result per leg, in the order sent. When the resend of re-keyed legs fails, the first
    // round's results stay, with the resent legs refused or unknown. Raises CollectRouteMissing
    // for a 404 that names neither account. A leg of unconfirmedSources (its key went out before
    // without a known outcome) refused as reused gets its fresh key unsent and reads "unknown".
    QCoro::Task<std::vector<CollectLegResult>> collectMoney(std::vector<CollectLeg> legs, QString toAccountId,
                                                            OnNewLegKey onNewKey,
                                                            QSet<QString> unconfirmedSources = {});

    // ---- Account figures ----
    QCoro::Task<Overview> getOverview(qint64 days = 30);
    // Waits up to 60 s for the answer; force asks the server to read the market anew.
    QCoro::Task<BalancesAnswer> getBalances(bool force = false);
    QCoro::Task<HealthSummary> getHealthSummary();
    QCoro::Task<std::vector<HealthIssue>> getHealthIssues();
    // The values of the issue being dismissed; none is sent as null.
    QCoro::Task<> dismissHealthIssue(std::optional<QString> accountId, std::optional<QString> assetId,
                                     std::optional<QString> type);
    // days 0 is sent as "all"; from and to only when both are given.
    QCoro::Task<SalesStats> getSalesStats(qint64 days, std::optional<QDateTime> from = std::nullopt,
                                          std::optional<QDateTime> to = std::nullopt);
    QCoro::Task<SalesHistoryPage> getSalesHistory(qint64 days, qint64 limit, qint64 offset = 0);
    // Waits up to 180 s for the answer.
    QCoro::Task<PortfolioAnswer> getPortfolio(bool force = false);
    QCoro::Task<std::vector<PortfolioSnapshotPoint>> getPortfolioHistory(qint64 days);
    QCoro::Task<std::optional<PortfolioRisk>> getPortfolioRisk();
    // Raw answers: the views read their keys.
    QCoro::Task<Json> getSettlements();
    QCoro::Task<std::vector<LogEntry>> getLogs(QString accountId, qint64 limit);
    // Waits up to 90 s for the answer.
    QCoro::Task<std::vector<InventoryGroup>> getInventory(QString accountId, bool force = false);
    QCoro::Task<std::vector<CheckoutHistoryEntry>> getCheckoutHistory(QString accountId, QString currency);
    QCoro::Task<RateLimitStats> getRateLimitStats(QString accountId);
    QCoro::Task<BuyerHistory> getBuyerHistory(QString steamId64);
    // The objects of "notifications"; other elements are dropped.
    QCoro::Task<std::vector<Json>> getNotificationHistory();
    QCoro::Task<std::vector<AuditLogEntryModel>> getAuditLog(qint64 limit, bool securityOnly, QString who);
    QCoro::Task<Json> missedSales();
    QCoro::Task<WhyNotSelling> getWhyNotSelling(QString marketHashName);
    QCoro::Task<Json> getVenueDeposits();
    // clientId is renewed by the caller only after a successful addition, so a repeated send
    // carries the same one.
    QCoro::Task<Json> addVenueDeposit(QString clientId, QString note, QDateTime paidAt, qint64 rubMinor,
                                      qint64 usdCents, QString venue);
    QCoro::Task<> deleteVenueDeposit(QString depositId);
    // The file's bytes in one piece; the send may take 60 s.
    QCoro::Task<Json> readBankStatement(QByteArray fileBytes);

    // ---- Money insights ----
    // The record is read after the request: an answer that does not fit it fails with the plain
    // reading failure (JsonReadError), not the unexpected-answer one.
    QCoro::Task<LossCauseReport> getLossCauses(qint64 days);
    QCoro::Task<WhatIfSell> getWhatIfSell(bool fresh);
    QCoro::Task<std::vector<AccountPnl>> getPnlByAccount();

    // ---- Payment password and Steam ----
    // ---- Account keys and the payment password ----
    // Keys are sent trimmed; a failure shows the server's message or the call's own text.
    QCoro::Task<> setAccountWaxpeerKey(QString accountId, QString apiKey);
    QCoro::Task<> setAccountAimMarketKey(QString accountId, QString apiKey);
    QCoro::Task<> setAccountLisSkinsKey(QString accountId, QString apiKey);
    QCoro::Task<> replaceAccountMarketKey(QString accountId, QString apiKey);
    QCoro::Task<> removeAccountWaxpeerKey(QString accountId);
    QCoro::Task<> removeAccountAimMarketKey(QString accountId);
    QCoro::Task<> removeAccountLisSkinsKey(QString accountId);
    // The password is sent exactly as given; none when the server did not check it yet.
    QCoro::Task<std::optional<PayPasswordCheck>> setPayPassword(QString accountId, QString payPassword);
    QCoro::Task<PayPasswordCheck> checkPayPassword(QString accountId);
    // None removes the proxy; gives the proxy's outgoing address when the server names one.
    QCoro::Task<std::optional<QString>> setSteamProxy(QString accountId, std::optional<QString> proxyUrl);

    // ---- Settings ----
    QCoro::Task<ApiKeyStatus> getApiKeyStatus();
    // The whole key, which only this answer ever carries.
    QCoro::Task<QString> generateApiKey();
    QCoro::Task<> revokeApiKey();
    QCoro::Task<bool> getCsfloatConfigured();
    QCoro::Task<> setCsfloatApiKey(QString apiKey);
    QCoro::Task<> removeCsfloatApiKey();
    QCoro::Task<bool> getLisSkinsConfigured();
    QCoro::Task<> setLisSkinsApiKey(QString apiKey);
    QCoro::Task<> removeLisSkinsApiKey();
    QCoro::Task<WebhookConfig> getWebhookConfig();
    QCoro::Task<> setWebhookUrl(QString url);
    QCoro::Task<> removeWebhook();
    QCoro::Task<TelegramConfig> getTelegramConfig();
    // A chat id is sent only when given and not empty.
    QCoro::Task<> setTelegramConfig(QString botToken, QString password, std::optional<QString> chatId = std::nullopt);
    QCoro::Task<> testTelegramConfig();
    QCoro::Task<> removeTelegramConfig();
    QCoro::Task<> setTelegramMuteInfoNotifications(bool mute);
    QCoro::Task<std::vector<BlacklistedBuyer>> getBlacklistedBuyers();
    // An empty reason is left out.
    QCoro::Task<BlacklistedBuyer> addBlacklistedBuyer(QString steamId64, QString reason = {});
    // By the entry's id, not the buyer's SteamID64.
    QCoro::Task<> removeBlacklistedBuyer(QString entryId);
    QCoro::Task<ConsolidationSettings> getConsolidationSettings();
    QCoro::Task<> setConsolidationSettings(bool enabled, std::optional<QString> treasuryAccountId,
                                           std::optional<qint64> thresholdMinor);
    // None: no limit.
    QCoro::Task<std::optional<qint64>> getRiskLimitPct();
    QCoro::Task<> setRiskLimitPct(std::optional<qint64> limitPct);
    QCoro::Task<std::vector<TrackedItemSettingsHistoryEntry>> getItemSettingsHistory(QString itemId);
    QCoro::Task<TrackedItem> rollbackItemSettings(QString itemId, QString entryId);

    // ---- Administration ----
    QCoro::Task<std::vector<AdminUser>> adminUsers();
    QCoro::Task<> adminApproveUser(QString userId);
    QCoro::Task<> adminRevokeUser(QString userId);
    // The body holds the e-mail when given and force only when forced; else it is empty.
    QCoro::Task<> adminDeleteUser(QString userId, std::optional<QString> confirmEmail = std::nullopt, bool force = false);
    QCoro::Task<> adminReset2fa(QString userId);
    // "developer", "member" or none; gives the provisioning message when the server wrote one.
    QCoro::Task<std::optional<QString>> adminSetTeamRole(QString userId, std::optional<QString> role);
    QCoro::Task<> adminSetCommissionExempt(QString userId, bool exempt);
    QCoro::Task<WinBackReport> adminWinBack();
    QCoro::Task<WinBackSent> adminSendWinBack(QString userId, std::optional<QString> text = std::nullopt);
    QCoro::Task<ServiceFeeConfig> adminServiceFee();
    QCoro::Task<ServiceFeeConfig> adminSetFeeRecipient(QString accountId);
    QCoro::Task<HeartbeatReport> adminHeartbeats();
    // Stops (true) or restarts the whole fleet; gives how many bots it touched.
    QCoro::Task<qint64> fleetToggle(bool stop);
    QCoro::Task<ChallengerShadow> adminChallengerShadow(QString ranker);
    // The file's bytes ("csv" or "html"); a failure is told by its status alone.
    QCoro::Task<QByteArray> exportShowcase(QString format);

    // ---- Team workspace ----
    QCoro::Task<TeamOverview> teamOverview();
    QCoro::Task<TaskDetail> teamTask(qint64 number);
    // The new task's number, 0 when the server names none.
    QCoro::Task<qint64> teamCreateTask(QString title, QString body, QString kind);
    QCoro::Task<> teamAssignTask(qint64 number, bool take);
    QCoro::Task<> teamMoveTask(qint64 number, QString state);
    QCoro::Task<> teamTaskComment(qint64 number, QString body);
    QCoro::Task<ProposalDetail> teamProposal(qint64 number);
    QCoro::Task<FileDiff> teamProposalDiff(qint64 number, QString path);
    QCoro::Task<> teamProposalComment(qint64 number, QString body);
    // "approve" or "changes".
    QCoro::Task<> teamReview(qint64 number, QString decision, QString body);
    // The commit looked at and the authenticator's code; gives the state of the acceptance.
    QCoro::Task<QString> teamAccept(qint64 number, QString sha, QString code);
    QCoro::Task<> teamReject(qint64 number, QString reason);

    // ---- Steam Guard of one account ----
    // The seconds must be a whole number.
    QCoro::Task<SteamGuardCode> getSteamGuardCode(QString accountId);
    QCoro::Task<std::vector<PendingConfirmation>> getPendingConfirmations(QString accountId);
    // Sends the confirmation's id and nonce back; true accepts, false declines.
    QCoro::Task<> respondToConfirmation(QString accountId, QString confirmationId, QString nonce, bool accept);
    QCoro::Task<> respondToConfirmation(QString accountId, PendingConfirmation confirmation, bool accept);
    // The authenticator file and the backup of all accounts, as the server wrote them.
    QCoro::Task<Json> exportMaFile(QString accountId);
    QCoro::Task<Json> exportSteamGuardBackup();
    // The file's text goes as it is; the client does not look inside.
    QCoro::Task<> importMaFile(QString accountId, QString mafileContent);
    // The access token is sent only when the caller has one.
    QCoro::Task<> submitSteamGuardQrSession(QString accountId, QString steamId, QString refreshToken,
                                            std::optional<QString> accessToken = std::nullopt);
    QCoro::Task<> removeSteamGuard(QString accountId);
    // Gives the hint of the phone the SMS goes to, when the server has one.
    QCoro::Task<std::optional<QString>> beginAddAuthenticator(QString accountId);
    // Gives the revocation code.
    QCoro::Task<QString> finalizeAddAuthenticator(QString accountId, QString smsCode);
    // The server-relayed sign-in: the password step's answer as it came, the code (emailCode for
    // one Steam sent by e-mail) and the status, "pending" until Steam confirms.
    QCoro::Task<Json> steamWebLoginPassword(QString accountId, QString accountName, QString password);
    QCoro::Task<> steamWebLoginCode(QString accountId, QString token, QString code, bool emailCode);
    QCoro::Task<QString> steamWebLoginStatus(QString accountId, QString token);

    // ---- Steam set-up before a market account ----
    // A readable server message wins over a known code; the call's own text when neither.
    QCoro::Task<SteamSetupStatus> steamSetupStatus();
    // A server without the list answers from its status.
    QCoro::Task<std::vector<SteamSetupView>> steamSetups();
    // True sends DELETE (session-only off), false POST.
    QCoro::Task<> steamSetupSessionOnly(bool turnOff);
    QCoro::Task<Json> steamSetupLoginPassword(QString accountName, QString password);
    QCoro::Task<> steamSetupLoginCode(QString token, QString code, bool emailCode);
    QCoro::Task<QString> steamSetupLoginStatus(QString token);
    QCoro::Task<SteamGuardCode> steamSetupGuardCode();
    QCoro::Task<Json> steamSetupMaFile();
    QCoro::Task<std::optional<QString>> steamSetupAuthenticatorBegin();
    // The answer as it came: its revocation code and authenticator file, when present.
    QCoro::Task<Json> steamSetupAuthenticatorFinalize(QString smsCode);
    QCoro::Task<> steamSetupTransferBegin();
    QCoro::Task<Json> steamSetupTransferFinalize(QString smsCode);
    // The SMS step of either road: moving the authenticator already on Steam (which gives no
    // phone hint) or adding a new one.
    QCoro::Task<std::optional<QString>> steamSetupSmsBegin(bool transfer);
    QCoro::Task<Json> steamSetupSmsFinalize(bool transfer, QString smsCode);
    QCoro::Task<QString> steamSetupTradeLink();
    QCoro::Task<> steamSetupAttach(QString accountId);
    QCoro::Task<> steamSetupReset();
    // The address of Steam's OpenID sign-in page.
    QCoro::Task<QString> startSteamOpenId(QString accountId);

    // ---- Assistant ----
    QCoro::Task<QString> oracleChatStart(QString text, QString facts, Json history, std::optional<Json> plan,
                                         std::optional<QString> skin, QStringList asks = {});
    QCoro::Task<OracleChatPoll> oracleChatPollFull(QString id);
    QCoro::Task<std::optional<OracleAction>> oracleAct(QString text);
    QCoro::Task<OracleUnderstanding> oracleUnderstandFull(QString text);
    QCoro::Task<std::optional<OracleGuide>> oracleGuide(QString text);
    QCoro::Task<QString> oracleSummarise(QString question, QString answer, QString lang);
    QCoro::Task<OracleScreenshotReading> oracleScreenshot(QByteArray bytes);
    QCoro::Task<bool> oracleScreenshotAvailable();
    QCoro::Task<std::vector<OracleTurn>> oracleThread();
    QCoro::Task<std::optional<QString>> oracleThreadAppend(std::optional<QString> card, QString role, QString text,
                                                           std::optional<QString> title, bool understood);
    QCoro::Task<> oracleThreadRemove(QStringList ids);
    QCoro::Task<> oracleThreadClear();
    QCoro::Task<std::optional<QString>> oracleFeedback(std::optional<QString> command, bool free, bool good,
                                                       std::optional<QString> layer, QString question,
                                                       std::optional<QString> text, std::optional<QString> title);
    QCoro::Task<> oracleFeedbackReason(QString id, QString reason);
    QCoro::Task<> oracleRephrased(QString id, QString question, QString layer);
    QCoro::Task<OracleLearnResult> oracleLearn(QString id, QString signal);
    QCoro::Task<std::vector<OracleLesson>> oracleLessons();
    QCoro::Task<std::vector<OracleLearnedLesson>> oracleLearned();
    QCoro::Task<> oracleUndoLearned(QString key);
    QCoro::Task<OracleDislikes> oracleDislikes();
    QCoro::Task<std::optional<QString>> oracleTeach(QString text, QString command);
    // None when the answer holds no explanation object.
    QCoro::Task<std::optional<LineExplanation>> explainLine(QString text);
    QCoro::Task<OracleMisses> oracleMissesFull();
    QCoro::Task<OracleSchedules> oracleSchedules();
    QCoro::Task<OracleSchedule> oracleScheduleAdd(QString question, QString time, QString days);
    QCoro::Task<> oracleScheduleDelete(QString id);

    // ---- Reports ----
    // The report is read after the request: an answer that does not fit it fails with the plain
    // reading failure (JsonReadError), not the unexpected-answer one. fresh asks for a report
    // built anew.
    QCoro::Task<BusinessReport> getBusinessReport(qint64 days, bool fresh = false);
    QCoro::Task<PerformanceReport> getPerformance(qint64 days);
    // Paged: offset is the number of rounds already shown; the skin is sent only when given.
    QCoro::Task<TradeRoundsReport> getTradeRounds(qint64 days, qint64 limit,
                                                  std::optional<QString> marketHashName = std::nullopt,
                                                  qint64 offset = 0);
    QCoro::Task<TaxReport> getTaxReport(qint64 year);
    // The files come as the server wrote them. A failure is told by its status alone, and a
    // confirmation the server asks for is not taken for one: it fails like any refusal.
    QCoro::Task<QByteArray> exportTaxReportCsv(qint64 year);
    // days 0 is sent as "all".
    QCoro::Task<QByteArray> exportSalesCsv(qint64 days);
    // The purchases of the days from and to, both included; the answer as it came.
    QCoro::Task<Json> getCostReport(QDate from, QDate to);
    QCoro::Task<QByteArray> exportCostReportCsv(QDate from, QDate to);
    // month is "yyyy-MM" as the views form it in Moscow time; none asks for the server's own
    // choice (last month). The answer as it came.
    QCoro::Task<Json> monthlyReport(std::optional<QString> month = std::nullopt);
    // Gives the setting the server reports, else the value sent.
    QCoro::Task<bool> setMonthlyReportEnabled(bool enabled);
    // The verdict "good" or "bad"; a reason only when given. Gives the rating as saved, none
    // when the answer holds none.
    QCoro::Task<std::optional<Json>> setMonthlyRating(QString month, QString verdict,
                                                      std::optional<QString> reason = std::nullopt);
    QCoro::Task<ServiceFeeStatement> serviceFeeStatement();
    QCoro::Task<FeeCollectionOutcome> collectServiceFee(QString accountId);
    // The trade written out as a text for a dispute.
    QCoro::Task<QString> exportTradeForDispute(QString tradeId);

    // ---- Decision and capital analytics ----
    // Strict readers: one element that breaks them fails the whole answer as unexpected.
    // The decisions of the last 60 days.
    QCoro::Task<DecisionReport> getDecisionReport();
    QCoro::Task<CapitalPlan> getCapitalPlan(qint64 days);
    QCoro::Task<ElasticityReport> getElasticity(qint64 days);
    QCoro::Task<RestockReport> getRestock(qint64 days);
    // The rows carry no currency: the views show them in the one they choose.
    QCoro::Task<std::vector<CrossMarketRow>> getCrossMarket();
    // The skins whose sales failed most in the last 30 days.
    QCoro::Task<std::vector<SkinCompletion>> getFailingSkins();
    // The skins pushed out of sale in the last 7 days and the money missed in all.
    QCoro::Task<PricingLosses> getPricingLosses();
    QCoro::Task<StuckStockReport> getStuckStock();

    // ---- Items ----
    QCoro::Task<std::vector<TrackedItem>> getItems();
    // No account: an item shared by all the user's accounts (sent as null).
    QCoro::Task<TrackedItem> createItem(std::optional<QString> accountId, QString marketHashName, qint64 minPrice,
                                        qint64 undercutStep);
    // Sends only what the change gives; a stale expectedVersion fails with "version_conflict".
    QCoro::Task<TrackedItem> updateItem(QString itemId, ItemSettingsChange change);
    // Sent directly: any 2xx answer, an empty one too, is success.
    QCoro::Task<> deleteItem(QString itemId);
    // scope: sharedListingScope() or accountListingScope(id). Gives how many accounts it targets.
    QCoro::Task<qint64> bulkListItem(QString currency, qint64 initialPrice, QString marketHashName, qint64 minPrice,
                                     Json scope, std::optional<qint64> quantity = std::nullopt,
                                     std::optional<qint64> frontVisibleCount = std::nullopt,
                                     std::optional<qint64> purchasePrice = std::nullopt);
    QCoro::Task<SkinSellingResult> setSkinSelling(QString marketHashName, bool selling);
    // Each gives how many skins changed.
    QCoro::Task<qint64> setSkinsSellingBulk(QStringList marketHashNames, bool selling);
    QCoro::Task<qint64> setSkinsAggressiveSale(QStringList marketHashNames, bool aggressive);
    // Gives how many copies took the price.
    QCoro::Task<qint64> setSkinPurchasePrice(QString marketHashName, qint64 purchasePrice, QString currency);
    QCoro::Task<SuggestedFloor> getSuggestedFloor(QString marketHashName, QString currency);
    // None when the server has no float pricing set up or no suggestion for this float.
    QCoro::Task<std::optional<qint64>> getFloatPriceSuggestionMinor(QString marketHashName, double floatValue,
                                                                    QString currency);
    QCoro::Task<SuggestedDecoyCount> getSuggestedDecoyCount(QString marketHashName);
    // Waits up to 20 s for the answer.
    QCoro::Task<ItemFloatInfo> getItemFloat(QString accountId, QString assetId);
    // By asset id.
    QCoro::Task<QMap<QString, AssetCopyInfo>> getCopiesInfo(QString accountId, QStringList assetIds);
    QCoro::Task<PolicySimulationResult> simulatePolicy(QString marketHashName, qint64 minPrice, qint64 undercutStep,
                                                       std::optional<qint64> frontVisibleCount = std::nullopt);
    // The backup of every policy, as the server wrote it; importItems takes it back unchanged.
    QCoro::Task<Json> exportItems();
    QCoro::Task<ItemsImportResult> importItems(Json backup);
    // Notes that the user went to buy the skin. Never fails: callers start it and carry on.
    QCoro::Task<> recordBuyIntent(BuyRecommendation recommendation);
    // None clears the answer; gives the reason the server kept.
    QCoro::Task<std::optional<QString>> setBuyRowAnswer(QString marketHashName, std::optional<QString> reason);
    // The stored answers by skin, as the server sent them.
    QCoro::Task<Json> buyRowAnswers();
    QCoro::Task<> watchSkin(QString marketHashName, double minPercent);
    QCoro::Task<> unwatchSkin(QString marketHashName);

    // ---- Market data ----
    // The filters of the buy recommendations; each is sent only when set. The lists are sets:
    // sent sorted, each name once.
    struct BuyFilters {
        QString sort = QStringLiteral("percent");  // sent also when empty
        std::optional<double> minProfitPerCopy;
        std::optional<double> minUnitCost;
        std::optional<double> maxUnitCost;
        std::optional<double> minSalesPerWeek;
        std::optional<double> minProfitPercent;
        QStringList rarities;
        QStringList venues;
        QStringList kinds;
        std::optional<QString> search;      // trimmed; a blank one is not sent
        std::optional<QString> collection;  // trimmed; a blank one is not sent
        bool onlyRising = false;
        bool excludeTracked = false;
        bool excludeSpiked = false;
        bool onlyPump = false;
        bool onlySwap = false;
        bool onlyFlip = false;
        bool onlyCycle = false;
        bool noSweep = false;
        bool onlyWatched = false;
        bool verify = false;
    };
    QCoro::Task<BuyRecommendationsResult> getBuyRecommendations(qint64 limit);
    QCoro::Task<BuyRecommendationsResult> getBuyRecommendations(qint64 limit, BuyFilters filters);
    QCoro::Task<SkinBoard> getSkinBoard();
    // The copies of one skin as the server sent them.
    QCoro::Task<Json> getSkinCopies(QString marketHashName);
    QCoro::Task<PriceHistory> getPriceHistory(QString hashName, qint64 days);
    // The excluded accounts are sent only when there are some.
    QCoro::Task<MarketPrice> getMarketPrice(QString accountId, QStringList excludeAccountIds, QString hashName);
    QCoro::Task<MarketTrends> getMarketTrends();
    // In roubles.
    QCoro::Task<SteamMarketPrice> getSteamMarketPrice(QString marketHashName);
    // Raw answers: their callers read the keys.
    QCoro::Task<Json> getSteamArbitrage();
    QCoro::Task<Json> getPriceWars();
    QCoro::Task<CrossAccountArbitrage> getCrossAccountArbitrage();
    QCoro::Task<VenueScorecard> getVenueScorecard();
    // Sent directly: failures reach the caller as the HTTP client raised them (HttpFailure), a
    // malformed answer as JsonReadError. The buy queue ignores both.
    QCoro::Task<QStringList> lisPurchasesSince(QDateTime since);
    // Icon addresses by market hash name; none where the server knows no icon.
    QCoro::Task<QMap<QString, std::optional<QString>>> getIcons(QStringList hashNames);
    // Outside reference prices; none where the server has no price. The currency is sent only
    // when given.
    QCoro::Task<QMap<QString, std::optional<ExternalPrice>>> getExternalPrices(
        QStringList hashNames, std::optional<QString> currency = std::nullopt);
    // Each skin's direct links by link kind ("lis", "market", "steam").
    QCoro::Task<QMap<QString, QMap<QString, QString>>> getVenueLinks(QStringList names);
    // True only when the server says it accepted the observation.
    QCoro::Task<bool> postVenueRateObservation(VenueRateObservation observation);
    // The service's partner parameters per venue, as the server sent them (read by PartnerLinks).
    QCoro::Task<Json> getVenuePartners();

    // ---- Sales and strategy analytics ----
    QCoro::Task<SalesChart> getSalesChart(QString marketHashName, ChartPeriod period);
    QCoro::Task<SalesHeatmap> getSalesHeatmap();
    // Listings unsold for 14 days.
    QCoro::Task<std::vector<StaleListingGroup>> getStaleListings();
    QCoro::Task<StrategyBenchmark> getStrategyBenchmark();
    QCoro::Task<StrategyInsights> getStrategyInsights();
    // None while the server has no forecast for the skin.
    QCoro::Task<std::optional<LiquidityForecast>> getLiquidityForecast(QString marketHashName);
    QCoro::Task<ForecastScore> getForecastScore();
    QCoro::Task<CraftRecommendations> getCraftRecommendations();
    QCoro::Task<CraftPrepareResult> craftPrepare(QString accountId, QString collectionName, QString marketHashName);

    // ---- Blockers and the server-relayed Steam sign-in ----
    // The account problems only the user can fix, and whether they keep the user out.
    QCoro::Task<BlockersAnswer> getBlockers();

    // ---- Setup checklist, message kinds and statement import ----
    QCoro::Task<MessageKindsForm> messageKinds();
    // One change (MessageKindsForm::kindChange or quietHoursChange), sent with POST; the answer
    // is the whole form after it.
    QCoro::Task<MessageKindsForm> changeMessageKinds(Json change);

    // ---- Desktop store: assistant, market, account and team reads ----
    // The answer object of a GET, for reads whose callers take the keys themselves.
    QCoro::Task<Json> getJson(QString path, Query query = {});
    // DELETE when the method reads "DELETE" in any case, else POST with the body.
    QCoro::Task<Json> sendJson(QString method, QString path, Json data = Json::object());

    // The terms of model jobs, shared by every client: at most 20 jobs, oldest out first.
    [[nodiscard]] static OracleChatTerms& chatTerms();

private:
    ApiClient(QString baseUrl, QString languageCode, std::optional<QString> token);
    void setUp(bool reportsReach);
    [[noreturn]] void rethrowMapped(std::exception_ptr failure) const;
    static QCoro::Task<> probeHealth(std::weak_ptr<HttpClient> client);
    QCoro::Task<> transferOnce(qint64 amount, QString fromAccountId, std::optional<QString> idempotencyKey,
                               std::optional<QString> payPassword, std::optional<QString> toAccountId,
                               std::optional<QString> toApiKey);
    QCoro::Task<std::vector<CollectLegResult>> collectOnce(QString toAccountId, std::vector<CollectLeg> legs);

    QString _baseUrl;
    QString _languageCode;
    std::optional<QString> _token;
    std::shared_ptr<HttpClient> _http;
    bool _hasReachProbe = false;
    QPointer<ServerReach> _reach;  // the scope's, which a retired client may outlive
    bool _closed = false;
};

template <OwnsNothing Parse>
auto ApiClient::run(HttpRequest req, Parse parse) -> QCoro::Task<std::invoke_result_t<Parse&, const Json&>> {
    using Result = std::invoke_result_t<Parse&, const Json&>;
    auto self = shared_from_this();
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await _http->fetch(std::move(req));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) rethrowMapped(failure);
    if constexpr (ReadsAlone<Parse>) {
        if (response->body().size() >= HttpResponse::kDecodeAsideBytes) {
            auto aside = readOnWorker(std::exchange(response, std::nullopt).value(), parse);
            co_await aside.finished();
            try {
                co_return aside.take();
            } catch (const ApiException&) {
                throw;
            } catch (...) {
                throw unexpectedFailure(std::current_exception(), _languageCode);
            }
        }
    }
    co_await response->decodeAside();
    try {
        const Json* object = response->jsonObject();
        if (!object) throw JsonReadError("the answer is not a JSON object");
        if constexpr (std::is_void_v<Result>) {
            parse(*object);
            co_return;
        } else {
            co_return parse(*object);
        }
    } catch (const ApiException&) {
        throw;
    } catch (...) {
        throw unexpectedFailure(std::current_exception(), _languageCode);
    }
}

}  // namespace quandrel

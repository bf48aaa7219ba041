/*
 * Keeps the session going from start to sign-out, mostly in coroutines whose results meet in
 * setState, which swaps in a whole new AuthState and emits changed. A call to the server usually
 * goes through a short-lived client built from the current address, language and token. Since a
 * sign-out, another sign-in or the controller's end can fall inside any wait, background answers
 * are checked against the _alive flag and against the token or the AskedFor they began with. A new
 * token goes to the store before it goes to the state, and figures are bound to their owner before
 * the user is published. SessionWatch feeds answers and refusals back in, which start renewals and
 * checks of the token.
 */
#include "state/auth_controller.h"

#include <QTimer>

#include "l10n/session_texts.h"
#include "models/server_address.h"
#include "platform/async_utils.h"
#include "platform/frame_governor.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "services/api_client.h"
#include "services/client_errors.h"
#include "services/demo_server.h"
#include "services/hand_offs.h"
#include "services/last_figures.h"
#include "services/server_reach.h"
#include "services/session_watch.h"
#include "state/session_holders.h"
#include "platform/state_scope.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {
// The controller whose callbacks were registered last. The destructor compares itself with it, so
// an older controller that dies after a newer one was made does not remove the newer one's
// callbacks.
AuthController* gHooked = nullptr;

// Rethrows to get the type back. A failure that is no ApiException gives none, so it equals no
// status: a test for 401 is false and a test for "not 401" is true.
std::optional<int> statusOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.statusCode();
    } catch (...) {
        return std::nullopt;
    }
}

// Needed beside statusOf because none differs from 401 too: in resume this test keeps a failed
// store write, for example, from being taken for an answer of the server.
bool isApiFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException&) {
        return true;
    } catch (...) {
        return false;
    }
}

AuthState withLoading(const AuthState& s, bool loading) { return s.copyWith({.loading = loading}); }

// The stored address meets the check a typed one meets; one that fails it (written by hand or by
// an older build) gives way to the built-in address.
QString usableServerUrl(const QString& stored) {
    return serverAddressFault(stored) == ServerAddressFault::none ? stored.trimmed() : kDefaultServerUrl;
}

// Closes a client of the controller's own once the call that made it ends, whichever way.
struct ClosedWhenDone {
    // Closing in the destructor also covers a throwing co_await. refreshUser closes by hand as
    // well, so close has to bear a second call.
    std::shared_ptr<ApiClient> client;
    ~ClosedWhenDone() { client->close(); }
};
}  // namespace

// The match is exact, so an empty, unknown or differently cased text such as "Light" gives dark.
// Keep the texts in step with themeModeText, whose result setThemeMode stores.
ThemeMode themeModeFromText(const QString& text) {
    if (text == QLatin1String("light")) return ThemeMode::light;
    if (text == QLatin1String("system")) return ThemeMode::system;
    return ThemeMode::dark;
}

// There is no default branch, so a compiler can warn when a mode is added and not handled; dark
// leaves the switch for the shared return.
QString themeModeText(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::dark: break;
    }
    return QStringLiteral("dark");
}

// The callbacks and slots are plain functions that cannot await, so the coroutines they start are
// handed to launch.
AuthController::AuthController(StateScope& scope) : _scope(scope) {
    gHooked = this;
    std::weak_ptr<bool> alive = _alive;
    SessionWatch::setOnAnswered([this, alive] {
        if (alive.lock()) answered();
    });
    SessionWatch::setOnRefused([this, alive](const QString& token) {
        if (alive.lock()) launch(refused(token));
    });
    connect(&scope.get<LocaleHolder>(), &Holder::changed, this, &AuthController::retellError);
    connect(&scope.get<Preferences>(), &Preferences::heldChangesDropped, this, [this] { launch(rereadSettings()); });
}

// Run after a demo's held changes are dropped. Both values are read before either is compared, and
// ClientErrors gets the address together with the holder so the two agree.
QCoro::Task<> AuthController::rereadSettings() {
    // The look and the language were never held; the rest goes back to what is stored.
    const QString url = usableServerUrl(co_await _storage.readServerUrl());
    const bool haptics = co_await _storage.readHapticsEnabled();
    // Set only when changed: a new address rebuilds the session's clients.
    if (_scope.get<ServerUrlHolder>().get() != url) {
        _scope.get<ServerUrlHolder>().set(url);
        ClientErrors::setServerUrl(url);
    }
    if (_scope.get<HapticsHolder>().get() != haptics) _scope.get<HapticsHolder>().set(haptics);
    ShellPerf::reloadEconomy();
}

// Runs on each change of the language holder. If the Russian text is shown and the language
// becomes "en", the English one replaces it; when the text is already right, setState sees an
// equal state and emits nothing.
void AuthController::retellError() {
    if (!_errorTexts || !_state.error) return;
    // Only the error this controller told is told again; a newer one has replaced it.
    if (_state.error != _errorTexts->first && _state.error != _errorTexts->second) return;
    const QString text = languageCode() == QLatin1String("en") ? _errorTexts->second : _errorTexts->first;
    setState(_state.copyWith({.error = text}));
}

// clearError drops the text and the status together. _errorTexts stays, but retellError ignores it
// while no error is shown.
void AuthController::dismissError() {
    if (!_state.error && !_state.errorStatus) return;
    setState(_state.copyWith({.clearError = true}));
}

AuthController::~AuthController() {
    *_alive = false;
    // Coroutines that copied _alive share the flag's storage, so they can still read the false
    // just written after the controller is gone, and then leave its members alone.
    if (gHooked == this) {
        gHooked = nullptr;
        SessionWatch::setOnAnswered({});
        SessionWatch::setOnRefused({});
    }
}

QString AuthController::languageCode() const { return _scope.get<LocaleHolder>().get(); }

// Address, language and token are read at the call, so its place matters: startDemo calls it
// before the demo begins, registerUser again after freshSession. The caller sees to the closing.
std::shared_ptr<ApiClient> AuthController::privateClient() const {
    return ApiClient::create(_scope.get<ServerUrlHolder>().get(), languageCode(), _state.token, false);
}

// An equal state is dropped without a signal, so callers need not compare first. The state is
// assigned before changed goes out, so a listener that reads state() finds the new one.
void AuthController::setState(const AuthState& state) {
    if (state == _state) return;
    _state = state;
    // The user is recorded only when the figures already belong to that id. That is why bindOwner
    // comes before setState elsewhere: the other way round, this update would not be kept for the
    // next start.
    if (_state.token && _state.user && holder<LastFigures>().owner() == _state.user->id)
        holder<LastFigures>().record(QStringLiteral("user"), _state.user->toJson());
    Q_EMIT changed();
}

// Replaces the user without checking the id or that anyone is signed in; the caller must pass the
// user of the current session.
void AuthController::replaceUser(const AppUser& user) {
    AuthState next = _state;
    next.user = user;
    setState(next);
}

// ---------------------------------------------------------------- restore and renewal

std::optional<AppUser> AuthController::keptUser() const {
    // Rebuilds the user from the recorded JSON and accepts it only if its id is the owner of the
    // figures. No entry, an unreadable one or another owner gives none, and restoreSession then
    // waits for the server instead.
    const auto entry = holder<LastFigures>().peek(QStringLiteral("user"));
    if (!entry) return std::nullopt;
    try {
        AppUser user = AppUser::fromJson(entry->second);
        if (holder<LastFigures>().owner() != user.id) return std::nullopt;
        return user;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

// Reads the whole store first, then publishes the settings, then turns to the token. The figures
// must be loaded before keptUser looks into them.
QCoro::Task<> AuthController::restoreSession() {
    const QString stored = co_await _storage.readServerUrl();
    const QString theme = co_await _storage.readThemeMode();
    const QString locale = co_await _storage.readLocale();
    const bool haptics = co_await _storage.readHapticsEnabled();
    auto token = co_await _storage.readToken();
    co_await holder<LastFigures>().load();
    const QString url = usableServerUrl(stored);
    if (token && serverAddressFault(stored) != ServerAddressFault::none) {
        // The token came from whatever stood at the refused address: it goes neither there nor
        // to the built-in server. Wiped here, as a sign-out wipes it, with nothing sent.
        co_await _storage.clearToken();
        co_await holder<LastFigures>().clear();
        token.reset();
    }

    // Published before resume runs, because privateClient takes its address and language from
    // these holders.
    _scope.get<ServerUrlHolder>().set(url);
    ClientErrors::setServerUrl(url);
    _scope.get<ThemeModeHolder>().set(themeModeFromText(theme));
    _scope.get<LocaleHolder>().set(locale);
    _scope.get<HapticsHolder>().set(haptics);

    if (!token) {
        // No token but an owner: the figures are left from a session that no longer exists, so
        // they go.
        if (holder<LastFigures>().owner()) co_await holder<LastFigures>().clear();
        co_return;
    }
    const auto kept = keptUser();
    if (!kept) {
        // With no user to show, the state holds the token and loading, signedIn() is false, and
        // the caller waits until resume has settled the matter.
        setState(_state.copyWith({.token = *token, .loading = true}));
        co_await resume(*token, false);
        co_return;
    }
    AuthState next;
    next.token = *token;
    next.user = kept;
    setState(next);
    // Launched, not awaited: the kept user is on show already, so the start does not wait for the
    // network.
    launch(resume(*token, true));
}

// Tries to renew, falls back to asking who the token belongs to, and ends the session only on a
// 401. The token parameter is the one held at the start; after each wait stillToken compares it
// with the state, so an answer that comes too late does not overwrite a newer session.
QCoro::Task<> AuthController::resume(QString token, bool keptUserShown) {
    auto alive = _alive;
    auto client = privateClient();
    std::exception_ptr failure;
    try {
        const SignedIn renewed = co_await client->renewSession();
        if (*alive && stillToken(token)) {
            // Stored before it is published: if the write throws, the state still holds the old
            // token and the failure is handled below like a missing answer.
            co_await _storage.writeToken(renewed.token);
            if (*alive && stillToken(token)) {
                co_await holder<LastFigures>().bindOwner(renewed.user.id);
                if (*alive && stillToken(token)) {
                    fresh();
                    setState(_state.copyWith({.token = renewed.token, .user = renewed.user, .loading = false}));
                }
            }
        }
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the failure is kept here and dealt
        // with after the block.
        failure = std::current_exception();
    }
    // A 503, say, leads to me() with the old token; a 401 has already refused that token, and a
    // failure that is not the server's says nothing about it.
    if (failure && *alive && isApiFailure(failure) && statusOf(failure) != 401) {
        // The server answered but would not renew: keep the old token if it still works.
        try {
            const AppUser user = co_await client->me();
            // Cleared because the session holds after all; if bindOwner then throws, the handler
            // sets it again. fresh() is not called, since nothing was renewed, so answered may
            // soon try once more.
            failure = nullptr;
            if (*alive && stillToken(token)) {
                co_await holder<LastFigures>().bindOwner(user.id);
                if (*alive && stillToken(token)) setState(_state.copyWith({.user = user, .loading = false}));
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure && *alive && stillToken(token)) {
        // The 401 may come from the renewal or from me(). The store, the figures and the glance
        // are cleared first and the state last, without an error text, unlike in refused.
        if (statusOf(failure) == 401) {
            co_await _storage.clearToken();
            co_await holder<LastFigures>().clear();
            co_await PhoneGlance::disconnect();
            if (*alive && stillToken(token)) setState(AuthState{});
        } else {
            unanswered(keptUserShown);
        }
    }
    client->close();
}

// With a kept user on show the session simply goes on. Without one the state is emptied, but the
// stored token is not touched here, so the next start can try again.
void AuthController::unanswered(bool keptUserShown) {
    if (keptUserShown) setState(withLoading(_state, false));
    else setState(AuthState{});
}

// Renews at most once a day after a success and once an hour after a failure. Renewed at 09:00, an
// answer at 08:59 the next day does nothing and one at 09:00 starts a renewal; if that fails, the
// next try is at 10:00 or later. With no renewal since the start, the first test passes at once. A
// clock set back gives a negative span, which also counts as too soon.
void AuthController::answered() {
    if (!_state.token || !_state.user || _renewing) return;
    const QDateTime t = now();
    if (_freshAt && _freshAt->msecsTo(t) < kFreshForMs) return;
    if (_renewTriedAt && _renewTriedAt->msecsTo(t) < kRenewSpacingMs) return;
    // Noted before the attempt, so a failed one is spaced too and a burst of answers queues a
    // single renewal.
    _renewTriedAt = t;
    const QString token = *_state.token;
    std::weak_ptr<bool> alive = _alive;
    // After the current answer has been handled.
    QTimer::singleShot(0, this, [this, token, alive] {
        if (alive.lock()) launch(renew(token));
    });
}

// Builds its client with the token it was given, not the state's, which may have changed since the
// timer was set. _renewing lets one renewal run at a time.
QCoro::Task<> AuthController::renew(QString token) {
    if (_renewing) co_return;
    _renewing = true;
    auto alive = _alive;
    auto client = ApiClient::create(_scope.get<ServerUrlHolder>().get(), languageCode(), token, false);
    try {
        const SignedIn renewed = co_await client->renewSession();
        if (*alive && stillToken(token)) {
            co_await _storage.writeToken(renewed.token);
            if (*alive && stillToken(token)) {
                fresh();
                setState(_state.copyWith({.token = renewed.token, .user = renewed.user}));
            }
        }
    } catch (...) {
        // A 401 here does not end the session by itself: refused asks once more. Other failures
        // are dropped, and a later answer brings the next try.
        if (*alive && statusOf(std::current_exception()) == 401) launch(refused(token));
    }
    client->close();
    if (*alive) _renewing = false;
}

// Confirms a reported refusal by calling me() with the same token. Several calls refused at once
// lead to one check through _refusing, and a refusal of a token that has since been replaced is
// ignored.
QCoro::Task<> AuthController::refused(QString token) {
    if (_refusing || !stillToken(token)) co_return;
    _refusing = true;
    auto alive = _alive;
    auto client = ApiClient::create(_scope.get<ServerUrlHolder>().get(), languageCode(), token, false);
    std::exception_ptr failure;
    try {
        (void)co_await client->me();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a second 401 ends the session; a success or a failure such as a lost connection leaves
    // it as it was.
    if (failure && statusOf(failure) == 401 && *alive && stillToken(token)) {
        co_await _storage.clearToken();
        co_await holder<LastFigures>().clear();
        co_await PhoneGlance::disconnect();
        if (*alive && stillToken(token)) {
            // Started from an empty record because copyWith cannot take a token or user away.
            AuthState ended;
            ended.errorStatus = 401;
            // Any language but "en" falls to Russian, the same choice retellError makes, so the
            // text shown is one of the pair kept below.
            ended.error = AppLocalizations::lookup(languageCode() == QLatin1String("en") ? QStringLiteral("en")
                                                                                          : QStringLiteral("ru"))
                              .pick(texts::kSessionEnded);
            _errorTexts = std::pair{QString::fromUtf8(texts::kSessionEnded.ru), QString::fromUtf8(texts::kSessionEnded.en)};
            setState(ended);
        }
    }
    client->close();
    if (*alive) _refusing = false;
}

// The session is noted before the call and compared after it, so a user fetched for a session that
// has ended is dropped. A failure goes to the caller with the state untouched.
QCoro::Task<> AuthController::refreshUser() {
    const AskedFor asked = askedFor();
    auto alive = _alive;
    auto client = privateClient();
    const ClosedWhenDone closing{client};
    const AppUser user = co_await client->me();
    client->close();
    if (*alive && stillAskedFor(asked)) setState(_state.copyWith({.user = user}));
}

// ---------------------------------------------------------------- sign-in and registration

QCoro::Task<> AuthController::freshSession(QString token, std::optional<AppUser> user) {
    // The shared end of each sign-in: store, owner, time of renewal, state. The state starts
    // empty, so loading, an old error and a used challenge go with it. A login answer without a
    // user binds no owner and leaves a token alone.
    co_await _storage.writeToken(token);
    if (user) co_await holder<LastFigures>().bindOwner(user->id);
    fresh();
    AuthState next;
    next.token = token;
    next.user = user;
    setState(next);
}

// An ApiException ends here as text in the state, so login then returns normally and its caller
// must look at the state to learn that it failed.
void AuthController::keepOrPassOn(const std::exception_ptr& failure) {
    // Server-call failures are shown by the sign-in screens; anything else goes to the caller.
    if (!isApiFailure(failure)) {
        // Loading is cleared before the throw, or the screens would go on waiting.
        setState(withLoading(_state, false));
        std::rethrow_exception(failure);
    }
    recordFailure(failure);
}

// Catches only ApiException; another type passes through to the caller, so callers sort the
// failure first.
void AuthController::recordFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        // Both wordings are kept so that retellError can change the language of the text later.
        _errorTexts = std::pair{e.messageIn(QStringLiteral("ru")), e.messageIn(QStringLiteral("en"))};
        AuthState next = _state.copyWith({.loading = false, .error = e.message()});
        // Set directly because copyWith takes none as "keep" and would leave an earlier status
        // standing.
        next.errorStatus = e.statusCode();
        setState(next);
    }
}

// Ends in one of three ways: a challenge to answer, a session, or a failure. An older challenge is
// dropped at the start, so a code cannot be sent for a previous attempt.
QCoro::Task<> AuthController::login(QString email, QString password) {
    setState(_state.copyWith({.loading = true, .clearError = true, .clearChallenge = true}));
    auto client = privateClient();
    std::exception_ptr failure;
    try {
        const LoginResult result = co_await client->login(email, password);
        // The server wants a second factor: token and user stay unset, and submitSecondFactor or
        // resendLoginCode goes on from the challenge.
        if (result.challenge) {
            AuthState next = _state.copyWith({.loading = false});
            next.challenge = result.challenge;
            next.challengeMethod = result.method;
            next.challengeHint = result.hint;
            setState(next);
        } else if (result.token) {
            co_await freshSession(*result.token, result.user);
        } else {
            // Thrown inside the try so that the client is closed before keepOrPassOn sees it.
            throw JsonReadError("a second factor without a challenge");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure) keepOrPassOn(failure);
}

QCoro::Task<> AuthController::submitSecondFactor(QString code) {
    if (!_state.challenge) co_return;
    // Copied because cancelSecondFactor may clear the state's challenge during the wait. After a
    // failure the challenge stays in the state, so another code can be tried; freshSession drops
    // it on success.
    const QString challenge = *_state.challenge;
    setState(_state.copyWith({.loading = true, .clearError = true}));
    auto client = privateClient();
    std::exception_ptr failure;
    try {
        const SignedIn signedIn = co_await client->verifySecondFactor(challenge, code.trimmed());
        co_await freshSession(signedIn.token, signedIn.user);
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure) keepOrPassOn(failure);
}

QCoro::Task<> AuthController::resendLoginCode() {
    if (!_state.challenge) co_return;
    const QString challenge = *_state.challenge;
    setState(_state.copyWith({.loading = true, .clearError = true}));
    auto client = privateClient();
    try {
        co_await client->resendLoginCode(challenge);
        setState(withLoading(_state, false));
    } catch (const ApiException&) {
        // recordFailure awaits nothing, so it may be called inside the handler. The challenge
        // stays and can still be answered.
        recordFailure(std::current_exception());
    }
    client->close();
}

// Changes the local state only; the server is told nothing.
void AuthController::cancelSecondFactor() {
    setState(_state.copyWith({.loading = false, .clearError = true, .clearChallenge = true}));
}

QCoro::Task<> AuthController::registerUser(QString email, QString password, QString referralCode) {
    setState(_state.copyWith({.loading = true, .clearError = true}));
    auto client = privateClient();
    std::exception_ptr failure;
    try {
        // A blank referral is sent as none: "  " becomes none, " AB1 " becomes "AB1".
        const std::optional<QString> referral =
            referralCode.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(referralCode.trimmed());
        const SignedIn signedIn = co_await client->registerUser(email, password, referral);
        co_await freshSession(signedIn.token, signedIn.user);
        auto reporter = privateClient();  // now carries the new token
        // Launched once the session is in place, so the registration does not wait for the report.
        launch(Demo::reportSignup(std::move(reporter)));
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure) keepOrPassOn(failure);
}

QCoro::Task<> AuthController::resetPassword(QString email, QString code, QString password, QString totpCode) {
    setState(_state.copyWith({.loading = true, .clearError = true}));
    auto client = privateClient();
    std::exception_ptr failure;
    try {
        const std::optional<QString> totp =
            totpCode.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(totpCode.trimmed());
        // The codes are trimmed, but the password goes as typed, since spaces may belong to it.
        const SignedIn signedIn = co_await client->resetPassword(email, code.trimmed(), password, totp);
        co_await freshSession(signedIn.token, signedIn.user);
    } catch (...) {
        failure = std::current_exception();
    }
    client->close();
    if (failure) {
        // Unlike keepOrPassOn, this rethrows in both cases. Only a server-call failure leaves a
        // text in the state; any other just ends loading.
        if (isApiFailure(failure)) recordFailure(failure);
        else setState(withLoading(_state, false));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> AuthController::acceptTerms(QString version) {
    const AskedFor asked = askedFor();
    auto alive = _alive;
    auto client = privateClient();
    const ClosedWhenDone closing{client};
    const AppUser user = co_await client->acceptTerms(version);
    if (*alive && stillAskedFor(asked)) setState(_state.copyWith({.user = user}));
}

// ---------------------------------------------------------------- sign-out and settings

QCoro::Task<> AuthController::logout() {
    // Leaving the demo sends nothing to a server and does not touch the stored token, which the
    // demo never wrote.
    if (_state.token == kDemoToken) {
        Demo::stop();
        // The demo said nothing of the real server: the next session finds out for itself.
        _scope.get<ServerReach>().forget();
        // What the demo's panels read goes with it, as a sign-out's does.
        holder<LastFigures>().endSession();
        setState(AuthState{});
        // Released after the state is emptied, so what listeners write while the demo's session
        // goes away still falls under the hold.
        _demoHold.reset();
        co_return;
    }
    if (_state.token) {
        auto client = privateClient();
        // Waits five seconds by default, so a silent server cannot block the sign-out. The client
        // is a parameter, not a capture: parameters live in the coroutine's frame, while captures
        // end with the temporary lambda.
        co_await waitAtMost(
            [](std::shared_ptr<ApiClient> c) -> QCoro::Task<> { co_await c->logout(); }(client), logoutLimit);
        client->close();
    }
    try {
        co_await _storage.clearToken(TokenStorage::Removal::surely);
    } catch (const TokenKept&) {
        // Left in the store, the token would sign this person in again at the next start: he
        // stays signed in, is told, and can try again.
        Notices::show(tx(texts::kSignOutTokenKept), std::nullopt, Notices::kDefaultMs * 2);
        // The throw skips the clearing below and also stops setServerUrl before it stores the new
        // address.
        throw;
    }
    co_await holder<LastFigures>().clear();
    co_await PhoneGlance::disconnect();
    setState(AuthState{});
}

AuthController::AskedFor AuthController::askedFor() const {
    return {holder<LastFigures>().signOutGeneration(), _scope.get<ServerUrlHolder>().get()};
}

// Tokens are not compared, so a renewal between question and answer does not cost the answer; a
// token must still be there.
bool AuthController::stillAskedFor(const AskedFor& asked) const {
    return _state.token && holder<LastFigures>().signOutGeneration() == asked.generation &&
           _scope.get<ServerUrlHolder>().get() == asked.address;
}

// A new token for this session (the server voided the others): kept, and the phone's glance follows it.
// The old server's token never reaches the store or the session of another address.
QCoro::Task<> AuthController::tokenReplaced(AskedFor asked, QString token, AppUser user) {
    // Checked before the write, so a late answer does not reach the store, and again after it,
    // before the state changes.
    if (!stillAskedFor(asked)) co_return;
    auto alive = _alive;
    co_await _storage.writeToken(token);
    if (!*alive || !stillAskedFor(asked)) co_return;
    fresh();
    setState(_state.copyWith({.token = token, .user = user}));
    // The client is made after setState and so carries the new token. It is closed once the glance
    // is connected, and the caller does not wait for that.
    launch([](std::shared_ptr<ApiClient> c) -> QCoro::Task<> {
        co_await PhoneGlance::connect(c.get());
        c->close();
    }(privateClient()));
}

// This device stays signed in: the answer brings a new token, which tokenReplaced puts in place of
// the old one.
QCoro::Task<> AuthController::logoutAll() {
    const AskedFor asked = askedFor();
    auto alive = _alive;
    auto client = privateClient();
    const ClosedWhenDone closing{client};
    const SignedIn signedIn = co_await client->logoutAll();
    if (*alive) co_await tokenReplaced(asked, signedIn.token, signedIn.user);
}

QCoro::Task<std::optional<QString>> AuthController::changePassword(QString currentPassword, QString newPassword) {
    const AskedFor asked = askedFor();
    auto alive = _alive;
    auto client = privateClient();
    const ClosedWhenDone closing{client};
    const PasswordChanged changed = co_await client->changePassword(currentPassword, newPassword);
    if (*alive) co_await tokenReplaced(asked, changed.token, changed.user);
    // Returned even when the session has changed and the new token was dropped, because the
    // password was changed all the same.
    co_return changed.passwordWarning;
}

QCoro::Task<> AuthController::setDisplayName(QString displayName) {
    const AskedFor asked = askedFor();
    auto alive = _alive;
    auto client = privateClient();
    const ClosedWhenDone closing{client};
    const AppUser user = co_await client->setDisplayName(displayName);
    if (*alive && stillAskedFor(asked)) setState(_state.copyWith({.user = user}));
}

// The checks come first, so a refused address changes nothing. The current address typed with a
// space at the end is equal after trimming and signs nobody out.
QCoro::Task<std::optional<QString>> AuthController::setServerUrl(QString typed) {
    const QString text = typed.trimmed();
    switch (serverAddressFault(text)) {
    case ServerAddressFault::unreadable: co_return QString::fromUtf8(texts::kServerUrlUnreadable);
    case ServerAddressFault::notHttps: co_return QString::fromUtf8(texts::kServerUrlNotHttps);
    case ServerAddressFault::none: break;
    }
    // The token goes only to the server that gave it: another address starts signed out, the
    // token (a stored one too) gone before any request goes there. The sign-out's own call goes
    // to the old address. A demo holds no server's token, and what it changes is dropped with it.
    if (text != _scope.get<ServerUrlHolder>().get() && _state.token != kDemoToken) co_await logout();
    co_await _storage.writeServerUrl(text);
    _scope.get<ServerUrlHolder>().set(text);
    ClientErrors::setServerUrl(text);
    co_return std::nullopt;
}

// Like the two setters below, stores first and publishes after, so a write that throws leaves the
// setting in use as it was. The parameter hides the method of the same name. The holder's change
// leads to retellError.
QCoro::Task<> AuthController::setLocale(QString languageCode) {
    co_await _storage.writeLocale(languageCode);
    _scope.get<LocaleHolder>().set(languageCode);
}

QCoro::Task<> AuthController::setThemeMode(ThemeMode mode) {
    co_await _storage.writeThemeMode(themeModeText(mode));
    _scope.get<ThemeModeHolder>().set(mode);
}

QCoro::Task<> AuthController::setHapticsEnabled(bool enabled) {
    co_await _storage.writeHapticsEnabled(enabled);
    _scope.get<HapticsHolder>().set(enabled);
}

// ---------------------------------------------------------------- demo

QCoro::Task<> AuthController::startDemo() {
    auto counter = privateClient();  // made before demo mode: it reaches the real server
    const Json userJson = co_await Demo::start(std::move(counter), now());
    AppUser user;
    try {
        user = AppUser::fromJson(userJson);
    } catch (...) {
        // Without this an unreadable user would leave demo mode on with no demo session to sign
        // out of.
        Demo::stop();
        throw;
    }
    // Held before the demo session shows, so nothing that session writes reaches the file.
    _demoHold = _scope.get<Preferences>().holdChanges(TokenStorage::deviceKeys());
    // What the signed-out screens learnt of the real server is not the demo's to show.
    _scope.get<ServerReach>().forget();
    // Set directly rather than through freshSession, which would write the token to the store and
    // bind an owner. logout and setServerUrl know the demo by this token.
    AuthState next;
    next.token = kDemoToken;
    next.user = user;
    setState(next);
}

// ---------------------------------------------------------------- small holders

SessionUserIdHolder::SessionUserIdHolder(StateScope& scope) {
    auto& auth = scope.get<AuthController>();
    // Used at construction and from the controller's own signal, so the controller it refers to
    // exists both times.
    const auto idOf = [&auth]() -> std::optional<QString> {
        if (!auth.state().user) return std::nullopt;
        return auth.state().user->id;
    };
    _id = idOf();
    connect(&auth, &Holder::changed, this, [this, idOf] {
        const auto id = idOf();
        // Most state changes, such as loading or a new name, keep the id and stop here. The id is
        // stored before the signal, so listeners read the new one.
        if (id == _id) return;
        _id = id;
        Q_EMIT changed();
    });
}

ClassicShellNotifier::ClassicShellNotifier(StateScope& scope) : ValueHolder(false) {
    connect(&scope.get<Preferences>(), &Preferences::heldChangesDropped, this, [this] { launch(load()); });
}

QCoro::Task<> ClassicShellNotifier::load() {
    set(holder<Preferences>().boolValue(TokenStorage::kClassicShellKey, false));
    // Nothing is awaited; co_return makes this a coroutine, as its Task return type needs. A
    // missing preference reads as false, the desktop shell.
    co_return;
}

// Publishes first and stores after, the reverse of setLocale. During a demo the stored change
// falls under the preferences' hold.
QCoro::Task<> ClassicShellNotifier::setClassic(bool classic) {
    set(classic);
    holder<Preferences>().setBool(TokenStorage::kClassicShellKey, classic);
    co_return;
}

AuthController& auth() { return holder<AuthController>(); }

bool signedInOperator() {
    StateScope* scope = StateScope::installed();
    if (!scope) return false;
    // Read anew at each call, so the result follows sign-in and sign-out; a demo's user counts
    // like any other.
    const AuthState& session = scope->get<AuthController>().state();
    return session.user && session.user->isOperator;
}

}  // namespace quandrel

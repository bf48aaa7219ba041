#include "services/token_storage.h"

#include "l10n/session_texts.h"
#include "platform/async_utils.h"
#include "platform/host.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "services/last_figures.h"
#include "utils/server_hosts.h"
#include "platform/state_scope.h"

namespace quandrel {
namespace {
SecureStore* gStore = nullptr;
bool gUnavailable = false;
bool gTold = false;
std::optional<QString> gMemoryToken;  // this run only, when the system store fails
// The system store may hold a token: one of this run's (read from it or written to it) not
// removed since, or an earlier run's that a failed read could not rule out.
bool gStoreMayHold = false;

void storeFailed() {
    gUnavailable = true;
    if (gTold) return;
    gTold = true;
    Notices::show(tx(texts::kSecureStoreUnavailable));
}

const QString kServerUrl = QStringLiteral("server_url");
const QString kLocale = QStringLiteral("locale");
const QString kThemeMode = QStringLiteral("theme_mode");
const QString kHaptics = QStringLiteral("haptics_enabled");
const QString kOnboardingSeen = QStringLiteral("onboarding_seen");
}  // namespace

void TokenStorage::setSecureStore(SecureStore* store) {
    gStore = store;
    gUnavailable = false;
    gTold = false;
    gMemoryToken.reset();
    gStoreMayHold = false;
}

QStringList TokenStorage::deviceKeys() {
    // The look (with the outdoor switch of theme/outdoor_mode.cpp), the classic or desk view, the
    // language and the first-run slides being seen belong to the device, not to whoever used it.
    return {kThemeMode, kClassicShellKey, kLocale, QStringLiteral("look.outdoor"), kOnboardingSeen};
}

bool TokenStorage::secureStoreUnavailable() { return gUnavailable; }

QCoro::Task<std::optional<QString>> TokenStorage::readToken() const {
    if (!gStore || gUnavailable) co_return gMemoryToken;
    try {
        auto token = co_await gStore->read(kTokenKey);
        if (token && token->isEmpty()) token.reset();
        if (token) gStoreMayHold = true;
        co_return token;
    } catch (const SecureStoreError&) {
        // Nothing could have been remembered; reading fails quietly and writing tells the user.
        // An earlier run's token may still be there, to be read once the store opens again.
        gUnavailable = true;
        gStoreMayHold = true;
        co_return gMemoryToken;
    }
}

QCoro::Task<> TokenStorage::writeToken(QString token) const {
    gMemoryToken = token;
    if (!gStore || gUnavailable) {
        storeFailed();
        co_return;
    }
    try {
        co_await gStore->write(kTokenKey, token);
        gStoreMayHold = true;
    } catch (const SecureStoreError&) {
        storeFailed();
    }
}

QCoro::Task<> TokenStorage::clearToken(Removal removal) const {
    // Asked even when it failed before in this run: it may hold a token of an earlier one.
    if (gStore) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0) co_await sleepFor(removalRetryPause);
            try {
                co_await gStore->remove(kTokenKey);
                gStoreMayHold = false;
                gMemoryToken.reset();
                co_return;
            } catch (const SecureStoreError&) {
                // asked once more after the pause
            }
        }
        // Refused twice: the store is given up for this run (a refusal the second try mends is not).
        gUnavailable = true;
        // The person stays signed in, token and all, to try again.
        if (removal == Removal::surely && gStoreMayHold) throw TokenKept();
    }
    gMemoryToken.reset();
}

QCoro::Task<QString> TokenStorage::readServerUrl() const {
    co_return holder<Preferences>().string(kServerUrl).value_or(kDefaultServerUrl);
}

QCoro::Task<> TokenStorage::writeServerUrl(QString url) const {
    holder<Preferences>().setString(kServerUrl, url.trimmed());
    co_return;
}

QCoro::Task<QString> TokenStorage::readLocale() const {
    co_return holder<Preferences>().string(kLocale).value_or(QStringLiteral("ru"));
}

QCoro::Task<> TokenStorage::writeLocale(QString code) const {
    holder<Preferences>().setString(kLocale, code);
    co_return;
}

QCoro::Task<QString> TokenStorage::readThemeMode() const {
    co_return holder<Preferences>().string(kThemeMode).value_or(QStringLiteral("dark"));
}

QCoro::Task<> TokenStorage::writeThemeMode(QString mode) const {
    holder<Preferences>().setString(kThemeMode, mode);
    co_return;
}

QCoro::Task<bool> TokenStorage::readHapticsEnabled() const {
    co_return holder<Preferences>().boolValue(kHaptics, true);
}

QCoro::Task<> TokenStorage::writeHapticsEnabled(bool enabled) const {
    holder<Preferences>().setBool(kHaptics, enabled);
    co_return;
}

QCoro::Task<bool> TokenStorage::readOnboardingSeen() const {
    co_return holder<Preferences>().boolValue(kOnboardingSeen, false);
}

QCoro::Task<> TokenStorage::writeOnboardingSeen() const {
    holder<Preferences>().setBool(kOnboardingSeen, true);
    co_return;
}

std::optional<QString> personKey(const QString& base) {
    const auto owner = holder<LastFigures>().owner();
    if (!owner || owner->isEmpty()) return std::nullopt;
    return base + QLatin1Char('.') + *owner;
}

}  // namespace quandrel

#pragma once
// The session's stored settings: the token in the secure store, five preferences beside it.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace quandrel {

class SecureStore;

// The secure store would not remove the token it may hold.
class TokenKept final : public std::runtime_error {
public:
    TokenKept() : std::runtime_error("the stored token could not be removed") {}
};

class TokenStorage final {
public:
    static inline const QString kTokenKey = QStringLiteral("auth_token");
    // The classic screens (true) or the desktop shell (false), chosen for the device.
    static inline const QString kClassicShellKey = QStringLiteral("ui.classicShell");

    // The store is the runner's secure storage (tests give an in-memory one).
    static void setSecureStore(SecureStore* store);

    // When the system store cannot be reached the token lives in memory for this run only,
    // and the user is told once; it is never written anywhere in the clear.
    QCoro::Task<std::optional<QString>> readToken() const;
    QCoro::Task<> writeToken(QString token) const;
    // Removes the token, asking the store a second time when it refuses. `surely`: a token the
    // store may still hold fails with TokenKept, since it would sign the person in again at the
    // next start; `tried` (a token the server refused already) lets it be.
    enum class Removal { tried, surely };
    QCoro::Task<> clearToken(Removal removal = Removal::tried) const;
    // How long the second try waits (tests shorten it).
    static inline std::chrono::milliseconds removalRetryPause{300};
    // True once the secure store failed in this run.
    [[nodiscard]] static bool secureStoreUnavailable();

    QCoro::Task<QString> readServerUrl() const;
    QCoro::Task<> writeServerUrl(QString url) const;
    QCoro::Task<QString> readLocale() const;
    QCoro::Task<> writeLocale(QString code) const;
    QCoro::Task<QString> readThemeMode() const;
    QCoro::Task<> writeThemeMode(QString mode) const;
    QCoro::Task<bool> readHapticsEnabled() const;
    QCoro::Task<> writeHapticsEnabled(bool enabled) const;
    QCoro::Task<bool> readOnboardingSeen() const;
    QCoro::Task<> writeOnboardingSeen() const;

    // What belongs to the device (the look, the classic or desk view, the language, the first-run
    // slides seen): the only changes a demo leaves behind.
    [[nodiscard]] static QStringList deviceKeys();
};

// The per-user preference key: base + "." + the id of the user the last figures are bound to;
// none when no user is bound (the caller then neither reads nor writes).
[[nodiscard]] std::optional<QString> personKey(const QString& base);

}  // namespace quandrel

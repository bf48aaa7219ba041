#include "state/auth_controller.h"

#include "platform/preferences.h"
#include "services/last_figures.h"
#include "state/session_holders.h"

namespace quandrel {

ThemeMode themeModeFromText(const QString& text) {
    if (text == QLatin1String("light")) return ThemeMode::light;
    if (text == QLatin1String("system")) return ThemeMode::system;
    return ThemeMode::dark;
}

QString themeModeText(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::dark: break;
    }
    return QStringLiteral("dark");
}

AuthController::AuthController(StateScope& scope) : _scope(scope) {}

void AuthController::setState(const AuthState& state) {
    if (state == _state) return;
    _state = state;
    Q_EMIT changed();
}

void AuthController::replaceUser(const AppUser& user) {
    AuthState next = _state;
    next.user = user;
    setState(next);
}

QCoro::Task<> AuthController::restoreSession() {
    _scope.get<ServerUrlHolder>().set(co_await _storage.readServerUrl());
    _scope.get<ThemeModeHolder>().set(themeModeFromText(co_await _storage.readThemeMode()));
    _scope.get<LocaleHolder>().set(co_await _storage.readLocale());
    _scope.get<HapticsHolder>().set(co_await _storage.readHapticsEnabled());

    co_await LastFigures::instance().load();
    const auto token = co_await _storage.readToken();
    if (!token) co_return;

    std::optional<AppUser> kept;
    if (const auto entry = LastFigures::instance().peek(QStringLiteral("user"))) {
        try {
            AppUser user = AppUser::fromJson(entry->second);
            if (LastFigures::instance().owner() == user.id) kept = user;
        } catch (const JsonReadError&) {
            // an unreadable kept copy counts as no kept user
        }
    }
    AuthState next;
    next.token = token;
    next.user = kept;
    setState(next);
}

SessionUserIdHolder::SessionUserIdHolder(StateScope& scope) {
    auto& auth = scope.get<AuthController>();
    const auto idOf = [&auth]() -> std::optional<QString> {
        if (!auth.state().user) return std::nullopt;
        return auth.state().user->id;
    };
    _id = idOf();
    connect(&auth, &Holder::changed, this, [this, idOf] {
        const auto id = idOf();
        if (id == _id) return;
        _id = id;
        Q_EMIT changed();
    });
}

QCoro::Task<> ClassicShellNotifier::load() {
    set(Preferences::instance().boolValue(QStringLiteral("ui.classicShell"), false));
    co_return;
}

QCoro::Task<> ClassicShellNotifier::setClassic(bool classic) {
    set(classic);
    Preferences::instance().setBool(QStringLiteral("ui.classicShell"), classic);
    co_return;
}

}  // namespace quandrel

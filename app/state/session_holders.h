/*
 * Gives the session's server address, locale, theme mode and haptics switch a holder each,
 * starting at the default address, Russian, dark and on until another value is set.
 */
#pragma once
// The settable holders of the session, written only by the session controller.
#include "platform/state_scope.h"
#include "utils/server_hosts.h"
#include "models/theme_mode.h"

namespace quandrel {

class ServerUrlHolder final : public ValueHolder<QString> {
public:
    explicit ServerUrlHolder(StateScope&) : ValueHolder(kDefaultServerUrl) {}
};

// A type of its own although it too wraps a QString, so a lookup by type can tell it from the
// address.
class LocaleHolder final : public ValueHolder<QString> {
public:
    explicit LocaleHolder(StateScope&) : ValueHolder(QStringLiteral("ru")) {}
};

class ThemeModeHolder final : public ValueHolder<ThemeMode> {
public:
    explicit ThemeModeHolder(StateScope&) : ValueHolder(ThemeMode::dark) {}
};

class HapticsHolder final : public ValueHolder<bool> {
public:
    explicit HapticsHolder(StateScope&) : ValueHolder(true) {}
};

}  // namespace quandrel

/*
 * Holds one on/off flag in memory and a stored copy per user: load and begin choose the user, and
 * set writes under that user's key.
 */
#include "shell/core/chat_only_mode.h"

#include "platform/preferences.h"
#include "shell/core/chat_design.h"

namespace quandrel {

ChatOnlyMode::ChatOnlyMode(StateScope& scope) : _prefs(scope.get<Preferences>()) {}

QString ChatOnlyMode::keyFor(const std::optional<QString>& userId) {
    return QStringLiteral("chat.only.") + userId.value_or(QStringLiteral("-"));
}

void ChatOnlyMode::assign(bool on) {
    if (on == _on) return;
    _on = on;
    Q_EMIT changed();
}

void ChatOnlyMode::load(const std::optional<QString>& userId) {
    _userId = userId;
    assign(_prefs.boolValue(keyFor(userId), false));
}

void ChatOnlyMode::set(bool on) {
    assign(on);
    _prefs.setBool(keyFor(_userId), on);
}

void ChatOnlyMode::begin(const std::optional<QString>& userId) {
    load(userId);
    // Goes through assign, not set, so the look turns the mode on without overwriting the user's
    // stored choice.
    if (ChatLook::redesigned()) assign(true);
}

bool routerChatOnly() {
    StateScope* scope = StateScope::installed();
    return scope && scope->get<ChatOnlyMode>().on();
}

}  // namespace quandrel

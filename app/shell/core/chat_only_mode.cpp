#include "shell/core/chat_only_mode.h"

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "shell/core/chat_design.h"

namespace quandrel {
namespace {
Preferences* chatOnlyStore() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}
}  // namespace

ChatOnlyMode& ChatOnlyMode::notifier() {
    static ChatOnlyMode* mode = new ChatOnlyMode;  // lives for the process
    return *mode;
}

bool ChatOnlyMode::on() { return notifier()._on; }

QString ChatOnlyMode::keyFor(const std::optional<QString>& userId) {
    return QStringLiteral("chat.only.") + userId.value_or(QStringLiteral("-"));
}

void ChatOnlyMode::assign(bool on) {
    if (on == _on) return;
    _on = on;
    Q_EMIT changed(on);
}

void ChatOnlyMode::load(const std::optional<QString>& userId) {
    auto& self = notifier();
    self._userId = userId;
    const Preferences* store = chatOnlyStore();
    self.assign(store && store->boolValue(keyFor(userId), false));
}

void ChatOnlyMode::set(bool on) {
    auto& self = notifier();
    self.assign(on);
    if (Preferences* store = chatOnlyStore()) store->setBool(keyFor(self._userId), on);
}

void ChatOnlyMode::begin(const std::optional<QString>& userId) {
    load(userId);
    if (ChatLook::redesigned()) notifier().assign(true);
}

void ChatOnlyMode::resetForTests() {
    auto& self = notifier();
    self._userId.reset();
    self.assign(false);
}

bool routerChatOnly() {
    // Chat-only mode is on under the desk design; read it as off until the desk chat's cards exist.
    return false;
}

}  // namespace quandrel

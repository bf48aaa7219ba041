#pragma once
// Whether sections open inside the conversation instead of as windows: a holder of the state
// scope, kept per user under "chat.only." + id ("-" when nobody is signed in).
#include <QString>
#include <optional>

#include "platform/state_scope.h"

namespace quandrel {

class Preferences;

// changed() only when the mode really turns.
class ChatOnlyMode final : public Holder {
    Q_OBJECT
public:
    explicit ChatOnlyMode(StateScope& scope);

    [[nodiscard]] bool on() const { return _on; }
    // Reads the user's choice; false when absent or unreadable.
    void load(const std::optional<QString>& userId);
    // Sets it at once, then stores it for the user `load` remembered; storage errors are ignored.
    void set(bool on);
    // The desktop's start: the user's choice, and always on under a redesigned look.
    void begin(const std::optional<QString>& userId);
    [[nodiscard]] static QString keyFor(const std::optional<QString>& userId);

private:
    void assign(bool on);
    Preferences& _prefs;
    bool _on = false;
    std::optional<QString> _userId;
};

// Whether the router gives the chat's own cards: the installed scope's chat-only mode.
[[nodiscard]] bool routerChatOnly();

}  // namespace quandrel

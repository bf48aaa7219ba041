#pragma once
// Process-wide: whether sections open inside the conversation instead of as windows. Kept per
// user under "chat.only." + id ("-" when nobody is signed in).
#include <QObject>
#include <QString>
#include <optional>

namespace quandrel {

class ChatOnlyMode final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static bool on();
    // Reads the user's choice; false when absent or unreadable.
    static void load(const std::optional<QString>& userId);
    // Sets it at once, then stores it for the user `load` remembered; storage errors are ignored.
    static void set(bool on);
    // The desktop's start: the user's choice, and always on under a redesigned look.
    static void begin(const std::optional<QString>& userId);
    [[nodiscard]] static QString keyFor(const std::optional<QString>& userId);
    [[nodiscard]] static ChatOnlyMode& notifier();
    static void resetForTests();

Q_SIGNALS:
    void changed(bool on);

private:
    ChatOnlyMode() = default;
    void assign(bool on);
    bool _on = false;
    std::optional<QString> _userId;
};

// Whether the desk chat shapes the router's answers. The desk design turns chat-only mode on,
// but until the desk chat has its own cards the router reads it as off.
[[nodiscard]] bool routerChatOnly();

}  // namespace quandrel

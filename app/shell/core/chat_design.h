#pragma once
// The conversation's look, fixed when the system is built (the CMake cache string
// QUANDREL_CHAT_DESIGN; empty in the delivered build, which gives the desk chat), the switch for
// chat-only mode, and two small enumerations other parts branch on by their order.
#include <QString>
#include <QWidget>
#include <optional>

namespace quandrel {

struct ChatDesign {
    enum Look { current, desk, console, stream };
    // The look of this build; cheap, and the same in one build.
    [[nodiscard]] static Look parse();
    // The rule for a setting text: trimmed, in any case; anything unknown is the desk chat.
    [[nodiscard]] static Look parse(const QString& setting);
    // Tests: run as if the build had said otherwise; none goes back to the build's own.
    static void setForTests(std::optional<Look> look);
};

struct ChatLook {
    // True for every look but the first conversation view with section windows.
    [[nodiscard]] static bool redesigned() { return ChatDesign::parse() != ChatDesign::current; }
};

// The setup fields an inline setup row can fix, in this order.
enum class SetupFix { lisSkinsKey, aimMarketKey, waxpeerKey, payPassword, telegram };

// What a typed request can ask the assistant to do, in this order; the last three are refused.
enum class ActionKind { transfer, spend, openOffers, hideIssues, withdraw, notOffered, itemsNotMoved, onlyNow };

// The settings row "Только чат": shown only under the first look, where sections can open as
// windows; under any other it takes no space at all.
class ChatOnlySwitch final : public QWidget {
    Q_OBJECT
public:
    explicit ChatOnlySwitch(QWidget* parent = nullptr);
};

}  // namespace quandrel

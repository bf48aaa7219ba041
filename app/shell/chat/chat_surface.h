#pragma once
// What the desktop asks of the conversation, whichever look the build shows it in: the view it
// places on the desk, the ask field it focuses, the sections it offers, and whether a section or
// an account opens beside the conversation or inside it. One is made per desk, from the look.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "shell/conversation/conversation_host.h"
#include "shell/core/step_action.h"
#include "shell/core/chat_design.h"
#include "shell/core/shell_app.h"

class QWidget;

namespace quandrel {

class OracleThread;

// What the desk hands the conversation: its hooks.
using ChatActions = ConversationHooks;

class ChatSurface {
public:
    virtual ~ChatSurface() = default;
    // The view the desk places; its parent owns it.
    [[nodiscard]] virtual QWidget* view() const = 0;
    // The keyboard focus of the conversation: its input line.
    [[nodiscard]] virtual QWidget* askField() const = 0;
    // Takes a request through the conversation's layers, as if typed.
    virtual void ask(const QString& text) = 0;
    virtual void setSections(QList<ShellApp> sections) = 0;
    // Sections open as windows and an account as its page beside the conversation, and the
    // window layout outlives the run; otherwise both open as cards inside the conversation.
    [[nodiscard]] virtual bool opensWindows() const = 0;
};

class ShellLive;

struct ChatSurfaceSetup {
    ShellLive* live = nullptr;
    QList<ShellApp> sections;
    OracleThread* thread = nullptr;
    std::optional<QString> userId;
    ChatActions actions;
    QWidget* parent = nullptr;
};

// The surface of a look: the current view for the first, the desk's conversation for the others
// until they have their own.
[[nodiscard]] std::unique_ptr<ChatSurface> makeChatSurface(ChatDesign::Look look, ChatSurfaceSetup setup);

}  // namespace quandrel

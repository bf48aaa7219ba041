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
#include "shell/core/step_action.h"
#include "shell/core/chat_design.h"
#include "shell/core/shell_app.h"

class QLineEdit;
class QWidget;

namespace quandrel {

class OracleThread;

// What the conversation hands back to the desk.
struct ChatActions {
    std::function<void(const QString& sectionId)> openSection;
    std::function<void(const QString& text)> ask;
    // Fails when the command failed; the conversation says so in the thread.
    std::function<QCoro::Task<>(StepAction action)> command;
    std::function<void()> signs;
    std::function<void()> close;
    std::function<void(const QString& question)> pin;
    // The in-app browser, for a known venue's page; false when it did not open it.
    std::function<bool(const QUrl& url)> openInApp;
    // The session's holders: the presets a section opened by a card takes, the pages a press opens.
    std::optional<AppContext> context;
};

class ChatSurface {
public:
    virtual ~ChatSurface() = default;
    // The view the desk places; its parent owns it.
    [[nodiscard]] virtual QWidget* view() const = 0;
    // The keyboard focus of the conversation.
    [[nodiscard]] virtual QLineEdit* askField() const = 0;
    virtual void setSections(QList<ShellApp> sections) = 0;
    // Sections open as windows and an account as its page beside the conversation, and the
    // window layout outlives the run; otherwise both open as cards inside the conversation.
    [[nodiscard]] virtual bool opensWindows() const = 0;
};

struct ChatSurfaceSetup {
    OracleThread* thread = nullptr;
    std::optional<QString> userId;
    ChatActions actions;
    QWidget* parent = nullptr;
};

// The surface of a look: the current view for the first, the desk's conversation for the others
// until they have their own.
[[nodiscard]] std::unique_ptr<ChatSurface> makeChatSurface(ChatDesign::Look look, ChatSurfaceSetup setup);

}  // namespace quandrel

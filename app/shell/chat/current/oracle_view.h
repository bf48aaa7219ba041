#pragma once
// The conversation with the dorudod as the desktop places it. The view opens the conversation
// (briefing, history, the server's copy restored once per thread, screenshots, lessons,
// preferences), closes it (the visit saved), and on every redraw draws the classic look itself
// or hands the chat parts to the desk look. Everything it carries out goes through the five
// workers of its host, which work still in flight keeps alive after the view has closed.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class ClassicChat;
class ChatLookView;
class DeskChat;
class KitButton;
class OracleViewHost;
class ShellLive;

class OracleView final : public QWidget {
    Q_OBJECT
public:
    using Actions = ConversationHooks;

    OracleView(ShellLive* live, QList<ShellApp> sections, OracleThread* thread, std::optional<QString> userId,
               Actions actions, QWidget* parent = nullptr);
    ~OracleView() override;

    // Takes one typed request through the conversation's layers.
    void ask(const QString& text);
    // The input line: the keyboard focus of the conversation.
    [[nodiscard]] QWidget* askField() const;
    // The desk look's "Знаки" button; none in the classic look.
    [[nodiscard]] KitButton* signsButton() const;
    [[nodiscard]] QWidget* entryWidget(const OracleEntryPtr& entry) const;
    // True while a step of the entry is at work.
    [[nodiscard]] bool isBusy(const OracleEntryPtr& entry) const;
    void setSections(QList<ShellApp> sections);

    // Tests: every wait of the views made after this lasts this share of its length.
    static void setTimeScaleForTests(double scale);

    // What the host asks of the view while it is shown.
    void redrawLook();
    void scrollToEnd(bool jump);
    void editInput(const QString& text);
    void showSectionList();

private:
    void open();
    void close();
    void briefWhenLive();
    [[nodiscard]] QString inputText() const;
    // Whether pressing the step does something here; a step that would not is not shown.
    [[nodiscard]] bool runs(const IntentStep& step) const;

    std::shared_ptr<OracleViewHost> _host;
    QPointer<ShellLive> _live;
    QPointer<OracleThread> _thread;
    ClassicChat* _classic = nullptr;
    DeskChat* _desk = nullptr;
    ChatLookView* _look = nullptr;  // the console or stream look, when the build picks one
    // Watches the live store for the briefing; gone once it came or with the view.
    QPointer<QObject> _briefWatch;
};

}  // namespace quandrel

#pragma once
// A desk chat over a test conversation host on the fake server: answers are appended to the
// thread and the surface is drawn again as the conversation view would.
#include <QtTest>
#include <memory>

#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/live_fixture.h"

namespace quandrel::test {

class DeskFixture final {
public:
    LiveFixture f;
    std::unique_ptr<OracleThread> thread;
    std::shared_ptr<TestConversationHost> host;
    std::unique_ptr<DeskChat> desk;
    // The scope panels find above the desk, when the desk was started under one.
    std::unique_ptr<InlineHost> inlineHost;

    void start(int width = 420, int height = 800, bool hosted = false) {
        f.fresh();
        f.answerTick();
        f.server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        f.server().answerJson("POST", "/oracle/understand", Json::object());
        f.server().answerJson("POST", "/oracle/feedback", Json{{"id", "f1"}});
        thread = std::make_unique<OracleThread>();
        thread->markRestored();
        host = TestConversationHost::make(f.live.get(), thread.get());
        desk = std::make_unique<DeskChat>(DeskChatSetup{});
        if (hosted) {
            InlineServices services;
            services.live = f.live.get();
            inlineHost = std::make_unique<InlineHost>(services);
            inlineHost->setChild(desk.get());
            inlineHost->resize(width, height);
            inlineHost->show();
        } else {
            desk->resize(width, height);
            desk->show();
        }
        draw();
    }
    // The window the desk stands in.
    [[nodiscard]] QWidget* window() const { return inlineHost ? static_cast<QWidget*>(inlineHost.get()) : desk.get(); }
    void stop() {
        desk.reset();
        inlineHost.reset();
        if (thread) thread->dispose();
        host.reset();
        thread.reset();
        f.done();
    }
    // The thread changed: a new revision and a new set of parts.
    void draw() {
        host->redraw();
        desk->draw(ChatParts(*host));
        QCoreApplication::processEvents();
    }
    // A keystroke: new parts, the same revision.
    void type() { desk->draw(ChatParts(*host)); }
    OracleEntryPtr answer(const QString& question, const QString& title) {
        thread->append(OracleEntry::asked(question));
        IntentAnswer card;
        card.title = title;
        card.lines << AnswerLine(title + QStringLiteral(": строка"));
        auto entry = OracleEntry::answer(card);
        entry->setQuestion(question);
        thread->append(entry);
        return entry;
    }
    OracleEntryPtr said(const QString& text) {
        auto entry = OracleEntry::said(text);
        thread->append(entry);
        return entry;
    }
};

}  // namespace quandrel::test

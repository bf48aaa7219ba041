#pragma once
// A desk chat over a test conversation host on the fake server: answers are appended to the
// thread and the surface is drawn again as the conversation view would.
#include <QtTest>
#include <memory>

#include "shell/cards/intent_answer.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/live_fixture.h"

namespace quandrel::test {

// A plan of three buys, taller than a pane: its page scrolls.
inline IntentAnswer deskPlanWithBuys() {
    IntentAnswer card;
    card.title = QStringLiteral("План на 20 000 ₽");
    PlanSummaryLine plan;
    plan.spend = QStringLiteral("19 640 ₽");
    plan.profit = QStringLiteral("+2 180 ₽");
    plan.profitPercent = QStringLiteral("11%");
    plan.copies = 14;
    plan.forecast = QStringLiteral("+2 900 ₽");
    card.lines << plan;
    for (const char* name : {"AK-47 | Slate (Field-Tested)", "AWP | Atheris (Field-Tested)", "M4A1-S | Decimator (Minimal Wear)"}) {
        BuyLine b;
        b.name = QString::fromUtf8(name);
        b.copies = 4;
        b.outlay = QStringLiteral("4 720 ₽");
        b.profitTotal = QStringLiteral("+560 ₽");
        b.sellableFrom = QStringLiteral("24.05");
        card.lines << b;
    }
    card.steps = {askStep(QStringLiteral("Купить всё"), QStringLiteral("купи по плану"), true),
                  askStep(QStringLiteral("На 30 000"), QStringLiteral("план на 30000"))};
    return card;
}


class DeskChatFixture final {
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

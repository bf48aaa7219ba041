#pragma once
// A conversation host without a view: the live store over the fake server, a thread, the five
// workers, and a record of what the workers asked of the view (scrolls, notices, the input's
// text, pages opened), with a time scale that shortens every wait the conversation makes; and
// the set-up the tests of a chat look share around such a host.
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <memory>

#include "shell/conversation/answer_steps.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/model_questions.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/conversation/request_pipeline.h"
#include "fake_server.h"
#include "shell/live/live_fixture.h"

namespace quandrel::test {

// What each entry is, in order: "q:text", "said:text", "card:title", "pending".
inline QStringList threadShape(const OracleThread& thread) {
    QStringList out;
    for (const OracleEntryPtr& e : thread.entries()) {
        if (e->asked()) out << QStringLiteral("q:") + *e->asked();
        else if (e->isPending()) out << QStringLiteral("pending");
        else if (e->card()) out << QStringLiteral("card:") + e->card()->title;
        else out << QStringLiteral("said:") + e->saidText().value_or(QString());
    }
    return out;
}

// The turns posted to the server's copy, in order.
inline QList<Json> keptTurns(const FakeServer& server) {
    QList<Json> out;
    for (const RecordedRequest& r : server.requests())
        if (r.method == "POST" && r.path == QLatin1String("/oracle/thread")) out << r.json();
    return out;
}

// The first kept turn of a role (turns travel on their own connections, so they may arrive in any order).
inline Json keptTurnOf(const FakeServer& server, const char* role) {
    for (const Json& t : keptTurns(server))
        if (t.value("role", "") == role) return t;
    return Json();
}

class TestConversationHost final : public ConversationHost {
public:
    // A wait of the conversation lasts this share of its length (0.01: 650 ms is 6 ms).
    double timeScale = 0.01;
    bool isShown = true;
    int redraws = 0;
    int scrolls = 0;
    QStringList toasts;
    QString input;
    QStringList pagesOpened;
    int sectionsShown = 0;
    std::optional<QDateTime> clock;  // none: the real time

    // The thread is the caller's (a test keeps its own to read it back).
    static std::shared_ptr<TestConversationHost> make(ShellLive* live, OracleThread* thread,
                                                      QList<ShellApp> apps = {},
                                                      std::optional<QString> userId = QStringLiteral("u1"),
                                                      ConversationHooks hooks = {}) {
        auto host = std::shared_ptr<TestConversationHost>(new TestConversationHost());
        host->_live = live;
        host->_thread = thread;
        host->_apps = std::move(apps);
        host->_userId = std::move(userId);
        host->_hooks = std::move(hooks);
        host->_pipeline = std::make_unique<RequestPipeline>(*host);
        host->_model = std::make_unique<ModelQuestions>(*host);
        host->_history = std::make_unique<AskHistory>(*host);
        host->_feedback = std::make_unique<DislikeLoop>(*host);
        host->_steps = std::make_unique<AnswerSteps>(*host);
        return host;
    }

    [[nodiscard]] ShellLive* live() const override { return _live; }
    [[nodiscard]] const QList<ShellApp>& apps() const override { return _apps; }
    [[nodiscard]] OracleThread* thread() const override { return _thread; }
    [[nodiscard]] std::optional<QString> userId() const override { return _userId; }
    [[nodiscard]] const ConversationHooks& hooks() const override { return _hooks; }
    [[nodiscard]] ConversationFlags& flags() override { return _flags; }
    [[nodiscard]] bool shown() const override { return isShown; }
    void redraw() override {
        ++_flags.revision;
        ++redraws;
    }
    void toEnd(bool) override { ++scrolls; }
    void toast(const QString& text) override { toasts << text; }
    void edit(const QString& text) override { input = text; }
    void openPage(const QString& address, const QString&) override { pagesOpened << address; }
    void showSections() override { ++sectionsShown; }
    [[nodiscard]] QDateTime now() const override { return clock ? *clock : QDateTime::currentDateTime(); }
    [[nodiscard]] std::chrono::milliseconds scaled(std::chrono::milliseconds wait) const override {
        return std::chrono::milliseconds(qint64(double(wait.count()) * timeScale));
    }
    [[nodiscard]] RequestPipeline& pipeline() override { return *_pipeline; }
    [[nodiscard]] ModelQuestions& model() override { return *_model; }
    [[nodiscard]] AskHistory& history() override { return *_history; }
    [[nodiscard]] DislikeLoop& feedback() override { return *_feedback; }
    [[nodiscard]] AnswerSteps& steps() override { return *_steps; }

private:
    TestConversationHost() = default;
    // Work still in flight keeps the host past the test's thread and live store, as the view's
    // host outlives its view: it then finds them gone.
    QPointer<ShellLive> _live;
    QPointer<OracleThread> _thread;
    QList<ShellApp> _apps;
    std::optional<QString> _userId;
    ConversationHooks _hooks;
    ConversationFlags _flags;
    std::unique_ptr<RequestPipeline> _pipeline;
    std::unique_ptr<ModelQuestions> _model;
    std::unique_ptr<AskHistory> _history;
    std::unique_ptr<DislikeLoop> _feedback;
    std::unique_ptr<AnswerSteps> _steps;
};

// What the tests of a chat look set up around it: the live store over the fake server with a
// full tick answered, a thread, and the test host over both; a test class derives from it.
class ChatLookFixture {
protected:
    LiveFixture _f;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<TestConversationHost> _host;

    // Afresh for each test; with `posts` the server also takes the conversation's own posts (the
    // kept turns, the reading of a question, the feedback).
    void openLook(ConversationHooks hooks = {}, bool posts = true) {
        _f.fresh();
        _f.answerTick();
        _posts = posts;
        if (posts) {
            _f.server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
            _f.server().answerJson("POST", "/oracle/understand", Json::object());
            _f.server().answerJson("POST", "/oracle/feedback", Json{{"id", "f1"}});
        }
        _thread = std::make_unique<OracleThread>();
        _host = TestConversationHost::make(_f.live.get(), _thread.get(), {}, QStringLiteral("u1"), std::move(hooks));
    }
    void closeLook() {
        // An answer still on its way writes into the thread: let it settle before the thread
        // goes. One that takes too long fails the test only once everything has gone, in order,
        // so the next test starts from nothing.
        const bool settled = !_posts || QTest::qWaitFor([this] { return !_thread->thinking(); }, kAnswerMs);
        _thread->dispose();
        _host.reset();
        _thread.reset();
        _f.done();
        QVERIFY2(settled, "an answer was still on its way");
    }
    // How long an answer over the loopback may take on a loaded machine.
    static constexpr int kAnswerMs = 20'000;

    // The look over the host, shown at the size and drawn once.
    template <typename Look>
    std::unique_ptr<Look> shownLook(int width, int height) {
        auto view = std::make_unique<Look>(_host);
        view->resize(width, height);
        view->show();
        view->rebuild();
        return view;
    }
    // The thread changed: the host raises the revision and the look draws again.
    template <typename Look>
    void redraw(Look& view) {
        _host->redraw();
        view.rebuild();
    }
    OracleEntryPtr ask(const QString& question) {
        auto q = OracleEntry::asked(question);
        _thread->append(q);
        return q;
    }
    // An answer card, asked by the question when there is one.
    OracleEntryPtr cardEntry(IntentAnswer card,
                             std::optional<QString> question = QString::fromUtf8("сколько у меня всего")) {
        auto entry = OracleEntry::answer(std::move(card));
        if (question) entry->setQuestion(*question);
        _thread->append(entry);
        return entry;
    }

private:
    bool _posts = true;
};

}  // namespace quandrel::test

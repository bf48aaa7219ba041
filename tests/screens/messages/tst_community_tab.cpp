// The common chat over the fake server and its live socket: a run of one author under one avatar
// and name, the four states above the input, a post that sends once however Enter is pressed,
// keeps its text on a refusal (the rate-limit text for 429) and shows only when the reload brings
// it, the post menu by ownership and right, the newest of overlapping loads, and reloads on
// "community" events alone, also after the live-event client was replaced.
#include <QContextMenuEvent>
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "services/demo_transport_slot.h"
#include "platform/launcher.h"
#include "screens/messages/community_tab.h"
#include "screens/messages/messages_screen.h"
#include "screens/messages/message_input.h"
#include "screens/messages/messages_fixture.h"
#include "screens/messages/thread_screen.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

namespace {

// Source literals are UTF-8 bytes, so the Cyrillic texts have to be decoded before they can be
// compared with a QString. The JSON helpers take the same kind of literal undecoded, as JSON
// strings are UTF-8 themselves.
QString ctU8(const char* s) { return QString::fromUtf8(s); }
// Loading and posting share this path, so answers and counts for it have to name the method as
// well. A single post is addressed by adding its id, as in /messages/community/p1.
const QString kCommunity = QStringLiteral("/messages/community");

// The explicit array matters for an empty vector: the answer is then "posts": [] and not "posts":
// null, which a default Json would give.
Json postsOf(std::vector<Json> posts) {
    Json a = Json::array();
    for (Json& p : posts) a.push_back(std::move(p));
    return Json{{"posts", a}};
}

CommunityPost postOf(const Json& j) { return CommunityPost::fromJson(j); }

}  // namespace

// Each test sets its GET answer before it opens the tab, because opening starts the first load. A
// later answer for the same method and path takes the place of the earlier one, which is how tests
// change what a reload brings. Request counts include that first load, so a GET count of 1 means
// that no reload was made.
class TstCommunityTab final : public QObject {
    Q_OBJECT
    test::MessagesWorld _w;

    // Opens the tab and waits until its first load has ended, with posts or with an error. The
    // load may already end while pushed() processes events, before the spy exists; posts() and
    // error() are therefore checked first, or wait() would sit out its ten seconds for a signal
    // that has passed. A timeout gives nullptr, which callers check with QVERIFY, since that macro
    // cannot return from a function with a result.
    CommunityTab* opened() {
        auto* tab = new CommunityTab(_w.context());
        _w.pushed(tab, QStringLiteral("MessagesScreen"));
        QSignalSpy loaded(tab, &CommunityTab::loaded);
        if (!tab->posts() && !tab->error() && !loaded.wait(10000)) return nullptr;
        return tab;
    }
    // Asks for a send as the input does and waits for its end, whether accepted or refused; true
    // says only that it ended. The spy is made before the signal is emitted and its count is read
    // before wait(), because wait() sees only later emissions and the send may end at once.
    static bool sendNow(CommunityTab* tab) {
        QSignalSpy ended(tab, &CommunityTab::sendEnded);
        Q_EMIT tab->input()->sendAsked();
        return ended.count() > 0 || ended.wait(10000);
    }

private Q_SLOTS:
    // Runs once, before any init(). The zone is set for the whole process, so it has to stand
    // before the first tab formats a time.
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        test::messagesZone();
    }
    void init() { _w.up(); }
    // QtTest calls this after each data row too, also when the row failed, so an installed demo
    // transport does not reach the next test. It is cleared before the session is taken down.
    void cleanup() {
        DemoTransportSlot::clear();
        _w.down();
    }

    // Three posts by one author show one avatar and name; a fourth by another starts a new header.
    void runsOfOneAuthor() {
        _w.server().answerJson("GET", kCommunity,
                               postsOf({test::postJson("p1", "u-a", "Аня", "раз"), test::postJson("p2", "u-a", "Аня", "два"),
                                        test::postJson("p3", "u-a", "Аня", "три"),
                                        test::postJson("p4", "u-b", "Иван", "четыре")}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
        LazyRows* rows = tab->rows();
        // Row widgets are made some time after the posts are loaded. Once the last one exists, the
        // loop below reads all four without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(rows->rowWidget(QStringLiteral("p4")), 10000);
        const QStringList ids{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4")};
        QList<bool> headers;
        int avatars = 0, names = 0;
        for (const QString& id : ids) {
            QWidget* row = rows->rowWidget(id);
            QVERIFY(row);
            headers << row->property("header").toBool();
            // findChildren also returns hidden children, so the totals of 2 (one each in p1 and
            // p4) show that p2 and p3 have no avatar or name at all, not merely invisible ones.
            avatars += int(row->findChildren<MessagesAvatar*>().size());
            names += int(row->findChildren<QLabel*>(QStringLiteral("post-author")).size());
        }
        QCOMPARE(headers, (QList<bool>{true, false, false, true}));
        QCOMPARE(avatars, 2);
        QCOMPARE(names, 2);
    }

    // Only the post directly before counts. The post at index 3 starts a run although u1 also
    // wrote those at 0 and 1, because u2's post stands between; index 0 has nothing before it and
    // always starts one.
    void startsRunTable() {
        const std::vector<CommunityPost> posts{postOf(test::postJson("a", "u1", "A", "x")),
                                               postOf(test::postJson("b", "u1", "A", "x")),
                                               postOf(test::postJson("c", "u2", "B", "x")),
                                               postOf(test::postJson("d", "u1", "A", "x"))};
        QCOMPARE(CommunityTab::startsRun(posts, 0), true);
        QCOMPARE(CommunityTab::startsRun(posts, 1), false);
        QCOMPARE(CommunityTab::startsRun(posts, 2), true);
        QCOMPARE(CommunityTab::startsRun(posts, 3), true);
    }

    void states_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("state");
        QTest::newRow("no posts") << "empty" << "empty";
        QTest::newRow("failed first load") << "fail" << "failed";
        QTest::newRow("posts") << "list" << "list";
    }
    // The fourth state, "loading", has no row of its own, as opened() returns only after the load
    // has ended. It is seen in the retry of the failed row.
    void states() {
        QFETCH(QString, answer);
        QFETCH(QString, state);
        if (answer == QLatin1String("empty")) _w.server().answerJson("GET", kCommunity, postsOf({}));
        if (answer == QLatin1String("fail"))
            _w.server().answerJson("GET", kCommunity, Json{{"error", "x"}, {"message", "Чат недоступен"}}, 503);
        if (answer == QLatin1String("list"))
            _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p1", "u-a", "Аня", "раз")}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->shownState(), state);
        if (state == QLatin1String("empty"))
            QVERIFY(test::showsText(tab, ctU8("Здесь общаются все пользователи бота. Напишите первым — поделитесь "
                                              "находкой или задайте вопрос.")));
        if (state == QLatin1String("failed")) {
            auto* failed = test::shownChild<EmptyState>(tab, QStringLiteral("community-failed"));
            QVERIFY(failed);
            QVERIFY(test::showsText(failed, ctU8("Чат недоступен")));
            // Retry: the spinner while it runs, then the posts.
            _w.server().answer("GET", kCommunity,
                               test::Reply::json(postsOf({test::postJson("p1", "u-a", "Аня", "раз")})).held("r"));
            // The held answer keeps the retry running. "loading" is compared straight after the
            // click, without a wait, so the state has to change within the click itself and not
            // when the request goes out.
            failed->action()->click();
            QCOMPARE(tab->shownState(), QStringLiteral("loading"));
            // The request must have reached the server before its answer is released.
            QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("r"), 1, 10000);
            _w.server().release("r");
            QTRY_COMPARE_WITH_TIMEOUT(tab->shownState(), QStringLiteral("list"), 10000);
        }
    }

    // A failed reload after posts leaves them, without a failed view.
    void failedReloadKeepsThePosts() {
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p1", "u-a", "Аня", "раз")}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        _w.server().answerJson("GET", kCommunity, Json{{"error", "x"}, {"message", "нет"}}, 500);
        // The same kind of failure gives "failed" when it meets the first load; here there are
        // posts to keep, so the state stays "list".
        test::settle(tab->load());
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
        QCOMPARE(tab->posts()->size(), size_t(1));
    }

    void blankSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("spaces") << "    ";
        QTest::newRow("line breaks and tabs") << "\n\t \n";
    }
    // Tries both ways in: the key press through the input, then send() called directly, so blank
    // text has to be stopped in send() too. Running send() to its end before counting gives a
    // wrong request the time to show up.
    void blankSendsNothing() {
        QFETCH(QString, typed);
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        tab->input()->field()->setText(typed);
        QTest::keyClick(tab->input()->field(), Qt::Key_Return);
        test::settle(tab->send());
        QVERIFY(!tab->sending());
        QCOMPARE(_w.server().count("POST", kCommunity), 0);
    }

    // Enter twice while the post is on its way: one post. No local copy: the post shows with the reload.
    void enterTwiceSendsOnce() {
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        // Holding the answer keeps the first post under way while the second Enter is pressed.
        _w.server().answer("POST", kCommunity, test::Reply::json(Json::object()).held("post"));
        tab->input()->field()->setText(ctU8("  всем привет "));
        tab->input()->field()->setFocus();
        QTest::keyClick(tab->input()->field(), Qt::Key_Return);
        // The keypad's Enter is another key code and carries KeypadModifier, so this also covers a
        // second press that does not look like the first.
        QTest::keyClick(tab->input()->field(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(tab->sending());
        QVERIFY(tab->input()->button()->isBusy());
        QVERIFY(!tab->input()->button()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("post"), 1, 10000);
        // The post is at the server but unanswered, and the chat still shows its empty state:
        // nothing is drawn from the typed text.
        QCOMPARE(tab->shownState(), QStringLiteral("empty"));
        // Set before the post is released, because the reload follows the post's answer at once
        // and would otherwise still get the empty list.
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p9", "u1", "Я", "всем привет", true, true)}));
        QSignalSpy ended(tab, &CommunityTab::sendEnded);
        _w.server().release("post");
        QVERIFY(ended.wait(10000));
        QTRY_COMPARE(_w.server().count("POST", kCommunity), 1);
        // The text goes out trimmed: "  всем привет " is typed and "всем привет" arrives.
        for (const auto& r : _w.server().requests())
            if (r.method == "POST" && r.path == kCommunity) QCOMPARE(QString::fromStdString(r.json()["text"].get<std::string>()), ctU8("всем привет"));
        QCOMPARE(tab->input()->field()->text(), QString());
        // Read without a wait, so sendEnded has to come after the reload's posts have been
        // applied, not just after the post's answer.
        QCOMPARE(tab->shownState(), QStringLiteral("list"));
        QVERIFY(!tab->sending());
        QVERIFY(tab->input()->button()->isEnabled());
    }

    // Enter with a modifier goes to the field: Shift+Enter breaks the line, nothing is sent.
    void enterWithModifierDoesNotSend_data() {
        QTest::addColumn<int>("modifier");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
        QTest::newRow("Alt") << int(Qt::AltModifier);
        QTest::newRow("Windows key") << int(Qt::MetaModifier);
    }
    void enterWithModifierDoesNotSend() {
        QFETCH(int, modifier);
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        tab->input()->field()->setText(ctU8("текст"));
        QTest::keyClick(tab->input()->field(), Qt::Key_Return, Qt::KeyboardModifiers(modifier));
        QCoreApplication::processEvents();
        // A zero count alone could mean that a request has not arrived yet; sending() would
        // already be true for one under way.
        QVERIFY(!tab->sending());
        QCOMPARE(_w.server().count("POST", kCommunity), 0);
    }

    void refusedPost_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("too many") << 429 << ctU8("Слишком много сообщений подряд — подождите немного.");
        QTest::newRow("other refusal") << 400 << ctU8("Слишком длинно");
    }
    // Both rows get the same message from the server. With 400 it becomes the notice as it is;
    // with 429 the app's own waiting text takes its place, so the status decides and not the body.
    void refusedPost() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        _w.server().answerJson("POST", kCommunity, Json{{"error", "x"}, {"message", "Слишком длинно"}}, status);
        tab->input()->field()->setText(ctU8("мой текст"));
        QVERIFY(sendNow(tab));
        QCOMPARE(Notices::currentText(), notice);
        QCOMPARE(tab->input()->field()->text(), ctU8("мой текст"));
        QVERIFY(!tab->sending());
        // The one GET is the first load: a refused post does not reload the chat.
        QTRY_COMPARE(_w.server().count("GET", kCommunity), 1);
    }

    // The limit also holds for text set from code, not just typed: 2500 characters are cut to the
    // first 2000 instead of being refused whole.
    void inputLimit() {
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        tab->input()->field()->setText(QString(2500, QLatin1Char('a')));
        QCOMPARE(tab->input()->field()->text().size(), 2000);
    }

    void menuEntries_data() {
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("another's") << false << false << QStringList{"write"};
        QTest::newRow("another's, deletable (operator)") << false << true << QStringList{"write", "delete"};
        QTest::newRow("own, deletable") << true << true << QStringList{"delete"};
        QTest::newRow("own, not deletable") << true << false << QStringList{};
    }
    // The two entries depend on separate flags: "write" on the post being another's, "delete" on
    // canDelete alone. Own posts that cannot be deleted give an empty list, and when both apply
    // "write" comes first.
    void menuEntries() {
        QFETCH(bool, fromMe);
        QFETCH(bool, canDelete);
        QFETCH(QStringList, entries);
        QCOMPARE(CommunityTab::menuEntries(postOf(test::postJson("p", "u", "Аня", "x", fromMe, canDelete))), entries);
    }

    // The sheet's entries: «Написать Аня лично» opens the thread, «Удалить сообщение» deletes and reloads.
    void menuSheet() {
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p1", "u-a", "Аня", "раз", false, true)}));
        _w.server().answerJson("GET", QStringLiteral("/messages/with/u-a"), test::threadJson("Аня", {}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        // A copy, because the post is used again for the delete below, whose reload replaces the
        // tab's list; a reference into that list would not outlive it.
        const CommunityPost post = tab->posts()->front();
        QSignalSpy ended(tab, &CommunityTab::menuEnded);
        // Started without waiting for its end: the menu ends only after a choice, and the click
        // that makes it comes further down.
        launch(tab->postMenu(post));
        KitButton* write = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((write = test::shownChild<KitButton>(_w._host.get(), QStringLiteral("post-menu-write"))), 10000);
        QCOMPARE(write->text(), ctU8("Написать Аня лично"));
        QVERIFY(test::shownChild<KitButton>(_w._host.get(), QStringLiteral("post-menu-delete")));
        write->click();
        // menuEnded may come during the click, hence the count before the wait. The top page is
        // read right after it, so the thread has to be pushed by then.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        auto* thread = qobject_cast<ThreadScreen*>(_w.top());
        QVERIFY(thread);
        QCOMPARE(thread->otherUserId(), QStringLiteral("u-a"));
        _w.nav->pop();

        _w.server().answerJson("DELETE", QStringLiteral("/messages/community/p1"), Json::object());
        // The emptied list makes the reload visible: "empty" can only show if the chat was loaded
        // again after the delete.
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        test::settle(tab->choose(post, QStringLiteral("delete")));
        QTRY_COMPARE(_w.server().count("DELETE", QStringLiteral("/messages/community/p1")), 1);
        QCOMPARE(tab->shownState(), QStringLiteral("empty"));
    }

    // A right click or a held press on the bubble's text opens the menu.
    void menuFromTheBubble_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("right click") << "right";
        QTest::newRow("held press") << "hold";
    }
    // Both gestures start on the text label, which covers most of a bubble, so the label must not
    // swallow them.
    void menuFromTheBubble() {
        QFETCH(QString, gesture);
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p1", "u-a", "Аня", "раз")}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows()->rowWidget(QStringLiteral("p1")), 10000);
        auto* text = tab->rows()->rowWidget(QStringLiteral("p1"))->findChild<QLabel*>(QStringLiteral("post-text"));
        QVERIFY(text);
        const QPoint at = text->rect().center();
        if (gesture == QLatin1String("right")) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
            QCoreApplication::sendEvent(text, &menu);
        } else {
            // Pressed and not released: the wait below lets the hold time pass, and the button
            // goes up only after the menu was seen. An earlier release would make this a plain
            // click.
            QTest::mousePress(text, Qt::LeftButton, {}, at);
        }
        QTRY_VERIFY_WITH_TIMEOUT(test::shownChild<QWidget>(_w._host.get(), QStringLiteral("post-menu")), 10000);
        QCOMPARE(test::shownChild<KitButton>(_w._host.get(), QStringLiteral("post-menu-write"))->text(),
                 ctU8("Написать Аня лично"));
        if (gesture == QLatin1String("hold")) QTest::mouseRelease(text, Qt::LeftButton, {}, at);
    }

    void refusedDeleteKeepsTheList() {
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("p1", "u-a", "Аня", "раз", false, true)}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        _w.server().answerJson("DELETE", QStringLiteral("/messages/community/p1"),
                               Json{{"error", "x"}, {"message", "Нельзя удалить"}}, 403);
        // A refused delete shows the server's own message, leaves the post in place and makes no
        // reload, so the GET count stays at 1.
        test::settle(tab->choose(tab->posts()->front(), QStringLiteral("delete")));
        QCOMPARE(Notices::currentText(), ctU8("Нельзя удалить"));
        QCOMPARE(tab->posts()->size(), size_t(1));
        QTRY_COMPARE(_w.server().count("GET", kCommunity), 1);
    }

    // A "community" event while the first load runs: both run, only the later answer applies.
    void newestLoadWins() {
        _w.server().answer("GET", kCommunity,
                           test::Reply::json(postsOf({test::postJson("old", "u-a", "Аня", "старое")})).held("first"));
        // Built by hand, because opened() would wait for the first load, which is held here.
        auto* tab = new CommunityTab(_w.context());
        _w.pushed(tab, QStringLiteral("MessagesScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("first"), 1, 10000);
        // The frame is sent to open sockets, so the live client has to be connected first.
        QVERIFY(_w.liveOpen());
        _w.server().answerJson("GET", kCommunity, postsOf({test::postJson("new", "u-a", "Аня", "новое")}));
        QSignalSpy loaded(tab, &CommunityTab::loaded);
        _w.server().sendText(R"({"type":"community"})");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(tab->posts()->front().id, QStringLiteral("new"));
        // The older request is answered last. It still emits loaded, which gives the test
        // something to wait for, but its posts are dropped and "new" stays.
        _w.server().release("first");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(tab->posts()->front().id, QStringLiteral("new"));
    }

    // "loads" counts the GETs up to and including the frame under test: 1 for the first load, and
    // 1 more if the frame reloads. The closing community frame adds another, so the totals are 3
    // for "community" and 2 for the others.
    void eventsThatReload_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("loads");
        QTest::newRow("community") << R"({"type":"community"})" << 2;
        QTest::newRow("message") << R"({"type":"message"})" << 1;
        QTest::newRow("status") << R"({"type":"status"})" << 1;
    }
    void eventsThatReload() {
        QFETCH(QString, frame);
        QFETCH(int, loads);
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QVERIFY(_w.liveOpen());
        _w.server().sendText(frame);
        // A community frame after it tells when the one under test was handled.
        QSignalSpy loaded(tab, &CommunityTab::loaded);
        // Frames on one socket arrive in order, so once this one has caused a load, the frame
        // before it has been handled as well.
        _w.server().sendText(R"({"type":"community"})");
        QVERIFY(loaded.wait(10000));
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().count("GET", kCommunity), loads + 1, 10000);
        QCoreApplication::processEvents();
        QTRY_COMPARE(_w.server().count("GET", kCommunity), loads + 1);
    }

    // The live-event client replaced (a new token): the chat listens to the new one.
    void listensAfterTheClientIsReplaced() {
        _w.server().answerJson("GET", kCommunity, postsOf({}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QVERIFY(_w.liveOpen());
        _w.renewToken(QStringLiteral("tok-renewed"));
        // The server's list keeps closed connections, so size 2 shows that the new client has
        // connected. This comes before liveOpen(), which could otherwise be satisfied by the old
        // socket still being open; afterwards it waits until just one is left.
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().wsConnections().size(), 2, 10000);
        QVERIFY(_w.liveOpen());
        QCOMPARE(_w.server().wsConnections().last().query(), QStringLiteral("token=tok-renewed"));
        QVERIFY(tab->listening());
        QSignalSpy loaded(tab, &CommunityTab::loaded);
        _w.server().sendText(R"({"type":"community"})");
        QVERIFY(loaded.wait(10000));
        // The first load plus one for the event: the new token by itself reloads nothing, and the
        // event is handled once.
        QTRY_COMPARE(_w.server().count("GET", kCommunity), 2);
    }

    // 10,000 posts and one of a megabyte: a view, with only the rows near it made.
    void largeAnswers() {
        std::vector<Json> many;
        // Every third post is by u-b and the two after it by u-a, so short runs alternate through
        // the whole list. The temporary id bytes live until the call ends, by which time the Json
        // has its own copy.
        for (int i = 0; i < 10000; ++i)
            many.push_back(test::postJson(QStringLiteral("p%1").arg(i).toUtf8().constData(), i % 3 ? "u-a" : "u-b",
                                          "Аня", "пост"));
        const std::string huge(1 << 20, 'a');
        many.push_back(test::postJson("big", "u-c", "Иван", huge.c_str()));
        _w.server().answerJson("GET", kCommunity, postsOf(std::move(many)));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->rows()->count(), 10001);
        // The list follows its end, where the long post stands.
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows()->rowWidget(QStringLiteral("big")), 20000);
        // Far below the 10,001 rows counted above; a list that made a widget for each post would
        // fail here.
        QVERIFY(tab->rows()->madeCount() < 300);
    }

    // In the demo the chat reads the demo's posts, listens to nothing, and a post is refused in
    // place: the demo's notice, the text kept.
    void demoRefusesAPostInPlace() {
        // Installed before the tab is opened, so that the first load is already answered by the
        // demo and not by the fake server, which has no posts set here. cleanup() takes it out
        // again.
        DemoTransportSlot::install(DemoServer::fromJson(test::demoFile()));
        _w.renewToken(QStringLiteral("guvr-xdla-qfib"));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QCOMPARE(tab->posts()->size(), test::demoAnswers().at("GET /messages/community").at("posts").size());
        QVERIFY(!tab->listening());
        tab->input()->field()->setText(ctU8("привет из демо"));
        QVERIFY(sendNow(tab));
        QVERIFY(!Notices::currentText().isEmpty());
        QCOMPARE(tab->input()->field()->text(), ctU8("привет из демо"));
        // The refusal is made on this side: the post never reaches the server.
        QCOMPARE(_w.server().count("POST", kCommunity), 0);
    }

    // Outside text stays plain: markup shows as typed.
    void postsArePlainText() {
        _w.server().answerJson("GET", kCommunity,
                               postsOf({test::postJson("p1", "u-a", "<b>Аня</b>", "<a href='https://x.test'>клик</a>")}));
        CommunityTab* tab = opened();
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows()->rowWidget(QStringLiteral("p1")), 10000);
        // Goes through all labels of the row, since the author's name carries markup as well as
        // the text. QLabel's default format guesses rich text from tags, so each label has to be
        // set to plain text explicitly.
        for (QLabel* l : tab->rows()->rowWidget(QStringLiteral("p1"))->findChildren<QLabel*>()) {
            QCOMPARE(l->textFormat(), Qt::PlainText);
            QVERIFY(!l->openExternalLinks());
        }
    }
};

// The .moc include below has to stay at the end of the file: the class with Q_OBJECT is declared
// in a .cpp, and its generated code needs the full declaration before it.
QUANDREL_TEST(TstCommunityTab);
#include "tst_community_tab.moc"

// One thread over the fake server and its live socket: the title from the argument, then the
// server's; the four states; a send shown at once as a faded local copy at the end that the
// reload replaces by the server's; a refused send that takes the copy away and puts the text back
// only into an empty input; a send whose reload failed that keeps the copy at full opacity; one
// send at a time; the phishing line under the other's messages only; reloads on every "message"
// event, also after the live-event client was replaced; the newest of overlapping loads.
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QScrollBar>
#include <QShortcut>
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_input.h"
#include "screens/messages/messages_fixture.h"
#include "screens/messages/thread_screen.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

namespace {

QString trU8(const char* s) { return QString::fromUtf8(s); }
// Belongs to the user "u-7" that opened() passes to the screen. If the two differ, the answers set
// here are never asked for.
const QString kThread = QStringLiteral("/messages/with/u-7");
// The id the screen is expected to give its local copy: "local-" and the time in microseconds, so
// 5 ms would give "local-5000". It can be known in advance only because the test clock stands
// still at kMsgNow.
const QString kLocalId = QStringLiteral("local-") + QString::number(test::kMsgNow.toMSecsSinceEpoch() * 1000);
// The host has one "n" too many, which makes it resemble a well-known name without being it.
const char* kLookAlike = "Забери скин тут: https://steamcommunnity.com/tradeoffer/new";

// One message from each side, the newest last. Many tests compare sizes against these two: 2 means
// no local copy is shown, 3 means that one message was added.
Json twoMessages() {
    return test::threadJson("Аня", {test::messageJson("m1", false, "привет", 10), test::messageJson("m2", true, "привет!", 5)});
}

// Gives -1 when there is no row or no bubble, a value no opacity can have, so a missing row cannot
// pass for a faded one. A bubble without an effect counts as fully opaque.
qreal opacityOf(QWidget* row) {
    auto* bubble = row ? row->findChild<MessageBubble*>() : nullptr;
    if (!bubble) return -1;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bubble->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

// Whether a label made the toolkit's text control, a whole text document, of its own.
bool holdsTextControl(const QLabel* label) {
    // Compares the class by its name, because that control is a private class of Qt with no public
    // header to cast to. Only direct children are looked at.
    for (const QObject* o : label->children())
        if (qstrcmp(o->metaObject()->className(), "QWidgetTextControl") == 0) return true;
    return false;
}

}  // namespace

// An answer is set first, then the screen is opened, and then the answers for what comes next are
// set. Where a test looks at a moment between request and answer, the reply is held under a name
// until release() is called.
class TstThreadScreen final : public QObject {
    Q_OBJECT
    test::MessagesWorld _w;

    ThreadScreen* opened(const QString& name = trU8("Аня")) {
        auto* t = new ThreadScreen(_w.context(), QStringLiteral("u-7"), name);
        _w.pushed(t, QStringLiteral("ThreadScreen"));
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        // The load may have ended during the push, and then the signal would not come again, so
        // loading() is asked first. A failed load ends the wait too; nullptr means that 10 s went
        // by.
        if (t->loading() && !loaded.wait(10000)) return nullptr;
        return t;
    }
    // Sends the way the input does, by its signal, and waits for the whole send to end. The spy is
    // made first, and its count is checked before waiting in case the end came within the emit.
    static bool sendNow(ThreadScreen* t) {
        QSignalSpy ended(t, &ThreadScreen::sendEnded);
        Q_EMIT t->input()->sendAsked();
        return ended.count() > 0 || ended.wait(10000);
    }

private Q_SLOTS:
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        test::messagesZone();
    }
    void init() { _w.up(); }
    void cleanup() {
        _w.down();
        // Language and theme belong to the whole process. emptyThread and inksFollowALookSwitch
        // change them, so they are put back after every row, a failed one included.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        AppTheme::setCurrent(AppTheme::dark());
    }

    void title_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("server's name") << trU8("Аня") << trU8("Анна К.") << trU8("Аня") << trU8("Анна К.");
        // An empty name shows as "…" until the server gives the real one, so the title bar is not
        // blank in the meantime.
        QTest::newRow("opened without a name") << "" << trU8("Анна К.") << trU8("…") << trU8("Анна К.");
    }
    void title() {
        QFETCH(QString, opened);
        QFETCH(QString, answered);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Json a = twoMessages();
        a["displayName"] = answered.toStdString();
        // Held, so that the title and the "loading" state from before the answer can be compared
        // without racing against it. opened() cannot be used here, as it waits for the load.
        _w.server().answer("GET", kThread, test::Reply::json(a).held("t"));
        auto* t = new ThreadScreen(_w.context(), QStringLiteral("u-7"), opened);
        _w.pushed(t, QStringLiteral("ThreadScreen"));
        QCOMPARE(t->bar()->titleText(), before);
        QCOMPARE(t->shownState(), QStringLiteral("loading"));
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("t"), 1, 10000);
        // Made while the answer is still held, so the signal cannot slip by before the spy
        // listens.
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        _w.server().release("t");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(t->bar()->titleText(), after);
    }

    void emptyThread_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("ru") << "ru" << trU8("Начните разговор");
        QTest::newRow("en") << "en" << trU8("Start a conversation");
    }
    void emptyThread() {
        QFETCH(QString, language);
        QFETCH(QString, line);
        // Set before the screen is made, so that its texts are built in this language from the
        // start.
        AppLocalizations::setCurrentLanguage(language);
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", {}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QCOMPARE(t->shownState(), QStringLiteral("empty"));
        QVERIFY(test::showsText(t, line));
    }

    void failedFirstLoad() {
        _w.server().answerJson("GET", kThread, Json{{"error", "x"}, {"message", "Переписка недоступна"}}, 503);
        ThreadScreen* t = opened();
        QVERIFY(t);
        QCOMPARE(t->shownState(), QStringLiteral("failed"));
        auto* failed = test::shownChild<EmptyState>(t, QStringLiteral("thread-failed"));
        QVERIFY(failed);
        QVERIFY(test::showsText(failed, trU8("Переписка недоступна")));
        QVERIFY(test::showsText(failed, trU8("Повторить")));
        // The retry sends its request on the click, so the good answer has to be there first. The
        // state then goes back to "loading" at once and does not keep the failed view while
        // waiting.
        _w.server().answerJson("GET", kThread, twoMessages());
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        failed->action()->click();
        QCOMPARE(t->shownState(), QStringLiteral("loading"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(t->shownState(), QStringLiteral("list"));
    }

    void failedReloadKeepsTheMessages() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        _w.server().answerJson("GET", kThread, Json{{"error", "x"}, {"message", "нет"}}, 500);
        test::settle(t->load());
        QCOMPARE(t->shownState(), QStringLiteral("list"));
        // Both messages are still held. A failed load must not empty the thread, since the view
        // goes by what is held.
        QCOMPARE(t->messages().size(), size_t(2));
    }

    // A load asks the messages holder to follow, so the unread counts do.
    void loadRefreshesTheConversations() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        // At least one and not exactly one: the test asks only that the load led to a request, and
        // leaves open whether the conversations are fetched at other times.
        QTRY_VERIFY_WITH_TIMEOUT(_w.server().count("GET", QStringLiteral("/messages/conversations")) >= 1, 10000);
    }

    void blankSendsNothing() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        // Line breaks and tabs count as blank too. The text is trimmed before anything else
        // happens, so there is no local copy, no busy state and no request.
        t->input()->field()->setText(trU8("  \n \t "));
        test::settle(t->send());
        QVERIFY(!t->sending());
        QCOMPARE(t->messages().size(), size_t(2));
        QCOMPARE(_w.server().count("POST", kThread), 0);
    }

    // The copy at once at the end, faded; the input empties; after the answer and the reload the
    // server's copy stands in its place at full opacity. A second send meanwhile does nothing.
    void sendShowsALocalCopy() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        // The held answer keeps the send open, so everything up to the release below is what the
        // user sees while waiting.
        _w.server().answer("POST", kThread, test::Reply::json(Json::object()).held("send"));
        t->input()->field()->setText(trU8("  как дела? "));
        t->input()->field()->setFocus();
        QTest::keyClick(t->input()->field(), Qt::Key_Return);
        QVERIFY(t->sending());
        QCOMPARE(t->messages().size(), size_t(3));
        QCOMPARE(t->messages().back().id, kLocalId);
        // The copy already holds the trimmed text, the same as what is sent, so nothing jumps when
        // the server's version takes its place.
        QCOMPARE(t->messages().back().text, trU8("как дела?"));
        QVERIFY(t->messages().back().fromMe);
        // While the id is in this set the bubble is drawn faded; after the answer the set must be
        // empty again.
        QVERIFY(t->pendingIds().contains(kLocalId));
        QCOMPARE(t->input()->field()->text(), QString());
        QVERIFY(t->input()->button()->isBusy());
        // The model has the message at once, but its row widget is made later, so it is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(kLocalId), 10000);
        QCOMPARE(opacityOf(t->rows()->rowWidget(kLocalId)), 0.55);
        // The list follows its end.
        QScrollBar* bar = t->rows()->scroll()->verticalScrollBar();
        // Polled, as the maximum grows only when the new row has been laid out and the position
        // follows it.
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum(), 10000);
        // A second send while one runs does nothing.
        t->input()->field()->setText(trU8("ещё"));
        QTest::keyClick(t->input()->field(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("send"), 1, 10000);
        // The first request is known to be waiting at the server by now, so a second one would
        // raise the count to 2.
        QTRY_COMPARE(_w.server().count("POST", kThread), 1);
        t->input()->field()->setText(QString());

        // The thread as the server now has it: the two messages and the sent one under its real
        // id. The size stays 3 below, as the reload replaces the local copy; a list that kept both
        // would have 4.
        Json after = twoMessages();
        after["messages"].push_back(test::messageJson("m3", true, "как дела?", 0));
        _w.server().answerJson("GET", kThread, after);
        QSignalSpy ended(t, &ThreadScreen::sendEnded);
        _w.server().release("send");
        // The end of the send is signalled after the reload too, so the list can be compared right
        // away.
        QVERIFY(ended.wait(10000));
        QCOMPARE(t->messages().size(), size_t(3));
        QCOMPARE(t->messages().back().id, QStringLiteral("m3"));
        QVERIFY(t->pendingIds().isEmpty());
        QVERIFY(!t->sending());
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m3")), 10000);
        QCOMPARE(opacityOf(t->rows()->rowWidget(QStringLiteral("m3"))), 1.0);
        // Looks at the recorded requests: the text went out without the blanks around it, and
        // "ещё" was never sent.
        for (const auto& r : _w.server().requests())
            if (r.method == "POST" && r.path == kThread) QCOMPARE(QString::fromStdString(r.json()["text"].get<std::string>()), trU8("как дела?"));
    }

    // Refused: the copy goes, the notice shows; the text comes back only into an empty input.
    void refusedSend_data() {
        QTest::addColumn<QString>("typedMeanwhile");
        QTest::addColumn<QString>("inputAfter");
        QTest::newRow("input left empty") << "" << trU8("первое");
        QTest::newRow("a new text typed meanwhile") << trU8("второе") << trU8("второе");
    }
    void refusedSend() {
        QFETCH(QString, typedMeanwhile);
        QFETCH(QString, inputAfter);
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        _w.server().answer("POST", kThread,
                           test::Reply::json(Json{{"error", "blocked"}, {"message", "Пользователь вас заблокировал"}}, 403)
                               .held("send"));
        t->input()->field()->setText(trU8("первое"));
        Q_EMIT t->input()->sendAsked();
        // The request has to be under way before the input is changed, since the test is about
        // what is typed after the send has emptied the field.
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("send"), 1, 10000);
        t->input()->field()->setText(typedMeanwhile);
        QSignalSpy ended(t, &ThreadScreen::sendEnded);
        _w.server().release("send");
        QVERIFY(ended.wait(10000));
        QCOMPARE(t->messages().size(), size_t(2));
        QVERIFY(t->pendingIds().isEmpty());
        // Putting the refused text back is meant to save the user from typing it again, but never
        // at the cost of a newer text: "второе" stays, and "первое" is then not restored.
        QCOMPARE(t->input()->field()->text(), inputAfter);
        QCOMPARE(Notices::currentText(), trU8("Пользователь вас заблокировал"));
        QVERIFY(!t->sending());
    }

    // Sent, but the reload after it failed: the copy stays and fades in to full opacity.
    void sentButReloadFailed() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        _w.server().answerJson("POST", kThread, Json::object());
        // The answers are split by method on the same path: the POST succeeds and the GET that
        // follows it fails.
        _w.server().answerJson("GET", kThread, Json{{"error", "x"}, {"message", "нет"}}, 500);
        t->input()->field()->setText(trU8("дошло?"));
        QVERIFY(sendNow(t));
        QCOMPARE(t->messages().size(), size_t(3));
        // The message did reach the server, so taking the copy away would suggest that it was
        // lost. It keeps its local id, as no reload brought the real one.
        QCOMPARE(t->messages().back().id, kLocalId);
        QVERIFY(t->pendingIds().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(kLocalId), 10000);
        // Polled because the opacity moves to 1.0 over time and is not set in one step.
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(t->rows()->rowWidget(kLocalId)), 1.0, 10000);
    }

    // The text is the same in both rows and only the side changes, so the warning depends on who
    // wrote the message and not just on what it says.
    void phishingLine_data() {
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<bool>("warned");
        QTest::newRow("the other's message") << false << true;
        QTest::newRow("own message") << true << false;
    }
    void phishingLine() {
        QFETCH(bool, fromMe);
        QFETCH(bool, warned);
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", {test::messageJson("m1", fromMe, kLookAlike)}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m1")), 10000);
        auto* line = t->rows()->rowWidget(QStringLiteral("m1"))->findChild<QLabel*>(QStringLiteral("message-phishing"));
        QCOMPARE(line != nullptr, warned);
        if (line) {
            // Reached only in the warned row. In plain text the label shows any markup characters
            // as they are and does not read them as formatting.
            QVERIFY(line->text().contains(trU8("Осторожно, похоже на фишинг")));
            QCOMPARE(line->textFormat(), Qt::PlainText);
        }
    }

    // A live switch of the look remakes the made messages and the placeholder in the new inks.
    void inksFollowALookSwitch() {
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", {test::messageJson("m1", false, "продашь?")}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m1")), 10000);
        // Looks up the row and its label anew on each call, because the switch may replace the
        // widgets and an old pointer would dangle. While there is none it returns an invalid
        // colour, which equals no theme's ink, so the polls go on.
        auto textInk = [t] {
            QWidget* row = t->rows()->rowWidget(QStringLiteral("m1"));
            QLabel* l = row ? row->findChild<QLabel*>(QStringLiteral("message-text")) : nullptr;
            return l ? l->palette().color(QPalette::WindowText) : QColor();
        };
        // The placeholder is found although the thread has a message, so it exists while not in
        // use and has to follow the look as well.
        auto emptyInk = [t] {
            QLabel* l = t->findChild<QLabel*>(QStringLiteral("thread-empty"));
            return l ? l->palette().color(QPalette::WindowText) : QColor();
        };
        QCOMPARE(textInk(), AppTheme::dark().text);
        QCOMPARE(emptyInk(), AppTheme::dark().role(AppTheme::dark().mutedText));
        AppTheme::light().applyTo(_w.nav);
        QTRY_COMPARE_WITH_TIMEOUT(textInk(), AppTheme::light().text, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(emptyInk(), AppTheme::light().role(AppTheme::light().mutedText), 10000);
    }

    // The item's name above the text.
    void itemName() {
        _w.server().answerJson("GET", kThread,
                               test::threadJson("Аня", {test::messageJson("m1", false, "продашь?", 5, "AK-47 | Redline (Field-Tested)")}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m1")), 10000);
        QStringList texts;
        // findChildren() gives siblings in the order they were added to their parent, so the first
        // text stands for the label made first. value() returns an empty string past the end, and
        // a missing label fails the comparison without a crash.
        for (QLabel* l : t->rows()->rowWidget(QStringLiteral("m1"))->findChildren<QLabel*>()) texts << l->text();
        QCOMPARE(texts.value(0), QStringLiteral("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(texts.value(1), trU8("продашь?"));
    }

    // Any "message" event reloads, whichever conversation it names; other kinds do not.
    void eventsThatReload_data() {
        // "loads" counts the load at opening and the one the frame causes, if it does: 2 for
        // "message", 1 for the others. The test adds one more for its closing frame.
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("loads");
        QTest::newRow("about another conversation") << R"({"type":"message","from":"u-9"})" << 2;
        QTest::newRow("community") << R"({"type":"community"})" << 1;
        QTest::newRow("status") << R"({"type":"status"})" << 1;
    }
    void eventsThatReload() {
        QFETCH(QString, frame);
        QFETCH(int, loads);
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        QVERIFY(_w.liveOpen());
        _w.server().sendText(frame);
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        // A closing frame that does reload. It travels on the same socket after the first, so once
        // its reload has ended, the first frame has been handled too. For "status" that makes 1 +
        // 1 = 2 requests, and for "message" 2 + 1 = 3.
        _w.server().sendText(R"({"type":"message"})");
        QVERIFY(loaded.wait(10000));
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().count("GET", kThread), loads + 1, 10000);
        QCoreApplication::processEvents();
        QTRY_COMPARE(_w.server().count("GET", kThread), loads + 1);
    }

    void listensAfterTheClientIsReplaced() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        QVERIFY(_w.liveOpen());
        _w.renewToken(QStringLiteral("tok-renewed"));
        // The second connection shows that the client really was replaced. Sending before that
        // could go through the old one and prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().wsConnections().size(), 2, 10000);
        QVERIFY(_w.liveOpen());
        QVERIFY(t->listening());
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        _w.server().sendText(R"({"type":"message"})");
        QVERIFY(loaded.wait(10000));
        // One load at opening and one for the event. A screen still tied to both clients, or one
        // that was tied twice to the new one, would ask more often.
        QTRY_COMPARE(_w.server().count("GET", kThread), 2);
    }

    void newestLoadWins() {
        _w.server().answerJson("GET", kThread, twoMessages());
        ThreadScreen* t = opened();
        QVERIFY(t);
        _w.server().answer("GET", kThread,
                           test::Reply::json(test::threadJson("Аня", {test::messageJson("old", false, "старое")})).held("old"));
        auto older = test::start(t->load());
        // The first request has to be waiting at the server before the answer is changed, or both
        // loads would get the new one.
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("old"), 1, 10000);
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", {test::messageJson("new", false, "новое")}));
        test::settle(t->load());
        QCOMPARE(t->messages().front().id, QStringLiteral("new"));
        _w.server().release("old");
        // The older load has to run to its end before the last comparison, as it is its late
        // answer that must not overwrite the newer list.
        QTRY_VERIFY_WITH_TIMEOUT(older->done, 10000);
        QCOMPARE(t->messages().front().id, QStringLiteral("new"));
    }

    // A closed screen: a send that ends later changes nothing and fails nothing.
    void closedWhileSending() {
        _w.server().answerJson("GET", kThread, twoMessages());
        // A page to go back to, so that the thread is not the only one on the stack when pop() is
        // called.
        _w.pushed(new QWidget, QStringLiteral("MessagesScreen"));
        ThreadScreen* t = opened();
        QVERIFY(t);
        _w.server().answer("POST", kThread, test::Reply::json(Json::object()).held("send"));
        t->input()->field()->setText(trU8("пока"));
        // Started without waiting, as its answer is held and the screen is to be closed in the
        // middle of it.
        auto sending = test::start(t->send());
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().heldCount("send"), 1, 10000);
        QPointer<ThreadScreen> watch(t);
        QVERIFY(_w.nav->pop());
        // The pointer clears itself when the screen is destroyed, which may happen some time after
        // the pop. The answer is released only then, so that it really meets a screen that is
        // gone.
        QTRY_VERIFY_WITH_TIMEOUT(!watch, 10000);
        _w.server().release("send");
        // The send has to come to an end even so; one that stayed suspended for good would fail
        // here.
        QTRY_VERIFY_WITH_TIMEOUT(sending->done, 10000);
    }

    // A message's text is selected with the mouse and copied as typed: a drag across it, a double
    // click on a word, select-all; its line breaks copy as "\n".
    void selectAndCopy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("copied");
        QTest::newRow("drag across") << trU8("продашь AK?") << "drag" << trU8("продашь AK?");
        QTest::newRow("double click on a word") << trU8("продашь AK?") << "word" << trU8("продашь");
        QTest::newRow("select all, two lines") << trU8("раз\nдва") << "all" << trU8("раз\nдва");
        QTest::newRow("a click selects nothing") << trU8("продашь AK?") << "click" << QString();
    }
    void selectAndCopy() {
        QFETCH(QString, text);
        QFETCH(QString, gesture);
        QFETCH(QString, copied);
        _w.server().answerJson("GET", kThread,
                               test::threadJson("Аня", {test::messageJson("m1", false, text.toUtf8().constData())}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m1")), 10000);
        auto* line = t->rows()->rowWidget(QStringLiteral("m1"))->findChild<QLabel*>(QStringLiteral("message-text"));
        QVERIFY(line);
        QTRY_VERIFY_WITH_TIMEOUT(line->isVisible() && line->width() > 20, 10000);
        QCOMPARE(line->text(), text);
        // Shown, a line holds no text document of the toolkit's: it lays out and selects from its own.
        QVERIFY(!holdsTextControl(line));
        // A known text to start from, so a copy that did nothing can be told from one that copied
        // an empty string.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // A window's own Copy shortcut does not take the keys from the focused line.
        QShortcut windowCopy(QKeySequence::Copy, line->window());
        // Stays at 0 only if the focused line takes the copy keys for itself before the window's
        // shortcut gets them.
        QSignalSpy windowCopied(&windowCopy, &QShortcut::activated);
        // The middle of the first line of text, whatever the font. Half of the label's height
        // would fall between the lines of a two-line message.
        const int midY = QFontMetrics(line->font()).height() / 2;
        if (gesture == QLatin1String("drag")) {
            QTest::mousePress(line, Qt::LeftButton, {}, QPoint(0, midY));
            // A stop halfway, so that the selection has to grow with each move and not only at the
            // release.
            QTest::mouseMove(line, QPoint(line->width() / 2, midY));
            QTest::mouseMove(line, QPoint(line->width() - 1, midY));
            QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(line->width() - 1, midY));
        } else if (gesture == QLatin1String("word")) {
            // Three pixels in lies within the first word, so the word and not the blank after it
            // is selected.
            QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(3, midY));
        } else if (gesture == QLatin1String("all")) {
            // The click gives the line the focus, which the select-all keys need in order to reach
            // it.
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(1, midY));
            QTest::keySequence(line, QKeySequence::SelectAll);
        } else {
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, midY));
        }
        QVERIFY(line->hasFocus());
        QTest::keySequence(line, QKeySequence::Copy);
        // The keys were pressed in the "click" row too, so this also shows that copying without a
        // selection leaves the clipboard alone.
        QCOMPARE(QGuiApplication::clipboard()->text(), copied.isEmpty() ? QStringLiteral("before") : copied);
        QCOMPARE(windowCopied.count(), 0);
    }

    // A long message wraps anew at each width the window takes, and back.
    void wrapsAtEachWidth() {
        // Repeated three times, so the text still takes at least two lines in the widest window
        // and clearly more in the narrow one.
        const QByteArray longText = QStringLiteral("Могу взять два AK-47 | Redline по твоей цене, если скинешь "
                                                   "пару процентов, и ещё заберу перчатки завтра после обеда.")
                                        .repeated(3)
                                        .toUtf8();
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", {test::messageJson("m1", false, longText.constData())}));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->rows()->rowWidget(QStringLiteral("m1")), 10000);
        auto line = [t] {
            // Finds the label anew on each call, as a change of width may remake the row.
            QWidget* row = t->rows()->rowWidget(QStringLiteral("m1"));
            return row ? row->findChild<QLabel*>(QStringLiteral("message-text")) : nullptr;
        };
        const QSize host = _w._host->size();
        _w._host->resize(1280, host.height());
        _w.nav->resize(1280, host.height());
        // Waits for the new width to reach the label before its height is read, as the layout
        // follows the resize later.
        QTRY_VERIFY_WITH_TIMEOUT(line() && line()->width() > 700, 10000);
        const int wideHeight = line()->height();
        const int oneLine = QFontMetrics(line()->font()).height();
        QVERIFY(wideHeight >= 2 * oneLine);
        _w._host->resize(420, host.height());
        _w.nav->resize(420, host.height());
        QTRY_VERIFY_WITH_TIMEOUT(line() && line()->width() < 340, 10000);
        // Less than half the width has to give at least two lines more. A height kept from the
        // wide layout would cut the text off.
        QTRY_VERIFY_WITH_TIMEOUT(line()->height() >= wideHeight + 2 * oneLine, 10000);
        // Everything laid out fits the label: the bubble is as high as its lines.
        QCOMPARE(line()->height(), line()->heightForWidth(line()->width()));
        _w._host->resize(1280, host.height());
        _w.nav->resize(1280, host.height());
        // Back at the first width the height has to be the same to the pixel, so nothing of the
        // narrow layout is left over.
        QTRY_COMPARE_WITH_TIMEOUT(line()->height(), wideHeight, 10000);
        _w._host->resize(host);
        _w.nav->resize(host);
    }

    // A long thread opens at its newest message; scrolling up makes the older rows; a message
    // that arrives while it is open is shown once, at the end, in view.
    void opensAtTheNewest() {
        // Five hundred messages, far more than fit in the view, so the top and the end can never
        // be made together.
        std::vector<Json> many;
        for (int i = 0; i < 500; ++i)
            many.push_back(test::messageJson(QStringLiteral("m%1").arg(i).toUtf8().constData(), i % 3 == 0,
                                             QStringLiteral("сообщение %1").arg(i).toUtf8().constData(), 600 - i));
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", many));
        auto* t = new ThreadScreen(_w.context(), QStringLiteral("u-7"), trU8("Аня"));
        // The rows at the top are not made on the way to the end.
        bool topMade = false;
        // Connected before the push, as the first rows may be made as soon as the screen is laid
        // out.
        connect(t->rows(), &LazyRows::rowsMade, this, [t, &topMade] {
            if (t->rows()->rowWidget(QStringLiteral("m0"))) topMade = true;
        });
        QSignalSpy loaded(t, &ThreadScreen::loaded);
        _w.pushed(t, QStringLiteral("ThreadScreen"));
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        QScrollBar* bar = t->rows()->scroll()->verticalScrollBar();
        auto inView = [t](const QString& key) {
            // A row counts as in view only if it exists, is visible and overlaps the viewport,
            // since rows may also be made a little outside it.
            QWidget* row = t->rows()->rowWidget(key);
            QWidget* port = t->rows()->scroll()->viewport();
            return row && row->isVisible() &&
                   QRect(row->mapTo(port, QPoint(0, 0)), row->size()).intersects(port->rect());
        };
        // The maximum has to be above 0, because before the layout both numbers are 0 and an
        // unscrolled list would seem to stand at its end.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum() && inView("m499"), 10000);
        QVERIFY(!topMade);
        bar->setValue(0);
        QTRY_VERIFY_WITH_TIMEOUT(inView("m0"), 10000);
        // The rows at the end are given up once they are far from the view, so the number of
        // widgets stays small while scrolling.
        QVERIFY(!t->rows()->rowWidget(QStringLiteral("m499")));
        QCOMPARE(t->rows()->rowWidget(QStringLiteral("m0"))->findChild<QLabel*>(QStringLiteral("message-text"))->text(),
                 trU8("сообщение 0"));

        QVERIFY(_w.liveOpen());
        // The first thread was built from a copy of this vector, so it can be extended here and
        // sent again whole, as the server would.
        many.push_back(test::messageJson("m500", false, "только что", 0));
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", many));
        loaded.clear();
        _w.server().sendText(R"({"type":"message"})");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(t->rows()->count(), 501);
        // The list was left at its top by the scroll above, and the new message still brings it to
        // its end.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() == bar->maximum() && inView("m500"), 10000);
        int shown = 0;
        // Counts only the visible widgets of that name, so a hidden leftover does no harm but the
        // message drawn twice fails.
        for (QWidget* w : t->rows()->findChildren<QWidget*>(QStringLiteral("message-m500")))
            shown += w->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    // 5,000 messages: only the rows near the view are made.
    void longThread() {
        std::vector<Json> many;
        for (int i = 0; i < 5000; ++i)
            many.push_back(test::messageJson(QStringLiteral("m%1").arg(i).toUtf8().constData(), i % 2 == 0,
                                             QStringLiteral("сообщение %1").arg(i).toUtf8().constData(), 5000 - i));
        _w.server().answerJson("GET", kThread, test::threadJson("Аня", std::move(many)));
        ThreadScreen* t = opened();
        QVERIFY(t);
        QCOMPARE(t->rows()->count(), 5000);
        // All 5,000 messages are in the model, but the made rows stay under 300, a bound that does
        // not grow with the length of the thread.
        QVERIFY(t->rows()->madeCount() < 300);
    }
};

// Registers the class for the test runner. The moc file is included after it because the class
// with Q_OBJECT is declared in this .cpp file.
QUANDREL_TEST(TstThreadScreen);
#include "tst_thread_screen.moc"

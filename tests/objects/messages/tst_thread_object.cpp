// One person's thread over the fake server: the newest 30 bubbles and «Ещё раньше» with the count
// of the older ones, a message on its way faded at the bottom until the server's copy replaces it,
// a failed send that puts the text back only into an empty input, Enter without modifiers as the
// only key that sends, reloads on every live "message" event (also after the live client was
// replaced), an outrun answer dropped, a failed load shown only while nothing is, the phishing
// line under the other person's messages only, and the skin named above its message.
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/talk_fixture.h"
#include "objects/messages/thread_object.h"
#include "platform/launcher.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString thU8(const char* s) { return QString::fromUtf8(s); }

const QString kThreadPath = QStringLiteral("/messages/with/u-7");
const QString kLocalId = QStringLiteral("local-") + QString::number(test::kTalkNow.toMSecsSinceEpoch() * 1000);

int bubbles(const QWidget* o) {
    test::settleViews();
    int n = 0;
    for (const QWidget* w : o->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("msg-")) && w->isVisibleTo(o)) ++n;
    return n;
}

QWidget* bubble(const QWidget* o, const QString& id) { return test::shownChild<QWidget>(o, QStringLiteral("msg-") + id); }

QStringList bubbleTexts(const QWidget* o, const QString& id) {
    const QWidget* b = bubble(o, id);
    return b ? test::shownTexts(b) : QStringList();
}

}  // namespace

class TstThreadObject final : public QObject {
    Q_OBJECT
    test::TalkPanels _f;

    std::unique_ptr<ThreadObject> opened(const QString& name = thU8("Аня")) {
        auto o = std::make_unique<ThreadObject>(QStringLiteral("u-7"), name);
        o->setParent(_f.host());
        o->resize(900, 1400);
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        test::settleViews();
        return o;
    }
    static bool sentNow(ThreadObject* o) {
        QSignalSpy done(o, &ThreadObject::sent);
        o->frame()->object().primary->run();
        return done.count() > 0 || done.wait(10000);
    }
    static ObjButton* earlier(const ThreadObject* o) {
        return test::shownChild<ObjButton>(o, QStringLiteral("thread-earlier"));
    }

private Q_SLOTS:
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        test::talkZone();
    }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The newest 30 are drawn; each press draws 30 more, and the button goes once all show.
    void earlierMessages_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("button");  // empty: none
        QTest::newRow("30: all, no button") << 30 << 0 << 30 << "";
        QTest::newRow("31: one older") << 31 << 0 << 30 << thU8("Ещё раньше · 1");
        QTest::newRow("75 opened") << 75 << 0 << 30 << thU8("Ещё раньше · 45");
        QTest::newRow("75, one press") << 75 << 1 << 60 << thU8("Ещё раньше · 15");
        QTest::newRow("75, two presses") << 75 << 2 << 75 << "";
        QTest::newRow("10,000 opened") << 10000 << 0 << 30 << thU8("Ещё раньше · 9970");
    }
    void earlierMessages() {
        QFETCH(int, count);
        QFETCH(int, presses);
        QFETCH(int, drawn);
        QFETCH(QString, button);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(count));
        auto o = opened();
        QVERIFY(o);
        for (int i = 0; i < presses; ++i) {
            ObjButton* more = earlier(o.get());
            QVERIFY(more);
            more->click();
        }
        QCOMPARE(bubbles(o.get()), drawn);
        QCOMPARE(o->shown(), 30 * (presses + 1));
        // The newest is the last drawn, the oldest drawn the one `drawn` back.
        QVERIFY(bubble(o.get(), QStringLiteral("m%1").arg(count - 1)));
        QVERIFY(bubble(o.get(), QStringLiteral("m%1").arg(count - drawn)));
        if (count > drawn) QVERIFY(!bubble(o.get(), QStringLiteral("m%1").arg(count - drawn - 1)));
        ObjButton* more = earlier(o.get());
        QCOMPARE(more ? more->spec().label : QString(), button);
        // A reload keeps what was unfolded.
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(bubbles(o.get()), drawn);
    }

    // A change keeps the bubbles it leaves as they were (the same widgets) and makes only the others.
    void bubblesKeptAcrossChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("remade");  // the one drawn bubble made anew; empty: none
        QTest::addColumn<int>("drawn");
        QTest::newRow("a reload of the same messages") << "reload" << "" << 30;
        QTest::newRow("«Ещё раньше»") << "earlier" << "" << 60;
        QTest::newRow("a message changed on the server") << "changed" << "m60" << 30;
    }
    void bubblesKeptAcrossChanges() {
        QFETCH(QString, change);
        QFETCH(QString, remade);
        QFETCH(int, drawn);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(75));
        auto o = opened();
        QVERIFY(o);
        QHash<QString, QPointer<QWidget>> before;
        for (int i = 45; i < 75; ++i) {
            const QString id = QStringLiteral("m%1").arg(i);
            before.insert(id, bubble(o.get(), id));
            QVERIFY(before.value(id));
        }
        if (change == QLatin1String("earlier")) {
            ObjButton* more = earlier(o.get());
            QVERIFY(more);
            more->click();
        } else {
            Json thread = test::talkThread(75);
            if (change == QLatin1String("changed")) thread["messages"][60]["text"] = "текст 60, исправлен";
            _f.server().answerJson("GET", kThreadPath, thread);
            QSignalSpy loaded(o.get(), &ThreadObject::loaded);
            o->frame()->object().onRefresh();
            QVERIFY(loaded.wait(10000));
        }
        QCOMPARE(bubbles(o.get()), drawn);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QWidget* now = bubble(o.get(), it.key());
            QVERIFY2(now, qPrintable(it.key()));
            QCOMPARE(now == it.value().data(), it.key() != remade);
        }
        if (!remade.isEmpty()) QVERIFY(bubbleTexts(o.get(), remade).contains(thU8("текст 60, исправлен")));
    }

    // Own messages stand at the right edge, the other person's at the left; a bubble is as wide as
    // its longest line up to the share of the thread's width, follows a narrower thread, and is as
    // tall as its lines at the width it got.
    void bubblesStandAtTheirSide_data() {
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<bool>("longText");
        QTest::newRow("own, short") << true << false;
        QTest::newRow("other's, short") << false << false;
        QTest::newRow("own, long") << true << true;
        QTest::newRow("other's, long") << false << true;
    }
    void bubblesStandAtTheirSide() {
        QFETCH(bool, fromMe);
        QFETCH(bool, longText);
        const QString text = longText ? QStringLiteral("длинное сообщение ").repeated(40) : thU8("Привет");
        _f.server().answerJson("GET", kThreadPath,
                               Json{{"displayName", "Аня"}, {"messages", Json::array({test::talkMessage("b1", fromMe, text)})}});
        auto o = opened();
        QVERIFY(o);
        auto* list = test::shownChild<QWidget>(o.get(), QStringLiteral("thread-messages"));
        QVERIFY(list);
        for (const int wide : {900, 520}) {
            o->resize(wide, 1400);
            test::settleViews();
            QWidget* b = bubble(o.get(), QStringLiteral("b1"));
            QVERIFY(b);
            const QRect at(b->mapTo(list, QPoint(0, 0)), b->size());
            const int most = int(list->width() * 0.84);
            if (longText) QCOMPARE(at.width(), most);
            else QVERIFY2(at.width() < most / 2, qPrintable(QString::number(at.width())));
            if (fromMe) QCOMPARE(at.right(), list->width() - 1);
            else QCOMPARE(at.left(), 0);
            QCOMPARE(b->height(), b->layout()->totalHeightForWidth(b->width()));
        }
    }

    void emptyConversation() {
        _f.server().answerJson("GET", kThreadPath, test::talkThread(0));
        auto o = opened();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("thread-empty")));
        QVERIFY(test::showsText(o.get(), thU8("Сообщений пока нет — напишите первым.")));
        QVERIFY(!test::showsText(o.get(), thU8("Читаю переписку…")));
    }

    // A blank text sends nothing and stays as typed.
    void blankSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("spaces") << "     ";
        QTest::newRow("tabs and no-break spaces") << thU8("\t \u00a0 \t");
    }
    void blankSendsNothing() {
        QFETCH(QString, typed);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(2));
        auto o = opened();
        QVERIFY(o);
        o->input()->setText(typed);
        QTest::keyClick(o->input()->editor(), Qt::Key_Return);
        launch(o->send());
        QVERIFY(!o->sending());
        QCOMPARE(o->input()->text(), typed);
        QCOMPARE(bubbles(o.get()), 2);
        QCOMPARE(_f.server().count("POST", kThreadPath), 0);
    }

    // While the server has not answered the send, the message stands last, faded and marked; the
    // reload after it puts the server's copy in its place.
    void sentMessageWaitsFadedThenIsReplaced() {
        Json after = test::talkThread(2);
        after["messages"].push_back(test::talkMessage("m-new", true, thU8("Привет"), 0));
        _f.server().answerSequence("GET", kThreadPath, {test::Reply::json(test::talkThread(2)), test::Reply::json(after)});
        _f.server().answer("POST", kThreadPath, test::Reply::json(Json::object()).after(300));
        auto o = opened();
        QVERIFY(o);
        o->input()->setText(thU8("  Привет  "));
        QSignalSpy done(o.get(), &ThreadObject::sent);
        launch(o->send());
        QVERIFY(o->sending());
        QCOMPARE(o->input()->text(), QString());
        QCOMPARE(o->messages().back().id, kLocalId);
        QVERIFY(o->pendingIds().contains(kLocalId));
        QWidget* local = bubble(o.get(), kLocalId);
        QVERIFY(local);
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(local->graphicsEffect());
        QVERIFY(fade);
        QCOMPARE(fade->opacity(), 0.55);
        QVERIFY(bubbleTexts(o.get(), kLocalId).contains(thU8("17:00 · отправляется")));
        QVERIFY(!bubble(o.get(), QStringLiteral("m1"))->graphicsEffect());
        QCOMPARE(o->frame()->object().primary->label, thU8("Отправляю…"));
        QVERIFY(!o->frame()->object().primary->enabled());
        // A second send meanwhile is refused.
        o->input()->setText(thU8("ещё"));
        launch(o->send());
        QVERIFY(done.wait(10000));
        QTRY_COMPARE(_f.server().count("POST", kThreadPath), 1);
        QCOMPARE(test::lastRequest(_f.server(), "POST", kThreadPath)->json(), (Json{{"text", "Привет"}}));
        QVERIFY(!o->sending());
        QVERIFY(o->pendingIds().isEmpty());
        QVERIFY(!bubble(o.get(), kLocalId));
        QVERIFY(bubble(o.get(), QStringLiteral("m-new")));
        QCOMPARE(o->frame()->object().primary->label, thU8("Отправить"));
    }

    // A load that ends while the send is still out keeps the message at the bottom.
    void pendingMessageOutlivesALoad() {
        Json later = test::talkThread(3);
        _f.server().answerSequence("GET", kThreadPath, {test::Reply::json(test::talkThread(2)), test::Reply::json(later)});
        _f.server().answer("POST", kThreadPath, test::Reply::json(Json::object()).after(600));
        auto o = opened();
        QVERIFY(o);
        o->input()->setText(thU8("Привет"));
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        launch(o->send());
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->sending());
        QCOMPARE(int(o->messages().size()), 4);
        QCOMPARE(o->messages().back().id, kLocalId);
        QVERIFY(bubble(o.get(), QStringLiteral("m2")));
        QVERIFY(bubble(o.get(), kLocalId));
    }

    // A failed send takes its bubble away and gives the text back only into an empty input.
    void failedSend_data() {
        QTest::addColumn<QString>("typedMeanwhile");
        QTest::addColumn<QString>("inputAfter");
        QTest::newRow("input left empty") << "" << thU8("Привет");
        QTest::newRow("a new text typed") << thU8("Другое") << thU8("Другое");
    }
    void failedSend() {
        QFETCH(QString, typedMeanwhile);
        QFETCH(QString, inputAfter);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(2));
        _f.server().answer("POST", kThreadPath, test::Reply::json(Json{{"message", "Собеседник вас заблокировал"}}, 403).after(200));
        auto o = opened();
        QVERIFY(o);
        o->input()->setText(thU8("Привет"));
        QSignalSpy done(o.get(), &ThreadObject::sent);
        launch(o->send());
        if (!typedMeanwhile.isEmpty()) o->input()->setText(typedMeanwhile);
        QVERIFY(done.wait(10000));
        QCOMPARE(o->input()->text(), inputAfter);
        QVERIFY(!bubble(o.get(), kLocalId));
        QVERIFY(o->pendingIds().isEmpty());
        QCOMPARE(int(o->messages().size()), 2);
        QVERIFY(!o->sending());
        QTRY_COMPARE(Notices::currentText(), thU8("Собеседник вас заблокировал"));
        QTRY_COMPARE(_f.server().count("GET", kThreadPath), 1);
    }

    // Enter and the keypad's Enter send; with a modifier, Enter does nothing.
    void enterKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("sends");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void enterKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, sends);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(2));
        _f.server().answer("POST", kThreadPath, test::Reply::json(Json::object()));
        auto o = opened();
        QVERIFY(o);
        o->input()->setText(thU8("Привет"));
        QTest::keyClick(o->input()->editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(o->sending(), sends);
        QCOMPARE(o->input()->text(), sends ? QString() : thU8("Привет"));
    }

    // Every live "message" event reloads, whichever conversation it is about; others do not.
    void liveEvents_data() {
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("reloads");
        QTest::newRow("a message of another conversation")
            << QStringList{R"({"type":"message","from":"u-99"})"} << 1;
        QTest::newRow("status, then a message")
            << QStringList{R"({"type":"status","accountId":"a1"})", R"({"type":"message"})"} << 1;
        QTest::newRow("two messages") << QStringList{R"({"type":"message"})", R"({"type":"message"})"} << 2;
    }
    void liveEvents() {
        QFETCH(QStringList, frames);
        QFETCH(int, reloads);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(2));
        auto o = opened();
        QVERIFY(o);
        QVERIFY(_f.liveOpen());
        QVERIFY(o->listening());
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        for (const QString& frame : frames) _f.server().sendText(frame);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), reloads, 10000);
        // The last frame was a message: nothing further comes once the socket has delivered it.
        _f.server().sendText(R"({"type":"message"})");
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), reloads + 1, 10000);
        QTRY_COMPARE(_f.server().count("GET", kThreadPath), 1 + reloads + 1);
    }

    // A new sign-in replaces the live client: the thread listens to the new one alone.
    void listensToTheNewLiveClient() {
        _f.server().answerJson("GET", kThreadPath, test::talkThread(2));
        auto o = opened();
        QVERIFY(o);
        QVERIFY(_f.liveOpen());
        AuthState s = holder<AuthController>().state();
        s.token = QStringLiteral("tok-renewed");
        holder<AuthController>().setState(s);
        QVERIFY(_f.liveOpen());
        QTRY_COMPARE_WITH_TIMEOUT(_f.server().wsConnections().size(), 2, 10000);
        QCOMPARE(_f.server().wsConnections().last().query(), QStringLiteral("token=tok-renewed"));
        QVERIFY(o->listening());
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        _f.server().sendText(R"({"type":"message"})");
        QVERIFY(loaded.wait(10000));
        QTRY_COMPARE(_f.server().count("GET", kThreadPath), 2);
    }

    // Of two loads under way, only the newer one's answer shows; the older arrives later and is dropped.
    // The older answer is held until the newer has shown, so the order never rests on timing.
    void outrunAnswerIsDropped() {
        Json older = test::talkThread(1);
        older["messages"][0]["text"] = "старое";
        Json newer = test::talkThread(1);
        newer["messages"][0]["text"] = "новое";
        int asked = 0;
        _f.server().on("GET", kThreadPath, [&](const test::RecordedRequest&) {
            ++asked;
            if (asked == 1) return test::Reply::json(test::talkThread(1));
            if (asked == 2) return test::Reply::json(older).held(QStringLiteral("older"));
            return test::Reply::json(newer);
        });
        auto o = opened();
        QVERIFY(o);
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        launch(o->load());
        QTRY_COMPARE_WITH_TIMEOUT(_f.server().heldCount(QStringLiteral("older")), 1, 10000);
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o->messages().front().text, thU8("новое"));
        QCOMPARE(_f.server().release(QStringLiteral("older")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
        QCOMPARE(o->messages().front().text, thU8("новое"));
        QVERIFY(test::showsPart(o.get(), thU8("новое")));
    }

    // A failed load shows its row only while nothing is shown; later failures change nothing.
    void failedLoads() {
        _f.server().answerSequence("GET", kThreadPath,
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503), test::Reply::json(test::talkThread(2)),
                                    test::Reply::json(Json{{"message", "Сервер занят"}}, 503)});
        auto o = opened();
        QVERIFY(o);
        QCOMPARE(o->error().value_or(QString()), thU8("Сервер занят"));
        QVERIFY(test::showsText(o.get(), thU8("Сервер занят")));
        QVERIFY(!test::showsText(o.get(), thU8("Сообщений пока нет — напишите первым.")));
        QSignalSpy loaded(o.get(), &ThreadObject::loaded);
        bool pressed = false;
        for (QAbstractButton* b : o->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(o.get()) && b->text() == thU8("Ещё раз")) {
                b->click();
                pressed = true;
                break;
            }
        QVERIFY(pressed);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(bubbles(o.get()), 2);
        QVERIFY(!o->error());
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(bubbles(o.get()), 2);
        QVERIFY(!test::showsText(o.get(), thU8("Сервер занят")));
    }

    // The server's name replaces the one the thread was opened with, unless it is empty.
    void nameFromTheAnswer_data() {
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty keeps the opened name") << "" << thU8("Аня");
        QTest::newRow("a name replaces it") << thU8("Анна К.") << thU8("Анна К.");
    }
    void nameFromTheAnswer() {
        QFETCH(QString, answered);
        QFETCH(QString, shown);
        _f.server().answerJson("GET", kThreadPath, test::talkThread(1, answered.toUtf8().constData()));
        auto o = opened(thU8("Аня"));
        QVERIFY(o);
        QCOMPARE(o->name(), shown);
        QCOMPARE(o->frame()->object().subtitle.value_or(QString()), thU8("переписка с ") + shown);
        QCOMPARE(o->input()->editor()->placeholderText(), thU8("Напишите ") + shown + thU8("…"));
    }

    // The look-alike warning stands under the other person's message only; a skin is named first.
    void bubbleLines_data() {
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("warned");
        const QString bait = thU8("Забери скин: https://steamcomunlty.com/tradeoffer");
        QTest::newRow("theirs, look-alike") << false << bait << "" << true;
        QTest::newRow("mine, look-alike") << true << bait << "" << false;
        QTest::newRow("theirs, genuine") << false << thU8("https://steamcommunity.com/tradeoffer/new") << "" << false;
        QTest::newRow("theirs, about a skin") << false << thU8("Почём?") << "AK-47 | Redline (Field-Tested)" << false;
    }
    void bubbleLines() {
        QFETCH(bool, fromMe);
        QFETCH(QString, text);
        QFETCH(QString, skin);
        QFETCH(bool, warned);
        const Json skinValue = skin.isEmpty() ? Json(nullptr) : Json(skin.toStdString());
        _f.server().answerJson("GET", kThreadPath,
                               Json{{"displayName", "Аня"},
                                    {"messages", Json::array({test::talkMessage("m0", fromMe, text, 65, skinValue)})}});
        auto o = opened();
        QVERIFY(o);
        QWidget* b = bubble(o.get(), QStringLiteral("m0"));
        QVERIFY(b);
        auto* warning = test::shownChild<QLabel>(b, QStringLiteral("message-phishing"));
        QCOMPARE(bool(warning), warned);
        if (warning) QVERIFY(warning->text().contains(QStringLiteral("steamcomunlty.com")));
        QStringList lines = bubbleTexts(o.get(), QStringLiteral("m0"));
        if (warning) lines.removeAll(warning->text());
        QStringList expected;
        if (!skin.isEmpty()) expected << skin;
        expected << text << QStringLiteral("15:55");  // 10:55 UTC, five hours east
        QCOMPARE(lines, expected);
        for (const QLabel* l : b->findChildren<QLabel*>()) QCOMPARE(l->textFormat(), Qt::PlainText);
    }
};

QUANDREL_TEST(TstThreadObject);
#include "tst_thread_object.moc"

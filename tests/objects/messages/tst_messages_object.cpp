// The messages hub over the fake server: the conversations tab's error, loading and empty rows as
// the holder's state gives them, the unread figure, at most 40 posts and 60 people, a search by
// name in any letter case, blank posts refused, a post typed at the 2,000-character limit, the
// post's buttons by who wrote it, deletion without a question, the primary action that reads the
// people the first time, «Поддержка» only under a host that asks, and a conversation opening its
// thread.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/messages_object.h"
#include "objects/messages/talk_fixture.h"
#include "objects/messages/thread_object.h"
#include "platform/launcher.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

// Decodes a literal as UTF-8, which the Cyrillic texts here need: compared as Latin-1, they would
// never equal what the panel shows.
QString msU8(const char* s) { return QString::fromUtf8(s); }

// These paths serve both to script the server's replies and to count its requests, so a wrong path
// would make a count of zero pass for the wrong reason. A single post is addressed by adding its
// id to the community path, as in the deletion test.
const QString kConversationsPath = QStringLiteral("/messages/conversations");
const QString kCommunityPath = QStringLiteral("/messages/community");
const QString kPeoplePath = QStringLiteral("/messages/people");

// The last message is stamped five minutes before the fixed clock's noon, 11:55 UTC, so a row's
// detail can be compared with the exact text «5 мин назад · Привет».
Json conversation(const char* id, const char* name, int unread, bool online = false) {
    return Json{{"otherUserId", id}, {"displayName", name}, {"lastText", "Привет"}, {"lastAt", test::talkAt(5)},
                {"unread", unread}, {"online", online}};
}

// An empty list gives an empty "conversations" array, which is how the tests that are about
// another tab get the first read out of the way.
Json conversations(std::vector<Json> list) { return Json{{"conversations", Json(std::move(list))}}; }

// The author's id is derived from the post's: "p1" is written by "u-p1". The time is three minutes
// before the fixed clock, and the author is "Аня" even when the post is one's own, so the «(вы)»
// in a row's title has to come from the panel.
Json post(const QString& id, bool fromMe = false, bool canDelete = false) {
    return Json{{"id", id.toStdString()}, {"userId", "u-" + id.toStdString()}, {"displayName", "Аня"},
                {"fromMe", fromMe}, {"online", true}, {"text", "Кто продаёт перчатки?"}, {"createdAt", test::talkAt(3)},
                {"canDelete", canDelete}};
}

// The ids run from "p0" to "p" and count less one. They must differ, since a row's key is built
// from the id and the tests find rows by key.
Json posts(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(post(QStringLiteral("p%1").arg(i)));
    return Json{{"posts", list}};
}

// The id is free text on purpose: the search test gives one person an id that holds the searched
// letters and a name that does not.
Json person(const QString& id, const QString& name, bool online = false, bool creator = false) {
    return Json{{"userId", id.toStdString()}, {"displayName", name.toStdString()}, {"online", online}, {"isCreator", creator}};
}

// Counts the rows of one kind by the prefix of their key: "conv-", "post-" or "person-". The views
// are settled first, so that a redraw still pending does not leave the count one step behind.
int rowsOf(const QWidget* o, const char* prefix) {
    test::settleViews();
    int n = 0;
    // The search goes through the whole tree under the object. Visibility is asked relative to the
    // object, so a row hidden inside it is skipped, while the state of the windows above it does
    // not matter.
    for (const ObjRow* r : o->findChildren<ObjRow*>())
        if (r->isVisibleTo(o) && r->spec().key.startsWith(QLatin1String(prefix))) ++n;
    return n;
}

// Picks rows by the same rule as rowsOf but gives their titles, in the order of the widget tree.
// The people search compares the whole list, so the order counts there as well as the names.
QStringList rowTitles(const QWidget* o, const char* prefix) {
    test::settleViews();
    QStringList out;
    for (const ObjRow* r : o->findChildren<ObjRow*>())
        if (r->isVisibleTo(o) && r->spec().key.startsWith(QLatin1String(prefix))) out << r->spec().title;
    return out;
}

}  // namespace

// A test scripts the server's replies first and then calls opened(), because showing the object
// already sends the first conversation read. The fixture is one member brought up and taken down
// around each test function and data row, so request counts start from zero each time.
class TstMessagesObject final : public QObject {
    Q_OBJECT
    test::TalkPanels _f;

    // Shown once the conversation list has been read.
    std::unique_ptr<MessagesObject> opened(QWidget* parent = nullptr) {
        // The object gets a Qt parent and a unique_ptr owner at once. That holds as long as the
        // pointer goes first: it is a local of the test, declared after any local host, so it is
        // destroyed before its parent, and a destroyed child takes itself off the parent's list.
        auto o = std::make_unique<MessagesObject>();
        o->setParent(parent ? parent : _f.host());
        o->resize(900, 1400);
        o->show();
        // Both halves are needed. The request count alone is met while the answer is still on its
        // way, and a state that is not loading is also what the controller could show before the
        // read begins.
        if (!QTest::qWaitFor([&] { return _f.server().count("GET", kConversationsPath) >= 1 &&
                                          !holder<MessagesController>().state().loading; }, 10000))
            return nullptr;
        test::settleViews();
        return o;
    }
    // Picks a tab and waits until its read has ended, for the two tabs that read on their own: any
    // name but "people" listens for communityRead. The spy is set before the pick, but wait()
    // reports just the signals that come after it starts, so the read has to end through the event
    // loop. True means that the read ended, not that it succeeded: the failed people read expects
    // true as well.
    static bool picked(MessagesObject* o, const QString& tab) {
        QSignalSpy read(o, tab == QLatin1String("people") ? SIGNAL(peopleRead()) : SIGNAL(communityRead()));
        o->pick(tab);
        return read.wait(10000);
    }
    // Sends what is in the field and waits for the end of the attempt. The count is looked at
    // first because send() may finish inside launch(), and wait() would then sit out its ten
    // seconds for a second signal. A post the server refuses counts as ended too, so callers must
    // check the outcome themselves.
    static bool postedNow(MessagesObject* o) {
        QSignalSpy done(o, &MessagesObject::posted);
        launch(o->send());
        return done.count() > 0 || done.wait(10000);
    }

private Q_SLOTS:
    // The zone belongs to the whole process and is set before any object exists. Being five hours
    // from UTC, it exposes a time read in the wrong zone: 11:55 UTC taken as local would be 305
    // minutes ago instead of 5.
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        test::talkZone();
    }
    void init() { _f.up(); }
    // Hides the notice and puts the clock back after every row, so a notice left by one row is not
    // there to satisfy the next one's check.
    void cleanup() { _f.down(); }

    // The error row only while no conversation is held; the empty note only without an error.
    void chatsTab_data() {
        // The flags script the server and the last three columns are what must be seen. In the
        // third row a list is read first and the refresh fails: the two conversations stay and the
        // error gets no row of its own.
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("firstEmpty");
        QTest::addColumn<bool>("refreshFails");
        QTest::addColumn<bool>("errorRow");
        QTest::addColumn<bool>("emptyNote");
        QTest::addColumn<int>("rows");
        QTest::newRow("none, no error") << false << true << false << false << true << 0;
        QTest::newRow("none, an error") << true << true << false << true << false << 0;
        QTest::newRow("a kept list, an error") << false << false << true << false << false << 2;
    }
    void chatsTab() {
        QFETCH(bool, firstFails);
        QFETCH(bool, firstEmpty);
        QFETCH(bool, refreshFails);
        QFETCH(bool, errorRow);
        QFETCH(bool, emptyNote);
        QFETCH(int, rows);
        const test::Reply failed = test::Reply::json(Json{{"message", "Сервер занят"}}, 503);
        const test::Reply listed = test::Reply::json(
            firstEmpty ? conversations({}) : conversations({conversation("u-1", "Аня", 0), conversation("u-2", "Боря", 1)}));
        // The first reply answers the read made on opening and the second answers the refresh,
        // which is why the second is a failure: just the row with refreshFails asks for it.
        _f.server().answerSequence("GET", kConversationsPath, {firstFails ? failed : listed, failed});
        auto o = opened();
        QVERIFY(o);
        if (refreshFails) {
            o->frame()->object().onRefresh();
            // The server counts a request before its answer has been taken in, so the end of
            // loading is awaited separately. The error is then checked in the state itself:
            // without that, a refresh that had quietly succeeded would also show no error row and
            // pass.
            QTRY_COMPARE(_f.server().count("GET", kConversationsPath), 2);
            QTRY_VERIFY(!holder<MessagesController>().state().loading);
            QVERIFY(holder<MessagesController>().state().error);
        }
        QCOMPARE(test::showsText(o.get(), msU8("Сервер занят")), errorRow);
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("messages-empty"))), emptyNote);
        QCOMPARE(rowsOf(o.get(), "conv-"), rows);
    }

    // The figure is the sum over conversations, 2 and 3 giving 5, and its colour turns from grey
    // to violet as soon as the sum is above zero. The middle row puts the unread message in the
    // second conversation, so a figure taken from the first one alone would fail.
    void figures_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("unread");
        QTest::addColumn<uint>("colour");
        QTest::newRow("nothing unread") << 0 << 0 << "0" << uint(objtone::grey);
        QTest::newRow("one unread") << 0 << 1 << "1" << uint(objtone::violet);
        QTest::newRow("summed") << 2 << 3 << "5" << uint(objtone::violet);
    }
    void figures() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, unread);
        QFETCH(uint, colour);
        _f.server().answerJson("GET", kConversationsPath,
                               conversations({conversation("u-1", "Аня", first, true), conversation("u-2", "Боря", second)}));
        auto o = opened();
        QVERIFY(o);
        const QList<ObjFigure>& figures = o->frame()->object().figures;
        QCOMPARE(figures.size(), 2);
        QCOMPARE(figures[0].label, msU8("Диалогов"));
        QCOMPARE(figures[0].value, QStringLiteral("2"));
        QCOMPARE(figures[1].label, msU8("Непрочитанных"));
        QCOMPARE(figures[1].value, unread);
        QCOMPARE(uint(figures[1].color), colour);
        // The row checked belongs to the second conversation, so «новых» must follow that
        // conversation's own count: with 0 unread it is absent, with 1 or 3 it is there, whatever
        // the first one holds.
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("conv-u-2"));
        QVERIFY(row);
        QCOMPARE(row->detail()->text(), msU8("5 мин назад · Привет"));
        QCOMPARE(test::showsText(row, msU8("новых")), second >= 1);
    }

    // A conversation opens its thread, and the list is read again afterwards.
    void conversationOpensItsThread() {
        _f.server().answerJson("GET", kConversationsPath, conversations({conversation("u-7", "Аня", 2)}));
        std::optional<ShownObject> shown;
        InlineServices services;
        // The host's call just records what it is handed, so the test can look at the object
        // offered without a chat around it. The record is declared before the host and so outlives
        // the callback that refers to it.
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        InlineHost host(services);
        // The host is a local with a Qt parent: it must be destroyed at the end of the test,
        // before cleanup() takes down the fixture's host, or the parent would delete an object on
        // the stack.
        host.setParent(_f.host());
        host.show();
        auto o = opened(&host);
        QVERIFY(o);
        QSignalSpy opening(o.get(), &MessagesObject::threadOpened);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("conv-u-7"));
        QVERIFY(row);
        row->tap();
        // The signal may come during the tap or later through the event loop, and both are
        // accepted.
        QVERIFY(opening.count() > 0 || opening.wait(10000));
        QVERIFY(shown);
        QCOMPARE(shown->title, msU8("Переписка · Аня"));
        QCOMPARE(shown->line.id, QStringLiteral("thread"));
        // The name goes into the title as the server gives it, without being declined.
        QCOMPARE(shown->line.title, msU8("Переписка с Аня"));
        // One read was made on opening; the second is the one that follows the thread, so that the
        // unread counts are fresh.
        QTRY_COMPARE(_f.server().count("GET", kConversationsPath), 2);
        // The line carries a builder and not a widget, and the caller owns what it builds.
        // findChild looks below the built widget and not at the widget itself, so the thread has
        // to sit inside a wrapper.
        std::unique_ptr<QWidget> built(shown->line.build());
        const auto* thread = built->findChild<ThreadObject*>();
        QVERIFY(thread);
        QCOMPARE(thread->userId(), QStringLiteral("u-7"));
        QCOMPARE(thread->name(), msU8("Аня"));
    }

    // 40 and 41 stand on either side of the limit; 10,000 shows that a large answer is cut before
    // it becomes rows.
    void postsShown_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("40") << 40 << 40;
        QTest::newRow("41") << 41 << 40;
        QTest::newRow("10,000") << 10000 << 40;
    }
    void postsShown() {
        QFETCH(int, count);
        QFETCH(int, rows);
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kCommunityPath, posts(count));
        auto o = opened();
        QVERIFY(o);
        QCOMPARE(_f.server().count("GET", kCommunityPath), 0);  // not before its tab
        QVERIFY(picked(o.get(), QStringLiteral("common")));
        QCOMPARE(rowsOf(o.get(), "post-"), rows);
        o->pick(QStringLiteral("chats"));
        o->pick(QStringLiteral("common"));
        QTRY_COMPARE(_f.server().count("GET", kCommunityPath), 1);  // read once
    }

    // Blanks are not sent; a text at the limit goes whole, a longer one is cut at it.
    void posting_data() {
        // The letter ж takes two bytes in UTF-8, so 2,000 of them are 4,000 bytes: the row that
        // sends them whole shows that the limit counts characters and not bytes.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sentLength");  // 0: nothing sent
        QTest::newRow("blanks") << "   \t " << 0;
        QTest::newRow("2,000 characters") << QString(2000, QChar(u'ж')) << 2000;
        QTest::newRow("2,001 characters") << QString(2001, QChar(u'ж')) << 2000;
        // Blanks are trimmed before the cut. Of the 2,003 characters typed, cutting first would
        // keep two blanks and 1,998 letters, and the trimmed text would come out two letters
        // short. This also means that the field itself must accept more than 2,000 characters.
        QTest::newRow("2,000 between blanks") << QStringLiteral("  ") + QString(2000, QChar(u'ж')) + QStringLiteral(" ")
                                               << 2000;
    }
    void posting() {
        QFETCH(QString, typed);
        QFETCH(int, sentLength);
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kCommunityPath, posts(1));
        _f.server().answerJson("POST", kCommunityPath, Json::object());
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("common")));
        o->postField()->setText(typed);
        // A refused blank is checked right after launch(), with no wait for a signal: no sending
        // is under way, and the blanks stay in the field as typed.
        if (sentLength == 0) {
            launch(o->send());
            QVERIFY(!o->sending());
            QCOMPARE(o->postField()->text(), typed);
            QCOMPARE(_f.server().count("POST", kCommunityPath), 0);
            return;
        }
        QVERIFY(postedNow(o.get()));
        QTRY_COMPARE(_f.server().count("POST", kCommunityPath), 1);
        const Json body = test::lastRequest(_f.server(), "POST", kCommunityPath)->json();
        QCOMPARE(QString::fromStdString(body.at("text").get<std::string>()), QString(sentLength, QChar(u'ж')));
        QCOMPARE(o->postField()->text(), QString());
        // The posts were read once when the tab was picked; the second read comes after the post,
        // which is how one's own text gets into the list.
        QTRY_COMPARE(_f.server().count("GET", kCommunityPath), 2);
        QVERIFY(!o->sending());
    }

    // A refusal must cost the writer nothing: the text stays in the field to be sent again, the
    // server's own message is shown as a notice, and the posts are not read a second time.
    // postedNow() still gives true, since the attempt has ended.
    void failedPostKeepsTheText() {
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kCommunityPath, posts(1));
        _f.server().answer("POST", kCommunityPath, test::Reply::json(Json{{"message", "Слишком часто"}}, 429));
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("common")));
        o->postField()->setText(msU8("Продам нож"));
        QVERIFY(postedNow(o.get()));
        QCOMPARE(o->postField()->text(), msU8("Продам нож"));
        QTRY_COMPARE(Notices::currentText(), msU8("Слишком часто"));
        QTRY_COMPARE(_f.server().count("GET", kCommunityPath), 1);
    }

    // An opened post offers to write to its author unless it is one's own, and to delete it when
    // the server allows.
    void postButtons_data() {
        // All four pairs of flags are covered because the two buttons are independent: writing
        // depends on fromMe alone and deletion on canDelete alone. Being the author does not by
        // itself give the right to delete.
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("remove");
        QTest::newRow("own, not deletable") << true << false << false << false;
        QTest::newRow("own, deletable") << true << true << false << true;
        QTest::newRow("another's, deletable") << false << true << true << true;
        QTest::newRow("another's") << false << false << true << false;
    }
    void postButtons() {
        QFETCH(bool, fromMe);
        QFETCH(bool, canDelete);
        QFETCH(bool, write);
        QFETCH(bool, remove);
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kCommunityPath, Json{{"posts", Json::array({post("p1", fromMe, canDelete)})}});
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("common")));
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("post-p1"));
        QVERIFY(row);
        QCOMPARE(row->spec().title, fromMe ? msU8("Аня (вы)") : msU8("Аня"));
        QCOMPARE(row->detail()->text(), msU8("3 мин назад · Кто продаёт перчатки?"));
        // The buttons belong to an opened post, so the row is tapped before they are looked for.
        row->tap();
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("post-write-p1"))), write);
        QCOMPARE(bool(test::shownChild<QWidget>(o.get(), QStringLiteral("post-delete-p1"))), remove);
    }

    // Deleting asks nothing and reads the posts again.
    void deletingAsksNothing() {
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        // The first reply holds a post that may be deleted, or there would be no button to press;
        // the second, empty one answers the read after the deletion.
        _f.server().answerSequence("GET", kCommunityPath,
                                   {test::Reply::json(Json{{"posts", Json::array({post("p1", true, true)})}}),
                                    test::Reply::json(Json{{"posts", Json::array()}})});
        _f.server().answerJson("DELETE", kCommunityPath + QStringLiteral("/p1"), Json::object());
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("common")));
        test::shownChild<ObjRow>(o.get(), QStringLiteral("post-p1"))->tap();
        QSignalSpy removed(o.get(), &MessagesObject::removed);
        // This is the single press in the test. If a question came up in between, nobody would
        // answer it and the wait for removed would run out.
        test::shownChild<ObjButton>(o.get(), QStringLiteral("post-delete-p1"))->click();
        QVERIFY(removed.wait(10000));
        QTRY_COMPARE(_f.server().count("DELETE", kCommunityPath + QStringLiteral("/p1")), 1);
        QCOMPARE(rowsOf(o.get(), "post-"), 0);
    }

    // The name is searched in any letter case, trimmed; the user id is not; at most 60 rows.
    void peopleSearch_data() {
        // «ан» is found inside «Иван» and «Светлана» and, in capitals, in «АННА». «Петя» has the
        // id "ан-3", so his absence from the results shows that ids are not searched. The expected
        // titles keep the order in which the server lists the people.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("everyone") << "" << QStringList{msU8("Иван"), msU8("АННА"), msU8("Петя"), msU8("Светлана")};
        QTest::newRow("АН anywhere, any case") << msU8("АН") << QStringList{msU8("Иван"), msU8("АННА"), msU8("Светлана")};
        QTest::newRow("trimmed") << msU8("  ан ") << QStringList{msU8("Иван"), msU8("АННА"), msU8("Светлана")};
        QTest::newRow("nobody") << msU8("зю") << QStringList{};
    }
    void peopleSearch() {
        QFETCH(QString, search);
        QFETCH(QStringList, titles);
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kPeoplePath,
                               Json{{"people", Json::array({person("u-1", msU8("Иван"), true), person("u-2", msU8("АННА")),
                                                            person(msU8("ан-3"), msU8("Петя"), true, true),
                                                            person("u-4", msU8("Светлана"))})}});
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("people")));
        test::settleViews();
        // Guarded pointers become null when their row is deleted. A new row that happened to be
        // allocated at the old address would therefore still fail the comparison below, where a
        // plain pointer would match.
        QHash<QString, QPointer<ObjRow>> before;
        for (ObjRow* r : o->findChildren<ObjRow*>())
            if (r->isVisibleTo(o.get()) && r->spec().key.startsWith(QLatin1String("person-"))) before.insert(r->spec().key, r);
        for (const QChar c : search) o->searchField()->editor()->insert(QString(c));  // as typed, one by one
        QCOMPARE(rowTitles(o.get(), "person-"), titles);
        // Trimming applies to the search and not to the field: after "  ан " is typed, all five
        // characters must still be there.
        QCOMPARE(o->searchField()->text(), search);  // the field survived every redraw
        // The rows the search leaves are the rows drawn before it: a keystroke makes none anew.
        for (ObjRow* r : o->findChildren<ObjRow*>())
            if (r->isVisibleTo(o.get()) && r->spec().key.startsWith(QLatin1String("person-")))
                QCOMPARE(r, before.value(r->spec().key).data());
        // Петя is looked for conditionally because he is on show just in the row with an empty
        // search. He is the one person both online and marked as the creator, so both parts of the
        // detail are seen joined.
        if (auto* petya = test::shownChild<ObjRow>(o.get(), msU8("person-ан-3")))
            QCOMPARE(petya->detail()->text(), msU8("в сети · создатель сервиса"));
    }

    void atMostSixtyPeople() {
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        Json list = Json::array();
        // With nothing typed all 100 people match, so it is the limit alone that leaves 60 rows.
        for (int i = 0; i < 100; ++i) list.push_back(person(QStringLiteral("u-%1").arg(i), QStringLiteral("Иван %1").arg(i)));
        _f.server().answerJson("GET", kPeoplePath, Json{{"people", list}});
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("people")));
        QCOMPARE(rowsOf(o.get(), "person-"), 60);
    }

    // The primary action shows the people, reading them the first time; on their tab it reads again.
    void primaryAction() {
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerJson("GET", kPeoplePath, Json{{"people", Json::array({person("u-1", msU8("Иван"))})}});
        auto o = opened();
        QVERIFY(o);
        // The action is the same on both of these tabs; its label changes once the people are on
        // show.
        for (const char* tab : {"chats", "common"}) {
            o->pick(QString::fromLatin1(tab));
            QCOMPARE(o->frame()->object().primary->label, msU8("Написать кому-нибудь"));
            QCOMPARE(o->frame()->object().primary->key, QStringLiteral("messages-write"));
        }
        QSignalSpy read(o.get(), &MessagesObject::peopleRead);
        // The tab changes at once, while the read ends later, so the tab is compared before the
        // wait and the rows after it.
        o->frame()->object().primary->run();
        QCOMPARE(o->tab(), QStringLiteral("people"));
        QVERIFY(read.wait(10000));
        QTRY_COMPARE(_f.server().count("GET", kPeoplePath), 1);
        QCOMPARE(rowsOf(o.get(), "person-"), 1);
        QCOMPARE(o->frame()->object().primary->label, msU8("Обновить список людей"));
        // The action is taken from the frame again after the redraw. The wait needs a new
        // peopleRead: the signal already recorded by the spy does not satisfy it.
        o->frame()->object().primary->run();
        QVERIFY(read.wait(10000));
        QTRY_COMPARE(_f.server().count("GET", kPeoplePath), 2);
    }

    // A failed read keeps the loading row, says why, and picking the tab again retries.
    void failedPeopleRead() {
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        _f.server().answerSequence("GET", kPeoplePath,
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503),
                                    test::Reply::json(Json{{"people", Json::array({person("u-1", msU8("Иван"))})}})});
        auto o = opened();
        QVERIFY(o);
        QVERIFY(picked(o.get(), QStringLiteral("people")));
        // After a failure the list is still unset, which differs from a list with nobody in it:
        // the tab goes on showing its loading row, and the next pick has a reason to read again.
        QVERIFY(!o->people());
        QVERIFY(test::showsText(o.get(), msU8("Читаю людей…")));
        QTRY_COMPARE(Notices::currentText(), msU8("Сервер занят"));
        // The retry hangs on picking the tab, so the test leaves it and comes back; the second
        // scripted reply then brings one person.
        o->pick(QStringLiteral("chats"));
        QVERIFY(picked(o.get(), QStringLiteral("people")));
        QCOMPARE(rowsOf(o.get(), "person-"), 1);
    }

    // «Поддержка» stands only under a host that can ask, and asks «поддержка».
    void supportAction_data() {
        QTest::addColumn<int>("hostKind");  // 0 none, 1 a host without asking, 2 a host that asks
        QTest::addColumn<bool>("offered");
        QTest::newRow("no host") << 0 << false;
        QTest::newRow("a host without asking") << 1 << false;
        QTest::newRow("a host that asks") << 2 << true;
    }
    void supportAction() {
        QFETCH(int, hostKind);
        QFETCH(bool, offered);
        _f.server().answerJson("GET", kConversationsPath, conversations({}));
        QStringList asked;
        InlineServices services;
        // A host of kind 1 is a real host whose ask call was left unset, so the action has to
        // depend on the call and not on there being a host.
        if (hostKind == 2) services.ask = HostCall<const QString&>::of([&asked](const QString& q) { asked << q; });
        InlineHost host(services);
        host.setParent(_f.host());
        host.show();
        auto o = opened(hostKind == 0 ? nullptr : &host);
        QVERIFY(o);
        const QList<ObjAct>& more = o->frame()->object().more;
        QCOMPARE(more.size(), offered ? 1 : 0);
        if (!offered) return;
        QCOMPARE(more[0].label, msU8("Поддержка"));
        QCOMPARE(more[0].hint, msU8("Частые проблемы и обращение к создателю"));
        more[0].run();
        // What is asked is the lower-case word and not the button's label, and comparing the whole
        // list also shows that one press asks once.
        QCOMPARE(asked, QStringList{msU8("поддержка")});
    }
};

QUANDREL_TEST(TstMessagesObject);
#include "tst_messages_object.moc"

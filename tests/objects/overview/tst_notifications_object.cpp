// The notifications object: reading one entry (defaults for missing or odd fields), the panel
// over the fake server (newest first, counts and their colours, the filter and its empty note,
// the first 60 rows, channel words, a message opened whole and copied, the message-kinds fold),
// a large history, and failed first and later loads.
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include "async_test.h"
#include "models/notification_entry.h"
#include "network_wait.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/notifications_object.h"
#include "service_objects_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;

namespace {

// The sources hold Cyrillic as UTF-8 bytes, so expected texts go through here before they are
// compared with what a widget shows.
QString noU8(const char* text) { return QString::fromUtf8(text); }

// Builds one entry as the server would send it. A null at, severity or channel leaves that key out
// altogether, so the reader's default is tested rather than an empty value; text and delivered are
// written in every entry.
Json note(const std::string& id, const char* at, const char* text = "Продажа", bool delivered = true,
          const char* severity = nullptr, const char* channel = "telegram") {
    Json n = Json::object();
    n["id"] = id;
    if (at) n["createdAt"] = at;
    n["text"] = text;
    n["delivered"] = delivered;
    if (severity) n["severity"] = severity;
    if (channel) n["channel"] = channel;
    return n;
}

// Takes the list by value so the entries can be moved into the answer. history({}) still carries
// the "notifications" key with an empty array, which is an empty history and not a malformed
// answer.
Json history(std::vector<Json> list) {
    Json a = Json::object();
    a["notifications"] = Json::array();
    for (Json& n : list) a["notifications"].push_back(std::move(n));
    return a;
}

// n delivered messages, one a minute back from the fixture's clock.
Json manyNotes(int n) {
    std::vector<Json> list;
    list.reserve(std::size_t(n));
    // Times are counted from the fixture's fixed clock rather than the real one, so the order and
    // the ages in the rows do not depend on the day the test runs.
    const QDateTime now = test::kServiceNow;
    for (int i = 0; i < n; ++i) {
        // Entry i lies i + 1 minutes back: n0 is one minute old, n74 is 75 minutes old. No two
        // times are equal, so the newest-first order has one right answer and n0 must lead it.
        list.push_back(note("n" + std::to_string(i), now.addSecs(-60 * (i + 1)).toString(Qt::ISODate).toUtf8().constData()));
    }
    return history(std::move(list));
}

// An empty name matches on type alone, so this collects the shown ObjRow children. The tests read
// its order as the order on the panel, and its size as the number of messages listed.
QList<ObjRow*> noteRows(const QWidget* o) {
    return test::shownChildren<ObjRow>(o, {});
}

}  // namespace

class TstNotificationsObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The answer is set before the panel is shown, because showing it starts the read. The result
    // can be null, so each caller checks it first. The panel belongs to the caller and is gone
    // when the test function returns, before cleanup() takes the fixture down.
    std::unique_ptr<NotificationsObject> shownWith(const Json& answer) {
        _f.server().answerJson("GET", "/accounts/notifications", answer);
        return _f.shown<NotificationsObject>();
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test, while init() and cleanup() run around each
    // test function and each of its data rows. Every row therefore starts with a fresh fixture.
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void entryRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<qint64>("atMs");
        // An empty object is a valid entry: no id, the telegram channel, not critical, and counted
        // as delivered. Its time reads as 0 ms, the start of 1970.
        QTest::newRow("all missing") << QByteArray("{}") << QString() << "telegram" << false << true << qint64(0);
        QTest::newRow("full") << QByteArray(R"({"id":"x","channel":"email","severity":"critical","text":"t",)"
                                            R"("delivered":false,"createdAt":"2026-12-19T11:00:00Z"})")
                              << "x" << "email" << true << false
                              << QDateTime(QDate(2026, 12, 19), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch();
        // Each field holds a value of the wrong kind, and the expected results equal those of the
        // row with nothing at all. The number 7 is not turned into the id "7", and the text "no"
        // does not make delivered false: a wrong kind falls back to the default.
        QTest::newRow("odd kinds") << QByteArray(R"({"id":7,"channel":3,"severity":1,"text":[],"delivered":"no",)"
                                                 R"("createdAt":"yesterday"})")
                                   << QString() << "telegram" << false << true << qint64(0);
    }
    void entryRead() {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(QString, channel);
        QFETCH(bool, critical);
        QFETCH(bool, delivered);
        QFETCH(qint64, atMs);
        // The entry is read straight from JSON here, with no panel or server, so a failure points
        // at the reader alone.
        const NotificationEntry e = NotificationEntry::fromJson(parseJson(json));
        QCOMPARE(e.id, id);
        QCOMPARE(e.channel, channel);
        QCOMPARE(e.critical(), critical);
        QCOMPARE(e.delivered, delivered);
        QCOMPARE(e.createdAt.toMSecsSinceEpoch(), atMs);
    }

    void emptyHistory() {
        auto o = shownWith(history({}));
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        // The figures come in a fixed order that the other tests index too: all messages, critical
        // ones, undelivered ones.
        QCOMPARE(frame.figures.size(), 3);
        for (const ObjFigure& fig : frame.figures) QCOMPARE(fig.value, QStringLiteral("0"));
        // Zero has its own colours: no critical message is a neutral soft tone, while no
        // undelivered message is good news and positive. filters() checks the tones for counts
        // above zero.
        QCOMPARE(uint(frame.figures[1].color), uint(objtone::soft));
        QCOMPARE(uint(frame.figures[2].color), uint(objtone::positive));
        // With no message there is nothing to narrow down, so the filter is left out and the empty
        // note stands in its place. The message-kinds fold does not depend on the history and
        // stays.
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("notify-filter")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("notify-empty")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("fold-notify-kinds")));
        // No primary action is offered here; registeredAndAsking() shows the counterpart, where an
        // ask service makes it appear.
        QVERIFY(!frame.primary);
    }

    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all") << "all" << QStringList{"note-c", "note-b", "note-a"};
        QTest::newRow("urgent") << "urgent" << QStringList{"note-b"};
        QTest::newRow("bad") << "bad" << QStringList{"note-c"};
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        // The entries arrive as a, c, b, which is neither order by time, so the expected c, b, a
        // can only come from the panel's own sorting. Only b is critical and only c is
        // undelivered, which gives each filter exactly one row.
        auto o = shownWith(history({note("a", "2026-12-19T09:00:00Z"),
                                    note("c", "2026-12-19T11:00:00Z", "Не ушло", false, nullptr, "email"),
                                    note("b", "2026-12-19T10:00:00Z", "Стоп", true, "critical", "push")}));
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures[0].value, QStringLiteral("3"));
        QCOMPARE(frame.figures[1].value, QStringLiteral("1"));
        QCOMPARE(uint(frame.figures[1].color), uint(objtone::warning));
        QCOMPARE(frame.figures[2].value, QStringLiteral("1"));
        QCOMPARE(uint(frame.figures[2].color), uint(objtone::softRed));
        auto* chip = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-") + filter);
        QVERIFY(chip);
        // The click goes through the real chip, so the link from its name to the filter value is
        // tested along with the filter. The rows are rebuilt by the time click() returns, which is
        // why nothing waits here.
        chip->click();
        QCOMPARE(o->filter(), filter);
        QStringList shown;
        for (ObjRow* r : noteRows(o.get())) shown << r->objectName();
        QCOMPARE(shown, rows);
        if (filter == QLatin1String("all")) {
            // The ages fit a clock standing at 12:00: c from 11:00 is one hour old, b from 10:00
            // two, a from 09:00 three. An undelivered message adds its own words and a danger dot,
            // a critical one a warning dot, and an ordinary one adds nothing.
            QCOMPARE(noteRows(o.get())[0]->detail()->text(), noU8("Почта · 1 ч назад · не доставлено"));
            QCOMPARE(test::rowDot(noteRows(o.get())[0]), QColor::fromRgba(objtone::danger));
            QCOMPARE(noteRows(o.get())[1]->detail()->text(), noU8("Телефон · 2 ч назад · важно"));
            QCOMPARE(test::rowDot(noteRows(o.get())[1]), QColor::fromRgba(objtone::warning));
            QCOMPARE(noteRows(o.get())[2]->detail()->text(), noU8("Telegram · 3 ч назад"));
        }
        QCOMPARE(frame.figures.size(), 3);  // the counts do not follow the filter
    }

    void allDeliveredFilteredOnBad() {
        auto o = shownWith(history({note("a", "2026-12-19T09:00:00Z")}));
        QVERIFY(o);
        // The history has one message but the filter lets none through. Unlike in emptyHistory(),
        // the filter must stay next to the empty note, or the user could not switch back.
        o->setFilter(QStringLiteral("bad"));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("notify-filter")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("notify-empty")));
        QVERIFY(noteRows(o.get()).isEmpty());
    }

    void channelWords_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("word");
        QTest::newRow("email") << "email" << noU8("Почта");
        QTest::newRow("push") << "push" << noU8("Телефон");
        QTest::newRow("telegram") << "telegram" << noU8("Telegram");
        // A channel the panel does not know reads as Telegram, the same default a missing channel
        // gets in entryRead().
        QTest::newRow("unknown") << "pigeon" << noU8("Telegram");
    }
    void channelWords() {
        QFETCH(QString, channel);
        QFETCH(QString, word);
        QCOMPARE(notificationChannelWord(channel), word);
    }

    void firstSixtyRows() {
        auto o = shownWith(manyNotes(75));
        QVERIFY(o);
        const QList<ObjRow*> rows = noteRows(o.get());
        // The cap applies to the rows only: of 75 messages the newest 60 are listed, while the
        // first figure still counts all 75.
        QCOMPARE(rows.size(), kNotificationsShown);
        QCOMPARE(rows.first()->objectName(), QStringLiteral("note-n0"));
        QCOMPARE(o->frame()->object().figures[0].value, QStringLiteral("75"));
    }

    // A history far beyond the request's limit still gives a panel of the first 60.
    void tenThousand() {
        auto o = shownWith(manyNotes(10000));
        QVERIFY(o);
        QCOMPARE(noteRows(o.get()).size(), kNotificationsShown);
        QCOMPARE(o->frame()->object().figures[0].value, QStringLiteral("10000"));
    }

    void missingTimeSortsLast() {
        // The undated entry is sent first, so it can reach the second place only by being sorted
        // there.
        auto o = shownWith(history({note("old", nullptr), note("new", "2026-12-19T11:59:00Z")}));
        QVERIFY(o);
        const QList<ObjRow*> rows = noteRows(o.get());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->objectName(), QStringLiteral("note-new"));
        QCOMPARE(rows[1]->objectName(), QStringLiteral("note-old"));
        // A missing time stands for the start of 1970, so the age comes out as thousands of days.
        // The test checks just the ending, since the number itself has no meaning.
        QVERIFY(rows[1]->detail()->text().endsWith(noU8(" дн. назад")));
    }

    void openedWholeAndCopied() {
        // The text has several lines and a tag in it, to show that the row shortens it and the
        // opened view does not, and that neither treats it as markup.
        const char* text = "Первая строка\nвторая <b>строка</b>\nтретья";
        auto o = shownWith(history({note("m", "2026-12-19T11:00:00Z", text)}));
        QVERIFY(o);
        ObjRow* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("note-m"));
        QVERIFY(row);
        auto* title = row->findChild<QLabel*>(QStringLiteral("obj-row-title"));
        QCOMPARE(title->text(), noU8("Первая строка"));
        row->tap();
        auto* whole = test::shownChild<QLabel>(o.get(), QStringLiteral("notification-text"));
        QVERIFY(whole);
        QCOMPARE(whole->text(), noU8(text));
        // With plain text fixed, the <b> is shown as typed. Under Qt's automatic format, text that
        // looks like HTML could be rendered as rich text.
        QCOMPARE(whole->textFormat(), Qt::PlainText);
        auto* copy = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("notification-copy"));
        QVERIFY(copy);
        copy->click();
        // The clipboard gets the message as it was sent, line breaks and tag included, not the
        // shortened title.
        QCOMPARE(QApplication::clipboard()->text(), noU8(text));
        QCOMPARE(Notices::currentText(), noU8("Скопировано"));
    }

    void kindsFold() {
        Json kinds = Json::object();
        kinds["kinds"] = Json::array();
        _f.server().answerJson("GET", "/settings/message-kinds", kinds);
        auto o = shownWith(history({}));
        QVERIFY(o);
        // The shown widget with this name is a direct child of the fold, so one step up reaches
        // the ObjFold that owns body() and toggle().
        auto* fold = qobject_cast<ObjFold*>(test::shownChild<QWidget>(o.get(), QStringLiteral("fold-notify-kinds"))->parentWidget());
        QVERIFY(fold);
        // The section is built when the fold first opens. Until then there is no body and the
        // kinds are not read, so a panel left folded costs no extra request.
        QVERIFY(!fold->body());
        fold->toggle();
        QVERIFY(qobject_cast<MessageKindsSection*>(fold->body()));
        QTRY_COMPARE(_f.server().count("GET", "/settings/message-kinds"), 1);
        // A reload keeps the open section, which does not read the kinds again.
        QVERIFY(test::settle(o->load()).ok());
        // The next check would pass at once with the old count of 1. Letting the views and pending
        // requests finish first gives an unwanted second read time to reach the server and be
        // counted.
        test::settleViews();
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_f.server().count("GET", "/settings/message-kinds"), 1);
    }

    // The "notifications" kind builds this object; with an assistant around, the primary action
    // asks it.
    void registeredAndAsking() {
        // This copy only proves that the kind is registered under its name; it is dropped unshown,
        // and the panel under test is made separately below.
        const std::unique_ptr<QWidget> built(ObjectPanels::build(ObjectPanelAsk{QStringLiteral("notifications")}));
        QVERIFY(qobject_cast<NotificationsObject*>(built.get()));
        _f.server().answerJson("GET", "/accounts/notifications", history({}));
        // Declared before the services and the host, so it outlives the callback that holds a
        // reference to it.
        QString asked;
        InlineServices services;
        services.ask = HostCall<const QString&>::of([&asked](const QString& text) { asked = text; });
        auto* o = new NotificationsObject;
        InlineHost host(services, o);
        // The spy must be connected before host.show(), because showing starts the load and a
        // signal sent before the connection would be missed.
        QSignalSpy loaded(o, &NotificationsObject::loaded);
        host.show();
        QVERIFY(loaded.wait(10000));
        const std::optional<ObjAct> primary = o->frame()->object().primary;
        QVERIFY(primary);
        // The label and the question differ on purpose of use: the button names the topic, and the
        // assistant is asked in the user's own voice.
        QCOMPARE(primary->label, noU8("Почему не пришло сообщение"));
        primary->run();
        QCOMPARE(asked, noU8("почему мне не пришло сообщение"));
    }

    void failedLoads() {
        // Three loads take these answers in turn: a failure with nothing to show yet, a good
        // answer with two messages, and a failure with those messages on screen.
        _f.server().answerSequence("GET", "/accounts/notifications",
                                   {test::Reply::json(Json::object(), 500), test::Reply::json(manyNotes(2)),
                                    test::Reply::json(Json::object(), 500)});
        auto o = _f.shown<NotificationsObject>();
        QVERIFY(o);
        auto* error = test::shownChild<ClampedText>(o.get(), QStringLiteral("inline-error-text"));
        QVERIFY(error);
        QVERIFY(error->text().startsWith(noU8("Уведомления не прочитались: ")));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("notify-filter")));
        // A failed history does not take the message kinds away, since they are read on their own.
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("fold-notify-kinds")));
        QVERIFY(test::settle(o->load()).ok());
        QCOMPARE(noteRows(o.get()).size(), 2);
        // This load gets the 500, yet its result is still ok: load() reports a failure through the
        // panel, not to its caller. The two rows from the load before it stay, and the failure
        // becomes a passing notice instead of the inline error.
        QVERIFY(test::settle(o->load()).ok());
        QCOMPARE(noteRows(o.get()).size(), 2);
        QVERIFY(Notices::currentText().startsWith(noU8("Не обновилось: ")));
        QVERIFY(!test::shownChild<ClampedText>(o.get(), QStringLiteral("inline-error-text")));
    }
};

// The .moc file is included below because the Q_OBJECT class lives in a .cpp file; without it the
// class's meta-object would be missing at link time.
QUANDREL_TEST(TstNotificationsObject);
#include "tst_notifications_object.moc"

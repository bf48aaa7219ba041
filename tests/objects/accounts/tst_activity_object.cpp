// The accounts' journal over the fake server: what each view asks, who the actor is, the shield
// of a security entry, the empty note of each view, "more" at a full page (the lines it repeats
// kept), a failed first read, and a view switch during a read, where only the newest read sets
// the entries and busy.
#include <QtTest>

#include "async_test.h"
#include "log_fixture.h"
#include "objects/accounts/activity_object.h"
#include "objects/framework/desk_object.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"

using namespace quandrel;

namespace {

Json auditEntry(const std::string& details, const char* actor = nullptr, const char* byName = nullptr,
                bool security = false) {
    Json e = Json::object();
    e["action"] = "key.replace";
    e["details"] = details;
    e["createdAt"] = test::minutesBack(3);
    if (actor) e["actor"] = actor;
    if (byName) e["by"] = Json{{"name", byName}};
    if (security) e["security"] = true;
    return e;
}

Json auditPage(int n, const std::string& prefix = "Запись ") {
    Json entries = Json::array();
    for (int i = 0; i < n; ++i) entries.push_back(auditEntry(prefix + std::to_string(i)));
    return Json{{"entries", entries}};
}

const QString kActivity = QStringLiteral("/accounts/activity");

}  // namespace

class TstActivityObject final : public QObject {
    Q_OBJECT
    test::LogPanels _f;

    std::unique_ptr<ActivityObject> shown() { return _f.shownLog<ActivityObject>(); }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void viewAskedAndEmptyNote_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("security");
        QTest::addColumn<QString>("note");
        QTest::newRow("people") << "people" << "people" << false
                                << QString::fromUtf8("Пока никто ничего не делал с вашими аккаунтами.");
        QTest::newRow("bot") << "bot" << "bot" << false << QString::fromUtf8("Своих записей бот пока не оставил.");
        QTest::newRow("security") << "security" << "all" << true
                                  << QString::fromUtf8("Входов, кодов, ключей и денежных действий не было.");
    }
    void viewAskedAndEmptyNote() {
        QFETCH(QString, view);
        QFETCH(QString, who);
        QFETCH(bool, security);
        QFETCH(QString, note);
        _f.server().answerJson("GET", kActivity, Json{{"entries", Json::array()}});
        auto o = shown();
        QVERIFY(o);
        if (view != o->who()) {
            QSignalSpy loaded(o.get(), &ActivityObject::loaded);
            o->pick(view);
            QVERIFY(test::showsText(o.get(), QString::fromUtf8("Читаю журнал действий…")));
            QVERIFY(loaded.wait(10000));
        }
        const test::RecordedRequest* last = test::lastRequest(_f.server(), "GET", kActivity);
        QVERIFY(last);
        const test::RecordedRequest& asked = *last;
        QCOMPARE(asked.queryValue(QStringLiteral("who")), who);
        QCOMPARE(asked.queryValue(QStringLiteral("limit")), QStringLiteral("50"));
        QCOMPARE(asked.queryValue(QStringLiteral("security")).has_value(), security);
        if (security) QCOMPARE(asked.queryValue(QStringLiteral("security")), QStringLiteral("1"));
        QVERIFY(test::showsText(o.get(), note));
    }

    void actorAndMark_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("icon");
        QTest::newRow("the bot, though by someone")
            << QByteArray(R"({"action":"a","details":"Выставил","createdAt":"2026-12-19T11:00:00Z","actor":"bot","by":{"name":"Ира"}})")
            << QString::fromUtf8("бот") << "history";
        QTest::newRow("a co-author") << QByteArray(R"({"action":"a","details":"Сменила ключ","createdAt":"2026-12-19T11:00:00Z","by":{"name":"Ира"}})")
                                     << QString::fromUtf8("Ира (соавтор)") << "history";
        QTest::newRow("you, a security entry")
            << QByteArray(R"({"action":"a","details":"Вход","createdAt":"2026-12-19T11:00:00Z","security":true})")
            << QString::fromUtf8("вы") << "shield";
    }
    void actorAndMark() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, actor);
        QFETCH(QString, icon);
        const Json e = parseJson(entry);
        QCOMPARE(activityActor(AuditLogEntryModel::fromJson(e)), actor);
        _f.server().answerJson("GET", kActivity, Json{{"entries", Json::array({e})}});
        auto o = shown();
        QVERIFY(o);
        auto* line = test::shownChild<QWidget>(o.get(), QStringLiteral("activity-0"));
        QVERIFY(line);
        QVERIFY(test::showsPart(line, QStringLiteral(" · ") + actor));
        auto* mark = line->findChild<IconView*>(QStringLiteral("activity-icon"));
        QVERIFY(mark);
        QCOMPARE(mark->iconName(), icon);
    }

    void moreAtAFullPage_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("offered");
        QTest::newRow("50") << 50 << true;
        QTest::newRow("49") << 49 << false;
    }
    void moreAtAFullPage() {
        QFETCH(int, entries);
        QFETCH(bool, offered);
        _f.server().answerJson("GET", kActivity, auditPage(entries));
        auto o = shown();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.primary.has_value(), offered);
        QCOMPARE(frame.subtitle, QString::number(entries) + QString::fromUtf8(" записей"));
        if (!offered) return;
        QCOMPARE(frame.primary->key, QStringLiteral("activity-more"));
        QSignalSpy loaded(o.get(), &ActivityObject::loaded);
        const QPointer<QWidget> first = test::shownChild<QWidget>(o.get(), QStringLiteral("activity-0"));
        QVERIFY(first);
        frame.primary->run();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(test::lastRequest(_f.server(), "GET", kActivity)->queryValue(QStringLiteral("limit")),
                 QStringLiteral("100"));
        // A line the longer page repeats keeps its widget.
        QCOMPARE(test::shownChild<QWidget>(o.get(), QStringLiteral("activity-0")), first.data());
    }

    void failedFirstRead() {
        _f.server().answerSequence("GET", kActivity,
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503), test::Reply::json(auditPage(2))});
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), QString::fromUtf8("Журнал не прочитался: Сервер занят")));
        QVERIFY(test::settle(o->load()).ok());
        QCOMPARE(o->entries()->size(), std::size_t(2));
    }

    void staleViewDropped() {
        _f.server().on("GET", kActivity, [](const test::RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("who")) == QStringLiteral("bot"))
                return test::Reply::json(auditPage(1, "Бот ")).after(50);
            return test::Reply::json(auditPage(3));
        });
        auto o = shown();
        QVERIFY(o);
        QSignalSpy loaded(o.get(), &ActivityObject::loaded);
        QCoro::Task<> stale = o->load();
        o->pick(QStringLiteral("bot"));
        QVERIFY(test::settle(std::move(stale)).ok());
        if (loaded.isEmpty()) {
            QVERIFY(o->busy());
            QVERIFY(!o->entries());
            QVERIFY(loaded.wait(10000));
        }
        QVERIFY(!o->busy());
        QCOMPARE(o->entries()->size(), std::size_t(1));
        QCOMPARE(o->entries()->front().details, QString::fromUtf8("Бот 0"));
    }
};

QUANDREL_TEST(TstActivityObject);
#include "tst_activity_object.moc"

/*
 * Feeds small hand-written JSON values to the teamread readers and to the records' fromJson
 * functions, then compares what comes out, with wrong types and missing keys getting as much
 * attention as good input. A second group of slots checks the TeamRules answers for a role and a
 * column. Table-driven slots get their rows from the slot of the same name ending in _data and run
 * once per row. The slots share only the constants and helpers above the class, so they depend on
 * no order among themselves.
 */
#include <QtTest>

#include "models/team_readers.h"
#include "models/team_records.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

// QTest keeps table cells as meta-type values, so TeamRole has to be declared before it can be a
// column type. The macro must stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(quandrel::TeamRole)

namespace {
Json teamJson(const char* text) { return Json::parse(text); }

// Turns the readers' std::vector into the QList type of the expected literals, since QCOMPARE
// wants both sides to have one type.
QList<qint64> teamWholes(const std::vector<qint64>& v) { return QList<qint64>(v.begin(), v.end()); }

// Column keys exactly as they appear in a task's state. kTalk is also the state a task gets when
// the key is absent or null, and TeamRules::columnTitle maps all five to capitalised titles.
const QString kTalk = QStringLiteral("обсуждение");
const QString kWork = QStringLiteral("в работе");
const QString kReview = QStringLiteral("на ревью");
const QString kDone = QStringLiteral("принято");
const QString kRefused = QStringLiteral("отклонено");
using quandrel::test::OptInt;
}  // namespace

// Q_OBJECT in a source file means moc's output must be included after the class, which the last
// line does. QTest pairs a slot with its _data slot by name, so rename both together.
class TeamRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The lenient readers every workspace key goes through, one value at a time.
    void readers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // A cell must have exactly the type of its column or QTest aborts, hence 0LL rather than 0
        // in the rows and OptInt() for "none".
        QTest::addColumn<qint64>("whole");
        // This column tells "no number" from zero: for null, whole gives 0 while wholeOrNone gives
        // nothing.
        QTest::addColumn<OptInt>("wholeOrNone");
        QTest::addColumn<bool>("flag");
        QTest::newRow("text") << R"("ab")" << "ab" << 0LL << OptInt() << false;
        QTest::newRow("empty text stays empty") << R"("")" << "" << 0LL << OptInt() << false;
        QTest::newRow("null") << "null" << "" << 0LL << OptInt() << false;
        QTest::newRow("number 5") << "5" << "5" << 5LL << OptInt(5) << false;
        // Numbers are cut toward zero for whole, yet the text form keeps the fraction: 12.9 gives
        // "12.9" and 12.
        QTest::newRow("12.9 is cut") << "12.9" << "12.9" << 12LL << OptInt(12) << false;
        QTest::newRow("-12.9 is cut toward zero") << "-12.9" << "-12.9" << -12LL << OptInt(-12) << false;
        QTest::newRow("text 12") << R"("12")" << "12" << 12LL << OptInt(12) << false;
        // Text must spell a whole number to count as one. The string "12.5" gives 0, not 12,
        // although the bare number 12.5 would be cut.
        QTest::newRow("text 12.5 is no whole number") << R"("12.5")" << "12.5" << 0LL << OptInt() << false;
        // A boolean has a text form but never counts as 1 or 0, and only a real boolean sets the
        // flag, as the "text true" row shows.
        QTest::newRow("true") << "true" << "true" << 0LL << OptInt() << true;
        QTest::newRow("false") << "false" << "false" << 0LL << OptInt() << false;
        QTest::newRow("text true is no flag") << R"("true")" << "true" << 0LL << OptInt() << false;
        QTest::newRow("list") << "[1,\"a\"]" << "[1,\"a\"]" << 0LL << OptInt() << false;
        QTest::newRow("object") << R"({"a":1})" << R"({"a":1})" << 0LL << OptInt() << false;
        // The text is written anew from the parsed number, not copied from the input, so 1e308
        // comes back as "1e+308".
        QTest::newRow("1e308 does not fit") << "1e308" << "1e+308" << 0LL << OptInt() << false;
        // This is 2^64 - 1. Its text keeps every digit, while whole must give 0 instead of
        // wrapping round to -1.
        QTest::newRow("unsigned beyond the signed range")
            << "18446744073709551615" << "18446744073709551615" << 0LL << OptInt() << false;
        QTest::newRow("text beyond the range") << R"("99999999999999999999")" << "99999999999999999999" << 0LL
                                               << OptInt() << false;
        // The upper bound itself, 2^63 - 1, must survive exactly. A detour through double would
        // round it up to 2^63, which no longer fits.
        QTest::newRow("largest signed") << "9223372036854775807" << "9223372036854775807"
                                        << 9223372036854775807LL << OptInt(9223372036854775807LL) << false;
    }
    void readers() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(qint64, whole);
        QFETCH(OptInt, wholeOrNone);
        QFETCH(bool, flag);
        const Json v = Json::parse(value.toStdString());
        QCOMPARE(teamread::text(v), text);
        QCOMPARE(teamread::whole(v), whole);
        QCOMPARE(teamread::wholeOrNone(v), wholeOrNone);
        QCOMPARE(teamread::flag(v), flag);
    }

    // Only null or an absent key calls for the fallback. An empty string is a real value, so a
    // task titled "" shows an empty title and not its key.
    void textFallbackOnlyForNull() {
        QCOMPARE(teamread::text(Json(), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(teamread::text(Json(""), QStringLiteral("x")), QString());
        QCOMPARE(teamread::titleOrKey(teamJson(R"({"key":"k"})")), QStringLiteral("k"));
        QCOMPARE(teamread::titleOrKey(teamJson(R"({"key":"k","title":null})")), QStringLiteral("k"));
        QCOMPARE(teamread::titleOrKey(teamJson(R"({"key":"k","title":""})")), QString());
        QCOMPARE(teamread::titleOrKey(teamJson(R"({"title":7})")), QStringLiteral("7"));
    }

    // A value nested far deeper than recursion allows still has a text form.
    void deepValuesHaveTextForms() {
        // 100000 opening and 100000 closing brackets make 200000 characters, the size expected
        // below, so nothing may be shortened or padded with spaces.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        Json o = Json::object();
        o["title"] = Json::parse(deep);
        const TeamTask t = TeamTask::fromJson(o);
        QCOMPARE(t.title.size(), 200000);
        QVERIFY(t.title.startsWith(QStringLiteral("[[[")));
        // The same writer is checked on a shallow value for commas, colons, nested lists and an
        // empty object. The output is compact and equals the input.
        QCOMPARE(textFormAnyDepth(teamJson(R"({"a":[1,2.5,"x",{"b":null}],"c":{}})")),
                 QStringLiteral(R"({"a":[1,2.5,"x",{"b":null}],"c":{}})"));
    }

    void listReaders() {
        const Json o = teamJson(R"({"working":[3,"7","x",2.5,null,true,1e300],
                                     "labels":[1,null,"ui",""],
                                     "knows":["","деньги",3,null],
                                     "items":[{"a":1},2,"x",{"b":2}]})");
        // 3 stays, "7" becomes 7 and 2.5 is cut to 2. "x", null, true and the oversized 1e300 are
        // dropped instead of turning into zeros.
        QCOMPARE(teamWholes(teamread::wholes(teamread::at(o, "working"))), (QList<qint64>{3, 7, 2}));
        // Here only null is dropped: the number 1 becomes "1" and the empty string stays.
        QCOMPARE(teamread::texts(teamread::at(o, "labels")), (QStringList{"1", "ui", ""}));
        // Stricter than texts: besides the empty string and null, the number 3 is dropped too
        // instead of becoming "3".
        QCOMPARE(teamread::nonEmptyTexts(teamread::at(o, "knows")), QStringList{QStringLiteral("деньги")});
        QCOMPARE(teamread::objects(teamread::at(o, "items")).size(), size_t(2));
        // A value of the wrong shape reads as an empty list or object, and at() on a non-object
        // gives null, so nested reads can be chained without checking each level.
        QVERIFY(teamread::wholes(Json("3")).empty());
        QVERIFY(teamread::texts(Json("ui")).isEmpty());
        QVERIFY(teamread::objects(Json::object()).empty());
        QVERIFY(teamread::object(Json(5)).is_object());
        QVERIFY(teamread::at(Json(5), "x").is_null());
    }

    void moments() {
        QVERIFY(!teamread::moment(Json(5)));
        QVERIFY(!teamread::moment(Json("soon")));
        const auto t = teamread::moment(Json("2026-12-15T04:40:00.000Z"));
        // QVERIFY leaves the slot on failure, so the optional is not dereferenced below when it is
        // empty.
        QVERIFY(t);
        QCOMPARE(t->timeSpec(), Qt::LocalTime);
        // The moment comes back in local time. Comparing it in UTC keeps the test independent of
        // the machine's time zone.
        QCOMPARE(t->toUTC(), QDateTime(QDate(2026, 12, 15), QTime(4, 40), QTimeZone::utc()));
    }

    // An absent or null role means developer, but a role that is present and not recognised,
    // including one in the wrong case, drops to member, which may neither move nor take tasks.
    void roles_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<TeamRole>("role");
        QTest::newRow("absent") << R"({})" << TeamRole::developer;
        QTest::newRow("null") << R"({"role":null})" << TeamRole::developer;
        QTest::newRow("owner") << R"({"role":"owner"})" << TeamRole::owner;
        QTest::newRow("developer") << R"({"role":"developer"})" << TeamRole::developer;
        QTest::newRow("member") << R"({"role":"member"})" << TeamRole::member;
        QTest::newRow("admin") << R"({"role":"admin"})" << TeamRole::member;
        QTest::newRow("number 5") << R"({"role":5})" << TeamRole::member;
        QTest::newRow("upper case") << R"({"role":"OWNER"})" << TeamRole::member;
    }
    void roles() {
        QFETCH(QString, person);
        QFETCH(TeamRole, role);
        const Json o = Json::parse(person.toStdString());
        // Both record types must read the role by the same rule, so each row is run through both.
        QCOMPARE(TeamPerson::fromJson(o).role, role);
        QCOMPARE(TeamMe::fromJson(o).role, role);
    }

    void personFromEmptyObject() {
        const TeamPerson p = TeamPerson::fromJson(Json::object());
        QVERIFY(p.login.isEmpty() && p.name.isEmpty() && !p.avatarUrl && !p.lastActiveAt && !p.bugs);
        QVERIFY(p.working.empty() && p.openProposals.empty() && p.knows.isEmpty());
        // Each field here has an unusable value: a blank name makes shown() fall back to the
        // login, an empty avatarUrl counts as none, and text for knows or a list for bugs is
        // ignored.
        const TeamPerson q = TeamPerson::fromJson(
            teamJson(R"({"login":"marina-k","name":"  ","avatarUrl":"","knows":"деньги","bugs":[1]})"));
        QCOMPARE(q.shown(), QStringLiteral("marina-k"));
        QVERIFY(!q.avatarUrl && q.knows.isEmpty() && !q.bugs);
        QCOMPARE(TeamPerson::fromJson(teamJson(R"({"login":"m","name":" Марина К. "})")).shown(),
                 QStringLiteral("Марина К."));
    }

    // Unlike the lenient readers, the counts inside a bugs object are strict: null or absent gives
    // 0 and a fraction is cut, but text, booleans and numbers out of range make the whole person
    // fail to read.
    void bugs_data() {
        QTest::addColumn<QString>("bugs");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("reported");
        QTest::addColumn<qint64>("fixed");
        QTest::newRow("2.7 is cut") << R"({"reported":2.7})" << true << 2LL << 0LL;
        QTest::newRow("nulls are 0") << R"({"reported":null,"fixed":null})" << true << 0LL << 0LL;
        QTest::newRow("every count") << R"({"reported":7,"accepted":5,"fixed":6})" << true << 7LL << 6LL;
        QTest::newRow("text 2 fails") << R"({"reported":"2"})" << false << 0LL << 0LL;
        QTest::newRow("true fails") << R"({"fixed":true})" << false << 0LL << 0LL;
        QTest::newRow("too large to cut fails") << R"({"fixed":1e308})" << false << 0LL << 0LL;
        QTest::newRow("beyond the signed range fails") << R"({"fixed":18446744073709551615})" << false << 0LL << 0LL;
    }
    void bugs() {
        QFETCH(QString, bugs);
        QFETCH(bool, reads);
        QFETCH(qint64, reported);
        QFETCH(qint64, fixed);
        const Json person = Json::parse(QString(R"({"login":"x","bugs":)" + bugs + "}").toStdString());
        // For failing rows the two count columns are placeholders. The slot must stop here, as
        // reading the person again would throw out of the test.
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)TeamPerson::fromJson(person));
            return;
        }
        const TeamPerson p = TeamPerson::fromJson(person);
        QVERIFY(p.bugs);
        QCOMPARE(p.bugs->reported, reported);
        QCOMPARE(p.bugs->fixed, fixed);
    }

    void tasks() {
        const TeamTask empty = TeamTask::fromJson(Json::object());
        QCOMPARE(empty.state, kTalk);
        QCOMPARE(empty.author.shown(), QString());
        QVERIFY(!empty.kind && empty.labels.isEmpty() && empty.assignees.empty() && !empty.createdAt);

        // Expected results: "12" reads as 12, the empty kind as none and the null state as
        // discussion. Of the assignees, the bare text "roman" is dropped and the login 5 becomes
        // "5".
        const TeamTask t = TeamTask::fromJson(teamJson(R"({"number":"12","kind":"","state":null,
            "assignees":[{"login":"dmitry-dev","name":"Дмитрий"},"roman",{"login":5}],
            "author":"roman","comments":3.9,"linkedProposals":[43,"44","x"]})"));
        QCOMPARE(t.number, 12);
        QVERIFY(!t.kind);
        QCOMPARE(t.state, kTalk);
        QCOMPARE(t.assignees.size(), size_t(2));
        QVERIFY(t.assignedTo(QStringLiteral("dmitry-dev")));
        QVERIFY(t.assignedTo(QStringLiteral("5")));
        // assignedTo matches logins only, so a display name finds nobody.
        QVERIFY(!t.assignedTo(QStringLiteral("Дмитрий")));
        QVERIFY(!t.assignedTo(QStringLiteral("roman")));
        // An author that is not an object gives an empty reference, not a reference with that text
        // as login.
        QCOMPARE(t.author, TeamPersonRef{});
        QCOMPARE(t.comments, 3);
        QCOMPARE(teamWholes(t.linkedProposals), (QList<qint64>{43, 44}));
        QCOMPARE(TeamTask::fromJson(teamJson(R"({"number":12.9})")).number, 12);
        QCOMPARE(TeamTask::fromJson(teamJson(R"({"number":"12.5"})")).number, 0);
    }

    void events_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("aboutProposal");
        QTest::addColumn<bool>("aboutTask");
        QTest::addColumn<OptInt>("number");
        // Both flags follow from the kind alone. An unknown kind is kept as it is and belongs to
        // neither group, like a comment.
        QTest::newRow("no kind is a comment") << R"({})" << "comment" << false << false << OptInt();
        QTest::newRow("check") << R"({"kind":"check","number":44})" << "check" << true << false << OptInt(44);
        QTest::newRow("deployed") << R"({"kind":"deployed"})" << "deployed" << true << false << OptInt();
        QTest::newRow("task moved") << R"({"kind":"task_moved","number":"53"})" << "task_moved" << false << true
                                    << OptInt(53);
        QTest::newRow("number text 12.5") << R"({"kind":"task_opened","number":"12.5"})" << "task_opened" << false
                                          << true << OptInt();
        QTest::newRow("number true") << R"({"number":true})" << "comment" << false << false << OptInt();
        QTest::newRow("unknown kind") << R"({"kind":"party"})" << "party" << false << false << OptInt();
    }
    void events() {
        QFETCH(QString, event);
        QFETCH(QString, kind);
        QFETCH(bool, aboutProposal);
        QFETCH(bool, aboutTask);
        QFETCH(OptInt, number);
        const TeamEvent e = TeamEvent::fromJson(Json::parse(event.toStdString()));
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.aboutProposal(), aboutProposal);
        QCOMPARE(e.aboutTask(), aboutTask);
        QCOMPARE(e.number, number);
        QVERIFY(!e.actor);
    }

    // In contrast to a task's author, which falls back to an empty reference, an event's actor
    // stays unset unless it is an object.
    void eventActorStaysNone() {
        QVERIFY(!TeamEvent::fromJson(teamJson(R"({"actor":"roman"})")).actor);
        const auto e = TeamEvent::fromJson(teamJson(R"({"actor":{"login":"roman"}})"));
        QVERIFY(e.actor);
        QCOMPARE(e.actor->shown(), QStringLiteral("roman"));
    }

    void columnTitles_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("discussion") << kTalk << "Обсуждение";
        QTest::newRow("in work") << kWork << "В работе";
        QTest::newRow("in review") << kReview << "На ревью";
        QTest::newRow("accepted") << kDone << "Принято";
        QTest::newRow("rejected") << kRefused << "Отклонено";
        // A column without a known title is shown by its own key.
        QTest::newRow("other key unchanged") << "backlog" << "backlog";
    }
    void columnTitles() {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QCOMPARE(TeamRules::columnTitle(key), title);
    }

    void moveTargets_data() {
        QTest::addColumn<TeamRole>("role");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("targets");
        // Targets come in column order without the column the task is already in. An owner may use
        // all five.
        QTest::newRow("owner from discussion") << TeamRole::owner << kTalk << QStringList{kWork, kReview, kDone, kRefused};
        QTest::newRow("owner from accepted") << TeamRole::owner << kDone << QStringList{kTalk, kWork, kReview, kRefused};
        QTest::newRow("owner from an unknown column")
            << TeamRole::owner << "backlog" << QStringList{kTalk, kWork, kReview, kDone, kRefused};
        // A developer moves tasks only among the first three columns, and once a task is accepted
        // or rejected cannot move it out.
        QTest::newRow("developer from in work") << TeamRole::developer << kWork << QStringList{kTalk, kReview};
        QTest::newRow("developer from discussion") << TeamRole::developer << kTalk << QStringList{kWork, kReview};
        QTest::newRow("developer from accepted") << TeamRole::developer << kDone << QStringList{};
        QTest::newRow("developer from rejected") << TeamRole::developer << kRefused << QStringList{};
        // An unknown source column is not treated as closed. Since it matches none of the targets,
        // nothing is left out of the list.
        QTest::newRow("developer from an unknown column")
            << TeamRole::developer << "backlog" << QStringList{kTalk, kWork, kReview};
        QTest::newRow("member") << TeamRole::member << kTalk << QStringList{};
    }
    void moveTargets() {
        QFETCH(TeamRole, role);
        QFETCH(QString, from);
        QFETCH(QStringList, targets);
        QCOMPARE(TeamRules::moveTargets(role, from), targets);
        // canMove has to agree with the list for each column. The added "backlog" is in no list,
        // so moving to an unknown column must be refused even for an owner.
        for (const QString& to : TeamRules::columnKeys() + QStringList{QStringLiteral("backlog")})
            QCOMPARE(TeamRules::canMove(role, from, to), targets.contains(to));
        QVERIFY(!TeamRules::canMove(role, from, from));
    }

    // The accepted and rejected columns are closed to taking for the owner as well, a member
    // cannot take even an open task, and an unknown column counts as open.
    void canTake_data() {
        QTest::addColumn<TeamRole>("role");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("can");
        QTest::newRow("member in work") << TeamRole::member << kWork << false;
        QTest::newRow("developer in accepted") << TeamRole::developer << kDone << false;
        QTest::newRow("owner in rejected") << TeamRole::owner << kRefused << false;
        QTest::newRow("owner in discussion") << TeamRole::owner << kTalk << true;
        QTest::newRow("developer in review") << TeamRole::developer << kReview << true;
        QTest::newRow("developer in an unknown column") << TeamRole::developer << "backlog" << true;
    }
    void canTake() {
        QFETCH(TeamRole, role);
        QFETCH(QString, state);
        QFETCH(bool, can);
        QCOMPARE(TeamRules::canTake(role, state), can);
    }

    void taskDetail() {
        // One JSON object fills both the nested task and the detail's own fields. Of the four
        // timeline entries, "x" and null are dropped and the two objects keep their order.
        const TaskDetail d = TaskDetail::fromJson(teamJson(R"({"number":53,"title":"USD","body":7,
            "timeline":[{"kind":"status","body":"rivud/бэкенд","state":"failure"},{"author":"x","state":5},"x",null]})"));
        QCOMPARE(d.task.number, 53);
        QCOMPARE(d.task.title, QStringLiteral("USD"));
        QCOMPARE(d.body, QStringLiteral("7"));
        QCOMPARE(d.timeline.size(), size_t(2));
        QCOMPARE(d.timeline[0].kind, QStringLiteral("status"));
        QCOMPARE(d.timeline[0].state, std::optional<QString>(QStringLiteral("failure")));
        QCOMPARE(d.timeline[1].kind, QStringLiteral("comment"));
        // An entry's state is not converted to text: the number 5 gives none, whereas the body 7
        // above became "7".
        QVERIFY(!d.timeline[1].author && !d.timeline[1].state);

        // A timeline that is a lone object is not taken as a list of one entry. It reads as empty.
        const TaskDetail empty = TaskDetail::fromJson(teamJson(R"({"timeline":{"kind":"comment"}})"));
        QVERIFY(empty.body.isEmpty() && empty.timeline.empty());
        QCOMPARE(empty.task.state, kTalk);
    }
};

QUANDREL_TEST(TeamRecordsTest);
#include "tst_team_records.moc"

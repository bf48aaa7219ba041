/*
 * Pins down how people and collaborators are read from JSON, and how a set of permissions is
 * copied and written back. These readers are strict: a missing id or a flag of the wrong kind
 * raises JsonReadError, and one bad person fails the whole list. Absent or null is accepted just
 * where a default exists, which for a collaborator's permissions depends on the role. The tables
 * mark rejected rows, or describe the expected permissions with two flags.
 */
#include <QtTest>

#include "models/collaborator_records.h"
#include "models/person.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json peopleJson(const QString& text) { return Json::parse(text.toStdString()); }
}  // namespace

class PeopleRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void person_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("creator");
        // A missing flag and a null one both mean false, while the id and the name have no such
        // default.
        QTest::newRow("flags missing") << R"({"userId":"u-4c19","displayName":"Марина К."})" << true << false << false;
        QTest::newRow("flags null") << R"({"userId":"u","displayName":"М","online":null,"isCreator":null})" << true << false
                                    << false;
        QTest::newRow("both flags") << R"({"userId":"u","displayName":"Р","online":true,"isCreator":true})" << true << true
                                    << true;
        QTest::newRow("no id") << R"({"displayName":"М"})" << false << false << false;
        QTest::newRow("id a number") << R"({"userId":5,"displayName":"М"})" << false << false << false;
        QTest::newRow("name null") << R"({"userId":"u","displayName":null})" << false << false << false;
        // A flag must be a JSON boolean if it is there at all. Neither "true" nor 1 is converted,
        // and the whole person is refused.
        QTest::newRow("online as text") << R"({"userId":"u","displayName":"М","online":"true"})" << false << false
                                        << false;
        QTest::newRow("creator as number") << R"({"userId":"u","displayName":"М","isCreator":1})" << false << false
                                           << false;
    }
    void person() {
        QFETCH(QString, person);
        QFETCH(bool, reads);
        QFETCH(bool, online);
        QFETCH(bool, creator);
        // Parsed ahead of the check, so the exception expected below can come from the reader
        // alone.
        const Json j = peopleJson(person);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Person::fromJson(j));
            // The two flag columns of a rejected row are fillers and are not compared.
            return;
        }
        const Person p = Person::fromJson(j);
        QCOMPARE(p.online, online);
        QCOMPARE(p.isCreator, creator);
    }

    void peopleList() {
        const auto list = PeopleList::fromJson(
            peopleJson(R"({"people":[{"userId":"u-4c19","displayName":"Марина К."},{"userId":"u-1b77","displayName":"Дмитрий"}]})"));
        QCOMPARE(list.people.size(), size_t(2));
        QCOMPARE(list.people[1].userId, QStringLiteral("u-1b77"));
        // In turn: no key, null, an object in place of the list, an entry that is no object, and
        // an entry without a displayName. Bad entries are not skipped, since the list either reads
        // in full or throws.
        for (const char* bad : {R"({})", R"({"people":null})", R"({"people":{}})", R"({"people":["u"]})",
                                R"({"people":[{"userId":"u"}]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PeopleList::fromJson(peopleJson(bad)));
    }

    void collaboratorPermissions_data() {
        QTest::addColumn<QString>("collaborator");
        QTest::addColumn<bool>("all");   // all four granted
        QTest::addColumn<bool>("none");  // none granted
        // Leaves the object open after a comma, so each row must add at least one key and the
        // closing brace.
        const QString head = QStringLiteral(R"({"id":"col-31","email":"marina.k@mail.ru","createdAt":"2026-10-04T12:00:00Z",)");
        QTest::newRow("editor without permissions") << head + R"("role":"editor"})" << true << false;
        QTest::newRow("editor, permissions null") << head + R"("role":"editor","permissions":null})" << true << false;
        QTest::newRow("viewer without permissions") << head + R"("role":"viewer"})" << false << true;
        // The role decides only when permissions are absent or null. Once an object is sent, a
        // flag missing from it is false, so even an editor ends up with nothing granted.
        QTest::newRow("editor with an empty object") << head + R"("role":"editor","permissions":{}})" << false << true;
        // One flag is granted and the null one counts as false. The set is then neither all nor
        // none, which is why both columns are false.
        QTest::newRow("viewer allowed the bot")
            << head + R"("role":"viewer","permissions":{"canManageBot":true,"canManageMoney":null}})" << false << false;
    }
    void collaboratorPermissions() {
        QFETCH(QString, collaborator);
        QFETCH(bool, all);
        QFETCH(bool, none);
        const Collaborator c = Collaborator::fromJson(peopleJson(collaborator));
        QCOMPARE(c.permissions == CollaboratorPermissions::kAllTrue, all);
        QCOMPARE(c.permissions == CollaboratorPermissions::kAllFalse, none);
    }

    void collaboratorFailures() {
        // Each text breaks one thing: createdAt missing, createdAt that is no time, a numeric
        // role, permissions as a list, and a flag given as 1. The role default covers absent
        // permissions, not malformed ones.
        for (const char* bad : {
                 R"({"id":"c","email":"e","role":"editor"})",
                 R"({"id":"c","email":"e","role":"editor","createdAt":"вчера"})",
                 R"({"id":"c","email":"e","role":5,"createdAt":"2026-10-04T12:00:00Z"})",
                 R"({"id":"c","email":"e","role":"editor","createdAt":"2026-10-04T12:00:00Z","permissions":[]})",
                 R"({"id":"c","email":"e","role":"editor","createdAt":"2026-10-04T12:00:00Z","permissions":{"canManageBot":1}})",
             })
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Collaborator::fromJson(peopleJson(bad)));
        // The list key is required, so an empty object is an error and not an empty list.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CollaboratorList::fromJson(Json::object()));
    }

    void permissionsCopyAndWrite() {
        // An empty optional keeps the value of the set being copied, so only the third flag
        // changes. The constant itself is not altered.
        const auto p = CollaboratorPermissions::kAllFalse.copyWith(std::nullopt, std::nullopt, true);
        // The extra parentheses keep the preprocessor from splitting the braces at their commas
        // into more macro arguments.
        QCOMPARE(p, (CollaboratorPermissions{false, false, true, false}));
        // Compared as text, so the order of the keys counts as well as their values. Sorted keys
        // would put canManageAutoBuy first and fail.
        QCOMPARE(QString::fromUtf8(dumpJson(p.toJson())),
                 QStringLiteral(R"({"canManageBot":false,"canManageAutoBuy":false,"canManageMoney":true,"canManageSteamGuard":false})"));
    }
};

QUANDREL_TEST(PeopleRecordsTest);
#include "tst_people_records.moc"

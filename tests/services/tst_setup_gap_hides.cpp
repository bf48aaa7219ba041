#include <QDateTime>
#include <QtTest>

#include "scope_fixture.h"
#include "services/setup_gap_hides.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

constexpr qint64 kHourMs = 3600000;
constexpr qint64 kWeekMs = 7 * 24 * kHourMs;

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

void signIn(const QString& userId) { QCoro::waitFor(holder<LastFigures>().bindOwner(userId)); }
void signOut() { QCoro::waitFor(holder<LastFigures>().clear()); }

// The marks as the store holds them for the person.
Json storedMarks(const QString& userId) {
    const auto text = holder<Preferences>().string(QStringLiteral("setup.hidden.") + userId);
    return text ? parseJson(text->toUtf8()) : Json();
}

}  // namespace

class TstSetupGapHides final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hideCountsAndIsSavedForThePerson() {
        test::ScopeFixture f;
        signIn("u1");
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.load());
        QVERIFY(!hides.hidden("pay_password_missing:acc-1"));
        const qint64 before = nowMs();
        QCoro::waitFor(hides.hide("pay_password_missing:acc-1"));
        QVERIFY(hides.hidden("pay_password_missing:acc-1"));
        QVERIFY(!hides.hidden("pay_password_missing:acc-2"));
        const Json stored = storedMarks("u1");
        QVERIFY(stored.is_object());
        QCOMPARE(stored.size(), size_t(1));
        QVERIFY(stored.at("pay_password_missing:acc-1").is_number_integer());
        QVERIFY(stored.at("pay_password_missing:acc-1").get<qint64>() >= before);
        QCOMPARE(SetupGapHides::prefsKey().value_or(QString()), QString("setup.hidden.u1"));
    }

    // How old a stored mark is decides; a mark from the future still counts.
    void storedMarksExpireAfterSevenDays_data() {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("just now") << qint64(0) << true;
        QTest::newRow("6 days 23 hours ago") << kWeekMs - kHourMs << true;
        QTest::newRow("exactly 7 days ago") << kWeekMs << false;
        QTest::newRow("8 days ago") << kWeekMs + 24 * kHourMs << false;
        QTest::newRow("an hour ahead") << -kHourMs << true;
    }
    void storedMarksExpireAfterSevenDays() {
        QFETCH(qint64, ageMs);
        QFETCH(bool, hidden);
        test::ScopeFixture f;
        signIn("u1");
        Json marks = Json::object();
        marks["k"] = nowMs() - ageMs;
        holder<Preferences>().setString("setup.hidden.u1", QString::fromUtf8(dumpJson(marks)));
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.load());
        QCOMPARE(hides.hidden("k"), hidden);
    }

    void hideDropsMarksOlderThanSevenDays() {
        test::ScopeFixture f;
        signIn("u1");
        Json marks = Json::object();
        marks["old"] = nowMs() - kWeekMs - kHourMs;
        marks["recent"] = nowMs() - 3 * 24 * kHourMs;
        holder<Preferences>().setString("setup.hidden.u1", QString::fromUtf8(dumpJson(marks)));
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.load());
        QCoro::waitFor(hides.hide("new"));
        const Json stored = storedMarks("u1");
        QVERIFY(!stored.contains("old"));
        QVERIFY(stored.contains("recent") && stored.contains("new"));
        QCOMPARE(stored.at("recent").get<qint64>(), marks.at("recent").get<qint64>());
    }

    void marksFollowThePerson() {
        test::ScopeFixture f;
        auto& hides = holder<SetupGapHides>();
        signIn("u1");
        QCoro::waitFor(hides.load());
        QCoro::waitFor(hides.hide("steam_guard_missing:acc-1"));
        signOut();
        QVERIFY(!hides.hidden("steam_guard_missing:acc-1"));
        signIn("u2");
        QCoro::waitFor(hides.load());
        QVERIFY(!hides.hidden("steam_guard_missing:acc-1"));
        QCoro::waitFor(hides.hide("pay_password_missing:acc-9"));
        QVERIFY(!storedMarks("u2").contains("steam_guard_missing:acc-1"));
        signOut();
        signIn("u1");
        QVERIFY(!hides.hidden("steam_guard_missing:acc-1"));  // not loaded yet for this person
        QCoro::waitFor(hides.load());
        QVERIFY(hides.hidden("steam_guard_missing:acc-1"));
        QVERIFY(!hides.hidden("pay_password_missing:acc-9"));
    }

    // Nobody signed in: marks count in memory for the moment and nothing is written.
    void withNobodySignedInNothingIsStored() {
        test::ScopeFixture f;
        auto& hides = holder<SetupGapHides>();
        QVERIFY(!SetupGapHides::prefsKey());
        QCoro::waitFor(hides.load());
        QCoro::waitFor(hides.hide("k"));
        QVERIFY(hides.hidden("k"));
        QVERIFY(holder<Preferences>().keys().filter("setup.hidden").isEmpty());
    }

    // A mark set before the person's marks are read stays beside the ones read afterwards.
    void hideBeforeLoadKeepsTheMark() {
        test::ScopeFixture f;
        signIn("u1");
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.hide("early"));
        Json marks = Json::object();
        marks["stored"] = nowMs();
        holder<Preferences>().setString("setup.hidden.u1", QString::fromUtf8(dumpJson(marks)));
        QCoro::waitFor(hides.load());
        QVERIFY(hides.hidden("early") && hides.hidden("stored"));
        QCoro::waitFor(hides.hide("late"));
        const Json stored = storedMarks("u1");
        QVERIFY(stored.contains("early") && stored.contains("stored") && stored.contains("late"));
    }

    void theOldSharedKeyIsRemoved() {
        test::ScopeFixture f;
        holder<Preferences>().setString("setup.hidden", R"({"k":1})");
        signIn("u1");
        QCoro::waitFor(holder<SetupGapHides>().load());
        QVERIFY(!holder<Preferences>().contains("setup.hidden"));
        QVERIFY(!holder<SetupGapHides>().hidden("k"));
    }

    void storedTextsThatAreNoMarks_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("hiddenKeys");
        const QString now = QString::number(nowMs());
        QTest::newRow("not JSON") << "{not json" << QStringList();
        QTest::newRow("a list") << "[1,2]" << QStringList();
        QTest::newRow("a value that is a text") << "{\"a\":\"" + now + "\",\"b\":" + now + "}" << QStringList{"b"};
        QTest::newRow("a real made whole") << R"({"a":)" + now + ".75}" << QStringList{"a"};
        QTest::newRow("edges of the range") << R"({"a":-9223372036854775808,"b":18446744073709551615,"c":1e308})"
                                            << QStringList();
    }
    void storedTextsThatAreNoMarks() {
        QFETCH(QString, stored);
        QFETCH(QStringList, hiddenKeys);
        test::ScopeFixture f;
        signIn("u1");
        holder<Preferences>().setString("setup.hidden.u1", stored);
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.load());
        for (const char* key : {"a", "b", "c"})
            QCOMPARE(hides.hidden(QString::fromLatin1(key)), hiddenKeys.contains(QString::fromLatin1(key)));
    }

    void aStoredRealIsKeptWhole() {
        test::ScopeFixture f;
        signIn("u1");
        const qint64 at = nowMs() - 1000;
        holder<Preferences>().setString("setup.hidden.u1", "{\"a\":" + QString::number(at) + ".9}");
        auto& hides = holder<SetupGapHides>();
        QCoro::waitFor(hides.load());
        QCoro::waitFor(hides.hide("b"));
        const Json stored = storedMarks("u1");
        QVERIFY(stored.at("a").is_number_integer());
        QCOMPARE(stored.at("a").get<qint64>(), at);
    }
};

QUANDREL_TEST(TstSetupGapHides);
#include "tst_setup_gap_hides.moc"

// Closed object turns: what the preferences store keeps per user, which stored turns they hide at
// the next restore, and the server removal that waits 8 s unless the object is reopened.
#include <QtTest>

#include "async_test.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "shell/conversation/closed_turns.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace std::chrono_literals;

namespace {

// Stored turns are timed as offsets from this fixed moment, which keeps the distances between a
// close and a question exact to the millisecond.
const QDateTime kClosedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// A nullopt time leaves createdAt unset and a null id leaves id unset. Tests rely on both, for
// turns that cannot be matched by time or removed by id.
OracleTurn closedStored(const char* role, const char* text, std::optional<qint64> msAfter, const char* id = nullptr) {
    OracleTurn t;
    t.role = QString::fromLatin1(role);
    t.text = QString::fromUtf8(text);
    if (msAfter) t.createdAt = kClosedAt.addMSecs(*msAfter);
    if (id) t.id = QString::fromLatin1(id);
    return t;
}

QStringList closedTexts(const std::vector<OracleTurn>& turns) {
    QStringList out;
    for (const OracleTurn& t : turns) out << t.text;
    return out;
}

// Holds the arguments of one call to the removal hook, so a test can check what would have been
// removed and how often.
struct ClosedRemoval {
    QString question;
    QDateTime at;
    QStringList ids;
    bool complete = false;
};

}  // namespace

// ClosedTurns is used through static calls, so its list, pending removals, hook and delay outlast
// a single test. That is why init() and cleanup() both reset it, and why tests may install a hook
// that captures this.
class TstClosedTurns final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        // Clears what an earlier test left in the static state. withoutAHookNothingWaits() in
        // particular needs that no hook is still installed.
        ClosedTurns::signedOut();
        // 5 ms stand in for the real wait, so a removal runs almost at once. Tests that need time
        // to cancel set a longer delay themselves.
        ClosedTurns::setRemovalDelay(5ms);
        _removals.clear();
    }
    void cleanup() {
        ClosedTurns::signedOut();
        ClosedTurns::setRemovalDelay(std::nullopt);
        _scope.reset();
    }

    void storedValuesLoadLoosely_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("loaded");
        QTest::newRow("not JSON") << "[[\"a\", 1" << 0;
        QTest::newRow("not a list") << "{\"a\": 1}" << 0;
        QTest::newRow("good pairs") << "[[\"a\", 1], [\"b\", 2]]" << 2;
        // Only ["a", 1] and ["f", 4] load. The others have one or three elements, a number for the
        // words, a fractional time, a time given as text, or are no list at all, and each is
        // skipped without losing its neighbours.
        QTest::newRow("bad items skipped") << "[[\"a\", 1], [\"b\"], [1, 2], [\"c\", 2.5], [\"d\", \"3\"], 5, [\"e\", 3, 4], [\"f\", 4]]" << 2;
    }
    void storedValuesLoadLoosely() {
        QFETCH(QString, value);
        QFETCH(int, loaded);
        // The value is written past ClosedTurns::add(), which is how a damaged or foreign value
        // can be put under the key.
        prefs().setString(QStringLiteral("oracle.closed.u1"), value);
        ClosedTurns::load(QStringLiteral("u1"));
        QCOMPARE(int(ClosedTurns::closed().size()), loaded);
    }

    void keysAndWords() {
        QCOMPARE(ClosedTurns::keyOf(QStringLiteral("u7")), QStringLiteral("oracle.closed.u7"));
        QCOMPARE(ClosedTurns::keyOf(std::nullopt), QStringLiteral("oracle.closed.-"));
        QVERIFY(LastFigures::isWipedAtSignOut(ClosedTurns::keyOf(QStringLiteral("u7"))));
        // Words are compared trimmed and in lower case, without the " · Telegram" ending. A
        // question therefore matches its stored turn whether or not its text carries that mark.
        QCOMPARE(ClosedTurns::wordsOf(QStringLiteral("  Баланс · Telegram")), QStringLiteral("баланс"));
        QCOMPARE(ClosedTurns::wordsOf(QStringLiteral(" Баланс ")), QStringLiteral("баланс"));
    }

    void closesAreKeptAndTheOldestDropped() {
        ClosedTurns::load(QStringLiteral("u1"));
        // 201 closes meet a limit of 200. The list is oldest first, so "вопрос 0" falls off the
        // front, "вопрос 1" becomes the first and "вопрос 200" is the last.
        for (int i = 0; i < 201; ++i) ClosedTurns::add(QStringLiteral("u1"), QStringLiteral("Вопрос ") + QString::number(i), kClosedAt.addSecs(i), {});
        QCOMPARE(int(ClosedTurns::closed().size()), 200);
        QCOMPARE(ClosedTurns::closed().front().words, QStringLiteral("вопрос 1"));
        QCOMPARE(ClosedTurns::closed().back(), (ClosedTurn{QStringLiteral("вопрос 200"), kClosedAt.addSecs(200).toMSecsSinceEpoch()}));
        // a new run reads the same list back
        const std::vector<ClosedTurn> before = ClosedTurns::closed();
        // Signing out empties the list in memory, so the load after it can take the entries only
        // from the store.
        ClosedTurns::signedOut();
        ClosedTurns::load(QStringLiteral("u1"));
        QCOMPARE(ClosedTurns::closed(), before);
        // another user's list is their own, and a close of theirs adds to what they kept
        prefs().setString(QStringLiteral("oracle.closed.u2"), QStringLiteral("[[\"сделки\", 5]]"));
        // No load() for u2 comes before this, while the list in memory is still that of u1. The
        // add has to fetch u2's stored entry first: 1 kept + 1 new = 2, with "сделки" in front.
        ClosedTurns::add(QStringLiteral("u2"), QStringLiteral("Продажи"), kClosedAt, {});
        QCOMPARE(int(ClosedTurns::closed().size()), 2);
        QCOMPARE(ClosedTurns::closed().front().words, QStringLiteral("сделки"));
        // u3 has nothing stored, and loading has to empty the list rather than leave u2's entries
        // in it.
        ClosedTurns::load(QStringLiteral("u3"));
        QVERIFY(ClosedTurns::closed().empty());
    }

    void theServerRemovalWaitsAndReopenCancelsIt() {
        installHook();
        ClosedTurns::load(QStringLiteral("u1"));
        int asked = 0;
        // The ids are asked for when the wait ends, not when the question is closed. The cancelled
        // close further down never runs its callback, and asked stays at 1.
        ClosedTurns::add(QStringLiteral("u1"), QStringLiteral("Баланс"), kClosedAt, [&asked] {
            ++asked;
            return ClosedIds{true, {QStringLiteral("t1"), QStringLiteral("t2")}};
        });
        QCOMPARE(ClosedTurns::pendingCount(), 1);
        QTRY_COMPARE(_removals.size(), 1);
        QCOMPARE(asked, 1);
        QCOMPARE(_removals.first().question, QStringLiteral("Баланс"));
        QCOMPARE(_removals.first().at, kClosedAt);
        QCOMPARE(_removals.first().ids, (QStringList{"t1", "t2"}));
        QVERIFY(_removals.first().complete);
        QCOMPARE(ClosedTurns::pendingCount(), 0);
        QCOMPARE(int(ClosedTurns::closed().size()), 1);

        // closed and reopened before the wait ends: nothing sent, nothing kept
        ClosedTurns::setRemovalDelay(60ms);
        ClosedTurns::add(QStringLiteral("u1"), QStringLiteral("Продажи"), kClosedAt, [&asked] {
            ++asked;
            return ClosedIds{};
        });
        // A reopen does two things: it cancels the waiting removal and takes the entry out of the
        // list. The one that remains is "Баланс" from the first half.
        ClosedTurns::remove(QStringLiteral("Продажи"), kClosedAt);
        QCOMPARE(ClosedTurns::pendingCount(), 0);
        QVERIFY(test::passTimersDueWithin(100));  // the 60 ms removal would have run by then
        QCOMPARE(_removals.size(), 1);
        QCOMPARE(asked, 1);
        QCOMPARE(int(ClosedTurns::closed().size()), 1);
        ClosedTurns::remove(QStringLiteral("Баланс"), kClosedAt.addSecs(170));  // within 3 minutes
        // The removal of "Баланс" has already run, and the reopen still drops its entry. The words
        // and a time 170 s off were enough to find it, as the limit is 180 s.
        QVERIFY(ClosedTurns::closed().empty());
    }

    void withoutAHookNothingWaits() {
        ClosedTurns::load(QStringLiteral("u1"));
        ClosedTurns::add(QStringLiteral("u1"), QStringLiteral("Баланс"), kClosedAt, [] { return ClosedIds{}; });
        // With no hook there is nobody to do the removal, so nothing is queued. The close itself
        // is still kept and goes on hiding the turn.
        QCOMPARE(ClosedTurns::pendingCount(), 0);
        QCOMPARE(int(ClosedTurns::closed().size()), 1);
    }

    void switchingUserOrSigningOutCancels() {
        installHook();
        ClosedTurns::setRemovalDelay(40ms);
        ClosedTurns::load(QStringLiteral("u1"));
        ClosedTurns::add(QStringLiteral("u1"), QStringLiteral("Баланс"), kClosedAt, [] { return ClosedIds{}; });
        ClosedTurns::add(QStringLiteral("u2"), QStringLiteral("Продажи"), kClosedAt, [] { return ClosedIds{}; });
        // The close for u2 switches the user, which cancels the one waiting for u1 and replaces
        // the list in memory. One removal and one entry are left, both of u2.
        QCOMPARE(ClosedTurns::pendingCount(), 1);
        QCOMPARE(int(ClosedTurns::closed().size()), 1);
        // The sign-out comes in through LastFigures, not by calling ClosedTurns::signedOut(). It
        // has to reach the static state as well as the stored keys: waits, hook, list and the
        // value of u2.
        QVERIFY(test::settle(_scope->scope->get<LastFigures>().clear()).ok());
        QCOMPARE(ClosedTurns::pendingCount(), 0);
        QVERIFY(!ClosedTurns::hasRemovalHook());
        QVERIFY(ClosedTurns::closed().empty());
        QVERIFY(test::passTimersDueWithin(80));  // the 40 ms removals would have run by then
        QVERIFY(_removals.isEmpty());
        QVERIFY(!prefs().contains(QStringLiteral("oracle.closed.u2")));
    }

    // Which stored turns a closed question hides.
    void withoutHidesTheNearestQuestion_data() {
        QTest::addColumn<qint64>("closedAfter");
        QTest::addColumn<QString>("closedText");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"раньше", "Баланс", "100 ₽", "Продажи", "5", "баланс", "200 ₽"};
        // A match hides the question and everything up to the next user turn, here "Баланс" and
        // "100 ₽". The later "баланс" has the same words but lies 300 s away, so it stays.
        QTest::newRow("exact time") << qint64(0) << "Баланс" << QStringList{"раньше", "Продажи", "5", "баланс", "200 ₽"};
        // The gap may be 3 minutes at most, inclusive: 180000 ms still match and 180001 ms hide
        // nothing.
        QTest::newRow("3 minutes") << qint64(-180'000) << "Баланс" << QStringList{"раньше", "Продажи", "5", "баланс", "200 ₽"};
        QTest::newRow("3 minutes 1 ms") << qint64(-180'001) << "Баланс" << all;
        // Both questions are in reach, 160 s from the first and 300 - 160 = 140 s from the second.
        // The nearer one is hidden with its answer, and the first one stays.
        QTest::newRow("nearer the second") << qint64(160'000) << "баланс" << QStringList{"раньше", "Баланс", "100 ₽", "Продажи", "5"};
        QTest::newRow("from Telegram") << qint64(0) << "Баланс · Telegram" << QStringList{"раньше", "Продажи", "5", "баланс", "200 ₽"};
        QTest::newRow("other words") << qint64(0) << "Сделки" << all;
    }
    void withoutHidesTheNearestQuestion() {
        QFETCH(qint64, closedAfter);
        QFETCH(QString, closedText);
        QFETCH(QStringList, left);
        // "раньше" has no time and stands before the first question, so it belongs to none of them
        // and is left in every row.
        const std::vector<OracleTurn> turns = {
            closedStored("dorudod", "раньше", std::nullopt), closedStored("user", "Баланс", 0),     closedStored("dorudod", "100 ₽", 10),
            closedStored("user", "Продажи", 60'000),           closedStored("dorudod", "5", 61'000), closedStored("user", "баланс", 300'000),
            closedStored("dorudod", "200 ₽", 301'000)};
        ClosedTurns::load(QStringLiteral("u1"));
        // With nothing closed the turns come back unchanged, which shows that the add below is
        // what hides them.
        QCOMPARE(closedTexts(ClosedTurns::without(turns)), closedTexts(turns));
        ClosedTurns::add(QStringLiteral("u1"), closedText, kClosedAt.addMSecs(closedAfter), {});
        QCOMPARE(closedTexts(ClosedTurns::without(turns)), left);
    }

    void idsOfAClosedTurn() {
        std::vector<OracleTurn> turns = {closedStored("user", "Баланс", 0, "q1"), closedStored("dorudod", "100 ₽", 1, "a1"),
                                         closedStored("dorudod", "без id", 2), closedStored("dorudod", "ещё", 3, "a2"),
                                         closedStored("user", "Продажи", 4, "q2"), closedStored("dorudod", "5", 5, "a3")};
        // The ids run from the question up to the next user turn. The answer without an id is
        // passed over without ending the run, and a3 belongs to "Продажи".
        QCOMPARE(ClosedTurns::idsOf(turns, QStringLiteral("баланс · Telegram"), kClosedAt), (QStringList{"q1", "a1", "a2"}));
        QCOMPARE(ClosedTurns::idsOf(turns, QStringLiteral("Сделки"), kClosedAt), QStringList{});
        std::vector<OracleTurn> many = {closedStored("user", "Баланс", 0, "q")};
        std::vector<std::string> ids;
        for (int i = 0; i < 30; ++i) ids.push_back("a" + std::to_string(i));
        for (const std::string& id : ids) many.push_back(closedStored("dorudod", "x", 1, id.c_str()));
        // The question and its 30 answers have 31 ids between them, of which at most 20 are
        // returned.
        QCOMPARE(ClosedTurns::idsOf(many, QStringLiteral("Баланс"), kClosedAt).size(), 20);
    }

    void idsToRemove_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QStringList>("result");
        // Ids that are known to be complete are used without a lookup, and the repeated "a" is
        // dropped.
        QTest::newRow("complete") << QStringList{"a", "b", "a"} << true << 0 << QStringList{"a", "b"};
        // An empty list causes a lookup even when marked complete, and the ids found are the whole
        // result.
        QTest::newRow("complete but none") << QStringList{} << true << 1 << QStringList{"s1", "a", "s2"};
        // The known ids come first, then those found that are not there yet: a, b and then s1, a,
        // s2 give a, b, s1, s2.
        QTest::newRow("incomplete") << QStringList{"a", "b"} << false << 1 << QStringList{"a", "b", "s1", "s2"};
    }
    void idsToRemove() {
        QFETCH(QStringList, ids);
        QFETCH(bool, complete);
        QFETCH(int, lookups);
        QFETCH(QStringList, result);
        int called = 0;
        // A coroutine lambda reaches its captures through the closure object, so the lookup has to
        // stay alive until its task ends. It is moved into idsToRemove(), and settle() waits for
        // the result before called leaves scope.
        ClosedTurns::Lookup lookup = [&called]() -> QCoro::Task<QStringList> {
            ++called;
            co_return QStringList{"s1", "a", "s2"};
        };
        const auto got = test::settle(ClosedTurns::idsToRemove(ids, complete, std::move(lookup)));
        QVERIFY(got.ok());
        QCOMPARE(*got.value, result);
        QCOMPARE(called, lookups);
    }

    void idsToRemoveSendsAtMostTwenty() {
        QStringList known;
        for (int i = 0; i < 15; ++i) known << QStringLiteral("k%1").arg(i);
        ClosedTurns::Lookup lookup = []() -> QCoro::Task<QStringList> {
            QStringList found;
            for (int i = 0; i < 15; ++i) found << QStringLiteral("s%1").arg(i);
            co_return found;
        };
        const auto got = test::settle(ClosedTurns::idsToRemove(known, false, std::move(lookup)));
        QCOMPARE(got.value->size(), 20);
        // 15 known and 15 found make 30, cut to 20. The known ids fill places 0 to 14, so place 15
        // holds s0 and only s0 to s4 of the found ones fit.
        QCOMPARE(got.value->at(15), QStringLiteral("s0"));
    }

private:
    Preferences& prefs() { return _scope->scope->get<Preferences>(); }
    // The hook records its arguments and finishes at once. It captures this, so it must be gone
    // before the test object is, and the signedOut() in cleanup() sees to that.
    void installHook() {
        ClosedTurns::setRemovalHook([this](QString question, QDateTime at, QStringList ids, bool complete) -> QCoro::Task<> {
            _removals.append(ClosedRemoval{std::move(question), std::move(at), std::move(ids), complete});
            co_return;
        });
    }
    std::unique_ptr<test::ScopeFixture> _scope;
    QList<ClosedRemoval> _removals;
};

QUANDREL_TEST(TstClosedTurns);
#include "tst_closed_turns.moc"

/*
 * Checks a per-user list of pinned questions through its in-memory state, its change signal and
 * what it writes to the preferences. Each test gets a fresh scope, usually loads a user and then
 * changes the list, comparing the stored lists with what the store reports. Pins and expanded
 * sizes are kept under separate keys that end in the user's id. Loading emits the change signal
 * too, so a spy meant to count later changes has to be created after the load.
 */
#include <QSignalSpy>
#include <QtTest>

#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/pin_store.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Only the title is filled, enough to recognise the answer when it is read back.
IntentAnswer cardTitled(const QString& title) {
    IntentAnswer a;
    a.title = title;
    return a;
}
}  // namespace

class TstPinStore final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    // Taken from the current scope on each call, so it is valid only between init and cleanup.
    Preferences& prefs() { return _f->scope->get<Preferences>(); }
    // A missing key reads as an empty list, so these helpers cannot tell "never saved" from "saved
    // empty".
    QStringList storedPins(const QString& user) { return prefs().stringList("pins." + user).value_or(QStringList{}); }
    QStringList storedSizes(const QString& user) {
        return prefs().stringList("pins.size." + user).value_or(QStringList{});
    }

private Q_SLOTS:
    void init() { _f = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _f.reset(); }

    void pinRules() {
        // The limit is six: the first question plus "вопрос 2" to "вопрос 6" fill it, and the
        // seventh is turned away.
        PinStore store(&prefs());
        store.load(QStringLiteral("u1"));
        QSignalSpy spy(&store, &PinStore::changed);
        QCOMPARE(store.pin(QStringLiteral("   ")), PinResult::empty);
        QCOMPARE(store.pin(QStringLiteral("  Продажи за неделю ")), PinResult::added);
        QCOMPARE(store.pins(), QStringList{"Продажи за неделю"});  // kept trimmed
        // Blanks around and letter case (Cyrillic too) do not make another question.
        QCOMPARE(store.pin(QStringLiteral("продажи ЗА неделю  ")), PinResult::already);
        for (int i = 2; i <= 6; ++i) QCOMPARE(store.pin(QStringLiteral("вопрос %1").arg(i)), PinResult::added);
        QCOMPARE(store.pin(QStringLiteral("седьмой")), PinResult::full);
        // The double test comes before the limit.
        QCOMPARE(store.pin(QStringLiteral("ВОПРОС 3")), PinResult::already);
        QCOMPARE(store.pins().size(), 6);
        QCOMPARE(spy.count(), 6);  // only the six additions
        QCOMPARE(storedPins("u1"), store.pins());
    }

    void loadKeepsTheFirstSixNonBlankAndDropsStaleSizes() {
        // Of ten entries two are blank. The first six of the remaining eight stay, so "семь" and
        // "восемь" fall out, and with "семь" its stored size.
        prefs().setStringList("pins.u1", {"один", " ", "два", "три", "", "четыре", "пять", "шесть", "семь", "восемь"});
        prefs().setStringList("pins.size.u1", {"два", "нет такого", "семь"});
        PinStore store(&prefs());
        QSignalSpy spy(&store, &PinStore::changed);
        store.load(QStringLiteral("u1"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(store.pins(), (QStringList{"один", "два", "три", "четыре", "пять", "шесть"}));
        QVERIFY(store.isExpanded("два"));
        QVERIFY(!store.isExpanded("семь"));
        // The next save writes back only what holds now.
        store.toggleExpanded("три");
        QCOMPARE(storedSizes("u1"), (QStringList{"два", "три"}));
        QCOMPARE(storedPins("u1"), store.pins());
    }

    void loadEntriesStayAsStored() {
        prefs().setStringList("pins.u1", {"  с пробелами  "});
        PinStore store(&prefs());
        store.load(QStringLiteral("u1"));
        QCOMPARE(store.pins(), QStringList{"  с пробелами  "});
    }

    void badStoredValuesLoadEmptyOrAsAList() {
        // A single text (not a list) reads as a list of one; a missing list is empty.
        prefs().setString("pins.u1", "один вопрос");
        // Each store is built on the same preferences but loads its own user, so the second one
        // sees nothing of the first.
        PinStore store(&prefs());
        store.load(QStringLiteral("u1"));
        QCOMPARE(store.pins(), QStringList{"один вопрос"});
        PinStore other(&prefs());
        other.load(QStringLiteral("u2"));
        QVERIFY(other.isEmpty());
        PinStore none(nullptr);  // no store at all: nothing read, nothing fails
        none.load(QStringLiteral("u1"));
        QVERIFY(none.isEmpty());
        // Pinning still works in memory without preferences behind it.
        QCOMPARE(none.pin("x"), PinResult::added);
    }

    void move_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pins");
        const QStringList six{"a", "b", "c", "d", "e", "f"};
        // The target is clamped to the last index, 5, where the pin already is, so the order stays
        // and no signal is sent.
        QTest::newRow("last to far beyond: clamped, no change") << 5 << 99 << six;
        QTest::newRow("first to far beyond: goes last") << 0 << 99 << QStringList{"b", "c", "d", "e", "f", "a"};
        QTest::newRow("from before the start: nothing") << -1 << 0 << six;
        QTest::newRow("from past the end: nothing") << 6 << 0 << six;
        // A target below zero is clamped to 0: "d" leaves index 3 and goes to the front. An index
        // outside the list as the source is ignored instead.
        QTest::newRow("to before the start: first") << 3 << -4 << QStringList{"d", "a", "b", "c", "e", "f"};
    }
    void move() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pins);
        PinStore store(&prefs());
        store.load(QStringLiteral("u1"));
        for (const char* p : {"a", "b", "c", "d", "e", "f"}) (void)store.pin(QString::fromLatin1(p));
        // Created after the six pins, so that only the move is counted.
        QSignalSpy spy(&store, &PinStore::changed);
        store.move(from, to);
        QCOMPARE(store.pins(), pins);
        // A signal is expected only when the row's order differs from the starting one.
        QCOMPARE(spy.count(), pins == QStringList({"a", "b", "c", "d", "e", "f"}) ? 0 : 1);
        QCOMPARE(storedPins("u1"), pins);
    }

    void unpinRemovesAnswerAndSize() {
        PinStore store(&prefs());
        store.load(QStringLiteral("u1"));
        (void)store.pin("a");
        (void)store.pin("b");
        // "a" gets both a size and an answer, so that unpinning it has something to clear in each
        // place.
        store.toggleExpanded("a");
        store.remember("a", cardTitled("A"));
        store.remember("не закреплён", cardTitled("X"));  // kept only for pins
        QVERIFY(!store.answerOf("не закреплён"));
        QCOMPARE(store.answerOf("a")->answer.title, QString("A"));
        QVERIFY(store.answerOf("a")->at.isValid());
        store.unpin("a");
        QCOMPARE(store.pins(), QStringList{"b"});
        QVERIFY(!store.answerOf("a"));
        QVERIFY(!store.isExpanded("a"));
        QCOMPARE(storedPins("u1"), QStringList{"b"});
        QCOMPARE(storedSizes("u1"), QStringList{});
    }

    void noUserIsTheDash() {
        PinStore store(&prefs());
        // Without a user the pins are still saved, with a dash in place of the id.
        store.load(std::nullopt);
        (void)store.pin("вопрос");
        QCOMPARE(PinStore::keyFor(std::nullopt), QString("pins.-"));
        QCOMPARE(PinStore::sizeKeyFor(QStringLiteral("u7")), QString("pins.size.u7"));
        QCOMPARE(storedPins("-"), QStringList{"вопрос"});
    }

    void disposedStoreIgnoresALoad() {
        prefs().setStringList("pins.u1", {"a"});
        PinStore store(&prefs());
        // Once disposed, the store must stay empty although a pin is stored for this user.
        store.dispose();
        store.load(QStringLiteral("u1"));
        QVERIFY(store.isEmpty());
    }
};

QUANDREL_TEST(TstPinStore);
#include "tst_pin_store.moc"

/*
 * Checks which keys a prefix wipe removes, how values of the wrong kind are read, that values
 * reach the settings file, and how held changes behave. While a hold is alive, writes go to memory
 * on top of the file, except for the keys it lets through; when it ends, the file's values show
 * again. The tests share one Preferences, so those that depend on exact counts or key lists empty
 * it first.
 */
#include <QtTest>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/last_figures.h"
#include "test_registry.h"

using namespace quandrel;

class TstPreferences final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signOutPrefixWipeRemovesExactlyThePrefixes() {
        auto& p = holder<Preferences>();
        p.removeWithPrefixes({QString()});
        const QStringList wiped = {"figures.owner", "figures.accounts", "home.tab.u1", "ask.history.u1",
                                   "oracle.closed.u1", "desk.panes.u1"};
        // Near misses of the wiped prefixes: "figure.x" lacks the s, "homes" and "ask.historyx"
        // lack the dot, and "xfigures.a" has the prefix but not at its start.
        const QStringList kept = {"server_url", "locale", "theme_mode", "haptics_enabled", "onboarding_seen",
                                  "ui.classicShell", "look.outdoor", "figure.x", "homes", "ask.historyx",
                                  "desk.pane.u1", "setup.hidden.u1", "xfigures.a"};
        for (const auto& k : wiped + kept) p.setString(k, "v");
        QCOMPARE(p.removeWithPrefixes(LastFigures::wipedPrefixes()), wiped.size());
        for (const auto& k : wiped) QVERIFY2(!p.contains(k), qPrintable(k));
        for (const auto& k : kept) QVERIFY2(p.contains(k), qPrintable(k));
    }

    void valuesOfAnotherKindReadAsFallback() {
        auto& p = holder<Preferences>();
        p.setString("haptics_enabled", "maybe");
        // Asking with both fallbacks shows that the result is the fallback itself and not a fixed
        // answer for unreadable text.
        QCOMPARE(p.boolValue("haptics_enabled", true), true);
        QCOMPARE(p.boolValue("haptics_enabled", false), false);
        p.setString("n", "12x");
        // The leading digits are not enough: "12x" gives no number, not 12.
        QVERIFY(!p.intValue("n").has_value());
        p.setInt("n", -5);
        QCOMPARE(p.intValue("n").value_or(0), -5);
    }

    void survivesReopen() {
        auto& p = holder<Preferences>();
        p.setBool("ui.classicShell", true);
        p.sync();
        // A second QSettings on the same file reads the value without going through Preferences.
        QSettings again(p.fileName(), QSettings::IniFormat);
        QCOMPARE(again.value("ui.classicShell").toBool(), true);
    }

    // Held changes are read back but never reach the file; the passed-through keys do. They go
    // once the last copy of the hold is gone and the current work is done.
    void heldChangesStayInMemoryUntilTheHoldGoes() {
        auto& p = holder<Preferences>();
        p.removeWithPrefixes({QString()});
        p.setString("theme_mode", "dark");
        p.setStringList("ask.history.u1", {"мои скины"});
        p.setString("home.tab.u1", "a");
        // Lists what is really in the file, past the held layer; p.keys() below shows the combined
        // view.
        const auto stored = [&p] {
            p.sync();
            return QSettings(p.fileName(), QSettings::IniFormat).allKeys();
        };
        QSignalSpy dropped(&p, &Preferences::heldChangesDropped);
        auto hold = p.holdChanges({"theme_mode"});
        auto copy = hold;
        p.setBool("ui.classicShell", true);
        p.setStringList("ask.history.demo", {});
        p.remove("home.tab.u1");
        // Two keys go: ask.history.u1, which is in the file, and ask.history.demo, which exists
        // only in the held changes.
        QCOMPARE(p.removeWithPrefixes({"ask.history."}), 2);
        p.setString("theme_mode", "light");
        QVERIFY(p.boolValue("ui.classicShell", false));
        QVERIFY(!p.contains("home.tab.u1"));
        QVERIFY(!p.stringList("ask.history.u1"));
        p.setStringList("ask.history.demo", {});
        // An empty list that was stored is a value, distinct from the nullopt of an absent key.
        QCOMPARE(p.stringList("ask.history.demo"), std::optional<QStringList>(QStringList{}));
        QStringList keys = p.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"ask.history.demo", "theme_mode", "ui.classicShell"}));
        QStringList file = stored();
        file.sort();
        // The file keeps its three original keys, although two of them read as removed. Only
        // theme_mode has a new value there, because the hold lets it through.
        QCOMPARE(file, (QStringList{"ask.history.u1", "home.tab.u1", "theme_mode"}));
        QCOMPARE(QSettings(p.fileName(), QSettings::IniFormat).value("theme_mode").toString(), QString("light"));

        hold.reset();
        QCoreApplication::processEvents();
        QVERIFY(p.holding());  // a copy still holds
        copy.reset();
        QVERIFY(p.holding());  // until the current work is done
        QTRY_VERIFY(!p.holding());
        // One signal for the whole hold, not one per key or per copy.
        QCOMPARE(dropped.count(), 1);
        QVERIFY(!p.contains("ui.classicShell"));
        QCOMPARE(p.string("home.tab.u1"), std::optional<QString>("a"));
        QCOMPARE(p.stringList("ask.history.u1"), std::optional<QStringList>(QStringList{"мои скины"}));
        QCOMPARE(p.string("theme_mode"), std::optional<QString>("light"));
    }

    // A new hold starts from the file; the older one going later drops nothing of it.
    void aNewHoldStartsAfresh() {
        auto& p = holder<Preferences>();
        p.removeWithPrefixes({QString()});
        QSignalSpy dropped(&p, &Preferences::heldChangesDropped);
        auto first = p.holdChanges({});
        p.setBool("ui.classicShell", true);
        // Taking the second hold drops the first one's changes at once, without waiting for the
        // first to be released.
        auto second = p.holdChanges({});
        QCOMPARE(dropped.count(), 1);  // the first one's change is gone
        QVERIFY(!p.contains("ui.classicShell"));
        p.setBool("perf.economy", true);
        first.reset();
        QCoreApplication::processEvents();
        // The late release of the first hold has been processed and must not end the second.
        QVERIFY(p.holding());
        QVERIFY(p.boolValue("perf.economy", false));
        second.reset();
        QTRY_VERIFY(!p.holding());
        QVERIFY(!p.contains("perf.economy"));
    }
};

QUANDREL_TEST(TstPreferences);
#include "tst_preferences.moc"

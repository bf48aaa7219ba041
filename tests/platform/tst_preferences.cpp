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
        QCOMPARE(p.boolValue("haptics_enabled", true), true);
        QCOMPARE(p.boolValue("haptics_enabled", false), false);
        p.setString("n", "12x");
        QVERIFY(!p.intValue("n").has_value());
        p.setInt("n", -5);
        QCOMPARE(p.intValue("n").value_or(0), -5);
    }

    void survivesReopen() {
        auto& p = holder<Preferences>();
        p.setBool("ui.classicShell", true);
        p.sync();
        QSettings again(p.fileName(), QSettings::IniFormat);
        QCOMPARE(again.value("ui.classicShell").toBool(), true);
    }
};

QUANDREL_TEST(TstPreferences);
#include "tst_preferences.moc"

/*
 * Checks how route kinds and their arguments become the short names and arguments of the screen
 * trail. An observer added to a Navigator follows pushes, pops and replacements, and the name of
 * its top screen is also what ClientErrors::screen() reports. Single translations go through the
 * static entryFor, without a navigator. The last test stands apart from the trail: it covers the
 * VPN cabinet's address, the fetching of its token and the speech listener.
 */
#include <QtTest>

#include "navigation/screen_trail.h"
#include "services/client_errors.h"
#include "services/hand_offs.h"
#include "test_registry.h"

using namespace quandrel;

class TstScreenTrail final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesTheTopScreen() {
        // Declared before the navigator so that it is destroyed after it; the navigator is handed
        // its address below.
        ScreenTrailObserver obs;
        Navigator nav;
        nav.addObserver(&obs);
        nav.push(new QWidget, "AuthGate");
        QCOMPARE(obs.topName(), QString("home"));
        nav.push(new QWidget, "AccountDetailScreen", {{"accountId", "a1"}});
        QCOMPARE(obs.topName(), QString("account"));
        QCOMPARE(ClientErrors::screen(), QString("account"));
        nav.pop();
        QCOMPARE(obs.topName(), QString("home"));
        // A DeferredSection is named by its `section` argument: "guide" has a name of its own,
        // while "team" has none and becomes "other".
        nav.push(new QWidget, "DeferredSection", {{"section", "team"}});
        QCOMPARE(obs.topName(), QString("other"));
        nav.replaceTop(new QWidget, "DeferredSection", {{"section", "guide"}});
        QCOMPARE(obs.topName(), QString("guide"));
        nav.push(new QWidget, "SomethingElse");
        QCOMPARE(obs.topName(), QString("other"));
        // The pop removed one route and the replacement kept the number, so 4 pushes - 1 pop = 3.
        // Routes named "other" are counted too.
        QCOMPARE(obs.routes().size(), size_t(3));
    }

    void replacingAnUnknownRouteAppends() {
        ScreenTrailObserver obs;
        Route gate{"AuthGate", nullptr, {}};
        obs.didPush(gate, nullptr);
        // The new route comes first, the replaced one second. NotThere was never pushed, so there
        // is nothing to swap out and the new route goes on top of AuthGate, making two.
        obs.didReplace(Route{"SkinsScreen", nullptr, {}}, Route{"NotThere", new QWidget(), {}});
        QCOMPARE(obs.routes().size(), size_t(2));
        QCOMPARE(obs.topName(), QString("skins"));
    }

    void arguments_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("written");
        // Arguments are renamed on the way, accountId to id, and a true flag is written as "1". An
        // absent flag leaves no key at all, as the next row shows.
        QTest::newRow("steam guard session only") << "EnableSteamGuardScreen" << QVariantMap{{"accountId", "7"}, {"sessionOnly", true}}
                                                  << "steam-guard" << QVariantMap{{"id", "7"}, {"sessionOnly", "1"}};
        QTest::newRow("steam guard full") << "EnableSteamGuardScreen" << QVariantMap{{"accountId", "7"}} << "steam-guard"
                                          << QVariantMap{{"id", "7"}};
        QTest::newRow("thread with name") << "ThreadScreen" << QVariantMap{{"userId", "u"}, {"displayName", "Аня"}} << "thread"
                                          << QVariantMap{{"user", "u"}, {"name", "Аня"}};
        QTest::newRow("thread without name") << "ThreadScreen" << QVariantMap{{"userId", "u"}} << "thread" << QVariantMap{{"user", "u"}};
        QTest::newRow("settings server") << "SettingsScreen" << QVariantMap{{"showServer", true}} << "settings"
                                         << QVariantMap{{"server", "1"}};
        // The section is already told by the name, so it is not written again among the arguments.
        QTest::newRow("tax report") << "DeferredSection" << QVariantMap{{"section", "tax-report"}} << "tax-report" << QVariantMap{};
    }
    void arguments() {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, args);
        QFETCH(QString, name);
        QFETCH(QVariantMap, written);
        const auto entry = ScreenTrailObserver::entryFor(Route{kind, nullptr, args});
        QVERIFY(entry);
        QCOMPARE(entry->first, name);
        QCOMPARE(entry->second, written);
    }

    void vpnCabinetAddress() {
        QVERIFY(vpnCabinetUri(std::nullopt).toString().endsWith("#go=devices"));
        QVERIFY(vpnCabinetUri(QString()).toString().endsWith("#go=devices"));
        // The token must be percent-encoded: a bare & or = in it would read as the start of
        // another parameter, so `a&b=c` has to come out as `a%26b%3Dc`. No token and an empty one
        // both leave the sso part out.
        const QString signed_ = vpnCabinetUri(QString("a&b=c")).toString(QUrl::FullyEncoded);
        QVERIFY2(signed_.endsWith("#go=devices&sso=a%26b%3Dc"), qPrintable(signed_));
        const auto failing = QCoro::waitFor(fetchVpnToken([]() -> QCoro::Task<QString> {
            // The co_return after this throw is never reached, but it makes the lambda a
            // coroutine. Without it the exception would leave the call itself, instead of
            // travelling inside the Task to whoever awaits it.
            throw std::runtime_error("offline");
            co_return QString();
        }));
        QVERIFY(!failing);
        // An empty token counts as none, just like a failed fetch; neither reaches the caller as
        // an error.
        QVERIFY(!QCoro::waitFor(fetchVpnToken([]() -> QCoro::Task<QString> { co_return QString(); })));
        QCOMPARE(QCoro::waitFor(fetchVpnToken([]() -> QCoro::Task<QString> { co_return QString("t"); })).value_or(""), QString("t"));
        QVERIFY(!createSpeechListener()->available());
    }
};

QUANDREL_TEST(TstScreenTrail);
#include "tst_screen_trail.moc"

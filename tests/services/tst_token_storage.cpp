#include <QtTest>

#include "l10n/session_texts.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "utils/server_hosts.h"
#include "test_registry.h"

using namespace quandrel;

class TstTokenStorage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokenRoundTrip() {
        test::ScopeFixture f;
        const TokenStorage s;
        QVERIFY(!QCoro::waitFor(s.readToken()).has_value());
        QCoro::waitFor(s.writeToken("tok-1"));
        QCOMPARE(f.store->values().value("auth_token"), QString("tok-1"));
        QCOMPARE(QCoro::waitFor(s.readToken()).value_or(QString()), QString("tok-1"));
        QCoro::waitFor(s.clearToken());
        QVERIFY(!QCoro::waitFor(s.readToken()).has_value());
        QVERIFY(!f.store->values().contains("auth_token"));
    }

    void unreachableStoreKeepsTokenForThisRunAndTellsOnce() {
        test::ScopeFixture f;
        QWidget window;
        window.resize(800, 600);
        OverlayHost::set(&window);
        f.store->setFailing(true);
        const TokenStorage s;
        QVERIFY(!QCoro::waitFor(s.readToken()).has_value());
        QCoro::waitFor(s.writeToken("secret-token"));
        QVERIFY(TokenStorage::secureStoreUnavailable());
        QCOMPARE(Notices::currentText(), tx(texts::kSecureStoreUnavailable));
        QCOMPARE(QCoro::waitFor(s.readToken()).value_or(QString()), QString("secret-token"));
        // Never in the clear: not in the preferences file.
        holder<Preferences>().sync();
        QFile prefs(holder<Preferences>().fileName());
        if (prefs.open(QIODevice::ReadOnly)) QVERIFY(!prefs.readAll().contains("secret-token"));
        Notices::hide();
        QCoro::waitFor(s.writeToken("secret-token-2"));
        QVERIFY(Notices::currentText().isEmpty());  // told once
        OverlayHost::set(nullptr);
    }

    void preferenceDefaultsAndWrites() {
        test::ScopeFixture f;
        const TokenStorage s;
        QCOMPARE(QCoro::waitFor(s.readLocale()), QString("ru"));
        QCOMPARE(QCoro::waitFor(s.readThemeMode()), QString("dark"));
        QCOMPARE(QCoro::waitFor(s.readHapticsEnabled()), true);
        QCOMPARE(QCoro::waitFor(s.readOnboardingSeen()), false);
        QCOMPARE(QCoro::waitFor(s.readServerUrl()), kDefaultServerUrl);
        QCoro::waitFor(s.writeServerUrl("  https://example.test:8443  "));
        QCOMPARE(QCoro::waitFor(s.readServerUrl()), QString("https://example.test:8443"));
        QCoro::waitFor(s.writeHapticsEnabled(false));
        QCOMPARE(QCoro::waitFor(s.readHapticsEnabled()), false);
        QCoro::waitFor(s.writeOnboardingSeen());
        QCOMPARE(QCoro::waitFor(s.readOnboardingSeen()), true);
    }

    void personKeyFollowsTheBoundOwner() {
        test::ScopeFixture f;
        QVERIFY(!personKey("setup.hidden").has_value());
        QCoro::waitFor(holder<LastFigures>().bindOwner("u42"));
        QCOMPARE(personKey("setup.hidden").value_or(QString()), QString("setup.hidden.u42"));
        QCoro::waitFor(holder<LastFigures>().clear());
        QVERIFY(!personKey("setup.hidden").has_value());
    }
};

QUANDREL_TEST(TstTokenStorage);
#include "tst_token_storage.moc"

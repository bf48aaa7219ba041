/*
 * Exercises the session's state objects: how AuthState copies, how theme text is read, how a
 * stored session comes back and when holders notify. Apart from the two tests of plain values,
 * each test opens its own ScopeFixture and works through the holders and stores reached after
 * that. The restore tests fill the stores first and then run restoreSession(), whose result is
 * read from AuthController::state() and the setting holders. Coroutines are run to their end with
 * QCoro::waitFor, so each check sees a finished step.
 */
#include <QtTest>

#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Builds a user through fromJson(), as a stored or received one would be; displayName stays out of
// the JSON when no name is given.
AppUser userRead(const QString& id, const QString& name = {}) {
    Json o = Json::parse(R"({"email":"a@b.c","termsAcceptedAt":"2026-01-01T00:00:00Z"})");
    o["id"] = id.toStdString();
    if (!name.isEmpty()) o["displayName"] = name.toStdString();
    return AppUser::fromJson(o);
}
}  // namespace

class TstSessionState final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyWithRules() {
        AuthState s;
        s.token = "t";
        s.error = "boom";
        s.errorStatus = 500;
        s.challenge = "c";
        s.challengeMethod = "totp";
        s.challengeHint = "h";
        QCOMPARE(s.copyWith({}), s);
        // clearError beats a new error given in the same call: "new" is dropped, and the old
        // status 500 goes with it.
        const AuthState cleared = s.copyWith({.error = QString("new"), .clearError = true});
        QVERIFY(!cleared.error && !cleared.errorStatus);
        // clearChallenge wins over "c2" and "x" and also removes the method "totp", which the call
        // doesn't mention. The token is outside that group and must survive.
        const AuthState noChallenge = s.copyWith({.challenge = QString("c2"), .challengeHint = QString("x"), .clearChallenge = true});
        QVERIFY(!noChallenge.challenge && !noChallenge.challengeMethod && !noChallenge.challengeHint);
        QCOMPARE(noChallenge.token, s.token);
        QCOMPARE(s.copyWith({.loading = true}).loading, true);
    }

    void themeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("light") << "light" << int(ThemeMode::light);
        QTest::newRow("system") << "system" << int(ThemeMode::system);
        QTest::newRow("dark") << "dark" << int(ThemeMode::dark);
        // Text that is not a known mode, the empty string included, reads as dark.
        QTest::newRow("other") << "sepia" << int(ThemeMode::dark);
        QTest::newRow("empty") << "" << int(ThemeMode::dark);
    }
    void themeText() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QCOMPARE(int(themeModeFromText(text)), mode);
    }

    void restoreWithKeptUserSignsInAtOnce() {
        test::ScopeFixture f;
        auto& prefs = holder<Preferences>();
        prefs.setString("theme_mode", "light");
        prefs.setString("locale", "en");
        prefs.setString("server_url", "https://srv.test");
        // The bound owner and the kept user's id must agree, here both "u1"; the fallback test
        // below shows that a mismatch leaves the user signed out.
        QCoro::waitFor(holder<LastFigures>().bindOwner("u1"));
        holder<LastFigures>().record("user", userRead("u1").toJson());
        QCoro::waitFor(TokenStorage().writeToken("tok"));
        // A new run reads everything back from the stores.
        QCoro::waitFor(holder<LastFigures>().load());
        auto& auth = f.scope->get<AuthController>();
        QCoro::waitFor(auth.restoreSession());
        QVERIFY(auth.state().signedIn());
        QCOMPARE(auth.state().user->id, QString("u1"));
        QCOMPARE(int(f.scope->get<ThemeModeHolder>().get()), int(ThemeMode::light));
        QCOMPARE(f.scope->get<LocaleHolder>().get(), QString("en"));
        QCOMPARE(f.scope->get<ServerUrlHolder>().get(), QString("https://srv.test"));
    }

    void restoreFallsBackToSignedOut_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("keptUserJson");
        QTest::addColumn<QString>("owner");
        // Each row spoils one condition of a restore: no token, a kept user "u2" under owner "u1",
        // or an id that is the number 7 instead of a string.
        QTest::newRow("no token") << "" << R"({"id":"u1","email":"e"})" << "u1";
        QTest::newRow("kept user of another owner") << "tok" << R"({"id":"u2","email":"e"})" << "u1";
        QTest::newRow("unreadable kept user") << "tok" << R"({"id":7})" << "u1";
    }
    void restoreFallsBackToSignedOut() {
        QFETCH(QString, token);
        QFETCH(QString, keptUserJson);
        QFETCH(QString, owner);
        test::ScopeFixture f;
        QCoro::waitFor(holder<LastFigures>().bindOwner(owner));
        holder<LastFigures>().record("user", Json::parse(keptUserJson.toStdString()));
        // An empty token means nothing is written, so the store has no token at all rather than an
        // empty one.
        if (!token.isEmpty()) QCoro::waitFor(TokenStorage().writeToken(token));
        auto& auth = f.scope->get<AuthController>();
        QCoro::waitFor(auth.restoreSession());
        QVERIFY(!auth.state().signedIn());
    }

    void unreadableStoredSettingsUseDefaults() {
        test::ScopeFixture f;
        // Neither text can be read as its setting, yet the restore must finish and leave the
        // defaults, true and dark. With no token written, nobody is signed in.
        holder<Preferences>().setString("haptics_enabled", "{broken");
        holder<Preferences>().setString("theme_mode", "???");
        auto& auth = f.scope->get<AuthController>();
        QCoro::waitFor(auth.restoreSession());
        QCOMPARE(f.scope->get<HapticsHolder>().get(), true);
        QCOMPARE(int(f.scope->get<ThemeModeHolder>().get()), int(ThemeMode::dark));
        QVERIFY(!auth.state().signedIn());
    }

    void userIdHolderIgnoresChangesThatKeepTheId() {
        test::ScopeFixture f;
        auto& auth = f.scope->get<AuthController>();
        auto& id = f.scope->get<SessionUserIdHolder>();
        QSignalSpy spy(&id, &Holder::changed);
        AuthState s;
        s.token = "t";
        s.user = userRead("u1");
        auth.setState(s);
        QCOMPARE(spy.count(), 1);
        // The user object changes but its id is still "u1", so the count stays at 1. Only the step
        // from "u1" to no user raises it to 2.
        auth.replaceUser(userRead("u1", "New name"));
        QCOMPARE(spy.count(), 1);
        auth.setState(AuthState{});
        QCOMPARE(spy.count(), 2);
        QVERIFY(!id.get());
    }

    void settableHoldersNotifyOnEverySet() {
        test::ScopeFixture f;
        auto& url = f.scope->get<ServerUrlHolder>();
        QSignalSpy spy(&url, &Holder::changed);
        // Setting the value already held still notifies, unlike the user id holder above, so two
        // equal sets give two signals.
        url.set(url.get());
        url.set(url.get());
        QCOMPARE(spy.count(), 2);
    }

    void classicShellSwitch() {
        test::ScopeFixture f;
        auto& classic = f.scope->get<ClassicShellNotifier>();
        QCOMPARE(classic.get(), false);
        QCoro::waitFor(classic.setClassic(true));
        QCOMPARE(classic.get(), true);
        QCOMPARE(holder<Preferences>().boolValue("ui.classicShell", false), true);
        // set() changes the held value and leaves the stored one alone: load() brings back the
        // true that setClassic() saved.
        classic.set(false);
        QCoro::waitFor(classic.load());
        QCOMPARE(classic.get(), true);
    }
};

QUANDREL_TEST(TstSessionState);
#include "tst_session_state.moc"

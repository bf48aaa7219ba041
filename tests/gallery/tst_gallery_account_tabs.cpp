// The Steam session screen's steps over a loopback Steam (the sign-in form, the code step with
// the approval steps, the SMS step, the recovery code), in the light and dark looks, at 1280 and
// 420 px; saved as gallery/account-tabs-session-<step>-<look>-<width>.png for people to look at.
#include <QtTest>

#include "async_test.h"
#include "fake_steam.h"
#include "object_gallery.h"
#include "screens/accounts/steam_guard_tab.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "state/accounts_controller.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;


class GalleryAccountTabsTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SteamTestKey> _key;

    // The column name must match the QFETCH in session(), which reads the page under "step". Each
    // later step passes through the earlier ones, so "revocation" walks the whole way.
    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"form", "code", "sms", "revocation"};
        g.pageColumn = "step";
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        // One key serves all the rows; each row hands it to its own fake sign-in.
        _key = std::make_unique<test::SteamTestKey>();
    }
    // The factory and the times are static and outlive a row, while the factory's address belongs
    // to that row's server. Clearing them keeps guardTab() and later tests off a server that is
    // gone.
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        EnableSteamGuardScreen::setSteamFactoryForTests({});
        EnableSteamGuardScreen::setTimesForTests(0, 0);
    }

    void session_data() { test::galleryRows(grid()); }
    void session() {
        QFETCH(QString, step);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        // One fake server plays both sides here: Steam's sign-in and the app's own account
        // requests.
        test::FakeServer& steam = gallery.server();
        const QString base = steam.baseUrl();
        // The address is captured by value, so the factory does not depend on this function's
        // locals whenever the screen calls it.
        EnableSteamGuardScreen::setSteamFactoryForTests([base] { return test::steamClientOver(base); });
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        test::serveSteamSignIn(steam, *_key, {3, 4});
        // These answers are in place before the screen exists, so whichever step a row reaches
        // finds its reply ready.
        steam.answerJson("POST", "/accounts/acc-7f3a-usd/steam-guard/qr-session", Json::object());
        steam.answerJson("POST", "/accounts/acc-7f3a-usd/steam-guard/add-authenticator/begin",
                         Json{{"phoneNumberHint", "+7 *** ** 12"}});
        steam.answerJson("POST", "/accounts/acc-7f3a-usd/steam-guard/add-authenticator/finalize",
                         Json{{"revocationCode", "R48213"}});
        steam.answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});

        auto* screen = new EnableSteamGuardScreen(gallery.scope.context(), QStringLiteral("acc-7f3a-usd"), false);
        PageGlass glass(screen);
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // The form page only fills in the login and sends nothing. The other pages sign in first
        // and must arrive at the code step, where the code is typed but not submitted, so that the
        // picture shows a filled field.
        if (step != QLatin1String("form")) {
            screen->loginField()->setText(QStringLiteral("trader_usd"));
            screen->passwordField()->setText(QStringLiteral("x"));
            QVERIFY(test::settle(screen->beginPasswordLogin()).ok());
            QCOMPARE(screen->step(), EnableSteamGuardScreen::Step::passwordCode);
            screen->codeField()->setText(QStringLiteral("F7K2M"));
        } else {
            screen->loginField()->setText(QStringLiteral("trader_usd"));
        }
        if (step == QLatin1String("sms") || step == QLatin1String("revocation")) {
            // Given only now, after the code step has been checked: these tokens let the sign-in
            // through, and the "code" page, which must stay on its step, never gets them.
            steam.answerJson("POST", "/IAuthenticationService/PollAuthSessionStatus/v1",
                             Json{{"response", {{"refresh_token", "rt"}, {"steamid", "76561198000000001"}}}});
            // No call here submits the code: the screen moves on by itself once its polling meets
            // the new answer, hence a QTRY and not a plain compare.
            QTRY_COMPARE(screen->step(), EnableSteamGuardScreen::Step::awaitingSms);
            screen->smsField()->setText(QStringLiteral("55512"));
        }
        // The "sms" page stops with 55512 typed in. "revocation" submits it, and the finalize
        // answer above supplies the recovery code R48213 to show.
        if (step == QLatin1String("revocation")) QVERIFY(test::settle(screen->submitSms()).ok());
        // Lets repaints and other events posted by the last step run before the grab.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() +
                          QStringLiteral("/account-tabs-session-%1-%2-%3.png").arg(step, look).arg(width)));
    }

    // The Steam Guard tab over the demo's accounts: the code of an account whose authenticator
    // the bot holds, and an account with nothing connected; saved as
    // gallery/account-tabs-guard-<account>-<look>-<width>.png.
    void guardTab_data() {
        // The pages are account ids here: each is fetched as "account", opens the tab and goes
        // into the file name, as in account-tabs-guard-acc-7f3a-new-light-1280.png.
        test::GalleryGrid g;
        g.pages = {"acc-7f3a-main", "acc-7f3a-new"};
        g.pageColumn = "account";
        test::galleryRows(g);
    }
    void guardTab() {
        QFETCH(QString, account);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        // Awaited before the tab is built, so that it finds its account already loaded.
        QVERIFY(test::settle(gallery.scope.scope->get<AccountsHolder>().controller().load()).ok());
        auto* tab = new SteamGuardTab(gallery.scope.context(), account);
        PageGlass glass(tab);
        glass.resize(width, 700);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // Only the main account is waited for. The other has nothing connected, so a wait for its
        // code would run out and fail the row.
        if (account == QLatin1String("acc-7f3a-main")) QTRY_VERIFY(tab->code().has_value());
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() +
                          QStringLiteral("/account-tabs-guard-%1-%2-%3.png").arg(account, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryAccountTabsTest);
#include "tst_gallery_account_tabs.moc"

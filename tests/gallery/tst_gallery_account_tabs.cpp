// The Steam session screen's steps over a loopback Steam (the sign-in form, the code step with
// the approval steps, the SMS step, the recovery code), in the light and dark looks, at 1280 and
// 420 px; saved as gallery/account-tabs-session-<step>-<look>-<width>.png for people to look at.
#include <QtTest>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "async_test.h"
#include "object_gallery.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "services/http_client.h"
#include "services/pinned_tls.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

namespace accountTabsGallery {

std::string keyHex(EVP_PKEY* key, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    char* text = BN_bn2hex(bn);
    std::string out(text);
    OPENSSL_free(text);
    BN_free(bn);
    return out;
}

}  // namespace accountTabsGallery

class GalleryAccountTabsTest final : public QObject {
    Q_OBJECT

    EVP_PKEY* _key = nullptr;

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"form", "code", "sms", "revocation"};
        g.pageColumn = "step";
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        _key = EVP_RSA_gen(1024);
    }
    void cleanupTestCase() { EVP_PKEY_free(_key); }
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
        using accountTabsGallery::keyHex;
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        test::FakeServer& steam = gallery.server();
        const QString base = steam.baseUrl();
        EnableSteamGuardScreen::setSteamFactoryForTests([base] {
            HttpClientOptions options;
            options.baseUrl = base;
            return SteamAuthClient(HttpClient::create(options, PinnedTls::makeTransport()));
        });
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        steam.answerJson("GET", "/IAuthenticationService/GetPasswordRSAPublicKey/v1",
                         Json{{"response", {{"publickey_mod", keyHex(_key, OSSL_PKEY_PARAM_RSA_N)},
                                            {"publickey_exp", keyHex(_key, OSSL_PKEY_PARAM_RSA_E)},
                                            {"timestamp", "1"}}}});
        steam.answerJson("POST", "/IAuthenticationService/BeginAuthSessionViaCredentials/v1",
                         Json{{"response",
                               {{"client_id", "77"},
                                {"request_id", "cmVx"},
                                {"steamid", "76561198000000001"},
                                {"allowed_confirmations",
                                 Json::array({Json{{"confirmation_type", 3}}, Json{{"confirmation_type", 4}}})}}}});
        steam.answerJson("POST", "/IAuthenticationService/PollAuthSessionStatus/v1", Json{{"response", Json::object()}});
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
            steam.answerJson("POST", "/IAuthenticationService/PollAuthSessionStatus/v1",
                             Json{{"response", {{"refresh_token", "rt"}, {"steamid", "76561198000000001"}}}});
            QTRY_COMPARE(screen->step(), EnableSteamGuardScreen::Step::awaitingSms);
            screen->smsField()->setText(QStringLiteral("55512"));
        }
        if (step == QLatin1String("revocation")) QVERIFY(test::settle(screen->submitSms()).ok());
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(shot.save(test::galleryDir() +
                          QStringLiteral("/account-tabs-session-%1-%2-%3.png").arg(step, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryAccountTabsTest);
#include "tst_gallery_account_tabs.moc"

// Builds the Steam-first wizard at its stages (the demo's ready set-up, the sign-in, the
// authenticator moved by SMS with its cool-down) and the card of waiting set-ups over the demo's
// list, in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build
// folder (gallery/objects-steam-first-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/pending_steam_setups.h"
#include "objects/steam/steam_first_object.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

class GallerySteamFirstTest final : public QObject {
    Q_OBJECT

    static QDateTime now() { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        CodeClock::setTickMsForTests(3'600'000);
        SteamFirstObject::setCooldownTickMsForTests(3'600'000);
    }
    void cleanupTestCase() {
        CodeClock::setTickMsForTests(0);
        SteamFirstObject::setCooldownTickMsForTests(0);
    }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void wizard_data() { test::galleryRows({.pages = {"ready", "signin", "sms"}}); }
    void wizard() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, now());
        scope.serveDemo({"/steam-setup/code", "/steam-setup/trade-link"});
        if (page == QLatin1String("ready")) scope.serveDemo({"/steam-setup"});
        else if (page == QLatin1String("signin")) scope.server().answerJson("GET", "/steam-setup", Json{{"stage", "none"}});
        else
            scope.server().answerJson("GET", "/steam-setup",
                                      Json{{"stage", "signed_in"}, {"accountName", "alexey_new"}, {"authenticatorOnSteam", true}});
        scope.server().answerJson("POST", "/steam-setup/authenticator/transfer/begin", Json::object());
        test::ObjectGround ground(width, 1800);
        auto* object = new SteamFirstObject;
        ground.add(object);
        QSignalSpy settled(object, &SteamFirstObject::settled);
        ground.page.show();
        QVERIFY(settled.wait(10000));
        if (page == QLatin1String("ready")) {
            QVERIFY(test::settle(object->getTradeLink()).ok());
            QTRY_VERIFY(object->clock() && object->clock()->code().has_value());
        }
        if (page == QLatin1String("sms")) QVERIFY(test::settle(object->sendSms()).ok());
        QVERIFY(ground.save(QStringLiteral("objects-steam-first-%1-%2-%3.png").arg(page, look).arg(width)));
    }

    void pending_data() { test::galleryRows({}); }
    void pending() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, now());
        scope.serveDemo({"/steam-setup/list", "/steam-setup/code"});
        test::ObjectGround ground(width, 900);
        auto* card = new PendingSteamSetups([](const SteamSetupView&) {});
        ground.add(card);
        QSignalSpy settled(card, &PendingSteamSetups::settled);
        ground.page.show();
        QVERIFY(settled.wait(10000));
        card->toggleCode(QStringLiteral("ss-a417"));
        QTRY_VERIFY(card->clock()->code().has_value());
        QVERIFY(ground.save(QStringLiteral("objects-steam-first-pending-%1-%2.png").arg(look).arg(width)));
    }
};

QUANDREL_TEST(GallerySteamFirstTest);
#include "tst_gallery_steam_first.moc"

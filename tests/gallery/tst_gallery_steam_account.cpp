// Builds the Steam side of the demo's accounts over the demo's answers (served by the fake
// server): the authenticator in the bot with its code and the confirmations waiting in Steam, a
// session that asks to sign in again, an account without Steam, and a viewer's read-only view;
// in the light and dark looks, at 1280 and 420 px, saved under the build folder as
// gallery/objects-steam-account-<page>-<look>-<width>.png for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/steam_account_object.h"
#include "state/accounts_controller.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySteamAccountTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        // The code stands still while it is shot.
        CodeClock::setTickMsForTests(3'600'000);
    }
    void cleanupTestCase() { CodeClock::setTickMsForTests(0); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void account_data() { test::galleryRows({.pages = {"guard", "relogin", "none", "viewer"}}); }
    void account() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        struct Shown {
            const char* id;
            const char* label;
        };
        const Shown shown = page == QLatin1String("guard")     ? Shown{"acc-7f3a-main", "Основной RUB"}
                            : page == QLatin1String("relogin") ? Shown{"acc-7f3a-cases", "Склад кейсов"}
                            : page == QLatin1String("none")    ? Shown{"acc-7f3a-new", "Новый, без Steam"}
                                                               : Shown{"acc-dn-shared", "Аккаунт Дениса"};
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        QVERIFY(test::settle(gallery.scope.scope->get<AccountsHolder>().controller().load()).ok());
        test::ObjectGalleryPage ground(width);
        auto* object = new SteamAccountObject(QString::fromLatin1(shown.id), QString::fromUtf8(shown.label));
        ground.show(object);
        QTRY_VERIFY_WITH_TIMEOUT(object->account().has_value() && !object->busy() && !object->refreshing(), 10000);
        // What the panel reads of itself has come: the confirmations and, for the owner, the code.
        if (page == QLatin1String("guard") || page == QLatin1String("viewer"))
            QTRY_VERIFY_WITH_TIMEOUT(object->confirmations().has_value(), 10000);
        if (page == QLatin1String("guard")) QTRY_VERIFY_WITH_TIMEOUT(object->clock() && object->clock()->code().has_value(), 10000);
        QVERIFY(ground.save(QStringLiteral("steam-account-") + page, look, width));
    }
};

QUANDREL_TEST(GallerySteamAccountTest);
#include "tst_gallery_steam_account.moc"

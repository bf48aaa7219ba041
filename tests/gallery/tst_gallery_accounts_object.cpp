// Builds the accounts object over the demo's answers (served by the fake server) in the light and
// dark looks, at 1280 and 420 px, closed and with the add-account form unfolded, and saves each as
// a PNG under the build folder (gallery/objects-accounts-*), for people to look at. The demo's five
// accounts must all show, each read answered.
#include <QtTest>

#include "async_test.h"
#include "models/market_account.h"
#include "object_gallery.h"
#include "objects/accounts/accounts_object.h"
#include "objects/framework/desk_object.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryAccountsObjectTest final : public QObject {
    Q_OBJECT

    void shoot(const QString& name, const QString& look, int width, bool adding) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();

        ShellLive live(holder<ApiClientHolder>().get(), [] { return holder<ApiClientHolder>().get(); });
        QVERIFY(test::settle(live.refreshSetupGaps()).ok());

        test::ObjectGalleryPage shown(width, 1600);
        auto* object = new AccountsObject(&live, adding);
        QSignalSpy settled(object, &AccountsObject::settled);
        shown.show(object);
        QVERIFY(settled.wait(10000));
        // The demo's five accounts, their blockers read (two problems) and the week of roubles.
        QCOMPARE(object->shownAccounts().size(), size_t(5));
        QCOMPARE(object->frame()->object().figures.size(), 3);
        QCOMPARE(object->frame()->object().figures[0].value, QString::fromUtf8("3 из 5"));
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void accounts_data() { test::galleryRows({}); }
    void accounts() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("accounts"), look, width, false);
    }

    void adding_data() { test::galleryRows({}); }
    void adding() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("accounts-adding"), look, width, true);
    }
};

QUANDREL_TEST(GalleryAccountsObjectTest);
#include "tst_gallery_accounts_object.moc"

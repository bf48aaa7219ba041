// Builds the security and results objects over the demo's answers (served by the fake server)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-security-*, gallery/objects-my-results-*), for people to look at. The security
// object is shown with the second factor on, as the demo's user has it.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/settings/my_results_object.h"
#include "objects/settings/security_object.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySecurityResultsTest final : public QObject {
    Q_OBJECT

    void shoot(const QString& name, const QString& look, int width) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        AuthState s = holder<AuthController>().state();
        s.user->twoFactorEnabled = true;
        s.user->emailVerified = name == QLatin1String("my-results");
        holder<AuthController>().setState(s);

        test::ObjectGalleryPage shown(width);
        if (name == QLatin1String("security")) {
            auto* security = new SecurityObject;
            QSignalSpy settled(security, &SecurityObject::settled);
            shown.show(security, false);
            QVERIFY(settled.wait(10000));
        } else {
            auto* results = new MyResultsObject;
            shown.show(results, false);
            QVERIFY(QTest::qWaitFor([results] { return results->loaded() && !results->loading(); }, 10000));
        }
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void security_data() { test::galleryRows({}); }
    void security() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("security"), look, width);
    }

    void myResults_data() { test::galleryRows({}); }
    void myResults() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("my-results"), look, width);
    }
};

QUANDREL_TEST(GallerySecurityResultsTest);
#include "tst_gallery_security_results.moc"

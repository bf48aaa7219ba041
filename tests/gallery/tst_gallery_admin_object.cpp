// Builds the operator's administration panel over the demo's answers (served by the fake server)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-admin-list-*, gallery/objects-admin-detail-*), for people to look at. The demo
// user is no operator: the gallery signs one in.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/admin/admin_object.h"
#include "objects/framework/obj_pieces.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryAdminObjectTest final : public QObject {
    Q_OBJECT

    void shoot(const QString& name, const QString& look, int width, bool detail) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        AuthState state = holder<AuthController>().state();
        if (state.user) state.user->isOperator = true;
        holder<AuthController>().setState(state);

        test::ObjectGalleryPage shown(width, detail ? 2200 : 1400);
        auto* o = new AdminObject;
        shown.show(o);
        QVERIFY(QTest::qWaitFor([o] { return o->users() && !o->busy(); }, 10000));
        if (detail) {
            // A waiting customer and a trading one opened, the fee fold open, as an operator
            // deciding about them would.
            for (const char* id : {"user-u-9f70", "user-u-8e02"})
                if (auto* r = o->findChild<ObjRow*>(QLatin1String(id))) r->tap();
            if (auto* head = o->findChild<QWidget*>(QStringLiteral("fold-admin-fee")))
                static_cast<ObjFold*>(head->parentWidget())->toggle();
        }
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void list_data() { test::galleryRows({}); }
    void list() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("admin-list"), look, width, false);
    }
    void detail_data() { test::galleryRows({}); }
    void detail() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("admin-detail"), look, width, true);
    }
};

QUANDREL_TEST(GalleryAdminObjectTest);
#include "tst_gallery_admin_object.moc"

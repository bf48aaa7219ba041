// Builds the deals panel over the demo's answers (served by the fake server) in the light and
// dark looks, at 1280 (the table) and 420 px (the cards), and saves each as a PNG under the build
// folder (gallery/objects-deals-panel-*), for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/deals/deals_panel.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryDealsObjectTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void dealsPanel_data() { test::galleryRows({}); }
    void dealsPanel() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        test::ObjectGalleryPage shown(width);
        auto* panel = new DealsPanel(DealsObject{});
        shown.show(panel);
        QVERIFY(QTest::qWaitFor([panel] { return panel->state().rows.has_value() && !panel->state().busy(); }, 10000));
        panel->renderNow();
        QVERIFY(shown.save(QStringLiteral("deals-panel"), look, width));
    }
};

QUANDREL_TEST(GalleryDealsObjectTest);
#include "tst_gallery_deals_object.moc"

// Builds the support and tax report objects over the demo's own answers (the user's own problem
// opened, this year's report) in the light and dark looks, at 1280 and 420 px, and saves each as
// a PNG under the build folder (gallery/objects-support-*, objects-tax-report-*), for people to
// look at.
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/support_object.h"
#include "objects/messages/tax_report_object.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySupportTaxTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void objects_data() {
        test::galleryRows({.pages = {QStringLiteral("support"), QStringLiteral("tax-report")}});
    }
    void objects() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        scope.serveEveryDemoGet();
        test::ObjectGalleryPage shot(width);
        QWidget* object = nullptr;
        if (page == QLatin1String("support")) object = new SupportObject;
        else object = new TaxReportObject;
        QSignalSpy loaded(object, SIGNAL(loaded()));
        shot.show(object);
        QVERIFY(loaded.wait(10000));
        if (auto* row = object->findChild<ObjRow*>(QStringLiteral("faq-faq-pay-password"))) row->tap();
        QVERIFY(shot.save(page, look, width));
    }
};

QUANDREL_TEST(GallerySupportTaxTest);
#include "tst_gallery_support_tax.moc"

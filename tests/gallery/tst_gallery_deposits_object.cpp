// Builds the venue deposits object over the demo's answers (served by the fake server) in the light
// and dark looks, at 1280 and 420 px: the ledger, the ledger with the add form filled in, and with
// the purchase report's totals shown; each saved as a PNG under the build folder
// (gallery/objects-deposits-list-*, -form-*, -report-*), for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/deposits/cost_report.h"
#include "objects/deposits/deposits_object.h"
#include "objects/framework/obj_pieces.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryDepositsObjectTest final : public QObject {
    Q_OBJECT

    enum class Piece { list, form, report };

    void shoot(const QString& name, const QString& look, int width, Piece piece) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();

        test::ObjectGalleryPage shown(width);
        auto* o = new DepositsObject;
        shown.show(o);
        QVERIFY(QTest::qWaitFor([o] { return o->rows().has_value() && !o->busy(); }, 10000));
        if (piece == Piece::form) {
            o->setFormOpen(true);
            QVERIFY(QTest::qWaitFor([o] { return o->form() != nullptr; }, 5000));
            o->form()->rubField()->setText(QString::fromUtf8("10 000"));
            o->form()->usdField()->setText(QStringLiteral("110"));
            o->form()->noteField()->setText(QString::fromUtf8("СБП"));
        } else if (piece == Piece::report) {
            o->setReportOpen(true);
            QVERIFY(QTest::qWaitFor([o] { return o->report() != nullptr; }, 5000));
            CostReport* r = o->report();
            QVERIFY(test::settle(r->showTotals()).ok());
            QVERIFY(r->report());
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
        shoot(QStringLiteral("deposits-list"), look, width, Piece::list);
    }
    void form_data() { test::galleryRows({}); }
    void form() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deposits-form"), look, width, Piece::form);
    }
    void report_data() { test::galleryRows({}); }
    void report() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deposits-report"), look, width, Piece::report);
    }
};

QUANDREL_TEST(GalleryDepositsObjectTest);
#include "tst_gallery_deposits_object.moc"

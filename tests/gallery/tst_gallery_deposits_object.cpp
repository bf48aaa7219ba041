// Builds the venue deposits object over the demo's answers (served by the fake server) in the light
// and dark looks, at 1280 and 420 px: the ledger, the ledger with the add form filled in, and with
// the purchase report's totals shown, and with the day and period pickers open over it; each saved
// as a PNG under the build folder (gallery/objects-deposits-list-*, -form-*, -report-*,
// -day-picker-*, -period-picker-*), for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/deposits/cost_report.h"
#include "objects/deposits/deposits_object.h"
#include "objects/framework/obj_pieces.h"
#include "platform/date_sheets.h"
#include "platform/launcher.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryDepositsObjectTest final : public QObject {
    Q_OBJECT

    enum class Piece { list, form, report, dayPicker, periodPicker };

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
        } else if (piece == Piece::dayPicker) {
            o->setFormOpen(true);
            QVERIFY(QTest::qWaitFor([o] { return o->form() != nullptr; }, 5000));
            launch(o->form()->changePaidAt());
            QVERIFY(QTest::qWaitFor([&shown] { return shown.ground.page.findChild<DatePickerCard*>() != nullptr; }, 5000));
        } else if (piece == Piece::periodPicker) {
            o->setReportOpen(true);
            QVERIFY(QTest::qWaitFor([o] { return o->report() != nullptr; }, 5000));
            launch(o->report()->period());
            RangePickerCard* card = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (card = shown.ground.page.findChild<RangePickerCard*>()) != nullptr; }, 5000));
            card->tapDay(QDate(2026, 12, 1));
            card->tapDay(QDate(2026, 12, 12));
        }
        if (piece == Piece::dayPicker || piece == Piece::periodPicker) {
            // The sheet lies over the page, not in the ground's content: the page's own picture.
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            const QImage shot = shown.ground.page.grab().toImage();
            QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/objects-%1-%2-%3.png").arg(name, look).arg(width)));
            return;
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
    // The pickers over the panel, as the form's "Изменить" and the report's period open them.
    void dayPicker_data() { test::galleryRows({}); }
    void dayPicker() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deposits-day-picker"), look, width, Piece::dayPicker);
    }
    void periodPicker_data() { test::galleryRows({}); }
    void periodPicker() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("deposits-period-picker"), look, width, Piece::periodPicker);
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

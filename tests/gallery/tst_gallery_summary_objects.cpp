// Builds the summary and performance objects over the demo's answers, every fold open, in the
// light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-summary-*, gallery/objects-performance-*), for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/analytics/performance_object.h"
#include "objects/analytics/report_object.h"
#include "shell/cards/object_focus.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySummaryObjectsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void objects_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        for (const char* object : {"summary", "performance"})
            for (const char* look : {"light", "dark"})
                for (int w : {1280, 420})
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(object, look).arg(w))) << object << look << w;
    }
    void objects() {
        QFETCH(QString, object);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        test::ObjectGalleryPage shown(width, 2400);
        std::function<bool()> ready;
        QWidget* panel = nullptr;
        // The focus that every fold's id starts with opens them all.
        if (object == QLatin1String("summary")) {
            auto* o = new ReportObject(gallery.scope.context());
            ready = [o] { return o->report() && !o->busy(); };
            panel = new ObjectFocus(QStringLiteral("report-"), o);
        } else {
            auto* o = new PerformanceObject(gallery.scope.context());
            ready = [o] { return o->report() && !o->busy(); };
            panel = new ObjectFocus(QStringLiteral("perf-"), o);
        }
        shown.show(panel);
        QVERIFY(QTest::qWaitFor(ready, 10000));
        QVERIFY(shown.save(object, look, width));
    }
};

QUANDREL_TEST(GallerySummaryObjectsTest);
#include "tst_gallery_summary_objects.moc"

// Builds the skins object (one skin opened), the sales object and the skin filter sheet over the
// demo's own answers in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under
// the build folder (gallery/objects-skins-*, objects-sales-*, objects-skin-filters-*).
#include <QtTest>

#include "gallery_support.h"
#include "objects/money/sales_object.h"
#include "objects/money/skins_object.h"
#include "object_gallery.h"
#include "screens/skins/skin_filter_sheet.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// One fixed moment for the skins and sales pictures, so that times shown relative to now do not
// change from run to run.
const QDateTime kTradingGalleryNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
}

class GalleryTradingObjectsTest final : public QObject {
    Q_OBJECT

    static void pictures() {
        // The default grid, with no page names: each test here draws a single page, so its rows
        // need only look and width.
        test::galleryRows({});
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Runs after each row, also after a failed one, and puts back the theme that the row changed
    // for the whole process.
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void skins_data() { pictures(); }
    void skins() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, kTradingGalleryNow);
        scope.serveDemo({"/items/board", "/accounts/why-not-selling"});
        test::ObjectGround ground(width, 2000);
        auto* object = new SkinsObject(nullptr);
        ground.add(object);
        // wait() counts only a signal that arrives while it runs. The load therefore has to finish
        // from the event loop, after show() has returned.
        QSignalSpy loaded(object, &SkinsObject::loaded);
        ground.page.show();
        QVERIFY(loaded.wait(10000));
        // The check keeps first() off an empty list. With no skins the picture is still taken,
        // only with nothing opened.
        if (!object->visible().isEmpty()) object->flip(object->visible().first().marketHashName);
        test::settleForShot(&ground.page, 200);
        QVERIFY(ground.save(QStringLiteral("objects-skins-%1-%2.png").arg(look).arg(width)));
    }

    void sales_data() { pictures(); }
    void sales() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, kTradingGalleryNow);
        scope.serveDemo({"/accounts/sales/stats", "/accounts/sales/history"});
        test::ObjectGround ground(width, 2200);
        auto* object = new SalesObject(nullptr, 7);
        ground.add(object);
        QSignalSpy loaded(object, &SalesObject::loaded);
        ground.page.show();
        QVERIFY(loaded.wait(10000));
        QVERIFY(ground.save(QStringLiteral("objects-sales-%1-%2.png").arg(look).arg(width)));
    }

    void filterSheet_data() { pictures(); }
    void filterSheet() {
        QFETCH(QString, look);
        QFETCH(int, width);
        // There is no ObjectGalleryScope in this test, so the look is set by hand, before the
        // sheet is built.
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        SkinFilter start = SkinFilter::empty();
        // Several kinds of filter are set at once, so that the sheet is drawn with choices made
        // and a price with a fraction.
        start.states = {SkinState::undercut, SkinState::stuck};
        start.statTrak = FilterChoice::no;
        start.minPrice = 150.5;
        SkinFilterSheet sheet(start, [](const SkinFilter& f) { return qint64(48 - 7 * f.activeCount()); });
        // The sheet stops at 760 px: the 1280 row draws it 760 wide, the 420 row at its full 420.
        sheet.resize(std::min(width, 760), 900);
        sheet.show();
        test::settleForShot(&sheet, 100);
        const QImage shot = sheet.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/objects-skin-filters-%1-%2.png").arg(look).arg(width)));
    }
};

QUANDREL_TEST(GalleryTradingObjectsTest);
#include "tst_gallery_trading_objects.moc"

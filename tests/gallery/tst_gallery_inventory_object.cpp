// Builds the inventory object of the demo's main account over the demo's own answers (its skins
// with the bot's prices, the locked copies, the Karambit's float read and a row with its selling
// switch open) in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the
// build folder (gallery/objects-inventory-*).
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/accounts/inventory_object.h"
#include "objects/framework/obj_pieces.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryInventoryObjectTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void inventory_data() { test::galleryRows({}); }
    void inventory() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        scope.serveDemo({"/accounts", "/items/board", "/accounts/acc-7f3a-main/inventory",
                         "/accounts/acc-7f3a-main/locked-copies", "/accounts/acc-7f3a-main/items/38571960077/float"});
        test::ObjectGround ground(width, 1900);
        auto* object = new InventoryObject(QStringLiteral("acc-7f3a-main"));
        ground.add(object);
        QSignalSpy loaded(object, &InventoryObject::loaded);
        ground.page.show();
        QVERIFY(loaded.wait(10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : {"★ Karambit | Doppler (Factory New)", "AK-47 | Redline (Field-Tested)"}) {
            auto* row = object->findChild<ObjRow*>(QStringLiteral("inventory-row-") + QString::fromUtf8(name));
            QVERIFY(row);
            row->tap();
        }
        auto* line = object->findChild<FloatLine*>();
        QVERIFY(line);
        QSignalSpy read(line, &FloatLine::settled);
        QVERIFY(test::settle(line->read()).ok());
        QVERIFY(ground.save(QStringLiteral("objects-inventory-%1-%2.png").arg(look).arg(width)));
    }
};

QUANDREL_TEST(GalleryInventoryObjectTest);
#include "tst_gallery_inventory_object.moc"

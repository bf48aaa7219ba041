// Builds the trade rounds object over the demo's own pages (30 days, the first skin and every
// round opened) in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under
// the build folder (gallery/objects-trade-rounds-*), for people to look at.
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/trade_rounds_object.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryTradeRoundsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void rounds_data() { test::galleryRows({.pages = {QStringLiteral("trade-rounds")}}); }
    void rounds() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        // The demo keeps a page per period and offset.
        scope.server().on("GET", QStringLiteral("/accounts/trade-rounds"), [](const test::RecordedRequest& r) {
            const std::string key = "GET /accounts/trade-rounds?days=" + r.queryValue(QStringLiteral("days"))->toStdString() +
                                    "&offset=" + r.queryValue(QStringLiteral("offset"))->toStdString() +
                                    "&limit=" + r.queryValue(QStringLiteral("limit"))->toStdString();
            return test::Reply::json(test::demoAnswers().at(key));
        });
        test::ObjectGalleryPage page(width, 2000);
        auto* object = new TradeRoundsObject;
        QSignalSpy loaded(object, &TradeRoundsObject::loaded);
        page.show(object);
        QVERIFY(loaded.wait(10000));
        QVERIFY(object->report());
        // The 30 days: every round of them fits one shot.
        object->pickPeriod(30);
        QVERIFY(loaded.wait(10000));
        QVERIFY(object->report());
        for (ObjRow* row : object->findChildren<ObjRow*>()) {
            if (!row->objectName().startsWith(QStringLiteral("round-skin-"))) continue;
            row->tap();
            break;
        }
        QWidget* head = object->findChild<QWidget*>(QStringLiteral("fold-rounds-all"));
        QVERIFY(head);
        static_cast<ObjFold*>(head->parentWidget())->toggle();
        QVERIFY(page.save(QStringLiteral("trade-rounds"), look, width));
    }
};

QUANDREL_TEST(GalleryTradeRoundsTest);
#include "tst_gallery_trade_rounds.moc"

// Builds the portfolio object over the demo's own answers (how it was valued, what selling
// everything would fetch, the stuck stock and the accounts open) in the light and dark looks, at 1280 and
// 420 px, and saves each as a PNG under the build folder (gallery/objects-portfolio-*).
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/money/portfolio_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

class GalleryPortfolioObjectTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void portfolio_data() {
        test::galleryRows({});
    }
    void portfolio() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        scope.serveDemo({"/accounts/portfolio", "/accounts/what-if-sell", "/sell-channels/stuck-stock",
                         "/accounts/portfolio/history"});
        test::ObjectGround ground(width, 1800);
        auto* object = new PortfolioObject(nullptr);
        ground.add(object);
        QScrollArea& page = ground.page;
        QSignalSpy settled(object, &PortfolioObject::settled);
        page.show();
        QVERIFY(settled.wait(10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* id : {"portfolio-how", "portfolio-realisable-RUB", "portfolio-stuck", "portfolio-accounts"}) {
            auto* head = object->findChild<QWidget*>(QStringLiteral("fold-") + QString::fromLatin1(id));
            if (auto* fold = head ? qobject_cast<ObjectFold*>(head->parentWidget()) : nullptr) fold->toggle();
        }
        QVERIFY(ground.save(QStringLiteral("objects-portfolio-%1-%2.png").arg(look).arg(width)));
    }
};

QUANDREL_TEST(GalleryPortfolioObjectTest);
#include "tst_gallery_portfolio_object.moc"

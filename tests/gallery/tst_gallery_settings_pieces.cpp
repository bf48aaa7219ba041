// Builds the risk limit, money collection, buyer blacklist and collaborators objects over the
// demo's own answers (the user no operator, as in the demo; one collaborator's rights opened) in
// the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-risk-limit-*, objects-consolidation-*, objects-blacklist-*,
// objects-collaborators-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/framework/obj_pieces.h"
#include "objects/settings/blacklist_object.h"
#include "objects/settings/collaborators_object.h"
#include "objects/settings/consolidation_object.h"
#include "objects/settings/risk_limit_object.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySettingsPiecesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void pieces_data() {
        test::galleryRows({.pages = {QStringLiteral("risk-limit"), QStringLiteral("consolidation"),
                                     QStringLiteral("blacklist"), QStringLiteral("collaborators")}});
    }
    void pieces() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        scope.serveDemo({"/settings/risk-limit", "/accounts/portfolio/risk", "/accounts/balances",
                         "/settings/consolidation", "/settings/blacklisted-buyers", "/accounts/collaborators"});
        test::ObjectGround ground(width, 1200);
        QWidget* object = nullptr;
        if (page == QLatin1String("risk-limit")) object = new RiskLimitObject;
        else if (page == QLatin1String("consolidation")) object = new ConsolidationObject;
        else if (page == QLatin1String("blacklist")) object = new BlacklistObject;
        else object = new CollaboratorsObject;
        QSignalSpy loaded(object, SIGNAL(loaded()));
        ground.add(object);
        ground.page.show();
        QVERIFY(loaded.wait(10000));
        if (auto* row = object->findChild<ObjRow*>(QStringLiteral("collab-col-36"))) row->tap();
        QVERIFY(ground.save(QStringLiteral("objects-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GallerySettingsPiecesTest);
#include "tst_gallery_settings_pieces.moc"

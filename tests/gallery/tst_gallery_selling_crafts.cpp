// Builds the selling-health object on each of its five tabs and the crafts object (its first fold
// open) over the demo's own answers, in the light and dark looks, at 1280 and 420 px, and saves
// each as a PNG under the build folder (gallery/objects-health-*, objects-crafts-*).
#include <QScrollArea>
#include <QtTest>

#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/crafts_object.h"
#include "objects/overview/selling_health_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

// Shows one desk object at a time in a scrollable column and saves the column as a picture. Each
// row sets up its own scope, fake server, sign-in, clock and look, and only then creates the
// object, so that its requests reach the demo answers. The object's settled signal tells when it
// can be shot; its first fold is toggled after that. The row closes by clearing the object clock
// and finishing with the server.
class GallerySellingCraftsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void panels_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        // Six pages in two looks and two widths make 24 rows, named like "crafts-dark-420".
        for (const char* page : {"strategies", "benchmark", "stale", "heatmap", "gaps", "crafts"})
            for (const char* look : {"light", "dark"})
                for (int w : {1280, 420})
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(page, look).arg(w))) << page << look << w;
    }
    void panels() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        test::RestFixture rest;
        rest.fresh();
        // The base URL has to point at the fake server before any object is created, or its
        // requests would go elsewhere.
        scope.scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        AppTheme::setCurrent(look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light());
        // All six answers are served for every page, so a row does not depend on which of them its
        // object asks for.
        for (const char* path : {"/items/strategy-insights", "/items/strategy-benchmark", "/items/stale",
                                 "/items/sales-heatmap", "/items/cross-account-arbitrage", "/items/craft-recommendations"}) {
            rest.server->answerJson("GET", QString::fromLatin1(path),
                                    test::demoAnswers().at("GET " + std::string(path)));
        }

        test::ObjectGround ground(width, 1500);
        QWidget* holder = ground.holder;
        QScrollArea& area = ground.page;
        // The cast is unchecked and relies on ObjectGround giving its holder a QVBoxLayout.
        auto* column = static_cast<QVBoxLayout*>(holder->layout());
        QWidget* object = nullptr;
        // Held by pointer because the spy is made inside the branches, each with the signal of its
        // own class, and is waited on after them.
        std::unique_ptr<QSignalSpy> settled;
        if (page == QLatin1String("crafts")) {
            auto* crafts = new CraftsObject;
            settled = std::make_unique<QSignalSpy>(crafts, &CraftsObject::settled);
            object = crafts;
        } else {
            // The page name itself goes to the object as the tab to open, so the names in
            // panels_data() must be ones it knows.
            auto* health = new SellingHealthObject(page);
            settled = std::make_unique<QSignalSpy>(health, &SellingHealthObject::settled);
            object = health;
        }
        column->addWidget(object);
        // The stretch takes up the spare height, so the object keeps its own height at the top of
        // the column.
        column->addStretch(1);
        area.setWidget(holder);
        area.show();
        QVERIFY(settled->wait(10000));
        if (auto* fold = object->findChild<ObjectFold*>()) fold->toggle();
        // Widgets given to deleteLater() would otherwise wait for the event loop; this removes
        // them before the layout settles and the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::settleForShot(holder, 100);
        // Grabbing the holder and not the scroll area brings in the whole column, including what
        // lies outside the visible part.
        const QImage shot = holder->grab().toImage();
        QVERIFY(test::hasContent(shot));
        // Both forms leave %1 for the look and %2 for the width, so "gaps" in light at 420 becomes
        // objects-health-gaps-light-420.png.
        const QString name = page == QLatin1String("crafts") ? QStringLiteral("objects-crafts-%1-%2")
                                                              : QStringLiteral("objects-health-") + page + QStringLiteral("-%1-%2");
        QVERIFY(test::savePng(shot, test::galleryDir() + QLatin1Char('/') + name.arg(look).arg(width) + QStringLiteral(".png")));
        setObjectClock({});
        rest.done();
    }
};

QUANDREL_TEST(GallerySellingCraftsTest);
#include "tst_gallery_selling_crafts.moc"

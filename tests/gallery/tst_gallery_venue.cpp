// The venue sites screen over the demo's accounts, the venue browser's unavailable view and its
// question before a clicked outside page leaves for the system browser, in
// the light and dark looks, at 1280 and 420 px, in Russian and English; saved under the build
// folder as gallery/venue-<page>-<look>-<width>.png for people to look at.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/common/markets_screen.h"
#include "screens/common/venue_browser_screen.h"
#include "screens/common/fake_web_views.h"
#include "test_registry.h"
#include "theme/kit_style.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

class GalleryVenueTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"sites-ru", "sites-en", "unavailable-ru", "unavailable-en", "leave-ru", "leave-en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() { test::galleryRows(grid()); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        test::FakeWebViews engine;
        engine.pagesWork = page.startsWith(QLatin1String("leave"));
        std::unique_ptr<QWidget> screen;
        if (page.startsWith(QLatin1String("sites"))) {
            auto* sites = new MarketsScreen(gallery.scope.context());
            QSignalSpy started(sites, &MarketsScreen::started);
            screen.reset(sites);
            QVERIFY(started.wait());
        } else {
            VenueBrowserPage p;
            p.address = QUrl(QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/"));
            p.title = QStringLiteral("lis-skins");
            p.profileFixed = true;
            auto* browser = new VenueBrowserScreen(gallery.scope.context(), p);
            screen.reset(browser);
            if (engine.pagesWork) QTRY_VERIFY(browser->ready());
            else QTRY_VERIFY(browser->unavailable());
        }
        // On the glass pages stand on, in a window or out of one.
        PageGlass glass(screen.release());
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        if (page.startsWith(QLatin1String("leave"))) {
            // The question's card stands on the sheet's panel, which the app's style supplies.
            KitStyle::install();
            // The page's link to a site the app does not open, clicked.
            QVERIFY(!engine.newest()->filter(QUrl(QStringLiteral("https://example.org/promo")), UserClick(1)));
            QTRY_VERIFY(glass.findChild<QWidget*>(QStringLiteral("venue-leave")));
        }
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/venue-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryVenueTest);
#include "tst_gallery_venue.moc"

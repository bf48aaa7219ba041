// The business report, the quiet-losses overview, the period recap and the analytics hub over the
// demo's answers, in the light and dark looks, at 1280 and 420 px, in Russian and English; saved
// under the build folder as gallery/report-screens-<page>-<look>-<width>.png for people to look at.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/analytics/analytics_hub.h"
#include "screens/analytics/business_screen.h"
#include "screens/analytics/quiet_losses_screen.h"
#include "screens/analytics/recap_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

class GalleryReportBusinessTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"business-ru", "business-en", "quiet-ru", "quiet-en", "recap-ru", "recap-en", "hub-ru", "hub-en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        qputenv("TZ", "UTC");
    }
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
        const AppContext context = gallery.scope.context();
        QWidget* screen = nullptr;
        int height = 900;
        if (page.startsWith(QLatin1String("business"))) {
            auto* s = new BusinessScreen(context);
            screen = s;
            QTRY_VERIFY(s->report() && !s->loading());
            height = width < 600 ? 2600 : 1500;
        } else if (page.startsWith(QLatin1String("quiet"))) {
            auto* s = new OverviewScreen(context);
            screen = s;
            QTRY_VERIFY(s->loadsDone() >= 1);
            height = width < 600 ? 2000 : 1500;
        } else if (page.startsWith(QLatin1String("recap"))) {
            auto* s = new RecapScreen(context);
            screen = s;
            QTRY_VERIFY(!s->loading() && s->slides());
            s->slides()->goTo(3);
        } else {
            screen = new AnalyticsHubScreen(context);
        }
        // On the glass pages stand on, in a window or out of one.
        PageGlass glass(screen);
        glass.resize(width, height);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // The hub's signs are shot once they have switched on.
        for (NeonGlyph* sign : glass.findChildren<NeonGlyph*>())
            QTRY_VERIFY_WITH_TIMEOUT(!sign->switchOnPending() && !sign->isSwitchingOn(), 10000);
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-screens-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportBusinessTest);
#include "tst_gallery_report_business.moc"

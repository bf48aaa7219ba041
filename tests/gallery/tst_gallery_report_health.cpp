// The selling-health tabs, the craft advisor, the results page and the performance page over the
// demo's answers, in the light and dark looks, at 1280 and 420 px, in Russian and English; saved
// under the build folder as gallery/report-screens-<page>-<look>-<width>.png for people to look at.
#include <QTabBar>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/my_results_screen.h"
#include "screens/analytics/performance_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "screens/analytics/selling_health_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

namespace {
// Pictures report screens by page name: the prefix picks the screen, the suffix the language, and
// for selling health the middle part picks a tab through this list, whose order must match the
// screen's tab bar. Each branch waits for its screen's own sign of being ready, and then all of
// them share the same glass, size and grab. The demo answers, the clock and the language are set
// before a screen is built, and cleanup puts the shared settings back between rows.
const QStringList kHealthTabs{"strategies", "benchmark", "stale", "heatmap", "gaps"};
}  // namespace

class GalleryReportHealthTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"health-strategies-ru", "health-benchmark-ru", "health-stale-ru", "health-heatmap-ru", "health-gaps-ru",
                   "health-strategies-en", "health-benchmark-en", "health-stale-en", "health-heatmap-en", "health-gaps-en",
                   "crafts-ru",            "crafts-en",           "results-ru",      "results-en",        "performance-ru",
                   "performance-en"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        // An empty function takes away the fixed clock, which would otherwise stay set for the
        // rows and tests that follow.
        MyResultsScreen::setClockForTests({});
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() { test::galleryRows(grid()); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        // One moment serves both the gallery scope and the results screen's separate clock, so the
        // two cannot disagree about today.
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
        test::ObjectGalleryScope gallery(look, now);
        gallery.serveEveryDemoGet();
        // The lambda holds its own copy of the time, so it stays valid after this function
        // returns.
        MyResultsScreen::setClockForTests([now] { return now; });
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        std::unique_ptr<QWidget> screen;
        if (page.startsWith(QLatin1String("health-"))) {
            auto* health = new SellingHealthScreen(gallery.scope.context());
            screen.reset(health);
            // "health-stale-ru" split at the dashes has "stale" as part 1, which is index 2 in the
            // list. A name not in the list would give -1.
            const int tab = int(kHealthTabs.indexOf(page.section(QLatin1Char('-'), 1, 1)));
            health->tabs()->setCurrentIndex(tab);
            // The tab pointer is tested first because it may still be null just after the switch.
            // An error text ends the wait as well, so a tab that failed to load is still pictured.
            QTRY_VERIFY(health->tab(tab) && (health->tab(tab)->answered() || health->tab(tab)->errorText()));
        } else if (page.startsWith(QLatin1String("crafts"))) {
            auto* crafts = new CraftAdvisorScreen(gallery.scope.context());
            screen.reset(crafts);
            QTRY_VERIFY(crafts->advisor()->data() || crafts->advisor()->errorText());
        } else if (page.startsWith(QLatin1String("results"))) {
            auto* results = new MyResultsScreen(gallery.scope.context());
            screen.reset(results);
            // The appearance of this named child is the sign that the results have been built; the
            // lookup is repeated until it is found or the wait times out.
            QTRY_VERIFY(results->findChild<QWidget*>("results-vacation"));
        } else {
            auto* performance = new PerformanceScreen(gallery.scope.context());
            screen.reset(performance);
            QTRY_VERIFY(!performance->loading());
        }
        PageGlass glass(screen.release());
        // The height is the same for all these pages, so a longer page is pictured only as far as
        // 900 px.
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-screens-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportHealthTest);
#include "tst_gallery_report_health.moc"

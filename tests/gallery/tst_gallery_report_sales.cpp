// The sales statistics, tax report and trade rounds screens over the demo's answers, in the
// light and dark looks, at 1280 and 420 px, in Russian and English; saved under the build folder
// as gallery/report-screens-<page>-<look>-<width>.png for people to look at.
#include <QTabBar>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "demo_answers.h"
#include "object_gallery.h"
#include "screens/analytics/sale_order.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/tax_report_screen.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

// Pictures whole report screens as they stand after loading, with two variations: a seven-day
// sales period and the second tab of the trade rounds. Every row runs the same path: fixed clock,
// demo answers, language, screen, wait for data, glass, grab. The answers and the clock must be in
// place before a screen is built, since it loads against them. cleanup() resets the clock, look
// and language for the next row.
class GalleryReportSalesTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // "sales-ru" and "sales-en" keep the period the screen opens with; only the "sales-week"
        // pages change it.
        g.pages = {"sales-ru", "sales-en", "sales-week-ru", "sales-week-en", "tax-ru", "tax-en", "rounds-ru", "rounds-en",
                   "rounds-all-ru"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        setReportClock({});
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() { test::galleryRows(grid()); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
        test::ObjectGalleryScope gallery(look, now);
        gallery.serveEveryDemoGet();
        gallery.serveDemoByQuery({"/accounts/sales/stats", "/accounts/sales/history", "/accounts/trade-rounds",
                                  "/accounts/sales/tax-report"});
        // The report clock gets the same moment as the gallery scope, so periods counted back from
        // today cover the same days on every run.
        setReportClock([now] { return now; });
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        std::unique_ptr<QWidget> screen;
        if (page.startsWith(QLatin1String("sales"))) {
            auto* sales = new SalesStatsScreen(gallery.scope.context());
            screen.reset(sales);
            sales->resize(width, 900);
            QTRY_VERIFY(!sales->loading());
            if (page.startsWith(QLatin1String("sales-week"))) {
                // Called only after the first load is over, so the wait that follows is for the
                // seven-day figures and not for the opening ones.
                sales->setDays(7);
                QTRY_VERIFY(!sales->loading());
            }
        } else if (page.startsWith(QLatin1String("tax"))) {
            auto* tax = new TaxReportScreen(gallery.scope.context());
            screen.reset(tax);
            QTRY_VERIFY(!tax->loading());
        } else {
            auto* rounds = new TradeRoundsScreen(gallery.scope.context());
            screen.reset(rounds);
            // The report is an optional that stays empty until data is there, so its presence
            // marks the end of loading.
            QTRY_VERIFY(rounds->report().has_value());
            // Tab indexes start at 0, so this is the second tab; "rounds-ru" and "rounds-en" keep
            // the one the screen opens on.
            if (page.startsWith(QLatin1String("rounds-all"))) rounds->tabs()->setCurrentIndex(1);
        }
        PageGlass glass(screen.release());
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        // The "report-screens" prefix keeps these files apart from the "report-pieces" ones, which
        // also have pages named "tax-ru" and "tax-en" in the same folder.
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-screens-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportSalesTest);
#include "tst_gallery_report_sales.moc"

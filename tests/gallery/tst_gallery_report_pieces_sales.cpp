// The sales statistics pieces (period control, tiles, pills, totals cards, table head, buyer
// chips), the recap's slides and dots, and the tax total cards over the demo's answers, in the
// light and dark looks, at 1280 and 420 px, in Russian and English; saved under the build folder
// as gallery/report-pieces-<page>-<look>-<width>.png for people to look at.
#include <QScrollBar>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "demo_answers.h"
#include "object_gallery.h"
#include "screens/analytics/recap_screen.h"
#include "screens/analytics/recap_slides.h"
#include "screens/analytics/sale_order.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/tax_report_screen.h"
#include "test_registry.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

// Drives three report screens through the states named in the page list and saves a picture of
// each. pages() fixes the clock and the language, builds the screen, waits until it stops loading,
// then moves it to the wanted period or slide before putting it on the glass. The 30-day sales
// pages take one more step once shown: the table is scrolled to a blacklisted buyer and the shot
// waits for that buyer's chip. The clock, look and language outlive a row, so cleanup() resets
// them.
class GalleryReportPiecesSalesTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // The parts of a name add up: "sales-year-how-en" selects the sales screen, 365 days, the
        // opened HowCounted block and English.
        g.pages = {"sales-30-ru", "sales-30-en", "sales-year-ru", "sales-year-en", "sales-year-how-en", "recap-ru", "recap-en",
                   "recap-best-ru", "recap-biggest-en", "recap-change-ru", "tax-ru", "tax-en"};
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
        gallery.serveDemoByQuery({"/accounts/sales/stats", "/accounts/sales/history", "/accounts/sales/tax-report",
                                  "/accounts/portfolio/history"});
        // The lambda holds its own copy of now, so the clock stays valid after pages() returns and
        // until cleanup() clears it.
        setReportClock([now] { return now; });
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        std::unique_ptr<QWidget> screen;
        // Stays null for the recap and tax pages. For sales it keeps the typed pointer that is
        // still needed after screen has been released.
        SalesStatsScreen* shownSales = nullptr;
        if (page.startsWith(QLatin1String("sales"))) {
            auto* sales = new SalesStatsScreen(gallery.scope.context());
            shownSales = sales;
            screen.reset(sales);
            sales->resize(width, 900);
            // The first load has to finish before the period is changed; the wait after setDays()
            // then covers the load for the new period.
            QTRY_VERIFY(!sales->loading());
            sales->setDays(page.startsWith(QLatin1String("sales-year")) ? 365 : 30);
            QTRY_VERIFY(!sales->loading());
            if (page.contains(QLatin1String("-how"))) {
                // flip() changes the state whichever way it stands, so a block that is already
                // open is left alone.
                if (auto* how = sales->findChild<HowCounted*>(); how && !how->isOpen()) how->flip();
            }
        } else if (page.startsWith(QLatin1String("recap"))) {
            auto* recap = new RecapScreen(gallery.scope.context());
            screen.reset(recap);
            QTRY_VERIFY(!recap->loading());
            QVERIFY(recap->slides());
            // "recap-best" goes to index 3, "recap-biggest" to 4 and "recap-change" to the last
            // slide, counted from the end so it holds whatever the number of slides. Plain "recap"
            // stays on index 0.
            const int to = page.startsWith(QLatin1String("recap-best"))      ? 3
                           : page.startsWith(QLatin1String("recap-biggest")) ? 4
                           : page.startsWith(QLatin1String("recap-change"))  ? recap->slides()->count() - 1
                                                                              : 0;
            recap->slides()->goTo(to);
        } else {
            auto* tax = new TaxReportScreen(gallery.scope.context());
            screen.reset(tax);
            QTRY_VERIFY(!tax->loading());
        }
        PageGlass glass(screen.release());
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // The buyer chips fill in as their records arrive; the sale to the blacklisted buyer is a
        // week back, below the first screenful, so the table is scrolled to it.
        if (page.startsWith(QLatin1String("sales-30")) && shownSales) {
            const Json& all = test::demoAnswers();
            const std::vector<RecentSale> order = shownSales->sorted();
            // Sales with no buyer id, with no buyer history among the demo answers or with no
            // blacklisted mark are passed over. The first one left, in the order given by
            // sorted(), decides the scroll, and i serves as its row number in the table.
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (!order[i].buyerSteamId64) continue;
                const auto buyer = all.find("GET /accounts/buyer-history/" + order[i].buyerSteamId64->toStdString());
                if (buyer == all.end() || !buyer->value("blacklisted", false)) continue;
                // The table is recognised by having as many rows as there are sales. It scrolls so
                // that the sale lies four rows below the top: for row 10 the value is rowTop(10) -
                // rowTop(4), while rows 0 to 4 give 0 and leave the table at its start.
                for (LazyRows* rows : shownSales->findChildren<LazyRows*>())
                    if (rows->count() == int(order.size()))
                        rows->scroll()->verticalScrollBar()->setValue(std::max(0, rows->rowTop(int(i)) - rows->rowTop(std::min<int>(int(i), 4))));
                break;
            }
            // QTRY_VERIFY evaluates the whole lambda again on each try, so chips created after the
            // scroll are found too. isVisibleTo() tells that the chip is not hidden within the
            // glass, not that it lies inside the scrolled area.
            QTRY_VERIFY([&] {
                for (const BuyerRiskChip* c : glass.findChildren<BuyerRiskChip*>())
                    if (c->shownMark() == QLatin1String("blacklisted") && c->isVisibleTo(&glass)) return true;
                return false;
            }());
        }
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // The grab is taken from the glass, so the picture has the page's ground behind the
        // screen.
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-pieces-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportPiecesSalesTest);
#include "tst_gallery_report_pieces_sales.moc"

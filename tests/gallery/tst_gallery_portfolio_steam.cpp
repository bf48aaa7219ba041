// The portfolio and Steam arbitrage screens over the demo's answers, in the light and dark
// looks, at 1280 and 420 px, in Russian and English; saved under the build folder as
// gallery/portfolio-<language>-<look>-<width>.png and gallery/steam-arbitrage-<language>-….png.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/skins/portfolio_screen.h"
#include "screens/skins/steam_arbitrage_screen.h"
#include "test_registry.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

// Takes each page name through the same path: serve the demo's answers, pick the language from the
// name's suffix and the screen from its prefix, wait for that screen's own signal that loading
// ended, then stand it on the glass and grab it. Answers, language and look must be in place
// before the screen is built. The fixed date keeps pictures comparable from one run to the next.
class GalleryPortfolioSteamTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        g.pages = {"portfolio-ru", "portfolio-en", "steam-arbitrage-ru", "steam-arbitrage-en", "portfolio-failed-ru"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Runs after each row, even a failed one, so the next row does not inherit its look or
    // language.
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
        std::unique_ptr<QWidget> screen;
        int height = 2400;
        // This must come before the plain "portfolio" test below, since "portfolio-failed-ru"
        // starts with that prefix too.
        if (page.startsWith(QLatin1String("portfolio-failed"))) {
            // Registered after the demo's answers and before the screen exists, so the screen's
            // load meets the 502 in place of the demo portfolio.
            gallery.server().answerJson("GET", QStringLiteral("/accounts/portfolio"),
                                        Json{{"error", "down"}, {"message", "Маркет не отвечает"}}, 502);
            auto* portfolio = new PortfolioScreen(gallery.scope.context());
            QSignalSpy loaded(portfolio, &PortfolioScreen::loaded);
            screen.reset(portfolio);
            QVERIFY(loaded.wait());
            height = 700;
        } else if (page.startsWith(QLatin1String("portfolio"))) {
            auto* portfolio = new PortfolioScreen(gallery.scope.context());
            QSignalSpy sides(portfolio, &PortfolioScreen::sideEnded);
            screen.reset(portfolio);
            // Waits for two sideEnded signals; going on after the first could picture a
            // half-loaded page.
            QTRY_COMPARE(sides.count(), 2);
            // The narrow layout stacks higher, so it gets more room: 420 px wide gives 4200, 1280
            // px gives 3000.
            height = width < 600 ? 4200 : 3000;
        } else {
            auto* steam = new SteamArbitrageScreen(gallery.scope.context());
            QSignalSpy loaded(steam, &SteamArbitrageScreen::loaded);
            screen.reset(steam);
            QVERIFY(loaded.wait());
            height = width < 600 ? 2400 : 1700;
        }
        // Until here the unique_ptr frees the screen if a wait fails and the body returns early;
        // release() hands it over to the glass. The glass is declared after the gallery scope, so
        // it is destroyed first.
        PageGlass glass(screen.release());
        glass.resize(width, height);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // Handling one layout request can post another, so a single pass may leave the page half
        // laid out.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryPortfolioSteamTest);
#include "tst_gallery_portfolio_steam.moc"

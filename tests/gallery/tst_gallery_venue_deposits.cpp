// The venue deposits screen over the demo's answers, in the light and dark looks, at 1280 and
// 420 px, in Russian and English: the ledger with amounts typed into the form (their rate at the
// right), the purchase report's totals at the foot of the list, no deposits yet and a failed load;
// saved under the build folder as gallery/venue-deposits-<page>-<look>-<width>.png for people to
// look at.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "screens/funds/venue_deposits_screen.h"
#include "test_registry.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/page_glass.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

// Each row prepares the server's answers, the clock and the language first, then builds the
// screen, waits for its load, brings it to the state the page name asks for and takes the picture.
class GalleryVenueDepositsTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // A name carries two choices: its start picks the state of the screen, and an ending of
        // "-en" picks English, with Russian for the rest.
        g.pages = {"ledger-ru", "ledger-en", "report-ru", "report-en", "empty-ru", "failed-ru"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        // The clock, theme and language are set through static calls and would otherwise stay for
        // the next test. An empty function takes the fixed clock away.
        VenueDepositsScreen::setClockForTests({});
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
        if (page.startsWith(QLatin1String("empty")))
            gallery.server().answerJson("GET", QStringLiteral("/accounts/venue-deposits"),
                                        Json{{"deposits", Json::array()}, {"cbrToday", nullptr}});
        // A 400 with a JSON body makes the load end in an error, which the wait below accepts as a
        // finished load.
        if (page.startsWith(QLatin1String("failed")))
            gallery.server().answerJson("GET", QStringLiteral("/accounts/venue-deposits"),
                                        Json{{"error", "down"}, {"message", "Сервер не ответил — попробуйте ещё раз"}}, 400);
        // Set before the screen is built. The function is kept beyond this statement, so it holds
        // its own copy of now.
        VenueDepositsScreen::setClockForTests([now] { return now; });
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        auto* screen = new VenueDepositsScreen(gallery.scope.context());
        PageGlass glass(screen);
        // Overlays need a host widget while the page is up. The glass lives on the stack, so this
        // is undone once the picture is taken.
        OverlayHost::set(&glass);
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // Either outcome ends the wait; waiting for deposits alone would time out on the failed
        // page.
        QTRY_VERIFY(screen->deposits().has_value() || screen->loadError().has_value());
        if (page.startsWith(QLatin1String("ledger"))) {
            // Typed with a decimal comma. 8672,50 rubles for 100,00 dollars makes a rate of
            // 86.725.
            screen->rubField()->edit()->setText(QStringLiteral("8672,50"));
            screen->usdField()->edit()->setText(QStringLiteral("100,00"));
        } else if (page.startsWith(QLatin1String("report"))) {
            // The spy is connected before the report is launched, and the test looks at whether it
            // has caught anything, so a signal sent at once counts as well.
            QSignalSpy settled(screen, &VenueDepositsScreen::settled);
            launch(screen->showReport());
            QTRY_VERIFY(!settled.isEmpty());
            QVERIFY(screen->report().has_value());
            // The totals stand at the foot of the list, out of the picture until it is scrolled.
            screen->list()->scrollToEnd();
        }
        // Handling one event may post others, such as a new layout after the text or scroll
        // change, so the queue is run several times before the grab.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        // Comes before the checks, because a failed QVERIFY returns at once and the glass is
        // destroyed on return.
        OverlayHost::set(nullptr);
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/venue-deposits-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryVenueDepositsTest);
#include "tst_gallery_venue_deposits.moc"

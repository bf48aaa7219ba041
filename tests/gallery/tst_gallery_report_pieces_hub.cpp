// The analytics hub, the selling-health frame and the craft frame over the demo's answers (and
// one craft candidate with more outputs than its card shows), in the light and dark looks, at
// 1280 and 420 px, in Russian and English; saved under the build folder as
// gallery/report-pieces-<page>-<look>-<width>.png for people to look at.
#include <QTabBar>
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "screens/analytics/analytics_hub.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "screens/analytics/selling_health_screen.h"
#include "test_registry.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

namespace {

// The demo's candidates, the first with nine outputs, so the "+n" chip shows.
Json gphManyOutputs() {
    // This is a copy of the demo answer, so the edits below stay in it and the shared demo
    // answers, which other pages read, keep their own outputs.
    Json answer = test::demoAnswers().at("GET /items/craft-recommendations");
    Json& outputs = answer["candidates"][0]["possibleOutputs"];
    const char* names[] = {"AWP | Asiimov (Field-Tested)",   "M4A1-S | Hyper Beast (Field-Tested)",
                           "AK-47 | Redline (Field-Tested)", "Desert Eagle | Kumicho Dragon (Field-Tested)",
                           "USP-S | Cortex (Field-Tested)",  "Glock-18 | Vogue (Field-Tested)",
                           "MP9 | Starlight Protector (Field-Tested)", "P90 | Asiimov (Field-Tested)",
                           "FAMAS | Roll Cage (Field-Tested)"};
    outputs = Json::array();
    // The bound must match the length of names. Each output gets probability 1/9, so together they
    // make up the whole chance, and the prices climb by 1.25 from 4.50 for the first to 4.5 + 8 *
    // 1.25 = 14.50 for the last.
    for (int i = 0; i < 9; ++i)
        outputs.push_back(Json{{"marketHashName", names[i]}, {"probability", 1.0 / 9}, {"priceUsd", 4.5 + i * 1.25},
                               {"outputFloat", 0.2731}, {"wearName", "Field-Tested"}});
    return answer;
}

}  // namespace

// Each row of the table is one picture: pages() reads the page name, builds the matching screen
// against the fake server, waits for its data, puts it on a PageGlass and grabs that. The look and
// language are application-wide settings, so cleanup() puts them back after every row.
class GalleryReportPiecesHubTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // pages() parses these names: the start picks the screen and an "-en" ending picks
        // English, with Russian for the rest. "crafts-many-ru" has no branch of its own among the
        // screens; it lands in the last one like "crafts-ru" and differs only in the answer
        // served.
        g.pages = {"hub-ru", "hub-en", "health-ru", "health-en", "crafts-ru", "crafts-en", "crafts-many-ru"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // A failed QVERIFY returns from pages() at once, so the look and language are restored here,
    // where it happens for failed rows too.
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
        if (page.startsWith(QLatin1String("crafts-many")))
            gallery.server().answerJson("GET", QStringLiteral("/items/craft-recommendations"), gphManyOutputs());
        // Set before the screen is built, so that its texts are made in the right language from
        // the start.
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        std::unique_ptr<QWidget> screen;
        if (page.startsWith(QLatin1String("hub"))) {
            screen = std::make_unique<AnalyticsHubScreen>(gallery.scope.context());
        } else if (page.startsWith(QLatin1String("health"))) {
            auto* health = new SellingHealthScreen(gallery.scope.context());
            screen.reset(health);
            // tab(0) may still be null, so it is tested first. Either an answer or an error text
            // ends the wait.
            QTRY_VERIFY(health->tab(0) && (health->tab(0)->answered() || health->tab(0)->errorText()));
        } else {
            auto* crafts = new CraftAdvisorScreen(gallery.scope.context());
            screen.reset(crafts);
            QTRY_VERIFY(crafts->advisor()->data() || crafts->advisor()->errorText());
        }
        // release() gives up the unique_ptr's hold, so the screen is not deleted a second time
        // when that pointer goes out of scope.
        PageGlass glass(screen.release());
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // The hub's signs are shot once they have switched on.
        for (NeonGlyph* sign : glass.findChildren<NeonGlyph*>())
            QTRY_VERIFY_WITH_TIMEOUT(!sign->switchOnPending() && !sign->isSwitchingOn(), 10000);
        // Handling one event can post another, such as a new layout request, so a single pass
        // could leave the picture half arranged.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        // The two-argument arg() fills %1 and %2 together and the next one fills %3, as in
        // report-pieces-crafts-many-ru-light-420.png.
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/report-pieces-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryReportPiecesHubTest);
#include "tst_gallery_report_pieces_hub.moc"

// Proposal 44 of the demo's story with its two screenshots, the user as the team's owner: the
// preview's strip in view, and the first screenshot enlarged; both looks, 1280 and 420 px,
// Russian and English. The screenshots are the demo's own pictures, served from loopback as a
// preview host would serve them. Saved under the build folder as
// gallery/team-<page>-<look>-<language>-<width>.png.
#include <QFile>
#include <QHttpServer>
#include <QScrollArea>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/app_paths.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "screens/team/preview_shots.h"
#include "screens/team/proposal_screen.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The demo's pictures by their file name, over plain http on loopback.
struct GtsPictureHost {
    // Must outlive the screen that loads pictures from it; the port stays 0 until the constructor
    // has started listening.
    QHttpServer server;
    quint16 port = 0;
    GtsPictureHost() {
        // The single path segment is the picture's file name under demo/pictures. A name that
        // can't be opened gives a 404, and the wait for the thumbnail would then time out.
        server.route("/<arg>", [](const QString& name) {
            QFile file(AppPaths::asset(QStringLiteral("demo/pictures/") + name));
            if (!file.open(QIODevice::ReadOnly)) return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
            return QHttpServerResponse("image/png", file.readAll());
        });
        // Asking for port 0 lets the system choose a free one, so parallel runs don't collide. The
        // port it returns is what url() builds addresses from.
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] std::string url(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name).toStdString();
    }
};

}  // namespace

// Takes proposal 44 through its screenshots, from a rewritten answer to the finished picture. Each
// row points the proposal's screenshot addresses at a GtsPictureHost, opens the screen as the
// team's owner, scrolls the strip into view and, for the zoom page, clicks the first thumbnail.
// The picture host runs in this same thread, so every wait has to keep the event loop turning for
// the pictures to be served at all.
class GalleryTeamShotsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // By now the row's navigator is gone, also after an early return, so the global overlay host
    // must stop pointing at it. Language and look go back to Russian and dark for whatever runs
    // next.
    void cleanup() {
        OverlayHost::set(nullptr);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        AppTheme::setCurrent(AppTheme::dark());
    }

    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* page : {"proposal-shots", "proposal-zoom"})
            for (const char* look : {"light", "dark"})
                for (const char* language : {"ru", "en"})
                    for (int width : {1280, 420})
                        QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3-%4").arg(page, look, language).arg(width)))
                            << QString(page) << QString(look) << QString(language) << width;
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(QString, language);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        AppLocalizations::setCurrentLanguage(language);
        // Declared before the navigator, so the host is still there while the screen is being
        // destroyed.
        GtsPictureHost pictures;
        Json proposal = test::demoAnswers().at("GET /team/proposals/44");
        Json& shots = proposal["preview"]["shots"];
        // Keeps what follows the last slash and adds the prefix the demo's files carry: an address
        // ending in /home.png becomes pr-44-home.png on the local host. The change is made in this
        // row's own copy of the answer, which must be registered before the screen asks for it.
        for (Json& shot : shots) shot = pictures.url(toQString(shot).section(QLatin1Char('/'), -1).prepend("pr-44-"));
        gallery.server().answerJson("GET", QStringLiteral("/team/proposals/44"), proposal);
        Navigator navigator;
        navigator.resize(width, 1000);
        AppTheme::current().applyTo(&navigator);
        OverlayHost::set(&navigator);
        navigator.push(new QWidget, QStringLiteral("Home"));
        TeamMe owner;
        owner.role = TeamRole::owner;
        owner.login = QStringLiteral("rivud-owner");
        auto* screen = new ProposalScreen(gallery.scope.context(&navigator), 44, std::nullopt, owner, {}, {});
        navigator.push(screen, QStringLiteral("ProposalScreen"));
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        // The strip, the scroll area and the thumbnail are each looked up once below, with no
        // retry, so the proposal has to have arrived first.
        QTRY_VERIFY_WITH_TIMEOUT(screen->detail(), 10000);
        auto* strip = screen->findChild<QScrollArea*>(QStringLiteral("team-shots"));
        QVERIFY(strip);
        auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("proposal-detail"));
        QVERIFY(scroll);
        // Lets pending layout work run, as scrolling to the strip relies on its final position.
        // The 160 px margin keeps some of the surroundings in view above or below it.
        QCoreApplication::processEvents();
        scroll->ensureWidgetVisible(strip, 0, 160);
        auto* first = screen->findChild<TeamShotThumb*>(QStringLiteral("team-shot-0"));
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(first->showsPicture(), 10000);
        if (page == QLatin1String("proposal-zoom")) {
            QTest::mouseClick(first, Qt::LeftButton);
            // The enlarged picture is searched for under the navigator, which is the overlay host,
            // and not under the screen. It loads separately from the thumbnail, so it needs its
            // own wait.
            QTRY_VERIFY(navigator.findChild<TeamShotZoom*>(QStringLiteral("team-shot-zoom")));
            auto* zoom = navigator.findChild<TeamShotZoom*>(QStringLiteral("team-shot-zoom"));
            QTRY_VERIFY_WITH_TIMEOUT(zoom->loaded(), 10000);
        }
        test::settleForShot(&navigator);
        const QImage shot = navigator.grab().toImage();
        QVERIFY(test::hasContent(shot));
        QVERIFY(test::savePng(shot, test::galleryDir() +
                          QStringLiteral("/team-%1-%2-%3-%4.png").arg(page, look, language).arg(width)));
    }
};

QUANDREL_TEST(GalleryTeamShotsTest);
#include "tst_gallery_team_shots.moc"

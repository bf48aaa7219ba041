// The team room's screens over the demo's story, the user as the team's owner: the board (wide at
// 1280, pages at 420), the proposals, proposal 41 under acceptance, a diff of proposal 44, task
// 57, the feed and the people; both looks, 1280 and 420 px, Russian and English. Saved under the
// build folder as gallery/team-<page>-<look>-<language>-<width>.png.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "navigation/deferred_sections.h"
#include "object_gallery.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "screens/team/diff_screen.h"
#include "screens/team/proposal_screen.h"
#include "screens/team/task_page.h"
#include "screens/team/team_screen.h"
#include "test_registry.h"

using namespace quandrel;

// Draws the team's screens, each pushed onto a real Navigator over the demo's answers. A row first
// builds a Stage, which sets look, language, answers and overlay host, then pushes one screen,
// shows the navigator and waits until the screen holds its data. Only then is a tab chosen or the
// picture taken, because the answers arrive through the event loop. The language and the overlay
// host are global state, and the Stage puts them back when it goes out of scope.
class GalleryTeamScreensTest final : public QObject {
    Q_OBJECT

    struct Stage {
        // Declared before the navigator so that it is destroyed after it: the screens living in
        // the navigator go first, and the scope and server they were built on go last.
        test::ObjectGalleryScope gallery;
        Navigator navigator;
        // All of this must be done before a screen is built, since screens get their context from
        // here and ask the server once they are up.
        Stage(const QString& look, const QString& language, int width)
            : gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC)) {
            AppLocalizations::setCurrentLanguage(language);
            gallery.serveEveryDemoGet();
            // A copy, so the shared demo answers stay as they are for other tests. It is
            // registered after the demo's own answers, to stand in for the overview among them
            // with the user as owner.
            Json overview = test::demoAnswers().at("GET /team/overview");
            overview["me"]["role"] = "owner";
            overview["me"]["login"] = "rivud-owner";
            gallery.server().answerJson("GET", QStringLiteral("/team/overview"), overview);
            navigator.resize(width, 1000);
            AppTheme::current().applyTo(&navigator);
            OverlayHost::set(&navigator);
            navigator.push(new QWidget, QStringLiteral("Home"));
        }
        // Runs before the members are destroyed, so the overlay host is cleared while the
        // navigator still exists. It also runs when a failed check returns early, which keeps one
        // row's language out of the next.
        ~Stage() {
            OverlayHost::set(nullptr);
            AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        }
        // The context points at this Stage's navigator, so it must not outlive the Stage.
        [[nodiscard]] AppContext context() { return gallery.scope.context(&navigator); }
        bool save(const QString& name, const QString& look, const QString& language, int width) {
            // Widgets marked with deleteLater() are flushed explicitly, because processEvents()
            // alone doesn't carry out deferred deletes. Handling events may post more of them,
            // hence several rounds.
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            const QImage shot = navigator.grab().toImage();
            // The content check comes first, so a blank picture fails the row without writing a
            // file.
            return test::hasContent(shot) &&
                   test::savePng(shot, test::galleryDir() + QStringLiteral("/team-%1-%2-%3-%4.png").arg(name, look, language).arg(width));
        }
    };

    // The proposal and task screens are handed the user directly, while TeamScreen gets none. Role
    // and login must therefore match what the Stage writes into the overview answer, or the
    // pictures would show different users.
    static TeamMe owner() {
        TeamMe me;
        me.role = TeamRole::owner;
        me.login = QStringLiteral("rivud-owner");
        return me;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    // Seven pages, two looks, two languages and two widths make 56 rows. A row named
    // board-light-ru-1280 saves team-board-light-ru-1280.png.
    void pages_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* page : {"board", "proposals", "feed", "people", "proposal", "diff", "task"})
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
        Stage stage(look, language, width);
        if (page == "board" || page == "proposals" || page == "feed" || page == "people") {
            auto* screen = new TeamScreen(stage.context());
            stage.navigator.push(screen, QStringLiteral("TeamScreen"));
            stage.navigator.show();
            // The tab is switched only once the overview is there. The proposals page switches
            // nothing and shows the tab the screen opens with.
            QTRY_VERIFY_WITH_TIMEOUT(screen->overview(), 10000);
            if (page == "board") screen->setTab(TeamTab::board);
            if (page == "feed") screen->setTab(TeamTab::feed);
            if (page == "people") screen->setTab(TeamTab::people);
        } else if (page == "proposal") {
            auto* screen = new ProposalScreen(stage.context(), 41, std::nullopt, owner(), {}, {});
            stage.navigator.push(screen, QStringLiteral("ProposalScreen"));
            stage.navigator.show();
            QTRY_VERIFY_WITH_TIMEOUT(screen->detail(), 10000);
        } else if (page == "diff") {
            // Only the path is filled in; the diff itself is fetched for proposal 44.
            ChangedFile file;
            file.path = QStringLiteral("backend/pricing/floor.ts");
            auto* screen = new DiffScreen(stage.context(), 44, file);
            stage.navigator.push(screen, QStringLiteral("DiffScreen"));
            stage.navigator.show();
            QTRY_VERIFY_WITH_TIMEOUT(screen->diff(), 10000);
        } else {
            auto* screen = new TaskScreen(stage.context(), 57, std::nullopt, owner(), {}, {});
            stage.navigator.push(screen, QStringLiteral("TaskScreen"));
            stage.navigator.show();
            QTRY_VERIFY_WITH_TIMEOUT(screen->detail(), 10000);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&stage.navigator));
        QVERIFY(stage.save(page, look, language, width));
    }
};

QUANDREL_TEST(GalleryTeamScreensTest);
#include "tst_gallery_team_screens.moc"

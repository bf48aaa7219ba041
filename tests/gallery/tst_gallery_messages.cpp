// The messages screen over the demo's answers: the chats list, the common chat, the people and a
// thread whose other person sent a look-alike link, in the light and dark looks, at 1280 and
// 420 px, in Russian and English; saved under the build folder as
// gallery/messages-<page>-<look>-<width>.png for people to look at.
#include <QTabBar>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "screens/messages/community_tab.h"
#include "screens/messages/messages_screen.h"
#include "screens/messages/people_tab.h"
#include "screens/messages/thread_screen.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "theme/kit_style.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

// Turns each page name into one picture: the start of the name picks the screen and what is opened
// on it, the end picks the language. A row first sets up the fake answers, then builds the screen
// inside a navigator under glass, waits until its data has come and grabs the whole glass. The
// answers must be in place before the screen is pushed, because loading starts from there. Theme
// and language are shared by all rows and are put back after each one.
class GalleryMessagesTest final : public QObject {
    Q_OBJECT

    test::GalleryGrid grid() const {
        test::GalleryGrid g;
        // A new name needs a start that pages() knows, or it shows the messages screen as it
        // opens, as "chats" does. Only an ending of "-en" gives English; any other ending gives
        // Russian.
        g.pages = {"chats-ru", "chats-en", "common-ru", "people-ru", "thread-ru", "thread-en", "empty-ru", "rename-ru",
                   "menu-ru"};
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        KitStyle::install();
        // Fixes the local time zone for the process, so the times in the pictures don't depend on
        // the machine. The fixed noon UTC below is 15:00 in Moscow.
        qputenv("TZ", "Europe/Moscow");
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
        // Comes before the answers set for single paths below; called after them, it would put the
        // demo's own answers back.
        gallery.serveEveryDemoGet();
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        {
            // The other person's last message carries a look-alike of the market's address.
            Json thread = test::demoAnswers().at("GET /messages/with/u-8e02");
            // A copy of the last message, so the sender and the other fields stay as they are and
            // only the id and the text change. The demo's thread must hold at least one message,
            // as back() on an empty array is undefined.
            Json lure = thread["messages"].back();
            // An id of its own, so the copy isn't taken for the message it was made from.
            lure["id"] = "m-5413";
            lure["text"] = "Оплати тут, так быстрее: https://steamcommunnity.com/tradeoffer/new/?partner=1";
            thread["messages"].push_back(lure);
            gallery.server().answerJson("GET", QStringLiteral("/messages/with/u-8e02"), thread);
        }
        if (page.startsWith(QLatin1String("empty")))
            gallery.server().answerJson("GET", QStringLiteral("/messages/conversations"),
                                        Json{{"conversations", Json::array()}});
        auto* nav = new Navigator;
        PageGlass glass(nav);
        glass.resize(width, 900);
        if (page.startsWith(QLatin1String("thread"))) {
            auto* thread = new ThreadScreen(gallery.scope.context(nav), QStringLiteral("u-8e02"),
                                            QStringLiteral("skinhunter_ekb"));
            nav->push(thread, QStringLiteral("ThreadScreen"));
            glass.show();
            QTRY_VERIFY(!thread->loading());
        } else {
            auto* screen = new MessagesScreen(gallery.scope.context(nav));
            nav->push(screen, QStringLiteral("MessagesScreen"));
            glass.show();
            // Waited for on every page but the thread, also on those that go on to another tab, so
            // that the first load is over before anything else is opened.
            QTRY_VERIFY(screen->chatsTab()->shownState() != QLatin1String("loading"));
            if (page.startsWith(QLatin1String("rename"))) {
                // Started without waiting for its end. The field's appearance is the sign that the
                // dialog is up and can be drawn.
                launch(screen->rename());
                QTRY_VERIFY(glass.findChild<QWidget*>(QStringLiteral("rename-field")));
            } else if (page.startsWith(QLatin1String("menu"))) {
                screen->tabs()->setCurrentIndex(MessagesScreen::community);
                // The posts are an optional that stays empty until they have loaded, so it must be
                // filled before front() is read below. The demo also has to give at least one
                // post.
                QTRY_VERIFY(screen->communityTab()->posts().has_value());
                // The operator's menu on another's post: both entries.
                CommunityPost post = screen->communityTab()->posts()->front();
                // Changes a local copy only; the post in the list behind the menu keeps its own
                // rights.
                post.canDelete = true;
                launch(screen->communityTab()->postMenu(post));
                QTRY_VERIFY(glass.findChild<QWidget*>(QStringLiteral("post-menu")));
            } else if (page.startsWith(QLatin1String("common"))) {
                screen->tabs()->setCurrentIndex(MessagesScreen::community);
                QTRY_VERIFY(screen->communityTab()->posts().has_value());
            } else if (page.startsWith(QLatin1String("people"))) {
                screen->tabs()->setCurrentIndex(MessagesScreen::people);
                QTRY_VERIFY(screen->peopleTab()->people().has_value());
            }
        }
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        // Handling one event can post others, such as a new layout after a resize. Several rounds
        // let these follow-ups run before the grab.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        // The first arg() fills %1 and %2 together and the second fills %3, which gives for
        // example messages-thread-en-dark-420.png.
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/messages-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryMessagesTest);
#include "tst_gallery_messages.moc"

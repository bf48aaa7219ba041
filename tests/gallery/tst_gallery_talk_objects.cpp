// Builds the thread (the demo's conversation with «Марина К.») and the messages object (its
// conversations tab) over the demo's own answers in the light and dark looks, at 1280 and 420 px,
// and saves each as a PNG under the build folder (gallery/objects-thread-*, objects-messages-*),
// for people to look at.
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/messages/messages_object.h"
#include "objects/messages/thread_object.h"
#include "state/messages_controller.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryTalkObjectsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        qputenv("TZ", "Europe/Moscow");
        tzset();
    }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void talk_data() { test::galleryRows({.pages = {QStringLiteral("thread"), QStringLiteral("messages")}}); }
    void talk() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 10, 2), QTime(15, 0), Qt::UTC));
        scope.serveEveryDemoGet();
        test::ObjectGalleryPage shot(width);
        if (page == QLatin1String("thread")) {
            auto* object = new ThreadObject(QStringLiteral("u-4c19"), QString::fromUtf8("Марина К."));
            QSignalSpy loaded(object, &ThreadObject::loaded);
            shot.show(object);
            QVERIFY(loaded.wait(10000));
        } else {
            shot.show(new MessagesObject);
            MessagesController& messages = holder<MessagesController>();
            QVERIFY(QTest::qWaitFor([&] { return !messages.state().loading && !messages.state().conversations.empty(); },
                                    10000));
        }
        QVERIFY(shot.save(QStringLiteral("%1").arg(page), look, width));
    }
};

QUANDREL_TEST(GalleryTalkObjectsTest);
#include "tst_gallery_talk_objects.moc"

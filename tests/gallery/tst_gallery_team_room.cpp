// Builds the team room and the team board over the demo's own answers (the demo user a member)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-team-room-*, objects-team-board-*), for people to look at.
#include <QScrollArea>
#include <QtTest>

#include "gallery_support.h"
#include "object_gallery.h"
#include "objects/team/team_board_object.h"
#include "objects/team/team_room_object.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryTeamRoomTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void pages_data() { test::galleryRows({.pages = {QStringLiteral("team-room"), QStringLiteral("team-board")}}); }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope scope(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        scope.serveDemo({"/team/overview"});
        test::ObjectGround ground(width, 1400);
        QWidget* object = nullptr;
        if (page == QLatin1String("team-room")) object = new TeamRoomObject;
        else object = new TeamBoardObject;
        QSignalSpy loaded(object, SIGNAL(loaded()));
        ground.add(object);
        ground.page.show();
        QVERIFY(loaded.wait(10000));
        QVERIFY(ground.save(QStringLiteral("objects-%1-%2-%3.png").arg(page, look).arg(width)));
    }
};

QUANDREL_TEST(GalleryTeamRoomTest);
#include "tst_gallery_team_room.moc"

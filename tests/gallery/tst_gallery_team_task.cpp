// Builds the team task object of task 53 over the demo's answers (the demo's user a member of the
// team, as the overview names him) in the light and dark looks, at 1280 and 420 px, and saves each
// as a PNG under the build folder (gallery/objects-team-task-*), for people to look at.
#include <QtTest>

#include "object_gallery.h"
#include "objects/team/team_task_object.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryTeamTaskTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void task_data() { test::galleryRows({}); }
    void task() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveDemo({"/team/tasks/53", "/team/overview"});
        test::ObjectGalleryPage shown(width);
        auto* task = new TeamTaskObject(53);
        QSignalSpy loaded(task, &TeamTaskObject::loaded);
        QSignalSpy me(task, &TeamTaskObject::meRead);
        shown.show(task, false);
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        QVERIFY(me.count() > 0 || me.wait(10000));
        QVERIFY(shown.save(QStringLiteral("team-task"), look, width));
    }
};

QUANDREL_TEST(GalleryTeamTaskTest);
#include "tst_gallery_team_task.moc"

// Builds the team proposal object of proposal 44 over the demo's answers (the demo's user a member
// of the team, as the overview names him) in the light and dark looks, at 1280 and 420 px, and
// saves each as a PNG under the build folder, for people to look at: as it opens
// (gallery/objects-team-proposal-*) and with its passport, its files and one file's diff unfolded
// (gallery/objects-team-proposal-unfolded-*).
#include <QtTest>

#include "object_gallery.h"
#include "objects/framework/obj_pieces.h"
#include "objects/team/passport_views.h"
#include "objects/team/team_proposal_object.h"
#include "panel_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

bool gtpUnfold(QWidget* root, const QString& key) {
    QWidget* head = test::shownChild<QWidget>(root, QStringLiteral("fold-") + key);
    auto* fold = head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
    if (!fold) return false;
    if (!fold->isOpen()) fold->toggle();
    return true;
}

}  // namespace

class GalleryTeamProposalTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void proposal_data() { test::galleryRows({{QStringLiteral("shut"), QStringLiteral("unfolded")}}); }
    void proposal() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveDemo({"/team/proposals/44", "/team/proposals/44/diff", "/team/overview"});
        test::ObjectGalleryPage shown(width);
        auto* proposal = new TeamProposalObject(44);
        QSignalSpy loaded(proposal, &TeamProposalObject::loaded);
        QSignalSpy me(proposal, &TeamProposalObject::meLoaded);
        shown.show(proposal, false);
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        QVERIFY(me.count() > 0 || me.wait(10000));
        const bool unfolded = page == QLatin1String("unfolded");
        if (unfolded) {
            QVERIFY(gtpUnfold(proposal, QStringLiteral("passport")));
            QVERIFY(gtpUnfold(proposal, QStringLiteral("files")));
            auto* row = test::shownChild<ObjRow>(proposal, QStringLiteral("team-file-backend/pricing/floor.ts"));
            QVERIFY(row);
            row->tap();
            QTRY_VERIFY(proposal->findChild<FilePatch*>() && proposal->findChild<FilePatch*>()->block());
        }
        QVERIFY(shown.save(unfolded ? QStringLiteral("team-proposal-unfolded") : QStringLiteral("team-proposal"), look,
                           width));
    }
};

QUANDREL_TEST(GalleryTeamProposalTest);
#include "tst_gallery_team_proposal.moc"

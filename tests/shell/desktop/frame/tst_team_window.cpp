// The team workspace in a desk window lays its content out at the window's size, not the app
// window's: its readable column and its tab pills fill the window, and follow it when it is
// resized or maximized. The pictures land beside the bundle, in "desk-windows".
#include <QtTest>

#include "demo_desk.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/paced_animation.h"
#include "screens/team/team_screen.h"
#include "screens/team/team_views.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;

namespace {

QRect rectIn(const QWidget* w, const QWidget* in) { return QRect(w->mapTo(in, QPoint(0, 0)), w->size()); }

// The readable column for a screen of that width (the team's own side room, smaller under 600,
// at most 860 between) inside the room a list gives it.
int readableWidth(int screenWidth, int room) {
    const int side = screenWidth < 600 ? 10 : 16;
    const QMargins m = readableInsets(screenWidth, QMargins(side, 0, side, 0));
    return room - m.left() - m.right();
}

// The room the open proposals' list gives its rows.
int listRoom(const QWidget* heading) {
    for (const QWidget* w = heading; w; w = w->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) return area->viewport()->width();
    return -1;
}

// Every tab pill stands whole inside the screen and inside what its row shows.
QString cutPill(const TeamScreen* team) {
    const auto* row = team->findChild<QWidget*>(QStringLiteral("team-tabs"));
    if (!row) return QStringLiteral("no pills");
    for (const TeamPill* pill : row->findChildren<TeamPill*>()) {
        const QRect r = rectIn(pill, team);
        if (!team->rect().contains(r) || pill->visibleRegion().boundingRect().size() != pill->size())
            return pill->objectName();
    }
    return {};
}

}  // namespace

class TstTeamWindow final : public QObject {
    Q_OBJECT

    // The open proposals' heading spans the tab's readable column.
    static QWidget* heading(const TeamScreen* team) {
        auto* heading = team->findChild<QWidget*>(QStringLiteral("team-proposals-open"));
        return heading && heading->isVisible() ? heading : nullptr;
    }
    static int columnWidth(const TeamScreen* team) {
        const QWidget* h = heading(team);
        return h ? h->width() : -1;
    }
    static int readableColumn(const TeamScreen* team) {
        const QWidget* h = heading(team);
        return h ? readableWidth(team->width(), listRoom(h)) : -2;
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }

    void cleanup() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void contentFillsTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("language");
        for (const int width : {1600, 420})
            for (const char* look : {"dark", "light"})
                for (const char* language : {"ru", "en"})
                    QTest::addRow("%d %s %s", width, look, language) << width << QString::fromLatin1(look)
                                                                    << QString::fromLatin1(language);
    }
    void contentFillsTheWindow() {
        QFETCH(int, width);
        QFETCH(QString, look);
        QFETCH(QString, language);
        test::DemoDesk desk(true);
        Preferences& prefs = desk.f.scope->get<Preferences>();
        // The look and the language the device keeps: the app restores them at start.
        prefs.setString("theme_mode", look);
        prefs.setString("locale", language);
        desk.open(QSize(width, 1000));
        if (QTest::currentTestFailed()) return;
        QVERIFY(desk.comesToRest());
        const std::optional<ShellApp> app = shellAppById(desk.shell->allApps(), QStringLiteral("team"));
        QVERIFY(app);
        desk.shell->openApp(*app);
        TeamScreen* team = nullptr;
        QTRY_VERIFY((team = desk.root->findChild<TeamScreen*>()) && team->isVisible());
        QTRY_VERIFY(columnWidth(team) > 0);
        QVERIFY(desk.comesToRest());
        const QString name = QStringLiteral("/team-window-%1-%2-%3").arg(language, look).arg(width);
        const auto picture = [&](const QString& step) {
            QVERIFY(test::savePng(desk.root->grab().toImage(), test::galleryDir("desk-windows") + name + step + ".png"));
        };
        if (width == 1600) QCOMPARE(team->width(), 1080);
        QCOMPARE(columnWidth(team), readableColumn(team));
        QCOMPARE(cutPill(team), QString());
        picture(QString());
        if (width < 1600) return;  // a narrow desk shows its one window whole, with no edges to drag
        const auto* counts = team->findChild<QWidget*>(QStringLiteral("team-counts"));
        QVERIFY(counts);
        QCOMPARE(counts->contentsMargins().left(), readableInsets(team->width(), QMargins(16, 0, 16, 0)).left());

        // Narrowed from its edge, the window's content follows it.
        const int id = desk.shell->controller().shown().first()->id;
        desk.shell->controller().resizeBy(id, QPointF(-400, 0), 1, 0);
        desk.shell->controller().resizeEnd(id);
        QTRY_VERIFY(team->width() < 1080);
        QVERIFY(desk.comesToRest());
        QTRY_COMPARE(columnWidth(team), readableColumn(team));
        QCOMPARE(cutPill(team), QString());
        picture(QStringLiteral("-narrowed"));

        // Maximized, it keeps to the readable column of the whole desk.
        desk.shell->controller().toggleMaximize(id);
        QTRY_VERIFY(team->width() > 1080);
        QVERIFY(desk.comesToRest());
        QTRY_COMPARE(columnWidth(team), readableColumn(team));
        QCOMPARE(cutPill(team), QString());
        picture(QStringLiteral("-maximized"));
    }
};

QUANDREL_TEST(TstTeamWindow);
#include "tst_team_window.moc"

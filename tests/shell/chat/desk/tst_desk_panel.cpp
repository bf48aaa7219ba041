// A section panel on a desk page: built once the page is first shown, held back while the page
// is off screen and rebuilt once when it is seen again, listening to the host it stands under.
#include <QVBoxLayout>
#include <QtTest>

#include "scope_fixture.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/chat/desk/desk_panel.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

std::unique_ptr<ShellLive> bareLive() {
    return std::make_unique<ShellLive>(nullptr, [] { return std::shared_ptr<ApiClient>(); });
}

// A host over a page in its seen scope, as the desk stands above a page or a pane.
struct PageFixture {
    std::unique_ptr<ShellLive> live = bareLive();
    DeskSeenFlag flag;
    std::unique_ptr<InlineHost> host;
    QWidget* page = new QWidget;
    PageFixture() {
        InlineServices services;
        services.live = live.get();
        host = std::make_unique<InlineHost>(services);
        host->setChild(new DeskSeen(&flag, page));
        new QVBoxLayout(page);
        host->resize(400, 300);
    }
};

}  // namespace

class TstDeskPanel final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Changes while the page is off screen make one rebuild when it is seen again, however
    // many there were; changes while it is seen rebuild at once.
    void heldBackOffScreen_data() {
        QTest::addColumn<int>("unseenChanges");
        QTest::addColumn<int>("afterSeen");
        QTest::newRow("none missed") << 0 << 1;
        QTest::newRow("one missed") << 1 << 2;
        QTest::newRow("three missed") << 3 << 2;
    }
    void heldBackOffScreen() {
        QFETCH(int, unseenChanges);
        QFETCH(int, afterSeen);
        test::ScopeFixture scope;
        PageFixture f;
        int builds = 0;
        InlineViewLine line{QStringLiteral("sales"), QStringLiteral("Продажи за 7 дней"), [&builds]() -> QWidget* {
                                ++builds;
                                return new QWidget;
                            }};
        // The body is put together first and placed on the page afterwards, as pages are.
        auto* body = new QWidget;
        auto* panel = static_cast<DeskPanel*>(deskPanelOf(line, body));
        new QVBoxLayout(body);
        body->layout()->addWidget(panel);
        f.page->layout()->addWidget(body);
        QCOMPARE(builds, 0);
        f.host->show();
        QCOMPARE(builds, 1);
        QVERIFY(panel->live());
        f.flag.setSeen(false);
        for (int i = 0; i < unseenChanges; ++i) Q_EMIT f.live->changed();
        QCOMPARE(builds, 1);
        f.flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        f.flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        Q_EMIT f.live->changed();
        QCOMPARE(builds, afterSeen + 1);
    }

    // Moved to another page under another host (a page into a pane), the panel follows that
    // host's store and that page's flag.
    void movedFollowsItsPlace() {
        test::ScopeFixture scope;
        PageFixture a;
        PageFixture b;
        int builds = 0;
        InlineViewLine line{QStringLiteral("skins"), QStringLiteral("Ваши скины"), [&builds]() -> QWidget* {
                                ++builds;
                                return new QWidget;
                            }};
        QWidget* panel = deskPanelOf(line);
        a.page->layout()->addWidget(panel);
        a.host->show();
        b.host->show();
        QCOMPARE(builds, 1);
        b.page->layout()->addWidget(panel);
        panel->show();
        Q_EMIT a.live->changed();
        QCOMPARE(builds, 1);
        b.flag.setSeen(false);
        Q_EMIT b.live->changed();
        QCOMPARE(builds, 1);
        b.flag.setSeen(true);
        QCOMPARE(builds, 2);
    }
};

QUANDREL_TEST(TstDeskPanel);
#include "tst_desk_panel.moc"

// Every section window shows its own screen, not an object panel and not a placeholder.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"

using namespace quandrel;

// A section key goes through buildSectionPage and comes back as a widget whose runtime class is
// compared by name, so a row fails both when a section gets the wrong screen and when it falls
// back to the placeholder.
class TstSectionObjects final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsShowTheirScreen_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("screen");
        QTest::newRow("skins") << "skins" << "quandrel::SkinsScreen";
        QTest::newRow("steam") << "steam" << "quandrel::SteamArbitrageScreen";
        QTest::newRow("notifications") << "notifications" << "quandrel::NotificationHistoryScreen";
        QTest::newRow("messages") << "messages" << "quandrel::MessagesScreen";
        // Two keys, report and summary, share one screen, so both rows expect the same class name.
        QTest::newRow("report") << "report" << "quandrel::OverviewScreen";
        QTest::newRow("summary") << "summary" << "quandrel::OverviewScreen";
        QTest::newRow("business") << "business" << "quandrel::BusinessScreen";
        QTest::newRow("analytics") << "analytics" << "quandrel::AnalyticsHubScreen";
    }
    void windowsShowTheirScreen() {
        QFETCH(QString, section);
        QFETCH(QString, screen);
        test::ScopeFixture f;
        // className() gives the namespace-qualified name, hence the prefix in the rows. The page
        // is declared after the fixture, so it is destroyed first, while its context still exists.
        std::unique_ptr<QWidget> page(buildSectionPage(section, f.context()));
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), screen);
        QVERIFY(!qobject_cast<PlaceholderScreen*>(page.get()));
    }
};

QUANDREL_TEST(TstSectionObjects);
#include "tst_section_objects.moc"

// A section whose screen is not built yet opens its object panel in its window, under the
// screen's own name; a section with no object keeps its placeholder.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"

using namespace quandrel;

class TstSectionObjects final : public QObject {
    Q_OBJECT
    AppLocalizationsRu _ru;

private Q_SLOTS:
    void windowsShowTheirObject_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("object");
        QTest::newRow("skins") << "skins" << "SkinsScreen" << "quandrel::SkinsObject";
        QTest::newRow("steam") << "steam" << "SteamArbitrageScreen" << "quandrel::SteamObject";
        QTest::newRow("notifications") << "notifications" << "NotificationHistoryScreen" << "quandrel::NotificationsObject";
        QTest::newRow("messages") << "messages" << "MessagesScreen" << "quandrel::MessagesObject";
    }
    void windowsShowTheirObject() {
        QFETCH(QString, section);
        QFETCH(QString, screen);
        QFETCH(QString, object);
        test::ScopeFixture f;
        QList<ShellApp> apps = shellApps(_ru, false, std::nullopt) + shellInnerApps(_ru);
        const auto app = shellAppById(apps, section);
        QVERIFY(app);
        std::unique_ptr<QWidget> page(app->builder(f.context()));
        QVERIFY(page);
        QCOMPARE(page->objectName(), screen);
        bool found = false;
        for (QObject* o : page->findChildren<QObject*>())
            if (QString::fromLatin1(o->metaObject()->className()) == object) found = true;
        QCOMPARE(found, !object.isEmpty());
        QCOMPARE(qobject_cast<PlaceholderScreen*>(page.get()) != nullptr, object.isEmpty());
    }

    // Sections whose screens are built show them, not an object and not a placeholder.
    void windowsShowTheirScreens_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("screen");
        QTest::newRow("report") << "report" << "quandrel::OverviewScreen";
        QTest::newRow("summary") << "summary" << "quandrel::OverviewScreen";
        QTest::newRow("business") << "business" << "quandrel::BusinessScreen";
        QTest::newRow("analytics") << "analytics" << "quandrel::AnalyticsHubScreen";
    }
    void windowsShowTheirScreens() {
        QFETCH(QString, section);
        QFETCH(QString, screen);
        test::ScopeFixture f;
        std::unique_ptr<QWidget> page(buildSectionPage(section, f.context()));
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), screen);
    }
};

QUANDREL_TEST(TstSectionObjects);
#include "tst_section_objects.moc"

// The analytics hub: columns by the body's width, the seven tiles in order and their languages,
// and a tap that pushes a fresh report page each time.
#include <QLabel>
#include <QtTest>

#include "report_screen_support.h"
#include "screens/analytics/analytics_hub.h"
#include "shell/core/page_registry.h"
#include "timer_wait.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;
using namespace quandrel::test;

class TstAnalyticsHub final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void columns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("250") << 250 << 2;
        QTest::newRow("500") << 500 << 2;
        QTest::newRow("700") << 700 << 3;
        QTest::newRow("1000") << 1000 << 4;
        QTest::newRow("2400") << 2400 << 6;
    }
    void columns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(analyticsHubColumns(width), columns);
    }

    // The columns follow the body the hub is shown in; the first row holds that many tiles.
    void bodyColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("700") << 700 << 3;
        QTest::newRow("2400") << 2400 << 6;
        QTest::newRow("250") << 250 << 2;
    }
    void bodyColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        auto* hub = qobject_cast<AnalyticsHubScreen*>(buildSectionPage(QStringLiteral("analytics"), _world->context()));
        QVERIFY(hub);
        _world->navigator->resize(width, 900);
        _world->show(hub, QStringLiteral("AnalyticsHubScreen"));
        QTRY_COMPARE(hub->columns(), columns);
        const auto& tiles = hub->tiles();
        int firstRow = 0;
        for (const AnalyticsHubTile* t : tiles) firstRow += t->y() == tiles[0]->y() ? 1 : 0;
        QCOMPARE(firstRow, std::min(columns, 7));
        // Cells 1.05 times as wide as high, 14 apart.
        QVERIFY(qAbs(double(tiles[0]->width()) / tiles[0]->height() - 1.05) < 0.02);
        QCOMPARE(tiles[1]->x() - tiles[0]->geometry().right() - 1, 14);
        QVERIFY(tiles[6]->geometry().right() <= width);
    }

    // The description waits 500 ms of rest on the tile, and goes with the pointer.
    void descriptionAfterRest() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        auto* hub = qobject_cast<AnalyticsHubScreen*>(buildSectionPage(QStringLiteral("analytics"), _world->context()));
        _world->show(hub, QStringLiteral("AnalyticsHubScreen"));
        AnalyticsHubTile* tile = hub->tiles()[5];
        QCOMPARE(tile->toolTip(), QStringLiteral("Strategy, benchmark, stale listings, and sales timing"));
        DelayedTip* tip = DelayedTip::of(tile);
        QVERIFY(tip);
        QCOMPARE(tip->delayMs(), 500);
        QEvent enter(QEvent::Enter);
        auto* sign = tile->findChild<NeonGlyph*>();
        QVERIFY(sign);
        const qreal restingSide = sign->signBox().width();
        QApplication::sendEvent(tile, &enter);
        QVERIFY(tip->isPending());
        QVERIFY(tile->hovered());
        // Hovered, the sign grows to 1.05 of its room.
        QTRY_VERIFY(qAbs(sign->signBox().width() - restingSide * 1.05) <= 1.5);
        QVERIFY(passTimersDueWithin(tip->delayMs()));
        QVERIFY(!tip->isPending());
        QApplication::sendEvent(tile, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tile, &leave);
        QVERIFY(!tip->isPending());
        QVERIFY(!tile->hovered());
    }

    // A long title keeps to two lines and ends in an ellipsis.
    void titleTwoLines() {
        auto* hub = qobject_cast<AnalyticsHubScreen*>(buildSectionPage(QStringLiteral("analytics"), _world->context()));
        _world->navigator->resize(250, 900);
        _world->show(hub, QStringLiteral("AnalyticsHubScreen"));
        QTRY_COMPARE(hub->columns(), 2);
        for (const AnalyticsHubTile* t : hub->tiles()) {
            auto* title = t->findChild<QLabel*>(QStringLiteral("hub-tile-title"));
            QVERIFY(title);
            QVERIFY2(title->text().count(QLatin1Char('\n')) <= 1, qPrintable(title->text()));
            QVERIFY2(!title->text().isEmpty(), qPrintable(t->objectName()));
        }
    }

    // In English every tile but the business one is English; the order is fixed.
    void tilesInOrder_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("ru") << "ru"
                            << QStringList{"Сводка", "Бизнес", "Доходность", "Портфель", "Статистика продаж",
                                           "Здоровье продаж", "Крафты"};
        QTest::newRow("en") << "en"
                            << QStringList{"Overview", "Бизнес", "Performance", "Portfolio", "Sales stats",
                                           "Selling health", "Crafts"};
    }
    void tilesInOrder() {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        AppLocalizations::setCurrentLanguage(language);
        QStringList got;
        for (const HubTile& t : analyticsHubTiles()) got << tx(t.title);
        QCOMPARE(got, titles);
        QCOMPARE(tx(analyticsHubTiles()[1].about),
                 QString::fromUtf8("Оборот капитала, доходность по площадкам и ценам, календарь прибыли, путь денег"));
    }

    // With two columns the seven tiles make four rows, the last holding only the crafts.
    void gridRows() {
        auto* hub = qobject_cast<AnalyticsHubScreen*>(buildSectionPage(QStringLiteral("analytics"), _world->context()));
        QVERIFY(hub);
        _world->navigator->resize(420, 900);
        _world->show(hub, QStringLiteral("AnalyticsHubScreen"));
        QTRY_COMPARE(hub->columns(), 2);
        const auto& tiles = hub->tiles();
        QCOMPARE(tiles.size(), std::size_t(7));
        QTRY_VERIFY(tiles[6]->y() > tiles[4]->y());
        QCOMPARE(tiles[6]->x(), tiles[0]->x());
        QCOMPARE(tiles[5]->y(), tiles[4]->y());
        QVERIFY(qAbs(double(tiles[0]->width()) / tiles[0]->height() - 1.05) < 0.02);
    }

    // A tap pushes the tile's report; going back and tapping again makes a fresh page.
    void tapsPushFreshPages() {
        auto* hub = qobject_cast<AnalyticsHubScreen*>(buildSectionPage(QStringLiteral("analytics"), _world->context()));
        _world->show(hub, QStringLiteral("AnalyticsHubScreen"));
        QTRY_VERIFY(hub->tiles()[1]->width() > 0);
        QTest::mouseClick(hub->tiles()[1], Qt::LeftButton);
        QCOMPARE(_world->topName(), QString("BusinessScreen"));
        QPointer<QWidget> first = _world->top();
        QVERIFY(_world->navigator->pop());
        QTRY_VERIFY(!first);
        hub->open(1);
        QCOMPARE(_world->topName(), QString("BusinessScreen"));
        QVERIFY(_world->top() != nullptr);
        // Every tile opens a page under its route's name.
        const QStringList routes{"OverviewScreen", "BusinessScreen", "PerformanceScreen", "PortfolioScreen",
                                 "SalesStatsScreen", "SellingHealthScreen", "CraftAdvisorScreen"};
        for (int i = 0; i < 7; ++i) {
            _world->navigator->popToFirst();
            hub->open(i);
            QCOMPARE(_world->topName(), routes[i]);
            QVERIFY(_world->top());
        }
    }
};

QUANDREL_TEST(TstAnalyticsHub);
#include "tst_analytics_hub.moc"

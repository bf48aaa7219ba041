/*
 * Checks quandrel::scaledWindowRect against a table of DPI values, always from position (10, 10)
 * and size 1280x720. Each row expects position and size multiplied by dpi / 96 with the fraction
 * cut off.
 */
#include <QTest>

#include "test_registry.h"
#include "window_geometry.h"

class TestWindowGeometry final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scalesAndDropsFractions_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("100 %") << 96 << QRect(10, 10, 1280, 720);
        QTest::newRow("125 %") << 120 << QRect(12, 12, 1600, 900);
        QTest::newRow("150 %") << 144 << QRect(15, 15, 1920, 1080);
        QTest::newRow("175 %, 17.5 truncated") << 168 << QRect(17, 17, 2240, 1260);
        QTest::newRow("200 %") << 192 << QRect(20, 20, 2560, 1440);
        // 107 / 96 is about 1.1146, so 1280 gives 1426.67 and 720 gives 802.5; rounding would
        // yield 1427 and fail.
        QTest::newRow("fractions dropped, not rounded") << 107 << QRect(11, 11, 1426, 802);
    }
    void scalesAndDropsFractions() {
        QFETCH(int, dpi);
        QFETCH(QRect, expected);
        QCOMPARE(quandrel::scaledWindowRect(QPoint(10, 10), QSize(1280, 720), dpi), expected);
    }
};

QUANDREL_TEST(TestWindowGeometry);
#include "tst_window_geometry.moc"

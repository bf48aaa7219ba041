// The heights kept by width: a width asked again is answered from what was kept, a new width is
// worked out, the longest-kept width gives way when all places are taken, and nothing kept
// survives a clear.
#include <QtTest>

#include "test_registry.h"
#include "widgets/kit/width_heights.h"

using namespace quandrel;

class WidthHeightsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row asks the widths in order (a clear where the width is 0) and says which asks had
    // to work the height out.
    void asks_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<bool>>("worked");
        QTest::newRow("first ask") << QList<int>{120} << QList<bool>{true};
        QTest::newRow("same width again") << QList<int>{120, 120, 120} << QList<bool>{true, false, false};
        QTest::newRow("a changed width") << QList<int>{120, 240, 120, 240} << QList<bool>{true, true, false, false};
        QTest::newRow("four widths all kept")
            << QList<int>{10, 20, 30, 40, 10, 20, 30, 40}
            << QList<bool>{true, true, true, true, false, false, false, false};
        QTest::newRow("a fifth width puts out the first")
            << QList<int>{10, 20, 30, 40, 50, 20, 30, 40, 50, 10}
            << QList<bool>{true, true, true, true, true, false, false, false, false, true};
        QTest::newRow("cleared: worked out again") << QList<int>{120, 240, 0, 120, 240, 120}
                                                   << QList<bool>{true, true, false, true, true, false};
    }
    void asks() {
        QFETCH(QList<int>, widths);
        QFETCH(QList<bool>, worked);
        WidthHeights kept;
        int shape = 1;  // what the heights depend on; a clear stands for its change
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int w = widths[i];
            if (w == 0) {
                kept.clear();
                ++shape;
                QCOMPARE(kept.size(), 0);
                QVERIFY(!kept.find(120));
                continue;
            }
            bool didWork = false;
            const int h = kept.get(w, [&](int width) {
                didWork = true;
                return width * shape + 1;
            });
            QCOMPARE(didWork, worked[i]);
            QCOMPARE(h, w * shape + 1);  // never a height of another width or an older shape
        }
    }

    // Any value may be kept by width, e.g. the lines of a text.
    void keepsOtherValues() {
        WidthKept<QStringList, 2> lines;
        lines.keep(100, {QStringLiteral("one"), QStringLiteral("two")});
        lines.keep(300, {QStringLiteral("one two")});
        QCOMPARE(*lines.find(100), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
        lines.keep(100, {QStringLiteral("again")});  // kept anew in its own place
        QCOMPARE(*lines.find(100), QStringList{QStringLiteral("again")});
        QCOMPARE(*lines.find(300), QStringList{QStringLiteral("one two")});
        QCOMPARE(lines.size(), 2);
    }
};

QUANDREL_TEST(WidthHeightsTest);
#include "tst_width_heights.moc"

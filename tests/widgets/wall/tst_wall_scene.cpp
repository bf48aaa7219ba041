// The wall scene: its key, the pool alone where there is no skyline or no horizon in the
// picture, and a skyline that is the same on every render, keeps clear of the dorudod and keeps
// its draws in order.
#include <QPainter>
#include <QTest>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/wall_scene.h"

using namespace quandrel;

namespace {

// Paints the scene over an opaque ground colour, so a pixel the scene leaves alone still compares
// equal to 0x05, 0x07, 0x0B. The painter is ended before the image is handed out. The size must
// not be empty, since a null image cannot be painted on.
QImage sceneImage(const WallScene& scene, QSize size, QPointF focus, qreal radius) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x05, 0x07, 0x0B));
    QPainter p(&image);
    scene.paint(p, QSizeF(size), focus, radius);
    p.end();
    return image;
}

}  // namespace

// Two routes are used: skylineFor() returns the layout as numbers, which lets sites, windows and
// reflections be checked without painting, while sceneImage() checks the pixels that paint()
// leaves. Both take the same size, focus and radius, so a layout can be set against its picture.
class WallSceneTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The key is "plaza", the skyline flag as a word, a colon and the colour's ARGB value in
    // decimal: 0xFF2EE6F0 is 4281263856. A change to this format changes the hash as well, as
    // keys() ties the two together.
    void keys_data() {
        QTest::addColumn<bool>("skyline");
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("key");
        QTest::newRow("cyan with skyline") << true << uint(0xFF2EE6F0) << QStringLiteral("plazatrue:4281263856");
        QTest::newRow("green with skyline") << true << uint(0xFF45E89A) << QStringLiteral("plazatrue:4282771610");
        QTest::newRow("red, compact") << false << uint(0xFFFF4F73) << QStringLiteral("plazafalse:4294922099");
    }
    void keys() {
        QFETCH(bool, skyline);
        QFETCH(uint, color);
        QFETCH(QString, key);
        const WallScene scene(skyline, QColor::fromRgba(color));
        QCOMPARE(scene.key(), key);
        QVERIFY(scene == WallScene(skyline, QColor::fromRgba(color)));
        QCOMPARE(qHash(scene), qHash(key));
        QVERIFY(!(scene == WallScene(!skyline, QColor::fromRgba(color))));
        // Flipping one bit of the blue channel, 0xF0 to 0xE0 for the cyan row, is enough to make
        // another scene.
        QVERIFY(!(scene == WallScene(skyline, QColor::fromRgba(color ^ 0x10))));
    }

    // With no skyline, or a horizon outside the picture, only the pool is painted: the same
    // pixels as the scene without a skyline.
    void poolAloneWithoutAHorizon_data() {
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("radius");
        // The horizon lies 1.62 radii under the focus. Here it is 119 + 81 = 200, exactly the
        // picture's height, and in the third row exactly 0. Both edges count as outside, so a
        // skyline needs a horizon strictly between them.
        QTest::newRow("horizon at the bottom edge") << QPointF(320, 200 - 1.62 * 50) << qreal(50);
        QTest::newRow("horizon below the picture") << QPointF(320, 190) << qreal(50);
        QTest::newRow("horizon at the top edge") << QPointF(320, -1.62 * 50) << qreal(50);
        QTest::newRow("horizon above the picture") << QPointF(320, -200) << qreal(50);
    }
    void poolAloneWithoutAHorizon() {
        QFETCH(QPointF, focus);
        QFETCH(qreal, radius);
        const QSize size(640, 200);
        const QColor green = QColor::fromRgba(tone::green);
        QCOMPARE(sceneImage(WallScene(true, green), size, focus, radius),
                 sceneImage(WallScene(false, green), size, focus, radius));
        QVERIFY(WallScene::skylineFor(QSizeF(size), focus, radius).sites.isEmpty());
    }

    void poolStaysUnderTheDorudod() {
        const QSize size(640, 400);
        const QPointF focus(320, 120);
        const qreal x = 40;
        const QImage image = sceneImage(WallScene(false, QColor::fromRgba(tone::yellow)), size, focus, x);
        const QRgb ground = qRgb(0x05, 0x07, 0x0B);
        // Lit at the pool's centre, 0.84 radii under the focus; untouched outside its flat circle.
        QVERIFY(image.pixel(320, int(120 + 0.84 * x)) != ground);
        // The flat circle's bounding box: 2.6 radii to each side and 0.78 radii up and down from a
        // centre 0.84 radii under the focus. With x = 40 it spans 216 to 424 across and 122.4 to
        // 184.8 down, so its top stays just below the focus at 120.
        const QRectF pool(focus.x() - 2.6 * x, focus.y() + 0.84 * x - 0.78 * x, 5.2 * x, 1.56 * x);
        // Every seventh pixel each way is sampled. The box is widened by one pixel for soft edges,
        // and pixels inside it are not compared, not even in the corners the circle leaves free.
        for (int y = 0; y < size.height(); y += 7)
            for (int px = 0; px < size.width(); px += 7)
                if (!pool.adjusted(-1, -1, 1, 1).contains(px, y)) QCOMPARE(image.pixel(px, y), ground);
    }

    void skylineIsTheSameEveryTime() {
        const QSize size(1920, 1080);
        const QPointF focus(972, 540);
        const WallScene scene(true, QColor::fromRgba(tone::green));
        const QImage first = sceneImage(scene, size, focus, 150);
        QCOMPARE(sceneImage(scene, size, focus, 150), first);
        const SkylineLayout a = WallScene::skylineFor(QSizeF(size), focus, 150);
        const SkylineLayout b = WallScene::skylineFor(QSizeF(size), focus, 150);
        QVERIFY(!a.buildings.isEmpty());
        QCOMPARE(a.buildings, b.buildings);
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // b.windows[i] in range below.
        QCOMPARE(a.windows.size(), b.windows.size());
        for (int i = 0; i < a.windows.size(); ++i) {
            QCOMPARE(a.windows[i].centre, b.windows[i].centre);
            QCOMPARE(a.windows[i].color, b.windows[i].color);
        }
        // A fresh sequence starts over from the seed.
        SkylineDraws one, two;
        for (int i = 0; i < 50; ++i) {
            const double v = one.next();
            QCOMPARE(v, two.next());
            // The upper bound is exclusive; the strict upper limits on widths in skylineShape()
            // depend on it.
            QVERIFY(v >= 0 && v < 1);
        }
    }

    void skylineShape_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("full HD") << QSizeF(1920, 1080) << QPointF(972, 540) << qreal(150);
        QTest::newRow("1280 x 720") << QSizeF(1304, 744) << QPointF(652, 312) << qreal(110);
        QTest::newRow("4K, dorudod left") << QSizeF(3840, 2160) << QPointF(900, 900) << qreal(260);
        // With radius 12 the sites are only 1.2 to 4.8 pixels wide, and this is the one row where
        // the window side falls back to its minimum of 1.
        QTest::newRow("small radius") << QSizeF(800, 600) << QPointF(400, 200) << qreal(12);
    }
    void skylineShape() {
        QFETCH(QSizeF, size);
        QFETCH(QPointF, focus);
        QFETCH(qreal, radius);
        const qreal x = radius;
        const SkylineLayout city = WallScene::skylineFor(size, focus, x);
        QCOMPARE(city.horizon, focus.y() + 1.62 * x);
        QVERIFY(!city.sites.isEmpty());
        // The sites run edge to edge from a tenth of a radius left of the picture past its right.
        QCOMPARE(city.sites.first().left, -0.1 * x);
        for (int i = 1; i < city.sites.size(); ++i)
            QVERIFY(qFuzzyCompare(city.sites[i].left, city.sites[i - 1].left + city.sites[i - 1].width));
        // The last site begins inside the picture and ends at or past its right edge: the row
        // covers the full width, and no site is added after the edge is reached.
        QVERIFY(city.sites.last().left < size.width());
        QVERIFY(city.sites.last().left + city.sites.last().width >= size.width());

        int buildings = 0;
        for (const auto& site : city.sites) {
            // A width is (0.3 * draw + 0.1) radii with a draw from 0 up to but not including 1.
            // For x = 150 that is from 15 to just under 60 pixels.
            QVERIFY(site.width >= 0.1 * x && site.width < 0.4 * x);
            // Distance from the site's centre to the focus, in radii. It sorts sites into three
            // bands: bare below 1.8, low from 1.8 to 3.2, full from 3.2 on. For x = 150 the
            // borders lie 270 and 480 pixels from the focus.
            const qreal q = std::abs(site.left + site.width / 2 - focus.x()) / x;
            if (q < 1.8) QCOMPARE(site.height, 0.0);  // nothing right under the dorudod
            if (q >= 3.2) QVERIFY(site.height >= 0.06 * x);
            if (q >= 1.8 && q < 3.2) QVERIFY(site.height <= 0.15 * x);  // low ones beside it
            QVERIFY(site.windowCount >= 0 && site.windowCount <= 4);
            QVERIFY(site.windowsLit <= site.windowCount);
            if (site.height > 0) ++buildings;
        }
        // A bare site stays in the list of sites with height 0 but gets no building, so the two
        // lists differ in length and must not be indexed alike.
        QCOMPARE(city.buildings.size(), buildings);

        // The side scales with the radius but never falls below one pixel: 1.8 for x = 150, while
        // 0.144 for x = 12 becomes 1.
        const qreal k = std::max(0.012 * x, 1.0);
        QCOMPARE(city.windowSide, k);
        for (const auto& window : city.windows) {
            // window.site is an index into city.sites, not into city.buildings.
            const auto& site = city.sites.at(window.site);
            QVERIFY(site.height > 0);
            QVERIFY(window.centre.x() > site.left && window.centre.x() < site.left + site.width);
            QVERIFY(window.centre.y() > city.horizon - site.height - city.gap);
            QVERIFY(window.centre.y() < city.horizon);
            QVERIFY(window.color == tone::cyan || window.color == tone::pink || window.color == tone::yellow);
        }
        // Every third window, from the first, casts a reflection below the horizon.
        QCOMPARE(city.reflections.size(), (city.windows.size() + 2) / 3);
        for (int i = 0; i < city.reflections.size(); ++i) {
            const auto& window = city.windows.at(3 * i);
            const QRectF band = city.reflections[i].band;
            QCOMPARE(city.reflections[i].color, window.color);
            QCOMPARE(band.center().x(), window.centre.x());
            QCOMPARE(band.width(), 2 * k);
            QVERIFY(band.top() > city.horizon);
            // The small allowance covers rounding where the height sits right at its lower limit.
            // For x = 150 the heights run from 37.5 to just under 105.
            QVERIFY(band.height() >= 0.25 * x - 1e-9 && band.height() < 0.7 * x);
        }
    }

    // A building hidden beside the dorudod still takes its height draw: with the first site
    // under the focus, the second site's width is the third draw of the sequence.
    void hiddenBuildingsStillDraw() {
        const qreal x = 100;
        SkylineDraws draws;
        const double first = draws.next();
        (void)draws.next();  // the hidden building's height
        const double third = draws.next();
        const qreal firstWidth = (0.3 * first + 0.1) * x;
        // Puts the focus on the centre of the first site, which starts at -0.1 radii. Its distance
        // is then 0, inside the bare band.
        const QPointF focus(-0.1 * x + firstWidth / 2, 100);
        const SkylineLayout city = WallScene::skylineFor(QSizeF(1000, 600), focus, x);
        QVERIFY(city.sites.size() > 2);
        QCOMPARE(city.sites[0].height, 0.0);
        QCOMPARE(city.sites[0].windowCount, 0);
        // If the hidden building skipped its height draw, this width would come from the second
        // draw and every later site would shift with it.
        QVERIFY(qFuzzyCompare(city.sites[1].width, (0.3 * third + 0.1) * x));
    }

    // Windows of low buildings near the dorudod are rarer than those of full ones.
    void lowBuildingsHaveFewerWindows() {
        const qreal x = 150;
        const QPointF focus(1920, 300);
        const SkylineLayout city = WallScene::skylineFor(QSizeF(3840, 1080), focus, x);
        qreal lowArea = 0, fullArea = 0;
        int lowWindows = 0, fullWindows = 0;
        for (const auto& site : city.sites) {
            const qreal q = std::abs(site.left + site.width / 2 - focus.x()) / x;
            if (q >= 1.8 && q < 3.2) {
                // Despite the names, the sums hold site widths, so the last check compares windows
                // per pixel of skyline. The draws repeat on every run, so this comparison cannot
                // pass once and fail the next time.
                lowArea += site.width;
                lowWindows += site.windowCount;
            } else if (q >= 3.2) {
                fullArea += site.width;
                fullWindows += site.windowCount;
            }
        }
        // Both bands must contain sites, or the divisions below would be by zero.
        QVERIFY(lowArea > 0 && fullArea > 0);
        QVERIFY(lowWindows / lowArea < fullWindows / fullArea);
    }

    // A zero or absurd radius paints nothing and never loops forever.
    void degenerateInputs_data() {
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QSize>("size");
        QTest::newRow("zero radius") << qreal(0) << QSize(400, 300);
        QTest::newRow("negative radius") << qreal(-5) << QSize(400, 300);
        // Here the horizon is at 0.00162, inside the picture, so the radius itself has to be
        // refused. Sites under 0.0004 pixels wide would need over a million steps to cross 400
        // pixels.
        QTest::newRow("sub-pixel radius") << qreal(0.001) << QSize(400, 300);
        QTest::newRow("no area") << qreal(40) << QSize(0, 0);
        // Ordered comparisons with NaN are false, so a check such as radius <= 0 alone would let
        // this value through.
        QTest::newRow("not a number") << qreal(std::nan("")) << QSize(400, 300);
    }
    void degenerateInputs() {
        QFETCH(qreal, radius);
        QFETCH(QSize, size);
        QVERIFY(WallScene::skylineFor(QSizeF(size), QPointF(200, 0), radius).sites.isEmpty());
        // A 0 x 0 QImage is null: it has no pixel to read, so this row ends with the layout check.
        if (size.isEmpty()) return;
        const QImage image = sceneImage(WallScene(true, QColor::fromRgba(tone::cyan)), size, QPointF(200, 0), radius);
        QCOMPARE(image.pixel(10, 10), qRgb(0x05, 0x07, 0x0B));
    }
};

QUANDREL_TEST(WallSceneTest);
#include "tst_wall_scene.moc"

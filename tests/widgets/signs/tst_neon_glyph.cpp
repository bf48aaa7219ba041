// The neon signs: the switch-on's brightness and reveal, its stagger, the pulse, the low-power
// form and the cache of lit glows.
#include <QtTest>
#include <cmath>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

namespace {

// The canvas starts fully transparent, so whatever alpha is found afterwards was put there by the
// painter. The box may be smaller than the canvas, which lets a test see light that falls outside
// the sign itself.
QImage paintSign(const NeonGlyphPainter& painter, QSize canvas, QRectF box) {
    QImage img(canvas, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    painter.paint(p, box);
    return img;
}

// Counts pixels of any alpha above zero, however faint. QRect's bottom() and right() are the last
// row and column inside it, hence the <= in both loops: QRect(0, 61, 60, 28) covers rows 61 to 88.
// The area must lie within the image, since QImage::pixel accepts no coordinates outside it.
int litPixels(const QImage& img, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) ++n;
    return n;
}

// Sets the id, the path and the colour and leaves the other fields at the painter's defaults,
// which the tests treat as a lit sign at rest. A test then changes just the field it is about, so
// a change to those defaults would shift what many tests here measure.
NeonGlyphPainter litSign(const QString& id) {
    NeonGlyphPainter g;
    g.glyph = id;
    g.path = neonGlyphPath(id);
    g.color = QColor::fromRgba(tone::cyan);
    return g;
}

// The kept pictures start empty and go with the test.
struct NeonGlyphDropGuard {
    // The cache is static and shared by all painters, so an exact count such as cachedGlows() == 1
    // means something only from an empty start. The destructor also runs when a failed QCOMPARE
    // returns early from the test.
    NeonGlyphDropGuard() { NeonGlyphPainter::dropCachedGlows(); }
    ~NeonGlyphDropGuard() { NeonGlyphPainter::dropCachedGlows(); }
};

}  // namespace

// QtTest finds the tests as private slots and pairs each with the slot of the same name ending in
// _data, which supplies its rows. As Q_OBJECT stands in a .cpp file, the moc output has to be
// included at the end of it.
class NeonGlyphTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and again before each data row. The performance level,
    // reduced motion and the time scale are static settings, so a row must not inherit them from
    // the one before.
    void init() {
        ShellPerf::setLevel(0);
        PacedAnimation::setMotionReduced(false);
        PacedAnimation::setTimeScaleForTests(1);
    }
    // Runs after a failed test as well, so tests may set a level or a time scale and leave without
    // undoing it themselves.
    void cleanup() {
        ShellPerf::resetForTests();
        PacedAnimation::setMotionReduced(false);
        PacedAnimation::setTimeScaleForTests(1);
    }

    void brightness_data() {
        QTest::addColumn<qreal>("v");
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("brightness");
        QTest::newRow("drawing") << 0.0 << 0 << 0.85;
        QTest::newRow("still drawing") << 0.399 << 4 << 0.85;
        // The flicker level depends on the index in steps of 0.1 and repeats after three: 0.12,
        // 0.22, 0.32, then index 3 is back at 0.12. The row at 0.4 also pins the boundary, since
        // 0.399 still counts as drawing.
        QTest::newRow("flicker, index 0") << 0.4 << 0 << 0.12;
        QTest::newRow("flicker, index 1") << 0.45 << 1 << 0.22;
        QTest::newRow("flicker, index 2") << 0.49 << 2 << 0.32;
        QTest::newRow("flicker, index 3 as 0") << 0.4 << 3 << 0.12;
        QTest::newRow("flash") << 0.5 << 7 << 0.92;
        QTest::newRow("dip") << 0.56 << 0 << 0.45;
        QTest::newRow("settle starts") << 0.62 << 0 << 0.7;
        // 0.81 is halfway from 0.62 to 1, as 0.19 / 0.38 = 0.5. The remaining half cubed is 0.125,
        // so the brightness has covered 0.875 of the way from 0.7 to 1 and stands at 0.9625: the
        // settle is fast first and slow at its end.
        QTest::newRow("settle halfway") << 0.81 << 0 << 0.7 + 0.3 * (1 - 0.125);
        QTest::newRow("lit") << 1.0 << 5 << 1.0;
    }
    void brightness() {
        QFETCH(qreal, v);
        QFETCH(int, index);
        QFETCH(qreal, brightness);
        // The message carries the value actually computed, which a bare QVERIFY would not show.
        QVERIFY2(std::abs(neonBrightness(v, index) - brightness) < 1e-9, qPrintable(QString::number(neonBrightness(v, index))));
    }

    // The reveal grows in step with the progress and is complete at 0.4, the same point at which
    // the brightness leaves its drawing level, so the flicker starts on a whole tube.
    void revealAndScale() {
        QCOMPARE(neonReveal(0), 0.0);
        QCOMPARE(neonReveal(0.2), 0.5);
        QCOMPARE(neonReveal(0.4), 1.0);
        QCOMPARE(neonReveal(1), 1.0);
        // 18 px: k = 0.6 and the tube is 2.25 units, 1.35 px; 80 px: 1.7 units, about 4.5 px.
        const qreal k18 = neonGlyphScale(QSizeF(18, 18));
        // The scale is the side divided by 30: 18 / 30 = 0.6. Widths are in glyph units and must
        // be multiplied by the scale to give pixels.
        QVERIFY(std::abs(k18 - 0.6) < 1e-12);
        QVERIFY(std::abs(neonBaseWidth(k18) - 2.25) < 1e-12);
        const qreal k80 = neonGlyphScale(QSizeF(80, 80));
        QCOMPARE(neonBaseWidth(k80), 1.7);
        // 80 / 30 is about 2.667, and 1.7 units times that is about 4.533 px.
        QVERIFY(std::abs(neonBaseWidth(k80) * k80 - 4.533) < 0.01);
        // The shortest side rules.
        QCOMPARE(neonGlyphScale(QSizeF(60, 30)), 1.0);
    }

    // The delay is 55 ms times the index modulo 9: index 10 counts as 1 and waits 55 ms, while
    // index 8 waits the longest, 8 * 55 = 440 ms. A long list of signs therefore never waits
    // longer than a short one.
    void staggerRepeatsEveryNine() {
        QCOMPARE(neonSwitchOnDelayMs(0), 0);
        QCOMPARE(neonSwitchOnDelayMs(9), 0);
        QCOMPARE(neonSwitchOnDelayMs(1), 55);
        QCOMPARE(neonSwitchOnDelayMs(10), 55);
        QCOMPARE(neonSwitchOnDelayMs(8), 440);
    }

    void pathsAreParsedOnce() {
        const QPainterPath* a = neonGlyphPath(QStringLiteral("skins"));
        QVERIFY(a);
        // Compares addresses, not shapes: asking again for the same id must return the very same
        // path object. The measure is checked in the same way, through the address of the returned
        // reference.
        QCOMPARE(neonGlyphPath(QStringLiteral("skins")), a);
        QCOMPARE(&neonGlyphMeasure(a), &neonGlyphMeasure(a));
        // An unknown or empty id gives a null pointer, so callers have to test the result before
        // they use the path.
        QVERIFY(!neonGlyphPath(QStringLiteral("nope")));
        QVERIFY(!neonGlyphPath(QString()));
    }

    void unknownIdIsAnEmptySquare_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown") << "casino";
        QTest::newRow("empty") << "";
    }
    void unknownIdIsAnEmptySquare() {
        QFETCH(QString, id);
        NeonGlyph sign(id, QColor::fromRgba(tone::green), 26);
        // Animation is turned on so that the row also shows that a sign without a path lights
        // nothing when it is shown.
        sign.setAnimate(true);
        sign.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sign));
        QCOMPARE(sign.size(), QSize(26, 26));
        QVERIFY(!sign.hasPath());
        const QImage img = sign.grab().toImage();
        // The widget keeps its requested 26 by 26 size, so a layout does not shift, but not one
        // pixel may carry any alpha.
        QCOMPARE(litPixels(img, img.rect()), 0);
    }

    void stillSignsAreLitAtOnce_data() {
        QTest::addColumn<bool>("animate");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("animate off") << false << false;
        // Animation stays on in this row, so reduced motion alone must be enough to skip the
        // switch-on.
        QTest::newRow("reduced motion") << true << true;
    }
    void stillSignsAreLitAtOnce() {
        QFETCH(bool, animate);
        QFETCH(bool, reduced);
        // Set before the sign is built and shown, as the choice between lighting at once and
        // switching on has to see it.
        PacedAnimation::setMotionReduced(reduced);
        NeonGlyph sign(QStringLiteral("overview"), QColor::fromRgba(tone::green), 26);
        sign.setAnimate(animate);
        sign.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sign));
        QVERIFY(!sign.isSwitchingOn());
        const NeonGlyphPainter g = sign.painter();
        QCOMPARE(g.brightness, 1.0);
        QCOMPARE(g.reveal, 1.0);
        // A pulse of -1 means that none is running; a running pulse is 0 or more.
        QCOMPARE(g.pulse, -1.0);
    }

    void switchOnIsStaggeredByIndex() {
        // The stretched time keeps the states apart long enough to be checked one after another,
        // even on a slow machine.
        PacedAnimation::setTimeScaleForTests(4);  // 220 ms for index 1, 5 s of switch-on
        NeonGlyph first(QStringLiteral("buying"), QColor::fromRgba(tone::yellow), 26);
        NeonGlyph ninth(QStringLiteral("buying"), QColor::fromRgba(tone::yellow), 26);
        NeonGlyph second(QStringLiteral("buying"), QColor::fromRgba(tone::yellow), 26);
        // The animate flag and the index are set before show(), because showing the sign starts
        // the switch-on with the delay that its index gives. Index 9 wraps to a delay of 0 and so
        // must start together with index 0.
        for (auto [sign, index] : {std::pair{&first, 0}, std::pair{&ninth, 9}, std::pair{&second, 1}}) {
            sign->setAnimate(true);
            sign->setIndex(index);
            sign->show();
        }
        QVERIFY(!first.switchOnPending() && first.isSwitchingOn());
        QVERIFY(!ninth.switchOnPending() && ninth.isSwitchingOn());
        QVERIFY(second.switchOnPending());
        // Still waiting, the tube is dark but for its glass.
        QCOMPARE(second.painter().reveal, 0.0);
        // The 2000 ms limit is far above the 220 ms wait and well below the 5 s switch-on, so the
        // sign must still be switching on when the next check runs.
        QTRY_VERIFY_WITH_TIMEOUT(!second.switchOnPending(), 2000);
        QVERIFY(second.isSwitchingOn());
        // Later changes replay nothing.
        first.setIndex(5);
        // Turning animation off does not cut short a switch-on that is already running.
        first.setAnimate(false);
        QVERIFY(first.isSwitchingOn());
    }

    void pulseOnlyOverALitTube() {
        // Time runs at a tenth, so the switch-on and the pulse finish quickly within the default
        // timeout of QTRY_VERIFY.
        PacedAnimation::setTimeScaleForTests(0.1);
        NeonGlyph sign(QStringLiteral("skins"), QColor::fromRgba(tone::violet), 40);
        sign.setAnimate(true);
        sign.show();
        QVERIFY(sign.isSwitchingOn());
        // Turning hot during the switch-on starts no pulse. The sign is made cold again afterwards
        // so that the later setHot(true) is a real change, made on a tube that is now lit.
        sign.setHot(true);
        QVERIFY(!sign.isPulsing());
        sign.setHot(false);
        QTRY_VERIFY(!sign.isSwitchingOn());
        sign.setHot(true);
        QVERIFY(sign.isPulsing());
        QVERIFY(sign.painter().pulse >= 0);
        QTRY_VERIFY(!sign.isPulsing());
        // Checked without waiting, so the hover ease must have ended by the time the pulse does.
        QCOMPARE(sign.painter().hover, 1.0);
    }

    void flickerHidesThePulse() {
        NeonGlyphPainter flicker = litSign(QStringLiteral("guide"));
        // 0.32 is the brightest of the flicker levels, so the pulse has to stay hidden even there.
        flicker.brightness = 0.32;
        const QRectF box(0, 0, 60, 60);
        const QImage plain = paintSign(flicker, QSize(60, 60), box);
        flicker.pulse = 0.5;
        QCOMPARE(paintSign(flicker, QSize(60, 60), box), plain);
        NeonGlyphPainter lit = litSign(QStringLiteral("guide"));
        const QImage litPlain = paintSign(lit, QSize(60, 60), box);
        lit.pulse = 0.5;
        // The same pulse over a lit tube must change the picture. Without this half, the equality
        // above would also pass if the pulse drew nothing at all.
        QVERIFY(paintSign(lit, QSize(60, 60), box) != litPlain);
    }

    void lowPowerHasNoBlurNorReflection() {
        // Starts without kept glows, since a kept one would let the full-power paint below finish
        // without a new blur and the stroke count would not rise.
        NeonGlyphPainter::dropCachedGlows();
        NeonGlyphPainter g = litSign(QStringLiteral("markets"));
        g.bloom = true;
        const QRectF box(0, 0, 60, 60);
        // The strip begins below the 60 px box and ends within the 90 px canvas, so light in it
        // can only come from outside the sign's own square.
        const QRect below(0, 61, 60, 28);
        const int before = NeonGlyphPainter::blurredStrokes();
        g.lowPower = true;
        const QImage low = paintSign(g, QSize(60, 90), box);
        // The counter only has meaning as a difference, as earlier tests have already raised it;
        // hence the value taken before each comparison.
        QCOMPARE(NeonGlyphPainter::blurredStrokes(), before);
        QCOMPARE(litPixels(low, below), 0);
        g.lowPower = false;
        const QImage full = paintSign(g, QSize(60, 90), box);
        QVERIFY(NeonGlyphPainter::blurredStrokes() > before);
        QVERIFY(litPixels(full, below) > 0);
        // The sign view reads the level itself: above 0 it drops the reflection.
        ShellPerf::setLevel(1);
        NeonGlyph sign(QStringLiteral("markets"), QColor::fromRgba(tone::pink), 60);
        sign.setBloom(true);
        QVERIFY(sign.painter().lowPower);
        // Bloom was asked for just above, yet the painter handed out at level 1 has it off: the
        // level overrides the sign's own setting.
        QVERIFY(!sign.painter().bloom);
    }

    // The glows stand where the tube does: their light's centre is the tube's, at the hub's
    // large sizes too, where a wide glow is kept at fewer pixels than the device has.
    void glowsAreCentredOnTheTube_data() {
        QTest::addColumn<qreal>("side");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("60 px") << 60.0 << 1.0;
        QTest::newRow("150 px") << 150.0 << 1.0;
        QTest::newRow("150 px grown") << 150.0 << 1.05;
    }
    void glowsAreCentredOnTheTube() {
        QFETCH(qreal, side);
        QFETCH(qreal, scale);
        NeonGlyphPainter::dropCachedGlows();
        NeonGlyphPainter g = litSign(QStringLiteral("analytics"));
        g.hover = 1;
        const QRectF box(100, 100, side, side);
        // Leaves 100 px of room on each side of the box, so that a wide glow is not cut off on one
        // side, which would pull its measured centre away.
        const QSize canvas(int(side) + 200, int(side) + 200);
        // Paints the sign and returns the centre of its light, each pixel weighted by its alpha.
        // With low power there is no blur, so the result is the centre of the bare tube and serves
        // as the reference for the glowing one.
        const auto centre = [&](bool lowPower) {
            g.lowPower = lowPower;
            QImage img(canvas, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            // Scales about the centre of the box, which keeps that point fixed: the 150 px sign
            // grown by 1.05 measures 157.5 px around the same centre.
            p.translate(box.center());
            p.scale(scale, scale);
            p.translate(-box.center());
            g.paint(p, box);
            p.end();
            double mass = 0, x = 0, y = 0;
            for (int py = 0; py < img.height(); ++py)
                for (int px = 0; px < img.width(); ++px) {
                    const int a = qAlpha(img.pixel(px, py));
                    mass += a;
                    x += double(a) * px;
                    y += double(a) * py;
                }
            // The floor of 1 avoids a division by zero when nothing was painted.
            return QPointF(x / std::max(mass, 1.0), y / std::max(mass, 1.0));
        };
        const QPointF tube = centre(true), lit = centre(false);
        // The tolerance grows with the sign: 2.4 px at 60 px and 6 px at 150 px.
        QVERIFY2(QLineF(tube, lit).length() < 0.04 * side,
                 qPrintable(QStringLiteral("tube (%1, %2), light (%3, %4)").arg(tube.x()).arg(tube.y()).arg(lit.x()).arg(lit.y())));
    }

    void litGlowIsRenderedOncePerSignSizeAndColour() {
        NeonGlyphPainter::dropCachedGlows();
        NeonGlyphPainter g = litSign(QStringLiteral("report"));
        const QRectF box(4, 4, 40, 40);
        const int start = NeonGlyphPainter::blurredStrokes();
        const QImage first = paintSign(g, QSize(48, 48), box);
        const int once = NeonGlyphPainter::blurredStrokes();
        QVERIFY(once > start);
        // The second paint must match the first to the pixel while the stroke count stays put,
        // which shows that it came from the kept picture.
        QCOMPARE(paintSign(g, QSize(48, 48), box), first);
        QCOMPARE(NeonGlyphPainter::blurredStrokes(), once);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 1);
        g.color = QColor::fromRgba(tone::red);
        (void)paintSign(g, QSize(48, 48), box);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 2);
        // Frames of a hover ease and of the switch-on are drawn afresh and never cached.
        g.hover = 0.4;
        (void)paintSign(g, QSize(48, 48), box);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 2);
        g.hover = 1;
        (void)paintSign(g, QSize(48, 48), box);
        // A fully hot sign is kept apart from the cold one, so each colour can hold a picture for
        // both resting states.
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 3);
        // A tube being drawn keeps only its glass, once.
        const int lit = NeonGlyphPainter::blurredStrokes();
        g.reveal = 0.5;
        g.brightness = 0.85;
        (void)paintSign(g, QSize(48, 48), box);
        (void)paintSign(g, QSize(48, 48), box);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 4);
        // The two paints add a single kept picture, yet the blurred strokes must rise by at least
        // 4: the glow of a half-drawn tube is blurred again on each paint.
        QVERIFY(NeonGlyphPainter::blurredStrokes() >= lit + 4);
    }

    // A sign that grows paint by paint (a hub tile under the pointer, a window opening) keeps no
    // picture of each size it passes: a size is kept once it is painted twice running.
    void aGrowingSignKeepsOnlyTheSizeItSettlesAt() {
        NeonGlyphPainter::dropCachedGlows();
        NeonGlyph sign(QStringLiteral("analytics"), QColor::fromRgba(tone::cyan), 60);
        (void)sign.grab();
        // The very first size is kept after one grab; the wait for a second paint applies to the
        // sizes that follow.
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 1);
        // Each size from 61 to 80 is painted just once, so none of them may be added, but every
        // frame must still show a sign.
        for (int side = 61; side <= 80; ++side) {
            sign.setSignSize(side);
            const QImage frame = sign.grab().toImage();
            QVERIFY(litPixels(frame, frame.rect()) > 0);
        }
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 1);
        (void)sign.grab();
        // This is the second paint in a row at 80 px, so that size is now kept. A third paint
        // finds it and adds nothing.
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 2);
        (void)sign.grab();
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 2);
    }

    // Whole tubes come from kept pictures, through the flicker too, and under the launcher's
    // flight scale: they must look like the sign painted afresh, and follow every input.
    void keptPicturesLookLikeThePainting_data() {
        QTest::addColumn<qreal>("brightness");
        QTest::addColumn<qreal>("hover");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("lit") << 1.0 << 0.0 << 1.0;
        QTest::newRow("lit, hot") << 1.0 << 1.0 << 1.0;
        QTest::newRow("flicker (painted afresh)") << 0.32 << 0.0 << 1.0;
        QTest::newRow("settling") << 0.7 << 0.0 << 1.0;
        QTest::newRow("settling, hot") << 0.85 << 1.0 << 1.0;
        QTest::newRow("flying, small") << 1.0 << 0.0 << 0.6;
    }
    void keptPicturesLookLikeThePainting() {
        QFETCH(qreal, brightness);
        QFETCH(qreal, hover);
        QFETCH(qreal, scale);
        NeonGlyphPainter g = litSign(QStringLiteral("balances"));
        g.brightness = brightness;
        g.hover = hover;
        g.bloom = true;
        const QRectF box(20, 20, 80, 80);
        // Draws the same sign either by paint(), which may use kept pictures, or by paintLive(),
        // which does not. The origin is moved to the box's centre at (60, 60) before scaling, so
        // at 0.6 the 80 px box becomes 48 px around the same point. The opaque black ground makes
        // differences in alpha show up as differences in colour.
        const auto shot = [&](bool kept) {
            QImage img(120, 150, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::black);
            QPainter p(&img);
            p.translate(60, 60);
            p.scale(scale, scale);
            p.translate(-60, -60);
            if (kept) g.paint(p, box);
            else g.paintLive(p, box);
            return img;
        };
        const QImage kept = shot(true), fresh = shot(false);
        // Resampling moves a line's edge pixels a little; on the whole the two must agree.
        int worst = 0;
        qint64 sum = 0, lit = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) {
                const QRgb a = kept.pixel(x, y), b = fresh.pixel(x, y);
                // The difference of a pixel is that of its worst channel, so a shift in hue counts
                // as much as one in brightness.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                // The mask leaves out alpha, which is full everywhere on this ground. Pixels that
                // are black in both pictures are not counted, as they would drag the mean down and
                // hide a real difference.
                if ((a & 0xFFFFFF) || (b & 0xFFFFFF)) {
                    sum += d;
                    ++lit;
                }
            }
        // Two blank pictures would agree perfectly, so something must have been lit; the mean also
        // divides by this count.
        QVERIFY(lit > 0);
        QVERIFY2(worst <= 64 && sum <= 6.5 * lit, qPrintable(QStringLiteral("worst %1, mean %2").arg(worst).arg(double(sum) / lit)));
    }

    // At rest on a clear surface a kept tube is the painted one to the pixel, at either density:
    // the picture holds every pixel its glows and reflection reach, each where it was painted.
    void keptPictureAtRestIsThePainting_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qreal>("hover");
        QTest::addColumn<bool>("bloom");
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 2.0}) {
            const QByteArray at = ratio == 1 ? "1x" : "2x";
            // addRow formats its name like printf, which gives the rows of each density a distinct
            // name.
            QTest::addRow("%s lit", at.constData()) << QStringLiteral("balances") << 0.0 << false << ratio;
            QTest::addRow("%s hot, with its reflection", at.constData()) << QStringLiteral("team") << 1.0 << true << ratio;
            QTest::addRow("%s reflection", at.constData()) << QStringLiteral("overview") << 0.0 << true << ratio;
        }
    }
    void keptPictureAtRestIsThePainting() {
        QFETCH(QString, id);
        QFETCH(qreal, hover);
        QFETCH(bool, bloom);
        QFETCH(qreal, ratio);
        NeonGlyphDropGuard dropped;
        NeonGlyphPainter g = litSign(id);
        g.hover = hover;
        g.bloom = bloom;
        const QRectF box(40, 30, 64, 64);
        const auto shot = [&](bool kept) {
            QImage img((QSizeF(150, 170) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            // Set before the painter is opened, so the box keeps its logical coordinates: at ratio
            // 2 the image has 300 by 340 pixels but is still painted as 150 by 170.
            img.setDevicePixelRatio(ratio);
            img.fill(Qt::transparent);
            QPainter p(&img);
            if (kept) g.paint(p, box);
            else g.paintLive(p, box);
            return img;
        };
        const QImage painted = shot(false);
        // The first paint() call fills the empty cache and the later one draws from it. Both must
        // equal the live painting exactly, so making a picture and reusing it are each covered.
        QCOMPARE(shot(true), painted);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 1);
        QCOMPARE(shot(true), painted);
    }

    // A closed window's signs leave no pictures behind: a moment after a sign goes, the kept
    // pictures go, but for those painted since (a sign still showing keeps its own).
    void aSignThatGoesLetsItsPicturesGo() {
        NeonGlyphDropGuard dropped;
        NeonGlyphPainter::setReleaseMsForTests(20);
        // Puts the normal delay back however the test ends, as the delay is static and cleanup()
        // does not reset it.
        const auto restore = qScopeGuard([] { NeonGlyphPainter::setReleaseMsForTests(NeonGlyphPainter::kReleaseMs); });
        QWidget window;
        auto* closing = new NeonGlyph(QStringLiteral("steam"), QColor::fromRgba(tone::cyan), 40, &window);
        auto* staying = new NeonGlyph(QStringLiteral("fee"), QColor::fromRgba(tone::green), 40, &window);
        // Without a switch-on each sign is whole from its first paint and keeps one picture, which
        // gives the count of 2 below.
        for (NeonGlyph* sign : {closing, staying}) sign->setAnimate(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(NeonGlyphPainter::cachedGlows(), 2);
        delete closing;
        // The sign that stays paints again before the release: its picture is kept.
        (void)staying->grab();
        // The release happens a moment later, from the event loop, so the count has to be waited
        // for.
        QTRY_COMPARE(NeonGlyphPainter::cachedGlows(), 1);
        const int strokes = NeonGlyphPainter::blurredStrokes();
        (void)staying->grab();
        // A count of 1 does not tell whose picture survived. That the staying sign paints without
        // a new blur shows that it is its own.
        QCOMPARE(NeonGlyphPainter::blurredStrokes(), strokes);
        // Once it goes too, nothing is left.
        delete staying;
        QTRY_COMPARE(NeonGlyphPainter::cachedGlows(), 0);
    }

    void keptPicturesFollowColourAndDensity() {
        NeonGlyphPainter::dropCachedGlows();
        NeonGlyphPainter g = litSign(QStringLiteral("steam"));
        const QRectF box(0, 0, 40, 40);
        // Sums red and blue over the whole image, enough to tell a cyan sign from a red one
        // without depending on where the tube runs.
        const auto redAndBlue = [](const QImage& img) {
            qint64 red = 0, blue = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    red += qRed(img.pixel(x, y));
                    blue += qBlue(img.pixel(x, y));
                }
            return std::pair{red, blue};
        };
        const auto [cyanRed, cyanBlue] = redAndBlue(paintSign(g, QSize(40, 40), box));
        QVERIFY(cyanBlue > cyanRed);
        g.color = QColor::fromRgba(tone::red);
        const auto [redRed, redBlue] = redAndBlue(paintSign(g, QSize(40, 40), box));
        // If the cyan picture were reused after the colour change, blue would still outweigh red
        // here.
        QVERIFY(redRed > redBlue);
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 2);
        // Twice the pixels: a picture of its own, not the first one stretched.
        QImage twice(80, 80, QImage::Format_ARGB32_Premultiplied);
        // 80 pixels at ratio 2 are 40 logical units, so the box is the same as before and only the
        // density differs.
        twice.setDevicePixelRatio(2);
        twice.fill(Qt::transparent);
        {
            QPainter p(&twice);
            g.paint(p, box);
        }
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 3);
        // The flight's scales reuse the full-size picture.
        for (qreal s : {0.55, 0.8, 1.08}) {
            QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.scale(s, s);
            g.paint(p, box);
        }
        // Painted at 22, 32 and 43.2 px, the sign adds no picture: a scale on the painter does not
        // count as a new size.
        QCOMPARE(NeonGlyphPainter::cachedGlows(), 3);
    }

    void repaintWhenAnyValueDiffers() {
        const NeonGlyphPainter a = litSign(QStringLiteral("fee"));
        QVERIFY(!a.shouldRepaint(a));
        NeonGlyphPainter b = a;
        b.hover = 0.5;
        QVERIFY(b.shouldRepaint(a));
        // Starting again from a copy of a leaves exactly one difference in each check, so no field
        // can hide behind another.
        b = a;
        b.lowPower = true;
        QVERIFY(b.shouldRepaint(a));
        b = a;
        // The id stays the same and only the path pointer changes, so the path has to be compared
        // in its own right.
        b.path = neonGlyphPath(QStringLiteral("vpn"));
        QVERIFY(b.shouldRepaint(a));
    }
};

QUANDREL_TEST(NeonGlyphTest);
#include "tst_neon_glyph.moc"

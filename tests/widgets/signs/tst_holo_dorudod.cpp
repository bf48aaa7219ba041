// The dorudod: its clock steps (wraps and jumps), smoothed energy, the batched strokes and what
// the governor's level leaves out; the orb's layers around its square.
#include <QSet>
#include <QtTest>
#include <cmath>
#include <limits>

#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/orb.h"
#include "widgets/kit/scenery/shadow_text.h"

using namespace quandrel;

namespace {

QImage paintDorudod(const HoloDorudodState& state, QSize size, qreal reflection, int level) {
    // A QImage with a zero side is null and cannot be painted on, so one pixel takes its place.
    // The painter below still gets the original empty size.
    QImage img(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    HoloPainter{&state, QColor::fromRgba(tone::yellow), reflection}.paint(p, QSizeF(size), level);
    return img;
}

// Moves the frame clock a millisecond at a time, delivering what each step posts.
void dorudodClockRuns(int ms) {
    for (int i = 0; i < ms; ++i) {
        PacedTicker::advanceClockForTests(1);
        QCoreApplication::sendPostedEvents();
    }
}

}  // namespace

class HoloDorudodTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The level lives in shared state, so it is reset after each test and data row.
    void cleanup() { ShellPerf::resetForTests(); }

    // The clock runs from 0 to 1 in 24 seconds, so seconds is the step times 24: 0.10 to 0.11
    // gives 0.24. A fall in value counts as a wrap: 0.99 to 0.01 is 0.02, or 0.48 s. From 0.90 to
    // 0.20 is 0.30 after the wrap, over the 0.2 limit, and so moves nothing.
    void clockSteps_data() {
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        QTest::addColumn<qreal>("seconds");
        QTest::newRow("a plain step") << 0.10 << 0.11 << 0.24;
        QTest::newRow("wrap counts as a step of 0.02") << 0.99 << 0.01 << 0.48;
        QTest::newRow("a jump past 0.2 is no step") << 0.10 << 0.50 << 0.0;
        QTest::newRow("a wrap that is a jump") << 0.90 << 0.20 << 0.0;
        QTest::newRow("no change") << 0.30 << 0.30 << 0.0;
    }
    void clockSteps() {
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        QFETCH(qreal, seconds);
        HoloDorudodState s;
        s.tick(from, 0);
        // The first value only sets the mark.
        QCOMPARE(s.spin, 0.6);
        QCOMPARE(s.repaints, 0);
        s.tick(to, 0);
        // At zero energy the spin gains 0.32 and the phase 0.35 per second. The plain step of 0.24
        // s adds 0.0768 and 0.084.
        QVERIFY(std::abs(s.spin - (0.6 + 0.32 * seconds)) < 1e-9);
        QVERIFY(std::abs(s.phase - 0.35 * seconds) < 1e-9);
        // The tick is counted even when the step was a jump or zero.
        QCOMPARE(s.repaints, 1);
        // After a jump the mark still moves to the new value, so the next step is measured from
        // there.
        QCOMPARE(s.last, to);
    }

    void notANumberMovesNothing() {
        HoloDorudodState s;
        s.tick(0.1, 0);
        // A bad clock value and, on the next line, a bad energy each leave the whole tick without
        // effect. The mark stays at 0.1 too, otherwise later steps would be measured from NaN.
        s.tick(std::nan(""), 0);
        s.tick(0.11, std::numeric_limits<qreal>::infinity());
        QCOMPARE(s.spin, 0.6);
        QCOMPARE(s.last, 0.1);
        // The same value with a sound energy now counts as a normal step from 0.1.
        s.tick(0.11, 0);
        QVERIFY(s.spin > 0.6);
    }

    void fullEnergyTurnsAtItsTopSpeed() {
        HoloDorudodState s;
        qreal v = 0;
        s.tick(v, 1);
        // 10 s in 32 ms steps: the smoothing (0.2 s) has long settled.
        for (int i = 0; i < 312; ++i) {
            // 0.032 s of a 24 s round. The remainder keeps the value below 1, as the real clock
            // does when it wraps.
            v = std::fmod(v + 0.032 / 24, 1.0);
            s.tick(v, 1);
        }
        QVERIFY(s.energy > 0.999);
        const qreal before = s.spin;
        // One whole second in a single tick: 1/24 is about 0.042, well under the jump limit of
        // 0.2. At full energy it turns 1.72, against 0.32 at rest.
        s.tick(std::fmod(v + 1.0 / 24, 1.0), 1);
        QVERIFY2(std::abs(s.spin - before - 1.72) < 1e-3, qPrintable(QString::number(s.spin - before)));
        // The phase runs in a circle of 1.25 and must never reach that end.
        QVERIFY(s.phase >= 0 && s.phase < 1.25);
    }

    void bodyIsBuiltOnce() {
        const std::vector<HoloSeg>& body = holoBody();
        // The same address on a second call shows that the body is kept and not built anew.
        QCOMPARE(&holoBody(), &body);
        int courses = 0, edges = 0, ridges = 0, joints = 0;
        for (const HoloSeg& seg : body) {
            // Kinds 1, 2 and 3 are courses, edges and ridges; whatever is left counts as a joint.
            if (seg.kind == 1) ++courses;
            else if (seg.kind == 2) ++edges;
            else if (seg.kind == 3) ++ridges;
            else ++joints;
        }
        // Four sides with 12 courses each make 48; the edges come to 8 and the ridges to 4.
        QCOMPARE(courses, 4 * 12);
        QCOMPARE(edges, 4 * 2);
        QCOMPARE(ridges, 4);
        // Joints are staggered: row 0 has none at its ends, row 1 starts half a brick in.
        QVERIFY(joints > 4 * 13 * 2);
        // Halfway across a side at full height lies the tip: on the axis, 1.55 up.
        const HoloPoint top = holoOnFace(2, 0.5, 1);
        QVERIFY(std::abs(top.y - 1.55) < 1e-12 && std::abs(top.x) < 1e-12);
    }

    void strokesComeInAtMost24Paths_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("joints");
        QTest::newRow("level 0") << 0 << true;
        QTest::newRow("level 1") << 1 << true;
        QTest::newRow("level 2 drops the joints") << 2 << false;
    }
    void strokesComeInAtMost24Paths() {
        QFETCH(int, level);
        QFETCH(bool, joints);
        // Several angles, since which strokes are visible and how they are grouped depends on the
        // pose.
        for (qreal spin : {0.6, 1.7, 3.0, 5.2}) {
            HoloDorudodState s;
            s.spin = spin;
            s.phase = 0.7;
            s.energy = 0.5;
            const QList<HoloBucket> buckets = holoBuckets(s, QSizeF(200, 200), level);
            QVERIFY(!buckets.isEmpty() && buckets.size() <= 24);
            bool sawJoint = false, sawCap = false;
            QSet<int> keys;
            for (const HoloBucket& b : buckets) {
                // Each key may appear once: strokes of one key must share a path, or the limit of
                // 24 would lose its meaning.
                QVERIFY(!keys.contains(b.key));
                keys.insert(b.key);
                QVERIFY(b.key / 100 <= 5);
                // The key packs three digits. In 213 the hundreds are 2, the tens 1 and the units
                // 3; a tens digit of 0 marks joints and a units digit of 3 the cap.
                if ((b.key / 10) % 10 == 0) sawJoint = true;
                if (b.key % 10 == 3) sawCap = true;
            }
            QCOMPARE(sawJoint, joints);
            // The cap stays at every level, even where the joints are dropped.
            QVERIFY(sawCap);
        }
    }

    void emptyBoxPaintsNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("no width") << QSize(0, 120);
        QTest::newRow("no height") << QSize(120, 0);
    }
    void emptyBoxPaintsNothing() {
        QFETCH(QSize, size);
        HoloDorudodState s;
        QVERIFY(holoBuckets(s, QSizeF(size), 0).isEmpty());
        const QImage img = paintDorudod(s, size, 1, 0);
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }

    void mirrorOnlyAtLevelZero() {
        // The mirror needs both a reflection above zero and level 0.
        QVERIFY(!HoloPainter::mirrors(0, 0));
        QVERIFY(HoloPainter::mirrors(1, 0));
        QVERIFY(!HoloPainter::mirrors(1, 1));
        HoloDorudodState s;
        // Below the floor lies only the mirror image (and the floor's own glow).
        const auto below = [](const QImage& img) {
            qint64 sum = 0;
            // The rows from 150 down in a 200 px picture. Their summed alpha grows with anything
            // drawn there.
            for (int y = 150; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) sum += qAlpha(img.pixel(x, y));
            return sum;
        };
        const QImage none = paintDorudod(s, QSize(200, 200), 0, 0);
        // The floor's glow is in both pictures, so the surplus comes from the mirror image.
        QVERIFY(below(paintDorudod(s, QSize(200, 200), 1, 0)) > below(none));
        // At level 1 the reflection setting must not change a single pixel.
        QCOMPARE(paintDorudod(s, QSize(200, 200), 1, 1), paintDorudod(s, QSize(200, 200), 0, 1));
    }

    void stoppedClockFreezesTheView() {
        // The frame clock runs by hand, so the frozen stretches are whole frames of time however
        // a loaded machine schedules the test.
        PacedTicker::manualClockForTests(1000.0);
        // A failing check returns from the test at once, so a guard and not a last line puts the
        // real clock back for the tests that follow.
        const auto realClock = qScopeGuard([] { PacedTicker::realClockForTests(); });
        HoloDorudod view(QColor::fromRgba(tone::green));
        auto* turn = makeDorudodTurn(&view);
        view.setAnimation(turn);
        view.resize(120, 120);
        QCOMPARE(view.state().repaints, 0);
        turn->forward(0);
        // The first tick only sets the mark and is not counted, so the loop runs until two
        // repaints are recorded, and gives up after 2000 ms.
        for (int ms = 0; ms < 2000 && view.state().repaints <= 1; ++ms) dorudodClockRuns(1);
        QVERIFY(view.state().repaints > 1);
        turn->stop();
        // Kept as a copy, so that it does not follow the view as it changes.
        const HoloDorudodState frozen = view.state();
        dorudodClockRuns(80);
        QCOMPARE(view.state().spin, frozen.spin);
        // A new clock moves the listener: the old one is no longer heard.
        PacedAnimation other(1000);
        view.setAnimation(&other);
        // The old clock runs again while the new one was never started, so any further repaint
        // would come from a listener left behind.
        turn->forward(0);
        dorudodClockRuns(80);
        QCOMPARE(view.state().repaints, frozen.repaints);
        turn->stop();
    }

    void orbLayersAroundItsSquare() {
        // 42 px: the dorudod covers 56.7 × 56.7, 7.35 past each side, 5.04 above, 9.66 below.
        const QRectF d = Orb::dorudodRect(42);
        // The side is 1.35 times the square, and the extra 14.7 is split evenly left and right but
        // not above and below.
        QVERIFY(std::abs(d.width() - 56.7) < 1e-9 && std::abs(d.height() - 56.7) < 1e-9);
        QVERIFY(std::abs(d.left() + 7.35) < 1e-9 && std::abs(d.right() - 42 - 7.35) < 1e-9);
        QVERIFY(std::abs(d.top() + 5.04) < 1e-9 && std::abs(d.bottom() - 42 - 9.66) < 1e-9);
        const QRectF c = Orb::captionRect(100, 30);
        // The caption is 1.2 times as wide as the square, 10 px past each side, and begins 1.5 px
        // above its lower edge.
        QCOMPARE(c, QRectF(-10, 98.5, 120, 30));

        Orb bare(nullptr, QColor::fromRgba(tone::cyan), 100);
        // For a square of 100 the layers need 135. The left margin of 17.5 becomes 18 in whole
        // pixels, and the top margin is 12.
        QCOMPARE(bare.squareRect(), QRect(18, 12, 100, 100));
        QCOMPARE(bare.sizeHint(), QSize(135, 135));
        QVERIFY(!bare.caption());

        OrbIdle idle{QStringLiteral("РАБОТАЮТ 3 ИЗ 5"), QStringLiteral("+12 480 ₽"), QColor::fromRgba(tone::green), false};
        Orb orb(nullptr, QColor::fromRgba(tone::yellow), 100, 0, idle);
        QVERIFY(orb.caption());
        // The square's top margin of 12 plus the caption's offset of 98.5, rounded to 99.
        QCOMPARE(orb.caption()->y(), 12 + 99);
        QCOMPARE(orb.caption()->width(), 120);
        QVERIFY(orb.sizeHint().height() > 135);
        QSignalSpy taps(&orb, &Orb::tapped);
        orb.show();
        // Waits for the window first, so that the child is laid out and visible when childAt()
        // looks for it.
        QVERIFY(QTest::qWaitForWindowExposed(&orb));
        QWidget* hit = orb.childAt(orb.squareRect().center());
        QVERIFY(hit);
        // The click goes to the child that covers the square, in that child's own coordinates, as
        // a real press would; tapped must still come from the orb.
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->rect().center());
        QCOMPARE(taps.count(), 1);
    }

    // The caption keeps its blurred shadow between paints: a new text, size or alignment must
    // make a new one, never show the old shadow under the new words.
    void captionShadowFollowsItsText() {
        QFont font;
        // A size in pixels keeps the text's height independent of the screen's dpi.
        font.setPixelSize(16);
        ShadowText caption(QStringLiteral("ВСЕ 3 РАБОТАЮТ"), font, Qt::transparent, 6);
        caption.resize(220, 30);
        const QImage first = caption.grab().toImage();
        // A second paint with nothing changed uses the kept shadow and must give the same picture.
        QCOMPARE(caption.grab().toImage(), first);
        caption.setText(QStringLiteral("НЕТ"));
        const QImage shorter = caption.grab().toImage();
        QVERIFY(shorter != first);
        ShadowText fresh(QStringLiteral("НЕТ"), font, Qt::transparent, 6);
        fresh.resize(220, 30);
        // A caption that never had the longer text is the reference: any rest of the old shadow
        // would make the two differ.
        QCOMPARE(fresh.grab().toImage(), shorter);
        caption.setAlignment(Qt::AlignLeft);
        QVERIFY(caption.grab().toImage() != shorter);
        caption.resize(160, 30);
        // After narrowing, the picture must have the new width. This assumes one device pixel per
        // logical pixel.
        QCOMPARE(caption.grab().toImage().width(), 160);
    }
};

QUANDREL_TEST(HoloDorudodTest);
#include "tst_holo_dorudod.moc"

// The dorudod's kept frames: they look like the whole painting, are made again only when the
// pose, colour, size, ratio, mirror or level change, and a slow small dorudod skips the ticks
// that would move nothing.
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/holo_dorudod.h"

using namespace quandrel;

Q_DECLARE_METATYPE(quandrel::HoloDorudodState)

namespace {

constexpr QRgb kWall = 0xFF05070B;

QImage wallImage(QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(kWall));
    return image;
}

HoloDorudodState turned(qreal spin, qreal phase, qreal energy) {
    HoloDorudodState s;
    s.spin = spin;
    s.phase = phase;
    s.energy = energy;
    return s;
}

// The mean and the largest difference of any channel between two pictures of one size.
std::pair<double, int> difference(const QImage& a, const QImage& b) {
    double sum = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (const int d : {std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                std::abs(qBlue(pa[x]) - qBlue(pb[x]))}) {
                sum += d;
                most = std::max(most, d);
            }
        }
    }
    return {sum / (3.0 * a.width() * a.height()), most};
}

}  // namespace

class TstHoloFrames final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Over the wall, the kept frame is the whole painting: exactly where nothing is drawn at
    // fewer pixels (level 2), within the softness of the halved glow otherwise.
    void keptFrameLooksLikeThePainting_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<qreal>("reflection");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("energy");
        QTest::addColumn<double>("meanAtMost");
        QTest::addColumn<int>("mostAtMost");
        QTest::newRow("level 0, mirror") << 0 << 1.0 << 1.0 << 0.0 << 1.5 << 64;
        QTest::newRow("level 0, mirror, ratio 2") << 0 << 1.0 << 2.0 << 0.0 << 1.5 << 64;
        QTest::newRow("level 1") << 1 << 1.0 << 1.0 << 0.0 << 1.5 << 64;
        QTest::newRow("level 1, ratio 2") << 1 << 1.0 << 2.0 << 0.0 << 1.5 << 64;
        // Only where added light saturates can a pixel differ.
        QTest::newRow("level 2") << 2 << 1.0 << 1.0 << 0.0 << 0.1 << 64;
        QTest::newRow("level 2, full energy") << 2 << 0.0 << 1.0 << 1.0 << 0.1 << 64;
        QTest::newRow("level 2, energy between 64ths") << 2 << 0.0 << 1.0 << 0.503 << 0.1 << 64;
    }
    void keptFrameLooksLikeThePainting() {
        QFETCH(int, level);
        QFETCH(qreal, reflection);
        QFETCH(qreal, ratio);
        QFETCH(qreal, energy);
        QFETCH(double, meanAtMost);
        QFETCH(int, mostAtMost);
        const QSize size(240, 240);
        const HoloDorudodState s = turned(1.1, 0.6, energy);
        const HoloPainter painter{&s, QColor::fromRgba(tone::yellow), reflection};
        QImage whole = wallImage(size, ratio);
        {
            QPainter p(&whole);
            painter.paint(p, QSizeF(size), level);
        }
        QImage kept = wallImage(size, ratio);
        HoloFrameCache cache;
        {
            QPainter p(&kept);
            cache.paint(p, painter, QSizeF(size), ratio, level);
        }
        QImage again = wallImage(size, ratio);
        {
            QPainter p(&again);
            cache.paint(p, painter, QSizeF(size), ratio, level);  // now from the kept lines
        }
        QCOMPARE(cache.keptLines(), 1);
        QVERIFY(difference(kept, again).first < 0.1);
        const auto [mean, most] = difference(whole, kept);
        QVERIFY2(mean <= meanAtMost && most <= mostAtMost, qPrintable(QStringLiteral("mean %1, most %2").arg(mean).arg(most)));
        QVERIFY(kept != wallImage(size, ratio));
    }

    // The lines written without the painter are the painter's own, pixel for pixel.
    void linesAreThePaintersOwn_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("energy");
        QTest::addColumn<qreal>("spin");
        QTest::addColumn<int>("mostAtMost");
        // Where light saturates, the two may round a channel apart by one.
        QTest::newRow("level 0") << 0 << 1.0 << 0.0 << 1.1 << 1;
        QTest::newRow("level 0, full energy, turned") << 0 << 1.0 << 1.0 << 2.7 << 1;
        QTest::newRow("level 0, ratio 2") << 0 << 2.0 << 1.0 << 0.6 << 0;
        QTest::newRow("level 1, ratio 1.5") << 1 << 1.5 << 0.4 << 4.0 << 0;
        QTest::newRow("level 2") << 2 << 1.0 << 0.0 << 5.2 << 1;
        QTest::newRow("level 2, full energy") << 2 << 1.0 << 1.0 << 0.9 << 1;
        QTest::newRow("level 2, ratio 2") << 2 << 2.0 << 1.0 << 3.3 << 0;
    }
    void linesAreThePaintersOwn() {
        QFETCH(int, level);
        QFETCH(qreal, ratio);
        QFETCH(qreal, energy);
        QFETCH(qreal, spin);
        QFETCH(int, mostAtMost);
        const QSizeF box(311, 297);
        const HoloDorudodState s = turned(spin, 0.6, energy);
        const HoloPainter painter{&s, QColor::fromRgba(tone::yellow), 1};
        const QList<HoloBucket> buckets = holoBuckets(s, box, level);
        QImage drawn(QSize(int(std::ceil(box.width() * ratio)), int(std::ceil(box.height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.scale(drawn.width() / box.width(), drawn.height() / box.height());
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            painter.paintLines(p, buckets);
        }
        QRect ink;
        QImage written = holoLinePicture(painter, box, ratio, buckets, &ink);
        written.setDevicePixelRatio(1);
        QCOMPARE(written.size(), drawn.size());
        const auto [mean, most] = difference(drawn, written);
        QVERIFY2(most <= mostAtMost && mean < 0.01, qPrintable(QStringLiteral("mean %1, most %2").arg(mean).arg(most)));
        QVERIFY(written != QImage(written.size(), written.format()));
        // Nothing was written outside the pixels it reports.
        QImage outside = written.copy();
        QPainter clear(&outside);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(ink, Qt::transparent);
        clear.end();
        QImage none(written.size(), written.format());
        none.fill(Qt::transparent);
        QCOMPARE(outside, none);
    }

    // A cache that has shown other poses clears and reuses its pictures: its frame of a pose is
    // the frame of a cache made for that pose alone, and all it inks lies inside what prepare
    // reports (the part a dorudod asks to be painted again).
    void reusedPicturesPaintAsNew_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("energy");
        QTest::newRow("level 0, ratio 1") << 0 << 1.0 << 0.0;
        QTest::newRow("level 0, ratio 2") << 0 << 2.0 << 0.0;
        QTest::newRow("level 1, ratio 1, full energy") << 1 << 1.0 << 1.0;
        QTest::newRow("level 2, ratio 2") << 2 << 2.0 << 0.3;
    }
    void reusedPicturesPaintAsNew() {
        QFETCH(int, level);
        QFETCH(qreal, ratio);
        QFETCH(qreal, energy);
        const QSize size(260, 250);
        HoloDorudodState s = turned(0.6, 0.1, energy);
        const HoloPainter painter{&s, QColor::fromRgba(tone::cyan), 1};
        const auto clear = [&] {
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        HoloFrameCache turning;
        for (int i = 0; i < 6; ++i) {
            s.spin += 0.37;
            s.phase = std::fmod(s.phase + 0.41, 1.25);
            QImage frame = clear();
            QPainter p(&frame);
            turning.paint(p, painter, QSizeF(size), ratio, level);
        }
        s.spin += 0.05;
        const QRectF prepared = turning.prepare(painter, QSizeF(size), ratio, level);
        QImage kept = clear();
        QRectF reported;
        {
            QPainter p(&kept);
            reported = turning.paint(p, painter, QSizeF(size), ratio, level);
        }
        QCOMPARE(reported, prepared);
        HoloFrameCache alone;
        QImage fresh = clear();
        {
            QPainter p(&fresh);
            alone.paint(p, painter, QSizeF(size), ratio, level);
        }
        QCOMPARE(kept, fresh);
        QVERIFY(kept != clear());
        // No ink outside the reported part.
        const QRect device = QRectF(prepared.x() * ratio, prepared.y() * ratio, prepared.width() * ratio,
                                    prepared.height() * ratio).toAlignedRect();
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                if (!device.contains(x, y) && qAlpha(kept.pixel(x, y)) != 0)
                    QFAIL(qPrintable(QStringLiteral("ink at %1, %2 outside %3").arg(x).arg(y).arg(QString::number(device.width()))));
    }

    // What each change makes again: nothing for a repaint of the same pose, the lines for a
    // new pose, everything for a new colour, size or ratio.
    void keptPartsFollowTheirKeys() {
        HoloDorudodState s = turned(0.6, 0.2, 0);
        HoloPainter painter{&s, QColor::fromRgba(tone::cyan), 1};
        HoloFrameCache cache;
        QImage canvas = wallImage(QSize(300, 300), 1);
        QPainter p(&canvas);
        const auto paint = [&](QSizeF box, qreal ratio = 1, int level = 0) { cache.paint(p, painter, box, ratio, level); };
        paint(QSizeF(200, 200));
        QCOMPARE(cache.floorBakes(), 1);
        QCOMPARE(cache.lineBakes(), 1);
        QCOMPARE(cache.keptLines(), 0);  // a pose painted once draws its lines straight
        paint(QSizeF(200, 200));  // the launcher moving over a still dorudod
        QCOMPARE(cache.floorBakes(), 1);
        QCOMPARE(cache.lineBakes(), 1);
        QCOMPARE(cache.keptLines(), 1);
        paint(QSizeF(200, 200));
        QCOMPARE(cache.keptLines(), 1);
        s.spin += 0.01;
        paint(QSizeF(200, 200));
        QCOMPARE(cache.floorBakes(), 1);
        QCOMPARE(cache.lineBakes(), 2);
        s.energy = 0.001;  // below a 64th: the floor stays, the lines follow
        paint(QSizeF(200, 200));
        QCOMPARE(cache.floorBakes(), 1);
        QCOMPARE(cache.lineBakes(), 3);
        s.energy = 0.5;
        paint(QSizeF(200, 200));
        QCOMPARE(cache.floorBakes(), 2);
        painter.color = QColor::fromRgba(tone::red);
        paint(QSizeF(200, 200));
        QCOMPARE(cache.floorBakes(), 3);
        QCOMPARE(cache.lineBakes(), 5);
        paint(QSizeF(201, 200));
        QCOMPARE(cache.floorBakes(), 4);
        paint(QSizeF(201, 200), 2);
        QCOMPARE(cache.floorBakes(), 5);
        const int lines = cache.lineBakes();
        paint(QSizeF(201, 200), 2, 2);  // a new level drops halos and mirror
        QCOMPARE(cache.lineBakes(), lines + 1);
        painter.reflection = 0;
        paint(QSizeF(201, 200), 2, 2);
        QCOMPARE(cache.lineBakes(), lines + 2);
        // Nothing to paint into draws nothing and keeps nothing.
        for (const QSizeF none : {QSizeF(0, 200), QSizeF(200, 0), QSizeF(-5, -5)}) paint(none);
        paint(QSizeF(201, 200), 0);
        QCOMPARE(cache.floorBakes(), 5);
    }

    void travel_data() {
        QTest::addColumn<HoloDorudodState>("from");
        QTest::addColumn<HoloDorudodState>("to");
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<bool>("repaints");
        const HoloDorudodState rest = turned(0.6, 0.3, 0);
        // One 16 ms step at rest turns 0.005 rad and moves the band 0.0056.
        QTest::newRow("same pose") << rest << rest << 400.0 << false;
        QTest::newRow("a frame's turn, small") << rest << turned(0.605, 0.3, 0) << 54.0 << false;
        QTest::newRow("a frame's turn, large") << rest << turned(0.605, 0.3, 0) << 400.0 << true;
        QTest::newRow("a frame's band, small") << rest << turned(0.6, 0.3056, 0) << 54.0 << false;
        QTest::newRow("a frame's band, large") << rest << turned(0.6, 0.3056, 0) << 400.0 << true;
        QTest::newRow("band wraps") << turned(0.6, 1.2499, 0) << turned(0.6, 0.0001, 0) << 54.0 << false;
        QTest::newRow("energy rises") << rest << turned(0.6, 0.3, 0.05) << 54.0 << true;
        QTest::newRow("zero box") << rest << turned(2.6, 0.9, 1) << 0.0 << false;
    }
    void travel() {
        QFETCH(HoloDorudodState, from);
        QFETCH(HoloDorudodState, to);
        QFETCH(qreal, pixels);
        QFETCH(bool, repaints);
        QCOMPARE(holoTravel(from, to, QSizeF(pixels, pixels)) >= HoloDorudod::kRepaintTravel, repaints);
    }

    // A hidden dorudod (an orb shown only at times) keeps its time but makes no pose; the paint
    // that shows it again is the pose of that moment, as a cache made for it alone paints it.
    // So does one in a minimised window: nothing of it reaches the screen.
    void hiddenDorudodOnlyKeepsTime_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("hidden") << false;
        QTest::newRow("window minimised") << true;
    }
    void hiddenDorudodOnlyKeepsTime() {
        QFETCH(bool, minimised);
        QWidget host;
        host.resize(260, 260);
        auto* dorudod = new HoloDorudod(QColor::fromRgba(tone::cyan), &host);
        dorudod->setGeometry(0, 0, 260, 260);
        dorudod->setReflection(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        dorudod->advance(0);
        dorudod->advance(0.5 / 24);
        QCoreApplication::processEvents();
        const int made = dorudod->frames().lineBakes();
        QVERIFY(made > 0);
        if (minimised) host.showMinimized();
        else dorudod->hide();
        for (int i = 1; i <= 60; ++i) dorudod->advance(0.5 / 24 + 0.016 / 24 * i);
        QCOMPARE(dorudod->state().repaints, 61);
        QCOMPARE(dorudod->frames().lineBakes(), made);
        if (minimised) host.showNormal();
        else dorudod->show();
        QImage shown(dorudod->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        dorudod->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(dorudod->frames().lineBakes(), made + 1);
        QImage fresh(dorudod->size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        HoloFrameCache alone;
        {
            QPainter p(&fresh);
            alone.paint(p, HoloPainter{&dorudod->state(), dorudod->color(), 1}, QSizeF(dorudod->size()), 1, 0);
        }
        QCOMPARE(shown, fresh);
    }

    // A small dorudod on a slow clock keeps its state exact but asks for fewer repaints.
    void smallDorudodSkipsTicks() {
        HoloDorudod small(QColor::fromRgba(tone::cyan));
        small.resize(54, 54);
        HoloDorudod large(QColor::fromRgba(tone::cyan));
        large.resize(400, 400);
        int smallPaints = 0, largePaints = 0;
        const auto count = [](QWidget* w, int* n) {
            struct Counter : QObject {
                int* n;
                explicit Counter(int* c) : n(c) {}
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() == QEvent::Paint) ++*n;
                    return false;
                }
            };
            auto* counter = new Counter(n);
            counter->setParent(w);  // goes with the widget
            w->installEventFilter(counter);
        };
        count(&small, &smallPaints);
        count(&large, &largePaints);
        small.show();
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        QCoreApplication::processEvents();
        smallPaints = largePaints = 0;
        for (int i = 0; i <= 60; ++i) {
            const qreal v = 0.016 / 24 * i;
            small.advance(v);
            large.advance(v);
            QCoreApplication::processEvents();
        }
        QCOMPARE(small.state().spin, large.state().spin);
        QCOMPARE(small.state().repaints, 60);
        QVERIFY2(smallPaints < largePaints / 2, qPrintable(QStringLiteral("%1 against %2").arg(smallPaints).arg(largePaints)));
        QVERIFY(largePaints >= 30);
    }
};

QUANDREL_TEST(TstHoloFrames);
#include "tst_holo_frames.moc"

/*
 * Checks the glowing figures: the strike played when a text changes, the halo, and the reuse of
 * drawn pictures. Strikes and halos depend on the frame governor's level and the reduced-motion
 * setting, which are global, so init() sets them before each test. The drawing tests compare
 * grabbed images and the count of glyph layouts, which shows whether a figure was laid out again
 * or shown from a picture it already had.
 */
#include <QtTest>
#include <QVBoxLayout>

#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;

class NeonFiguresTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }
    void init() {
        FrameGovernor::setLevel(0);
        // Needed before each test, because some tests leave motion reduced and cleanup() doesn't
        // touch that setting.
        PacedAnimation::setMotionReduced(false);
        PacedAnimation::setTimeScaleForTests(0.25);
    }
    void cleanup() {
        FrameGovernor::setLevel(0);
        PacedAnimation::setTimeScaleForTests(1);
    }

    void strikeIntensity_data() {
        QTest::addColumn<qreal>("v");
        QTest::addColumn<qreal>("a");
        QTest::newRow("start dim") << 0.0 << 0.15;
        QTest::newRow("still dim") << 0.179 << 0.15;
        // A step begins exactly at its bound: 0.179 is still dim, 0.18 already flashes.
        QTest::newRow("flash") << 0.18 << 0.95;
        QTest::newRow("dim again") << 0.30 << 0.30;
        QTest::newRow("rise starts at 55 %") << 0.42 << 0.55;
        // 0.71 is halfway from 0.42 to 1. The rise is a cubic ease-out, so half the way gives 1 -
        // 0.5³ = 0.875 of the remaining 0.45, or 0.94375 in all.
        QTest::newRow("rise midway") << 0.71 << 0.55 + 0.45 * (1 - 0.125);
        QTest::newRow("rest") << 1.0 << 1.0;
    }
    void strikeIntensity() {
        QFETCH(qreal, v);
        QFETCH(qreal, a);
        QCOMPARE(neonStrikeIntensity(v), a);
    }

    void scaleAndSmallness() {
        // 26 is the size with scale 1.0. At the ends the scale doesn't follow size / 26, which
        // would give about 0.38 for 10 and 3.08 for 80.
        QCOMPARE(neonScale(10), 0.9);
        QCOMPARE(neonScale(80), 2.4);
        QCOMPARE(neonScale(26), 1.0);
        QVERIFY(neonIsSmall(23.9));
        // The limit itself isn't small: 24 is the first normal size.
        QVERIFY(!neonIsSmall(24));
    }

    void onlyANewTextStrikes() {
        NeonFigure f(QStringLiteral("1 200 ₽"), QColor::fromRgba(tone::green), 26);
        // A new colour, the same text set again and a new size all leave the figure at rest.
        f.setColor(QColor::fromRgba(tone::red));
        f.setText(QStringLiteral("1 200 ₽"));
        QVERIFY(!f.isStriking());
        f.setFigureSize(30);
        QVERIFY(!f.isStriking());
        f.setText(QStringLiteral("1 300 ₽"));
        QVERIFY(f.isStriking());
        QTRY_VERIFY(!f.isStriking());
    }

    void noStrikeWhenStrainedOrReduced() {
        NeonFigure f(QStringLiteral("5"), QColor::fromRgba(tone::cyan), 26);
        // Each step sets a text not used before, since an unchanged text wouldn't strike anyway
        // and would prove nothing.
        FrameGovernor::setLevel(2);
        f.setText(QStringLiteral("6"));
        QVERIFY(!f.isStriking());
        FrameGovernor::setLevel(1);
        PacedAnimation::setMotionReduced(true);
        f.setText(QStringLiteral("7"));
        QVERIFY(!f.isStriking());
        PacedAnimation::setMotionReduced(false);
        f.setText(QStringLiteral("8"));
        // The level is still 1 here, so that level alone doesn't stop a strike; reduced motion
        // did.
        QVERIFY(f.isStriking());
    }

    void haloOnlyForLiveFiguresAtLevelZero() {
        NeonFigure live(QStringLiteral("5"), QColor::fromRgba(tone::cyan), 26, true);
        NeonFigure still(QStringLiteral("5"), QColor::fromRgba(tone::cyan), 26, false);
        QVERIFY(live.haloShown());
        QVERIFY(!still.haloShown());
        FrameGovernor::setLevel(1);
        // The halo goes earlier than the strike: level 1 already removes it.
        QVERIFY(!live.haloShown());
    }

    void glowOutlinesAreLaidOutOncePerText() {
        NeonFigure f(QStringLiteral("42"), QColor::fromRgba(tone::cyan), 30);
        f.resize(f.sizeHint());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Taken once the window is exposed, so the layouts made for the first text aren't counted.
        const int before = f.layouts();
        f.setText(QStringLiteral("43"));
        // repaint() paints at once, so these are real paints during the strike. Together with the
        // one after it they may add just one layout, for the new text.
        for (int i = 0; i < 5; ++i) f.repaint();  // strike frames
        QTRY_VERIFY(!f.isStriking());
        f.repaint();
        QCOMPARE(f.layouts(), before + 1);
    }

    // A still figure is shown from its last picture; a new colour, text, look or size draws it
    // again, and going back to an earlier state draws what that state drew.
    void stillFigureRedrawsWhenWhatItShowsChanges() {
        // Without motion a new text shows its final look at once, so the grabbed images aren't
        // caught in the middle of a strike.
        PacedAnimation::setMotionReduced(true);
        NeonFigure f(QStringLiteral("1 234 ₽"), QColor::fromRgba(tone::yellow), 28);
        f.resize(f.sizeHint());
        const QImage yellow = f.grab().toImage();
        f.setColor(QColor::fromRgba(tone::cyan));
        const QImage cyan = f.grab().toImage();
        QVERIFY(cyan != yellow);
        f.setText(QStringLiteral("1 235 ₽"));
        QVERIFY(f.grab().toImage() != cyan);
        f.setText(QStringLiteral("1 234 ₽"));
        // The colour is still cyan, so with the first text back the pixels must equal the earlier
        // cyan picture.
        QCOMPARE(f.grab().toImage(), cyan);
        f.resize(f.width() - 20, f.height());
        QVERIFY(f.grab().toImage().size() != cyan.size());
        // Size and colour both have to return before the picture can match the very first one.
        f.resize(f.sizeHint());
        f.setColor(QColor::fromRgba(tone::yellow));
        QCOMPARE(f.grab().toImage(), yellow);
    }

    // Figures showing the same thing share one picture: a second one, even in a wider slot,
    // shows the same pixels without laying the glyphs out again; a shrunk one draws its own.
    void stillFiguresShowingTheSameShareAPicture() {
        PacedAnimation::setMotionReduced(true);
        const QString text = QStringLiteral("7 654 321,09 ₽");
        NeonFigure a(text, QColor::fromRgba(tone::yellow), 28);
        a.setScaleDown(true);
        a.resize(a.sizeHint());
        const QImage first = a.grab().toImage();
        NeonFigure b(text, QColor::fromRgba(tone::yellow), 28);
        b.setScaleDown(true);
        // 120 px wider than its content needs; the extra room mustn't count as a different
        // picture.
        b.resize(b.sizeHint().width() + 120, b.sizeHint().height());
        const QImage wide = b.grab().toImage();
        // Zero layouts means b was drawn entirely from the picture made for a.
        QCOMPARE(b.layouts(), 0);
        // Compares only the top left part as large as the first picture, because the extra room
        // lies to the right.
        QCOMPARE(wide.copy(QRect(QPoint(0, 0), first.size())), first);
        // Half the width forces the figure to scale down. That look has no picture yet, so it
        // costs b its first layout.
        b.resize(b.sizeHint().width() / 2, b.heightForWidth(b.sizeHint().width() / 2));
        const QImage shrunk = b.grab().toImage();
        QCOMPARE(b.layouts(), 1);
        QVERIFY(shrunk.size() != first.size());
    }

    void statShrinksTheValueButNotTheLabel() {
        QWidget host;
        auto* l = new QVBoxLayout(&host);
        l->setContentsMargins(0, 0, 0, 0);
        auto* stat = new NeonStat(QStringLiteral("1 234 567 890 ₽"), QStringLiteral("Выручка"),
                                  QColor::fromRgba(tone::green), 40);
        l->addWidget(stat);
        l->addStretch();
        host.resize(120, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        NeonFigure* fig = stat->figure();
        // The size hint keeps the natural width even in a narrow host, which proves that the value
        // really had to shrink to fit 120 px.
        QVERIFY(fig->sizeHint().width() > 120);
        QVERIFY(fig->width() <= 120);
        QVERIFY(fig->height() < fig->sizeHint().height());
        QCOMPARE(stat->label()->linesAt(stat->label()->width()), QStringList{QStringLiteral("Выручка")});
        // The label keeps its 11.5 font: its height is exactly one line of it, rounded up to whole
        // pixels.
        QCOMPARE(stat->label()->heightForWidth(200), int(std::ceil(QFontMetricsF(AppTheme::textFont(11.5)).height())));
    }
};

QUANDREL_TEST(NeonFiguresTest);
#include "tst_neon_figures.moc"

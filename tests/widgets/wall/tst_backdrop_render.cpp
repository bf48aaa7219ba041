// The backdrop's pictures: keys with the wall scene, the two shared pictures and their order,
// renders that go stale or outlive their view, the plain fill without the shader, pictures
// without the grain, and the GL pass against its painted mirror.
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "test_registry.h"
#include "timer_wait.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/backdrop_renderer.h"
#include "widgets/kit/shell_backdrop.h"

using namespace quandrel;

namespace {

const QString kTimes = QStringLiteral("\u00D7");

int maxChannelDiff(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = std::max({worst, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col]))});
        }
    }
    return worst;
}

// Pixels of `a` that differ from those of `b` read with rows and columns swapped.
int differencesFromTurned(const QImage& a, const QImage& b) {
    if (a.width() != b.height() || a.height() != b.width()) return -1;
    int differences = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (row[x] != reinterpret_cast<const QRgb*>(b.constScanLine(x))[y]) ++differences;
    }
    return differences;
}

bool allPixelsAre(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            if (image.pixel(x, y) != colour) return false;
    return true;
}

// A backdrop laid out as the desktop lays it: a wall scene in the status colour.
std::unique_ptr<ShellBackdrop> desktopBackdrop(QSize size, QRgb status = tone::green) {
    auto b = std::make_unique<ShellBackdrop>();
    b->setRadius(60);
    b->setFocusPoint({size.width() / 2.0, size.height() * 0.35});
    b->setScene(WallScene(true, QColor::fromRgba(status)));
    b->resize(size);
    return b;
}

}  // namespace

class BackdropRenderTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ShellBackdrop::clearSharedForTests();
        ShellBackdrop::setSettleMsForTests(40);
    }
    void cleanup() {
        ShellBackdrop::setSettleMsForTests(ShellBackdrop::kSettleMs);
        BackdropRenderer::setAssetsForTests({}, {});
        BackdropRenderer::setGlAllowed(true);
        QTRY_COMPARE(BackdropRenderer::instance().pending(), 0);
    }

    void keys_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("scene");  // 0 none, 1 green skyline, 2 compact red
        QTest::addColumn<QString>("key");
        QTest::newRow("full HD desktop, green") << QSizeF(1920, 1080) << 1.0 << QPointF(972, 540) << qreal(150) << 1
                                                << QStringLiteral("1920×1080@972,540/150/plazatrue:4282771610");
        QTest::newRow("compact, red") << QSizeF(444, 744) << 1.0 << QPointF(222.4, 260.6) << qreal(46) << 2
                                      << QStringLiteral("444×744@222,261/46/plazafalse:4294922099");
        QTest::newRow("ratio 2 capped at 3840") << QSizeF(2500, 1400) << 2.0 << QPointF(1250, 420) << qreal(40) << 1
                                                << QStringLiteral("3840×2150@1920,645/61/plazatrue:4282771610");
        QTest::newRow("glow background, no scene") << QSizeF(1280, 720) << 1.0 << QPointF(640, 216) << qreal(144) << 0
                                                   << QStringLiteral("1280×720@640,216/144");
        QTest::newRow("no radius") << QSizeF(1280, 720) << 1.0 << QPointF(640, 216) << qreal(0) << 1 << QString();
        QTest::newRow("7 px high") << QSizeF(1280, 7) << 1.0 << QPointF(640, 2) << qreal(10) << 1 << QString();
    }
    void keys() {
        QFETCH(QSizeF, size);
        QFETCH(qreal, ratio);
        QFETCH(QPointF, focus);
        QFETCH(qreal, radius);
        QFETCH(int, scene);
        QFETCH(QString, key);
        std::optional<WallScene> wall;
        if (scene == 1) wall = WallScene(true, QColor::fromRgba(tone::green));
        if (scene == 2) wall = WallScene(false, QColor::fromRgba(tone::red));
        QCOMPARE(ShellBackdrop::keyFor(size, ratio, focus, radius, wall), key);
    }

    void sharedPicturesKeepTheNewestTwo() {
        QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::black);
        ShellBackdrop::share(QStringLiteral("a"), picture);
        ShellBackdrop::share(QStringLiteral("b"), picture);
        ShellBackdrop::share(QStringLiteral("c"), picture);  // a third key evicts the oldest
        QCOMPARE(ShellBackdrop::sharedKeys(), QStringList({"b", "c"}));
        QVERIFY(ShellBackdrop::sharedFor(QStringLiteral("a")).isNull());
        ShellBackdrop::share(QStringLiteral("b"), picture);  // a cached key moves to the newest place
        QCOMPARE(ShellBackdrop::sharedKeys(), QStringList({"c", "b"}));
        ShellBackdrop::share(QStringLiteral("d"), picture);
        QCOMPARE(ShellBackdrop::sharedKeys(), QStringList({"b", "d"}));
        QVERIFY(!ShellBackdrop::sharedFor(QStringLiteral("d")).isNull());
    }

    // With a scene the first paint is the plain base colour; the picture follows off the UI
    // thread and shows the scene.
    void sceneWaitsForItsPicture() {
        auto b = desktopBackdrop({480, 320});
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        QTRY_VERIFY(!b->shownKey().isEmpty());
        QCOMPARE(b->renderCount(), 1);
        QVERIFY(b->shownKey().endsWith(QStringLiteral("/plazatrue:4282771610")));
        QCOMPARE(b->shownImage().size(), QSize(480, 320));
        const QImage shown = b->grab().toImage();
        QVERIFY(!allPixelsAre(shown, ShellBackdrop::kBaseColor));

        ShellBackdrop fresh;
        fresh.setRadius(60);
        fresh.setScene(WallScene(true, QColor::fromRgba(tone::green)));
        fresh.resize(480, 320);
        fresh.setFocusPoint({900, 900});  // a key nobody has rendered
        QVERIFY(allPixelsAre(fresh.grab().toImage(), ShellBackdrop::kBaseColor));
    }

    void sceneChangesRenderByKey() {
        auto b = desktopBackdrop({400, 300});
        b->show();
        QTRY_VERIFY(!b->shownKey().isEmpty());
        QCOMPARE(b->renderCount(), 1);
        b->setScene(WallScene(true, QColor::fromRgba(tone::green)));  // same skyline flag and colour
        QVERIFY(test::passTimersDueWithin(80));  // the 40 ms settling would have begun a picture
        QCOMPARE(b->renderCount(), 1);
        b->setScene(WallScene(true, QColor::fromRgba(tone::red)));
        QTRY_VERIFY(b->shownKey().endsWith(QStringLiteral(":4294922099")));
        QCOMPARE(b->renderCount(), 2);
        b->setScene(std::nullopt);
        QTRY_VERIFY(!b->shownKey().contains(QStringLiteral("plaza")));
        QCOMPARE(b->renderCount(), 3);
        // Back to a picture still shared: taken, not rendered.
        b->setScene(WallScene(true, QColor::fromRgba(tone::red)));
        QTRY_VERIFY(b->shownKey().endsWith(QStringLiteral(":4294922099")));
        QCOMPARE(b->renderCount(), 3);
    }

    void equalInputsRenderNothingNew() {
        auto a = desktopBackdrop({320, 240});
        a->show();
        QTRY_VERIFY(!a->shownKey().isEmpty());
        auto b = desktopBackdrop({320, 240});  // the same desktop rebuilt
        b->show();
        QTRY_COMPARE(b->shownKey(), a->shownKey());
        QCOMPARE(b->renderCount(), 0);
    }

    // A render started before the view goes never shows; one overtaken by a newer render
    // drops its picture, and the newest wins.
    void staleRendersDropTheirPictures() {
        {
            auto b = desktopBackdrop({640, 400});
            b->show();
            QTRY_COMPARE(b->renderCount(), 1);
        }
        QTRY_COMPARE(BackdropRenderer::instance().pending(), 0);

        auto b = desktopBackdrop({300, 200});
        b->show();
        QTRY_COMPARE(b->renderCount(), 1);
        b->setScene(WallScene(true, QColor::fromRgba(tone::yellow)));
        b->resize(310, 200);
        QTRY_VERIFY(b->shownKey().startsWith(QStringLiteral("310") + kTimes));
        QTRY_COMPARE(BackdropRenderer::instance().pending(), 0);
        QVERIFY(b->shownKey().endsWith(QString::number(quint32(tone::yellow))));
        QCOMPARE(b->shownImage().width(), 310);
    }

    // Back to the shown inputs while another picture is on its way: that one never shows.
    void returnToTheShownPictureCancelsTheOneOnItsWay() {
        auto b = desktopBackdrop({2400, 1600});  // big enough to be still on its way below
        b->show();
        QTRY_VERIFY(!b->shownKey().isEmpty());
        const QString green = b->shownKey();
        ShellBackdrop::setSettleMsForTests(0);
        b->setScene(WallScene(true, QColor::fromRgba(tone::red)));
        QTRY_COMPARE(b->renderCount(), 2);
        b->setScene(WallScene(true, QColor::fromRgba(tone::green)));
        QTRY_COMPARE(BackdropRenderer::instance().pending(), 0);
        QVERIFY(test::passTimersDueWithin(60));  // the settling (now none) has run
        QCOMPARE(b->shownKey(), green);
        QCOMPARE(b->renderCount(), 2);
    }

    void missingShaderLeavesThePlainFill() {
        BackdropRenderer::setAssetsForTests(QStringLiteral("/nonexistent/backdrop.frag"), {});
        QVERIFY(!ShellBackdrop::warmUp());
        QVERIFY(ShellBackdrop::failed());
        ShellBackdrop b;  // no scene: even the first paint would draw the light itself
        b.setRadius(40);
        b.setFocusPoint({150, 60});
        b.resize(300, 200);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        b.resize(320, 200);
        QVERIFY(test::passTimersDueWithin(120));  // the 40 ms settling would have begun a picture
        QCOMPARE(b.renderCount(), 0);
        QVERIFY(b.shownKey().isEmpty());
        QVERIFY(allPixelsAre(b.grab().toImage(), ShellBackdrop::kBaseColor));
    }

    void missingGrainRendersWithout() {
        const BackdropJob job{QSize(200, 120), QPointF(100, 30), 24, WallScene(true, QColor::fromRgba(tone::cyan))};
        const QImage grained = BackdropRenderer::instance().renderNow(job, BackdropPass::cpu).image;
        QVERIFY(!BackdropRenderer::grain().isNull());
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("grain.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        BackdropRenderer::setAssetsForTests({}, broken.fileName());
        const QImage plain = BackdropRenderer::instance().renderNow(job, BackdropPass::cpu).image;
        QVERIFY(BackdropRenderer::grain().isNull());
        QVERIFY(!plain.isNull());
        QVERIFY(plain != grained);
        // The light and the scene alone.
        QImage expected(job.pixels, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&expected);
        BackdropRenderer::paintLight(p, QSizeF(job.pixels), job.focus, job.radius);
        job.scene->paint(p, QSizeF(job.pixels), job.focus, job.radius);
        p.end();
        QCOMPARE(plain, expected);
    }

    // The grain is mostly clear: it textures the picture without changing its light.
    void grainIsFaint() {
        const QImage grain = BackdropRenderer::grain();
        QVERIFY(!grain.isNull());
        qint64 alpha = 0;
        int strongest = 0;
        for (int y = 0; y < grain.height(); ++y)
            for (int x = 0; x < grain.width(); ++x) {
                const int a = qAlpha(grain.pixel(x, y));
                alpha += a;
                strongest = std::max(strongest, a);
            }
        QVERIFY(strongest > 0);
        QVERIFY(strongest <= 40);
        QVERIFY(alpha / (grain.width() * grain.height()) <= 8);
    }

    // The computed light is the shader's two gradients as QPainter draws them, at most a level
    // or two apart, whatever the width (four pixels at a time and the rest one by one) and
    // however the rows fall into the first frame's bands.
    void lightMatchesPaintedGradients_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("desktop") << QSize(960, 540) << QPointF(486, 270) << qreal(75);
        QTest::newRow("off-centre, odd width") << QSize(641, 400) << QPointF(100, 120.5) << qreal(33.3);
        QTest::newRow("narrower than four") << QSize(3, 48) << QPointF(1, 10) << qreal(12);
        QTest::newRow("focus outside") << QSize(200, 120) << QPointF(-40, 300) << qreal(0.1);
        QTest::newRow("wider than a band") << QSize(20000, 3) << QPointF(9000, 1) << qreal(40);
    }
    void lightMatchesPaintedGradients() {
        QFETCH(QSize, pixels);
        QFETCH(QPointF, focus);
        QFETCH(qreal, radius);
        QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&painted);
            const QRectF area(QPointF(0, 0), QSizeF(pixels));
            p.fillRect(area, QColor(0x05, 0x07, 0x0B));
            QRadialGradient haze(focus, 0.9 * std::max(pixels.width(), pixels.height()));
            haze.setColorAt(0, QColor(0x16, 0x1C, 0x33, 200));
            haze.setColorAt(1, QColor(0x05, 0x07, 0x0B, 0));
            p.fillRect(area, haze);
            QRadialGradient glow(focus, std::max(radius * 4.0, 1.0));
            glow.setColorAt(0.0, QColor(0x2E, 0xE6, 0xF0, 120));
            glow.setColorAt(0.25, QColor(0x2E, 0xA6, 0xF0, 70));
            glow.setColorAt(0.55, QColor(0x9D, 0x7B, 0xFF, 34));
            glow.setColorAt(1.0, QColor(0x05, 0x07, 0x0B, 0));
            p.fillRect(area, glow);
        }
        const QImage light = BackdropRenderer::lightPicture(pixels, focus, radius);
        QCOMPARE(light.size(), pixels);
        QVERIFY2(maxChannelDiff(light, painted) <= 2, qPrintable(QString::number(maxChannelDiff(light, painted))));
        for (int y = 0; y < light.height(); ++y)
            for (int x = 0; x < light.width(); ++x) QCOMPARE(qAlpha(light.pixel(x, y)), 255);
        // The first frame's light, drawn a band of rows at a time, is the same picture.
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::red);
        QPainter p(&drawn);
        BackdropRenderer::paintLight(p, QSizeF(pixels), focus, radius);
        p.end();
        QCOMPARE(drawn, light);
    }

    // Rows are worked out pixel by pixel while a row's half left of a focus on a pixel edge is
    // taken from its right half: the picture made with the width and height swapped, focus
    // included, is the same picture turned, to the pixel, wherever the focus falls.
    void lightIsTheSameTurned_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPointF>("focus");
        QTest::newRow("the sign-in's window") << QSize(1280, 720) << QPointF(640, 216);
        QTest::newRow("focus right of the middle") << QSize(960, 540) << QPointF(486, 270);
        QTest::newRow("focus left of the middle, odd sizes") << QSize(641, 403) << QPointF(100, 121);
        QTest::newRow("focus on the first column") << QSize(77, 50) << QPointF(1, 0);
        QTest::newRow("focus on either end") << QSize(90, 90) << QPointF(0, 90);
        QTest::newRow("focus outside") << QSize(60, 33) << QPointF(-7, 40);
        QTest::newRow("focus inside a pixel") << QSize(130, 70) << QPointF(64.5, 20.25);
        QTest::newRow("narrower than four") << QSize(3, 48) << QPointF(2, 10);
    }
    void lightIsTheSameTurned() {
        QFETCH(QSize, pixels);
        QFETCH(QPointF, focus);
        const qreal radius = 40;
        const QImage light = BackdropRenderer::lightPicture(pixels, focus, radius);
        const QImage turned = BackdropRenderer::lightPicture(pixels.transposed(), focus.transposed(), radius);
        QCOMPARE(differencesFromTurned(light, turned), 0);
    }

    // The GL pass and its painted mirror show the same picture (only where GL works here).
    void glPassMatchesThePaintedOne_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("desktop") << QSize(960, 540) << QPointF(486, 270) << qreal(75);
        QTest::newRow("off-centre") << QSize(640, 800) << QPointF(100, 120.5) << qreal(33.3);
        QTest::newRow("tiny glow") << QSize(64, 48) << QPointF(32, 10) << qreal(0.1);
    }
    void glPassMatchesThePaintedOne() {
        QFETCH(QSize, pixels);
        QFETCH(QPointF, focus);
        QFETCH(qreal, radius);
        if (!BackdropRenderer::instance().glWorks()) QSKIP("no GL on this platform: the painted pass is the only one");
        const BackdropJob job{pixels, focus, radius, WallScene(true, QColor::fromRgba(tone::yellow))};
        const auto gl = BackdropRenderer::instance().renderNow(job, BackdropPass::gl);
        const auto cpu = BackdropRenderer::instance().renderNow(job, BackdropPass::cpu);
        QVERIFY(gl.glUsed);
        QVERIFY(!cpu.glUsed);
        QCOMPARE(gl.image.size(), pixels);
        QVERIFY2(maxChannelDiff(gl.image, cpu.image) <= 3, qPrintable(QString::number(maxChannelDiff(gl.image, cpu.image))));
    }

    void softwareRenderersAreToldFromGpus_data() {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
        QTest::newRow("swrast dri") << QByteArray("Mesa swrast") << true;
        QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("radeonsi names its LLVM") << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
        QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1060/PCIe/SSE2") << false;
    }
    void softwareRenderersAreToldFromGpus() {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(BackdropRenderer::softwareRenderer(renderer.constData()), software);
        QVERIFY(BackdropRenderer::softwareRenderer(nullptr));
    }

    // The automatic pass gives a context only to the desk's wall, and only where the display's
    // GPU draws: the sign-in's plain light and a software renderer (Xvfb's) get the painter.
    void automaticPassTakesGlOnlyForTheWallOnAGpu() {
        BackdropRenderer& renderer = BackdropRenderer::instance();
        const BackdropJob plain{QSize(96, 64), QPointF(48, 20), 12, std::nullopt};
        QVERIFY(!renderer.renderNow(plain, BackdropPass::automatic).glUsed);
        const BackdropJob wall{QSize(96, 64), QPointF(48, 20), 12, WallScene(true, QColor::fromRgba(tone::yellow))};
        const bool chosen = renderer.glChosen();
        QCOMPARE(renderer.renderNow(wall, BackdropPass::automatic).glUsed, chosen);
        if (chosen) QVERIFY(renderer.glWorks());
    }

    void withoutGlThePaintedPassRuns() {
        BackdropRenderer::setGlAllowed(false);
        const BackdropJob job{QSize(96, 64), QPointF(48, 20), 12, std::nullopt};
        const auto rendered = BackdropRenderer::instance().renderNow(job, BackdropPass::automatic);
        QVERIFY(!rendered.glUsed);
        QCOMPARE(rendered.image.size(), QSize(96, 64));
        // Brightest at the focus, the base colour's dark far from it.
        const QColor centre = rendered.image.pixelColor(48, 20);
        const QColor corner = rendered.image.pixelColor(95, 63);
        QVERIFY(centre.green() > corner.green() + 40);
        QVERIFY(corner.green() < 0x30);
    }
};

QUANDREL_TEST(BackdropRenderTest);
#include "tst_backdrop_render.moc"

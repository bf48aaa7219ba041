// The backdrop renders once per size and inputs, settles bursts of changes, shares at most two
// pictures between backdrops and lets go of those none shows; the glow background sits on it
// only in the dark theme. A hidden backdrop waits for its show.
#include <QStackedLayout>
#include <QTest>
#include <memory>

#include "widgets/kit/shell_backdrop.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/kit/scenery/backdrop_renderer.h"
#include "theme/app_theme.h"
#include "widgets/kit/glow_background.h"

using namespace quandrel;

class ShellBackdropTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ShellBackdrop::clearSharedForTests();
        ShellBackdrop::setSettleMsForTests(40);
        // Kept for the test's length unless a test lets them go.
        ShellBackdrop::setReleaseMsForTests(600000);
        AppTheme::setCurrent(AppTheme::dark());
    }
    void cleanup() {
        ShellBackdrop::setSettleMsForTests(ShellBackdrop::kSettleMs);
        ShellBackdrop::setReleaseMsForTests(ShellBackdrop::kReleaseMs);
    }

    void keys_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("key");
        QTest::newRow("7 px wide renders nothing") << QSizeF(7, 300) << 1.0 << QString();
        QTest::newRow("8 px wide renders") << QSizeF(8, 300) << 1.0 << QStringLiteral("8\u00D7300@4,90/40");
        QTest::newRow("longest side capped at 3840")
            << QSizeF(2500, 1400) << 2.0 << QStringLiteral("3840\u00D72150@1920,645/61");
        QTest::newRow("no area") << QSizeF(0, 0) << 1.0 << QString();
    }
    void keys() {
        QFETCH(QSizeF, size);
        QFETCH(qreal, ratio);
        QFETCH(QString, key);
        const QPointF focus(size.width() / 2, size.height() * 0.3);
        QCOMPARE(ShellBackdrop::keyFor(size, ratio, focus, 40), key);
    }

    void burstOfResizesRendersOnce() {
        ShellBackdrop b;
        b.setRadius(80);
        b.setFocusPoint({200, 100});
        b.resize(400, 300);
        b.show();
        // Rendering is off the UI thread: the burst starts once the first picture is shown.
        QTRY_VERIFY(!b.shownKey().isEmpty());
        QCOMPARE(b.renderCount(), 1);
        // No pause inside the burst can end the settling, however a loaded machine spaces it;
        // the last change settles on the test's short wait.
        ShellBackdrop::setSettleMsForTests(600'000);
        for (int w = 401; w < 419; ++w) {
            b.resize(w, 300);
            QCoreApplication::processEvents();
        }
        QCOMPARE(b.renderCount(), 1);
        ShellBackdrop::setSettleMsForTests(40);
        b.resize(419, 300);
        QCOMPARE(b.renderCount(), 1);  // still settling: the old picture stays
        QTRY_VERIFY(b.shownKey().startsWith(QStringLiteral("419\u00D7300")));
        QCOMPARE(b.renderCount(), 2);
    }

    // The window's first frame waits for no picture: the first paint draws the light itself, and
    // the picture made after it shows the same pixels.
    void firstPaintDrawsWhatThePictureShows() {
        ShellBackdrop b;
        b.setRadius(48);
        b.setFocusPoint({120, 60});
        b.resize(240, 160);
        QCoreApplication::processEvents();
        QCOMPARE(b.renderCount(), 0);
        const QImage first = b.grab().toImage();
        QCOMPARE(b.renderCount(), 0);
        QTRY_VERIFY(!b.shownKey().isEmpty());
        QCOMPARE(b.renderCount(), 1);
        const QImage picture = b.grab().toImage();
        if (!BackdropRenderer::instance().glWorks()) {
            QCOMPARE(picture, first);
            return;
        }
        // The GL pass rounds once where the painted one rounds per layer: a level or two apart.
        QCOMPARE(picture.size(), first.size());
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) {
                const QRgb a = picture.pixel(x, y), c = first.pixel(x, y);
                QVERIFY(std::abs(qRed(a) - qRed(c)) <= 3 && std::abs(qGreen(a) - qGreen(c)) <= 3 &&
                        std::abs(qBlue(a) - qBlue(c)) <= 3);
            }
    }

    // The picture is laid over a surface without alpha (the window's) and copied onto one with
    // alpha: the same pixels either way, whole or in the pieces of a region of two rectangles.
    void pictureLandsTheSameOnAnySurface() {
        ShellBackdrop b;
        b.setRadius(48);
        b.setFocusPoint({120, 60});
        b.resize(240, 160);
        (void)b.grab();  // the first paint asks for the picture
        QTRY_VERIFY(!b.shownKey().isEmpty());
        const QRegion pieces = QRegion(10, 10, 90, 50) + QRegion(120, 70, 100, 80);
        QImage seen[2][2];
        for (const int alpha : {0, 1})
            for (const int part : {0, 1}) {
                QImage image(b.size(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
                image.fill(Qt::red);
                // A region is drawn at the offset of its corner.
                static_cast<QWidget&>(b).render(&image, part ? pieces.boundingRect().topLeft() : QPoint(), part ? pieces : QRegion(),
                                                QWidget::RenderFlags());
                seen[alpha][part] = image.convertToFormat(QImage::Format_RGB32);
            }
        QCOMPARE(seen[0][0], seen[1][0]);
        QCOMPARE(seen[0][1], seen[1][1]);
        for (const QPoint at : {QPoint(20, 20), QPoint(200, 140)}) QCOMPARE(seen[0][1].pixel(at), seen[0][0].pixel(at));
        QCOMPARE(seen[0][1].pixel(QPoint(110, 5)), QColor(Qt::red).rgb());  // outside the region
        QVERIFY(seen[0][0].pixel(QPoint(20, 20)) != QColor(Qt::red).rgb());
    }

    void equalInputsShareOnePicture() {
        ShellBackdrop a;
        a.setRadius(64);
        a.setFocusPoint({100, 40});
        a.resize(200, 120);
        a.show();
        QTRY_VERIFY(!a.shownKey().isEmpty());
        ShellBackdrop b;
        b.setRadius(64);
        b.setFocusPoint({100, 40});
        b.resize(200, 120);
        b.show();
        QTRY_COMPARE(b.shownKey(), a.shownKey());
        QCOMPARE(b.renderCount(), 0);
    }

    // A backdrop on a page under another makes no picture until its page shows, and lets its
    // picture go when its page goes under again.
    void hiddenPageWaitsForItsShow() {
        QWidget window;
        auto* pages = new QStackedLayout(&window);
        auto* front = new QWidget;
        auto* under = new ShellBackdrop;
        under->setRadius(16);
        under->setScene(WallScene{});
        pages->addWidget(front);
        pages->addWidget(under);
        window.resize(160, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(180, 100);
        QVERIFY(test::passTimersDueWithin(100));  // the 40 ms settling would have begun a picture
        QCOMPARE(under->renderCount(), 0);
        QVERIFY(under->shownKey().isEmpty());
        // Shown and covered again before its picture was begun: none is made.
        pages->setCurrentWidget(under);
        pages->setCurrentWidget(front);
        QVERIFY(test::passTimersDueWithin(100));  // the 40 ms settling would have begun a picture
        QCOMPARE(under->renderCount(), 0);
        pages->setCurrentWidget(under);
        QTRY_VERIFY(under->shownKey().startsWith(QLatin1String("180")));
        QCOMPARE(under->renderCount(), 1);
        const QSize full = under->shownImage().size();
        // Under another page again: a quarter-size copy stays, the full picture is let go...
        ShellBackdrop::setReleaseMsForTests(0);
        pages->setCurrentWidget(front);
        QVERIFY(under->shownKey().isEmpty());
        QCOMPARE(under->shownImage().size(), full / 4);
        QTRY_VERIFY(ShellBackdrop::sharedKeys().isEmpty());
        // ...and back on top it is made again.
        pages->setCurrentWidget(under);
        QTRY_VERIFY(under->shownKey().startsWith(QLatin1String("180")));
        QCOMPARE(under->shownImage().size(), full);
        QCOMPARE(under->renderCount(), 2);
    }

    void atMostTwoPicturesAreKept() {
        ShellBackdrop b;
        b.setRadius(16);
        b.show();
        for (int w : {100, 120, 140}) {
            b.resize(w, 100);
            QTRY_VERIFY(b.shownKey().startsWith(QString::number(w)));
        }
        QCOMPARE(ShellBackdrop::sharedCount(), 2);
    }

    void picturesNoBackdropShowsAreLetGo() {
        ShellBackdrop::setReleaseMsForTests(0);
        auto a = std::make_unique<ShellBackdrop>();
        a->setRadius(16);
        a->resize(100, 100);
        a->show();
        QTRY_VERIFY(a->shownKey().startsWith(QLatin1String("100")));
        ShellBackdrop b;
        b.setRadius(16);
        b.resize(100, 100);
        b.show();
        QTRY_COMPARE(b.shownKey(), a->shownKey());
        const QString first = a->shownKey();
        // One of two holders goes: the other still shows it.
        a.reset();
        QVERIFY(test::passTimersDueWithin(20));
        QCOMPARE(ShellBackdrop::sharedKeys(), QStringList{first});
        // A new size replaces the shown picture, and the old one goes once nothing shows it.
        b.resize(120, 100);
        QTRY_VERIFY(b.shownKey().startsWith(QLatin1String("120")));
        QTRY_COMPARE(ShellBackdrop::sharedKeys(), QStringList{b.shownKey()});
    }

    void glowFollowsThemeAndQuietMarker() {
        QWidget window;
        auto* glow = new GlowBackground(new QWidget, &window);
        QVERIFY(glow->glowing());
        QVERIFY(glow->backdrop());
        AppTheme::setCurrent(AppTheme::light());
        QEvent change(QEvent::PaletteChange);
        QCoreApplication::sendEvent(glow, &change);
        QVERIFY(!glow->backdrop());
        AppTheme::setCurrent(AppTheme::dark());
        GlowQuiet::mark(&window);
        QCoreApplication::sendEvent(glow, &change);
        QVERIFY(!glow->glowing());
        QVERIFY(!glow->backdrop());
    }

    void focusMovesInEightPixelSteps_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QPointF>("focus");
        QTest::addColumn<qreal>("reach");
        QTest::newRow("1280x720") << QSizeF(1280, 720) << QPointF(640, 216) << qreal(144);
        QTest::newRow("1283x725") << QSizeF(1283, 725) << QPointF(642, 216) << qreal(144);
        QTest::newRow("narrow") << QSizeF(420, 800) << QPointF(210, 240) << qreal(88);
    }
    void focusMovesInEightPixelSteps() {
        QFETCH(QSizeF, area);
        QFETCH(QPointF, focus);
        QFETCH(qreal, reach);
        QCOMPARE(GlowBackground::focusFor(area), focus);
        QCOMPARE(GlowBackground::reachFor(area), reach);
    }
};

QUANDREL_TEST(ShellBackdropTest);
#include "tst_shell_backdrop.moc"

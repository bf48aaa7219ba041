// The recap's slides as shown: each slide's mark, colour and sizes, a long name held to three
// lines, the pages moved by swipes, keys and a sideways wheel (each settled change reported once,
// none past either end), and the dots following the page.
#include <QScrollArea>
#include <QWheelEvent>
#include <QtTest>

#include "platform/paced_animation.h"
#include "platform/pager.h"
#include "report_screen_support.h"
#include "screens/analytics/recap_slides.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Decodes the literal as UTF-8, which the Russian texts below need to compare equal with what the
// labels hold.
QString rcsU(const char* s) { return QString::fromUtf8(s); }

// Starts from the demo's stats answer and changes just the first top skin, so the other slides
// keep the demo's numbers. A test passes its own name to try how the best-seller slide holds it.
Json rcsStats(const std::string& bestName = "AK-47 | Redline (Field-Tested)") {
    Json s = demoAnswer("GET /accounts/sales/stats");
    s["topSkins"][0]["marketHashName"] = bestName;
    // A fixed count gives the best-seller slide a known line to check: slideTexts expects "999 шт.
    // продано".
    s["topSkins"][0]["count"] = 999;
    return s;
}

// Two RUB snapshots nine days apart with every account counted in both, so the change between them
// is simply to minus from. With 100000 and 102500 the portfolio slide has 2500 to show, and with
// two equal values it has zero.
std::vector<PortfolioSnapshotPoint> rcsPoints(qint64 from, qint64 to) {
    Json list = Json::array({Json{{"totalValue", from}, {"currency", "RUB"}, {"capturedAt", "2026-12-01T00:00:00Z"},
                                  {"accountsCounted", 2}, {"accountsTotal", 2}},
                             Json{{"totalValue", to}, {"currency", "RUB"}, {"capturedAt", "2026-12-10T00:00:00Z"},
                                  {"accountsCounted", 2}, {"accountsTotal", 2}}});
    // The points go through the same JSON parsing as an answer with a "snapshots" list, so the
    // objects above must keep that shape.
    return PortfolioSnapshotPoint::listFromAnswer(Json{{"snapshots", list}});
}

// Whether the pixel is the cyan of the current dot (as the look shows it).
bool rcsIsCyan(const QImage& image, int x, int y) {
    // The coordinates are in the image's own pixels, so callers scale widget positions by the
    // device pixel ratio first.
    const QColor c = image.pixelColor(x, y);
    const QColor want = AppTheme::current().shown(tone::cyan);
    // Each channel may differ by at most 23, which lets slightly blended pixels pass. All three
    // must fit, so a colour close in one channel alone does not count.
    return std::abs(c.red() - want.red()) < 24 && std::abs(c.green() - want.green()) < 24 &&
           std::abs(c.blue() - want.blue()) < 24;
}

}  // namespace

// Each row gets a fresh world, while the reduced-motion switch is static and holds for the whole
// class. One test turns motion on and must put it back, since the others read the page and the
// dots straight after a move.
class TstRecapSlides final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;

private Q_SLOTS:
    void initTestCase() {
        prepareReportsOnce();
        // With motion reduced, tests can check the final state right after a swipe, a key or goTo,
        // without waiting for frames.
        PacedAnimation::setMotionReduced(true);
    }
    // QtTest calls this before every data row, not once per test function, so rows share no world.
    void init() { _world = reportWorld(); }
    void cleanup() { _world.reset(); }

    void marksAndSizes_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        // The colour is compared whole as a QRgb, alpha included, hence the leading 0xFF in each
        // value.
        QTest::addColumn<uint>("colour");
        QTest::addColumn<qreal>("size");
        QTest::newRow("period") << "period" << "auto_awesome" << uint(0xFF2EE6F0) << 48.0;
        QTest::newRow("sold") << "sold" << "inventory_2" << uint(0xFF5B8CFF) << 48.0;
        QTest::newRow("revenue") << "revenue" << "payments" << uint(0xFF2EE6F0) << 48.0;
        QTest::newRow("best") << "best" << "local_fire_department" << uint(0xFFFF3DA8) << 26.0;
        QTest::newRow("biggest") << "biggest" << "emoji_events" << uint(0xFFF2E35C) << 48.0;
        // The test passes two equal snapshots, so this row fixes the look of a change of zero: the
        // upward mark in cyan.
        QTest::newRow("portfolio up") << "portfolio" << "trending_up" << uint(0xFF2EE6F0) << 40.0;
    }
    void marksAndSizes() {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QFETCH(uint, colour);
        QFETCH(qreal, size);
        // With a best seller in the stats the deck has six slides. Without one it has five, as
        // dotsFollowThePage relies on.
        const auto slides = recapSlidesOf(SalesStats::fromJson(rcsStats()), rcsPoints(100000, 100000), 30);
        QCOMPARE(slides.size(), std::size_t(6));
        const auto it = std::find_if(slides.begin(), slides.end(), [&](const RecapSlide& s) { return s.key == key; });
        // The iterator is read right below, so a missing key has to stop the test here.
        QVERIFY(it != slides.end());
        QCOMPARE(it->icon, icon);
        QCOMPARE(it->colour, QRgb(colour));
        QCOMPARE(it->mainSize, size);
        // Only the best seller and the biggest sale carry a caption.
        QCOMPARE(it->caption.has_value(), key == rcsU("best") || key == rcsU("biggest"));
    }

    // What a slide shows: the caption only where there is one, the main text and the text under it.
    void slideTexts_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("under");
        // The page is the slide's place in the full deck of six: 0 is the period, 3 the best
        // seller and 5 the portfolio change.
        QTest::newRow("period") << 0 << QString() << rcsU("Ваши итоги") << rcsU("30 дн.");
        QTest::newRow("best") << 3 << rcsU("Хит продаж") << rcsU("AK-47 | Redline (Field-Tested)") << rcsU("999 шт. продано");
        // 102500 - 100000 = 2500, written with its sign. The expected text comes from moneyText
        // itself, so it follows that function's spacing and currency form.
        QTest::newRow("change") << 5 << QString() << moneyText(2500, "RUB", {.showSign = true})
                                << rcsU("Изменение портфеля за период");
    }
    void slideTexts() {
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, main);
        QFETCH(QString, under);
        // The view opens directly on the wanted page, so no move is involved. The empty last
        // argument means that nobody listens for page changes.
        RecapSlides view(SalesStats::fromJson(rcsStats()), rcsPoints(100000, 102500), 30, page, {});
        view.resize(420, 700);
        view.show();
        auto* slide = view.findChild<QScrollArea*>(QStringLiteral("recap-slide-%1").arg(page));
        QVERIFY(slide);
        // Asks about visibility relative to the view, so the check is about the deck showing this
        // slide and not about the window's state on the desktop.
        QVERIFY(slide->isVisibleTo(&view));
        auto* captionLabel = slide->findChild<QLabel*>(QStringLiteral("recap-caption"));
        // A slide without a caption label counts as having an empty caption, which is what the
        // rows with QString() expect.
        QCOMPARE(captionLabel ? captionLabel->text() : QString(), caption);
        QCOMPARE(slide->findChild<ClampedText*>(QStringLiteral("recap-main"))->text(), main);
        QCOMPARE(slide->findChild<QLabel*>(QStringLiteral("recap-under"))->text(), under);
        // Outside text never turns into markup.
        QCOMPARE(slide->findChild<QLabel*>(QStringLiteral("recap-under"))->textFormat(), Qt::PlainText);
    }

    void aLongNameStopsAtThreeLines() {
        // One unbroken run of 400 letters can be wrapped only inside the word, while the second
        // name can be wrapped at its spaces. Both must end up with the same three lines.
        const std::string name(400, 'W');
        const std::string words = "Souvenir Sticker Capsule of a very long tournament name that goes on and on "
                                  "through the autumn and the winter and the spring (Holo) | Field-Tested edition";
        for (const std::string& n : {name, words}) {
            RecapSlides view(SalesStats::fromJson(rcsStats(n)), {}, 30, 3, {});
            view.resize(420, 700);
            view.show();
            auto* main = view.findChild<QScrollArea*>(QStringLiteral("recap-slide-3"))->findChild<ClampedText*>(QStringLiteral("recap-main"));
            // Lets pending layout work run first, because the lines are then computed from the
            // label's current width.
            QCoreApplication::processEvents();
            const QStringList lines = main->linesAt(main->width());
            // The upper bound prints the count when it fails. The exact check after it also
            // rejects a name cut to fewer than three lines.
            QVERIFY2(lines.size() <= 3, qPrintable(QString::number(lines.size())));
            QCOMPARE(lines.size(), 3);
            // U+2026 is the ellipsis: the last line must show that the name was cut.
            QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
            // The slide keeps 32 px free on each side, so a 420 px view leaves the name at most
            // 420 - 64 = 356 px.
            QVERIFY(main->width() <= 420 - 2 * 32);
        }
    }

    // Moves of the page: each settled change is reported once; nothing moves past the ends.
    void moves_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("moves");  // l/r swipe left/right, s a short drag, > < keys, w a sideways wheel notch
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("two swipes on") << 0 << "ll" << 2 << QList<int>{1, 2};
        QTest::newRow("a short drag stays") << 0 << "s" << 0 << QList<int>{};
        // Swiping back and pressing Left on page 0 must neither change the page nor call the
        // listener, hence the empty list.
        QTest::newRow("back from the first") << 0 << "r<" << 0 << QList<int>{};
        QTest::newRow("past the last") << 5 << "l>" << 5 << QList<int>{};
        // From page 2 the keys go to 3, back to 2 and then to 1. Every step is reported, not just
        // the final page.
        QTest::newRow("keys") << 2 << "><<" << 1 << QList<int>{3, 2, 1};
        QTest::newRow("a wheel notch") << 0 << "w" << 1 << QList<int>{1};
    }
    void moves() {
        QFETCH(int, start);
        QFETCH(QString, moves);
        QFETCH(int, page);
        QFETCH(QList<int>, reported);
        // Declared before the view because the callback holds a reference to it, so the list
        // outlives the view.
        QList<int> heard;
        RecapSlides view(SalesStats::fromJson(rcsStats()), {}, 30, start, [&](int p) { heard << p; });
        view.resize(420, 700);
        view.show();
        QCOMPARE(view.count(), 6);
        for (const QChar m : moves) {
            if (m == u'l' || m == u'r' || m == u's') {
                // Every drag starts at x = 250: ending at 150 is 100 px to the left, 350 is 100 px
                // to the right, and 280 is just 30 px.
                const int to = m == u'l' ? 150 : m == u'r' ? 350 : 280;
                // No move event is sent between press and release, so the view has to judge the
                // swipe from the two end points.
                QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(250, 200));
                QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(to, 200));
            } else if (m == u'>' || m == u'<') {
                QTest::keyClick(&view, m == u'>' ? Qt::Key_Right : Qt::Key_Left);
            } else if (m == u'w') {
                // The angle delta of -120 is one standard wheel notch, put on the x axis with y
                // left at zero. The pixel delta is empty, as with a plain mouse wheel, so the step
                // must come from the angle.
                QWheelEvent wheel(QPointF(200, 200), view.mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(-120, 0),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(&view, &wheel);
            }
        }
        QCOMPARE(view.page(), page);
        QCOMPARE(heard, reported);
    }

    // A finger's drag over most of a slide moves the deck with it and lands on the next one.
    void aDragOnTheDeck() {
        // Unlike the swipes in moves, this one presses on the deck itself and sends move events,
        // so the pages follow the pointer before it is released.
        QList<int> heard;
        RecapSlides view(SalesStats::fromJson(rcsStats()), {}, 30, 0, [&](int p) { heard << p; });
        view.resize(420, 700);
        view.show();
        // The window has to be on screen before the pointer events are sent to its child.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* deck = view.findChild<QWidget*>(QStringLiteral("recap-pages"));
        QVERIFY(deck);
        // The pointer goes from 380 to 60, which is 320 px of a 420 px wide view and well past
        // half of the slide.
        QTest::mousePress(deck, Qt::LeftButton, {}, QPoint(380, 200));
        QTest::mouseMove(deck, QPoint(200, 200));
        QTest::mouseMove(deck, QPoint(60, 200));
        QTest::mouseRelease(deck, Qt::LeftButton, {}, QPoint(60, 200));
        // The landing may take some turns of the event loop, so the page is polled. The old slide
        // must also end up hidden, not merely moved aside.
        QTRY_COMPARE(view.page(), 1);
        QCOMPARE(heard, QList<int>{1});
        QTRY_VERIFY(view.findChild<QWidget*>(QStringLiteral("recap-slide-1"))->isVisible());
        QTRY_VERIFY(!view.findChild<QWidget*>(QStringLiteral("recap-slide-0"))->isVisible());
    }

    // A move slides the deck and eases the dots on the frame clock: both slides show on the way,
    // the page is reported once at the start, and everything rests on the new page at the end.
    void slidesMoveOnTheFrameClock_data() {
        QTest::addColumn<QString>("how");  // key, swipe
        QTest::addColumn<int>("atMs");
        QTest::addColumn<bool>("between");
        // The two times stand on either side of the move's end: at 60 ms it is still running, and
        // by 260 ms it has to be over.
        QTest::newRow("a key, part way") << "key" << 60 << true;
        QTest::newRow("a key, at its end") << "key" << 260 << false;
        QTest::newRow("a short swipe, part way") << "swipe" << 60 << true;
        QTest::newRow("a short swipe, at its end") << "swipe" << 260 << false;
    }
    void slidesMoveOnTheFrameClock() {
        QFETCH(QString, how);
        QFETCH(int, atMs);
        QFETCH(bool, between);
        // Motion is switched on and the clock made manual before the view exists, so the move
        // advances just by what the loop below adds.
        PacedAnimation::setMotionReduced(false);
        PacedTicker::manualClockForTests(1000.0);
        // A failed check returns from the test at once, so the guard restores the real clock and
        // the reduced motion on every way out. Otherwise the tests after this one would run on a
        // clock that stands still.
        const auto restore = qScopeGuard([] {
            PacedTicker::realClockForTests();
            PacedAnimation::setMotionReduced(true);
        });
        QList<int> heard;
        RecapSlides view(SalesStats::fromJson(rcsStats()), {}, 30, 0, [&](int p) { heard << p; });
        view.resize(420, 700);
        view.show();
        auto* deck = view.findChild<Pager*>(QStringLiteral("recap-pages"));
        QVERIFY(deck);
        if (how == u"key") {
            QTest::keyClick(&view, Qt::Key_Right);
        } else {
            QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(250, 200));
            QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(150, 200));
        }
        // The clock has not moved yet, so this pins the report to the start of the move and not to
        // its end.
        QCOMPARE(heard, QList<int>{1});
        // Time goes on by 1 ms at a time and posted events are delivered after each step, so the
        // animation passes through its frames instead of jumping to the end time.
        for (int ms = 0; ms < atMs; ++ms) {
            PacedTicker::advanceClockForTests(1);
            QCoreApplication::sendPostedEvents();
        }
        auto* first = view.findChild<QWidget*>(QStringLiteral("recap-slide-0"));
        auto* second = view.findChild<QWidget*>(QStringLiteral("recap-slide-1"));
        if (between) {
            QVERIFY2(deck->position() > 0 && deck->position() < 1, qPrintable(QString::number(deck->position())));
            QVERIFY(deck->moving());
            QVERIFY(first->isVisible() && second->isVisible());
            QVERIFY2(view.dotLevel(1) > 0 && view.dotLevel(1) < 1, qPrintable(QString::number(view.dotLevel(1))));
            // The levels of the old and the new dot add up to 1 on the way, so one gains just what
            // the other loses, for example 0.3 and 0.7.
            QVERIFY(qFuzzyCompare(1 + view.dotLevel(0) + view.dotLevel(1), 2.0));
        } else {
            QCOMPARE(deck->position(), 1.0);
            QVERIFY(!deck->moving());
            QVERIFY(!first->isVisible() && second->isVisible());
            QCOMPARE(view.dotLevel(1), 1.0);
            QCOMPARE(view.dotLevel(0), 0.0);
        }
        QCOMPARE(view.page(), 1);
        // Checked again after the clock has run, so a second report at the end of the move would
        // fail here.
        QCOMPARE(heard, QList<int>{1});
    }

    // The current page's dot is the wide cyan bar; the others are narrow and not cyan.
    void dotsFollowThePage_data() {
        QTest::addColumn<int>("slides");  // 5 without a best seller
        QTest::addColumn<int>("page");
        QTest::newRow("first of six") << 6 << 0;
        QTest::newRow("fourth of six") << 6 << 3;
        QTest::newRow("last of five") << 5 << 4;
    }
    void dotsFollowThePage() {
        QFETCH(int, slides);
        QFETCH(int, page);
        Json stats = rcsStats();
        // With no top skins the best-seller slide is left out, which makes five slides with 4 as
        // the last page.
        if (slides == 5) stats["topSkins"] = Json::array();
        RecapSlides view(SalesStats::fromJson(stats), {}, 30, 0, {});
        view.resize(420, 700);
        view.show();
        QCOMPARE(view.count(), slides);
        // Motion is reduced here, so the picture grabbed below already shows the dots at rest.
        view.goTo(page);
        auto* dots = view.findChild<QWidget*>(QStringLiteral("recap-dots"));
        QVERIFY(dots);
        const QImage image = dots->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        // One bar of 20, a dot of 6 for each other slide, and 3 px on both sides of each. Six
        // slides take 20 + 30 + 36 = 86, five take 20 + 24 + 30 = 74.
        const int total = 20 + 6 * (slides - 1) + 6 * slides;
        // The row is centred in the widget, so half of the spare width lies before the first dot.
        qreal x = (dots->width() - total) / 2.0;
        for (int i = 0; i < slides; ++i) {
            x += 3;
            const qreal w = i == page ? 20 : 6;
            // The centre of the dot, scaled to image pixels. With page 0 current, the bar's centre
            // is 3 + 10 = 13 from the row's start and the next dot's is 26 + 3 + 3 = 32.
            const int cx = int((x + w / 2) * dpr), cy = int(3 * dpr);
            QVERIFY2(rcsIsCyan(image, cx, cy) == (i == page), qPrintable(QString::number(i)));
            if (i == page) {
                // The bar is 20 wide: cyan still 7 px off its centre.
                QVERIFY(rcsIsCyan(image, int((x + w / 2 + 7) * dpr), cy));
                QVERIFY(rcsIsCyan(image, int((x + w / 2 - 7) * dpr), cy));
            }
            // Steps over this dot and the space after it. The width depends on whether it is the
            // current one, so the dots behind the bar lie 14 px further on than those before it
            // would suggest.
            x += w + 3;
        }
    }
};

QUANDREL_TEST(TstRecapSlides);
#include "tst_recap_slides.moc"

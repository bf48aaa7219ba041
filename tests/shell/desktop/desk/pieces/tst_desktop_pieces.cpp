// The desktop's small pieces: a section's mark, the rotating eye line, the split handle and the
// economy wrapper that stops animations under it.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "shell/desktop/frame/economy_media.h"
#include "shell/desktop/desk/eye_line.h"
#include "shell/desktop/frame/shell_art.h"
#include "shell/desktop/frame/split_handle.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/motion_scope.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

namespace {

// Everything but the glyph is fixed, so a difference between two sections built here can come only
// from the sign they name. Passing nullopt makes a section that names none.
ShellApp sectionWithGlyph(std::optional<QString> glyph) {
    ShellApp app;
    app.id = QStringLiteral("probe");
    app.title = QStringLiteral("Проба");
    app.icon = QStringLiteral("speed");
    app.accent = QColor(0x45, 0xE8, 0x9A);
    app.glyph = std::move(glyph);
    return app;
}

// Only the severity varies between callers; the message is a filler.
Json issue(const char* severity) {
    Json i = Json::object();
    i["severity"] = severity;
    i["message"] = "m";
    return i;
}

}  // namespace

// Each private slot is a test of its own, and a slot ending in _data supplies the rows for the
// slot of the same name. The eye line tests build ShellLive with null arguments and write its
// figures straight into the fields, so the phrases depend on nothing but what the test sets.
class DesktopPiecesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after each test and each data row, also when a check failed and the test
    // returned early. The values reset here are shared by the whole process, so a test that left
    // them changed would alter the ones after it. The theme is not among them; tests that set it
    // put dark back themselves.
    void cleanup() {
        ShellPerf::resetForTests();
        PacedAnimation::setMotionReduced(false);
        PacedAnimation::setTimeScaleForTests(1);
    }

    void artShowsTheSignOrTheIcon_data() {
        QTest::addColumn<QString>("glyph");  // empty: the section names no sign
        QTest::addColumn<bool>("sign");
        QTest::newRow("known sign") << "fee" << true;
        QTest::newRow("sign the table lacks") << "casino" << false;
        QTest::newRow("no sign") << "" << false;
    }
    void artShowsTheSignOrTheIcon() {
        QFETCH(QString, glyph);
        QFETCH(bool, sign);
        const ShellApp app = sectionWithGlyph(glyph.isEmpty() ? std::nullopt : std::optional<QString>(glyph));
        ShellArt art(app, 50);
        // Exactly one of the two widgets exists: the row's flag decides which pointer is set, and
        // the other must be null.
        QCOMPARE(art.sign() != nullptr, sign);
        QCOMPARE(art.icon() != nullptr, !sign);
        QCOMPARE(art.color(), app.accent);
        QCOMPARE(art.size(), QSize(50, 50));
        // Guarded by the flag because icon() is null when a sign is shown. In a box of 50 the icon
        // asks for 36, so it leaves a margin around itself.
        if (!sign) QCOMPARE(art.icon()->sizeHint(), QSize(36, 36));
        // A colour given to the constructor wins over the section's accent, which was used above.
        ShellArt tinted(app, 50, QColor::fromRgba(tone::red));
        QCOMPARE(tinted.color(), QColor::fromRgba(tone::red));
    }

    void artHandsItsOptionsToTheSign() {
        const ShellApp app = sectionWithGlyph(QStringLiteral("messages"));
        // The options are filled by position, so reordering the fields of ShellArtOptions would
        // change what is asked for here. The colour is left as nullopt to reach the fourth
        // argument.
        ShellArt art(app, 60, std::nullopt, ShellArtOptions{false, true, 1, true});
        QVERIFY(art.sign());
        QCOMPARE(art.sign()->glyph(), QStringLiteral("messages"));
        // With bloom the reflection below the box has room.
        QVERIFY(art.height() > 60 && art.sign()->overhangMargins().bottom() > 0);
        art.show();
        QVERIFY(art.sign()->switchOnPending());
    }

    // The line keeps its phrase laid out between paints: painted again it is the same, and a new
    // phrase, dot or width paints what a new line in that state paints, in either look and ratio.
    void eyeLinePaintsItsState_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void eyeLinePaintsItsState() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        PacedAnimation::setMotionReduced(true);  // a new phrase shows at once
        // The image is sized in device pixels, so a width of 420 at ratio 2 gives 840, while
        // painting stays in logical units. The flags are empty, which leaves out the window
        // background; pixels the line does not paint keep this opaque fill, equal in all shots.
        const auto shot = [ratio](QWidget& w) {
            QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor::fromRgba(0xFF0B1A2C));
            w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            return image;
        };
        const auto differs = [](const QImage& a, const QImage& b) { return test::mostApart(a, b); };
        ShellLive live(nullptr, nullptr);
        // Two figures give two phrases, so a single turn is sure to change the text.
        live.weekProfitMinor = 500'000;
        live.marketMinor = 10'000'000;
        EyeLine line(live, false);
        line.resize(420, line.heightForWidth(420));
        QImage kept = shot(line);
        // A second paint in an unchanged state must match exactly, which fails if painting itself
        // disturbs the kept layout.
        QCOMPARE(shot(line), kept);
        // The next phrase, a yellow dot, a narrower line.
        for (int step = 0; step < 3; ++step) {
            if (step == 0) {
                const QString was = line.phrase();
                // The short period brings the turn on quickly. The usual one is put back right
                // after, or the phrase could turn again between the shots below.
                line.setPeriodMs(10);
                QTRY_VERIFY(line.phrase() != was);
                line.setPeriodMs(EyeLine::kPeriodMs);
            } else if (step == 1) {
                // The issues are set first and the signal is sent after, so the line finds the new
                // state when it is notified.
                live.setIssues({issue("error")});
                Q_EMIT live.changed();
            } else {
                line.resize(200, line.heightForWidth(200));
            }
            const QImage after = shot(line);
            // Without this check a step that changed nothing would still pass the comparison with
            // the new line.
            QVERIFY2(after != kept, qPrintable(QStringLiteral("step %1, %2").arg(step).arg(line.phrase())));
            EyeLine fresh(live, false);
            fresh.setPeriodMs(5);
            // The phrase is picked by the counter modulo the two phrases, so equal parity means
            // equal text. If the line stands at 1, the new one may stop at 1 or 3 and still show
            // the same phrase.
            QTRY_VERIFY(fresh.counter() % 2 == line.counter() % 2);
            fresh.setPeriodMs(EyeLine::kPeriodMs);
            QCOMPARE(fresh.phrase(), line.phrase());
            fresh.resize(line.size());
            QVERIFY2(differs(after, shot(fresh)) == 0, qPrintable(QString::number(differs(after, shot(fresh)))));
            // The next step is measured against this state, since the changes add up: the narrow
            // line also has the second phrase and the yellow dot.
            kept = after;
        }
        AppTheme::setCurrent(AppTheme::dark());
    }

    // The line draws its phrase from a layout shaped once: whole or in the parts a neighbour's
    // repaint asks for, it is what a line shaping its text on every paint shows, in either look
    // and ratio, also after a new phrase or dot.
    void eyeLineKeptTextIsThePlainDraw_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void eyeLineKeptTextIsThePlainDraw() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        PacedAnimation::setMotionReduced(true);  // a new phrase shows at once
        // As in the test above, but with a region to paint; an empty region stands for the whole
        // widget.
        const auto shot = [ratio](QWidget& w, const QRegion& part) {
            QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor::fromRgba(0xFF0B1A2C));
            w.render(&image, QPoint(), part, QWidget::RenderFlags());
            return image;
        };
        const auto apart = [](const QImage& a, const QImage& b) { return test::mostApart(a, b); };
        ShellLive live(nullptr, nullptr);
        live.weekProfitMinor = 500'000;
        live.marketMinor = 10'000'000;
        EyeLine kept(live, false), plain(live, false);
        plain.setKeptText(false);
        for (EyeLine* l : {&kept, &plain}) l->resize(420, l->heightForWidth(420));
        const QImage whole = shot(kept, QRegion());
        // The right-hand shot paints a single logical pixel and is otherwise bare fill, so this
        // proves that the line draws something to compare.
        QVERIFY(whole != shot(plain, QRegion(0, 0, 1, 1)));
        // A difference of 1 is tolerated between the two ways of drawing, while two lines drawing
        // the same way must differ by 0.
        QVERIFY2(apart(whole, shot(plain, QRegion())) <= 1, qPrintable(QString::number(apart(whole, shot(plain, QRegion())))));
        // The rectangles are apart, x from 150 to 239 and from 12 to 71, so the clip is a true
        // two-part region and not one box.
        const QRegion part = QRegion(150, 3, 90, 14) + QRegion(12, 9, 60, 20);  // as two neighbours ask
        QVERIFY(apart(shot(kept, part), shot(plain, part)) <= 1);
        // A partial paint must leave the kept layout as it was, so the full picture comes out
        // identical again.
        QCOMPARE(shot(kept, QRegion()), whole);
        // The next phrase, then a yellow dot.
        for (int step = 0; step < 2; ++step) {
            if (step == 0) {
                const QString was = kept.phrase();
                for (EyeLine* l : {&kept, &plain}) l->setPeriodMs(10);
                // Both lines run on their own timers, so the wait ends only when they agree on the
                // new phrase. Slowing them at once keeps them there for the shots.
                QTRY_VERIFY(kept.phrase() != was && plain.phrase() == kept.phrase());
                for (EyeLine* l : {&kept, &plain}) l->setPeriodMs(EyeLine::kPeriodMs);
            } else {
                live.setIssues({issue("error")});
                Q_EMIT live.changed();
            }
            const QImage after = shot(kept, QRegion());
            QVERIFY(after != whole);
            QVERIFY(apart(after, shot(plain, QRegion())) <= 1);
        }
        PacedAnimation::setMotionReduced(false);
        AppTheme::setCurrent(AppTheme::dark());
    }

    void eyeLineWithoutPhrasesShowsNothing() {
        ShellLive live(nullptr, nullptr);
        EyeLine line(live, false);
        line.setPeriodMs(20);
        QVERIFY(line.phrase().isEmpty());
        QCOMPARE(line.heightForWidth(400), 0);
        // The counter runs on with no phrases at all, so picking by counter modulo count must step
        // aside when the count is zero.
        QTRY_VERIFY(line.counter() >= 2);
        QVERIFY(line.phrase().isEmpty());
    }

    void onePhraseNeverAnimates() {
        ShellLive live(nullptr, nullptr);
        live.weekProfitMinor = 1'248'000;
        EyeLine line(live, true);
        line.setPeriodMs(25);
        QCOMPARE(live.sayings().size(), 1);
        const QString first = line.phrase();
        QVERIFY(first.startsWith(QStringLiteral("За 7 дней ")));
        // With one phrase each turn lands on the same index, 3 % 1 being 0, so there is nothing to
        // switch to.
        QTRY_VERIFY(line.counter() >= 3);
        QVERIFY(!line.isSwitching());
        QCOMPARE(line.phrase(), first);
        QVERIFY(line.heightForWidth(400) > 0);
    }

    void phrasesTakeTurnsBehindTheFleetDot() {
        ShellLive live(nullptr, nullptr);
        live.weekProfitMinor = 500'000;
        live.marketMinor = 10'000'000;
        EyeLine line(live, false);
        QCOMPARE(live.sayings().size(), 2);
        QCOMPARE(line.phrase(), live.sayings().at(0));
        QCOMPARE(line.dotColor(), QColor::fromRgba(tone::green));
        line.setPeriodMs(30);
        QTRY_VERIFY(line.counter() >= 1);
        // The index is computed from the counter, not fixed at 1, because a slow run may see more
        // than one turn before the wait returns.
        QCOMPARE(line.phrase(), live.sayings().at(line.counter() % 2));
        QVERIFY(line.isSwitching());
        // An error on an account turns the dot yellow at the next notice of the store.
        live.setIssues({issue("error"), issue("warning")});
        Q_EMIT live.changed();
        QCOMPARE(line.dotColor(), QColor::fromRgba(tone::yellow));
        // Fewer phrases: the counter goes on, the phrase is taken modulo the new count.
        live.marketMinor.reset();
        Q_EMIT live.changed();
        // With one phrase left the index is 0 whatever the counter says: at 1 the line showed the
        // second phrase, and now 1 % 1 gives the first.
        QCOMPARE(line.phrase(), live.sayings().at(0));
    }

    void eyeLineStaysStillWhereMotionIsOff() {
        ShellLive live(nullptr, nullptr);
        live.weekProfitMinor = 500'000;
        live.marketMinor = 10'000'000;
        EconomyMedia media(true, nullptr);
        // The same two figures make the phrase switch visibly in the test above, so the wrapper is
        // what keeps this line still. The store is declared before the wrapper and so outlives it.
        auto* line = new EyeLine(live, false, &media);
        line->setPeriodMs(20);
        QTRY_VERIFY(line->counter() >= 1);
        QVERIFY(!line->isSwitching());
    }

    void handleDragsAlongItsAxis_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<qreal>("moved");
        // Both rows make the same diagonal drag of (30, -12); the handle reports only the part
        // along its axis, 30 or -12.
        QTest::newRow("vertical takes horizontal drags") << true << 30.0;
        QTest::newRow("horizontal takes vertical drags") << false << -12.0;
    }
    void handleDragsAlongItsAxis() {
        QFETCH(bool, vertical);
        QFETCH(qreal, moved);
        QList<qreal> drags;
        int ends = 0;
        SplitHandle handle([&](qreal d) { drags.append(d); }, [&] { ++ends; }, vertical);
        handle.resize(vertical ? QSize(28, 300) : QSize(300, 28));
        handle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&handle));
        QCOMPARE(handle.pillRect().size(), vertical ? QSizeF(5, 54) : QSizeF(54, 5));
        QCOMPARE(handle.pillRect().center(), QRectF(handle.rect()).center());
        QCOMPARE(handle.cursor().shape(), vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        const QPoint start(14, 14);
        QTest::mousePress(&handle, Qt::LeftButton, {}, start);
        // A move has no button of its own, so the left one is passed only as held down. The global
        // position is mapped from the local one to keep the two consistent.
        QMouseEvent move1(QEvent::MouseMove, QPointF(start + QPoint(10, -6)), handle.mapToGlobal(QPointF(start + QPoint(10, -6))),
                          Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&handle, &move1);
        QMouseEvent move2(QEvent::MouseMove, QPointF(start + QPoint(30, -12)), handle.mapToGlobal(QPointF(start + QPoint(30, -12))),
                          Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&handle, &move2);
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, start + QPoint(30, -12));
        qreal sum = 0;
        for (qreal d : drags) sum += d;
        // The callback receives steps, not totals: 10 then 20, or -6 then -6. The release at the
        // last position adds no third call.
        QCOMPARE(drags.size(), 2);
        QCOMPARE(sum, moved);
        QCOMPARE(ends, 1);
    }

    // The desk turns its one handle when the split turns: the pill, the cursor and the drag axis.
    void handleTurnsInPlace() {
        QList<qreal> drags;
        // Built vertical and turned before it is shown, with no callback for the end of a drag, so
        // the release below must manage without one.
        SplitHandle handle([&](qreal d) { drags.append(d); }, {}, true);
        handle.setVertical(false);
        QVERIFY(!handle.isVertical());
        handle.resize(300, 28);
        handle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&handle));
        QCOMPARE(handle.pillRect().size(), QSizeF(54, 5));
        QCOMPARE(handle.cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(handle.sizeHint(), QSize(120, SplitHandle::kStrip));
        const QPoint start(14, 14);
        QTest::mousePress(&handle, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10, -6)), handle.mapToGlobal(QPointF(start + QPoint(10, -6))),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&handle, &move);
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, start + QPoint(10, -6));
        // The pointer went 10 across and 6 up; after the turn only the -6 counts.
        QCOMPARE(drags, QList<qreal>{-6.0});
    }

    void economyTurnsMotionOffBelowIt() {
        auto* sign = new NeonGlyph(QStringLiteral("steam"), QColor::fromRgba(tone::cyan), 40);
        sign->setAnimate(true);
        EconomyMedia media(true, sign);
        QVERIFY(motionReducedAt(sign));
        media.show();
        QVERIFY(!sign->isSwitchingOn());
        // With motion off the sign stands at full brightness as soon as it is shown, though it was
        // asked to animate.
        QCOMPARE(sign->painter().brightness, 1.0);
        // The switch works on the living wrapper: the same child is free to move again without
        // being rebuilt.
        media.setEconomy(false);
        QVERIFY(!motionReducedAt(sign));
    }

    // Economy can only take motion away. Switched off, it passes on the global setting, read anew
    // at each query, so the answer follows the change made while the wrapper exists.
    void economyOffKeepsThePlatformsSetting() {
        PacedAnimation::setMotionReduced(true);
        auto* child = new QWidget;
        EconomyMedia media(false, child);
        QVERIFY(motionReducedAt(child));
        PacedAnimation::setMotionReduced(false);
        QVERIFY(!motionReducedAt(child));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it, as below.
QUANDREL_TEST(DesktopPiecesTest);
#include "tst_desktop_pieces.moc"

/*
 * Exercises pull-to-refresh scrolling, tinted panels, hover glows, tappable wells and mark pills
 * by building small widgets, sending them synthetic events and reading back signals, colours and
 * counters. The test methods build their own widgets, but some of what they touch is static and
 * outlives them: the clock of the pull area, the current theme, the fade time of the glow and the
 * cache of rings. A method that changes the clock, theme or fade time sets it again at its end,
 * because a later test in the same process would otherwise start from the changed value. Cache
 * counts are compared with a starting count for the same reason.
 */
#include <QtTest>
#include <QLabel>
#include <QTextDocument>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/hover_glow.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data is not a test: it fills the table of rows for the slot named without that ending, which
// then runs once per row and reads its columns with QFETCH. The strings in addColumn and QFETCH
// must therefore match in name and type.
class KitPanelsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The wheel turned on at the top pulls: a run of notches reloads once past the threshold and
    // the spinner stays until done; a pause starts the pull over; a fling that scrolled up to the
    // top does not pull on. A drag down from the top reloads when let go past the threshold.
    void pullToRefresh() {
        // Time moves by hand here, so the pause between notches is exact and does not depend on
        // how fast the machine runs.
        qint64 now = 0;
        PullRefreshScroll::setClockForTests([&now] { return now; });
        auto* content = new QWidget;
        // Taller than the 400 of the area, so there is a range to scroll and the later
        // setValue(200) and setValue(100) really leave the top.
        content->setMinimumHeight(2000);
        PullRefreshScroll area(content);
        area.resize(300, 400);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QSignalSpy asked(&area, &PullRefreshScroll::refreshRequested);
        QWidget* view = area.viewport();
        // Turns the wheel up by whole notches. Qt reports one notch as an angle of 120, positive
        // when turned away from the user, and 20 ms pass before each, so notches of one call count
        // as a single run as long as the pause limit is longer than that.
        const auto wheel = [&](int notches) {
            for (int i = 0; i < notches; ++i) {
                now += 20;
                const QPointF at(150, 200);
                QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
                QApplication::sendEvent(view, &e);
            }
        };
        const auto mouse = [&](QEvent::Type type, int y) {
            const QPointF at(150, y);
            // The last button argument is the state after the event: on release the left button is
            // already up, so it is empty, while press and move still report it held.
            QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &e);
        };

        wheel(2);
        QCOMPARE(area.pull(), 2 * PullRefreshScroll::kNotchPull);
        QVERIFY(area.indicator()->isVisible());
        // The next notch adds 20 ms more, so it arrives later than the pause limit. The earlier
        // two notches are dropped and the pull is one notch, not three.
        now += PullRefreshScroll::kWheelPauseMs + 1;
        wheel(1);
        QCOMPARE(area.pull(), PullRefreshScroll::kNotchPull);
        QCOMPARE(asked.count(), 0);
        // One notch was left after the pause, so these make three in a row, and the third crosses
        // the threshold. With the wheel the request goes out at once, without any release.
        wheel(2);
        QCOMPARE(asked.count(), 1);
        QVERIFY(area.isRefreshing());
        // Turning on while a refresh runs must not ask again, so the count stays at 1 until
        // setRefreshing(false) ends it.
        wheel(5);
        QCOMPARE(asked.count(), 1);
        QVERIFY(area.indicator()->isVisible());
        area.setRefreshing(false);
        QVERIFY(!area.indicator()->isVisible());

        area.verticalScrollBar()->setValue(200);
        // Ends the previous run first, so the ten notches are one new run that begins at 200,
        // below the top. The first of them scroll to 0 and the rest arrive without a pause, which
        // is why the pull stays 0.
        now += PullRefreshScroll::kWheelPauseMs + 1;
        wheel(10);
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QCOMPARE(area.pull(), 0);
        QCOMPARE(asked.count(), 1);

        mouse(QEvent::MouseButtonPress, 40);
        // Ten pixels short of the threshold: the indicator shows during the drag, but letting go
        // hides it and asks for nothing.
        mouse(QEvent::MouseMove, 40 + PullRefreshScroll::kPullThreshold - 10);
        QVERIFY(area.indicator()->isVisible());
        mouse(QEvent::MouseButtonRelease, 40 + PullRefreshScroll::kPullThreshold - 10);
        QCOMPARE(asked.count(), 1);
        QVERIFY(!area.indicator()->isVisible());
        mouse(QEvent::MouseButtonPress, 40);
        mouse(QEvent::MouseMove, 40 + PullRefreshScroll::kPullThreshold + 20);
        // Already 20 past the threshold, yet the count is still 1: a drag asks on release, so the
        // user can still go back.
        QCOMPARE(asked.count(), 1);
        mouse(QEvent::MouseButtonRelease, 40 + PullRefreshScroll::kPullThreshold + 20);
        QCOMPARE(asked.count(), 2);
        area.setRefreshing(false);

        // below the top a drag pulls nothing
        area.verticalScrollBar()->setValue(100);
        mouse(QEvent::MouseButtonPress, 40);
        mouse(QEvent::MouseMove, 40 + 3 * PullRefreshScroll::kPullThreshold);
        mouse(QEvent::MouseButtonRelease, 40 + 3 * PullRefreshScroll::kPullThreshold);
        QCOMPARE(asked.count(), 2);
        // The clock installed above reads the local variable now by reference, so it must not stay
        // installed once that variable is gone.
        PullRefreshScroll::setClockForTests({});
    }

    // A text on a tinted panel reads on the ground painted under it in the light look, keeping
    // its tone's hue; it follows a switch of look and a new tint; the dark look and a panel
    // without a tint show the tone as it is.
    void tintedPanelTextsRead_data() {
        QTest::addColumn<QRgb>("tint");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("soft on caution") << objtone::warning << objtone::soft;
        QTest::newRow("grey on caution") << objtone::warning << objtone::grey;
        QTest::newRow("grey on danger") << objtone::danger << objtone::grey;
        QTest::newRow("danger on danger") << objtone::danger << objtone::danger;
        QTest::newRow("soft on positive") << objtone::positive << objtone::soft;
    }
    void tintedPanelTextsRead() {
        QFETCH(QRgb, tint);
        QFETCH(QRgb, text);
        AppTheme::setCurrent(AppTheme::light());
        // A failed check returns from the method early; the guard puts the dark theme back on that
        // path too.
        const auto restore = qScopeGuard([] { AppTheme::setCurrent(AppTheme::dark()); });
        // Builds a panel with two labels in the same tone, so that one sits higher and one lower
        // on the ground. Without an accent the panel has no tint. The caller owns the result.
        const auto made = [text](std::optional<QColor> accent) {
            auto* box = new QWidget;
            auto* column = new QVBoxLayout(box);
            column->addWidget(plainLabel(QStringLiteral("Удержание — когда набирается 50,00 ₽"), AppTheme::light().bodySmall,
                                         QColor::fromRgba(text)));
            column->addWidget(plainLabel(QStringLiteral("Спишем, когда пароль заработает"), AppTheme::light().bodySmall,
                                         QColor::fromRgba(text)));
            auto* panel = new KitPanel(box, inset::panel, {}, accent);
            panel->resize(420, 110);
            return std::unique_ptr<KitPanel>(panel);
        };
        // Each label against the pixels at its left end, top and foot, where the tint is strongest.
        const auto unread = [](KitPanel& panel) {
            QStringList out;
            const QImage shot = panel.grab().toImage();
            for (QLabel* l : panel.findChildren<QLabel*>()) {
                const QColor ink = l->palette().color(QPalette::WindowText);
                // The points are in the panel's coordinates because the picture is of the whole
                // panel. A label 20 high is sampled at its rows 0 and 19.
                for (const QPoint& at : {l->mapTo(&panel, QPoint(0, 0)), l->mapTo(&panel, QPoint(0, l->height() - 1))}) {
                    const QColor ground = shot.pixelColor(at);
                    // The ink may be translucent, so it is first laid over the ground; contrast is
                    // measured between the colours that end up on screen.
                    const double ratio = AppColors::contrast(over(ink, ground), ground);
                    if (ratio < kBodyContrast)
                        out << QStringLiteral("%1 on %2 (%3:1)").arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2);
                }
            }
            return out;
        };
        // Colours come in the order findChildren gives, so lists from two panels built by made can
        // be compared label by label.
        const auto inks = [](KitPanel& panel) {
            QList<QColor> out;
            for (QLabel* l : panel.findChildren<QLabel*>()) out << l->palette().color(QPalette::WindowText);
            return out;
        };
        const QColor lightTone = AppTheme::light().shown(text);

        const std::unique_ptr<KitPanel> tinted = made(QColor::fromRgba(tint));
        QVERIFY2(unread(*tinted).isEmpty(), qPrintable(unread(*tinted).join(QStringLiteral(", "))));
        // Hue is in whole degrees, so a darkened or lightened tone may land a degree or two away
        // from the original through rounding.
        for (const QColor& ink : inks(*tinted)) QVERIFY(std::abs(ink.hslHue() - lightTone.hslHue()) <= 2);

        AppTheme::setCurrent(AppTheme::dark());
        // Setting a palette notifies the widget during the call, so the current theme has to be
        // switched before it.
        tinted->setPalette(AppTheme::dark().palette());
        for (const QColor& ink : inks(*tinted)) QCOMPARE(ink.rgba(), AppTheme::dark().shown(text).rgba());
        AppTheme::setCurrent(AppTheme::light());
        tinted->setPalette(AppTheme::light().palette());
        QVERIFY2(unread(*tinted).isEmpty(), qPrintable(unread(*tinted).join(QStringLiteral(", "))));

        // Tinted anew in the strongest tone of all: the texts take the new ground.
        tinted->setAccent(QColor::fromRgba(objtone::danger));
        QVERIFY2(unread(*tinted).isEmpty(), qPrintable(unread(*tinted).join(QStringLiteral(", "))));
        // A retinted panel must match one built with that tint from the start, which shows that
        // nothing of the earlier tint remains in the inks.
        QCOMPARE(inks(*tinted), inks(*made(QColor::fromRgba(objtone::danger))));

        const std::unique_ptr<KitPanel> plain = made(std::nullopt);
        for (const QColor& ink : inks(*plain)) QCOMPARE(ink.rgba(), lightTone.rgba());
    }

    void panelWithoutActionNeverGlows() {
        QWidget host;
        auto* l = new QVBoxLayout(&host);
        auto* still = new KitPanel(new QLabel("x"));
        int taps = 0;
        auto* tappable = new KitPanel(new QLabel("y"), {}, [&taps] { ++taps; });
        l->addWidget(still);
        l->addWidget(tappable);
        host.resize(400, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!still->hasGlow());
        QVERIFY(tappable->hasGlow());
        QTest::mouseClick(tappable, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void glowFollowsPointerAndDisabled() {
        HoverGlow::setFadeMs(10);
        QWidget host;
        auto* target = new QWidget(&host);
        target->setGeometry(40, 40, 100, 40);
        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        HoverGlow glow(target, 0, 4);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(glow.isLit());
        // isLit changes with the event itself, while strength fades over time, so it is polled
        // until it arrives.
        QTRY_COMPARE(glow.strength(), 1.0);
        // Pressed inside, released outside: leaving clears pressed and hover.
        QTest::mousePress(target, Qt::LeftButton);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(target, &leave);
        QVERIFY(!glow.isLit());
        QTRY_COMPARE(glow.strength(), 0.0);
        target->setEnabled(false);
        // The same enter event that lit the glow before has no effect on a disabled target.
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(!glow.isLit());
        HoverGlow::setFadeMs(180);
    }

    // A click is a tap; a press held for the hold time is a hold and its release no tap; a press
    // let go off the well is neither; the pointer over it lights it.
    void inkWellTapsAndHolds() {
        QWidget host;
        auto* well = new GlowInkWell(new QLabel("row"), true, &host);
        well->setGeometry(40, 40, 160, 40);
        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(well->holdInterval(), GlowInkWell::kHoldMs);
        QSignalSpy tapped(well, &GlowInkWell::tapped);
        QSignalSpy held(well, &GlowInkWell::held);
        QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(held.count(), 0);
        // A hold of 1 ms keeps the wait short. The full time is set again below, so that the next
        // press cannot turn into a hold before its release.
        well->setHoldInterval(1);
        QTest::mousePress(well, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(held.wait());
        QTest::mouseRelease(well, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(held.count(), 1);
        well->setHoldInterval(GlowInkWell::kHoldMs);
        QTest::mousePress(well, Qt::LeftButton, {}, QPoint(10, 10));
        // The position is in the well's own coordinates: x is 400 and the well is 160 wide, so the
        // release falls outside it.
        QTest::mouseRelease(well, Qt::LeftButton, {}, QPoint(400, 10));
        QCOMPARE(tapped.count(), 1);
        QVERIFY(!well->isPressed());
        // The space key counts as a tap, just like a click.
        QTest::keyClick(well, Qt::Key_Space);
        QCOMPARE(tapped.count(), 2);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(well, &enter);
        QVERIFY(well->isLit());
    }

    void ringIsCachedPerSize() {
        const int before = GlowPainter::cacheCount();
        (void)GlowPainter::ring({120, 40}, 8, 0, 1);
        (void)GlowPainter::ring({120, 40}, 8, 0, 1);
        // Two calls with equal arguments add one entry, and a ring one pixel wider adds its own.
        // The counts hold only if neither size was cached with these arguments before.
        QCOMPARE(GlowPainter::cacheCount(), before + 1);
        (void)GlowPainter::ring({121, 40}, 8, 0, 1);
        QCOMPARE(GlowPainter::cacheCount(), before + 2);
    }

    void readableInsetsWiden() {
        // Margins go left, top, right, bottom. At 1000 the sides grow from 16 to 70, leaving 1000
        // - 2 * 70 = 860 for the content; at 800 the given 16 stays. Top and bottom keep their 8
        // in both cases.
        QCOMPARE(readableInsets(1000, {16, 8, 16, 8}), QMargins(70, 8, 70, 8));
        QCOMPARE(readableInsets(800, {16, 8, 16, 8}), QMargins(16, 8, 16, 8));
    }

    void sectionHeaderButtonOnlyWithText() {
        // A callback is passed both times, so the text alone decides whether there is a button.
        QVERIFY(!KitSectionHeader("t", std::nullopt, [] {}).hasTrailingButton());
        QVERIFY(KitSectionHeader("t", QStringLiteral("Все"), [] {}).hasTrailingButton());
    }

    void failedStateTexts() {
        std::unique_ptr<EmptyState> s(EmptyState::failed("m", [] {}));
        QCOMPARE(s->title(), QStringLiteral("Не удалось загрузить"));
        QCOMPARE(s->action()->text(), QStringLiteral("Повторить"));
        std::unique_ptr<EmptyState> titled(EmptyState::failed("m", [] {}, QStringLiteral("Своё")));
        QCOMPARE(titled->title(), QStringLiteral("Своё"));
    }

    void deadDotHasNoDriver() {
        StatusDot dot(false);
        dot.show();
        // The dot is already shown here, so it lacks a driver because it is not live, not because
        // it is hidden.
        QVERIFY(!dot.hasDriver());
        dot.setLive(true);
        QVERIFY(dot.hasDriver());
    }

    void marksBlockSkipsHiddenMarks() {
        RowMark owned;
        owned.id = "owned";
        owned.inBlock = false;
        MarksBlock empty({owned});
        QCOMPARE(empty.shownCount(), 0);
        // With no mark to show, the block takes no height at all, not even for its heading.
        QCOMPARE(empty.heightForWidth(300), 0);
        RowMark m;
        m.id = "wall";
        m.label = QString(200, QLatin1Char('x'));
        m.explanation = "e";
        MarkPill pill(m);
        QCOMPARE(pill.objectName(), QStringLiteral("mark-wall"));
        QCOMPARE(pill.toolTip(), QStringLiteral("e"));
    }

    // What a tooltip shows of its text: Qt takes text that looks like markup as rich text.
    void markTipsShowTheServerWordsAsWritten_data() {
        QTest::addColumn<QString>("explanation");
        QTest::newRow("plain") << "Продано 5 штук за неделю";
        QTest::newRow("bold tag") << "<b>всё</b> продано";
        QTest::newRow("image tag") << "<img src=\"https://x.invalid/a.png\"> цена";
        QTest::newRow("link") << "<a href=\"https://x.invalid\">жми</a>";
        // Passed on unescaped, this would be shown as "x & y"; the tags and the five characters of
        // the entity must all stay visible.
        QTest::newRow("entity") << "<i>x</i> &amp; y";
        QTest::newRow("comparison") << "1 < 2 > 0 & 3";
    }
    void markTipsShowTheServerWordsAsWritten() {
        QFETCH(QString, explanation);
        RowMark m;
        m.id = "echo";
        m.label = "Эхо";
        m.explanation = explanation;
        MarkPill pill(m);
        const QString tip = pill.toolTip();
        QString shown = tip;
        // Follows the choice a tooltip makes: text that looks like markup is parsed as HTML, other
        // text is taken literally. toRawText is used since toPlainText would turn non-breaking
        // spaces into ordinary ones and hide such a change.
        if (Qt::mightBeRichText(tip)) {
            QTextDocument doc;
            doc.setHtml(tip);
            shown = doc.toRawText();
        }
        QCOMPARE(shown, explanation);
        if (!Qt::mightBeRichText(explanation)) QCOMPARE(tip, explanation);  // plain words go as they are
    }
};

QUANDREL_TEST(KitPanelsTest);
#include "tst_kit_panels.moc"

// The classic desk's orb drawn opaque over a kept picture of the desk under it, its caption over
// it and the lamp's light added last: it shows what the layers drawn afresh show, in either look
// and at either density, with the lamp lit over it; a step of the dorudod repaints the dorudod
// alone; a change under or over it is drawn afresh; it keeps its pictures only while the orb
// stands still with nothing else over it, and the orb's square still takes taps.
#include <QPainter>
#include <QtTest>

#include "demo_desk.h"
#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/frame/launcher_stage.h"
#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/orb.h"
#include "widgets/kit/scenery/wall_lamp.h"

using namespace quandrel;

namespace {

// A layer of the desk under the orb, reaching past the dorudod's box as the desk's layers do.
class OrbWall final : public QWidget {
public:
    explicit OrbWall(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setTint(QColor tint) {
        _tint = tint;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, withOpacity(_tint, 0.2));
        g.setColorAt(1, withOpacity(_tint, 0.7));
        p.fillRect(rect(), g);
    }

private:
    QColor _tint = QColor(0x30, 0x50, 0x80);
};

using OrbPaints = test::PaintTally;

int orbApart(const QImage& a, const QImage& b) { return test::mostApart(a, b); }

// The classic demo desk at rest, the dorudod's clock stopped so that a shot and a fresh one see
// the same pose.
struct OrbDesk {
    test::DemoDesk d{true};
    explicit OrbDesk(bool dark) {
        ChatDesign::setForTests(ChatDesign::current);
        d.f.scope->get<Preferences>().setString("theme_mode", themeModeText(dark ? ThemeMode::dark : ThemeMode::light));
        d.open(QSize(1280, 720));
    }
    [[nodiscard]] bool ready() {
        if (QTest::currentTestFailed() || !d.comesToRest()) return false;
        d.shell->turn()->stop();
        return stage()->isOn();
    }
    [[nodiscard]] DesktopShell& shell() const { return *d.shell; }
    [[nodiscard]] LauncherStage* stage() const { return d.shell->orbStage(); }
    [[nodiscard]] HoloDorudod* dorudod() const { return d.shell->deskOrb()->dorudod(); }
    [[nodiscard]] QWidget* window() const { return d.root.get(); }
    [[nodiscard]] QRect box() const { return {dorudod()->mapTo(window(), QPoint(0, 0)), dorudod()->size()}; }
    // The dorudod's box as the window renders it, at a density.
    [[nodiscard]] QImage shot(qreal ratio) const {
        QImage img(window()->size() * ratio, QImage::Format_RGB32);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        window()->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const QRect b = box();
        return img.copy(QRect((QPointF(b.topLeft()) * ratio).toPoint(), (QSizeF(b.size()) * ratio).toSize()));
    }
    // The same with every layer drawn afresh, the dorudod translucent between them.
    [[nodiscard]] QImage fresh(qreal ratio) const {
        d.shell->setKeepsOrbStage(false);
        const QImage out = shot(ratio);
        d.shell->setKeepsOrbStage(true);
        return out;
    }
    // Painted the screen's way, its pictures made.
    void settle() const {
        window()->repaint();
        QCoreApplication::processEvents();
    }
    // The pointer over the orb's square: the lamp lights the dorudod.
    // True once the lamp has painted its light there.
    [[nodiscard]] bool pointAtOrb() const {
        QWidget* area = d.shell->deskArea();
        const auto* lamp = area->findChild<WallLamp*>();
        if (!lamp) return false;
        const int paints = lamp->paintCount();
        const QPoint at = dorudod()->mapTo(area, dorudod()->rect().center());
        // From the area's corner, each move delivered before the next, so that the pointer comes
        // in even where it stood there already (a loaded machine joins moves not yet delivered).
        QTest::mouseMove(area, QPoint(1, 1));
        QCoreApplication::processEvents();
        QTest::mouseMove(area, at);
        return QTest::qWaitFor([&] { return lamp->paintCount() > paints; }, 30000);
    }
};

}  // namespace

class TstDeskOrbStage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PacedAnimation::setTimeScaleForTests(0.1); }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    // The desk at full speed throughout: a loaded machine's slow repaints would otherwise raise
    // the governor's level, which puts the lamp out and stops the pointer's tracking.
    void init() {
        ShellPerf::resetForTests();
        ShellPerf::setJudgingForTests(false);
    }
    void cleanup() {
        ChatDesign::setForTests(std::nullopt);
        ShellPerf::resetForTests();
    }

    void showsWhatTheLayersShow_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("lit");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                for (const bool lit : {false, true})
                    QTest::addRow("%s, ratio %g%s", dark ? "dark" : "light", ratio, lit ? ", lamp lit" : "")
                        << dark << ratio << lit;
    }
    void showsWhatTheLayersShow() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        QFETCH(bool, lit);
        OrbDesk o(dark);
        QVERIFY(o.ready());
        if (lit) {
            QVERIFY(o.pointAtOrb());
            QVERIFY(o.d.comesToRest());
            QTRY_VERIFY(o.stage()->isOn());
        }
        QVERIFY(o.shell().deskOrb()->caption());  // the caption stands in the box: the picture over it counts
        const QImage kept = o.shot(ratio);
        QCOMPARE(kept.size(), (QSizeF(o.box().size()) * ratio).toSize());
        const QImage fresh = o.fresh(ratio);
        QVERIFY2(orbApart(kept, fresh) <= 2, qPrintable(QString::number(orbApart(kept, fresh))));
        QImage blank(kept.size(), kept.format());
        blank.fill(Qt::black);
        QVERIFY(orbApart(kept, blank) > 16);
        if (lit) QVERIFY(o.stage()->lightBakes() > 0);
    }

    // Kept, the dorudod's steps repaint nothing under or over it; drawn afresh, they repaint
    // the layers under it.
    void aStepRepaintsTheDorudodAlone_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept") << true;
        QTest::newRow("afresh") << false;
    }
    void aStepRepaintsTheDorudodAlone() {
        QFETCH(bool, kept);
        OrbDesk o(true);
        QVERIFY(o.ready());
        o.shell().setKeepsOrbStage(kept);
        auto* wall = new OrbWall(o.shell().deskArea());
        wall->setGeometry(o.box().adjusted(-40, -40, 40, 40).translated(-o.shell().deskArea()->mapTo(o.window(), QPoint())));
        wall->stackUnder(o.shell().deskOrb()->parentWidget());
        wall->show();
        // The desk lays itself out again over its new child before the steps.
        QVERIFY(o.d.comesToRest());
        OrbPaints paints;
        QWidget* caption = o.shell().deskOrb()->caption();
        QVERIFY(caption);
        for (QObject* w : QList<QObject*>{wall, o.dorudod(), caption}) w->installEventFilter(&paints);
        o.settle();
        QTRY_VERIFY(paints.of(o.dorudod()) > 0);
        qreal value = 0.1;
        const auto steps = [&] {
            o.dorudod()->advance(value);
            for (int i = 0; i < 4; ++i) o.dorudod()->advance(value += 1.0 / 24);
            QTRY_VERIFY(paints.of(o.dorudod()) > 0);
            QCoreApplication::processEvents();
        };
        // A loaded machine can leave the wall's late paints and the stage's first pictures to the
        // first steps: the counted steps are the ones after them.
        steps();
        if (!kept) {
            paints.clear();
            steps();
            QVERIFY(paints.of(wall) > 0);
            return;
        }
        // The desk's own turns (the status line, a late layout, a motion that stops the stage
        // for a moment) may repaint the wall now and then, whatever the dorudod does: its steps must leave everything under and over it
        // alone in one of three runs of steps, which a stage that repaints them never does.
        QString last;
        for (int run = 0; run < 3; ++run) {
            // The stage keeps only while the desk is still: a motion of the desk's own ends first.
            QTRY_VERIFY(o.stage()->isOn());
            paints.clear();
            const int unders = o.stage()->underBakes(), overs = o.stage()->overBakes();
            steps();
            const int underBaked = o.stage()->underBakes() - unders, overBaked = o.stage()->overBakes() - overs;
            if (paints.of(wall) == 0 && paints.of(caption) == 0 && underBaked == 0 && overBaked == 0) return;
            last = QStringLiteral("wall %1, caption %2, under %3, over %4")
                       .arg(paints.of(wall)).arg(paints.of(caption)).arg(underBaked).arg(overBaked);
        }
        QFAIL(qPrintable(QStringLiteral("every run of steps repainted or baked: ") + last));
    }

    void changesAreDrawnAfresh_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the desk under it") << QStringLiteral("under");
        QTest::newRow("a new caption") << QStringLiteral("caption");
        QTest::newRow("the lamp") << QStringLiteral("lamp");
    }
    void changesAreDrawnAfresh() {
        QFETCH(QString, change);
        OrbDesk o(false);
        QVERIFY(o.ready());
        auto* wall = new OrbWall(o.shell().deskArea());
        wall->setGeometry(o.box().adjusted(-40, -40, 40, 40).translated(-o.shell().deskArea()->mapTo(o.window(), QPoint())));
        wall->stackUnder(o.shell().deskOrb()->parentWidget());
        wall->show();
        o.settle();
        const QImage before = o.shot(1);
        QVERIFY(orbApart(before, o.fresh(1)) <= 2);
        o.settle();
        const LauncherStage& s = *o.stage();
        const int bakes = s.underBakes() + s.overBakes() + s.lightBakes();
        if (change == QLatin1String("under")) {
            wall->setTint(QColor(0xC0, 0x30, 0x30));
        } else if (change == QLatin1String("caption")) {
            o.shell().deskOrb()->setIdle(OrbIdle{QStringLiteral("ПРОВЕРКА СВЕТА"), QStringLiteral("+1 000 ₽"), Qt::green, false});
        } else {
            QVERIFY(o.pointAtOrb());
            QVERIFY(o.d.comesToRest());
            o.d.shell->turn()->stop();
        }
        QTRY_VERIFY(o.stage()->isOn());
        QTRY_VERIFY(s.underBakes() + s.overBakes() + s.lightBakes() > bakes);
        o.settle();
        const QImage after = o.shot(1);
        QVERIFY2(orbApart(after, before) > 8, qPrintable(QString::number(orbApart(after, before))));
        const QImage fresh = o.fresh(1);
        QVERIFY2(orbApart(after, fresh) <= 2, qPrintable(QString::number(orbApart(after, fresh))));
    }

    // A strip under the dorudod's foot that changes (as the status line does every few
    // seconds) is drawn again in the picture under it alone: the rest of the picture is kept,
    // and the frame shows what the layers drawn afresh show.
    // (At the screen's own density: a picture taken at another remakes the kept one.)
    void aStripUnderItIsMendedAlone() {
        const qreal ratio = 1;
        OrbDesk o(true);
        QVERIFY(o.ready());
        auto* strip = new OrbWall(o.shell().deskArea());
        const QRect box = o.box().translated(-o.shell().deskArea()->mapTo(o.window(), QPoint()));
        strip->setGeometry(box.left() - 40, box.bottom() - 30, box.width() + 80, 24);
        strip->stackUnder(o.shell().deskOrb()->parentWidget());
        strip->show();
        QVERIFY(o.d.comesToRest());
        o.settle();
        const QImage before = o.shot(ratio);
        const LauncherStage& s = *o.stage();
        const int bakes = s.underBakes(), mends = s.underMends();
        strip->setTint(QColor(0xC0, 0x30, 0x30));
        QTRY_VERIFY(s.underMends() > mends);
        QCOMPARE(s.underBakes() - bakes, s.underMends() - mends);  // made again only in part
        const QImage after = o.shot(ratio);
        QVERIFY(orbApart(after, before) > 8);
        // Above the strip nothing changed.
        const int above = int((box.height() - 31) * ratio);
        QCOMPARE(after.copy(0, 0, after.width(), above), before.copy(0, 0, before.width(), above));
        const QImage fresh = o.fresh(ratio);
        QVERIFY2(orbApart(after, fresh) <= 2, qPrintable(QString::number(orbApart(after, fresh))));
    }

    // Off while the launcher stands over the orb, on again once it has closed; the orb's square
    // takes a tap through the orb laid over it, and the conversation it opens turns it off.
    void keptOnlyWhileStill() {
        OrbDesk o(true);
        QVERIFY(o.ready());
        o.shell().turn()->forward(0);
        o.shell().openLauncher();
        QTRY_VERIFY(!o.stage()->isOn());
        o.shell().closeLauncher();
        QVERIFY(o.d.comesToRest());
        QTRY_VERIFY(o.stage()->isOn());
        QWidget* area = o.shell().deskArea();
        const QRect square = o.shell().deskOrb()->squareRect().translated(o.shell().deskOrb()->mapTo(area, QPoint()));
        QWidget* hit = area->childAt(square.center());
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), QStringLiteral("desk-orb-hit"));
        QTest::mouseClick(hit, Qt::LeftButton);
        QTRY_VERIFY(o.shell().oracleOpen());
        QTRY_VERIFY(!o.stage()->isOn());
    }
};

QUANDREL_TEST(TstDeskOrbStage);
#include "tst_desk_orb_stage.moc"

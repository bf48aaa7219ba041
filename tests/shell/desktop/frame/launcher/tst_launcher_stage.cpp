// The open launcher's dorudod drawn over a kept picture of the desk under it and a kept picture
// of the items over it: it shows what the layers drawn afresh show, in either look and at either
// density; a step of the dorudod repaints the dorudod alone; a change under or over it (a hot
// item, new items, a badge, the dim, a look switch, the desk under it) is drawn afresh.
#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "l10n/app_localizations.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "shell/core/shell_app.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/launcher_stage.h"
#include "shell/desktop/frame/shell_art.h"
#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/orb.h"

using namespace quandrel;

namespace {

// The desk under the launcher: a gradient in the look's colours, which a tint can change.
class StageWall final : public QWidget {
public:
    explicit StageWall(QWidget* parent) : QWidget(parent) {}
    void setTint(QColor tint) {
        _tint = tint;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, palette().color(QPalette::Window));
        g.setColorAt(0.5, _tint);
        g.setColorAt(1, palette().color(QPalette::Highlight));
        p.fillRect(rect(), g);
    }

private:
    QColor _tint = QColor(0x20, 0x40, 0x70);
};

using StagePaints = test::PaintTally;

struct StageDesk {
    QWidget desk;
    StageWall* wall = new StageWall(&desk);
    PacedAnimation* pace = new PacedAnimation(24000, &desk);
    Launcher* launcher = new Launcher(pace, &desk);

    StageDesk() {
        desk.resize(1280, 720);
        wall->setGeometry(desk.rect());
        launcher->setGeometry(desk.rect());
        launcher->setSections(shellApps(AppLocalizationsRu(), false, std::nullopt));
        launcher->setColor(QColor::fromRgba(0xFFF2E35C));
        desk.show();
        // Shown and made active: the activation's repaint of the whole window is over.
        desk.activateWindow();
        (void)QTest::qWaitForWindowActive(&desk);
    }
    [[nodiscard]] HoloDorudod* dorudod() const { return launcher->orb()->dorudod(); }
    [[nodiscard]] QRect box() const { return QRect(dorudod()->mapTo(&desk, QPoint(0, 0)), dorudod()->size()); }
    // The items standing over the dorudod's box.
    [[nodiscard]] QList<LauncherItem*> over() const {
        QList<LauncherItem*> out;
        for (LauncherItem* item : launcher->items())
            if (item->isVisible() && item->geometry().intersects(box())) out << item;
        return out;
    }
    // The dorudod's box as the desk renders it, at a density.
    [[nodiscard]] QImage shot(qreal ratio) {
        QImage img(desk.size() * ratio, QImage::Format_RGB32);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        desk.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const QRect b = box();
        return img.copy(QRect((QPointF(b.topLeft()) * ratio).toPoint(), (QSizeF(b.size()) * ratio).toSize()));
    }
    // The same drawn the way a flying launcher is: every layer afresh, the dorudod translucent.
    [[nodiscard]] QImage fresh(qreal ratio) {
        launcher->setKeepsStage(false);
        const QImage out = shot(ratio);
        launcher->setKeepsStage(true);
        return out;
    }
    // Painted on the screen's way, the pictures made.
    void settle() {
        const int was = launcher->stage()->underBakes();
        desk.repaint();
        QTRY_VERIFY(launcher->stage()->underBakes() > was);
    }
    // No sign of the items moves (lights, pulses or eases its hover): each step of one bakes the
    // picture over the dorudod again, so two shots taken apart would show two moments of it.
    [[nodiscard]] bool signsStill() const {
        for (LauncherItem* item : launcher->items()) {
            const NeonGlyph* sign = item->art() ? item->art()->sign() : nullptr;
            if (!sign) continue;
            const qreal hover = sign->painter().hover;
            if (sign->isPulsing() || sign->isSwitchingOn() || (hover != 0 && hover != 1)) return false;
        }
        return true;
    }
    // The item over the dorudod whose sign stands nearest its middle.
    [[nodiscard]] LauncherItem* nearest() const {
        LauncherItem* best = nullptr;
        qreal gap = 1e9;
        for (LauncherItem* item : over()) {
            const QPointF d = item->box().translated(item->pos()).center() - QRectF(box()).center();
            if (std::hypot(d.x(), d.y()) < gap) {
                gap = std::hypot(d.x(), d.y());
                best = item;
            }
        }
        return best;
    }
};

int stageApart(const QImage& a, const QImage& b) { return test::mostApart(a, b); }

void useLook(bool dark) {
    const AppTheme& theme = dark ? AppTheme::dark() : AppTheme::light();
    AppTheme::setCurrent(theme);
    QApplication::setPalette(theme.palette());
}

}  // namespace

class LauncherStageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        PacedAnimation::setTimeScaleForTests(0.25);
        PacedAnimation::setMotionReduced(true);  // lit signs, no easing
    }
    void cleanup() {
        PacedAnimation::setTimeScaleForTests(1);
        PacedAnimation::setMotionReduced(false);
        ShellPerf::resetForTests();
        useLook(true);
    }

    void onlyWhileStandingOpen() {
        StageDesk d;
        Launcher& l = *d.launcher;
        QVERIFY(!l.stage()->isOn());
        l.open();
        QVERIFY(!l.stage()->isOn());  // flying: every frame is new
        QTRY_VERIFY(!l.moving());
        QVERIFY(l.stage()->isOn());
        l.dismiss();
        QVERIFY(!l.stage()->isOn());
        QTRY_VERIFY(!l.isShownNow());
        l.jumpTo(0.6);
        QVERIFY(!l.stage()->isOn());
        l.jumpTo(1);
        QVERIFY(l.stage()->isOn());
    }

    void showsWhatTheLayersShow_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void showsWhatTheLayersShow() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        useLook(dark);
        StageDesk d;
        d.launcher->jumpTo(1);
        QVERIFY(d.launcher->stage()->isOn());
        QVERIFY(!d.over().isEmpty());  // items reach over the dorudod: both pictures count
        const QImage kept = d.shot(ratio);
        QCOMPARE(kept.size(), (QSizeF(d.box().size()) * ratio).toSize());
        const QImage fresh = d.fresh(ratio);
        QVERIFY2(stageApart(kept, fresh) <= 2, qPrintable(QString::number(stageApart(kept, fresh))));
        // Not a blank either way: the wall and the dorudod's light are in it.
        QImage blank(kept.size(), kept.format());
        blank.fill(Qt::black);
        QVERIFY(stageApart(kept, blank) > 16);
    }

    // On the screen's own way of painting: with the pictures kept, the dorudod's steps repaint
    // nothing under or over it; drawn translucent, every step repaints the wall under it.
    void aStepRepaintsTheDorudodAlone_data() {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept") << true;
        QTest::newRow("afresh") << false;
    }
    void aStepRepaintsTheDorudodAlone() {
        QFETCH(bool, kept);
        StageDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        l.setKeepsStage(kept);
        StagePaints paints;
        const QList<LauncherItem*> over = d.over();
        QVERIFY(!over.isEmpty());
        for (QObject* w : QList<QObject*>{d.wall, d.dorudod(), &l}) w->installEventFilter(&paints);
        for (LauncherItem* item : over) item->installEventFilter(&paints);
        // The first paint after the switch lays everything; the steps are counted after it.
        QTRY_VERIFY(paints.of(d.wall) > 0 && paints.of(d.dorudod()) > 0);
        QCOMPARE(l.stage()->underBakes(), kept ? 1 : 0);
        paints.clear();
        const int unders = l.stage()->underBakes(), overs = l.stage()->overBakes();
        // Steps of a second each at full energy: the dorudod turns well past a pixel.
        qreal value = 0.1;
        d.dorudod()->advance(value);
        for (int i = 0; i < 4; ++i) d.dorudod()->advance(value += 1.0 / 24);
        QTRY_VERIFY(paints.of(d.dorudod()) > 0);
        QCoreApplication::processEvents();
        if (kept) {
            QCOMPARE(paints.of(d.wall), 0);
            QCOMPARE(paints.of(&l), 0);
            for (LauncherItem* item : over) QCOMPARE(paints.of(item), 0);
            QCOMPARE(l.stage()->underBakes(), unders);
            QCOMPARE(l.stage()->overBakes(), overs);
        } else {
            QVERIFY(paints.of(d.wall) > 0);
        }
    }

    void changesAreDrawnAfresh_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("under");  // the picture under the dorudod is made again, else the one over it
        QTest::addColumn<bool>("shows");  // the change reaches into the dorudod's box
        QTest::newRow("a hot item") << QStringLiteral("hot") << false << true;
        QTest::newRow("a pressed item") << QStringLiteral("press") << false << true;
        QTest::newRow("a badge") << QStringLiteral("badge") << false << false;
        QTest::newRow("new items") << QStringLiteral("items") << false << true;
        QTest::newRow("the dim") << QStringLiteral("dim") << true << true;
        QTest::newRow("a look switch") << QStringLiteral("look") << true << true;
        QTest::newRow("the desk under it") << QStringLiteral("desk") << true << true;
    }
    void changesAreDrawnAfresh() {
        QFETCH(QString, change);
        QFETCH(bool, under);
        QFETCH(bool, shows);
        useLook(false);
        StageDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        d.settle();
        const QImage before = d.shot(1);
        QVERIFY(stageApart(before, d.fresh(1)) <= 2);
        d.settle();
        const int bakes = under ? l.stage()->underBakes() : l.stage()->overBakes();
        LauncherItem* item = d.nearest();
        QVERIFY(item);
        if (change == QLatin1String("hot")) {
            item->setHot(true);
        } else if (change == QLatin1String("press")) {
            QTest::mousePress(&l, Qt::LeftButton, {}, item->box().translated(item->pos()).center().toPoint());
            QTRY_VERIFY(item->hot());  // held, it lights
        } else if (change == QLatin1String("badge")) {
            l.setBadges({{item->app().id, QStringLiteral("7")}});
        } else if (change == QLatin1String("items")) {
            QList<ShellApp> fewer = shellApps(AppLocalizationsRu(), false, std::nullopt);
            fewer.removeIf([&item](const ShellApp& a) { return a.id == item->app().id; });
            l.setSections(fewer);
        } else if (change == QLatin1String("dim")) {
            l.setDim(true);
        } else if (change == QLatin1String("look")) {
            useLook(true);
        } else {
            d.wall->setTint(QColor(0xC0, 0x30, 0x30));
        }
        QTRY_VERIFY((under ? l.stage()->underBakes() : l.stage()->overBakes()) > bakes);
        QTRY_VERIFY(d.signsStill());
        const QImage after = d.shot(1);
        if (shows) QVERIFY(stageApart(after, before) > 8);
        const QImage fresh = d.fresh(1);
        QVERIFY2(stageApart(after, fresh) <= 2, qPrintable(QString::number(stageApart(after, fresh))));
        if (change == QLatin1String("press")) QTest::mouseRelease(&l, Qt::LeftButton);
    }
};

QUANDREL_TEST(LauncherStageTest);
#include "tst_launcher_stage.moc"

// The launcher's layout and flight as values of the area: the sizes that cross its thresholds,
// the places of the items on both orbits, and where an item stands along its flight.
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "l10n/app_localizations.h"
#include "platform/paced_animation.h"
#include "shell/desktop/frame/launcher.h"
#include "theme/app_theme.h"
#include "shell/desktop/desk/desk_layout.h"
#include "shell/desktop/desk/launcher_geometry.h"
#include "shell/core/shell_app.h"
#include "widgets/kit/scenery/shadow_text.h"
#include "demo_marks.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The angle of a point on an ellipse, in degrees within [-90, 270).
qreal angleOn(const LauncherGeometry& g, QSizeF axes, QPointF at) {
    const QPointF d = at - g.center;
    qreal deg = std::atan2(d.y() / axes.height(), d.x() / axes.width()) * 180 / std::numbers::pi;
    while (deg < -90 - 1e-6) deg += 360;
    while (deg >= 270 - 1e-6) deg -= 360;
    return deg;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

ShellApp row(const QString& id, bool primary) {
    ShellApp app;
    app.id = id;
    app.title = id;
    app.primary = primary;
    return app;
}

}  // namespace

class LauncherGeometryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometryOfArea_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<qreal>("itemSize");
        QTest::addColumn<QSizeF>("outer");
        QTest::addColumn<QSizeF>("inner");
        QTest::addColumn<qreal>("orbSize");
        QTest::addColumn<QPointF>("center");
        // Narrow below 560: the outer half-axes cap at 150 × 250, k = 0.62.
        QTest::newRow("559 wide, narrow") << QSizeF(559, 720) << 76.0 << QSizeF(150, 250) << QSizeF(93, 130)
                                          << 1.45 * 93 << QPointF(279.5, 389);
        QTest::newRow("560 wide, wide") << QSizeF(560, 720) << 96.0 << QSizeF(230, 285) << QSizeF(133.4, 148.2)
                                        << 1.45 * 133.4 << QPointF(280, 389);
        QTest::newRow("1280 × 720") << QSizeF(1280, 720) << 96.0 << QSizeF(290, 285) << QSizeF(168.2, 148.2)
                                    << 1.45 * 148.2 << QPointF(640, 389);
        QTest::newRow("1920 × 1080, caps") << QSizeF(1920, 1080) << 96.0 << QSizeF(290, 290) << QSizeF(168.2, 150.8)
                                           << 1.45 * 150.8 << QPointF(960, 569);
        // Too narrow for 56 px inside the outer orbit: the inner one holds at 70, the orb at 96.
        QTest::newRow("300 wide") << QSizeF(300, 720) << 76.0 << QSizeF(110, 250) << QSizeF(70, 130) << 96.0
                                  << QPointF(150, 389);
        // Very low: gy falls below zero, the inner vertical half-axis stays 70.
        QTest::newRow("1280 × 300, low") << QSizeF(1280, 300) << 96.0 << QSizeF(290, 75) << QSizeF(168.2, 70) << 96.0
                                         << QPointF(640, 179);
        // Nothing to lay out: finite values, no division anywhere.
        QTest::newRow("zero area") << QSizeF(0, 0) << 76.0 << QSizeF(-40, -75) << QSizeF(70, 70) << 96.0
                                   << QPointF(0, 29);
    }
    void geometryOfArea() {
        QFETCH(QSizeF, area);
        QFETCH(qreal, itemSize);
        QFETCH(QSizeF, outer);
        QFETCH(QSizeF, inner);
        QFETCH(qreal, orbSize);
        QFETCH(QPointF, center);
        const LauncherGeometry g = LauncherGeometry::of(area);
        QCOMPARE(g.itemSize, itemSize);
        QCOMPARE(g.compact(), itemSize < 90);
        QVERIFY2(qFuzzyCompare(g.outer.width(), outer.width()) && qFuzzyCompare(g.outer.height(), outer.height()),
                 qPrintable(QStringLiteral("outer %1 × %2").arg(g.outer.width()).arg(g.outer.height())));
        QVERIFY2(std::abs(g.inner.width() - inner.width()) < 1e-9 && std::abs(g.inner.height() - inner.height()) < 1e-9,
                 qPrintable(QStringLiteral("inner %1 × %2").arg(g.inner.width()).arg(g.inner.height())));
        QVERIFY2(std::abs(g.orbSize - orbSize) < 1e-9, qPrintable(QString::number(g.orbSize)));
        QCOMPARE(g.center, center);
        // The desk's dorudod stands where the launcher's does.
        const desk::DeskOrb orb = desk::deskOrb(area);
        QCOMPARE(QPointF(orb.cx, orb.cy), g.center);
        QCOMPARE(orb.size, g.orbSize);
    }

    // The desks the usual windows leave above the taskbar: every item's icon, label and mark
    // stand inside, and no label or mark runs into another item's icon, label or mark.
    void openLauncherFitsTheDesk_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char* language = english ? "en" : "ru";
            QTest::addRow("1280 × 720 window, %s", language) << QSize(1280, 674) << english;
            QTest::addRow("900 × 600 window, %s", language) << QSize(900, 554) << english;
            QTest::addRow("420 × 800 window, %s", language) << QSize(420, 754) << english;
            QTest::addRow("420 × 720 window, %s", language) << QSize(420, 674) << english;
        }
    }
    void openLauncherFitsTheDesk() {
        QFETCH(QSize, desk);
        QFETCH(bool, english);
        QWidget area;
        area.resize(desk);
        auto* pace = new PacedAnimation(24000, &area);
        auto* launcher = new Launcher(pace, &area);
        launcher->setGeometry(area.rect());
        const AppLocalizationsRu ru;
        const AppLocalizationsEn en;
        launcher->setSections(shellApps(english ? static_cast<const AppLocalizations&>(en) : ru, false, std::nullopt));
        // The marks the demo desk shows, on main and other sections alike.
        const QColor on = QColor::fromRgba(tone::green);
        DeskMarks marks = test::demoLauncherMarks();
        marks.append({QStringLiteral("health"), LiveMark{QStringLiteral("2 задачи"), on, {}, {}}});
        marks.append({QStringLiteral("messages"), LiveMark{QStringLiteral("3 новых"), on, {}, {}}});
        launcher->setMarks(marks);
        area.show();
        launcher->jumpTo(1);
        struct Part {
            QString id;
            QRectF rect;
            bool text;
        };
        QList<Part> parts;
        for (const LauncherItem* item : launcher->items()) {
            const QString& id = item->app().id;
            const qreal m = item->margin(), a = item->artSize();
            const QRectF icon(m + (item->box().width() - a) / 2, m, a, a);
            parts.append({id, icon.translated(item->pos()), false});
            parts.append({id + QStringLiteral(" label"), item->labelRect().translated(item->pos()), true});
            // A label shrunk to fit still reads: never below 80 % of its size, and its text whole.
            const ShadowText* label = item->label();
            const qreal scale = label->scaleAt(label->width());
            QVERIFY2(scale >= 0.8, qPrintable(id + QStringLiteral(" label «%1» drawn at %2 px of %3")
                                                       .arg(label->text())
                                                       .arg(scale * label->font().pixelSize())
                                                       .arg(label->font().pixelSize())));
            QCOMPARE(label->text(), item->app().shortLabel.value_or(item->app().title));
            if (item->markView()) parts.append({id + QStringLiteral(" mark"), item->markRect().translated(item->pos()), true});
            // A text mark keeps its size and is cut with an ellipsis to the room it has: drawn
            // shrunk, its text kept its size and was cut at the picture's edge.
            const auto* text = item->markView() ? item->markView()->findChild<QLabel*>(QStringLiteral("live-mark-text")) : nullptr;
            if (!text) continue;
            const QString full = item->mark()->text.value_or(QString());
            const qreal shown = QFontMetricsF(text->font()).horizontalAdvance(text->text());
            QVERIFY2(shown <= item->markRect().width() + 0.5,
                     qPrintable(id + QStringLiteral(" mark «%1» %2 px in %3 px").arg(text->text()).arg(shown).arg(item->markRect().width())));
            QCOMPARE(item->markRect().width(), qreal(item->markView()->width()));
            QVERIFY2(text->text() == full || (text->text().endsWith(QChar(0x2026)) && full.startsWith(text->text().chopped(1).trimmed())),
                     qPrintable(id + QStringLiteral(" mark «%1» of «%2»").arg(text->text(), full)));
        }
        QVERIFY(!parts.isEmpty());
        const QRectF inside(area.rect());
        for (const Part& p : parts)
            QVERIFY2(inside.contains(p.rect), qPrintable(p.id + rectText(p.rect) + QStringLiteral(" leaves the desk")));
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j) {
                const Part& x = parts[i];
                const Part& y = parts[j];
                if (x.id.section(QLatin1Char(' '), 0, 0) == y.id.section(QLatin1Char(' '), 0, 0)) continue;
                QVERIFY2(!x.rect.intersects(y.rect),
                         qPrintable(x.id + rectText(x.rect) + QStringLiteral(" into ") + y.id + rectText(y.rect)));
            }
    }

    void itemsStandOnTheirOrbits() {
        const AppLocalizationsRu ru;
        const QList<ShellApp> apps = shellApps(ru, false, std::nullopt);
        const LauncherGeometry g = LauncherGeometry::of(QSizeF(1280, 720));
        const QList<PlacedItem> placed = placeLauncherItems(g, apps);
        QCOMPARE(placed.size(), apps.size());
        // The six main rows inside, 60° apart from straight above, clockwise on screen.
        const qreal inner[] = {-90, -30, 30, 90, 150, 210};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(placed[i].index, i);
            QVERIFY(placed[i].app.primary);
            QVERIFY2(std::abs(angleOn(g, g.inner, placed[i].at) - inner[i]) < 1e-6, qPrintable(placed[i].app.id));
        }
        QCOMPARE(placed[0].app.id, QStringLiteral("overview"));
        QCOMPARE(placed[0].at, g.center - QPointF(0, g.inner.height()));
        // The others outside, in table order, half a step turned.
        const int k = int(placed.size()) - 6;
        for (int i = 0; i < k; ++i) {
            const PlacedItem& p = placed[6 + i];
            QCOMPARE(p.index, 6 + i);
            QVERIFY(!p.app.primary);
            QVERIFY2(std::abs(angleOn(g, g.outer, p.at) - (-90 + 360.0 * (i + 0.5) / k)) < 1e-6, qPrintable(p.app.id));
        }
        QCOMPARE(placed[6].app.id, QStringLiteral("deposits"));
    }

    void sevenOthersOnTheOuterOrbit() {
        QList<ShellApp> apps;
        // Main rows anywhere in the list still go inside, in their own order.
        for (int i = 0; i < 7; ++i) apps << row(QStringLiteral("o%1").arg(i), false);
        apps.insert(3, row(QStringLiteral("m0"), true));
        const LauncherGeometry g = LauncherGeometry::of(QSizeF(900, 800));
        const QList<PlacedItem> placed = placeLauncherItems(g, apps);
        QCOMPARE(placed[0].app.id, QStringLiteral("m0"));
        QCOMPARE(placed[0].at, g.center - QPointF(0, g.inner.height()));
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(placed[1 + i].app.id, QStringLiteral("o%1").arg(i));
            QVERIFY(std::abs(angleOn(g, g.outer, placed[1 + i].at) - (-90 + 360.0 * (i + 0.5) / 7)) < 1e-6);
        }
        // No rows at all: nothing placed, and a ring of none gives the centre.
        QVERIFY(placeLauncherItems(g, {}).isEmpty());
        QCOMPARE(g.onRing(g.outer, 0, 0), g.center);
    }

    void flightAlongTheWay_data() {
        QTest::addColumn<qreal>("t");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<qreal>("own");
        QTest::addColumn<bool>("takesPointer");
        // Ten items: item i starts at t = 0.05 · i and takes half the run.
        QTest::newRow("closed") << 0.0 << 0 << false << 0.0 << false;
        QTest::newRow("first item half way") << 0.25 << 0 << false << 0.5 << false;
        QTest::newRow("last item not started") << 0.45 << 9 << false << 0.0 << false;
        QTest::newRow("last item just begun") << 0.5 << 9 << false << 0.1 << false;
        QTest::newRow("first item landed") << 0.5 << 0 << false << 1.0 << true;
        QTest::newRow("all landed") << 1.0 << 9 << false << 1.0 << true;
        QTest::newRow("nearly in, still untouchable") << 0.9 << 9 << false << 0.9 << false;
        QTest::newRow("closing, last item gone first") << 0.45 << 9 << true << 0.0 << false;
        QTest::newRow("closing, first item still out") << 0.45 << 0 << true << 0.9 << false;
    }
    void flightAlongTheWay() {
        QFETCH(qreal, t);
        QFETCH(int, index);
        QFETCH(bool, closing);
        QFETCH(qreal, own);
        QFETCH(bool, takesPointer);
        const LauncherGeometry g = LauncherGeometry::of(QSizeF(1280, 720));
        const QPointF at = g.onRing(g.outer, 2, 10, 0.5);
        const ItemFlight f = launcherItemFlight(g, at, index, 10, t, closing);
        QVERIFY2(std::abs(f.own - own) < 1e-9, qPrintable(QString::number(f.own)));
        QCOMPARE(f.opacity, f.own);
        QCOMPARE(f.takesPointer, takesPointer);
        const qreal eased = closing ? launcher_ease::in(own) : launcher_ease::outBack(own);
        QCOMPARE(f.eased, eased);
        QCOMPARE(f.scale, 0.55 + 0.45 * std::clamp(eased, 0.0, 1.0));
        // From 0.34 of the orb out from the centre towards the orbit point.
        const QPointF dir = (at - g.center) / std::hypot((at - g.center).x(), (at - g.center).y());
        const QPointF start = g.center + dir * 0.34 * g.orbSize;
        const QPointF expected = start + (at - start) * eased;
        QVERIFY(std::abs(f.point.x() - expected.x()) < 1e-9 && std::abs(f.point.y() - expected.y()) < 1e-9);
        QCOMPARE(f.topLeft, QPointF(f.point.x() - 48, f.point.y() - 44));
    }

    void flightEnds() {
        const LauncherGeometry wide = LauncherGeometry::of(QSizeF(1280, 720));
        const QPointF at = wide.onRing(wide.inner, 1, 6);
        // Opened: on the orbit point, whole; closed: at the start point, gone.
        const ItemFlight open = launcherItemFlight(wide, at, 5, 18, 1.0, false);
        QCOMPARE(open.point, at);
        QCOMPARE(open.scale, 1.0);
        const ItemFlight shut = launcherItemFlight(wide, at, 5, 18, 0.0, true);
        QCOMPARE(shut.opacity, 0.0);
        QCOMPARE(shut.scale, 0.55);
        // The back-eased opening overshoots the orbit a little before it settles.
        qreal farthest = 0;
        const qreal orbit = std::hypot((at - wide.center).x(), (at - wide.center).y());
        for (qreal t = 0; t <= 1.0; t += 0.01) {
            const ItemFlight f = launcherItemFlight(wide, at, 0, 18, t, false);
            farthest = std::max(farthest, std::hypot((f.point - wide.center).x(), (f.point - wide.center).y()));
            QVERIFY(f.scale <= 1.0);
        }
        QVERIFY2(farthest > orbit + 1, qPrintable(QStringLiteral("%1 vs %2").arg(farthest).arg(orbit)));
        // An item standing on the centre itself flies from there; compact boxes hang 33 px up.
        const LauncherGeometry narrow = LauncherGeometry::of(QSizeF(420, 720));
        const ItemFlight still = launcherItemFlight(narrow, narrow.center, 0, 1, 0.2, false);
        QCOMPARE(still.point, narrow.center);
        QCOMPARE(still.topLeft, narrow.center - QPointF(38, 33));
        // Progress outside 0..1 (or not a number) is held to it.
        QCOMPARE(launcherItemFlight(wide, at, 0, 4, 3.0, false).own, 1.0);
        QCOMPARE(launcherItemFlight(wide, at, 0, 4, std::nan(""), false).own, 0.0);
    }
};

QUANDREL_TEST(LauncherGeometryTest);
#include "tst_launcher_geometry.moc"

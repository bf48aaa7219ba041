// The launcher as the desk uses it: its flight out and back (and a flight turned round half way),
// what an item shows (compact form, label, badge, mark, open bar), the pointed-at section and
// the caption, taps on an item, the empty desk and the dorudod, and the sign light.
#include <QSignalSpy>
#include <functional>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/desktop/frame/shell_art.h"
#include "shell/core/shell_app.h"
#include "demo_marks.h"
#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/baked_paint.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/shadow_text.h"

using namespace quandrel;

namespace {

constexpr QRgb kFleet = 0xFFF2E35C;

// A launcher over a desk of the given size, the user's rows in it.
struct LauncherDesk {
    QWidget desk;
    PacedAnimation* pace = makeTurn();
    Launcher* launcher = new Launcher(pace, &desk);

    explicit LauncherDesk(QSize size = {1280, 720}) {
        desk.resize(size);
        launcher->setGeometry(desk.rect());
        launcher->setSections(shellApps(AppLocalizationsRu(), false, std::nullopt));
        launcher->setColor(QColor::fromRgba(kFleet));
        desk.show();
    }
    PacedAnimation* makeTurn() { return new PacedAnimation(24000, &desk); }
    [[nodiscard]] QPoint centreOf(const QString& id) const {
        const LauncherItem* item = launcher->item(id);
        return item->box().translated(item->pos()).center().toPoint();
    }
};

}  // namespace

class LauncherTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { PacedAnimation::setTimeScaleForTests(0.25); }
    void cleanup() {
        PacedAnimation::setTimeScaleForTests(1);
        PacedAnimation::setMotionReduced(false);
        ShellPerf::resetForTests();
    }

    void opensOutAndClosesBack() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        QVERIFY(!l.isVisible());
        QSignalSpy moving(&l, &Launcher::movingChanged);
        QSignalSpy closed(&l, &Launcher::closed);
        l.open();
        QVERIFY(l.isVisible() && l.isWanted() && l.moving());
        QCOMPARE(l.items().size(), 18);
        QTRY_COMPARE(l.progress(), 1.0);
        QVERIFY(!l.moving());
        QCOMPARE(moving.size(), 2);
        // Every item whole on its orbit point: its box's centre line through the point, the
        // point 44 px below the box's top.
        for (const LauncherItem* item : l.items()) {
            QVERIFY(item->isVisible());
            QCOMPARE(item->flightScale(), 1.0);
            QCOMPARE(item->flightOpacity(), 1.0);
            const QRectF box = item->box().translated(item->pos());
            const QPointF at = l.orbitPoint(item->app().id);
            QVERIFY2(std::abs(box.center().x() - at.x()) <= 1 && std::abs(box.top() + 44 - at.y()) <= 1,
                     qPrintable(item->app().id));
        }
        // Opening again while open does nothing.
        l.open();
        QVERIFY(!l.moving());
        l.dismiss();
        QVERIFY(l.isClosing() && l.moving() && !l.isWanted());
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!l.isVisible());
        QVERIFY(l.items().isEmpty());
        QCOMPARE(l.progress(), 0.0);
        QCOMPARE(moving.size(), 4);
        // Closing a closed launcher does nothing.
        l.dismiss();
        QVERIFY(!l.moving());
    }

    void turnsRoundWhereItIs_data() {
        QTest::addColumn<qreal>("at");
        QTest::newRow("early") << 0.2;
        QTest::newRow("half way") << 0.5;
        QTest::newRow("nearly open") << 0.9;
    }
    void turnsRoundWhereItIs() {
        QFETCH(qreal, at);
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(at);
        QSet<QString> unseen;
        for (const LauncherItem* item : l.items())
            if (!item->isVisible()) unseen.insert(item->app().id);
        // Closing runs back from the value it had; items that had not started never show.
        qreal last = l.progress();
        bool rose = false;
        bool shown = false;
        connect(&l, &Launcher::progressChanged, this, [&](qreal t) {
            rose = rose || t > last + 1e-9;
            last = t;
            for (const LauncherItem* item : l.items()) shown = shown || (unseen.contains(item->app().id) && item->isVisible());
        });
        l.dismiss();
        QSignalSpy closed(&l, &Launcher::closed);
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!rose);
        QVERIFY(!shown);
        // Opening while closing turns round as well, from where it is.
        l.jumpTo(at, true);
        l.open();
        QVERIFY(l.isWanted());
        QVERIFY(l.progress() >= at - 1e-9);
        QTRY_COMPARE(l.progress(), 1.0);
    }

    void itemShowsItsParts_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("559: compact") << 559 << true;
        QTest::newRow("560: full") << 560 << false;
    }
    void itemShowsItsParts() {
        QFETCH(int, width);
        QFETCH(bool, compact);
        LauncherDesk d(QSize(width, 720));
        Launcher& l = *d.launcher;
        l.setBadges({{QStringLiteral("messages"), QStringLiteral("3")}});
        DeskMarks marks;
        marks.append({QStringLiteral("health"), LiveMark{QStringLiteral("3 дела"), QColor(0xFF4F73), {}, {0, 1, 0}}});
        l.setMarks(marks);
        l.setOpenIds({QStringLiteral("skins")});
        l.jumpTo(1);

        const LauncherItem* messages = l.item(QStringLiteral("messages"));
        QCOMPARE(messages->compact(), compact);
        QCOMPARE(messages->artSize(), compact ? 58.0 : 80.0);
        QCOMPARE(messages->box().width(), compact ? 76.0 : 96.0);
        QCOMPARE(messages->label()->font(), AppTheme::textFont(compact ? 10.5 : 11.5, 700));
        QCOMPARE(messages->badge(), std::optional<QString>(QStringLiteral("3")));
        QVERIFY(messages->findChild<QWidget*>(QStringLiteral("launcher-badge")));
        QVERIFY(!messages->markView());
        // A section without a short label shows its title; with one, the short label.
        QCOMPARE(messages->label()->text(), QStringLiteral("Сообщения"));
        QCOMPARE(l.item(QStringLiteral("balances"))->label()->text(), QStringLiteral("Балансы"));

        const LauncherItem* health = l.item(QStringLiteral("health"));
        QVERIFY(!health->badge());
        QVERIFY(!health->findChild<QWidget*>(QStringLiteral("launcher-badge")));
        QVERIFY(health->markView());
        QVERIFY(health->markView()->findChild<QWidget*>(QStringLiteral("live-mark-trace")));
        QVERIFY(l.item(QStringLiteral("skins"))->windowOpen());
        QVERIFY(!health->windowOpen());

        // Later figures change the items in place: the badge goes, the mark goes, a window opens.
        l.setBadges({});
        l.setMarks({});
        l.setOpenIds({QStringLiteral("health")});
        QVERIFY(!messages->findChild<QWidget*>(QStringLiteral("launcher-badge")));
        QVERIFY(!health->markView());
        QVERIFY(health->windowOpen());
        QCOMPARE(l.item(QStringLiteral("health")), health);
    }

    void pointedSectionLeadsTheCaption() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        LauncherItem* a = l.item(QStringLiteral("buying"));
        LauncherItem* b = l.item(QStringLiteral("guide"));
        QSignalSpy hover(a, &LauncherItem::hoverChanged);
        a->setHot(true);
        a->setHot(true);  // no change, no report
        QCOMPARE(hover.size(), 1);
        QCOMPARE(l.hoveredId(), std::optional<QString>(QStringLiteral("buying")));
        QCOMPARE(l.caption()->shownId(), l.hoveredId());
        QCOMPARE(l.dorudodColor(), a->app().accent);
        // B is entered before A's exit arrives: B stays.
        b->setHot(true);
        a->setHot(false);
        QCOMPARE(l.hoveredId(), std::optional<QString>(QStringLiteral("guide")));
        QCOMPARE(l.caption()->shownId(), l.hoveredId());
        b->setHot(false);
        QVERIFY(!l.hoveredId());
        QVERIFY(!l.caption()->shownId());
        QCOMPARE(l.dorudodColor(), QColor::fromRgba(kFleet));
        // The pointer does the same through the launcher.
        QTest::mouseMove(&l, d.centreOf(QStringLiteral("skins")));
        QTRY_COMPARE(l.hoveredId(), std::optional<QString>(QStringLiteral("skins")));
        QVERIFY(l.item(QStringLiteral("skins"))->hot());
        // A closed launcher forgets it: the next opening starts with nothing pointed at.
        l.jumpTo(0);
        QTest::mouseMove(&d.desk, QPoint(5, 5));
        l.jumpTo(1);
        QVERIFY(!l.hoveredId());
        QVERIFY(!l.caption()->shownId());
    }

    // A slot that rebuilds the items (new section rows) before the next one reads the chosen
    // section: the section handed on is a copy, not the gone item's.
    void aChosenSectionOutlivesItsItem() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        QList<ShellApp> apps = shellApps(AppLocalizationsRu(), false, std::nullopt);
        for (ShellApp& a : apps) a.accent = QColor::fromRgba(tone::cyan);
        QPointer<LauncherItem> before = l.item(QStringLiteral("report"));
        connect(&l, &Launcher::chosen, &l, [&] { l.setSections(apps); });
        QString seen;
        connect(&l, &Launcher::chosen, &l, [&](const ShellApp& app) { seen = app.id + QLatin1Char('/') + app.title; });
        QTest::mouseClick(&l, Qt::LeftButton, {}, d.centreOf(QStringLiteral("report")));
        QVERIFY(!before);  // made again by the first slot
        const auto report = shellAppById(shellApps(AppLocalizationsRu(), false, std::nullopt), QStringLiteral("report"));
        QVERIFY(report);
        QCOMPARE(seen, QStringLiteral("report/") + report->title);
    }

    void tapsOpenOrClose() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        QSignalSpy chosen(&l, &Launcher::chosen);
        QSignalSpy close(&l, &Launcher::closeAsked);
        l.jumpTo(1);
        QTest::mouseClick(&l, Qt::LeftButton, {}, d.centreOf(QStringLiteral("report")));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<ShellApp>().id, QStringLiteral("report"));
        QCOMPARE(chosen[0][1].toPointF(), l.orbitPoint(QStringLiteral("report")));
        QVERIFY(close.isEmpty());
        // The launcher never moves by itself.
        QVERIFY(l.isWanted() && !l.moving());
        // The empty desk (nothing darkened: no window is shown) and the dorudod close it.
        QCOMPARE(l.catcherFill().alpha(), 0);
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(20, 700));
        QTest::mouseClick(&l, Qt::LeftButton, {}, l.layoutNow().center.toPoint());
        QCOMPARE(close.size(), 2);
        QCOMPARE(chosen.size(), 1);
        // An item still on its way takes no tap: the tap falls to the desk.
        l.jumpTo(0.5);
        QString flying;
        for (const LauncherItem* item : l.items()) {
            if (!item->isVisible() || item->flightOpacity() >= 0.92) continue;
            bool clear = true;
            for (const LauncherItem* other : l.items())
                clear = clear && (other == item || !other->isVisible() ||
                                  !other->box().translated(other->pos()).contains(d.centreOf(item->app().id)));
            if (clear) flying = item->app().id;
        }
        QVERIFY(!flying.isEmpty());
        QTest::mouseClick(&l, Qt::LeftButton, {}, d.centreOf(flying));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(close.size(), 3);
        // While closing nothing takes the pointer.
        l.jumpTo(1);
        l.dismiss();
        QTest::mouseClick(&l, Qt::LeftButton, {}, d.centreOf(QStringLiteral("overview")));
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(20, 700));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(close.size(), 3);
    }

    void longPressLightsWithoutOpening() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        QSignalSpy chosen(&l, &Launcher::chosen);
        l.jumpTo(1);
        LauncherItem* item = l.item(QStringLiteral("accounts"));
        const QPoint at = d.centreOf(QStringLiteral("accounts"));
        QTest::mouseMove(&l, QPoint(5, 5));
        QTest::mousePress(&l, Qt::LeftButton, {}, at);
        QTRY_VERIFY(item->hot());
        QTest::mouseRelease(&l, Qt::LeftButton, {}, at);
        QVERIFY(!item->hot());
        QVERIFY(chosen.isEmpty());
    }

    void darkensOnlyOverShownWindows() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.setDim(true);
        l.jumpTo(1);
        QCOMPARE(l.catcherFill().rgb() & 0xFFFFFF, QRgb(0x040609));
        QVERIFY(std::abs(l.catcherFill().alphaF() - 0.66) < 0.01);
        l.jumpTo(0.02);
        QVERIFY(l.catcherFill().alphaF() < 0.1);
        l.setDim(false);
        QCOMPARE(l.catcherFill().alpha(), 0);
    }

    // The item draws kept pictures of its label, mark and badge: each change must show at once,
    // never the picture made before it.
    void itemPicturesFollowTheirInputs() {
        PacedAnimation::setMotionReduced(true);  // lit signs, no easing
        LauncherDesk d;
        Launcher& l = *d.launcher;
        const auto markOf = [](const QString& text) {
            DeskMarks marks;
            marks.append({QStringLiteral("health"), LiveMark{text, QColor::fromRgba(tone::red)}});
            return marks;
        };
        l.setMarks(markOf(QStringLiteral("3 дела")));
        l.jumpTo(1);
        LauncherItem* item = l.item(QStringLiteral("health"));
        const auto shot = [&item](qreal ratio) {
            QImage img(item->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            img.fill(Qt::black);
            item->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            return img;
        };
        const QImage first = shot(1);
        const int bakes = item->faceBakes();
        QCOMPARE(shot(1), first);
        QCOMPARE(item->faceBakes(), bakes);  // nothing changed, nothing made again

        const auto changesAndComesBack = [&](const char* what, const std::function<void(bool)>& set) {
            set(true);
            QVERIFY2(shot(1) != first, what);
            set(false);
            QVERIFY2(shot(1) == first, what);
        };
        changesAndComesBack("mark text", [&](bool on) { l.setMarks(markOf(on ? QStringLiteral("9 дел") : QStringLiteral("3 дела"))); });
        changesAndComesBack("hot", [&](bool on) { item->setHot(on); });
        changesAndComesBack("badge", [&](bool on) {
            l.setBadges(on ? QHash<QString, QString>{{QStringLiteral("health"), QStringLiteral("5")}} : QHash<QString, QString>{});
        });
        changesAndComesBack("open window", [&](bool on) { l.setOpenIds(on ? QSet<QString>{QStringLiteral("health")} : QSet<QString>{}); });
        // A new accent is a new section row: the item is made again in its colour.
        QList<ShellApp> apps = shellApps(AppLocalizationsRu(), false, std::nullopt);
        for (ShellApp& a : apps)
            if (a.id == QLatin1String("health")) a.accent = QColor::fromRgba(tone::cyan);
        l.setSections(apps);
        QVERIFY(l.item(QStringLiteral("health"))->app().accent == QColor::fromRgba(tone::cyan));
        item = l.item(QStringLiteral("health"));
        QVERIFY(shot(1) != first);

        // Painted into an image of twice the pixels, the pictures are made at that density.
        const QImage twice = shot(2);
        QVERIFY(!item->faces().isEmpty());
        for (const LauncherItem::Face& face : item->faces()) QCOMPARE(face.picture.devicePixelRatio(), 2.0);
        QCOMPARE(twice.size(), item->size() * 2);
        (void)shot(1);
        for (const LauncherItem::Face& face : item->faces()) QCOMPARE(face.picture.devicePixelRatio(), 1.0);
    }

    void marksKeepToTheirItem_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("compact") << 420;
        QTest::newRow("full") << 1280;
    }
    void marksKeepToTheirItem() {
        QFETCH(int, width);
        LauncherDesk d(QSize(width, 720));
        Launcher& l = *d.launcher;
        const QColor on = QColor::fromRgba(tone::green);
        DeskMarks marks;
        marks.append({QStringLiteral("accounts"), LiveMark{std::nullopt, on, QList<QColor>(12, on)}});
        marks.append({QStringLiteral("report"),
                      LiveMark{QStringLiteral("+1\u202F208\u202F920\u00A0₽ за 7 дней"), on, {}, {1, 2, 3}}});
        l.setMarks(marks);
        l.jumpTo(1);
        for (const QString& id : {QStringLiteral("accounts"), QStringLiteral("report")}) {
            LauncherItem* item = l.item(id);
            (void)item->grab();
            const QRectF box = item->box();
            bool seen = false;
            for (const LauncherItem::Face& face : item->faces()) {
                QVERIFY2(face.rect.left() >= box.left() - 0.5 && face.rect.right() <= box.right() + 0.5, qPrintable(id));
                seen = seen || face.rect.top() > box.top() + item->artSize();
            }
            QVERIFY(seen);
        }
        // A full row of dots is wider than a compact item: it is drawn smaller, whole.
        LauncherItem* accounts = l.item(QStringLiteral("accounts"));
        const QSize natural = accounts->markView()->sizeHint();
        const LauncherItem::Face& mark = accounts->faces().at(1);
        if (natural.width() > accounts->box().width()) QVERIFY(mark.rect.width() < natural.width());
        else QCOMPARE(mark.rect.width(), qreal(natural.width()));
    }

    // However narrow the desk, no item's label or mark runs into another's.
    void textsKeepApart_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("420") << QSize(420, 674);
        QTest::newRow("480") << QSize(480, 720);
        QTest::newRow("559") << QSize(559, 900);
        QTest::newRow("700") << QSize(700, 854);
        QTest::newRow("1280") << QSize(1280, 674);
    }
    void textsKeepApart() {
        QFETCH(QSize, size);
        LauncherDesk d(size);
        Launcher& l = *d.launcher;
        l.setMarks(test::demoLauncherMarks());
        l.jumpTo(1);
        struct Shown {
            QString id;
            QRectF rect;
        };
        QList<Shown> texts;
        for (const LauncherItem* item : l.items()) {
            texts.append({item->app().id, item->labelRect().translated(item->pos())});
            if (item->markView()) texts.append({item->app().id + QStringLiteral(" mark"), item->markRect().translated(item->pos())});
        }
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                if (texts[i].id.section(QLatin1Char(' '), 0, 0) == texts[j].id.section(QLatin1Char(' '), 0, 0)) continue;
                QVERIFY2(!texts[i].rect.intersects(texts[j].rect), qPrintable(texts[i].id + QStringLiteral(" into ") + texts[j].id));
            }
        // Texts that stand clear keep their full size.
        if (size.width() >= 700)
            for (const LauncherItem* item : l.items()) QCOMPARE(item->textRoom(), item->box().width());
    }

    // Open on a desk that then changes size, fed again as the desk feeds it on every pass: its
    // signs stand where a launcher opened at the new size puts them, all shown, none cut by the
    // desk's edges, no text into another's.
    void survivesAResize_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("1280x720 to 900x600") << QSize(1280, 720) << QSize(900, 600);
        QTest::newRow("1280x720 to 420x674") << QSize(1280, 720) << QSize(420, 674);
        QTest::newRow("1280x720 to 559x900") << QSize(1280, 720) << QSize(559, 900);
        QTest::newRow("900x600 to 1280x720") << QSize(900, 600) << QSize(1280, 720);
        QTest::newRow("420x674 to 1280x720") << QSize(420, 674) << QSize(1280, 720);
    }
    void survivesAResize() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        const DeskMarks marks = test::demoLauncherMarks();
        const QList<ShellApp> apps = shellApps(AppLocalizationsRu(), false, std::nullopt);
        LauncherDesk d(from);
        Launcher& l = *d.launcher;
        l.setMarks(marks);
        l.jumpTo(1);
        d.desk.resize(to);
        l.setGeometry(d.desk.rect());
        l.setSections(apps);
        l.setMarks(marks);
        LauncherDesk fresh(to);
        fresh.launcher->setMarks(marks);
        fresh.launcher->jumpTo(1);
        QCOMPARE(l.items().size(), fresh.launcher->items().size());
        QCOMPARE(l.items().first()->compact(), fresh.launcher->items().first()->compact());
        const QRectF area(QPointF(0, 0), QSizeF(to));
        QList<QPair<QString, QRectF>> texts;
        for (const LauncherItem* item : l.items()) {
            const QString& id = item->app().id;
            QVERIFY2(item->isVisible() && item->flightOpacity() == 1.0, qPrintable(id));
            const QPointF at = l.orbitPoint(id);
            const QPointF want = fresh.launcher->orbitPoint(id);
            QVERIFY2(std::abs(at.x() - want.x()) <= 1 && std::abs(at.y() - want.y()) <= 1, qPrintable(id));
            const QRectF box = item->box().translated(item->pos());
            const QRectF label = item->labelRect().translated(item->pos());
            QVERIFY2(box.left() >= -0.5 && box.right() <= to.width() + 0.5 && box.top() >= -0.5,
                     qPrintable(id + QStringLiteral(" box")));
            QVERIFY2(area.contains(label), qPrintable(id + QStringLiteral(" label")));
            texts.append({id, label});
            if (item->markView()) {
                const QRectF mark = item->markRect().translated(item->pos());
                QVERIFY2(area.contains(mark), qPrintable(id + QStringLiteral(" mark")));
                texts.append({id, mark});
            }
        }
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                if (texts[i].first != texts[j].first)
                    QVERIFY2(!texts[i].second.intersects(texts[j].second),
                             qPrintable(texts[i].first + QStringLiteral(" into ") + texts[j].first));
    }

    void signLightIsBakedOnce() {
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        BakedPaint* light = l.signLightLayer();
        QVERIFY(light->isVisible());
        QCOMPARE(light->opacity(), 1.0);
        const QList<Launcher::Disc> discs = l.signDiscs();
        QCOMPARE(discs.size(), 18);
        QCOMPARE(discs[0].radius, 1.05 * 96);  // a main section
        QCOMPARE(discs[0].opacity, 0.13);
        QCOMPARE(discs[6].radius, 0.9 * 96);
        QCOMPARE(discs[6].opacity, 0.10);
        QCOMPARE(discs[0].center, l.orbitPoint(QStringLiteral("overview")) - QPointF(0, 8));
        const QString tag = l.signLightTag();
        QVERIFY2(tag.startsWith(QStringLiteral("signs:%1,%2:").arg(light->x()).arg(light->y())), qPrintable(tag));
        QVERIFY(tag.endsWith(QString::number(QColor(0xA3, 0xB0, 0xC2).rgba())));  // settings, the last row
        QCOMPARE(light->tag(), tag);
        QCOMPARE(tag.count(QLatin1Char(',')), 1 + 17);
        // Half open, the light is half there; frames of the flight bake nothing new.
        QVERIFY(!light->bake(QSizeF(light->size()), 1).isNull());
        const int bakes = light->bakeCount();
        for (qreal t : {0.3, 0.6, 1.0}) {
            l.jumpTo(t);
            QCOMPARE(light->opacity(), t);
            light->bake(QSizeF(light->size()), 1);
        }
        QCOMPARE(light->bakeCount(), bakes);
        // Economy mode draws no light at all.
        l.setSignLight(false);
        QVERIFY(!light->isVisible());
        QVERIFY(l.signLightTag().isEmpty());
    }

    // The open launcher's orbit lines are kept as a picture once a frame is painted again: the
    // kept one looks like the lines drawn straight, and a new colour or size draws anew.
    // A settled item is one kept picture that shows what painting it afresh shows, in either
    // look and at either density; a change of state (hot, a badge) paints it afresh.
    void restingItemKeptAsDrawn_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void restingItemKeptAsDrawn() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        PacedAnimation::setMotionReduced(true);  // lit signs, no easing
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        LauncherItem* item = l.item(QStringLiteral("accounts"));
        const auto shot = [&item, ratio](bool kept) {
            item->setKeepsPicture(kept);
            QImage img(item->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            img.fill(QColor::fromRgba(0xFF0B1A2C));
            item->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            return img;
        };
        const auto apart = [](const QImage& a, const QImage& b) { return test::mostApart(a, b); };
        const QImage kept = shot(true);
        const int bakes = item->restBakes();
        QVERIFY(bakes >= 1);
        QCOMPARE(shot(true), kept);
        QCOMPARE(item->restBakes(), bakes);  // nothing changed, nothing made again
        QVERIFY2(apart(kept, shot(false)) <= 2, qPrintable(QString::number(apart(kept, shot(false)))));
        const auto afresh = [&](const char* what) {
            const QImage now = shot(true);
            QVERIFY2(now != kept, what);
            QVERIFY2(apart(now, shot(false)) <= 2, what);
        };
        item->setHot(true);
        afresh("hot");
        item->setHot(false);
        l.setBadges({{QStringLiteral("accounts"), QStringLiteral("4")}});
        afresh("badge");
        AppTheme::setCurrent(AppTheme::dark());
    }

    void orbitLinesKeptAsDrawn_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
    }
    void orbitLinesKeptAsDrawn() {
        QFETCH(qreal, ratio);
        LauncherDesk d;
        Launcher& l = *d.launcher;
        l.jumpTo(1);
        QWidget* orbits = l.findChild<QWidget*>(QStringLiteral("launcher-orbits"));
        QVERIFY(orbits);
        const auto shot = [&] {
            QImage image(orbits->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            orbits->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            return image;
        };
        const auto differs = [](const QImage& a, const QImage& b) { return test::mostApart(a, b, true); };
        const QImage straight = shot();
        QVERIFY(straight != QImage(straight.size(), straight.format()));
        const QImage kept = shot();
        QVERIFY2(differs(straight, kept) <= 2, qPrintable(QString::number(differs(straight, kept))));
        // Another colour: the picture is not the old one.
        l.setColor(QColor::fromRgba(0xFF2EE6F0));
        const QImage recoloured = shot();
        QVERIFY(differs(recoloured, kept) > 16);
        QVERIFY(differs(shot(), recoloured) <= 2);
        // Another desk size moves the orbits.
        d.desk.resize(1000, 640);
        l.setGeometry(d.desk.rect());
        l.jumpTo(1);
        const QImage moved = shot();
        QVERIFY(differs(shot(), moved) <= 2);
        QVERIFY(moved.size() != recoloured.size() || differs(moved, recoloured) > 16);
    }

    void closedLauncherLetsItsPicturesGo() {
        Launcher::setReleaseMsForTests(0);
        LauncherDesk d;
        Launcher::setReleaseMsForTests(Launcher::kReleaseMs);
        Launcher& l = *d.launcher;
        NeonGlyphPainter::dropCachedGlows();
        l.jumpTo(1);
        (void)d.desk.grab();
        // The orbit lines keep their frame once it is painted twice.
        (void)d.desk.grab();
        BakedPaint* light = l.signLightLayer();
        QVERIFY(NeonGlyphPainter::cachedGlows() > 0);
        QVERIFY(!light->baked().isNull());
        QVERIFY(l.orbitsHoldPicture());
        // Opened again before the wait is out: all kept.
        l.jumpTo(0);
        l.jumpTo(1);
        QCoreApplication::processEvents();
        QVERIFY(NeonGlyphPainter::cachedGlows() > 0);
        QVERIFY(!light->baked().isNull());
        // Closed: let go, and made again on the next opening.
        l.jumpTo(0);
        QTRY_COMPARE(NeonGlyphPainter::cachedGlows(), 0);
        QVERIFY(light->baked().isNull());
        QVERIFY(!l.orbitsHoldPicture());
        l.jumpTo(1);
        (void)d.desk.grab();
        QVERIFY(NeonGlyphPainter::cachedGlows() > 0);
        QVERIFY(!light->baked().isNull());
    }

    void emptyAreaDrawsNothing() {
        LauncherDesk d(QSize(0, 0));
        Launcher& l = *d.launcher;
        l.setGeometry(0, 0, 0, 0);
        l.jumpTo(1);
        QVERIFY(!l.signLightLayer()->isVisible());
        for (const LauncherItem* item : l.items()) QVERIFY(!item->isVisible());
        l.dismiss();
        QSignalSpy closed(&l, &Launcher::closed);
        QTRY_COMPARE(closed.size(), 1);
    }
};

QUANDREL_TEST(LauncherTest);
#include "tst_launcher.moc"

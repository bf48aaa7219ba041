// The desktop's wall in the light and dark looks at 1280 and 420 px: the backdrop with its wall
// scene (a skyline on the wide layout, the pool alone on the compact one), moved by the pointer,
// the pointer's lamp and a baked sign light. Saved as PNGs under gallery/.
#include <QPainter>
#include <QRadialGradient>
#include <QtTest>

#include "gallery_support.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/scenery/baked_paint.h"
#include "widgets/kit/scenery/wall_lamp.h"
#include "widgets/kit/scenery/wall_pointer.h"
#include "widgets/kit/shell_backdrop.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// The coloured light three section signs would cast on the wall.
void paintSignLight(QPainter& p, QSizeF size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRgb colours[] = {tone::cyan, tone::violet, tone::green};
    for (int i = 0; i < 3; ++i) {
        const QPointF at(size.width() * (0.25 + 0.25 * i), size.height() * 0.5);
        const qreal r = size.height() * 0.5;
        QRadialGradient glow(at, r);
        glow.setColorAt(0, withOpacity(QColor::fromRgba(colours[i]), 0.22));
        glow.setColorAt(1, withOpacity(QColor::fromRgba(colours[i]), 0));
        p.setBrush(glow);
        p.drawEllipse(at, r, r);
    }
}
}  // namespace

class GallerySceneryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void wall_data() {
        test::galleryRows({});
    }
    void wall() {
        QFETCH(QString, look);
        QFETCH(int, width);
        const int height = 720;
        const bool compact = width < 700;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        AppTheme::setCurrent(theme);
        QWidget frame;
        theme.applyTo(&frame);
        frame.resize(width, height);

        WallPointer pointer;
        pointer.setArea(QSizeF(frame.size()));
        // The dorudod's place and size as the desktop gives them; the backdrop reaches 12 px
        // beyond every edge so the shift never bares one.
        const QPointF dorudod(width / 2.0, compact ? 210 : 290);
        const qreal radius = compact ? 46 : 110;
        auto* backdrop = new ShellBackdrop;
        backdrop->setFocusPoint(dorudod + QPointF(12, 12));
        backdrop->setRadius(radius);
        backdrop->setScene(WallScene(!compact, QColor::fromRgba(tone::yellow)));
        auto* shift = new WallShift(&pointer, 8, backdrop, &frame);
        shift->setGeometry(-12, -12, width + 24, height + 24);

        auto* light = new BakedPaint(paintSignLight, QStringLiteral("signs/cyan-violet-green"), &frame);
        const QSize lightSize(std::min(width - 40, 560), 160);
        light->setGeometry(QRect(QPoint((width - lightSize.width()) / 2, height - lightSize.height() - 40), lightSize));
        light->setOpacity(0.9);

        auto* lamp = new WallLamp(&pointer, compact ? 240 : 420, &frame);
        lamp->setGeometry(frame.rect());
        pointer.setPosition(QPointF(width * 0.72, height * 0.58));

        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_VERIFY(!backdrop->shownKey().isEmpty());
        QCOMPARE(backdrop->geometry().topLeft(), shift->offset());
        QVERIFY(shift->offset().x() < 0);  // the pointer is right of centre: the wall leans left
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/scenery-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        AppTheme::setCurrent(AppTheme::dark());
    }
};

QUANDREL_TEST(GallerySceneryTest);
#include "tst_gallery_scenery.moc"

// The desktop's scenery pieces in the light and dark looks at 1280 and 420 px: the 18 neon signs
// lit, in their low-power form and mid switch-on; the dorudod in the four fleet colours; the orb
// with its idle caption; the eye line. The dorudod's pieces stand on the desktop's dark wall in
// both looks, as they do on the desktop. Saved as PNGs under gallery/.
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include "gallery_support.h"
#include "platform/frame_governor.h"
#include "scope_fixture.h"
#include "shell/desktop/desk/eye_line.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/scenery/neon_glyph.h"
#include "widgets/kit/scenery/orb.h"
#include "widgets/kit/wrap_layout.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Signs take these in turn, so 18 signs use each colour three times. The small signs in signs()
// read from the third entry on, up to the last, so shortening this list would take them past its
// end.
constexpr QRgb kSignColours[] = {tone::green, tone::yellow, tone::cyan, tone::violet, tone::pink, tone::red};
constexpr QRgb kFleet[] = {0xFF2EE6F0, 0xFFFF4F73, 0xFF45E89A, 0xFFF2E35C};

// One sign drawn straight by its painter, so the lit and low-power forms stand side by side.
class SignFrame final : public QWidget {
public:
    SignFrame(NeonGlyphPainter painter, int side) : _painter(std::move(painter)), _side(side) {
        // A third more height than width leaves a strip under the square the sign is painted in.
        // With a side of 64 the frame is 64 by 85, as the division drops the remainder.
        setFixedSize(side, side + side / 3);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colour is adapted to the current look on a copy. Doing it on the member would adapt
        // an already adapted colour again at each repaint.
        NeonGlyphPainter g = _painter;
        g.color = AppTheme::current().shown(g.color);
        g.paint(p, QRectF(0, 0, _side, _side));
    }

private:
    NeonGlyphPainter _painter;
    int _side;
};

// Fills itself with one opaque dark colour that does not go through the theme, so what stands on
// it has the same ground in the light look as in the dark one.
class DarkWall final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(0xFF05070B));
    }
};

QLabel* signsCaption(const QString& text) {
    auto* l = new QLabel(text);
    l->setFont(AppTheme::textFont(12, 600));
    return l;
}

// Lays out one sign for each known id, so a new glyph joins the picture without a change here. The
// wrapping layout breaks the row to suit the window's width.
QWidget* signsRow(bool lowPower, int side) {
    auto* row = new QWidget;
    auto* wrap = new WrapLayout(10, 6, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const QString& id : neonGlyphIds()) {
        NeonGlyphPainter g;
        g.glyph = id;
        g.path = neonGlyphPath(id);
        g.color = QColor::fromRgba(kSignColours[i++ % 6]);
        g.lowPower = lowPower;
        g.bloom = true;
        // A single sign is drawn as if pointed at, for comparison with its neighbours at rest.
        g.hover = id == QLatin1String("skins") ? 1 : 0;
        wrap->addWidget(new SignFrame(g, side));
    }
    return row;
}

QWidget* switchOnRow() {
    auto* row = new QWidget;
    auto* wrap = new WrapLayout(10, 6, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    // Seven moments of the switch-on, side by side. Each value feeds both the brightness and the
    // reveal, as one point in time, and the closeness of the middle values shows the part between
    // 0.45 and 0.58 in finer steps.
    for (qreal v : {0.12, 0.3, 0.45, 0.52, 0.58, 0.8, 1.0}) {
        NeonGlyphPainter g;
        g.glyph = QStringLiteral("overview");
        g.path = neonGlyphPath(g.glyph);
        g.color = QColor::fromRgba(tone::green);
        g.brightness = neonBrightness(v, 1);
        g.reveal = neonReveal(v);
        wrap->addWidget(new SignFrame(g, 56));
    }
    NeonGlyphPainter pulse;
    pulse.glyph = QStringLiteral("markets");
    pulse.path = neonGlyphPath(pulse.glyph);
    pulse.color = QColor::fromRgba(tone::pink);
    pulse.hover = 1;
    // The pulse is held a little past its middle, on a sign that is also pointed at, since a still
    // picture cannot show it moving.
    pulse.pulse = 0.55;
    wrap->addWidget(new SignFrame(pulse, 56));
    // Still signs as answer cards show them.
    for (int side : {16, 18, 22, 26}) {
        NeonGlyphPainter g;
        g.glyph = QStringLiteral("analytics");
        g.path = neonGlyphPath(g.glyph);
        g.color = QColor::fromRgba(tone::cyan);
        wrap->addWidget(new SignFrame(g, side));
    }
    return row;
}

}  // namespace

class GallerySignsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keeps the text in the pictures from depending on the fonts installed on the machine.
    void initTestCase() { useBundledFontsOnly(); }
    // Performance state is shared beyond one test, so it is put back after each row, including one
    // that failed.
    void cleanup() { ShellPerf::resetForTests(); }

    void signs_data() {
        test::galleryRows({});
    }
    void signs() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget frame;
        theme.applyTo(&frame);
        auto* column = new QVBoxLayout(&frame);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);
        // Below 700 px the signs shrink: 44 at a width of 420, 64 at 1280.
        const int side = width < 700 ? 44 : 64;
        column->addWidget(signsCaption(QStringLiteral("Знаки")));
        column->addWidget(signsRow(false, side));
        column->addWidget(signsCaption(QStringLiteral("Экономный вид")));
        column->addWidget(signsRow(true, side));
        column->addWidget(signsCaption(QStringLiteral("Включение, импульс, мелкие")));
        column->addWidget(switchOnRow());
        // The views themselves: with room for the glow and reflection, pointed at, and bare.
        auto* views = new QWidget;
        auto* viewsRow = new WrapLayout(6, 6, views);
        viewsRow->setContentsMargins(0, 0, 0, 0);
        const QStringList ids{QStringLiteral("buying"), QStringLiteral("accounts"), QStringLiteral("health"), QStringLiteral("team")};
        for (int i = 0; i < ids.size(); ++i) {
            auto* sign = new NeonGlyph(ids[i], QColor::fromRgba(kSignColours[i]), 48);
            sign->setOverhang(true);
            // The four views differ by index: the first and third have bloom, and the second alone
            // is hot, so it shows that state without bloom.
            sign->setBloom(i % 2 == 0);
            sign->setHot(i == 1);
            viewsRow->addWidget(sign);
        }
        // The same four ids, small and with no options set. Starting two colours further on gives
        // each a different colour from its large view; the highest index used is 5, the last in
        // the list.
        for (int i = 0; i < ids.size(); ++i) viewsRow->addWidget(new NeonGlyph(ids[i], QColor::fromRgba(kSignColours[i + 2]), 22));
        column->addWidget(views);

        // The desktop's pieces on its dark wall.
        auto* wall = new DarkWall;
        auto* onWall = new QVBoxLayout(wall);
        onWall->setContentsMargins(12, 12, 12, 12);
        auto* dorudods = new QWidget;
        auto* wrap = new WrapLayout(8, 8, dorudods);
        wrap->setContentsMargins(0, 0, 0, 0);
        // Counts the dorudods and sets how far each clock runs below. The first gets 9 steps and
        // ends at 0.24, the second ends at 0.54, the third at 0.84, and the fourth passes 1 and
        // wraps round to 0.14.
        int n = 0;
        for (QRgb c : kFleet) {
            auto* d = new HoloDorudod(QColor::fromRgba(c));
            d->setFixedSize(width < 700 ? 88 : 150, width < 700 ? 88 : 150);
            d->setReflection(1);
            // The fourth alone is at full energy; the rest stay at 0.2, so both levels are in the
            // picture.
            d->setEnergy(n == 3 ? 1 : 0.2);
            // A few steps of the clock give each its own pose and band.
            for (int i = 0; i <= 8 + 10 * n; ++i) d->advance(std::fmod(i * 0.03, 1.0));
            wrap->addWidget(d);
            ++n;
        }
        onWall->addWidget(dorudods);
        auto* orbs = new QHBoxLayout;
        const qreal orbSize = width < 700 ? 70 : 110;
        auto* orb = new Orb(nullptr, QColor::fromRgba(tone::yellow), orbSize, 0.4,
                            OrbIdle{QStringLiteral("РАБОТАЮТ 3 ИЗ 5"), QStringLiteral("+48 320 ₽"), QColor::fromRgba(tone::green), false}, 1);
        // The second orb is a fifth smaller, 56 px in a narrow window and 88 in a wide one, and
        // its caption has no amount, which shows the idle text without that part.
        auto* small = new Orb(nullptr, QColor::fromRgba(tone::red), orbSize * 0.8, 0,
                              OrbIdle{QStringLiteral("БОТ ОСТАНОВЛЕН"), std::nullopt, QColor(), true}, 0);
        // Both clocks are moved by hand through twelve steps, from 0 to 0.22, so the pose in the
        // picture comes from these steps.
        for (Orb* o : {orb, small})
            for (int i = 0; i < 12; ++i) o->dorudod()->advance(i * 0.02);
        orbs->addWidget(orb, 0, Qt::AlignTop);
        orbs->addWidget(small, 0, Qt::AlignTop);
        orbs->addStretch();
        onWall->addLayout(orbs);

        ShellLive live(nullptr, nullptr);
        // Sums are in minor units: 4832000 is 48 320 rubles, the same figure as in the first orb's
        // caption. The values are set before the eye lines are built on them.
        live.weekProfitMinor = 4'832'000;
        live.marketMinor = 21'460'000;
        live.holdMinor = 3'120'000;
        auto* line = new EyeLine(live, false);
        auto* compactLine = new EyeLine(live, true);
        onWall->addWidget(line);
        onWall->addWidget(compactLine);
        column->addWidget(wall);
        column->addStretch();

        // The wrapping rows make the height depend on the width, so the frame asks its layout how
        // tall it must be. Qt gives a negative value when there is no such height, and then 1100
        // is used.
        frame.resize(width, frame.heightForWidth(width) > 0 ? frame.heightForWidth(width) : 1100);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::settleForShot(&frame, 50);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/signs-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // The eye line must have got at least the height its own width calls for, or its text
        // would be cut. Checked last, so the picture is already saved if this fails.
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
    }
};

QUANDREL_TEST(GallerySignsTest);
#include "tst_gallery_signs.moc"

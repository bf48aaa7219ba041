/*
 * Checks the theme's colour, shape, touch size, font and icon helpers by calling them directly; no
 * window is ever shown. QTest runs the private slots in declared order after the font set-up, and
 * each slot with a _data partner runs once per row of that table. The slots share no fields, but
 * the ink cache, the icon cache and the font database belong to the process, so what one slot puts
 * there is still present for the next.
 */
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"

using namespace quandrel;

class AppThemeTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every other slot, so that font matching in the metric and glyph checks
    // below does not depend on what the machine has installed.
    void initTestCase() { useBundledFontsOnly(); }

    void inkKeepsReadableColours() {
        const QColor white = QColor::fromRgba(0x80FFFFFF);
        QCOMPARE(AppColors::ink(white).rgba(), white.rgba());  // opacity kept as given
        // The precondition of the line above: white already clears 4.8:1 on the panel, so ink has
        // no reason to change it.
        QVERIFY(AppColors::contrast(QColor(Qt::white), QColor::fromRgba(tone::panel)) >= 4.8);
    }

    void inkLiftsDarkColours() {
        const QColor dark = QColor::fromRgba(0x99203040);
        const QColor lifted = AppColors::ink(dark);
        QCOMPARE(lifted.alpha(), 0x99);
        QVERIFY(lifted.lightnessF() > dark.lightnessF());
        // The 0.003 allows for the lightness being read back from a rounded colour.
        QVERIFY(lifted.lightnessF() <= 0.97 + 0.003);
        QColor opaque = lifted;
        opaque.setAlpha(255);
        QVERIFY(AppColors::contrast(opaque, QColor::fromRgba(tone::panel)) >= 4.8);
        // One step less would not have been enough: the search stops at the first good step.
        float h, s, l, a;
        // Hue and saturation are kept and only lightness drops by 0.006, so a search that
        // overshoots the first passing step fails here.
        opaque.getHslF(&h, &s, &l, &a);
        QVERIFY(AppColors::contrast(QColor::fromHslF(h, s, l - 0.006f), QColor::fromRgba(tone::panel)) < 4.8);
    }

    void inkTintedBackgroundNeverPassesLightnessCap() {
        // Yellow on a full yellow tint can never reach 4.8:1; the answer stops at lightness 0.97.
        const QColor lifted = AppColors::ink(QColor(255, 255, 0), 1.0);
        QVERIFY(std::abs(lifted.lightnessF() - 0.97) < 0.01);
    }

    void inkCacheRoundsFill() {
        // The cache outlives a slot, so growth is compared, not an absolute size. Fills 0.1604 and
        // 0.1596 both round to 0.16 and must share one entry; the colour must not be asked for
        // with that fill in an earlier slot, or nothing would be added.
        const int before = AppColors::inkCacheSize();
        (void)AppColors::ink(QColor(10, 200, 30), 0.1604);
        (void)AppColors::ink(QColor(10, 200, 30), 0.1596);
        QCOMPARE(AppColors::inkCacheSize(), before + 1);
    }

    void clippedCorners() {
        const ClippedCornerBorder b{20};
        // The expected radii fit one and a half cuts, held to half the shorter side: a cut of 7
        // gives 10.5, while 20 would give 30 but stops at 12 in a box 24 high.
        QCOMPARE(b.radiusFor(QRectF(0, 0, 100, 24)), 12.0);
        QCOMPARE(ClippedCornerBorder{7}.radiusFor(QRectF(0, 0, 100, 100)), 10.5);
        QCOMPARE(ClippedCornerBorder{0}.radiusFor(QRectF(0, 0, 100, 100)), 0.0);
        QCOMPARE(b.scaled(0.5).cut, 10.0);
        QCOMPARE(b.withSide(2, Qt::red).cut, 20.0);
        // Rounded corners leave the very corner outside the shape.
        QVERIFY(!b.path(QRectF(0, 0, 100, 24)).contains(QPointF(0.5, 0.5)));
        QVERIFY(b.path(QRectF(0, 0, 100, 24)).contains(QPointF(50, 12)));
    }

    void touchSizes() {
        QWidget narrow;
        narrow.resize(400, 300);
        QWidget wide;
        wide.resize(1000, 300);
        // Both widgets are 300 high, so width alone tells them apart; a null widget counts as not
        // touch.
        QVERIFY(isTouchScreen(&narrow));
        QVERIFY(!isTouchScreen(&wide));
        QVERIFY(!isTouchScreen(nullptr));
        // On a narrow widget 44 is a floor, not a fixed size: 20 is raised to 44 and 50 stays. A
        // wide one gets the size it asked for.
        QCOMPARE(csTouchSize(&narrow, 20), 44.0);
        QCOMPARE(csTouchSize(&narrow, 50), 50.0);
        QCOMPARE(csTouchSize(&wide, 20), 20.0);
        QVERIFY(!isTouchPlatform());
    }

    void monoWeights_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("snapped");
        // Weights land on 400, 700 or 800, whichever is nearest: 500 is 100 away from 400 but 200
        // from 700.
        QTest::newRow("500") << 500 << 400;
        QTest::newRow("650") << 650 << 700;
        QTest::newRow("900") << 900 << 800;
        QTest::newRow("700") << 700 << 700;
    }
    void monoWeights() {
        QFETCH(int, weight);
        QFETCH(int, snapped);
        QFont f = AppTheme::textFont(14, weight);
        // Set on purpose, so that the check below proves monoStyle clears it.
        f.setItalic(true);
        const QFont m = monoStyle(f);
        QCOMPARE(int(m.weight()), snapped);
        QVERIFY(!m.italic());
        QCOMPARE(m.families().value(0), QStringLiteral("JetBrains Mono"));
    }

    void shippedFontsAreUsed() {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"Inter", "JetBrains Mono", "Material Icons", "Noto Color Emoji"})
            QVERIFY2(families.contains(QString::fromLatin1(name)), name);
        // QFontInfo names the font actually matched, not the one requested, so a silent fallback
        // shows up here.
        QCOMPARE(QFontInfo(AppTheme::textFont(14)).family(), QStringLiteral("Inter"));
        QCOMPARE(QFontInfo(AppTheme::figureFont(14, 800)).family(), QStringLiteral("JetBrains Mono"));
        QVERIFY(QFontDatabase::styles(QStringLiteral("JetBrains Mono")).size() >= 3);
    }

    // The names are in the table and their glyphs in the font; a name of the font's own (not an
    // alias) has the code point of the glyph the font gives that name as a ligature.
    void iconsExistInTheFont() {
        const QFont font = iconFont(18);
        const QFontMetrics fm(font);
        const QRawFont raw = QRawFont::fromFont(font);
        for (const char* name : {"warning_amber", "inventory_2", "front_hand", "back_hand", "replay_circle_filled",
                                 "currency_exchange", "groups_2", "diamond", "shopping_cart", "add_shopping_cart",
                                 "shopping_cart_checkout", "delete", "file_download", "file_upload", "group",
                                 "key_off", "link_off", "mail", "savings", "vpn_key", "balance", "query_stats",
                                 "calendar_view_week", "hourglass_disabled"}) {
            // Must come before the glyph check: iconGlyph answers an unknown name with the circle,
            // which would pass as a glyph in the font.
            QVERIFY2(hasIcon(QString::fromLatin1(name)), name);
            QVERIFY2(fm.inFont(iconGlyph(QString::fromLatin1(name)).at(0)), name);
        }
        for (const char* name : {"warning_amber", "inventory_2", "currency_exchange", "groups", "shopping_cart", "calendar_month",
                                 "add_shopping_cart", "shopping_cart_checkout", "balance", "query_stats",
                                 "calendar_view_week", "hourglass_disabled"}) {
            const QString text = QString::fromLatin1(name);
            QTextLayout ligature(text, font);
            ligature.beginLayout();
            (void)ligature.createLine();
            ligature.endLayout();
            const QList<QGlyphRun> runs = ligature.glyphRuns();
            // A name the font does not know as a ligature is shaped letter by letter and gives
            // more than one glyph.
            QVERIFY2(runs.size() == 1 && runs.first().glyphIndexes().size() == 1, name);
            QCOMPARE(raw.glyphIndexesForString(iconGlyph(text)), runs.first().glyphIndexes());
        }
        QCOMPARE(iconGlyph(QStringLiteral("no_such_icon")), iconGlyph(QStringLiteral("circle")));
    }

    // Rows asking for one icon share its picture; any other name, colour, size or density gets
    // its own, drawn as asked.
    void glyphIconsShareOnlyTheirOwnPicture() {
        const QString cart = QStringLiteral("add_shopping_cart");
        const QIcon first = glyphIcon(cart, Qt::cyan, 22, 1);
        QCOMPARE(glyphIcon(cart, Qt::cyan, 22, 1).cacheKey(), first.cacheKey());
        // Each of these differs from the first icon in exactly one argument, so a cache key that
        // leaves one out is caught.
        const QIcon others[] = {glyphIcon(QStringLiteral("show_chart"), Qt::cyan, 22, 1), glyphIcon(cart, Qt::red, 22, 1),
                                glyphIcon(cart, Qt::cyan, 16, 1), glyphIcon(cart, Qt::cyan, 22, 2)};
        for (const QIcon& other : others) QVERIFY(other.cacheKey() != first.cacheKey());
        const QImage red = others[1].pixmap(QSize(22, 22)).toImage();
        bool reddish = false;
        for (int y = 0; y < red.height() && !reddish; ++y)
            for (int x = 0; x < red.width() && !reddish; ++x) {
                const QColor c = red.pixelColor(x, y);
                // Skips the faint pixels at the glyph's edges; one solid red pixel is enough.
                reddish = c.alpha() > 128 && c.red() > 128 && c.green() < 64;
            }
        QVERIFY(reddish);
        // More kinds than are kept: the ones asked again are drawn again, the same.
        for (int size = 30; size < 60; ++size) (void)glyphIcon(cart, Qt::cyan, size, 1);
        // Compares pictures, not cache keys, since an icon dropped from the cache and drawn again
        // gets a new key.
        QCOMPARE(glyphIcon(cart, Qt::cyan, 22, 1).pixmap(QSize(22, 22)).toImage(), first.pixmap(QSize(22, 22)).toImage());
    }

    void lightLookDarkensLightTones() {
        const QColor grey = AppTheme::light().shown(tone::grey);
        QVERIFY(AppColors::contrast(grey, Qt::white) >= 3.6);
        QCOMPARE(AppTheme::dark().shown(tone::grey).rgba(), QColor::fromRgba(tone::grey).rgba());
    }

    // Money texts group digits with U+202F, which the mono font lacks: every glyph of a figure
    // must still come from a shipped font, never a system one or a missing-glyph box.
    void figuresDrawnInShippedFonts_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("styled");
        QTest::newRow("regular") << 400 << false;
        QTest::newRow("bold") << 700 << false;
        QTest::newRow("extra bold") << 800 << false;
        // Goes through monoStyle instead of figureFont, so both ways to a figure font are covered.
        QTest::newRow("mono style of a text font") << 600 << true;
    }
    void figuresDrawnInShippedFonts() {
        QFETCH(int, weight);
        QFETCH(bool, styled);
        const QFont font = styled ? monoStyle(AppTheme::textFont(14, weight)) : AppTheme::figureFont(14, weight);
        // A minus sign, a narrow no-break space between the digit groups, a no-break space and the
        // rouble sign: the characters most likely to need a fallback font.
        const QString text = QStringLiteral("\u2212" "12\u202F480,50\u00A0\u20BD");
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        // A layout gives a separate run for each font it had to use, so a fallback for a single
        // character is seen. Glyph index 0 is the missing-glyph box.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QString family = run.rawFont().familyName();
            families << family;
            QVERIFY2(family == QLatin1String("JetBrains Mono") || family == QLatin1String("Inter"), qPrintable(family));
            for (quint32 glyph : run.glyphIndexes()) QVERIFY2(glyph != 0, qPrintable(family));
        }
        // Inter may fill gaps but not draw the whole figure; this also fails when the layout gives
        // no runs.
        QVERIFY(families.contains(QLatin1String("JetBrains Mono")));
    }

    void licencesRegistered() {
        registerFontLicences();
        const auto list = licenceTexts();
        QVERIFY(!list.isEmpty());
        bool ofl = false;
        for (const auto& [name, text] : list) ofl = ofl || text.contains(QStringLiteral("SIL Open Font License"));
        QVERIFY(ofl);
    }
};

// Registers a factory during static initialisation, before main reads the registry; the test is
// picked on the command line as tst_app_theme.
QUANDREL_TEST(AppThemeTest);
#include "tst_app_theme.moc"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <algorithm>

#include "native_platform.h"
#include "test_registry.h"

namespace {
const QString kFontsDir = QStringLiteral(QUANDREL_TEST_DATA_DIR) + QStringLiteral("/assets/fonts");
const QString kFontCacheDir = QStringLiteral(QUANDREL_TEST_DATA_DIR) + QStringLiteral("/font-cache");
}  // namespace

// The runner's font set-up: the bundle's folder is the only source of fonts, and every name a
// view may ask for ends on a shipped face of the weight it asked for.
class TestBundledFonts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
#ifdef Q_OS_WIN
        QSKIP("Windows keeps its system fonts; the app registers its own");
#endif
        // Before anything in this process has looked a font up.
        QVERIFY(quandrel::nativePlatform().useOnlyFontsIn(kFontsDir, kFontCacheDir));
    }

    // Style names a file carries as a family of its own ("Inter Semi Bold") count as its family;
    // Qt lists its generic names beside them.
    void onlyTheShippedFamiliesExist() {
        const QStringList shipped{"Inter", "JetBrains Mono", "Material Icons", "Noto Color Emoji"};
        const QStringList generic{"Serif", "Sans Serif", "Monospace"};
        const QStringList families = QFontDatabase::families();
        for (const QString& family : shipped) QVERIFY2(families.contains(family), qPrintable(family));
        for (const QString& family : families) {
            if (generic.contains(family)) continue;
            const bool known = std::any_of(shipped.begin(), shipped.end(), [&](const QString& name) {
                return family == name || family.startsWith(name + QLatin1Char(' '));
            });
            QVERIFY2(known, qPrintable(family));
        }
    }

    // A name nobody ships must never fall to the icon font, whose letters are pictures.
    void namesEndOnTextFaces_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "Inter" << "Inter";
        QTest::newRow("figures") << "JetBrains Mono" << "JetBrains Mono";
        QTest::newRow("toolkit default") << "Sans Serif" << "Inter";
        QTest::newRow("generic sans") << "sans-serif" << "Inter";
        QTest::newRow("generic mono") << "monospace" << "JetBrains Mono";
        QTest::newRow("not shipped") << "Helvetica" << "Inter";
    }
    void namesEndOnTextFaces() {
        QFETCH(QString, family);
        QFETCH(QString, shown);
        QCOMPARE(QFontInfo(QFont(family)).family(), shown);
    }

    // Each weight the type scale uses is a face of its own, never a thickened neighbour.
    void everyUsedWeightIsShipped_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        for (int weight : {400, 500, 600, 700, 800})
            QTest::addRow("Inter %d", weight) << "Inter" << weight;
        for (int weight : {400, 700, 800})
            QTest::addRow("JetBrains Mono %d", weight) << "JetBrains Mono" << weight;
    }
    void everyUsedWeightIsShipped() {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFont font(family);
        font.setWeight(static_cast<QFont::Weight>(weight));
        QCOMPARE(QFontInfo(font).weight(), weight);
    }

    void aMissingFolderIsRefused() {
        QVERIFY(!quandrel::nativePlatform().useOnlyFontsIn(kFontsDir + QStringLiteral("/missing"), kFontCacheDir));
    }
};

QUANDREL_TEST(TestBundledFonts);
#include "tst_bundled_fonts.moc"

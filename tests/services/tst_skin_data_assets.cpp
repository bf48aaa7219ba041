// The skin data files the app ships, read through the app's own readers.
#include <QTest>

#include "services/skin_data.h"
#include "task_wait.h"
#include "test_registry.h"

using namespace quandrel;
using quandrel::test::awaitTask;

namespace {

// The base name of a market name: no star, StatTrak or Souvenir prefix, no wear.
QString baseOf(QString marketName) {
    for (const char* prefix : {"★ ", "StatTrak™ ", "Souvenir "}) {
        const QString p = QString::fromUtf8(prefix);
        if (marketName.startsWith(p)) marketName = marketName.mid(p.size());
    }
    const qsizetype wear = marketName.indexOf(QStringLiteral(" ("));
    return wear < 0 ? marketName : marketName.left(wear);
}

int wearBit(const QString& marketName) {
    static const QStringList wears{"(Factory New)", "(Minimal Wear)", "(Field-Tested)", "(Well-Worn)",
                                   "(Battle-Scarred)"};
    for (qsizetype i = 0; i < wears.size(); ++i) {
        if (marketName.endsWith(wears.at(i))) return 1 << i;
    }
    return 0;
}

}  // namespace

class TestSkinDataAssets final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wellKnownSkins_data() {
        QTest::addColumn<QString>("marketName");
        QTest::addColumn<QString>("rarity");
        QTest::addColumn<QString>("collection");  // empty: none
        QTest::addColumn<QString>("container");   // one of its cases or packages; empty: none
        QTest::addColumn<bool>("statTrak");
        QTest::addColumn<bool>("souvenir");
        QTest::addColumn<double>("floatMin");
        QTest::addColumn<double>("floatMax");
        QTest::addColumn<int>("wears");

        QTest::newRow("AK-47") << "AK-47 | Redline (Field-Tested)" << "cl" << "The Phoenix Collection"
                               << "Operation Phoenix Weapon Case" << true << false << 0.1 << 0.7 << 30;
        QTest::newRow("StatTrak AK-47") << "StatTrak™ AK-47 | Redline (Minimal Wear)" << "cl"
                                        << "The Phoenix Collection" << "Operation Phoenix Weapon Case" << true
                                        << false << 0.1 << 0.7 << 30;
        QTest::newRow("AWP") << "AWP | Asiimov (Field-Tested)" << "co" << "The Phoenix Collection"
                             << "Operation Phoenix Weapon Case" << true << false << 0.18 << 1.0 << 28;
        QTest::newRow("Souvenir AWP") << "Souvenir AWP | Dragon Lore (Factory New)" << "co"
                                      << "The Cobblestone Collection"
                                      << "ESL One Cologne 2014 Cobblestone Souvenir Package" << false << true
                                      << 0.0 << 0.7 << 31;
        QTest::newRow("knife with a phase") << "★ Karambit | Doppler (Factory New)" << "co" << ""
                                            << "Chroma Case" << true << false << 0.0 << 0.08 << 3;
        QTest::newRow("StatTrak knife") << "★ StatTrak™ Karambit | Gamma Doppler (Minimal Wear)" << "co" << ""
                                        << "Gamma 2 Case" << true << false << 0.0 << 0.08 << 3;
        QTest::newRow("gloves") << "★ Sport Gloves | Vice (Field-Tested)" << "e" << "" << "Clutch Case" << false
                                << false << 0.06 << 0.8 << 31;
        QTest::newRow("contraband") << "M4A4 | Howl (Minimal Wear)" << "ct" << "" << "" << false << false << 0.0
                                    << 0.4 << 15;
        QTest::newRow("case skin") << "USP-S | Printstream (Well-Worn)" << "co" << "The Recoil Collection"
                                   << "Recoil Case" << true << false << 0.0 << 0.85 << 31;
        QTest::newRow("map collection") << "Desert Eagle | Blaze (Factory New)" << "r" << "The Dust Collection"
                                        << "" << false << false << 0.0 << 0.08 << 3;
    }

    void wellKnownSkins() {
        QFETCH(QString, marketName);
        QFETCH(QString, rarity);
        QFETCH(QString, collection);
        QFETCH(QString, container);
        QFETCH(bool, statTrak);
        QFETCH(bool, souvenir);
        QFETCH(double, floatMin);
        QFETCH(double, floatMax);
        QFETCH(int, wears);
        const QString name = baseOf(marketName);

        const SkinRarities rarities = awaitTask(SkinData::shared().skinRarities());
        QCOMPARE(rarities.value(name), rarity);

        const SkinOriginMap origins = awaitTask(SkinData::shared().skinOrigins());
        const SkinOrigin* origin = origins.find(name);
        QVERIFY2(origin, qPrintable(name));
        QCOMPARE(origin->collections, collection.isEmpty() ? QStringList() : QStringList{collection});
        if (container.isEmpty()) {
            QVERIFY(origin->cases.isEmpty());
        } else {
            QVERIFY2(origin->cases.contains(container), qPrintable(origin->cases.join(", ")));
        }
        QCOMPARE(origin->statTrak, statTrak);
        QCOMPARE(origin->souvenir, souvenir);
        QVERIFY(origin->floatMin && origin->floatMax);
        QCOMPARE(*origin->floatMin, floatMin);
        QCOMPARE(*origin->floatMax, floatMax);
        QCOMPARE(origin->wears, wears);
        // What the market sells under this name exists in the data.
        QVERIFY(origin->wears & wearBit(marketName));
        if (marketName.contains(QStringLiteral("StatTrak™"))) QVERIFY(origin->statTrak);
        if (marketName.startsWith(QStringLiteral("Souvenir "))) QVERIFY(origin->souvenir);

        const QualityData quality = awaitTask(SkinData::shared().qualityData());
        QCOMPARE(quality.rarityByName.value(name), rarity);
        QCOMPARE(quality.containersByName.value(name), origin->collections + origin->cases);
    }

    void containersAndTheirKinds() {
        const SkinReleases releases = awaitTask(SkinData::shared().skinReleases());
        QCOMPARE(releases.caseTypes.value(QStringLiteral("Recoil Case")), QStringLiteral("Case"));
        QCOMPARE(releases.caseTypes.value(QStringLiteral("CS:GO Weapon Case 2")), QStringLiteral("Case"));
        QCOMPARE(releases.caseTypes.value(QStringLiteral("Sealed Genesis Terminal")), QStringLiteral("Terminal"));
        QCOMPARE(releases.caseTypes.value(QStringLiteral("ESL One Cologne 2014 Cobblestone Souvenir Package")),
                 QStringLiteral("Souvenir Package"));

        // Every container drops something, and only souvenir packages carry "Souvenir".
        const SkinOriginMap origins = awaitTask(SkinData::shared().skinOrigins());
        QSet<QString> dropping;
        for (const auto& [name, origin] : origins.entries()) {
            for (const QString& box : origin.cases) dropping.insert(box);
        }
        qsizetype weaponCases = 0;
        for (auto it = releases.caseTypes.cbegin(); it != releases.caseTypes.cend(); ++it) {
            QVERIFY2(dropping.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(it.key().contains(QStringLiteral("Souvenir")), it.value() == QStringLiteral("Souvenir Package"));
            if (it.value() == QStringLiteral("Case")) ++weaponCases;
        }
        QVERIFY(weaponCases >= 40);

        qsizetype fromRecoil = 0;
        for (const auto& [name, origin] : origins.entries()) fromRecoil += origin.cases.contains("Recoil Case");
        QVERIFY(fromRecoil >= 17);  // its weapon skins plus gloves
    }

    // The whole files: every skin has one valid grade and a sound origin.
    void filesAgree() {
        const SkinRarities rarities = awaitTask(SkinData::shared().skinRarities());
        const SkinOriginMap origins = awaitTask(SkinData::shared().skinOrigins());
        QVERIFY(rarities.size() > 1500);
        QCOMPARE(origins.size(), rarities.size());

        static const QSet<QString> codes{"c", "i", "m", "r", "cl", "co", "ct", "e"};
        static const QRegularExpression starred(QStringLiteral("(Knife|Karambit|Bayonet|Daggers|Gloves|Wraps)"));
        QSet<QString> collections;
        for (const auto& [name, origin] : origins.entries()) {
            QVERIFY2(codes.contains(rarities.value(name)), qPrintable(name));
            const qsizetype bar = name.indexOf(QStringLiteral(" | "));
            QVERIFY2(bar > 0 && !name.startsWith(QStringLiteral("★")) && !name.contains(QStringLiteral("StatTrak")),
                     qPrintable(name));
            QVERIFY2(origin.floatMin && origin.floatMax && 0.0 <= *origin.floatMin &&
                         *origin.floatMin < *origin.floatMax && *origin.floatMax <= 1.0,
                     qPrintable(name));
            QVERIFY2(origin.wears > 0 && origin.wears < 32, qPrintable(name));
            const bool star = starred.match(name.left(bar)).hasMatch();
            if (star) QVERIFY2(origin.collections.isEmpty() && !origin.souvenir, qPrintable(name));
            QCOMPARE(rarities.value(name) == QStringLiteral("e"), name.left(bar).contains(QStringLiteral("Gloves")) ||
                                                                      name.left(bar).contains(QStringLiteral("Wraps")));
            for (const QString& c : origin.collections) collections.insert(c);
        }
        QVERIFY(collections.size() >= 80);
    }

    void finishColours() {
        const QualityData quality = awaitTask(SkinData::shared().qualityData());
        QVERIFY(quality.finishColours.size() > 300);
        static const QSet<QString> keys{"red", "blue", "green", "black", "white",
                                        "gold", "purple", "pink", "orange", "grey"};
        for (auto it = quality.finishColours.cbegin(); it != quality.finishColours.cend(); ++it) {
            QVERIFY2(!it->colours.isEmpty(), qPrintable(it.key()));
            for (const QString& colour : it->colours) QVERIFY2(keys.contains(colour), qPrintable(it.key()));
        }
        const FinishColours vice = quality.finishColours.value(QStringLiteral("Vice"));
        QVERIFY(vice.byFinish);
        QVERIFY(vice.colours.contains(QStringLiteral("pink")) && vice.colours.contains(QStringLiteral("blue")));
        QVERIFY(quality.finishColours.value(QStringLiteral("Redline")).colours.contains(QStringLiteral("red")));
        QVERIFY(quality.finishColours.value(QStringLiteral("Emerald Pinstripe")).colours.contains("green"));
    }
};

QUANDREL_TEST(TestSkinDataAssets);
#include "tst_skin_data_assets.moc"

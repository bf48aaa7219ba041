/*
 * Checks how market names of skins are read: into weapon, finish, flags and wear by
 * SkinInfo::parse, and into base name and wear code by the split functions. The two readings
 * differ in strictness: parse forgives outer blanks and a missing space before the wear, while the
 * split functions want exactly one space and the wear at the very end. Rarity codes, filter tiers
 * and the test for items without a float are checked beside them. Absent values are empty
 * optionals throughout, not empty strings.
 */
#include <QtTest>

#include "test_registry.h"
#include "utils/skin_name.h"

using namespace quandrel;
using Ext = std::optional<SkinExterior>;
using Cat = std::optional<WeaponCategory>;
using OptText = std::optional<QString>;
Q_DECLARE_METATYPE(Ext)
Q_DECLARE_METATYPE(Cat)

class SkinNameTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OptText>("weapon");
        QTest::addColumn<OptText>("finish");
        QTest::addColumn<QString>("flags");  // s = star, t = StatTrak, v = Souvenir
        QTest::addColumn<Ext>("exterior");
        QTest::addColumn<Cat>("category");
        // Names go through fromUtf8 because ★ and ™ are not Latin-1 characters; the flags are
        // plain ASCII letters.
        auto row = [](const char* tag, const char* name, OptText weapon, OptText finish, const char* flags, Ext e,
                      Cat c) {
            QTest::newRow(tag) << QString::fromUtf8(name) << weapon << finish << QString::fromLatin1(flags) << e << c;
        };
        using E = SkinExterior;
        using C = WeaponCategory;
        row("stattrak rifle", "StatTrak™ AK-47 | Redline (Field-Tested)", "AK-47", "Redline", "t", E::fieldTested,
            C::rifle);
        // Both marks are taken off, the star first, so that the bare "Karambit" is what the
        // category lookup sees.
        row("star stattrak knife phase", "★ StatTrak™ Karambit | Doppler (Factory New)", "Karambit", "Doppler", "st",
            E::factoryNew, C::knife);
        // Without a bar there is no weapon, hence no category either, although the row above finds
        // Karambit among the knives. Only the star is kept.
        row("knife without finish", "★ Karambit", std::nullopt, std::nullopt, "s", std::nullopt, std::nullopt);
        row("gloves", "★ Sport Gloves | Pandora's Box (Minimal Wear)", "Sport Gloves", "Pandora's Box", "s",
            E::minimalWear, C::gloves);
        row("gloves hand wraps", "★ Hand Wraps | Cobalt Skulls (Battle-Scarred)", "Hand Wraps", "Cobalt Skulls", "s",
            E::battleScarred, C::gloves);
        row("souvenir", "Souvenir AWP | Dragon Lore (Well-Worn)", "AWP", "Dragon Lore", "v", E::wellWorn,
            C::sniperRifle);
        // Souvenir is the only mark taken off here. "StatTrak™ M4A4" stays together as the weapon,
        // the StatTrak flag stays unset, and the lookup finds no category for that text.
        row("souvenir then stattrak", "Souvenir StatTrak™ M4A4 | Howl (Minimal Wear)", "StatTrak™ M4A4", "Howl", "v",
            E::minimalWear, std::nullopt);
        // Two bars make three parts, which is no weapon and finish pair, so neither is set.
        row("sticker holo", "Sticker | Team Liquid | Katowice 2019 (Holo)", std::nullopt, std::nullopt, "",
            std::nullopt, std::nullopt);
        // "(Foil)" is no wear, so it remains part of the finish. A weapon text may therefore be
        // something without a category, such as "Sticker".
        row("sticker two parts", "Sticker | Crown (Foil)", "Sticker", "Crown (Foil)", "", std::nullopt, std::nullopt);
        row("blanks around", "  AWP | Asiimov (Battle-Scarred)  ", "AWP", "Asiimov", "", E::battleScarred,
            C::sniperRifle);
        row("no space before wear", "AK-47 | Redline(Field-Tested)", "AK-47", "Redline", "", E::fieldTested,
            C::rifle);
        row("phase knife name", "★ M9 Bayonet | Gamma Doppler (Factory New)", "M9 Bayonet", "Gamma Doppler", "s",
            E::factoryNew, C::knife);
        row("zeus has no group", "Zeus x27 | Olympus (Factory New)", "Zeus x27", "Olympus", "", E::factoryNew,
            std::nullopt);
        row("case", "Kilowatt Case", std::nullopt, std::nullopt, "", std::nullopt, std::nullopt);
        // Wear names are case-sensitive: the lower-case one stays in the finish and gives no
        // exterior, while the category still comes from the weapon.
        row("wrong case wear", "AK-47 | Redline (field-tested)", "AK-47", "Redline (field-tested)", "", std::nullopt,
            C::rifle);
        row("pistol", "USP-S | Kill Confirmed (Minimal Wear)", "USP-S", "Kill Confirmed", "", E::minimalWear,
            C::pistol);
        row("machine gun", "Negev | Power Loader (Field-Tested)", "Negev", "Power Loader", "", E::fieldTested,
            C::machineGun);
        row("empty", "", std::nullopt, std::nullopt, "", std::nullopt, std::nullopt);
        row("not a market name", "привет, как дела?", std::nullopt, std::nullopt, "", std::nullopt, std::nullopt);
        // There is a bar here but nothing on either side, and blank parts count as absent.
        row("only bars", " | ", std::nullopt, std::nullopt, "", std::nullopt, std::nullopt);
    }
    void parse() {
        QFETCH(QString, name);
        QFETCH(OptText, weapon);
        QFETCH(OptText, finish);
        QFETCH(QString, flags);
        QFETCH(Ext, exterior);
        QFETCH(Cat, category);
        const SkinInfo info = SkinInfo::parse(name);
        QCOMPARE(info.weapon, weapon);
        QCOMPARE(info.finish, finish);
        QCOMPARE(info.star, flags.contains('s'));
        QCOMPARE(info.statTrak, flags.contains('t'));
        QCOMPARE(info.souvenir, flags.contains('v'));
        QCOMPARE(info.exterior, exterior);
        QCOMPARE(info.weaponCategory(), category);
        // Weapon and finish come as a pair, both or neither; the next line relies on the rows
        // keeping to this when it reads *finish after testing only the weapon.
        QCOMPARE(info.weapon.has_value(), info.finish.has_value());
        // The key leaves out star, StatTrak, Souvenir and wear, so "★ StatTrak™ Karambit | Doppler
        // (Factory New)" is looked up as "Karambit | Doppler".
        if (weapon) QCOMPARE(info.rarityKey(), OptText(*weapon + " | " + *finish));
        else QVERIFY(!info.rarityKey());
    }

    void weaponTable() {
        // Adding a weapon to the table or dropping one means changing this count as well.
        QCOMPARE(knownWeaponCount(), 62);
        QCOMPARE(weaponCategoryOf("Shadow Daggers"), Cat(WeaponCategory::knife));
        QCOMPARE(weaponCategoryOf("ak-47"), Cat());
    }

    // Several codes begin with "c", so a code has to be compared whole and not by its first
    // letter. Capitals and the empty text give no rarity.
    void rarityCodes() {
        QCOMPARE(SkinRarityX::fromCode("c"), std::optional(SkinRarity::consumerGrade));
        QCOMPARE(SkinRarityX::fromCode("cl"), std::optional(SkinRarity::classified));
        QCOMPARE(SkinRarityX::fromCode("co"), std::optional(SkinRarity::covert));
        QCOMPARE(SkinRarityX::fromCode("ct"), std::optional(SkinRarity::contraband));
        QCOMPARE(SkinRarityX::fromCode("e"), std::optional(SkinRarity::extraordinary));
        QVERIFY(!SkinRarityX::fromCode("C"));
        QVERIFY(!SkinRarityX::fromCode(""));
    }

    void tiers() {
        QCOMPARE(filterTier(SkinRarity::covert, "anything"), std::optional(SkinRarity::covert));
        // With no rarity known, a leading star is enough for covert, whether or not a blank
        // follows it.
        QCOMPARE(filterTier(std::nullopt, QStringLiteral("★ Bayonet")), std::optional(SkinRarity::covert));
        QCOMPARE(filterTier(std::nullopt, QStringLiteral("★Bayonet")), std::optional(SkinRarity::covert));
        // Extraordinary is folded into covert, so gloves and knives land in one filter tier;
        // milSpec below passes through unchanged.
        QCOMPARE(filterTier(SkinRarity::extraordinary, "Sport Gloves | Vice"), std::optional(SkinRarity::covert));
        QCOMPARE(filterTier(SkinRarity::milSpec, "AK-47 | Redline"), std::optional(SkinRarity::milSpec));
        QVERIFY(!filterTier(std::nullopt, "AK-47 | Redline"));
    }

    void noFloat() {
        QVERIFY(hasNoFloat(QStringLiteral("Sticker | Team Liquid | Katowice 2019 (Holo)")));
        QVERIFY(hasNoFloat(QStringLiteral("Music Kit | Daniel Sadowski, Crimson Assault")));
        QVERIFY(hasNoFloat(QStringLiteral("Sealed Graffiti | Lambda (Blood Red)")));
        QVERIFY(hasNoFloat(QStringLiteral("Charm | Lil' Squirt")));
        // The kind is read from the very start of the text, so one leading blank defeats it.
        // Unlike parse, nothing is trimmed here.
        QVERIFY(!hasNoFloat(QStringLiteral(" Sticker | Crown (Foil)")));
        QVERIFY(!hasNoFloat(QStringLiteral("AK-47 | Redline (Field-Tested)")));
    }

    void splits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<OptText>("code");
        // Ranks follow wear, from 0 for FN through 2 for FT to 4 for BS; 5 stands for a name
        // without a wear code and so sorts last.
        QTest::addColumn<int>("rank");
        QTest::newRow("ft") << "AK-47 | Redline (Field-Tested)" << "AK-47 | Redline" << OptText("FT") << 2;
        QTest::newRow("star fn") << QString::fromUtf8("★ Karambit | Fade (Factory New)")
                                 << QString::fromUtf8("★ Karambit | Fade") << OptText("FN") << 0;
        QTest::newRow("bs") << "AWP | Asiimov (Battle-Scarred)" << "AWP | Asiimov" << OptText("BS") << 4;
        QTest::newRow("trailing blank") << "AWP | Asiimov (Battle-Scarred) " << "AWP | Asiimov (Battle-Scarred) "
                                        << OptText() << 5;
        QTest::newRow("no space") << "AK-47 | Redline(Field-Tested)" << "AK-47 | Redline(Field-Tested)" << OptText()
                                  << 5;
        // A refused name comes back untouched as its own base, both blanks included, and without a
        // code.
        QTest::newRow("two spaces") << "AK-47 | Redline  (Field-Tested)" << "AK-47 | Redline  (Field-Tested)"
                                    << OptText() << 5;
        QTest::newRow("holo") << "Sticker | Crown (Holo)" << "Sticker | Crown (Holo)" << OptText() << 5;
        // A wear with nothing in front of it is not split, so the base never ends up empty.
        QTest::newRow("only wear") << " (Minimal Wear)" << " (Minimal Wear)" << OptText() << 5;
    }
    void splits() {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(OptText, code);
        QFETCH(int, rank);
        QCOMPARE(splitSkinName(name).first, base);
        QCOMPARE(splitSkinName(name).second, code);
        // The helpers must agree on one name: wearCode gives the same code as the split, and
        // wearRank gives 5 just where there is none.
        QCOMPARE(wearCode(name), code);
        QCOMPARE(wearRank(name), rank);
        if (code) QCOMPARE(splitName(name).second.has_value(), true);
    }
};

QUANDREL_TEST(SkinNameTest);
#include "tst_skin_name.moc"

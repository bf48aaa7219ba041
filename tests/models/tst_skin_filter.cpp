/*
 * Checks which skin rows a filter lets through and how many of its conditions count as active. The
 * filter cases start from SkinFilter::empty(), set fields with copyWith(), which returns a new
 * filter, and call matches() with a row, a currency code and an optional rarity. Some conditions
 * read the skin's name and others the row's fields. A price, profit or day count that the row
 * lacks fails the condition that asks for it. The last case reads a row from JSON instead of
 * building one by hand.
 */
#include <QtTest>

#include "models/skin_filter.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Fields not set here keep the defaults of SkinBoardRow. profitable() relies on that, as it first
// needs a row with no profit.
SkinBoardRow row(const QString& name, std::optional<qint64> price = std::nullopt) {
    SkinBoardRow r;
    r.marketHashName = name;
    r.ourPriceMinor = price;
    return r;
}
const QString kRifle = QStringLiteral("AK-47 | Redline (Field-Tested)");
const QString kKnife = QString::fromUtf8("★ Karambit | Doppler (Factory New)");
const QString kSticker = QStringLiteral("Sticker | Crown (Foil)");
}  // namespace

class SkinFilterTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyFilterPassesAll() {
        const auto& f = SkinFilter::empty();
        QCOMPARE(f.activeCount(), 0);
        for (const QString& n : {kRifle, kKnife, kSticker, QString()})
            QVERIFY(f.matches(row(n), "RUB", std::nullopt));
    }

    void includeOtherAlone() {
        // includeOther covers names outside the weapon categories, here a sticker and a Zeus. Set
        // alone it also shuts out the rifle and the knife, so it acts as a category choice and not
        // as an extra.
        const auto f = SkinFilter::empty().copyWith({.includeOther = true});
        QCOMPARE(f.activeCount(), 1);
        QVERIFY(f.matches(row(kSticker), "RUB", std::nullopt));
        QVERIFY(f.matches(row(QStringLiteral("Zeus x27 | Olympus (Factory New)")), "RUB", std::nullopt));
        QVERIFY(!f.matches(row(kRifle), "RUB", std::nullopt));
        QVERIFY(!f.matches(row(kKnife), "RUB", std::nullopt));
        // copyWith keeps includeOther, so the two join as either-or: the knife passes by category,
        // the sticker as other. Together they count as one active condition.
        const auto both = f.copyWith({.categories = QSet<WeaponCategory>{WeaponCategory::knife}});
        QCOMPARE(both.activeCount(), 1);
        QVERIFY(both.matches(row(kKnife), "RUB", std::nullopt));
        QVERIFY(both.matches(row(kSticker), "RUB", std::nullopt));
        QVERIFY(!both.matches(row(kRifle), "RUB", std::nullopt));
    }

    void priceBounds_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("passes");
        // Prices are whole minor units and the currency sets the divisor: 1000 for USD, 100 for
        // RUB. So 1500 is 1.5 in one and 15 in the other. Both bounds are inclusive, since equal
        // min and max let the price through.
        QTest::newRow("usd 1500 is 1.5") << "USD" << qint64(1500) << 1.5 << 1.5 << true;
        QTest::newRow("rub 1500 is 15") << "RUB" << qint64(1500) << 15.0 << 15.0 << true;
        QTest::newRow("rub 1500 under 16") << "RUB" << qint64(1500) << 16.0 << 100.0 << false;
        QTest::newRow("usd over max") << "USD" << qint64(1501) << 0.0 << 1.5 << false;
        QTest::newRow("unknown code uses 1000") << "CNY" << qint64(2000) << 2.0 << 2.0 << true;
    }
    void priceBounds() {
        QFETCH(QString, currency);
        QFETCH(qint64, minor);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, passes);
        // The extra std::optional says that the field is to be set, and its content is the bound.
        // The pair counts as one active condition.
        const auto f = SkinFilter::empty().copyWith({.minPrice = std::optional(min), .maxPrice = std::optional(max)});
        QCOMPARE(f.activeCount(), 1);
        QCOMPARE(f.matches(row(kRifle, minor), currency, std::nullopt), passes);
    }

    void missingPriceFailsAnyBound() {
        // A bound of 1e9 would let in any ordinary price, so the row fails only because it has
        // none.
        const auto f = SkinFilter::empty().copyWith({.maxPrice = std::optional(1e9)});
        QVERIFY(!f.matches(row(kRifle), "RUB", std::nullopt));
    }

    void profitable() {
        auto r = row(kRifle);
        const auto yes = SkinFilter::empty().copyWith({.profitable = FilterChoice::yes});
        const auto no = SkinFilter::empty().copyWith({.profitable = FilterChoice::no});
        // An unknown profit matches neither yes nor no. Zero counts as yes, and a loss such as -1
        // counts as no.
        QVERIFY(!yes.matches(r, "RUB", std::nullopt));
        QVERIFY(!no.matches(r, "RUB", std::nullopt));
        r.profitPerSaleMinor = 0;
        QVERIFY(yes.matches(r, "RUB", std::nullopt));
        QVERIFY(!no.matches(r, "RUB", std::nullopt));
        r.profitPerSaleMinor = -1;
        QVERIFY(no.matches(r, "RUB", std::nullopt));
    }

    void rarityTier() {
        const auto f = SkinFilter::empty().copyWith({.rarities = QSet<SkinRarity>{SkinRarity::covert}});
        // The knife passes as covert with milSpec and with no rarity, so its name decides and not
        // the argument. For the rifle the argument decides: extraordinary passes for covert, while
        // classified and a missing rarity do not.
        QVERIFY(f.matches(row(kKnife), "RUB", SkinRarity::milSpec));
        QVERIFY(f.matches(row(kKnife), "RUB", std::nullopt));
        QVERIFY(f.matches(row(kRifle), "RUB", SkinRarity::extraordinary));
        QVERIFY(!f.matches(row(kRifle), "RUB", SkinRarity::classified));
        QVERIFY(!f.matches(row(kRifle), "RUB", std::nullopt));
    }

    void nameParts() {
        const auto st = SkinFilter::empty().copyWith({.statTrak = FilterChoice::yes});
        QVERIFY(st.matches(row(QString::fromUtf8("StatTrak™ AK-47 | Redline (Field-Tested)")), "RUB", {}));
        QVERIFY(!st.matches(row(kRifle), "RUB", {}));
        const auto notSouvenir = SkinFilter::empty().copyWith({.souvenir = FilterChoice::no});
        QVERIFY(!notSouvenir.matches(row(QStringLiteral("Souvenir AWP | Dragon Lore (Well-Worn)")), "RUB", {}));
        const auto fn = SkinFilter::empty().copyWith({.exteriors = QSet<SkinExterior>{SkinExterior::factoryNew}});
        QVERIFY(fn.matches(row(kKnife), "RUB", {}));
        QVERIFY(!fn.matches(row(kRifle), "RUB", {}));
        // Foil stands in brackets where a wear would, but it is none, so the sticker has no
        // exterior and fails a filter that asks for one.
        QVERIFY(!fn.matches(row(kSticker), "RUB", {}));
    }

    void rowFields() {
        auto r = row(kRifle);
        r.state = SkinState::stuck;
        r.selling = false;
        r.listed = 0;
        r.soldMonth = 2;
        r.daysListed = 5;
        QVERIFY(SkinFilter::empty().copyWith({.states = QSet<SkinState>{SkinState::stuck}}).matches(r, "RUB", {}));
        QVERIFY(!SkinFilter::empty().copyWith({.states = QSet<SkinState>{SkinState::paused}}).matches(r, "RUB", {}));
        QVERIFY(SkinFilter::empty().copyWith({.selling = FilterChoice::no}).matches(r, "RUB", {}));
        QVERIFY(!SkinFilter::empty().copyWith({.listed = FilterChoice::yes}).matches(r, "RUB", {}));
        QVERIFY(SkinFilter::empty().copyWith({.soldThisMonth = FilterChoice::yes}).matches(r, "RUB", {}));
        // The bound is inclusive: 5 days pass a minimum of 5 and fail a minimum of 6.
        QVERIFY(SkinFilter::empty().copyWith({.minDaysListed = std::optional<qint64>(5)}).matches(r, "RUB", {}));
        QVERIFY(!SkinFilter::empty().copyWith({.minDaysListed = std::optional<qint64>(6)}).matches(r, "RUB", {}));
        r.daysListed.reset();
        // A missing day count is not read as 0, or it would pass this minimum.
        QVERIFY(!SkinFilter::empty().copyWith({.minDaysListed = std::optional<qint64>(0)}).matches(r, "RUB", {}));
    }

    void copyWithKeepsAndClears() {
        const auto f = SkinFilter::empty().copyWith(
            {.selling = FilterChoice::yes, .minPrice = std::optional(1.0), .maxPrice = std::optional(9.0)});
        // A field left out keeps the old value, while a present but empty optional clears it.
        // Without the two levels a bound could not be removed.
        const auto cleared = f.copyWith({.minPrice = std::optional<double>()});
        QVERIFY(!cleared.minPrice);
        QCOMPARE(cleared.maxPrice, std::optional(9.0));
        QCOMPARE(cleared.selling, FilterChoice::yes);
        const auto kept = f.copyWith({});
        QVERIFY(kept == f);
        QCOMPARE(f.activeCount(), 2);
        // Designated initialisers must follow the order in which the fields are declared. Fourteen
        // fields give 12 conditions, because categories with includeOther and minPrice with
        // maxPrice count once each.
        const auto all = SkinFilter::empty().copyWith({.states = QSet<SkinState>{SkinState::paused},
                                                       .selling = FilterChoice::no,
                                                       .categories = QSet<WeaponCategory>{WeaponCategory::rifle},
                                                       .includeOther = true,
                                                       .exteriors = QSet<SkinExterior>{SkinExterior::wellWorn},
                                                       .rarities = QSet<SkinRarity>{SkinRarity::covert},
                                                       .statTrak = FilterChoice::yes,
                                                       .souvenir = FilterChoice::no,
                                                       .minPrice = std::optional(1.0),
                                                       .maxPrice = std::optional(2.0),
                                                       .listed = FilterChoice::yes,
                                                       .soldThisMonth = FilterChoice::no,
                                                       .profitable = FilterChoice::yes,
                                                       .minDaysListed = std::optional<qint64>(3)});
        QCOMPARE(all.activeCount(), 12);
    }

    void readsBoardRow() {
        const Json o = Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","ourPriceMinor":1500,
            "state":"undercut","listed":2,"wall":{"copies":12,"atLeast":true,"refill":{"text":""}},
            "fx":{"verdict":"mixed","text":"курс"},"demand":{"regime":"storm","text":"x"}})j");
        const auto r = SkinBoardRow::fromJson(o);
        QCOMPARE(r.state, SkinState::undercut);
        QVERIFY(r.selling);
        QCOMPARE(r.listed, qint64(2));
        // The empty refill text reads as no text. The demand mark with regime storm is dropped as
        // a whole, while the fx text is kept under the verdict mixed.
        QVERIFY(r.wall && r.wall->atLeast && !r.wall->refillText);
        QCOMPARE(r.fxText, std::optional(QStringLiteral("курс")));
        QVERIFY(!r.demand);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SkinBoardRow::fromJson(Json::parse(R"j({"listed":1})j")));
    }
};

QUANDREL_TEST(SkinFilterTest);
#include "tst_skin_filter.moc"

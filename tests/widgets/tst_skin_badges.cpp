// Skin badges, the rarity filter bar, the float badge and the origin line.
#include <QtTest>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "l10n/app_localizations.h"
#include "skin_scope.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/rarity_look.h"
#include "widgets/skin_badges.h"

using namespace quandrel;

namespace {
// Covers three shapes of entry: cases with collections, collections alone, and a skin that is
// listed but has neither.
SkinOriginMap sampleOrigins() {
    SkinOriginMap map;
    SkinOrigin many;
    // Five cases, so the line shows the first and "+4" for the rest.
    many.cases = {"Operation Breakout Weapon Case", "Chroma Case", "Chroma 2 Case", "Falchion Case", "Shadow Case"};
    many.collections = {"The Breakout Collection", "The Chroma Collection"};
    map.insert(QStringLiteral("AK-47 | Redline"), many);
    SkinOrigin onlyCollections;
    onlyCollections.collections = {"The Dust 2 Collection"};
    map.insert(QStringLiteral("P250 | Sand Dune"), onlyCollections);
    // Must look the same as a skin missing from the map: a blank line that takes no room.
    map.insert(QStringLiteral("MP9 | Nothing"), SkinOrigin{});
    return map;
}
}  // namespace

// The widgets read rarities and origins from the scope's data, which each test fills before or
// after building them. That shows both the first look and the update when data arrives late.
class SkinBadgesTest final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SkinScope> _skins;

    [[nodiscard]] AppContext context() const { return _skins->context(); }
    [[nodiscard]] SkinDataWatch& data() const { return _skins->data(); }

private Q_SLOTS:
    void init() { _skins = std::make_unique<test::SkinScope>(); }
    void cleanup() {
        _skins.reset();
        // The language is shared by the whole program. Setting it here restores it even when a
        // test stops at a failed check after switching.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void badgesFromTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("shown");
        // The swatch needs a rarity, and the map filled in the test knows only this skin. The
        // StatTrak™ prefix and the wear do not hinder the lookup.
        QTest::newRow("stattrak rifle") << "StatTrak™ AK-47 | Redline (Field-Tested)"
                                        << QStringList{"swatch", "group", "StatTrak™", "FT"};
        // The star has a badge of its own, placed before StatTrak™. With no rarity known the
        // swatch is left out, not shown empty.
        QTest::newRow("star knife") << "★ StatTrak™ Karambit | Doppler (Factory New)"
                                    << QStringList{"group", "★", "StatTrak™", "FN"};
        QTest::newRow("souvenir") << "Souvenir AWP | Dragon Lore (Battle-Scarred)" << QStringList{"group", "Souvenir", "BS"};
        // A bar in the name is not enough: "Foil" is no wear, and a sticker gets no badges at all.
        QTest::newRow("sticker") << "Sticker | Crown (Foil)" << QStringList{};
        QTest::newRow("plain text") << "hello world" << QStringList{};
    }
    void badgesFromTheName() {
        QFETCH(QString, name);
        QFETCH(QStringList, shown);
        data().setRarities(RarityMap{{QStringLiteral("AK-47 | Redline"), SkinRarity::classified}});
        SkinBadges badges(context(), name);
        QCOMPARE(badges.shownItems(), shown);
        // With nothing to show, the badges must not leave a gap in the row that holds them.
        if (shown.isEmpty()) QCOMPARE(badges.sizeHint(), QSize(0, 0));
    }

    void swatchAppearsWhenTheRarityDataArrives() {
        SkinBadges badges(context(), QStringLiteral("AK-47 | Redline (Minimal Wear)"));
        // The rarities have not arrived yet; the badges that come from the name alone do not wait
        // for them.
        QCOMPARE(badges.shownItems(), (QStringList{"group", "MW"}));
        data().setRarities(RarityMap{{QStringLiteral("AK-47 | Redline"), SkinRarity::classified}});
        QCOMPARE(badges.shownItems(), (QStringList{"swatch", "group", "MW"}));
    }

    void raritySummaryKeepsGradeOrder() {
        QCOMPARE(RarityFilterBar::summaryOf({}), QStringLiteral("любое"));
        // Given with covert first, yet the summary begins with the lowest grade: the order comes
        // from the grades, not from the caller.
        QCOMPARE(RarityFilterBar::summaryOf({SkinRarity::covert, SkinRarity::consumerGrade}),
                 QStringLiteral("Ширпотреб, Тайное"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The word for an empty set is the same in both languages; only the grade names follow the
        // switch.
        QCOMPARE(RarityFilterBar::summaryOf({}), QStringLiteral("любое"));
        QCOMPARE(RarityFilterBar::summaryOf({SkinRarity::covert, SkinRarity::consumerGrade}),
                 QStringLiteral("Consumer Grade, Covert"));
    }

    void filterBarHandsOnNewSetsAndKeepsNothing() {
        QList<RaritySet> changes;
        RarityFilterBar bar({}, [&changes](RaritySet s) { changes << s; });
        QCOMPARE(bar.summaryText(), QStringLiteral("любое"));
        QVERIFY(bar.summaryIsMuted());
        const auto dots = bar.findChildren<QWidget*>(QStringLiteral("grade-dot"));
        QCOMPARE(dots.size(), 7);  // never extraordinary
        // The dots stand in grade order, so index 5 is covert and index 0 is consumer grade.
        QTest::mouseClick(dots.at(5), Qt::LeftButton);
        QTest::mouseClick(dots.at(0), Qt::LeftButton);
        // The bar keeps nothing: each change starts from the set it was given.
        QCOMPARE(changes, (QList<RaritySet>{{SkinRarity::covert}, {SkinRarity::consumerGrade}}));
        RarityFilterBar selected({SkinRarity::covert}, [&changes](RaritySet s) { changes << s; });
        // Toggling a grade that is in the set takes it out, so {covert} becomes the empty set.
        selected.toggle(SkinRarity::covert);
        QCOMPARE(changes.last(), RaritySet{});
        QCOMPARE(dots.at(0)->toolTip(), QStringLiteral("Ширпотреб"));
        // The last argument picks the strip of chips in place of the dots. An empty callback is
        // accepted.
        RarityFilterBar full({SkinRarity::milSpec}, {}, false);
        QCOMPARE(full.findChildren<QWidget*>(QStringLiteral("grade-chip")).size(), 7);
    }

    // The strip names its chips in the language, hands on a tap's set, and a narrow strip
    // scrolls sideways under the wheel with no bar showing.
    void stripChipsFollowTheLanguageAndScroll() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QList<RaritySet> changes;
        QWidget host;
        auto* strip = new RarityFilterBar({SkinRarity::milSpec}, [&changes](RaritySet s) { changes << s; }, false, &host);
        host.resize(200, 60);
        // Narrower than the seven chips together, which is what gives the strip something to
        // scroll.
        strip->setGeometry(0, 0, 200, 36);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const auto chips = strip->findChildren<QWidget*>(QStringLiteral("grade-chip"));
        // Read while English is still set, as the language goes back to Russian before the
        // comparison.
        QStringList names;
        for (const QWidget* chip : chips) names << chip->accessibleName();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(names, (QStringList{"Consumer Grade", "Industrial Grade", "Mil-Spec Restricted", "Restricted",
                                     "Classified", "Covert", "Contraband"}));
        QVERIFY(!strip->findChild<QLabel*>());  // no head and no summary in this form
        // Index 2 is the grade already selected, so the tap hands on the set without it, which is
        // empty.
        QTest::mouseClick(chips.at(2), Qt::LeftButton);
        QCOMPARE(changes, (QList<RaritySet>{RaritySet{}}));
        auto* scroll = strip->findChild<QScrollArea*>(QStringLiteral("rarity-strip"));
        QVERIFY(scroll);
        QCOMPARE(scroll->height(), 36);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // The scroll range is known only after layout has run. A wheel event sent sooner would
        // have nowhere to move.
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        // One notch down: an angle of -120 on the vertical axis and nothing on the horizontal.
        QWheelEvent down(QPointF(10, 10), scroll->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &down);
        // Starting from 0, the vertical notch has become 60 pixels to the right.
        QCOMPARE(scroll->horizontalScrollBar()->value(), 60);
    }

    void floatBadgeTextAndTier_data() {
        QTest::addColumn<bool>("nearestIsMin");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QRgb>("colour");
        // One decimal is kept and rounded, so 0.26 reads "0,3"; the comma stays in English too.
        QTest::newRow("extreme low") << true << 0.26 << "extreme" << "Топ 0,3% минимального float"
                                     << "Top 0,3% lowest float" << tone::cyan;
        // A whole number keeps its decimal: 4.0 reads "4,0", not "4".
        QTest::newRow("notable high") << false << 4.0 << "notable" << "Топ 4,0% максимального float"
                                      << "Top 4,0% highest float" << tone::blue;
        // This colour is taken from the theme while the rows are being built, so the same theme
        // has to be current when the row runs.
        QTest::newRow("none") << true << 12.34 << "none" << "Топ 12,3% минимального float" << "Top 12,3% lowest float"
                              << AppTheme::current().onSurfaceVariant.rgba();
    }
    void floatBadgeTextAndTier() {
        QFETCH(bool, nearestIsMin);
        QFETCH(double, percent);
        QFETCH(QString, tier);
        QFETCH(QString, ru);
        QFETCH(QString, en);
        QFETCH(QRgb, colour);
        FloatRarityInfo info{nearestIsMin, percent, tier};
        QCOMPARE(floatBadgeText(info), ru);
        QCOMPARE(floatBadgeColor(info).rgba(), colour);
        // The same info now gives the other text: the wording is chosen when it is asked for, not
        // stored with the values.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(floatBadgeText(info), en);
        FloatRarityBadge badge(info);
        QVERIFY(badge.toolTip().endsWith(QStringLiteral("(e.g. \"blue gem\")")));
    }

    void originLineAndTooltip() {
        data().setOrigins(sampleOrigins());
        SkinOriginLine line(context(), QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)"));
        // The cases are cut short to the first and a count, 5 - 1 = 4, while both collections are
        // written out.
        QCOMPARE(line.text(), QStringLiteral("Operation Breakout Weapon Case +4 · The Breakout Collection · The Chroma Collection"));
        // The tooltip leaves nothing out: five cases and two collections, one to a line, make 7.
        QCOMPARE(line.toolTip().split(QLatin1Char('\n')).size(), 7);
        SkinOriginLine collections(context(), QStringLiteral("P250 | Sand Dune (Field-Tested)"));
        // Without cases the line starts at the collection, with no separator in front.
        QCOMPARE(collections.text(), QStringLiteral("The Dust 2 Collection"));
        SkinOriginLine empty(context(), QStringLiteral("MP9 | Nothing (Field-Tested)"));
        QVERIFY(empty.isBlank());
        QCOMPARE(empty.sizeHint(), QSize(0, 0));
        // Not in the map at all, unlike the skin above, which has an empty entry; both end up
        // blank.
        SkinOriginLine unknown(context(), QStringLiteral("Sticker | Crown (Foil)"));
        QVERIFY(unknown.isBlank());
    }

    void originLineWaitsForItsData() {
        SkinOriginLine line(context(), QStringLiteral("AK-47 | Redline (Field-Tested)"));
        QVERIFY(line.isBlank());
        data().setOrigins(sampleOrigins());
        // The line made before the data is the one that fills in; it is not built again.
        QVERIFY(!line.isBlank());
        SkinOrigin one;
        one.cases = {"Chroma Case"};
        // A single case has no rest to count, so no "+0" follows it.
        QCOMPARE(originLineText(one), QStringLiteral("Chroma Case"));
    }

    void lookupsNeedMapKeyAndEntry() {
        const RarityMap map{{QStringLiteral("AK-47 | Redline"), SkinRarity::classified}};
        // A null map stands for rarities not loaded yet and gives no answer instead of failing.
        QCOMPARE(rarityOfSkin(nullptr, QStringLiteral("AK-47 | Redline (Field-Tested)")), std::nullopt);
        QCOMPARE(rarityOfSkin(&map, QStringLiteral("AK-47 | Redline (Field-Tested)")), SkinRarity::classified);
        QCOMPARE(rarityOfSkin(&map, QStringLiteral("AK-47 | Vulcan (Field-Tested)")), std::nullopt);
        // A text that cannot be read as a skin name gives the same empty answer as an unlisted
        // skin.
        QCOMPARE(rarityOfSkin(&map, QStringLiteral("not a skin")), std::nullopt);
        // Of the two codes one is known. The pair with the other is dropped, and the rest of the
        // map is still used.
        QCOMPARE(rarityMapFrom({{"A | B", "co"}, {"C | D", "zz"}}).size(), 1);
    }
};

QUANDREL_TEST(SkinBadgesTest);
#include "tst_skin_badges.moc"

/*
 * Checks the filter that decides whether an item fits the quality named in a request, such as
 * grade, colour, wear, age or weapon kind, and the Russian lines that tell the user how the
 * request was understood. readItemQuality turns the text into an ItemQuality, and qualityKeeps
 * weighs that against the item name, the lookup data and an optional pick. The tests share one
 * small data set whose gaps matter: a name without an entry shows what an unknown grade, colour or
 * date does to the answer.
 */
#include <QtTest>

#include "shell/words/quality_filter.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Grades, containers and dates are keyed by weapon and finish, colours by finish alone. Item names
// in the tests also carry a wear and sometimes a prefix, so they match these keys only once those
// parts are taken off, as nameParts checks.
QualityData smallData() {
    QualityData d;
    d.rarityByName = {{QStringLiteral("AK-47 | Redline"), QStringLiteral("cl")},
                      {QStringLiteral("AWP | Asiimov"), QStringLiteral("co")},
                      {QStringLiteral("Glock-18 | Fade"), QStringLiteral("r")},
                      {QStringLiteral("AK-47 | Case Hardened"), QStringLiteral("cl")}};
    // Candy Apple is the one entry with false. Both it and Redline contain red, yet
    // coloursJudgedByName expects true for Candy Apple and false for Redline, so changing these
    // flags changes that test.
    d.finishColours = {{QStringLiteral("Redline"), {true, {QStringLiteral("red"), QStringLiteral("black")}}},
                       {QStringLiteral("Asiimov"), {true, {QStringLiteral("white"), QStringLiteral("orange"), QStringLiteral("black")}}},
                       {QStringLiteral("Candy Apple"), {false, {QStringLiteral("red"), QStringLiteral("white")}}}};
    d.containersByName = {{QStringLiteral("AWP | Asiimov"), {QStringLiteral("The Phoenix Collection"), QStringLiteral("Operation Phoenix Weapon Case")}}};
    // The first date falls before 2017, the limit that the line for old skins names. The second is
    // seven months before `newest` and has to pass as new. The other names have no date.
    d.releaseByName = {{QStringLiteral("AWP | Asiimov"), QDateTime(QDate(2014, 2, 20), QTime(0, 0), Qt::UTC)},
                       {QStringLiteral("AK-47 | Redline"), QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC)}};
    d.newest = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    return d;
}

// The fields not set here keep their defaults. An empty `bestFloat` means that a pick exists but
// its float is not known.
LisPick pick(std::optional<double> bestFloat, qint64 stickered = 0) {
    LisPick p;
    p.bestFloat = bestFloat;
    p.stickered = stickered;
    return p;
}

}  // namespace

class QualityFilterTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keeps_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<LisPick>>("rowPick");
        QTest::addColumn<bool>("passes");
        const std::optional<LisPick> none;
        const auto row = [](const char* tag, const char* request, const char* name, std::optional<LisPick> p, bool passes) {
            QTest::newRow(tag) << QString::fromUtf8(request) << QString::fromUtf8(name) << p << passes;
        };
        // Praise such as «красивые» sets no condition, so nothing is dropped.
        row("beauty alone keeps all", "красивые скины", "AK-47 | Redline (Field-Tested)", none, true);
        // Gold is read from the star in the name: this knife has no entry in `rarityByName` and
        // still passes.
        row("gold grade takes knives", "gold skins", "★ Karambit | Doppler (Factory New)", none, true);
        row("gold grade drops rifles", "gold skins", "AK-47 | Redline (Field-Tested)", none, false);
        row("grade from data", "засекреченные", "AK-47 | Redline (Field-Tested)", none, true);
        // A grade that cannot be looked up does not satisfy a request for one.
        row("grade missing from data", "засекреченные", "M4A4 | Howl (Field-Tested)", none, false);
        row("grade left out", "не засекреченные", "AK-47 | Redline (Field-Tested)", none, false);
        // Colours joined by a hyphen must all be in the finish, while «или» needs just one. Candy
        // Apple is red and white, so it fails "красно-черные" but passes "красные или черные".
        row("all colours", "красно-черные скины", "AK-47 | Redline (Field-Tested)", none, true);
        row("all colours missing one", "красно-черные скины", "M4A1-S | Candy Apple (Factory New)", none, false);
        row("any colour", "красные или черные скины", "M4A1-S | Candy Apple (Factory New)", none, true);
        row("colour left out", "без черных", "AWP | Asiimov (Field-Tested)", none, false);
        // An unknown finish is treated by what was asked: leaving a colour out keeps it, since
        // nothing shows that it has the colour, and wishing for a colour drops it.
        row("colour exclusion passes unknown finish", "без черных", "AWP | Dragon Lore (Field-Tested)", none, true);
        row("colour wish drops unknown finish", "красного цвета", "AWP | Dragon Lore (Field-Tested)", none, false);
        // The emerald phase belongs to Gamma Doppler, so a plain Doppler must not pass although
        // its name contains the same word.
        row("phase needs doppler", "изумруд", "★ Karambit | Doppler (Factory New)", none, false);
        row("emerald is gamma", "изумруд", "★ Karambit | Gamma Doppler (Factory New)", none, true);
        row("pistols drop knives", "пистолеты", "★ Karambit | Fade (Factory New)", none, false);
        row("pistols keep glocks", "пистолеты", "Glock-18 | Fade (Factory New)", none, true);
        // The price limit after the collection name must not become part of it, or "phoenix до 5к"
        // would match no container. Letter case does not matter either.
        row("collection", "из коллекции phoenix до 5к", "AWP | Asiimov (Field-Tested)", none, true);
        row("collection elsewhere", "из коллекции phoenix до 5к", "AK-47 | Redline (Field-Tested)", none, false);
        row("old", "старые скины", "AWP | Asiimov (Field-Tested)", none, true);
        row("not old", "старые скины", "AK-47 | Redline (Field-Tested)", none, false);
        row("new", "новые скины", "AK-47 | Redline (Field-Tested)", none, true);
        row("undated is never new", "новые скины", "Glock-18 | Fade (Factory New)", none, false);
        // Stickers belong to single copies, not to the item name, so without a pick nothing can
        // confirm them.
        row("stickers need a pick", "с наклейками", "AK-47 | Redline (Field-Tested)", none, false);
        row("stickered pick", "с наклейками", "AK-47 | Redline (Field-Tested)", pick(std::nullopt, 2), true);
        // With no pick the wear in the name decides. Minimal Wear starts at 0.07, too high for a
        // low float but within reach of the 0.15 limit below.
        row("low float by wear", "низкий флоат", "AK-47 | Redline (Factory New)", none, true);
        row("low float drops MW", "низкий флоат", "AK-47 | Redline (Minimal Wear)", none, false);
        row("float 0.15 takes MW", "флоат до 0.15", "AK-47 | Redline (Minimal Wear)", none, true);
        // A known best float outranks the wear in the name. Factory New with 0.08 is dropped and
        // Field-Tested with 0.05 is kept, the reverse of what the wear alone would give.
        row("best float above the limit", "низкий флоат", "AK-47 | Redline (Factory New)", pick(0.08), false);
        row("best float below the limit", "низкий флоат", "AK-47 | Redline (Field-Tested)", pick(0.05), true);
    }
    void keeps() {
        QFETCH(QString, request);
        QFETCH(QString, name);
        QFETCH(std::optional<LisPick>, rowPick);
        QFETCH(bool, passes);
        QCOMPARE(qualityKeeps(readItemQuality(request), name, smallData(), rowPick), passes);
    }

    void wearAndCopies() {
        const QualityData d = smallData();
        // Requests in this slot are read with the second argument set to true, while `keeps`
        // leaves it at its default.
        const ItemQuality mw = readItemQuality(QStringLiteral("mw"), true);
        QVERIFY(qualityKeeps(mw, QStringLiteral("AWP | Asiimov (Minimal Wear)"), d, std::nullopt));
        QVERIFY(!qualityKeeps(mw, QStringLiteral("AWP | Asiimov (Field-Tested)"), d, std::nullopt));
        const ItemQuality noSt = readItemQuality(QStringLiteral("без stattrak"), true);
        // The StatTrak and souvenir marks are prefixes of the name, so one finish gives both a
        // kept and a dropped item.
        QVERIFY(!qualityKeeps(noSt, QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)"), d, std::nullopt));
        QVERIFY(qualityKeeps(noSt, QStringLiteral("AK-47 | Redline (Field-Tested)"), d, std::nullopt));
        const ItemQuality souv = readItemQuality(QStringLiteral("сувенирные"), true);
        QVERIFY(qualityKeeps(souv, QStringLiteral("Souvenir AWP | Asiimov (Field-Tested)"), d, std::nullopt));
        QVERIFY(!qualityKeeps(souv, QStringLiteral("AWP | Asiimov (Field-Tested)"), d, std::nullopt));
    }

    void beforeTheDataIsBuilt() {
        const QualityData empty;
        // With empty data each finish is unknown, so a colour wish drops the item. Gold still
        // works because it needs the name alone.
        QVERIFY(!qualityKeeps(readItemQuality(QStringLiteral("красного цвета")), QStringLiteral("AK-47 | Redline (Field-Tested)"), empty, std::nullopt));
        QVERIFY(qualityKeeps(readItemQuality(QStringLiteral("gold skins")), QStringLiteral("★ Sport Gloves | Vice (Field-Tested)"), empty, std::nullopt));
        QVERIFY(!qualityKeeps(readItemQuality(QStringLiteral("gold skins")), QStringLiteral("AK-47 | Redline (Field-Tested)"), empty, std::nullopt));
    }

    void nameParts() {
        QCOMPARE(qualityBase(QStringLiteral("★ StatTrak™ Karambit | Fade (Factory New)")), QStringLiteral("Karambit | Fade"));
        QCOMPARE(finishOf(QStringLiteral("AK-47 | Redline (Field-Tested)")), std::optional<QString>(QStringLiteral("Redline")));
        // Without the bar between weapon and finish, as in the name of a case, there is no finish
        // to return.
        QVERIFY(!finishOf(QStringLiteral("Operation Phoenix Weapon Case")));
        // Knives carry the star and count as having no weapon, which is a different answer from an
        // empty weapon name.
        QVERIFY(!qualityWeaponOf(QStringLiteral("★ Karambit | Fade (Factory New)")));
        QCOMPARE(qualityWeaponOf(QStringLiteral("Souvenir AWP | Asiimov (Field-Tested)")), std::optional<QString>(QStringLiteral("AWP")));
    }

    void saidAndLine_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("line");
        // A bare colour with «скины» is taken as the grade of that colour. With «или» and a second
        // colour, as in the knives row, it is taken as the colour of the finish.
        QTest::newRow("grade from red") << QStringLiteral("красные скины") << QStringLiteral("Поняла: тайное (красная редкость).");
        QTest::newRow("grade in words") << QStringLiteral("тайные") << QStringLiteral("Поняла: редкость: тайное (Covert).");
        QTest::newRow("stickers") << QStringLiteral("с наклейками")
                                  << QStringLiteral("Поняла: с наклейками (наклейки — копии с наклейками по той же цене на lis-skins).");
        QTest::newRow("colours any") << QStringLiteral("красные или зеленые ножи")
                                     << QStringLiteral("Поняла: цвет скина: красный или зелёный (цвет — по отделке скина).");
        QTest::newRow("left out") << QStringLiteral("не армейские, без синих")
                                  << QStringLiteral("Поняла: не армейское · не синий (цвет — по отделке скина).");
        QTest::newRow("float and phase") << QStringLiteral("рубин флоат до 0,015")
                                         << QStringLiteral("Поняла: флоат до 0,015 · допплер: рубин (флоат — лучшей копии на lis-skins, иначе по износу; фаза — у каждой копии своя, смотрите копию на площадке).");
        // The line has its own order, not that of the request: pistols are typed last here but
        // come first. The row above likewise puts the float before the phase.
        QTest::newRow("age and kind") << QStringLiteral("старые скины, пистолеты")
                                      << QStringLiteral("Поняла: пистолеты · старые скины (вышли до 2017).");
    }
    void saidAndLine() {
        QFETCH(QString, request);
        QFETCH(QString, line);
        QCOMPARE(qualityLine(readItemQuality(request), false), line);
    }

    void otherReadings() {
        const auto gold = otherRarityAsk(readItemQuality(QStringLiteral("золотого цвета")), QStringLiteral("Золотого цвета"));
        QVERIFY(!gold);
        // The colour reading offers the grade as the other choice: `first` is the label shown, and
        // `second` is a new request in which «синего цвета» has become «армейские» and the knives
        // are kept.
        const auto blue = otherRarityAsk(readItemQuality(QStringLiteral("ножи синего цвета")), QStringLiteral("Ножи синего цвета"));
        QVERIFY(blue);
        QCOMPARE(blue->first, QStringLiteral("Нужна синяя редкость (армейское)"));
        QCOMPARE(blue->second, QStringLiteral("ножи армейские"));
        const ItemQuality red = readItemQuality(QStringLiteral("красные скины"));
        // This goes the other way: the red request was read as a grade, so the finish colour is
        // offered instead. The new request says «цвета» outright, which makes it read as a colour
        // next time.
        QCOMPARE(otherReadingLabel(red), QStringLiteral("Нужен красный цвет скина"));
        QCOMPARE(otherReadingAsk(red, QStringLiteral("Красные скины")), std::optional<QString>(QStringLiteral("скины красного цвета")));
        const ItemQuality two = readItemQuality(QStringLiteral("красные и синие скины"));
        QCOMPARE(otherReadingLabel(two), QStringLiteral("Нужен цвет скина: красный или синий"));
        // The grade is named by its own word, so there is no colour to read differently.
        QVERIFY(!otherReadingAsk(readItemQuality(QStringLiteral("тайные")), QStringLiteral("тайные")));
        QCOMPARE(colourOf(QStringLiteral("blue")), QStringLiteral("синего"));
        QCOMPARE(colourOf(QStringLiteral("gold")), QStringLiteral("золотого"));
    }

    void coloursJudgedByName() {
        const QualityData d = smallData();
        const ItemQuality q = readItemQuality(QStringLiteral("красного цвета"));
        QVERIFY(coloursByName(q, {QStringLiteral("M4A1-S | Candy Apple (Factory New)")}, d));
        QVERIFY(!coloursByName(q, {QStringLiteral("AK-47 | Redline (Field-Tested)")}, d));
        // The item is the same as in the first check, but no colour was asked for, so there is
        // nothing to judge by name.
        QVERIFY(!coloursByName(readItemQuality(QStringLiteral("тайные")), {QStringLiteral("M4A1-S | Candy Apple (Factory New)")}, d));
    }
};

QUANDREL_TEST(QualityFilterTest);
#include "tst_quality_filter.moc"

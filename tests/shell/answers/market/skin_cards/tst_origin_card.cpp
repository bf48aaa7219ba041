// Where a skin drops from: the title by its cases, collections and release date, the lines for
// many cases and souvenir packages, the rarity of starred skins, and the card over the shipped data.
#include <QtTest>

#include "shell/answers/market/origin_card.h"
#include "shell/words/skin_releases.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Numbered from 1. The names don't contain "Souvenir Package", so they count as ordinary cases.
QStringList casesNamed(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral("Case %1").arg(i);
    return out;
}

// A wears mask of 0 means that no wear is known, and the card then leaves the wear line out.
SkinOrigin originOf(QStringList cases, QStringList collections, int wears = 0) {
    SkinOrigin o;
    o.cases = std::move(cases);
    o.collections = std::move(collections);
    o.wears = wears;
    return o;
}

// Fixed so that the age of a release, which is counted up to this moment, reads the same on every
// run.
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

}  // namespace

// Nearly all tests call originAnswer directly with a made-up origin and need no server. Only
// shippedData goes the full way through originCard and its builder.
class TstOriginCard final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }

    void oneCaseOneCollection() {
        const SkinOrigin o = originOf({"Operation Phoenix Weapon Case"}, {"The Phoenix Collection"});
        // The wear is given on purpose: the title must leave it out, while the price question
        // below shortens it to "FT".
        const IntentAnswer a = originAnswer(skinOf("AWP", "Asiimov", QStringLiteral("Field-Tested")), &o, {}, {}, false, kNow);
        QCOMPARE(a.title, QStringLiteral("AWP | Asiimov — из Operation Phoenix Weapon Case"));
        QCOMPARE(linesOf(a), (QStringList{"Кейс — Operation Phoenix Weapon Case", "Коллекция — The Phoenix Collection"}));
        // stepsOf joins a label and its question with "?", and a label and the place it opens with
        // ">".
        QCOMPARE(stepsOf(a), (QStringList{"Что в Operation Phoenix Weapon Case?что выпадает из Operation Phoenix Weapon Case",
                                          "Цены?AWP Asiimov FT", "В арбитраже>buying"}));
        // Dereferenced without a check of its own: the comparison above has already returned from
        // the test unless the arbitrage step is last.
        const DealQuery& q = *a.steps.last().deal;
        // The wear is not among the words, so the deals shown cover the skin in all its wears.
        QCOMPARE(q.words, (QStringList{"AWP", "Asiimov"}));
        QCOMPARE(q.label, QStringLiteral("AWP | Asiimov"));
        QCOMPARE(q.sort, QStringLiteral("best"));
        QVERIFY(!q.withSpiked && !q.container);
        QCOMPARE(a.topic, std::nullopt);
    }

    // At most six cases are listed and the rest are counted: 8 - 6 = 2, 21 - 6 = 15, 7 - 6 = 1,
    // and nothing is added for 2. The numbers also exercise Russian endings: 21 takes "кейса" in
    // the title where 7 and 8 take "кейсов", and the remainders 1, 2 and 15 each need a form of
    // their own.
    void manyCases_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("titleEnd");
        QTest::addColumn<QString>("more");
        QTest::newRow("2") << 2 << " — из 2 кейсов" << "";
        QTest::newRow("8") << 8 << " — из 8 кейсов" << "И ещё 2 кейса";
        QTest::newRow("21") << 21 << " — из 21 кейса" << "И ещё 15 кейсов";
        QTest::newRow("7") << 7 << " — из 7 кейсов" << "И ещё 1 кейс";
    }
    void manyCases() {
        QFETCH(int, count);
        QFETCH(QString, titleEnd);
        QFETCH(QString, more);
        const SkinOrigin o = originOf(casesNamed(count), {"The Arms Deal Collection"});
        const IntentAnswer a = originAnswer(skinOf("AK-47", "Redline"), &o, {}, {}, false, kNow);
        QCOMPARE(a.title, QString("AK-47 | Redline" + titleEnd));
        const QStringList lines = linesOf(a);
        // Anchored at the start so that the "И ещё" line, which also speaks of cases, isn't
        // counted.
        QCOMPARE(lines.filter(QRegularExpression("^Кейс — ")).size(), qMin(count, 6));
        QCOMPARE(lines.filter("И ещё").join(QString()), more);
        // However many cases there are, only two get a question. The price step therefore always
        // has index 2 in these rows.
        QCOMPARE(stepsOf(a).filter("Что в ").size(), 2);
        QCOMPARE(a.steps.at(2).label, QStringLiteral("Цены"));
        // With no wear known, the question uses the full name with its bar instead of the short
        // form.
        QCOMPARE(*a.steps.at(2).ask, QStringLiteral("AK-47 | Redline"));
    }

    void souvenirPackagesOnly() {
        // Souvenir packages are told apart from cases though they arrive in the same list. They
        // are summed up in one line with the first as the example, and the title names the
        // collection instead.
        const SkinOrigin o = originOf({"ESL One Cologne 2015 Dust II Souvenir Package", "DreamHack 2014 Dust II Souvenir Package"},
                                      {"The Dust 2 Collection"});
        const IntentAnswer a = originAnswer(skinOf("AWP", "Dragon Lore"), &o, {}, {}, false, kNow);
        QCOMPARE(a.title, QStringLiteral("AWP | Dragon Lore — The Dust 2 Collection"));
        QCOMPARE(linesOf(a), (QStringList{"Сувенирные наборы — 2 — например, ESL One Cologne 2015 Dust II Souvenir Package",
                                          "Коллекция — The Dust 2 Collection"}));
        // The step that asks what is in a case gives way to one for the whole collection.
        QCOMPARE(stepsOf(a), (QStringList{"Вся коллекция?что выпадает из The Dust 2 Collection", "Цены?AWP | Dragon Lore",
                                          "В арбитраже>buying"}));
        // With no collection to name either, the title falls back to the general words for
        // souvenir packages.
        const SkinOrigin packsAlone = originOf({"Some Souvenir Package"}, {});
        QCOMPARE(originAnswer(skinOf("AWP", "Dragon Lore"), &packsAlone, {}, {}, false, kNow).title,
                 QStringLiteral("AWP | Dragon Lore — сувенирные наборы"));
    }

    // The date reaches the title only when it is known and was asked for. In the other two rows
    // the title names the case as usual.
    void releaseDate_data() {
        QTest::addColumn<bool>("dated");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("title");
        QTest::newRow("dated, release asked") << true << true << "AWP | Asiimov — вышел 20.02.2014";
        QTest::newRow("undated, release asked") << false << true << "AWP | Asiimov — из Operation Phoenix Weapon Case";
        QTest::newRow("dated, origin asked") << true << false << "AWP | Asiimov — из Operation Phoenix Weapon Case";
    }
    void releaseDate() {
        QFETCH(bool, dated);
        QFETCH(bool, release);
        QFETCH(QString, title);
        const SkinOrigin o = originOf({"Operation Phoenix Weapon Case"}, {"The Phoenix Collection"});
        SkinReleases releases;
        const QDateTime day(QDate(2014, 2, 20), QTime(0, 0), QTimeZone::utc());
        // Dates are stored per collection, so the skin gets its date through the collection named
        // in its origin.
        if (dated) releases.collectionDates.insert(QStringLiteral("The Phoenix Collection"), day);
        const IntentAnswer a = originAnswer(skinOf("AWP", "Asiimov"), &o, {}, releases, release, kNow);
        QCOMPARE(a.title, title);
        const QStringList lines = linesOf(a);
        // Comparing the match with `dated` tests both directions: the line comes first whenever
        // the date is known, even if only the origin was asked about, and is absent otherwise.
        QCOMPARE(lines.first() == QString("Вышел — 20.02.2014 (" + releaseAge(day, kNow) + ")"), dated);
        if (dated) QCOMPARE(std::get<ValueLine>(a.lines.first()).kind, FigureKind::date);
    }

    void rarity_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        // Gloves and knives get a star in front, and gloves are named as such; the rifle shows the
        // bare rarity. An unknown code gives no line instead of showing the code itself.
        QTest::newRow("gloves") << "Sport Gloves" << "e" << "Редкость — ★ Перчатки";
        QTest::newRow("starred knife") << "Karambit" << "co" << "Редкость — ★ Тайное";
        QTest::newRow("a rifle") << "AK-47" << "cl" << "Редкость — Засекреченное";
        QTest::newRow("an unknown code") << "AK-47" << "zz" << "";
    }
    void rarity() {
        QFETCH(QString, weapon);
        QFETCH(QString, code);
        QFETCH(QString, line);
        const QByteArray w = weapon.toUtf8();
        const SkinMatch skin = skinOf(w.constData(), "Fade");
        const SkinOrigin o = originOf({"A Case"}, {});
        // The key is taken from base() and not spelled out, so it stays in step with the name the
        // match itself gives.
        const SkinRarities rarities{{skin.base(), code}};
        const QStringList lines = linesOf(originAnswer(skin, &o, rarities, {}, false, kNow));
        QCOMPARE(lines.filter("Редкость").join(QString()), line);
    }

    void wearMask() {
        // With an empty mask and no float limits the case is the only line, so neither wears nor
        // StatTrak are mentioned as unknown.
        const SkinOrigin none = originOf({"A Case"}, {}, 0);
        QCOMPARE(linesOf(originAnswer(skinOf("AK-47", "Redline"), &none, {}, {}, false, kNow)), QStringList{"Кейс — A Case"});
        // Every wear but Factory New is set, which is why the line must say that FN doesn't occur.
        SkinOrigin some = originOf({"A Case"}, {}, wearMinimalWear | wearFieldTested | wearWellWorn | wearBattleScarred);
        some.statTrak = true;
        some.floatMin = 0.1;
        some.floatMax = 0.7;
        const QStringList lines = linesOf(originAnswer(skinOf("AK-47", "Redline"), &some, {}, {}, false, kNow));
        // Only statTrak was set, so the line answers yes for the first half and no for the second.
        QVERIFY(lines.contains("StatTrak / Souvenir — бывает / нет"));
        // The wear and float texts come from the helpers themselves. What is tested here is how
        // the line is put together and that it stands last.
        QCOMPARE(lines.last(), QString("Износы — " + *wearsShort(some.wears) + " (FN не бывает · float " + *floatRange(some) + ")"));
    }

    void unknownSkin() {
        const SkinOrigin empty;
        // A missing origin and one with nothing in it must read the same. The cast gives both list
        // entries one type, without which the braced list wouldn't compile.
        for (const SkinOrigin* o : {static_cast<const SkinOrigin*>(nullptr), &empty}) {
            const IntentAnswer a = originAnswer(skinOf("AWP", "Nothing", QStringLiteral("Field-Tested")), o, {}, {}, false, kNow);
            QCOMPARE(a.title, QStringLiteral("Не знаю, откуда AWP | Nothing"));
            QCOMPARE(linesOf(a), QStringList{"В справочнике кейсов и коллекций его нет."});
            // Of the usual steps only the price question is left, since there is no case or
            // collection to ask about.
            QCOMPARE(stepsOf(a), QStringList{"Цены?AWP Nothing FT"});
        }
    }

    // Over the shipped skin data.
    void shippedData() {
        LiveFixture f;
        f.fresh();
        const IntentAnswer waiting = originCard(skinOf("AWP", "Asiimov"), *f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, откуда AWP | Asiimov…"));
        QCOMPARE(waiting.topic, std::optional<QString>(QStringLiteral("skin")));
        // The last argument asks for the release instead of the origin, and the waiting title
        // already says so.
        QCOMPARE(originCard(skinOf("AWP", "Asiimov"), *f.live, true).title, QStringLiteral("Смотрю, когда вышел AWP | Asiimov…"));
        const IntentAnswer a = finishedCard(waiting);
        // Only the start is compared, because what follows depends on the shipped data.
        QVERIFY2(a.title.startsWith(QStringLiteral("AWP | Asiimov — ")), qPrintable(a.title));
        QVERIFY(stepsOf(a).contains("Цены?AWP | Asiimov"));
        // An unknown name goes the same way, so the builder finishes with the "don't know" card
        // and doesn't fail.
        QCOMPARE(finishedCard(originCard(skinOf("AWP", "Nothing At All"), *f.live)).title,
                 QStringLiteral("Не знаю, откуда AWP | Nothing At All"));
        f.done();
    }
};

QUANDREL_TEST(TstOriginCard);
#include "tst_origin_card.moc"

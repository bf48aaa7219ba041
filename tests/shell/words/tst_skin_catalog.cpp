#include <QtTest>

#include "services/skin_data.h"
#include "shell/words/skin_catalog.h"
#include "task_wait.h"
#include "test_registry.h"
#include "utils/json.h"
#include "word_readings.h"

using namespace quandrel;

namespace {

// The shipped rarities file's keys in file order.
QStringList shippedKeys() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/assets/data/skin_rarities.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList keys;
    const Json rarities = parseJson(file.readAll());
    for (const auto& [name, code] : rarities.items()) {
        if (code.is_string()) keys.append(QString::fromStdString(name));
    }
    return keys;
}

SkinCatalog& shipped() {
    static SkinCatalog catalog(shippedKeys());
    return catalog;
}

}  // namespace

class SkinCatalogTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(shipped().size(), 1920); }

    void loadsTheShippedNamesInFileOrder() {
        const QStringList names = quandrel::test::awaitTask(SkinData::shared().skinRarityNames());
        QCOMPARE(names, shippedKeys());
        const auto first = quandrel::test::awaitTask(SkinCatalog::load());
        const auto again = quandrel::test::awaitTask(SkinCatalog::load());
        QVERIFY(first);
        QCOMPARE(first.get(), again.get());
        QCOMPARE(first->size(), 1920);
        QCOMPARE(first->resolve(QStringLiteral("нож градиент"))->fullName(), QStringLiteral("★ Karambit | Fade"));
    }

    void resolves_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("fullName");
        const auto row = [](const char* request, const char* fullName) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(fullName);
        };
        row("сколько стоит ак редлайн ft", "AK-47 | Redline (Field-Tested)");
        row("редлайном", "AK-47 | Redline");
        row("нож градиент", "★ Karambit | Fade");
        row("хайпер", "M4A1-S | Hyper Beast");
        row("купить хайпер", "");
        row("перчатки спорт", "");
        row("stattrak вой fn", "StatTrak™ M4A4 | Howl (Factory New)");
        row("awp азимов", "AWP | Asiimov");
        row("авп асиимов фт", "AWP | Asiimov (Field-Tested)");
        row("awp asiimov", "AWP | Asiimov");
        row("цена awp dragon lore", "AWP | Dragon Lore");
        row("драконий лор", "AWP | Dragon Lore");
        row("калаш вулкан", "AK-47 | Vulcan");
        row("ak vulcan mw", "AK-47 | Vulcan (Minimal Wear)");
        row("калаш кровавый спорт", "AK-47 | Bloodsport");
        row("огненный змей", "AK-47 | Fire Serpent");
        row("м4а1 принтстрим", "M4A1-S | Printstream");
        row("дигл принтстрим", "Desert Eagle | Printstream");
        row("юсп нео нойр", "USP-S | Neo-Noir");
        row("юсп нео нуар", "");  // two letters off in seven is below the bar
        row("usp kill confirmed", "USP-S | Kill Confirmed");
        row("глок градиент", "Glock-18 | Fade");
        row("керамбит допплер", "★ Karambit | Doppler");
        row("бабочка мраморный градиент", "★ Butterfly Knife | Marble Fade");
        row("нож кровавая паутина", "★ Karambit | Crimson Web");
        row("керамбит тигровый зуб", "★ Karambit | Tiger Tooth");
        row("сувенир awp dragon lore", "Souvenir AWP | Dragon Lore");
        row("поношенный калаш редлайн", "AK-47 | Redline (Well-Worn)");
        row("ак-47 редлайн после полевых испытаний", "AK-47 | Redline (Field-Tested)");
        row("рeдлайн", "AK-47 | Redline");  // a Latin e among Cyrillic letters
        row("how much is awp asiimov", "AWP | Asiimov");
        row("awp азімов", "AWP | Asiimov");
        row("скільки коштує awp asiimov", "");  // the router translates the Ukrainian phrase first
        row("привет", "");
        row("сколько денег на балансе", "");
        row("ак", "");
        row("100 руб", "");
        row("", "");
    }
    void resolves() {
        QFETCH(QString, request);
        QFETCH(QString, fullName);
        const auto match = shipped().resolveOnce(request).has_value() ? shipped().resolveOnce(request)
                                                                     : shipped().resolveOnce(request, true);
        QCOMPARE(match ? match->fullName() : QString(), fullName);
        QCOMPARE(shipped().resolve(request) ? shipped().resolve(request)->fullName() : QString(), fullName);
    }

    void scoresAndRanks() {
        const auto exact = shipped().resolve(QStringLiteral("сколько стоит ак редлайн ft"));
        QVERIFY(exact);
        QCOMPARE(exact->score, 1.0);
        QVERIFY(!shipped().resolveOnce(QStringLiteral("редлайном")));
        QCOMPARE(shipped().resolveOnce(QStringLiteral("редлайном"), true)->score, 1.0);
        const auto hyper = shipped().resolve(QStringLiteral("хайпер"));
        QVERIFY(qAbs(hyper->score - 0.92) < 1e-9);
    }

    void cacheKeepsTheNewest() {
        SkinCatalog catalog(QStringList{QStringLiteral("AK-47 | Redline"), QStringLiteral("AWP | Asiimov")});
        QVERIFY(!catalog.resolve(QStringLiteral("аб")));  // too short, and cached as nothing
        QCOMPARE(catalog.cacheSize(), 1);
        for (int i = 0; i < SkinCatalog::kCacheLimit - 1; ++i) (void)catalog.resolve(QStringLiteral("text %1").arg(i));
        QCOMPARE(catalog.cacheSize(), SkinCatalog::kCacheLimit);
        (void)catalog.resolve(QStringLiteral("аб"));  // asked again: becomes the newest
        (void)catalog.resolve(QStringLiteral("one more"));
        QCOMPARE(catalog.cacheSize(), SkinCatalog::kCacheLimit);
        (void)catalog.resolve(QStringLiteral("text 0"));  // the oldest went
        QCOMPARE(catalog.cacheSize(), SkinCatalog::kCacheLimit);
    }

    void completions() {
        const QStringList red = shipped().startingWith(QStringLiteral("ак ред"));
        QVERIFY(!red.isEmpty() && red.size() <= 3);
        QCOMPARE(red.first(), QStringLiteral("AK-47 | Redline"));
        for (const QString& name : red) QVERIFY(name.startsWith(QStringLiteral("AK-47 | ")));
        QVERIFY(shipped().startingWith(QStringLiteral("ак ре")).isEmpty());
        QVERIFY(shipped().startingWith(QStringLiteral("ак ред ")).isEmpty());
        QVERIFY(shipped().startingWith(QStringLiteral("цена")).isEmpty());  // a stop word
        const auto pairs = skinCompletionsFor(QStringLiteral("цена ак ред"), &shipped());
        QCOMPARE(pairs.first().first, QStringLiteral("AK-47 | Redline"));
        QCOMPARE(pairs.first().second, QStringLiteral("цена ак AK-47 | Redline "));
        QVERIFY(skinCompletionsFor(QStringLiteral("цена ак ред"), nullptr).isEmpty());
    }

    void phoneticKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("Asiimov") << QStringLiteral("Asiimov") << QStringLiteral("asimov");
        QTest::newRow("азимов") << QStringLiteral("азимов") << QStringLiteral("asimov");
        QTest::newRow("асиимов") << QStringLiteral("асиимов") << QStringLiteral("asimov");
        QTest::newRow("Howl") << QStringLiteral("Howl") << QStringLiteral("haul");
        QTest::newRow("хаул") << QStringLiteral("хаул") << QStringLiteral("haul");
        QTest::newRow("Wolf") << QStringLiteral("Wolf") << QStringLiteral("volv");
        QTest::newRow("фейд") << QStringLiteral("фейд") << QStringLiteral("fid");
        QTest::newRow("Neo-Noir") << QStringLiteral("Neo-Noir") << QStringLiteral("neo noir");
        QTest::newRow("marble") << QStringLiteral("marble fade") << QStringLiteral("marbl fad");
        QTest::newRow("marble sound") << englishSound(QStringLiteral("Marble Fade")) << QStringLiteral("marbl fid");
        QTest::newRow("three letters keep e") << QStringLiteral("ace") << QStringLiteral("ake");
        QTest::newRow("outside letters break") << QStringLiteral("aґb") << QStringLiteral("a b");
        QTest::newRow("no letters") << QStringLiteral("!!") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void phoneticKeys() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(phonetic(text), key);
    }

    void englishSounds() {
        QCOMPARE(englishSound(QStringLiteral("Fade")), QStringLiteral("feid"));
        QCOMPARE(phonetic(englishSound(QStringLiteral("Fade"))), QStringLiteral("fid"));
        QCOMPARE(englishSound(QStringLiteral("Case Hardened")), QStringLiteral("ceis hardened"));
        QCOMPARE(phonetic(englishSound(QStringLiteral("Case Hardened"))), QStringLiteral("kis hardened"));
        QCOMPARE(phonetic(QStringLiteral("кейс харденед")), QStringLiteral("kis hardened"));
    }

    void distances() {
        QCOMPARE(boundedLevenshtein(u"asimov", u"asiimov", 3), 1);
        QCOMPARE(boundedLevenshtein(u"asimov", u"asiimov", 0), 1);
        QCOMPARE(boundedLevenshtein(u"kis", u"kishardened", 2), 3);
        QCOMPARE(boundedLevenshtein(u"", u"abc", 5), 3);
        QCOMPARE(boundedLevenshtein(u"kitten", u"sitting", 5), 3);
    }

    void matchNames() {
        const SkinMatch knife{QStringLiteral("Karambit"), QStringLiteral("Fade"), QStringLiteral("Factory New"), true, true, 1};
        QCOMPARE(knife.fullName(), QStringLiteral("★ StatTrak™ Karambit | Fade (Factory New)"));
        QCOMPARE(knife.fullName(QStringLiteral("Minimal Wear")), QStringLiteral("★ StatTrak™ Karambit | Fade (Minimal Wear)"));
        QCOMPARE(knife.withWear(std::nullopt).fullName(), QStringLiteral("★ StatTrak™ Karambit | Fade"));
        QCOMPARE(knife.withWear(std::nullopt).score, 1.0);
        const SkinMatch gloves{QStringLiteral("Sport Gloves"), QStringLiteral("Vice"), std::nullopt, false, false, 1};
        QVERIFY(gloves.starred());
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("long paste") << QStringLiteral("ак редлайн ").repeated(9000);
        QTest::newRow("brackets") << QStringLiteral("((( [a- \\ $^ *+?");
        QTest::newRow("surrogate") << (QStringLiteral("редлайн ") + QChar(0xDC00));
        QTest::newRow("nul") << QString::fromUtf8("ак\0редлайн", 17);
        QTest::newRow("emoji") << QString::fromUtf8("🔥 ак редлайн 🔥");
    }
    void badInput() {
        QFETCH(QString, text);
        (void)shipped().resolve(text);
        (void)shipped().startingWith(text);
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(SkinCatalogTest);
#include "tst_skin_catalog.moc"

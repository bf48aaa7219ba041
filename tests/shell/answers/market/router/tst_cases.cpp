// The case answers: finding a case or collection by a typed name, what it holds, what it costs
// and how its price went, against the shipped skin data and the fake server.
#include <QtTest>
#include <cmath>

#include "shell/answers/answer_fixture.h"
#include "services/skin_data.h"
#include "shell/answers/market/case_cards.h"
#include "shell/words/find_case.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Settles the load on the first call and keeps the result in a static, so the findCase rows share
// one copy and the returned reference stays valid for the rest of the run.
const SkinOriginMap& shippedOrigins() {
    static const SkinOriginMap origins = *settle(SkinData::shared().skinOrigins()).value;
    return origins;
}

// The default gives the skin one known wear. Tests pass 0 for a skin without wears, which matters
// because the StatTrak / Souvenir line is left out when no wear is known.
SkinOrigin originIn(QStringList collections, QStringList cases, int wears = wearFieldTested, bool statTrak = false,
                    bool souvenir = false) {
    SkinOrigin o;
    o.collections = std::move(collections);
    o.cases = std::move(cases);
    o.wears = wears;
    o.statTrak = statTrak;
    o.souvenir = souvenir;
    return o;
}

// Gives the value of the first ValueLine with this label. The marker for a missing line differs
// from an empty string, so a test can tell an absent line from one with an empty value.
QString valueOf(const IntentAnswer& a, const QString& label) {
    for (const AnswerLine& l : a.lines)
        if (const auto* v = std::get_if<ValueLine>(&l); v && v->label == label) return v->value;
    return QStringLiteral("<none>");
}

// Builds one board row with fixed filler values around the fields the tests vary. Without a rival
// the key is still sent, holding JSON null, so the card has to cope with a null and not just with
// a missing key. Amounts are in minor units: 10500 is 105.00.
Json boardRow(const char* name, std::optional<qint64> rival, qint64 held, qint64 listed) {
    Json r = Json::object();
    r["marketHashName"] = name;
    r["selling"] = true;
    r["aggressive"] = false;
    r["listed"] = listed;
    r["ourPriceMinor"] = 9000;
    if (rival) r["rivalPriceMinor"] = *rival;
    else r["rivalPriceMinor"] = nullptr;
    r["floorMinor"] = 8000;
    r["soldMonth"] = 3;
    r["costMinor"] = 7000;
    r["costEstimated"] = false;
    r["held"] = held;
    r["locked"] = 0;
    r["nextUnlockAt"] = nullptr;
    r["state"] = "leading";
    r["note"] = "";
    return r;
}

// Takes the rows by value so that they can be moved into the array. The currency belongs to the
// whole board, not to a row, and can therefore differ from that of a recommendation.
Json board(std::vector<Json> rows, const char* currency = "RUB") {
    Json rowList = Json::array();
    for (Json& r : rows) rowList.push_back(std::move(r));
    return Json{{"currency", currency}, {"rows", rowList}};
}

// Unlike the other prices here, this one is a fraction in major units: 131.5 has to come out as
// 13150 minor units on the card.
Json steamPrice(const char* name, double price) {
    return Json{{"marketHashName", name},
                {"currency", "RUB"},
                {"price", Json{{"price", price}, {"volume24h", 40}, {"fetchedAt", "2026-12-15T05:00:00Z"}}}};
}

// Rows are keyed by item name. The card is expected to show convertedMinor; priceUsd is a constant
// 1.0, so using it by mistake would give a visibly different amount.
Json lisPrice(const char* name, qint64 minor) {
    return Json{{"prices", Json{{name, Json{{"priceUsd", 1.0}, {"convertedMinor", minor}, {"fetchedAt", "2026-12-15T05:00:00Z"}}}}}};
}

// Makes evenly rising prices ten minutes apart, oldest first. Snapshot i costs firstPrice + step *
// i, so five snapshots from 10000 in steps of 500 end at 12000.
Json snapshotsOf(int count, qint64 firstPrice, qint64 step) {
    Json list = Json::array();
    const QDateTime start(QDate(2026, 11, 1), QTime(6, 0), Qt::UTC);
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"price", firstPrice + step * i},
                            {"currency", "RUB"},
                            {"capturedAt", fromQString(start.addSecs(qint64(i) * 600).toString(Qt::ISODateWithMs))}});
    return Json{{"snapshots", list}};
}

}  // namespace

// Checks the case answers at two levels. Name matching and contents building are called directly
// with small hand-made maps or the shipped data, while the contents, price and history cards run
// through LiveFixture and its fake server. Those cards come back as a waiting card first, so a
// test sets the server answers, asks for the card, and then calls finish to settle its later step.
// The fixture is renewed before every test and data row, which is why request counts can be
// compared with zero.
class CasesTest final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    FakeServer& server() { return _f.server(); }
    ShellLive& live() { return *_f.live; }

    // The finished card a waiting one turns into.
    Outcome<IntentAnswer> finish(const IntentAnswer& waiting) {
        // A card with no later step yields a default Outcome, since there is nothing to call.
        if (!waiting.later) return {};
        return settle(waiting.later());
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void findCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");  // empty: nothing
        // Digits must agree: "гамма 2" may not fall back to Gamma Case, and "гамма" without digits
        // may not pick Gamma 2 Case.
        QTest::newRow("russian name, digits keep the second case") << QStringLiteral("что в кейсе гамма 2") << "Gamma 2 Case";
        QTest::newRow("without digits the first") << QStringLiteral("кейс гамма") << "Gamma Case";
        QTest::newRow("english with digits") << QStringLiteral("Chroma 2 Case") << "Chroma 2 Case";
        QTest::newRow("other digits") << QStringLiteral("хром 3") << "Chroma 3 Case";
        QTest::newRow("whole ask in english") << QStringLiteral("что выпадает из Recoil Case") << "Recoil Case";
        // A case and its collection can reduce to the same name, here "gamma 2", and so match
        // equally well. The kind word in the request then decides, and without one the case is
        // taken.
        QTest::newRow("collection word wins a tie") << QStringLiteral("коллекция гамма 2") << "The Gamma 2 Collection";
        QTest::newRow("case word wins a tie") << QStringLiteral("кейс гамма 2") << "Gamma 2 Case";
        QTest::newRow("no kind word: the case, met first") << QStringLiteral("гамма 2") << "Gamma 2 Case";
        QTest::newRow("collection by a russian map name") << QStringLiteral("коллекция мираж") << "The Mirage Collection";
        QTest::newRow("two russian words") << QStringLiteral("что падает из укуса змеи") << "Snakebite Case";
        QTest::newRow("soft sign spelling") << QStringLiteral("фальшион кейс") << "Falchion Case";
        // The capital Ё checks that case folding and the ё to е replacement work together.
        QTest::newRow("ё read as е") << QStringLiteral("кейс гидрЁ") << "Operation Hydra Case";
        QTest::newRow("a beginning of the name") << QStringLiteral("case snakeb") << "Snakebite Case";
        // Souvenir packages take part when the request asks for a souvenir. The same name without
        // that word finds nothing, as the next row shows.
        QTest::newRow("souvenir asked") << QStringLiteral("сувенирный набор ESL One Cologne 2014 Mirage")
                                        << "ESL One Cologne 2014 Mirage Souvenir Package";
        QTest::newRow("souvenir not asked") << QStringLiteral("ESL One Cologne 2014 Mirage") << "";
        // Once the talk is dropped, "ак" is all that remains, too short to be matched against
        // names.
        QTest::newRow("two letters left") << QStringLiteral("что в кейсе ак") << "";
        QTest::newRow("digits only") << QStringLiteral("кейс 2") << "";
        // Digits that no Gamma name carries reject the match, although the word itself fits.
        QTest::newRow("digits no name has") << QStringLiteral("кейс гамма 7") << "";
        QTest::newRow("far from every name") << QStringLiteral("кейс абракадабра") << "";
        QTest::newRow("talk only") << QStringLiteral("что выпадает из кейса") << "";
        QTest::newRow("empty") << QString() << "";
    }
    void findCase() {
        QFETCH(QString, text);
        QFETCH(QString, found);
        // Qualified because the slot of the same name hides the free function inside the class.
        const std::optional<QString> got = quandrel::findCase(text, shippedOrigins());
        QCOMPARE(got.value_or(QString()), found);
    }

    void findCaseOverFewOrigins() {
        SkinOriginMap origins;
        // An empty map has no names to compare, so the result is nullopt and not an error.
        QVERIFY(!quandrel::findCase(QStringLiteral("кейс гамма"), origins));
        origins.insert(QStringLiteral("A | B"), originIn({QStringLiteral("The Gamma Collection")}, {}));
        // A collection alone is found by a case word too: the kind only breaks ties.
        QCOMPARE(quandrel::findCase(QStringLiteral("кейс гамма"), origins), std::optional<QString>("The Gamma Collection"));
    }

    void coreAndDistance_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("same") << "gamma" << "gamma" << 0;
        // The swap is one letter replaced by another, m by n, and costs 1. Exchanging two
        // neighbours is not tested here.
        QTest::newRow("one swap") << "gamma" << "gamna" << 1;
        QTest::newRow("insert and delete") << "kilovat" << "kilovatt" << 1;
        QTest::newRow("empty") << "" << "abc" << 3;
        // No letter is shared, so 10 are replaced and 10 inserted, 20 in all. This shows that the
        // result is not capped at some limit.
        QTest::newRow("unbounded") << "abcdefghij" << "zzzzzzzzzzzzzzzzzzzz" << 20;
    }
    void coreAndDistance() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(caseDistance(a, b), distance);
        // The distance must not depend on which text comes first.
        QCOMPARE(caseDistance(b, a), distance);
    }

    void coreDropsTheTalk() {
        const QString dreams = caseCore(QStringLiteral("Dreams & Nightmares Case"));
        // The first core is checked just for being non-empty and then serves as the expected
        // value, so the test does not fix how the ampersand is treated.
        QVERIFY(!dreams.isEmpty());
        QCOMPARE(caseCore(QStringLiteral("Что выпадает из The Dreams & Nightmares Case")), dreams);
        // "Operation" is dropped along with "Case", so a request naming just "bravo" reduces to
        // the same core.
        QCOMPARE(caseCore(QStringLiteral("Operation Bravo Case")), QStringLiteral("bravo"));
        // With nothing but talk the core is empty. findCase relies on this to find nothing for
        // "что выпадает из кейса".
        QCOMPARE(caseCore(QStringLiteral("в кейсе")), QString());
    }

    void theRussianNamesInOrder() {
        // "революция" must not be read as "revolver", nor "кошмар" be left.
        QCOMPARE(withEnglishCaseNames(QStringLiteral(" кейс революция ")).simplified(), QStringLiteral("кейс revolution"));
        // The names are listed with е, so the ё spelling is left standing and "кошмары" alone is
        // replaced. With е, in the next line, the whole phrase becomes one name. Callers must
        // therefore replace ё beforehand.
        QCOMPARE(withEnglishCaseNames(QStringLiteral(" грёзы и кошмары ")).simplified(), QStringLiteral("грёзы и dreams nightmares"));
        QCOMPARE(withEnglishCaseNames(QStringLiteral(" грезы и кошмары ")).simplified(), QStringLiteral("dreams nightmares"));
        // A name is replaced as a whole word: "кэш" becomes "cache", but the same letters at the
        // start of "кэшбэк" stay. The outer spaces in these inputs give the first and last word a
        // space on both sides.
        QCOMPARE(withEnglishCaseNames(QStringLiteral(" кэш кэшбэк ")).simplified(), QStringLiteral("cache кэшбэк"));
    }

    // ---- contents ----

    void contentsOfAShippedCase() {
        const auto out = finish(caseCard({QStringLiteral("что в кейсе гамма 2"), QStringLiteral("что в кейсе гамма 2")}, live()));
        QVERIFY(out.ok());
        const IntentAnswer& a = *out.value;
        QCOMPARE(a.title, QStringLiteral("Gamma 2 Case: 47 предметов"));
        QCOMPARE(a.glyph, QStringLiteral("skins"));
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
        QCOMPARE(valueOf(a, QStringLiteral("Вышел")), QStringLiteral("<none>"));  // the shipped data has no dates
        QCOMPARE(valueOf(a, QStringLiteral("Коллекция")), QStringLiteral("The Gamma 2 Collection"));
        QCOMPARE(valueOf(a, QStringLiteral("StatTrak / Souvenir")), QStringLiteral("бывает / нет"));
        const QStringList lines = linesOf(a);
        // Headings are matched by their beginning, because the count in brackets depends on the
        // shipped data.
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("★ Ножи (")); }));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("Тайное (")); }));
        const QStringList steps = stepsOf(a);
        QCOMPARE(steps.size(), 4);
        QVERIFY(steps.first().startsWith(QLatin1Char('*')));
        QCOMPARE(steps.last(), QStringLiteral("В арбитраже>buying"));
        // The last step carries the container's name in its deal, so the arbitrage page it opens
        // can be narrowed to this case.
        QCOMPARE(a.steps.last().deal->container, std::optional<QString>("Gamma 2 Case"));
        QCOMPARE(a.steps.last().deal->label, QStringLiteral("Gamma 2 Case"));
        QCOMPARE(int(server().requests().size()), 0);  // all from the shipped data
    }

    // The texts are tried in order. "гм" has two letters and finds nothing, so the second text
    // decides.
    void contentsTriesTheSecondText() {
        const auto out = finish(caseCard({QStringLiteral("гм"), QStringLiteral("что выпадает из recoil case")}, live()));
        QVERIFY(out.ok());
        QVERIFY(out.value->title.startsWith(QStringLiteral("Recoil Case: ")));
    }

    // A name that is not recognised still gives a successful answer, with example requests as
    // steps. An error is kept for data that could not be had.
    void contentsOfAnUnknownCase() {
        const auto out = finish(caseCard({QStringLiteral("что в кейсе абракадабра"), QString()}, live()));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Не узнал кейс"));
        QCOMPARE(stepsOf(*out.value), (QStringList{"Recoil Case?что выпадает из Recoil Case", "Кейс Гамма 2?что в кейсе гамма 2"}));
    }

    void contentsGroups() {
        SkinOriginMap origins;
        // Seven knives, two more than a line lists. They get no rarity below, yet must land in the
        // knife group and not among the items without one.
        const QStringList knives{"Bayonet", "Flip Knife", "Gut Knife", "Karambit", "M9 Bayonet", "Huntsman Knife", "Bowie Knife"};
        for (const QString& k : knives) origins.insert(k + QStringLiteral(" | Fade"), originIn({}, {"Test Case"}));
        origins.insert(QStringLiteral("Sport Gloves | Vice"), originIn({}, {"Test Case"}));
        origins.insert(QStringLiteral("Hand Wraps | Slaughter"), originIn({}, {"Test Case"}));
        for (int i = 0; i < 7; ++i)
            origins.insert(QStringLiteral("P250 | Mil %1").arg(i), originIn({"The Test Collection"}, {"Test Case"}, 0));
        // This one skin sets two lines: its second collection is added to the collection line, and
        // its StatTrak flag is enough for the whole case to say "бывает".
        origins.insert(QStringLiteral("AWP | Top"), originIn({"The Test Collection", "The Other Collection"}, {"Test Case"}, wearFieldTested, true));
        // Left out of the rarities on purpose, so it must appear in the closing group and not
        // vanish from the list.
        origins.insert(QStringLiteral("MP7 | Nameless"), originIn({"The Test Collection"}, {"Test Case"}));
        SkinRarities rarities;
        // Gloves have a rarity here and are still grouped as gloves: the kind of item is decided
        // before the rarity.
        rarities.insert(QStringLiteral("Sport Gloves | Vice"), QStringLiteral("e"));
        rarities.insert(QStringLiteral("Hand Wraps | Slaughter"), QStringLiteral("e"));
        for (int i = 0; i < 7; ++i) rarities.insert(QStringLiteral("P250 | Mil %1").arg(i), QStringLiteral("m"));
        rarities.insert(QStringLiteral("AWP | Top"), QStringLiteral("co"));
        const IntentAnswer a = caseContentsAnswer(QStringLiteral("Test Case"), origins, rarities, SkinReleases{}, QDateTime::currentDateTime());
        // 7 knives, 2 gloves, 7 P250, 1 AWP and 1 MP7 make 18.
        QCOMPARE(a.title, QStringLiteral("Test Case: 18 предметов"));
        // Each group lists at most five names in alphabetical order and counts the rest: seven
        // knives give five names and "и ещё 2". Knives and gloves are shown by weapon name, other
        // items by full skin name. Groups with no items have no line.
        QCOMPARE(linesOf(a), (QStringList{
                                 "Коллекция — The Test Collection, The Other Collection",
                                 "StatTrak / Souvenir — бывает / нет",
                                 "★ Ножи (7): Bayonet, Bowie Knife, Flip Knife, Gut Knife, Huntsman Knife и ещё 2",
                                 "★ Перчатки (2): Hand Wraps, Sport Gloves",
                                 "Тайное (1): AWP | Top",
                                 "Армейское (7): P250 | Mil 0, P250 | Mil 1, P250 | Mil 2, P250 | Mil 3, P250 | Mil 4 и ещё 2",
                                 "Без редкости в справочнике (1): MP7 | Nameless",
                             }));
        // The AWP from the top rarity becomes a step that asks about the skin, and the arbitrage
        // step closes the list.
        QCOMPARE(stepsOf(a), (QStringList{"*AWP | Top?AWP | Top", "В арбитраже>buying"}));
    }

    void collectionLines_data() {
        QTest::addColumn<QStringList>("cases");  // of the collection's one skin
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("no case") << QStringList{} << "Кейс" << "нет";
        QTest::newRow("one case") << QStringList{"A Case"} << "Кейс" << "A Case";
        // More than one case switches to the plural label. Of the three cases, two are named.
        QTest::newRow("cases") << QStringList{"A Case", "B Case", "C Case"} << "Кейсы" << "A Case, B Case";
        // Souvenir packages arrive in the same list as cases but are told apart, and they are
        // counted instead of named: two packages give "2".
        QTest::newRow("souvenir packages only") << QStringList{"X 2019 Souvenir Package", "Y 2021 Souvenir Package"}
                                                << "Сувенирные наборы" << "2";
    }
    void collectionLines() {
        QFETCH(QStringList, cases);
        QFETCH(QString, label);
        QFETCH(QString, value);
        SkinOriginMap origins;
        // No wears are passed, which the last check of this test depends on.
        origins.insert(QStringLiteral("AK-47 | Thing"), originIn({"The Test Collection"}, cases, 0));
        SkinReleases releases;
        releases.collectionDates.insert(QStringLiteral("The Test Collection"), QDateTime(QDate(2019, 11, 18), QTime(0, 0), Qt::UTC));
        // The time of the request is passed in, so the answer does not depend on the day the test
        // runs.
        const IntentAnswer a = caseContentsAnswer(QStringLiteral("The Test Collection"), origins, {}, releases,
                                                  QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC));
        QCOMPARE(valueOf(a, label), value);
        // A collection's release line is labelled "Вышла", while the label looked up for a case is
        // "Вышел".
        QCOMPARE(valueOf(a, QStringLiteral("Вышла")), QStringLiteral("18.11.2019"));
        QCOMPARE(valueOf(a, QStringLiteral("StatTrak / Souvenir")), QStringLiteral("<none>"));  // no wears known
    }

    void anEmptyContainer() {
        // A name that no skin refers to gives a card saying so, without the arbitrage step that a
        // filled case ends with.
        const IntentAnswer a = caseContentsAnswer(QStringLiteral("Nothing Case"), SkinOriginMap{}, {}, {}, QDateTime::currentDateTime());
        QCOMPARE(a.title, QStringLiteral("Nothing Case: в справочнике пусто"));
        QVERIFY(a.steps.isEmpty());
    }

    void aGoneStoreFailsTheBuilder() {
        const IntentAnswer waiting = caseCard({QStringLiteral("кейс гамма")}, live());
        // The waiting card outlives the ShellLive it was made from, as happens when the user
        // leaves before the answer is ready. Its later step has to notice that and end with an
        // error; using the old reference would touch a destroyed object.
        _f.live.reset();
        QVERIFY(finish(waiting).error);
    }

    // ---- price ----

    void priceOfACase() {
        const char* name = "Recoil Case";
        Json rec = liveRec(name, 12.5, 9000);
        // Replaces the sale price and currency that liveRec filled in, so both ends of the
        // arbitrage line, 9000 and 11000, are known to the test.
        rec["expectedSaleMinor"] = 11000;
        rec["currency"] = "RUB";
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({rec}));
        // Our own price in the row is 9000, lower than the rival's 10500. The card has to show the
        // rival's.
        server().answerJson("GET", "/items/board", board({boardRow(name, 10500, 4, 2)}));
        server().answerJson("GET", "/items/steam-market-price", steamPrice(name, 131.5));
        server().answerJson("POST", "/items/external-prices", lisPrice(name, 9400));
        server().answerJson("POST", "/items/venue-links",
                            Json{{"links", Json{{name, Json{{"market", "https://market.csgo.com/x"},
                                                            {"lis", "javascript:alert(1)"},
                                                            {"steam", "https://steamcommunity.com/market/x"}}}}}});
        // The surrounding spaces and the empty second text must not hinder the search.
        const auto out = finish(casePriceCard({QStringLiteral(" recoil case "), QString()}, live()));
        QVERIFY(out.ok());
        const IntentAnswer& a = *out.value;
        QCOMPARE(a.title, QStringLiteral("Recoil Case"));
        // The order of the lines is part of the check. Four pieces are held and two listed, and
        // the card says 4, so the two counts are not added up.
        QCOMPARE(linesOf(a), (QStringList{
                                 "lis-skins — " + rub(9400),
                                 "Маркет: самая дешёвая не наша — " + rub(10500),
                                 "Steam — " + rub(13150),
                                 lineText(GainLine{"Арбитраж: купить → продать", rub(9000) + " → " + rub(11000), ShellLive::pct(12.5), false}),
                                 "У вас — 4 шт",
                             }));
        // The address that is not http(s) gives no button.
        QCOMPARE(stepsOf(a), (QStringList{"*Маркет", "Steam", "Что выпадает?что выпадает из Recoil Case"}));
        QCOMPARE(a.steps.first().url, std::optional<QString>("https://market.csgo.com/x"));
    }

    void priceWithoutABoardRow() {
        const char* name = "Recoil Case";
        // A negative profit is a valid value and must be shown, unlike a negative price.
        Json rec = liveRec(name, -4, 9000);
        rec["expectedSaleMinor"] = 8600;
        rec["currency"] = "USD";
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({rec}));
        // With no rival price, the market line falls back to the expected sale price of 8600. That
        // comes from the recommendation, so it must be shown in its USD and not in the board's
        // RUB.
        server().answerJson("GET", "/items/board", board({boardRow(name, std::nullopt, 0, 3)}, "RUB"));
        // Three of the five sources fail. Each failure costs its own lines or buttons, and the
        // card as a whole still succeeds.
        server().answer("GET", "/items/steam-market-price", Reply::empty(500));
        server().answer("POST", "/items/external-prices", Reply::empty(500));
        server().answer("POST", "/items/venue-links", Reply::empty(500));
        const auto out = finish(casePriceCard({QStringLiteral("recoil case")}, live()));
        QVERIFY(out.ok());
        const QString usd = moneyText(8600, QStringLiteral("USD"));
        // Nothing is held but three are listed, and the card still counts them as 3 owned.
        QCOMPARE(linesOf(*out.value), (QStringList{
                                          "Маркет: продаётся по — " + usd,
                                          lineText(GainLine{"Арбитраж: купить → продать",
                                                            moneyText(9000, QStringLiteral("USD")) + " → " + usd, ShellLive::pct(-4), true}),
                                          "У вас — 3 шт",
                                      }));
        // Fixes the gain line as the second one: std::get throws if another kind of line stands
        // there.
        QCOMPARE(std::get<GainLine>(out.value->lines.at(1)).falling, true);
        // The links request failed, so the one step left is the one that needs no address.
        QCOMPARE(stepsOf(*out.value), (QStringList{"Что выпадает?что выпадает из Recoil Case"}));
    }

    void priceOfNothingAnywhere() {
        // Wrong-kind answers and prices below zero read as absent.
        server().answerJson("GET", "/items/buy-recommendations", Json{{"recommendations", "many"}});
        // Both the rival price and the held count are negative, and nothing is listed, so neither
        // a market line nor an owned count may appear.
        server().answerJson("GET", "/items/board", board({boardRow("Recoil Case", -500, -2, 0)}));
        server().answerJson("GET", "/items/steam-market-price", steamPrice("Recoil Case", -3));
        server().answerJson("POST", "/items/external-prices", Json::array());
        server().answerJson("POST", "/items/venue-links", Json{{"links", 7}});
        const auto out = finish(casePriceCard({QStringLiteral("recoil case")}, live()));
        QVERIFY(out.ok());
        // The server answered every request, so this is a finished card with one sentence, not an
        // error.
        QCOMPARE(linesOf(*out.value), QStringList{"Цен по нему сейчас нет нигде."});
    }

    void priceOfACollectionOrNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        // A collection is recognised but cannot be bought as an item, so the card explains that
        // and leads to its contents.
        QTest::newRow("collection") << QStringLiteral("коллекция мираж") << "The Mirage Collection — коллекция, а не предмет"
                                    << QStringList{"*Что в ней?что выпадает из The Mirage Collection",
                                                   "Recoil Case?сколько стоит Recoil Case", "Лучшие кейсы?лучшие кейсы"};
        QTest::newRow("unknown") << QStringLiteral("кейс абракадабра") << "Не узнал кейс"
                                 << QStringList{"Recoil Case?сколько стоит Recoil Case", "Лучшие кейсы?лучшие кейсы"};
    }
    void priceOfACollectionOrNothing() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        const auto out = finish(casePriceCard({text}, live()));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, title);
        QCOMPARE(stepsOf(*out.value), steps);
        // The name is settled before anything is fetched, so neither row may cost a request.
        QCOMPARE(int(server().requests().size()), 0);
    }

    // ---- history ----

    void historyOfACase() {
        // Prices run from 10000 to 12000, a rise of 2000 on 10000, which is the 20 percent
        // expected in the title.
        server().answerJson("GET", "/items/price-history", snapshotsOf(5, 10000, 500));
        const IntentAnswer waiting =
            caseHistoryCard({QStringLiteral("как менялась цена кейса recoil за неделю")}, QStringLiteral("как менялась цена кейса recoil за неделю"), live());
        // The waiting card already names the period, before the case is looked up or any data has
        // come.
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, как менялась цена кейса за неделю…"));
        QCOMPARE(waiting.glyph, QStringLiteral("analytics"));
        const auto out = finish(waiting);
        QVERIFY(out.ok());
        QCOMPARE(server().last().queryValue("hashName"), QStringLiteral("Recoil Case"));
        // "за неделю" in the request has to reach the server as 7 days.
        QCOMPARE(server().last().queryValue("days"), QStringLiteral("7"));
        QCOMPARE(out.value->title, QStringLiteral("Recoil Case: ") + percentText(20) + QStringLiteral(" за неделю"));
        // The week just shown is not offered again; the other two periods are, each as a full
        // request with the case's name in it.
        QCOMPARE(stepsOf(*out.value), (QStringList{"*Цены сейчас?сколько стоит Recoil Case", "График продаж",
                                                   "За месяц?как менялась цена Recoil Case за месяц",
                                                   "За 3 месяца?как менялась цена Recoil Case за 3 месяца"}));
        const QStringList lines = linesOf(*out.value);
        QCOMPARE(lines.last(), QStringLiteral("По данным: самая дешёвая цена на маркете, не наша · 5 замеров"));
    }

    void aLongHistoryIsThinned() {
        // One price per snapshot, from 10000 to 19999, so a point of the chart tells which
        // snapshot it came from.
        server().answerJson("GET", "/items/price-history", snapshotsOf(10000, 10000, 1));
        const auto out = finish(caseHistoryCard({QStringLiteral("график цены recoil case")}, QStringLiteral("график цены recoil case"), live()));
        QVERIFY(out.ok());
        // The chart is the second line. get_if gives null for another kind of line, so the pointer
        // is checked before it is used.
        const auto* chart = std::get_if<ChartLine>(&out.value->lines.at(1));
        QVERIFY(chart);
        // 10000 snapshots are reduced to 48 points, and the first and last must survive so that
        // the chart still shows the true start and end.
        QCOMPARE(chart->points.size(), 48);
        QCOMPARE(chart->points.first(), 10000.0);
        QCOMPARE(chart->points.last(), 19999.0);
    }

    void historyWithoutPoints() {
        // A single snapshot shows no change, so the card says there is no history but still
        // reports that one price.
        server().answerJson("GET", "/items/price-history", snapshotsOf(1, 10000, 0));
        const auto out = finish(caseHistoryCard({QStringLiteral("динамика цен кейса recoil")}, QStringLiteral("динамика цен кейса recoil"), live()));
        QVERIFY(out.ok());
        // The request names no period, and a month is taken.
        QCOMPARE(out.value->title, QStringLiteral("По Recoil Case за месяц истории нет"));
        QVERIFY(linesOf(*out.value).first().startsWith(QStringLiteral("Есть один замер: ")));
    }

    void historyOfACollectionOrNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("collection") << QStringLiteral("как менялась цена коллекции мираж");
        QTest::newRow("unknown") << QStringLiteral("как менялась цена кейса абракадабра");
    }
    void historyOfACollectionOrNothing() {
        QFETCH(QString, text);
        const auto out = finish(caseHistoryCard({text}, text, live()));
        QVERIFY(out.ok());
        // The history card treats a collection like an unknown name, while the price card has a
        // card of its own for it.
        QCOMPARE(out.value->title, QStringLiteral("Не узнал кейс"));
        QCOMPARE(stepsOf(*out.value), QStringList{"Recoil Case за месяц?как менялась цена Recoil Case за месяц"});
        QCOMPARE(int(server().requests().size()), 0);
    }

    void aFailedHistoryFailsTheBuilder() {
        server().answer("GET", "/items/price-history", Reply::empty(500));
        const QString text = QStringLiteral("как менялась цена recoil case");
        // Here there is a single source, so its failure is passed on as an error. The price card,
        // with five, goes on with whatever arrived.
        QVERIFY(finish(caseHistoryCard({text}, text, live())).error);
    }
};

QUANDREL_TEST(CasesTest);
#include "tst_cases.moc"

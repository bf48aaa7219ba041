// A venue offer's small records: the ladder and the copies up to a price, the Tradeit progress
// line, the lenient venue record and delivery, the re-check, the label and the scorecard.
#include <QtTest>

#include "models/venue_offer.h"
#include "test_registry.h"

using namespace quandrel;

// Nearly every pair here works the Qt Test way: the `_data` slot fills a table, then the slot of
// the same name runs once per row and fetches its cells by column name and type. A column's name
// and type therefore have to match its QFETCH exactly. Absent results are coded inside the
// columns, as -1 or an empty text.
class VenueOfferTest final : public QObject {
    Q_OBJECT

    static VenueOffer offerWith(const char* extra) {
        // Lays the keys of `extra` over a complete minimal offer, replacing those of the same
        // name, so a test spells out just the field it is about. `{}` leaves the offer as it is,
        // and a JsonReadError from the read passes through to the calling test.
        Json o = Json::parse(R"({"venue":"tradeit","costMinor":1000,"netProfitMinor":120,"percent":12})");
        const Json more = Json::parse(extra);
        for (auto it = more.begin(); it != more.end(); ++it) o[it.key()] = it.value();
        return VenueOffer::fromJson(o);
    }

private Q_SLOTS:
    void ladders_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("steps");  // -1: none
        QTest::newRow("two steps") << "[[1000, 2], [1200, 5]]" << 2;
        // One bad step refuses the whole ladder, not just that step. Prices must rise strictly, so
        // 1000 followed by 1000 is refused just like 1000 followed by 900.
        QTest::newRow("equal prices") << "[[1000, 2], [1000, 5]]" << -1;
        QTest::newRow("falling price") << "[[1000, 2], [900, 1]]" << -1;
        QTest::newRow("no copies") << "[[1000, 0]]" << -1;
        QTest::newRow("short step") << "[[1000, 2], [1200]]" << -1;
        QTest::newRow("empty") << "[]" << -1;
        // Both figures are cut, not rounded: 1000.9 becomes 1000 and 2.5 becomes 2. The third
        // element is ignored, whatever its kind.
        QTest::newRow("fractions cut, extras ignored") << "[[1000.9, 2.5, true]]" << 1;
        QTest::newRow("text price") << R"([["1000", 2]])" << -1;
        QTest::newRow("not a list") << R"({"1000":2})" << -1;
        QTest::newRow("step not a list") << "[1000]" << -1;
        // 1e300 is a valid JSON number but has no 64-bit integer value, so the ladder is refused
        // instead of holding a converted figure.
        QTest::newRow("price beyond 64 bits") << "[[1e300, 2]]" << -1;
        QTest::newRow("null") << "null" << -1;
    }
    void ladders() {
        QFETCH(QString, value);
        QFETCH(int, steps);
        const auto ladder = ladderFromJson(parseJson(value.toUtf8()));
        // -1 stands for "no ladder", which keeps it apart from a ladder with no steps: if `[]`
        // were read as an empty ladder, this would give 0 and the "empty" row would fail.
        QCOMPARE(ladder ? int(ladder->size()) : -1, steps);
        // The row is recognised by the beginning of its text, so the literal in the table and this
        // prefix have to change together.
        if (value.startsWith(QStringLiteral("[[1000.9"))) QCOMPARE(ladder->first(), (LadderStep{1000, 2}));
        // An offer never fails on its ladder.
        Json o = Json::parse(R"({"venue":"tradeit","costMinor":1000,"netProfitMinor":120,"percent":12})");
        o["ladder"] = parseJson(value.toUtf8());
        // No row expects 0, so `steps > 0` means that a ladder was read. The "null" row also
        // covers an offer whose ladder key is present but null.
        QCOMPARE(bool(VenueOffer::fromJson(o).ladder), steps > 0);
    }

    void copiesUpTo_data() {
        QTest::addColumn<bool>("capped");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<bool>("exact");
        QTest::newRow("open 1100") << false << qint64(1100) << qint64(2) << true;
        QTest::newRow("open 999") << false << qint64(999) << qint64(0) << true;
        // The limit is inclusive and copies add up over the steps: 1200 takes both, 2 + 5 = 7,
        // while 1100 stops after the first with 2, and 999 reaches none, which is an exact 0.
        QTest::newRow("open 1200") << false << qint64(1200) << qint64(7) << true;
        QTest::newRow("capped 1100") << true << qint64(1100) << qint64(2) << true;
        // A capped ladder gives an exact count only while one of its steps still lies above the
        // limit. At 1100 the 1200 step does, so 2 is exact; at 1200 the last step is used up, so 7
        // comes back marked as not exact.
        QTest::newRow("capped 1200") << true << qint64(1200) << qint64(7) << false;
    }
    void copiesUpTo() {
        QFETCH(bool, capped);
        QFETCH(qint64, limit);
        QFETCH(qint64, copies);
        QFETCH(bool, exact);
        const auto offer = offerWith(capped ? R"({"ladder":[[1000,2],[1200,5]],"ladderCapped":true})"
                                            : R"({"ladder":[[1000,2],[1200,5]]})");
        QCOMPARE(offer.copiesUpTo(limit), std::optional(std::pair{copies, exact}));
    }

    void copiesUpToEdges() {
        // Without a ladder there is no answer at all, which differs from the 0 copies given when
        // the limit is below the first step.
        QVERIFY(!offerWith("{}").copiesUpTo(5000));
        // Two steps of the largest count do not fit one figure: none rather than a wrapped sum.
        const auto huge = offerWith(R"({"ladder":[[1,9223372036854775807],[2,9223372036854775807]]})");
        QVERIFY(!huge.copiesUpTo(5));
        // A limit of 1 takes the first step alone, so nothing is added and the largest count is
        // still a valid answer. Only the sum of the two steps is refused.
        QCOMPARE(huge.copiesUpTo(1), std::optional(std::pair{qint64(9223372036854775807), true}));
    }

    void tradeitLines_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");  // empty: none
        QTest::newRow("59 s") << R"({"read":40,"total":100,"etaSeconds":59})"
                              << "прочитано 40 из 100 копий, остальные ~59 с";
        // From 60 s on the wait is told in minutes, rounded up: 60 s gives 1 and 61 s gives 2,
        // while 59 s stays in seconds.
        QTest::newRow("61 s") << R"({"read":40,"total":100,"etaSeconds":61})"
                              << "прочитано 40 из 100 копий, остальные ~2 мин";
        QTest::newRow("60 s") << R"({"read":40,"total":100,"etaSeconds":60})"
                              << "прочитано 40 из 100 копий, остальные ~1 мин";
        QTest::newRow("no eta") << R"({"read":1,"total":2})" << "прочитано 1 из 2 копий — цены остальных уточняются";
        QTest::newRow("all read") << R"({"read":100,"total":100})" << "прочитаны все копии: 100";
        // 9223372036854775807 / 60 is 153722867280912930 with 7 left over, so rounding up ends in
        // 931. Adding 59 before dividing would overflow a signed 64-bit integer, so the rounding
        // has to be done another way.
        QTest::newRow("largest eta") << R"({"read":0,"total":5,"etaSeconds":9223372036854775807})"
                                     << "прочитано 0 из 5 копий, остальные ~153722867280912931 мин";
        QTest::newRow("total 1") << R"({"read":0,"total":1})" << "";
    }
    void tradeitLines() {
        QFETCH(QString, value);
        QFETCH(QString, line);
        const auto read = TradeitRead::from(parseJson(value.toUtf8()));
        // Every row must give a record, even one that has no line to show: a total of 1 is read
        // and merely has no text, while a total of 0 gives no record in the next table.
        QVERIFY(read);
        QCOMPARE(read->text().value_or(QString()), line);
    }

    void tradeitReads_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("outcome");  // 1 record, 0 none, -1 the answer fails
        QTest::newRow("read only") << R"({"read":5})" << 0;
        QTest::newRow("total 0") << R"({"read":5,"total":0})" << 0;
        QTest::newRow("not an object") << "[5,9]" << 0;
        QTest::newRow("read text") << R"({"read":"5","total":9})" << -1;
        // The missing total alone would mean "no record", yet the text in etaSeconds fails the
        // read. The kinds of the other fields thus have to be checked before the absent total ends
        // it.
        QTest::newRow("eta text without total") << R"({"read":5,"etaSeconds":"x"})" << -1;
        QTest::newRow("risk fraction") << R"({"read":5,"total":9,"priceRiskPercent":0.5,"priceAgeMin":3.7})" << 1;
    }
    void tradeitReads() {
        QFETCH(QString, value);
        QFETCH(int, outcome);
        int got = 0;
        // Folding the exception into -1 lets one table hold all three outcomes. Just JsonReadError
        // is caught, so an exception of another type is not mistaken for an expected failure.
        try {
            got = TradeitRead::from(parseJson(value.toUtf8())) ? 1 : 0;
        } catch (const JsonReadError&) {
            got = -1;
        }
        QCOMPARE(got, outcome);
    }

    void venueRecords_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("outcome");  // 1 record, 0 none, -1 the answer fails
        QTest::newRow("without copies") << R"({"perThousand":12.5})" << 0;
        QTest::newRow("text per thousand") << R"({"perThousand":"12","copies":3})" << 0;
        QTest::newRow("not an object") << "12.5" << 0;
        QTest::newRow("complete") << R"({"perThousand":12.5,"copies":3})" << 1;
        // perThousand and copies have to be numbers or there is no record, but soldCopies and
        // costOverQuote of a wrong kind do no harm to the rest.
        QTest::newRow("lenient figures") << R"({"perThousand":1,"copies":3,"soldCopies":"x","costOverQuote":[]})" << 1;
        // From here on the wrong kinds do throw: venue must be a text, costOverQuoteWeeks a list,
        // and a wrong field inside a single week fails the whole record.
        QTest::newRow("venue number") << R"({"perThousand":1,"copies":3,"venue":5})" << -1;
        QTest::newRow("weeks not a list") << R"({"perThousand":1,"copies":3,"costOverQuoteWeeks":{}})" << -1;
        QTest::newRow("week pairs text")
            << R"({"perThousand":1,"copies":3,"costOverQuoteWeeks":[{"week":"w","costOverQuote":1,"pairs":"2"}]})" << -1;
    }
    void venueRecords() {
        QFETCH(QString, value);
        QFETCH(int, outcome);
        int got = 0;
        try {
            got = VenueRecord::fromJson(parseJson(value.toUtf8())) ? 1 : 0;
        } catch (const JsonReadError&) {
            got = -1;
        }
        QCOMPARE(got, outcome);
    }

    void venueRecordDefaultsAndShown() {
        const auto r = VenueRecord::fromJson(Json::parse(R"({"perThousand":-1.5,"copies":2.5,"shown":null})"));
        QVERIFY(r && r->shown);
        // Copies are rounded here, 2.5 to 3, whereas a ladder step cuts 2.5 to 2.
        QCOMPARE(r->copies, 3);
        QVERIFY(r->venue.isEmpty() && !r->soldCopies && r->costOverQuoteWeeks.isEmpty());
        QVERIFY(!VenueRecord::fromJson(Json::parse(R"({"perThousand":1,"copies":1,"shown":false})"))->shown);
        // Only a literal false hides a record. A null, a missing key or a number such as 0 leaves
        // it shown.
        QVERIFY(VenueRecord::fromJson(Json::parse(R"({"perThousand":1,"copies":1,"shown":0})"))->shown);
    }

    void deliveries() {
        QVERIFY(!VenueDelivery::fromJson(Json::parse(R"({"pairs":3})")));
        // medianMinutes decides whether there is a delivery: missing or given as text, there is
        // none. The other figures fall back to 0 when they are of a wrong kind, null or missing,
        // as the last record shows.
        QVERIFY(!VenueDelivery::fromJson(Json::parse(R"({"medianMinutes":"30"})")));
        QVERIFY(!VenueDelivery::fromJson(Json::parse("[30]")));
        const auto d = VenueDelivery::fromJson(Json::parse(R"({"medianMinutes":30,"pairs":"8","p90Hours":null})"));
        QVERIFY(d);
        QCOMPARE(d->pairs, 0);
        QCOMPARE(d->p90Hours, 0.0);
        QCOMPARE(d->lateShare, 0.0);
    }

    void checks() {
        const auto gone = offerWith(R"({"check":{"before":3}})");
        QVERIFY(gone.check);
        // A check without a time, or with a text that is not one, gets the epoch as its time and
        // is still kept.
        QCOMPARE(gone.check->at.toMSecsSinceEpoch(), 0);
        QCOMPARE(gone.check->still, 0);
        QCOMPARE(gone.check->reserved, 0);
        QVERIFY(gone.goneAtCheck());
        QCOMPARE(offerWith(R"({"check":{"before":3,"at":"soon"}})").check->at.toMSecsSinceEpoch(), 0);
        // Gone means that copies were there before and the check brought no current price. A price
        // of 900 now, or 0 copies before, each rules it out.
        QVERIFY(!offerWith(R"({"check":{"before":3,"priceNowMinor":900}})").goneAtCheck());
        QVERIFY(!offerWith(R"({"check":{"before":0}})").goneAtCheck());
        QVERIFY(!offerWith("{}").goneAtCheck());
        // A number in `at` fails the whole offer, unlike the unreadable text "soon" above.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)offerWith(R"({"check":{"at":5}})"));
    }

    void labels_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("label");
        QTest::newRow("tradeit") << "tradeit" << "Tradeit";
        QTest::newRow("lis-skins") << "lis-skins" << "Lis-skins";
        QTest::newRow("waxpeer") << "waxpeer" << "Waxpeer";
        QTest::newRow("avan") << "avan" << "Avan";
        QTest::newRow("aim-market") << "aim-market" << "Aim Market";
        QTest::newRow("capitalised stays") << "Tradeit" << "Tradeit";
        // A venue the label table does not know is shown exactly as it came, without a capital.
        QTest::newRow("unknown stays") << "skinport" << "skinport";
    }
    void labels() {
        QFETCH(QString, venue);
        QFETCH(QString, label);
        Json o = Json::parse(R"({"costMinor":1,"netProfitMinor":1,"percent":1})");
        o["venue"] = venue.toStdString();
        QCOMPARE(VenueOffer::fromJson(o).label(), label);
    }

    void scorecard() {
        const auto s = VenueScorecard::fromJson(Json::parse(R"({"enabled":"yes","minCopies":"x","venues":[
            {"venue":"waxpeer","perThousand":4,"copies":10},{"perThousand":"x","copies":1},5,
            {"venue":"waxpeer","perThousand":9,"copies":11}]})"));
        QVERIFY(!s.enabled);
        // Four entries come in and two stay: the one whose perThousand is a text and the bare 5
        // are dropped without failing the list. "yes" does not count as true, and a text in
        // minCopies does not fail the read.
        QCOMPARE(s.venues.size(), 2);
        // With two records for one venue the first wins, hence 4 and not 9.
        QCOMPARE(s.of(QStringLiteral("waxpeer"))->perThousand, 4.0);
        QVERIFY(!s.of(QStringLiteral("avan")));
        QVERIFY(VenueScorecard::fromJson(Json::parse(R"({"enabled":true})")).enabled);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)VenueScorecard::fromJson(Json::parse(R"({"venues":{}})")));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output has to be included after it,
// as below; without that its meta-object code would not be compiled in here.
QUANDREL_TEST(VenueOfferTest);
#include "tst_venue_offer.moc"

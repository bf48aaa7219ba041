// The marks: when a lenient mark exists, what the strict ones refuse, their defaults, and the
// saturation sentence.
#include <QtTest>

#include "models/mark_records.h"
#include "test_registry.h"

using namespace quandrel;

// Two families of marks are checked. A lenient mark that lacks what it needs simply doesn't exist,
// so its reader gives an optional. A strict one gives a full record with defaults, and throws
// JsonReadError on a key of the wrong kind. They also differ in whole numbers: lenient ones are
// rounded, strict ones are cut.
class MarkRecordsTest final : public QObject {
    Q_OBJECT

    // Whether the named lenient mark reads from the value; throws where a strict key refuses.
    static bool markExists(const QString& mark, const Json& v) {
        // The cast keeps only whether there is a mark. That lets readers with different result
        // types share one table; the field values are checked in lenientDefaultsAndFields.
        if (mark == "gem") return bool(GemMark::fromJson(v));
        if (mark == "promiseMisses") return bool(PromiseMisses::fromJson(v));
        if (mark == "promiseRange") return bool(PromiseRange::fromJson(v));
        if (mark == "lisPick") return bool(LisPick::fromJson(v));
        if (mark == "pressedAgo") return bool(PressedAgo::fromJson(v));
        if (mark == "casePresence") return bool(CasePresence::fromJson(v));
        if (mark == "cyclePhase") return bool(CycleMark::fromJson(v));
        if (mark == "sweepEcho") return bool(SweepEcho::fromJson(v));
        if (mark == "alfaWeek") return bool(AlfaWeek::fromJson(v));
        if (mark == "oddSales") return bool(OddSales::fromJson(v));
        if (mark == "storePaid") return bool(StorePaid::fromJson(v));
        if (mark == "statTrakPair") return bool(StatTrakPair::fromJson(v));
        if (mark == "gapSource") return bool(GapSource::fromJson(v));
        if (mark == "orderSupport") return bool(OrderSupportMark::fromJson(v));
        if (mark == "copiesDays") return bool(CopiesDays::fromJson(v));
        if (mark == "demand") return bool(DemandMark::fromJson(v));
        if (mark == "whale") return bool(WhaleMark::fromJson(v));
        if (mark == "wall") return bool(WallTime::fromJson(v));
        if (mark == "fx") return bool(fxMarkText(v));
        // A misspelt name in the table stops the run, so it can't pass unnoticed as a mark that
        // doesn't exist.
        qFatal("unknown mark");
    }

private Q_SLOTS:
    void lenientMarks_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("exists");
        // The rows set the limits: at least 3 misses, and no more misses than the total. Two of
        // ten are too few, three of two are impossible, and three of three is the smallest
        // accepted pair.
        QTest::newRow("misses 2 of 10") << "promiseMisses" << R"({"misses":2,"of":10})" << false;
        QTest::newRow("misses 3 of 2") << "promiseMisses" << R"({"misses":3,"of":2})" << false;
        QTest::newRow("misses 3 of 3") << "promiseMisses" << R"({"misses":3,"of":3})" << true;
        // Rounding comes before the limit: 2.5 becomes 3 and so passes.
        QTest::newRow("misses 2.5 rounds to 3") << "promiseMisses" << R"({"misses":2.5,"of":3})" << true;
        QTest::newRow("range without mid") << "promiseRange" << R"({"low":1,"high":3})" << false;
        // A sold percent above 100 doesn't cost the range its mark, because only low, mid and high
        // are needed for it.
        QTest::newRow("range sold 120") << "promiseRange" << R"({"low":1,"mid":2,"high":3,"soldPercent":120})" << true;
        QTest::newRow("lis copies 1") << "lisPick" << R"({"copies":1,"short":"s","text":"t"})" << false;
        // Rounded to 2, this is just enough; a single copy in the row above isn't.
        QTest::newRow("lis copies 2.4") << "lisPick" << R"({"copies":2.4,"short":"s","text":"t"})" << true;
        QTest::newRow("lis empty short") << "lisPick" << R"({"copies":4,"short":"","text":"t"})" << false;
        QTest::newRow("pressed negative") << "pressedAgo" << R"({"hours":-1,"text":"t"})" << false;
        // Zero hours are a valid age, and only a negative one is refused.
        QTest::newRow("pressed 0") << "pressedAgo" << R"({"hours":0,"text":"t"})" << true;
        // The sites may be missing, but the text may not be empty. The row marks ask for more and
        // skip a presence without sites.
        QTest::newRow("cases text only") << "casePresence" << R"({"text":"t"})" << true;
        QTest::newRow("cases empty text") << "casePresence" << R"({"text":"","sites":["a"]})" << false;
        QTest::newRow("cycle mid") << "cyclePhase" << R"({"phase":"mid","short":"s","text":"t"})" << false;
        // The phase is compared exactly, capitals included.
        QTest::newRow("cycle High") << "cyclePhase" << R"({"phase":"High","short":"s","text":"t"})" << false;
        QTest::newRow("cycle high") << "cyclePhase" << R"({"phase":"high","short":"s","text":"t"})" << true;
        // A number written as text isn't converted and counts as missing, so the mark doesn't
        // exist.
        QTest::newRow("echo days text") << "sweepEcho" << R"({"daysToEcho":"3","text":"t"})" << false;
        QTest::newRow("echo 0 days") << "sweepEcho" << R"({"daysToEcho":0,"text":"t"})" << true;
        // The share must lie above 0 and may reach 1. The sales must be above zero too, as the row
        // with a share of 0.5 shows.
        QTest::newRow("alfa share 0") << "alfaWeek" << R"({"share":0,"sales":5})" << false;
        QTest::newRow("alfa share 1") << "alfaWeek" << R"({"share":1,"sales":5})" << true;
        QTest::newRow("alfa share 1.2") << "alfaWeek" << R"({"share":1.2,"sales":5})" << false;
        QTest::newRow("alfa half, no sales") << "alfaWeek" << R"({"share":0.5,"sales":0})" << false;
        QTest::newRow("odd 0 days") << "oddSales" << R"({"days":0})" << false;
        QTest::newRow("odd 1 day") << "oddSales" << R"({"days":1})" << true;
        QTest::newRow("store median 0") << "storePaid" << R"({"medianMinor":0})" << false;
        QTest::newRow("store median 1") << "storePaid" << R"({"medianMinor":1})" << true;
        // The name of the pair may be empty, but the deviation is needed.
        QTest::newRow("pair empty name") << "statTrakPair" << R"({"pairName":"","devPercent":3})" << true;
        QTest::newRow("pair without dev") << "statTrakPair" << R"({"pairName":"x"})" << false;
        QTest::newRow("gap steady") << "gapSource" << R"({"source":"steady"})" << true;
        QTest::newRow("gap other") << "gapSource" << R"({"source":"Market"})" << false;
        QTest::newRow("support no text") << "orderSupport" << R"({"short":"s"})" << false;
        QTest::newRow("queue 0 copies") << "copiesDays" << R"({"copies":0,"days":2})" << false;
        QTest::newRow("queue without days") << "copiesDays" << R"({"copies":3})" << false;
        // The days only have to be there and may even be negative; the copies must be above zero.
        QTest::newRow("queue") << "copiesDays" << R"({"copies":3,"days":-1})" << true;
        QTest::newRow("demand storm") << "demand" << R"({"regime":"storm","text":"t"})" << false;
        QTest::newRow("demand drought") << "demand" << R"({"regime":"drought","text":"t"})" << true;
        QTest::newRow("whale") << "whale" << R"({"text":"t"})" << true;
        QTest::newRow("whale empty") << "whale" << R"({"text":""})" << false;
        QTest::newRow("wall 0") << "wall" << R"({"copies":0})" << false;
        // Rounding lifts 0.6 to one copy, so the wall exists, while zero copies give none.
        QTest::newRow("wall 0.6") << "wall" << R"({"copies":0.6})" << true;
        QTest::newRow("gem no cost") << "gem" << R"({"text":"t"})" << false;
        // The cost has to be a number, so the text "1" is as good as none.
        QTest::newRow("gem text cost") << "gem" << R"({"text":"t","costMinor":"1"})" << false;
        QTest::newRow("fx rate") << "fx" << R"({"verdict":"rate","text":"t"})" << false;
        QTest::newRow("fx mixed empty") << "fx" << R"({"verdict":"mixed","text":""})" << false;
        QTest::newRow("fx fx") << "fx" << R"({"verdict":"fx","text":"t"})" << true;
        // This list repeats the names known to markExists. A new mark has to be added to both, or
        // it misses the rows with unfit values.
        const QStringList all{"gem",       "promiseMisses", "promiseRange", "lisPick", "pressedAgo", "casePresence",
                              "cyclePhase", "sweepEcho",    "alfaWeek",     "oddSales", "storePaid", "statTrakPair",
                              "gapSource", "orderSupport",  "copiesDays",   "demand",   "whale",     "wall",
                              "fx"};
        // Crosses the 19 marks with seven values that can't hold the needed keys, which makes 133
        // rows. It also proves that the readers take any kind of JSON value, not only objects, and
        // answer with no mark instead of throwing.
        for (const QString& m : all)
            for (const char* v : {"null", "5", R"("text")", "[]", "{}", "true", "1e308"})
                QTest::addRow("%s from %s", qPrintable(m), v) << m << QString::fromLatin1(v) << false;
    }
    void lenientMarks() {
        QFETCH(QString, mark);
        QFETCH(QString, value);
        QFETCH(bool, exists);
        // The value is parsed here and not in the table, so a row that isn't valid JSON fails
        // under its own name.
        QCOMPARE(markExists(mark, parseJson(value.toUtf8())), exists);
    }

    void lenientDefaultsAndFields() {
        // The days have defaults that differ by mark: 14 for the store price and 2 for the source
        // of the gap.
        QCOMPARE(StorePaid::fromJson(Json::parse(R"({"medianMinor":5})"))->days, 14);
        QCOMPARE(GapSource::fromJson(Json::parse(R"({"source":"market"})"))->days, 2);
        const auto gem = GemMark::fromJson(Json::parse(R"({"text":"гем","costMinor":1})"));
        QCOMPARE(gem->venue, QStringLiteral("avan"));
        QCOMPARE(gem->phaseLabel, QStringLiteral("gem"));
        // Lenient isn't the same as never throwing: the venue may be absent, but a venue of the
        // wrong kind is an error even though text and cost are in order.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)GemMark::fromJson(Json::parse(R"({"text":"t","costMinor":1,"venue":5})")));
        const auto cases = CasePresence::fromJson(Json::parse(R"({"text":"t","sites":["a","",3,"b"],"leftSites":"x"})"));
        // Unfit elements are skipped one by one: of "a", an empty text, 3 and "b", only "a" and
        // "b" remain. A value that isn't a list gives an empty one.
        QCOMPARE(cases->sites, (QStringList{"a", "b"}));
        QVERIFY(cases->leftSites.isEmpty());
        const auto wall = WallTime::fromJson(Json::parse(R"({"copies":4,"refill":{"text":""},"atLeast":"yes"})"));
        // An empty refill text counts as none, and only a real true sets atLeast, so the text
        // "yes" leaves it off.
        QVERIFY(!wall->refillText && !wall->atLeast);
        QCOMPARE(WallTime::fromJson(Json::parse(R"({"copies":4,"refill":{"text":"льют"}})"))->refillText,
                 std::optional(QStringLiteral("льют")));
        const auto range = PromiseRange::fromJson(Json::parse(R"({"low":1,"mid":2,"high":3,"soldPercent":100})"));
        // One hundred is itself a valid percent and has to be kept.
        QCOMPARE(range->soldPercent, std::optional<qint64>(100));
        QCOMPARE(range->rows, 0);
        // A lenient whole number is rounded, halves away from zero.
        QCOMPARE(CopiesDays::fromJson(Json::parse(R"({"copies":7.5,"days":1})"))->copies, 8);
        // Halves go away from zero on the negative side as well: −2.5 becomes −3, where cutting
        // would give −2.
        QCOMPARE(SweepEcho::fromJson(Json::parse(R"({"daysToEcho":-2.5,"text":"t"})"))->daysToEcho, -3);
        // An integer beyond 64 bits counts as missing there.
        QVERIFY(!WallTime::fromJson(Json::parse(R"({"copies":18446744073709551615})")));
    }

    void strictMarksDefaults() {
        // An empty object gives a record here, not an absent mark, so the caller has to look at
        // the fields to learn whether there is anything to show.
        const auto flow = SupplyFlow::fromJson(Json::object());
        QCOMPARE(flow.trend, QStringLiteral("steady"));
        QVERIFY(!flow.filling() && !flow.draining());
        QCOMPARE(flow.offersThen, 0);
        // Figures that can't be known stay without a value, while the counts start at 0.
        QVERIFY(!flow.ratio && !flow.daysOfStock);
        QVERIFY(SupplyFlow::fromJson(Json::parse(R"({"trend":"filling"})")).filling());
        const auto family = FamilyMark::fromJson(Json::object());
        QVERIFY(family.reasons.isEmpty() && !family.leaderName && !family.ownPercent);
        QCOMPARE(family.chancePercent, 0);
        const auto sp = SkinportMark::fromJson(Json::object());
        QVERIFY(!sp.over && !sp.olderAvgMinor);
        QCOMPARE(sp.ratio, 0.0);
        const auto sweep = MarketSweep::fromJson(Json::object());
        QCOMPARE(sweep.copies, 0);
        QVERIFY(!sweep.daysWithout);
        const auto sat = MarketSaturation::fromJson(Json::object());
        QCOMPARE(sat.rivalsNow, 0);
        QCOMPARE(sat.priceChangePercent, 0.0);
    }

    // The opposite of the lenient rule: the fraction is dropped towards zero. So 7.5 gives 7 and
    // −7.5 gives −7, while CopiesDays reads 7.5 as 8. Moving a field from one reader to the other
    // would change its value.
    void strictWholeNumbersAreCut() {
        QCOMPARE(FamilyMark::fromJson(Json::parse(R"({"chancePercent":7.5})")).chancePercent, 7);
        QCOMPARE(SupplyFlow::fromJson(Json::parse(R"({"offersNow":-7.5})")).offersNow, -7);
        QCOMPARE(MarketSaturation::fromJson(Json::parse(R"({"rivalsNow":7.9})")).rivalsNow, 7);
        QCOMPARE(MarketSweep::fromJson(Json::parse(R"({"costMinor":1999.99})")).costMinor, 1999);
        QCOMPARE(SkinportMark::fromJson(Json::parse(R"({"volume30d":3.5})")).volume30d, 3);
    }

    void strictMarksRefuse_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("value");
        QTest::newRow("flow trend number") << "supplyFlow" << R"({"trend":1})";
        QTest::newRow("flow days text") << "supplyFlow" << R"({"days":"2"})";
        QTest::newRow("family reasons text") << "family" << R"({"reasons":"dip"})";
        // One wrong element makes the whole list fail, unlike the sites of CasePresence, where it
        // is skipped.
        QTest::newRow("family reason element") << "family" << R"({"reasons":["dip",1]})";
        QTest::newRow("family siblingsKnown text") << "family" << R"({"siblingsKnown":"4"})";
        QTest::newRow("family leaderName number") << "family" << R"({"leaderName":4})";
        QTest::newRow("skinport over text") << "skinport" << R"({"over":"yes"})";
        // This is 2^63, just above the largest signed 64-bit number. The lenient readers would
        // treat such a value as missing.
        QTest::newRow("skinport older huge") << "skinport" << R"({"olderAvgMinor":9223372036854775808})";
        QTest::newRow("saturation rivals text") << "saturating" << R"({"rivalsNow":"3"})";
        QTest::newRow("sweep percent bool") << "sweep" << R"({"percent":true})";
        QTest::newRow("sweep copies 1e308") << "sweep" << R"({"copies":1e308})";
    }
    void strictMarksRefuse() {
        QFETCH(QString, mark);
        QFETCH(QString, value);
        const Json o = parseJson(value.toUtf8());
        // The readers give different types, so the lambda hides the choice behind one call for the
        // macro. Any name not listed goes to MarketSweep, so a new mark needs its own branch ahead
        // of the last.
        auto read = [&] {
            if (mark == QLatin1String("supplyFlow")) (void)SupplyFlow::fromJson(o);
            else if (mark == QLatin1String("family")) (void)FamilyMark::fromJson(o);
            else if (mark == QLatin1String("skinport")) (void)SkinportMark::fromJson(o);
            else if (mark == QLatin1String("saturating")) (void)MarketSaturation::fromJson(o);
            else (void)MarketSweep::fromJson(o);
        };
        QVERIFY_THROWS_EXCEPTION(JsonReadError, read());
    }

    // The size before rounding decides on the decimal: below 10 one is kept, from 10 on there is
    // none. So 4.56 gives 4,6 and 12.4 gives 12, while 9.96 is still below 10 and reads 10,0. Zero
    // is written without a decimal. The figure carries no sign in any of the rows.
    void saturationSentence_data() {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("percent");
        QTest::newRow("below 10 keeps a decimal") << -4.56 << "4,6%";
        QTest::newRow("from 10 none") << -12.4 << "12%";
        QTest::newRow("rise written unsigned") << 3.0 << "3,0%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("just under 10") << -9.96 << "10,0%";
    }
    void saturationSentence() {
        QFETCH(double, change);
        QFETCH(QString, percent);
        Json o = Json::parse(R"({"rivalsNow":9,"rivalsBefore":4})");
        // Set as a number and not through text, so the reader gets exactly the double of the
        // table.
        o["priceChangePercent"] = change;
        // Compares the whole sentence, which also fixes the order of the two counts: the earlier 4
        // first, then the present 9.
        QCOMPARE(MarketSaturation::fromJson(o).explanation(),
                 QStringLiteral("Рынок переполняется: предложений по нашей цене и дешевле было 4, стало 9 за ~3 дня, "
                                "самая низкая цена упала на ") +
                     percent + QStringLiteral(". Только пометка — бот цену из-за неё не меняет."));
    }

    // Counts go through the count text (groups of three), and no figure is out of range.
    void saturationSentenceWithLargeFigures() {
        // The change is close to the limit of a double, and building the sentence from it must
        // neither throw nor spoil the counts.
        const QString text =
            MarketSaturation::fromJson(Json::parse(R"({"rivalsNow":3,"rivalsBefore":12000,"priceChangePercent":-1e308})"))
                .explanation();
        // The groups are parted by a narrow no-break space, written as an escape because it can't
        // be told from a blank by eye. The huge percent itself isn't compared.
        QVERIFY(text.contains(QStringLiteral("было 12\u202F000, стало 3 за")));
    }
};

QUANDREL_TEST(MarkRecordsTest);
#include "tst_mark_records.moc"

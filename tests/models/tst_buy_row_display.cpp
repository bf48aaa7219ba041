// The buy row's derived lines, as exact texts.
#include <QtTest>

#include "models/buy_row_display.h"
#include "test_registry.h"

using namespace quandrel;

// Drives the functions that turn a BuyRecommendation into the Russian texts of a buy row, and
// compares their output character for character, so wording, separators and rounding are all
// pinned. Qt Test pairs slots by name: it calls the _data slot to build a table, then runs the
// slot of the same name once per row, where QFETCH reads the columns. Most tests build their input
// through recWith, while the price, rate mark, age and copy-count tests pass plain values. No
// state is kept between rows, and times are fixed, so results don't depend on the clock.
class BuyRowDisplayTest final : public QObject {
    Q_OBJECT

    static BuyRecommendation recWith(const QString& extra) {
        // The base values show through wherever a row doesn't override them. Changing salesPerWeek
        // from 14 would alter the row that falls back from demand to sales.
        Json o = Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","marketPriceUsd":16.1,
            "salesPerWeek":14,"salesSampleCount":60,"risingDemand":false})j");
        const Json more = parseJson(extra.toUtf8());
        // Keys are merged at the top level only: a row's value replaces the base value of the same
        // name, and a nested object goes in whole. "{}" leaves the base record as it is.
        for (auto it = more.begin(); it != more.end(); ++it) o[it.key()] = it.value();
        return BuyRecommendation::fromJson(o);
    }
    static QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

private Q_SLOTS:
    // An empty expected text stands for no line, since the test turns an absent result into an
    // empty string before comparing.
    void sweepLines_data() {
        QTest::addColumn<QString>("rec");
        QTest::addColumn<QString>("line");  // empty: none
        QTest::newRow("one offer") << R"({"best":{"kind":"sweep"},"marketOffers":1,"demandPerWeek":21})" << "";
        QTest::newRow("other kind") << R"({"best":{"kind":"pump"},"marketOffers":3,"demandPerWeek":21})" << "";
        // With three offers and the base 14 sales a week this record would otherwise earn a line,
        // so it is the asking price above the sale price that silences it.
        QTest::newRow("ask over sales") << R"({"best":{"kind":"sweep"},"marketOffers":3,"askOverSalePercent":4})" << "";
        // The short-book wording applies when a day's demand covers the offers, equality included:
        // 21 a week is 3 a day against 3 offers. One less a week, as in the next row, gives about
        // 2.86 a day and the weekly wording.
        QTest::newRow("thin book")
            << R"({"best":{"kind":"sweep"},"marketOffers":3,"demandPerWeek":21})"
            << "🔥 Стакан выкупают: на маркете всего 3 предл., а покупают ~3 шт. в день — предложений меньше, чем на "
               "день продаж.";
        QTest::newRow("weekly")
            << R"({"best":{"kind":"sweep"},"marketOffers":3,"demandPerWeek":20})"
            << "🔥 Стакан выкупают: на маркете 3 предл., покупают ~20 шт. в неделю.";
        // Weekly rates under ten keep one decimal, written with a comma, so 4.5 is shown as 4,5
        // and not rounded to a whole copy.
        QTest::newRow("weekly below ten")
            << R"({"best":{"kind":"sweep"},"marketOffers":3,"demandPerWeek":4.5})"
            << "🔥 Стакан выкупают: на маркете 3 предл., покупают ~4,5 шт. в неделю.";
        // Without demandPerWeek the base salesPerWeek is used: 14 / 7 = 2 a day, which matches the
        // 2 offers and so selects the short-book wording.
        QTest::newRow("sales stand in for demand")
            << R"({"best":{"kind":"sweep"},"marketOffers":2})"
            << "🔥 Стакан выкупают: на маркете всего 2 предл., а покупают ~2 шт. в день — предложений меньше, чем на "
               "день продаж.";
        // A draining flow replaces the weekly wording that 9 offers and 20 sales a week would
        // give. The span is rounded to whole days, 2.6 to 3. The next row shows that a filling
        // flow leaves the weekly wording in place.
        QTest::newRow("draining")
            << R"({"best":{"kind":"sweep"},"marketOffers":9,"demandPerWeek":20,
                   "supplyFlow":{"trend":"draining","offersThen":30,"offersNow":9,"days":2.6}})"
            << "🔥 Стакан выкупают: предложений было 30, стало 9 за 3 дн. — покупают быстрее, чем выставляют.";
        QTest::newRow("filling flow")
            << R"({"best":{"kind":"sweep"},"marketOffers":9,"demandPerWeek":20,"supplyFlow":{"trend":"filling"}})"
            << "🔥 Стакан выкупают: на маркете 9 предл., покупают ~20 шт. в неделю.";
        // The offer count is the largest signed 64-bit value, and 1e308 / 7 still exceeds it, so
        // the short-book branch is taken. The count must come out with every digit intact.
        QTest::newRow("largest offers")
            << R"({"best":{"kind":"sweep"},"marketOffers":9223372036854775807,"demandPerWeek":1e308})"
            << QString();  // checked below: defined and whole
    }
    void sweepLines() {
        QFETCH(QString, rec);
        QFETCH(QString, line);
        const auto got = sweepLine(recWith(rec));
        // Comparing with a QByteArray checks the characters of the tag; two plain char pointers
        // would compare addresses. This row checks just the start of the line, so the text of the
        // huge daily rate stays unpinned.
        if (QTest::currentDataTag() == QByteArray("largest offers")) {
            QVERIFY(got && got->startsWith(QStringLiteral("🔥 Стакан выкупают: на маркете всего 9223372036854775807")));
            return;
        }
        QCOMPARE(got.value_or(QString()), line);
    }

    // Only the own_sales basis gets the "we sell" wording, with a whole number (12.6 becomes 13)
    // or a question mark when the figure is absent. A missing or unknown basis falls to the
    // estimate wording, where small values keep one decimal, so 0.04 reads 0,0.
    void ourRateLines_data() {
        QTest::addColumn<QString>("rec");
        QTest::addColumn<QString>("line");
        QTest::newRow("own sales unknown") << R"({"rateBasis":"own_sales"})" << "Мы продаём ~? шт. этого скина в неделю";
        QTest::newRow("own sales 12.6") << R"({"rateBasis":"own_sales","ourWeeklySales":12.6})"
                                        << "Мы продаём ~13 шт. этого скина в неделю";
        QTest::newRow("fleet share") << R"({"ourWeeklySales":4.5})" << "Оценка: ~4,5 шт./нед. (доля бота в стакане)";
        QTest::newRow("other basis") << R"({"rateBasis":"x","ourWeeklySales":0.04})"
                                     << "Оценка: ~0,0 шт./нед. (доля бота в стакане)";
    }
    void ourRateLines() {
        QFETCH(QString, rec);
        QFETCH(QString, line);
        QCOMPARE(ourRateLine(recWith(rec)), line);
    }

    // Both outputs are checked on the same record because they can differ: the day count may be
    // absent while the short text still says something.
    void cashBack_data() {
        QTest::addColumn<QString>("rec");
        QTest::addColumn<qint64>("days");  // -1: none
        QTest::addColumn<QString>("shortText");
        // cashDays wins over cycleDays, and halves round up: 13.5 gives 14.
        QTest::newRow("velocity days") << R"({"velocity":{"cashDays":13.5},"cycleDays":4})" << qint64(14) << "~14 дн.";
        // Once a velocity object is present, cycleDays is not used as a fallback, even when
        // cashDays is missing. The short text then becomes the open-ended "4+ мес.", unless
        // clearShare is 0, as in the next row, which leaves it empty.
        QTest::newRow("velocity without days") << R"({"velocity":{},"cycleDays":4})" << qint64(-1) << "4+ мес.";
        QTest::newRow("velocity share 0") << R"({"velocity":{"clearShare":0},"cycleDays":4})" << qint64(-1) << "";
        QTest::newRow("cycle only") << R"({"cycleDays":4.5})" << qint64(5) << "~5 дн.";
        QTest::newRow("nothing") << "{}" << qint64(-1) << "";
        // A value too large for a 64-bit day count must yield no result, because converting such a
        // double to an integer is undefined behaviour in C++.
        QTest::newRow("cycle beyond 64 bits") << R"({"cycleDays":1e300})" << qint64(-1) << "";
    }
    void cashBack() {
        QFETCH(QString, rec);
        QFETCH(qint64, days);
        QFETCH(QString, shortText);
        const auto r = recWith(rec);
        QCOMPARE(cashBackDays(r).value_or(-1), days);
        QCOMPARE(cashBackShort(r).value_or(QString()), shortText);
    }

    // The note appears when today's price is above the expected one. Equal amounts or a missing
    // expected amount give none. Rouble amounts here are in hundredths, so 148500 reads 1 485,
    // with a narrow no-break space between thousands and a no-break space before the sign.
    void saleToday() {
        QCOMPARE(saleTodayNote(recWith(R"({"saleTodayMinor":148500,"expectedSaleMinor":141000})"), "RUB"),
                 std::optional(QString::fromUtf8(
                     "Сейчас покупают по 1\u202F485\u00A0₽. В прибыль заложено 1\u202F410\u00A0₽: не выше медианы продаж за 14 дней, с "
                     "учётом падения цены за лок и того, насколько сбывались прошлые прогнозы списка")));
        QVERIFY(!saleTodayNote(recWith(R"({"saleTodayMinor":141000,"expectedSaleMinor":141000})"), "RUB"));
        QVERIFY(!saleTodayNote(recWith(R"({"saleTodayMinor":141000})"), "RUB"));
    }

    // Every row prices the same 112050 minor units. Roubles divide by 100, giving 1 120,50, while
    // dollars divide by 1000, giving 112,05.
    void venuePrices_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("usd");  // negative: none
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("showsRoubles");  // -1 none, 0 false, 1 true
        QTest::addColumn<QString>("text");
        QTest::newRow("dollars only") << "RUB" << 12.3 << "" << "" << -1 << "1\u202F120,50\u00A0₽ ($12.30)";
        // The dollar price and the source mark share one pair of brackets, joined by a comma, and
        // a meaningful third decimal of the dollar price survives.
        QTest::newRow("dollars and estimate") << "RUB" << 0.125 << "estimate" << "" << 0 << "1\u202F120,50\u00A0₽ ($0.125, ≈ оценка)";
        // When the site itself shows roubles the dollar price is left out, although 12.3 is
        // supplied, and only the rate mark remains.
        QTest::newRow("site shows roubles") << "RUB" << 12.3 << "venue" << "" << 1 << "1\u202F120,50\u00A0₽ (курс площадки)";
        QTest::newRow("venue label") << "RUB" << -1.0 << "venue" << "курс 92,4" << -1 << "1\u202F120,50\u00A0₽ (курс 92,4)";
        QTest::newRow("deposit") << "RUB" << -1.0 << "deposit" << "" << -1 << "1\u202F120,50\u00A0₽ (по вашему пополнению от 05.03)";
        QTest::newRow("nothing to add") << "RUB" << -1.0 << "other" << "" << -1 << "1\u202F120,50\u00A0₽";
        QTest::newRow("dollar rows never add brackets") << "USD" << 12.3 << "estimate" << "" << 0 << "112,05\u00A0$";
    }
    void venuePrices() {
        QFETCH(QString, currency);
        QFETCH(double, usd);
        QFETCH(QString, source);
        QFETCH(QString, label);
        QFETCH(int, showsRoubles);
        QFETCH(QString, text);
        const std::optional<double> priceUsd = usd < 0 ? std::nullopt : std::optional(usd);
        const std::optional<bool> shows = showsRoubles < 0 ? std::nullopt : std::optional(showsRoubles == 1);
        // The time passed is 22:30 UTC on 4 March, already 01:30 on 5 March in Moscow, which is
        // why the deposit row expects 05.03.
        QCOMPARE(venuePriceText(112050, currency, priceUsd, utc("2026-03-04T22:30:00Z"),
                                label.isEmpty() ? std::nullopt : std::optional(label),
                                source.isEmpty() ? std::nullopt : std::optional(source), shows),
                 text);
    }

    // Deposit dates are taken in Moscow time, three hours ahead of UTC: 21:00Z is midnight and
    // belongs to the next day, 20:59Z does not. The offset row works out as 04:30Z on 10 January.
    // Source names are case-sensitive, so "Deposit" gives no mark.
    void rateMarks_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("mark");
        QTest::newRow("venue empty label") << "venue" << "" << "" << "курс площадки";
        QTest::newRow("deposit without time") << "deposit" << "" << "" << "";
        QTest::newRow("deposit moved to Moscow") << "deposit" << "2026-03-04T21:00:00Z" << "" << "по вашему пополнению от 05.03";
        QTest::newRow("deposit before Moscow midnight") << "deposit" << "2026-03-04T20:59:00Z" << "" << "по вашему пополнению от 04.03";
        QTest::newRow("deposit with offset") << "deposit" << "2026-01-09T23:30:00-05:00" << "" << "по вашему пополнению от 10.01";
        QTest::newRow("estimate") << "estimate" << "" << "x" << "≈ оценка";
        QTest::newRow("unknown") << "Deposit" << "2026-03-04T21:00:00Z" << "" << "";
    }
    void rateMarks() {
        QFETCH(QString, source);
        QFETCH(QString, at);
        QFETCH(QString, label);
        QFETCH(QString, mark);
        const std::optional<QDateTime> time = at.isEmpty() ? std::nullopt : parseIsoTime(at);
        // An empty label is passed as a present but empty string, unlike in venuePrices, where it
        // becomes an absent one. Both must lead to the default venue wording.
        QCOMPARE(rateSourceMark(source, time, label.isEmpty() ? std::optional(QString()) : std::optional(label)), mark);
    }

    // At least two decimals are printed, and a third only when it isn't zero: 0.125 keeps three,
    // 0.1 becomes 0.10.
    void usd_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0 << "$1.00";
        QTest::newRow("12.3") << 12.3 << "$12.30";
        QTest::newRow("0.125") << 0.125 << "$0.125";
        QTest::newRow("0.1") << 0.1 << "$0.10";
        QTest::newRow("0.5") << 0.5 << "$0.50";
        QTest::newRow("0") << 0.0 << "$0.00";
    }
    void usd() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatVenueUsd(value), text);
    }

    // The singular form goes with counts ending in 1 except those ending in 11, so 21 and 101 take
    // it while 11 and 111 don't. For negatives the remainder is brought into 0 to 9 first: -9
    // leaves 1 and -1 leaves 9, whereas C++ % alone would give -9 and -1.
    void ownLoss_data() {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<QString>("line");
        QTest::newRow("1") << qint64(1) << "вы уже теряли на этом скине: −5 ₽ на 1 копии";
        QTest::newRow("21") << qint64(21) << "вы уже теряли на этом скине: −5 ₽ на 21 копии";
        QTest::newRow("101") << qint64(101) << "вы уже теряли на этом скине: −5 ₽ на 101 копии";
        QTest::newRow("5") << qint64(5) << "вы уже теряли на этом скине: −5 ₽ на 5 копиях";
        QTest::newRow("11") << qint64(11) << "вы уже теряли на этом скине: −5 ₽ на 11 копиях";
        QTest::newRow("111") << qint64(111) << "вы уже теряли на этом скине: −5 ₽ на 111 копиях";
        QTest::newRow("2") << qint64(2) << "вы уже теряли на этом скине: −5 ₽ на 2 копиях";
        QTest::newRow("-1 remainder 9") << qint64(-1) << "вы уже теряли на этом скине: −5 ₽ на -1 копиях";
        QTest::newRow("-9 remainder 1") << qint64(-9) << "вы уже теряли на этом скине: −5 ₽ на -9 копии";
    }
    void ownLoss() {
        QFETCH(qint64, copies);
        QFETCH(QString, line);
        // The amount goes in unsigned; the minus in the expected text is added by ownLossLine.
        QCOMPARE(ownLossLine(QStringLiteral("5 ₽"), copies), line);
    }

    // Each unit starts exactly at its boundary and counts are cut down, not rounded: 3599 s is 59
    // minutes, 86399 s is 23 hours. A time in the future is held at 0 seconds.
    void ago_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << 59 << "59 с назад";
        QTest::newRow("60 s") << 60 << "1 мин назад";
        QTest::newRow("3599 s") << 3599 << "59 мин назад";
        QTest::newRow("3600 s") << 3600 << "1 ч назад";
        QTest::newRow("86399 s") << 86399 << "23 ч назад";
        QTest::newRow("86400 s") << 86400 << "1 дн. назад";
        QTest::newRow("future") << -500 << "0 с назад";
    }
    void ago() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = utc("2026-03-05T09:30:00Z");
        QCOMPARE(pricesAgoText(now.addSecs(-secondsAgo), now), text);
        QCOMPARE(pricesAgoText(std::nullopt, now), QStringLiteral("—"));
    }

    // Milliseconds can't be expressed in the whole-second table above. 59.999 s must stay 59 s and
    // not round up into a minute.
    void agoDropsTheFraction() {
        const QDateTime now = utc("2026-03-05T09:30:00Z");
        QCOMPARE(pricesAgoText(now.addMSecs(-59'999), now), QStringLiteral("59 с назад"));
        QCOMPARE(pricesAgoText(now.addMSecs(-60'001), now), QStringLiteral("1 мин назад"));
    }

    // Zero listed copies means everything sold and selects the "sold" wording. The split needs
    // both counts; if either is absent the phrase falls back to the bare number of copies, even
    // when the other is known.
    void forecast_data() {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<qint64>("listed");  // -1: none
        QTest::addColumn<qint64>("sold");
        QTest::addColumn<QString>("text");
        QTest::newRow("all sold, one form") << qint64(21) << qint64(0) << qint64(21) << "по 21 проданной копии";
        QTest::newRow("all sold, many") << qint64(12) << qint64(0) << qint64(12) << "по 12 проданным копиям";
        QTest::newRow("split") << qint64(12) << qint64(2) << qint64(10)
                               << "по 12 копиям (10 продано, 2 ещё в продаже — по сегодняшней цене)";
        QTest::newRow("sold none") << qint64(12) << qint64(2) << qint64(-1) << "по 12 копиям";
        QTest::newRow("listed none") << qint64(1) << qint64(-1) << qint64(1) << "по 1 копии";
        QTest::newRow("eleven") << qint64(11) << qint64(-1) << qint64(-1) << "по 11 копиям";
    }
    void forecast() {
        QFETCH(qint64, copies);
        QFETCH(qint64, listed);
        QFETCH(qint64, sold);
        QFETCH(QString, text);
        // Only negatives become absent, so 0 stays a real count, which the "all sold" rows rely
        // on.
        auto opt = [](qint64 v) { return v < 0 ? std::nullopt : std::optional(v); };
        QCOMPARE(forecastCopiesPhrase(copies, opt(listed), opt(sold)), text);
    }

    // Bounds are inclusive and given in whole currency units, while the record holds minor units:
    // without a currency 150 is 1.50, in USD 1500 is 1.50. A set bound rejects a record that lacks
    // the value, even a percent bound of -100.
    void numberFilters_data() {
        QTest::addColumn<QString>("rec");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("passes");
        QTest::newRow("no bounds") << "{}" << "" << 0.0 << true;
        QTest::newRow("min unit cost, no cost") << "{}" << "minUnitCost" << 1.0 << false;
        QTest::newRow("min unit cost met") << R"({"unitCostMinor":150})" << "minUnitCost" << 1.5 << true;
        QTest::newRow("max unit cost") << R"({"unitCostMinor":151})" << "maxUnitCost" << 1.5 << false;
        QTest::newRow("dollars in thousandths") << R"({"currency":"USD","unitCostMinor":1500})" << "maxUnitCost" << 1.5 << true;
        QTest::newRow("lower case rub in thousandths") << R"({"currency":"rub","unitCostMinor":1500})" << "maxUnitCost"
                                                       << 1.4 << false;
        QTest::newRow("min lis percent, none") << "{}" << "minProfitPercent" << -100.0 << false;
        QTest::newRow("min lis percent met") << R"({"lisSkinsNetProfitPercent":5})" << "minProfitPercent" << 5.0 << true;
        QTest::newRow("min profit per copy") << R"({"netProfitMinor":99})" << "minProfitPerCopy" << 1.0 << false;
        // Demand takes precedence over salesPerWeek: 3 fails the minimum of 10, while the base 14
        // would have met it.
        QTest::newRow("weekly sales use demand") << R"({"demandPerWeek":3})" << "minSalesPerWeek" << 10.0 << false;
        // A NaN bound counts as not set, so even a record without a unit cost gets through.
        QTest::newRow("not-a-number bound passes") << "{}" << "minUnitCost" << qQNaN() << true;
    }
    void numberFilters() {
        QFETCH(QString, rec);
        QFETCH(QString, bound);
        QFETCH(double, value);
        QFETCH(bool, passes);
        BuyNumberFilters b;
        // The bound column picks the field by name. A name with no line here leaves all bounds
        // unset, so a row for a new bound also needs its own line.
        if (bound == "minUnitCost") b.minUnitCost = value;
        if (bound == "maxUnitCost") b.maxUnitCost = value;
        if (bound == "minProfitPercent") b.minProfitPercent = value;
        if (bound == "minProfitPerCopy") b.minProfitPerCopy = value;
        if (bound == "minSalesPerWeek") b.minSalesPerWeek = value;
        QCOMPARE(passesNumberFilters(recWith(rec), b), passes);
    }
};

// The class is declared in a .cpp file, so the moc output for Q_OBJECT has to be included below
// it, where the full class definition is visible.
QUANDREL_TEST(BuyRowDisplayTest);
#include "tst_buy_row_display.moc"

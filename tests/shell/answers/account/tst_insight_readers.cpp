// The insight readers: loose reading of values a server may send in another shape, the rows
// found under another key, the counted words, the main-currency pick, the guarded read over the
// fake server with the not-offered rule (404 and 501 against any other failure), and the two
// briefing lines from the insight warm-up.
#include <QtTest>

#include "insight_fixture.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The table rows use this for lists and objects, which read more plainly as JSON text than as
// nested constructor calls.
Json readersJson(const char* text) { return parseJson(QByteArray(text)); }

}  // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row of that
// table. QFETCH finds a column by the variable's name and type, so renaming or retyping a column
// means changing both slots.
class TstInsightReaders final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init and cleanup around each data row, not just around each function, so
    // answers set on the fake server and values put in the store in one row do not reach the next.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void wholeNumbers_data() {
        QTest::addColumn<Json>("value");
        QTest::addColumn<std::optional<qint64>>("read");
        QTest::newRow("integer") << Json(12) << std::optional<qint64>(12);
        // Halves go away from zero: 12.5 gives 13 and, in the next row, -2.5 gives -3. Truncation
        // would give 12 and -2, and so would rounding half to even.
        QTest::newRow("half up") << Json(12.5) << std::optional<qint64>(13);
        QTest::newRow("negative half away from zero") << Json(-2.5) << std::optional<qint64>(-3);
        QTest::newRow("text decimal") << Json("12.5") << std::optional<qint64>(13);
        QTest::newRow("text with blanks") << Json(" 7 ") << std::optional<qint64>(7);
        QTest::newRow("negative text") << Json("-3") << std::optional<qint64>(-3);
        // Text has to be a number as a whole. A leading number is not picked out, so this gives no
        // value rather than 12, while the blanks around " 7 " are accepted.
        QTest::newRow("text not a number") << Json("12 шт") << std::optional<qint64>();
        QTest::newRow("empty text") << Json("") << std::optional<qint64>();
        // A boolean is no number here, so true must not turn into 1.
        QTest::newRow("boolean") << Json(true) << std::optional<qint64>();
        QTest::newRow("null") << Json() << std::optional<qint64>();
        QTest::newRow("list") << readersJson("[1]") << std::optional<qint64>();
        QTest::newRow("object") << readersJson(R"({"v":1})") << std::optional<qint64>();
        // The largest qint64 is about 9.2e18. The range has to be checked before the cast, because
        // converting an out-of-range double to an integer is undefined in C++.
        QTest::newRow("beyond 64 bits") << Json(1e30) << std::optional<qint64>();
        QTest::newRow("text beyond 64 bits") << Json("1e30") << std::optional<qint64>();
        // This is 2^64 - 1. A plain cast to a signed 64-bit value would turn it into -1, so it has
        // to come back as no value.
        QTest::newRow("unsigned beyond 64 bits") << Json(std::uint64_t(18446744073709551615ull)) << std::optional<qint64>();
        // 2^63 - 1 must come through exactly. A detour through double would round it up to 2^63,
        // which no longer fits.
        QTest::newRow("largest") << Json(std::int64_t(9223372036854775807ll))
                                 << std::optional<qint64>(9223372036854775807ll);
    }
    void wholeNumbers() {
        QFETCH(Json, value);
        QFETCH(std::optional<qint64>, read);
        // Comparing optionals keeps "no value" apart from 0, so a reader that fell back to 0 for
        // bad input would fail here.
        QCOMPARE(insight::intOf(value), read);
    }

    void reals_data() {
        QTest::addColumn<Json>("value");
        QTest::addColumn<std::optional<double>>("read");
        QTest::newRow("real") << Json(0.634) << std::optional<double>(0.634);
        QTest::newRow("integer") << Json(3) << std::optional<double>(3);
        QTest::newRow("text") << Json("2.5") << std::optional<double>(2.5);
        QTest::newRow("text not a number") << Json("≈2") << std::optional<double>();
        // Common text-to-double conversions accept "inf", so a successful parse is not enough and
        // the result must also be finite.
        QTest::newRow("text infinity") << Json("inf") << std::optional<double>();
        QTest::newRow("boolean") << Json(false) << std::optional<double>();
        QTest::newRow("null") << Json() << std::optional<double>();
    }
    void reals() {
        QFETCH(Json, value);
        QFETCH(std::optional<double>, read);
        QCOMPARE(insight::dblOf(value), read);
    }

    void textsAndNames() {
        // Only the outer blanks go; those around the bar inside the name stay.
        QCOMPARE(insight::strOf(Json("  AK-47 | Redline  ")), std::optional<QString>("AK-47 | Redline"));
        // Text that is blank after trimming counts as no value, not as an empty string, so callers
        // have one case to test.
        QCOMPARE(insight::strOf(Json("   ")), std::optional<QString>());
        // The looseness runs one way: intOf takes "12.5" as a number, but strOf does not turn the
        // number 5 into text.
        QCOMPARE(insight::strOf(Json(5)), std::optional<QString>());
        QCOMPARE(insight::nameOf(readersJson(R"({"marketHashName":"P250 | Asiimov"})")), std::optional<QString>("P250 | Asiimov"));
        QCOMPARE(insight::nameOf(readersJson(R"({"marketHashName":42})")), std::optional<QString>());
        // The key's text as a list element is not a key, so a list gives no name.
        QCOMPARE(insight::nameOf(readersJson(R"(["marketHashName"])")), std::optional<QString>());
        QCOMPARE(insight::nameOf(Json()), std::optional<QString>());
    }

    // Rows are named by their "n" value.
    void rows_data() {
        QTest::addColumn<Json>("object");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("notFrom");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the key's objects, others skipped")
            << readersJson(R"({"pushedOut":[{"n":"a"},3,"x",{"n":"b"}]})") << QStringList{"pushedOut"} << QStringList{}
            << QStringList{"a", "b"};
        // The fallback: "pushedOut" is there but holds 5, so the one list of objects under another
        // key is used.
        QTest::newRow("a number under the key: the only list of objects stands in")
            << readersJson(R"({"pushedOut":5,"other":[{"n":"c"}]})") << QStringList{"pushedOut"} << QStringList{}
            << QStringList{"c"};
        // An empty list is a valid answer and stops the search. Falling back here would show "c",
        // a row of some other list, where the server said there are none.
        QTest::newRow("an empty list under the key is no rows")
            << readersJson(R"({"pushedOut":[],"other":[{"n":"c"}]})") << QStringList{"pushedOut"} << QStringList{}
            << QStringList{};
        // Keys are tried in the order given, and one whose value is no list is passed over: "a"
        // holds text, so "b" supplies the row.
        QTest::newRow("the first key holding a list wins")
            << readersJson(R"({"b":[{"n":"b"}],"a":"no"})") << QStringList{"a", "b"} << QStringList{}
            << QStringList{"b"};
        QTest::newRow("a list of texts never stands in")
            << readersJson(R"({"names":["x"],"later":[{"n":"d"}]})") << QStringList{"rows"} << QStringList{}
            << QStringList{"d"};
        QTest::newRow("an object under the key does not count")
            << readersJson(R"({"candidates":{"n":"z"}})") << QStringList{"candidates"} << QStringList{}
            << QStringList{};
        // Without the bar "missedPrice" would be the only list of objects and its row "m" would
        // pass for a pushed-out one. Callers bar siblings whose rows mean something else.
        QTest::newRow("a barred sibling list never stands in")
            << readersJson(R"({"missedPrice":[{"n":"m"}]})") << QStringList{"pushedOut"} << QStringList{"missedPrice"}
            << QStringList{};
        // The top level must be an object, so a bare list gives no rows even when it holds
        // objects.
        QTest::newRow("not an object") << readersJson(R"([{"n":"a"}])") << QStringList{"rows"} << QStringList{}
                                       << QStringList{};
    }
    void rows() {
        QFETCH(Json, object);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, notFrom);
        QFETCH(QStringList, rows);
        // initializer lists of views over the test's own key texts
        std::vector<std::string> keyTexts, barredTexts;
        // These strings own the characters that the views below point into, so they must outlive
        // the call to insight::rows, and both vectors must be full before a view is taken, since
        // growing them could move the strings.
        for (const QString& k : keys) keyTexts.push_back(k.toStdString());
        for (const QString& k : notFrom) barredTexts.push_back(k.toStdString());
        std::vector<Json> got;
        const auto view = [](const std::vector<std::string>& v, size_t i) { return std::string_view(v.at(i)); };
        // An initializer list has its length fixed in the source, so each shape in the table has
        // its own branch: one key, two keys, or one key with one barred key. A row of another
        // shape needs a new branch.
        if (keyTexts.size() == 1 && barredTexts.empty()) got = insight::rows(object, {view(keyTexts, 0)});
        else if (keyTexts.size() == 2) got = insight::rows(object, {view(keyTexts, 0), view(keyTexts, 1)});
        else got = insight::rows(object, {view(keyTexts, 0)}, {view(barredTexts, 0)});
        QStringList names;
        // A row whose "n" is missing or not text shows up as "?", so it fails the comparison
        // visibly instead of dropping out of the list.
        for (const Json& r : got) names << insight::strOf(insight::at(r, "n")).value_or("?");
        QCOMPARE(names, rows);
    }

    void countedWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Russian picks the form by the last digit, except that 11 to 14 take the many form. So 21
        // goes with 1, while 12 does not go with 2.
        QTest::newRow("21 skins") << insight::skins(21) << "21 скин";
        QTest::newRow("12 skins") << insight::skins(12) << "12 скинов";
        QTest::newRow("3 skins") << insight::skins(3) << "3 скина";
        QTest::newRow("0 skins") << insight::skins(0) << "0 скинов";
        // 111 ends in 1 but also in 11, so the last two digits have to be looked at before the
        // last one.
        QTest::newRow("111 skins") << insight::skins(111) << "111 скинов";
        QTest::newRow("1 sale") << insight::sales(1) << "1 продажа";
        QTest::newRow("22 sales") << insight::sales(22) << "22 продажи";
        QTest::newRow("111 sales") << insight::sales(111) << "111 продаж";
        QTest::newRow("14 sales") << insight::sales(14) << "14 продаж";
        // Unlike skins and sales, accountsWord gives the word without the number, so the caller
        // writes the count itself.
        QTest::newRow("1 account") << insight::accountsWord(1) << "аккаунт";
        QTest::newRow("2 accounts") << insight::accountsWord(2) << "аккаунта";
        QTest::newRow("11 accounts") << insight::accountsWord(11) << "аккаунтов";
        QTest::newRow("pieces") << insight::pieces(12) << "12 шт";
        QTest::newRow("skipped") << insight::skippedLine(3).text
                                 << "Не учтено: 3 продажи — закупка известна только по сегодняшней цене lis-skins";
    }
    void countedWords() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void mainTotal() {
        using Total = std::pair<QString, int>;
        const auto currencyOf = [](const Total& t) { return t.first; };
        const std::vector<Total> totals{{"USD", 1}, {"EUR", 2}};
        // No total is in RUB, so the first one, USD with 1, stands in.
        QCOMPARE(insight::mainOf(totals, currencyOf, "RUB")->second, 1);
        QCOMPARE(insight::mainOf(totals, currencyOf, "EUR")->second, 2);
        // With no totals there is nothing to fall back to and the result tests false, so callers
        // must check it before using the arrow.
        QVERIFY(!insight::mainOf(std::vector<Total>{}, currencyOf, "RUB"));
    }

    void sharedCards() {
        // The title gets its "not available yet" ending from unavailableCard, and the last two
        // arguments become the step: target "sales" under the given label.
        const IntentAnswer off = unavailableCard("Причины убытков", "overview", QString("sales"), "Статистика продаж");
        QCOMPARE(off.title, QStringLiteral("Причины убытков — пока недоступно"));
        QCOMPARE(off.glyph, QStringLiteral("overview"));
        QCOMPARE(off.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(insightLines(off), QStringList{kInsightUnavailableLine});
        QCOMPARE(stepsOf(off), QStringList{"*Статистика продаж>sales"});
        QCOMPARE(off.basis, AnswerBasis::figures);
        QVERIFY(!off.notUnderstood);

        // With the title alone the glyph falls back to "analytics" and no step is offered.
        const IntentAnswer bare = unavailableCard("Насыщение рынка");
        QCOMPARE(bare.glyph, QStringLiteral("analytics"));
        QVERIFY(bare.steps.isEmpty());

        const IntentAnswer empty = insight::empty("База контрактов ещё загружается — спросите чуть позже", "analytics");
        QCOMPARE(empty.accent, QRgb(0xFFA3B0C2));
        QVERIFY(empty.lines.isEmpty());
        // Given only a target, the empty card labels its step "Открыть".
        QCOMPARE(stepsOf(empty), QStringList{"*Открыть>analytics"});
    }

    // Only 404 and 501 mean the server does not offer the answer yet.
    void failureRule_data() {
        // 500 and 503 sit beside 501 to show that the rule names two exact codes and not the whole
        // 5xx range.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offeredLater");
        QTest::newRow("404") << 404 << true;
        QTest::newRow("501") << 501 << true;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("503") << 503 << false;
    }
    void failureRule() {
        QFETCH(int, status);
        QFETCH(bool, offeredLater);
        // The body is the same for all the codes, so only the status can decide which card comes
        // out.
        _f.server().answerJson("GET", "/accounts/frontline",
                               insightError("Сервер сейчас занят, попробуйте через минуту."), status);
        const insight::ReadResult read = insightRead(insight::read(_f.live.get(), "/accounts/frontline"));
        QVERIFY(!read.ok());
        QVERIFY(read.failure);
        QCOMPARE(insight::notOffered(read.failure), offeredLater);
        const IntentAnswer card =
            insight::failureCard(read.failure, "Вытеснение и упущенная цена", "analytics", "analytics", "Аналитика");
        if (offeredLater) {
            QCOMPARE(card.title, QStringLiteral("Вытеснение и упущенная цена — пока недоступно"));
            QCOMPARE(stepsOf(card), QStringList{"*Аналитика>analytics"});
        } else {
            // Any other failure drops the caller's title, glyph and step: the card carries the
            // fixed failure title and the error text as its one line.
            QCOMPARE(card.title, kInsightFailedTitle);
            QCOMPARE(card.glyph, QStringLiteral("health"));
            QCOMPARE(card.accent, QRgb(0xFFFF4F73));
            QCOMPARE(insightLines(card), QStringList{errorTextFor(read.failure)});
            QVERIFY(card.steps.isEmpty());
        }
    }

    // The read never fails: an answer, no connection, an answer that is no object, a store gone.
    void readNeverFails() {
        _f.server().answerJson("GET", "/accounts/capital", Json{{"idle", Json::object()}});
        insight::Query q;
        q.append(std::pair<QString, QString>{"days", "30"});
        const insight::ReadResult ok = insightRead(insight::read(_f.live.get(), "/accounts/capital", q));
        QVERIFY(ok.ok());
        QVERIFY(!ok.failure);
        QVERIFY(ok.answer->contains("idle"));
        // last() is the latest request the server got, so the query has to be checked before the
        // next read is sent.
        QCOMPARE(_f.server().last().queryValue("days"), std::optional<QString>("30"));

        // Valid JSON with status 200 still counts as a failure when it is a list, since callers
        // look up keys in the answer. It must not pass for "not offered" either, which would hide
        // a malformed answer.
        _f.server().answer("GET", "/accounts/frontline", Reply::raw("[1,2]", 200, "application/json"));
        const insight::ReadResult list = insightRead(insight::read(_f.live.get(), "/accounts/frontline"));
        QVERIFY(!list.ok());
        QVERIFY(!insight::notOffered(list.failure));

        _f.server().answer("GET", "/accounts/frontline", Reply::dropConnection());
        const insight::ReadResult dropped = insightRead(insight::read(_f.live.get(), "/accounts/frontline"));
        QVERIFY(!dropped.ok());
        QCOMPARE(insight::failed(dropped.failure).title, kInsightFailedTitle);

        // A QPointer turns null when its object is destroyed, so a read may find the store gone.
        // It must still end in a result with a failure set.
        const insight::ReadResult gone = insightRead(insight::read(QPointer<ShellLive>(), "/accounts/frontline"));
        QVERIFY(!gone.ok());
        QVERIFY(gone.failure);
    }

    void briefingLines_data() {
        QTest::addColumn<std::optional<qint64>>("frozen");
        QTest::addColumn<std::optional<QString>>("currency");
        QTest::addColumn<std::optional<qint64>>("awaited");
        QTest::addColumn<QStringList>("lines");
        // A frozen sum of 0 is a known value yet adds no line, so the briefing starts with the
        // events.
        QTest::newRow("nothing frozen, three events") << std::optional<qint64>(0) << std::optional<QString>("RUB")
                                                      << std::optional<qint64>(3) << QStringList{"Жду для вас: 3 события"};
        QTest::newRow("both") << std::optional<qint64>(2576000) << std::optional<QString>("RUB")
                              << std::optional<qint64>(21)
                              << QStringList{"Заморожено в стоке без продаж | " + rub(2576000), "Жду для вас: 21 событие"};
        // The frozen sum has no currency of its own, so it is shown in the store's dayCurrency,
        // which the test sets to USD.
        QTest::newRow("no currency: the store's") << std::optional<qint64>(1500) << std::optional<QString>()
                                                  << std::optional<qint64>(12)
                                                  << QStringList{"Заморожено в стоке без продаж | " +
                                                                     moneyText(1500, "USD"),
                                                                 "Жду для вас: 12 событий"};
        // Values not read yet add no line, just like zeros, so the briefing does not show a 0 that
        // nobody has confirmed.
        QTest::newRow("not yet read") << std::optional<qint64>() << std::optional<QString>() << std::optional<qint64>()
                                      << QStringList{};
        QTest::newRow("no events") << std::optional<qint64>() << std::optional<QString>() << std::optional<qint64>(0)
                                   << QStringList{};
    }
    void briefingLines() {
        QFETCH(std::optional<qint64>, frozen);
        QFETCH(std::optional<QString>, currency);
        QFETCH(std::optional<qint64>, awaited);
        QFETCH(QStringList, lines);
        // USD is set for all rows, so the RUB row with a frozen sum also shows that idleCurrency
        // wins over dayCurrency.
        _f.live->dayCurrency = "USD";
        _f.live->idleMinor = frozen;
        _f.live->idleCurrency = currency;
        _f.live->setActiveAlerts(awaited);
        // insightLines takes a whole answer, so the lines are put into an otherwise default one.
        IntentAnswer holder;
        holder.lines = briefingInsightLines(*_f.live);
        QCOMPARE(insightLines(holder), lines);
    }

    // The briefing reads what the warm-up stored from the server's capital and subscriptions.
    void briefingAfterWarmUp() {
        _f.answerTick();
        // The fraction takes the sum through the loose whole-number reading: 257600.4 is stored as
        // 257600. Both answers must be in place before the warm-up asks for them.
        _f.server().answerJson("GET", "/accounts/capital", Json{{"idle", Json{{"frozenMinor", 257600.4}, {"currency", "RUB"}}}});
        _f.server().answerJson("GET", "/subscriptions", Json{{"active", 1}});
        (void)settle(_f.live->warmInsights());
        IntentAnswer holder;
        holder.lines = briefingInsightLines(*_f.live);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the list at its comma into another macro argument.
        QCOMPARE(insightLines(holder),
                 (QStringList{"Заморожено в стоке без продаж | " + rub(257600), "Жду для вас: 1 событие"}));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// generated code compiled in that same file.
QUANDREL_TEST(TstInsightReaders);
#include "tst_insight_readers.moc"

/*
 * Feeds takeTextOf small JSON descriptions and compares the badge, short badge, line, tips and
 * tone it gives back with fixed Russian texts. takeInputsFrom turns a row's JSON into TakeInputs,
 * and texts_data supplies the rows that texts runs one by one. Rows with a verdict check the take
 * and skip wording, while those named "older" have just a suggested count and check the fallback
 * wording. The other tests cover number formatting, extreme numbers, the case with nothing to say,
 * and a record read by its field names.
 */
#include <QtTest>

#include "models/take_text.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Inputs from a compact JSON text: verdict, why, bar, pace, beyond, days, exact, owned, weekly,
// suggested, suggestedWhy and velocity {clear, credited, queue, own}.
TakeInputs takeInputsFrom(const QString& text) {
    // Keys left out matter as much as those given: optional fields stay empty, the bar becomes 5,
    // and owned and weekly become 0. A verdict row without weekly therefore expects "~0,0" in its
    // market line.
    const Json j = Json::parse(text.toStdString());
    TakeInputs in;
    in.verdict = jr::optString(j, "verdict");
    in.reasons = jr::textsIn(j, "why");
    in.barPercent = jr::optNumber(j, "bar").value_or(5);
    in.paceCopies = jr::optInt(j, "pace");
    in.beyondCopies = jr::optInt(j, "beyond");
    in.beyondDays = jr::optInt(j, "days");
    in.exact = jr::optBool(j, "exact", false);
    in.ownedCopies = jr::optInt(j, "owned").value_or(0);
    in.weeklySales = jr::optNumber(j, "weekly").value_or(0);
    in.suggestedCopies = jr::optInt(j, "suggested");
    in.suggestedWhy = jr::optString(j, "suggestedWhy");
    // An empty object still sets velocity, with a queue of 0 and unmeasured rates, while a missing
    // key leaves it unset. The "older" rows depend on this: the pace text speaks of 10 days with a
    // velocity and of two weeks without one.
    if (const Json* v = jr::optObject(j, "velocity"))
        in.velocity = TakeVelocity{jr::optNumber(*v, "clear"), jr::optNumber(*v, "credited"),
                                   jr::optInt(*v, "queue").value_or(0), jr::optInt(*v, "own")};
    return in;
}

// The +5% is written into the sentence, so a row can expect it only with a bar of 5, which is also
// what takeInputsFrom fills in when the row gives none.
const QString kInPace = QStringLiteral(
    "В темпе — столько бот продаст за 10 дней после трейд-лока по цене не ниже безубытка +5% новой копии, за "
    "вычетом своей очереди по скину.");
const QString kNoSalesReason = QStringLiteral("за месяц рынок ни разу не заплатил безубыток новой копии");

// A record shaped like the buy recommendation, for the field mapping.
struct FakeVelocity {
    std::optional<double> clearShare;
    std::optional<double> creditedWeekly;
    qint64 queueCopies = 0;
    std::optional<qint64> ownQueueCopies;
};
// takeTextOf accepts this local type directly, so it has to find the values by member name; a
// member renamed here no longer matches. The defaults equal those of takeInputsFrom: bar 5, not
// exact, owned 0, demand 0.
struct FakeRecommendation {
    std::optional<QString> takeVerdict;
    QStringList takeWhy;
    double takeBarPercent = 5;
    std::optional<qint64> paceCopies, beyondCopies, beyondDays;
    bool profitableExact = false;
    qint64 ownedCopies = 0;
    double demandPerWeek = 0;
    std::optional<qint64> suggestedCopies;
    std::optional<QString> suggestedWhy;
    std::optional<FakeVelocity> velocity;
};
}  // namespace

// Qt Test pairs the slots by name: the one ending in _data fills the table, then the one without
// the suffix runs once per row. A renamed slot loses its partner.
class TakeTextTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("shortBadge");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tips");
        QTest::addColumn<int>("tone");

        const QString market13 = QStringLiteral("Рынок: ~13 продаж в неделю (столбец «Продаж/нед.»).");
        const QString market0 = QStringLiteral("Рынок: ~0,0 продаж в неделю (столбец «Продаж/нед.»).");

        QTest::newRow("take in pace")
            << R"({"verdict":"take","pace":3,"why":["in_pace"],"weekly":12.6})" << "в темпе: 3 шт." << "в темпе 3"
            << QStringLiteral("Взять 3 шт. в темпе. ") + kInPace << kInPace + "\n" + market13 << int(TakeTone::take);

        // With 0 in pace the badge turns to the 2 copies beyond it, with a plus sign because exact
        // is not set. The share 0.456 shows as 46%. All 5 queued copies are the user's own, so
        // other users are not mentioned.
        QTest::newRow("only beyond, velocity")
            << R"({"verdict":"take","pace":0,"beyond":2,"days":12,"why":["queue_own"],"weekly":4.5,"bar":7.5,
                  "velocity":{"clear":0.456,"credited":1.4,"queue":5,"own":5}})"
            << "можно ещё 2+ (~12 дн.)" << "ещё 2 · ~12 дн."
            << "В темпе ничего, можно ещё 2+ (~12 дн.). В темпе — ничего: ваших копий уже хватает на 10 дней продаж "
               "бота по скину."
            << "В темпе — ничего: ваших копий уже хватает на 10 дней продаж бота по скину.\n"
               "Можно ещё 2+ — выгодные копии на площадках сверх темпа (в пределах +5% от самой дешёвой и не меньше "
               "+7,5% прибыли после всех комиссий); последняя продастся примерно через ~12 дн. после недели трейд-лока "
               "при нынешнем темпе.\n"
               "Рынок: ~4,5 продаж в неделю (столбец «Продаж/нед.»). По цене не ниже безубытка +7,5% новой копии из них "
               "прошло 46% продаж за месяц. Бот рассчитывает продать ~1,4 шт. в неделю — свою долю стакана по этой "
               "цене.\n"
               "Очередь бота по скину: 5 шт. (ваших 5)."
            << int(TakeTone::more);

        QTest::newRow("nothing in pace, stock")
            << R"({"verdict":"take","pace":0,"why":["stock"]})" << "в темпе: 0 шт. (все на площадках)" << "в темпе 0"
            << "В темпе ничего. В темпе — все копии, что сейчас есть на площадках по этой цене: рынок взял бы больше."
            << "В темпе — все копии, что сейчас есть на площадках по этой цене: рынок взял бы больше.\n" + market0
            << int(TakeTone::more);

        // Only the first reason, caution, reaches the text; stock after it adds nothing. With
        // exact set, the 3 copies beyond have no plus sign, and 400 days become "дольше года". The
        // tone stays caution although there are copies beyond the pace.
        QTest::newRow("caution, exact beyond over a year")
            << R"({"verdict":"take","pace":2,"beyond":3,"exact":true,"days":400,"why":["caution","stock"],"weekly":10})"
            << "в темпе: 2 шт. (проба) · можно ещё 3 (дольше года)" << "в темпе 2 · +3"
            << "Взять 2 шт. в темпе, можно ещё 3 (дольше года). Цена не подтверждена (всплеск или мало продаж) — в "
               "темпе одна копия на пробу."
            << "Цена не подтверждена (всплеск или мало продаж) — в темпе одна копия на пробу.\n"
               "Можно ещё 3 — выгодные копии на площадках сверх темпа (в пределах +5% от самой дешёвой и не меньше +5% "
               "прибыли после всех комиссий); последняя продастся примерно через дольше года после недели трейд-лока при "
               "нынешнем темпе.\n"
               "Рынок: ~10 продаж в неделю (столбец «Продаж/нед.»)."
            << int(TakeTone::caution);

        // Exactly 365 days already count as longer than a year, so the number of days gives way to
        // words, or to ">1 г." in the short badge.
        QTest::newRow("beyond over a year, short label")
            << R"({"verdict":"take","pace":0,"beyond":3,"days":365,"why":["queue_fleet"]})"
            << "можно ещё 3+ (дольше года)" << "ещё 3 · >1 г."
            << "В темпе ничего, можно ещё 3+ (дольше года). В темпе — ничего: ваших копий не хватило бы, но вместе с "
               "копиями других пользователей бота очередь уже на 10 дней продаж."
            << "В темпе — ничего: ваших копий не хватило бы, но вместе с копиями других пользователей бота очередь уже "
               "на 10 дней продаж.\n"
               "Можно ещё 3+ — выгодные копии на площадках сверх темпа (в пределах +5% от самой дешёвой и не меньше +5% "
               "прибыли после всех комиссий); последняя продастся примерно через дольше года после недели трейд-лока при "
               "нынешнем темпе.\n" + market0
            << int(TakeTone::more);

        // Without a days key the short badge ends in "?" and the tips say that the last sale can't
        // be dated. Of the 7 queued copies 2 are the user's, which leaves 7 - 2 = 5 for other
        // users.
        QTest::newRow("beyond days unmeasured, other users' queue")
            << R"({"verdict":"take","pace":0,"beyond":1,"why":["pace_unknown"],"velocity":{"queue":7,"own":2}})"
            << "можно ещё 1+ (темп не измерен)" << "ещё 1 · ?"
            << "В темпе ничего, можно ещё 1+ (темп не измерен). Темп продаж бота по скину не измерен."
            << "Темп продаж бота по скину не измерен.\n"
               "Можно ещё 1+ — выгодные копии на площадках сверх темпа (в пределах +5% от самой дешёвой и не меньше +5% "
               "прибыли после всех комиссий); когда продастся последняя, сказать нельзя: темп продаж бота по скину не "
               "измерен.\n" + market0 + "\n"
               "Очередь бота по скину: 7 шт. (ваших 2, других пользователей 5 — те же покупатели)."
            << int(TakeTone::more);

        // Without a pace key the count comes from suggested, here 2. Without a velocity the queue
        // line is built from the 3 owned copies, counted wholly as the user's own.
        QTest::newRow("pace from the suggested copies, owned copies queue")
            << R"({"verdict":"take","suggested":2,"owned":3,"why":["slow_at_bar"],"bar":6})"
            << "в темпе: 2 шт." << "в темпе 2"
            << "Взять 2 шт. в темпе. В темпе — ничего: по цене не ниже безубытка +6% бот продаёт этот скин медленнее, чем "
               "копия за 20 дней."
            << "В темпе — ничего: по цене не ниже безубытка +6% бот продаёт этот скин медленнее, чем копия за 20 дней.\n" +
                   market0 + "\nОчередь бота по скину: 3 шт. (ваших 3)."
            << int(TakeTone::take);

        // new_code has no text, and the known in_pace behind it does not step in. The line stops
        // after the count, and the tips shrink to the market line.
        QTest::newRow("unknown first reason, no velocity and nothing owned")
            << R"({"verdict":"take","pace":4,"beyond":0,"why":["new_code","in_pace"]})" << "в темпе: 4 шт." << "в темпе 4"
            << "Взять 4 шт. в темпе." << market0 << int(TakeTone::take);

        // Unlike in the take rows, position does not decide here: the no-sales reason wins over
        // below_bar whether it comes first or second, so this row and the next expect the same
        // texts.
        QTest::newRow("skip: no sales first")
            << R"({"verdict":"skip","why":["below_bar","no_sales_at_break_even"],"weekly":12.6})"
            << "не брать — " + kNoSalesReason << "не брать: нет продаж по БУ" << "Не брать: " + kNoSalesReason + "."
            << "Не брать: " + kNoSalesReason + ".\n" + market13 << int(TakeTone::skip);
        QTest::newRow("skip: no sales second")
            << R"({"verdict":"skip","why":["no_sales_at_break_even","below_bar"],"weekly":12.6})"
            << "не брать — " + kNoSalesReason << "не брать: нет продаж по БУ" << "Не брать: " + kNoSalesReason + "."
            << "Не брать: " + kNoSalesReason + ".\n" + market13 << int(TakeTone::skip);
        QTest::newRow("skip: below the bar")
            << R"({"verdict":"skip","why":["below_bar"],"bar":7.5,"velocity":{"queue":0}})"
            << "не брать — ни одна копия не даёт +7,5% после всех комиссий по сегодняшней цене" << "не брать: < +7,5%"
            << "Не брать: ни одна копия не даёт +7,5% после всех комиссий по сегодняшней цене."
            << "Не брать: ни одна копия не даёт +7,5% после всех комиссий по сегодняшней цене.\n" + market0
            << int(TakeTone::skip);
        QTest::newRow("skip: nothing profitable")
            << R"({"verdict":"skip","owned":1})" << "не брать — выгодных копий на площадках нет" << "не брать"
            << "Не брать: выгодных копий на площадках нет."
            << "Не брать: выгодных копий на площадках нет.\n" + market0 + "\nОчередь бота по скину: 1 шт. (ваших 1)."
            << int(TakeTone::skip);

        // From here on there is no verdict, so the texts come from suggested and suggestedWhy, and
        // a count of 0 means skip. The tips are the bare reason with a capital letter, without a
        // full stop, market line or queue line.
        QTest::newRow("older: enough held (stock)")
            << R"({"suggested":0,"suggestedWhy":"stock"})" << "не брать — хватает" << "не брать"
            << "Не брать: столько копий сейчас есть по этой цене." << "Столько копий сейчас есть по этой цене"
            << int(TakeTone::skip);
        QTest::newRow("older: trial copies")
            << R"({"suggested":4,"suggestedWhy":"caution"})" << "взять 4 шт. (проба)" << "взять 4"
            << "Взять 4 шт.: цена не подтверждена (всплеск или мало продаж) — одна копия на пробу."
            << "Цена не подтверждена (всплеск или мало продаж) — одна копия на пробу" << int(TakeTone::caution);
        QTest::newRow("older: all there is")
            << R"({"suggested":6,"suggestedWhy":"stock"})" << "взять 6 шт. (все)" << "взять 6"
            << "Взять 6 шт.: столько копий сейчас есть по этой цене." << "Столько копий сейчас есть по этой цене"
            << int(TakeTone::take);
        // Being held does not turn a positive count into a skip. The velocity selects the text
        // about the 10-day queue; the next row has none and gets the two-week text.
        QTest::newRow("older: held, with a velocity")
            << R"({"suggested":2,"suggestedWhy":"held","velocity":{"queue":3}})" << "взять 2 шт." << "взять 2"
            << "Взять 2 шт.: очередь бота по скину уже на 10 дней его продаж по цене не ниже своего порога."
            << "Очередь бота по скину уже на 10 дней его продаж по цене не ниже своего порога" << int(TakeTone::take);
        QTest::newRow("older: held, no velocity")
            << R"({"suggested":0,"suggestedWhy":"held"})" << "не брать — хватает" << "не брать"
            << "Не брать: уже держим достаточно для двух недель наших продаж этого скина."
            << "Уже держим достаточно для двух недель наших продаж этого скина" << int(TakeTone::skip);
        // A missing suggestedWhy gives the general pace text. So does the unknown "other" in the
        // last row, where the empty velocity object selects the other wording.
        QTest::newRow("older: pace, no velocity")
            << R"({"suggested":3})" << "взять 3 шт." << "взять 3"
            << "Взять 3 шт.: две недели наших продаж этого скина, за вычетом того, что уже держим."
            << "Две недели наших продаж этого скина, за вычетом того, что уже держим" << int(TakeTone::take);
        QTest::newRow("older: pace, with a velocity")
            << R"({"suggested":1,"suggestedWhy":"other","velocity":{}})" << "взять 1 шт." << "взять 1"
            << "Взять 1 шт.: столько бот продаст за 10 дней по цене не ниже своего порога, за вычетом своей очереди по "
               "скину."
            << "Столько бот продаст за 10 дней по цене не ниже своего порога, за вычетом своей очереди по скину"
            << int(TakeTone::take);
    }
    void texts() {
        QFETCH(QString, inputs);
        QFETCH(QString, badge);
        QFETCH(QString, shortBadge);
        QFETCH(QString, line);
        QFETCH(QString, tips);
        QFETCH(int, tone);
        // A failed QVERIFY returns from the slot, so an empty result does not reach the
        // dereferences below.
        const auto t = takeTextOf(takeInputsFrom(inputs));
        QVERIFY(t);
        QCOMPARE(t->badge, badge);
        QCOMPARE(t->shortBadge, shortBadge);
        QCOMPARE(t->line, line);
        QCOMPARE(t->tips, tips);
        QCOMPARE(int(t->tone), tone);
    }

    void noVerdictNoSuggestionGivesNothing() {
        QVERIFY(!takeTextOf(takeInputsFrom(R"({})")));
        QVERIFY(!takeTextOf(takeInputsFrom(R"({"pace":3,"beyond":2,"why":["in_pace"]})")));
        QVERIFY(takeTextOf(takeInputsFrom(R"({"verdict":"take"})")));
    }

    void numberTexts_data() {
        QTest::addColumn<double>("weekly");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.6 rounds") << 12.6 << "13";
        QTest::newRow("10 whole") << 10.0 << "10";
        QTest::newRow("9.94 one decimal") << 9.94 << "9,9";
        QTest::newRow("4.5") << 4.5 << "4,5";
        QTest::newRow("zero") << 0.0 << "0,0";
        QTest::newRow("thousands grouped") << 12345.4 << QStringLiteral("12\u202F345");
        // 1e300 does not fit in a qint64, and converting it unchecked would be undefined
        // behaviour. The empty expectation makes numberTexts check just that the market line is
        // there.
        QTest::newRow("too large for 64 bits") << 1e300 << "";
    }
    void numberTexts() {
        QFETCH(double, weekly);
        QFETCH(QString, text);
        TakeInputs in;
        in.verdict = QStringLiteral("skip");
        in.weeklySales = weekly;
        const auto t = takeTextOf(in);
        QVERIFY(t);
        // The formatter is reached through the tips: a skip without reasons puts the refusal on
        // the first line and the market on the second, which is the one taken here.
        const QString market = t->tips.section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(market.startsWith(QStringLiteral("Рынок: ~")), qPrintable(market));
        // The prefix "Рынок: ~" is 8 characters long, so mid(8) starts at the number.
        if (!text.isEmpty()) QCOMPARE(market.mid(8).section(QLatin1Char(' '), 0, 0), text);
    }

    // Naive arithmetic would overflow here: taking the own copies from the queue means subtracting
    // the smallest qint64 from the largest, and 1e308 times 100 is no longer a finite double. Only
    // the tone and the presence of the queue line are fixed, not how such numbers are worded.
    void extremeInputsStayDefined() {
        TakeInputs in;
        in.verdict = QStringLiteral("take");
        in.paceCopies = std::numeric_limits<qint64>::min();
        in.beyondCopies = std::numeric_limits<qint64>::max();
        in.beyondDays = std::numeric_limits<qint64>::min();
        in.barPercent = 1e308;
        in.weeklySales = -1e308;
        in.velocity = TakeVelocity{1e308, -1e308, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
        const auto t = takeTextOf(in);
        QVERIFY(t);
        QCOMPARE(t->tone, TakeTone::more);
        QVERIFY(t->tips.contains(QStringLiteral("Очередь бота по скину")));
    }

    // Passes the record itself instead of TakeInputs, so the field mapping is covered, nested
    // velocity included. The queue of 4 with 1 own copy leaves 3 for other users, and that line
    // has to close the tips.
    void readsTheRecordFields() {
        FakeRecommendation r;
        r.takeVerdict = QStringLiteral("take");
        r.takeWhy = {QStringLiteral("caution")};
        r.paceCopies = 1;
        r.demandPerWeek = 12.6;
        r.velocity = FakeVelocity{0.5, std::nullopt, 4, 1};
        const auto t = takeTextOf(r);
        QVERIFY(t);
        QCOMPARE(t->badge, QStringLiteral("в темпе: 1 шт. (проба)"));
        QCOMPARE(t->tone, TakeTone::caution);
        QVERIFY(t->tips.contains(QStringLiteral("прошло 50% продаж")));
        QVERIFY(t->tips.endsWith(QStringLiteral("(ваших 1, других пользователей 3 — те же покупатели).")));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after it in the same file,
// hence the include that follows.
QUANDREL_TEST(TakeTextTest);
#include "tst_take_text.moc"

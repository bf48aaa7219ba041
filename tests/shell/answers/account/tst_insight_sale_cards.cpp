// The what-if-sell and inventory room cards over the fake server: the provisional cards (nothing
// is fetched before a builder runs), the finished lines and titles, the main total, the figure
// rows, the failure rule, and the demo's answers.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/account/insight_sale_cards.h"
#include "shell/answers/answer_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds one currency's total with every sum derived from the book value: 1000000 gives 900000 for
// a month and 800000 for a week, or 850000 and 760000 after fees. The multiplication comes before
// the integer division, so nothing is cut off early. The week's haircut is null by default, and
// the card then shows no percentage on that line.
Json saleTotal(const char* currency, qint64 copies, qint64 skins, qint64 book) {
    return Json{{"currency", currency},
                {"copies", copies},
                {"skins", skins},
                {"bookValueMinor", book},
                {"realisableMonthMinor", book * 9 / 10},
                {"realisableNowMinor", book * 8 / 10},
                {"netMonthMinor", book * 85 / 100},
                {"netNowMinor", book * 76 / 100},
                {"monthHaircutPercent", -10.0},
                {"nowHaircutPercent", nullptr},
                {"copiesBeyondMonthDemand", 0},
                {"skinsWithUnknownDemand", 0}};
}

// Both lists start as explicit arrays, so an empty one is sent as [] and not as null. The totals
// keep the order given, which matters for the rows with several currencies.
Json saleAnswer(std::vector<Json> totals, std::vector<Json> concentration = {}, qint64 failed = 0) {
    Json a{{"totals", Json::array()}, {"concentration", Json::array()}, {"failedAccounts", failed}};
    for (const Json& t : totals) a["totals"].push_back(t);
    for (const Json& c : concentration) a["concentration"].push_back(c);
    return a;
}

// free is passed in and not worked out from cap and count, as the card too prints the figure it is
// given. A null source or an empty cap leaves the key out of the reply altogether, which is a
// different case from sending null.
Json room(const char* label, qint64 count, qint64 free, bool nearly = false, bool full = false,
          const char* source = "steam", std::optional<qint64> cap = 1000) {
    Json r{{"label", label}, {"count", count}, {"free", free}, {"nearlyFull", nearly}, {"full", full}};
    if (source) r["source"] = source;
    if (cap) r["cap"] = *cap;
    return r;
}

Json rooms(std::vector<Json> list) {
    Json a{{"accounts", Json::array()}};
    for (const Json& r : list) a["accounts"].push_back(r);
    return a;
}

// The last line of a card that has something to sell. The "nothing to sell" card doesn't carry it.
const QString kClosing = QStringLiteral("Это расчёт: по вопросу бот ничего не продаёт.");

}  // namespace

// A test hands a reply to sale() or roomCard() and compares the finished card as plain strings
// from linesOf() and stepsOf(). The accent and the falling flag don't appear in those strings and
// are checked apart.
class TstInsightSaleCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // A failed request still settles as ok with a card that tells of the failure, and failures()
    // relies on that. The qFatal calls are for a card with no builder or a builder that itself
    // fails.
    IntentAnswer settled(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("the card has no builder");
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("an insight card builder failed");
        return *out.value;
    }
    // The reply is registered before the card is built, because the builder sends its request
    // while settled() runs. Without the flag the title speaks of the week.
    IntentAnswer sale(const Json& answer, bool month = false) {
        _f.server().answerJson("GET", "/accounts/what-if-sell", answer);
        return settled(whatIfSellCard(*_f.live, month));
    }
    IntentAnswer roomCard(const Json& answer) {
        _f.server().answerJson("GET", "/accounts/inventory-room", answer);
        return settled(inventoryRoomCard(*_f.live));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    // Neither endpoint has a reply here: the cards must be complete as placeholders without one.
    void provisionalCards() {
        const IntentAnswer s = whatIfSellCard(*_f.live, false);
        QCOMPARE(s.title, QStringLiteral("Считаю, что будет, если продать всё…"));
        QCOMPARE(s.glyph, QStringLiteral("portfolio"));
        QCOMPARE(s.accent, QRgb(0xFFF2E35C));
        const IntentAnswer r = inventoryRoomCard(*_f.live);
        QCOMPARE(r.title, QStringLiteral("Смотрю, сколько места в инвентарях…"));
        QCOMPARE(r.glyph, QStringLiteral("accounts"));
        QCOMPARE(r.accent, QRgb(0xFF2EE6F0));
        // An empty card with a builder is what marks it as provisional, and the basis is already
        // figures at this stage.
        for (const IntentAnswer& a : {s, r}) {
            QVERIFY(a.lines.isEmpty() && a.steps.isEmpty() && a.later);
            QCOMPARE(a.basis, AnswerBasis::figures);
        }
        // Lets queued work run before the count, so a request sent on construction would have a
        // chance to show.
        QCoreApplication::processEvents();
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    // The month flag changes the title only.
    void saleTitles() {
        // Turns on the optional lines: a week haircut in place of the null, 12 copies beyond the
        // month's demand, and 2 skins with unknown demand.
        Json t = saleTotal("RUB", 40, 1, 1000000);
        t["nowHaircutPercent"] = -12.34;
        t["copiesBeyondMonthDemand"] = 12;
        t["skinsWithUnknownDemand"] = 2;
        // Roubles lead the card, dollars get one line of their own and the empty euro total gets
        // none. The dollar concentration comes first and has the larger share, yet the rouble one
        // must be shown, since it matches the main total.
        const Json answer = saleAnswer(
            {t, saleTotal("USD", 3, 2, 50000), saleTotal("EUR", 0, 0, 0)},
            {Json{{"marketHashName", "Kilowatt Case"}, {"currency", "USD"}, {"bookValueMinor", 40000}, {"sharePercent", 80.0}},
             Json{{"marketHashName", "AK-47 | Redline (Field-Tested)"}, {"currency", "RUB"}, {"bookValueMinor", 367000},
                  {"sharePercent", 36.7}}},
            1);
        // Both cards are built from one reply, so a difference between them can come only from the
        // flag.
        const IntentAnswer week = sale(answer);
        const IntentAnswer month = sale(answer, true);
        QCOMPARE(week.title, "Продав всё за неделю, получите ≈" + rub(760000));
        QCOMPARE(month.title, "Продавая месяц, получите ≈" + rub(850000));
        QCOMPARE(linesOf(week), linesOf(month));
        // The share of 36.7 is rounded to 37%, and the dollar line shows the month's net, 85% of
        // 50000, which is 42500.
        QCOMPARE(linesOf(week),
                 (QStringList{"По цене рынка: 40 шт, 1 скин — " + rub(1000000),
                              "Продать за неделю — " + rub(800000) + " " + LiveFigures::pct(-12.34),
                              "Продавать месяц — " + rub(900000) + " " + LiveFigures::pct(-10.0),
                              "На руки после комиссий маркета: за неделю " + rub(760000) + ", за месяц " + rub(850000),
                              "12 шт не продать за месяц по цене рынка: их пришлось бы ставить ниже",
                              "Больше всего денег в «AK-47 | Redline (Field-Tested)» — 37% стока — " + rub(367000),
                              "Спрос не измерен у 2 скина: они оценены со скидкой",
                              "В USD: по цене рынка " + moneyText(50000, "USD") + ", за месяц на руки " +
                                  moneyText(42500, "USD"),
                              "Не прочитан инвентарь аккаунтов: 1 — их сток не учтён", kClosing}));
        // The question in the second step is the phrase that the router test sends to the capital
        // card, so a change to either wording has to keep them in line.
        QCOMPARE(stepsOf(week), (QStringList{"*Портфель>portfolio", "Где стоят деньги?сколько денег заморожено"}));
        QCOMPARE(week.accent, QRgb(0xFFF2E35C));
        const auto* now = std::get_if<GainLine>(&week.lines[1]);
        QVERIFY(now && now->falling && now->change == LiveFigures::pct(-12.34));
        // The lines above build their expected text with pct() itself and would accept whatever
        // format it gives. This fixes the format: a true minus sign, a decimal comma and one
        // digit.
        QCOMPARE(LiveFigures::pct(-12.34), QStringLiteral("−12,3%"));
    }

    // Replies travel through the data table as dumped bytes and are parsed again in the test, so
    // Json needn't be a registered Qt type.
    void saleLines_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("lines");
        // A skin count of zero drops the skins from the first line, while the 40 copies still make
        // this a stock to sell.
        const Json noSkins = saleAnswer({saleTotal("RUB", 40, 0, 100000)});
        QTest::newRow("no skins count, no haircut")
            << dumpJson(noSkins)
            << QStringList{"По цене рынка: 40 шт — " + rub(100000), "Продать за неделю — " + rub(80000),
                           "Продавать месяц — " + rub(90000) + " " + LiveFigures::pct(-10.0),
                           "На руки после комиссий маркета: за неделю " + rub(76000) + ", за месяц " + rub(85000), kClosing};
        // The main total is in roubles and the one concentration is in dollars, so the "most of
        // the money" line is left out.
        const Json otherConcentration = saleAnswer(
            {saleTotal("RUB", 2, 2, 100000)},
            {Json{{"marketHashName", "Kilowatt Case"}, {"currency", "USD"}, {"bookValueMinor", 4000}, {"sharePercent", 80.0}}});
        QTest::newRow("concentration only in another currency")
            << dumpJson(otherConcentration)
            << QStringList{"По цене рынка: 2 шт, 2 скина — " + rub(100000), "Продать за неделю — " + rub(80000),
                           "Продавать месяц — " + rub(90000) + " " + LiveFigures::pct(-10.0),
                           "На руки после комиссий маркета: за неделю " + rub(76000) + ", за месяц " + rub(85000), kClosing};
        // Roubles hold nothing: the dollar stock is the card's, not a grey "nothing to sell".
        const Json elsewhere = saleAnswer({saleTotal("RUB", 0, 0, 0), saleTotal("USD", 5, 1, 20000)});
        const auto usd = [](qint64 m) { return moneyText(m, "USD"); };
        QTest::newRow("stock only in another currency")
            << dumpJson(elsewhere)
            << QStringList{"По цене рынка: 5 шт, 1 скин — " + usd(20000), "Продать за неделю — " + usd(16000),
                           "Продавать месяц — " + usd(18000) + " " + LiveFigures::pct(-10.0),
                           "На руки после комиссий маркета: за неделю " + usd(15200) + ", за месяц " + usd(17000), kClosing};
    }
    void saleLines() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, lines);
        QCOMPARE(linesOf(sale(parseJson(answer))), lines);
    }

    // An empty list and a total with zero copies must end in the same card. Unread accounts are
    // still reported, since their stock might be what is absent; as the card's last line the text
    // gets a full stop, which it lacks when the closing line follows.
    void nothingToSell_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no totals") << QByteArray(R"j({"totals":[]})j") << QStringList{};
        QTest::newRow("empty stock, unread accounts")
            << dumpJson(saleAnswer({saleTotal("RUB", 0, 0, 0)}, {}, 2))
            << QStringList{"Не прочитан инвентарь аккаунтов: 2 — их сток не учтён."};
    }
    void nothingToSell() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, lines);
        const IntentAnswer a = sale(parseJson(answer));
        QCOMPARE(a.title, QStringLiteral("Продавать нечего: в стоке нет скинов с ценой рынка"));
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(linesOf(a), lines);
        // The step that asks where the money is tied up is gone, as there is no stock to ask
        // about.
        QCOMPARE(stepsOf(a), QStringList{"*Портфель>portfolio"});
    }

    void roomCards_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("lines");
        // Rows are sorted by free slots, fewest first, so «Склад» with 0 moves ahead of «Второй»
        // with 40. A full room decides the title and accent, and the nearly full «Второй» isn't
        // named there.
        QTest::newRow("full and nearly full")
            << dumpJson(rooms({room("Второй", 960, 40, true), room("Склад", 1000, 0, true, true), room("Третий", 100, 900)}))
            << "Инвентарь заполнен: «Склад»" << QRgb(0xFFFF4F73)
            << QStringList{"Склад — 1000 из 1000 свободно 0", "Второй — 960 из 1000 свободно 40",
                           "Третий — 100 из 1000 свободно 900",
                           "Купленное на заполненный аккаунт Steam не доставит: покупайте на другой или продайте лишнее.",
                           "Steam принимает в инвентарь CS2 не больше 1000 предметов."};
        // With no full room, the title names the nearly full ones in the order of the rows: 40
        // free, then 50.
        QTest::newRow("nearly full")
            << dumpJson(rooms({room("Первый", 500, 500), room("Второй", 960, 40, true), room("Третий", 950, 50, true)}))
            << "Почти заполнен инвентарь: «Второй», «Третий»" << QRgb(0xFFF2E35C)
            << QStringList{"Второй — 960 из 1000 свободно 40", "Третий — 950 из 1000 свободно 50",
                           "Первый — 500 из 1000 свободно 500", "Не берите на него больше копий, чем осталось места.",
                           "Steam принимает в инвентарь CS2 не больше 1000 предметов."};
        // A single room needs no name in the title, which gives its free slots and its cap
        // instead.
        QTest::newRow("one room") << dumpJson(rooms({room("Основной", 400, 600)})) << "Места хватает: свободно 600 из 1000"
                                  << QRgb(0xFF45E89A)
                                  << QStringList{"Основной — 400 из 1000 свободно 600",
                                                 "Steam принимает в инвентарь CS2 не больше 1000 предметов."};
        // The closing line takes the cap of the room with the fewest free slots; a room without
        // a source was counted from the bot's records.
        QTest::newRow("several rooms, caps differ")
            << dumpJson(rooms({room("Большой", 100, 1900, false, false, "steam", 2000),
                               room("Малый", 700, 300, false, false, nullptr, std::nullopt)}))
            << "Места хватает: меньше всего свободно у «Малый» — 300" << QRgb(0xFF45E89A)
            << QStringList{"Малый — 700 из 1000 свободно 300", "Большой — 100 из 2000 свободно 1900",
                           "Где Steam давно не читался — по учёту копий бота.",
                           "Steam принимает в инвентарь CS2 не больше 1000 предметов."};
        std::vector<Json> eight;
        // The pointer from qPrintable lives until the end of this statement, which is enough
        // because room() copies the label into the Json. Free slots grow with i, so the sorted
        // order is А1 to А8.
        for (int i = 1; i <= 8; ++i) eight.push_back(room(qPrintable(QString("А%1").arg(i)), 100, 100 * i));
        QStringList eightLines;
        // The card lists six rooms and sums up the rest: 8 − 6 leaves the 2 in the line that
        // follows. Count and free don't add up to 1000 here, which shows that free is printed as
        // received.
        for (int i = 1; i <= 6; ++i) eightLines << QString("А%1 — 100 из 1000 свободно %2").arg(i).arg(100 * i);
        eightLines << "И ещё 2 аккаунта" << "Steam принимает в инвентарь CS2 не больше 1000 предметов.";
        QTest::newRow("eight rooms") << dumpJson(rooms(eight)) << "Места хватает: меньше всего свободно у «А1» — 100"
                                     << QRgb(0xFF45E89A) << eightLines;
    }
    void roomCards() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, lines);
        const IntentAnswer a = roomCard(parseJson(answer));
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, accent);
        QCOMPARE(linesOf(a), lines);
        // The steps are the same however full the rooms are.
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Арбитраж>buying"}));
        QCOMPARE(a.glyph, QStringLiteral("accounts"));
        // A nearly full room's row is drawn as a fall.
        const Json list = parseJson(answer).at("accounts");
        // Rows are matched to the reply by label, so labels within one reply have to differ. Lines
        // of plain text aren't GainLine and are skipped, and the full room counts as a fall
        // because its data sets nearlyFull as well.
        for (const AnswerLine& l : a.lines) {
            const auto* g = std::get_if<GainLine>(&l);
            if (!g) continue;
            for (const Json& r : list)
                if (QString::fromStdString(r.at("label").get<std::string>()) == g->label)
                    QCOMPARE(g->falling, r.at("nearlyFull").get<bool>());
        }
    }

    // A reply without the accounts key is read as an empty list and not as a failure, unlike the
    // malformed list in failures_data().
    void noRooms_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("empty list") << QByteArray(R"j({"accounts":[]})j");
        QTest::newRow("no list") << QByteArray(R"j({})j");
    }
    void noRooms() {
        QFETCH(QByteArray, answer);
        const IntentAnswer a = roomCard(parseJson(answer));
        QCOMPARE(a.title, QStringLiteral("Аккаунтов пока нет"));
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(stepsOf(a), QStringList{"*Открыть>accounts"});
    }

    // Two outcomes are kept apart. A 404 or 501 means the server doesn't offer the figure, so the
    // card names what is unavailable and leaves a step to a related screen. A 500, or a 200 whose
    // body can't be read, gives the general title and no steps.
    void failures_data() {
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("sale 404") << false << QByteArray() << 404 << "Расчёт «продать всё» — пока недоступно"
                                  << QStringList{"*Портфель>portfolio"};
        QTest::newRow("sale 501") << false << QByteArray() << 501 << "Расчёт «продать всё» — пока недоступно"
                                  << QStringList{"*Портфель>portfolio"};
        QTest::newRow("sale 500") << false << QByteArray() << 500 << "Не получилось спросить сервер" << QStringList{};
        // totals is an object where a list is expected. It must count as a failed read and not as
        // "nothing to sell".
        QTest::newRow("sale unreadable") << false << QByteArray(R"j({"totals":{"currency":"RUB"}})j") << 200
                                         << "Не получилось спросить сервер" << QStringList{};
        QTest::newRow("room 404") << true << QByteArray() << 404 << "Место в инвентаре — пока недоступно"
                                  << QStringList{"*Аккаунты>accounts"};
        QTest::newRow("room 500") << true << QByteArray() << 500 << "Не получилось спросить сервер" << QStringList{};
        // The list is there but its entries are numbers, so reading a room from them has to fail.
        QTest::newRow("room unreadable") << true << QByteArray(R"j({"accounts":[1,2]})j") << 200
                                         << "Не получилось спросить сервер" << QStringList{};
    }
    void failures() {
        QFETCH(bool, rooms);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        const QString path = rooms ? QStringLiteral("/accounts/inventory-room") : QStringLiteral("/accounts/what-if-sell");
        // An empty reply column stands for a response without a body; otherwise the bytes are sent
        // as JSON with the row's status.
        _f.server().answer("GET", path, reply.isEmpty() ? Reply::empty(status) : Reply::raw(reply, status, "application/json"));
        const IntentAnswer a = settled(rooms ? inventoryRoomCard(*_f.live) : whatIfSellCard(*_f.live, false));
        QCOMPARE(a.title, title);
        QCOMPARE(stepsOf(a), steps);
        // Confirms that the title came from an actual read of this path and not from a card that
        // gave up before asking.
        QTRY_COMPARE(_f.server().count("GET", path), 1);
    }

    // The demo replies go through the same cards as real ones. The sum and the account name are
    // written out here, so changing these figures in the demo means changing this test too.
    void demoAnswersRead() {
        const IntentAnswer s = sale(demoAnswers().at("GET /accounts/what-if-sell"));
        QCOMPARE(s.title, "Продав всё за неделю, получите ≈" + rub(12826300));
        const IntentAnswer r = roomCard(demoAnswers().at("GET /accounts/inventory-room"));
        QCOMPARE(r.title, QStringLiteral("Инвентарь заполнен: «Склад кейсов»"));
    }
};

// The moc include has to stay below the class, since the generated code needs its full definition.
QUANDREL_TEST(TstInsightSaleCards);
#include "tst_insight_sale_cards.moc"

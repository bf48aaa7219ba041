// The first insight cards over the fake server: saturation, craft, pricing loss, capital, profit
// by account and loss causes. Each comes provisional and always finishes, also on a failed read
// (404 and 501 say "not offered yet", anything else is a failure, never a false all-clear);
// odd answers (numbers as text, lists under other keys, values of the wrong kind) never crash;
// and every card finishes on the demo's answers.
#include <QtTest>

#include "demo_answers.h"
#include "insight_fixture.h"
#include "shell/answers/account/insight_cards.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Raw text is used for answers the builders below cannot make: numbers as strings, a list replaced
// by an object, keys missing or under another name.
Json cardsJson(const char* text) { return parseJson(QByteArray(text)); }

// With nullopt the "saturating" key is left out altogether, and a row may also carry a value of
// the wrong kind, such as Json(3). Neither counts as a saturating skin.
Json satRow(const char* name, std::optional<Json> saturating) {
    Json r = Json{{"marketHashName", name}};
    if (saturating) r["saturating"] = *saturating;
    return r;
}

// The growth that orders the lines is rivalsNow minus rivalsBefore: 4 and 9 give 5. The percent is
// the price move and may have the opposite sign.
Json satMark(qint64 before, qint64 now, double change) {
    return Json{{"rivalsBefore", before}, {"rivalsNow", now}, {"priceChangePercent", change}};
}

Json satBoard(std::vector<Json> rows) {
    Json b = Json{{"currency", "RUB"}, {"rows", Json::array()}};
    for (Json& r : rows) b["rows"].push_back(std::move(r));
    return b;
}

// Turnover is fixed at 100000 minor units per sale, and the row lambda in profitByAccount_data
// repeats that product: 3 sales give 300000 in both. Change one and the other must follow. Without
// a ROI the key is absent, and the expected line then has no ROI part.
Json pnlWindow(qint64 days, qint64 sold, qint64 profit, qint64 costed, std::optional<double> roi = std::nullopt) {
    Json w = Json{{"days", days},          {"soldCount", sold}, {"turnoverMinor", sold * 100000},
                  {"profitMinor", profit}, {"costedCount", costed}};
    if (roi) w["roiPercent"] = *roi;
    return w;
}

// The label also serves as the account id, so accounts of one answer need different labels to have
// different ids.
Json pnlAccount(const char* label, const char* currency, std::vector<Json> windows) {
    Json a = Json{{"accountId", label}, {"label", label}, {"currency", currency}, {"windows", Json::array()}};
    for (Json& w : windows) a["windows"].push_back(std::move(w));
    return a;
}

Json pnlAnswer(std::vector<Json> accounts) {
    Json a = Json{{"accounts", Json::array()}};
    for (Json& x : accounts) a["accounts"].push_back(std::move(x));
    return a;
}

// The capacity is fixed at 1000, and nothing here ties count and free to it; the rows pass
// matching pairs such as 912 and 88. The two flags are independent, so a full room may come
// without nearlyFull.
Json pnlRoom(const char* label, qint64 count, qint64 free, bool nearly, bool full) {
    return Json{{"label", label}, {"count", count}, {"free", free}, {"cap", 1000}, {"nearlyFull", nearly}, {"full", full}};
}

// Losses are given as positive amounts and turn negative only in the shown text. With the default
// empty causes a total still makes a title but no cause lines.
Json lossTotal(const char* currency, qint64 losing, qint64 loss, Json causes = Json::object(), qint64 estimated = 0) {
    return Json{{"currency", currency}, {"losingSales", losing}, {"lossMinor", loss}, {"estimatedCostSales", estimated},
                {"causes", std::move(causes)}};
}

Json lossCauseJson(qint64 count, qint64 loss, qint64 avoidable = 0) {
    return Json{{"count", count}, {"lossMinor", loss}, {"avoidableMinor", avoidable}};
}

Json lossSkin(const char* name, const char* currency, qint64 losing, qint64 loss, const char* cause) {
    return Json{{"marketHashName", name}, {"currency", currency}, {"losingSales", losing}, {"lossMinor", loss},
                {"mainCause", cause}};
}

// These days are what the server says it counted, which may differ from the days the card asked
// for. Zero stands for a server that gives no usable period.
Json lossReport(qint64 days, std::vector<Json> totals, std::vector<Json> skins = {}, qint64 skipped = 0) {
    Json r = Json{{"days", days}, {"totals", Json::array()}, {"skins", Json::array()}, {"skippedReferenceCost", skipped}};
    for (Json& t : totals) r["totals"].push_back(std::move(t));
    for (Json& s : skins) r["skins"].push_back(std::move(s));
    return r;
}

// The same words that insightError is given in these tests, so comparing with it shows that the
// failure card passes on the server's message and not a text of its own.
const QString kCardsServerSays = QStringLiteral("Сервер сейчас занят, попробуйте через минуту.");

}  // namespace

// Most tests here follow one path: set the server's answer, make the provisional card, run its
// builder through finished, then compare title, accent, lines and steps. The answer must be set
// before finished, since that is when the builder reads. The fixture is fresh for each data row,
// because QtTest runs init and cleanup around every row.
class TstInsightCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    IntentAnswer finished(const IntentAnswer& waiting) { return insightSettled(waiting); }
    void failWith(const char* path, int status) {
        _f.server().answerJson("GET", path, insightError("Сервер сейчас занят, попробуйте через минуту."), status);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // ---- the provisional cards ----

    void provisional_data() {
        // The number is an index into the array of cards in the test below, so the rows and that
        // array must keep the same order. The same holds for failedReads and demo.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QString>("title");
        QTest::newRow("saturation") << 0 << "skins" << QRgb(0xFF9D7BFF) << "Смотрю, где рынок перенасыщается…";
        QTest::newRow("craft") << 1 << "analytics" << QRgb(0xFFF2E35C) << "Смотрю, что можно скрафтить…";
        QTest::newRow("pricing loss") << 2 << "skins" << QRgb(0xFF9D7BFF) << "Смотрю, где вас вытесняют…";
        QTest::newRow("capital") << 3 << "portfolio" << QRgb(0xFFF2E35C) << "Смотрю, где стоят деньги…";
        QTest::newRow("profit by account") << 4 << "accounts" << QRgb(0xFF45E89A) << "Сравниваю аккаунты…";
        QTest::newRow("loss causes") << 5 << "overview" << QRgb(0xFFFF4F73) << "Смотрю, где уходят деньги…";
    }
    void provisional() {
        QFETCH(int, which);
        QFETCH(QString, glyph);
        QFETCH(QRgb, accent);
        QFETCH(QString, title);
        ShellLive& live = *_f.live;
        // The six cards are made for every row, though one is compared. The empty request list at
        // the end therefore covers all six: making a card must not read anything, only running its
        // builder may.
        const IntentAnswer cards[] = {saturationCard(live), craftCard(live),  pricingLossCard(live),
                                      capitalCard(live),    pnlByAccountCard(live, 7), lossCausesCard(live, 30)};
        const IntentAnswer& a = cards[which];
        QCOMPARE(a.glyph, glyph);
        QCOMPARE(a.accent, accent);
        QCOMPARE(a.title, title);
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        QVERIFY(a.later);
        QCOMPARE(a.basis, AnswerBasis::figures);
        QVERIFY(_f.server().requests().empty());  // nothing is read before the card is shown
    }

    // Every builder returns a card when its read fails: not offered, or the failure.
    void failedReads_data() {
        // A 404 or 501 gives the "not offered" title with a step to the related section; the other
        // statuses here (403, 500, 502) give the failure title with no steps. Index 2, the pricing
        // loss card, has no row because it depends on two reads; pricingLoss_data goes through
        // their combinations.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        const QString failed = kInsightFailedTitle;
        QTest::newRow("saturation 404") << 0 << "/items/board" << 404 << "Насыщение рынка — пока недоступно"
                                        << QStringList{"*Скины>skins"};
        QTest::newRow("saturation 500") << 0 << "/items/board" << 500 << failed << QStringList{};
        QTest::newRow("craft 501") << 1 << "/items/craft-recommendations" << 501 << "Советник по крафту — пока недоступно"
                                   << QStringList{"*Аналитика>analytics"};
        QTest::newRow("craft 500") << 1 << "/items/craft-recommendations" << 500 << failed << QStringList{};
        QTest::newRow("capital 404") << 3 << "/accounts/capital" << 404 << "Замороженные деньги — пока недоступно"
                                     << QStringList{"*Аналитика>analytics"};
        QTest::newRow("capital 403") << 3 << "/accounts/capital" << 403 << failed << QStringList{};
        QTest::newRow("profit 404") << 4 << "/accounts/pnl-by-account" << 404 << "Прибыль по аккаунтам — пока недоступно"
                                    << QStringList{"*Аккаунты>accounts"};
        QTest::newRow("profit 502") << 4 << "/accounts/pnl-by-account" << 502 << failed << QStringList{};
        QTest::newRow("losses 501") << 5 << "/accounts/loss-causes" << 501 << "Причины убытков — пока недоступно"
                                    << QStringList{"*Статистика продаж>sales"};
        QTest::newRow("losses 500") << 5 << "/accounts/loss-causes" << 500 << failed << QStringList{};
    }
    void failedReads() {
        QFETCH(int, which);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        _f.server().answerJson("GET", path, insightError("Сервер сейчас занят, попробуйте через минуту."), status);
        // The profit card reads the inventory room as well. An empty but valid answer keeps that
        // read out of the way, so the status under test is the only failure in the profit rows.
        _f.server().answerJson("GET", "/accounts/inventory-room", Json{{"accounts", Json::array()}});
        ShellLive& live = *_f.live;
        const IntentAnswer waiting[] = {saturationCard(live), craftCard(live), pricingLossCard(live),
                                        capitalCard(live),    pnlByAccountCard(live, 7), lossCausesCard(live, 30)};
        // Only the chosen card's builder runs, so the five others, though made above, send no
        // requests and cannot disturb the row.
        const IntentAnswer a = finished(waiting[which]);
        QCOMPARE(a.title, title);
        QCOMPARE(stepsOf(a), steps);
        QCOMPARE(a.basis, AnswerBasis::figures);
        // The expected title also selects the other expectations: a failure has its own accent and
        // the server's message, an unavailable reading has another accent and the fixed line about
        // a coming update.
        if (title == kInsightFailedTitle) {
            QCOMPARE(a.accent, QRgb(0xFFFF4F73));
            QCOMPARE(insightLines(a), QStringList{kCardsServerSays});
        } else {
            QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
            QCOMPARE(insightLines(a), QStringList{kInsightUnavailableLine});
        }
    }

    // A store that went away before the builder ran still gives a card.
    void storeGone() {
        // The card is made while the store lives and its builder runs after the reset. A builder
        // that used the store without checking that it is still there would touch a destroyed
        // object here; instead it must give the failure card.
        IntentAnswer waiting = lossCausesCard(*_f.live, 7);
        _f.live.reset();
        QCOMPARE(finished(waiting).title, kInsightFailedTitle);
    }

    // ---- saturation ----

    void saturation_data() {
        QTest::addColumn<Json>("board");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("lines");
        const QString closing = "За три дня: сколько продавцов стало у вашей цены и как сдвинулось дно.";
        // Only the row with a mark counts, so two rows give "1 скин". The change is rounded to one
        // decimal and written with a comma and a typographic minus: -3.46 becomes −3,5%.
        QTest::newRow("one of two rows")
            << satBoard({satRow("AK-47 | Redline (Field-Tested)", satMark(4, 9, -3.46)), satRow("AWP | Asiimov", std::nullopt)})
            << "Рынок наполняется: 1 скин" << QRgb(0xFFF2E35C)
            << QStringList{"AK-47 | Redline (Field-Tested) | продавцов 4 → 9 | −3,5% ↓", closing};
        // The growth is A 1, B 8, C 0, D 5 and E 3, so the order is B, D, E. Three skins get a
        // line, and A and C go into "И ещё 2", while the title still counts five. Sorting by price
        // change would put E first.
        QTest::newRow("five rows by growth")
            << satBoard({satRow("A", satMark(1, 2, 0.04)), satRow("B", satMark(1, 9, 1)), satRow("C", satMark(4, 4, 0)),
                        satRow("D", satMark(2, 7, -1)), satRow("E", satMark(0, 3, 2))})
            << "Рынок наполняется: 5 скинов" << QRgb(0xFFF2E35C)
            << QStringList{"B | продавцов 1 → 9 | +1,0% ↑", "D | продавцов 2 → 7 | −1,0% ↓", "E | продавцов 0 → 3 | +2,0% ↑",
                           "И ещё 2 — в «Скинах»", closing};
        // 0.04 rounds to zero and is written "0%" without a sign, and the arrow points up because
        // nothing fell. The skin still counts although its sellers stayed at 4: what counts is
        // that the mark is there, not that the number grew.
        QTest::newRow("a rise of 0.04 % and no growth")
            << satBoard({satRow("A", satMark(4, 4, 0.04))}) << "Рынок наполняется: 1 скин" << QRgb(0xFFF2E35C)
            << QStringList{"A | продавцов 4 → 4 | 0% ↑", closing};
        // One row has no mark and the other has a number where an object belongs. Both are passed
        // over, which gives the "none" title and not a failure.
        QTest::newRow("none saturating")
            << satBoard({satRow("A", std::nullopt), satRow("B", Json(3))}) << "Перенасыщения не видно" << QRgb(0xFF45E89A)
            << QStringList{"Ни по одному вашему скину за три дня не прибавилось заметно продавцов дешевле вас."};
    }
    void saturation() {
        QFETCH(Json, board);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, lines);
        _f.server().answerJson("GET", "/items/board", board);
        const IntentAnswer a = finished(saturationCard(*_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, accent);
        QCOMPARE(insightLines(a), lines);
        // The step to the skins section is expected in every row, also when nothing is saturating.
        QCOMPARE(stepsOf(a), QStringList{"*Скины>skins"});
    }

    // ---- craft ----

    void craft_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        const QString closing = "Цены — оценка по внешнему справочнику; бот ничего не крафтит сам.";
        const QStringList analytics{"*Аналитика>analytics"};
        // Dollar amounts reach moneyText in thousandths: a profitUsd of 1.2345 becomes 1234.5,
        // rounded to 1235, and 4 becomes 4000 in the rows below. Passing cents here would show a
        // tenth of the sum.
        const QString usd1235 = moneyText(1235, "USD", MoneyStyle{false, true});
        // An explicit false for datasetLoaded wins over the paying candidate beside it. The card
        // then has no lines, not even the closing one, and its step has a different label.
        QTest::newRow("still loading, whatever the candidates")
            << cardsJson(R"~({"datasetLoaded":false,"candidates":[{"marketHashName":"A","profitUsd":3}]})~")
            << "База контрактов ещё загружается — спросите чуть позже" << QStringList{} << QStringList{"*Открыть>analytics"};
        // datasetLoaded is absent here and the candidates are still used, so only an explicit
        // false means loading. A profit of 0 does not pay, which leaves one contract of two; the
        // copies given as "7" are read as 7.
        QTest::newRow("one paying of two, copies as text")
            << cardsJson(R"~({"candidates":[{"marketHashName":"P250 | Asiimov","profitUsd":1.2345,"ownedCopies":"7"},
                                          {"marketHashName":"B","profitUsd":0}]})~")
            << "1 выгодный контракт, лучший " + usd1235
            << QStringList{"P250 | Asiimov ×10 | есть 7 шт | " + usd1235 + " ↑", closing} << analytics;
        // The profits come out as A 2.5 from text, the nameless one 4 from the margin, C 1 from
        // the margin because "много" is no number, and D 0.5. Sorted, that is 4, 2.5, 1, 0.5:
        // three get lines and D is only counted in the title. 12.6 copies are shown as 13, missing
        // copies as "-", and a missing name as "скин".
        QTest::newRow("best first, fallback margin, profit as text, no name, no copies")
            << cardsJson(R"~({"datasetLoaded":true,"candidates":[
                    {"marketHashName":"A","profitUsd":"2.5","ownedCopies":12.6},
                    {"expectedMarginUsd":4},
                    {"marketHashName":"C","profitUsd":"много","expectedMarginUsd":1},
                    {"marketHashName":"D","profitUsd":0.5}]})~")
            << "4 выгодных контракта, лучший " + moneyText(4000, "USD", MoneyStyle{false, true})
            << QStringList{"скин ×10 | - | " + moneyText(4000, "USD", MoneyStyle{false, true}) + " ↑",
                           "A ×10 | есть 13 шт | " + moneyText(2500, "USD", MoneyStyle{false, true}) + " ↑",
                           "C ×10 | - | " + moneyText(1000, "USD", MoneyStyle{false, true}) + " ↑", closing}
            << analytics;
        // Zero, a loss and a missing profit all count as not paying, yet the three candidates are
        // still counted in the line. An empty list has a text of its own in the next row.
        QTest::newRow("none pays")
            << cardsJson(R"~({"candidates":[{"profitUsd":0},{"profitUsd":-1},{"marketHashName":"X"}]})~")
            << "Выгодных контрактов сейчас нет"
            << QStringList{"Из 3 возможных ни один не окупает свои десять копий."} << analytics;
        QTest::newRow("no candidates") << cardsJson(R"~({"datasetLoaded":true,"candidates":[]})~")
                                       << "Выгодных контрактов сейчас нет"
                                       << QStringList{"Нет десяти копий одного скина подходящей редкости."} << analytics;
        // "candidates" holds an object, so it is not taken as the list; the list under "contracts"
        // is read in its place.
        QTest::newRow("candidates under another key")
            << cardsJson(R"~({"candidates":{"marketHashName":"A"},"contracts":[{"marketHashName":"K","profitUsd":2}]})~")
            << "1 выгодный контракт, лучший " + moneyText(2000, "USD", MoneyStyle{false, true})
            << QStringList{"K ×10 | - | " + moneyText(2000, "USD", MoneyStyle{false, true}) + " ↑", closing} << analytics;
    }
    void craft() {
        QFETCH(Json, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        _f.server().answerJson("GET", "/items/craft-recommendations", answer);
        const IntentAnswer a = finished(craftCard(*_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(insightLines(a), lines);
        QCOMPARE(stepsOf(a), steps);
        // The paying titles begin with a number, so these two prefixes pick out the titles without
        // a result. A new title of that sort has to be added here too.
        QCOMPARE(a.accent, QRgb(title.startsWith("База") || title.startsWith("Выгодных") ? 0xFFA3B0C2 : 0xFFF2E35C));
    }

    // ---- pricing loss ----

    void pricingLoss_data() {
        // The card joins two reads, and each row sets an answer and a status for both. The losses
        // decide most of the card; the front line adds lines to it and changes the outcome in the
        // last row.
        QTest::addColumn<Json>("losses");
        QTest::addColumn<int>("lossesStatus");
        QTest::addColumn<Json>("front");
        QTest::addColumn<int>("frontStatus");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("lines");
        const Json none = Json::object();
        const Json err = insightError("Сервер сейчас занят, попробуйте через минуту.");
        // A share of 0.634 is shown as 63%. One capital is a number and the other a string, and
        // both must come out as money.
        const Json fullFront = cardsJson(
            R"~({"frontShare":0.634,"behindOnFloor":{"capitalMinor":1865000,"skins":1},"behindOther":{"capitalMinor":"118800","skins":3}})~");
        const QStringList frontLines{"На первой позиции | 63% выставленных денег",
                                     "Позади — держит пол | " + rub(1865000) + " · 1 скин",
                                     "Позади по другой причине | " + rub(118800) + " · 3 скина"};
        // Only the first row has a frozen sum, so the total is 1188000 while the count stays 2:
        // null adds nothing, but the skin still counts. One rival count and the missed total come
        // as text.
        const Json pushed = cardsJson(R"~({"pushedOut":[
                {"marketHashName":"AK-47 | Redline (Field-Tested)","cheaperRivals":"38","frozenMinor":1188000},
                {"marketHashName":"AK-47 | Vulcan (Field-Tested)","cheaperRivals":4,"frozenMinor":null}],
              "totalMissedMinor":"143900","missedPrice":[{"marketHashName":"AWP | Asiimov (Field-Tested)"}]})~");
        // Three front lines and two for the pushed skins make five, which is the limit, so the
        // missed line is dropped here. Its amount is still in the title. Of the two pushed skins
        // only the first gets a line of its own.
        QTest::newRow("all three front lines, pushed rows: five lines, the missed line cut")
            << pushed << 200 << fullFront << 200 << "Вытеснили на 2 скина, недобрали " + rub(143900) << QRgb(0xFFFF4F73)
            << (frontLines + QStringList{"Вытеснили: 2 скина на " + rub(1188000),
                                         "AK-47 | Redline (Field-Tested) | 38 дешевле вас | - ↓"});
        // The failed front line is left out without a word and does not spoil the card. That frees
        // the room in which the missed line appears, naming the first skin of missedPrice.
        QTest::newRow("front line fails: the losses alone")
            << pushed << 200 << err << 500 << "Вытеснили на 2 скина, недобрали " + rub(143900) << QRgb(0xFFFF4F73)
            << QStringList{"Вытеснили: 2 скина на " + rub(1188000), "AK-47 | Redline (Field-Tested) | 38 дешевле вас | - ↓",
                           "Недобрали за 7 дней · больше всего «AWP | Asiimov (Field-Tested)» | " + rub(143900)};
        // The frozen sums are 0 and absent, so the total is 0 and the amount is left out of the
        // line. With no missed total the title ends after the count.
        QTest::newRow("frozen sums to 0: no «на»")
            << cardsJson(R"~({"pushedOut":[{"cheaperRivals":2,"frozenMinor":0},{"marketHashName":"B","cheaperRivals":1}]})~")
            << 200 << none << 200 << "Вытеснили на 2 скина" << QRgb(0xFFFF4F73)
            << QStringList{"Вытеснили: 2 скина", "скин | 2 дешевле вас | - ↓"};
        // A missed sum alone is enough for the losing title, even with "0 скинов" in it. Without
        // missedPrice rows the line names no skin.
        QTest::newRow("missed only, without rows")
            << cardsJson(R"~({"pushedOut":[],"totalMissedMinor":5000})~") << 200 << none << 200
            << "Вытеснили на 0 скинов, недобрали " + rub(5000) << QRgb(0xFFFF4F73)
            << QStringList{"Недобрали за 7 дней | " + rub(5000)};
        // pushedOut is missing while another list of skins is present. If that list were taken in
        // its place, the title would claim a skin was pushed out; with a missed total of 0 the
        // card must say that nothing is.
        QTest::newRow("the missed list never counts as pushed out")
            << cardsJson(R"~({"missedPrice":[{"marketHashName":"A"}],"totalMissedMinor":0})~") << 200
            << cardsJson(R"~({"frontShare":1})~") << 200 << "Вас нигде не вытесняют" << QRgb(0xFF45E89A)
            << QStringList{"На первой позиции | 100% выставленных денег"};
        // The front line was read well, so its lines stay under the failure text. The title still
        // reports the failure, so good front figures are not taken for a full answer.
        QTest::newRow("losses fail with 500: the failure, front lines under it")
            << err << 500 << fullFront << 200 << kInsightFailedTitle << QRgb(0xFFFF4F73)
            << (QStringList{kCardsServerSays} + frontLines);
        QTest::newRow("losses not offered: unavailable, front lines under it")
            << err << 404 << cardsJson(R"~({"frontShare":0.5})~") << 200
            << "Вытеснение и упущенная цена — пока недоступно" << QRgb(0xFFA3B0C2)
            << QStringList{kInsightUnavailableLine, "На первой позиции | 50% выставленных денег"};
        QTest::newRow("both not offered") << err << 404 << err << 501 << "Вытеснение и упущенная цена — пока недоступно"
                                          << QRgb(0xFFA3B0C2) << QStringList{kInsightUnavailableLine};
        // Here the 404 of the losses alone would mean "not offered", as it does two rows above.
        // The real failure of the other read makes the whole card a failure instead.
        QTest::newRow("losses 404, front 500: the losses' failure")
            << err << 404 << err << 500 << kInsightFailedTitle << QRgb(0xFFFF4F73) << QStringList{kCardsServerSays};
    }
    void pricingLoss() {
        QFETCH(Json, losses);
        QFETCH(int, lossesStatus);
        QFETCH(Json, front);
        QFETCH(int, frontStatus);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, lines);
        _f.server().answerJson("GET", "/accounts/pricing-losses", losses, lossesStatus);
        _f.server().answerJson("GET", "/accounts/frontline", front, frontStatus);
        const IntentAnswer a = finished(pricingLossCard(*_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, accent);
        QCOMPARE(insightLines(a), lines);
        // Each read must have been sent exactly once. QTRY_COMPARE polls for a while, so a request
        // that is recorded a little late does not fail the row.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/pricing-losses"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/frontline"), 1);
        // The seven days asked for are the ones the missed line names ("за 7 дней"), so the query
        // and that text have to change together.
        for (const RecordedRequest& r : _f.server().requests())
            if (r.path == "/accounts/pricing-losses") QCOMPARE(r.queryValue("days"), std::optional<QString>("7"));
        if (lossesStatus == 200)
            QCOMPARE(stepsOf(a), (QStringList{"*Аналитика>analytics", "Ценовые войны?ценовые войны"}));
    }

    // ---- capital ----

    void capital_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // 2.1 days of stock are shown as ≈3, rounded up and not to the nearest. The second gap has
        // no profit: it is counted among the two, and the best amount comes from the first.
        QTest::newRow("frozen in skins, one stockout, gaps, forecast")
            << cardsJson(R"~({"idle":{"currency":"RUB","frozenMinor":2576000,"deadCopies":12,"deadSkins":3,"foregonePerWeekMinor":54100},
                  "stockouts":[{"marketHashName":"AK-47 | Redline (Field-Tested)","daysOfStock":2.1}],
                  "gaps":[{"marketHashName":"A","profitPerWeekMinor":94200},{"marketHashName":"B"}],
                  "forecastProfitMinor":1412000})~")
            << "Заморожено " + rub(2576000)
            << QStringList{"12 шт в 3 скина без продаж 30 дней | упускаете ≈" + rub(54100) + "/нед",
                           "Скоро кончится: AK-47 | Redline (Field-Tested) | ≈3 дн",
                           "Зарабатывают, но нет в наличии: 2 скина | лучший ≈" + rub(94200) + "/нед",
                           "Сток на руках за неделю принесёт | " + signedRub(1412000)};
        // What is missing drops out of the text: no skin count, no weekly loss when it is 0, no
        // days when they are "скоро". A stockout without a name becomes "скин", and the other two
        // are only counted. Text figures are read as numbers.
        QTest::newRow("no skins counted, three stockouts without days, text figures")
            << cardsJson(R"~({"idle":{"frozenMinor":"5000","deadCopies":"12","foregonePerWeekMinor":0},
                  "stockouts":[{"daysOfStock":"скоро"},{"marketHashName":"B"},{"marketHashName":"C"}]})~")
            << "Заморожено " + moneyText(5000, "EUR")
            << QStringList{"12 шт без продаж 30 дней", "Скоро кончится: скин и ещё 2"};
        // The frozen sum decides here: at 0 the three dead copies get no line.
        QTest::newRow("nothing frozen") << cardsJson(R"~({"idle":{"frozenMinor":0,"deadCopies":3}})~")
                                        << "Замороженных денег нет" << QStringList{};
        // Without idle the title says the calculation is empty, but gaps and forecast are still
        // shown. The missing stockouts must not be filled from the gaps list, and a negative
        // forecast keeps its sign.
        QTest::newRow("idle missing: gaps never stand in for stockouts")
            << cardsJson(R"~({"gaps":[{"marketHashName":"A"}],"forecastProfitMinor":-300})~") << "Расчёт капитала пока пуст"
            << QStringList{"Зарабатывают, но нет в наличии: 1 скин", "Сток на руках за неделю принесёт | " + moneyText(-300, "EUR", MoneyStyle{false, true})};
        QTest::newRow("the answer's currency when idle has none")
            << cardsJson(R"~({"currency":"USD","idle":{"frozenMinor":12345}})~") << "Заморожено " + moneyText(12345, "USD")
            << QStringList{"0 шт без продаж 30 дней"};
        // The currency is looked for in idle, then in the answer, then in the store; a blank
        // string counts as none. This row has neither of the first two, so 12345 is shown in the
        // store's EUR. The missing copies are shown as 0.
        QTest::newRow("the store's currency when neither has one")
            << cardsJson(R"~({"idle":{"frozenMinor":12345,"currency":"  "}})~") << "Заморожено " + moneyText(12345, "EUR")
            << QStringList{"0 шт без продаж 30 дней"};
        // Both parts are of the wrong kind and are treated as absent, so the card is empty but
        // does not fail.
        QTest::newRow("idle a list, stockouts an object") << cardsJson(R"~({"idle":[1],"stockouts":{"a":1}})~")
                                                          << "Расчёт капитала пока пуст" << QStringList{};
    }
    void capital() {
        QFETCH(Json, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        // EUR is used because no answer above names it: when it appears in a text, the amount can
        // only have taken the store's currency.
        _f.live->dayCurrency = "EUR";
        _f.server().answerJson("GET", "/accounts/capital", answer);
        const IntentAnswer a = finished(capitalCard(*_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(insightLines(a), lines);
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QCOMPARE(a.glyph, QStringLiteral("portfolio"));
        QCOMPARE(stepsOf(a), (QStringList{"*Аналитика>analytics", "Портфель>portfolio"}));
        // The 30 days asked for match the "30 дней" in the line about copies without sales.
        QCOMPARE(_f.server().last().queryValue("days"), std::optional<QString>("30"));
    }

    // ---- profit by account ----

    void profitByAccount_data() {
        QTest::addColumn<Json>("pnl");
        QTest::addColumn<Json>("rooms");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("lastStep");
        const Json noRooms = Json{{"accounts", Json::array()}};
        const QString monthShown = "По аккаунтам сервер считает 7 и 30 дней — показан месяц.";
        // Builds the expected line of an account from the same figures that pnlWindow is given,
        // turnover included. The arrow goes down only for a negative profit, so a zero points up.
        const auto row = [](const char* label, qint64 sold, qint64 profit, const char* cur = "RUB",
                            std::optional<QString> roi = std::nullopt) -> QString {
            QString s = QString::fromUtf8(label) + ": " + insight::sales(sold);
            if (roi) s += ", ROI " + *roi;
            return s + " | оборот " + moneyText(sold * 100000, cur) + " | " +
                   moneyText(profit, cur, MoneyStyle{false, true}) + (profit < 0 ? " ↓" : " ↑");
        };
        // The account has both windows and the card must take the one for 7 days: 45000, not
        // 90000. With one account the title just names it, without "лучше всех", and the last step
        // offers the other period.
        QTest::newRow("one account, a week")
            << pnlAnswer({pnlAccount("Основной", "RUB", {pnlWindow(7, 3, 45000, 3), pnlWindow(30, 9, 90000, 9)})})
            << noRooms << 7 << "«Основной» за неделю: " + signedRub(45000) << QRgb(0xFF45E89A)
            << QStringList{row("Основной", 3, 45000)} << "За месяц?прибыль по аккаунтам за месяц";
        // The server counts 7 and 30 days, so a request for 90 is answered with the 30-day window
        // and a line that says so. Asked for 30 in the next row, the card shows the same figures
        // without that line.
        QTest::newRow("90 days compare months")
            << pnlAnswer({pnlAccount("Основной", "RUB", {pnlWindow(7, 3, 45000, 3), pnlWindow(30, 9, 90000, 9)})})
            << noRooms << 90 << "«Основной» за месяц: " + signedRub(90000) << QRgb(0xFF45E89A)
            << QStringList{row("Основной", 9, 90000), monthShown} << "За неделю?прибыль по аккаунтам за неделю";
        QTest::newRow("30 days: no month note")
            << pnlAnswer({pnlAccount("Основной", "RUB", {pnlWindow(30, 9, 90000, 9)})}) << noRooms << 30
            << "«Основной» за месяц: " + signedRub(90000) << QRgb(0xFF45E89A) << QStringList{row("Основной", 9, 90000)}
            << "За неделю?прибыль по аккаунтам за неделю";
        // The dollar account has the largest number, 99000, but it is not compared with roubles:
        // the best is taken among the three RUB accounts, listed by profit as 7000, 1000, -500,
        // and the USD one follows. The ROI explanation closes the card because one line shows a
        // ROI.
        QTest::newRow("three RUB and one USD")
            << pnlAnswer({pnlAccount("Долларовый", "USD", {pnlWindow(7, 5, 99000, 5)}),
                          pnlAccount("Второй", "RUB", {pnlWindow(7, 2, 1000, 2)}),
                          pnlAccount("Основной", "RUB", {pnlWindow(7, 4, 7000, 4, 1.3)}),
                          pnlAccount("Третий", "RUB", {pnlWindow(7, 1, -500, 1)})})
            << noRooms << 7 << "Лучше всех за неделю — «Основной»: " + signedRub(7000) << QRgb(0xFF45E89A)
            << QStringList{"Аккаунты в разных валютах сравниваются каждый со своими: «лучше всех» — среди тех, что в RUB.",
                           row("Основной", 4, 7000, "RUB", QString("+1,3%")), row("Второй", 2, 1000), row("Третий", 1, -500),
                           row("Долларовый", 5, 99000, "USD"),
                           "ROI — прибыль к капиталу аккаунта: сток по ценам портфеля и деньги в удержании."}
            << "За месяц?прибыль по аккаунтам за месяц";
        // With one account in each currency the code decides, so RUB leads although USD comes
        // first in the answer and its number is larger.
        QTest::newRow("one each: RUB before USD by code")
            << pnlAnswer({pnlAccount("Доллары", "USD", {pnlWindow(7, 1, 99000, 1)}),
                          pnlAccount("Рубли", "RUB", {pnlWindow(7, 1, 10, 1)})})
            << noRooms << 7 << "Лучше всех за неделю — «Рубли»: " + signedRub(10) << QRgb(0xFF45E89A)
            << QStringList{"Аккаунты в разных валютах сравниваются каждый со своими: «лучше всех» — среди тех, что в RUB.",
                           row("Рубли", 1, 10), row("Доллары", 1, 99000, "USD")}
            << "За месяц?прибыль по аккаунтам за месяц";
        // Four sales with two costed leave two of unknown purchase. The idle account's 5 estimated
        // and 5 cancelled stay out of the sums, which are 1 and 3. The account without a 7-day
        // window is not mentioned at all, so one account with sales remains and the title names it
        // without "лучше всех", even at a loss.
        QTest::newRow("best with a loss, idle and uncounted sales")
            << pnlAnswer({pnlAccount("Минус", "RUB", {Json{{"days", 7}, {"soldCount", 4}, {"turnoverMinor", 400000},
                                                           {"profitMinor", -2500}, {"costedCount", 2},
                                                           {"estimatedCostCount", 1}, {"cancelledCount", 3}}}),
                          pnlAccount("Спит", "RUB", {Json{{"days", 7}, {"soldCount", 0}, {"costedCount", 0},
                                                          {"estimatedCostCount", 5}, {"cancelledCount", 5}}}),
                          pnlAccount("Без недели", "RUB", {pnlWindow(30, 3, 1, 3)})})
            << noRooms << 7 << "«Минус» за неделю: " + signedRub(-2500) << QRgb(0xFFFF4F73)
            << QStringList{row("Минус", 4, -2500), "Без продаж за неделю: «Спит»",
                           "Не в прибыли, закупка неизвестна: 2 продажи", "Закупка оценена приблизительно: 1 продажа",
                           "Отменено маркетом: 3 продажи"}
            << "За месяц?прибыль по аккаунтам за месяц";
        // Profits fall from 7000 for A1 to 1000 for A7, so the expected order is the order in
        // which they are added.
        std::vector<Json> seven;
        for (int i = 0; i < 7; ++i)
            seven.push_back(pnlAccount(QByteArray("A").append(char('1' + i)).constData(), "RUB",
                                       {pnlWindow(7, 1, 7000 - i * 1000, 1)}));
        QStringList sevenRows;
        // Five accounts get a line and the rest are only counted. The same five rows serve the
        // next case too, where removing A7 leaves one account over and the singular form.
        for (int i = 0; i < 5; ++i) sevenRows << row(QByteArray("A").append(char('1' + i)).constData(), 1, 7000 - i * 1000);
        QTest::newRow("seven accounts") << pnlAnswer(seven) << noRooms << 7
                                        << "Лучше всех за неделю — «A1»: " + signedRub(7000) << QRgb(0xFF45E89A)
                                        << (sevenRows + QStringList{"И ещё 2 аккаунта"})
                                        << "За месяц?прибыль по аккаунтам за месяц";
        seven.pop_back();
        QTest::newRow("six accounts") << pnlAnswer(seven) << noRooms << 7
                                      << "Лучше всех за неделю — «A1»: " + signedRub(7000) << QRgb(0xFF45E89A)
                                      << (sevenRows + QStringList{"И ещё 1 аккаунт"})
                                      << "За месяц?прибыль по аккаунтам за месяц";
        // The nearlyFull flag decides whether a room gets a line, and full then chooses the
        // wording. So "Основной" is nearly full, "Склад" is full, and "Полный" has no line because
        // its nearlyFull is false. The bare 3 is not an account and is skipped.
        const Json rooms = Json{{"accounts", Json::array({pnlRoom("Основной", 912, 88, true, false),
                                                          pnlRoom("Полный", 1000, 0, false, true),
                                                          pnlRoom("Склад", 1000, 0, true, true), Json(3)})}};
        const QStringList roomLines{"Инвентарь «Основной» почти заполнен: свободно 88 из 1000",
                                    "Инвентарь «Склад» заполнен: 1000 из 1000 — купленное на него не будет доставлено"};
        // The room lines do not depend on sales: they appear with no accounts at all, and in the
        // next row with an account that sold nothing. Those two cases have different titles, and
        // both offer just the step to the accounts.
        QTest::newRow("nothing to compare, rooms")
            << pnlAnswer({}) << rooms << 7 << "По аккаунтам пока нечего сравнить" << QRgb(0xFFA3B0C2) << roomLines
            << "*Аккаунты>accounts";
        QTest::newRow("no sales this week, rooms")
            << pnlAnswer({pnlAccount("Спит", "RUB", {pnlWindow(7, 0, 0, 0)})}) << rooms << 7
            << "За неделю продаж ни на одном аккаунте не было" << QRgb(0xFFA3B0C2) << roomLines << "*Аккаунты>accounts";
        QTest::newRow("rooms after the figures")
            << pnlAnswer({pnlAccount("Основной", "RUB", {pnlWindow(7, 3, 45000, 3)})}) << rooms << 7
            << "«Основной» за неделю: " + signedRub(45000) << QRgb(0xFF45E89A)
            << (QStringList{row("Основной", 3, 45000)} + roomLines) << "За месяц?прибыль по аккаунтам за месяц";
        // Both answers have "accounts" of the wrong kind. That reads as nothing to compare and no
        // rooms, not as a failure.
        QTest::newRow("rooms unreadable, accounts not a list")
            << cardsJson(R"~({"accounts":{"label":"x"}})~") << cardsJson(R"~({"accounts":"много"})~") << 7
            << "По аккаунтам пока нечего сравнить" << QRgb(0xFFA3B0C2) << QStringList{} << "*Аккаунты>accounts";
        // The rooms are an addition to the card: when their read fails, the profit figures stand
        // and no line mentions it.
        QTest::newRow("room read fails")
            << pnlAnswer({pnlAccount("Основной", "RUB", {pnlWindow(7, 3, 45000, 3)})})
            << insightError("Сервер сейчас занят, попробуйте через минуту.") << 7
            << "«Основной» за неделю: " + signedRub(45000) << QRgb(0xFF45E89A) << QStringList{row("Основной", 3, 45000)}
            << "За месяц?прибыль по аккаунтам за месяц";
        // Here a sold count given as text is not read as a number but fails the whole card, unlike
        // the copies of the craft card. The "?" and the empty step are never compared, since the
        // test returns early on the failure title.
        QTest::newRow("an account of the wrong shape")
            << cardsJson(R"~({"accounts":[{"label":"x","windows":[{"days":7,"soldCount":"3"}]}]})~") << noRooms << 7
            << kInsightFailedTitle << QRgb(0xFFFF4F73) << QStringList{"?"} << "";
    }
    void profitByAccount() {
        QFETCH(Json, pnl);
        QFETCH(Json, rooms);
        QFETCH(int, days);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, lines);
        QFETCH(QString, lastStep);
        _f.server().answerJson("GET", "/accounts/pnl-by-account", pnl);
        // The rows have no column for the room status: an answer with an "error" key is sent with
        // 500, any other with 200.
        _f.server().answerJson("GET", "/accounts/inventory-room", rooms, rooms.contains("error") ? 500 : 200);
        const IntentAnswer a = finished(pnlByAccountCard(*_f.live, days));
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, accent);
        QCOMPARE(a.glyph, title == kInsightFailedTitle ? QStringLiteral("health") : QStringLiteral("accounts"));
        if (title == kInsightFailedTitle) {
            // The number of lines is checked and not the wording, because the read itself
            // succeeded and there is no server message to compare with.
            QCOMPARE(a.lines.size(), 1);  // the unexpected-answer text
            return;
        }
        QCOMPARE(insightLines(a), lines);
        const QStringList steps = stepsOf(a);
        QCOMPARE(steps.last(), lastStep);
        // A last step that starts with "*" belongs to the cards without figures, which have no
        // period to switch. For the others the two steps before it are checked as well.
        if (!lastStep.startsWith("*")) QCOMPARE(steps.mid(0, 2), (QStringList{"*Аккаунты>accounts", "Статистика продаж>sales"}));
    }

    // ---- loss causes ----

    void lossCauses_data() {
        QTest::addColumn<Json>("report");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("storeCurrency");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        const QStringList plainSteps{"*Статистика продаж>sales", "Убыточные продажи?сколько я потерял"};
        // Losses arrive as positive amounts and are shown as negative ones, so the expected text
        // is built from the negated figure: 38700 gives minus 387 roubles if two decimals are in
        // the minor unit, formatted by moneyText either way.
        const auto gone = [](qint64 minor, const char* cur = "RUB") {
            return moneyText(-minor, cur, MoneyStyle{false, true});
        };
        // The keys are not in the order of the expected lines, so the sorting is put to the test:
        // purchase 38700, fx 14100, unknown 3600, avoidable 0. lock_fall has a loss but a count of
        // 0 and so gets no line. The avoidable 8700 is not that cause's loss and goes into a
        // separate line.
        const Json causes = Json{{"fx", lossCauseJson(2, 14100)},
                                 {"purchase", lossCauseJson(3, 38700)},
                                 {"lock_fall", lossCauseJson(0, 21300)},
                                 {"avoidable", lossCauseJson(2, 0, 8700)},
                                 {"unknown", lossCauseJson(1, 3600)}};
        // The RUB total is chosen because it is the store's currency, though it comes second. Of
        // the skins, the one in USD and the one with no loss are passed over, and two get lines.
        // The USD total becomes the closing line, while EUR with no losing sales gets none. The
        // title says a month because the server's 30 days win over the 7 asked for.
        QTest::newRow("causes by loss, skins, other currencies")
            << lossReport(30,
                          {lossTotal("USD", 2, 3900), lossTotal("RUB", 9, 86400, causes, 1), lossTotal("EUR", 0, 100)},
                          {lossSkin("AWP | Asiimov (Field-Tested)", "RUB", 3, 41000, "purchase"),
                           lossSkin("USD skin", "USD", 2, 3900, "fx"), lossSkin("Zero", "RUB", 1, 0, "fx"),
                           lossSkin("AK-47 | Redline (Field-Tested)", "RUB", 2, 20000, "lock_fall"),
                           lossSkin("Third", "RUB", 1, 100, "odd")},
                          2)
            << 7 << "RUB" << "За месяц ушло " + rub(86400) + ": 9 убыточных продаж"
            << QStringList{"Дорогая закупка | 3 шт | " + gone(38700) + " ↓", "Курс доллара | 2 шт | " + gone(14100) + " ↓",
                           "Без данных о рынке | 1 шт | " + gone(3600) + " ↓",
                           "Продано дешевле, чем могли | 2 шт | " + rub(0) + " ↓",
                           "Продавая дороже, как позволял рынок, сберегли бы | " + rub(8700),
                           "AWP | Asiimov (Field-Tested) | 3 шт · дорогая закупка | " + gone(41000) + " ↓",
                           "AK-47 | Redline (Field-Tested) | 2 шт · падение за трейд-лок | " + gone(20000) + " ↓",
                           "Закупка оценена приблизительно: 1 продажа",
                           "Не учтено: 2 продажи — закупка известна только по сегодняшней цене lis-skins",
                           "В USD: ушло " + moneyText(3900, "USD") + ", убыточных продаж — 2"}
            << QStringList{"*Статистика продаж>sales", "Худший скин?AWP | Asiimov (Field-Tested)",
                           "Убыточные продажи?сколько я потерял"};
        // Zero days from the server say nothing, so the 90 asked for are used and become "3
        // месяца". This row and the next two also cover the Russian plural forms for 1, 3 and 11;
        // 11 must not follow the form of 1.
        QTest::newRow("server days 0 for 90: three months, one sale")
            << lossReport(0, {lossTotal("RUB", 1, 500)}) << 90 << "RUB"
            << "За 3 месяца ушло " + rub(500) + ": 1 убыточная продажа" << QStringList{} << plainSteps;
        QTest::newRow("server days win: 30 for 7, three sales")
            << lossReport(30, {lossTotal("RUB", 3, 500)}) << 7 << "RUB"
            << "За месяц ушло " + rub(500) + ": 3 убыточные продажи" << QStringList{} << plainSteps;
        QTest::newRow("a week, eleven sales") << lossReport(7, {lossTotal("RUB", 11, 500)}) << 30 << "RUB"
                                              << "За неделю ушло " + rub(500) + ": 11 убыточных продаж" << QStringList{}
                                              << plainSteps;
        // Nothing is in the store's currency, so the first total, USD, takes the title and its
        // skins are shown. The EUR total still gets its closing line, so no loss is left out.
        QTest::newRow("no RUB total: the first one, nothing in RUB")
            << lossReport(30, {lossTotal("USD", 2, 3900), lossTotal("EUR", 1, 1000)},
                          {lossSkin("Only", "USD", 2, 3900, "fx")})
            << 30 << "RUB" << "За месяц ушло " + moneyText(3900, "USD") + ": 2 убыточные продажи"
            << QStringList{"Only | 2 шт · курс доллара | " + gone(3900, "USD") + " ↓",
                           "В EUR: ушло " + moneyText(1000, "EUR") + ", убыточных продаж — 1"}
            << QStringList{"*Статистика продаж>sales", "Худший скин?Only", "Убыточные продажи?сколько я потерял"};
        // The RUB total exists but has no losing sales. Taking it just for its currency would give
        // a title without losses while USD lost 3900, so the card moves on to the total that has
        // some.
        QTest::newRow("no losses in the store's currency: the other's losses are not hidden")
            << lossReport(30, {lossTotal("RUB", 0, 0), lossTotal("USD", 2, 3900)}) << 30 << "RUB"
            << "За месяц ушло " + moneyText(3900, "USD") + ": 2 убыточные продажи" << QStringList{} << plainSteps;
        // Only when no total has losing sales does the card say there are none. The four skipped
        // sales are still mentioned, so the all-clear shows what it leaves out, and the steps
        // about losing sales are gone.
        QTest::newRow("no losses, skipped sales")
            << lossReport(7, {lossTotal("RUB", 0, 0), lossTotal("USD", 0, 0)}, {}, 4) << 7 << "RUB"
            << "За неделю убыточных продаж нет"
            << QStringList{"Не учтено: 4 продажи — закупка известна только по сегодняшней цене lis-skins"}
            << QStringList{"*Статистика продаж>sales"};
        QTest::newRow("no totals") << cardsJson(R"~({"days":90})~") << 7 << "RUB" << "За 3 месяца убыточных продаж нет"
                                   << QStringList{} << QStringList{"*Статистика продаж>sales"};
    }
    void lossCauses() {
        QFETCH(Json, report);
        QFETCH(int, days);
        QFETCH(QString, storeCurrency);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        _f.live->dayCurrency = storeCurrency;
        _f.server().answerJson("GET", "/accounts/loss-causes", report);
        const IntentAnswer a = finished(lossCausesCard(*_f.live, days));
        QCOMPARE(a.title, title);
        QCOMPARE(insightLines(a), lines);
        QCOMPARE(stepsOf(a), steps);
        // Only the titles without losses contain "нет", so the word separates the two accents. A
        // new title with these letters in it would break this test.
        QCOMPARE(a.accent, QRgb(title.contains("нет") ? 0xFF45E89A : 0xFFFF4F73));
        QCOMPARE(a.glyph, QStringLiteral("overview"));
        // The query carries the days the card was asked for, even in the rows where the title then
        // names the server's own period.
        QCOMPARE(_f.server().last().queryValue("days"), std::optional<QString>(QString::number(days)));
    }

    // A report whose figures are of the wrong kind is a failure the card says, not a crash.
    void lossCausesWrongShape() {
        // losingSales is a list where a number belongs. Reading it as 0 would turn a broken report
        // into "no losses", so the card must fail instead.
        _f.server().answerJson("GET", "/accounts/loss-causes", cardsJson(R"~({"totals":[{"losingSales":[1]}]})~"));
        const IntentAnswer a = finished(lossCausesCard(*_f.live, 7));
        QCOMPARE(a.title, kInsightFailedTitle);
        QCOMPARE(a.lines.size(), 1);
    }

    // Server texts stay plain: a name with markup is shown as it came, never as rich text.
    void serverTextsStayPlain() {
        _f.server().answerJson("GET", "/items/craft-recommendations",
                               cardsJson(R"~({"candidates":[{"marketHashName":"<b>AK</b>","profitUsd":1}]})~"));
        const IntentAnswer a = finished(craftCard(*_f.live));
        QVERIFY(insightLines(a).first().startsWith("<b>AK</b> ×10"));
    }

    // ---- the demo ----

    void demo_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        // An empty title means that only the general checks apply: the card finishes, is neither
        // failed nor unavailable, and has lines.
        QTest::newRow("saturation") << 0 << "";
        QTest::newRow("craft") << 1 << "";
        QTest::newRow("pricing loss") << 2 << "Вытеснили на 2 скина, недобрали " + rub(143900);
        QTest::newRow("capital") << 3 << "Заморожено " + rub(2576000);
        QTest::newRow("profit by account") << 4 << "Лучше всех за неделю — «Основной RUB»: " + signedRub(213070);
        QTest::newRow("loss causes") << 5 << "За месяц ушло " + rub(86400) + ": 9 убыточных продаж";
    }
    void demo() {
        QFETCH(int, which);
        QFETCH(QString, title);
        // The card needs a store over the demo client, so a separate one is made here and the
        // fixture gives only the server's address. The lambda holds its own copy of the client and
        // returns that same one whenever the store asks for the current client.
        auto client = demoClient(_f.rest.server->baseUrl());
        auto current = client;
        ShellLive live(client, [current] { return current; });
        const IntentAnswer waiting[] = {saturationCard(live), craftCard(live), pricingLossCard(live),
                                        capitalCard(live),    pnlByAccountCard(live, 7), lossCausesCard(live, 30)};
        const IntentAnswer a = finished(waiting[which]);
        QVERIFY2(a.title != kInsightFailedTitle && !a.title.endsWith("пока недоступно"), qPrintable(a.title));
        QVERIFY(!a.lines.isEmpty());
        if (!title.isEmpty()) QCOMPARE(a.title, title);
        // Pins the place of the lines too: the front line opens the pricing loss card, and the
        // inventory room closes the profit card, after the figures.
        if (which == 2) QCOMPARE(insightShown(a.lines.first()), QStringLiteral("На первой позиции | 68% выставленных денег"));
        if (which == 4)
            QCOMPARE(insightShown(a.lines.last()),
                     QStringLiteral("Инвентарь «Склад кейсов» заполнен: 1000 из 1000 — купленное на него не будет доставлено"));
    }
};

QUANDREL_TEST(TstInsightCards);
#include "tst_insight_cards.moc"

// The skin price card's venue lines and its walk over the deal's venue pages: the step's label as
// the walk moves on, the status line and the browser hint once per walk.
#include <QtTest>

#include "shell/answers/market/skin_cards.h"
#include "shell/cards/plan_runner.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Presses the step that opens the deal's venue pages and follows the cards it returns. A deal with
// several offers is served, skinCard is settled, and pressed runs the first step's plan with a
// runner that opens a limited number of pages. The place in the walk is carried by the returned
// card, so each further press has to start from the card before it. The remaining tests cover a
// deal with one offer and no deal at all, where there is no walk.
const char* kWalkRedline = "AK-47 | Redline (Field-Tested)";

// The figures follow from the cost: 100'000 gives a profit of 10'000 by integer division, and the
// percent is fixed to match. The url is built from the venue name, so each offer has its own page.
Json walkVenueOffer(const char* venue, qint64 cost) {
    return Json{{"venue", venue},
                {"costMinor", cost},
                {"netProfitMinor", cost / 10},
                {"percent", 10.0},
                {"url", std::string("https://") + venue + ".example/redline"}};
}

Json walkRedlineDeal(std::initializer_list<Json> offers) {
    Json r = dealOf(kWalkRedline, 12.0, 100'000, 150'000);
    // The list is replaced, not extended, so the deal has just the offers given, in the given
    // order.
    r["venues"] = Json::array();
    for (const Json& o : offers) r["venues"].push_back(o);
    return r;
}

PlanRunner svRunnerOpening(int room) {
    PlanRunner r;
    r.progress = [](const QString&, const QList<QString>&) {};
    // Stands in for the browser: of the pages handed over, the first room open, so 3 pages with
    // room 1 give 1. The captured room lives in the stored lambda, so the runner must outlive the
    // task.
    r.openPages = [room](QList<ActionPage> pages) -> QCoro::Task<int> { co_return std::min(int(pages.size()), room); };
    return r;
}

SkinMatch walkRedline() { return skinOf("AK-47", "Redline", QStringLiteral("Field-Tested")); }

// Compared word for word with a card line, so a change of the card's text has to be made here too.
const QString kWalkHint = QStringLiteral(
    "Браузер открывает одно окно на одно нажатие — так он защищается от всплывающих окон. Нажимайте «следующую» — или "
    "поставьте расширение «Vovuzuro — аккаунты» либо разрешите всплывающие окна для vovuzuro.app (значок в адресной "
    "строке), и всё откроется одним нажатием.");

}  // namespace

class TstSkinVenueWalk final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // The walk must be the card's first step, since that is the one pressed.
    IntentAnswer pressed(const IntentAnswer& card, int room) {
        const auto out = settle(card.steps.first().plan(svRunnerOpening(room)));
        // QVERIFY returns without a value and so cannot be used in a function that returns a card.
        if (!out.ok()) qFatal("the walk step failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        // The route for deals is left out because each test sets its own answer to it.
        for (const char* path : {"/items/external-prices"}) _f.server().answerJson("POST", path, Json{{"error", "x"}}, 500);
        for (const char* path : {"/items/steam-market-price", "/items/board"})
            _f.server().answerJson("GET", path, Json{{"error", "x"}}, 500);
        _f.server().answerJson("POST", "/items/venue-links",
                               venueLinksOf(kWalkRedline, {{"market", "https://market.example/redline"}}));
    }
    void cleanup() { _f.done(); }

    void walkOverThreeVenues() {
        // The costs are not in order, 100'000, 98'000, 99'000, and the walk below still visits the
        // venues as listed.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({walkRedlineDeal({walkVenueOffer("lis-skins", 100'000), walkVenueOffer("waxpeer", 98'000),
                                                      walkVenueOffer("avan", 99'000)})}));
        const IntentAnswer card = finishedCard(skinCard(walkRedline(), *_f.live));
        // The walk takes the primary star, so the market step has none; with a single venue it
        // gets the star back.
        QCOMPARE(stepsOf(card).mid(0, 3), (QStringList{"*Открыть все площадки (3)", "График продаж", "Маркет"}));
        QVERIFY(card.steps.first().desktopOnly);
        QVERIFY(card.steps.first().plan);
        const QStringList lines = linesOf(card);
        QVERIFY(!lines.contains(kWalkHint));
        QVERIFY(std::any_of(card.lines.begin(), card.lines.end(),
                            [](const AnswerLine& l) { return std::holds_alternative<BuyLine>(l); }));
        QVERIFY(std::any_of(card.lines.begin(), card.lines.end(), [](const AnswerLine& l) {
            return std::holds_alternative<FoldLine>(l) && std::get<FoldLine>(l).title == QStringLiteral("Как это работает");
        }));

        // the browser lets one window open: the status, the hint, and the next step
        const IntentAnswer once = pressed(card, 1);
        const QStringList onceLines = linesOf(once);
        // value() gives an empty string when a line is missing, so a short card fails the
        // comparison and does not stop the run.
        QCOMPARE(onceLines.value(0), QStringLiteral("Открыл 1 из 3: lis-skins."));
        QCOMPARE(onceLines.value(1), kWalkHint);
        QCOMPARE(once.steps.first().label, QStringLiteral("Следующая площадка — 2 из 3"));
        QCOMPARE(once.title, card.title);

        // the next press: no hint again
        const IntentAnswer twice = pressed(once, 1);
        QCOMPARE(linesOf(twice).value(0), QStringLiteral("Открыл 2 из 3: Waxpeer."));
        QVERIFY(!linesOf(twice).contains(kWalkHint));
        QCOMPARE(twice.steps.first().label, QStringLiteral("Следующая площадка — 3 из 3"));

        // There is room for five, but one venue is left, so the status names just that one. After
        // the last page the label returns to its starting form.
        const IntentAnswer done = pressed(twice, 5);
        QCOMPARE(linesOf(done).value(0), QStringLiteral("Открыл 3 из 3: Avan."));
        QCOMPARE(done.steps.first().label, QStringLiteral("Открыть все площадки (3)"));
    }

    void allPagesAtOnceShowNoHint() {
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({walkRedlineDeal({walkVenueOffer("lis-skins", 100'000), walkVenueOffer("avan", 99'000)})}));
        const IntentAnswer card = finishedCard(skinCard(walkRedline(), *_f.live));
        // Two pages with room for five all open at once, so there is nothing to explain and the
        // status lists both.
        const IntentAnswer done = pressed(card, 5);
        QCOMPARE(linesOf(done).value(0), QStringLiteral("Открыл площадки: lis-skins, Avan."));
        QVERIFY(!linesOf(done).contains(kWalkHint));
    }

    void blockedBrowser() {
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({walkRedlineDeal({walkVenueOffer("lis-skins", 100'000), walkVenueOffer("avan", 99'000)})}));
        // With room 0 no page opens: the status explains the block, and the label still offers
        // both venues because the walk has not moved.
        const IntentAnswer none = pressed(finishedCard(skinCard(walkRedline(), *_f.live)), 0);
        QCOMPARE(linesOf(none).value(0),
                 QStringLiteral("Браузер не дал открыть окно — разрешите всплывающие окна для этого сайта."));
        QCOMPARE(none.steps.first().label, QStringLiteral("Открыть все площадки (2)"));
    }

    void oneVenueHasNoWalk() {
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({walkRedlineDeal({walkVenueOffer("waxpeer", 98'000)})}));
        const IntentAnswer card = finishedCard(skinCard(walkRedline(), *_f.live));
        // One offer still gives a buy line, but there is nothing to walk through, so the step for
        // it is absent.
        QCOMPARE(stepsOf(card).mid(0, 2), (QStringList{"График продаж", "*Маркет"}));
        QVERIFY(std::any_of(card.lines.begin(), card.lines.end(),
                            [](const AnswerLine& l) { return std::holds_alternative<BuyLine>(l); }));
    }

    void noDealNoVenueLines() {
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"error", "x"}}, 500);
        const IntentAnswer card = finishedCard(skinCard(walkRedline(), *_f.live));
        QVERIFY(std::none_of(card.lines.begin(), card.lines.end(), [](const AnswerLine& l) {
            return std::holds_alternative<BuyLine>(l) || std::holds_alternative<FoldLine>(l);
        }));
        // The market step comes from the venue links, not from the deal, so it survives the failed
        // request, in second place after the chart.
        QCOMPARE(stepsOf(card).value(1), QStringLiteral("*Маркет"));
    }
};

QUANDREL_TEST(TstSkinVenueWalk);
#include "tst_skin_venue_walk.moc"

// The order cards: the refusals and the sum below one, hiding warnings with its run on the fake
// server, the best offers fetched there, and the page walk a press goes on with.
#include <QtTest>

#include "shell/answers/account/intent_actions.h"
#include "shell/answers/answer_fixture.h"
#include "shell/cards/plan_runner.h"
#include "demo_answers.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A fixed moment in UTC, handed to the live state in init(), so no card depends on the day or time
// zone of the run.
const QDateTime kOrderNow = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

// The number goes into both the asset id and the message, so a test can follow one issue from the
// request body to the line on the card.
Json orderIssue(int n, const QString& accountId, const QString& label) {
    Json i = Json::object();
    i["type"] = "listing_stale";
    i["severity"] = "warning";
    i["accountId"] = fromQString(accountId);
    i["accountLabel"] = fromQString(label);
    i["assetId"] = fromQString(QStringLiteral("as%1").arg(n));
    i["message"] = fromQString(QStringLiteral("Предупреждение %1").arg(n));
    return i;
}

// Numbers start at 1, so issue n sits at index n - 1: as2 is list[1].
std::vector<Json> orderIssues(int n, const QString& accountId = QStringLiteral("a1"),
                              const QString& label = QStringLiteral("acc1")) {
    std::vector<Json> list;
    for (int i = 1; i <= n; ++i) list.push_back(orderIssue(i, accountId, label));
    return list;
}

MarketAccount orderAccount(const char* id, const char* label) {
    MarketAccount a = liveAccount(id, true);
    a.label = QString::fromUtf8(label);
    return a;
}

// By default the cost lies under the limit. An empty limit leaves the page line without a detail,
// and the over flag replaces the limit text with a note of its own.
DealBuy pageBuy(const char* name, const char* url, std::optional<qint64> limit = 120000, bool over = false) {
    DealBuy b;
    b.marketHashName = QString::fromUtf8(name);
    b.venueLabel = QStringLiteral("Lis-skins");
    b.venue = QStringLiteral("lis-skins");
    b.url = QString::fromUtf8(url);
    b.costMinor = 100000;
    b.limitMinor = limit;
    b.overLimit = over;
    return b;
}

// A runner that opens at most `room` pages per press and keeps what it was handed.
struct PageCounter {
    // The default is larger than any list used here, so a press opens everything; walkPageByPage
    // sets it to 1 to stop after each page.
    int room = 100;
    QList<QList<ActionPage>> asked;
    QStringList progress;
};

// Both callbacks hold the counter by shared pointer, so the runner may be passed on by value and
// the test still reads what was recorded.
PlanRunner runnerOf(std::shared_ptr<PageCounter> counter) {
    PlanRunner r;
    r.progress = [counter](const QString& title, const QList<QString>&) { counter->progress << title; };
    // The capture lives in the lambda kept by the runner, not in the coroutine's frame. The body
    // has no co_await, so the counter is not touched after a suspension.
    r.openPages = [counter](QList<ActionPage> pages) -> QCoro::Task<int> {
        counter->asked << pages;
        // The result is the number of pages really opened, and the walk goes on from there: three
        // pages with a room of 1 return 1.
        co_return std::min(int(pages.size()), counter->room);
    };
    return r;
}

// A cost of 0 stands for a deal without a price, as offersFound uses it.
Json recommendation(const char* name, qint64 cost, const char* buyVenue = "lis-skins") {
    Json r = liveRec(name, 12.0, cost);
    r["buyVenue"] = buyVenue;
    r["expectedSaleMinor"] = cost * 2;
    return r;
}

}  // namespace

// Cards come in two stages. Building one must post nothing; a card that needs data carries a later
// task, which settle runs to its end. The work itself starts only when a step's plan is run with a
// runner, and that yields the next card. The tests therefore look at the requests before and after
// a plan is run.
class TstOrderAnswers final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Returns a finished card as it is and otherwise waits for the later one. It throws because
    // QVERIFY expands to a bare return and cannot be used in a function that returns a value.
    IntentAnswer settled(const IntentAnswer& waiting) {
        if (!waiting.later) return waiting;
        auto out = settle(waiting.later());
        if (!out.ok()) throw std::runtime_error("the card's builder failed");
        return *out.value;
    }

    // Counts the posts that would change something. The venue-links call is left out: it is a POST
    // too, but offersFound makes it just to build a question.
    int posts() const {
        int n = 0;
        for (const RecordedRequest& r : _f.rest.server->requests())
            if (r.method == "POST" && r.path != QLatin1String("/items/venue-links")) ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // The clock and the accounts are set after fresh(), for each row anew. The buttons offered for
    // an unknown account in hideCards come from these three.
    void init() {
        _f.fresh();
        _f.live->now = [] { return kOrderNow; };
        _f.live->setAccounts({orderAccount("a1", "acc1"), orderAccount("a2", "acc2"), orderAccount("a3", "Основной")}, 0);
    }
    void cleanup() { _f.done(); }

    // ---- refusals and the sum below one, read from typed orders ----

    void refusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        // The only refusal here with no step to offer; the others lead to the section where the
        // matter can be looked at.
        QTest::newRow("to a friend") << "переведи деньги другу 500р" << "Перевожу только между вашими аккаунтами"
                                     << QStringList{};
        QTest::newRow("skins") << "перекинь скины на другой аккаунт" << "Скины между аккаунтами я не перекидываю"
                               << QStringList{"*Скины>skins"};
        QTest::newRow("after a sale") << "переведи на acc2 после продажи" << "Перевожу только то, что есть сейчас"
                                      << QStringList{"*Балансы>balances"};
        // A decimal comma is read as such: "0,5" is a half, not 5, and falls under the smallest
        // sum.
        QTest::newRow("transfer of half a rouble") << "переведи 0,5 на acc2" << "Назовите сумму больше нуля."
                                                   << QStringList{"*Балансы>balances"};
        // The minus has to survive the reading. Were it lost, this would be an ordinary transfer
        // of 500.
        QTest::newRow("negative transfer") << "переведи -500 на acc2" << "Назовите сумму больше нуля."
                                           << QStringList{"*Балансы>balances"};
        // Both ends are named and valid, so the zero alone causes the refusal; it must not be read
        // as no sum given.
        QTest::newRow("transfer of nothing") << "переведи 0 р с acc1 на acc2" << "Назовите сумму больше нуля."
                                             << QStringList{"*Балансы>balances"};
    }
    void refusals() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        // Takes the text twice, in lower case and as typed.
        const auto a = actionIntent(typed.toLower(), typed, _f.live.get());
        QVERIFY(a);
        QCOMPARE(a->title, title);
        QCOMPARE(stepsOf(*a), steps);
        QVERIFY(!a->later);
        // A refusal counts as understood, so it must be told apart from an order that could not be
        // read.
        QVERIFY(!a->notUnderstood);
        QCOMPARE(posts(), 0);
    }

    void notOrders_data() {
        QTest::addColumn<QString>("typed");
        // The order verb is there, but a how-question, a past tense and "translate into English",
        // which uses the same Russian verb, are no orders.
        QTest::newRow("asks how") << "как перевести деньги на акк 2?";
        QTest::newRow("past") << "перевел деньги на acc2";
        QTest::newRow("language") << "переведи на английский";
    }
    void notOrders() {
        QFETCH(QString, typed);
        QVERIFY(!actionIntent(typed.toLower(), typed, _f.live.get()));
        // With empty texts the live state may be null, and the result is still no answer.
        QVERIFY(!actionIntent(QString(), QString(), nullptr));
    }

    // ---- hiding warnings ----

    void hideCards_data() {
        QTest::addColumn<int>("issuesOfAcc1");
        QTest::addColumn<int>("issuesOfAcc2");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tail");  // the last lines
        QTest::addColumn<QStringList>("steps");
        const QString cause = "Саму причину это не убирает: появится снова — предупреждение вернётся.";
        // Eight issues are listed and the rest is counted: 21 - 8 = 13. The title has the singular
        // noun because Russian 21 takes the form of 1.
        QTest::newRow("21, no account") << 21 << 0 << "скрой все предупреждения" << "Скрыть 21 предупреждение?"
                                        << QStringList{"И ещё 13", cause} << QStringList{"*Скрыть 21", "Отмена!dismiss"};
        // The two issues of acc2 are neither counted in the title nor shown.
        QTest::newRow("3 of acc1") << 3 << 2 << "скрой предупреждения у acc1" << "Скрыть 3 предупреждения у «acc1»?"
                                   << QStringList{"Предупреждение 3 — acc1", cause} << QStringList{"*Скрыть 3", "Отмена!dismiss"};
        // A name that fits no account must not widen the order to all warnings. The card asks
        // instead, with a ready order for each known account.
        QTest::newRow("unknown account")
            << 1 << 0 << "скрой предупреждения на acc9" << "У какого аккаунта скрыть предупреждения?"
            << QStringList{"Аккаунта с таким именем я не нашла. Назовите его или нажмите:"}
            << QStringList{"acc1?скрой предупреждения у acc1", "acc2?скрой предупреждения у acc2",
                           "Основной?скрой предупреждения у Основной", "Внимание>health"};
        // Words left over after the order mean that a certain warning was meant, so hiding
        // everything is offered as a separate step and not assumed.
        QTest::newRow("words left") << 2 << 0 << "скрой предупреждения про стим" << "Какое предупреждение скрыть?"
                                    << QStringList{"Одно скрывают в «Внимании» или в «Сейчас важно». Все разом — скажите "
                                                   "«скрой все предупреждения»."}
                                    << QStringList{"*Внимание>health", "Скрыть все 2?скрой все предупреждения"};
        QTest::newRow("none") << 0 << 0 << "скрой все предупреждения" << "Предупреждений нет — скрывать нечего"
                              << QStringList{} << QStringList{"Внимание>health"};
        QTest::newRow("none at acc2") << 2 << 0 << "скрой предупреждения у acc2" << "У «acc2» предупреждений нет"
                                      << QStringList{} << QStringList{"Внимание>health"};
    }
    void hideCards() {
        QFETCH(int, issuesOfAcc1);
        QFETCH(int, issuesOfAcc2);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QStringList, tail);
        QFETCH(QStringList, steps);
        std::vector<Json> list = orderIssues(issuesOfAcc1);
        // Starts at 101, so the asset ids of the second account do not collide with those of the
        // first.
        for (int i = 1; i <= issuesOfAcc2; ++i) list.push_back(orderIssue(100 + i, "a2", "acc2"));
        _f.live->setIssues(list);
        const IntentAnswer a = hideIssuesCard(typed, *_f.live);
        QCOMPARE(a.title, title);
        QCOMPARE(a.glyph, QStringLiteral("health"));
        const QStringList lines = linesOf(a);
        // Compares just as many closing lines as the row gives, so an empty tail puts no condition
        // on the lines.
        QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
        QCOMPARE(stepsOf(a), steps);
        QCOMPARE(posts(), 0);
    }

    // Issue lines: eight at most, a missing message read as one, the label as the detail.
    void hideIssueLines() {
        std::vector<Json> list = orderIssues(2);
        // The second issue loses its message and its label but keeps its account id.
        list[1].erase("message");
        list[1].erase("accountLabel");
        _f.live->setIssues(list);
        const IntentAnswer a = hideIssuesCard(QStringLiteral("скрой все предупреждения"), *_f.live);
        // Two issues and the closing note about the cause. With so few issues there is no line
        // counting the rest.
        QCOMPARE(a.lines.size(), 3);
        QCOMPARE(std::get<DetailLine>(a.lines[0]), (DetailLine{"Предупреждение 1", QStringLiteral("acc1")}));
        // The missing message gets a general text, and the missing label leaves the detail empty;
        // the account id is not shown in its place.
        QCOMPARE(std::get<DetailLine>(a.lines[1]), (DetailLine{"Требует внимания", std::nullopt}));
    }

    // Two of five fail: each is tried once, in order, counted as it goes, and the live list
    // keeps only those not hidden.
    void hideRun() {
        const std::vector<Json> list = orderIssues(5);
        _f.live->setIssues(list);
        // Fails by asset id and not by turn, so the outcome does not depend on the order of the
        // calls.
        _f.server().on("POST", "/accounts/health/dismiss", [](const RecordedRequest& r) {
            const QString asset = toQString(r.json().value("assetId", Json("")));
            if (asset == "as2" || asset == "as4") return Reply::json(Json{{"error", "gone"}, {"message", "нет"}}, 500);
            return Reply::json(Json{{"ok", true}});
        });
        const IntentAnswer card = hideIssuesCard(QStringLiteral("скрой все предупреждения"), *_f.live);
        // Nothing may be sent before the step is pressed; the requests come from the plan below.
        QCOMPARE(posts(), 0);
        auto counter = std::make_shared<PageCounter>();
        const auto out = settle(card.steps[0].plan(runnerOf(counter)));
        QVERIFY(out.ok());
        const IntentAnswer& done = *out.value;
        // 5 tried less 2 failed gives 3. A failed request is listed on the card and does not end
        // the run or fail the task.
        QCOMPARE(done.title, QStringLiteral("Скрыто 3 из 5"));
        QCOMPARE(linesOf(done), (QStringList{"Не скрылось: Предупреждение 2", "Не скрылось: Предупреждение 4"}));
        QCOMPARE(done.accent, 0xFFF2E35C);
        QCOMPARE(stepsOf(done), QStringList{"Внимание>health"});
        // Progress counts attempts, not successes: it goes on to 3 of 5 although the second one
        // failed.
        QCOMPARE(counter->progress, (QStringList{"Скрываю: 1 из 5", "Скрываю: 2 из 5", "Скрываю: 3 из 5",
                                                 "Скрываю: 4 из 5", "Скрываю: 5 из 5"}));
        // Polls while the event loop runs until the fifth request is recorded, and only then reads
        // their order.
        QTRY_COMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 5);
        QStringList assets;
        for (const RecordedRequest& r : _f.server().requests())
            if (r.path == "/accounts/health/dismiss") assets << toQString(r.json().at("assetId"));
        QCOMPARE(assets, (QStringList{"as1", "as2", "as3", "as4", "as5"}));
        QCOMPARE(_f.live->issues.size(), size_t(2));
        // The failed issues stay unchanged and in their old order: as2 was at index 1 and as4 at
        // index 3.
        QCOMPARE(_f.live->issues[0], list[1]);
        QCOMPARE(_f.live->issues[1], list[3]);
    }

    void hideRunAllDone() {
        _f.live->setIssues(orderIssues(2));
        _f.server().answerJson("POST", "/accounts/health/dismiss", Json{{"ok", true}});
        const IntentAnswer card = hideIssuesCard(QStringLiteral("скрой все предупреждения"), *_f.live);
        const auto out = settle(card.steps[0].plan(runnerOf(std::make_shared<PageCounter>())));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Скрыто 2 из 2"));
        // A different accent from the one hideRun expects when some of the issues stay.
        QCOMPARE(out.value->accent, 0xFF45E89A);
        QVERIFY(_f.live->issues.empty());
    }

    // The demo's four warnings: asked first, and the demo refuses every hide.
    void demoHide() {
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        // A live state of its own over the demo client; the fixture's state is not used here. The
        // lambda copies the client pointer, so it stays valid for as long as the lambda does.
        ShellLive live(client, [client] { return client; });
        std::vector<Json> issues;
        for (const Json& i : demoAnswers().at("GET /accounts/health").at("issues")) issues.push_back(i);
        live.setIssues(issues);
        const IntentAnswer card = hideIssuesCard(QStringLiteral("скрой все предупреждения"), live);
        QCOMPARE(card.title, QStringLiteral("Скрыть 4 предупреждения?"));
        const auto out = settle(card.steps[0].plan(runnerOf(std::make_shared<PageCounter>())));
        QVERIFY(out.ok());
        // Refused hides still end in a card, not in a failed task, and the live list keeps its
        // four issues.
        QCOMPARE(out.value->title, QStringLiteral("Скрыто 0 из 4"));
        QCOMPARE(live.issues.size(), size_t(4));
    }

    // ---- opening offers ----

    void offersWaiting_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // The three counts cover the three Russian plural forms: 1, 3 and 5 each take another
        // ending on both the adjective and the noun.
        QTest::newRow("three") << "открой 3 предложения в браузере" << "Выбираю 3 лучших предложения…";
        QTest::newRow("one") << "открой 1 предложение в браузере" << "Выбираю 1 лучшее предложение…";
        QTest::newRow("five by default") << "открой предложения в браузере" << "Выбираю 5 лучших предложений…";
    }
    void offersWaiting() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        const auto a = actionIntent(typed, typed, _f.live.get());
        QVERIFY(a);
        QCOMPARE(a->title, title);
        QCOMPARE(a->glyph, QStringLiteral("buying"));
        QVERIFY(a->lines.isEmpty());
        QVERIFY(a->steps.isEmpty());
        QVERIFY(a->later);
        // The later task is only handed over here, not started, so the server has seen nothing
        // yet.
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    // Seven asked, four deals with a price: the title counts four; a deal without a price is left out.
    void offersFound() {
        // B costs 0 and is dropped, so four of the five remain, which is fewer than the seven
        // asked for.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({recommendation("A", 1000), recommendation("B", 0), recommendation("C", 2000),
                                         recommendation("D", 3000), recommendation("E", 4000)}));
        // An empty set of links is a valid reply: the card is still built with all four offers.
        _f.server().answerJson("POST", "/items/venue-links", Json{{"links", Json::object()}});
        ActionRead read;
        read.kind = ActionKind::openOffers;
        read.count = 7;
        const IntentAnswer a = settled(openOffersCard(QStringLiteral("открой 7 предложений"), read, *_f.live));
        QCOMPARE(a.title, QStringLiteral("Открыть 4 предложения на площадках?"));
        QCOMPARE(linesOf(a).first(), QStringLiteral("Лучшие сейчас в «Арбитраже» (ожидаемый % за 2 недели):"));
        QCOMPARE(a.lines.size(), 7);
        QCOMPARE(linesOf(a).last(), QStringLiteral("Покупаете вы сами, бот ничего не покупает."));
        QCOMPARE(stepsOf(a), (QStringList{"*Открыть 4", "В арбитраже>buying", "Отмена!dismiss"}));
        // The names keep the order of the server's list, with B taken out. The section opened by
        // this step shows the same deals as the card.
        QCOMPARE(a.steps[1].deal->names, (QStringList{"A", "C", "D", "E"}));
        QCOMPARE(a.steps[1].deal->label, QStringLiteral("скины из ответа zirudorы (4)"));
        QCOMPARE(a.accent, 0xFFF2E35C);
        QCOMPARE(posts(), 0);
    }

    void offersNone_data() {
        QTest::addColumn<bool>("lis");
        QTest::addColumn<QString>("title");
        QTest::newRow("on lis-skins") << true << "Сейчас в арбитраже нет таких предложений на lis-skins";
        QTest::newRow("anywhere") << false << "Сейчас в арбитраже нет таких предложений";
    }
    void offersNone() {
        QFETCH(bool, lis);
        QFETCH(QString, title);
        Json tradeitOnly = recommendation("T", 1000, "tradeit");
        // With lis set there is a deal, but at another venue, so the filter empties the list and
        // the title names lis-skins. Without it the list is empty from the start.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs(lis ? std::vector<Json>{tradeitOnly} : std::vector<Json>{}));
        ActionRead read;
        read.kind = ActionKind::openOffers;
        read.count = 3;
        read.lis = lis;
        const IntentAnswer a = settled(openOffersCard(QStringLiteral("открой 3 предложения"), read, *_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(stepsOf(a), QStringList{"*Арбитраж>buying"});
        // The step carries the order's wishes over to the section: the best first, and the count
        // of 3 that was asked for.
        QCOMPARE(a.steps[0].deal->sort, QStringLiteral("best"));
        QCOMPARE(a.steps[0].deal->count, 3);
        QCOMPARE(a.accent, 0xFFA3B0C2);
    }

    void offersFetchFails() {
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"error", "internal"}}, 500);
        ActionRead read;
        read.kind = ActionKind::openOffers;
        // Settles the later task directly, because settled() would throw on the very failure that
        // is expected here.
        const auto out = settle(openOffersCard(QStringLiteral("открой предложения"), read, *_f.live).later());
        // Done but not ok: the task ended with an error instead of hanging or giving an empty
        // card.
        QVERIFY(out.done);
        QVERIFY(!out.ok());
    }

    // ---- the page walk ----

    void walkAllAtOnce() {
        auto counter = std::make_shared<PageCounter>();
        // C has a limit of 50000 as well as the over flag, so its line shows which of the two
        // wins.
        const QList<DealBuy> buys = {pageBuy("A", "https://lis-skins.com/a"), pageBuy("B", "https://lis-skins.com/b"),
                                     pageBuy("C", "https://lis-skins.com/c", 50000, true)};
        const auto out = settle(openPagesNow(buys, runnerOf(counter), {"A", "B", "C"}));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Открыл 3 страницы"));
        QCOMPARE(out.value->accent, 0xFF45E89A);
        QCOMPARE(stepsOf(*out.value), QStringList{"В арбитраже>buying"});
        QCOMPARE(std::get<DetailLine>(out.value->lines[0]), (DetailLine{"A · Lis-skins", QStringLiteral("предел ") + priceText(120000, "RUB")}));
        // The over flag wins: the note stands in place of the limit.
        QCOMPARE(std::get<DetailLine>(out.value->lines[2]), (DetailLine{"C · Lis-skins", QStringLiteral("уже ниже +5%")}));
        // All three pages go to the runner in one call, so a single press covers the walk when
        // nothing holds it back.
        QCOMPARE(counter->asked.size(), 1);
        QCOMPARE(counter->asked[0][0], (ActionPage{"Lis-skins: A", "https://lis-skins.com/a"}));
    }

    // The view went away after the first page: the hint once, then the next press starts at the second.
    void walkPageByPage() {
        auto counter = std::make_shared<PageCounter>();
        counter->room = 1;
        // C has no limit, so its line must carry an empty detail and not a price of zero.
        const QList<DealBuy> buys = {pageBuy("A", "https://lis-skins.com/a"), pageBuy("B", "https://lis-skins.com/b"),
                                     pageBuy("C", "https://lis-skins.com/c", std::nullopt)};
        const auto first = settle(openPagesNow(buys, runnerOf(counter), {"A", "B", "C"}));
        QVERIFY(first.ok());
        QCOMPARE(first.value->title, QStringLiteral("Открыл 1 из 3"));
        QCOMPARE(first.value->accent, 0xFFF2E35C);
        // Three page lines and the hint about pop-up windows. The second card has 3 lines, as the
        // hint is not shown again.
        QCOMPARE(first.value->lines.size(), 4);
        QVERIFY(linesOf(*first.value).last().contains(QStringLiteral("всплывающие окна для vovuzuro.app")));
        QCOMPARE(std::get<DetailLine>(first.value->lines[2]).detail, std::optional<QString>());
        // The runner opened 1 page, so the next step is numbered 2 of 3.
        QCOMPARE(stepsOf(*first.value), (QStringList{"*Открыть следующую — 2 из 3", "В арбитраже>buying"}));

        // How far the walk has come travels in the step of the card before it, so each press must
        // use the step of the latest card.
        const auto second = settle(first.value->steps[0].plan(runnerOf(counter)));
        QVERIFY(second.ok());
        QCOMPARE(second.value->title, QStringLiteral("Открыл 2 из 3"));
        QCOMPARE(second.value->lines.size(), 3);
        // The first page is not handed over again: the second call begins with B.
        QCOMPARE(counter->asked[1].first().address, QStringLiteral("https://lis-skins.com/b"));
        const auto third = settle(second.value->steps[0].plan(runnerOf(counter)));
        QVERIFY(third.ok());
        // The last title counts the pages of the whole walk, not the single one opened by this
        // press.
        QCOMPARE(third.value->title, QStringLiteral("Открыл 3 страницы"));
    }

    // Only web pages with a host are opened; a walk over none asks the runner nothing.
    void walkNoWebPages() {
        auto counter = std::make_shared<PageCounter>();
        // Four ways to fail: a script scheme, a web scheme with no host, a local file and an empty
        // address. They are dropped without an error.
        const QList<DealBuy> buys = {pageBuy("A", "javascript:alert(1)"), pageBuy("B", "https://"),
                                     pageBuy("C", "file:///etc/passwd"), pageBuy("D", "")};
        const auto out = settle(openPagesNow(buys, runnerOf(counter), {}));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Открыл 0 страниц"));
        QVERIFY(out.value->steps.isEmpty());
        // With nothing left to open the runner is not called at all, not even with an empty list.
        QVERIFY(counter->asked.isEmpty());
    }
};

QUANDREL_TEST(TstOrderAnswers);
#include "tst_order_answers.moc"

// The insight router: which card each request gets, in the order of its tests (preferences and
// subscriptions first, the explanation guards on loss causes and craft), the period in days and
// the month flag it hands on, and the same requests through the whole chain. No card is fetched
// by the router itself.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/account/intent_insights.h"
#include "shell/answers/answer_fixture.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The router tests know a card by the title it carries before its builder has run. These strings
// must therefore match the cards' own text character for character, down to the single ellipsis
// character at the end.
const QString kLoss = QStringLiteral("Смотрю, где уходят деньги…");
const QString kPnl = QStringLiteral("Сравниваю аккаунты…");
const QString kRoom = QStringLiteral("Смотрю, сколько места в инвентарях…");
const QString kSale = QStringLiteral("Считаю, что будет, если продать всё…");
const QString kCapital = QStringLiteral("Смотрю, где стоят деньги…");
const QString kPushed = QStringLiteral("Смотрю, где вас вытесняют…");
const QString kCraft = QStringLiteral("Смотрю, что можно скрафтить…");
const QString kSaturation = QStringLiteral("Смотрю, где рынок перенасыщается…");
const QString kList = QStringLiteral("Смотрю, чего я жду…");
const QString kPrefs = QStringLiteral("Запоминаю…");

}  // namespace

// Routing is checked on titles and days alone; the tests that finish a card through settled()
// first put the demo reply on the fake server, because the builder reads it from there.
class TstInsightRouter final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // The typed text goes in twice, once as heardOf() sees it and once raw. An empty optional
    // means that no insight card claims the request.
    std::optional<IntentAnswer> routed(const QString& typed) { return insightIntent(heardOf(typed), typed, _f.live.get()); }
    // Runs the builder and waits for the finished card. It stops the run with qFatal because the
    // QVERIFY macros leave by a plain return, which a function with a result can't use.
    IntentAnswer settled(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("the card has no builder");
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("an insight card builder failed");
        return *out.value;
    }

private Q_SLOTS:
    // Qt Test calls this once per class, but init() and cleanup() around each data row, so no row
    // sees the requests or replies of the one before.
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The expected titles are Russian, so the language is set again before every row.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        // The subscription rows need a catalogue to turn «азимов» into "AWP | Asiimov". It is set
        // after fresh(), on the live object that routed() then passes on.
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
    }
    void cleanup() { _f.done(); }

    // Many phrases fit two cards on purpose, and the expected title fixes which test comes first.
    // Moving a test in the router shows up here as the wrong title.
    void routes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");  // empty: no insight card
        QTest::newRow("preferences win over inventory room")
            << "запомни: беру только ножи, сколько места в инвентаре" << kPrefs;
        QTest::newRow("preferences win over frozen money") << "забудь все мои предпочтения, сколько денег заморожено" << kPrefs;
        QTest::newRow("subscription, any wear") << "скажи когда азимов продастся"
                                                << "Сказать, когда продастся «AWP | Asiimov» (любой износ)?";
        // «фт» becomes Field-Tested, and «3к» is 3000 roubles, which is 300000 in the minor units
        // that rub() takes.
        QTest::newRow("subscription with a price")
            << "скажи когда азимов авп фт упадёт до 3к"
            << "Сказать, когда «AWP | Asiimov (Field-Tested)» опустится до " + rub(300000) + "?";
        // With no skin left once the service words are gone, the request is still a subscription,
        // and the card asks for the skin.
        QTest::newRow("subscription of service words only") << "скажи когда" << "О каком скине сказать?";
        // «скажи» alone doesn't make a subscription. The request falls through to the later tests,
        // where «скоро закончится» picks the capital card.
        QTest::newRow("a tell word without a when word goes on") << "скажи что скоро закончится" << kCapital;
        QTest::newRow("my subscriptions") << "мои подписки" << kList;
        // Ё lies outside the contiguous А–Я range of Unicode, so case folding that covers just
        // that range would miss this phrase.
        QTest::newRow("upper-case Ё") << "ЧТО ТЫ ЖДЁШЬ" << kList;
        QTest::newRow("english list") << "what are you waiting for" << kList;
        QTest::newRow("inventory room before a sale of everything") << "сколько места в инвентаре если продам всё" << kRoom;
        QTest::newRow("inventory nearly full") << "инвентарь почти полный?" << kRoom;
        // The month doesn't show in the provisional title, so this row and the next expect the
        // same one; saleMonthFlag() tells them apart.
        QTest::newRow("sale of everything over a month") << "что будет если продать всё за месяц" << kSale;
        QTest::newRow("sale of everything") << "продать всё" << kSale;
        QTest::newRow("where I lose money") << "где я теряю деньги" << kLoss;
        QTest::newRow("loss causes over a quarter") << "причины убытков за квартал" << kLoss;
        // The same words as in the row above, but «что такое» asks for an explanation, so the
        // guard turns the card down.
        QTest::newRow("what loss causes mean") << "что такое причины убытков" << "";
        // A question about how something is counted still gets the profit card: the explanation
        // guard doesn't cover it.
        QTest::newRow("how profit by account is counted") << "как считается прибыль по аккаунтам" << kPnl;
        QTest::newRow("profit by account") << "прибыль по аккаунтам за 3 месяца" << kPnl;
        QTest::newRow("frozen money") << "сколько денег заморожено" << kCapital;
        QTest::newRow("what runs out soon") << "что скоро закончится" << kCapital;
        // The rivals' stock isn't the user's own, so the wording that gave the capital card one
        // row earlier gives none here.
        QTest::newRow("what runs out at the rivals") << "что скоро закончится у конкурентов" << "";
        QTest::newRow("pushed out") << "меня вытесняют с первой позиции?" << kPushed;
        QTest::newRow("craft") << "craft" << kCraft;
        QTest::newRow("what is craft") << "what is craft" << "";
        QTest::newRow("what a craft is") << "объясни крафт" << "";
        QTest::newRow("saturation") << "рынок перенасыщен?" << kSaturation;
        QTest::newRow("nothing of it") << "как дела" << "";
    }
    void routes() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const auto a = routed(text);
        // No card is compared as an empty title, which is how the data rows write it.
        QCOMPARE(a ? a->title : QString(), title);
        // Gives queued work a turn first, so that a request started by the routing could reach the
        // count below.
        QCoreApplication::processEvents();
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    // A quarter and three months both come to 90 days, in digits or in words, and a text that
    // names no period falls back to 30. The English and Ukrainian rows pass while the interface
    // language is Russian.
    void periodDays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::newRow("quarter") << "причины убытков за квартал" << 90;
        QTest::newRow("three months") << "прибыль по аккаунтам за 3 месяца" << 90;
        QTest::newRow("three months in words") << "за три месяца" << 90;
        QTest::newRow("week") << "причины убытков за неделю" << 7;
        QTest::newRow("english week") << "loss causes this week" << 7;
        QTest::newRow("ukrainian week") << "де я втрачаю за тиждень" << 7;
        QTest::newRow("nothing said") << "где я теряю деньги" << 30;
        QTest::newRow("one month") << "за месяц" << 30;
    }
    void periodDays() {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(insightPeriodDays(text), days);
    }

    // The days reach the loss-causes read.
    void lossDays_data() {
        // The days are strings here because they are compared with the query text of the request.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("days");
        QTest::newRow("month") << "где я теряю деньги" << "30";
        QTest::newRow("week") << "причины убытков за неделю" << "7";
        QTest::newRow("quarter") << "причины убытков за квартал" << "90";
    }
    void lossDays() {
        QFETCH(QString, text);
        QFETCH(QString, days);
        _f.server().answerJson("GET", "/accounts/loss-causes", demoAnswers().at("GET /accounts/loss-causes"));
        const auto a = routed(text);
        // The finished card is dropped; it is built for the request it sends.
        QVERIFY(a);
        (void)settled(*a);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/loss-causes"), 1);
        // last() has to be the loss-causes read, so this also breaks if the card sends another
        // request after it. Comparing optionals makes a missing parameter fail too.
        QCOMPARE(_f.server().last().queryValue("days"), std::optional<QString>(days));
    }

    // The text asks for 90 days, but the profit card shows a month and has to say so in one of its
    // lines. The check looks for the ending wherever that line stands, and prints the whole card
    // if it is absent.
    void profitOverAQuarterShowsTheMonth() {
        _f.server().answerJson("GET", "/accounts/pnl-by-account", demoAnswers().at("GET /accounts/pnl-by-account"));
        _f.server().answerJson("GET", "/accounts/inventory-room", demoAnswers().at("GET /accounts/inventory-room"));
        const auto a = routed("прибыль по аккаунтам за 3 месяца");
        QVERIFY(a);
        const IntentAnswer done = settled(*a);
        QVERIFY2(std::any_of(done.lines.begin(), done.lines.end(),
                             [](const AnswerLine& l) { return lineText(l).endsWith(QStringLiteral(" — показан месяц.")); }),
                 qPrintable(linesOf(done).join('\n')));
    }

    // The expected sums are read from the first total of the demo reply, so new demo figures need
    // no change here. The month row must show netMonthMinor and the other netNowMinor.
    void saleMonthFlag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const Json& demo = demoAnswers().at("GET /accounts/what-if-sell");
        const qint64 month = demo.at("totals").at(0).at("netMonthMinor").get<qint64>();
        const qint64 week = demo.at("totals").at(0).at("netNowMinor").get<qint64>();
        QTest::newRow("over a month") << "что будет если продать всё за месяц" << "Продавая месяц, получите ≈" + rub(month);
        QTest::newRow("no month") << "продать всё" << "Продав всё за неделю, получите ≈" + rub(week);
    }
    void saleMonthFlag() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        _f.server().answerJson("GET", "/accounts/what-if-sell", demoAnswers().at("GET /accounts/what-if-sell"));
        const auto a = routed(text);
        QVERIFY(a);
        QCOMPARE(settled(*a).title, title);
    }

    // The rule chain hands these requests to the router.
    void throughTheChain_data() {
        // A selection of the phrases from above, now sent through understand(), where an earlier
        // rule could take them before the router sees them.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("list") << "ЧТО ТЫ ЖДЁШЬ" << kList;
        QTest::newRow("subscription") << "скажи когда азимов авп фт упадёт до 3к"
                                      << "Сказать, когда «AWP | Asiimov (Field-Tested)» опустится до " + rub(300000) + "?";
        QTest::newRow("loss causes") << "причины убытков за квартал" << kLoss;
        QTest::newRow("inventory room") << "сколько места в инвентаре если продам всё" << kRoom;
        QTest::newRow("frozen money") << "сколько денег заморожено" << kCapital;
    }
    void throughTheChain() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        // understand() returns an answer even when no insight card fits, so the title is what
        // proves that the router got the request.
        const IntentAnswer a = understand(text, _f.live.get(), {});
        QCOMPARE(a.title, title);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QUANDREL_TEST(TstInsightRouter);
#include "tst_insight_router.moc"

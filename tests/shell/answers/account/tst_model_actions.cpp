// A model's proposed action made into the command the user would type, whether a request sounds
// like an order, and whether a learned lesson may answer it: odd arguments are dropped, never a crash.
#include <QtTest>

#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/order_hints.h"
#include "shell/router/order_proposals.h"
#include "shell/answers/answer_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

#include "optional_types.h"

namespace {

// Gives a Json value whatever the text holds, so the "null" row passes a JSON null, while
// noProposal passes std::nullopt. They are different inputs and both must yield no step.
Json parsed(const char* text) { return Json::parse(text); }

}  // namespace

// Checks two layers. proposedStep turns a proposal into command text and is driven by the commands
// table; actionFromServer builds a whole answer, so its tests also pass the live state or the list
// of sections. soundsLikeOrder and lessonMayAnswer are checked on typed text. Because the Q_OBJECT
// class sits in a .cpp, its moc output has to be included after it, at the end.
class TstModelActions final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // no row sees issues or requests left by another.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // The command goes through the local rules as if typed: a hide proposal asks first, moves nothing.
    void answeredAsTyped() {
        std::vector<Json> issues;
        // Four identical issues on purpose: the title below must say 4, so equal entries are
        // counted one by one and not merged.
        for (int i = 0; i < 4; ++i) issues.push_back(Json{{"type", "listing_stale"}, {"message", "m"}, {"accountId", "a1"}});
        _f.live->setIssues(issues);
        const auto a = actionFromServer(parsed(R"({"action":"hide_issue","args":{}})"), _f.live.get(), {},
                                        QStringLiteral("убери все эти предупреждения"));
        QVERIFY(a);
        QCOMPARE(a->title, QStringLiteral("Скрыть 4 предупреждения?"));
        // The proposal itself is well formed and names an account, but beside a typed "how do I"
        // question it must give no answer.
        QVERIFY(!actionFromServer(parsed(R"({"action":"transfer","args":{"account":"acc2"}})"), _f.live.get(), {},
                                  QStringLiteral("как перевести деньги на acc2?")));
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    // An empty C() in the last column means that no command comes out, either because there is no
    // step or because the step carries none; commands() folds both into nullopt.
    void commands_data() {
        QTest::addColumn<QString>("proposal");  // JSON
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<std::optional<QString>>("command");
        // The two lengths sit on either side of the limit: 120 characters are kept, 121 are not.
        const QString acc121 = QString(121, QLatin1Char('a'));
        const QString acc120 = QString(120, QLatin1Char('a'));
        using C = std::optional<QString>;
        // The 2 in acc2 does not count as a typed sum, so the proposal's 5000 is dropped and the
        // command speaks of all the money.
        QTest::newRow("amount without a typed digit")
            << R"({"action":"transfer","args":{"amount":5000,"account":"acc2"}})" << "переведи все на acc2" << false
            << C("переведи все деньги на acc2");
        QTest::newRow("amount typed") << R"({"action":"transfer","args":{"amount":5000,"account":"acc2"}})"
                                      << "переведи 5000 на acc2" << false << C("переведи 5000 на acc2");
        // Rounded to the nearest whole: 4999.6 gives 5000, where cutting off the fraction would
        // give 4999.
        QTest::newRow("amount made whole") << R"({"action":"transfer","args":{"amount":4999.6,"account":"acc2"}})"
                                           << "переведи 5000 на acc2" << false << C("переведи 5000 на acc2");
        // The user typed only the source; the target acc2 comes from the proposal's arguments.
        QTest::newRow("from and to") << R"({"action":"transfer","args":{"from":"acc1","account":"acc2"}})"
                                     << "собери с acc1" << false << C("переведи все деньги с acc1 на acc2");
        // Only a JSON number is taken as an amount. The quoted "5000" is dropped, and the command
        // is the same as with no amount at all.
        QTest::newRow("amount as text") << R"({"action":"transfer","args":{"amount":"5000","account":"acc2"}})"
                                        << "переведи 5000 на acc2" << false << C("переведи все деньги на acc2");
        // 0.4 would round to 0, so it is dropped and the command carries no sum.
        QTest::newRow("amount below one") << R"({"action":"withdraw","args":{"amount":0.4}})" << "выведи 0,4" << false
                                          << C("вывести");
        // 1e300 fits no integer type, and converting it to one is undefined behaviour in C++, so
        // it must be dropped before any conversion.
        QTest::newRow("amount too large") << R"({"action":"withdraw","args":{"amount":1e300}})" << "выведи 1" << false
                                          << C("вывести");
        // Counts are clamped rather than refused: 25 becomes 10 here and -3 becomes 1 in the next
        // row.
        QTest::newRow("count held to ten") << R"({"action":"open_offers","args":{"count":25}})" << "открой 25 офферов"
                                           << false << C("открой 10 предложений в браузере");
        QTest::newRow("count held to one") << R"({"action":"open_offers","args":{"count":-3}})" << "открой 3 оффера"
                                           << false << C("открой 1 предложений в браузере");
        // A JSON true is not read as 1. The default of 5 is used, as with no count, and the 3 the
        // user typed is not consulted.
        QTest::newRow("count as a flag") << R"({"action":"open_offers","args":{"count":true}})" << "открой 3 оффера"
                                         << false << C("открой 5 предложений в браузере");
        QTest::newRow("no count") << R"({"action":"open_offers"})" << "открой офферы" << false
                                  << C("открой 5 предложений в браузере");
        // Unlike a transfer or a withdrawal, spending has no form without a sum, so a missing
        // amount leaves no command.
        QTest::newRow("spend without amount") << R"({"action":"spend","args":{}})" << "потрать" << false << C();
        QTest::newRow("spend") << R"({"action":"spend","args":{"amount":30000}})" << "потрать 30000" << false
                               << C("хочу потратить 30000");
        QTest::newRow("watch without skin") << R"({"action":"watch","args":{}})" << "следи" << false << C();
        // The raw string needs its own delimiter j: the name ends in a bracket followed by a
        // quote, which would close a plain R"( literal too early.
        QTest::newRow("watch") << R"j({"action":"watch","args":{"skin":"AK-47 | Redline (Field-Tested)"}})j"
                               << "следи за редлайном" << false << C("следи за AK-47 | Redline (Field-Tested)");
        QTest::newRow("unknown action") << R"({"action":"delete","args":{"account":"acc2"}})" << "удали acc2" << false
                                        << C();
        // The refused flag stops start and transfer even when the proposal is valid; hiding
        // warnings, two rows below, goes through in spite of it.
        QTest::newRow("refused start") << R"({"action":"start","args":{}})" << "не запускай ботов" << true << C();
        QTest::newRow("refused transfer") << R"({"action":"transfer","args":{"account":"acc2"}})"
                                          << "не переводи на acc2" << true << C();
        QTest::newRow("refused hide still hides") << R"({"action":"hide_issue","args":{}})" << "скрой" << true
                                                  << C("скрой предупреждения");
        QTest::newRow("start all") << R"({"action":"start","args":{}})" << "запусти" << false << C("запусти все аккаунты");
        QTest::newRow("stop one") << R"({"action":"stop","args":{"account":"acc1"}})" << "останови" << false
                                  << C("останови acc1");
        // A name over the limit is dropped whole, not cut to 120, so the command names no account.
        QTest::newRow("121 characters") << QStringLiteral(R"({"action":"hide_issue","args":{"account":"%1"}})").arg(acc121)
                                        << "скрой" << false << C("скрой предупреждения");
        QTest::newRow("120 characters") << QStringLiteral(R"({"action":"hide_issue","args":{"account":"%1"}})").arg(acc120)
                                        << "скрой" << false << C("скрой предупреждения на " + acc120);
        QTest::newRow("account as number") << R"({"action":"hide_issue","args":{"account":42}})" << "скрой" << false
                                           << C("скрой предупреждения");
        // The JSON escapes become a real quote and a line break. Each odd character turns into a
        // space, runs of spaces shrink to one and the ends are trimmed: acc2, script, x.
        QTest::newRow("odd characters blanked") << R"({"action":"stop","args":{"account":"acc2<script>\"x\";\n"}})"
                                                << "стоп" << false << C("останови acc2 script x");
        // Blanking leaves nothing of this name, so it counts as no account and the command takes
        // its general form.
        QTest::newRow("only odd characters") << R"({"action":"stop","args":{"account":"<>;"}})" << "стоп" << false
                                             << C("останови все аккаунты");
        // Arguments of the wrong shape count as no arguments and the action still stands; the rows
        // below show that a wrong action or outer value gives nothing.
        QTest::newRow("args a list") << R"({"action":"withdraw","args":[1,2]})" << "выведи 5" << false << C("вывести");
        QTest::newRow("action a number") << R"({"action":7,"args":{}})" << "выведи" << false << C();
        QTest::newRow("not an object") << R"([1,2,3])" << "выведи" << false << C();
        QTest::newRow("null") << R"(null)" << "выведи" << false << C();
    }
    void commands() {
        QFETCH(QString, proposal);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(std::optional<QString>, command);
        const auto step = proposedStep(parsed(proposal.toUtf8().constData()), {}, typed, refused);
        // A missing step has no command to read, so it is mapped to nullopt before the comparison.
        QCOMPARE(step ? step->command : std::nullopt, command);
    }

    void noProposal() { QVERIFY(!proposedStep(std::nullopt, {}, QStringLiteral("выведи"), false)); }

    void openSection() {
        ShellApp balances;
        balances.id = QStringLiteral("balances");
        const QList<ShellApp> sections{balances};
        // Opening a section needs only the list of sections, so the live state may be null here.
        const auto a = actionFromServer(parsed(R"({"action":"open_section","args":{"section":"balances"}})"), nullptr,
                                        sections, QStringLiteral("открой балансы"));
        QVERIFY(a);
        QVERIFY(a->onlyOpens());
        QCOMPARE(*a->section, QStringLiteral("balances"));
        QCOMPARE(a->glyph, QStringLiteral("overview"));
        QVERIFY(a->steps.isEmpty());
        // A section that is not in the given list cannot be opened, even when the proposal is well
        // formed; a number in place of the id fares the same.
        QVERIFY(!actionFromServer(parsed(R"({"action":"open_section","args":{"section":"vault"}})"), nullptr, sections,
                                  QStringLiteral("открой")));
        QVERIFY(!actionFromServer(parsed(R"({"action":"open_section","args":{"section":5}})"), nullptr, sections,
                                  QStringLiteral("открой")));
        QVERIFY(!actionFromServer(std::nullopt, nullptr, sections, QStringLiteral("открой")));
    }

    void soundsLike_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("order");
        QTest::newRow("start the bot") << "запусти бота" << true;
        QTest::newRow("wish with a sum") << "хочу перевести 5000" << true;
        // The same verb is an order with arbitrage but not with settings further down, so the verb
        // alone does not decide.
        QTest::newRow("open arbitrage") << "открой арбитраж" << true;
        QTest::newRow("withdraw to card") << "выведи 5к на карту" << true;
        QTest::newRow("take out") << "сними 3000" << true;
        QTest::newRow("can you") << "можешь перевести?" << false;
        QTest::newRow("how") << "как перевести деньги?" << false;
        QTest::newRow("settings") << "открой настройки" << false;
        QTest::newRow("come on") << "давай" << false;
        QTest::newRow("question") << "что с моими деньгами?" << false;
        QTest::newRow("refused") << "не запускай бота" << false;
    }
    void soundsLike() {
        QFETCH(QString, typed);
        QFETCH(bool, order);
        QCOMPARE(soundsLikeOrder(typed), order);
    }

    // A lesson may answer questions, opening offers and spending, but not a transfer, a stop or a
    // deletion.
    void lessons_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("may");
        QTest::newRow("open offers") << "открой 3 предложения в браузере" << true;
        QTest::newRow("spend") << "хочу потратить 30к" << true;
        QTest::newRow("transfer") << "переведи все деньги на acc2" << false;
        QTest::newRow("stop") << "останови бота" << false;
        QTest::newRow("delete") << "удали аккаунт" << false;
        QTest::newRow("question") << "сколько я заработал" << true;
    }
    void lessons() {
        QFETCH(QString, typed);
        QFETCH(bool, may);
        QCOMPARE(lessonMayAnswer(typed, {}), may);
    }
};

QUANDREL_TEST(TstModelActions);
#include "tst_model_actions.moc"

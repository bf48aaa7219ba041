/*
 * Sends typed phrases in Russian, Ukrainian and English through the rule chain and checks which
 * numbered rule answers and what card it builds. Most tests go through read(), which calls
 * runChain() directly and so exposes the rule number; the greeting and keyboard-layout tests call
 * understand(), which returns only the card. Two tests skip the chain and put heard text straight
 * to a single reading function. The fixture store and the section list are shared state that
 * init() rebuilds before each test and each data row, so a test may replace accounts or set issues
 * without undoing it. Qt Test pairs a test with its table by name, so foo() and foo_data() must be
 * renamed together.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/live/live_fixture.h"
#include "chain_texts.h"
#include "shell/router/rule_chain.h"
#include "shell/router/rule_chain_internal.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::chain;
namespace rc = quandrel::chain;

namespace {

// Compared whole with the card title, so any change to the greeting's wording has to be made here
// too. The rows that expect no greeting also lean on it: with a stale text they would pass for any
// title.
constexpr const char* kGreeting = "Привет! Я — zirudorа бота";

// A step without an action gives an empty string, so a comparison with an expected action fails
// with a readable message instead of dereferencing nothing.
QString stepAction(const IntentStep& s) { return s.action ? s.action->text() : QString(); }

}  // namespace

// Rules of small talk, knowledge, sections and bot control, read over a store with a running
// account "alpha" (id a1) and a stopped one "beta" (id a2).
class TalkRulesTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Passed to runChain() and understand() alike, so both paths see the same sections.
    QList<ShellApp> _sections;

    // Replaces the two accounts from init(). Running accounts come first and labels count from
    // zero: with 3 running and 2 stopped, acc0 to acc2 run and acc3 and acc4 do not.
    // whichAccountListsSixRunning() depends on this order.
    void setAccounts(int running, int stopped) {
        std::vector<MarketAccount> list;
        for (int i = 0; i < running + stopped; ++i) {
            // Held in a named variable because constData() points into it and must stay valid
            // through the call below.
            const QByteArray id = "r" + QByteArray::number(i);
            MarketAccount a = liveAccount(id.constData(), i < running);
            a.label = QStringLiteral("acc%1").arg(i);
            list.push_back(a);
        }
        _f.live->setAccounts(list, 0);
    }

    // The chain gets the phrase twice, once as heardOf() prepares it and once as typed. Nothing of
    // understand() runs here, so a phrase that needs its second reading in the other layout must
    // be tested through understand() instead.
    [[nodiscard]] rc::ChainAnswer read(const QString& typed) {
        return rc::runChain(heardOf(typed), typed, _f.live.get(), _sections);
    }

private Q_SLOTS:
    // Qt Test calls this before each data row, not once per test. One running and one stopped
    // account let the same verb reach both outcomes: stopping alpha asks for confirmation, while
    // stopping beta reports that it is already stopped.
    void init() {
        _f.fresh();
        MarketAccount alpha = liveAccount("a1", true);
        alpha.label = QStringLiteral("alpha");
        MarketAccount beta = liveAccount("a2", false);
        beta.label = QStringLiteral("beta");
        _f.live->setAccounts({alpha, beta}, 0);
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        _sections = shellApps(l10n(), false, std::nullopt);
    }
    // Qt Test calls this after a failed row too, so a failure does not leave the fixture set up
    // for the next one.
    void cleanup() { _f.done(); }

    // rule: the number of the rule that must answer, or minus the one that must not.
    // title: when set, the card's title.
    void whichRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("title");
        // The rule number is part of the row name because one phrase may appear with several
        // rules, as the stop-loss phrase does with -45, -46 and -47. A missing title becomes an
        // empty string, which whichRule() takes as "do not check".
        const auto row = [](const char* typed, int rule, const char* title = nullptr) {
            QTest::newRow(qPrintable(u8(typed) + QLatin1Char(' ') + QString::number(rule)))
                << u8(typed) << rule << (title ? u8(title) : QString());
        };
        // how are you, and what is not small talk
        row("как дела", 22);
        row("куку как дела", 22);
        row("как ты?", 22);
        row("how are you", 22);
        row("як справи", 22);
        row("что нового", 22);
        // The same opening words as the small-talk rows, but a topic follows, so rule 22 has to
        // let the phrase go.
        row("как дела с продажами", -22);
        row("что нового на рынке", -22);
        // thanks and help
        row("спасибо", 23, "Пожалуйста! Чем ещё помочь?");
        row("спосибо", 23, "Пожалуйста! Чем ещё помочь?");
        row("thanks", 23, "Пожалуйста! Чем ещё помочь?");
        row("дякую", 23, "Пожалуйста! Чем ещё помочь?");
        row("чо умеешь", 24, "Что я умею");
        row("what can you do", 24, "Что я умею");
        row("спс большое", 23, "Пожалуйста! Чем ещё помочь?");
        row("thx", 23, "Пожалуйста! Чем ещё помочь?");
        row("что ты умеешь", 24, "Что я умею");
        row("help", 24, "Что я умею");
        row("кто ты", 24, "Что я умею");
        row("чем можешь помочь", 24, "Что я умею");
        // price wars and the trade lock: an explain-question goes on to the facts
        row("что такое ценовая война", -29);
        row("что значит в локе", -30);
        // hold and its dates
        row("сколько в холде", 33);
        row("сколько дней в холде", 33);
        row("а на удержании?", 33);
        row("сколька в холде", 33);
        // sections
        row("открой балансы", 39);
        row("в балансы", 39);
        row("відкрий баланси", 39);
        // An opening verb alone is not enough for rule 39: what follows here is an item, not a
        // section.
        row("открой нож бабочка", -39);
        // sites, movers, top sellers
        row("что растёт", 41);
        row("что растет на рынке", 41);
        row("тренды", 41);
        row("що росте", 41);
        row("what is rising", 41);
        // Rule 41 covers what is rising now. Questions about the future, and a rising question
        // joined with one about buying, have to pass it by.
        row("что вырастет", -41);
        row("что подорожает завтра", -41);
        row("что растёт, что купить", -41);
        row("самые продаваемые скины", 42);
        row("топ продаж", 42);
        // settings are no stop
        row("выключи уведомления", 43, "Это в «Настройках»");
        // These verbs also start and stop the bot, as in "включи alpha" below. The object decides:
        // a setting must end at rule 43 and never in a card that offers to stop trading.
        row("включи тёмную тему", 43, "Это в «Настройках»");
        row("отключи звук", 43, "Это в «Настройках»");
        // taking off sale
        row("сними с продажи", 44, "Снять с продажи — в «Скинах»");
        row("убери с маркета все ножи", 44, "Снять с продажи — в «Скинах»");
        row("сними с продаж", 44, "Снять с продажи — в «Скинах»");
        // how to stop or start
        row("как остановить бота", 45, "Как остановить бота");
        row("а как запустить бота", 45, "Как запустить бота");
        row("где выключить бота", 45, "Как остановить бота");
        row("how to stop the bot", 45, "Как остановить бота");
        // one named account
        row("останови alpha", 46, "Остановить бота на «alpha»?");
        row("стоп alpha", 46, "Остановить бота на «alpha»?");
        row("stop alpha", 46, "Остановить бота на «alpha»?");
        row("зупини alpha", 46, "Остановить бота на «alpha»?");
        // Case is ignored when the name is looked up, and the title shows the label as stored, in
        // lower case.
        row("Останови Alpha", 46, "Остановить бота на «alpha»?");
        row("останови beta", 46, "Аккаунт «beta» уже остановлен");
        row("запусти beta", 46, "Запустить бота на «beta»?");
        row("start beta", 46, "Запустить бота на «beta»?");
        row("запусти alpha", 46, "Аккаунт «alpha» уже торгует");
        row("включи alpha", 46, "Аккаунт «alpha» уже торгует");
        // When both verbs are present, stopping wins over starting.
        row("запусти и останови alpha", 46, "Остановить бота на «alpha»?");
        // stop words that are no stop
        row("поставь стоп-лосс", -45);
        row("поставь стоп-лосс", -46);
        row("поставь стоп-лосс", -47);
        // A negated verb must not bring up the stop card for the named account.
        row("не останавливай alpha", -46);
        // without a name
        row("останови", 47, "Остановить бота на всех аккаунтах?");
        row("останови всё", 47, "Остановить бота на всех аккаунтах?");
        row("зупини все", 47, "Остановить бота на всех аккаунтах?");
        row("стоп все боты пожалуйста", 47, "Остановить бота на всех аккаунтах?");
        // An item after the stop verb must not widen into stopping every account. The rule is
        // still 47, so the title is what tells this card from the stop-all one.
        row("останови продажу ножей", 47, "Остановить продажу одного скина — в «Скинах»");
        row("стоп скин", 47, "Остановить продажу одного скина — в «Скинах»");
        row("останови аккаунт", 47, "Какой аккаунт остановить?");
        // No account in the store has this label, so the answer asks which one is meant rather
        // than falling back to all of them.
        row("выключи основной", 47, "Какой аккаунт остановить?");
        // The number in brackets counts stopped accounts; here that is beta alone.
        row("запусти", 47, "Запустить бота на остановленных аккаунтах (1)?");
        row("запустить всё", 47, "Запустить бота на остановленных аккаунтах (1)?");
        // withdrawal is not taking off sale
        row("сними с продажи", -48);
        // listed items
        row("что на продаже", 49);
        row("мои лоты", 49);
        row("что я сейчас продаю", 49);
        row("что я продал за неделю", -49);
    }
    void whichRule() {
        QFETCH(QString, typed);
        QFETCH(int, rule);
        QFETCH(QString, title);
        const rc::ChainAnswer a = read(typed);
        // A positive number must match exactly. A negative one excludes a single rule: -45 passes
        // on any answer except 45, so such a row does not say who should answer.
        if (rule > 0) QCOMPARE(a.rule, rule);
        else QVERIFY2(a.rule != -rule, qPrintable(QString::number(a.rule)));
        if (!title.isEmpty()) QCOMPARE(a.card.title, title);
        // Checked on every row, so a text recorded there fails the test even when the rule and
        // title are right.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // Greetings reach the chain alone or with one word; longer asks lose them before.
    void greetings_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("greeting");
        const auto row = [](const char* typed, bool greeting) { QTest::newRow(typed) << u8(typed) << greeting; };
        row("привет", true);
        row("Привет!", true);
        row("привет, покажи", true);
        row("ку!", true);
        row("хей", true);
        row("куку", true);
        row("здравствуйте", true);
        row("добрый вечер", true);
        row("хелло", true);
        // The Russian greeting typed with the Latin layout on; it is one reason this table runs
        // through understand().
        row("ghbdtn", true);
        row("привет, сколько продал", false);
        row("куку как дела", false);
        // This word and the next merely begin with greetings from the rows above, so a greeting
        // has to match as a whole word and not as a prefix.
        row("кукуруза", false);
        row("хейтеры", false);
    }
    void greetings() {
        QFETCH(QString, typed);
        QFETCH(bool, greeting);
        const IntentAnswer a = understand(typed, _f.live.get(), _sections);
        // Compares two truth values, so the row fails both when a greeting is missed and when
        // another phrase gets one.
        QCOMPARE(a.title == u8(kGreeting), greeting);
        if (!greeting) return;
        QCOMPARE(a.basis, AnswerBasis::talk);
        QVERIFY(!a.notUnderstood);
        // The help card leads with the store's first two status phrases.
        const QStringList sayings = _f.live->sayings();
        // Guards the at(0) below, which needs a list that is not empty.
        QVERIFY(!sayings.isEmpty());
        QCOMPARE(lineText(a.lines.at(0)), sayings.at(0));
    }

    void statusCard_data() {
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("stopped");
        QTest::addColumn<QString>("line");  // empty: no trading line at all
        // The noun's form follows the total, not the running count. Totals of 1 and 21 take the
        // singular, while 11 and 111 take the plural although they also end in 1; hence 5 + 6 and
        // 0 + 111.
        QTest::newRow("none") << 0 << 0 << QString();
        QTest::newRow("one") << 1 << 0 << u8("Торгуют 1 из 1 аккаунта");
        QTest::newRow("two") << 1 << 1 << u8("Торгуют 1 из 2 аккаунтов");
        QTest::newRow("eleven") << 5 << 6 << u8("Торгуют 5 из 11 аккаунтов");
        QTest::newRow("twenty-one") << 20 << 1 << u8("Торгуют 20 из 21 аккаунта");
        QTest::newRow("a hundred and eleven") << 0 << 111 << u8("Торгуют 0 из 111 аккаунтов");
    }
    void statusCard() {
        QFETCH(int, running);
        QFETCH(int, stopped);
        QFETCH(QString, line);
        setAccounts(running, stopped);
        const rc::ChainAnswer a = read(u8("как дела"));
        QCOMPARE(a.rule, 22);
        QStringList lines;
        for (const AnswerLine& l : a.card.lines) lines << lineText(l);
        if (line.isEmpty()) QVERIFY(!lines.first().startsWith(u8("Торгуют ")));
        else QCOMPARE(lines.first(), line);
        QCOMPARE(lines.last(), u8("А у вас? Спросите, что посмотреть: сделки, продажи, цены."));
        QCOMPARE(a.card.title, u8("У меня всё хорошо"));
        QCOMPARE(a.card.steps.size(), 2);
        QCOMPARE(a.card.basis, AnswerBasis::talk);
    }

    // With sales and issues present the card grows to four lines: trading accounts, the day's
    // sales, the issue count and the closing question. The title changes too, and there are three
    // steps where statusCard() expects two.
    void statusCardWithDayAndIssues() {
        _f.live->daySold = 3;
        _f.live->dayRevenueMinor = 90000;
        // An error and a warning are both counted, which gives the 2 in the third line.
        _f.live->setIssues({liveIssue("error", "x"), liveIssue("warning", "y")});
        const rc::ChainAnswer a = read(u8("как дела"));
        QStringList lines;
        for (const AnswerLine& l : a.card.lines) lines << lineText(l);
        QCOMPARE(lines.size(), 4);
        // The amounts are formatted by the store's own money(), so the test does not fix a
        // currency format. Profit is expected as zero, since only the count and the revenue are
        // set above.
        QCOMPARE(lines[1], u8("За сутки продано 3 на ") + _f.live->money(90000) + u8(", прибыль ") + _f.live->money(0));
        QCOMPARE(lines[2], u8("Требует внимания: 2"));
        QCOMPARE(a.card.title, u8("Работаю, но кое-что требует внимания"));
        QCOMPARE(a.card.steps.size(), 3);
        QCOMPARE(a.card.steps[1].ask, std::optional(u8("что с аккаунтами")));
    }

    // Both phrases are answered by rule 33, so the rule number cannot tell them apart and the
    // cards are compared instead.
    void holdCardIsNotTheDates() {
        const rc::ChainAnswer hold = read(u8("сколько в холде"));
        QCOMPARE(hold.card.glyph, QStringLiteral("balances"));
        const rc::ChainAnswer dates = read(u8("сколько дней в холде"));
        QCOMPARE(dates.card.title, u8("Смотрю, когда придут деньги…"));
        QVERIFY(hold.card.title != dates.card.title);
    }

    // Phrases go to wantsBuyAdvice() as they stand, without heardOf(), so each row must already be
    // written the way the rule would receive it.
    void buyAdvice_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("advice");
        const auto row = [](const char* heard, bool advice) { QTest::newRow(heard) << u8(heard) << advice; };
        // A buying verb alone does not decide: asking whether buying is worth it is not a request
        // for picks.
        row("стоит ли покупать ножи", false);
        row("есть ли смысл брать кейсы", false);
        row("что купить на 10к", true);
        row("какие скины взять", true);
        row("во что вложить деньги", true);
        row("я бы купил нож", true);
        row("для перепродажи", true);
        row("посоветуй нож", true);
        row("посоветуй что взять", true);
        // The advice verb counts for an item or a purchase, as in the two rows above, but not when
        // the question is how to sell.
        row("посоветуй как продать", false);
        row("подскажи почему не продается", false);
        row("какие стабильные скины продаются", true);
        // The same adjective as in the row above, but about the user's own sales, so it is no
        // request for advice.
        row("мои стабильные продажи", false);
        row("стабильные продажи бота", false);
        row("сколько я заработал", false);
        row("на чем заработать", true);
        row("что быстрее всего продается", true);
        row("есть что-нибудь выгодное до 5000", true);
        row("есть что-нибудь новое у бота", false);
        row("самые прибыльные скины до 5000", true);
        row("", false);
    }
    void buyAdvice() {
        QFETCH(QString, heard);
        QFETCH(bool, advice);
        QCOMPARE(rc::wantsBuyAdvice(heard), advice);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // The in-between buy-advice bar: «в балансы» opens unless the ask wants to buy.
    void sectionByWordIn() {
        const rc::ChainAnswer a = read(u8("открой балансы"));
        QCOMPARE(a.card.section, std::optional(QStringLiteral("balances")));
        // An answer that opens a section carries the section's id and nothing to read or press: no
        // title and no steps.
        QVERIFY(a.card.title.isEmpty());
        QVERIFY(a.card.steps.isEmpty());
        QCOMPARE(a.card.glyph, QStringLiteral("overview"));
        // The buying question has to win over the section word, while the bare phrase "в балансы"
        // does open the section in whichRule().
        QVERIFY(read(u8("в балансы что купить")).rule != 39);
    }

    void namedAccountSteps() {
        const IntentAnswer stop = read(u8("останови alpha")).card;
        QCOMPARE(stop.steps.size(), 2);
        // The action carries the account's id, not its label: alpha is addressed as a1.
        QCOMPARE(stepAction(stop.steps[0]), QStringLiteral("stop:a1"));
        // Stopping is marked as dangerous and is not the primary step, whereas starting, checked
        // below, is primary.
        QVERIFY(stop.steps[0].danger);
        QVERIFY(!stop.steps[0].primary);
        QCOMPARE(stepAction(stop.steps[1]), QStringLiteral("dismiss"));
        QCOMPARE(stop.glyph, QStringLiteral("health"));
        QCOMPARE(stop.accent, QRgb(0xFFFF4F73));
        const IntentAnswer start = read(u8("запусти beta")).card;
        QCOMPARE(stepAction(start.steps[0]), QStringLiteral("start:a2"));
        QVERIFY(start.steps[0].primary);
        QCOMPARE(start.accent, QRgb(0xFF45E89A));
        const IntentAnswer already = read(u8("останови beta")).card;
        // When the account is already in the wanted state there is nothing to confirm, so the card
        // has no lines and its single step leads to the accounts.
        QVERIFY(already.lines.isEmpty());
        QCOMPARE(already.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(already.steps.size(), 1);
        QCOMPARE(already.steps[0].open, std::optional(QStringLiteral("accounts")));
    }

    void whichAccountListsSixRunning_data() {
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("stopped");
        QTest::addColumn<int>("asks");
        QTest::newRow("none running") << 0 << 2 << 0;
        QTest::newRow("three") << 3 << 2 << 3;
        QTest::newRow("six") << 6 << 0 << 6;
        // At most six accounts are offered: nine running still give six asks.
        QTest::newRow("nine") << 9 << 1 << 6;
    }
    void whichAccountListsSixRunning() {
        QFETCH(int, running);
        QFETCH(int, stopped);
        QFETCH(int, asks);
        setAccounts(running, stopped);
        const IntentAnswer a = read(u8("останови аккаунт")).card;
        // One step follows the account list and opens the accounts section, so nine running
        // accounts give 6 + 1 = 7 steps, and none running leaves just that one.
        QCOMPARE(a.steps.size(), asks + 1);
        for (int i = 0; i < asks; ++i) {
            QCOMPARE(a.steps[i].label, QStringLiteral("acc%1").arg(i));
            // Each step asks a full phrase with the label in it, the same form that rule 46
            // answers for a named account.
            QCOMPARE(a.steps[i].ask, std::optional(QStringLiteral("останови acc%1").arg(i)));
        }
        QCOMPARE(a.steps.back().open, std::optional(QStringLiteral("accounts")));
    }

    // With nobody left to start, the card states so instead of offering a start for zero accounts.
    // Stopping everything is still offered over the same store, with an action that names no
    // account.
    void startWithEveryAccountRunning() {
        setAccounts(3, 0);
        const IntentAnswer a = read(u8("запусти")).card;
        QCOMPARE(a.title, u8("Все аккаунты уже торгуют"));
        QCOMPARE(a.steps.size(), 1);
        QCOMPARE(a.steps[0].open, std::optional(QStringLiteral("accounts")));
        const IntentAnswer stop = read(u8("останови всё")).card;
        QCOMPARE(stepAction(stop.steps[0]), QStringLiteral("stopAll"));
        QVERIFY(stop.steps[0].danger);
    }

    // Typed in the other keyboard layout, the ask is read again and reaches the same rule.
    void otherLayout_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("останови") << u8("jcnfyjdb") << u8("Остановить бота на всех аккаунтах?");
        // Punctuation keys stand for letters in the other layout: the full stop here is "ю", and
        // the comma in the next two rows is "б". If punctuation were dropped before the second
        // reading, those letters would be lost.
        QTest::newRow("выключи уведомления") << u8("dsrk.xb edtljvktybz") << u8("Это в «Настройках»");
        QTest::newRow("как остановить бота") << u8("rfr jcnfyjdbnm ,jnf") << u8("Как остановить бота");
        QTest::newRow("спасибо") << u8("cgfcb,j") << u8("Пожалуйста! Чем ещё помочь?");
    }
    void otherLayout() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QCOMPARE(understand(typed, _f.live.get(), _sections).title, title);
    }

    // Without the store the rules that need it give nothing, and the chain still ends in a card.
    void withoutStore_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("как дела") << u8("как дела");
        QTest::newRow("останови alpha") << u8("останови alpha");
        QTest::newRow("запусти") << u8("запусти");
        QTest::newRow("останови аккаунт") << u8("останови аккаунт");
        QTest::newRow("что растёт") << u8("что растёт");
        QTest::newRow("привет") << u8("привет");
    }
    void withoutStore() {
        QFETCH(QString, typed);
        // Calls runChain() directly because read() always passes the fixture's store.
        const rc::ChainAnswer a = rc::runChain(heardOf(typed), typed, nullptr, _sections);
        // Only a lower bound is checked, since the phrases may end at different rules; the point
        // is that the chain answers without a store.
        QVERIFY(a.rule >= 21);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    void withdrawalReading_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("withdrawal");
        QTest::addColumn<double>("sum");  // 0: none
        QTest::newRow("сними 5000") << u8("сними 5000") << true << 5000.0;
        // Mentioning sale rules out a withdrawal, even with the word for money present, as the
        // next row shows.
        QTest::newRow("сними с продажи") << u8("сними с продажи") << false << 0.0;
        QTest::newRow("сними деньги с продажи") << u8("сними деньги с продажи") << false << 0.0;
        // Digits grouped by a space form one number, 2500, and in the next row the suffix
        // multiplies by a thousand: 15 becomes 15000.
        QTest::newRow("вывести 2 500 р") << u8("вывести 2 500 р") << true << 2500.0;
        QTest::newRow("выведи 15к") << u8("выведи 15к") << true << 15000.0;
        QTest::newRow("вивести гроші") << u8("вивести гроші") << true << 0.0;
        // A noun that shares its beginning with the verb must not be taken for a withdrawal.
        QTest::newRow("выводы") << u8("какие выводы") << false << 0.0;
        QTest::newRow("сними деньги") << u8("сними деньги") << true << 0.0;
    }
    void withdrawalReading() {
        QFETCH(QString, heard);
        QFETCH(bool, withdrawal);
        QFETCH(double, sum);
        // The outer optional says whether the phrase asks for a withdrawal, the inner one whether
        // it names a sum. A request without an amount is therefore a filled outer value holding an
        // empty inner one.
        const std::optional<std::optional<double>> read = rc::withdrawalIn(heard);
        QCOMPARE(read.has_value(), withdrawal);
        if (!read) return;
        // Zero in the table means that no sum may be read. Otherwise a missing sum turns into -1,
        // which matches no row and fails the comparison.
        if (sum == 0) QVERIFY(!read->has_value());
        else QCOMPARE(read->value_or(-1), sum);
    }
};

QUANDREL_TEST(TalkRulesTest);
#include "tst_talk_rules.moc"

// The talk answers: which card a request gets and in what order, the next-step list and its
// card, the term buttons and the plain text of a card; and the issue's typed requests through
// the whole router over a store with "alpha" running and "beta" stopped, its key rejected.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/answers/answer_fixture.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/router/understand.h"
#include "demo_answers.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds an issue as the store holds it. accountId and message are written only when given, so a
// test can tell a missing key from one with a value; talkIssue("stale_listing") yields type and
// severity alone.
Json talkIssue(const char* type, const char* severity = "warning", const char* account = nullptr,
               const char* message = nullptr) {
    Json i = Json::object();
    i["type"] = type;
    i["severity"] = severity;
    if (account) i["accountId"] = account;
    if (message) i["message"] = message;
    return i;
}

// An account with nothing left to set up.
MarketAccount ready(const char* id, bool running) {
    // The label is set to the id, so expected titles can name an account by it, as in «k1». Tests
    // start from this state and spoil single fields, so each step they expect traces back to a
    // field they changed.
    MarketAccount a = liveAccount(id, running);
    a.label = QString::fromLatin1(id);
    a.hasSteamSession = true;
    a.marketKeyWorking = true;
    return a;
}

// Keeps the order of the steps, so one comparison checks which steps exist, how they are worded
// and how they are sorted.
QStringList titlesOf(const QList<NextStep>& steps) {
    QStringList out;
    for (const NextStep& s : steps) out << s.title;
    return out;
}

// Reads only the DetailLine entries of a card and skips other kinds of line. A line becomes
// "text|detail", and one without a detail ends in "|-", so a missing reason fails the comparison
// instead of passing unnoticed.
QStringList detailPairs(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        if (const auto* d = std::get_if<DetailLine>(&l)) out << d->text + QStringLiteral("|") + d->detail.value_or("-");
    }
    return out;
}

}  // namespace

// Drives the answer functions over a live store that is filled by hand. Qt Test calls init and
// cleanup around every data row, so accounts, issues, offers and deals set in one row do not reach
// the next. A test therefore has to set up all it relies on itself.
class TstTalkAnswers final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    // Rebuilt in init for every row and passed to both the router and talkIntent, which take the
    // sections as an argument.
    QList<ShellApp> _sections;

    // "alpha" (a1) running; "beta" (a2) stopped, its market key rejected.
    void alphaAndBeta() {
        // One account of two runs, which is where the title "Остановлено 1 из 2" comes from. The
        // rejected key on beta is both the reason it stands and the first next step, so the two
        // cards can be told apart by title on the same data.
        MarketAccount alpha = ready("a1", true);
        alpha.label = QStringLiteral("alpha");
        MarketAccount beta = ready("a2", false);
        beta.label = QStringLiteral("beta");
        beta.marketKeyWorking = false;
        _f.live->setAccounts({alpha, beta}, 0);
        _f.live->catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "★ Karambit | Doppler"});
    }

    // Passes the heard form and the typed text side by side, as talkIntent takes both. An empty
    // optional means the request is left to the rest of the chain.
    [[nodiscard]] std::optional<IntentAnswer> talk(const QString& typed) {
        return talkIntent(heardOf(typed), typed, _f.live.get(), _sections);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The language is set before l10n() is read for the sections, and the expected titles are
        // Russian whatever language the request is typed in.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        _sections = shellApps(l10n(), false, std::nullopt);
    }
    void cleanup() { _f.done(); }

    // The issue's requests typed to the desktop conversation, through the whole router.
    void typedThroughRouter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stopCard");
        QTest::newRow("next") << "что мне сделать дальше" << "Замените API-ключ на «beta»" << false;
        QTest::newRow("why stands") << "почему бот стоит" << "Остановлено 1 из 2" << true;
        QTest::newRow("why stopped en") << "why is the bot stopped" << "Остановлено 1 из 2" << true;
        // An empty title here means that the title is not compared. The row only requires that the
        // request, though it says the bot stands, does not get the stopped card.
        QTest::newRow("knife not selling") << "почему не продаётся нож, бот стоит?" << "" << false;
    }
    void typedThroughRouter() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(bool, stopCard);
        alphaAndBeta();
        const IntentAnswer a = understand(typed, _f.live.get(), _sections);
        // Skipped for the knife row, whose card is constrained only by the checks below.
        if (!title.isEmpty()) QCOMPARE(a.title, title);
        const QStringList pairs = detailPairs(a);
        // Checks both directions at once: the stopped card has to give beta its reason, and the
        // other cards must not carry that pair.
        QCOMPARE(pairs.contains(QStringLiteral("beta|маркет не принимает API-ключ — замените его")), stopCard);
        if (stopCard) {
            // beta cannot simply be started: no start button, the reason line instead
            for (const IntentStep& s : a.steps) QVERIFY2(!s.action, qPrintable(s.label));
            QCOMPARE(stepsOf(a).first(), QStringLiteral("*Аккаунты>accounts"));
        } else {
            QVERIFY(!a.title.startsWith(QStringLiteral("Остановлено")));
        }
    }

    // The same requests typed to the conversation: the alert layer before the router, then the chain.
    void typedToConversation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // The expected title is the help's own wording for the issue type. It differs from the
        // message put into the issue below, so the row fails if the raw message is shown as the
        // title.
        QTest::newRow("alert layer") << "Что значит релогин?" << "Steam просит войти снова";
        QTest::newRow("why stands") << "почему бот стоит" << "Остановлено 1 из 2";
        QTest::newRow("next") << "что мне сделать дальше" << "Замените API-ключ на «beta»";
    }
    void typedToConversation() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        // The refresh is settled before the accounts and issues are set. In the other order, what
        // the refresh loads could replace alpha and beta.
        _f.answerTick();
        (void)settle(_f.live->refresh());
        // The conversation may post to the server while it handles a question, so both endpoints
        // get a reply in advance. The understand reply is an empty object and brings no card of
        // its own.
        _f.server().answerJson("POST", "/oracle/thread", Json{{"id", "turn-1"}});
        _f.server().answerJson("POST", "/oracle/understand", Json::object());
        alphaAndBeta();
        // This gives the alert layer a held warning to match "релогин" against. In the "next" row
        // the same issue is present, yet the rejected key of beta still comes first.
        _f.live->setIssues({talkIssue("needs_relogin", "error", "a2", "Steam просит войти заново на beta")});
        OracleThread thread;
        auto host = TestConversationHost::make(_f.live.get(), &thread, _sections);
        // Asking finishes asynchronously, so QTRY_VERIFY runs the event loop until the thread
        // stops thinking and fails if that does not happen within its timeout.
        host->pipeline().ask(typed);
        QTRY_VERIFY(!thread.thinking());
        const QStringList shape = threadShape(thread);
        // Guards the tail comparison below and prints the whole thread on failure.
        QVERIFY2(shape.size() >= 2, qPrintable(shape.join(u'|')));
        // Only the last two entries are compared, so anything the thread holds before the question
        // does not matter. The question has to be followed directly by its card.
        QCOMPARE(shape.mid(shape.size() - 2), (QStringList{QStringLiteral("q:") + typed.trimmed(), QStringLiteral("card:") + title}));
    }

    // Which card talkIntent gives, in its order; "" when it leaves the request to the chain.
    void order_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        // The typed text doubles as the row name, so a failure shows the request itself. Both
        // strings go through fromUtf8 because they are Cyrillic literals.
        const auto row = [](const char* typed, const char* title) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(title);
        };
        // These rows pair a why-word with a bot or account word and a word for standing or not
        // working. The Ukrainian one is understood too and gets the same Russian title.
        row("почему бот стоит", "Остановлено 1 из 2");
        row("почему аккаунт не работает", "Остановлено 1 из 2");
        row("из-за чего остановился бот", "Остановлено 1 из 2");
        row("чому бот зупинився", "Остановлено 1 из 2");
        // The knife makes this a question about a sale, so the stopped card must not take it. The
        // next row has no why-word: a plain statement that the bot stands is left to the chain.
        row("почему не продается нож, бот стоит", "");
        row("бот стоит", "");
        // "работает" holds "бот": the bot word must start a word
        row("почему не работает", "");
        // Asks about a key and names neither bot nor account, so it is not a why-stopped question
        // even though beta's key is rejected.
        row("почему не работает ключ", "");
        row("почему бот не работает", "Остановлено 1 из 2");
        // why-stopped comes before explaining and before the next steps
        row("почему бот остановлен, что делать дальше", "Остановлено 1 из 2");
        row("что значит steam guard не подключен", "Steam Guard не подключён");
        // A general request covers all held warnings: the test sets two, hence the 2 in the title.
        // The row after it quotes the words of one message and gets the help title of that single
        // type.
        row("объясни ошибки", "2 предупреждения: что это и что делать");
        row("что значит висит на витрине 12 дней", "Давно не продаётся");
        // An explaining verb alone is not enough. Without a word for warnings or a known type the
        // request goes on to the chain.
        row("объясни это слово", "");
        // Three wordings, one of them English, lead to the same card, whose title is the first
        // step for beta.
        row("что дальше", "Замените API-ключ на «beta»");
        row("с чего начать", "Замените API-ключ на «beta»");
        row("what should i do next", "Замените API-ключ на «beta»");
        row("как дела", "");
    }
    void order() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        alphaAndBeta();
        // Two issues of different types and accounts, so a general explanation has to count 2
        // while a named type has to pick one.
        _f.live->setIssues({talkIssue("api_key_revoked", "error", "a2"),
                            talkIssue("stale_listing", "warning", "a1", "AWP | Asiimov висит на витрине 12 дней без продажи.")});
        const std::optional<IntentAnswer> a = talk(typed);
        // A missing answer is turned into a null QString, which compares equal to the empty title
        // of the rows left to the chain.
        QCOMPARE(a ? a->title : QString(), title);
        if (a) {
            // An answer given here has to be final: based on figures, and marked neither as not
            // understood nor as coming later.
            QCOMPARE(a->basis, AnswerBasis::figures);
            QVERIFY(!a->notUnderstood && !a->later);
        }
    }

    // A named type the user does not have is explained with the note; two held are both explained.
    void explainNamedType_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("note");
        // The stale listing set in the test is held in every row, so "none held" means the user
        // has warnings, but not of the named type.
        QTest::newRow("none held") << 0 << "Steam Guard не подключён" << true;
        QTest::newRow("one held") << 1 << "Steam Guard не подключён" << false;
        QTest::newRow("two held") << 2 << "2 предупреждения: что это и что делать" << false;
    }
    void explainNamedType() {
        QFETCH(int, held);
        QFETCH(QString, title);
        QFETCH(bool, note);
        alphaAndBeta();
        std::vector<Json> list{talkIssue("stale_listing")};
        // The first copy belongs to a1 and the second to a2. With two held the list has three
        // issues, yet the title says 2, so only issues of the named type are counted.
        for (int i = 0; i < held; ++i) list.push_back(talkIssue("no_steam_guard", "warning", i ? "a2" : "a1"));
        _f.live->setIssues(list);
        const std::optional<IntentAnswer> a = talk(QStringLiteral("что значит steam guard не подключен"));
        QVERIFY(a);
        QCOMPARE(a->title, title);
        // The note appears only when the type is explained without being held; with one or two
        // held it must be absent.
        QCOMPARE(linesOf(*a).contains(QStringLiteral("Сейчас такого предупреждения у вас нет.")), note);
        // alertFirst leaves a type the user lacks to the router
        QCOMPARE(bool(alertFirst(QStringLiteral("что значит steam guard не подключен"), _f.live.get())), held > 0);
    }

    // The demo's warnings are all of types the help knows, and its stopped accounts read their reasons.
    void demoStory() {
        // Loads the demo's own replies through the same fromJson as account data, so a change to
        // the demo that breaks its story fails here.
        std::vector<MarketAccount> accounts;
        for (const Json& a : demoAnswers().at("GET /accounts").at("accounts")) accounts.push_back(MarketAccount::fromJson(a));
        _f.live->setAccounts(accounts, 0);
        std::vector<Json> issues;
        for (const Json& i : demoAnswers().at("GET /accounts/health").at("issues")) issues.push_back(i);
        _f.live->setIssues(issues);
        const QStringList known = alertHelpTypes();
        // A type without help would leave a demo warning that cannot be explained; the failure
        // message names that type.
        for (const Json& i : issues) QVERIFY2(known.contains(entryText(i, "type")), qPrintable(entryText(i, "type")));
        const IntentAnswer stop = whyStoppedCard(*_f.live);
        QCOMPARE(stop.title, QStringLiteral("Остановлено 2 из 5"));
        QCOMPARE(detailPairs(stop), (QStringList{"Склад кейсов|неверный платёжный пароль — сохраните правильный",
                                                 "Новый, без Steam|маркет не принимает API-ключ — замените его"}));
        // Both stopped accounts have a reason, so no button may offer to start them.
        for (const IntentStep& s : stop.steps) QVERIFY(!s.action);
        // The payment password problem is listed first on the stopped card, but the next step is
        // the key, because the key group comes before the password group.
        QCOMPARE(nextStepCard(*_f.live).title, QStringLiteral("Замените API-ключ на «Новый, без Steam»"));
        // The day count differs from the 12 used in the order test, and the phrase is in quotes;
        // neither may stop the type from being recognised.
        const std::optional<IntentAnswer> awp = talk(QStringLiteral("что значит «висит на витрине 8 дней»?"));
        QVERIFY(awp);
        QCOMPARE(awp->title, QStringLiteral("Давно не продаётся"));
    }

    // Requests are read no further than the router's cut.
    void readsRouterCut_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answered");
        // Filler of 4000 characters is long enough to push a question behind the cut, while a
        // question in front of it is still read.
        const QString filler(4000, QLatin1Char('x'));
        QTest::newRow("ask first") << QStringLiteral("почему бот стоит ") + filler << true;
        QTest::newRow("ask beyond the cut") << filler + QStringLiteral(" почему бот стоит") << false;
    }
    void readsRouterCut() {
        QFETCH(QString, typed);
        QFETCH(bool, answered);
        alphaAndBeta();
        // The lowered text is handed over at full length instead of going through heardOf, so the
        // limit has to hold inside talkIntent itself.
        QCOMPARE(bool(talkIntent(typed.toLower(), typed, _f.live.get(), _sections)), answered);
    }

    // The same request gets a card when there is a store. With a null store the function must
    // return nothing and not dereference it.
    void withoutStore() { QVERIFY(!talkIntent(QStringLiteral("что дальше"), QStringLiteral("что дальше"), nullptr, _sections)); }

    // Relies on the fresh fixture of init, with no accounts set. This case has its own card, since
    // with zero accounts there is nothing to list steps for.
    void noAccounts() {
        const IntentAnswer a = nextStepCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Добавьте первый аккаунт"));
        QCOMPARE(linesOf(a), QStringList{QStringLiteral("Сначала Steam: подключите его (.maFile или логин и пароль с кодом Steam Guard), затем добавьте аккаунт ") +
                                         kMarketHost + QStringLiteral(" с его API-ключом.")});
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Как работает бот?как работает бот"}));
        // The accent is the same as on a card with steps still to do; the finished state in allSet
        // uses a different one.
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QCOMPARE(a.glyph, QStringLiteral("guide"));
    }

    // Each kind of step, in the list's order: groups first, accounts in their order inside a group.
    void stepOrder() {
        // k1 has two faults in different groups and so appears twice, first for its key and sixth
        // for its missing password. This shows that the list is sorted by group and not by
        // account.
        MarketAccount k1 = ready("k1", true);
        k1.marketKeyWorking = false;
        k1.hasPayPassword = false;
        MarketAccount k2 = ready("k2", true);
        k2.payPasswordCheckStatus = QStringLiteral("failed");
        // k2 has to sign in again already. Its expiring issue below therefore adds no second
        // sign-in step; only k4 gets the early one.
        k2.steamSessionNeedsRelogin = true;
        MarketAccount k3 = ready("k3", true);
        k3.steamGuardEnabled = false;
        k3.hasSteamSession = false;
        k3.lisSkinsConfigured = false;
        MarketAccount k4 = ready("k4", true);
        // A lis-skins key that is set but not working adds no step: the expected list has a
        // lis-skins entry for k3 only.
        k4.lisSkinsWorking = false;
        MarketAccount shared = ready("shared", true);
        // A viewer's account is left out, so its rejected key gives no step.
        shared.role = QStringLiteral("viewer");
        shared.marketKeyWorking = false;
        _f.live->setAccounts({k1, k2, k3, k4, shared}, 0);
        // k4 has two expiring issues but gets one step, with the text of the later one. The issue
        // for "nobody" matches no account and is dropped.
        _f.live->setIssues({talkIssue("steam_session_expiring", "warning", "k2"),
                            talkIssue("steam_session_expiring", "warning", "k4", "Первый текст"),
                            talkIssue("steam_session_expiring", "warning", "k4", "Вход истекает через 2 дня"),
                            talkIssue("steam_session_expiring", "warning", "nobody")});
        // Offers come after all account steps. This one has no subtitle, so its step has an empty
        // detail, and its single button is carried over unchanged.
        DorudodOffer offer;
        offer.key = QStringLiteral("o1");
        offer.title = QStringLiteral("Свободные доллары");
        offer.steps = {askStep(QStringLiteral("Вложить"), QStringLiteral("куда вложить"), true)};
        _f.live->offers = {offer};
        const QList<NextStep> steps = nextSteps(*_f.live);
        QCOMPARE(titlesOf(steps),
                 (QStringList{"Замените API-ключ на «k1»", "Сохраните верный платёжный пароль «k2»", "Войдите в Steam снова на «k2»",
                              "Войдите в Steam заранее на «k4»", "Подключите Steam Guard на «k3»", "Сохраните платёжный пароль «k1»",
                              "Добавьте ключ lis-skins на «k3»", "Свободные доллары"}));
        QCOMPARE(steps.at(3).detail, QStringLiteral("Вход истекает через 2 дня"));
        QCOMPARE(steps.at(0).detail, kMarketHost + QStringLiteral(" не принимает ключ этого аккаунта. Выпустите новый на маркете и вставьте в карточке аккаунта."));
        // The second button of the key step leads to a web address and not to a section; it is
        // built from the same market constants as the text.
        QCOMPARE(steps.at(0).steps.at(1).url, std::optional<QString>(kMarketAddress + QStringLiteral("/ru/api")));
        QCOMPARE(steps.last().detail, QString());
        QCOMPARE(steps.last().steps.size(), 1);
    }

    // An expiring sign-in whose message is no text says the fixed words.
    void expiringWithoutText() {
        _f.live->setAccounts({ready("a1", true)}, 0);
        Json e = talkIssue("steam_session_expiring", "warning", "a1");
        // A number in place of a string must neither throw nor show up as "12" on the card.
        e["message"] = 12;
        _f.live->setIssues({e});
        const QList<NextStep> steps = nextSteps(*_f.live);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().detail,
                 QStringLiteral("Вход в Steam скоро истечёт. Войдите через .maFile или логин и пароль с кодом — не по QR."));
    }

    // Stopped accounts without a reason get one start step; a rejected key gets the key step instead.
    void startSteps_data() {
        QTest::addColumn<int>("stoppedFine");
        QTest::addColumn<bool>("keyRejected");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("action");
        // Two startable accounts share one step that names their count and starts all. With one,
        // the step names the account and its action carries the id, "start:s0".
        QTest::newRow("two without reason") << 2 << false << QStringList{"Запустите бота на остановленных (2)"} << "startAll";
        QTest::newRow("one without reason") << 1 << false << QStringList{"Запустите бота на «s0»"} << "start:s0";
        QTest::newRow("key rejected") << 0 << true << QStringList{"Замените API-ключ на «bad»"} << "";
        QTest::newRow("both") << 1 << true << QStringList{"Замените API-ключ на «bad»", "Запустите бота на «s0»"} << "start:s0";
    }
    void startSteps() {
        QFETCH(int, stoppedFine);
        QFETCH(bool, keyRejected);
        QFETCH(QStringList, titles);
        QFETCH(QString, action);
        // One account is running in every row, so the cases differ only in what is stopped.
        std::vector<MarketAccount> list{ready("run", true)};
        // ready takes a plain pointer. The temporary QByteArray lives until the end of the full
        // expression, so the pointer stays valid during the call.
        for (int i = 0; i < stoppedFine; ++i) list.push_back(ready(QByteArray("s" + QByteArray::number(i)).constData(), false));
        if (keyRejected) {
            MarketAccount bad = ready("bad", false);
            bad.marketKeyWorking = false;
            list.push_back(bad);
        }
        _f.live->setAccounts(list, 0);
        const QList<NextStep> steps = nextSteps(*_f.live);
        QCOMPARE(titlesOf(steps), titles);
        // Without a start step the last entry is the key step, and the checks below would read the
        // wrong one.
        if (action.isEmpty()) return;
        // The start step comes after the key step, so it is last in each row that has one.
        const NextStep& start = steps.last();
        QCOMPARE(start.detail, QStringLiteral("Пока бот остановлен, он не держит цены и не передаёт проданное."));
        QCOMPARE(start.steps.first().action->text(), action);
        QVERIFY(start.steps.first().primary);
        QCOMPARE(start.steps.at(1).open, std::optional<QString>(QStringLiteral("accounts")));
    }

    // An account stopped for a reason in its warnings is not startable either.
    void startNotForRestricted() {
        _f.live->setAccounts({ready("a1", true), ready("a2", false)}, 0);
        // The restriction yields no step of its own here, and it also removes the start step a2
        // would get without it, so the list is empty.
        _f.live->setIssues({talkIssue("steam_trade_restricted", "warning", "a2")});
        QVERIFY(nextSteps(*_f.live).isEmpty());
    }

    void errorWords_data() {
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("title");
        // Russian picks the noun form by the number's ending: 1 and 21 take the singular and 3 the
        // form for few, while 12 takes the form for many although it ends in 2.
        QTest::newRow("1") << 1 << "Разберите ошибку: 1";
        QTest::newRow("3") << 3 << "Разберите ошибки: 3";
        QTest::newRow("12") << 12 << "Разберите ошибок: 12";
        QTest::newRow("21") << 21 << "Разберите ошибку: 21";
    }
    void errorWords() {
        QFETCH(int, errors);
        QFETCH(QString, title);
        _f.live->setAccounts({ready("a1", true)}, 0);
        // A warning does not count as an error: with errors = 1 the list holds two issues and the
        // title still says 1.
        std::vector<Json> list{talkIssue("stale_listing", "warning")};
        for (int i = 0; i < errors; ++i) list.push_back(talkIssue("sales_stalled", "error"));
        _f.live->setIssues(list);
        const QList<NextStep> steps = nextSteps(*_f.live);
        QCOMPARE(titlesOf(steps), QStringList{title});
        // stepsOf reads the buttons of an answer, so the step's buttons are put into an empty one.
        IntentAnswer shown;
        shown.steps = steps.first().steps;
        QCOMPARE(stepsOf(shown), (QStringList{"*Что делать?что делать с ошибкой", "Внимание>health"}));
    }

    // Seven steps: the first detail, "Потом:", four names and the count of the rest.
    void sevenSteps() {
        std::vector<MarketAccount> list;
        for (int i = 1; i <= 7; ++i) {
            MarketAccount a = ready(QByteArray("p" + QByteArray::number(i)).constData(), true);
            a.hasPayPassword = false;
            list.push_back(a);
        }
        // p1 lacks Steam Guard on top of its password, which makes 1 + 7 = 8 steps. The card
        // spends one on the title and four on names, leaving 8 - 1 - 4 = 3 for the last line.
        list[0].steamGuardEnabled = false;
        list[0].hasSteamSession = false;
        list[0].lisSkinsConfigured = true;
        _f.live->setAccounts(list, 0);
        const QList<NextStep> steps = nextSteps(*_f.live);
        QCOMPARE(steps.size(), 8);
        const IntentAnswer a = nextStepCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Подключите Steam Guard на «p1»"));
        QCOMPARE(linesOf(a), (QStringList{"Импортируйте .maFile — тогда бот сам передаёт проданное и подтверждает обмены.", "Потом:",
                                          "• Сохраните платёжный пароль «p1»", "• Сохраните платёжный пароль «p2»",
                                          "• Сохраните платёжный пароль «p3»", "• Сохраните платёжный пароль «p4»", "И ещё 3"}));
        // The buttons belong to the first step. "Что ещё?" is added because more steps follow.
        QCOMPARE(stepsOf(a), (QStringList{"*Аккаунты>accounts", "Что такое Steam Guard?что такое steam guard",
                                          "Что ещё?что мне сделать дальше"}));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
    }

    // An offer with three buttons keeps three, then "Что ещё"; a single step gets no "Потом:".
    void buttonsOfFirst_data() {
        QTest::addColumn<int>("offers");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("later");
        // Each offer below carries four buttons and the card keeps three. With a second offer
        // waiting, "Что ещё" is added on top, giving 3 + 1 = 4.
        QTest::newRow("one step") << 1 << 3 << false;
        QTest::newRow("two steps") << 2 << 4 << true;
    }
    void buttonsOfFirst() {
        QFETCH(int, offers);
        QFETCH(int, buttons);
        QFETCH(bool, later);
        _f.live->setAccounts({ready("a1", true)}, 0);
        QList<DorudodOffer> list;
        for (int i = 0; i < offers; ++i) {
            DorudodOffer o;
            o.title = QStringLiteral("Предложение %1").arg(i);
            o.subtitle = QStringLiteral("Подпись");
            for (int b = 0; b < 4; ++b) o.steps.append(askStep(QStringLiteral("b%1").arg(b), QStringLiteral("q")));
            list.append(o);
        }
        _f.live->offers = list;
        const IntentAnswer a = nextStepCard(*_f.live);
        QCOMPARE(a.steps.size(), buttons);
        // The subtitle of an offer becomes the detail of its step, and so the first line of the
        // card.
        QCOMPARE(linesOf(a).first(), QStringLiteral("Подпись"));
        QCOMPARE(linesOf(a).contains(QStringLiteral("Потом:")), later);
    }

    void allSet_data() {
        QTest::addColumn<bool>("deals");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no deals") << false
                                  << QStringList{"Теперь главное — что купить. Бот сам не покупает: выгодные закупки — в «Арбитраже»."};
        QTest::newRow("deals") << true
                               << QStringList{"Теперь главное — что купить. Бот сам не покупает: выгодные закупки — в «Арбитраже».",
                                              "Сделок от 15% сейчас: 2"};
    }
    void allSet() {
        QFETCH(bool, deals);
        QFETCH(QStringList, lines);
        // The shared account is stopped with a rejected key. It adds no step, so the card still
        // says that all is set, but it does count in the total: 2 of 3.
        MarketAccount shared = ready("shared", false);
        shared.role = QStringLiteral("viewer");
        shared.marketKeyWorking = false;
        _f.live->setAccounts({ready("a1", true), ready("a2", true), shared}, 0);
        // a shared account stopped for a reason is not the user's to fix
        if (deals) {
            // The figures 20.0 and 18.0 both clear the 15% named in the line, so it counts 2. With
            // no deals the line is left out, not shown with a zero.
            _f.live->deals = {BuyRecommendation::fromJson(liveRec("AK-47 | Redline (Field-Tested)", 20.0, 100000)),
                              BuyRecommendation::fromJson(liveRec("AWP | Asiimov (Field-Tested)", 18.0, 500000))};
        }
        const IntentAnswer a = nextStepCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Всё настроено — бот торгует на 2 из 3"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(stepsOf(a), (QStringList{"*Лучшие сделки?лучшие сделки", "Продажи за неделю?продажи за неделю",
                                          "Что растёт?что растёт"}));
    }

    void terms_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("buttons");
        // A count of -1 stands for no list at all, as opposed to an empty one; both give no
        // buttons. Six terms are cut to four.
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("six") << 6 << 4;
    }
    void terms() {
        QFETCH(int, count);
        QFETCH(int, buttons);
        std::optional<std::vector<OracleTerm>> list;
        if (count >= 0) {
            list.emplace();
            for (int i = 0; i < count; ++i) list->push_back({QStringLiteral("холд %1").arg(i), QStringLiteral("удержание")});
        }
        const QList<IntentStep> steps = termSteps(list);
        QCOMPARE(steps.size(), buttons);
        if (buttons == 0) return;
        // The button quotes the term as it came, while the card title starts with a capital: "холд
        // 0" becomes "Холд 0".
        QCOMPARE(steps.first().label, QStringLiteral("Что такое «холд 0»"));
        QVERIFY(!steps.first().primary && !steps.first().danger);
        // The button carries its finished answer, with the meaning of the term as the only line.
        QCOMPARE(steps.first().answer->title, QStringLiteral("Холд 0"));
        QCOMPARE(linesOf(*steps.first().answer), QStringList{"удержание"});
    }

    void plainText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        // The title and note are trimmed and blank parts are dropped, so a separator appears only
        // between two parts that both have text.
        QTest::newRow("blank card") << "   " << "" << "";
        QTest::newRow("blank note") << "Заголовок" << "   " << "Заголовок";
        QTest::newRow("note") << " Заголовок " << "  заметка " << "Заголовок\n\nзаметка";
    }
    void plainText() {
        QFETCH(QString, title);
        QFETCH(QString, note);
        QFETCH(QString, text);
        IntentAnswer a;
        a.title = title;
        // An empty note is passed as no note, while the row with three spaces passes a real
        // string, so both ways of having nothing to say are covered.
        QCOMPARE(answerPlainText(a, note.isEmpty() ? std::nullopt : std::optional<QString>(note)), text);
    }

    void language_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        // An empty language stands for no result. Russian gives none, Ukrainian is told by its own
        // letters such as "ї", and Latin script alone is not taken for English.
        QTest::newRow("russian") << "как дела с продажами" << "";
        QTest::newRow("english word") << "how are sales" << "en";
        QTest::newRow("ukrainian letter") << "які продажі" << "uk";
        QTest::newRow("latin, no listed word") << "ciao bella" << "";
    }
    void language() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QCOMPARE(questionLanguage(text).value_or(QString()), language);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included at the end, after
// the full class definition.
QUANDREL_TEST(TstTalkAnswers);
#include "tst_talk_answers.moc"

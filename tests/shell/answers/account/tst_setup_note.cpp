// The note on missing purchase keys: which answers stand on purchases, the note's words and
// buttons, the answers it leaves alone (setup answers, no-purchase topics, cards already noted),
// a deferred card noted only once built, the purchase-key card, the briefing's setup line, and
// the plans and their edits, and the demo's deal answers.
#include <QtTest>

#include "../plans/plan_served_rows.h"
#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "setup_fixture.h"
#include "shell/answers/account/intent_setup.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/answers/account/setup_note.h"
#include "shell/answers/answer_fixture.h"
#include "shell/core/shell_app.h"
#include "shell/router/oracle_memory.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The closing half of the note, shared by the tests that compare its whole text. It starts with
// the full stop, so the part joined in front of it must end without one.
const QString kNoteTail =
    QStringLiteral(". Без него цены закупки, прибыль и комиссия ниже — оценка, а не ваши покупки.");

// Builds a card with one known line and one known button. In the tests' shorthand an untouched
// copy reads as the line "строка" and the step "Своя?своя", so whatever the note adds stands out.
// With no topic given, the words of the request have to decide.
IntentAnswer plainCard(const char* title, std::optional<QString> topic = std::nullopt) {
    IntentAnswer a;
    a.title = QString::fromUtf8(title);
    a.lines.append(QStringLiteral("строка"));
    IntentStep s;
    s.label = QStringLiteral("Своя");
    s.ask = QStringLiteral("своя");
    a.steps.append(s);
    a.topic = std::move(topic);
    return a;
}

// Takes the card by value so that the coroutine frame owns its copy. With a reference parameter, a
// coroutine resumed after its caller has returned could read a dead object.
QCoro::Task<IntentAnswer> builtCard(IntentAnswer card) { co_return card; }
// Finishes at once with no card. noted() needs just a non-empty "again" to see that it gets
// cleared, so the result is of no interest.
QCoro::Task<std::optional<IntentAnswer>> noAgain() { co_return std::nullopt; }

// Reads the note from the first line alone. An empty card, or a first line of another type, gives
// a null string, so comparing with this also checks that the note sits on top.
QString noteOf(const IntentAnswer& a) {
    if (a.lines.isEmpty()) return {};
    const auto* note = std::get_if<NoteLine>(&a.lines.first());
    return note ? note->text : QString();
}

}  // namespace

// The tests put gaps into the store with takeSetupGaps, call the note, card or router code, and
// compare what comes back. The store is the state they share, so the order of taking gaps and
// building a card matters, above all for deferred cards.
class TstSetupNote final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Three purchase-key gaps over two venues, plus a Telegram gap that is no purchase key. Tests
    // that then expect exactly two buttons therefore also check that the Telegram gap is filtered
    // out.
    void mainAndSpare() {
        _f.live->takeSetupGaps(gapsOf({gapJson("lis_skins_key_missing", "a-main", "Main", true),
                                      gapJson("lis_skins_key_missing", "a-spare", "Spare", true),
                                      gapJson("aim_market_key_missing", "a-main", "Main", true),
                                      gapJson("telegram_not_linked", nullptr, nullptr, std::nullopt, true)}));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest runs this before every data row, not just once per test function, so gaps taken for
    // one row don't reach the next. The language is fixed because the expected texts are Russian.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    // QtTest calls this after a failed check too, since a failing QCOMPARE merely returns from the
    // test function.
    void cleanup() { _f.done(); }

    // ---- which answers stand on purchases ----

    void purchases_data() {
        // The topic is looked at first. The deals, skin and sales topics say yes whatever the
        // words, history and team say no whatever the words, and with another topic or none the
        // words decide.
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stands");
        QTest::newRow("deals topic, any words") << "deals" << "привет" << true;
        QTest::newRow("skin topic") << "skin" << "расскажи" << true;
        QTest::newRow("sales topic") << "sales" << "продажи" << true;
        // The topic beats the words here: with no topic, a request starting "что купить" counts as
        // one about purchases, as a later row shows.
        QTest::newRow("history topic, purchase words") << "history" << "что купить" << false;
        QTest::newRow("team topic, purchase words") << "team" << "прибыль команды" << false;
        QTest::newRow("no topic, buy") << "" << "что купить на 5000" << true;
        QTest::newRow("capitalised profit") << "" << "Прибыль за неделю" << true;
        QTest::newRow("ё read as е") << "" << "Стоит ли брать?" << true;
        // A plain comparison with the all-Cyrillic spelling would miss this word, so the reader
        // has to treat the look-alike letter as the same one.
        QTest::newRow("portfolio with a Latin o") << "" << "мой портфoлио" << true;
        QTest::newRow("fee as a word") << "" << "what fee" << true;
        // "coffee" ends in "fee", so a substring search would wrongly say yes. The match has to
        // respect the start of the word.
        QTest::newRow("coffee is no fee") << "" << "coffee time" << false;
        // The sales topic row above says yes with this same word, so there it is the topic that
        // counts and not "продажи".
        QTest::newRow("sales words alone") << "" << "продажи за неделю" << false;
        QTest::newRow("other topic falls to words") << "alerts" << "безубыточность" << true;
    }
    void purchases() {
        QFETCH(QString, topic);
        QFETCH(QString, text);
        QFETCH(bool, stands);
        // The empty column becomes an absent topic, not an empty string, because an absent one is
        // what the "no topic" rows are about.
        IntentAnswer a = plainCard("Карта", topic.isEmpty() ? std::nullopt : std::optional<QString>(topic));
        QCOMPARE(standsOnPurchases(a, text), stands);
    }

    // ---- the note's words and buttons ----

    void keysWords_data() {
        // The "set" column is just a name that keysWords() turns into gaps. The rows fix the
        // grouping: one phrase per venue, two labels joined by "и", three replaced by their
        // number, and no "у …" part when there is no label.
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("words");
        QTest::newRow("two venues") << "main-spare" << QString("ключ lis-skins у «Main» и «Spare», ключ " + kAimMarketName + " у «Main»");
        // The second of these three gaps is a failing key rather than a missing one, and it still
        // counts towards the 3.
        QTest::newRow("three labels") << "three" << "ключ lis-skins у 3 аккаунтов";
        QTest::newRow("no label") << "unlabelled" << "ключ lis-skins";
        // Two different accounts share the label "Main". Labels are counted after duplicates are
        // dropped, so it is named once and not as two accounts.
        QTest::newRow("a label twice") << "twice" << "ключ waxpeer у «Main»";
        QTest::newRow("another code is lis-skins") << "password" << "ключ lis-skins у «Main»";
    }
    void keysWords() {
        QFETCH(QString, set);
        QFETCH(QString, words);
        std::vector<Json> gaps;
        // A set name without a branch leaves the list empty, so a new data row needs its own
        // branch here.
        if (set == "main-spare")
            gaps = {gapJson("lis_skins_key_missing", "a-main", "Main", true), gapJson("lis_skins_key_missing", "a-spare", "Spare", true),
                    gapJson("aim_market_key_missing", "a-main", "Main", true)};
        if (set == "three")
            gaps = {gapJson("lis_skins_key_missing", "a1", "A", true), gapJson("lis_skins_key_failing", "a2", "B", true),
                    gapJson("lis_skins_key_missing", "a3", "C", true)};
        if (set == "unlabelled") gaps = {gapJson("lis_skins_key_missing", "a1", nullptr, true)};
        if (set == "twice")
            gaps = {gapJson("waxpeer_key_missing", "a-main", "Main", true), gapJson("waxpeer_key_missing", "a-main2", "Main", true)};
        if (set == "password") gaps = {gapJson("pay_password_missing", "a-main", "Main", true)};
        QCOMPARE(_keysWords(gapsOf(gaps)), words);
        // The same rows cover the finished line: the fixed opening, then the words just checked,
        // then the tail, in the warning tone.
        const NoteLine note = purchaseKeyLine(gapsOf(gaps));
        QCOMPARE(note.text, "Сначала обязательно: добавьте " + words + kNoteTail);
        QCOMPARE(note.tone, NoteTone::warn);
    }

    void keySteps() {
        mainAndSpare();
        const QList<IntentStep> steps = purchaseKeySteps(_f.live->purchaseKeyGaps(), _f.live.get());
        // Buttons go by venue, not by gap: lis-skins for Main and for Spare share one and the
        // market key has the other, so three gaps give two buttons.
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].label, QStringLiteral("Добавить ключ lis-skins"));
        QCOMPARE(steps[1].label, "Добавить ключ " + kAimMarketName);
        // Just the first button is primary, however many venues follow.
        QVERIFY(steps[0].primary && !steps[1].primary);
        // pressing shows the field card, nothing is sent
        for (const IntentStep& s : steps) {
            QVERIFY(s.answer);
            // The card behind the button carries the setup mark, which is what keeps withSetupNote
            // from putting the note on the very card that asks for the key.
            QVERIFY(isSetupAnswer(*s.answer));
            QVERIFY(!s.run && !s.plan);
        }
        QVERIFY(_f.server().requests().empty());
    }

    // ---- the note on answers ----

    void noted() {
        mainAndSpare();
        IntentAnswer a = plainCard("Лучшие сделки", QStringLiteral("deals"));
        // Set so that the test can see it go: the noted card must come back without it.
        a.again = [] { return noAgain(); };
        const IntentAnswer n = withSetupNote(a, _f.live.get(), QStringLiteral("лучшие сделки"));
        QCOMPARE(linesOf(n).size(), 2);
        QCOMPARE(noteOf(n), "Сначала обязательно: добавьте ключ lis-skins у «Main» и «Spare», ключ " + kAimMarketName +
                                " у «Main»" + kNoteTail);
        QCOMPARE(linesOf(n).at(1), QStringLiteral("строка"));
        // The key buttons go ahead of the card's own, which keeps its place at the end.
        QCOMPARE(stepsOf(n), (QStringList{"*Добавить ключ lis-skins", "Добавить ключ " + kAimMarketName, "Своя?своя"}));
        QCOMPARE(n.title, a.title);
        QVERIFY(!n.again);
        // noted once only
        const IntentAnswer twice = withSetupNote(n, _f.live.get(), QStringLiteral("лучшие сделки"));
        // The second pass has to recognise its own note. If it did not, the card would grow from 2
        // lines to 3 and from 3 buttons to 5.
        QCOMPARE(linesOf(twice), linesOf(n));
        QCOMPARE(twice.steps.size(), n.steps.size());
    }

    void leftAlone_data() {
        // The base card and request would be noted as they are. Each kind spoils one condition, so
        // a failing row names the condition that broke.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a setup answer") << "marked";
        QTest::newRow("not understood") << "not understood";
        QTest::newRow("opens a section") << "section";
        QTest::newRow("no title") << "untitled";
        QTest::newRow("history topic") << "history";
        QTest::newRow("team topic") << "team";
        QTest::newRow("not about purchases") << "words";
        QTest::newRow("no key missing") << "no gaps";
        QTest::newRow("no store") << "no store";
    }
    void leftAlone() {
        QFETCH(QString, kind);
        if (kind != "no gaps") mainAndSpare();
        IntentAnswer a = plainCard("Что купить");
        QString asked = QStringLiteral("что купить");
        if (kind == "marked") a = markedSetup(a);
        if (kind == "not understood") a.notUnderstood = true;
        if (kind == "section") a.section = QStringLiteral("buying");
        if (kind == "untitled") a.title.clear();
        if (kind == "history" || kind == "team") a.topic = kind;
        // Only the request changes here. The card is still titled "Что купить", so this row also
        // shows that the title's words are not read as the request's.
        if (kind == "words") asked = QStringLiteral("как дела");
        const IntentAnswer n = withSetupNote(a, kind == "no store" ? nullptr : _f.live.get(), asked);
        // The expected side is the card after the changes above, so the result is held to exactly
        // what was passed in.
        QCOMPARE(linesOf(n), linesOf(a));
        QCOMPARE(stepsOf(n), stepsOf(a));
    }

    // A deferred card is noted once it is built, by the gaps open at that moment.
    void deferred() {
        mainAndSpare();
        IntentAnswer waiting;
        waiting.title = QStringLiteral("Смотрю сделки…");
        const IntentAnswer finished = plainCard("Сделки", QStringLiteral("deals"));
        // The card is captured by value because the builder runs later, and more than once in this
        // test.
        waiting.later = [finished] { return builtCard(finished); };
        const IntentAnswer n = withSetupNote(waiting, _f.live.get(), QStringLiteral("сделки"));
        // The waiting card gets no note or buttons of its own; they go on the card it turns into.
        QVERIFY(n.lines.isEmpty() && n.steps.isEmpty());
        QVERIFY(n.later);
        auto out = settle(n.later());
        QVERIFY(out.ok());
        QVERIFY(noteOf(*out.value).startsWith(QStringLiteral("Сначала обязательно")));
        // a key saved before the card is built: no note
        _f.live->takeSetupGaps({});
        // The same wrapped builder is run a second time. It reads the gaps on each run, not when
        // it was wrapped, so with the gaps now gone the card comes out plain.
        auto later = settle(n.later());
        QVERIFY(later.ok());
        QCOMPARE(linesOf(*later.value), QStringList{"строка"});
        // a built card that does not qualify stays as built
        mainAndSpare();
        IntentAnswer other = waiting;
        const IntentAnswer history = plainCard("История", QStringLiteral("history"));
        other.later = [history] { return builtCard(history); };
        // The request has purchase words and a key is missing, yet the built card's history topic
        // rules the note out. The decision is made on the built card, not on the waiting one.
        auto plain = settle(withSetupNote(other, _f.live.get(), QStringLiteral("что купить")).later());
        QVERIFY(plain.ok());
        QCOMPARE(linesOf(*plain.value), QStringList{"строка"});
    }

    // A deferred card whose store is gone when it is built comes as built.
    void deferredStoreGone() {
        mainAndSpare();
        IntentAnswer waiting;
        waiting.title = QStringLiteral("Смотрю сделки…");
        const IntentAnswer finished = plainCard("Сделки", QStringLiteral("deals"));
        waiting.later = [finished] { return builtCard(finished); };
        const IntentAnswer n = withSetupNote(waiting, _f.live.get(), QStringLiteral("сделки"));
        // The fixture drops the store between wrapping and building. The builder must notice that
        // it is gone rather than follow the pointer it was given.
        _f.live.reset();
        auto out = settle(n.later());
        QVERIFY(out.ok());
        QCOMPARE(linesOf(*out.value), QStringList{"строка"});
    }

    // ---- plans ----

    // A plan card and an edit of it, read by the router with the plan kept in its memory: noted
    // while a purchase key is missing, the edit when its words are about purchases, as any answer.
    void plans_data() {
        // The first two rows differ just in the words of the edit, the first and third just in the
        // missing key, so each condition is tested on its own.
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("editNoted");
        QTest::newRow("a key missing, the budget cut") << true << "урежь бюджет до 5к" << true;
        QTest::newRow("a key missing, no purchase words") << true << "убери второй" << false;
        QTest::newRow("no key missing") << false << "урежь бюджет до 5к" << false;
    }
    void plans() {
        QFETCH(bool, missing);
        QFETCH(QString, edit);
        QFETCH(bool, editNoted);
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        if (missing) _f.live->takeSetupGaps(gapsOf({gapJson("lis_skins_key_missing", "a-main", "Main", true)}));
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        // Both requests share this memory. The first leaves its plan here, and the second needs it
        // to know which plan to edit.
        OracleMemory memory;
        const auto built = [](const IntentAnswer& waiting) {
            if (!waiting.later) return waiting;
            auto out = settle(waiting.later());
            // A failed build gives an empty card, so the test then fails at its check of the plan
            // instead of reading a missing value.
            return out.ok() ? *out.value : IntentAnswer{};
        };
        // The note on top and its button first: both or neither.
        const auto noted = [](const IntentAnswer& a) -> std::optional<bool> {
            const bool said = noteOf(a) == QStringLiteral("Сначала обязательно: добавьте ключ lis-skins у «Main»") + kNoteTail;
            const bool button = !a.steps.isEmpty() && a.steps.first().label == QStringLiteral("Добавить ключ lis-skins");
            // A note without its button, or a button without its note, gives no value, which
            // equals neither expected answer and so fails the row.
            if (said != button) return std::nullopt;
            return said;
        };
        const IntentAnswer plan = built(understand(QStringLiteral("хочу закупиться на 10 000 ₽"), _f.live.get(), sections, &memory));
        QVERIFY(plan.plan && plan.plan->built);
        QCOMPARE(noted(plan), std::optional<bool>(missing));
        QCOMPARE(memory.plan, plan.plan);
        const IntentAnswer edited = built(understand(edit, _f.live.get(), sections, &memory));
        // The parent link shows that the second request changed the first plan instead of starting
        // a new one.
        QVERIFY(edited.plan && edited.plan->parent == plan.plan);
        QCOMPARE(noted(edited), std::optional<bool>(editNoted));
    }

    // ---- the purchase-key card ----

    void keyCard_data() {
        QTest::addColumn<int>("gaps");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("title");
        QTest::newRow("one gap") << 1 << "что купить" << "Сначала — ключ lis-skins";
        // Two accounts at one venue already switch the title to the plural, although a single
        // button covers both.
        QTest::newRow("one venue, two accounts") << 2 << "что купить" << "Сначала — ключи площадок";
        QTest::newRow("no purchase words") << 1 << "как дела" << "none";
        QTest::newRow("no gaps") << 0 << "что купить" << "none";
    }
    void keyCard() {
        QFETCH(int, gaps);
        QFETCH(QString, asked);
        QFETCH(QString, title);
        std::vector<Json> list = {gapJson("lis_skins_key_missing", "a1", "A", true), gapJson("lis_skins_key_missing", "a2", "B", true)};
        // Cuts the two prepared gaps down to the row's number; a number above 2 would add null
        // entries.
        list.resize(size_t(gaps));
        // Added for every row, so "no gaps" really means that an open gap is there but is no
        // purchase key.
        list.push_back(gapJson("telegram_not_linked", nullptr, nullptr, std::nullopt, true));
        _f.live->takeSetupGaps(gapsOf(list));
        const std::optional<IntentAnswer> a = purchaseKeyCard(_f.live.get(), asked);
        QCOMPARE(a ? a->title : QStringLiteral("none"), title);
        // Rows that expect no card end here, after "none" has been compared.
        if (!a) return;
        QVERIFY(isSetupAnswer(*a));
        QCOMPARE(linesOf(*a).size(), 2);
        QVERIFY(noteOf(*a).startsWith(QStringLiteral("Сначала обязательно: добавьте ключ lis-skins")));
        QCOMPARE(linesOf(*a).at(1), QStringLiteral("Ключ только читает историю покупок: бот ничего не покупает и не "
                                                   "выводит. Добавьте его здесь — проверю и сразу пересчитаю закупки."));
        QCOMPARE(stepsOf(*a), (QStringList{"*Добавить ключ lis-skins", "Инструкция"}));
        QVERIFY(a->steps.at(1).answer);
        QCOMPARE(a->glyph, QStringLiteral("accounts"));
        QCOMPARE(a->accent, QRgb(0xFFF2E35C));
        QCOMPARE(a->basis, AnswerBasis::reasoned);
    }

    // ---- the briefing's setup line ----

    void briefingLine() {
        // Four gaps, counted as 3: the waxpeer one, made with a trailing true, is left out. The
        // two lis-skins gaps are counted twice but named once, so 3 gaps give two names.
        _f.live->takeSetupGaps(gapsOf({gapJson("lis_skins_key_missing", "a1", "A", true),
                                      gapJson("lis_skins_key_missing", "a2", "B", true),
                                      gapJson("pay_password_missing", "a2", "B", false),
                                      gapJson("waxpeer_key_missing", "a1", "A", false, true)}));
        const std::optional<InlineViewLine> line = setupBriefingLine(*_f.live);
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("setup-gaps"));
        QCOMPARE(line->title, QStringLiteral("Не настроено: 3 — ключ lis-skins, платёжный пароль"));
        // Both gaps here are of the kind left out above, so nothing remains to count and there is
        // no line at all.
        _f.live->takeSetupGaps(gapsOf({gapJson("waxpeer_key_missing", "a1", "A", false, true),
                                      gapJson("telegram_not_linked", nullptr, nullptr, std::nullopt, true)}));
        QVERIFY(!setupBriefingLine(*_f.live));
    }

    // ---- the demo ----

    void demo() {
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        auto current = client;
        ShellLive live(client, [current] { return current; });
        QVERIFY(settle(live.refresh()).ok());
        // The note is decided by the gaps held in the store, so they must be read before the
        // request is.
        QVERIFY(settle(live.refreshSetupGaps()).ok());
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        IntentAnswer deals = understand(QStringLiteral("лучшие сделки"), &live, sections);
        // The answer may come ready or deferred. The test accepts both, since the note must be
        // there once the card is built.
        if (deals.later) {
            auto out = settle(deals.later());
            QVERIFY(out.ok());
            deals = *out.value;
        }
        QVERIFY2(noteOf(deals).startsWith(
                     QStringLiteral("Сначала обязательно: добавьте ключ lis-skins у «Склад кейсов» и «Новый, без Steam»")),
                 qPrintable(deals.title + " / " + linesOf(deals).join(u'\n')));
        QVERIFY(!deals.steps.isEmpty());
        QCOMPARE(deals.steps.first().label, QStringLiteral("Добавить ключ lis-skins"));
        // a setup answer is left alone, though it speaks of keys and prices
        const IntentAnswer setup = understand(QStringLiteral("какие ключи не настроены"), &live, sections);
        QVERIFY(isSetupAnswer(setup));
        QVERIFY(!noteOf(setup).startsWith(QStringLiteral("Сначала обязательно")));
    }
};

// The .moc include below is needed because a Q_OBJECT class defined in a .cpp has its meta-object
// code pulled in by that file itself.
QUANDREL_TEST(TstSetupNote);
#include "tst_setup_note.moc"

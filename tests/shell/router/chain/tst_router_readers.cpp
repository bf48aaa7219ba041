/*
 * Tests how a typed message is normalised, searched for details such as a period or a price bound,
 * and split into separate asks, and how answers change the conversation's OracleMemory. The tests
 * of heardOf, detailKinds and detailWords need only text; those of keepPlan and focusPlanOf build
 * PlanSession objects by hand and follow the pointers between them. The others send whole messages
 * through understand or understandAll with the fixture's live data and an operator's sections,
 * because fleet commands are read for operators only. Each test starts from a fresh fixture and
 * builds the memory it needs, so the order of tests does not matter.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/live/live_fixture.h"
#include "chain_texts.h"
#include "shell/cards/plan_session.h"
#include "shell/router/rule_chain.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::chain;

namespace {

// QSet has no fixed iteration order, so the kinds are sorted before they are compared with a
// literal list such as {0, 1}.
QList<int> sortedKinds(const QSet<int>& set) {
    QList<int> out(set.cbegin(), set.cend());
    std::sort(out.begin(), out.end());
    return out;
}

// Only the title and the session are set. The session is shared, not copied, so a test can compare
// its own pointer with memory.plan afterwards.
IntentAnswer planCardOf(std::shared_ptr<PlanSession> plan) {
    IntentAnswer a;
    a.title = QStringLiteral("plan");
    a.plan = std::move(plan);
    return a;
}

// Keeps order and count, so comparing with the expected list also fails on an extra, missing or
// swapped card.
QStringList titlesOf(const QList<IntentAnswer>& answers) {
    QStringList out;
    for (const IntentAnswer& a : answers) out << a.title;
    return out;
}

}  // namespace

class RouterReadersTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    QList<ShellApp> _operatorSections;

private Q_SLOTS:
    // QtTest calls this before each test function and each data row, and cleanup after it, so a
    // change made to the fixture in one row does not reach the next.
    void init() {
        _f.fresh();
        _operatorSections = shellApps(l10n(), true, std::nullopt);
    }
    void cleanup() { _f.done(); }

    void heard_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("heard");
        // Three changes at once: the outer blanks go, the capital becomes small and ё becomes е.
        QTest::newRow("case, blanks and yo") << u8("  Ёлки ") << u8("елки");
        // Adjacent literals join into one word; the pieces keep the Latin o visible between the
        // Cyrillic letters.
        QTest::newRow("latin o") << u8("пр" "o" "дажи") << u8("продажи");
        QTest::newRow("typo") << u8("продпжи") << u8("продажи");
        QTest::newRow("slang") << u8("скок бабла") << u8("сколько денег");
        // The name is dropped only when something else is left to read: alone it stays, in front
        // of a question it goes.
        QTest::newRow("name alone stays") << u8("zirudor") << u8("zirudor");
        QTest::newRow("name as address goes") << u8("zirudor, скок бабла") << u8("сколько денег");
        QTest::newRow("english") << u8("best deals this week") << u8("лучшие сделки за неделю");
    }
    void heard() {
        QFETCH(QString, typed);
        QFETCH(QString, heard);
        QCOMPARE(heardOf(typed), heard);
    }

    void kinds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("kinds");
        // The numbers are detail kinds: 0 a period, 1 a price bound, 2 a percent, 3 a sort word, 4
        // a kind of item. Here «за неделю» gives 0 and «до 5к» gives 1.
        QTest::newRow("period and bound") << u8("за неделю до 5к") << QList<int>{0, 1};
        QTest::newRow("percent is no bound") << u8("от 5%") << QList<int>{2};
        QTest::newRow("sort and kind") << u8("дешевые ножи") << QList<int>{3, 4};
        QTest::newRow("days ago") << u8("3 дня назад") << QList<int>{0};
        QTest::newRow("weekday") << u8("со среды") << QList<int>{0};
        QTest::newRow("nothing") << u8("продажи") << QList<int>{};
    }
    void kinds() {
        QFETCH(QString, text);
        QFETCH(QList<int>, kinds);
        QCOMPARE(sortedKinds(detailKinds(text)), kinds);
    }

    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        QTest::newRow("bound") << u8("ножи до 20к") << 1 << u8("до 20к");
        // «от 5%» looks like a lower bound until its percent sign is seen. Were it not taken out
        // first, «от 5» could come back along with «до 1000».
        QTest::newRow("percent first taken out") << u8("от 5% до 1000") << 1 << u8("до 1000");
        // Several matches of one kind are joined by a blank, and the «и» between them is left out.
        QTest::newRow("two sort words") << u8("дешевые и ходовые") << 3 << u8("дешевые ходовые");
        QTest::newRow("none") << u8("ножи") << 1 << QString();
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, words);
        QCOMPARE(detailWords(text, kind), words);
    }

    void keepPlanLinks() {
        OracleMemory memory;
        auto first = std::make_shared<PlanSession>();
        keepPlan(memory, planCardOf(first), u8("план на 10к"));
        QCOMPARE(memory.plan, first);
        QCOMPARE(memory.topic, QStringLiteral("plan"));
        QCOMPARE(memory.lastQuestion, u8("план на 10к"));
        QVERIFY(!first->previous);

        // A new first plan keeps the place of the one before it, once.
        auto second = std::make_shared<PlanSession>();
        keepPlan(memory, planCardOf(second), u8("другой план"));
        QCOMPARE(second->previous, first);
        auto third = std::make_shared<PlanSession>();
        keepPlan(memory, planCardOf(third), u8("ещё план"));
        // third was kept right after second, so relinking second to the plan before it now would
        // point it at third and could close a loop. It must keep first.
        keepPlan(memory, planCardOf(second), u8("назад"));
        QCOMPARE(second->previous, first);

        // An edit's parent coming back (an undo) links nothing.
        auto edit = std::make_shared<PlanSession>();
        // parent marks an edit of a plan, while previous links separate first plans.
        edit->parent = second;
        keepPlan(memory, planCardOf(edit), u8("без ножей"));
        // Noted before the undo, because second is then kept once more and the link of third must
        // not move with it.
        const auto thirdBefore = third->previous;
        keepPlan(memory, planCardOf(second), u8("отмени"));
        QCOMPARE(memory.plan, second);
        QCOMPARE(third->previous, thirdBefore);

        // No plan, no change.
        const OracleMemory before = memory;
        keepPlan(memory, IntentAnswer{}, u8("что-то"));
        QCOMPARE(memory.lastQuestion, before.lastQuestion);
    }

    void focusPlan() {
        OracleMemory memory;
        auto plan = std::make_shared<PlanSession>();
        memory.topic = QStringLiteral("sales");
        memory.lastQuestion = u8("продажи");
        memory.plan = plan;
        // Neither a null answer nor a card whose session is already in memory moves the focus, so
        // the topic stays «sales».
        focusPlanOf(memory, nullptr);
        const IntentAnswer same = planCardOf(plan);
        focusPlanOf(memory, &same);
        QCOMPARE(memory.topic, QStringLiteral("sales"));  // the session was already there

        SkinMatch skin;
        skin.weapon = QStringLiteral("AWP");
        memory.skin = skin;
        const IntentAnswer other = planCardOf(std::make_shared<PlanSession>());
        // Another session takes over: plan and topic change and the remembered skin is cleared.
        // The last question stays, as focusPlanOf is given no new text to put there.
        focusPlanOf(memory, &other);
        QCOMPARE(memory.plan, other.plan);
        QCOMPARE(memory.topic, QStringLiteral("plan"));
        QVERIFY(!memory.skin);
        QCOMPARE(memory.lastQuestion, u8("продажи"));
    }

    void memoryWrites() {
        OracleMemory memory;
        auto plan = std::make_shared<PlanSession>();
        // Filled by hand, so a field that differs below was changed by understand.
        memory.topic = QStringLiteral("sales");
        memory.lastQuestion = u8("продажи");
        memory.plan = plan;
        // Not understood: the memory stays, so a follow-up still refers to the question before.
        (void)understand(u8("абракадабра"), _f.live.get(), _operatorSections, &memory);
        QCOMPARE(memory.topic, QStringLiteral("sales"));
        // Understood without a topic: topic, question and skin go, the plan stays.
        (void)understand(u8("хочу красивые скины"), _f.live.get(), _operatorSections, &memory);
        QVERIFY(!memory.topic);
        QVERIFY(!memory.lastQuestion);
        QCOMPARE(memory.plan, plan);
    }

    void splits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        const QString stop = u8(kFleetStop);
        const QString beauty = u8(kBeauty);
        QTest::newRow("two asks") << u8("останови флот и хочу красивые скины") << QStringList{stop, beauty};
        QTest::newRow("semicolon") << u8("хочу красивые скины; останови флот") << QStringList{beauty, stop};
        QTest::newRow("same title twice is one ask")
            << u8("хочу красивые скины и хочу красивые ножи") << QStringList{beauty};
        // A part no rule reads sends the whole text back as one ask, which the fleet rule still reads.
        QTest::newRow("a part not understood is one ask") << u8("останови флот и абракадабра") << QStringList{stop};
        QTest::newRow("five parts are one ask")
            << u8("останови флот, хочу красивые скины, есть риск, абракадабра, флот") << QStringList{stop};
        // No verb tells the fleet to stop or start here, so «флот» is no command and the whole
        // text reads as the colour question.
        QTest::newRow("five parts read whole")
            << u8("абракадабра, хочу красивые скины, флот, ещё, привет") << QStringList{beauty};
        QTest::newRow("comma before a digit does not split") << u8("хочу красивые скины, 5") << QStringList{beauty};
    }
    void splits() {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        OracleMemory memory;
        QCOMPARE(titlesOf(understandAll(text, _f.live.get(), _operatorSections, memory)), titles);
    }

    void longMessage() {
        // Three questions in a long paste: the one no rule reads is dropped.
        const QString paste =
            u8("Добрый день! У меня вопрос по работе, я уже долго пользуюсь сервисом и хотел бы разобраться "
               "в нескольких вещах сразу, поэтому пишу всё одним сообщением, чтобы не отвлекать много раз. "
               "Хочу красивые скины, что есть? Можешь остановить флот? Что такое абракадабра вообще такое?");
        // Guards the sample itself: cut to 240 characters or fewer, it would no longer stand for a
        // long message.
        QVERIFY(paste.trimmed().size() > 240);
        OracleMemory memory;
        const QList<IntentAnswer> answers = understandAll(paste, _f.live.get(), _operatorSections, memory);
        QVERIFY(!answers.isEmpty());
        for (const IntentAnswer& a : answers) QVERIFY(!a.notUnderstood);

        // 301 characters with nothing to read. Dropping unread questions must not leave an empty
        // list, so one not-understood card is expected.
        const QString nothing = QString(300, QLatin1Char('z')) + QStringLiteral("?");
        const QList<IntentAnswer> none = understandAll(nothing, _f.live.get(), _operatorSections, memory);
        QCOMPARE(none.size(), 1);
        QVERIFY(none[0].notUnderstood);
    }

    void emptyIsOneCommand() {
        OracleMemory memory;
        const QList<IntentAnswer> answers = understandAll(QString(), _f.live.get(), _operatorSections, memory);
        QCOMPARE(answers.size(), 1);
        QVERIFY(answers[0].notUnderstood);
    }

    void readLimit() {
        // Past the first 4,000 characters nothing is read: a fleet command there is not seen.
        const QString paste = QString(kReadLimit, QLatin1Char('x')) + u8(" останови флот");
        const IntentAnswer a = understand(paste, _f.live.get(), _operatorSections);
        QVERIFY(a.notUnderstood);
        // Command first, filler after: the text runs 14 characters over the limit, but what falls
        // past it is filler, so the command is still read.
        const IntentAnswer b = understand(u8("останови флот ") + QString(kReadLimit, QLatin1Char('x')),
                                          _f.live.get(), _operatorSections);
        QCOMPARE(b.title, u8(kFleetStop));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class.
QUANDREL_TEST(RouterReadersTest);
#include "tst_router_readers.moc"

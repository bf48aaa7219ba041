// The help card and the readers of a budget to spend on skins.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/budget_readers.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
using Kopecks = std::optional<qint64>;
}

// Checks the budget readers and the help card through Qt's data-driven slots: a slot ending in
// _data fills a table, and the slot of the same name runs once per row. Expected sums are in
// kopecks, so 50к becomes 5'000'000, and an empty Kopecks means the text names no budget. The
// slots share their names with the functions under test, so the calls need the quandrel:: prefix;
// without it the name would resolve to the slot itself.
class TstBudgetReaders final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void idleMoneyBudget_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kopecks>("budget");
        QTest::newRow("idle with thousands") << "у меня 50к лежат без дела" << Kopecks(5'000'000);
        // A bare 500 is too weak a sign of money, while the same 500 with "руб" in the next row
        // reads as 50'000 kopecks.
        QTest::newRow("bare small sum") << "у меня есть 500" << Kopecks();
        QTest::newRow("small sum in roubles") << "у меня есть 500 руб" << Kopecks(50'000);
        QTest::newRow("two sums, not idle") << "у меня 1000 и 2000" << Kopecks();
        // The word "лежат" makes the sums count as idle money, and of 1000 and 2000 the reader
        // answers 1000, that is 100'000 kopecks. Without it the row above gives nothing.
        QTest::newRow("two sums, idle") << "лежат 1000 и 2000" << Kopecks(100'000);
        QTest::newRow("a question") << "сколько у меня лежит 5000" << Kopecks();
        QTest::newRow("grouped digits") << "есть 12 500 что с ними делать" << Kopecks(1'250'000);
        QTest::newRow("a fee") << "у меня 5000 какая комиссия" << Kopecks();
        QTest::newRow("decimal thousands") << "накопил 1,5к" << Kopecks(150'000);
        QTest::newRow("no money words") << "5000" << Kopecks();
    }
    void idleMoneyBudget() {
        QFETCH(QString, text);
        QFETCH(Kopecks, budget);
        QCOMPARE(quandrel::idleMoneyBudget(text), budget);
    }

    void budgetIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kopecks>("budget");
        // The preposition "на" is enough for a sum in the hundreds; the next row has a buying verb
        // but a bare 50, and that yields no budget.
        QTest::newRow("preposition takes a small sum") << "хочу купить на 300" << Kopecks(30'000);
        QTest::newRow("bare small sum") << "купить 50" << Kopecks();
        QTest::newRow("verb and hundreds") << "вложить 300" << Kopecks(30'000);
        QTest::newRow("thousands after a verb") << "потратить около 20к" << Kopecks(2'000'000);
        QTest::newRow("have, not buying") << "есть 20к" << Kopecks(2'000'000);
        // The same 20к as in the row above, but the question about a fee turns the sum into an
        // example rather than money to spend.
        QTest::newRow("have, asking the fee") << "есть 20к, сколько комиссия" << Kopecks();
        QTest::newRow("have and buy") << "есть 3000 что купить" << Kopecks(300'000);
        QTest::newRow("skins for a sum") << "скины на 10 000" << Kopecks(1'000'000);
        QTest::newRow("a past sale") << "продал на 10 000" << Kopecks();
        QTest::newRow("sum then skins") << "15000 на скины" << Kopecks(1'500'000);
        QTest::newRow("budget named") << "бюджет для ножей 40к" << Kopecks(4'000'000);
        QTest::newRow("English") << "spend 5000 on skins" << Kopecks(500'000);
        QTest::newRow("a bank deposit") << "вклад в банке на 100000" << Kopecks();
        QTest::newRow("nothing") << "покажи лучшие сделки" << Kopecks();
    }
    void budgetIn() {
        QFETCH(QString, text);
        QFETCH(Kopecks, budget);
        QCOMPARE(quandrel::budgetIn(text), budget);
    }

    void helpCard_data() {
        QTest::addColumn<QStringList>("leads");
        QTest::addColumn<QString>("title");
        QTest::newRow("what I can do") << QStringList{} << "Что я умею";
        QTest::newRow("greeting") << QStringList{"Всё в порядке", "Работают 2 из 3"} << "Привет! Я — zirudorа бота";
    }
    void helpCard() {
        QFETCH(QStringList, leads);
        QFETCH(QString, title);
        // The default title is checked by leaving the argument out, so this row fails if the
        // default text in helpCard changes.
        const IntentAnswer a = title == "Что я умею" ? quandrel::helpCard(leads) : quandrel::helpCard(leads, title);
        QCOMPARE(a.title, title);
        const QStringList lines = linesOf(a);
        // Five fixed lines follow the leads: four bullets and a closing tip. With two leads the
        // card has 7 lines, and the bullets sit at indexes 2 to 5. The size check comes first
        // because a failed QCOMPARE leaves the slot before the indexing below.
        QCOMPARE(lines.size(), leads.size() + 5);
        QCOMPARE(lines.mid(0, leads.size()), leads);
        for (qsizetype i = leads.size(); i < leads.size() + 4; ++i) QVERIFY(std::holds_alternative<BulletLine>(a.lines[i]));
        QCOMPARE(std::get<NoteLine>(a.lines.back()).tone, NoteTone::tip);
        QCOMPARE(a.steps.size(), 10);
        for (const IntentStep& s : a.steps) {
            // A step asks exactly what its label says, so a label reworded on its own would break
            // this pairing.
            QCOMPARE(s.ask, std::optional<QString>(s.label));
            QVERIFY(!s.primary);
        }
        QCOMPARE(a.steps.front().label, QStringLiteral("лучшие сделки"));
        QCOMPARE(a.steps.back().label, QStringLiteral("что такое флоат"));
        QCOMPARE(a.glyph, QStringLiteral("guide"));
        QVERIFY(!a.later);
    }
};

QUANDREL_TEST(TstBudgetReaders);
#include "tst_budget_readers.moc"

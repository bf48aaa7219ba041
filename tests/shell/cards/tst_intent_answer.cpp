// The card model: which field of a step acts, follow-up builders kept or left, and the text form of lines.
#include <QtTest>

#include "shell/cards/intent_answer.h"
#include "shell/cards/plan_runner.h"
#include "line_metatypes.h"
#include "test_registry.h"

using namespace quandrel;

// Makes the enum usable as a test data column. The macro has to stand at global scope, hence the
// fully qualified name, and before the first use of the type in a column.
Q_DECLARE_METATYPE(quandrel::StepPress)

namespace {
// These three coroutines only give run, plan and again something to hold. The tests look at
// whether a field is set and never call it, so the results do not matter.
QCoro::Task<QString> doneText() { co_return QStringLiteral("ok"); }
QCoro::Task<IntentAnswer> planCard(PlanRunner) { co_return IntentAnswer{}; }
QCoro::Task<std::optional<IntentAnswer>> noMore() { co_return std::nullopt; }
}  // namespace

// Each test builds its own plain values, so there is no fixture, no init() and no dependence on
// the order of the tests.
class TstIntentAnswer final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Together the rows fix the whole order of precedence: plan, chart, url, ask, answer, run,
    // open, action. Each neighbouring pair meets in at least one row, so swapping two of them in
    // pressOf() makes a row fail.
    void stepPressTakesTheFirstFieldInOrder_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<StepPress>("press");
        QTest::newRow("label only") << "" << StepPress::nothing;
        QTest::newRow("open and action") << "open action" << StepPress::open;
        QTest::newRow("url and ask") << "url ask" << StepPress::url;
        QTest::newRow("ask and answer") << "ask answer run" << StepPress::ask;
        QTest::newRow("answer before run") << "answer run open" << StepPress::answer;
        QTest::newRow("run before open") << "run open" << StepPress::run;
        QTest::newRow("chart before url") << "chart url ask" << StepPress::chart;
        QTest::newRow("plan first") << "plan chart url ask answer run open action" << StepPress::plan;
        QTest::newRow("action alone") << "action" << StepPress::action;
    }
    // The words of a row switch on the fields of the same name; their order in the string has no
    // effect, because each is looked up separately. A step with no field but its label must give
    // nothing.
    void stepPressTakesTheFirstFieldInOrder() {
        QFETCH(QString, fields);
        QFETCH(StepPress, press);
        IntentStep step;
        step.label = QStringLiteral("Кнопка");
        // Skipping empty parts turns the empty string into an empty list. The lookups then compare
        // whole words, not fragments.
        const QStringList set = fields.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (set.contains("open")) step.open = QStringLiteral("skins");
        if (set.contains("action")) step.action = StepAction{StepAction::Kind::stopAll};
        if (set.contains("url")) step.url = QStringLiteral("https://example.org");
        if (set.contains("ask")) step.ask = QStringLiteral("что растёт");
        // An empty card is enough, as a set pointer is what counts and not what the card contains.
        if (set.contains("answer")) step.answer = std::make_shared<const IntentAnswer>();
        if (set.contains("run")) step.run = [] { return doneText(); };
        if (set.contains("chart")) step.chart = QStringLiteral("AK-47 | Redline (Field-Tested)");
        if (set.contains("plan")) step.plan = [](PlanRunner p) { return planCard(std::move(p)); };
        QCOMPARE(pressOf(step), press);
    }

    // Chains the helpers: the card goes through withAgain() and its result through withBasis().
    // Each returns a new answer and must carry the other fields along, so the builder added in the
    // first step still has to be there after the basis changes. A null builder is allowed and
    // leaves again empty.
    void followUpAndBasisKeepTheRest() {
        IntentAnswer card;
        card.glyph = QStringLiteral("skins");
        card.title = QStringLiteral("Скины");
        card.lines = {QStringLiteral("одна строка")};
        card.topic = QStringLiteral("skin");
        const IntentAnswer same = withAgain(card, nullptr);
        QVERIFY(!same.again);
        QCOMPARE(same.title, card.title);
        const IntentAnswer later = withAgain(card, [] { return noMore(); });
        QVERIFY(later.again);
        QCOMPARE(later.lines.size(), 1);
        QCOMPARE(later.topic, card.topic);
        const IntentAnswer loose = withBasis(later, AnswerBasis::loose);
        QCOMPARE(loose.basis, AnswerBasis::loose);
        QVERIFY(loose.again);
    }

    // Walks through three states: nothing set is false, a section alone is true, and a section
    // with a title is false again, because a titled answer has something of its own to show.
    void onlyOpensNeedsASectionAndNoTitle() {
        IntentAnswer card;
        QVERIFY(!card.onlyOpens());
        card.section = QStringLiteral("skins");
        QVERIFY(card.onlyOpens());
        card.title = QStringLiteral("Скины");
        QVERIFY(!card.onlyOpens());
    }

    void linesReadAsText_data() {
        QTest::addColumn<AnswerLine>("line");
        QTest::addColumn<QString>("text");
        // Each record is wrapped in AnswerLine explicitly, since the type streamed into a row must
        // be exactly the column's type and not one that converts to it.
        QTest::newRow("plain") << AnswerLine(QStringLiteral("строка")) << "строка";
        QTest::newRow("pair") << AnswerLine(DetailLine{"Баланс", QStringLiteral("1 000 ₽")}) << "Баланс — 1 000 ₽";
        QTest::newRow("value with note")
            << AnswerLine(ValueLine{"Итого", "5 ₽", FigureKind::money, QStringLiteral("за неделю")})
            << "Итого — 5 ₽ (за неделю)";
        QTest::newRow("term") << AnswerLine(TermLine{"Флоат", "степень износа"}) << "Флоат — степень износа";
        // Name, prices and profit share the first line, joined by dashes with an arrow between
        // buying and selling. The chips go on a second line indented by three spaces.
        DealRowLine deal;
        deal.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
        deal.buy = QStringLiteral("1 000 ₽");
        deal.sale = QStringLiteral("1 300 ₽");
        deal.profit = QStringLiteral("+12%");
        deal.chips = {QStringLiteral("быстро")};
        QTest::newRow("deal row") << AnswerLine(deal)
                                  << "AK-47 | Redline (Field-Tested) — купить 1 000 ₽ → продать 1 300 ₽ — +12%\n   быстро";
        // The heading gets a colon, and every inner line follows on a line of its own in its usual
        // text form, which is why the bullet keeps its "• ".
        FoldLine fold{QStringLiteral("Как это работает"),
                      std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{BulletLine{"первое"}})};
        QTest::newRow("fold") << AnswerLine(fold) << "Как это работает:\n• первое";
    }
    // Goes through lineText(), which picks the form by the kind of line the variant holds.
    void linesReadAsText() {
        QFETCH(AnswerLine, line);
        QFETCH(QString, text);
        QCOMPARE(lineText(line), text);
    }
};


QUANDREL_TEST(TstIntentAnswer);
#include "tst_intent_answer.moc"

/*
 * Feeds single turns to OracleTurn::fromJson and checks which parts of the card survive. A data
 * row gives the card as raw text, which turnWithCard stores as a string value, so the reader has
 * to parse JSON a second time. Rules and plan are judged apart, while text and role must come
 * through whatever state the card is in.
 */
#include <QtTest>

#include "models/assistant_records.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// A turn whose card is the given text (JSON inside a JSON text, as the thread sends it).
Json turnWithCard(const std::string& card) { return Json{{"role", "user"}, {"text", "план"}, {"card", card}}; }

// The plan gets as many objects as levels: planNested(2) yields the plan {"a":{"a":1}}, with the
// closing braces matching the opened ones.
std::string planNested(int levels) {
    std::string plan;
    for (int i = 0; i < levels; ++i) plan += R"({"a":)";
    plan += "1";
    plan += std::string(size_t(levels), '}');
    return R"({"rules":"только ножи","plan":)" + plan + "}";
}
}  // namespace

class TstAssistantRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnCards_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<bool>("rulesRead");
        QTest::addColumn<bool>("planRead");
        // The QByteArray wrapping is needed, because a bare literal would be stored as a QString
        // and not fit the column.
        QTest::newRow("rules and plan") << QByteArray(R"({"rules":"только ножи","plan":{"budget":500}})") << true << true;
        QTest::newRow("blank rules") << QByteArray(R"({"rules":"  ","plan":{"budget":500}})") << false << true;
        QTest::newRow("plan not an object") << QByteArray(R"({"rules":"x","plan":[1]})") << true << false;
        QTest::newRow("not JSON") << QByteArray("{rules") << false << false;
        QTest::newRow("not an object") << QByteArray(R"(["rules"])") << false << false;
        QTest::newRow("nested as a plan may be") << QByteArray::fromStdString(planNested(40)) << true << true;
        // Copying such a plan walked every level and ran out of stack.
        QTest::newRow("nested past any plan") << QByteArray::fromStdString(planNested(200'000)) << false << false;
    }
    void turnCards() {
        QFETCH(QByteArray, card);
        QFETCH(bool, rulesRead);
        QFETCH(bool, planRead);
        const OracleTurn turn = OracleTurn::fromJson(turnWithCard(card.toStdString()));
        QCOMPARE(turn.rulesAsked.has_value(), rulesRead);
        QCOMPARE(turn.planSpec.has_value(), planRead);
        QCOMPARE(turn.text, QStringLiteral("план"));
        QCOMPARE(turn.role, QStringLiteral("user"));
    }
};

QUANDREL_TEST(TstAssistantRecords);
#include "tst_assistant_records.moc"

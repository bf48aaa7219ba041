#include <QtTest>
#include <QLabel>
#include <QLayout>

#include "fake_server.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/mark_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyDetailTest {

const char* const kBdtName = "AK-47 | Redline (Field-Tested)";

BuyRecommendation detailRec(Json extra) {
    Json o{{"marketHashName", kBdtName}, {"currency", "RUB"}, {"salesPerWeek", 12}, {"salesSampleCount", 10},
           {"risingDemand", false}, {"marketPriceUsd", 1.0}, {"unitCostMinor", 100000}, {"expectedSaleMinor", 130000},
           {"netProfitMinor", 20000}, {"lisSkinsNetProfitPercent", 20.0},
           {"priceLevel", {{"kind", "elevated"}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendation::fromJson(o);
}

// The place of a widget among the items of the layout that holds it, -1 when elsewhere.
int detailPlace(QLayout* layout, QWidget* w) {
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i)->widget() == w) return i;
    return -1;
}

}  // namespace buyDetailTest

using namespace buyDetailTest;

class TstBuyRowDetail final : public QObject, ServerScope {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
    }
    void cleanup() { closeServerScope(); }

    // An opened row lists its marks with their explanations after the facts and before the
    // feedback line, in every layout; a closed one does not, and a row whose marks are all kept
    // off the block shows none.
    void marksBlock_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("shown");
        const QString unlock = R"j({"clearsFloorAtUnlock":false})j";
        QTest::newRow("card opened") << int(BuyRowLayout::card) << true << unlock << 1;
        QTest::newRow("compact opened") << int(BuyRowLayout::compact) << true << unlock << 1;
        QTest::newRow("table opened") << int(BuyRowLayout::table) << true << unlock << 1;
        QTest::newRow("table closed") << int(BuyRowLayout::table) << false << unlock << 0;
        QTest::newRow("no marks") << int(BuyRowLayout::card) << true << "{}" << 0;
        QTest::newRow("own loss stays off the block")
            << int(BuyRowLayout::card) << true << R"j({"ownHistory":{"copies":2,"netMinor":-5000}})j" << 0;
    }
    void marksBlock() {
        QFETCH(int, layout);
        QFETCH(bool, opened);
        QFETCH(QString, json);
        QFETCH(int, shown);
        BuyRowOptions options;
        options.layout = BuyRowLayout(layout);
        options.opened = opened;
        BuyBoardRow row(_f->context(), detailRec(Json::parse(json.toStdString())), options);
        auto* block = row.findChild<MarksBlock*>(QStringLiteral("arbitrage-marks-") + kBdtName);
        QCOMPARE(block != nullptr, shown > 0);
        if (!block) return;
        QCOMPARE(block->shownCount(), shown);
        auto* feedback = row.findChild<BuyRowAnswerLine*>();
        QVERIFY(feedback);
        QLayout* column = block->parentWidget()->layout();
        // The table and compact rows hold the detail in a column inside the block.
        for (QLayout* inner : block->parentWidget()->findChildren<QLayout*>())
            if (detailPlace(inner, block) >= 0) column = inner;
        const int marksAt = detailPlace(column, block);
        const int feedbackAt = detailPlace(column, feedback);
        QVERIFY2(marksAt >= 0 && feedbackAt == marksAt + 1, qPrintable(QStringLiteral("%1 %2").arg(marksAt).arg(feedbackAt)));
        auto* facts = qobject_cast<QLabel*>(column->itemAt(marksAt - 1)->widget());
        QVERIFY(facts && facts->text().startsWith(QStringLiteral("Продаётся ~12 в неделю")));
    }
};

QUANDREL_TEST(TstBuyRowDetail);
#include "tst_buy_row_detail.moc"

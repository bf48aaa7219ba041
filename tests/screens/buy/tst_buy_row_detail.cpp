#include <QtTest>
#include <QLabel>
#include <QLayout>
#include <QFile>
#include <QScrollBar>

#include "fake_server.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_row_facts.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_view.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/lazy_rows.h"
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

// The top of a widget inside the row, -1 when it is not shown there.
int detailTop(QWidget* row, QWidget* w) {
    if (!w || !w->isVisibleTo(row)) return -1;
    return w->mapTo(row, QPoint(0, 0)).y();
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

    // Opened on the board, a detail is made a piece at a time as it nears the view; once it is
    // finished it shows every mark of the row whole, and its pieces stand in their order: the
    // facts, the marks, the feedback line, where to buy, the reasons.
    void finishedDetailOnTheBoard_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("table") << 1000;
        QTest::newRow("cards") << 760;
        QTest::newRow("compact") << 420;
    }
    void finishedDetailOnTheBoard() {
        QFETCH(int, width);
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
        QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/models/fixtures/buy_recommendations_full.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        Json answer = Json::parse(file.readAll().toStdString());
        Json first = answer["recommendations"][0];
        // every mark the row can carry in its block
        first["clearsFloorAtUnlock"] = false;
        answer["recommendations"] = Json::array({first, answer["recommendations"][1]});
        _server->answerJson("GET", "/items/buy-recommendations", answer);
        const BuyRecommendation rec = BuyRecommendation::fromJson(first);
        int marks = 0;
        for (const RowMark& m : buyMarksOf(rec)) marks += m.inBlock ? 1 : 0;
        QVERIFY(marks >= 2);

        BuyingOpportunitiesScreen screen(_f->context());
        screen.resize(width, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(screen.bodyKind(), BuyBodyKind::list);
        LazyRows* list = screen.rows();
        QScrollBar* bar = list->scroll()->verticalScrollBar();
        const QString name = rec.marketHashName;
        QTRY_VERIFY(list->rowWidget(name));
        screen.state().toggleOpen(name);
        const auto row = [&] { return qobject_cast<BuyBoardRow*>(list->rowWidget(name)); };
        QTRY_VERIFY(row() && row()->isOpened());
        const int viewH = list->scroll()->viewport()->height();
        for (int step = 0; step < 40 && row()->detailPending(); ++step) {
            const int before = row()->height();
            bar->setValue(std::min(bar->maximum(), list->rowTop(0) + before - viewH / 2));
            QTRY_VERIFY(row()->height() > before || !row()->detailPending());
        }
        QVERIFY(!row()->detailPending());
        auto* block = row()->findChild<MarksBlock*>(QStringLiteral("arbitrage-marks-") + name);
        QVERIFY(block);
        QCOMPARE(block->shownCount(), marks);
        // the row has taken the finished detail's height: no mark is cut off at its bottom
        QTRY_VERIFY(block->height() >= block->heightForWidth(block->width()));
        QTRY_VERIFY(detailTop(row(), block) + block->height() <= row()->height());
        const std::optional<QString> salesLine = buyRowFacts(rec).salesLine;
        QVERIFY(salesLine);
        auto* facts = [&]() -> QLabel* {
            for (QLabel* l : row()->findChildren<QLabel*>())
                if (l->isVisibleTo(row()) && l->text().startsWith(*salesLine)) return l;
            return nullptr;
        }();
        QVERIFY(facts);
        auto* feedback = row()->findChild<BuyRowAnswerLine*>();
        QWidget* where = row()->findChild<QWidget*>(QStringLiteral("arbitrage-where-") + name);
        QVERIFY(feedback && where);
        QVERIFY(detailTop(row(), facts) >= 0 && detailTop(row(), facts) < detailTop(row(), block));
        QVERIFY(detailTop(row(), block) < detailTop(row(), where));
        // the feedback line (hidden while it has nothing to ask) stands between the marks and
        // the rest
        QLayout* column = nullptr;
        for (QLayout* inner : block->parentWidget()->findChildren<QLayout*>())
            if (detailPlace(inner, block) >= 0) column = inner;
        if (!column) column = block->parentWidget()->layout();
        QVERIFY(column);
        QCOMPARE(detailPlace(column, feedback), detailPlace(column, block) + 1);
    }
};

QUANDREL_TEST(TstBuyRowDetail);
#include "tst_buy_row_detail.moc"

#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "fake_server.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_state.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyFiltersTest {

BuyChip* filtersChip(QWidget* host, const QString& name) { return host->findChild<BuyChip*>(name); }

}  // namespace buyFiltersTest

using namespace buyFiltersTest;

class TstBuyBoardFilters final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<BuyBoardState> _state;

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        BuyBoardState::setIntervalsForTests(BuyBoardState::Intervals{60'000, 20, 20});
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", Json::array()}, {"hiddenSpiked", 3}, {"candidatesSwept", 0},
                             {"totalCraftDatasetSize", 0},
                             {"venueGrandTotal", {{"venue", "all"}, {"skins", 1}, {"copies", 1}, {"outlayMinor", 1}, {"profitMinor", 120000}, {"depthRead", 0}}}});
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
        _state = std::make_unique<BuyBoardState>(_f->context(), [] { return true; });
    }
    void cleanup() {
        _state.reset();
        BuyBoardState::setIntervalsForTests(std::nullopt);
        closeServerScope();
    }

    // The chips follow the state and change it: a sort tap, the heading for several sorts, the
    // spiked toggle's hidden count, the pump chip only once the forecast offers it.
    void chipsFollowTheState() {
        BuyBoardControls column(*_state, BuyBoardControls::Arrangement::column);
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyChip* spiked = filtersChip(&column, "arbitrage-spiked");
        QCOMPARE(spiked->text(), QString("Скрыть убыточные при откате цены · скрыто 3"));
        QTest::mouseClick(spiked, Qt::LeftButton);
        QVERIFY(!_state->fields().excludeSpiked);
        QCOMPARE(spiked->text(), QString("Скрыть убыточные при откате цены"));
        QCOMPARE(_state->fields().activeFilters(), 1);
        QTest::mouseClick(filtersChip(&column, "arbitrage-sort-percent"), Qt::LeftButton);
        QTest::mouseClick(filtersChip(&column, "arbitrage-sort-weekly"), Qt::LeftButton);
        QVERIFY(filtersChip(&column, "arbitrage-sort-weekly")->chosen());
        QVERIFY(!filtersChip(&column, "arbitrage-sort-best")->chosen());
        QVERIFY(!filtersChip(&column, "arbitrage-kind-arbitrage")->chosen());
        QVERIFY(filtersChip(&column, "arbitrage-kind-pump")->isHidden());
        _state->change([](BuyBoardFields& f) {
            ForecastScore score;
            score.pumpShown = true;
            f.forecast = score;
        });
        QVERIFY(!filtersChip(&column, "arbitrage-kind-pump")->isHidden());
    }

    // A number typed filters at once; a preset writes the fields; the search box sends after its pause.
    void fieldsWriteAndFollow() {
        BuyBoardControls row(*_state, BuyBoardControls::Arrangement::column);
        auto* price = row.findChild<QLineEdit*>("arbitrage-min-price");
        QTest::keyClicks(price, "1,5");
        QCOMPARE(_state->fields().minPrice, std::optional<double>(1.5));
        QCOMPARE(price->text(), QString("1,5"));
        _state->clearFilters();
        QCOMPARE(price->text(), QString());
        QTest::keyClicks(row.searchBox(), "ak");
        QTRY_COMPARE(_state->fields().search, QString("ak"));
    }

    // The venue pill lists chosen venues in its own order, whatever the order of choosing; with
    // none, all venues with the answer's total profit.
    void venuePill() {
        BuyBoardControls folded(*_state, BuyBoardControls::Arrangement::folded);
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyChip* pill = filtersChip(&folded, "arbitrage-venue");
        QVERIFY(pill->text().startsWith(QStringLiteral("Все площадки")));
        _state->setVenues({"avan", "waxpeer", "lis-skins"});
        QCOMPARE(pill->text(), QString("Waxpeer, Lis-skins, Avan"));
        QCOMPARE(filtersChip(&folded, "arbitrage-order")->text(), QString("Лучшее"));
        _state->tapSort("percent", true);
        _state->tapSort("fastest", true);
        QCOMPARE(filtersChip(&folded, "arbitrage-order")->text(), QString("процент прибыли + быстрее продаётся"));
    }

    // The sheet opened on the order shows only the sorts and kinds under «Порядок»; on the venues
    // only the venue cards; with no focus everything, with the list's freshness and the matched
    // count.
    void sheetFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("sorts");
        QTest::addColumn<bool>("venues");
        QTest::addColumn<bool>("rest");
        QTest::newRow("none") << QString() << true << true << true;
        QTest::newRow("order") << "order" << true << false << false;
        QTest::newRow("venue") << "venue" << false << true << false;
    }
    void sheetFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, sorts);
        QFETCH(bool, venues);
        QFETCH(bool, rest);
        _state->start();
        QTRY_VERIFY(_state->fields().result != nullptr);
        BuyBoardControls sheet(*_state, BuyBoardControls::Arrangement::sheet, nullptr, nullptr, focus);
        QCOMPARE(filtersChip(&sheet, "arbitrage-sort-percent") != nullptr, sorts);
        QCOMPARE(filtersChip(&sheet, "arbitrage-kind-sweep") != nullptr, sorts);
        QCOMPARE(sheet.findChild<QWidget*>("arbitrage-venue-cards") != nullptr, venues);
        QCOMPARE(filtersChip(&sheet, "arbitrage-spiked") != nullptr, rest);
        QCOMPARE(sheet.findChild<QLineEdit*>("arbitrage-min-price") != nullptr, rest);
        QCOMPARE(sheet.findChild<QWidget*>("arbitrage-clear") != nullptr, rest);
        QVERIFY(!sheet.searchBox());
        if (sorts) {
            QStringList texts;
            for (QLabel* l : sheet.findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains(QStringLiteral("Порядок")));
            QVERIFY(!texts.contains(QStringLiteral("Сначала показывать")));
        }
        auto* facts = sheet.findChild<QLabel*>("arbitrage-sheet-facts");
        QCOMPARE(facts != nullptr, rest);
        if (facts) QVERIFY(facts->text().startsWith(QStringLiteral("Цены обновлены: маркет ")));
    }

    // The folded header's pills stand in one line that any pointer drags sideways; a drag
    // presses no pill, a tap still does.
    void pillStripDrags() {
        BuyBoardControls folded(*_state, BuyBoardControls::Arrangement::folded);
        folded.resize(320, 200);
        folded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&folded));
        auto* strip = folded.findChild<QScrollArea*>("arbitrage-pill-strip");
        QVERIFY(strip);
        QScrollBar* bar = strip->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QSignalSpy asked(&folded, &BuyBoardControls::sheetAsked);
        BuyChip* order = filtersChip(&folded, "arbitrage-order");
        const QPoint at = order->rect().center();
        QTest::mousePress(order, Qt::LeftButton, {}, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(60, 0)), order->mapToGlobal(QPointF(at - QPoint(60, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(order, &move);
        QTest::mouseRelease(order, Qt::LeftButton, {}, at - QPoint(60, 0));
        QCOMPARE(bar->value(), std::min(60, bar->maximum()));
        QCOMPARE(asked.count(), 0);
        bar->setValue(0);
        QTest::mouseClick(order, Qt::LeftButton, {}, at);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.front().front().toString(), QStringLiteral("order"));
    }

    // A chip measures itself again when its label or its chosen weight changes.
    void chipSizeFollowsItsLabel() {
        BuyChip chip(0xFF2EE6F0, "star", "Все площадки");
        const int narrow = chip.sizeHint().width();
        QCOMPARE(chip.sizeHint().width(), narrow);
        chip.setLabel("Все площадки · +22 028 ₽");
        QVERIFY(chip.sizeHint().width() > narrow);
        const int plain = chip.sizeHint().width();
        chip.setChosen(true);
        QVERIFY(chip.sizeHint().width() >= plain);
        chip.setLabel("Все");
        QVERIFY(chip.sizeHint().width() < narrow);
    }
};

QUANDREL_TEST(TstBuyBoardFilters);
#include "tst_buy_board_filters.moc"

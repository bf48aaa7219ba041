// The deal rows: the buy cell's dollar price and dash, the loss colours, the verdict pill in
// both forms, the line under the name, the marks, the table head, a tap opening the row and a
// tap on the icon opening the chart while the row stays closed.
#include <QLabel>
#include <QtTest>

#include "deals_fixture.h"
#include "objects/deals/deal_rows.h"
#include "screens/buy/deal_stories.h"
#include "objects/framework/hub_pieces.h"
#include "platform/overlay_host.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/mark_views.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"

using namespace quandrel;

namespace {

// Reads the literal as UTF-8, so "₽", "—" and Cyrillic compare as characters and not as single
// bytes.
QString drU8(const char* text) { return QString::fromUtf8(text); }

// Counts the charts asked for.
class DealRowsCharts final : public SkinServices {
public:
    // Names in the order they were asked for. The list is not emptied between the passes of a
    // loop, so a test counts the sum so far.
    QStringList charts;
    void showSalesChart(QWidget*, const QString& name) override { charts << name; }
};

// Goes through fromJson, so a test that sets a JSON key checks the reading of that key along with
// the drawing.
BuyRecommendation drDeal(const Json& json) { return BuyRecommendation::fromJson(json); }

QString drText(const QWidget* root, const QString& name) {
    if (auto* l = root->findChild<QLabel*>(name)) return l->text();
    if (auto* c = root->findChild<ClampedText*>(name)) return c->text();
    return QStringLiteral("<none>");
}

// Takes the colour from the label's palette, so a row has to set its tones there for the colour
// tests to see them. With no such label the result is an invalid colour.
QColor drColour(const QWidget* root, const QString& name) {
    auto* l = root->findChild<QLabel*>(name);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// A deal whose offers, marks, kind and intent are all there, so that a figure deep in any of
// them can change.
BuyRecommendation drDeep() {
    // The edits of rowLook reach into venues[0], the second ladder step, the check, the first week
    // of the record, vanished[0], supplyFlow, pump and intent without testing that they are there.
    // Each of them must stay filled here, or an edit would read an empty optional or list.
    BuyRecommendation r;
    r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    r.currency = QStringLiteral("RUB");
    r.unitCostMinor = 100000;
    VenueOffer o;
    o.venue = QStringLiteral("waxpeer");
    o.costMinor = 98000;
    // Two steps, because rowLook changes the one at index 1: the look must take in the whole
    // ladder and not just its first price.
    o.ladder = PriceLadder{{98000, 2}, {99000, 3}};
    o.check = OfferCheck{QDateTime(QDate(2026, 12, 19), QTime(11, 0), Qt::UTC), 3, 2, 2, 98000, 98000, 0};
    VenueRecord record;
    record.venue = o.venue;
    record.costOverQuoteWeeks = {{1.02, 4, QStringLiteral("2026-W50")}};
    // The offer takes a copy of the record, and the deal's list takes a copy of the offer on the
    // next line. A field set on either after its copy would not reach the deal.
    o.record = record;
    r.venues = {o};
    r.vanished = {VanishedOffer{QStringLiteral("avan"), OfferCheck{{}, 2, 0, 0, 97000, std::nullopt, 0}}};
    // Present but with default values, like the pump below, so the edit changes one field inside
    // it and not whether it exists at all.
    r.supplyFlow = SupplyFlow{};
    r.pump = PumpCase{};
    r.intent = IntentMark{QDateTime(QDate(2026, 12, 18), QTime(9, 0)), std::nullopt, std::nullopt,
                          QStringLiteral("later")};
    return r;
}

using DrEdit = std::function<void(BuyRecommendation&, DealsObjectState&)>;

}  // namespace

// QTest stores column values by meta type, and QFETCH finds them by it. The macro specialises a Qt
// template, so it must stand outside any other namespace, hence after the unnamed one has closed.
Q_DECLARE_METATYPE(DrEdit)

class TstDealRows final : public QObject {
    Q_OBJECT
    test::DealsFixture _f;
    // Made anew for every data row, since tests change it: the edits of rowLook and the taps write
    // to openRows. It is created after the fixture is up and destroyed before it goes down, so it
    // never outlives what the fixture set up.
    std::unique_ptr<DealsObjectState> _state;

private Q_SLOTS:
    void init() {
        _f.up();
        _state = std::make_unique<DealsObjectState>(DealsObject{});
    }
    void cleanup() {
        _state.reset();
        _f.down();
    }

    void buyCell_data() {
        QTest::addColumn<bool>("cost");
        QTest::addColumn<bool>("usd");
        QTest::addColumn<QString>("contains");
        // Here both prices are given and the rouble sign must be in the cell. Dollars are expected
        // once the rouble cost is absent, and the dash when neither is there.
        QTest::newRow("roubles") << true << true << drU8("₽");
        QTest::newRow("only dollars") << false << true << drU8("$");
        QTest::newRow("neither") << false << false << drU8("—");
    }
    void buyCell() {
        QFETCH(bool, cost);
        QFETCH(bool, usd);
        QFETCH(QString, contains);
        // Money is counted in minor units, and the digit separator sets them apart: 1234'00 is
        // 123400, that is 1234.00. Without a cost the argument is an empty optional, not zero.
        Json j = test::dealJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 10, cost ? std::optional<qint64>(1234'00) : std::nullopt);
        if (usd) j["unitPriceUsd"] = 12.5;
        std::unique_ptr<QWidget> line(dealTableLine(*_state, drDeal(j), false));
        const QString buy = drText(line.get(), QStringLiteral("deal-buy"));
        QVERIFY2(buy.contains(contains), qPrintable(buy));
        std::unique_ptr<QWidget> card(dealCard(*_state, drDeal(j), false));
        QVERIFY(drText(card.get(), QStringLiteral("deal-buy")).contains(contains));
    }

    void lossColours_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<QRgb>("profitTone");
        QTest::addColumn<QRgb>("percentTone");
        QTest::newRow("gain") << 12.0 << qint64(50'00) << objtone::positive << objtone::positive;
        // One figure below zero is enough to colour both as a loss: −3% beside a profit of 5000
        // draws the profit in danger and the percent in softRed, just as 2% beside −1000 does.
        QTest::newRow("percent below zero, profit above") << -3.0 << qint64(50'00) << objtone::danger << objtone::softRed;
        QTest::newRow("profit below zero") << 2.0 << qint64(-10'00) << objtone::danger << objtone::softRed;
    }
    void lossColours() {
        QFETCH(double, percent);
        QFETCH(qint64, profit);
        QFETCH(QRgb, profitTone);
        QFETCH(QRgb, percentTone);
        Json j = test::dealJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), percent, 100'00);
        // Set apart from the percent, so that the two can disagree in sign; this is what the two
        // loss rows need.
        j["netProfitMinor"] = profit;
        for (bool table : {false, true}) {
            std::unique_ptr<QWidget> row(table ? dealTableLine(*_state, drDeal(j), false) : dealCard(*_state, drDeal(j), false));
            // rgba includes the alpha, so the tone has to arrive in the palette opaque and
            // unchanged, in the card and in the table line alike.
            QCOMPARE(drColour(row.get(), QStringLiteral("deal-profit")).rgba(), profitTone);
            QCOMPARE(drColour(row.get(), QStringLiteral("deal-percent")).rgba(), percentTone);
        }
        std::unique_ptr<QWidget> card(dealCard(*_state, drDeal(j), false));
        // Cards have no table head to name their columns, so the percent says by itself that it is
        // per copy.
        QVERIFY(drText(card.get(), QStringLiteral("deal-percent")).endsWith(drU8(" с шт.")));
    }

    void verdictPill() {
        const BuyRecommendation none = drDeal(test::dealJson(QStringLiteral("A | B (Field-Tested)"), 10));
        QVERIFY(!dealTake(none));
        // Without a verdict there is no pill in either form, and the table line must cope with
        // that null and draw no pill of its own.
        QVERIFY(!dealTake(none, true));
        std::unique_ptr<QWidget> line(dealTableLine(*_state, none, false));
        QVERIFY(!line->findChild<DealTakePill*>());
        Json j = test::dealJson(QStringLiteral("A | B (Field-Tested)"), 10);
        j["takeVerdict"] = "skip";
        const BuyRecommendation skip = drDeal(j);
        std::unique_ptr<QWidget> longForm(dealTake(skip));
        std::unique_ptr<QWidget> shortForm(dealTake(skip, true));
        QVERIFY(longForm && shortForm);
        // The cast is unchecked, so dealTake has to go on making a DealTakePill in both forms.
        auto* l = static_cast<DealTakePill*>(longForm.get());
        auto* s = static_cast<DealTakePill*>(shortForm.get());
        QVERIFY2(l->text().startsWith(drU8("Не брать")), qPrintable(l->text()));
        // Not longer, rather than strictly shorter: a verdict with brief words may read the same
        // in both forms.
        QVERIFY(s->text().length() <= l->text().length());
        QVERIFY(!l->toolTip().isEmpty());
        // The grey verdict is drawn lighter for contrast.
        DealTakePill grey(QStringLiteral("x"), objtone::grey);
        QCOMPARE(grey.ink().rgba(), objtone::soft);
    }

    // The table line's buy cell shows the price lines of the deal's facts on hover, none without them.
    void buyCellTooltip() {
        Json priced = test::dealJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 12, 100'00);
        // The figures agree with each other: 10000 plus the 2.5% fee is 10250.
        priced["unitOutlayMinor"] = 102'50;
        priced["buyFeePercent"] = 2.5;
        const BuyRecommendation deal = drDeal(priced);
        const std::optional<QString> lines = dealFactsOf(deal, true).priceLines;
        // The expected tooltip is taken from the facts and not written out, so their wording can
        // change freely. It must be shown to hold text first, since two empty strings would match
        // as well.
        QVERIFY(lines && !lines->isEmpty());
        std::unique_ptr<QWidget> line(dealTableLine(*_state, deal, false));
        auto* buy = line->findChild<QLabel*>(QStringLiteral("deal-buy"));
        QVERIFY(buy);
        QCOMPARE(buy->toolTip(), *lines);
        const BuyRecommendation none = drDeal(test::dealJson(QStringLiteral("A | B (Field-Tested)"), 10));
        QVERIFY(!dealFactsOf(none, true).priceLines);
        std::unique_ptr<QWidget> noFacts(dealTableLine(*_state, none, false));
        QVERIFY(noFacts->findChild<QLabel*>(QStringLiteral("deal-buy"))->toolTip().isEmpty());
    }

    void lineUnderTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("meta");
        QTest::newRow("wear and kind") << drU8("AK-47 | Redline (Field-Tested)") << drU8("arbitrage") << drU8("Field-Tested · Арбитраж");
        // The brackets alone do not make a wear: "(Foil)" is left out of the line, and with one
        // part remaining no " · " is drawn.
        QTest::newRow("no wear") << drU8("Sticker | Crown (Foil)") << drU8("sweep") << drU8("Стакан выкупили");
        QTest::newRow("neither") << drU8("Sticker | Crown (Foil)") << QString() << QString();
    }
    void lineUnderTheName() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, meta);
        Json j = test::dealJson(name, 10);
        if (!kind.isEmpty()) j["best"] = Json{{"kind", fromQString(kind)}};
        std::unique_ptr<QWidget> line(dealTableLine(*_state, drDeal(j), false));
        QCOMPARE(drText(line.get(), QStringLiteral("deal-meta")), meta);
        std::unique_ptr<QWidget> card(dealCard(*_state, drDeal(j), false));
        // The card, unlike the table line, splits wear and kind into two parts, and leaves out the
        // one it has nothing for.
        QCOMPARE(card->findChild<ClampedText*>(QStringLiteral("deal-kind")) != nullptr, !kind.isEmpty());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("deal-wear")) != nullptr, meta.startsWith(drU8("Field")));
    }

    void marks() {
        const BuyRecommendation plain = drDeal(test::dealJson(QStringLiteral("A | B (Field-Tested)"), 10));
        QVERIFY(!dealMarks(plain));
        BuyRecommendation marked = plain;
        // The sole difference from the plain deal, so the pills that appear come from this value.
        marked.clearsFloorAtUnlock = false;
        std::unique_ptr<QWidget> pills(dealMarks(marked));
        QVERIFY(pills);
        QCOMPARE(pills->findChildren<MarkPill*>().size(), marksOnRow(buyRowMarks(marked)).size());
        // The count above follows marksOnRow wherever it goes; this bound is stated by itself, so
        // a third pill on a row fails even if marksOnRow allows it.
        QVERIFY(pills->findChildren<MarkPill*>().size() <= 2);
    }

    // A row's look tells every change of what it shows, deep in its records or in the state it
    // reads, and nothing of other rows.
    void rowLook_data() {
        QTest::addColumn<DrEdit>("edit");
        QTest::addColumn<bool>("same");
        // Both helpers wrap a narrower edit into the one type the column holds. The edit is
        // captured by value because it runs in rowLook, long after this function has returned.
        const auto onDeal = [](std::function<void(BuyRecommendation&)> f) {
            return DrEdit([f](BuyRecommendation& d, DealsObjectState&) { f(d); });
        };
        const auto onState = [](std::function<void(DealsObjectState&, const QString&)> f) {
            return DrEdit([f](BuyRecommendation& d, DealsObjectState& s) { f(s, d.marketHashName); });
        };
        const QString other = QStringLiteral("M4A1-S | Decimator (Minimal Wear)");
        // An untouched copy must give the same look, so the look has to come from values and not
        // from where the deal lies in memory.
        QTest::newRow("read again") << onDeal([](BuyRecommendation&) {}) << true;
        QTest::newRow("a venue's price") << onDeal([](BuyRecommendation& d) { d.venues[0].costMinor += 1; }) << false;
        QTest::newRow("a ladder step") << onDeal([](BuyRecommendation& d) { (*d.venues[0].ladder)[1].copies = 4; }) << false;
        QTest::newRow("a venue's re-check") << onDeal([](BuyRecommendation& d) { d.venues[0].check->still = 0; }) << false;
        QTest::newRow("a week of a venue's record")
            << onDeal([](BuyRecommendation& d) { d.venues[0].record->costOverQuoteWeeks[0].pairs = 5; }) << false;
        QTest::newRow("a vanished offer") << onDeal([](BuyRecommendation& d) { d.vanished[0].check.priceNowMinor = 96000; })
                                          << false;
        QTest::newRow("a mark") << onDeal([](BuyRecommendation& d) { d.supplyFlow->trend = QStringLiteral("filling"); }) << false;
        QTest::newRow("a kind's figure") << onDeal([](BuyRecommendation& d) { d.pump->targetMinor = 120000; }) << false;
        QTest::newRow("the intent") << onDeal([](BuyRecommendation& d) { d.intent->note.reset(); }) << false;
        QTest::newRow("opened") << onState([](DealsObjectState& s, const QString& name) { s.openRows.insert(name); }) << false;
        QTest::newRow("watched by an edit")
            << onState([](DealsObjectState& s, const QString& name) { s.watchEdits.insert(name, 12.0); }) << false;
        // All three changes name a row other than the one looked at, so a look that took in the
        // whole sets instead of its own name would fail.
        QTest::newRow("another row opened, watched, its venues shown") << onState([other](DealsObjectState& s, const QString&) {
            s.openRows.insert(other);
            s.watchEdits.insert(other, 12.0);
            s.venuesExpanded.insert(other);
        }) << true;
    }
    void rowLook() {
        QFETCH(DrEdit, edit);
        QFETCH(bool, same);
        const BuyRecommendation deal = drDeep();
        BuyRecommendation next = deal;
        // Taken before the edit runs, because some edits change _state itself; taken after, the
        // change would be in both looks and go unseen.
        const quint64 before = dealRowLook(*_state, deal, true);
        edit(next, *_state);
        QCOMPARE(dealRowLook(*_state, next, true) == before, same);
    }

    void tableHead() {
        std::unique_ptr<QWidget> head(dealTableHead());
        QStringList labels;
        // Children are found in the order they were added, so this compares the order of the
        // columns as well as their words.
        for (QLabel* l : head->findChildren<QLabel*>()) labels << l->text();
        QCOMPARE(labels, (QStringList{drU8("Скин"), drU8("Купить"), drU8("Продать"), drU8("С копии"), drU8("%"), drU8("В нед."), drU8("Взять")}));
    }

    void tapOpensTheRowTheIconTheChart() {
        DealRowsCharts charts;
        // The slot gets a pointer to the local charts, so it is emptied at the end of the test,
        // before that object goes.
        StateScope::current().get<SkinServicesSlot>().install(&charts);
        const BuyRecommendation deal = drDeal(test::dealJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 10));
        for (bool table : {false, true}) {
            // The pass before left this row open, and the check after the tap on the icon needs an
            // empty set.
            _state->openRows.clear();
            std::unique_ptr<QWidget> row(dealRow(*_state, deal, table));
            QCOMPARE(row->objectName(), drU8("deal-AK-47 | Redline (Field-Tested)"));
            row->resize(table ? 1000 : 400, 200);
            row->show();
            QVERIFY(QTest::qWaitForWindowExposed(row.get()));
            auto* tap = row->findChild<SkinChartTap*>();
            QVERIFY(tap);
            QTest::mouseClick(tap, Qt::LeftButton, {}, QPoint(3, 3));
            QCOMPARE(charts.charts.size(), table ? 2 : 1);
            // The tap must stop at the icon: if the click went on to the row as well, the row
            // would open along with the chart.
            QVERIFY(_state->openRows.isEmpty());
            // Close to the right edge at half height, away from the icon, so the click lands on
            // the row's own surface.
            QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(row->width() - 5, row->height() / 2));
            QVERIFY(_state->openRows.contains(deal.marketHashName));
            // Drawn again, the open row grows the opened part under it.
            std::unique_ptr<QWidget> open(dealRow(*_state, deal, table));
            QVERIFY(static_cast<ObjectRow*>(open.get()));
            // The opened part comes from openRows when dealRow is called again, so the test looks
            // at a new row and not at the one that was tapped.
            QCOMPARE(open->findChild<QWidget*>(QStringLiteral("deal-open-mark")) != nullptr, true);
        }
        StateScope::current().get<SkinServicesSlot>().install(nullptr);
    }

    void badRowsDrawn() {
        // No currency, no cost, no percent, a huge note: drawn with dashes.
        Json j = test::dealJson(QStringLiteral("X"));
        j.erase("currency");
        BuyRecommendation deal = drDeal(j);
        // Set on the parsed deal, because JSON has no way to write NaN.
        deal.lisSkinsNetProfitPercent = std::numeric_limits<double>::quiet_NaN();
        for (bool table : {false, true}) {
            std::unique_ptr<QWidget> row(dealRow(*_state, deal, table));
            QVERIFY(row);
        }
        std::unique_ptr<QWidget> line(dealTableLine(*_state, deal, false));
        // A figure that cannot be told is shown as a dash, and not as zero or "nan".
        QCOMPARE(drText(line.get(), QStringLiteral("deal-sell")), drU8("—"));
        QCOMPARE(drText(line.get(), QStringLiteral("deal-profit")), drU8("—"));
    }
};

QUANDREL_TEST(TstDealRows);

#include "tst_deal_rows.moc"

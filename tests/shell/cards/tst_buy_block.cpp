// The buy block, its venue table in its four forms, the dearer venues, the figure grid or inline
// figures, the lot and venue-count words; then the plan summary's rows and the answer fold.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/plan_summary.h"
#include "test_registry.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;

namespace {

// Builds buy blocks, plan summaries and folds from sample lines and checks the layout they choose
// and the words they show. The sample helpers return complete data, and each test removes or
// replaces the parts its case is about. Tests that depend on layout hand a heap-made view to
// BlockHost, which shows it at a chosen window and block width. The host's window then owns that
// view, so nothing read from it may be used after the host is gone.
BuyVenueRow blockRow(const QString& venue, std::optional<int> lots = 4, bool exact = true) {
    BuyVenueRow r;
    r.venue = venue;
    r.limit = QStringLiteral("1 228 ₽");
    r.pay = QStringLiteral("1 240 ₽");
    r.lots = lots;
    r.lotsExact = exact;
    r.url = QStringLiteral("https://lis-skins.com/x");
    return r;
}

// The sums agree with each other: 3 copies at 1 228 make 3 684, and 3 times 153 makes 459. One
// venue has an exact lot count and the other an at-least count. Leaving the forecast unset changes
// which figures the block lists.
BuyLine blockLine(bool forecast) {
    BuyLine b;
    b.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
    b.copies = 3;
    b.outlay = QStringLiteral("3 684 ₽");
    b.venues = {blockRow("Lis-skins"), blockRow("Avan", 10, false)};
    b.sale = QStringLiteral("1 520 ₽");
    b.profitEach = QStringLiteral("+153 ₽");
    b.profitTotal = QStringLiteral("+459 ₽");
    if (forecast) b.forecast = QStringLiteral("+610 ₽");
    b.sellableFrom = QStringLiteral("24.12");
    return b;
}

// The width a figure view takes for its text on one line, measured the way the view lays the
// text out: a faded cell by its metrics, a styled text by its document (the narrowest width
// that still keeps one line).
int oneLineWidth(const QWidget* view) {
    if (const auto* t = qobject_cast<const SpanText*>(view)) {
        int lo = 1;
        int hi = 2000;
        // The answer stays within lo..hi: a width that keeps one line becomes the new upper end,
        // one that wraps moves the lower end past it. This relies on the line count never growing
        // as the width grows. A text that still wraps at 1999 px yields 2000.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (t->lineCount(mid) <= 1) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    }
    return view->sizeHint().width();
}

// The view of the block's first figure of a kind: a grid cell's value, the first inline figure,
// or the named text.
const QWidget* figureView(const BuyBlock& block, const QString& name) {
    // The first two names belong to containers, so the text view inside has to be found; measuring
    // the container would add its label and padding. A missing view gives null, which the caller
    // must test.
    if (name == QLatin1String("answer-buy-figure")) {
        const auto* cell = block.findChild<BuyFigure*>(name);
        return cell ? cell->findChild<FadedText*>() : nullptr;
    }
    if (name == QLatin1String("answer-buy-inline")) {
        const auto* flow = block.findChild<QWidget*>(name);
        return flow ? flow->findChild<SpanText*>() : nullptr;
    }
    return block.findChild<QWidget*>(name);
}

// A window of the given width holding the view at the given content width.
struct BlockHost {
    QWidget window;
    BlockHost(QWidget* view, int windowWidth, int viewWidth) {
        // Parenting comes before show() so that the view appears together with the window, and it
        // passes ownership: the window deletes the view when the host goes out of scope.
        view->setParent(&window);
        window.resize(windowWidth, 800);
        window.show();
        view->resize(viewWidth, 600);
        // Resizing a shown widget posts layout work, which has to be delivered before a test reads
        // the geometry or the form.
        QCoreApplication::processEvents();
    }
};

}  // namespace

class TstBuyBlock final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before and cleanup after each test row, so no row sees state left in the
    // fixture by another.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void words() {
        QCOMPARE(lotsText(blockRow("a", std::nullopt)), QStringLiteral("—"));
        QCOMPARE(lotsText(blockRow("a", 10, true)), QStringLiteral("10"));
        QCOMPARE(lotsText(blockRow("a", 10, false)), QStringLiteral("≥ 10"));
        BuyVenueRow r = blockRow("a");
        // An unset upToLimit gives no text at all, so its line can be left out, whereas an unknown
        // lot count still shows a dash in its cell.
        QCOMPARE(toLimitText(r), std::nullopt);
        r.upToLimit = 25;
        r.upToLimitExact = true;
        QCOMPARE(toLimitText(r), QStringLiteral("до предела: 25 шт."));
        r.upToLimitExact = false;
        QCOMPARE(toLimitText(r), QStringLiteral("до предела: ≥ 25 шт."));
    }

    // The word follows the last digit, except that numbers ending in 11 to 14 take the third form:
    // 102 goes with 2, but 112 goes with 12. The rows pass 100 so that a check on n itself, and
    // not on its last two digits, would fail.
    void moreVenuesPlurals_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        for (int n : {1, 21, 101}) QTest::addRow("%d", n) << n << "площадка";
        for (int n : {2, 3, 4, 22, 24, 102}) QTest::addRow("%d", n) << n << "площадки";
        for (int n : {0, 5, 11, 12, 13, 14, 20, 25, 30, 111, 112, 113, 114}) QTest::addRow("%d", n) << n << "площадок";
    }
    void moreVenuesPlurals() {
        QFETCH(int, n);
        QFETCH(QString, word);
        QCOMPARE(moreVenuesLabel(n), QStringLiteral("Ещё %1 %2 дороже").arg(n).arg(word));
    }

    void tableForms_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("venueColumn");
        QTest::addColumn<QString>("limitText");
        // One pixel decides the form: a 444 px block is wide, a 443 px one is not. Below that a
        // handheld drops the header and writes the limit into the cell, in full at a window of 500
        // and as "≤" at 380. The narrowest row also shrinks the venue column from 86 to 74.
        QTest::newRow("wide, 419+24 content") << false << 1280 << 444 << true << true << 116 << "";
        QTest::newRow("not wide at 419") << false << 1280 << 443 << false << true << 88 << "";
        QTest::newRow("handheld wide at 420") << true << 500 << 444 << true << true << 116 << "";
        QTest::newRow("compact") << true << 500 << 400 << false << false << 86 << "предел 1 228 ₽";
        QTest::newRow("compact, screen under 400") << true << 380 << 360 << false << false << 86 << "≤ 1 228 ₽";
        QTest::newRow("compact and narrow") << true << 330 << 320 << false << false << 74 << "≤ 1 228 ₽";
    }
    void tableForms() {
        QFETCH(bool, handheld);
        QFETCH(int, window);
        QFETCH(int, block);
        QFETCH(bool, wide);
        QFETCH(bool, header);
        QFETCH(int, venueColumn);
        QFETCH(QString, limitText);
        auto* view = new BuyBlock(blockLine(false), ChatScale{handheld});
        BlockHost host(view, window, block);
        QCOMPARE(view->isWide(), wide);
        VenueTable* table = view->venueTable();
        QVERIFY(table);
        QCOMPARE(table->hasHeader(), header);
        QCOMPARE(VenueTable::columns(table->form())[0], venueColumn);
        // An empty limitText in the data means the row makes no claim about the wording.
        if (!limitText.isEmpty()) {
            auto* limit = table->findChild<SpanText*>(QStringLiteral("answer-venue-limit"));
            QVERIFY(limit);
            QCOMPARE(limit->text(), limitText);
        }
        const QList<QWidget*> rows = table->rowButtons();
        QCOMPARE(rows.size(), 2);
        // The first row of the main table carries the yellow tint at 0.10; the test of dearer
        // venues relies on the same colour to show that their rows lack it.
        QCOMPARE(qobject_cast<VenuePatch*>(rows.at(0))->fillColor(), withOpacity(AppTheme::current().shown(tone::yellow), 0.10));
    }

    void lotsCellInCompactForms() {
        BuyLine line = blockLine(false);
        line.venues = {blockRow("a", 7, true), blockRow("b", std::nullopt)};
        auto* view = new BuyBlock(line, ChatScale{true});
        BlockHost host(view, 500, 400);
        QStringList lots;
        for (SpanText* t : view->venueTable()->findChildren<SpanText*>(QStringLiteral("answer-venue-lots"))) lots << t->text();
        // A compact cell adds the unit to a known count but leaves the dash bare. The comparison
        // also depends on the cells being found in row order.
        QCOMPARE(lots, (QStringList{"7 шт", "—"}));
    }

    void figures_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("forecast");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("labels");
        // A forecast replaces the one total with two figures, fact and forecast, so five labels
        // stand where there would be four.
        QTest::newRow("wide with forecast") << false << 700 << true << 5
                                            << QStringList{"Продать", "С копии", "По факту", "Прогноз", "Продажа с"};
        QTest::newRow("wide without forecast") << false << 700 << false << 4
                                               << QStringList{"Продать", "С копии", "Всего за 2 нед.", "Продажа с"};
        QTest::newRow("narrow desktop") << false << 300 << false << 2
                                        << QStringList{"Продать", "С копии", "Всего за 2 нед.", "Продажа с"};
        // Zero columns means there is no grid: the figures run inline, and the labels after the
        // first are in lower case.
        QTest::newRow("handheld narrow inline") << true << 300 << true << 0
                                                << QStringList{"Продать", "с копии", "по факту", "прогноз", "продажа с"};
    }
    void figures() {
        QFETCH(bool, handheld);
        QFETCH(int, block);
        QFETCH(bool, forecast);
        QFETCH(int, columns);
        QFETCH(QStringList, labels);
        auto* view = new BuyBlock(blockLine(forecast), ChatScale{handheld});
        BlockHost host(view, handheld ? 420 : 1280, block);
        QCOMPARE(view->gridColumns(), columns);
        QCOMPARE(view->figureLabels(), labels);
    }

    void buyText_data() {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("outlay");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << true << true << "Купить 3 шт. на 3 684 ₽";
        QTest::newRow("copies only") << true << false << "Купить 3 шт.";
        QTest::newRow("outlay only") << false << true << "Купить  на 3 684 ₽";
        QTest::newRow("neither") << false << false << "";
    }
    void buyText() {
        QFETCH(bool, copies);
        QFETCH(bool, outlay);
        QFETCH(QString, text);
        BuyLine line = blockLine(false);
        if (!copies) line.copies.reset();
        if (!outlay) line.outlay.reset();
        // With both parts gone the name is cleared too, so that the last check can expect no name
        // view; in the other rows the name stays and must be shown.
        if (!copies && !outlay) line.name.reset();
        BuyBlock view(line, ChatScale{});
        QCOMPARE(view.buyText(), text);
        QCOMPARE(bool(view.findChild<QWidget*>(QStringLiteral("answer-buy-name"))), copies || outlay);
    }

    // Sums group their digits with U+202F, which the mono figure font lacks: every figure cell of
    // the block must draw it as the narrow space of the shipped text font, never as a full cell.
    void figureGroupGapIsNarrow_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("name");
        QTest::newRow("grid figure") << false << 1280 << 700 << "answer-buy-figure";
        QTest::newRow("venue limit") << false << 1280 << 700 << "answer-venue-limit";
        QTest::newRow("buy text") << false << 1280 << 700 << "answer-buy-text";
        QTest::newRow("compact limit") << true << 500 << 400 << "answer-venue-limit";
        QTest::newRow("inline figure") << true << 420 << 300 << "answer-buy-inline";
    }
    void figureGroupGapIsNarrow() {
        QFETCH(bool, handheld);
        QFETCH(int, window);
        QFETCH(int, block);
        QFETCH(QString, name);
        // Puts the same sum into each money field that the named views can show, so one helper
        // serves all the rows. The width must be measured in here, since the host deletes the
        // block on return.
        const auto widthWith = [&](const QString& value) {
            BuyLine line = blockLine(false);
            line.outlay = value;
            line.sale = value;
            BuyVenueRow row = blockRow(QStringLiteral("Lis-skins"));
            row.limit = value;
            row.pay = value;
            line.venues = {row, row};
            auto* view = new BuyBlock(line, ChatScale{handheld});
            BlockHost host(view, window, block);
            const QWidget* figure = figureView(*view, name);
            return figure ? oneLineWidth(figure) : -1;
        };
        // The two strings differ in the U+202F alone, so the difference in width is exactly the
        // space drawn for it.
        const int grouped = widthWith(QStringLiteral("3\u202F684\u00A0₽"));
        const int bare = widthWith(QStringLiteral("3684\u00A0₽"));
        // This has to come first: if the view were missing both times, −1 − (−1) would give a gap
        // of 0 and pass the check below.
        QVERIFY(grouped > 0 && bare > 0);
        // A digit cell of the smallest figure size in the block; the narrow space is well under half.
        const qreal cell = QFontMetricsF(AppTheme::figureFont(14, 800)).horizontalAdvance(QLatin1Char('0'));
        const int gap = grouped - bare;
        QVERIFY2(gap >= 0 && gap < cell / 2, qPrintable(QStringLiteral("gap %1 px, cell %2 px").arg(gap).arg(cell)));
    }

    void dearerVenuesOpenAsContinuation() {
        BuyLine line = blockLine(false);
        // With no ordinary venues the main table must be absent, yet the dearer ones are still
        // offered behind their own toggle.
        line.venues.clear();
        line.dearer = {blockRow("Tradeit"), blockRow("Waxpeer")};
        auto* view = new BuyBlock(line, ChatScale{}, [](const BuyVenueRow&) {});
        BlockHost host(view, 1280, 600);
        QVERIFY(!view->venueTable());
        MoreVenues* more = view->moreVenues();
        QVERIFY(more);
        QVERIFY(!more->isOpen());
        more->toggle();
        QVERIFY(more->isOpen());
        // The opened rows continue the table above, so they repeat no header and carry none of the
        // tint that marks the first row there.
        QVERIFY(!more->table()->hasHeader());
        for (QWidget* row : more->table()->rowButtons())
            QVERIFY(qobject_cast<VenuePatch*>(row)->fillColor() != withOpacity(AppTheme::current().shown(tone::yellow), 0.10));
        QCOMPARE(qobject_cast<VenuePatch*>(more->table()->rowButtons().first())->toolTip(), QStringLiteral("Открыть Tradeit"));
        more->toggle();
        QVERIFY(!more->isOpen());

        // Without dearer venues the toggle is not created at all, so callers get null and not an
        // empty section.
        BuyBlock none(blockLine(false), ChatScale{});
        QVERIFY(!none.moreVenues());
    }

    void rowUnderLines() {
        BuyLine line = blockLine(false);
        BuyVenueRow row = blockRow("Lis-skins");
        row.upToLimit = 25;
        row.upToLimitExact = true;
        row.note = QStringLiteral("витрина дороже");
        row.take = QStringLiteral("2 шт. по 1 228 ₽");
        row.takePay = QStringLiteral("2 480 ₽");
        line.venues = {row};
        BuyBlock view(line, ChatScale{});
        QStringList texts;
        for (SpanText* t : view.venueTable()->findChildren<SpanText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("до предела: 25 шт.")));
        QVERIFY(texts.contains(QStringLiteral("витрина дороже")));
        // The count, its unit and the word before the price are joined by no-break spaces, so a
        // wrap cannot tear them from the price; the amount to pay follows after the dot.
        QVERIFY(texts.contains(QStringLiteral("Взять 2\u00A0шт.\u00A0по\u00A01 228 ₽ · к оплате 2 480 ₽")));
    }

    void noVenuesNoCrash() {
        BuyLine empty;
        auto* view = new BuyBlock(empty, ChatScale{true});
        BlockHost host(view, 420, 380);
        QVERIFY(!view->venueTable());
        // A line with nothing set still lists one figure, the sale date, in its inline form.
        QCOMPARE(view->figureLabels(), QStringList{"продажа с"});
    }

    void planSummaryRows_data() {
        QTest::addColumn<bool>("withReturn");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The switch is exact to the pixel: 464 still holds four columns, 463 falls straight to
        // two, with no three-column step.
        QTest::newRow("four wide") << false << 464 << 4;
        QTest::newRow("four narrow") << false << 463 << 2;
        QTest::newRow("five wide") << true << 700 << 5;
        QTest::newRow("five narrow") << true << 400 << 2;
    }
    void planSummaryRows() {
        QFETCH(bool, withReturn);
        QFETCH(int, width);
        QFETCH(int, columns);
        // The values are positional and have to follow the field order of PlanSummaryLine; moving
        // fields of the same type there would shift them here without a compile error.
        PlanSummaryLine line{"4 920 ₽", "+612 ₽", std::nullopt, 4, std::nullopt, std::nullopt, "+780 ₽"};
        if (withReturn) line.profitPercent = QStringLiteral("12%");
        auto* view = new PlanSummary(line, ChatScale{});
        BlockHost host(view, 1280, width);
        QCOMPARE(view->columns(), columns);
        QStringList labels{"Потратите", "Копий", "Прибыль по факту", "Прогноз"};
        if (withReturn) labels << "Доходность";
        QCOMPARE(view->figureLabels(), labels);
    }

    void planSummaryFoot() {
        PlanSummaryLine line{"4 920 ₽", "+612 ₽", std::nullopt, 4, std::nullopt, std::nullopt, "+780 ₽"};
        // With neither part set the foot is an empty string; when both are set the pick comes
        // first and a spaced dot joins them, and the remainder alone has no separator.
        QCOMPARE(PlanSummary(line, ChatScale{}).footText(), QString());
        line.left = QStringLiteral("80 ₽");
        QCOMPARE(PlanSummary(line, ChatScale{}).footText(), QStringLiteral("останется 80 ₽"));
        line.lead = QStringLiteral("быстрые");
        QCOMPARE(PlanSummary(line, ChatScale{}).footText(), QStringLiteral("Подбор: быстрые  ·  останется 80 ₽"));
    }

    void foldOpensItsLines() {
        int drawn = 0;
        const auto draw = [&drawn](const AnswerLine& l) {
            ++drawn;
            return new QWidget;
            Q_UNUSED(l);
        };
        // A null list is a valid fold: it opens and shows as open, but the draw callback is never
        // called.
        AnswerFold empty(FoldLine{"Как это работает", nullptr}, ChatScale{}, draw);
        QVERIFY(empty.toggleRow());
        empty.toggle();
        QVERIFY(empty.isOpen());
        QCOMPARE(drawn, 0);
        AnswerFold two(FoldLine{"Как это работает", std::make_shared<const QList<AnswerLine>>(
                                                         QList<AnswerLine>{QStringLiteral("a"), QStringLiteral("b")})},
                       ChatScale{}, draw);
        // Opened by a real click this time, to cover the row's own handling besides toggle(). The
        // counter is shared, but the empty fold added nothing, so the 2 comes from this fold
        // alone.
        QTest::mouseClick(two.toggleRow(), Qt::LeftButton);
        QVERIFY(two.isOpen());
        QCOMPARE(drawn, 2);
        QCOMPARE(two.body()->layout()->contentsMargins().left(), 4);
        two.toggle();
        QVERIFY(!two.isOpen());
        // Closing drops the body, so a pointer taken from body() is good only while the fold stays
        // open.
        QVERIFY(!two.body());
    }

private:
    std::unique_ptr<test::ScopeFixture> _scope;
};

QUANDREL_TEST(TstBuyBlock);
#include "tst_buy_block.moc"

// The business report's sections built from one report: the day and week texts, the headline's
// change, exchange-rate, trace, tiles, caveat and cost lines, the tile grid by width, the money
// path's rows and bars, the return groups, the cohorts, the skins, the forecast and the exactness
// note; and reports the server should never send (non-finite and huge percentages, negative
// counts, 5 000 skins).
#include <QtTest>

#include "report_screen_support.h"
#include "screens/analytics/business_lines.h"
#include "screens/analytics/business_sections.h"
#include "shell/cards/chart_view.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/skin_actions.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Decodes a UTF-8 literal. Expected texts hold Cyrillic, an en dash in ranges and the true minus
// sign "−", not the keyboard hyphen, so a literal retyped with "-" no longer matches.
QString secU(const char* s) { return QString::fromUtf8(s); }
// The expected ruble text with its sign, made by the same moneyText the amounts are formatted
// with. Tests using it check which amount is shown and with what sign, not how money is formatted.
QString secSm(qint64 minor) { return moneyText(minor, QStringLiteral("RUB"), {.showSign = true}); }

// Returned by value, so each row edits its own copy. Several tests also lean on figures they leave
// unset: the period profit of 887600, the "+25,3%" under the landed tile and the 30-day period.
// Changing the demo answer changes what they expect.
Json secBase() { return demoAnswer("GET /accounts/business"); }
BusinessReport secReport(const Json& j) { return BusinessReport::fromJson(j); }

// The colour a label draws its text with. A missing label gives an invalid QColor, so the
// comparison fails with a message instead of crashing on a null pointer.
QColor secInk(const QWidget* root, const QString& name) {
    auto* l = root->findChild<QLabel*>(name);
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// Builds `count` consecutive calendar days from an ISO date, one sale each and the same profit.
// Dates roll over months: 30 days from 2026-03-02 end on 2026-03-31.
Json secDays(const char* first, int count, qint64 profit = 100) {
    Json out = Json::array();
    const QDate start = QDate::fromString(QString::fromLatin1(first), Qt::ISODate);
    for (int i = 0; i < count; ++i)
        out.push_back({{"day", start.addDays(i).toString(Qt::ISODate).toStdString()}, {"sold", 1}, {"profitMinor", profit}});
    return out;
}

}  // namespace

// Most tests here take the demo answer, overwrite the JSON fields in question, parse it with
// secReport, build one section and look its parts up by object name. Those names are therefore a
// contract with the section builders: renaming one there breaks the lookup here. The `_data` slots
// feed the slot of the same name, one run per row.
class TstBusinessSections final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // Owns the section under test. It may have been built from the world's context, so it has to
    // go before `_world` does.
    std::unique_ptr<QWidget> _shown;

    // Takes ownership of a section, sizes and shows it, and hands the pointer back. The section
    // kept before is destroyed at once, so pointers into it must not be used after a second call.
    // A null section, which some builders return when they have nothing to show, comes back as
    // null.
    QWidget* keep(QWidget* section, int width = 600) {
        _shown.reset(section);
        if (!section) return nullptr;
        // QWidget::heightForWidth gives -1 when the height doesn't depend on the width; such a
        // section gets 800 px instead of a negative height.
        section->resize(width, section->heightForWidth(width) > 0 ? section->heightForWidth(width) : 800);
        section->show();
        return section;
    }

private Q_SLOTS:
    // Runs once before all tests. The theme is fixed because expected label colours are worked out
    // through AppTheme::current().
    void initTestCase() {
        prepareReportsOnce();
        AppTheme::setCurrent(AppTheme::dark());
    }
    // QtTest calls this before each data row too, so no row sees a world that an earlier one has
    // used.
    void init() { _world = reportWorld(); }
    // The section first, then the world it may still point into.
    void cleanup() {
        _shown.reset();
        _world.reset();
    }

    // A week is the given day plus six, with no snapping to Monday: 2026-03-29, a Sunday, runs to
    // 4 April. The month is written once when both ends share it, "3–9 мар", and twice with spaces
    // round the dash when they don't. Text that isn't a date comes back unchanged from both
    // functions.
    void dayAndWeekTexts_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("week");
        QTest::newRow("across months") << "2026-03-29" << secU("29 мар") << secU("29 мар – 4 апр");
        QTest::newRow("in one month") << "2026-03-03" << secU("3 мар") << secU("3–9 мар");
        QTest::newRow("third of May") << "2026-05-03" << secU("3 мая") << secU("3–9 мая");
        QTest::newRow("across years") << "2026-12-29" << secU("29 дек") << secU("29 дек – 4 янв");
        QTest::newRow("not a date") << "week 13" << "week 13" << "week 13";
        QTest::newRow("empty") << "" << "" << "";
    }
    void dayAndWeekTexts() {
        QFETCH(QString, iso);
        QFETCH(QString, day);
        QFETCH(QString, week);
        QCOMPARE(businessDayText(iso), day);
        QCOMPARE(businessWeekText(iso), week);
    }

    // One value goes through both formatters because their rules differ. At 10 the days drop their
    // decimal, "10 дн.", while the percentage keeps it, "+10,0%". Zero has neither sign nor
    // decimal as a percentage but is "0,0 дн." as days. A missing, NaN or infinite value is a dash
    // in both.
    void pctAndDays_data() {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("pct");
        QTest::addColumn<QString>("days");
        QTest::newRow("missing") << std::optional<double>() << secU("—") << secU("—");
        QTest::newRow("not a number") << std::optional<double>(std::nan("")) << secU("—") << secU("—");
        QTest::newRow("infinite") << std::optional<double>(HUGE_VAL) << secU("—") << secU("—");
        QTest::newRow("zero") << std::optional<double>(0.0) << secU("0%") << secU("0,0 дн.");
        QTest::newRow("9.94 keeps a decimal") << std::optional<double>(9.94) << secU("+9,9%") << secU("9,9 дн.");
        QTest::newRow("10 has none") << std::optional<double>(10.0) << secU("+10,0%") << secU("10 дн.");
    }
    void pctAndDays() {
        QFETCH(std::optional<double>, value);
        QFETCH(QString, pct);
        QFETCH(QString, days);
        QCOMPARE(businessPct(value), pct);
        QCOMPARE(businessDays(value), days);
    }

    // The change line: the percentage when sent, else the delta with the days, else none; its
    // colour is the delta's sign even over the percentage.
    void headlineChange_data() {
        QTest::addColumn<Json>("percent");
        QTest::addColumn<Json>("delta");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("percent, delta up") << Json(26.4) << Json(185300) << secU("+26,4%") << tone::green;
        // Without a delta there is no sign to colour by, so the line is grey although the
        // percentage is negative.
        QTest::newRow("percent, no delta") << Json(-3.0) << Json(nullptr) << secU("−3,0%") << tone::grey;
        QTest::newRow("delta only") << Json(nullptr) << Json(-1) << secSm(-1) + secU(" к прошлым 30 дн.") << tone::red;
        // The zero colour is a marker for "no line, don't check the colour"; headlineChange tests
        // it before comparing.
        QTest::newRow("neither") << Json(nullptr) << Json(nullptr) << QString() << QRgb(0);
    }
    void headlineChange() {
        QFETCH(Json, percent);
        QFETCH(Json, delta);
        QFETCH(QString, line);
        QFETCH(QRgb, colour);
        Json j = secBase();
        // A JSON null replaces the demo's figure, which is how a row says that the server sent
        // none.
        j["comparison"]["profitChangePercent"] = percent;
        j["comparison"]["profitDeltaMinor"] = delta;
        QWidget* s = keep(businessHeadline(secReport(j)));
        QCOMPARE(shownLabel(s, "biz-change"), line);
        if (colour) QCOMPARE(secInk(s, "biz-change"), AppTheme::current().shown(colour));
    }

    // The profit's colour: 0 neutral, −1 minor unit a loss.
    void headlineProfit_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("zero") << qint64(0) << tone::grey;
        QTest::newRow("minus one") << qint64(-1) << tone::red;
        QTest::newRow("one") << qint64(1) << tone::green;
    }
    void headlineProfit() {
        QFETCH(qint64, profit);
        QFETCH(QRgb, colour);
        Json j = secBase();
        j["comparison"]["current"]["profitMinor"] = profit;
        QWidget* s = keep(businessHeadline(secReport(j)));
        auto* figure = s->findChild<NeonFigure*>(QStringLiteral("biz-profit"));
        QVERIFY(figure);
        QCOMPARE(figure->text(), secSm(profit));
        // The figure holds the tone itself, so it is compared with the raw colour; label colours
        // elsewhere are compared after AppTheme's shown().
        QCOMPARE(figure->color(), QColor::fromRgba(colour));
    }

    // The exchange-rate line needs both a sale count and a non-zero amount; either one alone
    // leaves it out.
    void headlineFx_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("fx");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rate moved") << 7 << qint64(-41200) << true;
        QTest::newRow("sales but no money") << 3 << qint64(0) << false;
        QTest::newRow("money but no sales") << 0 << qint64(500) << false;
    }
    void headlineFx() {
        QFETCH(int, count);
        QFETCH(qint64, fx);
        QFETCH(bool, shown);
        Json j = secBase();
        j["comparison"]["current"]["fxCount"] = count;
        j["comparison"]["current"]["fxMinor"] = fx;
        // Pinned because the line also shows the profit without the exchange-rate part. With
        // -41200 that is 887600 + 41200 = 928800, more than the profit itself.
        j["comparison"]["current"]["profitMinor"] = 887600;
        QWidget* s = keep(businessHeadline(secReport(j)));
        const QString line = shownLabel(s, "biz-fx");
        QCOMPARE(!line.isEmpty(), shown);
        if (shown)
            QCOMPARE(line, secU("в том числе курсовая разница ") + secSm(fx) + secU(" · сами скины ") + secSm(887600 - fx));
    }

    // The trace shows from two days, labelled with the first day, the middle one and «сегодня»;
    // an unreadable day is left out of it.
    void headlineTrace_data() {
        // The middle label is the readable day at index size / 2: of 30 days index 15, 17 March;
        // of 2 days index 1, 3 March. With day 3 of 5 unreadable, four remain (2, 3, 4 and 6
        // March) and index 2 is 4 March. Two days with one unreadable leave a single point, too
        // few for a trace. An `unreadable` of -1 means every day is readable.
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("points");
        QTest::newRow("one day") << 1 << -1 << QStringList() << 0;
        QTest::newRow("two days") << 2 << -1 << QStringList{secU("2 мар"), secU("3 мар"), secU("сегодня")} << 2;
        QTest::newRow("thirty days") << 30 << -1 << QStringList{secU("2 мар"), secU("17 мар"), secU("сегодня")} << 30;
        QTest::newRow("an unreadable day") << 5 << 3 << QStringList{secU("2 мар"), secU("4 мар"), secU("сегодня")} << 4;
        QTest::newRow("two, one unreadable") << 2 << 1 << QStringList() << 0;
    }
    void headlineTrace() {
        QFETCH(int, days);
        QFETCH(int, unreadable);
        QFETCH(QStringList, labels);
        QFETCH(int, points);
        Json j = secBase();
        j["calendar"] = secDays("2026-03-02", days);
        if (unreadable >= 0) j["calendar"][std::size_t(unreadable)]["day"] = "later";
        QWidget* s = keep(businessHeadline(secReport(j)));
        auto* trace = s->findChild<LightTrace*>(QStringLiteral("biz-trace"));
        // A row expecting no points expects no trace widget at all, not an empty one.
        QCOMPARE(trace != nullptr, points > 0);
        if (!trace) return;
        QCOMPARE(trace->run().points.size(), points);
        // The line ends on the period's profit from the demo answer, not on a sum of the days: 30
        // days of 100 would add up to only 3000.
        QCOMPARE(trace->run().lastMinor(), qint64(887600));
        QCOMPARE(trace->labels(), labels);
    }

    // The four tiles: missing figures show "—" and leave their sub-lines out; the tone of a margin.
    void headlineTiles_data() {
        // The margin's sub-line depends on the previous period's margin, so the "huge" row has a
        // value but no sub-line. A per-sale profit of 0 is a real figure and is shown as money;
        // only a missing one becomes a dash. 1e308 is still finite, so it goes through percentText
        // like any other percentage.
        QTest::addColumn<Json>("margin");
        QTest::addColumn<Json>("previousMargin");
        QTest::addColumn<Json>("perSale");
        QTest::addColumn<QString>("marginText");
        QTest::addColumn<QRgb>("marginColour");
        QTest::addColumn<bool>("marginSub");
        QTest::addColumn<QString>("perSaleText");
        QTest::newRow("as sent") << Json(12.7) << Json(11.9) << Json(14089) << secU("+12,7%") << tone::green << true
                                 << secSm(14089);
        QTest::newRow("missing") << Json(nullptr) << Json(nullptr) << Json(nullptr) << secU("—") << tone::grey << false
                                 << secU("—");
        QTest::newRow("a loss") << Json(-4.0) << Json(2.0) << Json(-300) << secU("−4,0%") << tone::red << true << secSm(-300);
        QTest::newRow("huge") << Json(1e308) << Json(nullptr) << Json(0) << percentText(1e308) << tone::green << false
                              << secSm(0);
    }
    void headlineTiles() {
        QFETCH(Json, margin);
        QFETCH(Json, previousMargin);
        QFETCH(Json, perSale);
        QFETCH(QString, marginText);
        QFETCH(QRgb, marginColour);
        QFETCH(bool, marginSub);
        QFETCH(QString, perSaleText);
        Json j = secBase();
        j["comparison"]["current"]["marginPercent"] = margin;
        j["comparison"]["previous"]["marginPercent"] = previousMargin;
        j["comparison"]["current"]["profitPerSaleMinor"] = perSale;
        QWidget* s = keep(businessHeadline(secReport(j)));
        auto* m = s->findChild<BusinessFig*>(QStringLiteral("biz-fig-margin"));
        QVERIFY(m);
        QCOMPARE(m->value(), marginText);
        QCOMPARE(m->label(), secU("Маржа к закупке"));
        QCOMPARE(m->valueColor(), marginColour);
        QCOMPARE(m->subLine().has_value(), marginSub);
        auto* p = s->findChild<BusinessFig*>(QStringLiteral("biz-fig-per-sale"));
        QCOMPARE(p->value(), perSaleText);
        auto* landed = s->findChild<BusinessFig*>(QStringLiteral("biz-fig-landed"));
        // These two come from demo fields no row touches, so they also show that the margin and
        // per-sale overrides don't leak into the landed tile.
        QCOMPARE(landed->subLine(), std::optional<QString>(secU("+25,3%")));
        QCOMPARE(landed->subColor(), tone::green);
    }

    // The caveat only when the periods may not be compared; the cost line names the sales without
    // cost before the estimated ones.
    void caveatAndCoverage_data() {
        // Sales without cost are sold minus costed: 10 - 8 = 2. Either part of the line is left
        // out when its number isn't above zero, and with both gone the line is empty.
        QTest::addColumn<bool>("comparable");
        QTest::addColumn<qint64>("sold");
        QTest::addColumn<qint64>("costed");
        QTest::addColumn<qint64>("estimated");
        QTest::addColumn<bool>("caveat");
        QTest::addColumn<QString>("coverage");
        QTest::newRow("comparable hides the caveat") << true << qint64(10) << qint64(10) << qint64(0) << false << QString();
        QTest::newRow("not comparable shows it") << false << qint64(10) << qint64(10) << qint64(0) << true << QString();
        QTest::newRow("8 of 10 costed, 1 estimated")
            << true << qint64(10) << qint64(8) << qint64(1) << false << secU("без закупки: 2 из 10 · закупка по оценке: 1");
        QTest::newRow("only estimated") << true << qint64(10) << qint64(10) << qint64(3) << false
                                        << secU("закупка по оценке: 3");
        // The difference -5 - (-9) = 4 is positive, so the line appears even though both counts
        // are negative; the estimated count of -1 is dropped. The row pins that such input gives a
        // plain text.
        QTest::newRow("negative counts") << true << qint64(-5) << qint64(-9) << qint64(-1) << false
                                         << secU("без закупки: 4 из ") + countText(-5);
    }
    void caveatAndCoverage() {
        QFETCH(bool, comparable);
        QFETCH(qint64, sold);
        QFETCH(qint64, costed);
        QFETCH(qint64, estimated);
        QFETCH(bool, caveat);
        QFETCH(QString, coverage);
        Json j = secBase();
        j["comparison"]["comparable"] = comparable;
        // Sent in every row, so an absent caveat can only be due to the `comparable` flag, not to
        // an empty text.
        j["comparison"]["caveat"] = "Прошлый период короче";
        j["comparison"]["current"]["sold"] = sold;
        j["comparison"]["current"]["costedCount"] = costed;
        j["comparison"]["current"]["estimatedCostCount"] = estimated;
        QWidget* s = keep(businessHeadline(secReport(j)));
        QCOMPARE(!shownLabel(s, "biz-caveat").isEmpty(), caveat);
        QCOMPARE(shownLabel(s, "biz-coverage"), coverage);
    }

    void gridColumns_data() {
        // The grid goes from two columns straight to four at 520 px; 519 is the last width with
        // two.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("519") << 519 << 2;
        QTest::newRow("520") << 520 << 4;
        QTest::newRow("300") << 300 << 2;
    }
    void gridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(BusinessFigGrid::columnsFor(width), columns);
        std::vector<BusinessFig*> figs;
        // Six tiles, so that a second row exists with four columns as well as with two; the checks
        // below read the tile at index `columns`.
        for (int i = 0; i < 6; ++i) figs.push_back(new BusinessFig(QString::number(i), QStringLiteral("label"), tone::grey));
        BusinessFigGrid grid(figs);
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        // Each row's width less the 8 px gaps, shared by integer division: 520 gives (520 - 24) /
        // 4 = 124, and 519 gives (519 - 8) / 2 = 255, with the odd pixel left over.
        const int tile = (width - (columns - 1) * 8) / columns;
        QCOMPARE(figs[0]->width(), tile);
        QCOMPARE(figs[1]->x(), tile + 8);
        // The tile after a full row starts the next one, 8 px below.
        QCOMPARE(figs[std::size_t(columns)]->x(), 0);
        QCOMPARE(figs[std::size_t(columns)]->y(), figs[0]->height() + 8);
        // However little a tile holds, it is at least 64 px high.
        QVERIFY(figs[0]->height() >= 64);
    }

    // The money path: one scale of five amounts; the balance's three details; frozen only with
    // copies; uncosted copies after the count.
    void flow_data() {
        // The rows build on each other: `zero` clears every step, `some` fills a few in, `all`
        // only raises the accounts covered. JSON assignment copies, so a later change doesn't
        // reach the rows already added.
        QTest::addColumn<Json>("flow");
        QTest::addColumn<QString>("balanceDetail");
        QTest::addColumn<QString>("balanceAmount");
        QTest::addColumn<double>("soldFraction");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<QString>("boughtDetail");
        Json base = secBase()["flow"];
        // All amounts at zero leave the shared scale with nothing to divide by; the sold bar is
        // expected to be 0, not NaN.
        Json zero = base;
        for (const char* k : {"bought", "inStock", "locked", "listed", "idle", "frozen", "sold", "inHold"})
            zero[k] = {{"count", 0}, {"amountMinor", 0}, {"uncosted", 0}};
        // Removing the object stands for a balance that was never read. That gives a hint and a
        // dash, so it can't be taken for a balance of zero.
        zero.erase("spendable");
        QTest::newRow("all zero, no balance") << zero << secU("откройте «Балансы», чтобы прочитать") << secU("—") << 0.0
                                              << false << secU("0 шт.");
        // The balance of 8000 is the largest amount and sets the scale, so sold is 2000 / 8000 =
        // 0.25. Against bought alone it would be 0.5, which is how the test tells that the balance
        // takes part.
        Json some = zero;
        some["bought"] = {{"count", 5}, {"amountMinor", 4000}, {"uncosted", 2}};
        some["sold"] = {{"count", 3}, {"amountMinor", 2000}};
        some["spendable"] = {{"amountMinor", 8000}, {"accountsCovered", 3}, {"accountsTotal", 5}};
        some["frozen"] = {{"count", 1}, {"amountMinor", 100}};
        QTest::newRow("3 of 5 read, balance the largest")
            << some << secU("по 3 из 5 аккаунтов") << moneyText(8000, "RUB") << 0.25 << true << secU("5 шт. (2 без цены)");
        // Only when covered equals total does the detail change from "по 3 из 5" to all accounts.
        Json all = some;
        all["spendable"]["accountsCovered"] = 5;
        QTest::newRow("all read") << all << secU("все аккаунты") << moneyText(8000, "RUB") << 0.25 << true
                                  << secU("5 шт. (2 без цены)");
    }
    void flow() {
        QFETCH(Json, flow);
        QFETCH(QString, balanceDetail);
        QFETCH(QString, balanceAmount);
        QFETCH(double, soldFraction);
        QFETCH(bool, frozen);
        QFETCH(QString, boughtDetail);
        Json j = secBase();
        j["flow"] = flow;
        QWidget* s = keep(businessFlow(secReport(j)));
        auto* balance = s->findChild<BusinessFlowRow*>(QStringLiteral("biz-flow-balance"));
        QVERIFY(balance);
        QCOMPARE(balance->detail(), balanceDetail);
        QCOMPARE(balance->amount(), balanceAmount);
        auto* sold = s->findChild<BusinessFlowRow*>(QStringLiteral("biz-flow-sold"));
        QCOMPARE(sold->fraction(), soldFraction);
        QCOMPARE(sold->label(), secU("Продано за 30 дн."));
        QCOMPARE(s->findChild<BusinessFlowRow*>(QStringLiteral("biz-flow-frozen")) != nullptr, frozen);
        QCOMPARE(s->findChild<BusinessFlowRow*>(QStringLiteral("biz-flow-bought"))->detail(), boughtDetail);
        // Holds for each row in the section, not only those named above: a fraction outside 0 to 1
        // would draw past its track.
        for (auto* row : s->findChildren<BusinessFlowRow*>()) {
            QVERIFY(row->fraction() >= 0 && row->fraction() <= 1);
            QVERIFY(row->heightForWidth(600) > 0);
        }
        // Rendering to a pixmap runs the rows' painting, which size and text checks alone don't.
        QVERIFY(!s->grab().isNull());
        // The sub-rows in their order under the stock.
        QStringList order;
        // findChildren lists siblings in the order they were added to their parent, so the labels
        // come out in the order the section built them.
        for (auto* row : s->findChildren<BusinessFlowRow*>())
            if (row->isSub()) order << row->label();
        // Only the first three are compared, so a further sub-row after them doesn't matter here.
        QCOMPARE(order.mid(0, 3), (QStringList{secU("выставлено"), secU("в трейд-локе"), secU("не выставлено")}));
    }

    // Parts are laid along one track, each cut to the room left by those before it: after 0.75 a
    // part of 0.5 keeps 0.25. A negative or NaN part counts as 0 and uses up no room, so the 2.0
    // behind them still gets the whole track.
    void barShares_data() {
        QTest::addColumn<QList<double>>("fractions");
        QTest::addColumn<QList<double>>("shown");
        QTest::newRow("within") << QList<double>{0.25, 0.5} << QList<double>{0.25, 0.5};
        QTest::newRow("past the track") << QList<double>{0.75, 0.5} << QList<double>{0.75, 0.25};
        QTest::newRow("negative and not a number") << QList<double>{-1.0, std::nan(""), 2.0} << QList<double>{0, 0, 1.0};
    }
    void barShares() {
        QFETCH(QList<double>, fractions);
        QFETCH(QList<double>, shown);
        std::vector<BusinessBarPart> parts;
        for (double f : fractions) parts.push_back({f, Qt::green});
        const auto out = businessBarShown(parts);
        // A part cut to nothing stays in the list, so the parts shown keep the positions of the
        // parts given.
        QCOMPARE(out.size(), std::size_t(shown.size()));
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(out[std::size_t(i)].fraction, shown[i]);
    }

    // The row limits its fraction itself, whatever the caller worked out: above 1 becomes 1,
    // negative or NaN becomes 0.
    void flowRowBar_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("shown");
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("past one") << 1.7 << 1.0;
        QTest::newRow("negative") << -0.3 << 0.0;
        QTest::newRow("not a number") << std::nan("") << 0.0;
    }
    void flowRowBar() {
        QFETCH(double, fraction);
        QFETCH(double, shown);
        BusinessFlowRow row(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("1"), fraction, tone::green, false);
        QCOMPARE(row.fraction(), shown);
    }

    // The turns and the days of stock are independent: with no turns the first tile shows a dash
    // and the sentence is left out, while the second still shows its 9.5 days.
    void stockTurns() {
        Json j = secBase();
        j["turnover"] = {{"cogsMinor", 100}, {"avgStockMinor", 200}, {"turnsPerYear", nullptr}, {"daysOfStock", 9.5}};
        QWidget* s = keep(businessTurnover(secReport(j)));
        QCOMPARE(s->findChild<BusinessFig*>(QStringLiteral("biz-turns"))->value(), secU("—"));
        // The tile's colour is fixed and doesn't turn grey for a missing value.
        QCOMPARE(s->findChild<BusinessFig*>(QStringLiteral("biz-turns"))->valueColor(), tone::cyan);
        auto* lasts = s->findChild<BusinessFig*>(QStringLiteral("biz-stock-lasts"));
        QCOMPARE(lasts->value(), secU("9,5 дн."));
        QVERIFY(!lasts->toolTip().isEmpty());
        QVERIFY(shownLabel(s, "biz-turnover-line").isEmpty());
        // 52 turns a year is one a week, which is what the sentence below says.
        j["turnover"]["turnsPerYear"] = 52;
        // This destroys the first section, so `s` and `lasts` are dead from here on and the checks
        // go through `_shown`.
        keep(businessTurnover(secReport(j)));
        QCOMPARE(shownLabel(_shown.get(), "biz-turnover-line"), secU("Склад оборачивается примерно раз в неделю."));
        QCOMPARE(_shown->findChild<BusinessFig*>(QStringLiteral("biz-turns"))->value(), secU("52,0×"));
    }

    // A group's three lines: the ROI, the parts of its detail, and its bar against the largest
    // rate (at least 0.01).
    void groups_data() {
        QTest::addColumn<Json>("groups");
        QTest::addColumn<QString>("firstDetail");
        QTest::addColumn<QList<double>>("bars");
        QTest::addColumn<QString>("firstRate");
        // The base group the others are copied from. Its median and 75th percentile are both 9
        // days, so the detail names one length only; the loss share 0.25 is shown as 25%.
        const Json g1 = {{"key", "0-1000"}, {"rounds", 4}, {"profitMinor", 1200}, {"roiPercent", 9.8}, {"medianDays", 9.0},
                         {"p75Days", 9.0}, {"roiPerDayPercent", 1.0}, {"lossShare", 0.25}, {"estimatedRounds", 0}};
        Json g2 = g1;
        g2["key"] = "1000+";
        g2["roiPerDayPercent"] = 2.0;
        g2["p75Days"] = 14.0;
        g2["estimatedRounds"] = 2;
        // Bars are measured against the best daily rate, 2.0: the first group gets 1.0 / 2.0 = 0.5
        // and the second the full track.
        QTest::newRow("two groups") << Json::array({g1, g2})
                                    << secU("4 сделок · держали 9,0 дн. · ") + secSm(1200) + secU(" · в минус 25%")
                                    << QList<double>{0.5, 1.0} << secU("+1,00% в день");
        // A negative rate has no bar but keeps its text, and a loss share of 0 drops that part of
        // the detail. With no positive rate in the list, the 0.01 floor is what keeps the scale
        // from being zero or negative.
        Json n1 = g1;
        n1["roiPerDayPercent"] = -0.5;
        n1["lossShare"] = 0;
        Json n2 = g1;
        n2.erase("roiPerDayPercent");
        n2.erase("roiPercent");
        QTest::newRow("all negative or missing") << Json::array({n1, n2})
                                                 << secU("4 сделок · держали 9,0 дн. · ") + secSm(1200)
                                                 << QList<double>{0.0, 0.0} << secU("−0,50% в день");
        // The huge rate becomes the scale, so the ordinary 0.5 beside it shrinks to about 5e-309,
        // which the test's tolerance takes as 0.
        Json bad = g1;
        bad["roiPerDayPercent"] = 1e308;
        Json nan = g1;
        nan["roiPerDayPercent"] = 0.5;
        QTest::newRow("a huge rate") << Json::array({bad, nan}) << secU("4 сделок · держали 9,0 дн. · ") + secSm(1200) +
                                                                       secU(" · в минус 25%")
                                     << QList<double>{1.0, 0.0} << percentText(1e308, 2, true) + secU(" в день");
    }
    void groups() {
        QFETCH(Json, groups);
        QFETCH(QString, firstDetail);
        QFETCH(QList<double>, bars);
        QFETCH(QString, firstRate);
        Json j = secBase();
        j["bands"] = groups;
        const BusinessReport r = secReport(j);
        // The same builder serves any grouping: the caller supplies the groups, how a key becomes
        // a title and the prefix of the object names. Rows are then found as prefix plus index,
        // "biz-bands-0".
        QWidget* s = keep(businessGroups(QStringLiteral("По цене"), QStringLiteral("sub"), r.bands,
                                         [](const QString& k) { return bandLabel(k, QStringLiteral("RUB")); }, r.currency,
                                         QStringLiteral("biz-bands")));
        QVERIFY(s);
        auto* first = s->findChild<BusinessBlockRow*>(QStringLiteral("biz-bands-0"));
        QVERIFY(first);
        QCOMPARE(first->block().detail, firstDetail);
        QCOMPARE(first->block().title, bandLabel(QStringLiteral("0-1000"), QStringLiteral("RUB")));
        // The first group's ROI is 9.8 in each data row, so the tone is green even where its daily
        // rate is negative; the value follows the ROI, not the bar.
        QCOMPARE(first->block().valueTone, std::optional<QRgb>(tone::green));
        for (int i = 0; i < bars.size(); ++i) {
            auto* row = s->findChild<BusinessBlockRow*>(QStringLiteral("biz-bands-%1").arg(i));
            QVERIFY(row);
            QCOMPARE(row->shownBar().size(), std::size_t(1));
            // An absolute tolerance, because QCOMPARE compares doubles relatively and would take
            // nothing but an exact 0 for an expected 0.
            QVERIFY(qAbs(row->shownBar()[0].fraction - bars[i]) < 1e-9);
        }
        QCOMPARE(*first->block().barText, firstRate);
        // Heights are whole pixels, so this says that the narrow row is at least as tall as the
        // wide one; equal heights pass.
        QVERIFY(first->heightForWidth(300) > first->heightForWidth(1200) - 1);
        QVERIFY(!s->grab().isNull());
    }

    void noGroupsTakeNoRoom() {
        // An empty list gives a null pointer, not an empty card, so a caller has to check before
        // adding the result to a layout.
        QVERIFY(!businessGroups(QStringLiteral("t"), QStringLiteral("s"), {}, [](const QString& k) { return k; },
                                QStringLiteral("RUB"), QStringLiteral("biz-venues")));
    }

    // Cohorts newest first, without the ones where nothing was bought or gone; the bar split by
    // the counts; the note sums what left the accounts.
    void cohorts() {
        // Sent oldest first and shown newest first. The week of 9 March has nothing bought or gone
        // and is dropped; that of 16 March stays because two copies left another way. The indexes
        // below are thus 0 for 30 March, 1 for 23 March, 2 for 16 March and 3 for 2 March.
        Json j = secBase();
        j["cohorts"] = Json::array({
            {{"weekStart", "2026-03-02"}, {"bought", 4}, {"outlayMinor", 40000}, {"sold", 3}, {"profitMinor", 1500}, {"held", 1}},
            {{"weekStart", "2026-03-09"}, {"bought", 0}, {"goneOther", 0}},
            {{"weekStart", "2026-03-16"}, {"bought", 0}, {"goneOther", 2}},
            {{"weekStart", "2026-03-23"}, {"bought", 2}, {"outlayMinor", 9000}, {"sold", 0}, {"held", 0}},
            {{"weekStart", "2026-03-30"}, {"bought", 1}, {"sold", -4}, {"held", -2}, {"goneOther", -7}},
        });
        QWidget* s = keep(businessCohorts(secReport(j)));
        QVERIFY(s);
        const auto cohort = [s](int i) { return s->findChild<BusinessBlockRow*>(QStringLiteral("biz-cohort-%1").arg(i)); };
        QCOMPARE(cohort(0)->block().title, secU("30 мар – 5 апр"));
        QCOMPARE(cohort(1)->block().title, secU("23–29 мар"));
        // Nothing sold yet is said in words and without a tone, since a profit of 0 in this place
        // would read as a result.
        QCOMPARE(cohort(1)->block().value, secU("ещё не продавали"));
        QVERIFY(!cohort(1)->block().valueTone);
        QCOMPARE(cohort(2)->block().title, secU("16–22 мар"));
        QCOMPARE(cohort(3)->block().title, secU("2–8 мар"));
        QCOMPARE(cohort(3)->block().value, secSm(1500));
        QCOMPARE(cohort(3)->block().valueTone, std::optional<QRgb>(tone::green));
        QVERIFY(!cohort(4));
        // 3 sold and 1 still held give 3/4 and 1/4, with the sold part first and in green.
        const auto split = cohort(3)->shownBar();
        QCOMPARE(split.size(), std::size_t(2));
        QCOMPARE(split[0].fraction, 0.75);
        QCOMPARE(split[1].fraction, 0.25);
        // rgb() ignores alpha, so only the hue of the part is compared, not how opaque it is
        // drawn.
        QCOMPARE(split[0].color.rgb(), AppTheme::current().shown(tone::green).rgb());
        QVERIFY(cohort(1)->shownBar().empty());
        // Negative counts take no part of the bar and nothing of the note.
        QVERIFY(cohort(0)->shownBar().empty());
        // Only the 2 from the week of 16 March count. The -7 of the newest week is ignored; added
        // in, it would make -5.
        QCOMPARE(shownLabel(s, "biz-cohorts-gone"),
                 secU("Ещё 2 шт. ушли с аккаунтов без записи о продаже (крафт, вывод, новая карточка в Steam) — в счёт не входят."));
        QCOMPARE(cohort(3)->block().detail, secU("4 шт. на ") + moneyText(40000, "RUB") + secU(" · продано 3 · на руках 1"));
        // With its only cohort dropped, the section isn't built at all.
        j["cohorts"] = Json::array({{{"weekStart", "2026-03-09"}, {"bought", 0}, {"goneOther", 0}}});
        QVERIFY(!businessCohorts(secReport(j)));
    }

    // The skins: only the lists present get a heading; a dominant skin's badge takes the share's
    // size; every name is the copyable one.
    void skins_data() {
        // The case with neither list isn't a row because the section is then null; the end of
        // skins() checks it.
        QTest::addColumn<bool>("best");
        QTest::addColumn<bool>("worst");
        QTest::newRow("both") << true << true;
        QTest::newRow("only worst") << false << true;
        QTest::newRow("only best") << true << false;
    }
    void skins() {
        QFETCH(bool, best);
        QFETCH(bool, worst);
        Json j = secBase();
        if (!best) j["best"] = Json::array();
        if (!worst) j["worst"] = Json::array();
        // The share is negative because the skin lost money, yet the badge states its size without
        // the sign: -0.62 becomes 62%.
        j["worst"] = worst ? Json::array({{{"marketHashName", "P250 | Sand Dune (Field-Tested)"}, {"profitMinor", -900},
                                           {"shareOfProfit", -0.62}, {"dominant", true}, {"why", "Дёшево ушёл"}}})
                           : Json::array();
        QWidget* s = keep(businessSkins(_world->context(), secReport(j)));
        QVERIFY(s);
        QCOMPARE(shownLabel(s, "biz-skins-best") == secU("Принесли больше всего"), best);
        QCOMPARE(shownLabel(s, "biz-skins-worst") == secU("Потеряли"), worst);
        if (worst) {
            // The market name is part of the object name exactly as sent, with its bar, spaces and
            // brackets.
            auto* line = s->findChild<QWidget*>(QStringLiteral("biz-skin-P250 | Sand Dune (Field-Tested)"));
            QVERIFY(line);
            auto* name = line->findChild<CopyableSkinName*>();
            QVERIFY(name);
            QCOMPARE(name->marketName(), QStringLiteral("P250 | Sand Dune (Field-Tested)"));
            QCOMPARE(shownLabel(line, "biz-skin-amount"), secSm(-900));
            auto* badge = line->findChild<QWidget*>(QStringLiteral("biz-skin-P250 | Sand Dune (Field-Tested)-dominant"));
            QVERIFY(badge);
            QCOMPARE(badge->accessibleName(), secU("один скин — 62% итога периода"));
        }
        // With both lists empty there is nothing to head, and the builder returns null.
        j["best"] = Json::array();
        j["worst"] = Json::array();
        QVERIFY(!businessSkins(_world->context(), secReport(j)));
    }

    // 5 000 skins are each shown, and the section builds.
    void manySkins() {
        // Guards against a cap on the list or a failure at that size. The section is owned locally
        // and not passed to keep(), so it is built but never shown or painted.
        Json j = secBase();
        Json best = Json::array();
        for (int i = 0; i < 5000; ++i)
            best.push_back({{"marketHashName", "Skin " + std::to_string(i)}, {"profitMinor", 5000 - i}, {"why", ""}});
        j["best"] = best;
        std::unique_ptr<QWidget> s(businessSkins(_world->context(), secReport(j)));
        QVERIFY(s);
        // Only the best list is replaced here; the demo's worst list stays, so the count goes past
        // the 5 000 by one.
        QCOMPARE(s->findChildren<CopyableSkinName*>().size(), qsizetype(5000 + 1));
    }

    // The forecast: none sold, one week (no chart), two weeks (two bars); green from 0.9.
    void forecast_data() {
        // An empty ratio with colour 0 marks the row where the section shows only its "none yet"
        // line. `bars` is 0 where no chart is expected.
        QTest::addColumn<Json>("forecast");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QStringList>("labels");
        // The ratio is sent but ignored: with no rounds there is nothing it could be a ratio of.
        QTest::newRow("none sold") << Json{{"rounds", 0}, {"ratio", 0.5}} << QString() << QRgb(0) << 0 << QStringList();
        // Weeks without rounds don't count for the chart. So weekA and `empty` make one usable
        // week and no chart, while weekA, `empty` and weekB make two bars, with the empty week
        // skipped between them.
        const Json weekA = {{"weekStart", "2026-03-02"}, {"rounds", 3}, {"ratio", 0.8}};
        // Has rounds but no ratio, so it keeps its bar and label with a height of 0.
        const Json weekB = {{"weekStart", "2026-03-09"}, {"rounds", 2}};
        const Json empty = {{"weekStart", "2026-03-16"}, {"rounds", 0}, {"ratio", 1.0}};
        QTest::newRow("0.89, one week") << Json{{"rounds", 5}, {"ratio", 0.89}, {"weeks", {weekA, empty}}}
                                        << secU("Сбылось 89% обещанного") << tone::yellow << 0 << QStringList();
        QTest::newRow("0.9, two weeks") << Json{{"rounds", 5}, {"ratio", 0.9}, {"weeks", {weekA, empty, weekB}}}
                                        << secU("Сбылось 90% обещанного") << tone::green << 2
                                        << QStringList{secU("2 мар"), secU("9 мар")};
        QTest::newRow("missing ratio") << Json{{"rounds", 5}} << secU("—") << tone::yellow << 0 << QStringList();
        // As a percentage 1e308 overflows to infinity, so the text has a dash in place of the
        // number. The colour is chosen from the ratio itself, which is above 0.9, and stays green.
        QTest::newRow("past any percent") << Json{{"rounds", 5}, {"ratio", 1e308}} << secU("Сбылось — обещанного")
                                          << tone::green << 0 << QStringList();
    }
    void forecast() {
        QFETCH(Json, forecast);
        QFETCH(QString, ratio);
        QFETCH(QRgb, colour);
        QFETCH(int, bars);
        QFETCH(QStringList, labels);
        Json j = secBase();
        j["forecast"] = forecast;
        QWidget* s = keep(businessForecast(secReport(j)));
        // With no rounds the section has neither ratio nor chart, so the checks further down don't
        // apply.
        if (!colour) {
            QCOMPARE(shownLabel(s, "biz-forecast-none"), secU("Пока нет проданных копий, купленных по строке арбитража."));
            QVERIFY(shownLabel(s, "biz-forecast-ratio").isEmpty());
            return;
        }
        QCOMPARE(shownLabel(s, "biz-forecast-ratio"), ratio);
        QCOMPARE(secInk(s, "biz-forecast-ratio"), AppTheme::current().shown(colour));
        auto* chart = s->findChild<AnswerChart*>(QStringLiteral("biz-forecast-chart"));
        // An absent chart counts as zero bars, so one comparison covers both a chart that is
        // missing and one with the wrong number of weeks.
        QCOMPARE(chart ? int(chart->line().points.size()) : 0, bars);
        if (chart) {
            QCOMPARE(chart->line().labels, labels);
            // Fixed values are enough because just one data row expects a chart: 0.8 is drawn as
            // 80 and the missing ratio as 0.
            QCOMPARE(chart->line().points, (QList<double>{80.0, 0.0}));
            QCOMPARE(chart->line().caption, secU("Сбылось по неделям, %"));
        }
    }

    // From 0.999 up the rubles are called exact. 0.9989 falls just short and gets the estimate
    // text, though its share rounds to "100%" there. A share of 0 and a missing one both leave the
    // bracketed share out, and the sentence on estimated sales appears only when their count is
    // above zero.
    void exactness_data() {
        QTest::addColumn<Json>("share");
        QTest::addColumn<int>("estimated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("colour");
        const QString rest = secU(". Внесите пополнения в «Пополнения и курс» — и закупка будет в рублях до копейки.");
        QTest::newRow("0.999 exact") << Json(0.999) << 0 << secU("Рубли точные: все закупки посчитаны по вашим пополнениям.")
                                     << tone::green;
        QTest::newRow("0.9989 not") << Json(0.9989) << 0 << secU("Рубли закупок — по оценке курса (точно по пополнениям: 100%)") + rest
                                    << tone::grey;
        QTest::newRow("share 0") << Json(0.0) << 4
                                 << secU("Рубли закупок — по оценке курса") + rest + secU(" Закупка по оценке рынка у 4 продаж периода.")
                                 << tone::grey;
        QTest::newRow("missing") << Json(nullptr) << 0 << secU("Рубли закупок — по оценке курса") + rest << tone::grey;
    }
    void exactness() {
        QFETCH(Json, share);
        QFETCH(int, estimated);
        QFETCH(QString, text);
        QFETCH(QRgb, colour);
        Json j = secBase();
        j["exactness"] = {{"exactRubShare", share}, {"estimatedSaleCosts", estimated}};
        QWidget* s = keep(businessExactness(secReport(j)));
        // Checked on the section itself because findChild searches only below a widget and would
        // never return the root.
        QCOMPARE(s->objectName(), QStringLiteral("biz-exactness"));
        QCOMPARE(shownLabel(s, "biz-exactness-text"), text);
        QCOMPARE(secInk(s, "biz-exactness-text"), AppTheme::current().shown(colour));
    }

    // The period bar: a tap calls the pick with the segment's days, the one shown included; a new
    // period moves the mark.
    void periodPills() {
        // Declared before the pills because their callback holds a reference to it and must not
        // outlive it.
        QList<int> picked;
        PeriodPills pills(30, false, [&](int d) { picked << d; });
        pills.resize(360, 60);
        pills.show();
        QTest::mouseClick(pills.segment(90), Qt::LeftButton);
        // 30 is the period already shown. The tap is reported all the same, so whoever handles the
        // pick decides whether to load again.
        QTest::mouseClick(pills.segment(30), Qt::LeftButton);
        QCOMPARE(picked, (QList<int>{90, 30}));
        QCOMPARE(pills.segment(7)->objectName(), QStringLiteral("biz-period-7"));
        // Moving the mark from code is separate from a tap; a tap reports the segment's days
        // through the callback.
        pills.setDays(7);
        QCOMPARE(pills.days(), 7);
        pills.setBusy(true);
        QVERIFY(pills.busy());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included here, after
// the class is complete; without it the meta-object code isn't linked.
QUANDREL_TEST(TstBusinessSections);
#include "tst_business_sections.moc"

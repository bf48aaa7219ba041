// The portfolio screen against the loopback server: its states, the side reports after the
// portfolio, the newest load winning, the refresh's force, and what the totals panel, the
// realisable panel, an account's card and a skin's row say.
#include <QtTest>

#include "panel_fixture.h"
#include "platform/refresh_on_resume.h"
#include "screens/funds/funds_test_support.h"
#include "screens/skins/portfolio_screen.h"
#include "shell/cards/marked_text.h"
#include "shell/core/page_registry.h"
#include "shell/core/shell_app.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_services.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The same constants register the answers and count the requests. A path spelt differently in the
// two places would let the checks for zero forced requests pass without proving anything.
const QString kPortfolioPath = QStringLiteral("/accounts/portfolio");
const QString kWhatIfPath = QStringLiteral("/accounts/what-if-sell");
const QString kStuckPath = QStringLiteral("/sell-channels/stuck-stock");

// Sends just the currency and the value. Tests add the optional fields, such as pendingSettlement
// or investedCost, to the returned object, so a field left out exercises the path where the server
// does not know it.
Json pfTotal(qint64 value, const char* currency = "RUB") { return Json{{"currency", currency}, {"value", value}}; }

// The id is derived from the label, so two accounts in one answer need different labels to have
// different ids.
Json pfAccount(const char* label, qint64 value) {
    return Json{{"accountId", std::string("id-") + label}, {"label", label}, {"currency", "RUB"}, {"value", value}};
}

// The value is the sum over all copies, not the price of one: 300000 with a count of 3 must read
// as 100000 each in skinRow.
Json pfSkin(const char* name, qint64 value, qint64 count, const char* currency = "RUB") {
    return Json{{"marketHashName", name}, {"currency", currency}, {"value", value}, {"count", count}};
}

// All four lists are sent even when empty, so a test names just the sections it cares about. The
// vectors are taken by value, which lets the helper below move their elements out without touching
// the caller's data.
Json pfAnswer(std::vector<Json> totals, std::vector<Json> accounts = {}, std::vector<Json> skins = {},
              std::vector<Json> failed = {}) {
    // Starting from Json::array() keeps an empty list an array; a default-made Json would be null.
    // The elements are moved out, so each vector can be passed here once.
    const auto list = [](std::vector<Json>& v) {
        Json a = Json::array();
        for (Json& e : v) a.push_back(std::move(e));
        return a;
    };
    return Json{{"totals", list(totals)}, {"byAccount", list(accounts)}, {"allSkins", list(skins)},
                {"failedAccounts", list(failed)}};
}

// The figures are fixed because realisablePanel reads them back: 3 of 10 copies past the month's
// demand, a haircut of -8.2 and no skin with unknown demand. Changing one here changes the texts
// expected there.
Json pfRealisable(const char* currency) {
    return Json{{"currency", currency},         {"copies", 10},          {"skins", 2},
                {"bookValueMinor", 100000},     {"realisableMonthMinor", 90000},
                {"realisableNowMinor", 70000},  {"netMonthMinor", 80000}, {"monthHaircutPercent", -8.2},
                {"copiesBeyondMonthDemand", 3}, {"skinsWithUnknownDemand", 0}};
}

// Called with an empty list it gives a valid answer that has no totals and so no realisable panel,
// which is what serve sends unless told otherwise. Here failedAccounts is a number, while the
// portfolio answer has a list under that key.
Json pfWhatIf(std::vector<Json> totals, std::vector<Json> concentration = {}) {
    Json t = Json::array(), c = Json::array();
    for (Json& e : totals) t.push_back(std::move(e));
    for (Json& e : concentration) c.push_back(std::move(e));
    return Json{{"totals", t}, {"concentration", c}, {"failedAccounts", 0}};
}

// With 0 copies this is the quiet default of serve; listShowsEverySection sends 3 to have the
// stuck stock shown.
Json pfStuck(int copies) {
    return Json{{"currency", "RUB"}, {"copies", copies}, {"outlayMinor", 100000}, {"byCause", Json::array()},
                {"skins", Json::array()}};
}

// The names come in the order in which the child tree is walked, so comparing the whole list
// checks the order of the lines as well as their presence. A line that exists but is hidden is
// listed too.
QStringList pfLineNames(const QWidget* panel) {
    QStringList names;
    for (const MoneyLine* l : panel->findChildren<MoneyLine*>()) names << l->objectName();
    return names;
}

// Gives null when the panel has no line of that name, which is why unrealisedProfit verifies the
// pointer before it reads the line's config.
const MoneyLine* pfLine(const QWidget* panel, const char* name) { return panel->findChild<MoneyLine*>(QString::fromLatin1(name)); }

// Records which skin sheets the views open.
class PortfolioSheets final : public SkinServices {
public:
    // Names are appended in the order of the calls, so a sheet opened twice by one tap shows up as
    // two entries and fails the list comparison.
    QStringList charts, dives;
    void showSalesChart(QWidget*, const QString& name) override { charts << name; }
    void showSkinDive(QWidget*, const QString& name, const std::optional<RecentSale>&) override { dives << name; }
};

// A missing text reads as an empty string, so the test fails with both texts printed instead of
// crashing. The texts expected in skinRow are not empty, so a missing label cannot pass for a
// right one.
QString pfSpanText(const QWidget* root, const char* name) {
    auto* t = root->findChild<SpanText*>(QString::fromLatin1(name));
    return t ? t->text() : QString();
}

}  // namespace

// The panels and the skin's row are tested directly from JSON models, without a request; the tests
// of states and loads put the whole screen into the world and drive it through the loopback
// server. What both share is the world, made anew for each test and each data row.
class TstPortfolioScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A QPointer turns null when the screen is destroyed, so nothing stale is left here after
    // cleanup has reset the world.
    QPointer<PortfolioScreen> _screen;

    // Call it before open(), because the screen starts its first load by itself. The defaults
    // matter too: both side reports need an answer, or the wait for two endings in open() would
    // not be about the case under test.
    void serve(const Json& portfolio, const Json& whatIf = pfWhatIf({}), const Json& stuck = pfStuck(0)) {
        _world->server->answerJson("GET", kPortfolioPath, portfolio);
        _world->server->answerJson("GET", kWhatIfPath, whatIf);
        _world->server->answerJson("GET", kStuckPath, stuck);
    }
    // Opens the screen and waits until the portfolio and both side reports have ended.
    void open() {
        auto* screen = new PortfolioScreen(_world->context());
        // Attached before the screen is shown, so that an ending which comes early is still
        // counted.
        QSignalSpy sides(screen, &PortfolioScreen::sideEnded);
        _screen = _world->show(screen, QStringLiteral("PortfolioScreen"));
        // One signal comes for the what-if and one for the stuck stock, and a report that fails
        // counts as ended too: failuresAndRetry opens the screen with a stuck stock answer of 500
        // and still passes this wait.
        QTRY_COMPARE(sides.count(), 2);
    }
    // Ask for it again after each load. The screen swaps the body between the skeleton, the list
    // and the empty or failed view, so a pointer kept across a load may belong to an earlier
    // state.
    QWidget* body() const { return _screen->body(); }
    // Counts the requests to the path whose query has the key set to exactly "1"; a missing key or
    // another value is unforced. The key differs by report, "force" for the portfolio and "fresh"
    // for the what-if. The count runs over the whole test, so it grows and is not reset between
    // steps.
    int forced(const QString& path, const char* key) const {
        int n = 0;
        for (const RecordedRequest& r : requestsTo(*_world->server, "GET", path))
            if (r.queryValue(QString::fromLatin1(key)) == QStringLiteral("1")) ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    // QtTest calls this before each data row as well, so recorded requests and queued answers do
    // not leak from one case into the next.
    void init() { _world = fundsWorld(); }
    // QtTest runs this after a failed check too, so the language goes back to Russian even when
    // degradedAccountInEnglish stops early. The other tests compare Russian texts and depend on
    // that.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The headline and which money lines show, by the hold and the invested cost.
    void totalsPanel_data() {
        QTest::addColumn<Json>("total");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        Json plain = pfTotal(500000);
        QTest::newRow("no hold, no cost") << plain << moneyText(500000, "RUB") << "Всего (RUB)" << QStringList{};
        Json held = pfTotal(500000);
        // The hold is added to the headline and the lock is not: 500000 + 20000 = 520000, while
        // the 7000 locked shows in its own line. The caption changes with the hold as well.
        held["pendingSettlement"] = 20000;
        held["pendingSettlementCount"] = 3;
        held["lockedValue"] = 7000;
        held["lockedCount"] = 1;
        QTest::newRow("hold and lock") << held << moneyText(520000, "RUB") << "Всего с учётом холда"
                                       << QStringList{"portfolio-line-hold", "portfolio-line-locked"};
        Json costed = pfTotal(500000, "USD");
        // The three cost fields bring three lines and leave the headline at the plain 500000. This
        // row is in dollars so that the caption's currency is checked with something other than
        // roubles.
        costed["investedCost"] = 40000;
        costed["costedValue"] = 42000;
        costed["costedCount"] = 4;
        QTest::newRow("costed copies")
            << costed << moneyText(500000, "USD") << "Всего (USD)"
            << QStringList{"portfolio-line-invested", "portfolio-line-if-sold", "portfolio-line-unrealised"};
    }
    void totalsPanel() {
        QFETCH(Json, total);
        QFETCH(QString, headline);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        PortfolioTotalPanel panel(PortfolioTotal::fromJson(total));
        auto* head = panel.findChild<MoneyHeadline*>(QStringLiteral("portfolio-headline"));
        QVERIFY(head);
        QCOMPARE(head->figure()->text(), headline);
        QVERIFY(showsText(&panel, caption));
        // The list is compared as a whole, so a line too many fails as surely as one missing, and
        // the row without extras must give an empty list.
        QCOMPARE(pfLineNames(&panel), lines);
        // Compares two truths instead of verifying one, so the note must be there with the
        // invested line and must be absent without it.
        QCOMPARE(panel.findChild<MoneyNote*>(QStringLiteral("portfolio-cost-note")) != nullptr,
                 lines.contains(QStringLiteral("portfolio-line-invested")));
    }

    // The unrealised profit carries its sign, colour and icon; the second currency shows with "≈".
    void unrealisedProfit_data() {
        QTest::addColumn<qint64>("costedValue");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QRgb>("colour");
        const MoneyStyle sign{false, true};
        // The invested cost is 40000 in all three rows, and the profit is the costed value less
        // that: 30000 - 40000 = -10000 here, +10000 in the next row.
        QTest::newRow("loss") << qint64(30000) << moneyText(-10000, "RUB", sign) << "trending_down" << QRgb(0xFFFF7591);
        QTest::newRow("gain") << qint64(50000) << moneyText(10000, "RUB", sign) << "trending_up" << QRgb(0xFF45E89A);
        // Zero is the edge case: 40000 - 40000 = 0 takes the icon and the colour of a gain, not a
        // neutral look of its own.
        QTest::newRow("even") << qint64(40000) << moneyText(0, "RUB", sign) << "trending_up" << QRgb(0xFF45E89A);
    }
    void unrealisedProfit() {
        QFETCH(qint64, costedValue);
        QFETCH(QString, amount);
        QFETCH(QString, icon);
        QFETCH(QRgb, colour);
        Json t = pfTotal(500000);
        t["investedCost"] = 40000;
        t["costedValue"] = costedValue;
        t["costedCount"] = 2;
        // The total names roubles and sends no second currency, yet this amount is expected in
        // dollars below.
        t["secondaryValue"] = 6000;
        PortfolioTotalPanel panel(PortfolioTotal::fromJson(t));
        const MoneyLine* line = pfLine(&panel, "portfolio-line-unrealised");
        QVERIFY(line);
        QCOMPARE(line->config().amount, amount);
        // value_or turns a missing icon into an empty string, so the comparison fails readably
        // instead of reading an empty optional.
        QCOMPARE(line->config().icon.value_or(QString()), icon);
        // The expected colour goes through the theme's shown(), as the panel's does. Both sides
        // are compared as rgba() because two QColor values can differ in their inner form while
        // giving the same pixels.
        QCOMPARE(line->config().color->rgba(), AppTheme::current().shown(colour).rgba());
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("portfolio-secondary"))->text(),
                 QString::fromUtf8("≈ ") + moneyText(6000, "USD"));
    }

    // The month and week lines carry their haircut, and the note counts the copies past demand;
    // only the given concentrations make badges.
    void realisablePanel() {
        RealisableTotal total = RealisableTotal::fromJson(pfRealisable("RUB"));
        Concentration big = Concentration::fromJson(
            Json{{"marketHashName", "AWP | Asiimov (Field-Tested)"}, {"currency", "RUB"}, {"count", 2},
                 {"bookValueMinor", 1894000}, {"sharePercent", 18.4}});
        RealisablePanel panel(total, {big});
        // The expected text is made by percentText from the same -8.2 that pfRealisable sends as
        // monthHaircutPercent.
        QCOMPARE(pfLine(&panel, "realisable-month")->config().extra.value_or(QString()), percentText(-8.2));
        QCOMPARE(pfLine(&panel, "realisable-month")->config().extraColor->rgba(), AppTheme::current().shown(0xFFFF7591).rgba());
        // The answer holds a haircut for the month and none for the week, so the week's line must
        // leave its extra text unset and not print a zero.
        QVERIFY(!pfLine(&panel, "realisable-week")->config().extra);
        QVERIFY(showsPart(&panel, QString::fromUtf8("Сверх нашего месячного спроса — 3 из 10 шт.")));
        // The fixture says 0 skins with unknown demand, and at zero that part of the note is left
        // out.
        QVERIFY(!showsPart(&panel, QString::fromUtf8("спрос не измерен")));
        const auto badges = panel.findChildren<KitBadge*>(QStringLiteral("concentration-badge"));
        QCOMPARE(badges.size(), 1);
        // The share of 18.4 is rounded to a whole percent here. The full amount and the number of
        // copies are in the tooltip, checked next.
        QCOMPARE(badges[0]->accessibleName(), QString::fromUtf8("AWP | Asiimov (Field-Tested) — 18%"));
        QCOMPARE(badges[0]->toolTip(),
                 QString::fromUtf8("AWP | Asiimov (Field-Tested): ") + moneyText(1894000, "RUB") + QString::fromUtf8(", 2 шт."));
        // The same total without concentrations: the badges come from the second argument and are
        // not worked out from the total.
        RealisablePanel none(total, {});
        QVERIFY(none.findChildren<KitBadge*>().isEmpty());
    }

    // A skin's unit and totals lines and their tooltips, by what the server knows of it.
    void skinRow_data() {
        QTest::addColumn<Json>("skin");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("totalsTip");
        // Unit line: 300000 / 3 = 100000 now against 80000 for the one costed copy, which is
        // +25,0%. Totals line: the net is costedValue less costedOutlay, 90000 - 80808 = 9192,
        // about 11.4% of the outlay. It concerns the costed copy alone, hence the "1 из 3" in the
        // text.
        Json partly = pfSkin("AK-47 | Redline (Field-Tested)", 300000, 3);
        partly["marketValue"] = 300000;
        partly["marketKnownCount"] = 3;
        partly["cost"] = 80000;
        partly["costedCount"] = 1;
        partly["costedValue"] = 90000;
        partly["costedOutlay"] = 80808;
        QTest::newRow("1 of 3 costed")
            << partly
            << QString::fromUtf8("сейчас ") + moneyText(100000, "RUB") + QString::fromUtf8(" · закупка ") +
                   moneyText(80000, "RUB") + QString::fromUtf8(" · +25,0%")
            << QString::fromUtf8("всего ") + moneyText(300000, "RUB") + QString::fromUtf8(" · вложено ") +
                   moneyText(80808, "RUB") + QString::fromUtf8(" (1 из 3) · чистыми ") +
                   moneyText(9192, "RUB", MoneyStyle{false, true}) + " (" + percentText(9192.0 / 80808 * 100) + ")"
            << QString::fromUtf8("Вложено и «чистыми» — по 1 из 3 шт.: у остальных цена закупки неизвестна. Чистыми");
        // Without marketValue the unit price is our own, 50000 / 10 = 5000, under another label.
        // Without a cost the totals line ends after the sum, while the tooltip still explains that
        // 0 of 10 copies are costed.
        Json ours = pfSkin("Kilowatt Case", 50000, 10);
        QTest::newRow("no market price, no cost")
            << ours << QString::fromUtf8("наша цена ") + moneyText(5000, "RUB") + QString::fromUtf8(" · закупка неизвестна")
            << QString::fromUtf8("всего ") + moneyText(50000, "RUB")
            << QString::fromUtf8("Вложено и «чистыми» — по 0 из 10 шт.: у остальных цена закупки неизвестна.");
        // The cost is the sum over the costed copies, so one copy cost 150000 / 2 = 75000 and the
        // gain is 100000 / 75000, about +33.3%. With both copies costed the "из" part is dropped.
        Json whole = pfSkin("AWP | Asiimov (Field-Tested)", 200000, 2);
        whole["cost"] = 150000;
        whole["costedCount"] = 2;
        // costedOutlay is not sent here, so the outlay of 151515 has to be derived from the cost.
        // The expected net and its percentage are taken from the model itself: this row checks how
        // they are written, not how they are worked out.
        QTest::newRow("all costed, no market price")
            << whole
            << QString::fromUtf8("наша цена ") + moneyText(100000, "RUB") + QString::fromUtf8(" · закупка ") +
                   moneyText(75000, "RUB") + QString::fromUtf8(" · ") + percentText(100000.0 / 75000 * 100 - 100)
            << QString::fromUtf8("всего ") + moneyText(200000, "RUB") + QString::fromUtf8(" · вложено ") +
                   moneyText(151515, "RUB") + QString::fromUtf8(" · чистыми ") +
                   moneyText(*PortfolioSkin::fromJson(whole).netIfSoldNow(), "RUB", MoneyStyle{false, true}) + " (" +
                   percentText(*PortfolioSkin::fromJson(whole).netIfSoldNowPercent()) + ")"
            << QString::fromUtf8("Чистыми — если продать сейчас");
    }
    void skinRow() {
        QFETCH(Json, skin);
        QFETCH(QString, unit);
        QFETCH(QString, totals);
        QFETCH(QString, totalsTip);
        // The last argument is the skin's share of the portfolio; with none given the row must
        // have no share badge, as the last check of this test confirms.
        PortfolioSkinRow row(_world->context(), PortfolioSkin::fromJson(skin), std::nullopt);
        QCOMPARE(pfSpanText(&row, "portfolio-skin-unit"), unit);
        QCOMPARE(pfSpanText(&row, "portfolio-skin-totals"), totals);
        // Just the start of the tooltip is fixed, so the table can tell the kinds of tooltip apart
        // without repeating the whole text.
        QVERIFY(row.findChild<SpanText*>(QStringLiteral("portfolio-skin-totals"))->toolTip().startsWith(totalsTip));
        const QString unitTip = row.findChild<SpanText*>(QStringLiteral("portfolio-skin-unit"))->toolTip();
        // Both sides are yes or no: the tooltip about the market price must appear when
        // marketValue was sent and must not appear otherwise.
        QCOMPARE(unitTip.startsWith(QString::fromUtf8("Сейчас — цена рынка")), skin.contains("marketValue"));
        QVERIFY(!row.findChild<KitBadge*>(QStringLiteral("portfolio-skin-share")));
    }

    // A tap on the row opens the skin's history; one on its icon, the sales chart.
    void tapsOpenHistoryAndChart() {
        PortfolioSheets sheets;
        _world->fixture->scope->get<SkinServicesSlot>().install(&sheets);
        QWidget host;
        host.resize(700, 200);
        auto* row = new PortfolioSkinRow(_world->context(), PortfolioSkin::fromJson(pfSkin("Kilowatt Case", 50000, 10)),
                                         std::nullopt, &host);
        // The host has no layout, so the row gets its size by hand, with the height it asks for at
        // that width. Left unsized, its children would not lie where the clicks below expect them.
        row->resize(700, row->heightForWidth(700));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* totals = row->findChild<SpanText*>(QStringLiteral("portfolio-skin-totals"));
        // The click lands on the text and not on bare row, which shows that the label lets the tap
        // through to the row.
        QTest::mouseClick(totals, Qt::LeftButton, {}, QPoint(4, totals->height() / 2));
        QCOMPARE(sheets.dives, QStringList{QStringLiteral("Kilowatt Case")});
        QVERIFY(sheets.charts.isEmpty());
        auto* chart = row->findChild<QWidget*>(QStringLiteral("portfolio-skin-chart"));
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->rect().center());
        QCOMPARE(sheets.charts, QStringList{QStringLiteral("Kilowatt Case")});
        // Still one entry: the tap on the icon must be used up there and not open the history as
        // well.
        QCOMPARE(sheets.dives.size(), 1);
        // The recorder is a local object and the world lives until cleanup, so the slot is emptied
        // before the recorder goes out of scope.
        _world->fixture->scope->get<SkinServicesSlot>().install(nullptr);
    }

    // The screen's list: totals, the realisable panel of the what-if answer, the stuck stock,
    // the failed accounts, account cards and skin rows with share badges of their own currency.
    void listShowsEverySection() {
        Json degraded = pfAccount("Склад", 200000);
        degraded["inventoryDegraded"] = true;
        // This account sends a locked count as well, so the single locked line expected below has
        // to belong to the other account.
        degraded["lockedCount"] = 2;
        Json locked = pfAccount("Основной", 300000);
        locked["lockedValue"] = 7000;
        locked["lockedCount"] = 2;
        locked["pendingSettlement"] = 1500;
        // One spelling serves the skin, its concentration and its row key. The badge is matched by
        // name, so a difference in any of them would lose it.
        const char* knife = "★ Karambit | Doppler (Factory New)";
        serve(pfAnswer({pfTotal(500000)}, {degraded, locked},
                       {pfSkin(knife, 400000, 1), pfSkin("P250 | Asiimov (Field-Tested)", 9000, 3, "USD"),
                        pfSkin("AK-47 | Slate (Field-Tested)", 100000, 4)},
                       {failedJson("x", "Денис"), failedJson("y", "Ира")}),
              pfWhatIf({pfRealisable("RUB")},
                       {Json{{"marketHashName", knife}, {"currency", "RUB"}, {"sharePercent", 18.4}},
                        Json{{"marketHashName", "P250 | Asiimov (Field-Tested)"}, {"currency", "RUB"}, {"sharePercent", 40}}}),
              pfStuck(3));
        // tall enough for every row to be made
        _world->navigator->resize(1280, 3000);
        open();
        // Polled, because the panel comes from a side report and the list may be laid out a little
        // after that report has ended. The checks below rely on this wait.
        QTRY_VERIFY(shownChild<QWidget>(body(), "portfolio-realisable-RUB"));
        QVERIFY(shownChild<QWidget>(body(), "portfolio-total-RUB"));
        QVERIFY(_screen->stuck() && _screen->stuck()->isVisibleTo(_screen));
        // The panels keep to 620 px and get the height they need there: nothing is cut.
        for (const char* name : {"portfolio-total-RUB", "portfolio-realisable-RUB"}) {
            QWidget* panel = shownChild<QWidget>(body(), QString::fromLatin1(name));
            QVERIFY2(panel->width() <= 620, name);
            QVERIFY2(panel->height() >= panel->heightForWidth(panel->width()), name);
        }
        QCOMPARE(shownChild<QLabel>(body(), "portfolio-failed")->text(), QString::fromUtf8("Не удалось оценить: Денис, Ира"));
        QCOMPARE(shownChildren<QWidget>(body(), "portfolio-account").size(), 2);
        // An unread inventory takes the locked line's place.
        QCOMPARE(shownChildren<QWidget>(body(), "portfolio-account-degraded").size(), 1);
        QCOMPARE(shownChildren<QLabel>(body(), "portfolio-account-locked").size(), 1);
        QCOMPARE(shownChild<QLabel>(body(), "portfolio-account-locked")->text(),
                 QString::fromUtf8("в т.ч. под трейд-локом ") + moneyText(7000, "RUB") + QString::fromUtf8(" · 2 шт."));
        QCOMPARE(shownChild<QLabel>(body(), "portfolio-account-hold")->text(),
                 QString::fromUtf8("+ ") + moneyText(1500, "RUB") + QString::fromUtf8(" в холде"));
        QCOMPARE(shownChildren<PortfolioSkinRow>(body(), "portfolio-skin").size(), 3);
        // Three results are kept apart: the badge's text, an empty string for a row without a
        // badge, and "no row". Without the last, a row that was never made would pass the checks
        // that expect no badge.
        const auto share = [this](const char* name, const char* currency) -> QString {
            // A row's key is the name, the separator U+001F and the currency, so the same skin
            // held in two currencies gets two rows.
            QWidget* row = _screen->rows()->rowWidget(QString::fromUtf8(name) + QChar(0x1F) + QString::fromLatin1(currency));
            if (!row) return QStringLiteral("no row");
            auto* badge = row->findChild<KitBadge*>(QStringLiteral("portfolio-skin-share"));
            return badge ? badge->accessibleName() : QString();
        };
        QCOMPARE(_screen->rows()->indexOf(QString::fromUtf8(knife) + QChar(0x1F) + QStringLiteral("RUB")), 0);
        QCOMPARE(share(knife, "RUB"), QString::fromUtf8("18% портфеля"));
        // Listed under roubles only: the dollar skin carries no badge.
        QCOMPARE(share("P250 | Asiimov (Field-Tested)", "USD"), QString());
        QCOMPARE(share("AK-47 | Slate (Field-Tested)", "RUB"), QString());
        QVERIFY(showsText(body(), QString::fromUtf8("По аккаунтам")));
        QVERIFY(showsText(body(), QString::fromUtf8("Самое ценное")));
        // The side reports are asked only after the portfolio answered, and unforced.
        QCOMPARE(forced(kWhatIfPath, "fresh"), 0);
    }

    // Thousands of skins: only the rows near the view are made, each share kept to its skin.
    void manySkinsMakeOnlyTheRowsInView() {
        std::vector<Json> skins;
        // The temporary string behind qPrintable lives until the end of the full expression, and
        // pfSkin has copied the name into the JSON by then.
        for (int i = 0; i < 3000; ++i) skins.push_back(pfSkin(qPrintable(QStringLiteral("Skin %1").arg(i)), 1000 + i, 1));
        skins.push_back(pfSkin("Skin 0", 5, 1));  // the same name twice stays two rows
        serve(pfAnswer({pfTotal(500000)}, {}, std::move(skins)),
              pfWhatIf({}, {Json{{"marketHashName", "Skin 0"}, {"currency", "RUB"}, {"sharePercent", 250}}}));
        open();
        // 3000 skins and the repeated one: the count covers rows that have no widget yet.
        QCOMPARE(_screen->rows()->count(), 3001);
        QVERIFY(_screen->rows()->madeCount() > 0);
        // A loose ceiling, not the exact number in view: it is there to catch a list that makes
        // all of its 3001 rows.
        QVERIFY(_screen->rows()->madeCount() < 60);
        const QString key = QStringLiteral("Skin 0") + QChar(0x1F) + QStringLiteral("RUB");
        // The first row of a name and currency keeps the plain key; the repeated one gets a
        // further separator and "1". It was added last, so it sits at index 3000.
        QCOMPARE(_screen->rows()->indexOf(key + QChar(0x1F) + QStringLiteral("1")), 3000);
        auto* first = _screen->rows()->rowWidget(key);
        QVERIFY(first);
        // a share past 100 % reads as sent
        QCOMPARE(first->findChild<KitBadge*>(QStringLiteral("portfolio-skin-share"))->accessibleName(),
                 QString::fromUtf8("250% портфеля"));
    }

    // The account's inventory warning in English names the market's host.
    void degradedAccountInEnglish() {
        // Set before the screen is built, so its texts are made in English from the start; cleanup
        // sets Russian again.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        Json degraded = pfAccount("Stock", 200000);
        degraded["inventoryDegraded"] = true;
        // There are no totals, but one account is enough to keep the screen out of the empty view,
        // so the account's card can be checked alone.
        serve(pfAnswer({}, {degraded}));
        open();
        auto* text = shownChild<ClampedText>(body(), "portfolio-account-degraded-text");
        QVERIFY(text);
        QCOMPARE(text->text(), QString::fromUtf8("Some data unavailable — market.csgo.com's inventory read failed for this "
                                                 "account, so unlisted copies may not be counted"));
        QVERIFY(showsText(body(), QStringLiteral("By account")));
    }

    // Totals, accounts and failures all empty: the empty view, even with skins sent.
    void emptyEvenWithSkins() {
        serve(pfAnswer({}, {}, {pfSkin("Kilowatt Case", 50000, 10)}));
        // Passing this wait also shows that both side reports are asked when the portfolio turns
        // out to be empty.
        open();
        auto* empty = qobject_cast<EmptyState*>(body());
        QVERIFY(empty);
        QCOMPARE(empty->title(), QString::fromUtf8("Портфель пока пуст"));
    }

    // A failed load shows the failed view over what was shown, keeps the side reports in the
    // state, and Retry loads unforced; a failed side report is silent.
    void failuresAndRetry() {
        // One reply is used per request, in this order: the first load succeeds, the load started
        // below gets the 502, and Retry gets 700000.
        _world->server->answerSequence("GET", kPortfolioPath,
                                       {Reply::json(pfAnswer({pfTotal(500000)})),
                                        Reply::json(errorJson("down", "Маркет не отвечает"), 502),
                                        Reply::json(pfAnswer({pfTotal(700000)}))});
        // Two replies are enough for three portfolio loads, because the failed one asks for no
        // side reports. The 500 therefore goes to Retry, which is what the last checks need.
        _world->server->answerSequence("GET", kWhatIfPath,
                                       {Reply::json(pfWhatIf({pfRealisable("RUB")})),
                                        Reply::json(errorJson("down", "нет"), 500)});
        _world->server->answerJson("GET", kStuckPath, errorJson("down", "нет"), 500);
        open();
        QVERIFY(shownChild<QWidget>(body(), "portfolio-realisable-RUB"));
        QVERIFY(!_screen->stuck());
        launch(_screen->load());
        QTRY_VERIFY(qobject_cast<EmptyState*>(body()));
        auto* failed = qobject_cast<EmptyState*>(body());
        QCOMPARE(failed->title(), QString::fromUtf8("Не удалось загрузить портфель"));
        QVERIFY(showsText(failed, QString::fromUtf8("Маркет не отвечает")));
        // The failed view covers the list, but the what-if answer is still held, so it can be
        // shown again after Retry.
        QVERIFY(_screen->whatIfSell().has_value());
        // A new spy, so that the two endings counted below belong to Retry and not to the first
        // load.
        QSignalSpy sides(_screen.data(), &PortfolioScreen::sideEnded);
        test::click(qobject_cast<QAbstractButton*>(failed->action()));
        QTRY_COMPARE(sides.count(), 2);
        QVERIFY(shownChild<QWidget>(body(), "portfolio-total-RUB"));
        // The what-if failed this time: the earlier answer stays.
        QVERIFY(shownChild<QWidget>(body(), "portfolio-realisable-RUB"));
        // Zero over all three loads of this test, Retry included.
        QCOMPARE(forced(kPortfolioPath, "force"), 0);
    }

    // The refresh is off while a load is open; it forces the portfolio and the what-if, while
    // a pull and a return to the foreground do not.
    void refreshForcesPullAndResumeDoNot() {
        // The reply is held at the server until it is released, which keeps the first load open
        // long enough to look at the loading state.
        _world->server->answerSequence("GET", kPortfolioPath, {Reply::json(pfAnswer({pfTotal(500000)})).held("first")});
        _world->server->answerJson("GET", kWhatIfPath, pfWhatIf({}));
        _world->server->answerJson("GET", kStuckPath, pfStuck(0));
        // Done by hand instead of through open(), whose wait for the side reports could not end
        // while the portfolio is held.
        auto* screen = new PortfolioScreen(_world->context());
        QSignalSpy sides(screen, &PortfolioScreen::sideEnded);
        _screen = _world->show(screen, QStringLiteral("PortfolioScreen"));
        QTRY_COMPARE(_world->server->heldCount("first"), 1);
        QVERIFY(!_screen->refreshButton()->isEnabled());
        QVERIFY(qobject_cast<SkeletonCardList*>(body()));
        // The sequence above holds a single reply, so this standing answer has to be in place for
        // the three loads that follow.
        _world->server->answerJson("GET", kPortfolioPath, pfAnswer({pfTotal(500000)}));
        _world->server->release("first");
        QTRY_COMPARE(sides.count(), 2);
        QVERIFY(_screen->refreshButton()->isEnabled());
        test::click(_screen->refreshButton());
        // Checked at once, without polling: the button must go off within the click itself, or a
        // second click could start another forced load.
        QVERIFY(!_screen->refreshButton()->isEnabled());
        // The spy is never cleared and each load adds two endings: 2 after the first load, 4 after
        // the button, 6 after the pull, 8 after the return.
        QTRY_COMPARE(sides.count(), 4);
        QCOMPARE(forced(kPortfolioPath, "force"), 1);
        QCOMPARE(forced(kWhatIfPath, "fresh"), 1);
        // Emits the scroll area's own signal in place of a real pull gesture.
        Q_EMIT _screen->scroll()->refreshRequested();
        QTRY_COMPARE(sides.count(), 6);
        QTRY_VERIFY(!_screen->scroll()->isRefreshing());
        launch(_screen->onResumeRefresh());
        QTRY_COMPARE(sides.count(), 8);
        // Four requests: the first load, the button, the pull and the return. Just one of them is
        // forced, so the counts below must still read 1.
        QTRY_COMPARE(_world->server->count("GET", kPortfolioPath), 4);
        QCOMPARE(forced(kPortfolioPath, "force"), 1);
        QCOMPARE(forced(kWhatIfPath, "fresh"), 1);
        QVERIFY(_screen->resume());
    }

    // Two loads in quick succession: the older answer arriving last changes nothing, and its
    // side reports are never asked.
    void newestLoadWins() {
        serve(pfAnswer({pfTotal(100000)}));
        open();
        // The replies go out by order of arrival, so the older load gets the held 200000 and the
        // newer one gets 300000 at once.
        _world->server->answerSequence("GET", kPortfolioPath,
                                       {Reply::json(pfAnswer({pfTotal(200000)})).held("old"),
                                        Reply::json(pfAnswer({pfTotal(300000)}))});
        launch(_screen->load());
        // Makes sure the older request has reached the server and taken the held reply before the
        // second load starts; otherwise the two could swap answers.
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        QSignalSpy sides(_screen.data(), &PortfolioScreen::sideEnded);
        launch(_screen->load());
        QTRY_COMPARE(sides.count(), 2);
        QCOMPARE(_screen->totals().front().value, qint64(300000));
        // These spies start after the newer load has ended, so a loaded signal counted here could
        // come from the older one alone.
        QSignalSpy loads(_screen.data(), &PortfolioScreen::loaded);
        QSignalSpy dropped(_screen.data(), &PortfolioScreen::loadDropped);
        _world->server->release("old");
        // The dropped signal gives a definite moment to wait for. Without it, a check that nothing
        // changed could run before the old answer had even arrived.
        QTRY_COMPARE(dropped.count(), 1);
        QCOMPARE(loads.count(), 0);
        QCOMPARE(_screen->totals().front().value, qint64(300000));
        // Two requests: one from open() and one from the winning load. A third would mean that the
        // dropped load had asked for its side reports.
        QTRY_COMPARE(_world->server->count("GET", kWhatIfPath), 2);
        QTRY_COMPARE(_world->server->count("GET", kStuckPath), 2);
    }

    // The inner section "portfolio" opens the screen, as an answer's step and the now feed do.
    void sectionOpensTheScreen() {
        serve(pfAnswer({}));
        const AppLocalizationsRu texts;
        const auto app = shellAppById(shellInnerApps(texts), QStringLiteral("portfolio"));
        QVERIFY(app);
        // The builder returns a page without a parent here, so the unique_ptr deletes it at the
        // end of the test.
        std::unique_ptr<QWidget> page(app->builder(_world->context()));
        QVERIFY(qobject_cast<PortfolioScreen*>(page.get()));
    }
};

// The .moc include has to stay after the class: a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
QUANDREL_TEST(TstPortfolioScreen);
#include "tst_portfolio_screen.moc"

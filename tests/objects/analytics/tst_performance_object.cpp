// The performance object over the fake server: the windows and their cache, the five requests
// with only the first required, the figures and notes of the weekly total, the earning and
// restock rows, the folds and their conditions, the rows' buttons, badges and hints, the hour
// histogram, the focus that opens a fold, and answers of the wrong shape.
#include <QtTest>

#include "demo_answers.h"
#include "kept_parts.h"
#include "objects/analytics/performance_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/overview/report_fixture.h"
#include "platform/launcher.h"
#include "shell/cards/object_focus.h"
#include "shell/chat/kit/compact_objects.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

QString pfU8(const char* text) { return QString::fromUtf8(text); }

// Without a profit the key is left out altogether, which makes it unknown and not zero. The
// fractions are there for the rounding in the row's pace: 2.25 a week is shown as 2,3 and 9.6 days
// as 10.
Json pfSkin(const std::string& name, std::optional<qint64> profit, const char* verdict = "hold") {
    Json s = Json::object();
    s["marketHashName"] = name;
    s["currency"] = "RUB";
    s["sales"] = 4;
    s["salesPerWeek"] = 2.25;
    s["listed"] = 3;
    s["daysOfStock"] = 9.6;
    if (profit) s["profitPerWeek"] = *profit;
    s["verdict"] = verdict;
    return s;
}

// The pricing power and the hours are empty, so a test that wants those folds fills them in
// itself. The summary is fixed and not worked out from the skins: seven dead copies are reported
// even when the list holds no dead skin.
Json pfReport(Json skins, qint64 total = 100000) {
    Json r = Json::object();
    r["skins"] = std::move(skins);
    r["pricingPower"] = Json::array();
    r["salesByHour"] = Json::array();
    r["summary"] = Json::object({{"totalProfitPerWeek", total}, {"skinsEarning", 2}, {"skinsDead", 1},
                                 {"deadCopies", 7}, {"buyMore", 3}});
    return r;
}

// The ceiling is the one price that varies, because the rows and hints show it and the tests tell
// two suggestions apart by it.
Json pfSuggestion(const std::string& name, qint64 ceiling) {
    return Json::object({{"marketHashName", name}, {"currency", "RUB"}, {"avgSaleAsk", 90000}, {"maxBuyPrice", 70000},
                         {"salesPerWeek", 3.5}, {"lisCeilingMinor", ceiling}});
}

// The number of dead copies decides whether the fold about idle stock appears: 2 gives it and 0
// does not, although the frozen sum stays the same.
Json pfCapital(qint64 deadCopies) {
    Json c = Json::object();
    c["currency"] = "RUB";
    c["idle"] = Json::object({{"currency", "RUB"}, {"frozenMinor", 50000}, {"deadCopies", deadCopies}, {"deadSkins", 1}});
    c["forecastRevenueMinor"] = 400000;
    c["forecastProfitMinor"] = 61000;
    c["stockouts"] = Json::array();
    c["gaps"] = Json::array();
    return c;
}

// A missing strip gives an empty list, so a test can ask for no figures without caring whether the
// strip is absent or just has nothing in it.
QList<FigureParts> pfFigures(const QWidget& o) {
    auto* strip = o.findChild<FigureStrip*>(QStringLiteral("object-figures"));
    return strip ? strip->parts() : QList<FigureParts>{};
}

// Null when the fold was not made, which is how the tests check a condition that leaves a fold
// out. A closed fold is still found.
ObjectFold* pfFold(const QWidget& o, const char* id) {
    return o.findChild<ObjectFold*>(QStringLiteral("object-fold-") + QString::fromLatin1(id));
}

QWidget* pfRow(const QWidget& o, const QString& key) { return o.findChild<QWidget*>(key); }

// A missing row or label reads as empty text, so one comparison covers both a line with given
// words and a line that must not be there.
QString pfLine(const QWidget* row, const char* name) {
    auto* l = row ? row->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QString();
}

// Gives 0 for a missing row or label, so a colour check does not follow a null pointer.
QRgb pfColour(const QWidget* row, const char* name) {
    auto* l = row ? row->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return l ? l->palette().color(QPalette::WindowText).rgba() : 0;
}

}  // namespace

// Most tests here give the server its answers with answerAll(), replace the one answer they are
// about, and then call shown(), which returns after the first load has ended. Later loads, started
// by choose() or load(), need a loaded spy of their own. Qt Test runs init() and cleanup() around
// every data row, so answers and recorded requests have to be set up again in each.
class TstPerformanceObject final : public QObject {
    Q_OBJECT
    test::ReportFixture _f;

    // root owns the widgets and object merely points into them, so object is good only while this
    // struct lives. With no focus both are the same widget.
    struct Shown {
        std::unique_ptr<QWidget> root;
        PerformanceObject* object = nullptr;
    };
    // Creates the object, loads it and hands it back drawn. A null object means the load did not
    // end in time, so callers check that before anything else.
    Shown shown(int days = 30, const QString& focus = {}) {
        auto* object = new PerformanceObject(_f.context(), nullptr, days);
        Shown s;
        s.object = object;
        if (focus.isEmpty()) s.root.reset(object);
        else s.root = std::make_unique<ObjectFocus>(focus, object);
        // Connected before show(), so that no loaded signal is missed, however early it comes.
        QSignalSpy loaded(object, &PerformanceObject::loaded);
        // A fixed size makes the layout the same for each test, which matters where the places of
        // two rows are compared.
        s.root->resize(900, 2400);
        s.root->show();
        // The empty result stands in for a QVERIFY, which cannot be used here: its macro returns
        // without a value, and this function has to return one. The half-built widgets are deleted
        // with s.
        if (!loaded.wait(10000)) return {};
        test::settleRedraws();
        return s;
    }
    // Every optional part answered (each may be changed after).
    void answerAll(const Json& performance, const Json& restock = Json::object({{"suggestions", Json::array()}}),
                   const Json& capital = pfCapital(2)) {
        _f.server().answerJson("GET", "/accounts/performance", performance);
        _f.server().answerJson("GET", "/accounts/restock", restock);
        _f.server().answerJson("GET", "/accounts/capital", capital);
        _f.server().answerJson("GET", "/accounts/elasticity", test::demoAnswers().at("GET /accounts/elasticity"));
        _f.server().answerJson("GET", "/accounts/decisions", test::demoAnswers().at("GET /accounts/decisions"));
    }
    // Lists the days parameter of every request to one path, in the order they came. The length
    // shows how often a report was asked for and the values show for which window.
    QStringList asked(const char* path) {
        QStringList out;
        for (const test::RecordedRequest& r : _f.server().requests())
            if (r.path == QLatin1String(path)) out << r.queryValue(QStringLiteral("days")).value_or(QString());
        return out;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // Each window asks its own reports; the decisions are always of 60 days. A window shown
    // again shows its kept report at once, and its own chip does nothing.
    void windows() {
        // The path is 30, 7, 30 and 30 again. The first two ask the server, the third is served
        // from what was kept, and the last must do nothing.
        answerAll(pfReport(Json::array({pfSkin("A", 5000)})));
        Shown s = shown(30);
        QVERIFY(s.object);
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("perf-period-30"))->selected());
        QVERIFY(pfFigures(*s.object).value(0).caption.startsWith(pfU8("Прибыль в неделю · окно 30")));
        QSignalSpy loaded(s.object, &PerformanceObject::loaded);
        s.object->choose(7);
        // Nothing is kept for 7 days yet, so the report is empty until its answers are in. The one
        // for 30 days must not stand in under the chip for 7.
        QVERIFY(!s.object->report());
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QVERIFY(s.object->report());
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("perf-period-7"))->selected());
        QCOMPARE(asked("/accounts/performance"), (QStringList{"30", "7"}));
        QCOMPARE(asked("/accounts/restock"), (QStringList{"30", "7"}));
        QCOMPARE(asked("/accounts/capital"), (QStringList{"30", "7"}));
        QCOMPARE(asked("/accounts/elasticity"), (QStringList{"30", "7"}));
        // The span is fixed at 60 days, but the request is still repeated for each window, hence
        // two entries.
        QCOMPARE(asked("/accounts/decisions"), (QStringList{"60", "60"}));
        s.object->choose(30);
        // Checked with no wait in between: the kept report has to be there when choose() returns.
        QVERIFY(s.object->report());
        // Whatever choose(30) started must be over first. Only from rest does the next check show
        // that choosing the current window starts nothing.
        QTRY_VERIFY(!s.object->busy());
        s.object->choose(30);
        QVERIFY(!s.object->busy());
        // Still two requests after coming back to 30, so the return was answered by the cache.
        QCOMPARE(asked("/accounts/performance"), (QStringList{"30", "7"}));
    }

    // A window left while its load runs finishes into the cache only.
    void reportOfALeftWindowIsNotShown() {
        answerAll(pfReport(Json::array({pfSkin("A", 5000)})));
        // Replaces the performance answer with one that depends on the window. The skin's name
        // tells which window a report came from, and only the one for 30 days is held back.
        _f.server().on("GET", QStringLiteral("/accounts/performance"), [](const test::RecordedRequest& r) {
            const bool thirty = r.queryValue(QStringLiteral("days")) == QStringLiteral("30");
            const test::Reply reply = test::Reply::json(pfReport(Json::array({pfSkin(thirty ? "Thirty" : "Ninety", 5000)})));
            return thirty ? reply.held("thirty") : reply;
        });
        // Built by hand because shown() waits for a finished load, and the first one here cannot
        // finish while its answer is held.
        auto* object = new PerformanceObject(_f.context());
        std::unique_ptr<QWidget> root(object);
        QSignalSpy loaded(object, &PerformanceObject::loaded);
        root->show();
        // The request for 30 days must be under way before the window changes, or there would be
        // no running load to leave behind.
        QTRY_COMPARE(_f.server().heldCount("thirty"), 1);
        object->choose(90);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(object->report()->performance.skins.front().marketHashName, QStringLiteral("Ninety"));
        _f.server().release("thirty");
        // The first signal came from the window of 90 days. The second says that the load for 30
        // has ended too, which makes the checks below meaningful: by now it has had its chance to
        // overwrite what is shown.
        QTRY_COMPARE(loaded.count(), 2);
        QCOMPARE(object->days(), 90);
        QCOMPARE(object->report()->performance.skins.front().marketHashName, QStringLiteral("Ninety"));
        // The late report is not thrown away: it lies in the cache under its own window, ready for
        // a return to 30 days.
        QVERIFY(_f.cache().peek<PerformanceBundle>(PerformanceObject::cacheKey(30)));
    }

    // Only the performance answer is required: each other one failing leaves its part out.
    void optionalPartsFailAlone_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fold");
        QTest::newRow("elasticity") << "/accounts/elasticity" << "perf-elasticity";
        QTest::newRow("capital") << "/accounts/capital" << "perf-forecast";
        QTest::newRow("decisions") << "/accounts/decisions" << "perf-decisions";
        QTest::newRow("restock") << "/accounts/restock" << "";
    }
    void optionalPartsFailAlone() {
        QFETCH(QString, path);
        QFETCH(QString, fold);
        answerAll(pfReport(Json::array({pfSkin("A", 5000)})),
                  Json::object({{"suggestions", Json::array({pfSuggestion("B", 60000)})}, {"note", "x"}}));
        // Given after answerAll(), so it replaces the good answer for this one path and leaves the
        // rest as they were.
        _f.server().answerJson("GET", path, Json::object({{"message", "nope"}}), 500);
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(!s.object->failed());
        for (const char* id : {"perf-elasticity", "perf-forecast", "perf-decisions", "perf-idle"}) {
            // The capital answer feeds two folds, the forecast and the idle stock, so when it
            // fails both must be gone.
            const bool gone = QLatin1String(id) == fold || (fold == QLatin1String("perf-forecast") &&
                                                            QLatin1String(id) == QLatin1String("perf-idle"));
            // Checks both ways: the fold of the failed request is missing, and the folds of all
            // the others are still there.
            QCOMPARE(pfFold(*s.object, id) == nullptr, gone);
        }
        // B is not among the skins, so its suggestion has a row of its own, which must be absent
        // exactly when the restock request failed.
        QCOMPARE(pfRow(*s.object, QStringLiteral("perf-restock-B")) == nullptr, path == QLatin1String("/accounts/restock"));
    }

    void performanceFailure() {
        answerAll(Json::object());
        _f.server().answerJson("GET", "/accounts/performance", Json::object({{"message", "Сервер занят"}}), 503);
        // loaded is emitted for a failed load too. That is why shown() returns an object here, and
        // the failure has to be asked for separately.
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(s.object->failed());
        QVERIFY(test::reportShowsStarting(s.object, pfU8("Отчёт не загрузился")));
        QVERIFY(pfFigures(*s.object).isEmpty());
    }

    // Twenty earners: fifteen rows; the suggestion for the sixteenth is a row of its own, the
    // one for the first stays inside its row; a name given twice keeps its place, last values.
    void earnersAndRestockRows() {
        Json skins = Json::array();
        // The profits rise from 1000 to 20000, so Earner 1 is the poorest. The rows are still
        // Earner 1 to 15: the answer's order decides and nothing is sorted by profit here.
        for (int i = 1; i <= 20; ++i) skins.push_back(pfSkin("Earner " + std::to_string(i), 1000 * i));
        // A skin with a loss is no earner and gets no row in this part, whatever its place in the
        // list.
        skins.push_back(pfSkin("Loser", -500));
        // Four suggestions for three names. Earner 1 has a skin row to sit in, Earner 16 is past
        // the fifteen and Only here is in no list of skins, so the last two need rows of their
        // own.
        Json sugs = Json::array({pfSuggestion("Earner 1", 11000), pfSuggestion("Earner 16", 16000),
                                 pfSuggestion("Only here", 1000), pfSuggestion("Earner 16", 16500)});
        answerAll(pfReport(skins), Json::object({{"suggestions", sugs}, {"note", "Склад на исходе"}}));
        Shown s = shown();
        QVERIFY(s.object);
        int rows = 0;
        for (QWidget* w : s.object->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("perf-skin-"))) ++rows;
        QCOMPARE(rows, 15);
        QVERIFY(!pfRow(*s.object, QStringLiteral("perf-skin-Earner 16")));
        QVERIFY(!pfRow(*s.object, QStringLiteral("perf-skin-Loser")));
        QVERIFY(!pfRow(*s.object, QStringLiteral("perf-restock-Earner 1")));
        QWidget* first = pfRow(*s.object, QStringLiteral("perf-skin-Earner 1"));
        // The skin has no buyNow, so the ceiling in the hint comes from the suggestion: 11000.
        QCOMPARE(pfLine(first, "perf-hint"), pfU8("На lis-skins брать до ") + moneyText(11000, "RUB"));
        // Its verdict is hold, so the buy button is there because of the suggestion.
        QVERIFY(first->findChild<QWidget*>(QStringLiteral("perf-buy")));
        QWidget* sixteenth = pfRow(*s.object, QStringLiteral("perf-restock-Earner 16"));
        QVERIFY(sixteenth);
        // 16500 comes from the second suggestion for this name, which overwrote the 16000 of the
        // first.
        QCOMPARE(pfLine(sixteenth, "perf-ceiling"), moneyText(16500, "RUB"));
        // Restock rows in the suggestions' order, the twice-given name in its first place.
        QList<QWidget*> restock;
        for (QWidget* w : s.object->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("perf-restock-"))) restock << w;
        QCOMPARE(restock.size(), 2);
        // findChildren() follows the tree of objects and not the screen, so the places on screen
        // are compared as well.
        QVERIFY(restock[0]->y() < restock[1]->y());
        QCOMPARE(restock[0]->objectName(), QStringLiteral("perf-restock-Earner 16"));
        QVERIFY(test::reportShows(s.object, pfU8("Склад на исходе")));
        // The line about no earning skins belongs to an empty list and must not stand beside rows.
        QVERIFY(!test::reportShows(s.object, pfU8("За это окно скинов с прибылью нет.")));
    }

    // A refresh refills the report in place: a part whose figures stay keeps its widget, a changed
    // one is made anew on its own.
    void refreshKeepsUnchangedParts_data() {
        // Each row changes one number of the second answers and lists which widgets must be new
        // and which the same. A part in neither list is not checked, such as the figures in the
        // row about one skin's profit.
        QTest::addColumn<QString>("change");  // none: the same answers again
        QTest::addColumn<QStringList>("remade");
        QTest::addColumn<QStringList>("kept");
        const QString one = QStringLiteral("perf-skin-Earner 1");
        const QString two = QStringLiteral("perf-skin-Earner 2");
        const QString forecast = QStringLiteral("object-fold-perf-forecast");
        const QString decisions = QStringLiteral("object-fold-perf-decisions");
        QTest::newRow("the same answers") << "" << QStringList{}
                                          << QStringList{"object-figures", one, two, forecast, decisions};
        // The number of skins to restock appears in the figure strip, so the strip alone changes
        // and the skin rows stay.
        QTest::newRow("skins to restock") << "buyMore" << QStringList{"object-figures"}
                                          << QStringList{one, two, forecast, decisions};
        QTest::newRow("one skin's profit") << "profit" << QStringList{two} << QStringList{one, forecast, decisions};
        QTest::newRow("next week's profit") << "forecast" << QStringList{forecast}
                                            << QStringList{"object-figures", one, two, decisions};
    }
    void refreshKeepsUnchangedParts() {
        QFETCH(QString, change);
        QFETCH(QStringList, remade);
        QFETCH(QStringList, kept);
        Json report = pfReport(Json::array({pfSkin("Earner 1", 1000), pfSkin("Earner 2", 2000)}));
        Json capital = pfCapital(2);
        answerAll(report, Json::object({{"suggestions", Json::array()}}), capital);
        Shown s = shown();
        QVERIFY(s.object);
        // Notes the widgets of both lists before the refresh. It has to come after shown(), when
        // they exist, and before the second load, which may replace them.
        const test::PartsBefore before(s.object, remade + kept);
        if (change == QLatin1String("buyMore")) report["summary"]["buyMore"] = 4;
        // Index 1 is Earner 2, whose profit goes from 2000 to 2500. Earner 1 gets the same values
        // again and must keep its widget.
        if (change == QLatin1String("profit")) report["skins"][1]["profitPerWeek"] = 2500;
        if (change == QLatin1String("forecast")) capital["forecastProfitMinor"] = 64000;
        answerAll(report, Json::object({{"suggestions", Json::array()}}), capital);
        QSignalSpy loaded(s.object, &PerformanceObject::loaded);
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // The result is a text, so a failure prints which parts went wrong and not just that one
        // did.
        QCOMPARE(before.miss(kept, remade), QString());
    }

    void nothingEarns() {
        // Neither a profit of zero nor an unknown one makes an earner, so both skins are left out
        // and the line about it appears.
        answerAll(pfReport(Json::array({pfSkin("Flat", 0), pfSkin("Unknown", std::nullopt)})));
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(test::reportShows(s.object, pfU8("За это окно скинов с прибылью нет.")));
    }

    // The row's right side and lines: the restock button or the badge, the pace, the profit
    // line, the buy hint.
    void skinRows_data() {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("buyNow");  // "", "worth" or "not"
        QTest::addColumn<bool>("suggested");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<uint>("badgeColour");
        QTest::addColumn<QString>("hint");
        // The ceiling is the 80000 of buyNow and not the 70000 of the suggestion, so when both are
        // given buyNow decides the hint. The 12.2 percent is shown as +12%.
        const QString worth = pfU8("Сейчас выгодно: Waxpeer +12% · на lis-skins брать до ") + moneyText(80000, "RUB");
        const QString notWorth = pfU8("Сейчас покупать невыгодно: продаётся ~") + moneyText(95000, "RUB") +
                                 pfU8(", на lis-skins окупается только до ") + moneyText(80000, "RUB");
        // The verdict to buy more gives the button by itself: there is no suggestion, and buying
        // now is not worth it. The hint still warns about the price.
        QTest::newRow("buy more, not worth buying now")
            << "buy_more" << "not" << false << true << "" << 0u << notWorth;
        QTest::newRow("hold, suggested, worth buying") << "hold" << "worth" << true << true << "" << 0u << worth;
        // Unlike the verdict, a suggestion does not carry the button when buying now is not worth
        // it. The row goes back to the badge for hold, and the hint gives the reason.
        QTest::newRow("hold, suggested, not worth buying")
            << "hold" << "not" << true << false << pfU8("Держать") << uint(objtone::grey) << notWorth;
        QTest::newRow("stop") << "stop" << "" << false << false << pfU8("Не брать") << uint(objtone::danger) << "";
        QTest::newRow("reduce") << "reduce" << "" << false << false << pfU8("Сократить") << uint(objtone::warning) << "";
        // A verdict the panel does not know is treated as hold, in grey, so a new word from the
        // server neither blanks the row nor shows raw.
        QTest::newRow("an unknown verdict holds")
            << "sell_everything" << "" << false << false << pfU8("Держать") << uint(objtone::grey) << "";
    }
    void skinRows() {
        QFETCH(QString, verdict);
        QFETCH(QString, buyNow);
        QFETCH(bool, suggested);
        QFETCH(bool, button);
        QFETCH(QString, badge);
        QFETCH(uint, badgeColour);
        QFETCH(QString, hint);
        // The temporary string lives until the end of this statement, so the pointer from c_str()
        // is good for the whole call.
        Json skin = pfSkin("Row", 12000, verdict.toStdString().c_str());
        skin["netMarginPct"] = 14.25;
        skin["marketSalesPerWeek"] = 40.4;
        skin["costEstimated"] = true;
        if (!buyNow.isEmpty()) {
            // The ceiling differs from that of the suggestion below, 80000 against 70000, so the
            // hint shows which of the two was used.
            skin["buyNow"] = Json::object({{"saleMinor", 95000}, {"bestVenue", "waxpeer"}, {"bestPercent", 12.2},
                                           {"lisCeilingMinor", 80000}, {"worthBuying", buyNow == QLatin1String("worth")}});
        }
        const Json restock = Json::object(
            {{"suggestions", suggested ? Json::array({pfSuggestion("Row", 70000)}) : Json::array()}});
        answerAll(pfReport(Json::array({skin})), restock);
        Shown s = shown();
        QVERIFY(s.object);
        QWidget* row = pfRow(*s.object, QStringLiteral("perf-skin-Row"));
        QVERIFY(row);
        QCOMPARE(row->findChild<QWidget*>(QStringLiteral("perf-buy")) != nullptr, button);
        QCOMPARE(pfLine(row, "perf-badge"), badge);
        if (!badge.isEmpty()) QCOMPARE(pfColour(row, "perf-badge"), QRgb(badgeColour));
        // Each number is rounded for reading: 2.25 sales become 2,3, 9.6 days become 10 and 40.4
        // market sales become ~40.
        QCOMPARE(pfLine(row, "perf-pace"), pfU8("2,3 прод./нед · на складе 3 · разойдётся за 10 дн. · рынок ~40/нед"));
        // Built with the same money and percent helpers, so this checks which figures go into the
        // line and in what order, not how they are formatted.
        QCOMPARE(pfLine(row, "perf-profit"),
                 QStringLiteral("~") + moneyText(12000, "RUB") + pfU8(" в неделю · ") + percentText(14.25, 1, false));
        QCOMPARE(pfColour(row, "perf-profit"), objtone::accent);
        QCOMPARE(pfLine(row, "perf-hint"), hint);
    }

    // The folds under their conditions: "Не продаются" with a stop verdict, the forecast without
    // the frozen capital when nothing idles, the hours only with a sale in them.
    void foldsByCondition() {
        // Dead has no profit but a stop verdict, which is enough to bring up the fold of skins
        // that do not sell. A is there to earn.
        Json r = pfReport(Json::array({pfSkin("Dead", std::nullopt, "stop"), pfSkin("A", 5000)}));
        r["pricingPower"] = Json::array({Json::object({{"marketHashName", "A"}, {"matchedSales", 12},
                                                       {"medianPremiumPct", 3.456}, {"aboveMarketShare", 0.42}})});
        r["salesByHour"] = Json::array({0, 0, 0});
        // No dead copies: the forecast must stand without the fold about idle stock, though both
        // come from this one answer.
        answerAll(r, Json::object({{"suggestions", Json::array()}}), pfCapital(0));
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(pfFold(*s.object, "perf-dead"));
        // The 7 is the summary's number of dead copies. Counting the listed skins would give 1.
        QVERIFY(test::reportShows(pfFold(*s.object, "perf-dead"), pfU8("Не продаются (7 копий)")));
        QVERIFY(pfFold(*s.object, "perf-forecast"));
        QVERIFY(test::reportShows(pfFold(*s.object, "perf-forecast"), pfU8("   прибыль ~") + moneyText(61000, "RUB")));
        QVERIFY(!pfFold(*s.object, "perf-idle"));
        // The hours were given, but all three are zero. It takes a sale, not just a list, to show
        // this fold.
        QVERIFY(!pfFold(*s.object, "perf-hours"));
        ObjectFold* power = pfFold(*s.object, "perf-power");
        QVERIFY(power);
        // Opened before its lines are read. The share 0.42 then shows as 42%, and the premium with
        // two decimals and a sign.
        power->toggle();
        test::settleRedraws();
        QVERIFY(test::reportShows(power, pfU8("12 сделок · выше рынка ушло 42%")));
        QVERIFY(test::reportShows(power, percentText(3.456, 2, true)));
        // These folds were not touched, so this checks that they start closed.
        for (const char* id : {"perf-dead", "perf-elasticity", "perf-forecast", "perf-decisions"})
            QVERIFY(!pfFold(*s.object, id)->isOpen());
    }

    // The texts given in English show so with the English interface; the Russian-only ones stay.
    void englishInterface() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The language is set for the whole program. The guard puts Russian back even when a
        // QVERIFY leaves the function early, otherwise the tests that follow would meet English
        // texts.
        const auto back = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); });
        Json r = pfReport(Json::array({pfSkin("A", 5000, "reduce")}));
        r["pricingPower"] = Json::array({Json::object({{"marketHashName", "A"}, {"matchedSales", 2},
                                                       {"medianPremiumPct", 0.2}, {"aboveMarketShare", 0.1}})});
        answerAll(r);
        Shown s = shown();
        QVERIFY(s.object);
        // The strip's captions are checked from the second on, after making sure there are four,
        // so the indexes below are valid.
        const QList<FigureParts> f = pfFigures(*s.object);
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[1].caption, QStringLiteral("earning"));
        QCOMPARE(f[2].caption, QStringLiteral("restock"));
        QCOMPARE(f[3].caption, QStringLiteral("not selling"));
        QVERIFY(test::reportShows(s.object, QStringLiteral("Pricing power")));
        QVERIFY(test::reportShows(s.object, pfU8("Зарабатывают — докупить")));
        QCOMPARE(pfLine(pfRow(*s.object, QStringLiteral("perf-skin-A")), "perf-badge"), QStringLiteral("Reduce"));
        // The words change with the language, but 2,3 keeps its decimal comma. There is no market
        // part, because this skin has no marketSalesPerWeek.
        QCOMPARE(pfLine(pfRow(*s.object, QStringLiteral("perf-skin-A")), "perf-pace"),
                 pfU8("2,3 sales/wk · 3 in stock · clears in 10 d"));
    }

    // A focus id opens its fold at first.
    void focusOpensItsFold() {
        // The pricing power must have an entry, or the fold that the focus names would not be
        // made.
        Json r = pfReport(Json::array({pfSkin("A", 5000)}));
        r["pricingPower"] = Json::array({Json::object({{"marketHashName", "A"}, {"matchedSales", 2},
                                                       {"medianPremiumPct", 0.2}, {"aboveMarketShare", 0.1}})});
        answerAll(r);
        Shown s = shown(30, QStringLiteral("perf-power"));
        QVERIFY(s.object);
        // Retried, as the fold may be opened a little after the report is drawn.
        QTRY_VERIFY(pfFold(*s.object, "perf-power")->isOpen());
        // The focus concerns one fold, so the forecast stays closed as it would without a focus.
        QVERIFY(!pfFold(*s.object, "perf-forecast")->isOpen());
    }

    // Hours: only the first 24 entries; the largest spans the width at 0.85.
    void hourLines_data() {
        QTest::addColumn<QList<qint64>>("sales");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("full");  // the line at full strength, or -1
        // Eight entries give eight lines: the list is not filled up to a whole day. Hour 7 is the
        // single one with sales, so it has the full strength.
        QTest::newRow("one sale at 07:00") << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 3} << 8 << 7;
        QList<qint64> thirty(30, 1);
        // Hour 26 would be the largest by far if it counted, and the ones would fade towards 0.25.
        // Left out, every drawn hour equals the largest and has 0.85.
        thirty[26] = 500;  // past the day: not drawn and not the largest
        QTest::newRow("thirty entries") << thirty << 24 << 0;
        QTest::newRow("all zero") << QList<qint64>(24, 0) << 24 << -1;
    }
    // Calls perfHourLines() directly, without a widget or a report, so the opacities can be
    // compared as numbers.
    void hourLines() {
        QFETCH(QList<qint64>, sales);
        QFETCH(int, lines);
        QFETCH(int, full);
        const std::vector<PerfHourLine> got = perfHourLines(std::vector<qint64>(sales.begin(), sales.end()));
        QCOMPARE(int(got.size()), lines);
        QCOMPARE(got.front().hour, QStringLiteral("00:00"));
        // The last label follows from the number of lines: 8 lines end at 07:00 and 24 at 23:00,
        // with the hour padded to two digits.
        QCOMPARE(got.back().hour, QStringLiteral("%1:00").arg(lines - 1, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < lines; ++i) {
            // The small allowance is for rounding at the upper end. The lower bound keeps hours
            // without a sale faintly visible.
            QVERIFY(got[i].opacity >= 0.25 && got[i].opacity <= 0.85 + 1e-9);
            // When the first line is the largest, every line with the same count must be as
            // strong, which covers all 24 lines of the row with thirty entries.
            if (i == full || (full == 0 && got[i].count == got[0].count)) QCOMPARE(got[i].opacity, 0.85);
        }
        // With no sale there is no largest hour to measure against, so the line stays at the floor
        // of 0.25.
        if (full < 0) QCOMPARE(got[0].opacity, 0.25);
    }

    // The histogram fold with more than 24 entries shows 24 lines.
    void hoursFoldTakesADay() {
        Json r = pfReport(Json::array({pfSkin("A", 5000)}));
        Json hours = Json::array();
        // The one hour with sales is entry 27, beyond the 24 that are drawn. The fold's condition
        // must look at the drawn hours: looking at the whole list would open a histogram of zeros.
        for (int i = 0; i < 30; ++i) hours.push_back(i == 27 ? 9 : 0);
        r["salesByHour"] = hours;
        answerAll(r);
        Shown s = shown();
        QVERIFY(s.object);
        // The only sale is past 23:00: no hour of the day sold.
        QVERIFY(!pfFold(*s.object, "perf-hours"));
    }

    // Answers of the wrong shape: skins that are no list fail the load; a 1 MB restock note is
    // drawn as plain text, cut at 2,000 characters.
    void oddAnswers_data() {
        QTest::addColumn<QByteArray>("performance");
        QTest::addColumn<QByteArray>("restock");
        QTest::addColumn<bool>("draws");
        // The performance answer is the required one, so its wrong shape fails the load, while the
        // wrong restock shape in the last row does not.
        QTest::newRow("skins no list") << QByteArray(R"({"skins":7})") << QByteArray("{}") << false;
        // Skins without a summary are still a report: the missing part is bearable and the
        // headings are drawn.
        QTest::newRow("no summary") << QByteArray(R"({"skins":[]})") << QByteArray("{}") << true;
        // The note begins with a tag that is not closed and runs on for 1,048,576 letters, so it
        // tries the markup and the length together.
        QTest::newRow("a 1 MB note") << QByteArray(R"({"skins":[]})")
                                     << QByteArray(R"({"suggestions":[],"note":"<i>)") + QByteArray(1 << 20, 'n') + "\"}"
                                     << true;
        QTest::newRow("suggestions no list") << QByteArray(R"({"skins":[]})") << QByteArray(R"({"suggestions":"x"})")
                                             << true;
    }
    void oddAnswers() {
        QFETCH(QByteArray, performance);
        QFETCH(QByteArray, restock);
        QFETCH(bool, draws);
        // Gives the other three requests good answers first. The two set below then replace
        // theirs.
        answerAll(Json::object());
        // Sent as raw bytes, so the odd JSON reaches the object exactly as written in the data
        // row.
        _f.server().on("GET", QStringLiteral("/accounts/performance"), [performance](const test::RecordedRequest&) {
            return test::Reply::raw(performance, 200, "application/json");
        });
        _f.server().on("GET", QStringLiteral("/accounts/restock"), [restock](const test::RecordedRequest&) {
            return test::Reply::raw(restock, 200, "application/json");
        });
        Shown s = shown();
        QVERIFY(s.object);
        // shown() comes back for a failed load too, so whether a report exists is what tells a
        // refused answer from an accepted one.
        QCOMPARE(bool(s.object->report()), draws);
        if (draws) QVERIFY(test::reportShows(s.object, pfU8("Зарабатывают — докупить")));
        // A label never holds more than a painter can draw: a long note is cut.
        for (const QLabel* l : s.object->findChildren<QLabel*>()) QVERIFY(l->text().size() <= 2001);
    }
};

QUANDREL_TEST(TstPerformanceObject);
#include "tst_performance_object.moc"

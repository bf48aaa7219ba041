// The trade rounds over the fake server: the summary's plural, pages of 200 by offset and a page
// that comes back after the period changed or a reload, the rows a reload keeps, the period
// chips, skins 20 at a time, the empty period, the round rows' words and numbers, and failed
// reads and pages.
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "kept_parts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/trade_rounds_object.h"
#include "objects/overview/service_objects_fixture.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

// The expected texts are Cyrillic with typographic signs, so the literals are decoded as UTF-8 by
// name instead of through an implicit conversion.
QString trU8(const char* text) { return QString::fromUtf8(text); }

const QString kRounds = QStringLiteral("/accounts/trade-rounds");

// A whole round that parses as it stands; a test passes in extra just the fields it cares about.
// The row tests depend on these defaults: 112000 minor is read back as 1 120 ₽, and the two dates
// as 03.12 → 15.12.
Json roundJson(const std::string& name, Json extra = Json::object()) {
    Json r = Json::parse(R"({"accountLabel":"Основной RUB","currency":"RUB","boughtAt":"2026-12-03T11:24:00.000Z",
        "soldAt":"2026-12-15T01:12:09.000Z","costMinor":100000,"buyVenue":"lis-skins","actualNetSaleMinor":112000,
        "buyerPaidMinor":118000,"actualRoiPercent":10.9,"actualProfitMinor":10990,"actualDays":11.6})");
    r["marketHashName"] = name;
    // Runs last, so extra wins over a default of the same key and can also add keys the default
    // lacks, such as a forecast.
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The default skin has no forecast ROI, accuracy, loss share or recent rounds, so a test that
// expects those words must add them. As with rounds, a null in extra replaces the default value:
// skinOpened takes the currency away like that.
Json skinJson(const std::string& name, Json extra = Json::object()) {
    Json s = Json::parse(R"({"currency":"RUB","rounds":3,"profitMinor":42000,"avgActualRoiPercent":8.4,
        "medianDays":9.4,"roiPerDayPercent":0.9})");
    s["marketHashName"] = name;
    for (auto it = extra.begin(); it != extra.end(); ++it) s[it.key()] = it.value();
    return s;
}

// A page of a period holding `total` rounds: the rounds from offset, named by the prefix and
// their place, and the totals of the whole period.
Json roundsPage(int days, int total, int offset, const std::string& prefix = "r") {
    // The end is cut at total: with total 450 and offset 400 the page holds rounds 400 to 449,
    // fifty of them. An offset at or past total gives an empty array.
    Json rounds = Json::array();
    for (int i = offset; i < std::min(total, offset + kRoundsPage); ++i) rounds.push_back(roundJson(prefix + std::to_string(i)));
    // The loss and the negative ROI are deliberate inputs for emptyPeriod, which expects both
    // figures in the danger colour. There is no average forecast here, so the forecast figure
    // stays out.
    Json main = Json::parse(R"({"currency":"RUB","forecasted":0,"profitMinor":-5100,"avgActualRoiPercent":-1.2,
        "medianDays":10.5})");
    // Both this count and totalRounds speak of the whole period, not of the page, which is how the
    // object can tell that more rounds remain after the first 200.
    main["rounds"] = total;
    return Json{{"days", days}, {"totals", Json::array({main})}, {"skins", Json::array({skinJson("AK-47 | Redline (Field-Tested)")})},
                {"totalRounds", total}, {"rounds", rounds}};
}

// A parameter that was not sent reads as -1, which keeps it apart from a real offset of 0.
int queryInt(const test::RecordedRequest& r, const char* key) {
    return r.queryValue(QString::fromLatin1(key)).value_or(QStringLiteral("-1")).toInt();
}

}  // namespace

// Each test sets the server's answers before calling shown(), because the first read has already
// been answered, well or badly, when shown() returns. Later reads are awaited through the loaded
// and paged signals, with the spy made before the action so that the signal cannot slip by.
// Q_OBJECT in a .cpp file is why the moc output is included at the end.
class TstTradeRoundsObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // Every period answers `total` rounds, paged as asked; prefixes tell the periods apart.
    void servePeriods(int total) {
        // total is captured by value because the handler goes on answering after servePeriods has
        // returned. A round's name tells its period and place: the first one of 60 days is d60-0.
        _f.server().on("GET", kRounds, [total](const test::RecordedRequest& r) {
            const int days = queryInt(r, "days");
            return test::Reply::json(roundsPage(days, total, queryInt(r, "offset"), "d" + std::to_string(days) + "-"));
        });
    }
    // May be called again after a reload: a fold that is already open is left alone, where a bare
    // toggle would close it. A failed QVERIFY in here leaves this helper only; the calling test
    // carries on with the failure recorded.
    static void openAll(TradeRoundsObject& o) {
        auto* head = test::shownChild<QWidget>(&o, QStringLiteral("fold-rounds-all"));
        QVERIFY(head);
        auto* fold = static_cast<ObjFold*>(head->parentWidget());
        if (!fold->isOpen()) fold->toggle();
    }
    // Counts shown rows, not held rounds, so it gives 0 while the fold is closed even when the
    // object has 200 rounds.
    static int roundRows(const TradeRoundsObject& o) {
        return int(test::shownChildren<QWidget>(&o, QStringLiteral("trade-round")).size());
    }
    // Looked up anew at each use, and null once no rounds are left to ask for; the tests take that
    // null as the sign that the list is complete.
    static ObjButton* moreButton(const TradeRoundsObject& o) {
        return test::shownChild<ObjButton>(&o, QStringLiteral("rounds-more"));
    }
    // Counts the requests for further pages alone: first reads, reloads and period switches ask
    // with offset 0 and are passed over.
    int pagesAsked() {
        int n = 0;
        for (const auto& r : _f.server().requests()) n += (r.path == kRounds && queryInt(r, "offset") > 0) ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    // Qt Test runs init and cleanup around every data row as well as every plain test, so answers
    // and recorded requests are set up per row.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // Russian picks the noun by the last digits, with the teens as the exception: 21 takes the
    // singular and 22 the "few" form, while 11 and 111 take the "many" form although they end in
    // 1.
    void summaryCountsRounds_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("summary");
        const QString head = trU8("прогноз при покупке против того, что вышло · ");
        QTest::newRow("21") << 21 << head + trU8("21 круг за 60 дн.");
        QTest::newRow("22") << 22 << head + trU8("22 круга за 60 дн.");
        QTest::newRow("11") << 11 << head + trU8("11 кругов за 60 дн.");
        QTest::newRow("111") << 111 << head + trU8("111 кругов за 60 дн.");
    }
    void summaryCountsRounds() {
        QFETCH(int, total);
        QFETCH(QString, summary);
        servePeriods(total);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        QCOMPARE(o->frame()->object().subtitle, summary);
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", kRounds);
        QVERIFY(asked);
        QCOMPARE(asked->queryValue(QStringLiteral("days")), QStringLiteral("60"));
        QCOMPARE(asked->queryValue(QStringLiteral("offset")), QStringLiteral("0"));
        QCOMPARE(asked->queryValue(QStringLiteral("limit")), QStringLiteral("200"));
        // An empty optional means the parameter was not sent at all: the object shown here asks
        // for all skins, not for one.
        QVERIFY(!asked->queryValue(QStringLiteral("marketHashName")));
    }

    // The rounds fold draws nothing until opened, then pages by offset until all are held.
    void pagesByOffset() {
        // 450 makes three pages of 200, 200 and 50, so both a full further page and a short last
        // one are covered.
        servePeriods(450);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        // Reading and drawing are separate: the first 200 rounds are held at once, but their rows
        // wait for the fold to open.
        QCOMPARE(roundRows(*o), 0);
        QCOMPARE(o->rounds().size(), std::size_t(200));
        openAll(*o);
        QCOMPARE(roundRows(*o), 200);
        // The offset is the number of rounds already held and the label is what remains: 450 − 200
        // = 250, then 450 − 400 = 50.
        const QList<std::pair<int, QString>> steps{{200, trU8("Ещё · 250")}, {400, trU8("Ещё · 50")}};
        for (const auto& [offset, label] : steps) {
            ObjButton* more = moreButton(*o);
            QVERIFY(more);
            QCOMPARE(more->spec().label, label);
            // Made before the click so that an early answer is still counted.
            QSignalSpy paged(o.get(), &TradeRoundsObject::paged);
            more->click();
            QVERIFY(o->loadingMore());
            QVERIFY(moreButton(*o)->spec().busy);
            launch(o->more());  // a second press while a page is on its way asks nothing
            QVERIFY(paged.wait(10000));
            const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", kRounds);
            QCOMPARE(queryInt(*asked, "offset"), offset);
            // The limit stays 200 on the last page too, though just 50 rounds remain.
            QCOMPARE(queryInt(*asked, "limit"), 200);
            QCOMPARE(queryInt(*asked, "days"), 60);
        }
        // Two presses gave two page requests, which proves that the extra more() calls made during
        // loading sent nothing.
        QCOMPARE(pagesAsked(), 2);
        QCOMPARE(o->rounds().size(), std::size_t(450));
        // Index 200 is the first round of the second page; its name shows that the pages join
        // without a gap or a repeat.
        QCOMPARE(o->rounds()[200].marketHashName, QStringLiteral("d60-200"));
        QCOMPARE(o->rounds().back().marketHashName, QStringLiteral("d60-449"));
        QCOMPARE(roundRows(*o), 450);
        QVERIFY(!moreButton(*o));
        QCOMPARE(o->report()->rounds.size(), std::size_t(0));  // the first page lives in the rounds alone
    }

    // A page more keeps the rows drawn: the first two hundred stay the same widgets, in their
    // places, and the new ones go under them; the button ends with the rounds. Another period's
    // rounds are rows made anew.
    void pageKeepsTheRowsDrawn() {
        servePeriods(250);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        openAll(*o);
        // Remembers the row widgets themselves; an entry turns null when its widget is deleted,
        // and now() gives the rows shown at the moment of the call.
        const test::ShownBefore held(o.get(), QStringLiteral("trade-round"));
        QCOMPARE(held.size(), 200);
        QSignalSpy paged(o.get(), &TradeRoundsObject::paged);
        moreButton(*o)->click();
        QVERIFY(paged.wait(10000));
        const QList<QWidget*> now = held.now();
        QCOMPARE(now.size(), 250);
        // Compares pointers, not texts: a row rebuilt with the same words would fail here.
        for (int i = 0; i < 200; ++i) QCOMPARE(now[i], held[i].data());
        QVERIFY(!moreButton(*o));
        // The order of the children does not prove where they are laid out, so the position is
        // checked as well.
        QVERIFY(now[249]->y() > now[199]->y());
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        o->pickPeriod(30);
        QVERIFY(loaded.wait(10000));
        // Widgets released with deleteLater die only when their deferred delete event is
        // delivered. Sending those events now makes the null check below independent of the event
        // loop's timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(held[0].isNull());
        // Without another openAll the new rows are on show, so the fold stays open across a period
        // switch. The 250 rounds of the new period start again from one page of 200.
        QCOMPARE(roundRows(*o), 200);
    }

    // A reload keeps the row of every round that reads the same and makes anew only the rows
    // whose round changed.
    void reloadKeepsTheSameRounds_data() {
        QTest::addColumn<int>("changed");  // the round whose profit the second answer changes; -1: none
        QTest::newRow("the same rounds") << -1;
        QTest::newRow("the second round's profit") << 1;
    }
    void reloadKeepsTheSameRounds() {
        QFETCH(int, changed);
        Json next = roundsPage(60, 3, 0);
        if (changed >= 0) next["rounds"][std::size_t(changed)]["actualProfitMinor"] = 20000;
        // The first answer serves the opening read and the second the refresh, so their order
        // matters.
        _f.server().answerSequence("GET", kRounds, {test::Reply::json(roundsPage(60, 3, 0)), test::Reply::json(next)});
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        openAll(*o);
        const test::ShownBefore held(o.get(), QStringLiteral("trade-round"));
        QCOMPARE(held.size(), 3);
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        const QList<QWidget*> now = held.now();
        QCOMPARE(now.size(), 3);
        // One comparison covers both cases: a row must be the same widget exactly when it is not
        // the changed one. With changed = 1 rows 0 and 2 are kept and row 1 differs; with -1 all
        // three are kept.
        for (int i = 0; i < 3; ++i) QVERIFY2((now[i] == held[i].data()) == (i != changed), qPrintable(QString::number(i)));
        if (changed >= 0) {
            QVERIFY(held[changed].isNull());
            // Being a new widget is not enough, the row must also show the new profit: 20000 minor
            // reads as +200.
            const QStringList value = test::shownTexts(static_cast<ObjRow*>(now[changed])->spec().trailing);
            QVERIFY2(!value.isEmpty() && value.first().startsWith(QStringLiteral("+200")), qPrintable(value.join(u'|')));
        }
    }

    // A page asked before a period switch or a reload comes back after the new first page.
    void latePageDropped_data() {
        QTest::addColumn<int>("switchTo");  // 0: a reload of the same period
        QTest::addColumn<QString>("first");
        QTest::newRow("period switched") << 30 << QStringLiteral("d30-0");
        QTest::newRow("reloaded") << 0 << QStringLiteral("fresh-0");
    }
    void latePageDropped() {
        QFETCH(int, switchTo);
        QFETCH(QString, first);
        int firstPages = 0;
        _f.server().on("GET", kRounds, [&firstPages](const test::RecordedRequest& r) {
            const int days = queryInt(r, "days");
            const int offset = queryInt(r, "offset");
            // Held replies stay on the server until release("page"), which lets the test choose
            // when the late page arrives. The stale- names would give it away if its rounds were
            // taken in.
            if (offset > 0) return test::Reply::json(roundsPage(days, 450, offset, "stale-")).held(QStringLiteral("page"));
            // The counter moves only for 60 days, as && stops early for other periods. The opening
            // read makes it 1 and gives d60-; a reload makes it 2 and gives fresh-; a switch to 30
            // days gives d30-.
            const std::string prefix = days == 60 && ++firstPages > 1 ? "fresh-" : "d" + std::to_string(days) + "-";
            return test::Reply::json(roundsPage(days, 450, 0, prefix));
        });
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        openAll(*o);
        QSignalSpy paged(o.get(), &TradeRoundsObject::paged);
        moreButton(*o)->click();
        // The page request must have reached the server before the period changes, otherwise the
        // late answer this test is about might never exist.
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("page")), 1);
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        if (switchTo) o->pickPeriod(switchTo);
        else o->frame()->object().onRefresh();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o->rounds().front().marketHashName, first);
        // The new first page ends the loading state by itself, while the old page request is still
        // unanswered.
        QVERIFY(!o->loadingMore());
        QCOMPARE(_f.server().release(QStringLiteral("page")), 1);
        // paged is emitted for a dropped page too. Waiting for it ensures that the late answer has
        // been handled before the rounds are checked for being untouched.
        QVERIFY(paged.wait(10000));
        QCOMPARE(o->rounds().size(), std::size_t(200));
        // Chopping the final 0 leaves the prefix: d30-0 becomes d30- and the last round must be
        // d30-199.
        QCOMPARE(o->rounds().back().marketHashName, first.chopped(1) + QStringLiteral("199"));
        openAll(*o);
        QCOMPARE(moreButton(*o)->spec().label, trU8("Ещё · 250"));
        QVERIFY(moreButton(*o)->reacts());
    }

    void periodChips() {
        servePeriods(3);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        const int asked = _f.server().count("GET", kRounds);
        // 60 days is the period already chosen, so picking it must not send another read.
        o->pickPeriod(60);
        QTRY_COMPARE(_f.server().count("GET", kRounds), asked);
        auto* chip = test::shownChild<QWidget>(o.get(), QStringLiteral("choice-365"));
        QVERIFY(chip);
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        QTest::mouseClick(chip, Qt::LeftButton);
        // These checks run before the answer arrives: the old report is gone at once, so its
        // numbers never stand under the new period, and the chips remain so that another period
        // can be picked while waiting.
        QCOMPARE(o->days(), 365);
        QVERIFY(!o->report());
        QVERIFY(test::showsText(o.get(), trU8("Считаю круги…")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("choice-30")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(queryInt(*test::lastRequest(_f.server(), "GET", kRounds), "days"), 365);
        QCOMPARE(o->frame()->object().subtitle,
                 trU8("прогноз при покупке против того, что вышло · 3 круга за 365 дн."));
    }

    void skinsTwentyAtATime() {
        Json page = roundsPage(60, 5, 0);
        page["skins"] = Json::array();
        // 45 skins make two full steps and a short one: 20 shown, then 40, then 45, with 25 and 5
        // left on the button in between.
        for (int i = 0; i < 45; ++i) page["skins"].push_back(skinJson("Skin " + std::to_string(i)));
        _f.server().answerJson("GET", kRounds, page);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        // A skin's row is named after the skin and its currency, so the rows share only their
        // prefix and are counted by it.
        const auto skinRows = [&o] {
            int n = 0;
            for (ObjRow* row : test::shownChildren<ObjRow>(o.get(), QString()))
                n += row->objectName().startsWith(QStringLiteral("round-skin-")) ? 1 : 0;
            return n;
        };
        QCOMPARE(skinRows(), 20);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("round-skin-Skin 19-RUB")));
        for (const char* label : {"Ещё скины · 25", "Ещё скины · 5"}) {
            auto* more = test::shownChild<ObjButton>(o.get(), QStringLiteral("rounds-more-skins"));
            QVERIFY(more);
            QCOMPARE(more->spec().label, trU8(label));
            more->click();
        }
        QCOMPARE(skinRows(), 45);
        QVERIFY(!test::shownChild<ObjButton>(o.get(), QStringLiteral("rounds-more-skins")));
        // A period switch shows 20 again.
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        o->pickPeriod(30);
        // The count falls back to 20 at the pick itself, before the new report is in.
        QCOMPARE(o->skinsShown(), 20);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(skinRows(), 20);
    }

    void skinOpened() {
        Json page = roundsPage(60, 5, 0);
        // The skin has no currency of its own, so it takes that of the first total, USD, as the
        // row's name below shows.
        page["skins"] = Json::array({skinJson("AWP | Asiimov (Field-Tested)",
                                              Json{{"currency", nullptr}, {"avgForecastRoiPercent", 9.05},
                                                   {"accuracy", 0.936}, {"lossShare", 0.25},
                                                   {"recentRoiPercent", Json::array({14.2, -3.1})}})});
        page["totals"][0]["currency"] = "USD";
        _f.server().answerJson("GET", kRounds, page);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("round-skin-AWP | Asiimov (Field-Tested)-USD"));
        QVERIFY(row);
        // The numbers are rounded for reading: a forecast of 9.05 becomes +9,1% and a median of
        // 9.4 days becomes ~9.
        QCOMPARE(row->detail()->text(), trU8("3 круга · ROI +8,4% (прогноз +9,1%) · ~9 дн."));
        // The details appear once the row is tapped. The shares are turned into whole percents:
        // accuracy 0.936 reads as 94% and lossShare 0.25 as 25%.
        row->tap();
        const QStringList shown = test::shownTexts(row);
        QVERIFY2(shown.contains(trU8("Последние круги: +14,2% · −3,1%")), qPrintable(shown.join('|')));
        QVERIFY(shown.contains(trU8("Продали на 94% от прогноза.")));
        QVERIFY(shown.contains(trU8("В минус 25% кругов.")));
        QVERIFY(shown.contains(trU8("Каждая копия скина")));
    }

    // With no rounds the main total's figures stay and the body is the chips and the note.
    void emptyPeriod() {
        _f.server().answerJson("GET", kRounds, roundsPage(60, 0, 0));
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.sections.size(), 2);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("rounds-empty")));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("fold-rounds-all")));
        // Three figures, since the total carries no average forecast ROI;
        // otherwiseCurrenciesAndForecasts has one and gets a fourth.
        QCOMPARE(frame.figures.size(), 3);
        QCOMPARE(frame.figures[0].label, trU8("Чистыми"));
        QCOMPARE(frame.figures[0].value, trU8("−51,00\u00A0₽"));
        QCOMPARE(frame.figures[0].color, objtone::danger);
        QCOMPARE(frame.figures[1].color, objtone::danger);
        // The median of 10.5 days is rounded up to 11.
        QCOMPARE(frame.figures[2].value, trU8("~11 дн."));
    }

    void otherCurrenciesAndForecasts() {
        Json page = roundsPage(60, 80, 0);
        // The first total is the main one and fills the figures; a further currency gets a line of
        // its own.
        page["totals"] = Json::parse(R"([
            {"currency":"RUB","rounds":63,"forecasted":28,"profitMinor":887600,"avgActualRoiPercent":12.7,
             "avgForecastRoiPercent":13.4,"medianDays":10.5},
            {"currency":"USD","rounds":17,"profitMinor":46500,"avgActualRoiPercent":11.9,"medianDays":8.0}])");
        _f.server().answerJson("GET", kRounds, page);
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        // The minor unit depends on the currency: 46500 in USD reads as 46,50, a thousandth each,
        // while 887600 in RUB reads as 8 876, a hundredth each.
        QVERIFY(test::showsText(o.get(), trU8("USD: 17 кругов, +46,50\u00A0$ чистыми, ROI факт +11,9%")));
        // Both counts come from the main total, so it is 63 rounds here and not the 80 of the
        // whole period.
        QVERIFY(test::showsText(o.get(), trU8("Прогноз есть у 28 из 63 кругов.")));
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), 4);
        QCOMPARE(frame.figures[0].value, trU8("+8\u202F876\u00A0₽"));
        QCOMPARE(frame.figures[0].color, objtone::positive);
        // The forecast ROI is put at index 2, ahead of the days, which stand there when there is
        // no forecast.
        QCOMPARE(frame.figures[2].label, trU8("ROI прогноз"));
        QCOMPARE(frame.figures[2].value, trU8("+13,4%"));
    }

    // The rows cover the optional parts of the words. Days have one decimal below 10 and none from
    // there on: 3.26 gives 3.3 and 12.6 gives 13. The choice is made before rounding, so 9.96
    // gives 10.0 and not 10. The price shown is not costMinor itself: 100000 would be 1 000 ₽, and
    // the texts expect 1 010 ₽.
    void roundRowWords_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString sold = trU8(" · продал за 1\u202F120\u00A0₽ чистыми");
        const QString when = trU8("Основной RUB · 03.12 → 15.12 · ");
        QTest::newRow("receipt, no forecast")
            << QByteArray(R"({"actualDays":3.26})") << trU8("купил на lis-skins за 1\u202F010\u00A0₽") + sold
            << when + trU8("3.3 дн. · прогноза нет");
        QTest::newRow("list price, forecast with roi")
            << QByteArray(R"({"costSource":"buy_list","buyVenue":"waxpeer","forecastProfitMinor":-2500,
                              "forecastRoiPercent":-2.5,"forecastSource":"seen","actualDays":12.6})")
            << trU8("купил на Waxpeer за 1\u202F010\u00A0₽ (≈ цена площадки, с 1%)") + sold +
                   trU8(" · прогноз −25,00\u00A0₽ (−2,5%)")
            << when + trU8("13 дн. · прогноз — как показывал арбитраж");
        // A forecast profit with no forecast ROI is shown without the brackets, not with an empty
        // or zero percent.
        QTest::newRow("forecast without roi")
            << QByteArray(R"({"buyVenue":"own","forecastProfitMinor":900,"forecastSource":"history","actualDays":9.96})")
            << trU8("купил на своём аккаунте за 1\u202F010\u00A0₽") + sold + trU8(" · прогноз +9,00\u00A0₽")
            << when + trU8("10.0 дн. · прогноз по нашим продажам той недели");
    }
    void roundRowWords() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Goes through the real JSON parser but needs no server or shown object, as tradeRoundRow
        // works from the round alone.
        const TradeRound round = TradeRound::fromJson(roundJson("AK-47 | Redline (Field-Tested)", parseJson(extra)));
        QWidget host;
        // The row is a child of host and is also owned here. Declared after host, it is destroyed
        // first and takes itself off its parent, so it is not deleted twice.
        std::unique_ptr<QWidget> row(tradeRoundRow(round, &host));
        auto* r = qobject_cast<ObjRow*>(row.get());
        QVERIFY(r);
        QCOMPARE(r->detail()->text(), first + QLatin1Char('\n') + second);
    }

    // The words are in the case that follows "на" in the row's text. Venues are matched by exact
    // spelling: Waxpeer with a capital is not the known waxpeer and gets the words for an unknown
    // site.
    void venueAndSourceWords_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("word");
        QTest::newRow("tradeit") << "tradeit" << "Tradeit";
        QTest::newRow("lis-skins") << "lis-skins" << "lis-skins";
        QTest::newRow("waxpeer") << "waxpeer" << "Waxpeer";
        QTest::newRow("avan") << "avan" << "Avan";
        QTest::newRow("own") << "own" << trU8("своём аккаунте");
        QTest::newRow("unknown") << "skinport" << trU8("другом сайте");
        QTest::newRow("case differs") << "Waxpeer" << trU8("другом сайте");
    }
    void venueAndSourceWords() {
        QFETCH(QString, venue);
        QFETCH(QString, word);
        QCOMPARE(roundVenueWord(venue), word);
        QVERIFY(!roundVenueWord(QStringLiteral("aim-market")).isEmpty());
        QCOMPARE(roundSourceWords(QStringLiteral("list")), trU8("прогноз списка покупок"));
        QCOMPARE(roundSourceWords(QStringLiteral("market")), trU8("прогноз по цене рынка"));
        // A source that gives no forecast words reads the same as no source at all.
        QCOMPARE(roundSourceWords(QStringLiteral("median7d")), trU8("прогноза нет"));
        QCOMPARE(roundSourceWords(std::nullopt), trU8("прогноза нет"));
    }

    // The demo answers each chip page by page: every round once, totals that add up.
    void demoPagesHoldEveryRound_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("30") << 30;
        QTest::newRow("60") << 60;
        QTest::newRow("365") << 365;
    }
    void demoPagesHoldEveryRound() {
        QFETCH(int, days);
        const Json& answers = test::demoAnswers();
        std::vector<TradeRound> held;
        std::optional<TradeRoundsReport> first;
        QSet<QString> seen;
        for (int offset = 0;; offset += kRoundsPage) {
            // The demo answers are keyed by the full request line, so the parameter order and the
            // limit of 200 must match these keys exactly.
            const std::string key = "GET /accounts/trade-rounds?days=" + std::to_string(days) +
                                    "&offset=" + std::to_string(offset) + "&limit=200";
            QVERIFY2(answers.contains(key), key.c_str());
            const TradeRoundsReport page = TradeRoundsReport::fromJson(answers.at(key));
            QCOMPARE(page.days, qint64(days));
            // The totals and the skins are taken from the first page and later compared with the
            // rounds gathered from all pages.
            if (!first) first = page;
            QCOMPARE(page.totalRounds, first->totalRounds);
            for (const TradeRound& r : page.rounds) {
                // Rounds carry no id here, so name, sale time and cost together stand for one; a
                // round repeated on two pages would fail the check.
                const QString id = r.marketHashName + r.soldAt.toString(Qt::ISODate) + QString::number(r.costMinor);
                QVERIFY2(!seen.contains(id), qPrintable(id));
                seen.insert(id);
                held.push_back(r);
            }
            // The empty page is a second way out, so that demo data with too few rounds ends the
            // loop and fails the count below instead of asking for ever.
            if (qint64(held.size()) >= first->totalRounds || page.rounds.empty()) break;
        }
        QCOMPARE(qint64(held.size()), first->totalRounds);
        // The end of the story day in UTC is the latest sale time allowed; the window reaches back
        // from it by the period and one day more.
        const QDateTime storyDay(QDate::fromString(QString::fromStdString(test::demoFile().at("storyDay")), Qt::ISODate),
                                 QTime(23, 59), Qt::UTC);
        qint64 rounds = 0;
        for (const RoundsTotal& t : first->totals) {
            qint64 n = 0, profit = 0;
            for (const TradeRound& r : held) {
                // Sums of different currencies cannot be added up, so each total is checked
                // against the rounds of its own currency.
                if (r.currency != t.currency) continue;
                ++n;
                profit += r.actualProfitMinor;
                QVERIFY(r.soldAt >= storyDay.addDays(-days - 1) && r.soldAt <= storyDay);
                QVERIFY(r.boughtAt < r.soldAt);
                QCOMPARE(r.actualProfitMinor, r.actualNetSaleMinor - r.costMinor);
            }
            QCOMPARE(n, t.rounds);
            QCOMPARE(profit, t.profitMinor);
            rounds += n;
        }
        // Adding up the totals also catches a round whose currency has no total, which the loop
        // above would have passed over.
        QCOMPARE(rounds, first->totalRounds);
        qint64 bySkin = 0;
        for (const SkinRecord& s : first->skins) bySkin += s.rounds;
        QCOMPARE(bySkin, first->totalRounds);
    }

    void failedReads() {
        // The opening read fails and the next one succeeds, which leads the object from an error
        // with no report to a report with no error.
        _f.server().answerSequence("GET", kRounds,
                                   {test::Reply::json(Json{{"message", "Отчёт считается"}}, 503),
                                    test::Reply::json(roundsPage(60, 450, 0))});
        auto o = _f.shown<TradeRoundsObject>();
        QVERIFY(o);
        QVERIFY(!o->report());
        QVERIFY(test::showsText(o.get(), trU8("Отчёт считается")));
        QVERIFY(test::showsText(o.get(), trU8("Ещё раз")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("choice-60")));
        // loaded is emitted after a failed read as well, so this one spy serves both the good
        // reload and the failed one further down.
        QSignalSpy loaded(o.get(), &TradeRoundsObject::loaded);
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->report());
        QVERIFY(!o->error());

        // A failed reload keeps the report; a failed page keeps the rounds and its button.
        _f.server().on("GET", kRounds, [](const test::RecordedRequest&) {
            return test::Reply::json(Json{{"message", "Сервер занят"}}, 503);
        });
        launch(o->load());
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->report());
        // With a report in hand, the error is kept beside it and does not take its place.
        QCOMPARE(o->error(), trU8("Сервер занят"));
        QCOMPARE(o->rounds().size(), std::size_t(200));
        openAll(*o);
        QSignalSpy paged(o.get(), &TradeRoundsObject::paged);
        moreButton(*o)->click();
        QVERIFY(paged.wait(10000));
        // A failed page is told through a notice, and the button can be pressed again to retry it.
        QCOMPARE(Notices::currentText(), trU8("Сервер занят"));
        QCOMPARE(o->rounds().size(), std::size_t(200));
        QVERIFY(moreButton(*o)->reacts());
    }
};

QUANDREL_TEST(TstTradeRoundsObject);
#include "tst_trade_rounds_object.moc"

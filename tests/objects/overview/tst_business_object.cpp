// The business object over the fake server: periods (a kept report at once, the skeleton under
// the chips, a late answer of another period dropped, `fresh` only on refresh), the figures and
// notes, the calendar, the folds and the focus that opens them, the exactness note, and answers
// that do not read.
#include <QtTest>

#include "demo_answers.h"
#include "kept_parts.h"
#include "network_wait.h"
#include "objects/framework/hub_pieces.h"
#include "objects/overview/business_object.h"
#include "platform/launcher.h"
#include "report_fixture.h"
#include "shell/live/shell_live.h"
#include "theme/object_style.h"
#include "shell/cards/chart_view.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// Turns the UTF-8 bytes of a literal into a QString, so the Cyrillic captions, the minus sign and
// the dot separators in the expected texts compare character by character with what the panel
// shows.
QString bzU8(const char* text) { return QString::fromUtf8(text); }

// One period's figures, with sums in minor units. costedCount is always two below sold, so sold
// has to be 2 or more; the default 10 gives 8 costed sales and the note "без закупки: 2 из 10".
// Only profit and sold vary, so a test that needs another field changes it in the finished answer.
Json bizPeriod(qint64 profit, qint64 sold = 10) {
    Json p = Json::object();
    p["sold"] = sold;
    p["landedMinor"] = 500000;
    p["profitMinor"] = profit;
    p["costedCount"] = sold - 2;
    p["estimatedCostCount"] = 1;
    p["marginPercent"] = 12.7;
    p["profitPerSaleMinor"] = 14089;
    return p;
}

// The smallest full answer the tests build on: a comparison with empty flow and turnover objects.
// The previous period has half the profit, so 30000 now stands against 15000 before. Change
// percents, calendar, exactness, forecast and the lists are left out, and a test adds just the
// section it checks.
Json bizAnswer(int days, qint64 profit) {
    Json a = Json::object();
    a["days"] = days;
    a["currency"] = "RUB";
    Json c = Json::object();
    c["current"] = bizPeriod(profit);
    c["previous"] = bizPeriod(profit / 2);
    c["comparable"] = true;
    a["comparison"] = c;
    a["flow"] = Json::object();
    a["turnover"] = Json::object();
    return a;
}

// One calendar entry; day is an ISO date such as 2026-12-01, and a losing day is given as a
// negative profit.
Json bizDay(const char* day, qint64 sold, qint64 profit) {
    Json d = Json::object();
    d["day"] = day;
    d["sold"] = sold;
    d["profitMinor"] = profit;
    return d;
}

// Reads the figure strip by its object name. Without a strip, as under the skeleton, the list is
// empty, so callers check its size or use value(0), which yields a default entry instead of
// reading past the end.
QList<FigureParts> bizFigures(const QWidget& o) {
    auto* strip = o.findChild<FigureStrip*>(QStringLiteral("object-figures"));
    return strip ? strip->parts() : QList<FigureParts>{};
}

// The key is the label's object name. A missing label and a label with no text both read as an
// empty string, so a comparison with a non-empty note also proves that the label exists.
QString bizNoteText(const QWidget& o, const char* key) {
    auto* l = o.findChild<QLabel*>(QString::fromLatin1(key));
    return l ? l->text() : QString();
}

// Finds a fold by its short id, "biz-flow" for the widget named "object-fold-biz-flow"; null when
// the panel has none. A fold may be replaced by a refresh, so tests look it up again after each
// load instead of keeping the pointer.
ObjectFold* bizFold(const QWidget& o, const char* id) {
    return o.findChild<ObjectFold*>(QStringLiteral("object-fold-") + QString::fromLatin1(id));
}

}  // namespace

// Tests that show a panel set the server's answer first, since showing it starts the first load.
// They then wait for the loaded signal, let redraws settle and read child widgets by object name,
// so renaming a widget in the panel breaks these lookups.
class TstBusinessObject final : public QObject {
    Q_OBJECT
    test::ReportFixture _f;

    // A shown object after its first load, under a focus when given.
    struct Shown {
        // Owns the widget tree. It is a local of the test function, so the panel is gone before
        // cleanup() takes down the scope and server it uses.
        std::unique_ptr<QWidget> root;
        // Borrowed: either the root itself or the panel inside the focus wrapper. Null means the
        // first load never ended, which is why tests check it before anything else.
        BusinessObject* object = nullptr;
    };
    // Builds the panel and returns it after its first load. A load that ends in failure counts as
    // well, because loaded is emitted for it too; the tests of failing and misshapen answers rely
    // on that.
    Shown shown(int days = 30, const QString& focus = {}) {
        auto* object = new BusinessObject(_f.context(), days);
        Shown s;
        s.object = object;
        if (focus.isEmpty()) {
            s.root.reset(object);
        } else {
            // With a focus the wrapper becomes the root and the object lives inside it, so only
            // the wrapper is owned here. Owning both would delete the object twice.
            s.root = std::make_unique<ObjectFocus>(focus, object);
        }
        // The spy is connected before show(), so the signal of the first load cannot slip by
        // unseen.
        QSignalSpy loaded(object, &BusinessObject::loaded);
        s.root->resize(900, 1200);
        s.root->show();
        // On a timeout the local Shown frees the widgets and the caller gets an empty one with a
        // null object.
        if (!loaded.wait(10000)) return {};
        // Bodies replaced by a redraw wait for deferred deletion. Until they are gone, a lookup by
        // name could still find the old widget instead of the new one.
        test::settleRedraws();
        return s;
    }

    // Answers by the asked period: each with its own profit, after its own delay.
    void answerByPeriod(QHash<int, int> delays = {}) {
        // The profit is the period times 1000, so 7, 30 and 90 days give 7000, 30000 and 90000 and
        // a figure tells which answer is on screen. The handler holds its own copy of delays
        // because it is called long after this method has returned; a period not listed there is
        // answered with delay 0.
        _f.server().on("GET", QStringLiteral("/accounts/business"), [delays](const test::RecordedRequest& r) {
            const int days = r.queryValue(QStringLiteral("days")).value_or(QStringLiteral("0")).toInt();
            return test::Reply::json(bizAnswer(days, qint64(days) * 1000)).after(delays.value(days, 0));
        });
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // row starts with a fresh scope, an empty panel and its own server answers.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void switchingPeriods() {
        answerByPeriod();
        Shown s = shown(30);
        QVERIFY(s.object);
        QCOMPARE(s.object->report()->comparison.current.profitMinor, qint64(30000));
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("biz-period-30"))->selected());
        // 30 → 7 with nothing kept: the skeleton under the chips, then the 7-day report.
        QSignalSpy loaded(s.object, &BusinessObject::loaded);
        // Only the 30-day report has been read so far, so there is nothing to show for 7 days. The
        // old report must go at once, otherwise 30-day figures would stand under a chosen 7-day
        // chip.
        s.object->choose(7);
        test::settleRedraws();
        QVERIFY(!s.object->report());
        QVERIFY(s.object->findChild<QWidget*>(QStringLiteral("object-skeleton")));
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("biz-period-7"))->selected());
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QCOMPARE(s.object->report()->comparison.current.profitMinor, qint64(7000));
        // The caption must follow the period as well as the sums do, or the right figure would
        // appear under the wrong number of days.
        QCOMPARE(bizFigures(*s.object).value(0).caption, bzU8("Прибыль за 7 дн."));
        // Back to 30: the kept report at once.
        s.object->choose(30);
        // No event loop runs between choose() and this check, so the report can only come from
        // what the panel kept, not from a new answer.
        QVERIFY(s.object->report());
        QCOMPARE(s.object->report()->comparison.current.profitMinor, qint64(30000));
        // The kept report is still asked for again in the background: the first loaded came from
        // the 7-day answer, the second comes from this repeated 30-day one. Waiting for it here
        // also keeps that request out of the count taken below.
        QTRY_COMPARE(loaded.count(), 2);
        // Tapping the chosen period does nothing.
        const int asked = _f.server().count("GET", "/accounts/business");
        s.object->choose(30);
        // The count is equal right after the tap even if a request was sent, because it has not
        // reached the server yet. Letting requests under way pass first is what gives the
        // comparison its meaning.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/business"), asked);
    }

    void lateAnswerOfAnotherPeriodDropped() {
        // The delays put the answers in a known order: 30 days comes after 200, 90 days after 900.
        // The panel is built by hand because shown() would wait for the first load, and the period
        // has to change while that load is still under way.
        answerByPeriod({{30, 200}, {90, 900}});
        auto* object = new BusinessObject(_f.context(), 30);
        std::unique_ptr<QWidget> root(object);
        QSignalSpy loaded(object, &BusinessObject::loaded);
        root->show();
        object->choose(90);
        // loaded is emitted for the dropped answer too, so this wait ends with the 30-day answer
        // and the next one with the 90-day answer. The state between the two is what the test is
        // about.
        QVERIFY(loaded.wait(10000));
        // The 30-day answer came first and is not shown; the panel still waits for 90.
        QVERIFY(!object->report());
        // Ending the 30-day request must not clear the busy state, since the 90-day request is
        // still open; nor may the dropped answer count as a failure.
        QVERIFY(object->busy());
        QVERIFY(!object->failed());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(object->report()->comparison.current.profitMinor, qint64(90000));
        QVERIFY(!object->busy());
    }

    void freshOnlyOnRefresh() {
        answerByPeriod();
        Shown s = shown(30);
        QVERIFY(s.object);
        QSignalSpy loaded(s.object, &BusinessObject::loaded);
        s.object->choose(90);
        QVERIFY(loaded.wait(10000));
        // load(true) is a refresh of the chosen period and should send fresh=1; the first load and
        // a change of period must leave the parameter out.
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        const auto& requests = _f.server().requests();
        QStringList seen;
        // The fake server records every request, so other paths are skipped. Each remaining one
        // becomes "days/fresh" with a dash for a missing parameter: a plain 30-day load reads
        // "30/-" and the refresh of 90 days reads "90/1".
        for (const test::RecordedRequest& r : requests) {
            if (r.path != QLatin1String("/accounts/business")) continue;
            seen << r.queryValue(QStringLiteral("days")).value_or(QString()) + QLatin1Char('/') +
                        r.queryValue(QStringLiteral("fresh")).value_or(QStringLiteral("-"));
        }
        QCOMPARE(seen, (QStringList{"30/-", "90/-", "90/1"}));
    }

    // Covers the figure strip, the caption and the notes in one answer. The changes of 26.4 and
    // -3.2 percent are shown rounded, "+26%" and "−3%", the latter with a typographic minus rather
    // than a hyphen. They stay visible although comparable is false; the caveat is shown beside
    // them.
    void figuresAndNotes() {
        Json a = bizAnswer(30, 887600);
        a["comparison"]["profitChangePercent"] = 26.4;
        a["comparison"]["soldChangePercent"] = -3.2;
        a["comparison"]["comparable"] = false;
        a["comparison"]["caveat"] = "Прошлый период короче";
        a["comparison"]["current"]["fxMinor"] = -41200;
        a["comparison"]["current"]["fxCount"] = 7;
        // Takes the per-sale profit out of the previous period only, so the caption below still
        // has to show the current one, 14089.
        a["comparison"]["previous"].erase("profitPerSaleMinor");
        a["generatedAt"] = "2026-12-15T05:40:00.000Z";
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(30);
        QVERIFY(s.object);
        const QList<FigureParts> f = bizFigures(*s.object);
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0].caption, bzU8("Прибыль за 30 дн."));
        QCOMPARE(f[0].tail.value_or(QString()), bzU8("+26%"));
        QCOMPARE(f[0].value, moneyText(887600, "RUB", MoneyStyle{false, true}));
        QCOMPARE(f[0].color, objtone::positive);
        QCOMPARE(f[1].caption, bzU8("Пришло на маркет"));
        QCOMPARE(f[2].tail.value_or(QString()), bzU8("−3%"));
        QCOMPARE(f[2].value, QStringLiteral("10"));
        QCOMPARE(f[3].value, percentText(12.7));
        auto* caption = s.object->findChild<ClampedText*>(QStringLiteral("object-caption"));
        // The answer's time is in UTC and the panel shows local time. The expected text is
        // converted the same way, so the test passes in any time zone.
        const QString at = QDateTime(QDate(2026, 12, 15), QTime(5, 40), Qt::UTC).toLocalTime().toString("HH:mm");
        QCOMPARE(caption->text(), bzU8("посчитано в ") + at + bzU8(" · с продажи ") +
                                      moneyText(14089, "RUB", MoneyStyle{false, true}));
        QCOMPARE(bizNoteText(*s.object, "biz-caveat"), bzU8("Прошлый период короче"));
        // The skins' own profit is the total less the currency difference: 887600 - (-41200) =
        // 928800. A currency loss therefore makes the skins' part larger than the total.
        QCOMPARE(bizNoteText(*s.object, "biz-fx"), bzU8("в том числе курсовая разница ") +
                                                       moneyText(-41200, "RUB", MoneyStyle{false, true}) +
                                                       bzU8(" · сами скины ") +
                                                       moneyText(928800, "RUB", MoneyStyle{false, true}));
        // 10 sold less 8 costed leaves 2 without a purchase price; the estimated one is counted
        // separately.
        QCOMPARE(bizNoteText(*s.object, "biz-costs"), bzU8("без закупки: 2 из 10 · закупка по оценке: 1"));
    }

    // A refresh refills the report in place: a part whose figures stay keeps its widget, a changed
    // one is made anew on its own, and a fold made anew stays open.
    void refreshKeepsUnchangedParts_data() {
        // Each row names which parts must be new widgets after the refresh and which must be the
        // same ones. Together the two lists cover all four watched parts, so a part remade without
        // need fails the test just as a stale one does.
        QTest::addColumn<QString>("change");  // none: the same answer again
        QTest::addColumn<QStringList>("remade");
        QTest::addColumn<QStringList>("kept");
        const QStringList all{"object-figures", "biz-costs", "biz-calendar", "object-fold-biz-turnover"};
        QTest::newRow("the same answer") << "" << QStringList{} << all;
        QTest::newRow("money landed") << "landed" << QStringList{"object-figures"}
                                      << QStringList{"biz-costs", "biz-calendar", "object-fold-biz-turnover"};
        QTest::newRow("cost of goods") << "cogs" << QStringList{"object-fold-biz-turnover"}
                                       << QStringList{"object-figures", "biz-costs", "biz-calendar"};
    }
    void refreshKeepsUnchangedParts() {
        QFETCH(QString, change);
        QFETCH(QStringList, remade);
        QFETCH(QStringList, kept);
        Json a = bizAnswer(30, 887600);
        // Two days are needed here: with a single day the panel draws no calendar chart, and there
        // would be no "biz-calendar" widget to follow.
        a["calendar"] = Json::array({bizDay("2026-12-01", 2, 4000), bizDay("2026-12-02", 1, -1000)});
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(30);
        QVERIFY(s.object);
        // Opened by hand before the refresh. In the "cost of goods" row the fold is made anew, so
        // finding it open at the end proves that its state is carried over to the new widget.
        bizFold(*s.object, "biz-turnover")->toggle();
        const test::PartsBefore before(s.object, remade + kept);
        // landedMinor goes from 500000 to 610000, which touches the figure strip alone; cogsMinor
        // is absent at first and then appears, which touches the turnover fold alone. With an
        // empty change the same answer is sent again.
        if (change == QLatin1String("landed")) a["comparison"]["current"]["landedMinor"] = 610000;
        if (change == QLatin1String("cogs")) a["turnover"]["cogsMinor"] = 120000;
        _f.server().answerJson("GET", "/accounts/business", a);
        QSignalSpy loaded(s.object, &BusinessObject::loaded);
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // miss() lists the parts that break the expectation, so an empty text means all were kept
        // or remade as named, and a failure prints which one was not.
        QCOMPARE(before.miss(kept, remade), QString());
        QVERIFY(bizFold(*s.object, "biz-turnover")->isOpen());
    }

    void calendar_data() {
        QTest::addColumn<QList<QList<qint64>>>("days");  // sold, profit; days from 2026-12-01
        QTest::addColumn<bool>("chart");
        QTest::addColumn<QString>("note");
        const auto plus = [](qint64 v) { return moneyText(v, "RUB", MoneyStyle{false, true}); };
        // A single day is named as the best but not also as the worst, and one bar is not worth a
        // chart.
        QTest::newRow("one day") << QList<QList<qint64>>{{2, 31200}} << false
                                 << bzU8("Лучший день: 2026-12-01 — ") + plus(31200) + bzU8(" · дней с продажами 1 из 1");
        // The third day has no sales: it counts in the total of days but not among the days with
        // sales, hence 2 of 3. Its profit of zero is not the worst, as the second day lost 8700.
        QTest::newRow("a losing day") << QList<QList<qint64>>{{2, 31200}, {1, -8700}, {0, 0}} << true
                                      << bzU8("Лучший день: 2026-12-01 — ") + plus(31200) + bzU8(" · худший: 2026-12-02 — ") +
                                             plus(-8700) + bzU8(" · дней с продажами 2 из 3");
        // Days 2 and 3 share the best profit of 900, days 4 and 5 the worst of -5; in both cases
        // the earlier date is named, so the note does not depend on how equal days happen to be
        // sorted.
        QTest::newRow("equals: the earliest") << QList<QList<qint64>>{{1, 500}, {1, 900}, {1, 900}, {1, -5}, {1, -5}} << true
                                              << bzU8("Лучший день: 2026-12-02 — ") + plus(900) + bzU8(" · худший: 2026-12-04 — ") +
                                                     plus(-5) + bzU8(" · дней с продажами 5 из 5");
    }
    void calendar() {
        QFETCH(QList<QList<qint64>>, days);
        QFETCH(bool, chart);
        QFETCH(QString, note);
        Json a = bizAnswer(30, 1000);
        a["calendar"] = Json::array();
        for (int i = 0; i < days.size(); ++i) {
            const std::string day = QDate(2026, 12, 1 + i).toString(Qt::ISODate).toStdString();
            a["calendar"].push_back(bizDay(day.c_str(), days[i][0], days[i][1]));
        }
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(30);
        QVERIFY(s.object);
        auto* bars = s.object->findChild<AnswerChart*>(QStringLiteral("biz-calendar"));
        QCOMPARE(bars != nullptr, chart);
        if (bars) {
            // There is one point for each calendar day, including a day without sales.
            QCOMPARE(bars->line().points.size(), days.size());
            QCOMPARE(bars->line().caption, bzU8("Прибыль по дням, ₽"));
            QVERIFY(bars->line().labels.isEmpty());
        }
        QCOMPARE(bizNoteText(*s.object, "biz-days"), note);
    }

    void exactness_data() {
        // The share is kept as JSON text so that a row can tell a missing field from a zero: an
        // empty text leaves the field out of the answer.
        QTest::addColumn<QString>("share");  // JSON, empty: missing
        QTest::addColumn<int>("estimated");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QRgb>("tone");
        const QString deposits = bzU8(". Внесите пополнения в «Пополнения и курс» — и закупка будет в рублях до копейки.");
        // A share just below one already counts as exact: 0.999 gives the positive text without
        // the advice to enter deposits.
        QTest::newRow("0.999 is exact") << "0.999" << 0
                                        << bzU8("Рубли точные: все закупки посчитаны по вашим пополнениям.") << objtone::positive;
        QTest::newRow("half, three estimated")
            << "0.5" << 3
            << bzU8("Рубли закупок — по оценке курса (точно по пополнениям: 50%)") + deposits +
                   bzU8(" Закупка по оценке рынка у 3 продаж периода.")
            << objtone::grey;
        // Without a share the percentage in brackets is dropped, and with no estimated sales the
        // last sentence is dropped too; the advice on deposits stays.
        QTest::newRow("missing") << "" << 0 << bzU8("Рубли закупок — по оценке курса") + deposits << objtone::grey;
    }
    void exactness() {
        QFETCH(QString, share);
        QFETCH(int, estimated);
        QFETCH(QString, note);
        QFETCH(QRgb, tone);
        Json a = bizAnswer(30, 1000);
        Json e = Json::object();
        if (!share.isEmpty()) e["exactRubShare"] = parseJson(share.toUtf8());
        e["estimatedSaleCosts"] = estimated;
        a["exactness"] = e;
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(30);
        QVERIFY(s.object);
        auto* label = s.object->findChild<QLabel*>(QStringLiteral("biz-exact"));
        QVERIFY(label);
        QCOMPARE(label->text(), note);
        // The tone is read from the label's palette, so colouring the label through a style sheet
        // instead would fail here even if it looked the same.
        QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), tone);
    }

    void forecast_data() {
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QList<int>>("weekRounds");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("chart");
        QTest::newRow("no rounds") << 0 << QList<int>{} << bzU8("Прогнозов с исходом за период пока нет.") << false;
        // The week without rounds is left out, which leaves a single one, and a chart takes at
        // least two. The note is still written, from the totals and not from the weeks.
        QTest::newRow("one week with rounds") << 12 << QList<int>{0, 12}
                                              << bzU8("12 сделок: обещано ") + moneyText(50000, "RUB") +
                                                     bzU8(", получено ") + moneyText(46000, "RUB")
                                              << false;
        QTest::newRow("two weeks") << 20 << QList<int>{8, 0, 12}
                                   << bzU8("20 сделок: обещано ") + moneyText(50000, "RUB") + bzU8(", получено ") +
                                          moneyText(46000, "RUB")
                                   << true;
    }
    void forecast() {
        QFETCH(int, rounds);
        QFETCH(QList<int>, weekRounds);
        QFETCH(QString, note);
        QFETCH(bool, chart);
        Json a = bizAnswer(30, 1000);
        Json f = Json::object();
        f["rounds"] = rounds;
        f["promisedMinor"] = 50000;
        f["madeMinor"] = 46000;
        f["ratio"] = 0.92;
        f["weeks"] = Json::array();
        for (int i = 0; i < weekRounds.size(); ++i) {
            Json w = Json::object();
            // Weeks start on 2026-11-16 and go on by seven days, giving 11-16, 11-23 and 11-30.
            w["weekStart"] = QDate(2026, 11, 16).addDays(7 * i).toString(Qt::ISODate).toStdString();
            w["rounds"] = weekRounds[i];
            // The third week has rounds but no ratio, to see how the chart draws it.
            if (i != 2) w["ratio"] = 0.8;
            f["weeks"].push_back(w);
        }
        a["forecast"] = f;
        _f.server().answerJson("GET", "/accounts/business", a);
        // The focus opens the forecast fold as the panel is built, so its body can be read without
        // pressing anything.
        Shown s = shown(30, QStringLiteral("biz-forecast"));
        QVERIFY(s.object);
        ObjectFold* fold = bizFold(*s.object, "biz-forecast");
        QVERIFY(fold);
        QVERIFY(fold->isOpen());
        // reportShows() compares whole label texts, so the three leading spaces of the fold's
        // summary belong to the expected text. The ratio 0.92 becomes 92%.
        QVERIFY(test::reportShows(fold, bzU8("   сбылось 92% обещанного")));
        QCOMPARE(bizNoteText(*fold, "biz-forecast-note"), note);
        auto* bars = fold->findChild<AnswerChart*>(QStringLiteral("biz-forecast-chart"));
        QCOMPARE(bars != nullptr, chart);
        if (bars) {
            // For rounds 8, 0 and 12 the middle week is dropped, leaving 11-16 and 11-30. The
            // points are percents: 0.8 gives 80, and the week without a ratio is drawn as 0.
            QCOMPARE(bars->line().labels, (QStringList{"11-16", "11-30"}));
            QCOMPARE(bars->line().points, (QList<double>{80.0, 0.0}));
        }
    }

    void foldsUnderFocus_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("open");
        // The order matters as well: opened folds are collected in widget order and compared as a
        // list, so moving a fold in the panel means moving it here.
        const QStringList all{"biz-flow", "biz-turnover", "biz-bands", "biz-venues", "biz-cohorts", "biz-skins",
                              "biz-forecast", "biz-capital", "biz-project"};
        QTest::newRow("none") << QString() << QStringList{};
        QTest::newRow("biz-flow") << "biz-flow" << QStringList{"biz-flow"};
        QTest::newRow("biz-cohorts") << "biz-cohorts" << QStringList{"biz-cohorts"};
        // A fold opens when its id starts with the focus. "business" is not the start of any fold
        // id, while "biz-" is the start of all nine.
        QTest::newRow("business opens none") << "business" << QStringList{};
        QTest::newRow("a prefix opens all it starts") << "biz-" << all;
    }
    void foldsUnderFocus() {
        QFETCH(QString, focus);
        QFETCH(QStringList, open);
        Json a = bizAnswer(30, 1000);
        Json band = Json::object();
        band["key"] = "0-1000";
        band["rounds"] = 3;
        a["bands"] = Json::array({band});
        Json venue = band;
        venue["key"] = "aim-market";
        a["venues"] = Json::array({venue});
        Json cohort = Json::object();
        cohort["weekStart"] = "2026-11-16";
        cohort["bought"] = 2;
        a["cohorts"] = Json::array({cohort});
        Json skin = Json::object();
        skin["marketHashName"] = "AK-47 | Redline (Field-Tested)";
        a["best"] = Json::array({skin});
        a["capitalLines"] = Json::array({"Капитал"});
        a["projectLines"] = Json::array({"Сервер"});
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(30, focus);
        QVERIFY(s.object);
        QStringList opened;
        const QList<ObjectFold*> folds = s.object->findChildren<ObjectFold*>();
        // Guards the list above: a fold added to or lost from the panel is noticed even in the
        // rows where none is open.
        QCOMPARE(folds.size(), 9);
        for (ObjectFold* f : folds)
            if (f->isOpen()) opened << f->objectName().mid(QStringLiteral("object-fold-").size());
        QCOMPARE(opened, open);
        // A fold's state survives a redraw.
        if (ObjectFold* flow = bizFold(*s.object, "biz-flow"); flow && !flow->isOpen()) {
            // Opens a fold that the focus leaves closed, so after the reload it can only be open
            // because its state was remembered. Rows whose focus already opens it skip this part.
            flow->toggle();
            QSignalSpy loaded(s.object, &BusinessObject::loaded);
            launch(s.object->load(true));
            QVERIFY(loaded.wait(10000));
            test::settleRedraws();
            QVERIFY(bizFold(*s.object, "biz-flow")->isOpen());
        }
    }

    void foldBodies() {
        Json a = bizAnswer(7, 1000);
        Json flow = Json::object();
        // Each entry carries the case its line must show: two purchases without a price, nothing
        // frozen, nine sales on hold, and a balance known for two of three accounts.
        flow["bought"] = Json{{"count", 71}, {"amountMinor", 7320400}, {"uncosted", 2}};
        flow["sold"] = Json{{"count", 63}, {"amountMinor", 8029700}};
        flow["frozen"] = Json{{"count", 0}, {"amountMinor", 0}};
        flow["inHold"] = Json{{"count", 9}, {"amountMinor", 1234500}};
        flow["spendable"] = Json{{"amountMinor", 3184250}, {"accountsCovered", 2}, {"accountsTotal", 3}};
        a["flow"] = flow;
        a["turnover"] = Json{{"cogsMinor", 6998300}, {"avgStockMinor", 14820000}, {"turnsPerYear", 5.7}, {"daysOfStock", 63.5}};
        Json venue = Json::object();
        venue["key"] = "aim-market";
        venue["rounds"] = 7;
        venue["profitMinor"] = 87400;
        venue["roiPercent"] = 7.3;
        venue["medianDays"] = 15.0;
        venue["roiPerDayPercent"] = 0.49;
        venue["lossShare"] = 0.29;
        venue["estimatedRounds"] = 2;
        // The second venue has twice the daily rate and no median holding time, so a row with a
        // missing value has to be built as well.
        Json other = venue;
        other["key"] = "tradeit";
        other["roiPerDayPercent"] = 0.98;
        other.erase("medianDays");
        a["venues"] = Json::array({venue, other});
        const auto cohort = [](const char* week, int bought, int sold, int gone) {
            Json c = Json::object();
            c["weekStart"] = week;
            c["bought"] = bought;
            c["outlayMinor"] = 100000;
            c["sold"] = sold;
            c["profitMinor"] = sold ? 12000 : 0;
            c["held"] = bought - sold;
            c["goneOther"] = gone;
            if (sold) c["sellThroughPercent"] = 50.0;
            return c;
        };
        // Four weeks: one half sold, one wholly empty, one where nothing was bought but one item
        // left some other way, and one not sold yet.
        a["cohorts"] = Json::array({cohort("2026-11-16", 4, 2, 0), cohort("2026-11-23", 0, 0, 0),
                                    cohort("2026-11-30", 0, 0, 1), cohort("2026-12-07", 3, 0, 0)});
        _f.server().answerJson("GET", "/accounts/business", a);
        Shown s = shown(7, QStringLiteral("biz-"));
        QVERIFY(s.object);

        ObjectFold* f = bizFold(*s.object, "biz-flow");
        QVERIFY(test::reportShows(f, bzU8("   куплено ") + moneyText(7320400, "RUB") + bzU8(" → продано ") +
                                       moneyText(8029700, "RUB")));
        QVERIFY(test::reportShows(f, bzU8("Куплено за 7 дн.")));
        QVERIFY(test::reportShows(f, bzU8("71 шт. (2 без цены)")));
        // A frozen count of zero hides the whole line instead of showing a zero.
        QVERIFY(!test::reportShows(f, bzU8("на остановленных аккаунтах")));
        QVERIFY(test::reportShows(f, bzU8("9 прод.")));
        QVERIFY(test::reportShows(f, bzU8("по 2 из 3 аккаунтов")));

        f = bizFold(*s.object, "biz-turnover");
        // 63.5 days are about 9.07 weeks, told as 9. Below, the same value is rounded up to 64
        // days, and the turns per year are written with a decimal comma.
        QVERIFY(test::reportShows(f, bzU8("   Склад оборачивается примерно раз в 9 недель.")));
        QVERIFY(test::reportShows(f, bzU8("×5,7")));
        QVERIFY(test::reportShows(f, bzU8("64 дн.")));

        f = bizFold(*s.object, "biz-venues");
        // A known venue key is shown by its proper name, while "tradeit" is shown as the key
        // itself.
        QVERIFY(test::reportShows(f, bzU8("Aim Market")));
        QVERIFY(test::reportShows(f, bzU8("tradeit")));
        QVERIFY(test::reportShows(f, bzU8("7 сделок · держали 15 дн. · ") + moneyText(87400, "RUB", MoneyStyle{false, true}) +
                                       bzU8(" · в минус 29% · по оценке: 2")));
        // 0.49 is rounded to one decimal, giving 0,5%.
        QVERIFY(test::reportShows(f, bzU8("0,5% в день")));
        QCOMPARE(f->findChildren<QWidget*>(QStringLiteral("biz-rate-bar")).size(), 2);

        f = bizFold(*s.object, "biz-cohorts");
        QStringList weeks;
        // Other rows in the fold may bear the same object name; only those with a weekStart
        // property are cohort weeks.
        for (QWidget* line : f->findChildren<QWidget*>(QStringLiteral("object-line")))
            if (line->property("weekStart").isValid()) weeks << line->property("weekStart").toString();
        // Newest first. The week of 2026-11-23 is left out as nothing happened in it, whereas
        // 2026-11-30 stays because of its one item gone otherwise.
        QCOMPARE(weeks, (QStringList{"2026-12-07", "2026-11-30", "2026-11-16"}));
        QVERIFY(test::reportShows(f, bzU8("ещё не продавали")));
        QVERIFY(test::reportShows(f, bzU8("4 шт. на ") + moneyText(100000, "RUB") + bzU8(" · продано 2 (+50%) · на руках 2")));
    }

    // The panel can be asked for with a typed record or with a map of named settings; both must
    // give the same period and focus.
    void panelFromTheLine_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("a typed record") << true;
        QTest::newRow("line settings") << false;
    }
    void panelFromTheLine() {
        QFETCH(bool, typed);
        answerByPeriod();
        const AppContext context = _f.context();
        ObjectPanelAsk ask;
        ask.kind = QStringLiteral("business");
        // The ask holds only a pointer, so the context is a named local that outlives both asks
        // and both panels.
        ask.context = &context;
        if (typed) {
            ask.record = BusinessPanelArgs{7, QStringLiteral("biz-flow")};
        } else {
            ask.args = {{QStringLiteral("days"), 7}, {QStringLiteral("focus"), QStringLiteral("biz-flow")}};
        }
        std::unique_ptr<QWidget> panel(ObjectPanels::build(ask));
        QVERIFY(panel);
        // findChild() does not look at the root itself, so this also shows that a panel with a
        // focus comes wrapped.
        auto* object = panel->findChild<BusinessObject*>();
        QVERIFY(object);
        QCOMPARE(ObjectFocus::of(object), std::optional<QString>(QStringLiteral("biz-flow")));
        QCOMPARE(object->days(), 7);
        // Without settings: 30 days, no focus.
        ObjectPanelAsk plain;
        plain.kind = QStringLiteral("business");
        plain.context = &context;
        std::unique_ptr<QWidget> bare(ObjectPanels::build(plain));
        // Without a focus there is no wrapper: the built panel is the object itself, and the cast
        // would give null otherwise.
        auto* b = qobject_cast<BusinessObject*>(bare.get());
        QVERIFY(b);
        QCOMPARE(b->days(), 30);
    }

    void failures() {
        // No report has been read yet, so the failure takes the place of the body. Only the start
        // of the text is compared, as the rest depends on the error, and the period chips must
        // stay so that another period can be tried.
        _f.server().answerJson("GET", "/accounts/business", Json::object(), 500);
        Shown s = shown(30);
        QVERIFY(s.object);
        auto* error = s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text"));
        QVERIFY(error);
        QVERIFY2(error->text().startsWith(bzU8("Отчёт не загрузился: ")), qPrintable(error->text()));
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("biz-period-90")));
        // A report, then a refresh that fails: the report stays, no error.
        _f.server().answerJson("GET", "/accounts/business", bizAnswer(30, 5000));
        QSignalSpy loaded(s.object, &BusinessObject::loaded);
        // An ordinary load after a failure must bring the report in; it is then the one kept
        // through the failing refresh below.
        launch(s.object->load(false));
        QVERIFY(loaded.wait(10000));
        _f.server().answerJson("GET", "/accounts/business", Json::object(), 503);
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QVERIFY(s.object->report());
        // failed() still tells that the last load went wrong, although the panel goes on showing
        // the older figures and no error text.
        QVERIFY(s.object->failed());
        QVERIFY(!s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
        QVERIFY(s.object->findChild<FigureStrip*>(QStringLiteral("object-figures")));
    }

    // The demo answers each period with its own report, on a refresh too.
    void demoPeriods_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("fresh");
        for (int d : {7, 30, 90})
            for (bool fresh : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(d).arg(fresh ? " fresh" : ""))) << d << fresh;
    }
    // Calls the demo client directly, with no panel. The fake server gets no business answer in
    // this test, so the report has to come from the demo itself.
    void demoPeriods() {
        QFETCH(int, days);
        QFETCH(bool, fresh);
        auto demo = test::demoClient(_f.server().baseUrl(), QStringLiteral("guvr-xdla-qfib"));
        const auto report = test::settle(demo->getBusinessReport(days, fresh));
        QVERIFY(report.ok());
        // The report must name the period that was asked, so one fixed report given for all three
        // would fail here.
        QCOMPARE(report.value->days, qint64(days));
        QVERIFY(report.value->comparison.current.sold > 0);
        QVERIFY(!report.value->calendar.empty());
        const auto steam = test::settle(demo->getSteamArbitrage());
        QVERIFY(steam.ok());
        QVERIFY(!steam.value->at("cycle").empty());
    }

    // Bodies that are valid JSON but not the expected shape, from a wrong top level to wrong types
    // deep inside; the last row is the least that should still be taken as a report.
    void wrongShapes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("comparison a number") << QByteArray(R"({"comparison":5,"flow":{},"turnover":{}})");
        QTest::newRow("rows that are not objects")
            << QByteArray(R"({"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{},
                "calendar":[1,"a"],"bands":[null],"cohorts":[[]]})");
        QTest::newRow("texts for numbers")
            << QByteArray(R"({"comparison":{"current":{"sold":"ten"},"previous":{}},"flow":{},"turnover":{}})");
        QTest::newRow("bare minimum") << QByteArray(R"({"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})");
    }
    void wrongShapes() {
        QFETCH(QByteArray, answer);
        // Sent with status 200 and a JSON content type, so the body gets as far as being read
        // instead of being turned down as a failed request.
        _f.server().answer("GET", "/accounts/business", test::Reply::raw(answer, 200, "application/json"));
        Shown s = shown(30);
        QVERIFY(s.object);
        // Either outcome will do, a report with the unreadable parts missing or a failure. What
        // matters is that the load ends in one of them and that the chips are still there.
        QVERIFY(s.object->report() || s.object->failed());
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("biz-period-7")));
        // When a report was read, even a bare one, the forecast fold is present though the answer
        // has no forecast.
        if (s.object->report()) QVERIFY(bizFold(*s.object, "biz-forecast"));
    }
};

QUANDREL_TEST(TstBusinessObject);
#include "tst_business_object.moc"

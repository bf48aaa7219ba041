// The summary object over the fake server: the placeholder, then the figures, caption, notes and
// quiet losses of the overview; the three lists, each failing alone to nothing; the overview's
// failure with its retry; the cache shared by a second object; the focus that opens a fold; and
// answers of the wrong shape.
#include <QtTest>

#include "kept_parts.h"
#include "objects/analytics/report_object.h"
#include "objects/framework/hub_pieces.h"
#include "platform/launcher.h"
#include "objects/overview/report_fixture.h"
#include "shell/cards/object_focus.h"
#include "shell/chat/kit/compact_objects.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// Decodes the literals as UTF-8, which the Cyrillic texts, the long dashes and the true minus sign
// in the expected strings need. Object names go through fromLatin1 instead, so they have to stay
// plain Latin.
QString repU8(const char* text) { return QString::fromUtf8(text); }

// The baseline answer: every account covered, nothing frozen, no quiet losses but a missed price.
// A test copies it and changes only the fields it is about. Optional fields such as staleOffers or
// stockoutLossShare are left out, so the report also has to cope with their absence here.
Json repOverview() {
    Json o = Json::object();
    o["currency"] = "RUB";
    o["profitPerWeekMinor"] = 1245000;
    o["weekSoldCount"] = 20;
    o["weekCostedCount"] = 20;
    o["weekEstimatedCostCount"] = 0;
    o["forecastProfitMinor"] = 830000;
    o["inHoldMinor"] = 2150000;
    o["holdAccountsCovered"] = 3;
    o["holdAccountsTotal"] = 3;
    o["frozenMinor"] = 0;
    o["deadCopies"] = 0;
    o["failedSalesMinor"] = 0;
    o["missedPriceMinor"] = 12000;
    o["pushedOutSkins"] = 0;
    o["contestedSkins"] = 0;
    o["decisionsEvaluated"] = 12;
    o["decisionsPending"] = 4;
    return o;
}

// Builds the answer of any of the three lists. Each row carries the fields of all of them, and the
// key alone decides which list it passes for. With n = 0 the key is still there with an empty
// array, which is an answer without rows and not a failure.
Json repSkins(const char* key, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        Json s = Json::object();
        s["marketHashName"] = "Skin " + std::to_string(i + 1);
        s["sales"] = 10;
        s["failed"] = 3;
        // Agrees with 3 failed out of 10 sales; the failing fold is expected to print it as 30,0%.
        s["failureRate"] = 0.3;
        s["lostMinor"] = 5000;
        s["ourStock"] = 2;
        s["cheaperRivals"] = 4;
        s["bookSize"] = 9;
        s["copies"] = 1;
        s["ourAsk"] = 150000;
        s["gapToBest"] = 0.12;
        list.push_back(s);
    }
    Json a = Json::object();
    a[key] = list;
    return a;
}

// Gives an empty list when the strip is missing. Tests therefore compare the size before they
// index: a failed QCOMPARE leaves the test function before f[0] is touched.
QList<FigureParts> repFigures(const QWidget& o) {
    auto* strip = o.findChild<FigureStrip*>(QStringLiteral("object-figures"));
    return strip ? strip->parts() : QList<FigureParts>{};
}

QLabel* repLabel(const QWidget& o, const char* name) { return o.findChild<QLabel*>(QString::fromLatin1(name)); }

// A missing label reads as 0, so callers can pass a lookup result straight in and get a failed
// comparison instead of a null dereference.
QRgb repColour(const QLabel* l) { return l ? l->palette().color(QPalette::WindowText).rgba() : 0; }

// Folds carry a prefixed object name: the id "report-cross" is looked up as
// "object-fold-report-cross".
ObjectFold* repFold(const QWidget& o, const char* id) {
    return o.findChild<ObjectFold*>(QStringLiteral("object-fold-") + QString::fromLatin1(id));
}

}  // namespace

// Each test follows the same path: set the server's answers, build and show the object, wait for
// loaded, then find the parts by object name and compare their text, tone or presence. The answers
// have to be set before the object is shown, since its requests go out on their own. The fixture
// is one member for all tests, brought up and taken down around each of them.
class TstReportObject final : public QObject {
    Q_OBJECT
    test::ReportFixture _f;

    // The root owns what is shown and is destroyed when the test function returns, which is before
    // cleanup() takes the fixture down.
    struct Shown {
        std::unique_ptr<QWidget> root;
        // Does not own. Null means that loaded never came, which is why callers check it first.
        ReportObject* object = nullptr;
    };
    // Shows an object and waits for its first load. The signal also comes when the overview fails,
    // so a non-null result says only that loading has ended; tests of failures ask failed()
    // themselves.
    Shown shown(const QString& focus = {}) {
        auto* object = new ReportObject(_f.context());
        Shown s;
        s.object = object;
        // Without a focus the object is its own root; with one it sits inside an ObjectFocus, and
        // the root is that wrapper.
        if (focus.isEmpty()) s.root.reset(object);
        else s.root = std::make_unique<ObjectFocus>(focus, object);
        // Connected before show(), so no emission goes unrecorded. The wait below runs the event
        // loop and needs an emission made after it began.
        QSignalSpy loaded(object, &ReportObject::loaded);
        s.root->resize(900, 1600);
        s.root->show();
        // On a timeout the local Shown goes out of scope and takes its widgets with it; the caller
        // gets an empty one.
        if (!loaded.wait(10000)) return {};
        test::settleRedraws();
        return s;
    }
    // The counts go, in order, to the pushed-out, failing and cross-market lists. By default all
    // three answer with no rows. A test that wants another answer for one path sets it after this
    // call and relies on the later one replacing the earlier.
    void answerLists(int pushed = 0, int failing = 0, int cross = 0) {
        _f.server().answerJson("GET", "/accounts/pricing-losses", repSkins("pushedOut", pushed));
        _f.server().answerJson("GET", "/accounts/buyers", repSkins("worstSkins", failing));
        _f.server().answerJson("GET", "/accounts/cross-market", repSkins("rows", cross));
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not share answers or recorded requests.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void placeholderThenFigures() {
        // The reply is held under a tag until release(), which keeps the object in its loading
        // state for as long as the checks need.
        _f.server().on("GET", QStringLiteral("/accounts/overview"),
                       [](const test::RecordedRequest&) { return test::Reply::json(repOverview()).held("overview"); });
        answerLists();
        // Built by hand because shown() waits for loaded, which cannot come while the overview is
        // held.
        auto* object = new ReportObject(_f.context());
        std::unique_ptr<QWidget> root(object);
        QSignalSpy loaded(object, &ReportObject::loaded);
        root->show();
        // Once the server holds the reply, the request is known to be under way, and the
        // placeholder can be checked without a race.
        QTRY_COMPARE(_f.server().heldCount("overview"), 1);
        QVERIFY(test::reportShows(object, repU8("Собираю сводку…")));
        QVERIFY(object->busy());
        _f.server().release("overview");
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QVERIFY(!test::reportShows(object, repU8("Собираю сводку…")));
        const QList<FigureParts> f = repFigures(*object);
        QCOMPARE(f.size(), 3);  // nothing frozen: no fourth figure
        // The weekly profit is written with its own money style, unlike the forecast after it,
        // which uses the default one.
        QCOMPARE(f[0].value, moneyText(1245000, "RUB", MoneyStyle{false, true}));
        QCOMPARE(f[0].color, objtone::positive);
        QCOMPARE(f[1].value, moneyText(830000, "RUB"));
        QCOMPARE(f[2].color, objtone::warning);
        // The forecast appears twice: as the second figure and again in this sentence, from the
        // same 830000.
        QVERIFY(test::reportShows(object, repU8("С того, что реально на складе: ") + moneyText(830000, "RUB") +
                                              repU8(" за следующую неделю.")));
        // The overview over 30 days, the pushed-out skins over 7, the failing ones over 30.
        const auto days = [this](const char* path) {
            for (const test::RecordedRequest& r : _f.server().requests())
                if (r.path == QLatin1String(path)) return r.queryValue(QStringLiteral("days")).value_or(QString());
            return QStringLiteral("none");
        };
        QCOMPARE(days("/accounts/overview"), QStringLiteral("30"));
        QCOMPARE(days("/accounts/pricing-losses"), QStringLiteral("7"));
        QCOMPARE(days("/accounts/buyers"), QStringLiteral("30"));
        // Retried because the overview's loaded signal need not mean that this request has reached
        // the server already.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/cross-market"), 1);
    }

    void captionByCoverage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("covered");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        // Equal counts choose the short wording with the total alone; 2 of 3 chooses the one that
        // names both numbers.
        QTest::newRow("all") << "ru" << 3 << 3 << repU8("по всем 3 аккаунтам") << repU8("Тихие потери");
        QTest::newRow("some") << "ru" << 2 << 3
                              << repU8("посчитано по 2 из 3 аккаунтов — остальные ещё не опрашивались")
                              << repU8("Тихие потери");
        QTest::newRow("all, in English") << "en" << 3 << 3 << repU8("across all 3 accounts") << repU8("Quiet losses");
        QTest::newRow("some, in English") << "en" << 2 << 3
                                          << repU8("counted across 2 of 3 accounts — the rest have not been read yet")
                                          << repU8("Quiet losses");
    }
    void captionByCoverage() {
        QFETCH(QString, language);
        QFETCH(int, covered);
        QFETCH(int, total);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        // The language is set for the whole process, not for one object, so it has to be in place
        // before the object is made.
        AppLocalizations::setCurrentLanguage(language);
        // Restores Russian even when a check returns early; otherwise the Russian texts in later
        // tests would not match. Being declared before the Shown, it runs after the widgets are
        // gone.
        const auto back = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); });
        Json o = repOverview();
        o["holdAccountsCovered"] = covered;
        o["holdAccountsTotal"] = total;
        _f.server().answerJson("GET", "/accounts/overview", o);
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(test::reportShows(s.object, caption));
        QVERIFY(test::reportShows(s.object, heading));
    }

    // Notes 5 and 6 and the frozen figure by their thresholds.
    void notesByThreshold_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        // A share of exactly 0.3 is still grey, so the warning tone starts above it: 0.31 is
        // yellow.
        QTest::newRow("stock-outs at 0.3: grey") << "stockoutLossShare" << 0.3 << "report-stockout"
                                                << repU8("Теряем 30% заработка просто потому, что полки пустые.")
                                                << uint(objtone::grey);
        QTest::newRow("stock-outs at 0.31: yellow") << "stockoutLossShare" << 0.31 << "report-stockout"
                                                   << repU8("Теряем 31% заработка просто потому, что полки пустые.")
                                                   << uint(objtone::warning);
        // The note depends on the copies as well as the money: with frozenMinor at 0 and 3 dead
        // copies it is still written, with a zero sum. No weekly cost is given, so the sentence
        // about it is not added.
        QTest::newRow("nothing frozen, 3 dead copies")
            << "deadCopies" << 3.0 << "report-frozen"
            << moneyText(0, "RUB") + repU8(" заморожено в 3 копиях, которые не продаются") << uint(objtone::warning);
    }
    void notesByThreshold() {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, note);
        QFETCH(QString, text);
        QFETCH(uint, colour);
        Json o = repOverview();
        // The column holds doubles for the sake of the shares, but a count has to travel as a JSON
        // integer: 3, not 3.0.
        if (field == QLatin1String("deadCopies")) o["deadCopies"] = qint64(value);
        else o[field.toStdString()] = value;
        _f.server().answerJson("GET", "/accounts/overview", o);
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        // The temporary Latin-1 bytes live until the end of this statement, long enough for the
        // lookup.
        QLabel* l = repLabel(*s.object, note.toLatin1().constData());
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(repColour(l), QRgb(colour));
        // Every row leaves frozenMinor at 0, so the frozen figure must stay away even when there
        // are dead copies.
        for (const FigureParts& p : repFigures(*s.object)) QVERIFY(!p.caption.startsWith(repU8("Заморожено")));
    }

    void frozenFigureAndCost() {
        Json o = repOverview();
        // Money above zero is what brings in the fourth figure; the baseline's 0 gives three.
        o["frozenMinor"] = 640000;
        o["deadCopies"] = 5;
        o["frozenWeeklyCostMinor"] = 21000;
        // The baseline lacks this field. With it present the report-legacy label has to exist; its
        // text is not compared.
        o["legacyProfitPerWeekMinor"] = -3000;
        _f.server().answerJson("GET", "/accounts/overview", o);
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        const QList<FigureParts> f = repFigures(*s.object);
        QCOMPARE(f.size(), 4);
        // A caption may be split into a main part and an optional tail, so the two are joined
        // before the opening word is checked.
        QVERIFY(QString(f[3].caption + f[3].tail.value_or(QString())).startsWith(repU8("Заморожено")));
        QCOMPARE(f[3].value, moneyText(640000, "RUB"));
        // The whole text is compared, including the single space that joins the cost sentence to
        // the note. The 21000 comes from frozenWeeklyCostMinor.
        QCOMPARE(repLabel(*s.object, "report-frozen")->text(),
                 moneyText(640000, "RUB") + repU8(" заморожено в 5 копиях, которые не продаются При доходности "
                                                  "работающего склада это ") +
                     moneyText(21000, "RUB") + repU8(" в неделю мимо кассы."));
        QVERIFY(repLabel(*s.object, "report-legacy"));
    }

    // The quiet losses: the colours by count and the texts below.
    void quietLosses() {
        Json o = repOverview();
        o["failedSalesMinor"] = 41000;
        o["staleOffers"] = 2;
        o["contestedSkins"] = 1;
        _f.server().answerJson("GET", "/accounts/overview", o);
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(test::reportShows(s.object, repU8("Тихие потери")));
        // The value label has the same name in every line, so the line is found first and the
        // label searched for inside it. A missing line gives null, which repColour turns into 0.
        const auto value = [&](const char* line) {
            QWidget* w = s.object->findChild<QWidget*>(QString::fromLatin1(line));
            return w ? w->findChild<QLabel*>(QStringLiteral("object-line-value")) : nullptr;
        };
        QCOMPARE(repColour(value("report-fell-through")), objtone::warning);
        // Nothing was pushed out, neither in the overview's count nor in the list, so this line
        // keeps the light tone, while one contested skin is enough for a warning.
        QCOMPARE(repColour(value("report-pushed-count")), objtone::light);
        QCOMPARE(repColour(value("report-contested")), objtone::warning);
        QVERIFY(test::reportShows(s.object, repU8("Обменов не принято: 2 — выручкой они больше не считаются")));
        QVERIFY(test::reportShows(s.object, repU8("Правила толкали цену в обе стороны — бот перестал их трогать")));
    }

    // What the bot did: a missing schedule flag counts as quiet; blind pricing needs priced prices.
    void behaviourFold() {
        Json o = repOverview();
        // A share of 0.6 with nothing priced in the window has no prices behind it, so the
        // report-blind label must not appear below.
        o["blindPricingShare"] = 0.6;
        o["pricedInWindow"] = 0;
        // Gives "3 из 5" below. No pending count is sent, and the line is expected to show it as
        // 0.
        o["leadershipBets"] = 5;
        o["leadershipWorked"] = 3;
        o["staleReferenceSources"] = Json::array({"csfloat", "skinport"});
        _f.server().answerJson("GET", "/accounts/overview", o);
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        ObjectFold* fold = repFold(*s.object, "report-behaviour");
        QVERIFY(fold);
        QVERIFY(!fold->isOpen());
        // The fold starts closed; its labels are read only after it has been opened and the redraw
        // has settled.
        fold->toggle();
        test::settleRedraws();
        QCOMPARE(repLabel(*s.object, "report-schedule")->text(),
                 repU8("Суточные пересчёты идут в действительно тихий час."));
        QCOMPARE(repColour(repLabel(*s.object, "report-schedule")), objtone::grey);
        QVERIFY(!repLabel(*s.object, "report-blind"));
        QCOMPARE(repLabel(*s.object, "report-holding")->text(), repU8("Удержание дна: сработало 3 из 5, ждут оценки 0"));
        // The 12 and 4 are the baseline's decisionsEvaluated and decisionsPending.
        QCOMPARE(repLabel(*s.object, "report-floors")->text(), repU8("Автокоррекций порога оценено 12, ждут 4"));
        QCOMPARE(repLabel(*s.object, "report-sources")->text(),
                 repU8("Источники цен не отвечают: csfloat, skinport. Сравнение с этими площадками сейчас не работает."));
    }

    // Each list fold shows the list's length and at most six rows; a failing or misshapen list
    // leaves its fold out and says nothing.
    void listFolds_data() {
        QTest::addColumn<QString>("failure");  // "", "status" or "shape"
        QTest::newRow("all answer") << "";
        QTest::newRow("failing skins fail") << "status";
        QTest::newRow("failing skins are no list") << "shape";
    }
    void listFolds() {
        QFETCH(QString, failure);
        _f.server().answerJson("GET", "/accounts/overview", repOverview());
        // Three different lengths, so a fold showing another list's count would be noticed; 9 is
        // also above the limit of six rows.
        answerLists(2, 9, 7);
        if (failure == QLatin1String("status")) {
            _f.server().answerJson("GET", "/accounts/buyers", Json::object({{"error", "down"}}), 500);
        } else if (failure == QLatin1String("shape")) {
            // The request itself succeeds here, but a number stands where the array belongs. The
            // outcome has to be the same as for the status 500 above.
            _f.server().answerJson("GET", "/accounts/buyers", Json::object({{"worstSkins", 5}}));
        }
        Shown s = shown();
        QVERIFY(s.object);
        // A lost list does not count as a failed load: failed() speaks of the overview.
        QVERIFY(!s.object->failed());
        QVERIFY(repFold(*s.object, "report-pushed"));
        QVERIFY(repFold(*s.object, "report-cross"));
        ObjectFold* failing = repFold(*s.object, "report-failing");
        if (!failure.isEmpty()) {
            QVERIFY(!failing);
            QVERIFY(!test::reportShowsStarting(s.object, repU8("Сводка не загрузилась")));
            // The remaining checks look inside the failing fold, which these rows do not have.
            return;
        }
        QVERIFY(failing);
        // The heading carries the full length, 9, matched together with its leading spaces, while
        // only 6 rows are made below.
        QVERIFY(test::reportShows(failing, QStringLiteral("   9")));
        failing->toggle();
        test::settleRedraws();
        QCOMPARE(failing->findChildren<ObjectRow*>(QStringLiteral("report-skin")).size(), 6);
        QVERIFY(test::reportShows(failing, repU8("3 из 10 продаж не дошли (30,0%)")));
    }

    // A focus id opens the fold whose id starts with it, and only that one.
    void focusOpensItsFold() {
        _f.server().answerJson("GET", "/accounts/overview", repOverview());
        // All three lists need rows: the failing fold is dereferenced below to show that it stayed
        // closed, so it has to exist.
        answerLists(2, 3, 2);
        // A negative gap keeps its own sign.
        Json cross = repSkins("rows", 2);
        // Only the second row changes. The first keeps 0.12 and shows +12%, the second shows −4%
        // with the true minus sign, not a hyphen.
        cross["rows"][1]["gapToBest"] = -0.04;
        _f.server().answerJson("GET", "/accounts/cross-market", cross);
        Shown s = shown(QStringLiteral("report-cross"));
        QVERIFY(s.object);
        // The fold may open after loaded, so this is retried. The first half guards the second
        // while the fold does not exist yet.
        QTRY_VERIFY(repFold(*s.object, "report-cross") && repFold(*s.object, "report-cross")->isOpen());
        QVERIFY(!repFold(*s.object, "report-failing")->isOpen());
        QVERIFY(!repFold(*s.object, "report-behaviour")->isOpen());
        QVERIFY(test::reportShows(s.object, repU8("мы просим ") + moneyText(150000, "RUB") +
                                                repU8(" · дороже на skinport · у нас 1 шт.")));
        QVERIFY(test::reportShows(s.object, QStringLiteral("+12%")));
        QVERIFY(test::reportShows(s.object, repU8("−4%")));
    }

    // The overview failing: the error line with a retry; a refresh failing later keeps the report.
    void overviewFailure() {
        // The replies are used up one per request, in order: the first load fails, the retry
        // succeeds, the refresh fails. An additional overview request anywhere in this test would
        // shift them.
        _f.server().answerSequence("GET", QStringLiteral("/accounts/overview"),
                                   {test::Reply::json(Json::object({{"message", "Сервер занят"}}), 503),
                                    test::Reply::json(repOverview()),
                                    test::Reply::json(Json::object({{"message", "Сервер занят"}}), 503)});
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(s.object->failed());
        QVERIFY(!s.object->report());
        QVERIFY(test::reportShowsStarting(s.object, repU8("Сводка не загрузилась")));
        QSignalSpy loaded(s.object, &ReportObject::loaded);
        // After a failure load(false) is enough to ask again, since there is no report to reuse.
        launch(s.object->load(false));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QVERIFY(s.object->report());
        // The report is fresh by now, so true is passed to ask the server regardless. The same spy
        // serves again because each wait needs a new emission.
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // Both hold after a failed refresh: failed() is set and the old report stays. So failed()
        // alone does not mean that there is nothing to show.
        QVERIFY(s.object->failed());
        QVERIFY(s.object->report());
        QVERIFY(!test::reportShowsStarting(s.object, repU8("Сводка не загрузилась")));
        QCOMPARE(repFigures(*s.object).size(), 3);
    }

    // A refresh refills the report in place: a part whose figures stay keeps its widget, a changed
    // one is made anew on its own, and a fold made anew stays open.
    void refreshKeepsUnchangedParts_data() {
        QTest::addColumn<QString>("field");  // none: the same answer again
        QTest::addColumn<QStringList>("remade");
        QTest::addColumn<QStringList>("kept");
        // The four parts that are watched. In each row the remade and kept lists together name all
        // of them, so no part goes unchecked.
        const QStringList all{"object-figures", "report-on-hand", "report-missed", "object-fold-report-behaviour"};
        QTest::newRow("the same answer") << "" << QStringList{} << all;
        QTest::newRow("money in hold") << "inHoldMinor" << QStringList{"object-figures"}
                                       << QStringList{"report-on-hand", "report-missed", "object-fold-report-behaviour"};
        QTest::newRow("missed price") << "missedPriceMinor" << QStringList{"report-missed"}
                                      << QStringList{"object-figures", "report-on-hand", "object-fold-report-behaviour"};
        QTest::newRow("floors evaluated") << "decisionsEvaluated" << QStringList{"object-fold-report-behaviour"}
                                          << QStringList{"object-figures", "report-on-hand", "report-missed"};
    }
    void refreshKeepsUnchangedParts() {
        QFETCH(QString, field);
        QFETCH(QStringList, remade);
        QFETCH(QStringList, kept);
        _f.server().answerJson("GET", "/accounts/overview", repOverview());
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        // Opened before the refresh, so the last check covers both a fold that is kept and one
        // that is made anew.
        repFold(*s.object, "report-behaviour")->toggle();
        // Has to be taken before the refresh, while the old widgets are still in place to compare
        // with.
        const test::PartsBefore before(s.object, remade + kept);
        Json o = repOverview();
        // 77000 differs from the baseline value of each field used here (2150000, 12000 and 12),
        // so the part concerned really changes.
        if (!field.isEmpty()) o[field.toStdString()] = 77000;
        _f.server().answerJson("GET", "/accounts/overview", o);
        QSignalSpy loaded(s.object, &ReportObject::loaded);
        launch(s.object->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // An empty text means that every part was kept or remade as listed.
        QCOMPARE(before.miss(kept, remade), QString());
        QVERIFY(repFold(*s.object, "report-behaviour")->isOpen());
    }

    // A second object within the cache's age shows the same report at once, with no request.
    void secondObjectShowsTheCachedReport() {
        _f.server().answerJson("GET", "/accounts/overview", repOverview());
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 1);
        // Shares the first object's cache through the same context, so the report is there
        // straight after construction, before show() and before the event loop runs.
        ReportObject second(_f.context());
        QVERIFY(second.report());
        second.show();
        // The count below already matches at this point and would pass at once; waiting for the
        // object to finish is what gives an unwanted second request time to be seen.
        QTRY_VERIFY(!second.busy());
        QVERIFY(second.report());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 1);
    }

    // An answer for an object already closed changes nothing.
    void answerAfterClose() {
        _f.server().on("GET", QStringLiteral("/accounts/overview"),
                       [](const test::RecordedRequest&) { return test::Reply::json(repOverview()).held("late"); });
        answerLists();
        auto* object = new ReportObject(_f.context());
        object->show();
        // The request has to be under way before the object is deleted, or there would be no late
        // answer to test.
        QTRY_COMPARE(_f.server().heldCount("late"), 1);
        delete object;
        _f.server().release("late");
        // The cache outlives the object and still finishes the request. Retrying runs the event
        // loop, so the late answer is delivered here, and nothing in its path may touch the
        // deleted object.
        QTRY_COMPARE(_f.cache().asking(), 0);
    }

    // Answers of the wrong shape: an overview that is no object, or whose counts are texts, fails
    // as a load; one without any of its figures still draws with zeros; a huge source name draws
    // as plain text.
    void oddOverviews_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("draws");
        QTest::newRow("no object") << QByteArray("[1,2,3]") << false;
        QTest::newRow("no figures at all") << QByteArray("{}") << true;
        // Even "3", a text that looks like a number, is not accepted as a count.
        QTest::newRow("counts that are texts") << QByteArray(R"({"deadCopies":"many","holdAccountsTotal":"3"})")
                                               << false;
        // 1 << 20 is 1048576 characters. The name also opens with a tag, so it covers markup as
        // well as length.
        const QByteArray huge(1 << 20, 'x');
        QTest::newRow("a 1 MB source name") << QByteArray(R"({"staleReferenceSources":["<b>)") + huge + "\"]}" << true;
    }
    void oddOverviews() {
        QFETCH(QByteArray, body);
        QFETCH(bool, draws);
        // The body is captured by value because the handler runs later, when the request arrives.
        // QByteArray shares its data, so the large one is not duplicated by this.
        _f.server().on("GET", QStringLiteral("/accounts/overview"), [body](const test::RecordedRequest&) {
            return test::Reply::raw(body, 200, "application/json");
        });
        answerLists();
        Shown s = shown();
        QVERIFY(s.object);
        // On a first load the two are opposites: either there is a report, or the load has failed.
        QCOMPARE(bool(s.object->report()), draws);
        QCOMPARE(s.object->failed(), !draws);
        if (draws) QVERIFY(test::reportShows(s.object, repU8("Тихие потери")));
        else QVERIFY(test::reportShowsStarting(s.object, repU8("Сводка не загрузилась")));
    }
};

// The class is declared with Q_OBJECT in a .cpp, so the moc output has to be included at the end,
// after the full class definition.
QUANDREL_TEST(TstReportObject);
#include "tst_report_object.moc"

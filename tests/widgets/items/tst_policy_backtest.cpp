/*
 * Drives the back-test and scenario comparison of the floor editor against a fake HTTP server, and
 * checks the request bodies, the error labels and the result widgets. Most cases prepare an answer
 * first, call open(), type into the fields, click a run button and then wait on the section's busy
 * flags, because answers arrive through the event loop. The builders at the top make simulation
 * answers that differ only in the figures a case cares about. The last cases need no editor: they
 * feed parsed answers straight to the best-result choice, the comparison cards, the probability
 * box and the panel.
 */
#include "floor_editor_fixture.h"
#include "test_registry.h"
#include "typed_price_rows.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// One currency line of a simulation answer; a margin of none leaves the key out.
Json backtestCurrencyLine(const char* currency, std::optional<qint64> margin, qint64 revenue = 500000) {
    // The figures agree with one another: 6 cleared plus 2 priced out make the 8 sales considered,
    // and 6 of 8 is the 75.0 percent the panel must show. Change them together.
    Json c{{"currency", currency},     {"estimatedClearedCount", 6}, {"estimatedPricedOutCount", 2},
           {"clearRatePercent", 75.0}, {"estimatedRevenue", revenue}, {"actualRevenue", 480000},
           {"salesConsidered", 8}};
    // A missing margin is an absent key, not a null or a zero. The best-result cases rely on that,
    // since a zero would beat a loss.
    if (margin) c["estimatedMargin"] = *margin;
    return c;
}

// The defaults describe a full answer with one rouble line. Passing an empty array with zero
// snapshots and zero sales gives the answer for an item without history, though the sale
// probability stays in it.
Json backtestSimulation(Json perCurrency = Json::array({backtestCurrencyLine("RUB", 42000)}), qint64 snapshots = 120,
                qint64 sales = 8) {
    // 61.6 is deliberately not whole: the panel has to round it to "62%". The scope "item" picks
    // the wording about this very item, as opposed to "market_wide" in the probability box cases.
    return Json{{"windowDays", 30},
                {"snapshotCount", snapshots},
                {"salesConsidered", sales},
                {"latestHypotheticalTarget", {{"price", 99900}, {"currency", "RUB"}, {"asOf", "2026-03-05T09:30:00Z"}}},
                {"saleProbability",
                 {{"available", true},
                  {"scorePercent", 61.6},
                  {"dataScope", "item"},
                  {"sampleSize", 40},
                  {"soldWithinDays", 7},
                  {"methodology", "Доля похожих цен, что продались за неделю"}}},
                {"perCurrency", perCurrency},
                {"caveat", "Оценка по прошлым ценам"}};
}

// Builds a finished run without a server: one currency line for each pair, always with a floor of
// 100000 and a step of 100 in minor units, so cards made from it read as 1000 roubles and 1
// rouble.
CompareRunResult backtestRunOf(std::vector<std::pair<const char*, std::optional<qint64>>> lines) {
    Json per = Json::array();
    for (const auto& [currency, margin] : lines) per.push_back(backtestCurrencyLine(currency, margin));
    return CompareRunResult{100000, 100, PolicySimulationResult::fromJson(backtestSimulation(per))};
}


// Collects the texts of all labels below the root, at any depth and whether visible or not, in the
// order findChildren gives. Some cases compare the whole list, so a new label or a changed order
// in those widgets fails them; labels with no text are left out.
QStringList backtestLabels(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

}  // namespace

// Each case gets a fresh fixture from init(), so requests counted on the server belong to that
// case alone. For data-driven cases the same holds for every row.
class TstPolicyBacktest final : public QObject {
    Q_OBJECT

    FloorEditorFixture _f;

    // Opens the editor and waits until the fixture can find it. It gives null when the wait times
    // out, so callers check the pointer before anything else. The outcome goes into _result, which
    // lets a case see later how the editor closed.
    EditFloorDialog* open(const Json& item = floorItemJson()) {
        _result = _f.openEditor(item);
        if (!QTest::qWaitFor([this] { return _f.editor() != nullptr; })) return nullptr;
        return _f.editor();
    }
    // Looks the section up through the current editor and dereferences it unchecked, so call it
    // only after open() has returned a dialog.
    PolicyBacktestSection* section() const { return _f.editor()->findChild<PolicyBacktestSection*>(); }
    // Searches anew on each call. Ask again after adding or removing a scenario, because a list
    // taken earlier does not follow the change.
    QList<QWidget*> scenarios() const { return section()->findChildren<QWidget*>("compare-scenario"); }
    std::shared_ptr<Outcome<bool>> _result;

private Q_SLOTS:
    void initTestCase() { FloorEditorFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() {
        // The outcome is released before the fixture shuts down, so this object no longer holds it
        // while the editor and server go away.
        _result.reset();
        _f.done();
    }

    // The back-test sends the typed floor with the saved step; the count only while hiding is
    // on and it reads as a whole number, with no further check.
    void backtestSends_data() {
        // The body column is compared as text with the dumped request, so the order of the keys is
        // part of the expectation, with frontVisibleCount last.
        QTest::addColumn<bool>("hide");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QByteArray>("body");
        // With hiding off the typed 4 must leave no trace: the key is missing from the body
        // altogether. The floor 950,50 becomes 95050 minor units.
        QTest::newRow("hiding off") << false << "4"
                                    << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)",)j"
                                                  R"("minPrice":95050,"undercutStep":100})");
        QTest::newRow("hiding on, count 0 is sent")
            << true << "0"
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":95050,"undercutStep":100,)j"
                          R"("frontVisibleCount":0})");
        // A count that is not a number does not stop the run; the key is dropped, and the body
        // equals the one with hiding off.
        QTest::newRow("hiding on, count unreadable") << true << "пять"
                                                     << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)",)j"
                                                                   R"("minPrice":95050,"undercutStep":100})");
    }
    void backtestSends() {
        QFETCH(bool, hide);
        QFETCH(QString, count);
        QFETCH(QByteArray, body);
        // The answer is registered before the click, so the request finds it whenever it arrives.
        _f.server->answerJson("POST", kFloorSimulatePath, backtestSimulation());
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorField(d, "edit-floor-floor")->setText("950,50");
        floorOption(d, "edit-floor-hide")->setChecked(hide);
        floorField(d, "edit-floor-front-count")->setText(count);
        // A scenario's step never reaches the back-test.
        floorField(scenarios().at(0), "scenario-step")->setText("7");
        floorButton(d, "backtest-run")->click();
        // Checked right after the click with no wait, so the busy flag and the disabled button
        // must be set within the click itself, before any answer can be handled.
        QVERIFY(section()->isBacktesting());
        QVERIFY(!floorButton(d, "backtest-run")->isEnabled());
        // From here on the result is in. The request and the labels are read only after this wait.
        QTRY_VERIFY(!section()->isBacktesting());
        QCOMPARE(dumpJson(_f.lastOf("POST", kFloorSimulatePath)->json()), body);
        auto* panel = d->findChild<PolicySimulationPanel*>();
        QVERIFY(panel);
        const QStringList shown = backtestLabels(panel);
        QVERIFY(shown.contains("За последние 30 дн."));
        QVERIFY(shown.contains("Точек истории цен конкурентов: 120"));
        QVERIFY(shown.contains("Текущая гипотетическая цена бота: " + moneyText(99900, "RUB")));
        QVERIFY(shown.contains("62%"));
        QVERIFY(shown.contains("На основе 40 наблюдений (по этому предмету)"));
        QVERIFY(shown.contains("Доля похожих цен, что продались за неделю"));
        QVERIFY(shown.contains("RUB:"));  // the panel names the currency even for one line
        QVERIFY(shown.contains("Доля состоявшихся: 75,0%"));
        QVERIFY(shown.contains("Оценка прибыли: " + moneyText(42000, "RUB")));
        QVERIFY(floorButton(d, "backtest-run")->isEnabled());
    }

    // A floor that does not read speaks through the editor's error; the earlier result stays.
    void backtestWithABadFloorKeepsTheResult() {
        _f.server->answerJson("POST", kFloorSimulatePath, backtestSimulation());
        EditFloorDialog* d = open();
        QVERIFY(d);
        // The first run is a good one. It leaves the result and the single request that the
        // refused run below is measured against.
        floorButton(d, "backtest-run")->click();
        QTRY_VERIFY(d->findChild<PolicySimulationPanel*>());
        floorField(d, "edit-floor-floor")->setText("0");
        floorButton(d, "backtest-run")->click();
        // No wait is needed: the floor is refused during the click, before a request exists. The
        // count therefore stays at one and the first result is still held.
        QCOMPARE(floorLabel(d, "edit-floor-error"), QString("Укажите порог числом, например 100.00"));
        QCOMPARE(_f.allOf("POST", kFloorSimulatePath).size(), size_t(1));
        QVERIFY(section()->backtestResult());
        // A good floor again clears the editor's error when the run starts.
        floorField(d, "edit-floor-floor")->setText("990");
        // Answering the same path again replaces the earlier reply, so the next run gets a 503
        // with a message of its own.
        _f.server->answerJson("POST", kFloorSimulatePath, floorServerError("busy", "Сервер занят"), 503);
        floorButton(d, "backtest-run")->click();
        // Read before the answer is handled, which shows that the start of the run clears the old
        // error, not its end.
        QVERIFY(floorLabel(d, "edit-floor-error").isEmpty());
        QTRY_VERIFY(!section()->isBacktesting());
        QCOMPARE(floorLabel(d, "backtest-error"), QString("Сервер занят"));
        // A failed request drops the earlier result, unlike a refused floor, which keeps it. The
        // panel widget goes a little later, so its absence is waited for.
        QVERIFY(!section()->backtestResult());
        QTRY_VERIFY(!d->findChild<PolicySimulationPanel*>());
    }

    // Two scenarios at open: the item's floor with its step and with twice its step.
    void scenariosAtOpen() {
        // A step of 250 minor units is used instead of the usual 100, so the expected 2.50 and
        // 5.00 can only come from the item: 250 is 2.50 and twice that is 5.00.
        EditFloorDialog* d = open(floorItemJson(Json{{"undercutStep", 250}}));
        QVERIFY(d);
        const auto list = scenarios();
        QCOMPARE(list.size(), 2);
        QCOMPARE(floorField(list[0], "scenario-floor")->text(), QString("1000.00"));
        QCOMPARE(floorField(list[0], "scenario-step")->text(), QString("2.50"));
        QCOMPARE(floorField(list[1], "scenario-floor")->text(), QString("1000.00"));
        QCOMPARE(floorField(list[1], "scenario-step")->text(), QString("5.00"));
    }

    // Which controls may start, by the number of scenarios.
    void controlsByScenarioCount() {
        EditFloorDialog* d = open();
        QVERIFY(d);
        auto* add = floorButton(d, "compare-add");
        auto* run = floorButton(d, "compare-run");
        QVERIFY(add->isEnabled());
        QVERIFY(run->isEnabled());
        // The third scenario is the last one allowed: the add button goes off once there are
        // three.
        add->click();
        QCOMPARE(section()->scenarioCount(), 3);
        QVERIFY(!add->isEnabled());
        // The added one takes the floor typed now and the item's step.
        floorField(d, "edit-floor-floor")->setText("777");
        // Makes room for another add, since the section is full. The floor was changed to 777
        // after the first add, so the scenario added next shows whether the field is read at that
        // moment.
        section()->removeScenario(2);
        add->click();
        QCOMPARE(floorField(scenarios().last(), "scenario-floor")->text(), QString("777"));
        // Indexes shift after each removal, so removing 0 twice takes away the two opening
        // scenarios and leaves the one with 777.
        section()->removeScenario(0);
        section()->removeScenario(0);
        QCOMPARE(section()->scenarioCount(), 1);
        QVERIFY(!run->isEnabled());
        QVERIFY(!floorButton(scenarios().at(0), "scenario-remove")->isEnabled());
        // Calling the method goes past the disabled button, so this checks that removeScenario
        // itself refuses to empty the list.
        section()->removeScenario(0);  // the last one stays
        QCOMPARE(section()->scenarioCount(), 1);
    }

    // Every scenario goes out before any answer is in; the cards show what was sent.
    void compareSendsAllAtOnce() {
        // The handler derives the margin from the step it receives, at ten times the step: 100
        // gives 1000, 200 gives 2000 and 150 gives 1500. Each result can thus be told apart, and
        // the second scenario must win.
        _f.server->on("POST", kFloorSimulatePath, [](const RecordedRequest& r) {
            const Json body = r.json();
            // The first scenario's answer waits until the others have been asked.
            const int delay = body["undercutStep"].get<qint64>() == 100 ? 400 : 0;
            return Reply::json(backtestSimulation(Json::array({backtestCurrencyLine("RUB", body["undercutStep"].get<qint64>() * 10)})))
                .after(delay);
        });
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorButton(d, "compare-add")->click();
        // A comma works as the decimal mark here too: 1,5 is sent as 150 minor units.
        floorField(scenarios().at(2), "scenario-step")->setText("1,5");
        floorButton(d, "compare-run")->click();
        // The comparison is marked as running within the click, and no scenario may be added until
        // it ends.
        QVERIFY(section()->isComparing());
        QVERIFY(!floorButton(d, "compare-add")->isEnabled());
        QTRY_COMPARE(_f.allOf("POST", kFloorSimulatePath).size(), size_t(3));
        QTRY_VERIFY(!section()->isComparing());
        const auto& results = section()->comparisonResults();
        QVERIFY(results);
        QCOMPARE(results->size(), size_t(3));
        // The first answer is held back 400 ms and so comes in last, yet the results stand in the
        // order of the scenarios: 100, 200, 150. Storing them by arrival would break this.
        QCOMPARE((*results)[0].stepMinor, 100);
        QCOMPARE((*results)[1].stepMinor, 200);
        QCOMPARE((*results)[2].stepMinor, 150);
        const auto cards = d->findChildren<QWidget*>("comparison-card");
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards[0]->width(), 180);
        // The card repeats the floor and step that went out, formatted from minor units, and not
        // the text typed into the fields.
        QCOMPARE(floorLabel(cards[2], "comparison-sent"), "Порог " + priceText(100000, "RUB") + " · шаг " + priceText(150, "RUB"));
        // The widest margin is the double step's.
        QCOMPARE(cards[1]->property("best").toBool(), true);
        QCOMPARE(floorLabel(cards[1], "comparison-best"), QString("Лучший"));
        // With a single currency line the card carries no currency header; cardContents() checks
        // the case with two.
        QVERIFY(!cards[1]->findChild<QLabel*>("comparison-currency"));
        // Editing after the run leaves the cards as sent; adding keeps them, removing drops them.
        floorField(scenarios().at(0), "scenario-step")->setText("9");
        // The step field now reads 9, but the card still shows the 100 that was sent.
        QCOMPARE(floorLabel(cards[0], "comparison-sent"), "Порог " + priceText(100000, "RUB") + " · шаг " + priceText(100, "RUB"));
        section()->removeScenario(2);
        // The results are gone at once, while the card widgets are removed later through the event
        // loop. That is why only the second check waits.
        QVERIFY(!section()->comparisonResults());
        QTRY_VERIFY(d->findChildren<QWidget*>("comparison-card").isEmpty());
    }

    // Answers that come after the editor closed change nothing and break nothing.
    void lateAnswersAfterClosing() {
        // The 200 ms delay leaves time to close the editor while both runs are still waiting for
        // their answers.
        _f.server->answer("POST", kFloorSimulatePath, Reply::json(backtestSimulation()).after(200));
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorButton(d, "backtest-run")->click();
        floorButton(d, "compare-run")->click();
        QVERIFY(section()->isBacktesting());
        QVERIFY(section()->isComparing());
        // A QPointer turns null when the dialog is destroyed, so the wait below can tell real
        // destruction from mere hiding. The raw pointer d must not be used after that.
        const QPointer<EditFloorDialog> closed(d);
        auto* sheet = _f.host->findChild<ModalSheet*>();
        QVERIFY(sheet);
        sheet->finish();
        QTRY_VERIFY(_result->done);
        // Closing the sheet completes the outcome with false, the same way as leaving without a
        // save.
        QCOMPARE(*_result->value, false);
        QTRY_VERIFY(!closed);
        // One request from the back-test and two from the opening scenarios make three. Closing
        // the editor does not keep them from reaching the server.
        QTRY_COMPARE(_f.allOf("POST", kFloorSimulatePath).size(), size_t(3));
        // The answers are in (the server waits 200 ms each); a later run still works.
        auto again = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        // The new editor must start without a panel: nothing from the runs of the closed one may
        // show up in it.
        QTRY_VERIFY(!_f.editor()->findChild<PolicySimulationPanel*>());
        floorButton(_f.editor(), "backtest-run")->click();
        QTRY_VERIFY(_f.editor()->findChild<PolicySimulationPanel*>());
    }

    // Adding a scenario after a run keeps the cards.
    void addingKeepsTheCards() {
        _f.server->answerJson("POST", kFloorSimulatePath, backtestSimulation());
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorButton(d, "compare-run")->click();
        QTRY_COMPARE(d->findChildren<QWidget*>("comparison-card").size(), 2);
        floorButton(d, "compare-add")->click();
        // Three scenarios now stand beside two cards. The new one has no card until the next run,
        // and the results already held are not touched.
        QCOMPARE(section()->scenarioCount(), 3);
        QVERIFY(section()->comparisonResults());
        QCOMPARE(d->findChildren<QWidget*>("comparison-card").size(), 2);
    }

    // A scenario that does not read stops the run; earlier results stay.
    void compareRefusesBadScenarios_data() {
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("step");
        // Zero is a readable number but no valid step, so it is refused like text that cannot be
        // read. Only the second scenario is spoiled in each row; the first stays good.
        QTest::newRow("step zero") << "1000" << "0";
        QTest::newRow("floor empty") << "" << "1";
        QTest::newRow("step with two commas") << "1000" << "12,5,3";
    }
    void compareRefusesBadScenarios() {
        QFETCH(QString, floor);
        QFETCH(QString, step);
        _f.server->answerJson("POST", kFloorSimulatePath, backtestSimulation());
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorButton(d, "compare-run")->click();
        // The good run comes first and makes two requests, one for each opening scenario. The
        // counts and results after the refused run are compared with this state.
        QTRY_VERIFY(section()->comparisonResults());
        floorField(scenarios().at(1), "scenario-floor")->setText(floor);
        floorField(scenarios().at(1), "scenario-step")->setText(step);
        floorButton(d, "compare-run")->click();
        QCOMPARE(floorLabel(d, "compare-error"),
                 QString("Проверьте значения порога и шага во всех вариантах — введите числа."));
        // Still two: one bad scenario holds back the whole run, so the good first scenario is not
        // sent either.
        QCOMPARE(_f.allOf("POST", kFloorSimulatePath).size(), size_t(2));
        QVERIFY(section()->comparisonResults());
        // The typed text stays as it was, neither cleared nor reformatted, so the user can correct
        // it.
        QCOMPARE(floorField(scenarios().at(1), "scenario-step")->text(), step);
    }

    // The back-test's floor and every scenario's floor and step read exactly: a refused one says
    // why under its field and no simulation is asked; a read one is sent as read.
    void runsReadPricesExactly_data() {
        // The same typed amounts go through three fields, and the field column tells the test
        // which input to fill and which button to press.
        addTypedPriceColumns();
        for (const char* field : {"backtest-floor", "scenario-floor", "scenario-step"})
            addTypedPriceRows(QString::fromLatin1(field));
    }
    void runsReadPricesExactly() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        _f.server->answerJson("POST", kFloorSimulatePath, backtestSimulation());
        EditFloorDialog* d = open();
        QVERIFY(d);
        const bool backtest = field == QLatin1String("backtest-floor");
        // For the scenarios the second one is filled, so the first stays valid and a refusal can
        // only come from the typed text.
        TextField* typedIn = backtest ? floorField(d, "edit-floor-floor")
                                      : floorField(scenarios().at(1), field == QLatin1String("scenario-floor") ? "scenario-floor"
                                                                                                               : "scenario-step");
        QVERIFY(typedIn);
        typedIn->setText(typed);
        floorButton(d, backtest ? "backtest-run" : "compare-run")->click();
        // Compared before the branch, so the text under the field is checked for refused and
        // accepted amounts alike.
        QCOMPARE(typedIn->error(), why);
        if (sent == kPriceRefused) {
            QCOMPARE(floorLabel(d, backtest ? "edit-floor-error" : "compare-error"),
                     backtest ? QString("Укажите порог числом, например 100.00")
                              : QString("Проверьте значения порога и шага во всех вариантах — введите числа."));
            // A refusal must not even start a run: neither busy flag is set and no request is
            // recorded.
            QVERIFY(!section()->isBacktesting() && !section()->isComparing());
            QCOMPARE(_f.allOf("POST", kFloorSimulatePath).size(), size_t(0));
            return;
        }
        // The back-test asks once, the comparison once for each of its two scenarios.
        const size_t asked = backtest ? 1 : 2;
        QTRY_COMPARE(_f.allOf("POST", kFloorSimulatePath).size(), asked);
        // The scenarios go out at once: their bodies may come in either order.
        bool found = false;
        for (const RecordedRequest* r : _f.allOf("POST", kFloorSimulatePath))
            found = found || r->json()[field == QLatin1String("scenario-step") ? "undercutStep" : "minPrice"] == Json(sent);
        QVERIFY(found);
        // Lets the runs finish before cleanup, so no answer is still on its way when the fixture
        // goes down.
        QTRY_VERIFY(!section()->isBacktesting() && !section()->isComparing());
    }

    // One failed request fails the comparison with its message and no results.
    void compareFailure() {
        _f.server->on("POST", kFloorSimulatePath, [](const RecordedRequest& r) {
            // Step 200 belongs to the second opening scenario, twice the item's 100. The first one
            // succeeds, which shows that one good answer is not enough for partial results.
            if (r.json()["undercutStep"].get<qint64>() == 200)
                return Reply::json(floorServerError("rate_limited", "Подождите минуту"), 429);
            return Reply::json(backtestSimulation());
        });
        EditFloorDialog* d = open();
        QVERIFY(d);
        floorButton(d, "compare-run")->click();
        QTRY_VERIFY(!section()->isComparing());
        QVERIFY(!floorLabel(d, "compare-error").isEmpty());
        QVERIFY(!section()->comparisonResults());
        QVERIFY(d->findChildren<QWidget*>("comparison-card").isEmpty());
        // After a failure the run button is free again, so the comparison can be repeated.
        QVERIFY(floorButton(d, "compare-run")->isEnabled());
    }

    // The best card: the greatest margin in the editor's currency, the earlier on a tie.
    void bestResult_data() {
        // Each result as its lines of [currency, margin or null].
        QTest::addColumn<QByteArray>("runs");
        // The expected index counts from zero; -1 stands for no best result, matching value_or(-1)
        // in the test.
        QTest::addColumn<int>("best");
        QTest::newRow("greatest wins") << QByteArray(R"([[["RUB",100]],[["RUB",300]],[["RUB",200]]])") << 1;
        QTest::newRow("tie keeps the earlier") << QByteArray(R"([[["RUB",300]],[["RUB",300]]])") << 0;
        QTest::newRow("no margins mark none") << QByteArray(R"([[["RUB",null]],[["RUB",null]]])") << -1;
        QTest::newRow("largest line of a result counts") << QByteArray(R"([[["RUB",50],["RUB",400]],[["RUB",300]]])")
                                                         << 0;
        // The editor's currency is RUB, so 900000 in USD does not take part and the 200 in roubles
        // wins at index 0.
        QTest::newRow("another currency's bigger figure is not compared")
            << QByteArray(R"([[["RUB",200]],[["USD",900000]]])") << 0;
        QTest::newRow("only other currencies mark none") << QByteArray(R"([[["USD",10]],[["EUR",20]]])") << -1;
        // An absent margin is skipped and not read as zero. Taken as zero it would beat -500 and
        // the first result would win.
        QTest::newRow("a loss beats no margin") << QByteArray(R"([[["RUB",null]],[["RUB",-500]]])") << 1;
    }
    void bestResult() {
        QFETCH(QByteArray, runs);
        QFETCH(int, best);
        std::vector<CompareRunResult> results;
        for (const Json& run : parseJson(runs)) {
            Json per = Json::array();
            for (const Json& l : run) {
                // The string is kept in a local because the builder takes a plain char pointer,
                // which must stay valid during the call.
                const std::string currency = l[0].get<std::string>();
                per.push_back(backtestCurrencyLine(currency.c_str(),
                                           l[1].is_null() ? std::nullopt : std::optional<qint64>(l[1].get<qint64>())));
            }
            results.push_back(CompareRunResult{100000, 100, PolicySimulationResult::fromJson(backtestSimulation(per))});
        }
        QCOMPARE(bestResultIndex(results, "RUB").value_or(-1), best);
    }

    // Cards: a result without history shows only its caveat; several currencies get headers.
    void cardContents() {
        std::vector<CompareRunResult> results;
        // No lines, no snapshots and no sales. The answer still carries an available sale
        // probability, so the exact list below also checks that the card leaves it out.
        results.push_back(CompareRunResult{100000, 100, PolicySimulationResult::fromJson(
                                                            backtestSimulation(Json::array(), 0, 0))});
        results.push_back(backtestRunOf({{"RUB", 100}, {"USD", 2000}}));
        PolicyComparisonResultsRow row(results, "RUB");
        const auto cards = row.findChildren<QWidget*>("comparison-card");
        QCOMPARE(cards.size(), 2);
        QStringList first = backtestLabels(cards[0]);
        // Cards are numbered from 1, so the result at index 0 is "Вариант 1".
        QCOMPARE(first, QStringList({"Вариант 1", "Порог " + priceText(100000, "RUB") + " · шаг " + priceText(100, "RUB"),
                                     "Оценка по прошлым ценам"}));
        QCOMPARE(cards[1]->findChildren<QLabel*>("comparison-currency").size(), 2);
        // The answer does contain a methodology text; the card has no label for it, while the full
        // panel shows it in backtestSends().
        QVERIFY(!cards[1]->findChild<QLabel*>("sale-probability-method"));  // compact form
    }

    // The probability box in its forms.
    void probabilityBox_data() {
        QTest::addColumn<QByteArray>("score");
        QTest::addColumn<QStringList>("shown");
        // This reason has a sentence of its own. The next row uses another reason and gets the
        // general text about too little history.
        QTest::newRow("no market price")
            << QByteArray(R"({"available":false,"reason":"no_current_market_price"})")
            << QStringList{"Нет текущей цены конкурентов по этому предмету — оценка вероятности продажи недоступна."};
        QTest::newRow("too little history") << QByteArray(R"({"available":false,"reason":"few_points"})")
                                            << QStringList{"Пока недостаточно истории цен и продаж бота для оценки "
                                                           "вероятности продажи."};
        // 33.4 rounds down to 33%, and the market-wide scope changes the wording in brackets after
        // the number of observations.
        QTest::newRow("market wide")
            << QByteArray(R"({"available":true,"scorePercent":33.4,"soldWithinDays":14,"sampleSize":900,)"
                          R"("dataScope":"market_wide"})")
            << QStringList{"33%", "Вероятность продажи в течение 14 дн. по этой цене",
                           "На основе 900 наблюдений (по всем предметам — мало данных именно по этому)"};
        // Without a score the box shows a dash instead of 0%, and without a sample size the line
        // about observations is missing.
        QTest::newRow("available without a figure")
            << QByteArray(R"({"available":true,"soldWithinDays":7})")
            << QStringList{"—", "Вероятность продажи в течение 7 дн. по этой цене"};
    }
    void probabilityBox() {
        QFETCH(QByteArray, score);
        QFETCH(QStringList, shown);
        SaleProbabilityBadge badge(SaleProbabilityScore::fromJson(parseJson(score)), false);
        QCOMPARE(backtestLabels(&badge), shown);
    }

    // A result without perCurrency and without sales still shows, with the no-sales note.
    void panelWithoutCurrencies() {
        Json answer = backtestSimulation(Json::array(), 50, 0);
        // The keys are erased, not set to null or empty, so this covers parsing an answer that
        // lacks them.
        answer.erase("perCurrency");
        answer.erase("saleProbability");
        answer.erase("latestHypotheticalTarget");
        PolicySimulationPanel panel(PolicySimulationResult::fromJson(answer));
        const QStringList shown = backtestLabels(&panel);
        QVERIFY(shown.contains("Продаж за период рассмотрено: 0"));
        QVERIFY(shown.contains("Продаж этого предмета за период не найдено — доступна только гипотетическая цена, "
                               "без оценки выручки."));
        // No probability in the answer means no badge at all, not an empty one.
        QVERIFY(!panel.findChild<SaleProbabilityBadge*>());
        QVERIFY(!shown.contains("RUB:"));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp; without
// it the meta-object code, and with it the private test slots, would be missing.
QUANDREL_TEST(TstPolicyBacktest);
#include "tst_policy_backtest.moc"

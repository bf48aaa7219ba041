// The Steam arbitrage screen: the rows it reads from each list (figures, colours, the
// suspicious line, answers that are not what they should be), the rate and checking lines, and
// against the loopback server its failed, empty and kept views.
#include <QtTest>

#include "panel_fixture.h"
#include "screens/funds/funds_test_support.h"
#include "screens/skins/steam_arbitrage_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Scripted answers are keyed by this path, and a test has to script its answer before opening the
// screen, since the screen asks for the list as soon as it is shown.
const QString kSteamPath = QStringLiteral("/items/steam-arbitrage");

// The rate is passed as Json, not as a number, so a row can also send text. A null rate leaves the
// key out altogether, which makes the "no rate" case an absent field and not an explicit null. The
// other figures are fixed, and the expected texts below repeat them.
Json saExit(const char* name, Json rate, bool suspicious = false) {
    Json e{{"marketHashName", name}, {"steamPriceMinor", 14080}, {"marketPriceMinor", 11110}, {"steamVolume24h", 5210},
           {"salesPerWeek", 1840}, {"suspicious", suspicious}};
    if (!rate.is_null()) e["rate"] = std::move(rate);
    return e;
}

// The defaults give a well-formed answer with three empty lists and nothing being checked. The
// lists are plain Json, so a test can put an object or a string where a list belongs.
Json saAnswer(Json cycle = Json::array(), Json exits = Json::array(), Json sell = Json::array()) {
    return Json{{"currency", "RUB"}, {"walletRate", 0.74}, {"checking", 0}, {"walletCapMinor", 20000000},
                {"cycle", std::move(cycle)}, {"exits", std::move(exits)}, {"sell", std::move(sell)}};
}

}  // namespace

// Some tests call the free line-building functions on a Json answer and need no widgets. The
// others script the loopback server, open the screen and look at the widgets it built. Both kinds
// share the answer builders above, so a changed field there moves expectations in both.
class TstSteamArbitrageScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A guarded pointer that owns nothing: it reads null once the screen is destroyed, so nothing
    // is left dangling between tests.
    QPointer<SteamArbitrageScreen> _screen;

    void open() {
        auto* screen = new SteamArbitrageScreen(_world->context());
        // The spy is attached before the screen is shown, so a load that ends quickly is still
        // counted.
        QSignalSpy loads(screen, &SteamArbitrageScreen::loaded);
        _screen = _world->show(screen, QStringLiteral("SteamArbitrageScreen"));
        // The signal comes after a failed load too: failedLoadsAndKeptData opens on a 502 and
        // still gets past this wait. A test that needs data has to check the body and not rely on
        // the signal.
        QTRY_COMPARE(loads.count(), 1);
    }
    // Looked up afresh on each call, because a load can replace the scroll's widget: after a
    // failed first load it is an EmptyState, after the Retry it is the calculation.
    QWidget* body() const { return _screen->scroll()->widget(); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    // Each test gets its own world, so scripted sequences, held replies and request counts do not
    // carry over to the next one.
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    // An exit's figure is good at a rate of 0.85 or more unless it looks too good.
    void exitFigures_data() {
        QTest::addColumn<Json>("exit");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("good");
        QTest::addColumn<bool>("warned");
        // The bound is inclusive: 0.85 is good, while 0.84, one hundredth lower, is not.
        QTest::newRow("0.85") << saExit("A", 0.85) << QString::fromUtf8("×0,85") << true << false;
        QTest::newRow("0.84") << saExit("A", 0.84) << QString::fromUtf8("×0,84") << false << false;
        // 0.9 is above the bound, yet the suspicious flag takes the good mark away and adds the
        // warning.
        QTest::newRow("suspicious at 0.9") << saExit("A", 0.9, true) << QString::fromUtf8("×0,90") << false << true;
        QTest::newRow("no rate") << saExit("A", Json()) << QString::fromUtf8("—") << false << false;
        // Text that looks like a number is not converted; it gives the same dash as an absent
        // rate.
        QTest::newRow("rate as text") << saExit("A", "0.9") << QString::fromUtf8("—") << false << false;
    }
    void exitFigures() {
        QFETCH(Json, exit);
        QFETCH(QString, figure);
        QFETCH(bool, good);
        QFETCH(bool, warned);
        const auto lines = steamExitLines(saAnswer(Json::array(), Json::array({exit})), 20);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].figure, figure);
        QCOMPARE(lines[0].good, good);
        QCOMPARE(lines[0].caption, QString::fromUtf8("за 1 ₽ Steam"));
        // The size is compared before any line is read by index. The warning is the third line, so
        // a plain exit has two and a suspicious one three.
        QCOMPARE(lines[0].lines.size(), warned ? 3 : 2);
        if (warned)
            QCOMPARE(lines[0].lines[2], QString::fromUtf8("Подозрительно выгодно — проверьте вручную, в курс не входит"));
        // Both counts come from saExit: 5210 is steamVolume24h and 1840 is salesPerWeek.
        QCOMPARE(lines[0].lines[1], QString::fromUtf8("В Steam продано за сутки 5210 · на маркете 1840/нед"));
    }

    // The lines of a cycle and a sell row; an absent amount or count reads "—".
    void cycleAndSellRows() {
        // The cycle has no count of copies on offer, which is why its last line ends in a dash
        // before "шт.".
        Json cycle = Json::parse(R"j({"marketHashName":"AUG | Momentum (Field-Tested)","lisSkinsPriceMinor":36120,
            "steamPriceMinor":53760,"steamVolume24h":96,"marketPriceMinor":42420,"directRoiPercent":11.4,
            "viaSteamRoiPercent":4.2,"viaSteamProfitMinor":1517})j");
        // marketPriceMinor is left out here, so the first sell line shows a dash for the market.
        Json sell = Json::parse(R"j({"marketHashName":"M4A4 | Neo-Noir (Field-Tested)","steamPriceMinor":166400,
            "viaSteamMinor":126380,"directMinor":124735,"heldCopies":3,"tradableCopies":2,"gainPercent":1.3})j");
        const Json answer = saAnswer(Json::array({cycle}), Json::array(), Json::array({sell}));
        const auto c = steamCycleLines(answer);
        QCOMPARE(c.size(), 1);
        // Expected amounts go through moneyText, so this checks which field lands in which place
        // and leaves money formatting out of it. The direct return, 11.4, belongs in the third
        // line; the figure shows the one through Steam, 4.2, with its sign.
        QCOMPARE(c[0].lines, (QStringList{QString::fromUtf8("Лис ") + moneyText(36120, "RUB") + QString::fromUtf8(" → Steam ") +
                                              moneyText(53760, "RUB") + QString::fromUtf8(" (продано за сутки 96)"),
                                          QString::fromUtf8("На маркете продаётся за ~") + moneyText(42420, "RUB"),
                                          QString::fromUtf8("Сразу на маркет было бы 11.4% · на лисе — шт.")}));
        QCOMPARE(c[0].figure, QString::fromUtf8("+4.2%"));
        QCOMPARE(c[0].caption, QString::fromUtf8("+") + moneyText(1517, "RUB") + QString::fromUtf8(" с копии"));
        QVERIFY(c[0].good);
        const auto s = steamSellLines(answer);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].lines[0], QString::fromUtf8("Steam ") + moneyText(166400, "RUB") + QString::fromUtf8(" · маркет —"));
        QCOMPARE(s[0].lines[2], QString::fromUtf8("На складе 3 шт., можно продать в Steam сейчас: 2"));
        QCOMPARE(s[0].figure, QString::fromUtf8("+1.3%"));
        QCOMPARE(s[0].caption, QString::fromUtf8("к продаже на маркете"));
    }

    // Lists that are no lists read empty, elements without a name are skipped, and only the
    // first 20 exits show, in the order sent.
    void badListsAndTheFirstTwenty() {
        // Three unusable elements come first: one without a name, one whose name is a number and
        // one that is a bare string. They must be passed over without an error.
        Json exits = Json::array();
        exits.push_back(Json{{"rate", 0.9}});
        exits.push_back(Json{{"marketHashName", 7}, {"rate", 0.9}});
        exits.push_back("AK-47");
        // saExit copies the name into its Json, so the temporary behind qPrintable has to live
        // only until the end of this statement.
        for (int i = 0; i < 25; ++i) exits.push_back(saExit(qPrintable(QStringLiteral("skin %1").arg(i)), 0.9));
        // An object stands in for the cycle list and a string for the sell list; both must read as
        // empty.
        Json answer = saAnswer(Json::object(), exits, "nothing");
        QVERIFY(steamCycleLines(answer).isEmpty());
        QVERIFY(steamSellLines(answer).isEmpty());
        const auto lines = steamExitLines(answer, SteamArbitrageScreen::kExitsAtMost);
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines.first().marketHashName, QStringLiteral("skin 0"));
        // Shows that skipped elements do not use up the limit. If the cut to 20 came first, the
        // three bad ones would take places and the last name would be "skin 16".
        QCOMPARE(lines.last().marketHashName, QStringLiteral("skin 19"));
        // Here the whole answer is an array, so there is no "exits" key to look up at all.
        QVERIFY(steamExitLines(Json::array(), 20).isEmpty());
    }

    // The rate line by walletRate and checking; the yellow line only while Steam checks.
    void rateAndCheckingLines_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("checking");
        // 0.7449 is shown with two decimals and a comma, 0,74. With checking at 0 there is no
        // second line.
        QTest::newRow("rate") << Json{{"walletRate", 0.7449}, {"checking", 0}}
                              << QString::fromUtf8("Сейчас 1 ₽ из кошелька Steam = 0,74 ₽ на балансе маркета") << QString();
        // Without a rate, the number still being checked picks the text: 12 pending means the rate
        // is being counted, whereas the next case, with none pending, says there is no data.
        QTest::newRow("counting") << Json{{"checking", 12}, {"steamCheckedSkins", 1834}}
                                  << QString::fromUtf8("Курс кошелька Steam считается — жду ответа Steam.")
                                  << QString::fromUtf8("Steam ещё проверяет 12 скинов — по одному раз в 4 секунды, чтобы "
                                                       "не получить блокировку. Уже проверено: 1834.");
        QTest::newRow("nothing yet") << Json{{"walletRate", nullptr}}
                                     << QString::fromUtf8("Курс кошелька Steam пока не посчитан — нет данных о ценах Steam "
                                                          "или продажах на маркете.")
                                     << QString();
        // The two lines do not exclude each other: a known rate can stand beside a check in
        // progress. A whole number still gets its decimals, 1,00, and an absent checked count
        // reads as 0.
        QTest::newRow("checking without the checked count")
            << Json{{"walletRate", 1}, {"checking", 3}}
            << QString::fromUtf8("Сейчас 1 ₽ из кошелька Steam = 1,00 ₽ на балансе маркета")
            << QString::fromUtf8("Steam ещё проверяет 3 скинов — по одному раз в 4 секунды, чтобы не получить блокировку. "
                                 "Уже проверено: 0.");
    }
    void rateAndCheckingLines() {
        QFETCH(Json, answer);
        QFETCH(QString, rate);
        QFETCH(QString, checking);
        QCOMPARE(steamRateLine(answer), rate);
        // An absent checking line is turned into an empty string so that one column can hold both
        // outcomes.
        QCOMPARE(steamCheckingLine(answer).value_or(QString()), checking);
    }

    // An answer with empty lists: the intro, the three titles with their empty texts, the footer.
    void emptyLists() {
        _world->server->answerJson("GET", kSteamPath, saAnswer());
        open();
        QVERIFY(shownChild<QWidget>(body(), "steam-intro"));
        QVERIFY(showsText(body(), QString::fromUtf8("Лис → Steam → Steam → маркет")));
        QVERIFY(showsText(body(), QString::fromUtf8("4. Через 7 дней защиты продать его на market.csgo.com и вывести.")));
        QVERIFY(showsPart(body(), QString::fromUtf8("Кошелёк Steam вмещает не больше ") + moneyText(20000000, "RUB")));
        QVERIFY(!shownChild<QWidget>(body(), "steam-checking"));
        // Each section is found by its heading's name, and its empty text by the same name with
        // "-empty" added.
        for (const char* name : {"steam-cycle", "steam-exits", "steam-sell"}) {
            QVERIFY2(shownChild<QWidget>(body(), QString::fromLatin1(name)), name);
            QVERIFY2(shownChild<QLabel>(body(), QString::fromLatin1(name) + QStringLiteral("-empty")), name);
        }
        QCOMPARE(shownChild<QLabel>(body(), "steam-exits-empty")->text(), QString::fromUtf8("Подходящих скинов пока нет."));
        QVERIFY(shownChild<QLabel>(body(), "steam-footer"));
        QVERIFY(shownChildren<SteamArbitrageRow>(body(), "steam-row").isEmpty());
    }

    // The first load fails: the failed view, whose Retry loads again; a failed reload after
    // that keeps the calculation and shows nothing of the failure.
    void failedLoadsAndKeptData() {
        // Replies are handed out in request order: the first goes to open(), the second to Retry,
        // the third to the refresh button. An extra request in between would shift them.
        _world->server->answerSequence("GET", kSteamPath,
                                       {Reply::json(errorJson("down", "Steam не отвечает"), 502),
                                        Reply::json(saAnswer(Json::array(), Json::array({saExit("Kilowatt Case", 0.9)}))),
                                        Reply::json(errorJson("down", "Steam не отвечает"), 502)});
        open();
        // With nothing loaded yet there is nothing to keep, so the failed view takes the place of
        // the whole body.
        auto* failed = qobject_cast<EmptyState*>(body());
        QVERIFY(failed);
        QCOMPARE(failed->title(), QString::fromUtf8("Не удалось загрузить расчёт"));
        QVERIFY(showsText(failed, QString::fromUtf8("Steam не отвечает")));
        // Created after open(), so its count starts at zero: 1 is the Retry and 2 is the refresh.
        QSignalSpy loads(_screen.data(), &SteamArbitrageScreen::loaded);
        test::click(qobject_cast<QAbstractButton*>(failed->action()));
        QTRY_COMPARE(loads.count(), 1);
        QCOMPARE(shownChildren<SteamArbitrageRow>(body(), "steam-row").size(), 1);
        test::click(_screen->refreshButton());
        QTRY_COMPARE(loads.count(), 2);
        // The failure is still recorded in errorText even though the page goes on showing the
        // earlier row. This also proves that the third reply was the one received.
        QVERIFY(_screen->errorText().has_value());
        QCOMPARE(shownChildren<SteamArbitrageRow>(body(), "steam-row").size(), 1);
        QVERIFY(!qobject_cast<EmptyState*>(body()));
    }

    // A reread that lands with one exit changed remakes that row only: the intro, the other row
    // and the headings stay the widgets they were.
    void rereadKeepsWhatDidNotChange() {
        // The two answers differ in one value, the rate of "Fracture Case", which goes from 0.8 to
        // 0.7.
        _world->server->answerSequence(
            "GET", kSteamPath,
            {Reply::json(saAnswer(Json::array(), Json::array({saExit("Kilowatt Case", 0.9), saExit("Fracture Case", 0.8)}))),
             Reply::json(saAnswer(Json::array(), Json::array({saExit("Kilowatt Case", 0.9), saExit("Fracture Case", 0.7)})))});
        open();
        // Rows are found by item name because a changed row comes back as a new widget.
        const auto rowOf = [this](const QString& name) -> SteamArbitrageRow* {
            for (SteamArbitrageRow* row : shownChildren<SteamArbitrageRow>(body(), "steam-row"))
                if (row->line().marketHashName == name) return row;
            return nullptr;
        };
        // Guarded pointers tell a kept widget from a remade one: they turn null when the widget is
        // deleted, which a lookup by name could not show.
        const QPointer<SteamArbitrageRow> kept = rowOf("Kilowatt Case");
        const QPointer<SteamArbitrageRow> changed = rowOf("Fracture Case");
        const QPointer<QWidget> intro = shownChild<QWidget>(body(), "steam-intro");
        const QPointer<QWidget> heading = shownChild<QWidget>(body(), "steam-exits");
        const QPointer<QWidget> shownBody = body();
        QVERIFY(kept && changed && intro && heading);
        const auto shown = [](const SteamArbitrageRow* row) -> QString {
            return row->line().lines.join('|') + row->line().figure + row->line().caption;
        };
        // The old text is taken now, because the row it comes from will be deleted by the reread.
        const QString before = shown(changed);
        QSignalSpy loads(_screen.data(), &SteamArbitrageScreen::loaded);
        test::click(_screen->refreshButton());
        QTRY_COMPARE(loads.count(), 1);
        QTRY_VERIFY(!changed);
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept && intro && heading);
        QCOMPARE(body(), shownBody.data());
        QCOMPARE(rowOf("Kilowatt Case"), kept.data());
        QTRY_VERIFY(rowOf("Fracture Case"));
        // The wait above ran the event loop, so deletions are flushed once more before the row is
        // looked up again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown(rowOf("Fracture Case")) != before);
    }

    // A reload overtaken by a later one changes nothing when its answer comes last.
    void newestLoadWins() {
        // The second reply is held back under the tag "old" until the test releases it, so the
        // third reply reaches the screen first.
        _world->server->answerSequence("GET", kSteamPath,
                                       {Reply::json(saAnswer()),
                                        Reply::json(saAnswer(Json::array(), Json::array({saExit("Old", 0.9)}))).held("old"),
                                        Reply::json(saAnswer(Json::array(), Json::array({saExit("New", 0.9)})))});
        open();
        launch(_screen->load());
        // The older request must have reached the server before the refresh is clicked; otherwise
        // the two could swap replies.
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        QSignalSpy loads(_screen.data(), &SteamArbitrageScreen::loaded);
        QSignalSpy dropped(_screen.data(), &SteamArbitrageScreen::loadDropped);
        test::click(_screen->refreshButton());
        QTRY_COMPARE(loads.count(), 1);
        _world->server->release("old");
        // Waiting for the drop proves that the late answer really arrived. Without it the checks
        // below could pass before the old reply had landed.
        QTRY_COMPARE(dropped.count(), 1);
        QCOMPARE(loads.count(), 1);
        const auto rows = shownChildren<SteamArbitrageRow>(body(), "steam-row");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->line().marketHashName, QStringLiteral("New"));
    }

    // Elements without a name are left out of the screen; the rest of the list still shows, and
    // a list left with none shows its empty text.
    void namelessElements_data() {
        QTest::addColumn<Json>("exits");
        QTest::addColumn<QStringList>("shown");
        // Two kinds of nameless are covered: this element lacks the key, while saExit with an
        // empty name has the key but no text in it.
        Json noKey = saExit("x", 0.9);
        noKey.erase("marketHashName");
        QTest::newRow("a nameless element among good ones")
            << Json::array({saExit("Kilowatt Case", 0.9), noKey, saExit("", 0.9), saExit("Revolution Case", 0.86)})
            << QStringList{"Kilowatt Case", "Revolution Case"};
        QTest::newRow("every element nameless") << Json::array({noKey, saExit("", 0.9)}) << QStringList{};
    }
    void namelessElements() {
        QFETCH(Json, exits);
        QFETCH(QStringList, shown);
        _world->server->answerJson("GET", kSteamPath, saAnswer(Json::array(), exits));
        open();
        QStringList names;
        for (const SteamArbitrageRow* row : shownChildren<SteamArbitrageRow>(body(), "steam-row"))
            names << row->line().marketHashName;
        QCOMPARE(names, shown);
        // Ties the two together: the empty text is there exactly when no row is expected.
        QCOMPARE(shownChild<QLabel>(body(), "steam-exits-empty") != nullptr, shown.isEmpty());
    }

    // A row's figure is coloured by whether it is good; a suspicious exit shows its warning.
    void rowsOnTheScreen() {
        _world->server->answerJson("GET", kSteamPath,
                                   saAnswer(Json::array(), Json::array({saExit("A", 0.9), saExit("B", 0.95, true)})));
        open();
        const auto rows = shownChildren<SteamArbitrageRow>(body(), "steam-row");
        QCOMPARE(rows.size(), 2);
        // Compares final colour values, with the expected tone passed through the current theme. B
        // has the higher rate, 0.95 against 0.9, but is suspicious and so yellow, not green.
        const auto figureColour = [](const SteamArbitrageRow* row) {
            return row->findChild<QLabel*>(QStringLiteral("steam-row-figure"))->palette().color(QPalette::WindowText).rgba();
        };
        QCOMPARE(figureColour(rows[0]), AppTheme::current().shown(tone::green).rgba());
        QCOMPARE(figureColour(rows[1]), AppTheme::current().shown(tone::yellow).rgba());
        QVERIFY(showsText(rows[1], QString::fromUtf8("Подозрительно выгодно — проверьте вручную, в курс не входит")));
    }

    // The section "steam" opens the screen itself.
    void sectionOpensTheScreen() {
        _world->server->answerJson("GET", kSteamPath, saAnswer());
        // The caller owns the page. It is destroyed at the end of this test, before cleanup()
        // takes down the world whose context it was given.
        std::unique_ptr<QWidget> page(buildSectionPage(QStringLiteral("steam"), _world->context()));
        QVERIFY(qobject_cast<SteamArbitrageScreen*>(page.get()));
        QCOMPARE(page->objectName(), QStringLiteral("SteamArbitrageScreen"));
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after it
// for its meta-object to be built.
QUANDREL_TEST(TstSteamArbitrageScreen);
#include "tst_steam_arbitrage_screen.moc"

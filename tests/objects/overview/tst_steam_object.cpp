// The Steam arbitrage object over the fake server: the wallet-rate figure and the checking note,
// the caption's wallet cap, green and yellow exits, sections that grow by 20 from 8, the exits
// list held to 20, the kept answer and the cache's age, a failed first load and a failed
// refresh, and answers of the wrong shape.
#include <QtTest>

#include "kept_parts.h"
#include "objects/framework/hub_pieces.h"
#include "objects/overview/steam_object.h"
#include "platform/launcher.h"
#include "report_fixture.h"
#include "shell/live/shell_live.h"
#include "theme/object_style.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/kit/compact_objects.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

// The Russian text, the dash and the rouble sign in this source are UTF-8, so literals with them
// go through here before they are compared with widget text.
QString stU8(const char* text) { return QString::fromUtf8(text); }

// Builds n distinct rows: steamRows(3, "Cycle") gives names "Cycle 0" to "Cycle 2" with Steam
// prices 10000 to 10002. The same rows serve the cycle, exits and sell lists, and fields they lack
// are left for the panel to fill with its own fallbacks.
Json steamRows(int n, const char* prefix) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        Json r = Json::object();
        r["marketHashName"] = std::string(prefix) + " " + std::to_string(i);
        r["rate"] = 0.9;
        r["steamPriceMinor"] = 10000 + i;
        r["marketPriceMinor"] = 9000;
        list.push_back(r);
    }
    return list;
}

// The smallest answer of the right shape: a wallet rate, nothing being checked and three empty
// lists. It is returned by value, so a test changes or erases just the keys it is about without
// touching other tests.
Json steamAnswer() {
    Json a = Json::object();
    a["currency"] = "RUB";
    a["walletRate"] = 0.74;
    a["checking"] = 0;
    a["cycle"] = Json::array();
    a["exits"] = Json::array();
    a["sell"] = Json::array();
    return a;
}

// An absent strip gives an empty list, so the caller's size check fails with a message instead of
// the test crashing on a null pointer.
QList<FigureParts> steamFigures(const SteamObject& o) {
    auto* strip = o.findChild<FigureStrip*>(QStringLiteral("object-figures"));
    return strip ? strip->parts() : QList<FigureParts>{};
}

// The object name carries the section, so rows of the other sections are not counted. Both the
// exact name and the ObjectRow type must match, which leaves out the labels inside a row, whose
// names also begin with "steam-row-".
QList<ObjectRow*> steamRowsOf(const SteamObject& o, const QString& section) {
    return o.findChildren<ObjectRow*>(QStringLiteral("steam-row-") + section);
}

// Null means that the section has no button for more rows; the growth tests use this as the sign
// that the whole list is shown.
InlineMore* steamMore(const SteamObject& o, const QString& section) {
    return o.findChild<InlineMore*>(QStringLiteral("steam-more-") + section);
}

}  // namespace

// The fixture supplies the context, the fake server, the cache and the clock. A test registers its
// answer first and then calls shown(), because showing the panel is what starts the first load.
class TstSteamObject final : public QObject {
    Q_OBJECT
    test::ReportFixture _f;

    // Returns a panel whose first load has ended, or null after 10 seconds without the signal.
    // Callers check the pointer themselves, because a failed QVERIFY returns just from the
    // function it stands in.
    std::unique_ptr<SteamObject> shown() {
        auto o = std::make_unique<SteamObject>(_f.context());
        // The spy must exist before show(), otherwise a load that ends early would go unseen and
        // the wait would time out.
        QSignalSpy loaded(o.get(), &SteamObject::loaded);
        o->resize(900, 800);
        o->show();
        // The signal marks the end of a load, not its success: failures() gets a panel from here
        // after a 500 answer.
        if (!loaded.wait(10000)) return nullptr;
        // The widgets are redrawn after the signal, so looking for rows or labels before this
        // could find the old contents.
        test::settleRedraws();
        return o;
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so the
    // fixture is brought up anew for each row.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The rate is kept as JSON text so that one column can hold a number, a quoted string or
    // nothing at all.
    void walletRate_data() {
        QTest::addColumn<QString>("rate");  // the JSON of walletRate, empty: missing
        QTest::addColumn<int>("checking");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("note");
        QTest::newRow("missing, nothing checked") << QString() << 0 << stU8("—") << false;
        // A missing rate has two readings: a dash when nothing is being checked, and a word for
        // "being worked out" while the checking count is above zero.
        QTest::newRow("missing while Steam checks") << QString() << 3 << stU8("считается") << true;
        QTest::newRow("a rate, two decimals with a point") << QStringLiteral("0.7") << 0 << stU8("0.70 ₽") << false;
        // Rounded rather than cut: 1.236 becomes 1.24. The row before shows the padding, 0.7 to
        // 0.70.
        QTest::newRow("a rate while checking") << QStringLiteral("1.236") << 12 << stU8("1.24 ₽") << true;
        // The inner quotes make this a JSON string. It is not converted to a number and reads the
        // same as a missing rate.
        QTest::newRow("a text is no rate") << QStringLiteral("\"0.7\"") << 0 << stU8("—") << false;
    }
    void walletRate() {
        QFETCH(QString, rate);
        QFETCH(int, checking);
        QFETCH(QString, figure);
        QFETCH(bool, note);
        Json a = steamAnswer();
        // steamAnswer() already holds 0.74, so the key has to be taken out for an empty column to
        // mean a missing rate.
        a.erase("walletRate");
        if (!rate.isEmpty()) a["walletRate"] = parseJson(rate.toUtf8());
        a["checking"] = checking;
        // The number 1834 comes back at the end of the note's text, which is compared in full
        // below.
        if (checking) a["steamCheckedSkins"] = 1834;
        // Two cycle rows give the second figure its 2, while the third stays 0 with the exits and
        // sell lists empty.
        a["cycle"] = steamRows(2, "Cycle");
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        const QList<FigureParts> figures = steamFigures(*o);
        // The size is compared first because a failed QCOMPARE leaves the test, so the indexes
        // below cannot run past the list.
        QCOMPARE(figures.size(), 3);
        QCOMPARE(figures[0].caption, stU8("1 ₽ кошелька Steam на маркете"));
        QCOMPARE(figures[0].value, figure);
        QCOMPARE(figures[1].value, QStringLiteral("2"));
        QCOMPARE(figures[2].value, QStringLiteral("0"));
        auto* checkingNote = o->findChild<QLabel*>(QStringLiteral("steam-checking"));
        // With a count of 0 the label must not exist at all. findChild also finds hidden widgets,
        // so merely hiding it would not pass.
        QCOMPARE(checkingNote != nullptr, note);
        if (checkingNote) {
            QCOMPARE(checkingNote->text(), stU8("Steam ещё проверяет %1 скинов — список дополнится. Уже проверено: 1834.")
                                               .arg(checking));
        }
    }

    void caption_data() {
        QTest::addColumn<bool>("cap");
        QTest::newRow("no cap") << false;
        QTest::newRow("a cap") << true;
    }
    void caption() {
        QFETCH(bool, cap);
        Json a = steamAnswer();
        // Without a cap the key is missing, not zero or null.
        if (cap) a["walletCapMinor"] = 20000000;
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        auto* caption = o->findChild<ClampedText*>(QStringLiteral("object-caption"));
        QVERIFY(caption);
        const QString base = stU8("Лис → Steam → Steam → маркет: расчёт, без покупок. Кошелёк Steam не выводится — "
                                  "это способ перегнать деньги в маркет.");
        // The conditional covers the whole sum: with a cap the caption is the base, the extra
        // sentence and its full stop, without one just the base. The amount is formatted with
        // moneyText, so its spacing and sign are not spelled out here.
        QCOMPARE(caption->text(), cap ? base + stU8(" Кошелёк не больше ") + moneyText(20000000, "RUB") + "." : base);
    }

    // The colour follows the exact rate and not the rounded text: 0.85 and 0.849 both read ×0.85,
    // yet the first is green and the second yellow.
    void exitColours_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("suspicious");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("good");
        QTest::newRow("0.85 is good") << QStringLiteral("0.85") << false << stU8("×0.85") << true;
        QTest::newRow("0.849 is not") << QStringLiteral("0.849") << false << stU8("×0.85") << false;
        // The suspicious flag outweighs the rate: 1.4 is far above 0.85 and is still drawn in the
        // warning colour.
        QTest::newRow("suspicious whatever the rate") << QStringLiteral("1.4") << true << stU8("×1.40") << false;
        // A null rate is treated as the number 0, unlike a missing wallet rate, which reads as a
        // dash.
        QTest::newRow("no rate reads 0") << QStringLiteral("null") << false << stU8("×0.00") << false;
    }
    void exitColours() {
        QFETCH(QString, rate);
        QFETCH(bool, suspicious);
        QFETCH(QString, figure);
        QFETCH(bool, good);
        Json a = steamAnswer();
        Json row = Json::object();
        row["marketHashName"] = "AK-47 | Slate (Field-Tested)";
        // Parsing the text lets the last data row put a real JSON null here.
        row["rate"] = parseJson(rate.toUtf8());
        row["suspicious"] = suspicious;
        row["steamPriceMinor"] = 33280;
        row["marketPriceMinor"] = 30950;
        row["steamVolume24h"] = 688;
        row["salesPerWeek"] = 402;
        a["exits"] = Json::array({row});
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        const QList<ObjectRow*> rows = steamRowsOf(*o, QStringLiteral("exits"));
        QCOMPARE(rows.size(), 1);
        auto* main = rows[0]->findChild<QLabel*>(QStringLiteral("steam-row-figure"));
        QVERIFY(main);
        QCOMPARE(main->text(), figure);
        // The property holds the decision and the palette what is painted. Checking both catches a
        // row that is judged rightly but drawn in the wrong colour.
        QCOMPARE(main->property("good").toBool(), good);
        QCOMPARE(main->palette().color(QPalette::WindowText).rgba(), good ? objtone::positive : objtone::warning);
        QStringList lines;
        // The indexes below depend on the labels being found in the order they have in the row:
        // prices, sales, then the warning.
        for (QLabel* l : rows[0]->findChildren<QLabel*>(QStringLiteral("steam-row-line"))) lines << l->text();
        // The warning is a third line of its own, so an ordinary exit must have exactly two.
        QCOMPARE(lines.size(), suspicious ? 3 : 2);
        QCOMPARE(lines[0], stU8("Купить в Steam от ") + moneyText(33280, "RUB") + stU8(" → продать на маркете ~") +
                               moneyText(30950, "RUB"));
        QCOMPARE(lines[1], stU8("В Steam продано за сутки 688 · на маркете 402/нед"));
        if (suspicious) {
            QCOMPARE(lines[2], stU8("⚠ Курс подозрительно высок — проверьте цену на маркете вручную"));
            // The warning text takes the same tone as the figure of a suspicious row.
            QCOMPARE(rows[0]->findChildren<QLabel*>(QStringLiteral("steam-row-line"))[2]->palette().color(QPalette::WindowText).rgba(),
                     objtone::warning);
        }
    }

    // Checks the wording of a cycle row and a sell row, with some fields left out on purpose: a
    // missing price reads as a dash, a missing count as 0.
    void rowTexts() {
        Json a = steamAnswer();
        Json cycle = Json::object();
        cycle["marketHashName"] = "AUG | Momentum (Field-Tested)";
        cycle["lisSkinsPriceMinor"] = 36120;
        // A fractional amount in minor units is accepted and rounded: the line below expects the
        // text for 53760.
        cycle["steamPriceMinor"] = 53760.4;
        cycle["steamVolume24h"] = 96;
        // Percentages are shown whole and with a sign: 11.4 becomes +11% here, and 4.2 becomes +4%
        // in the row's main figure.
        cycle["directRoiPercent"] = 11.4;
        cycle["lisSkinsCopies"] = 27;
        cycle["viaSteamRoiPercent"] = 4.2;
        cycle["viaSteamProfitMinor"] = 1517;
        // There is no direct-sale amount and there are no stock counts in this row, which gives
        // the dash after "напрямую" and the two zeros checked below.
        Json sell = Json::object();
        sell["marketHashName"] = "M4A4 | Neo-Noir (Field-Tested)";
        sell["steamPriceMinor"] = 166400;
        sell["marketPriceMinor"] = 131300;
        sell["viaSteamMinor"] = 123136;
        sell["gainPercent"] = 3.6;
        a["cycle"] = Json::array({cycle});
        a["sell"] = Json::array({sell});
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        const auto linesOf = [](ObjectRow* row) {
            QStringList out;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("steam-row-line"))) out << l->text();
            return out;
        };
        // value(0) gives null for an empty list, so a missing row is reported by the next check
        // instead of reading out of range.
        ObjectRow* c = steamRowsOf(*o, QStringLiteral("cycle")).value(0);
        QVERIFY(c);
        // The cycle row has no marketPriceMinor. Its line stays, with the dash standing where the
        // amount would be, after the tilde.
        QCOMPARE(linesOf(c), (QStringList{stU8("Лис ") + moneyText(36120, "RUB") + stU8(" → Steam ") +
                                              moneyText(53760, "RUB") + stU8(" (продано за сутки 96)"),
                                          stU8("На маркете продаётся за ~—"),
                                          stU8("Сразу на маркет было бы +11% · на лисе 27 шт.")}));
        QCOMPARE(c->findChild<QLabel*>(QStringLiteral("steam-row-figure"))->text(), stU8("+4%"));
        QCOMPARE(c->findChild<QLabel*>(QStringLiteral("steam-row-small"))->text(),
                 moneyText(1517, "RUB", MoneyStyle{false, true}) + stU8(" с копии"));
        ObjectRow* s = steamRowsOf(*o, QStringLiteral("sell")).value(0);
        QVERIFY(s);
        QCOMPARE(linesOf(s)[1], stU8("С копии: через Steam ") + moneyText(123136, "RUB") + stU8(", напрямую —"));
        QCOMPARE(linesOf(s)[2], stU8("На складе 0 шт., можно продать в Steam сейчас: 0"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("steam-row-small"))->text(), stU8("к продаже на маркете"));
    }

    // Follows 30 rows through the steps: 8 at first, 8 + 20 = 28 after one click, and 30 after the
    // second.
    void growsByTwenty() {
        Json a = steamAnswer();
        a["cycle"] = steamRows(30, "Cycle");
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        const QString cycle = QStringLiteral("cycle");
        QCOMPARE(steamRowsOf(*o, cycle).size(), 8);
        QVERIFY(steamMore(*o, cycle));
        // The button offers the smaller of 20 and what is left: 22 rows remain here, so it says
        // 20; after the click 2 remain and it says 2.
        QCOMPARE(steamMore(*o, cycle)->button()->text(), stU8("Ещё 20"));
        steamMore(*o, cycle)->button()->click();
        test::settleRedraws();
        // Rows and button are looked up again by name after each redraw, since a redraw may
        // replace the widgets and a pointer taken earlier could dangle.
        QCOMPARE(steamRowsOf(*o, cycle).size(), 28);
        QCOMPARE(steamMore(*o, cycle)->button()->text(), stU8("Ещё 2"));
        steamMore(*o, cycle)->button()->click();
        test::settleRedraws();
        QCOMPARE(steamRowsOf(*o, cycle).size(), 30);
        QVERIFY(!steamMore(*o, cycle));
        // A refresh keeps what was shown.
        QSignalSpy loaded(o.get(), &SteamObject::loaded);
        // launch() starts the load without waiting for it, so its end is awaited through the spy.
        // The section must stay at 30 rows and not fall back to the first 8.
        launch(o->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QCOMPARE(steamRowsOf(*o, cycle).size(), 30);
    }

    // The limit is applied to the data, not just to the drawing: of 25 exits sent, 5 can't be
    // reached by any number of clicks.
    void exitsHeldToTwenty() {
        Json a = steamAnswer();
        a["exits"] = steamRows(25, "Exit");
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        const QString exits = QStringLiteral("exits");
        // rows() gives the list that the panel holds, which is longer than the 8 rows drawn at
        // first.
        QCOMPARE(o->rows(exits).size(), 20);
        auto* section = o->findChild<QWidget*>(QStringLiteral("steam-section-exits"));
        QVERIFY(section);
        // The heading counts the rows held, so it says 20 and not the 25 that were sent.
        QVERIFY(test::reportShows(section, stU8("Что купить в Steam и продать на маркете · 20")));
        QVERIFY(test::reportShows(section, stU8("Сколько рублей маркета даёт рубль кошелька Steam на каждом скине.")));
        // 20 held less 8 shown leaves 12, fewer than a full step of 20.
        QCOMPARE(steamMore(*o, exits)->button()->text(), stU8("Ещё 12"));
        steamMore(*o, exits)->button()->click();
        test::settleRedraws();
        QCOMPARE(steamRowsOf(*o, exits).size(), 20);
        QVERIFY(!steamMore(*o, exits));
    }

    // A section with no rows is not dropped: its own sentence takes the place of the rows, and the
    // closing label still follows the sections.
    void emptySections() {
        _f.server().answerJson("GET", "/items/steam-arbitrage", steamAnswer());
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::reportShows(o.get(), stU8("Полный круг: купить на лисе · 0")));
        QVERIFY(test::reportShows(o.get(), stU8("Сейчас нет скинов, на которых круг через Steam выгоднее прямой продажи.")));
        QVERIFY(test::reportShows(o.get(), stU8("Подходящих скинов пока нет.")));
        QVERIFY(test::reportShows(o.get(), stU8("Среди ваших скинов таких сейчас нет.")));
        QVERIFY(o->findChild<QLabel*>(QStringLiteral("steam-closing")));
    }

    // A refresh refills the panel in place: a part whose figures stay keeps its widget, a changed
    // one is made anew on its own.
    void refreshKeepsUnchangedParts_data() {
        QTest::addColumn<QString>("change");  // none: the same answer again
        QTest::addColumn<QStringList>("remade");
        QTest::addColumn<QStringList>("kept");
        // The exits section is left out because the answer in this test has no exits.
        const QStringList all{"object-figures", "steam-section-cycle", "steam-section-sell", "steam-closing"};
        QTest::newRow("the same answer") << "" << QStringList{} << all;
        QTest::newRow("wallet rate") << "walletRate" << QStringList{"object-figures"}
                                     << QStringList{"steam-section-cycle", "steam-section-sell", "steam-closing"};
        // Changing one row's price leaves the number of rows as it was, so the figures, which show
        // the count, have no reason to be remade.
        QTest::newRow("a cycle row") << "cycle" << QStringList{"steam-section-cycle"}
                                     << QStringList{"object-figures", "steam-section-sell", "steam-closing"};
    }
    void refreshKeepsUnchangedParts() {
        QFETCH(QString, change);
        QFETCH(QStringList, remade);
        QFETCH(QStringList, kept);
        Json a = steamAnswer();
        a["cycle"] = steamRows(3, "Cycle");
        a["sell"] = steamRows(2, "Sell");
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        auto o = shown();
        QVERIFY(o);
        // Must be taken before the refresh: it notes the widgets that stand now, to be compared
        // with those found under the same names afterwards.
        const test::PartsBefore before(o.get(), remade + kept);
        if (change == QLatin1String("walletRate")) a["walletRate"] = 0.81;
        // The middle row's Steam price goes from 10001 to 12345. When the column is empty neither
        // change applies and the same answer is sent again.
        if (change == QLatin1String("cycle")) a["cycle"][1]["steamPriceMinor"] = 12345;
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        QSignalSpy loaded(o.get(), &SteamObject::loaded);
        launch(o->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // An empty text means that the parts were kept and remade as listed; otherwise QCOMPARE
        // prints the text it got.
        QCOMPARE(before.miss(kept, remade), QString());
    }

    void keptAnswerAndAge() {
        // The cache reads the time from the fixture, so the test moves its age forward by hand
        // instead of waiting three minutes.
        _f.cache().now = [this] { return _f.now; };
        _f.server().answerJson("GET", "/items/steam-arbitrage", steamAnswer());
        auto first = shown();
        QVERIFY(first);
        QTRY_COMPARE(_f.server().count("GET", "/items/steam-arbitrage"), 1);
        // A new panel shows the kept answer before it loads, and within 180 s asks nothing.
        _f.now = _f.now.addSecs(179);
        // The second panel shares the context and so the cache. Its data and figures are there
        // right after construction, before show() starts a load.
        SteamObject second(_f.context());
        QVERIFY(second.data());
        QVERIFY(second.findChild<FigureStrip*>(QStringLiteral("object-figures")));
        QSignalSpy loaded(&second, &SteamObject::loaded);
        second.show();
        // A load served from the cache still signals its end, while the server's count stays at 1.
        QTRY_COMPARE(loaded.count(), 1);
        QTRY_COMPARE(_f.server().count("GET", "/items/steam-arbitrage"), 1);
        // 179 + 2 = 181 seconds, just past the limit of 180, so the unforced load now goes to the
        // server.
        _f.now = _f.now.addSecs(2);
        launch(second.load(false));
        QTRY_COMPARE(loaded.count(), 2);
        QTRY_COMPARE(_f.server().count("GET", "/items/steam-arbitrage"), 2);
        // The refresh mark always asks.
        launch(second.load(true));
        QTRY_COMPARE(loaded.count(), 3);
        QTRY_COMPARE(_f.server().count("GET", "/items/steam-arbitrage"), 3);
    }

    // Two loads overlap and the earlier one is answered last. Its late answer must be dropped, or
    // the old rate of 0.5 would replace the refreshed 0.8.
    void olderLoadDoesNotUndoARefresh() {
        Json older = steamAnswer();
        older["walletRate"] = 0.5;
        Json newer = steamAnswer();
        newer["walletRate"] = 0.8;
        // Replies are handed out in the order of the requests: the first is held for 600 ms, the
        // second goes at once.
        _f.server().answerSequence("GET", "/items/steam-arbitrage",
                                   {test::Reply::json(older).after(600), test::Reply::json(newer)});
        SteamObject o(_f.context());
        QSignalSpy loaded(&o, &SteamObject::loaded);
        launch(o.load(false));
        // The first request must have reached the server before the second load starts, otherwise
        // it could be given the quick reply and the overlap would not occur.
        QTRY_COMPARE(_f.server().count("GET", "/items/steam-arbitrage"), 1);
        launch(o.load(true));
        // Both loads signal their end, also the one whose answer is dropped. At a count of 2 the
        // late answer has been dealt with, so the rate can be checked.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
        QVERIFY(o.data());
        QCOMPARE(o.data()->at("walletRate").get<double>(), 0.8);
        // The busy state must end with both loads, not stay on because one was overtaken.
        QVERIFY(!o.busy());
    }

    void failures() {
        _f.server().answerJson("GET", "/items/steam-arbitrage", Json::object(), 500);
        auto o = shown();
        QVERIFY(o);
        QVERIFY(!o->data());
        auto* error = o->findChild<ClampedText*>(QStringLiteral("inline-error-text"));
        QVERIFY(error);
        // Just the opening is compared, as the reason after the colon depends on the failure;
        // QVERIFY2 prints the whole text if it differs.
        QVERIFY2(error->text().startsWith(stU8("Расчёт не загрузился: ")), qPrintable(error->text()));
        // The retry loads; a later failure of a refresh keeps the table and draws no error.
        Json a = steamAnswer();
        a["sell"] = steamRows(3, "Sell");
        _f.server().answerJson("GET", "/items/steam-arbitrage", a);
        QSignalSpy loaded(o.get(), &SteamObject::loaded);
        // An unforced load is enough here, because the failed one left no answer that could be
        // used instead.
        launch(o->load(false));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        QCOMPARE(steamRowsOf(*o, QStringLiteral("sell")).size(), 3);
        _f.server().answerJson("GET", "/items/steam-arbitrage", Json::object(), 503);
        launch(o->load(true));
        QVERIFY(loaded.wait(10000));
        test::settleRedraws();
        // failed() is true while the three rows from the last good answer stay in place: a failed
        // refresh changes the state, not the table.
        QVERIFY(o->failed());
        QVERIFY(!o->busy());
        QCOMPARE(steamRowsOf(*o, QStringLiteral("sell")).size(), 3);
        QVERIFY(!o->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
        // The refresh mark must still be there after a failure, so that the user can ask again.
        QVERIFY(o->findChild<QAbstractButton*>(QStringLiteral("object-refresh")) ||
                o->findChild<QWidget*>(QStringLiteral("object-refresh")));
    }

    // The panel has to finish loading and stay usable whatever JSON comes back. The number is how
    // many cycle rows should survive.
    void wrongShapes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("cycleRows");
        // Of the five entries in cycle, one is an object, so one row is drawn. A text or an object
        // where a list belongs counts as an empty list.
        QTest::newRow("lists of other things") << QByteArray(R"({"cycle":[1,"a",null,[],{"marketHashName":"X"}],
            "exits":"none","sell":{"a":1}})") << 1;
        // Fields of the wrong kind do not cost the row its place. The profit of 1e300 is far
        // beyond what a 64-bit integer holds, so it also tests the conversion to money.
        QTest::newRow("wrong kinds in a row") << QByteArray(R"({"currency":7,"walletRate":"high","checking":"many",
            "walletCapMinor":"big","cycle":[{"marketHashName":5,"lisSkinsPriceMinor":"x","steamVolume24h":{"a":1},
            "viaSteamRoiPercent":true,"viaSteamProfitMinor":1e300}]})") << 1;
        QTest::newRow("an empty object") << QByteArray("{}") << 0;
        QTest::newRow("a list, not an object") << QByteArray("[1,2]") << 0;
        QTest::newRow("a number") << QByteArray("42") << 0;
    }
    void wrongShapes() {
        QFETCH(QByteArray, answer);
        QFETCH(int, cycleRows);
        // The bytes are sent as written, with a good status and a JSON type, so nothing but the
        // shape is wrong.
        _f.server().answer("GET", "/items/steam-arbitrage", test::Reply::raw(answer, 200, "application/json"));
        auto o = shown();
        QVERIFY(o);
        // For an answer that is no object, the panel may either hold data or report failure; what
        // it may not do is end the load with neither.
        QVERIFY(o->data() || o->failed());
        if (o->data()) {
            QCOMPARE(steamRowsOf(*o, QStringLiteral("cycle")).size(), cycleRows);
            QCOMPARE(o->rows(QStringLiteral("exits")).size(), 0);
            QVERIFY(o->findChild<QLabel*>(QStringLiteral("steam-closing")));
        }
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc file must be included after it for the
// test slots to be found.
QUANDREL_TEST(TstSteamObject);
#include "tst_steam_object.moc"

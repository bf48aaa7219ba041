/*
 * Checks the buy board's venue buttons, links, rows and cards by building each widget from JSON
 * and reading back its text, child object names or heights. The helpers in buyVenuesTest make
 * recommendations, offers and totals with full default figures, so a test spells out just what it
 * varies. Pages that would open go into _opened through a replaced browser opener, and posted
 * intents are counted on the fake server. init() and cleanup() run around every test function and
 * every data row, so neither record carries over. Requests arrive later than the call that causes
 * them, so their counts are polled, while opened pages are compared at once.
 */
#include <QtTest>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "fake_server.h"
#include "platform/system_browser.h"
#include "screens/buy/buy_board_figures.h"
#include "screens/buy/buy_board_rows.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_venues.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyVenuesTest {

// The spaces, bar and brackets make this name a real case for address encoding. Several object
// names below spell the same text out in full, so a change here has to be repeated in them.
const char* const kBvtName = "AK-47 | Redline (Field-Tested)";

// Cost and profit are free, but percent stays 4.5 whatever they are, so it must not be read as
// derived from them. Keys in extra are written last and replace a default of the same name.
Json bvtOffer(const char* venue, qint64 cost, qint64 profit, Json extra = Json::object()) {
    Json o{{"venue", venue}, {"costMinor", cost}, {"netProfitMinor", profit}, {"percent", 4.5},
           {"url", std::string("https://") + venue + ".example/item"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

// A row with every figure the buy intent needs, and its offers.
BuyRecommendation bvtRec(Json extra = Json::object()) {
    Json o{{"marketHashName", kBvtName}, {"currency", "RUB"}, {"salesPerWeek", 12}, {"salesSampleCount", 10},
           {"risingDemand", false}, {"marketPriceUsd", 1.0}, {"unitCostMinor", 100000}, {"expectedSaleMinor", 130000},
           {"netProfitMinor", 20000}, {"lisSkinsNetProfitPercent", 20.0}, {"holdingDays", 8}};
    // The merge is shallow: a key in extra replaces the whole default value. Passing {"currency",
    // nullptr} therefore leaves the row with a null currency instead of RUB, which whereToBuy()
    // uses.
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return BuyRecommendation::fromJson(o);
}

// Only venue and profit vary. The same shape serves one venue's total and, with "all" as the
// venue, the grand total.
Json bvtTotal(const char* venue, qint64 profit) {
    return {{"venue", venue}, {"skins", 4}, {"copies", 9}, {"outlayMinor", 500000}, {"profitMinor", profit},
            {"depthRead", 4}};
}

}  // namespace buyVenuesTest

using namespace buyVenuesTest;

class TstBuyVenues final : public QObject, ServerScope {
    Q_OBJECT
    QList<QUrl> _opened;

    // Counts the intent posts that have reached the server so far. A press returns before its post
    // arrives, so compare this with QTRY_COMPARE.
    [[nodiscard]] int intents() const { return int(_server->count("POST", "/items/buy-intent")); }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        // Presses in any test may post an intent, so an answer is ready before the first one.
        _server->answerJson("POST", "/items/buy-intent", Json::object());
        _opened.clear();
        // Replaces the real browser: the address is noted and reported as opened. The lambda holds
        // this object's pointer, which is why cleanup() takes it out again.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return true;
        });
    }
    void cleanup() {
        // An empty opener drops the lambda, so no later test calls into this object.
        SystemBrowser::setOpener({});
        closeServerScope();
    }

    // Built addresses carry the name query-encoded.
    void addresses() {
        const QString trade = buyTradeitTradeUrl(QStringLiteral("★ Karambit | Doppler (Factory New)"));
        QVERIFY2(trade.startsWith(QStringLiteral("https://tradeit.gg/csgo/trade?search=")), qPrintable(trade));
        // The raw address must hold neither a space nor a bar, and decoding its query must give
        // back the exact name, star included. The first check alone would also pass if characters
        // were simply dropped.
        QVERIFY(!trade.contains(u' ') && !trade.contains(u'|'));
        QCOMPARE(QUrl(trade).query(QUrl::FullyDecoded), QStringLiteral("search=★ Karambit | Doppler (Factory New)"));
        const QString market = buyMarketUrl(_f->context(), QString::fromUtf8(kBvtName));
        QVERIFY2(market.contains(QStringLiteral("/ru/?search=")), qPrintable(market));
    }

    // Every press records the intent before the page opens; only web pages ever open; a row
    // without its figures records nothing but still opens.
    void opening_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withCost");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web page") << QStringLiteral("https://waxpeer.example/item") << true << true;
        QTest::newRow("plain web page") << QStringLiteral("http://waxpeer.example/item") << true << true;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << true << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << true << false;
        // The scheme is a web one but there is no host, so the scheme alone does not decide
        // whether a page opens.
        QTest::newRow("no host") << QStringLiteral("https://") << true << false;
        QTest::newRow("no cost") << QStringLiteral("https://waxpeer.example/item") << false << true;
    }
    void opening() {
        QFETCH(QString, url);
        QFETCH(bool, withCost);
        QFETCH(bool, opens);
        BuyRecommendation rec = bvtRec();
        // A row without its unit cost has no intent to send, though its page still opens.
        if (!withCost) rec.unitCostMinor.reset();
        QWidget from;
        openBuyVenue(_f->context(), &from, rec, url, QStringLiteral("Waxpeer"));
        // Compared without waiting, so openBuyVenue must call the opener before it returns.
        QCOMPARE(_opened.size(), opens ? 1 : 0);
        if (opens) QCOMPARE(_opened.first().host(), QStringLiteral("waxpeer.example"));
        // A marked row with figures is pressed after: its intent is the only one when the first
        // had none to send.
        BuyRecommendation marker = bvtRec();
        // That nothing was sent cannot be waited for, so a second press gives the wait an end. Its
        // script address opens no page but still posts an intent. With a cost the server sees two
        // posts; without one it sees just the marker's, and the names below show which.
        marker.marketHashName = QStringLiteral("Marker");
        openBuyVenue(_f->context(), &from, marker, QStringLiteral("javascript:void(0)"), QStringLiteral("x"));
        QTRY_COMPARE(intents(), withCost ? 2 : 1);
        QStringList names;
        for (const RecordedRequest& r : _server->requests())
            if (r.path == QStringLiteral("/items/buy-intent")) names << toQString(r.json()["marketHashName"]);
        // Sorting keeps the comparison free of the order in which the posts arrived; "AK-47…"
        // sorts before "Marker", as in the expected list.
        names.sort();
        const QStringList expected = withCost ? QStringList{QString::fromUtf8(kBvtName), QStringLiteral("Marker")}
                                              : QStringList{QStringLiteral("Marker")};
        QCOMPARE(names, expected);
    }

    // A plain link records no intent.
    void linkRecordsNothing() {
        QWidget from;
        openBuyLink(_f->context(), &from, QStringLiteral("https://market.example/x"), QStringLiteral("Маркет"));
        // The two calls split the results between them: the link opens a page and posts nothing,
        // the mail address posts an intent and opens nothing. One of each at the end therefore
        // proves both halves, and the intent also serves as the thing to wait for.
        openBuyVenue(_f->context(), &from, bvtRec(), QStringLiteral("mailto:a@b.c"), QStringLiteral("x"));
        QTRY_COMPARE(intents(), 1);
        QCOMPARE(_opened.size(), 1);
    }

    // The venue button: its profit green from 0, the tip's hold line only for a certain hold.
    void venueButton_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<Json>("extra");
        QTest::addColumn<bool>("good");
        QTest::addColumn<bool>("holdLine");
        // Zero is the boundary: it still counts as good, while -500 does not.
        QTest::newRow("zero profit") << qint64(0) << Json::object() << true << false;
        QTest::newRow("loss") << qint64(-500) << Json::object() << false << false;
        QTest::newRow("certain hold") << qint64(100) << Json{{"hold", {{"priceUsd", 11.5}, {"outlayMinor", 110000}}}} << true
                                      << true;
        // An uncertain hold must stay out of the tip's hold line and show up among the button's
        // extra lines instead.
        QTest::newRow("uncertain hold") << qint64(100) << Json{{"hold", {{"priceUsd", 11.5}, {"uncertain", true}, {"days", 7}}}}
                                        << true << false;
    }
    void venueButton() {
        QFETCH(qint64, profit);
        QFETCH(Json, extra);
        QFETCH(bool, good);
        QFETCH(bool, holdLine);
        const BuyRecommendation rec = bvtRec({{"venues", Json::array({bvtOffer("waxpeer", 98000, profit, extra)})}});
        // The button is built without a parent, so the test owns it and deletes it.
        std::unique_ptr<VenueButton> button(buyVenueButton(_f->context(), rec, rec.venues.first(), QStringLiteral("RUB")));
        QCOMPARE(button->objectName(), QStringLiteral("arbitrage-venue-AK-47 | Redline (Field-Tested)-waxpeer"));
        QCOMPARE(button->inputs().noteIsGood, good);
        QVERIFY(button->inputs().note->startsWith(moneyText(profit, QStringLiteral("RUB"), MoneyStyle{false, true})));
        QCOMPARE(button->inputs().tip.contains(QStringLiteral("с холдом: ")), holdLine);
        QVERIFY(button->inputs().tip.startsWith(QStringLiteral("Открыть Waxpeer: ")));
        // The certain hold has no "uncertain" key, so the default of false keeps this check to the
        // uncertain row.
        if (extra.contains("hold") && extra["hold"].value("uncertain", false))
            QVERIFY(button->inputs().extraLines.join(u'|').contains(QStringLiteral("возможен холд ")));
    }

    // The preferred venue's offer vanished and no other venue has one: nothing to press.
    void vanishedBestButton() {
        // No "venues" key is given, so the preferred venue has no live offer and there is nothing
        // to fall back on. The count before, 3, comes back in the tip as "было 3 шт.".
        const BuyRecommendation rec =
            bvtRec({{"buyVenue", "waxpeer"},
                    {"vanished", Json::array({{{"venue", "waxpeer"}, {"before", 3}, {"still", 0}, {"priceBeforeMinor", 99000}}})}});
        std::unique_ptr<VenueButton> button(buyBestButton(_f->context(), rec, VenueButtonLayout::line));
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->inputs().venueLabel, QStringLiteral("Предложение пропало"));
        QVERIFY2(button->inputs().tip.endsWith(QStringLiteral(". Других площадок с этим скином нет.")),
                 qPrintable(button->inputs().tip));
        QVERIFY(button->inputs().tip.contains(QStringLiteral("было 3 шт.")));
        // The cell layout reports the same loss through its warning, naming the venue; the
        // dereference needs that warning to be set.
        std::unique_ptr<VenueButton> cell(buyBestButton(_f->context(), rec, VenueButtonLayout::cell));
        QCOMPARE(*cell->inputs().warning, QStringLiteral("Waxpeer пропало"));
    }

    // Further venues fold until unfolded, for the board's life; an offer on the aim market
    // leaves only the first outside site.
    void whereToBuy() {
        BuyBoardState state(_f->context(), [] { return false; });
        const BuyRecommendation rec = bvtRec({{"venues", Json::array({bvtOffer("lis-skins", 100000, 20000),
                                                                       bvtOffer("waxpeer", 101000, 19000),
                                                                       bvtOffer("aim-market", 102000, 18000)})}});
        std::unique_ptr<QWidget> folded(buyWhereToBuy(_f->context(), rec, &state));
        QVERIFY(folded->findChild<QWidget*>(QStringLiteral("arbitrage-more-venues-AK-47 | Redline (Field-Tested)")));
        // Of three offers one has its button and the other two wait behind the "more venues"
        // control. The name pattern keeps the links to outside sites out of the count.
        QCOMPARE(folded->findChildren<VenueButton*>(QRegularExpression(QStringLiteral("^arbitrage-venue-"))).size(), 1);
        const QStringList labels = [&] {
            QStringList out;
            // Gathers every VenueButton whatever its object name, so the links to outside sites
            // are included here.
            for (VenueButton* b : folded->findChildren<VenueButton*>()) out << b->inputs().venueLabel;
            return out;
        }();
        QVERIFY(labels.contains(QStringLiteral("Маркет")));
        QVERIFY(labels.contains(QStringLiteral("DMarket")));
        QVERIFY2(!labels.contains(QStringLiteral("Aim Market")), qPrintable(labels.join(u',')));
        // The unfolding is kept in the state under the skin's name, not in the widget, so a second
        // widget built from the same state comes out open with all three offers.
        state.showMoreVenues(rec.marketHashName);
        std::unique_ptr<QWidget> open(buyWhereToBuy(_f->context(), rec, &state));
        QVERIFY(!open->findChild<QWidget*>(QStringLiteral("arbitrage-more-venues-AK-47 | Redline (Field-Tested)")));
        QCOMPARE(open->findChildren<VenueButton*>(QRegularExpression(QStringLiteral("^arbitrage-venue-"))).size(), 3);
        // Without a currency there is no block at all: the result is null, and a caller has to
        // allow for that.
        QVERIFY(!buyWhereToBuy(_f->context(), bvtRec({{"currency", nullptr}}), &state));
    }

    // A closed card or table row shows the notes that need no opening; a closed row without any
    // has no notes strip; the buy-out's note carries its market link and two copy chips.
    void closedRowNotes_data() {
        // The layout travels through the data table as an int and is cast back to BuyRowLayout in
        // the test.
        QTest::addColumn<int>("layout");
        QTest::addColumn<Json>("extra");
        QTest::addColumn<QStringList>("notes");
        const Json flip{{"copies", 3}, {"costMinor", 3000}, {"resaleMinor", 1500}, {"profitMinor", 1000}, {"bottomMinor", 900},
                        {"percent", 5.0}};
        const Json spike{{"overMonthPercent", 30}};
        QTest::newRow("card, flip and spike") << int(BuyRowLayout::card) << Json{{"flip", flip}, {"spike", spike}}
                                              << QStringList{"arbitrage-note-flip", "arbitrage-note-spike"};
        // Zero offers is a known figure, not a missing one: the next row leaves marketOffers out
        // and gets no note.
        QTest::newRow("table, empty book") << int(BuyRowLayout::table) << Json{{"marketOffers", 0}}
                                           << QStringList{"arbitrage-note-empty-book"};
        QTest::newRow("table, nothing") << int(BuyRowLayout::table) << Json::object() << QStringList{};
        QTest::newRow("compact shows none closed") << int(BuyRowLayout::compact) << Json{{"spike", spike}} << QStringList{};
    }
    void closedRowNotes() {
        QFETCH(int, layout);
        QFETCH(Json, extra);
        QFETCH(QStringList, notes);
        BuyBoardRow row(_f->context(), bvtRec(extra), BuyRowOptions{BuyRowLayout(layout)});
        QStringList shown;
        // The hyphen after "note" matters: without it the pattern would also match the strip
        // itself, whose name starts with "arbitrage-notes-". The lists are compared in order, so
        // flip has to come before spike.
        for (QLabel* l : row.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^arbitrage-note-")))) shown << l->objectName();
        QCOMPARE(shown, notes);
        QCOMPARE(row.findChild<QWidget*>(QStringLiteral("arbitrage-notes-AK-47 | Redline (Field-Tested)")) != nullptr,
                 !notes.isEmpty());
        if (extra.contains("flip")) {
            QVERIFY(row.findChild<QWidget*>(QStringLiteral("arbitrage-copy-Имя скина")));
            QVERIFY(row.findChild<QWidget*>(QStringLiteral("arbitrage-copy-Цена перевыставления")));
        }
    }

    // The filter row's line of cards is dragged sideways from a card; a drag chooses nothing.
    void stripDrags() {
        BuyBoardState state(_f->context(), [] { return false; });
        BuyVenueCardsOptions options;
        options.strip = true;
        BuyVenueCards cards(state, options);
        // Narrower than the line of cards, so that there is something to scroll.
        cards.resize(320, 200);
        cards.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cards));
        auto* strip = cards.findChild<QScrollArea*>(QStringLiteral("arbitrage-venue-strip"));
        QVERIFY(strip);
        // The scroll range stays at 0 until the layout has run, and a drag before that would move
        // nothing.
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        QWidget* card = cards.findChild<QWidget*>(QStringLiteral("arbitrage-venue-card-waxpeer"));
        const QPoint at = card->rect().center();
        QTest::mousePress(card, Qt::LeftButton, {}, at);
        // Built by hand so that the left button is reported as held during the move; the event's
        // own button is NoButton because a move presses nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(80, 0)), card->mapToGlobal(QPointF(at - QPoint(80, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &move);
        QTest::mouseRelease(card, Qt::LeftButton, {}, at - QPoint(80, 0));
        // The pointer went 80 pixels left, so the strip scrolls from 0 to 80. An empty choice then
        // shows that the release was not taken for a click on the waxpeer card.
        QCOMPARE(strip->horizontalScrollBar()->value(), 80);
        QVERIFY(state.fields().venues.isEmpty());
    }

    // Venue cards by profit, largest first; a venue without a total after those at 0; ties keep
    // the listed order.
    void cardOrder() {
        BuyRecommendationsResult result;
        // The totals arrive as tradeit 0, avan 5000, waxpeer 5000. The tie goes to waxpeer because
        // the listed order, which the null result below shows, has it before avan. Tradeit's 0
        // still ranks above lis-skins and aim-market, which have no total.
        for (const Json& t : {bvtTotal("tradeit", 0), bvtTotal("avan", 5000), bvtTotal("waxpeer", 5000)})
            result.venueTotals << VenueTotal::fromJson(t);
        QCOMPARE(buyVenueCardOrder(&result),
                 (QStringList{"waxpeer", "avan", "tradeit", "lis-skins", "aim-market"}));
        QCOMPARE(buyVenueCardOrder(nullptr), (QStringList{"waxpeer", "lis-skins", "aim-market", "tradeit", "avan"}));
    }

    // Choosing one venue retitles the first card and the unchosen cards without a total; a tap on
    // the all-venues card empties the choice, reloads and saves it.
    void cardsChoose() {
        // The answers are set before start(), whose load asks for them. Waxpeer alone gets a
        // total, which leaves avan as an unchosen card without one.
        _server->answerJson("GET", "/items/buy-recommendations",
                            {{"recommendations", Json::array({{{"marketHashName", kBvtName}, {"currency", "RUB"},
                                                               {"salesPerWeek", 1}, {"salesSampleCount", 1},
                                                               {"risingDemand", false}, {"marketPriceUsd", 1.0}}})},
                             {"hiddenSpiked", 0}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0},
                             {"venueTotals", Json::array({bvtTotal("waxpeer", 3000)})},
                             {"venueGrandTotal", bvtTotal("all", 3000)}});
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
        BuyBoardState state(_f->context(), [] { return true; });
        state.start();
        QTRY_VERIFY(state.fields().result != nullptr);
        BuyVenueCards cards(state, BuyVenueCardsOptions{});
        QCOMPARE(cards.titles().first(), QStringLiteral("✓ Все площадки"));
        state.setVenues({QStringLiteral("waxpeer")});
        // The cards are brought up to date by hand here, after the choice is changed directly on
        // the state.
        cards.sync();
        QCOMPARE(cards.titles().first(), QStringLiteral("Все площадки (сейчас: выбранные)"));
        QCOMPARE(cards.titles().at(1), QStringLiteral("✓ Waxpeer"));
        // The cards replaced go at the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* avan = cards.findChild<QWidget*>(QStringLiteral("arbitrage-venue-card-avan"));
        QVERIFY(avan);
        QStringList avanLines;
        for (QLabel* l : avan->findChildren<QLabel*>()) avanLines << l->text();
        QVERIFY2(avanLines.contains(QStringLiteral("не выбрана — нажмите, чтобы добавить")), qPrintable(avanLines.join(u'|')));
        // The first load and the one the choice started have both reached the server.
        QTRY_COMPARE(_server->count("GET", "/items/buy-recommendations"), 2);
        const int before = 2;
        QTest::mouseClick(cards.findChild<QWidget*>(QStringLiteral("arbitrage-venue-card-all")), Qt::LeftButton);
        // The choice is emptied within the click itself; only the reload has to be waited for.
        QVERIFY(state.fields().venues.isEmpty());
        QTRY_COMPARE(_server->count("GET", "/items/buy-recommendations"), before + 1);
    }

    // A column line measures as a wrapped label of its text does (emoji, breaks, long words),
    // at each width asked, and a second line of another text is not taken for the first.
    void columnLineHeights_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("short") << QStringLiteral("Продажи: ~3 в день") << 300;
        QTest::newRow("emoji wraps") << QStringLiteral("🔥 Цикл: деньги вернутся через ~24 дн., ⚠ свой убыток прошлой закупки") << 180;
        QTest::newRow("breaks") << QStringLiteral("Первая строка\nвторая строка\n\nчетвёртая") << 400;
        // 144 characters without a space, so there is no word gap to wrap at.
        QTest::newRow("long word") << QStringLiteral("https://example.invalid/").repeated(6) << 150;
        QTest::newRow("narrow") << QStringLiteral("Ожидаемая продажа 1 300 ₽ · прибыль +200 ₽") << 40;
    }
    void columnLineHeights() {
        QFETCH(QString, text);
        QFETCH(int, width);
        const QFont font = AppTheme::textFont(12.5, 700);
        // A plain QLabel with the same text, font and wrapping is the measure: the column line has
        // to agree with it exactly, whatever the font's metrics are on this machine.
        QLabel reference(text);
        reference.setTextFormat(Qt::PlainText);
        reference.setWordWrap(true);
        reference.setFont(font);
        std::unique_ptr<QLabel> line(buyColumnLine(text, font, Qt::black));
        // The first width is asked again after the doubled one, so a height remembered from
        // another width would be caught.
        for (int w : {width, width * 2, width})
            QCOMPARE(line->heightForWidth(w), reference.heightForWidth(w));
        // Same font and width but one more line of text, so the height must grow; an equal one
        // would mean the first text's height was reused.
        std::unique_ptr<QLabel> other(buyColumnLine(text + QStringLiteral("\nещё строка"), font, Qt::black));
        QVERIFY(other->heightForWidth(width) > line->heightForWidth(width));
        // Margins take 3 + 5 = 8 pixels from the wrapping width and add 4 + 6 = 10 to the height.
        // In the "narrow" row that leaves 32 of 40 pixels for text. They are set after the earlier
        // comparisons, which need the reference without margins.
        reference.setContentsMargins(3, 4, 5, 6);
        std::unique_ptr<QLabel> inset(buyColumnLine(text, font, Qt::black));
        inset->setContentsMargins(3, 4, 5, 6);
        QCOMPARE(inset->heightForWidth(width), reference.heightForWidth(width));
    }
};

// The .moc include that follows has to stay after the class: Q_OBJECT is used in a .cpp here, and
// that include brings in the meta-object code through which QtTest finds the slots.
QUANDREL_TEST(TstBuyVenues);
#include "tst_buy_venues.moc"

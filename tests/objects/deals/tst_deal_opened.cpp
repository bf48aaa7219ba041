// The opened deal row: the best offer, the venue buttons and the chip that shows the dearer ones,
// the market and outside sites, the plan and price questions under a host, and a venue tap that
// records the buy intent before the page opens.
#include <QLabel>
#include <QUrlQuery>
#include <QtTest>

#include "deal_pieces_fixture.h"
#include "objects/deals/deal_opened.h"
#include "platform/system_browser.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;

namespace {

QString doU8(const char* text) { return QString::fromUtf8(text); }
const QString kDoName = QStringLiteral("AK-47 | Redline (Field-Tested)");

// The profit falls as the cost rises, so a dearer offer is also a worse one: a cost of 100000
// gives 10000, a cost of 110000 gives 9000. Without a url the offer keeps the field's default.
VenueOffer doOffer(const char* venue, qint64 cost, const char* url = nullptr) {
    VenueOffer o;
    o.venue = QString::fromLatin1(venue);
    o.costMinor = cost;
    o.netProfitMinor = 20000 - cost / 10;
    o.percent = 12.5;
    if (url) o.url = QString::fromLatin1(url);
    return o;
}

// The best venue first (Lis-skins, the cheapest), then `others` dearer ones.
BuyRecommendation doDeal(int others) {
    BuyRecommendation r = test::DealPieces::deal(kDoName);
    r.venues << doOffer("lis-skins", 100000, "https://lis-skins.com/market/csgo/ak-47-redline");
    // The order matters to the tests. One dearer offer means waxpeer, and aim-market comes in with
    // the fourth, which aimOfferedLeavesOneOutsideSite() relies on. `others` may be 5 at most, the
    // length of this array.
    const char* more[] = {"waxpeer", "tradeit", "avan", "aim-market", "csfloat"};
    // Costs run 110000, 111000 and so on, so the list stays sorted with the best offer of 100000
    // in front.
    for (int i = 0; i < others; ++i) r.venues << doOffer(more[i], 110000 + i * 1000);
    return r;
}

}  // namespace

// Tests draw the row through opened(), find its parts by object names that end in or contain the
// deal's name, and read what a VenueButton was given through inputs(), calling its onTap directly
// where a tap is needed. No browser starts: the addresses land in _opened.
class TstDealOpened final : public QObject {
    Q_OBJECT
    test::DealPieces _f;
    // Addresses handed to the system browser, in the order of the taps; emptied before each test.
    QList<QUrl> _opened;

    // Puts the row on the fixture's page unless a parent is given, which hostQuestions() uses to
    // place it under a host. The row is shown by hand because the page is already visible, and
    // views are settled so that lookups by visibility work.
    QWidget* opened(const BuyRecommendation& deal, QWidget* parent = nullptr) {
        QWidget* panel = dealOpenedRow(*_f.state, deal, false, parent ? parent : _f.page);
        panel->show();
        test::settleViews();
        return panel;
    }
    template <class T>
    static T* in(QWidget* panel, const QString& key) {
        return test::shownChild<T>(panel, key);
    }

private Q_SLOTS:
    void init() {
        _f.up();
        _opened.clear();
        // Returning true reports the page as opened, so the code under test takes its normal path.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return true;
        });
    }
    void cleanup() {
        // The opener captures this test object, so it is taken out before the object can go away.
        SystemBrowser::setOpener({});
        _f.down();
    }

    void onlyTheBestVenue() {
        QWidget* panel = opened(doDeal(0));
        auto* best = in<VenueButton>(panel, QStringLiteral("deals-buy-") + kDoName);
        QVERIFY(best);
        QCOMPARE(best->inputs().venueLabel, QStringLiteral("Lis-skins"));
        QCOMPARE(best->inputs().lead.value_or(QString()), doU8("Купить на"));
        // The best venue has the buy button and must not appear a second time as a plain venue
        // button.
        QVERIFY(test::shownChildren<VenueButton>(panel, QStringLiteral("deals-venue-") + kDoName + QStringLiteral("-lis-skins"))
                    .isEmpty());
        // With a single offer there is nothing dearer to unfold, so the chip is absent.
        QVERIFY(!in<InlineAction>(panel, QStringLiteral("deals-more-venues-") + kDoName));
        QVERIFY(in<VenueButton>(panel, QStringLiteral("deals-market-") + kDoName));
        QVERIFY(in<VenueButton>(panel, QStringLiteral("deals-outside-") + kDoName));
        // No aim-market offer is among the venues, so the separate button for that site is there;
        // compare aimOfferedLeavesOneOutsideSite().
        QVERIFY(in<VenueButton>(panel, QStringLiteral("deals-aim-") + kDoName));
        QVERIFY(test::showsText(panel, doU8("Где купить")));
    }

    // The rows cover the three Russian plural forms, which the counts 1, 2 and 5 select: площадка,
    // площадки, площадок.
    void moreVenues_data() {
        QTest::addColumn<int>("others");
        QTest::addColumn<QString>("chip");
        QTest::newRow("one") << 1 << doU8("Ещё 1 площадка дороже");
        QTest::newRow("two") << 2 << doU8("Ещё 2 площадки дороже");
        QTest::newRow("five") << 5 << doU8("Ещё 5 площадок дороже");
    }
    void moreVenues() {
        QFETCH(int, others);
        QFETCH(QString, chip);
        const BuyRecommendation deal = doDeal(others);
        QWidget* panel = opened(deal);
        auto* more = in<InlineAction>(panel, QStringLiteral("deals-more-venues-") + kDoName);
        QVERIFY(more);
        QCOMPARE(more->text(), chip);
        // Checked before the tap, so that finding the same button later proves the chip unfolded
        // it.
        QVERIFY(!in<VenueButton>(panel, QStringLiteral("deals-venue-") + kDoName + QStringLiteral("-waxpeer")));
        // The spy is set up before the click, since the signal is expected within it: one tap must
        // ask for one redraw.
        QSignalSpy redraw(_f.state.get(), &DealsObjectState::changed);
        more->click();
        QCOMPARE(redraw.count(), 1);
        // The next draw (a reload draws the same) keeps the dearer venues shown.
        delete panel;
        // The first row has been deleted, so the unfolded choice can come from the state object
        // alone. The second round shows that drawing does not use it up.
        for (int round = 0; round < 2; ++round) {
            QWidget* again = opened(deal);
            QVERIFY(!in<InlineAction>(again, QStringLiteral("deals-more-venues-") + kDoName));
            QVERIFY(in<VenueButton>(again, QStringLiteral("deals-venue-") + kDoName + QStringLiteral("-waxpeer")));
            delete again;
        }
    }

    void aimOfferedLeavesOneOutsideSite() {
        // Four dearer offers bring in aim-market. As that site is now offered as a venue, its
        // separate button goes and the other outside one stays.
        QWidget* panel = opened(doDeal(4));
        QVERIFY(in<VenueButton>(panel, QStringLiteral("deals-outside-") + kDoName));
        QVERIFY(!in<VenueButton>(panel, QStringLiteral("deals-aim-") + kDoName));
    }

    // The deal has no venues at all, just one that vanished. The buy button remains to tell what
    // happened, but it has no onTap because there is no page to open.
    void vanishedWithNothingLeft() {
        BuyRecommendation deal = test::DealPieces::deal(kDoName);
        VanishedOffer gone;
        gone.venue = QStringLiteral("lis-skins");
        gone.check.before = 3;
        deal.vanished << gone;
        QWidget* panel = opened(deal);
        auto* best = in<VenueButton>(panel, QStringLiteral("deals-buy-") + kDoName);
        QVERIFY(best);
        QCOMPARE(best->inputs().venueLabel, doU8("Предложение пропало"));
        QCOMPARE(best->inputs().warning.value_or(QString()), doU8("Lis-skins пропало при проверке"));
        QCOMPARE(best->inputs().tip, doU8("Других площадок с этим скином нет."));
        QVERIFY(!best->inputs().onTap);
    }

    void vanishedAndReplaced() {
        BuyRecommendation deal = doDeal(1);
        // With Lis-skins taken out, Waxpeer moves to the front and becomes the best offer, while
        // the warning still names the venue that vanished.
        deal.venues.removeFirst();
        deal.venues.first().outlayMinor = 113000;
        deal.venues.first().feePercent = 2.5;
        VanishedOffer gone;
        gone.venue = QStringLiteral("lis-skins");
        deal.vanished << gone;
        QWidget* panel = opened(deal);
        auto* best = in<VenueButton>(panel, QStringLiteral("deals-buy-") + kDoName);
        QCOMPARE(best->inputs().venueLabel, QStringLiteral("Waxpeer"));
        QCOMPARE(best->inputs().warning.value_or(QString()), doU8("Lis-skins пропало при проверке"));
        // The start and the end of the tip are checked apart, which leaves the formatted amount
        // between them open; on failure the whole tip is printed.
        QVERIFY2(best->inputs().tip.endsWith(doU8(" с комиссией 2.5%")), qPrintable(best->inputs().tip));
        QVERIFY(best->inputs().tip.startsWith(doU8("Открыть Waxpeer\nк оплате ")));
    }

    // The plan and the price question show only under a host that can ask; a plan is for roubles.
    void hostQuestions_data() {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("outlay");  // 0: none known (nor the cost)
        QTest::addColumn<QString>("asked");  // empty: no plan chip
        // 15050 minor units are 150.50 roubles, and the plan asks for whole roubles with the half
        // going up, hence 151.
        QTest::newRow("half rounds up") << true << "RUB" << qint64(15050) << doU8("купить ") + kDoName + doU8(" на 151");
        QTest::newRow("nothing known") << true << "RUB" << qint64(0) << QString();
        // The same outlay in dollars gives no plan chip, so it is the currency that decides this
        // row.
        QTest::newRow("dollar deal") << true << "USD" << qint64(15050) << QString();
        QTest::newRow("no host") << false << "RUB" << qint64(15050) << QString();
    }
    void hostQuestions() {
        QFETCH(bool, host);
        QFETCH(QString, currency);
        QFETCH(qint64, outlay);
        QFETCH(QString, asked);
        BuyRecommendation deal = test::DealPieces::deal(kDoName);
        deal.currency = currency;
        // The fixture's deal has a cost of 100000. It is removed so that the "nothing known" row
        // has no other amount to build a plan from.
        deal.unitCostMinor.reset();
        if (outlay > 0) deal.unitOutlayMinor = outlay;
        QStringList asks;
        InlineServices services;
        services.ask = HostCall<const QString&>::of([&asks](const QString& text) { asks << text; });
        // The host is made for every row, but the row under test goes inside it just when `host`
        // is true. Otherwise it sits on the page beside the host and must not find it.
        auto* scope = new InlineHost(services, nullptr, _f.page);
        QWidget* place = host ? static_cast<QWidget*>(scope) : _f.page;
        QWidget* panel = opened(deal, place);
        auto* plan = in<InlineAction>(panel, QStringLiteral("deals-plan-") + kDoName);
        QCOMPARE(plan != nullptr, !asked.isEmpty());
        if (plan) {
            plan->click();
            QCOMPARE(asks, QStringList{asked});
        }
        auto* why = in<InlineAction>(panel, QStringLiteral("deals-why-price-") + kDoName);
        // Unlike the plan, the price question needs no amount and no roubles: it follows the host
        // alone, so it shows for the dollar deal too.
        QCOMPARE(why != nullptr, host);
        if (why) {
            why->click();
            // The last entry is read because the plan chip may already have put its own question
            // in the list.
            QCOMPARE(asks.last(), doU8("почему такая цена у ") + kDoName);
        }
    }

    // A venue tap records one buy intent and opens the page once the server has answered.
    void venueTapRecordsIntentFirst() {
        // The reply is a failure on purpose: the page waits for an answer, not for success, so an
        // intent that could not be recorded must not keep the user from the venue.
        _f.server().answer("POST", "/items/buy-intent", test::Reply::json(Json::object(), 500).held(QStringLiteral("intent")));
        BuyRecommendation deal = doDeal(0);
        deal.venues.first().url = QStringLiteral("https://example.org/item?id=1");
        QWidget* panel = opened(deal);
        auto* best = in<VenueButton>(panel, QStringLiteral("deals-buy-") + kDoName);
        best->inputs().onTap();
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("intent")), 1);
        // The intent has reached the server and is still unanswered, so a page opened by now would
        // mean the order was broken.
        QVERIFY(_opened.isEmpty());
        _f.server().release(QStringLiteral("intent"));
        QTRY_COMPARE(_opened.size(), 1);
        QCOMPARE(_opened.first(), QUrl(QStringLiteral("https://example.org/item?id=1")));
        // Counted at the end, so a second intent sent along with opening the page would show up as
        // 2.
        int intents = 0;
        for (const auto& r : _f.server().requests()) intents += r.path.startsWith(QStringLiteral("/items/buy-intent"));
        QCOMPARE(intents, 1);
    }

    // Only web pages open; the outside sites record no intent.
    void pagesOpened_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web page") << "https://waxpeer.com/item/1" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The scheme is fine here but the host part is empty, so a check of the scheme alone would
        // not refuse it.
        QTest::newRow("no host") << "https:///nothing" << false;
    }
    void pagesOpened() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        // Called directly, without drawing a row, so the address check is tried apart from the
        // buttons.
        openDealPage(_f.page, address, QStringLiteral("Waxpeer"));
        // Gives a late opening time to happen before the count; without it the refused rows could
        // pass too early.
        test::settleViews();
        QCOMPARE(_opened.size(), opens ? 1 : 0);
    }

    void outsideSitesNameEncoded() {
        QWidget* panel = opened(doDeal(0));
        in<VenueButton>(panel, QStringLiteral("deals-outside-") + kDoName)->inputs().onTap();
        in<VenueButton>(panel, QStringLiteral("deals-aim-") + kDoName)->inputs().onTap();
        // Both taps are awaited together, and the list keeps their order: the outside site first,
        // the aim one second.
        QTRY_COMPARE(_opened.size(), 2);
        QCOMPARE(_opened.at(0).path(), QStringLiteral("/market/buy/"));
        // This site takes the name as a query value, compared after decoding, so the test does not
        // depend on which characters were escaped.
        QCOMPARE(QUrlQuery(_opened.at(0)).queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), kDoName);
        // Here the name is part of the path, so its exact encoding counts: a space becomes %20,
        // the bar %7C and the parentheses %28 and %29.
        QVERIFY(_opened.at(1).toString(QUrl::FullyEncoded).endsWith(
            QStringLiteral("/ru/buy/csgo/AK-47%20%7C%20Redline%20%28Field-Tested%29")));
        QVERIFY(!test::lastRequest(_f.server(), "POST", "/items/buy-intent"));
    }

    // The facts, the owned line and the stories, keyed by their ids.
    void factsAndStories() {
        // The fields set below feed the separate parts of the row; the two owned copies, for one,
        // become the line "Уже есть 2 шт."
        BuyRecommendation deal = doDeal(0);
        deal.marketOffers = 1;
        deal.ownedCopies = 2;
        deal.saturated = true;
        QWidget* panel = opened(deal);
        QVERIFY(in<QLabel>(panel, QStringLiteral("deal-story-empty-book")));
        QVERIFY(test::showsPart(panel, doU8("Уже есть 2 шт.")));
        auto* facts = in<QLabel>(panel, QStringLiteral("deals-facts-") + kDoName);
        QVERIFY(facts);
        // The 12 is the salesPerWeek of the fixture's deal; just the start of the text is fixed,
        // so further facts may follow it.
        QVERIFY(facts->text().startsWith(doU8("Продаётся ~12 в неделю")));
    }
};

QUANDREL_TEST(TstDealOpened);
#include "tst_deal_opened.moc"

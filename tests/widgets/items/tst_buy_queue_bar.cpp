/*
 * Drives the buy queue's bar against a fake server and checks its texts, its clicks, the pages it
 * opens and the purchase checks it sends. A test stores a run in the preferences, builds the bar
 * over it, then clicks buttons or lets the check timer run. Outcomes are read from three places:
 * the bar's own texts, the state of the queue's controller, and the requests the server recorded.
 * Pages never reach a browser, because the bar is handed a callback that only notes them. The run
 * has to be stored before the bar or the controller is first touched, otherwise the queue starts
 * without it.
 */
#include <QtTest>
#include <QClipboard>
#include <QGuiApplication>

#include "async_test.h"
#include "item_tools_fixture.h"
#include "platform/preferences.h"
#include "state/buy_queue_controller.h"
#include "state/venue_link_cache.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "utils/json.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kPurchases = QStringLiteral("/items/lis-purchases");
// A fixed start, so the expected look-back is a plain number: a check for this run asks since
// 11:59:00, one minute earlier.
const QDateTime kSince(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);

// Money is in hundredths: a cost of 125000 shows as 1 250 ₽ and a profit of 18000 as 180 ₽. The
// texts expected below depend on these numbers, so changing one here means changing the rows too.
BuyQueueItem queued(const QString& name, const QString& status = QStringLiteral("todo"),
                    std::optional<QString> url = std::nullopt) {
    BuyQueueItem item;
    item.name = name;
    item.cost = 125000;
    item.profit = 18000;
    item.count = 3;
    item.status = status;
    item.buyUrl = std::move(url);
    item.expectedSale = 150000;
    item.buyMultiplier = 1.0;
    return item;
}

// What the bar asked to open, in order; names and pages grow together, so equal indexes belong to
// the same opening.
struct Opened {
    QStringList names;
    QList<QUrl> pages;
};

}  // namespace

// QTest finds the slots by name: a slot ending in _data supplies the rows of the slot it is named
// after, and init and cleanup run around every row, so no row sees the queue or the requests of
// another.
class TstBuyQueueBar final : public QObject {
    Q_OBJECT
    ItemToolsFixture _f;
    // Shared with the callback given to the bar, which keeps its own reference; init replaces it,
    // so openings are counted per test.
    std::shared_ptr<Opened> _opened;

    // The stored run is read when the queue's holder is first made.
    void storeRun(std::vector<BuyQueueItem> items, bool running, std::optional<QDateTime> since = kSince) {
        BuyQueueState state;
        state.items = std::move(items);
        state.running = running;
        state.since = since;
        // The key ends in the id of the signed-in user. The fixture signs in as u1, and a run
        // stored under another id would not be this user's.
        holder<Preferences>().setString(BuyQueueController::kBase + QStringLiteral(".u1"),
                                        QString::fromUtf8(dumpJson(state.toJson())));
    }
    // The first call makes the holder, so a test calls this only after storeRun.
    BuyQueueController& queue() { return holder<BuyQueueHolder>().controller(); }
    std::unique_ptr<BuyQueueBar> bar() {
        auto opened = _opened;
        // The callback stands in for opening a browser page and lets a test see both the item's
        // name and the address chosen for it.
        auto b = std::make_unique<BuyQueueBar>(_f.context(), [opened](const QString& name, const QUrl& page) {
            opened->names << name;
            opened->pages << page;
        });
        b->show();
        return b;
    }
    KitButton* button(BuyQueueBar* b, const char* name) { return b->findChild<KitButton*>(QString::fromLatin1(name)); }
    // The start times the checks asked for, oldest first: front() is the first check and back()
    // the newest. They are parsed with milliseconds, because a run that moved on carries the real
    // time of the move.
    [[nodiscard]] QList<QDateTime> sinceAsked() const {
        QList<QDateTime> out;
        for (const RecordedRequest& r : _f.server->requests())
            if (r.path == kPurchases) out << QDateTime::fromString(*r.queryValue("since"), Qt::ISODateWithMs);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { ItemToolsFixture::prepareOnce(); }
    void init() {
        _f.start();
        _opened = std::make_shared<Opened>();
        // The interval is static, so it outlives each bar; 30 ms lets several checks fall due
        // within one short wait. It is set before the bar is built, and cleanup puts the ordinary
        // value back.
        BuyQueueBar::setCheckIntervalForTests(std::chrono::milliseconds(30));
        // A known answer with no links for the bar's own prefetch. A test that needs a direct link
        // replaces it.
        _f.server->answerJson("POST", "/items/venue-links", Json{{"links", Json::object()}});
    }
    void cleanup() {
        BuyQueueBar::setCheckIntervalForTests(BuyQueueBar::kCheckInterval);
        _f.stop();
    }

    void showsTheCurrentItemAndTheFinishedRun_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("watching");
        QTest::addColumn<QString>("finished");
        // The blanks in the target are typed as plain spaces, which is why the test passes the
        // bar's text through plainSpaces before comparing. The counts at the end come from a run
        // of three: one bought beforehand, one skipped, and the last bought by the click.
        QTest::newRow("Russian") << "ru"
                                 << "Взять 3 шт. · сейчас 1 250 ₽ · не дороже 1 353,75 ₽ (дальше в минус) · прибыль с шт. 180 ₽"
                                 << "Слежу за покупками на lis-skins — как купите, сразу откроется следующий скин"
                                 << "Закупка закончена: куплено 2, пропущено 1.";
        QTest::newRow("English") << "en"
                                 << "Take 3 · now 1 250 ₽ · no more than 1 353,75 ₽ (a loss above) · profit per copy 180 ₽"
                                 << "Watching your lis-skins purchases — the next skin opens as soon as you buy"
                                 << "Run finished: bought 2, skipped 1.";
    }
    void showsTheCurrentItemAndTheFinishedRun() {
        QFETCH(QString, language);
        QFETCH(QString, target);
        QFETCH(QString, watching);
        QFETCH(QString, finished);
        AppLocalizations::setCurrentLanguage(language);
        // The first two items are already settled, so the bar has to start on the third and show 3
        // / 3, not 1 / 3.
        storeRun({queued("A", "bought"), queued("B", "skipped"), queued("AWP | Asiimov (Field-Tested)")}, true);
        auto b = bar();
        QCOMPARE(b->positionText(), QString("3 / 3"));
        QCOMPARE(b->nameText(), QString("AWP | Asiimov (Field-Tested)"));
        QCOMPARE(plainSpaces(b->targetText()), target);
        QCOMPARE(b->watchingText(), watching);
        QCOMPARE(b->buttons().size(), 4);
        // The two views exclude each other: the finished text is empty while an item is open, and
        // the position is empty once the run has ended.
        QCOMPARE(b->finishedText(), QString());
        QTest::mouseClick(button(b.get(), "buy-queue-bought"), Qt::LeftButton);
        QCOMPARE(b->finishedText(), finished);
        QCOMPARE(b->positionText(), QString());
        QVERIFY(_opened->names.isEmpty());  // nothing after the last one
        QTest::mouseClick(button(b.get(), "buy-queue-clear"), Qt::LeftButton);
        // Clearing removes the items from the controller's state and not just from the bar.
        QVERIFY(queue().state().items.empty());
    }

    // The bar watches the Lis-skins purchases only: an item bought on another venue says whose
    // mark it is, and the line follows the run from one venue to the next.
    void watchingLineFollowsTheItemsVenue_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("url");  // empty: the item has no address of its own
        QTest::addColumn<QString>("watching");
        const QString lis = QStringLiteral("Слежу за покупками на lis-skins — как купите, сразу откроется следующий скин");
        QTest::newRow("no address") << "ru" << "" << lis;
        QTest::newRow("lis-skins") << "ru" << "https://lis-skins.com/market/csgo/ssg-08" << lis;
        QTest::newRow("waxpeer") << "ru" << "https://waxpeer.com/ssg-08"
                                 << "Покупки на Waxpeer бот не видит — как купите, нажмите «Куплено → дальше»";
        QTest::newRow("aim market") << "ru" << "https://aim.market/item/ssg-08"
                                    << "Покупки на Aim Market бот не видит — как купите, нажмите «Куплено → дальше»";
        QTest::newRow("English waxpeer") << "en" << "https://waxpeer.com/ssg-08"
                                         << "The bot cannot see purchases on Waxpeer — once bought, press “Bought → next”";
    }
    void watchingLineFollowsTheItemsVenue() {
        QFETCH(QString, language);
        QFETCH(QString, url);
        QFETCH(QString, watching);
        AppLocalizations::setCurrentLanguage(language);
        // An empty column becomes no address at all, which is not the same as an item holding an
        // empty one.
        storeRun({queued("SSG 08 | Dragonfire (Field-Tested)", "todo", url.isEmpty() ? std::nullopt : std::optional(url)),
                  queued("P90 | Asiimov (Field-Tested)")},
                 true);
        auto b = bar();
        QCOMPARE(b->watchingText(), watching);
        // The next item has no address of its own: its page is on Lis-skins, which is watched.
        QTest::mouseClick(button(b.get(), "buy-queue-skip"), Qt::LeftButton);
        QCOMPARE(b->nameText(), QString("P90 | Asiimov (Field-Tested)"));
        // The line has to come back to the watched wording in the row's own language, so the
        // waxpeer and Aim Market rows also prove that the text is rebuilt when the item changes.
        QCOMPARE(b->watchingText(), language == QLatin1String("ru")
                                        ? QString("Слежу за покупками на lis-skins — как купите, сразу откроется следующий скин")
                                        : QString("Watching your lis-skins purchases — the next skin opens as soon as you buy"));
    }

    // Every opening puts the name on the clipboard first; bought and skip open the next one.
    void buttonsMoveOnAndOpen() {
        // With no purchases answered, only the clicks move this run: open shows First, bought
        // opens Second, skip opens Third. That leaves one bought and one skipped, and the last
        // skip makes it two.
        storeRun({queued("First"), queued("Second"), queued("Third")}, true);
        auto b = bar();
        QTest::mouseClick(button(b.get(), "buy-queue-open"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("First"));
        QTest::mouseClick(button(b.get(), "buy-queue-bought"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Second"));
        QTest::mouseClick(button(b.get(), "buy-queue-skip"), Qt::LeftButton);
        QCOMPARE(_opened->names, QStringList({"First", "Second", "Third"}));
        QCOMPARE(b->positionText(), QString("3 / 3"));
        // Skipping the last open item opens nothing and ends the run.
        QTest::mouseClick(button(b.get(), "buy-queue-skip"), Qt::LeftButton);
        QCOMPARE(_opened->names.size(), 3);
        QVERIFY(!queue().state().running);
        QCOMPARE(b->finishedText(), QString("Закупка закончена: куплено 1, пропущено 2."));
    }

    void buyPageIsTheOwnAddressOnlyOnAKnownVenue_data() {
        QTest::addColumn<QString>("own");  // empty: none
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("page");
        // The fallback is a search for the name in query form: blanks become +, the bar becomes
        // %7C and the brackets %28 and %29.
        const QString search = "https://lis-skins.com/market/csgo/?query=AK-47+%7C+Redline+%28Field-Tested%29";
        QTest::newRow("own https venue address") << "https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/" << false
                                                 << "https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/";
        QTest::newRow("own address on a subdomain") << "https://www.lis-skins.com/x" << false << "https://www.lis-skins.com/x";
        // From here on an own address is present but refused, and the result is the same search as
        // with no address. The scheme has to be https, the host has to be the venue or its
        // subdomain, and no user part may stand before it.
        QTest::newRow("plain http") << "http://lis-skins.com/x" << false << search;
        // The host only begins with the venue's name; its real domain is evil.example, so a check
        // by prefix would let it through.
        QTest::newRow("unknown host") << "https://lis-skins.com.evil.example/x" << false << search;
        QTest::newRow("script") << "javascript:alert(1)" << false << search;
        QTest::newRow("credentials in the address") << "https://user@lis-skins.com/x" << false << search;
        QTest::newRow("none, nothing cached") << "" << false << search;
        QTest::newRow("none, a cached direct link") << "" << true << "https://lis-skins.com/ru/market/csgo/ak-47-redline/";
    }
    void buyPageIsTheOwnAddressOnlyOnAKnownVenue() {
        QFETCH(QString, own);
        QFETCH(bool, cached);
        QFETCH(QString, page);
        const QString name = "AK-47 | Redline (Field-Tested)";
        // Order matters: the answer is set first, then the batch wait is shortened, then the link
        // is requested. Without waiting for the cache to hold it, buyUriFor would give the search
        // address, as in the row with nothing cached.
        if (cached) {
            _f.server->answerJson("POST", "/items/venue-links",
                                  Json{{"links", Json{{name.toStdString(), Json{{"lis", page.toStdString()}}}}}});
            holder<VenueLinkCache>().setBatchIntervalForTests(std::chrono::milliseconds(1));
            holder<VenueLinkCache>().prefetch(name);
            QTRY_VERIFY(holder<VenueLinkCache>().lis(name).has_value());
        }
        const BuyQueueItem item = queued(name, "todo", own.isEmpty() ? std::nullopt : std::optional<QString>(own));
        // Both sides are compared fully encoded, so the escapes in the search address count as
        // part of the result.
        QCOMPARE(buyUriFor(_f.context(), item).toString(QUrl::FullyEncoded), QUrl(page).toString(QUrl::FullyEncoded));
    }

    void barFetchesTheLinksOfTheNextTwo() {
        // Done is already settled, so the run stands on One; the two links fetched are those of
        // One and Two, and Three is left for later.
        storeRun({queued("Done", "bought"), queued("One"), queued("Two"), queued("Three")}, true);
        holder<VenueLinkCache>().setBatchIntervalForTests(std::chrono::milliseconds(1));
        auto b = bar();
        QTRY_COMPARE(_f.server->count("POST", "/items/venue-links"), 1);
        // Stays null if no such request was recorded, so the comparison below cannot pass by
        // accident.
        Json names;
        for (const RecordedRequest& r : _f.server->requests())
            if (r.path == "/items/venue-links") names = r.json()["names"];
        QCOMPARE(names, Json::array({"One", "Two"}));
    }

    // A purchase of the exact name since a minute before the run moved on counts; the next item opens.
    void detectedPurchaseMovesOn_data() {
        QTest::addColumn<QStringList>("purchases");
        QTest::addColumn<bool>("bought");
        QTest::newRow("exact name") << QStringList{"Other", "First"} << true;
        // The comparison is of whole names with their case: a longer name and a lower-case one
        // both leave the item open.
        QTest::newRow("a name that only starts the same") << QStringList{"First (StatTrak)", "first"} << false;
        QTest::newRow("nothing bought") << QStringList{} << false;
    }
    void detectedPurchaseMovesOn() {
        QFETCH(QStringList, purchases);
        QFETCH(bool, bought);
        Json list = Json::array();
        for (const QString& n : purchases) list.push_back(Json{{"marketHashName", n.toStdString()}});
        _f.server->answerJson("GET", kPurchases, Json{{"purchases", list}});
        storeRun({queued("First"), queued("Second")}, true);
        auto b = bar();
        // Two requests are needed, not one: checks do not overlap, so by the time the second goes
        // out the answer to the first has been dealt with. The list holds no Second, so the run
        // moves just once.
        QTRY_VERIFY(_f.server->count("GET", kPurchases) >= 2);
        QCOMPARE(sinceAsked().front(), kSince.addSecs(-60));
        if (bought) {
            QCOMPARE(queue().state().items[0].status, QString("bought"));
            QCOMPARE(_opened->names, QStringList{"Second"});
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("Second"));
            // The next check looks back from when the run moved on.
            QCOMPARE(sinceAsked().back(), queue().state().since->addSecs(-60));
        } else {
            QCOMPARE(queue().state().items[0].status, QString("todo"));
            QVERIFY(_opened->names.isEmpty());
        }
    }

    void runWithoutATimeLooksBackFromNow() {
        _f.server->answerJson("GET", kPurchases, Json{{"purchases", Json::array()}});
        // With no stored start there is nothing to count from, so the bar's clock is used: 06:00
        // gives a check since 05:59.
        storeRun({queued("First")}, true, std::nullopt);
        auto b = bar();
        const QDateTime now(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);
        // Set before the wait below lets the timers run, so the request is timed by this clock and
        // not by the real one.
        b->setClockForTests([now] { return now; });
        QTRY_VERIFY(_f.server->count("GET", kPurchases) >= 1);
        QCOMPARE(sinceAsked().back(), now.addSecs(-60));
    }

    void checksNeverOverlap() {
        const Reply empty = Reply::json(Json{{"purchases", Json::array()}});
        // The first answer stays on the server until it is released under its tag; later ones come
        // back at once.
        _f.server->answerSequence("GET", kPurchases, {empty.held("first"), empty});
        storeRun({queued("First")}, true);
        auto b = bar();
        QTRY_VERIFY(b->checking());
        QTRY_COMPARE(_f.server->heldCount("first"), 1);
        QVERIFY(test::passTimersDueWithin(200));  // several 30 ms ticks pass while the first check is out
        // Still one request after the ticks: a tick that finds a check out sends nothing.
        QTRY_COMPARE(_f.server->count("GET", kPurchases), 1);
        QCOMPARE(_f.server->release("first"), 1);
        // Checks go on every 30 ms, so this waits for a moment between two of them.
        QTRY_VERIFY_WITH_TIMEOUT(!b->checking(), 15000);
    }

    void lateAnswerAfterTheUserMovedOnMarksNothing() {
        // The 300 ms delay leaves time to skip First while the answer naming it is still on its
        // way.
        _f.server->answer("GET", kPurchases,
                          Reply::json(Json{{"purchases", Json::array({Json{{"marketHashName", "First"}}})}}).after(300));
        storeRun({queued("First"), queued("Second"), queued("Third")}, true);
        auto b = bar();
        QTRY_VERIFY(b->checking());
        QTest::mouseClick(button(b.get(), "buy-queue-skip"), Qt::LeftButton);
        QTRY_VERIFY(!b->checking());
        // The late answer must neither turn the skipped item into a bought one nor be counted for
        // Second, which is now current. The one opening comes from the click.
        QCOMPARE(queue().state().items[0].status, QString("skipped"));
        QCOMPARE(queue().state().items[1].status, QString("todo"));
        QCOMPARE(_opened->names, QStringList{"Second"});
    }

    void failedChecksAreIgnoredAndAskedAgain() {
        _f.server->answer("GET", kPurchases, Reply::empty(500));
        storeRun({queued("First")}, true);
        auto b = bar();
        // Three requests show that a failed check does not stop the timer; the item stays open and
        // the bar keeps its position.
        QTRY_VERIFY(_f.server->count("GET", kPurchases) >= 3);
        QCOMPARE(queue().state().items[0].status, QString("todo"));
        QCOMPARE(b->positionText(), QString("1 / 1"));
    }

    void pausedRunKeepsItsViewAndSendsNoChecks() {
        _f.server->answerJson("GET", kPurchases, Json{{"purchases", Json::array()}});
        storeRun({queued("First"), queued("Second")}, true);
        auto b = bar();
        QTest::mouseClick(button(b.get(), "buy-queue-pause"), Qt::LeftButton);
        QVERIFY(!queue().state().running);
        const int asked = _f.server->count("GET", kPurchases);
        const BuyQueueState before = queue().state();
        // A second press must change nothing: it is compared with the whole state, so it neither
        // resumes the run nor gives it a new start.
        QTest::mouseClick(button(b.get(), "buy-queue-pause"), Qt::LeftButton);
        QCOMPARE(queue().state(), before);
        QTRY_VERIFY(!b->checking());  // a check already on its way has come back
        QVERIFY(_f.server->count("GET", kPurchases) <= asked + 1);  // at most one already on its way
        // Counted only after the last check has come back; from here the number must not grow.
        const int settled = _f.server->count("GET", kPurchases);
        QVERIFY(test::passTimersDueWithin(200));  // several 30 ms ticks would have fallen due
        QTRY_COMPARE(_f.server->count("GET", kPurchases), settled);
        QCOMPARE(b->positionText(), QString("1 / 2"));
        QVERIFY(!b->watchingText().isEmpty());
        QCOMPARE(b->buttons().size(), 4);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// as the next line does.
QUANDREL_TEST(TstBuyQueueBar);
#include "tst_buy_queue_bar.moc"

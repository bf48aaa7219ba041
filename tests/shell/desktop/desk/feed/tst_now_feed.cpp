// The now feed over the live store fed by the loopback fake server: what each issue, offer, plan,
// message and sale offers, the order and the limits, the hides (seven days, for a run, stored
// text that does not read), running an action once, and rebuilding only on a changed reading.
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "feed_fixture.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "services/api_exception.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "utils/money_text.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;
using namespace quandrel::test;


namespace {

QCoro::Task<> feedFailWith(bool server) {
    if (server) throw ApiException(QStringLiteral("Маркет занят, попробуйте позже"), 503);
    throw std::runtime_error("boom");
    // Not reached, but its presence makes the function a coroutine. Without it the exceptions
    // would be thrown straight at the caller instead of being kept in the task until it is
    // awaited.
    co_return;
}

}  // namespace

// Each test queues the answers it cares about over the standard ones, ticks, and reads the feed
// through items(), deals() or its named child widgets. A row is named "now-" plus the item's key,
// and its parts "now-button-", "now-more-" and "now-close-" plus the key, so a key from the list
// leads to the widgets of a drawn row.
class TstNowFeed final : public QObject {
    Q_OBJECT

    FeedFixture _f;
    FakeServer& server() { return _f.server(); }
    ShellLive& live() { return _f.store(); }

    // Replaces the whole health answer, so issues from an earlier call that are not listed again
    // are gone after the next tick.
    void answerIssues(const std::vector<Json>& issues) {
        Json list = Json::array();
        for (const Json& i : issues) list.push_back(i);
        server().answerJson("GET", "/accounts/health", Json{{"issues", list}});
    }
    void answerSales(const std::vector<Json>& recent, qint64 count = 3, qint64 profit = 12000) {
        Json a = liveSales({liveTotal("RUB", count, 90000, profit, count, 0)});
        for (const Json& s : recent) a["recent"].push_back(s);
        server().answerJson("GET", "/accounts/sales/stats", a);
    }
    void answerDeals(const std::vector<Json>& deals) {
        server().answerJson("GET", "/items/buy-recommendations", liveRecs(deals));
    }
    void answerOffers(const Json& offers) { server().answerJson("GET", "/oracle/offers", Json{{"offers", offers}}); }
    // The amount is in minor units and also decides the item's key, as the test of the growing sum
    // shows, so changing 150000 in a caller can change the key it must expect.
    void answerReinvest(qint64 freedMinor) {
        Json plan = Json::object();
        plan["title"] = "Доллары лежат без дела";
        plan["subtitle"] = "«Долларовый» · 215,43 $";
        plan["text"] = "Свободные доллары";
        plan["ask"] = "Как вложить свободные доллары?";
        plan["freedMinor"] = freedMinor;
        server().answerJson("GET", "/accounts/fx-reinvest", Json{{"reinvest", plan}});
    }
    void setUnread(int n) {
        live().setAccounts({}, n);
        // Runs pending events, so that a change notice still waiting in the queue has been
        // delivered before the caller looks at the feed.
        QCoreApplication::processEvents();
    }
    // Joins title and count as in "Сейчас важно 8" and leaves the number off when the heading has
    // none. A heading that does not exist reads as "none", which lets tests check for its absence.
    static QString heading(const NowFeed& feed, const char* name) {
        auto* h = feedPart<NowHeading>(feed, QString::fromLatin1(name));
        if (!h) return QStringLiteral("none");
        return h->title() + (h->count() ? QLatin1Char(' ') + QString::number(*h->count()) : QString());
    }
    static QString emptyText(const NowFeed& feed) {
        auto* t = feedPart<ClampedText>(feed, QStringLiteral("now-empty"));
        return t ? t->text() : QStringLiteral("none");
    }
    void click(const NowFeed& feed, const QString& name) {
        auto* w = feedPart<QWidget>(feed, name);
        // A missing widget is reported with its name and the null pointer is not used, but the
        // return leaves only this helper; the calling test continues.
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Reads the marks as raw text from the preferences of user "u1", the id that the fixture's
    // feed() sets, so it shows what was really saved and not what a feed holds in memory.
    static QString hiddenStored(const FeedFixture& f) {
        return f.live.scope->scope->get<Preferences>().string(QStringLiteral("now.hidden.u1")).value_or(QStringLiteral("none"));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() {
        // Goes before done(), which destroys the host widget that notices show on. It also keeps
        // one test's notice from being read as the next one's by currentText().
        Notices::hide();
        _f.done();
    }

    // ---- health issues ----

    void issueActions_data() {
        QTest::addColumn<Json>("issue");
        QTest::addColumn<QStringList>("labels");
        // The log entry expected from the main button; tapDoes is the one expected from a tap on
        // the row. The two differ only for the stopped bot with an account, where the button
        // starts the bot and the tap opens the health section.
        QTest::addColumn<QString>("primaryDoes");
        QTest::addColumn<QString>("tapDoes");
        QTest::addColumn<QString>("colour");

        Json move = feedIssue("steam_session_relogin", "error");
        move["fix"] = "move_authenticator";
        QTest::newRow("authenticator to move") << move << QStringList{"*Исправить", "Подробнее", "Скрыть"}
                                               << "account:a1" << "account:a1" << "red";
        // The fix needs an account to open. Without one it is passed over and the type decides, so
        // needs_relogin offers signing in and leads to the accounts section.
        Json moveNoAccount = feedIssue("needs_relogin", "warn", std::nullopt);
        moveNoAccount["fix"] = "move_authenticator";
        QTest::newRow("authenticator without account falls through")
            << moveNoAccount << QStringList{"*Войти", "Подробнее", "Скрыть"} << "open:accounts" << "open:accounts"
            << "yellow";
        QTest::newRow("stopped bot") << feedIssue("bot_stopped", "warn")
                                     << QStringList{"*Запустить", "Подробнее", "Скрыть"} << "start:a1"
                                     << "open:health" << "yellow";
        // Without an account there is no bot to start, so the main action only explains, opening
        // the same health section as the tap.
        QTest::newRow("stopped bot without account") << feedIssue("bot_stopped", "error", std::nullopt)
                                                     << QStringList{"*Почему", "Скрыть"} << "open:health"
                                                     << "open:health" << "red";
        QTest::newRow("stale session") << feedIssue("steam_session_stale", "warn")
                                       << QStringList{"*Войти", "Подробнее", "Скрыть"} << "open:accounts"
                                       << "open:accounts" << "yellow";
        QTest::newRow("revoked key") << feedIssue("api_key_revoked", "error")
                                     << QStringList{"*Исправить", "Подробнее", "Скрыть"} << "open:accounts"
                                     << "open:accounts" << "red";
        // In this table only the severity "error" gives red; "warn" and "info" both give yellow.
        QTest::newRow("anything else") << feedIssue("listing_stuck", "info") << QStringList{"*Почему", "Скрыть"}
                                       << "open:health" << "open:health" << "yellow";
    }
    void issueActions() {
        QFETCH(Json, issue);
        QFETCH(QStringList, labels);
        QFETCH(QString, primaryDoes);
        QFETCH(QString, tapDoes);
        QFETCH(QString, colour);
        answerIssues({issue});
        // Queued for each row, though only the stopped bot with an account posts to it.
        server().answerJson("POST", "/accounts/a1/start", Json{{"running", true}});
        _f.tick();
        auto feed = _f.feed();
        QCOMPARE(feed->items().size(), 1);
        const NowItem item = feed->items().first();
        QCOMPARE(feedLabels(item), labels);
        QCOMPARE(item.sign, QStringLiteral("health"));
        QCOMPARE(item.color.rgba(), colour == QLatin1String("red") ? tone::red : tone::yellow);

        click(*feed, QStringLiteral("now-button-") + item.key);
        // A running action is identified by the item's key and the label together; mid(1) cuts off
        // the star that feedLabels() put in front of the label.
        QTRY_VERIFY(!feed->isRunning(item.key, labels.first().mid(1)));
        QCOMPARE(_f.log, QStringList{primaryDoes});
        // Cleared so that the next comparison sees the tap's entry alone, which matters where the
        // button and the tap do the same.
        _f.log.clear();
        feed->tap(item.key);
        QTRY_COMPARE(_f.log, QStringList{tapDoes});
        // A row with a main action and more keeps the rest behind "Ещё".
        QVERIFY(feedPart(*feed, QStringLiteral("now-more-") + item.key));
        QVERIFY(!feedPart(*feed, QStringLiteral("now-close-") + item.key));
    }

    void issueTexts_data() {
        QTest::addColumn<Json>("issue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        Json full = feedIssue("bot_stopped", "warn");
        full["title"] = "Бот стоит";
        full["summary"] = "Сутки без продаж";
        full["accountLabel"] = "Склад";
        QTest::newRow("title and summary") << full << "Бот стоит" << "Сутки без продаж";
        Json labelled = feedIssue("bot_stopped", "warn");
        labelled["accountLabel"] = "Склад";
        // A summary that is not text counts as missing, so the subtitle falls back to the account
        // label instead of showing 12.
        labelled["summary"] = 12;
        QTest::newRow("message, then the account") << labelled << "Сообщение bot_stopped" << "Склад";
        // An issue with nothing but a type is still listed, under a general title and without a
        // subtitle, which the table writes as "none".
        Json bare = Json::object();
        bare["type"] = "bot_stopped";
        QTest::newRow("nothing to say") << bare << "Требует внимания" << "none";
    }
    void issueTexts() {
        QFETCH(Json, issue);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        answerIssues({issue});
        _f.tick();
        auto feed = _f.feed();
        QCOMPARE(feed->items().size(), 1);
        QCOMPARE(feed->items().first().title, title);
        QCOMPARE(feed->items().first().subtitle.value_or(QStringLiteral("none")), subtitle);
    }

    void dismissedIssueHidesOnlyAfterTheServerTookIt_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("taken") << 200;
        QTest::newRow("refused") << 500;
    }
    void dismissedIssueHidesOnlyAfterTheServerTookIt() {
        QFETCH(int, status);
        answerIssues({feedIssue("listing_stuck", "info"), feedIssue("bot_stopped", "warn", "a2")});
        server().answerJson("POST", "/accounts/health/dismiss", Json{{"ok", status == 200}}, status);
        _f.tick();
        auto feed = _f.feed();
        const QString key = QStringLiteral("issue:listing_stuck:a1:");
        // The "info" issue was listed first and stays ahead of the "warn" one; only errors are
        // seen to move up, in the test of the whole order.
        QCOMPARE(feedKeys(feed->items()).first(), key);
        feed->run(key, QStringLiteral("Скрыть"));
        QTRY_VERIFY(!feed->isRunning(key, QStringLiteral("Скрыть")));
        QTRY_COMPARE(server().count("POST", "/accounts/health/dismiss"), 1);
        // A reload of the feed may follow the dismissal.
        const RecordedRequest* dismissed = lastRequest(server(), "POST", QStringLiteral("/accounts/health/dismiss"));
        QVERIFY(dismissed);
        QCOMPARE(dismissed->json().value("type", Json()), Json("listing_stuck"));
        // After a refusal there is no event to wait for, so the test lets the hide delay run out
        // and then checks that the issue still stands. The notice tells the user why nothing
        // happened.
        if (status != 200) {
            QVERIFY(!Notices::currentText().isEmpty());
            QVERIFY(test::passTimersDueWithin(NowFeed::kHideAfterMs + 50));  // a hide would be due by then
            QVERIFY(feedKeys(feed->items()).contains(key));
            return;
        }
        // Hiding takes two steps: the row is first marked as leaving, and its key drops out of
        // items() a little later. That is why the second check retries while this one does not.
        QVERIFY(feed->isLeaving(key));
        QTRY_VERIFY(!feedKeys(feed->items()).contains(key));
        QVERIFY(feed->hiddenThisRun().contains(key));
        // A dismissed issue is never remembered across runs.
        QVERIFY(!hiddenStored(_f).contains(key));
        // A second feed over the same store stands for a restart: it reads the same preferences
        // but starts without the first feed's marks for the run, so an issue the server still
        // lists comes back.
        auto restarted = _f.feed();
        QVERIFY(feedKeys(restarted->items()).contains(key));
        // Once the server stops listing it, the run's mark goes too.
        answerIssues({feedIssue("bot_stopped", "warn", "a2")});
        _f.tick();
        // With the mark gone, the same key could show again if the server listed the issue anew
        // later in the run.
        QVERIFY(!feed->hiddenThisRun().contains(key));
    }

    // ---- order and forms ----

    void everyKindInItsOrder() {
        const QDateTime now = _f.clock;
        // The warning is sent first, yet the error is expected at the top: severity goes before
        // the server's order.
        answerIssues({feedIssue("bot_stopped", "warn"), feedIssue("api_key_revoked", "error", "a2")});
        answerOffers(Json::array({Json{{"key", "idle"},
                                       {"title", "Склад стоит"},
                                       {"steps", Json::array({feedStep("Что с ним?", "Почему стоит склад?")})}}}));
        answerReinvest(150000);
        // Three of the five sales show. "Old" is 25 hours old and falls outside the day, and
        // "Fourth" is one more than the three recent sales the feed lists.
        answerSales({feedSale("s1", "AWP | Asiimov (Field-Tested)", now.addSecs(-3600), 947000, 64300, true),
                     feedSale(std::nullopt, "AK-47 | Redline (Field-Tested)", now.addSecs(-4 * 3600), std::nullopt, std::nullopt),
                     feedSale("s3", "Old", now.addSecs(-25 * 3600), 1000, 100),
                     feedSale("s4", "P250 | Sand Dune (Field-Tested)", now.addSecs(-5 * 3600), 5000, -700),
                     feedSale("s5", "Fourth", now.addSecs(-6 * 3600), 5000, 700)});
        _f.tick();
        setUnread(3);
        auto feed = _f.feed();
        // A sale without an id is keyed by its name and time of confirmation, so the expected key
        // must format the time exactly as feedSale() does, with milliseconds.
        const QString noId = QStringLiteral("sale:AK-47 | Redline (Field-Tested)") +
                             now.addSecs(-4 * 3600).toString(Qt::ISODateWithMs);
        QCOMPARE(feedKeys(feed->items()),
                 (QStringList{"issue:api_key_revoked:a2:", "issue:bot_stopped:a1:", "offer:idle", "fx-reinvest:1",
                              "unread:3", "sale:s1", noId, "sale:s4"}));

        const NowItem& unread = feed->items().at(4);
        QCOMPARE(unread.title, QStringLiteral("3 новых сообщения"));
        QCOMPARE(feedLabels(unread), QStringList{"*Прочитать"});
        QCOMPARE(unread.color.rgba(), tone::violet);

        const NowItem& plan = feed->items().at(3);
        QCOMPARE(feedLabels(plan), (QStringList{QStringLiteral("*План на ") + moneyText(150000, "RUB"), "Скрыть"}));
        QCOMPARE(plan.subtitle, std::optional<QString>(QStringLiteral("«Долларовый» · 215,43 $")));

        const NowItem& sale = feed->items().at(5);
        QCOMPARE(sale.title, QStringLiteral("Продано: AWP | Asiimov (Field-Tested) — ") + moneyText(947000, "RUB") +
                                 QStringLiteral(" на баланс"));
        // The "~" follows profitEstimated, which is true for s1. The loss of 700 on s4 is not
        // estimated and shows without it.
        QCOMPARE(sale.subtitle, std::optional<QString>(QStringLiteral("прибыль ~") +
                                                       moneyText(64300, "RUB", {.showSign = true})));
        // With neither price nor profit the title ends after the name and there is no subtitle, so
        // missing sums are not shown as zeros.
        QCOMPARE(feed->items().at(6).title, QStringLiteral("Продано: AK-47 | Redline (Field-Tested)"));
        QVERIFY(!feed->items().at(6).subtitle);
        QCOMPARE(feed->items().at(7).subtitle,
                 std::optional<QString>(QStringLiteral("прибыль ") + moneyText(-700, "RUB", {.showSign = true})));
        // A sale has one quiet action: a close icon that says it.
        auto* close = feedPart<NowIconButton>(*feed, QStringLiteral("now-close-sale:s1"));
        QVERIFY(close);
        QCOMPARE(close->toolTip(), QStringLiteral("Хорошо, убрать"));
        // The heading counts the items and not the rows drawn: eight here, although this feed was
        // made with a limit of six.
        QCOMPARE(heading(*feed, "now-items-heading"), QStringLiteral("Сейчас важно 8"));
        // A press anywhere on the row's card, off its buttons, is its tap.
        click(*feed, QStringLiteral("now-sale:s1"));
        feed->tap(QStringLiteral("unread:3"));
        feed->tap(QStringLiteral("fx-reinvest:1"));
        QTRY_COMPARE(_f.log, (QStringList{"open:sales", "open:messages", "ask:Как вложить свободные доллары?"}));
    }

    void forms_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("heading");
        // Three items are ready: an issue, an unread count and a sale. The phone form drops the
        // sale and counts 2. The other forms count 3, even where a limit of 1 lets only one row be
        // drawn.
        QTest::newRow("phone: no sales") << true << 4 << 2 << "Требует вас 2";
        QTest::newRow("centred column") << false << 3 << 3 << "Сейчас важно 3";
        QTest::newRow("one row") << false << 1 << 1 << "Сейчас важно 3";
    }
    void forms() {
        QFETCH(bool, phone);
        QFETCH(int, maxItems);
        QFETCH(int, rows);
        QFETCH(QString, heading);
        answerIssues({feedIssue("bot_stopped", "warn")});
        answerSales({feedSale("s1", "AWP | Asiimov (Field-Tested)", _f.clock.addSecs(-60), 947000, 64300)});
        answerDeals({feedDeal("AWP | Neo-Noir (Field-Tested)", 22)});
        _f.tick();
        setUnread(1);
        auto feed = _f.feed(maxItems, 3, phone);
        // The fetched column is also called heading and hides the method of that name, hence the
        // explicit this.
        QCOMPARE(this->heading(*feed, "now-items-heading"), heading);
        int shown = 0;
        // items() holds rows beyond the limit too, so the number drawn is found by looking for
        // each item's widget.
        for (const NowItem& i : feed->items()) shown += feedPart(*feed, QStringLiteral("now-") + i.key) ? 1 : 0;
        QCOMPARE(shown, rows);
        QCOMPARE(feedKeys(feed->items()).contains(QStringLiteral("sale:s1")), !phone);
        // Deal lines keep their close icon outside the phone form only.
        QCOMPARE(bool(feedPart(*feed, QStringLiteral("now-close-deal:AWP | Neo-Noir (Field-Tested)"))), !phone);
    }

    void emptyFeed_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("text");
        // An empty feed has two readings: before the first tick it must not claim that nothing is
        // waiting, since the store has not heard from the server yet.
        QTest::newRow("before the first figures") << false << "Собираю, что происходит…";
        QTest::newRow("after them") << true << "Ничего не ждёт вас — бот работает дальше.";
    }
    void emptyFeed() {
        QFETCH(bool, ticked);
        QFETCH(QString, text);
        if (ticked) _f.tick();
        auto feed = _f.feed();
        QCOMPARE(heading(*feed, "now-items-heading"), QStringLiteral("Всё сделано"));
        QCOMPARE(emptyText(*feed), text);
        // Without deals the heading is not made at all, rather than shown with a zero.
        QCOMPARE(heading(*feed, "now-deals-heading"), QStringLiteral("none"));
    }

    // ---- deals ----

    void dealsHeadingCountsFiveAndLinesFollowTheLimit() {
        std::vector<Json> deals;
        for (int i = 0; i < 6; ++i)
            deals.push_back(feedDeal(qPrintable(QStringLiteral("Skin %1 (Minimal Wear)").arg(i)), 40 - i));
        answerDeals(deals);
        _f.tick();
        auto feed = _f.feed(6, 3);
        // Six deals are sent, from 40 down to 35 percent. Five are kept and counted, and the limit
        // of 3 draws the lines of Skin 0 to Skin 2 only.
        QCOMPARE(heading(*feed, "now-deals-heading"), QStringLiteral("Сделки сейчас 5"));
        QCOMPARE(feed->deals().size(), 5);
        QVERIFY(feedPart(*feed, QStringLiteral("now-deal:Skin 2 (Minimal Wear)")));
        QVERIFY(!feedPart(*feed, QStringLiteral("now-deal:Skin 3 (Minimal Wear)")));
    }

    void dealTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("percentShown");
        QTest::addColumn<QString>("subtitle");
        const QString prices = moneyText(138530, "RUB") + QStringLiteral(" → ") + moneyText(188074, "RUB");
        // Numbers are rounded to the nearest whole: 22.4 reads "+22%", 30.6 reads "+31%", and the
        // 3.6 sales a week that feedDeal() sets by default read 4. The wear leaves the short name
        // and opens the subtitle as FT or BS.
        QTest::newRow("field-tested with prices") << "SSG 08 | Dragonfire (Field-Tested)" << 22.4 << true
                                                  << "SSG 08 | Dragonfire" << "+22%"
                                                  << QStringLiteral("FT · ") + prices + QStringLiteral(" · 4 продаж/нед");
        // The cost is known here but the sale price is not, so the pair of prices is left out as a
        // whole instead of showing half of it.
        QTest::newRow("no wear, no sale price") << "Kilowatt Case" << 15.0 << false << "Kilowatt Case" << "+15%"
                                                << "4 продаж/нед";
        QTest::newRow("battle-scarred") << "AK-47 | Slate (Battle-Scarred)" << 30.6 << true << "AK-47 | Slate"
                                        << "+31%" << QStringLiteral("BS · ") + prices + QStringLiteral(" · 4 продаж/нед");
    }
    void dealTexts() {
        QFETCH(QString, name);
        QFETCH(double, percent);
        QFETCH(bool, prices);
        QFETCH(QString, shortName);
        QFETCH(QString, percentShown);
        QFETCH(QString, subtitle);
        answerDeals({prices ? feedDeal(qPrintable(name), percent, 138530, 188074)
                            : feedDeal(qPrintable(name), percent, 138530)});
        _f.tick();
        auto feed = _f.feed();
        QCOMPARE(feed->deals().size(), 1);
        const NowItem& deal = feed->deals().first();
        QCOMPARE(deal.shortName, std::optional<QString>(shortName));
        QCOMPARE(deal.subtitle, std::optional<QString>(subtitle));
        // The title keeps the full name with its wear; only shortName drops it.
        QCOMPARE(deal.title, percentShown + QStringLiteral(": ") + name);
        QCOMPARE(feedLabels(deal), (QStringList{"*В арбитраж", "Скрыть"}));
        auto* line = feedPart(*feed, QStringLiteral("now-deal:") + name);
        QVERIFY(line);
        QCOMPARE(line->findChild<ClampedText*>(QStringLiteral("now-percent"))->text(), percentShown);
        QCOMPARE(line->findChild<NowIconButton*>()->toolTip(), QStringLiteral("Скрыть на неделю"));
    }

    void dealTapLeavesTheQueryAndOpensBuying() {
        const char* name = "SSG 08 | Dragonfire (Field-Tested)";
        answerDeals({feedDeal(name, 29)});
        _f.tick();
        auto feed = _f.feed();
        // The open action carries nothing but a section id, so the tap hands its query over
        // through this preset, which is shared by the whole scope.
        auto& preset = _f.live.scope->scope->get<ArbitragePreset>();
        click(*feed, QStringLiteral("now-deal:") + QString::fromUtf8(name));
        QTRY_COMPARE(_f.log, QStringList{"open:buying"});
        QVERIFY(preset.value());
        const DealQuery& q = *preset.value();
        QCOMPARE(q.words, QStringList{QString::fromUtf8(name)});
        QCOMPARE(q.label, QString::fromUtf8(name));
        QCOMPARE(q.sort, QStringLiteral("best"));
        QCOMPARE(q.count, 5);
        QVERIFY(q.withSpiked);
        QVERIFY(!q.risky);
        // The name is the only thing that narrows the query; a venue, price or percent limit set
        // here could keep out the very deal that was tapped.
        QVERIFY(q.venues.isEmpty() && q.kindsOut.isEmpty() && !q.kind && !q.container && !q.minPrice && !q.minPercent);
        QVERIFY(!q.narrowed() || q.words.size() == 1);
    }

    void dealLongPressHides() {
        const QString name = QStringLiteral("AWP | Neo-Noir (Field-Tested)");
        answerDeals({feedDeal("AWP | Neo-Noir (Field-Tested)", 22)});
        _f.tick();
        auto feed = _f.feed();
        auto* line = feedPart(*feed, QStringLiteral("now-deal:") + name);
        QVERIFY(line);
        QTest::mousePress(line, Qt::LeftButton, {}, line->rect().center());
        QVERIFY(test::passTimersDueWithin(600));  // held past the 500 ms long press
        QTest::mouseRelease(line, Qt::LeftButton, {}, line->rect().center());
        // The release that ends a long press must not count as a tap as well, so no section may
        // have been opened.
        QVERIFY(_f.log.isEmpty());
        QTRY_VERIFY(feed->deals().isEmpty());
        QVERIFY(hiddenStored(_f).contains(QStringLiteral("deal:") + name));
    }

    // ---- hiding ----

    void hideForAWeekSurvivesARestart() {
        answerOffers(Json::array({Json{{"key", "best"},
                                       {"title", "15 сделок от 15%"},
                                       {"steps", Json::array({feedStep("Показать", "Лучшие сделки"),
                                                              feedStep("Арбитраж & сделки", std::nullopt, "buying")})}}}));
        _f.tick();
        auto feed = _f.feed();
        const QString key = QStringLiteral("offer:best");
        // Each step of the offer becomes an action in the server's order, the first one as the
        // main action, and "Скрыть" comes after them.
        QCOMPARE(feedLabels(feed->items().first()), (QStringList{"*Показать", "Арбитраж & сделки", "Скрыть"}));
        // The other actions wait behind "Ещё".
        auto* more = feedPart<NowIconButton>(*feed, QStringLiteral("now-more-") + key);
        QVERIFY(more);
        QCOMPARE(more->toolTip(), QStringLiteral("Ещё"));
        QTest::mouseClick(more, Qt::LeftButton);
        auto* menu = more->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList entries;
        for (QAction* a : menu->actions()) entries << a->text();
        // A server's "&" stays a character, never a shortcut mark.
        QCOMPARE(entries, (QStringList{"Арбитраж && сделки", "Скрыть"}));
        menu->actions().last()->trigger();
        // trigger() runs the action without closing the popup as a user's click would, so the menu
        // is closed by hand.
        menu->close();
        QTRY_VERIFY(feed->isLeaving(key));
        QTRY_VERIFY(feed->items().isEmpty());
        const Json stored = parseJson(hiddenStored(_f).toUtf8());
        QCOMPARE(stored.size(), size_t(1));
        // The saved form maps an item's key to the moment it was hidden, in milliseconds by the
        // store's clock and not the system's, so the test can compare it exactly.
        QCOMPARE(stored.value("offer:best", Json()).get<qint64>(), _f.clock.toMSecsSinceEpoch());
        // This feed shares nothing with the first one's memory, so its empty list shows that the
        // mark was read back from the preferences.
        auto restarted = _f.feed();
        QVERIFY(restarted->items().isEmpty());
        // Seven days on, the item is back.
        _f.clock = _f.clock.addDays(7).addSecs(1);
        // The clock now stands one second past the seven days, and the new feed judges the saved
        // mark by it.
        auto later = _f.feed();
        QCOMPARE(feedKeys(later->items()), QStringList{key});
    }

    void storedMarks_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("hidden");
        // Data functions run before init(), when the fixture's clock may still be where the
        // previous test moved it. feedClock() is the value init() will set, so the ages computed
        // here hold in the test.
        const qint64 now = feedClock().toMSecsSinceEpoch();
        const QString fresh = QString::number(now - 3600'000);
        // One millisecond past the limit, the smallest age at which a mark is surely over.
        const QString old = QString::number(now - kNowHideMs - 1);
        QTest::newRow("fresh mark") << QStringLiteral(R"({"offer:best":%1})").arg(fresh) << QStringList{"offer:best"};
        QTest::newRow("a week old") << QStringLiteral(R"({"offer:best":%1})").arg(old) << QStringList{};
        // The issue's mark is dropped although it is only an hour old, because issues are hidden
        // for the run alone. The unread mark beside it loads.
        QTest::newRow("issue keys never load")
            << QStringLiteral(R"({"issue:bot_stopped:a1:":%1,"unread:2":%1})").arg(fresh) << QStringList{"unread:2"};
        QTest::newRow("real number taken whole") << QStringLiteral(R"({"offer:best":%1.75})").arg(fresh)
                                                 << QStringList{"offer:best"};
        QTest::newRow("not JSON") << QStringLiteral("offer:best=1") << QStringList{};
        QTest::newRow("a list") << QStringLiteral(R"(["offer:best"])") << QStringList{};
        // One value of the wrong type spoils the whole text: the good mark for offer:best is not
        // loaded either, so the offer shows.
        QTest::newRow("a text value") << QStringLiteral(R"({"offer:best":%1,"x":"soon"})").arg(fresh) << QStringList{};
        QTest::newRow("empty text") << QString() << QStringList{};
    }
    void storedMarks() {
        QFETCH(QString, stored);
        QFETCH(QStringList, hidden);
        // Has to be written before the feed is made, so that the feed finds the text when it loads
        // its marks.
        _f.live.scope->scope->get<Preferences>().setString(QStringLiteral("now.hidden.u1"), stored);
        answerOffers(Json::array({Json{{"key", "best"}, {"title", "Сделки"}, {"steps", Json::array({feedStep("Показать", "Лучшие")})}}}));
        _f.tick();
        auto feed = _f.feed();
        QCOMPARE(feed->hidden().keys(), hidden);
        QCOMPARE(feedKeys(feed->items()).contains(QStringLiteral("offer:best")), !hidden.contains("offer:best"));
    }

    void anotherUsersMarksStayTheirs() {
        const qint64 now = _f.clock.toMSecsSinceEpoch();
        // Marks are kept under one key per user, with "-" where no user is known. The feed below
        // belongs to "u1" and must not pick up this mark, fresh as it is.
        _f.live.scope->scope->get<Preferences>().setString(QStringLiteral("now.hidden.-"),
                                                           QStringLiteral(R"({"offer:best":%1})").arg(now));
        QCOMPARE(nowHiddenKey(std::nullopt), QStringLiteral("now.hidden.-"));
        QCOMPARE(nowHiddenKey(QStringLiteral("u7")), QStringLiteral("now.hidden.u7"));
        auto feed = _f.feed();
        QVERIFY(feed->hidden().isEmpty());
    }

    void hiddenPlanReturnsWhenTheFreedSumGrows() {
        answerReinvest(150000);
        _f.tick();
        auto feed = _f.feed();
        QCOMPARE(feedKeys(feed->items()), QStringList{"fx-reinvest:1"});
        feed->run(QStringLiteral("fx-reinvest:1"), QStringLiteral("Скрыть"));
        QTRY_VERIFY(feed->items().isEmpty());
        // The key moves in steps of the freed sum: 150000 and 180000 both give "fx-reinvest:1",
        // which is hidden, while 200000 gives "fx-reinvest:2". No mark exists for that key, so the
        // plan shows again.
        live().takeFxReinvest(Json{{"reinvest", Json{{"title", "Доллары"}, {"text", "t"}, {"ask", "Как?"}, {"freedMinor", 180000}}}});
        QVERIFY(feed->items().isEmpty());
        live().takeFxReinvest(Json{{"reinvest", Json{{"title", "Доллары"}, {"text", "t"}, {"ask", "Как?"}, {"freedMinor", 200000}}}});
        QCOMPARE(feedKeys(feed->items()), QStringList{"fx-reinvest:2"});
    }

    // ---- running actions ----

    void actionRunsOnceAtATime() {
        answerIssues({feedIssue("bot_stopped", "warn")});
        // The answer is held back for 400 ms, so the second click and the direct run() both arrive
        // while the first start is still under way.
        server().answer("POST", "/accounts/a1/start", Reply::json(Json{{"running", true}}).after(400));
        _f.tick();
        auto feed = _f.feed();
        const QString key = QStringLiteral("issue:bot_stopped:a1:");
        click(*feed, QStringLiteral("now-button-") + key);
        auto* pill = feedPart<NowPill>(*feed, QStringLiteral("now-button-") + key);
        QVERIFY(pill->isBusy());
        click(*feed, QStringLiteral("now-button-") + key);
        feed->run(key, QStringLiteral("Запустить"));
        QTRY_VERIFY(!feed->isRunning(key, QStringLiteral("Запустить")));
        QVERIFY(!pill->isBusy());
        // The log is written as soon as the action is called, so a single entry shows that the two
        // extra attempts did not even begin.
        QCOMPARE(_f.log, QStringList{"start:a1"});
        QTRY_COMPARE(server().count("POST", "/accounts/a1/start"), 1);
        // Idle again, the button starts it anew.
        click(*feed, QStringLiteral("now-button-") + key);
        QTRY_COMPARE(server().count("POST", "/accounts/a1/start"), 2);
    }

    void failureBecomesANotice_data() {
        QTest::addColumn<bool>("serverFailure");
        QTest::addColumn<QString>("notice");
        // The text of an ApiException is meant for the user and is shown as it is. Another
        // exception's text, "boom" here, is replaced by a general sentence.
        QTest::newRow("server failure says its own message") << true << "Маркет занят, попробуйте позже";
        QTest::newRow("anything else") << false << "Не получилось — попробуйте ещё раз";
    }
    void failureBecomesANotice() {
        QFETCH(bool, serverFailure);
        QFETCH(QString, notice);
        answerIssues({feedIssue("bot_stopped", "warn")});
        _f.tick();
        NowFeedSetup setup;
        setup.userId = QStringLiteral("u1");
        // Only startBot is set, as the fixture's own actions would succeed. The other callbacks
        // stay empty, so nothing else may be run on this feed.
        setup.actions.startBot = [serverFailure](QString) { return feedFailWith(serverFailure); };
        NowFeed feed(_f.live.scope->context(), live(), std::move(setup));
        feed.show();
        const QString key = QStringLiteral("issue:bot_stopped:a1:");
        feed.run(key, QStringLiteral("Запустить"));
        // The running mark must go after a failure too, or the action could not be tried again.
        QTRY_VERIFY(!feed.isRunning(key, QStringLiteral("Запустить")));
        QCOMPARE(Notices::currentText(), notice);
        QVERIFY(feedKeys(feed.items()).contains(key));
    }

    // ---- rebuilding ----

    void rebuildsOnlyWhenTheReadingChanged() {
        answerIssues({feedIssue("bot_stopped", "warn")});
        _f.tick();
        auto feed = _f.feed();
        const int builds = feed->builds();
        // The spy shows that the second tick did announce a change. An unchanged build count then
        // means that the feed compared the readings and skipped the work, not that it heard
        // nothing.
        QSignalSpy spy(&live(), &ShellLive::changed);
        _f.tick();
        QVERIFY(spy.count() > 0);
        QCOMPARE(feed->builds(), builds);
        // Same type, account and key; only the severity differs. That alone must cause exactly one
        // rebuild, and the sign turns red.
        answerIssues({feedIssue("bot_stopped", "error")});
        _f.tick();
        QCOMPARE(feed->builds(), builds + 1);
        QCOMPARE(feed->items().first().color.rgba(), tone::red);
    }

    void movesToAnotherStore() {
        auto feed = _f.feed();
        ShellLive other(_f.live.api, [api = _f.live.api] { return api; });
        // The fixture sets its clock only on its own store, so this second store needs it set
        // separately.
        other.now = [this] { return _f.clock; };
        other.setAccounts({}, 2);
        QCoreApplication::processEvents();
        feed->setLive(other);
        QCOMPARE(feedKeys(feed->items()), QStringList{"unread:2"});
        const int builds = feed->builds();
        // Changes the first store, which the feed has left. The build count staying as it was
        // shows that the feed no longer listens to it.
        setUnread(5);
        QCOMPARE(feed->builds(), builds);
    }
};

QUANDREL_TEST(TstNowFeed);
#include "tst_now_feed.moc"

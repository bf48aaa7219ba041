/*
 * Builds sample server answers and a fixture that joins a live store, a fake server, a settable
 * clock and a text log. A test calls fresh(), queues its own answers, calls tick() to load them
 * into the store and then makes a feed; done() takes everything down. The actions handed to the
 * feed append words such as "open:buying" or "start:a1" to the log, and tests compare that log
 * with what they expect.
 */
#pragma once
// The now feed and the day strip over a live store fed by the loopback fake server: answers for
// a full tick, a fixed clock, and feed actions that write what they were asked into a log.
#include <QtTest>

#include "shell/live/live_fixture.h"
#include "platform/overlay_host.h"
#include "shell/desktop/desk/now_feed.h"
#include "shell/desktop/desk/now_pieces.h"
#include "theme/app_theme.h"

namespace quandrel::test {

// 12:00 Moscow time on the day the samples are set.
inline QDateTime feedClock() { return QDateTime(QDate(2026, 12, 15), QTime(12, 0), QTimeZone(10800)); }

inline Json feedIssue(const char* type, const char* severity, std::optional<const char*> accountId = "a1") {
    Json i = Json::object();
    i["type"] = type;
    i["severity"] = severity;
    // Nullopt leaves the field out altogether, which is a different input from an account id that
    // is present but empty.
    if (accountId) i["accountId"] = *accountId;
    i["message"] = std::string("Сообщение ") + type;
    return i;
}

inline Json feedSale(std::optional<const char*> id, const char* name, const QDateTime& at, std::optional<qint64> price,
                     std::optional<qint64> net, bool estimated = false) {
    Json s = Json::object();
    if (id) s["id"] = *id;
    s["marketHashName"] = name;
    if (price) s["price"] = *price;
    s["currency"] = "RUB";
    if (net) s["netProfit"] = *net;
    s["profitEstimated"] = estimated;
    s["accountLabel"] = "Основной";
    s["confirmedAt"] = fromQString(at.toString(Qt::ISODateWithMs));
    return s;
}

inline Json feedDeal(const char* name, double percent, std::optional<qint64> cost = std::nullopt,
                     std::optional<qint64> sale = std::nullopt, double perWeek = 3.6) {
    Json r = liveRec(name, percent, cost, perWeek);
    r["currency"] = "RUB";
    if (sale) r["expectedSaleMinor"] = *sale;
    return r;
}

// A step of an offer: a question, a section or neither.
inline Json feedStep(const char* label, std::optional<const char*> ask, std::optional<const char*> open = std::nullopt) {
    Json s = Json::object();
    s["label"] = label;
    if (ask) s["ask"] = *ask;
    if (open) s["open"] = *open;
    return s;
}

// The api pointer and the id are taken by value so that the coroutine frame owns them across the
// await. The log is a raw pointer and must outlive the task.
inline QCoro::Task<> feedStartBot(std::shared_ptr<ApiClient> api, QString id, QStringList* log) {
    // Logged before the first suspension, so the entry is there as soon as the action is called,
    // whatever the server answers later.
    log->append(QStringLiteral("start:") + id);
    (void)co_await api->startBot(id);
}

inline QCoro::Task<> feedDismiss(ShellLive* live, Json issue, QStringList* log) {
    log->append(QStringLiteral("dismiss:") + textForm(issue.value("type", Json())));
    co_await live->dismissIssue(std::move(issue));
}

inline QCoro::Task<> feedOpenAccount(QString id, QStringList* log) {
    log->append(QStringLiteral("account:") + id);
    co_return;
}

struct FeedFixture {
    LiveFixture live;
    QStringList log;
    QDateTime clock = feedClock();
    std::unique_ptr<QWidget> host;  // where notices show

    void fresh() {
        host = std::make_unique<QWidget>();
        host->resize(600, 400);
        host->show();
        OverlayHost::set(host.get());
        clock = feedClock();
        live.fresh();
        live.answerTick();
        // The store asks for the time through this lambda, so a test that assigns clock moves the
        // store's time at once. It captures this, so the fixture must stay at its address.
        live.live->now = [this] { return clock; };
        log.clear();
    }
    void done() {
        live.done();
        // The host is unset before the widget is destroyed, so OverlayHost is not left with a
        // dangling pointer.
        OverlayHost::set(nullptr);
        host.reset();
    }
    FakeServer& server() { return live.server(); }
    ShellLive& store() { return *live.live; }
    // A QVERIFY in a helper returns only from the helper: a failed refresh is recorded, but the
    // calling test goes on.
    void tick() { QVERIFY(settle(store().refresh()).ok()); }

    NowFeedActions actions() {
        NowFeedActions a;
        a.open = [this](const QString& id) { log << QStringLiteral("open:") + id; };
        a.ask = [this](const QString& q) { log << QStringLiteral("ask:") + q; };
        auto api = live.api;
        a.startBot = [api, this](QString id) { return feedStartBot(api, std::move(id), &log); };
        a.dismissIssue = [this](Json issue) { return feedDismiss(live.live.get(), std::move(issue), &log); };
        a.openAccount = [this](QString id) { return feedOpenAccount(std::move(id), &log); };
        return a;
    }

    // A shown feed of the given form for user "u1".
    std::unique_ptr<NowFeed> feed(int maxItems = 6, int maxDeals = 5, bool phone = false) {
        NowFeedSetup setup;
        setup.userId = QStringLiteral("u1");
        setup.actions = actions();
        setup.maxItems = maxItems;
        setup.maxDeals = maxDeals;
        setup.phone = phone;
        auto f = std::make_unique<NowFeed>(live.scope->context(), store(), std::move(setup));
        f->resize(520, 900);
        f->show();
        return f;
    }
};

inline QStringList feedKeys(const QList<NowItem>& items) {
    QStringList out;
    for (const NowItem& i : items) out << i.key;
    return out;
}

inline QStringList feedLabels(const NowItem& item) {
    QStringList out;
    // The main action gets a leading star, so one string in a list checks both the label and the
    // rank.
    for (const NowAction& a : item.actions) out << (a.primary ? QStringLiteral("*") : QString()) + a.label;
    return out;
}

// Gives null when no child of type W has the name, which tests also use to prove that a part is
// absent.
template <class W = QWidget>
W* feedPart(const QWidget& feed, const QString& name) {
    return feed.findChild<W*>(name);
}

}  // namespace quandrel::test

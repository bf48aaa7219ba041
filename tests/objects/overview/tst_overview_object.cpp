// The overview object: the status line by accounts and running bots, the figures only when their
// values exist, the two cached reads and their ages, the attention list (order, first four, the
// more row, read-all one after the other, a refused dismissal coming back, hidden issues kept by
// the panel), the skins stats without a board, the follow-up chips, and bad health entries.
#include <QtTest>

#include "demo_answers.h"
#include "network_wait.h"
#include "objects/framework/desk_object.h"
#include "shell/cards/object_lines.h"
#include "widgets/gates/venue_key_banner.h"
#include "objects/framework/trade_cache.h"
#include "objects/overview/overview_object.h"
#include "overview_fixture.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

QString ovU8(const char* text) { return QString::fromUtf8(text); }

// Amounts are whole minor units, so 123400 stands for 1234 roubles. The three values are
// parameters because figures() needs a hold of 0 while the panel tests use a positive one.
Json overviewAnswer(qint64 week, qint64 hold, qint64 forecast) {
    Json o = Json::object();
    o["currency"] = "RUB";
    o["profitPerWeekMinor"] = week;
    o["inHoldMinor"] = hold;
    o["forecastProfitMinor"] = forecast;
    return o;
}

// Three skins whose totals the stats are checked against: 3 + 2 + 0 listed copies make 5, spread
// over two skins with something listed, and the third is paused and not selling.
Json boardAnswer() {
    Json rows = Json::array();
    const auto row = [&](const char* name, int listed, const char* state, bool selling = true) {
        Json r = Json::object();
        r["marketHashName"] = name;
        r["listed"] = listed;
        r["state"] = state;
        r["selling"] = selling;
        rows.push_back(r);
    };
    row("AK-47 | Redline (Field-Tested)", 3, "leading");
    row("AWP | Asiimov (Field-Tested)", 2, "undercut");
    row("M4A1-S | Decimator (Minimal Wear)", 0, "paused", false);
    Json b = Json::object();
    b["currency"] = "RUB";
    b["rows"] = rows;
    return b;
}

// Returns the keys of the issue rows in the order shown, each as type, account and asset joined by
// "|". Other widgets share the prefix, such as overview-issue-ask and overview-issue-close, so the
// class is checked too.
QStringList issueRowNames(const QWidget* panel) {
    QStringList names;
    for (QWidget* w : test::shownChildren<QWidget>(panel, QString()))
        if (w->objectName().startsWith(QLatin1String("overview-issue-")) && w->inherits("quandrel::ObjectRow"))
            names << w->objectName().mid(int(qstrlen("overview-issue-")));
    return names;
}

QString textOf(const QWidget* panel, const char* name) {
    auto* l = test::shownChild<QLabel>(panel, QString::fromLatin1(name));
    // A missing label gives an empty string instead of a crash, so a test can poll with
    // QTRY_COMPARE until the label appears.
    return l ? l->text() : QString();
}

}  // namespace

// The panels here are handed to a host by raw pointer, so several can be alive in one test. They
// share the store and the read cache, but each keeps its own set of hidden issues.
class TstOverviewObject final : public QObject {
    Q_OBJECT
    test::OverviewFixture _f;

    // A panel in a host with its two reads settled.
    OverviewObject* shown(bool withAsk = true) {
        // Answers must be set before this runs, because the panel starts reading once hosted. Null
        // means the reads did not finish within ten seconds, so callers check before use. With
        // withAsk false the host has no ask service.
        auto* o = new OverviewObject(_f.live.get());
        _f.hostFor(o, withAsk);
        // Answers the cache holds settle at once, the others when they arrive.
        if (!QTest::qWaitFor([o] { return !o->reading(); }, 10000)) return nullptr;
        test::settleViews();
        return o;
    }

private Q_SLOTS:
    void init() {
        _f.up();
        // These are the good defaults. A test that needs a failure or another answer replaces them
        // before it calls shown().
        _f.server().answerJson("GET", "/accounts/overview", overviewAnswer(123400, 50000, 99900));
        _f.server().answerJson("GET", "/items/board", boardAnswer());
        _f.server().answerJson("POST", "/accounts/health/dismiss", Json::object());
    }
    void cleanup() { _f.down(); }

    void status_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QRgb>("tone");
        // The empty count stands for no count at all: without accounts the status says so and
        // there is nothing to number.
        QTest::newRow("no accounts") << 0 << 0 << ovU8("Аккаунтов пока нет") << QString() << objtone::grey;
        QTest::newRow("all three") << 3 << 3 << ovU8("Бот работает") << ovU8("3 аккаунта") << objtone::positive;
        QTest::newRow("one of three") << 3 << 1 << ovU8("Работает на 1 из 3") << ovU8("3 аккаунта") << objtone::warning;
        QTest::newRow("none of three") << 3 << 0 << ovU8("Бот остановлен") << ovU8("3 аккаунта") << objtone::danger;
        QTest::newRow("one") << 1 << 1 << ovU8("Бот работает") << ovU8("1 аккаунт") << objtone::positive;
        // Eleven and twelve take the plural "аккаунтов" although they end in 1 and 2, while 22
        // follows its last digit and reads "аккаунта". A rule that looked at the last digit alone
        // would fail these rows.
        QTest::newRow("eleven") << 11 << 11 << ovU8("Бот работает") << ovU8("11 аккаунтов") << objtone::positive;
        // Any mix of running and stopped accounts is a warning, whether 1 of 3 or 2 of 22; danger
        // is kept for none running and positive for all.
        QTest::newRow("twenty-two") << 22 << 2 << ovU8("Работает на 2 из 22") << ovU8("22 аккаунта") << objtone::warning;
        QTest::newRow("twelve") << 12 << 0 << ovU8("Бот остановлен") << ovU8("12 аккаунтов") << objtone::danger;
    }
    void status() {
        QFETCH(int, accounts);
        QFETCH(int, running);
        QFETCH(QString, text);
        QFETCH(QString, count);
        QFETCH(QRgb, tone);
        const OverviewStatus s = overviewStatus(accounts, running);
        QCOMPARE(s.text, text);
        QCOMPARE(s.count.value_or(QString()), count);
        // value_or() above makes an absent count and an empty one look alike, so the presence is
        // checked separately.
        QCOMPARE(s.count.has_value(), !count.isEmpty());
        QCOMPARE(s.tone, tone);
    }

    void statusOnThePanel() {
        // Only account a runs, so the panel must arrive at the same "1 из 3" that status() expects
        // from the bare function. This covers the path from the store to the label.
        _f.live->setAccounts({test::accountOf("a", true), test::accountOf("b", false), test::accountOf("c", false)}, 0);
        OverviewObject* o = shown();
        QVERIFY(o);
        QTRY_COMPARE(textOf(o, "overview-status"), ovU8("Работает на 1 из 3"));
        QCOMPARE(textOf(o, "overview-status-count"), ovU8("3 аккаунта"));
    }

    void figures_data() {
        QTest::addColumn<bool>("overview");
        QTest::addColumn<bool>("storeWeek");
        QTest::addColumn<bool>("day");
        QTest::addColumn<QStringList>("labels");
        // The flags say which sources have a value. A figure is left out when its value is
        // missing, not shown as 0, so with no source the list is empty.
        QTest::newRow("nothing yet") << false << false << false << QStringList{};
        QTest::newRow("the store's week") << false << true << false << QStringList{ovU8("Заработано за 7 дней")};
        // Both the overview and the store carry a week here, yet only one week figure may appear.
        QTest::newRow("the overview") << true << true << false
                                      << QStringList{ovU8("Заработано за 7 дней"), ovU8("В холде"),
                                                     ovU8("Потенциал недели")};
        QTest::newRow("the day alone") << false << false << true << QStringList{ovU8("За сутки · 4 прод.")};
    }
    void figures() {
        QFETCH(bool, overview);
        QFETCH(bool, storeWeek);
        QFETCH(bool, day);
        QFETCH(QStringList, labels);
        // A loss of 25 roubles, negative so that the danger tone can be told from the overview's
        // positive week.
        if (storeWeek) _f.live->weekProfitMinor = -2500;
        if (day) {
            // A known profit of 0 is still a value: the day figure appears, in grey, and takes its
            // "4 прод." from daySold.
            _f.live->dayProfitMinor = 0;
            _f.live->daySold = 4;
        }
        std::optional<Overview> o;
        // The hold is 0 here, not the 50000 of init(), to reach the grey case while the figure
        // stays in the list.
        if (overview) o = Overview::fromJson(overviewAnswer(123400, 0, 99900));
        const QList<ObjFigure> got = overviewFigures(o, _f.live.get());
        QStringList names;
        for (const ObjFigure& f : got) names << f.label;
        QCOMPARE(names, labels);
        if (overview) {
            // The overview's week wins over the store's; a hold of 0 is grey.
            QCOMPARE(got[0].value, moneyText(123400, QStringLiteral("RUB"), MoneyStyle{.showSign = true}));
            QCOMPARE(got[0].color, objtone::positive);
            // With an overview present the store's week is not looked at, which is why the danger
            // tone is checked only in the branch below.
            QCOMPARE(got[1].color, objtone::grey);
        } else if (storeWeek) {
            QCOMPARE(got[0].color, objtone::danger);
        }
        if (day) QCOMPARE(got.last().color, objtone::grey);
    }

    // Both reads go through the cache: a second panel within their ages asks nothing; past the
    // board's 30 s only the board is read again, past 120 s the overview too.
    void cachedReads() {
        OverviewObject* first = shown();
        QVERIFY(first);
        QVERIFY(first->overview());
        QCOMPARE(first->figures().size(), 3);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/items/board"), 1);
        // The overview is asked for 30 days although its first figure covers seven; the query is
        // part of what the server must receive.
        QCOMPARE(test::lastRequest(_f.server(), "GET", "/accounts/overview")->queryValue("days").value_or(QString()),
                 QStringLiteral("30"));
        QVERIFY(shown());
        // The count is already 1, so this compares at once. It means something because shown() has
        // waited for the panel's reads to settle, and a second request would have been recorded by
        // then.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/items/board"), 1);
        // At 31 s the board is one second past its 30 s, while the overview is well within its 120
        // s, so the two counts must part.
        setObjectClock([] { return test::kOverviewNow.addSecs(31); });
        QVERIFY(shown());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/items/board"), 2);
        // The overview was last read at 0 s and is now 152 s old, past its 120 s. The panel at 31
        // s took it from the cache, and that did not renew its age.
        setObjectClock([] { return test::kOverviewNow.addSecs(152); });
        QVERIFY(shown());
        QTRY_COMPARE(_f.server().count("GET", "/accounts/overview"), 2);
    }

    void skinsStats() {
        OverviewObject* o = shown();
        QVERIFY(o);
        const QStringList texts = test::shownTexts(o);
        // "2 скинов" counts the skins with listings and "5" counts their copies, 3 + 2. The paused
        // skin has none listed and adds to neither. On failure all the panel's texts are printed,
        // to show what it said instead.
        QVERIFY2(texts.contains(ovU8("на продаже · 2 скинов")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("5")));
        QVERIFY(texts.contains(ovU8("на паузе")));
        QVERIFY(texts.contains(ovU8("в работе у бота")));
    }

    // Failed reads: no overview figures, the skins read "—" three times.
    void failedReads() {
        // The two reads fail with different statuses, and neither may keep the panel from
        // settling: shown() still has to return it.
        _f.server().answerJson("GET", "/accounts/overview", Json::object(), 500);
        _f.server().answerJson("GET", "/items/board", Json::object(), 404);
        OverviewObject* o = shown();
        QVERIFY(o);
        QVERIFY(!o->overview());
        // The store has no week or day profit in this test either, so there is no other source
        // left to fill a figure.
        QVERIFY(o->figures().isEmpty());
        const QStringList texts = test::shownTexts(o);
        // An unknown number is shown as a dash, not as 0, which would claim that nothing is for
        // sale. The heading also loses its count of skins.
        QCOMPARE(texts.count(ovU8("—")), 3);
        QVERIFY(texts.contains(ovU8("на продаже")));
    }

    // A board the cache kept shows at once, before any answer.
    void keptBoardAtOnce() {
        // This panel is needed only to fill the cache with a board.
        QVERIFY(shown());
        // With the server hanging up, no fresh board can arrive, so whatever the next panel shows
        // must be the kept one.
        _f.server().answer("GET", "/items/board", test::Reply::hangUp());
        // At 60 s the board is past its 30 s and due for another read. It is shown all the same
        // while that read is under way.
        setObjectClock([] { return test::kOverviewNow.addSecs(60); });
        auto* o = new OverviewObject(_f.live.get());
        // The panel is hosted directly, without shown() and its wait, so the checks below run
        // before the event loop could deliver any answer.
        _f.hostFor(o);
        QVERIFY(o->board());
        QVERIFY(test::showsText(o, ovU8("на продаже · 2 скинов")));
    }

    void attention_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("readAll");
        QTest::addColumn<QString>("more");
        // A single issue has its own close button, so the button that reads all of them appears
        // only from two up.
        QTest::newRow("one") << 1 << ovU8("Требует внимания · 1") << 1 << false << QString();
        QTest::newRow("two") << 2 << ovU8("Требует внимания · 2") << 2 << true << QString();
        QTest::newRow("four") << 4 << ovU8("Требует внимания · 4") << 4 << true << QString();
        // Seven issues give four rows and "Ещё 3", 7 - 4. The heading still counts all seven. With
        // exactly four there is no such row.
        QTest::newRow("seven") << 7 << ovU8("Требует внимания · 7") << 4 << true << ovU8("Ещё 3");
    }
    void attention() {
        QFETCH(int, count);
        QFETCH(QString, heading);
        QFETCH(int, rows);
        QFETCH(bool, readAll);
        QFETCH(QString, more);
        std::vector<Json> list;
        for (int i = 0; i < count; ++i) {
            // Each issue gets its own type, because the type is part of the key by which rows are
            // named and hidden.
            const QByteArray type = "t" + QByteArray::number(i);
            list.push_back(test::issueJson(type.constData(), "warning", "a", "m", "Main"));
        }
        _f.issues(list);
        OverviewObject* o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o, heading));
        QCOMPARE(issueRowNames(o).size(), rows);
        QCOMPARE(bool(test::shownChild<QWidget>(o, QStringLiteral("overview-dismiss-all"))), readAll);
        auto* moreRow = test::shownChild<InlineMore>(o, QStringLiteral("overview-more"));
        QCOMPARE(bool(moreRow), !more.isEmpty());
        if (moreRow) {
            QCOMPARE(moreRow->button()->text(), more);
            moreRow->button()->click();
            // The row does not unfold the rest in place: it hands the question "внимание" to the
            // assistant.
            QCOMPARE(_f.asked, QStringList{ovU8("внимание")});
        }
    }

    // Without an ask service: no what-to-do, no more row, no "Открыть", no chips; hiding works.
    void withoutAsk() {
        // Five issues are one more than the panel lists, so the more row would be due here if
        // there were someone to ask.
        std::vector<Json> list;
        for (const char* t : {"a", "b", "c", "d", "e"}) list.push_back(test::issueJson(t, "warning", "x", "m"));
        _f.issues(list);
        OverviewObject* o = shown(false);
        QVERIFY(o);
        QVERIFY(!test::shownChild<QWidget>(o, QStringLiteral("overview-more")));
        QVERIFY(!test::shownChild<QWidget>(o, QStringLiteral("overview-issue-ask")));
        QVERIFY(!test::shownChild<QWidget>(o, QStringLiteral("overview-skins-open")));
        QVERIFY(test::shownChildren<QWidget>(o, QStringLiteral("overview-ask")).isEmpty());
        test::shownChild<QAbstractButton>(o, QStringLiteral("overview-issue-close"))->click();
        // The closed issue leaves visible() at once, before the server answers. The 4 is 5 - 1 and
        // not the limit of four rows, which visible() does not apply.
        QCOMPARE(o->visible().size(), 4);
    }

    void urgentFirst() {
        // The warning is sent first, so the error can lead only because of its severity. In the
        // keys the last "-" stands for an issue without an asset.
        _f.issues({test::issueJson("w", "warning", "a", "warn"), test::issueJson("e", "error", "a", "err")});
        OverviewObject* o = shown();
        QVERIFY(o);
        QCOMPARE(issueRowNames(o), (QStringList{"e|a|-", "w|a|-"}));
    }

    void loadingAndAllWell() {
        // The second argument tells an empty list that is still being read from one that is really
        // empty. The panel must not say that all is well before the store has answered.
        _f.issues({}, false);
        OverviewObject* o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o, ovU8("Смотрю, что требует внимания…")));
        QVERIFY(test::showsText(o, ovU8("Требует внимания")));
        // The open panel follows the store by itself: the same widget changes its text, with no
        // reload and no wait.
        _f.issues({}, true);
        QVERIFY(!test::showsText(o, ovU8("Смотрю, что требует внимания…")));
        QVERIFY(test::showsText(o, ovU8("Всё в порядке: бот ничего не просит проверить. Если что-то случится — напишу.")));
    }

    // A refused dismissal brings the row back; an accepted one keeps it hidden in this panel even
    // when the store's next read still lists it. A new panel starts with nothing hidden.
    void dismissal() {
        _f.issues({test::issueJson("keep", "warning", "a", "one"), test::issueJson("gone", "warning", "a", "two")});
        // The server refuses only the type "keep". A body without a type would read as an empty
        // string and be accepted.
        _f.server().on("POST", "/accounts/health/dismiss", [](const test::RecordedRequest& r) {
            return r.json().value("type", std::string()) == "keep" ? test::Reply::json(Json::object(), 500)
                                                                   : test::Reply::json(Json::object());
        });
        OverviewObject* o = shown();
        QVERIFY(o);
        const QList<ShownIssue> both = o->visible();
        QCOMPARE(both.size(), 2);
        // Starting the task hides the row immediately and then waits for the server, so the key is
        // in hidden() before any answer exists. Once the 500 has been handled, the key must be
        // gone again.
        auto refused = test::start(o->hide(both[0]));
        QVERIFY(o->hidden().contains(QStringLiteral("keep|a|-")));
        QTRY_VERIFY(refused->done);
        QVERIFY(!o->hidden().contains(QStringLiteral("keep|a|-")));
        // The outcome of a dismissal is awaited here before the store changes, so that the next
        // list cannot be mistaken for a late answer.
        QVERIFY(test::settle(o->hide(both[1])).ok());
        _f.issues({test::issueJson("keep", "warning", "a", "one"), test::issueJson("gone", "warning", "a", "two")});
        // The store lists both issues again, but the panel filters by its own hidden keys, so
        // "gone" stays away and "keep", whose dismissal was refused, is back.
        QCOMPARE(issueRowNames(o), QStringList{"keep|a|-"});
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", "/accounts/health/dismiss");
        QVERIFY(sent);
        QCOMPARE(sent->json()["type"], Json("gone"));
        QCOMPARE(sent->json()["accountId"], Json("a"));
        QVERIFY(sent->json()["assetId"].is_null());
        QVERIFY(!Notices::currentText().contains(ovU8("скрыть")));
        OverviewObject* fresh = shown();
        QVERIFY(fresh);
        // The hidden keys belong to the first panel. The new one takes the store's list as it is
        // and shows both issues.
        QCOMPARE(fresh->visible().size(), 2);
    }

    // "Прочитать всё" hides every visible issue (not only the four rows), one after the other:
    // while the first waits for its answer the second is not sent.
    void readAllOneAfterAnother() {
        std::vector<Json> list;
        // Five issues, so that one of them has no row of its own and a loop over the rows alone
        // would miss it.
        for (const char* t : {"a", "b", "c", "d", "e"}) list.push_back(test::issueJson(t, "warning", "x", "m"));
        _f.issues(list);
        // The first dismissal is left without a proper answer, which holds the loop at its first
        // step and makes the order visible.
        _f.server().answerSequence("POST", "/accounts/health/dismiss", {test::Reply::hangUp(), test::Reply::json(Json::object())});
        OverviewObject* waiting = shown();
        QVERIFY(waiting);
        auto* all = test::shownChild<QAbstractButton>(waiting, QStringLiteral("overview-dismiss-all"));
        QVERIFY(all);
        all->click();
        // Only the first issue is hidden so far, 5 - 1 = 4. The others are hidden when their turn
        // comes, not all at the click.
        QCOMPARE(waiting->visible().size(), 4);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 1);
        // Gives a second dismissal the chance to reach the server. Without this, the count of 1
        // below would hold simply because nothing had been sent yet.
        QVERIFY(test::passRequestsUnderWay(1));
        QTRY_COMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 1);

        _f.server().answerJson("POST", "/accounts/health/dismiss", Json::object());
        // Forgets the recorded requests, so the 5 below counts only the dismissals of the next
        // panel.
        _f.server().clearRequests();
        OverviewObject* o = shown();
        QVERIFY(o);
        test::shownChild<QAbstractButton>(o, QStringLiteral("overview-dismiss-all"))->click();
        // One request per issue, the one behind the more row included. That panel starts with
        // nothing hidden, so it has all five to send.
        QTRY_COMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 5);
        QTRY_VERIFY(o->visible().isEmpty());
        QVERIFY(test::showsText(o, ovU8("Всё в порядке: бот ничего не просит проверить. Если что-то случится — напишу.")));
    }

    // The trading key opens this panel; the demo's overview and board read into figures and stats.
    void registeredAndDemo() {
        const std::optional<InlineViewLine> line = tradingViewFor(QStringLiteral("overview"), _f.live.get(), _f.panels._f->context());
        QVERIFY(line);
        QCOMPARE(line->id, QStringLiteral("overview"));
        // The built widget is a scope around the panel, not the panel itself, so the test unwraps
        // it before checking the type.
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope && qobject_cast<OverviewObject*>(scope->panel()));
        const Overview demo = Overview::fromJson(test::demoAnswers().at("GET /accounts/overview"));
        // There is no store here: all three figures must come from the overview alone, and a null
        // store is allowed.
        QCOMPARE(overviewFigures(demo, nullptr).size(), 3);
        const SkinBoard board = SkinBoard::fromJson(test::demoAnswers().at("GET /items/board"));
        QVERIFY(board.listedCopies().value_or(0) > 0);
    }

    // The setup card's connect button opens the setup steps where objects open; the key banner
    // stands under it.
    void setupCard() {
        _f.server().answerJson("GET", "/steam-setup", test::demoAnswers().at("GET /steam-setup"));
        auto* o = new OverviewObject(_f.live.get());
        QList<ShownObject> shownObjects;
        InlineServices services;
        // This host is made by hand because the test needs a showObject service, which collects
        // what the panel asks to open.
        services.showObject = HostCall<const ShownObject&>::of([&](const ShownObject& s) { shownObjects << s; });
        auto* host = new InlineHost(services, o, _f.window());
        host->show();
        // The banner is looked up with findChild, which also finds hidden widgets. The check is
        // that the panel holds one, not that it is showing now.
        QVERIFY(o->findChild<LisSkinsKeyBanner*>());
        QAbstractButton* connect = nullptr;
        // The connect button exists only after the setup answer has been read and the card built,
        // so the test polls for it and keeps the pointer from the last try.
        QVERIFY(QTest::qWaitFor([&] {
            connect = test::shownChild<QAbstractButton>(o, QStringLiteral("pending-steam-connect"));
            return connect != nullptr;
        }, 10000));
        connect->click();
        QTRY_COMPARE(shownObjects.size(), 1);
        QCOMPARE(shownObjects[0].title, ovU8("Подключение по шагам"));
        // The opened object has two titles: a short one for its frame and a longer one on its
        // line, while the id "setup" says what to build.
        QCOMPARE(shownObjects[0].line.id, QStringLiteral("setup"));
        QCOMPARE(shownObjects[0].line.title, ovU8("Подключение: Steam, маркет, Guard, ключ lis-skins"));
    }

    void chips() {
        OverviewObject* o = shown();
        QVERIFY(o);
        const QList<QAbstractButton*> chips = test::shownChildren<QAbstractButton>(o, QStringLiteral("overview-ask"));
        QStringList labels;
        for (QAbstractButton* c : chips) labels << c->text();
        QCOMPARE(labels, (QStringList{ovU8("Подробный отчёт"), ovU8("Продажи за сутки"), ovU8("Лучшие сделки"),
                                      ovU8("Что с аккаунтами")}));
        // Each chip asks a short phrase that differs from its label: "Подробный отчёт" asks
        // "сводка". Clicking them in order lets one list comparison check the whole mapping.
        for (QAbstractButton* c : chips) c->click();
        // The skins card's open button goes to the same ask service, so its phrase comes last in
        // the list.
        test::shownChild<QAbstractButton>(o, QStringLiteral("overview-skins-open"))->click();
        QCOMPARE(_f.asked, (QStringList{ovU8("сводка"), ovU8("продажи за сутки"), ovU8("лучшие сделки"),
                                        ovU8("что с аккаунтами"), ovU8("мои скины")}));
    }

    void whatToDo() {
        _f.issues({test::issueJson("t", "error", "a", "Steam просит войти", "Main")});
        OverviewObject* o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o, QStringLiteral("Main")));
        test::shownChild<QAbstractButton>(o, QStringLiteral("overview-issue-ask"))->click();
        // The question is the prefix with the issue's own message after it. The account name is
        // shown in the row but is not part of the question.
        QCOMPARE(_f.asked, QStringList{ovU8("что делать: Steam просит войти")});
    }

    // Entries without a type, account or message, of other types, or with a message that is no
    // text: a panel, never a crash; non-object entries are left out; server texts stay plain.
    void badEntries() {
        // As deep as an answer can come: the body reader refuses more than 256 levels.
        Json nested = Json::array();
        // deepest points at the innermost array and moves down one level per round. Each array
        // gets a single element, so nothing is reallocated behind the pointer.
        Json* deepest = &nested;
        // With the outer array this makes 251 levels, leaving a few under the limit for the entry
        // and the list around it.
        for (int i = 0; i < 250; ++i) {
            deepest->push_back(Json::array());
            deepest = &deepest->back();
        }
        Json noType = Json::object();
        noType["message"] = "<b>без типа</b>";
        Json numbers = Json::object();
        numbers["type"] = 7;
        numbers["accountId"] = 42;
        numbers["severity"] = true;
        numbers["message"] = 3.5;
        Json deep = Json::object();
        deep["type"] = "deep";
        deep["message"] = std::move(nested);  // a copy recurses once per level
        // The first four entries are no objects and must drop out. The deep entry is added
        // separately because an initializer list can only be copied from, which would bring back
        // the recursion the move avoids.
        std::vector<Json> entries{Json("text"), Json(3), Json::array(), Json(), noType, Json::object(), numbers};
        entries.push_back(std::move(deep));
        _f.issues(std::move(entries));
        OverviewObject* o = shown();
        QVERIFY(o);
        const QList<ShownIssue> v = o->visible();
        // Eight entries went in and four remain: the one without a type, the empty object, the
        // numbers and the deep one.
        QCOMPARE(v.size(), 4);
        // A missing type leaves its part of the key empty, while a missing account or asset
        // becomes "-".
        QCOMPARE(v[0].key(), QStringLiteral("|-|-"));
        // Numbers in type and accountId are kept as their text, 7 and 42, so such an issue can
        // still be named and hidden. A severity of true is not "error", so the issue is not
        // urgent.
        QCOMPARE(v[2].key(), QStringLiteral("7|42|-"));
        QVERIFY(!v[2].urgent);
        QCOMPARE(v[2].message, QStringLiteral("3.5"));
        auto* first = test::shownChildren<ClampedText>(o, QStringLiteral("overview-issue-message")).value(0);
        QVERIFY(first);
        // The server's text appears with its tags as typed, so a message cannot bring its own
        // formatting into the panel.
        QCOMPARE(first->text(), QStringLiteral("<b>без типа</b>"));
    }
};

QUANDREL_TEST(TstOverviewObject);
#include "tst_overview_object.moc"

// The home's state: the kept copy shown at once and replaced by the server's answers, what is
// kept and when, the newest answer winning, dismissals, the reload after an opened page, and
// the one- and two-pane layouts.
#include <QtTest>
#include <QScrollBar>

#include "l10n/app_localizations.h"
#include "platform/launcher.h"
#include "platform/preferences.h"
#include "screens/entry_test_support.h"
#include "screens/home/home_screen.h"
#include "services/client_errors_hook.h"
#include "shell/core/page_registry.h"
#include "state/accounts_controller.h"
#include "test_registry.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"

using namespace quandrel;
using test::EntryWorld;

namespace {

Json homeScreenOverview(qint64 week) {
    Json o = Json::object();
    o["currency"] = "RUB";
    o["profitPerWeekMinor"] = week;
    o["inHoldMinor"] = 5000;
    o["forecastProfitMinor"] = 9000;
    o["deadCopies"] = 4;  // read by nobody on the home
    o["unknownField"] = "x";
    return o;
}

Json homeScreenBoard(int rows) {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["rows"] = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json r = Json::object();
        r["marketHashName"] = "Skin " + std::to_string(i);
        r["listed"] = 1;
        r["state"] = "leading";
        r["ourPriceMinor"] = 1000;
        b["rows"].push_back(r);
    }
    return b;
}

Json homeScreenIssue(const std::string& id, const char* message = "Нужен повторный вход") {
    Json i = Json::object();
    i["type"] = "needs_relogin";
    i["severity"] = "error";
    i["accountId"] = id;
    i["assetId"] = nullptr;
    if (message) i["message"] = message;
    i["detectedAt"] = "2026-01-01T00:00:00Z";
    i["fix"] = "relogin";
    return i;
}

Json homeScreenHealth(std::vector<std::string> ids) {
    Json h = Json::object();
    h["healthScore"] = 80;
    h["issues"] = Json::array();
    for (const auto& id : ids) h["issues"].push_back(homeScreenIssue(id));
    return h;
}

}  // namespace

class TstHomeScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;

    Preferences& prefs() { return _w->fixture->scope->get<Preferences>(); }
    void signIn(const char* id = "u1") {
        AuthState s;
        s.token = "tok";
        s.user = AppUser::fromJson(test::userJson(id));
        _w->auth().setState(s);
    }
    HomeScreen* show(bool embedded = false, int width = 1280, int height = 720) {
        _w->navigator->resize(width, height);
        auto* home = new HomeScreen(_w->context(), embedded);
        _w->show(home, "HomeScreen");
        return home;
    }
    void answerAll(const Json& overview, const Json& board, const Json& health) {
        _w->server->answerJson("GET", "/accounts/overview", overview);
        _w->server->answerJson("GET", "/items/board", board);
        _w->server->answerJson("GET", "/accounts/health", health);
    }
    int gets(const char* path) const { return _w->server->count("GET", path); }
    Json kept(const char* part) {
        const auto text = prefs().string(QStringLiteral("home.%1.u1").arg(part));
        return text ? Json::parse(text->toStdString()) : Json();
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _w = std::make_unique<EntryWorld>();
        _w->server->answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
    }
    void cleanup() { _w.reset(); }

    // The kept copy shows before any answer; the answers replace it and only the keys read are kept.
    void theKeptCopyShowsAtOnceAndTheAnswersReplaceIt() {
        signIn();
        prefs().setString("home.overview.u1", QString::fromStdString(homeScreenOverview(111).dump()));
        prefs().setString("home.health.u1", QString::fromStdString(homeScreenHealth({"a", "b"}).dump()));
        _w->server->on("GET", "/accounts/overview", [](const test::RecordedRequest&) {
            return test::Reply::json(homeScreenOverview(222)).held("overview");
        });
        _w->server->answerJson("GET", "/items/board", homeScreenBoard(2));
        _w->server->answerJson("GET", "/accounts/health", homeScreenHealth({"a"}));
        HomeScreen* home = show();
        QTRY_VERIFY(!home->isLoading());
        QTRY_VERIFY(home->overview().has_value());
        QCOMPARE(home->overview()->profitPerWeekMinor, 111);
        QTRY_COMPARE(home->issues().size(), std::size_t(1));
        QTRY_COMPARE(_w->server->heldCount("overview"), 1);
        QCOMPARE(home->overview()->profitPerWeekMinor, 111);
        _w->server->release("overview");
        QTRY_COMPARE(home->overview()->profitPerWeekMinor, 222);
        QTRY_VERIFY(kept("overview").is_object() && kept("overview")["profitPerWeekMinor"] == 222);
        const Json overview = kept("overview");
        QVERIFY(!overview.contains("unknownField"));
        QVERIFY(!overview.contains("deadCopies"));
        QCOMPARE(overview["inHoldMinor"], Json(5000));
        const Json board = kept("board");
        QCOMPARE(board["rows"].size(), std::size_t(2));
        QVERIFY(!board["rows"][0].contains("ourPriceMinor"));
        const Json health = kept("health");
        QCOMPARE(health["issues"].size(), std::size_t(1));
        QVERIFY(!health["issues"][0].contains("fix"));
        QCOMPARE(health["issues"][0]["message"], Json("Нужен повторный вход"));
        QTRY_VERIFY(gets("/accounts") >= 1);
    }

    // Broken copies are skipped one by one; the server's answers still come.
    void brokenCopiesAreSkipped_data() {
        QTest::addColumn<QString>("overviewText");
        QTest::newRow("not json") << "{не json";
        QTest::newRow("a list") << "[1,2]";
        QTest::newRow("refused by the record") << R"({"profitPerWeekMinor":"много"})";
        QTest::newRow("megabytes") << QString(R"({"currency":"RUB","pad":")") + QString(3 * 1024 * 1024, 'x') + "\"}";
    }
    void brokenCopiesAreSkipped() {
        QFETCH(QString, overviewText);
        signIn();
        prefs().setString("home.overview.u1", overviewText);
        prefs().setString("home.board.u1", QString::fromStdString(homeScreenBoard(1).dump()));
        HomeScreen* home = show();
        // The board's copy shows; the overview stays absent while the server does not answer.
        QTRY_VERIFY(!home->isLoading());
        QVERIFY(home->board().has_value());
        QVERIFY(!home->overview().has_value());
        QTRY_COMPARE(gets("/accounts/overview"), 1);
    }

    // Nobody signed in: nothing is read or written, the fetches still run.
    void withoutAUserNothingIsKept() {
        prefs().setString("home.overview.-", QString::fromStdString(homeScreenOverview(1).dump()));
        answerAll(homeScreenOverview(5), homeScreenBoard(1), homeScreenHealth({}));
        HomeScreen* home = show();
        QTRY_VERIFY(home->healthKnown());
        QTRY_COMPARE(home->overview() ? home->overview()->profitPerWeekMinor : 0, 5);
        const QStringList keys = prefs().keys();
        for (const QString& k : keys) QVERIFY2(!k.startsWith("home.") || k == "home.overview.-", qPrintable(k));
    }

    // A copy over 256 KiB is not kept, though it shows; 10,000 rows are such a copy.
    void largeAnswersShowButAreNotKept() {
        signIn();
        answerAll(homeScreenOverview(5), homeScreenBoard(10000), homeScreenHealth({}));
        HomeScreen* home = show();
        QTRY_VERIFY(home->board().has_value());
        QCOMPARE(home->board()->rows.size(), 10000);
        QTRY_VERIFY(kept("health").is_object());
        QVERIFY(!prefs().string("home.board.u1").has_value());
    }

    // Every part fails, nothing kept: the page with the hero, the unknown-health notice, "—".
    void allFailingLeavesThePageWithItsNotices() {
        signIn();
        HomeScreen* home = show(false, 800, 700);
        QTRY_VERIFY(!home->isLoading());
        QTRY_VERIFY(home->findChild<KitPanel*>("home-attention-unknown"));
        QVERIFY(home->findChild<QWidget*>("home-hero"));
        QVERIFY(home->findChild<KitStat*>("home-skins-listed"));
        QCOMPARE(home->findChild<KitStat*>("home-skins-listed")->accessibleName(), QString("—"));
        QVERIFY(!home->findChild<KitSectionHeader*>("home-attention-heading"));
        QVERIFY(prefs().keys().filter("home.").isEmpty());
    }

    // An older load's answer neither shows nor is kept when a newer load began after it.
    void theNewestLoadWins() {
        signIn();
        int asked = 0;
        _w->server->on("GET", "/accounts/overview", [&](const test::RecordedRequest&) {
            ++asked;
            return test::Reply::json(homeScreenOverview(asked == 1 ? 100 : 200)).held(asked == 1 ? "old" : "new");
        });
        HomeScreen* home = show();
        QTRY_COMPARE(_w->server->heldCount("old"), 1);
        Q_EMIT home->scroll()->refreshRequested();
        QVERIFY(home->scroll()->isRefreshing());
        QTRY_COMPARE(_w->server->heldCount("new"), 1);
        _w->server->release("new");
        QTRY_COMPARE(home->overview() ? home->overview()->profitPerWeekMinor : 0, 200);
        QTRY_VERIFY(!home->scroll()->isRefreshing());
        QSignalSpy settled(home, &HomeScreen::answerSettled);
        _w->server->release("old");
        QTRY_VERIFY(settled.contains(QVariantList{int(HomeScreen::overviewPart), false}));
        QCOMPARE(home->overview()->profitPerWeekMinor, 200);
        QCOMPARE(kept("overview")["profitPerWeekMinor"], Json(200));
    }

    // A dismissal is newer than a load begun before it; a refused one brings the list back.
    void dismissals() {
        signIn();
        int asked = 0;
        _w->server->on("GET", "/accounts/health", [&](const test::RecordedRequest&) {
            ++asked;
            auto reply = test::Reply::json(homeScreenHealth({"a", "b"}));
            return asked == 2 ? reply.held("before") : reply;
        });
        _w->server->answerJson("POST", "/accounts/health/dismiss", Json::object());
        HomeScreen* home = show();
        QTRY_COMPARE(home->issues().size(), std::size_t(2));
        Q_EMIT home->scroll()->refreshRequested();
        QTRY_COMPARE(_w->server->heldCount("before"), 1);
        auto* close = home->findChild<IconButton*>("home-issue-dismiss");
        QVERIFY(close);
        QMetaObject::invokeMethod(close, &QAbstractButton::click);
        QCOMPARE(home->issues().size(), std::size_t(1));
        QTRY_COMPARE(_w->server->count("POST", "/accounts/health/dismiss"), 1);
        const Json sent = test::lastBody(*_w->server, "POST", "/accounts/health/dismiss");
        QCOMPARE(sent["accountId"], Json("a"));
        QSignalSpy settled(home, &HomeScreen::answerSettled);
        _w->server->release("before");
        QTRY_VERIFY(settled.contains(QVariantList{int(HomeScreen::healthPart), false}));
        QCOMPARE(home->issues().size(), std::size_t(1));
        // The dismissal leaves the kept copy as it was.
        QCOMPARE(kept("health")["issues"].size(), std::size_t(2));

        // Mark all read: one call per issue; refused, the list comes back from the server.
        _w->server->answerJson("POST", "/accounts/health/dismiss", test::errorJson("x"), 500);
        auto* heading = home->findChild<KitSectionHeader*>("home-attention-heading");
        QVERIFY(heading && heading->hasTrailingButton());
        QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(heading->width() - 8, heading->height() / 2));
        QCOMPARE(home->issues().size(), std::size_t(0));
        QTRY_COMPARE(_w->server->count("POST", "/accounts/health/dismiss"), 2);
        QTRY_COMPARE(asked, 3);
        QTRY_COMPARE(home->issues().size(), std::size_t(2));
    }

    // An issue without its message makes the health answer unreadable: the notice stays.
    void anIssueWithoutMessageLeavesTheNotice() {
        signIn();
        Json health = homeScreenHealth({});
        health["issues"].push_back(homeScreenIssue("a", nullptr));
        answerAll(homeScreenOverview(1), homeScreenBoard(1), health);
        HomeScreen* home = show();
        QTRY_VERIFY(home->overview().has_value());
        QTRY_VERIFY(home->findChild<KitPanel*>("home-attention-unknown"));
        QVERIFY(!home->healthKnown());
        QVERIFY(!prefs().string("home.health.u1").has_value());
    }

    // Closing a page opened from the home reloads the three parts and the accounts.
    void closingAnOpenedPageReloads() {
        signIn();
        answerAll(homeScreenOverview(1), homeScreenBoard(1), homeScreenHealth({}));
        HomeScreen* home = show();
        QTRY_VERIFY(home->healthKnown());
        QTRY_COMPARE(gets("/accounts"), 1);
        // The live skins page beside the column reads the board too, in its own time: both
        // reads are in before the count below is taken.
        QVERIFY(home->skinsPane());
        QTRY_COMPARE(gets("/items/board"), 2);
        auto* tile = home->findChild<KitPanel*>("home-tile-fee");
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_COMPARE(_w->navigator->routes().size(), std::size_t(2));
        QCOMPARE(gets("/accounts/health"), 1);
        const int boards = gets("/items/board");
        QTest::keyClick(_w->navigator.get(), Qt::Key_Escape);
        QTRY_COMPARE(_w->navigator->routes().size(), std::size_t(1));
        QTRY_COMPARE(gets("/accounts/health"), 2);
        QTRY_COMPARE(gets("/items/board"), boards + 1);
        QTRY_COMPARE(gets("/accounts/overview"), 2);
        QTRY_COMPARE(gets("/accounts"), 2);
    }

    // Across 1000 px the classic home changes between one column and two panes; the skins page
    // is made once; the embedded form never takes two panes.
    void layoutAcrossAThousandPixels() {
        signIn();
        HomeScreen* home = show();
        QTRY_VERIFY(!home->isLoading());
        QVERIFY(home->isTwoPane());
        QWidget* pane = home->skinsPane();
        QVERIFY(pane && pane->isVisible());
        QCOMPARE(home->scroll()->width(), HomeScreen::kColumnWidth);
        QVERIFY(!home->findChild<QWidget*>("home-skins"));
        _w->navigator->resize(900, 720);
        QTRY_VERIFY(!home->isTwoPane());
        QVERIFY(!pane->isVisible());
        QTRY_VERIFY(home->findChild<QWidget*>("home-skins"));
        _w->navigator->resize(1280, 720);
        QTRY_VERIFY(home->isTwoPane());
        QCOMPARE(home->skinsPane(), pane);

        std::unique_ptr<QWidget> page(buildSectionPage("overview", _w->context()));
        page->resize(1400, 800);
        page->show();
        auto* embedded = qobject_cast<HomeScreen*>(page.get());
        QVERIFY(embedded && embedded->embedded());
        QTRY_VERIFY(!embedded->isLoading());
        QVERIFY(!embedded->isTwoPane());
        QVERIFY(!embedded->skinsPane());
        QVERIFY(!embedded->findChild<QWidget*>("home-grid"));
        QVERIFY(embedded->findChild<QWidget*>("home-skins"));
    }

    // A change of the accounts makes the hero again, and only the hero: the other blocks stay,
    // and the column stays where it was scrolled.
    void anAccountsChangeRenewsTheHeroOnly() {
        signIn();
        HomeScreen* home = show(false, 420, 500);
        QTRY_VERIFY(!home->isLoading());
        QScrollBar* bar = home->scroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        bar->setValue(100);
        QWidget* blocks = home->findChild<QWidget*>("home-blocks");
        QPointer<QWidget> hero = home->findChild<QWidget*>("home-hero");
        QVERIFY(blocks && hero);
        const auto* status = hero->findChild<QLabel*>("home-hero-status");
        QVERIFY(status);
        const QString before = status->text();
        _w->server->answerJson("GET", "/accounts", test::errorJson("down"), 500);
        const AccountsHolder& accounts = _w->fixture->scope->get<AccountsHolder>();
        launch(_w->fixture->scope->get<AccountsHolder>().controller().load());
        QTRY_VERIFY(accounts.state().error.has_value() && !accounts.state().loading);
        QTRY_VERIFY(!hero);
        QCOMPARE(home->findChild<QWidget*>("home-blocks"), blocks);
        // The last hero made, once those before it are gone.
        QTRY_COMPARE(home->findChildren<QWidget*>("home-hero").size(), 1);
        const auto* renewed = home->findChild<QLabel*>("home-hero-status");
        QVERIFY(renewed);
        QCOMPARE(renewed->text(), QString::fromUtf8("Нет связи с сервером"));
        QVERIFY(renewed->text() != before);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 100);
    }
};

QUANDREL_TEST(TstHomeScreen);
#include "tst_home_screen.moc"

// The page walk: only distinct web pages take part, each step opens from where the last one
// stopped (again from the first once it reached the end), and the runner sends the market's and
// the known venues' pages to the in-app browser and every other page to the system browser.
#include <QtTest>

#include "async_test.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "services/partner_links.h"
#include "shell/cards/page_walk.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// addColumn and QFETCH carry values by their metatype, which is what lets a list of pages serve as
// a test column. The macro belongs at global scope, hence the qualified name inside it.
Q_DECLARE_METATYPE(QList<quandrel::ActionPage>)

namespace {

// The addresses are numbered from 0 and differ from one another, so no page falls out as a double.
// An index into this list is therefore also an index into the walk made from it, and the resume
// test relies on that.
QList<ActionPage> walkPages(int n) {
    QList<ActionPage> out;
    for (int i = 0; i < n; ++i)
        out.append({QStringLiteral("Lis-skins · skin %1").arg(i), QStringLiteral("https://lis-skins.com/market/%1").arg(i)});
    return out;
}

// A runner that opens at most `opens` pages and writes down the first address of each ask.
struct WalkRunner {
    // Stands first so that WalkRunner{2} sets it and leaves the notes at their defaults. The
    // number is handed back as it is, even when it is negative or larger than the list, because
    // holding it in range is the walk's task.
    int opens = 0;
    QStringList firstAsked;
    int asks = 0;
    // The returned function keeps `this`, so the WalkRunner has to stay in place until the task
    // has settled. The tests hold it as a local for that long.
    PageRunner fn() {
        // The lambda is a plain function that hands on a task: the ask is noted at the moment of
        // the call, not when the task is awaited.
        return [this](QList<ActionPage> pages) -> QCoro::Task<int> {
            ++asks;
            // first() must not be called on an empty list, so an ask with no pages is noted as an
            // empty string.
            firstAsked << (pages.isEmpty() ? QString() : pages.first().address);
            return walkCount(opens);
        };
    }
    // Static and taking its number by value, so the coroutine's frame holds its own copy and needs
    // neither the lambda nor the struct.
    static QCoro::Task<int> walkCount(int n) { co_return n; }
};

}  // namespace

class TstPageWalk final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsDistinctWebPages_data() {
        QTest::addColumn<QList<ActionPage>>("pages");
        QTest::addColumn<QStringList>("kept");
        // The first two pages differ in title but share an address, and one of them goes: the
        // address decides what counts as a double.
        QTest::newRow("a double and a non-web address")
            << QList<ActionPage>{{"a", "https://lis-skins.com/x"}, {"b", "https://lis-skins.com/x"}, {"c", "steam://run/730"}}
            << QStringList{"https://lis-skins.com/x"};
        QTest::newRow("http kept, order kept")
            << QList<ActionPage>{{"a", "http://tradeit.gg/x"}, {"b", "https://waxpeer.com/y"}}
            << QStringList{"http://tradeit.gg/x", "https://waxpeer.com/y"};
        // The first address has a web scheme but no host, the second a host but no web scheme.
        // Both conditions have to hold for a page to stay.
        QTest::newRow("no host, ftp, javascript, blank")
            << QList<ActionPage>{{"a", "https:///x"}, {"b", "ftp://lis-skins.com/x"}, {"c", "javascript:alert(1)"}, {"d", ""}}
            << QStringList{};
    }
    void keepsDistinctWebPages() {
        QFETCH(QList<ActionPage>, pages);
        QFETCH(QStringList, kept);
        const PageWalk walk = PageWalk::of(pages);
        QStringList got;
        for (const ActionPage& p : walk.pages()) got << p.address;
        QCOMPARE(got, kept);
        // A new walk stands at 0, also when the filter has left it with no pages, as in the last
        // row.
        QCOMPARE(walk.next(), 0);
    }

    // `at` is where the walk stands, `opens` what the runner answers, `firstAsked` the index of
    // the first page handed to it, and `next` where the new walk stands.
    void stepsResumeWhereTheyStopped_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("firstAsked");
        QTest::addColumn<int>("next");
        QTest::newRow("two of five from the start") << 5 << 0 << 2 << 0 << 2;
        QTest::newRow("then from the third") << 5 << 2 << 2 << 2 << 4;
        // Standing at 5 of 5 leaves nothing to open, so the step starts over: page 0 is asked
        // first, one page opens, and the walk stands at 1.
        QTest::newRow("at the end: from the first again") << 5 << 5 << 1 << 0 << 1;
        QTest::newRow("nothing opened: stays") << 5 << 3 << 0 << 3 << 3;
        // From 3 of 5 two pages remain, so an answer of 9 counts as 2 and the walk ends at 3 + 2 =
        // 5.
        QTest::newRow("more than asked is held to the rest") << 5 << 3 << 9 << 3 << 5;
        // An answer of -4 counts as 0; added as it is, it would move the position from 1 to -3.
        QTest::newRow("a negative count opens nothing") << 5 << 1 << -4 << 1 << 1;
    }
    void stepsResumeWhereTheyStopped() {
        QFETCH(int, pages);
        QFETCH(int, at);
        QFETCH(int, opens);
        QFETCH(int, firstAsked);
        QFETCH(int, next);
        WalkRunner runner{opens};
        const PageWalk walk = PageWalk::of(walkPages(pages)).at(at);
        QCOMPARE(walk.next(), at);
        auto out = settle(walkOn(walk, runner.fn()));
        QVERIFY(out.ok());
        // Comparing the whole list also checks that one step asks the runner exactly once.
        QCOMPARE(runner.firstAsked, QStringList{walkPages(pages).at(firstAsked).address});
        QCOMPARE(out.value->next(), next);
        // A step changes the position and nothing else. The new walk carries the full list, not
        // the remainder, which is what makes starting over possible.
        QCOMPARE(out.value->pages(), walk.pages());
    }

    void emptyWalkAsksNobody() {
        WalkRunner runner{3};
        // A mailto address is not a web page, so the walk is empty although one page was given.
        const PageWalk walk = PageWalk::of({{"x", "mailto:a@b.c"}});
        auto out = settle(walkOn(walk, runner.fn()));
        QVERIFY(out.ok());
        QCOMPARE(runner.asks, 0);
        // With nothing to open the result equals the walk passed in, position included.
        QCOMPARE(*out.value, walk);
    }

    void inAppOnlyForKnownHosts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("inApp");
        QTest::newRow("lis-skins") << "https://lis-skins.com/market/csgo/ak" << true;
        QTest::newRow("lis-skins second domain, www") << "https://www.lis-skins.ru/x" << true;
        QTest::newRow("the market") << "https://market.csgo.com/item/1" << true;
        // Plain http is enough to take part in a walk, as the test of distinct pages shows for
        // this host, but not to open in the app.
        QTest::newRow("tradeit over plain http") << "http://tradeit.gg/csgo/trade" << false;
        QTest::newRow("aim-market") << "https://aim.market/ru/buy" << true;
        // This host ends with a known name and the next one begins with it, so neither a bare
        // suffix match nor a prefix match would do. A real subdomain such as www is accepted
        // above.
        QTest::newRow("look-alike") << "https://evil-lis-skins.com/x" << false;
        QTest::newRow("known name inside another host") << "https://lis-skins.com.example.org/x" << false;
        QTest::newRow("steam community") << "https://steamcommunity.com/market/listings/730/x" << true;
        QTest::newRow("steam store") << "https://store.steampowered.com/app/730" << false;
        QTest::newRow("the vpn cabinet") << "https://cabinet.zodorov.app/#go=devices" << true;
        QTest::newRow("not a web page") << "ftp://lis-skins.com/x" << false;
    }
    void inAppOnlyForKnownHosts() {
        QFETCH(QString, address);
        QFETCH(bool, inApp);
        QCOMPARE(opensInApp(QUrl(address)), inApp);
    }

    void runnerSendsEachPageToItsBrowser() {
        ScopeFixture scope;
        // The ref set here has to appear on the opened addresses of that one partner; the pages of
        // the other hosts are expected unchanged.
        scope.scope->get<PartnerLinks>().setFromJson(
            Json{{"partners", Json{{"lis-skins", Json{{"ref", "vovuzuro"}}}}}});
        QStringList system;
        SystemBrowser::setOpener([&system](const QUrl& url) {
            system << url.toString();
            return true;
        });
        QStringList inApp;
        bool inAppTakes = true;
        // The return value steers the runner: true means the page was taken, false sends it on to
        // the system browser.
        InAppPageOpener opener = [&inApp, &inAppTakes](const QUrl& url, const QString& title) {
            inApp << title + QStringLiteral(" ") + url.toString();
            return inAppTakes;
        };
        QObject view;
        const QList<ActionPage> pages{{"Lis-skins · AK", "https://lis-skins.com/a"},
                                      {"Steam · AK", "https://store.steampowered.com/app/730"},
                                      {"Waxpeer · AK", "https://waxpeer.com/a"}};
        auto out = settle(pageRunner(scope.context(), &view, opener)(pages));
        QVERIFY(out.ok());
        // The count covers both browsers: two pages opened in the app and one in the system
        // browser make 3.
        QCOMPARE(*out.value, 3);
        QCOMPARE(inApp, (QStringList{"Lis-skins · AK https://lis-skins.com/a?ref=vovuzuro", "Waxpeer · AK https://waxpeer.com/a"}));
        QCOMPARE(system, QStringList{"https://store.steampowered.com/app/730"});

        // An in-app browser that declines hands the page to the system browser.
        inApp.clear();
        system.clear();
        inAppTakes = false;
        out = settle(pageRunner(scope.context(), &view, opener)({pages.first()}));
        // A page declined in the app and then opened by the system browser counts once. The
        // address passed on still carries the ref.
        QCOMPARE(*out.value, 1);
        QCOMPARE(system, QStringList{"https://lis-skins.com/a?ref=vovuzuro"});

        // Without its view the runner opens nothing.
        system.clear();
        // The runner is made while the view is alive and called after its deletion, so the view
        // has to be looked at when the runner runs, not when it is made.
        auto* gone = new QObject;
        PageRunner orphan = pageRunner(scope.context(), gone, opener);
        delete gone;
        out = settle(orphan(pages));
        QCOMPARE(*out.value, 0);
        // The in-app opener still declines at this point, so a page tried there would have turned
        // up in this list.
        QVERIFY(system.isEmpty());
        // The opener set above refers to the local list, so it is replaced by an empty one before
        // that list goes.
        SystemBrowser::setOpener({});
    }
};

QUANDREL_TEST(TstPageWalk);
#include "tst_page_walk.moc"

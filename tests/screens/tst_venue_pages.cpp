// The venue pages: where each opener sends a link and with which tags, the desktop window of a
// page, the browser profiles per person, the kept page, and the skin services built on them.
#include <QtTest>

#include "async_test.h"
#include "screens/common/fake_web_views.h"
#include "platform/navigator.h"
#include "shell/cards/page_walk.h"
#include "fake_server.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/session_holders.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "screens/common/app_skin_services.h"
#include "screens/common/venue_pages.h"
#include "services/last_figures.h"
#include "services/partner_links.h"
#include "state/dorudod_ask.h"
#include "state/skin_caches.h"
#include "platform/web_profile_names.h"
#include "state/venue_profiles.h"
#include "state/venue_session.h"
#include "state/buy_queue_controller.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/kit/app_bar.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstVenuePages final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    // Addresses handed to the system browser, in order. The opener set in init fills it in place
    // of a real browser.
    QList<QUrl> _opened;

    // Waits until the person is bound. Tests that remember a profile call this first, because
    // VenueProfiles::remember keeps nothing while nobody is bound.
    void bindPerson(const QString& id) { QVERIFY(settle(holder<LastFigures>().bindOwner(id)).ok()); }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _opened.clear();
        // The hook is static and captures this, so cleanup has to replace it before the test
        // object goes away. Returning true reports the link as opened.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return true;
        });
        // Only this one partner has a tag, so its links gain ref=vz while a link to another site,
        // such as example.org, must come out unchanged.
        holder<PartnerLinks>().setFromJson(parseJson(R"({"partners":{"lis-skins":{"ref":"vz"}}})"));
    }
    void cleanup() {
        SystemBrowser::setOpener({});
        _f.reset();
    }

    // Without a desktop window or a navigator a page goes out, tagged; a known https site opens
    // inside once there is somewhere to push it; other pages go out; no web page opens nothing.
    void openersSendTaggedWebPagesOut_data() {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");  // empty: nothing opened outside
        QTest::addColumn<bool>("pushed");
        // Opener 0 is openVenueTab, 1 is openVenueInApp and 2 is openBuyQueueInApp. The number
        // also prefixes the row name, which keeps the fifteen rows distinct.
        for (int opener : {0, 1, 2}) {
            const QByteArray name = QByteArray::number(opener) + ": ";
            QTest::newRow(QByteArray(name + "venue page").constData())
                << opener << "https://lis-skins.com/market/csgo/x"
                << (opener == 0 ? "https://lis-skins.com/market/csgo/x?ref=vz" : "") << (opener != 0);
            // Plain http is not shown inside. Opener 1 therefore only sends it out, while opener 2
            // sends it out and still pushes its own page, so that row expects both an outside link
            // and a second route.
            QTest::newRow(QByteArray(name + "plain http venue page").constData())
                << opener << "http://lis-skins.com/market/csgo/x" << "http://lis-skins.com/market/csgo/x?ref=vz"
                << (opener == 2);
            QTest::newRow(QByteArray(name + "other site").constData())
                << opener << "https://example.org/market/x" << "https://example.org/market/x" << (opener == 2);
            QTest::newRow(QByteArray(name + "no web page").constData()) << opener << "steam://openurl/x" << "" << false;
            // An https scheme is not enough: without a host the link is treated like the steam one
            // and opens nothing.
            QTest::newRow(QByteArray(name + "no host").constData()) << opener << "https:///path" << "" << false;
        }
    }
    void openersSendTaggedWebPagesOut() {
        QFETCH(int, opener);
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QFETCH(bool, pushed);
        // Locals are destroyed in reverse order, so declaring the engine first keeps it alive
        // until the navigator is gone.
        FakeWebViews engine;
        Navigator navigator;
        // With a root in place the route count is 1 when nothing was pushed and 2 when a page was.
        navigator.push(new QWidget, QStringLiteral("root"));
        const AppContext ctx = _f->context(&navigator);
        if (opener == 0) openVenueTab(ctx, QUrl(link));
        // The result must be true in every row, even where the link is no web page, so it does not
        // tell whether anything opened.
        if (opener == 1) QVERIFY(openVenueInApp(ctx, nullptr, QUrl(link), QStringLiteral("x")));
        if (opener == 2) QVERIFY(openBuyQueueInApp(ctx, nullptr, QUrl(link)));
        if (opened.isEmpty()) {
            QVERIFY(_opened.isEmpty());
        } else {
            QCOMPARE(_opened.size(), 1);
            // Comparing the fully encoded form checks the exact address sent, including the added
            // query.
            QCOMPARE(_opened.first().toString(QUrl::FullyEncoded), opened);
        }
        QCOMPARE(navigator.routes().size(), size_t(pushed ? 2 : 1));
        if (pushed) {
            auto* browser = qobject_cast<VenueBrowserScreen*>(navigator.top()->page);
            QVERIFY(browser);
            QCOMPARE(browser->page().queue, opener == 2);
        }
    }

    // Without an engine the purchase run opens each page in the system browser, its bar kept.
    void buyRunWithoutAnEngineGoesOutside() {
        FakeWebViews engine;
        // Has to be switched off before the page is opened, since the page settles during that
        // call whether it goes outside.
        engine.isAvailable = false;
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        QVERIFY(openBuyQueueInApp(_f->context(&navigator), nullptr, QUrl("https://lis-skins.com/market/csgo/x")));
        QCOMPARE(_opened.size(), 1);
        auto* browser = qobject_cast<VenueBrowserScreen*>(navigator.top()->page);
        QVERIFY(browser && browser->page().queue && browser->page().outside);
        QVERIFY(browser->unavailable());
        // A page that cannot be shown must not create a browser profile either.
        QVERIFY(engine.profiles.isEmpty());
    }

    // A purchase run's page is named after the venue of the item it opens, and follows the run
    // when it moves on to an item of another venue.
    void buyRunPageIsNamedAfterItsVenue_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("title");
        QTest::newRow("waxpeer") << "https://waxpeer.com/ssg-08-x" << "Waxpeer";
        // The match covers sub-domains, so the www host gets the same title as the bare domain.
        QTest::newRow("waxpeer sub-domain") << "https://www.waxpeer.com/x" << "Waxpeer";
        QTest::newRow("lis-skins") << "https://lis-skins.com/market/csgo/x" << "lis-skins";
        QTest::newRow("lis-skins second domain") << "https://lis-skins.ru/market/csgo/x" << "lis-skins";
        QTest::newRow("aim market") << "https://aim.market/item/x" << "Aim Market";
        QTest::newRow("avan") << "https://avan.market/x" << "Avan";
        QTest::newRow("tradeit") << "https://tradeit.gg/csgo/trade?search=x" << "Tradeit";
        QTest::newRow("market") << "https://market.csgo.com/ru/x" << "lis-skins";
    }
    void buyRunPageIsNamedAfterItsVenue() {
        QFETCH(QString, link);
        QFETCH(QString, title);
        FakeWebViews engine;
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        QVERIFY(openBuyQueueInApp(_f->context(&navigator), nullptr, QUrl(link)));
        auto* browser = qobject_cast<VenueBrowserScreen*>(navigator.top()->page);
        QVERIFY(browser && browser->page().queue);
        QCOMPARE(browser->page().title, title);
        // The desktop window is given its title through buyRunPageTitle, so this checks that it
        // agrees with the pushed page.
        QCOMPARE(venuePageApp(_f->context(), QUrl(link), buyRunPageTitle(QUrl(link)), true).title, title);
        auto* appBar = browser->findChild<AppBar*>("venue-bar");
        QVERIFY(appBar);
        QCOMPARE(appBar->titleText(), title);

        // The bar opens the run's next item, on Lis-skins: the page's name follows it.
        bindPerson("u1");
        BuyQueueItem next;
        next.name = QStringLiteral("P90 | Asiimov (Field-Tested)");
        next.cost = 20800;
        next.profit = 900;
        next.buyUrl = QStringLiteral("https://lis-skins.com/market/csgo/p90-asiimov");
        // toggle adds the item here because the run is still empty; with the item already in it,
        // the same call would be expected to take it out.
        holder<BuyQueueHolder>().controller().toggle(next);
        auto* bar = browser->findChild<BuyQueueBar*>();
        QVERIFY(bar);
        // For a row such as waxpeer the title has to change at this point; for rows already on the
        // next item's venue it simply stays. Both the page data and the visible bar are checked,
        // as one could be updated without the other.
        bar->openCurrent();
        QCOMPARE(browser->page().title, QString("lis-skins"));
        QCOMPARE(appBar->titleText(), QString("lis-skins"));
        // Empties the run while the page and its bar still exist.
        holder<BuyQueueHolder>().controller().clear();
    }

    void sitesAreTheSevenInOrder() {
        const QList<VenueSite> sites = venueSites();
        QCOMPARE(sites.size(), 7);
        QStringList paths;
        for (const VenueSite& s : sites) {
            const QUrl url(s.address);
            // The address is passed as the message, so a failure names the site that would not
            // open inside.
            QVERIFY2(opensInApp(url), qPrintable(s.address));
            paths << url.path();
        }
        // Comparing the paths as one list pins the order of the sites as well as their start
        // pages; a reordered list fails even if every address is still present.
        QCOMPARE(paths, (QStringList{"/ru/", "/ru/market/csgo/", "/csgo/trade", "/", "/", "/", "/market/"}));
    }

    void pageAppDescribesANewUnrestoredWindow() {
        const ShellApp app = venuePageApp(_f->context(), QUrl("https://lis-skins.com/m"), QStringLiteral("lis-skins"), true);
        QCOMPARE(app.id, QString("web"));
        QCOMPARE(app.title, QString("lis-skins"));
        QVERIFY(app.description.isEmpty());
        QCOMPARE(app.accent.rgba(), 0xFF2EE6F0u);
        QVERIFY(!app.glyph);
        QCOMPARE(app.defaultSize, QSize(980, 760));
        QVERIFY(!app.primary && app.multiWindow && !app.persist);
        QVERIFY(!app.shortLabel);
        bindPerson("u1");
        // The profile is remembered after the app was described but before its builder runs. The
        // page still gets acc-1, so the profile is looked up by the page and not fixed when
        // venuePageApp is called.
        VenueProfiles::remember(QStringLiteral("acc-1"));
        // The builder returns a page without a parent here, so the pointer owns it and deletes it
        // at the end of the test.
        std::unique_ptr<QWidget> page(app.builder(_f->context()));
        auto* browser = qobject_cast<VenueBrowserScreen*>(page.get());
        QVERIFY(browser);
        // The address was passed in without a tag: building the page turns /m into /m?ref=vz.
        QCOMPARE(browser->page().address.toString(), QString("https://lis-skins.com/m?ref=vz"));
        QVERIFY(browser->page().queue && !browser->page().resume);
        // A page that is not fixed to a profile may pick up the last used one. It does so after
        // construction, hence the polling check below.
        QVERIFY(!browser->page().profileFixed);
        QTRY_COMPARE(browser->profile().value_or(""), QString("acc-1"));  // the last used, taken at the start
    }

    void accountPageKeepsExactlyItsProfile() {
        bindPerson("u1");
        VenueProfiles::remember(QStringLiteral("acc-1"));
        // The absent profile is an explicit choice here. A remembered acc-1 exists, so falling
        // back to it would show up in the next check.
        auto page = buildVenuePage(_f->context(), QUrl("https://lis-skins.com/"), QStringLiteral("t"), std::nullopt);
        QVERIFY(page);
        QVERIFY(!page->page().profile);  // none stays none, the last used is not taken
        QCOMPARE(page->page().address.toString(), QString("https://lis-skins.com/?ref=vz"));
        // A link that is no web page yields no page at all, even with a profile given.
        QVERIFY(!buildVenuePage(_f->context(), QUrl("mailto:a@b.c"), QStringLiteral("t"), QStringLiteral("acc-2")));
    }

    void profileNames_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // Anything dropped adds the id's own hash, so ids differing only in signs never share.
        QTest::newRow("plain") << "abc123" << "acc_abc123";
        // Dropping the braces and the two dashes leaves 3f2a77b9, and because something was
        // dropped the hash is added behind it.
        QTest::newRow("dashes and braces") << "{3f2a-77-b9}" << "acc_3f2a77b9_86cb212e9d2619db";
        QTest::newRow("a path climbs nowhere") << "../x" << "acc_x_d6b96a97d147daaa";
        QTest::newRow("letters of other scripts dropped") << "акк1é" << "acc_1_c5c97094c86efedb";
        // Both "a-1" and "a1" reduce to a1. Only the hash on the first keeps the two accounts from
        // sharing one browser profile.
        QTest::newRow("a sign apart from a plain id") << "a-1" << "acc_a1_2f8fe63a6224321d";
        QTest::newRow("the plain id") << "a1" << "acc_a1";
        // Nothing was dropped from an empty id, so it gets the bare prefix without a hash.
        QTest::newRow("empty") << "" << "acc_";
        // Lower-case with the hash: a file system that folds case keeps "AbC", "ABC" and "abc" apart.
        QTest::newRow("upper case") << "AbC" << "acc_abc_482e1ae75acdf731";
        QTest::newRow("all upper case") << "ABC" << "acc_abc_b5d4045c3f466fa9";
        QTest::newRow("the lower-case id") << "abc" << "acc_abc";
        // The limit is 40 characters: 41 are cut to 40 and gain the hash, which keeps long ids
        // with the same beginning apart, while exactly 40 stay as they are.
        QTest::newRow("a long id is cut") << QString(41, QLatin1Char('a')) << "acc_" + QString(40, QLatin1Char('a')) + "_c0f8bd4dbc2b0c03";
        QTest::newRow("the longest kept whole") << QString(40, QLatin1Char('a')) << "acc_" + QString(40, QLatin1Char('a'));
    }
    void profileNames() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(VenueProfiles::nameFor(id), name);
        // Whatever the id, the whole name is one every file system takes.
        const QString folder = VenueProfiles::folderFor(VenueProfiles::personPartOf("https://api.example.test", "u1"), id);
        QVERIFY2(webProfileNames::isSafe(folder) && !webProfileNames::isFormer(folder), qPrintable(folder));
    }

    // Ids that differ only in case get folders that stay apart once a file system folds case.
    void idsDifferingInCaseStayApartFolded() {
        const QString person = VenueProfiles::personPartOf("https://api.example.test", "u1");
        const QStringList ids{"Acc1", "ACC1", "acc1", "aCc1"};
        // A set drops duplicates, so its size equals the number of ids only if no two names meet
        // after folding. All four ids fold to acc1, which leaves the hashes to separate them.
        QSet<QString> folded;
        for (const QString& id : ids) folded.insert(VenueProfiles::folderFor(person, id).toLower());
        QCOMPARE(folded.size(), ids.size());
    }

    void lastProfileIsKeptPerPerson() {
        // Nobody signed in: nothing is kept.
        VenueProfiles::remember(QStringLiteral("acc-1"));
        QVERIFY(!VenueProfiles::lastUsed());
        bindPerson("u1");
        // Written after the person is bound, so the read below has someone to look up and still
        // must not fall back to this key.
        holder<Preferences>().setString(QStringLiteral("venue.profile.last"), QStringLiteral("shared"));
        QVERIFY(!VenueProfiles::lastUsed());  // the old shared key is dropped, never read
        QVERIFY(!holder<Preferences>().contains(QStringLiteral("venue.profile.last")));
        VenueProfiles::remember(QStringLiteral("acc-1"));
        QCOMPARE(VenueProfiles::lastUsed().value_or(""), QString("acc-1"));
        // Switching to another person hides the first one's choice without deleting it; switching
        // back to u1 finds acc-1 again.
        bindPerson("u2");
        QVERIFY(!VenueProfiles::lastUsed());
        bindPerson("u1");
        QCOMPARE(VenueProfiles::lastUsed().value_or(""), QString("acc-1"));
        // Remembering no profile removes the person's key instead of storing an empty value under
        // it.
        VenueProfiles::remember(std::nullopt);
        QVERIFY(!holder<Preferences>().contains(QStringLiteral("venue.profile.last.u1")));
        // An empty string already in the store is read as no profile, not as a profile with an
        // empty name.
        holder<Preferences>().setString(QStringLiteral("venue.profile.last.u1"), QString());
        QVERIFY(!VenueProfiles::lastUsed());
    }

    void keptPageLivesUntilDiscardedOrTakenOver() {
        auto& session = holder<VenueSession>();
        QVERIFY(!session.minimised());
        QObject source;
        // The QPointer only watches: ownership passes to the session in keep, and the pointer
        // turns null once the session deletes the object.
        QPointer<QObject> controller = new QObject;
        int followed = 0;
        // The handle goes to the session, which must disconnect it on discard. Otherwise the
        // lambda would still count name changes of source.
        const auto subscription = connect(&source, &QObject::objectNameChanged, [&followed] { ++followed; });
        session.keep(QStringLiteral("https://lis-skins.com/x"), QStringLiteral("acc-1"), true, QStringLiteral("lis-skins"),
                     subscription, std::unique_ptr<QObject>(controller.data()));
        QVERIFY(session.minimised() && session.holdsController());
        // Discarding drops the controller, the subscription and the address, but title, queue flag
        // and profile keep their last values, as the checks below expect.
        session.discard();
        QVERIFY(!session.minimised() && !session.holdsController());
        QVERIFY(!controller);  // disposed
        QVERIFY(!session.address());
        // Would raise the counter to 1 if the connection were still in place.
        source.setObjectName("moved");
        QCOMPARE(followed, 0);  // cancelled
        QCOMPARE(session.title(), QString("lis-skins"));
        QVERIFY(session.queue());
        QCOMPARE(session.profile().value_or(""), QString("acc-1"));

        QPointer<QObject> second = new QObject;
        session.keep(std::nullopt, std::nullopt, false, QStringLiteral("t"), {}, std::unique_ptr<QObject>(second.data()));
        // Moves the controller out of the session. After that, resumed and even a later discard
        // must leave the object alive, since kept now owns it until the test ends.
        auto kept = session.takeOver();
        session.resumed();
        QVERIFY(!session.minimised() && !session.holdsController());
        QCOMPARE(kept.controller.get(), second.data());
        session.discard();
        QVERIFY(second);  // the browser owns it now
    }

    // The installed services read the caches and tell the views which icons arrived.
    void skinServicesReadTheCaches() {
        FakeServer::trustTestRoot();
        // Replaces the error reporter with one that does nothing, so that errors raised during the
        // test are not reported anywhere.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        FakeServer server;
        holder<ServerReach>().resetForTests();
        // The address must point at the local server before the icons are requested below.
        holder<ServerUrlHolder>().set(server.baseUrl());
        // The reply names only A although A and B are requested, which gives one id with an icon
        // and one that is settled without.
        server.answerJson("GET", "/items/icons", Json{{"icons", Json{{"A", "https://i.example/a.png"}}}});
        AppSkinServices services(*_f->scope);
        // Connected before the load, as a spy only counts signals sent after it was created.
        QSignalSpy iconChanged(&services, &SkinServices::iconChanged);
        // Before loading, the id is unknown, which differs from known but without an address, the
        // state B ends in.
        QVERIFY(!services.iconAddress("A").isKnown);
        QVERIFY(settle(holder<IconCacheController>().ensureLoaded({"A", "B"})).ok());
        QCOMPARE(services.iconAddress("A").address.value_or(""), QString("https://i.example/a.png"));
        // Settled without an icon: known, and the placeholder stays.
        QVERIFY(services.iconAddress("B").isKnown && !services.iconAddress("B").address);
        // One signal for each requested id: B counts too, because its state changed from unknown
        // to settled.
        QCOMPARE(iconChanged.count(), 2);
        // Going through the services must add the same tag as calling the opener directly.
        services.openVenueTab(QUrl("https://lis-skins.com/a"));
        QCOMPARE(_opened.value(0).toString(), QString("https://lis-skins.com/a?ref=vz"));
    }

    // The skin views' assistant actions follow the hook: none until a shell listens.
    void skinServicesAskThroughTheHook() {
        AppSkinServices services(*_f->scope);
        QVERIFY(!services.assistantAttached());
        QStringList asked;
        QObject shell;
        // The shell object identifies the listener: the same pointer is given to detach. The
        // lambda refers to the local list, so it is detached before that list goes out of scope.
        DorudodAsk::attach(&shell, [&asked](const QString& request) { asked << request; });
        QVERIFY(services.assistantAttached());
        services.askAssistant(QStringLiteral("Почему такая цена у AWP | Asiimov (Field-Tested)?"));
        // The question has to arrive once and word for word, with its Cyrillic text and the item's
        // punctuation untouched.
        QCOMPARE(asked, QStringList{QStringLiteral("Почему такая цена у AWP | Asiimov (Field-Tested)?")});
        DorudodAsk::detach(&shell);
        QVERIFY(!services.assistantAttached());
    }
};

QUANDREL_TEST(TstVenuePages);
#include "tst_venue_pages.moc"

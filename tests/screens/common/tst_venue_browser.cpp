// The venue browser over a stand-in engine: which profile a page opens under, the unavailable
// view, profile switches, the rate reads and what is sent, the navigation filter, minimising and
// taking the page over, the bar at each width, the demo's offline view, a look switch reaching the
// open page.
#include <QtTest>
#include <QClipboard>
#include <QMenu>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QToolButton>

#include "async_test.h"
#include "fake_web_views.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "screens/common/venue_browser_screen.h"
#include "screens/server_scope_fixture.h"
#include "services/last_figures.h"
#include "services/demo_mode.h"
#include "services/partner_links.h"
#include "utils/server_hosts.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/venue_profiles.h"
#include "state/venue_session.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace venueBrowserTest {

const QString kItemPage = QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/");

QString labelsAnswer(const QString& href, const QStringList& labels) {
    Json list = Json::array();
    for (const QString& l : labels) list.push_back(l.toStdString());
    const Json result{{"href", href.toStdString()}, {"h1", "AK-47 | Redline (Field-Tested)"}, {"title", "t"}, {"labels", list}};
    return QString::fromStdString(result.dump());
}

}  // namespace venueBrowserTest

using namespace venueBrowserTest;

class TstVenueBrowser final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<FakeBrowserScope> _browser;
    QList<QUrl> _opened;

    void signIn() { signInForProfiles(QStringLiteral("u1")); }
    void loadAccounts() {
        _server->answerJson("GET", "/accounts",
                            Json{{"accounts", Json::array({venueTestAccount("acc-1", "Основной"),
                                                           venueTestAccount("acc2", "Долларовый"),
                                                           venueTestAccount("acc-3", "Чужой", "viewer")})}});
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
        QCOMPARE(holder<AccountsHolder>().state().accounts.size(), size_t(3));
    }
    std::unique_ptr<VenueBrowserScreen> browser(const QString& url, std::optional<QString> profile = std::nullopt,
                                                bool fixed = true) {
        VenueBrowserPage page;
        page.address = QUrl(url);
        page.title = QStringLiteral("lis-skins");
        page.profile = std::move(profile);
        page.profileFixed = fixed;
        auto screen = std::make_unique<VenueBrowserScreen>(_f->context(), std::move(page));
        screen->resize(1000, 700);
        return screen;
    }
    // The question before an outside page opens, while it is shown.
    static QWidget* leaveQuestion() {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("venue-leave") && w->isVisible()) return w;
        return nullptr;
    }
    // Waits for the question and answers it.
    static bool answerLeave(bool yes) {
        if (!QTest::qWaitFor([] { return leaveQuestion() != nullptr; })) return false;
        auto* button = leaveQuestion()->findChild<QPushButton*>(yes ? QStringLiteral("venue-leave-confirm")
                                                                    : QStringLiteral("venue-leave-cancel"));
        if (!button) return false;
        button->click();
        return QTest::qWaitFor([] { return leaveQuestion() == nullptr; });
    }
    int rateReports() const { return _server->count("POST", "/items/venue-rate-observations"); }
    Json lastRateReport() const {
        const RecordedRequest* r = lastRequest(*_server, "POST", "/items/venue-rate-observations");
        return r ? r->json() : Json();
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        _browser = std::make_unique<FakeBrowserScope>();
        _opened.clear();
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return true;
        });
        holder<PartnerLinks>().setFromJson(parseJson(R"({"partners":{"lis-skins":{"ref":"vz"}}})"));
        _server->answerJson("POST", "/items/venue-rate-observations", Json{{"accepted", true}});
    }
    void cleanup() {
        DemoMode::setOn(false);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        SystemBrowser::setOpener({});
        _browser.reset();
        closeServerScope();
    }

    // The page opens after the start under the profile named for the account, in the
    // owner-only user-data folder, readied once per run.
    // The profile is the signed-in person's own: "p", his key, then the account's name or
    // "shared"; with nobody signed in, one that keeps nothing.
    void opensUnderTheAccountsProfile_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("profile");
        const QString person = QLatin1Char('p') + VenueProfiles::personPartOf(kDefaultServerUrl, QStringLiteral("u1"));
        QTest::newRow("shared") << true << "" << person + "_shared";
        QTest::newRow("plain id") << true << "acc2" << person + "_acc_acc2";
        QTest::newRow("id with signs") << true << "acc-1" << person + "_" + VenueProfiles::nameFor(QStringLiteral("acc-1"));
        QTest::newRow("nobody signed in") << false << "acc2" << "";
    }
    void opensUnderTheAccountsProfile() {
        QFETCH(bool, signedIn);
        QFETCH(QString, account);
        QFETCH(QString, profile);
        if (signedIn) signIn();
        holder<ServerUrlHolder>().set(kDefaultServerUrl);
        auto screen = browser(kItemPage, account.isEmpty() ? std::nullopt : std::optional<QString>(account));
        QVERIFY(!screen->ready());  // not within the start
        QTRY_VERIFY(screen->ready());
        QCOMPARE(_browser->engine->profiles, QStringList{profile});
        QCOMPARE(_browser->engine->newest()->loads, QList<QUrl>{QUrl(kItemPage)});
        QCOMPARE(_browser->engine->preparedFolder, _browser->data.path() + QStringLiteral("/vovuzuro/webview2"));
        QCOMPARE(QFile::permissions(_browser->engine->preparedFolder) & 0x0077, QFileDevice::Permissions());
        auto second = browser(kItemPage);
        QTRY_VERIFY(second->ready());
        QCOMPARE(_browser->engine->prepares, 1);
    }

    void aPreparationThatFailedIsTriedAgain() {
        _browser->engine->prepareWorks = false;
        auto screen = browser(kItemPage);
        QTRY_VERIFY(screen->unavailable());
        _browser->engine->prepareWorks = true;
        screen->switchProfile(std::nullopt);  // choosing a profile tries again
        QVERIFY(screen->ready() && !screen->unavailable());
        QCOMPARE(_browser->engine->prepares, 2);
    }

    // No engine: the view says so, and its button opens the first address, not where the page went.
    void unavailableViewOpensTheFirstAddress() {
        _browser->engine->pagesWork = false;
        auto screen = browser(QStringLiteral("https://waxpeer.com/"));
        QTRY_VERIFY(screen->unavailable());
        auto* open = screen->findChild<QPushButton*>(QStringLiteral("venue-unavailable-open"));
        QVERIFY(open);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("venue-unavailable"))->isVisibleTo(screen.get()));
        open->click();
        QCOMPARE(_opened, QList<QUrl>{QUrl(QStringLiteral("https://waxpeer.com/"))});
        QVERIFY(!screen->rateReadsPending());
    }

    void switchingProfilesReopensTheCurrentPage() {
        signIn();
        loadAccounts();
        auto screen = browser(kItemPage, QStringLiteral("acc2"));
        QTRY_VERIFY(screen->ready());
        FakeWebPage* first = _browser->engine->newest();
        first->navigate(QUrl(QStringLiteral("https://lis-skins.com/ru/market/csgo/awp-asiimov-field-tested/")));
        screen->switchProfile(QStringLiteral("acc2"));  // the one in use: nothing happens
        QCOMPARE(_browser->engine->profiles.size(), 1);
        screen->switchProfile(std::nullopt);
        QCOMPARE(_browser->engine->disposed, 1);
        QCOMPARE(_browser->engine->profiles.last(), VenueProfiles::folderFor(std::nullopt));
        QVERIFY(_browser->engine->profiles.last().endsWith(QLatin1String("_shared")));
        QCOMPARE(_browser->engine->newest()->loads.value(0).path(), QStringLiteral("/ru/market/csgo/awp-asiimov-field-tested/"));
        QVERIFY(!VenueProfiles::lastUsed());
        QCOMPARE(screen->profileLabel(), QStringLiteral("Общий"));
        screen->switchProfile(QStringLiteral("acc-1"));
        QCOMPARE(VenueProfiles::lastUsed().value_or(""), QStringLiteral("acc-1"));
        QCOMPARE(screen->profileLabel(), QStringLiteral("Основной"));
        screen->switchProfile(QStringLiteral("gone"));
        QCOMPARE(screen->profileLabel(), QStringLiteral("Аккаунт"));
    }

    // The chip's menu: a heading, the shared profile, then the user's own accounts only.
    void profileMenuListsOwnAccounts() {
        signIn();
        loadAccounts();
        auto screen = browser(kItemPage, QStringLiteral("acc2"));
        QTRY_VERIFY(screen->ready());
        auto* chip = screen->findChild<QPushButton*>(QStringLiteral("venue-profile"));
        QStringList items;
        for (QAction* a : chip->menu()->actions()) items << a->text() + (a->isChecked() ? "*" : "");
        QCOMPARE(items, (QStringList{"Вход на сайт — отдельный для каждого аккаунта", "Общий профиль", "Основной",
                                     "Долларовый*"}));
        QVERIFY(chip->text().contains(QStringLiteral("Долларовый")));
    }

    void onlyRateVenuePagesAreRead_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("read");
        QTest::newRow("lis-skins item") << kItemPage << true;
        QTest::newRow("lis-skins home") << "https://lis-skins.com/ru/" << false;
        QTest::newRow("waxpeer") << "https://waxpeer.com/ak-47" << true;
        QTest::newRow("avan") << "https://avan.market/item/1" << true;
        QTest::newRow("the market") << "https://market.csgo.com/ru/" << false;
        QTest::newRow("plain http") << "http://waxpeer.com/" << false;
    }
    void onlyRateVenuePagesAreRead() {
        QFETCH(QString, address);
        QFETCH(bool, read);
        auto screen = browser(QStringLiteral("https://market.csgo.com/ru/"));
        QTRY_VERIFY(screen->ready());
        QVERIFY(!screen->rateReadsPending());
        _browser->engine->newest()->navigate(QUrl(address));
        QCOMPARE(screen->rateReadsPending(), read);
        QCOMPARE(screen->addressLine(), QUrl(address).host() + QUrl(address).path());
    }

    // The same page with the same amounts goes once; new amounts go again; a page answer that
    // is empty, too long or no label list sends nothing.
    void observationsAreSentOncePerKey() {
        auto screen = browser(kItemPage);
        QTRY_VERIFY(screen->ready());
        FakeWebPage* page = _browser->engine->newest();
        const QString answer = labelsAnswer(kItemPage, {"1 234,50 ₽", "99 ₽"});
        screen->readRate();
        page->answerScript(answer);
        QTRY_COMPARE(rateReports(), 1);
        const Json sent = lastRateReport();
        QVERIFY(sent.is_object());
        QCOMPARE(sent.value("venue", ""), std::string("lis-skins"));
        QCOMPARE(sent["shownMinors"], Json::array({123450, 9900}));
        screen->readRate();
        page->answerScript(answer);
        screen->readRate();
        page->answerScript(QString::fromStdString(Json(answer.toStdString()).dump()));  // encoded once more
        screen->readRate();
        page->answerScript(labelsAnswer(kItemPage, {"1 300 ₽"}));
        QTRY_COMPARE(rateReports(), 2);
        for (const QString& bad : {QString(), QString(2 << 20, QLatin1Char(' ')), QStringLiteral("{nope")}) {
            screen->readRate();
            page->answerScript(bad);
        }
        // A later report would show here; the send queue is the server's only.
        screen->readRate();
        page->answerScript(labelsAnswer(kItemPage, {"7 ₽"}));
        QTRY_COMPARE(rateReports(), 3);
        QCOMPARE(lastRateReport()["shownMinors"], Json::array({700}));
    }

    // An outside address leaves only on the user's click, once per click, and never when its
    // host imitates a known one; what a script, a redirect or a popup asks for is dropped and
    // logged by its host alone.
    void navigationsLeaveOnlyForKnownHttpsSites_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a venue") << "https://waxpeer.com/x" << false << true << "" << "";
        QTest::newRow("steam sign-in") << "https://steamcommunity.com/openid/login" << false << true << "" << "";
        QTest::newRow("plain http venue, clicked")
            << "http://lis-skins.com/ru/" << true << false << "http://lis-skins.com/ru/?ref=vz" << "";
        QTest::newRow("unknown host, clicked") << "https://example.org/x" << true << false << "https://example.org/x" << "";
        QTest::newRow("unknown host, no click")
            << "https://example.org/cb?token=s3cr3t#sso=abc" << false << false << ""
            << "dropped a navigation to https://example.org that no click asked for";
        QTest::newRow("look-alike, clicked")
            << "https://steamcommunnity.com/login?key=s3cr3t" << true << false << ""
            << "kept a clicked look-alike address https://steamcommunnity.com from the system browser";
    }
    void navigationsLeaveOnlyForKnownHttpsSites() {
        QFETCH(QString, target);
        QFETCH(bool, clicked);
        QFETCH(bool, stays);
        QFETCH(QString, outside);
        QFETCH(QString, logged);
        auto screen = browser(kItemPage);
        screen->show();
        QTRY_VERIFY(screen->ready());
        auto& filter = _browser->engine->newest()->filter;
        QVERIFY(filter);
        if (!logged.isEmpty()) QTest::ignoreMessage(QtInfoMsg, qPrintable(logged));
        QCOMPARE(filter(QUrl(target), clicked ? UserClick(7) : std::nullopt), stays);
        if (outside.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(!leaveQuestion());
        } else {
            QVERIFY(answerLeave(true));
        }
        if (outside.isEmpty()) QVERIFY(_opened.isEmpty());
        else QTRY_COMPARE(_opened, QList<QUrl>{QUrl(outside)});
    }

    // A link that is no web page has no host to ask about: clicked, it is refused with the
    // reason, in the current language; asked for by a script, it is dropped unsaid.
    void aLinkThatIsNoWebPageIsRefusedWithTheReason_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QString>("told");
        QTest::newRow("mail") << "mailto:someone@example.test" << "ru" << true
                              << "Эта ссылка ведёт не на сайт, и здесь она не открывается.";
        QTest::newRow("a program's link") << "steam://run/730" << "en" << true
                                          << "This link does not lead to a website, so it does not open here.";
        QTest::newRow("a web address without a host") << "https:///x" << "ru" << true
                                                      << "Эта ссылка ведёт не на сайт, и здесь она не открывается.";
        QTest::newRow("mail no click asked for") << "mailto:someone@example.test" << "ru" << false << "";
    }
    void aLinkThatIsNoWebPageIsRefusedWithTheReason() {
        QFETCH(QString, target);
        QFETCH(QString, language);
        QFETCH(bool, clicked);
        QFETCH(QString, told);
        AppLocalizations::setCurrentLanguage(language);
        // The window's notices and questions stand over this.
        QWidget over;
        over.resize(1000, 700);
        over.show();
        OverlayHost::set(&over);
        const auto unset = qScopeGuard([] { OverlayHost::set(nullptr); });
        auto screen = browser(kItemPage);
        screen->show();
        QTRY_VERIFY(screen->ready());
        auto& filter = _browser->engine->newest()->filter;
        const QUrl url(target);
        if (clicked) QTest::ignoreMessage(QtInfoMsg, qPrintable("refused a clicked " + url.scheme() + " link, which is no web page"));
        else
            for (int asked = 0; asked < 2; ++asked)
                QTest::ignoreMessage(QtInfoMsg, qPrintable("dropped a navigation to " + url.scheme() + ":// that no click asked for"));
        QVERIFY(!filter(url, clicked ? UserClick(5) : std::nullopt));
        QCOMPARE(Notices::currentText(), told);
        QVERIFY(!filter(url, clicked ? UserClick(5) : std::nullopt));  // the same click: said once
        QCoreApplication::processEvents();
        QVERIFY(!leaveQuestion());
        QVERIFY(_opened.isEmpty());
        // A web page clicked next is asked about, by its host.
        QVERIFY(!filter(QUrl(QStringLiteral("https://example.org/a")), UserClick(6)));
        QVERIFY(answerLeave(false));
    }

    // A clicked outside page opens only once the user agrees to leave for the host named, one
    // question at a time; declined, nothing opens.
    void oneClickOpensOnePage() {
        auto screen = browser(kItemPage);
        screen->show();
        QTRY_VERIFY(screen->ready());
        auto& filter = _browser->engine->newest()->filter;
        const QUrl first(QStringLiteral("https://example.org/a"));
        const QUrl second(QStringLiteral("https://example.net/b"));
        QVERIFY(!filter(first, UserClick(1)));
        QVERIFY(!filter(second, UserClick(1)));  // the same click asking again
        QVERIFY(answerLeave(true));
        QTRY_COMPARE(_opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
        QVERIFY(!filter(second, UserClick(2)));
        QVERIFY(!filter(first, UserClick(3)));  // asked while the question is open: dropped
        QTRY_VERIFY(leaveQuestion());
        QVERIFY2(leaveQuestion()->findChildren<QLabel*>().size() >= 2, "title and text");
        bool named = false;
        for (QLabel* l : leaveQuestion()->findChildren<QLabel*>()) named |= l->text().contains(QLatin1String("example.net"));
        QVERIFY(named);
        QVERIFY(answerLeave(false));
        QCOMPARE(_opened.size(), 1);
        // A later click asks again once the declined question has ended.
        quint64 click = 4;
        QTRY_VERIFY((void(filter(second, UserClick(++click))), leaveQuestion() != nullptr));
        QVERIFY(answerLeave(true));
        QTRY_COMPARE(_opened, (QList<QUrl>{first, second}));
    }

    // Two persons signing in in turn each get profiles of their own, the shared one included;
    // the first finds his own again after signing back in, on the same server however spelt.
    void eachPersonOpensHisOwnProfiles() {
        auto opened = [this](const std::optional<QString>& account) {
            auto screen = browser(kItemPage, account);
            if (!QTest::qWaitFor([&] { return screen->ready(); })) return QString();
            return _browser->engine->profiles.last();
        };
        holder<ServerUrlHolder>().set(QStringLiteral("https://api.example.test"));
        signInForProfiles(QStringLiteral("u1"));
        const QString firstShared = opened(std::nullopt);
        const QString firstAccount = opened(QStringLiteral("acc2"));
        QVERIFY(!firstShared.isEmpty() && firstShared != firstAccount);
        QVERIFY(test::settle(holder<LastFigures>().clear()).ok());  // signed out
        QCOMPARE(opened(std::nullopt), QString());                   // nobody's: keeps nothing
        signInForProfiles(QStringLiteral("u2"));
        const QString secondShared = opened(std::nullopt);
        const QString secondAccount = opened(QStringLiteral("acc2"));
        QVERIFY(!secondShared.isEmpty() && !secondAccount.isEmpty());
        QVERIFY(secondShared != firstShared && secondAccount != firstAccount);
        // The same user id on another server is another person.
        holder<ServerUrlHolder>().set(QStringLiteral("https://other.example.test"));
        signInForProfiles(QStringLiteral("u1"));
        QVERIFY(opened(std::nullopt) != firstShared);
        holder<ServerUrlHolder>().set(QStringLiteral("https://API.example.test/"));
        QCOMPARE(opened(std::nullopt), firstShared);
        QCOMPARE(opened(QStringLiteral("acc2")), firstAccount);
    }

    // Minimised, the page lives on in the session; resuming takes it over with its profile and
    // address; any other opening ends it.
    void minimisedPageIsTakenOverOrEnded() {
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        auto owned = browser(kItemPage, QStringLiteral("acc2"));
        QPointer<VenueBrowserScreen> screen = owned.release();
        navigator.push(screen, QStringLiteral("VenueBrowserScreen"));
        QTRY_VERIFY(screen->ready());
        FakeWebPage* page = _browser->engine->newest();
        page->navigate(QUrl(QStringLiteral("https://lis-skins.com/ru/market/csgo/awp-asiimov-field-tested/")));
        screen->minimise();
        QTRY_VERIFY(!screen);
        auto& session = holder<VenueSession>();
        QVERIFY(session.minimised() && session.holdsController());
        QCOMPARE(_browser->engine->disposed, 0);
        QVERIFY(page->widget() && !page->widget()->parent());
        page->navigate(QUrl(kItemPage));  // the session follows the page while kept
        QCOMPARE(session.address().value_or(""), kItemPage);

        auto resumed = std::make_unique<VenueBrowserScreen>(_f->context(), VenueBrowserPage::resumingFrom(session));
        QVERIFY(resumed->ready());
        QCOMPARE(resumed->webPage(), page);
        QCOMPARE(resumed->profile().value_or(""), QStringLiteral("acc2"));
        QCOMPARE(resumed->currentAddress().value_or(QUrl()), QUrl(kItemPage));
        QVERIFY(!session.minimised() && !session.holdsController());
        QCOMPARE(_browser->engine->profiles.size(), 1);
        QVERIFY(resumed->rateReadsPending());
        resumed.reset();  // closed without minimising: disposed
        QCOMPARE(_browser->engine->disposed, 1);

        auto again = browser(kItemPage);
        QTRY_VERIFY(again->ready());
        again->minimise();  // outside a navigator nothing closes and nothing is kept
        QVERIFY(again->ready() && !session.holdsController());
    }

    // The session's end closes an open page and ends a kept one: the page is disposed and the
    // browser leaves its navigator; a minimised page's filter keeps it on the known sites.
    void sessionEndClosesOpenAndKeptPages() {
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        QPointer<VenueBrowserScreen> kept = browser(kItemPage).release();
        navigator.push(kept, QStringLiteral("VenueBrowserScreen"));
        QTRY_VERIFY(kept->ready());
        FakeWebPage* keptPage = _browser->engine->newest();
        kept->minimise();
        QTRY_VERIFY(!kept);
        QVERIFY(!keptPage->filter(QUrl(QStringLiteral("https://example.org/")), UserClick(3)));
        QVERIFY(keptPage->filter(QUrl(kItemPage), std::nullopt));
        QVERIFY(_opened.isEmpty());

        QPointer<VenueBrowserScreen> open = browser(QStringLiteral("https://waxpeer.com/"), QStringLiteral("acc2")).release();
        navigator.push(open, QStringLiteral("VenueBrowserScreen"));
        QTRY_VERIFY(open->ready());
        QCOMPARE(_browser->engine->disposed, 1);  // opening it ended the kept one
        holder<LastFigures>().endSession();
        QCOMPARE(_browser->engine->disposed, 2);
        QVERIFY(_browser->engine->live.isEmpty());
        QTRY_VERIFY(!open);
        QCOMPARE(int(navigator.routes().size()), 1);
        QVERIFY(!holder<VenueSession>().holdsController() && !holder<VenueSession>().profile());
    }

    void openingAnotherPageEndsTheKeptOne() {
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        QPointer<VenueBrowserScreen> screen = browser(kItemPage).release();
        navigator.push(screen, QStringLiteral("VenueBrowserScreen"));
        QTRY_VERIFY(screen->ready());
        screen->minimise();
        QTRY_VERIFY(holder<VenueSession>().holdsController());
        auto other = browser(QStringLiteral("https://waxpeer.com/"));
        QVERIFY(!holder<VenueSession>().holdsController());
        QCOMPARE(_browser->engine->disposed, 1);
    }

    // Below 560 px the last actions fold into «Ещё»; minimising is offered outside desktop windows.
    void barFoldsWhenNarrow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("420") << 420 << true;
        QTest::newRow("559") << 559 << true;
        QTest::newRow("560") << 560 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void barFoldsWhenNarrow() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        auto screen = browser(kItemPage);
        QTRY_VERIFY(screen->ready());
        screen->resize(width, 600);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(screen->width(), width);
        auto visible = [&](const char* name) { return screen->findChild<QWidget*>(QLatin1String(name))->isVisible(); };
        QCOMPARE(visible("venue-more"), narrow);
        QCOMPARE(visible("venue-codes"), !narrow);
        QCOMPARE(visible("venue-outside"), !narrow);
        QCOMPARE(visible("venue-minimise"), !narrow);
        QVERIFY(visible("venue-back") && visible("venue-reload"));
        screen->findChild<QToolButton*>(QStringLiteral("venue-reload"))->click();
        screen->findChild<QToolButton*>(QStringLiteral("venue-back"))->click();
        QCOMPARE(_browser->engine->newest()->reloads, 1);
        QCOMPARE(_browser->engine->newest()->backs, 1);
    }

    // In the demo a page shows its address to copy, in the user's language, and the engine is
    // never readied nor asked for a page: not at the start, not by a profile switch.
    void demoShowsTheAddressAndStartsNoEngine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("otherTitle");
        QTest::newRow("ru") << "ru" << "В демо страница не открывается" << "This page does not open in the demo";
        QTest::newRow("en") << "en" << "This page does not open in the demo" << "В демо страница не открывается";
    }
    void demoShowsTheAddressAndStartsNoEngine() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, otherTitle);
        signIn();
        loadAccounts();
        AppLocalizations::setCurrentLanguage(language);
        DemoMode::setOn(true);
        auto screen = browser(kItemPage, std::nullopt, false);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();  // the start that a page outside the demo takes
        QVERIFY(screen->offline());
        QVERIFY(!screen->ready() && !screen->unavailable());
        auto* view = screen->findChild<QWidget*>(QStringLiteral("venue-offline"));
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->findChild<EmptyState*>()->title(), title);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("venue-offline-address"))->text(), kItemPage);
        screen->findChild<QPushButton*>(QStringLiteral("venue-offline-copy"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), kItemPage);
        screen->switchProfile(QStringLiteral("acc2"));
        QCoreApplication::processEvents();
        QCOMPARE(_browser->engine->prepares, 0);
        QVERIFY(_browser->engine->profiles.isEmpty());
        // The other language reaches the open view.
        AppLocalizations::setCurrentLanguage(language == QLatin1String("ru") ? QStringLiteral("en") : QStringLiteral("ru"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(screen.get(), &change);
        view = screen->findChild<QWidget*>(QStringLiteral("venue-offline"));
        QTRY_COMPARE(screen->findChildren<QWidget*>(QStringLiteral("venue-offline")).size(), 1);
        view = screen->findChild<QWidget*>(QStringLiteral("venue-offline"));
        QCOMPARE(view->findChild<EmptyState*>()->title(), otherTitle);
        QVERIFY(view->isVisible());
    }

    // A change of look reaches the open page: no widget of it keeps a style of its own, and its
    // menus paint the new look's panel.
    void lookSwitchReachesTheOpenPage() {
        QWidget root;
        auto* screen = new VenueBrowserScreen(_f->context(), [] {
            VenueBrowserPage page;
            page.address = QUrl(kItemPage);
            page.title = QStringLiteral("lis-skins");
            page.profileFixed = true;
            return page;
        }(), &root);
        auto* box = new QVBoxLayout(&root);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(screen);
        root.resize(420, 600);
        QList<QMenu*> menus{screen->findChild<KitButton*>(QStringLiteral("venue-profile"))->menu(),
                            screen->findChild<QToolButton*>(QStringLiteral("venue-more"))->menu()};
        for (const AppTheme* look : {&AppTheme::dark(), &AppTheme::light(), &AppTheme::dark()}) {
            look->applyTo(&root);
            root.show();
            QTRY_VERIFY(screen->ready());
            for (QWidget* w : root.findChildren<QWidget*>()) {
                QVERIFY2(w->styleSheet().isEmpty(), qPrintable(w->objectName()));
                QVERIFY2(w->style() == QApplication::style(), qPrintable(w->objectName()));
            }
            QCOMPARE(screen->palette().color(QPalette::Window), look->palette().color(QPalette::Window));
            for (QMenu* menu : menus) {
                Q_EMIT menu->aboutToShow();
                menu->adjustSize();
                const QImage shot = menu->grab().toImage();
                const QColor panel = shot.pixelColor(shot.width() / 2, 2);
                QCOMPARE(panel.name(), look->role(look->surfaceContainerHighest).name());
            }
        }
    }

    // The system browser gets the current page, never a sign-on token in its fragment.
    void outsideOpeningDropsTheSignOnToken() {
        auto screen = browser(QStringLiteral("https://cabinet.zodorov.app/#go=devices&sso=abc%2B1"));
        QTRY_VERIFY(screen->ready());
        screen->openOutside();
        QCOMPARE(_opened.value(0).toString(), QStringLiteral("https://cabinet.zodorov.app/#go=devices"));
        _browser->engine->newest()->navigate(QUrl(QStringLiteral("https://waxpeer.com/item")));
        screen->openOutside();
        QCOMPARE(_opened.value(1).toString(), QStringLiteral("https://waxpeer.com/item"));
    }
};

QUANDREL_TEST(TstVenueBrowser);
#include "tst_venue_browser.moc"

// The venue sites and VPN objects over the fake server. Sites: the seven rows, the choice of
// the user's own accounts, the remembered profile (read at the start, stored when a site
// opens, used even when the choice shows the shared one; the rows kept through it) and the venue
// page each row opens.
// VPN: the status lines for answers of every shape, a failed first load, a failed refresh that
// keeps the lines, the cabinet page and the app's download.
#include <QtTest>
#include <ctime>

#include "async_test.h"
#include "navigation/deferred_sections.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/markets_object.h"
#include "platform/navigator.h"
#include "platform/system_browser.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "screens/common/venue_browser_screen.h"
#include "shell/cards/object_lines.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "services/last_figures.h"
#include "state/venue_profiles.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString mvU8(const char* text) { return QString::fromUtf8(text); }

Json marketAccount(const char* id, const char* label, const char* role) {
    Json a{{"id", id},       {"label", label},     {"currency", "RUB"},
           {"useLegacyPing", false}, {"createdAt", "2026-11-01T10:00:00Z"}, {"running", true}};
    if (role) a["role"] = role;
    return a;
}

struct RowShown {
    QString title;
    QString text;
    QColor dot;
};

std::optional<RowShown> rowOf(const QWidget* root, const QString& key) {
    auto* row = root->findChild<ObjRow*>(key);
    if (!row) return std::nullopt;
    RowShown r;
    if (auto* t = row->findChild<QLabel*>(QStringLiteral("obj-row-title"))) r.title = t->text();
    if (auto* t = row->findChild<QLabel*>(QStringLiteral("obj-row-text"))) r.text = t->text();
    if (auto* d = row->findChild<QWidget*>(QStringLiteral("obj-row-dot"))) r.dot = d->property("dotColor").value<QColor>();
    return r;
}

}  // namespace

class TstMarketsVpn final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    test::RestFixture _rest;
    std::unique_ptr<Navigator> _navigator;
    QList<QUrl> _opened;

    [[nodiscard]] AppContext context() const { return _scope->context(_navigator.get()); }
    [[nodiscard]] VenueBrowserScreen* topVenuePage() const {
        const Route* top = _navigator->top();
        return top ? qobject_cast<VenueBrowserScreen*>(top->page.data()) : nullptr;
    }

    std::unique_ptr<MarketsObject> startedSites(const Json& accounts) {
        _rest.server->answerJson("GET", "/accounts", Json{{"accounts", accounts}});
        auto o = std::make_unique<MarketsObject>(context());
        QSignalSpy started(o.get(), &MarketsObject::started);
        o->show();
        if (!started.wait(10000)) return nullptr;
        // Rows of an earlier drawing go, the new ones are shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return o;
    }
    std::unique_ptr<VpnObject> loadedVpn() {
        auto o = std::make_unique<VpnObject>(context());
        QSignalSpy loaded(o.get(), &VpnObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        qputenv("TZ", "UTC");
        tzset();
    }
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _rest.fresh();
        _scope->scope->get<ServerUrlHolder>().set(_rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // The remembered profile is kept per signed-in person.
        QVERIFY(test::settle(holder<LastFigures>().bindOwner(QStringLiteral("u1"))).ok());
        _navigator = std::make_unique<Navigator>();
        _navigator->push(new QWidget, QStringLiteral("home"));
        _navigator->resize(1000, 700);
        _navigator->show();
        Navigator::setRoot(_navigator.get());
        _opened.clear();
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return true;
        });
    }
    void cleanup() {
        SystemBrowser::setOpener({});
        Navigator::setRoot(nullptr);
        _navigator.reset();
        _rest.done();
        _scope.reset();
    }

    // The section keys open these objects, not the sections' own pages.
    void openedFromTheirKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("panel");
        QTest::newRow("markets") << "markets" << "quandrel::MarketsObject";
        QTest::newRow("vpn") << "vpn" << "quandrel::VpnObject";
    }
    void openedFromTheirKeys() {
        QFETCH(QString, key);
        QFETCH(QString, panel);
        _rest.server->answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
        _rest.server->answerJson("GET", "/auth/vpn-status", Json{{"service", "up"}});
        const std::optional<InlineViewLine> line = deskObjectFor(key, nullptr, context());
        QVERIFY(line);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->kind(), key);
        QVERIFY(scope->panel());
        QCOMPARE(QString::fromLatin1(scope->panel()->metaObject()->className()), panel);
    }

    // ---- venue sites ----

    void siteRows() {
        auto o = startedSites(Json::array());
        QVERIFY(o);
        const QStringList labels{QStringLiteral("market.csgo.com"), QStringLiteral("lis-skins"), QStringLiteral("tradeit.gg"),
                                 QStringLiteral("waxpeer"),         QStringLiteral("aim.market"), QStringLiteral("avan.market"),
                                 QStringLiteral("Steam")};
        QStringList shown;
        for (ObjRow* row : o->findChildren<ObjRow*>(QRegularExpression(QStringLiteral("^site-"))))
            if (row->isVisibleTo(o.get())) shown << row->objectName().mid(5);
        QCOMPARE(shown, labels);
        QCOMPARE(rowOf(o.get(), QStringLiteral("site-Steam"))->text, mvU8("Инвентарь, обмены и торговая площадка Steam"));
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.kind, QStringLiteral("markets"));
        QCOMPARE(frame.primary->label, mvU8("Открыть market.csgo.com"));
        QCOMPARE(frame.primary->key, QStringLiteral("markets-open"));
        QVERIFY(frame.more.isEmpty());
        QVERIFY(!frame.onRefresh);
        // The empty list was read from the server at the start.
        QVERIFY(lastRequestTo("GET", "/accounts"));
    }

    void ownAccountsInTheChoice_data() {
        QTest::addColumn<QStringList>("roles");  // one account per role, ids a0, a1, …
        QTest::addColumn<QStringList>("options");
        QTest::newRow("all shared with the user") << QStringList{"member", "viewer"} << QStringList{""};
        QTest::newRow("own ones in list order") << QStringList{"owner", "member", ""} << QStringList{"", "a0", "a2"};
    }
    void ownAccountsInTheChoice() {
        QFETCH(QStringList, roles);
        QFETCH(QStringList, options);
        Json accounts = Json::array();
        for (int i = 0; i < roles.size(); ++i) {
            const QByteArray id = "a" + QByteArray::number(i);
            const QByteArray role = roles[i].toUtf8();
            accounts.push_back(marketAccount(id.constData(), id.constData(), role.isEmpty() ? nullptr : role.constData()));
        }
        auto o = startedSites(accounts);
        QVERIFY(o);
        QStringList shown;
        for (QAbstractButton* chip : o->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^choice-"))))
            if (chip->isVisibleTo(o.get())) shown << chip->objectName().mid(7);
        QCOMPARE(shown, options);
        QCOMPARE(o->findChild<QAbstractButton*>(QStringLiteral("choice-"))->text(), mvU8("Общий"));
    }

    // What opening a site stores, and the profile its page gets.
    void openingRemembers_data() {
        QTest::addColumn<QString>("remembered");  // before the panel starts
        QTest::addColumn<QString>("pick");        // "-": no pick
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("profile");     // of the page and remembered after; "" none
        QTest::newRow("an account picked") << "" << "own" << "own" << "own";
        QTest::newRow("the shared one picked") << "own" << "" << "" << "";
        QTest::newRow("remembered own account") << "own" << "-" << "own" << "own";
        QTest::newRow("remembered account not the user's") << "gone" << "-" << "" << "gone";
    }
    void openingRemembers() {
        QFETCH(QString, remembered);
        QFETCH(QString, pick);
        QFETCH(QString, selected);
        QFETCH(QString, profile);
        if (!remembered.isEmpty()) VenueProfiles::remember(remembered);
        auto o = startedSites(Json::array({marketAccount("own", "Основной", "owner"), marketAccount("team", "Командный", "member")}));
        QVERIFY(o);
        const QPointer<ObjRow> lis = o->findChild<ObjRow*>(QStringLiteral("site-lis-skins"));
        QVERIFY(lis);
        if (pick != QLatin1String("-")) {
            auto* chip = o->findChild<QAbstractButton*>(QStringLiteral("choice-") + pick);
            QVERIFY(chip);
            chip->click();
        }
        QCOMPARE(o->selectedProfile(), selected);
        // The choice redraws the panel; the site rows stay the widgets they were.
        QCOMPARE(o->findChild<ObjRow*>(QStringLiteral("site-lis-skins")), lis.data());
        // Choosing stores nothing yet.
        QCOMPARE(VenueProfiles::lastUsed().value_or(QString()), remembered);
        o->findChild<ObjRow*>(QStringLiteral("site-lis-skins"))->tap();
        QTRY_VERIFY(topVenuePage());
        const VenueBrowserPage& page = topVenuePage()->page();
        QCOMPARE(page.title, QStringLiteral("lis-skins"));
        QCOMPARE(page.profile.value_or(QString()), profile);
        QVERIFY(page.profileFixed);
        QCOMPARE(page.address.host(), QStringLiteral("lis-skins.com"));
        QCOMPARE(page.address.path(), QStringLiteral("/ru/market/csgo/"));
        QCOMPARE(VenueProfiles::lastUsed().value_or(QString()), profile);
        _navigator->pop();
    }

    void steamOpensTheCommunityMarket() {
        auto o = startedSites(Json::array());
        QVERIFY(o);
        auto opening = test::start(o->open(QStringLiteral("Steam"), QStringLiteral("https://steamcommunity.com/market/")));
        QTRY_VERIFY(topVenuePage());
        QCOMPARE(topVenuePage()->page().title, QStringLiteral("Steam"));
        QCOMPARE(topVenuePage()->page().address.toString(QUrl::RemoveQuery), QStringLiteral("https://steamcommunity.com/market/"));
        QVERIFY(!opening->done);
        _navigator->pop();
        QTRY_VERIFY(opening->done);
    }

    void onlyWebPagesOpen_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("no host") << "https://";
        QTest::newRow("script") << "javascript:alert(1)";
    }
    void onlyWebPagesOpen() {
        QFETCH(QString, address);
        auto o = startedSites(Json::array());
        QVERIFY(o);
        QVERIFY(test::settle(o->open(QStringLiteral("x"), address)).ok());
        QCOMPARE(_navigator->routes().size(), size_t(1));
        QVERIFY(_opened.isEmpty());
    }

    // ---- VPN ----

    void statusLines_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("service");  // "" no rows at all
        QTest::addColumn<QRgb>("dot");          // 0: none
        QTest::addColumn<QString>("visit");    // "" no row
        QTest::addColumn<QRgb>("visitDot");
        const QRgb green = 0xFF45E89A;
        const QRgb red = 0xFFFF4F73;
        QTest::newRow("up through the VPN")
            << QByteArray(R"({"service":"up","viaVpn":true})") << mvU8("отвечает") << green << mvU8("через Zodorov") << green;
        QTest::newRow("up, not through it")
            << QByteArray(R"({"service":"up","viaVpn":false})") << mvU8("отвечает") << green << mvU8("не через Zodorov") << QRgb(0);
        QTest::newRow("down since a time")
            << QByteArray(R"({"service":"down","downSince":"2026-12-19T07:05:00Z"})")
            << mvU8("не отвечает с 19.12 07:05 — мы уже знаем") << red << "" << QRgb(0);
        QTest::newRow("down without a time")
            << QByteArray(R"({"service":"down"})") << mvU8("не отвечает — мы уже знаем") << red << "" << QRgb(0);
        QTest::newRow("down, time not a text")
            << QByteArray(R"({"service":"down","downSince":1766127900000,"viaVpn":"yes"})")
            << mvU8("не отвечает — мы уже знаем") << red << "" << QRgb(0);
        QTest::newRow("down, time unreadable")
            << QByteArray(R"({"service":"down","downSince":"вчера"})") << mvU8("не отвечает — мы уже знаем") << red << ""
            << QRgb(0);
        QTest::newRow("service a number")
            << QByteArray(R"({"service":3,"viaVpn":true})") << mvU8("бот ещё не проверял") << QRgb(0) << mvU8("через Zodorov")
            << green;
        QTest::newRow("service another word")
            << QByteArray(R"({"service":"pending"})") << mvU8("бот ещё не проверял") << QRgb(0) << "" << QRgb(0);
        QTest::newRow("every field of another type")
            << QByteArray(R"({"service":{"a":1},"downSince":[1],"viaVpn":0})") << mvU8("бот ещё не проверял") << QRgb(0)
            << "" << QRgb(0);
        QTest::newRow("not an object") << QByteArray(R"([1,2,3])") << "" << QRgb(0) << "" << QRgb(0);
    }
    void statusLines() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, service);
        QFETCH(QRgb, dot);
        QFETCH(QString, visit);
        QFETCH(QRgb, visitDot);
        _rest.server->answer("GET", "/auth/vpn-status", test::Reply::raw(answer, 200, "application/json"));
        auto o = loadedVpn();
        QVERIFY(o);
        QVERIFY(!o->busy());
        const std::optional<RowShown> line = rowOf(o.get(), QStringLiteral("vpn-service"));
        QCOMPARE(line.has_value(), !service.isEmpty());
        if (line) {
            QCOMPARE(line->title, mvU8("Сервис Zodorov"));
            QCOMPARE(line->text, service);
            QCOMPARE(line->dot, dot ? QColor::fromRgba(dot) : QColor());
        }
        const std::optional<RowShown> visitLine = rowOf(o.get(), QStringLiteral("vpn-this-visit"));
        QCOMPARE(visitLine.has_value(), !visit.isEmpty());
        if (visitLine) {
            QCOMPARE(visitLine->title, mvU8("Этот вход"));
            QCOMPARE(visitLine->text, visit);
            QCOMPARE(visitLine->dot, visitDot ? QColor::fromRgba(visitDot) : QColor());
        }
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("vpn-cabinet-note")));
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("vpn-app-note")));
    }

    void failedFirstLoad() {
        _rest.server->answerJson("GET", "/auth/vpn-status", Json{{"error", "internal"}}, 500);
        auto o = loadedVpn();
        QVERIFY(o);
        QVERIFY(!o->status());
        QVERIFY(!o->findChild<ObjRow*>());
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.subtitle, mvU8("VPN сервиса для Steam и площадок"));
        QCOMPARE(frame.primary->label, mvU8("Открыть кабинет Zodorov"));
        QCOMPARE(frame.more.size(), 1);
        QCOMPARE(frame.more[0].label, mvU8("Скачать Zodorov"));
        QVERIFY(frame.onRefresh);
        QCOMPARE(o->findChild<QWidget*>(QStringLiteral("vpn-app-note"))->findChild<QLabel*>()->text(),
                 mvU8("Приложение Zodorov для Android и Windows — на vovuzuro.app, в разделе загрузок."));
    }

    void failedRefreshKeepsTheLines() {
        _rest.server->answerSequence("GET", "/auth/vpn-status",
                                     {test::Reply::json(Json{{"service", "up"}, {"viaVpn", false}}),
                                      test::Reply::json(Json{{"error", "internal"}}, 503)});
        auto o = loadedVpn();
        QVERIFY(o);
        auto reload = test::start(o->load());
        QVERIFY(o->busy());
        QCOMPARE(*o->frame()->object().subtitle, mvU8("VPN сервиса для Steam и площадок · проверяю…"));
        QTRY_VERIFY(reload->done);
        QVERIFY(!o->busy());
        QCOMPARE(o->status()->service, QStringLiteral("up"));
        QCOMPARE(rowOf(o.get(), QStringLiteral("vpn-this-visit"))->text, mvU8("не через Zodorov"));
    }

    void cabinetAndDownload() {
        _rest.server->answerJson("GET", "/auth/vpn-status", Json{{"service", "up"}});
        auto o = loadedVpn();
        QVERIFY(o);
        o->frame()->object().primary->run();
        QTRY_VERIFY(_navigator->routes().size() == 2);
        auto* page = qobject_cast<DeferredSection*>(_navigator->top()->page.data());
        QVERIFY(page);
        QCOMPARE(page->section(), QStringLiteral("vpn"));
        _navigator->pop();
        o->frame()->object().more[0].run();
        QCOMPARE(_opened, QList<QUrl>{QUrl(QStringLiteral("https://vovuzuro.app/download/zodorov.apk"))});
    }

private:
    [[nodiscard]] bool lastRequestTo(const QByteArray& method, const QString& path) const {
        for (const test::RecordedRequest& r : _rest.server->requests())
            if (r.method == method && r.path.section(QLatin1Char('?'), 0, 0) == path) return true;
        return false;
    }
};

QUANDREL_TEST(TstMarketsVpn);
#include "tst_markets_vpn.moc"

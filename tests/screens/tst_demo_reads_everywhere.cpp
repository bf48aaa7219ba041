// Every screen of the demo reads: each section in the classic look and on the desk, every object
// panel, each account's page and tabs (the watched account too) and each group's copies show no
// failure state, and nothing the sweep asks is refused as a change, since it changes nothing.
// A failure state is found as the user would see it: a failure row, a failed-load state, a
// retry button, a failure text in a label or the notice; and, behind the views, a request the
// demo answered with its refusal.
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "demo_start.h"
#include "fake_server.h"
#include "l10n/gateway_texts.h"
#include "l10n/kit_texts.h"
#include "models/item_records.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/item_copies_screen.h"
#include "screens/home/home_screen.h"
#include "services/demo_mode.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "services/http_transport.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/core/page_registry.h"
#include "shell/core/section_keys.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/core/shell_app.h"
#include "shell/core/shell_controller.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using test::FakeServer;

namespace {

// The demo's transport with its refusals noted, and how many requests are still under way.
class NotedDemo final : public HttpTransport {
public:
    explicit NotedDemo(std::shared_ptr<HttpTransport> inner) : _inner(std::move(inner)) {}
    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override {
        const QString asked = QString::fromLatin1(request.method) + QLatin1Char(' ') + url.path();
        ++_underWay;
        HttpResponse answer = co_await _inner->send(std::move(url), std::move(request), timeouts);
        --_underWay;
        if (answer.status() == 403) refused << asked;
        co_return answer;
    }
    [[nodiscard]] int underWay() const { return _underWay; }

    QStringList refused;

private:
    std::shared_ptr<HttpTransport> _inner;
    int _underWay = 0;
};

// The texts the failure states say: a failed load, the demo's refusal and missing section, and
// the gateway's failures. (An answer's own note on one account it could not read, a story of
// the demo's accounts, is no failure of the screen.)
bool saysFailure(const QString& text) {
    static const QStringList parts = {
        tx(kit_texts::failedTitle), QStringLiteral("Это демо на выдуманных данных"),
        QStringLiteral("В демо этого раздела нет"), tx(gatewayTexts::kUnexpected), tx(gatewayTexts::kNoConnection),
        tx(gatewayTexts::kTimedOut), tx(gatewayTexts::kStatus403), tx(gatewayTexts::kStatus404),
        tx(gatewayTexts::kGatewayBefore), tx(gatewayTexts::kServerErrorBefore), tx(gatewayTexts::kRefusedBefore)};
    for (const QString& p : parts)
        if (text.contains(p)) return true;
    return false;
}

// Every failure state shown under the root, each as "what: its text".
QStringList failuresShown(const QWidget* root) {
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        QString text;
        if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
        else if (const auto* c = qobject_cast<const ClampedText*>(w)) text = c->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
        else if (const auto* e = qobject_cast<const EmptyState*>(w)) text = e->title();
        if (w->objectName() == QLatin1String("inline-error")) out << QStringLiteral("failure row");
        if (qobject_cast<const QAbstractButton*>(w) && text == tx(kit_texts::retry)) out << QStringLiteral("retry button");
        if (!text.isEmpty() && saysFailure(text)) out << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + text;
    }
    if (saysFailure(Notices::currentText())) out << QStringLiteral("notice: ") + Notices::currentText();
    return out;
}

}  // namespace

class TstDemoReadsEverywhere final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QuandrelApp> _root;
    std::shared_ptr<NotedDemo> _noted;
    std::shared_ptr<HttpTransport> _demo;

    AppContext context() const { return AppContext(*_f->scope, _root->navigator()); }

    // Opens the app and signs into the demo, its answers noted from then on.
    void openDemo(bool classic) {
        _root = std::make_unique<QuandrelApp>();
        _root->resize(1400, 900);
        _root->show();
        QVERIFY(QTest::qWaitForWindowExposed(_root.get()));
        QTRY_COMPARE(_root->property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(test::settle(_f->scope->get<AuthController>().startDemo()).ok());
        _demo = DemoTransportSlot::installed();
        _noted = std::make_shared<NotedDemo>(_demo);
        DemoTransportSlot::install(_noted);
        QTRY_COMPARE(_root->property("currentScreen").toString(), QString("DemoFrame"));
        if (classic) QVERIFY(test::settle(_f->scope->get<ClassicShellNotifier>().setClassic(true)).ok());
        QTRY_VERIFY(!_f->scope->get<AccountsHolder>().state().accounts.empty());
    }

    // Waits until what was shown has asked and read all it asks at first, then names every
    // failure shown and every refusal since the last look.
    QStringList settledFailures(const QWidget* root) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            if (!QTest::qWaitFor([this] { return _noted->underWay() == 0; })) return {QStringLiteral("reads never ended")};
        }
        QStringList out = failuresShown(root);
        for (const QString& r : std::as_const(_noted->refused))
            // The VPN cabinet's sign-on token is a credential the server would issue for an outside
            // service: the demo issues none, and the cabinet opens without signing on.
            if (r != QLatin1String("POST /auth/vpn-token")) out << QStringLiteral("refused as a change: ") + r;
        _noted->refused.clear();
        return out;
    }

    // A page pushed over the root, looked at and taken off again.
    void lookAtPage(QWidget* page, const QString& what, QStringList& faults) {
        Navigator* nav = _root->navigator();
        const int before = int(nav->routes().size());
        nav->push(page, what);
        QTRY_VERIFY(page->isVisible());
        for (const QString& f : settledFailures(_root.get())) faults << what + QStringLiteral(" — ") + f;
        nav->pop();
        QTRY_COMPARE(int(nav->routes().size()), before);
    }

    [[nodiscard]] std::vector<std::pair<QString, QString>> accounts() const {
        std::vector<std::pair<QString, QString>> out;
        for (const MarketAccount& a : _f->scope->get<AccountsHolder>().state().accounts) out.emplace_back(a.id, a.label);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        Demo::resetForTests();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        test::readyForDemo(*_server, _f->scope->get<Preferences>());
        _f->scope->get<Preferences>().setBool(DesktopShell::kTaughtKey, true);
    }
    void cleanup() {
        _root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (_demo) DemoTransportSlot::install(_demo);
        _noted.reset();
        _demo.reset();
        Demo::stop();
        _server.reset();
        _f.reset();
    }

    // The classic look: every section's page, each account's page at each tab, and the copies of
    // each of its skins.
    void classicLookReadsEverywhere() {
        openDemo(true);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(_root->findChild<HomeScreen*>() != nullptr);
        QStringList faults;
        for (const QString& f : settledFailures(_root.get())) faults << QStringLiteral("home — ") + f;
        for (const SectionKey key : allSectionKeys()) {
            if (!PageRegistry::shared().has(key)) continue;
            lookAtPage(buildSectionPage(sectionId(key), context()), sectionId(key), faults);
        }
        QVERIFY(accounts().size() >= 5);
        for (const auto& [id, label] : accounts()) {
            for (int tab = 0; tab < AccountDetailScreen::kTabCount; ++tab)
                lookAtPage(new AccountDetailScreen(context(), id, false, tab),
                           QStringLiteral("%1 tab %2").arg(label).arg(tab), faults);
            const auto inventory = test::demoAnswers().find("GET /accounts/" + id.toStdString() + "/inventory");
            if (inventory == test::demoAnswers().end()) continue;
            for (const Json& g : inventory->at("items")) {
                const InventoryGroup group = InventoryGroup::fromJson(g);
                lookAtPage(new ItemCopiesScreen(context(), id, group), label + QStringLiteral(" copies of ") + group.marketHashName, faults);
            }
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The desk: every section as the desk opens it, and every object panel, the account ones
    // for each account.
    void deskLookReadsEverywhere() {
        openDemo(false);
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = nullptr;
        QTRY_VERIFY((shell = _root->findChild<DesktopShell*>()) != nullptr);
        QStringList faults;
        for (const QString& f : settledFailures(_root.get())) faults << QStringLiteral("desk — ") + f;
        // A copy: the desk makes its list anew as it changes.
        const QList<ShellApp> apps = shell->allApps();
        for (const ShellApp& app : apps) {
            shell->signs();
            shell->openApp(app);
            for (const QString& f : settledFailures(_root.get())) faults << app.id + QStringLiteral(" on the desk — ") + f;
            for (ShellWindow* w : shell->controller().shown()) shell->controller().close(w->id);
        }
        const AppContext ctx = context();
        QWidget* stand = shell->oracleView();
        const auto look = [&](const ObjectPanelAsk& ask, const QString& what) {
            QWidget* panel = ObjectPanels::build(ask);
            // A panel the demo user may not have (an operator's) is not built.
            if (!panel) return;
            panel->setParent(stand);
            panel->resize(640, 900);
            panel->show();
            for (const QString& f : settledFailures(panel)) faults << what + QStringLiteral(" — ") + f;
            delete panel;
        };
        const QSet<QString> perAccount = {QStringLiteral("account"),   QStringLiteral("steam-account"), QStringLiteral("inventory"),
                                          QStringLiteral("account-log"), QStringLiteral("account-keys"), QStringLiteral("pay-password")};
        for (const QString& kind : ObjectPanels::kinds()) {
            ObjectPanelAsk ask{kind, &ctx, shell->live(), {}, {}};
            if (perAccount.contains(kind)) {
                for (const auto& [id, label] : accounts()) {
                    ask.record = AccountPanelArgs{id, label};
                    look(ask, kind + QLatin1Char(' ') + label);
                }
                continue;
            }
            if (kind == QLatin1String("team-task")) ask.args = {{QStringLiteral("number"), 53}};
            if (kind == QLatin1String("team-proposal")) ask.args = {{QStringLiteral("number"), 44}};
            if (kind == QLatin1String("section-pending")) continue;
            look(ask, kind);
        }
        if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QUANDREL_TEST(TstDemoReadsEverywhere);
#include "tst_demo_reads_everywhere.moc"

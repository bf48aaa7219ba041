/*
 * Drives the key reminder and its dialog against a fake HTTP server, with the server, host widget
 * and signed-in state built anew for each test and data row. A test sets the server's answers,
 * loads the accounts, builds a banner, clicks its add button, then types and saves in the dialog
 * that opens under the host widget. Results are read from the recorded requests, the field's error
 * text and the current notice. Answers must be set before the step that asks for them. The
 * holders, the notices, the error reporter and the message handler are shared by the whole
 * process, so a test that swaps one puts it back.
 */
#include <QtTest>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// One account of the server's list; `key` is "none" (no lisSkinsKey object), "missing",
// "working", "broken" or "unsaid" (configured, working not told).
Json keyAccount(const char* id, const char* role, const char* key) {
    Json a = Json::object();
    a["id"] = id;
    // The label ends in the id, and theDropDownListsOwnedAccountsOnly() expects these exact texts.
    a["label"] = std::string("Аккаунт ") + id;
    a["currency"] = "RUB";
    a["useLegacyPing"] = false;
    a["createdAt"] = "2026-09-14T12:40:00Z";
    a["running"] = true;
    a["role"] = role;
    // A std::string, so that == below compares the text and not pointers. With "none" no branch is
    // taken and the field is absent, which the banner must treat like configured: false.
    const std::string k = key;
    if (k == "missing") a["lisSkinsKey"] = Json{{"configured", false}};
    if (k == "working") a["lisSkinsKey"] = Json{{"configured", true}, {"working", true}};
    if (k == "broken") a["lisSkinsKey"] = Json{{"configured", true}, {"working", false}};
    if (k == "unsaid") a["lisSkinsKey"] = Json{{"configured", true}};
    return a;
}

Json accountList(const Json& accounts) { return Json{{"accounts", accounts}}; }

// Twenty characters, so it passes the ten-character check, and unlike the other texts here, so
// finding it in a log line means the key itself got there.
const QString kSomeKey = QStringLiteral("LSK-7f3a-91c2-secret");

}  // namespace

// The lis-skins key reminder and its dialog, with the accounts read from the loopback server:
// what counts (owned accounts only), what the title says, the local refusal of a short key, a
// refusal of the server, and the reload and notice after a saved key.
class TstVenueKeyBanner final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    std::unique_ptr<QWidget> _host;

    // Waits until the controller has the list, so a banner built afterwards starts from it. This
    // makes the one GET /accounts that later request counts include.
    void loadAccounts(const Json& accounts) {
        _server->answerJson("GET", "/accounts", accountList(accounts));
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
    }
    // Returns null if the banner has no add button or no dialog appears within 2 s, so callers
    // check the result before using it. The dialog is searched for under _host, not under the
    // banner.
    LisSkinsKeyDialog* openDialog(LisSkinsKeyBanner& banner) {
        auto* add = banner.findChild<KitButton*>("lis-key-add");
        if (!add) return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        LisSkinsKeyDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] { return (dialog = _host->findChild<LisSkinsKeyDialog*>()) != nullptr; }, 2000);
        return dialog;
    }
    // Sets the text in one go without key events, so blanks at the ends reach the dialog just as
    // given.
    static void typeKey(LisSkinsKeyDialog* dialog, const QString& key) {
        auto* field = dialog->findChild<TextField*>("lis-key-field");
        field->setText(key);
    }
    static void pressSave(LisSkinsKeyDialog* dialog) {
        QTest::mouseClick(dialog->findChild<KitButton*>("lis-key-save"), Qt::LeftButton);
    }
    // Counts by path, so a key sent to another account does not show up here.
    [[nodiscard]] int keyPosts(const char* id) const {
        return _server->count("POST", QStringLiteral("/accounts/%1/lis-skins-key").arg(QLatin1String(id)));
    }

private Q_SLOTS:
    // Runs once for the whole class: the silent reporter set here stays in force until a test
    // replaces it.
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        WsClient::setTimeScaleForTests(1000);
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        // The address comes before the signed-in state below, so anything that follows the sign-in
        // already finds this test's server.
        holder<ServerUrlHolder>().set(_server->baseUrl());
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("u1@example.test");
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = u;
        holder<AuthController>().setState(s);
        _host = std::make_unique<QWidget>();
        _host->resize(900, 720);
        // Only a raw pointer is handed over; _host keeps the ownership, and cleanup() withdraws
        // the pointer before the widget goes.
        OverlayHost::set(_host.get());
        _host->show();
    }
    // Runs after a failed test too. The order matters: the notice is hidden while its host still
    // exists, the host pointer is cleared before the widget is destroyed, and the scope goes
    // before the server its requests are sent to.
    void cleanup() {
        Notices::hide();
        OverlayHost::set(nullptr);
        _host.reset();
        _f.reset();
        _server.reset();
    }

    void whatTheBannerCounts_data() {
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("brokenSentence");
        QTest::addColumn<int>("chips");
        // The list crosses the data table as JSON text and is parsed again in the test, so the
        // column needs no type of its own.
        const auto row = [](const char* name, Json list, bool shown, const char* title, bool broken, int chips) {
            QTest::newRow(name) << QString::fromStdString(list.dump()) << shown << QString::fromUtf8(title) << broken
                                << chips;
        };
        row("no accounts", Json::array(), false, "", false, 0);
        // A configured key whose working state is not told counts as working, so neither account
        // lacks one and the banner stays hidden.
        row("every owned key works",
            Json::array({keyAccount("a1", "owner", "working"), keyAccount("a2", "owner", "unsaid")}), false, "", false, 0);
        row("shared accounts without keys only", Json::array({keyAccount("s1", "viewer", "none")}), false, "", false, 0);
        row("one of two owned lacks a key",
            Json::array({keyAccount("a1", "owner", "working"), keyAccount("a2", "owner", "none")}), true,
            "Нет ключа lis-skins на 1 из 2 аккаунтов", false, 1);
        // A broken key counts as lacking. With 1 of 1 owned accounts lacking, the title drops the
        // numbers.
        row("the one owned key stopped working", Json::array({keyAccount("a1", "owner", "broken")}), true,
            "Добавьте ключ lis-skins", true, 1);
        // The viewer's account lacks a key too, but the title must say 1 of 2, not 2 of 3.
        row("a shared account is not counted",
            Json::array({keyAccount("a1", "owner", "working"), keyAccount("s1", "viewer", "missing"),
                         keyAccount("a2", "owner", "missing")}),
            true, "Нет ключа lis-skins на 1 из 2 аккаунтов", false, 1);
        // Two of two owned accounts lack a key, so there are two chips and the title without
        // numbers; only a2 has a key that stopped working, so the sentence still speaks of one.
        row("every owned one lacks a key",
            Json::array({keyAccount("a1", "owner", "none"), keyAccount("a2", "owner", "broken"),
                         keyAccount("s1", "viewer", "working")}),
            true, "Добавьте ключ lis-skins", true, 2);
    }
    void whatTheBannerCounts() {
        QFETCH(QString, accounts);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(bool, brokenSentence);
        QFETCH(int, chips);
        loadAccounts(Json::parse(accounts.toStdString()));
        LisSkinsKeyBanner banner(_f->context());
        banner.resize(700, 300);
        // Checked without waiting: the accounts are loaded already, so the banner must have
        // decided by the end of its constructor. isHidden() reads the widget's own state, not that
        // of any ancestor.
        QCOMPARE(!banner.isHidden(), shown);
        if (!shown) return;
        QTRY_VERIFY(banner.findChild<QLabel*>("lis-key-title"));
        QCOMPARE(banner.findChild<QLabel*>("lis-key-title")->text(), title);
        const QString text = banner.findChild<QLabel*>("lis-key-text")->text();
        QVERIFY(text.startsWith(QStringLiteral("Без ключа бот не знает")));
        // Compared with the flag both ways, so the sentence must also be absent where no key is
        // broken.
        QCOMPARE(text.endsWith(QStringLiteral(" У 1 ключ перестал работать — замените его.")), brokenSentence);
        QCOMPARE(banner.findChildren<QWidget*>("lis-key-chip").size(), chips);
    }

    // Fewer than ten characters after trimming never leave the client.
    void shortKeysAreRefusedLocally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("sentKey");
        QTest::newRow("9 characters") << "123456789" << false << "";
        // Fifteen characters typed but nine after trimming: the length is judged after the trim.
        QTest::newRow("9 characters between blanks") << "   123456789   " << false << "";
        QTest::newRow("10 characters") << "1234567890" << true << "1234567890";
        // Thirteen characters typed; the ten without the blanks are what must be sent.
        QTest::newRow("10 characters between blanks") << "  abcdefghij " << true << "abcdefghij";
    }
    void shortKeysAreRefusedLocally() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        QFETCH(QString, sentKey);
        loadAccounts(Json::array({keyAccount("a1", "owner", "none")}));
        _server->answerJson("POST", "/accounts/a1/lis-skins-key", Json{{"ok", true}});
        LisSkinsKeyBanner banner(_f->context());
        LisSkinsKeyDialog* dialog = openDialog(banner);
        QVERIFY(dialog);
        // A single owned account: no drop-down, the key goes to the account given.
        QVERIFY(!dialog->findChild<QComboBox*>("lis-key-account"));
        typeKey(dialog, typed);
        pressSave(dialog);
        if (!sent) {
            // Zero posts is true before anything could have been sent, so requests under way are
            // let through first; otherwise the count would prove nothing.
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(keyPosts("a1"), 0);
            QCOMPARE(dialog->findChild<TextField*>("lis-key-field")->error(), QString("Вставьте ключ целиком."));
            return;
        }
        QTRY_COMPARE(keyPosts("a1"), 1);
        QString body;
        // Should no matching request with a JSON object exist, body stays empty and the comparison
        // fails. value() needs an object, hence the is_object() test ahead of it.
        for (const auto& r : _server->requests())
            if (r.method == "POST" && r.path == QLatin1String("/accounts/a1/lis-skins-key") && r.json().is_object())
                body = QString::fromStdString(r.json().value("apiKey", std::string()));
        QCOMPARE(body, sentKey);
    }

    // The server's reason stands under the field and the typed key stays for a correction.
    void aRefusedKeyKeepsTheDialog() {
        loadAccounts(Json::array({keyAccount("a1", "owner", "none")}));
        _server->answerJson("POST", "/accounts/a1/lis-skins-key", Json{{"message", "Ключ не подходит к этому Steam"}}, 400);
        LisSkinsKeyBanner banner(_f->context());
        // A QPointer turns null when the dialog is destroyed, which is how the cancel is noticed
        // below; a plain pointer would dangle.
        QPointer<LisSkinsKeyDialog> dialog = openDialog(banner);
        QVERIFY(dialog);
        typeKey(dialog, kSomeKey);
        pressSave(dialog);
        auto* field = dialog->findChild<TextField*>("lis-key-field");
        QTRY_COMPARE(field->error(), QString("Ключ не подходит к этому Steam"));
        // Saving must be over, not just the error shown, before the user can try again.
        QVERIFY(dialog && !dialog->saving());
        QCOMPARE(field->text(), kSomeKey);
        QVERIFY(Notices::currentText().isEmpty());
        // Cancelling closes it and shows nothing.
        QTest::mouseClick(dialog->findChild<KitButton*>("lis-key-cancel"), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        // The one GET is the load at the top: neither the refusal nor the cancel reads the
        // accounts again.
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        QVERIFY(Notices::currentText().isEmpty());
    }

    // After a saved key the accounts are read again (the banner follows at once) and the notice
    // stays for 4 s.
    void aSavedKeyReloadsAndTellsForFourSeconds() {
        loadAccounts(Json::array({keyAccount("a1", "owner", "none")}));
        _server->answerJson("POST", "/accounts/a1/lis-skins-key", Json{{"ok", true}});
        // Replaces the answer only after the first load, so the banner starts with a key lacking
        // and just the reload sees the working one.
        _server->answerJson("GET", "/accounts", accountList(Json::array({keyAccount("a1", "owner", "working")})));
        LisSkinsKeyBanner banner(_f->context());
        QVERIFY(!banner.isHidden());
        LisSkinsKeyDialog* dialog = openDialog(banner);
        QVERIFY(dialog);
        typeKey(dialog, kSomeKey);
        pressSave(dialog);
        const QString saved = QStringLiteral("Ключ сохранён. Цены закупки пересчитываются по вашим покупкам на lis-skins.");
        QTRY_COMPARE(Notices::currentText(), saved);
        QElapsedTimer seen;  // a lower bound only: a loaded machine makes it longer, never shorter
        seen.start();
        // The first GET came from loadAccounts(), the second from the saved key.
        QTRY_COMPARE(_server->count("GET", "/accounts"), 2);
        QVERIFY(banner.isHidden());
        QVERIFY(!_host->findChild<LisSkinsKeyDialog*>());
        // The limit is far above the 4 s so that a slow machine does not fail here; the lower
        // bound is checked separately below.
        QTRY_VERIFY_WITH_TIMEOUT(Notices::currentText() != saved, 30'000);
        // The clock starts only once the polling has seen the notice, so a full 4 s may read as
        // somewhat less; 3300 leaves 700 ms for that.
        QVERIFY2(seen.elapsed() >= 3300, qPrintable(QString::number(seen.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(Notices::currentText().isEmpty(), 30'000);
    }

    // The drop-down lists the owned accounts with their key state, and a pick sends there.
    void theDropDownListsOwnedAccountsOnly() {
        loadAccounts(Json::array({keyAccount("a1", "owner", "none"), keyAccount("s1", "viewer", "none"),
                                  keyAccount("a2", "owner", "broken"), keyAccount("a3", "owner", "working")}));
        _server->answerJson("POST", "/accounts/a3/lis-skins-key", Json{{"ok", true}});
        LisSkinsKeyBanner banner(_f->context());
        LisSkinsKeyDialog* dialog = openDialog(banner);
        QVERIFY(dialog);
        QCOMPARE(dialog->accountId(), QString("a1"));
        auto* box = dialog->findChild<QComboBox*>("lis-key-account");
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        QCOMPARE(items, QStringList({"Аккаунт a1", "Аккаунт a2 — ключ не работает", "Аккаунт a3 — ключ есть"}));
        // Index 2 counts the listed accounts: without s1 they are a1, a2, a3, so this picks a3. In
        // the server's list the same index would be a2.
        box->setCurrentIndex(2);
        typeKey(dialog, kSomeKey);
        pressSave(dialog);
        QTRY_COMPARE(keyPosts("a3"), 1);
        QCOMPARE(keyPosts("a1"), 0);
    }

    // The key reaches the server and nothing else: not the log, not an error report.
    void theKeyReachesNoLogNorReport() {
        // Static because a message handler is a plain function pointer and its lambda cannot
        // capture; it is cleared on entry since it outlives the call.
        static QStringList logged;
        logged.clear();
        const auto previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
        QStringList reported;
        // Captures a local by reference, so it must be replaced before this function returns.
        clientErrors::setReporterForTests([&reported](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const ApiException& a) {
                reported << a.message();
            } catch (const std::exception& other) {
                reported << QString::fromUtf8(other.what());
            } catch (...) {
            }
        });
        loadAccounts(Json::array({keyAccount("a1", "owner", "none")}));
        // A 500 whose body is not JSON carries no message for the field, so the client has to word
        // the error itself.
        _server->answer("POST", "/accounts/a1/lis-skins-key", Reply::raw("<html>oops</html>", 500, "text/html"));
        LisSkinsKeyBanner banner(_f->context());
        LisSkinsKeyDialog* dialog = openDialog(banner);
        QVERIFY(dialog);
        typeKey(dialog, kSomeKey);
        pressSave(dialog);
        // The error appears once the reply has been handled, so what that handling logged is
        // collected before the handler is put back.
        QTRY_VERIFY(!dialog->findChild<TextField*>("lis-key-field")->error().isEmpty());
        qInstallMessageHandler(previous);
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        // Shows that the key was really sent; without this the searches below could pass because
        // nothing happened.
        QCOMPARE(keyPosts("a1"), 1);
        for (const QString& line : logged + reported) QVERIFY2(!line.contains(kSomeKey), qPrintable(line));
        QVERIFY(!dialog->findChild<TextField*>("lis-key-field")->error().contains(kSomeKey));
    }
};

QUANDREL_TEST(TstVenueKeyBanner);
#include "tst_venue_key_banner.moc"

// An account's Steam Guard tab against the loopback server: which view its flags give, the code
// clock (a refetch a second after the code expires, the countdown, a 10 s retry that keeps the
// last code, nothing while hidden), a viewer's account that fetches and offers nothing, the
// .maFile saved under its Steam id and imported only as UTF-8 text under 1 MiB, and the
// password sign-in's 60 polls.
#include <QtTest>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "async_test.h"
#include "fake_steam.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "screens/accounts/steam_guard_tab.h"
#include "screens/server_scope_fixture.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;
using Shown = SteamGuardTab::Shown;

namespace steamGuardTabTest {

Json guardAccount(const char* id, bool guard, bool session, bool relogin, const char* role = "owner") {
    return Json{{"id", id},
                {"label", "Основной"},
                {"currency", "RUB"},
                {"useLegacyPing", true},
                {"running", true},
                {"createdAt", "2026-09-14T12:40:00Z"},
                {"role", role},
                {"steamGuardEnabled", guard},
                {"hasSteamSession", session},
                {"steamSessionNeedsRelogin", relogin}};
}

}  // namespace steamGuardTabTest

using namespace steamGuardTabTest;

class TstSteamGuardTab final : public QObject, ServerScope {
    Q_OBJECT

    QString codePath() const { return QStringLiteral("/accounts/a1/steam-guard/code"); }
    void accounts(const Json& account) {
        _server->answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array({account})}});
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
    }
    std::unique_ptr<SteamGuardTab> shownTab() {
        auto tab = std::make_unique<SteamGuardTab>(_f->context(), QStringLiteral("a1"));
        tab->resize(600, 700);
        tab->show();
        return tab;
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        AuthState auth;
        auth.token = QStringLiteral("tok");
        auth.user = AppUser::fromJson(Json::parse(R"({"id":"u1","email":"u1@example.test"})"));
        holder<AuthController>().setState(auth);
    }
    void cleanup() {
        FilePicker::setPickerForTests({});
        FilePicker::setSavePickerForTests({});
        SteamGuardTab::setSteamFactoryForTests({});
        SteamGuardTab::setPollGapForTests(0);
        closeServerScope();
    }

    void viewFollowsTheFlags_data() {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("relogin");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("fetches");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("guard") << true << true << false << "owner" << int(Shown::guard) << true
                               << QStringList{"steam-guard-pending", "steam-guard-export", "steam-guard-remove"};
        QTest::newRow("guard, session invalid") << true << true << true << "owner" << int(Shown::guard) << false
                                                << QStringList{"steam-guard-by-password", "steam-guard-export",
                                                               "steam-guard-remove"};
        QTest::newRow("session only") << false << true << false << "owner" << int(Shown::sessionOnly) << false
                                      << QStringList{"steam-guard-import", "steam-guard-without-file", "steam-guard-remove"};
        QTest::newRow("not connected") << false << false << false << "owner" << int(Shown::notConnected) << false
                                       << QStringList{"steam-guard-import", "steam-guard-without-file",
                                                      "steam-guard-session-only"};
        QTest::newRow("a viewer's guard") << true << true << false << "viewer" << int(Shown::guard) << false
                                          << QStringList{};
        QTest::newRow("a viewer's nothing") << false << false << false << "viewer" << int(Shown::notConnected) << false
                                            << QStringList{};
    }
    void viewFollowsTheFlags() {
        QFETCH(bool, guard);
        QFETCH(bool, session);
        QFETCH(bool, relogin);
        QFETCH(QString, role);
        QFETCH(int, shown);
        QFETCH(bool, fetches);
        QFETCH(QStringList, buttons);
        accounts(guardAccount("a1", guard, session, relogin, role.toUtf8().constData()));
        _server->answerJson("GET", codePath(), Json{{"code", "F7K2M"}, {"expiresInSeconds", 12}});
        auto tab = shownTab();
        QCOMPARE(int(tab->shown().value()), shown);
        if (fetches) QTRY_COMPARE(tab->code().value_or(QString()), QStringLiteral("F7K2M"));
        QTRY_COMPARE(_server->count("GET", codePath()), fetches ? 1 : 0);
        QStringList found;
        for (QPushButton* b : tab->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QLatin1String("steam-guard-"))) found << b->objectName();
        found.sort();
        buttons.sort();
        QCOMPARE(found, buttons);
        QCOMPARE(tab->findChild<QWidget*>(QStringLiteral("steam-guard-view-only")) != nullptr, role == "viewer");
    }

    // A look switch with the invalid-session card open draws it as a tab opened in the new look.
    void invalidSessionCardFollowsTheLook() {
        accounts(guardAccount("a1", true, true, true));
        const AppTheme& before = AppTheme::current();
        const auto cardIn = [this](QWidget& root, const AppTheme& look) {
            look.applyTo(&root);
            auto* box = new QVBoxLayout(&root);
            box->addWidget(new SteamGuardTab(_f->context(), QStringLiteral("a1")));
            root.resize(600, 700);
            root.show();
            return root.findChild<QWidget*>(QStringLiteral("steam-guard-invalid"));
        };
        QWidget switched;
        QVERIFY(cardIn(switched, AppTheme::dark()));
        AppTheme::light().applyTo(&switched);
        QWidget fresh;
        QWidget* freshCard = cardIn(fresh, AppTheme::light());
        QVERIFY(freshCard);
        QTRY_VERIFY(switched.findChild<QWidget*>(QStringLiteral("steam-guard-invalid")));
        QWidget* card = switched.findChild<QWidget*>(QStringLiteral("steam-guard-invalid"));
        QTRY_COMPARE(card->size(), freshCard->size());
        QCOMPARE(card->grab().toImage(), freshCard->grab().toImage());
        AppTheme::setCurrent(before);
    }

    void unknownAccountShowsNothingAndFetchesNothing() {
        accounts(guardAccount("other", true, true, false));
        auto tab = shownTab();
        QCOMPARE(tab->shown().value(), Shown::noAccount);
        QCOMPARE(_server->count("GET", codePath()), 0);
    }

    // A second after the code expires the next one comes; the countdown never goes below 0; a
    // failing fetch keeps the last code and tries again in 10 s.
    void codeClockRefetchesCountsDownAndRetries() {
        accounts(guardAccount("a1", true, true, false));
        _server->answerJson("GET", codePath(), Json{{"code", "F7K2M"}, {"expiresInSeconds", 2}});
        auto tab = shownTab();
        QTRY_COMPARE(tab->code().value_or(QString()), QStringLiteral("F7K2M"));
        QCOMPARE(tab->secondsLeft(), 2);
        QCOMPARE(tab->refetchInMs(), 3000);
        QVERIFY(tab->countingDown());
        tab->tick();
        tab->tick();
        tab->tick();
        QCOMPARE(tab->secondsLeft(), 0);
        _server->answerJson("GET", codePath(), Json{{"message", "nope"}}, 503);
        QSignalSpy changed(tab.get(), &SteamGuardTab::codeChanged);
        launch(tab->refreshCode());
        QVERIFY(changed.wait());
        QCOMPARE(tab->code().value_or(QString()), QStringLiteral("F7K2M"));
        QCOMPARE(tab->refetchInMs(), SteamGuardTab::kRetryMs);
        _server->answerJson("GET", codePath(), Json{{"code", "F7K2M"}, {"expiresInSeconds", 0}});
        launch(tab->refreshCode());
        QVERIFY(changed.wait());
        QCOMPARE(tab->refetchInMs(), 1000);  // expired: the next one in a second
    }

    void hiddenTabStopsTheClockAndFetchesOnReturn() {
        accounts(guardAccount("a1", true, true, false));
        _server->answerJson("GET", codePath(), Json{{"code", "AAAAA"}, {"expiresInSeconds", 20}});
        auto tab = shownTab();
        QTRY_VERIFY(tab->refetchArmed());
        tab->hide();
        QVERIFY(!tab->refetchArmed() && !tab->countingDown());
        const int fetched = _server->count("GET", codePath());
        launch(tab->refreshCode());  // while hidden it only stops the clock
        QTRY_COMPARE(_server->count("GET", codePath()), fetched);
        tab->show();
        QTRY_COMPARE(_server->count("GET", codePath()), fetched + 1);
        QTRY_VERIFY(tab->refetchArmed());
    }

    void exportSavesUnderTheSteamId_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("steam id") << R"({"steamid":"76561198000000001","shared_secret":"x"})"
                                  << "76561198000000001.maFile";
        QTest::newRow("empty steam id") << R"({"steamid":"","shared_secret":"x"})" << "a1.maFile";
        QTest::newRow("no steam id") << R"({"shared_secret":"x"})" << "a1.maFile";
        // The steamid comes from the server: no folder, no dots, no hidden file.
        QTest::newRow("path in the steam id") << R"({"steamid":"../../.bashrc/7656","shared_secret":"x"})"
                                              << "bashrc7656.maFile";
        QTest::newRow("only marks") << R"({"steamid":"/..\\:","shared_secret":"x"})" << "a1.maFile";
    }
    // The file holds the authenticator's secrets: only its owner may read or write it.
    void exportSavesUnderTheSteamId() {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        accounts(guardAccount("a1", true, true, true));
        _server->answerJson("GET", QStringLiteral("/accounts/a1/steam-guard/mafile"), Json::parse(answer.toStdString()));
        QTemporaryDir dir;
        QString proposed;
        FilePicker::setSavePickerForTests([&](QString, QString n) -> QCoro::Task<std::optional<QString>> {
            proposed = n;
            co_return dir.filePath(n);
        });
        auto tab = shownTab();
        QVERIFY(settle(tab->exportMaFile()).ok());
        QCOMPARE(proposed, name);
        QFile saved(dir.filePath(name));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(Json::parse(saved.readAll().toStdString()), Json::parse(answer.toStdString()));
        QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                        QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(!tab->exporting());
    }

    // Only UTF-8 text under 1 MiB goes to the server; after an import the accounts reload.
    void importTakesOnlyAnAuthenticatorFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sent");
        QTest::newRow("a file") << QByteArray(R"({"account_name":"trader","shared_secret":"x"})") << true;
        QTest::newRow("not UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("over 1 MiB") << QByteArray((1 << 20) + 1, 'a') << false;
    }
    void importTakesOnlyAnAuthenticatorFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sent);
        accounts(guardAccount("a1", false, false, false));
        _server->answerJson("POST", QStringLiteral("/accounts/a1/steam-guard/import"), Json::object());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.maFile"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        FilePicker::setPickerForTests([path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
        auto tab = shownTab();
        const int loads = _server->count("GET", QStringLiteral("/accounts"));
        QVERIFY(settle(tab->importMaFile()).ok());
        QTRY_COMPARE(_server->count("POST", QStringLiteral("/accounts/a1/steam-guard/import")), sent ? 1 : 0);
        QTRY_COMPARE(_server->count("GET", QStringLiteral("/accounts")), loads + (sent ? 1 : 0));
        QVERIFY(!tab->importing());
    }

    // The one-time sign-in: a blank login sends nothing; a sign-in Steam never confirms ends
    // after the 60th poll with the sign-in-failed text under the password, the dialog open.
    void passwordSignInGivesUpAfterSixtyPolls() {
        accounts(guardAccount("a1", true, true, true));
        SteamTestKey key;
        serveSteamSignIn(*_server, key, {4});
        const QString steam = _server->baseUrl();
        SteamGuardTab::setSteamFactoryForTests([steam] { return steamClientOver(steam); });
        SteamGuardTab::setPollGapForTests(1);
        auto tab = shownTab();
        launch(tab->showPasswordLoginDialog());
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = tab->window()->findChild<QWidget*>(QStringLiteral("steam-guard-password-dialog"))));
        auto* login = dialog->findChild<TextField*>(QStringLiteral("steam-guard-password-login"));
        auto* password = dialog->findChild<TextField*>(QStringLiteral("steam-guard-password-password"));
        auto* go = dialog->findChild<QPushButton*>(QStringLiteral("steam-guard-password-go"));
        login->setText(QStringLiteral("   "));
        password->setText(QStringLiteral("p"));
        go->click();
        QCOMPARE(_server->count("POST", "/IAuthenticationService/BeginAuthSessionViaCredentials/v1"), 0);
        login->setText(QStringLiteral(" trader "));
        go->click();
        QTRY_COMPARE_WITH_TIMEOUT(password->error(), QStringLiteral("Не удалось войти. Проверьте логин, пароль и код."), 20000);
        QTRY_COMPARE(_server->count("POST", "/IAuthenticationService/PollAuthSessionStatus/v1"), SteamGuardTab::kPasswordPolls);
        QVERIFY(password->text().isEmpty());
        QCOMPARE(login->text(), QStringLiteral(" trader "));
        QVERIFY(go->isEnabled());
        QCOMPARE(_server->count("POST", "/accounts/a1/steam-guard/qr-session"), 0);
    }

    void cancelledPickersChangeNothing() {
        accounts(guardAccount("a1", true, true, true));
        FilePicker::setPickerForTests([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        FilePicker::setSavePickerForTests([](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        _server->answerJson("GET", QStringLiteral("/accounts/a1/steam-guard/mafile"), Json{{"steamid", "1"}});
        auto tab = shownTab();
        QVERIFY(settle(tab->exportMaFile()).ok());
        QVERIFY(!tab->exporting());
        QVERIFY(settle(tab->importMaFile()).ok());
        QVERIFY(!tab->importing());
    }
};

QUANDREL_TEST(TstSteamGuardTab);
#include "tst_steam_guard_tab.moc"

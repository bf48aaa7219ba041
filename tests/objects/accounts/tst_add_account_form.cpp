// The add-account form against the fake server: what it refuses before any request, the notice
// after the account exists (payment password checked, refused or failed; a Steam account set
// up first moved onto it or not), that an account once made is never made twice, that the key
// and the password reach no log or notice; and the Steam step after it.
#include <QTemporaryDir>
#include <QtTest>

#include "account_fixture.h"
#include "objects/accounts/add_account_form.h"
#include "objects/framework/obj_pieces.h"
#include "platform/file_picker.h"
#include "platform/notices.h"
#include "services/api_exception.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString afU8(const char* text) { return QString::fromUtf8(text); }

const QString kAfKey = QStringLiteral("KEY-0123456789-secret");
const QString kAfPay = QStringLiteral("pay-secret-77");

Json afSetup(const char* stage, const char* name = "alexey_new") {
    return Json{{"id", "s1"},       {"stage", stage},  {"accountName", name}, {"guardOn", true},
                {"attached", false}, {"line", "Строка"}, {"next", nullptr},   {"maFile", false}};
}

// Every message logged while it lives.
struct AfLog final {
    AfLog() {
        lines().clear();
        _old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines() << text;
        });
    }
    ~AfLog() { qInstallMessageHandler(_old); }
    static QStringList& lines() {
        static QStringList all;
        return all;
    }
    QtMessageHandler _old = nullptr;
};

}  // namespace

class TstAddAccountForm final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;
    QList<std::pair<QString, bool>> _done;

    std::unique_ptr<AddAccountForm> form(std::optional<Json> setup = std::nullopt, bool cancel = true) {
        std::optional<SteamSetupView> view;
        if (setup) view = SteamSetupView::fromJson(*setup);
        std::function<void()> onCancel;
        if (cancel) onCancel = [] {};
        auto f = std::make_unique<AddAccountForm>(
            onCancel, [this](const MarketAccount& a, bool steam) { _done.append({a.id, steam}); }, view,
            _f._host.get());
        f->resize(600, 700);
        f->show();
        return f;
    }
    static void fill(AddAccountForm* f, const QString& label, const QString& key, const QString& pay) {
        f->labelField()->setText(label);
        f->keyField()->setText(key);
        f->payField()->setText(pay);
    }
    void answerCreate(Json extra = Json::object()) {
        _f.server().answerJson("POST", "/accounts", Json{{"account", test::accountJson("a9", "Main", std::move(extra))}});
    }

private Q_SLOTS:
    void init() {
        _f.up();
        _f.answerAccounts({});
        Notices::hide();
        _done.clear();
    }
    void cleanup() {
        FilePicker::setPickerForTests({});
        _f.down();
    }

    void refusedBeforeAnyRequest_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        QTest::newRow("name of blanks") << "   " << kAfKey << kAfPay << "label"
                                        << afU8("Назовите аккаунт — так он будет подписан в боте");
        QTest::newRow("key of 9 after trimming") << "Main" << "  123456789  " << kAfPay << "key"
                                                 << afU8("Вставьте API-ключ маркета целиком");
        QTest::newRow("no payment password") << "Main" << kAfKey << "" << "pay"
                                             << afU8("Нужен платёжный пароль маркета");
        QTest::newRow("name first of all") << "" << "" << "" << "label"
                                           << afU8("Назовите аккаунт — так он будет подписан в боте");
    }
    void refusedBeforeAnyRequest() {
        QFETCH(QString, label);
        QFETCH(QString, key);
        QFETCH(QString, pay);
        QFETCH(QString, field);
        QFETCH(QString, error);
        const auto f = form();
        fill(f.get(), label, key, pay);
        QVERIFY(test::settle(f->submit()).ok());
        QCOMPARE(f->errorField().value_or(QString()), field);
        QCOMPARE(f->error().value_or(QString()), error);
        ObjField* shown = field == QLatin1String("label") ? f->labelField()
                          : field == QLatin1String("key") ? f->keyField()
                                                          : f->payField();
        QCOMPARE(shown->error().value_or(QString()), error);
        QCOMPARE(_f.server().count("POST", "/accounts"), 0);
        QVERIFY(_done.isEmpty());
        QCOMPARE(f->keyField()->text(), key);  // nothing typed is lost
    }

    void addsAndSays_data() {
        QTest::addColumn<QString>("account");   // extra keys of the created account
        QTest::addColumn<QString>("pay");       // the pay-password answer; empty: 500
        QTest::addColumn<QString>("setup");     // the stage of the setup the form is for; empty: none
        QTest::addColumn<int>("attach");        // the attach answer's status
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("attachSent");
        QTest::addColumn<bool>("steam");
        const QString refusedA = afU8("Аккаунт добавлен, но платёжный пароль не принят: ");
        const QString refusedB = afU8(". Введите его снова в карточке аккаунта.");
        QTest::newRow("verified") << "{}" << R"({"check":{"status":"ok","verified":true}})" << "" << 200
                                  << afU8("Аккаунт «Main» добавлен, платёжный пароль проверен") << 0 << false;
        QTest::newRow("refused with a note")
            << "{}" << R"({"check":{"status":"failed","note":"Неверный"}})" << "" << 200 << refusedA + afU8("Неверный") + refusedB
            << 0 << false;
        QTest::newRow("pending") << "{}" << R"({"check":{"status":"pending"}})" << "" << 200
                                 << afU8("Пароль сохранён, проверку бот повторит сам.") << 0 << false;
        QTest::newRow("ready setup, account has Guard already")
            << R"({"steamGuardEnabled":true})" << "{}" << "guard_ready" << 200
            << afU8("Аккаунт «Main» добавлен, платёжный пароль проверен · Steam alexey_new подключён к нему") << 0 << true;
        QTest::newRow("ready setup moved") << "{}" << "{}" << "session_only" << 200
                                           << afU8("Аккаунт «Main» добавлен, платёжный пароль проверен · Steam "
                                                   "alexey_new подключён к нему")
                                           << 1 << true;
        QTest::newRow("ready setup not moved")
            << "{}" << "{}" << "guard_ready" << 500
            << afU8("Аккаунт «Main» добавлен, платёжный пароль проверен. Steam alexey_new пока не перенесён: ") << 1
            << false;
        QTest::newRow("setup not ready") << "{}" << "{}" << "signed_in" << 200
                                         << afU8("Аккаунт «Main» добавлен, платёжный пароль проверен") << 0 << false;
    }
    void addsAndSays() {
        QFETCH(QString, account);
        QFETCH(QString, pay);
        QFETCH(QString, setup);
        QFETCH(int, attach);
        QFETCH(QString, notice);
        QFETCH(int, attachSent);
        QFETCH(bool, steam);
        answerCreate(Json::parse(account.toStdString()));
        _f.server().answerJson("POST", "/accounts/a9/pay-password", Json::parse(pay.toStdString()));
        _f.server().answerJson("POST", "/steam-setup/attach/a9",
                               attach == 200 ? Json{{"ok", true}} : Json{{"message", "Steam занят"}}, attach);
        const auto f = form(setup.isEmpty() ? std::nullopt : std::optional<Json>(afSetup(setup.toUtf8().constData())));
        fill(f.get(), QStringLiteral("  Main "), kAfKey, QStringLiteral(" "));
        f->setCurrency(QStringLiteral("USD"));
        AfLog log;
        QVERIFY(test::settle(f->submit()).ok());
        const test::RecordedRequest* create = test::lastRequest(_f.server(), "POST", "/accounts");
        QVERIFY(create);
        QCOMPARE(create->json()["label"], Json("Main"));
        QCOMPARE(create->json()["apiKey"], Json(kAfKey.toStdString()));
        QCOMPARE(create->json()["currency"], Json("USD"));
        // A password of one blank is sent as typed.
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a9/pay-password")->json()["payPassword"], Json(" "));
        QTRY_COMPARE(_f.server().count("POST", "/steam-setup/attach/a9"), attachSent);
        QVERIFY2(Notices::currentText().startsWith(notice), qPrintable(Notices::currentText()));
        QCOMPARE(_done, (QList<std::pair<QString, bool>>{{QStringLiteral("a9"), steam}}));
        QVERIFY(f->keyField()->text().isEmpty() && f->payField()->text().isEmpty() && f->labelField()->text().isEmpty());
        QVERIFY(!f->busy());
        for (const QString& line : AfLog::lines()) QVERIFY2(!line.contains(kAfKey), qPrintable(line));
    }

    // Once the account exists, whatever fails after it is no failed create: onDone is called,
    // the notice says what is left, and the form never sends a second create.
    void madeOnceEvenWhenTheRestFails() {
        answerCreate();
        _f.server().answerJson("POST", "/accounts/a9/pay-password", Json{{"message", "нет связи с маркетом"}}, 500);
        const auto f = form();
        fill(f.get(), QStringLiteral("Main"), kAfKey, kAfPay);
        AfLog log;
        QVERIFY(test::settle(f->submit()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts"), 1);
        QCOMPARE(_done.size(), 1);
        QVERIFY(!f->errorField());
        QVERIFY2(Notices::currentText().startsWith(afU8("Аккаунт добавлен, но платёжный пароль не принят: ")),
                 qPrintable(Notices::currentText()));
        QVERIFY(!Notices::currentText().contains(kAfPay) && !Notices::currentText().contains(kAfKey));
        fill(f.get(), QStringLiteral("Main"), kAfKey, kAfPay);
        QVERIFY(test::settle(f->submit()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts"), 1);
        QCOMPARE(_done.size(), 1);
        for (const QString& line : AfLog::lines())
            QVERIFY2(!line.contains(kAfKey) && !line.contains(kAfPay), qPrintable(line));
    }

    void failedCreateKeepsWhatWasTyped() {
        _f.server().answerJson("POST", "/accounts", Json{{"message", "Ключ не подходит"}}, 400);
        const auto f = form();
        fill(f.get(), QStringLiteral("Main"), kAfKey, kAfPay);
        QVERIFY(test::settle(f->submit()).ok());
        QCOMPARE(f->errorField().value_or(QString()), QStringLiteral("key"));
        QVERIFY2(f->error().value_or(QString()).contains(afU8("Ключ не подходит")), qPrintable(f->error().value_or(QString())));
        QCOMPARE(f->keyField()->text(), kAfKey);
        QCOMPARE(f->payField()->text(), kAfPay);
        QVERIFY(_done.isEmpty());
        QCOMPARE(_f.server().count("POST", "/accounts/a9/pay-password"), 0);
        // Not made: a second press tries again.
        QVERIFY(test::settle(f->submit()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts"), 2);
    }

    void setupNameAndNote() {
        const std::string fifty(50, 'x');
        const auto f = form(afSetup("guard_ready", fifty.c_str()), false);
        QCOMPARE(f->labelField()->text(), QString(40, u'x'));
        QVERIFY(test::shownChild<QWidget>(f.get(), QStringLiteral("add-for-setup-note")));
        QVERIFY(!test::shownChild<QWidget>(f.get(), QStringLiteral("add-cancel")));
        const auto plain = form();
        QVERIFY(plain->labelField()->text().isEmpty());
        QVERIFY(!test::shownChild<QWidget>(plain.get(), QStringLiteral("add-for-setup-note")));
        QVERIFY(test::shownChild<QWidget>(plain.get(), QStringLiteral("add-cancel")));
    }

    void steamNextStep_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("imports");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("notice");
        QTest::newRow("picker cancelled") << "import" << false << 200 << 0 << false << QString();
        QTest::newRow("imported") << "import" << true << 200 << 1 << true << afU8("Steam Guard подключён");
        QTest::newRow("refused") << "import" << true << 400 << 1 << false << afU8("Файл не от этого аккаунта");
        QTest::newRow("later") << "later" << false << 200 << 0 << true << QString();
    }
    void steamNextStep() {
        QFETCH(QString, button);
        QFETCH(bool, picked);
        QFETCH(int, status);
        QFETCH(int, imports);
        QFETCH(bool, done);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a9.maFile"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"shared_secret":"held-secret"})");
        file.close();
        FilePicker::setPickerForTests([picked, path]() -> QCoro::Task<std::optional<QString>> {
            co_return picked ? std::optional<QString>(path) : std::nullopt;
        });
        _f.server().answerJson("POST", "/accounts/a9/steam-guard/import",
                               status == 200 ? Json{{"ok", true}} : Json{{"message", "Файл не от этого аккаунта"}}, status);
        MarketAccount account = MarketAccount::fromJson(test::accountJson("a9", "Main"));
        int finished = 0;
        std::function<QCoro::Task<>()> onDone = [&finished]() -> QCoro::Task<> {
            ++finished;
            co_return;
        };
        SteamNextStep step(account, onDone, _f._host.get());
        step.show();
        QVERIFY(test::showsText(&step, afU8("«Main» добавлен — теперь Steam")));
        AfLog log;
        if (button == QLatin1String("import"))
            QVERIFY(test::settle(step.importMaFile()).ok());
        else
            QVERIFY(test::settle(step.later()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a9/steam-guard/import"), imports);
        if (imports)
            QCOMPARE(test::lastRequest(_f.server(), "POST", "/accounts/a9/steam-guard/import")->json()["mafileContent"],
                     Json(R"({"shared_secret":"held-secret"})"));
        QCOMPARE(finished, done ? 1 : 0);
        if (!notice.isEmpty()) QCOMPARE(Notices::currentText(), notice);
        for (const QString& line : AfLog::lines()) QVERIFY2(!line.contains(QLatin1String("held-secret")), qPrintable(line));
    }
};

QUANDREL_TEST(TstAddAccountForm);
#include "tst_add_account_form.moc"

// The Steam account object against the fake server: the state line and actions for each way the
// bot reaches Steam, a viewer who sees confirmations read-only and never the Guard code, the
// relogin action opening the right flow, an open flow emptying the "⋯" list, the last
// confirmation answered, and the authenticator file exported, imported and disconnected.
#include <QTemporaryDir>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/obj_pieces.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/steam_account_object.h"
#include "panel_fixture.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "state/accounts_controller.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The paths are written without a query string, because requestsTo compares them with the recorded
// path cut at its first question mark.
const QString kCodePath = QStringLiteral("/accounts/a1/steam-guard/code");
const QString kConfirmationsPath = QStringLiteral("/accounts/a1/steam-guard/confirmations");

// Builds one account as the server lists it. The three flags and the role are what the tests vary;
// the id a1 has to match the id that panel() gives the object and the one inside the request
// paths. The role is a UTF-8 C string and is copied into the Json.
Json steamAccount(bool guard, bool session, bool relogin, const char* role = "owner") {
    return Json{{"id", "a1"},           {"label", "Основной"},       {"currency", "RUB"},
                {"useLegacyPing", false}, {"createdAt", "2026-01-05T10:00:00Z"}, {"running", true},
                {"steamGuardEnabled", guard}, {"hasSteamSession", session}, {"steamSessionNeedsRelogin", relogin},
                {"role", role}};
}

// The nonce is derived from the id, so c1 carries n-c1, and a test can tell that both values came
// back from the same confirmation.
Json confirmation(const char* id, const char* headline) {
    return Json{{"id", id}, {"nonce", std::string("n-") + id}, {"typeName", "Trade Offer"}, {"creatorId", "9"},
                {"headline", headline}};
}

// Counts requests of any method whose path equals the given one once the query is cut off. A
// request for /accounts?x=1 counts for /accounts, while /accounts/blockers does not, since the
// whole remaining path is compared.
int requestsTo(const FakeServer& server, const QString& path) {
    int n = 0;
    for (const RecordedRequest& r : server.requests())
        if (r.path.section(QLatin1Char('?'), 0, 0) == path) ++n;
    return n;
}

// Keeps the order of the list, so comparing the result checks the order of the actions as well as
// their presence.
QStringList moreKeys(const DeskObject& o) {
    QStringList keys;
    for (const ObjAct& a : o.more) keys << a.key;
    return keys;
}

// The text of every shown label, so a dialog's words can be checked.
bool dialogSays(const QString& part) {
    // Searches the whole application and not the panel's children, so it does not matter which
    // parent the dialog was given. Hidden labels are passed over, and a part of the text is
    // enough.
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* label = qobject_cast<QLabel*>(w);
        if (label && label->isVisible() && label->text().contains(part)) return true;
    }
    return false;
}

// Presses the confirm button of the dialog once it is up.
bool pressDialogYes() {
    // Returns false while no visible button has the name, which lets callers poll it until the
    // dialog appears.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("confirm-yes") && w->isVisible()) {
            // The cast is unchecked and relies on the object name belonging to a button. The loop
            // ends right after the click, because the click may destroy widgets that the list
            // still points to.
            static_cast<QAbstractButton*>(w)->click();
            return true;
        }
    }
    return false;
}

}  // namespace

// Each test sets the server's answers, builds the object through panel() and then drives it by its
// frame's actions or its public methods. Results are read back from the shown texts, the recorded
// requests and the actionDone signal. A slot ending in _data supplies the rows for the slot of the
// same name.
class TstSteamAccountObject final : public QObject {
    Q_OBJECT
    SignedInPanels _p;

    FakeServer& server() { return *_p._rest.server; }
    // Sets the default answers, loads the account list and only then creates the object, so the
    // object starts with account a1 already known. A test that needs another answer to a later
    // request replaces it after this call.
    std::unique_ptr<SteamAccountObject> panel(const Json& account, const Json& confirmations = Json::array()) {
        server().answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array({account})}});
        server().answerJson("GET", QStringLiteral("/accounts/blockers"), Json{{"blockers", Json::array()}});
        server().answerJson("GET", kCodePath, Json{{"code", "K7Q2M"}, {"expiresInSeconds", 20}});
        server().answerJson("GET", kConfirmationsPath, Json{{"confirmations", confirmations}});
        (void)settle(_p._f->scope->get<AccountsHolder>().controller().load());
        auto o = std::make_unique<SteamAccountObject>(QStringLiteral("a1"), QStringLiteral("Основной"));
        // The host is the Qt parent while the unique_ptr stays the owner. That works because the
        // test's local object is destroyed first and takes itself off the host's child list.
        o->setParent(_p._host.get());
        // Setting a parent hides a widget, so it must be shown afterwards; the checks that look
        // for visible widgets depend on it.
        o->show();
        return o;
    }

private Q_SLOTS:
    void initTestCase() { SignedInPanels::prepareOnce(); }
    void init() {
        _p.signedInStart();
        // A tick of 3,600,000 ms is one hour, so the clock does not tick during a test and the
        // 20-second code does not run down under the checks.
        CodeClock::setTickMsForTests(3'600'000);
    }
    void cleanup() {
        // The hooks are static and would carry over into the next test. The pickers set by the
        // tests also capture local variables by reference, and those are gone once the test
        // returns.
        FilePicker::setPickerForTests({});
        FilePicker::setSavePickerForTests({});
        CodeClock::setTickMsForTests(0);
        _p.signedInStop();
    }

    // The rows give the three flags and the role, then what must follow from them. An empty
    // primary means that the frame has no main action. The code is asked for just when Steam Guard
    // is on, no new sign-in is needed and the role is not viewer.
    void stateLineAndActions_data() {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("relogin");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<bool>("codeAsked");
        QTest::newRow("guard") << true << false << false << "owner" << QString::fromUtf8("Бот сам подтверждает продажи этого аккаунта.")
                               << "steam-copy-code"
                               << QStringList{"relogin", "import", "export", "reload-confirmations", "disconnect"} << true;
        // A viewer keeps the same state line as the owner but loses the actions that change
        // something or reveal the code; reloading the confirmations is what remains.
        QTest::newRow("viewer, guard: no code") << true << false << false << "viewer"
                                                << QString::fromUtf8("Бот сам подтверждает продажи этого аккаунта.") << ""
                                                << QStringList{"reload-confirmations"} << false;
        // Guard and session are both set here, and guard decides the wording: sales are not
        // confirmed. The next row, with the session alone, says that trades are not sent.
        QTest::newRow("guard+relogin") << true << true << true << "owner"
                                       << QString::fromUtf8("Пока вы не войдёте, бот не подтверждает продажи.")
                                       << "steam-relogin" << QStringList{"import", "export", "disconnect"} << false;
        QTest::newRow("session+relogin") << false << true << true << "owner"
                                         << QString::fromUtf8("Пока вы не войдёте, бот не отправляет обмены.")
                                         << "steam-relogin" << QStringList{"enable-guard", "import", "disconnect"} << false;
        // The relogin flag without guard or session counts as not connected: the line is the one
        // of the last row, and the main action is the import, not a new sign-in.
        QTest::newRow("relogin alone") << false << false << true << "owner"
                                       << QString::fromUtf8("Бот не может передавать проданное.") << "steam-import"
                                       << QStringList{"enable-guard", "session-only"} << false;
        // The role here is co-author, which shows that the managing actions are not reserved for
        // the owner.
        QTest::newRow("session only") << false << true << false << "co-author"
                                      << QString::fromUtf8(
                                             "Продажи вы подтверждаете сами в приложении Steam — около 6 минут на каждую.")
                                      << "steam-import" << QStringList{"relogin", "enable-guard", "import", "disconnect"}
                                      << false;
        QTest::newRow("viewer, not connected") << false << false << false << "viewer"
                                               << QString::fromUtf8("Бот не может передавать проданное.") << ""
                                               << QStringList{} << false;
    }
    void stateLineAndActions() {
        QFETCH(bool, guard);
        QFETCH(bool, session);
        QFETCH(bool, relogin);
        QFETCH(QString, role);
        QFETCH(QString, line);
        QFETCH(QString, primary);
        QFETCH(QStringList, more);
        QFETCH(bool, codeAsked);
        // The temporary byte array lives until the end of this full expression, so the pointer is
        // still valid while steamAccount copies the text.
        const auto o = panel(steamAccount(guard, session, relogin, role.toUtf8().constData()));
        // Confirmations are read in this mode whatever the role; the code needs the same mode and
        // a role other than viewer.
        const bool codeMode = guard && !relogin;
        // Every read the panel makes by itself has landed before the texts are looked at.
        QTRY_VERIFY(requestsTo(server(), QStringLiteral("/accounts/blockers")) > 0);
        if (codeMode) QTRY_VERIFY(o->confirmations().has_value());
        if (codeAsked) QTRY_VERIFY(o->clock()->code().has_value());
        QTRY_VERIFY(showsText(o.get(), line));
        QCOMPARE(o->frame().primary ? o->frame().primary->key : QString(), primary);
        QCOMPARE(moreKeys(o->frame()), more);
        if (codeAsked) QVERIFY(showsText(o.get(), QStringLiteral("K7Q2M")));
        // Checked in both directions: where no code is expected, not a single request for it may
        // have been sent.
        QCOMPARE(requestsTo(server(), kCodePath) > 0, codeAsked);
        // Without the right to the code there is no clock object at all, so callers must test the
        // pointer before using it.
        QCOMPARE(o->clock() != nullptr, codeAsked);
        const QString viewerNote = QString::fromUtf8("Код Steam Guard не показывается: у вас только просмотр");
        // The note explains a missing code, so it appears just where a code would otherwise be
        // shown: guard on, no new sign-in needed, role viewer.
        QCOMPARE(showsText(o.get(), viewerNote), codeMode && role == QLatin1String("viewer"));
        QCOMPARE(requestsTo(server(), kConfirmationsPath) > 0, codeMode);
    }

    // A viewer sees what waits in Steam but cannot answer it, and cannot copy a code either.
    void viewerConfirmationsReadOnly() {
        const auto o = panel(steamAccount(true, false, false, "viewer"), Json::array({confirmation("c1", "Обмен с Бобом")}));
        QTRY_VERIFY(o->confirmations().has_value());
        QVERIFY(shownChild<ObjRow>(o.get(), QStringLiteral("confirmation-c1")));
        QVERIFY(showsText(o.get(), QString::fromUtf8("Обмен с Бобом")));
        QVERIFY(showsText(o.get(), QString::fromUtf8("Обмен")));
        QVERIFY(!shownChild<ObjButton>(o.get(), QStringLiteral("confirm-c1")));
        QVERIFY(!shownChild<ObjButton>(o.get(), QStringLiteral("decline-c1")));
        // Calls the method directly, past the action that a viewer is not offered, so the refusal
        // has to be in copyCode itself.
        o->copyCode();
        QVERIFY(!showsText(o.get(), QStringLiteral("K7Q2M")));
        QCOMPARE(requestsTo(server(), kCodePath), 0);
    }

    // The same action key leads to two flows. SteamFlow travels through the table as an int and is
    // compared as one.
    void reloginOpensItsFlow_data() {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<int>("flow");
        QTest::newRow("authenticator in the bot") << true << int(SteamFlow::relogin);
        QTest::newRow("session only") << false << int(SteamFlow::session);
    }
    void reloginOpensItsFlow() {
        QFETCH(bool, guard);
        QFETCH(int, flow);
        // Session and relogin are set in both rows, so the guard flag alone decides which flow
        // opens.
        const auto o = panel(steamAccount(guard, true, true));
        QTRY_VERIFY(o->frame().primary.has_value());
        QCOMPARE(o->frame().primary->key, QStringLiteral("steam-relogin"));
        o->frame().primary->run();
        QCOMPARE(int(o->flow()), flow);
        // The frame is checked straight after run() with no waiting: opening a flow must clear the
        // main action and the list within the same call.
        QVERIFY(!o->frame().primary);
        QVERIFY(o->frame().more.isEmpty());
        // Passes with a visible flow widget or with any flow widget among the children, so it
        // proves that the flow exists and not that it is on screen.
        QVERIFY(shownChild<SignInFlow>(o.get(), QString()) || !o->findChildren<SignInFlow*>().isEmpty());
    }

    // The notes that tell the ways to connect step aside while a flow is open.
    void openFlowHidesNotes() {
        // With neither guard nor session the panel has to explain how to connect, which is the
        // state that shows the note.
        const auto o = panel(steamAccount(false, false, false));
        const QString twoWays = QString::fromUtf8("Два способа:");
        QTRY_VERIFY(showsPart(o.get(), twoWays));
        o->open(SteamFlow::session);
        QVERIFY(!showsPart(o.get(), twoWays));
        QVERIFY(o->frame().more.isEmpty());
        o->open(SteamFlow::none);
        // Opening hid the note at once, but its return is polled, so it may come back a little
        // later.
        QTRY_VERIFY(showsPart(o.get(), twoWays));
    }

    void lastConfirmationAnswered() {
        const auto o = panel(steamAccount(true, false, false), Json::array({confirmation("c1", "Обмен с Бобом")}));
        server().answerJson("POST", kConfirmationsPath + QStringLiteral("/respond"), Json::object());
        ObjButton* confirm = nullptr;
        // The button exists only after the confirmations have been read, so the lookup is repeated
        // until it finds one. Repeating the assignment does no harm.
        QTRY_VERIFY((confirm = shownChild<ObjButton>(o.get(), QStringLiteral("confirm-c1"))));
        QSignalSpy done(o.get(), &SteamAccountObject::actionDone);
        confirm->click();
        bool pressed = false;
        // The flag is needed because QTRY_VERIFY evaluates its expression again after it first
        // succeeds. Without it the second evaluation would look for a dialog that has already been
        // answered.
        QTRY_VERIFY(pressed || (pressed = pressDialogYes()));
        QVERIFY(done.wait());
        const RecordedRequest* sent = lastRequest(server(), "POST", kConfirmationsPath + QStringLiteral("/respond"));
        QVERIFY(sent);
        const Json body = Json::parse(sent->body.toStdString());
        // The defaults passed to value() make an absent key fail the comparison instead of
        // throwing.
        QCOMPARE(body.value("id", ""), std::string("c1"));
        QCOMPARE(body.value("nonce", ""), std::string("n-c1"));
        QCOMPARE(body.value("accept", false), true);
        // The answer for the confirmations list was not changed and still holds c1, so the
        // empty-list line has to come from the panel dropping the answered item itself.
        QVERIFY(showsText(o.get(), QString::fromUtf8("Ничего не ждёт подтверждения: обмены бота подтверждаются сами.")));
    }
    // The name comes from steamid when that is a non-empty text; otherwise the account id is used,
    // giving a1.maFile. A number such as 7656 is not turned into text.
    void exportNamesTheFile_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("steam id") << R"({"steamid":"76561198000000001","shared_secret":"s"})" << "76561198000000001.maFile";
        QTest::newRow("empty steam id") << R"({"steamid":"","shared_secret":"s"})" << "a1.maFile";
        QTest::newRow("no steam id") << R"({"shared_secret":"s"})" << "a1.maFile";
        QTest::newRow("steam id not text") << R"({"steamid":7656,"shared_secret":"s"})" << "a1.maFile";
    }
    void exportNamesTheFile() {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QString proposed;
        const QString target = dir.filePath(QStringLiteral("out.maFile"));
        // Shows no dialog: it keeps the name the panel offered and answers with the temporary
        // path. Both variables are captured by reference, so they must outlive the export.
        FilePicker::setSavePickerForTests([&](QString, QString offered) -> QCoro::Task<std::optional<QString>> {
            proposed = offered;
            co_return target;
        });
        const Json file = Json::parse(answer.toStdString());
        server().answerJson("GET", QStringLiteral("/accounts/a1/steam-guard/mafile"), file);
        const auto o = panel(steamAccount(true, false, false));
        QTRY_VERIFY(o->frame().primary.has_value());
        QSignalSpy done(o.get(), &SteamAccountObject::actionDone);
        // The export runs as a coroutine that is started here and not awaited; actionDone tells
        // when it has ended.
        launch(o->exportMaFile());
        QVERIFY(done.wait());
        QCOMPARE(proposed, name);
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The file is the server's Json written with an indent of two, not the raw bytes of the
        // reply.
        QCOMPARE(bytes, QByteArray::fromStdString(file.dump(2)));
        // Looks for the indented key itself, so the check does not rest on dump() alone.
        QVERIFY(bytes.contains("\n  \""));
        // The authenticator's secrets are the owner's alone.
        QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                        QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(Notices::currentText(), QString::fromUtf8(".maFile сохранён — храните его в надёжном месте"));
    }

    // The file goes to the server as it was read; one above the picker's limit never leaves.
    void importSendsTheFileUnchanged_data() {
        // The text that is not Json is still sent, so judging the content is left to the server.
        // The last row is 5 × 1024 × 1024 = 5,242,880 bytes, above the 1 MB that the notice names.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sent");
        QTest::newRow("authenticator file") << QByteArray(R"({"shared_secret":"abc","account_name":"me"})") << true;
        QTest::newRow("not json at all") << QByteArray("просто текст\n") << true;
        QTest::newRow("5 MB") << QByteArray(5 * 1024 * 1024, 'x') << false;
    }
    void importSendsTheFileUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.maFile"));
        {
            // The inner block closes the file on leaving it, so the bytes are on disk before the
            // picker hands out the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        bool picked = false;
        FilePicker::setPickerForTests([&]() -> QCoro::Task<std::optional<QString>> {
            picked = true;
            co_return path;
        });
        const QString importPath = QStringLiteral("/accounts/a1/steam-guard/import");
        server().answerJson("POST", importPath, Json::object());
        // A session without guard makes the import the main action, so the test can start it the
        // way a user does.
        const auto o = panel(steamAccount(false, true, false));
        QTRY_VERIFY(o->frame().primary.has_value());
        QCOMPARE(o->frame().primary->key, QStringLiteral("steam-import"));
        QSignalSpy done(o.get(), &SteamAccountObject::actionDone);
        o->frame().primary->run();
        QTRY_VERIFY(picked);
        if (sent) {
            QVERIFY(done.wait());
            const RecordedRequest* request = lastRequest(server(), "POST", importPath);
            QVERIFY(request);
            const Json body = Json::parse(request->body.toStdString());
            // The content travels as a Json string and is compared as bytes, which covers the
            // Cyrillic text and its final line break.
            QCOMPARE(QByteArray::fromStdString(body.value("mafileContent", "")), bytes);
            QCOMPARE(Notices::currentText(), QString::fromUtf8("Steam Guard подключён из .maFile"));
        } else {
            // The refusal is awaited through its notice and not through actionDone; only after
            // that does a count of zero prove that nothing was sent.
            QTRY_COMPARE(Notices::currentText(), QString::fromUtf8("Файл больше 1 МБ — это не тот файл"));
            QCOMPARE(requestsTo(server(), importPath), 0);
        }
    }

    // Disconnecting warns to keep the file first, then forgets the code and the confirmations.
    void disconnectForgetsTheCode() {
        const auto o = panel(steamAccount(true, false, false), Json::array({confirmation("c1", "Обмен с Бобом")}));
        QTRY_VERIFY(o->confirmations().has_value());
        // The clock pointer is tested first, because it may still be null while the panel is
        // reading.
        QTRY_VERIFY(o->clock() && o->clock()->code().has_value());
        server().answerJson("DELETE", QStringLiteral("/accounts/a1/steam-guard"), Json::object());
        // Replaced before disconnecting, so an account read that follows reports Steam as gone.
        // With the old answer such a read would bring the connected state back.
        server().answerJson("GET", QStringLiteral("/accounts"),
                            Json{{"accounts", Json::array({steamAccount(false, false, false)})}});
        QSignalSpy done(o.get(), &SteamAccountObject::actionDone);
        // Started without waiting for its end: the method stops at the dialog, which the lines
        // below have to answer first.
        launch(o->disconnectSteam());
        QTRY_VERIFY(dialogSays(QString::fromUtf8("Отключить Steam от «Основной»?")));
        QVERIFY(dialogSays(QString::fromUtf8("Сначала сохраните .maFile («⋯» → «Экспорт .maFile»)")));
        QVERIFY(pressDialogYes());
        QVERIFY(done.wait());
        QVERIFY(lastRequest(server(), "DELETE", QStringLiteral("/accounts/a1/steam-guard")));
        QTRY_VERIFY(showsText(o.get(), QString::fromUtf8("Бот не может передавать проданное.")));
        QVERIFY(!o->confirmations().has_value());
        QVERIFY(!shownChild<ObjRow>(o.get(), QStringLiteral("confirmation-c1")));
        // The clock object is still there after disconnecting and must have stopped, or it would
        // go on asking for codes of an account that has none.
        QVERIFY(!o->clock()->running());
    }
};

QUANDREL_TEST(TstSteamAccountObject);
#include "tst_steam_account_object.moc"

// The health object: the fixes of an issue by its type, account and fix, the order and look of
// the rows (urgent first and open), figures and subtitle by what is shown, the loading row and
// the all-well note, a refresh that keeps the rows, hiding one and all (confirmed, in parallel, a
// refusal brought back with its reason), starting a bot after the question, importing an
// authenticator file (its text in no log; a file too large refused before anything is sent), the
// heartbeat for operators only, and bad health entries.
#include <QTemporaryDir>
#include <QtTest>

#include "demo_answers.h"
#include "network_wait.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/health_object.h"
#include "overview_fixture.h"
#include "platform/file_picker.h"
#include "shell/cards/object_lines.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "widgets/operator/heartbeat_line.h"

using namespace quandrel;

namespace {

QString heU8(const char* text) { return QString::fromUtf8(text); }

QStringList fixKeys(const QList<HealthFix>& fixes) {
    QStringList keys;
    for (const HealthFix& f : fixes) keys << f.key;
    return keys;
}

// Everything the process logs while a test part runs.
QStringList gLogged;
QtMessageHandler gPrevious = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    gLogged << text;
    if (gPrevious) gPrevious(type, context, text);
}

}  // namespace

class TstHealthObject final : public QObject {
    Q_OBJECT
    test::OverviewFixture _f;
    QTemporaryDir _dir;

    HealthObject* shown(bool withAsk = true) {
        auto* o = new HealthObject(_f.live.get());
        _f.hostFor(o, withAsk);
        test::settleViews();
        return o;
    }
    static ObjRow* row(const QWidget* o, const QString& key) {
        return test::shownChild<ObjRow>(o, QStringLiteral("issue-") + key);
    }
    static QStringList rowKeys(const QWidget* o) {
        QStringList keys;
        for (ObjRow* r : test::shownChildren<ObjRow>(o, QString()))
            if (r->objectName().startsWith(QLatin1String("issue-"))) keys << r->objectName().mid(6);
        return keys;
    }
    static QAbstractButton* fix(const QWidget* o, const QString& key) {
        return test::shownChild<QAbstractButton>(o, key);
    }
    // The file the picker gives.
    QString fileOf(const QByteArray& bytes) {
        const QString path = _dir.filePath(QStringLiteral("guard.maFile"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return path;
    }
    static void pickerGives(std::optional<QString> path) {
        FilePicker::setPickerForTests([path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
    }

private Q_SLOTS:
    void init() {
        _f.up();
        _f.server().answerJson("POST", "/accounts/health/dismiss", Json::object());
    }
    void cleanup() {
        FilePicker::setPickerForTests({});
        _f.down();
    }

    void fixes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("account");
        QTest::addColumn<QString>("fixText");
        QTest::addColumn<bool>("canAsk");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("stopped bot") << "bot_stopped" << true << QString() << true
                                     << QStringList{"fix-start", "fix-ask", "fix-hide"};
        QTest::newRow("steam session") << "steam_session_relogin" << true << QString() << true
                                       << QStringList{"fix-steam", "fix-ask", "fix-account", "fix-hide"};
        QTest::newRow("relogin, move the authenticator")
            << "needs_relogin" << true << "move_authenticator" << false
            << QStringList{"fix-steam", "fix-mafile", "fix-account", "fix-hide"};
        QTest::newRow("no account") << "bot_stopped" << false << "move_authenticator" << true
                                    << QStringList{"fix-ask", "fix-hide"};
        QTest::newRow("no account, no ask") << "other" << false << QString() << false << QStringList{"fix-hide"};
        QTest::newRow("other with account") << "stale_listing" << true << QString() << false
                                            << QStringList{"fix-account", "fix-hide"};
    }
    void fixes() {
        QFETCH(QString, type);
        QFETCH(bool, account);
        QFETCH(QString, fixText);
        QFETCH(bool, canAsk);
        QFETCH(QStringList, keys);
        const QByteArray t = type.toUtf8();
        const QByteArray f = fixText.toUtf8();
        const ShownIssue issue = ShownIssue::of(
            test::issueJson(t.constData(), "warning", account ? "a1" : nullptr, "m", nullptr, f.isEmpty() ? nullptr : f.constData()));
        QCOMPARE(fixKeys(healthFixesOf(issue, canAsk)), keys);
    }

    // Without a label "аккаунт" stands in the account button and the start question.
    void missingLabel() {
        const QList<HealthFix> fixes = healthFixesOf(ShownIssue::of(test::issueJson("x", "warning", "a1", "m")), false);
        QCOMPARE(fixes.first().label, heU8("Аккаунт «аккаунт»"));
        _f.issues({test::issueJson("bot_stopped", "error", "a1", "Бот стоит")});
        HealthObject* o = shown();
        QVERIFY(!row(o, QStringLiteral("bot_stopped|a1|-"))->detail()->text().contains(heU8("аккаунт")));
        fix(o, QStringLiteral("fix-start"))->click();
        QTRY_COMPARE(test::confirmTitle(), heU8("Запустить бота на «аккаунт»?"));
        QVERIFY(test::answerConfirm(false));
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_f.server().count("POST", "/accounts/a1/start"), 0);
    }

    // Three issues, the urgent one listed last: drawn first, open, red; figures 1 and 2.
    void orderAndFigures() {
        _f.issues({test::issueJson("w1", "warning", "a", "one", "Main"), test::issueJson("w2", "info", nullptr, "two"),
                   test::issueJson("e", "error", "b", "three", "Spare")});
        HealthObject* o = shown();
        QCOMPARE(rowKeys(o), (QStringList{"e|b|-", "w1|a|-", "w2|-|-"}));
        QVERIFY(row(o, QStringLiteral("e|b|-"))->isOpen());
        QVERIFY(!row(o, QStringLiteral("w1|a|-"))->isOpen());
        QCOMPARE(row(o, QStringLiteral("e|b|-"))->detail()->text(), heU8("Spare · срочно"));
        QCOMPARE(row(o, QStringLiteral("w1|a|-"))->detail()->text(), QStringLiteral("Main"));
        QVERIFY(!row(o, QStringLiteral("w2|-|-"))->detail());
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.kind, QStringLiteral("health"));
        QCOMPARE(frame.figures.size(), 2);
        QCOMPARE(frame.figures[0].label, heU8("Срочно"));
        QCOMPARE(frame.figures[0].value, QStringLiteral("1"));
        QCOMPARE(frame.figures[0].color, objtone::danger);
        QCOMPARE(frame.figures[1].label, heU8("Проверить"));
        QCOMPARE(frame.figures[1].value, QStringLiteral("2"));
        QCOMPARE(frame.subtitle.value_or(QString()), heU8("нажмите на строку — исправить на месте"));
        QVERIFY(!frame.primary);
        QCOMPARE(frame.more.size(), 1);
        QCOMPARE(frame.more.first().label, heU8("Скрыть все на сутки"));
        QVERIFY(!frame.more.first().danger);
    }

    void shownStates_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("figures");
        QTest::addColumn<bool>("hideAll");
        QTest::newRow("not loaded") << 0 << false << heU8("Смотрю, что требует внимания…") << 0 << false;
        QTest::newRow("loaded, empty") << 0 << true << heU8("Всё в порядке: бот ничего не просит проверить.") << 0 << false;
        QTest::newRow("one") << 1 << true << QStringLiteral("m0") << 2 << false;
        QTest::newRow("two") << 2 << true << QStringLiteral("m1") << 2 << true;
        QTest::newRow("one before the first read") << 1 << false << QStringLiteral("m0") << 2 << false;
    }
    void shownStates() {
        QFETCH(int, count);
        QFETCH(bool, loaded);
        QFETCH(QString, text);
        QFETCH(int, figures);
        QFETCH(bool, hideAll);
        std::vector<Json> list;
        for (int i = 0; i < count; ++i) {
            const QByteArray type = "t" + QByteArray::number(i);
            const QByteArray message = "m" + QByteArray::number(i);
            list.push_back(test::issueJson(type.constData(), "warning", "a", message.constData()));
        }
        _f.issues(list, loaded);
        HealthObject* o = shown();
        QVERIFY2(test::showsText(o, text), qPrintable(test::shownTexts(o).join(u'|')));
        const DeskObject& frame = o->frame()->object();
        QCOMPARE(frame.figures.size(), figures);
        QCOMPARE(frame.subtitle.has_value(), count > 0);
        QCOMPARE(!frame.more.isEmpty(), hideAll);
        if (count > 0) QCOMPARE(frame.figures[0].color, objtone::positive);
    }

    // Hiding removes the row at once; a refusal brings it back and says why.
    void hideOne() {
        _f.issues({test::issueJson("t", "warning", "a", "m", nullptr, nullptr, "77")});
        _f.server().answer("POST", "/accounts/health/dismiss",
                           test::Reply::json(Json{{"error", "nope"}, {"message", "Сервер занят"}}, 409).after(100));
        HealthObject* o = shown();
        fix(o, QStringLiteral("fix-hide"))->click();
        QVERIFY(!row(o, QStringLiteral("t|a|77")));
        QTRY_VERIFY(row(o, QStringLiteral("t|a|77")));
        QCOMPARE(Notices::currentText(), heU8("Не получилось скрыть: Сервер занят"));
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", "/accounts/health/dismiss");
        QCOMPARE(sent->json()["assetId"], Json("77"));
        QCOMPARE(sent->json()["type"], Json("t"));
        // Accepted: hidden in this panel even though the next read still lists it.
        _f.server().answerJson("POST", "/accounts/health/dismiss", Json::object());
        QVERIFY(test::settle(o->hide(o->shown().first())).ok());
        _f.issues({test::issueJson("t", "warning", "a", "m", nullptr, nullptr, "77")});
        QVERIFY(!row(o, QStringLiteral("t|a|77")));
    }

    // Asked first; then every shown issue is sent at once and each refusal restores only its own.
    void hideAll() {
        _f.issues({test::issueJson("a", "warning", "x", "one"), test::issueJson("b", "error", "x", "two"),
                   test::issueJson("c", "warning", "x", "three")});
        _f.server().on("POST", "/accounts/health/dismiss", [](const test::RecordedRequest& r) {
            const bool refuse = r.json().value("type", std::string()) == "c";
            return test::Reply::json(Json::object(), refuse ? 500 : 200).after(200);
        });
        HealthObject* o = shown();
        const QList<ShownIssue> all = o->shown();
        auto asked = test::start(o->hideAll(all));
        QTRY_COMPARE(test::confirmTitle(), heU8("Скрыть все на сутки?"));
        QVERIFY(test::answerConfirm(false));
        QTRY_VERIFY(asked->done);
        QCOMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 0);
        auto hiding = test::start(o->hideAll(all));
        QVERIFY(test::answerConfirm(true));
        QTRY_COMPARE(_f.server().count("POST", "/accounts/health/dismiss"), 3);
        QVERIFY(!hiding->done);
        QTRY_VERIFY(hiding->done);
        QCOMPARE(rowKeys(o), QStringList{"c|x|-"});
    }

    void startBot() {
        _f.live->setAccounts({test::accountOf("a1", false)}, 0);
        Json started = Json::object();
        started["status"] = Json{{"running", true}};
        _f.server().answerJson("POST", "/accounts/a1/start", started);
        _f.server().answerJson("GET", "/accounts/health", Json{{"issues", Json::array()}});
        _f.issues({test::issueJson("bot_stopped", "error", "a1", "Бот стоит", "Main")});
        HealthObject* o = shown();
        QVERIFY(!fix(o, QStringLiteral("fix-account")));
        fix(o, QStringLiteral("fix-start"))->click();
        QTRY_COMPARE(test::confirmTitle(), heU8("Запустить бота на «Main»?"));
        QVERIFY(test::answerConfirm(true));
        QTRY_COMPARE(Notices::currentText(), heU8("Аккаунт «Main» запущен"));
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/start"), 1);
        QTRY_VERIFY(_f.server().count("GET", "/accounts/health") >= 1);
        // Refused: the failure's text alone.
        _f.server().answerJson("POST", "/accounts/a1/start", Json{{"error", "x"}, {"message", "Маркет не отвечает"}}, 409);
        Notices::hide();
        auto again = test::start(o->startBot(QStringLiteral("a1"), QStringLiteral("Main")));
        QVERIFY(test::answerConfirm(true));
        QTRY_VERIFY(again->done);
        QCOMPARE(Notices::currentText(), heU8("Маркет не отвечает"));
    }

    // The file's text goes to the server and nowhere else.
    void importMaFile() {
        const QByteArray secret = R"({"shared_secret":"c2VjcmV0LXNoYXJlZA==","account_name":"main"})";
        pickerGives(fileOf(secret));
        _f.server().answerJson("POST", "/accounts/a1/steam-guard/import", Json::object());
        _f.issues({test::issueJson("needs_relogin", "error", "a1", "m", "Main", "move_authenticator")});
        HealthObject* o = shown();
        gLogged.clear();
        gPrevious = qInstallMessageHandler(keepLog);
        fix(o, QStringLiteral("fix-mafile"))->click();
        QTRY_COMPARE(Notices::currentText(), heU8("Steam Guard подключён из .maFile"));
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", "/accounts/a1/steam-guard/import");
        QVERIFY(sent);
        QCOMPARE(QString::fromStdString(sent->json()["mafileContent"].get<std::string>()), QString::fromUtf8(secret));
        QTRY_VERIFY(_f.server().count("GET", "/accounts") >= 1);
        // Refused by the server: its words.
        _f.server().answerJson("POST", "/accounts/a1/steam-guard/import", Json{{"message", "Это не тот файл"}}, 400);
        QVERIFY(test::settle(o->importMaFile(QStringLiteral("a1"))).ok());
        QCOMPARE(Notices::currentText(), heU8("Это не тот файл"));
        qInstallMessageHandler(gPrevious);
        for (const QString& line : gLogged) QVERIFY2(!line.contains(QStringLiteral("c2VjcmV0")), qPrintable(line));
    }

    void importMaFileRefusedOrCancelled_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("notice");
        QTest::newRow("5 MB") << qint64(5 * 1024 * 1024) << false << heU8("Файл больше 1 МБ — это не тот файл");
        QTest::newRow("cancelled") << qint64(0) << true << QString();
    }
    void importMaFileRefusedOrCancelled() {
        QFETCH(qint64, size);
        QFETCH(bool, cancel);
        QFETCH(QString, notice);
        pickerGives(cancel ? std::nullopt : std::optional<QString>(fileOf(QByteArray(size, 'x'))));
        Notices::hide();
        _f.issues({test::issueJson("x", "warning", "a1", "m", "Main", "move_authenticator")});
        HealthObject* o = shown();
        QVERIFY(test::settle(o->importMaFile(QStringLiteral("a1"))).ok());
        QCOMPARE(Notices::currentText(), notice);
        QCOMPARE(_f.server().count("POST", "/accounts/a1/steam-guard/import"), 0);
    }

    void whatToDo() {
        _f.issues({test::issueJson("x", "warning", nullptr, "Что-то не так")});
        HealthObject* withAsk = shown(true);
        fix(withAsk, QStringLiteral("fix-ask"))->click();
        QCOMPARE(_f.asked, QStringList{heU8("что делать: Что-то не так")});
        HealthObject* without = shown(false);
        QVERIFY(!fix(without, QStringLiteral("fix-ask")));
        QVERIFY(fix(without, QStringLiteral("fix-hide")));
    }

    // "Войти в Steam" and the account button show those objects where objects open.
    void openers() {
        _f.issues({test::issueJson("steam_session_relogin", "error", "a1", "m", "Main")});
        auto* o = new HealthObject(_f.live.get());
        QList<ShownObject> shownObjects;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&](const ShownObject& s) { shownObjects << s; });
        auto* host = new InlineHost(services, o, _f.window());
        host->show();
        test::settleViews();
        fix(o, QStringLiteral("fix-steam"))->click();
        fix(o, QStringLiteral("fix-account"))->click();
        QTRY_COMPARE(shownObjects.size(), 2);
        QCOMPARE(shownObjects[0].title, heU8("Steam · Main"));
        QCOMPARE(shownObjects[0].line.id, QStringLiteral("steam-account"));
        QCOMPARE(shownObjects[0].line.title, heU8("Steam аккаунта «Main»"));
        QCOMPARE(shownObjects[1].title, heU8("Аккаунт «Main»"));
        QCOMPARE(shownObjects[1].line.id, QStringLiteral("account"));
    }

    void refresh() {
        _f.server().answerJson("GET", "/accounts/health",
                               Json{{"issues", Json::array({test::issueJson("new", "warning", "a", "fresh")})}});
        _f.issues({}, false);
        HealthObject* o = shown();
        auto refreshing = test::start(o->refresh());
        QVERIFY(o->busy());
        QVERIFY(o->frame()->object().busy);
        QTRY_VERIFY(refreshing->done);
        QVERIFY(!o->busy());
        QCOMPARE(rowKeys(o), QStringList{"new|a|-"});
        // Another refresh brings the same issue: its row stays the widget it was, open.
        const QPointer<ObjRow> kept = row(o, QStringLiteral("new|a|-"));
        QVERIFY(kept && kept->isOpen());
        auto again = test::start(o->refresh());
        QTRY_VERIFY(again->done);
        QCOMPARE(row(o, QStringLiteral("new|a|-")), kept.data());
    }

    void heartbeat_data() {
        QTest::addColumn<bool>("asOperator");
        QTest::addColumn<bool>("withIssue");
        QTest::newRow("user") << false << true;
        QTest::newRow("operator, no issues") << true << false;
        QTest::newRow("operator, an issue") << true << true;
    }
    void heartbeat() {
        QFETCH(bool, asOperator);
        QFETCH(bool, withIssue);
        _f.down();
        _f.up(asOperator);
        _f.server().answerJson("GET", "/admin/heartbeats", Json{{"rows", Json::array()}});
        _f.issues(withIssue ? std::vector<Json>{test::issueJson("x", "warning", "a", "m")} : std::vector<Json>{});
        HealthObject* o = shown();
        QCOMPARE(bool(test::shownChild<HeartbeatLine>(o, QString())), asOperator);
        if (asOperator) {
            QTRY_COMPARE(_f.server().count("GET", "/admin/heartbeats"), 1);
            // Kept across redraws: read once.
            _f.issues({});
            Q_EMIT _f.live->changed();
            QVERIFY(test::passRequestsUnderWay());
            QTRY_COMPARE(_f.server().count("GET", "/admin/heartbeats"), 1);
            QVERIFY(test::shownChild<HeartbeatLine>(o, QString()));
        }
    }

    // The section key opens this panel inside its object line.
    void registeredForItsKey() {
        const std::optional<InlineViewLine> line = deskObjectFor(QStringLiteral("health"), _f.live.get(), _f.panels._f->context());
        QVERIFY(line);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->title(), heU8("Внимание"));
        QVERIFY(qobject_cast<HealthObject*>(scope->panel()));
    }

    // The demo's issues: urgent first, the first one open with its fixes; the demo user is no
    // operator, so no heartbeat.
    void demo() {
        auto client = test::demoClient(QStringLiteral("https://demo.invalid"));
        ShellLive live(client, [client] { return client; });
        QVERIFY(test::settle(live.refresh()).ok());
        QVERIFY(live.issuesLoaded);
        auto* o = new HealthObject(&live);
        _f.hostFor(o);
        test::settleViews();
        QCOMPARE(o->shown().size(), 4);
        QVERIFY(o->shown()[0].urgent && o->shown()[1].urgent && !o->shown()[2].urgent);
        const QString first = o->shown()[0].key();
        QVERIFY(row(o, first)->isOpen());
        QCOMPARE(fixKeys(healthFixesOf(o->shown()[0], true)),
                 (QStringList{"fix-steam", "fix-mafile", "fix-ask", "fix-account", "fix-hide"}));
        QVERIFY(fix(o, QStringLiteral("fix-mafile")));
        QVERIFY(!test::shownChild<HeartbeatLine>(o, QString()));
        QCOMPARE(o->frame()->object().figures[0].value, QStringLiteral("2"));
    }

    void badEntries() {
        Json numbers = Json::object();
        numbers["type"] = Json::array({1, 2});
        numbers["accountId"] = 12;
        numbers["severity"] = "ERROR";
        numbers["message"] = Json::object();
        Json empty = Json::object();
        empty["accountId"] = "";
        empty["message"] = "<b>жирно</b>";
        _f.issues({Json(), Json("x"), Json::array({1}), Json::object(), numbers, empty});
        HealthObject* o = shown();
        QCOMPARE(o->shown().size(), 3);
        QCOMPARE(o->frame()->object().figures[0].value, QStringLiteral("0"));
        const ShownIssue n = o->shown()[1];
        QCOMPARE(n.key(), QStringLiteral("[1,2]|12|-"));
        QCOMPARE(n.message, QStringLiteral("{}"));
        // An empty account id offers no account fix.
        QCOMPARE(fixKeys(healthFixesOf(o->shown()[2], false)), QStringList{"fix-hide"});
        // Server words stay plain text.
        auto* title = o->findChild<ObjRow*>(QStringLiteral("issue-|-|-"))->findChild<QLabel*>(QStringLiteral("obj-row-title"));
        QVERIFY(title);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        // Two entries read to the same key: hiding one hides both, nothing crashes.
        QVERIFY(test::settle(o->hide(o->shown()[0])).ok());
        QCOMPARE(o->shown().size(), 1);
    }
};

QUANDREL_TEST(TstHealthObject);
#include "tst_health_object.moc"

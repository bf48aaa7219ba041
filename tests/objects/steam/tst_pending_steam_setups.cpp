// The card of Steam accounts waiting for their market account, against the fake server: which
// set-ups take a row and which none, each row's buttons and tap by its next step, one code open
// at a time, the list read again on a new counter (and the older server's single set-up), and
// the authenticator file's name.
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "objects/accounts/account_fixture.h"
#include "objects/framework/obj_pieces.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/pending_steam_setups.h"
#include "platform/notices.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString psU8(const char* text) { return QString::fromUtf8(text); }

const QString kListPath = QStringLiteral("/steam-setup/list");

Json psSetup(const char* id, const char* stage, Json extra = Json::object()) {
    Json o{{"id", id}, {"stage", stage}, {"accountName", std::string("steam_") + id}, {"guardOn", false},
           {"attached", false}, {"line", std::string("Строка ") + id}, {"next", nullptr}, {"maFile", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

QStringList psRowKeys(const QWidget* card) {
    QStringList out;
    for (const ObjRow* r : card->findChildren<ObjRow*>())
        if (r->isVisibleTo(card) && r->objectName().startsWith(QLatin1String("steam-setup-"))) out << r->objectName();
    return out;
}

QStringList psButtonKeys(const QWidget* card) {
    QStringList out;
    for (const ObjButton* b : card->findChildren<ObjButton*>())
        if (b->isVisibleTo(card)) out << b->objectName();
    return out;
}

QFileDialog* psSaveDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

}  // namespace

class TstPendingSteamSetups final : public QObject {
    Q_OBJECT
    AccountPanels _p;
    std::vector<QString> _added;

    FakeServer& server() { return _p.server(); }
    void answerList(std::vector<Json> setups) {
        Json list = Json::array();
        for (Json& s : setups) list.push_back(std::move(s));
        server().answerJson("GET", kListPath, Json{{"setups", list}});
    }
    std::unique_ptr<PendingSteamSetups> card(QWidget* parent = nullptr) {
        auto c = std::make_unique<PendingSteamSetups>([this](const SteamSetupView& v) { _added.push_back(v.id()); });
        c->setParent(parent ? parent : _p._host.get());
        QSignalSpy read(c.get(), &PendingSteamSetups::settled);
        c->show();
        if (!read.wait(10000)) qWarning("the list was not read");
        settleViews();
        return c;
    }

private Q_SLOTS:
    void initTestCase() { SignedInPanels::prepareOnce(); }
    void init() {
        _p.up();
        _added.clear();
        CodeClock::setTickMsForTests(3'600'000);
        server().answerJson("GET", QStringLiteral("/steam-setup/code"), Json{{"code", "K7V2Q"}, {"expiresInSeconds", 24}});
    }
    void cleanup() {
        CodeClock::setTickMsForTests(0);
        _p.down();
    }

    void whichTakeARow_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty") << QByteArray("[]") << QStringList{};
        QTest::newRow("attached only")
            << QByteArray(R"([{"id":"s1","stage":"attached","accountName":"a","attached":true}])") << QStringList{};
        QTest::newRow("stage none, no name") << QByteArray(R"([{"id":"s1","stage":"none"}])") << QStringList{};
        QTest::newRow("stage none, blank name")
            << QByteArray(R"([{"id":"s1","stage":"none","accountName":"  "}])") << QStringList{};
        QTest::newRow("stage none with a name, then ready")
            << QByteArray(R"([{"id":"s1","stage":"none","accountName":"a"},{"id":"s2","stage":"guard_ready"}])")
            << QStringList{"steam-setup-s1", "steam-setup-s2"};
    }
    void whichTakeARow() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, rows);
        server().answerJson("GET", kListPath, Json{{"setups", Json::parse(list.toStdString())}});
        const auto c = card();
        QCOMPARE(psRowKeys(c.get()), rows);
        if (rows.isEmpty()) QCOMPARE(c->sizeHint().height() > 0, false);
    }

    void rowsByTheirNextStep_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("tapOpens");
        QTest::addColumn<bool>("onlyCopy");
        QTest::newRow("add the market account")
            << QByteArray(R"({"id":"a4","stage":"guard_ready","accountName":"alexey_cases","guardOn":true,
                             "next":"add_market_account","canForget":false,"maFile":true,"line":"Осталось добавить"})")
            << psU8("Steam alexey_cases · ещё не аккаунт маркета")
            << QStringList{"steam-setup-add-a4", "steam-setup-code-a4", "steam-setup-mafile-a4"} << false << true;
        QTest::newRow("finish Steam")
            << QByteArray(R"({"id":"b8","stage":"signed_in","accountName":"alexey_new","next":"finish_steam",
                             "line":"Аутентификатор не создан"})")
            << psU8("Steam alexey_new · ещё не аккаунт маркета") << QStringList{"steam-setup-finish-b8"} << true
            << false;
        QTest::newRow("no name, session only")
            << QByteArray(R"({"id":"c1","stage":"session_only","line":"Сессия"})")
            << psU8("Steam-аккаунт · ещё не аккаунт маркета") << QStringList{} << false << false;
    }
    void rowsByTheirNextStep() {
        QFETCH(QByteArray, setup);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(bool, tapOpens);
        QFETCH(bool, onlyCopy);
        const Json one = Json::parse(setup.toStdString());
        answerList({one});
        std::optional<ShownObject> shown;
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([&shown](const ShownObject& s) { shown = s; });
        auto* inside = new QWidget;
        InlineHost host(services, inside);
        host.setParent(_p._host.get());
        host.show();
        const auto c = card(inside);
        const QString id = QString::fromStdString(one.at("id").get<std::string>());
        auto* row = shownChild<ObjRow>(c.get(), QStringLiteral("steam-setup-") + id);
        QVERIFY(row);
        QVERIFY(showsText(c.get(), title));
        QVERIFY(showsText(c.get(), QString::fromStdString(one.at("line").get<std::string>())));
        QCOMPARE(psButtonKeys(c.get()), buttons);
        QCOMPARE(bool(shownChild<QWidget>(c.get(), QStringLiteral("steam-setup-only-copy-") + id)), onlyCopy);
        row->tap();
        QTRY_VERIFY(!tapOpens || shown.has_value());
        if (tapOpens) {
            QCOMPARE(shown->line.id, QStringLiteral("steam-first"));
            QCOMPARE(shown->title, psU8("Начать со Steam"));
            shown.reset();
            shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-finish-") + id)->click();
            QTRY_VERIFY(shown.has_value());
            QCOMPARE(shown->line.id, QStringLiteral("steam-first"));
        } else {
            QCoreApplication::processEvents();
            QVERIFY(!shown);
        }
        if (auto* add = shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-add-") + id)) {
            add->click();
            QCOMPARE(_added, std::vector<QString>{id});
        }
        host.setParent(nullptr);
    }

    // The rows are kept: a read of the same list keeps them all; a code opened under one set-up,
    // or its line changed, makes only its row anew.
    void rowsAreKept_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("the same list read again") << QStringLiteral("same");
        QTest::newRow("a code opened") << QStringLiteral("code");
        QTest::newRow("a changed line") << QStringLiteral("line");
    }
    void rowsAreKept() {
        QFETCH(QString, change);
        const Json guard{{"guardOn", true}};
        answerList({psSetup("s1", "guard_ready", guard), psSetup("s2", "guard_ready", guard)});
        const auto c = card();
        const auto rowOf = [&c](const char* id) {
            return shownChild<ObjRow>(c.get(), QStringLiteral("steam-setup-") + QLatin1String(id));
        };
        const QPointer<ObjRow> s1 = rowOf("s1"), s2 = rowOf("s2");
        QVERIFY(s1 && s2);
        if (change == QLatin1String("code")) {
            shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s1"))->click();
        } else {
            Json first = psSetup("s1", "guard_ready", guard);
            if (change == QLatin1String("line")) first["line"] = "Новая строка";
            answerList({first, psSetup("s2", "guard_ready", guard)});
            QSignalSpy read(c.get(), &PendingSteamSetups::settled);
            c->setReloadCounter(1);
            QVERIFY(read.wait(10000));
        }
        settleViews();
        QCOMPARE(rowOf("s1") == s1.data(), change == QLatin1String("same"));
        QCOMPARE(rowOf("s2"), s2.data());
        QCOMPARE(psRowKeys(c.get()), (QStringList{"steam-setup-s1", "steam-setup-s2"}));
    }

    // One code at a time: the second setup's button moves the one view under it.
    void oneCodeOpen() {
        answerList({psSetup("s1", "guard_ready", Json{{"guardOn", true}}), psSetup("s2", "guard_ready", Json{{"guardOn", true}})});
        const auto c = card();
        const auto views = [&c] {
            QStringList out;
            for (const CodeView* v : shownChildren<CodeView>(c.get(), QString())) out << v->objectName();
            return out;
        };
        QVERIFY(views().isEmpty());
        QVERIFY(!c->clock());
        shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s1"))->click();
        QCOMPARE(views(), QStringList{"steam-setup-code-view-s1"});
        QVERIFY(c->clock()->running());
        QCOMPARE(shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s1"))->text(), psU8("Скрыть код"));
        QTRY_VERIFY(showsText(c.get(), QStringLiteral("K7V2Q")));
        QVERIFY(showsPart(c.get(), psU8("Этот код — для входа в этот Steam, например на ")));
        shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s2"))->click();
        QCOMPARE(views(), QStringList{"steam-setup-code-view-s2"});
        QCOMPARE(c->codeShownFor().value_or(QString()), QStringLiteral("s2"));
        QVERIFY(c->clock()->running());
        QCOMPARE(shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s1"))->text(), psU8("Код Steam Guard"));
        shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-code-s2"))->click();
        QVERIFY(views().isEmpty());
        QVERIFY(!c->clock()->running());
        QTRY_COMPARE(server().count("GET", QStringLiteral("/steam-setup/code")), 1);
    }

    // A new counter reads again; the same one does not; a failed read keeps the rows.
    void readAgainOnANewCounter() {
        answerList({psSetup("s1", "signed_in")});
        const auto c = card();
        QCOMPARE(psRowKeys(c.get()), QStringList{"steam-setup-s1"});
        c->setReloadCounter(0);
        QTRY_COMPARE(server().count("GET", kListPath), 1);
        answerList({psSetup("s1", "signed_in"), psSetup("s2", "signed_in")});
        QSignalSpy read(c.get(), &PendingSteamSetups::settled);
        c->setReloadCounter(1);
        QVERIFY(read.wait(10000));
        QCOMPARE(psRowKeys(c.get()), (QStringList{"steam-setup-s1", "steam-setup-s2"}));
        server().answerJson("GET", kListPath, Json{{"message", "занят"}}, 500);
        c->setReloadCounter(2);
        QVERIFY(read.wait(10000));
        QCOMPARE(psRowKeys(c.get()), (QStringList{"steam-setup-s1", "steam-setup-s2"}));
    }

    // A server without the list gives its one set-up in the status.
    void olderServerSingleSetup() {
        server().answerJson("GET", kListPath, Json::object(), 404);
        server().answerJson("GET", QStringLiteral("/steam-setup"),
                            Json{{"stage", "signed_in"}, {"accountName", "alexey_new"}, {"next", "finish_steam"},
                                 {"line", "Аутентификатор не создан"}});
        const auto c = card();
        QCOMPARE(c->pending().size(), std::size_t(1));
        QVERIFY(showsText(c.get(), psU8("Steam alexey_new · ещё не аккаунт маркета")));
    }

    void maFileName_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("steam id") << QByteArray(R"({"steamid":"76561198533310042"})") << "76561198533310042.maFile";
        QTest::newRow("no steam id") << QByteArray(R"({"account_name":"x"})") << "steam.maFile";
    }
    void maFileName() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        const Json json = Json::parse(file.toStdString());
        answerList({psSetup("s1", "guard_ready", Json{{"maFile", true}})});
        server().answerJson("GET", QStringLiteral("/steam-setup/mafile"), json);
        const auto c = card();
        shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-mafile-s1"))->click();
        QVERIFY(c->saving());
        QTRY_VERIFY(!shownChild<ObjButton>(c.get(), QStringLiteral("steam-setup-mafile-s1"))->reacts());
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = psSaveDialog()));
        QCOMPARE(dialog->windowTitle(), psU8("Экспорт .maFile"));
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), name);
        QTemporaryDir dir;
        dialog->selectFile(dir.filePath(name));
        QSignalSpy done(c.get(), &PendingSteamSetups::settled);
        static_cast<QDialog*>(dialog)->accept();
        QVERIFY(done.wait(10000));
        QVERIFY(!c->saving());
        QVERIFY(QFileInfo::exists(dir.filePath(name)));
        QCOMPARE(Notices::currentText(), psU8(".maFile сохранён — храните его в надёжном месте"));
    }
};

QUANDREL_TEST(TstPendingSteamSetups);
#include "tst_pending_steam_setups.moc"

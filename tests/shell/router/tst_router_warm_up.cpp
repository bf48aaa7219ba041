// The idle warm-up of the rule chain: it leaves the first typed request nothing to compile, and
// it sends nothing to the server.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "network_wait.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/router_warm_up.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

// Both pattern checks compare the size of the shared pattern cache before and after a request. The
// server check counts the requests that the fixture's server recorded.
class TstRouterWarmUp final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    AppLocalizationsRu _ru;

    // The warm-up and the request get the same section list, so a cache that grew cannot be put
    // down to differing sections.
    [[nodiscard]] QList<ShellApp> warmSections() const { return shellApps(_ru, true, std::nullopt); }

private Q_SLOTS:
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // Requests as people type them first; none may find a pattern the warm-up left uncompiled.
    void firstRequestsFindTheirPatterns_data() {
        QTest::addColumn<QString>("request");
        QTest::newRow("greeting") << QStringLiteral("привет");
        QTest::newRow("sales today") << QStringLiteral("сколько продал сегодня");
        QTest::newRow("skin price") << QStringLiteral("сколько стоит AWP Asiimov");
        QTest::newRow("balance") << QStringLiteral("покажи баланс");
        QTest::newRow("english") << QStringLiteral("what is locked");
        // This is "привет" typed with the English layout switched on.
        QTest::newRow("wrong layout") << QStringLiteral("ghbdtn");
        QTest::newRow("two asks") << QStringLiteral("продажи за неделю и что в локе");
    }
    void firstRequestsFindTheirPatterns() {
        QFETCH(QString, request);
        const QList<ShellApp> sections = warmSections();
        warmUpRouter(_f.live.get(), sections);
        // The count is read after the warm-up and compared with itself later, since the cache may
        // already hold patterns from earlier tests in the same process.
        const int compiled = Patterns::cacheSize();
        OracleMemory memory;
        (void)understandAll(request, _f.live.get(), sections, memory);
        QCOMPARE(Patterns::cacheSize(), compiled);
    }

    // In chat-only mode the object and trading words read too, over the accounts the store holds.
    void chatOnlyWordsFindTheirPatterns_data() {
        QTest::addColumn<QString>("request");
        QTest::newRow("account keys") << QString::fromUtf8("ключи main 2");
        QTest::newRow("payment password") << QString::fromUtf8("платёжный пароль");
        QTest::newRow("a section") << QString::fromUtf8("покажи баланс");
        QTest::newRow("a deal kind") << QString::fromUtf8("сделки перед ростом");
        QTest::newRow("a fold") << QString::fromUtf8("путь денег");
    }
    void chatOnlyWordsFindTheirPatterns() {
        QFETCH(QString, request);
        // The mode and the accounts are set before warmUpRouter runs, because the warm-up has to
        // see the same state that the request will be read in.
        _f.scope->scope->get<ChatOnlyMode>().set(true);
        MarketAccount main = liveAccount("a1", true);
        main.label = QStringLiteral("Main");
        MarketAccount second = liveAccount("a2", true);
        // One label is the beginning of the other, and the request "ключи main 2" writes it in
        // lower case.
        second.label = QStringLiteral("Main 2");
        _f.live->setAccounts({main, second}, 0);
        const QList<ShellApp> sections = warmSections();
        warmUpRouter(_f.live.get(), sections);
        const int compiled = Patterns::cacheSize();
        OracleMemory memory;
        (void)understandAll(request, _f.live.get(), sections, memory);
        QCOMPARE(Patterns::cacheSize(), compiled);
    }

    void touchesNoServer() {
        // The fallback answers a request with an empty object, so a stray one would be recorded
        // and counted below.
        _f.server().setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        warmUpRouter(_f.live.get(), warmSections());
        QVERIFY(test::passRequestsUnderWay());  // a request the warm-up started has arrived by now
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(int(_f.server().requests().size()), 0);
    }
};

QUANDREL_TEST(TstRouterWarmUp);
#include "tst_router_warm_up.moc"

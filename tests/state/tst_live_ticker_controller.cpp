/*
 * Feeds parsed events straight into the live ticker controller, with no server or socket, and
 * checks the lines it keeps. Each test has a scope of its own, so lines, account lookup and
 * language do not carry over to the next. A line depends on what the scope holds: the lookup gives
 * the account's label and currency, and the locale gives the text. An event either becomes one
 * line at the front or is dropped without an error, and a sale may also tap.
 */
#include <QtTest>

#include "platform/haptics.h"
#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "state/live_ticker_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json ev(const char* text) { return Json::parse(text); }
}  // namespace

class LiveTickerControllerTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventsBecomeLinesNewestFirst() {
        test::ScopeFixture f;
        auto& ticker = f.scope->get<LiveTickerController>();
        // Knows a1 alone, so the event for zz below has to take the path for an unknown account.
        ticker.setAccountLookup([](const QString& id) -> std::optional<LiveTickerController::AccountRef> {
            if (id == QLatin1String("a1")) return LiveTickerController::AccountRef{QStringLiteral("Основной"), "USD"};
            return std::nullopt;
        });
        QSignalSpy changed(&ticker, &Holder::changed);
        ticker.handleEvent(ev(R"j({"type":"status","accountId":"a1","running":true})j"));
        ticker.handleEvent(ev(R"j({"type":"priceChange","accountId":"zz","marketHashName":"AWP | Asiimov (Field-Tested)","from":150000,"to":149000,"competitor":148900})j"));
        // One notice for each event that adds a line.
        QCOMPARE(changed.count(), 2);
        // Index 0 is the event handled last, here the price change.
        const auto& lines = ticker.events();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].accountLabel, QStringLiteral("?"));  // unknown account: roubles, "?"
        QVERIFY(lines[0].entry.message.contains(QStringLiteral("₽")));
        QCOMPARE(lines[1].accountLabel, QStringLiteral("Основной"));
        // No language was set in this scope, and the text comes out in Russian.
        QCOMPARE(lines[1].entry.message, QStringLiteral("Бот запущен"));
    }

    void eventsWithoutATextTypeOrWithABadAccountAddNothing() {
        test::ScopeFixture f;
        auto& ticker = f.scope->get<LiveTickerController>();
        ticker.handleEvent(ev(R"j({"message":"no type"})j"));
        ticker.handleEvent(ev(R"j({"type":5})j"));
        // The type is a proper text here, so it is the numeric accountId alone that rejects the
        // event. A null accountId, as further down, is accepted.
        ticker.handleEvent(ev(R"j({"type":"log","accountId":12,"message":"x"})j"));
        ticker.handleEvent(ev(R"([1,2])"));
        QVERIFY(ticker.events().isEmpty());
        // Every other text type is a line, shown as the event itself when it has no rule.
        ticker.handleEvent(ev(R"j({"type":"healthAlert","accountId":null,"text":"ok"})j"));
        QCOMPARE(ticker.events().size(), 1);
        QCOMPARE(ticker.events()[0].entry.type, QStringLiteral("healthAlert"));
    }

    void keepsTheNewest150() {
        test::ScopeFixture f;
        auto& ticker = f.scope->get<LiveTickerController>();
        for (int i = 0; i < 160; ++i)
            ticker.handleEvent(Json{{"type", "log"}, {"message", QStringLiteral("line %1").arg(i).toStdString()}});
        QCOMPARE(ticker.events().size(), LiveTickerController::kMaxEvents);
        QCOMPARE(ticker.events().first().entry.message, QStringLiteral("line 159"));
        QCOMPARE(ticker.events().last().entry.message, QStringLiteral("line 10"));
    }

    // Every event is a line; only a sale taps, and only while haptics are on.
    void saleTapsOnlyWithHapticsOn_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<bool>("haptics");
        QTest::addColumn<int>("taps");
        QTest::newRow("sale, haptics on") << QByteArray(R"j({"type":"soldItems","accountId":"a1","items":[]})j") << true << 1;
        QTest::newRow("sale, haptics off") << QByteArray(R"j({"type":"soldItems","accountId":"a1","items":[]})j") << false << 0;
        QTest::newRow("other event, haptics on") << QByteArray(R"j({"type":"status","running":true})j") << true << 0;
        // An event with no text of its own still makes a line.
        QTest::newRow("message, haptics on") << QByteArray(R"j({"type":"message"})j") << true << 0;
    }
    void saleTapsOnlyWithHapticsOn() {
        QFETCH(QByteArray, event);
        QFETCH(bool, haptics);
        QFETCH(int, taps);
        test::ScopeFixture f;
        f.scope->get<HapticsHolder>().set(haptics);
        QList<HapticImpact> felt;
        // The sink is static and outlives the scope, while the lambda refers to a list local to
        // this test.
        Haptics::setSink([&felt](HapticImpact i) { felt << i; });
        auto& ticker = f.scope->get<LiveTickerController>();
        ticker.handleEvent(ev(event.constData()));
        // Taken off before the checks, because a failing check returns at once and would leave the
        // sink pointing at a list that is gone.
        Haptics::setSink({});
        // Holds in all rows, the sale without haptics included: the switch affects the tap and not
        // the line.
        QCOMPARE(ticker.events().size(), 1);
        QCOMPARE(felt.size(), taps);
        if (taps) QCOMPARE(felt.first(), HapticImpact::light);
    }

    void followsTheLanguage() {
        test::ScopeFixture f;
        // Set before the event is handled, so the line gets its text in English from the start.
        f.scope->get<LocaleHolder>().set(QStringLiteral("en"));
        auto& ticker = f.scope->get<LiveTickerController>();
        ticker.handleEvent(ev(R"j({"type":"status","running":false})j"));
        QCOMPARE(ticker.events()[0].entry.message, QStringLiteral("Bot stopped"));
    }
};

QUANDREL_TEST(LiveTickerControllerTest);
#include "tst_live_ticker_controller.moc"

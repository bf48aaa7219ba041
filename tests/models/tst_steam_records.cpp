#include <QtTest>

#include "models/steam_records.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;

namespace {

std::optional<SteamSetupView> viewOf(const QByteArray& text) {
    try {
        return SteamSetupView::fromJson(jsonOf(text));
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

}  // namespace

class TstSteamRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setupViewFromAnEmptyObject() {
        const auto v = viewOf("{}");
        QVERIFY(v);
        QVERIFY(v->id().isEmpty());
        QCOMPARE(v->stage(), QString("none"));
        QVERIFY(!v->accountName() && !v->next());
        QVERIFY(v->line().isEmpty());
        QVERIFY(v->canForget());
        QVERIFY(!v->guardOn() && !v->attached() && !v->maFile());
        QVERIFY(!v->ready() && !v->pending());
    }

    // Texts must be texts when present; the flags are only compared (with true, or canForget with false).
    void setupViewKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("id a number") << QByteArray(R"({"id":5})") << false;
        QTest::newRow("stage a number") << QByteArray(R"({"stage":1})") << false;
        QTest::newRow("line a list") << QByteArray(R"({"line":[]})") << false;
        QTest::newRow("steamId a number, not kept") << QByteArray(R"({"steamId":76561198})") << false;
        QTest::newRow("waiting a flag, not kept") << QByteArray(R"({"waiting":true})") << false;
        QTest::newRow("hold a number") << QByteArray(R"({"tradeHoldUntil":5})") << false;
        QTest::newRow("hold a text that is no time") << QByteArray(R"({"tradeHoldUntil":"soon"})") << true;
        QTest::newRow("flags of any kind") << QByteArray(R"({"guardOn":1,"attached":"yes","maFile":{},"sessionOnly":2})")
                                           << true;
        QTest::newRow("nulls") << QByteArray(R"({"id":null,"stage":null,"accountName":null,"steamId":null})") << true;
    }
    void setupViewKinds() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QCOMPARE(viewOf(json).has_value(), readable);
    }

    void setupViewFlags_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("canForget");
        QTest::addColumn<bool>("guardOn");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("pending");
        QTest::newRow("canForget as text no") << QByteArray(R"({"canForget":"no"})") << true << false << false << false;
        QTest::newRow("canForget false") << QByteArray(R"({"canForget":false})") << false << false << false << false;
        QTest::newRow("guardOn as 1") << QByteArray(R"({"guardOn":1})") << true << false << false << false;
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready","guardOn":true})") << true << true << true
                                     << true;
        QTest::newRow("session only") << QByteArray(R"({"stage":"session_only"})") << true << false << true << true;
        QTest::newRow("signed in") << QByteArray(R"({"stage":"signed_in"})") << true << false << false << true;
        QTest::newRow("only a name") << QByteArray(R"({"accountName":" alexey "})") << true << false << false << true;
        QTest::newRow("a blank name") << QByteArray(R"({"accountName":"  "})") << true << false << false << false;
        QTest::newRow("attached") << QByteArray(R"({"stage":"guard_ready","attached":true,"accountName":"a"})") << true
                                  << false << false << false;
    }
    void setupViewFlags() {
        QFETCH(QByteArray, json);
        QFETCH(bool, canForget);
        QFETCH(bool, guardOn);
        QFETCH(bool, ready);
        QFETCH(bool, pending);
        const auto v = viewOf(json);
        QVERIFY(v);
        QCOMPARE(v->canForget(), canForget);
        QCOMPARE(v->guardOn(), guardOn);
        QCOMPARE(v->ready(), ready);
        QCOMPARE(v->pending(), pending);
    }

    void setupListSkipsWhatIsNoObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("a list") << QByteArray(R"([{"id":"a"}])") << QStringList();
        QTest::newRow("no setups") << QByteArray("{}") << QStringList();
        QTest::newRow("setups a text") << QByteArray(R"({"setups":"a"})") << QStringList();
        QTest::newRow("mixed entries") << QByteArray(R"({"setups":[1,{"id":"a"},null,{"id":"b","line":"x"}]})")
                                       << QStringList{"a", "b"};
    }
    void setupListSkipsWhatIsNoObject() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        QStringList read;
        for (const SteamSetupView& v : SteamSetupView::listFrom(jsonOf(json))) read << v.id();
        QCOMPARE(read, ids);
    }

    void statusReadsTheKeysTheViewsUse() {
        const SteamSetupStatus s = SteamSetupStatus::fromJson(jsonOf(R"({"stage":"attached","accountName":"alexey_trades",
            "steamId":"76561198412345678","guardEnabledAt":"2026-09-14T12:20:00.000Z","attachedAccountId":"acc-7f3a-main",
            "tradeHoldUntil":"2026-10-01T09:00:00Z","authenticatorOnSteam":true,
            "setups":[{"id":"s1","stage":"guard_ready"}]})"));
        QCOMPARE(s.stage(), QString("attached"));
        QCOMPARE(s.accountName().value_or(""), QString("alexey_trades"));
        QCOMPARE(s.steamId().value_or(""), QString("76561198412345678"));
        QVERIFY(s.guardEnabled());
        QCOMPARE(s.attachedAccountId().value_or(""), QString("acc-7f3a-main"));
        QCOMPARE(s.tradeHoldUntil().value_or(QDateTime()), QDateTime(QDate(2026, 10, 1), QTime(9, 0), Qt::UTC));
        QVERIFY(s.authenticatorOnSteam());
        QCOMPARE(s.setups().size(), size_t(1));
        QVERIFY(s.setups().front().ready());
    }

    // The status reads whatever object comes: other kinds count as missing.
    void statusIsLenient_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("guardEnabled");
        QTest::addColumn<bool>("hold");
        QTest::newRow("empty") << QByteArray("{}") << "none" << false << false;
        QTest::newRow("other kinds") << QByteArray(R"({"stage":5,"accountName":1,"tradeHoldUntil":7,
                                                   "authenticatorOnSteam":"true","setups":"x"})")
                                     << "none" << false << false;
        QTest::newRow("hold no time") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"soon"})")
                                      << "guard_ready" << false << false;
        QTest::newRow("guard null") << QByteArray(R"({"guardEnabledAt":null})") << "none" << false << false;
        QTest::newRow("guard of any kind") << QByteArray(R"({"guardEnabledAt":1})") << "none" << true << false;
    }
    void statusIsLenient() {
        QFETCH(QByteArray, json);
        QFETCH(QString, stage);
        QFETCH(bool, guardEnabled);
        QFETCH(bool, hold);
        const SteamSetupStatus s = SteamSetupStatus::fromJson(jsonOf(json));
        QCOMPARE(s.stage(), stage);
        QCOMPARE(s.guardEnabled(), guardEnabled);
        QCOMPARE(s.tradeHoldUntil().has_value(), hold);
        QVERIFY(!s.accountName() && !s.authenticatorOnSteam() && s.setups().empty());
    }

    // The set-ups inside follow their own rules: one that does not read fails the whole answer.
    void statusFailsOnASetupThatDoesNotRead() {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SteamSetupView::listFrom(jsonOf(R"({"setups":[{"id":1}]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 (void)SteamSetupStatus::fromJson(jsonOf(R"({"stage":"guard_ready","setups":[{"stage":2}]})")));
    }
};

QUANDREL_TEST(TstSteamRecords);
#include "tst_steam_records.moc"

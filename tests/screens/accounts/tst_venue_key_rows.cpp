// An account's key rows and the venue key dialog against the loopback server: what each key
// state reads, the buttons it offers, a blank key sending nothing, one request for two presses,
// a refusal under the field, and the saved notice after the reload.
#include <QtTest>
#include <QLineEdit>

#include "accounts_test_support.h"
#include "screens/accounts/venue_keys.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

class TstVenueKeyRows final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

private Q_SLOTS:
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        _w->signIn(false);
    }
    void cleanup() { _w.reset(); }

    void rowTexts_data() {
        QTest::addColumn<QString>("venue");  // market, aim, waxpeer, lis
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::addColumn<bool>("removable");
        QTest::newRow("market refused") << "market" << QByteArray(R"({"marketKey":{"working":false}})")
                                        << "Маркет отвергает ключ market.csgo.com — замените его, без него аккаунт не торгует"
                                        << false << false;
        QTest::newRow("market unknown") << "market" << QByteArray("{}")
                                        << "Ключ market.csgo.com подключён — бот торгует с этим ключом" << true << false;
        QTest::newRow("aim missing") << "aim" << QByteArray(R"({"aimMarketKey":{"configured":false}})")
                                     << "Ключ aim.market не добавлен" << false << false;
        QTest::newRow("waxpeer unknown state, balance")
            << "waxpeer" << QByteArray(R"({"waxpeerKey":{"configured":true,"balanceUsd":12.5}})")
            << "Ключ waxpeer подключён — покупки waxpeer считаются по точной цене · баланс $12.50" << true << true;
        QTest::newRow("waxpeer failing") << "waxpeer" << QByteArray(R"({"waxpeerKey":{"configured":true,"working":false,"balanceUsd":0}})")
                                         << "Ключ waxpeer перестал работать — замените его" << false << true;
        QTest::newRow("aim zero balance") << "aim" << QByteArray(R"({"aimMarketKey":{"configured":true,"working":true,"balanceUsd":0}})")
                                          << "Ключ aim.market подключён — цены и покупки aim.market учитываются · баланс $0.00"
                                          << true << true;
        QTest::newRow("lis missing") << "lis" << QByteArray("{}")
                                     << "Ключ lis-skins не добавлен — цены закупки по оценке рынка" << false << false;
        QTest::newRow("lis balance") << "lis" << QByteArray(R"({"lisSkinsKey":{"configured":true,"balanceUsd":184.37}})")
                                     << "Ключ lis-skins подключён — цены закупки по вашим покупкам · баланс на lis-skins $184.37"
                                     << true << true;
    }
    void rowTexts() {
        QFETCH(QString, venue);
        QFETCH(QByteArray, keys);
        QFETCH(QString, text);
        QFETCH(bool, good);
        QFETCH(bool, removable);
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"), Json::parse(keys.toStdString()))}));
        const VenueKeySpec* spec = venue == "market" ? &marketKeySpec()
                                   : venue == "aim"  ? &aimMarketKeySpec()
                                   : venue == "waxpeer" ? &waxpeerKeySpec()
                                                        : nullptr;
        VenueKeyRow row(_w->world.context(), "acc-1", spec);
        row.show();
        QCOMPARE(row.text(), text);
        const MarketAccount& a = _w->accounts().state().accounts.front();
        QCOMPARE(spec ? venueKeyGood(*spec, a) : lisSkinsKeyGood(a), good);
        QCOMPARE(row.removeButton()->isVisibleTo(&row), removable);
        const bool configured = spec ? spec->isConfigured(a) : a.lisSkinsConfigured;
        QCOMPARE(row.editButton()->text(), configured ? QString("Заменить") : QString("Добавить"));
    }

    void rowTakesNoRoomWithoutItsAccount() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        QWidget host;
        auto* row = new VenueKeyRow(_w->world.context(), "acc-other", &waxpeerKeySpec(), &host);
        host.show();
        QVERIFY(!row->isVisible());
    }

    // A key of blanks sends nothing; two presses send one request; the notice follows the reload.
    void dialogSavesOnceAndNoticesAfterTheReload() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        _w->server().answer("POST", "/accounts/acc-1/waxpeer-key", heldReply("key"));
        QWidget from;
        const MarketAccount account = _w->accounts().state().accounts.front();
        auto shown = start(showVenueKeyDialog(_w->world.context(), QPointer<QWidget>(&from), account, waxpeerKeySpec()));
        VenueKeyDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = visibleWidget<VenueKeyDialog>("venue-key-dialog")) != nullptr);
        QCOMPARE(dialog->field()->echoMode(), QLineEdit::Password);
        dialog->field()->setText("   ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!dialog->busy());
        QCOMPARE(_w->server().count("POST", "/accounts/acc-1/waxpeer-key"), 0);
        dialog->field()->setText("  wx-key-123  ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(dialog->busy());
        QCOMPARE(dialog->saveButton()->text(), QString("Проверяю…"));
        launch(dialog->save());
        QTRY_COMPARE(_w->server().count("POST", "/accounts/acc-1/waxpeer-key"), 1);
        QCOMPARE(lastBody(_w->server(), "POST", "/accounts/acc-1/waxpeer-key")["apiKey"], Json("wx-key-123"));
        const int reads = _w->server().count("GET", "/accounts");
        releaseWhenHeld(_w->server(), "key");
        QTRY_VERIFY(shown->done);
        QTRY_COMPARE(_w->server().count("GET", "/accounts"), reads + 1);
        QCOMPARE(Notices::currentText(), waxpeerKeySpec().savedMessage);
        QTRY_COMPARE(_w->server().count("POST", "/accounts/acc-1/waxpeer-key"), 1);
    }

    void refusedKeyStandsUnderTheField() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        _w->server().answerJson("POST", "/accounts/acc-1/market-key", Json{{"message", "Ключ от другого аккаунта"}}, 400);
        const MarketAccount account = _w->accounts().state().accounts.front();
        auto shown = start(showVenueKeyDialog(_w->world.context(), {}, account, marketKeySpec()));
        VenueKeyDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = visibleWidget<VenueKeyDialog>("venue-key-dialog")) != nullptr);
        dialog->field()->setText("mk-1");
        QVERIFY(settle(dialog->save()).ok());
        QVERIFY(dialog->errorText().has_value());
        QVERIFY(!dialog->busy());
        QCOMPARE(dialog->field()->text(), QString("mk-1"));
        QVERIFY(!shown->done);
        clickVisible("venue-key-cancel");
        QTRY_VERIFY(shown->done);
    }

    void removalReloadsEvenWhenRefusedAndNotWhenCancelled_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << true << 500;
        QTest::newRow("cancelled") << false << 200;
    }
    void removalReloadsEvenWhenRefusedAndNotWhenCancelled() {
        QFETCH(bool, confirm);
        QFETCH(int, status);
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"), Json{{"waxpeerKey", {{"configured", true}}}})}));
        _w->server().answerJson("DELETE", "/accounts/acc-1/waxpeer-key", Json::object(), status);
        VenueKeyRow row(_w->world.context(), "acc-1", &waxpeerKeySpec());
        const int reads = _w->server().count("GET", "/accounts");
        auto removing = start(row.remove());
        QTRY_VERIFY(visibleWidget("key-remove-ask"));
        clickVisible(confirm ? "key-remove-ask-confirm" : "key-remove-ask-cancel");
        QTRY_VERIFY(removing->done);
        QTRY_COMPARE(_w->server().count("DELETE", "/accounts/acc-1/waxpeer-key"), confirm ? 1 : 0);
        QTRY_COMPARE(_w->server().count("GET", "/accounts"), reads + (confirm ? 1 : 0));
    }
};

QUANDREL_TEST(TstVenueKeyRows);
#include "tst_venue_key_rows.moc"

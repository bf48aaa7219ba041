#include <QtTest>

#include "screens/settings/service_fee_screen.h"
#include "settings_test_world.h"
#include "shell/core/page_registry.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using test::button;

namespace {
Json feeStatement(bool exempt, double rate, Json accounts, Json charges) {
    return Json{{"exempt", exempt},
                {"rate", rate},
                {"minCollectionMinor", 50000},
                {"accounts", std::move(accounts)},
                {"totals", Json::array({Json{{"currency", "RUB"}, {"status", "settled"}, {"amountMinor", 114000}}})},
                {"charges", std::move(charges)}};
}
Json feeAccount(const char* id, const char* label, const char* currency, bool blocked = false) {
    Json a{{"id", id}, {"label", label}, {"currency", currency}, {"blocked", blocked}};
    if (blocked) a["blockMessage"] = "Нет платёжного пароля";
    return a;
}
Json feeCharge(const char* status) {
    return Json{{"id", "ch-1"},
                {"marketHashName", "AK-47 | Redline (Field-Tested)"},
                {"receivedMinor", 11400000},
                {"costMinor", 10000000},
                {"profitMinor", 729000},
                {"commissionMinor", 114000},
                {"currency", "RUB"},
                {"soldAt", "2026-12-14T10:00:00Z"},
                {"status", status}};
}
QString feeText(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}
}  // namespace

class TstServiceFeeScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    ServiceFeeScreen* open() {
        _w->signIn();
        auto* s = _w->show(new ServiceFeeScreen(_w->context()), QStringLiteral("ServiceFeeScreen"));
        [&] { QTRY_VERIFY(s->statement() || s->loadError()); }();
        return s;
    }
    void answerAsk(bool yes) {
        QTRY_VERIFY(_w->over("fee-collect-ask"));
        test::click(_w->over<KitButton>(QStringLiteral("fee-collect-ask") + (yes ? "-confirm" : "-cancel")));
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    void cleanup() {
        Notices::hide();
        _w.reset();
    }

    // The headline says the rate or the exemption; the threshold takes the first account's
    // currency, roubles without one; an exempt user sees no accounts.
    void headline_data() {
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("threshold");
        QTest::newRow("1%") << false << 0.01 << true
                            << "Ставка: 1% от того, что продажа принесла на баланс маркета"
                            << QString("Удержание — когда набирается ") + moneyText(50000, "USD") +
                                   ", в пределах баланса аккаунта.";
        QTest::newRow("1,5%") << false << 0.015 << false
                              << "Ставка: 1,5% от того, что продажа принесла на баланс маркета"
                              << QString("Удержание — когда набирается ") + moneyText(50000, "RUB") +
                                     ", в пределах баланса аккаунта.";
        QTest::newRow("exempt") << true << 0.01 << true << "Для вас комиссия не взимается"
                                << QString("Удержание — когда набирается ") + moneyText(50000, "USD") +
                                       ", в пределах баланса аккаунта.";
    }
    void headline() {
        QFETCH(bool, exempt);
        QFETCH(double, rate);
        QFETCH(bool, withAccount);
        QFETCH(QString, headline);
        QFETCH(QString, threshold);
        Json accounts = withAccount ? Json::array({feeAccount("a1", "Долларовый", "USD")}) : Json::array();
        _w->server->answerJson("GET", "/accounts/service-fee", feeStatement(exempt, rate, accounts, Json::array()));
        ServiceFeeScreen* s = open();
        QCOMPARE(feeText(s, "fee-headline"), headline);
        QCOMPARE(feeText(s, "fee-threshold"), threshold);
        QCOMPARE(bool(s->findChild<QWidget*>("fee-account-a1")), withAccount && !exempt);
        QCOMPARE(feeText(s, "fee-no-charges"), QString("Начислений пока нет."));
        QVERIFY(s->findChild<QWidget*>("fee-totals"));
    }

    // The fee section's window shows this page.
    void sectionWindow() {
        std::unique_ptr<QWidget> page(buildSectionPage(QStringLiteral("fee"), _w->context()));
        QVERIFY(qobject_cast<ServiceFeeScreen*>(page.get()));
    }

    // A state the table does not know reads as accrued, in cyan.
    void chargeStatus() {
        _w->server->answerJson("GET", "/accounts/service-fee",
                               feeStatement(false, 0.01, Json::array(), Json::array({feeCharge("disputed")})));
        ServiceFeeScreen* s = open();
        QCOMPARE(feeText(s, "fee-charge-status"), QString("Начислено"));
        QCOMPARE(ServiceFeeScreen::statusOf("disputed").second, QRgb(0xFF2EE6F0));
        QCOMPARE(ServiceFeeScreen::statusOf("settled").second, QRgb(0xFF45E89A));
    }

    // Collecting asks first; «Отмена» sends nothing. A note shows and the statement is read
    // again; no answer or a server fault says so and reads again; a refusal only says why.
    void collect_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("reads");
        QTest::newRow("note") << 200 << QByteArray(R"({"note":"Удержано 1 140 ₽"})") << "Удержано 1 140 ₽" << 2;
        QTest::newRow("empty note") << 200 << QByteArray(R"({})") << "" << 2;
        QTest::newRow("server fault") << 502 << QByteArray("") << "Ответ не пришёл — проверьте начисления" << 2;
        QTest::newRow("refused") << 409 << QByteArray(R"({"error":"blocked","message":"Списание остановлено"})")
                                 << "Списание остановлено" << 1;
    }
    void collect() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, reads);
        _w->server->answerJson("GET", "/accounts/service-fee",
                               feeStatement(false, 0.01,
                                            Json::array({feeAccount("a1", "Основной", "RUB"),
                                                         feeAccount("a2", "Склад", "RUB", true)}),
                                            Json::array()));
        _w->server->answer("POST", "/accounts/a1/service-fee/collect",
                           test::Reply::raw(answer, status, "application/json").held("collect"));
        ServiceFeeScreen* s = open();
        test::click(button(s, "fee-collect-a1"));
        answerAsk(false);
        QTRY_VERIFY(!_w->over("fee-collect-ask"));
        QCOMPARE(_w->count("POST", "/accounts/a1/service-fee/collect"), 0);
        Notices::hide();
        test::click(button(s, "fee-collect-a1"));
        answerAsk(true);
        QTRY_VERIFY(s->collecting("a1"));
        QVERIFY(s->findChild<QWidget*>("fee-collecting-a1"));
        QVERIFY(button(s, "fee-collect-a2")->isEnabled());  // the other account still works
        QTRY_COMPARE(_w->count("POST", "/accounts/a1/service-fee/collect"), 1);
        _w->server->release("collect");
        QTRY_VERIFY(!s->collecting("a1"));
        QTRY_COMPARE(_w->count("GET", "/accounts/service-fee"), reads);
        QCOMPARE(Notices::currentText(), notice);
        QVERIFY(button(s, "fee-collect-a1"));
    }

    // Loads are numbered: an older refresh's late answer never replaces a newer one.
    void newestLoadWins() {
        Json first = feeStatement(false, 0.01, Json::array(), Json::array());
        Json second = feeStatement(false, 0.02, Json::array(), Json::array());
        Json late = feeStatement(false, 0.05, Json::array(), Json::array());
        _w->server->answerSequence("GET", "/accounts/service-fee",
                                   {test::Reply::json(first), test::Reply::json(late).held("late"), test::Reply::json(second)});
        ServiceFeeScreen* s = open();
        test::click(s->findChild<QAbstractButton*>("fee-refresh"));
        QTRY_COMPARE(_w->count("GET", "/accounts/service-fee"), 2);
        test::click(s->findChild<QAbstractButton*>("fee-refresh"));
        QTRY_COMPARE(s->statement()->rate, 0.02);
        QCOMPARE(s->loadsEnded(), 2);
        _w->server->release("late");
        QTRY_COMPARE(s->loadsEnded(), 3);
        QCOMPARE(s->statement()->rate, 0.02);
        QVERIFY(feeText(s, "fee-headline").contains("2%"));
    }

    // The first load failing offers a retry; a later failure keeps the statement shown.
    void failures() {
        _w->server->answerSequence("GET", "/accounts/service-fee",
                                   {test::Reply::json(test::errorJson("down", "Сервер занят"), 503),
                                    test::Reply::json(feeStatement(true, 0.01, Json::array(), Json::array())),
                                    test::Reply::json(test::errorJson("down", "Сервер занят"), 503)});
        ServiceFeeScreen* s = open();
        auto* failed = s->findChild<EmptyState*>("fee-failed");
        QVERIFY(failed && failed->isVisibleTo(s));
        test::click(static_cast<QAbstractButton*>(failed->action()));
        QTRY_VERIFY(s->statement());
        test::click(s->findChild<QAbstractButton*>("fee-refresh"));
        QTRY_VERIFY(s->loadError());
        QCOMPARE(feeText(s, "fee-headline"), QString("Для вас комиссия не взимается"));
    }
};

QUANDREL_TEST(TstServiceFeeScreen);
#include "tst_service_fee_screen.moc"

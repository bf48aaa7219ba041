// The withdraw screen: the fee, totals per currency with the earliest release, the asked panel's
// three advices, a request handed over while open, a failed reload that changes nothing, and an
// account's history loaded once.
#include <QtTest>
#include <limits>

#include "funds_test_support.h"
#include "screens/funds/withdraw_screen.h"
#include "state/accounts_controller.h"
#include "state/preset_slots.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

class TstWithdrawScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<WithdrawScreen> _screen;

    // Opens over the balances and a read list of their accounts (the watched ones shared with
    // the user for viewing only).
    void open(std::vector<Json> rows, std::vector<Json> failed = {}, const QStringList& watched = {}) {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf(std::move(rows), std::move(failed)), watched);
        _screen = _world->show(new WithdrawScreen(_world->context()), QStringLiteral("WithdrawScreen"));
        QTRY_VERIFY(_screen->balances());
        QTRY_VERIFY(_world->fixture->scope->get<AccountsHolder>().state().listRead);
    }
    QStringList shownNames(const QString& prefix) const {
        QStringList out;
        for (auto* w : _screen->findChildren<QWidget*>())
            if (w->objectName().startsWith(prefix) && w->isVisibleTo(_screen)) out << w->objectName();
        return out;
    }
    bool shownInCard(const QString& card, const QString& name) const {
        QWidget* c = shownIn(card);
        if (!c) return false;
        for (auto* w : c->findChildren<QWidget*>(name))
            if (w->isVisibleTo(_screen)) return true;
        return false;
    }
    QWidget* shownIn(const QString& name) const {
        for (auto* w : _screen->findChildren<QWidget*>(name))
            if (w->isVisibleTo(_screen)) return w;
        return nullptr;
    }
    void tapIn(const QString& name) {
        QTRY_VERIFY2(shownIn(name), qPrintable(name));
        test::click(qobject_cast<QAbstractButton*>(shownIn(name)));
    }
    QString textIn(const QString& name) const {
        auto* l = qobject_cast<QLabel*>(shownIn(name));
        return l ? l->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void fee_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("fee");
        QTest::newRow("150: half away from zero") << qint64(150) << qint64(8);
        QTest::newRow("zero") << qint64(0) << qint64(0);
        QTest::newRow("10000") << qint64(10000) << qint64(500);
        QTest::newRow("negative") << qint64(-150) << qint64(-8);
    }
    void fee() {
        QFETCH(qint64, amount);
        QFETCH(qint64, fee);
        QCOMPARE(withdrawFeeOf(amount), fee);
    }

    void totalsAndEarliestRelease() {
        Json a = balanceJson({"a", "A", 1000});
        a["hold"] = 500;
        a["nextSettlementAt"] = "2026-02-05T10:00:00Z";
        Json b = balanceJson({"b", "B", 150, "USD"});
        Json c = balanceJson({"c", "C", 0});
        c["hold"] = 100;
        c["nextSettlementAt"] = "2026-02-03T09:05:00Z";
        open({a, b, c});
        QVERIFY(shownIn("withdraw-total-RUB") && shownIn("withdraw-total-USD"));
        QVERIFY(shownIn("withdraw-total-RUB")->y() < shownIn("withdraw-total-USD")->y());
        QVERIFY(textIn("withdraw-total-hold").endsWith(QString(" — первая часть освободится 03.02 09:05")));
        const auto arrives = _screen->findChildren<QLabel*>("withdraw-card-arrives");
        QCOMPARE(arrives.size(), 2);
        QCOMPARE(arrives.at(1)->text(), QString("Придёт ≈ ") + moneyText(142, "USD") + " · комиссия " + moneyText(8, "USD"));
    }

    // Hostile balances near the integer limit sum without wrapping: the totals show no figure
    // rather than a wrapped, negative one; what is held sums the same way.
    void totalsNeverWrap() {
        const qint64 most = std::numeric_limits<qint64>::max();
        Json a = balanceJson({"a", "A", most});
        a["hold"] = most;
        Json b = balanceJson({"b", "B", most});
        b["hold"] = most;
        open({a, b});
        QTRY_VERIFY(shownIn("withdraw-total-RUB"));
        const QString arrives = textIn("withdraw-total-arrives");
        const QString held = textIn("withdraw-total-hold");
        QVERIFY2(arrives.contains(noAmountText()) && !arrives.contains(QChar(0x2212)), qPrintable(arrives));
        QVERIFY2(held.contains(noAmountText()) && !held.contains(QChar(0x2212)), qPrintable(held));
        // One account alone still shows its figures.
        QVERIFY(!withdrawTotals({AccountBalance::fromJson(balanceJson({"a", "A", most}))}).empty());
        QVERIFY(withdrawTotals({AccountBalance::fromJson(a), AccountBalance::fromJson(b)}).front().available ==
                wide::Int(most) * 2);
    }

    void advice_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("advice");
        QTest::newRow("one can pay") << qint64(6000) << qint64(100) << "RUB"
                                     << "Столько есть на: A. Выводите с этого аккаунта, войдя на маркет через его Steam.";
        QTest::newRow("collect first") << qint64(3000) << qint64(2500) << "RUB"
                                       << "Ни на одном аккаунте столько нет, а на всех вместе есть — сначала соберите "
                                          "деньги на один («Собрать деньги на один аккаунт» ниже или zirudorе: «переведи все "
                                          "деньги на …»).";
        QTest::newRow("only the sum") << qint64(3000) << qint64(1000) << "RUB"
                                      << QString("Сейчас на всех аккаунтах только ") + moneyText(4000, "RUB") +
                                             " — столько не вывести.";
        QTest::newRow("other currency") << qint64(3000) << qint64(1000) << "EUR"
                                        << QString("Сейчас на всех аккаунтах только ") + moneyText(0, "EUR") +
                                               " — столько не вывести.";
    }
    // The request is taken and the holder emptied; one set while open shows at once, no reload.
    void advice() {
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        QFETCH(QString, currency);
        QFETCH(QString, advice);
        auto& preset = _world->fixture->scope->get<WithdrawPreset>();
        preset.set(WithdrawAmount{QStringLiteral("RUB"), 1});
        open({balanceJson({"a", "A", first}), balanceJson({"b", "B", second})});
        QVERIFY(!preset.value());
        QVERIFY(shownIn("withdraw-asked"));
        const int loads = _world->server->count("GET", kBalancesPath);
        preset.set(WithdrawAmount{currency, 5000});
        QTRY_COMPARE(textIn("withdraw-advice"), advice);
        QVERIFY(!preset.value());
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads);
    }

    // A failed first load shows the error; a failed later one changes nothing.
    void failedLoads() {
        _world->server->answerSequence("GET", kBalancesPath,
                                       {Reply::json(errorJson("down", "Нет связи"), 502),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 1000})}, {failedJson("x", "Денис")})),
                                        Reply::json(errorJson("down", "Нет связи"), 502)});
        _screen = _world->show(new WithdrawScreen(_world->context()), QStringLiteral("WithdrawScreen"));
        QTRY_VERIFY(qobject_cast<EmptyState*>(shownIn("withdraw-body")));
        test::click(qobject_cast<QAbstractButton*>(qobject_cast<EmptyState*>(shownIn("withdraw-body"))->action()));
        QTRY_VERIFY(_screen->balances());
        QCOMPARE(textIn("withdraw-failed"), QString("Не удалось прочитать баланс: Денис. Потяните вниз, чтобы обновить."));
        launch(_screen->load());
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), 3);
        QTRY_VERIFY(_screen->errorText());
        QVERIFY(shownIn("withdraw-card-a"));
        QVERIFY(!qobject_cast<EmptyState*>(shownIn("withdraw-body")));
    }

    // The history: a failure, closed and opened again: the spinner then the list, asked once more
    // only; once loaded it stays.
    void historyOnce() {
        open({balanceJson({"a", "A", 1000})});
        const QString path = QStringLiteral("/accounts/a/checkout-history");
        Json entry{{"paid", 50000}, {"method", "card"}, {"wm", "4276"}, {"status", "2"}, {"created", "2026-02-03T09:05:00Z"}};
        _world->server->answerSequence("GET", path,
                                       {Reply::json(errorJson("down", "Нет связи"), 502),
                                        Reply::json(Json{{"history", Json::array({entry})}}).held("second")});
        tapIn("withdraw-card-history");
        QTRY_VERIFY(shownIn("withdraw-card-error"));
        tapIn("withdraw-card-history");
        QTRY_VERIFY(!shownIn("withdraw-card-error"));
        tapIn("withdraw-card-history");
        QTRY_VERIFY(shownIn("withdraw-card-spinner"));
        QTRY_COMPARE(_world->server->heldCount("second"), 1);
        _world->server->release("second");
        QTRY_COMPARE(textIn("withdraw-entry"), QString("03.02 09:05 2026 · card · 4276 · статус 2"));
        tapIn("withdraw-card-history");
        QTRY_VERIFY(!shownIn("withdraw-entry"));
        tapIn("withdraw-card-history");
        QTRY_VERIFY(shownIn("withdraw-entry"));
        QTRY_COMPARE(_world->server->count("GET", path), 2);
    }

    // A request from elsewhere puts its panel over the cards; the account cards stay the widgets
    // they were, an open history with them, and the totals too.
    void requestKeepsTheCards() {
        open({balanceJson({"a", "A", 1000}), balanceJson({"b", "B", 2000})});
        const QString path = QStringLiteral("/accounts/a/checkout-history");
        _world->server->answerJson("GET", path, Json{{"history", Json::array()}});
        tapIn("withdraw-card-history");
        QTRY_COMPARE(_world->server->count("GET", path), 1);
        const QPointer<QWidget> a = shownIn("withdraw-card-a");
        const QPointer<QWidget> b = shownIn("withdraw-card-b");
        const QPointer<QWidget> total = shownIn("withdraw-total-RUB");
        QVERIFY(a && b && total);
        QVERIFY(!shownIn("withdraw-asked"));
        _world->fixture->scope->get<WithdrawPreset>().set(WithdrawAmount{QStringLiteral("RUB"), 1500});
        QTRY_VERIFY(shownIn("withdraw-asked"));
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a && b && total);
        QCOMPARE(shownIn("withdraw-card-a"), a.data());
        QCOMPARE(shownIn("withdraw-card-b"), b.data());
        QCOMPARE(shownIn("withdraw-total-RUB"), total.data());
        QCOMPARE(textIn("withdraw-advice"), QString("Столько есть на: B. Выводите с этого аккаунта, войдя на маркет через его Steam."));
        QTRY_COMPARE(_world->server->count("GET", path), 1);
    }

    // A watched account shows its figures and why it is not withdrawn from, offers no
    // withdrawal, and counts in no total of what can be withdrawn nor among the payers of a
    // request; a currency held only on watched accounts has no total.
    void watchedAccountWithdrawsNothing_data() {
        QTest::addColumn<qint64>("asked");
        QTest::addColumn<QString>("advice");
        QTest::newRow("the watched one alone holds enough")
            << qint64(5000) << QString("Сейчас на всех аккаунтах только ") + moneyText(3000, "RUB") + " — столько не вывести.";
        QTest::newRow("an own one holds enough") << qint64(1500)
                                                 << QString("Столько есть на: B. Выводите с этого аккаунта, войдя на маркет через его Steam.");
    }
    void watchedAccountWithdrawsNothing() {
        QFETCH(qint64, asked);
        QFETCH(QString, advice);
        Json v = balanceJson({"v", "V", 9000});
        v["hold"] = 700;
        _world->fixture->scope->get<WithdrawPreset>().set(WithdrawAmount{QStringLiteral("RUB"), asked});
        open({balanceJson({"a", "A", 1000}), v, balanceJson({"b", "B", 2000}), balanceJson({"u", "U", 400, "USD"})}, {},
             {"v", "u"});
        QCOMPARE(shownNames("withdraw-total-"), QStringList({"withdraw-total-RUB", "withdraw-total-arrives"}));
        const QString arrives = textIn("withdraw-total-arrives");
        QVERIFY2(arrives.contains(moneyText(2850, "RUB")) && arrives.contains(moneyText(150, "RUB")), qPrintable(arrives));
        QVERIFY(!shownIn("withdraw-total-hold"));  // the watched hold is not on its way to the user
        QCOMPARE(textIn("withdraw-advice"), advice);
        for (const char* card : {"withdraw-card-v", "withdraw-card-u"}) {
            QVERIFY2(shownIn(card), card);
            QVERIFY2(!shownInCard(card, "withdraw-card-market"), card);
            QVERIFY2(!shownInCard(card, "withdraw-card-arrives"), card);
            QVERIFY2(shownInCard(card, "withdraw-card-view-only"), card);
            QVERIFY2(shownInCard(card, "withdraw-card-history"), card);
        }
        QCOMPARE(shownIn("withdraw-card-v")->findChild<QLabel*>("withdraw-card-money")->text(), moneyText(9000, "RUB"));
        QCOMPARE(shownIn("withdraw-card-v")->findChild<QLabel*>("withdraw-card-view-only")->text(), viewerNoMovesText());
        for (const char* card : {"withdraw-card-a", "withdraw-card-b"}) {
            QVERIFY2(shownInCard(card, "withdraw-card-market"), card);
            QVERIFY2(!shownInCard(card, "withdraw-card-view-only"), card);
        }
    }

    // While the accounts list is not read (its read failed), no account is withdrawn from and
    // nothing counts; each card says why. A read that then succeeds brings the totals.
    void unreadAccountsWithdrawNothing() {
        _world->server->answerJson("GET", "/accounts", errorJson("down", "Нет связи"), 502);
        _world->server->answerJson("GET", kBalancesPath, balancesOf({balanceJson({"a", "A", 1000})}));
        _screen = _world->show(new WithdrawScreen(_world->context()), QStringLiteral("WithdrawScreen"));
        QTRY_VERIFY(_screen->balances());
        QTRY_VERIFY(_world->fixture->scope->get<AccountsHolder>().state().error);
        QTRY_VERIFY(shownInCard("withdraw-card-a", "withdraw-card-view-only"));
        QCOMPARE(shownIn("withdraw-card-a")->findChild<QLabel*>("withdraw-card-view-only")->text(), accountsUnreadText());
        QVERIFY(!shownInCard("withdraw-card-a", "withdraw-card-market"));
        QVERIFY(!shownIn("withdraw-total-RUB"));
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({balanceJson({"a", "A", 1000})}));
        launch(_world->fixture->scope->get<AccountsHolder>().controller().load());
        QTRY_VERIFY(shownIn("withdraw-total-RUB"));
        QVERIFY(shownInCard("withdraw-card-a", "withdraw-card-market"));
        QVERIFY(!shownInCard("withdraw-card-a", "withdraw-card-view-only"));
    }

    // The way to collect opens the balances screen above this one.
    void collectOpensBalances() {
        open({balanceJson({"a", "A", 1000})});
        tapIn("withdraw-collect");
        QTRY_COMPARE(_world->topName(), QString("BalancesScreen"));
    }
};

QUANDREL_TEST(TstWithdrawScreen);
#include "tst_withdraw_screen.moc"

// The withdrawal history sheet: its rows, the "—" of missing parts, a comment in red, the time
// text, and a failure with Retry.
#include <QtTest>

#include "funds_test_support.h"
#include "platform/sheets.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/checkout_history_sheet.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

// Shows the balances screen with one account over a scripted server, opens that account's
// withdrawal history and reads the sheet back through its widgets' object names. A test of the
// sheet scripts the history answer first, then opens the sheet, then polls until the answer is
// drawn. A new world is made before each test and dropped after it, so scripted answers and
// request counts do not carry over.
class TstCheckoutHistorySheet final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;
    const QString _path = QStringLiteral("/accounts/a/checkout-history");

    // The balances are scripted before the screen is made, and the wait matters: the tests go on
    // to take balances().front(), which needs a row.
    void open() {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({balanceJson({"a", "Основной", 1000})}));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }
    // In the sheet's tree order.
    QStringList shownAll(const QString& name) const {
        QStringList out;
        auto* sheet = fundsShown<CheckoutHistorySheet>("checkout-history");
        // With no sheet up the list is empty, so a QTRY check on it keeps polling until the sheet
        // stands.
        if (!sheet) return out;
        for (auto* l : sheet->findChildren<QLabel*>(name))
            if (l->isVisible()) out << l->text();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void formatDateTime() {
        QCOMPARE(CheckoutHistorySheet::formatDateTime(QDateTime::fromString("2026-02-03T09:05:00Z", Qt::ISODate)),
                 QString("03.02.2026 09:05"));
        QCOMPARE(CheckoutHistorySheet::formatDateTime(std::nullopt), QString("—"));
    }

    // The second entry has no paid, status or created, and each falls back on its own: a dash for
    // the sum, "статус неизвестен", and a dash in place of the time.
    void rows() {
        open();
        Json history = Json::array();
        history.push_back(Json{{"paid", 150000}, {"method", "card"}, {"wm", "4276****1234"}, {"status", "5"},
                               {"created", "2026-02-03T09:05:00Z"}});
        history.push_back(Json{{"method", "qiwi"}, {"wm", "+7900"}, {"comment", "Отклонено банком"}});
        _world->server->answerJson("GET", _path, Json{{"history", history}});
        _screen->openHistorySheet(_screen->balances().front());
        QTRY_COMPARE(shownAll("checkout-paid").size(), 2);
        QCOMPARE(shownText("checkout-history-title"), QString("Выводы — «Основной»"));
        QCOMPARE(shownAll("checkout-paid"), (QStringList{moneyText(150000, "RUB"), "—"}));
        QCOMPARE(shownAll("checkout-status"), (QStringList{"статус 5", "статус неизвестен"}));
        QCOMPARE(shownAll("checkout-line"), (QStringList{"card · 4276****1234 · 03.02.2026 09:05", "qiwi · +7900 · —"}));
        // The first entry carries no comment and shows no label for it, hence one text for two
        // rows.
        QCOMPARE(shownAll("checkout-comment"), QStringList{"Отклонено банком"});
        QCOMPARE(requestsTo(*_world->server, "GET", _path).back().queryValue("page"), QString("0"));
    }

    void failureThenRetry() {
        open();
        // The second answer is held so that the retry can be looked at while it is still loading.
        _world->server->answerSequence("GET", _path,
                                       {Reply::json(errorJson("down", "Маркет не отвечает"), 502),
                                        Reply::json(Json{{"history", Json::array()}}).held("second")});
        _screen->openHistorySheet(_screen->balances().front());
        QTRY_VERIFY(fundsShown<EmptyState>("checkout-history-body"));
        auto* failed = fundsShown<EmptyState>("checkout-history-body");
        QCOMPARE(failed->title(), QString("Не удалось загрузить"));
        QVERIFY(fundsShown("checkout-history-site"));
        test::click(qobject_cast<QAbstractButton*>(failed->action()));
        QTRY_COMPARE(_world->server->heldCount("second"), 1);
        // The failure view and what replaces it share one object name, so the EmptyState type is
        // what tells them apart.
        QTRY_VERIFY(fundsShown("checkout-history-body") && !fundsShown<EmptyState>("checkout-history-body"));
        _world->server->release("second");
        QTRY_VERIFY(shownAll("checkout-history-body").isEmpty() && fundsShown("checkout-history-body"));
    }
};

QUANDREL_TEST(TstCheckoutHistorySheet);
#include "tst_checkout_history_sheet.moc"

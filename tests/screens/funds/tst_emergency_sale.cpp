// The emergency sale: the confirm button follows the typed name, the discount sent before and
// after the slider moves, a wait that cannot be dismissed, the failure view, and the notices.
#include <QCheckBox>
#include <QSlider>
#include <QtTest>

#include "funds_test_support.h"
#include "platform/sheets.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/emergency_sale.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Walks the emergency sale from the balances screen: the confirm dialog opens, the account's name
// unlocks its action, the POST goes out and a progress view stands until the answer. A success
// ends in a notice and a reload of the balances, a refusal in a message inside the progress view.
// Holding the POST lets a test look at the wait before it releases the answer. The wording of the
// notice is also checked alone, from raw JSON answers passed to emergencyNotice.
Json emergencyItem(const char* name, bool ok, const char* error = nullptr) {
    Json i{{"marketHashName", name}, {"assetId", "1"}, {"succeeded", ok}};
    // Without an error the key is left out of the item, not sent as null.
    if (error) i["error"] = error;
    return i;
}

}  // namespace

class TstEmergencySale final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BalancesScreen> _screen;
    const QString _path = QStringLiteral("/accounts/a/emergency-sell");

    void open() {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({balanceJson({"a", "Main 1", 1000})}));
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }
    // Null while no dialog is shown, so the tests poll it both for the dialog's coming and for its
    // going.
    EmergencyConfirm* confirm() const {
        QWidget* card = fundsShown("emergency");
        return card ? card->findChild<EmergencyConfirm*>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    // Blanks around the name are trimmed, but the rest must match the label "Main 1" exactly, case
    // included.
    void typedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("exact") << "Main 1" << true;
        QTest::newRow("blanks around") << "  Main 1 " << true;
        QTest::newRow("other case") << "main 1" << false;
        QTest::newRow("a letter short") << "Main" << false;
    }
    void typedName() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        open();
        launch(_screen->openEmergencySellDialog(_screen->balances().front()));
        QTRY_VERIFY(confirm());
        // Nothing is typed yet, so the action starts disabled.
        QVERIFY(!fundsShown<QAbstractButton>("emergency-action")->isEnabled());
        typeShown("emergency-name", typed);
        QCOMPARE(fundsShown<QAbstractButton>("emergency-action")->isEnabled(), enabled);
        tapShown("emergency-cancel");
        QTRY_VERIFY(!confirm());
        // Cancel sends nothing, also in the rows where the name had unlocked the action.
        QCOMPARE(_world->server->count("POST", _path), 0);
    }

    // Untouched: 15.0 and false; the wait cannot be dismissed; the notice and an unforced reload.
    void untouchedSendsFifteen() {
        open();
        _world->server->answer("POST", _path,
                               Reply::json(Json{{"results", Json::array({emergencyItem("AK", true)})}, {"succeeded", 7},
                                                {"failed", 2}, {"underBreakEven", 2}})
                                   .held("sale"));
        launch(_screen->openEmergencySellDialog(_screen->balances().front()));
        QTRY_VERIFY(confirm());
        QCOMPARE(shownText("emergency-discount"), QString("Скидка от рыночной цены: 15%"));
        typeShown("emergency-name", "Main 1");
        tapShown("emergency-action");
        // Once the server holds the request its body is recorded, so it can be read before the
        // answer is released.
        QTRY_COMPARE(_world->server->heldCount("sale"), 1);
        QVERIFY(fundsShown("emergency-progress"));
        QTest::keyClick(fundsShown("emergency-progress"), Qt::Key_Escape);
        QVERIFY(fundsShown("emergency-progress"));
        const Json body = lastBody(*_world->server, "POST", _path);
        QCOMPARE(body["discountPercent"].get<double>(), 15.0);
        // get<double>() would also accept an integer 15, so the JSON type is checked apart from
        // the value.
        QVERIFY(body["discountPercent"].is_number_float());
        QCOMPARE(body["allowUnderBreakEven"].get<bool>(), false);
        // Counted before the release, so that the reload the answer sets off shows up as exactly
        // one more.
        const int loads = _world->server->count("GET", kBalancesPath);
        _world->server->release("sale");
        // Both failures are under break-even, so the notice has its break-even part and no list of
        // failed names.
        QTRY_COMPARE(Notices::currentText(), QString("Готово: выставлено 7 предметов. Не выставлено 2: цена ниже безубытка"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads + 1);
    }

    // Moved to its end: 50 and the tick; a failure turns the wait into its message, Cancel
    // closes it with no notice and no reload.
    void movedAndFailed() {
        open();
        _world->server->answerJson("POST", _path, errorJson("busy", "Маркет занят"), 409);
        launch(_screen->openEmergencySellDialog(_screen->balances().front()));
        QTRY_VERIFY(confirm());
        confirm()->slider()->setValue(confirm()->slider()->maximum());
        QCOMPARE(shownText("emergency-discount"), QString("Скидка от рыночной цены: 50%"));
        // A slider step is worth 2%: position 3 gives 6 and position 25 gives 50. The starting 15
        // falls between positions 7 (14) and 8 (16), so it is the discount of an untouched slider.
        confirm()->slider()->setValue(3);
        QCOMPARE(confirm()->choice().discount, 6.0);
        confirm()->slider()->setValue(25);
        fundsShown<QCheckBox>("emergency-allow-under-break-even")->setChecked(true);
        typeShown("emergency-name", "Main 1");
        tapShown("emergency-action");
        // The cancel button is the sign that the refusal has arrived; the message can be read
        // right after it.
        QTRY_VERIFY(fundsShown("emergency-progress-cancel"));
        QCOMPARE(shownText("emergency-failure"), QString("Не удалось выполнить экстренную продажу: Маркет занят"));
        const Json body = lastBody(*_world->server, "POST", _path);
        QCOMPARE(body["discountPercent"].get<double>(), 50.0);
        QCOMPARE(body["allowUnderBreakEven"].get<bool>(), true);
        const int loads = _world->server->count("GET", kBalancesPath);
        tapShown("emergency-progress-cancel");
        QTRY_VERIFY(!fundsShown("emergency-progress"));
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), loads);
        QVERIFY(Notices::currentText().isEmpty());
    }

    void notice_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        // An empty results list decides the text by itself, even though the counters claim 3
        // listed and 1 failed.
        QTest::newRow("nothing to sell")
            << R"({"results":[],"succeeded":3,"failed":1})" << "Нечего продавать — на этом аккаунте нет непроданных предметов.";
        // With no underBreakEven in the answer the break-even sentence is left out.
        QTest::newRow("all listed") << R"({"results":[{"marketHashName":"AK","assetId":"1","succeeded":true}],"succeeded":1,"failed":0})"
                                    << "Готово: выставлено 1 предметов";
        // AK fails twice, once without an error text, and is named once. M4 failed with
        // under_break_even, so it is left out of the names and shows only in the count of 1. P was
        // listed and makes up the first number.
        QTest::newRow("a name once")
            << R"({"results":[{"marketHashName":"AK","assetId":"1","succeeded":false,"error":"x"},{"marketHashName":"AK","assetId":"1","succeeded":false},
                 {"marketHashName":"M4","assetId":"2","succeeded":false,"error":"under_break_even"},{"marketHashName":"P","assetId":"3","succeeded":true}],
                 "succeeded":1,"failed":3,"underBreakEven":1})"
            << "Выставлено 1 предметов, не удалось: AK. Не выставлено 1: цена ниже безубытка";
    }
    void notice() {
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        // The expected texts are Russian, so the language is set before the notice is built.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(emergencyNotice(EmergencySellResult::fromJson(Json::parse(answer.toStdString()))), notice);
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp and not in
// a header.
QUANDREL_TEST(TstEmergencySale);
#include "tst_emergency_sale.moc"

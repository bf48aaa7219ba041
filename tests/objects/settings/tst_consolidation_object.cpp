// The object that collects money onto one account, over the fake server: balances read before
// the settings, the threshold written in the target's currency, the threshold read in it (RUB in
// hundredths, others in thousandths, inner blanks dropped), the checks before a save, the
// switch off sending nulls unchecked, a stored target that is no longer among the balances, no
// balances at all, and the failures of a load and of a save.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/consolidation_object.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString csU8(const char* s) { return QString::fromUtf8(s); }

const QString kBalancesPath = QStringLiteral("/accounts/balances");
const QString kCollecting = QStringLiteral("/settings/consolidation");

// The id, the label and the currency vary; the sums are the same for both accounts, as the tests
// here look at the target and the threshold.
Json collectBalance(const char* id, const char* label, const char* currency) {
    return Json{{"accountId", id}, {"label", label}, {"money", 1000}, {"hold", 0}, {"currency", currency},
                {"hasPayPassword", true}};
}

// The rouble account comes first on purpose: thresholdShown expects a stored target that is not in
// the list to be read in the currency of the first balance.
Json twoBalances() {
    return Json{{"balances", Json::array({collectBalance("a1", "Основной", "RUB"), collectBalance("a2", "Долларовый", "USD")})},
                {"failedAccounts", Json::array()}};
}

// The target and the threshold are Json, so that nullptr can stand for "not set".
Json collectSettings(bool enabled, const Json& target, const Json& threshold) {
    return Json{{"enabled", enabled}, {"treasuryAccountId", target}, {"thresholdMinor", threshold}};
}

}  // namespace

// A test calls serve() and then shows the object, which reads the balances and the settings by
// itself. After that it works on the fields as a user would and looks at the PUT that comes out,
// or at its absence.
class TstConsolidationObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The accounts list holds each balance's account as the user's own: only accounts of a read
    // list collect the money.
    void serve(const Json& balances, const Json& settings) {
        Json list = Json::object();
        list["accounts"] = Json::array();
        if (balances.contains("balances"))
            for (const Json& b : balances["balances"]) {
                // The account here is in RUB even for a2, and its label is the bare id. The chip
                // "Долларовый · USD" in targetPicked can therefore come from the balances alone.
                Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z",
                    "running":false,"role":"owner"})");
                a["id"] = b.value("accountId", Json("")).get<std::string>();
                a["label"] = a["id"];
                list["accounts"].push_back(a);
            }
        _f.server().answerJson("GET", "/accounts", list);
        _f.server().answerJson("GET", kBalancesPath, balances);
        _f.server().answerJson("GET", kCollecting, settings);
        // Saving succeeds unless a test registers another PUT answer after this call, as
        // failedSave does.
        _f.server().answerJson("PUT", kCollecting, Json::object());
    }
    // Waits for the end of a save, whatever its outcome: refused input and a server's refusal give
    // true as well. The spy is set up before the action runs, and its count is asked before
    // waiting, because a refusal without a request may end at once.
    static bool saved(ConsolidationObject* o) {
        QSignalSpy done(o, &ConsolidationObject::saved);
        o->frame()->object().primary->run();
        return done.count() > 0 || done.wait(10000);
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The stored threshold as the field shows it, in the currency of the stored target.
    void thresholdShown_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<QString>("field");
        // Roubles are kept in hundredths: 500000 / 100 = 5000,00.
        QTest::newRow("RUB") << "a1" << qint64(500000) << "5000,00";
        // a comma before three decimals would read as a thousands group: the point stays
        QTest::newRow("USD, thousandths") << "a2" << qint64(12345) << "12.345";
        // Dollars are kept in thousandths: 12340 / 1000 = 12.34. The last zero is dropped, which
        // leaves two decimals, and then the comma can be used.
        QTest::newRow("USD, hundredths") << "a2" << qint64(12340) << "12,34";
        // "zz" is not among the balances, so the first one, in RUB, sets the scale: 12345 / 100 =
        // 123,45.
        QTest::newRow("unknown target takes the first") << "zz" << qint64(12345) << "123,45";
    }
    void thresholdShown() {
        QFETCH(QString, target);
        QFETCH(qint64, minor);
        QFETCH(QString, field);
        serve(twoBalances(), collectSettings(true, target.toStdString(), minor));
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        QCOMPARE(o->thresholdField()->text(), field);
        // Balances first, then the settings.
        QStringList asked;
        for (const test::RecordedRequest& r : _f.server().requests()) {
            if (r.path != kBalancesPath && r.path != kCollecting) continue;
            asked << r.path;
            // Opening the object must not ask for a forced read of the balances.
            if (r.path == kBalancesPath) QVERIFY(!r.queryValue(QStringLiteral("force")).has_value());
        }
        // The whole list is compared, so a second read of either path fails as well as a wrong
        // order.
        QCOMPARE(asked, (QStringList{kBalancesPath, kCollecting}));
    }

    void typedThreshold_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");  // 0: refused
        QTest::newRow("2,5 roubles") << "a1" << "2,5" << qint64(250);
        // The same way of typing gives another factor per currency: 12,5 * 1000 = 12500 for
        // dollars, where 2,5 * 100 = 250 for roubles.
        QTest::newRow("12,5 dollars") << "a2" << "12,5" << qint64(12500);
        QTest::newRow("5000 between blanks") << "a1" << " 5000 " << qint64(500000);
        // blanks go wherever a sum is typed
        QTest::newRow("an inner blank") << "a1" << "1 500" << qint64(150000);
        // Zero is a readable number and is refused all the same, like a negative one: the
        // threshold has to be above zero.
        QTest::newRow("0") << "a1" << "0" << qint64(0);
        QTest::newRow("-5") << "a1" << "-5" << qint64(0);
        QTest::newRow("abc") << "a1" << "abc" << qint64(0);
        QTest::newRow("empty") << "a1" << "" << qint64(0);
    }
    void typedThreshold() {
        QFETCH(QString, target);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        // The stored threshold is null, so the sum that is sent comes from what the test types.
        serve(twoBalances(), collectSettings(true, target.toStdString(), nullptr));
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        auto* edit = test::shownChild<QLineEdit>(o.get(), QStringLiteral("consolidation-threshold"));
        QVERIFY(edit);
        edit->setText(typed);
        QVERIFY(saved(o.get()));
        if (sent == 0) {
            // The refusal is made before anything is sent. The note stands at the field, and the
            // text stays as typed.
            QCOMPARE(_f.server().count("PUT", kCollecting), 0);
            QCOMPARE(o->thresholdField()->shownNote(), csU8("Введите порог числом"));
            QCOMPARE(edit->text(), typed);
            return;
        }
        const Json body = test::lastRequest(_f.server(), "PUT", kCollecting)->json();
        // The switch and the target go along with the new threshold, although neither was touched:
        // a save sends the three settings together.
        QCOMPARE(body.dump(), Json({{"enabled", true}, {"treasuryAccountId", target.toStdString()}, {"thresholdMinor", sent}}).dump());
        QTRY_COMPARE(Notices::currentText(), csU8("Сбор денег включён"));
    }

    void targetPicked() {
        serve(twoBalances(), collectSettings(true, "a1", 500000));
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        // The field's caption is its label child; it names the currency in which the number will
        // be read.
        QCOMPARE(o->thresholdField()->findChild<QLabel*>()->text(), csU8("Порог перевода, RUB"));
        QVERIFY(test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-a1"))->property("selected").toBool());
        auto* chip = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-a2"));
        QVERIFY(chip);
        QCOMPARE(chip->text(), csU8("Долларовый · USD"));
        // Picking another account changes the caption at once, before anything is saved.
        chip->click();
        QCOMPARE(o->target(), std::optional<QString>(QStringLiteral("a2")));
        QCOMPARE(o->thresholdField()->findChild<QLabel*>()->text(), csU8("Порог перевода, USD"));
        // Typed after the change to dollars, so it is read in thousandths: 12,5 gives 12500, where
        // roubles would have given 1250.
        o->thresholdField()->setText(QStringLiteral("12,5"));
        QVERIFY(saved(o.get()));
        QCOMPARE(test::lastRequest(_f.server(), "PUT", kCollecting)->json().at("thresholdMinor").get<qint64>(), 12500);
    }

    // Off: no checks, nulls sent.
    void switchedOff() {
        // Both values would refuse a save while the switch is on: a target outside the balances,
        // and "abc" typed as the threshold. With the switch off neither is looked at.
        serve(twoBalances(), collectSettings(true, "zz", nullptr));
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        o->thresholdField()->setText(QStringLiteral("abc"));
        auto* box = test::shownChild<QCheckBox>(o.get(), QStringLiteral("consolidation-switch"));
        QVERIFY(box);
        box->click();
        QVERIFY(!o->collecting());
        // The threshold is hidden along with the choice to collect, so the user is not asked for a
        // number that will not be sent.
        QVERIFY(!test::shownChild<QLineEdit>(o.get(), QStringLiteral("consolidation-threshold")));
        QVERIFY(saved(o.get()));
        // Compared as text: both keys have to be present as null, in this order; leaving them out
        // would not pass.
        QCOMPARE(test::lastRequest(_f.server(), "PUT", kCollecting)->json().dump(),
                 std::string(R"({"enabled":false,"treasuryAccountId":null,"thresholdMinor":null})"));
        QTRY_COMPARE(Notices::currentText(), csU8("Сбор денег выключен"));
    }

    // A target that is not among the balances marks no chip, and saving asks for one.
    void targetGone_data() {
        QTest::addColumn<bool>("noBalances");
        QTest::newRow("another account's id") << false;
        QTest::newRow("no balances at all") << true;
    }
    void targetGone() {
        QFETCH(bool, noBalances);
        const Json balances = noBalances ? Json{{"balances", Json::array()}, {"failedAccounts", Json::array()}} : twoBalances();
        // The stored target "zz" is in neither list of balances, so the two rows differ only in
        // whether there is a chip to choose.
        serve(balances, collectSettings(true, "zz", 100000));
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        for (const char* chip : {"choice-a1", "choice-a2"}) {
            auto* c = test::shownChild<QAbstractButton>(o.get(), QString::fromLatin1(chip));
            QCOMPARE(c != nullptr, !noBalances);
            if (c) QVERIFY(!c->property("selected").toBool());
        }
        QCOMPARE(test::shownChild<QWidget>(o.get(), QStringLiteral("consolidation-no-balances")) != nullptr, noBalances);
        QVERIFY(test::shownChild<QLineEdit>(o.get(), QStringLiteral("consolidation-threshold")));
        // Without a known target the caption names no currency.
        QCOMPARE(o->thresholdField()->findChild<QLabel*>()->text(), csU8("Порог перевода"));
        // A valid number, so that the refusal below can come from the missing target alone.
        o->thresholdField()->setText(QStringLiteral("100"));
        QVERIFY(saved(o.get()));
        QCOMPARE(_f.server().count("PUT", kCollecting), 0);
        QCOMPARE(o->errorNote(), std::optional<QString>(csU8("Выберите аккаунт, на который собирать деньги")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("consolidation-error")));
    }

    void failedLoad_data() {
        QTest::addColumn<bool>("balancesFail");
        QTest::newRow("the balances") << true;
        QTest::newRow("the settings") << false;
    }
    void failedLoad() {
        QFETCH(bool, balancesFail);
        const test::Reply busy = test::Reply::json(Json{{"message", "Сервер занят"}}, 503);
        // The settings are given a good answer in this branch, so the 0 requests expected at the
        // end show that they were not asked for, not that they failed.
        if (balancesFail) {
            _f.server().answer("GET", kBalancesPath, busy);
            _f.server().answerJson("GET", kCollecting, collectSettings(false, nullptr, nullptr));
        } else {
            _f.server().answerJson("GET", kBalancesPath, twoBalances());
            _f.server().answer("GET", kCollecting, busy);
        }
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("inline-error")));
        QVERIFY(test::showsText(o.get(), csU8("Сервер занят")));
        // After a failed load there is neither a switch nor a save, so settings that were not read
        // cannot be overwritten.
        QVERIFY(!o->frame()->object().primary);
        QVERIFY(!test::shownChild<QCheckBox>(o.get(), QStringLiteral("consolidation-switch")));
        // A failed balances read asks no settings.
        QTRY_COMPARE(_f.server().count("GET", kCollecting), balancesFail ? 0 : 1);
    }

    void failedSave() {
        serve(twoBalances(), collectSettings(true, "a1", 500000));
        // Registered after serve(), to take the place of its successful PUT answer.
        _f.server().answerJson("PUT", kCollecting, Json{{"message", "Аккаунт заблокирован маркетом"}}, 409);
        auto o = _f.shown<ConsolidationObject>();
        QVERIFY(o);
        o->thresholdField()->setText(QStringLiteral("7000"));
        QVERIFY(saved(o.get()));
        QCOMPARE(o->errorNote(), std::optional<QString>(csU8("Аккаунт заблокирован маркетом")));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("consolidation-error")));
        // The typed 7000 stays instead of going back to the stored 5000,00; the switch and the
        // target are kept too, so the user can try again.
        QCOMPARE(o->thresholdField()->text(), QStringLiteral("7000"));
        QVERIFY(o->collecting());
        QCOMPARE(o->target(), std::optional<QString>(QStringLiteral("a1")));
    }
};

QUANDREL_TEST(TstConsolidationObject);
#include "tst_consolidation_object.moc"

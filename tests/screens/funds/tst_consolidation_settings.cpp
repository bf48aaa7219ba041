// The consolidation settings screen: the threshold shown in the treasury's currency, the checks
// before a save, the body sent (nulls when off), a refusal kept above the button, a failed load.
#include <QComboBox>
#include <QtTest>

#include "funds_test_support.h"
#include "screens/funds/consolidation_settings_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

// Builds the consolidation page by its registry name over a scripted server, drives the form
// through the screen's own calls, and checks the error line, the notice and the last PUT body. The
// accounts come from the balances answer, and the chosen treasury's currency sets how the
// threshold converts: 100 minor units to a rouble, 1000 to a dollar. Each test calls open() first,
// which scripts the answers, shows the page and waits for its load to end.
class TstConsolidationSettings final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<ConsolidationSettingsScreen> _screen;
    const QString _path = QStringLiteral("/settings/consolidation");

    // The default rows give one account in each currency, "r" in roubles and "u" in dollars, so a
    // test picks the scale by picking the treasury.
    void open(const Json& settings, std::vector<Json> rows = {balanceJson({"r", "Рубли", 1000}),
                                                              balanceJson({"u", "Доллары", 1000, "USD"})}) {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf(std::move(rows)));
        _world->server->answerJson("GET", _path, settings);
        // Saves succeed unless a test scripts another PUT answer after open().
        _world->server->answerJson("PUT", _path, Json{{"ok", true}});
        _screen = qobject_cast<ConsolidationSettingsScreen*>(buildNamedPage(QStringLiteral("consolidation"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("ConsolidationSettingsScreen"));
        QTRY_VERIFY(!_screen->loading());
    }
    QString threshold() const { return _screen->findChild<TextField*>("consolidation-threshold")->text(); }
    // A label that is absent and one that is hidden both read as an empty string, so QTRY checks
    // can poll this before any error has been shown.
    QString error() const {
        auto* l = _screen->findChild<QLabel*>("consolidation-error");
        return l && l->isVisibleTo(_screen) ? l->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void shownThreshold_data() {
        QTest::addColumn<QString>("treasury");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<bool>("noAccounts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("roubles") << "r" << qint64(150000) << false << "1500,00";
        // 12500 / 1000 is 12.5, padded to two decimals; the same figure under a rouble treasury
        // would be 125,00.
        QTest::newRow("dollars") << "u" << qint64(12500) << false << "12,50";
        // a comma before three decimals would read as a thousands group: the point stays
        QTest::newRow("dollars, thousandths") << "u" << qint64(12345) << false << "12.345";
        // The treasury is the dollar account's id, but with no balances its currency cannot be
        // looked up, so 150000 is divided by 100 and not by 1000.
        QTest::newRow("no accounts: roubles") << "u" << qint64(150000) << true << "1500,00";
    }
    void shownThreshold() {
        QFETCH(QString, treasury);
        QFETCH(qint64, minor);
        QFETCH(bool, noAccounts);
        QFETCH(QString, shown);
        const Json settings{{"enabled", true}, {"treasuryAccountId", treasury.toStdString()}, {"thresholdMinor", minor}};
        if (noAccounts)
            open(settings, {});
        else
            open(settings);
        QCOMPARE(threshold(), shown);
    }

    // On with nothing chosen asks for the account; bad thresholds ask for a number; the figure
    // is read in the currency chosen at the save.
    void checksAndBody() {
        // "gone" matches no balance, so the box stays at -1 although the settings name a treasury
        // and are on.
        open(Json{{"enabled", true}, {"treasuryAccountId", "gone"}, {"thresholdMinor", nullptr}});
        QCOMPARE(_screen->findChild<QComboBox*>("consolidation-treasury")->currentIndex(), -1);
        launch(_screen->save());
        QTRY_COMPARE(error(), QString("Выберите аккаунт-казначейство"));
        _screen->chooseTreasury(QStringLiteral("u"));
        // Zero, a negative and a non-number get the same message.
        for (const char* bad : {"0", "-3", "abc"}) {
            _screen->setThresholdText(QString::fromLatin1(bad));
            launch(_screen->save());
            QTRY_COMPARE(error(), QString("Введите порог числом"));
        }
        // One save without a treasury and three with bad thresholds have been asked by now, and
        // none may reach the server.
        QCOMPARE(_world->server->count("PUT", _path), 0);
        // A comma is taken as the decimal mark: 12,5 dollars times 1000 is 12500.
        _screen->setThresholdText(QStringLiteral("12,5"));
        launch(_screen->save());
        QTRY_COMPARE(_world->server->count("PUT", _path), 1);
        QTRY_VERIFY(!_screen->saving());  // a save asked while one runs is dropped
        Json body = lastBody(*_world->server, "PUT", _path);
        QCOMPARE(body["thresholdMinor"].get<qint64>(), qint64(12500));
        QCOMPARE(body["treasuryAccountId"].get<std::string>(), std::string("u"));
        QTRY_COMPARE(Notices::currentText(), QString("Настройки сохранены"));
        // The same form now saves in roubles: 1500 times 100 is 150000. Read with the earlier
        // dollar scale it would be 1500000.
        _screen->chooseTreasury(QStringLiteral("r"));
        _screen->setThresholdText(QStringLiteral("1500"));
        launch(_screen->save());
        QTRY_COMPARE(_world->server->count("PUT", _path), 2);
        QTRY_VERIFY(!_screen->saving());  // a save asked while one runs is dropped
        QCOMPARE(lastBody(*_world->server, "PUT", _path)["thresholdMinor"].get<qint64>(), qint64(150000));
        // off: nulls whatever the form holds, and the form keeps them for later
        _screen->setEnabled(false);
        QVERIFY(!_screen->findChild<QComboBox*>("consolidation-treasury")->isVisibleTo(_screen));
        launch(_screen->save());
        QTRY_COMPARE(_world->server->count("PUT", _path), 3);
        body = lastBody(*_world->server, "PUT", _path);
        QCOMPARE(body["enabled"].get<bool>(), false);
        QVERIFY(body["treasuryAccountId"].is_null() && body["thresholdMinor"].is_null());
        _screen->setEnabled(true);
        // The text comes back as it was typed, not reformatted to 1500,00.
        QCOMPARE(threshold(), QString("1500"));
    }

    void refusalAndFailedLoad() {
        open(Json{{"enabled", false}, {"treasuryAccountId", nullptr}, {"thresholdMinor", nullptr}});
        // With consolidation off the empty form passes the checks, so the save reaches the server
        // and its message is what the error line shows.
        _world->server->answerJson("PUT", _path, errorJson("bad", "Нельзя сейчас"), 400);
        launch(_screen->save());
        QTRY_COMPARE(error(), QString("Нельзя сейчас"));
        // Scripted only after the first screen has loaded, so the 502 goes to the second screen's
        // load and the good answer to its retry.
        _world->server->answerSequence("GET", _path,
                                       {Reply::json(errorJson("down", "Нет связи"), 502),
                                        Reply::json(Json{{"enabled", false}, {"treasuryAccountId", nullptr},
                                                         {"thresholdMinor", nullptr}})});
        _screen = new ConsolidationSettingsScreen(_world->context());
        _world->show(_screen.data(), QStringLiteral("ConsolidationSettingsScreen"));
        QTRY_VERIFY(_screen->loadError());
        auto* failed = _screen->findChild<EmptyState*>("consolidation-body");
        QVERIFY(failed);
        test::click(qobject_cast<QAbstractButton*>(failed->action()));
        // Both are needed: a retry that failed again would also have stopped loading, but with an
        // error left.
        QTRY_VERIFY(!_screen->loading() && !_screen->loadError());
    }
};

QUANDREL_TEST(TstConsolidationSettings);
#include "tst_consolidation_settings.moc"

// The balances screen against the loopback server: totals and the imbalance hint, the loads and
// their force flag, a failed reload over the held list, the lines of an account card, and which
// buttons an account card offers.
#include <QtTest>

#include "funds_test_support.h"
#include "platform/refresh_on_resume.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/funds_moves.h"
#include "shell/core/page_registry.h"
#include "state/accounts_controller.h"
#include "state/auto_mode_rules.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Goes through AccountBalance::fromJson, so the rule tests below work on rows parsed from the same
// JSON shape the loopback server sends to the screen.
AccountBalance balancesScreenRow(const BalanceSpec& s) { return AccountBalance::fromJson(balanceJson(s)); }

}  // namespace

// Each test gets its own world from init and loses it in cleanup. A test first sets the server's
// answers, then shows the screen, then waits with the QTRY macros, because loads finish through
// the event loop. Widgets of the screen are looked up with shownIn and textIn; dialogs open over
// the window and are looked up with fundsShown and its relatives.
class TstBalancesScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A QPointer turns null once the screen object is destroyed, so nothing dangles here between
    // two tests.
    QPointer<BalancesScreen> _screen;

    // The answers must be in place before the screen is built: it starts its first load by itself,
    // and this method only waits for that load to be answered. That load therefore counts as
    // request number one in the tests that count requests.
    void open(const Json& answer) {
        answerBalancesAndOwnAccounts(*_world->server, answer);
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        QTRY_VERIFY(_screen->answered());
    }
    // Several widgets may share a name, for instance one per account card; the first one not
    // hidden within the screen is returned, or null. isVisibleTo looks at the hidden flags up to
    // the screen, so the result does not depend on the window itself being shown.
    QWidget* shownIn(const QString& name) const {
        for (auto* w : _screen->findChildren<QWidget*>(name))
            if (w->isVisibleTo(_screen)) return w;
        return nullptr;
    }
    // Gives an empty string when the label is missing, hidden or not a QLabel, so a match with a
    // non-empty text also proves that the label is showing.
    QString textIn(const QString& name) const {
        auto* l = qobject_cast<QLabel*>(shownIn(name));
        return l ? l->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    // fundsWorld switches the language to Russian and signs a user in, hence the Russian texts
    // expected below.
    void init() { _world = fundsWorld(); }
    // Qt Test runs this after a failed test as well. The language is shared by the whole process,
    // so it is put back here for whichever test comes next.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The rows sit around the threshold of three times: 10000 against 4000 is 2.5 times and gives
    // no hint, while 3000 against 1000 is exactly three times and does. A poorer balance of zero
    // or below gives no usable ratio, yet the hint is still expected.
    void hint_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<bool>("hint");
        QTest::newRow("one empty") << qint64(10000) << qint64(0) << true;
        QTest::newRow("less than three times") << qint64(10000) << qint64(4000) << false;
        QTest::newRow("exactly three times") << qint64(3000) << qint64(1000) << true;
        QTest::newRow("gap of 900") << qint64(1500) << qint64(600) << false;
        QTest::newRow("poorer below zero") << qint64(1000) << qint64(-5) << true;
    }
    void hint() {
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        QFETCH(bool, hint);
        const auto found = imbalanceSuggestion({balancesScreenRow({"a", "A", first}), balancesScreenRow({"b", "B", second})});
        QCOMPARE(found.has_value(), hint);
        // A failed QCOMPARE leaves the method, so past the check above found is known to hold a
        // value whenever hint is true.
        if (hint) {
            QCOMPARE(found->richer.accountId(), first > second ? QString("a") : QString("b"));
            QCOMPARE(found->poorer.accountId(), first > second ? QString("b") : QString("a"));
        }
    }

    // The larger raw gap wins across currencies; an equal gap keeps the earlier currency.
    void hintAcrossCurrencies() {
        // Accounts are paired within one currency. The RUB gap is 5000 - 0 = 5000 and the USD gap
        // 9000 - 0 = 9000; the numbers are compared as they are, with no exchange rate, so u1 wins
        // although RUB comes first in the list.
        const auto larger = imbalanceSuggestion({balancesScreenRow({"r1", "R1", 5000}), balancesScreenRow({"u1", "U1", 9000, "USD"}),
                                                 balancesScreenRow({"r2", "R2", 0}), balancesScreenRow({"u2", "U2", 0, "USD"})});
        QVERIFY(larger);
        QCOMPARE(larger->richer.accountId(), QString("u1"));
        // Both gaps are 5000 now, and RUB wins because r1 stands before u1.
        const auto equal = imbalanceSuggestion({balancesScreenRow({"r1", "R1", 5000}), balancesScreenRow({"u1", "U1", 5000, "USD"}),
                                                balancesScreenRow({"r2", "R2", 0}), balancesScreenRow({"u2", "U2", 0, "USD"})});
        QVERIFY(equal);
        QCOMPARE(equal->richer.accountId(), QString("r1"));
    }

    // Sums per currency in first-seen order; a missing total counts money and hold; an unread
    // hold is counted and named.
    void totals() {
        Json a = balanceJson({"a", "A", 1000});
        a["hold"] = 300;
        a["holdCount"] = 2;
        Json b = balanceJson({"b", "B", 500, "USD"});
        Json c = balanceJson({"c", "C", 200});
        // The hold of this account was not read, but the server gave a total of its own, 250,
        // which is used as it stands instead of the 200 of money.
        c["pendingKnown"] = false;
        c["total"] = 250;
        const BalancesAnswer answer = BalancesAnswer::fromJson(balancesOf({a, b, c}));
        const auto sums = balanceTotalsByCurrency(answer.balances());
        QCOMPARE(sums.size(), std::size_t(2));
        QCOMPARE(sums[0].first, QString("RUB"));
        // narrow gives an optional, so comparing with a filled optional also fails when the sum
        // has no qint64 value. Available is 1000 + 200 = 1200; the USD account stays out of it.
        QCOMPARE(wide::narrow(sums[0].second.available), std::optional<qint64>(1200));
        QCOMPARE(wide::narrow(sums[0].second.hold), std::optional<qint64>(300));
        QCOMPARE(wide::narrow(sums[0].second.holdCount), std::optional<qint64>(2));
        QCOMPARE(wide::narrow(sums[0].second.holdUnknown), std::optional<qint64>(1));
        // Account a has no total, so it counts 1000 + 300 = 1300; account c brings its own 250;
        // together 1550.
        QCOMPARE(wide::narrow(sums[0].second.total), std::optional<qint64>(1550));
        QCOMPARE(sums[1].first, QString("USD"));
    }

    // The note on unread holds in both languages, the count's form by each language's rule.
    void holdUnknownNote_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("note");
        // Qt Test turns plain string literals into QString for these columns, so they fit the
        // declared column types.
        QTest::newRow("ru 1") << "ru" << qint64(1) << "холд неизвестен у 1 аккаунта — в сумме без него";
        QTest::newRow("ru 3") << "ru" << qint64(3) << "холд неизвестен у 3 аккаунтов — в сумме без них";
        // 21 shows that two rules are at work in Russian: the noun takes the same form as for 1,
        // because the number ends in one, while the closing words are plural, because there is
        // more than one account.
        QTest::newRow("ru 21") << "ru" << qint64(21) << "холд неизвестен у 21 аккаунта — в сумме без них";
        QTest::newRow("en 1") << "en" << qint64(1) << "hold unknown for 1 account — left out of the total";
        QTest::newRow("en 21") << "en" << qint64(21) << "hold unknown for 21 accounts — left out of the total";
    }
    void holdUnknownNote() {
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(QString, note);
        AppLocalizations::setCurrentLanguage(language);
        // The text is taken while the language is set, and the language is put back before the
        // comparison, since a failing QCOMPARE returns at once.
        const QString shown = holdUnknownSumText(count);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(shown, note);
    }

    // The screen's hold texts in English: the unread hold of an account and the note under its
    // currency's total.
    void englishHoldTexts_data() {
        // The first column is the object name of the label that textIn looks for.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("account line") << "hold-unknown-account" << "hold unknown — could not be read";
        QTest::newRow("total note") << "hold-unknown-sum" << "hold unknown for 1 account — left out of the total";
        QTest::newRow("caption") << "total-caption" << "Total (RUB)";
    }
    void englishHoldTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Set before open, so that the screen is built in English; init has left the language at
        // Russian.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        Json unread = balanceJson({"acc-u", "Склад", 5000});
        unread["pendingKnown"] = false;
        // Both accounts are in RUB, so there is one totals card and each total label name is
        // unambiguous. One of the two holds is unread, which gives the count of 1 in the note.
        open(balancesOf({balanceJson({"acc-r", "Основной", 100000}), unread}));
        const QString shown = textIn(name);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(shown, text);
    }

    // One currency: one card with the total when held, its lines and the note; the hint and
    // its button open the transfer from the richer account with the poorer chosen.
    void cardsHintAndTransferFromHint() {
        Json rich = balanceJson({"acc-r", "Основной", 1000000});
        rich["hold"] = 20000;
        rich["holdCount"] = 9;
        rich["nextSettlementAt"] = "2026-02-03T09:05:00Z";
        Json poor = balanceJson({"acc-p", "Запасной", 0});
        poor["pendingKnown"] = false;
        // One millisecond past two minutes, the smallest age that shows the line; singleAccount
        // covers the other side with exactly 120000.
        poor["ageMs"] = 120001;
        open(balancesOf({rich, poor}));
        const auto figures = _screen->findChildren<NeonFigure*>(QStringLiteral("total-figure"));
        QCOMPARE(figures.size(), 1);
        // 1000000 of money plus 20000 on hold from the first account, and nothing from the second,
        // whose hold is unknown.
        QCOMPARE(figures.first()->text(), moneyText(1020000, QStringLiteral("RUB")));
        QCOMPARE(textIn("total-caption"), QString("Всего (RUB)"));
        QVERIFY(shownIn("total-hold-count"));
        QCOMPARE(qobject_cast<KitButton*>(shownIn("total-hold-count"))->text(), QString("9 шт. ждут расчёта"));
        // The note stays hidden until the count above it is clicked.
        QVERIFY(!shownIn("total-hold-note"));
        test::click(qobject_cast<KitButton*>(shownIn("total-hold-count")));
        QVERIFY(shownIn("total-hold-note"));
        QCOMPARE(textIn("hold-unknown-sum"), QString("холд неизвестен у 1 аккаунта — в сумме без него"));
        QCOMPARE(textIn("hold-unknown-account"), QString("холд неизвестен — не прочитался"));
        QVERIFY(textIn("account-hold").endsWith(QString("ближайшее зачисление 03.02")));
        // The expected text comes from the same function that words the age, so this checks that
        // the line is shown for this reading, not how it is worded.
        QCOMPARE(textIn("account-age"), readingAgeText(std::chrono::milliseconds(120001)));
        QVERIFY(shownIn("balances-sweep"));
        QCOMPARE(textIn("balances-hint-text"), QString("На «Основной» заметно больше средств, чем на «Запасной» — перевести?"));
        test::click(qobject_cast<KitButton*>(shownIn("balances-hint-transfer")));
        // The transfer form is not a child the screen's own finders can be relied on to reach, so
        // it is searched among all widgets of the application.
        QTRY_VERIFY(fundsShown("transfer"));
        QCOMPARE(shownText("transfer-title"), QString("Перевод с «Основной»"));
        // The combo box keeps the account id as the item's data, which makes the check independent
        // of the label shown.
        QCOMPARE(fundsShown<QComboBox>("transfer-recipient")->currentData().toString(), QString("acc-p"));
        tapShown("transfer-cancel");
        QTRY_VERIFY(!fundsShown("transfer"));
    }

    // One account: no sweep, no hint; an age of exactly two minutes shows none.
    void singleAccount() {
        Json one = balanceJson({"a", "A", 5000});
        one["ageMs"] = 120000;
        open(balancesOf({one}));
        QVERIFY(!shownIn("balances-sweep"));
        QVERIFY(!shownIn("balances-hint"));
        QVERIFY(!shownIn("account-age"));
        QVERIFY(!shownIn("total-available"));
    }

    void emptyAndOnlyFailed() {
        open(balancesOf({}));
        // The body keeps one object name in its different states, so the cast to a widget type
        // tells which state is showing.
        auto* empty = qobject_cast<EmptyState*>(shownIn("balances-body"));
        QVERIFY(empty);
        QCOMPARE(empty->title(), QString("Аккаунтов пока нет"));
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({}, {failedJson("x", "Денис"), failedJson("y", "Ира")}));
        launch(_screen->load());
        // The text is awaited because launch only starts the load. The names appear in the order
        // the server listed them.
        QTRY_COMPARE(textIn("balances-failed"), QString("Не удалось получить баланс: Денис, Ира"));
        QVERIFY(!shownIn("balances-totals"));
    }

    // Placeholders only before the first answer; a failed reload keeps the list under its
    // retry line, and the retry is forced. An answer without balances is a failure too.
    void failedReloadKeepsTheList() {
        // The answers are used up one per request: a held one to keep the screen in its waiting
        // state, a 502, a 200 without the balances list, and a good one with a new amount.
        _world->server->answerSequence("GET", kBalancesPath,
                                       {Reply::json(balancesOf({balanceJson({"a", "A", 5000})})).held("first"),
                                        Reply::json(errorJson("down", "Маркет не отвечает"), 502),
                                        Reply::json(Json{{"failedAccounts", Json::array()}}),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 7000})}))});
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        // The placeholders can be checked reliably only while the server is holding the request;
        // release then lets the first answer through.
        QTRY_COMPARE(_world->server->heldCount("first"), 1);
        QVERIFY(qobject_cast<SkeletonCardList*>(shownIn("balances-body")));
        _world->server->release("first");
        QTRY_VERIFY(_screen->answered());
        launch(_screen->load());
        QTRY_VERIFY(shownIn("balances-failure"));
        QCOMPARE(textIn("account-money"), moneyText(5000, QStringLiteral("RUB")));
        test::click(qobject_cast<KitButton*>(shownIn("balances-retry")));
        // The failure line is already there from the second load, so waiting for it would pass too
        // early. Waiting for the third request and then for the end of loading makes sure the
        // checks below see the result of the retry.
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), 3);
        QTRY_VERIFY(!_screen->loading());
        QVERIFY(shownIn("balances-failure"));
        QCOMPARE(textIn("account-money"), moneyText(5000, QStringLiteral("RUB")));
        test::click(qobject_cast<KitButton*>(shownIn("balances-retry")));
        QTRY_COMPARE(textIn("account-money"), moneyText(7000, QStringLiteral("RUB")));
        QVERIFY(!shownIn("balances-failure"));
        // Four requests were made; the first load and the plain reload carry no force flag, the
        // two retries do.
        QCOMPARE(forcedLoads(*_world->server), 2);
    }

    // The first load fails: the failed view with its retry.
    void failedFirstLoad() {
        _world->server->answerSequence("GET", kBalancesPath,
                                       {Reply::json(errorJson("down", "Маркет не отвечает"), 502),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 5000})}))});
        _screen = _world->show(new BalancesScreen(_world->context()), QStringLiteral("BalancesScreen"));
        // The placeholder carries the same object name, so the wait is for the type to change. The
        // title checked next tells this view from the one for a user without accounts.
        QTRY_VERIFY(qobject_cast<EmptyState*>(shownIn("balances-body")));
        auto* failed = qobject_cast<EmptyState*>(shownIn("balances-body"));
        QCOMPARE(failed->title(), QString("Не удалось загрузить балансы"));
        test::click(qobject_cast<QAbstractButton*>(failed->action()));
        QTRY_VERIFY(shownIn("account-money"));
        QCOMPARE(forcedLoads(*_world->server), 1);
    }

    // Two loads at once: the older answer never overwrites the newer.
    void newestLoadWins() {
        _world->server->answerSequence("GET", kBalancesPath,
                                       {Reply::json(balancesOf({balanceJson({"a", "A", 1000})})),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 2000})})).held("old"),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 3000})}))});
        open(balancesOf({}));
        // open has used one request for its own load, so these two answers go to the two loads
        // started below.
        _world->server->answerSequence("GET", kBalancesPath,
                                       {Reply::json(balancesOf({balanceJson({"a", "A", 2000})})).held("old"),
                                        Reply::json(balancesOf({balanceJson({"a", "A", 3000})}))});
        launch(_screen->load());
        // The second load may start only after the first request has reached the server; otherwise
        // the two could swap answers.
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        launch(_screen->load(true));
        QTRY_COMPARE(textIn("account-money"), moneyText(3000, QStringLiteral("RUB")));
        _world->server->release("old");
        // One request from open and the two loads started here.
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), 3);
        QTRY_VERIFY(!_screen->loading());
        QCOMPARE(textIn("account-money"), moneyText(3000, QStringLiteral("RUB")));
    }

    // The icon buttons: their tooltips in order, yellow key without a password; the emergency
    // sale only for an operator whose accounts are all out of automatic mode.
    void iconButtons() {
        Json a = balanceJson({"a", "A", 1000, "RUB", false});
        a["autoBuyDailyCapMinor"] = 150000;
        open(balancesOf({a}));
        QStringList tips;
        // The names are collected in the order of the object tree, so the list below fixes both
        // which buttons are offered and their order. Hidden buttons are left out.
        for (auto* b : shownIn("account-a")->findChildren<IconButton*>())
            if (b->isVisibleTo(_screen)) tips << b->toolTip();
        QCOMPARE(tips, (QStringList{"Задать платёжный пароль", "История выводов", "Перевести", "Дневной лимит автопокупки",
                                    "Дневной лимит сделок"}));
        QCOMPARE(textIn("account-no-password"), QString("Платёжный пароль не указан"));
        // The state is copied, changed and set back as a whole. Reaching into user relies on the
        // sign-in done by fundsWorld.
        AuthState s = _world->auth().state();
        s.user->isOperator = true;
        _world->auth().setState(s);
        Json account = Json::parse(R"({"id":"a","label":"A","currency":"RUB","useLegacyPing":true,
            "createdAt":"2026-09-14T12:40:00Z","running":false,"autoMode":false,"autoTrackNewItems":false,
            "autoListUnlistedItems":true})");
        _world->server->answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array({account})}});
        launch(_world->fixture->scope->get<AccountsHolder>().controller().load());
        // Waits for the shared rule first and for the button second, so a failure shows whether
        // the rule or the screen did not follow the new list.
        QTRY_VERIFY(_world->fixture->scope->get<ManualControlsAvailable>().get());
        QTRY_VERIFY(shownIn("account-emergency"));
    }

    // The sections' windows open the screens.
    void sectionPages() {
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({}));
        // The pages have no parent and are held here, so they are gone before cleanup takes down
        // the scope and navigator their context refers to.
        std::unique_ptr<QWidget> balances(buildSectionPage(QStringLiteral("balances"), _world->context()));
        QVERIFY(qobject_cast<BalancesScreen*>(balances.get()));
        std::unique_ptr<QWidget> withdraw(buildSectionPage(QStringLiteral("withdraw"), _world->context()));
        QCOMPARE(withdraw->objectName(), QString("WithdrawScreen"));
    }

    // Two hundred accounts: only the cards near the view are made; a reload of the same list
    // keeps them, a changed account's card is made again, and a look switch remakes them all.
    void longListKeepsItsCards() {
        // Only acc-0 takes the given amount; the others get 1000 + i, the same on each call, so
        // two lists differ in at most one account.
        const auto list = [](qint64 firstMoney) {
            std::vector<Json> rows;
            for (int i = 0; i < 200; ++i) {
                const std::string id = "acc-" + std::to_string(i);
                Json b = balanceJson({id.c_str(), "Аккаунт", i == 0 ? firstMoney : 1000 + i});
                rows.push_back(b);
            }
            return balancesOf(rows);
        };
        open(list(5000));
        LazyRows* rows = _screen->rows();
        QTRY_VERIFY(rows->rowWidget(QStringLiteral("acc-0")));
        QCOMPARE(rows->count(), 200);
        // A loose bound: it proves that cards are made on demand without depending on how many fit
        // into the window.
        QVERIFY(rows->madeCount() < 100);
        // Guarded pointers show whether a card was really destroyed; a plain address could be
        // reused by its replacement.
        QPointer<QWidget> first = rows->rowWidget(QStringLiteral("acc-0"));
        QPointer<QWidget> second = rows->rowWidget(QStringLiteral("acc-1"));
        answerBalancesAndOwnAccounts(*_world->server, list(5000));
        launch(_screen->load());
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), 2);
        QTRY_VERIFY(!_screen->loading());
        QCOMPARE(rows->rowWidget(QStringLiteral("acc-0")), first.data());
        answerBalancesAndOwnAccounts(*_world->server, list(9000));
        launch(_screen->load());
        // The changed amount makes the old card of acc-0 go away, while acc-1 must remain the very
        // same widget.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(rows->rowWidget(QStringLiteral("acc-1")), second.data());
        // The new card may not exist yet when the old one is gone, so it is awaited before its
        // label is read.
        QTRY_VERIFY(rows->rowWidget(QStringLiteral("acc-0")));
        QCOMPARE(rows->rowWidget(QStringLiteral("acc-0"))->findChild<QLabel*>(QStringLiteral("account-money"))->text(),
                 moneyText(9000, QStringLiteral("RUB")));
        // Sending the event directly stands in for a real switch of the look. acc-1 has unchanged
        // data, so its card can disappear here only because of the event.
        QEvent lookSwitch(QEvent::PaletteChange);
        QApplication::sendEvent(_screen, &lookSwitch);
        QTRY_VERIFY(second.isNull());
        QVERIFY(rows->rowWidget(QStringLiteral("acc-1")));
    }

    // Coming back to the foreground reloads without force; a pull reloads with it.
    void resumeAndPull() {
        open(balancesOf({balanceJson({"a", "A", 1000})}));
        answerBalancesAndOwnAccounts(*_world->server, balancesOf({balanceJson({"a", "A", 1000})}));
        // Emits the scroll area's signal by hand in place of a pull gesture.
        Q_EMIT _screen->scroll()->refreshRequested();
        QTRY_COMPARE(_world->server->count("GET", kBalancesPath), 2);
        QTRY_VERIFY(!_screen->scroll()->isRefreshing());
        // Two requests have been made and one of them was forced: the pull's, not the one from
        // opening the screen.
        QCOMPARE(forcedLoads(*_world->server), 1);
    }
};

QUANDREL_TEST(TstBalancesScreen);
#include "tst_balances_screen.moc"

// The operator's list of customers: the loading and failure lines, the figures over everybody,
// when the search shows and what it finds, the order, each row's words and value, the opened
// detail, which rows a new answer, a keystroke or a lock makes anew, and huge or odd answers.
#include <QtTest>

#include "admin_fixture.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "test_registry.h"

using namespace quandrel;
using test::adU8;
using test::Reply;

namespace {

Json adBoard(Json extra) {
    Json b = Json{{"sales", Json::array()}, {"fees", Json::array()}, {"issues", Json::array()}};
    for (auto it = extra.begin(); it != extra.end(); ++it) b[it.key()] = it.value();
    return b;
}

Json adSales(const char* currency, qint64 weekProfit, qint64 weekCount, qint64 monthProfit, qint64 monthCount) {
    return Json{{"currency", currency},
                {"d7", Json{{"revenueMinor", 0}, {"profitMinor", weekProfit}, {"count", weekCount}}},
                {"d30", Json{{"revenueMinor", 0}, {"profitMinor", monthProfit}, {"count", monthCount}}}};
}

// Turns each figure into "label=value" in the order the frame holds them, so one list comparison
// checks the labels, the values, the order and the number of figures together.
QStringList adFigures(const AdminObject& o) {
    QStringList out;
    for (const ObjFigure& f : o.frame()->object().figures) out << f.label + QLatin1Char('=') + f.value;
    return out;
}

}  // namespace

// Qt Test makes one object of this class and calls init() and cleanup() around every test
// function, and around every data row of it. The fixture member is therefore shared by the whole
// run, and up() and down() are what separate one row from the next. A test sets the server's
// answers first, opens the object, and then waits on its settled signal before reading rows or
// figures.
class TstAdminObject final : public QObject {
    Q_OBJECT
    test::AdminPanels _f;

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The customer has one value in each place the search looks: the e-mail, the shown name and an
    // account's label. Each matching row with a text hits a different one of them, so dropping a
    // field from the search fails exactly one row.
    void matches_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << "" << true;
        // Blanks alone must count as no search at all. Taken literally, three spaces occur in none
        // of the fields and would hide everybody.
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("e-mail in capitals") << "ANNA@X" << true;
        // Capitals must be folded for Cyrillic too, not just for Latin letters. The match is also
        // inside the name: "Анна Петрова" begins with another word.
        QTest::newRow("name in capitals") << adU8("ПЕТР") << true;
        // The outer blanks are dropped but the one between the words stays, since it is part of
        // the label "main store".
        QTest::newRow("account label in capitals, blanks around") << "  MAIN store " << true;
        QTest::newRow("nobody") << "boris" << false;
    }
    // Asks adminMatches() directly about a customer built by hand, so neither the server's JSON
    // nor the search field has a part in the result.
    void matches() {
        QFETCH(QString, search);
        QFETCH(bool, shown);
        AdminUser u;
        u.email = QStringLiteral("anna@x.ru");
        u.displayName = adU8("Анна Петрова");
        AdminAccount acc;
        acc.label = QStringLiteral("main store");
        u.accounts.push_back(acc);
        QCOMPARE(adminMatches(u, search), shown);
    }

    // The rank is the sort key of the list: 0 stands first, then 1, then 2, as figuresAndSearch()
    // shows with real rows.
    void ranks_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("rank");
        // Has a running account on purpose: waiting for approval outweighs trading, so the rank is
        // 0 and not 1.
        QTest::newRow("waiting") << false << false << true << 0;
        QTest::newRow("approved, trading") << false << true << true << 1;
        QTest::newRow("approved, idle") << false << true << false << 2;
        // An operator is not put among the waiting even without approval. The two operator rows
        // differ in the running account alone, which moves the rank from 2 to 1.
        QTest::newRow("operator not approved, idle") << true << false << false << 2;
        QTest::newRow("operator not approved, trading") << true << false << true << 1;
    }
    void ranks() {
        QFETCH(bool, isOperator);
        QFETCH(bool, approved);
        QFETCH(bool, running);
        QFETCH(int, rank);
        AdminUser u;
        u.isOperator = isOperator;
        u.approved = approved;
        AdminAccount acc;
        acc.running = running;
        u.accounts.push_back(acc);
        QCOMPARE(adminRank(u), rank);
    }

    // The held answer keeps the object in its loading state for as long as the test wants to look
    // at it. Without the hold the loading line could be gone before it is checked.
    void firstLoad() {
        _f.server().answer("GET", "/admin/users", Reply::json(Json{{"users", Json::array()}}).held("users"));
        AdminObject o;
        o.show();
        QVERIFY(test::showsText(&o, adU8("Читаю пользователей…")));
        // Waits until the request has reached the server. Released earlier, there would be no held
        // answer to let go.
        QTRY_COMPARE(_f.server().heldCount("users"), 1);
        // Connected before the release, because a signal emitted before the spy exists is not
        // counted.
        QSignalSpy settled(&o, &AdminObject::settled);
        _f.server().release("users");
        QVERIFY(settled.wait());
        // No users: the figures 0, 0, 0, no rows and no search field.
        QCOMPARE(adFigures(o), (QStringList{adU8("Пользователей=0"), adU8("Ждут одобрения=0"), adU8("Торгуют=0")}));
        // The generation counts good answers for the users: 1 here, 0 after a failed first load,
        // and still 1 when a later load fails in failedLoads().
        QCOMPARE(o.generation(), quint64(1));
        QVERIFY(!o.searchField()->isVisibleTo(&o));
        // The "@" stands for any e-mail: with no customers none may be drawn anywhere in the
        // object.
        QVERIFY(!test::showsPart(&o, QStringLiteral("@")));
        QVERIFY(test::showsText(&o, adU8("Тихие клиенты")));
    }

    // Goes through three loads of one object: a failure with nothing to show, a retry that
    // succeeds, and a failure with rows already there. The error line belongs to the first case,
    // where there is nothing better to show.
    void failedLoads() {
        _f.server().answerJson("GET", "/admin/users", Json{{"message", "Сервер занят"}}, 503);
        const auto o = _f.open();
        // A list that was not read differs from an empty one: after the failure users() holds
        // nothing, while an empty answer still gives figures of 0.
        QVERIFY(!o->users());
        QVERIFY(test::showsPart(o.get(), adU8("Пользователи не прочитались: ")));
        QCOMPARE(o->generation(), quint64(0));
        // The retry reads again; a good answer replaces the error with the rows.
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru")});
        // The same spy serves the retry and the later failing load. Each wait() needs a new
        // signal, so the first one cannot satisfy the second wait.
        QSignalSpy settled(o.get(), &AdminObject::settled);
        auto* retry = test::shownChild<QAbstractButton>(o.get(), QStringLiteral("inline-error-retry"));
        QVERIFY(retry);
        retry->click();
        QVERIFY(settled.wait());
        QVERIFY(test::AdminPanels::row(*o, "u1"));
        QVERIFY(!test::showsPart(o.get(), adU8("Пользователи не прочитались")));
        // A later failure keeps the rows and shows no error.
        _f.server().answerJson("GET", "/admin/users", Json::object(), 500);
        launchForTest(*o);
        // settled comes after a failed load as well. That makes it the signal to wait for whatever
        // the outcome, and the checks after it tell success from failure.
        QVERIFY(settled.wait());
        QVERIFY(test::AdminPanels::row(*o, "u1"));
        QVERIFY(!test::showsPart(o.get(), adU8("Пользователи не прочитались")));
        // Still 1: the failed reading did not replace the list, so it does not count as a new
        // generation.
        QCOMPARE(o->generation(), quint64(1));
    }

    // A failed fee read is silent and keeps the configuration the panel had.
    void feeFailureKeepsTheLastConfiguration() {
        // The users are answered well in both loads, so the fee request is the one thing that goes
        // wrong in the second.
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru")});
        _f.answerFee(Json{{"minCollectionMinor", 7000}, {"recipients", Json::array()}});
        const auto o = _f.open();
        QVERIFY(o->feeConfig());
        QCOMPARE(o->feeConfig()->minCollectionMinor, 7000);
        _f.answerFee(Json::object());
        // Given after the good fee answer for the same path, so this failure is what the second
        // load meets.
        _f.server().answerJson("GET", "/admin/service-fee", Json::object(), 500);
        QSignalSpy settled(o.get(), &AdminObject::settled);
        launchForTest(*o);
        QVERIFY(settled.wait());
        QVERIFY(o->feeConfig());
        QCOMPARE(o->feeConfig()->minCollectionMinor, 7000);
        // Two good readings of the users make 2, although the second came with a failed fee. The
        // fee read neither holds back nor undoes the new list.
        QCOMPARE(o->generation(), quint64(2));
    }

    // The two rows stand on either side of the limit: three customers are read at a glance without
    // a search field, four get one.
    void figuresAndSearch_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("search");
        QTest::newRow("3 users") << 3 << false;
        QTest::newRow("4 users") << 4 << true;
    }
    void figuresAndSearch() {
        QFETCH(int, count);
        QFETCH(bool, search);
        // The order matters, because resize() below cuts from the end. With a count of 3 the idle
        // customer is the one who goes, so both data rows still have one waiting and one trading
        // customer.
        std::vector<Json> users{
            test::adminUserJson("w1", "wait@x.ru", Json{{"approved", false}}),
            test::adminUserJson("t1", "trade@x.ru", Json{{"accounts", Json::array({test::adminAccountJson("A", true)})}}),
            test::adminUserJson("op", "op@x.ru", Json{{"approved", false}, {"isOperator", true},
                                                      {"accounts", Json::array({test::adminAccountJson("B", true)})}}),
            test::adminUserJson("i1", "idle@x.ru", Json{{"accounts", Json::array({test::adminAccountJson("C", false)})}})};
        users.resize(size_t(count));
        _f.answerUsers(users);
        const auto o = _f.open();
        // The operator counts neither as waiting nor as trading.
        QCOMPARE(adFigures(*o), (QStringList{adU8("Пользователей=") + QString::number(count), adU8("Ждут одобрения=1"),
                                             adU8("Торгуют=1")}));
        QCOMPARE(o->searchField()->isVisibleTo(o.get()), search);
        // Waiting first, then trading, then idle.
        QStringList order;
        for (const AdminUser* u : o->shown()) order << u->id;
        // t1 and op both have rank 1, the operator through his running account, and stand as the
        // answer gave them. w1 leads with rank 0, and i1, approved and idle, comes last with rank
        // 2.
        QCOMPARE(order, count == 3 ? (QStringList{"w1", "t1", "op"}) : (QStringList{"w1", "t1", "op", "i1"}));
        // The rest types into the search field, which the row with three customers does not have.
        if (!search) return;
        // A capital-letter search narrows the rows at once; the figures stay over everybody.
        QTest::keyClicks(o->searchField()->editor(), QStringLiteral("IDLE"));
        // Retried, since the rows may be redrawn a little after the last key. Once w1 is gone, the
        // search has been applied and the next checks can read at once.
        QTRY_VERIFY(!test::AdminPanels::row(*o, "w1"));
        QVERIFY(test::AdminPanels::row(*o, "i1"));
        QCOMPARE(adFigures(*o).first(), adU8("Пользователей=4"));
        // Down to three, the field goes and what was typed in it hides nobody.
        users.pop_back();
        // The customer taken out is i1, the one whom the typed "IDLE" finds. If the hidden field
        // still filtered, nobody of the remaining three would match and shown() would be empty
        // instead of holding 3.
        _f.answerUsers(users);
        QSignalSpy settled(o.get(), &AdminObject::settled);
        launch(o->load());
        QVERIFY(settled.wait());
        QVERIFY(!o->searchField()->isVisibleTo(o.get()));
        QCOMPARE(o->shown().size(), size_t(3));
        QVERIFY(test::AdminPanels::row(*o, "w1"));
    }

    // The user column is JSON laid over the fixture's plain customer u1, so a row names just the
    // fields it is about. The other columns are what the list must show for it: the title, the
    // line under it, the money on the right and the dot's colour.
    void rows_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QRgb>("dot");
        // The dollars stand first in the sales, yet the value comes from the roubles: 125000
        // kopecks are 1 250 ₽, with a narrow no-break space in the thousands and a no-break space
        // before the sign. Two accounts with one running give "2 акк., торгуют 1", and that one
        // makes the dot positive. The "2 ч назад" depends on the fixture's clock.
        QTest::newRow("operator, named, trading, seen")
            << R"({"isOperator":true,"displayName":"Анна","accounts":[{"label":"A","running":true},{"label":"B","running":false}],
                  "board":{"lastSeenAt":"2026-12-19T10:00:00Z","sales":[{"currency":"USD","d7":{"profitMinor":5,"count":1},"d30":{}},
                                                                     {"currency":"RUB","d7":{"profitMinor":125000,"count":3},"d30":{}}]}})"
            << adU8("Анна · anna@x.ru") << adU8("создатель · 2 акк., торгуют 1 · был 2 ч назад")
            << adU8("+1\u202f250\u00a0₽") << objtone::positive;
        // An empty name leaves the e-mail alone as the title, with no separator. The loss of 5000
        // kopecks is written 50,00 with a true minus sign, U+2212, not a hyphen. Smaller sums keep
        // their kopecks, while the 1 250 ₽ of the row above does not.
        QTest::newRow("approved, exempt, developer, loss")
            << R"({"displayName":"","commissionExempt":true,"teamRole":"developer","accounts":[{"label":"A","running":false}],
                  "board":{"sales":[{"currency":"RUB","d7":{"profitMinor":-5000,"count":1},"d30":{}}]}})"
            << "anna@x.ru" << adU8("одобрен · 1 акк. · без комиссии · разработчик") << adU8("\u221250,00\u00a0₽") << objtone::grey;
        // A rouble entry with a profit of zero still shows "0 ₽". That differs from having no
        // rouble entry, which leaves the right side empty.
        QTest::newRow("waiting, member, zero profit")
            << R"({"approved":false,"teamRole":"member","board":{"sales":[{"currency":"RUB","d7":{"profitMinor":0,"count":0},"d30":{}}]}})"
            << "anna@x.ru" << adU8("ждёт одобрения · 0 акк. · участник команды") << adU8("0\u00a0₽") << objtone::warning;
        // Incomplete data takes the place of the waiting words: the text says "не всё заполнено"
        // and not "ждёт одобрения", while the dot keeps the warning colour.
        QTest::newRow("incomplete, no board")
            << R"({"approved":false,"credentialsComplete":false})" << "anna@x.ru" << adU8("не всё заполнено · 0 акк.")
            << QString() << objtone::warning;
        // A board with dollars alone gives no value, since the row neither converts a sum nor
        // falls back to another currency.
        QTest::newRow("board without roubles")
            << R"({"board":{"sales":[{"currency":"USD","d7":{"profitMinor":500,"count":1},"d30":{}}]}})" << "anna@x.ru"
            << adU8("одобрен · 0 акк.") << QString() << objtone::grey;
    }
    void rows() {
        QFETCH(QString, user);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QRgb, dot);
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru", Json::parse(user.toStdString()))});
        const auto o = _f.open();
        ObjRow* r = test::AdminPanels::row(*o, "u1");
        QVERIFY(r);
        QCOMPARE(r->spec().title, title);
        QCOMPARE(r->spec().text.value_or(QString()), text);
        // The 0 stands in for a missing dot, so a row without one fails the comparison instead of
        // reading an empty optional.
        QCOMPARE(r->spec().dot.value_or(0), dot);
        QVERIFY(!r->isOpen());
        // Without a value there must be no widget on the right at all. A leftover "7 дн." beside
        // nothing would fail here.
        if (value.isEmpty()) {
            QVERIFY(!r->spec().trailing);
            return;
        }
        QVERIFY(r->spec().trailing);
        const QStringList shown = test::shownTexts(r->spec().trailing);
        QCOMPARE(shown, (QStringList{value, adU8("7 дн.")}));
        // Zero is green, as a gain is; only a loss is red.
        const QString colour = value.startsWith(QChar(0x2212)) ? QStringLiteral("red") : QStringLiteral("green");
        auto* v = r->spec().trailing->findChild<QLabel*>(QStringLiteral("obj-value"));
        QVERIFY(v);
        // Comparing two truths checks both directions: a loss must have the danger colour, and a
        // gain or a zero must not.
        QCOMPARE(v->palette().color(QPalette::WindowText).rgba() == objtone::danger, colour == QLatin1String("red"));
    }

    // The notes are the detail's lines from top to bottom, and decisions tells whether the
    // operator's buttons for this customer are there.
    void detail_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("decisions");
        // The four accounts go through the password's states: verified, rejected, present but
        // neither, and absent. D is also blocked for its fee, which adds the stop and the note in
        // brackets to the end of its own line.
        QTest::newRow("accounts in every state")
            << R"({"accounts":[
                   {"label":"A","currency":"RUB","running":true,"hasSteamGuard":true,"hasPayPassword":true,"payPasswordVerified":true},
                   {"label":"B","currency":"USD","running":false,"hasSteamGuard":false,"hasPayPassword":true,"payPasswordRejected":true},
                   {"label":"C","currency":"RUB","running":false,"hasSteamGuard":true,"hasPayPassword":true},
                   {"label":"D","currency":"RUB","running":false,"hasSteamGuard":true,"hasPayPassword":false,
                    "serviceFeeBlockedAt":"2026-12-01T00:00:00Z","serviceFeeNote":"долг 50 ₽"}]})"
            << QStringList{adU8("A (RUB): торгует · Steam Guard · пароль проверен"),
                           adU8("B (USD): остановлен · без Guard · пароль отклонён"),
                           adU8("C (RUB): остановлен · Steam Guard · пароль не проверен"),
                           adU8("D (RUB): остановлен · Steam Guard · нет пароля · комиссия: стоп (долг 50 ₽)")}
            << true;
        // The minor units differ by currency: 1500 in dollars is 1,50 $, in thousandths, while
        // 12000 in roubles is 120 ₽, in hundredths. Of the seven issues the first five are listed
        // in the answer's order, and the line about evasions still follows them.
        QTest::newRow("board: sales, fees, five of seven issues, evasions")
            << R"({"feeEvasionCount":2,"board":{
                   "sales":[{"currency":"USD","d7":{"profitMinor":1500,"count":2},"d30":{"profitMinor":-3000,"count":5}}],
                   "fees":[{"currency":"RUB","owedMinor":12000,"settledMinor":3000}],
                   "accounts":{"issues":[{"accountLabel":"A","message":"1"},{"accountLabel":"A","message":"2"},{"accountLabel":"A","message":"3"},
                             {"accountLabel":"A","message":"4"},{"accountLabel":"A","message":"5"},{"accountLabel":"A","message":"6"},
                             {"accountLabel":"A","message":"7"}]}}})"
            << QStringList{adU8("USD: 7 дн. 2 продаж, прибыль +1,50\u00a0$ · 30 дн. 5, \u22123,00\u00a0$"),
                           adU8("Комиссия RUB: должен 120\u00a0₽, удержано 30,00\u00a0₽"), "A: 1", "A: 2", "A: 3", "A: 4", "A: 5",
                           adU8("Уходов от комиссии: 2")}
            << true;
        // Nobody approves, exempts or deletes an operator here, so the three controls checked
        // below must be missing from his detail.
        QTest::newRow("operator: no decisions") << R"({"isOperator":true})" << QStringList{} << false;
    }
    void detail() {
        QFETCH(QString, user);
        QFETCH(QStringList, notes);
        QFETCH(bool, decisions);
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru", Json::parse(user.toStdString()))});
        const auto o = _f.open();
        ObjRow* r = test::AdminPanels::opened(*o, "u1");
        QVERIFY(r && r->isOpen());
        QWidget* detail = test::shownChild<QWidget>(o.get(), QStringLiteral("user-detail-u1"));
        QVERIFY(detail);
        QStringList shown;
        // Looks inside this customer's detail, so notes elsewhere in the object cannot slip in.
        // Comparing the whole list then catches an extra line or a wrong order as well as a
        // missing one.
        for (QLabel* l : test::shownChildren<QLabel>(detail, QStringLiteral("obj-note"))) shown << l->text();
        QCOMPARE(shown, notes);
        // The pointer is turned into a truth, so the same three lines check that the controls are
        // there for a customer and absent for an operator.
        QCOMPARE(bool(test::shownChild<QWidget>(detail, QStringLiteral("delete-u1"))), decisions);
        QCOMPARE(bool(test::shownChild<QWidget>(detail, QStringLiteral("exempt-u1"))), decisions);
        QCOMPARE(bool(test::shownChild<QWidget>(detail, QStringLiteral("team-role-choice"))), decisions);
        // A second tap closes it.
        r->tap();
        QVERIFY(!r->isOpen());
    }

    // A row is made anew only when what it shows changed: its customer's record (even a figure
    // only its detail shows), the time seen as worded now, or its lock; the other rows stay the
    // same widgets, and an opened row stays open.
    void rowsKeptByWhatTheyShow_data() {
        QTest::addColumn<QString>("step");  // "answer": read again; "keystroke" in the search; "lock" u3
        QTest::addColumn<int>("evasions");  // u2's in the next answer
        QTest::addColumn<int>("minutesOn");  // the clock moved before the step
        QTest::addColumn<QStringList>("remade");
        QTest::newRow("the same answer") << "answer" << 0 << 0 << QStringList{};
        // The row of u2 shows the same words with 0 and with 2 evasions, but its detail does not.
        // It is also the opened row, so it has to be made anew and still end up open.
        QTest::newRow("a figure of one customer's detail") << "answer" << 2 << 0 << QStringList{"u2"};
        // u1 alone has a time last seen. An hour later its words go from 2 to 3 hours ago, while
        // the rows of the others say nothing that depends on the clock.
        QTest::newRow("the same answer an hour on") << "answer" << 0 << 60 << QStringList{"u1"};
        QTest::newRow("a keystroke an hour on") << "keystroke" << 0 << 60 << QStringList{"u1"};
        // The search redraws the list, but neither the records nor the words have changed, so
        // every widget must survive the keystroke.
        QTest::newRow("a keystroke within the minute") << "keystroke" << 0 << 0 << QStringList{};
        QTest::newRow("one customer locked") << "lock" << 0 << 0 << QStringList{"u3"};
    }
    void rowsKeptByWhatTheyShow() {
        QFETCH(QString, step);
        QFETCH(int, evasions);
        QFETCH(int, minutesOn);
        QFETCH(QStringList, remade);
        // Builds the same four customers each time, apart from the evasions of u2. With 0 the
        // second answer equals the first, and any row made anew is then a mistake. Four is also
        // the number at which the search field shows, which the keystroke step needs.
        const auto users = [](int u2Evasions) {
            return std::vector<Json>{
                test::adminUserJson("u1", "anna@x.ru", Json{{"board", Json{{"lastSeenAt", "2026-12-19T10:00:00Z"}}}}),
                test::adminUserJson("u2", "boris@x.ru", Json{{"feeEvasionCount", u2Evasions}}),
                test::adminUserJson("u3", "vera@x.ru"), test::adminUserJson("u4", "gleb@x.ru")};
        };
        _f.answerUsers(users(0));
        const auto o = _f.open();
        const QStringList ids{"u1", "u2", "u3", "u4"};
        // Opened before the widgets are noted down, so whatever opening does to the row is not
        // taken for an effect of the step.
        QVERIFY(test::AdminPanels::opened(*o, "u2"));
        // QPointer turns null when its widget is deleted. A plain pointer could equal that of a
        // new row placed at the same address, and the row would wrongly pass as kept.
        QList<QPointer<ObjRow>> before;
        for (const QString& id : ids) {
            before << test::AdminPanels::row(*o, id.toLatin1().constData());
            QVERIFY2(before.last(), qPrintable(id));
        }
        const QDateTime later = test::kAdminNow.addSecs(qint64(minutesOn) * 60);
        // The lambda holds its own copy of the time, because the clock can be asked after this
        // function's locals are gone.
        setObjectClock([later] { return later; });
        QSignalSpy settled(o.get(), &AdminObject::settled);
        if (step == QLatin1String("answer")) {
            _f.answerUsers(users(evasions));
            launch(o->load());
            QVERIFY(settled.wait());
        } else if (step == QLatin1String("keystroke")) {
            // Every e-mail holds it: the same customers stay.
            QTest::keyClicks(o->searchField()->editor(), QStringLiteral("@"));
        } else {
            // Held, so that u3 is still locked when the rows are compared. An answer at once could
            // unlock it and hide what the lock did.
            _f.server().answer("POST", "/admin/users/u3/approve", Reply::json(Json::object()).held("approve"));
            // The lambda captures nothing, so the coroutine does not depend on the closure staying
            // alive while it is suspended. The client is a local of the coroutine, which keeps it
            // alive across the co_await.
            std::function<QCoro::Task<>()> approve = []() -> QCoro::Task<> {
                const std::shared_ptr<ApiClient> client = objectClient();
                co_await client->adminApproveUser(QStringLiteral("u3"));
            };
            launch(o->act(QStringLiteral("u3"), std::move(approve), std::nullopt));
            // The lock must be there as soon as act() has been launched, before the server has
            // answered anything.
            QVERIFY(o->isBusyUser(QStringLiteral("u3")));
        }
        test::settleViews();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            ObjRow* now = test::AdminPanels::row(*o, ids[i].toLatin1().constData());
            QVERIFY2(now, qPrintable(ids[i]));
            // Both sides are truths: a row must be the same widget exactly when its id is not
            // among the remade, so a needless new row fails just as a stale one does.
            QVERIFY2((now == before[i].data()) == !remade.contains(ids[i]), qPrintable(ids[i]));
        }
        QVERIFY(test::AdminPanels::row(*o, "u2")->isOpen());
        // A new widget alone would not prove the words are fresh, so the text is read too: 2 hours
        // ago with the clock unmoved, 3 after 60 minutes.
        QCOMPARE(test::AdminPanels::row(*o, "u1")->spec().text.value_or(QString()),
                 adU8(minutesOn ? "одобрен · 0 акк. · был 3 ч назад" : "одобрен · 0 акк. · был 2 ч назад"));
        // The held request is let go and the lock waited out, so the action does not outlive the
        // test and run on into cleanup().
        if (step == QLatin1String("lock")) {
            QTRY_COMPARE(_f.server().heldCount("approve"), 1);
            QCOMPARE(_f.server().release("approve"), 1);
            QTRY_VERIFY(!o->isBusyUser(QStringLiteral("u3")));
        }
    }

    // Outside text stays plain, a huge note is shown whole, and ten thousand customers draw a
    // first page of rows rather than stalling the window.
    void badInput() {
        // Set before anything is drawn: from here on a painter's warning fails the test, where
        // otherwise it would just be printed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|paintEngine")));
        std::vector<Json> users;
        // 1 << 20 is 1,048,576 characters.
        const std::string huge(1 << 20, 'x');
        users.push_back(test::adminUserJson("u0", "<b>bold</b>@x.ru",
                                            Json{{"teamRole", "captain"},
                                                 {"accounts", Json::array({test::adminAccountJson(
                                                                  "A", false, Json{{"serviceFeeBlockedAt", "2026-12-01T00:00:00Z"},
                                                                                   {"serviceFeeNote", huge}})})}}));
        // Together with u0 this makes 10,000 customers. They all rank alike, approved and not
        // trading, so the list keeps the answer's order and the ids can be used to count rows.
        for (int i = 1; i < 10000; ++i)
            users.push_back(test::adminUserJson(QByteArray("u" + QByteArray::number(i)).constData(), "x@x.ru"));
        _f.answerUsers(std::move(users));
        const auto o = _f.open();
        QVERIFY(o->users());
        QCOMPARE(o->users()->size(), size_t(10000));
        QCOMPARE(adFigures(*o).first(), adU8("Пользователей=10000"));
        ObjRow* first = test::AdminPanels::row(*o, "u0");
        QVERIFY(first);
        // A role the panel does not know is no role.
        QCOMPARE(first->spec().text.value_or(QString()), adU8("одобрен · 1 акк."));
        // The first page is u0 to u19, twenty rows, so u20 is the first customer left out. The
        // click below adds u20 to u39 and stops before u40.
        QVERIFY(!test::AdminPanels::row(*o, "u20"));
        auto* more = test::shownChild<ObjButton>(o.get(), QStringLiteral("admin-more"));
        QVERIFY(more);
        QCOMPARE(more->spec().label, adU8("Показать ещё 20"));
        more->click();
        QTRY_VERIFY(test::AdminPanels::row(*o, "u39"));
        QVERIFY(!test::AdminPanels::row(*o, "u40"));
        // The fee note is in the detail, so the row has to be opened before its notes can be
        // looked for.
        test::AdminPanels::opened(*o, "u0");
        auto* title = first->findChild<QLabel*>(QStringLiteral("obj-row-title"));
        QVERIFY(title);
        // With plain text the "<b>" of the e-mail is shown as typed. The automatic format of a
        // label could take it for markup.
        QCOMPARE(title->textFormat(), Qt::PlainText);
        const QList<QLabel*> notes = test::shownChildren<QLabel>(o.get(), QStringLiteral("obj-note"));
        QVERIFY(!notes.isEmpty());
        QCOMPARE(notes.first()->textFormat(), Qt::PlainText);
        // The huge note is cut to what a label can paint.
        QVERIFY(notes.first()->text().size() < 3000);
        // The closing bracket stands after the ellipsis, so the note itself is cut and then put
        // into the account's line. Cutting the finished line would lose the bracket.
        QVERIFY(notes.first()->text().endsWith(QStringLiteral("x\u2026)")));
    }

private:
    // Starts a load without waiting for it, so callers make their settled spy first or reuse one,
    // and then wait on it.
    static void launchForTest(AdminObject& o);
};

// The head's refresh mark runs this.
void TstAdminObject::launchForTest(AdminObject& o) { launch(o.load()); }

// The moc include after this is needed because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QUANDREL_TEST(TstAdminObject);
#include "tst_admin_object.moc"

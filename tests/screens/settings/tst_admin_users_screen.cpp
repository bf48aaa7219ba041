// The users administration list: its two orders and the kept choice, the search over e-mail,
// name, login and account labels, the cards by status, the newest load winning over an older
// one, the quiet customers built afresh only by a refresh, the fee recipient change, and a big
// faulty answer that still gives a view with only the cards in sight made.
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "admin_users_world.h"
#include "platform/preferences.h"
#include "screens/settings/admin_user_card.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/operator/win_back_panel.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Goes through AdminUser::fromJson, so the order tests sort users parsed from JSON and not ones
// filled in by hand.
std::vector<AdminUser> auRead(const Json& list) {
    std::vector<AdminUser> out;
    for (const Json& u : list) out.push_back(AdminUser::fromJson(u));
    return out;
}

QStringList auIds(const std::vector<AdminUser>& users) {
    QStringList out;
    for (const AdminUser& u : users) out << u.id;
    return out;
}

// A minimal board: the profit is the figure the list sorts by, and the one running account is just
// there to fill the block.
Json auBoard(qint64 profit) { return Json{{"sortProfitMinor", profit}, {"accounts", Json{{"total", 1}, {"running", 1}}}}; }

}  // namespace

// The order and search rows call static functions of the screen and need no server; the other
// tests open the screen through the world. What a test expects of a load is read from the fake
// server's counts, the loadEnded signal and the ids shown.
class TstAdminUsersScreen final : public QObject {
    Q_OBJECT
    AdminUsersWorld _w;

private Q_SLOTS:
    void init() { _w.up(); }
    void cleanup() { _w.down(); }

    // The input of each row is deliberately shuffled against the expected ids, so a sort that did
    // nothing would fail.
    void order_data() {
        QTest::addColumn<Json>("users");
        QTest::addColumn<bool>("byProfit");
        QTest::addColumn<QStringList>("ids");
        const Json waitingOld = auUser("waiting-old", "w@x", {{"approved", false}, {"createdAt", "2025-03-01T10:00:00Z"}});
        const Json approvedNew = auUser("approved-new", "a@x", {{"createdAt", "2026-12-19T09:00:00Z"}});
        const Json approvedOld = auUser("approved-old", "b@x", {{"createdAt", "2026-01-01T09:00:00Z"}});
        const Json op = auUser("operator", "o@x", {{"isOperator", true}, {"createdAt", "2026-12-19T11:00:00Z"}});
        // The group outranks the date: the waiting user comes first with the oldest date, and the
        // operator last with the newest, two hours after approved-new. Inside the approved group
        // the newer one leads.
        QTest::newRow("waiting first, operators last")
            << Json::array({op, approvedOld, approvedNew, waitingOld}) << false
            << QStringList{"waiting-old", "approved-new", "approved-old", "operator"};
        const Json minus = auUser("minus", "m@x", {{"board", auBoard(-500)}});
        const Json zero = auUser("zero", "z@x", {{"board", auBoard(0)}});
        const Json rich = auUser("rich", "r@x", {{"board", auBoard(90000)}});
        const Json noBoardOld = auUser("no-board-old", "n@x", {{"createdAt", "2025-01-01T00:00:00Z"}});
        const Json noBoardNew = auUser("no-board-new", "k@x", {{"createdAt", "2026-12-01T00:00:00Z"}});
        // A missing board is not a profit of 0: the figures run 90000, 0, -500, and the two users
        // without a board come after even the loss. Between those two the newer one leads.
        QTest::newRow("by profit, users without a board after every figure")
            << Json::array({noBoardOld, minus, noBoardNew, zero, rich}) << true
            << QStringList{"rich", "zero", "minus", "no-board-new", "no-board-old"};
    }
    void order() {
        QFETCH(Json, users);
        QFETCH(bool, byProfit);
        QFETCH(QStringList, ids);
        const std::vector<AdminUser> given = auRead(users);
        const QStringList before = auIds(given);
        QCOMPARE(auIds(AdminUsersScreen::sorted(given, byProfit)), ids);
        // Sorting must hand back a new list and leave the given one in its order.
        QCOMPARE(auIds(given), before);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // Blanks alone count as no search, so everybody matches.
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("name in capitals") << auU8("МАРИНА") << true;
        QTest::newRow("part of an account label") << auU8("касс") << true;
        QTest::newRow("e-mail with blanks around") << "  MARINA.K@" << true;
        QTest::newRow("workspace login") << "mk-dev" << true;
        QTest::newRow("nothing of hers") << "boris" << false;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(bool, found);
        // The case differs on both sides: the stored name is in small letters and searched in
        // capitals, the login is stored as MK-dev and searched as mk-dev. The label that matches
        // belongs to the second account, so a search that stopped at the first would fail. The
        // temporary strings behind c_str() live until the whole expression ends, long enough for
        // auAccount to read them.
        const AdminUser marina = AdminUser::fromJson(
            auUser("u-m", "marina.k@mail.ru",
                   {{"displayName", auU8("марина к.").toStdString()}, {"teamLogin", "MK-dev"},
                    {"accounts", Json::array({auAccount("Основной"), auAccount(auU8("Касса Марины").toStdString().c_str())})}}));
        QCOMPARE(AdminUsersScreen::matches(marina, text), found);
    }

    // The search field comes with the fourth user; typing narrows the list, a miss says so under
    // the panels, and the clear button brings everyone back.
    void searchField_data() {
        QTest::addColumn<int>("users");
        QTest::addColumn<bool>("field");
        QTest::newRow("three") << 3 << false;
        QTest::newRow("four") << 4 << true;
    }
    // The array holds four addresses, so a data row must not ask for more than four users.
    void searchField() {
        QFETCH(int, users);
        QFETCH(bool, field);
        std::vector<Json> list;
        const char* emails[] = {"anna@x.ru", "boris@x.ru", "vera@x.ru", "gleb@x.ru"};
        for (int i = 0; i < users; ++i)
            list.push_back(auUser(QByteArray("u") .append(QByteArray::number(i)).constData(), emails[i]));
        _w.answerUsers(list);
        auto s = _w.open();
        QCOMPARE(s->shownState(), QStringLiteral("list"));
        // isVisibleTo asks whether the field would be seen with the screen shown, so it doesn't
        // depend on the state of the window. The field object exists in both rows; just its
        // visibility changes.
        QCOMPARE(s->searchField()->isVisibleTo(s.get()), field);
        if (!field) return;
        // Part of an address in other letter case. Of anna, boris, vera and gleb it fits boris
        // alone, whose index 1 gives the id u1. The ids are compared without waiting, so the
        // filter must act at once.
        s->searchField()->setText(QStringLiteral("BOR"));
        QCOMPARE(s->shownIds(), QStringList{"u1"});
        s->searchField()->setText(QStringLiteral("zzz"));
        QCOMPARE(s->shownIds(), QStringList());
        QTRY_VERIFY(shownChild<QLabel>(s.get(), QStringLiteral("admin-users-nobody")));
        // The clear button is an action inside the line edit, so it is found among the field's
        // actions by its object name and triggered directly.
        for (QAction* a : s->searchField()->actions())
            if (a->objectName() == QLatin1String("admin-users-search-clear")) a->trigger();
        QCOMPARE(s->searchText(), QString());
        QCOMPARE(s->shownIds().size(), 4);
        QVERIFY(!shownChild<QLabel>(s.get(), QStringLiteral("admin-users-nobody")));
    }

    // A stored true opens sorted by profit with the rising icon; a press flips and stores.
    void keptOrder() {
        // Stored before open(), because the screen takes its order from the preference when it is
        // opened.
        _w._f->context().get<Preferences>().setBool(QString::fromLatin1(kAdminUsersByProfitKey), true);
        _w.answerUsers({auUser("poor", "p@x", {{"board", auBoard(1)}}),
                        auUser("waiting", "w@x", {{"approved", false}}),
                        auUser("rich", "r@x", {{"board", auBoard(5)}})});
        auto s = _w.open();
        QVERIFY(s->byProfit());
        // By profit 5 stands before 1, and the waiting user, who has no board, goes last despite
        // waiting.
        QCOMPARE(s->shownIds(), (QStringList{"rich", "poor", "waiting"}));
        auto* sort = s->findChild<IconButton*>(QStringLiteral("admin-users-sort"));
        // The tooltip names the order that a press would bring, not the current one: sorted by
        // profit it offers the waiting first, and after the press the other way round.
        QCOMPARE(sort->toolTip(), auU8("Порядок: ожидающие первыми"));
        QTest::mouseClick(sort, Qt::LeftButton);
        QVERIFY(!s->byProfit());
        // Neither poor nor rich is given a creation date of its own here, and they come out in the
        // order the server sent them.
        QCOMPARE(s->shownIds(), (QStringList{"waiting", "poor", "rich"}));
        QCOMPARE(sort->toolTip(), auU8("Порядок: по прибыли за 30 дней"));
        // The fallback is true, so a false can only come from a stored value; an order that was
        // flipped but not saved would fail here.
        QCOMPARE(_w._f->context().get<Preferences>().boolValue(QString::fromLatin1(kAdminUsersByProfitKey), true), false);
    }

    // An older load answering after a newer one changes nothing.
    void newestLoadWins() {
        _w.answerUsers({auUser("first", "f@x")});
        auto s = _w.open();
        // Held, so that the load started first is the one to be answered last.
        _w.server().answer("GET", "/admin/users", Reply::json(auUsers({auUser("stale", "s@x")})).held("old"));
        QSignalSpy ended(s.get(), &AdminUsersScreen::loadEnded);
        launch(s->load());
        QTRY_COMPARE(_w.server().heldCount("old"), 1);
        _w.answerUsers({auUser("fresh", "n@x")});
        launch(s->refresh());
        // One end so far: the refresh is through while the older load still waits.
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(s->shownIds(), QStringList{"fresh"});
        _w.server().release("old");
        // The outdated load also reports its end. Waiting for the second signal makes sure that
        // its answer has been handled before the ids are compared again; without it the check
        // could pass too early.
        QTRY_COMPARE(ended.count(), 2);
        QCOMPARE(s->shownIds(), QStringList{"fresh"});
    }

    // A failed first load offers a retry that keeps the quiet customers' panel; a refresh builds
    // it afresh; a failure with a list shown keeps the list and says nothing.
    void failuresAndRefresh() {
        _w.server().answerJson("GET", "/admin/users", Json{{"message", auU8("Нет доступа").toStdString()}}, 403);
        auto s = _w.open();
        QCOMPARE(s->shownState(), QStringLiteral("failed"));
        // The quiet customers' panel comes with the list, so a failed first load has none.
        QVERIFY(!s->winBack());
        _w.answerUsers({auUser("a", "a@x")});
        // Created after the first load has failed, so its count covers the retry as 1 and the
        // refresh as 2.
        QSignalSpy ended(s.get(), &AdminUsersScreen::loadEnded);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("admin-users-retry")), Qt::LeftButton);
        QTRY_COMPARE(s->shownState(), QStringLiteral("list"));
        // The generation is what tells a retry from a refresh: the retry leaves it at 0, the
        // refresh raises it. The panel's object name carries the number, as in win-back-0.
        QCOMPARE(s->winBackGeneration(), 0);
        QTRY_VERIFY(s->winBack());
        QCOMPARE(s->winBack()->objectName(), QStringLiteral("win-back-0"));
        QTRY_COMPARE(_w.count("GET", "/admin/win-back"), 1);
        // The next load is made to fail before the refresh is pressed, to show that the panel is
        // built anew whatever becomes of the list.
        _w.server().answerJson("GET", "/admin/users", Json{{"error", "down"}}, 503);
        QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("admin-users-refresh")), Qt::LeftButton);
        // Compared without waiting: the new panel is in place right after the click, before the
        // list has been answered.
        QCOMPARE(s->winBack()->objectName(), QStringLiteral("win-back-1"));
        QTRY_COMPARE(_w.count("GET", "/admin/win-back"), 2);
        QTRY_COMPARE(ended.count(), 2);
        // With a list already on screen a failure doesn't switch to the failed state; the old
        // users stay visible.
        QCOMPARE(s->shownState(), QStringLiteral("list"));
        QCOMPARE(s->shownIds(), QStringList{"a"});
    }

    // What a card shows for its user's status, credentials and accounts.
    void cards_data() {
        // Texts under shown must be found on the card, those under absent must not, and controls
        // names the child widgets that have to be visible.
        QTest::addColumn<Json>("user");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("controls");
        const QString rejected = auU8("Шкаф · RUB · платёжный пароль отклонён площадкой · Steam ✓ · работает");
        // The password is neither verified nor rejected, so the account line leaves it out
        // altogether and its note "x" stays hidden. With no board the card says that the summary
        // is still being worked out, and an exempt operator gets no fee section.
        QTest::newRow("exempt operator")
            << auUser("op", "op@x", {{"isOperator", true}, {"commissionExempt", true},
                                     {"accounts", Json::array({auAccount("Касса", {{"payPasswordVerified", false}, {"payPasswordNote", "x"}})})}})
            << QStringList{auU8("Создатель"), auU8("Без комиссии"), auU8("Касса · RUB · Steam ✓ · работает"),
                           auU8("Сводка по клиенту считается — обновите через минуту.")}
            << QStringList{auU8("Касса: x"), auU8("Комиссия сервиса")}
            << QStringList{};
        // A waiting user without a board gets no summary line, unlike the operator above. The
        // approve button is there but disabled, with the reason spelled out beneath the status.
        QTest::newRow("waiting without credentials")
            << auUser("w", "w@x", {{"approved", false}, {"credentialsComplete", false}})
            << QStringList{auU8("Ждёт одобрения"), auU8("Аккаунтов нет"), auU8("Берётся 1% с прибыльных продаж"),
                           auU8("Нет аккаунта с API-ключом и рабочим платёжным паролем — одобрить пока нельзя")}
            << QStringList{auU8("Сводка по клиенту считается — обновите через минуту."), auU8("Закрыть доступ")}
            << QStringList{"admin-user-fee-switch", "admin-user-role", "admin-user-approve", "admin-user-delete"};
        // Two accounts that differ in the password: the rejected one shows its note after the
        // label, the verified one hides a note even though it has one. The second is also stopped
        // with serviceFeeBlockedAt set, which adds the unpaid fee as the reason at the end of its
        // line.
        QTest::newRow("approved with a rejected and a verified password")
            << auUser("a", "a@x",
                      {{"accounts", Json::array({auAccount(auU8("Шкаф").toStdString().c_str(),
                                                           {{"payPasswordVerified", false}, {"payPasswordRejected", true},
                                                            {"payPasswordNote", auU8("Маркет не принял").toStdString()}}),
                                                 auAccount("Main", {{"payPasswordNote", "never shown"}, {"running", false},
                                                                    {"serviceFeeBlockedAt", "2026-12-01T00:00:00Z"}})})},
                       {"board", auBoard(10)}})
            << QStringList{auU8("Доступ открыт"), rejected, auU8("Шкаф: Маркет не принял"),
                           auU8("Main · RUB · платёжный пароль ✓ · Steam ✓ · остановлен · остановлен за неуплату комиссии")}
            << QStringList{QStringLiteral("Main: never shown"), auU8("Сводка по клиенту считается — обновите через минуту."),
                           auU8("Одобрить")}
            << QStringList{"admin-user-revoke", "admin-board"};
    }
    void cards() {
        QFETCH(Json, user);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, controls);
        _w.answerUsers({user});
        auto s = _w.open();
        const QString id = QString::fromStdString(user["id"].get<std::string>());
        QWidget* card = AdminUsersWorld::card(*s, id);
        QVERIFY(card);
        QStringList texts = shownTexts(card);
        // A badge's wording is taken from its accessible name, so that a status such as
        // «Создатель» can be listed among the shown texts like any label.
        for (const KitBadge* b : card->findChildren<KitBadge*>())
            if (b->isVisibleTo(card)) texts << b->accessibleName();
        // contains() on a string list compares whole strings, so an expected text must be the
        // complete text of a label or badge; a part of one will not be found.
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t));
        const bool op = user["isOperator"].get<bool>();
        // An operator's card has no fee switch, no role choice and no button row: nobody acts on
        // an operator from here.
        QCOMPARE(shownChild<KitSwitch>(card, QStringLiteral("admin-user-fee-switch")) != nullptr, !op);
        QCOMPARE(shownChild<TeamRoleChoice>(card, QStringLiteral("admin-user-role")) != nullptr, !op);
        QCOMPARE(shownChild<QWidget>(card, QStringLiteral("admin-user-buttons")) != nullptr, !op);
        for (const QString& c : controls) QVERIFY2(shownChild<QWidget>(card, c), qPrintable(c));
        // The button follows credentialsComplete alone: it can be pressed when the credentials are
        // there and is disabled when they are not.
        if (auto* approve = shownChild<QPushButton>(card, QStringLiteral("admin-user-approve")))
            QCOMPARE(approve->isEnabled(), user["credentialsComplete"].get<bool>());
        if (const auto* blocked = shownChild<QLabel>(card, QStringLiteral("admin-user-account")); blocked && !op) {
            // Ties the look to the words: some account label must carry the blocked property
            // exactly when the line with the unpaid fee is on the card. Of the rows that get here,
            // that is the one with two accounts.
            bool anyRed = false;
            for (QLabel* l : shownChildren<QLabel>(card, QStringLiteral("admin-user-account")))
                anyRed = anyRed || l->property("blocked").toBool();
            QCOMPARE(anyRed, texts.contains(auU8("Main · RUB · платёжный пароль ✓ · Steam ✓ · остановлен · остановлен за неуплату комиссии")));
        }
    }

    // The badge stands at the e-mail's line end while both fit, under it when they do not.
    void badgeBesideOrUnder_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("under");
        QTest::newRow("short") << "a@x.ru" << false;
        QTest::newRow("long") << "a.very.long.address.of.one.customer@some-company-with-a-long-name.example" << true;
    }
    void badgeBesideOrUnder() {
        QFETCH(QString, email);
        QFETCH(bool, under);
        _w.answerUsers({auUser("a", email.toUtf8().constData())});
        // The width is fixed because the outcome depends on it: at 420 the short address leaves
        // room for the badge and the long one doesn't.
        auto s = _w.open(420, 900);
        QWidget* card = AdminUsersWorld::card(*s, QStringLiteral("a"));
        QVERIFY(card);
        auto* mail = shownChild<QLabel>(card, QStringLiteral("admin-user-email"));
        auto* badge = shownChild<QWidget>(card, QStringLiteral("admin-user-status"));
        // Positions mean nothing until the layout has run, so the test first waits for the label
        // to get a real width.
        QTRY_VERIFY(mail->width() > 1);
        // Both values are relative to the parent widget, so the comparison holds as long as the
        // label and the badge stand in the same one.
        QCOMPARE(badge->y() >= mail->geometry().bottom(), under);
        // In either position the badge must not be pushed out past the right edge.
        QVERIFY(badge->geometry().right() <= badge->parentWidget()->width());
    }

    // 500 customers with empty e-mails, repeated ids, odd roles and no board: a list, only the
    // cards in view made, each a key of its own.
    void manyFaultyCustomers() {
        std::vector<Json> list;
        // Odd numbers share the id "same" and the name "Same", 250 in all; even ones have their
        // number as id and no name. The role "boss" is none of the roles used elsewhere, and the
        // e-mail and the account label are empty.
        for (int i = 0; i < 500; ++i) {
            Json extra{{"teamRole", "boss"}, {"approved", i % 3 == 0}, {"accounts", Json::array({auAccount("")})}};
            if (i % 2) extra["displayName"] = "Same";
            list.push_back(auUser(i % 2 ? "same" : QByteArray::number(i).constData(), "", extra));
        }
        _w.answerUsers(list);
        auto s = _w.open(420, 900);
        QCOMPARE(s->shownState(), QStringLiteral("list"));
        // Repeated ids are not merged: 500 entries in the answer give 500 rows.
        QCOMPARE(s->rows()->count(), 500);
        QTRY_VERIFY(s->rows()->madeCount() > 0);
        // The bound is loose on purpose: it tells cards made for the view from cards made for the
        // whole list, without fixing how many fit.
        QVERIFY(s->rows()->madeCount() < 40);
        // A jump to the end must make the cards there and still keep within the bound, so
        // scrolling doesn't pile up cards.
        s->rows()->scroll()->verticalScrollBar()->setValue(s->rows()->scroll()->verticalScrollBar()->maximum());
        QTRY_VERIFY(s->rows()->madeCount() > 0);
        QVERIFY(s->rows()->madeCount() < 40);
        s->searchField()->setText(QStringLiteral("same"));
        // The odd entries match by their name, from 1 to 499, which makes 250. The empty e-mails
        // and labels of the others must not count as a match.
        QCOMPARE(s->rows()->count(), 250);
    }

    // A new recipient replaces the panel with the server's answer; a refusal is said and the
    // panel keeps what it had.
    void feeRecipient() {
        // One currency, RUB, paid to r1, with r2 as the other choice. The selector's object name
        // is made of currency and account, so RUB:r1 tells which account is set.
        const Json config{{"operatorAccounts", Json::array({Json{{"id", "r1"}, {"label", "One"}},
                                                            Json{{"id", "r2"}, {"label", "Two"}}})},
                          {"recipients", Json::array({Json{{"currency", "RUB"}, {"accountId", "r1"}}})}};
        _w.server().answerJson("GET", "/admin/service-fee", config);
        _w.answerUsers({auUser("a", "a@x")});
        auto s = _w.open();
        QVERIFY(s->feePanel() && s->feePanel()->selector(QStringLiteral("RUB")));
        QCOMPARE(s->feePanel()->selector(QStringLiteral("RUB"))->objectName(), QStringLiteral("RUB:r1"));
        // The answer to the change is a complete configuration, since the panel is rebuilt from it
        // and not from the choice made in the box.
        Json after = config;
        after["recipients"] = Json::array({Json{{"currency", "RUB"}, {"accountId", "r2"}}});
        _w.server().answerJson("PUT", "/admin/service-fee/recipient", after);
        QComboBox* box = s->feePanel()->selector(QStringLiteral("RUB"));
        box->setCurrentIndex(1);
        // QComboBox emits activated just for a choice made by the user, not for setCurrentIndex,
        // so the signal is emitted by hand. The box belongs to the old panel and must not be
        // touched after this.
        Q_EMIT box->activated(1);
        // Panel and selector are looked up anew on each try and checked for null, because the
        // panel is replaced while the test waits.
        QTRY_VERIFY(s->feePanel() && s->feePanel()->selector(QStringLiteral("RUB")) &&
                    s->feePanel()->selector(QStringLiteral("RUB"))->objectName() == QLatin1String("RUB:r2"));
        QCOMPARE(lastRequest(_w.server(), "PUT", "/admin/service-fee/recipient")->json(), (Json{{"accountId", "r2"}}));
        _w.server().answerJson("PUT", "/admin/service-fee/recipient", Json{{"message", auU8("Счёт закрыт").toStdString()}}, 409);
        // Called on the screen directly: choosing r1 again is refused, the server's message
        // becomes the notice, and the panel stays at r2, the last recipient the server accepted.
        launch(s->setRecipient(QStringLiteral("r1")));
        QTRY_COMPARE(Notices::currentText(), auU8("Счёт закрыт"));
        QCOMPARE(s->feePanel()->selector(QStringLiteral("RUB"))->objectName(), QStringLiteral("RUB:r2"));
    }
};

QUANDREL_TEST(TstAdminUsersScreen);
#include "tst_admin_users_screen.moc"

// What an operator decides about a customer: each decision asked first with its own words, then
// sent, said and reloaded; a decision locks only its customer; failures are said and reload
// nothing; the delete dialog's typed e-mail and box; the fee recipients fold; the quiet customers
// read again after every load and always on the client current at that moment.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include "admin_fixture.h"
#include "objects/admin/admin_decisions.h"
#include "objects/framework/desk_object.h"
#include "objects/overview/object_confirm.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "test_registry.h"
#include "widgets/gates/team_tiles.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/operator/win_back_panel.h"

using namespace quandrel;
using test::adU8;
using test::Reply;

namespace {

// Presses the controls of an open AdminObject, answers the dialogs that follow and checks the
// requests, the notices and the reloads. Each test starts from an operator session with no notice
// showing, registers its server answers, opens the panel and unfolds the parts it needs, since
// controls are looked up among shown widgets. Reloads are recognised by counting GET requests
// against a number taken beforehand. Some dialog parts are found by name among all the
// application's widgets, so one dialog must be gone before the next is searched.
QWidget* adShownNamed(const char* name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// u1 waits for approval and u2 already has it, so one panel offers both the approve button and the
// revoke button.
Json adTwoUsers() {
    return Json::array({test::adminUserJson("u1", "anna@x.ru", Json{{"approved", false}}),
                        test::adminUserJson("u2", "boris@x.ru")});
}

}  // namespace

class TstAdminDecisions final : public QObject {
    Q_OBJECT
    test::AdminPanels _f;

    // Both rows are unfolded because the tests compare the controls of one customer with those of
    // the other.
    std::unique_ptr<AdminObject> openTwo() {
        _f.server().answerJson("GET", "/admin/users", Json{{"users", adTwoUsers()}});
        auto o = _f.open();
        test::AdminPanels::opened(*o, "u1");
        test::AdminPanels::opened(*o, "u2");
        return o;
    }
    // Searches anew on each call and gives null when no such button is shown. After a wait that
    // may redraw the panel, call it again instead of keeping the earlier pointer.
    static ObjButton* button(const AdminObject& o, const QString& name) { return test::shownChild<ObjButton>(&o, name); }

private Q_SLOTS:
    void init() {
        _f.up();
        // The notice is reached through static calls, so one left by an earlier test could still
        // be showing. The "exempt" row expects an empty text and depends on this.
        Notices::hide();
    }
    void cleanup() { _f.down(); }

    // The beginning of `control` also decides how decisions() presses it. An empty `body` means
    // that the request body is not compared, not that it must be empty.
    void decisions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("approve") << "approve-u1" << adU8("Одобрить anna@x.ru?") << "/admin/users/u1/approve" << ""
                                 << adU8("Одобрен");
        QTest::newRow("revoke") << "revoke-u2" << adU8("Отозвать boris@x.ru?") << "/admin/users/u2/revoke" << ""
                                << adU8("Доступ отозван");
        QTest::newRow("reset") << "reset-2fa-u1" << adU8("Сбросить второй фактор anna@x.ru?") << "/admin/users/u1/reset-2fa"
                               << "" << adU8("Второй фактор сброшен");
        // This decision is expected to succeed without a notice, unlike the three above.
        QTest::newRow("exempt") << "exempt-u2" << adU8("Освободить boris@x.ru от комиссии?") << "/admin/users/u2/commission"
                                << R"({"exempt":true})" << QString();
    }
    void decisions() {
        QFETCH(QString, control);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        const auto o = openTwo();
        const QByteArray method = "POST";
        _f.server().answerJson(method, path, Json::object());
        const int reads = _f.server().count("GET", "/admin/users");
        // The exemption is a check box inside an ObjSwitch, so the switch is reached through the
        // box's parent and tapped; the other controls are plain buttons.
        const auto press = [&] {
            if (control.startsWith(QLatin1String("exempt-")))
                static_cast<ObjSwitch*>(test::shownChild<QCheckBox>(o.get(), control)->parentWidget())->tap();
            else
                button(*o, control)->click();
        };
        // Declined: nothing sent, nobody locked.
        press();
        QTRY_COMPARE(test::confirmTitle(), title);
        QVERIFY(test::answerConfirm(false));
        // Waits for the declined dialog to go. Otherwise the title check after the second press
        // could be satisfied by the first dialog.
        QTRY_COMPARE(test::confirmTitle(), QString());
        QCOMPARE(_f.server().count(method, path), 0);
        QVERIFY(!o->isBusyUser(QStringLiteral("u1")) && !o->isBusyUser(QStringLiteral("u2")));
        // Confirmed: sent, said, everything read again.
        QSignalSpy settled(o.get(), &AdminObject::settled);
        press();
        QTRY_COMPARE(test::confirmTitle(), title);
        QVERIFY(test::answerConfirm(true));
        QTRY_COMPARE(_f.server().count(method, path), 1);
        QTRY_VERIFY(!o->isBusyUser(QStringLiteral("u1")) && !o->isBusyUser(QStringLiteral("u2")));
        // One decision causes exactly one more read of the customers, counted from before the
        // declined attempt, so declining must not have reloaded either.
        QTRY_COMPARE(_f.server().count("GET", "/admin/users"), reads + 1);
        if (!body.isEmpty()) QCOMPARE(test::lastRequest(_f.server(), method, path)->json(), Json::parse(body.toStdString()));
        QCOMPARE(Notices::currentText(), notice);
    }

    // A running decision locks its own customer's controls only; a failure is said, reloads
    // nothing and unlocks.
    void lockAndFailure() {
        const auto o = openTwo();
        // The 403 reply is held back under the name "approve" until release() is called. That
        // keeps the decision running while the locks are examined.
        _f.server().answer("POST", "/admin/users/u1/approve", Reply::json(Json{{"message", "Нет прав"}}, 403).held("approve"));
        const int reads = _f.server().count("GET", "/admin/users");
        button(*o, QStringLiteral("approve-u1"))->click();
        QVERIFY(test::answerConfirm(true));
        // Once the server holds the request, the decision is certainly under way and the lock can
        // be checked.
        QTRY_COMPARE(_f.server().heldCount("approve"), 1);
        QVERIFY(o->isBusyUser(QStringLiteral("u1")));
        QTRY_VERIFY(button(*o, QStringLiteral("approve-u1")) && button(*o, QStringLiteral("approve-u1"))->spec().busy);
        // Approve was pressed, yet delete is busy as well: the lock covers the customer, not the
        // single button. The check box shows it by being disabled.
        QVERIFY(button(*o, QStringLiteral("delete-u1"))->spec().busy);
        QVERIFY(!test::shownChild<QCheckBox>(o.get(), QStringLiteral("exempt-u1"))->isEnabled());
        QVERIFY(!button(*o, QStringLiteral("delete-u2"))->spec().busy);
        QVERIFY(test::shownChild<QCheckBox>(o.get(), QStringLiteral("exempt-u2"))->isEnabled());
        // The locked button does nothing.
        button(*o, QStringLiteral("reset-2fa-u1"))->click();
        // A dialog that must not appear cannot be waited for, so the views are settled first and
        // then the title is read.
        test::settleViews();
        QCOMPARE(test::confirmTitle(), QString());
        _f.server().release("approve");
        QTRY_VERIFY(!o->isBusyUser(QStringLiteral("u1")));
        QCOMPARE(Notices::currentText(), adU8("Нет прав"));
        QTRY_COMPARE(_f.server().count("GET", "/admin/users"), reads);
        QVERIFY(!button(*o, QStringLiteral("approve-u1"))->spec().busy);
    }

    void approveWithoutData() {
        // The label with the missing data needs both fields: a customer not yet approved and
        // credentials that are incomplete.
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru", Json{{"approved", false}, {"credentialsComplete", false}})});
        const auto o = _f.open();
        test::AdminPanels::opened(*o, "u1");
        ObjButton* b = button(*o, QStringLiteral("approve-u1"));
        QVERIFY(b);
        QCOMPARE(b->spec().label, adU8("Одобрить — нет данных"));
        QVERIFY(b->spec().filled);
        // The button can be seen and clicked, but the click must neither ask a question nor lock
        // the customer.
        b->click();
        test::settleViews();
        QCOMPARE(test::confirmTitle(), QString());
        QVERIFY(!o->isBusyUser(QStringLiteral("u1")));
        // Revoke and delete are red; approve is the filled one.
        QVERIFY(button(*o, QStringLiteral("delete-u1"))->spec().danger);
    }

    void roleGoesToTheServer() {
        const auto o = openTwo();
        _f.server().answerJson("POST", "/admin/users/u2/developer", Json::object());
        // Both rows are open, so index 1 is the second customer's choice, u2. value() gives null
        // when there are fewer, which the next line catches before the pointer is used.
        auto* choice = test::shownChildren<TeamRoleChoice>(o.get(), QStringLiteral("team-role-choice")).value(1);
        QVERIFY(choice);
        auto* seg = choice->findChild<SegmentedChoice*>(QStringLiteral("team-role-segments"));
        // Segments count from zero, so 2 is the third one; the request below shows that it stands
        // for "developer".
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(2).center());
        // This dialog has its own widget names, so its button is found by name instead of through
        // answerConfirm().
        QTRY_VERIFY(adShownNamed("team-role-confirm-confirm"));
        static_cast<QAbstractButton*>(adShownNamed("team-role-confirm-confirm"))->click();
        QTRY_COMPARE(_f.server().count("POST", "/admin/users/u2/developer"), 1);
        QCOMPARE(test::lastRequest(_f.server(), "POST", "/admin/users/u2/developer")->json(), Json::parse(R"({"role":"developer"})"));
        // Lets the decision finish before the panel goes out of scope.
        QTRY_VERIFY(!o->isBusyUser(QStringLiteral("u2")));
    }

    void deleteDialog_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("tick");
        QTest::newRow("letter case and blanks") << adU8(" Anna@X.ru ") << true << false;
        QTest::newRow("ticked: forced") << "anna@x.ru" << true << true;
        // A beginning of the address is not enough; the whole of it must match.
        QTest::newRow("one letter short") << "anna@x.r" << false << false;
        QTest::newRow("another address") << "anna@y.ru" << false << false;
    }
    void deleteDialog() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(bool, tick);
        _f.answerUsers({test::adminUserJson("u1", "Anna@x.RU")});
        const auto o = _f.open();
        test::AdminPanels::opened(*o, "u1");
        _f.server().answerJson("DELETE", "/admin/users/u1", Json::object());
        // Ticked and cancelled once: the next opening shows the box unticked.
        button(*o, QStringLiteral("delete-u1"))->click();
        QTRY_COMPARE(test::confirmTitle(), adU8("Удалить Anna@x.RU?"));
        auto* force = static_cast<QCheckBox*>(adShownNamed("delete-force"));
        QVERIFY(force);
        QCOMPARE(force->text(), adU8("Даже если ключи Steam Guard не сохранены"));
        force->setChecked(true);
        QVERIFY(test::answerConfirm(false));
        // The first dialog must be gone before the second opens, or the search by name could
        // return the old box, which is still ticked.
        QTRY_COMPARE(test::confirmTitle(), QString());
        button(*o, QStringLiteral("delete-u1"))->click();
        QTRY_COMPARE(test::confirmTitle(), adU8("Удалить Anna@x.RU?"));
        // The second dialog is searched again, as the earlier pointer belongs to a dialog that has
        // closed.
        force = static_cast<QCheckBox*>(adShownNamed("delete-force"));
        QVERIFY(!force->isChecked());
        auto* yes = static_cast<QAbstractButton*>(adShownNamed("confirm-yes"));
        // Nothing is typed yet, so the confirming button starts disabled.
        QVERIFY(!yes->isEnabled());
        auto* field = static_cast<QLineEdit*>(adShownNamed("delete-email"));
        QVERIFY(field && field->text().isEmpty());
        QTest::keyClicks(field, typed);
        QCOMPARE(yes->isEnabled(), enabled);
        // A wrong address leaves declining as the way out, and no DELETE may have been sent by
        // then.
        if (!enabled) {
            QVERIFY(test::answerConfirm(false));
            QTRY_COMPARE(test::confirmTitle(), QString());
            QCOMPARE(_f.server().count("DELETE", "/admin/users/u1"), 0);
            return;
        }
        force->setChecked(tick);
        yes->click();
        QTRY_COMPARE(_f.server().count("DELETE", "/admin/users/u1"), 1);
        // The record's e-mail goes, not the typed one; force only when ticked.
        const Json sent = test::lastRequest(_f.server(), "DELETE", "/admin/users/u1")->json();
        // Without the tick the `force` key is absent, not false. Comparing the whole object also
        // catches any extra key.
        QCOMPARE(sent, tick ? Json::parse(R"({"confirmEmail":"Anna@x.RU","force":true})")
                            : Json::parse(R"({"confirmEmail":"Anna@x.RU"})"));
        QTRY_COMPARE(Notices::currentText(), adU8("Удалён"));
    }

    void feeFold() {
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru")});
        // Replaces the empty fee answer set by up(), so it must come before the panel is opened.
        // The three currencies cover a chosen recipient (RUB), an account not yet chosen (USD) and
        // no account at all (EUR).
        _f.answerFee(Json::parse(R"({"minCollectionMinor":7500,
            "operatorAccounts":[{"id":"r1","label":"Рубли 1","currency":"RUB"},{"id":"r2","label":"Рубли 2","currency":"RUB"},
                                {"id":"d1","label":"Доллары","currency":"USD"}],
            "recipients":[{"currency":"RUB","accountId":"r2","label":"Рубли 2"},{"currency":"USD"},{"currency":"EUR"}],
            "totals":[{"currency":"RUB","amountMinor":125000},{"currency":"USD","amountMinor":3500}]})"));
        const auto o = _f.open();
        auto* head = test::shownChild<QWidget>(o.get(), QStringLiteral("fold-admin-fee"));
        QVERIFY(head);
        QVERIFY(test::showsText(head, adU8("1\u202f250\u00a0₽ · 3,50\u00a0$")));
        // Closed at first, built only once opened.
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("admin-fee-RUB")));
        // The named head is a child of the fold, so the fold is its parent. The rows exist after
        // this call, which is why they are looked up below it.
        static_cast<ObjFold*>(head->parentWidget())->toggle();
        QWidget* rub = test::shownChild<QWidget>(o.get(), QStringLiteral("admin-fee-RUB"));
        QWidget* usd = test::shownChild<QWidget>(o.get(), QStringLiteral("admin-fee-USD"));
        QWidget* eur = test::shownChild<QWidget>(o.get(), QStringLiteral("admin-fee-EUR"));
        QVERIFY(rub && usd && eur);
        // A currency offers the operator accounts held in it: r1 and r2 for RUB, d1 for USD and
        // none for EUR, whose row is still shown.
        QCOMPARE(rub->findChildren<QAbstractButton*>().size(), 2);
        QCOMPARE(usd->findChildren<QAbstractButton*>().size(), 1);
        QCOMPARE(eur->findChildren<QAbstractButton*>().size(), 0);
        QVERIFY(rub->findChild<QAbstractButton*>(QStringLiteral("choice-r2"))->property("selected").toBool());
        // A single possible account is not chosen by itself: the USD recipient has no accountId,
        // so d1 stays unselected.
        QVERIFY(!usd->findChild<QAbstractButton*>(QStringLiteral("choice-d1"))->property("selected").toBool());
        QVERIFY(test::showsText(o.get(), adU8("RUB: Рубли 2")));
        QVERIFY(test::showsText(o.get(), adU8("USD: не выбран")));
        // The limit arrives in minor units: 7500 becomes 75,00.
        QVERIFY(test::showsText(o.get(), adU8("Удержание — когда набирается 75,00\u00a0₽.")));
        // The chosen account chosen again is sent again, then everything is read again.
        _f.server().answerJson("PUT", "/admin/service-fee/recipient", Json::object());
        const int reads = _f.server().count("GET", "/admin/service-fee");
        // Created after the first load has settled, so the wait below can only end with the reload
        // that the choice causes.
        QSignalSpy settled(o.get(), &AdminObject::settled);
        rub->findChild<QAbstractButton*>(QStringLiteral("choice-r2"))->click();
        QVERIFY(settled.wait());
        QCOMPARE(test::lastRequest(_f.server(), "PUT", "/admin/service-fee/recipient")->json(), Json::parse(R"({"accountId":"r2"})"));
        QTRY_COMPARE(_f.server().count("GET", "/admin/service-fee"), reads + 1);
        // A refusal is said and nothing is read again.
        _f.server().answerJson("PUT", "/admin/service-fee/recipient", Json{{"message", "Счёт закрыт"}}, 409);
        // The USD row is looked up again because the reload may have replaced the widget found
        // earlier.
        test::shownChild<QWidget>(o.get(), QStringLiteral("admin-fee-USD"))
            ->findChild<QAbstractButton*>(QStringLiteral("choice-d1"))
            ->click();
        QTRY_COMPARE(Notices::currentText(), adU8("Счёт закрыт"));
        // The one extra read belongs to the accepted choice above; the refused one adds none.
        QTRY_COMPARE(_f.server().count("GET", "/admin/service-fee"), reads + 1);
    }

    void feeFoldShape_data() {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<QStringList>("head");
        // Recipients decide whether the fold appears; totals alone do not bring it up.
        QTest::newRow("no recipients") << R"({"recipients":[],"totals":[{"currency":"RUB","amountMinor":100}]})" << false
                                       << QStringList{};
        // Without totals the head carries its title and no amounts.
        QTest::newRow("recipients, no totals") << R"({"recipients":[{"currency":"RUB"}]})" << true
                                               << QStringList{adU8("Куда идёт комиссия")};
    }
    void feeFoldShape() {
        QFETCH(QString, fee);
        QFETCH(bool, fold);
        QFETCH(QStringList, head);
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru")});
        _f.answerFee(Json::parse(fee.toStdString()));
        const auto o = _f.open();
        QWidget* h = test::shownChild<QWidget>(o.get(), QStringLiteral("fold-admin-fee"));
        QCOMPARE(bool(h), fold);
        if (h) QCOMPARE(test::shownTexts(h), head);
    }

    // The quiet customers: read when the fold opens, on the client current then, and afresh
    // after every good load.
    void quietCustomers() {
        _f.answerUsers({test::adminUserJson("u1", "anna@x.ru")});
        const auto o = _f.open();
        // The panel's name ends in a number that rises with a good load: 1 after opening, 2 after
        // the load below.
        QVERIFY(!test::shownChild<WinBackPanel>(o.get(), QStringLiteral("winback-1")));
        // The session moves to another server after the panel was drawn.
        test::FakeServer other;
        other.answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}, {"approvedWithAccount", 3}});
        // The later load() goes to this server as well, so it needs answers for customers and
        // fees. An empty customer list still counts as a good load.
        other.answerJson("GET", "/admin/users", Json{{"users", Json::array()}});
        other.answerJson("GET", "/admin/service-fee", Json{{"recipients", Json::array()}});
        // Changes the shared server address without redrawing the panel, so a client remembered
        // from the first load would still ask the old server.
        holder<ServerUrlHolder>().set(other.baseUrl());
        const int before = _f.server().count("GET", "/admin/win-back");
        auto* head = test::shownChild<QWidget>(o.get(), QStringLiteral("fold-admin-winback"));
        QVERIFY(head);
        // Opening the fold builds the inner panel, and that starts its read.
        static_cast<ObjFold*>(head->parentWidget())->toggle();
        auto* panel = test::shownChild<WinBackPanel>(o.get(), QStringLiteral("winback-1"));
        QVERIFY(panel);
        QTRY_COMPARE(other.count("GET", "/admin/win-back"), 1);
        // The old server's count must not move, which shows that the read was sent to the new
        // address alone.
        QTRY_COMPARE(_f.server().count("GET", "/admin/win-back"), before);
        // A good load replaces the panel with a fresh one that reads again.
        QSignalSpy settled(o.get(), &AdminObject::settled);
        // Starts the load without waiting. The spy is created first so that its end cannot be
        // missed.
        launch(o->load());
        QVERIFY(settled.wait());
        // The fold stays open through the load, so the new panel is shown at once and makes the
        // second read without another toggle.
        QTRY_VERIFY(test::shownChild<WinBackPanel>(o.get(), QStringLiteral("winback-2")));
        QVERIFY(!test::shownChild<WinBackPanel>(o.get(), QStringLiteral("winback-1")));
        QTRY_COMPARE(other.count("GET", "/admin/win-back"), 2);
    }
};

QUANDREL_TEST(TstAdminDecisions);
#include "tst_admin_decisions.moc"

// The actions of a customer's card: approval sent at once, every other one asked first with its
// own words (a no sends nothing), each run with its user busy and followed by a reload, a
// failure said with nothing reloaded, the notices of the fee and role changes, the delete
// dialog's full and registration-only forms, and one action per user at a time.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include "admin_users_world.h"
#include "screens/settings/admin_user_card.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

// Every test function, and every data row of one, gets a world of its own: init builds it and
// cleanup takes it down, so server answers, counts and notices don't carry over. A test sets a
// route's answer before the step that will ask for it, and sets it again between steps when the
// reload has to bring something different.
class TstAdminUserActions final : public QObject {
    Q_OBJECT
    AdminUsersWorld _w;

    // Dialogs are looked up under _host, not under the screen. findChild also finds hidden
    // widgets, so a null result means that the dialog object is gone, not merely hidden; the tests
    // use that as their proof of a closed dialog.
    QWidget* over(const QString& name) const { return _w._host->findChild<QWidget*>(name); }
    QPushButton* overButton(const QString& name) const { return _w._host->findChild<QPushButton*>(name); }
    // Copies a user out of the list the screen holds now, so the copy outlives a reload that
    // replaces the list. The list must already be loaded, since users() is dereferenced unchecked;
    // an unknown id gives a default-constructed user with no error.
    static AdminUser user(const AdminUsersScreen& s, const QString& id) {
        for (const AdminUser& u : *s.users())
            if (u.id == id) return u;
        return {};
    }

private Q_SLOTS:
    void init() { _w.up(); }
    void cleanup() { _w.down(); }

    // Approval goes out without a dialog; the card spins until the reload has answered.
    void approveAtOnce() {
        // The user has to be waiting for the card to offer the approve button. The reload below
        // brings the same user without that override, which auUser builds as approved, hence the
        // revoke button expected at the end.
        _w.answerUsers({auUser("w", "w@x", {{"approved", false}})});
        auto s = _w.open();
        _w.server().answerJson("POST", "/admin/users/w/approve", Json::object());
        // Set after open(), so the first load has already used the earlier answer. Holding the
        // reply keeps the reload unanswered until release(), which gives a steady moment in which
        // to look at the busy state.
        _w.server().answer("GET", "/admin/users", Reply::json(auUsers({auUser("w", "w@x")})).held("reload"));
        QWidget* card = AdminUsersWorld::card(*s, QStringLiteral("w"));
        QTest::mouseClick(shownChild<QPushButton>(card, QStringLiteral("admin-user-approve")), Qt::LeftButton);
        QTRY_COMPARE(_w.server().heldCount("reload"), 1);
        QTRY_COMPARE(_w.count("POST", "/admin/users/w/approve"), 1);
        // The approval has been sent and the reload is waiting here, so this shows that the busy
        // state covers the reload as well as the POST.
        QVERIFY(s->isBusy(QStringLiteral("w")));
        QTRY_VERIFY(shownChild<QWidget>(AdminUsersWorld::card(*s, QStringLiteral("w")), QStringLiteral("admin-user-busy")));
        _w.server().release("reload");
        QTRY_VERIFY(!s->isBusy(QStringLiteral("w")));
        // The card is fetched anew because the reload may have replaced the widget; the pointer
        // taken before it must not be used any more.
        card = AdminUsersWorld::card(*s, QStringLiteral("w"));
        QVERIFY(shownChild<QPushButton>(card, QStringLiteral("admin-user-revoke")));
        QVERIFY(!over(QStringLiteral("admin-revoke")));
        // A successful approval is silent: the changed card is the whole answer to the operator.
        QCOMPARE(Notices::currentText(), QString());
    }

    // Each asked action: its dialog's words; a no sends nothing; a yes sends, reloads and says
    // what the table says.
    void askedActions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("body");
        QTest::addColumn<QString>("notice");
        // An empty Json is null, so this row and the next expect a request without a JSON body,
        // and their empty notice means that success is not announced.
        QTest::newRow("revoke") << "admin-user-revoke" << "admin-revoke"
                                << auU8("Закрыть доступ для a@x? Боты пользователя остановятся, начисленная комиссия "
                                        "останется к удержанию.")
                                << "/admin/users/a/revoke" << Json() << QString();
        QTest::newRow("reset") << "admin-user-reset" << "admin-reset"
                               << auU8("a@x\n\nСбросить второй фактор у этого пользователя? Он сможет войти по одному "
                                       "паролю, пока не включит защиту заново.")
                               << "/admin/users/a/reset-2fa" << Json() << QString();
        // Switching the fee off means exempting the user, so the body carries exempt true although
        // the switch goes from on to off. This is the one row that expects a notice.
        QTest::newRow("fee off") << "admin-user-fee-switch" << "admin-exempt"
                                 << auU8("a@x больше не будет платить комиссию. Начисленная, но ещё не удержанная "
                                         "комиссия будет аннулирована, а если бот был остановлен за неуплату — он снова "
                                         "запустится.")
                                 << "/admin/users/a/commission" << Json{{"exempt", true}} << auU8("a@x: комиссия убрана");
    }
    void askedActions() {
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(Json, body);
        QFETCH(QString, notice);
        _w.answerUsers({auUser("a", "a@x")});
        auto s = _w.open();
        _w.server().answerJson("POST", path, Json::object());
        // Counted after open(), so the first load is already included and the action must add
        // exactly one read to it.
        const int reads = _w.count("GET", "/admin/users");
        // Finds the card again on every press, because the second press must not rely on a widget
        // from before the first dialog.
        const auto press = [&] {
            QWidget* card = AdminUsersWorld::card(*s, QStringLiteral("a"));
            QTest::mouseClick(shownChild<QAbstractButton>(card, control), Qt::LeftButton);
        };
        press();
        QTRY_VERIFY(over(dialog));
        QVERIFY(showsText(over(dialog), text));
        QTest::mouseClick(overButton(dialog + QStringLiteral("-cancel")), Qt::LeftButton);
        QTRY_VERIFY(!over(dialog));
        // Checked once the dialog has gone, when a no has been fully handled. The user must not be
        // left busy either, or the second press below could not start the action.
        QCOMPARE(_w.count("POST", path), 0);
        QVERIFY(!s->isBusy(QStringLiteral("a")));
        // The click landed on the switch itself, so after a no it has to show on again: the fee is
        // still being charged.
        if (control == QLatin1String("admin-user-fee-switch"))
            QVERIFY(shownChild<KitSwitch>(AdminUsersWorld::card(*s, QStringLiteral("a")), control)->shownOn());
        // The second press also proves that a cancelled dialog leaves the control usable.
        press();
        QTRY_VERIFY(overButton(dialog + QStringLiteral("-confirm")));
        QTest::mouseClick(overButton(dialog + QStringLiteral("-confirm")), Qt::LeftButton);
        QTRY_COMPARE(_w.count("POST", path), 1);
        QTRY_VERIFY(!s->isBusy(QStringLiteral("a")));
        // Exactly one more read: a reload that was left out would stay at reads, and a doubled one
        // would go past reads + 1.
        QTRY_COMPARE(_w.count("GET", "/admin/users"), reads + 1);
        QCOMPARE(lastRequest(_w.server(), "POST", path)->json(), body);
        QTRY_COMPARE(Notices::currentText(), notice);
    }

    // A refused step is said; the card's buttons come back and nothing is reloaded.
    void refusedStep() {
        _w.answerUsers({auUser("a", "a@x")});
        auto s = _w.open();
        // The refusal carries a message of its own, and the notice expected below is that text
        // word for word.
        _w.server().answerJson("POST", "/admin/users/a/commission", Json{{"message", auU8("Нет прав").toStdString()}}, 403);
        const int reads = _w.count("GET", "/admin/users");
        // Launched and not awaited, because the action waits for the dialog that this test still
        // has to answer. Exempt false means charging again, which has its own dialog,
        // admin-charge, beside the admin-exempt one of the fee switch row.
        launch(s->setCommission(user(*s, QStringLiteral("a")), false));
        QTRY_VERIFY(overButton(QStringLiteral("admin-charge-confirm")));
        QTest::mouseClick(overButton(QStringLiteral("admin-charge-confirm")), Qt::LeftButton);
        QTRY_COMPARE(Notices::currentText(), auU8("Нет прав"));
        QTRY_VERIFY(!s->isBusy(QStringLiteral("a")));
        // Read after the busy state has ended. In a successful action the reload falls within that
        // state, so a reload made here would already have been counted.
        QTRY_COMPARE(_w.count("GET", "/admin/users"), reads);
        QVERIFY(shownChild<QWidget>(AdminUsersWorld::card(*s, QStringLiteral("a")), QStringLiteral("admin-user-buttons")));
    }

    // The notice is built from the role, with provisioning.message added when the server sends
    // one. A null role stands for taking the access away.
    void roleNotices_data() {
        QTest::addColumn<Json>("role");
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("none, with provisioning")
            << Json() << Json{{"provisioning", Json{{"message", auU8("Учётка удалена.").toStdString()}}}}
            << auU8("a@x: доступ к «Фарне» закрыт. Учётка удалена.");
        QTest::newRow("developer") << Json("developer") << Json::object() << auU8("a@x: разработчик в «Фарне».");
        // Here provisioning is a string instead of an object. It must be passed over quietly: the
        // notice is the plain one and the change still counts as done.
        QTest::newRow("member") << Json("member") << Json{{"provisioning", "not an object"}} << auU8("a@x: участник «Фарны».");
    }
    void roleNotices() {
        QFETCH(Json, role);
        QFETCH(Json, answer);
        QFETCH(QString, notice);
        _w.answerUsers({auUser("a", "a@x", {{"teamRole", "member"}})});
        auto s = _w.open();
        _w.server().answerJson("POST", "/admin/users/a/developer", answer);
        // Turns the row's JSON into the argument setTeamRole takes: null becomes nullopt, a string
        // such as "developer" becomes the role.
        const std::optional<QString> chosen =
            role.is_null() ? std::nullopt : std::optional<QString>(QString::fromStdString(role.get<std::string>()));
        launch(s->setTeamRole(user(*s, QStringLiteral("a")), chosen));
        QTRY_COMPARE(Notices::currentText(), notice);
        // Taking the role away sends an explicit {"role": null}, not an empty body. The extra
        // parentheses are needed because the preprocessor would split the braced value at its
        // comma into two macro arguments.
        QCOMPARE(lastRequest(_w.server(), "POST", "/admin/users/a/developer")->json(), (Json{{"role", role}}));
    }

    // The delete dialog: full or registration-only, the typed address and the force box.
    void deleting_data() {
        // An empty text leaves the wording unchecked, an empty typed means that the dialog must
        // have no address field, and ticks is how often the force box is clicked.
        QTest::addColumn<Json>("user");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<Json>("body");
        QTest::newRow("waiting without accounts")
            << auUser("d", "a@b.ru", {{"approved", false}})
            << auU8("Удалить регистрацию a@b.ru? Адрес освободится, и на него можно будет зарегистрироваться заново.")
            << QString() << 0 << Json::object();
        // An approved user needs the typed address even without accounts. The input has blanks
        // around it and capitals: the body shows that the blanks are cut off while the capitals
        // are sent as typed.
        QTest::newRow("approved without accounts, typed in capitals")
            << auUser("d", "a@b.ru")
            << auU8("Удалить пользователя a@b.ru полностью? Его боты остановятся, все предметы будут сняты с продажи, а "
                    "аккаунты маркета (0), история продаж, секреты Steam Guard и начисления комиссии будут удалены. Из "
                    "приложения это не отменить — перед удалением сервер сохранит снимок базы.")
            << " A@B.RU " << 0 << Json{{"confirmEmail", "A@B.RU"}};
        // Still waiting, yet with one account, which is enough to bring the full form. The short
        // form therefore needs both: no approval and no accounts.
        const Json withAccount = auUser("d", "a@b.ru", {{"approved", false}, {"accounts", Json::array({auAccount("x")})}});
        // Two clicks leave the box unticked, and then force is missing from the body instead of
        // being sent as false.
        QTest::newRow("ticked and unticked") << withAccount << QString() << "a@b.ru" << 2 << Json{{"confirmEmail", "a@b.ru"}};
        QTest::newRow("ticked") << withAccount << QString() << "a@b.ru" << 1
                                << Json{{"confirmEmail", "a@b.ru"}, {"force", true}};
    }
    void deleting() {
        QFETCH(Json, user);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(int, ticks);
        QFETCH(Json, body);
        // The second user stays behind, so the last check can show that the deletion removed d and
        // nobody else.
        _w.answerUsers({user, auUser("keep", "k@x")});
        auto s = _w.open();
        _w.server().answerJson("DELETE", "/admin/users/d", Json::object());
        QTest::mouseClick(shownChild<QPushButton>(AdminUsersWorld::card(*s, QStringLiteral("d")),
                                                  QStringLiteral("admin-user-delete")),
                          Qt::LeftButton);
        QTRY_VERIFY(overButton(QStringLiteral("admin-delete-confirm")));
        QWidget* dialog = over(QStringLiteral("admin-delete"));
        if (!text.isEmpty()) QVERIFY(showsText(dialog, text));
        auto* field = dialog->findChild<TextField*>(QStringLiteral("admin-delete-email"));
        auto* force = dialog->findChild<QCheckBox*>(QStringLiteral("admin-delete-force"));
        QCOMPARE(field != nullptr, !typed.isEmpty());
        // The force box appears just when the user has accounts, whatever the approval; the
        // address field above follows a wider rule.
        QCOMPARE(force != nullptr, !user["accounts"].empty());
        QPushButton* confirm = overButton(QStringLiteral("admin-delete-confirm"));
        // Without an address field there is nothing to type, so the button is ready at once; with
        // one it starts disabled.
        QCOMPARE(confirm->isEnabled(), field == nullptr);
        if (field) {
            QTest::keyClicks(field->edit(), typed.left(typed.size() - 2));
            QVERIFY(!confirm->isEnabled());
            QTest::keyClicks(field->edit(), typed.right(2));
            QVERIFY(confirm->isEnabled());
        }
        // force may be null here, but then ticks is 0 and the loop body never runs. A new row with
        // ticks above 0 must have an account.
        for (int i = 0; i < ticks; ++i) force->click();
        // Has to be set before the click: the reload follows the DELETE by itself, and the success
        // notice depends on d being missing from that list.
        _w.answerUsers({auUser("keep", "k@x")});
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(_w.count("DELETE", "/admin/users/d"), 1);
        QCOMPARE(lastRequest(_w.server(), "DELETE", "/admin/users/d")->json(), body);
        QTRY_COMPARE(Notices::currentText(), auU8("Пользователь a@b.ru удалён"));
        QCOMPARE(s->shownIds(), QStringList{"keep"});
    }

    // A dismissed dialog sends nothing; a deletion whose user is still listed after the reload
    // is not announced.
    void deleteDismissedOrStillListed() {
        _w.answerUsers({auUser("d", "d@x", {{"approved", false}})});
        auto s = _w.open();
        // The list answer is deliberately left as it is: the DELETE succeeds, but the reload still
        // brings d.
        _w.server().answerJson("DELETE", "/admin/users/d", Json::object());
        launch(s->deleteUser(user(*s, QStringLiteral("d"))));
        QTRY_VERIFY(over(QStringLiteral("admin-delete")));
        QTest::keyClick(over(QStringLiteral("admin-delete")), Qt::Key_Escape);
        QTRY_VERIFY(!over(QStringLiteral("admin-delete")));
        QCOMPARE(_w.count("DELETE", "/admin/users/d"), 0);
        // The same action once more, which works only if the dismissed dialog has released the
        // user.
        launch(s->deleteUser(user(*s, QStringLiteral("d"))));
        QTRY_VERIFY(overButton(QStringLiteral("admin-delete-confirm")));
        QTest::mouseClick(overButton(QStringLiteral("admin-delete-confirm")), Qt::LeftButton);
        QTRY_COMPARE(_w.count("DELETE", "/admin/users/d"), 1);
        QTRY_VERIFY(!s->isBusy(QStringLiteral("d")));
        // Checked after the busy state has ended, so the reload is already in and its still listed
        // user has kept the notice away.
        QCOMPARE(Notices::currentText(), QString());
    }

    // One user never has two actions under way; the reload of an action that answers after a
    // later refresh is dropped.
    void onceAndNewest() {
        _w.answerUsers({auUser("a", "a@x", {{"approved", false}})});
        auto s = _w.open();
        // The held answer keeps the first approval under way while the second is launched.
        _w.server().answer("POST", "/admin/users/a/approve", Reply::json(Json::object()).held("step"));
        launch(s->approve(user(*s, QStringLiteral("a"))));
        launch(s->approve(user(*s, QStringLiteral("a"))));
        QTRY_COMPARE(_w.server().heldCount("step"), 1);
        // Must be set before the step is released, because the reload goes out as soon as the step
        // is answered.
        _w.server().answer("GET", "/admin/users", Reply::json(auUsers({auUser("stale", "s@x")})).held("reload"));
        _w.server().release("step");
        QTRY_COMPARE(_w.server().heldCount("reload"), 1);
        // The held request keeps its stale reply; this answer serves the refresh that starts later
        // and finishes first.
        _w.answerUsers({auUser("a", "a@x")});
        QSignalSpy ended(s.get(), &AdminUsersScreen::loadEnded);
        launch(s->refresh());
        QTRY_COMPARE(ended.count(), 1);
        _w.server().release("reload");
        QTRY_VERIFY(!s->isBusy(QStringLiteral("a")));
        // The late reload brought the user "stale", so seeing a here proves that its list was
        // dropped, while the action itself still ended properly.
        QCOMPARE(s->shownIds(), QStringList{"a"});
        // Counted last, after the first action is over, so the second launch was turned away and
        // not just kept waiting behind the first.
        QTRY_COMPARE(_w.count("POST", "/admin/users/a/approve"), 1);
    }
};

// The .moc include below is required: the Q_OBJECT class is defined in this .cpp file, so its
// meta-object code has to be compiled into the same unit.
QUANDREL_TEST(TstAdminUserActions);
#include "tst_admin_user_actions.moc"

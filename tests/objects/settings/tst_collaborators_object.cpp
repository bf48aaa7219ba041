// The collaborators object over the fake server: the access level told by the rights alone, the
// bare note for a user who is no operator and has nobody (the full frame while the first load
// runs), the invitation's checks and what it sends per role, the form after an invitation, a
// refused invitation, and revocation after a confirmation.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/collaborators_object.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Decodes the UTF-8 literals, so that Cyrillic texts compare equal to what the widgets show.
QString coU8(const char* s) { return QString::fromUtf8(s); }

const QString kCollabPath = QStringLiteral("/accounts/collaborators");

// The name and the rights are Json so that nullptr can be passed for "none". A null name is still
// written, as displayName null, while null rights leave the key out. createdAt lies two days
// before test::kServiceNow, which gives the "с 2 дн. назад" expected in rowDetailsAndRights.
Json collabPerson(const char* id, const char* email, const Json& name, const char* role, const Json& rights) {
    Json c{{"id", id}, {"email", email}, {"displayName", name}, {"role", role},
           {"createdAt", test::kServiceNow.addDays(-2).toString(Qt::ISODate).toStdString()}};
    // A missing key and an empty object are different input: in level() an editor without the key
    // has full access, and an editor with {} may only view.
    if (!rights.is_null()) c["permissions"] = rights;
    return c;
}

// The keys stand in the order in which inviteSends compares them as dumped text, so reordering
// them here breaks that comparison.
Json collabRights(bool bot, bool autoBuy, bool money, bool guard) {
    return Json{{"canManageBot", bot}, {"canManageAutoBuy", autoBuy}, {"canManageMoney", money}, {"canManageSteamGuard", guard}};
}

// The order and the ids matter: revoke() takes c1 as the front entry, and the invitation answer in
// inviteSends carries the id of c2 to see the old entry replaced.
Json twoPeople() {
    return Json{{"collaborators", Json::array({collabPerson("c1", "marina@mail.ru", "Марина", "editor", nullptr),
                                               collabPerson("c2", "oleg@ya.ru", nullptr, "viewer", nullptr)})}};
}

}  // namespace

// Showing the object starts its load, so a test registers the server's answers first and shows the
// object after. init() signs in a user who is no operator; a test about inviting calls upAs(true)
// before it registers answers, because that restarts the fixture.
class TstCollaboratorsObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // init() has already brought the fixture up, so it goes down before it starts again with the
    // wanted role. The object clock is then set to the fixed service time, which keeps ages like
    // "с 2 дн. назад" the same whatever day the tests run.
    void upAs(bool op) {
        _f.down();
        _f.signedInStart(op);
        setObjectClock([] { return test::kServiceNow; });
    }
    // Runs the primary action and waits for the attempt to end. True does not mean that the
    // invitation was accepted: emailChecked and inviteRefused get true for a refused address as
    // well. The form must be open, since with the form closed the same action opens it, and a user
    // who is no operator has no primary action to run.
    static bool invitedNow(CollaboratorsObject* o) {
        QSignalSpy done(o, &CollaboratorsObject::invited);
        o->frame()->object().primary->run();
        // The signal may come while run() is still working, as a check that sends nothing can end
        // at once. wait() looks for a new signal only, so the count is asked first.
        return done.count() > 0 || done.wait(10000);
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    // The role counts only while no permissions are given; once they are there, the level and the
    // colour of the dot follow from them.
    void level_data() {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<QString>("level");
        QTest::addColumn<uint>("dot");
        QTest::newRow("an editor without rights given")
            << QByteArray(R"({"id":"c","email":"e@x","role":"editor","createdAt":"2026-12-01T00:00:00Z"})")
            << coU8("Полный доступ") << uint(0xFFF2E35C);
        QTest::newRow("a viewer without rights given")
            << QByteArray(R"({"id":"c","email":"e@x","role":"viewer","createdAt":"2026-12-01T00:00:00Z"})")
            << coU8("Только просмотр") << uint(0xFF45E89A);
        // One right out of four is neither full access nor none, so the level between them is
        // expected.
        QTest::newRow("only the Guard")
            << QByteArray(R"({"id":"c","email":"e@x","role":"custom","permissions":{"canManageSteamGuard":true},"createdAt":"2026-12-01T00:00:00Z"})")
            << coU8("Выбранные права") << uint(0xFF2EE6F0);
        // Empty permissions still count as given: the role says editor, yet the level is the one
        // of a viewer.
        QTest::newRow("an editor with none")
            << QByteArray(R"({"id":"c","email":"e@x","role":"editor","permissions":{},"createdAt":"2026-12-01T00:00:00Z"})")
            << coU8("Только просмотр") << uint(0xFF45E89A);
    }
    void level() {
        QFETCH(QByteArray, person);
        QFETCH(QString, level);
        QFETCH(uint, dot);
        const Json c = parseJson(person);
        _f.server().answerJson("GET", kCollabPath, Json{{"collaborators", Json::array({c})}});
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("collab-c"));
        QVERIFY(row);
        // These people have no displayName, and the detail then leaves the email out;
        // rowDetailsAndRights has a name and expects the email between the level and the age. The
        // 18 days run from 1 December to the fixed service time.
        QCOMPARE(row->detail()->text(), level + coU8(" · с 18 дн. назад"));
        // The expected value is wrapped in an optional, so a row without a dot fails the
        // comparison too.
        QCOMPARE(test::rowDot(row), std::optional<QColor>(QColor::fromRgba(dot)));
    }

    void rowDetailsAndRights() {
        // Granted and missing rights alternate, so two neighbouring rights swapped by mistake
        // would change the ticks and dashes below.
        _f.server().answerJson("GET", kCollabPath, Json{{"collaborators", Json::array({collabPerson(
                                                           "c5", "ira@mail.ru", "Ира", "custom",
                                                           collabRights(true, false, true, false))})}});
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("collab-c5"));
        QVERIFY(row);
        QCOMPARE(row->detail()->text(), coU8("Выбранные права · ira@mail.ru · с 2 дн. назад"));
        // The row starts closed, and the list of rights is looked for after the tap has opened it.
        QVERIFY(!row->isOpen());
        row->tap();
        QVERIFY(test::showsText(row, coU8("✓ Запуск и остановка бота, настройки аккаунта, срочная продажа")));
        QVERIFY(test::showsText(row, coU8("— Настройка авто-выкупа")));
        QVERIFY(test::showsText(row, coU8("✓ Платёжный пароль и переводы между аккаунтами")));
        QVERIFY(test::showsText(row, coU8("— Steam Guard: коды, подтверждения сделок, повторный вход")));
        // Revoking is offered to a user who is no operator too.
        QVERIFY(test::shownChild<QWidget>(row, QStringLiteral("collab-remove-c5")));
        QVERIFY(test::showsText(o.get(), coU8("Соавторов приглашает создатель сервиса; отозвать доступ можете вы.")));
        QVERIFY(!o->frame()->object().primary);
    }

    // Nobody to show and no right to invite: the note alone once the load has ended.
    void notOperatorWithNobody() {
        // The object is built by hand here, not through the fixture's shown(), because the state
        // during the first load has to be seen as well as the one after it.
        _f.server().answer("GET", kCollabPath, test::Reply::json(Json{{"collaborators", Json::array()}}));
        auto o = std::make_unique<CollaboratorsObject>();
        // The host becomes the parent, but the unique_ptr still owns the object. It is destroyed
        // when the test function ends, which takes it off its parent before cleanup() brings the
        // fixture down.
        o->setParent(_f._host.get());
        o->show();
        // Nothing waits between show() and these checks, so they see the load still running, with
        // the refresh action and the loading text in place.
        QVERIFY(o->busy());
        QVERIFY(o->frame()->object().onRefresh);
        QVERIFY(test::showsText(o.get(), coU8("Читаю соавторов…")));
        QSignalSpy loaded(o.get(), &CollaboratorsObject::loaded);
        QVERIFY(loaded.wait(10000));
        test::settleViews();
        const DeskObject& frame = o->frame()->object();
        // With the load over, the frame loses everything but one section holding the note. A
        // refresh action or a menu left here would mean that the full frame is still drawn.
        QVERIFY(!frame.onRefresh);
        QVERIFY(!frame.subtitle);
        QVERIFY(!frame.primary);
        QVERIFY(frame.more.isEmpty());
        QCOMPARE(frame.sections.size(), 1);
        QVERIFY(test::showsText(o.get(), coU8("Соавторов приглашает создатель сервиса.")));
    }

    // The same empty list as in notOperatorWithNobody, but an operator keeps the full frame: an
    // empty state, the invitation as the primary action and the journal last in the menu.
    void operatorWithNobody() {
        upAs(true);
        _f.server().answerJson("GET", kCollabPath, Json{{"collaborators", Json::array()}});
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("collab-empty")));
        QCOMPARE(o->frame()->object().primary->key, QStringLiteral("collab-invite"));
        QCOMPARE(o->frame()->object().more.back().label, coU8("Журнал действий"));
    }

    // The rows bear out two conditions, an @ and at least three characters after trimming. "@@"
    // and "a@" have the @ but are two characters long; " a@b " has three once its blanks are gone.
    void emailChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no @") << "marina.mail.ru" << false;
        QTest::newRow("@@") << "@@" << false;
        QTest::newRow("two characters") << "a@" << false;
        QTest::newRow("three, trimmed") << " a@b " << true;
    }
    void emailChecked() {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        upAs(true);
        _f.server().answerJson("GET", kCollabPath, twoPeople());
        _f.server().answerJson("POST", kCollabPath,
                               Json{{"collaborator", collabPerson("c9", "a@b", nullptr, "viewer", nullptr)}});
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        o->openForm(true);
        auto* edit = test::shownChild<QLineEdit>(o.get(), QStringLiteral("collab-email"));
        QVERIFY(edit);
        edit->setText(typed);
        QVERIFY(invitedNow(o.get()));
        // For a refused address the expected count is 0, which holds from the start. It tells
        // something only because invitedNow has already waited for the attempt to end.
        QTRY_COMPARE(_f.server().count("POST", kCollabPath), sent ? 1 : 0);
        if (!sent) {
            QCOMPARE(o->emailField()->shownNote(), coU8("Введите адрес почты пользователя бота"));
            // The text stays exactly as typed, so that the user can correct it in place.
            QCOMPARE(edit->text(), typed);
            QVERIFY(o->formOpen());
            return;
        }
        // The address goes out trimmed: " a@b " was typed and "a@b" is sent.
        QCOMPARE(test::lastRequest(_f.server(), "POST", kCollabPath)->json().at("email").get<std::string>(), std::string("a@b"));
    }

    // Custom sends the four rights as edited; viewer and editor send none. After an invitation
    // the form starts again at "viewer" with the rights last edited.
    void inviteSends_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("withRights");
        QTest::newRow("viewer") << "viewer" << false;
        QTest::newRow("editor") << "editor" << false;
        QTest::newRow("custom") << "custom" << true;
    }
    void inviteSends() {
        QFETCH(QString, role);
        QFETCH(bool, withRights);
        upAs(true);
        _f.server().answerJson("GET", kCollabPath, twoPeople());
        // The answer is the same whichever role is sent. It describes c2 with a name and another
        // role, so the entry that was in the list can be told from the new one.
        _f.server().answerJson("POST", kCollabPath,
                               Json{{"collaborator", collabPerson("c2", "oleg@ya.ru", "Олег", "editor", nullptr)}});
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        // Goes through the button a user would press, where the other tests call openForm(true)
        // directly.
        test::shownChild<ObjPrimary>(o.get(), QStringLiteral("collab-invite"))->tap();
        QVERIFY(o->formOpen());
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("choice-") + role)->click();
        QCOMPARE(o->role(), role);
        // The rights start as all granted, so these two clicks take auto-buy and Guard away and
        // leave the bot and the money: true, false, true, false.
        if (withRights) {
            test::shownChild<QCheckBox>(o.get(), QStringLiteral("collab-right-autobuy"))->click();
            test::shownChild<QCheckBox>(o.get(), QStringLiteral("collab-right-guard"))->click();
        }
        o->emailField()->setText(QStringLiteral("oleg@ya.ru"));
        QVERIFY(invitedNow(o.get()));
        const Json body = test::lastRequest(_f.server(), "POST", kCollabPath)->json();
        QCOMPARE(QString::fromStdString(body.at("role").get<std::string>()), role);
        QCOMPARE(body.contains("permissions"), withRights);
        // Compared as dumped text, so a right that is missing, added or out of order fails as well
        // as a wrong value.
        if (withRights) QCOMPARE(body.at("permissions").dump(), collabRights(true, false, true, false).dump());
        // The new entry first, in place of the old one with its id.
        QCOMPARE(o->collaborators()->size(), std::size_t(2));
        QCOMPARE(o->collaborators()->front().id, QStringLiteral("c2"));
        QCOMPARE(o->collaborators()->back().id, QStringLiteral("c1"));
        QVERIFY(!o->formOpen());
        QCOMPARE(o->emailField()->text(), QString());
        QTRY_COMPARE(Notices::currentText(), coU8("Приглашение отправлено"));
        // The form is opened again to see what the next invitation starts from. For viewer and
        // editor no right was touched, so all four are still granted.
        o->openForm(true);
        QCOMPARE(o->role(), QStringLiteral("viewer"));
        QCOMPARE(o->rights(), (withRights ? CollaboratorPermissions{true, false, true, false} : CollaboratorPermissions::kAllTrue));
    }

    // A refusal by the server is shown under the field like a failed check, with the server's own
    // message. The address and the open form stay, and inviting() is false again, so another
    // attempt can follow.
    void inviteRefused() {
        upAs(true);
        _f.server().answerJson("GET", kCollabPath, twoPeople());
        _f.server().answerJson("POST", kCollabPath, Json{{"message", "Такого пользователя нет"}}, 404);
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        o->openForm(true);
        o->emailField()->setText(QStringLiteral("nobody@x.ru"));
        QVERIFY(invitedNow(o.get()));
        QCOMPARE(o->emailField()->shownNote(), coU8("Такого пользователя нет"));
        QCOMPARE(o->emailField()->text(), QStringLiteral("nobody@x.ru"));
        QVERIFY(o->formOpen());
        QVERIFY(!o->inviting());
        // "Не приглашать" empties the field and closes the form.
        const QList<ObjAct>& more = o->frame()->object().more;
        // While the form is open the menu holds two acts, and the one that closes the form comes
        // first.
        QCOMPARE(more.size(), 2);
        QCOMPARE(more[0].label, coU8("Не приглашать"));
        more[0].run();
        QVERIFY(!o->formOpen());
        QCOMPARE(o->emailField()->text(), QString());
        QVERIFY(!o->inviteError());
    }

    // "left" counts from the two people of twoPeople(): 2 - 1 = 1 after a revocation, and 2 when
    // the user cancels or the server refuses. The cancelled row still has a DELETE answer of 200,
    // so a request sent by mistake would succeed and be noticed.
    void revoke_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("left");
        QTest::newRow("cancelled") << false << 200 << 2;
        QTest::newRow("revoked") << true << 200 << 1;
        QTest::newRow("refused") << true << 503 << 2;
    }
    void revoke() {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(int, left);
        _f.server().answerJson("GET", kCollabPath, twoPeople());
        const QString one = kCollabPath + QStringLiteral("/c1");
        _f.server().answerJson("DELETE", one, status == 200 ? Json::object() : Json{{"message", "Сервер занят"}}, status);
        auto o = _f.shown<CollaboratorsObject>();
        QVERIFY(o);
        QSignalSpy removed(o.get(), &CollaboratorsObject::removed);
        // remove() cannot end before its question is answered, so it is started without waiting
        // for it; the test then finds the dialog, answers it and waits for the end.
        auto pending = test::start(o->remove(o->collaborators()->front()));
        QTRY_COMPARE(test::confirmTitle(), coU8("Отозвать доступ?"));
        QVERIFY(test::answerConfirm(confirmed));
        QTRY_VERIFY(pending->done);
        QTRY_COMPARE(_f.server().count("DELETE", one), confirmed ? 1 : 0);
        // Holds for all three outcomes: the person is no longer marked as being removed, even
        // after a cancel or a refusal.
        QVERIFY(o->removing().isEmpty());
        QCOMPARE(int(o->collaborators()->size()), left);
        if (status != 200) QTRY_COMPARE(Notices::currentText(), coU8("Сервер занят"));
    }
};

QUANDREL_TEST(TstCollaboratorsObject);
#include "tst_collaborators_object.moc"

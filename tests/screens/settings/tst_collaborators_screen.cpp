/*
 * Drives the collaborators screen against a scripted server and checks what it sends, what it
 * shows and which of its widgets survive a change. A test scripts the list answer before it builds
 * the screen, since the screen loads by itself, waits for shownState() to settle, then scripts the
 * answer to an invitation or a revoke before starting it. Requests and replies run through the
 * event loop, so results are awaited with the QTRY macros and plain checks are kept for what must
 * hold at once. The server scope, the signed-in user and the overlay host are set up anew around
 * each test.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "fake_server.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/launcher.h"
#include "screens/server_scope_fixture.h"
#include "screens/settings/collaborators_screen.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/segmented_choice.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace collaboratorsTest {

Json coltPerson(const char* id, const char* role, Json permissions = nullptr) {
    Json o{{"id", id}, {"email", std::string(id) + "@mail.example"}, {"role", role}, {"createdAt", "2026-12-01T10:00:00Z"}};
    if (!permissions.is_null()) o["permissions"] = permissions;
    return o;
}

// The names come in the order of the object tree, not by position on the screen, so comparing the
// list checks the order of the cards as well as who is there. A duplicate card would show up as an
// extra name.
QStringList coltNames(QWidget* in) {
    QStringList out;
    for (QLabel* l : in->findChildren<QLabel*>(QStringLiteral("collaborator-name"))) out << l->text();
    return out;
}

}  // namespace collaboratorsTest

using namespace collaboratorsTest;

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each data row. A slot ending in _data feeds the rows of the slot it is named after.
class TstCollaboratorsScreen final : public QObject, ServerScope {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

    // Null until such a POST has been recorded, so the tests wait for it with QTRY_VERIFY before
    // they dereference it.
    [[nodiscard]] const RecordedRequest* invitation() const {
        return lastRequest(*_server, "POST", QStringLiteral("/accounts/collaborators"));
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    // The host is shown because isVisible() is false for a child of a hidden window, and the
    // dialog test relies on it. The notice is hidden so that a text left by an earlier test can't
    // satisfy a later check.
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _host = std::make_unique<QWidget>();
        _host->resize(900, 700);
        _host->show();
        OverlayHost::set(_host.get());
        Notices::hide();
    }
    // The host is withdrawn before it is destroyed, so that nothing reached through OverlayHost
    // refers to a deleted widget.
    void cleanup() {
        OverlayHost::set(nullptr);
        _host.reset();
        closeServerScope();
    }

    void roles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("label");
        QTest::newRow("viewer") << "viewer" << "Только просмотр";
        QTest::newRow("editor") << "editor" << "Полный доступ";
        QTest::newRow("custom") << "custom" << "Настраиваемый";
        // A role outside the known ones reads as the custom one rather than as an empty or raw
        // word.
        QTest::newRow("unknown") << "owner" << "Настраиваемый";
    }
    void roles() {
        QFETCH(QString, role);
        QFETCH(QString, label);
        QCOMPARE(collaboratorRoleLabel(role), label);
    }

    // The icon follows the rights; a record without rights takes its role's.
    void icons_data() {
        QTest::addColumn<Json>("person");
        QTest::addColumn<QString>("icon");
        // No permissions key here: the rights must come from the editor role for the icon to be
        // "edit".
        QTest::newRow("editor without rights") << coltPerson("a", "editor") << "edit";
        QTest::newRow("viewer") << coltPerson("b", "viewer") << "visibility";
        // One right of four is neither full access nor view only, even when it is the last one, so
        // the icon is the one for mixed rights.
        QTest::newRow("guard only") << coltPerson("c", "custom", {{"canManageBot", false}, {"canManageAutoBuy", false},
                                                                   {"canManageMoney", false}, {"canManageSteamGuard", true}})
                                    << "tune";
    }
    // The person goes through fromJson first, so the fallback from role to rights is tested
    // together with the choice of icon.
    void icons() {
        QFETCH(Json, person);
        QFETCH(QString, icon);
        QCOMPARE(collaboratorIcon(Collaborator::fromJson(person).permissions), icon);
    }

    // Chosen rights are sent only with the custom role, all four even when all are off; an
    // invited person already listed moves to the top.
    void invitations() {
        _server->answerJson("GET", "/accounts/collaborators",
                            {{"collaborators", Json::array({coltPerson("a", "viewer"), coltPerson("b", "editor")})}});
        CollaboratorsScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        // The reply carries id "b", already second in the list. The screen has to replace that
        // entry and move it up: a, b becomes b, a, not b, a, b.
        _server->answerJson("POST", "/accounts/collaborators", {{"collaborator", coltPerson("b", "custom")}});
        QCoro::Task<> custom = screen.invite({QStringLiteral("b@mail.example"), QStringLiteral("custom"),
                                              CollaboratorPermissions::kAllFalse});
        launch(std::move(custom));
        QTRY_VERIFY(invitation());
        // Comparing the whole object fails on a missing or an extra key as well as on a wrong
        // value.
        QCOMPARE(invitation()->json()["permissions"],
                 (Json{{"canManageBot", false}, {"canManageAutoBuy", false}, {"canManageMoney", false},
                       {"canManageSteamGuard", false}}));
        QTRY_COMPARE(coltNames(&screen), (QStringList{"b@mail.example", "a@mail.example"}));
        QTRY_COMPARE(Notices::currentText(), QStringLiteral("Приглашение отправлено"));
    }

    // A person invited goes on top, a revoke under way marks its own card: the other cards and the
    // help stay the widgets they were.
    void changesKeepTheOtherCards() {
        _server->answerJson("GET", "/accounts/collaborators",
                            {{"collaborators", Json::array({coltPerson("a", "viewer"), coltPerson("b", "editor")})}});
        CollaboratorsScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        // Finds the label with this email, then climbs its parents to the nearest card. Null when
        // no label has that text or none of its ancestors is a card.
        const auto cardOf = [&screen](const QString& email) -> QWidget* {
            for (QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("collaborator-name")))
                if (l->text() == email)
                    for (QWidget* w = l; w; w = w->parentWidget())
                        if (w->objectName() == QLatin1String("collaborator-card")) return w;
            return nullptr;
        };
        // A QPointer turns null when its widget is destroyed, which is how the test tells a card
        // that was kept from one that was rebuilt with the same text.
        const QPointer<QWidget> a = cardOf("a@mail.example");
        const QPointer<QWidget> b = cardOf("b@mail.example");
        const QPointer<QWidget> help = screen.findChild<QWidget*>(QStringLiteral("collaborators-help"));
        QVERIFY(a && b && help);
        _server->answerJson("POST", "/accounts/collaborators", {{"collaborator", coltPerson("c", "viewer")}});
        launch(screen.invite({QStringLiteral("c@mail.example"), QStringLiteral("viewer"), CollaboratorPermissions::kAllFalse}));
        QTRY_COMPARE(coltNames(&screen), (QStringList{"c@mail.example", "a@mail.example", "b@mail.example"}));
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The deferred deletes have just been carried out, so pointers that are still set belong
        // to widgets nobody scheduled for deletion.
        QVERIFY(a && b && help);
        QCOMPARE(cardOf("a@mail.example"), a.data());
        QCOMPARE(cardOf("b@mail.example"), b.data());
        // The reply is held under the key "del" until release(), which keeps the revoke under way
        // long enough to look at the busy mark.
        _server->answer("DELETE", "/accounts/collaborators/a", Reply::json(Json::object()).held(QStringLiteral("del")));
        // The list is now c, a, b, so index 1 is "a", the person whose DELETE was scripted.
        launch(screen.remove(screen.collaborators()->at(1)));
        QTRY_VERIFY(screen.findChild<QWidget*>(QStringLiteral("collaborator-busy")));
        // The card being revoked is replaced by a busy one, so the old widget has to go while b
        // and the help stay.
        QTRY_VERIFY(!a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(b && help);
        QCOMPARE(cardOf("b@mail.example"), b.data());
        // The request must have reached the server before it is released; the busy mark alone
        // doesn't prove that.
        QTRY_COMPARE(_server->heldCount(QStringLiteral("del")), 1);
        _server->release(QStringLiteral("del"));
        QTRY_COMPARE(coltNames(&screen), (QStringList{"c@mail.example", "b@mail.example"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(b && help);
    }

    // The dialog: an address without an at sign keeps it open with the error; the address goes
    // out trimmed; the editor's role sends no rights whatever the boxes showed.
    void dialog() {
        _server->answerJson("GET", "/accounts/collaborators", {{"collaborators", Json::array()}});
        CollaboratorsScreen screen(_f->context());
        // The screen lives on the stack and is also a child of the host. It is destroyed at the
        // end of the test, before cleanup() deletes the host, and so leaves the host's children in
        // time; the host must not go first.
        screen.setParent(_host.get());
        screen.resize(900, 700);
        screen.show();
        QTRY_COMPARE(screen.shownState(), QStringLiteral("empty"));
        _server->answerJson("POST", "/accounts/collaborators", {{"collaborator", coltPerson("n", "editor")}});
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("collaborators-invite-empty")), Qt::LeftButton);
        // The dialog is looked up from the host, not from the screen, because it opens in the
        // overlay.
        QTRY_VERIFY(_host->findChild<TextField*>(QStringLiteral("collaborator-email")));
        auto* email = _host->findChild<TextField*>(QStringLiteral("collaborator-email"));
        email->setText(QStringLiteral("nobody"));
        auto* send = _host->findChild<QPushButton*>(QStringLiteral("collaborator-send"));
        // The error is checked right after the click without waiting, so the address has to be
        // judged before any reply could come.
        send->click();
        auto* error = _host->findChild<QLabel*>(QStringLiteral("collaborator-error"));
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Введите корректный email"));
        auto* roles = _host->findChild<SegmentedChoice*>(QStringLiteral("collaborator-role"));
        // Segment 2 is the custom role, the one that brings up the boxes for the rights; segment
        // 1, clicked further down, is sent as "editor".
        QTest::mouseClick(roles, Qt::LeftButton, {}, roles->segmentRect(2).center());
        auto* bot = _host->findChild<QCheckBox*>(QStringLiteral("collaborator-right-canManageBot"));
        QTRY_VERIFY(bot->isVisible());
        // The rights' words wrap within the dialog, and a click on them ticks the box.
        auto* scroll = qobject_cast<QScrollArea*>(bot->parentWidget()->parentWidget()->parentWidget()->parentWidget());
        // The four parents climbed are the row, the scrolled content, the viewport and the scroll
        // area. Another layer in the dialog's layout makes the cast give null and stops the test
        // here.
        QVERIFY(scroll);
        // A maximum of 0 means there is nothing to scroll sideways. It is retried because the
        // layout settles only after the boxes appear.
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QLabel* words = nullptr;
        for (auto* l : bot->parentWidget()->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Запуск"))) words = l;
        QVERIFY(words);
        QVERIFY(words->geometry().width() <= scroll->viewport()->width());
        QTest::mouseClick(words, Qt::LeftButton);
        // The check takes it that the box stood ticked before the click, so one toggle leaves it
        // off.
        QVERIFY(!bot->isChecked());
        // Going back to the editor role after touching a box shows that the state of the boxes
        // doesn't leak into the request.
        QTest::mouseClick(roles, Qt::LeftButton, {}, roles->segmentRect(1).center());
        email->setText(QStringLiteral("  new@mail.example "));
        send->click();
        QTRY_VERIFY(invitation());
        QCOMPARE(invitation()->json()["email"], Json("new@mail.example"));
        QCOMPARE(invitation()->json()["role"], Json("editor"));
        QVERIFY(!invitation()->json().contains("permissions"));
        // The person in the reply is enough to turn the empty state into a list; no second GET is
        // scripted.
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
    }

    // Revoking removes at once without asking; a refusal keeps the person and says why.
    void revoking() {
        _server->answerJson("GET", "/accounts/collaborators",
                            {{"collaborators", Json::array({coltPerson("a", "viewer"), coltPerson("b", "editor")})}});
        CollaboratorsScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        _server->answer("DELETE", "/accounts/collaborators/a", Reply::json(Json::object()).held(QStringLiteral("del")));
        // The first revoke button belongs to "a", the first card in the list.
        QTest::mouseClick(screen.findChildren<QWidget*>(QStringLiteral("collaborator-revoke")).first(), Qt::LeftButton);
        // Checked without waiting: the mark must be set by the click itself, before the server
        // answers.
        QVERIFY(screen.removing(QStringLiteral("a")));
        QTRY_VERIFY(screen.findChild<QWidget*>(QStringLiteral("collaborator-busy")));
        QTRY_COMPARE(_server->heldCount(QStringLiteral("del")), 1);
        _server->release(QStringLiteral("del"));
        QTRY_COMPARE(coltNames(&screen), QStringList{"b@mail.example"});
        _server->answerJson("DELETE", "/accounts/collaborators/b", {{"error", "Нельзя отозвать"}}, 409);
        // With "a" gone, the first button is now that of "b", whose DELETE is answered with 409.
        QTest::mouseClick(screen.findChildren<QWidget*>(QStringLiteral("collaborator-revoke")).first(), Qt::LeftButton);
        // The click sets the mark at once, as seen above for "a", so waiting for it to clear means
        // waiting for the refusal to be handled.
        QTRY_VERIFY(!screen.removing(QStringLiteral("b")));
        QCOMPARE(coltNames(&screen), QStringList{"b@mail.example"});
        QTRY_VERIFY(!Notices::currentText().isEmpty());
    }

    // A first load that fails has no list to fall back on, so the screen shows the failed state,
    // and its retry button asks again. The good answer is scripted before the click so that the
    // new request finds it.
    void failedLoad() {
        _server->answerJson("GET", "/accounts/collaborators", {{"error", "занято"}}, 503);
        CollaboratorsScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("failed"));
        _server->answerJson("GET", "/accounts/collaborators", {{"collaborators", Json::array({coltPerson("a", "viewer")})}});
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("collaborators-retry")), Qt::LeftButton);
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in a .cpp file.
QUANDREL_TEST(TstCollaboratorsScreen);
#include "tst_collaborators_screen.moc"

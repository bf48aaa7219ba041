/*
 * Tests what the home does once a user is signed in: it loads the conversations, asks for a
 * missing display name, and runs a chain from the classic-shell choice through the onboarding
 * slides to the setup wizard. Most tests put a session straight into the auth controller with
 * signIn(), and the gate on a real navigator answers by building the home shell. The wizard's
 * accounts check is replaced by one that counts its calls, and that count is the signal that the
 * chain has reached its last step. A few tests leave the window aside and call the wizard step,
 * the messages controller or the conversation parser directly.
 */
#include <QtTest>

#include <QCoro/QCoroTimer>

#include "async_test.h"
#include "auth_gate.h"
#include "fake_server.h"
#include "navigation/screen_trail.h"
#include "network_wait.h"
#include "platform/navigator.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "scope_fixture.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shell.h"
#include "screens/entry/onboarding_screen.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using test::FakeServer;
using test::Reply;

namespace {

// Passing nullopt leaves the displayName key out, while "" writes an empty string. The tests
// depend on the difference, because only a missing name brings up the prompt.
Json namedUserJson(const char* id, std::optional<const char*> displayName) {
    Json u = Json::object();
    u["id"] = id;
    u["email"] = std::string(id) + "@example.test";
    u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
    u["approved"] = true;
    if (displayName) u["displayName"] = *displayName;
    return u;
}

Json conversation(const char* id, int unread) {
    Json c = Json::object();
    c["otherUserId"] = id;
    c["displayName"] = std::string("Собеседник ") + id;
    c["lastText"] = "Привет";
    c["lastAt"] = "2026-10-01T10:00:00Z";
    c["unread"] = unread;
    return c;
}

}  // namespace

class TstHomeShell final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    // The window's navigator with the gate first on it, built over the test's scope.
    std::unique_ptr<Navigator> _navigator;
    AuthGate* _gate = nullptr;
    // Calls of the wizard's accounts check since init(). Zero means that the chain has not got
    // that far.
    int _wizardChecks = 0;
    // Read at the moment the check is called, so a test must set it before signing in.
    bool _accountsEmpty = false;

    AuthController& auth() { return _f->scope->get<AuthController>(); }
    Preferences& preferences() { return _f->scope->get<Preferences>(); }
    // Looked up afresh on each call, since the home comes and goes with the session. Null means
    // that no home is up, or that the test has dropped the navigator.
    HomeShell* shell() { return _navigator ? _navigator->findChild<HomeShell*>() : nullptr; }
    DisplayNameDialog* nameDialog() { return _navigator ? _navigator->findChild<DisplayNameDialog*>() : nullptr; }
    QString topRoute() { return _navigator->top()->name; }

    // Skips the sign-in requests by writing the state directly. The token is made from the id,
    // "u1" giving "tok-u1", and the check of the authorization header relies on that.
    void signIn(const char* id, std::optional<const char*> displayName) {
        AuthState s;
        s.token = QStringLiteral("tok-") + id;
        s.user = AppUser::fromJson(namedUserJson(id, displayName));
        auth().setState(s);
        QTRY_VERIFY(shell() != nullptr);
    }
    // The chain has run to its last step once the wizard check was asked.
    void waitForChainEnd(int checksBefore) { QTRY_COMPARE(_wizardChecks, checksBefore + 1); }

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        // Points the scope's requests at the fake server, so it is set before the gate is built
        // and before a sign-in can start loading.
        preferences().setString("server_url", _server->baseUrl());
        Json list = Json::object();
        // The unread counts add up to 2 + 0 + 5 = 7, the total expected later.
        list["conversations"] = Json::array({conversation("a", 2), conversation("b", 0), conversation("c", 5)});
        _server->answerJson("GET", "/messages/conversations", list);
        _wizardChecks = 0;
        _accountsEmpty = false;
        // Taken by reference, so the assignments below change the step held in the scope, which
        // the home uses later.
        auto& step = _f->scope->get<HomeShell::SetupWizardStep>();
        step.accountsEmptyAfterLoad = [this](const AppContext&) -> QCoro::Task<bool> {
            // Counted when the check is asked, not when its answer is used, so a wait on this
            // counter can end before the wizard page is pushed.
            ++_wizardChecks;
            // The value goes in as a parameter because a coroutine copies its parameters into its
            // own frame. A capture would live in the temporary lambda, which is gone by the time a
            // suspended coroutine resumes.
            return [](bool empty) -> QCoro::Task<bool> { co_return empty; }(_accountsEmpty);
        };
        step.makeWizard = [](const AppContext&) -> QWidget* {
            auto* page = new QLabel(QStringLiteral("wizard"));
            page->setObjectName(QStringLiteral("wizard-page"));
            return page;
        };
        _navigator = std::make_unique<Navigator>();
        _navigator->resize(1280, 720);
        _gate = new AuthGate(_f->context(_navigator.get()));
        _navigator->push(_gate, QStringLiteral("AuthGate"));
        _navigator->show();
        // The gate needs some turns of the event loop to settle on the login screen, and every
        // test starts from there.
        QTRY_COMPARE(_gate->screen(), AuthGate::Screen::login);
    }
    void cleanup() {
        // The order matters: the pages go first because they were built over the scope and talk to
        // the server, then pending events run, and only then do the server and the scope go.
        _navigator.reset();
        QCoreApplication::processEvents();
        _server.reset();
        _f.reset();
    }

    // ---- the four start tasks ----
    void namePromptOnlyWithoutADisplayName_data() {
        QTest::addColumn<int>("kind");  // 0 none, 1 empty text, 2 a name
        QTest::addColumn<bool>("asked");
        QTest::newRow("no name: asked") << 0 << true;
        QTest::newRow("empty name counts as set") << 1 << false;
        QTest::newRow("a name") << 2 << false;
    }
    void namePromptOnlyWithoutADisplayName() {
        QFETCH(int, kind);
        QFETCH(bool, asked);
        // Marks the slides as seen, so the chain goes straight on to the wizard check and no
        // slides page covers the prompt.
        preferences().setBool("onboarding_seen", true);
        signIn("u1", kind == 0 ? std::nullopt : std::optional<const char*>(kind == 1 ? "" : "Ваня"));
        // Conversations load at the start, with the session's token, whatever the prompt does.
        QTRY_COMPARE(_server->count("GET", "/messages/conversations"), 1);
        // Read that request itself: the live-event connection may be recorded after it.
        const auto& requests = _server->requests();
        const auto conversations = std::find_if(requests.begin(), requests.end(), [](const test::RecordedRequest& r) {
            return r.path == QLatin1String("/messages/conversations");
        });
        // The iterator needs no check against end(), because the wait above has already found this
        // request recorded.
        QCOMPARE(conversations->header("authorization").value_or(""), QByteArray("Bearer tok-u1"));
        QTRY_COMPARE(int(_f->scope->get<MessagesController>().state().conversations.size()), 3);
        QCOMPARE(_f->scope->get<MessagesController>().state().totalUnread(), 7);
        waitForChainEnd(0);
        // The chain has ended by now even in the row where the prompt is still unanswered, so the
        // two do not wait for each other.
        QCOMPARE(nameDialog() != nullptr, asked);
        if (asked) {
            QVERIFY(nameDialog()->isVisible());
            // focusWidget() names the child that gets the keys once the window is active, so this
            // does not depend on the window being active now.
            QCOMPARE(_navigator->focusWidget(), static_cast<QWidget*>(nameDialog()->field()->edit()));
            QCOMPARE(nameDialog()->field()->edit()->maxLength(), 40);
        }
    }

    void nameIsSavedTrimmed() {
        preferences().setBool("onboarding_seen", true);
        Json answer = Json::object();
        answer["user"] = namedUserJson("u1", "Ваня");
        _server->answerJson("PUT", "/auth/display-name", answer);
        signIn("u1", std::nullopt);
        QTRY_VERIFY(nameDialog() != nullptr);
        // insert() puts the text in directly, as simulated key clicks are limited to Latin-1 and
        // cannot type Cyrillic.
        nameDialog()->field()->edit()->insert("  Ваня  ");
        QTest::mouseClick(nameDialog()->findChild<KitButton*>("display-name-save"), Qt::LeftButton);
        QTRY_COMPARE(_server->count("PUT", "/auth/display-name"), 1);
        const auto& requests = _server->requests();
        const auto put = std::find_if(requests.begin(), requests.end(), [](const test::RecordedRequest& r) {
            return r.method == "PUT";
        });
        // The empty default turns a missing key into a failed comparison instead of an exception.
        QCOMPARE(QString::fromStdString(put->json().value("displayName", std::string())), QString("Ваня"));
        QTRY_VERIFY(nameDialog() == nullptr);
        QCOMPARE(auth().state().user->displayName.value_or(""), QString("Ваня"));
        QCOMPARE(_gate->currentPage(), static_cast<QWidget*>(shell()));  // the same home stays
    }

    void blanksOnlyCloseWithoutSaving() {
        preferences().setBool("onboarding_seen", true);
        signIn("u1", std::nullopt);
        QTRY_VERIFY(nameDialog() != nullptr);
        // A tap beside the dialog and Escape do not close it.
        QTest::keyClick(nameDialog()->field()->edit(), Qt::Key_Escape);
        QTest::mouseClick(_navigator->findChild<ModalSheet*>(), Qt::LeftButton, {}, QPoint(5, 5));
        // Lets a close that either action might have queued take effect before the dialog is
        // looked for.
        QCoreApplication::processEvents();
        QVERIFY(nameDialog() != nullptr);
        QTest::keyClicks(nameDialog()->field()->edit(), "   ");
        QTest::keyClick(nameDialog()->field()->edit(), Qt::Key_Return);
        QTRY_VERIFY(nameDialog() == nullptr);
        QCOMPARE(_server->count("PUT", "/auth/display-name"), 0);
        // The name stays absent and does not become an empty string, which would count as set.
        QVERIFY(!auth().state().user->displayName);
    }

    void failedSaveKeepsTheTypedTextAndSaysSo() {
        preferences().setBool("onboarding_seen", true);
        Json refusal = Json::object();
        refusal["error"] = "display_name_taken";
        refusal["message"] = "Это имя уже занято";
        Json answer = Json::object();
        answer["user"] = namedUserJson("u1", "Ваня П.");
        _server->answerSequence("PUT", "/auth/display-name", {Reply::json(refusal, 409), Reply::json(answer)});
        signIn("u1", std::nullopt);
        QTRY_VERIFY(nameDialog() != nullptr);
        nameDialog()->field()->edit()->insert("Ваня П. ");
        QTest::keyClick(nameDialog()->field()->edit(), Qt::Key_Return);
        QTRY_COMPARE(_server->count("PUT", "/auth/display-name"), 1);
        // The request is counted before its answer is handled, so the end of saving is awaited
        // separately before the dialog is read.
        QTRY_VERIFY(!nameDialog()->saving());
        QVERIFY(nameDialog() != nullptr);
        // The refused text stays exactly as typed, with its trailing blank.
        QCOMPARE(nameDialog()->field()->text(), QString("Ваня П. "));
        // The notice is looked for among the field's own labels. It must be visible and carry both
        // the dialog's opening words and the server's message.
        const auto labels = nameDialog()->field()->findChildren<QLabel*>();
        const bool said = std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->isVisible() && l->text().startsWith("Имя не сохранилось") && l->text().contains("Это имя уже занято");
        });
        QVERIFY(said);
        QVERIFY(!auth().state().user->displayName);
        // The same text sent again, now accepted.
        QTest::mouseClick(nameDialog()->findChild<KitButton*>("display-name-save"), Qt::LeftButton);
        QTRY_VERIFY(nameDialog() == nullptr);
        QTRY_COMPARE(_server->count("PUT", "/auth/display-name"), 2);
        QCOMPARE(auth().state().user->displayName.value_or(""), QString("Ваня П."));
    }

    // ---- the chain: classic choice, trail mark, slides, wizard ----
    void onboardingOncePerInstallationAcrossUsers() {
        signIn("u1", "Первый");
        QTRY_COMPARE(topRoute(), HomeShell::kOnboardingRoute);
        QCOMPARE(_wizardChecks, 0);  // the wizard waits for the slides
        QTest::mouseClick(_navigator->findChild<KitButton*>("onboarding-skip"), Qt::LeftButton);
        waitForChainEnd(0);
        QCOMPARE(topRoute(), QString("AuthGate"));
        // Skipping the slides sets the flag in the preferences and not in the session, so it still
        // holds for the second user below.
        QVERIFY(preferences().boolValue("onboarding_seen", false));

        auth().setState(AuthState{});
        QTRY_VERIFY(shell() == nullptr);
        signIn("u2", "Второй");
        // The second sign-in runs the chain again, so this waits for the count to go from 1 to 2.
        waitForChainEnd(1);
        QCOMPARE(topRoute(), QString("AuthGate"));
        QVERIFY(_navigator->findChild<OnboardingScreen*>() == nullptr);
    }

    void slidesOpenAboveAnUnansweredNamePrompt() {
        signIn("u1", std::nullopt);
        QTRY_COMPARE(topRoute(), HomeShell::kOnboardingRoute);
        // The prompt was opened first and stays alive under the slides, so it can come back
        // unanswered when they close.
        QVERIFY(nameDialog() != nullptr);
        QVERIFY(!nameDialog()->isVisible());  // under the slides
        QTest::mouseClick(_navigator->findChild<KitButton*>("onboarding-skip"), Qt::LeftButton);
        QTRY_VERIFY(nameDialog()->isVisible());
    }

    void wizardOpensAfterTheSlidesOnlyWithNoAccounts_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("no accounts") << true;
        QTest::newRow("accounts") << false;
    }
    void wizardOpensAfterTheSlidesOnlyWithNoAccounts() {
        QFETCH(bool, empty);
        _accountsEmpty = empty;
        preferences().setBool("onboarding_seen", true);
        signIn("u1", "Ваня");
        waitForChainEnd(0);
        // The wait above ends when the check is asked. These events let its answer lead to the
        // wizard, or to nothing in the row with accounts.
        QCoreApplication::processEvents();
        QCOMPARE(topRoute(), empty ? HomeShell::kSetupWizardRoute : QString("AuthGate"));
        if (!empty) return;
        // Leaving the home closes what it opened above itself.
        auth().setState(AuthState{});
        QTRY_COMPARE(topRoute(), QString("AuthGate"));
        QTRY_VERIFY(_navigator->findChild<QLabel*>("wizard-page") == nullptr);
    }

    void homeGoneUnderTheSlidesClosesThemAndEndsTheChain() {
        signIn("u1", "Ваня");
        QTRY_COMPARE(topRoute(), HomeShell::kOnboardingRoute);
        // Deletes the home while its chain is waiting for the slides to close, with the session
        // still signed in.
        delete shell();
        QTRY_VERIFY(_navigator->findChild<OnboardingScreen*>() == nullptr);
        QCOMPARE(topRoute(), QString("AuthGate"));
        // Leaves time for a chain that wrongly went on to reach the wizard check; without it the
        // zero below would prove little.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_wizardChecks, 0);  // the steps after the slides never ran for the gone home
    }

    void wizardStepUnsetOrViewGone() {
        bool opened = false;
        // Sets the flag as soon as it is called and returns a task that finishes at once, so the
        // flag alone tells whether the wizard was opened.
        std::function<QCoro::Task<>(QWidget*)> open = [&opened](QWidget*) -> QCoro::Task<> {
            opened = true;
            return []() -> QCoro::Task<> { co_return; }();
        };
        std::function<QCoro::Task<bool>()> empty = []() -> QCoro::Task<bool> { co_return true; };
        // The 20 ms pause leaves the step suspended long enough for the view to be deleted under
        // it.
        std::function<QCoro::Task<bool>()> slowEmpty = []() -> QCoro::Task<bool> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return true;
        };
        QWidget view;
        // With either callback unset, the step succeeds and opens nothing.
        QVERIFY(test::settle(openWizardIfNoAccounts(&view, {}, open)).ok());
        QVERIFY(!opened);
        QVERIFY(test::settle(openWizardIfNoAccounts(&view, empty, {})).ok());
        // The view goes while the list loads: the wizard stays shut and the step ends quietly.
        auto* going = new QWidget;
        // Started without waiting for its end, so that the delete below falls inside the pause.
        const auto ended = test::start(openWizardIfNoAccounts(going, slowEmpty, open));
        delete going;
        QTRY_VERIFY(ended->done);
        // Ending quietly means stopping with OwnerGone instead of going on with a deleted view.
        QVERIFY(ended->failure<OwnerGone>().has_value());
        QVERIFY(!opened);
        // The same callbacks do open the wizard for a living view, which shows that the refusals
        // above came from the missing callback and the deleted view.
        QVERIFY(test::settle(openWizardIfNoAccounts(&view, empty, open)).ok());
        QVERIFY(opened);
    }

    // The trail mark is process-wide and set once: the flag-off case runs first.
    void classicFlagOffLeavesTheTrailAndShowsTheDesktop() {
        preferences().setBool("onboarding_seen", true);
        signIn("u1", "Ваня");
        waitForChainEnd(0);
        QVERIFY(qobject_cast<DesktopShell*>(shell()->content()) != nullptr);
        // Qt Test runs the slots in the order they are declared. Moving this test below the next
        // one, or adding one above it that turns the classic shell on, would break this check.
        QVERIFY(!screenTrailRestored());
    }

    void classicFlagOnMarksTheTrailAndSwapsAtOnce() {
        preferences().setBool("onboarding_seen", true);
        preferences().setBool("ui.classicShell", true);
        signIn("u1", "Ваня");
        waitForChainEnd(0);
        QVERIFY(qobject_cast<HomeScreen*>(shell()->content()) != nullptr);
        QVERIFY(screenTrailRestored());
        QTRY_COMPARE(_server->count("GET", "/messages/conversations"), 1);
        // A change in the settings swaps the content and runs no start step again.
        QVERIFY(test::settle(_f->scope->get<ClassicShellNotifier>().setClassic(false)).ok());
        // Read as soon as setClassic() has settled, with no polling: the swap is done by then.
        QVERIFY(qobject_cast<DesktopShell*>(shell()->content()) != nullptr);
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_server->count("GET", "/messages/conversations"), 1);
        QCOMPARE(_wizardChecks, 1);
    }

    // ---- the messages holder ----
    void conversationLoadFailureAndSupersededReads() {
        _navigator.reset();  // the holder alone, without a home loading beside it
        auto& messages = _f->scope->get<MessagesController>();
        // Set directly because signIn() waits for a home, and none can appear without the
        // navigator.
        auth().setState([] {
            AuthState s;
            s.token = "tok";
            s.user = AppUser::fromJson(namedUserJson("u9", "Ваня"));
            return s;
        }());
        Json list = Json::object();
        list["conversations"] = Json::array({conversation("a", 1)});
        Json other = Json::object();
        other["conversations"] = Json::array({conversation("b", 4), conversation("c", 4)});
        // Replaces the list set in init(). The first read gets 1 unread but is held back, the
        // second gets 4 + 4 = 8 at once, and the third fails with 500, so the first read ends
        // after the second.
        _server->answerSequence("GET", "/messages/conversations",
                                {Reply::json(list).after(300), Reply::json(other), Reply::empty(500)});
        // An older read that ends last does not overwrite the newer one.
        auto first = test::start(messages.load());
        // The first request must reach the server before the second is sent, or the two could
        // receive each other's answers.
        QTRY_COMPARE(_server->count("GET", "/messages/conversations"), 1);
        QVERIFY(test::settle(messages.load()).ok());
        QCOMPARE(messages.state().totalUnread(), 8);
        QTRY_VERIFY(first->done);
        // Would be 1 if the late answer had been taken.
        QCOMPARE(messages.state().totalUnread(), 8);
        // A failure keeps the held list and says why.
        QVERIFY(test::settle(messages.load()).ok());
        // load() itself ended without a failure even though the server answered 500; the reason is
        // found only in the state.
        QVERIFY(messages.state().error.has_value());
        QVERIFY(!messages.state().loading);
        QCOMPARE(int(messages.state().conversations.size()), 2);
        // Another user starts from nothing.
        auth().setState([] {
            AuthState s;
            s.token = "tok2";
            s.user = AppUser::fromJson(namedUserJson("u10", "Петя"));
            return s;
        }());
        // Checked right after setState(), with no wait and no new load: changing the user empties
        // the list by itself.
        QVERIFY(messages.state().conversations.empty());
        QVERIFY(!messages.state().error);
        QCOMPARE(messages.state().totalUnread(), 0);
    }

    void conversationRecordReading() {
        Json c = conversation("a", 2);
        // The unread count is required: a record without it is refused and not read as 0. A
        // missing online mark, by contrast, reads as false.
        c.erase("unread");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Conversation::fromJson(c));
        c = conversation("a", 2);
        QVERIFY(!Conversation::fromJson(c).online);
        // A time that cannot be read refuses the whole record, even though its other fields are
        // good.
        c["lastAt"] = "not a time";
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Conversation::fromJson(c));
    }
};

QUANDREL_TEST(TstHomeShell);
#include "tst_home_shell.moc"

/*
 * Drives the terms screen against a fake server and checks when its accept button opens up, how
 * load and send failures show, and what a successful accept does to the signed-in user. Tests set
 * the server's answers before they open the screen, then poll with the QTRY macros, because
 * replies and layout arrive through the event loop. A new world holding server and auth state is
 * built for each test, so answers and the signed-in user do not carry over.
 */
#include <QtTest>
#include <QScrollBar>
#include <QTextEdit>

#include "entry_test_support.h"
#include "screens/entry/terms_screen.h"
#include "test_registry.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::Reply;

namespace {
// The paragraph count decides the case: 2 lines leave nothing to scroll, 200 overflow the panel.
// Numbering starts at 1, so a loaded text begins with "1. ", which longTextWaitsForTheEnd waits
// for.
Json terms(const char* version, int paragraphs) {
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("%1. Пользователь сам отвечает за ключи своих аккаунтов и лимиты покупок.\n").arg(i + 1);
    Json a = Json::object();
    a["version"] = version;
    a["text"] = text.toStdString();
    return a;
}
}  // namespace

class TstTermsScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;
    QPointer<TermsScreen> _screen;

    // Leaves termsAcceptedAt empty, so the accept tests can see it become set on success and stay
    // empty on failure. Needs _w, so init calls it second.
    void signInNewUser() {
        AuthState s;
        s.token = "tok";
        s.user = AppUser::fromJson(test::userJson("ann", false));
        _w->auth().setState(s);
    }
    void open() { _screen = _w->show(new TermsScreen(_w->context()), "TermsScreen"); }
    KitButton* accept() const { return button(_screen, "terms-accept"); }
    QScrollBar* bar() const { return _screen->textPanel()->verticalScrollBar(); }
    // isVisibleTo asks about the label relative to the screen, so the answer does not depend on
    // the window itself being on display.
    bool hintShown() const { return _screen->findChild<QLabel*>("terms-hint")->isVisibleTo(_screen); }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        signInNewUser();
    }
    void cleanup() { _w.reset(); }

    void shortTextEnablesAcceptAfterTheFirstFrame() {
        _w->server->answerJson("GET", "/auth/terms", terms("v1", 2));
        open();
        QTRY_VERIFY(_screen->atEnd());
        QVERIFY(accept()->isEnabled());
        QVERIFY(!hintShown());
    }

    void longTextWaitsForTheEnd() {
        _w->server->answerJson("GET", "/auth/terms", terms("v7", 200));
        open();
        QTRY_VERIFY(_screen->textPanel()->toPlainText().startsWith("1. "));
        // A range above 100 makes the offsets of 40 and 24 used below real positions part-way down
        // the text.
        QTRY_VERIFY(bar()->maximum() > 100);
        QCoreApplication::processEvents();
        QVERIFY(!_screen->atEnd());
        QVERIFY(!accept()->isEnabled());
        QVERIFY(hintShown());
        // With a maximum of 1000, position 960 still waits and 976 counts as the end. Neither
        // check polls, so the screen has to react within setValue.
        bar()->setValue(bar()->maximum() - 40);
        QVERIFY(!_screen->atEnd());
        bar()->setValue(bar()->maximum() - 24);  // near enough
        QVERIFY(_screen->atEnd());
        QVERIFY(accept()->isEnabled());
        QVERIFY(!hintShown());
        // Reaching the end is remembered: scrolling back to the top must not take the button away
        // again.
        bar()->setValue(0);
        QVERIFY(accept()->isEnabled());

        _w->server->answerJson("POST", "/auth/accept-terms", [] {
            Json a = Json::object();
            a["user"] = test::userJson("ann", true, false);
            return a;
        }());
        test::click(accept());
        QTRY_VERIFY(_w->auth().state().user->termsAcceptedAt.has_value());
        QCOMPARE(QString::fromStdString(test::lastBody(*_w->server, "POST", "/auth/accept-terms")["version"].get<std::string>()), QString("v7"));
    }

    void loadFailureOffersRetry_data() {
        QTest::addColumn<bool>("garbage");
        QTest::addColumn<QString>("text");
        QTest::newRow("server error") << false << "Ошибка на сервере (500) — повторите через минуту";
        QTest::newRow("garbage") << true
                                 << "Сервер вернул неожиданный ответ — обновите приложение или повторите через минуту";
    }
    void loadFailureOffersRetry() {
        QFETCH(bool, garbage);
        QFETCH(QString, text);
        // The first GET fails and the retry gets a long text. Its delay keeps the loading state up
        // for the spinner check that follows the click directly.
        _w->server->answerSequence("GET", "/auth/terms",
                                   {garbage ? Reply::raw("not json", 200) : Reply::raw("oops", 500),
                                    Reply::json(terms("v2", 200)).after(300)});
        open();
        EmptyState* failed = nullptr;
        // The search is repeated on each poll, since the failure panel may not exist yet when
        // polling starts.
        QTRY_VERIFY((failed = _screen->findChild<EmptyState*>("terms-failed")) && failed->isVisibleTo(_screen));
        QStringList shownTexts;
        for (QLabel* l : failed->findChildren<QLabel*>()) shownTexts << l->text();
        QVERIFY2(shownTexts.contains(text), qPrintable(shownTexts.join(" | ")));
        QVERIFY(!accept()->isEnabled());
        QVERIFY(!hintShown());
        QVERIFY(!_screen->findChild<QWidget*>("terms-error")->isVisibleTo(_screen));

        test::click(failed->action());
        QVERIFY(_screen->findChild<QWidget*>("terms-spinner")->isVisibleTo(_screen));
        QTRY_VERIFY(_screen->textPanel()->isVisibleTo(_screen));
        QVERIFY(!_screen->atEnd());
        QVERIFY(hintShown());
    }

    void failedAcceptKeepsTheEndReached() {
        _w->server->answerJson("GET", "/auth/terms", terms("v3", 2));
        _w->server->answerJson("POST", "/auth/accept-terms", test::errorJson("internal", "x"), 500);
        open();
        QTRY_VERIFY(accept()->isEnabled());
        test::click(accept());
        QTRY_VERIFY(_screen->findChild<QWidget*>("terms-error")->isVisibleTo(_screen));
        // The message follows the status 500; the "x" from the reply body is not what the user
        // sees.
        QCOMPARE(test::labelText(_screen, "terms-error"), QString("Ошибка на сервере (500) — повторите через минуту"));
        QVERIFY(!_screen->busy());
        QVERIFY(_screen->atEnd());
        QVERIFY(accept()->isEnabled());
        QVERIFY(!_w->auth().state().user->termsAcceptedAt);
    }

    void acceptIsBusyWhileSending() {
        _w->server->answerJson("GET", "/auth/terms", terms("v4", 2));
        // The held reply keeps the request open, so the busy checks can run right after the click
        // without polling.
        _w->server->answer("POST", "/auth/accept-terms", Reply::json(test::errorJson("internal"), 500).after(400));
        open();
        QTRY_VERIFY(accept()->isEnabled());
        test::click(accept());
        QVERIFY(_screen->busy());
        QVERIFY(accept()->isBusy());
        QVERIFY(!accept()->isEnabled());
        QTRY_VERIFY(!_screen->busy());
    }
};

QUANDREL_TEST(TstTermsScreen);
#include "tst_terms_screen.moc"

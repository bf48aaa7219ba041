// The inline setup field over the fake server: masked input, the minimum length, the save of
// each fix and its result in place, the server's refusal under the field, the demo's refusal,
// secrets kept out of the log and the error reports, and the setup briefing row.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "services/client_errors_hook.h"
#include "services/ws_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/core/inline_views.h"
#include "shell/live/live_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Every message the program logs while it lives.
QStringList* gLogged = nullptr;
// Qt takes a plain function pointer as the message handler, which can carry no state, so the list
// to fill is reached through the global pointer. With the pointer null the message is dropped. The
// handler does not pass messages on, so nothing logged meanwhile gets to the previous one.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (gLogged) gLogged->append(text);
}

// Installs the handler for as long as the object lives. There is one global pointer, so only one
// capture may be alive at a time: a second would take the messages away from the first.
struct LogCapture final {
    QStringList lines;
    QtMessageHandler previous;
    LogCapture() : previous(qInstallMessageHandler(keepMessage)) { gLogged = &lines; }
    ~LogCapture() {
        // Cleared before the old handler is back, so a message that comes in between is dropped
        // and not added to a list about to be destroyed.
        gLogged = nullptr;
        qInstallMessageHandler(previous);
    }
    [[nodiscard]] bool mentions(const QString& text) const {
        for (const QString& l : lines)
            if (l.contains(text)) return true;
        return false;
    }
};

// The server's refusal as the field reads it: "message" holds the words shown to the person,
// "error" a code.
Json errorJson(const char* message) { return Json{{"error", "bad_key"}, {"message", message}}; }

// Gathers the texts of the labels that are not themselves hidden, one per line. isHidden() asks
// about the label alone, so one inside a parent that is not on screen is still included.
QString allText(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->isHidden()) out << l->text();
    }
    return out.join(u'\n');
}

// The body of the one POST to `path`, or null. A save's request and those that follow it (the
// store's re-read of the gaps, the accounts' re-read, a session renewal) each go on a connection
// of their own, so they reach the server in any order: a request is found by what it is, never
// by its place.
Json postBodyTo(const FakeServer& server, const QString& path) {
    Json body;
    int found = 0;
    for (const RecordedRequest& r : server.requests()) {
        if (r.method != "POST" || r.path != path) continue;
        body = r.json();
        ++found;
    }
    // A body is handed back only when it was the sole match. Two posts to the path give null just
    // as none does, so a save sent twice fails the check for its key in the caller.
    return found == 1 ? body : Json();
}

// The done note that takes the form's place, once shown: a widget added to a shown parent's
// layout is shown on the loop's next turn, which may come after the save has settled.
QWidget* shownDone(QWidget* field) {
    // The note is looked up anew on every try, since it may not exist at the first. If it never
    // becomes visible, the wait runs out and the result is null, which callers check before
    // reading its text.
    QWidget* note = nullptr;
    QTest::qWaitFor([&] {
        note = field->findChild<QWidget*>(QStringLiteral("setup-done"));
        return note && note->isVisible();
    });
    return note && note->isVisible() ? note : nullptr;
}

}  // namespace

// Each test makes a SetupFieldInline over the fixture's store, puts a value in, awaits save()
// through settle(), and then looks at two sides: the field's own state (error, done, busy) and the
// requests the fake server recorded.
class TstSetupField final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Counts the error reports sent since init(), through the reporter installed there.
    int _reports = 0;

    // The field is shown at once, as a window of its own, because some tests check what is visible
    // or press keys in it. The returned pointer belongs to the test and dies with it, before
    // cleanup() ends the fixture whose store the field points to.
    std::unique_ptr<SetupFieldInline> field(SetupFix fix, AccountRefs accounts = {{"a1", "Main"}}) {
        auto view = std::make_unique<SetupFieldInline>(SetupFieldParams{fix, std::move(accounts), _f.live.get()});
        view->show();
        return view;
    }
    static QLineEdit* valueOf(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("setup-field")); }
    // Sets the whole text in one go, spaces included and without key events, so trimming is left
    // to the save.
    static void type(SetupFieldInline& f, const QString& value) { valueOf(&f)->setText(value); }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void init() {
        _f.fresh();
        _reports = 0;
        // The reporter captures this object, so cleanup() puts an empty one in its place and no
        // call can reach the counter between tests.
        clientErrors::setReporterForTests([this](std::exception_ptr) { ++_reports; });
        // A successful save makes the store read its setup gaps again, so the answer is ready for
        // every test and not only for those that look at it.
        _f.server().answerJson("GET", "/accounts/setup-gaps", Json{{"gaps", Json::array()}});
    }
    void cleanup() {
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        _f.done();
    }

    void cardsReachTheField() {
        QVERIFY(InlineViews<SetupFieldParams>::has());
        QVERIFY(InlineViews<SetupBriefingParams>::has());
        // The card is built from its parameters and holds a line, not a widget; the field appears
        // only when build() is called. The caller owns what build() returns, hence the unique_ptr.
        const IntentAnswer card = setupFieldCard(SetupFix::lisSkinsKey, _f.live.get(), {{"a1", "Main"}});
        const auto& line = std::get<InlineViewLine>(card.lines.first());
        std::unique_ptr<QWidget> view(line.build());
        QVERIFY(qobject_cast<SetupFieldInline*>(view.get()));
    }

    // The fix travels as an int, a type that test data already knows, and is cast back in the
    // test. The rows differ in their tools: the three keys have paste and reveal, the pay password
    // has neither, and telegram has paste and a second field for a password.
    void masked_data() {
        QTest::addColumn<int>("fix");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<bool>("password");
        QTest::newRow("lis key") << int(SetupFix::lisSkinsKey) << true << true << false;
        QTest::newRow("aim key") << int(SetupFix::aimMarketKey) << true << true << false;
        QTest::newRow("waxpeer key") << int(SetupFix::waxpeerKey) << true << true << false;
        QTest::newRow("pay password") << int(SetupFix::payPassword) << false << false << false;
        QTest::newRow("telegram") << int(SetupFix::telegram) << true << false << true;
    }
    void masked() {
        QFETCH(int, fix);
        QFETCH(bool, paste);
        QFETCH(bool, reveal);
        QFETCH(bool, password);
        auto f = field(SetupFix(fix));
        QLineEdit* value = valueOf(f.get());
        QVERIFY(value);
        QCOMPARE(value->echoMode(), QLineEdit::Password);
        // The hint asks the input method not to keep the typed text, for instance in its word
        // suggestions. Masking alone affects only what is drawn.
        QVERIFY(value->inputMethodHints() & Qt::ImhSensitiveData);
        QCOMPARE(f->findChild<QWidget*>(QStringLiteral("setup-paste")) != nullptr, paste);
        QWidget* revealButton = f->findChild<QWidget*>(QStringLiteral("setup-reveal"));
        QCOMPARE(revealButton != nullptr, reveal);
        auto* pass = f->findChild<QLineEdit*>(QStringLiteral("setup-password"));
        QCOMPARE(pass != nullptr, password);
        if (pass) QCOMPARE(pass->echoMode(), QLineEdit::Password);
        if (revealButton) {
            // The button is held as a plain QWidget, so its click() is called by name. The first
            // click shows the value and the second masks it again.
            QMetaObject::invokeMethod(revealButton, "click");
            QCOMPARE(value->echoMode(), QLineEdit::Normal);
            QMetaObject::invokeMethod(revealButton, "click");
            QCOMPARE(value->echoMode(), QLineEdit::Password);
        }
    }

    void pasteFillsTheField() {
        auto f = field(SetupFix::waxpeerKey);
        QGuiApplication::clipboard()->setText(QStringLiteral("  wax-key-0123456789  "));
        // Called directly, so this checks what pasting does and not the button. The spaces that
        // often come along with a copied key must be gone from the field.
        f->paste();
        QCOMPARE(valueOf(f.get())->text(), QStringLiteral("wax-key-0123456789"));
    }

    void minimumLength_data() {
        QTest::addColumn<int>("fix");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");  // empty: sent
        const QString lis = QStringLiteral("/accounts/a1/lis-skins-key");
        const QString pay = QStringLiteral("/accounts/a1/pay-password");
        QTest::addColumn<QString>("path");
        // The length is measured after trimming. This value has 11 characters with its spaces but
        // 9 without, and is refused; the next row has 10 without them, and is sent.
        QTest::newRow("key of 9") << int(SetupFix::lisSkinsKey) << " 123456789 " << "Вставьте ключ целиком." << lis;
        QTest::newRow("key of 10") << int(SetupFix::lisSkinsKey) << " 1234567890 " << "" << lis;
        // A pay password needs just one character, so only a value of nothing but spaces is
        // refused, and with words of its own.
        QTest::newRow("empty password") << int(SetupFix::payPassword) << "   " << "Введите платёжный пароль." << pay;
        QTest::newRow("password of 1") << int(SetupFix::payPassword) << " x " << "" << pay;
        // The password field is empty too in this row, yet the error is about the token: the value
        // is checked before the password.
        QTest::newRow("short token") << int(SetupFix::telegram) << "123:abc" << "Вставьте ключ целиком."
                                     << "/settings/telegram";
    }
    void minimumLength() {
        QFETCH(int, fix);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QFETCH(QString, path);
        _f.server().answerJson("POST", "/accounts/a1/lis-skins-key", Json{{"ok", true}});
        _f.server().answerJson("POST", "/accounts/a1/pay-password", Json{{"ok", true}});
        auto f = field(SetupFix(fix));
        type(*f, value);
        // The save awaits its own request: once it has settled, whatever it sent has arrived.
        QVERIFY(settle(f->save()).ok());
        QCOMPARE(f->error(), error);
        const bool sent = error.isEmpty();
        QCOMPARE(f->done(), sent);
        if (!sent) {
            // A value refused for its length must cause no traffic at all, neither the save nor
            // the store's reading of the gaps.
            QVERIFY(_f.server().requests().empty());
            return;
        }
        QTRY_COMPARE(_f.server().count("POST", path), 1);
        const Json body = postBodyTo(_f.server(), path);
        // The name of the field in the body depends on the fix. The value goes out trimmed: " x "
        // arrives as "x".
        const std::string key = fix == int(SetupFix::payPassword) ? "payPassword" : "apiKey";
        QVERIFY(body.contains(key));
        QCOMPARE(QString::fromStdString(body.at(key).get<std::string>()), value.trimmed());
    }

    void telegramNeedsTheAccountPassword() {
        _f.server().answerJson("POST", "/settings/telegram", Json{{"ok", true}});
        auto f = field(SetupFix::telegram, {});
        // Long enough to pass the length check, so the refusal that follows can come only from the
        // missing password. The same field is then used for a second try, which shows that a
        // refusal does not lock it.
        type(*f, QStringLiteral("123456:AAbbCCddEE"));
        QVERIFY(settle(f->save()).ok());
        QCOMPARE(f->error(), QStringLiteral("Введите пароль от аккаунта Vovuzuro."));
        QVERIFY(_f.server().requests().empty());
        // Without an account: the link belongs to the person, not to an account.
        f->findChild<QLineEdit*>(QStringLiteral("setup-password"))->setText(QStringLiteral(" pass word "));
        QVERIFY(settle(f->save()).ok());
        QVERIFY(f->done());
        const Json body = postBodyTo(_f.server(), QStringLiteral("/settings/telegram"));
        QVERIFY(body.contains("botToken"));
        QCOMPARE(body.at("botToken").get<std::string>(), std::string("123456:AAbbCCddEE"));
        // The password is sent exactly as typed, with its outer spaces, because they may be part
        // of it. The key values, by contrast, are trimmed.
        QCOMPARE(body.at("password").get<std::string>(), std::string(" pass word "));
        // No chat id is asked for in the form, so none may be sent, not even an empty one.
        QVERIFY(!body.contains("chatId"));
    }

    void withoutAccountNothingIsSaved_data() {
        QTest::addColumn<int>("fix");
        QTest::newRow("key") << int(SetupFix::aimMarketKey);
        QTest::newRow("pay password") << int(SetupFix::payPassword);
    }
    void withoutAccountNothingIsSaved() {
        QFETCH(int, fix);
        auto f = field(SetupFix(fix), {});
        // Long enough for either fix, so it is the missing account and not the value that stops
        // the save. It stops quietly: no error, no done state and no request.
        type(*f, QStringLiteral("a-long-enough-value"));
        QVERIFY(settle(f->save()).ok());
        QVERIFY(!f->done());
        QVERIFY(f->error().isEmpty());
        QVERIFY(_f.server().requests().empty());
    }

    // The save goes to the first account, the done note takes the field's place, the fields are
    // emptied and the store re-reads its setup gaps.
    void savedResultInPlace_data() {
        QTest::addColumn<int>("fix");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("done");
        QTest::newRow("lis") << int(SetupFix::lisSkinsKey) << "/accounts/a1/lis-skins-key"
                             << "Ключ lis-skins проверен и сохранён. Цены закупки пересчитываются по вашим покупкам — "
                                "через минуту прибыль будет точной.";
        QTest::newRow("aim") << int(SetupFix::aimMarketKey) << "/accounts/a1/aim-market-key"
                             << "Ключ " + kAimMarketName + " проверен и сохранён. Цены " + kAimMarketName +
                                    " появятся в арбитраже через минуту.";
        QTest::newRow("waxpeer") << int(SetupFix::waxpeerKey) << "/accounts/a1/waxpeer-key"
                                 << "Ключ waxpeer проверен и сохранён. Покупки waxpeer считаются по тому, что вы заплатили.";
    }
    void savedResultInPlace() {
        QFETCH(int, fix);
        QFETCH(QString, path);
        QFETCH(QString, done);
        _f.server().answerJson("POST", path, Json{{"ok", true}});
        _f.server().answerJson("GET", "/accounts", Json::array());
        // The session's own client, which the accounts holder reads through, talks to the same server.
        _f.scope->scope->get<ServerUrlHolder>().set(_f.server().baseUrl());
        signInAs(QStringLiteral("u1"));
        // Two accounts and no pill pressed: the value goes to the first, a1, as the path in each
        // row says, and the done note names "Main".
        auto f = field(SetupFix(fix), {{"a1", "Main"}, {"a2", "Second"}});
        type(*f, QStringLiteral("key-0123456789"));
        QVERIFY(settle(f->save()).ok());
        QVERIFY(f->done());
        QTRY_COMPARE(_f.server().count("POST", path), 1);
        QWidget* note = shownDone(f.get());
        QVERIFY(note);
        const QString shown = allText(note);
        QVERIFY2(shown.contains(QStringLiteral("Готово · Main")), qPrintable(shown));
        QVERIFY(shown.contains(done));
        QVERIFY(valueOf(f.get())->text().isEmpty());
        // Either form of hiding will do: the input hidden itself, or hidden together with a parent
        // inside the field.
        QVERIFY(valueOf(f.get())->isHidden() || !valueOf(f.get())->isVisibleTo(f.get()));
        QTRY_COMPARE(_f.server().count("GET", "/accounts/setup-gaps"), 1);
        // The accounts are read again, whatever the age of the last read.
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), 1);
        // Done is final: another save sends nothing.
        QVERIFY(settle(f->save()).ok());
        QTRY_COMPARE(_f.server().count("POST", path), 1);
    }

    // The server can report on its trial of the password in "check". No check at all counts as
    // verified, "pending" as saved, and "failed" as a refusal.
    void payPasswordCheck_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no check") << Json{{"ok", true}} << true << "Платёжный пароль проверен: 1 ₽ ушёл и вернулся.";
        QTest::newRow("verified") << Json{{"check", {{"status", "ok"}, {"verified", true}, {"note", ""}}}} << true
                                  << "Платёжный пароль проверен: 1 ₽ ушёл и вернулся.";
        QTest::newRow("pending") << Json{{"check", {{"status", "pending"}, {"verified", false}, {"note", ""}}}} << true
                                 << "Пароль сохранён, проверку бот повторит сам.";
        // A note from the server takes the place of the standard text, as it says more precisely
        // what is being waited for.
        QTest::newRow("pending with a note")
            << Json{{"check", {{"status", "pending"}, {"verified", false}, {"note", "На балансе нет 1 ₽"}}}} << true
            << "На балансе нет 1 ₽";
        // This refusal comes inside the answer's body, with no error status scripted, so the field
        // has to read the check and cannot go by the request having succeeded.
        QTest::newRow("refused") << Json{{"check", {{"status", "failed"}, {"verified", false}, {"note", "Пароль неверный"}}}}
                                 << false << "Пароль неверный";
        // An empty note must not leave the field without an explanation, so a standard sentence
        // naming the market is shown.
        QTest::newRow("refused without a note")
            << Json{{"check", {{"status", "failed"}, {"verified", false}, {"note", ""}}}} << false
            << kMarketHost + " не принял этот платёжный пароль.";
    }
    void payPasswordCheck() {
        QFETCH(Json, answer);
        QFETCH(bool, done);
        QFETCH(QString, shown);
        _f.server().answerJson("POST", "/accounts/a1/pay-password", answer);
        auto f = field(SetupFix::payPassword);
        type(*f, QStringLiteral("pay-secret"));
        QVERIFY(settle(f->save()).ok());
        QCOMPARE(f->done(), done);
        if (done) {
            QVERIFY(shownDone(f.get()));
            QVERIFY(allText(f.get()).contains(shown));
        } else {
            QCOMPARE(f->error(), shown);
            // After a refusal the typed password stays, so that it can be corrected and not typed
            // anew.
            QCOMPARE(valueOf(f.get())->text(), QStringLiteral("pay-secret"));
        }
    }

    // A refused key shows the server's own words; the typed key stays for another try, and the
    // secret reaches neither the log nor the error reports.
    void serverRefusalInTheField() {
        const QString secret = QStringLiteral("very-secret-lis-key-42");
        _f.server().answerJson("POST", "/accounts/a1/lis-skins-key", errorJson("lis-skins не принял этот ключ"), 400);
        // Installed before the field is made, so it hears whatever is logged from the field's
        // construction through both tries.
        LogCapture log;
        auto f = field(SetupFix::lisSkinsKey);
        type(*f, secret);
        QSignalSpy settled(f.get(), &SetupFieldInline::settled);
        QVERIFY(settle(f->save()).ok());
        // The signal marks the end of a save whatever its outcome, so a refusal sends it too, and
        // once.
        QCOMPARE(settled.count(), 1);
        QVERIFY(!f->done());
        QVERIFY(!f->busy());
        QCOMPARE(f->error(), QStringLiteral("lis-skins не принял этот ключ"));
        QCOMPARE(valueOf(f.get())->text(), secret);
        QVERIFY(valueOf(f.get())->isEnabled());
        // Then it is accepted on the next try.
        _f.server().answerJson("POST", "/accounts/a1/lis-skins-key", Json{{"ok", true}});
        // The new answer takes the place of the 400 for the same path, and the key still in the
        // field is sent again without being retyped.
        QVERIFY(settle(f->save()).ok());
        QVERIFY(f->done());
        QVERIFY(!log.mentions(secret));
        QVERIFY(!f->error().contains(secret));
        // A refusal by the server is an expected answer that the person sees in the field, not a
        // fault of the program, so it is not reported.
        QCOMPARE(_reports, 0);
    }

    void pressingSaveRunsOnce() {
        Reply slow = Reply::json(Json{{"ok", true}});
        // The delay keeps the save under way long enough for busy() to be seen and for Enter to
        // arrive in the middle of it.
        slow.delayMs = 50;
        _f.server().answer("POST", "/accounts/a1/waxpeer-key", slow);
        auto f = field(SetupFix::waxpeerKey);
        type(*f, QStringLiteral("wax-0123456789"));
        // Made before the click, so the signal cannot be missed; wait() then runs the event loop
        // until it arrives.
        QSignalSpy settled(f.get(), &SetupFieldInline::settled);
        auto* save = f->findChild<QPushButton*>(QStringLiteral("setup-save"));
        QVERIFY(save);
        save->click();
        QVERIFY(f->busy());
        // Enter while saving does nothing.
        QTest::keyClick(valueOf(f.get()), Qt::Key_Return);
        QVERIFY(settled.wait());
        QVERIFY(f->done());
        // One request in all: the click sent it, and Enter during the save added none.
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/waxpeer-key"), 1);
    }

    // The demo refuses every change with its own words, shown in the field.
    void demoRefusal() {
        auto client = demoClient(QStringLiteral("https://demo.invalid"));
        DemoTransportSlot::clear();
        // A store of its own over the demo client, so the save does not go to the fake server. It
        // is declared before the field, which keeps a pointer to it and is therefore destroyed
        // first.
        ShellLive demo(client, [client] { return client; });
        SetupFieldInline f(SetupFieldParams{SetupFix::lisSkinsKey, {{"acc-7f3a-cases", "Склад кейсов"}}, &demo});
        f.findChild<QLineEdit*>(QStringLiteral("setup-field"))->setText(QStringLiteral("demo-key-0123456789"));
        QVERIFY(settle(f.save()).ok());
        QVERIFY(!f.done());
        QCOMPARE(f.error(), QStringLiteral("Это демо на выдуманных данных: изменения не сохраняются. "
                                           "Зарегистрируйтесь, чтобы подключить свой аккаунт."));
    }

    // Without a store the row still saves, through the session's client.
    void savesWithoutStore() {
        _f.server().answerJson("POST", "/accounts/a1/waxpeer-key", Json{{"ok", true}});
        // With no store given, the client comes from the session. It has to be led to the fake
        // server and have a signed-in user, or the save would not arrive there.
        _f.scope->scope->get<ServerUrlHolder>().set(_f.server().baseUrl());
        signInAs(QStringLiteral("u1"));
        SetupFieldInline f(SetupFieldParams{SetupFix::waxpeerKey, {{"a1", "Main"}}, nullptr});
        type(f, QStringLiteral("wax-0123456789"));
        QVERIFY(settle(f.save()).ok());
        QVERIFY(f.done());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a1/waxpeer-key"), 1);
    }

    // ---- accounts ----

    // One account is named in the label (the Telegram link belongs to nobody's account); two or
    // more get pills and the table's label alone; none gets neither.
    void accountsShown_data() {
        QTest::addColumn<int>("fix");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("pills");
        QTest::newRow("key, one account") << int(SetupFix::lisSkinsKey) << 1 << "API-ключ lis-skins · Main" << false;
        QTest::newRow("key, two accounts") << int(SetupFix::lisSkinsKey) << 2 << "API-ключ lis-skins" << true;
        QTest::newRow("key, no account") << int(SetupFix::lisSkinsKey) << 0 << "API-ключ lis-skins" << false;
        QTest::newRow("password, one account") << int(SetupFix::payPassword) << 1
                                               << "Платёжный пароль " + kMarketHost + " · Main" << false;
        // The account is there but is not named, since the link belongs to the person.
        QTest::newRow("telegram, one account") << int(SetupFix::telegram) << 1 << "Токен бота из @BotFather" << false;
    }
    void accountsShown() {
        QFETCH(int, fix);
        QFETCH(int, accounts);
        QFETCH(QString, label);
        QFETCH(bool, pills);
        const AccountRefs all{{"a1", "Main"}, {"a2", "Second"}};
        // mid(0, n) takes the first n accounts, so 0 gives an empty list, 1 just "Main" and 2
        // both.
        auto f = field(SetupFix(fix), all.mid(0, accounts));
        // Split into whole lines so that a label has to match exactly. A plain search would find
        // "API-ключ lis-skins" inside "API-ключ lis-skins · Main" and miss a name that should not
        // be there.
        const QStringList shown = allText(f.get()).split(u'\n');
        QVERIFY2(shown.contains(label), qPrintable(shown.join(u'|')));
        QCOMPARE(f->findChild<QWidget*>(QStringLiteral("setup-account-a1")) != nullptr, pills);
        QCOMPARE(f->findChild<QWidget*>(QStringLiteral("setup-account-a2")) != nullptr, pills);
        QCOMPARE(shown.contains(QStringLiteral("Аккаунт")), pills);
    }

    // A value of an account cannot go anywhere without one: the save is shown disabled.
    void saveDisabledWithoutAccount_data() {
        QTest::addColumn<int>("fix");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("key, none") << int(SetupFix::waxpeerKey) << 0 << false;
        QTest::newRow("password, none") << int(SetupFix::payPassword) << 0 << false;
        // Telegram is the exception: its value goes to the person's settings and not to an
        // account, so the button stays enabled.
        QTest::newRow("telegram, none") << int(SetupFix::telegram) << 0 << true;
        QTest::newRow("key, one") << int(SetupFix::waxpeerKey) << 1 << true;
    }
    void saveDisabledWithoutAccount() {
        QFETCH(int, fix);
        QFETCH(int, accounts);
        QFETCH(bool, enabled);
        // Checks what the button shows. That save() itself sends nothing without an account is
        // checked in withoutAccountNothingIsSaved, so a call that bypasses the button is covered
        // as well.
        auto f = field(SetupFix(fix), AccountRefs{{"a1", "Main"}}.mid(0, accounts));
        auto* save = f->findChild<QPushButton*>(QStringLiteral("setup-save"));
        QVERIFY(save);
        QCOMPARE(save->isEnabled(), enabled);
    }

    // The chosen pill decides where the value goes and whose name the done note carries; the
    // pills do nothing while the save runs.
    void chosenAccountGetsTheValue() {
        Reply slow = Reply::json(Json{{"ok", true}});
        slow.delayMs = 50;
        // Only the second account's path is given an answer, and it is slow, so there is time to
        // press a pill while the save is running.
        _f.server().answer("POST", "/accounts/a2/lis-skins-key", slow);
        auto f = field(SetupFix::lisSkinsKey, {{"a1", "Main"}, {"a2", "Second"}});
        QCOMPARE(f->chosenAccount(), std::optional<QString>(QStringLiteral("a1")));
        auto* second = f->findChild<QWidget*>(QStringLiteral("setup-account-a2"));
        QVERIFY(second);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(f->chosenAccount(), std::optional<QString>(QStringLiteral("a2")));
        type(*f, QStringLiteral("lis-0123456789"));
        QSignalSpy settled(f.get(), &SetupFieldInline::settled);
        f->findChild<QPushButton*>(QStringLiteral("setup-save"))->click();
        QVERIFY(f->busy());
        auto* first = f->findChild<QWidget*>(QStringLiteral("setup-account-a1"));
        QVERIFY(first);
        QVERIFY(!first->isEnabled());
        // The click goes to a disabled pill and must leave the choice at a2. Otherwise the done
        // note could name an account other than the one that got the value.
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(f->chosenAccount(), std::optional<QString>(QStringLiteral("a2")));
        QVERIFY(settled.wait());
        QVERIFY(f->done());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/a2/lis-skins-key"), 1);
        // Checked as well as a2's count, since a value sent to both accounts would otherwise go
        // unnoticed.
        QCOMPARE(_f.server().count("POST", "/accounts/a1/lis-skins-key"), 0);
        QWidget* note = shownDone(f.get());
        QVERIFY(note);
        QVERIFY(allText(note).contains(QStringLiteral("Готово · Second")));
    }

    // A host that can ask takes the tap as the question; the row stays folded.
    void briefingRowAsksThroughTheHost() {
        Json a = Json{{"id", "lis_skins_key_missing"}, {"accountId", "a1"}, {"message", "Нет ключа у «A»"}};
        // The same gap twice: the head counts 2 but gives the shared name once.
        const std::vector<SetupGap> gaps{SetupGap::fromJson(a), SetupGap::fromJson(a)};
        QStringList asked;
        InlineServices services;
        services.ask = HostCall<const QString&>::of([&asked](const QString& q) { asked << q; });
        InlineHost host(services);
        auto* row = new SetupBriefingRow(SetupBriefingParams{gaps, setupShortName}, &host);
        host.setChild(row);
        host.show();
        QCOMPARE(row->headText(), QStringLiteral("Не настроено: 2   ключ lis-skins"));
        QTest::mouseClick(row, Qt::LeftButton);
        // The question is a fixed phrase and not the text of the row, so it does not change with
        // the number or the names of the gaps.
        QCOMPARE(asked, QStringList{QStringLiteral("что не настроено")});
        QVERIFY(!row->expanded());
    }

    // ---- the briefing row ----

    void briefingRow() {
        Json a = Json{{"id", "lis_skins_key_missing"}, {"accountId", "a1"}, {"message", "Нет ключа у «A»"}};
        Json b = Json{{"id", "lis_skins_key_failing"}, {"accountId", "a2"}, {"message", "Ключ у «B» не работает"}};
        Json c = Json{{"id", "telegram_not_linked"}, {"message", "Telegram не привязан"}};
        // Three gaps but two names: the missing and the failing key share the short name "ключ
        // lis-skins", hence "3" followed by two names.
        const std::vector<SetupGap> gaps{SetupGap::fromJson(a), SetupGap::fromJson(b), SetupGap::fromJson(c)};
        const InlineViewLine line = setupBriefingView(QStringLiteral("setup-gaps"), QStringLiteral("Не настроено"), gaps);
        // Built with no host around it, so there is nobody to ask and a tap unfolds the row
        // instead.
        std::unique_ptr<QWidget> view(line.build());
        auto* row = qobject_cast<SetupBriefingRow*>(view.get());
        QVERIFY(row);
        row->show();
        // Gaps are counted, names are not repeated.
        QCOMPARE(row->headText(), QStringLiteral("Не настроено: 3   ключ lis-skins, Telegram"));
        // Folded, the row gives only the short names; the full messages appear after the tap.
        QVERIFY(!allText(row).contains(QStringLiteral("Нет ключа у «A»")));
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(row->expanded());
        const QString open = allText(row);
        QVERIFY(open.contains(QStringLiteral("Нет ключа у «A»")));
        QVERIFY(open.indexOf(QStringLiteral("Ключ у «B» не работает")) < open.indexOf(QStringLiteral("Telegram не привязан")));
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(!row->expanded());
        // The messages are outside text. By default a QLabel guesses whether its text is rich, so
        // plain text is set to have any markup in a message shown as written.
        for (const QLabel* l : row->findChildren<QLabel*>()) QCOMPARE(l->textFormat(), Qt::PlainText);
    }

    // Many names keep to two lines, the second cut with an ellipsis; the head still counts all.
    void briefingNamesKeepToTwoLines() {
        std::vector<SetupGap> gaps;
        for (int i = 0; i < 30; ++i) {
            gaps.push_back(SetupGap::fromJson(Json{{"id", "gap_" + std::to_string(i)}, {"message", "m"}}));
        }
        // Each gap gets a name of its own, "gap_0 name" to "gap_29 name", so none are merged and
        // the list is far too long for two lines at a width of 320.
        SetupBriefingRow row(SetupBriefingParams{gaps, [](const SetupGap& g) -> QString { return g.id() + QStringLiteral(" name"); }});
        row.resize(320, 80);
        row.show();
        // The cut depends on the width the label really gets, so the row must be on screen before
        // its text is read.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto* names = row.findChild<QLabel*>(QStringLiteral("setup-briefing-names"));
        QVERIFY(names);
        // One line break at most means two lines at most. The breaks are in the text itself, so
        // they can be counted.
        QVERIFY(names->text().count(u'\n') <= 1);
        QVERIFY2(names->text().endsWith(QChar(0x2026)), qPrintable(names->text()));
        QVERIFY(row.headText().startsWith(QStringLiteral("Не настроено: 30   gap_0 name, gap_1 name")));
        // headText() gives the full list, down to the last name, while the label shows the cut
        // one. Shortening is a matter of display and loses nothing in the row's own data.
        QVERIFY(row.headText().endsWith(QStringLiteral("gap_29 name")));
    }
};

// The include after this line brings in the moc code for the class above, which is declared in
// this .cpp file and not in a header.
QUANDREL_TEST(TstSetupField);
#include "tst_setup_field.moc"

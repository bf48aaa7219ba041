// The settings object over the fake server: five folds (six for an operator, whose key requests
// go only then), the forms' rules, the Telegram link and its switch, the one-at-a-time guard, the
// policies' import check and the two export names, the server address rule, the developer key
// note, and signing out closing the pages pushed over the first.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/overview/object_confirm.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/settings/settings_object.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "state/secret_clipboard.h"

using namespace quandrel;

namespace {

QString setU8(const char* s) { return QString::fromUtf8(s); }

// Every message the process logs while it is installed.
QStringList& settingsLogged() {
    // Created on first use and kept for the whole process, so a test clears it before it starts
    // capturing.
    static QStringList all;
    return all;
}
// Has the shape qInstallMessageHandler expects. It keeps the text alone and forwards nothing, so
// messages do not reach the previous handler while this one is installed.
void settingsLog(QtMsgType, const QMessageLogContext&, const QString& text) { settingsLogged() << text; }

// The folds expected for everyone; an operator has "set-creator" after them. folds() walks this
// same list when it collects, so the order here is the order of the comparison.
const QStringList kUserFolds{"set-telegram", "set-security", "set-look", "set-me", "set-data"};

// Opens the fold by its key; false when it is not shown.
bool openFold(SettingsObject* o, const QString& key) {
    // The widget named "fold-" plus the key is the fold's head, and the ObjFold is its parent. A
    // fold that is already open is left alone, since toggle() would close it, and the views are
    // settled so that the forms inside can be found right after the call.
    auto* head = test::shownChild<QWidget>(o, QStringLiteral("fold-") + key);
    auto* fold = head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
    if (!fold) return false;
    if (!fold->isOpen()) fold->toggle();
    test::settleViews();
    return true;
}

}  // namespace

class TstSettingsObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The operator flag goes into the signed-in state before the object is built, because the
    // first load already decides which folds and key requests there are. The state is copied,
    // changed and set back as a whole, and it must hold a user, which the fixture's sign-in
    // provides.
    std::unique_ptr<SettingsObject> shown(bool asOperator = false) {
        if (asOperator) {
            AuthState st = holder<AuthController>().state();
            st.user->isOperator = true;
            holder<AuthController>().setState(st);
        }
        return _f.shown<SettingsObject>();
    }
    // Answers for the status requests of the first load. init() calls it with Telegram unlinked; a
    // test that needs it linked calls it again with true before shown(), since the object reads
    // these answers while loading. The three key routes are answered for a plain user too,
    // although only an operator's object asks for them.
    void serve(bool telegram = false) {
        _f.server().answerJson("GET", "/settings/telegram", Json{{"configured", telegram}, {"chatId", "42"}});
        _f.server().answerJson("GET", "/settings/webhook", Json{{"configured", false}});
        _f.server().answerJson("GET", "/settings/lis-skins", Json{{"configured", true}});
        _f.server().answerJson("GET", "/settings/csfloat", Json{{"configured", false}});
        _f.server().answerJson("GET", "/settings/api-key", Json{{"configured", true}});
    }
    // Finds only a form that is on show, so a form inside a closed fold needs openFold() first.
    ObjSecretForm* form(SettingsObject* o, const QString& key) { return test::shownChild<ObjSecretForm>(o, key); }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() {
        _f.up();
        serve();
    }
    // The picker stubs are static and outlive a test, and the one in exportNames holds references
    // to that test's locals, so both are dropped before the fixture goes down.
    void cleanup() {
        FilePicker::setPickerForTests({});
        FilePicker::setSavePickerForTests({});
        _f.down();
    }

    void folds_data() {
        QTest::addColumn<bool>("asOperator");
        QTest::newRow("a user: five folds") << false;
        QTest::newRow("an operator: six") << true;
    }
    void folds() {
        QFETCH(bool, asOperator);
        auto o = shown(asOperator);
        QVERIFY(o);
        QStringList folds;
        // Looks for all six keys in both rows, so a "set-creator" fold shown to a plain user would
        // make the list six long and fail the comparison with five.
        for (const QString& key : kUserFolds + QStringList{"set-creator"})
            if (test::shownChild<QWidget>(o.get(), QStringLiteral("fold-") + key)) folds << key;
        QCOMPARE(folds, asOperator ? kUserFolds + QStringList{"set-creator"} : kUserFolds);
        for (const char* path : {"/settings/lis-skins", "/settings/csfloat", "/settings/api-key"})
            QTRY_COMPARE(_f.server().count("GET", QString::fromLatin1(path)), asOperator ? 1 : 0);
        // Telegram known unlinked on the first load: its fold is open with the link form.
        QVERIFY(form(o.get(), QStringLiteral("telegram-link")));
        const DeskObject& frame = o->frame()->object();
        // Both figures come from the unlinked answer: the first is the Telegram link, the second
        // reads as switched off.
        QCOMPARE(frame.figures[0].value, setU8("нет"));
        QCOMPARE(frame.figures[1].value, setU8("выключен"));
        QCOMPARE(frame.primary->key, QStringLiteral("settings-2fa"));
        if (asOperator) {
            QVERIFY(openFold(o.get(), QStringLiteral("set-creator")));
            QVERIFY(form(o.get(), QStringLiteral("server-url")));
            // These texts follow the answers in serve(): lis-skins is configured and reads
            // "сохранён", CSFloat is not and reads "нет".
            QVERIFY(test::showsText(o.get(), setU8("Ключ lis-skins (сервиса): сохранён")));
            QVERIFY(test::showsText(o.get(), setU8("Ключ CSFloat: нет")));
            // No prefix given: the note says it is issued.
            QVERIFY(test::showsText(o.get(), setU8("Ключ разработчика: выпущен… (API: /api/v1)")));
        }
    }

    // The forms table: first field's minimum, the hidden inputs and the second field's rule.
    void formRules_data() {
        QTest::addColumn<QString>("fold");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("second");  // empty: none
        QTest::newRow("telegram") << "set-telegram" << "telegram-link" << 20 << true << "Пароль от аккаунта Vovuzuro";
        QTest::newRow("display name") << "set-me" << "display-name" << 1 << false << "";
        QTest::newRow("password") << "set-security" << "password-change" << 1 << true << "Новый пароль";
        QTest::newRow("webhook") << "set-data" << "webhook" << 10 << false << "";
    }
    void formRules() {
        QFETCH(QString, fold);
        QFETCH(QString, key);
        QFETCH(int, minLength);
        QFETCH(bool, hidden);
        QFETCH(QString, second);
        auto o = shown();
        QVERIFY(o);
        QVERIFY(openFold(o.get(), fold));
        ObjSecretForm* f = test::shownChild<ObjSecretForm>(o.get(), key);
        // When no shown form carries the key itself, the key belongs to a widget around the form,
        // and the form is looked up inside it.
        if (!f) f = o->findChild<QWidget*>(key)->findChild<ObjSecretForm*>();
        QVERIFY(f);
        QCOMPARE(f->first()->editor()->echoMode() == QLineEdit::Password, hidden);
        QCOMPARE(bool(f->second()), !second.isEmpty());
        // Counted once the object is loaded and the fold open, so that the final comparison shows
        // that none of the refused submits below sent a request.
        const int before = int(_f.server().requests().size());
        // One character short of the minimum: for the Telegram token that is 19 of 20. With a
        // minimum of 1 there is no such text, as the only shorter one is empty, and that case is
        // covered by the blank check next.
        if (minLength > 1) {
            f->first()->setText(QString(minLength - 1, QLatin1Char('x')));
            QVERIFY(test::settle(f->submit()).ok());
            QCOMPARE(f->error(), std::optional<QString>(setU8("Слишком коротко — проверьте, что скопировано целиком")));
        }
        // Three blanks count as empty and not as short. For the Telegram form, whose minimum is
        // 20, this also shows that the blank check comes before the length check.
        f->first()->setText(QStringLiteral("   "));
        QVERIFY(test::settle(f->submit()).ok());
        QCOMPARE(f->error(), std::optional<QString>(setU8("Поле пустое")));
        // A first field of exactly the minimum length passes, so the complaint moves on to the
        // second field, still empty, and names it by its label, as in "Заполните поле «Новый
        // пароль»". The refusal must leave the first field's text in place, so nobody has to type
        // it again.
        if (!second.isEmpty()) {
            f->first()->setText(QString(minLength, QLatin1Char('x')));
            QVERIFY(test::settle(f->submit()).ok());
            QCOMPARE(f->error(), std::optional<QString>(setU8("Заполните поле «") + second + setU8("»")));
            QCOMPARE(f->first()->text(), QString(minLength, QLatin1Char('x')));
        }
        QTRY_COMPARE(int(_f.server().requests().size()), before);
    }

    void linksTelegram() {
        _f.server().answerJson("POST", "/settings/telegram", Json::object());
        auto o = shown();
        QVERIFY(o);
        ObjSecretForm* f = form(o.get(), QStringLiteral("telegram-link"));
        QVERIFY(f);
        // The blanks around the token and the password are deliberate: the body compared below has
        // the token trimmed but the password exactly as typed, since a blank can be part of a
        // password.
        const QString token = QStringLiteral("  123456:ABCDEFGHIJKLMNOPQ  ");
        f->first()->setText(token);
        f->second()->setText(QStringLiteral(" pass "));
        // Switched only after the form is on show, because the link form was found under the
        // unlinked answer. The status read after the submit then reports the link.
        _f.server().answerJson("GET", "/settings/telegram", Json{{"configured", true}, {"chatId", "42"}});
        QSignalSpy loaded(o.get(), &SettingsObject::loaded);
        QVERIFY(test::settle(f->submit()).ok());
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", "/settings/telegram");
        QVERIFY(sent);
        QCOMPARE(sent->json().dump(), std::string(R"({"botToken":"123456:ABCDEFGHIJKLMNOPQ","password":" pass "})"));
        // The status is optional and may be unknown, which counts as not linked here. QTRY waits
        // for the new status to arrive after the submit has finished.
        QTRY_VERIFY(o->telegramConfigured().value_or(false));
        // Neither the token nor the password reaches a notice.
        QVERIFY(!Notices::currentText().contains(QStringLiteral("ABCDEFG")));
        QVERIFY(!Notices::currentText().contains(QStringLiteral("pass")));
        QCOMPARE(o->frame()->object().figures[0].value, setU8("подключён"));
    }

    // A refusal without words of its own gets the form's own text, in the interface language.
    void telegramRefusalText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank, Russian") << "  " << "ru" << "Не удалось подключить Telegram";
        QTest::newRow("blank, English") << "" << "en" << "Failed to connect Telegram";
        QTest::newRow("the server's words") << "Неверный токен бота" << "ru" << "Неверный токен бота";
    }
    // A message made only of blanks is treated like an empty one, so "  " gives the form's own
    // text, while "Неверный токен бота" is shown as the server sent it.
    void telegramRefusalText() {
        QFETCH(QString, message);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        _f.server().answerJson("POST", "/settings/telegram", Json{{"message", message.toStdString()}}, 400);
        // The data column `shown` hides the method of the same name, hence the explicit this.
        auto o = this->shown();
        QVERIFY(o);
        ObjSecretForm* f = form(o.get(), QStringLiteral("telegram-link"));
        QVERIFY(f);
        f->first()->setText(QStringLiteral("123456:ABCDEFGHIJKLMNOPQ"));
        f->second()->setText(QStringLiteral("pass"));
        // The language changes after the form is built and just before the submit, so the English
        // row passes only if the fallback text is chosen when the refusal arrives. It is set back
        // before the comparisons so that later tests start in Russian.
        AppLocalizations::setCurrentLanguage(language);
        QVERIFY(test::settle(f->submit()).ok());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QCOMPARE(f->error().value_or(QString()), shown);
        QVERIFY(!o->telegramConfigured().value_or(false));
    }

    // The new key is shown once: «Копировать» copies it and closes the dialog, «Готово» only closes.
    void newKeyDialog_data() {
        QTest::addColumn<bool>("copy");
        QTest::newRow("copy") << true;
        QTest::newRow("done") << false;
    }
    void newKeyDialog() {
        QFETCH(bool, copy);
        serve();
        _f.server().answerJson("POST", "/settings/api-key", Json{{"apiKey", "qk_live_7Hs2"}});
        auto o = shown();
        QVERIFY(o);
        // Emptied first, so that an empty clipboard in the "done" row shows that closing the
        // dialog copied nothing.
        QApplication::clipboard()->clear();
        Notices::hide();
        // Shared with the coroutine, so the flag stays valid even if a failed check leaves the
        // test while the dialog is still open.
        auto done = std::make_shared<bool>(false);
        // newApiKey() does not finish until its dialog is answered, so it is launched and not
        // settled. The lambda takes parameters and captures nothing: parameters are copied into
        // the coroutine's frame, while captures would go with the temporary lambda at the end of
        // this statement.
        launch([](SettingsObject* so, std::shared_ptr<bool> d) -> QCoro::Task<> {
            co_await so->newApiKey();
            *d = true;
        }(o.get(), done));
        QTRY_COMPARE(test::confirmTitle(), QString("Ключ разработчика"));
        // True presses «Копировать» and false «Готово»; either way the task must finish and the
        // dialog's title must disappear.
        QVERIFY(test::answerConfirm(copy));
        QTRY_VERIFY(*done);
        QTRY_VERIFY(test::confirmTitle().isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), copy ? QString("qk_live_7Hs2") : QString());
        // The copied key must also carry the secret mark on the clipboard, beyond being the right
        // text.
        if (copy) QVERIFY(SecretClipboard::markedSecret(QApplication::clipboard()->mimeData()));
        if (copy) QCOMPARE(Notices::currentText(), QString("Скопировано"));
        // The key itself never reaches a notice.
        QVERIFY(!Notices::currentText().contains(QStringLiteral("qk_live")));
    }

    void muteRefusedTurnsBack() {
        serve(true);
        _f.server().answerJson("PUT", "/settings/telegram/notifications", Json{{"message", "Нет"}}, 500);
        auto o = shown();
        QVERIFY(o);
        QVERIFY(openFold(o.get(), QStringLiteral("set-telegram")));
        QSignalSpy acted(o.get(), &SettingsObject::acted);
        // Launched without waiting, to see both states: the switch reads on at once, before the
        // server has answered, and goes back to off when the 500 arrives. Settling the task here
        // would hide the first state.
        launch(o->setMuteInfo(true));
        QVERIFY(o->telegramMuteInfo());
        QVERIFY(acted.wait(10000));
        QVERIFY(!o->telegramMuteInfo());
        QTRY_COMPARE(Notices::currentText(), setU8("Нет"));
    }

    void testMessageOnceAtATime() {
        serve(true);
        _f.server().answerJson("POST", "/settings/telegram/test", Json::object());
        auto o = shown();
        QVERIFY(o);
        QSignalSpy acted(o.get(), &SettingsObject::acted);
        // QCoro tasks start running at once, and the event loop gets no turn between the two
        // launches, so the second call comes while the first request is still unanswered. It must
        // be dropped, which leaves one POST and one notice.
        launch(o->sendTest());
        launch(o->sendTest());
        QVERIFY(acted.wait(10000));
        QTRY_COMPARE(_f.server().count("POST", "/settings/telegram/test"), 1);
        QTRY_COMPARE(Notices::currentText(), setU8("Проверочное сообщение отправлено"));
    }

    // The refused rows share one text and must not reach the server. The accepted files need only
    // be a JSON object with items; the numbers in their notices come from the fake server's answer
    // and not from the file.
    void importCheck_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("sent");
        QTest::newRow("a JSON array") << QByteArray("[1,2]") << "Это не файл политик бота — нужен quandrel-policies.json" << false;
        QTest::newRow("not JSON") << QByteArray("{oops") << "Это не файл политик бота — нужен quandrel-policies.json" << false;
        QTest::newRow("2 MB") << QByteArray(2 * 1024 * 1024, ' ') << "Это не файл политик бота — нужен quandrel-policies.json" << false;
        QTest::newRow("nothing skipped") << QByteArray(R"({"items":[]})") << "Восстановлено политик: 3" << true;
        QTest::newRow("some skipped") << QByteArray(R"({"items":[1]})") << "Восстановлено 3, пропущено: AK, M4" << true;
    }
    void importCheck() {
        QFETCH(QByteArray, file);
        QFETCH(QString, said);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing flushes the bytes to disk before the object opens the same path.
        out.close();
        // Stands in for the file dialog and answers at once with the path, captured by value.
        FilePicker::setPickerForTests([path]() -> QCoro::Task<std::optional<QString>> { co_return path; });
        // The expected notice decides what the server answers. With "AK" and "M4" skipped the
        // notice lists them after the count of 3; with an empty list it gives the count alone.
        const bool skipped = said.contains(setU8("пропущено"));
        _f.server().answerJson("POST", "/items/import",
                               Json{{"imported", 3}, {"skipped", skipped ? Json::array({"AK", "M4"}) : Json::array()}});
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::settle(o->importPolicies()).ok());
        QTRY_COMPARE(Notices::currentText(), said);
        QTRY_COMPARE(_f.server().count("POST", "/items/import"), sent ? 1 : 0);
    }

    void exportNames_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("policies") << false << "quandrel-policies.json" << "Политики сохранены";
        QTest::newRow("steam guard") << true << "steam-guard-backup.json" << "Резервная копия сохранена";
    }
    void exportNames() {
        QFETCH(bool, backup);
        QFETCH(QString, name);
        QFETCH(QString, said);
        // Both exports are answered in both rows; the row decides which one is asked for.
        _f.server().answerJson("GET", "/items/export", Json{{"items", Json::array()}});
        _f.server().answerJson("GET", "/accounts/steam-guard/export", Json{{"accounts", Json::array()}});
        QTemporaryDir dir;
        QString offeredName;
        // The second argument is the file name the object suggests. The stub records it and saves
        // under that name in the temporary folder, so the real dialog never opens and the file can
        // be read back below.
        FilePicker::setSavePickerForTests([&](QString, QString offered) -> QCoro::Task<std::optional<QString>> {
            offeredName = offered;
            co_return dir.filePath(offered);
        });
        auto o = shown();
        QVERIFY(o);
        QSignalSpy acted(o.get(), &SettingsObject::acted);
        // The Steam Guard backup asks for confirmation before it goes on, so it is launched and
        // then answered. The policies export has no such question.
        if (backup) {
            launch(o->steamBackup());
            QVERIFY(test::answerConfirm(true));
        } else {
            launch(o->exportPolicies());
        }
        // The signal marks the end of the action, so the file is looked at only after it has been
        // written.
        QVERIFY(acted.wait(10000));
        QCOMPARE(offeredName, name);
        QFile saved(dir.filePath(name));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The export is written indented by two spaces and not on one line, which keeps the file
        // readable.
        QVERIFY(saved.readAll().startsWith("{\n  \""));
        // The Steam Guard backup holds every authenticator: its owner's alone.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // The mask keeps only the group and other bits, all of which must be off; the owner's own
        // bits do not matter.
        if (backup) QCOMPARE(saved.permissions() & others, QFileDevice::Permissions());
        QTRY_COMPARE(Notices::currentText(), said);
    }

    // Plain http is accepted for this machine only, as localhost or as ::1 in brackets; any other
    // host needs https. Blanks around the address are cut before it is stored.
    void serverAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("http on localhost") << "http://localhost:8080" << "http://localhost:8080";
        QTest::newRow("http on ::1") << "http://[::1]:8080" << "http://[::1]:8080";
        QTest::newRow("http elsewhere") << "http://example.com" << "";
        QTest::newRow("no scheme") << "example.com" << "";
        QTest::newRow("blanks around") << "  https://bot.example.com  " << "https://bot.example.com";
    }
    void serverAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The address form sits in the "set-creator" fold, which only an operator has.
        auto o = shown(true);
        QVERIFY(o);
        QVERIFY(openFold(o.get(), QStringLiteral("set-creator")));
        ObjSecretForm* f = form(o.get(), QStringLiteral("server-url"));
        QVERIFY(f);
        // Read before the submit, so that a refused address can be shown to leave the stored one
        // untouched.
        const QString before = holder<ServerUrlHolder>().get();
        f->first()->setText(typed);
        QVERIFY(test::settle(f->submit()).ok());
        if (stored.isEmpty()) {
            QVERIFY(f->error());
            const bool https = typed.startsWith(QLatin1String("http://"));
            QVERIFY(f->error()->startsWith(setU8(https ? "Только https." : "Адрес непонятен.")));
            QCOMPARE(holder<ServerUrlHolder>().get(), before);
        } else {
            QVERIFY(!f->error());
            QCOMPARE(holder<ServerUrlHolder>().get(), stored);
        }
    }

    // The developer key is shown once in its dialog and reaches no notice or log.
    void developerKeyShownOnce_data() {
        QTest::addColumn<bool>("copy");
        QTest::newRow("closed") << false;
        QTest::newRow("copied") << true;
    }
    void developerKeyShownOnce() {
        QFETCH(bool, copy);
        const std::string key = "qk_live_SECRETSECRET42";
        _f.server().answerJson("POST", "/settings/api-key", Json{{"apiKey", key}});
        // The status request gives back the prefix and never the whole key, so after the dialog
        // the object is left with "qk_live" alone.
        _f.server().answerJson("GET", "/settings/api-key", Json{{"configured", true}, {"keyPrefix", "qk_live"}});
        auto o = shown(true);
        QVERIFY(o);
        // Cleared and installed after the object has loaded, so the list holds only what is logged
        // while the key is made, shown and dismissed.
        settingsLogged().clear();
        const QtMessageHandler was = qInstallMessageHandler(settingsLog);
        QSignalSpy acted(o.get(), &SettingsObject::acted);
        launch(o->newApiKey());
        QTRY_COMPARE(test::confirmTitle(), setU8("Ключ разработчика"));
        QVERIFY(test::answerConfirm(copy));
        QVERIFY(acted.wait(10000));
        // The previous handler is put back before the checks, so that their own output is neither
        // swallowed nor added to the list.
        qInstallMessageHandler(was);
        QCOMPARE(o->apiKeyStatus()->keyPrefix, std::optional<QString>(QStringLiteral("qk_live")));
        QCOMPARE(Notices::currentText(), copy ? setU8("Скопировано") : QString());
        // Searches for the part of the key after its prefix, since the prefix alone is part of the
        // status and may be shown.
        for (const QString& line : settingsLogged()) QVERIFY(!line.contains(QStringLiteral("SECRETSECRET")));
    }

    void signOutClosesPushedPages() {
        _f.server().answerJson("POST", "/auth/logout", Json::object());
        Navigator nav;
        Navigator::setRoot(&nav);
        // The first page stands for the one that stays, the second for an object opened full
        // screen over it.
        nav.push(new QWidget, QStringLiteral("First"));
        nav.push(new QWidget, QStringLiteral("FullScreenObject"));
        QCOMPARE(int(nav.routes().size()), 2);
        auto o = shown();
        QVERIFY(o);
        // The task is kept because logout() first waits for its confirmation: the dialog is
        // answered while the task is suspended, and only then is it settled. Settling it first
        // would wait for an answer nobody gives.
        QCoro::Task<> out = o->logout();
        QVERIFY(test::answerConfirm(true));
        QVERIFY(test::settle(std::move(out)).ok());
        QVERIFY(!holder<AuthController>().state().user);
        // Signing out takes the two routes down to one: the page pushed on top is closed and the
        // first stays.
        QCOMPARE(int(nav.routes().size()), 1);
        // The root points at a local navigator, so it is cleared before that navigator is
        // destroyed.
        Navigator::setRoot(nullptr);
    }
};

QUANDREL_TEST(TstSettingsObject);
#include "tst_settings_object.moc"

/*
 * Checks the Telegram and webhook blocks of the settings screen against a fake server: what the
 * opening read shows, linking and unlinking, the critical-only switch, the test message and an
 * opening read that comes too late. A test scripts the answers, signs in and opens the page, which
 * sends its reads by itself; where the loaded state matters, the test waits for it before pressing
 * anything. Results are read from three sides: the block's state, its visible widgets and the
 * bodies the server recorded.
 */
#include <QtTest>

#include "screens/settings/settings_telegram.h"
#include "network_wait.h"
#include "settings_test_world.h"
#include "test_registry.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using test::button;
using test::field;

namespace {
// Gives an empty string for a label that is missing or hidden, so an error text compared through
// it must also be showing.
QString tgLabel(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l && l->isVisibleTo(root) ? l->text() : QString();
}
}  // namespace

class TstSettingsTelegram final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    // Returns before the opening read is answered; a caller that needs the loaded state has to
    // wait for it.
    SettingsTelegramBlock* open() {
        _w->signIn();
        return _w->openSettings()->telegram();
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    // Qt Test runs init and cleanup around each data row, so rows share neither a server nor a
    // page.
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    void cleanup() { _w.reset(); }

    // What the load brings decides the form; a chat id of another type costs only the id.
    void loadedForm_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("critical");
        // This row alone carries muteInfoNotifications, the value behind the critical-only switch.
        // The other linked rows lack it and expect the switch to be off.
        QTest::newRow("linked") << QByteArray(R"({"configured":true,"chatId":"412873905","muteInfoNotifications":true})")
                                << true << "Подключено (chat id: 412873905)" << true;
        // A numeric id is turned into the same text as a string one: 412873905 shows without
        // quotes, fraction or exponent.
        QTest::newRow("id as a number") << QByteArray(R"({"configured":true,"chatId":412873905})") << true
                                        << "Подключено (chat id: 412873905)" << false;
        // Being linked depends on configured alone, so an id that can't be read leaves the
        // brackets empty and the form linked.
        QTest::newRow("id as an object") << QByteArray(R"({"configured":true,"chatId":{"x":1}})") << true
                                         << "Подключено (chat id: )" << false;
        QTest::newRow("not linked") << QByteArray(R"({"configured":false})") << false << "" << false;
        // Valid JSON, but an array where an object is expected: it must end in the unlinked form
        // rather than in an exception.
        QTest::newRow("broken answer") << QByteArray(R"([1,2])") << false << "" << false;
    }
    void loadedForm() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, linked);
        QFETCH(QString, line);
        QFETCH(bool, critical);
        _w->server->answer("GET", "/settings/telegram", test::Reply::raw(answer, 200, "application/json"));
        SettingsTelegramBlock* b = open();
        if (linked) QTRY_VERIFY(b->linked());
        // An unlinked block looks the same before and after its answer, so there is no state to
        // wait for. The test waits for the request to be counted and then runs the pending events
        // before comparing.
        QTRY_COMPARE(_w->count("GET", "/settings/telegram"), 1);
        QCoreApplication::processEvents();
        QCOMPARE(b->linked(), linked);
        QCOMPARE(field(b, "telegram-token")->isVisibleTo(b), !linked);
        QCOMPARE(button(b, "telegram-test")->isVisibleTo(b), linked);
        if (linked) {
            QCOMPARE(b->findChild<StatusLine*>("telegram-linked")->text(), line);
            QCOMPARE(b->findChild<SwitchRow*>("telegram-critical-only")->isOn(), critical);
            // The token field and the test button exist in both forms and change visibility, while
            // this section exists in the linked form alone. That is why its presence is checked
            // and not its visibility.
            QVERIFY(b->findChild<MessageKindsSection*>());
        } else {
            QVERIFY(!b->findChild<MessageKindsSection*>());
        }
    }

    // A link sends the token trimmed and the password as typed, and the chat id only when one is
    // known; on success both fields are emptied.
    void link_data() {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<bool>("chatSent");
        QTest::newRow("no chat id known") << QByteArray(R"({"configured":false})") << false;
        // A chat id can be known while nothing is linked. The block keeps it as it came, " 55 ",
        // and trims it to "55" when sending.
        QTest::newRow("chat id known") << QByteArray(R"({"configured":false,"chatId":" 55 "})") << true;
    }
    void link() {
        QFETCH(QByteArray, loaded);
        QFETCH(bool, chatSent);
        _w->server->answer("GET", "/settings/telegram", test::Reply::raw(loaded, 200, "application/json"));
        _w->server->answerJson("POST", "/settings/telegram", Json::object());
        SettingsTelegramBlock* b = open();
        // In the row without an id this holds at once, since the id starts empty; there the
        // request count on the next line is the real wait.
        QTRY_COMPARE(b->chatId(), QString(chatSent ? " 55 " : ""));
        QTRY_COMPARE(_w->count("GET", "/settings/telegram"), 1);
        test::type(b, "telegram-token", QStringLiteral(" 123:AA "));
        test::type(b, "telegram-password", QStringLiteral(" pw "));
        test::click(button(b, "telegram-connect"));
        QTRY_VERIFY(b->linked());
        const Json body = test::lastBody(*_w->server, "POST", "/settings/telegram");
        QCOMPARE(QString::fromStdString(body["botToken"].get<std::string>()), QString("123:AA"));
        // Spaces can belong to a password, so it must arrive untouched, while the token next to it
        // loses its own.
        QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), QString(" pw "));
        // Without a known id the key is absent from the body, not sent as null or as an empty
        // string.
        QCOMPARE(body.contains("chatId"), chatSent);
        if (chatSent) QCOMPARE(QString::fromStdString(body["chatId"].get<std::string>()), QString("55"));
        QCOMPARE(field(b, "telegram-token")->text(), QString());
        QCOMPARE(field(b, "telegram-password")->text(), QString());
        QCOMPARE(Notices::currentText(), QString("Telegram подключён, отправлено тестовое сообщение"));
        QVERIFY(!b->busy());
    }

    // A refused link keeps what was typed and says why under the fields; a second press while
    // the first runs sends nothing more.
    void refusedLink() {
        // The 50 ms delay keeps the request running while the busy state is checked right after
        // the click.
        _w->server->answer("POST", "/settings/telegram",
                           test::Reply::json(test::errorJson("bad_token", "Токен не подошёл"), 400).after(50));
        SettingsTelegramBlock* b = open();
        test::type(b, "telegram-token", QStringLiteral("123:AA"));
        test::type(b, "telegram-password", QStringLiteral("pw"));
        test::click(button(b, "telegram-connect"));
        // Busy is set within the click itself, before any answer, and the disabled button is what
        // keeps a second press from sending.
        QVERIFY(b->busy());
        QVERIFY(!button(b, "telegram-connect")->isEnabled());
        QTRY_VERIFY(!b->busy());
        QTRY_COMPARE(_w->count("POST", "/settings/telegram"), 1);
        QCOMPARE(tgLabel(b, "telegram-error"), QString("Токен не подошёл"));
        QCOMPARE(field(b, "telegram-token")->text(), QString("123:AA"));
        QCOMPARE(field(b, "telegram-password")->text(), QString("pw"));
        QVERIFY(!b->linked());
    }

    // Unlinking: a failure leaves the linked form without a word; success empties the chat id.
    void unlink_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 500;
        QTest::newRow("done") << 200;
    }
    void unlink() {
        QFETCH(int, status);
        _w->server->answerJson("GET", "/settings/telegram", Json{{"configured", true}, {"chatId", "7"}});
        // The refusal has an empty body, so there is no server text that could be shown.
        _w->server->answer("DELETE", "/settings/telegram",
                           status == 200 ? test::Reply::json(Json::object()) : test::Reply::empty(status));
        SettingsTelegramBlock* b = open();
        QTRY_VERIFY(b->linked());
        // Clears a notice left by an earlier test or by loading, since cleanup here doesn't hide
        // notices and the check below expects none.
        Notices::hide();
        test::click(button(b, "telegram-unlink"));
        QTRY_COMPARE(_w->count("DELETE", "/settings/telegram"), 1);
        // The count rises when the server gets the request; the form changes once the answer is
        // handled, so both waits are needed.
        QTRY_VERIFY(!b->busy());
        QCOMPARE(b->linked(), status != 200);
        QCOMPARE(Notices::currentText(), QString());
        // isEnabled() doesn't depend on hiding: after a success the button is out of sight, yet it
        // must be enabled again for the next link.
        QCOMPARE(button(b, "telegram-test")->isEnabled(), true);
    }

    // The critical-only switch moves at once and goes back when the server refuses.
    void criticalOnly_data() {
        // The column "after" is the state once the answer is in. The scripted load has no
        // muteInfoNotifications, so the switch starts off and a refusal brings it back to false.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("after");
        QTest::newRow("taken") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void criticalOnly() {
        QFETCH(int, status);
        QFETCH(bool, after);
        _w->server->answerJson("GET", "/settings/telegram", Json{{"configured", true}, {"chatId", "7"}});
        // The delay leaves time to see the switch already moved and locked before the server has
        // answered.
        _w->server->answer("PUT", "/settings/telegram/notifications",
                           (status == 200 ? test::Reply::json(Json::object()) : test::Reply::empty(status)).after(50));
        SettingsTelegramBlock* b = open();
        QTRY_VERIFY(b->linked());
        auto* sw = b->findChild<SwitchRow*>("telegram-critical-only");
        QTest::mouseClick(sw, Qt::LeftButton);
        QVERIFY(b->criticalOnly());
        QVERIFY(b->criticalBusy());
        // Locked while its request runs, so a second change can't overlap the first and blur which
        // value to go back to.
        QVERIFY(!sw->isEnabled());
        QTRY_VERIFY(!b->criticalBusy());
        QCOMPARE(b->criticalOnly(), after);
        QCOMPARE(sw->isOn(), after);
        // The body names the wanted value rather than asking for a toggle, and it is the same
        // whether the server accepts or refuses.
        QCOMPARE(test::lastBody(*_w->server, "PUT", "/settings/telegram/notifications")["muteInfoNotifications"], Json(true));
    }

    // Both outcomes arrive as a notice, unlike a refused link, which writes under its fields. A
    // refusal shows the server's own message.
    void testMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("sent") << 200 << "Тестовое сообщение отправлено";
        QTest::newRow("refused") << 400 << "Чат не найден";
    }
    void testMessage() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        _w->server->answerJson("GET", "/settings/telegram", Json{{"configured", true}});
        _w->server->answerJson("POST", "/settings/telegram/test",
                               status == 200 ? Json::object() : test::errorJson("chat", "Чат не найден"), status);
        SettingsTelegramBlock* b = open();
        QTRY_VERIFY(b->linked());
        test::click(button(b, "telegram-test"));
        QTRY_COMPARE(Notices::currentText(), notice);
    }

    // The opening read still under way when the user links or saves is older than what shows:
    // its answer, once it comes, changes nothing.
    void lateOpeningReadDropped_data() {
        // Both blocks are driven through their common base SettingsStoredBlock, so the rule is
        // checked for each of them.
        QTest::addColumn<bool>("webhook");
        QTest::newRow("Telegram linked") << false;
        QTest::newRow("webhook saved") << true;
    }
    void lateOpeningReadDropped() {
        QFETCH(bool, webhook);
        const QString path = webhook ? "/settings/webhook" : "/settings/telegram";
        // The late answers contradict what the user has just done: the Telegram one would unlink
        // the form and bring chat id 9, the webhook one would put the old address back.
        const Json late = webhook ? Json{{"configured", true}, {"url", "https://hooks.example.test/old"}}
                                  : Json{{"configured", false}, {"chatId", "9"}};
        _w->server->answer("GET", path, test::Reply::json(late).held("opening"));
        _w->server->answerJson("POST", path, Json::object());
        _w->signIn();
        SettingsScreen* page = _w->openSettings();
        // The two getters return different pointer types, so one branch is cast to the base to
        // give the conditional a common type.
        SettingsStoredBlock* b = webhook ? static_cast<SettingsStoredBlock*>(page->webhook()) : page->telegram();
        // The read must already be waiting at the server when the user acts, otherwise it wouldn't
        // be older than the change.
        QTRY_COMPARE(_w->server->heldCount("opening"), 1);
        if (webhook) {
            test::type(b, "webhook-url", QStringLiteral("https://hooks.example.test/new"));
            test::click(button(b, "webhook-save"));
        } else {
            test::type(b, "telegram-token", QStringLiteral("123:AA"));
            test::type(b, "telegram-password", QStringLiteral("pw"));
            test::click(button(b, "telegram-connect"));
        }
        // The save completes while the opening read is still held, so it must not wait for that
        // read.
        QTRY_VERIFY(b->isSet());
        QTRY_VERIFY(!b->busy());
        _w->server->release("opening");
        // The checks below mean something once the released answer has had its chance to change
        // the page; before that they would pass on their own.
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(b->isSet());
        // The accepted POST returned an empty object, so an id here could come from the late read
        // alone.
        if (webhook) QCOMPARE(field(b, "webhook-url")->text(), QString("https://hooks.example.test/new"));
        else QCOMPARE(page->telegram()->chatId(), QString());
    }

    // The webhook: an empty address goes out as it is and the server's refusal shows under the
    // field; removal empties the field and hides «Удалить».
    void webhook() {
        _w->server->answerJson("GET", "/settings/webhook", Json{{"configured", true}, {"url", "https://hooks.example.test/a"}});
        _w->server->answerJson("POST", "/settings/webhook", test::errorJson("bad_url", "Нужен адрес https"), 400);
        _w->server->answerJson("DELETE", "/settings/webhook", Json::object());
        _w->signIn();
        SettingsWebhookBlock* b = _w->openSettings()->webhook();
        QTRY_COMPARE(field(b, "webhook-url")->text(), QString("https://hooks.example.test/a"));
        QVERIFY(button(b, "webhook-remove")->isVisibleTo(b));
        // Three spaces are trimmed to "" and still sent: the block doesn't judge the address
        // itself but leaves that to the server.
        test::type(b, "webhook-url", QStringLiteral("   "));
        test::click(button(b, "webhook-save"));
        QTRY_COMPARE(tgLabel(b, "webhook-error"), QString("Нужен адрес https"));
        QCOMPARE(test::lastBody(*_w->server, "POST", "/settings/webhook")["url"], Json(""));
        // The refused save has left the stored webhook in place, so the remove button can still be
        // pressed.
        test::click(button(b, "webhook-remove"));
        QTRY_VERIFY(!b->isSet());
        QCOMPARE(field(b, "webhook-url")->text(), QString());
        QVERIFY(!button(b, "webhook-remove")->isVisibleTo(b));
    }
};

QUANDREL_TEST(TstSettingsTelegram);
#include "tst_settings_telegram.moc"

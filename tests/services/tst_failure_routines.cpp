// How the operations tell a failed exchange: the message-or-fallback rule, the Steam set-up
// rule, and files told by their status alone; one table per routine.
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/http_transport.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// How the server fails: no answer at all, an answer that never comes in time, or an answer.
enum class RoutineFail { unreachable, hang, answer };
// Expected texts for a call that got no answer. They apply only where an operation passes the
// transport's own words on; the rows of messageOrFallback expect the call's own text in the same
// situations.
const QString kRoutineTimedOut = QStringLiteral("Время ожидания истекло — сервер не ответил вовремя, повторите попытку");
const QString kRoutineNoConnection = QStringLiteral("Нет связи с сервером — проверьте интернет");
}  // namespace
// Lets the enum travel through a QTest data column, which stores its values by meta type. The
// macro specialises a Qt template, so it has to stay outside the unnamed namespace and ahead of
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(RoutineFail)

class TstFailureRoutines final : public QObject {
    Q_OBJECT

    RestFixture _rest;

    // Shared layout of the three tables. A _data slot must call this before its first newRow, and
    // a row must stream its values in exactly this order; the names must match the QFETCH lines in
    // verifyRow. String literals such as "ru" fit the QString columns because QTest turns a const
    // char* into a QString.
    static void columns() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<RoutineFail>("fail");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");  // "*": any text
        QTest::addColumn<QString>("code");  // empty: a plain failure without a code
    }

    // Plays one row: sets the failure up, runs the operation to its end, then compares message,
    // status and code. The tables differ only in their data, so a check added here applies to all
    // three of them.
    void verifyRow() {
        QFETCH(TextCall, call);
        QFETCH(QString, lang);
        QFETCH(RoutineFail, fail);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QString base = _rest.server->baseUrl();
        // Port 1 on the loopback address normally has no listener, so the connection is refused at
        // once and the fake server never sees the request. The row's status and body are then
        // unused.
        if (fail == RoutineFail::unreachable) base = QStringLiteral("https://127.0.0.1:1");
        // Shortens the transport's time-outs so that a hanging row ends quickly. It is a static
        // setting that outlives the client, so it is set before the call starts and put back as
        // soon as the call has settled.
        if (fail == RoutineFail::hang) QtHttpTransport::setTimeScaleForTests(0.01);
        // Fail, status and body are captured by value, since the server keeps the handler and runs
        // it later. The request is ignored, so the same reply goes out whichever path the
        // operation asks for.
        _rest.server->setFallback([fail, status, body](const RecordedRequest&) {
            if (fail == RoutineFail::hang) return Reply::hangUp();
            // The content type follows from the first byte of the body: "{}" goes out as JSON,
            // "<html>..." as text/html. The conditional operator binds more loosely than ||, so
            // both startsWith tests belong to its condition. An empty body takes the Reply::empty
            // branch and never uses the type.
            const QByteArray type = body.startsWith('{') || body.startsWith('[') ? "application/json" : "text/html";
            return body.isEmpty() ? Reply::empty(status) : Reply::raw(body, status, type);
        });
        auto client = ApiClient::create(base, lang, QStringLiteral("t0k"));
        const auto out = settle(call(*client));
        // Restored before the first check on purpose: a failing QVERIFY or QCOMPARE returns from
        // this function at once, and the short time-outs would then leak into later rows.
        QtHttpTransport::setTimeScaleForTests(1.0);
        const auto failure = out.failure<ApiException>();
        // The checks below dereference this pointer, so an operation that succeeded, or failed
        // with an unrelated type, has to stop the row here.
        QVERIFY(failure);
        if (text != QLatin1String("*")) QCOMPARE(failure->message(), text);
        // A status may be reported only when the server really answered. A 502 row must give 502,
        // while a hanging or unreachable row must give no status, seen here as -1; the 0 in such
        // rows is a filler that is not compared.
        QCOMPARE(failure->statusCode().value_or(-1), fail == RoutineFail::answer ? status : -1);
        // A failure without a code is not an ApiCodedException, so the pointer is null and the
        // empty string stands in for the code. That matches the empty code column of plain
        // failures.
        const auto coded = out.failure<ApiCodedException>();
        QCOMPARE(coded ? coded->errorCode() : QString(), code);
        // Holds for the rows that time out as well: none of these operations may report its
        // outcome as an unknown transfer.
        QVERIFY(!out.failure<TransferUnknownException>());
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest runs init() and cleanup() around every data row, not once per table, so the fixture
    // is renewed before verifyRow reads its server.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // The server's message unfiltered, else the call's own text; never a code, and time-outs
    // and lost connections show the call's own text too.
    void messageOrFallback_data() {
        columns();
        const QByteArray none;
        // Row for a call that cannot reach the server: expects the given Russian text, no status
        // and no code. It proves that the call's own text replaces the "no connection" text.
        // Capturing by reference is fine because the lambda is used only inside this slot.
        auto fallbackRow = [&](const char* name, TextCall call, const char* text) {
            QTest::newRow(name) << call << "ru" << RoutineFail::unreachable << 0 << none << QString::fromUtf8(text) << QString();
        };
        fallbackRow("importMaFile", OP_DONE(c.importMaFile("a1", "{}")), "Не удалось импортировать mafile");
        fallbackRow("submitSteamGuardQrSession", OP_DONE(c.submitSteamGuardQrSession("a1", "7", "r")),
                    "Не удалось сохранить сессию Steam");
        fallbackRow("beginAddAuthenticator", OP_TEXT(c.beginAddAuthenticator("a1"), orNone(v)),
                    "Не удалось начать подключение Steam Guard");
        fallbackRow("finalizeAddAuthenticator", OP_TEXT(c.finalizeAddAuthenticator("a1", "1"), v), "Не удалось подтвердить код");
        fallbackRow("steamWebLoginPassword", OP_TEXT(c.steamWebLoginPassword("a1", "n", "p"), QString()), "Steam отклонил вход");
        fallbackRow("steamWebLoginCode", OP_DONE(c.steamWebLoginCode("a1", "t", "c", true)), "Код не принят");
        fallbackRow("steamWebLoginStatus", OP_TEXT(c.steamWebLoginStatus("a1", "t"), v), "Steam не ответил");
        fallbackRow("setAccountWaxpeerKey", OP_DONE(c.setAccountWaxpeerKey("a1", "k")), "Не удалось сохранить ключ waxpeer");
        fallbackRow("setAccountAimMarketKey", OP_DONE(c.setAccountAimMarketKey("a1", "k")),
                    "Не удалось сохранить ключ Aim Market");
        fallbackRow("setAccountLisSkinsKey", OP_DONE(c.setAccountLisSkinsKey("a1", "k")), "Не удалось проверить ключ lis-skins");
        fallbackRow("replaceAccountMarketKey", OP_DONE(c.replaceAccountMarketKey("a1", "k")),
                    "Не удалось заменить ключ market.csgo.com");
        fallbackRow("setCsfloatApiKey", OP_DONE(c.setCsfloatApiKey("k")), "Не удалось проверить ключ CSFloat");
        fallbackRow("setLisSkinsApiKey", OP_DONE(c.setLisSkinsApiKey("k")), "Не удалось проверить ключ lis-skins");
        fallbackRow("setTelegramConfig", OP_DONE(c.setTelegramConfig("b", "p")), "Не удалось подключить Telegram");
        fallbackRow("testTelegramConfig", OP_DONE(c.testTelegramConfig()), "Не удалось отправить сообщение");

        // Same rule for a time-out: the call's own text, where steamSetupReset in the next table
        // gives the time-out text.
        QTest::newRow("test telegram timed out") << OP_DONE(c.testTelegramConfig()) << "ru" << RoutineFail::hang << 0 << none
                                                 << "Не удалось отправить сообщение" << QString();
        // The body carries both fields, yet only the message survives; "invalid_mafile" must not
        // come out as a code. The Steam set-up calls differ here and keep theirs.
        QTest::newRow("message with a code: no code")
            << OP_DONE(c.importMaFile("a1", "{}")) << "ru" << RoutineFail::answer << 400
            << QByteArray(R"({"error":"invalid_mafile","message":"Файл повреждён"})") << "Файл повреждён" << QString();
        QTest::newRow("waxpeer 422 message") << OP_DONE(c.setAccountWaxpeerKey("a1", "k")) << "ru" << RoutineFail::answer << 422
                                             << QByteArray(R"({"message":"Ключ не подходит"})") << "Ключ не подходит" << QString();
        // Technical wording is passed on as it is. The set-up rule would drop such a message, as
        // its ECONNRESET row shows.
        QTest::newRow("machine message shown unfiltered")
            << OP_DONE(c.setCsfloatApiKey("k")) << "ru" << RoutineFail::answer << 500
            << QByteArray(R"({"message":"TypeError: x is undefined"})") << "TypeError: x is undefined" << QString();
        // A message that is not a string is still a message: the JSON number 42 is shown as "42".
        QTest::newRow("message a number") << OP_DONE(c.steamWebLoginCode("a1", "t", "c", false)) << "ru" << RoutineFail::answer << 400
                                          << QByteArray(R"({"message":42})") << "42" << QString();
        // A null message counts as absent, and the error field does not step in for it, so the
        // call's own text is used.
        QTest::newRow("message null") << OP_DONE(c.testTelegramConfig()) << "ru" << RoutineFail::answer << 400
                                      << QByteArray(R"({"message":null,"error":"x"})") << "Не удалось отправить сообщение"
                                      << QString();
        // A body that is not JSON yields no message, and none of its markup may reach the user.
        QTest::newRow("html body") << OP_TEXT(c.steamWebLoginStatus("a1", "t"), v) << "ru" << RoutineFail::answer << 502
                                   << QByteArray("<html>Bad gateway</html>") << "Steam не ответил" << QString();
        QTest::newRow("English fallback") << OP_DONE(c.setAccountAimMarketKey("a1", "k")) << "en" << RoutineFail::answer << 500
                                          << none << "Failed to save the Aim Market key" << QString();
        QTest::newRow("English market key") << OP_DONE(c.replaceAccountMarketKey("a1", "k")) << "en" << RoutineFail::answer << 503
                                            << none << "Failed to replace the market.csgo.com key" << QString();
        // Only the exact tag "en" is shown to select English; a tag with a region gets the Russian
        // texts.
        QTest::newRow("en-US is Russian") << OP_DONE(c.setTelegramConfig("b", "p")) << "en-US" << RoutineFail::answer << 500 << none
                                          << "Не удалось подключить Telegram" << QString();
    }
    // The checks in verifyRow return only from verifyRow itself, so this call should stay the last
    // statement of the slot. The same goes for the other two tables.
    void messageOrFallback() { verifyRow(); }

    // A readable message wins even over a known code; a code keeps its text; the call's own
    // text when an answer came without either; the transport texts only without an answer.
    void steamSetupError_data() {
        columns();
        const QByteArray none;
        // With no message the text is looked up by the code, and the code is reported beside it.
        // The next row shows that this text follows the client's language.
        QTest::newRow("known code, no message")
            << OP_DONE(c.steamSetupLoginCode("t", "c", false)) << "ru" << RoutineFail::answer << 400
            << QByteArray(R"({"error":"code_rejected"})") << "Steam не принял код — проверьте его и попробуйте ещё раз"
            << "code_rejected";
        QTest::newRow("known code, English") << OP_DONE(c.steamSetupLoginCode("t", "c", false)) << "en" << RoutineFail::answer << 400
                                             << QByteArray(R"({"error":"code_rejected"})")
                                             << "Steam did not accept the code — check it and try again" << "code_rejected";
        // The two results are independent: the text comes from the message, while the code
        // "steam_rejected" is still handed on.
        QTest::newRow("readable message beats the code")
            << OP_TEXT(c.steamSetupLoginPassword("n", "p"), QString()) << "ru" << RoutineFail::answer << 401
            << QByteArray(R"({"error":"steam_rejected","message":"Неверный пароль Steam"})") << "Неверный пароль Steam"
            << "steam_rejected";
        // Neither source gives a text here: the message is machine wording and the code has no
        // text of its own. The call's fallback is shown, and the code is kept all the same.
        QTest::newRow("unknown code, machine message")
            << OP_TEXT(c.steamSetupGuardCode(), v.code) << "ru" << RoutineFail::answer << 409
            << QByteArray(R"({"error":"stage_mismatch","message":"ECONNRESET"})") << "Не удалось получить код" << "stage_mismatch";
        // A numeric error field is turned into the code "12". It has no text of its own, so the
        // fallback follows.
        QTest::newRow("code not a text") << OP_DONE(c.steamSetupAttach("a1")) << "ru" << RoutineFail::answer << 400
                                         << QByteArray(R"({"error":12})") << "Steam не перенесён на аккаунт" << "12";
        QTest::newRow("502 html") << OP_TEXT(c.steamSetupGuardCode(), v.code) << "ru" << RoutineFail::answer << 502
                                  << QByteArray("<html>Bad gateway</html>") << "Не удалось получить код" << QString();
        // An exception to showing the message bare: a complaint about the key is wrapped in a hint
        // on where to replace it, with the server's words quoted unchanged, capitals included.
        QTest::newRow("bad key hint") << OP_DONE(c.steamSetupTransferBegin()) << "ru" << RoutineFail::answer << 400
                                      << QByteArray(R"({"message":"Bad KEY"})")
                                      << "market.csgo.com не принял API-ключ аккаунта («Bad KEY») — замените ключ в карточке аккаунта"
                                      << QString();
        // The code decides the text, not the status: the HTML row above has the same 502 but ends
        // in the call's fallback.
        QTest::newRow("proxy code") << OP_TEXT(c.steamSetupAuthenticatorBegin(), orNone(v)) << "ru" << RoutineFail::answer << 502
                                    << QByteArray(R"({"error":"proxy_unreachable"})")
                                    << "Прокси не пускает к Steam — проверьте адрес, логин и пароль прокси" << "proxy_unreachable";
        QTest::newRow("session-only fallback") << OP_DONE(c.steamSetupSessionOnly(true)) << "ru" << RoutineFail::answer << 500 << none
                                               << "Не удалось сохранить выбор" << QString();
        QTest::newRow("finalize fallback English") << OP_TEXT(c.steamSetupAuthenticatorFinalize("1"), QString()) << "en"
                                                   << RoutineFail::answer << 500 << none << "The SMS code was not accepted" << QString();
        // An empty JSON object is an answer with neither message nor code, so it ends like an
        // empty body.
        QTest::newRow("transfer finalize") << OP_TEXT(c.steamSetupTransferFinalize("1"), QString()) << "ru" << RoutineFail::answer
                                           << 500 << QByteArray("{}") << "Код из SMS не принят" << QString();
        QTest::newRow("maFile") << OP_TEXT(c.steamSetupMaFile(), QString()) << "ru" << RoutineFail::answer << 404 << none
                                << "Не удалось получить .maFile" << QString();
        QTest::newRow("login status") << OP_TEXT(c.steamSetupLoginStatus("t"), v) << "ru" << RoutineFail::answer << 500 << none
                                      << "Steam не ответил" << QString();
        // Without an answer the set-up calls keep the transport's text, so the user can tell a
        // slow server from a lost connection in the next row.
        QTest::newRow("reset timed out") << OP_DONE(c.steamSetupReset()) << "ru" << RoutineFail::hang << 0 << none << kRoutineTimedOut
                                         << QString();
        QTest::newRow("reset unreachable") << OP_DONE(c.steamSetupReset()) << "ru" << RoutineFail::unreachable << 0 << none
                                           << kRoutineNoConnection << QString();
        QTest::newRow("list 500 readable") << OP_TEXT(c.steamSetups(), QString()) << "ru" << RoutineFail::answer << 500
                                           << QByteArray(R"({"message":"Сервер Steam перегружен"})") << "Сервер Steam перегружен"
                                           << QString();
        QTest::newRow("list 500 without JSON") << OP_TEXT(c.steamSetups(), QString()) << "ru" << RoutineFail::answer << 500 << none
                                               << "Не удалось загрузить подключённый Steam" << QString();
        // This call does not follow the set-up rule. An empty 502 gives the general text for that
        // status, with the number in it, and no text of the call's own.
        QTest::newRow("openid by the standard mapping") << OP_TEXT(c.startSteamOpenId("a1"), v) << "ru" << RoutineFail::answer << 502
                                                        << none << "Сервер не ответил (502) — повторите через минуту" << QString();
    }
    void steamSetupError() { verifyRow(); }

    // The standard mapping keeps the server's code; a file is told by its status alone.
    void standardAndFile_data() {
        columns();
        QTest::newRow("team code kept") << OP_TEXT(c.teamAccept(44, "s", "c"), v) << "ru" << RoutineFail::answer << 409
                                        << QByteArray(R"({"error":"stale"})")
                                        << "В предложении появился новый коммит — обновите и посмотрите его перед решением"
                                        << "stale";
        // The wording is left open by "*"; what this row fixes is the status 403 and the code.
        QTest::newRow("totp code kept for the views") << OP_TEXT(c.teamAccept(44, "s", "c"), v) << "ru" << RoutineFail::answer << 403
                                                      << QByteArray(R"({"error":"totp_required"})") << "*" << "totp_required";
        // Expects the same text and code as the set-up table's proxy row, so the two mappings must
        // agree on this code.
        QTest::newRow("proxy code on a runner row") << OP_TEXT(c.setSteamProxy("a1", QString("p")), orNone(v)) << "ru"
                                                    << RoutineFail::answer << 502 << QByteArray(R"({"error":"proxy_unreachable"})")
                                                    << "Прокси не пускает к Steam — проверьте адрес, логин и пароль прокси"
                                                    << "proxy_unreachable";
        // Removing a key uses the text for the status, unlike setAccountWaxpeerKey, which has a
        // text of its own in the first table.
        QTest::newRow("remove key direct") << OP_DONE(c.removeAccountWaxpeerKey("a1")) << "ru" << RoutineFail::answer << 404
                                           << QByteArray() << "Не найдено (404) — возможно, приложение нужно обновить"
                                           << QString();
        // Both the message and the code in the body are ignored for a file: the text is built from
        // 403 alone, and the failure carries no code.
        QTest::newRow("showcase 403 with message")
            << OP_TEXT(c.exportShowcase("csv"), QString()) << "ru" << RoutineFail::answer << 403
            << QByteArray(R"({"error":"operator_only","message":"Только для создателя"})") << "Нет доступа (403)" << QString();
        // With no status to go by, a file call falls back on the transport's text.
        QTest::newRow("showcase unreachable") << OP_TEXT(c.exportShowcase("html"), QString()) << "ru" << RoutineFail::unreachable << 0
                                              << QByteArray() << kRoutineNoConnection << QString();
    }
    void standardAndFile() { verifyRow(); }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below,
// after the full definition and under this file's base name.
QUANDREL_TEST(TstFailureRoutines);
#include "tst_failure_routines.moc"
